/*
 * Builds a page as lines in memory and saves it once at the end. Ejecutar starts a clean page,
 * runs the steps it is given and then saves; Paso wraps each unit of work, and when the operator
 * chooses to leave it throws Abandono, which unwinds to Ejecutar. Lista, Historial, Titulo and the
 * link lines are built on Paso, so they belong inside a run of Ejecutar. The small helpers turn
 * values either into SQL literals or into escaped page text, and the two forms must not be mixed.
 */
#include "EscritorPagina.h"

#include "Configuracion.h"
#include "DialectoSql.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {
const QString Rutina = QStringLiteral("Generar");

// The operator left the page after a failure.
struct Abandono
{
};
} // namespace

EscritorPagina::EscritorPagina() = default;

void EscritorPagina::Ejecutar(const QString &ruta, const std::function<void()> &pasos)
{
    // Each run drops the lines and the result flags of the one before, so a writer can be used
    // again.
    pagina_ = PaginaAnsi();
    completa_ = true;
    guardada_ = false;
    try {
        pasos();
    } catch (const Abandono &) {
        completa_ = false;
    } catch (const FinPrograma &) {
        // This handler stands before the one for std::exception so that the end of the program is
        // never shown as a page failure. Rethrowing also skips the save below.
        throw;
    } catch (const std::exception &) {
        // A failure outside the page's steps ends the page; what was written is kept.
        clsUtilidades::MostrarError(ErrorVB::DesdeActual(), vb::OKOnly | vb::Critical, Rutina);
        completa_ = false;
    }
    // The save also runs after Abandono or a reported failure, so a partial page still reaches the
    // disk. It has its own handler because the operator can leave from this step too.
    try {
        Paso([&] {
            pagina_.Guardar(ruta);
            guardada_ = true;
        });
    } catch (const Abandono &) {
        completa_ = false;
    }
    // The operator may pass over a failed save, and then Paso returns normally. Only guardada_,
    // set after Guardar returns, tells that case from a written file.
    if (!guardada_)
        completa_ = false;
}

void EscritorPagina::Paso(const std::function<void()> &accion)
{
    // The result is false only when the operator leaves; a step that was passed over also counts
    // as going on. Code after a Paso therefore can't assume that its action finished.
    const bool siguio = EjecutarPaso(Rutina, accion, [](const ErrorVB &error, const QString &) {
        return clsUtilidades::MostrarError(error, -1, Rutina);
    });
    if (!siguio)
        throw Abandono{};
}

void EscritorPagina::Escribir(const QString &linea)
{
    pagina_.Escribir(linea);
}

void EscritorPagina::Abrir(const QString &sql, Recordset &rs)
{
    Bd().AbrirRecordset(sql, rs, nullptr, 0, 1, true, true);
}

clsAccesoDatos &EscritorPagina::Bd() const
{
    return Sesion::Actual().gBD();
}

QString EscritorPagina::Sql(const QVariant &valor) const
{
    return Bd().FormatoSql(valor);
}

QString EscritorPagina::Html(const QVariant &valor)
{
    return clsUtilidades::TextoRegional(valor).toHtmlEscaped();
}

QString EscritorPagina::HtmlRecortado(const QVariant &valor)
{
    return clsUtilidades::RecortarBlancos(clsUtilidades::TextoRegional(valor)).toHtmlEscaped();
}

QString EscritorPagina::Campo(const Recordset &rs, const QString &nombre)
{
    return Html(rs.Valor(nombre));
}

QString EscritorPagina::CondicionIdAplicacion(const QString &columnaId,
    const QStringList &columnasPartes, const QString &id, const QString &sucursal,
    const QString &numero, const QString &letra) const
{
    // The outer parentheses let the result be joined to other conditions with AND. ISNULL treats a
    // null id and an empty one alike, and only such rows are compared by their parts.
    // columnasPartes must hold branch, number and letter in that order, as PartesOrigen does;
    // value gives an empty name for a missing entry, which would break the statement. Pass raw
    // values, since Sql makes the literals.
    return QStringLiteral("(") + columnaId + QStringLiteral("=") + Sql(id)
        + QStringLiteral(" OR (ISNULL(") + columnaId + QStringLiteral(",'')='' AND ")
        + columnasPartes.value(0) + QStringLiteral("=")
        + Sql(clsUtilidades::TextoAncho(sucursal, 4)) + QStringLiteral(" AND ")
        + columnasPartes.value(1) + QStringLiteral("=") + Sql(clsUtilidades::TextoAncho(numero, 8))
        + QStringLiteral(" AND ") + columnasPartes.value(2) + QStringLiteral("=")
        + Sql(clsUtilidades::TextoAncho(letra, 4)) + QStringLiteral("))");
}

