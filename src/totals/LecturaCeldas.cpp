/*
 * Turns the text of grid cells into amounts, doubles and VAT rates, and turns such values back
 * into text with a decimal comma. The cell readers fetch the text, refuse what does not parse as a
 * number and only then convert it, so the check must stay ahead of the conversion. Rounding takes
 * the same route as display: the amount is formatted and the text read back.
 */
#include "LecturaCeldas.h"

#include "ErrorVB.h"
#include "Formatos.h"
#include "RejillaTexto.h"
#include "clsUtilidades.h"

namespace {

void ExigirNumero(const QString &texto, int fila, int columna)
{
    if (!texto.trimmed().isEmpty() && !Moneda::AnalizarNumero(texto))
        throw ErrorVB(ErrorVB::TiposNoCoinciden,
            QStringLiteral("La celda de la fila %1, columna %2 no tiene un número válido: \"%3\"")
                .arg(fila)
                .arg(columna)
                .arg(texto.trimmed()));
}

} // namespace

Moneda ImporteCelda(const RejillaTexto &rejilla, int fila, int columna)
{
    const QString texto = rejilla.Texto(fila, columna);
    ExigirNumero(texto, fila, columna);
    return clsUtilidades::ValorMoneda(texto);
}

double NumeroCelda(const RejillaTexto &rejilla, int fila, int columna)
{
    const QString texto = rejilla.Texto(fila, columna);
    ExigirNumero(texto, fila, columna);
    return clsUtilidades::ValorDoble(texto);
}

double AlicuotaValida(double alicuota)
{
    if (alicuota < 0 || alicuota > 100)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("La alícuota de IVA %1 no es válida: debe estar entre 0 y 100.")
                .arg(TextoDoble(alicuota)));
    return alicuota;
}

double AlicuotaCelda(const RejillaTexto &rejilla, int fila, int columna)
{
    try {
        return AlicuotaValida(NumeroCelda(rejilla, fila, columna));
    } catch (const ErrorVB &error) {
        // The error for text that is no number already names the row and column, so only the range
        // error gets the position added.
        if (error.Number() != ErrorVB::LlamadaNoValida)
            throw;
        throw ErrorVB(error.Number(),
            error.Description() + QStringLiteral(" (fila %1, columna %2)").arg(fila).arg(columna));
    }
}

QString TextoImporte(const Moneda &importe)
{
    QString texto = importe.ATextoLocal();
    // ATextoLocal writes three decimals as four; the cell shows the shortest form.
    const int coma = static_cast<int>(texto.indexOf(QLatin1Char(',')));
    // Zeros are dropped only behind a comma, so "100" stays whole; "100,5000" becomes "100,5", and
    // "100,0000" loses its comma too.
    if (coma >= 0) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char(',')))
            texto.chop(1);
    }
    return texto;
}

QString TextoDoble(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    // Fifteen digits hide the binary noise of a double: 0.1 + 0.2 gives "0,3".
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QString TextoFormateado(const Moneda &importe, int decimales)
{
    if (decimales == -3)
        return TextoImporte(importe);
    return FmtMoneda(importe.ATexto(), decimales, false);
}

Moneda Redondeado(const Moneda &importe, int decimales)
{
    return clsUtilidades::ValorMoneda(TextoFormateado(importe, decimales));
}
