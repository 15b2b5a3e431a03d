#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Date texts the route-collections window and its controls share.

// A date and time in the regional form the window shows: "dd/mm/yyyy hh:mm:ss", the time
// left out when it is exactly midnight.
QString TextoFechaHora(const QDateTime &fechaHora);

// A field value as the lists show it: dates and date-times by TextoFechaHora, anything else
// as its text; null gives the empty text.
QString TextoValor(const QVariant &valor);

class QWidget;
// Moves the focus from the widget to the next one in the tab order, as Tab does.
void AvanzarCampo(QWidget *desde);
