/*
 * Runs the dialog that collects the purchase VAT-book data of a voucher. The caller fills it with
 * Poner and gets the texts back with Leer; in between, the event filter checks a box when it is
 * left, and Enter also recalculates the amounts. The arithmetic and the checks work on a copy of
 * all the box texts, which is then written back to the boxes. Two members steer the events:
 * marcado_ holds the box still to be checked on leaving, and campoActual_ the last focused box,
 * which the lookup uses. Saving checks every box and then requires the amounts to balance.
 */
#include "frmDatosLIVA.h"

#include "ChequeoLibroIva.h"
#include "FormatearFormulario.h"
#include "FrmMantProvEvent.h"
#include "ImportesLibroIva.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TeclasCaja.h"
#include "clsAccesoDatos.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// What sets one box apart from another. The tag decides whether Enter recalculates and which
// lookup the box offers; a largo of 0 leaves the length unlimited.
struct Caja
{
    const char *dataField;
    const char *tag;
    int largo;
};
// Positions must match the liva indices, because the constructor reads this table with the same
// index as txtFields. Each Alicuotas entry is followed by the amount it produces, which the layout
// and CalculaImportesIVA count on.
const Caja Cajas[liva::Cantidad] = {{"CuentaDesc", "V_TA_PROVEVENTUALES", 50},
    {"CONDIVA", "TA_CONDIVA", 4}, {"ivacuit", "", 13}, {"AlicIva", "Alicuotas", 0},
    {"ImporteIVA", "Totalizadores", 0}, {"AlicIVARec", "Alicuotas", 0},
    {"ImpIVARec", "Totalizadores", 0}, {"AlicIVA2", "Alicuotas", 0},
    {"ImpIVA2", "Totalizadores", 0}, {"AlicIVA3", "Alicuotas", 0}, {"ImpIVA3", "Totalizadores", 0},
    {"ImpuestoInt", "Totalizadores", 0}, {"NetoGravado", "Totalizadores", 0},
    {"NetoNoGravado", "Totalizadores", 0}, {"PercepIVA", "Totalizadores", 0},
    {"PercepIb", "Totalizadores", 0}, {"TOTAL", "", 0}, {"TOTAL2", "", 0}, {"LIVA_TC", "", 4},
    {"LIVA_SUC", "", 4}, {"LIVA_NRO", "", 8}, {"LIVA_LET", "", 1}, {"FechaSubDiario", "FECHA", 10}};

} // namespace

