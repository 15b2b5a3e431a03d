#include "FrmConsCpteVtasDetalle.h"

#include "EnlacesPagina.h"
#include "FrmControlDiferencias.h"
#include "PantallasSuite.h"
#include "Pasos.h"
#include "RutasEnlace.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QPointer>

namespace {
// The program's shared detail window; it goes with the session.
struct DetalleCompartido
{
    QPointer<FrmConsCpteVtasDetalle> ventana;
    ~DetalleCompartido() { delete ventana.data(); }
};
} // namespace

FrmConsCpteVtasDetalle::FrmConsCpteVtasDetalle(QWidget *padre)
    : VentanaPagina(padre, {UnidadesVB::Pixeles(9540), UnidadesVB::Pixeles(6720)})
    , escritor_(estilo_)
{
    setWindowTitle(QStringLiteral("Detalle del Comprobante"));
    CargarVentanaPagina(this);
    alEnlace = [this](const QString &enlace) { LinkCommand(enlace); };
    alMail = [this] { EnviarMail(); };
}

void FrmConsCpteVtasDetalle::Mostrar(const QString &iTc, const QString &iSucursal,
    const QString &iNumero, const QString &iLetra, bool EsVenta)
{
    // Until this voucher's page is on disk, the file holds nothing that may be sent.
    guardada_ = false;
    setWindowTitle(QStringLiteral("Detalle del Comprobante ") + iTc + QStringLiteral(" ")
        + iSucursal + iNumero + iLetra);
    CarpetaPagina = CarpetaDePaginas();
    if (CarpetaPagina.isEmpty())
        return;
    ArchivoPagina = CarpetaPagina + QStringLiteral("FrmConsCpteVtasDetalle.htm");
    SeguirSiFalla([&] { estilo_.writeStyleCSS(CarpetaPagina); });
    if (EsSPNL)
        escritor_.GenerarDetalleSolicitud(ArchivoPagina, iTc, iSucursal, iNumero, iLetra, EsVenta);
    else
        escritor_.GenerarDetalleComprobante(
            ArchivoPagina, iTc, iSucursal, iNumero, iLetra, EsVenta);
    guardada_ = escritor_.Guardada();
    // What this run wrote is shown, never an earlier page left in the file.
    MostrarPagina(escritor_.Contenido(), CarpetaPagina);
    // A voucher without its header row is no failure: its page shows what there is.
    if (!escritor_.Guardada())
        MostrarEstado(QStringLiteral("No se pudo escribir la página en ") + ArchivoPagina
            + QStringLiteral("; se muestra sin guardar."));
    else
        MostrarEstado({});
}

void FrmConsCpteVtasDetalle::LinkCommand(const QString &enlace)
{
    const EnlacePagina e = LeerEnlace(enlace);
    if (e.tipo == EnlacePagina::Ninguno || !e.valido)
        return;
    if (e.tipo == EnlacePagina::Asiento) {
        FrmControlDiferencias::AbrirAsiento(this, e.tc, e.sucursal, e.numero, e.letra, {});
        return;
    }
    FrmControlDiferencias::AbrirRuta(
        RutaEnlace::De(RutaEnlace::DesdeDetalle, e.tc), e, this, /*conCuenta=*/false);
}

void FrmConsCpteVtasDetalle::EnviarMail()
{
    const auto &enviar = Sesion::Actual().Modulo<PantallasSuite>().enviarMailEspecial;
    if (!enviar) {
        PantallaNoDisponible(QStringLiteral("Enviar Via Mail"));
        return;
    }
    // The file on disk is another voucher's page when this one could not be saved.
    if (!guardada_) {
        Dialogos().MsgBox(QStringLiteral("La página de este comprobante no se pudo guardar; no "
                                         "se envía por mail."),
            vb::Exclamation | vb::OKOnly, QStringLiteral("Enviar Via Mail"));
        return;
    }
    enviar(QString(), ArchivoPagina);
}

FrmConsCpteVtasDetalle &FrmConsCpteVtasDetalle::Compartida()
{
    auto &compartido = Sesion::Actual().Modulo<DetalleCompartido>();
    if (!compartido.ventana) {
        // Closing it drops it: the next opening loads a fresh window.
        compartido.ventana = new FrmConsCpteVtasDetalle();
        compartido.ventana->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *compartido.ventana;
}

void FrmConsCpteVtasDetalle::Abrir(QWidget *, const QString &tc, const QString &sucursal,
    const QString &numero, const QString &letra, bool esVenta)
{
    FrmConsCpteVtasDetalle &ventana = Compartida();
    ventana.Mostrar(tc, sucursal, numero, letra, esVenta);
    ventana.show();
    ventana.raise();
    ventana.activateWindow();
}
