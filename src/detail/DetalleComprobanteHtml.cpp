/*
 * Builds the HTML page of one commercial voucher or one purchase request, writing it piece by
 * piece to the path the caller gives. The public generators store the voucher key and the page
 * kind in members. Generar then runs the header query and passes that one recordset to the
 * sections, which add their own queries from the same members. Two flags steer nearly everything:
 * desglose_ separates the drill-down page (true) from the detail window (false), and venta_
 * separates sales tables from purchase tables. The members must be set before a section runs, and
 * the sections must keep their order, because HTML opened in one step is often closed in a later
 * one.
 */
#include "DetalleComprobanteHtml.h"

#include "DialectoSql.h"
#include "Recordset.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QLocale>

namespace {
// Opens a heading row and leaves it open: the caller adds its other heading cells and the closing
// TR. A list whose first column is not CODIGO has to write its own row opening instead.
const QString CabCodigo
    = QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>CODIGO</TD>");
const QString CabDescripcion = QStringLiteral("<TD CLASS=TableCABDetalle>DESCRIPCION</TD>");

// Ignores letter case but not blanks, so "np" equals "NP" while "NP" followed by spaces does not.
// For that reason the type tests in this class take tc_, the type as the caller gave it, and not
// tc4_, which has been through TextoAncho.
bool Igual(const QString &a, const char16_t *b)
{
    return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
}

// A header without a complement number (Null or blank) is complement 0 in every list of the
// page: the number the server compares an empty complement as, and the one the program
// writes for a voucher without complement (its actions included).
bool SinComplemento(const QVariant &complemento)
{
    // Null is tested first, then text made only of spaces. A complement of 0 is not blank and
    // returns false; it then reaches the query as its own value, which selects the same rows as a
    // blank one.
    return complemento.isNull() || clsUtilidades::TextoRegional(complemento).trimmed().isEmpty();
}
} // namespace

// The lambda keeps a reference to estilo and is called each time a page is generated, not here.
// The clsConsCptesVtas object must therefore outlive this one.
DetalleComprobanteHtml::DetalleComprobanteHtml(const clsConsCptesVtas &estilo)
    : cabecera_([&estilo](const QDate &fecha) {
        return estilo.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, fecha);
    })
{ }

// Takes whatever turns a date into the opening HTML of the page, so the page can be produced
// without a clsConsCptesVtas. It is stored here and called from CabeceraYTitulo with the current
// date.
DetalleComprobanteHtml::DetalleComprobanteHtml(Cabecera cabecera)
    : cabecera_(std::move(cabecera))
{ }

// Entry point of the detail window. Compared with the drill-down page it adds the receipt columns,
// the means of payment, the work order and the order preparation, and it puts no account condition
// on its queries.
void DetalleComprobanteHtml::GenerarDetalleComprobante(const QString &ruta, const QString &iTc,
    const QString &iSucursal, const QString &iNumero, const QString &iLetra, bool EsVenta)
{
    desglose_ = false;
    // The object can be reused, so an account left by an earlier GenerarPagina is dropped here
    // before Generar copies cuenta_.
    cuenta_.clear();
    tc_ = iTc;
    suc_ = iSucursal;
    num_ = iNumero;
    let_ = iLetra;
    Generar(ruta, EsVenta);
}

// Entry point of the drill-down page. Cuenta may be empty: Generar then takes the account from the
// voucher it finds. For a purchase a given account also narrows the header query; for a sale it
// only affects the application lists and the links.
void DetalleComprobanteHtml::GenerarPagina(const QString &ruta, const QString &iTc,
    const QString &iSucursal, const QString &iNumero, const QString &iLetra, bool EsVenta,
    const QString &Cuenta)
{
    desglose_ = true;
    cuenta_ = Cuenta;
    tc_ = iTc;
    suc_ = iSucursal;
    num_ = iNumero;
    let_ = iLetra;
    Generar(ruta, EsVenta);
}

// Begins with " and", so it can only follow a condition already in the query. It reads cuenta_ at
// the moment of the call, so on the drill-down page it must be called after Generar has settled
// the account; earlier, an empty request would compare against an empty account.
QString DetalleComprobanteHtml::CondicionCuenta() const
{
    return desglose_ ? QStringLiteral(" and cuenta = ") + Sql(cuenta_) : QString();
}

// Tail added to the links of the application lists so that the page they lead to keeps the same
// account. In the detail window it is empty. Like CondicionCuenta, it depends on cuenta_ being
// settled first.
QString DetalleComprobanteHtml::SufijoCuenta() const
{
    return desglose_ ? QStringLiteral("_CUENTA_") + Html(cuenta_) : QString();
}