frmDatosLIVA::frmDatosLIVA(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"frmDatosLIVA"_s);
    setWindowTitle(u"Datos para el Libro de Iva"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    // The Index property lets the event filter get from a box back to its position, so it must
    // equal the position in txtFields.
    for (int i = 0; i < liva::Cantidad; ++i) {
        auto *c = new QLineEdit(this);
        c->setObjectName(u"txtFields_"_s + QString::number(i));
        c->setProperty("Index", i);
        c->setProperty("DataField", QString::fromLatin1(Cajas[i].dataField));
        c->setProperty("Tag", QString::fromLatin1(Cajas[i].tag));
        if (Cajas[i].largo > 0)
            c->setMaxLength(Cajas[i].largo);
        // This range covers the rates, the amounts and both totals. They start at 0.00 so that
        // Poner may leave them out.
        if (i >= liva::AlicIva && i <= liva::TOTAL2) {
            c->setAlignment(Qt::AlignRight);
            c->setText(u"0.00"_s);
            c->setFixedWidth(110);
        }
        c->installEventFilter(this);
        txtFields.push_back(c);
    }
    // The surcharge rate and its amount cannot be typed, yet they still take part in the
    // recalculations and the sum with whatever Poner put there.
    for (int i : {liva::AlicIVARec, liva::ImpIVARec})
        txtFields[i]->setEnabled(false);
    for (int i : {liva::TOTAL, liva::TOTAL2, liva::LIVA_TC}) {
        txtFields[i]->setReadOnly(true);
        FondoCaja(txtFields[i], QColor(0xFF, 0xFF, 0xC0));
    }
    for (int i : {liva::TOTAL, liva::TOTAL2}) {
        QFont f = txtFields[i]->font();
        f.setBold(true);
        txtFields[i]->setFont(f);
    }
    // Default voucher type, kept when Poner receives a null text for this box.
    txtFields[liva::LIVA_TC]->setText(u"FCC"_s);
    cboTC = new QComboBox(this);
    cboTC->setObjectName(u"cboTC"_s);
    cboTC->setStyleSheet(u"background-color: #FFFFC0;"_s);
    lblDesc = new QLabel(u"..."_s, this);
    lblDesc->setObjectName(u"lblDesc"_s);
    QFont negrita = lblDesc->font();
    negrita.setBold(true);
    lblDesc->setFont(negrita);
    cmdMantenimiento = new QPushButton(u"Mantenimiento de Prov. Event."_s, this);
    cmdMantenimiento->setObjectName(u"cmdMantenimiento"_s);

    Vantrel1 = new QToolBar(this);
    Vantrel1->setObjectName(u"Vantrel1"_s);
    Vantrel1->setOrientation(Qt::Vertical);
    Vantrel1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Kept in a member because the event filter enables it according to the focused box.
    accConsultar
        = Vantrel1->addAction(u"[F5] Consultar"_s, this, [this] { Comando(u"CONSULTAR"_s); });
    Vantrel1->addAction(u"[F2] Grabar"_s, this, [this] { Comando(u"GRABAR"_s); });
    Vantrel1->addAction(u"[ESC] Cerrar"_s, this, [this] { Comando(u"CERRAR"_s); });

    const auto rotulo = [this](const QString &t) { return new QLabel(t, this); };
    const auto raya = [this] {
        auto *l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        return l;
    };
    auto *g = new QGridLayout;
    // Current grid row; the last widget placed on a row advances it, so a new row needs exactly
    // one increment.
    int f = 0;
    auto *cpte = new QHBoxLayout;
    cpte->addWidget(cboTC);
    for (int i : {liva::LIVA_TC, liva::LIVA_SUC, liva::LIVA_NRO, liva::LIVA_LET}) {
        txtFields[i]->setFixedWidth(i == liva::LIVA_NRO ? 100 : (i == liva::LIVA_LET ? 34 : 60));
        cpte->addWidget(txtFields[i]);
    }
    cpte->addStretch();
    txtFields[liva::FechaSubDiario]->setFixedWidth(110);
    g->addWidget(rotulo(u"Fecha"_s), f, 0);
    g->addWidget(rotulo(u"Comprobante"_s), f++, 1);
    g->addWidget(txtFields[liva::FechaSubDiario], f, 0);
    g->addLayout(cpte, f++, 1, 1, 2);
    g->addWidget(rotulo(u"Razón Social......:"_s), f, 0);
    g->addWidget(txtFields[liva::CuentaDesc], f++, 1, 1, 2);
    auto *cond = new QHBoxLayout;
    txtFields[liva::CONDIVA]->setFixedWidth(60);
    cond->addWidget(txtFields[liva::CONDIVA]);
    cond->addWidget(lblDesc, 1);
    g->addWidget(rotulo(u"Cond. de IVA......:"_s), f, 0);
    g->addLayout(cond, f++, 1, 1, 2);
    txtFields[liva::ivacuit]->setFixedWidth(140);
    g->addWidget(rotulo(u"Nro.C.U.I.T........:"_s), f, 0);
    g->addWidget(txtFields[liva::ivacuit], f++, 1, Qt::AlignLeft);
    g->addWidget(raya(), f++, 0, 1, 3);
    const std::pair<const char *, int> tasas[] = {{"Alicuota IVA %", liva::AlicIva},
        {"Alicuota IVA Recargo (R.No Insc.)  % ", liva::AlicIVARec},
        {"Alicuota IVA Adicional%", liva::AlicIVA2}, {"Alicuota IVA Adicional%", liva::AlicIVA3}};
    for (const auto &[texto, i] : tasas) {
        g->addWidget(rotulo(QString::fromUtf8(texto)), f, 0);
        g->addWidget(txtFields[i], f, 1, Qt::AlignRight);
        // The amount goes beside its rate, relying on the rate's index plus one being its amount.
        g->addWidget(txtFields[i + 1], f++, 2, Qt::AlignRight);
    }
    g->addWidget(rotulo(u"Neto Gravado"_s), f, 0);
    g->addWidget(txtFields[liva::NetoGravado], f++, 2, Qt::AlignRight);
    g->addWidget(raya(), f++, 0, 1, 3);
    const std::pair<const char *, int> importes[]
        = {{"Impuestos Internos", liva::ImpuestoInt}, {"Neto No Gravado", liva::NetoNoGravado},
            {"Percepción IVA", liva::PercepIVA}, {"Percepción Ingresos Brutos", liva::PercepIb}};
    for (const auto &[texto, i] : importes) {
        g->addWidget(rotulo(QString::fromUtf8(texto)), f, 0);
        g->addWidget(txtFields[i], f++, 2, Qt::AlignRight);
    }
    g->addWidget(raya(), f++, 0, 1, 3);
    g->addWidget(rotulo(u"TOTAL"_s), f, 0);
    g->addWidget(txtFields[liva::TOTAL], f, 1, Qt::AlignRight);
    g->addWidget(txtFields[liva::TOTAL2], f++, 2, Qt::AlignRight);
    g->addWidget(cmdMantenimiento, f++, 0, 1, 3, Qt::AlignLeft);
    auto *todo = new QHBoxLayout(this);
    todo->addWidget(Vantrel1);
    todo->addLayout(g, 1);

    // The path of the Tab key differs from the index order: the rates come together first, then
    // their amounts, then the net and the remaining amounts. A new box has to be added here too.
    const int orden[] = {liva::FechaSubDiario, liva::LIVA_SUC, liva::LIVA_NRO, liva::LIVA_LET,
        liva::CuentaDesc, liva::CONDIVA, liva::ivacuit, liva::AlicIva, liva::AlicIVARec,
        liva::AlicIVA2, liva::AlicIVA3, liva::ImporteIVA, liva::ImpIVARec, liva::ImpIVA2,
        liva::ImpIVA3, liva::NetoGravado, liva::ImpuestoInt, liva::NetoNoGravado, liva::PercepIVA,
        liva::PercepIb, liva::TOTAL2, liva::TOTAL, liva::LIVA_TC};
    for (size_t i = 0; i + 1 < std::size(orden); ++i)
        setTabOrder(txtFields[orden[i]], txtFields[orden[i + 1]]);
    setTabOrder(txtFields[liva::LIVA_TC], cboTC);
    setTabOrder(cboTC, cmdMantenimiento);
    // Loaded: the program's icon and the workstation's toolbar style.
    FormatearFormulario(this);

    // The activated signal comes from a choice by the user, so refilling the list in Poner does
    // not write to the box.
    connect(cboTC, &QComboBox::activated, this,
        [this] { txtFields[liva::LIVA_TC]->setText(cboTC->currentText()); });
    connect(cmdMantenimiento, &QPushButton::clicked, this, [this] {
        EjecutarEvento(u"cmdMantenimiento_Click"_s, [this] {
            FrmMantProvEvent ventana(this);
            ventana.Cargar();
            Dialogos().EjecutarDialogo(ventana);
        });
    });
    txtFields[liva::FechaSubDiario]->setFocus();
}

