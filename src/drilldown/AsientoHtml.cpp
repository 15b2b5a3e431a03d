/*
 * Writes the HTML page of a voucher's accounting entry as a run of separate steps, so that an
 * error in one is reported and the following ones still write their part. With an account, a first
 * query looks for the entry that has a line on it, and its type, month and number then narrow the
 * header, the lines and the history. The header query decides whether there is anything to show;
 * without a row the page is closed right after the title. The list of lines feeds the debit and
 * credit sums, so the step that writes the sums has to come after it.
 */
#include "AsientoHtml.h"

#include "ErrorVB.h"
#include "Moneda.h"
#include "Recordset.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

void AsientoHtml::GenerarPagina(const QString &ruta, const QString &iTc, const QString &iSucursal,
    const QString &iNumero, const QString &iLetra, const QString &iCuenta)
{
    const QString tc4 = clsUtilidades::TextoAncho(iTc, 4);
    // Starts with " and " so that it can follow a TC condition directly. The probe and the header
    // query share it; the list of lines builds its own condition with TextoAncho.
    const QString clave = QStringLiteral(" and sucursal=") + Sql(iSucursal)
        + QStringLiteral(" and numero=") + Sql(iNumero) + QStringLiteral(" and letra=")
        + Sql(iLetra);
    // Reset first because the window keeps this object and calls it again for other vouchers; a
    // run whose header query fails must not keep the earlier answer.
    encontrado_ = false;
    Ejecutar(ruta, [&] {
        Paso([&] {
            Escribir(estilo_.getCabeceraHTML(
                QStringLiteral("ControlDiferenciasCBTEctable"), false, Hoy()));
        });
        Paso([&] { Escribir(LineaEmpresa()); });
        Titulo(QStringLiteral("TA_COMPROBANTES"), iTc, iSucursal, iNumero, iLetra);
        // The entry that has a line on the account, when one is given.
        QVariant tipoReg, mes, numero;
        // Stays false unless an account was given, a row was found and its entry number has text.
        // The three values above go into queries only when this is true.
        bool elegido = false;
        if (!iCuenta.isEmpty()) {
            Recordset sonda;
            bool conFila = false;
            Paso([&] {
                Abrir(QStringLiteral("SELECT * from mv_asientos  with(nolock) left outer join "
                                     "V_TA_UnidadNegocio on mv_asientos.unegocio= "
                                     "V_TA_UnidadNegocio.codigo WHERE  TC=")
                        + Sql(tc4) + clave + QStringLiteral(" and Cuenta = ") + Sql(iCuenta),
                    sonda);
                conFila = !sonda.Bof();
            });
            // Each value is read as text: a Null is an error for the error box, and going on
            // leaves that value empty.
            const auto leer = [&](QVariant &destino, const QString &campo) {
                Paso([&] {
                    const QVariant valor = sonda.Valor(campo);
                    if (valor.isNull())
                        throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                            QStringLiteral("Uso no válido de Null (%1)").arg(campo));
                    destino = valor;
                });
            };
            if (conFila) {
                leer(tipoReg, QStringLiteral("Tipo_Reg"));
                leer(mes, QStringLiteral("Mes_Operativo"));
                leer(numero, QStringLiteral("numero asiento"));
                elegido = !clsUtilidades::TextoRegional(numero).isEmpty();
            }
        }
        // Condition that ties a query to the chosen entry; it is used only when elegido is true.
        // The number column is a parameter because mv_asientos calls it [Numero Asiento] and the
        // history view NumeroAsiento.
        const auto entrada = [&](const QString &columnaNumero) {
            return QStringLiteral(" and Tipo_Reg = ") + Sql(clsUtilidades::TextoRegional(tipoReg))
                + QStringLiteral(" and Mes_Operativo = ")
                + Bd().FormatoSql(mes, QStringLiteral("@")) + QStringLiteral(" and ")
                + columnaNumero + QStringLiteral(" = ")
                + Bd().FormatoSql(numero, QStringLiteral("@"));
        };
        Recordset cab;
        Paso([&] {
            QString sql = QStringLiteral("SELECT fecha,detalle,[NUMERO ASIENTO], mes_operativo, "
                                         "unegocio, V_TA_UnidadNegocio.descripcion as "
                                         "unegociodescripcion from mv_asientos  with(nolock) left "
                                         "outer join V_TA_UnidadNegocio on mv_asientos.unegocio= "
                                         "V_TA_UnidadNegocio.codigo WHERE  TC=")
                + Sql(tc4) + clave;
            // Three cases: a chosen entry is matched by type, month and number; an account without
            // a chosen entry is matched by Cuenta, so no line on it gives no row; without an
            // account the whole voucher matches and the header shows the first row returned.
            if (elegido)
                sql += entrada(QStringLiteral("[Numero Asiento]"));
            else if (!iCuenta.isEmpty())
                sql += QStringLiteral(" and Cuenta=") + Sql(iCuenta) + QStringLiteral(" ");
            Abrir(sql, cab);
            encontrado_ = !cab.Bof();
        });
        // A failed header query ends here just like an empty one. The return leaves the whole run,
        // so this branch writes the closing tags itself.
        if (!encontrado_) {
            Paso([&] { Escribir(QStringLiteral("</body></html>")); });
            return;
        }
        Paso([&] {
            // Zeros are put in front and the right end is kept: month 7 gives "007" and then "07",
            // entry 123 ends as "00000123". A number longer than eight digits shows only its last
            // eight.
            const QString mesTexto = QStringLiteral("00")
                + clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("Mes_Operativo")));
            const QString numeroTexto = QStringLiteral("00000000")
                + clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("numero asiento")));
            Escribir(QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                    "><B>Asiento N°:</B></TD><TD class=TableCabeceraValor>")
                + Html(mesTexto.right(2)) + QStringLiteral("-") + Html(numeroTexto.right(8))
                + QStringLiteral(
                    "</TD></tr><tr><TD class=TableCabeceracaption><B>Fecha:</B></TD><TD "
                    "class=TableCabeceraValor>&nbsp;")
                + Campo(cab, QStringLiteral("Fecha"))
                + QStringLiteral("</TD></tr><tr><TD class=TableCabeceraCaption ><B> Comprobante: "
                                 "</TD><TD class=TableCabeceraValor>&nbsp;")
                + Html(iTc) + QStringLiteral(" ") + Html(iSucursal) + Html(iNumero) + Html(iLetra)
                + QStringLiteral("</TD></tr><tr><TD class=TableCabeceraCaption ><B> Concepto: "
                                 "</TD><TD class=TableCabeceraValor>&nbsp;")
                + Campo(cab, QStringLiteral("Detalle")) + QStringLiteral("</TD></tr>"));
        });
        Paso([&] { Escribir(QStringLiteral("</TABLE>")); });

        // The sums are amounts and count exactly the amounts shown in each column. Without
        // lines the debit sum is never begun and its cell stays empty. A debit line without
        // its amount leaves the debit sum unknown (an empty cell); a credit line without one
        // cannot be added and goes to the error box.
        Moneda debe, haber;
        bool conLineas = false;
        bool debeDesconocido = false;
        // Case is ignored, and a value other than D or H gives a blank, which puts the line's
        // amount in neither column and in neither sum.
        const auto lado = [](const Recordset &rs) {
            const QString dh = clsUtilidades::TextoRegional(rs.Valor(QStringLiteral("Debe-Haber")));
            return dh.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0 ? u'D'
                : dh.compare(QStringLiteral("H"), Qt::CaseInsensitive) == 0  ? u'H'
                                                                             : u' ';
        };
        // The first function returns the cells of a row and the second adds its amount to the
        // sums. Without a chosen entry the lines of all the voucher's entries are listed.
        Lista(
            QStringLiteral("SELECT CUENTA, MA_CUENTAS.DESCRIPCION,NROCOMPROBANTEBANCARIO, "
                           "V_TA_BANCOS.IDBANCO, tj_cuotas, V_TA_BANCOS.DESCRIPCION AS "
                           "DESCRIPCIONBANCO,VENCIMIENTO,[DEBE-HABER],IMPORTE  from MV_ASIENTOS  "
                           "with(nolock) left join MA_CUENTAS on MA_CUENTAS.Codigo = "
                           "MV_ASIENTOS.Cuenta left join V_TA_BANCOS on V_TA_BANCOS.IdBanco = "
                           "MV_ASIENTOS.IdBanco Where TC=")
                + Sql(tc4) + QStringLiteral(" and SUCURSAL=")
                + Sql(clsUtilidades::TextoAncho(iSucursal, 4)) + QStringLiteral(" and NUMERO=")
                + Sql(clsUtilidades::TextoAncho(iNumero, 8)) + QStringLiteral(" and LETRA=")
                + Sql(clsUtilidades::TextoAncho(iLetra, 4))
                + (elegido ? entrada(QStringLiteral("[Numero Asiento]")) : QString()),
            Apertura + TituloLista + QStringLiteral("ASIENTOS </B>") + Tabla
                + QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea><TD "
                                 "CLASS=TableCABDetalle>CUENTA</TD><TD "
                                 "CLASS=TableCABDetalle>DESCRIPCION</TD><TD "
                                 "CLASS=TableCABDetalle>CHEQUE</TD><TD CLASS=TableCABDetalle "
                                 ">VENCIMIENTO</TD><TD CLASS=TableCABDetalle >CUOTAS</TD><TD "
                                 "CLASS=TableCABDetalle ALIGN =RIGHT >DEBE</TD><TD "
                                 "CLASS=TableCABDetalle ALIGN =RIGHT >HABER</TD></TR>"),
            [&](const Recordset &rs) {
                // Set before a field is read, so a row whose cells fail still counts as a line.
                conLineas = true;
                const QChar l = lado(rs);
                const bool esDebe = l == u'D';
                const bool esHaber = l == u'H';
                const QVariant importe = rs.Valor(QStringLiteral("Importe"));
                const auto t = [&](const char *campo) {
                    return Html(clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(campo))));
                };
                const QString c = QStringLiteral("<TD CLASS=TableRowdETALLE>");
                // Seven cells for the seven headings: the cheque number and the bank name share
                // CHEQUE, and the amount goes under DEBE or HABER with the other cell left empty.
                return c + t("Cuenta") + Fin + c + t("Descripcion") + Fin + c
                    + t("NROCOMPROBANTEBANCARIO") + t("DescripcionBanco") + Fin + c
                    + t("vencimiento") + Fin + c + t("TJ_cuotas") + Fin
                    + QStringLiteral("<TD CLASS=TableRowdETALLE ALIGN=RIGHT>")
                    + (esDebe ? Html(importe) : QString()) + Fin
                    + QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  >")
                    + (esHaber ? Html(importe) : QString()) + Fin;
            },
            false,
            [&](const Recordset &rs) {
                const QVariant importe = rs.Valor(QStringLiteral("Importe"));
                const QChar l = lado(rs);
                if (l == u'D') {
                    // One debit without an amount is enough to blank the sum for good, although
                    // other debits are still added.
                    if (importe.isNull())
                        debeDesconocido = true;
                    else
                        debe += clsUtilidades::ValorMoneda(importe);
                } else if (l == u'H') {
                    // Tested before the conversion, so haber keeps what was added so far. With
                    // debits of 100 and 50 and credits of 120 and 30, both sums end at 150.
                    if (importe.isNull())
                        throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                            QStringLiteral("Uso no válido de Null (Importe)"));
                    haber += clsUtilidades::ValorMoneda(importe);
                }
            });
        Paso([&] {
            QString espacios;
            // Browsers collapse plain spaces, so non-breaking ones are used to widen the label
            // cell and push the sums to the right.
            for (int i = 0; i < 72; ++i)
                espacios += QStringLiteral("&nbsp;");
            Escribir(QStringLiteral("</table></table><br><hr HEIGHT=3 NOSHADE><table width=100% "
                                    "NOSHADE BORDER=0  CELLSPACING=0 CELLPADDING=0><tr "
                                    "BGCOLOR=FFFFFF><td class=TableCABpIE ><B> Suma de Debitos y "
                                    "Creditos: ")
                + espacios
                + QStringLiteral(" </B></td><td></td> <td></td> <td></td> <td></td> <td "
                                 "class=TableCABpIE align=right>")
                + (conLineas && !debeDesconocido ? Html(QVariant::fromValue(debe)) : QString())
                + QStringLiteral("</td><td class=TableCABpIE align=right>")
                + Html(QVariant::fromValue(haber))
                + QStringLiteral("</td></TR></TABLE> <hr HEIGHT=3 NOSHADE>"));
        });
        // The key is the three parts joined without separators: "0001", "00000123" and "A" give
        // "000100000123A".
        Historial(QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC,SYSTEMUSER from "
                                 "V_MV_CPTEACCIONES  with(nolock) WHERE TC=")
                + Sql(tc4) + QStringLiteral(" and IDCOMPROBANTE=")
                + Sql(iSucursal + iNumero + iLetra)
                + (elegido ? QStringLiteral(" ") + entrada(QStringLiteral("NumeroAsiento"))
                           : QString()),
            QStringLiteral("BAJA/MODIFIC"));
        // Takes the header recordset, so cab has to stay open and on its row until here.
        LineaUnidadNegocio(cab);
        Paso([&] { Escribir(QStringLiteral("</body></html>")); });
    });
}
