/*
 * Drives the occasional-suppliers window through its keys, buttons and grid, then checks the
 * boxes, the grid and the database. The fixture gives a test its own demo database, session,
 * dialog script and loaded window. Answers to message boxes and dialogs are queued before the
 * action that opens them; some tests then ask the script what is still pending or what was shown.
 * A double click copies a grid row into the boxes, and saving or deleting writes it back and
 * reloads the grid. Tabla reads the database view directly, so stored data is checked apart from
 * what the grid displays.
 */
#include "AperturaEscritorio.h"
#include "Capturas.h"
#include "DialogosGuion.h"
#include "FlexGrilla.h"
#include "FrmCampos.h"
#include "FrmMantProvEvent.h"
#include "LecturaXlsx.h"
#include "QvDbGrid.h"
#include "Recordset.h"
#include "RevisionVentana.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "TeclasWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The window on the demo suppliers, sorted by name:
// 1 ESTACION DE SERVICIO RUTA 5, 2 FERRETERIA EL TORNILLO, 3 GOMERIA LOS ANDES,
// 4 KIOSCO DON PEDRO, 5 LIBRERIA SAN MARTIN.
class Proveedores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sesion_.Bd().Usuario = u"sa"_s;
        v_ = std::make_unique<FrmMantProvEvent>();
        v_->QvDbGrid1->SetLineaComando(u" @Caja=1;"_s);
        v_->show();
        v_->Cargar();
    }
    // Destroys the window while the dialog script, the session and the database are still alive.
    void TearDown() override { v_.reset(); }
    // Index 0 is the name, 1 the VAT condition code and 2 the CUIT. The cast is unchecked, so the
    // entry asked for must really be a QLineEdit.
    QLineEdit *Caja(int indice) const
    {
        return static_cast<QLineEdit *>(v_->txtFields[static_cast<size_t>(indice)]);
    }
    FlexGrilla *Grilla() const { return v_->QvDbGrid1->MsFlexGrid; }
    // Selects the row and emits the grid's signal directly, with no mouse event. Row 0 holds the
    // headings, so row 3 is the third supplier.
    void DobleClic(int fila)
    {
        Grilla()->SetRow(fila);
        emit v_->QvDbGrid1->MsFlexGridDblClick();
    }
    // Returns one field of every supplier in name order, counted from 0: grid row 3 matches index
    // 2 here.
    QStringList Tabla(const QString &campo = u"NOMBRE"_s)
    {
        Recordset rs;
        sesion_.Bd().AbrirRecordset(u"SELECT * FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"_s, rs);
        QStringList valores;
        for (; !rs.Eof(); rs.MoveNext())
            valores << rs.Valor(campo).toString();
        return valores;
    }
    // The window on a 1280×720 screen, with an optional dialog over it.
    static void Capturar(QWidget *ventana, QWidget *encima, const QString &nombre)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(CapturarPantalla(ventana, encima, nombre));
    }

    // The session is built on the database, so base_ must be declared before sesion_; destruction
    // then runs in the reverse order.
    BaseDePrueba base_{true};
    SesionEnBase sesion_{base_};
    GuionDialogos guion_;
    std::unique_ptr<FrmMantProvEvent> v_;
};

TEST_F(Proveedores, CargaLaGrillaConSusColumnas)
{
    EXPECT_EQ(v_->windowTitle(), u"Mantenimiento de Proveedores Eventuales"_s);
    auto *g = Grilla();
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(0, 1), u"NOMBRE"_s);
    EXPECT_EQ(g->TextMatrix(0, 4), u"ID"_s);
    EXPECT_EQ(g->TextMatrix(1, 1), u"ESTACION DE SERVICIO RUTA 5"_s);
    EXPECT_EQ(v_->QvDbGrid1->PageSize(), 2000);
    EXPECT_FALSE(v_->QvDbGrid1->cmdColumnas->isHidden());
    EXPECT_EQ(v_->lblDesc->text(), u"..."_s);
    RevisarVentana(*v_, u"proveedores_ventana"_s);
    Capturar(v_.get(), nullptr, u"proveedores_eventuales.png"_s);
}

TEST_F(Proveedores, GuardarSinElegirAvisa)
{
    guion_->MsgBox(vb::OK, u"No se seleccionó ningún registro para modificar!!!"_s);
    QTest::keyClick(v_.get(), Qt::Key_F2);
    EXPECT_FALSE(guion_->Pendientes());
    EXPECT_EQ(guion_->Mostrados().back().titulo, u"Aviso al Usuario"_s);
    // Esc closes the window.
    QTest::keyClick(v_.get(), Qt::Key_Escape);
    EXPECT_FALSE(v_->isVisible());
}

