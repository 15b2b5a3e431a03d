/*
 * Finishes delivery trips and moves vouchers between zones on the database that BaseGrabacion
 * provides. Finalizar asks the operator, runs the recording it was handed as a function and then
 * writes the finishing date on the trip; each stage can stop the ones after it, and the value
 * returned tells which one did. MoverComprobantes writes a new zone on the checked vouchers in one
 * transaction. The tests queue the dialog answers in the order they are expected, call the
 * function and read the tables back.
 */
#include "BaseGrabacion.h"
#include "FinalizacionViaje.h"
#include "GrabacionCobranzas.h"

namespace {

// Cuts an id into branch, number and letter: "000100000101A" gives "0001", "00000101" and "A". The
// account stays empty, as the move finds its vouchers by type and id alone.
ClaveDocumento Documento(const char *tc, const char *id)
{
    const QString numero = QString::fromLatin1(id);
    return {QString::fromLatin1(tc), numero.mid(0, 4), numero.mid(4, 8), numero.mid(12), {}};
}

// Viaje2 is the open trip that the tests try to finish; Viaje1 is there to show that another trip
// is left alone.
const QString Viaje1 = QStringLiteral("000100000001X");
const QString Viaje2 = QStringLiteral("000100000002X");

class FinalizacionPrueba : public BaseGrabacion
{
protected:
    // A trip without a finishing date reads as "<null>", which the tests below use to tell an open
    // trip from a finished one.
    static QString Fin(const QString &viaje)
    {
        return Uno(
            QStringLiteral("SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE IDCOMPROBANTE = '%1'")
                .arg(viaje));
    }
    // Looks up by id without the type, so the ids asked for should belong to a single voucher.
    static QString Zona(const char *id)
    {
        return Uno(QStringLiteral("SELECT IDPALM FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'")
                       .arg(QLatin1String(id)));
    }

    // The finish with a recording that reports `resultado`, counting its calls.
    FinalizacionViaje::EntradaFinalizacion Entrada(
        const QString &guia, const QString &fecha, bool resultado = true)
    {
        FinalizacionViaje::EntradaFinalizacion e;
        // The result is captured by value because this function has returned by the time the
        // recording runs, and the guide and date below are copied for the same reason. The counter
        // is reached through the fixture, which outlives the call.
        e.grabar = [this, resultado] {
            ++grabaciones;
            return resultado;
        };
        e.guia = [guia] { return guia; };
        e.fecha = [fecha] { return fecha; };
        return e;
    }
    int grabaciones = 0;
};

TEST_F(FinalizacionPrueba, FinalizarGrabaPrimeroYSellaSoloEseViaje)
{
    // Kept from before the call: the update must touch one trip, so this date has to read the same
    // afterwards.
    const QString finViaje1 = Fin(Viaje1);
    guion->MsgBox(vb::Yes, QStringLiteral("Desea finalizar el reparto?"));
    guion->MsgBox(vb::OK, FinalizacionViaje::Finalizado);
    EXPECT_EQ(FinalizacionViaje::Finalizar(Entrada(Viaje2, QStringLiteral("15/03/2025"))),
        FinalizacionViaje::Finalizacion::Finalizada);
    EXPECT_EQ(grabaciones, 1);
    // The box is read day first, and a date without a time is stored as midnight.
    EXPECT_TRUE(Fin(Viaje2).startsWith(QStringLiteral("2025-03-15T00:00:00")));
    EXPECT_EQ(Fin(Viaje1), finViaje1);
    EXPECT_EQ(guion->Mostrados()[1].titulo, QStringLiteral("ATENCION"));
}

// An empty date box finishes the trip on the server's date.
TEST_F(FinalizacionPrueba, FechaVaciaFinalizaConLaFechaDelServidor)
{
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, FinalizacionViaje::Finalizado);
    // Blanks alone count as an empty box.
    EXPECT_EQ(FinalizacionViaje::Finalizar(Entrada(Viaje2, QStringLiteral("   "))),
        FinalizacionViaje::Finalizacion::Finalizada);
    // Only the day is compared, since the time of day is not known beforehand.
    EXPECT_TRUE(Fin(Viaje2).startsWith(QDate::currentDate().toString(Qt::ISODate)))
        << Fin(Viaje2).toStdString();
}

