/*
 * Writes the debt page of the customer accounts as a control break over a query sorted by account.
 * writeHTML6 fills in blank account bounds, picks the SELECT by `Tipo` and then runs a fixed list
 * of small steps for each record. Those steps share the current and the previous account, the
 * row's amount and two running sums, so their order matters. A change of account closes the old
 * one with its total and opens the next; the last account and the grand total are closed after the
 * loop. Both queries return the same field names, so one set of steps serves them.
 */
#include "ErrorVB.h"
#include "FechaServidor.h"
#include "PaginaInforme.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsConsCptesVtas.h"
#include "clsUtilidades.h"

#include <QDateTime>

#include <functional>
#include <vector>

namespace {

QString Texto(Moneda importe)
{
    return clsUtilidades::TextoRegional(QVariant::fromValue(importe));
}

// Writes nine cells, as many as the list has captions: two fillers, the title, the amount in the
// fourth place under "Importe" or "Saldo Cpte", and five more fillers.
void Total(PaginaInforme &p, const QString &titulo, Moneda importe)
{
    p.Linea(QStringLiteral("<TR> "));
    p.Linea(QStringLiteral("<TD CLASS=TableRow3>----</TD>"));
    p.Linea(QStringLiteral("<TD CLASS=TableRow3>----</TD>"));
    p.Linea(QStringLiteral("<TD CLASS=TableRow3>") + titulo + QStringLiteral("</TD>"));
    p.Linea(QStringLiteral("<TD CLASS=TableRow3 align=right>") + Texto(importe)
        + QStringLiteral("</TD>"));
    for (int i = 0; i < 5; ++i)
        p.Linea(QStringLiteral("<TD CLASS=TableRow3>----</TD>"));
    p.Linea(QStringLiteral("</TR> "));
}

// The days run from the due date to `hoy`, so a positive figure is overdue: due on the 1st and
// seen on the 11th gives "10", due on the 15th gives "-4". A missing or unreadable date gives an
// empty text.
QString Atraso(const QVariant &vencimiento, const QDate &hoy)
{
    const QDateTime fecha = vencimiento.toDateTime();
    if (vencimiento.isNull() || !fecha.isValid() || !hoy.isValid())
        return {};
    return QString::number(fecha.date().daysTo(hoy));
}

} // namespace

