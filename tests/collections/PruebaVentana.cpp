#include "AccesoVentana.h"
#include "BarraEstado.h"
#include "BaseCobranzas.h"
#include "DialogosGuion.h"
#include "DisenoListas.h"
#include "Dll_Display.h"
#include "FhOcx.h"
#include "FrmCobranzasReparto.h"
#include "FrmModificaImporte.h"
#include "Lbf_CtrlDisplay.h"
#include "Lib_FrmCons3.h"
#include "ListaVista.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

const QString Viaje2 = QStringLiteral("000100000002X");

class PruebaVentana : public BaseCobranzas
{
protected:
    // A window after its start-up.
    std::unique_ptr<FrmCobranzasReparto> Abrir()
    {
        auto ventana = std::make_unique<FrmCobranzasReparto>();
        ventana->Form_Load();
        return ventana;
    }
    // Loads the trip in the guide box with Enter, as the operator does.
    static void CargarConEnter(FrmCobranzasReparto &v, const QString &guia = Viaje2)
    {
        Vista(v).txtFields[0]->setText(guia);
        Vista(v).txtFields[0]->setFocus();
        QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    }
    static QTreeWidgetItem *Fila(FrmCobranzasReparto &v, const char *comprobante)
    {
        return FilaDeComprobante(v, QString::fromUtf8(comprobante));
    }
    static QString Celda(FrmCobranzasReparto &v, QTreeWidgetItem *fila, const char *clave)
    {
        return Vista(v).ListView1->Celda(fila, QString::fromUtf8(clave));
    }
    static void DobleClic(FrmCobranzasReparto &v, QTreeWidgetItem *fila, const char *clave)
    {
        DobleClicEnCelda(v, fila, QString::fromUtf8(clave));
    }

    GuionDialogos guion;
};

} // namespace

// After start-up: the trip mode, the highest trip, the server date, the cash accounts, the
// unit and cash box, the status bar, and nothing loaded.
TEST_F(PruebaVentana, ArranqueDejaLaVentanaLista)
{
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Cobranzas por Reparto"));
    EXPECT_TRUE(Vista(v).ChkGuia->isChecked());
    EXPECT_EQ(Vista(v).ChkGuia->text(), QStringLiteral("COBRANZA POR REPARTO"));
    EXPECT_EQ(Vista(v).txtFields[0]->text(), Viaje2);
    const auto fecha = v->FechaCobranza();
    ASSERT_TRUE(fecha.has_value()) << Vista(v).txtFields[1]->text().toStdString();
    EXPECT_EQ(fecha->date(), QDate::currentDate());
    EXPECT_FALSE(Vista(v).FhOcx1->isVisibleTo(v.get()));

    ASSERT_EQ(Vista(v).CmbMediosDePago->count(), 3);
    EXPECT_TRUE(Vista(v).CmbMediosDePago->itemText(0).startsWith(
        QStringLiteral("(Debe Seleccionar una Cuenta)")));
    EXPECT_EQ(v->CuentaMedioDePago(), QStringLiteral("NO_SELECCIONADA"));
    Vista(v).CmbMediosDePago->setCurrentIndex(1);
    EXPECT_EQ(v->CuentaMedioDePago(), QStringLiteral("1110101"));
    EXPECT_EQ(Vista(v).TCCreditoCaja, QStringLiteral("EGRC"));
    // The list shows the descriptions alone, the 200 blanks and the code out of sight; the
    // code still comes from the item's whole text.
    for (int i = 0; i < Vista(v).CmbMediosDePago->count(); ++i) {
        const QString visto = Vista(v).CmbMediosDePago->itemText(i);
        EXPECT_EQ(visto, visto.trimmed());
        EXPECT_FALSE(visto.contains(QStringLiteral("  "))) << visto.toStdString();
        Vista(v).CmbMediosDePago->setCurrentIndex(i);
        EXPECT_FALSE(v->CuentaMedioDePago().isEmpty());
        EXPECT_FALSE(visto.contains(v->CuentaMedioDePago())) << visto.toStdString();
        EXPECT_EQ(Vista(v).CmbMediosDePago->currentData().toString(),
            visto + QString(200, u' ') + v->CuentaMedioDePago());
    }
    Vista(v).CmbMediosDePago->setCurrentIndex(1);

    EXPECT_EQ(Vista(v).UNegocioActual, QStringLiteral("   1"));
    EXPECT_EQ(Vista(v).LBLUNEG->text(), QStringLiteral("   1"));
    EXPECT_EQ(Vista(v).LblCaja->text(), QStringLiteral("Caja 1"));
    EXPECT_TRUE(Vista(v).cmdChange->isEnabled()) << "DEMO is a central administrator";
    EXPECT_FALSE(Vista(v).FrmChange->isVisibleTo(v.get()));

    EXPECT_TRUE(Vista(v)
                    .sbStatusBar->Panel(QStringLiteral("SERVER"))
                    ->text()
                    .startsWith(QStringLiteral("Srv: ")));
    EXPECT_EQ(Vista(v).sbStatusBar->Panel(QStringLiteral("USUARIO"))->text(),
        QStringLiteral("Uid: DEMO"));
    EXPECT_EQ(Vista(v).sbStatusBar->Panel(QStringLiteral("BASEDEDATOS"))->text(),
        QStringLiteral("Db: ") + base.Nombre());
    EXPECT_EQ(
        Vista(v).sbStatusBar->Panel(QStringLiteral("CAJA"))->text(), QStringLiteral("1 CAJA 1"));
    EXPECT_TRUE(Vista(v)
                    .sbStatusBar->Panel(QStringLiteral("VERSION"))
                    ->text()
                    .startsWith(QStringLiteral("V.")));

    EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), 0);
    EXPECT_EQ(Vista(v).ListView1->CantidadColumnas(), 11);
    EXPECT_EQ(Vista(v).lstResumen->CantidadColumnas(), 7);
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr) << "the start-up banner is closed";
}

