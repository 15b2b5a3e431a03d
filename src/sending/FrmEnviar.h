#pragma once

#include "CuentaCorreo.h"
#include "PublicacionWeb.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;

class FrmEnviar;

// The suite's programs in which the sending screen behaves otherwise (compared with the
// running executable's name without regard to case; none of them is this program).
namespace ProgramasSuite {
inline constexpr const char *Crm = "CRM";
inline constexpr const char *FacturacionAutomatica = "FacturacionAutomatica";
inline constexpr const char *TimerTareas = "TimerTareas";
} // namespace ProgramasSuite

// The state of the sending screen that outlives it for the run: the one screen, the mode of
// the last send command (1 automatic, 0 not, 2 after the exit button) and the addresses
// chosen in the multiple-choice lookup (index 0 stays empty).
struct EstadoEnvio
{
    QPointer<FrmEnviar> pantalla;
    int gModoEnvio = 0;
    QStringList gDestinatarios{QString()};
};

// The sending screen for one HTML file: the account's mail as recipient, the user's address
// as sender, the page in the preview and as attachment; shown without waiting. An empty
// path sets the members but never shows the screen. The page's style sheet is written into
// the temporary folder first: when it cannot be, ErrorVB reaches the caller and the screen
// is neither filled nor shown.
void EnviarMail_Especial(const QString &Cuenta, const QString &Arch);

// "Formulario Envio de eMail": sends one document by e-mail or as an instant message, keeps
// the recipient as a contact and writes every send to the send log. One instance for the run
// (EstadoEnvio); it deletes itself when it is closed.
class FrmEnviar : public QDialog
{
    Q_OBJECT
public:
    explicit FrmEnviar(QWidget *padre = nullptr);
    ~FrmEnviar() override;

    // The screen of the session, created and loaded on first use.
    static FrmEnviar &Instancia();
    // The report layer's mail destination: a print's PDF opens the sending screen with it
    // attached; a further copy of the same print joins the attachments of the open screen.
    static void AbrirConReporte(const QString &pdf);

    // --- Public members (set before or while it loads) ---
    QString IdEvento;
    bool MostrarAntes = false;
    QString ArchivoWeb;
    QString TC;
    QString IdComprobante;
    QString Cuenta;
    bool EnvioManual = false;
    QString archAdjunto;
    bool pSalir = false;
    bool pSilencioso = false;

    // The temporary folder with its trailing separator, kept by EnviarMail_Especial.
    QString CarpetaTemporal;

    // --- Operations ---
    // The load sequence, once per screen.
    void Form_Load();
    bool Cargada() const { return cargado_; }
    void cmdSend_Click();
    void EnviarPyMail();
    void MostrarEnvioCorrecto();
    void MostrarEnvioFallido();
    void RegistrarEnvioFallido(const QString &TextoError);
    void RegistrarEnvio(
        bool HayError, const QString &TextoError, const QString &CodigoActivador, bool esWhatsapp);
    void MostrarProgreso(int porcentaje);
    void AgregarEstado(const QString &texto);
    void VerificarContacto();
    void CargaMensaje();
    void AbrirAdjunto(const QString &QueArchivo);
    void optMetodoEnvio_Click(int indice);
    void cmdEnviarWhatsapp_Click();
    void CmdConsultar_Click();
    void cmdConsultarContacto_Click();
    void cmdBrowse_Click();
    void CmdCopiar_Click();
    void CmdBuscar_Click();
    void cmdPegar_Click();
    void cmdAbrirImg_Click();
    void cmdExit_Click();
    void cmdSalir_Click();
    // The channel pictures: the messaging one selects instant messaging, the mail one mail.
    void Image1_Click();
    void Image2_Click();
    // Leaving the "Para" box: contact boxes and the budget link line.
    void Para_LostFocus();
    // The budget's link in the message. Link mode (`CambiarLink`): for a budget with the
    // link switch on, the link line at the end of the message is replaced. Export mode: the
    // voucher's report is run as HTML (`archivo`) and in the attachment format
    // (`ArchivoAdjunto`) when `archivo` is empty, the document is published in the customer's
    // budgets folder and recorded among the account's related files, the message becomes the
    // link line, the document the attachment and the HTML export is deleted. False, with the
    // operator told, when export mode publishes nothing; a missing or empty export raises
    // ErrorVB 53 before anything is published, a related-file row that cannot be written the
    // database's error.
    bool ObtenerLink(const QString &Suc, const QString &Nro, const QString &letra, bool CambiarLink,
        QString &archivo, QString &ArchivoAdjunto);
    // The preview hidden; the Mensaje box takes its place (5460 twips).
    void OcultarVistaPrevia();
    // The image shown fitted and centred in the picture box.
    void AsignarFoto(const QString &Imagen);
    // Writes the reduced copy of the picture and publishes it; Tmp becomes the reduced copy's
    // path. False, with the operator told, when no reduced copy could be made.
    bool GeneraThumb(QString &Tmp, const QString &id);
    // The published picture's line "Link del documento : " at the end of the message.
    void AgregarLinkImagen();

