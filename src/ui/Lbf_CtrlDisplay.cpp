#include "Lbf_CtrlDisplay.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QtMath>

namespace {

constexpr int kCuadros = 12;

// Twelve frames of a turning wheel of dots: in frame n the n-th dot is the dark one.
std::vector<QPixmap> CuadrosAnimacion(const QSize &tamano)
{
    std::vector<QPixmap> cuadros;
    const QPointF centro(tamano.width() / 2.0, tamano.height() / 2.0);
    const qreal radio = qMin(tamano.width(), tamano.height()) / 2.0 - 8;
    for (int n = 0; n < kCuadros; ++n) {
        QPixmap cuadro(tamano);
        cuadro.fill(Qt::white);
        QPainter p(&cuadro);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < kCuadros; ++i) {
            const qreal angulo = qDegreesToRadians(i * 360.0 / kCuadros - 90.0);
            const QPointF punto(
                centro.x() + radio * qCos(angulo), centro.y() + radio * qSin(angulo));
            // The dots behind the dark one fade out.
            const int distancia = (n - i + kCuadros) % kCuadros;
            const int gris = qMin(220, 40 + distancia * 18);
            p.setBrush(QColor(gris, gris, gris));
            p.drawEllipse(punto, 5.0, 5.0);
        }
        cuadros.push_back(cuadro);
    }
    return cuadros;
}

} // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget *padre)
    : QWidget(padre, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(QStringLiteral("Procesando Datos"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
    setFixedSize(523, 186);

    QFont letra(QStringLiteral("MS Sans Serif"), 12);
    letra.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto *linea = new QLabel(this);
        linea->setObjectName(QStringLiteral("LblCtrol%1").arg(i));
        linea->setProperty("Index", i);
        linea->setGeometry(0, 8 + 24 * i, 521, 19);
        linea->setAlignment(Qt::AlignCenter);
        linea->setFont(letra);
        // Opaque on the window's white: a new text repaints the line alone.
        linea->setAutoFillBackground(true);
        LblCtrol.push_back(linea);
    }

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(232, 88, 73, 65);
    ImageList1 = CuadrosAnimacion(Image1->size());

    CmdDisplayCancelar = new QPushButton(QStringLiteral("&Cancelar "), this);
    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    CmdDisplayCancelar->setGeometry(208, 160, 113, 25);
    connect(CmdDisplayCancelar, &QPushButton::clicked, this,
        &Lbf_CtrlDisplay::CmdDisplayCancelar_Click);

    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);

    Form_Load();
}

void Lbf_CtrlDisplay::Form_Load()
{
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    CmdDisplayCancelar->setText(QStringLiteral("&Cancelar"));
    MostrarCuadro(1);
    // Translucent: alpha 200 of 255.
    setWindowOpacity(200.0 / 255.0);
    Timer1.start();
}

void Lbf_CtrlDisplay::MostrarCuadro(int numero)
{
    if (numero < 1 || numero > static_cast<int>(ImageList1.size()))
        return; // a missing frame leaves the previous picture
    Image1->setPixmap(ImageList1[numero - 1]);
    cuadro_ = numero;
}

void Lbf_CtrlDisplay::Timer1_Timer()
{
    ++contador_;
    MostrarCuadro(contador_);
    if (contador_ == kCuadros)
        contador_ = 0;
}

void Lbf_CtrlDisplay::CmdDisplayCancelar_Click()
{
    cancelado_ = true;
    CmdDisplayCancelar->setText(QStringLiteral("Abortado"));
}
