#include "PlanillaReporte.h"

#include "ErrorVB.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <map>
#include <xlsxwriter.h>

namespace {

[[noreturn]] void Error(const QString &ruta, const QString &detalle)
{
    throw ErrorVB(75, QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, detalle),
        QStringLiteral("clsReportes"));
}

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
    QTemporaryFile temporal(
        QFileInfo(ruta).absolutePath() + QStringLiteral("/.reporte-XXXXXX.xlsx"));
    if (!temporal.open())
        Error(ruta, temporal.errorString());
    temporal.close();

    // Columns: the places where texts start, to the millimetre, across the report.
    std::map<int, int> columnas;
    for (const auto &p : lista.paginas)
        for (const auto &e : p.elementos)
            if (e.tipo == ElementoVisual::Tipo::Texto && !e.texto.isEmpty())
                columnas.emplace(qRound(e.rect.left()), 0);
    int indice = 0;
    for (auto &c : columnas)
        c.second = indice++;

    const QByteArray nombre = QFile::encodeName(temporal.fileName());
    lxw_workbook *libro = workbook_new(nombre.constData());
    if (!libro)
        Error(ruta, QStringLiteral("no se pudo crear la planilla"));
    lxw_worksheet *hoja = workbook_add_worksheet(libro, "Reporte");
    QHash<QString, lxw_format *> formatos;
    auto formato = [&](bool negrita, int decimales, bool miles) -> lxw_format * {
        const QString clave = QStringLiteral("%1|%2|%3").arg(negrita).arg(decimales).arg(miles);
        if (auto it = formatos.constFind(clave); it != formatos.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(libro);
        if (negrita)
            format_set_bold(f);
        if (decimales >= 0) {
            QString patron = miles ? QStringLiteral("#,##0") : QStringLiteral("0");
            if (decimales > 0)
                patron += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
            format_set_num_format(f, patron.toUtf8().constData());
        }
        formatos.insert(clave, f);
        return f;
    };
    if (indice > 0)
        worksheet_set_column(hoja, 0, static_cast<lxw_col_t>(indice - 1), 16, nullptr);

    lxw_row_t fila = 0;
    for (size_t p = 0; p < lista.paginas.size(); ++p) {
        if (p > 0)
            ++fila;
        for (const auto &linea : LineasDeTexto(lista.paginas[p])) {
            for (const ElementoVisual *e : linea) {
                const auto col = static_cast<lxw_col_t>(columnas[qRound(e->rect.left())]);
                double valor = 0;
                int decimales = 0;
                bool miles = false;
                if (Numero(e->texto, valor, decimales, miles))
                    worksheet_write_number(
                        hoja, fila, col, valor, formato(e->negrita, decimales, miles));
                else
                    worksheet_write_string(hoja, fila, col, e->texto.toUtf8().constData(),
                        formato(e->negrita, -1, false));
            }
            ++fila;
        }
    }
    const lxw_error error = workbook_close(libro);
    if (error != LXW_NO_ERROR)
        Error(ruta, QString::fromUtf8(lxw_strerror(error)));
    QFile::remove(ruta);
    if (!temporal.rename(ruta))
        Error(ruta, temporal.errorString());
    temporal.setAutoRemove(false);
}
