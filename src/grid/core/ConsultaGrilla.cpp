/*
 * Builds, as text only, the SQL Server statements behind a grid: one page, the whole result, the
 * row count and the column probe. CargarCampos turns the probed columns into Campos and notes the
 * date columns, so it comes before the page statements and the searches that depend on them.
 * AgregarFiltro accumulates the search in gFiltroBusqueda and ArmarOrden keeps the sort in
 * OrderBy. SentenciaPagina then joins the column list, the filter and the order. Alias must
 * already hold the pairs of the current Sql, because lists, searches and sorts all translate names
 * through it.
 */
#include "ConsultaGrilla.h"

#include "MotorBD.h"
#include "TiposAdo.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QRegularExpression>

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool Tiene(const QString &texto, QLatin1StringView parte)
{
    return texto.contains(parte, CI);
}

// The name without its brackets, for comparing column names.
QString Desnudo(QString nombre)
{
    return nombre.remove(QLatin1Char('[')).remove(QLatin1Char(']')).trimmed();
}

// The position of the ORDER BY that ends a statement (none inside parentheses after it).
qsizetype OrdenFinal(const QString &sql)
{
    const qsizetype p = sql.lastIndexOf(QLatin1String("order by"), -1, CI);
    // A ')' further on means the ORDER BY belongs to a subquery, and cutting there would break the
    // statement.
    if (p < 0 || sql.indexOf(QLatin1Char(')'), p) >= 0)
        return -1;
    return p;
}

} // namespace

// The page statement is built around a single table name, which a join or a grouping does not fit.
// The words are looked for with a blank on each side, so a line break in place of a blank is not
// recognised.
bool ConsultaGrilla::SinPaginar() const
{
    return Tiene(Sql, QLatin1String(" join ")) || Tiene(Sql, QLatin1String(" group by "));
}

// A procedure call cannot stand inside a FROM, so the statements that would wrap it test this
// first.
bool ConsultaGrilla::EsProcedimiento() const
{
    return Tiene(Sql, QLatin1String("exec "));
}

// With a WHERE, everything up to it is taken, a table alias included: "FROM A x where" gives "A
// x". Without one only the first word is taken, and without " FROM " the result is empty.
QString ConsultaGrilla::TablaDe(const QString &sql)
{
    const qsizetype desde = sql.indexOf(QLatin1String(" FROM "), 0, CI);
    if (desde < 0)
        return {};
    const qsizetype s = desde + 6;
    const qsizetype donde = sql.indexOf(QLatin1String(" where"), s, CI);
    qsizetype hasta = donde;
    if (hasta < 0) {
        hasta = sql.indexOf(QLatin1Char(' '), s);
        if (hasta < 0)
            hasta = sql.size();
    }
    return sql.mid(s, hasta - s).trimmed();
}

// The default is written back into PrimaryKey, so later readers of the member see "ID" too.
QString ConsultaGrilla::Clave()
{
    if (PrimaryKey.trimmed().isEmpty())
        PrimaryKey = QStringLiteral("ID");
    return PrimaryKey;
}

int ConsultaGrilla::CantidadPaginas(qint64 registros, int porPagina)
{
    if (registros <= 0 || porPagina <= 0)
        return 0;
    // Integer division rounded up: 101 records by 25 is 125 / 25 = 5 pages, 100 records is 124 /
    // 25 = 4.
    return static_cast<int>((registros + porPagina - 1) / porPagina);
}

// Joins the query's own WHERE, without its ORDER BY, to the search. "... WHERE A=1 ORDER BY B"
// with the search "B=2" gives "WHERE A=1  AND B=2". With neither, the condition is empty.
void ConsultaGrilla::ObtenerWhere()
{
    const QString &f = gFiltroBusqueda;
    const qsizetype p = Sql.indexOf(QLatin1String("WHERE"), 0, CI);
    if (p >= 0) {
        const qsizetype fin = Sql.indexOf(QLatin1String("order by"), p, CI);
        const QString propia = fin >= 0 ? Sql.mid(p, fin - p) : Sql.mid(p);
        gCondicionWhere = propia + (f.isEmpty() ? QString() : QStringLiteral(" AND ")) + f;
    } else {
        gCondicionWhere = (f.isEmpty() ? QString() : QStringLiteral(" where ")) + f;
    }
}

