#include "AccesoVentana.h"
#include "BajaCobranzas.h"
#include "BaseCobranzas.h"
#include "DialogosGuion.h"
#include "FhOcx.h"
#include "FinalizacionViaje.h"
#include "FrmCobranzasReparto.h"
#include "FrmModificaImporte.h"
#include "GrabacionCobranzas.h"
#include "Lib_FrmCons3.h"
#include "ListaVista.h"
#include "Recordset.h"
#include "RevisionVentana.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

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
    // The amount dialog answered as the operator does: the amount typed, then Enter.
    static std::function<int(QDialog &)> ImporteTecleado(const QString &importe)
    {
        return [importe](QDialog &d) {
            auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
            dialogo.show();
            QTest::keyClicks(dialogo.txtImporte, importe);
            QTest::keyClick(dialogo.txtImporte, Qt::Key_Return);
            return dialogo.result();
        };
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
    // `despues` checks the window once the run has ended.
    void GrabarConAccionDuranteLaCorrida(const std::function<void(FrmCobranzasReparto &)> &accion,
        const std::function<void(FrmCobranzasReparto &)> &despues = {})
    {
        auto v = AbrirConViaje();
        ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
        QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
        Ejecutar(QStringLiteral(
            "CREATE TRIGGER RECHAZA BEFORE INSERT ON MV_APLICACION "
            "WHEN NEW.TCO_ORIGEN = 'FP' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        bool duranteLaCorrida = false;
        QTimer::singleShot(0, v.get(), [&] {
            duranteLaCorrida = GrabacionCobranzas::EnCurso();
            accion(*v);
        });
        guion->MsgBox(vb::OK, QStringLiteral("rechazado"));
        Vista(v).CmdCobrar->click();
        ASSERT_TRUE(Vista(v).HuboError);
        EXPECT_TRUE(duranteLaCorrida) << "the action ran while the recording was under way";
        if (despues)
            despues(*v);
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
    // The reception detail: the design "..." and then, per receipt recorded, its lines
    // ("<type><branch><number><letter>   <amount>"), in the order they were written.
    const QStringList lineas = Vista(v).DetalleRecepcion().split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 5);
    EXPECT_EQ(lineas.first(), QStringLiteral("..."));
    const QList<QStringList> nuevos = FilasEn(bd(),
        QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP') "
                       "ORDER BY ROWID DESC LIMIT 4"));
    ASSERT_EQ(nuevos.size(), 4);
    static const QRegularExpression forma(QStringLiteral(R"(^(CBCT|CBFP)\d{12}[A-Z]   \S+$)"));
    for (const QString &linea : lineas.mid(1))
        EXPECT_TRUE(forma.match(linea).hasMatch()) << linea.toStdString();
    for (const QStringList &recibo : nuevos) {
        const QString numero = recibo[0] + recibo[1].trimmed();
        EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const QString &l) {
            return l.startsWith(numero + QStringLiteral("   "));
        })) << numero.toStdString();
    }
    // The box with the lines recorded, in the window at 1280x720, once it shows them.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Vista(v).LblDetalleRecepcion->count() == static_cast<int>(lineas.size()); }));
    v->resize(1280, 720);
    RevisarVentana(*v, QStringLiteral("cobranzas_detalle_recepcion"));

    // A second F2 (the menu's, which runs while the button is disabled) with nothing
    // ticked records nothing and ends as a run does.
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    Vista(v).MnuGrabar->trigger();
    EXPECT_EQ(Recibos(), antes + 4);
}

// An amount entered with four decimals is collected in the list's cents: the Cobrado cell
// shows what is recorded.
TEST_F(VentanaGrabacion, ElCobradoMuestraLoQueSeGraba)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
    QTreeWidgetItem *fc103 = nullptr;
    for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
        if (ListaVista::SubItem(Vista(v).ListView1->Fila(i), 2) == u"FC 000100000103A")
            fc103 = Vista(v).ListView1->Fila(i);
    ASSERT_NE(fc103, nullptr);
    guion->Dialogo([](QDialog &d) {
        auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
        dialogo.show();
        dialogo.txtImporte->setText(QStringLiteral("33,3333"));
        QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
        return dialogo.result();
    });
    Vista(v).ListView1->setCurrentItem(fc103);
    Q_EMIT Vista(v).ListView1->itemDoubleClicked(fc103, 1);
    EXPECT_EQ(Vista(v).ListView1->Celda(fc103, QStringLiteral("Cobrado")), u"33,33");
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);
    EXPECT_EQ(Uno(QStringLiteral("SELECT CAST(ROUND(Importe * 10000) AS INTEGER) FROM V_MV_CPTE "
                                 "WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1")),
        u"333300");
}

