/*
 * Builds a one-line question box and wraps it for callers that want just the text. clsInputBox
 * holds the settings; Abrir copies them into a new FrmInputBox, runs it through Dialogos() and
 * turns pAcepto into either the typed text or an empty one. A caller that uses FrmInputBox
 * directly sets pLimiteIngreso and reads pAcepto itself. Key filtering happens in eventFilter,
 * installed on the text field.
 */
#include "FrmInputBox.h"

#include "ErrorVB.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <limits>

using namespace Qt::StringLiterals;

// deProgramaTercero changes only the object name, the field width and the window size; the
// controls and their behaviour are the same.
FrmInputBox::FrmInputBox(QWidget *padre, bool deProgramaTercero)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(deProgramaTercero ? u"FrmPtInputBox"_s : u"FrmInputBox"_s);
    FrmEncabezado = new QWidget(this);
    FrmEncabezado->setAutoFillBackground(true);
    FrmEncabezado->setStyleSheet(u"background-color: white;"_s);
    ImgPrincipal = new QLabel(FrmEncabezado);
    lblDescripcion = new QLabel(u"Ingrese el titulo para las contraseñas"_s, FrmEncabezado);
    lblDescripcion->setAlignment(Qt::AlignCenter);
    lblDescripcion->setWordWrap(true);
    QFont negrita(u"MS Sans Serif"_s);
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    lblDescripcion->setFont(negrita);
    lblDescripcion->setStyleSheet(u"color: #000080;"_s);
    auto *banda = new QHBoxLayout(FrmEncabezado);
    banda->addWidget(ImgPrincipal);
    banda->addWidget(lblDescripcion, 1);
    txtFields = new QLineEdit(this);
    txtFields->setObjectName(u"txtFields"_s);
    // The dialog thereby sees each key before the field does, and can drop or replace it.
    txtFields->installEventFilter(this);
    CmdAceptar = new QPushButton(u"&Aceptar"_s, this);
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(u"&Cancelar"_s, this);
    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 8);
    rejilla->addWidget(FrmEncabezado, 0, 0, 1, 4);
    rejilla->addWidget(txtFields, 1, 1, 1, 2);
    rejilla->addWidget(CmdAceptar, 2, 1);
    rejilla->addWidget(CmdCancelar, 2, 2);
    PonerIcono(0);
    if (deProgramaTercero) {
        txtFields->setFixedWidth(UnidadesVB::Pixeles(5295));
        setFixedSize(UnidadesVB::Pixeles(6630), UnidadesVB::Pixeles(2205));
    } else {
        setFixedSize(UnidadesVB::Pixeles(6645), UnidadesVB::Pixeles(2160));
    }
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        pAcepto = true;
        accept();
    });
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmInputBox::reject);
}

// Virtual in QDialog, so the button, Esc and the window's close box all pass here and clear
// pAcepto, even when the box was accepted at an earlier showing.
void FrmInputBox::reject()
{
    pAcepto = false;
    QDialog::reject();
}

void FrmInputBox::PonerIcono(int icono)
{
    QStyle::StandardPixmap imagen = QStyle::SP_MessageBoxInformation; // the default picture
    // Number 4 has no case and takes the default picture, like 0.
    switch (icono) {
    case 1:
        imagen = QStyle::SP_FileDialogContentsView; // pocket knife
        break;
    case 2:
        imagen = QStyle::SP_ComputerIcon; // settings
        break;
    case 3:
        imagen = QStyle::SP_MessageBoxWarning; // padlock
        break;
    case 5:
        imagen = QStyle::SP_DirHomeIcon; // users
        break;
    case 6:
        imagen = QStyle::SP_FileDialogDetailedView; // book
        break;
    default:
        break;
    }
    ImgPrincipal->setPixmap(style()->standardIcon(imagen).pixmap(32));
}

bool FrmInputBox::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtFields && evento->type() == QEvent::KeyPress && pLimiteIngreso == 1) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        // Only single characters from 32 up are judged; Backspace, Tab and other control
        // characters below 32 go on to the field.
        if (texto.size() == 1 && texto[0].unicode() >= 32) {
            const QChar c = texto[0];
            if (c == u',' || c == u'.') {
                // Inserted in place of the key, so with a comma locale typing 12.5 or 12,5 gives
                // 12,5.
                txtFields->insert(QLocale().decimalPoint());
                return true;
            }
            if ((c < u'0' || c > u'9') && c != u'-') // "0" to "9" only, no other script's
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void clsInputBox::SetIcono(int icono)
{
    // Checked before the cast, which would otherwise wrap: 40000 would become -25536. On the throw
    // icono_ keeps its value.
    if (icono < std::numeric_limits<qint16>::min() || icono > std::numeric_limits<qint16>::max())
        throw ErrorVB(ErrorVB::Desbordamiento, u"Desbordamiento"_s, u"clsInputBox"_s);
    icono_ = static_cast<qint16>(icono);
}

QString clsInputBox::Abrir()
{
    FrmInputBox caja;
    caja.setWindowTitle(Titulo);
    caja.lblDescripcion->setText(TextoDetalle);
    // Only whether PassWordChar is empty matters: the mask shown is the style's own, not that
    // character.
    if (!PassWordChar.isEmpty())
        caja.txtFields->setEchoMode(QLineEdit::Password);
    caja.txtFields->setText(RespuestaDefault);
    caja.PonerIcono(icono_);
    Dialogos().EjecutarDialogo(caja);
    return caja.pAcepto ? caja.txtFields->text() : QString();
}
