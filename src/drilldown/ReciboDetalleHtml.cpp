/*
 * Writes the HTML page of a receipt or payment: title, party and address, means of payment,
 * vouchers it was applied to, total, deductions and history. A single header row, read from
 * V_MV_Cpte, feeds much of this: the address block, the total, the deductions, the account left
 * out of the payment lines and the complement that narrows the history. Without that row only the
 * title part, the entry line and the closing tags are written. An error in one step leaves the
 * later ones to run. The voucher type decides which view the applied vouchers are read from.
 */
#include "ReciboDetalleHtml.h"

#include "Recordset.h"
#include "clsUtilidades.h"

namespace {
// The whole text has to match, in either case: "opg" is a payment order, "OPG " with a trailing
// space is not. The call below therefore passes iTc and not tc4.
bool EsOrdenDePago(const QString &tc)
{
    for (const char *t : {"PG", "OPG", "PGFP"})
        if (tc.compare(QString::fromLatin1(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// The last flag is accepted but not used; what differs here between a receipt and a payment order
// comes from the type alone.
void ReciboDetalleHtml::GenerarPagina(const QString &ruta, const QString &iTc,
    const QString &iSucursal, const QString &iNumero, const QString &iLetra, bool)
{
    // Joined without separators, as in "0001" + "00000123" + "A" = "000100000123A". The header
    // query and the history look for this one value, while the two lists filter on the separate
    // columns.
    const QString id = iSucursal + iNumero + iLetra;
    const QString tc4 = clsUtilidades::TextoAncho(iTc, 4);
    // Every condition begins with " and " in lower case with a space on each side. The list of
    // applied vouchers relies on that text to put a table name before each column, so a change
    // here has to be matched there.
    const QString clave = QStringLiteral(" and SUCURSAL=")
        + Sql(clsUtilidades::TextoAncho(iSucursal, 4)) + QStringLiteral(" and NUMERO=")
        + Sql(clsUtilidades::TextoAncho(iNumero, 8)) + QStringLiteral(" and LETRA=")
        + Sql(clsUtilidades::TextoAncho(iLetra, 4));
    // Cleared before the run, so a failed header query reads as not found and not as the previous
    // voucher's result.
    encontrado_ = false;
    Ejecutar(ruta, [&] {
        Paso([&] {
            Escribir(estilo_.getCabeceraHTML(QStringLiteral("BSC001RECIBOdetalle"), false, Hoy()));
        });
        Paso([&] { Escribir(LineaEmpresa()); });
        Recordset titulo;
        Paso([&] {
            Abrir(QStringLiteral("SELECT DESCRIPCION FROM TA_COMPROBANTES  with(nolock) WHERE "
                                 "CODIGO=")
                    + Sql(iTc),
                titulo);
        });
        Paso([&] {
            // Abierto is tested first because the query step may have failed and left the
            // recordset closed. With a description of RECIBO the name is "RECIBO - "; without a
            // row it is the type code and a space.
            const QString nombre = titulo.Abierto() && !titulo.Bof()
                ? Campo(titulo, QStringLiteral("Descripcion")) + QStringLiteral(" - ")
                : Html(iTc) + QStringLiteral(" ");
            Escribir(LineaTitulo(nombre,
                Html(iSucursal) + Html(iNumero) + QStringLiteral(" ") + Html(iLetra),
                QStringLiteral("<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD "
                               "COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR "
                               "VALIGN=TOP><TD COLSPAN=77><FONT "
                               "SIZE=1>&nbsp;</FONT></TD></TR>")));
        });
        Recordset cab;
        Paso([&] {
            // The outer joins keep the voucher when its account has no additional data or it has
            // no business unit. isnull turns a missing total or withholding into 0. The four
            // discounts are added without it, and in SQL a Null among them makes the whole sum
            // Null.
            Abrir(QStringLiteral(
                      "SELECT NOMBRE,COMENTARIOS, v_mv_cpte.DOMICILIO, "
                      "v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, CODIGOPOSTAL, FECHA, "
                      "v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, "
                      "FECHAESTINICIO,FECHAESTFIN, ma_cuentasadic.contacto,unegocio, "
                      "V_TA_UnidadNegocio.descripcion as unegociodescripcion, "
                      "isnull(importe,0) as importe, isnull(RETGAN_Importe,0) as RETGAN_Importe "
                      ",isnull(RETIBR_Importe,0) as RETIBR_Importe,isnull(RETIVA_Importe,0) as "
                      "RETIVA_Importe,  (V_MV_Cpte.impdescuento1 + V_MV_Cpte.impdescuento2 + "
                      "V_MV_Cpte.impdescuento3 + V_MV_Cpte.impdescuento4) AS DESCUENTOS ,   "
                      "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, "
                      "V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,V_MV_Cpte."
                      "ImpIVA4 FROM V_MV_Cpte  with(nolock) LEFT OUTER JOIN MA_CUENTASADIC ON "
                      "V_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN "
                      "V_TA_UnidadNegocio ON V_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo "
                      "WHERE V_MV_Cpte.TC=")
                    + Sql(tc4) + QStringLiteral(" and V_MV_Cpte.idcomprobante=") + Sql(id),
                cab);
            encontrado_ = !cab.Bof();
        });
        if (encontrado_) {
            // Shortens the reading of header fields. It holds cab by reference, so the recordset
            // has to stay on its row while the steps below use it.
            const auto v
                = [&](const char *campo) { return Campo(cab, QString::fromLatin1(campo)); };
            // This row is left open: the next step adds the complement's cell and closes it. The
            // two have to stay next to each other and in this order.
            Paso([&] {
                Escribir(QStringLiteral("<TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption "
                                        "COLSPAN=5><B>Sr/s.:</B></TD><TD COLSPAN=2> </TD><TD "
                                        "class=TableCabeceraValor COLSPAN=27 NOWRAP>")
                    + v("Nombre")
                    + QStringLiteral(
                        "</TD><TD> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>")
                    + v("Cuenta")
                    + QStringLiteral("</TD><TD> </TD><TD class=TableCabeceraValor COLSPAN=14><B>")
                    + Html(iTc) + QStringLiteral(" ") + Html(id) + QStringLiteral("</B></TD>"));
            });
            Paso([&] {
                Escribir(
                    QStringLiteral("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>")
                    + v("IdComplemento") + QStringLiteral("</TD></TR>"));
            });
            Paso([&] {
                Escribir(QStringLiteral("<TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption "
                                        "COLSPAN=8><B>Domicilio:</B></TD><TD "
                                        "class=TableCabeceravalor COLSPAN=15 NOWRAP>")
                    + v("Domicilio")
                    + QStringLiteral(
                        "</TD></TR><TR VALIGN=TOP><TD> </TD><TD "
                        "class=TableCabeceraCaption COLSPAN=8><B>Localidad:</B></TD><TD "
                        "class=TableCabeceravalor COLSPAN=27 NOWRAP>")
                    + v("Localidad")
                    + QStringLiteral("</TD><TD cOLSPAN=4> </TD><TD class=TableCabeceraCaption "
                                     "COLSPAN=5><B>Cp.</B></TD><TD class=TableCabeceraValor "
                                     "COLSPAN=4 NOWRAP>")
                    + v("CODIGOPOSTAL")
                    + QStringLiteral("</TD><TD COLSPAN=3> </TD><TD class=TableCabeceraCaption "
                                     "COLSPAN=11><B>Fecha:</B></TD><TD COLSPAN=3> </TD><TD "
                                     "class=TableCabeceraValor COLSPAN=5 NOWRAP>")
                    + v("Fecha") + QStringLiteral("</TD></TR>"));
            });
            // Contacto comes from the joined account data and has no value when there is none.
            // comentarios is shown here and once more below the total.
            Paso([&] {
                Escribir(QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                        "COLSPAN=15><B>Observaciones:</B></TD><TD "
                                        "class=TableCabeceraValor COLSPAN=1><B>")
                    + v("comentarios")
                    + QStringLiteral("</B></TD></TR><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                     "COLSPAN=4><B>Contacto:</B></TD><TD COLSPAN=3> </TD><TD "
                                     "class=TableCabeceraValor COLSPAN=19>")
                    + v("Contacto")
                    + QStringLiteral("</TD><TD COLSPAN=8> </TD><TD class=TableCabeceraCaption "
                                     "COLSPAN=4><B>Tel:</B></TD><TD COLSPAN=3> </TD><TD "
                                     "class=TableCabeceraValor COLSPAN=6>")
                    + v("Telefono") + QStringLiteral("</TD><TD COLSPAN=3> </TD></TR>"));
            });
            Paso([&] { Escribir(QStringLiteral("</TABLE>")); });

            // The voucher's own account is left out of the list, so only the other side of the
            // entry remains. For a receipt of 1000 with 1000 on the customer's account, 400 in
            // cash and 600 by cheque, the list shows the 400 and the 600.
            const QString propia
                = clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("Cuenta")));
            Lista(QStringLiteral("SELECT CUENTA, MA_CUENTAS.DESCRIPCION,NROCOMPROBANTEBANCARIO,"
                                 "V_TA_BANCOS.IDBANCO,tj_cuotas, V_TA_BANCOS.DESCRIPCION AS "
                                 "DESCRIPCIONBANCO, VENCIMIENTO,[DEBE-HABER],IMPORTE  from "
                                 "MV_ASIENTOS  with(nolock) left join MA_CUENTAS on "
                                 "MA_CUENTAS.Codigo = MV_ASIENTOS.Cuenta left join V_TA_BANCOS on "
                                 "V_TA_BANCOS.IdBanco = MV_ASIENTOS.IdBanco Where TC=")
                    + Sql(tc4) + clave + QStringLiteral("and cuenta <> ") + Sql(propia),
                Apertura + TituloLista + QStringLiteral("DETALLES DEL PAGO </B>") + Tabla
                    + QStringLiteral(
                        "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>MEDIO "
                        "DE PAGO</TD><TD CLASS=TableCABDetalle>NUMERO</TD><TD "
                        "CLASS=TableCABDetalle >BANCO</TD><TD CLASS=TableCABDetalle "
                        ">VENCIMIENTO</TD><TD CLASS=TableCABDetalle >CUOTAS</TD><TD "
                        "CLASS=TableCABDetalle ALIGN=RIGHT ></TD><TD "
                        "CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>"),
                [](const Recordset &rs) {
                    // Seven cells to match the seven headings. Account code and name share the
                    // first, bank code and name the third, and the debit or credit letter goes
                    // under the heading left blank.
                    const QString c = QStringLiteral("<TD CLASS=TableRowdETALLE>");
                    return c + Campo(rs, QStringLiteral("Cuenta")) + QStringLiteral(" - ")
                        + Campo(rs, QStringLiteral("Descripcion")) + Fin + c
                        + Campo(rs, QStringLiteral("NROCOMPROBANTEBANCARIO")) + Fin + c
                        + Campo(rs, QStringLiteral("IdBanco")) + QStringLiteral(" ")
                        + Campo(rs, QStringLiteral("DescripcionBanco")) + Fin + c
                        + Campo(rs, QStringLiteral("vencimiento")) + Fin + c
                        + Html(clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("TJ_cuotas"))))
                        + Fin + c + Campo(rs, QStringLiteral("Debe-Haber")) + Fin + CeldaDerecha
                        + Campo(rs, QStringLiteral("Importe")) + Fin;
                });

            // Only the list of applied vouchers changes its source with the type: "OPG" reads
            // C_MV_CPTE and a type outside the three reads V_MV_CPTE. The name is put before
            // columns that exist on both sides of the join, such as IMPORTE.
            const QString origen
                = EsOrdenDePago(iTc) ? QStringLiteral("C_MV_CPTE") : QStringLiteral("V_MV_CPTE");
            // The plain TC, SUCURSAL, NUMERO and LETRA columns of MV_APLICACION hold this voucher,
            // the _ORIGEN ones the voucher it was applied to. The join is an inner one, so an
            // application whose voucher is not in the view is not listed. replace works on a copy
            // of clave and turns " and NUMERO=" into " and MV_APLICACION.NUMERO=", which keeps the
            // column names unambiguous.
            Lista(QStringLiteral("SELECT ") + origen + QStringLiteral(".FECHA,") + origen
                    + QStringLiteral(".IMPORTE, MV_APLICACION.TCO_ORIGEN,MV_APLICACION."
                                     "SUCURSAL_ORIGEN,MV_APLICACION.NUMERO_ORIGEN,MV_APLICACION."
                                     "LETRA_ORIGEN,MV_APLICACION.IDCOMPROBANTE_ORIGEN, "
                                     "MV_APLICACION.IMPORTE AS APLICADO from MV_APLICACION, ")
                    + origen + QStringLiteral(" WHERE MV_APLICACION.TCO_ORIGEN=") + origen
                    + QStringLiteral(".TC AND ")
                    + UnionIdAplicacion(QStringLiteral("MV_APLICACION.IDCOMPROBANTE_ORIGEN"),
                        {QStringLiteral("MV_APLICACION.SUCURSAL_ORIGEN"),
                            QStringLiteral("MV_APLICACION.NUMERO_ORIGEN"),
                            QStringLiteral("MV_APLICACION.LETRA_ORIGEN")},
                        origen + QStringLiteral(".IDCOMPROBANTE"))
                    + QStringLiteral(" AND MV_APLICACION.TC=") + Sql(tc4)
                    + QString(clave).replace(
                        QStringLiteral(" and "), QStringLiteral(" and MV_APLICACION.")),
                Apertura + TituloLista + QStringLiteral("COMPROBANTES AFECTADOS</B>") + Tabla
                    + QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea><TD "
                                     "CLASS=TableCABDetalle>FECHA</TD><TD "
                                     "CLASS=TableCABDetalle>COMPROBANTE</TD><TD "
                                     "CLASS=TableCABDetalle ALIGN =RIGHT>IMPORTE ORIGINAL</TD><TD "
                                     "CLASS=TableCABDetalle ALIGN =RIGHT >APLICADO</TD></TR>"),
                [](const Recordset &rs) {
                    // The type is used twice: as part of the link, which the window reads back
                    // when it is clicked, and at the start of the visible text before the
                    // voucher's identifier.
                    const QString t = Campo(rs, QStringLiteral("Tco_Origen"));
                    return QStringLiteral("<TD CLASS=TableRowdETALLE>")
                        + Campo(rs, QStringLiteral("Fecha")) + Fin
                        + CeldaEnlace(t, Campo(rs, QStringLiteral("Sucursal_Origen")),
                            Campo(rs, QStringLiteral("Numero_Origen")),
                            Campo(rs, QStringLiteral("Letra_Origen")),
                            t + QStringLiteral(" ")
                                + IdAplicacion(
                                    rs, QStringLiteral("IDCOMPROBANTE_ORIGEN"), PartesOrigen))
                        + CeldaDerecha + Campo(rs, QStringLiteral("Importe")) + Fin + CeldaDerecha
                        + Campo(rs, QStringLiteral("Aplicado")) + Fin;
                });

            Paso([&] {
                // The same text goes to ArmarTexto and between the brackets, so both come from one
                // amount. These strings are not passed through Html, hence the explicit escaping.
                const QString total
                    = clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("Importe")));
                Escribir(
                    QStringLiteral("</table></table><br><hr HEIGHT=3 NOSHADE><table  NOSHADE "
                                   "BORDER=0  CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=FFFFFF><td "
                                   "class=TableCABpIE ><B> TOTAL:   </B></td><td "
                                   "class=TableCABpIE>&nbsp;&nbsp;")
                    + clsUtilidades::ArmarTexto(total).toHtmlEscaped() + QStringLiteral(" (")
                    + total.toHtmlEscaped() + QStringLiteral(")</td> </TR></TABLE>"));
            });
            Paso([&] {
                Escribir(
                    QStringLiteral("<table NOSHADE BORDER=0  CELLSPACING=0 CELLPADDING=0><tr "
                                   "BGCOLOR=FFFFFF><td class=TableCABpIE ><B> EN CONCEPTO DE:   "
                                   "</B></td><td class=TableCABpIE>&nbsp;&nbsp;")
                    + v("comentarios") + QStringLiteral("</td> </TR></TABLE>"));
            });
            Paso([&] {
                Escribir(
                    QStringLiteral("<BR><table  NOSHADE BORDER=1 CELLSPACING=0 CELLPADDING=0><tr "
                                   "BGCOLOR=FFFFFF><td class=TableCABpIE > <B> DESCUENTOS "
                                   "OTORGADOS &nbsp;</B></td><td class=TableCABpIE>&nbsp")
                    + v("DESCUENTOS")
                    + QStringLiteral(
                        "</td></TR><TR><td class=TableCABpIE> <B> RETENCION GANACIAS   "
                        "</B></td><td class=TableCABpIE>&nbsp")
                    + v("RetGan_Importe")
                    + QStringLiteral(
                        "</td></TR><TR><td class=TableCABpIE> <B> RETENCION I. BRUTOS  "
                        "</B></td><td class=TableCABpIE>&nbsp")
                    + v("RETIBR_Importe")
                    + QStringLiteral("</td></TR><TR><td class=TableCABpIE> <B> RETENCION IVA   "
                                     "</B></td><td class=TableCABpIE>&nbsp")
                    + v("RetIVA_importe")
                    + QStringLiteral("</td></TR></table> <hr HEIGHT=3 NOSHADE>"));
            });
            // The complement narrows the history further than the type and identifier do, so
            // vouchers that share both keep separate histories.
            Historial(QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC,SYSTEMUSER from "
                                     "V_MV_CPTEACCIONES  with(nolock) WHERE TC=")
                + Sql(tc4) + QStringLiteral(" and IDCOMPROBANTE=") + Sql(id)
                + QStringLiteral(" AND IDCOMPLEMENTO=")
                + Sql(clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("IdComplemento")))));
            LineaUnidadNegocio(cab);
        }
        // From here on the steps run whether or not the voucher was found, so the page is closed
        // in both cases.
        Paso([&] { Escribir(QStringLiteral("</font></TABLE>")); });
        // Takes the parts as received and does not use cab, so it is called for a voucher without
        // a header row as well.
        LineaAsiento(iTc, iSucursal, iNumero, iLetra);
        Paso([&] { Escribir(QStringLiteral("</body></html>")); });
    });
}
