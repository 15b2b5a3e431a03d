#include "AperturaCaja.h"
#include "BusquedaCodigo.h"
#include "Capturas.h"
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "FrmSalidaCaja.h"
#include "Lib_FrmCons3.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "core/SesionCaja.h"
#include "frmDatosLIVA.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Guia = u"000100000002X"_s;

// The cash-movement screen as the route-collections window opens it for the demo's open
// trip, its prints recorded.
class SalidaCaja : public SesionCaja
{
protected:
    void SetUp() override
    {
        SesionCaja::SetUp();
        demo = Lineas();
        Abrir();
    }
    void Abrir()
    {
        v = std::make_unique<FrmSalidaCaja>();
        v->Recepcion = Guia;
        v->TC_DEFAULT = u"EGRC"_s;
        v->CUENTA_DEFAULT = u"1110101"_s;
        v->Imprimir = [this](const PedidoAsientoMovimiento &p) {
            impresos.push_back(p.numero + (p.formato80mm ? u" 80mm"_s : u" A4"_s));
        };
        v->Cargar();
        v->PonerTexto(u"Observaciones"_s, u"Gastos Reparto "_s + Guia);
        v->show();
        QApplication::setActiveWindow(v.get());
    }
    void TearDown() override
    {
        v.reset();
        SesionCaja::TearDown();
    }
    QLineEdit *Linea(const QString &campo) { return static_cast<QLineEdit *>(v->Caja(campo)); }
    int Lineas()
    {
        return Cuenta(u"FROM MV_ASIENTOS WHERE CPTE_ORIGEN = '000100000002X' AND TC = 'EGRC'"_s)
            - demo;
    }

    int demo = 0;
    GuionDialogos guion;
    std::unique_ptr<FrmSalidaCaja> v;
    QStringList impresos;
};

} // namespace

TEST_F(SalidaCaja, AbreConLosValoresDelViaje)
{
    EXPECT_EQ(v->windowTitle(), u"Movimientos de Caja"_s);
    EXPECT_EQ(v->Texto(u"TC"_s), u"EGRC"_s);
    EXPECT_EQ(v->lblTC->text(), u"EGRESO DE CAJA"_s);
    EXPECT_EQ(v->Texto(u"Cuenta"_s), u"1110101"_s);
    EXPECT_EQ(v->lblcuenta->text(), u"CAJA PESOS"_s);
    EXPECT_EQ(v->Texto(u"CuentaContra"_s), u"5110001"_s);
    // The imputation account's description comes with its check, not with the load.
    EXPECT_EQ(v->lblCuentaContra->text(), u"..."_s);
    EXPECT_EQ(v->Texto(u"Fecha"_s), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(v->Texto(u"Observaciones"_s), u"Gastos Reparto 000100000002X"_s);
    EXPECT_EQ(v->CmbTipo->currentText(), u"Egresos"_s);
    EXPECT_EQ(v->cboUNegocio->currentText(), u"   1 CASA CENTRAL"_s);
    EXPECT_FALSE(v->Texto(u"NUMERO"_s).trimmed().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), v->Caja(u"Importe"_s));
    Linea(u"Importe"_s)->setText(u"1500,00"_s);
    ASSERT_TRUE(CapturarPantalla(v.get(), nullptr, u"FrmSalidaCaja.png"_s));
}

