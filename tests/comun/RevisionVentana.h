#pragma once

#include "PantallaX.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// How a window looks to the operator: shown at the size it is given, every visible command
// button whole inside the window (not cut by the window's edge, a scroll area or another
// control) and wide enough for its caption; and a picture of it in the build's captures
// folder for a reviewer to look at.
inline void RevisarVentana(QWidget &ventana, const QString &nombreCaptura)
{
    ASSERT_TRUE(EnPantallaX(nombreCaptura));
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QApplication::processEvents();
    const QRect area = ventana.rect();
    for (QAbstractButton *boton : ventana.findChildren<QAbstractButton *>()) {
        if (!boton->isVisibleTo(&ventana) || boton->window() != &ventana)
            continue;
        const QString quien = boton->objectName() + QStringLiteral(" \"") + boton->text()
            + QStringLiteral("\" en ") + nombreCaptura;
        const QRect lugar(boton->mapTo(&ventana, QPoint(0, 0)), boton->size());
        EXPECT_TRUE(area.contains(lugar)) << quien.toStdString() << ": fuera de la ventana";
        EXPECT_EQ(boton->visibleRegion().boundingRect(), boton->rect())
            << quien.toStdString() << ": tapado o cortado";
        if (!boton->text().isEmpty()) {
            EXPECT_GE(boton->width(), boton->minimumSizeHint().width())
                << quien.toStdString() << ": el texto no cabe";
        }
    }
    const QString carpeta = QStringLiteral(QV_DIR_BIN "/../capturas");
    QDir().mkpath(carpeta);
    const QImage imagen = ventana.grab().toImage();
    ASSERT_TRUE(imagen.save(carpeta + QLatin1Char('/') + nombreCaptura + QStringLiteral(".png")));
    QSet<QRgb> colores;
    for (int y = 0; y < imagen.height(); y += 7)
        for (int x = 0; x < imagen.width(); x += 7)
            colores.insert(imagen.pixel(x, y));
    EXPECT_GT(colores.size(), 5) << "la captura está en blanco";
}
