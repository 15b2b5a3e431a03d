#include "ModExportarExcel.h"

#include "Dll_Display.h"
#include "ErrorVB.h"
#include "ExportacionPlanilla.h"
#include "FechaServidor.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsSistema.h"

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
    if (abrir && !clsSistema::Ejecutar(ruta))
        Avisar(QStringLiteral("La planilla se guardó en \"%1\", pero no se pudo abrir.")
                   .arg(QDir::toNativeSeparators(ruta)),
            vb::Information);
    return ruta;
}

QDate FechaTitulo()
{
    try {
        return FechaServidor().date();
    } catch (...) {
        return QDate::currentDate();
    }
}

std::vector<int> Columnas(int a, int b, int c)
{
    std::vector<int> v;
    for (int x : {a, b, c})
        if (x >= 0)
            v.push_back(x);
    return v;
}

bool SinFilas(const TablaPantalla &tabla)
{
    if (tabla.filas.empty()) {
        Avisar(QStringLiteral("No hay datos para exportar."), vb::Information);
        return true;
    }
    return false;
}

} // namespace

QString ExportarListViewAExcel(QTreeWidget *lista, bool, bool soloMarcados, int columnaFecha1,
    int columnaFecha2, int columnaFecha3, const QString &ruta)
{
    if (!lista)
        return {};
    // The visible columns in display order.
    std::vector<int> logicas;
    for (int v = 0; v < lista->columnCount(); ++v) {
        const int c = lista->header()->logicalIndex(v);
        if (!lista->isColumnHidden(c) && UnidadesVB::Twips(lista->columnWidth(c)) > AnchoOculto)
            logicas.push_back(c);
    }
    TablaPantalla tabla;
    for (const int c : logicas) {
        tabla.titulos << lista->headerItem()->text(c);
        tabla.anchosTwips.push_back(static_cast<int>(UnidadesVB::Twips(lista->columnWidth(c))));
    }
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lista->topLevelItem(i);
        if (soloMarcados && item->checkState(0) != Qt::Checked)
            continue;
        QStringList celdas;
        for (const int c : logicas)
            celdas << item->text(c);
        tabla.filas.push_back(celdas);
    }
    if (SinFilas(tabla))
        return {};
    return GuardarYAbrir(ExportacionPlanilla::LibroDeLista(tabla,
                             Columnas(columnaFecha1, columnaFecha2, columnaFecha3), FechaTitulo()),
        ruta, true);
}

QString ExportaExcelHFlexGrid(QTableWidget *grilla, bool, const QString &titulo,
    const QString &subtitulo, int columnaFecha1, int columnaFecha2, int columnaFecha3,
    const QString &ruta)
{
    if (!grilla)
        return {};
    std::vector<int> visibles;
    for (int c = 0; c < grilla->columnCount(); ++c)
        if (!grilla->isColumnHidden(c) && UnidadesVB::Twips(grilla->columnWidth(c)) > AnchoOculto)
            visibles.push_back(c);
    TablaPantalla tabla;
    for (const int c : visibles) {
        const QTableWidgetItem *h = grilla->horizontalHeaderItem(c);
        tabla.titulos << (h ? h->text() : QString());
        tabla.anchosTwips.push_back(static_cast<int>(UnidadesVB::Twips(grilla->columnWidth(c))));
    }
    for (int r = 0; r < grilla->rowCount(); ++r) {
        QStringList celdas;
        for (const int c : visibles) {
            const QTableWidgetItem *i = grilla->item(r, c);
            celdas << (i ? i->text() : QString());
        }
        tabla.filas.push_back(celdas);
    }
    if (SinFilas(tabla))
        return {};
    return GuardarYAbrir(ExportacionPlanilla::LibroDeGrilla(tabla, titulo, subtitulo,
                             Columnas(columnaFecha1, columnaFecha2, columnaFecha3), FechaTitulo()),
        ruta, true);
}

QString ExportarExcelPorRS(const QString &sql, bool, const QString &elTitulo,
    const QString &elTitulo1, const QString &elNombre, int, const QString &camposTotaliza)
{
    LibroXlsx libro;
    ExportacionPlanilla::ResultadoConsulta resultado;
    auto &cartel = Dll_Display::Compartido();
    bool abierto = false;
    try {
        resultado = ExportacionPlanilla::LibroDeConsulta(
            Sesion::Actual().gBD(), sql, elTitulo, elTitulo1, camposTotaliza, FechaTitulo(),
            [&](qint64 hechos, qint64 total) {
                // The banner every hundred records: enough to follow and to cancel.
                if (hechos % 100 != 1 && hechos != total)
                    return false;
                if (!abierto) {
                    cartel.CartelInicio(QStringLiteral("Exportando a Excel"), true);
                    abierto = true;
                }
                bool cancelado = false;
                cartel.CartelMostrar(cancelado, QStringLiteral("Exportando a Excel"),
                    QStringLiteral("Espere Por Favor"),
                    QStringLiteral("%1 de %2").arg(hechos).arg(total));
                return cancelado;
            },
            libro);
    } catch (const ErrorVB &e) {
        if (abierto)
            cartel.CartelCerrar();
        Avisar(QStringLiteral("No se pudo leer la consulta a exportar: ") + e.Description(),
            vb::Critical);
        return {};
    }
    if (abierto)
        cartel.CartelCerrar();
    if (resultado.sinFilas) {
        Avisar(QStringLiteral("No hay datos para exportar."), vb::Information);
        return {};
    }
    return GuardarYAbrir(libro, elNombre, elNombre.isEmpty());
}