// Every field's message, the box keeping the focus; passing boxes take their stored form.
TEST_F(SalidaCaja, MensajesDeCadaCampo)
{
    const struct
    {
        const char *campo;
        const char *texto;
        const char *mensaje; // empty: passes
        const char *queda; // the box's text after a pass
    } casos[] = {
        {"Fecha", "32/13/2026", "Debe ingresar un formato de fecha válido.", ""},
        {"Fecha", "01/01/1990",
            "La fecha ingresada no respeta los rangos informados en la configuración", ""},
        {"Cuenta", " ", "Debe ingresar una cuenta", ""},
        {"Cuenta", "9999", "La cuenta ingresada es incorrecta.", ""},
        {"Cuenta", "5110001",
            "La cuenta ingresada es incorrecta. Debe ser una cuenta utilizada como "
            "Debitos/Creditos bancarios",
            ""},
        {"Cuenta", "ef", "", "1110101"},
        {"Importe", "12a", "Debe ingresar un valor numerico", ""},
        {"Importe", "-12,5", "", "-12,50"},
        {"Importe", "0", "", "0,00"},
        {"TC", " ", "Debe ingresar un tipo de comprobante", ""},
        {"TC", "ZZZZ", "El TC ingresado no es válido", ""},
        {"TC", "CBCT", "SOLO SE PERMITE EGRC O PGFP", ""},
        {"SUCURSAL", " ", "Debe ingresar un número de comprobante", ""},
        {"SUCURSAL", "1", "", "0001"},
        {"NUMERO", "41", "", "00000041"},
        {"LETRA", "", "Debe ingresar un número de comprobante", ""},
        {"CuentaContra", "", "Debe ingresar una cuenta de contra partida", ""},
        {"CuentaContra", "9999", "La cuenta ingresada no es válida", ""},
        {"CuentaContra", "111", "La cuenta ingresada no es válida, NO PUDE SER CUENTA TITULO", ""},
        {"Observaciones", "", "", ""},
    };
    for (const auto &k : casos) {
        const QString campo = QString::fromUtf8(k.campo);
        const QString mensaje = QString::fromUtf8(k.mensaje);
        SCOPED_TRACE(std::string(k.campo) + " '" + k.texto + "'");
        v->PonerTexto(campo, QString::fromUtf8(k.texto));
        if (!mensaje.isEmpty())
            guion->MsgBox(vb::OK, mensaje);
        v->CampoValida(v->Caja(campo));
        EXPECT_EQ(v->HayError, !mensaje.isEmpty());
        EXPECT_FALSE(guion->Pendientes());
        if (mensaje.isEmpty() && *k.queda) {
            EXPECT_EQ(v->Texto(campo), QString::fromUtf8(k.queda));
        }
        if (!mensaje.isEmpty()) {
            EXPECT_EQ(guion->Mostrados().back().titulo, u"QV - Aviso al Usuario"_s);
            if (v->Caja(campo)->isEnabled()) { // the book may lock the number boxes
                EXPECT_EQ(QApplication::focusWidget(), v->Caja(campo));
            }
        }
    }
    v->PonerTexto(u"TC"_s, u"PGFP"_s);
    v->PonerTexto(u"Fecha"_s, QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    v->CampoValida(v->Caja(u"Fecha"_s));
    EXPECT_FALSE(v->CmdComprobantes->isEnabled());
}

// F2 records the expense, shows the success label, prints the entry on the ticked formats
// (A4 first) and clears the amount for the next one with a new number.
TEST_F(SalidaCaja, F2GrabaImprimeYPreparaElSiguiente)
{
    v->ChkImprimir->setChecked(true);
    v->ChkImprimirComandera->setChecked(true);
    const QString numero = v->Texto(u"NUMERO"_s);
    Linea(u"Importe"_s)->setFocus();
    QTest::keyClicks(Linea(u"Importe"_s), u"15x00"_s);
    EXPECT_EQ(Linea(u"Importe"_s)->text(), u"1500"_s) << "letters do not enter an amount";
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F2);
    EXPECT_EQ(Lineas(), 2);
    EXPECT_TRUE(v->lblmensaje->isVisible());
    EXPECT_EQ(impresos, QStringList({numero + u" A4"_s, numero + u" 80mm"_s}));
    EXPECT_EQ(v->Texto(u"Importe"_s), QString());
    EXPECT_EQ(v->Texto(u"Observaciones"_s), u"Egreso de caja"_s);
    EXPECT_NE(v->Texto(u"NUMERO"_s), numero);
    EXPECT_EQ(Uno(u"SELECT DETALLE FROM MV_ASIENTOS WHERE NUMERO = '"_s + numero
                  + u"' AND SECUENCIA = 2"_s),
        u"Gastos Reparto 000100000002X"_s);
}

