/*
 * Lists the pending difference entries as an HTML page, and answers the account level questions of
 * the class. writeHTML gathers its filters in a struct of references, Condicion turns them into
 * the where clause, and each row of the result becomes a table row with four links. The work runs
 * in steps of PaginaInforme, and a step that fails ends the list while keeping what was already
 * written. The three account methods pass straight on to free functions of the same names.
 */
#include "clsCtrlDiff_HTM.h"

#include "ErrorVB.h"
#include "NivelesCuenta.h"
#include "PaginaInforme.h"
#include "Recordset.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {

// The filters as the list takes them; the account upper bound goes back to the caller.
struct FiltrosControlDiferencias
{
    // The members are references to the arguments of writeHTML, so the struct must not outlive
    // that call.
    QString &Fecha_Desde;
    QString &Fecha_Hasta;
    QString &Cuenta_Desde;
    // The one member that Condicion writes to. The struct is passed as const, but that does not
    // protect the text behind a reference.
    QString &Cuenta_Hasta;
    QString &NombreLike;
    QString &Tc_Origen;
    QString &Suc_Origen;
    QString &Numero_Origen;
    QString &Letra_Origen;
    const QStringList &Estados;
};

// Builds the where clause with its leading space. The fixed conditions come first, so each filter
// that is not empty can simply add its own AND. It throws ErrorVB for a state that is not a
// number, so it has to run inside a step.
QString Condicion(const clsAccesoDatos &bd, const FiltrosControlDiferencias &f)
{
    // SECUENCIA=1 keeps one line per entry; without it an entry would be listed once for each of
    // its lines.
    QString c = QStringLiteral(" where mv_asientos.tc='NCPE'")
        + QStringLiteral(" AND mv_asientos.SECUENCIA=1 and (conciliado = 0)");
    if (!f.Fecha_Desde.isEmpty())
        c += QStringLiteral(" AND mv_asientos.FECHA>=") + LiteralFecha(bd, f.Fecha_Desde);
    if (!f.Fecha_Hasta.isEmpty())
        c += QStringLiteral(" AND mv_asientos.FECHA<=") + LiteralFecha(bd, f.Fecha_Hasta);
    // An upper bound without a lower one adds no condition at all.
    if (!f.Cuenta_Desde.isEmpty()) {
        if (f.Cuenta_Hasta.isEmpty())
            f.Cuenta_Hasta = QStringLiteral("999999999999999");
        const QString desde = LiteralTexto(bd, f.Cuenta_Desde);
        const QString hasta = LiteralTexto(bd, f.Cuenta_Hasta);
        // An entry passes when either its header account or the account of its first line is in
        // the range. The outer parentheses keep the OR from undoing the conditions before it.
        c += QStringLiteral(" AND ((mv_asientos.cabCUENTA>=") + desde
            + QStringLiteral(" AND mv_asientos.cabCUENTA<=") + hasta
            + QStringLiteral(") OR (mv_asientos.CUENTA>=") + desde
            + QStringLiteral(" AND mv_asientos.CUENTA<=") + hasta + QStringLiteral("))");
    }
    // "ABC*" becomes a LIKE search, while "ABC" must equal the whole name. An empty name adds
    // nothing.
    if (EsPatron(f.NombreLike))
        c += QStringLiteral(" AND mv_asientos.cabnombre like ")
            + LiteralTexto(bd, Patron(f.NombreLike));
    else if (!f.NombreLike.isEmpty())
        c += QStringLiteral(" AND mv_asientos.cabnombre = ") + LiteralTexto(bd, f.NombreLike);
    if (!f.Tc_Origen.isEmpty())
        c += QStringLiteral(" AND  mv_asientos.tc_origen=") + LiteralTexto(bd, f.Tc_Origen);
    // The origin voucher is one text cut by position, counted from 1 in SQL: branch in 1 to 4,
    // number in 5 to 12, letter in 13. "000100001234A" matches branch "0001", number "00001234"
    // and letter "A". These are equalities on the cut text, so a filter needs its leading zeros.
    if (!f.Suc_Origen.isEmpty())
        c += QStringLiteral(" AND  substring(mv_asientos.cpte_origen,1,4)=")
            + LiteralTexto(bd, f.Suc_Origen);
    if (!f.Numero_Origen.isEmpty())
        c += QStringLiteral(" AND  substring(mv_asientos.cpte_origen,5,8)=")
            + LiteralTexto(bd, f.Numero_Origen);
    if (!f.Letra_Origen.isEmpty())
        c += QStringLiteral(" AND  substring(mv_asientos.cpte_origen,13,1)=")
            + LiteralTexto(bd, f.Letra_Origen);
    if (!f.Estados.isEmpty()) {
        // The states go into the statement as numbers; any other text is refused here rather
        // than turned into "every state".
        for (const QString &estado : f.Estados)
            if (!clsUtilidades::EsNumero(estado))
                throw ErrorVB(ErrorVB::TiposNoCoinciden,
                    QStringLiteral("El estado \"%1\" no es un número de estado.").arg(estado));
        // The states are alternatives joined by OR, so they need parentheses of their own among
        // the AND conditions.
        c += QStringLiteral(" AND (")
            + ArmaCondicionLista(QStringLiteral(" mv_asientos.estado"), QStringLiteral("="),
                f.Estados, QStringLiteral(" OR "), QString(), false, false)
            + QStringLiteral(")");
    }
    return c;
}

} // namespace

