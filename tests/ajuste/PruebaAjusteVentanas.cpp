// Each top-level window and dialog of the program opened as the program opens it, on the
// 1280×720 display of a real X server (tests/CMakeLists.txt runs this executable there):
// each one fits the screen, stops changing size within a second of being shown and then
// idles without using the processor. The offscreen platform never resizes a window, so a
// layout that grows without end shows only here. Each window's picture, placed where it
// stands on the screen, is build/capturas/ajuste_<window>.png.

#include "../integracion/ProgramaEnPantalla.h"
#include "ArchivosPdf.h"
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "FrmArtAlta.h"
#include "FrmBilletes.h"
#include "FrmCobranzasReparto.h"
#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlDiferencias.h"
#include "FrmControlReparto.h"
#include "FrmEnviar.h"
#include "FrmMantProvEvent.h"
#include "FrmModificaImporte.h"
#include "FrmMvVentasTotales.h"
#include "FrmSalidaCaja.h"
#include "Lib_ClsCons3.h"
#include "ListaVista.h"
#include "MascarasConsultas.h"
#include "PantallaX.h"
#include "PantallasSuite.h"
#include "QvDbGrid.h"
#include "Sesion.h"
#include "clsUtilidades.h"
#include "frmAcceso.h"
#include "frmControlLiquidacion.h"
#include "frmDatosLIVA.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Viaje = u"000100000002X"_s;

// The process's processor time, in seconds (every thread).
double TiempoProcesador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The event loop left to itself for that long: events are served as they come, and
// nothing runs between them.
void Atender(int milisegundos)
{
    QEventLoop bucle;
    QTimer::singleShot(milisegundos, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// Counts the resizes of a window and of the widgets inside it.
class ContadorRedimensiones : public QObject
{
public:
    explicit ContadorRedimensiones(QWidget &ventana)
        : ventana_(ventana)
    {
        qApp->installEventFilter(this);
    }
    ~ContadorRedimensiones() override { qApp->removeEventFilter(this); }
    int cantidad = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize && objeto->isWidgetType()
            && static_cast<QWidget *>(objeto)->window() == &ventana_)
            ++cantidad;
        return false;
    }

private:
    QWidget &ventana_;
};

std::string Texto(const QRect &r)
{
    return QStringLiteral("%1×%2 en (%3, %4)")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .toStdString();
}

// The screen as the operator sees it with the window where it stands on it.
bool CapturarEnSuLugar(QWidget &ventana, const QString &nombre)
{
    const QRect pantalla = ventana.screen()->geometry();
    QImage imagen(pantalla.size(), QImage::Format_RGB32);
    imagen.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&imagen);
    p.drawImage(ventana.geometry().topLeft() - pantalla.topLeft(), ventana.grab().toImage());
    p.end();
    return imagen.save(CarpetaCapturas() + u"/ajuste_"_s + nombre + u".png"_s);
}

// What a desk asks of a window once it is shown: it lies inside the screen's free area,
// its size settles within a second (a layout that keeps resizing never does), and then,
// left alone for another second, it neither resizes nor keeps the processor busy. An idle
// window uses next to nothing; one that lays itself out again and again keeps a processor
// core busy, and even on a loaded machine, where it gets a smaller part of one, it stays far
// above a quarter of the time it was left alone.
void RevisarAjuste(QWidget &ventana, const QString &nombre)
{
    ASSERT_TRUE(EnPantallaX(nombre));
    QElapsedTimer desdeQueSeMuestra;
    desdeQueSeMuestra.start();
    if (!ventana.isVisible())
        ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana)) << nombre.toStdString();
    if (const qint64 resta = 1000 - desdeQueSeMuestra.elapsed(); resta > 0)
        Atender(static_cast<int>(resta));
    const QSize asentado = ventana.size();
    const QRect marco = ventana.frameGeometry();
    const QRect libre = ventana.screen()->availableGeometry();

    ContadorRedimensiones redimensiones(ventana);
    const double procesadorAntes = TiempoProcesador();
    QElapsedTimer quieta;
    quieta.start();
    Atender(1000);
    const double usado = TiempoProcesador() - procesadorAntes;
    const double transcurrido = static_cast<double>(quieta.elapsed()) / 1000;

    const std::string quien = nombre.toStdString();
    EXPECT_TRUE(libre.contains(marco))
        << quien << ": la ventana " << Texto(marco) << " no cabe en " << Texto(libre);
    EXPECT_EQ(ventana.size(), asentado) << quien << ": sigue cambiando de tamaño";
    EXPECT_EQ(redimensiones.cantidad, 0) << quien << ": se redimensiona estando quieta";
    EXPECT_LT(usado, transcurrido / 4)
        << quien << ": usa " << usado << " s de procesador en " << transcurrido << " s quieta";
    EXPECT_TRUE(CapturarEnSuLugar(ventana, nombre)) << quien;
}

