#pragma once

#include "Moneda.h"

#include <QString>
#include <vector>

class CamposTotales;
class PantallaTotales;
class RejillaTexto;

// The payment page's sums over the payment grid: the summary boxes, the retention totals,
// the change or shortfall, the whole-voucher payment entered twice and a cheque already
// on another line. Grid columns: 2 bank, 4 series, 5 number, 7 amount, 13 remarks (a
// leading "@" carries a card surcharge), 15 the payment-method type.
class PagosTotales
{
public:
    static constexpr int ColBanco = 2;
    static constexpr int ColSerie = 4;
    static constexpr int ColNumero = 5;
    static constexpr int ColImporte = 7;
    static constexpr int ColAutorizacion = 12;
    static constexpr int ColObservaciones = 13;
    static constexpr int ColTipo = 15;

    PagosTotales(PantallaTotales &miembros, CamposTotales &campos, RejillaTexto &rejilla);

    // Fills the summary boxes from the lines, every amount cell rewritten in the standard
    // format (an empty one as a formatted zero); true when a whole-voucher payment was
    // entered twice, the operator told unless `avisar` is false (a repaint of the page).
    bool ObtieneTotales(bool avisar = true);
    void Tot_Retenciones();

    struct Vuelto
    {
        QString texto;
        bool enRojo = false;
    };
    // What is still owed (positive) or the change (negative), after ObtieneTotales.
    Moneda Restante() const;
    // The change display. The change lines written before (negative lines of the cash
    // account `cuentaDeVuelto`, none when it is empty) are the change given: with nothing
    // else left over, the display shows what they give back.
    Vuelto MuestraVuelto(bool avisar = true, const QString &cuentaDeVuelto = {});
    // The change lines written before: the negative lines of the cash account `cuenta` (none
    // when it is empty), added to `filas` and their amounts to `importe` line by line.
    void LineasDeVuelto(const QString &cuenta, std::vector<int> &filas, Moneda &importe) const;
    // "Total :   " and the voucher total with the card surcharges.
    QString TextoTotal() const { return textoTotal_; }

    // The line other than the current one that holds the same cheque (bank, series and
    // number compared one by one, blanks and case ignored); 0 when none does.
    int PagoCpteMPDuplicado(
        const QString &banco, const QString &serie, const QString &numero, int filaActual) const;

    static QString FNTC() { return QStringLiteral("CB"); }

private:
    PantallaTotales &p_;
    CamposTotales &c_;
    RejillaTexto &g_;
    QString textoTotal_;
};
