/*
 * Sets up an empty payment-means grid: its size, column widths, hidden columns and captions. The
 * work is cut into small steps that share one error handler, and a counter in the error text shows
 * how far the layout got.
 */
#include "GrillasMediosPago.h"

#include "ErrorVB.h"
#include "Pasos.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <functional>

using namespace Qt::StringLiterals;

void InicializaGridsMP(QTableWidget &grilla, const QWidget &formulario)
{
    struct Columna
    {
        int indice;
        const char16_t *titulo;
        int angosta;
        int ancha;
        int paso;
    };
    // indice is the column's real position; the entries run in the order the columns are laid out,
    // which differs. A width of 0 marks a hidden column, and paso is the counter's value once the
    // entry is done.
    static const Columna columnas[] = {
        {0, u"Cpte", 6, 6, 2},
        {1, u"Descripción", 23, 23, 3},
        {4, u"Serie", 4, 4, 4},
        {5, u"Numero", 5, 8, 5},
        {6, u"Vencimiento", 7, 10, 6},
        {7, u"Importe", 14, 14, 7},
        {2, u"Cod.Bco.", 4, 6, 8},
        {3, u"Banco", 4, 16, 9},
        {8, u"Clearing", 3, 6, 10},
        {9, u"SocioNro", 0, 0, 11},
        {10, u"CuponNro", 0, 0, 12},
        {11, u"Cuotas", 0, 0, 13},
        {12, u"Autorizacion/Bco.Destino", 21, 21, 14},
        {13, u"Observaciones", 0, 0, 15},
        {14, u"AuxCuentaOrigen", 0, 0, 16},
        {15, u"AuxMedioDePago", 0, 0, 17},
        {16, u"Moneda", 0, 0, 18},
        {17, u"Cotizacion", 0, 0, 18},
    };
    // Each statement on its own: the error box's answer repeats it (4), goes on with the
    // next one (5) or leaves the grid as far as it got. A width test that fails and is
    // gone on from leaves the wide set.
    int contador = 0;
    // Captures contador by reference so that the message shows its value at the time of the
    // failure. An error on "Serie" reports 3, the value left by "Descripción".
    const auto manejador = [&contador](const ErrorVB &e, const QString &) {
        return clsUtilidades::MostrarError(
            e, -1, u"InicializaGridsMP NroErr% = "_s + QString::number(contador));
    };
    const auto paso = [&manejador](const std::function<void()> &sentencia) {
        return EjecutarPaso(u"InicializaGridsMP"_s, sentencia, manejador);
    };
    bool ancha = true;
    if (!paso([&] { ancha = UnidadesVB::Twips(grilla.width()) > 8000; })
        || !paso([&] { grilla.clear(); }) || !paso([&] { grilla.setRowCount(1); })
        || !paso([&] { grilla.setColumnCount(18); }))
        return;
    contador = 1;
    const QFontMetrics medidas(formulario.font());
    for (const Columna &c : columnas) {
        // Widths count capital X characters: "Banco" gets 16 in a wide grid and 4 in a narrow one.
        const int equis = ancha ? c.ancha : c.angosta;
        if (!paso([&] {
                grilla.setColumnWidth(
                    c.indice, equis == 0 ? 0 : medidas.horizontalAdvance(QString(equis, u'X')));
                grilla.setColumnHidden(c.indice, equis == 0);
            })
            || !paso([&] {
                   // The grid takes ownership of the header item.
                   grilla.setHorizontalHeaderItem(
                       c.indice, new QTableWidgetItem(QString::fromUtf16(c.titulo)));
               }))
            return;
        contador = c.paso;
    }
}
