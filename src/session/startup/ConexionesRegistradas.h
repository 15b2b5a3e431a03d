#pragma once

#include <QString>
#include <vector>

// The registered connections file "BASES.TXT" in the program folder: one line per
// connection that an operator registered in the connection dialog, five values
// separated by single commas and no quoting:
//   name,database,login,encoded password,server
// The name is the key: the database upper-cased, " / ", and the server upper-cased and
// cut before its first colon. The text is Windows-1252, lines end with CR LF.

struct ConexionRegistrada
{
    QString Nombre;
    QString BaseDeDatos;
    QString Login;
    QString Clave; // as stored: encoded
    QString Servidor;
};

// The registration name of a database and server: both upper-cased and trimmed, the
// server cut before its first colon ("reparto", "srv:1433" gives "REPARTO / SRV").
QString NombreConexion(const QString &baseDeDatos, const QString &servidor);

// The file's path: the program folder and "BASES.TXT", fixed at the first call of the
// session.
QString RutaConexionesBases();

// Appends one registration; the password is encoded here, every value is trimmed. When
// the file's text does not end with a line break, the line is preceded by a lone CR. The
// caller has made sure that the name is not registered yet. A file that cannot be read
// or written raises ErrorVB.
void AgregarConexionBases(const QString &nombre, const QString &baseDeDatos, const QString &login,
    const QString &clave, const QString &servidor);

// The records of a registered connections file, in file order. Values are read five at
// a time: a comma or a line end (CR, CR LF or LF) ends a value and blanks before a value
// are skipped, so a line with fewer values takes the rest from the next line. A last
// record cut short by the end of the file gets empty values. A missing file gives none.
std::vector<ConexionRegistrada> LeerConexionesBases(const QString &ruta);
