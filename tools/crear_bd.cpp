// Creates an embedded database from the schema scripts: the plain sqlite3 shell cannot,
// since the tables use the program's collations.
//
//   crear_bd [--demo] <database file> <scripts folder>

#include "CreadorBase.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumentos = app.arguments().mid(1);
    const bool demo = argumentos.removeAll(QStringLiteral("--demo")) > 0;
    QTextStream err(stderr);
    if (argumentos.size() != 2) {
        err << "Uso: crear_bd [--demo] <archivo de base> <carpeta de scripts>\n";
        return 2;
    }
    const QString error = CreadorBase::Crear(argumentos[0], argumentos[1], demo);
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