// After the administrator switches business unit and cash box, the receipts go to the unit
// and box chosen: header, entry lines and application.
TEST_F(VentanaGrabacion, GrabacionTrasCambiarLaUnidadDeNegocio)
{
    auto v = AbrirConViaje();
    guion->MsgBox(vb::Yes, QStringLiteral("cambiar la unidad de negocio"));
    QTest::mouseClick(Vista(v).cmdChange, Qt::LeftButton);
    Vista(v).cboUnegocio->setCurrentIndex(
        Vista(v).cboUnegocio->findText(QStringLiteral("SUCURSAL NORTE"), Qt::MatchEndsWith));
    ASSERT_EQ(Vista(v).cboCaja->currentText(), QStringLiteral("   3 CAJA NORTE"));
    QTest::mouseClick(Vista(v).cmdSiguiente, Qt::LeftButton);
    ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);

    const QList<QStringList> cabecera = FilasEn(bd(),
        QStringLiteral("SELECT TC, IDCOMPROBANTE, UNEGOCIO, UNEGOCIO_DESTINO FROM V_MV_CPTE "
                       "WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"));
    ASSERT_EQ(cabecera.size(), 1);
    EXPECT_EQ(cabecera[0].mid(2), QStringList({u"   2"_s, u"   2"_s}));
    const QString numero = cabecera[0][1];
    const QString donde = QStringLiteral(" WHERE TC = 'CBCT' AND SUCURSAL = '%1' AND NUMERO = '%2'")
                              .arg(numero.left(4), numero.mid(4, 8));
    EXPECT_EQ(FilasEn(bd(), u"SELECT UNEGOCIO, IDCAJAS FROM MV_ASIENTOS"_s + donde),
        QList<QStringList>({{u"   2"_s, u"   3"_s}, {u"   2"_s, u"   3"_s}}));
    EXPECT_EQ(FilasEn(bd(), u"SELECT UNEGOCIO FROM MV_APLICACION"_s + donde),
        QList<QStringList>({{u"   2"_s}}));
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
    const auto saldo = [](FrmCobranzasReparto &v) {
        return Vista(v).ListView1->IndiceColumna(QStringLiteral("Saldo"));
    };
    GrabarConAccionDuranteLaCorrida(
        [&](FrmCobranzasReparto &v) {
            Q_EMIT Vista(v).ListView1->header()->sectionClicked(saldo(v));
        },
        [&](FrmCobranzasReparto &v) {
            EXPECT_EQ(Vista(v).ListView1->header()->sortIndicatorSection(), saldo(v));
            QStringList textos;
            for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
                textos << Vista(v).ListView1->Fila(i)->text(saldo(v));
            QStringList descendentes = textos;
            std::sort(descendentes.begin(), descendentes.end(), std::greater<>());
            EXPECT_EQ(textos, descendentes) << "sorted by Saldo, descending";
        });
}

// The load is ignored while the run goes on: had it run, the reload would have unticked
// every row.
TEST_F(VentanaGrabacion, CargarDatosDuranteUnaGrabacionDetenida)
{
    int filasAntes = -1;
    GrabarConAccionDuranteLaCorrida(
        [&](FrmCobranzasReparto &v) {
            filasAntes = Vista(v).ListView1->CantidadFilas();
            Vista(v).CmdBuscar->click();
            EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), filasAntes) << "nothing cleared";
        },
        [&](FrmCobranzasReparto &v) {
            EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), filasAntes);
        });
}

