#include "AccesoVentana.h"
#include "BaseCobranzas.h"
#include "DialogosGuion.h"
#include "FrmCobranzasReparto.h"
#include "GrabacionCobranzas.h"
#include "ListaVista.h"
#include "Recordset.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QString Viaje2 = QStringLiteral("000100000002X");

// The window's road from the loaded trip to the recorded receipts, their deletion and the
// finish of the trip, as the operator drives it.
class VentanaGrabacion : public BaseCobranzas
{
protected:
    std::unique_ptr<FrmCobranzasReparto> AbrirConViaje()
    {
        auto v = std::make_unique<FrmCobranzasReparto>();
        v->Form_Load();
        Vista(v).txtFields[0]->setText(Viaje2);
        Vista(v).txtFields[0]->setFocus();
        QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
        return v;
    }
    static bool ElegirCuenta(FrmCobranzasReparto &v, const QString &cuenta)
    {
        for (int i = 0; i < Vista(v).CmbMediosDePago->count(); ++i) {
            Vista(v).CmbMediosDePago->setCurrentIndex(i);
            if (v.CuentaMedioDePago() == cuenta)
                return true;
        }
        return false;
    }
    QString Uno(const QString &sql)
    {
        Recordset rs;
        bd().AbrirRecordset(sql, rs);
        return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    }
    static QStringList Saldos(FrmCobranzasReparto &v)
    {
        QStringList saldos;
        for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
            saldos << Vista(v)
                          .ListView1->Celda(Vista(v).ListView1->Fila(i), QStringLiteral("Saldo"))
                          .trimmed();
        return saldos;
    }
    int Recibos()
    {
        return Uno(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP')"))
            .toInt();
    }
    // Ticks the whole trip, makes the server refuse the FP's receipt and records; `accion`
    // runs while the banner shows the first row.
    void GrabarConAccionDuranteLaCorrida(const std::function<void(FrmCobranzasReparto &)> &accion)
    {
        auto v = AbrirConViaje();
        ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
        QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
        Ejecutar(QStringLiteral(
            "CREATE TRIGGER RECHAZA BEFORE INSERT ON MV_APLICACION "
            "WHEN NEW.TCO_ORIGEN = 'FP' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        QTimer::singleShot(0, v.get(), [&v, &accion] { accion(*v); });
        guion->MsgBox(vb::OK, QStringLiteral("rechazado"));
        Vista(v).CmdCobrar->click();
        ASSERT_TRUE(Vista(v).HuboError);
        QStringList marcadas;
        for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
            if (ListaVista::Marcada(Vista(v).ListView1->Fila(i)))
                marcadas << ListaVista::SubItem(Vista(v).ListView1->Fila(i), 2);
        marcadas.sort();
        EXPECT_EQ(marcadas,
            QStringList({QStringLiteral("FC 000100000103A"), QStringLiteral("FP 000100000201X")}));
    }

    GuionDialogos guion;
};

TEST_F(VentanaGrabacion, F2GrabaLosMarcadosYRecargaElViaje)
{
    auto v = AbrirConViaje();
    ASSERT_EQ(Vista(v).ListView1->CantidadFilas(), 5);
    ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    ASSERT_TRUE(Vista(v).CmdCobrar->isEnabled());

    const int antes = Recibos();
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);

    EXPECT_EQ(Recibos(), antes + 4);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBFP'")),
        QStringLiteral("1"));
    // The reload shows the five receipts and every voucher paid.
    EXPECT_EQ(Vista(v).ListView3->CantidadFilas(), 5);
    EXPECT_EQ(Saldos(*v).mid(0, 4),
        QStringList({QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
            QStringLiteral("0,00")}));
    EXPECT_FALSE(Vista(v).LblDetalleRecepcion->text().isEmpty());

    // A second F2 (the menu's, which runs while the button is disabled) with nothing
    // ticked records nothing and says so.
    guion->MsgBox(vb::OK, QStringLiteral("No se grabó ninguna cobranza"));
    Vista(v).MnuGrabar->trigger();
    EXPECT_EQ(Recibos(), antes + 4);
}

TEST_F(VentanaGrabacion, UnaGrabacionDetenidaDesmarcaLoYaGrabado)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    // The server refuses the third receipt (the one of the FP): the run stops there.
    Ejecutar(
        QStringLiteral("CREATE TRIGGER RECHAZA BEFORE INSERT ON MV_APLICACION "
                       "WHEN NEW.TCO_ORIGEN = 'FP' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    const int antes = Recibos();
    guion->MsgBox(vb::OK, QStringLiteral("rechazado"));
    QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);
    EXPECT_EQ(Recibos(), antes + 2);
    EXPECT_TRUE(Vista(v).HuboError);
    int marcadas = 0;
    for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
        marcadas += ListaVista::Marcada(Vista(v).ListView1->Fila(i)) ? 1 : 0;
    EXPECT_EQ(marcadas, 2) << "the two committed receipts are unticked";
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), QStringLiteral("1"));
}

