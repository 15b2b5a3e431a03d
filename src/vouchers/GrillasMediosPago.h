#pragma once

class QTableWidget;
class QWidget;

// Lays out an empty payment-means grid: 2 rows, 18 columns in the fixed order of the
// payment grid (0 "Cpte" ... 7 "Importe" ... 16 "Moneda", 17 "Cotizacion"), each column
// as wide as a run of capital "X" in the form's font; the data-only columns (9, 10, 11, 13
// to 17) get width 0. A grid wider than 8000 twips takes the wide set. The caption row is
// the grid's header; the one data row starts empty.
void InicializaGridsMP(QTableWidget &grilla, const QWidget &formulario);