// The key goes last as a tie-breaker. Rows with equal sort values have no fixed order between two
// runs, so without it a row could show on two pages or on none. " Order by [Nombre] Asc " becomes
// " Order by [Nombre] Asc, ID ".
QString ConsultaGrilla::OrdenEstable()
{
    const QString clave = Clave();
    const QString orden = OrderBy.trimmed();
    if (orden.isEmpty())
        return QStringLiteral(" ORDER BY ") + clave + QLatin1Char(' ');
    QString cuerpo = orden;
    static const QRegularExpression encabezado(
        QStringLiteral(R"(^order\s+by\s*)"), QRegularExpression::CaseInsensitiveOption);
    cuerpo.remove(encabezado);
    for (const QString &termino : cuerpo.split(QLatin1Char(','))) {
        const QString nombre = termino.trimmed().section(QLatin1Char(' '), 0, 0);
        // The key is already a sort term, and SQL Server refuses an ORDER BY that names a column
        // twice.
        if (Desnudo(nombre).compare(Desnudo(clave), CI) == 0)
            return QLatin1Char(' ') + orden + QLatin1Char(' ');
    }
    return QLatin1Char(' ') + orden + QStringLiteral(", ") + clave + QLatin1Char(' ');
}

// Reads gCondicionWhere, so ObtenerWhere has to run first. The inner SELECT lists the keys to skip
// and the outer one takes the next PageSize rows: with PageSize 25 and a skip of 50, rows 51 to
// 75. Both use the same order, or the two cuts would not meet. The key must be unique and not
// null, since one NULL in a NOT IN list makes it match nothing.
QString ConsultaGrilla::ArmarSqlPagina(int pagina)
{
    if (SinPaginar())
        return {};
    const qsizetype desde = Sql.indexOf(QLatin1String("FROM "), 0, CI);
    QString tabla;
    if (desde >= 0) {
        const qsizetype s = desde + 5;
        qsizetype fin = Sql.indexOf(QLatin1Char(' '), s);
        if (fin < 0)
            fin = Sql.size();
        tabla = Sql.mid(s, fin - s).trimmed();
    }
    const QString k = Clave();
    const QString w = gCondicionWhere;
    const QString o = OrdenEstable();
    const QString &f = gFiltroBusqueda;
    QString s = QStringLiteral(" FROM (SELECT TOP ") + QString::number(PageSize)
        + QStringLiteral(" *  FROM ") + tabla + QStringLiteral(" WHERE ") + k
        + QStringLiteral(" NOT IN (SELECT TOP ") + QString::number(Salto(pagina)) + QLatin1Char(' ')
        + k + QStringLiteral(" FROM ") + tabla + QLatin1Char(' ') + w + QLatin1Char(' ') + o
        + QStringLiteral(") ");
    // The search condition goes into the derived table in both search modes, so that the
    // pages divide the filtered rows evenly.
    if (!f.trimmed().isEmpty())
        s += QStringLiteral(" and ") + f;
    // What is left of the condition once "where" and the search are taken out is the query's own
    // part. The search was added just above and would otherwise appear twice. "WHERE A=1  AND B=2"
    // with the search "B=2" leaves "A=1 ".
    QString propia = w;
    propia.remove(QLatin1String("where "), CI);
    if (!f.trimmed().isEmpty()) {
        propia.remove(QStringLiteral(" and ") + f, CI);
        propia.remove(f, CI);
    }
    if (!propia.trimmed().isEmpty())
        s += QStringLiteral(" and ") + propia;
    s += QLatin1Char(' ') + o + QStringLiteral(") AS Paginacion ");
    return s;
}

