/*
 * Tests the payment dialogs by driving their real widgets: currency and rate, card data, the list
 * of payment methods and the cheque print data, plus the setup of the payment grid. For dialogs
 * opened by a function, a handler is queued in guion before the call; it works the dialog, closes
 * it and returns its result, and the test then checks the caller's variables. Message boxes are
 * answered the same way, so each answer is queued before the click that brings up the box. The
 * other dialogs are created directly, loaded with Form_Load and read through their public members.
 */
#include "Captura.h"
#include "DialogosGuion.h"
#include "FrmCotiz.h"
#include "FrmDatosImpresionCheque.h"
#include "FrmDatosTarjeta.h"
#include "FrmDispMediosDePago.h"
#include "GrillasMediosPago.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "UCTecladoNum.h"
#include <QHeaderView>
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The card dialog's observations box, whatever its kind, and its text.
QWidget *CajaObservaciones(const QDialog &d)
{
    // Searching by the bound field name finds the box whether it is a single-line or a multi-line
    // widget.
    for (QWidget *w : d.findChildren<QWidget *>())
        if (w->property("DataField").toString() == u"OBSERVACIONES")
            return w;
    return nullptr;
}
QString TextoObservaciones(const QDialog &d)
{
    QWidget *caja = CajaObservaciones(d);
    if (auto *varias = qobject_cast<QPlainTextEdit *>(caja))
        return varias->toPlainText();
    auto *una = qobject_cast<QLineEdit *>(caja);
    // With no box, or one of another kind, the marker text makes the comparison fail readably
    // instead of reading through a null pointer.
    return una ? una->text() : u"<ninguna>"_s;
}

// Each test gets its own dialog script and a session with known decimals.
class DialogosMediosDePago : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so the values set after it are the ones the dialogs see. Two
        // decimals give amounts such as 3500,00.
        SesionDePrueba::SetUp();
        Sesion::Actual().gCantidadDecimales = u"2"_s;
        Sesion::Actual().gColorFondo = 0xC0FFFF;
    }
    GuionDialogos guion;
};

TEST_F(DialogosMediosDePago, GrillaDeMediosDePago)
{
    QWidget formulario;
    QTableWidget grilla(&formulario);
    grilla.setColumnCount(3);
    grilla.setRowCount(5);
    // The table owns this item. It stands for old content that the setup has to remove.
    grilla.setItem(0, 0, new QTableWidgetItem(u"viejo"_s));
    // Column widths are measured in the form's font, so the expected widths use the same one.
    const QFontMetrics medidas(formulario.font());
    // The widths lie on either side of the 8000-twip limit at 15 twips a pixel: at 533 column 3 is
    // 4 characters wide, at 534 it is 16.
    for (const int pixeles : {533, 534}) { // 7995 and 8010 twips
        const int twips = pixeles * 15;
        grilla.resize(pixeles, 200);
        InicializaGridsMP(grilla, formulario);
        EXPECT_EQ(grilla.columnCount(), 18);
        EXPECT_EQ(grilla.rowCount(), 1);
        EXPECT_EQ(grilla.item(0, 0), nullptr);
        EXPECT_EQ(grilla.horizontalHeaderItem(7)->text(), u"Importe"_s);
        EXPECT_EQ(grilla.horizontalHeaderItem(16)->text(), u"Moneda"_s);
        EXPECT_EQ(
            grilla.columnWidth(3), medidas.horizontalAdvance(QString(twips > 8000 ? 16 : 4, u'X')));
        for (const int oculta : {9, 10, 11, 13, 14, 15, 16, 17})
            EXPECT_TRUE(grilla.isColumnHidden(oculta)) << oculta;
    }
    // A larger font gives wider columns.
    QFont grande = formulario.font();
    grande.setPointSize(grande.pointSize() * 2);
    formulario.setFont(grande);
    // Taken before the second setup, since that call overwrites the width.
    const int antes = grilla.columnWidth(1);
    InicializaGridsMP(grilla, formulario);
    EXPECT_GT(grilla.columnWidth(1), antes);
}

