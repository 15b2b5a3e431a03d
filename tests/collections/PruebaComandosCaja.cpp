#include "AccesoVentana.h"
#include "BaseCobranzas.h"
#include "DialogosGuion.h"
#include "FrmBilletes.h"
#include "FrmCobranzasReparto.h"
#include "FrmSalidaCaja.h"
#include "ListaVista.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ComandosCaja : public BaseCobranzas
{
protected:
    void SetUp() override
    {
        BaseCobranzas::SetUp();
        Sesion::Actual().gCantidadDecimales = u"2"_s;
        v = std::make_unique<FrmCobranzasReparto>();
        v->Form_Load();
        Vista(v).txtFields[0]->setText(u"000100000002X"_s);
        Vista(v).txtFields[0]->setFocus();
        QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    }
    GuionDialogos guion;
    std::unique_ptr<FrmCobranzasReparto> v;
};

} // namespace

// "Cargar Gastos" (Ctrl+G) opens the cash-movement screen for the trip; after it closes the
// trip is read again and lists the new expense.
TEST_F(ComandosCaja, CargarGastosListaElGastoGrabado)
{
    ASSERT_EQ(Vista(v).ListView2->CantidadFilas(), 1);
    guion->Dialogo([](QDialog &d) {
        auto &p = dynamic_cast<FrmSalidaCaja &>(d);
        EXPECT_EQ(p.Texto(u"Observaciones"_s), u"Gastos Reparto 000100000002X"_s);
        p.PonerTexto(u"Importe"_s, u"320"_s);
        p.EjecutarAccion(u"GRABAR"_s);
        return int(QDialog::Rejected);
    });
    auto *gasto = v->findChild<QAction *>(u"MnuGasto"_s);
    ASSERT_NE(gasto, nullptr);
    EXPECT_EQ(gasto->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    gasto->trigger();
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Vista(v).ListView2->CantidadFilas(), 2);
}

// "Billetes" opens the banknote count of the trip in the guide box; in the period mode, of
// the pseudo guide, which is no trip and is not looked up.
TEST_F(ComandosCaja, BilletesAbreElConteoDelViaje)
{
    guion->Dialogo([](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        EXPECT_EQ(b.windowTitle(), u"Conteo de Billetes"_s);
        EXPECT_EQ(b.NroGuia, u"000100000002X"_s);
        return int(QDialog::Rejected);
    });
    auto *billetes = v->findChild<QPushButton *>(u"CmdBilletes"_s);
    ASSERT_NE(billetes, nullptr);
    billetes->click();
    EXPECT_FALSE(guion->Pendientes());

    QTest::mouseClick(Vista(v).ChkGuia, Qt::LeftButton);
    const QString pseudo = Vista(v).txtFields[0]->text();
    ASSERT_TRUE(pseudo.startsWith(u"9999"_s)) << pseudo.toStdString();
    guion->Dialogo([&](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        EXPECT_EQ(b.windowTitle(), u"Conteo de Billetes"_s);
        EXPECT_EQ(b.NroGuia, pseudo);
        return int(QDialog::Rejected);
    });
    billetes->click();
    EXPECT_FALSE(guion->Pendientes());
}

// In the trip mode the count screen loads with its date and trip before the guide is looked
// up (its load opens the closing of that day), and a guide that is no trip then stops it with
// its message: the screen is not shown.
TEST_F(ComandosCaja, BilletesCargaLaPantallaAntesDeBuscarLaGuia)
{
    ASSERT_EQ(Uno(u"SELECT COUNT(*) FROM V_MV_CIERRECAJA"_s), u"0"_s);
    Vista(v).txtFields[0]->setText(u"000100000099X"_s);
    guion->MsgBox(vb::OK, u"El numero de Guia ingresado no existe!!!"_s);
    v->findChild<QPushButton *>(u"CmdBilletes"_s)->click();
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Uno(u"SELECT COUNT(*) FROM V_MV_CIERRECAJA"_s), u"1"_s);
}
