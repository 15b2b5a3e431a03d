/*
 * Runs the drill-down windows: each one has a page written for a voucher, shows it and answers the
 * links clicked on it. Mostrar picks the page writer by the window's kind, lets it generate the
 * page and shows the text the writer holds. A clicked link comes back through alEnlace to
 * LinkCommand, which starts the article program, opens a further window by route or loads the
 * accounting entry. That entry window is shared through the session, while the other kinds get a
 * new window for each link. Several tables are indexed by Tipo, so their order has to follow the
 * enum.
 */
#include "FrmControlDiferencias.h"

#include "Carpetas.h"
#include "EnlacesPagina.h"
#include "IniciarAplicacion.h"
#include "MenuExes.h"
#include "Pasos.h"
#include "RutasEnlace.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QFileInfo>
#include <QPointer>
#include <memory>

namespace {
// The program's one accounting-entry window; it goes with the session.
struct AsientoCompartido
{
    // Becomes null when Qt deletes the window, on closing or with its parent; AbrirAsiento then
    // makes a new one.
    QPointer<FrmControlDiferencias> ventana;
    ~AsientoCompartido() { delete ventana.data(); }
};

// The suite's article-card program, started from the program folder.
const QString ProgramaArticulo = QStringLiteral("FichaArticulo");

// A window opened from a modal one must belong to it, or the modal one would keep it from
// being used.
QWidget *PadrePara(QWidget *origen)
{
    // Starts at origen itself and returns the nearest modal window above it. Without one, or with
    // a null origen, the new window gets no parent.
    for (QWidget *w = origen; w; w = w->parentWidget())
        if (w->isWindow() && w->isModal())
            return w;
    return nullptr;
}

// The designed window size: the receipt window is a little smaller than the other three.
QSize TamanoDiseno(FrmControlDiferencias::Tipo tipo)
{
    const bool recibo = tipo == FrmControlDiferencias::Recibo;
    return QSize(
        UnidadesVB::Pixeles(recibo ? 8790 : 8895), UnidadesVB::Pixeles(recibo ? 6660 : 6750));
}
} // namespace

void CargarVentanaPagina(QWidget *ventana)
{
    SeguirSiFalla([] { IniciarAplicacion(false, {}, nullptr, 3); });
    SeguirSiFalla([ventana] { clsUtilidades::PrepararFormulario(ventana); });
}

// The writers are built on estilo_, so it has to stay declared before them in the class. The size
// is taken from the parameter because tipo_ is not yet set while the base class is built.
FrmControlDiferencias::FrmControlDiferencias(Tipo tipo, QWidget *padre)
    : VentanaPagina(padre, TamanoDiseno(tipo))
    , tipo_(tipo)
    , comprobante_([this](const QDate &fecha) {
        return estilo_.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, fecha);
    })
    , recibo_(estilo_)
    , stock_(estilo_)
    , asiento_(estilo_)
{
    static const char *titulos[] = {"Detalle del Comprobante", "Detalle del Recibo",
        "Detalle del Comprobante", "Detalle del Comprobante Contable"};
    setWindowTitle(QString::fromUtf8(titulos[tipo]));
    CargarVentanaPagina(this);
    alEnlace = [this](const QString &enlace) { LinkCommand(enlace); };
}

void FrmControlDiferencias::FijarReloj(const std::function<QDate()> &reloj)
{
    comprobante_.reloj = recibo_.reloj = stock_.reloj = asiento_.reloj = reloj;
}

QString FrmControlDiferencias::ArchivoDe(Tipo tipo)
{
    static const char *archivos[]
        = {"FrmControlDiferenciasCBTEDetalle.htm", "FrmControlDiferenciasRECIBODetalle.htm",
            "FrmControlDiferenciasTCSTOCK.htm", "FrmControlDiferenciasCBTECTABLE.htm"};
    return QString::fromLatin1(archivos[tipo]);
}

void FrmControlDiferencias::Mostrar(const QString &iTc, const QString &iSucursal,
    const QString &iNumero, const QString &iLetra, bool EsVenta, const QString &Cuenta)
{
    static const char *prefijos[] = {"Detalle del Comprobante ", "Detalle de ",
        "Detalle del Comprobante ", "Detalle del Comprobante Contable "};
    setWindowTitle(QString::fromUtf8(prefijos[tipo_]) + iTc + QStringLiteral(" ") + iSucursal
        + iNumero + iLetra);
    CarpetaPagina = CarpetaDePaginas();
    if (CarpetaPagina.isEmpty())
        return;
    // Joined without a separator, so the folder has to end in one.
    ArchivoPagina = CarpetaPagina + ArchivoDe(tipo_);
    SeguirSiFalla([&] { estilo_.writeStyleCSS(CarpetaPagina); });
    // Set by each case below; a new kind without a case would reach the use of this pointer with
    // null.
    EscritorPagina *escritor = nullptr;
    bool encontrado = false;
    switch (tipo_) {
    case Comprobante:
        comprobante_.GenerarPagina(ArchivoPagina, iTc, iSucursal, iNumero, iLetra, EsVenta, Cuenta);
        escritor = &comprobante_;
        encontrado = comprobante_.Encontrado();
        break;
    case Recibo:
        recibo_.GenerarPagina(ArchivoPagina, iTc, iSucursal, iNumero, iLetra, EsVenta);
        escritor = &recibo_;
        encontrado = recibo_.Encontrado();
        break;
    case Stock:
        stock_.GenerarPagina(ArchivoPagina, iTc, iSucursal, iNumero, iLetra, EsVenta);
        escritor = &stock_;
        encontrado = stock_.Encontrado();
        break;
    case Asiento:
        // A voucher without an entry (or none on the account) is a page that ends after its
        // title, not a voucher that is missing.
        asiento_.GenerarPagina(ArchivoPagina, iTc, iSucursal, iNumero, iLetra, Cuenta);
        escritor = &asiento_;
        encontrado = true;
        break;
    }
    // What this run wrote is shown, never a page left in the file by another window.
    MostrarPagina(escritor->Contenido(), CarpetaPagina);
    // A missing voucher is reported before an unsaved page. The empty text at the end clears the
    // message of an earlier load, which matters for the reused entry window.
    if (!encontrado)
        MostrarEstado(QStringLiteral("No se encontró el comprobante ") + iTc + QStringLiteral(" ")
            + iSucursal + iNumero + iLetra + QStringLiteral("."));
    else if (!escritor->Guardada())
        MostrarEstado(QStringLiteral("No se pudo escribir la página en ") + ArchivoPagina
            + QStringLiteral("; se muestra sin guardar."));
    else
        MostrarEstado({});
}