// A column choice in CamposSel wins over Campos. Commas become bars so that AplicarAlias can
// separate the names, also where no blank follows the comma.
QString ConsultaGrilla::ListaSeleccion() const
{
    QString lista;
    if (!CamposSel.isEmpty()) {
        lista = CamposSel;
        lista.replace(QLatin1Char(','), QLatin1Char('|'));
    } else {
        lista = Campos;
        // The order of these three replacements matters: the comma inside the decimal type is
        // hidden behind a marker character, the separators become bars, then the marker turns back
        // into a comma.
        lista.replace(QStringLiteral("Decimal(10,2)"), QStringLiteral(u"Decimal(14\u00e22)"), CI);
        lista.replace(QLatin1Char(','), QLatin1Char('|'));
        lista.replace(QChar(u'\u00e2'), QLatin1Char(','));
    }
    Alias.AplicarAlias(lista);
    // The separators back to commas; the one inside decimal(14,2) already is one.
    return lista.replace(QLatin1Char('|'), QLatin1Char(','));
}

QString ConsultaGrilla::SentenciaPagina(int pagina)
{
    // Refreshes the condition that ArmarSqlPagina and the outer SELECT below both use.
    ObtenerWhere();
    if (SinPaginar() || EsProcedimiento())
        return Sql;
    // The order is repeated outside because the ORDER BY of a derived table only decides which
    // rows TOP takes, not how the final result is sorted.
    return QStringLiteral("SELECT  ") + ListaSeleccion() + QLatin1Char(' ') + ArmarSqlPagina(pagina)
        + QLatin1Char(' ') + gCondicionWhere + QLatin1Char(' ') + OrdenEstable();
}

QString ConsultaGrilla::SentenciaResultado() const
{
    const QString &f = gFiltroBusqueda;
    if (f.isEmpty())
        return Sql;
    const qsizetype orden = Sql.indexOf(QLatin1String("Order by"), 0, CI);
    QString base;
    if (orden >= 0) {
        // The query's order is dropped, as the search has to be appended to the WHERE part:
        // "SELECT * FROM T ORDER BY A" with "B=2" gives "SELECT * FROM T  where B=2".
        base = Sql.left(orden);
    } else {
        const qsizetype desde = Sql.indexOf(QLatin1String(" FROM"), 0, CI);
        base = QStringLiteral("SELECT ") + ListaSeleccion() + Sql.mid(desde < 0 ? 0 : desde);
    }
    return base
        + (Tiene(Sql, QLatin1String("Where")) ? QStringLiteral(" and ") : QStringLiteral(" where "))
        + f;
}

