/*
 * Supplies the main connection's text, from which the rewriting is decided.
 */
#include "SqlOracle.h"

#include "ReescrituraOracle.h"
#include "Sesion.h"

QString AdaptaSqlOracle(const QString &sql)
{
    return AdaptaSqlOracle(sql, Sesion::Actual().gBD().CadenaConexion());
}