void FrmControlDiferencias::LinkCommand(const QString &enlace)
{
    const bool conArticulo = tipo_ == Recibo || tipo_ == Asiento;
    const EnlacePagina e = LeerEnlace(enlace, tipo_ == Comprobante, conArticulo);
    if (e.tipo == EnlacePagina::Ninguno || !e.valido)
        return;
    switch (e.tipo) {
    case EnlacePagina::Articulo:
        Articulo(e.articulo);
        return;
    case EnlacePagina::Comprobante: {
        // Follows the order of Tipo; the route depends on the page the link is on and on the
        // linked voucher's type.
        static const RutaEnlace::Origen origenes[] = {RutaEnlace::DesdeComprobante,
            RutaEnlace::DesdeRecibo, RutaEnlace::DesdeStock, RutaEnlace::DesdeAsiento};
        AbrirRuta(RutaEnlace::De(origenes[tipo_], e.tc), e, this, tipo_ == Comprobante);
        return;
    }
    case EnlacePagina::Asiento:
        // A link to an entry does nothing in the entry window itself. Only the voucher page passes
        // an account on; from the others the entry is opened by voucher alone.
        if (tipo_ != Asiento)
            AbrirAsiento(this, e.tc, e.sucursal, e.numero, e.letra,
                tipo_ == Comprobante ? e.cuenta : QString());
        return;
    case EnlacePagina::Ninguno:
        return;
    }
}

void FrmControlDiferencias::Articulo(const QString &codigo)
{
    // Looked for where it is started from: the program folder.
    const QString carpeta = Carpetas::Programa();
    // Both names are tried, with and without the extension; if neither exists the click does
    // nothing.
    if (!QFileInfo::exists(Carpetas::BuscarArchivo(carpeta, ProgramaArticulo))
        && !QFileInfo::exists(
            Carpetas::BuscarArchivo(carpeta, ProgramaArticulo + QStringLiteral(".exe"))))
        return;
    QString adicional;
    MenuExes(QStringLiteral("shell:") + ProgramaArticulo + QStringLiteral(" @idarticulo=")
            + clsUtilidades::TextoAncho(codigo, 25),
        adicional);
}

void FrmControlDiferencias::AbrirRuta(
    const RutaEnlace &ruta, const EnlacePagina &enlace, QWidget *origen, bool conCuenta)
{
    if (ruta.ventana == RutaEnlace::Ninguna)
        return;
    if (ruta.ventana == RutaEnlace::Asiento) {
        AbrirAsiento(origen, enlace.tc, enlace.sucursal, enlace.numero, enlace.letra, {});
        return;
    }
    // Indexed by the route's window, so it follows the order of that enum. The values for no route
    // and for the entry window have returned above.
    static const Tipo tipos[] = {Comprobante, Comprobante, Recibo, Stock, Asiento};
    const Tipo tipo = tipos[ruta.ventana];
    if (ruta.modal) {
        // Lives on the stack until the dialog ends, so it must not get WA_DeleteOnClose.
        FrmControlDiferencias ventana(tipo, origen);
        ventana.Mostrar(enlace.tc, enlace.sucursal, enlace.numero, enlace.letra, ruta.esVenta,
            conCuenta ? enlace.cuenta : QString());
        ventana.setWindowModality(Qt::ApplicationModal);
        Dialogos().EjecutarDialogo(ventana);
        return;
    }
    auto *ventana = new FrmControlDiferencias(tipo, PadrePara(origen));
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->Mostrar(enlace.tc, enlace.sucursal, enlace.numero, enlace.letra, ruta.esVenta,
        conCuenta ? enlace.cuenta : QString());
    ventana->show();
}

FrmControlDiferencias &FrmControlDiferencias::AbrirAsiento(QWidget *origen, const QString &tc,
    const QString &sucursal, const QString &numero, const QString &letra, const QString &cuenta)
{
    auto &compartido = Sesion::Actual().Modulo<AsientoCompartido>();
    QWidget *padre = PadrePara(origen);
    // setParent without flags would turn the window into a child widget, so its own flags are
    // passed. It also hides the window, which is why show has to follow. With no modal origin the
    // parent goes back to null, so the window is not deleted along with an earlier modal one.
    if (compartido.ventana && compartido.ventana->parentWidget() != padre) {
        // Moved under the modal window it is opened from, so that it can be used.
        compartido.ventana->setParent(padre, compartido.ventana->windowFlags());
    }
    if (!compartido.ventana) {
        compartido.ventana = new FrmControlDiferencias(Asiento, padre);
        compartido.ventana->setAttribute(Qt::WA_DeleteOnClose);
    }
    FrmControlDiferencias &ventana = *compartido.ventana;
    ventana.Mostrar(tc, sucursal, numero, letra, true, cuenta);
    ventana.show();
    ventana.raise();
    // The reference is good only until the window is closed, since closing deletes it.
    return ventana;
}
