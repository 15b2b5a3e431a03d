/*
 * Writes the page of debit and credit totals by voucher type, with a closing row of grand totals.
 * The bounds become one grouped query, whose rows are written and added up one at a time under the
 * page's error trap. Each way out after the page has been opened saves what was gathered, so
 * leaving halfway keeps the rows already written.
 */
#include "TotalesDebeHaber.h"

#include "ErrorVB.h"
#include "PaginaInforme.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsConsCptesVtas.h"
#include "clsUtilidades.h"

namespace {

// Refuses a Null amount by raising an error that names the type, so that the operator learns that
// the grand total lacks it.
Moneda Importe(const QVariant &valor, const QString &tc)
{
    if (valor.isNull())
        throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
            QStringLiteral("El tipo de comprobante %1 no tiene importe: no se suma al total.")
                .arg(tc.trimmed()));
    return clsUtilidades::ValorMoneda(valor);
}

QString Texto(Moneda importe)
{
    return clsUtilidades::TextoRegional(QVariant::fromValue(importe));
}

} // namespace

void clsConsCptesVtas::writeHTML5(const QString &strNombreArchivo, const QString &Titulo,
    const QVariant & /*Subtitulo*/, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    const QString &Cuenta_Desde, const QString &Cuenta_Hasta) const
{
    PaginaInforme p(strNombreArchivo);
    if (!p.Abrir())
        return;
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    const bool sigue = p.Paso([&] {
        p.Linea(getCabeceraHTML(QStringLiteral("C.R.M."), false));
        p.Linea(BandaTitulo(Titulo));
        for (const char *linea :
            {"<TABLE WIDTH=100%>", "<TR> ", "<TD CLASS=TableCaption> TOTAL POR COMPROBANTES </TD>",
                "</TR> ", "</TABLE>", "<TABLE WIDTH=100%>"})
            p.Linea(QString::fromLatin1(linea));
    }) && p.Paso([&] {
        const QString sql
            = SqlTotalesDebeHaber(bd, Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta);
        bd.AbrirRecordset(sql, rs);
    });
    // Ignoring a failed query leaves sigue true with the recordset still closed, so both are
    // tested before any row is read.
    if (!sigue || !rs.Abierto()) {
        p.Guardar();
        return;
    }
    if (rs.Eof()) {
        for (const char *linea : {"<TR> ", "<TD CLASS=TableCaption> TOTAL COMPROBANTES </TD>",
                 "</TR> ", "<TD CLASS=TableRow2> NO REGISTRA </TD>", "</TABLE>", "<BR> "})
            p.Linea(QString::fromLatin1(linea));
        p.Guardar();
        return;
    }
    for (const char *linea :
        {"<TR> ", "<TD CLASS=TableCaption> TC </TD>", "<TD CLASS=TableCaption> Comprobante </TD>",
            "<TD CLASS=TableCaption> Debe </TD>", "<TD CLASS=TableCaption> Haber </TD>",
            "<TD CLASS=TableCaption> Saldo </TD>", "</TR> "})
        p.Linea(QString::fromLatin1(linea));
    Moneda debe;
    Moneda haber;
    const QString fila = QStringLiteral("<TD CLASS=TableRow>");
    const QString derecha = QStringLiteral("<TD CLASS=TableRow align=right>");
    const QString cierra = QStringLiteral("</TD>");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Declared outside the lambdas because the first part fills them and the second adds them
        // up. If the first read fails and is ignored, they stay null and Importe reports them.
        QVariant tc;
        QVariant d;
        QVariant h;
        const bool seguir = p.Paso([&] {
            tc = rs.Valor(QStringLiteral("TC"));
            d = rs.Valor(QStringLiteral("TOTDEBE"));
            h = rs.Valor(QStringLiteral("TOTHABER"));
            // A Null on either side leaves the balance cell blank, since no difference can be
            // worked out.
            const QString saldo = d.isNull() || h.isNull()
                ? QString()
                : Texto(clsUtilidades::ValorMoneda(d) - clsUtilidades::ValorMoneda(h));
            p.Linea(QStringLiteral("<TR> "));
            p.Linea(fila + Html(tc) + cierra);
            p.Linea(fila + Html(rs.Valor(QStringLiteral("DESCRIPCION"))) + cierra);
            p.Linea(derecha + Html(d) + cierra);
            p.Linea(derecha + Html(h) + cierra);
            p.Linea(derecha + saldo + cierra);
            p.Linea(QStringLiteral("</TR> "));
        }) && p.Paso([&] {
            // Both amounts are converted before either is added. With a debit of 100 and a Null
            // credit, Importe throws on the credit and the debit total stays as it was; a Retry
            // likewise cannot add the debit twice. As this is a part of its own, the row remains
            // on the page when the operator ignores the error.
            const Moneda sumaDebe = Importe(d, tc.toString());
            const Moneda sumaHaber = Importe(h, tc.toString());
            debe += sumaDebe;
            haber += sumaHaber;
        });
        if (!seguir) {
            p.Guardar();
            return;
        }
    }
    p.Linea(QStringLiteral("<TR> "));
    p.Linea(QStringLiteral("<TD CLASS=TableRow3>----</TD>"));
    p.Linea(QStringLiteral("<TD CLASS=TableRow3>Totales</TD>"));
    // The last cell is the difference of the two sums, not a sum of the balance column.
    for (const Moneda importe : {debe, haber, debe - haber})
        p.Linea(QStringLiteral("<TD CLASS=TableRow3 align=right>") + Texto(importe) + cierra);
    p.Linea(QStringLiteral("</TR> "));
    p.Linea(QStringLiteral("</TABLE>"));
    p.Linea(QStringLiteral("<BR> "));
    p.Guardar();
}

