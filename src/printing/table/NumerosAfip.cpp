/*
 * Turns regional number texts into fixed-width digit fields and back, and maps voucher and
 * document types to the agency's codes. FormatearNumeroAS400 writes a field and
 * DecimalDeCampoAS400 reads one. The field holds no separator, so both must be given the same
 * number of decimals. The two code lookups search fixed tables after trimming and upper-casing
 * their input, and they keep no state.
 */
#include "NumerosAfip.h"

#include "clsUtilidades.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString Separador()
{
    return QString(QLocale().decimalPoint());
}

// The whole part: at least `ancho` digits, "-" in front when negative.
QString ParteEntera(qint64 valor, bool negativo, int ancho)
{
    // Adding 1 before the sign change keeps the lowest qint64 from overflowing: -5 becomes 4, then
    // 5.
    const quint64 absoluto
        = valor < 0 ? static_cast<quint64>(-(valor + 1)) + 1 : static_cast<quint64>(valor);
    // The sign goes on after the padding and takes a place of its own: -12 at width 5 gives
    // "-00012".
    const QString cifras = QString::number(absoluto).rightJustified(ancho > 0 ? ancho : 0, u'0');
    return negativo ? QLatin1Char('-') + cifras : cifras;
}

} // namespace

QString FormatearNumeroAS400(const QString &texto, int ancho, int decimales)
{
    const int p = static_cast<int>(texto.indexOf(Separador()));
    QString entera;
    QString decimal;
    if (p >= 0) {
        // The sign is read from the text, because a whole part of "-0" has no sign left once it is
        // a number. SoloNumeros keeps the digits, so "1.234" before a decimal comma counts as
        // 1234.
        const QString antes = texto.left(p).trimmed();
        const QString cifras = clsUtilidades::SoloNumeros(antes);
        const qint64 valor = cifras.isEmpty() ? 0 : clsUtilidades::ValorEntero(cifras);
        entera = ParteEntera(valor, antes.startsWith(u'-'), ancho);
        decimal = texto.mid(p + 1).trimmed();
        if (decimal.size() < decimales)
            decimal += QString(decimales - decimal.size(), u'0');
        else
            decimal = decimal.left(decimales > 0 ? decimales : 0);
    } else {
        const qint64 valor = clsUtilidades::ValorEntero(texto);
        entera = ParteEntera(valor, valor < 0, ancho);
        decimal = decimales > 0 ? QString(decimales, u'0') : QString();
    }
    return entera + decimal.trimmed();
}

int ObtenerTipoCpteAfip(const QString &tipo, const QString &letra, bool facturaCredito)
{
    const QString t = tipo.trimmed().toUpper();
    const QString l = letra.trimmed().toUpper();
    // Column per letter A, B, C; facturas de crédito electrónicas (FCE) from 201.
    struct Fila
    {
        const char *tipo;
        int a, b, c;
    };
    // "FCE" stands in both tables with the same codes, so that type gets them whether or not the
    // credit flag is set.
    static const Fila comunes[]
        = {{"FC", 1, 6, 11}, {"ND", 2, 7, 12}, {"NC", 3, 8, 13}, {"FCE", 201, 206, 211}};
    static const Fila credito[] = {{"FC", 201, 206, 211}, {"FCE", 201, 206, 211},
        {"ND", 202, 207, 212}, {"NC", 203, 208, 213}};
    // A known type with a letter other than A, B or C matches no column and ends at 0, like an
    // unknown type.
    const auto buscar = [&](const auto &tabla) {
        for (const Fila &f : tabla) {
            if (t == QLatin1String(f.tipo)) {
                if (l == QLatin1String("A"))
                    return f.a;
                if (l == QLatin1String("B"))
                    return f.b;
                if (l == QLatin1String("C"))
                    return f.c;
            }
        }
        return 0;
    };
    return facturaCredito ? buscar(credito) : buscar(comunes);
}

int ObtenerTipoDocAfip(const QString &documento)
{
    const QString d = documento.trimmed().toUpper();
    // The whole name must match; a longer description that merely contains "DNI" is not found
    // here.
    static const std::pair<const char *, int> nombres[]
        = {{"CUIT", 80}, {"CUIL", 86}, {"CDI", 87}, {"LE", 89}, {"LC", 90}, {"CI", 91},
            {"PASAPORTE", 94}, {"PAS", 94}, {"DNI", 96}, {"CONSUMIDOR FINAL", 99}};
    for (const auto &[nombre, codigo] : nombres) {
        if (d == QLatin1String(nombre))
            return codigo;
    }
    // A number is accepted only if it is one of these codes: "80" stays 80, while "5" falls to 99.
    static const QList<int> codigos = {80, 86, 87, 89, 90, 91, 94, 96, 99};
    bool numero = false;
    const int valor = d.toInt(&numero);
    if (numero && codigos.contains(valor))
        return valor;
    return 99;
}

QString DecimalDeCampoAS400(const QString &campo, int decimales)
{
    QString cifras = campo.trimmed();
    const bool negativo = cifras.startsWith(u'-');
    if (negativo)
        cifras.remove(0, 1);
    // Pads so that at least one digit is left for the whole part: "5" with 2 decimals becomes
    // "005" and then "0.05".
    cifras = cifras.rightJustified(decimales + 1, u'0');
    QString entera = cifras.left(cifras.size() - decimales);
    while (entera.size() > 1 && entera.startsWith(u'0'))
        entera.remove(0, 1);
    QString texto = entera;
    if (decimales > 0)
        texto += QLatin1Char('.') + cifras.right(decimales);
    // A zero carries no sign, so "-000" with 2 decimals gives "0.00".
    const bool cero = !texto.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negativo && !cero ? QLatin1Char('-') + texto : texto;
}
