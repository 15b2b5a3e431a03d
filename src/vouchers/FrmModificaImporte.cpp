/*
 * Lets the operator change an amount, typed as a number or an arithmetic expression, together with
 * a line of observations. EvaluarImporte does the calculation and replaces the expression by its
 * value; EvaluarAvisando wraps it and reports a failure. Enter in the amount box and Aceptar use
 * the reporting one, while leaving the box uses the silent one. pImporte changes only in Aceptar
 * after a successful evaluation, and pAcepto tells the caller whether to read it.
 */
#include "FrmModificaImporte.h"

#include "ErrorVB.h"
#include "Formatos.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"
#include "cFormulas.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

// Builds and wires the widgets without reading pTipo or pImporte; Form_Load brings those in. The
// window flags ask for a title but no close button.
FrmModificaImporte::FrmModificaImporte(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmModificaImporte"));
    setWindowTitle(QStringLiteral("Modificar Valores"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Image1->setFixedSize(UnidadesVB::Pixeles(480), UnidadesVB::Pixeles(480));

    Label3 = new QLabel(QStringLiteral("Modificar importe cobrado"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont titulo = Label3->font();
    titulo.setBold(true);
    titulo.setPointSizeF(9.75);
    Label3->setFont(titulo);

    lblImporte = new QLabel(QStringLiteral("Importe:"), this);
    lblImporte->setObjectName(QStringLiteral("lblImporte"));
    QFont negrita = lblImporte->font();
    negrita.setBold(true);
    lblImporte->setFont(negrita);

    txtImporte = new QLineEdit(this);
    txtImporte->setObjectName(QStringLiteral("txtImporte"));
    txtImporte->setMaxLength(100);
    // Routes the box's keys and focus changes through eventFilter, where expressions are
    // evaluated.
    txtImporte->installEventFilter(this);

    PicCalc = new QLabel(QStringLiteral("="), this);
    PicCalc->setObjectName(QStringLiteral("PicCalc"));
    PicCalc->setAlignment(Qt::AlignCenter);
    PicCalc->setFixedSize(22, 22);
    PicCalc->setAutoFillBackground(true);
    QPalette fondo = PicCalc->palette();
    fondo.setColor(QPalette::Window, UnidadesVB::Color(0x00FFFFC0));
    PicCalc->setPalette(fondo);
    PicCalc->setToolTip(QStringLiteral("Este campo permite realizar calculos (EJ: 7+3 * 5 )"));
    PicCalc->setCursor(Qt::WhatsThisCursor);

    Label1 = new QLabel(QStringLiteral("Observaciones"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(negrita);

    TxtObservaciones = new QLineEdit(QStringLiteral("50"), this);
    TxtObservaciones->setObjectName(QStringLiteral("TxtObservaciones"));
    TxtObservaciones->setMinimumWidth(UnidadesVB::Pixeles(4335));

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    // As the default button it is clicked when Enter reaches the dialog, which is what eventFilter
    // relies on after a good evaluation.
    CmdAceptar->setDefault(true);
    CmdAceptar->setAutoDefault(true);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setAutoDefault(false);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    rejilla->addWidget(Label3, 0, 1, 1, 3);
    rejilla->addWidget(lblImporte, 1, 1);
    auto *importe = new QHBoxLayout;
    importe->addWidget(txtImporte, 1);
    importe->addWidget(PicCalc);
    rejilla->addLayout(importe, 1, 2, 1, 2);
    rejilla->addWidget(Label1, 2, 1);
    rejilla->addWidget(TxtObservaciones, 2, 2, 1, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    rejilla->addLayout(botones, 3, 0, 1, 4);
    // The design's size, or what the captions need in this desktop's font.
    setFixedSize(
        QSize(UnidadesVB::Pixeles(6420), UnidadesVB::Pixeles(2310)).expandedTo(sizeHint()));

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmModificaImporte::Aceptar);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmModificaImporte::Cancelar);
}

// Defined here rather than in the header because formulas_ is a unique_ptr to cFormulas, which the
// header only declares; destroying it needs the full type.
FrmModificaImporte::~FrmModificaImporte() = default;

// pTipo and pImporte must be set before this call. The text is selected after it is written, so
// the first key typed replaces the whole amount.
void FrmModificaImporte::Form_Load()
{
    clsUtilidades::PrepararFormulario(this, 0);
    Label3->setText(pTipo);
    txtImporte->setText(FmtMoneda(pImporte.ATexto(), -1, false).trimmed());
    txtImporte->selectAll();
    txtImporte->setFocus(Qt::OtherFocusReason);
}

bool FrmModificaImporte::EvaluarImporte()
{
    // Created on the first evaluation and kept for later ones.
    if (!formulas_)
        formulas_ = std::make_unique<cFormulas>();
    try {
        // The calculation and the amount check both come before setText, so a failure in either
        // leaves the box exactly as typed. ValorMoneda is called here for the exception it may
        // throw; its result is not used.
        const QString valor = formulas_->Calcular(txtImporte->text());
        // The value must read as an amount, or it is not taken.
        clsUtilidades::ValorMoneda(valor);
        txtImporte->setText(valor);
        return true;
    } catch (...) {
        // Any exception, whether from the calculator or from the conversion, becomes a plain
        // false, so the callers need no error handling of their own.
        return false;
    }
}

// On failure the operator is put back in the box with the whole text selected, ready to retype or
// correct it.
bool FrmModificaImporte::EvaluarAvisando()
{
    if (EvaluarImporte())
        return true;
    Dialogos().MsgBox(
        QStringLiteral("No se puede calcular el importe ingresado: ") + txtImporte->text(),
        vb::OKOnly | vb::Critical, QStringLiteral("Aviso al Operador"));
    txtImporte->setFocus(Qt::OtherFocusReason);
    txtImporte->selectAll();
    return false;
}

// Evaluates again even if Enter or a focus change already did, because the button can be reached
// with the text still an expression. On failure the dialog stays open and pImporte keeps its old
// value.
void FrmModificaImporte::Aceptar()
{
    if (!EvaluarAvisando())
        return;
    pImporte = clsUtilidades::ValorMoneda(txtImporte->text());
    pAcepto = true;
    accept();
}

// pImporte is left untouched. Esc goes to QDialog's own reject without passing here, and pAcepto
// then still holds its initial false.
void FrmModificaImporte::Cancelar()
{
    pAcepto = false;
    reject();
}

void FrmModificaImporte::showEvent(QShowEvent *evento)
{
    // Setting the text leaves the cursor at its end, which would scroll a concept longer
    // than the box to its last characters.
    TxtObservaciones->setCursorPosition(0);
    QDialog::showEvent(evento);
}

bool FrmModificaImporte::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtImporte) {
        if (evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            // Typed characters go through the amount-key filter, which may change or drop
            // them ("." becomes the decimal comma).
            if (clsFormularios::FiltrarTeclaImporte(txtImporte, *tecla))
                return true;
            // On failure the key is swallowed, so it cannot reach the default button and show the
            // message twice. On success it carries on to the line edit and then to the dialog,
            // which clicks Aceptar.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                // The value replaces the expression; the default button then accepts.
                if (!EvaluarAvisando())
                    return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            // The silent evaluation is used here so that moving to another control, Cancelar
            // included, does not raise a message box.
            const auto razon = static_cast<QFocusEvent *>(evento)->reason();
            // Leaving the box (not a message box taking the focus): a text that cannot
            // be computed stays as typed until the operator accepts.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                EvaluarImporte();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
