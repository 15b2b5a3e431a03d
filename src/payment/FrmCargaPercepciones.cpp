/*
 * Dialog that collects one perception amount for each province and hands back their sum with a
 * flag telling whether it was accepted. Agregar writes or replaces a province's line, Eliminar
 * drops the selected one, and Aceptar adds up the third column into pTotalPercepciones. The
 * amounts live only as text in the list, so the list is the one source of the total. Buttons and
 * shortcut keys lead to the same methods, through wrappers that deal with their errors. Vaciar
 * returns the dialog to its starting state.
 */
#include "FrmCargaPercepciones.h"

#include "ErrorVB.h"
#include "ImporteTecleado.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador!!!");

void Avisar(const char *mensaje)
{
    Dialogos().MsgBox(QString::fromUtf8(mensaje), vb::Critical | vb::OKOnly, kTitulo);
}

} // namespace

FrmCargaPercepciones::FrmCargaPercepciones(QWidget *padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(463, 338);
    auto *raiz = new QVBoxLayout(this);
    auto *arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Provincia"), this), 0, 0);
    arriba->addWidget(new QLabel(QStringLiteral("Importe"), this), 0, 1);
    CmbProvincias = new QComboBox(this);
    CmbProvincias->setEditable(false);
    txtImporte = new QLineEdit(this);
    txtImporte->setAlignment(Qt::AlignRight);
    imgAgregar = new QToolButton(this);
    imgAgregar->setText(QStringLiteral("+"));
    imgAgregar->setToolTip(QStringLiteral("Agregar Item"));
    imgAgregar->setCursor(Qt::PointingHandCursor);
    imgEliminar = new QToolButton(this);
    imgEliminar->setText(QStringLiteral("-"));
    imgEliminar->setToolTip(QStringLiteral("Eliminar Item"));
    imgEliminar->setCursor(Qt::PointingHandCursor);
    arriba->addWidget(CmbProvincias, 1, 0);
    arriba->addWidget(txtImporte, 1, 1);
    arriba->addWidget(imgAgregar, 1, 2);
    arriba->addWidget(imgEliminar, 1, 3);
    arriba->setColumnStretch(0, 1);
    raiz->addLayout(arriba);
    LstPercepciones = new QTreeWidget(this);
    LstPercepciones->setColumnCount(3);
    LstPercepciones->setHeaderLabels(
        {QStringLiteral("Provincia"), QStringLiteral("Descripcion"), QStringLiteral("Percepcion")});
    LstPercepciones->setRootIsDecorated(false);
    LstPercepciones->header()->resizeSection(1, 220);
    raiz->addWidget(LstPercepciones, 1);
    auto *botones = new QHBoxLayout;
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addStretch(1);
    for (auto *b : {CmdAceptar, CmdCancelar}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them; here Enter
        // serves to move between the entry boxes and to add a line.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    // No error leaves a button's click: it is shown and the dialog stays as it was.
    connect(imgAgregar, &QToolButton::clicked, this,
        [this] { EjecutarProtegido([this] { Agregar(); }); });
    connect(imgEliminar, &QToolButton::clicked, this,
        [this] { EjecutarProtegido([this] { Eliminar(); }); });
    connect(CmdAceptar, &QPushButton::clicked, this,
        [this] { EjecutarProtegido([this] { Aceptar(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this,
        [this] { EjecutarProtegido([this] { Cancelar(); }); });
    // Key presses go to the widget that has the focus, so each child needs the filter. The loop
    // must come after the last widget is created, or that one would miss F2 and Esc.
    for (auto *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    clsUtilidades::PrepararFormulario(this, 0);
    LlenarComboProvincias();
}

void FrmCargaPercepciones::LlenarComboProvincias()
{
    // Each statement is a step: Retry runs it again, Ignore goes on with the next one (a row
    // whose item fails is passed over), any other answer leaves the fill.
    const auto paso = [](const char *nombre, const std::function<void()> &accion) {
        // False means that the fill has to stop; after an ignored error the step counts as done.
        return EjecutarPaso(
            QString::fromLatin1(nombre), accion, [](const ErrorVB &e, const QString &) {
                return RegistraError(e, -1, QStringLiteral("LlenarComboProvincias()"));
            });
    };
    Recordset rs;
    // The steps sit in a lambda called on the spot, so that a `return` leaves the fill but still
    // reaches the line after it that clears the selection.
    [&] {
        if (!paso("vaciar", [&] { CmbProvincias->clear(); }))
            return;
        if (!paso("leer", [&] {
                Sesion::Actual().gBD().AbrirRecordset(
                    QStringLiteral("SELECT * FROM TA_ESTADOS ORDER BY DESCRIPCION"), rs);
            }))
            return;
        // A list that did not open counts as one without rows.
        bool fin = true;
        if (!paso("sin filas", [&] { fin = !rs.Abierto() || rs.Bof(); }) || fin)
            return;
        for (;;) {
            // Set to true again on each turn, so that an ignored failure of the end test stops the
            // loop and no row is read blindly.
            fin = true;
            if (!paso("fin", [&] { fin = !rs.Abierto() || rs.Eof(); }) || fin)
                return;
            // The code travels with the item; the list shows the description.
            if (!paso("agregar", [&] {
                    // The description is cut to 200 characters and the code to its last 4: "00012"
                    // is stored as "0012".
                    CmbProvincias->addItem(
                        clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Descripcion")))
                            .toString()
                            .left(200)
                            .trimmed(),
                        clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Codigo")))
                            .toString()
                            .right(4)
                            .trimmed());
                }))
                return;
            if (!paso("siguiente", [&] { rs.MoveNext(); }))
                return;
        }
    }();
    // A combo box selects its first item when it is filled, so the selection is taken away;
    // Agregar reads an index below 0 as no province chosen.
    CmbProvincias->setCurrentIndex(-1);
}

// True only when a line was written. A refusal leaves both entry boxes as they are, so the
// operator can correct them.
bool FrmCargaPercepciones::Agregar()
{
    if (CmbProvincias->currentIndex() < 0) {
        Dialogos().MsgBox(
            QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"),
            vb::Critical | vb::OKOnly, kTitulo);
        return false;
    }
    // The amount as the operator writes it here ("1.234,56"). One beyond what an amount
    // holds is refused as well, and stays in the box to be mended.
    const auto importe = ImporteQueCabe(txtImporte->text());
    if (!importe) {
        Avisar("El importe informado es demasiado grande, verifiquelo y vuelva a intentarlo!!!");
        return false;
    }
    // Zero counts as no amount given, so it cannot be used to cancel a province's line; Eliminar
    // is there for that.
    if (importe->EsCero()) {
        Avisar("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!");
        return false;
    }
    const QString codigo = CmbProvincias->currentData().toString();
    QTreeWidgetItem *linea = nullptr;
    // A province has one line: entering it with 100 and then with 250 leaves 250, not 350. The
    // comparison ignores case, and the loop stops at the first match.
    for (int i = 0; i < LstPercepciones->topLevelItemCount() && !linea; ++i)
        if (LstPercepciones->topLevelItem(i)->text(0).trimmed().compare(codigo, Qt::CaseInsensitive)
            == 0)
            linea = LstPercepciones->topLevelItem(i);
    if (!linea) {
        // Building the item with the list as its parent appends it and makes the list its owner.
        linea = new QTreeWidgetItem(LstPercepciones);
        linea->setText(0, codigo);
    }
    linea->setText(1, CmbProvincias->currentText());
    // The amount is kept as typed; Aceptar turns it into a number again for the sum.
    linea->setText(2, txtImporte->text());
    linea->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    CmbProvincias->setCurrentIndex(-1);
    txtImporte->clear();
    return true;
}

void FrmCargaPercepciones::Eliminar()
{
    auto *linea = LstPercepciones->currentItem();
    if (!linea) {
        Dialogos().MsgBox(QStringLiteral("Debe seleccionar un item para poder eliminarlo"),
            vb::Critical | vb::OKOnly, QStringLiteral("Aviso al Operador!!!"));
        return;
    }
    // Deleting a tree item also takes it out of its list, so no separate removal is needed. Any
    // answer but Yes keeps the line.
    if (Dialogos().MsgBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"),
            vb::YesNo | vb::Question, QString())
        == vb::Yes)
        delete linea;
}

bool FrmCargaPercepciones::Aceptar()
{
    // Reset first, so a sum that is refused leaves zero and not the total of an earlier accept.
    pTotalPercepciones = {};
    // Each line passed the size test of Agregar on its own, but together they can still exceed
    // what an amount holds; `suma` is then empty.
    const auto suma = SiCabe([this] {
        Moneda total;
        for (int i = 0; i < LstPercepciones->topLevelItemCount(); ++i)
            total
                += clsUtilidades::ValorMoneda(LstPercepciones->topLevelItem(i)->text(2).trimmed());
        return total;
    });
    if (!suma) {
        // Lines whose sum no amount holds: the dialog stays open with them.
        Avisar("La suma de las percepciones es demasiado grande, verifiquela y vuelva a "
               "intentarlo!!!");
        return false;
    }
    // Total and flag are set before accept() closes the dialog, so both are ready for whoever
    // waits on it. An empty list is accepted with a total of zero.
    pTotalPercepciones = *suma;
    pAcepto = true;
    accept();
    return true;
}

// Lines and total are left alone, so pAcepto is what tells a cancelled dialog from an accepted
// one.
void FrmCargaPercepciones::Cancelar()
{
    pAcepto = false;
    reject();
}

// The combo box only loses its selection: the provinces loaded by the constructor stay for the
// next use.
void FrmCargaPercepciones::Vaciar()
{
    LstPercepciones->clear();
    CmbProvincias->setCurrentIndex(-1);
    txtImporte->clear();
    pAcepto = false;
    pTotalPercepciones = {};
}

// Returning true swallows the key, so neither the widget nor QDialog acts on it; QDialog would
// close on Esc. Whatever is not handled here goes on to the base class.
bool FrmCargaPercepciones::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_F2) {
        EjecutarProtegido([this] { Aceptar(); });
        return true;
    }
    // No cancel key: Esc leaves the lines as they are.
    if (tecla == Qt::Key_Escape)
        return true;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // The two Enter keys pass over their errors.
        if (objeto == CmbProvincias) {
            // Enter makes a loop for keyboard entry: from the province to the amount, and from the
            // amount, after adding, back to the province.
            SeguirSiFalla([this] { txtImporte->setFocus(); });
            return true;
        }
        if (objeto == txtImporte) {
            // Two separate steps, so the focus returns to the province even when Agregar refuses
            // the line or fails.
            SeguirSiFalla([this] { Agregar(); });
            SeguirSiFalla([this] { CmbProvincias->setFocus(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
