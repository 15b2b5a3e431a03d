/*
 * Turns the visible cells of a list or grid, or the rows of a query, into an .xlsx workbook, saves
 * it and usually opens it. The two screen exports copy cell texts into a TablaPantalla under the
 * banner, let ExportacionPlanilla build the book and end in GuardarYAbrir. The query exports share
 * ExportarConsultaAExcel, and each caller brings its own progress function, title date and rule
 * for letter case in field names. A failed read or save and a query without rows are told in a
 * message and end as an empty path.
 */
#include "ModExportarExcel.h"

#include "ArchivosPantalla.h"
#include "Dll_Display.h"
#include "ErrorVB.h"
#include "ExportacionPlanilla.h"
#include "FechaServidor.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsSistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Columns of 50 twips or less are hidden ones.
constexpr int AnchoOculto = 50;

QString RutaTemporal()
{
    // The time stamp goes down to the millisecond, so exports made one after the other get
    // different names.
    return clsSistema::CarpetaTemporal() + QStringLiteral("Exportacion_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"))
        + QStringLiteral(".xlsx");
}

void Avisar(const QString &texto, int icono)
{
    Dialogos().MsgBox(texto, vb::OKOnly | icono, QStringLiteral("Aviso al Usuario"));
}

// Saves and, unless told not to, opens the workbook.
QString GuardarYAbrir(const LibroXlsx &libro, QString ruta, bool abrir)
{
    if (ruta.isEmpty())
        ruta = RutaTemporal();
    QString error;
    if (!libro.Guardar(ruta, &error)) {
        Avisar(error, vb::Critical);
        return {};
    }
    // With abrir false nothing is started. A workbook that cannot be opened is still on disk, so
    // the operator is told where and the path is returned as for a success.
    if (abrir && !clsSistema::Ejecutar(ruta))
        Avisar(QStringLiteral("La planilla se guardó en \"%1\", pero no se pudo abrir.")
                   .arg(QDir::toNativeSeparators(ruta)),
            vb::Information);
    return ruta;
}

std::vector<int> Columnas(int a, int b, int c)
{
    // Drops the unused date columns and keeps the order: 3, -1, 7 gives {3, 7}.
    std::vector<int> v;
    for (int x : {a, b, c})
        if (x >= 0)
            v.push_back(x);
    return v;
}

// The "Exportando a Excel" banner, closed when it goes. The screen exports open it at once,
// without a cancel button; with one (the recordset export) it opens at its first update, and
// the event loop runs before it opens and before every update.
class CartelExportacion
{
public:
    explicit CartelExportacion(bool conCancelar = false)
        : conCancelar_(conCancelar)
    {
        if (!conCancelar_)
            Abrir();
    }
    // Covers an early return or an exception while the rows go out; copying is barred below so
    // that two objects never close the same banner.
    ~CartelExportacion() { Cerrar(); }
    CartelExportacion(const CartelExportacion &) = delete;
    CartelExportacion &operator=(const CartelExportacion &) = delete;
    // The banner's third line; true when the operator cancelled.
    bool Mostrar(const QString &linea3)
    {
        if (conCancelar_) {
            if (!abierto_) {
                QCoreApplication::processEvents();
                Abrir();
            }
            QCoreApplication::processEvents();
        }
        bool cancelado = false;
        Dll_Display::Compartido().CartelMostrar(
            cancelado, Titulo, QStringLiteral("Espere Por Favor"), linea3);
        return cancelado;
    }
    void Cerrar()
    {
        // May be called twice: the recordset export closes the banner once the rows are read and
        // the destructor calls this again, when abierto_ is already false.
        if (abierto_)
            Dll_Display::Compartido().CartelCerrar();
        abierto_ = false;
    }

private:
    void Abrir()
    {
        Dll_Display::Compartido().CartelInicio(Titulo, conCancelar_);
        abierto_ = true;
    }

    static inline const QString Titulo = QStringLiteral("Exportando a Excel");
    const bool conCancelar_;
    bool abierto_ = false;
};

} // namespace

QDate FechaTituloExportacion()
{
    // Whatever goes wrong while asking the server, the export goes on with this machine's date.
    try {
        return FechaServidor().date();
    } catch (...) {
        return QDate::currentDate();
    }
}

QString ExportarListViewAExcel(QTreeWidget *lista, bool, bool soloMarcados, int columnaFecha1,
    int columnaFecha2, int columnaFecha3, const QString &ruta)
{
    if (!lista)
        return {};
    // The visible columns in display order.
    std::vector<int> logicas;
    for (int v = 0; v < lista->columnCount(); ++v) {
        // v is the position on screen and c the column's own number: with the third column dragged
        // to the front, v = 0 gives c = 2. Titles, widths and cells all follow this one list, so
        // they stay aligned.
        const int c = lista->header()->logicalIndex(v);
        if (!lista->isColumnHidden(c) && UnidadesVB::Twips(lista->columnWidth(c)) > AnchoOculto)
            logicas.push_back(c);
    }
    TablaPantalla tabla;
    for (const int c : logicas) {
        tabla.titulos << lista->headerItem()->text(c);
        tabla.anchosTwips.push_back(static_cast<int>(UnidadesVB::Twips(lista->columnWidth(c))));
    }
    {
        // The inner block ends the banner's life before the workbook is built, saved and opened.
        CartelExportacion cartel;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = lista->topLevelItem(i);
            if (soloMarcados && item->checkState(0) != Qt::Checked)
                continue;
            QStringList celdas;
            for (const int c : logicas)
                celdas << item->text(c);
            // The banner names the item's text in the list's last column, shown or not; a
            // list of one column shows no text.
            if (lista->columnCount() > 1)
                cartel.Mostrar(item->text(lista->columnCount() - 1).trimmed());
            tabla.filas.push_back(celdas);
        }
    }
    return GuardarYAbrir(
        ExportacionPlanilla::LibroDeLista(
            tabla, Columnas(columnaFecha1, columnaFecha2, columnaFecha3), FechaTituloExportacion()),
        ruta, true);
}