// Closing saves the form's state; the next start restores it, but the guide and the date
// are always replaced and the trip mode is always on.
TEST_F(PruebaVentana, ElEstadoGuardadoVuelve)
{
    {
        auto v = Abrir();
        Vista(v).CmbMediosDePago->setCurrentIndex(2);
        Vista(v).txtFields[0]->setText(QStringLiteral("000100000001X"));
        Vista(v).txtFields[1]->setText(QStringLiteral("01/01/2020"));
        Vista(v).txtBusqueda->setText(QStringLiteral("lopez"));
        v->close();
    }
    auto v = Abrir();
    EXPECT_EQ(Vista(v).CmbMediosDePago->currentIndex(), 2);
    EXPECT_EQ(v->CuentaMedioDePago(), QStringLiteral("1110102"));
    EXPECT_EQ(Vista(v).txtBusqueda->text(), QStringLiteral("lopez"));
    EXPECT_EQ(Vista(v).txtFields[0]->text(), Viaje2);
    EXPECT_EQ(v->FechaCobranza()->date(), QDate::currentDate());
    EXPECT_TRUE(Vista(v).ChkGuia->isChecked());
}

// Enter on the guide loads the trip; ticking, marking and unmarking fill the collected
// amounts and concepts and drive "[F2] Grabar Cobranzas".
TEST_F(PruebaVentana, CargaYSeleccionDeComprobantes)
{
    auto v = Abrir();
    CargarConEnter(*v);
    EXPECT_TRUE(guion->Mostrados().empty());
    ASSERT_EQ(Vista(v).ListView1->CantidadFilas(), 5);
    EXPECT_EQ(Vista(v).ListView2->CantidadFilas(), 1);
    EXPECT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    EXPECT_EQ(Vista(v).lstResumen->CantidadFilas(), 2);
    EXPECT_TRUE(
        Vista(v).LblTotal->text().contains(QStringLiteral("TOTAL REPARTO:        5.250,00")));
    EXPECT_TRUE(Vista(v).HuboError) << "the load leaves it set";
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());
    EXPECT_TRUE(Vista(v).ListView1->isEnabled());
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);

    // Ticking a row copies its balance and composes the concept.
    QTreeWidgetItem *fc102 = Fila(*v, "FC 000100000102A");
    ASSERT_NE(fc102, nullptr);
    fc102->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Celda(*v, fc102, "Cobrado"), Celda(*v, fc102, "Saldo"));
    EXPECT_EQ(Celda(*v, fc102, "Concepto"),
        QStringLiteral("LOPEZ MARIA ELENA (0002) Cob. FC 000100000102A"));
    EXPECT_TRUE(Vista(v).CmdCobrar->isEnabled());
    fc102->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Celda(*v, fc102, "Cobrado"), QStringLiteral("0"));
    EXPECT_EQ(Celda(*v, fc102, "Concepto"), QString());
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());

    // The totals row cannot be ticked.
    QTreeWidgetItem *total = Vista(v).ListView1->Fila(4);
    total->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(ListaVista::Marcada(total));
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());

    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    int marcadas = 0;
    for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
        marcadas += ListaVista::Marcada(Vista(v).ListView1->Fila(i)) ? 1 : 0;
    EXPECT_EQ(marcadas, 4);
    EXPECT_FALSE(ListaVista::Marcada(total));
    EXPECT_EQ(Celda(*v, total, "Cobrado"), QStringLiteral("0"));
    EXPECT_EQ(Celda(*v, fc102, "Concepto"),
        QStringLiteral("LOPEZ MARIA ELENA (0002) Cob. FC 000100000102A"));
    EXPECT_TRUE(Vista(v).CmdCobrar->isEnabled());
    QTest::mouseClick(Vista(v).CmdDesmarcarTodos, Qt::LeftButton);
    EXPECT_FALSE(ListaVista::Marcada(fc102));
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());

    // Clicking a voucher fills the tags of the reprint and account buttons.
    Vista(v).ListView1->setCurrentItem(fc102);
    Vista(v).ListView1_Click();
    EXPECT_EQ(
        Vista(v).CmdReimprimir->property("Tag").toString(), QStringLiteral("FC  000100000102A"));
    EXPECT_TRUE(Vista(v).CmdReimprimir->isEnabled());
    EXPECT_EQ(Vista(v).CmdCtaCte->property("Tag").toString(), QStringLiteral("1130002"));

    // The search finds a customer by name or by its account's end.
    Vista(v).txtBusqueda->setText(QStringLiteral("(0003"));
    EXPECT_EQ(Vista(v).ListView1->currentItem(), Fila(*v, "FP 000100000201X"));
}

