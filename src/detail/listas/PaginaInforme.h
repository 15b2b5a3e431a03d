#pragma once

#include "PaginaAnsi.h"

#include <QString>
#include <QVariant>
#include <functional>

class clsAccesoDatos;

// A report page written at the caller's path: lines in Windows-1252 with CR LF, every part
// of the writer run under one error trap named "Generar". On an error the operator is shown
// the error box and answers: Retry runs the part again, Ignore goes on with the next part,
// any other answer leaves. What was written up to then is saved in either case, so the file
// never stays empty when some of it could be written.
class PaginaInforme
{
public:
    explicit PaginaInforme(const QString &ruta);

    // Creates or empties the file, so that a path that cannot be written is told before any
    // query runs. False when the operator leaves.
    bool Abrir();
    void Linea(const QString &linea) { pagina_.Escribir(linea); }
    // Runs one part under the trap; false when the operator leaves.
    bool Paso(const std::function<void()> &accion);
    // Writes what the page holds to the file (under the trap). False when it could not be
    // written and the operator left.
    bool Guardar();

    const QByteArray &Contenido() const { return pagina_.Contenido(); }

private:
    QString ruta_;
    PaginaAnsi pagina_;
};

// A writer that lets the event loop run between rows holds one of these while it works: a
// second such writer started meanwhile (from a handler that ran in between) is told so and
// writes nothing.
class GuardaPaginaEnCurso
{
public:
    GuardaPaginaEnCurso();
    ~GuardaPaginaEnCurso();
    GuardaPaginaEnCurso(const GuardaPaginaEnCurso &) = delete;
    GuardaPaginaEnCurso &operator=(const GuardaPaginaEnCurso &) = delete;
    // False when another page was being written: the operator has been told.
    bool Libre() const { return libre_; }

private:
    bool libre_ = false;
};

// A value from the database as the pages show it: the regional text form (dates dd/mm/yyyy
// with the time when there is one, numbers with the decimal comma and no grouping, Null as
// nothing) with "&", "<", ">" and '"' written as entities, so that a value can never add
// markup or a link to the page.
QString Html(const QVariant &valor);

// The conditions of a list's filters: each one joined by " WHERE " to the first (when the
// text gathered so far, trimmed, is empty) and by " AND " to the others, then its fragment.
class CondicionFiltros
{
public:
    void Agregar(const QString &fragmento);
    const QString &Texto() const { return texto_; }

private:
    QString texto_;
};

// The title band that opens every report page below its head.
QString BandaTitulo(const QString &titulo);

// The date bounds (es-AR dates, on FECHA) and the account bounds (on CUENTA) of a page, in
// this order, each one that is not the empty text added to the condition.
void AgregarFechasYCuentas(CondicionFiltros &condicion, const clsAccesoDatos &bd,
    const QString &fechaDesde, const QString &fechaHasta, const QString &cuentaDesde,
    const QString &cuentaHasta);

// The bound of a filter as an SQL literal: a date bound is read as an es-AR date
// ("dd/mm/yyyy [hh:mm[:ss]]") and written in the engine's form; a bound of blanks is the
// server's first day, 01/01/1900, as the server reads a blank date text; any other text is
// no date (ErrorVB 13, before the query runs). Any other bound is a text literal with its
// apostrophes doubled.
QString LiteralFecha(const clsAccesoDatos &bd, const QString &fecha);
QString LiteralTexto(const clsAccesoDatos &bd, const QString &texto);

// A filter text holding "*" or "%" is a LIKE pattern, "*" standing for "%".
bool EsPatron(const QString &texto);
QString Patron(const QString &texto);
