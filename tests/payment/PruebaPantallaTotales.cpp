#include "Captura.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "FrmCargaPercepciones.h"
#include "FrmCotiz.h"
#include "FrmCuotas.h"
#include "FrmMvVentas.h"
#include "FrmMvVentasTotales.h"
#include "Lib_FrmCons3.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

Moneda M(const char *texto)
{
    return *Moneda::Leer(QString::fromUtf8(texto));
}

// The card account "TV", whose card data the screen does not ask for.
const QString kTarjetaVisa = QStringLiteral(
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TITULO, "
    "CAJAYBANCO, NOPIDEDATOSTARJETA) VALUES ('1110399', 'TARJETA VISA', 'TV', 'TJ', 0, 1, 1);");

// The same card with its plans: 1 instalment without surcharge, 6 with 10 %.
const QString kTarjetaVisaEnCuotas = kTarjetaVisa
    + QStringLiteral("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES "
                     "('1110399', 1, 0), ('1110399', 6, 10)");

// The demo database (PIVA 21, cash account "EF") and the screen as the totals engine
// leaves it before showing it: a sale of 1000 net at 21 %, no kitchen order's amount to
// collect.
class PantallaTotalesPrueba : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        auto &s = Sesion::Actual();
        s.gMaxDto = M("20");
        // The focus colours as a workstation has them by default: cyan, black text.
        s.gColorFondo = 0xFFFF00;
        s.gColorLetra = 0;
        FrmMvVentasTotales::Registrar();
        Nueva();
    }
    // A new screen as the engine hands it over: the sale of 1000 at 21 %.
    void Nueva()
    {
        pantalla = std::dynamic_pointer_cast<FrmMvVentasTotales>(CrearPantallaTotales());
        ASSERT_TRUE(pantalla);
        auto &p = *pantalla;
        p.pParcial = p.pNetoGravado = p.pRepuestosSinIVA = M("1000");
        p.pAlicIVA = QStringLiteral("21");
        p.pImporteIVA = M("210");
        p.pTotal = M("1210");
        p.YaPaso = true;
    }
    void TearDown() override
    {
        pantalla.reset();
        SesionDeVenta::TearDown();
    }
    // Shows the screen and runs the operator's part on it.
    // The messages it is to show are scripted by `avisos`.
    void Operar(
        std::function<void(FrmMvVentasTotales &)> operador, std::function<void()> avisos = {})
    {
        dialogos->Dialogo([operador](QDialog &d) {
            d.show();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            operador(static_cast<FrmMvVentasTotales &>(d));
            return d.result();
        });
        if (avisos)
            avisos();
        pantalla->MostrarModal();
    }
    static void Teclear(QWidget *w, const QString &texto)
    {
        if (auto *caja = qobject_cast<QLineEdit *>(w)) {
            caja->setFocus();
            caja->selectAll();
        }
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // A click on a cell of the payment grid.
    static void Celda(FrmMvVentasTotales &f, int fila, int columna)
    {
        auto *g = f.MSFlexGrid2;
        QTest::mouseClick(
            g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila, columna)).center());
        QCoreApplication::processEvents();
    }
    // Typed on the grid: the first character opens the cell editor, Enter confirms it.
    static void TeclearEnGrilla(FrmMvVentasTotales &f, const QString &texto)
    {
        if (texto.isEmpty()) {
            QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return);
        } else {
            QTest::keyClicks(f.MSFlexGrid2, texto.left(1));
            QTest::keyClicks(f.txtEdit2, texto.mid(1));
        }
        QTest::keyClick(f.txtEdit2, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    GuionDialogos dialogos;
    std::shared_ptr<FrmMvVentasTotales> pantalla;
};

TEST_F(PantallaTotalesPrueba, ElOperadorDescuentaCobraConVueltoYAcepta)
{
    Operar([](FrmMvVentasTotales &f) {
        // It opens on the payment page with cash proposed; Shift+Enter goes to the totals.
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.TxtAux2->text(), QStringLiteral("1210"));
        // At the size it opens with, each total box on the right holds its whole amount.
        EXPECT_TRUE(GuardarCaptura(f, QStringLiteral("FrmMvVentasTotales_pagos_al_abrir")));
        const int marco = f.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        for (QLineEdit *caja : {f.TxtTot_Debitos, f.TxtTot_Cobrado, f.TxtTot_Creditos,
                 f.TxtTot_Descuentos, f.TxtAnticipo, f.TxtImporteRecargo}) {
            const QString mayor(caja->maxLength(), u'0');
            EXPECT_GE(caja->width(), caja->fontMetrics().horizontalAdvance(mayor) + 2 * marco + 4)
                << caja->objectName().toStdString() << " " << f.width() << "x" << f.height();
        }
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 0);
        // A sale has no cascaded discounts: their frame and its heading are hidden.
        EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("Frame1"))->isHidden());
        EXPECT_TRUE(f.Label1->isHidden());
        EXPECT_EQ(f.Campo(QStringLiteral("total"))->text(), QStringLiteral("1.210,00"));
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("10"));
        EXPECT_EQ(f.Campo(QStringLiteral("ImpDescuento"))->text(), QStringLiteral("100,00"));
        EXPECT_EQ(f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("900,00"));
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1.089,00"));
        f.resize(1280, 720);
        QCoreApplication::processEvents();
        EXPECT_TRUE(GuardarCaptura(f, QStringLiteral("FrmMvVentasTotales_totales")));
        // Back to the payment page: the new total is missing.
        QTest::keyClick(
            f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Totales - Carga de Medios de Pago"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 1089,00"));
        // A cheque account from its shortcut, part of the amount; then cash with a large note.
        Teclear(f.TxtAux1, QStringLiteral("CH"));
        Teclear(f.TxtAux2, QStringLiteral("589"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 500,00"));
        // The cheque's bank, series, number and due date typed in its cells; Enter skips
        // the bank name and ends the line at the clearing, which takes 48 hours.
        Celda(f, 0, 2);
        TeclearEnGrilla(f, QStringLiteral("1"));
        EXPECT_EQ(
            f.MSFlexGrid2->item(0, 3)->text(), QStringLiteral("BANCO DE LA NACION ARGENTINA"));
        EXPECT_EQ(f.MSFlexGrid2->currentColumn(), 4);
        TeclearEnGrilla(f, QStringLiteral("A"));
        TeclearEnGrilla(f, QStringLiteral("123"));
        TeclearEnGrilla(f, QStringLiteral("30/12/2026"));
        EXPECT_EQ(f.MSFlexGrid2->currentColumn(), 7);
        TeclearEnGrilla(f, QString());
        EXPECT_EQ(f.MSFlexGrid2->currentColumn(), 8);
        TeclearEnGrilla(f, QString());
        EXPECT_EQ(f.MSFlexGrid2->item(0, 8)->text(), QStringLiteral("48"));
        EXPECT_EQ(f.MSFlexGrid2->currentRow(), 1);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 6)->text(), QStringLiteral("30/12/2026"));
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("1000"));
        // The cash line took the blank line; the change follows, then a blank line.
        ASSERT_EQ(f.MSFlexGrid2->rowCount(), 4);
        EXPECT_EQ(f.MSFlexGrid2->item(1, 7)->text(), QStringLiteral("1000,00"));
        EXPECT_EQ(f.MSFlexGrid2->item(2, 7)->text(), QStringLiteral("-500,00"));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1089,00"));
        // The change given, on red; its line's amount white on red.
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 500,00"));
        EXPECT_TRUE(f.lblVuelto->styleSheet().contains(QStringLiteral("background: red")));
        EXPECT_EQ(f.MSFlexGrid2->item(2, 7)->background().color(), QColor(Qt::red));
        EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   1089,00"));
        f.resize(1280, 720);
        QCoreApplication::processEvents();
        EXPECT_TRUE(GuardarCaptura(f, QStringLiteral("FrmMvVentasTotales_pagos")));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    auto &p = *pantalla;
    EXPECT_TRUE(p.pAcepto);
    EXPECT_TRUE(p.pCargoMediosDePago);
    EXPECT_DOUBLE_EQ(p.pDescuento, 10);
    EXPECT_EQ(p.pImporteDescuento, M("100"));
    EXPECT_EQ(p.pTotal, M("1089"));
    EXPECT_EQ(p.pImporteIVA, M("189"));
    EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtTot_Descuentos")), QStringLiteral("0"));
}

// What the quick entry holds goes in as a payment line before the accept, from either page;
// from the totals page the accept then leads to the payment page.
TEST_F(PantallaTotalesPrueba, AceptarCargaLaEntradaRapidaPendienteDesdeCualquierPagina)
{
    for (const bool desdeTotales : {false, true}) {
        SCOPED_TRACE(desdeTotales);
        Nueva();
        Operar([desdeTotales](FrmMvVentasTotales &f) {
            f.TxtAux1->setFocus();
            f.TxtAux1->selectAll();
            QTest::keyClicks(f.TxtAux1, QStringLiteral("EF"));
            f.TxtAux2->setFocus();
            f.TxtAux2->selectAll();
            QTest::keyClicks(f.TxtAux2, QStringLiteral("500"));
            if (desdeTotales)
                QTest::keyClick(f.TxtAux2, Qt::Key_Return, Qt::ShiftModifier);
            ASSERT_EQ(f.SSTab1->currentIndex(), desdeTotales ? 0 : 1);
            EXPECT_TRUE(f.MSFlexGrid2->item(0, 0)->text().isEmpty());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            // Paid in part: the screen stays on the payment page with the line in.
            EXPECT_EQ(f.SSTab1->currentIndex(), 1);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("EF"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("500,00"));
            EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("500,00"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        });
        EXPECT_FALSE(pantalla->pAcepto);
    }
}

// An error inside the accept, or in the totals after a discount typed on the payment page
// (lines beyond what an amount holds), is told under the routine's name, and the screen
// stays open.
TEST_F(PantallaTotalesPrueba, UnErrorAlAceptarSeInformaYLaPantallaSigue)
{
    enum class Como { Boton, F2, Descuento };
    const struct
    {
        Como como;
        const char *rutina;
    } casos[] = {{Como::Boton, "CmdAceptar"}, {Como::F2, "CmdAceptar"},
        {Como::Descuento, "TxtTot_Descuentos"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rutina);
        Nueva();
        Operar(
            [&c](FrmMvVentasTotales &f) {
                f.TxtAux1->clear();
                f.TxtAux2->clear();
                const QString enorme = QStringLiteral("900000000000000");
                f.MSFlexGrid2->setRowCount(2);
                for (int fila : {0, 1}) {
                    f.MSFlexGrid2->setItem(fila, 0, new QTableWidgetItem(QStringLiteral("EF  ")));
                    f.MSFlexGrid2->setItem(fila, 7, new QTableWidgetItem(enorme));
                }
                if (c.como == Como::Descuento) {
                    f.TxtTot_Descuentos->setFocus();
                    QTest::keyClicks(f.TxtTot_Descuentos, QStringLiteral("1"));
                    f.TxtAux1->setFocus();
                    QCoreApplication::processEvents();
                } else if (c.como == Como::F2) {
                    QTest::keyClick(f.TxtAux1, Qt::Key_F2);
                } else {
                    QTest::mouseClick(f.CmdAceptar, Qt::LeftButton);
                }
                EXPECT_TRUE(f.isVisible());
                QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
            },
            [this] {
                dialogos->MsgBox(vb::Ignore, QStringLiteral("Ha ocurrido el Siguiente Error"));
            });
        ASSERT_FALSE(dialogos->Mostrados().empty());
        EXPECT_TRUE(dialogos->Mostrados().back().titulo.endsWith(QString::fromLatin1(c.rutina)))
            << dialogos->Mostrados().back().titulo.toStdString();
        EXPECT_FALSE(pantalla->pAcepto);
    }
}

// A cancel hands back no accept and clears the marks of an accept; what the operator typed
// stays where the validation put it (the engine reads nothing back after a cancel).
TEST_F(PantallaTotalesPrueba, EscCancelaYNoDevuelveNada)
{
    Sesion::Actual().Modulo<GlobalesComprobante>().gEnviarEmailComprobante = true;
    pantalla->pImprimirRecibo = true;
    Operar([](FrmMvVentasTotales &f) {
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("15"));
        EXPECT_EQ(f.Campo(QStringLiteral("ImpDescuento"))->text(), QStringLiteral("150,00"));
        QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Escape);
    });
    EXPECT_FALSE(pantalla->pAcepto);
    EXPECT_FALSE(pantalla->pImprimirRecibo);
    EXPECT_FALSE(Sesion::Actual().Modulo<GlobalesComprobante>().gEnviarEmailComprobante);
    EXPECT_DOUBLE_EQ(pantalla->pDescuento, 15);
}

// The screen loads with the program's icon.
TEST_F(PantallaTotalesPrueba, CargaConElIconoDelPrograma)
{
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::red);
    ASSERT_TRUE(
        dibujo.save(QDir(Carpetas::Programa()).filePath(QStringLiteral("dalvect.ico")), "ICO"));
    Operar([](FrmMvVentasTotales &f) {
        EXPECT_FALSE(f.windowIcon().isNull());
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
    EXPECT_FALSE(pantalla->pAcepto);
}

TEST_F(PantallaTotalesPrueba, LaEntradaMalaSeAvisaYElFocoVuelve)
{
    const auto avisos = [this] {
        // The discount when it is typed, and twice by F2: the accept's own check of it,
        // then the check of every box, which stops it.
        for (int i = 0; i < 3; ++i)
            dialogos->MsgBox(
                vb::OK, QStringLiteral("* No se puede ingresar un descuento mayor al 20 %"));
        dialogos->MsgBox(vb::OK, QStringLiteral("Campo Importe: Se requiere un valor numerico"));
        dialogos->MsgBox(
            vb::OK, QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\rBN: "));
    };
    Operar(
        [](FrmMvVentasTotales &f) {
            f.TxtAux1->clear();
            f.TxtAux2->clear();
            QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
            auto *dto = f.Campo(QStringLiteral("PorcentDescuento"));
            Teclear(dto, QStringLiteral("25"));
            EXPECT_EQ(dto->text(), QStringLiteral("25"));
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1.210,00"));
            EXPECT_EQ(QApplication::focusWidget(), dto);
            // F2 with the refused value still there does not accept.
            QTest::keyClick(dto, Qt::Key_F2);
            EXPECT_TRUE(f.isVisible());
            dto->setText(QStringLiteral("0"));
            QTest::keyClick(dto, Qt::Key_Return);
            // On the payment page letters in the amount are refused.
            QTest::keyClick(dto, Qt::Key_Return, Qt::ShiftModifier);
            ASSERT_EQ(f.SSTab1->currentIndex(), 1);
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, QStringLiteral("abc"));
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 1);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("0,00"));
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux2);
            // The code box is entered (its text selected), then the code typed over it.
            f.TxtAux1->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClicks(f.TxtAux1, QStringLiteral("ZZ"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_TRUE(f.MSFlexGrid2->item(f.MSFlexGrid2->rowCount() - 1, 0)->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux1);
            // The refused code stays as typed, nothing of it selected, also once the focus
            // comes back with the window from the message box.
            EXPECT_EQ(f.TxtAux1->text(), QStringLiteral("ZZ"));
            EXPECT_FALSE(f.TxtAux1->hasSelectedText());
            QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(f.TxtAux1, &sale);
            QFocusEvent vuelve(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(f.TxtAux1, &vuelve);
            QCoreApplication::processEvents();
            EXPECT_FALSE(f.TxtAux1->hasSelectedText());
            QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
            EXPECT_EQ(f.SSTab1->currentIndex(), 0);
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        avisos);
    EXPECT_FALSE(pantalla->pAcepto);
}

TEST_F(PantallaTotalesPrueba, UnaTarjetaEnCuotasLlevaSuRecargo)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TITULO, "
        "CAJAYBANCO) VALUES ('1110399', 'TARJETA VISA', 'TV', 'TJ', 0, 1);"
        "INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES "
        "('1110399', 1, 0), ('1110399', 3, 5), ('1110399', 6, 10)"));
    std::vector<QString> avisos;
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir
        = [&](CuotasTarjeta &c, QString &socio, QString &cupon, QString &) {
              EXPECT_EQ(c.Total(), M("1210"));
              if (auto m = c.FijarCuotas(QStringLiteral("13")))
                  avisos.push_back(*m);
              EXPECT_FALSE(c.FijarCuotas(QStringLiteral("4")));
              socio = QStringLiteral("4500");
              cupon = QStringLiteral("77");
              return true;
          };
    Operar([](FrmMvVentasTotales &f) {
        // The plan settles the amount: the line completes itself, the focus back on the code.
        Teclear(f.TxtAux1, QStringLiteral("TV"));
        ASSERT_EQ(f.MSFlexGrid2->rowCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), f.TxtAux1);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1331,00"));
        // The instalments typed; the plan of 6 carries the surcharge.
        EXPECT_EQ(f.MSFlexGrid2->item(0, 11)->text(), QStringLiteral("4"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 13)->text(), QStringLiteral("@121"));
        EXPECT_EQ(f.TxtImporteRecargo->text(), QStringLiteral("121,00"));
        EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   1331,00"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    EXPECT_EQ(avisos, std::vector<QString>{QStringLiteral("Cantidad de Cuotas incorrecto")});
    EXPECT_TRUE(pantalla->pAcepto);
    // The engine reads the amount to collect with the surcharge in it.
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Debitos")), QStringLiteral("1331"));
    EXPECT_TRUE(pantalla->TextoCaja(QStringLiteral("TxtImporteRecargo")).isEmpty());
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir = nullptr;
}