// The banner lets the window work while the run goes on. Sorting the list in the middle
// of a stopped run still unticks the committed receipts, not the rows now in their places;
// "&Cargar Datos >>>" is ignored while the run is under way. Either way the two receipts
// committed before the FP's failed are unticked and the rest stay ticked.
TEST_F(VentanaGrabacion, OrdenarDuranteUnaGrabacionDetenida)
{
    GrabarConAccionDuranteLaCorrida([](FrmCobranzasReparto &v) {
        Vista(v).ListView1_ColumnClick(Vista(v).ListView1->IndiceColumna(QStringLiteral("Saldo")));
    });
}

TEST_F(VentanaGrabacion, CargarDatosDuranteUnaGrabacionDetenida)
{
    GrabarConAccionDuranteLaCorrida([](FrmCobranzasReparto &v) { Vista(v).CmdBuscar->click(); });
}

TEST_F(VentanaGrabacion, BorrarUnaCobranzaDevuelveElSaldo)
{
    auto v = AbrirConViaje();
    ASSERT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    ASSERT_EQ(Saldos(*v).value(1), QStringLiteral("500,00"));
    Vista(v).ListView3->setCurrentItem(Vista(v).ListView3->Fila(0));
    guion->MsgBox(vb::Yes, QStringLiteral("Confirma la anulacion"));
    guion->MsgBox(vb::OK, QStringLiteral("Comprobante Anulado"));
    QTest::mouseClick(Vista(v).CmdBorrar, Qt::LeftButton);
    EXPECT_EQ(Vista(v).ListView3->CantidadFilas(), 0);
    EXPECT_EQ(Saldos(*v).value(1), QStringLiteral("800,00"));
}

TEST_F(VentanaGrabacion, SinNadaMarcadoElRepartoSeFinalizaAunSinCuentaElegida)
{
    auto v = AbrirConViaje();
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, QStringLiteral("no ha seleccionado una cuenta"));
    guion->MsgBox(vb::OK, QStringLiteral("EL REPARTO HA SIDO FINALIZADO"));
    QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
    EXPECT_FALSE(Uno(QStringLiteral("SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE "
                                    "IDCOMPROBANTE = '000100000002X'"))
                     .isEmpty());
}

TEST_F(VentanaGrabacion, ConCobranzasMarcadasYSinCuentaElRepartoQuedaAbierto)
{
    auto v = AbrirConViaje();
    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, QStringLiteral("no ha seleccionado una cuenta"));
    guion->MsgBox(vb::OK, QStringLiteral("El reparto no fue finalizado"));
    QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
    EXPECT_TRUE(Uno(QStringLiteral("SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE "
                                   "IDCOMPROBANTE = '000100000002X'"))
                    .isEmpty());
}

TEST_F(VentanaGrabacion, FinalizarElRepartoCierraElViaje)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, QStringLiteral("No se grabó ninguna cobranza"));
    guion->MsgBox(vb::OK, QStringLiteral("EL REPARTO HA SIDO FINALIZADO"));
    QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
    EXPECT_FALSE(Uno(QStringLiteral("SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE "
                                    "IDCOMPROBANTE = '000100000002X'"))
                     .isEmpty());
}

} // namespace
