#include "AperturaCaja.h"
#include "Capturas.h"
#include "DialogosGuion.h"
#include "FrmBilletes.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "core/SesionCaja.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Guia = u"000100000002X"_s;

class Billetes : public SesionCaja
{
protected:
    void SetUp() override { SesionCaja::SetUp(); }
    GuionDialogos guion;
};

} // namespace

// "Billetes" opens the count of the trip on tab "Cantidad" with the cash account's
// denominations; F2 saves it under the guide and closes.
TEST_F(Billetes, ConteoDelViajeSeGrabaConF2)
{
    const int cierres = Cuenta(u"FROM V_MV_CIERRECAJA"_s);
    guion->Dialogo([&](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        b.show();
        QApplication::setActiveWindow(&b);
        EXPECT_EQ(b.windowTitle(), u"Conteo de Billetes"_s);
        EXPECT_TRUE(b.Command1->isHidden());
        EXPECT_EQ(b.SSTab1->currentIndex(), 1);
        EXPECT_EQ(b.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(b.LblEfectivo->text(), u"CAJA PESOS"_s);
        EXPECT_EQ(b.TxtBilletes[0]->text(), u"1000"_s);
        EXPECT_EQ(b.TxtBilletes[10]->text(), u"0,5"_s);
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), cierres) << "opening writes no header";
        b.SSTab1->setCurrentIndex(0);
        EXPECT_TRUE(CapturarPantalla(&b, nullptr, u"FrmBilletes_Moneda.png"_s));
        b.SSTab1->setCurrentIndex(1); // the tab change loads the selected account
        b.TxtCantidad[0]->setFocus();
        QTest::keyClicks(b.TxtCantidad[0], u"3"_s);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), b.TxtCantidad[1]);
        QTest::keyClicks(b.TxtCantidad[1], u"2"_s);
        b.TxtCantidad[10]->setText(u"3"_s);
        EXPECT_EQ(b.TxtTotal->text(), u"4001,50"_s);
        EXPECT_TRUE(CapturarPantalla(&b, nullptr, u"FrmBilletes.png"_s));
        QTest::keyClick(b.TxtCantidad[1], Qt::Key_F2);
        EXPECT_FALSE(b.isVisible());
        return d.result();
    });
    ContarBilletes(nullptr, Guia, QDate::currentDate().toString(u"dd/MM/yyyy"_s), true);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(
        Uno(u"SELECT SUM(VALOR) FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia + u"'"_s),
        u"4001.5"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), cierres + 1);

    // Opening it again shows the stored count and the counted amount of the account.
    guion->Dialogo([](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        EXPECT_EQ(b.TxtCantidad[0]->text(), u"3"_s);
        EXPECT_EQ(b.TxtTotal->text(), u"4001,50"_s);
        EXPECT_EQ(b.ListView1->topLevelItem(0)->text(2), u"4001,5"_s);
        return int(QDialog::Rejected);
    });
    ContarBilletes(nullptr, Guia, QString(), true);
}

TEST_F(Billetes, GuiaVaciaOInexistenteNoAbre)
{
    guion->MsgBox(vb::OK, u"Primero debe seleccionar una Guia de Carga!!"_s);
    ContarBilletes(nullptr, u"  "_s, QString(), true);
    guion->MsgBox(vb::OK, u"El numero de Guia ingresado no existe!!!"_s);
    ContarBilletes(nullptr, u"000100000099X"_s, QString(), true);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 0);
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 0);
}