// A card line planned in instalments is planned again, with its instalments, on the total a
// discount leaves: its amount and its surcharge follow, and the accept hands them back.
TEST_F(PantallaTotalesPrueba, LaTarjetaEnCuotasSigueAlDescuento)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TITULO, "
        "CAJAYBANCO) VALUES ('1110399', 'TARJETA VISA', 'TV', 'TJ', 0, 1);"
        "INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES "
        "('1110399', 1, 0), ('1110399', 6, 10)"));
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir
        = [](CuotasTarjeta &c, QString &, QString &, QString &) {
              return !c.FijarCuotas(QStringLiteral("4"));
          };
    Operar([](FrmMvVentasTotales &f) {
        Teclear(f.TxtAux1, QStringLiteral("TV"));
        ASSERT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1331,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1197,90"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 11)->text(), QStringLiteral("4"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 13)->text(), QStringLiteral("@108,9"));
        EXPECT_EQ(f.TxtImporteRecargo->text(), QStringLiteral("108,90"));
        EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   1197,90"));
        EXPECT_EQ(f.TxtAnticipo->text(), QStringLiteral("0,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Debitos")), QStringLiteral("1197,9"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Cobrado")), QStringLiteral("1197,90"));
    EXPECT_EQ(pantalla->pTotal, M("1089"));
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir = nullptr;
}

TEST_F(PantallaTotalesPrueba, UnaMonedaExtranjeraPideLaCotizacion)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TITULO, "
        "CAJAYBANCO, MONEDA) VALUES ('1110198', 'CAJA DOLARES', 'DOL', 'EF', 0, 1, '   2')"));
    const auto cotizar = [](const char *cotizacion, bool aceptar) {
        return [=](QDialog &d) {
            auto &f = dynamic_cast<FrmCotiz &>(d);
            f.TxtCotiz->setText(QString::fromLatin1(cotizacion));
            f.TxtCantidad->setText(QStringLiteral("1"));
            f.ObtieneTxtImporte();
            QTest::mouseClick(aceptar ? f.CmdOK : f.CmdCancelar, Qt::LeftButton);
            return aceptar ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    };
    Operar(
        [](FrmMvVentasTotales &f) {
            // A rate of 0 is refused by the rate dialog, and the account does not go in.
            Teclear(f.TxtAux1, QStringLiteral("DOL"));
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 1);
            EXPECT_TRUE(f.MSFlexGrid2->item(0, 0)->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux1);
            // The rate: the amount in pesos comes from it.
            Teclear(f.TxtAux1, QStringLiteral("DOL"));
            EXPECT_EQ(f.TxtAux2->text(), QStringLiteral("1000,00"));
            QTest::keyClick(f.TxtAux2, Qt::Key_Return);
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 2);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1000,00"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 16)->text().trimmed(), QStringLiteral("2"));
            EXPECT_EQ(clsUtilidades::ValorMoneda(f.MSFlexGrid2->item(0, 17)->text()), M("1000"));
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 210,00"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [&] {
            dialogos->Dialogo(cotizar("0", true));
            dialogos->MsgBox(vb::OK, QStringLiteral("La cotización no puede ser un Cero (0)"));
            dialogos->Dialogo(cotizar("1000", true));
        });
}

TEST_F(PantallaTotalesPrueba, LaGrillaSeEditaEnSuLugar)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TITULO, "
        "CAJAYBANCO, MONEDA) VALUES ('1110198', 'CAJA DOLARES', 'DOL', 'EF', 0, 1, '   2')"));
    Operar(
        [](FrmMvVentasTotales &f) {
            auto *g = f.MSFlexGrid2;
            // A fresh grid: the titles and one blank line; the data columns hidden. Every
            // shown title fits its column.
            ASSERT_EQ(g->rowCount(), 1);
            EXPECT_TRUE(g->isColumnHidden(13));
            EXPECT_FALSE(g->isColumnHidden(7));
            const QFontMetrics cabecera(g->horizontalHeader()->font());
            for (int c = 0; c < g->columnCount(); ++c) {
                if (g->isColumnHidden(c))
                    continue;
                const QString titulo = g->horizontalHeaderItem(c)->text();
                EXPECT_GE(g->columnWidth(c), cabecera.horizontalAdvance(titulo) + 4)
                    << titulo.toStdString();
            }
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, QStringLiteral("200"));
            ASSERT_EQ(g->rowCount(), 2);
            // A digit on the amount cell opens the editor holding that digit alone.
            Celda(f, 0, 7);
            QTest::keyClicks(g, QStringLiteral("5"));
            ASSERT_TRUE(f.txtEdit2->isVisible());
            EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("5"));
            EXPECT_EQ(f.txtEdit2->cursorPosition(), 1);
            // Esc drops it: the cell keeps its amount, the screen stays open.
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            EXPECT_FALSE(f.txtEdit2->isVisible());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("200,00"));
            // The amount's keys pass the amount filter: a letter is dropped, the point is the
            // decimal comma. What still makes no number is refused, the editor stays open.
            QTest::keyClicks(g, QStringLiteral("1"));
            QTest::keyClicks(f.txtEdit2, QStringLiteral("2x.5+"));
            QTest::keyClick(f.txtEdit2, Qt::Key_Return);
            EXPECT_TRUE(f.txtEdit2->isVisible());
            EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("12,5+"));
            EXPECT_EQ(QApplication::focusWidget(), f.txtEdit2);
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            // A double click opens it with the cell's text, the caret at the end.
            QTest::mouseDClick(
                g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 7)).center());
            ASSERT_TRUE(f.txtEdit2->isVisible());
            EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("200,00"));
            EXPECT_EQ(f.txtEdit2->cursorPosition(), 6);
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            // The description and the bank name are never edited.
            Celda(f, 0, 1);
            QTest::keyClicks(g, QStringLiteral("x"));
            EXPECT_FALSE(f.txtEdit2->isVisible());
            // Up on the first line and Down on the last do nothing.
            Celda(f, 0, 7);
            QTest::keyClick(g, Qt::Key_Return);
            QTest::keyClick(f.txtEdit2, Qt::Key_Up);
            EXPECT_EQ(g->currentRow(), 0);
            Celda(f, 1, 0);
            QTest::keyClick(g, Qt::Key_Return);
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            // Insert adds a blank line below; Delete removes it, and on the only line
            // blanks it.
            Celda(f, 0, 0);
            QTest::keyClick(g, Qt::Key_Insert);
            ASSERT_EQ(g->rowCount(), 3);
            EXPECT_TRUE(g->item(1, 0)->text().isEmpty());
            EXPECT_EQ(g->item(2, 0)->text(), QString());
            Celda(f, 1, 0);
            QTest::keyClick(g, Qt::Key_Delete);
            EXPECT_EQ(g->rowCount(), 2);
            Celda(f, 1, 0);
            QTest::keyClick(g, Qt::Key_Delete);
            ASSERT_EQ(g->rowCount(), 1);
            Celda(f, 0, 0);
            QTest::keyClick(g, Qt::Key_Delete);
            ASSERT_EQ(g->rowCount(), 1);
            EXPECT_TRUE(g->item(0, 0)->text().isEmpty());
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 1210,00"));
            // An account typed in the grid: the first letter opens the editor with the caret
            // after it and nothing selected, so the next letter follows it; a cash account
            // goes on to its amount.
            Celda(f, 0, 0);
            QTest::keyClicks(g, QStringLiteral("E"));
            ASSERT_TRUE(f.txtEdit2->isVisible());
            EXPECT_EQ(f.txtEdit2->cursorPosition(), 1);
            EXPECT_FALSE(f.txtEdit2->hasSelectedText());
            QTest::keyClicks(f.txtEdit2, QStringLiteral("F"));
            EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("EF"));
            QTest::keyClick(f.txtEdit2, Qt::Key_Return);
            EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("CAJA PESOS"));
            EXPECT_EQ(g->currentColumn(), 7);
            TeclearEnGrilla(f, QStringLiteral("10"));
            EXPECT_EQ(g->currentRow(), 1);
            EXPECT_EQ(g->currentColumn(), 0);
            // A foreign-currency amount comes from its rate: its cell never opens.
            TeclearEnGrilla(f, QStringLiteral("DOL"));
            EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("500,00"));
            Celda(f, 1, 7);
            QTest::keyClicks(g, QStringLiteral("9"));
            EXPECT_FALSE(f.txtEdit2->isVisible());
            EXPECT_EQ(g->currentRow(), 2);
            EXPECT_EQ(g->currentColumn(), 0);
            f.resize(1280, 720);
            QCoreApplication::processEvents();
            EXPECT_TRUE(GuardarCaptura(f, QStringLiteral("FrmMvVentasTotales_grilla")));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] {
            dialogos->MsgBox(
                vb::OK, QStringLiteral("Campo Importe: Se requiere un valor numerico"));
            dialogos->Dialogo([](QDialog &d) {
                auto &c = dynamic_cast<FrmCotiz &>(d);
                c.TxtCotiz->setText(QStringLiteral("500"));
                c.TxtCantidad->setText(QStringLiteral("1"));
                c.ObtieneTxtImporte();
                return int(QDialog::Accepted);
            });
        });
    EXPECT_FALSE(pantalla->pAcepto);
}

TEST_F(PantallaTotalesPrueba, F5OfreceLaListaDeLaColumna)
{
    Operar(
        [](FrmMvVentasTotales &f) {
            Teclear(f.TxtAux1, QStringLiteral("CH"));
            Teclear(f.TxtAux2, QStringLiteral("1210"));
            // F5 on the bank column: the chosen bank goes into the cell and the cursor
            // moves on as Enter would.
            Celda(f, 0, 2);
            QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return);
            QTest::keyClick(f.txtEdit2, Qt::Key_F5);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 2)->text().trimmed(), QStringLiteral("2"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 3)->text(),
                QStringLiteral("BANCO DE LA PROVINCIA DE BUENOS AIRES"));
            EXPECT_EQ(f.MSFlexGrid2->currentColumn(), 4);
            // F5 on the series of a sale does nothing.
            QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return);
            QTest::keyClick(f.txtEdit2, Qt::Key_F5);
            EXPECT_TRUE(f.txtEdit2->isVisible());
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            // On the due date, the calendar.
            Celda(f, 0, 6);
            QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return);
            QTest::keyClick(f.txtEdit2, Qt::Key_F5);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 6)->text(), QStringLiteral("30/12/2026"));
            EXPECT_EQ(f.MSFlexGrid2->currentColumn(), 7);
            // On the quick-entry code box the chosen code is written into it, nothing more:
            // its Enter takes it into the line.
            f.TxtAux1->setFocus();
            QTest::keyClick(f.TxtAux1, Qt::Key_F5);
            EXPECT_EQ(f.TxtAux1->text(), QStringLiteral("EF"));
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux1);
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 2);
            EXPECT_TRUE(f.MSFlexGrid2->item(1, 0)->text().trimmed().isEmpty());
            QTest::keyClick(f.TxtAux1, Qt::Key_Return);
            EXPECT_EQ(f.MSFlexGrid2->item(1, 0)->text().trimmed(), QStringLiteral("EF"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] {
            dialogos->Dialogo([](QDialog &dialogo) {
                auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
                for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                    if (d.ListView1->topLevelItem(i)->text(0).contains(QStringLiteral("PROVINCIA")))
                        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
                d.CmdAceptar_Click();
                return d.result();
            });
            dialogos->Dialogo([](QDialog &d) {
                d.findChild<QCalendarWidget *>(QStringLiteral("Calendario"))
                    ->setSelectedDate(QDate(2026, 12, 30));
                return int(QDialog::Accepted);
            });
            dialogos->Dialogo([](QDialog &dialogo) {
                auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
                for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                    if (d.ListView1->topLevelItem(i)->text(0) == QStringLiteral("CAJA PESOS"))
                        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
                d.CmdAceptar_Click();
                return d.result();
            });
        });
}