// A number another desk took is retried with the next one: after five refusals the stop
// message, nothing written or cleared; the next success announces the number it used.
TEST_F(SalidaCaja, NumeroDuplicadoReintentaCincoVecesYAvisa)
{
    Ejecutar(u"CREATE TRIGGER T_DUPLICADO BEFORE INSERT ON MV_APLICACION BEGIN INSERT INTO "
             "V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('EGRC', '0001', "
             "'00000001', 'X'); END"_s);
    v->ChkImprimir->setChecked(true);
    v->PonerTexto(u"Importe"_s, u"250"_s);
    guion->MsgBox(vb::OK,
        u"Se ha detectado la numeracion duplicada!\r\nCambie la misma y vuelva a intentarlo!"_s);
    v->EjecutarAccion(u"grabar"_s);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(guion->Mostrados().back().titulo, u"Atención"_s);
    EXPECT_EQ(Lineas(), 0);
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_EQ(v->Texto(u"Importe"_s), u"250,00"_s);
    ASSERT_FALSE(v->NumeroAsignado.isEmpty());

    Ejecutar(u"DROP TRIGGER T_DUPLICADO"_s);
    const QString asignado = v->NumeroAsignado;
    guion->MsgBox(vb::OK, u"El numero asignado es: "_s + asignado);
    v->EjecutarAccion(u"GRABAR"_s);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Lineas(), 2);
    EXPECT_TRUE(v->NumeroAsignado.isEmpty());
}

// A book that lets the number be changed: a number typed that is not a whole number is
// refused by the book whatever the answer; Ignore records nothing (no entry lines, no
// control row, the book where it was) and tells no success; the data stay for correction.
TEST_F(SalidaCaja, UnNumeroTecleadoQueNoEsNumeroNoGrabaNada)
{
    Ejecutar(u"UPDATE V_TA_CPTE SET MODIFICANUMERACION = 'SI' WHERE CODIGO = 'EGRC'"_s);
    Abrir();
    ASSERT_TRUE(v->Caja(u"NUMERO"_s)->isEnabled());
    const QString libro = u"SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'EGRC'"_s;
    const QString antes = Uno(libro);
    const int controles = Cuenta(u"FROM V_MV_CTROL_CPTE"_s);
    v->ChkImprimir->setChecked(true);
    Linea(u"NUMERO"_s)->setFocus();
    QTest::keyClicks(Linea(u"NUMERO"_s), u"41,5"_s);
    Linea(u"Importe"_s)->setFocus();
    QTest::keyClicks(Linea(u"Importe"_s), u"120"_s);
    guion->MsgBox(vb::Ignore, u"no es un número"_s);
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F2);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Lineas(), 0);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CTROL_CPTE"_s), controles);
    EXPECT_EQ(Uno(libro), antes);
    EXPECT_FALSE(v->lblmensaje->isVisible());
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_EQ(v->Texto(u"NUMERO"_s), u"41,5"_s);
    EXPECT_EQ(v->Texto(u"Importe"_s), u"120,00"_s);
}

// A refusal that is not a duplicate number is shown; nothing is printed and the operator's
// data stay for correction.
TEST_F(SalidaCaja, ErrorDeGrabacionNoImprimeNiLimpia)
{
    Ejecutar(u"CREATE TRIGGER T_FALLA BEFORE INSERT ON MV_APLICACION BEGIN SELECT "
             "RAISE(ABORT, 'vinculo rechazado'); END"_s);
    v->ChkImprimir->setChecked(true);
    v->PonerTexto(u"Importe"_s, u"99"_s);
    guion->MsgBox(vb::OK, u"vinculo rechazado"_s);
    v->EjecutarAccion(u"GRABAR"_s);
    EXPECT_EQ(Lineas(), 0);
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_EQ(v->Texto(u"Importe"_s), u"99,00"_s);
    EXPECT_EQ(v->Texto(u"Observaciones"_s), u"Gastos Reparto 000100000002X"_s);
    EXPECT_FALSE(v->lblmensaje->isVisible());
}