void clsConsCptesVtas::writeHTML6(const QString &strNombreArchivo, const QString &Titulo,
    const QVariant & /*Subtitulo*/, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    QString &Cuenta_Desde, QString &Cuenta_Hasta, const QString &Tipo) const
{
    PaginaInforme p(strNombreArchivo);
    if (!p.Abrir())
        return;
    auto &bd = Sesion::Actual().gBD();
    const bool resumen = Tipo == QLatin1String("CCRES");
    Recordset rs;
    const bool sigue = p.Paso([&] {
        p.Linea(getCabeceraHTML(QStringLiteral("C.R.M."), false));
        // The bounds are completed in this first step because the next one builds its condition
        // from the same variables. A text of blanks counts as missing.
        if (Cuenta_Desde.trimmed().isEmpty())
            Cuenta_Desde = QStringLiteral("112010001");
        if (Cuenta_Hasta.trimmed().isEmpty())
            Cuenta_Hasta = QStringLiteral("112019999");
        p.Linea(BandaTitulo(Titulo));
        for (const char *linea :
            {"<TABLE WIDTH=100%>", "<TR> ", "<TD CLASS=TableCaption> Detalle de Deuda </TD>",
                "</TR> ", "</TABLE>", "<TABLE WIDTH=100%>"})
            p.Linea(QString::fromLatin1(linea));
    }) && p.Paso([&] {
        CondicionFiltros c;
        AgregarFechasYCuentas(c, bd, Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta);
        QString sql;
        // The open balance is selected under the name IMPORTE, so the row steps read and add the
        // same field for both types. The condition on Saldo belongs to this type only and has to
        // be added before c.Texto() is taken.
        if (resumen) {
            c.Agregar(QStringLiteral("  Saldo<> 0"));
            // Ordered by account, so each account's vouchers come together under one header.
            sql = QStringLiteral("SELECT FECHA,TC, COMPROBANTE ,SALDO AS "
                                 "IMPORTE,DETALLE,VENCIMIENTO,a.IDVENDEDOR,CUENTA FROM "
                                 "VE_CPTES_SALDOS_TODOS a inner join vt_clientes b on a.cuenta = "
                                 "b.codigo  ")
                + c.Texto() + QStringLiteral(" order by a.Cuenta,FECHA,TC,COMPROBANTE");
        } else if (Tipo == QLatin1String("CCDET")) {
            // The inner join leaves out movements whose account is not found in vt_clientes. The
            // order by account is what the totals rely on: unsorted, an account would get a new
            // header and a partial total each time it came back.
            sql = QStringLiteral("SELECT FECHA,TC,COMPROBANTE,IMPORTE,DETALLE,VENCIMIENTO,a."
                                 "IDVENDEDOR, a.CUENTA FROM VE_CTACTE a inner join vt_clientes b "
                                 "on a.cuenta = b.codigo ")
                + c.Texto() + QStringLiteral(" order by a.Cuenta,FECHA,TC,COMPROBANTE");
        } else {
            // An unknown type ends the step before the record set is opened, and the test on
            // rs.Abierto() below then closes the page.
            throw ErrorVB(ErrorVB::LlamadaNoValida,
                QStringLiteral("El tipo de detalle \"%1\" no es válido: debe ser CCRES (saldos "
                               "de comprobantes) o CCDET (movimientos de cuenta corriente).")
                    .arg(Tipo));
        }
        bd.AbrirRecordset(sql, rs);
    });
    if (!sigue || !rs.Abierto()) {
        p.Guardar();
        return;
    }
    // With no records the page says so and closes its table here, so the code after this point can
    // count on at least one row.
    if (rs.Eof()) {
        for (const char *linea : {"<TR> ", "<TD CLASS=TableCaption> Detalle de Deuda </TD>",
                 "</TR> ", "<TD CLASS=TableRow2> NO REGISTRA </TD>", "</TABLE>", "<BR> "})
            p.Linea(QString::fromLatin1(linea));
        p.Guardar();
        return;
    }
    p.Linea(QStringLiteral("<TR> "));
    for (const QString &titulo :
        {QStringLiteral("Fecha"), QStringLiteral("Tc"), QStringLiteral("Comprobante"),
            resumen ? QStringLiteral("Saldo Cpte") : QStringLiteral("Importe"),
            QStringLiteral("Detalle"), QStringLiteral("Vencimiento"), QStringLiteral("Atraso"),
            QStringLiteral("Vendedor"), QStringLiteral("Cuenta")})
        p.Linea(QStringLiteral("<TD CLASS=TableCaption> ") + titulo + QStringLiteral(" </TD>"));
    p.Linea(QStringLiteral("</TR> "));
    QString actual;
    Moneda sumaCuenta;
    Moneda sumaGeneral;
    const QString fila = QStringLiteral("<TD CLASS=TableRow>");
    const QString cierra = QStringLiteral("</TD>");
    // The row being written: its amount and the account of the row before.
    QVariant importe;
    QString anterior;
    // Reads both accounts at the moment it is called, so it gives the right answer only after the
    // step that moves `actual` into `anterior`. On the first row `anterior` is empty, so any
    // account that is not blank counts as a change.
    const auto cambia = [&] { return actual != anterior; };
    // Each line of a row is a statement of its own: one passed over after an error leaves
    // the others written, and the amount, read first, is added all the same.
    const std::vector<std::function<void()>> pasos = {
        [&] { importe = rs.Valor(QStringLiteral("IMPORTE")); },
        [&] {
            // The old account is saved before the new one is read. If that reading fails, both
            // hold the same value, no change is seen and the row stays with the account before it.
            anterior = actual;
            actual = clsUtilidades::TextoRegional(rs.Valor(QStringLiteral("CUENTA")));
        },
        [&] {
            // The empty test keeps a total from being written ahead of the first account. With
            // rows A 10, A 5 and B 7, the third row writes 15 for A, carries it to the grand sum
            // and starts B from zero.
            if (cambia() && !anterior.isEmpty()) {
                Total(p, QStringLiteral("TOTAL"), sumaCuenta);
                sumaGeneral += sumaCuenta;
                sumaCuenta = Moneda();
            }
        },
        [&] {
            if (cambia())
                p.Linea(QStringLiteral("<TR>"));
        },
        [&] {
            // The account's name is looked up only when the account changes, not for each row.
            if (cambia())
                p.Linea(QStringLiteral("<TD CLASS=TableCaption><B>") + actual.toHtmlEscaped()
                    + QStringLiteral(" ")
                    + Html(bd.ObtenerValor(QStringLiteral("ma_cuentas"), actual,
                        QStringLiteral("descripcion"), QStringLiteral("Codigo"), 8, QString(), true,
                        0))
                    + QStringLiteral("</B> </TD>"));
        },
        [&] {
            if (cambia())
                p.Linea(QStringLiteral("</TR>"));
        },
        [&] { p.Linea(QStringLiteral("<TR> ")); },
        [&] { p.Linea(fila + Html(rs.Valor(QStringLiteral("FECHA"))) + cierra); },
        [&] { p.Linea(fila + Html(rs.Valor(QStringLiteral("TC"))) + cierra); },
        [&] {
            // The address of the link carries the type and the voucher number, and the same number
            // is the text shown.
            const QString comprobante = Html(rs.Valor(QStringLiteral("COMPROBANTE")));
            p.Linea(QStringLiteral("<TD CLASS=TableRow><B><A HREF=_TCorigen_")
                + Html(rs.Valor(QStringLiteral("TC"))) + QStringLiteral("_CpteOrigen_")
                + comprobante + QStringLiteral(">") + comprobante + QStringLiteral("</B></TD>"));
        },
        [&] {
            p.Linea(QStringLiteral("<TD CLASS=TableRow align=right>") + Html(importe) + cierra);
        },
        [&] { p.Linea(fila + Html(rs.Valor(QStringLiteral("DETALLE"))) + cierra); },
        [&] { p.Linea(fila + Html(rs.Valor(QStringLiteral("VENCIMIENTO"))) + cierra); },
        // The server's date as it is when the row is written.
        [&] {
            p.Linea(fila + Atraso(rs.Valor(QStringLiteral("VENCIMIENTO")), FechaServidor().date())
                + cierra);
        },
        [&] { p.Linea(fila + Html(rs.Valor(QStringLiteral("IDVENDEDOR"))) + cierra); },
        [&] { p.Linea(fila + actual.toHtmlEscaped() + cierra); },
        [&] { p.Linea(QStringLiteral("</TR> ")); },
        [&] {
            // The row is already on the page when this is reached, so a missing amount is reported
            // and the sums stay as they were.
            if (importe.isNull())
                throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                    QStringLiteral("Un comprobante de la cuenta %1 no tiene importe: no se suma "
                                   "al total.")
                        .arg(actual));
            sumaCuenta += clsUtilidades::ValorMoneda(importe);
        },
    };
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Without this, a row whose amount could not be read would add the amount of the row
        // before a second time.
        importe.clear();
        for (const auto &paso : pasos) {
            // A step that stops the page saves what there is and leaves, with no totals, since the
            // sums would cover only part of the accounts.
            if (!p.Paso(paso)) {
                p.Guardar();
                return;
            }
        }
    }
    // No change of account follows the last row, so its total is written and carried here. In the
    // example of A and B this writes 7 for B, and the grand total becomes 22.
    Total(p, QStringLiteral("TOTAL"), sumaCuenta);
    sumaGeneral += sumaCuenta;
    Total(p, QStringLiteral("TOTAL GENERAL"), sumaGeneral);
    p.Linea(QStringLiteral("</TABLE>"));
    p.Linea(QStringLiteral("<BR> "));
    p.Guardar();
}
