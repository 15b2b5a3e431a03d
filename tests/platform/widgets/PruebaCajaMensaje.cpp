#include "Capturas.h"
#include "DialogosQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The box on a 1280×720 screen under a title bar as a window manager draws it: the title
// in bold, cut in the middle when the box is too narrow for it.
bool CapturarConTitulo(QMessageBox &caja, const QString &nombre)
{
    const QImage cuerpo = caja.grab().toImage();
    const int alto = 28;
    QImage pantalla(1280, 720, QImage::Format_RGB32);
    pantalla.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&pantalla);
    const QPoint origen((1280 - cuerpo.width()) / 2, (720 - cuerpo.height()) / 2);
    const QRect barra(origen.x(), origen.y() - alto, cuerpo.width(), alto);
    p.fillRect(barra, QColor(0x30, 0x30, 0x30));
    QFont letra = QApplication::font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.1);
    p.setFont(letra);
    p.setPen(Qt::white);
    const int libre = std::max(0, barra.width() - DialogosQt::AnchoParaTitulo({}));
    p.drawText(barra.adjusted(40, 0, -110, 0), Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(letra).elidedText(caja.windowTitle(), Qt::ElideMiddle, libre));
    p.drawImage(origen, cuerpo);
    p.end();
    return pantalla.save(CarpetaCapturas() + u'/' + nombre);
}

// A short message under a long title: the box is as wide as the title needs, so the title
// bar shows it whole; the buttons and icon are those of VB's style number.
TEST(CajaMensaje, ElTituloSeVeEntero)
{
    const struct
    {
        const char *titulo;
        const char *archivo;
    } casos[] = {{"Aviso al operador", "caja_titulo_corto.png"},
        {"Error en conversion de datos - NULOS NO PERMITIDO", "caja_titulo_largo.png"}};
    for (const auto &c : casos) {
        QMessageBox caja;
        DialogosQt::ArmarCaja(
            caja, u"Listo."_s, vb::Information | vb::OKOnly, QString::fromUtf8(c.titulo));
        caja.show();
        QCoreApplication::processEvents();
        EXPECT_GE(caja.width(), DialogosQt::AnchoParaTitulo(caja.windowTitle())) << c.titulo;
        EXPECT_EQ(caja.icon(), QMessageBox::Information);
        EXPECT_EQ(caja.buttons().size(), 1);
        EXPECT_TRUE(CapturarConTitulo(caja, QString::fromLatin1(c.archivo)));
    }
    // No title: the application's name.
    QMessageBox sinTitulo;
    DialogosQt::ArmarCaja(sinTitulo, u"x"_s, vb::YesNo | vb::Question, {});
    EXPECT_EQ(sinTitulo.windowTitle(), QApplication::applicationName());
    EXPECT_EQ(sinTitulo.buttons().size(), 2);
}

} // namespace
