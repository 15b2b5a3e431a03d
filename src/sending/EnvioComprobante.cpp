#include "EnvioComprobante.h"

#include "ArchivoPie.h"
#include "Configuracion.h"
#include "FrmEnviar.h"
#include "MailsComprobante.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "PreparacionEnvio.h"
#include "ReglasEnvio.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>

namespace {

// Leaves the call: the handler's answer was to end it, or there is nothing to send.
struct Fin
{
};

void PasoEnvio(const QString &nombre, const std::function<void()> &accion)
{
    const bool siguio = EjecutarPaso(nombre, accion, [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("VerificaeMail"));
    });
    if (!siguio)
        throw Fin{};
}

QString Recortar(const QString &texto)
{
    return clsUtilidades::RecortarBlancos(texto);
}

void Entregar(QPointer<FrmEnviar> f, QString &Cuenta, const QString &TC,
    const QString &IdComprobante, const QString &eMailFijo, const QString &adjuntos,
    const std::optional<ReglaEnvio> &regla, bool sinConfirmacion)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    // 4.1 - 4.2
    PasoEnvio(QStringLiteral("Pie"), [&] { GeneraArchivoPie(f->ArchivoWeb); });
    PasoEnvio(QStringLiteral("Comprobante"), [&] {
        f->TC = TC;
        f->IdComprobante = IdComprobante;
        f->Cuenta = Cuenta;
        f->txtAttach->setText(adjuntos);
        f->archAdjunto = adjuntos;
    });
    // 4.3 The customer's instant-messaging number. Each statement of the hand-over is a step
    // of its own: one that fails and is passed over skips itself alone.
    PasoEnvio(QStringLiteral("Whatsapp"), [&] {
        if (!Recortar(Cuenta).isEmpty())
            f->txtParaWhatsapp->setText(
                clsUtilidades::ValorCampo(bd.ObtenerValor(QStringLiteral("vt_clientes"), Cuenta,
                                              QStringLiteral("fax"), QStringLiteral("Codigo"), 8))
                    .toString());
    });
    PasoEnvio(QStringLiteral("Etiqueta Whatsapp"), [&] {
        if (!Recortar(Cuenta).isEmpty())
            f->LblMailWSapp->setText(f->txtParaWhatsapp->text());
    });
    // 4.4 The message boxes.
    DatosMensaje d;
    d.TC = TC;
    d.IdComprobante = IdComprobante;
    d.Cuenta = Cuenta;
    PasoEnvio(QStringLiteral("Descripcion"), [&] {
        d.DescripcionCuenta = clsUtilidades::ValorCampo(
            bd.ObtenerValor(QStringLiteral("ma_cuentas"), Cuenta, QStringLiteral("descripcion"),
                QStringLiteral("codigo"), 8))
                                  .toString();
    });
    const CamposMensaje actuales{f->TextoCampo(QStringLiteral("De")),
        f->TextoCampo(QStringLiteral("Para")), f->TextoCampo(QStringLiteral("Asunto")),
        f->Mensaje->toPlainText()};
    PasoEnvio(QStringLiteral("Destinatarios"), [&] {
        if (regla || (!Recortar(Cuenta).isEmpty() && Recortar(actuales.Para).isEmpty()))
            d.Destinatarios
                = !eMailFijo.isEmpty() ? eMailFijo : ObtieneMailsComprobante(TC, Cuenta);
    });
    PasoEnvio(QStringLiteral("Remitente"),
        [&] { d.DeAjuste = Recortar(Cfg(QStringLiteral("email_de"))); });
    PasoEnvio(QStringLiteral("Campos"), [&] {
        const CamposMensaje c = CompletarCampos(actuales, d, regla ? &*regla : nullptr);
        f->FijarCampo(QStringLiteral("De"), c.De);
        f->FijarCampo(QStringLiteral("Para"), c.Para);
        f->FijarCampo(QStringLiteral("Asunto"), c.Asunto);
        if (c.Mensaje != actuales.Mensaje)
            f->Mensaje->setPlainText(c.Mensaje);
    });
    // 4.5 The budget's link line (the screen adds it for a budget with the switch on); the
    // contact boxes and the subject and body just set stay as they are.
    PasoEnvio(QStringLiteral("Link"), [&] {
        if (Recortar(TC).compare(QLatin1String("PR"), Qt::CaseInsensitive) != 0)
            return;
        QString archivo;
        QString lista = adjuntos;
        f->ObtenerLink(IdComprobante.mid(0, 4), IdComprobante.mid(4, 8), IdComprobante.mid(12, 1),
            true, archivo, lista);
    });
    // 4.6 No preview: the body box takes its place (5460 twips).
    PasoEnvio(QStringLiteral("Formato"), [&] { f->OcultarVistaPrevia(); });
    PasoEnvio(QStringLiteral("CargaMensaje"), [&] { f->CargaMensaje(); });
    // 4.7 Send, or show for the operator.
    f->MostrarAntes = false;
    PasoEnvio(QStringLiteral("Envio"), [&] {
        if (sinConfirmacion) {
            f->cmdSend_Click();
            return;
        }
        f->pSalir = false;
        f->MostrarAntes = true;
        Dialogos().EjecutarDialogo(*f);
    });
}

} // namespace

void VerificaeMail(QString &Cuenta, const QString &TC, const QString &IdComprobante,
    bool &PorPantalla, bool &ForzarEnvio, const QString &eMailFijo)
{
    QPointer<FrmEnviar> f = &FrmEnviar::Instancia();
    try {
        // 1. The screen loads on first use.
        PasoEnvio(QStringLiteral("Carga"), [&] {
            f->Form_Load();
            if (f->ChkAutomatico->isChecked())
                ForzarEnvio = true;
        });
        bool sinConfirmacion = false;
        std::optional<ReglaEnvio> regla;
        QString adjuntos;
        PreparacionEnvio preparacion;
        const auto preparar = [&] {
            bool preparado = false;
            PasoEnvio(QStringLiteral("PrepararDocumentoEnvio"), [&] {
                const auto lista
                    = preparacion.PrepararDocumentoEnvio(Cuenta, TC, IdComprobante, PorPantalla);
                // The operator has been told why; without its documents no mail goes out.
                if (!lista)
                    throw Fin{};
                adjuntos = *lista;
                preparado = true;
            });
            // Going on past a failed preparation would mail the voucher without them.
            if (!preparado)
                throw Fin{};
        };
        if (ForzarEnvio) {
            // 2. Direct mode.
            sinConfirmacion = Sesion::Actual().Modulo<EstadoEnvio>().gModoEnvio == 1;
            PorPantalla = false;
            if (!TC.isEmpty())
                preparar();
        } else {
            // 3. Rule mode.
            PasoEnvio(QStringLiteral("Regla"),
                [&] { regla = BuscarReglaEnvio(Sesion::Actual().gBD(), TC); });
            if (!regla)
                throw Fin{};
            if (regla->SinConfirmacion)
                sinConfirmacion = *regla->SinConfirmacion;
            preparar();
            if (PorPantalla)
                throw Fin{};
        }
        if (f)
            Entregar(f, Cuenta, TC, IdComprobante, eMailFijo, adjuntos, regla, sinConfirmacion);
    } catch (const Fin &) { }
    // 5. The screen goes when the call ends.
    if (f) {
        f->pSalir = true;
        f->close();
        delete f.data();
    }
}
