/*
 * Parses the formula assignments of a run and keeps them in one hash, keyed by the trimmed
 * upper-case name, so that setting and looking up agree whatever the case or outer blanks.
 */
#include "FormulasReporte.h"

std::optional<std::pair<QString, QString>> FormulasReporte::LeerAsignacion(const QString &texto)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0)
        return std::nullopt;
    const QString nombre = texto.left(igual).trimmed();
    if (nombre.isEmpty())
        return std::nullopt;
    const QString resto = texto.mid(igual + 1);
    const qsizetype primera = resto.indexOf(QLatin1Char('\''));
    const qsizetype ultima = resto.lastIndexOf(QLatin1Char('\''));
    // Fewer than two apostrophes count as no quotes: a lone one stays in the value.
    if (primera < 0 || ultima == primera)
        return std::make_pair(nombre, resto.trimmed());
    return std::make_pair(nombre, resto.mid(primera + 1, ultima - primera - 1));
}

FormulasReporte FormulasReporte::Combinar(const QStringList &lista, const QStringList &deLaCorrida)
{
    FormulasReporte f;
    // The order decides: Fijar overwrites, so the run's own formulas must come second to win over
    // the list.
    for (const QStringList *grupo : {&lista, &deLaCorrida}) {
        for (const QString &texto : *grupo) {
            if (const auto a = LeerAsignacion(texto))
                f.Fijar(a->first, a->second);
        }
    }
    return f;
}

void FormulasReporte::Fijar(const QString &nombre, const QString &valor)
{
    valores_.insert(nombre.trimmed().toUpper(), {nombre.trimmed(), valor});
}

QString FormulasReporte::Valor(const QString &nombre) const
{
    return valores_.value(nombre.trimmed().toUpper()).second;
}

bool FormulasReporte::Tiene(const QString &nombre) const
{
    return valores_.contains(nombre.trimmed().toUpper());
}
