/*
 * Builds the voucher list of the sales or purchase headers and writes it as an HTML page.
 * Condicion turns the filters into the condition text, Consulta puts that text into one of two
 * SELECTs, and writeHTML walks the result row by row, with SubTabla adding the detail lines when
 * they are asked for. Queries and cell building run inside p.Paso, whose result decides whether
 * the page goes on. Once the file is open, each way out passes through p.Guardar, so what was
 * written is kept. The captions, the cells and the SELECT depend on the same purchase-order flag
 * and must change together.
 */
#include "ErrorVB.h"
#include "Moneda.h"
#include "PaginaInforme.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsConsCptesVtas.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

const QString Fila = QStringLiteral("TableRow");

// The filters of one list, as the caller gave them.
struct Filtros
{
    // These are references, not copies: the struct is built and used within one writeHTML call,
    // while the caller's strings are alive, and must not be kept beyond it.
    const QString &Fecha_Desde;
    const QString &Fecha_Hasta;
    const QString &Cuenta_Desde;
    const QString &Cuenta_Hasta;
    const QString &NombreLike;
    const QString &Tc_Origen;
    const QString &Suc_Origen;
    const QString &Numero_Origen;
    const QString &Letra_Origen;
    const QString &Usuario;
};

// A branch or number as the pattern of `ancho` zeros writes it: a text that reads as a number
// is that number rounded to a whole one (half away from zero) with at least `ancho` digits
// and its sign ("-5" gives "-0005", "2,5" gives "0003"); any other text as it stands.
QString Rellenar(const QString &texto, int ancho)
{
    const auto partes = Moneda::AnalizarNumero(texto);
    if (!partes)
        return texto;
    // The rounding works on the digits as text, with the sign kept apart until the last line.
    QString cifras = partes->enteros;
    // The first decimal alone settles the rounding, because only the magnitude is looked at here:
    // "2,49" stays 2 and "2,5" becomes 3.
    if (!partes->decimales.isEmpty() && partes->decimales.at(0) >= u'5') {
        // One more: the nines that carry become zeros.
        qsizetype i = cifras.size() - 1;
        // With "99,5" both nines turn into zeros and i ends at -1, so a 1 is put in front: "100",
        // which a width of 4 then pads to "0100".
        while (i >= 0 && cifras.at(i) == u'9')
            cifras[i--] = u'0';
        if (i >= 0)
            cifras[i] = QChar(cifras.at(i).unicode() + 1);
        else
            cifras.prepend(u'1');
    }
    // Zeros typed in front are dropped before padding, so "00012" with a width of 4 gives "0012"
    // and not a text of five digits. The last digit is kept even when it is a zero.
    while (cifras.size() > 1 && cifras.startsWith(u'0'))
        cifras.remove(0, 1);
    // A value that rounds to zero loses its sign: "-0,4" gives "0000", not "-0000".
    const bool cero = cifras.isEmpty() || cifras == QLatin1String("0");
    // This only pads and does not cut: "123456" with a width of 4 keeps its six digits, and so
    // matches no four-character branch.
    cifras = cifras.rightJustified(ancho, u'0');
    return partes->negativo && !cero ? u'-' + cifras : cifras;
}

