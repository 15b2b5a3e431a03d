/*
 * Writes an amount given as text in Spanish words. ImporteEnLetras splits the text at the regional
 * decimal separator, has EnteroEnLetras word the whole part, and adds the currency and the cents.
 * EnteroEnLetras pads the digits to twelve, cuts them into four groups of three and joins the
 * words PalabrasGrupo gives for each, with "mil" and "millones" between them. The pieces carry
 * spare blanks at their joins, which Recortar removes at the end.
 */
#include "ImporteEnLetras.h"

#include "Moneda.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// These tables are indexed by the digit itself, and entry 0 is empty so that a zero adds no word.
// They are read with fromLatin1, so the entries must stay plain ASCII.
const char *const Unidades[]
    = {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const char *const Decenas[] = {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta",
    "setenta", "ochenta", "noventa"};
// The tens as they join a following unit. "dieci" serves 16 to 19 only, since 11 to 15 have words
// of their own.
const char *const DecenasUnidas[] = {"", "dieci", "veinti", "treinta y ", "cuarenta y ",
    "cincuenta y ", "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
const char *const OnceAQuince[] = {"once", "doce", "trece", "catorce", "quince"};
const char *const Centenas[] = {"", "ciento", "doscientos", "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// The words of a group of three digits ("000" to "999").
QString PalabrasGrupo(const QString &grupo)
{
    const int h = grupo.at(0).digitValue();
    const int t = grupo.at(1).digitValue();
    const int u = grupo.at(2).digitValue();
    const int dosUltimas = t * 10 + u;
    QString decena;
    QString unidad;
    // Three cases: a round ten ("120" ends in "veinte"), 11 to 15 ("215" ends in "quince"), and a
    // ten joined to its unit ("047" gives "cuarenta y " and "siete").
    if (u == 0) {
        decena = QString::fromLatin1(Decenas[t]);
    } else if (dosUltimas >= 11 && dosUltimas <= 15) {
        decena = QString::fromLatin1(OnceAQuince[dosUltimas - 11]);
    } else {
        unidad = QString::fromLatin1(Unidades[u]);
        decena = QString::fromLatin1(DecenasUnidas[t]);
    }
    // Exactly 100 is "cien"; with anything after it the word is "ciento", as in "ciento un" for
    // 101.
    const QString centena
        = grupo == QLatin1String("100") ? QStringLiteral("cien") : QString::fromLatin1(Centenas[h]);
    return centena + QLatin1Char(' ') + decena + unidad;
}

QString Recortar(QString texto)
{
    static const QRegularExpression blancos(QStringLiteral(" {2,}"));
    return texto.replace(blancos, QStringLiteral(" ")).trimmed();
}

// Cuts the end only, where the currency part leaves a blank when no cents follow it.
QString SinBlancosFinales(const QString &texto)
{
    int fin = static_cast<int>(texto.size());
    while (fin > 0 && texto.at(fin - 1) == u' ')
        --fin;
    return texto.left(fin);
}

} // namespace

QString EnteroEnLetras(const QString &numero)
{
    const auto partes = Moneda::AnalizarNumero(numero);
    // A text that cannot be read gives no digits and so leaves as "cero" below. That return is
    // also what makes the later uses of partes valid, so it must stay ahead of them.
    QString cifras = partes ? partes->enteros : QString();
    while (cifras.startsWith(u'0'))
        cifras.remove(0, 1);
    // Below one (the sign left aside) the number is "cero".
    if (cifras.isEmpty())
        return QStringLiteral("cero");
    // A fraction (the amount reader passes none) rounds half away from zero, as the
    // twelve-digit format of the number does.
    if (!partes->decimales.isEmpty() && partes->decimales.at(0).digitValue() >= 5) {
        // The carry turns trailing nines into zeros and raises the digit before them: "1299"
        // becomes "1300". If all were nines a 1 goes in front, "999" becoming "1000".
        int i = static_cast<int>(cifras.size()) - 1;
        for (; i >= 0 && cifras.at(i) == u'9'; --i)
            cifras[i] = u'0';
        if (i < 0)
            cifras.prepend(u'1');
        else
            cifras[i] = QChar(cifras.at(i).unicode() + 1);
    }
    const bool negativo = partes->negativo;
    // Tested after the rounding, because twelve nines can grow to thirteen digits there.
    if (cifras.size() > 12)
        return (negativo ? QStringLiteral("-") : QString()) + cifras;

    const QString doce = cifras.rightJustified(12, u'0');
    // Lowest group first: 1234567 gives "567", "234", "001", "000". At least one group is not
    // "000", since the leading zeros were removed and something remained.
    const QString grupos[4] = {doce.mid(9, 3), doce.mid(6, 3), doce.mid(3, 3), doce.mid(0, 3)};
    int ultimo = 0;
    for (int g = 0; g < 4; ++g) {
        if (grupos[g] != QLatin1String("000"))
            ultimo = g;
    }
    const bool millonOMas = cifras.size() >= 7;
    const bool dosMillonesOMas
        = cifras.size() > 7 || (cifras.size() == 7 && cifras.at(0).digitValue() >= 2);
    // Built from the units group upward, each piece in front of what is built.
    QString texto;
    bool unMillon = false;
    // For 1234567, pass 0 writes "quinientos sesenta y siete" and puts "mil" before it. Pass 1
    // puts "doscientos treinta y cuatro" in front, then "un millón", and pass 2 adds nothing.
    for (int g = 0; g <= ultimo; ++g) {
        // "un millón" already holds the word for this group; writing the group too would give a
        // second "un".
        if (!(g == 2 && unMillon))
            texto = PalabrasGrupo(grupos[g]) + QLatin1Char(' ') + texto;
        // "mil" depends on the next group up, not on this one: 2000 still gets it although its
        // units group is "000".
        if ((g == 0 || g == 2) && grupos[g + 1] != QLatin1String("000"))
            texto = QStringLiteral(" mil ") + texto;
        if (g == 1 && millonOMas) {
            if (dosMillonesOMas) {
                texto = QStringLiteral(" millones ") + texto;
            } else {
                texto = QStringLiteral("un millón ") + texto;
                unMillon = true;
            }
        }
    }
    texto = Recortar(texto);
    if (negativo)
        texto = Recortar(QStringLiteral("menos ") + texto);
    return texto;
}

QString ImporteEnLetras(
    const QString &importe, int ancho, const QString &moneda, const QString &fraccion)
{
    Q_UNUSED(fraccion);
    // Without a currency a single blank remains, to keep the words apart from "con".
    const QString parteMoneda = moneda.isEmpty()
        ? QStringLiteral(" ")
        : QLatin1Char(' ') + moneda.trimmed() + QLatin1Char(' ');
    // The separator is found by formatting a sample number in the default locale; one that shows
    // no comma is taken to use the point.
    const QString separador = QLocale().toString(25.5, 'f', 1).contains(u',') ? QStringLiteral(",")
                                                                              : QStringLiteral(".");
    QString monto = importe;
    monto.remove(u' ');
    auto enCampo = [ancho](const QString &texto) {
        return ancho > 0 ? texto.leftJustified(ancho, u' ', true) : texto;
    };

    const int posicion = static_cast<int>(monto.indexOf(separador));
    if (posicion >= 0) {
        const QString enteros = monto.left(posicion);
        // Zeros are added before the cut so that one decimal means tens of cents: "5" gives "50"
        // and "129" gives "12".
        const QString centavos = (monto.mid(posicion + 1) + QStringLiteral("000")).left(2);
        QString texto = EnteroEnLetras(enteros) + parteMoneda;
        if (centavos.toInt() >= 1)
            texto += QStringLiteral("con ") + centavos + QStringLiteral("/100");
        // Here the cents are part of the field, so a narrow width can cut them off.
        return enCampo(SinBlancosFinales(texto));
    }
    // Here the ending is added after the fitting, so with a width above 0 the result is eleven
    // characters longer than `ancho`.
    return enCampo(SinBlancosFinales(EnteroEnLetras(monto) + parteMoneda))
        + QStringLiteral(" con 00/100");
}
