/*
 * Turns a report layout into one SELECT and keeps its rows in memory. LeerDatosReporte has
 * ArmarConsultaReporte build the text, with Resolutor checking table and field names against the
 * columns the connection's schema reports, then reads the rows into a DatosReporte. Selected
 * columns are matched by position with the "TABLA.CAMPO" keys in ConsultaReporte::columnas, so
 * both must be filled in the same order. Any unknown name raises ErrorVB before the query is
 * opened.
 */
#include "DatosReporte.h"

#include "ErrorVB.h"
#include "FormulaSeleccion.h"
#include "Recordset.h"
#include "TiposAdo.h"
#include "clsAccesoDatos.h"

#include <QRegularExpression>

namespace {

const QString kOrigen = QStringLiteral("clsReportes");

// Being noreturn lets Tabla and Campo end in this call without returning a value.
[[noreturn]] void Error(const QString &texto)
{
    throw ErrorVB(ErrorVB::LlamadaNoValida, texto, kOrigen);
}

// Used both to store and to look up columns, so the two sides agree whatever the case or outer
// blanks: "Ventas" and "nro " give "VENTAS.NRO".
QString Clave(const QString &tabla, const QString &campo)
{
    return tabla.trimmed().toUpper() + QLatin1Char('.') + campo.trimmed().toUpper();
}

struct TablaResuelta
{
    QString alias;
    QStringList columnas;
};

// Maps each declared table to its SQL alias and real columns. It is filled once in the constructor
// and only read afterwards, so the references Tabla returns hold for as long as the object lives.
class Resolutor
{
public:
    Resolutor(const DisenoReporte &d, const ColumnasDeTabla &columnas)
    {
        // Table names enter the SQL without brackets, so only a plain identifier passes; a name
        // with a blank or a dot is refused.
        static const QRegularExpression nombre(QStringLiteral(R"(^[A-Za-z_@#][\w@#$]*$)"));
        int i = 0;
        for (const auto &t : d.tablas) {
            if (!nombre.match(t.nombre).hasMatch())
                Error(QStringLiteral("Nombre de tabla no válido en el reporte: %1").arg(t.nombre));
            TablaResuelta r;
            // Aliases follow the order of declaration: t0, t1, t2.
            r.alias = QStringLiteral("t%1").arg(i++);
            r.columnas = columnas(t.nombre);
            if (r.columnas.isEmpty())
                Error(QStringLiteral("La tabla %1 del reporte no existe.").arg(t.nombre));
            tablas_.insert(t.nombre.toUpper(), r);
        }
    }

    const TablaResuelta &Tabla(const QString &tabla) const
    {
        const auto it = tablas_.constFind(tabla.trimmed().toUpper());
        if (it == tablas_.constEnd())
            Error(QStringLiteral("La tabla %1 no está declarada en el reporte.").arg(tabla));
        return *it;
    }

    // The column as the table spells it.
    QString Campo(const QString &tabla, const QString &campo) const
    {
        // Compares without regard to case but returns the schema's spelling, so the text that goes
        // into the SQL is the database's and not the layout's.
        for (const QString &c : Tabla(tabla).columnas) {
            if (c.compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
                return c;
        }
        Error(QStringLiteral("El campo %1 no existe en la tabla %2.").arg(campo.trimmed(), tabla));
    }

    QString Sql(const QString &tabla, const QString &campo) const
    {
        return Tabla(tabla).alias + QStringLiteral(".[") + Campo(tabla, campo) + QLatin1Char(']');
    }

private:
    QHash<QString, TablaResuelta> tablas_;
};

// The {T.F} references of a template or condition, formats ("|...") left out.
void Referencias(const QString &texto, std::vector<std::pair<QString, QString>> &refs)
{
    // In "{VT.Importe|0.00}" the captures are "VT" and "Importe", and the format is dropped.
    // Braces without a dot do not match and are passed over.
    static const QRegularExpression ref(
        QStringLiteral(R"(\{\s*([A-Za-z_@#][\w@#$]*)\s*\.\s*([^{}|]+?)\s*(\|[^{}]*)?\})"));
    auto it = ref.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        refs.emplace_back(m.captured(1), m.captured(2));
    }
}

void Referencias(const BandaDiseno &b, std::vector<std::pair<QString, QString>> &refs)
{
    Referencias(b.cuando, refs);
    for (const auto &e : b.elementos) {
        // Every text of an element that can hold a reference has to be listed here, or its fields
        // go unchecked.
        for (const QString *t : {&e.plantilla, &e.campoImagen, &e.cuando, &e.suma, &e.sumaCuando})
            Referencias(*t, refs);
        // A sub-report's links name a field of this report on their right.
        for (const auto &v : e.vinculos)
            Referencias(v.second, refs);
    }
}

} // namespace