QString EscritorPagina::UnionIdAplicacion(
    const QString &columnaId, const QStringList &columnasPartes, const QString &otroId) const
{
    // The letter loses its trailing blanks so that the joined text can equal a stored id: "0001",
    // "00001234" and "A   " give "000100001234A".
    const QString partes = Bd().Dialecto().Concatenar({columnasPartes.value(0),
        columnasPartes.value(1), QStringLiteral("RTRIM(") + columnasPartes.value(2) + u')'});
    return otroId + QStringLiteral("=(CASE WHEN ISNULL(") + columnaId
        + QStringLiteral(",'')='' THEN ") + partes + QStringLiteral(" ELSE ") + columnaId
        + QStringLiteral(" END)");
}

QString EscritorPagina::IdAplicacion(
    const Recordset &rs, const QString &campoId, const QStringList &camposPartes)
{
    // Follows the same rule as UnionIdAplicacion, but on a row already read: an id of nothing but
    // blanks counts as missing, and a filled one is returned untrimmed. The result is escaped for
    // the page, so it isn't meant for Sql.
    const QString id = Campo(rs, campoId);
    if (!id.trimmed().isEmpty())
        return id;
    return Campo(rs, camposPartes.value(0)) + Campo(rs, camposPartes.value(1))
        + HtmlRecortado(rs.Valor(camposPartes.value(2)));
}

QString EscritorPagina::Buscar(const QString &tabla, const QVariant &clave, const QString &campo,
    const QString &campoClave) const
{
    return Html(
        Bd().ObtenerValor(tabla, clsUtilidades::TextoRegional(clave), campo, campoClave, 8));
}

QString EscritorPagina::NombreEmpresa()
{
    return Cfg(QStringLiteral("NOMBRE"), nullptr, QStringLiteral("DATOS")).toHtmlEscaped();
}

bool EscritorPagina::Verdadero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return false;
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return false;
    // Numbers are tested before words, so 1 and -1 are true and 0 is false. Text that is neither a
    // number nor one of the two words below is false.
    if (clsUtilidades::EsNumero(valor))
        return clsUtilidades::ValorDoble(valor) != 0;
    return texto.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
        || texto.compare(QStringLiteral("verdadero"), Qt::CaseInsensitive) == 0;
}

void EscritorPagina::Lista(const QString &sql, const QString &encabezado,
    const std::function<QString(const Recordset &)> &fila, bool siempre,
    const std::function<void(const Recordset &)> &trasFila)
{
    Recordset rs;
    bool abierta = false;
    Paso([&] {
        Abrir(sql, rs);
        abierta = true;
    });
    // abierta stays false when the operator passes over a failed query, and then even siempre
    // writes nothing. With siempre and no rows, the heading and the closing tag are still written,
    // so encabezado must open the table that is closed at the end.
    if (!abierta || (!siempre && rs.Bof()))
        return;
    Paso([&] {
        if (!rs.Bof())
            rs.MoveFirst();
        Escribir(encabezado);
    });
    while (!rs.Eof()) {
        Paso([&] {
            // fila builds the whole row before Escribir is called, so a failure in one of its
            // fields leaves no half line and a retry writes the row once.
            Escribir(QStringLiteral("<TR VALIGN=TOP>") + fila(rs) + QStringLiteral("</TR>"));
        });
        if (trasFila)
            Paso([&] { trasFila(rs); });
        // Moving on is a separate step, so retrying a row's line or its trasFila stays on the same
        // record.
        Paso([&] { rs.MoveNext(); });
    }
    Paso([&] { Escribir(QStringLiteral("</TABLE>")); });
}

QDate EscritorPagina::Hoy() const
{
    return reloj ? reloj() : QDate::currentDate();
}

QString EscritorPagina::LineaEmpresa() const
{
    return QStringLiteral("<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 "
                          "BORDER=0><TR VALIGN=TOP><TD COLSPAN=40 ROWSPAN=2 NOWRAP><FONT "
                          "SIZE=4 COLOR=0000FF FACE=' Times New Roman '><B><I>")
        + NombreEmpresa()
        + QStringLiteral("</I></B></FONT></TD> <TD COLSPAN=15> </TD><TD COLSPAN=10><FONT "
                         "SIZE=1 FACE=' Times New Roman'><I>Fecha</I></FONT></TD><TD> </TD> "
                         "<TD COLSPAN=7 NOWRAP><FONT SIZE=2 FACE=' Times New Roman'><I>")
        + Hoy().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral("</I></FONT></TD> </TR> <TR VALIGN=TOP> </TR> </TABLE>");
}

QString EscritorPagina::LineaTitulo(
    const QString &nombre, const QString &clave, const QString &cierre) const
{
    return QStringLiteral("<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 "
                          "BORDER=0><TR VALIGN=TOP><TD COLSPAN=77><FONT "
                          "SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD ALIGN=CENTER "
                          "COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times New Roman '><B><I><U>")
        + nombre + clave
        + QStringLiteral("</U></I></B></FONT></TD></TR><TR VALIGN=TOP></TR><TR VALIGN=TOP "
                         "BGCOLOR=E8E8E8><TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' "
                         "Garamond '>(Detallado)</FONT></TD>")
        + cierre;
}