// Common body of both voucher pages. It derives the search keys, reads the header row, and writes
// the sections only if that row exists. A voucher that is not found still gets the title, the
// entry line and the closing tags, so the file is a complete page either way, and encontrado_
// holds the outcome.
void DetalleComprobanteHtml::Generar(const QString &ruta, bool EsVenta)
{
    const QString iTc = tc_, iSucursal = suc_, iNumero = num_, iLetra = let_;
    // The three parts are joined without separators, as the idcomprobante columns are searched:
    // "0001", "00001234" and "A" give "000100001234A". The parts are used as received, so the
    // caller must pass them already at their stored widths.
    id_ = iSucursal + iNumero + iLetra;
    // The queries of most sections compare the type in this four-wide form, while the titles and
    // the type tests keep using tc_. Mixing the two up would break the Igual tests.
    tc4_ = clsUtilidades::TextoAncho(iTc, 4);
    venta_ = EsVenta;
    encontrado_ = false;
    // The account as the caller asked for it. cuenta_ may be replaced further down by the
    // voucher's own account, and the header query must depend on the request alone.
    const QString cuentaPedida = cuenta_;
    Ejecutar(ruta, [&] {
        CabeceraYTitulo(iTc, iSucursal, iNumero, iLetra);
        Recordset cab;
        bool hay = false;
        Paso([&] {
            const QString desde
                = EsVenta ? QStringLiteral("V_MV_Cpte") : QStringLiteral("C_MV_Cpte");
            // Three column lists, and the sections may read only what theirs holds. The drill-down
            // purchase has no ANULADA or OBSERVACIONES; neither purchase list has IDCOMPLEMENTO,
            // MONEDA, the withholdings or the third and fourth VAT rates. The venta_ and desglose_
            // tests around those fields in Encabezado and Totales match these lists, so a column
            // added to or removed from one place needs the other checked.
            QString sql;
            if (EsVenta)
                sql = QStringLiteral(
                    "SELECT NOMBRE, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, "
                    "CODIGOPOSTAL, FECHA, v_mv_cpte.observaciones,v_mv_cpte.comentarios, "
                    "v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, FECHAESTINICIO,FECHAESTFIN, "
                    "ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
                    "unegociodescripcion,ANULADA,v_mv_cpte.IdVendedor, v_mv_cpte.IDCOND_CPRA_VTA,"
                    " importe,v_mv_cpte.cotizacion, V_MV_Cpte.importe_s_iva, "
                    "V_MV_Cpte.porcdescuento1, V_MV_Cpte.impdescuento1 , V_MV_Cpte.porcdescuento2, "
                    "V_MV_Cpte.impdescuento2 , V_MV_Cpte.porcdescuento3, V_MV_Cpte.impdescuento3, "
                    "V_MV_Cpte.porcdescuento4, V_MV_Cpte.impdescuento4, "
                    "V_MV_Cpte.ImporteImpuestosInternos,     "
                    "V_MV_Cpte.AlicIva,V_MV_Cpte.AlicIva2,V_MV_Cpte.AlicIva3,V_MV_Cpte.AlicIva4, "
                    "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, "
                    "V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,V_MV_Cpte."
                    "ImpIVA4,v_mv_cpte.MONEDA,RETIVA_IMPORTE,RETGAN_IMPORTE,RETIBR_IMPORTE");
            else if (!desglose_)
                sql = QStringLiteral(
                    "SELECT NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, "
                    "FECHA, c_mv_cpte.comentarios, c_mv_cpte.OBSERVACIONES,  c_mv_cpte.TELEFONO,  "
                    "ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
                    "unegociodescripcion,ANULADA, importe, "
                    "c_mv_cpte.cotizacion,c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, "
                    "c_mv_Cpte.impdescuento1 , c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 "
                    ", c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, "
                    "c_mv_Cpte.porcdescuento4, c_mv_Cpte.impdescuento4, "
                    "c_mv_Cpte.ImporteImpuestosInternos, C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   "
                    "c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
                    "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2");
            else
                sql = QStringLiteral(
                    "SELECT NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, "
                    "FECHA, c_mv_cpte.comentarios, c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto, "
                    "unegocio, V_TA_UnidadNegocio.descripcion as unegociodescripcion, importe, "
                    "c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , "
                    "c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, "
                    "c_mv_Cpte.impdescuento3, c_mv_Cpte.porcdescuento4, c_mv_Cpte.impdescuento4, "
                    "c_mv_Cpte.ImporteImpuestosInternos, C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   "
                    "c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
                    "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2");
            // Both joins are outer joins so that a voucher whose account has no MA_CUENTASADIC
            // row, or whose business unit is missing, is still found; an inner join would make the
            // page treat it as nonexistent. Columns that exist in more than one of the tables need
            // their table name in front.
            sql += QStringLiteral(" FROM ") + desde
                + QStringLiteral("  with(nolock) LEFT OUTER JOIN MA_CUENTASADIC ON ") + desde
                + QStringLiteral(".CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN "
                                 "V_TA_UnidadNegocio ON ")
                + desde + QStringLiteral(".UNEGOCIO = V_TA_UnidadNegocio.Codigo WHERE ")
                + (EsVenta ? QString() : QStringLiteral(" ")) + desde + QStringLiteral(".TC=")
                + Sql(tc4_) + QStringLiteral(" and ") + desde + QStringLiteral(".idcomprobante=")
                + Sql(id_);
            // The page describes the first row of the result, so when several sales rows share
            // type and number the lowest id stands. The ordering has to end the statement; the
            // account condition below cannot land after it, because it is added for purchases
            // only.
            if (EsVenta && !desglose_)
                sql += QStringLiteral(" order by id ");
            // Without an account the voucher key alone selects the purchase.
            if (!EsVenta && desglose_ && !cuentaPedida.isEmpty())
                sql += QStringLiteral(" AND Cuenta = ") + Sql(cuentaPedida);
            // Right after opening, Bof is true only for an empty result. Both flags are set after
            // the open, so a query that fails leaves them false and no section tries to read from
            // the recordset.
            Abrir(sql, cab);
            hay = !cab.Bof();
            encontrado_ = hay;
        });
        // The lists and links of the drill-down page are those of the voucher's own account
        // when no account was given.
        if (hay && desglose_ && cuenta_.isEmpty())
            cuenta_ = clsUtilidades::RecortarBlancos(
                clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("Cuenta"))));
        // From here on cuenta_ is final, which the account conditions and link suffixes of these
        // sections rely on. They also need a current header row, so none of them may be moved out
        // of this block unless it stops using cab or the account.
        if (hay) {
            Encabezado(cab);
            ListaInsumos(cab);
            ListaTareas(cab);
            ListaObservaciones(cab);
            if (!desglose_)
                MediosDePago(cab);
            Totales(cab);
            Aplicaciones();
            if (!desglose_)
                OrdenDeTrabajo();
            Recepciones();
            Historial(cab);
            LineaUnidadNegocio(cab);
        }
        // Stands outside the block above because it reads by voucher number alone: the preparation
        // of an NP order is shown even when the header row was not found.
        if (!desglose_ && Igual(iTc, u"NP"))
            Preparacion();
        Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
        // Written whether or not the voucher was found. On the drill-down page its link carries
        // the account under _CABCUENTA_, a different mark from the _CUENTA_ that SufijoCuenta
        // gives to the voucher links.
        LineaAsiento(iTc, iSucursal, iNumero, iLetra,
            desglose_ ? QStringLiteral("_CABCUENTA_") + Html(cuenta_) : QString());
        Paso([&] { Escribir(QStringLiteral("</body></html>")); });
    });
}

// Writes the page opening, the company line and the title, in that order, for vouchers and
// requests alike. desglose_ must already be set, since it decides which table the title is looked
// up in: V_TA_CPTE for the drill-down page, TA_COMPROBANTES otherwise.
void DetalleComprobanteHtml::CabeceraYTitulo(
    const QString &iTc, const QString &iSucursal, const QString &iNumero, const QString &iLetra)
{
    Paso([&] { Escribir(cabecera_(Hoy())); });
    Paso([&] { Escribir(LineaEmpresa()); });
    Titulo(desglose_ ? QStringLiteral("V_TA_CPTE") : QStringLiteral("TA_COMPROBANTES"), iTc,
        iSucursal, iNumero, iLetra);
}

