/*
 * Reads and writes settings rows found by key, in the main database (Cfg, CfgAux, GrabaDfg) and in
 * the secondary one (CfgQV, GrabaCfgQV). Each public function builds its statement, fills a
 * Lectura or an Escritura and hands it to the shared Leer or Grabar. Reads pass their errors to
 * RegistraError and may be left by the operator; writes catch the exceptions of their steps and
 * answer with a bool. A missing row normally reads as one space, not as an empty text, so callers
 * that test for blank must trim.
 */
#include "Configuracion.h"

#include "ManejoErrores.h"
#include "Moneda.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

namespace {

const QString TablaFija = QStringLiteral("TA_CONFIGURACION");

bool EsGrupoDatos(const QString &grupo)
{
    return grupo.compare(QLatin1String("DATOS"), Qt::CaseInsensitive) == 0;
}

QString TablaPrincipal()
{
    auto &sesion = Sesion::Actual();
    // Stores the fixed name in the session when none is set, so a setting can be read before the
    // settings load has run.
    if (sesion.gTablaConfiguracion.trimmed().isEmpty())
        sesion.gTablaConfiguracion = TablaFija;
    return sesion.gTablaConfiguracion;
}

QString Texto(const QVariant &valor)
{
    return clsUtilidades::ValorCampo(valor).toString();
}

// The value as the settings column keeps it: a text. Check-box states and numbers are
// written as VB writes them into a text column.
QString TextoValor(const QVariant &valor)
{
    const QVariant v = clsUtilidades::ValorCampo(valor);
    // Moneda is the program's own type and has no QMetaType constant to use as a case, so it is
    // tested ahead of the switch.
    if (v.userType() == qMetaTypeId<Moneda>())
        return v.value<Moneda>().ATextoLocal();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        // QString::number writes a point whatever the locale, so the replacement always yields a
        // decimal comma: 1234.5 is stored as "1234,5". Fifteen significant digits keep binary
        // noise out, so 0.1 gives "0,1".
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        return v.toString();
    }
}

struct Lectura
{
    QString sql;
    bool conAux = true; // Cfg and CfgQV give the auxiliary value; CfgAux returns it
    bool reintenta = false; // CfgQV retries the failing statement on vb::Retry
    QString rutina;
};

// Reads the first row of the statement. `dejo` tells the caller that the operator left
// the routine through the error box (the result is then empty).
QString Leer(clsAccesoDatos &bd, const Lectura &l, QString *valorAux, bool &dejo)
{
    QString resultado;
    Recordset rs;
    dejo = !EjecutarPasos(
        {
            {QStringLiteral("abrir"),
                [&] { bd.AbrirRecordset(l.sql, rs, nullptr, 0, 1, true, true); }},
            {QStringLiteral("leer"),
                [&] {
                    // Bof on a recordset just opened means that no row matched. The auxiliary text
                    // is cleared as well, so the caller does not take an old value for the one of
                    // this key.
                    if (rs.Bof()) {
                        resultado = QStringLiteral(" ");
                        if (l.conAux && valorAux)
                            valorAux->clear();
                    } else if (l.conAux) {
                        resultado = Texto(rs.Valor(QStringLiteral("Valor")));
                        if (valorAux)
                            *valorAux = Texto(rs.Valor(QStringLiteral("ValorAux")));
                    } else {
                        resultado = Texto(rs.Valor(QStringLiteral("Valoraux")));
                    }
                }},
            {QStringLiteral("cerrar"), [&] { bd.CerrarRecordset(rs); }},
        },
        [&](const ErrorVB &error, const QString &) { return RegistraError(error, -1, l.rutina); },
        OpcionesPaso::ConReintento(l.reintenta));
    // The operator may have left before the closing step ran, so the recordset is closed here, and
    // a value already read is dropped.
    if (dejo) {
        rs.Close();
        return {};
    }
    return resultado;
}

