#pragma once

#include "FilasPlanilla.h"
#include "TransaccionGuion.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class clsAccesoDatos;
class RegistroCobranza;

// One row of the vouchers list as the recording reads it: its check box, its key (to find
// the row again) and the row data (document, amounts, collected amount and concept).
struct FilaCobranza
{
    bool marcada = false;
    QString clave;
    FilaComprobante datos;
};

// What a recording run reads from the main window.
struct EntradaGrabacion
{
    std::vector<FilaCobranza> filas; // every row of the vouchers list, in list order
    QString cuentaCaja; // the chosen cash account (CuentaDeItem of the combo's item)
    QString guia; // the guide box text, as it stands
    QString fechaCobranza; // the collection-date box text
    bool modoViaje = true; // "COBRANZA POR REPARTO" checked
    bool cobrarHabilitado = true; // "[F2] Grabar Cobranzas" enabled
    QString unegocio; // the window's business unit (UNegocioActual)
    bool huboError = false; // the window's HuboError before the run
    // Called with each reception-detail line as it is composed (AgregaDetalleRecepcion).
    std::function<void(const QString &)> alAgregarDetalle;
};

// A receipt committed by the run.
struct ReciboGrabado
{
    int fila = -1; // index of its row in EntradaGrabacion::filas
    QString tipo; // "CBCT" or "CBFP"
    QString numero; // branch, number and letter (13 characters)
    qint32 numeroAsiento = 0;
};

// A checked voucher that another desk collected between the trip's load and its recording:
// nothing was recorded for it.
struct VoucherYaCobrado
{
    int fila = -1;
    QString tipo;
    QString id; // branch, number and letter
    QString cuenta;
    Moneda saldoPlanilla; // the balance the list showed
    Moneda saldoActual; // the balance when its receipt was to be recorded
};

// What a run leaves for the window.
struct ResultadoGrabacion
{
    bool ignorada = false; // another run was under way: nothing was done
    bool huboError = false; // the window's new HuboError: reload the trip only when false
    bool fallo = false; // the run was refused or stopped before its end
    std::vector<ReciboGrabado> recibos; // committed receipts, in order: untick their rows
    std::vector<VoucherYaCobrado> yaCobrados; // left out: collected meanwhile elsewhere
    QStringList detalleRecepcion; // every reception-detail line composed by the run
    QString fechaCobranza; // the text the collection-date box must show now
    QString unegocio; // UNegocioActual fitted to four characters
};

// The recording of collections: every checked row of the vouchers list with a collected
// amount above zero becomes one receipt "CBCT" ("CBFP" for a voucher "FP"), letter "X",
// booked to the chosen cash account, recorded in one write transaction of its own on the
// main connection: its receipt and entry numbers are taken, the voucher's balance is read
// again and the voucher book advanced inside it, so that desks recording at the same time
// wait for each other instead of colliding. A voucher whose balance went down since the
// list was loaded (another desk collected it) is left out and the operator told; every other
// receipt is applied to its voucher up to the balance the database holds when the receipt is
// recorded, which may be above the one the list shows. The run stops at
// the first receipt that fails (the receipts already committed stay); a run that reaches its end
// says "Comprobantes Aplicados con éxito!!!", also when it had nothing to record, unless every
// receipt it had to record was left out. Messages go through Dialogos(); the progress banner
// shows the run.
//
// A run started while another is under way (the banner lets the event loop run) is
// ignored.
class GrabacionCobranzas
{
public:
    ResultadoGrabacion ActualizarDatos(const EntradaGrabacion &entrada);

    // True while a run is under way.
    static bool EnCurso();

    // The cash account of an item of the cash-account list: its text from the 200th
    // character on, trimmed.
    static QString CuentaDeItem(const QString &textoItem);

    // Records one prepared receipt on the connection: its statements in one transaction,
    // then the commit. On failure everything of the receipt is rolled back and one AUX_ERR
    // row holds the statement that failed; no message is shown.
    static bool GrabarRecibo(
        clsAccesoDatos &bd, const RegistroCobranza &recibo, TransaccionGuion::Fallo &fallo);
    // The same inside a transaction already open (the numbers were taken in it).
    static bool GrabarRecibo(clsAccesoDatos &bd, TransaccionGuion &transaccion,
        const QStringList &sentencias, TransaccionGuion::Fallo &fallo);
    // A voucher's balance as it stands, read inside the receipt's transaction with the
    // dialect's locking hint: the amount the trip's list holds (`importe`) less what is paid
    // now, as the list computed it; zero when nothing is owed on it.
    static Moneda SaldoActual(
        clsAccesoDatos &bd, const ClaveDocumento &documento, const Moneda &importe);
    // The operator's message that names the vouchers left out because another desk
    // collected them.
    static QString MensajeYaCobrados(const std::vector<VoucherYaCobrado> &vouchers);
    // The operator's message for a receipt that failed: the server's description and,
    // for a duplicate key, what it means.
    static QString MensajeFallo(
        const TransaccionGuion::Fallo &fallo, const RegistroCobranza &recibo);

    static const QString SinCuenta; // the cash-account refusal
    static const QString SinTipoRegistro; // the register-type refusal
    static const QString Exito; // "Comprobantes Aplicados con éxito!!!"
};