// Writes the customer or supplier block from the header row. The steps share one HTML table: the
// row opened in the first is closed by the second, and the contact row is closed two steps after
// the address. Reordering or dropping a step therefore leaves rows open or closes them twice.
void DetalleComprobanteHtml::Encabezado(const Recordset &cab)
{
    const auto v = [&](const char *campo) { return Campo(cab, QString::fromLatin1(campo)); };
    Paso([&] {
        Escribir(QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                "COLSPAN=5><B>Sr/s.:</B></TD><TD COLSPAN=2> </TD><TD "
                                "class=TableCabeceraValor COLSPAN=27 NOWRAP>")
            + v("Nombre")
            + QStringLiteral("</TD><TD> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>")
            + v("Cuenta")
            + QStringLiteral("</TD><TD> </TD><TD class=TableCabeceraValor COLSPAN=14><B>")
            + Html(tc_) + QStringLiteral(" ") + Html(suc_) + Html(num_) + Html(let_)
            + QStringLiteral("</B></TD>"));
    });
    // Finishes the row begun in the previous step. A purchase has no complement in its query, so
    // the field is not read and the cell is written empty, which keeps the row at the same width
    // on both sides.
    Paso([&] {
        Escribir(QStringLiteral("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>")
            + (venta_ ? v("IdComplemento") : QString()) + QStringLiteral("</TD></TR>"));
    });
    Paso([&] {
        // desglose_ is tested first on purpose: the drill-down purchase query does not select
        // ANULADA, and the short circuit keeps the field from being read there.
        if (!desglose_ && Verdadero(cab.Valor(QStringLiteral("Anulada"))))
            Escribir(QStringLiteral("<TD CLASS=TableRow2 ALIGN=CENTER COLSPAN=6 "
                                    "NOWRAP>Comprobante ANULADO</TD></TR>"));
    });
    Paso([&] {
        Escribir(QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                "COLSPAN=8><B>Domicilio:</B></TD><TD  class=TableCabeceravalor "
                                "COLSPAN=27 NOWRAP>")
            + v("Domicilio")
            + QStringLiteral("</TD></TR><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                             "COLSPAN=8><B>Localidad:</B></TD><TD class=TableCabeceravalor "
                             "COLSPAN=27 NOWRAP>")
            + v("Localidad")
            + QStringLiteral("</TD><TD  COLSPAN=4> </TD><TD class=TableCabeceraCaption "
                             "COLSPAN=5><B>Cp.</B></TD><TD class=TableCabeceraValor COLSPAN=4 "
                             "NOWRAP>")
            + v("CODIGOPOSTAL")
            + QStringLiteral("</TD><TD COLSPAN=3> </TD><TD class=TableCabeceraCaption "
                             "COLSPAN=11><B>Fecha:</B></TD><TD COLSPAN=3> </TD><TD "
                             "class=TableCabeceraValor COLSPAN=5 NOWRAP>")
            + v("Fecha") + QStringLiteral("</TD></TR>"));
    });
    // The second remarks cell exists only in the detail window, because the drill-down purchase
    // query does not bring OBSERVACIONES. The contact row at the end is left open for the next
    // step.
    Paso([&] {
        Escribir(QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                "COLSPAN=15><B>Observaciones:</B></TD><TD "
                                "class=TableCabeceraValor COLSPAN=1><B>")
            + v("comentarios")
            + (desglose_ ? QString()
                         : QStringLiteral("</B></TD><TD class=TableCabeceraValor COLSPAN=1><B>")
                        + v("Observaciones"))
            + QStringLiteral("</B></TD></TR><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                             "COLSPAN=4><B>Contacto:</B></TD><TD COLSPAN=3> </TD><TD "
                             "class=TableCabeceraValor COLSPAN=19>")
            + v("Contacto")
            + QStringLiteral("</TD><TD COLSPAN=8> </TD><TD class=TableCabeceraCaption "
                             "COLSPAN=4><B>Tel:</B></TD><TD COLSPAN=3> </TD><TD "
                             "class=TableCabeceraValor COLSPAN=6>")
            + v("Telefono") + QStringLiteral("</TD><TD COLSPAN=3> </TD>"));
    });
    // The contact row is still open at this point. A purchase only closes it; a sale first adds
    // the start date, a column that the purchase queries do not select.
    Paso([&] {
        if (!venta_) {
            Escribir(QStringLiteral("</TR>"));
            return;
        }
        Escribir(QStringLiteral("<TD class=TableCabeceraCaption "
                                "COLSPAN=7><B><I>Inicio</I></B></TD><TD COLSPAN=2> </TD><TD "
                                "class=TableCabeceraValor COLSPAN=10 NOWRAP>")
            + v("FechaEstInicio") + QStringLiteral("</FONT></TD></TR>"));
    });
    if (venta_)
        Paso([&] {
            Escribir(QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                    "COLSPAN=7><B>Matrícula:</B></TD><TD COLSPAN=2> </TD><TD "
                                    "class=TableCabeceraValor COLSPAN=17>")
                + v("Matricula")
                + QStringLiteral(" </TD><TD class=TableCabeceraCaption "
                                 "COLSPAN=6><B>Modelo:</B></TD><TD COLSPAN=2> </TD><TD "
                                 "class=TableCabeceraValor COLSPAN=6>")
                + v("Modelo")
                + QStringLiteral("</TD><TD class=TableCabeceraCaption "
                                 "COLSPAN=4><B>Serie:</B></TD><TD COLSPAN=2> </TD><TD "
                                 "class=TableCabeceraValor COLSPAN=10>")
                + v("Serie")
                + QStringLiteral("</TD><TD class=TableCabeceraCaption "
                                 "COLSPAN=7><B>Vence:</B></TD><TD COLSPAN=2> </TD><TD "
                                 "class=TableCabeceraValor COLSPAN=9 NOWRAP>")
                + v("FechaEstFin") + QStringLiteral("</TD></TR> "));
        });
    Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
    // The seller and the terms of sale are columns of the sales query only, so a purchase ends
    // here, with its table already closed.
    if (!venta_)
        return;
    Paso([&] {
        // Each code serves twice: as the key of the lookup that gives its name or description, and
        // as the text shown in front of that name.
        const QVariant vendedor = cab.Valor(QStringLiteral("IdVendedor"));
        const QVariant condicion = cab.Valor(QStringLiteral("IDCOND_CPRA_VTA"));
        const QString nombre = Buscar(QStringLiteral("v_ta_vendedores"), vendedor,
            QStringLiteral("Nombre"), QStringLiteral("IdVendedor"));
        const QString descripcion = Buscar(QStringLiteral("v_ta_cpra_vta"), condicion,
            QStringLiteral("Descripcion"), QStringLiteral("IdCond_Cpra_Vta"));
        Escribir(QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                "COLSPAN=7><B>Vendedor:</B></TD><TD COLSPAN=2> </TD><TD "
                                "class=TableCabeceraValor COLSPAN=17>")
            + Html(vendedor) + QStringLiteral(" ") + nombre
            + QStringLiteral(" </TD><TD class=TableCabeceraCaption COLSPAN=6><B>Cond. "
                             "Venta:</B></TD><TD COLSPAN=2> </TD><TD class=TableCabeceraValor "
                             "COLSPAN=6>")
            + Html(condicion) + QStringLiteral(" ") + descripcion
            + QStringLiteral("</TD></TR> </TABLE>"));
    });
}

// Returns the condition without a leading " and", unlike CondicionCuenta, so the caller has to
// write the joiner. It is meant for sales, since only their header query brings IdComplemento. A
// null or blank complement gives idcomplemento=0, which keeps the lists on rows stored with
// complement 0 instead of comparing with an empty value.
QString DetalleComprobanteHtml::CondicionComplemento(const Recordset &cab) const
{
    const QVariant complemento = cab.Valor(QStringLiteral("IdComplemento"));
    if (SinComplemento(complemento))
        return QStringLiteral("idcomplemento=0");
    return QStringLiteral("idcomplemento=") + Bd().FormatoSql(complemento, QStringLiteral("@"));
}

// Chooses query, heading and row cells together, and the three must keep the same number of
// columns: nine for a sale in the detail window, seven for a sale in the drill-down page (no VAT
// rate or net), six for a purchase (no discount either). A new column has to be added to the
// SELECT, the heading and the matching return of the row function.
void DetalleComprobanteHtml::ListaInsumos(const Recordset &cab)
{
    QString sql;
    QString cabecera = Apertura + TituloLista + QStringLiteral("INSUMOS</B>") + Tabla + CabCodigo
        + CabDescripcion;
    // Three heading cells common to the three variants. The row stays open after them, because
    // each variant adds its own last cells and the closing TR.
    const QString cabFinal = QStringLiteral(
        "<TD CLASS=TableCABDetalle >UNIDAD</TD><TD CLASS=TableCABDetalle ALIGN=right "
        ">CANTIDAD</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT >IMPORTE</TD>");
    if (venta_ && desglose_) {
        sql = QStringLiteral(
                  "SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL,IMPORTEDTO "
                  "from V_MV_CPTEInsumos  with(nolock) WHERE TC=")
            + Sql(tc4_) + QStringLiteral(" and idcomprobante=") + Sql(id_) + QStringLiteral(" and ")
            + CondicionComplemento(cab);
        cabecera += cabFinal
            + QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=RIGHT >DTO</TD><TD "
                             "CLASS=TableCABDetalle ALIGN=RIGHT >TOTAL</TD></TR>");
    } else if (venta_) {
        sql = QStringLiteral(
                  "SELECT IDARTICULO,DESCRIPCION,ALICIVA,IMPORTE_S_IVA,IDUNIDAD,CANTIDAD,"
                  "IMPORTE,TOTAL,IMPORTEDTO from V_MV_CPTEInsumos  with(nolock) WHERE TC=")
            + Sql(tc4_) + QStringLiteral(" and idcomprobante=") + Sql(id_) + QStringLiteral(" and ")
            + CondicionComplemento(cab) + QStringLiteral(" order by V_MV_CPTEInsumos.id");
        cabecera += QStringLiteral("<TD CLASS=TableCABDetalle>ALICUOTA</TD><TD "
                                   "CLASS=TableCABDetalle>NETO</TD>")
            + cabFinal
            + QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=RIGHT >DTO</TD><TD "
                             "CLASS=TableCABDetalle ALIGN=RIGHT >TOTAL</TD></TR>");
    } else {
        // Purchases are not filtered by complement. On the drill-down page the account is added,
        // so lines stored under the same type and number for another account stay out of the list.
        sql = QStringLiteral("SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL from "
                             "C_mv_CPTEInsumos  with(nolock) WHERE TC=")
            + Sql(tc4_) + QStringLiteral(" and idcomprobante=") + Sql(id_)
            + (desglose_ ? CondicionCuenta() : QString());
        cabecera
            += cabFinal + QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=RIGHT >TOTAL</TD></TR>");
    }
    // The row function returns cells only, without TR tags. It is called for one row of the list's
    // own recordset, so fields of the header must not be read through rs.
    Lista(sql, cabecera, [&](const Recordset &rs) {
        const auto v = [&](const char *campo) { return Campo(rs, QString::fromLatin1(campo)); };
        if (!venta_)
            return QStringLiteral("<TD CLASS=TableROWDetalle>  <font color=BLACK>")
                + HtmlRecortado(rs.Valor(QStringLiteral("IdArticulo"))) + QStringLiteral(" </TD>")
                + QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>")
                + HtmlRecortado(rs.Valor(QStringLiteral("Descripcion"))) + QStringLiteral(" </TD>")
                + CeldaSimple + v("IdUnidad") + Fin + CeldaDerecha + v("Cantidad") + Fin
                + CeldaDerecha + v("Importe") + Fin + CeldaDerecha + v("Total") + Fin;
        const QString inicio = QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>")
            + HtmlRecortado(rs.Valor(QStringLiteral("IdArticulo"))) + Fin
            + QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>")
            + HtmlRecortado(rs.Valor(QStringLiteral("Descripcion"))) + QStringLiteral(" </TD>");
        if (desglose_)
            return inicio + CeldaSimple + v("IdUnidad") + Fin + CeldaDerecha + v("Cantidad") + Fin
                + CeldaDerecha + v("Importe") + Fin + CeldaDerecha + v("ImporteDTO") + Fin
                + CeldaDerecha + v("Total") + Fin;
        // The net amount needs both values; a missing one leaves the cell empty.
        const QVariant neto = rs.Valor(QStringLiteral("Importe_S_IVA"));
        const QVariant cantidad = rs.Valor(QStringLiteral("Cantidad"));
        QString textoNeto;
        // Importe_S_IVA is multiplied by the quantity, so it is treated as a unit price: 100.5
        // with quantity 3 gives 301.5. Both factors are converted with ValorMoneda before
        // multiplying, so the product is computed on currency values and not on floating point
        // numbers.
        if (!neto.isNull() && !cantidad.isNull())
            textoNeto = Html(
                QVariant::fromValue(clsUtilidades::ValorMoneda(clsUtilidades::TextoRegional(neto))
                    * clsUtilidades::ValorMoneda(clsUtilidades::TextoRegional(cantidad))));
        return inicio + CeldaSimple + v("AlicIVA") + Fin + CeldaSimple + textoNeto + Fin
            + CeldaSimple + v("IdUnidad") + Fin + CeldaDerecha + v("Cantidad") + Fin + CeldaDerecha
            + v("Importe") + Fin + CeldaDerecha + v("ImporteDTO") + Fin + CeldaDerecha + v("Total")
            + Fin;
    });
}

