/*
 * Copies files, tests that they open, finds the decimal separator, paints a progress caption with
 * its bar and launches documents. The functions share no state and can be called in any order. A
 * copy starts with the existence test, and the progress bar takes its caption from the text
 * function. The copy, the existence test and the launch report failure by returning false.
 */
#include "ArchivosPantalla.h"

#include "clsSistema.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <cmath>

bool CopiarArchivo(const QString &origen, const QString &destino)
{
    if (!ExisteArchivoSinComillas(origen))
        return false;
    // A file copied onto itself is already there; truncating it first would empty it.
    const QFileInfo infoOrigen(origen);
    const QFileInfo infoDestino(destino);
    if (infoDestino.exists() && infoOrigen.canonicalFilePath() == infoDestino.canonicalFilePath())
        return true;
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    // Written aside and put in place at the end: a failed copy leaves the destination as
    // it was.
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kBloque = 16384;
    QByteArray bloque;
    // A read may give an empty block without any fault, so an empty one ends the copy only when
    // the file also reports an error.
    while (!entrada.atEnd()) {
        bloque = entrada.read(kBloque);
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError) {
            salida.cancelWriting();
            return false;
        }
        if (salida.write(bloque) != bloque.size()) {
            salida.cancelWriting();
            return false;
        }
    }
    // Leaving the loop does not prove that the whole source was read; a pending read error still
    // has to discard the copy.
    if (entrada.error() != QFileDevice::NoError) {
        salida.cancelWriting();
        return false;
    }
    // Until commit succeeds the destination is untouched, so its result is the result of the copy.
    return salida.commit();
}

bool ExisteArchivoSinComillas(const QString &ruta)
{
    QString limpia = ruta;
    limpia.remove(QLatin1Char('"'));
    if (limpia.isEmpty() || !QFileInfo(limpia).isFile())
        return false;
    QFile archivo(limpia);
    const bool abierto = archivo.open(QIODevice::ReadOnly);
    archivo.close();
    return abierto;
}

QString SeparadorDecimal()
{
    // 10/3 always has decimals, so its text must show the separator: "3,33333" gives a comma, and
    // a text without one gives the point.
    return QLocale().toString(10.0 / 3.0).contains(QLatin1Char(',')) ? QStringLiteral(",")
                                                                     : QStringLiteral(".");
}

QString TextoProgreso(double porcentaje, const QString &titulo)
{
    // Format "###": no digits at all for zero, the number rounded half away from zero.
    const long long entero = std::llround(porcentaje);
    // 45.5 prints as 46, while 0.4 rounds to 0 and prints no digits.
    const QString cifras = entero == 0 ? QString() : QString::number(entero);
    return titulo + QLatin1Char(' ') + cifras + QLatin1Char('%');
}

void DibujaProgreso(QLabel &cuadro, double porcentaje, const QColor &color, const QString &titulo)
{
    const QSize tamano = cuadro.size().isEmpty() ? QSize(100, 20) : cuadro.size();
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(cuadro.palette().color(QPalette::Window));
    QPainter p(&imagen);
    p.setFont(cuadro.font());
    p.setPen(cuadro.palette().color(QPalette::WindowText));
    p.drawText(imagen.rect(), Qt::AlignCenter, TextoProgreso(porcentaje, titulo));
    // NotXorPen: the bar inverts what lies under it, so the text under it stays readable.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Only the bar is limited to 0-100: at 150 a label 200 pixels wide is filled to 200, and the
    // caption still says 150%.
    const double ancho = std::clamp(porcentaje, 0.0, 100.0) * tamano.width() / 100.0;
    p.fillRect(QRectF(0, 0, ancho, tamano.height()), color);
    p.end();
    cuadro.setPixmap(QPixmap::fromImage(imagen));
    // Paints at once instead of waiting for the event loop, so progress shows during a long task.
    cuadro.repaint();
}

bool AbrirArchivoAsociado(const QString &archivo, bool)
{
    QString texto = archivo.trimmed();
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('"')) && texto.endsWith(QLatin1Char('"')))
        texto = texto.mid(1, texto.size() - 2);
    return clsSistema::Ejecutar(texto);
}