// A run-time error while the movement is recorded is shown with the routine's name and
// its answers; Abort leaves the movement unrecorded, nothing printed, the data kept.
TEST_F(SalidaCaja, FallaAlGrabarSeMuestraConActualizarDatos)
{
    Ejecutar(u"ALTER TABLE MV_EJERCICIOS RENAME TO MV_EJERCICIOS_APARTE"_s);
    v->ChkImprimir->setChecked(true);
    v->PonerTexto(u"Importe"_s, u"75"_s);
    guion->MsgBox(vb::Abort, u"MV_EJERCICIOS"_s);
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F2);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_FALSE(guion->Mostrados().empty());
    EXPECT_TRUE(guion->Mostrados().back().titulo.contains(u"ActualizarDatos"_s))
        << guion->Mostrados().back().titulo.toStdString();
    Ejecutar(u"ALTER TABLE MV_EJERCICIOS_APARTE RENAME TO MV_EJERCICIOS"_s);
    EXPECT_EQ(Lineas(), 0);
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_EQ(v->Texto(u"Importe"_s), u"75,00"_s);
}

// The recording is one step in one transaction: a run-time error inside it (the entry
// number read after BEGIN) rolls everything back, so Retry, once the cause is gone, writes
// the movement once: two entry lines, one trip link, one control row, the book moved by one.
TEST_F(SalidaCaja, ReintentarTrasUnaFallaGrabaElMovimientoUnaSolaVez)
{
    // The error box of the recording answers Retry after the operator mended the cause.
    struct Reparador : DialogosGuion
    {
        using DialogosGuion::MsgBox;
        std::function<void()> alMostrar;
        int MsgBox(const QString &texto, int botones, const QString &titulo) override
        {
            if (alMostrar && titulo.contains(u"ActualizarDatos"_s))
                std::exchange(alMostrar, nullptr)();
            return DialogosGuion::MsgBox(texto, botones, titulo);
        }
    };
    auto propio = std::make_unique<Reparador>();
    Reparador &dialogos = *propio;
    auto anterior = InstalarDialogos(std::move(propio));
    const QString libro = u"SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'EGRC'"_s;
    const int siguiente = Uno(libro).toInt();
    const int controles = Cuenta(u"FROM V_MV_CTROL_CPTE WHERE TC = 'EGRC'"_s);
    const int vinculos = Cuenta(u"FROM MV_APLICACION WHERE TCO_ORIGEN = 'EGRC'"_s);
    const QString numero = v->Texto(u"NUMERO"_s);
    Ejecutar(u"ALTER TABLE MV_EJERCICIOS RENAME TO MV_EJERCICIOS_APARTE"_s);
    dialogos.alMostrar
        = [] { Ejecutar(u"ALTER TABLE MV_EJERCICIOS_APARTE RENAME TO MV_EJERCICIOS"_s); };
    dialogos.MsgBox(vb::Retry, u"MV_EJERCICIOS"_s);
    Linea(u"Importe"_s)->setFocus();
    QTest::keyClicks(Linea(u"Importe"_s), u"75"_s);
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F2);
    EXPECT_FALSE(dialogos.Pendientes());
    InstalarDialogos(std::move(anterior));
    EXPECT_EQ(Lineas(), 2);
    EXPECT_EQ(Cuenta(u"FROM MV_ASIENTOS WHERE TC = 'EGRC' AND NUMERO = '"_s + numero + u"'"_s), 2);
    EXPECT_EQ(Cuenta(u"FROM MV_APLICACION WHERE TCO_ORIGEN = 'EGRC'"_s), vinculos + 1);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CTROL_CPTE WHERE TC = 'EGRC'"_s), controles + 1);
    EXPECT_EQ(Uno(libro).toInt(), siguiente + 1);
    EXPECT_TRUE(v->lblmensaje->isVisible());
}

