#include "ConsultasPrueba.h"
#include "RevisionVentana.h"

#include <QDialog>

namespace {

class VistaConsulta : public ConsultasPrueba
{
};

} // namespace

// The lookups the main window opens, as the operator sees them: the trip lookup (F5 in the
// guide box) and the one-column zone picker of the move command. Every button whole and
// readable, whatever width the columns give the window.
TEST_F(VistaConsulta, LasConsultasMuestranSusBotonesEnteros)
{
    const struct
    {
        const char *sql;
        const char *campo;
        const char *captura;
    } casos[] = {
        {"SELECT IDCOMPROBANTE, FECHA, NOMBRE_CHOFER FROM MV_VIAJES WHERE TC = 'VJ' AND "
         "ANULADO = 0",
            "IDCOMPROBANTE", "consulta_viajes"},
        {"select zona from ma_cuentasadic group by zona", "zona", "consulta_zonas"},
    };
    auto &motor = Motor();
    for (const auto &c : casos) {
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            RevisarVentana(d, QString::fromLatin1(c.captura));
            return static_cast<int>(QDialog::Rejected);
        });
        motor.CampoDevuelto = QString::fromLatin1(c.campo);
        motor.ConsultaSearch(QString::fromLatin1(c.sql));
    }
}