// A null text keeps what the box already shows, while an empty but non-null one clears it.
void frmDatosLIVA::Poner(const CajasLibroIva &cajas)
{
    for (int i = 0; i < liva::Cantidad; ++i)
        if (!cajas[i].isNull())
            txtFields[i]->setText(cajas[i]);
    // The list is left with one entry, the voucher type now in the box, so it has to be filled
    // after the boxes.
    cboTC->clear();
    cboTC->addItem(txtFields[liva::LIVA_TC]->text());
    cboTC->setCurrentIndex(0);
    // Setting texts does not recolour TOTAL2, so the colour is refreshed once the boxes are
    // filled.
    MostrarBalance();
}

CajasLibroIva frmDatosLIVA::Leer() const
{
    CajasLibroIva cajas;
    for (int i = 0; i < liva::Cantidad; ++i)
        cajas[i] = txtFields[i]->text();
    return cajas;
}

// Leaves its result in hayError_ as well as returning it, for the Enter handler, which reads the
// flag. On failure it shows the message and puts the focus back on the box.
bool frmDatosLIVA::CampoValida(int indice)
{
    hayError_ = false;
    CajasLibroIva cajas = Leer();
    QString descripcion;
    const QString mensaje = ChequeoCampoLibroIva(cajas, indice, &descripcion);
    // The check works on the copy and may rewrite the text, so the box is updated whatever the
    // outcome.
    txtFields[indice]->setText(cajas[indice]);
    // The description is replaced only for an accepted VAT condition; after a refused one the
    // label keeps its earlier text.
    if (indice == liva::CONDIVA && mensaje.isEmpty())
        lblDesc->setText(descripcion);
    if (mensaje.isEmpty())
        return true;
    hayError_ = true;
    Dialogos().MsgBox(mensaje, vb::Critical, u"Atención"_s);
    txtFields[indice]->setFocus();
    return false;
}

// Stops at the first refused box, so the operator gets one message and the focus on that box.
bool frmDatosLIVA::DatosValidos()
{
    hayError_ = false;
    for (int i = 0; i < liva::Cantidad; ++i)
        if (!CampoValida(i))
            return false;
    return true;
}