// The window's keys, the window shown and active as the operator has it: Ctrl+S cancels the
// selected expense of ListView2, Ctrl+M moves the ticked vouchers to the zone picked in the
// lookup, F5 with the focus in a list opens the lookup of the last field box.
TEST_F(VentanaGrabacion, AtajosDelMenuYTeclasDeLaVentana)
{
    auto v = AbrirConViaje();
    v->show();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    const auto zona = [this](const char *id) {
        return Uno(QStringLiteral("SELECT IDPALM FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'")
                       .arg(QLatin1String(id)));
    };

    ASSERT_GE(Vista(v).ListView2->CantidadFilas(), 1);
    Vista(v).ListView2->setCurrentItem(Vista(v).ListView2->Fila(0));
    guion->MsgBox(vb::No, QStringLiteral("Esta seguro que desea anular el gasto"));
    QTest::keyClick(v.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(guion->Mostrados().size(), 1u) << "Ctrl+S asked to cancel the expense";

    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    const QString comprobante = ListaVista::SubItem(Vista(v).ListView1->Fila(0), 2);
    const QByteArray id = comprobante.section(QLatin1Char(' '), 1).toLatin1();
    QString consulta;
    guion->Dialogo([&](QDialog &d) {
        auto &lista = dynamic_cast<Lib_FrmCons3 &>(d);
        consulta = lista.Sql;
        lista.ValorDevuelto = QStringLiteral("OESTE");
        return int(QDialog::Accepted);
    });
    guion->MsgBox(vb::OK, QStringLiteral("Proceso Finalizado"));
    QTest::keyClick(v.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(consulta.trimmed(), FinalizacionViaje::ConsultaZonas);
    EXPECT_EQ(zona(id.constData()), QStringLiteral("OESTE")) << comprobante.toStdString();

    QString consultaF5;
    guion->Dialogo([&](QDialog &d) {
        consultaF5 = dynamic_cast<Lib_FrmCons3 &>(d).Sql;
        return int(QDialog::Rejected);
    });
    guion->MsgBox(vb::OK, QStringLiteral("Debe ingresar un numero de Guia de Carga"));
    Vista(v).ListView1->setFocus();
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F5);
    EXPECT_TRUE(consultaF5.contains(QStringLiteral("MV_VIAJES"))) << consultaF5.toStdString();
}

// Deleting a receipt the window recorded removes its rows and reloads what it changed: the
// vouchers list shows the balance given back, the totals line every total as the database
// holds it, and a row the operator ticked keeps its tick and amount.
TEST_F(VentanaGrabacion, BorrarUnaCobranzaRecargaLoQueCambio)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    ASSERT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    const QStringList cargados = Saldos(*v);
    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    Vista(v).CmdCobrar->click();
    ASSERT_EQ(Vista(v).ListView3->CantidadFilas(), 2);
    ASSERT_NE(Saldos(*v), cargados);

    const QString id = Uno(
        u"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"_s);
    const QString donde = u" WHERE TC = 'CBCT' AND SUCURSAL = '%1' AND NUMERO = '%2' AND "
                          "LETRA = '%3'"_s.arg(id.left(4), id.mid(4, 8), id.mid(12));
    const QStringList consultas = {u"SELECT COUNT(*) FROM MV_ASIENTOS"_s + donde,
        u"SELECT COUNT(*) FROM MV_APLICACION"_s + donde,
        u"SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%1'"_s.arg(id),
        u"SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = 'CBCT' AND "
        "SUCURSAL_ORIGEN = '%1' AND NUMERO_ORIGEN = '%2' AND LETRA_ORIGEN = '%3'"_s.arg(
            id.left(4), id.mid(4, 8), id.mid(12))};
    for (const QString &consulta : consultas)
        ASSERT_GT(Uno(consulta).toInt(), 0) << consulta.toStdString();

    // FC 103 ticked for 200 before the deletion.
    QTreeWidgetItem *fc103 = FilaDeComprobante(*v, u"FC 000100000103A"_s);
    ASSERT_NE(fc103, nullptr);
    guion->Dialogo(ImporteTecleado(u"200"_s));
    Vista(v).ListView1->setCurrentItem(fc103);
    Q_EMIT Vista(v).ListView1->itemDoubleClicked(fc103, 1);
    ASSERT_EQ(Vista(v).ListView1->Celda(fc103, u"Cobrado"_s), u"200"_s);

    ElegirCobranza(*v, u"CBCT "_s + id);
    guion->MsgBox(vb::Yes, u"Confirma la anulacion del comprobante CBCT "_s + id);
    guion->MsgBox(vb::OK, BajaCobranzas::Anulado);
    QTest::mouseClick(Vista(v).CmdBorrar, Qt::LeftButton);
    EXPECT_FALSE(guion->Pendientes());
    for (const QString &consulta : consultas)
        EXPECT_EQ(Uno(consulta), u"0"_s) << consulta.toStdString();
    ASSERT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    EXPECT_NE(Vista(v).ListView3->Celda(Vista(v).ListView3->Fila(0), u"TC_SNL"_s), u"CBCT "_s + id);
    EXPECT_EQ(Vista(v).ListView2->CantidadFilas(), 1);
    EXPECT_EQ(Saldos(*v), cargados) << "the balance the deletion gave back";
    EXPECT_EQ(Vista(v).LblTotal->text(),
        u"    TOTAL REPARTO:        5.250,00      TOTAL COBRADO:          300,00"
        "      TOTAL GASTOS:          450,00"_s);
    fc103 = FilaDeComprobante(*v, u"FC 000100000103A"_s);
    ASSERT_NE(fc103, nullptr);
    EXPECT_TRUE(ListaVista::Marcada(fc103));
    EXPECT_EQ(Vista(v).ListView1->Celda(fc103, u"Cobrado"_s), u"200"_s);
    EXPECT_TRUE(Vista(v).CmdCobrar->isEnabled());
    v->resize(1280, 720);
    RevisarVentana(*v, u"cobranzas_cobranza_borrada"_s);

    // A full load shows the same.
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_EQ(Saldos(*v), cargados);
}

