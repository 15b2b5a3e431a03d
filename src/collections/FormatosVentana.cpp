#include "FormatosVentana.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>

std::optional<QDateTime> LeerFechaEsAr(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        anio += 2000;
    const QDate fecha(anio, m.captured(2).toInt(), m.captured(1).toInt());
    const QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!fecha.isValid() || !hora.isValid())
        return std::nullopt;
    return QDateTime(fecha, hora);
}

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
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(desde, &tab);
}