TEST_F(PantallaTotalesPrueba, CancelarLasCuotasDejaLaTarjetaSinPlanYEscAcepta)
{
    Ejecutar(kTarjetaVisa
        + QStringLiteral(
            "INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES "
            "('1110399', 1, 0), ('1110399', 3, 5), ('1110399', 6, 10), ('1110399', 12, 15)"));
    Operar(
        [](FrmMvVentasTotales &f) {
            // Cancelled: the card goes in without a plan, with the pending balance for the
            // operator to confirm or change.
            Teclear(f.TxtAux1, QStringLiteral("TV"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("TV"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 13)->text(), QStringLiteral("1"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 11)->text(), QString());
            EXPECT_EQ(f.TxtAux2->text(), QStringLiteral("1210,00"));
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux2);
            EXPECT_EQ(f.TxtImporteRecargo->text(), QStringLiteral("0,00"));
            Teclear(f.TxtAux2, QStringLiteral("600"));
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 610,00"));
            // Accepted with Esc: the plan of 6 for 4 instalments on what is missing.
            Teclear(f.TxtAux1, QStringLiteral("TV"));
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 3);
            EXPECT_EQ(f.MSFlexGrid2->item(1, 7)->text(), QStringLiteral("671,00"));
            EXPECT_EQ(f.MSFlexGrid2->item(1, 11)->text(), QStringLiteral("4"));
            EXPECT_EQ(f.MSFlexGrid2->item(1, 13)->text(), QStringLiteral("@61"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] {
            dialogos->Dialogo([](QDialog &d) {
                auto &c = dynamic_cast<FrmCuotas &>(d);
                d.show();
                EXPECT_EQ(c.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1210"));
                auto *cuotas = c.Campo(QStringLiteral("CUOTAS"));
                cuotas->setFocus();
                QTest::keyClicks(cuotas, QStringLiteral("4"));
                QTest::keyClick(cuotas, Qt::Key_Return);
                EXPECT_EQ(c.Campo(QStringLiteral("RECARGO"))->text(), QStringLiteral("121,00"));
                QTest::mouseClick(c.CmdCancelar, Qt::LeftButton);
                EXPECT_FALSE(c.pAceptar);
                return d.result();
            });
            dialogos->Dialogo([](QDialog &d) {
                auto &c = dynamic_cast<FrmCuotas &>(d);
                d.show();
                EXPECT_EQ(c.LBLTARJETA->text(), QStringLiteral("TARJETA DE CREDITO 1110399"));
                EXPECT_EQ(c.TxtBilletes[3]->text(), QStringLiteral("12"));
                EXPECT_EQ(c.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("610"));
                EXPECT_EQ(c.CmdAceptar->toolTip(), QStringLiteral("Cancelar"));
                // A fixed dialog over the totals screen, out of the task bar.
                EXPECT_TRUE(c.windowFlags().testFlag(Qt::Tool));
                EXPECT_FALSE(c.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
                EXPECT_FALSE(c.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
                EXPECT_EQ(c.minimumSize(), c.maximumSize());
                auto *cuotas = c.Campo(QStringLiteral("CUOTAS"));
                cuotas->setFocus();
                // A plan that does not exist, then one that does.
                QTest::keyClicks(cuotas, QStringLiteral("13"));
                QTest::keyClick(cuotas, Qt::Key_Return);
                EXPECT_EQ(c.focusWidget(), cuotas);
                cuotas->selectAll();
                QTest::keyClicks(cuotas, QStringLiteral("4"));
                QTest::keyClick(cuotas, Qt::Key_Return);
                EXPECT_EQ(c.TxtBilletes[2]->styleSheet(), QStringLiteral("background: yellow"));
                EXPECT_EQ(c.Campo(QStringLiteral("IMPORTE"))->text(), QStringLiteral("671"));
                EXPECT_TRUE(GuardarCaptura(d, QStringLiteral("FrmCuotas")));
                QTest::keyClick(c.Campo(QStringLiteral("SOCIO")), Qt::Key_Escape);
                EXPECT_TRUE(c.pAceptar);
                return d.result();
            });
            dialogos->MsgBox(vb::OK, QStringLiteral("Cantidad de Cuotas incorrecto"));
        });
}

// F2 or Esc with instalments or an amount typed and not confirmed: the box is checked as
// its Enter would check it, so the plan, its surcharge and the amount go back together; a
// refused amount keeps the dialog open with the plan chosen before.
TEST_F(PantallaTotalesPrueba, LoTecleadoSinConfirmarEnLasCuotasSeVerificaAlAceptar)
{
    const struct
    {
        const char *nombre;
        const char *confirmadas; // instalments typed with Enter first, if any
        const char *cuotas; // then typed without Enter, if any
        const char *importe; // the amount typed without Enter, if any
        Qt::Key tecla;
        const char *mensaje; // refused, if any
        qint64 nCuotas;
        const char *recargo, *importeFinal;
    } casos[] = {
        {"otras cuotas", "3", "12", nullptr, Qt::Key_F2, nullptr, 12, "200", "1200"},
        {"con Esc", nullptr, "4", nullptr, Qt::Key_Escape, nullptr, 4, "100", "1100"},
        {"pago parcial", "6", nullptr, "550", Qt::Key_F2, nullptr, 6, "55", "550"},
        {"importe de mas", "6", nullptr, "2000", Qt::Key_F2,
            "Importe Incorrecto, no puede superar el total mas recargos", 6, "100", "1100"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        CuotasTarjeta cuotas(
            {{1, M("0")}, {3, M("5")}, {6, M("10")}, {12, M("20")}}, M("1000"), M("0"), false);
        FrmCuotas d(cuotas, QStringLiteral("1110399"));
        d.show();
        QLineEdit *ultima = nullptr;
        const auto teclear = [&](const char *df, const char *texto, bool confirmar) {
            ultima = d.Campo(QString::fromLatin1(df));
            ultima->setFocus();
            ultima->selectAll();
            QTest::keyClicks(ultima, QString::fromLatin1(texto));
            if (confirmar)
                QTest::keyClick(ultima, Qt::Key_Return);
        };
        if (c.confirmadas)
            teclear("CUOTAS", c.confirmadas, true);
        if (c.cuotas)
            teclear("CUOTAS", c.cuotas, false);
        if (c.importe)
            teclear("IMPORTE", c.importe, false);
        if (c.mensaje)
            dialogos->MsgBox(vb::OK, QString::fromLatin1(c.mensaje));
        QTest::keyClick(ultima, c.tecla);
        EXPECT_EQ(d.pAceptar, c.mensaje == nullptr);
        EXPECT_EQ(d.isVisible(), c.mensaje != nullptr);
        EXPECT_EQ(cuotas.Cuotas(), c.nCuotas);
        EXPECT_EQ(cuotas.Recargo(), M(c.recargo));
        EXPECT_EQ(cuotas.Importe(), M(c.importeFinal));
    }
}

TEST_F(PantallaTotalesPrueba, LasPercepcionesPorProvinciaSumanEnIngresosBrutos)
{
    pantalla->pEsProveedores = true;
    pantalla->pNoHabilitarMediosDePago = true;
    const auto cargar = [](QDialog &d) {
        auto &c = dynamic_cast<FrmCargaPercepciones &>(d);
        d.show();
        EXPECT_EQ(c.LstPercepciones->topLevelItemCount(), 0);
        const auto linea = [&](const char *provincia, const char *importe) {
            c.CmbProvincias->setCurrentIndex(
                c.CmbProvincias->findText(QString::fromLatin1(provincia)));
            c.txtImporte->setFocus();
            QTest::keyClicks(c.txtImporte, QString::fromLatin1(importe));
            QTest::keyClick(c.txtImporte, Qt::Key_Return);
        };
        linea("CORDOBA", "100");
        linea("BUENOS AIRES", "1.234,56");
        // The same province again replaces its amount; an empty amount is refused.
        linea("CORDOBA", "200");
        linea("SANTA FE", "");
        EXPECT_EQ(c.LstPercepciones->topLevelItemCount(), 2);
        EXPECT_EQ(c.LstPercepciones->topLevelItem(1)->text(2), QStringLiteral("1.234,56"));
        EXPECT_EQ(c.LstPercepciones->topLevelItem(0)->text(0), QStringLiteral("3"));
        // Esc does not close it.
        QTest::keyClick(c.txtImporte, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(GuardarCaptura(d, QStringLiteral("FrmCargaPercepciones")));
        QTest::keyClick(c.txtImporte, Qt::Key_F2);
        return d.result();
    };
    Operar(
        [](FrmMvVentasTotales &f) {
            ASSERT_TRUE(f.CmdCargaPercepciones->isVisible());
            QTest::mouseClick(f.CmdCargaPercepciones, Qt::LeftButton);
            EXPECT_EQ(f.Campo(QStringLiteral("PercepIb"))->text(), QStringLiteral("1434,56"));
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("2.644,56"));
            QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_F2);
        },
        [&] {
            dialogos->Dialogo(cargar);
            dialogos->MsgBox(vb::OK,
                QStringLiteral("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!"));
        });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->pPercepcionIBrutos, M("1434.56"));
    // The next voucher starts without the lines of this one.
    Operar([](FrmMvVentasTotales &f) {
        EXPECT_EQ(f.Percepciones()->LstPercepciones->topLevelItemCount(), 0);
        QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Escape);
    });
}

// The per-province dialog as the operator types in it: an amount no amount holds is refused
// and the dialog goes on; lines whose sum no amount holds keep it open. Opened again for the
// same voucher it shows its lines; with them deleted, the accept hands back 0.
TEST_F(PantallaTotalesPrueba, LasProvinciasRechazanLoQueNoCabeYSumanDeNuevoCadaVez)
{
    pantalla->pEsProveedores = true;
    pantalla->pNoHabilitarMediosDePago = true;
    const auto linea = [](FrmCargaPercepciones &c, const char *provincia, const char *importe) {
        c.CmbProvincias->setCurrentIndex(c.CmbProvincias->findText(QString::fromLatin1(provincia)));
        c.txtImporte->setFocus();
        c.txtImporte->selectAll();
        QTest::keyClicks(c.txtImporte, QString::fromLatin1(importe));
        QTest::keyClick(c.txtImporte, Qt::Key_Return);
    };
    const auto primera = [linea](QDialog &d) {
        auto &c = dynamic_cast<FrmCargaPercepciones &>(d);
        d.show();
        linea(c, "CORDOBA", "1234567890123456");
        EXPECT_EQ(c.LstPercepciones->topLevelItemCount(), 0);
        EXPECT_EQ(c.txtImporte->text(), QStringLiteral("1234567890123456"));
        linea(c, "CORDOBA", "500000000000000");
        linea(c, "BUENOS AIRES", "500000000000000");
        EXPECT_EQ(c.LstPercepciones->topLevelItemCount(), 2);
        QTest::keyClick(c.txtImporte, Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(c.pAcepto);
        linea(c, "BUENOS AIRES", "1.234,56");
        linea(c, "CORDOBA", "100");
        QTest::keyClick(c.txtImporte, Qt::Key_F2);
        EXPECT_TRUE(c.pAcepto);
        return d.result();
    };
    const auto segunda = [](QDialog &d) {
        auto &c = dynamic_cast<FrmCargaPercepciones &>(d);
        d.show();
        auto *lista = c.LstPercepciones;
        EXPECT_EQ(lista->topLevelItemCount(), 2);
        while (lista->topLevelItemCount() > 0) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                lista->visualItemRect(lista->topLevelItem(0)).center());
            QTest::mouseClick(c.imgEliminar, Qt::LeftButton);
        }
        QTest::keyClick(c.txtImporte, Qt::Key_F2);
        return d.result();
    };
    Operar(
        [](FrmMvVentasTotales &f) {
            QTest::mouseClick(f.CmdCargaPercepciones, Qt::LeftButton);
            EXPECT_EQ(f.Campo(QStringLiteral("PercepIb"))->text(), QStringLiteral("1334,56"));
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("2.544,56"));
            QTest::mouseClick(f.CmdCargaPercepciones, Qt::LeftButton);
            EXPECT_EQ(
                clsUtilidades::ValorMoneda(f.Campo(QStringLiteral("PercepIb"))->text()), Moneda());
            // Back at the loaded perception, the total is the voucher's without it.
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1.210,00"));
            QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_F2);
        },
        [&] {
            dialogos->Dialogo(primera);
            dialogos->MsgBox(vb::OK,
                QStringLiteral("El importe informado es demasiado grande, verifiquelo y vuelva a "
                               "intentarlo!!!"));
            dialogos->MsgBox(vb::OK,
                QStringLiteral("La suma de las percepciones es demasiado grande, verifiquela y "
                               "vuelva a intentarlo!!!"));
            dialogos->Dialogo(segunda);
            for (int i = 0; i < 2; ++i)
                dialogos->MsgBox(vb::Yes, QStringLiteral("Realmente desea eliminar"));
        });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->pPercepcionIBrutos, Moneda());
    EXPECT_EQ(pantalla->pTotal, M("1210"));
}

// Each statement of the province fill is its own step: a row whose item cannot be made (its
// code column missing) goes to the error box, Retry makes that item again, Ignore goes on with
// the next row.
TEST_F(PantallaTotalesPrueba, LaListaDeProvinciasSeLlenaSentenciaASentencia)
{
    Ejecutar(QStringLiteral("ALTER TABLE TA_ESTADOS RENAME TO TA_ESTADOS_APARTE;"
                            "CREATE VIEW TA_ESTADOS AS SELECT DESCRIPCION FROM TA_ESTADOS_APARTE "
                            "WHERE DESCRIPCION IN ('CORDOBA', 'SANTA FE')"));
    dialogos->MsgBox(vb::Retry, QStringLiteral("Codigo"));
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Codigo"));
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Codigo"));
    FrmCargaPercepciones c;
    EXPECT_EQ(c.CmbProvincias->count(), 0);
    EXPECT_EQ(c.CmbProvincias->currentIndex(), -1);
    EXPECT_TRUE(
        dialogos->Mostrados().back().titulo.contains(QStringLiteral("LlenarComboProvincias()")));
}

// The instalments dialog as the operator types in it: a number no amount holds is more
// instalments than any plan and more than the total; a surcharge no amount holds goes to
// the error box of the box's check, whose Ignore goes on, and the dialog stays.
TEST_F(PantallaTotalesPrueba, LasCuotasRechazanLoQueNoCabeYSiguen)
{
    const auto teclear = [](FrmCuotas &d, const char *df, const char *texto) {
        auto *caja = d.Campo(QString::fromLatin1(df));
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, QString::fromLatin1(texto));
        QTest::keyClick(caja, Qt::Key_Return);
        return caja;
    };
    CuotasTarjeta cuotas({{1, M("0")}, {6, M("10")}}, M("1000"), M("0"), false);
    FrmCuotas d(cuotas, QStringLiteral("1110399"));
    d.show();
    QApplication::setActiveWindow(&d);
    dialogos->MsgBox(vb::OK, QStringLiteral("Cantidad de Cuotas incorrecto"));
    auto *caja = teclear(d, "CUOTAS", "1234567890123456");
    EXPECT_EQ(QApplication::focusWidget(), caja);
    teclear(d, "CUOTAS", "6");
    EXPECT_EQ(d.Campo(QStringLiteral("IMPORTE"))->text(), QStringLiteral("1100"));
    dialogos->MsgBox(
        vb::OK, QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos"));
    caja = teclear(d, "IMPORTE", "1234567890123456");
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_TRUE(d.isVisible());
    d.Cancelar();
    CuotasTarjeta grandes({{6, M("10")}}, M("900000000000000"), M("0"), false);
    FrmCuotas e(grandes, QStringLiteral("1110399"));
    e.show();
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Desbordamiento"));
    teclear(e, "CUOTAS", "6");
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(dialogos->Mostrados().back().titulo.contains(QStringLiteral("CAMPO_VALIDA")));
    e.Cancelar();
}

// An amount no amount holds, typed in the quick entry or in the grid's cell (left by Enter or by a
// click), is refused with its message; the box keeps it for the operator to mend, the line keeps
// its amount.
TEST_F(PantallaTotalesPrueba, UnImporteQueNoCabeSeRechazaEnLaEntradaYEnLaGrilla)
{
    const QString grande = QStringLiteral("1234567890123456");
    Operar(
        [&](FrmMvVentasTotales &f) {
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, grande);
            EXPECT_EQ(f.TxtAux2->text(), grande);
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux2);
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 1);
            EXPECT_NE(f.MSFlexGrid2->item(0, 7)->text(), grande);
            Teclear(f.TxtAux2, QStringLiteral("1210"));
            ASSERT_EQ(f.MSFlexGrid2->rowCount(), 2);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
            Celda(f, 0, 7);
            TeclearEnGrilla(f, grande);
            EXPECT_TRUE(f.txtEdit2->isVisible());
            EXPECT_EQ(f.txtEdit2->text(), grande);
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
            // The editor left by a click on another cell: refused as on Enter, told once; the
            // editor stays open with it on its cell.
            Celda(f, 0, 7);
            QTest::keyClicks(f.MSFlexGrid2, grande.left(1));
            QTest::keyClicks(f.txtEdit2, grande.mid(1));
            Celda(f, 0, 0);
            EXPECT_TRUE(f.txtEdit2->isVisible());
            EXPECT_EQ(f.txtEdit2->text(), grande);
            EXPECT_EQ(f.MSFlexGrid2->currentColumn(), 7);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
            EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1210,00"));
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0,00"));
            QTest::keyClick(f.TxtAux1, Qt::Key_F2);
        },
        [this] {
            for (int i = 0; i < 3; ++i)
                dialogos->MsgBox(
                    vb::OK, QStringLiteral("Campo Importe: El importe es demasiado grande"));
        });
    EXPECT_TRUE(pantalla->pAcepto);
}