// A receipt deleted at another desk and its invoice collected again here without a reload:
// the list still shows the balance it had after the first receipt (nothing owed), the
// database holds the 500 owed again. The new receipt is applied
// to the invoice for the 500 the database says is owed, not for the balance the list shows,
// and the invoice owes nothing afterwards.
TEST_F(VentanaGrabacion, CobrarDeNuevoTrasBorrarLaCobranzaAplicaElSaldoDeLaBase)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    const auto fc102 = [&]() -> QTreeWidgetItem * {
        for (int i = 0; i < Vista(v).ListView1->CantidadFilas(); ++i)
            if (ListaVista::SubItem(Vista(v).ListView1->Fila(i), 2) == u"FC 000100000102A")
                return Vista(v).ListView1->Fila(i);
        return nullptr;
    };
    ASSERT_NE(fc102(), nullptr);
    fc102()->setCheckState(0, Qt::Checked);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    Vista(v).CmdCobrar->click();
    ASSERT_EQ(Vista(v).ListView1->Celda(fc102(), u"Saldo"_s).trimmed(), u"0,00"_s);
    const QString primero = Uno(
        u"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"_s);

    ElegirCobranza(*v, u"CBCT "_s + primero);
    // The other desk's window deletes it as this one would, and this list is not reloaded.
    guion->MsgBox(vb::Yes, u"Confirma la anulacion del comprobante CBCT "_s + primero);
    guion->MsgBox(vb::OK, BajaCobranzas::Anulado);
    BajaCobranzas::BorrarCobranza(
        Viaje2, FilasPlanilla::Movimiento(Vista(v).ListView3->currentItem()));
    ASSERT_EQ(
        Uno(u"SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%1'"_s.arg(
            primero)),
        u"0"_s);
    ASSERT_EQ(Vista(v).ListView1->Celda(fc102(), u"Saldo"_s).trimmed(), u"0,00"_s)
        << "the vouchers list is not reloaded";

    guion->Dialogo(ImporteTecleado(u"500"_s));
    Vista(v).ListView1->setCurrentItem(fc102());
    Q_EMIT Vista(v).ListView1->itemDoubleClicked(fc102(), 1);
    ASSERT_EQ(Vista(v).ListView1->Celda(fc102(), u"Cobrado"_s), u"500"_s);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    Vista(v).CmdCobrar->click();
    EXPECT_FALSE(guion->Pendientes());

    const QString segundo = Uno(
        u"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"_s);
    ASSERT_NE(segundo, primero);
    EXPECT_EQ(Uno(u"SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%1'"_s.arg(
                  segundo)),
        u"500"_s);
    EXPECT_EQ(
        Uno(u"SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'CBCT' AND SUCURSAL = '%1' "
            "AND NUMERO = '%2' AND TCO_ORIGEN = 'FC'"_s.arg(segundo.left(4), segundo.mid(4, 8))),
        u"500"_s);
    EXPECT_EQ(Vista(v).ListView1->Celda(fc102(), u"Saldo"_s).trimmed(), u"0,00"_s);
    EXPECT_EQ(Vista(v).ListView1->Celda(fc102(), u"Pagado"_s).trimmed(), u"800,00"_s);
}