QString EscritorPagina::PalabraAccion(const QVariant &tipo, const QString &bajaModificacion)
{
    // The codes are compared without regard to case, and an unknown code is shown as it is,
    // escaped. bajaModificacion is returned unescaped, so it must already be fit for the page.
    const QString texto = clsUtilidades::TextoRegional(tipo);
    if (texto.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ALTA");
    if (texto.compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0)
        return bajaModificacion;
    if (texto.compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MODIFICACION");
    return texto.toHtmlEscaped();
}

void EscritorPagina::Historial(const QString &sql, const QString &bajaModificacion)
{
    // The heading first closes the table left open by the piece before it, then opens its own
    // through Tabla. When the query has no rows none of this is written, and the earlier table
    // stays open for whatever comes next.
    Lista(sql,
        QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br>")
            + TituloLista + QStringLiteral("HISTORIAL DE ACCIONES</B>") + Tabla
            + QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TIPO "
                             "ACCION</TD><TD CLASS=TableCABDetalle>COMENTARIO</TD><TD "
                             "CLASS=TableCABDetalle>FECHA HORA</TD><TD "
                             "CLASS=TableCABDetalle>USUARIO</TD><TD "
                             "CLASS=TableCABDetalle>PC</TD></TR>"),
        [&](const Recordset &rs) {
            const QString c = QStringLiteral("<TD CLASS=TableRowDetalle>");
            return c + PalabraAccion(rs.Valor(QStringLiteral("TIPO_ACCION")), bajaModificacion)
                + Fin + c + Campo(rs, QStringLiteral("SYSTEMUSER")) + Fin + c
                + Campo(rs, QStringLiteral("FECHAHORA")) + Fin + c
                + Campo(rs, QStringLiteral("USUARIO")) + Fin + c + Campo(rs, QStringLiteral("PC"))
                + Fin;
        });
}

void EscritorPagina::LineaUnidadNegocio(const Recordset &cab)
{
    Paso([&] {
        Escribir(QStringLiteral("<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' "
                                "color=ff000e><b>  Unidad de negocio:  ")
            + Campo(cab, QStringLiteral("UNegocio")) + QStringLiteral(" - ")
            + Campo(cab, QStringLiteral("unegociodescripcion")) + QStringLiteral("</b></font>"));
    });
}

void EscritorPagina::LineaAsiento(const QString &tc, const QString &sucursal, const QString &numero,
    const QString &letra, const QString &sufijo)
{
    Paso([&] {
        // The markers and their order must match what LeerEnlace cuts. The parts are escaped here,
        // but sufijo is written as given; LeerEnlace looks for an entry's account after
        // "_CABCUENTA_".
        Escribir(QStringLiteral("<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_") + Html(tc)
            + QStringLiteral("_SUCURSAL_") + Html(sucursal) + QStringLiteral("_NUMERO_")
            + Html(numero) + QStringLiteral("_LETRA_") + Html(letra) + sufijo
            + QStringLiteral("> [VER ASIENTO] <HR NOSHADE>"));
    });
}

QString EscritorPagina::CeldaEnlace(const QString &t, const QString &s, const QString &n,
    const QString &l, const QString &texto, const QString &sufijo)
{
    // Unlike LineaAsiento, this escapes nothing, so the caller passes parts and text already in
    // page form, for example from Campo. LeerEnlace looks for a voucher's account after "_CUENTA_"
    // in sufijo.
    return QStringLiteral("<TD CLASS=TableRowdETALLE><A HREF=_TC_") + t
        + QStringLiteral("_SUCURSAL_") + s + QStringLiteral("_NUMERO_") + n
        + QStringLiteral("_LETRA_") + l + sufijo + QStringLiteral(">") + texto + Fin;
}

void EscritorPagina::Titulo(const QString &tabla, const QString &iTc, const QString &iSucursal,
    const QString &iNumero, const QString &iLetra)
{
    Recordset titulo;
    Paso([&] {
        Abrir(QStringLiteral("SELECT DESCRIPCION FROM ") + tabla
                + QStringLiteral("  with(nolock) WHERE CODIGO=") + Sql(iTc),
            titulo);
    });
    Paso([&] {
        const QString clave = Html(iSucursal) + Html(iNumero) + QStringLiteral(" ") + Html(iLetra);
        // Abierto is asked first because the query step may have been passed over, and then the
        // type code stands in for the description. With branch 0001, number 00001234 and letter A,
        // clave is "000100001234 A". The first form leaves its table open, so the next piece
        // written must continue or close it.
        if (titulo.Abierto() && !titulo.Bof())
            Escribir(LineaTitulo(
                Campo(titulo, QStringLiteral("Descripcion")) + QStringLiteral(" - "), clave,
                QStringLiteral("<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD "
                               "COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR "
                               "VALIGN=TOP><TD COLSPAN=77><FONT "
                               "SIZE=1>&nbsp;</FONT></TD></TR>")));
        else
            Escribir(LineaTitulo(
                Html(iTc) + QStringLiteral(" "), clave, QStringLiteral("</TR></TABLE>")));
    });
}
