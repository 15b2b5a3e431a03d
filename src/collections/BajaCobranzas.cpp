/*
 * Deletes or cancels a trip's documents on the operator's command. The public commands check the
 * selected row, ask for confirmation and build a list of DELETE statements from the row's document
 * key. Anular then runs the list as one transaction and shows the outcome. The result tells the
 * caller two separate things: whether rows were deleted and committed, and which list to load
 * again. No state is kept between calls; the database comes from the session each time.
 */
#include "BajaCobranzas.h"

#include "DisenoListas.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TransaccionGuion.h"
#include "clsAccesoDatos.h"

const QString BajaCobranzas::Anulado = QStringLiteral("Comprobante Anulado");
const QString BajaCobranzas::ErrorAlAnular
    = QStringLiteral("Se produjo un error al anular el comprobante");

namespace {

// `documento` is the type and number already joined for reading, such as "CB 000100001234X"; it
// goes into the message as it comes.
QString NadaQueAnular(const QString &documento)
{
    return QStringLiteral("No se encontró el comprobante ") + documento
        + QStringLiteral(" en la base de datos: no se anuló nada.");
}

// Runs the deletions in one transaction and tells the operator how it went. True when
// rows were deleted and committed.
bool Anular(const QStringList &sentencias, const QString &documento)
{
    auto &bd = Sesion::Actual().gBD();
    // Statements, count and commit all go through this one object, so the entry lines,
    // applications and links of a document go together or not at all.
    TransaccionGuion transaccion(bd);
    if (!transaccion.Ejecutar(sentencias)) {
        Dialogos().MsgBox(
            BajaCobranzas::ErrorAlAnular, vb::OKOnly | vb::Information, QStringLiteral("Atencion"));
        return false;
    }
    // Statements can run without error and still match nothing, for example when the row on screen
    // was already deleted elsewhere. That case gets its own message, so the operator isn't told
    // that something was cancelled.
    if (transaccion.RegistrosAfectados() == 0) {
        // Undone before the message box opens, so the transaction doesn't stay open while the
        // operator reads it.
        transaccion.Deshacer();
        Dialogos().MsgBox(NadaQueAnular(documento), vb::OKOnly | vb::Information,
            QStringLiteral("Aviso al operador"));
        return false;
    }
    // Success is announced only after the commit has gone through; a failed commit gives the same
    // message as a failed statement.
    if (!transaccion.Confirmar()) {
        Dialogos().MsgBox(
            BajaCobranzas::ErrorAlAnular, vb::OKOnly | vb::Information, QStringLiteral("Atencion"));
        return false;
    }
    Dialogos().MsgBox(
        BajaCobranzas::Anulado, vb::OKOnly | vb::Information, QStringLiteral("Aviso al operador"));
    return true;
}

} // namespace

// The last statement cuts the guide by position into branch (4), number (8) and letter (1):
// "000100001234X" gives "0001", "00001234" and "X". `mid` returns short or empty pieces for a
// shorter text without complaint, so the caller must pass exactly 13 characters, as Borrar checks.
// Here the trip is the TC 'VJ' side of the application and the document is its origin.
QStringList BajaCobranzas::SentenciasBorrado(
    const clsAccesoDatos &bd, const ClaveDocumento &documento, const QString &guia)
{
    const auto fs = [&bd](const QString &v) { return bd.FormatoSql(v, QStringLiteral("'")); };
    const QString tipo = documento.Tipo();
    const QString idComprobante = documento.IdComprobante();
    const QString &suc = documento.sucursal;
    const QString &num = documento.numero;
    const QString &let = documento.letra;
    return {QStringLiteral("DELETE MV_ASIENTOS WHERE TC = ") + fs(tipo)
            + QStringLiteral(" AND SUCURSAL = ") + fs(suc) + QStringLiteral(" AND NUMERO = ")
            + fs(num) + QStringLiteral(" AND LETRA = ") + fs(let),
        QStringLiteral("DELETE MV_APLICACION WHERE TC = ") + fs(tipo)
            + QStringLiteral(" AND SUCURSAL = ") + fs(suc) + QStringLiteral(" AND NUMERO = ")
            + fs(num) + QStringLiteral(" AND LETRA = ") + fs(let),
        QStringLiteral("DELETE V_MV_CPTE WHERE TC = ") + fs(tipo)
            + QStringLiteral(" AND IDCOMPROBANTE = ") + fs(idComprobante),
        QStringLiteral("DELETE MV_APLICACION WHERE TC = 'VJ' AND SUCURSAL = ") + fs(guia.mid(0, 4))
            + QStringLiteral(" AND NUMERO = ") + fs(guia.mid(4, 8))
            + QStringLiteral(" AND LETRA = ") + fs(guia.mid(12, 1))
            + QStringLiteral(" AND TCO_ORIGEN = ") + fs(tipo)
            + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + fs(suc)
            + QStringLiteral(" AND NUMERO_ORIGEN = ") + fs(num)
            + QStringLiteral(" AND LETRA_ORIGEN = ") + fs(let)};
}