void clsCtrlDiff_HTM::writeHTML(const QString &strNombreArchivo, const QString &Titulo,
    const QString &, QString &Fecha_Desde, QString &Fecha_Hasta, QString &Cuenta_Desde,
    QString &Cuenta_Hasta, QString &NombreLike, QString &Tc_Origen, QString &Suc_Origen,
    QString &Numero_Origen, QString &Letra_Origen, const QStringList &Estados) const
{
    const FiltrosControlDiferencias filtros{Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta,
        NombreLike, Tc_Origen, Suc_Origen, Numero_Origen, Letra_Origen, Estados};
    // If the page cannot be opened, the method returns before the database is touched.
    PaginaInforme p(strNombreArchivo);
    if (!p.Abrir())
        return;
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    // Two steps joined by &&: if writing the head fails, the query is not run. Condicion is called
    // inside the second step, so a refused state is handled there like a database error.
    const bool sigue = p.Paso([&] {
        p.Linea(getCabeceraHTML(QStringLiteral("CtrlDiff"), false));
        p.Linea(BandaTitulo(Titulo));
        for (const char *linea : {"<TABLE CLASS=TableDetalles WIDTH=100%>", "<TR> ",
                 "<TD CLASS=TableCaption> Fecha </TD>", "<TD CLASS=TableCaption> Tc Orig </TD>",
                 "<TD CLASS=TableCaption> Numero Orig </TD>",
                 "<TD CLASS=TableCaption> Cuenta </TD>", "<TD CLASS=TableCaption> Nombre </TD>",
                 "<TD CLASS=TableCaption align=right> Importe </TD>",
                 "<TD CLASS=TableCaption> Cpte </TD>", "<TD CLASS=TableCaption> Numero </TD>",
                 "<TD CLASS=TableCaption> Estado </TD>", "<TD CLASS=TableCaption>  </TD>",
                 "<TD CLASS=TableCaption>  </TD>", "</TR>"})
            p.Linea(QString::fromLatin1(linea));
    }) && p.Paso([&] {
        // ISNULL shows an entry without a state as 0, and that 0 also goes into the action links.
        bd.AbrirRecordset(QStringLiteral("Select fecha,tc_origen,Cpte_Origen,cabcuenta,cabnombre, "
                                         "importe, tc,sucursal,numero,letra, ISNULL(Estado,0)AS "
                                         "ESTADO from mv_Asientos ")
                + Condicion(bd, filtros) + QStringLiteral(" order by FECHA desc"),
            rs);
    });
    if (sigue && rs.Abierto() && !rs.Eof()) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // Each row is a step of its own, so rows finished before a failure stay in the page.
            const bool seguir = p.Paso([&] {
                // Reads a field of the current row and passes it through Html; it is valid for
                // this row alone.
                const auto v
                    = [&](const char *campo) { return Html(rs.Valor(QString::fromLatin1(campo))); };
                const QString fila = QStringLiteral("<TD CLASS=TableRow>");
                const QString cierra = QStringLiteral("</TD>");
                // Key of the entry as marker words and values, for example
                // "_TC_NCPE_SUCURSAL_0001_NUMERO_00001234_LETRA_A". The links carry their data in
                // this form, so the words and their order are a format and not mere labels.
                const QString voucher = QStringLiteral("_TC_") + v("TC")
                    + QStringLiteral("_SUCURSAL_") + v("SUCURSAL") + QStringLiteral("_NUMERO_")
                    + v("NUMERO") + QStringLiteral("_LETRA_") + v("LETRA");
                // Common tail of the two action links: the entry key, then the origin voucher,
                // account and name. The state is put in front of it, as in
                // "_CambioEstado_0_TC_NCPE".
                const QString accion = voucher + QStringLiteral("_TIPOORIGEN_") + v("TC_ORIGEN")
                    + QStringLiteral("_CPTE-ORIGEN_") + v("CPTE_ORIGEN")
                    + QStringLiteral("_Cabcuenta_") + v("CABCUENTA") + QStringLiteral("_CabNombre_")
                    + v("CABNOMBRE");
                p.Linea(QStringLiteral("<TR>"));
                p.Linea(fila + v("FECHA") + cierra + fila + v("TC_ORIGEN") + cierra
                    + QStringLiteral("<TD CLASS=TableRow><A HREF=_TCorigen_") + v("TC_ORIGEN")
                    + QStringLiteral("_CpteOrigen_") + v("CPTE_ORIGEN") + QStringLiteral("_Cuenta_")
                    + v("CABCUENTA") + QStringLiteral(">") + v("CPTE_ORIGEN") + cierra + fila
                    + v("CABCUENTA") + cierra + fila + v("CABNOMBRE") + cierra
                    + QStringLiteral("<TD CLASS=TableRow align=right> ") + v("IMPORTE") + cierra
                    + fila + v("TC") + cierra
                    + QStringLiteral("<TD CLASS=TableRow><A HREF=_VER_ASIENTOTC_") + v("TC")
                    + QStringLiteral("_SUCURSAL_") + v("SUCURSAL") + QStringLiteral("_NUMERO_")
                    + v("NUMERO") + QStringLiteral("_LETRA_") + v("LETRA")
                    + QStringLiteral("_Cuenta_") + v("CABCUENTA") + QStringLiteral(">")
                    + v("SUCURSAL") + QStringLiteral("-") + v("NUMERO") + QStringLiteral(" ")
                    + v("LETRA") + cierra + QStringLiteral("<TD CLASS=TableRow> ") + v("ESTADO")
                    + cierra + QStringLiteral("<TD CLASS=TableRow><A HREF=_CambioEstado_")
                    + v("ESTADO") + accion
                    + QStringLiteral("><font color=white><U><B>Cambiar Estado</B></U></font></TD>")
                    + QStringLiteral("<TD CLASS=TableRow><A HREF=_Modificar_") + v("ESTADO")
                    + accion
                    + QStringLiteral("><font color=white><U><B>Modificar</B></U></font></TD>")
                    + QStringLiteral("</TR>"));
            });
            // A failed row ends the list at once; the page is saved without its closing tags.
            if (!seguir) {
                p.Guardar();
                return;
            }
        }
        p.Linea(QStringLiteral("</TABLE>"));
    }
    if (sigue)
        p.Linea(QStringLiteral("</body></html>"));
    // Also reached when the head or the query failed, so the partial page is still saved.
    p.Guardar();
}

QString clsCtrlDiff_HTM::ObtenerColorNivel(const QString &Cuenta) const
{
    // The leading :: selects the free function; without it the method would call itself without
    // end. The two methods below depend on the same prefix.
    return ::ObtenerColorNivel(Cuenta);
}

qint16 clsCtrlDiff_HTM::ObtenerProximaCuenta(const QString &Cuenta) const
{
    return ::ObtenerProximaCuenta(Cuenta);
}

qint16 clsCtrlDiff_HTM::ObtenerAnteriorCuenta(const QString &Cuenta) const
{
    return ::ObtenerAnteriorCuenta(Cuenta);
}
