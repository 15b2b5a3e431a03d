#pragma once

#include "CarpetaFuente.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// A file of this folder's "esperado": the pages and style sheets as they must come out,
// byte for byte (Windows-1252, CR LF).
inline QByteArray LeerEsperado(const QString &nombre)
{
    QFile archivo(CarpetaDeFuente(__FILE__) + QStringLiteral("/esperado/") + nombre);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

inline QByteArray LeerArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}

// The file written compared with the folder's golden file of that name; with QV_REGENERAR
// set the golden file is written instead (a reviewer then reads the change).
inline void CompararConEsperado(
    const QByteArray &escrito, const QString &carpeta, const QString &nombre)
{
    const QString ruta = carpeta + QStringLiteral("/esperado/") + nombre;
    if (qEnvironmentVariableIsSet("QV_REGENERAR")) {
        QFile salida(ruta);
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
        salida.write(escrito);
        return;
    }
    EXPECT_EQ(escrito, LeerArchivo(ruta)) << nombre.toStdString();
}