// Adds one condition for each filter that holds text and returns them joined by CondicionFiltros.
// `t` is the table name and goes in front of the columns tc and IDCOMPROBANTE. It comes from the
// fixed names in writeHTML, while the values typed by the operator go through LiteralTexto.
QString Condicion(const clsAccesoDatos &bd, const QString &t, const Filtros &f)
{
    CondicionFiltros w;
    AgregarFechasYCuentas(w, bd, f.Fecha_Desde, f.Fecha_Hasta, f.Cuenta_Desde, f.Cuenta_Hasta);
    // The pattern test comes first, so a name with a wildcard is compared with LIKE and any other
    // name must match as a whole.
    if (EsPatron(f.NombreLike))
        w.Agregar(QStringLiteral("  nombre like ") + LiteralTexto(bd, Patron(f.NombreLike)));
    else if (!f.NombreLike.isEmpty())
        w.Agregar(QStringLiteral("  nombre = ") + LiteralTexto(bd, f.NombreLike));
    // The parentheses keep the OR in one piece beside the other conditions; without them AND would
    // bind tighter and the second type would escape the rest of the filters. "OC", "PG" and "OPG"
    // have no case of their own here and fall to the last branch as plain types.
    if (f.Tc_Origen == QLatin1String("CB"))
        w.Agregar(QStringLiteral("  (") + t + QStringLiteral(".tc='CB' OR ") + t
            + QStringLiteral(".tc='CBFP' ) "));
    else if (f.Tc_Origen == QLatin1String("CPTES"))
        w.Agregar(QStringLiteral("  ") + t + QStringLiteral(".tc <>''"));
    else if (!f.Tc_Origen.isEmpty())
        w.Agregar(
            QStringLiteral("  ") + t + QStringLiteral(".tc=") + LiteralTexto(bd, f.Tc_Origen));
    // IDCOMPROBANTE packs branch, number and letter into fixed places: characters 1 to 4, 5 to 12
    // and 13. The filter must therefore be zero-filled to the same width, so branch "1" is
    // compared as "0001" and number "1234" as "00001234".
    if (!f.Suc_Origen.isEmpty())
        w.Agregar(QStringLiteral("  substring(") + t + QStringLiteral(".IDCOMPROBANTE,1,4)=")
            + LiteralTexto(bd, Rellenar(f.Suc_Origen, 4)));
    if (!f.Numero_Origen.isEmpty())
        w.Agregar(QStringLiteral(" substring(") + t + QStringLiteral(".IDCOMPROBANTE,5,8)=")
            + LiteralTexto(bd, Rellenar(f.Numero_Origen, 8)));
    if (!f.Letra_Origen.isEmpty())
        w.Agregar(QStringLiteral("  substring(") + t + QStringLiteral(".IDCOMPROBANTE,13,1)=")
            + LiteralTexto(bd, f.Letra_Origen));
    if (EsPatron(f.Usuario))
        w.Agregar(QStringLiteral("  USUARIO like ") + LiteralTexto(bd, Patron(f.Usuario)));
    else if (!f.Usuario.isEmpty())
        w.Agregar(QStringLiteral("  USUARIO = ") + LiteralTexto(bd, f.Usuario));
    return w.Texto();
}

// The GROUP BY has no aggregate: it folds rows that agree in all the listed columns into one, so
// such a voucher is shown, counted and summed once. A column added to the SELECT must also be
// added to the GROUP BY, or the server rejects the query.
QString Consulta(const QString &t, const QString &w, bool ordenesDeCompra)
{
    // The same expression text serves the SELECT and the GROUP BY, which have to agree.
    const QString anulada = QStringLiteral("CONVERT(INT,") + t + QStringLiteral(".ANULADA)");
    // A voucher of type NC comes out with its amount negated, so a stored 30 is shown as -30 and
    // lowers the total without further work in the row loop.
    const QString inicio
        = QStringLiteral("Select fecha,TC,IDCOMPROBANTE,cuenta,nombre, CASE TC "
                         "when  'NC' THEN importe * -1 ELSE IMPORTE END AS importe ");
    // The "desc" applies to USUARIO alone; the columns before it sort upwards.
    const QString orden
        = QStringLiteral(" order by FECHA,tc,idcomprobante,cuenta,nombre,USUARIO desc");
    // The purchase-order form brings the two delivery dates in place of moneda. The row loop reads
    // one set or the other by the same flag.
    if (ordenesDeCompra)
        return inicio + QStringLiteral(", USUARIO, ") + anulada
            + QStringLiteral(" AS ANULADA, fechaentrega,fecharecepcion from ") + t
            + QStringLiteral(" ") + w
            + QStringLiteral("  GROUP BY fecha,TC,IDCOMPROBANTE,cuenta,nombre, importe,USUARIO,")
            + anulada + QStringLiteral(" , fechaentrega,fecharecepcion") + orden;
    return inicio + QStringLiteral(",moneda, USUARIO, ") + anulada
        + QStringLiteral(" AS ANULADA from ") + t + QStringLiteral(" ") + w
        + QStringLiteral("  GROUP BY fecha,TC,IDCOMPROBANTE,cuenta,nombre, importe,moneda,USUARIO,")
        + anulada + QStringLiteral(" ") + orden;
}