void frmDatosLIVA::MostrarBalance()
{
    QPalette p = txtFields[liva::TOTAL2]->palette();
    // Blue when both totals read the same, red otherwise. The texts are compared, so 100 against
    // 100.00 shows red.
    p.setColor(QPalette::Text, TotalesCoinciden(Leer()) ? QColor(0, 0, 0xFF) : QColor(0xFF, 0, 0));
    txtFields[liva::TOTAL2]->setPalette(p);
}

// Enter on an amount makes the net absorb the difference, so a net typed by hand is worked out
// again from TOTAL. Enter on a rate recalculates the net and the VAT amounts, replacing typed
// ones. Boxes with any other tag change nothing.
void frmDatosLIVA::Recalcular(int indice)
{
    const QString tag = txtFields[indice]->property("Tag").toString();
    CajasLibroIva cajas = Leer();
    if (tag.compare(u"Totalizadores"_s, Qt::CaseInsensitive) == 0)
        SeguirSiFalla([&] { RecalculaNetoGravado(cajas); });
    else if (tag.compare(u"Alicuotas"_s, Qt::CaseInsensitive) == 0)
        SeguirSiFalla([&] { CalculaImportesIVA(cajas); });
    else
        return;
    // Runs even if the calculation failed, since SeguirSiFalla carries on; the boxes then show
    // whatever the copy held at that point.
    for (int i = 0; i < liva::Cantidad; ++i)
        txtFields[i]->setText(cajas[i]);
    MostrarBalance();
}

// An accepted close goes through only if the entry balances; otherwise the dialog stays open with
// the message. A refused close explains that the data cannot be omitted and then rejects the
// dialog.
void frmDatosLIVA::CerrarFormulario(bool aceptado)
{
    if (aceptado) {
        CajasLibroIva cajas = Leer();
        // The sum is taken again from the boxes because an amount left with Tab is checked but not
        // recalculated, so TOTAL2 may be behind.
        const bool balancea = AsientoBalancea(cajas);
        txtFields[liva::TOTAL2]->setText(cajas[liva::TOTAL2]);
        MostrarBalance();
        if (!balancea) {
            Dialogos().MsgBox(u"El Asiento no balancea.\r\nCorrija los datos ingresados y vuelva "
                              "a intentarlo."_s,
                vb::Critical, u"Atención"_s);
            return;
        }
        aceptar = true;
        accept();
        return;
    }
    Dialogos().MsgBox(u"No se pueden omitir los datos para el libro de iva.\r\nEn caso de "
                      "querer omitirlos debe usar la columna s/comprobantes."_s,
        vb::Information, u"Aviso al usuario"_s);
    aceptar = false;
    reject();
}

void frmDatosLIVA::Comando(const QString &comando)
{
    const QString c = comando.toUpper();
    EjecutarEvento(u"Vantrel1_Comando"_s, [&] {
        // Drops the pending check, so the focus changes caused by messages, lookups or closing do
        // not check the box a second time.
        marcado_ = -1;
        if (c == u"CONSULTAR"_s)
            ConsultarDatos();
        else if (c == u"GRABAR"_s) {
            // The boxes are checked before the balance, so a refused value is reported as such
            // instead of as an entry that does not balance.
            if (DatosValidos())
                CerrarFormulario(true);
        } else if (c == u"CERRAR"_s)
            CerrarFormulario(false);
    });
}

void frmDatosLIVA::ConsultarDatos()
{
    // No box has had the focus yet, so there is nothing to look up.
    if (campoActual_ < 0)
        return;
    // Uses the last focused box, which stays known even after the focus has moved elsewhere.
    const QString tag = txtFields[campoActual_]->property("Tag").toString().toUpper();
    auto &consultas = gConsultas();
    if (tag == u"TA_CONDIVA"_s) {
        SeguirSiFalla([&] {
            consultas.CampoDevuelto = u"Codigo"_s;
            QStringList devueltos;
            consultas.ConsultaSearch(u"TA_CONDIVA"_s, &devueltos);
            txtFields[liva::CONDIVA]->setText(consultas.ValorDevuelto.trimmed());
        });
        // Kept apart from the lookup so that the check runs even when the lookup failed. A valid
        // code also fills in its description and moves the focus on.
        SeguirSiFalla([&] {
            marcado_ = -1;
            if (CampoValida(liva::CONDIVA))
                focusNextPrevChild(true);
        });
    } else if (tag == u"V_TA_PROVEVENTUALES"_s) {
        SeguirSiFalla([&] {
            consultas.CampoDevuelto = u"ID"_s;
            QStringList devueltos;
            consultas.ConsultaSearch(
                u"SELECT NOMBRE, CUIT, CONDIVA,ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"_s,
                &devueltos);
            // The lookup gives back just the ID; the name, VAT condition and CUIT are then read
            // from that supplier's row.
            const QString id = consultas.ValorDevuelto.trimmed();
            Recordset rs;
            // With nothing chosen, or a supplier that no longer exists, the three boxes keep their
            // contents. The return leaves the lambda only.
            if (id.isEmpty()
                || !Sesion::Actual().gBD().ExisteRegistro(
                    u"V_TA_PROVEVENTUALES"_s, id, u"ID"_s, &rs))
                return;
            // The copied values are not checked at this point; saving goes over every box through
            // DatosValidos.
            txtFields[liva::CuentaDesc]->setText(
                clsUtilidades::ValorCampo(rs.Valor(u"Nombre"_s)).toString());
            txtFields[liva::CONDIVA]->setText(
                clsUtilidades::ValorCampo(rs.Valor(u"CondIVA"_s)).toString().trimmed());
            txtFields[liva::ivacuit]->setText(
                clsUtilidades::ValorCampo(rs.Valor(u"Cuit"_s)).toString().trimmed());
        });
    }
}