QString ConsultaGrilla::SentenciaConteo() const
{
    if (EsProcedimiento())
        return {};
    QString base = SentenciaResultado();
    const qsizetype orden = OrdenFinal(base);
    // SQL Server refuses an ORDER BY in a derived table unless it has a TOP. With a TOP the order
    // stays, since it decides which rows are counted.
    if (orden >= 0 && !Tiene(base, QLatin1String("SELECT TOP")))
        base.truncate(orden);
    return QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM (") + base
        + QStringLiteral(") AS Conteo");
}

QString ConsultaGrilla::SentenciaSonda() const
{
    // Only the columns are wanted. A query with an order and no TOP of its own is cut to
    // one row; any other is opened as written.
    const qsizetype orden = Sql.indexOf(QLatin1String("Order by"), 0, CI);
    if (EsProcedimiento() || orden < 0 || Tiene(Sql, QLatin1String("SELECT TOP")))
        return Sql;
    QString sonda = Sql.left(orden);
    static const QRegularExpression select(
        QStringLiteral(R"(\bSELECT\b)"), QRegularExpression::CaseInsensitiveOption);
    // Subqueries get the TOP 1 as well. That may change which rows come back, but not the columns.
    return sonda.replace(select, QStringLiteral("SELECT TOP 1"));
}

// Fills two parallel lists from the probe: gListaCampos with bare names, Campos with what is
// selected. Returns the names for the search field box. Long text and long binary columns enter
// none of them.
QStringList ConsultaGrilla::CargarCampos(const std::vector<ColumnaResultado> &columnas)
{
    const bool todas = CamposSel.trimmed().isEmpty();
    const QString sonda = SentenciaSonda();
    const QString estilo = QString::number(FormatDate);
    QStringList combo;
    Campos.clear();
    gListaCampos.clear();
    for (const ColumnaResultado &c : columnas) {
        const QString &n = c.nombre;
        if (c.tipo == ado::adLongVarWChar || c.tipo == ado::adLongVarBinary)
            continue;
        const bool primera = gListaCampos.isEmpty();
        const bool primerCampo = Campos.isEmpty();
        if (todas)
            combo << n;
        if (c.tipo == ado::adDBTimeStamp) {
            gListaCampos += (primera ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
            if (todas) {
                // A date is selected as text under its own name, so the heading does not change:
                // Alta with FormatDate 103 gives "CONVERT(NVARCHAR,[Alta],103) AS [Alta]".
                Campos += (primerCampo ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                       : QStringLiteral(", CONVERT(NVARCHAR,["))
                    + n + QStringLiteral("],") + estilo + QStringLiteral(") AS [") + n + u']';
                // This set is not cleared at the start, so dates found while all columns were
                // shown are still known once a choice is active. Names go in upper case because
                // EsColumnaFecha looks them up that way.
                gColumnasFecha.insert(n.toUpper());
            } else {
                Campos += (primerCampo ? QStringLiteral("convert(nvarchar,[")
                                       : QStringLiteral(",convert(nvarchar,["))
                    + n + QStringLiteral("],") + estilo + QStringLiteral(") as [") + n + u']';
            }
        } else if (todas && (c.tipo == ado::adNumeric || c.tipo == ado::adCurrency)) {
            gListaCampos += (primera ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
            // An alias is not a column of the table, so it is listed bare and ListaSeleccion later
            // puts its source in front. Other amounts are converted, with the marker in place of
            // the type's comma until then.
            const bool esAlias = sonda.contains(QStringLiteral(" AS ") + n, CI)
                || sonda.contains(QStringLiteral(" AS [") + n + u']', CI);
            if (esAlias)
                Campos += (primerCampo ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
            else
                Campos += (primerCampo ? QStringLiteral(u" CONVERT(decimal(14\u00e22),[")
                                       : QStringLiteral(u", CONVERT(Decimal(14\u00e22),["))
                    + n + QStringLiteral("]) AS [") + n + u']';
        } else {
            gListaCampos += (primera ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
            Campos += (primerCampo ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        }
    }
    const QString clave = Clave();
    if (!gListaCampos.contains(QLatin1String("[ID],"), CI)
        && !gListaCampos.contains(QLatin1String(", [ID]"), CI)) {
        auto agregar = [&](QString &lista) {
            lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
        };
        if (todas) {
            agregar(gListaCampos);
            if (!Campos.contains(u'[' + PrimaryKey + u']', CI))
                agregar(Campos);
        } else {
            agregar(Campos);
            agregar(gListaCampos);
        }
    }
    if (!todas) {
        // Dates were added with "," and other columns with ", ", so the separators are made equal
        // before splitting.
        const QStringList partes = QString(gListaCamposSel)
                                       .replace(QStringLiteral(", "), QStringLiteral(","))
                                       .split(u',');
        for (const QString &p : partes)
            if (!gListaCamposSel.isEmpty())
                combo << QString(p).remove(u'[').remove(u']');
        // The last name is the key that AplicarEleccion appended, which is not offered for
        // searching: "[Codigo],[Alta], ID" offers Codigo and Alta.
        if (!combo.isEmpty())
            combo.removeLast();
    }
    return combo;
}

QString ConsultaGrilla::SentenciaSondaEleccion(const QString &elegidos) const
{
    // A copy, because AplicarAlias rewrites the list it is given.
    QString lista = elegidos;
    return QStringLiteral("SELECT TOP 1 ") + Alias.AplicarAlias(lista) + QStringLiteral(" FROM ")
        + gTablaConsulta;
}

// Turns the checked columns into CamposSel and gListaCamposSel, using the probe for their types.
// Codigo, the date Alta and ID give "[Codigo], CONVERT(NVARCHAR,[Alta],103) AS [Alta], ID" when
// FormatDate is 103. The ordinals and the field order are stored even when nothing is checked.
void ConsultaGrilla::AplicarEleccion(const QString &elegidos,
    const std::vector<ColumnaResultado> &sonda, const QString &ordinales,
    const QString &camposOrden)
{
    CamposSel.clear();
    gListaCamposSel.clear();
    OrdinalSel = ordinales;
    Campos = camposOrden;
    // Nothing checked is no choice: every column is shown again.
    if (elegidos.trimmed().isEmpty())
        return;
    const QString estilo = QString::number(FormatDate);
    // The last probed column is left out and the key is appended after the loop instead. Writing i
    // + 1 < size() keeps an empty probe from wrapping the unsigned size around.
    for (size_t i = 0; i + 1 < sonda.size(); ++i) {
        const QString &n = sonda[i].nombre;
        const bool primera = gListaCamposSel.isEmpty();
        if (sonda[i].tipo == ado::adDBTimeStamp) {
            gListaCamposSel += (primera ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
            CamposSel += (CamposSel.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                              : QStringLiteral(", CONVERT(NVARCHAR,["))
                + n + QStringLiteral("],") + estilo + QStringLiteral(") AS [") + n + u']';
        } else {
            gListaCamposSel += (primera ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
            CamposSel
                += (CamposSel.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        }
    }
    const QString clave = Clave();
    gListaCamposSel += (gListaCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    CamposSel += (CamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
}

bool ConsultaGrilla::EsColumnaFecha(const QString &nombre) const
{
    return gColumnasFecha.contains(Desnudo(nombre).toUpper());
}

// Returns a condition, an error, or neither when the text is blank.
ConsultaGrilla::Condicion ConsultaGrilla::ArmarCondicion(const clsAccesoDatos &bd,
    const QString &texto, const QString &campo, const QStringList &encabezados) const
{
    Condicion c;
    if (texto.trimmed().isEmpty())
        return c;
    const auto fecha = clsUtilidades::LeerFechaEsAr(texto.trimmed());
    // For a date column this dereferences `fecha`, so both callers below first make sure that the
    // text was read as a date.
    auto parte = [&](const QString &nombre) -> QString {
        // A WHERE cannot use an alias of the same SELECT, so the search goes to its source.
        const QString ref = Alias.EquiCampo(u'[' + nombre + u']', false);
        if (EsColumnaFecha(nombre)) {
            // The whole day: a date-time column holds times of day as well.
            const QDateTime dia(fecha->date(), QTime(0, 0));
            // The upper limit is exclusive: a search for 5 March takes from 5 March 00:00 up to,
            // but not including, 6 March 00:00.
            return QStringLiteral(" (") + ref + QStringLiteral(" >= ") + bd.FormatoSql(dia)
                + QStringLiteral(" AND ") + ref + QStringLiteral(" < ")
                + bd.FormatoSql(dia.addDays(1)) + QStringLiteral(") ");
        }
        return QStringLiteral(" CONVERT(NVARCHAR,") + ref + QStringLiteral(") LIKE ")
            + bd.FormatoSql(QString(u'%' + texto + u'%'));
    };
    if (campo.compare(QLatin1String("Todos"), CI) != 0) {
        if (EsColumnaFecha(campo) && !fecha) {
            c.error = QStringLiteral("Debe Ingresar un Formato de Fecha Válido.");
            return c;
        }
        c.texto = parte(campo);
        return c;
    }
    QStringList partes;
    for (const QString &encabezado : encabezados) {
        // Among all columns, a text that is no date just leaves the date columns out, where a
        // search in one date column reports an error.
        if (encabezado.trimmed().isEmpty() || (EsColumnaFecha(encabezado) && !fecha))
            continue;
        partes << parte(encabezado);
    }
    // With no column to search in, no condition at all (rather than an empty group).
    if (!partes.isEmpty())
        c.texto = QStringLiteral(" (") + partes.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    return c;
}

// A further search narrows the previous one: "A" and then "B" become "A and B". An empty condition
// leaves the filter as it was.
void ConsultaGrilla::AgregarFiltro(const QString &condicion)
{
    if (condicion.isEmpty())
        return;
    gFiltroBusqueda
        += (gFiltroBusqueda.trimmed().isEmpty() ? QString() : QStringLiteral(" and ")) + condicion;
}

// Updates OrderBy from OrdenSent: 3 keeps it, 0 goes back to the order written in Sql, 1 sorts
// ascending and other values descending.
QString ConsultaGrilla::ArmarOrden(const QString &encabezadoColumna)
{
    if (OrdenSent == 3) {
        // kept as it is
    } else if (OrdenSent == 0) {
        if (Tiene(Sql, QLatin1String("Order by"))) {
            const qsizetype p = Sql.indexOf(QLatin1String(" Order by"), 0, CI);
            if (p >= 0)
                OrderBy = Sql.mid(p);
        } else {
            OrderBy.clear();
        }
    } else if (!encabezadoColumna.trimmed().isEmpty()) {
        // The row-number column has no heading and sorts nothing.
        const QString col = Alias.EquiCampo(u'[' + encabezadoColumna + u']', false);
        const QString dir = OrdenSent == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
        if (Order == 1 || OrderBy.trimmed().isEmpty()) {
            OrderBy = QStringLiteral(" Order by ") + col + dir;
        } else {
            // In a multiple sort the column is first removed in either direction, then added at
            // the end. Forms with a comma come before those without, so that the separator leaves
            // with its term. From " Order by [A] Asc , [B] Asc ", choosing A descending gives "
            // Order by  [B] Asc , [A] Desc ".
            for (const QString &quitar : {col + QStringLiteral(" Asc ,"),
                     QStringLiteral(", ") + col + QStringLiteral(" Asc "),
                     QStringLiteral(", ") + col + QStringLiteral(" Asc"),
                     QStringLiteral(" ") + col + QStringLiteral(" Asc "),
                     QStringLiteral(" ") + col + QStringLiteral(" Asc"),
                     col + QStringLiteral(" Desc ,"),
                     QStringLiteral(", ") + col + QStringLiteral(" Desc "),
                     QStringLiteral(", ") + col + QStringLiteral(" Desc"),
                     QStringLiteral(" ") + col + QStringLiteral(" Desc "),
                     QStringLiteral(" ") + col + QStringLiteral(" Desc")})
                OrderBy.remove(quitar, CI);
            // If the removed column was the only one, just "Order by" is left and no comma may
            // follow it.
            OrderBy += (OrderBy.trimmed().compare(QLatin1String("Order by"), CI) == 0
                               ? QStringLiteral(" ")
                               : QStringLiteral(", "))
                + col + dir;
        }
    }
    // The legend is only in the returned text; the statements read OrderBy itself.
    return QStringLiteral(" Orden: ") + OrderBy;
}

// "[A], [B]" is stored as "[A]|[B]". DesdeValorGuardado gives back "[A],[B]", as the blanks are
// not restored.
QString ConsultaGrilla::ValorGuardado(const QString &camposSel)
{
    return QString(camposSel).replace(u',', u'|').remove(u' ');
}

QString ConsultaGrilla::DesdeValorGuardado(const QString &valor)
{
    return QString(valor).replace(u'|', u',');
}
