/*
 * Equias scans a query for " as " and keeps each source and alias pair in lista_. The other
 * methods only read that list, so Equias has to run first and again whenever the query text
 * changes. EquiCampo walks the pairs in the order they were written and the first match wins.
 * AplicarAlias relies on it to turn the aliases of a column list back into expressions the table
 * can supply.
 */
#include "AliasCampos.h"

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// Text that holds a '[' anywhere stays as it is: "Total" becomes "[Total]", "a.[COD]" is
// unchanged.
QString EntreCorchetes(QString texto)
{
    texto = texto.trimmed();
    return texto.contains(QLatin1Char('[')) ? texto : QLatin1Char('[') + texto + QLatin1Char(']');
}

QString SinBlancos(QString texto)
{
    return texto.remove(QLatin1Char(' ')).trimmed();
}

} // namespace

// "SELECT A+B as Total, Codigo FROM T" gives Origen "[A+B]" and Alias "[Total]": the alias stops
// at the comma, the source starts after the last blank.
void AliasCampos::Equias(const QString &sql)
{
    lista_.assign(1, {});
    QString resto = sql;
    const QString as = QStringLiteral(" as ");
    for (int p = resto.indexOf(as, 0, CI); p >= 0; p = resto.indexOf(as, 0, CI)) {
        // The alias: a bracketed name, or the word up to a comma or a blank.
        const QString despues = resto.mid(p + as.size()).trimmed();
        QString aliasCrudo;
        if (despues.startsWith(QLatin1Char('['))) {
            const int cierre = despues.indexOf(QLatin1Char(']'));
            aliasCrudo = cierre >= 0 ? despues.left(cierre + 1) : despues;
        } else {
            const int coma = despues.indexOf(QLatin1Char(','));
            const int blanco = despues.indexOf(QLatin1Char(' '));
            if (coma >= 0 && (blanco < 0 || coma < blanco))
                aliasCrudo = despues.left(coma);
            else
                aliasCrudo = blanco >= 0 ? despues.left(blanco) : despues;
        }
        // The source: a bracketed name at the end of what comes before, or its last word.
        const QString antes = resto.left(p + 1).trimmed();
        QString origenCrudo;
        if (antes.endsWith(QLatin1Char(']'))) {
            // A table prefix is dropped here: "a.[COD]" leaves "[COD]".
            origenCrudo = antes.mid(antes.lastIndexOf(QLatin1Char('[')));
        } else {
            const int coma = antes.lastIndexOf(QLatin1Char(','));
            const int blanco = antes.lastIndexOf(QLatin1Char(' '));
            origenCrudo = antes.mid((coma > blanco ? coma : blanco) + 1);
        }
        Equivalencia &e = lista_.back();
        e.Alias = EntreCorchetes(QString(aliasCrudo).remove(QLatin1Char(',')));
        QString origen = origenCrudo;
        origen.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        e.Origen = EntreCorchetes(origen);
        lista_.push_back({});
        // Each pass consumes the " as " it read, also when the pair is written with other
        // spacing than the one looked for.
        const QString par = origenCrudo + as + aliasCrudo;
        if (resto.contains(par, CI))
            resto.replace(par, QStringLiteral(" "), CI);
        else
            resto.replace(p, as.size(), QStringLiteral(" "));
    }
}

QString AliasCampos::EquiCampo(const QString &campo, bool equivalencia) const
{
    for (const Equivalencia &e : lista_) {
        if (equivalencia) {
            // The source has to match with its brackets and blanks; only the alias side ignores
            // blanks.
            if (e.Origen.compare(campo, CI) == 0)
                return e.Alias;
        } else if (SinBlancos(e.Alias).compare(SinBlancos(campo), CI) == 0) {
            return e.Origen;
        }
    }
    return campo;
}

QString AliasCampos::AplicarAlias(QString &lista) const
{
    // The closing bar makes sure every element has an end. Without it the last indexOf would give
    // -1, mid(0) would return the same text and the loop would not finish.
    QString resto
        = QString(lista).replace(QStringLiteral(", "), QStringLiteral("|")) + QLatin1Char('|');
    while (!resto.trimmed().isEmpty()) {
        const int corte = resto.indexOf(QLatin1Char('|'));
        const QString elemento = resto.left(corte);
        const QString origen = EquiCampo(elemento, false);
        if (!elemento.isEmpty() && origen.compare(elemento, CI) != 0)
            lista.replace(elemento, origen + QStringLiteral(" as ") + elemento, CI);
        resto = resto.mid(corte + 1);
    }
    return lista;
}
