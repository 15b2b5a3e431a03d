#include "AccesoVentana.h"
#include "BaseCobranzas.h"
#include "Captura.h"
#include "DialogosGuion.h"
#include "FhOcx.h"
#include "FrmCobranzasReparto.h"
#include "ImprimirComprobante.h"
#include "ListaVista.h"
#include "ModImprimirGenerico.h"
#include "PantallasSuite.h"
#include "ProgramasSuite.h"
#include "ReportesAnotados.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Viaje2 = u"000100000002X"_s;

// The window on trip 2 of the demo data, with a program folder holding stand-ins for the
// suite's programs: each writes the arguments it got to "<name>.txt" beside it.
class ComandosVentana : public BaseCobranzas
{
protected:
    void SetUp() override
    {
        BaseCobranzas::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        homeAnterior = qgetenv("COBRANZAS_HOME");
        qputenv("COBRANZAS_HOME", QFile::encodeName(carpeta.path()));
        for (const char *nombre : {"Ventas", "Cobranzas", "Anulaciones", "CuentaCorriente"}) {
            QFile guion(carpeta.filePath(QString::fromLatin1(nombre)));
            ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
            guion.write(
                "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.txt\"\n");
            guion.close();
            guion.setPermissions(
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        v = std::make_unique<FrmCobranzasReparto>();
        v->Form_Load();
        Vista(v).txtFields[0]->setText(Viaje2);
        Vista(v).txtFields[0]->setFocus();
        QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    }
    void TearDown() override
    {
        v.reset();
        if (homeAnterior.isEmpty())
            qunsetenv("COBRANZAS_HOME");
        else
            qputenv("COBRANZAS_HOME", homeAnterior);
        BaseCobranzas::TearDown();
    }

    // What the stand-in of the program got, once it has run.
    QString Recibido(const char *programa)
    {
        const QString ruta = carpeta.filePath(QString::fromLatin1(programa) + u".txt"_s);
        if (!QTest::qWaitFor([&] { return QFile::exists(ruta); }, 10000))
            return u"<no corrió>"_s;
        QFile archivo(ruta);
        archivo.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(archivo.readAll());
        archivo.remove();
        return texto;
    }
    QTreeWidgetItem *Fila(const QString &comprobante) { return FilaDeComprobante(*v, comprobante); }
    void Elegir(const QString &comprobante)
    {
        QTreeWidgetItem *fila = Fila(comprobante);
        ASSERT_NE(fila, nullptr) << comprobante.toStdString();
        Vista(v).ListView1->setCurrentItem(fila);
        Vista(v).ListView1_Click();
    }
    template <class T>
    T *Control(const char *nombre)
    {
        auto *c = v->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    QTemporaryDir carpeta;
    QByteArray homeAnterior;
    GuionDialogos guion;
    std::unique_ptr<FrmCobranzasReparto> v;
};

} // namespace

// The route closing report and the settlement control open through their screens when the
// program has them, and say plainly that they are not available when it does not. The report
// is of the guide the lists were loaded for: a guide typed and not loaded is refused with the
// road that works, so that no report heads one trip over another trip's vouchers.
TEST_F(ComandosVentana, PantallasDeOtrasPartes)
{
    auto *reporte = Control<QPushButton>("CmdReporte");
    auto *liquidacion = Control<QPushButton>("cmdControlLiquidacion");
    guion->MsgBox(vb::OK, "\"Control de Reparto\" no está disponible");
    guion->MsgBox(vb::OK, "\"Control de Reparto\" no está disponible");
    guion->MsgBox(vb::OK, "\"Control de Liquidación\" no está disponible");
    reporte->click();
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_F4);
    liquidacion->click();
    EXPECT_FALSE(guion->Pendientes());

    QStringList abiertas;
    auto &pantallas = Sesion::Actual().Modulo<PantallasSuite>();
    pantallas.controlReparto = [&](QWidget *padre, bool esReparto, const QString &fhd,
                                   const QString &fhh, const QString &nro) {
        EXPECT_EQ(padre, v.get());
        abiertas << u"reparto %1 [%2] [%3] %4"_s.arg(esReparto).arg(fhd, fhh, nro);
    };
    pantallas.controlLiquidacion
        = [&](QWidget *, const QString &guia) { abiertas << u"liquidacion "_s + guia; };
    reporte->click();
    liquidacion->click();
    // Another guide typed over the loaded one, not loaded: refused.
    QLineEdit *guia = Vista(v).txtFields[0];
    guia->selectAll();
    QTest::keyClicks(guia, u"000100000001X"_s);
    guion->MsgBox(vb::OK, u"La lista muestra la guía 000100000002X, no la 000100000001X"_s);
    QTest::keyClick(guia, Qt::Key_F4);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(abiertas.size(), 2);
    // Period mode: the switch empties the lists, so nothing is loaded for the pseudo guide
    // until the period is; then the report gets the two dates of the range.
    Vista(v).ChkGuia->setChecked(false);
    guion->MsgBox(vb::OK,
        u"Los datos de la guía %1 no están cargados: cárguelos con \"Cargar Datos >>>\" y "
        "vuelva a intentarlo."_s.arg(guia->text()));
    QTest::keyClick(Vista(v).txtFields[1], Qt::Key_F4);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(abiertas.size(), 2);
    Vista(v).FhOcx1->Fh_Desde = u"01/03/2026"_s;
    Vista(v).FhOcx1->Fh_Hasta = u"31/03/2026"_s;
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    QTest::keyClick(Vista(v).txtFields[1], Qt::Key_F4);
    ASSERT_EQ(abiertas.size(), 3);
    EXPECT_EQ(abiertas[0], u"reparto 1 [] [] 000100000002X"_s);
    EXPECT_EQ(abiertas[1], u"liquidacion 000100000002X"_s);
    EXPECT_TRUE(abiertas[2].startsWith(u"reparto 0 [01/03/2026] [31/03/2026]"_s))
        << abiertas[2].toStdString();
    pantallas = PantallasSuite{};
}

// "Ver  Comprobante" does nothing until a voucher is clicked; then it prints that voucher
// through the dispatcher.
TEST_F(ComandosVentana, VerComprobanteReimprime)
{
    ReportesAnotados reportes;
    QStringList preparados;
    auto &servicios = Sesion::Actual().Modulo<ServiciosImpresion>();
    servicios.reportes = &reportes;
    servicios.preparar
        = [&](QString &tc, const QString &s, const QString &n, const QString &l, const QString &) {
              preparados << tc + s + n + l;
              return 1;
          };
    servicios.nombreReporte
        = [](const QString &clave, const QString &, std::array<QString, 4> &a, const QString &) {
              a.fill(clave + u".rpt"_s);
              return a[0];
          };
    auto *reimprimir = Vista(v).CmdReimprimir;
    EXPECT_FALSE(reimprimir->isEnabled());
    reimprimir->click();
    EXPECT_TRUE(preparados.isEmpty());
    Elegir(u"FC 000100000102A"_s);
    ASSERT_TRUE(reimprimir->isEnabled());
    reimprimir->click();
    EXPECT_EQ(preparados, QStringList{u"FC000100000102A"_s});
    ASSERT_EQ(reportes.corridas.size(), 1);
    EXPECT_TRUE(reportes.corridas[0].startsWith(u"FC-A.rpt"_s))
        << reportes.corridas[0].toStdString();

    // The two buttons are armed from the voucher list only: a click on a recorded collection
    // leaves them on the voucher clicked last.
    ASSERT_EQ(Vista(v).ListView3->CantidadFilas(), 1);
    QTreeWidgetItem *cobranza = Vista(v).ListView3->Fila(0);
    Vista(v).ListView3->setCurrentItem(cobranza);
    emit Vista(v).ListView3->itemClicked(cobranza, 0);
    EXPECT_EQ(reimprimir->property("Tag").toString(), u"FC  000100000102A"_s);
    EXPECT_EQ(Vista(v).CmdCtaCte->property("Tag").toString(), u"1130002"_s);

    // A recorded collection reprinted: its print rows (the invoice it paid, its cash line)
    // and the receipt's form.
    QString tipoRecibo = u"CBCT"_s;
    ReimprimirComprobante(tipoRecibo, u"000100000001X"_s, QString(), QString());
    ASSERT_EQ(reportes.corridas.size(), 2);
    EXPECT_TRUE(reportes.corridas[1].startsWith(u"CBCT-X.rpt"_s))
        << reportes.corridas[1].toStdString();
    EXPECT_EQ(Uno(u"SELECT COLUMNA2 || ' ' || COLUMNA3 || ' ' || COLUMNA8 FROM AUX_MV_CPTE "
                  "WHERE IDCOMPROBANTE = '000100000001X' ORDER BY ID LIMIT 1"_s),
        u"FC-000100000102A 300,00 300,00"_s);
    servicios = ServiciosImpresion{};
}

// The sibling programs get the trip, the voucher or the account after
// "@ParametroAdicional=", each through its configured program.
TEST_F(ComandosVentana, ProgramasHermanos)
{
    Control<QAction>("MnuCobranza")->trigger();
    EXPECT_TRUE(Recibido("Cobranzas").contains(u"@ParametroAdicional=;@VIAJE=000100000002X|;;"_s));
    Control<QAction>("MnuCobranzaProforma")->trigger();
    EXPECT_TRUE(
        Recibido("Cobranzas").contains(u"@ParametroAdicional=;@VIAJE=000100000002X|;@CBFP;"_s));
    Control<QAction>("MnuFactura")->trigger();
    EXPECT_TRUE(Recibido("Ventas").startsWith(u"@ParametroAdicional= ; @server="_s));
    Control<QAction>("MnuAnular")->trigger();
    EXPECT_TRUE(Recibido("Anulaciones").startsWith(u"@ParametroAdicional=V ; @server="_s));

    // Without a voucher row (none selected, or the totals row) or an account the operator is
    // asked for one, and nothing starts.
    guion->MsgBox(vb::OK, "Debe seleccionar un comprobante.");
    guion->MsgBox(vb::OK, "Debe seleccionar un comprobante.");
    guion->MsgBox(vb::OK, "seleccione una cuenta");
    Control<QAction>("mnuCargaNC")->trigger();
    QTreeWidgetItem *totales = Vista(v).ListView1->Fila(Vista(v).ListView1->CantidadFilas() - 1);
    ASSERT_EQ(ListaVista::SubItem(totales, 1).trimmed(), u"TOTALES"_s);
    Vista(v).ListView1->setCurrentItem(totales);
    Control<QAction>("mnuCargaNC")->trigger();
    EXPECT_FALSE(QFile::exists(carpeta.filePath(u"Ventas.txt"_s)));
    Vista(v).CmdCtaCte->setProperty("Tag", QString());
    Vista(v).CmdCtaCte->click();
    EXPECT_FALSE(guion->Pendientes());

    Elegir(u"FP 000100000201X"_s);
    Control<QAction>("mnuCargaNC")->trigger();
    const QString nc = Recibido("Ventas");
    EXPECT_TRUE(nc.startsWith(u"@ParametroAdicional=NCFP ; @server="_s)) << nc.toStdString();
    EXPECT_TRUE(nc.contains(
        u"@ParametroAdicional=;@VIAJE=000100000002X|@CPTE_AP:000100000201XFP|@Cliente=1130003|;"_s))
        << nc.toStdString();
    Vista(v).CmdCtaCte->click();
    EXPECT_TRUE(Recibido("CuentaCorriente").contains(u"@ParametroAdicional=1130003;"_s));
}

// A sibling program that is not installed is named the same way by every command that
// starts it: by its name, without the ".EXE" some commands give.
TEST_F(ComandosVentana, ProgramaAusenteNombradoSinExtension)
{
    for (const char *nombre : {"Ventas", "Cobranzas", "Anulaciones", "CuentaCorriente"})
        ASSERT_TRUE(QFile::remove(carpeta.filePath(QString::fromLatin1(nombre))));
    Elegir(u"FC 000100000101A"_s);
    const std::pair<std::function<void()>, const char *> casos[] = {
        {[&] { Control<QAction>("MnuFactura")->trigger(); }, "Ventas"},
        {[&] { Control<QAction>("MnuCobranza")->trigger(); }, "Cobranzas"},
        {[&] { Control<QAction>("MnuCobranzaProforma")->trigger(); }, "Cobranzas"},
        {[&] { Control<QAction>("MnuAnular")->trigger(); }, "Anulaciones"},
        {[&] { Control<QAction>("mnuCargaNC")->trigger(); }, "Ventas"},
        {[&] { Vista(v).CmdCtaCte->click(); }, "CuentaCorriente"},
    };
    for (const auto &[accion, programa] : casos) {
        const QString aviso = u"No se encontró el archivo: "_s + QString::fromLatin1(programa);
        guion->MsgBox(vb::OK, aviso);
        accion();
        ASSERT_FALSE(guion->Mostrados().empty());
        EXPECT_TRUE(guion->Mostrados().back().texto.endsWith(QString::fromLatin1(programa)))
            << guion->Mostrados().back().texto.toStdString();
    }
    EXPECT_FALSE(guion->Pendientes());
}

// The menu "Operaciones" holds its items in the order of the desk's menu, with no entry
// for the voucher-entry keys. Their handler follows the user's tasks: a granted key starts
// the sales program for its type; a refused one, or a key it does not know, does nothing
// and says nothing.
TEST_F(ComandosVentana, CargaPorTipoSegunLasTareas)
{
    auto *menu = Control<QMenu>("MnuOper");
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction *item : menu->actions()) {
        EXPECT_EQ(item->menu(), nullptr) << item->text().toStdString();
        items << item->objectName();
    }
    EXPECT_EQ(items,
        (QStringList{u"MnuGrabar"_s, u"MnuFinalizar"_s, u"MnuSep"_s, u"MnuFactura"_s,
            u"mnuCargaNC"_s, u"MnuCobranza"_s, u"MnuCobranzaProforma"_s, u"MnuGasto"_s,
            u"MnuMover"_s, u"MnuSep2"_s, u"MnuAnular"_s, u"MnuAnulaGasto"_s, u"MnuSep3"_s,
            u"MnuSalir"_s}));