// Both page kinds show the same five columns, so only the table name and the filter change. Sales
// are narrowed by complement; purchases by account, and only on the drill-down page. In the detail
// window a purchase is selected by type and number alone.
void DetalleComprobanteHtml::ListaTareas(const Recordset &cab)
{
    const QString sql = QStringLiteral("SELECT IDTAREA,DESCRIPCION,HORAS,VALORHORA,TOTAL from ")
        + (venta_ ? QStringLiteral("V_MV_CPTETareas") : QStringLiteral("C_mv_CPTETareas"))
        + QStringLiteral("  with(nolock) WHERE TC=") + Sql(tc4_)
        + QStringLiteral(" and idcomprobante=") + Sql(id_)
        + (venta_ ? QStringLiteral(" and ") + CondicionComplemento(cab)
                  : (desglose_ ? CondicionCuenta() : QString()));
    const QString cabecera = Apertura + TituloLista + QStringLiteral("TAREAS</B>") + Tabla
        + CabCodigo + CabDescripcion
        + QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=RIGHT >HORAS</TD><TD "
                         "CLASS=TableCABDetalle ALIGN=RIGHT >VALOR</TD><TD CLASS=TableCABDetalle "
                         "ALIGN=RIGHT >TOTAL</TD></TR>");
    Lista(sql, cabecera, [&](const Recordset &rs) {
        const QVariant horas = rs.Valor(QStringLiteral("Horas"));
        QString textoHoras;
        if (!horas.isNull()) {
            // The default locale gives the decimal sign, and the group separator is switched off
            // so that long times stay plain: 90 minutes show as 1.50 and 75000 as 1250.00, with a
            // comma where the locale uses one. A null time never gets here and leaves its cell
            // empty, which tells it apart from 0.00.
            QLocale local;
            local.setNumberOptions(QLocale::OmitGroupSeparator);
            // Minutes stored; shown as hours with two decimals.
            textoHoras = local.toString(
                clsUtilidades::Val(clsUtilidades::TextoRegional(horas)) / 60.0, 'f', 2);
        }
        return QStringLiteral("<TD CLASS=TableROWDetalle>   ")
            + HtmlRecortado(rs.Valor(QStringLiteral("IDTAREA"))) + QStringLiteral(" </TD>")
            + QStringLiteral("<TD CLASS=TableROWDetalle> ")
            + HtmlRecortado(rs.Valor(QStringLiteral("Descripcion"))) + QStringLiteral(" </TD>")
            + CeldaDerecha + textoHoras + Fin + CeldaDerecha
            + Campo(rs, QStringLiteral("ValorHora")) + Fin + CeldaDerecha
            + Campo(rs, QStringLiteral("Total")) + Fin;
    });
}

// Uses the same filter rule as ListaTareas: complement for sales, account for drill-down
// purchases. The heading is written out in full because its first column is the remark type and
// not a code, so CabCodigo does not fit.
void DetalleComprobanteHtml::ListaObservaciones(const Recordset &cab)
{
    const QString sql = QStringLiteral("SELECT TIPO_OBS,OBSERVACION,IMPORTE from ")
        + (venta_ ? QStringLiteral("V_MV_CPTE_Observ") : QStringLiteral("C_mv_CPTE_Observ"))
        + QStringLiteral("  with(nolock) WHERE TC=") + Sql(tc4_)
        + QStringLiteral(" and idcomprobante=") + Sql(id_)
        + (venta_ ? QStringLiteral(" and ") + CondicionComplemento(cab)
                  : (desglose_ ? CondicionCuenta() : QString()));
    const QString cabecera = Apertura + TituloLista + QStringLiteral("OBSERVACIONES</B>") + Tabla
        + QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>TIPO</TD><TD "
                         "CLASS=TableCABDetalle>OBSERVACIONES</TD><TD CLASS=TableCABDetalle ALIGN "
                         "=RIGHT >IMPORTE</TD></TR>");
    Lista(sql, cabecera, [&](const Recordset &rs) {
        return QStringLiteral("<TD CLASS=TableROWDetalle>  ")
            + HtmlRecortado(rs.Valor(QStringLiteral("tipo_obs"))) + QStringLiteral(" </TD>")
            + CeldaSimple + Campo(rs, QStringLiteral("Observacion")) + Fin + CeldaDerecha
            + Campo(rs, QStringLiteral("Importe")) + Fin;
    });
}

