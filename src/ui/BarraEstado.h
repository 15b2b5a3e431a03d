#pragma once

#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;

// A status bar of keyed text panels, as the windows' status bars are addressed: by key
// ("MENSAJE", "SERVER", ...) and by position (from 1). Panel widths are shares of the
// bar's width, kept when the bar is resized; the panels take them from what the bar has and
// never ask the window for more (shares over the whole are scaled down, a panel may be
// shrunk to nothing, a long text is cut).
class BarraEstado : public QStatusBar
{
    Q_OBJECT

public:
    explicit BarraEstado(QWidget *padre = nullptr);

    // Adds a panel at the end.
    QLabel *AgregarPanel(const QString &clave);
    // The panel with that key (without regard to case), or at that position; nullptr when
    // there is none.
    QLabel *Panel(const QString &clave) const;
    QLabel *Panel(int posicion) const;
    int CantidadPaneles() const { return static_cast<int>(paneles_.size()); }

    // The panel at the position takes that share of the bar's width (0 lets it size
    // itself from its text, as far as the bar has room).
    void SetAnchoRelativo(int posicion, double fraccion);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void AplicarAnchos();

    std::vector<QLabel *> paneles_;
    QStringList claves_;
    std::vector<double> fracciones_;
};