// Deleting the expense reloads what it changed: the vouchers and the collections stay
// listed, and the totals line shows every total as the database holds it, the expense gone.
TEST_F(VentanaGrabacion, BorrarUnGastoRecargaLoQueCambio)
{
    auto v = AbrirConViaje();
    ASSERT_EQ(Vista(v).ListView2->CantidadFilas(), 1);
    Vista(v).ListView2->setCurrentItem(Vista(v).ListView2->Fila(0));
    guion->MsgBox(vb::Yes, QStringLiteral("Confirma la anulacion"));
    guion->MsgBox(vb::OK, QStringLiteral("Comprobante Anulado"));
    QTest::mouseClick(Vista(v).CmdBorrarGastos, Qt::LeftButton);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Vista(v).ListView2->CantidadFilas(), 0);
    EXPECT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    EXPECT_EQ(Vista(v).ListView1->CantidadFilas(), 5);
    EXPECT_EQ(Vista(v).LblTotal->text(),
        QStringLiteral("    TOTAL REPARTO:        5.250,00      TOTAL COBRADO:          300,00"
                       "      TOTAL GASTOS:            0,00"));
}

// A mode switch empties the lists: they hold the other mode's load, and F2 would record that
// mode's vouchers under this mode's guide (the trip's invoice under the pseudo guide, with no
// link to its trip, so the trip's closing would leave the money out). Both roads.
TEST_F(VentanaGrabacion, CambiarDeModoVaciaLasListas)
{
    auto v = AbrirConViaje();
    ASSERT_EQ(Vista(v).ListView1->CantidadFilas(), 5);
    const int antes = Recibos();
    const auto vacias = [&](const char *camino) {
        SCOPED_TRACE(camino);
        for (ListaVista *lista :
            {Vista(v).ListView1, Vista(v).ListView2, Vista(v).ListView3, Vista(v).lstResumen})
            EXPECT_EQ(lista->CantidadFilas(), 0) << lista->objectName().toStdString();
        EXPECT_EQ(Vista(v).LblTotal->text(), u"Totales"_s);
        EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());
    };
    QTest::mouseClick(Vista(v).ChkGuia, Qt::LeftButton);
    ASSERT_FALSE(Vista(v).ChkGuia->isChecked());
    ASSERT_TRUE(Vista(v).txtFields[0]->text().startsWith(u"9999"_s));
    vacias("del viaje al período");
    v->resize(1280, 720);
    RevisarVentana(*v, u"cobranzas_cambio_de_modo"_s);
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    EXPECT_EQ(Recibos(), antes);

    // The period loaded and its invoice ticked, then back to the trip mode.
    ASSERT_TRUE(Vista(v).FhOcx1->ComboText(u"Mes Actual"_s));
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    ASSERT_EQ(Vista(v).ListView1->CantidadFilas(), 2);
    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(Vista(v).ChkGuia, Qt::LeftButton);
    ASSERT_TRUE(Vista(v).ChkGuia->isChecked());
    vacias("del período al viaje");
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Recibos(), antes);
}

