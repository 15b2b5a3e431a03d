/*
 * Drives the small dialogs and the mouse-wheel helper with simulated keys, clicks and events, and
 * checks what they show and hand back. Boxes opened by a blocking call are answered by steps
 * queued in a GuionDialogos, so each step is queued before the call that opens its box. The other
 * forms are built directly: their input members are set, Form_Load is run where the form has one,
 * show follows, and the results are read from the form's members. Session values, the default
 * locale and an environment variable are shared by the whole process, so what one test sets there
 * can reach the next.
 */
#include "Captura.h"
#include "DialogosGuion.h"
#include "FrmImgNew.h"
#include "FrmIncrementaCuotas.h"
#include "FrmInputBox.h"
#include "FrmMsgBox.h"
#include "Sesion.h"
#include "clsMW.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DialogosPequenos, CajaDeIngreso)
{
    GuionDialogos guion;
    clsInputBox caja;
    caja.Titulo = u"Contraseñas"_s;
    caja.TextoDetalle = u"Ingrese la clave"_s;
    caja.RespuestaDefault = u"  propuesta  "_s;
    caja.SetIcono(3);
    // 70000 does not fit in 16 bits, so the call throws; the same box must still open normally
    // afterwards.
    EXPECT_THROW(caja.SetIcono(70000), ErrorVB);
    // Accepting without touching the line returns the proposal as it is.
    guion->Dialogo([](QDialog &d) {
        // The queued function plays the operator: it shows the form, types into it and returns the
        // dialog's result, from which Abrir decides between the text and an empty string. The cast
        // holds only because Abrir opens a FrmInputBox.
        auto &f = static_cast<FrmInputBox &>(d);
        EXPECT_EQ(f.windowTitle(), u"Contraseñas"_s);
        EXPECT_EQ(f.lblDescripcion->text(), u"Ingrese la clave"_s);
        f.show();
        EXPECT_TRUE(GuardarCaptura(f, u"caja_de_ingreso"_s));
        QTest::keyClick(f.txtFields, Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(caja.Abrir(), u"  propuesta  "_s);
    // Esc returns the empty text whatever was typed.
    guion->Dialogo([](QDialog &d) {
        auto &f = static_cast<FrmInputBox &>(d);
        f.show();
        f.txtFields->setText(u"escrito"_s);
        QTest::keyClick(f.txtFields, Qt::Key_Escape);
        return f.result();
    });
    EXPECT_EQ(caja.Abrir(), QString());

    // The caller-driven box with the numeric filter.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Here the test itself keeps the form and reads pAcepto after each showing, instead of getting
    // a text from Abrir.
    FrmInputBox pt(nullptr, true);
    pt.pLimiteIngreso = 1;
    pt.show();
    QTest::keyClicks(pt.txtFields, u"1a.5 -2,x"_s);
    // The filter works key by key and does not check that the whole is a number: the letters and
    // the space are dropped, the point becomes the locale's comma, and a minus in the middle or a
    // second comma stays.
    EXPECT_EQ(pt.txtFields->text(), u"1,5-2,"_s);
    pt.CmdCancelar->click();
    EXPECT_FALSE(pt.pAcepto);
    // Esc cancels as the button does, after an accepted showing too.
    pt.show();
    // Accepting first leaves pAcepto true, so the Esc that follows proves that cancelling resets
    // it rather than leaving the earlier answer.
    pt.CmdAceptar->click();
    EXPECT_TRUE(pt.pAcepto);
    pt.show();
    QTest::keyClick(pt.txtFields, Qt::Key_Escape);
    EXPECT_FALSE(pt.isVisible());
    EXPECT_FALSE(pt.pAcepto);
}

// The numeric filter takes the digits 0 to 9, the minus sign and the decimal mark; digits of
// other scripts are discarded as letters are.
TEST(DialogosPequenos, FiltroNumericoDeCeroANueve)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    FrmInputBox pt(nullptr, true);
    pt.pLimiteIngreso = 1;
    pt.show();
    // Keys of other scripts, as a keyboard sends them (QTest types only Latin-1 keys).
    for (const QChar c : u"7\u0663\u0967-1\uFF15x0.5"_s) {
        // An ASCII character gets its key code, which for letters is that of the capital; the
        // others get code 0 and travel only in the event's text, so the filter has to judge that
        // text.
        QKeyEvent tecla(QEvent::KeyPress, c.unicode() < 128 ? int(c.toUpper().unicode()) : 0,
            Qt::NoModifier, QString(c));
        QApplication::sendEvent(pt.txtFields, &tecla);
    }
    EXPECT_EQ(pt.txtFields->text(), u"7-10,5"_s);
    pt.CmdCancelar->click();
}

TEST(DialogosPequenos, IconoYCaracterDeClave)
{
    GuionDialogos guion;
    clsInputBox caja;
    // The picture by number: 0, 4 and any other number give the default one.
    const auto imagen = [&](int icono) {
        // Opens the box once per icon number and copies its picture out while the dialog still
        // exists; the form is never shown, and the Rejected result ends Abrir.
        QImage vista;
        caja.SetIcono(icono);
        guion->Dialogo([&](QDialog &d) {
            vista = static_cast<FrmInputBox &>(d).ImgPrincipal->pixmap().toImage();
            return int(QDialog::Rejected);
        });
        caja.Abrir();
        return vista;
    };
    const QImage porDefecto = imagen(0);
    EXPECT_FALSE(porDefecto.isNull());
    EXPECT_EQ(imagen(4), porDefecto);
    EXPECT_EQ(imagen(7), porDefecto);
    const QImage candado = imagen(3);
    EXPECT_NE(candado, porDefecto);
    // These pictures are compared with the default one only, not with each other.
    for (int icono : {1, 2, 5, 6})
        EXPECT_NE(imagen(icono), porDefecto) << icono;

    // The password character hides the text; without one it shows as typed.
    for (const QString &caracter : {u"*"_s, QString()}) {
        caja.PassWordChar = caracter;
        guion->Dialogo([&](QDialog &d) {
            auto &f = static_cast<FrmInputBox &>(d);
            // The echo mode changes only what is drawn; the text handed back is the typed one in
            // both rounds.
            EXPECT_EQ(f.txtFields->echoMode(),
                caracter.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
            f.txtFields->setText(u"clave"_s);
            f.CmdAceptar->click();
            return f.result();
        });
        EXPECT_EQ(caja.Abrir(), u"clave"_s);
    }
}

TEST(DialogosPequenos, Cuotas)
{
    Sesion::Actual().gCantidadDecimales = u"2"_s;
    FrmIncrementaCuotas d;
    // The raw value counts ten-thousandths. With two decimals 1234,5678 is shown as 1234,57;
    // cancelling leaves the member untouched, while accepting reads the amount back from the box,
    // hence 12345700.
    d.pImporte = Moneda::DesdeCrudo(12345678); // 1234,5678
    d.Form_Load();
    d.show();
    EXPECT_EQ(d.txtImporte->text(), u"1234,57"_s);
    EXPECT_EQ(d.DTPicker1->date(), QDate::currentDate());
    // Unlike the input box, this form ignores Esc and stays open.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(GuardarCaptura(d, u"adicionar_cuotas"_s));
    d.CmdCancelar->click();
    EXPECT_FALSE(d.pAcepto);
    EXPECT_EQ(d.pImporte, Moneda::DesdeCrudo(12345678));
    EXPECT_EQ(d.pCantidadCuotas, 0);
    d.show();
    d.txtCantCuotas->setText(u"6"_s);
    d.CmdAceptar->click();
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pCantidadCuotas, 6);
    EXPECT_EQ(d.pImporte, Moneda::DesdeCrudo(12345700));
    EXPECT_EQ(d.pVencimientoInicial, QDate::currentDate());
    // Drops the decimals setting so that later tests start from a fresh session.
    Sesion::Reiniciar();
}

// A number of installments beyond 32 bits, or an amount beyond the currency range, is
// refused with a message: the dialog stays open and hands back nothing until corrected.
TEST(DialogosPequenos, CuotasFueraDeRango)
{
    GuionDialogos guion;
    Sesion::Actual().gCantidadDecimales = u"2"_s;
    FrmIncrementaCuotas d;
    d.pImporte = Moneda::DesdeEntero(100);
    d.Form_Load();
    d.show();
    const auto tipear = [](QLineEdit *caja, const QString &texto) {
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    };
    // 4294967302 is 2^32 + 6: cut to 32 bits it would pass for a believable 6 installments.
    tipear(d.txtCantCuotas, u"4294967302"_s);
    guion->MsgBox(vb::OK, u"La cantidad de cuotas \"4294967302\" está fuera de rango."_s);
    d.CmdAceptar->click();
    EXPECT_FALSE(d.pAcepto);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pCantidadCuotas, 0);
    tipear(d.txtCantCuotas, u"3"_s);
    tipear(d.txtImporte, u"9999999999999999"_s);
    guion->MsgBox(vb::OK, u"El importe \"9999999999999999\" está fuera de rango."_s);
    d.CmdAceptar->click();
    EXPECT_FALSE(d.pAcepto);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pImporte, Moneda::DesdeEntero(100));
    tipear(d.txtImporte, u"12"_s);
    d.CmdAceptar->click();
    // Nothing left in the script means that both refusals really showed their message.
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pCantidadCuotas, 3);
    EXPECT_EQ(d.pImporte, Moneda::DesdeEntero(12));
    Sesion::Reiniciar();
}