TEST_F(PantallaTotalesPrueba, ElRenglonDelCampoSeResaltaMientrasTieneElFoco)
{
    // VAT at the two additional rates, so that their rows show.
    pantalla->pImporteIVA2 = M("1");
    pantalla->pImporteIVA3 = M("1");
    pantalla->pAlicIVA2 = QStringLiteral("10,5");
    pantalla->pAlicIVA3 = QStringLiteral("27");
    Operar([](FrmMvVentasTotales &f) {
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.Campo(QStringLiteral("PorcentDescuento")));
        // "Parcial" and "Descuento %" are bold until their box has had the focus.
        EXPECT_TRUE(f.lblTotales[0]->font().bold());
        EXPECT_TRUE(f.lblTotales[1]->font().bold());
        // The subtotal's row caption is the discount's.
        f.Campo(QStringLiteral("SubTOTAL"))->setFocus();
        EXPECT_TRUE(f.lblTotales[1]->font().bold());
        EXPECT_EQ(f.lblTotales[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        f.Campo(QStringLiteral("ImporteIVA"))->setFocus();
        EXPECT_FALSE(f.lblTotales[1]->font().bold());
        EXPECT_TRUE(f.lblTotales[3]->font().bold());
        f.Campo(QStringLiteral("TOTAL"))->setFocus();
        EXPECT_FALSE(f.lblTotales[3]->font().bold());
        EXPECT_EQ(f.lblTotales[3]->palette().color(QPalette::WindowText), QColor(Qt::black));
        f.Campo(QStringLiteral("PorcentDescuento"))->setFocus();
        EXPECT_TRUE(
            f.Campo(QStringLiteral("TOTAL"))->styleSheet().contains(QStringLiteral("#FFFFC0")));
        // The two additional rates light up two different captions of the same text.
        f.TxtFields[28]->setFocus();
        EXPECT_TRUE(f.lblTotales[21]->font().bold());
        EXPECT_FALSE(f.lblTotales[2]->font().bold());
        f.TxtFields[36]->setFocus();
        EXPECT_FALSE(f.lblTotales[21]->font().bold());
        EXPECT_TRUE(f.lblTotales[2]->font().bold());
        EXPECT_EQ(f.lblTotales[2]->text(), f.lblTotales[21]->text());
        QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Escape);
    });
}

TEST_F(PantallaTotalesPrueba, ElTotalManualSeArmaDeLosSubtotales)
{
    auto &p = *pantalla;
    p.pEsProveedores = true;
    p.pTotalManual = true;
    p.pNoHabilitarMediosDePago = true;
    p.pParcial = p.pNetoGravado = M("100");
    p.pImporteIVA = M("21");
    // An untaxed net beside the VAT: the typed total loses both.
    p.pNetoNoGravado = M("20");
    p.pTotal = M("141");
    Operar(
        [](FrmMvVentasTotales &f) {
            const auto teclear = [&](const char *df, const char *texto) {
                auto *c = f.Campo(QString::fromLatin1(df));
                c->setFocus();
                c->selectAll();
                QTest::keyClicks(c, QString::fromLatin1(texto));
            };
            teclear("SubServicios", "100");
            teclear("SubArticulos", "");
            f.Campo(QStringLiteral("SubArticulos"))->clear();
            teclear("SubOtrosConceptos", "50,50");
            f.Campo(QStringLiteral("SubServicios"))->setFocus();
            EXPECT_EQ(f.pParcial, M("150.5"));
            EXPECT_EQ(f.Campo(QStringLiteral("Parcial"))->text(), QStringLiteral("150,50"));
            EXPECT_FALSE(f.Campo(QStringLiteral("TOTAL"))->isReadOnly());
            // The recomputation leaves the typed subtotals in their boxes.
            EXPECT_EQ(clsUtilidades::ValorMoneda(f.Campo(QStringLiteral("SubServicios"))->text()),
                M("100"));
            EXPECT_EQ(
                clsUtilidades::ValorMoneda(f.Campo(QStringLiteral("SubOtrosConceptos"))->text()),
                M("50.5"));
            // A negative total is refused and the focus stays on it.
            teclear("TOTAL", "-5");
            QTest::keyClick(f.Campo(QStringLiteral("TOTAL")), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), f.Campo(QStringLiteral("TOTAL")));
            // The total typed: the taxed net is what the taxes leave of it; then the accept.
            teclear("TOTAL", "141");
            QTest::keyClick(f.Campo(QStringLiteral("TOTAL")), Qt::Key_Return);
            EXPECT_EQ(f.Campo(QStringLiteral("NetoNoGravado"))->text(), QStringLiteral("20,00"));
            EXPECT_EQ(f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("100,00"));
            // The payment page's vouchers' amount is the total typed.
            EXPECT_EQ(f.TxtTot_Debitos->text(), QStringLiteral("141,00"));
            EXPECT_EQ(QApplication::focusWidget(), f.CmdAceptar);
            QTest::keyClick(f.CmdAceptar, Qt::Key_Escape);
        },
        [this] { dialogos->MsgBox(vb::OK, QStringLiteral("Debe ingresar un positivo.")); });
    EXPECT_FALSE(pantalla->pAcepto);
}

TEST_F(PantallaTotalesPrueba, SinLineasElTercerAceptarCierra)
{
    Operar([](FrmMvVentasTotales &f) {
        f.TxtAux1->clear();
        f.TxtAux2->clear();
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        f.TxtAux1->clear();
        f.TxtAux2->clear();
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        f.TxtAux1->clear();
        f.TxtAux2->clear();
        f.ChkImprimeCobranza->setChecked(true);
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_F2);
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_FALSE(pantalla->pCargoMediosDePago);
    EXPECT_FALSE(pantalla->pImprimirRecibo);
}

// The receipt choice is saved by every accept that reaches the accept step, also by one
// that a refused box then stops.
TEST_F(PantallaTotalesPrueba, LaEleccionDelReciboSeGuardaAunqueElAceptarSeDetenga)
{
    Operar(
        [](FrmMvVentasTotales &f) {
            f.TxtAux1->clear();
            f.TxtAux2->clear();
            f.ChkImprimeCobranza->setChecked(true);
            QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
            // A discount, so that the accept's check of it recomputes nothing.
            Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("10"));
            auto *recargo = f.Campo(QStringLiteral("AlicIVARec"));
            recargo->setFocus();
            recargo->selectAll();
            QTest::keyClicks(recargo, QStringLiteral("1+"));
            // Refused when left, and again by the accept's check of every box.
            f.Campo(QStringLiteral("AlicIva"))->setFocus();
            QTest::keyClick(f.Campo(QStringLiteral("AlicIva")), Qt::Key_F2);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.SSTab1->currentIndex(), 0);
            QTest::keyClick(recargo, Qt::Key_Escape);
        },
        [this] {
            for (int i = 0; i < 2; ++i)
                dialogos->MsgBox(vb::OK, QStringLiteral("El campo debe ser numerico!!!"));
        });
    EXPECT_FALSE(pantalla->pAcepto);
    // One row for the program, the one every workstation's next load reads.
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) || '|' || MAX(CLAVE) || '|' || MAX(VALOR) FROM "
                                 "TA_CONFIGURACION WHERE CLAVE LIKE 'ImprimeRecibo%'")),
        (QStringLiteral("1|ImprimeRecibo_") + Sesion::NombreEjecutable() + QStringLiteral("|1"))
            .toUpper());
}

// An accept from the totals page takes in the pending quick entry and only leads to the
// payment page. The cash proposal follows the discounted total: the line pays it exactly,
// with no advance the operator did not collect and no change line.
TEST_F(PantallaTotalesPrueba, AceptarDesdeLosTotalesLlevaALosPagosSinLineaDeVuelto)
{
    Operar([](FrmMvVentasTotales &f) {
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("10"));
        EXPECT_EQ(f.TxtAux2->text(), QStringLiteral("1089"));
        QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_F2);
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.SSTab1->currentIndex(), 1);
        ASSERT_EQ(f.MSFlexGrid2->rowCount(), 2);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1089,00"));
        EXPECT_TRUE(f.MSFlexGrid2->item(1, 0)->text().isEmpty());
        EXPECT_EQ(f.TxtAnticipo->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->pTotal, M("1089"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Cobrado")), QStringLiteral("1089,00"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtAnticipo")), QStringLiteral("0,00"));
}

// The boxes become the members only when the screen closes: after an accept that stayed
// open, a new discount starts again from the nets as handed over.
TEST_F(PantallaTotalesPrueba, UnAceptarQueQuedaAbiertoNoDescuentaDosVeces)
{
    Operar([](FrmMvVentasTotales &f) {
        f.TxtAux1->clear();
        f.TxtAux2->clear();
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        auto *dto = f.Campo(QStringLiteral("PorcentDescuento"));
        Teclear(dto, QStringLiteral("10"));
        QTest::keyClick(dto, Qt::Key_F2);
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(dto, QStringLiteral("5"));
        EXPECT_EQ(f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("950,00"));
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1.149,50"));
        QTest::keyClick(dto, Qt::Key_Escape);
    });
}

TEST_F(PantallaTotalesPrueba, SinAlicuotaNoHayNetoGravado)
{
    pantalla->pNoHabilitarMediosDePago = true;
    Operar(
        [](FrmMvVentasTotales &f) {
            auto *alicuota = f.Campo(QStringLiteral("AlicIva"));
            Teclear(alicuota, QStringLiteral("0"));
            QTest::keyClick(alicuota, Qt::Key_F2);
            EXPECT_TRUE(f.isVisible());
            // The rate mended after the message brings its VAT back.
            Teclear(alicuota, QStringLiteral("21"));
            EXPECT_EQ(f.Campo(QStringLiteral("ImporteIVA"))->text(), QStringLiteral("210,00"));
            QTest::keyClick(alicuota, Qt::Key_F2);
        },
        [this] {
            dialogos->MsgBox(vb::OK,
                QStringLiteral(
                    "Datos no válidos, no puede haber neto gravado sin alícuotas de iva"));
        });
    // Without the payment page the first accept that passes closes the screen.
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->pImporteIVA, M("210"));
    EXPECT_EQ(pantalla->pTotal, M("1210"));
}

// An accept that a refused box stops is over: a discount changed after it is recomputed at
// once, and the next accept hands back the discount with its amounts.
TEST_F(PantallaTotalesPrueba, TrasUnAceptarDetenidoElDescuentoSeRecalcula)
{
    pantalla->pNoHabilitarMediosDePago = true;
    Operar(
        [](FrmMvVentasTotales &f) {
            auto *dto = f.Campo(QStringLiteral("PorcentDescuento"));
            auto *recargo = f.Campo(QStringLiteral("AlicIVARec"));
            Teclear(dto, QStringLiteral("10"));
            recargo->setFocus();
            recargo->selectAll();
            QTest::keyClicks(recargo, QStringLiteral("1+"));
            dto->setFocus();
            QTest::keyClick(dto, Qt::Key_F2);
            ASSERT_TRUE(f.isVisible());
            Teclear(recargo, QStringLiteral("0"));
            Teclear(dto, QStringLiteral("20"));
            EXPECT_EQ(f.Campo(QStringLiteral("ImpDescuento"))->text(), QStringLiteral("200,00"));
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("968,00"));
            QTest::keyClick(dto, Qt::Key_F2);
        },
        [this] {
            // When the box is left, and again by the accept.
            for (int i = 0; i < 2; ++i)
                dialogos->MsgBox(vb::OK, QStringLiteral("El campo debe ser numerico!!!"));
        });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_DOUBLE_EQ(pantalla->pDescuento, 20);
    EXPECT_EQ(pantalla->pImporteDescuento, M("200"));
    EXPECT_EQ(pantalla->pTotal, M("968"));
}

TEST_F(PantallaTotalesPrueba, UnaCotizacionConvierteElTotalACobrar)
{
    // The voucher of 1210 in a currency of rate 2.
    pantalla->pCotizacion = M("2");
    Operar([](FrmMvVentasTotales &f) {
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(
            f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(f.pTotalCobrarComanda, M("2420"));
        EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   2420,00"));
        EXPECT_EQ(QApplication::focusWidget(), f.MSFlexGrid2);
        QTest::keyClick(f.MSFlexGrid2, Qt::Key_Escape);
    });
}

TEST_F(PantallaTotalesPrueba, LaEntradaRapidaPideElCodigoPrimero)
{
    Operar([](FrmMvVentasTotales &f) {
        // No amount before a code: the focus goes back to the code box.
        f.TxtAux1->clear();
        f.TxtAux2->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f.TxtAux1);
        // A code of more than 10 characters put there by a caller is unreadable, and Enter
        // does nothing with it.
        f.TxtAux1->setText(QStringLiteral("12345678901"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Return);
        EXPECT_TRUE(f.TxtAux1->styleSheet().contains(QStringLiteral("color: white")));
        EXPECT_TRUE(f.MSFlexGrid2->item(0, 0)->text().isEmpty());
        EXPECT_EQ(f.MSFlexGrid2->rowCount(), 1);
        // What the operator types stops at the account code's 4 characters.
        f.TxtAux1->clear();
        QTest::keyClicks(f.TxtAux1, QStringLiteral("EFGHIJ"));
        EXPECT_EQ(f.TxtAux1->text(), QStringLiteral("EFGH"));
        // A shortcut button enters its account as Enter in the code box would.
        f.TxtAux1->clear();
        for (auto *b : f.ImgMP)
            if (b->property("Tag").toString() == QStringLiteral("EF"))
                QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("EF"));
        EXPECT_EQ(f.LblDescAux->text(), QStringLiteral("CAJA PESOS"));
        EXPECT_EQ(QApplication::focusWidget(), f.TxtAux2);
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
}

TEST_F(PantallaTotalesPrueba, EnComprasF5EnLaSerieTraeUnChequeDeCartera)
{
    pantalla->pEsProveedores = true;
    Ejecutar(QStringLiteral(
        "INSERT INTO V_CHEQUESENCARTERA (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, VENCIMIENTO, "
        "CLEARING, CUENTA, CUENTAORIGEN) VALUES ('   2', '0045-12345678', 1210, "
        "'2026-12-20 00:00:00', 48, '1110201', '1130001')"));
    Operar(
        [](FrmMvVentasTotales &f) {
            auto *g = f.MSFlexGrid2;
            Celda(f, 0, 4);
            QTest::keyClick(g, Qt::Key_Return);
            ASSERT_TRUE(f.txtEdit2->isVisible());
            QTest::keyClick(f.txtEdit2, Qt::Key_F5);
            EXPECT_FALSE(f.txtEdit2->isVisible());
            EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("CH"));
            EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("0045"));
            EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("12345678"));
            EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("1210,00"));
            EXPECT_EQ(g->item(0, 14)->text(), QStringLiteral("1130001"));
            EXPECT_EQ(g->currentRow(), 1);
            // The same cheque typed again on the next line: it moves there, the first line
            // goes.
            Celda(f, 1, 0);
            TeclearEnGrilla(f, QStringLiteral("CH"));
            EXPECT_EQ(g->currentColumn(), 2);
            TeclearEnGrilla(f, QStringLiteral("2"));
            TeclearEnGrilla(f, QStringLiteral("0045"));
            TeclearEnGrilla(f, QStringLiteral("12345678"));
            EXPECT_EQ(g->rowCount(), 2);
            EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("CH"));
            QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
            QTest::keyClick(g, Qt::Key_Escape);
        },
        [this] {
            dialogos->Dialogo([](QDialog &dialogo) {
                auto &d = static_cast<Lib_FrmCons3 &>(dialogo);
                for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                    for (int c = 0; c < d.ListView1->columnCount(); ++c)
                        if (d.ListView1->topLevelItem(i)->text(c)
                            == QStringLiteral("0045-12345678"))
                            d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
                d.CmdAceptar_Click();
                return d.result();
            });
            dialogos->MsgBox(
                vb::OK, QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 1"));
        });
}