class AjusteVentanas : public ProgramaEnPantalla
{
protected:
    // The program's window with a trip, shown maximised as the program shows it.
    void CargarViaje()
    {
        ProgramaEnPantalla::CargarViaje(Viaje, [](QWidget &w) { w.showMaximized(); });
    }
    // The modal dialog the action opens, checked while it is up.
    void RevisarDialogo(const QString &nombre, const std::function<void()> &abrir)
    {
        bool abierto = false;
        guion->Dialogo([&](QDialog &d) {
            abierto = true;
            RevisarAjuste(d, nombre);
            return int(QDialog::Rejected);
        });
        abrir();
        EXPECT_TRUE(abierto) << nombre.toStdString() << " did not open";
        EXPECT_FALSE(guion->Pendientes());
    }
};

} // namespace

// The main window takes the screen's free area on a display without a window manager too,
// with the voucher list's last amount column, the totals line and the settlement command in
// sight.
TEST_F(AjusteVentanas, VentanaPrincipalConUnViaje)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    RevisarAjuste(*v, u"principal"_s);
    EXPECT_EQ(v->geometry(), v->screen()->availableGeometry()) << Texto(v->geometry());
    ListaVista *lista = Vista(v).ListView1;
    const int cobrado = lista->IndiceColumna(u"Cobrado"_s);
    EXPECT_LE(lista->header()->sectionViewportPosition(cobrado) + lista->columnWidth(cobrado),
        lista->viewport()->width());
    QWidget *const aLaVista[] = {Vista(v).LblTotal, Boton("cmdControlLiquidacion")};
    for (QWidget *w : aLaVista) {
        const QRect enVentana(w->mapTo(v.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(v->rect().contains(enVentana)) << w->objectName().toStdString();
    }
    // Restored, it takes its design size centred on the screen.
    v->showNormal();
    const QRect restaurada = v->geometry();
    EXPECT_LT(restaurada.width(), v->screen()->availableGeometry().width()) << Texto(restaurada);
    EXPECT_EQ(restaurada.center(), v->screen()->availableGeometry().center()) << Texto(restaurada);
}

TEST_F(AjusteVentanas, ConteoDeBilletes)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    RevisarDialogo(u"billetes"_s, [&] { QTest::mouseClick(Boton("CmdBilletes"), Qt::LeftButton); });
}

TEST_F(AjusteVentanas, GastoDelReparto)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    RevisarDialogo(
        u"movimiento_caja"_s, [&] { v->findChild<QAction *>(u"MnuGasto"_s)->trigger(); });
}

TEST_F(AjusteVentanas, DatosDeIvaDelGasto)
{
    frmDatosLIVA d;
    CajasLibroIva c;
    c[liva::TOTAL] = u"121,00"_s;
    c[liva::CuentaDesc] = u"GASTOS DE REPARTO"_s;
    c[liva::FechaSubDiario] = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    c[liva::LIVA_TC] = u"FCC"_s;
    d.Poner(c);
    RevisarAjuste(d, u"gasto_iva"_s);
}

TEST_F(AjusteVentanas, ProveedoresEventuales)
{
    FrmMantProvEvent ventana;
    ventana.QvDbGrid1->SetLineaComando(u" @Caja=1;"_s);
    ventana.show();
    ventana.Cargar();
    RevisarAjuste(ventana, u"proveedores_eventuales"_s);
}