// Counts calendar days from the agreed date to the delivery, leaving out the time of day. Agreed
// on the 10th and delivered on the 13th gives "3", delivered on the 8th gives "-2". If either date
// is absent or unreadable the cell stays empty.
QString Atraso(const QVariant &pactada, const QVariant &entrega)
{
    const QDateTime desde = pactada.toDateTime();
    const QDateTime hasta = entrega.toDateTime();
    if (pactada.isNull() || entrega.isNull() || !desde.isValid() || !hasta.isValid())
        return {};
    return QString::number(desde.date().daysTo(hasta.date()));
}

void Linea(PaginaInforme &p, const QStringList &lineas)
{
    for (const QString &linea : lineas)
        p.Linea(linea);
}

// The value goes in as it stands, so the caller passes it through Html first.
QString Celda(const QString &valor)
{
    return QStringLiteral("<TD CLASS=TableRow3>") + valor + QStringLiteral("</TD>");
}

// The item lines or the entry lines of the voucher of the current row; nothing when it has
// none. The rows after it go into the table it opens last.
void SubTabla(
    PaginaInforme &p, clsAccesoDatos &bd, const QString &t, const QString &tc, const QString &id)
{
    // The type as stored is fitted to four characters ("CB  "): compared without its blanks.
    const QString tipo = tc.trimmed();
    // The trimmed type only chooses between entry lines and item lines; both queries below take
    // the type as it is stored.
    const bool asiento = tipo == QLatin1String("PG") || tipo == QLatin1String("OPG")
        || tipo == QLatin1String("CB") || tipo == QLatin1String("CBCT");
    QString sql;
    // The entries keep branch, number and letter in separate columns, so the voucher's id is cut
    // at the places Condicion uses, counted here from 0: mid(0, 4), mid(4, 8) and mid(12, 1). The
    // brackets around DEBE-HABER are needed because a bare hyphen would be read as a subtraction.
    if (asiento)
        sql = QStringLiteral(
                  "SELECT     dbo.MV_ASIENTOS.CUENTA, dbo.MA_CUENTAS.DESCRIPCION, "
                  "dbo.MA_CUENTAS.MedioDePago, dbo.MV_ASIENTOS.NroComprobanteBancario, "
                  "dbo.MV_ASIENTOS.FECHA, dbo.MV_ASIENTOS.IMPORTE, dbo.MV_ASIENTOS.[DEBE-HABER], "
                  "dbo.MV_ASIENTOS.MONEDA, dbo.MV_ASIENTOS.Cotizacion FROM         dbo.MV_ASIENTOS "
                  "INNER JOIN dbo.MA_CUENTAS ON dbo.MV_ASIENTOS.CUENTA = dbo.MA_CUENTAS.CODIGO "
                  "where tc = ")
            + LiteralTexto(bd, tc) + QStringLiteral(" and sucursal  = ")
            + LiteralTexto(bd, id.mid(0, 4)) + QStringLiteral(" and numero = ")
            + LiteralTexto(bd, id.mid(4, 8)) + QStringLiteral(" and Letra = ")
            + LiteralTexto(bd, id.mid(12, 1));
    else
        sql = QStringLiteral("Select * from ") + t + QStringLiteral("_detalle where tc = ")
            + LiteralTexto(bd, tc) + QStringLiteral(" and idcomprobante = ") + LiteralTexto(bd, id)
            + QStringLiteral(" order by tipo");
    Recordset rs;
    bd.AbrirRecordset(sql, rs);
    // Leaving before anything is written keeps the main table open and unbroken for a voucher
    // without lines.
    if (rs.Eof())
        return;
    // The whole sub-table is gathered first and written at the end, so an error while reading one
    // of its rows leaves no half-written table in the page.
    QStringList lineas{QStringLiteral("<TABLE WIDTH= 100%>"), QStringLiteral("<TR>")};
    const QStringList titulos = asiento
        ? QStringList{QStringLiteral("Cuenta"), QStringLiteral("Descripcion"),
            QStringLiteral("Comprobante"), QStringLiteral("Importe"), QStringLiteral("D/H"),
            QStringLiteral("Moneda"), QStringLiteral("Cotiza")}
        : QStringList{QStringLiteral("Tipo"), QStringLiteral("Articulo"),
            QStringLiteral("Descripcion"), QStringLiteral("Unidad"), QStringLiteral("Cantidad"),
            QStringLiteral("Importe"), QStringLiteral("Total")};
    for (const QString &titulo : titulos)
        lineas << QStringLiteral("<TD CLASS=TableCaption> ") + titulo + QStringLiteral(" </TD>");
    lineas << QStringLiteral("</TR>");
    // Same order as the captions above, position by position; a change in one list needs the same
    // change in the other.
    const QStringList campos = asiento
        ? QStringList{QStringLiteral("CUENTA"), QStringLiteral("DESCRIPCION"),
            QStringLiteral("NROCOMPROBANTEBANCARIO"), QStringLiteral("IMPORTE"),
            QStringLiteral("DEBE-HABER"), QStringLiteral("MONEDA"), QStringLiteral("COTIZACION")}
        : QStringList{QStringLiteral("TIPO"), QStringLiteral("CODIGO"),
            QStringLiteral("DESCRIPCION"), QStringLiteral("IDUNIDAD"), QStringLiteral("CANTIDAD"),
            QStringLiteral("IMPORTE"), QStringLiteral("TOTAL")};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        lineas << QStringLiteral("<TR>");
        for (const QString &campo : campos)
            lineas << Celda(Html(rs.Valor(campo)));
        lineas << QStringLiteral("</TR>");
    }
    lineas << QStringLiteral("</TABLE>") << QStringLiteral("<TABLE WIDTH=100%>");
    Linea(p, lineas);
}

} // namespace

