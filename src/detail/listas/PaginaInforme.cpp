/*
 * Gathers a report page in memory and writes it to its path, running each risky part under one
 * error trap, and supplies the helpers that turn values and filter bounds into HTML and SQL text.
 * A writer opens the page, adds lines within parts, and saves at the end or on leaving early. The
 * guard at the end of a run frees a flag kept in the session.
 */
#include "PaginaInforme.h"

#include "DialectoSql.h"
#include "ErrorVB.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QFile>

namespace {

int Generar(const ErrorVB &error, const QString &)
{
    return clsUtilidades::MostrarError(error, -1, QStringLiteral("Generar"));
}

struct PaginaEnCurso
{
    bool enCurso = false;
};

} // namespace

PaginaInforme::PaginaInforme(const QString &ruta)
    : ruta_(ruta)
{ }

// The file is closed again when the lambda ends, so this only proves the path writable and empties
// it; the content arrives with Guardar. An empty path raises the same error as a failed open, with
// its own text.
bool PaginaInforme::Abrir()
{
    return Paso([this] {
        QFile archivo(ruta_);
        if (ruta_.isEmpty() || !archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVB(ErrorVB::AccesoArchivo,
                QStringLiteral("No se pudo escribir el archivo ") + ruta_ + QStringLiteral(": ")
                    + (ruta_.isEmpty() ? QStringLiteral("no se indicó el archivo")
                                       : archivo.errorString()));
    });
}

bool PaginaInforme::Paso(const std::function<void()> &accion)
{
    return EjecutarPaso(QStringLiteral("Generar"), accion, Generar);
}

bool PaginaInforme::Guardar()
{
    return Paso([this] { pagina_.Guardar(ruta_); });
}

QString Html(const QVariant &valor)
{
    return clsUtilidades::TextoRegional(valor).toHtmlEscaped();
}

// The fragment is appended unchanged, so it brings its own spacing. Adding A and then B gives "
// WHERE A AND B".
void CondicionFiltros::Agregar(const QString &fragmento)
{
    texto_ += (texto_.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
        + fragmento;
}

QString LiteralFecha(const clsAccesoDatos &bd, const QString &fecha)
{
    // The server reads a text of blanks as its first day.
    if (fecha.trimmed().isEmpty())
        return bd.Dialecto().LiteralFecha(QDate(1900, 1, 1));
    return bd.FormatoSqlFecha(fecha);
}

// A null QString is swapped for an empty one first, so the bound is formatted as a text and not as
// a null value.
QString LiteralTexto(const clsAccesoDatos &bd, const QString &texto)
{
    return bd.FormatoSql(QVariant(texto.isNull() ? QString(QLatin1String("")) : texto));
}

bool EsPatron(const QString &texto)
{
    return texto.contains(u'*') || texto.contains(u'%');
}

QString Patron(const QString &texto)
{
    return QString(texto).replace(u'*', u'%');
}

GuardaPaginaEnCurso::GuardaPaginaEnCurso()
{
    auto &estado = Sesion::Actual().Modulo<PaginaEnCurso>();
    if (estado.enCurso) {
        Dialogos().MsgBox(QStringLiteral("Ya se está generando una página. Espere a que termine "
                                         "e inténtelo de nuevo."),
            vb::OKOnly | vb::Exclamation, QStringLiteral("Generar"));
        return;
    }
    // Only the guard that set the flag has libre_ true, so a refused guard going out of scope
    // leaves the running writer's flag alone.
    estado.enCurso = true;
    libre_ = true;
}

GuardaPaginaEnCurso::~GuardaPaginaEnCurso()
{
    if (libre_)
        Sesion::Actual().Modulo<PaginaEnCurso>().enCurso = false;
}

QString BandaTitulo(const QString &titulo)
{
    return QStringLiteral("<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR "
                          "CLASS=TableTitulo><td ALIGN=center >")
        + titulo + QStringLiteral("</td><TD ALIGN=right ></td></TR></TABLE>&nbsp");
}

// The test is for an empty text, not a blank one: a date of spaces still adds a bound, which
// LiteralFecha turns into 01/01/1900.
void AgregarFechasYCuentas(CondicionFiltros &condicion, const clsAccesoDatos &bd,
    const QString &fechaDesde, const QString &fechaHasta, const QString &cuentaDesde,
    const QString &cuentaHasta)
{
    if (!fechaDesde.isEmpty())
        condicion.Agregar(QStringLiteral(" FECHA>=") + LiteralFecha(bd, fechaDesde));
    if (!fechaHasta.isEmpty())
        condicion.Agregar(QStringLiteral("  FECHA<=") + LiteralFecha(bd, fechaHasta));
    if (!cuentaDesde.isEmpty())
        condicion.Agregar(QStringLiteral("  CUENTA>=") + LiteralTexto(bd, cuentaDesde));
    if (!cuentaHasta.isEmpty())
        condicion.Agregar(QStringLiteral("  CUENTA<=") + LiteralTexto(bd, cuentaHasta));
}
