/*
 * Writes three lists, of agenda entries, cheques and article consumption, through one shared
 * routine. Each public method describes its page as a vector of Columna, a caption plus a function
 * that draws the cell, together with a function that returns the SQL text. EscribirLista opens the
 * page, writes the captions, runs the query and calls the cell functions for each record. Captions
 * and cells come from the same vector, so their order cannot drift apart. The field names used by
 * the cells must match the columns or aliases that the SQL returns.
 */
#include "PaginaInforme.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsConsCptesVtas.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDateTime>
#include <functional>

namespace {

struct Columna
{
    // Ready HTML, written as a line without further treatment.
    QString titulo; // the caption line
    // Returns the cell from its opening tag to its closing one; EscribirLista only joins the
    // results, so the function has to pass its values through Html itself.
    std::function<QString(const Recordset &)> celda; // the whole cell
};

QString Texto(const Recordset &rs, const QString &campo)
{
    return Html(rs.Valor(campo));
}

// `apertura` is the opening tag, with a trailing blank where the column wants one. `valor` is
// inserted unchanged and must already be HTML.
QString Cuadro(const QString &apertura, const QString &valor)
{
    return apertura + valor + QStringLiteral("</TD>");
}

// The list skeleton the three pages share: head, title band, table with its captions, one
// line per record (its cells and the row's end), and the table closed after the last one.
void EscribirLista(const clsConsCptesVtas &pagina, const QString &ruta, const QString &titulo,
    bool conInsertar, const std::function<QString()> &sql, const std::vector<Columna> &columnas)
{
    // The row loop lets the application handle events, so a second list could be asked for before
    // this one ends. Without a free guard nothing is opened or written.
    const GuardaPaginaEnCurso guarda;
    if (!guarda.Libre())
        return;
    PaginaInforme p(ruta);
    if (!p.Abrir())
        return;
    Recordset rs;
    // The SQL comes as a function so that it is built inside the second step: an error while
    // composing it is handled like an error of the query itself.
    const bool sigue = p.Paso([&] {
        p.Linea(pagina.getCabeceraHTML(QStringLiteral("C.R.M."), false));
        p.Linea(BandaTitulo(titulo));
        p.Linea(QStringLiteral("<TABLE CLASS=TableDetalles WIDTH=100%>"));
        if (conInsertar)
            p.Linea(QStringLiteral("<TD CLASS=TableRow2><B><A HREF=INSERTAR>  INSERTAR</TD></B>"));
        p.Linea(QStringLiteral("<TR> "));
        for (const Columna &c : columnas)
            p.Linea(c.titulo);
        p.Linea(QStringLiteral("</TR>"));
    }) && p.Paso([&] { Sesion::Actual().gBD().AbrirRecordset(sql(), rs); });
    // A failed query may still let the page go on, so rs.Abierto() is tested besides the result of
    // the steps, and before the rows are touched.
    if (!sigue || !rs.Abierto() || rs.Eof()) {
        p.Guardar();
        return;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QCoreApplication::processEvents();
        // The cells are joined first and written as one line, so an error in any of them drops the
        // whole row and not just part of it.
        const bool seguir = p.Paso([&] {
            QString fila;
            for (const Columna &c : columnas)
                fila += c.celda(rs);
            p.Linea(fila + QStringLiteral("</TR>"));
        });
        // When a step stops the page, the rows written so far are saved and the rest are not read.
        if (!seguir) {
            p.Guardar();
            return;
        }
    }
    p.Linea(QStringLiteral("</TABLE>"));
    p.Guardar();
}

// Looks up DESCRIPCION in `tabla` for the record whose `campoClave` equals the key. It is called
// from the cell functions, so each such column asks once for every row.
QString Descripcion(const QString &tabla, const QVariant &clave, const QString &campoClave)
{
    return Html(
        Sesion::Actual().gBD().ObtenerValor(tabla, clsUtilidades::ValorCampo(clave).toString(),
            QStringLiteral("DESCRIPCION"), campoClave, 8, QString(), true, 0));
}

// For columns that show one field as it comes. The function captures copies of its texts because
// it runs long after this call has returned, when references to the arguments would no longer be
// valid.
Columna Simple(const QString &titulo, const QString &apertura, const QString &campo)
{
    return {QStringLiteral("<TD CLASS=TableCaption> ") + titulo + QStringLiteral("</TD>"),
        [apertura, campo](const Recordset &rs) { return Cuadro(apertura, Texto(rs, campo)); }};
}

} // namespace