// Applies to the types CBCT, CB and CBFP; any other type writes nothing. The data comes from the
// accounting entry in mv_asientos, which is searched by separate branch, number and letter instead
// of the joined id_. The inner join leaves out entry lines whose account is not in ma_cuentas.
void DetalleComprobanteHtml::MediosDePago(const Recordset &cab)
{
    if (!Igual(tc_, u"CBCT") && !Igual(tc_, u"CB") && !Igual(tc_, u"CBFP"))
        return;
    // The means are every line of the entry but the customer's account line: the
    // voucher-entry programs write that line first, this program's recording writes it
    // after the cash line. A header without an account keeps to the lines after the first.
    const QString cuenta = clsUtilidades::RecortarBlancos(
        clsUtilidades::TextoRegional(cab.Valor(QStringLiteral("Cuenta"))));
    const QString medios = cuenta.isEmpty()
        ? QStringLiteral(" and secuencia > 1  ")
        : QStringLiteral(" and cuenta <> ") + Sql(cuenta) + QStringLiteral("  ");
    // The concatenation is left to the dialect because the database engines join texts
    // differently, and the number is cast since it is joined to a text. With 3 instalments the
    // column reads "Cuotas: 3"; with 0 or a null count the CASE falls to its Else and shows the
    // bank document number.
    const QString cuotas = Bd().Dialecto().Concatenar(
        {QStringLiteral("'Cuotas: '"), QStringLiteral("cast (  a.TJ_Cuotas  as varchar(20))")});
    const QString sql
        = QStringLiteral("SELECT A.[DEBE-HABER] AS DH  , a.VENCIMIENTO , a.CUENTA ,b.descripcion, "
                         "a.importe, case when tj_cuotas >= 1 then ")
        + cuotas
        + QStringLiteral(" Else a.NroComprobanteBancario end As observaciones \r\nfrom "
                         "mv_asientos a inner join ma_cuentas b on a.Cuenta = b.Codigo WHERE TC=")
        + Sql(tc4_) + QStringLiteral(" and sucursal=") + Sql(suc_)
        + QStringLiteral(" and numero = ") + Sql(num_) + QStringLiteral(" and letra = ") + Sql(let_)
        + medios;
    const QString cabecera = Apertura + TituloLista + QStringLiteral("MEDIOS DE PAGOS</B>") + Tabla
        + QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>TIPO</TD><TD "
                         "CLASS=TableCABDetalle>DETALLE</TD><TD CLASS=TableCABDetalle ALIGN "
                         "=RIGHT >IMPORTE</TD></TR>");
    Lista(
        sql, cabecera,
        [&](const Recordset &rs) {
            // DH is the alias of the [DEBE-HABER] column. A line marked H gets a minus sign put
            // before its amount as text: 500 is shown as -500, while any other mark shows it
            // unsigned. The value itself is not changed.
            const bool haber = clsUtilidades::TextoRegional(rs.Valor(QStringLiteral("DH")))
                                   .compare(QStringLiteral("H"), Qt::CaseInsensitive)
                == 0;
            return QStringLiteral("<TD CLASS=TableROWDetalle>  ")
                + HtmlRecortado(rs.Valor(QStringLiteral("Descripcion"))) + QStringLiteral(" </TD>")
                + CeldaSimple + Campo(rs, QStringLiteral("Observaciones")) + QStringLiteral(" ")
                + Campo(rs, QStringLiteral("vencimiento")) + Fin + CeldaDerecha
                + (haber ? QStringLiteral("-") : QString()) + Campo(rs, QStringLiteral("Importe"))
                + Fin;
        },
        true);
}

// Writes the totals table, four rows of six cells under SUBTOTAL, DESCUENTOS, IMPUESTOS, IVA, IVA
// RECARGO and TOTAL. The first row is filled completely; the other three carry only a further
// discount and VAT rate. The table is opened in one step and closed in the last, so the three
// writing steps have to run in this order.
void DetalleComprobanteHtml::Totales(const Recordset &cab)
{
    // The sign stays "$" for purchases, for the drill-down page and for a sale without currency;
    // otherwise the currency's description replaces it. The currency column is read only when
    // venta_ is true, because the purchase queries do not select it.
    QString moneda = QStringLiteral("$");
    Paso([&] {
        const QVariant codigo = venta_ ? cab.Valor(QStringLiteral("Moneda")) : QVariant();
        if (venta_ && !desglose_ && !codigo.isNull())
            moneda = Buscar(QStringLiteral("ta_monedas"), codigo, QStringLiteral("Descripcion"),
                QStringLiteral("Codigo"));
    });
    const auto v = [&](const char *campo) { return Campo(cab, QString::fromLatin1(campo)); };
    const QString pie = QStringLiteral("<td class=TableCABpIE >");
    const QString vacia = QStringLiteral("<td class=TableCABpIE ></td>");
    const QString centro = QStringLiteral("<td class=TableCABpIE ALIGN=CENTER>");
    // Builds one discount cell: number 2 with a rate of 10 and an amount of 250 reads "2 (10) %
    // 250 $". The dollar sign here is fixed and does not follow the currency in the TOTAL heading.
    const auto descuento = [&](int n, const char *porc, const char *importe) {
        return pie + QString::number(n) + QStringLiteral(" (") + v(porc) + QStringLiteral(") % ")
            + v(importe) + QStringLiteral(" $</td>");
    };
    const auto iva = [&](const char *alic, const char *importe) {
        return centro + v(alic) + QStringLiteral("% ") + v(importe) + QStringLiteral("</td>");
    };
    // Builds rows two to four: empty, discount, empty, VAT, empty, empty. The blanks keep the
    // discount and the VAT under their headings, so the count has to stay at six as in the first
    // row.
    const auto resto = [&](const QString &descuentoN, const QString &ivaN) {
        return vacia + descuentoN + vacia + ivaN + QStringLiteral("<td class=TableCABpIE></td>")
            + QStringLiteral("<td class=TableCABpIE></td>");
    };
    Paso([&] {
        QString impuestos;
        // In the detail window of a sale this cell adds internal taxes and the three withholdings.
        // A null in any of the four leaves the cell empty instead of showing a partial sum: 10, 5,
        // 0 and null give a blank, while 10, 5, 0 and 0 give 15.
        if (venta_ && !desglose_) {
            Moneda suma;
            bool completa = true;
            for (const char *campo : {"ImporteImpuestosInternos", "RetIVA_importe",
                     "RETIBR_Importe", "RetGan_Importe"}) {
                const QVariant valor = cab.Valor(QString::fromLatin1(campo));
                if (valor.isNull())
                    completa = false;
                else
                    suma += clsUtilidades::ValorMoneda(valor);
            }
            if (completa)
                impuestos = Html(QVariant::fromValue(suma));
        } else {
            // Purchases and the drill-down page show internal taxes alone, so the same sale can
            // read 15 in the detail window and 10 here when it has 5 of withholdings.
            impuestos = v("ImporteImpuestosInternos");
        }
        const QString fila1 = QStringLiteral("<td class=TableCABpIE ALIGN=CENTER >")
            + v("Importe_S_IVA") + QStringLiteral("</td>")
            + descuento(1, "PORCDESCUENTO1", "ImpDescuento1")
            + QStringLiteral("<td class=TableCABpIE ALIGN=CENTER >") + impuestos
            + QStringLiteral("</td>") + iva("AlicIVA", "ImporteIVA")
            + QStringLiteral("<td class=TableCABpIE ALIGN=CENTER>(") + v("AlicIvaRec")
            + QStringLiteral(") % ") + v("ImporteIVAREC") + QStringLiteral(" $</td>")
            + QStringLiteral("<td class=TableCABpIE ALIGN=right><B>") + v("Importe")
            + QStringLiteral("</B></td>");
        const QString fila2 = resto(
            descuento(2, "PORCDESCUENTO2", "IMPDESCUENTO2"), iva("alicIVA2", "ImporteIva2"));
        // Closes the tables left open by the sections above before opening its own. The text ends
        // with an opened TR, which the next step fills; each of the remaining rows is handed on in
        // the same way.
        Escribir(QStringLiteral("</table></table><br><hr HEIGHT=3 NOSHADE><table WIDTH=100% "
                                "NOSHADE BORDER=0  CELLSPACING=0 CELLPADDING=0><tr "
                                "BGCOLOR=C0C0C0><td class=TableCABpIE > <B> SUBTOTAL:   "
                                "</B></td><td class=TableCABpIE> <B> DESCUENTOS:   </B></td><td "
                                "class=TableCABpIE> <B> IMPUESTOS:   </B></td><td "
                                "class=TableCABpIE> <B> IVA:   </B></td><td class=TableCABpIE> "
                                "<B> IVA RECARGO:   </B></td><td class=TableCABpIE ALIGN=right> "
                                "<B> TOTAL ")
            + (desglose_ ? QStringLiteral("$:  ") : moneda) + QStringLiteral(" </B></td></tr><TR>")
            + fila1 + QStringLiteral("</tr><TR>") + fila2 + QStringLiteral("</tr><TR>"));
    });
    // The purchase queries have no third VAT rate, so an empty centred cell takes its place and
    // the row keeps its six cells. The fourth row below follows the same rule.
    Paso([&] {
        Escribir(resto(descuento(3, "PORCDESCUENTO3", "IMPDESCUENTO3"),
                     venta_ ? iva("alicIVA3", "impIva3") : centro + QStringLiteral("</td>"))
            + QStringLiteral("</tr><TR>"));
    });
    Paso([&] {
        Escribir(resto(descuento(4, "PORCDESCUENTO4", "impdescuento4"),
                     venta_ ? iva("alicIVA4", "impIva4") : centro + QStringLiteral("</td>"))
            + QStringLiteral("</tr></table> <hr HEIGHT=3 NOSHADE>"));
    });
}

