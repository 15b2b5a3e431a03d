/*
 * Closes a delivery trip and moves ticked vouchers to another zone, writing through the session's
 * connection and telling the operator the outcome by message box. Finalizar passes fixed gates:
 * the question, the recording, the date check, the UPDATE and the count of rows it touched; the
 * first that fails decides the result and nothing after it runs. MoverComprobantes lets
 * SentenciasMover build one statement per ticked voucher and runs them all in one
 * TransaccionGuion, confirmed only when every statement ran.
 */
#include "FinalizacionViaje.h"

#include "ErrorVB.h"
#include "FechaServidor.h"
#include "RegistroCobranza.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TransaccionGuion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

const QString FinalizacionViaje::ConsultaZonas
    = QStringLiteral("select zona from ma_cuentasadic group by zona");
const QString FinalizacionViaje::ArchivoConsultas = QStringLiteral("CONSULTAS.QVT");
const QString FinalizacionViaje::CampoZona = QStringLiteral("zona");
const QString FinalizacionViaje::Pregunta
    = QStringLiteral("Este proceso Finaliza el reparto, ya no será posible modificarlo\r\n"
                     "Desea finalizar el reparto?");
const QString FinalizacionViaje::Finalizado = QStringLiteral("EL REPARTO HA SIDO FINALIZADO");
const QString FinalizacionViaje::ErrorAlFinalizar = QStringLiteral("ERROR AL FINALIZAR EL REPARTO");

namespace {

const QString Titulo = QStringLiteral("ATENCION");

} // namespace

FinalizacionViaje::Finalizacion FinalizacionViaje::Finalizar(const EntradaFinalizacion &entrada)
{
    if (Dialogos().MsgBox(Pregunta, vb::YesNo | vb::Question, QStringLiteral("Atencion"))
        != vb::Yes)
        return Finalizacion::Cancelada;

    bool grabada = false;
    try {
        // An entry without a recording callback counts as recorded, so the finish goes straight on
        // to the guide and the date.
        grabada = !entrada.grabar || entrada.grabar();
    } catch (...) {
        // The recording reports its own errors; one that escapes it counts as not recorded.
        grabada = false;
    }
    if (!grabada) {
        Dialogos().MsgBox(QStringLiteral("El reparto no fue finalizado: quedaron cobranzas "
                                         "marcadas sin grabar."),
            vb::OKOnly | vb::Critical, Titulo);
        return Finalizacion::GrabacionFallida;
    }

    const QString guia = entrada.guia ? entrada.guia() : QString();
    QString fecha = entrada.fecha ? entrada.fecha() : QString();
    auto &bd = Sesion::Actual().gBD();
    // An empty date box finishes the trip on the server's date. A text that is no date
    // fails as the server's date conversion fails the statement: the trip stays open.
    if (fecha.trimmed().isEmpty())
        fecha = FechaServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    long afectados = 0;
    bool correcto = false;
    // This reading is just a gate: LiteralFecha converts the same text again for the statement. A
    // text it can't read leaves `correcto` false and ends in the error message below.
    if (clsUtilidades::LeerFechaEsAr(fecha)) {
        try {
            const QString sql = QStringLiteral("UPDATE MV_VIAJES SET FECHA_FINALIZACION = ")
                + RegistroCobranza::LiteralFecha(bd, fecha)
                + QStringLiteral(" WHERE IDCOMPROBANTE = ")
                + bd.FormatoSql(guia, QStringLiteral("'"));
            correcto = bd.Ejecutar(sql, &afectados);
        } catch (...) {
            // A closed connection: the trip is not touched.
            correcto = false;
        }
    }
    if (!correcto) {
        Dialogos().MsgBox(ErrorAlFinalizar, vb::OKOnly | vb::Critical, Titulo);
        return Finalizacion::Error;
    }
    // An UPDATE that matches no row still runs without error, so the row count is what tells an
    // unknown guide from a finished trip.
    if (afectados == 0) {
        Dialogos().MsgBox(QStringLiteral("No se encontró el reparto ") + guia.trimmed()
                + QStringLiteral(": no se finalizó ningún reparto."),
            vb::OKOnly | vb::Critical, Titulo);
        return Finalizacion::SinViaje;
    }
    Dialogos().MsgBox(Finalizado, vb::OKOnly | vb::Critical, Titulo);
    return Finalizacion::Finalizada;
}

QStringList FinalizacionViaje::SentenciasMover(
    const clsAccesoDatos &bd, const QString &zona, const std::vector<FilaZona> &filas)
{
    QStringList sentencias;
    for (const FilaZona &fila : filas) {
        if (!fila.marcada)
            continue;
        // The type loses its blanks while the identifier is joined as read: branch 0001, number
        // 00001234 and letter A give 000100001234A.
        const QString tipo = fila.documento.Tipo();
        const QString id = fila.documento.IdComprobante();
        sentencias << QStringLiteral("\r\n update v_mv_cpte set idpalm=")
                + bd.FormatoSql(zona, QStringLiteral("'")) + QStringLiteral(" where idcomprobante=")
                + bd.FormatoSql(id, QStringLiteral("'")) + QStringLiteral(" and tc=")
                + bd.FormatoSql(tipo, QStringLiteral("'"));
    }
    return sentencias;
}

bool FinalizacionViaje::MoverComprobantes(const QString &zona, const std::vector<FilaZona> &filas)
{
    if (zona.isEmpty())
        return false;
    auto &bd = Sesion::Actual().gBD();
    const QStringList sentencias = SentenciasMover(bd, zona, filas);
    // With nothing ticked no transaction is opened; the closing message still shows and the result
    // is false.
    if (!sentencias.isEmpty()) {
        TransaccionGuion transaccion(bd);
        // Confirmar runs only after Ejecutar succeeded; either failure shows the transaction's own
        // error text.
        if (!transaccion.Ejecutar(sentencias) || !transaccion.Confirmar()) {
            Dialogos().MsgBox(transaccion.Error().Description, vb::OKOnly, QString());
            return false;
        }
    }
    Dialogos().MsgBox(QStringLiteral("Proceso Finalizado"), vb::OKOnly, QString());
    return !sentencias.isEmpty();
}