TEST_F(FinalizacionPrueba, LoQueNoFinaliza)
{
    // No to the question: no recording, no change.
    guion->MsgBox(vb::No, QStringLiteral("Este proceso Finaliza el reparto"));
    EXPECT_EQ(FinalizacionViaje::Finalizar(Entrada(Viaje2, QStringLiteral("15/03/2025"))),
        FinalizacionViaje::Finalizacion::Cancelada);
    // The recording must not have run: the question comes before it.
    EXPECT_EQ(grabaciones, 0);

    // A recording that left ticked collections unrecorded leaves the trip open.
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, QStringLiteral("El reparto no fue finalizado"));
    EXPECT_EQ(FinalizacionViaje::Finalizar(Entrada(Viaje2, QStringLiteral("15/03/2025"), false)),
        FinalizacionViaje::Finalizacion::GrabacionFallida);

    // A pseudo guide, and a guide that is an SQL fragment, match no trip and say so.
    for (const QString &guia : {QStringLiteral("999900000001X"), QStringLiteral("' OR ''='")}) {
        // The quote in the second guide would turn the condition into one that is true for every
        // trip if it were pasted into the statement as it stands. Compared as a value, it equals
        // no trip number.
        guion->MsgBox(vb::Yes, QString());
        guion->MsgBox(vb::OK, QStringLiteral("No se encontró el reparto"));
        EXPECT_EQ(FinalizacionViaje::Finalizar(Entrada(guia, QStringLiteral("15/03/2025"))),
            FinalizacionViaje::Finalizacion::SinViaje);
    }

    // A date box that holds no date fails the statement, as the server's date conversion
    // does; the recording ran before.
    for (const char *fecha : {"15/15/2025", "hoy"}) {
        // "15/15/2025" has the shape of a date but no such month; "hoy" has not even the shape.
        guion->MsgBox(vb::Yes, QString());
        guion->MsgBox(vb::OK, FinalizacionViaje::ErrorAlFinalizar);
        EXPECT_EQ(FinalizacionViaje::Finalizar(Entrada(Viaje2, QString::fromLatin1(fecha))),
            FinalizacionViaje::Finalizacion::Error)
            << fecha;
        EXPECT_EQ(guion->Mostrados().back().titulo, QStringLiteral("ATENCION"));
    }

    // One check for all the refusals above, as they work on the same trip: a date written by any
    // of them would show here. The count also shows that no other trip is open.
    EXPECT_EQ(Fin(Viaje2), QStringLiteral("<null>"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_VIAJES WHERE FECHA_FINALIZACION IS NULL")), 1);
}

// The finish with the real recording of the checked vouchers.
TEST_F(FinalizacionPrueba, FinalizarConComprobantesMarcados)
{
    FilaCobranza fila;
    fila.marcada = true;
    // The key and the document below describe the same voucher and have to agree in type, id and
    // account.
    fila.clave = QStringLiteral("dFC  000100000101A1130001");
    fila.datos.documento = {QStringLiteral("FC"), QStringLiteral("0001"),
        QStringLiteral("00000101"), QStringLiteral("A"), QStringLiteral("1130001")};
    // The amount collected equals the balance, so the voucher is paid in full.
    fila.datos.cobrado = Moneda::DesdeEntero(1500);
    fila.datos.saldo = Moneda::DesdeEntero(1500);
    fila.datos.importe = fila.datos.saldo;
    EntradaGrabacion grabacion;
    grabacion.filas = {fila};
    grabacion.cuentaCaja = QStringLiteral("1110101");
    grabacion.guia = Viaje2;
    grabacion.fechaCobranza = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    grabacion.unegocio = QStringLiteral("   1");

    FinalizacionViaje::EntradaFinalizacion e;
    // Finalizar wants true for success, the opposite of the run's failure flag. The references
    // hold because grabacion is declared before e and outlives it.
    e.grabar = [&grabacion] { return !GrabacionCobranzas().ActualizarDatos(grabacion).fallo; };
    e.guia = [] { return Viaje2; };
    e.fecha = [&grabacion] { return grabacion.fechaCobranza; };
    // Three dialogs in this order: the question, the recording's own success message and the
    // closing notice. The middle one shows that the recording ran before the trip was closed.
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    guion->MsgBox(vb::OK, FinalizacionViaje::Finalizado);
    EXPECT_EQ(FinalizacionViaje::Finalizar(e), FinalizacionViaje::Finalizacion::Finalizada);
    // The receipt's id reads the same as the trip's here; the type CBCT is what makes this row the
    // receipt.
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = "
                                    "'000100000002X'")),
        1);
    EXPECT_NE(Fin(Viaje2), QStringLiteral("<null>"));
}