QString ConTema(const QString &clave, const QString &resultado)
{
    // Trimming covers both a stored blank and the space that Leer gives for a missing row.
    if (clave.compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0
        && resultado.trimmed().isEmpty())
        return QStringLiteral("1");
    return resultado;
}

QString Seleccion(clsAccesoDatos &bd, const QString &tabla, const QString &clave)
{
    // The key is trimmed as Grabar trims it before storing, so spaces around the argument do not
    // hide the row.
    return QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla
        + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + bd.FormatoSql(clave.trimmed());
}

// For the two date keys the whole statement goes to upper case, which agrees with the upper-case
// key that Grabar stores. Callers append their group or value filter first, so the filter text is
// converted too.
QString EnMayusculasSiFecha(const QString &clave, const QString &sql)
{
    const QString k = clave.trimmed();
    if (k.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0
        || k.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0)
        return sql.toUpper();
    return sql;
}

// One row to write: the statement that finds it and the values for its columns. With borrar set,
// the statement alone serves to find the row to delete.
struct Escritura
{
    QString sql;
    QString clave;
    QVariant valor;
    QString valorAux;
    bool politicaNegocio = false;
    QString grupo;
    bool recortar = true;
    bool recortarAux = true;
    bool borrar = false;
};

// Every step runs even when an earlier one failed; the result tells whether all of them
// did their part.
bool Grabar(clsAccesoDatos &bd, const Escritura &e)
{
    bool bien = true;
    // Notes a failure and lets the next step run, so closing the recordset is still tried after an
    // error.
    const auto paso = [&bien](const std::function<void()> &accion) {
        try {
            accion();
        } catch (const std::exception &) {
            bien = false;
        }
    };
    Recordset rs;
    bool borrado = false;
    paso([&] { bd.AbrirRecordset(e.sql, rs, &bd.Conexion(), 2, 3, true, true); });
    paso([&] {
        // No match leads to a new row and a match is edited in place, so callers need not know
        // whether the key exists.
        if (rs.Bof()) {
            // Asked to delete a row that is not there: nothing to do (no row is added).
            if (e.borrar) {
                borrado = true;
                return;
            }
            rs.AddNew();
        } else if (e.borrar) {
            rs.Delete();
            borrado = true;
        } else {
            rs.MoveFirst();
        }
    });
    // Once the row is deleted, or was not there to delete, no column may be written and no update
    // made.
    if (!borrado) {
        paso([&] { rs.Fields(QStringLiteral("Grupo")).SetValue(e.grupo); });
        // Keys are stored in one form: " periodo " becomes "PERIODO".
        paso([&] { rs.Fields(QStringLiteral("Clave")).SetValue(e.clave.trimmed().toUpper()); });
        paso([&] {
            const QString valor = TextoValor(e.valor);
            rs.Fields(QStringLiteral("Valor")).SetValue(e.recortar ? valor.trimmed() : valor);
        });
        paso([&] { rs.Fields(QStringLiteral("PoliticaNegocio")).SetValue(e.politicaNegocio); });
        // An empty auxiliary text leaves the stored one as it is. To blank the column, pass a
        // space with trimming on: it is not empty here, but it is written as an empty text.
        if (!e.valorAux.isEmpty())
            paso([&] {
                rs.Fields(QStringLiteral("valoraux"))
                    .SetValue(e.recortarAux ? e.valorAux.trimmed() : e.valorAux);
            });
        paso([&] { rs.Update(); });
    }
    paso([&] { bd.CerrarRecordset(rs); });
    return bien;
}

} // namespace