// A purchase's VAT typed by hand arrives as typed, with or without discounts and with the
// cascaded purchase discounts on or off: the accept recomputes nothing.
TEST_F(PantallaTotalesPrueba, UnaCompraAceptaLosImportesTipeados)
{
    struct Caso
    {
        const char *nombre;
        bool cascada;
        const char *descuento; // typed general discount, none when null
        const char *ivaCargado, *ivaTipeado, *total;
        const char *descontado; // the cascade's total discount shown
        const char *captura; // picture taken, if any
    };
    const Caso casos[] = {
        {"sin descuentos", false, nullptr, "210,00", "209,50", "1209.5", "",
            "FrmMvVentasTotales_compra_sin_cascada"},
        {"descuentos en cascada", true, nullptr, "189,00", "189,50", "1089.5", "100",
            "FrmMvVentasTotales_compra"},
        {"descuento general", false, "10", "189,00", "189,50", "1089.5", "", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        GrabaDfg(QStringLiteral("UsaMultiplesDescuentosCompras"),
            c.cascada ? QStringLiteral("SI") : QStringLiteral("NO"));
        Nueva();
        auto &p = *pantalla;
        p.pEsProveedores = true;
        p.pNoHabilitarMediosDePago = true;
        p.PorcMDescuento1 = c.cascada ? 10 : 0;
        Operar([&c](FrmMvVentasTotales &f) {
            if (c.descuento)
                Teclear(
                    f.Campo(QStringLiteral("PorcentDescuento")), QString::fromLatin1(c.descuento));
            auto *iva = f.Campo(QStringLiteral("ImporteIVA"));
            EXPECT_EQ(iva->text(), QString::fromLatin1(c.ivaCargado));
            Teclear(iva, QString::fromLatin1(c.ivaTipeado));
            // A purchase shows the cascaded discounts' frame whether or not they are in use.
            EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("Frame1"))->isVisible());
            EXPECT_TRUE(f.Label1->isVisible());
            EXPECT_EQ(f.Label3->text(), QStringLiteral("DESCUENTO OBTENIDO"));
            EXPECT_EQ(f.lblTotalDescontado->text(), QString::fromLatin1(c.descontado));
            EXPECT_EQ(f.lblLineaDtos->text(), QStringLiteral("..."));
            if (c.captura) {
                f.resize(1280, 720);
                QCoreApplication::processEvents();
                EXPECT_TRUE(GuardarCaptura(f, QString::fromLatin1(c.captura)));
            }
            QTest::keyClick(iva, Qt::Key_F2);
        });
        EXPECT_TRUE(p.pAcepto);
        EXPECT_EQ(p.pImporteIVA, M(c.ivaTipeado));
        EXPECT_EQ(p.pTotal, M(c.total));
    }
}

// Passing through a purchase's net boxes takes no discounted net as a base: the cascaded
// discount is not taken twice; a net typed by hand is the base from then on.
TEST_F(PantallaTotalesPrueba, PasarPorElNetoDeUnaCompraNoDescuentaDosVeces)
{
    GrabaDfg(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    auto &p = *pantalla;
    p.pEsProveedores = true;
    p.pNoHabilitarMediosDePago = true;
    p.PorcMDescuento1 = 10;
    Operar([](FrmMvVentasTotales &f) {
        auto *neto = f.Campo(QStringLiteral("NetoGravado"));
        auto *cascada = f.Campo(QStringLiteral("PorcMDescuento1"));
        ASSERT_EQ(neto->text(), QStringLiteral("900,00"));
        neto->setFocus();
        cascada->setFocus();
        Teclear(cascada, QStringLiteral("10"));
        EXPECT_EQ(neto->text(), QStringLiteral("900,00"));
        // Typed: 950 is the net before the cascade from now on.
        Teclear(neto, QStringLiteral("950"));
        cascada->setFocus();
        Teclear(cascada, QStringLiteral("10"));
        EXPECT_EQ(neto->text(), QStringLiteral("855,00"));
        QTest::keyClick(cascada, Qt::Key_Escape);
    });
}

// The whole voucher paid twice: one message for the Enter that brings the change line, the
// change label as it was.
TEST_F(PantallaTotalesPrueba, ElPagoDobleSeAvisaUnaVez)
{
    Operar(
        [](FrmMvVentasTotales &f) {
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, QStringLiteral("1210"));
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0,00"));
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, QStringLiteral("1210"));
            EXPECT_EQ(f.MSFlexGrid2->item(2, 7)->text(), QStringLiteral("-1210,00"));
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0,00"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] {
            dialogos->MsgBox(
                vb::OK, QStringLiteral("Medios de pago incorrectos, verifique duplicados."));
        });
}

// A kitchen order's amount to collect: until the engine has finished filling the screen it
// is what is owed, whatever the lines; once the engine has, the lines count.
TEST_F(PantallaTotalesPrueba, ElImporteDeLaComandaValeHastaQueElMotorTermina)
{
    for (const bool termino : {false, true}) {
        SCOPED_TRACE(termino);
        Nueva();
        auto &p = *pantalla;
        p.pTotalCobrarComanda = M("1500");
        if (termino) {
            // The engine touches the screen first (the load runs) and then says it is done.
            p.FijarPestanaVisible(1, true);
            p.YaPaso = true;
        }
        Operar([termino](FrmMvVentasTotales &f) {
            EXPECT_EQ(f.TxtTot_Debitos->text(), QStringLiteral("1500"));
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, QStringLiteral("500"));
            EXPECT_EQ(f.lblVuelto->text(),
                termino ? QStringLiteral("Faltante: 1000,00")
                        : QStringLiteral("Faltante: 1500,00"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        });
    }
}

// The two marked accepts press the host form's toolbar button (and mark the e-mail) before
// they accept; a cancel takes the e-mail mark back and leaves the buttons pressed.
TEST_F(PantallaTotalesPrueba, LosAceptarMarcadosApretanLaBarraDelAnfitrion)
{
    auto &anfitrion = Sesion::Actual().Modulo<FrmMvVentas>();
    auto &globales = Sesion::Actual().Modulo<GlobalesComprobante>();
    pantalla->pNoHabilitarMediosDePago = true;
    Operar([](FrmMvVentasTotales &f) {
        ASSERT_TRUE(f.Command2->isVisible());
        QTest::mouseClick(f.Command2, Qt::LeftButton);
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_TRUE(anfitrion.TbarImp.Button(1).Presionado);
    EXPECT_FALSE(anfitrion.TbarImp.Button(5).Presionado);
    EXPECT_FALSE(globales.gEnviarEmailComprobante);
    Operar([](FrmMvVentasTotales &f) { QTest::mouseClick(f.Command1, Qt::LeftButton); });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_TRUE(anfitrion.TbarImp.Button(5).Presionado);
    EXPECT_TRUE(globales.gEnviarEmailComprobante);
    Operar([](FrmMvVentasTotales &f) { QTest::keyClick(f.CmdAceptar, Qt::Key_Escape); });
    EXPECT_FALSE(pantalla->pAcepto);
    EXPECT_FALSE(globales.gEnviarEmailComprobante);
    EXPECT_TRUE(anfitrion.TbarImp.Button(1).Presionado);
}

// The load from the settings: the rows' captions in proper case (none: empty), the
// shortcuts of the settings that name one (the other code labels cleared, every button
// shown) or, without them, the payment accounts and the design texts for the rest; a
// counter sale on the payment page with the quick entry first; a purchase's check box.
TEST_F(PantallaTotalesPrueba, LaCargaSigueLosAjustes)
{
    GrabaDfg(QStringLiteral("SolapaServicios"), QStringLiteral(" SERVICIOS TECNICOS "));
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'SOLAPAARTICULOS'"));
    GrabaDfg(QStringLiteral("MpMasUtilizados3"), QStringLiteral("EF"));
    GrabaDfg(QStringLiteral("MpMasUtilizados7"), QStringLiteral("CH"));
    pantalla->pEsFacturaContado = true;
    Operar([](FrmMvVentasTotales &f) {
        EXPECT_EQ(f.lbldescServicios->text(), QStringLiteral("Servicios Tecnicos"));
        EXPECT_EQ(f.lbldescArticulos->text(), QString());
        EXPECT_EQ(f.ImgMP[3]->property("Tag").toString(), QStringLiteral("EF"));
        EXPECT_EQ(f.LblCod[3]->text(), QStringLiteral("EF  "));
        EXPECT_EQ(f.LblMPDesc[3]->text(), QStringLiteral("CAJA PESOS "));
        EXPECT_EQ(f.ImgMP[7]->property("Tag").toString(), QStringLiteral("CH"));
        EXPECT_EQ(f.LblCod[0]->text(), QString());
        EXPECT_EQ(f.LblMPDesc[0]->text(), QStringLiteral("..."));
        for (auto *b : f.ImgMP)
            EXPECT_TRUE(b->isVisible());
        // A click on a code label is a click on its picture; an empty slot does nothing.
        QTest::mouseClick(f.LblMPDesc[0], Qt::LeftButton);
        EXPECT_TRUE(f.TxtAux1->text().isEmpty() || f.TxtAux1->text() == QStringLiteral("EF"));
        QTest::mouseClick(f.LblCod[7], Qt::LeftButton);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("CH"));
        // The counter sale: its payment page, the change label white on black.
        EXPECT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_TRUE(f.lblVuelto->styleSheet().contains(QStringLiteral("background: black")));
        f.TxtAux1->setFocus();
        QTest::keyClick(f.TxtAux1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.TxtAux2);
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
    // Without the settings: the payment accounts that have a short code (two here).
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'MpMasUtilizados%';"
                            "UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '' WHERE TRIM(CODIGOOPCIONAL) "
                            "NOT IN ('EF', 'CH')"));
    Nueva();
    pantalla->pEsProveedores = true;
    Operar([](FrmMvVentasTotales &f) {
        // By description: the cash box, then the cheques.
        EXPECT_EQ(f.ImgMP[0]->property("Tag").toString(), QStringLiteral("EF"));
        EXPECT_EQ(f.LblMPDesc[0]->text(), QStringLiteral("CAJA PESOS  "));
        EXPECT_EQ(f.ImgMP[1]->property("Tag").toString(), QStringLiteral("CH"));
        EXPECT_TRUE(f.ImgMP[2]->property("Tag").toString().isEmpty());
        EXPECT_EQ(f.LblCod[2]->text(), QStringLiteral("1"));
        EXPECT_EQ(f.LblMPDesc[9]->text(), QStringLiteral("..."));
        EXPECT_FALSE(f.ChkNoPasarACosto->isHidden());
        EXPECT_FALSE(f.ChkNoPasarACosto->isChecked());
        QTest::keyClick(f.CmdAceptar, Qt::Key_Escape);
    });
}

// The voucher-type settings of the screen.
TEST_F(PantallaTotalesPrueba, AjustesDeLosTiposDeComprobante)
{
    GrabaDfg(QStringLiteral("EQU_NC"), QStringLiteral(" NCA "));
    GrabaDfg(QStringLiteral("NUM_RC"), QStringLiteral("CBCT"));
    EXPECT_EQ(FrmMvVentasTotales::ObtieneEQCpteCont(QStringLiteral(" nc ")), QStringLiteral("NCA"));
    EXPECT_EQ(FrmMvVentasTotales::ObtieneEQCpteCont(QStringLiteral("FC")), QString());
    EXPECT_EQ(FrmMvVentasTotales::ObtieneEQCpteCont(QStringLiteral("FA")), QString());
    EXPECT_EQ(FrmMvVentasTotales::ObtieneTipoRegCont(), QStringLiteral(" "));
    EXPECT_EQ(FrmMvVentasTotales::NumerarEnBaseA(QStringLiteral(" RC ")), QStringLiteral("CBCT"));
    EXPECT_EQ(FrmMvVentasTotales::NumerarEnBaseA(QStringLiteral(" FC ")), QStringLiteral(" FC "));
    EXPECT_EQ(FrmMvVentasTotales::ImportePorcentajeDto(M("33.33"), 15), M("4.9995"));
    EXPECT_EQ(FrmMvVentasTotales::ImporteMenosPorcDto(M("10"), 33.333333), M("6.6667"));
    EXPECT_EQ(FrmMvVentasTotales::FNTC(), QStringLiteral("CB"));
}

// Leaving a box validates it even when it did not change; a refused value is told and the
// focus still goes where the operator sent it.
TEST_F(PantallaTotalesPrueba, SalirDeUnaCajaLaValida)
{
    Operar(
        [](FrmMvVentasTotales &f) {
            QTest::keyClick(f.MSFlexGrid2, Qt::Key_Return, Qt::ShiftModifier);
            auto *dto = f.Campo(QStringLiteral("PorcentDescuento"));
            dto->setFocus();
            dto->setText(QStringLiteral("abc"));
            dto->setModified(false);
            auto *alicuota = f.Campo(QStringLiteral("AlicIva"));
            alicuota->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), alicuota);
            EXPECT_EQ(dto->text(), QStringLiteral("abc"));
            QTest::keyClick(alicuota, Qt::Key_Escape);
        },
        [this] { dialogos->MsgBox(vb::OK, QStringLiteral("El Campo debe ser numerico")); });
}