// Ticked rows are recorded, and listed receipts and expenses deleted, only under the guide
// their lists were loaded for: another open trip typed in the box and not loaded is refused
// with the road that works, the ticks kept; the loaded guide typed back records them.
TEST_F(VentanaGrabacion, OtraGuiaEscritaNoGrabaNiBorra)
{
    Ejecutar(u"INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, ANULADO) VALUES ('VJ  ', "
             "'000100000003X', datetime('now'), 0)"_s);
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    QTreeWidgetItem *fc101 = FilaDeComprobante(*v, u"FC 000100000101A"_s);
    ASSERT_NE(fc101, nullptr);
    fc101->setCheckState(0, Qt::Checked);
    QLineEdit *guia = Vista(v).txtFields[0];
    guia->selectAll();
    QTest::keyClicks(guia, u"000100000003X"_s);
    const int antes = Recibos();
    guion->MsgBox(vb::OK,
        u"La lista muestra la guía 000100000002X, no la 000100000003X escrita en la guía de "
        "carga. Cargue la guía 000100000003X con \"Cargar Datos >>>\", o vuelva a escribir "
        "000100000002X, y vuelva a intentarlo."_s);
    QTest::keyClick(guia, Qt::Key_F2);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Recibos(), antes);
    EXPECT_TRUE(ListaVista::Marcada(fc101));
    // The trip's receipt and expense, selected: neither is deleted under the other guide.
    const QString cuantos = u"SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'VJ'"_s;
    const QString vinculos = Uno(cuantos);
    for (auto [lista, boton] : {std::pair{Vista(v).ListView3, Vista(v).CmdBorrar},
             std::pair{Vista(v).ListView2, Vista(v).CmdBorrarGastos}}) {
        ASSERT_GE(lista->CantidadFilas(), 1);
        lista->setCurrentItem(lista->Fila(0));
        guion->MsgBox(vb::OK, u"La lista muestra la guía 000100000002X, no la 000100000003X"_s);
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_FALSE(guion->Pendientes());
    }
    EXPECT_EQ(Uno(cuantos), vinculos);

    guia->selectAll();
    QTest::keyClicks(guia, Viaje2);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(guia, Qt::Key_F2);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Recibos(), antes + 1);
    EXPECT_EQ(Uno(u"SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'VJ' AND NUMERO = '00000002' "
                  "AND TCO_ORIGEN = 'CBCT'"_s),
        u"2"_s)
        << "the demo's receipt and the new one, on trip 2X";
}

// A trip finished at another desk after its list was loaded: F2 finds it finished and
// records nothing, and "[F2] Grabar Cobranzas" stays as disabled as the lists, ticked rows
// and all.
TEST_F(VentanaGrabacion, UnViajeFinalizadoDejaF2Deshabilitado)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(Vista(v).CmdCobrar->isEnabled());
    Ejecutar(u"UPDATE MV_VIAJES SET FECHA_FINALIZACION = datetime('now') WHERE IDCOMPROBANTE = "
             "'000100000002X'"_s);
    const int antes = Recibos();
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    EXPECT_EQ(Recibos(), antes);
    EXPECT_FALSE(Vista(v).ListView1->isEnabled());
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());
}

// The period mode reads back the receipt it records: a receipt's first entry line is the
// cash debit, so its row takes the customer's account, name and amount from the credit
// line. The new receipt is listed under the customer and the collected total is positive,
// as the trip mode shows it.
TEST_F(VentanaGrabacion, ElPeriodoMuestraElReciboGrabadoConSuCliente)
{
    auto v = std::make_unique<FrmCobranzasReparto>();
    v->Form_Load();
    Vista(v).ChkGuia->setChecked(false);
    ASSERT_TRUE(ElegirCuenta(*v, QStringLiteral("1110101")));
    ASSERT_TRUE(Vista(v).FhOcx1->ComboText(QStringLiteral("Mes Actual")));
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    ASSERT_EQ(Vista(v).ListView1->CantidadFilas(), 2) << "FC 000100000110A and the totals row";
    Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    Vista(v).CmdCobrar->click();
    EXPECT_FALSE(guion->Pendientes());

    QStringList claves;
    for (int i = 0; i < Vista(v).ListView3->CantidadFilas(); ++i)
        claves << ListaVista::Clave(Vista(v).ListView3->Fila(i));
    claves.sort();
    EXPECT_EQ(
        claves, (QStringList{u"dCBCT000100000002X1130003"_s, u"dCBCT000200000001X1130003"_s}));
    EXPECT_TRUE(Vista(v).LblTotal->text().contains(u"TOTAL COBRADO:        1.225,20"_s))
        << Vista(v).LblTotal->text().toStdString();
}