QString ExportaExcelHFlexGrid(QTableWidget *grilla, bool, const QString &titulo,
    const QString &subtitulo, int columnaFecha1, int columnaFecha2, int columnaFecha3,
    const QString &ruta)
{
    if (!grilla)
        return {};
    std::vector<int> visibles;
    // Unlike the list export, columns go out by their own number, whatever order the header shows.
    // At 15 twips to a pixel, a column of 3 pixels (45 twips) is left out and one of 4 (60 twips)
    // goes out.
    for (int c = 0; c < grilla->columnCount(); ++c)
        if (!grilla->isColumnHidden(c) && UnidadesVB::Twips(grilla->columnWidth(c)) > AnchoOculto)
            visibles.push_back(c);
    TablaPantalla tabla;
    for (const int c : visibles) {
        const QTableWidgetItem *h = grilla->horizontalHeaderItem(c);
        tabla.titulos << (h ? h->text() : QString());
        tabla.anchosTwips.push_back(static_cast<int>(UnidadesVB::Twips(grilla->columnWidth(c))));
    }
    {
        CartelExportacion cartel;
        const int filas = grilla->rowCount();
        for (int r = 0; r < filas; ++r) {
            // The grid's rows count from 1 under its heading row.
            cartel.Mostrar(QStringLiteral("%1 de %2").arg(r + 1).arg(filas));
            QStringList celdas;
            for (const int c : visibles) {
                // A cell never written has no item; it goes out as an empty text so that the later
                // cells keep their column.
                const QTableWidgetItem *i = grilla->item(r, c);
                celdas << (i ? i->text() : QString());
            }
            tabla.filas.push_back(celdas);
        }
    }
    return GuardarYAbrir(
        ExportacionPlanilla::LibroDeGrilla(tabla, titulo, subtitulo,
            Columnas(columnaFecha1, columnaFecha2, columnaFecha3), FechaTituloExportacion()),
        ruta, true);
}

QString ExportarConsultaAExcel(const QString &sql, bool preview, const QString &elTitulo,
    const QString &elTitulo1, const QString &elNombre, const QString &camposTotaliza,
    const QDate &fecha, Qt::CaseSensitivity nombres,
    const ExportacionPlanilla::ProgresoExportacion &progreso, bool *sinFilas,
    const std::function<void()> &leida)
{
    LibroXlsx libro;
    ExportacionPlanilla::ResultadoConsulta resultado;
    try {
        // leida runs on both ways out of this block, so a banner is gone before any message shows.
        // Only ErrorVB is turned into a message here; another exception goes up to the caller.
        resultado = ExportacionPlanilla::LibroDeConsulta(Sesion::Actual().gBD(), sql, elTitulo,
            elTitulo1, camposTotaliza, fecha, progreso, libro, nombres);
        if (leida)
            leida();
    } catch (const ErrorVB &e) {
        if (leida)
            leida();
        Avisar(QStringLiteral("No se pudo leer la consulta a exportar: ") + e.Description(),
            vb::Critical);
        return {};
    }
    // Written only when the query was read: after an ErrorVB the caller's variable keeps its
    // value, so the caller must set it beforehand.
    if (sinFilas)
        *sinFilas = resultado.sinFilas;
    if (resultado.sinFilas) {
        Avisar(QStringLiteral("No hay datos para exportar."), vb::Information);
        return {};
    }
    // A preview shows the workbook and writes nothing under the caller's name; without it a
    // name saves there, and no name opens it.
    if (preview)
        return GuardarYAbrir(libro, {}, true);
    return GuardarYAbrir(libro, elNombre, elNombre.isEmpty());
}

QString LeyendaLeidos(const QString &titulo, qint64 leidos, qint64 total)
{
    return titulo + QStringLiteral(" Leidos: ") + QString::number(leidos) + QStringLiteral(" DE ")
        + QString::number(total) + QStringLiteral(" Avance: ");
}

double AvanceLeidos(qint64 leidos, qint64 total)
{
    // 12 of 340 gives about 3.53; the test keeps a total of 0 from being divided by.
    return total > 0 ? double(leidos) * 100.0 / double(total) : 0.0;
}

void DibujaLeidos(QLabel &cuadro, const QString &titulo, qint64 leidos, qint64 total)
{
    DibujaProgreso(cuadro, AvanceLeidos(leidos, total), UnidadesVB::Color(255),
        LeyendaLeidos(titulo, leidos, total));
}

QString ExportarExcelPorRS(const QString &sql, bool preview, const QString &elTitulo,
    const QString &elTitulo1, const QString &elNombre, QLabel *picMsg, int,
    const QString &camposTotaliza)
{
    // Declared before the call because both functions below hold it by reference. When picMsg is
    // given, Mostrar is not called, so the banner never opens and the closing does nothing.
    CartelExportacion cartel(true);
    return ExportarConsultaAExcel(
        sql, preview, elTitulo, elTitulo1, elNombre, camposTotaliza, FechaTituloExportacion(),
        Qt::CaseSensitive,
        [&](qint64 fila, qint64 leidos, qint64 total) {
            if (picMsg) {
                // On the picture box: the share read, and no cancel.
                QCoreApplication::processEvents();
                DibujaLeidos(*picMsg, elTitulo, leidos, total);
                return false;
            }
            return cartel.Mostrar(
                QString::number(fila) + QStringLiteral(" de ") + QString::number(total));
        },
        nullptr,
        // The banner goes before the workbook is shown or saved.
        [&] { cartel.Cerrar(); });
}