// With a maximum discount of 10 %, a sale's general discount above it never leaves the screen
// nor reaches its totals. It is refused when typed and again by every accept, from either page
// and by every road: the accept tells the discount first and goes on to the check of every
// box, which stops it. Boxes validated after the refusal, or a manual total built from the
// subtotals, do not take it either.
TEST_F(PantallaTotalesPrueba, UnDescuentoMayorAlMaximoNoSaleDeLaPantalla)
{
    enum class Camino { F2, Imprimir, Email, Activar };
    struct Caso
    {
        const char *caja;
        const char *texto;
        const char *despues; // a box confirmed afterwards, unchanged
        bool manual;
        int pagina; // where the accept is asked from
        Camino camino;
        int avisos;
    };
    const Caso casos[] = {
        {"PorcentDescuento", "20", nullptr, false, 0, Camino::F2, 3},
        {"PorcentDescuento", "20", nullptr, false, 1, Camino::F2, 4},
        {"PorcentDescuento", "20", nullptr, false, 1, Camino::Imprimir, 4},
        {"ImpDescuento", "200", nullptr, false, 1, Camino::Email, 5},
        {"PorcentDescuento", "20", "PorcentDescuento2", false, 1, Camino::Activar, 4},
        {"PorcentDescuento", "20", "PorcentDescuento2", true, 0, Camino::F2, 4},
    };
    Sesion::Actual().gMaxDto = M("10");
    GrabaDfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
    auto &globales = Sesion::Actual().Modulo<GlobalesComprobante>();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + c.texto + " " + (c.despues ? c.despues : "")
            + (c.manual ? " manual" : "") + " pagina " + std::to_string(c.pagina) + " camino "
            + std::to_string(int(c.camino)));
        Nueva();
        pantalla->pTotalManual = c.manual;
        globales.gAceptarAlActivar = false;
        QString total, neto;
        Operar(
            [&](FrmMvVentasTotales &f) {
                // From the payment page, where cash for the whole is proposed.
                QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(f.SSTab1->currentIndex(), 0);
                auto *caja = f.Campo(QString::fromLatin1(c.caja));
                ASSERT_TRUE(caja->isVisible());
                Teclear(caja, QString::fromLatin1(c.texto));
                if (c.despues) {
                    auto *otra = f.Campo(QString::fromLatin1(c.despues));
                    Teclear(otra, otra->text());
                }
                EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1.210,00"));
                EXPECT_EQ(
                    f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("1000,00"));
                if (std::string(c.caja) != "ImpDescuento") {
                    EXPECT_EQ(
                        f.Campo(QStringLiteral("ImpDescuento"))->text(), QStringLiteral("0,00"));
                }
                if (c.pagina == 1)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(f.SSTab1->currentIndex(), c.pagina);
                switch (c.camino) {
                case Camino::F2:
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                    break;
                case Camino::Imprimir:
                    QTest::mouseClick(f.Command2, Qt::LeftButton);
                    break;
                case Camino::Email:
                    QTest::mouseClick(f.Command1, Qt::LeftButton);
                    break;
                case Camino::Activar: {
                    globales.gAceptarAlActivar = true;
                    QEvent activa(QEvent::ActivationChange);
                    QCoreApplication::sendEvent(&f, &activa);
                    QCoreApplication::processEvents();
                    globales.gAceptarAlActivar = false;
                    break;
                }
                }
                QCoreApplication::processEvents();
                total = f.Campo(QStringLiteral("TOTAL"))->text();
                neto = f.Campo(QStringLiteral("NetoGravado"))->text();
                EXPECT_TRUE(f.isVisible());
                if (f.isVisible())
                    QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
            },
            [&] {
                for (int i = 0; i < c.avisos; ++i)
                    dialogos->MsgBox(vb::OK,
                        QStringLiteral("* No se puede ingresar un descuento mayor al 10 %"));
            });
        EXPECT_EQ(total, QStringLiteral("1.210,00"));
        EXPECT_EQ(neto, QStringLiteral("1000,00"));
        auto &p = *pantalla;
        // The refused percentage stays in its member (the validation stores it); the
        // amounts were never discounted.
        EXPECT_FALSE(p.pAcepto);
        EXPECT_EQ(p.pTotal, M("1210"));
        EXPECT_EQ(p.pNetoGravado, M("1000"));
        EXPECT_FALSE(dialogos->Pendientes());
    }
}

// The user's maximum holds for the general discount alone: the whole of it (100 %) passes,
// and a tab's discount has no maximum, typed or taken into a manual total.
TEST_F(PantallaTotalesPrueba, ElCienPorCientoYLosDescuentosDePestanaNoTienenMaximo)
{
    struct Caso
    {
        const char *caja;
        const char *texto;
        const char *despues; // a box confirmed afterwards, unchanged
        bool manual;
        double descuento, descuento2;
        const char *importe, *importe2, *total;
    };
    const Caso casos[] = {
        {"PorcentDescuento", "100", nullptr, false, 100, 0, "1000", "0", "0"},
        {"PorcentDescuento2", "20", nullptr, false, 0, 20, "0", "200", "1210"},
        {"PorcentDescuento2", "100", nullptr, false, 0, 100, "0", "1000", "1210"},
        {"PorcentDescuento2", "20", "SubArticulos", true, 0, 20, "0", "200", "1210"},
    };
    Sesion::Actual().gMaxDto = M("10");
    GrabaDfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + c.texto + (c.manual ? " manual" : ""));
        Nueva();
        pantalla->pTotalManual = c.manual;
        pantalla->pNoHabilitarMediosDePago = true;
        Operar([&](FrmMvVentasTotales &f) {
            ASSERT_EQ(f.SSTab1->currentIndex(), 0);
            Teclear(f.Campo(QString::fromLatin1(c.caja)), QString::fromLatin1(c.texto));
            if (c.despues) {
                auto *otra = f.Campo(QString::fromLatin1(c.despues));
                Teclear(otra, otra->text());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        });
        auto &p = *pantalla;
        EXPECT_TRUE(p.pAcepto);
        EXPECT_DOUBLE_EQ(p.pDescuento, c.descuento);
        EXPECT_DOUBLE_EQ(p.pDescuento2, c.descuento2);
        EXPECT_EQ(p.pImporteDescuento, M(c.importe));
        EXPECT_EQ(p.pImporteDescuento2, M(c.importe2));
        EXPECT_EQ(p.pTotal, M(c.total));
    }
}

// The keys typed into an amount pass the amount filter (a point is the decimal comma, a letter
// is dropped): the totals boxes, the grid's amount cell and the instalments dialog's boxes; the
// account, series and authorisation keep their letters.
TEST_F(PantallaTotalesPrueba, LasTeclasDeUnImportePasanPorElFiltro)
{
    Operar([](FrmMvVentasTotales &f) {
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 0);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("2.5a"));
        EXPECT_EQ(f.Campo(QStringLiteral("ImpDescuento"))->text(), QStringLiteral("25,00"));
        QTest::keyClick(
            f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        Celda(f, 0, 0);
        TeclearEnGrilla(f, QStringLiteral("EF"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 1)->text(), QStringLiteral("CAJA PESOS"));
        // The cell editor of an amount keeps the filter: the letter dropped, the point a comma.
        QTest::keyClicks(f.MSFlexGrid2, QStringLiteral("1"));
        QTest::keyClicks(f.txtEdit2, QStringLiteral("0x.5"));
        EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("10,5"));
        QTest::keyClick(f.txtEdit2, Qt::Key_Return);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("10,50"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
    CuotasTarjeta cuotas({{1, M("0")}, {6, M("10")}}, M("1000"), M("0"), false);
    FrmCuotas d(cuotas, QStringLiteral("1110399"));
    d.show();
    const struct
    {
        const char *caja, *tecleado, *queda;
    } casos[] = {{"CUOTAS", "4x", "4"}, {"IMPORTE", "1.100", "1,100"}, {"SOCIO", "4500a", "4500"},
        {"CUPONNRO", "7.7", "7,7"}, {"AUTORIZACION", "A1b2", "A1b2"}};
    for (const auto &c : casos) {
        auto *caja = d.Campo(QString::fromLatin1(c.caja));
        caja->setFocus();
        QTest::keyClicks(caja, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.queda)) << c.caja;
    }
    d.Cancelar();
}

// A box of the instalments dialog that took the focus is checked when left, changed or not,
// the amount to pay excepted; one confirmed with Enter is not checked again on its way out.
TEST_F(PantallaTotalesPrueba, SalirDeUnaCajaDeLasCuotasLaValida)
{
    CuotasTarjeta cuotas({{1, M("0")}, {6, M("10")}}, M("1000"), M("0"), false);
    FrmCuotas d(cuotas, QStringLiteral("1110399"));
    d.show();
    QApplication::setActiveWindow(&d);
    auto *nCuotas = d.Campo(QStringLiteral("CUOTAS"));
    auto *importe = d.Campo(QStringLiteral("IMPORTE"));
    auto *socio = d.Campo(QStringLiteral("SOCIO"));
    dialogos->MsgBox(vb::OK, QStringLiteral("Debe ingresar un valor mayor a cero!!!"));
    nCuotas->setFocus();
    socio->setFocus();
    EXPECT_FALSE(dialogos->Pendientes());
    importe->setFocus();
    socio->setFocus();
    nCuotas->setFocus();
    QTest::keyClicks(nCuotas, QStringLiteral("4"));
    QTest::keyClick(nCuotas, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), importe);
    EXPECT_EQ(cuotas.Cuotas(), 4);
    socio->setFocus();
    EXPECT_EQ(dialogos->Mostrados().size(), 1u);
    d.Cancelar();
}

