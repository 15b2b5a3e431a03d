/*
 * Shows one picture file scaled to its window. Form_Load reads the file into Image1 and draws it;
 * from then on each resize draws it again from Image1, not from the pixmap on the label, so
 * repeated resizing costs no sharpness. AjustarTamano does the arithmetic and Escalar_Imagen the
 * painting. Activation only changes the window size and leaves the drawing to resizeEvent.
 */
#include "FrmImgNew.h"

#include "ErrorVB.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Rt_ImgThumbs.h"
#include "UnidadesVB.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Cuts one side to the box and derives the other from the percentage ratio. A 400 x 300 picture in
// a 200 x 100 box first becomes 200 x 150, then 133.33 x 100, and the third pass stops.
QSizeF AjustarTamano(QSizeF imagen, QSizeF caja)
{
    double w = imagen.width(), h = imagen.height();
    const double W = caja.width(), H = caja.height();
    auto reducirAlto = [&] {
        const double r = h == 0 ? 0 : w * 100 / h;
        h -= h - H;
        w = h * r / 100;
    };
    // Two reductions normally do; the limit ends the loop even if floating-point rounding leaves a
    // side a hair above the box.
    for (int vueltas = 0; vueltas < 8; ++vueltas) {
        if (w > W) {
            if (h > H && h > w) {
                reducirAlto();
            } else {
                const double r = w == 0 ? 0 : h * 100 / w;
                w -= w - W;
                h = w * r / 100;
            }
        } else if (h > H) {
            reducirAlto();
        } else {
            break;
        }
    }
    return {w, h};
}

FrmImgNew::FrmImgNew(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"FrmImgNew"_s);
    setWindowTitle(u"Ver imagen"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"background-color: white;"_s);
    Picture1 = new QLabel(this);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(Picture1);
    resize(UnidadesVB::Pixeles(7590), UnidadesVB::Pixeles(7215));
}

void FrmImgNew::Form_Load()
{
    setWindowTitle(pImagen);
    EjecutarPasos(
        {
            {u"cargar"_s,
                [this] {
                    // Relative to the program folder unless absolute; a path of fewer than
                    // three characters names no picture.
                    const QString ruta = RutaCompletaImagen(pImagen.trimmed());
                    // Emptied first, so a blank path or a failed load leaves no earlier picture in
                    // Image1.
                    Image1 = QImage();
                    if (ruta.isEmpty())
                        return;
                    if (!Image1.load(ruta))
                        throw ErrorVB(ErrorVB::AccesoArchivo,
                            u"No se pudo abrir la imagen %1"_s.arg(ruta), u"Load"_s);
                }},
            {u"dibujar"_s, [this] { Escalar_Imagen(Image1, *Picture1); }},
        },
        [](const ErrorVB &e, const QString &) { return RegistraError(e, -1, u"Load"_s); });
}

void FrmImgNew::Escalar_Imagen(const QImage &imagen, QLabel &superficie)
{
    if (imagen.isNull())
        return;
    QPixmap lienzo(superficie.size());
    lienzo.fill(Qt::white);
    const QSizeF ajustado = AjustarTamano(imagen.size(), superficie.size());
    QPainter pintor(&lienzo);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(
        QRectF((superficie.width() - ajustado.width()) / 2,
            (superficie.height() - ajustado.height()) / 2, ajustado.width(), ajustado.height()),
        imagen);
    // Ended before the label takes the pixmap, which should not be shared while a painter is
    // active on it.
    pintor.end();
    superficie.setPixmap(lienzo);
}

void FrmImgNew::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // Activated, the window grows by 10 twips each way, which redraws the picture.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        resize(width() + qMax(1, UnidadesVB::Pixeles(10)),
            height() + qMax(1, UnidadesVB::Pixeles(10)));
}

void FrmImgNew::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // The label must have its new size before drawing, because Escalar_Imagen takes the canvas
    // size from it.
    Picture1->resize(size());
    Escalar_Imagen(Image1, *Picture1);
}
