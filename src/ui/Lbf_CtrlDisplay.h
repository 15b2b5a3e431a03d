#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

// The progress banner's window: a translucent, borderless window with three centred
// lines of text, an animated picture and a cancel button. Driven by Dll_Display.
class Lbf_CtrlDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit Lbf_CtrlDisplay(QWidget *padre = nullptr);

    // The three text lines, in order.
    std::vector<QLabel *> LblCtrol;
    QLabel *Image1 = nullptr;
    QPushButton *CmdDisplayCancelar = nullptr;
    // The animation frames, ImageList1[0] being frame 1.
    std::vector<QPixmap> ImageList1;
    QTimer Timer1;

    // The frame counter: 0 when loaded, then 1 to 12 on the ticks.
    int Contador() const { return contador_; }
    // The frame shown in Image1 (1 to 12).
    int CuadroMostrado() const { return cuadro_; }
    // True once the operator pressed the cancel button; it stays until the window is closed.
    bool Cancelado() const { return cancelado_; }

    // One tick of the animation (the timer calls it every 100 ms).
    void Timer1_Timer();

private:
    void Form_Load();
    void MostrarCuadro(int numero);
    void CmdDisplayCancelar_Click();

    qint16 contador_ = 0;
    int cuadro_ = 0;
    bool cancelado_ = false;
};