QString Cfg(const QString &clave, QString *valorAux, const QString &grupo)
{
    auto &bd = Sesion::Actual().gBD();
    // Returns without running a query or showing an error, and leaves valorAux untouched.
    if (!bd.Conectado())
        return {};
    Lectura l;
    l.rutina = QStringLiteral("Cfg");
    l.sql = Seleccion(bd, TablaPrincipal(), clave);
    // The group "DATOS" adds no filter, so the key is then found in whatever group its row has.
    if (!EsGrupoDatos(grupo))
        l.sql += QStringLiteral(" AND GRUPO =") + bd.FormatoSql(grupo);
    l.sql = EnMayusculasSiFecha(clave, l.sql);
    bool dejo = false;
    const QString resultado = Leer(bd, l, valorAux, dejo);
    // When the operator left the read, the empty text is returned as it is; ConTema would turn it
    // into "1" for THEME, as if the setting had been read.
    return dejo ? resultado : ConTema(clave, resultado);
}

QString CfgAux(const QString &clave, const QString &valor)
{
    auto &bd = Sesion::Actual().gBD();
    Lectura l;
    l.rutina = QStringLiteral("CfgAux");
    l.conAux = false;
    l.sql = Seleccion(bd, TablaPrincipal(), clave);
    // The value narrows the search among rows sharing a key; when it is empty, the first row
    // returned for the key is used.
    if (!valor.isEmpty())
        l.sql += QStringLiteral(" AND VALOR = ") + bd.FormatoSql(valor);
    l.sql = EnMayusculasSiFecha(clave, l.sql);
    bool dejo = false;
    return Leer(bd, l, nullptr, dejo);
}

QString CfgQV(const QString &clave, QString *valorAux)
{
    auto &bd = Sesion::Actual().gBDSecundaria();
    Lectura l;
    l.rutina = QStringLiteral("CfgQV");
    l.reintenta = true;
    // The fixed table name is used because the name kept in the session serves the main database.
    l.sql = EnMayusculasSiFecha(clave, Seleccion(bd, TablaFija, clave));
    bool dejo = false;
    const QString resultado = Leer(bd, l, valorAux, dejo);
    return dejo ? resultado : ConTema(clave, resultado);
}

bool GrabaDfg(const QString &clave, const QVariant &valor, const QString &valorAux,
    bool politicaNegocio, const QString &grupo, bool recortar, bool borrar)
{
    auto &sesion = Sesion::Actual();
    auto &bd = sesion.gBD();
    // Before the first read or the settings load the table name is still empty: the
    // write goes to the same table the reads use.
    const QString tabla
        = sesion.gTablaConfiguracion.trimmed().isEmpty() ? TablaFija : sesion.gTablaConfiguracion;
    Escritura e;
    e.sql = QStringLiteral("SELECT * FROM ") + tabla
        + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + bd.FormatoSql(clave.trimmed());
    // With "DATOS" the row is found by key alone, and Grabar still writes the group, so a row
    // found in another group takes on "DATOS".
    if (!EsGrupoDatos(grupo))
        e.sql += QStringLiteral(" AND GRUPO = ") + bd.FormatoSql(grupo);
    e.clave = clave;
    e.valor = valor;
    e.valorAux = valorAux;
    e.politicaNegocio = politicaNegocio;
    e.grupo = grupo;
    e.recortar = recortar;
    // One flag governs the trimming of both texts here, while GrabaCfgQV trims the auxiliary text
    // in any case.
    e.recortarAux = recortar;
    e.borrar = borrar;
    return Grabar(bd, e);
}

bool GrabaCfgQV(const QString &clave, const QVariant &valor, const QString &valorAux,
    bool politicaNegocio, const QString &grupo, bool recortar)
{
    auto &bd = Sesion::Actual().gBDSecundaria();
    Escritura e;
    // The row is found by key alone, whatever grupo says; the group is only written to it. Since
    // borrar keeps its default, this function does not delete.
    e.sql = QStringLiteral("SELECT * FROM ") + TablaFija
        + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + bd.FormatoSql(clave.trimmed());
    e.clave = clave;
    e.valor = valor;
    e.valorAux = valorAux;
    e.politicaNegocio = politicaNegocio;
    e.grupo = grupo;
    e.recortar = recortar;
    e.recortarAux = true;
    return Grabar(bd, e);
}
