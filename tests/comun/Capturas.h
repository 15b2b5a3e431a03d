#pragma once

#include "ArchivosPdf.h"
#include "PantallaX.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

// A window as it stands on a 1280×720 screen, centred, with an optional dialog over it,
// saved as a PNG into build/capturas/; false when the file could not be written or the
// picture is not taken on an X server.
inline bool CapturarPantalla(QWidget *ventana, QWidget *encima, const QString &nombre)
{
    if (auto pantalla = EnPantallaX(nombre); !pantalla) {
        ADD_FAILURE() << pantalla.message();
        return false;
    }
    QCoreApplication::processEvents(); // the layouts settle before the picture is taken
    QImage pantalla(1280, 720, QImage::Format_RGB32);
    pantalla.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&pantalla);
    for (QWidget *w : {ventana, encima}) {
        if (!w)
            continue;
        const QImage v = w->grab().toImage();
        p.drawImage(QPoint((1280 - v.width()) / 2, (720 - v.height()) / 2), v);
    }
    p.end();
    return pantalla.save(CarpetaCapturas() + u'/' + nombre);
}
