/*
 * Builds a receipt number as a chain of named steps run by EjecutarPasos, each leaving its result
 * in a local variable that the next ones read. The two IVA conditions give the letter, and the
 * letter goes into the numbering call. Only the last three steps write to the caller's strings, so
 * leaving before them keeps what the caller had there.
 */
#include "NumeroRecibo.h"

#include "DatosEmpresa.h"
#include "ErrorVB.h"
#include "FechasOperativas.h"
#include "NumeracionComprobantes.h"
#include "PagosTotales.h"
#include "Pasos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

bool AsignarNumeroComprobante(
    const QString &cuenta, QString &sucursal, QString &numero, QString &letra)
{
    auto &s = Sesion::Actual();
    QString condicionEmpresa, condicionCliente, dadaSucursal, dadoNumero, dadaLetra;
    bool modifica = false;
    bool dado = false;
    const bool completo = EjecutarPasos(
        {
            {QStringLiteral("empresa"),
                [&] {
                    // The condition is taken from the session after this call for the current
                    // business unit; read earlier, it would be whatever the session held before.
                    ObtenerDatosEmpresa(s.gUNegocio);
                    condicionEmpresa = s.gCondIvaUNegocio;
                }},
            {QStringLiteral("cliente"),
                [&] {
                    condicionCliente = s.gBD()
                                           .ObtenerValor(QStringLiteral("MA_CUENTASADIC"), cuenta,
                                               QStringLiteral("IVA"), QStringLiteral("Codigo"))
                                           .toString();
                }},
            {QStringLiteral("letra"),
                [&] { dadaLetra = LetraComprobante(condicionEmpresa, condicionCliente); }},
            {QStringLiteral("numero"),
                [&] {
                    // The letter worked out above goes in, and the results come back in locals;
                    // the returned flag is kept for the final answer.
                    dado = Obtener_Nro_Comprobante(
                        PagosTotales::FNTC(), dadaSucursal, dadoNumero, dadaLetra, modifica);
                }},
            {QStringLiteral("sucursal"),
                [&] {
                    // Zero-padded to at least four digits: 3 becomes 0003, while a longer number
                    // such as 12345 keeps all its digits.
                    sucursal = QStringLiteral("%1").arg(
                        clsUtilidades::ValorEntero(dadaSucursal), 4, 10, QLatin1Char('0'));
                }},
            {QStringLiteral("numero del recibo"),
                [&] {
                    // The same padding to eight digits, so 1234 becomes 00001234.
                    numero = QStringLiteral("%1").arg(
                        clsUtilidades::ValorEntero(dadoNumero), 8, 10, QLatin1Char('0'));
                }},
            {QStringLiteral("letra del recibo"), [&] { letra = dadaLetra.trimmed(); }},
        },
        [&](const ErrorVB &e, const QString &) {
            return s.gBD().MostrarError(e, -1, QStringLiteral("AsignarNumeroComprobante"));
        });
    // Both are needed: a chain that ran to its end may still have been given no number.
    return completo && dado;
}