TEST_F(DialogosMediosDePago, MonedaYCotizacion)
{
    // Currency 3, rate proposed for today, quantity 10: the amount is rate × quantity.
    QString moneda = u"3"_s, cotizacion, cantidad = u"10"_s, importe;
    guion->Dialogo([](QDialog &d) {
        auto &c = static_cast<FrmCotiz &>(d);
        EXPECT_EQ(c.windowTitle(), u"Ingrese Moneda y Cotización"_s);
        EXPECT_EQ(c.CmbMoneda->currentText(), u"EUROS"_s);
        // A currency given by the caller is fixed and cannot be changed in the dialog.
        EXPECT_FALSE(c.CmbMoneda->isEnabled());
        EXPECT_EQ(c.TxtCotiz->text(), u"1125,4"_s);
        c.show();
        // The keypad writes into the last box that had the focus.
        c.TxtCotiz->setFocus();
        // Lets the focus change be delivered before the keypad is used, as the keypad depends on
        // it.
        QApplication::processEvents();
        // C empties the proposed rate; without it the digits would not make 350. The amount then
        // follows each key, ending at 350 × 10 = 3500,00.
        c.UCTecladoNum1->Pulsar(u"C"_s);
        for (const char16_t *t : {u"3", u"5", u"0"})
            c.UCTecladoNum1->Pulsar(QString::fromUtf16(t));
        EXPECT_EQ(c.TxtImporte->text(), u"3500,00"_s);
        EXPECT_TRUE(GuardarCaptura(c, u"moneda_cotizacion"_s));
        c.CmdOK->click();
        return c.result();
    });
    PideCotizacion(moneda, cotizacion, cantidad, importe, u"31/12/2099"_s);
    EXPECT_EQ(moneda, u"3"_s);
    EXPECT_EQ(cotizacion, u"350"_s);
    EXPECT_EQ(cantidad, u"10"_s);
    EXPECT_EQ(importe, u"3500,00"_s);

    // A rate that is no number or zero keeps the dialog open; Cancel returns the boxes.
    moneda.clear();
    cantidad.clear();
    guion->Dialogo([this](QDialog &d) {
        auto &c = static_cast<FrmCotiz &>(d);
        EXPECT_EQ(c.CmbMoneda->currentIndex(), -1);
        // Two refusals are expected in this order, the first for abc and the second for 0. Both
        // answers must be queued before the first click on Accept.
        guion->MsgBox(vb::OK, u"El campo cotización debe ser numérico"_s);
        guion->MsgBox(vb::OK, u"La cotización no puede ser un Cero (0)"_s);
        c.TxtCotiz->setText(u"abc"_s);
        c.CmdOK->click();
        c.TxtCotiz->setText(u"0"_s);
        c.CmdOK->click();
        c.TxtCotiz->setText(u"-2"_s);
        // The amount is recalculated by hand because setText is not typing. An empty quantity
        // counts as 0, so -2 gives 0,00.
        c.ObtieneTxtImporte();
        c.CmdCancelar->click();
        return c.result();
    });
    PideCotizacion(moneda, cotizacion, cantidad, importe, u"31/12/2099"_s);
    EXPECT_EQ(moneda, u"0"_s);
    // Cancel skips the checks: the negative rate goes back to the caller as it stands in the box.
    EXPECT_EQ(cotizacion, u"-2"_s);
    EXPECT_EQ(importe, u"0,00"_s);

    // A currency number that names no list position (0, or no number) selects nothing and
    // comes back as "0", with no error box.
    for (const char16_t *numero : {u"0", u"abc"}) {
        moneda = QString::fromUtf16(numero);
        guion->Dialogo([](QDialog &d) {
            auto &c = static_cast<FrmCotiz &>(d);
            EXPECT_EQ(c.CmbMoneda->currentIndex(), -1);
            c.CmdCancelar->click();
            return c.result();
        });
        PideCotizacion(moneda, cotizacion, cantidad, importe, u"31/12/2099"_s);
        EXPECT_EQ(moneda, u"0"_s) << QString::fromUtf16(numero).toStdString();
    }
}

