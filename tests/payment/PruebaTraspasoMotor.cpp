/*
 * Runs the totals engine against its real screen: the fixture puts one concept line in a grid,
 * calls the engine, and a scripted callback plays the operator with key presses on the live
 * widgets. Once the dialog has closed, the tests read the engine's members to see what was handed
 * back. The engine object lasts for the whole test, so a second totalling meets the screen kept
 * from the first one, payments included.
 */
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "FrmMvVentasTotales.h"
#include "RejillaTexto.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsTotales.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The result of Leer is dereferenced without a check, so the text has to be one that reads as an
// amount.
Moneda M(const char *texto)
{
    return *Moneda::Leer(QString::fromUtf8(texto));
}

// The totals engine opening the real screen for a voucher of one concept of 100 at 21 %.
class TraspasoMotor : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        auto &s = Sesion::Actual();
        // The discounts typed below, 10 and 20, stay under this 50.
        s.gMaxDto = M("50");
        Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET V_DESCUENTOS = 1 WHERE NOMBRE = 'DEMO'"));
        FrmMvVentasTotales::Registrar();
        // Row 1 carries the concept and row 0 is left blank; a test that needs another voucher
        // rewrites cell (1, 1) and totals again.
        otros.FijarTexto(1, 0, QStringLiteral("C"));
        otros.FijarTexto(1, 1, QStringLiteral("100"));
    }
    void TearDown() override { SesionDeVenta::TearDown(); }
    // Queues the operator's script before calling the engine, because the dialog opens inside that
    // call. What the script leaves in d.result() is the answer the engine gets.
    void Totalizar(std::function<void(FrmMvVentasTotales &)> operador)
    {
        dialogos->Dialogo([operador](QDialog &d) {
            d.show();
            // Focus moves between widgets need an active window, and the pending show and
            // activation events have to be handled before the first key is sent.
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            // A cast to a reference throws std::bad_cast if some other dialog turns up, so a
            // script cannot run on the wrong screen.
            operador(dynamic_cast<FrmMvVentasTotales &>(d));
            return d.result();
        });
        bool manual = false;
        t.Totalizar(nullptr, nullptr, &otros, 5, QStringLiteral("A"), false, false, false, true,
            QStringLiteral("NOENVIADO"), {}, false, {}, {}, manual, {}, {}, false);
    }
    static void Descontar(FrmMvVentasTotales &f, const char *porcentaje)
    {
        QTest::keyClick(f.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        auto *dto = f.Campo(QStringLiteral("PorcentDescuento"));
        dto->setFocus();
        // The typed digits must replace the old percentage: on a reopened screen that holds 10,
        // typing 20 without the selection would add to it.
        dto->selectAll();
        QTest::keyClicks(dto, QString::fromLatin1(porcentaje));
        QTest::keyClick(dto, Qt::Key_Return);
    }

    GuionDialogos dialogos;
    RejillaMemoria otros{2, 110};
    clsTotales t;
};

// 100 plus 21 % is 121; with 10 % off, the net is 90, the tax 18.90 and the total 108.90. The
// first F2 goes to the payments tab, Return enters the offered amount as a line, and the second F2
// accepts.
TEST_F(TraspasoMotor, AceptarDevuelveLosValoresAlMotor)
{
    Totalizar([](FrmMvVentasTotales &f) {
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("121,00"));
        Descontar(f, "10");
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("108,90"));
        QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_F2);
        EXPECT_EQ(f.SSTab1->currentIndex(), 1);
        QTest::keyClick(f.TxtAux2, Qt::Key_Return);
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    EXPECT_TRUE(t.aceptar);
    EXPECT_EQ(t.mTotal, M("108.9"));
    EXPECT_EQ(t.mImporteIVA, M("18.9"));
    EXPECT_EQ(t.mSubtotal, M("90"));
    // A payment line was entered: the screen stays with the record.
    EXPECT_TRUE(t.mTienePagos);
    EXPECT_TRUE(t.FrmMvVTotales);
}

