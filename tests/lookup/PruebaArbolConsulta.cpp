#include "Captura.h"
#include "DialogosGuion.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "SesionDePrueba.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ArbolConsulta : public SesionDePrueba
{
protected:
    // Each node's code under its parent's, "" for the root's children.
    static QStringList Padres(const Lib_FrmCons3Tree &d, const QStringList &codigos)
    {
        QStringList r;
        for (const QString &c : codigos) {
            QTreeWidgetItem *n = d.Nodo(c);
            r << (n && n->parent() ? n->parent()->data(0, Qt::UserRole).toString().mid(1)
                                   : u"<no>"_s);
        }
        return r;
    }
    GuionDialogos guion;
};

TEST_F(ArbolConsulta, FamiliasYArbolPorPrefijo)
{
    Lib_FrmCons3Tree familias;
    familias.Sql = u"V_TA_FAMILIAS"_s;
    familias.CampoDevuelto = u"IDFAMILIA"_s;
    familias.Form_Load();
    familias.show();
    EXPECT_EQ(familias.TreeV->topLevelItem(0)->text(0), u"Consulta..."_s);
    EXPECT_EQ(
        Padres(familias, {u"1"_s, u"11"_s, u"14"_s}), (QStringList{QString(), u"1"_s, u"1"_s}));
    familias.TreeV->expandAll();
    EXPECT_TRUE(GuardarCaptura(familias, u"arbol_familias"_s));
    // Typing finds by code or description; "con" is the root's own description.
    familias.CmbSearch->setEditText(u"acei"_s);
    EXPECT_EQ(familias.TreeV->currentItem(), familias.Nodo(u"13"_s));
    familias.CmbSearch->setEditText(u"con"_s);
    EXPECT_EQ(familias.TreeV->currentItem(), familias.TreeV->topLevelItem(0));
    familias.TreeV->setCurrentItem(familias.Nodo(u"12"_s));
    familias.CmdAceptar_Click();
    EXPECT_EQ(familias.ValorDevuelto.trimmed(), u"12"_s);

    Ejecutar(u"CREATE TABLE PRUEBA_ARBOL (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(50));"
             "INSERT INTO PRUEBA_ARBOL VALUES ('1', 'UNO'), ('11', 'ONCE'), ('111', 'CIENTO ONCE'),"
             " ('12', 'DOCE'), ('2', NULL)"_s);
    Lib_FrmCons3Tree arbol;
    arbol.Sql
        = u"SELECT CODIGO, DESCRIPCION FROM PRUEBA_ARBOL WHERE CODIGO <> 'X' ORDER BY CODIGO"_s;
    arbol.CampoDevuelto = u"CODIGO"_s;
    arbol.CheckBoxes = true;
    arbol.Form_Load();
    arbol.show();
    EXPECT_EQ(Padres(arbol, {u"1"_s, u"11"_s, u"111"_s, u"12"_s, u"2"_s}),
        (QStringList{QString(), u"1"_s, u"11"_s, u"1"_s, QString()}));
    EXPECT_EQ(arbol.Nodo(u"2"_s)->text(0), u"2 - "_s);
    arbol.TreeV->expandAll();
    EXPECT_TRUE(GuardarCaptura(arbol, u"arbol_prefijos"_s));
    // Checking a node checks what hangs from it.
    arbol.Nodo(u"11"_s)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(arbol.Nodo(u"111"_s)->checkState(0), Qt::Checked);
    EXPECT_EQ(arbol.Nodo(u"1"_s)->checkState(0), Qt::Unchecked);
    arbol.ValorDevuelto = u"antes"_s;
    arbol.CmdAceptar_Click();
    EXPECT_EQ(arbol.Valores, (QStringList{u"11"_s, u"111"_s}));
    EXPECT_EQ(arbol.ValorDevuelto, u"antes"_s);

    // F5 adds a description condition, in front of the order; an apostrophe stays a value.
    arbol.show();
    arbol.CmbSearch->setEditText(u"O'N"_s);
    QTest::keyClick(arbol.CmbSearch, Qt::Key_F5);
    arbol.CmbSearch->setEditText(u"ONCE"_s);
    QTest::keyClick(arbol.CmbSearch, Qt::Key_F5);
    EXPECT_EQ(arbol.Sql,
        u"SELECT CODIGO, DESCRIPCION FROM PRUEBA_ARBOL WHERE CODIGO <> 'X'  and Descripcion like "
        "'%O''N%'  and Descripcion like '%ONCE%' ORDER BY CODIGO"_s);
    EXPECT_EQ(arbol.TreeV->topLevelItem(0)->childCount(), 0);
}