// Enter in the amount box while the account the cash proposal put in the code box is not in
// a line yet: the account goes in first, so the amount never lands on a line without one.
TEST_F(PantallaTotalesPrueba, ElImporteConfirmadoLlevaAntesLaCuentaPropuesta)
{
    Operar([](FrmMvVentasTotales &f) {
        ASSERT_EQ(f.TxtAux1->text(), QStringLiteral("EF"));
        ASSERT_EQ(f.TxtAux2->text(), QStringLiteral("1210"));
        ASSERT_TRUE(f.MSFlexGrid2->item(0, 0)->text().isEmpty());
        f.TxtAux2->setFocus();
        QTest::keyClick(f.TxtAux2, Qt::Key_Return);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("EF"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 1)->text(), QStringLiteral("CAJA PESOS"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1210,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
}

// An account already in its line and the code box emptied afterwards: the accept still
// takes the amount typed for that line.
TEST_F(PantallaTotalesPrueba, ElAceptarTomaElImporteDeLaCuentaYaCargada)
{
    Operar([](FrmMvVentasTotales &f) {
        ASSERT_EQ(f.TxtAux1->text(), QStringLiteral("EF"));
        f.TxtAux1->setFocus();
        QTest::keyClick(f.TxtAux1, Qt::Key_Return);
        ASSERT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("EF"));
        ASSERT_EQ(QApplication::focusWidget(), f.TxtAux2);
        f.TxtAux2->selectAll();
        QTest::keyClicks(f.TxtAux2, QStringLiteral("1210"));
        f.TxtAux1->setFocus();
        f.TxtAux1->selectAll();
        QTest::keyClick(f.TxtAux1, Qt::Key_Backspace);
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1210,00"));
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_TRUE(pantalla->pCargoMediosDePago);
}

// The screen is a fixed dialog, kept out of the task bar, without minimise or maximise
// buttons; a sale with the per-tab discounts shows each tab's "% Dto"; the withholdings'
// frame is there and hidden; the provinces' button tells what it loads.
TEST_F(PantallaTotalesPrueba, LaVentanaTieneLosControlesDeSuDiseno)
{
    GrabaDfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
    Operar([](FrmMvVentasTotales &f) {
        EXPECT_TRUE(f.windowFlags().testFlag(Qt::Tool));
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        EXPECT_EQ(f.size(), f.minimumSize());
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.lblPorcDto.size(), 3u);
        for (auto *porc : f.lblPorcDto) {
            EXPECT_EQ(porc->text(), QStringLiteral("% Dto"));
            EXPECT_TRUE(porc->isVisible());
        }
        ASSERT_TRUE(f.Frame2);
        EXPECT_EQ(f.Frame2->title(), QStringLiteral("FRAME OCULTO"));
        EXPECT_TRUE(f.Frame2->isHidden());
        for (const char *nombre : {"TxtTot_RetGan2", "TxtTot_RetIB2", "TxtTot_RetIVA2"})
            EXPECT_TRUE(f.Frame2->findChild<QLineEdit *>(QString::fromLatin1(nombre))) << nombre;
        EXPECT_EQ(f.CmdCargaPercepciones->toolTip(), QStringLiteral("Carga de Percepciones"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
    // A purchase has no tab discounts.
    Nueva();
    pantalla->pEsProveedores = true;
    Operar([](FrmMvVentasTotales &f) {
        for (auto *porc : f.lblPorcDto)
            EXPECT_TRUE(porc->isHidden());
        QTest::keyClick(f.CmdAceptar, Qt::Key_Escape);
    });
}

} // namespace

// The receipt box at load from the program's setting: its number rounded, halves to even;
// a number the box can't show leaves it clear and is told as an error of the load.
TEST_F(PantallaTotalesPrueba, ElReciboSeMarcaSegunElAjusteDelPrograma)
{
    const struct
    {
        const char *valor;
        Qt::CheckState estado;
        bool error;
    } casos[] = {{"", Qt::Unchecked, false}, {"0", Qt::Unchecked, false}, {"1", Qt::Checked, false},
        {"2", Qt::PartiallyChecked, false}, {"1.6", Qt::PartiallyChecked, false},
        {"3", Qt::Unchecked, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        GrabaDfg(QStringLiteral("ImprimeRecibo_") + Sesion::NombreEjecutable(),
            QString::fromLatin1(c.valor));
        Nueva();
        // The load runs before the window shows.
        if (c.error)
            dialogos->MsgBox(vb::Ignore, QStringLiteral("Ha ocurrido el Siguiente Error"));
        Qt::CheckState estado = Qt::Checked;
        Operar([&estado](FrmMvVentasTotales &f) {
            estado = f.ChkImprimeCobranza->checkState();
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        });
        EXPECT_EQ(estado, c.estado);
        if (c.error) {
            const auto &mostrados = dialogos->Mostrados();
            EXPECT_TRUE(std::any_of(mostrados.begin(), mostrados.end(), [](const auto &m) {
                return m.tipo == QLatin1String("MsgBox")
                    && m.titulo.endsWith(QStringLiteral("Form_Load"));
            }));
        }
        EXPECT_FALSE(dialogos->Pendientes());
    }
}

// The advance's note goes into the third rate's label, which a sale shows only with VAT at
// that rate.
TEST_F(PantallaTotalesPrueba, LaNotaDelAnticipoVaEnElRenglonDeLaTerceraAlicuota)
{
    const struct
    {
        const char *iva3;
        bool visible;
    } casos[] = {{"0", false}, {"10", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.iva3);
        Nueva();
        pantalla->pImporteFCAnticipo = M("30");
        pantalla->pAlicIVA3 = QStringLiteral("10,5");
        pantalla->pImporteIVA3 = M(c.iva3);
        Operar([&c](FrmMvVentasTotales &f) {
            QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
            EXPECT_TRUE(f.lblTotales[2]->text().startsWith(QStringLiteral("(Incluye Anticipo: ")))
                << f.lblTotales[2]->text().toStdString();
            EXPECT_EQ(f.lblTotales[2]->isVisible(), c.visible);
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        });
    }
}

// An error of Delete or Insert on the payment grid is told under the grid's key routine,
// and the screen stays open.
TEST_F(PantallaTotalesPrueba, UnErrorDeLasTeclasDeLaGrillaSeInformaConSuRutina)
{
    Operar(
        [](FrmMvVentasTotales &f) {
            f.TxtAux1->clear();
            f.TxtAux2->clear();
            // Two lines whose sum no amount holds, and a blank third to delete.
            f.MSFlexGrid2->setRowCount(3);
            for (int fila : {0, 1}) {
                f.MSFlexGrid2->setItem(fila, 0, new QTableWidgetItem(QStringLiteral("EF  ")));
                f.MSFlexGrid2->setItem(
                    fila, 7, new QTableWidgetItem(QStringLiteral("900000000000000")));
            }
            Celda(f, 2, 0);
            QTest::keyClick(f.MSFlexGrid2, Qt::Key_Delete);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.MSFlexGrid2->rowCount(), 2);
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] {
            // Retry runs the failing totals again (and only them: no second line goes), then
            // Ignore goes on.
            dialogos->MsgBox(vb::Retry, QStringLiteral("Ha ocurrido el Siguiente Error"));
            dialogos->MsgBox(vb::Ignore, QStringLiteral("Ha ocurrido el Siguiente Error"));
        });
    const auto &mostrados = dialogos->Mostrados();
    EXPECT_EQ(std::count_if(mostrados.begin(), mostrados.end(),
                  [](const auto &m) {
                      return m.tipo == QLatin1String("MsgBox")
                          && m.titulo.endsWith(QStringLiteral("MSFlexGrid1_KeyDown"));
                  }),
        2);
}

// The card plans that can't be read are told under the instalments' routine; Ignore goes on
// without a plan and the card takes its line.
TEST_F(PantallaTotalesPrueba, UnErrorAlLeerLosPlanesDeLaTarjetaSeInformaConSuRutina)
{
    Ejecutar(kTarjetaVisa
        + QStringLiteral("ALTER TABLE TA_MONEDAS_BILLETE RENAME TO TA_MONEDAS_BILLETE_APARTE"));
    Operar(
        [](FrmMvVentasTotales &f) {
            Teclear(f.TxtAux1, QStringLiteral("TV"));
            EXPECT_EQ(f.MSFlexGrid2->item(0, 0)->text().trimmed(), QStringLiteral("TV"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] { dialogos->MsgBox(vb::Ignore, QStringLiteral("TA_MONEDAS_BILLETE")); });
    Ejecutar(QStringLiteral("ALTER TABLE TA_MONEDAS_BILLETE_APARTE RENAME TO TA_MONEDAS_BILLETE"));
    const auto &mostrados = dialogos->Mostrados();
    EXPECT_TRUE(std::any_of(mostrados.begin(), mostrados.end(), [](const auto &m) {
        return m.tipo == QLatin1String("MsgBox") && m.titulo.contains(QStringLiteral("VerCuotas"));
    }));
}

// An amount mended on an earlier line stays on that line, and Enter goes on from it: to the
// next line, not to the blank line the cash would take.
TEST_F(PantallaTotalesPrueba, ElImporteCorregidoSigueDesdeSuLinea)
{
    Operar([](FrmMvVentasTotales &f) {
        auto *g = f.MSFlexGrid2;
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("500"));
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("710"));
        ASSERT_EQ(g->rowCount(), 3);
        Celda(f, 0, 7);
        TeclearEnGrilla(f, QStringLiteral("400"));
        EXPECT_EQ(M(g->item(0, 7)->text().toUtf8().constData()), M("400"));
        EXPECT_EQ(M(g->item(1, 7)->text().toUtf8().constData()), M("710"));
        EXPECT_TRUE(g->item(2, 0)->text().trimmed().isEmpty());
        EXPECT_FALSE(f.txtEdit2->isVisible());
        EXPECT_EQ(g->currentRow(), 1);
        EXPECT_EQ(g->currentColumn(), 0);
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 100,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
}

// The change goes back in the configured account; a bank account's change line carries its
// bank, and when the bank can't be read the line is written without it.
TEST_F(PantallaTotalesPrueba, ElVueltoEnUnaCuentaDeBancoLlevaSuBancoSiSeLee)
{
    GrabaDfg(QStringLiteral("MedioDePagoContado"), QStringLiteral("BN"));
    for (const bool seLee : {true, false}) {
        SCOPED_TRACE(seLee);
        Ejecutar(seLee ? QStringLiteral("UPDATE V_TA_CTRL_CHEQUERAS SET IDBANCO = '   1'")
                       : QStringLiteral("UPDATE V_TA_CTRL_CHEQUERAS SET IDBANCO = NULL"));
        Nueva();
        Operar([seLee](FrmMvVentasTotales &f) {
            auto *g = f.MSFlexGrid2;
            Teclear(f.TxtAux1, QStringLiteral("EF"));
            Teclear(f.TxtAux2, QStringLiteral("1230"));
            ASSERT_GE(g->rowCount(), 2);
            EXPECT_EQ(g->item(1, 0)->text().trimmed(), QStringLiteral("BN"));
            EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("BANCO NACION CTA CTE"));
            EXPECT_EQ(g->item(1, 2)->text(), seLee ? QStringLiteral("   1") : QString());
            EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("-20,00"));
            EXPECT_EQ(g->item(1, 7)->background().color(), QColor(Qt::red));
            EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1210,00"));
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 20,00"));
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        });
    }
}

// An amount refused in the grid's editor stays in the editor only: the change the default
// payment still writes (into the blank line below, into a line it appends, or into the blank
// line being typed) takes neither the cursor nor the refused text away from the cell.
TEST_F(PantallaTotalesPrueba, ElImporteRechazadoNoLlegaALaCelda)
{
    struct Caso
    {
        int quitadas; // lines taken away from the bottom: the change, then the blank line
        int fila; // the line whose amount is typed
    };
    for (const auto &[quitadas, fila] : {Caso{1, 0}, Caso{2, 0}, Caso{1, 1}}) {
        SCOPED_TRACE(testing::Message() << quitadas << " " << fila);
        Nueva();
        Operar(
            [quitadas, fila](FrmMvVentasTotales &f) {
                auto *g = f.MSFlexGrid2;
                Teclear(f.TxtAux1, QStringLiteral("EF"));
                Teclear(f.TxtAux2, QStringLiteral("1300"));
                ASSERT_EQ(g->rowCount(), 3);
                ASSERT_EQ(g->item(1, 7)->text(), QStringLiteral("-90,00"));
                // 90 to give back, with no change line.
                for (int quitar = quitadas; quitar >= 1; --quitar) {
                    Celda(f, quitar, 0);
                    QTest::keyClick(g, Qt::Key_Delete);
                }
                ASSERT_EQ(g->rowCount(), 3 - quitadas);
                Celda(f, fila, 7);
                QTest::keyClicks(g, QStringLiteral("1"));
                QTest::keyClicks(f.txtEdit2, QStringLiteral("+"));
                QTest::keyClick(f.txtEdit2, Qt::Key_Return);
                QCoreApplication::processEvents();
                EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("1300,00"));
                ASSERT_EQ(g->rowCount(), 2);
                EXPECT_EQ(g->item(1, 0)->text().trimmed(), QStringLiteral("EF"));
                EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("-90,00"));
                EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1210,00"));
                EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 90,00"));
                EXPECT_TRUE(f.txtEdit2->isVisible());
                EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("1+"));
                EXPECT_EQ(g->currentRow(), fila);
                EXPECT_EQ(g->currentColumn(), 7);
                // Esc drops it; the amounts stand.
                QTest::keyClick(f.txtEdit2, Qt::Key_Escape);
                EXPECT_FALSE(f.txtEdit2->isVisible());
                EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("1300,00"));
                EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("-90,00"));
                QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
            },
            [this] {
                dialogos->MsgBox(
                    vb::OK, QStringLiteral("Campo Importe: Se requiere un valor numerico"));
            });
    }
}

namespace {

// Typed into a box without leaving it.
void Escribir(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

} // namespace

// After a second action the screen still shows, proposes, collects and hands back one
// computation of the voucher: a rate changed after an advance or a discount, a surcharge rate
// on a voucher with an advance (taken once), a tab discount (at once).
TEST_F(PantallaTotalesPrueba, UnSegundoCambioDejaUnaSolaCuentaDelTotal)
{
    struct Paso
    {
        const char *campo, *texto;
    };
    struct Caso
    {
        const char *nombre;
        std::function<void(FrmMvVentasTotales &)> preparar;
        const char *alAbrir;
        std::vector<Paso> pasos;
        const char *total, *propuesta, *cobrado;
        std::vector<std::pair<const char *, const char *>> cajas; // other boxes, as shown
    };
    const Caso casos[] = {
        {"tasa tras el anticipo", [](FrmMvVentasTotales &p) { p.pImporteFCAnticipo = M("100"); },
            "1.089,00", {{"AlicIva", "10,5"}}, "994,50", "994,5", "994,50",
            {{"NetoGravado", "900,00"}}},
        {"segunda tasa tras el descuento",
            [](FrmMvVentasTotales &p) {
                p.pParcial = p.pNetoGravado = p.pRepuestosSinIVA = M("1500");
                p.pNetoGravado1 = M("1000");
                p.pNetoGravado2 = M("500");
                p.pAlicIVA2 = QStringLiteral("10,5");
                p.pImporteIVA2 = M("52.5");
            },
            "1.762,50", {{"PorcentDescuento", "10"}, {"AlicIVA2", "5"}}, "1.561,50", "1561,5",
            "1561,50", {{"ImporteIVA", "189,00"}, {"ImpIVA2", "22,50"}}},
        {"recargo tras el anticipo",
            [](FrmMvVentasTotales &p) {
                p.pParcial = M("1200");
                p.pNetoNoGravado = M("200");
                p.pImporteFCAnticipo = M("100");
                p.pCondicionIVA = QStringLiteral("2");
            },
            "1.383,50", {{"AlicIVARec", "5"}}, "1.334,00", "1334", "1334,00",
            {{"NetoNoGravado", "200,00"}, {"ImpIVARec", "45,00"}}},
        {"descuento de la solapa",
            [](FrmMvVentasTotales &p) {
                GrabaDfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
                p.pNetoGravadoInsumos = M("1000");
            },
            "1.210,00", {{"PorcentDescuento2", "10"}}, "1.089,00", "1089", "1089,00",
            {{"SubTOTAL", "900,00"}, {"NetoGravado", "900,00"}}},
        // The perception follows the discount, and the payment page collects it with it.
        {"percepción tras el descuento",
            [this](FrmMvVentasTotales &p) {
                Ejecutar(QStringLiteral("DELETE FROM V_TA_PERCEPCION"));
                Ejecutar(QStringLiteral("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, PERCEPCION, "
                                        "MINIMONOIMPONIBLE) VALUES ('PIV ', 3, 0)"));
                p.pIdPercepIVA = QStringLiteral("PIV");
                p.pPercepcionIVA = M("30");
            },
            "1.240,00", {{"PorcentDescuento", "10"}}, "1116,00", "1116", "1116,00",
            {{"NetoGravado", "900,00"}, {"ImporteIVA", "189,00"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Nueva();
        c.preparar(*pantalla);
        Operar([&c](FrmMvVentasTotales &f) {
            QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
            ASSERT_EQ(f.SSTab1->currentIndex(), 0);
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QString::fromLatin1(c.alAbrir));
            for (const Paso &p : c.pasos)
                Teclear(f.Campo(QString::fromLatin1(p.campo)), QString::fromUtf8(p.texto));
            EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QString::fromLatin1(c.total));
            for (const auto &[campo, texto] : c.cajas)
                EXPECT_EQ(f.Campo(QString::fromLatin1(campo))->text(), QString::fromLatin1(texto))
                    << campo;
            // The payment page proposes the total; the accept takes the proposal.
            EXPECT_EQ(f.TxtAux2->text(), QString::fromLatin1(c.propuesta));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            ASSERT_EQ(f.SSTab1->currentIndex(), 1);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QString::fromLatin1(c.cobrado));
            EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   ") + c.cobrado);
            QTest::keyClick(f.TxtAux1, Qt::Key_F2);
        });
        auto &p = *pantalla;
        ASSERT_TRUE(p.pAcepto);
        EXPECT_EQ(p.pTotal, clsUtilidades::ValorMoneda(QString::fromLatin1(c.total)));
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtTot_Debitos")), QString::fromLatin1(c.cobrado));
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtTot_Cobrado")), QString::fromLatin1(c.cobrado));
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtAnticipo")), QStringLiteral("0,00"));
    }
}

// A voucher in a currency of rate 2 is collected converted, also after a discount: the
// proposal, the vouchers' amount and the label are the converted total, the exact payment
// owes nothing and leaves no advance.
TEST_F(PantallaTotalesPrueba, LaMonedaExtranjeraSeCobraConvertida)
{
    for (const char *descuento : {"", "10"}) {
        SCOPED_TRACE(descuento);
        Nueva();
        pantalla->pCotizacion = M("2");
        const QString total = *descuento ? QStringLiteral("2178") : QStringLiteral("2420");
        Operar([&](FrmMvVentasTotales &f) {
            if (*descuento) {
                QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
                Teclear(
                    f.Campo(QStringLiteral("PorcentDescuento")), QString::fromLatin1(descuento));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(f.SSTab1->currentIndex(), 1);
            }
            EXPECT_EQ(f.TxtAux2->text(), total);
            EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   ") + total + ",00");
            QTest::keyClick(f.TxtAux1, Qt::Key_Return);
            QTest::keyClick(f.TxtAux2, Qt::Key_Return);
            EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0,00"));
            EXPECT_EQ(f.TxtTot_Debitos->text(), total + ",00");
            EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   ") + total + ",00");
            QTest::keyClick(f.TxtAux1, Qt::Key_F2);
        });
        auto &p = *pantalla;
        ASSERT_TRUE(p.pAcepto);
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtTot_Debitos")), total + ",00");
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtTot_Cobrado")), total + ",00");
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtAnticipo")), QStringLiteral("0,00"));
    }
}

// A discount after the payment gives the change as a line, and the change line follows the
// lines: a line corrected below the voucher takes it away, and F2 with money owed does what
// it does on a first payment.
TEST_F(PantallaTotalesPrueba, ElVueltoSigueAlTotalYALasLineas)
{
    Operar([](FrmMvVentasTotales &f) {
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("1210"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        auto *g = f.MSFlexGrid2;
        ASSERT_GE(g->rowCount(), 2);
        EXPECT_EQ(g->item(1, 0)->text().trimmed(), QStringLiteral("EF"));
        EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("-121,00"));
        // The page's change display: the change given in its line.
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 121,00"));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1089,00"));
        EXPECT_EQ(f.TxtAnticipo->text(), QStringLiteral("0,00"));
        f.resize(1280, 720);
        QCoreApplication::processEvents();
        EXPECT_TRUE(GuardarCaptura(f, QStringLiteral("FrmMvVentasTotales_vuelto_tras_descuento")));
        // A second discount: the one change line follows.
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        const auto lineas = [g] {
            int n = 0;
            for (int r = 0; r < g->rowCount(); ++r)
                n += g->item(r, 0) && !g->item(r, 0)->text().trimmed().isEmpty();
            return n;
        };
        EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("-242,00"));
        EXPECT_EQ(lineas(), 2);
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("968,00"));
        // The cash line corrected below the total: no change, what is owed.
        Celda(f, 0, 7);
        TeclearEnGrilla(f, QStringLiteral("960"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 8,00"));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("960,00"));
        EXPECT_EQ(lineas(), 1);
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
}

// What is typed in a box and accepted at once with F2 is taken before the accept's checks
// write the boxes: a discount amount, a total typed by hand. The proposal, what is collected
// and what is handed back are that figure.
TEST_F(PantallaTotalesPrueba, LoTecleadoYAceptadoEnSeguidaSeToma)
{
    struct Caso
    {
        const char *nombre;
        bool manual;
        const char *campo, *texto, *total;
    };
    for (const Caso &c : {Caso{"importe del descuento", false, "ImpDescuento", "121", "1089"},
             Caso{"total a mano", true, "TOTAL", "1300", "1300"}}) {
        SCOPED_TRACE(c.nombre);
        Nueva();
        pantalla->pTotalManual = c.manual;
        Operar([&c](FrmMvVentasTotales &f) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
            ASSERT_EQ(f.SSTab1->currentIndex(), 0);
            if (c.manual) {
                // The total opens once a subtotal is entered.
                f.Campo(QStringLiteral("SubArticulos"))->setFocus();
                QCoreApplication::processEvents();
                ASSERT_FALSE(f.Campo(QStringLiteral("TOTAL"))->isReadOnly());
            }
            auto *caja = f.Campo(QString::fromLatin1(c.campo));
            Escribir(caja, QString::fromLatin1(c.texto));
            QTest::keyClick(caja, Qt::Key_F2);
            ASSERT_EQ(f.SSTab1->currentIndex(), 1);
            EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QString::fromLatin1(c.total) + ",00");
            EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   ") + c.total + ",00");
            QTest::keyClick(f.TxtAux1, Qt::Key_F2);
        });
        auto &p = *pantalla;
        ASSERT_TRUE(p.pAcepto);
        EXPECT_EQ(p.pTotal, M(c.total));
        EXPECT_EQ(
            p.TextoCaja(QStringLiteral("TxtTot_Debitos")), QString::fromLatin1(c.total) + ",00");
        EXPECT_EQ(
            p.TextoCaja(QStringLiteral("TxtTot_Cobrado")), QString::fromLatin1(c.total) + ",00");
        EXPECT_EQ(p.TextoCaja(QStringLiteral("TxtAnticipo")), QStringLiteral("0,00"));
        if (!c.manual) {
            EXPECT_DOUBLE_EQ(p.pDescuento, 10);
            EXPECT_EQ(p.pImporteDescuento, M("100"));
        } else {
            EXPECT_EQ(p.pNetoGravado, M("1090"));
        }
    }
}