// A double click on "Cobrado" edits it in place; anywhere else it opens the amount dialog,
// whose box computes expressions. An amount above the balance shows the warning.
TEST_F(PruebaVentana, ImportesCobradosEnElLugarYEnElDialogo)
{
    auto v = Abrir();
    v->resize(1400, 800);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    CargarConEnter(*v);
    // The lists, put aside while the rows were loaded, are back on screen and painted.
    for (ListaVista *lista : {Vista(v).ListView1, Vista(v).ListView2, Vista(v).ListView3})
        EXPECT_TRUE(lista->isVisible()) << lista->objectName().toStdString();
    EXPECT_TRUE(v->updatesEnabled());
    QTreeWidgetItem *fc101 = Fila(*v, "FC 000100000101A");
    ASSERT_NE(fc101, nullptr);
    EXPECT_FALSE(Vista(v).ListView1->visualItemRect(fc101).isEmpty());

    // The dialog proposes the entered amount, computes "7+3*5" and hands back 22.
    QTreeWidgetItem *fc103 = Fila(*v, "FC 000100000103A");
    QString propuesto;
    QString titulo;
    guion->Dialogo([&](QDialog &d) {
        auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
        dialogo.show();
        propuesto = dialogo.txtImporte->text();
        titulo = dialogo.Label3->text();
        dialogo.txtImporte->setText(QStringLiteral("7+3*5"));
        dialogo.TxtObservaciones->setText(QStringLiteral("Pago parcial"));
        QTest::keyClick(dialogo.txtImporte, Qt::Key_Return);
        return dialogo.result();
    });
    DobleClic(*v, fc103, "Cliente");
    EXPECT_EQ(titulo, QStringLiteral("Ingrese el valor cobrado"));
    EXPECT_EQ(propuesto, QStringLiteral("650,00")) << "the balance, as nothing was entered";
    EXPECT_EQ(Celda(*v, fc103, "Cobrado"), QStringLiteral("22"));
    EXPECT_EQ(Celda(*v, fc103, "Concepto"), QStringLiteral("Pago parcial"));
    EXPECT_TRUE(ListaVista::Marcada(fc103));

    // Cancelling leaves the row as it was; an amount above the balance warns without "&".
    guion->Dialogo([](QDialog &d) {
        auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
        dialogo.show();
        dialogo.txtImporte->setText(QStringLiteral("99999"));
        QTest::keyClick(&dialogo, Qt::Key_Escape);
        return dialogo.result();
    });
    DobleClic(*v, fc103, "Fecha");
    EXPECT_EQ(Celda(*v, fc103, "Cobrado"), QStringLiteral("22"));
    guion->Dialogo([](QDialog &d) {
        auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
        dialogo.show();
        dialogo.txtImporte->setText(QStringLiteral("700"));
        QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
        return dialogo.result();
    });
    DobleClic(*v, fc103, "Saldo");
    EXPECT_EQ(Celda(*v, fc103, "Cobrado"), QStringLiteral("700"));
    EXPECT_EQ(Vista(v).lblestados->text(),
        QStringLiteral("EL IMPORTE INGRESADO SUPERA EL SALDO DEL COMPROBANTE , EL SISTEMA "
                       "GENERARÁ UN ANTICIPO"));

    // In place: the editor over the cell; Enter applies it.
    DobleClic(*v, fc101, "Cobrado");
    ASSERT_TRUE(Vista(v).txtEdit->isVisible());
    EXPECT_EQ(Vista(v).txtEdit->text(), QStringLiteral("0"));
    Vista(v).txtEdit->selectAll();
    QTest::keyClicks(Vista(v).txtEdit, QStringLiteral("2000"));
    QTest::keyClick(Vista(v).txtEdit, Qt::Key_Return);
    EXPECT_FALSE(Vista(v).txtEdit->isVisible());
    EXPECT_EQ(Celda(*v, fc101, "Cobrado"), QStringLiteral("2000"));
    EXPECT_TRUE(ListaVista::Marcada(fc101));
    EXPECT_EQ(Celda(*v, fc101, "Concepto"),
        QStringLiteral("GARCIA ROBERTO DANIEL (0001) Cob. FC 000100000101A"));
    // The in-place warning shows its "&" after "COMPROBANTE"; the dialog's has none.
    EXPECT_EQ(Vista(v).lblestados->text(),
        QStringLiteral("EL IMPORTE INGRESADO SUPERA EL SALDO DEL COMPROBANTE& , EL SISTEMA "
                       "GENERARÁ UN ANTICIPO"));
    EXPECT_TRUE(Vista(v).CmdCobrar->isEnabled());

    // Sixteen digits are beyond an amount: refused with a message, the row keeps its 2000 and
    // the editor what was typed, for the operator to correct.
    DobleClic(*v, fc101, "Cobrado");
    ASSERT_TRUE(Vista(v).txtEdit->isVisible());
    Vista(v).txtEdit->selectAll();
    QTest::keyClicks(Vista(v).txtEdit, QStringLiteral("1234567890123456"));
    guion->MsgBox(
        vb::OK, QStringLiteral("El importe ingresado (1234567890123456) es demasiado grande."));
    QTest::keyClick(Vista(v).txtEdit, Qt::Key_Return);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(Vista(v).txtEdit->isVisible());
    EXPECT_EQ(Vista(v).txtEdit->text(), QStringLiteral("1234567890123456"));
    EXPECT_EQ(Celda(*v, fc101, "Cobrado"), QStringLiteral("2000"));
    QTest::keyClicks(Vista(v).txtEdit, QStringLiteral("1500"));
    QTest::keyClick(Vista(v).txtEdit, Qt::Key_Return);
    EXPECT_FALSE(Vista(v).txtEdit->isVisible());
    EXPECT_EQ(Celda(*v, fc101, "Cobrado"), QStringLiteral("1500"));

    // A double click on the totals row does nothing.
    DobleClic(*v, Vista(v).ListView1->Fila(4), "Cliente");
    EXPECT_FALSE(Vista(v).txtEdit->isVisible());

    // The loaded window, for a reviewer to look at.
    const QString carpeta = QStringLiteral(QV_DIR_BIN "/../capturas");
    QDir().mkpath(carpeta);
    const QImage imagen = v->grab().toImage();
    ASSERT_TRUE(imagen.save(carpeta + QStringLiteral("/cobranzas_cargada.png")));
    QSet<QRgb> colores;
    for (int y = 0; y < imagen.height(); y += 7)
        for (int x = 0; x < imagen.width(); x += 7)
            colores.insert(imagen.pixel(x, y));
    EXPECT_GT(colores.size(), 5) << "the capture is not blank";
}

