/*
 * Reads a card account's instalment plans and works out the surcharge and the amount to charge.
 * FijarCuotas comes first: it picks the plan and its percentage, and CalculaRecargo applies that
 * to the total. FijarImporte may then lower the amount, using the percentage already chosen. A
 * refused entry returns its message and leaves the earlier figures as they were.
 */
#include "CuotasTarjeta.h"

#include "ImporteTecleado.h"
#include "LecturaCeldas.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <limits>

namespace {

// A number typed beyond what an amount holds reads as the largest amount of its sign: more
// instalments than any plan has, more than the total.
Moneda Leido(const QString &texto)
{
    if (const auto importe = ImporteQueCabe(texto))
        return *importe;
    // Dividing and multiplying back drops the fraction, leaving the largest whole number of units;
    // the negative limit mirrors it.
    const qint64 tope = std::numeric_limits<qint64>::max() / Moneda::Escala * Moneda::Escala;
    return Moneda::DesdeCrudo(texto.trimmed().startsWith(QLatin1Char('-')) ? -tope : tope);
}

} // namespace

std::vector<CuotasTarjeta::Plan> CuotasTarjeta::Planes(const QString &cuenta)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ")
            + bd.FormatoSql(cuenta) + QStringLiteral(" ORDER BY DENOMINACION "),
        rs);
    std::vector<Plan> planes;
    // At most 24 plans are taken, the ones with the fewest instalments given the query's order.
    for (; rs.Abierto() && !rs.Eof() && planes.size() < 24; rs.MoveNext())
        planes.push_back({clsUtilidades::ValorEntero(
                              clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("DENOMINACION")))),
            clsUtilidades::ValorMoneda(
                clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Recargo"))))});
    return planes;
}

bool CuotasTarjeta::TieneRecargo(const std::vector<Plan> &planes)
{
    for (const auto &p : planes)
        if (p.recargo > Moneda())
            return true;
    return false;
}

CuotasTarjeta::CuotasTarjeta(std::vector<Plan> planes, const Moneda &total,
    const Moneda &percepciones, bool excluirPercepciones)
    : planes_(std::move(planes))
    , total_(Redondeado(total, -1))
    , percepciones_(Redondeado(percepciones, -1))
    , excluirPercepciones_(excluirPercepciones)
{ }

std::optional<QString> CuotasTarjeta::FijarCuotas(const QString &texto)
{
    const Moneda valor = Leido(texto);
    if (valor <= Moneda())
        return QStringLiteral("Debe ingresar un valor mayor a cero!!!");
    // Crudo counts in units of 1/Escala, so after rounding to no decimals the division gives the
    // plain count.
    const qint64 n = valor.Redondear(0).Crudo() / Moneda::Escala;
    for (size_t i = 0; i < planes_.size(); ++i) {
        // Relies on the plans being in ascending order. With plans of 1, 3 and 6, typing 4 picks
        // the plan of 6, yet cuotas_ keeps the 4 typed; typing 7 finds none and is refused.
        if (planes_[i].cuotas >= n) {
            elegido_ = static_cast<int>(i);
            cuotas_ = n;
            porcentaje_ = planes_[i].recargo;
            CalculaRecargo();
            return std::nullopt;
        }
    }
    return QStringLiteral("Cantidad de Cuotas incorrecto");
}

void CuotasTarjeta::CalculaRecargo()
{
    // With a total of 1000, perceptions of 100 and 10 percent, leaving perceptions out gives a
    // base of 900, a surcharge of 90 and 1090 to charge; otherwise the surcharge is 100 and the
    // charge 1100. The perceptions are still charged, only not surcharged.
    const Moneda base = excluirPercepciones_ ? total_ - percepciones_ : total_;
    recargo_ = Redondeado(Moneda::DesdeDouble((base * porcentaje_).ADouble() / 100), -1);
    importe_ = total_ + recargo_;
}

std::optional<QString> CuotasTarjeta::FijarImporte(const QString &texto)
{
    const Moneda a = Leido(texto);
    if (a <= Moneda())
        return QStringLiteral("Debe ingresar un valor mayor a cero!!!");
    // The limit uses the surcharge held at this moment, so the plan has to be chosen before the
    // amount. In the 1090 example, 1100 is refused. Typing 500 is below 1090 less 100 of
    // perceptions, so the surcharge becomes 50; typing 1000 is not, and keeps the 90.
    if (a > recargo_ + total_)
        return QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos");
    // A partial card payment carries the plan's surcharge on the amount paid by card.
    if (a.Redondear(2) < (recargo_ + total_ - percepciones_).Redondear(2))
        recargo_ = Moneda::DesdeDouble((a * porcentaje_).ADouble() / 100);
    // The amount is kept as typed, with the surcharge not added on top; choosing the instalments
    // again replaces both figures.
    importe_ = a;
    return std::nullopt;
}