// "Datos Comprobante": the dialog gets the absolute amount, the imputation's description
// and the date; accepted, the recording carries the VAT-book block; a later F2 does not.
TEST_F(SalidaCaja, DatosComprobanteSoloParaEsaGrabacion)
{
    v->PonerTexto(u"Importe"_s, u"0"_s);
    guion->MsgBox(vb::OK, u"Debe informar el importe y la imputacion"_s);
    v->CmdComprobantes_Click();

    v->PonerTexto(u"Importe"_s, u"-121"_s);
    v->CampoValida(v->Caja(u"CuentaContra"_s));
    CajasLibroIva recibidas;
    v->PedirDatosIva = [&](const CajasLibroIva &c) {
        recibidas = c;
        CajasLibroIva r = c;
        r[liva::CONDIVA] = u"   1"_s;
        r[liva::ivacuit] = u"20-12345678-6"_s;
        r[liva::AlicIva] = u"21,00"_s;
        r[liva::ImporteIVA] = u"21,00"_s;
        r[liva::NetoGravado] = u"100,00"_s;
        r[liva::TOTAL2] = u"121,00"_s;
        r[liva::LIVA_SUC] = u"0003"_s;
        r[liva::LIVA_NRO] = u"00000077"_s;
        r[liva::LIVA_LET] = u"A"_s;
        return std::optional<CajasLibroIva>(r);
    };
    const QString numero = v->Texto(u"NUMERO"_s);
    v->CmdComprobantes_Click();
    EXPECT_EQ(recibidas[liva::TOTAL], u"121,00"_s);
    EXPECT_EQ(recibidas[liva::CuentaDesc], u"GASTOS DE REPARTO"_s);
    EXPECT_EQ(recibidas[liva::LIVA_TC], u"FCC"_s);
    EXPECT_EQ(recibidas[liva::FechaSubDiario], v->Texto(u"Fecha"_s));
    EXPECT_TRUE(FilasSon(u"SELECT LIVA_TC, LIVA_TOTAL, CABNOMBRE, LIVA_NRO FROM MV_ASIENTOS "
                         "WHERE NUMERO = '"_s
            + numero + u"' AND SECUENCIA = 1"_s,
        {{"FCC", "121", "GASTOS DE REPARTO", "00000077"}}));

    const QString segundo = v->Texto(u"NUMERO"_s);
    v->PonerTexto(u"Importe"_s, u"50"_s);
    v->EjecutarAccion(u"GRABAR"_s);
    EXPECT_TRUE(
        FilasSon(u"SELECT LIVA_TC, LIVA_TOTAL, CABNOMBRE FROM MV_ASIENTOS WHERE NUMERO = '"_s
                + segundo + u"' AND SECUENCIA = 1"_s,
            {{"<null>", "<null>", "<null>"}}));
}

// The route-collections window's command: the screen for the trip, modal, with the
// trip's concept; what the operator records there is in the database afterwards.
TEST_F(SalidaCaja, CargarGastosRepartoAbreLaPantallaDelViaje)
{
    v.reset();
    guion->Dialogo([](QDialog &d) {
        auto &p = dynamic_cast<FrmSalidaCaja &>(d);
        EXPECT_EQ(p.Recepcion, Guia);
        EXPECT_EQ(p.TC_DEFAULT, u"EGRC"_s);
        EXPECT_EQ(p.CUENTA_DEFAULT, u"1110101"_s);
        EXPECT_EQ(p.Texto(u"Observaciones"_s), u"Gastos Reparto "_s + Guia);
        p.PonerTexto(u"Importe"_s, u"320"_s);
        p.EjecutarAccion(u"GRABAR"_s);
        return int(QDialog::Rejected);
    });
    CargarGastosReparto(nullptr, u" "_s + Guia + u" "_s);
    EXPECT_EQ(Lineas(), 2);
}

// Neither the guide nor the trip's state is checked: a blank guide and a finished trip
// open the screen as any guide does.
TEST_F(SalidaCaja, SinGuiaOViajeFinalizadoAbre)
{
    v.reset();
    for (const QString &guia : {u"  "_s, u"000100000001X"_s}) {
        guion->Dialogo([&guia](QDialog &d) {
            auto &p = dynamic_cast<FrmSalidaCaja &>(d);
            EXPECT_EQ(p.Recepcion, guia.trimmed());
            EXPECT_EQ(p.Texto(u"Observaciones"_s), u"Gastos Reparto "_s + guia.trimmed());
            return int(QDialog::Rejected);
        });
        CargarGastosReparto(nullptr, guia);
        EXPECT_FALSE(guion->Pendientes()) << guia.toStdString();
    }
}

