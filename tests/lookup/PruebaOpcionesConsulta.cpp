/*
 * Checks the lookup form when it lists fixed options instead of query rows: a menu, a list of
 * marks and the lines of a text file. A handler is queued before the engine call that opens the
 * dialog; it checks the rows and then accepts or cancels, and the test compares what the call
 * returned or left in Valores. One engine serves several calls in a row, so anything left over
 * from one could show in the next.
 */
#include "Captura.h"
#include "DialogosGuion.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows are read in display order, so comparing the result checks their order too.
QStringList Filas(const Lib_FrmCons3 &d)
{
    QStringList r;
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        r << d.ListView1->topLevelItem(i)->text(0);
    return r;
}

TEST(OpcionesConsulta, MenuYMarcas)
{
    GuionDialogos guion;
    Lib_ClsCons3 motor;
    guion->Dialogo([](QDialog &dialogo) {
        // The cast is unchecked and holds only because these engine calls open this form.
        auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
        EXPECT_EQ(d.windowTitle(), u"Elija una opción"_s);
        EXPECT_EQ(d.ListView1->headerItem()->text(0), u"Elija una opción"_s);
        EXPECT_EQ(Filas(d), (QStringList{u"Uno"_s, u"Dos"_s, u"Tres"_s}));
        EXPECT_FALSE(d.CmdNueva->isVisible());
        d.show();
        EXPECT_TRUE(GuardarCaptura(d, u"menu_opciones"_s));
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(1));
        d.CmdAceptar_Click();
        return d.result();
    });
    EXPECT_EQ(motor.MenuOpciones(u"Elija una opción"_s, {u"Uno"_s, u"Dos"_s, u"Tres"_s}), u"Dos"_s);

    // The first character is the state; a single option is listed too.
    guion->Dialogo([](QDialog &dialogo) {
        auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
        EXPECT_EQ(Filas(d), (QStringList{u"Efectivo"_s, u"Cheques"_s}));
        EXPECT_EQ(d.ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(d.ListView1->topLevelItem(1)->checkState(0), Qt::Unchecked);
        d.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
        d.CmdAceptar_Click();
        return d.result();
    });
    // The call returns 0 although the list was accepted; the marked options are in Valores,
    // without their state character.
    EXPECT_EQ(motor.CheckOpciones(u"Medios"_s, {u"1Efectivo"_s, u"0Cheques"_s}), 0);
    EXPECT_EQ(motor.Valores, (QStringList{u"Efectivo"_s, u"Cheques"_s}));
    guion->Dialogo([](QDialog &dialogo) {
        auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
        EXPECT_EQ(Filas(d), QStringList{u"Sola"_s});
        d.CmdCancelar_Click();
        return d.result();
    });
    // Cancelling gives an empty string, even with one option.
    EXPECT_EQ(motor.MenuOpciones(u"Titulo"_s, {u"Sola"_s}), QString());
}

TEST(OpcionesConsulta, LineaDeUnArchivo)
{
    GuionDialogos guion;
    Lib_ClsCons3 motor;
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"zonas.txt"_s);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The rows must lose the whole CR LF, and the final line end must not add a blank row.
    f.write("NORTE\r\nSUR\r\nCENTRO\r\n");
    f.close();
    guion->Dialogo([](QDialog &dialogo) {
        auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
        EXPECT_EQ(Filas(d), (QStringList{u"NORTE"_s, u"SUR"_s, u"CENTRO"_s}));
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(2));
        d.CmdAceptar_Click();
        return d.result();
    });
    // Quotes around the path are accepted and removed.
    EXPECT_EQ(motor.ConsultaDesdeArchivo(u"Zonas"_s, u"\""_s + ruta + u"\""_s), u"CENTRO"_s);
    // A missing file: the message names it, no dialog opens.
    const QString falta = dir.filePath(u"no.txt"_s);
    guion->MsgBox(vb::OK, u"No existe el archivo "_s + falta);
    EXPECT_EQ(motor.ConsultaDesdeArchivo(u"Zonas"_s, falta), QString());
}

} // namespace
