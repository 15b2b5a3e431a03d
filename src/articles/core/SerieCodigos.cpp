/*
 * Finds the next free code by asking the callback for a series' highest code and adding one.
 * Candidato proposes an unpadded code, or nothing when the series can't give one;
 * SiguienteCodigoSerie walks the series until one yields a code, and Reescribir pads the result to
 * four characters.
 */
#include "SerieCodigos.h"

#include "ErrorVB.h"
#include "Moneda.h"

qint64 NumeroDeCodigo(const QString &t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return n;
}

namespace {

// The blank series without stored codes gives nothing, so it is continued but not begun here; an
// empty digit series starts at "1000", an empty letter series at "A1".
std::optional<QString> Candidato(QChar c, const std::optional<QString> &m)
{
    QString k;
    if (!m) {
        if (c == QLatin1Char(' '))
            return std::nullopt;
        k = c.isDigit() ? QString(c) + QStringLiteral("000") : QString(c) + QLatin1Char('1');
    } else if (c == QLatin1Char(' ')) {
        const Moneda v = Moneda::Leer(*m).value_or(Moneda());
        k = QLatin1Char(' ') + (v + Moneda::DesdeEntero(1)).ATexto();
    } else if (c.isDigit()) {
        k = QString::number(NumeroDeCodigo(*m) + 1);
    } else {
        k = QString(c) + QString::number(NumeroDeCodigo(m->mid(1)) + 1);
    }
    // A fifth character means the series is full: "9999" gives "10000" and "Z999" gives "Z1000".
    if (k.size() > 4)
        return std::nullopt;
    return k;
}

// First character, then the leading number of the rest with at least three digits.
QString Reescribir(const QString &k)
{
    // "A13" has the rest "13" and becomes "A013"; a rest without leading digits counts as 0.
    const QString resto = k.mid(1).trimmed();
    qsizetype n = 0;
    while (n < resto.size() && resto.at(n).isDigit())
        ++n;
    const qint64 numero = n == 0 ? 0 : resto.left(n).toLongLong();
    return k.left(1) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> SiguienteCodigoSerie(
    const std::function<std::optional<QString>(QChar serie)> &maximo)
{
    QChar ultima = QLatin1Char(' ');
    std::optional<QString> codigo = Candidato(ultima, maximo(ultima));
    for (char c = '1'; c <= '9'; ++c) {
        if (!codigo) {
            ultima = QLatin1Char(c);
            codigo = Candidato(ultima, maximo(ultima));
        }
        // With "1999" stored, the candidate "2000" fits in four characters but starts with 2, so
        // it is dropped and series 2 is asked for its own highest code.
        if (codigo && codigo->at(0) == ultima)
            break;
        codigo.reset(); // 1999 + 1 ran into the next digit's series
    }
    if (!codigo) {
        const QString letras
            = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        for (const QChar c : letras) {
            codigo = Candidato(c, maximo(c));
            if (codigo)
                break;
        }
    }
    if (!codigo)
        return std::nullopt;
    return Reescribir(*codigo);
}
