/*
 * Turns the display list into a workbook with one sheet. A first pass over the pages gathers the
 * left edges of the texts and numbers them as columns; a second writes each text line as a row,
 * with Numero deciding whether a text goes in as a number or as it stands. The workbook is saved
 * once, after the last page.
 */
#include "PlanillaReporte.h"

#include "ErrorVB.h"
#include "LibroXlsx.h"

#include <QRegularExpression>
#include <map>

namespace {

// An amount as the reports print it, with its decimal comma ("1.234,50", "-412,80"): its
// value, decimals and grouping. Whole numbers stay texts: they are codes and numbers of
// vouchers more often than amounts.
bool Numero(const QString &texto, double &valor, int &decimales, bool &miles)
{
    static const QRegularExpression forma(
        QStringLiteral(R"(^(-?)(\d{1,3}(?:\.\d{3})+|\d+),(\d+)$)"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    miles = m.captured(2).contains(QLatin1Char('.'));
    decimales = static_cast<int>(m.captured(3).size());
    const QString n = m.captured(2).remove(QLatin1Char('.')) + QLatin1Char('.') + m.captured(3);
    valor = n.toDouble() * (m.captured(1).isEmpty() ? 1 : -1);
    return true;
}

} // namespace

void EscribirPlanilla(const ListaVisual &lista, const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("No se indicó el nombre del archivo de salida del reporte."),
            QStringLiteral("clsReportes"));

    // Columns: the places where texts start, to the millimetre, across the report.
    std::map<int, int> columnas;
    // Left edges at 19.6 and 20.4 mm both round to 20 and share a column. The map keeps its keys
    // sorted, so the numbers given below run from left to right.
    for (const auto &p : lista.paginas)
        for (const auto &e : p.elementos)
            if (e.tipo == ElementoVisual::Tipo::Texto && !e.texto.isEmpty())
                columnas.emplace(qRound(e.rect.left()), 0);
    int indice = 0;
    for (auto &c : columnas)
        c.second = indice++;

    LibroXlsx libro;
    const int hoja = libro.AgregarHoja(QStringLiteral("Reporte"));
    for (int c = 0; c < indice; ++c)
        libro.AnchoColumna(hoja, c, 16);

    int fila = 0;
    for (size_t p = 0; p < lista.paginas.size(); ++p) {
        // The row counter already stands on the next free row, so one more step leaves the empty
        // row: three lines in rows 0 to 2 put the next page at row 4.
        if (p > 0)
            ++fila;
        for (const auto &linea : LineasDeTexto(lista.paginas[p])) {
            for (const ElementoVisual *e : linea) {
                const int col = columnas[qRound(e->rect.left())];
                double valor = 0;
                int decimales = 0;
                bool miles = false;
                LibroXlsx::Formato formato;
                formato.negrita = e->negrita;
                if (Numero(e->texto, valor, decimales, miles)) {
                    formato.formatoNumero = miles ? QStringLiteral("#,##0") : QStringLiteral("0");
                    if (decimales > 0)
                        formato.formatoNumero
                            += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
                    libro.EscribirNumero(hoja, fila, col, valor, formato);
                } else {
                    libro.EscribirTexto(hoja, fila, col, e->texto, formato);
                }
            }
            ++fila;
        }
    }
    QString error;
    if (!libro.Guardar(ruta, &error))
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, error),
            QStringLiteral("clsReportes"));
}
