/*
 * Holds what the SQL dialects share: choosing the engine's dialect, cleaning table and database
 * names, and writing values as SQL text. Numbers pass through ComprobarNumero before they are
 * bound or written, so one that SQL cannot carry raises an error before the statement runs.
 * LiteralNumero calls that check itself, while the default EscribirValores applies it to the whole
 * list and leaves text and values untouched.
 */
#include "DialectoSql.h"

#include "DialectoSqlServer.h"
#include "DialectoSqlite.h"
#include "ErrorVB.h"
#include "Moneda.h"

#include <QVariant>

#include <cmath>
#include <limits>

std::unique_ptr<DialectoSql> DialectoSql::Crear(Motor motor)
{
    if (motor == Motor::Sqlite)
        return std::make_unique<DialectoSqlite>();
    return std::make_unique<DialectoSqlServer>();
}

// "@admin_Clientes" gives "Clientes"; "@ADMIN_" alone stays whole, so the result is never an empty
// name. The view returned points into the caller's text, which must outlive it.
QStringView DialectoSql::SinPrefijoAdmin(QStringView nombre)
{
    constexpr QStringView prefijo(u"@ADMIN_");
    if (nombre.size() > prefijo.size() && nombre.startsWith(prefijo, Qt::CaseInsensitive))
        return nombre.mid(prefijo.size());
    return nombre;
}

void DialectoSql::AnotarBase(QStringList *bases, QStringView nombre)
{
    if (!bases)
        return;
    // Both delimiters must match, and the length test keeps a lone quote from counting as its own
    // pair. "[ventas]" and "Ventas" both end up as VENTAS, noted once.
    if (nombre.size() >= 2
        && ((nombre.front() == u'[' && nombre.back() == u']')
            || (nombre.front() == u'"' && nombre.back() == u'"')))
        nombre = nombre.mid(1, nombre.size() - 2);
    const QString base = nombre.toString().toUpper();
    if (!base.isEmpty() && !bases->contains(base))
        bases->append(base);
}

namespace {

[[noreturn]] void Desborda(const QString &valor)
{
    throw ErrorVB(ErrorVB::Desbordamiento,
        QStringLiteral("Desbordamiento: el valor %1 no puede escribirse en una sentencia SQL.")
            .arg(valor),
        QStringLiteral("clsAccesoDatos"));
}

bool EsReal(const QVariant &valor)
{
    return valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
}

// Unsigned types are kept apart because reading them as signed would turn values above the signed
// maximum negative.
bool EsEnteroSinSigno(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The fewest of 15, 16 or 17 significant digits that read back as the same double: 17
// always do, and a double that 15 carry keeps the form it has always been written in.
QString TextoReal(double v)
{
    // 0.1 is settled at 15 digits; 0.1 + 0.2 reads back as 0.3 at 15 and 16, so it falls through
    // to 17 and gives 0.30000000000000004.
    for (int digitos = 15; digitos < 17; ++digitos) {
        const QString texto = QString::number(v, 'g', digitos);
        if (texto.toDouble() == v)
            return texto;
    }
    return QString::number(v, 'g', 17);
}

} // namespace

void DialectoSql::ComprobarNumero(const QVariant &valor)
{
    if (EsReal(valor)) {
        const double v = valor.toDouble();
        if (std::isnan(v))
            Desborda(QStringLiteral("NaN (no es un número)"));
        if (std::isinf(v))
            Desborda(v > 0 ? QStringLiteral("infinito") : QStringLiteral("menos infinito"));
    } else if (EsEnteroSinSigno(valor)
        && valor.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
        // The limit is the signed maximum: 9223372036854775807 passes, one more raises the error.
        Desborda(QString::number(valor.toULongLong()));
    }
}

// O'Neil becomes 'O''Neil'; an empty text becomes ''.
QString DialectoSql::LiteralTexto(const QString &texto) const
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

void DialectoSql::EscribirValores(QString &, QVariantList &valores) const
{
    for (const QVariant &valor : std::as_const(valores))
        ComprobarNumero(valor);
}

std::optional<QString> DialectoSql::LiteralNumero(const QVariant &valor)
{
    // An amount is tested first and writes its own text, so it never takes the floating-point path
    // below.
    if (valor.userType() == qMetaTypeId<Moneda>())
        return valor.value<Moneda>().ATexto();
    ComprobarNumero(valor);
    if (EsReal(valor))
        return TextoReal(valor.toDouble());
    if (EsEnteroSinSigno(valor))
        return QString::number(valor.toULongLong());
    // A null value of a numeric type would come out here as 0, so a caller that wants NULL must
    // test for it beforehand, as the SQL Server dialect does.
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return QString::number(valor.toLongLong());
    // No value here means "not a number", not an error: the caller goes on to dates, bytes or
    // text.
    default:
        return std::nullopt;
    }
}