TEST(DialogosPequenos, ImagenYAviso)
{
    struct Caso
    {
        // The picture keeps its proportions and is only ever shrunk, by the tighter of the two
        // ratios: 300x300 in 100x50 gives 1/3 and 1/6, so 50x50, while 40x30 already fits and
        // stays.
        QSizeF imagen, caja, esperado;
    };
    const Caso casos[] = {
        {{200, 100}, {100, 100}, {100, 50}},
        {{100, 200}, {100, 100}, {50, 100}},
        {{40, 30}, {100, 100}, {40, 30}},
        {{300, 300}, {100, 50}, {50, 50}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AjustarTamano(c.imagen, c.caja), c.esperado);

    QTemporaryDir dir;
    QImage imagen(200, 100, QImage::Format_RGB32);
    imagen.fill(Qt::darkBlue);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            imagen.setPixel(x, y, qRgb(230, 180, 0));
    const QString ruta = dir.filePath(u"logo.png"_s);
    ASSERT_TRUE(imagen.save(ruta));
    FrmImgNew ver;
    ver.pImagen = ruta;
    ver.Form_Load();
    ver.show();
    ver.resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(ver.windowTitle(), ruta);
    EXPECT_TRUE(GuardarCaptura(ver, u"ver_imagen"_s));
    // A path relative to the program folder is found there.
    {
        QTemporaryDir programa;
        // An unset variable reads as a null array, which differs from an empty one; the restore
        // below relies on that to choose between unsetting it and writing the old value back.
        const QByteArray anterior = qgetenv("COBRANZAS_HOME");
        qputenv("COBRANZAS_HOME", QFile::encodeName(programa.path()));
        ASSERT_TRUE(QDir(programa.path()).mkpath(u"IMAGENES"_s));
        ASSERT_TRUE(imagen.save(programa.filePath(u"IMAGENES/logo.png"_s)));
        FrmImgNew relativa;
        relativa.pImagen = u"IMAGENES/logo.png"_s;
        relativa.Form_Load();
        EXPECT_EQ(relativa.Image1.size(), QSize(200, 100));
        EXPECT_EQ(relativa.windowTitle(), u"IMAGENES/logo.png"_s);
        if (anterior.isNull())
            qunsetenv("COBRANZAS_HOME");
        else
            qputenv("COBRANZAS_HOME", anterior);
    }
    // A path of fewer than three characters: an empty window, no error.
    FrmImgNew vacia;
    vacia.pImagen = u"ab"_s;
    vacia.Form_Load();
    EXPECT_TRUE(vacia.Image1.isNull());

    FrmMsgBox aviso;
    aviso.Titulo = u"Aviso del mail"_s;
    aviso.Mensaje = u"Mensaje Enviado correctamente"_s;
    aviso.Espera = 1;
    aviso.Form_Load();
    EXPECT_EQ(aviso.windowTitle(), u"Aviso del mail"_s);
    QElapsedTimer reloj;
    reloj.start();
    aviso.show();
    EXPECT_TRUE(GuardarCaptura(aviso, u"aviso_mail"_s));
    auto *espera = aviso.findChild<QTimer *>();
    // The timer is found as a child of the form, and the same one is followed through the later
    // showings.
    ASSERT_NE(espera, nullptr);
    EXPECT_TRUE(espera->isActive());
    EXPECT_EQ(espera->interval(), 1000);
    // The event loop must run for the timer to fire; the five-second cap turns a notice that never
    // closes into a failure instead of a hang.
    while (aviso.isVisible() && reloj.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_FALSE(aviso.isVisible());
    // Waits above 32 seconds are waited too, up to the largest the member holds.
    for (const qint16 segundos : {qint16(33), qint16(40), qint16(32767)}) {
        // Each showing takes the current Espera. 33 seconds are 33000 ms, already past a signed
        // 16-bit number, and 32767 seconds are 32767000 ms, which still fit an int.
        aviso.Espera = segundos;
        aviso.show();
        EXPECT_TRUE(espera->isActive()) << segundos;
        EXPECT_EQ(espera->interval(), int(segundos) * 1000) << segundos;
        aviso.CmdAceptar->click();
        EXPECT_FALSE(espera->isActive()) << segundos;
    }
    // Without a wait it stays until "&Aceptar", which clears the message.
    aviso.Espera = 0;
    aviso.show();
    // Gives a timer wrongly started with a zero interval the chance to fire and close the notice.
    QTest::qWait(50);
    EXPECT_TRUE(aviso.isVisible());
    aviso.CmdAceptar->click();
    EXPECT_FALSE(aviso.isVisible());
    EXPECT_EQ(aviso.LblMensaje->text(), QString());
}

TEST(DialogosPequenos, RuedaDelRaton)
{
    GuionDialogos guion;
    clsMW rueda;
    QTableWidget grilla(50, 2);
    grilla.resize(200, 150);
    grilla.show();
    QScrollBar barra(Qt::Horizontal);
    barra.setRange(0, 10);
    ASSERT_TRUE(rueda.InitMouseWheel(&grilla));
    ASSERT_TRUE(rueda.InitMouseWheel(&barra));
    // A second registration of the same widget, like a null one, returns false after a message, so
    // each answer is queued before the call.
    guion->MsgBox(vb::OK, u"already subclassed"_s);
    EXPECT_FALSE(rueda.InitMouseWheel(&grilla));
    guion->MsgBox(vb::OK, u"Invalid window handle"_s);
    EXPECT_FALSE(rueda.InitMouseWheel(nullptr));

    auto girar = [](QWidget *w, int delta) {
        // Only the vertical angle is filled in, where 120 is one notch and a negative value turns
        // towards the operator.
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    // Two notches towards the operator: one line down.
    girar(grilla.viewport(), -240);
    EXPECT_EQ(grilla.verticalScrollBar()->value(), 1);
    girar(grilla.viewport(), 120);
    EXPECT_EQ(grilla.verticalScrollBar()->value(), 0);
    // The horizontal bar also follows the vertical wheel, one step for the event.
    girar(&barra, -120);
    EXPECT_EQ(barra.value(), 1);
}

} // namespace
