#pragma once

#include <QString>

class QWidget;

// How the route-collections window opens the cash screens.

// "Cargar Gastos": the cash-movement screen for an expense of the trip, modal; refused,
// with the operator told, without a guide or for a finished trip. The caller reloads the
// trip afterwards.
void CargarGastosReparto(QWidget *padre, const QString &guia);
// "Billetes": the banknote count of the guide, modal. In trip mode the guide must be
// given and be a trip; the operator is told otherwise and nothing opens.
void ContarBilletes(
    QWidget *padre, const QString &guia, const QString &fechaOperativa, bool modoViaje);
