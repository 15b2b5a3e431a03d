#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class ComponenteReportes;

// What the print dispatcher calls outside itself. Every member left empty is the program's
// own; tests put recording ones in their place (Sesion::Actual().Modulo<ServiciosImpresion>()).
struct ServiciosImpresion
{
    // The report component (nullptr: the session's report layer).
    ComponenteReportes *reportes = nullptr;
    // The print-table builder, run before a voucher is printed by ImprimirComprobanteDe:
    // (type in and back in its four-character form, branch, number, letter, complement).
    std::function<int(
        QString &, const QString &, const QString &, const QString &, const QString &)>
        preparar;
    // The report file of a key and of its four copies (NombreReporte).
    std::function<QString(
        const QString &, const QString &, std::array<QString, 4> &, const QString &)>
        nombreReporte;
    // The kitchen ticket: type, voucher id, printer text, kitchen flag, bar flag.
    std::function<void(const QString &, const QString &, const QString &, bool, bool)> comandera;
    // The accounting entry of an accounting voucher: type, voucher id, date, cost centre.
    std::function<void(const QString &, const QString &, const QString &, bool)> asiento;

    ComponenteReportes &Reportes() const;
};

// The name the deferred-print program of the suite runs under: there the destination word
// "Controlador Fiscal:" prints like any other.
inline constexpr const char *ProgramaImpresionDiferida = "ImpresionDiferida";

// Prints a voucher whose print rows are already prepared: the report file of every copy,
// the selection formula, the formulas, the printer, copies and destination configured for
// the voucher type and this workstation, one report run per copy (or one named file), an
// order ticket on a kitchen printer, or the accounting entry of an accounting voucher.
// Errors go to the error handler (routine "ImprimirComprobante"): retry the failing
// statement, go on with the next one, or leave at once.
void ImprimirComprobante(const QString &Tc, const QString &IdComprobante,
    const QString &IdComplemento, const QString &ClaveReporte, QStringList &OrdenReporte,
    QString &FormulaSeleccion, const QStringList &FormulasAdicionales, short &Destino,
    bool OmitirIdComprobante, const QString &Fecha, const QString &Formulario, bool &EsContable,
    bool UnaCopia);

// The reprint of an ordinary voucher: its print rows prepared by the builder, then the
// dispatcher with the trimmed type as report key, all copies.
void ImprimirComprobanteDe(
    const QString &tc, const QString &idComprobante, short destino, bool unaCopia = false);
