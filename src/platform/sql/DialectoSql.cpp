#include "DialectoSql.h"

#include "DialectoSqlServer.h"
#include "DialectoSqlite.h"
#include "Moneda.h"

#include <QVariant>

std::unique_ptr<DialectoSql> DialectoSql::Crear(Motor motor)
{
    if (motor == Motor::Sqlite)
        return std::make_unique<DialectoSqlite>();
    return std::make_unique<DialectoSqlServer>();
}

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
    if (nombre.size() >= 2
        && ((nombre.front() == u'[' && nombre.back() == u']')
            || (nombre.front() == u'"' && nombre.back() == u'"')))
        nombre = nombre.mid(1, nombre.size() - 2);
    const QString base = nombre.toString().toUpper();
    if (!base.isEmpty() && !bases->contains(base))
        bases->append(base);
}

std::optional<QString> DialectoSql::LiteralNumero(const QVariant &valor)
{
    if (valor.userType() == qMetaTypeId<Moneda>())
        return valor.value<Moneda>().ATexto();
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(valor.toDouble(), 'g', 15);
    default:
        return std::nullopt;
    }
}