// A purchase with cascaded discounts takes each rate's VAT on the slot's net after them; a
// VAT typed by hand stays until a net changes, and a net typed brings its VAT.
TEST_F(PantallaTotalesPrueba, LaCascadaDeUnaCompraLlegaAlIvaDeCadaTasa)
{
    GrabaDfg(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    auto &p = *pantalla;
    p.pEsProveedores = true;
    p.pNoHabilitarMediosDePago = true;
    p.pNetoGravado1 = M("1000");
    p.PorcMDescuento1 = 10;
    Operar([](FrmMvVentasTotales &f) {
        auto *iva = f.Campo(QStringLiteral("ImporteIVA"));
        EXPECT_EQ(f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("900,00"));
        EXPECT_EQ(iva->text(), QStringLiteral("189,00"));
        Teclear(iva, QStringLiteral("190"));
        Teclear(f.Campo(QStringLiteral("ImpuestoInt")), QStringLiteral("0"));
        EXPECT_EQ(iva->text(), QStringLiteral("190,00"));
        // The net before the cascade typed: 800, 720 after it, its VAT 151,20.
        Teclear(f.Campo(QStringLiteral("NetoGravado")), QStringLiteral("800"));
        EXPECT_EQ(f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("720,00"));
        EXPECT_EQ(iva->text(), QStringLiteral("151,20"));
        QTest::keyClick(iva, Qt::Key_F2);
    });
    ASSERT_TRUE(p.pAcepto);
    EXPECT_EQ(p.pImporteIVA, M("151.2"));
    EXPECT_EQ(p.pNetoGravado1, M("720"));
    EXPECT_EQ(p.pTotal, M("871.2"));
}

// The quick entry the accept takes in is checked as its Enter checks it: a refused amount is
// told and stops the accept, the screen stays with what was typed.
TEST_F(PantallaTotalesPrueba, UnaEntradaRapidaRechazadaDetieneElAceptar)
{
    Operar(
        [](FrmMvVentasTotales &f) {
            Escribir(f.TxtAux1, QStringLiteral("EF"));
            Escribir(f.TxtAux2, QStringLiteral("abc"));
            QTest::keyClick(f.TxtAux2, Qt::Key_F2);
            ASSERT_TRUE(f.isVisible());
            EXPECT_EQ(f.SSTab1->currentIndex(), 1);
            EXPECT_EQ(f.TxtAux2->text(), QStringLiteral("abc"));
            EXPECT_EQ(QApplication::focusWidget(), f.TxtAux2);
            QTest::keyClick(f.TxtAux2, Qt::Key_Escape);
        },
        [this] {
            dialogos->MsgBox(
                vb::OK, QStringLiteral("Campo Importe: Se requiere un valor numerico"));
        });
    EXPECT_FALSE(pantalla->pAcepto);
}

// Cash 600 and 700 on 1210 give 90 back; the first line corrected to 500 leaves no change
// and 10 owed.
TEST_F(PantallaTotalesPrueba, UnaLineaCorregidaSeLlevaElVuelto)
{
    Operar([](FrmMvVentasTotales &f) {
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("600"));
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("700"));
        auto *g = f.MSFlexGrid2;
        ASSERT_GE(g->rowCount(), 3);
        ASSERT_EQ(g->item(2, 7)->text(), QStringLiteral("-90,00"));
        Celda(f, 0, 7);
        TeclearEnGrilla(f, QStringLiteral("500"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 10,00"));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1200,00"));
        for (int r = 0; r < g->rowCount(); ++r)
            EXPECT_FALSE(g->item(r, 7) && g->item(r, 7)->text().startsWith(QLatin1Char('-'))) << r;
        QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
}

// Cash 1331 on 1210: the default payment writes the change line and shows the change; the
// page left and opened again shows the same change, not a change of nothing.
TEST_F(PantallaTotalesPrueba, ElVueltoDadoSeVeIgualAlVolverALosPagos)
{
    Operar([](FrmMvVentasTotales &f) {
        Teclear(f.TxtAux1, QStringLiteral("EF"));
        Teclear(f.TxtAux2, QStringLiteral("1331"));
        auto *g = f.MSFlexGrid2;
        ASSERT_GE(g->rowCount(), 2);
        ASSERT_EQ(g->item(1, 7)->text(), QStringLiteral("-121,00"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 121,00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 121,00"));
        EXPECT_TRUE(f.lblVuelto->styleSheet().contains(QStringLiteral("red")));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("1210,00"));
        EXPECT_EQ(f.TxtAnticipo->text(), QStringLiteral("0,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Cobrado")), QStringLiteral("1210,00"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtAnticipo")), QStringLiteral("0,00"));
}

// A card in 4 instalments after a discount of 10, F2 from the totals page: the screen goes to
// the payment page and stays open. A discount of 20 then is taken on the voucher's net, not on
// the net the first accept showed, and the page owes the card's surcharge once: what is shown,
// collected and handed back is one computation of 1000 less 20 %.
TEST_F(PantallaTotalesPrueba, UnAceptarQueQuedaAbiertoConRecargoNoCambiaLasCuentas)
{
    Ejecutar(kTarjetaVisaEnCuotas);
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir
        = [](CuotasTarjeta &c, QString &, QString &, QString &) {
              return !c.FijarCuotas(QStringLiteral("4"));
          };
    Operar([](FrmMvVentasTotales &f) {
        Teclear(f.TxtAux1, QStringLiteral("TV"));
        ASSERT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1331,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("10"));
        ASSERT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1197,90"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(f.isVisible());
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   1197,90"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0"));
        EXPECT_EQ(f.TxtTot_Debitos->text(), QStringLiteral("1089,00"));
        // The second action: a discount of 20.
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QStringLiteral("20"));
        EXPECT_EQ(f.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("800,00"));
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("968,00"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 7)->text(), QStringLiteral("1064,80"));
        EXPECT_EQ(f.MSFlexGrid2->item(0, 13)->text(), QStringLiteral("@96,8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.LBLTOTAL->text(), QStringLiteral("Total :   1064,80"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Su vuelto: 0"));
        EXPECT_EQ(f.TxtAnticipo->text(), QStringLiteral("0,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    EXPECT_TRUE(pantalla->pAcepto);
    EXPECT_EQ(pantalla->pNetoGravado, M("800"));
    EXPECT_EQ(pantalla->pTotal, M("968"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Debitos")), QStringLiteral("1064,8"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtTot_Cobrado")), QStringLiteral("1064,80"));
    EXPECT_EQ(pantalla->TextoCaja(QStringLiteral("TxtAnticipo")), QStringLiteral("0,00"));
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir = nullptr;
}

// A number no amount holds typed in a totals box is refused with its message, by Enter and
// again by F2; the box keeps it, the figures stay as they were.
TEST_F(PantallaTotalesPrueba, UnNumeroQueNoCabeEnUnaCajaDeLosTotalesSeRechaza)
{
    struct Caso
    {
        bool compra, manual;
        const char *campo;
    };
    const QString grande = QStringLiteral("1234567890123456");
    for (const Caso &caso : {Caso{false, false, "ImpDescuento"}, Caso{false, false, "AlicIva"},
             Caso{false, false, "PorcentDescuento"}, Caso{true, false, "NetoGravado"},
             Caso{true, false, "ImporteIVA"}, Caso{true, false, "PercepIb"},
             Caso{true, true, "TOTAL"}, Caso{true, true, "SubServicios"}}) {
        SCOPED_TRACE(caso.campo);
        Nueva();
        pantalla->pEsProveedores = caso.compra;
        pantalla->pNoHabilitarMediosDePago = caso.compra;
        pantalla->pTotalManual = caso.manual;
        Operar(
            [&](FrmMvVentasTotales &f) {
                auto *caja = f.Campo(QString::fromLatin1(caso.campo));
                auto *total = f.Campo(QStringLiteral("TOTAL"));
                const QString antes = total->text();
                Teclear(caja, grande);
                EXPECT_EQ(caja->text(), grande);
                if (caja != total) {
                    EXPECT_EQ(total->text(), antes);
                }
                QTest::keyClick(caja, Qt::Key_F2);
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(caja->text(), grande);
                EXPECT_EQ(QApplication::focusWidget(), caja);
                QTest::keyClick(caja, Qt::Key_Escape);
            },
            [this] {
                for (int i = 0; i < 2; ++i)
                    dialogos->MsgBox(
                        vb::OK, QStringLiteral("El importe es demasiado grande, verifiquelo"));
            });
        EXPECT_FALSE(pantalla->pAcepto);
    }
}

// The end of the program asked from inside a button's click (here the card's instalments
// prompt, reached by a shortcut button) quits the program and does not leave the slot.
TEST_F(PantallaTotalesPrueba, NadaSaleDeUnBotonCuandoSeTerminaElPrograma)
{
    Ejecutar(kTarjetaVisaEnCuotas);
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir
        = [](CuotasTarjeta &, QString &, QString &, QString &) -> bool { throw FinPrograma{3}; };
    bool salio = false;
    Operar([&salio](FrmMvVentasTotales &f) {
        f.ImgMP[0]->setProperty("Tag", QStringLiteral("TV"));
        try {
            QTest::mouseClick(f.ImgMP[0], Qt::LeftButton);
        } catch (...) {
            salio = true;
        }
        if (f.isVisible())
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
    });
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir = nullptr;
    EXPECT_FALSE(salio);
}

// What no handler of a key or of a focus change traps goes to the program's last-resort
// trap: the end of the program asked for inside a key's handling ends it (its event loop
// quits, nothing leaves the key), an error of the sums when the grid takes the focus is told.
TEST_F(PantallaTotalesPrueba, NadaSaleDeUnaTeclaNiDeUnCambioDeFoco)
{
    Ejecutar(kTarjetaVisaEnCuotas);
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir
        = [](CuotasTarjeta &, QString &, QString &, QString &) -> bool { throw FinPrograma{3}; };
    Operar(
        [](FrmMvVentasTotales &f) {
            Teclear(f.TxtAux1, QStringLiteral("TV"));
            EXPECT_TRUE(f.isVisible());
            // Lines whose sum no amount holds, an editor open on a third: the grid taking
            // the focus sums them.
            f.MSFlexGrid2->setRowCount(3);
            for (int fila : {0, 1}) {
                f.MSFlexGrid2->setItem(fila, 0, new QTableWidgetItem(QStringLiteral("EF  ")));
                f.MSFlexGrid2->setItem(
                    fila, 7, new QTableWidgetItem(QStringLiteral("900000000000000")));
            }
            Celda(f, 2, 7);
            QTest::keyClicks(f.MSFlexGrid2, QStringLiteral("5"));
            ASSERT_TRUE(f.txtEdit2->isVisible());
            Celda(f, 2, 0);
            EXPECT_TRUE(f.isVisible());
            f.TxtAux1->setFocus();
            QTest::keyClick(f.TxtAux1, Qt::Key_Escape);
        },
        [this] { dialogos->MsgBox(vb::OK, QStringLiteral("Ha ocurrido el Siguiente Error (6)")); });
    Sesion::Actual().Modulo<DialogoCuotas>().Pedir = nullptr;
    const auto &mostrados = dialogos->Mostrados();
    std::vector<QString> titulos;
    for (const auto &m : mostrados)
        if (m.tipo == QLatin1String("MsgBox"))
            titulos.push_back(m.titulo);
    EXPECT_EQ(titulos, std::vector<QString>{QStringLiteral("MSFlexGrid1_GotFocus")});
}

// A discount typed as an amount whose percentage has more than two decimals: the accept
// hands back the figures shown and collected, not those of the percentage's two decimals
// (100 off 1210: 8,26 % shown, 82,64 off, VAT 192,64, TOTAL 1.110,00; after 10 % then 150:
// 1.043,33).
TEST_F(PantallaTotalesPrueba, UnDescuentoTecleadoComoImporteSeDevuelveComoSeMuestra)
{
    const auto valor = [](const QString &t) { return clsUtilidades::ValorMoneda(t); };
    const auto pagina = [](FrmMvVentasTotales &f, int indice) {
        if (f.SSTab1->currentIndex() != indice)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        QCoreApplication::processEvents();
    };
    struct Caso
    {
        const char *previo;
        const char *importe;
        const char *total;
    };
    for (const Caso &c : {Caso{nullptr, "100", "1110"}, Caso{"10", "150", "1043,33"}}) {
        SCOPED_TRACE(c.importe);
        Nueva();
        QString total, descuento, iva;
        Operar([&](FrmMvVentasTotales &f) {
            pagina(f, 0);
            if (c.previo)
                Teclear(f.Campo(QStringLiteral("PorcentDescuento")), QString::fromLatin1(c.previo));
            Teclear(f.Campo(QStringLiteral("ImpDescuento")), QString::fromLatin1(c.importe));
            total = f.Campo(QStringLiteral("TOTAL"))->text();
            descuento = f.Campo(QStringLiteral("ImpDescuento"))->text();
            iva = f.Campo(QStringLiteral("ImporteIVA"))->text();
            pagina(f, 1);
            EXPECT_EQ(valor(f.TxtAux2->text()), valor(total));
            QTest::keyClick(f.TxtAux1, Qt::Key_Return);
            QTest::keyClick(f.TxtAux2, Qt::Key_Return);
            QTest::keyClick(f.TxtAux1, Qt::Key_F2);
        });
        auto &p = *pantalla;
        ASSERT_TRUE(p.pAcepto);
        EXPECT_EQ(valor(total), M(c.total));
        EXPECT_EQ(p.pTotal, valor(total));
        EXPECT_EQ(p.pImporteDescuento, valor(descuento));
        EXPECT_EQ(p.pImporteIVA, valor(iva));
        EXPECT_EQ(valor(p.TextoCaja(QStringLiteral("TxtTot_Debitos"))), valor(total));
        EXPECT_EQ(valor(p.TextoCaja(QStringLiteral("TxtTot_Cobrado"))), valor(total));
        EXPECT_EQ(valor(p.TextoCaja(QStringLiteral("TxtAnticipo"))), M("0"));
    }
}