// Every operator of an expression typed or pasted in the amount dialog reaches its box and
// is worked out: power, percentage, whole-number division, and a typed "." as the decimal
// comma.
TEST_F(PruebaVentana, ElDialogoDelCobradoTomaLasExpresionesTecleadas)
{
    auto v = Abrir();
    CargarConEnter(*v);
    QTreeWidgetItem *fc103 = Fila(*v, "FC 000100000103A");
    ASSERT_NE(fc103, nullptr);
    const struct
    {
        const char *tecleado;
        const char *cobrado;
        bool pegado = false;
    } casos[] = {{"2^3", "8"}, {"1500%21", "315"}, {"10\\3", "3"}, {"7.5*2", "15"},
        {"1500%21", "315", true}};
    for (const auto &c : casos) {
        QString visto;
        guion->Dialogo([&](QDialog &d) {
            auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
            dialogo.show();
            dialogo.txtImporte->selectAll();
            if (c.pegado) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.tecleado));
                QTest::keyClick(dialogo.txtImporte, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(dialogo.txtImporte, QString::fromLatin1(c.tecleado));
            }
            visto = dialogo.txtImporte->text();
            QTest::keyClick(dialogo.txtImporte, Qt::Key_Return);
            return dialogo.result();
        });
        Vista(v).ListView1->setCurrentItem(fc103);
        Q_EMIT Vista(v).ListView1->itemDoubleClicked(fc103, 1);
        EXPECT_EQ(visto, QString::fromLatin1(c.tecleado).replace(u'.', u',')) << c.tecleado;
        EXPECT_EQ(Celda(*v, fc103, "Cobrado"), QString::fromLatin1(c.cobrado)) << c.tecleado;
    }
    EXPECT_FALSE(guion->Pendientes());
}