ConsultaReporte ArmarConsultaReporte(const DisenoReporte &d, const QString &seleccion,
    const QStringList &orden, const ColumnasDeTabla &columnas)
{
    // The first table opens the FROM clause, so there must be at least one.
    if (d.tablas.empty())
        Error(QStringLiteral("El reporte %1 no declara tablas.").arg(d.archivo));
    const Resolutor r(d, columnas);

    // Every field the layout prints or tests must exist.
    std::vector<std::pair<QString, QString>> refs;
    for (const BandaDiseno *b :
        {&d.encabezadoReporte, &d.pieReporte, &d.encabezadoPagina, &d.piePagina})
        Referencias(*b, refs);
    for (const auto &g : d.grupos) {
        Referencias(g.clave, refs);
        Referencias(g.encabezado, refs);
        Referencias(g.pie, refs);
    }
    for (const auto &b : d.detalles)
        Referencias(b, refs);
    // Called just for its check: it raises an error for an undeclared table or a missing field.
    for (const auto &[tabla, campo] : refs)
        r.Campo(tabla, campo);

    ConsultaReporte c;
    QStringList lista;
    for (const auto &t : d.tablas) {
        const TablaResuelta &tr = r.Tabla(t.nombre);
        for (const QString &col : tr.columnas) {
            // The number runs on across tables, which keeps equal column names apart. Tables of 3
            // and 2 columns give c0 to c4, with c3 the first column of the second table.
            lista << QStringLiteral("%1.[%2] AS c%3").arg(tr.alias, col).arg(c.columnas.size());
            c.columnas << Clave(t.nombre, col);
        }
    }
    // The first table has nothing to join to, so its own keys are not used and the loop below
    // starts at 1.
    QString desde
        = d.tablas.front().nombre + QStringLiteral(" AS ") + r.Tabla(d.tablas.front().nombre).alias;
    for (size_t i = 1; i < d.tablas.size(); ++i) {
        const auto &t = d.tablas[i];
        QStringList on;
        // The ON clause can name only tables already joined, so the table in t.con has to be
        // declared before this one.
        for (const auto &[propia, ajena] : t.claves)
            on << r.Sql(t.nombre, propia) + QStringLiteral(" = ") + r.Sql(t.con, ajena);
        if (!t.ultimo.isEmpty()) {
            // The highest value among the rows of the same key (a row without one counts as 0).
            const QString u = QStringLiteral("u%1").arg(i);
            QStringList mismas;
            for (const auto &[propia, ajena] : t.claves)
                mismas << QStringLiteral("%1.[%2] = %3")
                              .arg(u, r.Campo(t.nombre, propia), r.Sql(t.con, ajena));
            const QString columna = r.Campo(t.nombre, t.ultimo);
            // For a key whose rows hold 1, 2 and null, the maximum is 2 and only that row joins.
            // If all are null, both sides are 0 and all of them join, as do rows tied for the
            // highest value.
            on << QStringLiteral("COALESCE(%1, 0) = (SELECT COALESCE(MAX(%2.[%3]), 0) FROM %4 AS "
                                 "%2 WHERE %5)")
                      .arg(r.Sql(t.nombre, t.ultimo), u, columna, t.nombre,
                          mismas.join(QStringLiteral(" AND ")));
        }
        // The highest-value test sits in ON and not in WHERE, so a LEFT join still keeps the rows
        // that find no match.
        desde += QStringLiteral(" %1 JOIN %2 AS %3 ON %4")
                     .arg(t.izquierda ? QStringLiteral("LEFT") : QStringLiteral("INNER"), t.nombre,
                         r.Tabla(t.nombre).alias, on.join(QStringLiteral(" AND ")));
    }
    c.sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + desde;

    const FormulaSeleccion f = FormulaSeleccion::Analizar(seleccion);
    // The lambda turns each field into its checked SQL name, while the formula's values are
    // collected in c.parametros.
    const QString donde
        = f.Sql([&](const QString &tabla, const QString &campo) { return r.Sql(tabla, campo); },
            c.parametros);
    // An empty condition leaves the WHERE out, and the report takes every joined row.
    if (!donde.isEmpty())
        c.sql += QStringLiteral(" WHERE ") + donde;

    // Group keys lead the sort so that rows of one group come out together. They are written
    // without a direction, hence ascending.
    QStringList por;
    for (const auto &g : d.grupos) {
        const auto o = OrdenReporte::Analizar({g.clave});
        for (const auto &e : o)
            por << r.Sql(e.tabla, e.campo);
    }
    // One non-blank entry is enough for the caller's list to replace the layout's own order; the
    // two are not merged.
    const bool conOrden = std::any_of(
        orden.begin(), orden.end(), [](const QString &s) { return !s.trimmed().isEmpty(); });
    for (const auto &e : OrdenReporte::Analizar(conOrden ? orden : d.orden))
        por << r.Sql(e.tabla, e.campo) + (e.descendente ? QStringLiteral(" DESC") : QString());
    if (!por.isEmpty())
        c.sql += QStringLiteral(" ORDER BY ") + por.join(QStringLiteral(", "));
    return c;
}