// The screen loads with the program's icon.
TEST_F(SalidaCaja, CargaConElIconoDelPrograma)
{
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::red);
    ASSERT_TRUE(dibujo.save(QDir(Carpetas::Programa()).filePath(u"dalvect.ico"_s), "ICO"));
    FrmSalidaCaja otra;
    otra.Recepcion = Guia;
    otra.Cargar();
    EXPECT_FALSE(otra.windowIcon().isNull());
}

// The screen's boxes refuse a NUL character, as every prepared form's do: the box keeps
// its text, the operator is told, and nothing is recorded with it.
TEST_F(SalidaCaja, UnCaracterNuloSeRechazaEnLasCajas)
{
    for (const QString &campo : {u"Observaciones"_s, u"Importe"_s}) {
        SCOPED_TRACE(campo.toStdString());
        QWidget *caja = v->Caja(campo);
        const QString antes = v->Texto(campo);
        QApplication::clipboard()->setText(u"12"_s + QChar(u'\0') + u"3"_s);
        caja->setFocus();
        guion->MsgBox(vb::OK, u"carácter nulo"_s);
        // The screen's own keys aside: what its edit menu or the mouse pastes.
        QMetaObject::invokeMethod(caja, "paste");
        EXPECT_EQ(v->Texto(campo), antes);
        EXPECT_FALSE(guion->Pendientes());
    }
    EXPECT_EQ(Lineas(), 0);
}

// The concept takes at most 254 characters, typed, pasted or put in by the screen's own
// steps, and that is what the movement records.
TEST_F(SalidaCaja, ConceptoDeHasta254Caracteres)
{
    auto *caja = static_cast<QPlainTextEdit *>(v->Caja(u"Observaciones"_s));
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, QString(250, u'a') + u"bcdefgh"_s);
    EXPECT_EQ(v->Texto(u"Observaciones"_s), QString(250, u'a') + u"bcde"_s);
    QTextCursor cursor = caja->textCursor();
    cursor.setPosition(10);
    caja->setTextCursor(cursor);
    QApplication::clipboard()->setText(u"XYZ"_s);
    QMetaObject::invokeMethod(caja, "paste");
    EXPECT_EQ(v->Texto(u"Observaciones"_s), QString(250, u'a') + u"bcde"_s);
    v->PonerTexto(u"Observaciones"_s, QString(300, u'z'));
    EXPECT_EQ(v->Texto(u"Observaciones"_s), QString(254, u'z'));

    v->PonerTexto(u"Importe"_s, u"10"_s);
    Linea(u"Importe"_s)->setFocus();
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F2);
    ASSERT_EQ(Lineas(), 2);
    EXPECT_EQ(Uno(u"SELECT MAX(LENGTH(DETALLE)) FROM MV_ASIENTOS WHERE CPTE_ORIGEN = '"_s + Guia
                  + u"' AND TC = 'EGRC'"_s),
        u"254"_s);
}

// While the code search is open, F2 and Esc do nothing.
TEST_F(SalidaCaja, BusquedaAbiertaSoloAtiendeF5)
{
    v->PonerTexto(u"Importe"_s, u"10"_s);
    v->BusquedaCodigo1->show();
    Linea(u"Importe"_s)->setFocus();
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F2);
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_Escape);
    EXPECT_EQ(Lineas(), 0);
    EXPECT_TRUE(v->isVisible());
}

