#pragma once

#include "PaginaAnsi.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class clsAccesoDatos;
class Recordset;

// What every page writer of the program shares: the lines gathered in memory, the queries
// on the main connection, the values in their plain text form (HTML-escaped), and the
// error path "Generar" (retry the step, go on with the next one, or leave the page).
//
// The page is kept in memory while it is written and saved at the end, also when the
// operator leaves after a failure: what was written so far is the page. Since nothing is
// closed before the operator answers, a retried step really runs again.
class EscritorPagina
{
public:
    EscritorPagina();
    virtual ~EscritorPagina() = default;

    // The clock of the date the pages show as today's, read each time a page is written
    // (tests set it; none: the workstation's clock).
    std::function<QDate()> reloj;

    // The lines written by the last run.
    const QByteArray &Contenido() const { return pagina_.Contenido(); }
    // False when the operator left the page after a failure, or the file was not written.
    bool Completa() const { return completa_; }
    // True when the last run saved its file.
    bool Guardada() const { return guardada_; }

protected:
    // Today's date as the page being written shows it.
    QDate Hoy() const;

    // Runs the page's steps and then saves the file at the path (a step of its own).
    void Ejecutar(const QString &ruta, const std::function<void()> &pasos);

    // One unit of the page under the error path; leaving ends the whole run.
    void Paso(const std::function<void()> &accion);
    void Escribir(const QString &linea);
    // Opens a read-only query on the main connection.
    void Abrir(const QString &sql, Recordset &rs);
    clsAccesoDatos &Bd() const;

    // A value as a literal of the statement (through the connection's FormatoSql).
    QString Sql(const QVariant &valor) const;
    // A value in its plain text form (null gives nothing), HTML-escaped.
    static QString Html(const QVariant &valor);
    // The same, blanks removed from both ends.
    static QString HtmlRecortado(const QVariant &valor);
    // A field of the current row in its plain text form, HTML-escaped.
    static QString Campo(const Recordset &rs, const QString &nombre);
    // One column of the row of a table whose key column holds the key; empty when none.
    QString Buscar(const QString &tabla, const QVariant &clave, const QString &campo,
        const QString &campoClave) const;
    // The setting "NOMBRE" (group DATOS), escaped; one blank when it is missing.
    static QString NombreEmpresa();
    // True for a true logical value; null and empty are false.
    static bool Verdadero(const QVariant &valor);

    // --- Pieces the pages share ---

    // A list: opens the query; when it is empty writes nothing (unless `siempre`), else the
    // heading line, one line per row ("<TR VALIGN=TOP>" + the row's cells + "</TR>") and
    // "</TABLE>". `trasFila`, when given, is a step of its own after each row's line.
    void Lista(const QString &sql, const QString &encabezado,
        const std::function<QString(const Recordset &)> &fila, bool siempre = false,
        const std::function<void(const Recordset &)> &trasFila = {});
    // The company line: the company name and today's date.
    QString LineaEmpresa() const;
    // The action history of the query (TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER);
    // `bajaModificacion` is the page's word for the code "B".
    void Historial(
        const QString &sql, const QString &bajaModificacion = QStringLiteral("BAJA/MODIF"));
    // The business-unit line of a header row (UNegocio, unegociodescripcion).
    void LineaUnidadNegocio(const Recordset &cab);
    // The link line to the voucher's accounting entry; `sufijo` follows the letter.
    void LineaAsiento(const QString &tc, const QString &sucursal, const QString &numero,
        const QString &letra, const QString &sufijo = {});
    // The title line: `nombre` (the type's description and " - ", or the type and " "),
    // branch and number, a blank and the letter; `cierre` ends the line.
    QString LineaTitulo(const QString &nombre, const QString &clave, const QString &cierre) const;
    // Looks the type up in the table (CODIGO, DESCRIPCION) and writes the title line: with a
    // description the line leaves its table open; without one it shows the type and closes
    // it.
    void Titulo(const QString &tabla, const QString &iTc, const QString &iSucursal,
        const QString &iNumero, const QString &iLetra);
    // The cell of a link to a voucher, as the related-voucher lists write it.
    static QString CeldaEnlace(const QString &t, const QString &s, const QString &n,
        const QString &l, const QString &texto, const QString &sufijo = {});
    // Applications of older data may lack their stored voucher ids (IDCOMPROBANTE,
    // IDCOMPROBANTE_ORIGEN): the pages then find and show the voucher by its branch, number
    // and letter.
    //
    // The condition "id column = id", or, on a row without the id, the three part columns
    // equal to the parts (fitted to 4, 8 and 4).
    QString CondicionIdAplicacion(const QString &columnaId, const QStringList &columnasPartes,
        const QString &id, const QString &sucursal, const QString &numero,
        const QString &letra) const;
    // The same for a join: `otroId` equal to the id column, or, on a row without the id, to
    // the three part columns run together. Written as one equality, so that the other
    // table's index on its id finds the row.
    QString UnionIdAplicacion(
        const QString &columnaId, const QStringList &columnasPartes, const QString &otroId) const;
    // The id field of the current row, or its three part fields run together when it is
    // empty; HTML-escaped.
    static QString IdAplicacion(
        const Recordset &rs, const QString &campoId, const QStringList &camposPartes);
    // The origin voucher's part columns of an application row, and the row's own.
    static inline const QStringList PartesOrigen = {QStringLiteral("SUCURSAL_ORIGEN"),
        QStringLiteral("NUMERO_ORIGEN"), QStringLiteral("LETRA_ORIGEN")};
    static inline const QStringList PartesPropias
        = {QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"), QStringLiteral("LETRA")};

    // The action word of an audit row's type.
    static QString PalabraAccion(
        const QVariant &tipo, const QString &bajaModificacion = QStringLiteral("BAJA/MODIF"));

    static inline const QString Apertura
        = QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>");
    static inline const QString Tabla
        = QStringLiteral("<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>");
    static inline const QString CeldaDerecha
        = QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>");
    static inline const QString CeldaSimple = QStringLiteral("<TD CLASS=TableROWDetalle>");
    static inline const QString Fin = QStringLiteral("</TD>");
    static inline const QString TituloLista
        = QStringLiteral("<FONT SIZE=1 FACE=' Times New Roman '><B>");

private:
    PaginaAnsi pagina_;
    bool completa_ = true;
    bool guardada_ = false;
};
