#pragma once

#include "Moneda.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class clsAccesoDatos;
class clsTotales;

// What one collection receipt is built from: the paid voucher as its list row gives it,
// the receipt's number and entry number as the numbering gave them, and the values of the
// window and the session the run read.
struct DatosRecibo
{
    // The paid voucher.
    QString tipoComprobante; // "FC", "FP"... (trimmed)
    QString idComprobante; // 13 characters: branch, number, letter
    QString cuenta; // the customer's account
    Moneda cobrado; // collected amount (above zero)
    Moneda saldo; // the voucher's balance
    QString concepto; // the concept, already fitted to 100 and never blank
    Moneda importeOriginal; // the voucher's amount (the row's "Importe Original")

    // The receipt.
    QString tipoRecibo; // "CBCT" or "CBFP"
    QString sucursal; // four digits
    QString numero; // eight digits
    QString letra = QStringLiteral("X");
    QString tipoRegistro; // register type as ObtieneTipoRegCont gives it
    qint32 numeroAsiento = 0;

    // Where it is booked.
    QString cuentaCaja; // the cash account of the debit line
    QString codigoCaja; // cash-box code of the entry lines (CodigoCaja)
    QString unegocio; // the window's business unit (UNegocioActual)
    QString fechaAsiento; // collection date text of the entry lines
    QString fechaCabecera; // date box text of the header (read as a date)
    QString periodo; // the configured period as text
    QString moneda = QStringLiteral("   1");
    QString guia; // the guide box text as read at the start of the run (untrimmed)
    bool modoViaje = true; // trip mode: the receipt is linked to the trip

    // Session values.
    QString usuario; // gUsuario
    QDateTime momento; // workstation time of the recording (FechaHora_Grabacion)
};

// The statements that record one collection receipt, in the order they enter its
// statement list: the debit entry line (cash account), the credit entry line (customer
// account), an empty entry, the application of the receipt to the paid voucher, the
// receipt header (V_MV_CPTE), an empty entry and, in the trip mode, the receipt's link to
// the trip ('VJ') and one more empty entry. Building it also gives the lines of the
// reception-detail label, three per receipt. Nothing is sent to the server.
//
// Values reach the statements as SQL literals of the connection (FormatoSql): amounts
// with "." as the decimal mark, texts quoted with their apostrophes doubled, dates in the
// engine's form. The application carries the collected amount up to the balance; on a
// balance of zero or below it carries 0 (the rest of the receipt is an advance).
class RegistroCobranza
{
public:
    // Reads the customer's data from VT_CLIENTES; fills the totals record with the
    // receipt's amounts and takes both entry lines' amount from its mTotal.
    RegistroCobranza(clsAccesoDatos &bd, clsTotales &totales, const DatosRecibo &datos);

    const DatosRecibo &Datos() const { return datos_; }
    // The statement list, empty entries included.
    const QStringList &Sentencias() const { return sentencias_; }
    // The reception-detail lines, in the order they were composed.
    const QStringList &Detalle() const { return detalle_; }
    // The receipt as one script: "BEGIN TRANSACTION ", a carriage return, then a carriage
    // return and each entry of the list, then a carriage return.
    QString Script() const;
    // Branch, number and letter joined (13 characters).
    QString NumeroRecibo() const;
    // The amount applied to the voucher (zero when it has no balance left).
    Moneda Aplicado() const { return aplicado_; }

    // "CBFP" for a voucher of type "FP" (any case), else "CBCT".
    static QString TipoRecibo(const QString &tipoComprobante);
    // The cash-box code of the entry lines, four characters: the cash register `caja`
    // (fitted to four characters in the caller's variable); when it is blank and a user is
    // logged in, the user's IDCAJA in TA_USUARIOS (system MORVELT).
    static QString CodigoCaja(clsAccesoDatos &bd, QString &caja, const QString &usuario);
    // The date text as the statements carry it: an es-AR date (or the engine's ISO form)
    // as the engine's date or date-and-time literal. ErrorVB 13 when it is no date.
    static QString LiteralFecha(const clsAccesoDatos &bd, const QString &texto);
    // The number a text begins with (blanks skipped, "." as the decimal mark), written back
    // as a number text with the regional decimal comma.
    static QString TextoNumeroInicial(const QString &texto);

private:
    void LineaAsiento(const QString &cuenta, const QString &lado, const Moneda &importe);
    void Aplicacion();
    void Cabecera();
    void VinculoViaje();
    // The entry date and its literal, read from the text once for both entry lines.
    // ErrorVB 13 when it is no date.
    const QDateTime &FechaAsiento();

    clsAccesoDatos &bd_;
    clsTotales &totales_;
    DatosRecibo datos_;
    QStringList sentencias_;
    QStringList detalle_;
    Moneda aplicado_;
    int secuencia_ = 0;
    std::optional<QDateTime> fechaAsiento_;
    QString literalFechaAsiento_;
};