// A rate, or a rate by quantity, beyond the amount range: typed, the amount stays empty;
// Accept refuses it with a message and the dialog stays open with what was typed.
TEST_F(DialogosMediosDePago, CotizacionFueraDeRangoSeRechaza)
{
    QString moneda = u"3"_s, cotizacion, cantidad = u"10"_s, importe;
    guion->Dialogo([this](QDialog &d) {
        auto &c = static_cast<FrmCotiz &>(d);
        c.show();
        c.TxtCotiz->setFocus();
        c.TxtCotiz->selectAll();
        // Twenty nines are too large as a rate on their own, before any multiplication.
        QTest::keyClicks(c.TxtCotiz, QString(20, u'9'));
        QTest::keyClick(c.TxtCotiz, Qt::Key_Return);
        EXPECT_TRUE(c.TxtImporte->text().isEmpty());
        guion->MsgBox(vb::OK, u"La cotización por la cantidad excede el importe máximo"_s);
        c.CmdOK->click();
        // The result is still 0 because the refused Accept did not close the dialog.
        EXPECT_EQ(c.result(), 0);
        c.TxtCotiz->setFocus();
        c.TxtCotiz->selectAll();
        QTest::keyClicks(c.TxtCotiz, u"1000"_s);
        c.TxtCantidad->setFocus();
        c.TxtCantidad->selectAll();
        // Here the rate, 1000, is acceptable, but 1000 × 999999999999999 is nearly 10^18 and
        // beyond the range.
        QTest::keyClicks(c.TxtCantidad, QString(15, u'9'));
        guion->MsgBox(vb::OK, u"La cotización por la cantidad excede el importe máximo"_s);
        c.CmdOK->click();
        EXPECT_EQ(c.TxtCantidad->text(), QString(15, u'9'));
        c.TxtCantidad->selectAll();
        QTest::keyClicks(c.TxtCantidad, u"2"_s);
        c.CmdOK->click();
        return c.result();
    });
    PideCotizacion(moneda, cotizacion, cantidad, importe, u"31/12/2099"_s);
    EXPECT_EQ(cotizacion, u"1000"_s);
    // After the quantity is corrected to 2, the same dialog accepts: 1000 × 2 = 2000,00.
    EXPECT_EQ(importe, u"2000,00"_s);
}

// A currency number with a fraction names the position it rounds to, halves to even.
TEST_F(DialogosMediosDePago, UnNumeroDeMonedaConDecimalesSeRedondea)
{
    // One is subtracted before rounding, so it is the list position that rounds to even: 2.5
    // becomes 1.5 and gives 2, while 1.5 becomes 0.5 and gives 0. 0.4 becomes -0.6 and gives -1,
    // no selection.
    for (const auto &[numero, posicion] : std::vector<std::pair<QString, int>>{
             {u"2.6"_s, 2}, {u"2.4"_s, 1}, {u"2.5"_s, 2}, {u"1.5"_s, 0}, {u"0.4"_s, -1}}) {
        SCOPED_TRACE(numero.toStdString());
        QString moneda = numero, cotizacion, cantidad, importe;
        // -2 is no possible index, so a handler that never ran is not taken for an empty
        // selection.
        int elegida = -2;
        guion->Dialogo([&](QDialog &d) {
            auto &c = static_cast<FrmCotiz &>(d);
            elegida = c.CmbMoneda->currentIndex();
            c.CmdCancelar->click();
            return c.result();
        });
        PideCotizacion(moneda, cotizacion, cantidad, importe, u"31/12/2099"_s);
        EXPECT_EQ(elegida, posicion);
        // The caller gets the position plus one, not its own text: 2.5 comes back as 3 and 0.4 as
        // 0.
        EXPECT_EQ(moneda, QString::number(posicion + 1));
    }
}

