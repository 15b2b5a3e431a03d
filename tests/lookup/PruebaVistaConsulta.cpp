#include "ConsultasPrueba.h"
#include "RevisionVentana.h"

#include <QDialog>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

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

// The trip lookup of the guide box, on trips as they are stored (one started at 11:05): the
// guide numbers and the dates with their time show whole in the list's bold font, as the
// list's own delegate measures a cell.
TEST_F(VistaConsulta, LaConsultaDeViajesMuestraGuiasYFechasEnteras)
{
    Ejecutar(QStringLiteral("UPDATE MV_VIAJES SET FECHA = '2026-12-27 11:05:00' WHERE "
                            "IDCOMPROBANTE = '000100000002X'"));
    auto &motor = Motor();
    GuionDialogos guion;
    int filas = 0;
    bool conHora = false;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        RevisarVentana(d, QStringLiteral("consulta_viajes_textos"));
        QStyleOptionViewItem opcion;
        opcion.initFrom(f.ListView1);
        // The font the view paints its cells in.
        opcion.font = f.ListView1->font();
        opcion.fontMetrics = QFontMetrics(opcion.font);
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i, ++filas) {
            for (int columna : {0, 1}) {
                const QModelIndex indice = f.ListView1->model()->index(i, columna);
                const QString texto = indice.data().toString();
                conHora = conHora || texto.size() == 19;
                EXPECT_GE(f.ListView1->header()->sectionSize(columna),
                    f.ListView1->itemDelegate()->sizeHint(opcion, indice).width())
                    << texto.toStdString();
            }
        }
        return static_cast<int>(QDialog::Rejected);
    });
    motor.CampoDevuelto = QStringLiteral("IDCOMPROBANTE");
    motor.ConsultaSearch(QStringLiteral(
        "SELECT IDCOMPROBANTE, FECHA,NOMBRE_CHOFER, VEHICULO, OBSERVACIONES FROM MV_VIAJES WHERE "
        "ANULADO = 0 AND FECHA_FINALIZACION IS NULL ORDER BY IDCOMPROBANTE,FECHA"));
    EXPECT_GT(filas, 0);
    EXPECT_TRUE(conHora) << "a trip's date with its time";
}
