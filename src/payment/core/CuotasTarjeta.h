#pragma once

#include "Moneda.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The instalment plans of a card account (TA_MONEDAS_BILLETE: DENOMINACION the instalments,
// Recargo the surcharge percent) and what the instalments dialog computes from them: the
// plan for a number of instalments, its surcharge and the amount to charge to the card.
class CuotasTarjeta
{
public:
    struct Plan
    {
        qint64 cuotas = 0;
        Moneda recargo; // percent
    };

    // Reads the account's plans in order of instalments.
    static std::vector<Plan> Planes(const QString &cuenta);
    // True when some plan carries a surcharge (only then is the dialog shown).
    static bool TieneRecargo(const std::vector<Plan> &planes);

    CuotasTarjeta(std::vector<Plan> planes, const Moneda &total, const Moneda &percepciones,
        bool excluirPercepciones);

    // The instalments typed: the first plan that reaches them is chosen and the surcharge
    // computed. The refusal message, or nothing when accepted. A number beyond what an amount
    // holds, here and in the amount, counts as more than any plan and than the total.
    std::optional<QString> FijarCuotas(const QString &texto);
    // The amount to charge typed by the operator (a partial card payment); the refusal
    // message, or nothing when accepted.
    std::optional<QString> FijarImporte(const QString &texto);

    const std::vector<Plan> &PlanesCargados() const { return planes_; }
    int PlanElegido() const { return elegido_; }
    qint64 Cuotas() const { return cuotas_; }
    Moneda Recargo() const { return recargo_; }
    Moneda Importe() const { return importe_; }
    Moneda Total() const { return total_; }
    Moneda Percepciones() const { return percepciones_; }

private:
    void CalculaRecargo();

    std::vector<Plan> planes_;
    Moneda total_;
    Moneda percepciones_;
    bool excluirPercepciones_;
    int elegido_ = -1;
    qint64 cuotas_ = 0;
    Moneda porcentaje_;
    Moneda recargo_;
    Moneda importe_;
};

// Another way of asking the operator for the instalments than the screen's own dialog
// (Sesion::Actual().Modulo<DialogoCuotas>()): it gets the plans and the amounts, and
// returns true when the operator accepted, the choice left in the argument. Without one
// the screen opens FrmCuotas.
struct DialogoCuotas
{
    std::function<bool(CuotasTarjeta &, QString &socio, QString &cupon, QString &autorizacion)>
        Pedir;
};
