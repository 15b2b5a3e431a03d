/*
 * Turns dates and field values into the window's texts, empty for an invalid date or a null, and
 * passes the focus on by sending a widget a Tab key press.
 */
#include "FormatosVentana.h"

#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>

QString TextoFechaHora(const QDateTime &fechaHora)
{
    if (!fechaHora.isValid())
        return QString();
    if (fechaHora.time() == QTime(0, 0))
        return fechaHora.date().toString(QStringLiteral("dd/MM/yyyy"));
    return fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString TextoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDateTime)
        return TextoFechaHora(valor.toDateTime());
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return valor.toString();
}

void AvanzarCampo(QWidget *desde)
{
    if (!desde)
        return;
    // sendEvent delivers before it returns, so the event can live on the stack.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(desde, &tab);
}