    Ejecutar(u"DELETE FROM TA_TAREAS WHERE USUARIO = 'DEMO' AND TAREA = 'VTA003'"_s);
    Vista(v).CargaComprobantePorTipo(u"CARGA_ND"_s);
    Vista(v).CargaComprobantePorTipo(u"CARGA_XX"_s);
    Vista(v).CargaComprobantePorTipo(u"CARGA_FP"_s);
    EXPECT_TRUE(Recibido("Ventas").contains(u"@ParametroAdicional=FP;"_s));

    v->resize(1300, 760);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    EXPECT_TRUE(GuardarCaptura(*v, u"cobranzas_comandos"_s));
    menu->popup(v->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(GuardarCaptura(*menu, u"cobranzas_menu_operaciones"_s));
    menu->close();
}

// Menu-task rights: the only user of the program may do everything; otherwise the entry's
// task must be granted to the user for this program.
TEST_F(BaseCobranzas, TareaMenuAutorizada)
{
    Sesion::Actual().gUsuario = u"COBRADOR"_s;
    EXPECT_FALSE(TareaMenuAutorizada(u"Facturas"_s));
    EXPECT_TRUE(TareaMenuAutorizada(u"Cobranzas por Reparto"_s));
    EXPECT_FALSE(TareaMenuAutorizada(u"No Existe"_s));
    Ejecutar(u"INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('COBRADOR', 'OTRO', "
             "'VTA001')"_s);
    EXPECT_FALSE(TareaMenuAutorizada(u"Facturas"_s));
    Ejecutar(u"DELETE FROM TA_USUARIOS WHERE NOMBRE = 'DEMO'"_s);
    EXPECT_TRUE(TareaMenuAutorizada(u"Facturas"_s));
    EXPECT_TRUE(TareaMenuAutorizada(u"No Existe"_s));
    // A user name with an apostrophe reads as a name.
    Ejecutar(u"INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA) VALUES ('O''BRIEN', 'MORVELT')"_s);
    Sesion::Actual().gUsuario = u"O'BRIEN"_s;
    EXPECT_FALSE(TareaMenuAutorizada(u"Facturas"_s));
}
