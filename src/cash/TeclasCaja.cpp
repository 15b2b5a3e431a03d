/*
 * Key and colour helpers for entry boxes: one filters typed characters, one turns keys into
 * command words, one tints the background.
 */
#include "TeclasCaja.h"

#include "clsFormularios.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

bool FiltrarTeclaImporte(QLineEdit *caja, const QKeyEvent *tecla)
{
    // Arrows, Backspace and other keys without a printable character pass through unfiltered.
    if (tecla->text().isEmpty() || !tecla->text()[0].isPrint())
        return false;
    const int original = tecla->text()[0].unicode();
    const int filtrada = clsFormularios::FiltrarImporte(caja, original);
    if (filtrada == original)
        return false;
    // Zero drops the key; another code is inserted instead, replacing any selection. Both return
    // true, meaning the key is already handled.
    if (filtrada != 0)
        caja->insert(QString(QChar(filtrada)));
    return true;
}

QString ComandoDeTecla(const QKeyEvent *tecla, const QString &cierre)
{
    switch (tecla->key()) {
    case Qt::Key_F2:
        return QStringLiteral("GRABAR");
    case Qt::Key_F5:
        return QStringLiteral("CONSULTAR");
    case Qt::Key_Escape:
        return cierre;
    default:
        return {};
    }
}

void FondoCaja(QWidget *caja, const QColor &color)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}