TEST_F(ArbolConsulta, RepetidosVacioYCancelar)
{
    Ejecutar(u"CREATE TABLE PRUEBA_ARBOL (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(50));"
             "INSERT INTO PRUEBA_ARBOL VALUES ('1', 'UNO'), ('1', 'OTRO UNO'), ('12', 'DOCE')"_s);
    Lib_FrmCons3Tree arbol;
    arbol.Sql = u"SELECT CODIGO, DESCRIPCION FROM PRUEBA_ARBOL ORDER BY CODIGO"_s;
    arbol.CampoDevuelto = u"CODIGO"_s;
    guion->MsgBox(vb::Ignore, u"ya está en el árbol"_s);
    arbol.Form_Load();
    EXPECT_NE(arbol.Nodo(u"12"_s), nullptr);
    arbol.CmdCancelar_Click();
    EXPECT_EQ(arbol.ValorDevuelto, QString());

    Lib_FrmCons3Tree vacio;
    vacio.Sql = u"SELECT CODIGO, DESCRIPCION FROM PRUEBA_ARBOL WHERE 1 = 0"_s;
    vacio.CampoDevuelto = u"CODIGO"_s;
    vacio.Form_Load();
    EXPECT_EQ(vacio.TreeV->topLevelItemCount(), 1);
    vacio.ValorDevuelto = u"x"_s;
    vacio.CmdAceptar_Click();
    EXPECT_EQ(vacio.ValorDevuelto, QString());
}

// Resizing the window moves and sizes nothing: the search box, the tree and the buttons keep
// their design place and size.
TEST_F(ArbolConsulta, RedimensionarNoMueveNiAgrandaNada)
{
    Lib_FrmCons3Tree arbol;
    arbol.Sql = u"V_TA_FAMILIAS"_s;
    arbol.CampoDevuelto = u"IDFAMILIA"_s;
    arbol.Form_Load();
    arbol.show();
    QCoreApplication::processEvents();
    const auto lugares = [&] {
        return QList<QRect>{arbol.CmbSearch->geometry(), arbol.TreeV->geometry(),
            arbol.CmdAceptar->geometry(), arbol.CmdNueva->geometry()};
    };
    const QList<QRect> antes = lugares();
    for (const QSize &tamano : {arbol.size() + QSize(240, 160), arbol.size() - QSize(60, 40)}) {
        arbol.resize(tamano);
        QCoreApplication::processEvents();
        EXPECT_EQ(lugares(), antes) << tamano.width() << "x" << tamano.height();
    }
}

// A builder whose query cannot be read reports the failure under its own name.
TEST_F(ArbolConsulta, LosArmadoresInformanConSuNombre)
{
    const struct
    {
        const char *sql;
        const char *rutina;
    } casos[] = {
        {"SELECT CODIGO, DESCRIPCION FROM NO_EXISTE ORDER BY CODIGO", "ArmarTreeVAutomatico"},
        {"V_TA_FAMILIAS", "ArmarTreeVFamilias"},
    };
    Ejecutar(u"ALTER TABLE V_TA_FAMILIAS RENAME TO V_TA_FAMILIAS_APARTE"_s);
    for (const auto &c : casos) {
        Lib_FrmCons3Tree arbol;
        arbol.Sql = QString::fromLatin1(c.sql);
        guion->MsgBox(vb::Abort);
        arbol.Form_Load();
        ASSERT_FALSE(guion->Mostrados().empty());
        EXPECT_TRUE(
            guion->Mostrados().back().titulo.contains(u" - "_s + QLatin1String(c.rutina) + u" "_s))
            << guion->Mostrados().back().titulo.toStdString();
        EXPECT_EQ(arbol.TreeV->topLevelItem(0)->childCount(), 0);
    }
}

TEST_F(ArbolConsulta, ElMotorAbreElArbolCuandoSeLoPide)
{
    Lib_ClsCons3 motor;
    motor.CampoDevuelto = u"IDFAMILIA"_s;
    guion->Dialogo([](QDialog &d) {
        auto &arbol = static_cast<Lib_FrmCons3Tree &>(d);
        EXPECT_EQ(arbol.CampoDevuelto, u"IDFAMILIA"_s);
        arbol.TreeV->setCurrentItem(arbol.Nodo(u"14"_s));
        arbol.CmdAceptar_Click();
        return arbol.result();
    });
    motor.ConsultaSearch(u"SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA"_s,
        nullptr, {}, nullptr, nullptr, {}, true);
    EXPECT_EQ(motor.ValorDevuelto.trimmed(), u"14"_s);
    EXPECT_TRUE(motor.CampoDevuelto.isEmpty());
}

} // namespace