// The voucher list's columns found by caption, trimmed and without regard to case, as a
// 1-based position; a key that is no caption finds nothing.
TEST_F(PruebaVentana, ColumnaPorTitulo)
{
    auto v = Abrir();
    const std::pair<const char *, int> casos[]
        = {{" cobrado ", 7}, {"Comprobante", 3}, {"FECHA", 1}, {"Cant Kg", 11},
            {"Importe Original", 4}, {"Importe", 0}, {"TC_SNL", 0}, {"", 0}};
    for (const auto &[titulo, posicion] : casos)
        EXPECT_EQ(Vista(v).IndiceColumna(QString::fromUtf8(titulo)), posicion) << titulo;
}

// Refusals on Enter: an empty guide, a guide that names no trip, a finished trip. A guide
// that is an SQL condition names no trip.
TEST_F(PruebaVentana, GuiasRechazadas)
{
    auto v = Abrir();
    struct Caso
    {
        const char *guia;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"   ", "Debe ingresar un numero de Guia de Carga"},
        {"100000002X", "La Guia de Carga informada es inexistente!"},
        {"' OR ''='", "La Guia de Carga informada es inexistente!"},
        {"000100000001X", "Esta Guia de Carga ya fue finalizada el "},
    };
    for (const auto &c : casos) {
        guion->MsgBox(vb::OK, QString::fromUtf8(c.mensaje));
        CargarConEnter(*v, QString::fromUtf8(c.guia));
        EXPECT_TRUE(Vista(v).HuboError) << c.guia;
        EXPECT_EQ(guion->Mostrados().back().titulo, QStringLiteral("QV - Aviso al Usuario"));
        EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), 0) << "nothing is loaded";
    }
    EXPECT_FALSE(Vista(v).ListView1->isEnabled()) << "the finished trip's controls are off";

    // "&Cargar Datos >>>" loads the finished trip for viewing, with the controls off.
    Vista(v).txtFields[0]->setText(QStringLiteral("000100000001X"));
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), 2);
    EXPECT_FALSE(Vista(v).CmdMarcarTodos->isEnabled());
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());
}

// F5 opens the lookup of open trips; the chosen trip is then checked and loaded.
TEST_F(PruebaVentana, F5ConsultaYCarga)
{
    auto v = Abrir();
    QString consulta;
    guion->Dialogo([&](QDialog &d) {
        auto &lista = dynamic_cast<Lib_FrmCons3 &>(d);
        consulta = lista.Sql;
        lista.ValorDevuelto = Viaje2;
        return int(QDialog::Accepted);
    });
    Vista(v).txtFields[0]->clear();
    Vista(v).txtFields[0]->setFocus();
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_F5);
    EXPECT_TRUE(consulta.contains(QStringLiteral("FECHA_FINALIZACION IS NULL")))
        << consulta.toStdString();
    EXPECT_EQ(Vista(v).txtFields[0]->text(), Viaje2);
    EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), 5);

    // A cancelled lookup empties the box, and the Enter that follows refuses it.
    guion->Dialogo([](QDialog &) { return int(QDialog::Rejected); });
    guion->MsgBox(vb::OK, QStringLiteral("Debe ingresar un numero de Guia de Carga"));
    QTest::mouseClick(Vista(v).CmdConsulta, Qt::LeftButton);
    EXPECT_TRUE(Vista(v).txtFields[0]->text().isEmpty());
}

