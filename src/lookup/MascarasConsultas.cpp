/*
 * Fills the query-definition file and turns a table's record in it into the column list and search
 * column of a SELECT. Generating, warning and reading use the path held by gConsultas(), while the
 * cattle-consignment definitions go to CONSULTAS.QVT in the program folder. The first record of a
 * table decides, so one appended later for the same table changes nothing. Errors reach the
 * caller, except while consignment definitions or column widths are written.
 */
#include "MascarasConsultas.h"

#include "AnchosConsulta.h"
#include "Carpetas.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsulta.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QDir>

namespace {

bool Igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString ArchivoConsultasPrograma()
{
    return MascaraConsulta::ResolverRuta(
        Carpetas::Unir(Carpetas::Programa(), QStringLiteral("CONSULTAS.QVT")));
}

// For example, "|Codigo|Nombre|" gives the columns "Codigo,Nombre" and the search column "Codigo";
// for STK_MA_ARTICULOS both names, and so the search column too, carry the prefix
// "STK_MA_ARTICULOS.".
void ReglaColumnas(
    const QString &tabla, const MascaraConsulta &mascara, QString &columnas, QString &campo)
{
    const QString pedida = tabla.trimmed();
    QString texto;
    auto calificar = [&](const QString &prefijo) {
        texto = clsUtilidades::LimpiarTexto(mascara.Campos);
        // The closing bar goes before the replacement; otherwise it would turn into a comma and a
        // table prefix with no column behind it.
        if (texto.endsWith(QLatin1Char('|')))
            texto.chop(1);
        texto = clsUtilidades::Reemplazar(texto, QStringLiteral("|"), QLatin1Char(',') + prefijo)
                    .trimmed();
    };
    if (Igual(pedida, "STK_MA_ARTICULOS"))
        calificar(QStringLiteral("STK_MA_ARTICULOS."));
    else if (Igual(pedida, "V_MA_ARTICULOS"))
        calificar(QStringLiteral("V_MA_ARTICULOS."));
    else
        texto = clsUtilidades::Reemplazar(mascara.Campos, QStringLiteral("|"), QStringLiteral(","))
                    .trimmed();
    if (texto.startsWith(QLatin1Char(',')))
        texto.remove(0, 1);
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    columnas = texto;
    campo = texto.section(QLatin1Char(','), 0, 0);
}

} // namespace

void GeneraMascarasConsultas()
{
    const QString ruta = gConsultas().gRutaMascaraConsultas;
    // Each call appends the whole set again, and a failure midway keeps the records already
    // written.
    for (const MascaraConsulta &m : MascaraConsulta::Defectos())
        MascaraConsulta::Agregar(ruta, m);
}

void AvisoMascarasConsultas()
{
    const QString ruta = gConsultas().gRutaMascaraConsultas;
    if (!MascaraConsulta::SinDefinicionValida(ruta))
        return;
    Dialogos().MsgBox(QStringLiteral("El archivo de definiciones de consultas %1 está vacío o "
                                     "dañado: no tiene ninguna definición válida. Las consultas "
                                     "usan las definiciones por defecto.")
                          .arg(QDir::toNativeSeparators(MascaraConsulta::ResolverRuta(ruta))),
        vb::OKOnly | vb::Exclamation, QStringLiteral("Aviso al Operador"));
}

void ColumnasConsultaArticulos(const QString &tabla, QString &columnas, QString &campo, int)
{
    // Cleared first, so that an empty search column tells the caller no usable definition was
    // found; the column list keeps its old value for the fallback at the end.
    campo.clear();
    const QString pedida = tabla.trimmed();
    // The first record of the table (or, for the stock table, of the article view) is the
    // definition; when that record cannot be used the table has none: a later record of it
    // never stands in.
    for (const auto &mascara : MascaraConsulta::Registros(gConsultas().gRutaMascaraConsultas)) {
        const QString nombre = mascara.TablaLimpia();
        const bool propia = nombre.compare(pedida, Qt::CaseInsensitive) == 0;
        // File order decides, not the closer match: a V_MA_ARTICULOS record standing before the
        // one of STK_MA_ARTICULOS is used for the stock table.
        const bool prestada
            = !propia && Igual(nombre, "V_MA_ARTICULOS") && Igual(pedida, "STK_MA_ARTICULOS");
        if (!propia && !prestada)
            continue;
        if (mascara.EsValida()) {
            // The requested name is passed, not the record's, so borrowed columns are qualified
            // with STK_MA_ARTICULOS.
            ReglaColumnas(tabla, mascara, columnas, campo);
            if (prestada)
                columnas += Sesion::Actual().gMostrarStockEnConsultas
                    ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                    : QStringLiteral(",Deposito");
        }
        break;
    }
    // Consultar compares the list with "*" to notice that the definition chose no columns.
    if (columnas.trimmed().isEmpty())
        columnas = QStringLiteral("*");
}

void AgregaMascarasTropa(const QString &tabla)
{
    try {
        if (Igual(tabla, "v_mv_tropa")) {
            MascaraConsulta::Agregar(ArchivoConsultasPrograma(),
                MascaraConsulta(QStringLiteral("TROPA"), tabla,
                    QStringLiteral("|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|")));
            // Seven widths for the seven columns just defined, written second so that a failed
            // append leaves the saved widths alone.
            GrabaAnchosConsulta(tabla,
                QStringLiteral("1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"));
        }
        if (Igual(tabla, "V_MV_TROPA_STOCK")) {
            MascaraConsulta::Agregar(ArchivoConsultasPrograma(),
                MascaraConsulta(QStringLiteral("TROPA_STOCK"), tabla,
                    QStringLiteral(
                        "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|")));
            GrabaAnchosConsulta(tabla,
                QStringLiteral("1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|"
                               "419.8328|419.8328|"));
        }
    } catch (...) {
        // The definition is not appended; the widths are not written.
    }
}

// Traps its own errors, so a failed write leaves an already appended definition in force.
void GrabaAnchosConsulta(const QString &tabla, const QString &anchos)
{
    try {
        AnchosConsulta::Grabar(tabla, anchos);
    } catch (...) {
        // Widths that cannot be written are worked out again at the next lookup.
    }
}
