/*
 * Asks for the payee and the not-to-order mark of a cheque and exchanges them with the caller
 * through public fields. Form_Load copies the fields into the widgets, and the accept button
 * copies the widgets back; cancelling leaves the text fields as they were. The caller tells the
 * two endings apart by pAcepto.
 */
#include "FrmDatosImpresionCheque.h"

#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

FrmDatosImpresionCheque::FrmDatosImpresionCheque(QWidget *padre)
    : DialogoSoloBotones(padre)
{
    setObjectName(u"FrmDatosImpresionCheque"_s);
    setWindowTitle(u"Datos Adicionales Emision de CHEQUES"_s);
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32));
    lblNroCheque = new QLabel(u"M-0000000001"_s, this);
    QFont grande(u"MS Sans Serif"_s);
    grande.setPointSize(18);
    lblNroCheque->setFont(grande);
    Label1 = new QLabel(u"Paguese A:"_s, this);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    txtPagueseA = new QLineEdit(this);
    txtPagueseA->setObjectName(u"txtPagueseA"_s);
    txtPagueseA->setMinimumWidth(UnidadesVB::Pixeles(5655));
    txtPagueseA->installEventFilter(this);
    chkNoALaOrden = new QCheckBox(u"No a la Orden"_s, this);
    CmdAceptar = new QPushButton(u"&Aceptar"_s, this);
    CmdCancelar = new QPushButton(u"&Cancelar"_s, this);
    // Neither button may be the default one, or Enter elsewhere in the dialog could press it.
    for (QPushButton *b : {CmdAceptar, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Image1, 0, 0);
    rejilla->addWidget(lblNroCheque, 0, 1, 1, 2);
    rejilla->addWidget(Label1, 1, 0);
    rejilla->addWidget(txtPagueseA, 1, 1, 1, 2);
    rejilla->addWidget(chkNoALaOrden, 2, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    rejilla->addLayout(botones, 3, 0, 1, 3);
    setFixedSize(UnidadesVB::Pixeles(7560), UnidadesVB::Pixeles(2265));

    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        // The fields are filled before accept() ends the modal run, so the caller finds them
        // complete when it returns.
        pAcepto = true;
        pPagueseA = txtPagueseA->text();
        pNoAlaOrden = chkNoALaOrden->isChecked() ? u"True"_s : u"False"_s;
        accept();
    });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        pAcepto = false;
        reject();
    });
}

void FrmDatosImpresionCheque::Form_Load()
{
    clsUtilidades::PrepararFormulario(this, 0);
    // Replaces the sample number set in the constructor, so pNroCheque must be set before this
    // call.
    lblNroCheque->setText(pNroCheque.toUpper());
    txtPagueseA->setText(pPagueseA);
    // Cleared on each load, so an acceptance from an earlier showing is not taken for a new one.
    pAcepto = false;
}

bool FrmDatosImpresionCheque::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtPagueseA && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Returning true stops the key here: neither the line edit nor the dialog receives it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
