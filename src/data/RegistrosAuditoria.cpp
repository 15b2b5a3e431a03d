/*
 * Records failed scripts in AUX_ERR and voucher actions in V_MV_CPTEACCIONES. An error is first
 * gathered into a FilaError and handed to the connection, which decides when it can be written. An
 * action is built in the shared list gCamposSql and inserted at once, so it belongs to whatever
 * transaction is open and is undone with it. The overloads taking constant text work on a copy and
 * call the main ones.
 */
#include "RegistrosAuditoria.h"
#include "Pasos.h"

#include "FechaServidor.h"
#include "Formatos.h"
#include "ManejoErrores.h"
#include "Recordset.h"
#include "SentenciasSql.h"
#include "Sesion.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <functional>

namespace {

// The columns of one AUX_ERR row, as they stand when the error is recorded.
struct FilaError
{
    QString proceso;
    QString fecha;
    int numero = 0;
    QString descripcion;
    QString sql;
    QString pc;
    QString usuario;
};

// Guards each step separately, so a column that cannot be set does not keep the others, or the
// Update, from being tried.
void EscribirFilaError(clsAccesoDatos &bd, const FilaError &f)
{
    Recordset rs;
    // The row read here is not changed: the query only supplies an updatable recordset with the
    // table's columns, to which AddNew adds a row.
    SeguirSiFalla([&] {
        bd.AbrirRecordset(
            QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, nullptr, 2, 3);
    });
    SeguirSiFalla([&] { rs.AddNew(); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("Proceso")).SetValue(f.proceso); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("Fecha")).SetValue(f.fecha); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("Error")).SetValue(f.numero); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("Descripcion")).SetValue(f.descripcion); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("Sql")).SetValue(f.sql); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("PC")).SetValue(f.pc); });
    SeguirSiFalla([&] { rs.Fields(QStringLiteral("Usuario")).SetValue(f.usuario); });
    SeguirSiFalla([&] { rs.Update(); });
    SeguirSiFalla([&] { bd.CerrarRecordset(rs); });
}

} // namespace

void RegistrarErrorBD(const QString &sql, QString &proceso, int numero, const QString &descripcion)
{
    if (proceso.isEmpty())
        proceso = Sesion::NombreEjecutable();
    auto &s = Sesion::Actual();
    FilaError fila;
    fila.proceso = proceso;
    fila.numero = numero;
    fila.usuario = s.gUsuario;
    // Uses the workstation's clock, so recording an error needs no further query for the date. If
    // the formatting fails, the row goes out with an empty date.
    SeguirSiFalla([&] {
        fila.fecha = AplicarFormatoFecha(QDateTime::currentDateTime(), FormatoFechaHora());
    });
    SeguirSiFalla([&] {
        // Masking comes before the cut to 250. The other way round, a secret split by the cut
        // might no longer be recognised.
        fila.descripcion = clsUtilidades::AlinearIzquierda(OcultarSecretos(descripcion), 250);
    });
    SeguirSiFalla([&] { fila.sql = OcultarSecretos(sql); });
    SeguirSiFalla([&] { fila.pc = clsSistema::NombreEquipo(); });
    // The write may run after this function has returned, so the row is captured by value. The
    // connection is captured by reference and has to live until the transaction ends.
    auto &bd = s.gBD();
    // Inside a transaction the row would be undone with the work it records: it is
    // written once that transaction ends, committed or rolled back.
    SeguirSiFalla(
        [&] { bd.Conexion().TrasLaTransaccion([&bd, fila] { EscribirFilaError(bd, fila); }); });
}

// For callers with constant text: the executable name that replaces an empty process stays in the
// copy.
void RegistrarErrorBD(
    const QString &sql, const QString &proceso, int numero, const QString &descripcion)
{
    QString copia = proceso;
    RegistrarErrorBD(sql, copia, numero, descripcion);
}

void RegistrarAccionCpte(const QString &tipoComprobante, const QString &idComprobante,
    QString &complemento, bool alta, bool modificacion, bool, const QString &textoLibre,
    const QString &cuenta, bool error)
{
    // Done before anything that can fail, so the caller sees "0" even when no row is written.
    if (complemento.isEmpty())
        complemento = QStringLiteral("0");
    auto &s = Sesion::Actual();
    auto &bd = s.gBD();
    SeguirSiFalla([&] {
        const auto texto = [&bd](const QString &valor) { return bd.FormatoSql(valor); };
        // The order of the tests settles conflicting flags: with alta and modificacion both true
        // the action is "A", and with error it is "ER" whatever the others say.
        const QString accion = error ? QStringLiteral("ER")
            : alta                   ? QStringLiteral("A")
            : modificacion           ? QStringLiteral("M")
                                     : QStringLiteral("B");
        // Replaces whatever the shared list held, so this must not be called while another
        // statement is being built in it. The values are finished SQL text, which is why the empty
        // ProcesoLote is written with its own quotes.
        gCamposSql() = {
            {QStringLiteral("TC"), texto(clsUtilidades::TextoAncho(tipoComprobante.trimmed(), 4))},
            {QStringLiteral("IdComprobante"), texto(idComprobante)},
            {QStringLiteral("IdComplemento"), bd.FormatoSql(complemento, QStringLiteral("@"))},
            {QStringLiteral("Tipo_accion"), texto(accion)},
            {QStringLiteral("FECHAHORA"), bd.FormatoSql(FechaServidor())},
            {QStringLiteral("Usuario"), texto(s.gUsuario)},
            {QStringLiteral("PC"), texto(clsSistema::NombreEquipo())},
            {QStringLiteral("SYSTEMUSER"),
                texto(clsUtilidades::AlinearIzquierda(textoLibre, 255).trimmed())},
            {QStringLiteral("Proceso"),
                texto(clsUtilidades::AlinearIzquierda(Sesion::NombreEjecutable().trimmed()
                        + QStringLiteral(" ") + s.gParametroAdicional,
                    255))},
            {QStringLiteral("ProcesoLote"), QStringLiteral("''")},
            {QStringLiteral("Cuenta"),
                texto(clsUtilidades::AlinearIzquierda(cuenta.trimmed(), 15).trimmed())},
        };
        QString sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
        ArmaValoresInsert(sql, gCamposSql(), true);
        bd.Ejecutar(sql);
    });
    // The list is left erased whatever happened.
    gCamposSql().clear();
}

void RegistrarAccionCpte(const QString &tipoComprobante, const QString &idComprobante,
    const QString &complemento, bool alta, bool modificacion, bool sinEfecto,
    const QString &textoLibre, const QString &cuenta, bool error)
{
    // Takes the "0" that replaces an empty complement, leaving the caller's text alone.
    QString copia = complemento;
    RegistrarAccionCpte(tipoComprobante, idComprobante, copia, alta, modificacion, sinEfecto,
        textoLibre, cuenta, error);
}
