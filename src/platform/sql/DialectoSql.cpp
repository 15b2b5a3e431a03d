#include "DialectoSql.h"

#include "DialectoSqlServer.h"
#include "DialectoSqlite.h"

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
