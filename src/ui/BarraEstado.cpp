#include "BarraEstado.h"

#include <QLabel>
#include <QResizeEvent>
#include <numeric>

namespace {

// A panel whose width the bar hands it: it asks for its share of the bar (its text's width
// when it has no share) and can be shrunk to nothing, so neither a share nor a long text
// ever makes the bar, or the window that holds it, wider than it is.
class PanelBarra : public QLabel
{
public:
    explicit PanelBarra(QWidget *padre)
        : QLabel(padre)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    // 0: the panel sizes itself from its text.
    void FijarAncho(int ancho)
    {
        if (ancho == ancho_)
            return;
        ancho_ = ancho;
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        const QSize propio = QLabel::sizeHint();
        return ancho_ > 0 ? QSize(ancho_, propio.height()) : propio;
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int ancho_ = 0;
};

} // namespace

BarraEstado::BarraEstado(QWidget *padre)
    : QStatusBar(padre)
{
    setSizeGripEnabled(true);
}

QLabel *BarraEstado::AgregarPanel(const QString &clave)
{
    auto *panel = new PanelBarra(this);
    panel->setObjectName(QStringLiteral("Panel") + clave);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    addWidget(panel);
    paneles_.push_back(panel);
    claves_.append(clave);
    fracciones_.push_back(0);
    return panel;
}

QLabel *BarraEstado::Panel(const QString &clave) const
{
    for (int i = 0; i < claves_.size(); ++i)
        if (claves_.at(i).compare(clave, Qt::CaseInsensitive) == 0)
            return paneles_[static_cast<std::size_t>(i)];
    return nullptr;
}

QLabel *BarraEstado::Panel(int posicion) const
{
    if (posicion < 1 || posicion > CantidadPaneles())
        return nullptr;
    return paneles_[static_cast<std::size_t>(posicion - 1)];
}

void BarraEstado::SetAnchoRelativo(int posicion, double fraccion)
{
    if (posicion < 1 || posicion > CantidadPaneles())
        return;
    fracciones_[static_cast<std::size_t>(posicion - 1)] = qMax(fraccion, 0.0);
    AplicarAnchos();
}

void BarraEstado::resizeEvent(QResizeEvent *evento)
{
    QStatusBar::resizeEvent(evento);
    AplicarAnchos();
}

void BarraEstado::AplicarAnchos()
{
    // Shares that add up to more than the whole are scaled down to the whole: the panels
    // ask for what the bar has, and the bar's layout shrinks them further when its spacing
    // and grip need room.
    const double total = std::accumulate(fracciones_.begin(), fracciones_.end(), 0.0);
    const double escala = total > 1 ? 1 / total : 1;
    for (std::size_t i = 0; i < paneles_.size(); ++i) {
        const double fraccion = fracciones_[i] * escala;
        static_cast<PanelBarra *>(paneles_[i])
            ->FijarAncho(fraccion > 0 ? qMax(static_cast<int>(width() * fraccion), 1) : 0);
    }
}