// Each half of the union fills one column and puts 0 in the other, and the outer SUM folds them
// into one row per type: debits of 100 and credits of 40 arrive as (100, 0) and (0, 40) and leave
// as 100 and 40. The inner join drops a type that has no row in VT_TA_Cpte, from the list and so
// from the grand totals too.
QString SqlTotalesDebeHaber(const clsAccesoDatos &bd, const QString &Fecha_Desde,
    const QString &Fecha_Hasta, const QString &Cuenta_Desde, const QString &Cuenta_Hasta)
{
    CondicionFiltros limites;
    AgregarFechasYCuentas(limites, bd, Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta);
    const QString w = limites.Texto();
    // Without bounds a half reads "WHERE ([DEBE-HABER] = 'D')"; with them the text already opens
    // its WHERE, and the side condition follows with AND.
    const QString une = w.trimmed().isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND");
    return QStringLiteral("SELECT TOP 100 PERCENT A.TC, dbo.VT_TA_Cpte.DESCRIPCION, "
                          "SUM(A.TOTDEBE) AS TOTDEBE, SUM(A.TOTHABER) AS TOTHABER ")
        + QStringLiteral("FROM (SELECT     TC, SUM(IMPORTE) AS TOTDEBE, 0 AS TOTHABER From "
                         "dbo.MV_ASIENTOS ")
        + QStringLiteral(" ") + w + QStringLiteral(" ") + une
        + QStringLiteral(" ([DEBE-HABER] = 'D') ") + QStringLiteral("GROUP BY TC ")
        + QStringLiteral("Union ")
        + QStringLiteral("SELECT     TC, 0 AS TOTDEBE, SUM(IMPORTE) AS TOTHABER ")
        + QStringLiteral("From dbo.MV_ASIENTOS ") + QStringLiteral("  ") + w + QStringLiteral("  ")
        + une + QStringLiteral(" ([DEBE-HABER] = 'H') ")
        + QStringLiteral("GROUP BY TC) A INNER JOIN ")
        + QStringLiteral("dbo.VT_TA_Cpte ON A.TC = dbo.VT_TA_Cpte.CODIGO ")
        + QStringLiteral("GROUP BY A.TC, dbo.VT_TA_Cpte.DESCRIPCION ORDER BY A.TC");
}