// Closing saves the operator's state: the print choice comes back for that user only and
// never becomes a setting of every operator; the date comes back as today's, not the one
// left in the box.
TEST_F(SalidaCaja, EstadoDelUsuarioSinFechaVieja)
{
    v->ChkImprimir->setChecked(true);
    v->PonerTexto(u"Fecha"_s, u"01/02/2030"_s);
    v->EjecutarAccion(u"SALIR"_s);
    EXPECT_EQ(Cuenta(u"FROM TA_CONFIGURACION WHERE CLAVE LIKE 'FOND_%'"_s), 0);
    const auto abrir = [] {
        auto p = std::make_unique<FrmSalidaCaja>();
        p->Recepcion = Guia;
        p->TC_DEFAULT = u"EGRC"_s;
        p->Cargar();
        return p;
    };
    auto otra = abrir();
    EXPECT_TRUE(otra->ChkImprimir->isChecked());
    EXPECT_EQ(otra->Texto(u"Fecha"_s), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    otra.reset();
    Sesion::Actual().gUsuario = u"COBRADOR"_s;
    EXPECT_FALSE(abrir()->ChkImprimir->isChecked());
}

namespace {

// The lookup list answered by choosing the row that shows `texto` (none: cancelled); the
// statement it showed goes to `sql`.
std::function<int(QDialog &)> Elegir(const QString &texto, QString *sql)
{
    return [=](QDialog &d) {
        auto &f = dynamic_cast<Lib_FrmCons3 &>(d);
        *sql = f.Sql;
        if (texto.isEmpty()) {
            f.reject();
            return f.result();
        }
        QList<QTreeWidgetItem *> items;
        for (int c = 0; c < f.ListView1->columnCount() && items.isEmpty(); ++c)
            items = f.ListView1->findItems(texto, Qt::MatchExactly, c);
        EXPECT_FALSE(items.isEmpty()) << texto.toStdString();
        if (!items.isEmpty())
            f.ListView1->setCurrentItem(items.first());
        f.CmdAceptar->click();
        return f.result();
    };
}

} // namespace

// F5 looks up the focused box by its Tag: the accounts without a payment method of the
// cash and bank accounts for the imputation, the voucher types for the type; the chosen
// code is checked as if Enter had been pressed. A cancelled lookup empties the box and its
// check says so; a box without a Tag opens nothing.
TEST_F(SalidaCaja, F5ConsultaSegunLaCaja)
{
    QString sql;
    Linea(u"CuentaContra"_s)->setFocus();
    guion->Dialogo(Elegir(u"GASTOS DE REPARTO"_s, &sql));
    QTest::keyClick(Linea(u"CuentaContra"_s), Qt::Key_F5);
    EXPECT_TRUE(sql.contains(u"MA_CUENTAS"_s)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(
        u"(MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1"_s))
        << sql.toStdString();
    EXPECT_EQ(v->Texto(u"CuentaContra"_s), u"5110001"_s);
    EXPECT_EQ(v->lblCuentaContra->text(), u"GASTOS DE REPARTO"_s);
    EXPECT_NE(QApplication::focusWidget(), v->Caja(u"CuentaContra"_s)) << "Enter moved on";

    // (The key is only pressed: its release in the box opens the code search.)
    Linea(u"TC"_s)->setFocus();
    guion->Dialogo(Elegir({}, &sql));
    guion->MsgBox(vb::OK, u"Debe ingresar un tipo de comprobante"_s);
    QTest::keyPress(Linea(u"TC"_s), Qt::Key_F5);
    EXPECT_TRUE(sql.contains(u"VT_TA_CPTE"_s)) << sql.toStdString();
    EXPECT_FALSE(sql.contains(u"MEDIODEPAGO"_s));
    EXPECT_TRUE(v->Texto(u"TC"_s).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), v->Caja(u"TC"_s));

    // A box with no lookup is checked as if Enter had been pressed in it: an empty amount is
    // refused and keeps the focus, a number takes its form and the focus moves on.
    v->PonerTexto(u"TC"_s, u"EGRC"_s);
    Linea(u"Importe"_s)->setFocus();
    guion->MsgBox(vb::OK, u"Debe ingresar un valor numerico"_s);
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F5);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(QApplication::focusWidget(), v->Caja(u"Importe"_s));
    QTest::keyClicks(Linea(u"Importe"_s), u"12"_s);
    QTest::keyClick(Linea(u"Importe"_s), Qt::Key_F5);
    EXPECT_EQ(v->Texto(u"Importe"_s), u"12,00"_s);
    EXPECT_NE(QApplication::focusWidget(), v->Caja(u"Importe"_s));
}

