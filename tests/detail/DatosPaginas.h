#pragma once

#include "CarpetaFuente.h"
#include "SesionDePrueba.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

// The seeded vouchers of every page (DatosPaginas.sql beside this file) on a fresh database
// without the demo data, and a private temporary folder for the pages.
class PaginasPrueba : public SesionDeVenta
{
protected:
    PaginasPrueba() { }
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        QFile archivo(CarpetaDeFuente(__FILE__) + QStringLiteral("/DatosPaginas.sql"));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(archivo.readAll());
        for (QString sentencia : texto.split(QStringLiteral(";\n"))) {
            QStringList lineas;
            for (const QString &linea : sentencia.split(u'\n'))
                if (!linea.trimmed().startsWith(QStringLiteral("--")))
                    lineas << linea;
            sentencia = lineas.join(u'\n').trimmed();
            if (!sentencia.isEmpty())
                Ejecutar(sentencia);
        }
    }
};