// Writes two lists that read MV_APLICACION from opposite ends. In the first this voucher is the
// one applied to, and the rows show the origin columns; in the second it is the origin, and the
// rows show the vouchers it was applied to. Neither is filtered by complement; the drill-down page
// adds the account to both.
void DetalleComprobanteHtml::Aplicaciones()
{
    // The first list compares branch, number and letter as separate columns, each brought to its
    // width here. The second works from the unpadded parts, which CondicionIdAplicacion receives
    // together with the joined id.
    const QString suc4 = clsUtilidades::TextoAncho(suc_, 4);
    const QString num8 = clsUtilidades::TextoAncho(num_, 8);
    const QString let4 = clsUtilidades::TextoAncho(let_, 4);
    const QString leyenda = Html(tc_) + QStringLiteral(" ") + Html(suc_) + Html(num_)
        + QStringLiteral(" ") + Html(let_) + QStringLiteral("</B>");
    const QString cabTc
        = QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD>");
    const QString cabComprobante = QStringLiteral("<TD CLASS=TableCABDetalle>COMPROBANTE</TD>");
    // The heading cell and the recibo function below both depend on desglose_, so the receipt
    // column appears in heading and rows together or in neither.
    const QString cabRecibo
        = desglose_ ? QString() : QStringLiteral("<TD CLASS=TableCABDetalle>RECIBO</TD>");
    const QString cabImporte
        = QStringLiteral("<TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>");
    const QString sufijo = SufijoCuenta();
    const QString cuenta = desglose_ ? CondicionCuenta() : QString();
    // The receipt that carried the application (the detail window's lists only).
    const auto recibo = [&](const Recordset &rs, const QString &t, const QString &s,
                            const QString &n, const QString &l) {
        // Returning before any field is read matters: the drill-down queries do not select
        // TC_PRINT or IDCOMPROBANTE_PRINT. In the detail window the cell shows the receipt's type
        // and number, while its link is built from the key of the voucher listed in the row.
        if (desglose_)
            return QString();
        return CeldaEnlace(t, s, n, l,
            Html(clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("TC_PRINT"))))
                + QStringLiteral(" ")
                + Html(clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("IDCOMPROBANTE_PRINT")))));
    };

    Lista(QStringLiteral("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,"
                         "IDCOMPROBANTE_ORIGEN, IMPORTE")
            + (desglose_ ? QString() : QStringLiteral(", TC_PRINT, IDCOMPROBANTE_PRINT "))
            + QStringLiteral(" from MV_APLICACION  with(nolock) WHERE TC=") + Sql(tc4_)
            + QStringLiteral(" and SUCURSAL=") + Sql(suc4) + QStringLiteral(" and NUMERO=")
            + Sql(num8) + QStringLiteral(" and LETRA=") + Sql(let4) + cuenta,
        Apertura + TituloLista + QStringLiteral("COMPROBANTES APLICADOS POR ") + leyenda + Tabla
            + cabTc + cabComprobante + cabRecibo + cabImporte,
        [&](const Recordset &rs) {
            const QString t = Campo(rs, QStringLiteral("TCO_ORIGEN"));
            const QString s = Campo(rs, QStringLiteral("SUCURSAL_ORIGEN"));
            const QString n = Campo(rs, QStringLiteral("NUMERO_ORIGEN"));
            const QString l = Campo(rs, QStringLiteral("LETRA_ORIGEN"));
            // In the detail window an origin of type RM shows " -- " in place of its amount. The
            // comparison uses the field's own text and not t, which has already been prepared for
            // the page.
            const bool remito = !desglose_
                && clsUtilidades::TextoRegional(rs.Valor(QStringLiteral("TCO_ORIGEN")))
                        .compare(QStringLiteral("RM"), Qt::CaseInsensitive)
                    == 0;
            return CeldaEnlace(t, s, n, l, t, sufijo)
                + CeldaEnlace(t, s, n, l,
                    IdAplicacion(rs, QStringLiteral("IDCOMPROBANTE_ORIGEN"), PartesOrigen), sufijo)
                + recibo(rs, t, s, n, l)
                + (remito
                        ? QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP> -- </TD>")
                        : CeldaDerecha + Campo(rs, QStringLiteral("IMPORTE")) + Fin);
        });

    // Only the detail window of a sale has the date column. This one flag governs the SELECT, the
    // heading cell and the row cell, and the three must agree or the row function would ask for a
    // FECHA that the query did not bring.
    const bool conFecha = venta_ && !desglose_;
    const QString origen = CondicionIdAplicacion(
        QStringLiteral("IDCOMPROBANTE_ORIGEN"), PartesOrigen, id_, suc_, num_, let_);
    QString sql;
    // The outer join keeps the applications listed even when no header matches. The columns carry
    // their table name because TC and IDCOMPROBANTE exist in both tables and would be ambiguous
    // without it.
    if (conFecha)
        sql = QStringLiteral(
                  "SELECT V_MV_Cpte.FECHA,MV_Aplicacion.TC,MV_Aplicacion.sucursal,"
                  "MV_Aplicacion.numero,MV_Aplicacion.letra,MV_Aplicacion.IDCOMPROBANTE, "
                  "MV_Aplicacion.IMPORTE, MV_Aplicacion.TC_PRINT, "
                  "MV_Aplicacion.IDCOMPROBANTE_PRINT from MV_Aplicacion with(nolock) "
                  "LEFT JOIN V_MV_Cpte on V_MV_Cpte.IDCOMPROBANTE = ")
            + Sql(id_) + QStringLiteral(" and V_MV_Cpte.TC=") + Sql(tc4_)
            + QStringLiteral("   WHERE TCo_origen=") + Sql(tc4_) + QStringLiteral(" and ") + origen;
    else
        sql = QStringLiteral("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE")
            + (desglose_ ? QString() : QStringLiteral(", TC_PRINT, IDCOMPROBANTE_PRINT"))
            + QStringLiteral(" from MV_Aplicacion  with(nolock) WHERE TCo_origen=") + Sql(tc4_)
            + QStringLiteral(" and ") + origen + cuenta;
    Lista(sql,
        Apertura + TituloLista + QStringLiteral("COMPROBANTES QUE APLICAN A ") + leyenda + Tabla
            + cabTc + cabComprobante
            + (conFecha ? QStringLiteral("<TD CLASS=TableCABDetalle>FECHA</TD>") : QString())
            + cabRecibo + cabImporte,
        [&](const Recordset &rs) {
            const QString t = Campo(rs, QStringLiteral("TC"));
            const QString s = Campo(rs, QStringLiteral("sucursal"));
            const QString n = Campo(rs, QStringLiteral("numero"));
            const QString l = Campo(rs, QStringLiteral("letra"));
            return CeldaEnlace(t, s, n, l, t, sufijo)
                + CeldaEnlace(t, s, n, l,
                    IdAplicacion(rs, QStringLiteral("IDCOMPROBANTE"), PartesPropias), sufijo)
                + (conFecha ? CeldaEnlace(t, s, n, l, Campo(rs, QStringLiteral("FECHA")))
                            : QString())
                + recibo(rs, t, s, n, l) + CeldaDerecha + Campo(rs, QStringLiteral("IMPORTE"))
                + Fin;
        });
}