DatosReporte::DatosReporte(QStringList columnas, std::vector<std::vector<QVariant>> filas)
    : columnas_(std::move(columnas))
    , filas_(std::move(filas))
{
    // Reads the member, since the parameter has been moved from. If a key repeats, its first
    // column wins.
    for (int i = 0; i < columnas_.size(); ++i) {
        if (!indice_.contains(columnas_[i]))
            indice_.insert(columnas_[i], i);
    }
}

QVariant DatosReporte::Valor(int fila, const QString &tabla, const QString &campo) const
{
    // A row outside the data gives a null value, so a caller may ask for a neighbour of the first
    // or last row.
    if (fila < 0 || fila >= Filas())
        return {};
    const auto it = indice_.constFind(Clave(tabla, campo));
    if (it == indice_.constEnd())
        return {};
    // Relies on each row having one value per column, as LeerDatosReporte builds them.
    return filas_[fila][*it];
}

bool DatosReporte::TieneColumna(const QString &tabla, const QString &campo) const
{
    return indice_.contains(Clave(tabla, campo));
}

ColumnasDeTabla ColumnasDeConexion(clsAccesoDatos &bd)
{
    // Holds the connection by reference, so the function must not outlive bd.
    return [&bd](const QString &tabla) {
        QString nombre = tabla;
        // The seven-character mark is dropped for the schema lookup only: "@ADMIN_X" is looked up
        // as "X", while the FROM text keeps the full name.
        if (nombre.startsWith(QLatin1String("@ADMIN_"), Qt::CaseInsensitive))
            nombre = nombre.mid(7);
        // The restrictions are catalog, schema and table name; the first two are left open.
        Recordset rs = bd.Conexion().OpenSchema(ado::adSchemaColumns, {{}, {}, nombre});
        QStringList columnas;
        for (; !rs.Eof(); rs.MoveNext())
            columnas << rs.Valor(QStringLiteral("COLUMN_NAME")).toString();
        return columnas;
    };
}

DatosReporte LeerDatosReporte(clsAccesoDatos &bd, const DisenoReporte &diseno,
    const QString &seleccion, const QStringList &orden)
{
    const ConsultaReporte c
        = ArmarConsultaReporte(diseno, seleccion, orden, ColumnasDeConexion(bd));
    Recordset rs;
    bd.Conexion().AbrirConsultaLectura(c.sql, c.parametros, rs);
    std::vector<std::vector<QVariant>> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<QVariant> fila;
        fila.reserve(c.columnas.size());
        // Read by position, because the result set names its columns c0, c1 and so on, not by
        // their table fields.
        for (int i = 0; i < c.columnas.size(); ++i)
            fila.push_back(rs.Fields(i).Value());
        filas.push_back(std::move(fila));
    }
    return DatosReporte(c.columnas, std::move(filas));
}
