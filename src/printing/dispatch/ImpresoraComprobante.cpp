/*
 * Looks up how a voucher type and letter is to be printed for a user: printer, copies, lines and
 * default destination. The steps run in order and share one recordset and the hallada flag: the
 * user's own row is tried first, then the row with no user, and the later steps copy fields only
 * if one was found. Results go back through the reference parameters.
 */
#include "ImpresoraComprobante.h"

#include "ErrorVB.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <limits>

namespace {

// The leading number of the text, to the nearest whole number (halves to even), as a
// 16-bit number; ErrorVB 6 when it does not fit.
short Entero16(const QVariant &valor)
{
    // Checked as 64 bits before narrowing: 32767 passes, while 32768 raises the error instead of
    // wrapping to -32768.
    const qint64 n = clsUtilidades::EnteroInicial(clsUtilidades::ValorCampo(valor));
    if (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max())
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<short>(n);
}

} // namespace

void ObtieneImpresoraComprobante(const QString &tc, const QString &letra, QString &impresora,
    short &copias, short &lineas, QString &destino, QString &usuario)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    auto lit = [&](const QString &v) { return bd.FormatoSql(v, QStringLiteral("'")); };
    Recordset rs;
    bool hallada = false;
    const QString base
        = QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = ") + lit(tc)
        + QStringLiteral(" AND LETRA = ") + lit(letra);
    EjecutarPasos(
        {
            {QStringLiteral("Usuario"),
                [&] {
                    // A blank user becomes computer and user name joined by a bar, such as
                    // "CAJA1|ANA". The caller's variable is changed too, so it receives the key
                    // used.
                    if (usuario.trimmed().isEmpty())
                        usuario = clsSistema::NombreEquipo() + QLatin1Char('|')
                            + clsSistema::NombreUsuario();
                }},
            {QStringLiteral("Fila del usuario"),
                [&] {
                    bd.AbrirRecordset(base + QStringLiteral(" AND USUARIO = ") + lit(usuario), rs);
                    hallada = !rs.Eof();
                }},
            {QStringLiteral("Fila compartida"),
                [&] {
                    // The user's row wins; a second query here would replace it in the shared
                    // recordset.
                    if (hallada)
                        return;
                    bd.AbrirRecordset(base + QStringLiteral(" AND USUARIO IS NULL"), rs);
                    hallada = !rs.Eof();
                    // With neither row, only printer and copies are reset. Lines and destination
                    // keep what the caller passed in.
                    if (!hallada) {
                        impresora.clear();
                        copias = 0;
                    }
                }},
            {QStringLiteral("Impresora"),
                [&] {
                    if (hallada)
                        impresora = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("impresora")))
                                        .toString()
                                        .trimmed();
                }},
            {QStringLiteral("Copias"),
                [&] {
                    // The conversion comes before the assignment, so a number that does not fit
                    // leaves the caller's value as it was.
                    if (hallada)
                        copias = Entero16(rs.Valor(QStringLiteral("CantCopias")));
                }},
            {QStringLiteral("Lineas"),
                [&] {
                    if (hallada)
                        lineas = Entero16(rs.Valor(QStringLiteral("CantLineas")));
                }},
            {QStringLiteral("Destino"),
                [&] {
                    if (hallada)
                        destino
                            = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("DestinoDefault")))
                                  .toString()
                                  .trimmed();
                }},
        },
        [](const ErrorVB &error, const QString &) {
            // An error in any step is recorded here, and the answer goes back to EjecutarPasos.
            return RegistraError(error, -1, QStringLiteral("ObtieneImpresoraComprobante"));
        });
    bd.CerrarRecordset(rs);
}
