#pragma once

#include <QString>

class QWidget;

// How the route-collections window opens the cash screens.

// "Cargar Gastos": the cash-movement screen for an expense of the trip in the guide box,
// modal, whatever the guide holds. The caller reloads the trip afterwards.
void CargarGastosReparto(QWidget *padre, const QString &guia);
// "Billetes": the banknote count of the guide, modal. In trip mode the guide must be
// given and be a trip; the operator is told otherwise and nothing opens.
void ContarBilletes(
    QWidget *padre, const QString &guia, const QString &fechaOperativa, bool modoViaje);