bool frmDatosLIVA::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    const int indice = caja ? caja->property("Index").toInt() : -1;
    // Events of objects outside txtFields, including a box not yet added while the constructor
    // runs, get the standard treatment.
    if (!caja || std::find(txtFields.begin(), txtFields.end(), caja) == txtFields.end())
        return QDialog::eventFilter(objeto, evento);
    const bool total = indice == liva::TOTAL || indice == liva::TOTAL2;
    switch (evento->type()) {
    case QEvent::FocusIn:
        campoActual_ = indice;
        // Marks the box for checking when it is left. Commands and Enter clear the mark, and
        // entering any box sets it again.
        marcado_ = indice;
        // The lookup action is enabled for any box with a tag, amounts included; ConsultarDatos
        // acts only on the two tags it knows.
        accConsultar->setEnabled(!caja->property("Tag").toString().isEmpty());
        caja->selectAll();
        // The totals keep their own fixed background, so the focus colour is neither set on them
        // nor cleared from them.
        if (!total)
            FondoCaja(caja, QColor(0x00, 0xFF, 0xFF));
        break;
    case QEvent::FocusOut: {
        if (!total)
            FondoCaja(caja, Qt::white);
        const auto razon = static_cast<QFocusEvent *>(evento)->reason();
        // Leaving a box by Tab or mouse checks it; a dialog closing or losing the window
        // does not.
        if (marcado_ == indice && isVisible() && razon != Qt::ActiveWindowFocusReason
            && razon != Qt::PopupFocusReason) {
            // Cleared before checking, because the message box takes the focus as well and would
            // otherwise trigger the same check again.
            marcado_ = -1;
            EjecutarEvento(u"txtFields_LostFocus"_s, [&] { CampoValida(indice); });
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Keys that stand for a command are passed to the dialog's own handler and consumed here,
        // so the box does not also act on them.
        if (!ComandoDeTecla(k, u"CERRAR"_s).isEmpty()) {
            keyPressEvent(k);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EjecutarEvento(u"txtFields_KeyDown"_s, [&] {
                // The box is checked right here, so moving the focus afterwards must not check it
                // again.
                marcado_ = -1;
                CampoValida(indice);
                // A refused value still goes through the recalculation; it only keeps the focus
                // from advancing.
                const bool fallo = hayError_;
                Recalcular(indice);
                if (!fallo)
                    focusNextPrevChild(true);
            });
            return true;
        }
        // The range ends at PercepIb, which leaves out the read-only totals. A key that the filter
        // handles does not reach the box.
        const bool importe = indice >= liva::AlicIva && indice <= liva::PercepIb;
        if (importe && FiltrarTeclaImporte(caja, k))
            return true;
        break;
    }
    default:
        break;
    }
    // Focus events reach this point too, so the box still does its normal work, such as showing
    // the cursor.
    return QDialog::eventFilter(objeto, evento);
}

void frmDatosLIVA::keyPressEvent(QKeyEvent *evento)
{
    // Enter outside the boxes (on the voucher-type list) presses no button of the dialog.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    // A key without a command keeps the standard dialog behaviour. The lookup is called directly,
    // while other commands go through Comando, which clears the pending check first.
    const QString comando = ComandoDeTecla(evento, u"CERRAR"_s);
    if (comando.isEmpty())
        QDialog::keyPressEvent(evento);
    else if (comando == u"CONSULTAR"_s)
        ConsultarDatos();
    else
        Comando(comando);
}
