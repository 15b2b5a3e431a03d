#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Reading produced PDF files back with poppler's tools, and the folder of the captures a
// reviewer looks at.
inline QString TextoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PaginasPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {ruta});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString CarpetaCapturas()
{
    const QString carpeta = QDir::cleanPath(QStringLiteral(QV_DIR_BIN "/../capturas"));
    QDir().mkpath(carpeta);
    return carpeta;
}

// Whether an image is more than a blank page (a few colours at least).
inline bool ImagenConContenido(const QImage &imagen)
{
    int oscuros = 0;
    for (int y = 0; y < imagen.height(); y += 3)
        for (int x = 0; x < imagen.width(); x += 3)
            oscuros += qGray(imagen.pixel(x, y)) < 128 ? 1 : 0;
    return oscuros > 20;
}