// Unlike SentenciasBorrado, this takes no guide: the link deletion matches the expense as origin
// under TC 'VJ', whichever trip it belongs to. The V_MV_CPTE header is not touched. The type is
// padded or cut to four characters, so "FP" is compared as "FP" plus two spaces.
QStringList BajaCobranzas::SentenciasAnulacion(
    const clsAccesoDatos &bd, const ClaveDocumento &documento)
{
    const auto fs = [&bd](const QString &v) { return bd.FormatoSql(v, QStringLiteral("'")); };
    // The type as the row key carries it: four characters.
    const QString tipo = documento.tc.leftJustified(4, QLatin1Char(' '), true);
    const QString &suc = documento.sucursal;
    const QString &num = documento.numero;
    const QString &let = documento.letra;
    return {QStringLiteral("DELETE MV_ASIENTOS WHERE TC = ") + fs(tipo)
            + QStringLiteral(" AND SUCURSAL = ") + fs(suc) + QStringLiteral(" AND NUMERO = ")
            + fs(num) + QStringLiteral(" AND LETRA = ") + fs(let),
        QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = ") + fs(tipo)
            + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + fs(suc)
            + QStringLiteral(" AND NUMERO_ORIGEN = ") + fs(num)
            + QStringLiteral(" AND LETRA_ORIGEN = ") + fs(let) + QStringLiteral(" AND TC = 'VJ'")};
}

BajaCobranzas::Resultado BajaCobranzas::BorrarCobranza(
    const QString &guia, const std::optional<FilaMovimiento> &fila)
{
    return Borrar(Tipo::Cobranza, guia, fila);
}

BajaCobranzas::Resultado BajaCobranzas::BorrarGasto(
    const QString &guia, const std::optional<FilaMovimiento> &fila)
{
    return Borrar(Tipo::Gasto, guia, fila);
}

// Shared path of both delete commands; `tipo` changes only the wording of the question and the
// list to reload, not the statements. Every exit before the deletion returns the default result:
// nothing cancelled, nothing to reload.
BajaCobranzas::Resultado BajaCobranzas::Borrar(
    Tipo tipo, const QString &guia, const std::optional<FilaMovimiento> &fila)
{
    Resultado r;
    // The trimmed copy is the one measured and later passed to SentenciasBorrado, since a leading
    // space would shift all three pieces cut from it.
    const QString viaje = guia.trimmed();
    if (viaje.size() != 13) {
        Dialogos().MsgBox(QStringLiteral("NUMERO DE REPARTO INCORRECTO"),
            vb::OKOnly | vb::Information, QStringLiteral("Aviso al operador!"));
        return r;
    }
    // With no row selected the command ends silently, while AnularGasto shows a message for the
    // same case.
    if (!fila)
        return r;
    const ClaveDocumento &documento = fila->documento;
    const QString tc = documento.Tipo();
    const QString id = documento.IdComprobante();
    if (tc.isEmpty() && id.isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("Debe seleccionar un comprobante"),
            vb::OKOnly | vb::Information, QStringLiteral("Atencion"));
        return r;
    }
    const QString comprobante = DisenoListas::TextoComprobante(tc, id);
    const QString importe = DisenoListas::TextoImporte(fila->importe);
    const QString pregunta = tipo == Tipo::Cobranza
        ? QStringLiteral("Confirma la anulacion del comprobante ") + comprobante
            + QStringLiteral(" importe ") + importe
        : QStringLiteral("Confirma la anulacion del comprobante ") + tc + QLatin1Char(' ') + id
            + QStringLiteral(" importe ") + importe;
    if (Dialogos().MsgBox(pregunta, vb::YesNo | vb::Question, QStringLiteral("Aviso al operador"))
        != vb::Yes)
        return r;

    r.anulado = Anular(
        SentenciasBorrado(Sesion::Actual().gBD(), documento, viaje), tc + QLatin1Char(' ') + id);
    // Set whether or not the deletion succeeded, so once the operator has confirmed, the list is
    // read again even after an error or when no row matched.
    r.recarga = tipo == Tipo::Gasto ? Recarga::Gastos : Recarga::Cobranzas;
    return r;
}

BajaCobranzas::Resultado BajaCobranzas::AnularGasto(const std::optional<FilaMovimiento> &fila)
{
    Resultado r;
    if (!fila) {
        Dialogos().MsgBox(QStringLiteral("Debe seleccionar un cliente!!!"),
            vb::OKOnly | vb::Question, QStringLiteral("Aviso al operador!!!"));
        return r;
    }
    const ClaveDocumento &documento = fila->documento;
    // The type in four characters and the first twelve of IdComprobante, as the row key
    // begins.
    const QString gasto
        = DisenoListas::CuerpoClave(documento.tc, documento.IdComprobante(), QString()).left(16);
    const QString pregunta = QStringLiteral("Esta seguro que desea anular el gasto ") + gasto
        + QStringLiteral("\r\n") + fila->detalle + QStringLiteral("\r\n")
        + QStringLiteral("Importe: ") + DisenoListas::TextoImporte(fila->importe);
    if (Dialogos().MsgBox(pregunta, vb::YesNo | vb::Question, QStringLiteral("Atencion"))
        != vb::Yes)
        return r;
    // `recarga` stays at Ninguna here, so the caller has only `anulado` to go by when deciding
    // whether to refresh.
    r.anulado = Anular(SentenciasAnulacion(Sesion::Actual().gBD(), documento),
        documento.Tipo() + QLatin1Char(' ') + documento.IdComprobante());
    return r;
}
