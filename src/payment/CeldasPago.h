#pragma once

#include "Moneda.h"

#include <QString>
#include <functional>

class CamposTotales;
class NucleoTotales;
class PagosTotales;
class PantallaTotales;
class RejillaTabla;
class RejillaTexto;

// The payment lines of the totals screen without its window: the check of each payment
// cell by the DataField of the box that edits it (MP_Cuenta, MP_Importe, MP_Clearing,
// MP_Serie, MP_Comprobante, MP_Banco, MP_Vencimiento), the lines that fill themselves
// from an account or a portfolio cheque, and the emptying of a line. It works on the
// grid's current line. The screen supplies the dialogs it opens.
class CeldasPago
{
public:
    // The screen's validation state (the flags and the card surcharge) is the totals page's:
    // one state for the whole screen.
    CeldasPago(PantallaTotales &miembros, CamposTotales &campos, RejillaTabla &rejilla,
        PagosTotales &pagos, NucleoTotales &nucleo);

    // The instalments of a card account: account, then (in and out) instalments, amount
    // with surcharge, surcharge, the line's amount, holder number, coupon, authorisation.
    // Left alone when the account has no surcharged plan or the operator cancelled the
    // plan; the account's validation goes on either way.
    std::function<void(const QString &cuenta, qint64 &cuotas, Moneda &importe, Moneda &recargo,
        Moneda &saldo, QString &socio, QString &cupon, QString &autorizacion)>
        VerCuotas;
    // The quick-entry amount box shows the line's amount.
    std::function<void(const QString &importe)> MostrarImporte;
    // The amounts of the grid painted again.
    std::function<void()> PintarImportes;

    // Validates the text for the DataField on the current line. Refused: the message is
    // shown ("Aviso al operador!!") and the result is false. Other DataFields pass. A
    // run-time error goes to the data-access error box ("CampoValida"): retry runs the
    // failing statement again, ignore goes on with the statement after it, anything else
    // leaves the cell refused.
    bool CampoValida(const QString &dataField, const QString &texto);
    // The last refusal's message (empty: accepted).
    QString UltimoMensaje() const { return mensaje_; }

    // Fills the current line from the portfolio cheque of the bank with that series "-"
    // number, appends a blank line, and empties another line that held the same cheque.
    void AgregaCheque(const QString &banco, const QString &cheque);
    // Removes the line, or blanks it when it is the only one; the totals follow.
    void PagoCpteMPVaciaLinea(int fila);
    // The same without the totals.
    void QuitarLinea(int fila);
    // Empties the cells of the row from the column `desde` to the last.
    static void BlanqueaFila(RejillaTexto &rejilla, int fila, int desde);
    // Whether any line carries an account.
    bool CargoMediosDePago() const;

    bool &mAceptando;
    bool &mValidacionFallida;
    qint64 mCuotasTarjeta = 0;
    Moneda mImporteTarjeta;

private:
    bool Rechazar(const QString &mensaje);
    bool Regla(const QString &regla, const QString &texto);
    bool ValidaCuenta(const QString &texto);
    bool ValidaImporte(const QString &texto);
    bool ValidaComprobante(const QString &texto);
    bool ValidaBanco(const QString &texto);
    bool ValidaVencimiento(const QString &texto);
    bool ControlCheque(const QString &texto);
    bool EsCuentaCheque();
    // One statement of a rule (see NucleoTotales::Sentencia).
    void Sentencia(const std::function<void()> &sentencia);
    QString Celda(int columna) const;
    void Fijar(int columna, const QString &texto);

    NucleoTotales &nucleo_;
    PantallaTotales &p_;
    CamposTotales &c_;
    RejillaTabla &g_;
    PagosTotales &pagos_;
    Moneda &mRecargoTarjeta;
    QString mensaje_;
};
