#pragma once

#include "FilasPlanilla.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class clsAccesoDatos;

// The two commands that change the state of the loaded trip: finishing it (the pending
// collections are recorded first, then the trip's row of MV_VIAJES gets its finish date)
// and moving the checked vouchers to another delivery zone (V_MV_CPTE.IDPALM). Messages go
// through Dialogos().
class FinalizacionViaje
{
public:
    // What the finish reads from the window, in this order: it asks, records, then reads
    // the two boxes (the recording may have filled the date box). An empty date box
    // finishes on the server's date; a text that is no date fails as the statement would.
    struct EntradaFinalizacion
    {
        // Runs the recording as "[F2] Grabar Cobranzas" does; false when it left ticked
        // collections unrecorded (refused or stopped), which keeps the trip open.
        std::function<bool()> grabar;
        std::function<QString()> guia; // the guide box text
        std::function<QString()> fecha; // the "Fecha Cobranza...:" box text
    };

    enum class Finalizacion {
        Cancelada, // the operator answered No
        GrabacionFallida, // collections were left unrecorded: the trip was left open
        Finalizada,
        SinViaje, // no trip matched the guide
        Error, // the statement failed, or the date box holds no date
    };

    // "Finaliza Reparto" and "Finalizar Reparto". The window moves the focus to the guide
    // box afterwards (unless cancelled).
    static Finalizacion Finalizar(const EntradaFinalizacion &entrada);

    // One row of the vouchers list as the move reads it.
    struct FilaZona
    {
        bool marcada = false;
        ClaveDocumento documento;
    };

    // The lookup the window runs for the zone (returned column "zona") before the move.
    static const QString ConsultaZonas; // "select zona from ma_cuentasadic group by zona"
    static const QString ArchivoConsultas; // "CONSULTAS.QVT" in the program folder
    static const QString CampoZona; // "zona"

    // "Mover comprobantes a otra zona de reparto": the chosen zone (empty: the lookup was
    // cancelled, nothing happens) goes to every checked voucher's header, in one
    // transaction. True when the vouchers were moved.
    static bool MoverComprobantes(const QString &zona, const std::vector<FilaZona> &filas);
    // The statements of the move.
    static QStringList SentenciasMover(
        const clsAccesoDatos &bd, const QString &zona, const std::vector<FilaZona> &filas);

    static const QString Pregunta; // the finish question
    static const QString Finalizado; // "EL REPARTO HA SIDO FINALIZADO"
    static const QString ErrorAlFinalizar; // "ERROR AL FINALIZAR EL REPARTO"
};