    // A stored Windows colour (BBGGRR) as an HTML colour, as ColorAHtml gives it.
    static QString ColorARGB(const QVariant &Color);

    // The document preview shows the file; the Mensaje box gets its height by the preview.
    void MostrarVistaPrevia();

    // A box of txtFields by its DataField.
    QLineEdit *Campo(const QString &dataField) const;
    QString TextoCampo(const QString &dataField) const;
    void FijarCampo(const QString &dataField, const QString &texto);

    CuentaCorreo CuentaCorreo_;
    QString CuerpoHtml;
    PublicacionWeb &Publicacion() { return *publicacion_; }
    // The link of the last published document, or its error text.
    QString &LinkDocumento();

    // --- Controls ---
    std::vector<QRadioButton *> optMetodoEnvio;
    QLabel *Image1 = nullptr; // "Whatsapp"
    QLabel *Image2 = nullptr; // "Email"
    QCheckBox *ChkAutomatico = nullptr;
    QLabel *LblMailWSapp = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *frameWhatsapp = nullptr;
    QFrame *frmEspera = nullptr;
    std::vector<QWidget *> txtFields;
    QPlainTextEdit *Mensaje = nullptr; // txtFields "Mensaje"
    QLineEdit *TxtNombre = nullptr;
    QLineEdit *TxtCargo = nullptr;
    QLineEdit *TxtTelefono = nullptr;
    QLineEdit *txtServer = nullptr;
    QPushButton *cmdSend = nullptr;
    QPushButton *CmdConsultar = nullptr;
    QPushButton *cmdExit = nullptr;
    QLineEdit *txtAttach = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *CmdAbrir = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;
    QLabel *lblProgress = nullptr;
    QListWidget *lstStatus = nullptr;
    QLineEdit *txtParaWhatsapp = nullptr;
    QPlainTextEdit *txtMensajeWhatsapp = nullptr;
    QPushButton *CmdCopiar = nullptr;
    QLabel *lblAviso = nullptr;
    QPushButton *cmdEnviarWhatsapp = nullptr;
    QPushButton *cmdConsultarContacto = nullptr;
    QPushButton *cmdSalir = nullptr;
    QLabel *PicLogo = nullptr;
    QPushButton *cmdPegar = nullptr;
    QPushButton *cmdAbrirImg = nullptr;
    QPushButton *CmdBuscar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    void Construir();
    void Ocupado(bool si);
    // The failure of a send before or around the server: the notice and its detail (unless
    // silent), the detail in the error log, the notice in the send log's row, the screen
    // usable again.
    void FallaEnvio(const QString &mensaje, const QString &detalle, const QString &titulo,
        int icono, bool aunSilencioso);
    void Cerrar();
    // What every way of closing does: pSalir set, EnvioManual cleared (not by the messaging
    // frame's exit) and the screen no longer the session's.
    void Descargar();
    // Publishes one file (under its name alone when `mantenerNombre`); the link, or empty
    // when it failed.
    QString PublicarParaMensaje(const QString &ruta, const QString &nombre, const QString &ext,
        bool mantenerNombre = false);

    std::unique_ptr<PublicacionWeb> publicacion_;
    bool cargado_ = false;
    // "GeneralinkPrespuesto" as the load read it.
    QString generaLinkPresupuesto_;
    bool ocupado_ = false;
    bool salioPorWhatsapp_ = false;
    QImage imagen_;
};
