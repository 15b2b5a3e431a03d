#pragma once

#include "SesionDePrueba.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// What the list-page tests share: a fresh database without the demo data, the fixture rows
// the pages list, a folder for the pages, and the comparison with the expected files.
class PaginasPrueba : public SesionDePrueba
{
protected:
    PaginasPrueba()
        : SesionDePrueba(false)
    { }
    void SetUp() override;

    QString Ruta(const QString &nombre) const { return carpeta.filePath(nombre); }

    QTemporaryDir carpeta;
};

// The page as written, with the day it was written and the program's name put back to
// placeholders ("{HOY}", "{HOY-5}", "{HOY+1}", "{PRODUCTO}"), so it can be compared with a
// stored page.
QByteArray Normalizada(const QByteArray &pagina);

// The page at `ruta` compared byte for byte with the expected file of the folder `esperados`
// (Windows-1252, CR LF). With QV_REGENERAR_ESPERADOS set the page is stored as the expected
// one instead.
::testing::AssertionResult IgualAlEsperado(
    const QString &ruta, const QString &esperados, const QString &nombre);

// Renders the page in a 1280x720 offscreen viewer as the program shows pages (read as
// Windows-1252, its folder as base address) and saves it as build/capturas/<nombre>.png.
::testing::AssertionResult CapturarPagina(const QString &ruta, const QString &nombre);