TEST_F(AjusteVentanas, ControlDeLiquidacion)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    RevisarDialogo(u"control_liquidacion"_s,
        [&] { QTest::mouseClick(Boton("cmdControlLiquidacion"), Qt::LeftButton); });
}

TEST_F(AjusteVentanas, CierreDelReparto)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F4);
    auto *informe = v->findChild<FrmControlReparto *>();
    ASSERT_NE(informe, nullptr) << "F4 opened the route closing";
    RevisarAjuste(*informe, u"cierre_reparto"_s);
}

TEST_F(AjusteVentanas, DetalleDeUnComprobante)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    FrmConsCpteVtasDetalle::Abrir(v.get(), u"FC"_s, u"0001"_s, u"00000102"_s, u"A"_s, true);
    RevisarAjuste(FrmConsCpteVtasDetalle::Compartida(), u"detalle"_s);
}

TEST_F(AjusteVentanas, DesgloseDeUnaFactura)
{
    FrmControlDiferencias ventana(FrmControlDiferencias::Comprobante);
    ventana.Mostrar(u"FC"_s, u"0001"_s, u"00000103"_s, u"A"_s, true, u"1130004"_s);
    RevisarAjuste(ventana, u"desglose"_s);
}

TEST_F(AjusteVentanas, ImporteCobrado)
{
    FrmModificaImporte d;
    d.pTipo = u"Ingrese el valor cobrado"_s;
    d.pImporte = Moneda::Leer(u"1234,5"_s).value();
    d.Form_Load();
    d.TxtObservaciones->setText(u"Cob. FC 000100000101A"_s);
    RevisarAjuste(d, u"importe"_s);
}

TEST_F(AjusteVentanas, ConsultaDeViajes)
{
    auto &motor = gConsultas();
    motor.gConnString = Sesion::Actual().gBD().CadenaConexion();
    motor.gUsarMascarasConsultas = true;
    motor.gRutaMascaraConsultas
        = clsUtilidades::RutaConBarra(Carpetas::Programa()) + u"consultas.qvt"_s;
    GeneraMascarasConsultas();
    RevisarDialogo(u"consulta"_s, [&] {
        motor.CampoDevuelto = u"IDCOMPROBANTE"_s;
        motor.ConsultaSearch(u"SELECT IDCOMPROBANTE, FECHA, NOMBRE_CHOFER FROM MV_VIAJES WHERE "
                             "TC = 'VJ' AND ANULADO = 0"_s);
    });
}

TEST_F(AjusteVentanas, TotalesYPago)
{
    FrmMvVentasTotales::Registrar();
    auto pantalla = std::dynamic_pointer_cast<FrmMvVentasTotales>(CrearPantallaTotales());
    ASSERT_TRUE(pantalla);
    pantalla->pParcial = pantalla->pNetoGravado = pantalla->pRepuestosSinIVA
        = Moneda::Leer(u"1000"_s).value();
    pantalla->pAlicIVA = u"21"_s;
    pantalla->pImporteIVA = Moneda::Leer(u"210"_s).value();
    pantalla->pTotal = Moneda::Leer(u"1210"_s).value();
    pantalla->YaPaso = true;
    RevisarDialogo(u"totales"_s, [&] { pantalla->MostrarModal(); });
}

TEST_F(AjusteVentanas, AltaDeArticulo)
{
    FrmArtAlta ventana;
    ventana.Cargar();
    RevisarAjuste(ventana, u"articulos"_s);
}

TEST_F(AjusteVentanas, Envio)
{
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(u"comprobante.pdf"_s);
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("%PDF-1.4\n");
    archivo.close();
    FrmEnviar::AbrirConReporte(pdf);
    FrmEnviar *envio = Sesion::Actual().Modulo<EstadoEnvio>().pantalla;
    ASSERT_NE(envio, nullptr);
    RevisarAjuste(*envio, u"envio"_s);
}

TEST_F(AjusteVentanas, Acceso)
{
    frmAcceso d;
    RevisarAjuste(d, u"acceso"_s);
}