// The finish runs the recording as its button does, with nothing ticked too: its account
// refusal or its end message comes first, and the trip is finished, since no collection is
// left unrecorded.
TEST_F(VentanaGrabacion, SinNadaMarcadoLaGrabacionCorreYElRepartoSeFinaliza)
{
    struct Caso
    {
        const char *cuenta; // the cash account chosen, or none
        QString aviso; // what the recording says
    };
    const Caso casos[] = {
        {nullptr, u"no ha seleccionado una cuenta"_s},
        {"1110101", GrabacionCobranzas::Exito},
    };
    for (const Caso &c : casos) {
        Ejecutar(u"UPDATE MV_VIAJES SET FECHA_FINALIZACION = NULL WHERE IDCOMPROBANTE = "
                 "'000100000002X'"_s);
        auto v = AbrirConViaje();
        if (c.cuenta) {
            ASSERT_TRUE(ElegirCuenta(*v, QString::fromLatin1(c.cuenta)));
        }
        guion->MsgBox(vb::Yes, u"Desea finalizar el reparto?"_s);
        guion->MsgBox(vb::OK, c.aviso);
        guion->MsgBox(vb::OK, FinalizacionViaje::Finalizado);
        QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
        EXPECT_FALSE(guion->Pendientes()) << c.aviso.toStdString();
        EXPECT_FALSE(Uno(u"SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE IDCOMPROBANTE = "
                         "'000100000002X'"_s)
                         .isEmpty())
            << c.aviso.toStdString();
        EXPECT_EQ(Recibos(), 2) << "the demo receipts only";
    }
}

// A recording that leaves ticked collections unrecorded, refused for the cash account or
// stopped by the server, keeps the trip open: finished, it would no longer let them be
// recorded. The receipts committed before the stop stay.
TEST_F(VentanaGrabacion, CobranzasSinGrabarDejanElRepartoAbierto)
{
    struct Caso
    {
        bool elegirCuenta;
        const char *aviso;
        int recibos; // receipts in the database afterwards (two in the demo)
    };
    const Caso casos[] = {
        {false, "no ha seleccionado una cuenta", 2},
        {true, "rechazado", 4},
    };
    Ejecutar(u"CREATE TRIGGER RECHAZA BEFORE INSERT ON MV_APLICACION "
             "WHEN NEW.TCO_ORIGEN = 'FP' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s);
    for (const Caso &c : casos) {
        auto v = AbrirConViaje();
        if (c.elegirCuenta) {
            ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
        }
        QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
        guion->MsgBox(vb::Yes, QString());
        guion->MsgBox(vb::OK, QString::fromLatin1(c.aviso));
        guion->MsgBox(vb::OK, u"El reparto no fue finalizado"_s);
        QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
        EXPECT_FALSE(guion->Pendientes()) << c.aviso;
        EXPECT_TRUE(Uno(u"SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE IDCOMPROBANTE = "
                        "'000100000002X'"_s)
                        .isEmpty())
            << c.aviso;
        EXPECT_EQ(Recibos(), c.recibos) << c.aviso;
    }
}

TEST_F(VentanaGrabacion, FinalizarConCobranzasMarcadasLasGrabaYCierraElViaje)
{
    auto v = AbrirConViaje();
    ASSERT_TRUE(ElegirCuenta(*v, u"1110101"_s));
    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    guion->MsgBox(vb::Yes, QString());
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    guion->MsgBox(vb::OK, FinalizacionViaje::Finalizado);
    QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Recibos(), 6);
    EXPECT_FALSE(Uno(u"SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE IDCOMPROBANTE = "
                     "'000100000002X'"_s)
                     .isEmpty());
}

} // namespace
