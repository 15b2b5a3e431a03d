#include "ComponenteReportes.h"
#include "Recordset.h"
#include "Sesion.h"
#include "TrabajoImpresion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {

// " (campo='a' or campo='b') " over the non-empty codes of the list, each in its
// four-character form and as a literal.
QString CondicionCodigos(const QString &lista, const QString &campo)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    QStringList partes;
    for (const QString &codigo : lista.split(QLatin1Char(',')))
        if (!codigo.trimmed().isEmpty())
            partes << QLatin1Char(' ') + campo + QLatin1Char('=')
                    + bd.FormatoSql(clsUtilidades::TextoAncho(codigo, 4));
    return partes.join(QStringLiteral(" or "));
}

// The print rows of the lines that matched: every row that is not an item row (header,
// headings, footer) and the item rows of those articles (the article code of an item row
// is its first column).
QString RestriccionArticulos(const QStringList &articulos)
{
    QStringList literales;
    for (QString a : articulos)
        literales << QLatin1Char('\'') + a.replace(QLatin1Char('\''), QStringLiteral("''"))
                + QLatin1Char('\'');
    return QStringLiteral("({AUX_MV_CPTE.TIPO} <> 'IN' OR {AUX_MV_CPTE.COLUMNA1} IN (")
        + literales.join(QStringLiteral(", ")) + QStringLiteral("))");
}

} // namespace

void ComandaPorFiltros(TrabajoImpresion &t, const QString &archivo, const QString &nombreCopia)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    Recordset filas;
    t.Paso(QStringLiteral("Impresoras de pedidos"), [&] {
        bd.AbrirRecordset(
            QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS\\_IMPRESION\\_%' "
                           "ESCAPE '\\'"),
            filas);
    });
    // Rows that could not be read (the operator ignored the failure) are no rows: the split
    // ends, and the copy loop goes on.
    if (!filas.Abierto())
        return;
    // The printer of the rows: a row whose printer text cannot be split keeps the name of the
    // row before.
    QString nombre, puerto;
    while (!filas.Eof()) {
        const QString filtro = clsUtilidades::ValorCampo(filas.Valor(QStringLiteral("valoraux")))
                                   .toString()
                                   .trimmed();
        const QString valor
            = clsUtilidades::ValorCampo(filas.Valor(QStringLiteral("Valor"))).toString();
        filas.MoveNext();
        const qsizetype barra = filtro.indexOf(QLatin1Char('|'));
        if (filtro.isEmpty() || barra < 0)
            continue;
        const QString rubros = CondicionCodigos(filtro.left(barra), QStringLiteral("c.idrubro"));
        const QString unidades
            = CondicionCodigos(filtro.mid(barra + 1), QStringLiteral("a.unegocio"));
        QString condicion;
        if (!rubros.trimmed().isEmpty())
            condicion = QStringLiteral(" (") + rubros + QStringLiteral(") ");
        if (!unidades.isEmpty())
            condicion = condicion.isEmpty()
                ? QStringLiteral(" (") + unidades + QStringLiteral(") ")
                : condicion + QStringLiteral(" and (") + unidades + QStringLiteral(") ");
        if (condicion.isEmpty())
            continue;
        QStringList articulos;
        t.Paso(QStringLiteral("Lineas del pedido"), [&] {
            articulos.clear();
            Recordset rs;
            bd.AbrirRecordset(
                QStringLiteral("SELECT a.TC,a.IDCOMPROBANTE,a.unegocio,b.IDARTICULO,b.descripcion, "
                               "c.idrubro  from V_MV_Cpte a LEFT JOIN V_MV_CpteInsumos b on "
                               "a.TC=b.TC and a.IDCOMPROBANTE = b.IDCOMPROBANTE and "
                               "a.IDCOMPLEMENTO = b.IDCOMPLEMENTO  LEFT JOIN V_MA_ARTICULOS c ON "
                               "b.IDARTICULO=c.IDARTICULO WHERE a.TC=")
                    + bd.FormatoSql(t.tc) + QStringLiteral(" and a.IDCOMPROBANTE=")
                    + bd.FormatoSql(t.idComprobante) + QStringLiteral("  and ") + condicion,
                rs);
            while (!rs.Eof()) {
                articulos << clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("IDARTICULO")))
                                 .toString()
                                 .trimmed();
                rs.MoveNext();
            }
            bd.CerrarRecordset(rs);
        });
        if (articulos.isEmpty())
            continue;
        t.FijarImpresora(valor, QStringLiteral("Impresora del pedido"), nombre, puerto);
        const QString seleccion = t.seleccion->trimmed().isEmpty() ? RestriccionArticulos(articulos)
                                                                   : QLatin1Char('(') + *t.seleccion
                + QStringLiteral(") AND ") + RestriccionArticulos(articulos);
        t.Paso(QStringLiteral("Pedido por impresora"), [&] {
            t.reportes->Imprimir(archivo, *t.orden, seleccion,
                {QString(), QString(), QString(),
                    QStringLiteral("Encabezado = '") + nombreCopia + '\''},
                {});
        });
    }
    bd.CerrarRecordset(filas);
}