TEST_F(Proveedores, DobleClicGuardaYRecarga)
{
    DobleClic(3);
    EXPECT_EQ(Caja(0)->text(), u"GOMERIA LOS ANDES"_s);
    EXPECT_EQ(Caja(1)->text(), u"5"_s);
    EXPECT_EQ(Caja(2)->text(), u"20-12345678-6"_s);
    EXPECT_FALSE(v_->IdSeleccionado().isEmpty());
    // A quote is kept as typed; a code "1" is stored in its four-character form.
    Caja(0)->setText(u"GOMERIA D'ANDES"_s);
    Caja(1)->setText(u"1"_s);
    QTest::keyClick(Caja(1), Qt::Key_Return);
    EXPECT_EQ(v_->lblDesc->text(), u"RESPONSABLE INSCRIPTO"_s);
    v_->cmdGuardar->click();
    EXPECT_TRUE(Caja(0)->text().isEmpty());
    EXPECT_TRUE(v_->IdSeleccionado().isEmpty());
    EXPECT_EQ(v_->lblDesc->text(), u"..."_s);
    // The new name still sorts between FERRETERIA and KIOSCO, so after the reload the edited
    // supplier is again grid row 3 and index 2 of Tabla.
    EXPECT_EQ(Grilla()->TextMatrix(3, 1), u"GOMERIA D'ANDES"_s);
    EXPECT_EQ(Tabla(u"CONDIVA"_s).at(2), u"   1"_s);
    // An unknown condition is told on Enter; saving is not prevented.
    Caja(1)->setText(u"9"_s);
    guion_->MsgBox(vb::OK, u"El valor ingresado es inexistente!!!"_s);
    QTest::keyClick(Caja(1), Qt::Key_Return);
    EXPECT_EQ(v_->lblDesc->text(), u"..."_s);
    // Enter in another box does nothing.
    QTest::keyClick(Caja(0), Qt::Key_Return);
}

TEST_F(Proveedores, BorraLasFilasElegidasHaciaArribaTrasConfirmar)
{
    // Fills the boxes first, so that finding them empty after the answer No proves they were
    // cleared.
    DobleClic(1);
    guion_->MsgBox(vb::No, u"Esta opcion borra todos los registros seleccionados"_s);
    v_->cmdEliminar->click();
    EXPECT_EQ(Tabla().size(), 5);
    EXPECT_TRUE(Caja(0)->text().isEmpty()) << "No still clears the boxes";

    Grilla()->SetRow(4);
    // The selection is anchored at row 4 and extended up to row 2. Rows 2, 3 and 4 go, which
    // leaves two suppliers and, with the heading, three grid rows.
    Grilla()->SetRowSel(2);
    EXPECT_EQ(Grilla()->Row(), 4);
    EXPECT_EQ(Grilla()->RowSel(), 2);
    guion_->MsgBox(vb::Yes, u"Muy importante..."_s);
    Grilla()->setFocus();
    QTest::keyClick(Grilla(), Qt::Key_Delete);
    EXPECT_EQ(guion_->Mostrados().back().titulo, u"Atención!"_s);
    EXPECT_EQ(Tabla(), (QStringList{u"ESTACION DE SERVICIO RUTA 5"_s, u"LIBRERIA SAN MARTIN"_s}));
    EXPECT_EQ(Grilla()->Rows(), 3);
}

TEST_F(Proveedores, ConColumnasElegidasLeePorNombre)
{
    // The operator hides NOMBRE and shows CUIT first.
    guion_->Dialogo([](QDialog &d) {
        auto &frm = static_cast<FrmCampos &>(d);
        frm.LstLista->item(1)->setCheckState(Qt::Checked); // CONDIVA
        frm.LstLista->item(2)->setCheckState(Qt::Checked); // CUIT
        frm.LstLista->setCurrentRow(2);
        // Moves CUIT from position 2 to 1, ahead of CONDIVA, which makes it the first ticked
        // column.
        frm.ImgSube_Click();
        frm.show();
        Capturar(frm.parentWidget()->window(), &frm, u"proveedores_columnas.png"_s);
        frm.CmdAplica_Click();
        return int(QDialog::Accepted);
    });
    v_->QvDbGrid1->cmdColumnas_Click();
    ASSERT_EQ(Grilla()->TextMatrix(0, 1), u"CUIT"_s);
    ASSERT_EQ(Grilla()->Cols(), 4);
    // With CUIT now in column 1, filling the boxes by column position would put it in the name
    // box; the values must be found by field name, even for the hidden NOMBRE.
    DobleClic(2);
    EXPECT_EQ(Caja(0)->text(), u"FERRETERIA EL TORNILLO"_s);
    EXPECT_EQ(Caja(1)->text(), u"1"_s);
    EXPECT_EQ(Caja(2)->text(), u"30-71234567-4"_s);
    // Saves without editing, so each value must return to the field it came from.
    v_->cmdGuardar->click();
    EXPECT_EQ(Tabla().at(1), u"FERRETERIA EL TORNILLO"_s);
    EXPECT_EQ(Tabla(u"CUIT"_s).at(1), u"30-71234567-4"_s);
}