TEST_F(FinalizacionPrueba, MoverComprobantesMarcadosAOtraZona)
{
    const std::vector<FinalizacionViaje::FilaZona> filas
        = {{true, Documento("FC", "000100000101A")}, {false, Documento("FC", "000100000102A")},
            {true, Documento("FP", "000100000201X")}};
    // Three rows give two statements, since the unchecked one is skipped. Each statement names
    // both id and type.
    EXPECT_EQ(FinalizacionViaje::SentenciasMover(Bd(), QStringLiteral("CENTRO"), filas),
        QStringList({QStringLiteral("\r\n update v_mv_cpte set idpalm='CENTRO' where "
                                    "idcomprobante='000100000101A' and tc='FC'"),
            QStringLiteral("\r\n update v_mv_cpte set idpalm='CENTRO' where "
                           "idcomprobante='000100000201X' and tc='FP'")}));

    guion->MsgBox(vb::OK, QStringLiteral("Proceso Finalizado"));
    EXPECT_TRUE(FinalizacionViaje::MoverComprobantes(QStringLiteral("CENTRO"), filas));
    EXPECT_EQ(Zona("000100000101A"), QStringLiteral("CENTRO"));
    EXPECT_EQ(Zona("000100000201X"), QStringLiteral("CENTRO"));
    EXPECT_EQ(Zona("000100000102A"), QStringLiteral("SUR"));
    // The closing notice is a plain one: no icon, only the OK button and no title.
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::OKOnly);
    EXPECT_TRUE(guion->Mostrados()[0].titulo.isEmpty());

    // A cancelled lookup: nothing, not even a message. A zone that is an SQL fragment is
    // stored as the text it is.
    EXPECT_FALSE(FinalizacionViaje::MoverComprobantes(QString(), filas));
    guion->MsgBox(vb::OK, QStringLiteral("Proceso Finalizado"));
    // Pasted in unescaped, the quote would end the zone's text early and the rest would set the
    // type as well. Only the first row is passed, so the FP keeps the zone it got above.
    EXPECT_TRUE(FinalizacionViaje::MoverComprobantes(QStringLiteral("X' , tc='FC"), {filas[0]}));
    EXPECT_EQ(Zona("000100000101A"), QStringLiteral("X' , tc='FC"));
    EXPECT_EQ(Zona("000100000201X"), QStringLiteral("CENTRO"));
}

// The move runs in one transaction: a refused voucher leaves every voucher where it was.
TEST_F(FinalizacionPrueba, UnFalloDeshaceTodoElMovimiento)
{
    // The trigger refuses the second voucher only, so the first one's update has already run when
    // the failure comes and has to be undone.
    Crudo("CREATE TRIGGER TR_ZONA BEFORE UPDATE OF IDPALM ON V_MV_CPTE "
          "WHEN NEW.IDCOMPROBANTE = '000100000201X' "
          "BEGIN SELECT RAISE(ABORT, 'zona bloqueada'); END;");
    guion->MsgBox(vb::OK, QStringLiteral("zona bloqueada"));
    EXPECT_FALSE(FinalizacionViaje::MoverComprobantes(QStringLiteral("CENTRO"),
        {{true, Documento("FC", "000100000101A")}, {true, Documento("FP", "000100000201X")}}));
    // This line shows the rollback, as the voucher would read CENTRO had its update stayed. The FP
    // is in CENTRO from the start, so its zone reads the same either way.
    EXPECT_EQ(Zona("000100000101A"), QStringLiteral("NORTE"));
    EXPECT_EQ(Zona("000100000201X"), QStringLiteral("CENTRO"));
    // A transaction left open would take in whatever runs next on this connection.
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());

    // No checked row: nothing to move.
    guion->MsgBox(vb::OK, QStringLiteral("Proceso Finalizado"));
    // The message appears even so; it is the return value that tells the caller nothing was moved.
    EXPECT_FALSE(FinalizacionViaje::MoverComprobantes(
        QStringLiteral("SUR"), {{false, Documento("FC", "000100000101A")}}));
    EXPECT_EQ(Zona("000100000101A"), QStringLiteral("NORTE"));
}

} // namespace
