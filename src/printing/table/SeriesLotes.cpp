/*
 * Splits "|"-lists and picks the lots whose paired number is above zero. Both lists pass through
 * the same splitter, so equal positions belong together.
 */
#include "SeriesLotes.h"

#include "clsUtilidades.h"

void Cuenta_Series_Y_Lotes(const QString &texto, QStringList &lista)
{
    lista = QStringList{QString()};
    QString resto = texto.trimmed();
    if (resto.startsWith(u'|'))
        resto.remove(0, 1);
    if (!resto.contains(u'|')) {
        if (!resto.isEmpty()) {
            lista.back() = resto.trimmed();
            lista.append(QString());
        }
        return;
    }
    while (true) {
        const qsizetype barra = resto.indexOf(u'|');
        lista.back() = (barra < 0 ? resto : resto.left(barra)).trimmed();
        lista.append(QString());
        if (barra < 0)
            return;
        resto = resto.mid(barra + 1);
        // A blank remainder ends the list, so "L1|L2|" gives L1, L2 and the closing empty element,
        // not a further one.
        if (resto.trimmed().isEmpty())
            return;
    }
}

QString Cuenta_Series_Lotes(QString &lotes, const QString &numeros)
{
    lotes = clsUtilidades::QuitarCaracteres(lotes, QString(QChar(0xFF)));
    QStringList n;
    QStringList l;
    Cuenta_Series_Y_Lotes(numeros, n);
    Cuenta_Series_Y_Lotes(lotes, l);
    if (numeros.isEmpty() && !lotes.isEmpty())
        n = QStringList(l.size(), QString());
    QString resultado;
    for (qsizetype i = 0; i < l.size(); ++i) {
        // Lots beyond the end of a shorter number list have no number and are left out.
        if (i < n.size() && clsUtilidades::ValorMoneda(n.at(i)) > Moneda())
            resultado += l.at(i) + QLatin1Char(' ');
    }
    return resultado;
}
