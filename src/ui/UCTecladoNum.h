#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The on-screen numeric keypad: digits, the decimal comma, a backspace, a clear key and
// an accept key. Texto is the text it works on; each key press hands the new text out
// through TextoTecleado, the accept key through Aceptar.
class UCTecladoNum : public QWidget
{
    Q_OBJECT

public:
    explicit UCTecladoNum(QWidget *padre = nullptr);

    QString Texto() const { return texto_; }
    void SetTexto(const QString &texto);
    // Presses a key by its caption ("0".."9", ",", "<-", "C", "OK").
    void Pulsar(const QString &tecla);

signals:
    void TextoTecleado(const QString &texto);
    void Aceptar();

private:
    QString texto_;
    QLabel *visor_ = nullptr;
};