// For type PR, shows the work order recorded in the voucher's own nroordendetrabajo column, laid
// out like the application lists although it does not come from MV_APLICACION. It runs its own
// query because the header query does not select that column.
void DetalleComprobanteHtml::OrdenDeTrabajo()
{
    if (!Igual(tc_, u"PR"))
        return;
    Recordset rs;
    Paso([&] {
        Abrir(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = ") + Sql(tc_)
                + QStringLiteral(" AND IDCOMPROBANTE = ") + Sql(id_),
            rs);
    });
    // The order of the tests matters: the recordset must be open before Bof is asked, and must
    // have a row before the field is read. A voucher without a work order writes no heading
    // either.
    if (!rs.Abierto() || rs.Bof() || rs.Valor(QStringLiteral("nroordendetrabajo")).isNull())
        return;
    const QString w = clsUtilidades::TextoRegional(rs.Valor(QStringLiteral("nroordendetrabajo")));
    const QString ot = QStringLiteral("OT");
    // Splits the joined number by position into branch, number and letter: "000100001234A" gives
    // "0001", "00001234" and "A". A shorter text yields empty parts rather than an error, since
    // mid returns an empty string past the end.
    const QString s = Html(w.mid(0, 4)), n = Html(w.mid(4, 8)), l = Html(w.mid(12, 1));
    Paso([&] {
        Escribir(Apertura + TituloLista + QStringLiteral("COMPROBANTES QUE APLICAN A ") + Html(tc_)
            + QStringLiteral(" ") + Html(suc_) + Html(num_) + QStringLiteral(" ") + Html(let_)
            + QStringLiteral("</B>") + Tabla
            + QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD><TD "
                             "CLASS=TableCABDetalle>COMPROBANTE</TD><TD "
                             "CLASS=TableCABDetalle>RECIBO</TD><TD CLASS=TableCABDetalle ALIGN "
                             "=RIGHT >IMPORTE</TD></TR>"));
    });
    // The single row is written by hand, TR tags included, because Lista is not used here. The
    // amount is that of the PR voucher, as rs holds the voucher and not the work order.
    Paso([&] {
        Escribir(QStringLiteral("<TR VALIGN=TOP>") + CeldaEnlace(ot, s, n, l, ot)
            + CeldaEnlace(ot, s, n, l, Html(w))
            + CeldaEnlace(ot, s, n, l, QStringLiteral("OT ") + Html(w)) + CeldaDerecha
            + Campo(rs, QStringLiteral("Importe")) + Fin + QStringLiteral("</TR>"));
    });
    Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
}

// Lists the stock receipts that name this voucher as their origin. An OC has them on both pages;
// an RM only in the detail window; any other type writes nothing.
void DetalleComprobanteHtml::Recepciones()
{
    if (!Igual(tc_, u"OC") && (desglose_ || !Igual(tc_, u"RM")))
        return;
    // The stock table's origin is searched in a form of 4 + 8 + 4 = 16 characters, with the letter
    // widened to four. id_ cannot be used in its place, since it joins the parts as received and
    // has 13 characters for a one-character letter.
    const QString id16 = clsUtilidades::TextoAncho(suc_, 4) + clsUtilidades::TextoAncho(num_, 8)
        + clsUtilidades::TextoAncho(let_, 4);
    // SECUENCIA = 1 takes only the first stock line of a receipt, so one with many articles is not
    // listed once per article.
    Lista(QStringLiteral("SELECT V_MV_STOCK.FECHA, V_MV_STOCK.TC,V_MV_STOCK.IDCOMPROBANTE from "
                         "V_MV_STOCK  with(nolock) WHERE V_MV_STOCK.TC_ORIGEN=")
            + Sql(tc4_) + QStringLiteral(" and V_MV_STOCK.IDCOMPROBANTE_ORIGEN=") + Sql(id16)
            + QStringLiteral(" AND SECUENCIA = 1"),
        Apertura + TituloLista + QStringLiteral("INFORMES DE RECEPCION</B>") + Tabla
            + QStringLiteral(
                "<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>FECHA</TD><TD "
                "CLASS=TableCABDetalle>COMPROBANTE</TD><TD CLASS=TableCABDetalle "
                "ALIGN =RIGHT>IMPORTE</TD>"),
        [&](const Recordset &rs) {
            // Kept as raw text so it can be cut by position; each part is prepared for the page
            // after the cut. Taking one character at position 12 leaves out any padding that
            // follows the letter.
            const QString id
                = clsUtilidades::TextoRegional(rs.Valor(QStringLiteral("IDCOMPROBANTE")));
            const QString t = Campo(rs, QStringLiteral("TC"));
            return QStringLiteral("<TD CLASS=TableRowdETALLE>") + Campo(rs, QStringLiteral("FECHA"))
                + Fin
                + CeldaEnlace(t, Html(id.mid(0, 4)), Html(id.mid(4, 8)), Html(id.mid(12, 1)),
                    t + QStringLiteral(" ") + Html(id));
        });
}

// Prepares the query of the actions recorded on the voucher. Sales are narrowed to the header's
// complement, with 0 standing for a blank one, so actions on another complement of the same number
// do not appear. Purchases have no complement in their header query and are selected by type and
// number.
void DetalleComprobanteHtml::Historial(const Recordset &cab)
{
    QString sql = QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER from "
                                 "V_MV_CPTEACCIONES  with(nolock) WHERE TC=")
        + Sql(tc4_) + QStringLiteral(" and IDCOMPROBANTE=") + Sql(id_);
    if (venta_) {
        const QVariant complemento = cab.Valor(QStringLiteral("IdComplemento"));
        sql += QStringLiteral(" AND IDCOMPLEMENTO=")
            + (SinComplemento(complemento) ? QStringLiteral("0") : Sql(complemento));
    }
    // The qualified name is needed: a plain Historial here would find this method, which takes a
    // recordset and not a query.
    EscritorPagina::Historial(sql);
}

// Shows what was prepared against what was ordered for an NP order. It depends on id_ alone, not
// on the header row. The outer join to the articles keeps a line whose article is no longer in
// v_ma_articulos, with an empty description.
void DetalleComprobanteHtml::Preparacion()
{
    Recordset rs;
    Paso([&] {
        Abrir(
            QStringLiteral("select a.idarticulo, c.descripcion, a.idunidad, a.cantidad, "
                           "a.cantidadpreparada, b.idpreparacion, b.fecha_inicio, "
                           "b.fecha_finalizacion, b.usuario from MV_PREPARACION_DETALLES a inner "
                           "join MV_PREPARACION b on  a.idpreparacion = b.idpreparacion left "
                           "outer join v_ma_articulos c on a.idarticulo = c.idarticulo where tc = "
                           "'NP' and idcomprobante = ")
                + Sql(id_) + QStringLiteral(" order by a.id"),
            rs);
    });
    if (!rs.Abierto() || rs.Bof())
        return;
    Paso([&] { Escribir(QStringLiteral("<TABLE>")); });
    // Number, dates and user come from the first row only. If the order has several preparations,
    // their lines all follow under this one heading, in order of detail id.
    Paso([&] {
        rs.MoveFirst();
        Escribir(QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 "
                                "ROWSPAN=61></TABLE><br><FONT SIZE=2 FACE=' Times New Roman '><B>"
                                "PREPARACION DE PEDIDO NRO: ")
            + Campo(rs, QStringLiteral("idpreparacion")) + QStringLiteral(" inicio: ")
            + Campo(rs, QStringLiteral("fecha_inicio")) + QStringLiteral(" Fin: ")
            + Campo(rs, QStringLiteral("fecha_finalizacion")) + QStringLiteral(" Usuario ")
            + Campo(rs, QStringLiteral("Usuario")) + QStringLiteral("</B>") + Tabla
            + QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD "
                             "CLASS=TableCABDetalle>Articulo</TD><TD "
                             "CLASS=TableCABDetalle>Descripcion</TD><TD "
                             "CLASS=TableCABDetalle>IdUnidad</TD><TD "
                             "CLASS=TableCABDetalle>Cantidad</TD><TD "
                             "CLASS=TableCABDetalle>Preparado</TD></TR>"));
    });
    // Moving on is a step of its own, separate from writing the row. If both were one step, a row
    // that failed while being written and was passed over would never advance, and the loop would
    // stay on it.
    while (!rs.Eof()) {
        Paso([&] {
            const QVariant pedida = rs.Valor(QStringLiteral("Cantidad"));
            const QVariant preparada = rs.Valor(QStringLiteral("Cantidadpreparada"));
            // The two quantities are compared as currency values, so 5 and 5.00 are equal. Ordered
            // 10 and prepared 8 puts the whole row in the TableRow2 class, the one used for the
            // ANULADO notice. A null on either side does not count as a difference, so a line not
            // yet prepared stays plain.
            const bool difiere = !pedida.isNull() && !preparada.isNull()
                && clsUtilidades::ValorMoneda(pedida) != clsUtilidades::ValorMoneda(preparada);
            const QString c = difiere ? QStringLiteral("<TD CLASS=TableRow2>")
                                      : QStringLiteral("<TD CLASS=TableRowDetalle>");
            Escribir(QStringLiteral("<TR VALIGN=TOP>") + c + Campo(rs, QStringLiteral("IdArticulo"))
                + Fin + c + Campo(rs, QStringLiteral("Descripcion")) + Fin + c
                + Campo(rs, QStringLiteral("IdUnidad")) + Fin + c + Html(pedida) + Fin + c
                + Html(preparada) + Fin + QStringLiteral("</TR>"));
        });
        Paso([&] { rs.MoveNext(); });
    }
    Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
}