// `Where` is put right behind the table name as it stands, so the caller supplies the whole clause
// with its WHERE keyword and its values already quoted, or an empty text for all the entries. As
// nothing is added after it, it may also carry the ORDER BY.
void clsConsCptesVtas::writeHTML2(const QString &strNombreArchivo, const QString &Titulo,
    const QVariant & /*Subtitulo*/, const QString &Where) const
{
    const QString fila = QStringLiteral("<TD CLASS=TableRow>");
    const QString filaBlanco = QStringLiteral("<TD CLASS=TableRow> ");
    const std::vector<Columna> columnas{
        {QStringLiteral("<TD CLASS=TableCaption> Fecha </TD>"),
            [fila](const Recordset &rs) {
                // A valid date is written with its time to the second, so 9:07 shows as
                // "09:07:00". A null or a value that is not a date goes through Html instead of
                // being formatted.
                const QVariant v = rs.Valor(QStringLiteral("FECHAHORA"));
                const QDateTime momento = v.toDateTime();
                return Cuadro(fila,
                    v.isNull() || !momento.isValid()
                        ? Html(v)
                        : momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            }},
        Simple(QStringLiteral("Asignado a"), fila, QStringLiteral("PARA")),
        {QStringLiteral("<TD CLASS=TableCaption> Cuenta</TD>"),
            [fila](const Recordset &rs) {
                // The record holds the account code, but the column shows its description.
                return Cuadro(fila,
                    Descripcion(QStringLiteral("MA_CUENTAS"), rs.Valor(QStringLiteral("CUENTA")),
                        QStringLiteral("CODIGO")));
            }},
        {QStringLiteral("<TD CLASS=TableCaption> Novedad </TD>"),
            [filaBlanco](const Recordset &rs) {
                return Cuadro(filaBlanco,
                    Descripcion(QStringLiteral("V_TA_TAREAS"), rs.Valor(QStringLiteral("IDTAREA")),
                        QStringLiteral("IDTAREA")));
            }},
        Simple(QStringLiteral("Detalle "), filaBlanco, QStringLiteral("DETALLE")),
        Simple(QStringLiteral("Usuario "), filaBlanco, QStringLiteral("USUARIO")),
        Simple(QStringLiteral("Numero "), filaBlanco, QStringLiteral("NUMERO")),
        {QStringLiteral("<TD CLASS=TableCaption> Estado </TD>"),
            [filaBlanco](const Recordset &rs) {
                // Read once and used twice: the cell shows the status code, a blank and then the
                // description found for that code.
                const QVariant estado = rs.Valor(QStringLiteral("CODIGOESTADO"));
                return Cuadro(filaBlanco,
                    Html(estado) + QStringLiteral(" ")
                        + Descripcion(
                            QStringLiteral("V_TA_STATUS"), estado, QStringLiteral("CODIGOESTADO")));
            }},
        Simple(QStringLiteral("ID "), filaBlanco, QStringLiteral("ID")),
    };
    // The SQL function captures `Where` by reference, which holds because EscribirLista calls it
    // before returning.
    EscribirLista(
        *this, strNombreArchivo, Titulo, true,
        [&] { return QStringLiteral("Select * from mv_agendanovedades ") + Where; }, columnas);
}

void clsConsCptesVtas::writeHTML3(const QString &strNombreArchivo, const QString &Titulo,
    const QVariant & /*Subtitulo*/, const QString &Where) const
{
    // The same columns are read from either view, so pClientes changes only the source of the
    // cheques and nothing in the layout.
    const QString v
        = pClientes ? QStringLiteral("V_CHEQUESRECIBIDOS") : QStringLiteral("V_ChequesEntregados");
    const QString fila = QStringLiteral("<TD CLASS=TableRow>");
    const QString filaBlanco = QStringLiteral("<TD CLASS=TableRow> ");
    // Makes the cell function for a linked column. "Tipo" and "Comprobante" lead to the same
    // voucher, addressed by its type and id, and differ only in the field shown. The inner
    // function copies the field name because it outlives the call that made it.
    const auto enlace = [](const QString &mostrado) {
        return [mostrado](const Recordset &rs) {
            return QStringLiteral("<TD CLASS=TableRow><B><A HREF=_TCorigen_")
                + Texto(rs, QStringLiteral("TC")) + QStringLiteral("_CpteOrigen_")
                + Texto(rs, QStringLiteral("IDCOMPROBANTE")) + QStringLiteral(">")
                + Texto(rs, mostrado) + QStringLiteral("</TD></B>");
        };
    };
    const std::vector<Columna> columnas{
        Simple(QStringLiteral("Fecha "), fila, QStringLiteral("FECHA")),
        Simple(QStringLiteral("Vencimiento "), fila, QStringLiteral("VENCIMIENTO")),
        Simple(QStringLiteral("Banco"), fila, QStringLiteral("DESCR_BANCO")),
        Simple(QStringLiteral("Nro.Cheque"), fila, QStringLiteral("NROCOMPROBANTEBANCARIO")),
        Simple(QStringLiteral("Importe "), filaBlanco, QStringLiteral("IMPORTE")),
        Simple(QStringLiteral("Clr "), filaBlanco, QStringLiteral("CLEARING")),
        {QStringLiteral("<TD CLASS=TableCaption> Tipo </TD>"), enlace(QStringLiteral("TC"))},
        {QStringLiteral("<TD CLASS=TableCaption> Comprobante </TD>"),
            enlace(QStringLiteral("IDCOMPROBANTE"))},
        Simple(QStringLiteral("Detalle "), filaBlanco, QStringLiteral("COMENTARIOS")),
        Simple(QStringLiteral("Cuenta "), filaBlanco, QStringLiteral("CUENTAORIGEN")),
        Simple(QStringLiteral("U.Neg "), filaBlanco, QStringLiteral("UNEGOCIO")),
    };
    EscribirLista(
        *this, strNombreArchivo, Titulo, false,
        [&] {
            // The view has branch, number and letter apart, and the links need them as one id:
            // "0001", "00001234" and "A" give "000100001234A". The session's dialect writes the
            // joining expression for its database.
            const QString id = Sesion::Actual().gBD().Dialecto().Concatenar(
                {QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"), QStringLiteral(" LETRA")});
            // The bank name comes from a subquery and not from a join, so a cheque whose bank is
            // not in V_TA_BANCOS is still listed, with a null name. `Where` stands before a fixed
            // ORDER BY, so here it must not bring one of its own.
            return QStringLiteral("SELECT fecha,IDBANCO,(SELECT DESCRIPCION FROM V_TA_BANCOS WHERE "
                                  "V_TA_BANCOS.IDBANCO = ")
                + v + QStringLiteral(".IDBANCO ) AS DESCR_BANCO,NROCOMPROBANTEBANCARIO,IMPORTE,TC,")
                + id
                + QStringLiteral(" as IDCOMPROBANTE ,DETALLE AS COMENTARIOS,VENCIMIENTO, "
                                 "CuentaOrigen, unegocio, clearing FROM ")
                + v + QStringLiteral(" ") + Where + QStringLiteral(" ORDER BY FECHA DESC");
        },
        columnas);
}

void clsConsCptesVtas::writeHTML4(const QString &strNombreArchivo, const QString &Titulo,
    const QVariant & /*Subtitulo*/, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    const QString &Cuenta_Desde, const QString &Cuenta_Hasta) const
{
    const QString fila = QStringLiteral("<TD CLASS=TableRow2>");
    const std::vector<Columna> columnas{
        {QStringLiteral("<TD CLASS=TableCaption> Articulo </TD>"),
            [](const Recordset &rs) {
                // The article code is trimmed in the address of the link but shown as stored, so
                // padding blanks do not end up in the address.
                return QStringLiteral("<TD CLASS=TableRow2><B><A HREF=_Articulo_")
                    + Texto(rs, QStringLiteral("IDARTICULO")).trimmed() + QStringLiteral(">")
                    + Texto(rs, QStringLiteral("IDARTICULO")) + QStringLiteral("</TD></B>");
            }},
        Simple(QStringLiteral("Descripcion "), fila, QStringLiteral("DESCRIPCION")),
        Simple(QStringLiteral("Cantidad "), QStringLiteral("<TD CLASS=TableRow2 align=right>"),
            QStringLiteral("CANTIDAD")),
        Simple(QStringLiteral("Cuenta "), fila, QStringLiteral("CUENTA")),
    };
    EscribirLista(
        *this, strNombreArchivo, Titulo, false,
        [&] {
            // The date and account bounds restrict the rows before they are summed, so the
            // quantity covers only the period and accounts asked for. One line comes out per
            // article and account: an article used by two accounts appears twice. The inner join
            // leaves out articles not found in V_MA_ARTICULOS, and the list is sorted by article,
            // not by quantity.
            const auto &bd = Sesion::Actual().gBD();
            CondicionFiltros c;
            AgregarFechasYCuentas(c, bd, Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta);
            const QString vista = pClientes ? QStringLiteral("VT_RankingConsumo_Cliente")
                                            : QStringLiteral("VT_RankingConsumoCPRA");
            // The prefixed view name qualifies each of its columns, because both sides of the join
            // have an article id.
            const QString v = QStringLiteral("dbo.") + vista;
            // For customers the sum is turned round, so a total of -12 in the view is shown as 12;
            // the purchase view is summed with its sign as it is.
            return QStringLiteral(" SELECT     ") + v
                + QStringLiteral(".IdArticulo, dbo.V_MA_ARTICULOS.DESCRIPCION, SUM(") + v
                + (pClientes ? QStringLiteral(".Consumo) * - 1 AS Cantidad, ")
                             : QStringLiteral(".Consumo)  AS Cantidad, "))
                + v + QStringLiteral(".Cuenta FROM         ") + v
                + QStringLiteral(" INNER JOIN  dbo.V_MA_ARTICULOS ON ") + v
                + QStringLiteral(".IdArticulo = dbo.V_MA_ARTICULOS.IDARTICULO") + c.Texto()
                + QStringLiteral("  GROUP BY ") + v
                + QStringLiteral(".IdArticulo, dbo.V_MA_ARTICULOS.DESCRIPCION, ") + v
                + QStringLiteral(".Cuenta order by ") + v + QStringLiteral(".IdArticulo");
        },
        columnas);
}
