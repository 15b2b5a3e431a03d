#pragma once

#include <QString>
#include <array>

class clsAccesoDatos;

// What the master-data replication needs to know about the company group: whether a
// table is shared, a table's key columns, a table's columns in a database, and the
// connection gBDGrupo to a target database.

// True when the table (it may carry "@ADMIN_") is shared with the group: sharing on
// (GRP_Deshabilitado "0"), and the table in GRP_Tablas ("|A|B|"; a missing leading "|" is
// supplied, a missing final one is not, so that last name never matches), a voucher or
// status table, a contacts or services table of
// accounts; the account tables follow GRP_CHECKS (character 1 when the additional
// parameter is "1", else character 3; "0" stops sharing).
bool EsTablaDelGrupo(const QString &tabla);

// The columns that identify a row of the table, key 1 first; the others empty. A table
// no rule covers gets eight empty names.
std::array<QString, 8> ObtenerClavesTabla(const QString &tabla);

// The table's columns in the instance's database, joined with "," (in brackets when
// asked), without the names to leave out (compared without regard to case; an empty one
// leaves nothing out). `tipos` gets their type numbers in the same order. Errors go to
// RegistraError under "VerificaCampos" (abort returns "").
QString VerificaCampos(const QString &tabla, clsAccesoDatos &bd, const QString &fuera1,
    const QString &fuera2, const QString &fuera3, const QString &fuera4, bool corchetes,
    QString &tipos, const QString &fuera5 = {});

// Opens gBDGrupo on the target: an empty server, database or user ("" exactly) is
// completed from GRP_Server, GRP_Base and GRP_User and handed back. The server is taken
// up to its first ":" (an existing folder as it is); the login is the database's
// (connection settings LoginBase/ClaveBase, by default the database's own name). A
// connection that does not open raises ErrorVB (-2147467259, the provider's failure) with
// the database, the server and the reason; gBDGrupo is then closed.
void ConectarBaseGrupo(QString &servidor, QString &baseDeDatos, QString &usuario);
