#pragma once

#include <QDialog>
#include <QImage>
#include <QSizeF>
#include <QString>

class QLabel;

// The size a picture of (w, h) is drawn at in a box of (W, H): reduced step by step, its
// proportions kept, until it fits; never enlarged.
QSizeF AjustarTamano(QSizeF imagen, QSizeF caja);

// "Ver imagen": one picture file scaled to fit the window and centred on a white ground.
// Set pImagen (absolute, or relative to the program folder), call Form_Load, show it.
class FrmImgNew : public QDialog
{
    Q_OBJECT

public:
    explicit FrmImgNew(QWidget *padre = nullptr);

    QString pImagen;

    void Form_Load();
    // Draws the picture scaled and centred on the surface; nothing for an empty picture.
    void Escalar_Imagen(const QImage &imagen, QLabel &superficie);

    QLabel *Picture1 = nullptr;
    QImage Image1;

protected:
    void changeEvent(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
};