void clsConsCptesVtas::writeHTML(const QString &strNombreArchivo, const QString &Titulo,
    const QVariant & /*Subtitulo*/, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    const QString &Cuenta_Desde, const QString &Cuenta_Hasta, const QString &NombreLike,
    const QString &Tc_Origen, const QString &Suc_Origen, const QString &Numero_Origen,
    const QString &Letra_Origen, const QVariant & /*Estados*/, const QString &Usuario,
    const QVariant & /*ConDetalle*/, bool ConDetalleCpte) const
{
    const Filtros filtros{Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta, NombreLike,
        Tc_Origen, Suc_Origen, Numero_Origen, Letra_Origen, Usuario};
    // processEvents in the row loop can let the operator start another list while this one is
    // being written. If the guard is not free, the call returns before it touches the file.
    const GuardaPaginaEnCurso guarda;
    if (!guarda.Libre())
        return;
    const bool ordenes = Tc_Origen == QLatin1String("OC");
    // The payment types PG and OPG are read from V_MV_CPTE even when the page is set to purchases;
    // otherwise pClientes picks the table.
    const QString t
        = pClientes || Tc_Origen == QLatin1String("PG") || Tc_Origen == QLatin1String("OPG")
        ? QStringLiteral("V_MV_CPTE")
        : QStringLiteral("C_MV_CPTE");
    PaginaInforme p(strNombreArchivo);
    if (!p.Abrir())
        return;
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    // The heading is one step and the query another, and the query runs only if the first step
    // lets the page go on. `rs` is declared outside because the row loop reads it later.
    const bool sigue = p.Paso([&] {
        QStringList lineas{getCabeceraHTML(QStringLiteral("Consulta Comprobantes"), false),
            BandaTitulo(Titulo), QStringLiteral("<TABLE CLASS=TableDetalles WIDTH=100%>"),
            QStringLiteral("<TR> "), QStringLiteral("<TD CLASS=TableCaption> Fecha </TD>"),
            QStringLiteral("<TD CLASS=TableCaption> Tc</TD>"),
            QStringLiteral("<TD CLASS=TableCaption> Numero</TD>"),
            QStringLiteral("<TD CLASS=TableCaption> Cuenta </TD>"),
            QStringLiteral("<TD CLASS=TableCaption> Nombre </TD>"),
            QStringLiteral("<TD CLASS=TableCaption align=right> Importe </TD>")};
        if (ordenes)
            lineas << QStringLiteral("<TD CLASS=TableCaption align=right> Fh.Pactada </TD>")
                   << QStringLiteral("<TD CLASS=TableCaption align=right> Entrega </TD>")
                   << QStringLiteral("<TD CLASS=TableCaption align=right> Atraso </TD>");
        else
            lineas << QStringLiteral("<TD CLASS=TableCaption> Moneda </TD>");
        lineas << QStringLiteral("<TD CLASS=TableCaption> Usuario </TD>")
               << QStringLiteral("<TD CLASS=TableCaption> Anul </TD>") << QStringLiteral("</TR>");
        Linea(p, lineas);
    }) && p.Paso([&] { bd.AbrirRecordset(Consulta(t, Condicion(bd, t, filtros), ordenes), rs); });
    // A step passed over after an error can still let the page go on, so the record set is also
    // asked whether it was opened. The closing line is written only when the page was not stopped.
    if (!sigue || !rs.Abierto() || rs.Eof()) {
        if (sigue)
            p.Linea(QStringLiteral("<BR>Se resaltan los comprobantes anulado<BR></body></html>"));
        p.Guardar();
        return;
    }
    // For rows of 100, a type NC stored as 30 and a cancelled one of 50, the sum ends at 70, with
    // 3 vouchers and 1 cancelled.
    Moneda suma;
    qint64 comprobantes = 0;
    qint64 anulados = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Keeps the window alive during a long list; it is also the reason for the guard taken
        // above.
        QCoreApplication::processEvents();
        // Declared outside the step because the sum and the detail lines use them too, and anew
        // for each row, so a row whose reading fails leaves them empty and cannot pass on the
        // values of the row before.
        QString tc;
        QString id;
        QVariant importe;
        QVariant anulada;
        // The voucher's row: its cells and the row's end.
        const bool escrita = p.Paso([&] {
            tc = rs.Valor(QStringLiteral("TC")).toString();
            id = rs.Valor(QStringLiteral("IDCOMPROBANTE")).toString();
            importe = rs.Valor(QStringLiteral("IMPORTE"));
            anulada = rs.Valor(QStringLiteral("ANULADA"));
            // A null ANULADA gets the normal row style here, although the counting step below
            // treats it as neither cancelled nor live.
            const QString c = !anulada.isNull() && anulada.toLongLong() != 0
                ? QStringLiteral("TableRow2")
                : Fila;
            const QString abre = QStringLiteral("<TD CLASS=") + c + QStringLiteral(">");
            const QString enlace = abre + QStringLiteral("<B><A HREF=_TCorigen_") + Html(tc)
                + QStringLiteral("_CpteOrigen_") + Html(id) + QStringLiteral(">");
            const QString cierra = QStringLiteral("</TD>");
            // The row is put together in full and written by a single p.Linea at the end of the
            // step, so an error in any cell leaves the whole row out. The cells follow the order
            // of the captions.
            QString fila = abre + Html(rs.Valor(QStringLiteral("FECHA"))) + cierra + enlace
                + Html(tc) + QStringLiteral("</TD></B>") + enlace + Html(id)
                + QStringLiteral("</TD></B>") + abre + Html(rs.Valor(QStringLiteral("CUENTA")))
                + cierra + abre + Html(rs.Valor(QStringLiteral("NOMBRE"))) + cierra
                + QStringLiteral("<TD CLASS=") + c + QStringLiteral(" align=right> ")
                + Html(importe) + cierra;
            const QString abreBlanco = QStringLiteral("<TD CLASS=") + c + QStringLiteral("> ");
            if (ordenes) {
                const QVariant pactada = rs.Valor(QStringLiteral("FECHAENTREGA"));
                const QVariant entrega = rs.Valor(QStringLiteral("FECHARECEPCION"));
                fila += abreBlanco + Html(pactada) + cierra + abreBlanco + Html(entrega) + cierra
                    + abreBlanco + Atraso(pactada, entrega) + cierra;
            } else {
                // The row holds only the currency code; its description is asked for once per row.
                const QVariant moneda = bd.ObtenerValor(QStringLiteral("TA_MONEDAS"),
                    clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("MONEDA"))).toString(),
                    QStringLiteral("Descripcion"), QStringLiteral("Codigo"), 8, QString(), true, 0);
                fila += abreBlanco + Html(moneda) + cierra;
            }
            fila += abreBlanco + Html(rs.Valor(QStringLiteral("USUARIO"))) + cierra + abreBlanco
                + Html(anulada) + cierra + QStringLiteral("</TR>");
            p.Linea(fila);
        });
        if (!escrita) {
            p.Guardar();
            return;
        }
        // Every row that gets here is counted, but only one with a non-null ANULADA of zero adds
        // its amount. A cancelled voucher raises its own count instead, and a null one goes no
        // further.
        const bool sumada = p.Paso([&] {
            ++comprobantes;
            if (anulada.isNull())
                return;
            if (anulada.toLongLong() != 0) {
                ++anulados;
                return;
            }
            // A live voucher without an amount raises an error naming it, rather than passing
            // silently as zero. By then it has already been counted among the vouchers.
            if (importe.isNull())
                throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                    QStringLiteral("El comprobante %1 %2 no tiene importe: no se suma al total.")
                        .arg(tc.trimmed(), id));
            suma += clsUtilidades::ValorMoneda(importe);
        });
        // The detail comes after the sum, so a failure in the detail query does not take the
        // voucher's amount out of the total.
        if (!sumada || !p.Paso([&] {
                if (ConDetalleCpte)
                    SubTabla(p, bd, t, tc, id);
            })) {
            p.Guardar();
            return;
        }
    }
    // Four filler cells and the title take the first five columns, which puts the sum in the
    // sixth, under "Importe". Each repeated() applies only to the literal right before it.
    p.Linea(QStringLiteral("<TD CLASS=TableRow3>----</TD>").repeated(4)
        + QStringLiteral("<TD CLASS=TableRow3> TOTAL </TD><TD CLASS=TableRow3 align=right> ")
        + clsUtilidades::TextoRegional(QVariant::fromValue(suma)) + QStringLiteral("</TD>")
        + QStringLiteral("<TD CLASS=TableRow3> ----</TD>").repeated(2) + QStringLiteral("</TR>"));
    // Keeps the same column places as the total line, so both counts stand below the sum.
    const auto cuenta = [&](const QString &titulo, qint64 valor) {
        p.Linea(QStringLiteral("<TD CLASS=TableRow3></TD>").repeated(4)
            + QStringLiteral("<TD CLASS=TableRow3> ") + titulo
            + QStringLiteral(" </TD><TD CLASS=TableRow3 align=right> ") + QString::number(valor)
            + QStringLiteral("</TD>") + QStringLiteral("<TD CLASS=TableRow3> </TD>").repeated(2)
            + QStringLiteral("</TR>"));
    };
    cuenta(QStringLiteral("COMPROBANTES"), comprobantes);
    cuenta(QStringLiteral("ANULADOS"), anulados);
    p.Linea(QStringLiteral("</TABLE>"));
    p.Linea(QStringLiteral("<BR>Se resaltan los comprobantes anulado<BR></body></html>"));
    p.Guardar();
}
