#pragma once

#include "CamposTotales.h"
#include "Moneda.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class PantallaTotales;
class RejillaTexto;

// The voucher is in a currency other than the collection's (a rate above 1): the payment
// page collects its total converted.
bool EnOtraMoneda(const PantallaTotales &p);

// The totals page's logic without its window: the recomputation of the totals from the
// members the engine handed over and the operator's changes, and the validation of each
// totals box. It works on the screen's members (a PantallaTotales) and on the model of
// its boxes; the screen copies the box texts to its widgets after each call. The card
// surcharge comes from the "Recargo" rows of the sales host form's other-concepts grid
// (FrmMvVentas::MSFlexGrid3), the form made when it does not exist yet.
class NucleoTotales
{
public:
    NucleoTotales(PantallaTotales &miembros, CamposTotales &campos);

    // Keeps the amounts as received (the load, before the first recomputation).
    void GuardarBases();
    // Keeps the boxes' texts as the previous texts (the load, after it).
    void GuardarTextosPrevios();

    void CalcularTotales(bool calcularIVA, bool reCalcularNeto);
    // The two perceptions of a sale again from the taxed net the boxes show (after a
    // change of the general discount), and the total with them. Nothing happens in a
    // purchase, when both perceptions are 0, or when the general discount is 0 unless
    // forced.
    void RecalculaPercepcion(bool forzarRecalcular);

    // Validates the box's text (already in the model) by its DataField. Refused: the
    // message is shown ("Aviso al operador!!") and the result is false. An unknown
    // DataField passes.
    bool CampoValida(const QString &dataField);
    // The refusal message of a rule without showing it (empty: accepted).
    QString UltimoMensaje() const { return mensaje_; }
    // Runs a validation rule of the screen (a totals box's or a payment cell's): a refusal
    // shows its message (read once the rule has run). True when accepted.
    // A rule runs its statements that may fail through Sentencia.
    bool CorrerRegla(const std::function<bool()> &regla, const QString &mensaje);
    // One statement of a rule. A run-time error goes to the data-access error box
    // ("CampoValida"): Retry runs the statement again, Ignore goes on with the statement
    // after it (the result is false, whatever the statement had left undone stays undone),
    // any other answer leaves the rule with the value refused and no refusal message.
    bool Sentencia(const std::function<void()> &sentencia);

    // State shared with the rest of the screen.
    bool mAceptando = false;
    bool mValidacionFallida = false;
    bool mRecalcularIVA = false;
    bool mRecalcularIVARec = false;
    bool mRecalcularIVA2 = false;
    bool mRecalcularIVA3 = false;
    bool mUsaMultiplesDescuentos = false;
    Moneda mRecargoTarjeta;
    Moneda mRecargoTarjetaNeto;
    Moneda mParcialBase;
    Moneda mNetoGravadoBase;
    Moneda mNetoGravado1Base;
    Moneda mNetoGravado2Base;
    Moneda mNetoGravado3Base;
    Moneda mNetoNoGravadoBase;
    Moneda mSubServiciosBase;
    Moneda mSubArticulosBase;
    Moneda mSubOtrosConceptosBase;
    // The caption of the cascade's total discount, and the advance note of the third-rate
    // row's label (empty: no advance).
    QString totalDescontado;
    QString notaAnticipo;
    // A purchase's taxed net typed by hand: the base from now on, the rate slots' nets in
    // their shares of it.
    void NetoGravadoTecleado(const Moneda &neto);
    // A total typed by hand (the TOTAL box unlocked) taken: the taxed net box is what
    // remains of it after the taxes, and the payment page collects it.
    void TotalTecleado();
    // The voucher is in a currency other than the collection's (a rate above 1).
    bool EnOtraMoneda() const { return ::EnOtraMoneda(p_); }
    // The two nets as the last recomputation showed them: a box still holding that text was
    // not typed by hand.
    QString NetoGravadoMostrado() const { return netoGravadoMostrado_; }
    QString NetoNoGravadoMostrado() const { return netoNoGravadoMostrado_; }
    // The previous texts by DataField (upper case).
    QString TextoPrevio(const QString &dataField) const;
    void FijarTextoPrevio(const QString &dataField, const QString &texto);

    // p % of x, rounded to four decimals.
    static Moneda Porcentaje(const Moneda &x, double p);
    // The IVA of x at a rate text.
    static Moneda IvaDe(const Moneda &x, const QString &alicuota);
    // The amount as a box shows it: the configured decimals, no separators.
    static QString Mostrar(const Moneda &importe);

private:
    // The refusal message when a sale's general discount exceeds the user's maximum.
    std::optional<QString> ExcedeMaximo(const Moneda &porcentaje) const;
    // A total in the amount the payment page collects.
    Moneda ACobrar(const Moneda &total) const;
    // The vouchers' amount of the payment page from the voucher's total.
    void FijarDebitos(const Moneda &total);
    void SetTodosRecalcular();
    void SetTresRecalcular();
    void Mostrar(const QString &dataField, const Moneda &importe);
    void Recalcular(bool iva, bool neto);
    bool Rechazar(const QString &mensaje);
    bool ValidarRegla(const QString &regla, const QString &texto, bool bloqueado);
    bool ValidaAlicuota(const QString &campo, const QString &texto, bool bloqueado);
    bool ValidaImporteIva(const QString &campo, const QString &texto);
    bool ValidaDescuentoGeneral(const QString &texto);
    bool ValidaDescuentoPestana(int pestana, const QString &texto);
    bool ValidaImporteDescuento(const QString &texto);
    bool ValidaNetos(const QString &campo, const QString &texto, bool bloqueado, bool netoDifiere);
    // The nets the last derivation of the taxed bases started from (none: the bases are
    // taken as the members hold them until a run derives them).
    std::optional<std::vector<qint64>> netosDerivados_;
    // The general discount the totals are computed with: none while the member holds a
    // percentage that the user's maximum refused.
    double DescuentoGeneral() const;
    bool descuentoExcedido_ = false;
    QString netoGravadoMostrado_;
    QString netoNoGravadoMostrado_;
    PantallaTotales &p_;
    CamposTotales &c_;
    std::map<QString, QString> previos_;
    QString mensaje_;
};
