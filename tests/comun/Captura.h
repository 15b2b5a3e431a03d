#pragma once

#include "PantallaX.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

// Saves the window as build/capturas/<nombre>.png for a reviewer to look at; fails when
// it cannot be written, the picture is blank or it is not taken on an X server.
inline ::testing::AssertionResult GuardarCaptura(QWidget &ventana, const QString &nombre)
{
    if (auto pantalla = EnPantallaX(nombre); !pantalla)
        return pantalla;
    const QString carpeta = QStringLiteral(QV_DIR_BIN "/../capturas");
    QDir().mkpath(carpeta);
    const QImage imagen = ventana.grab().toImage();
    if (!imagen.save(carpeta + u'/' + nombre + QStringLiteral(".png")))
        return ::testing::AssertionFailure() << "no se pudo guardar " << nombre.toStdString();
    QSet<QRgb> colores;
    for (int y = 0; y < imagen.height(); y += 5)
        for (int x = 0; x < imagen.width(); x += 5)
            colores.insert(imagen.pixel(x, y));
    if (colores.size() < 3)
        return ::testing::AssertionFailure() << nombre.toStdString() << " está en blanco";
    return ::testing::AssertionSuccess();
}