TEST_F(DialogosMediosDePago, DatosDeTarjeta)
{
    // A card reading needs number, holder and a third part between & signs; one separator or none
    // is refused. The leading B may be in either case.
    EXPECT_FALSE(LeerBandaTarjeta(u"%B1&X"_s));
    EXPECT_FALSE(LeerBandaTarjeta(u"4509"_s));
    const auto lectura = LeerBandaTarjeta(u"%b4509123412341234&PEREZ/JUAN&2512101"_s);
    ASSERT_TRUE(lectura);
    EXPECT_EQ(lectura->numero, u"4509123412341234"_s);
    EXPECT_EQ(lectura->titular, u"PEREZ/JUAN"_s);

    QString socio = u"viejo"_s, cupon, cuotas = u"3"_s, autorizacion, observaciones;
    guion->Dialogo([this](QDialog &d) {
        auto &t = static_cast<FrmDatosTarjeta &>(d);
        t.show();
        EXPECT_EQ(t.lblTarjeta->text(), u"1110301 - TARJETAS DE CREDITO A COBRAR"_s);
        EXPECT_EQ(t.Campo(u"SOCIO"_s)->text(), u"viejo"_s);
        // A card read fills number and holder and moves to the coupon.
        QLineEdit *socioCampo = t.Campo(u"SOCIO"_s);
        socioCampo->setFocus();
        socioCampo->setText(u"%B4509123412341234&PEREZ/JUAN&2512101"_s);
        // The reading is taken apart on Enter; setting the text alone does not do it.
        QTest::keyClick(socioCampo, Qt::Key_Return);
        EXPECT_EQ(socioCampo->text(), u"4509123412341234"_s);
        EXPECT_EQ(TextoObservaciones(t), u"PEREZ/JUAN"_s);
        EXPECT_EQ(t.focusWidget(), t.Campo(u"CUPONNRO"_s));
        // A coupon missing: Yes keeps the dialog open, No returns what there is.
        guion->MsgBox(vb::Yes, u"son Obligatorios"_s);
        t.CmdAceptar->click();
        // Yes returns to the dialog, so there is no result yet and the same dialog can be accepted
        // again below.
        EXPECT_EQ(t.result(), 0);
        EXPECT_TRUE(GuardarCaptura(t, u"datos_tarjeta"_s));
        guion->MsgBox(vb::No, u"son Obligatorios"_s);
        t.CmdAceptar->click();
        return t.result();
    });
    PideDatosTarjetaCredito(u"1110301"_s, u"TARJETAS DE CREDITO A COBRAR"_s, socio, cupon, cuotas,
        autorizacion, observaciones);
    EXPECT_EQ(socio, u"4509123412341234"_s);
    // Answering No accepts the data with the coupon still empty.
    EXPECT_EQ(cupon, QString());
    EXPECT_EQ(cuotas, u"3"_s);
    EXPECT_EQ(observaciones, u"PEREZ/JUAN"_s);

    // A typed number longer than 10 keeps its first ten digits; Esc empties everything.
    guion->Dialogo([](QDialog &d) {
        auto &t = static_cast<FrmDatosTarjeta &>(d);
        t.show();
        QLineEdit *socioCampo = t.Campo(u"SOCIO"_s);
        socioCampo->setText(u"4509-1234-1234-1234"_s);
        QTest::keyClick(socioCampo, Qt::Key_Return);
        // The dashes are dropped before cutting: 4509123412341234 becomes 4509123412. A number
        // read from a card, as above, keeps its 16 digits.
        EXPECT_EQ(socioCampo->text(), u"4509123412"_s);
        QTest::keyClick(t.Campo(u"CUOTAS"_s), Qt::Key_Escape);
        return t.result();
    });
    PideDatosTarjetaCredito(u"1"_s, u"X"_s, socio, cupon, cuotas, autorizacion, observaciones);
    EXPECT_TRUE(socio.isEmpty() && cuotas.isEmpty() && observaciones.isEmpty());
}