// A header click sorts the vouchers by that column's texts. One order flag for the whole
// list: the first click sorts descending, each click flips it, whatever the column; the
// order holds across reloads, the totals row sorted among the vouchers.
TEST_F(PruebaVentana, OrdenPorEncabezado)
{
    auto v = Abrir();
    CargarConEnter(*v);
    ListaVista *lista = Vista(v).ListView1;
    const auto textos = [&](const char *clave) {
        QStringList t;
        const int columna = lista->IndiceColumna(QString::fromUtf8(clave));
        for (int i = 0; i < lista->CantidadFilas(); ++i)
            t << lista->Fila(i)->text(columna);
        return t;
    };
    const auto ordenados = [](QStringList t, bool descendente) {
        std::sort(t.begin(), t.end());
        if (descendente)
            std::reverse(t.begin(), t.end());
        return t;
    };
    const auto clic = [&](const char *clave) {
        Q_EMIT lista->header()->sectionClicked(lista->IndiceColumna(QString::fromUtf8(clave)));
    };
    ASSERT_GT(lista->CantidadFilas(), 2);

    clic("Fecha");
    EXPECT_EQ(textos("Fecha"), ordenados(textos("Fecha"), true));
    clic("Fecha");
    EXPECT_EQ(textos("Fecha"), ordenados(textos("Fecha"), false));
    clic("Saldo");
    EXPECT_EQ(textos("Saldo"), ordenados(textos("Saldo"), true)) << "one flag for the list";

    CargarConEnter(*v);
    EXPECT_EQ(textos("Saldo"), ordenados(textos("Saldo"), true)) << "kept across the reload";
    int totales = -1;
    for (int i = 0; i < lista->CantidadFilas(); ++i)
        if (lista->Fila(i)
                ->text(lista->IndiceColumna(QStringLiteral("Cliente")))
                .startsWith(QStringLiteral("TOTALES")))
            totales = i;
    // The totals row has the highest balance: first in descending order, not last.
    EXPECT_EQ(totales, 0) << "the totals row sorts among the vouchers";
}

// A right press on the date box opens the date picker on an empty text (today, not the
// box's date); what the picker hands back replaces the box's text: the picked date, or the
// empty text it was opened on when it is cancelled.
TEST_F(PruebaVentana, SelectorDeFechaDelCuadroDeFecha)
{
    auto v = Abrir();
    QLineEdit *fecha = Vista(v).txtFields[1];
    fecha->setText(QStringLiteral("01/02/2020"));
    QDate mostrada;
    guion->Dialogo([&](QDialog &d) {
        auto *calendario = d.findChild<QCalendarWidget *>();
        mostrada = calendario->selectedDate();
        calendario->setSelectedDate(QDate(2026, 3, 15));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(fecha, Qt::RightButton);
    EXPECT_EQ(mostrada, QDate::currentDate());
    EXPECT_EQ(fecha->text(), QStringLiteral("15/03/2026"));

    guion->Dialogo([](QDialog &) { return int(QDialog::Rejected); });
    QTest::mouseClick(fecha, Qt::RightButton);
    EXPECT_EQ(fecha->text(), QString());
    EXPECT_FALSE(guion->Pendientes());
}

// Start-up gives the window the common form set-up (the es-AR locale) after the skin,
// whatever the program's default locale is.
TEST_F(PruebaVentana, ArranquePreparaElFormulario)
{
    const QLocale anterior;
    QLocale::setDefault(QLocale::c());
    auto v = Abrir();
    QLocale::setDefault(anterior);
    EXPECT_EQ(v->locale(), QLocale(QLocale::Spanish, QLocale::Argentina));
}

// The period mode: a pseudo guide, the range of the date-range control.
TEST_F(PruebaVentana, ModoPeriodo)
{
    auto v = Abrir();
    Vista(v).CmbMediosDePago->setCurrentIndex(1);
    Vista(v).ChkGuia->setChecked(false);
    EXPECT_EQ(Vista(v).txtFields[0]->text(), QStringLiteral("999900000001X"));
    EXPECT_TRUE(Vista(v).FhOcx1->isVisibleTo(v.get()));
    EXPECT_FALSE(Vista(v).CmdFinaliza->isVisibleTo(v.get()));
    EXPECT_EQ(Vista(v).CmbMediosDePago->currentIndex(), 0) << "the mode switch resets the account";

    ASSERT_TRUE(Vista(v).FhOcx1->ComboText(QStringLiteral("Mes Actual")));
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_EQ(Vista(v).ListView1->Celda(Vista(v).ListView1->Fila(0), QStringLiteral("TC_SNL")),
        QStringLiteral("FC 000100000110A"));
    EXPECT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    EXPECT_TRUE(
        Vista(v).LblTotal->text().contains(QStringLiteral("TOTAL COBRADO:          250,00")))
        << Vista(v).LblTotal->text().toStdString();

    // A range date that is no date is refused before anything is cleared.
    Vista(v).FhOcx1->Fh_Hasta = QStringLiteral("45/13/2026");
    guion->MsgBox(vb::OK, QStringLiteral("Debe ingresar un formato de fecha válido!!!"));
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_EQ(Vista(v).ListView3->CantidadFilas(), 1);

    Vista(v).ChkGuia->setChecked(true);
    EXPECT_EQ(Vista(v).txtFields[0]->text(), Viaje2);
    EXPECT_TRUE(Vista(v).FhOcx1->Fh_Desde.isEmpty());
}

// The banner's cancel button stops the load: nothing listed, the banner closed.
TEST_F(PruebaVentana, CancelarLaCarga)
{
    auto v = Abrir();
    QTimer::singleShot(0, [] {
        if (Lbf_CtrlDisplay *cartel = Dll_Display::Compartido().Ventana())
            QTest::mouseClick(cartel->CmdDisplayCancelar, Qt::LeftButton);
    });
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), 0);
    EXPECT_EQ(Vista(v).ListView2->CantidadFilas(), 0);
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    EXPECT_TRUE(
        Vista(v).LblTotal->text().contains(QStringLiteral("TOTAL REPARTO:            0,00")));
}

