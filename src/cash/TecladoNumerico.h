#pragma once

#include <QWidget>

// The on-screen numeric keypad beside the entry boxes: each key makes the text typed so
// far, reported whole through TextoTecleado; "Aceptar" reports Aceptar.
class TecladoNumerico : public QWidget
{
    Q_OBJECT

public:
    explicit TecladoNumerico(QWidget *padre = nullptr);
    QString Texto;

signals:
    void TextoTecleado(const QString &texto);
    void Aceptar();
};