// Writes a purchase request from SOLICITUDPNL with the layout of the voucher page. The key travels
// in the parameters and locals: tc_, id_, venta_ and cuenta_ keep whatever an earlier page left in
// them, so sections that read those members, such as Encabezado or ListaInsumos, must not be
// called from here. The last parameter is not used.
void DetalleComprobanteHtml::GenerarDetalleSolicitud(const QString &ruta, const QString &iTc,
    const QString &iSucursal, const QString &iNumero, const QString &iLetra, bool)
{
    const QString numero = iSucursal + iNumero + iLetra;
    // CabeceraYTitulo reads this flag to choose the title's table; without the reset, an earlier
    // drill-down page from the same object would decide it.
    desglose_ = false;
    Ejecutar(ruta, [&] {
        CabeceraYTitulo(iTc, iSucursal, iNumero, iLetra);
        Recordset cab;
        encontrado_ = false;
        Paso([&] {
            Abrir(QStringLiteral("SELECT NroSolicitud,FechaCarga,FechaComprometido,Usuario,"
                                 "Comentario,FechaOrdenCpra,ProveedorSug,UNegocio,Transmision,"
                                 "Finalizada,Modo FROM SOLICITUDPNL WHERE NROSOLICITUD=")
                    + Sql(numero),
                cab);
        });
        // Evaluated outside the step, so it also has to ask whether the recordset was opened at
        // all before testing for rows. When nothing is found the page holds just its opening, the
        // title and the closing tags.
        encontrado_ = cab.Abierto() && !cab.Bof();
        if (encontrado_) {
            const auto v
                = [&](const char *campo) { return Campo(cab, QString::fromLatin1(campo)); };
            // The cells repeat the arrangement of Encabezado, and those for which a request has no
            // data, such as name, address and telephone, are written empty to keep the columns in
            // place. The suggested supplier takes the cell that holds the account on a voucher.
            Paso([&] {
                Escribir(QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                        "COLSPAN=5><B>Sr/s.:</B></TD><TD COLSPAN=2> </TD><TD "
                                        "class=TableCabeceraValor COLSPAN=27 NOWRAP></TD><TD> "
                                        "</TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>")
                    + v("ProveedorSug")
                    + QStringLiteral("</TD><TD> </TD><TD class=TableCabeceraValor COLSPAN=14><B>")
                    + Html(iTc) + QStringLiteral(" ") + Html(numero) + QStringLiteral("</B></TD>"));
            });
            Paso([&] {
                Escribir(QStringLiteral("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 "
                                        "NOWRAP></TD></TR>"));
            });
            Paso([&] {
                if (Verdadero(cab.Valor(QStringLiteral("finalizada"))))
                    Escribir(QStringLiteral("<TD CLASS=TableRow2 ALIGN=CENTER COLSPAN=6 "
                                            "NOWRAP>Comprobante FINALIZADO</TD></TR>"));
            });
            Paso([&] {
                Escribir(QStringLiteral(
                             "<TR VALIGN=TOP><TD class=TableCabeceraCaption "
                             "COLSPAN=8><B>Domicilio:</B></TD><TD  class=TableCabeceravalor "
                             "COLSPAN=27 NOWRAP></TD></TR><TR VALIGN=TOP><TD "
                             "class=TableCabeceraCaption COLSPAN=8><B>Localidad:</B></TD><TD "
                             "class=TableCabeceravalor COLSPAN=27 NOWRAP></TD><TD  COLSPAN=4> "
                             "</TD><TD class=TableCabeceraCaption COLSPAN=5><B>Cp.</B></TD><TD "
                             "class=TableCabeceraValor COLSPAN=4 NOWRAP></TD><TD COLSPAN=3> "
                             "</TD><TD class=TableCabeceraCaption COLSPAN=11><B>Fecha:</B></TD><TD "
                             "COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=5 NOWRAP>")
                    + v("FechaCarga") + QStringLiteral("</TD></TR>"));
            });
            Paso([&] {
                Escribir(QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption "
                                        "COLSPAN=15><B>Observaciones:</B></TD><TD "
                                        "class=TableCabeceraValor COLSPAN=1><B>")
                    + v("Comentario")
                    + QStringLiteral("</B></TD><TD class=TableCabeceraValor "
                                     "COLSPAN=1><B></B></TD></TR><TR VALIGN=TOP><TD "
                                     "class=TableCabeceraCaption "
                                     "COLSPAN=4><B>Usuario:</B></TD><TD COLSPAN=3> </TD><TD "
                                     "class=TableCabeceraValor COLSPAN=19>")
                    + v("Usuario")
                    + QStringLiteral("</TD><TD COLSPAN=8> </TD><TD class=TableCabeceraCaption "
                                     "COLSPAN=4><B>Tel:</B></TD><TD COLSPAN=3> </TD><TD "
                                     "class=TableCabeceraValor COLSPAN=6></TD><TD COLSPAN=3> "
                                     "</TD>"));
            });
            Paso([&] {
                Escribir(QStringLiteral("<TD class=TableCabeceraCaption "
                                        "COLSPAN=7><B><I>Comprometido</I></B></TD><TD COLSPAN=2> "
                                        "</TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>")
                    + v("FechaComprometido") + QStringLiteral("</FONT></TD></TR>"));
            });
            Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
            // Five cells per row, matching the five headings. The last one shows the line's Precio
            // under IMPORTE as stored, without multiplying it by the quantity.
            Lista(QStringLiteral("SELECT IDARTICULO,DESCRIPCION,UNIMED,CANTIDAD,PRECIO from "
                                 "SOLICITUDPNLDET  with(nolock) WHERE NroSolicitud=")
                    + Sql(numero),
                Apertura + TituloLista + QStringLiteral("INSUMOS</B>") + Tabla + CabCodigo
                    + CabDescripcion
                    + QStringLiteral("<TD CLASS=TableCABDetalle >UNIDAD</TD><TD "
                                     "CLASS=TableCABDetalle ALIGN=right >CANTIDAD</TD><TD "
                                     "CLASS=TableCABDetalle ALIGN=RIGHT >IMPORTE</TD></TR>"),
                [&](const Recordset &rs) {
                    return QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>")
                        + HtmlRecortado(rs.Valor(QStringLiteral("IdArticulo"))) + Fin
                        + QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>")
                        + HtmlRecortado(rs.Valor(QStringLiteral("Descripcion")))
                        + QStringLiteral(" </TD>") + CeldaSimple
                        + Campo(rs, QStringLiteral("UniMed")) + Fin + CeldaDerecha
                        + Campo(rs, QStringLiteral("Cantidad")) + Fin + CeldaDerecha
                        + Campo(rs, QStringLiteral("Precio")) + Fin;
                });
        }
        Paso([&] { Escribir(QStringLiteral("</body></html>")); });
    });
}
