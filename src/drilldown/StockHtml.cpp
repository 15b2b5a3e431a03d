/*
 * Writes the HTML page of one voucher to the given path through the base class EscritorPagina. The
 * voucher key is first turned into query texts, then a header query decides whether the voucher
 * exists. The body is written just for a voucher that was found, while the entry link and the
 * closing tags come either way. The header recordset stays on its first row through the body,
 * because the history and the business unit line read it again near the end. Encontrado() has a
 * meaningful answer after GenerarPagina has run, not before.
 */
#include "StockHtml.h"

#include "Recordset.h"
#include "clsUtilidades.h"

// EsVenta picks one of two history queries and has no other effect on the page. The steps below
// capture the arguments and locals by reference, so they are valid just while this call is
// running.
void StockHtml::GenerarPagina(const QString &ruta, const QString &iTc, const QString &iSucursal,
    const QString &iNumero, const QString &iLetra, bool EsVenta)
{
    // The key parts are joined as received, with no padding: "0001", "00001234" and "A" give
    // "000100001234A", but "1", "1234" and "A" would give "11234A". The texts that follow go
    // through TextoAncho with widths 4, 4, 8 and 4, and serve the conditions that compare a single
    // column or rebuild the full key.
    const QString id = iSucursal + iNumero + iLetra;
    const QString tc4 = clsUtilidades::TextoAncho(iTc, 4);
    const QString suc4 = clsUtilidades::TextoAncho(iSucursal, 4);
    const QString num8 = clsUtilidades::TextoAncho(iNumero, 8);
    const QString let4 = clsUtilidades::TextoAncho(iLetra, 4);
    // Voucher name that ends the titles of both application lists. It carries the closing bold
    // tag, so a title that uses it must leave the bold open before it.
    const QString leyenda = Html(iTc) + QStringLiteral(" ") + Html(iSucursal) + Html(iNumero)
        + QStringLiteral(" ") + Html(iLetra) + QStringLiteral("</B>");
    // Column heads shared by the two application lists, starting with a new table. The three heads
    // match the three cells that the row functions of those lists return, so a column added here
    // needs a cell in both.
    const QString cabecera = Tabla
        + QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD><TD "
                         "CLASS=TableCABDetalle>COMPROBANTE</TD><TD CLASS=TableCABDetalle ALIGN "
                         "=RIGHT >IMPORTE</TD></TR>");
    // Cleared before any step runs, so a second call on the same object does not keep the earlier
    // answer, and a query that throws leaves it false.
    encontrado_ = false;
    Ejecutar(ruta, [&] {
        Paso([&] {
            Escribir(estilo_.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, Hoy()));
        });
        Paso([&] { Escribir(LineaEmpresa()); });
        Titulo(QStringLiteral("TA_COMPROBANTES"), iTc, iSucursal, iNumero, iLetra);
        // Declared outside the step that opens it because later steps, the history and the
        // business unit line still read from it.
        Recordset cab;
        Paso([&] {
            // The outer joins keep the voucher even when its deposit or business unit has no match
            // in the lookup views; the descriptions are then null. The view holds article lines
            // too, so several rows may come back, and the page reads just the first. The nolock
            // hint lets SQL Server return rows of transactions not yet committed.
            Abrir(QStringLiteral("SELECT TC, IDCOMPROBANTE, FECHA,CUENTAPROVEEDOR,IDCOMPLEMENTO, "
                                 "CONTROLADOPOR, UNEGOCIO, V_TA_UnidadNegocio.descripcion as "
                                 "unegociodescripcion,V_MV_STOCK.IDDEPOSITO,V_TA_DEPOSITO."
                                 "DESCRIPCION AS DESCDEP FROM V_MV_STOCK  with(nolock) LEFT OUTER "
                                 "JOIN V_TA_DEPOSITO ON V_MV_STOCK.IDDEPOSITO = "
                                 "V_TA_DEPOSITO.IDDEPOSITO LEFT OUTER JOIN V_TA_UnidadNegocio ON "
                                 "V_MV_STOCK.UNEGOCIO = V_TA_UnidadNegocio.Codigo WHERE TC=")
                    + Sql(tc4) + QStringLiteral(" and idcomprobante=") + Sql(id),
                cab);
            // Bof straight after opening means that no row matched.
            encontrado_ = !cab.Bof();
        });
        if (encontrado_) {
            Paso([&] {
                Escribir(QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                        "COLSPAN=5><B>FECHA: </B></TD><TD COLSPAN=2> </TD><TD "
                                        "class=TableCabeceraValor COLSPAN=27 NOWRAP>")
                    + Campo(cab, QStringLiteral("FECHA"))
                    + QStringLiteral("</TD><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                     "COLSPAN=5><B>DEPOSITO: </B></TD><TD COLSPAN=2> </TD><TD "
                                     "class=TableCabeceraValor COLSPAN=27 NOWRAP>")
                    + Campo(cab, QStringLiteral("IDDEPOSITO")) + QStringLiteral(" - ")
                    + Campo(cab, QStringLiteral("DESCDEP")) + Fin);
            });
            Paso([&] {
                Escribir(QStringLiteral("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 "
                                        "NOWRAP></TD></TR>"));
            });
            Paso([&] { Escribir(QStringLiteral("</TABLE>")); });

            // Second read of the same view, this time for the article columns. It has its own
            // recordset so that moving through the lines leaves the header row in place.
            Recordset lineas;
            Paso([&] {
                Abrir(
                    QStringLiteral("SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,COSTO,"
                                   "PRECIOVENTA, ANULADO  from V_MV_STOCK  with(nolock) WHERE TC=")
                        + Sql(tc4) + QStringLiteral(" and idcomprobante=") + Sql(id),
                    lineas);
            });
            // A query that did not open or gave no rows skips the banner and the whole INSUMOS
            // table, and the page goes on with the application lists.
            if (lineas.Abierto() && !lineas.Bof()) {
                Paso([&] {
                    lineas.MoveFirst();
                    // The annulment mark is taken from the first line alone and stands for the
                    // whole voucher, so the banner appears at most once, above the table.
                    if (Verdadero(lineas.Valor(QStringLiteral("ANULADO"))))
                        Escribir(QStringLiteral(
                            "<BR> **** ESTE COMPROBANTE SE ENCUENTRA ANULADO **** <BR>"));
                });
                Paso([&] {
                    Escribir(Apertura + TituloLista + QStringLiteral("INSUMOS</B>") + Tabla
                        + QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea><TD "
                                         "CLASS=TableCABDetalle>CODIGO</TD><TD "
                                         "CLASS=TableCABDetalle>DESCRIPCION</TD><TD "
                                         "CLASS=TableCABDetalle >UNIDAD</TD><TD "
                                         "CLASS=TableCABDetalle ALIGN=right >CANTIDAD</TD><TD "
                                         "CLASS=TableCABDetalle ALIGN=RIGHT >IMPORTE</TD></TR>"));
                });
                while (!lineas.Eof()) {
                    Paso([&] {
                        // The last cell, under the IMPORTE head, shows PRECIOVENTA as stored;
                        // nothing is multiplied by CANTIDAD here. The cell order must follow the
                        // heads written above.
                        Escribir(QStringLiteral("<TR VALIGN=TOP><TD CLASS=TableROWDetalle>   <font "
                                                "color=BLACK>")
                            + HtmlRecortado(lineas.Valor(QStringLiteral("IDARTICULO"))) + Fin
                            + QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>")
                            + HtmlRecortado(lineas.Valor(QStringLiteral("DESCRIPCION")))
                            + QStringLiteral(" </TD>") + CeldaSimple
                            + Campo(lineas, QStringLiteral("IDUNIDAD")) + Fin + CeldaDerecha
                            + Campo(lineas, QStringLiteral("CANTIDAD")) + Fin + CeldaDerecha
                            + Campo(lineas, QStringLiteral("PRECIOVENTA")) + Fin
                            + QStringLiteral("</TR>"));
                    });
                    Paso([&] { lineas.MoveNext(); });
                }
                Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
            }

            // Application rows in which this voucher is the applying side, found by its four
            // separate key columns. The cells show the other side, the origin voucher.
            Lista(QStringLiteral("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,"
                                 "IDCOMPROBANTE_ORIGEN, IMPORTE from MV_APLICACION  with(nolock) "
                                 "WHERE TC=")
                    + Sql(tc4) + QStringLiteral(" and SUCURSAL=") + Sql(suc4)
                    + QStringLiteral(" and NUMERO=") + Sql(num8) + QStringLiteral(" and LETRA=")
                    + Sql(let4),
                Apertura + TituloLista + QStringLiteral("COMPROBANTES APLICADOS POR ") + leyenda
                    + cabecera,
                [](const Recordset &rs) {
                    // The key parts are read once and used for two links to the same voucher, one
                    // labelled with its type and one with its number.
                    const QString t = Campo(rs, QStringLiteral("TCO_ORIGEN"));
                    const QString s = Campo(rs, QStringLiteral("SUCURSAL_ORIGEN"));
                    const QString n = Campo(rs, QStringLiteral("NUMERO_ORIGEN"));
                    const QString l = Campo(rs, QStringLiteral("LETRA_ORIGEN"));
                    return CeldaEnlace(t, s, n, l, t)
                        + CeldaEnlace(t, s, n, l,
                            IdAplicacion(rs, QStringLiteral("IDCOMPROBANTE_ORIGEN"), PartesOrigen))
                        + CeldaDerecha + Campo(rs, QStringLiteral("IMPORTE")) + Fin;
                });
            // The opposite direction: here this voucher is the origin, and the cells show the
            // vouchers that point to it. The condition receives the joined key as well as its
            // separate parts, together with the names of the origin columns.
            Lista(QStringLiteral("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE from "
                                 "MV_Aplicacion  with(nolock) WHERE TCo_origen=")
                    + Sql(tc4) + QStringLiteral(" and ")
                    + CondicionIdAplicacion(QStringLiteral("IDCOMPROBANTE_ORIGEN"), PartesOrigen,
                        id, iSucursal, iNumero, iLetra),
                Apertura + TituloLista + QStringLiteral("COMPROBANTES QUE APLICAN A ") + leyenda
                    + cabecera,
                [](const Recordset &rs) {
                    const QString t = Campo(rs, QStringLiteral("TC"));
                    const QString s = Campo(rs, QStringLiteral("Sucursal"));
                    const QString n = Campo(rs, QStringLiteral("Numero"));
                    const QString l = Campo(rs, QStringLiteral("Letra"));
                    return CeldaEnlace(t, s, n, l, t)
                        + CeldaEnlace(t, s, n, l,
                            IdAplicacion(rs, QStringLiteral("IdComprobante"), PartesPropias))
                        + CeldaDerecha + Campo(rs, QStringLiteral("IMPORTE")) + Fin;
                });
            // Receiving reports are looked up just for type "OC", in upper or lower case. They are
            // stock vouchers whose origin is this order, and SECUENCIA = 1 keeps the first line of
            // each, so a report with many articles is listed once.
            if (iTc.compare(QStringLiteral("OC"), Qt::CaseInsensitive) == 0)
                Lista(QStringLiteral(
                          "SELECT V_MV_STOCK.FECHA, V_MV_STOCK.TC,V_MV_STOCK.IDCOMPROBANTE "
                          "from V_MV_STOCK  with(nolock) WHERE V_MV_STOCK.TC_ORIGEN=")
                        + Sql(tc4) + QStringLiteral(" and V_MV_STOCK.IDCOMPROBANTE_ORIGEN=")
                        + Sql(suc4 + num8 + let4) + QStringLiteral(" AND SECUENCIA = 1"),
                    Apertura + TituloLista + QStringLiteral("INFORMES DE RECEPCION</B>") + Tabla
                        + QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD "
                                         "CLASS=TableCABDetalle>FECHA</TD><TD "
                                         "CLASS=TableCABDetalle>COMPROBANTE</TD><TD "
                                         "CLASS=TableCABDetalle ALIGN =RIGHT>IMPORTE</TD>"),
                    [](const Recordset &rs) {
                        // The key is cut by position while still raw and passed through Html
                        // afterwards, because escaping could lengthen it and shift the positions.
                        // "000100001234A" gives branch "0001", number "00001234" and letter "A".
                        const QString c = clsUtilidades::TextoRegional(
                            rs.Valor(QStringLiteral("IDCOMPROBANTE")));
                        const QString t = Campo(rs, QStringLiteral("TC"));
                        return QStringLiteral("<TD CLASS=TableRowdETALLE>")
                            + Campo(rs, QStringLiteral("FECHA")) + Fin
                            + CeldaEnlace(t, Html(c.mid(0, 4)), Html(c.mid(4, 8)),
                                Html(c.mid(12, 1)), t + QStringLiteral(" ") + Html(c));
                    });
            // The sales query also matches IDCOMPLEMENTO, taken from the header row, so the header
            // recordset must still be open and unmoved here.
            if (EsVenta)
                Historial(QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER "
                                         "from V_MV_CPTEACCIONES WHERE TC=")
                    + Sql(tc4) + QStringLiteral(" and IDCOMPROBANTE=") + Sql(id)
                    + QStringLiteral(" AND IDCOMPLEMENTO=")
                    + Sql(
                        clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("IDCOMPLEMENTO")))));
            else
                Historial(QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER "
                                         "from V_MV_CPTEACCIONES  with(nolock) WHERE TC=")
                    + Sql(tc4) + QStringLiteral(" and IDCOMPROBANTE=") + Sql(id));
            LineaUnidadNegocio(cab);
        }
        Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
        // Outside the check for a found voucher, so the link to the entry is written even when the
        // stock view has no such voucher.
        LineaAsiento(iTc, iSucursal, iNumero, iLetra);
        Paso([&] { Escribir(QStringLiteral("</body></html>")); });
    });
}
