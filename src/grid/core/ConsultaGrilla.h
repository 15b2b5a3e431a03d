#pragma once

#include "AliasCampos.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class clsAccesoDatos;
struct ColumnaResultado;

// What the data grid control knows of its query, apart from any window: the paged
// statement of a page, the count, the column lists, the search condition and the sort.
// The control keeps one and reads and writes its members as properties.
class ConsultaGrilla
{
public:
    // --- Properties (the control's) ---
    QString Sql;
    QString PrimaryKey = QStringLiteral("ID");
    int PageSize = 4000;
    int Find = 2; // 1 current page, 2 all pages
    int Order = 1; // 1 one column, 2 several
    int OrdenSent = 0; // 0 natural, 1 asc, 2 desc, 3 keep OrderBy
    QString OrderBy;
    QString CamposSel;
    QString Campos;
    QString OrdinalSel;
    int FormatDate = 103;

    // --- State of a load ---
    AliasCampos Alias;
    QString gFiltroBusqueda;
    QString gCondicionWhere;
    QString gTablaConsulta;
    QString gSqlExportar;
    QString gListaCampos;
    QString gListaCamposSel;
    // Names (upper case, no brackets) of the date-time columns of the query.
    QSet<QString> gColumnasFecha;
    qint64 gTotalRegistros = 0;

    // Rows per page the records-per-page box accepts.
    static constexpr int MinimoPorPagina = 1;
    static constexpr int MaximoPorPagina = 2000;

    // The query is shown unpaged ("join", "group by") or run as it stands ("exec ").
    bool SinPaginar() const;
    bool EsProcedimiento() const;
    // The table text after " FROM " (up to " where" or the next blank).
    static QString TablaDe(const QString &sql);
    // The key column ("ID" when PrimaryKey is empty; the property takes it).
    QString Clave();

    // --- Pages ---
    static int CantidadPaginas(qint64 registros, int porPagina);
    // The rows of the pages before `pagina`.
    qint64 Salto(int pagina) const { return qint64(PageSize) * (pagina - 1); }

    // The WHERE text of a load (sets gCondicionWhere).
    void ObtenerWhere();
    // The page part of the statement (FROM the derived table); empty for unpaged queries.
    QString ArmarSqlPagina(int pagina);
    // The whole statement of a page: the column list, the page part, the condition and
    // the order; the query as it stands when it cannot be paged. Builds the sort from the
    // heading of the sort column first (ArmarOrden) unless `conOrden` is false.
    QString SentenciaPagina(int pagina);
    // The text whose rows are counted (also what the export runs, gSqlExportar) and the
    // statement that counts them; the count statement is empty when the rows must be
    // counted by reading them (a stored procedure).
    QString SentenciaResultado() const;
    QString SentenciaConteo() const;
    // The order of a page: OrderBy with the key appended when it does not already sort
    // by it, so that pages neither repeat nor skip rows of equal values.
    QString OrdenEstable();

    // --- Columns ---
    // The text opened to learn the columns: a single row of the query.
    QString SentenciaSonda() const;
    // Fills Campos, gListaCampos and gColumnasFecha from the probe's columns; returns the
    // entries of the search-field list after "Todos".
    QStringList CargarCampos(const std::vector<ColumnaResultado> &columnas);
    // The column list of a page statement (the chosen columns, or all).
    QString ListaSeleccion() const;
    // After the column chooser: the chosen columns (`elegidos`, the chooser's answer
    // with the key last), the probe of their types, the new order of all columns.
    void AplicarEleccion(const QString &elegidos, const std::vector<ColumnaResultado> &sonda,
        const QString &ordinales, const QString &camposOrden);
    QString SentenciaSondaEleccion(const QString &elegidos) const;

    // --- Search and sort ---
    struct Condicion
    {
        QString texto; // empty when no column takes part
        QString error; // the message for a date column searched with no date
    };
    // The condition of an all-pages search of `texto` in the column `campo` ("Todos":
    // every heading in `encabezados`). Literals go through the connection's FormatoSql.
    Condicion ArmarCondicion(const clsAccesoDatos &bd, const QString &texto, const QString &campo,
        const QStringList &encabezados) const;
    // Adds a condition to the accumulated search.
    void AgregarFiltro(const QString &condicion);
    // The sort text for the heading of the current column; the status-bar text.
    QString ArmarOrden(const QString &encabezadoColumna);
    bool EsColumnaFecha(const QString &nombre) const;

    // The saved VALOR of the chosen columns, and back.
    static QString ValorGuardado(const QString &camposSel);
    static QString DesdeValorGuardado(const QString &valor);
};