// Esc cancels wherever the focus is, on "&Aceptar" too: the caller gets empty card data.
// The observations are a multi-line box with a vertical scroll bar: Enter starts a new line
// and the focus stays there; what is typed holds 254 characters at most.
TEST_F(DialogosMediosDePago, TarjetaCanceladaConEscYObservacionesEnVariasLineas)
{
    // All five values start filled, so the cancel has to empty each of them.
    QString socio = u"4509123412"_s, cupon = u"77"_s, cuotas = u"3"_s, autorizacion = u"A1"_s,
            observaciones = u"PEREZ/JUAN"_s;
    guion->Dialogo([](QDialog &d) {
        auto &t = static_cast<FrmDatosTarjeta &>(d);
        t.show();
        QWidget *caja = CajaObservaciones(t);
        auto *varias = qobject_cast<QPlainTextEdit *>(caja);
        EXPECT_NE(varias, nullptr) << "a multi-line box";
        // If the box is of another kind the test has already failed, but the handler still goes on
        // to close the dialog.
        if (varias) {
            EXPECT_EQ(varias->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            varias->setFocus();
            // The cursor goes to the end so that the new line follows the holder's name.
            varias->moveCursor(QTextCursor::End);
            QTest::keyClick(varias, Qt::Key_Return);
            QTest::keyClicks(varias, u"pago en mostrador"_s);
            EXPECT_EQ(t.focusWidget(), varias);
            EXPECT_EQ(varias->toPlainText(), u"PEREZ/JUAN\npago en mostrador"_s);
            QTest::keyClicks(varias, QString(300, u'x'));
            // The text already has 28 characters: 10 for the name, 1 line break and 17 typed. So
            // 226 of the 300 fit.
            EXPECT_EQ(varias->toPlainText().size(), 254);
        }
        t.CmdAceptar->setFocus();
        QTest::keyClick(t.CmdAceptar, Qt::Key_Escape);
        return t.result();
    });
    PideDatosTarjetaCredito(u"1110301"_s, u"TARJETAS DE CREDITO A COBRAR"_s, socio, cupon, cuotas,
        autorizacion, observaciones);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ((QStringList{socio, cupon, cuotas, autorizacion, observaciones}),
        QStringList(5, QString()));
}

TEST_F(DialogosMediosDePago, MediosDePagoDisponibles)
{
    // One account has a blank code and must be left out; the other is in lower case and must be
    // listed in capitals.
    Ejecutar(
        u"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
        "('1110399', 'sin codigo', '  ', 'TJ'), ('1110398', 'vales de almacen', 'va', 'VL')"_s);
    FrmDispMediosDePago d;
    // The dialog is not run modally, so the test loads it itself and can keep using it after
    // Accept and Cancel.
    d.Form_Load();
    d.show();
    QStringList codigos;
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        codigos << d.ListView1->topLevelItem(i)->text(0);
    EXPECT_TRUE(codigos.contains(u"EF"_s));
    EXPECT_TRUE(codigos.contains(u"VA"_s));
    EXPECT_FALSE(codigos.contains(QString()));
    EXPECT_TRUE(GuardarCaptura(d, u"medios_de_pago_disponibles"_s));
    // Nothing selected: empty, as a cancel.
    d.ListView1->clearSelection();
    d.CmdAceptar->click();
    EXPECT_EQ(d.pValorRetorno, QString());
    // value(0) gives null when nothing matches, which the next check catches before the row is
    // used.
    QTreeWidgetItem *vales = d.ListView1->findItems(u"VA"_s, Qt::MatchExactly).value(0);
    ASSERT_NE(vales, nullptr);
    EXPECT_EQ(vales->text(1), u"VALES DE ALMACEN"_s);
    d.ListView1->setCurrentItem(vales);
    d.CmdAceptar->click();
    EXPECT_EQ(d.pValorRetorno, u"VA"_s);
    d.CmdCancelar->click();
    // Cancel clears the VA left by the previous Accept, so no old choice reaches the caller.
    EXPECT_EQ(d.pValorRetorno, QString());
}

// Each account with the picture of its kind; a header click sorts by that column, always
// ascending.
TEST_F(DialogosMediosDePago, IconosYOrdenDeLosMediosDePago)
{
    Ejecutar(u"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
             "('1110397', 'tarjeta visa', 'tv', 'TJ'), ('1110398', 'vales de almacen', 'va', "
             "'VL')"_s);
    FrmDispMediosDePago d;
    d.Form_Load();
    // EF2 shares the cash picture, CH and BN share one, and VA has a payment method with no
    // picture of its own, hence OTRO.
    const std::pair<const char *, const char *> casos[]
        = {{"EF", "EF"}, {"EF2", "EF"}, {"CH", "CT"}, {"BN", "CT"}, {"TV", "TJ"}, {"VA", "OTRO"}};
    for (const auto &[codigo, clave] : casos) {
        const QTreeWidgetItem *fila
            = d.ListView1->findItems(QString::fromLatin1(codigo), Qt::MatchExactly).value(0);
        ASSERT_NE(fila, nullptr) << codigo;
        EXPECT_EQ(
            fila->data(0, FrmDispMediosDePago::RolImagen).toString(), QString::fromLatin1(clave))
            << codigo;
        // The key alone would not show that the right picture is displayed, so the drawn pixels
        // are compared too.
        EXPECT_EQ(fila->icon(0).pixmap(16).toImage(),
            d.Imagen(QString::fromLatin1(clave)).pixmap(16).toImage())
            << codigo;
    }
    const auto columna = [&](int c) {
        QStringList textos;
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            textos << d.ListView1->topLevelItem(i)->text(c);
        return textos;
    };
    // Column 1 comes twice in a row: a second click on the same header must not reverse the order.
    for (int c : {1, 1, 2, 0}) {
        // Emitting the signal stands in for the mouse click, so the test does not depend on where
        // the header is drawn.
        Q_EMIT d.ListView1->header()->sectionClicked(c);
        QStringList ordenados = columna(c);
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(columna(c), ordenados) << "column " << c;
    }
}

// An account whose checks cannot be read: each failed check, Ignore, goes on with the
// next, and the account is listed with the picture of no kind; the rows after it follow.
TEST_F(DialogosMediosDePago, UnaCuentaQueNoSePuedeComprobarSeListaComoOtro)
{
    Ejecutar(u"ALTER TABLE MA_CUENTAS RENAME TO CUENTAS_GUARDADAS"_s);
    // Read whole (as the checks read it), the row of code "ef2" fails; the list's own
    // query does not read that column.
    Ejecutar(u"CREATE VIEW MA_CUENTAS AS SELECT CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, "
             "TIPOVISTA, CASE WHEN CODIGOOPCIONAL = 'EF2' THEN json('ilegible') ELSE TITULO END "
             "AS TITULO, CAJAYBANCO, MONEDA FROM CUENTAS_GUARDADAS"_s);
    // One answer for each of the three checks that fail on that row; a box too few would leave an
    // answer pending.
    for (int i = 0; i < 3; ++i)
        guion->MsgBox(vb::Ignore, u"JSON"_s);
    FrmDispMediosDePago d;
    d.Form_Load();
    EXPECT_FALSE(guion->Pendientes());
    const QTreeWidgetItem *fila = d.ListView1->findItems(u"EF2"_s, Qt::MatchExactly).value(0);
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(fila->data(0, FrmDispMediosDePago::RolImagen).toString(), u"OTRO"_s);
    EXPECT_FALSE(fila->text(1).isEmpty());
    EXPECT_FALSE(fila->text(2).isEmpty());
    // These accounts keep their own pictures, so the failure stays with the one row.
    for (const char *codigo : {"CH", "EF"}) {
        const QTreeWidgetItem *otra
            = d.ListView1->findItems(QString::fromLatin1(codigo), Qt::MatchExactly).value(0);
        ASSERT_NE(otra, nullptr) << codigo;
        EXPECT_NE(otra->data(0, FrmDispMediosDePago::RolImagen).toString(), u"OTRO"_s) << codigo;
    }
}

TEST_F(DialogosMediosDePago, DatosDeImpresionDeCheque)
{
    FrmDatosImpresionCheque d;
    d.pNroCheque = u"m-0000000123"_s;
    d.pPagueseA = u"MOLINO SAN JOSE S.A."_s;
    d.Form_Load();
    d.show();
    EXPECT_EQ(d.lblNroCheque->text(), u"M-0000000123"_s);
    // Capitals are for display; the caller's number keeps its lower-case m.
    EXPECT_EQ(d.pNroCheque, u"m-0000000123"_s);
    EXPECT_EQ(d.txtPagueseA->text(), u"MOLINO SAN JOSE S.A."_s);
    QTest::keyClick(d.txtPagueseA, Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Escape);
    // Neither Enter in the payee box nor Esc closes this dialog, so it takes a button to leave it.
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(GuardarCaptura(d, u"datos_impresion_cheque"_s));
    d.txtPagueseA->setText(u"OTRO"_s);
    d.CmdCancelar->click();
    EXPECT_FALSE(d.pAcepto);
    // The edited payee is not copied back on Cancel.
    EXPECT_EQ(d.pPagueseA, u"MOLINO SAN JOSE S.A."_s);
    // Showing the dialog again does not reload it: OTRO is still in the box, and Accept now copies
    // it.
    d.show();
    d.chkNoALaOrden->setChecked(true);
    d.CmdAceptar->click();
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pPagueseA, u"OTRO"_s);
    // The option is returned as the text True, not as a boolean.
    EXPECT_EQ(d.pNoAlaOrden, u"True"_s);
}

} // namespace
