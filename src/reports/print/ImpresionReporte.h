#pragma once

#include "ListaVisual.h"

class QPrinter;

// Page size, full page and document name of a printer for these pages.
void PrepararImpresora(QPrinter &impresora, const ListaVisual &lista);
// Paints every page on the printer (one job). ErrorVB when the printer cannot start.
void ImprimirLista(const ListaVisual &lista, QPrinter &impresora);