// Opened as the purchase VAT-book dialog opens it (loaded, then shown): Enter in the name
// or the CUIT box does nothing, it presses no button of the window (the grid's column
// chooser among them) and keeps the focus.
TEST_F(Proveedores, EnterEnNombreOCuitNoHaceNada)
{
    FrmMantProvEvent w;
    w.QvDbGrid1->SetLineaComando(u" @Caja=1;"_s);
    w.Cargar();
    w.show();
    QApplication::setActiveWindow(&w);
    // Box 1 is left out because Enter there checks the VAT condition.
    for (int i : {0, 2}) {
        auto *caja = static_cast<QLineEdit *>(w.txtFields[static_cast<size_t>(i)]);
        caja->setFocus();
        QTest::keyClicks(caja, u"20"_s);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(caja->text(), u"20"_s);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lblDesc->text(), u"..."_s);
    EXPECT_TRUE(guion_->Mostrados().empty());
}

TEST_F(Proveedores, BuscarCondicionCancelada)
{
    Caja(1)->setText(u"1"_s);
    // The script follows the order of events: the lookup is cancelled, which empties the box, and
    // the check of the empty box then reports a nonexistent value.
    guion_->Dialogo([](QDialog &) { return int(QDialog::Rejected); });
    guion_->MsgBox(vb::OK, u"El valor ingresado es inexistente!!!"_s);
    QTest::keyClick(v_.get(), Qt::Key_F5);
    EXPECT_TRUE(Caja(1)->text().isEmpty());
}

TEST_F(Proveedores, ExcelExportaElResultadoBuscado)
{
    QStringList abiertos;
    // Records the path of the exported file instead of opening it on the desktop, and keeps the
    // previous opener to put back.
    const auto anterior = InstalarAbridorEscritorio([&](const QUrl &url) {
        abiertos << url.toLocalFile();
        return true;
    });
    auto *g = v_->QvDbGrid1;
    g->CboFiltroCampo->setCurrentText(u"Todos"_s);
    g->txtBuscar->setText(u"ER"_s);
    g->BuscarTexto();
    // "ER" occurs in SERVICIO, FERRETERIA, GOMERIA and LIBRERIA but not in KIOSCO DON PEDRO, hence
    // four of the five.
    EXPECT_EQ(g->TotalRegistros(), 4);
    g->Toolbar1_ButtonClick(u"Excel"_s);
    // Restored before the ASSERT below, which may leave the test early: the temporary opener holds
    // a reference to the local list.
    InstalarAbridorEscritorio(anterior);
    ASSERT_EQ(abiertos.size(), 1);
    const QJsonObject celdas
        = LeerXlsx(abiertos[0])[u"hojas"_s].toArray().at(0).toObject()[u"celdas"_s].toObject();
    EXPECT_EQ(celdas[u"A1"_s].toObject()[u"v"_s].toString(), u"NOMBRE"_s);
    EXPECT_FALSE(celdas.contains(u"D1"_s)) << "no ID column";
    QStringList nombres;
    // Reads one row past the four expected, so a fifth exported supplier would show up; sorting
    // makes the comparison independent of row order.
    for (const char *c : {"A2", "A3", "A4", "A5", "A6"})
        if (celdas.contains(QString::fromLatin1(c)))
            nombres << celdas[QString::fromLatin1(c)].toObject()[u"v"_s].toString();
    nombres.sort();
    EXPECT_EQ(nombres,
        (QStringList{u"ESTACION DE SERVICIO RUTA 5"_s, u"FERRETERIA EL TORNILLO"_s,
            u"GOMERIA LOS ANDES"_s, u"LIBRERIA SAN MARTIN"_s}));
    QFile::remove(abiertos[0]);
}

} // namespace
