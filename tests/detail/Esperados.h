#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A file of this folder's "esperado": the pages and style sheets as they must come out,
// byte for byte (Windows-1252, CR LF).
inline QByteArray LeerEsperado(const QString &nombre)
{
    QFile archivo(
        QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/esperado/") + nombre);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

inline QByteArray LeerArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}