// A run-time error the operator leaves on ends the load there: the banner is closed, the
// totals line keeps its previous text and the recording's button is left as the trip check
// set it (a finished load enables it only while a voucher is ticked).
TEST_F(PruebaVentana, ErrorDeCargaDejaLosTotalesAnteriores)
{
    auto v = Abrir();
    CargarConEnter(*v);
    const QString antes = Vista(v).LblTotal->text();
    ASSERT_TRUE(antes.contains(QStringLiteral("5.250,00")));
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());
    Ejecutar(QStringLiteral("DROP VIEW VE_CPTES_IMPAGOS"));
    guion->MsgBox(vb::Abort, QStringLiteral("Ha ocurrido el Siguiente Error"));
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    EXPECT_EQ(Vista(v).LblTotal->text(), antes);
    EXPECT_TRUE(Vista(v).CmdCobrar->isEnabled());
}

// The collection-date box takes at most 10 characters typed or pasted; the date and time
// start-up puts there stays whole, and the operator can still delete from it.
TEST_F(PruebaVentana, LaFechaDeCobranzaTomaDiezCaracteres)
{
    auto v = Abrir();
    QLineEdit *fecha = Vista(v).txtFields[1];
    const QString puesta = fecha->text();
    ASSERT_EQ(puesta.size(), 19) << puesta.toStdString();
    fecha->setFocus();
    fecha->end(false);
    QTest::keyClick(fecha, Qt::Key_1);
    EXPECT_EQ(fecha->text(), puesta) << "no room for a typed character";
    QTest::keyClick(fecha, Qt::Key_Backspace);
    EXPECT_EQ(fecha->text(), puesta.left(18));

    const struct
    {
        const char *ingresado;
        bool pegado;
        const char *queda;
    } casos[] = {
        {"1/3/2026", false, "1/3/2026"},
        {"15/03/2026 10:30", false, "15/03/2026"},
        {"15/03/2026 10:30", true, "15/03/2026"},
    };
    for (const auto &c : casos) {
        fecha->clear();
        if (c.pegado) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.ingresado));
            QTest::keyClick(fecha, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(fecha, QString::fromLatin1(c.ingresado));
        }
        EXPECT_EQ(fecha->text(), QString::fromLatin1(c.queda)) << c.ingresado << c.pegado;
    }
    // Typed in the middle of a full box, a character finds no room either.
    fecha->setCursorPosition(2);
    QTest::keyClick(fecha, Qt::Key_0);
    EXPECT_EQ(fecha->text(), QStringLiteral("15/03/2026"));
}

// The collection date is checked as an es-AR date within the operating range, on Enter and
// before F2 records; F2 follows the trip check.
TEST_F(PruebaVentana, FechaDeCobranzaValidada)
{
    auto v = Abrir();
    struct Caso
    {
        const char *fecha;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"31/02/2026", "Debe ingresar un formato de fecha válido."},
        {"2026-03-01", "Debe ingresar un formato de fecha válido."},
        {"01/01/1990", "La fecha ingresada no respeta los rangos informados en la configuración"},
        {"15/03/2026", nullptr},
        {"15/03/26 10:30", nullptr},
    };
    for (const auto &c : casos) {
        if (c.mensaje)
            guion->MsgBox(vb::OK, QString::fromUtf8(c.mensaje));
        Vista(v).txtFields[1]->setText(QString::fromUtf8(c.fecha));
        Vista(v).txtFields[1]->setFocus();
        QTest::keyClick(Vista(v).txtFields[1], Qt::Key_Return);
        EXPECT_EQ(Vista(v).HuboError, c.mensaje != nullptr) << c.fecha;
    }

    CargarConEnter(*v);
    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    Vista(v).txtFields[1]->setText(QStringLiteral("hoy"));
    guion->MsgBox(vb::OK, QStringLiteral("Debe ingresar un formato de fecha válido."));
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    EXPECT_TRUE(Vista(v).HuboError);
    EXPECT_TRUE(ListaVista::Marcada(Vista(v).ListView1->Fila(0))) << "nothing reloaded";
}

