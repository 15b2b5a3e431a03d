#pragma once

#include <QString>

// The one place where a recorded cash movement has its accounting entry printed, so that
// the route the print takes can change without touching the screen.
struct PedidoAsientoMovimiento
{
    QString tc;
    QString sucursal;
    QString numero;
    QString letra;
    bool pantalla = false; // to the screen, else to the printer
    bool formato80mm = false; // report "Asientos_80mm", else "Asientos"
};
// Prints the whole entry of the movement (no period, no cost centre). Errors reach the
// caller.
void ImprimirAsientoMovimiento(const PedidoAsientoMovimiento &pedido);
