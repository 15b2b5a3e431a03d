/*
 * Asks for a number of instalments, an amount and a first due date, and hands them over in public
 * members. Form_Load fills the fields from pImporte and today's date, so pImporte must be set
 * before it. Aceptar converts both texts into local variables and copies them to the members only
 * when both are in range; otherwise the dialog stays open. pAcepto tells the caller whether the
 * three values were taken.
 */
#include "FrmIncrementaCuotas.h"

#include "ErrorVB.h"
#include "Formatos.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <limits>

using namespace Qt::StringLiterals;

FrmIncrementaCuotas::FrmIncrementaCuotas(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"FrmIncrementaCuotas"_s);
    setWindowTitle(u"Adicionar Cuotas"_s);
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(32));
    Label3 = new QLabel(u"INGRESE LOS VALORES"_s, this);
    QFont negrita(u"MS Sans Serif"_s);
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    Label3->setFont(negrita);
    txtCantCuotas = new QLineEdit(this);
    txtImporte = new QLineEdit(this);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(u"dd/MM/yyyy"_s);
    CmdAceptar = new QPushButton(u"&Aceptar"_s, this);
    CmdCancelar = new QPushButton(u"&Cancelar"_s, this);
    // QDialog makes its push buttons auto-default, and a focused auto-default button takes Enter
    // itself, before the dialog's keyPressEvent could stop it.
    for (QPushButton *b : {CmdAceptar, CmdCancelar})
        b->setAutoDefault(false);
    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Image1, 0, 0);
    rejilla->addWidget(Label3, 0, 1, 1, 2);
    rejilla->addWidget(new QLabel(u"Cant. Cuotas"_s, this), 1, 1);
    rejilla->addWidget(txtCantCuotas, 1, 2);
    rejilla->addWidget(new QLabel(u"Importe:"_s, this), 2, 1);
    rejilla->addWidget(txtImporte, 2, 2);
    rejilla->addWidget(new QLabel(u"Vencimiento Inicial"_s, this), 3, 1);
    rejilla->addWidget(DTPicker1, 3, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    rejilla->addLayout(botones, 4, 0, 1, 3);
    setFixedSize(UnidadesVB::Pixeles(5325), UnidadesVB::Pixeles(2865));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        // An amount or a number of installments beyond what they can hold is refused with a
        // message: the dialog stays open with what was typed and the values keep theirs.
        Moneda importe;
        qint64 cuotas = 0;
        try {
            importe = clsUtilidades::ValorMoneda(txtImporte->text());
        } catch (const ErrorVB &) {
            Dialogos().MsgBox(
                u"El importe \"%1\" está fuera de rango."_s.arg(txtImporte->text().trimmed()),
                vb::Critical, windowTitle());
            txtImporte->setFocus();
            return;
        }
        // Starts true so that the exception path, which skips the assignment below, also counts as
        // out of range.
        bool cuotasFuera = true;
        try {
            cuotas = clsUtilidades::ValorEntero(txtCantCuotas->text());
            // The text is read as 64 bits but pCantidadCuotas holds 32: 3000000000 converts and is
            // still refused, being above 2147483647.
            cuotasFuera = cuotas > std::numeric_limits<qint32>::max()
                || cuotas < std::numeric_limits<qint32>::min();
        } catch (const ErrorVB &) {
            // beyond even 64 bits: out of range as well
        }
        if (cuotasFuera) {
            Dialogos().MsgBox(u"La cantidad de cuotas \"%1\" está fuera de rango."_s.arg(
                                  txtCantCuotas->text().trimmed()),
                vb::Critical, windowTitle());
            txtCantCuotas->setFocus();
            return;
        }
        // Written only after both checks, so a refusal never leaves a new amount beside an old
        // count.
        pImporte = importe;
        pVencimientoInicial = DTPicker1->date();
        pCantidadCuotas = static_cast<qint32>(cuotas);
        pAcepto = true;
        accept();
    });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        pAcepto = false;
        reject();
    });
}

void FrmIncrementaCuotas::Form_Load()
{
    clsUtilidades::PrepararFormulario(this, 0);
    txtImporte->setText(FmtMoneda(pImporte.ATexto(), -1, false).trimmed());
    DTPicker1->setDate(QDate::currentDate());
}

// Swallows the keys that QDialog would turn into a press of the default button or a reject. A key
// the focused field leaves unhandled arrives here, so Enter in a text box does not close the
// dialog either.
void FrmIncrementaCuotas::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return
        || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