// A central administrator switches the window's business unit and cash box through the
// panel; its own unit and box come first.
TEST_F(PruebaVentana, CambioDeUnidadDeNegocioYCaja)
{
    auto v = Abrir();
    guion->MsgBox(vb::No, QStringLiteral("cambiar la unidad de negocio"));
    QTest::mouseClick(Vista(v).cmdChange, Qt::LeftButton);
    EXPECT_FALSE(Vista(v).FrmChange->isVisibleTo(v.get()));

    guion->MsgBox(vb::Yes, QStringLiteral("cambiar la unidad de negocio"));
    QTest::mouseClick(Vista(v).cmdChange, Qt::LeftButton);
    EXPECT_TRUE(Vista(v).FrmChange->isVisibleTo(v.get()));
    EXPECT_FALSE(Vista(v).FrmParametros->isVisibleTo(v.get()));
    ASSERT_EQ(Vista(v).cboUnegocio->count(), 2);
    EXPECT_EQ(Vista(v).cboUnegocio->itemText(0), QStringLiteral("   1 CASA CENTRAL"));
    EXPECT_EQ(Vista(v).cboUnegocio->itemText(1), QStringLiteral("   2 SUCURSAL NORTE"));
    ASSERT_EQ(Vista(v).cboCaja->count(), 2);
    EXPECT_EQ(Vista(v).cboCaja->itemText(0), QStringLiteral("   1 CAJA 1"));

    Vista(v).cboUnegocio->setCurrentIndex(1);
    ASSERT_EQ(Vista(v).cboCaja->count(), 1);
    EXPECT_EQ(Vista(v).cboCaja->itemText(0), QStringLiteral("   3 CAJA NORTE"));
    QTest::mouseClick(Vista(v).cmdSiguiente, Qt::LeftButton);
    EXPECT_FALSE(Vista(v).FrmChange->isVisibleTo(v.get()));
    EXPECT_TRUE(Vista(v).FrmParametros->isVisibleTo(v.get()));
    EXPECT_EQ(Vista(v).UNegocioActual, QStringLiteral("   2"));
    EXPECT_EQ(Sesion::Actual().gCaja, QStringLiteral("   3"));
    EXPECT_EQ(Vista(v).LBLUNEG->text(), QStringLiteral("   2"));
    EXPECT_EQ(Vista(v).LblCaja->text(), QStringLiteral("Caja    3"));
}

TEST_F(PruebaVentana, SinAdministracionCentralNoSeCambiaLaUnidad)
{
    Sesion::Actual().gUsuario = QStringLiteral("COBRADOR");
    Sesion::Actual().gPassword = QStringLiteral("cobrador");
    auto v = Abrir();
    EXPECT_FALSE(Vista(v).cmdChange->isEnabled());
    EXPECT_EQ(Vista(v).UNegocioActual, QStringLiteral("   1"));
}

namespace {

// The in-place editor keeps the keys typed in it: the arrows and Esc neither move the list's
// selection nor change a cell, and Enter applies the text to the row it was opened over.
TEST_F(PruebaVentana, LasTeclasDelEditorNoMuevenLaLista)
{
    auto v = Abrir();
    v->resize(1400, 800);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    CargarConEnter(*v);
    QTreeWidgetItem *fc101 = Fila(*v, "FC 000100000101A");
    ASSERT_NE(fc101, nullptr);
    DobleClic(*v, fc101, "Cobrado");
    ASSERT_TRUE(Vista(v).txtEdit->isVisible());
    QTreeWidgetItem *antes = Vista(v).ListView1->currentItem();
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Escape}) {
        QTest::keyClick(Vista(v).txtEdit, tecla);
        EXPECT_EQ(Vista(v).ListView1->currentItem(), antes) << tecla;
        EXPECT_TRUE(Vista(v).txtEdit->isVisible()) << tecla;
    }
    Vista(v).txtEdit->selectAll();
    QTest::keyClicks(Vista(v).txtEdit, QStringLiteral("150"));
    QTest::keyClick(Vista(v).txtEdit, Qt::Key_Return);
    EXPECT_EQ(Celda(*v, fc101, "Cobrado"), QStringLiteral("150"));
    EXPECT_EQ(Vista(v).ListView1->currentItem(), antes);
}

} // namespace