// The business units: the user's own first, else the first unit there is; then every unit
// whose code begins with "A", the one already listed left out.
TEST_F(SalidaCaja, UnidadesDeNegocioDelUsuarioOLaPrimera)
{
    Ejecutar(u"INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('A001', 'AGENCIA "
             "UNO'), ('A002', 'AGENCIA DOS')"_s);
    Ejecutar(u"UPDATE TA_USUARIOS SET UNEGOCIO = 'A002' WHERE NOMBRE = 'COBRADOR'"_s);
    const struct
    {
        const char *usuario;
        QStringList unidades;
    } casos[] = {
        {"DEMO", {u"   1 CASA CENTRAL"_s, u"A001 AGENCIA UNO"_s, u"A002 AGENCIA DOS"_s}},
        {"COBRADOR", {u"A002 AGENCIA DOS"_s, u"A001 AGENCIA UNO"_s}},
        {"NADIE", {u"   1 CASA CENTRAL"_s, u"A001 AGENCIA UNO"_s, u"A002 AGENCIA DOS"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.usuario);
        Sesion::Actual().gUsuario = QString::fromUtf8(k.usuario);
        v->CargarUnidadesNegocio();
        QStringList vistas;
        for (int i = 0; i < v->cboUNegocio->count(); ++i)
            vistas << v->cboUNegocio->itemText(i);
        EXPECT_EQ(vistas, k.unidades);
        EXPECT_EQ(v->cboUNegocio->currentIndex(), 0);
    }
}

// The success banner comes and goes without moving the fields or the buttons.
TEST_F(SalidaCaja, ElCartelDeExitoNoMueveLaPantalla)
{
    QApplication::processEvents();
    const QRect importe = v->Caja(u"Importe"_s)->geometry();
    const QRect guardar = v->CmdGuardar->geometry();
    const QSize tamano = v->size();
    v->PonerTexto(u"Importe"_s, u"450"_s);
    v->EjecutarAccion(u"GRABAR"_s);
    ASSERT_TRUE(v->lblmensaje->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(v->Caja(u"Importe"_s)->geometry(), importe);
    EXPECT_EQ(v->CmdGuardar->geometry(), guardar);
    EXPECT_EQ(v->size(), tamano);
    ASSERT_TRUE(CapturarPantalla(v.get(), nullptr, u"FrmSalidaCaja_Grabado.png"_s));
    QMouseEvent movimiento(QEvent::MouseMove, QPointF(5, 5), v->mapToGlobal(QPointF(5, 5)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v.get(), &movimiento);
    EXPECT_FALSE(v->lblmensaje->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(v->CmdGuardar->geometry(), guardar);
    EXPECT_EQ(v->size(), tamano);
}

// A check that cannot be made (a lookup that fails, an amount beyond what an amount can
// hold) goes to the error box and fails the field: Enter stays in the box with what the
// operator typed, and the movement is not recorded with a value nobody checked.
TEST_F(SalidaCaja, UnValorQueNoSePuedeComprobarNoPasa)
{
    Ejecutar(u"DROP TABLE MA_CUENTAS"_s);
    Ejecutar(u"DROP VIEW VT_TA_CPTE"_s);
    const struct
    {
        const char *campo, *texto, *mensaje;
    } casos[] = {{"Cuenta", "1110101", "La cuenta ingresada es incorrecta."},
        {"CuentaContra", "1110101", "La cuenta ingresada no es válida"},
        {"TC", "EGRC", "El TC ingresado no es válido"},
        {"Importe", "1000000000000000", "Debe ingresar un valor numerico"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.campo);
        const QString campo = QString::fromUtf8(k.campo);
        v->PonerTexto(campo, QString::fromUtf8(k.texto));
        guion->MsgBox(vb::OK, u"Ha ocurrido el Siguiente Error"_s)
            .MsgBox(vb::OK, QString::fromUtf8(k.mensaje));
        QWidget *caja = v->Caja(campo);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_TRUE(v->HayError);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(v->Texto(campo), QString::fromUtf8(k.texto));
    }
}