TEST_F(TraspasoMotor, CancelarDejaAlMotorComoEstaba)
{
    // 7 is neither the 100 of the concept nor the 90 left by the discount, so finding it
    // afterwards shows that the cancelled screen wrote nothing back.
    t.mSubtotal = M("7");
    Totalizar([](FrmMvVentasTotales &f) {
        Descontar(f, "10");
        QTest::keyClick(f.Campo(QStringLiteral("PorcentDescuento")), Qt::Key_Escape);
    });
    EXPECT_FALSE(t.aceptar);
    EXPECT_EQ(t.mSubtotal, M("7"));
    EXPECT_FALSE(t.FrmMvVTotales);
}

// The screen kept with its payments, opened again for the voucher totalled anew, shows the
// voucher's new figures and owes what the lines do not pay; the accept hands them back.
TEST_F(TraspasoMotor, LaPantallaGuardadaMuestraElComprobanteNuevo)
{
    Totalizar([](FrmMvVentasTotales &f) {
        // A failed ASSERT leaves just this lambda; the screen is then not accepted, and the check
        // of t.aceptar after the call ends the test.
        ASSERT_EQ(f.TxtAux2->text(), QStringLiteral("121"));
        QTest::keyClick(f.TxtAux1, Qt::Key_Return);
        QTest::keyClick(f.TxtAux2, Qt::Key_Return);
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    ASSERT_TRUE(t.aceptar);
    ASSERT_TRUE(t.FrmMvVTotales);
    // The concept doubles after 121 was paid: 200 plus 42 of tax is 242, which leaves 121 missing.
    // F2 still accepts with that shortfall.
    otros.FijarTexto(1, 1, QStringLiteral("200"));
    Totalizar([](FrmMvVentasTotales &f) {
        EXPECT_EQ(f.Campo(QStringLiteral("SubTOTAL"))->text(), QStringLiteral("200,00"));
        EXPECT_EQ(f.Campo(QStringLiteral("ImporteIVA"))->text(), QStringLiteral("42,00"));
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("242,00"));
        EXPECT_EQ(f.TxtTot_Debitos->text(), QStringLiteral("242,00"));
        EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 121,00"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    ASSERT_TRUE(t.aceptar);
    EXPECT_EQ(t.mSubtotal, M("200"));
    EXPECT_EQ(t.mTotal, M("242"));
    EXPECT_EQ(t.mTotalDebitos, M("242"));
    EXPECT_EQ(t.mTotalCobrado, M("121"));
}

// A discount after the payment gives its change as a line, also on the second opening of the
// screen kept with its payments: the customer gets all the change he is owed.
TEST_F(TraspasoMotor, UnDescuentoTrasElPagoDaTodoElVuelto)
{
    const auto descontarYVolver = [](FrmMvVentasTotales &f, const char *porcentaje) {
        Descontar(f, porcentaje);
        // Return in the discount box may have moved the focus on, so the key that goes back to the
        // payments is sent to whichever widget holds it now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    };
    Totalizar([&](FrmMvVentasTotales &f) {
        QTest::keyClick(f.TxtAux1, Qt::Key_Return);
        QTest::keyClick(f.TxtAux2, Qt::Key_Return);
        // 121 was paid and the total falls to 108.90, so a change line of 12.10 brings the
        // collected sum down to the total.
        descontarYVolver(f, "10");
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("108,90"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    ASSERT_TRUE(t.aceptar);
    EXPECT_EQ(t.mTotalCobrado, M("108.9"));
    EXPECT_EQ(t.mTotalAnticipo, M("0"));
    Totalizar([&](FrmMvVentasTotales &f) {
        EXPECT_EQ(f.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("108,90"));
        // The 20 % replaces the earlier 10 % and applies to the full 100: 80 plus 16.80 is 96.80.
        // Another 12.10 of change joins the first.
        descontarYVolver(f, "20");
        EXPECT_EQ(f.TxtTot_Debitos->text(), QStringLiteral("96,80"));
        EXPECT_EQ(f.TxtTot_Cobrado->text(), QStringLiteral("96,80"));
        QTest::keyClick(f.TxtAux1, Qt::Key_F2);
    });
    ASSERT_TRUE(t.aceptar);
    EXPECT_EQ(t.mTotal, M("96.8"));
    // 121 paid, 24,20 back.
    EXPECT_EQ(t.mTotalCobrado, M("96.8"));
    EXPECT_EQ(t.mTotalAnticipo, M("0"));
}

} // namespace
