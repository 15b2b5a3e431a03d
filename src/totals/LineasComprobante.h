#pragma once

#include <QString>

class RejillaTexto;
class clsTotales;

// The line totals of the three item grids of a voucher, computed for one row with the
// settings and rates of a totals record. Each operation runs as named steps: a run-time
// error goes to the error handler under the operation's name; its answer retries the
// step (4), goes on with the next (5) or leaves, and cells written before stay written.
class LineasComprobante
{
public:
    // Articles grid. Cells: 8 quantity, 11 above 1 shows three decimals, 13 discount %,
    // 16 shown unit price (with VAT on "B"/"C" vouchers), 17 line amount, 18 exempt
    // article, 19 net unit price, 20 line total, 28 "-1" fixed price with VAT in 29, 29
    // unit price with VAT, 31 discount amount, 35 VAT rate (0: the default), 42 internal
    // tax per unit, 95 fuel tax per unit, 98 additional amount of the line.
    static void Articulos(clsTotales &totales, RejillaTexto &rejilla, int linea, QString &letra,
        bool totalFinal, bool exentoDeIva, bool redondear, const QString &tc, bool robaIvaProforma);
    // Tasks grid. Cells: 2 time "h:mm" (or whole hours), 3 shown price per hour, 4 line
    // amount, 5 "1" exempt task, 6 net price per hour, 23 VAT rate (0: the default).
    static void Tareas(clsTotales &totales, RejillaTexto &rejilla, int linea, const QString &letra,
        const QString &idTarea, bool totalFinal, bool exentoDeIva);
    // Other-concepts grid. Cells: 1 net amount, 2 amount with VAT, 6 "-1" exempt, else the
    // concept's VAT rate (0 or blank: the default rate).
    static void OtrosConceptos(
        clsTotales &totales, RejillaTexto &rejilla, int linea, bool totalFinal, bool exentoDeIva);

    // The VAT rate of an other-concepts row: 0 for an exempt row ("-1"), else its cell 6.
    static double AlicuotaOtroConcepto(const RejillaTexto &rejilla, int linea);
};
