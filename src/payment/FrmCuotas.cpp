/*
 * Lets the operator split a card payment into instalments, working directly on the caller's
 * CuotasTarjeta, which does the calculating and the refusing. The constructor builds the boxes
 * from one table and shows the plans and amounts. After that, a box is validated by Enter, by
 * losing the focus or by the accept, and CampoValida passes its text to the plan object and
 * repaints what depends on it. Closing sets cerrando_ before the dialog hides, so that the focus
 * lost in hiding validates nothing. PedirCuotas wraps the whole exchange for callers.
 */
#include "FrmCuotas.h"

#include "LecturaCeldas.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the data area: where its box is stored, what it is called and how it takes input.
struct Caja
{
    // Position in TxtFields, independent of the row on screen.
    int indice;
    const char *dataField;
    const char *titulo;
    bool habilitada;
    // Greatest number of characters; 0 sets no limit here and marks an amount or count, aligned to
    // the right.
    int largo;
};

// The order here is the order on screen. Each index must be unique and within 0 to 7, the slots
// TxtFields has: PERCEPCIONES is drawn in the second row but stored in slot 7.
constexpr Caja kCajas[] = {
    {3, "TOTAL", "Importe Total Comprobante   ", false, 0},
    {7, "PERCEPCIONES", "Percepciones", false, 0},
    {0, "CUOTAS", "INGRESE LA CANTIDAD DE CUOTAS   ", true, 0},
    {1, "IMPORTE", "IMPORTE A PAGAR   ", true, 0},
    {2, "RECARGO", "IMPORTE RECARGO   ", false, 0},
    {4, "SOCIO", "Tarjeta Nº", true, 20},
    {5, "CUPONNRO", "Cupón Nº", true, 20},
    {6, "AUTORIZACION", "Autorización", true, 20},
};

QString Mostrar(const Moneda &m)
{
    return TextoImporte(m);
}

} // namespace

// The plan object is held by reference, so it must outlive the dialog, and each accepted entry
// changes it at once.
FrmCuotas::FrmCuotas(CuotasTarjeta &cuotas, const QString &cuenta, QWidget *padre)
    : QDialog(padre)
    , pCuenta(cuenta)
    , c_(cuotas)
{
    setWindowTitle(QStringLiteral("Cobranzas con Tarjetas de Crédito. "));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(496, 383);
    auto *raiz = new QVBoxLayout(this);

    auto *planes = new QGroupBox(this);
    // Disabling the group disables every box inside it: the plans are only for reading, and a plan
    // is chosen by typing its instalments.
    planes->setEnabled(false);
    auto *gp = new QGridLayout(planes);
    LBLTARJETA = new QLabel(planes);
    LBLTARJETA->setStyleSheet(QStringLiteral("font-weight: bold"));
    gp->addWidget(LBLTARJETA, 0, 0, 1, 13);
    for (int i = 0; i < 24; ++i) {
        auto *billete = new QLineEdit(planes);
        billete->setProperty("Index", i);
        billete->setProperty("DataField", QStringLiteral("Denominacion"));
        billete->setAlignment(Qt::AlignRight);
        billete->setFixedWidth(26);
        auto *recargo = new QLineEdit(planes);
        recargo->setProperty("Index", i);
        recargo->setProperty("DataField", QStringLiteral("Cantidad"));
        recargo->setAlignment(Qt::AlignRight);
        recargo->setFixedWidth(26);
        TxtBilletes.push_back(billete);
        TxtCantidad.push_back(recargo);
        // Twelve plans fit across, each block taking two rows below the heading. Plan 13 (counting
        // from 0) gives bloque 2, so its instalments go to row 3 and its surcharge to row 4, both
        // in column 2.
        const int bloque = i / 12 * 2;
        gp->addWidget(billete, 1 + bloque, 1 + i % 12);
        gp->addWidget(recargo, 2 + bloque, 1 + i % 12);
    }
    for (int b : {0, 2}) {
        gp->addWidget(new QLabel(QStringLiteral("CUOTAS"), planes), 1 + b, 0);
        gp->addWidget(new QLabel(QStringLiteral("RECARGO"), planes), 2 + b, 0);
    }
    gp->setColumnMinimumWidth(0, 76);
    raiz->addWidget(planes);

    auto *datos = new QGridLayout;
    TxtFields.resize(8);
    int fila = 0;
    for (const auto &d : kCajas) {
        auto *caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(d.indice));
        caja->setProperty("Index", d.indice);
        caja->setProperty("DataField", QString::fromLatin1(d.dataField));
        caja->setEnabled(d.habilitada);
        if (d.largo > 0)
            caja->setMaxLength(d.largo);
        else
            caja->setAlignment(Qt::AlignRight);
        TxtFields[static_cast<size_t>(d.indice)] = caja;
        datos->addWidget(new QLabel(QString::fromUtf8(d.titulo), this), fila, 0);
        datos->addWidget(caja, fila++, 1);
        // From here on the box's focus changes and keys pass through eventFilter before the box
        // sees them.
        caja->installEventFilter(this);
    }
    raiz->addLayout(datos);
    auto *botones = new QHBoxLayout;
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setToolTip(QStringLiteral("Cancelar"));
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), this);
    CmdCancelar->setToolTip(QStringLiteral("Cancelar"));
    for (auto *b : {CmdAceptar, CmdCancelar}) {
        // Keeps Enter from pressing a button by default; inside a box, Enter means validate and
        // move on.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });

    // The load.
    clsUtilidades::PrepararFormulario(this, 0);
    LBLTARJETA->setText(QStringLiteral("TARJETA DE CREDITO ") + pCuenta);
    // The boxes must exist by now: both calls write into them without checking.
    CargarCuotas();
    MostrarImportes();
}

// Ignores case and returns null for an unknown name. Callers here use the result unchecked, so a
// name changed in kCajas must be changed in them too.
QLineEdit *FrmCuotas::Campo(const QString &dataField) const
{
    for (auto *caja : TxtFields)
        if (caja->property("DataField").toString().compare(dataField, Qt::CaseInsensitive) == 0)
            return caja;
    return nullptr;
}

void FrmCuotas::CargarCuotas()
{
    const auto &planes = c_.PlanesCargados();
    for (size_t i = 0; i < TxtBilletes.size(); ++i) {
        // Columns past the last plan are blanked, and plans past the last column are not shown.
        const bool hay = i < planes.size();
        TxtBilletes[i]->setText(hay ? QString::number(planes[i].cuotas) : QString());
        TxtCantidad[i]->setText(hay ? Mostrar(planes[i].recargo) : QString());
    }
}

void FrmCuotas::PintarPlan()
{
    for (size_t i = 0; i < TxtBilletes.size(); ++i) {
        // With no plan chosen the index is negative and matches no column, so the loop also clears
        // an earlier highlight.
        const bool elegido = static_cast<int>(i) == c_.PlanElegido();
        const QString estilo = elegido ? QStringLiteral("background: yellow") : QString();
        TxtBilletes[i]->setStyleSheet(estilo);
        TxtCantidad[i]->setStyleSheet(estilo);
    }
}

void FrmCuotas::MostrarImportes()
{
    Campo(QStringLiteral("TOTAL"))->setText(Mostrar(c_.Total()));
    Campo(QStringLiteral("PERCEPCIONES"))->setText(Mostrar(c_.Percepciones()));
    // Without a chosen plan the surcharge and the amount to pay keep the text they have.
    if (c_.PlanElegido() >= 0) {
        Campo(QStringLiteral("RECARGO"))->setText(TextoFormateado(c_.Recargo(), -1));
        Campo(QStringLiteral("IMPORTE"))->setText(Mostrar(c_.Importe()));
    }
}

bool FrmCuotas::CampoValida(QLineEdit *caja)
{
    // Only CUOTAS and IMPORTE have a rule; any other box falls through with no message and is
    // accepted.
    const QString df = caja->property("DataField").toString().toUpper();
    // Empty means accepted. A step whose error is ignored also leaves it empty.
    std::optional<QString> mensaje;
    // Each statement is a step: an error goes to the data-access error box under
    // "CAMPO_VALIDA", whose Retry runs it again and Ignore goes on with the next; any other
    // answer leaves the box refused.
    const auto paso = [](const std::function<void()> &sentencia) {
        return EjecutarPaso(
            QStringLiteral("CAMPO_VALIDA"), sentencia, [](const ErrorVB &e, const QString &) {
                return Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("CAMPO_VALIDA"));
            });
    };
    const QString texto = caja->text().trimmed();
    if (df == QLatin1String("CUOTAS")) {
        // The highlight is repainted even when the instalments are refused, so it follows whatever
        // plan the object now holds.
        if (!paso([&] { mensaje = c_.FijarCuotas(texto); }) || !paso([&] { PintarPlan(); }))
            return false;
        // Amounts are rewritten only after an accepted count; a refusal leaves the previous ones
        // on screen.
        if (!mensaje && !paso([&] { MostrarImportes(); }))
            return false;
    } else if (df == QLatin1String("IMPORTE")) {
        // A typed amount changes the surcharge, so only that box is refreshed and the amount stays
        // as typed.
        if (!paso([&] { mensaje = c_.FijarImporte(texto); }))
            return false;
        if (!mensaje
            && !paso([&] { Campo(QStringLiteral("RECARGO"))->setText(Mostrar(c_.Recargo())); }))
            return false;
    }
    if (!mensaje)
        return true;
    Dialogos().MsgBox(*mensaje, vb::Critical | vb::OKOnly, QStringLiteral("Aviso al operador..."));
    return false;
}

void FrmCuotas::Aceptar()
{
    // A box typed into and not yet confirmed is checked before the plan goes back.
    for (const char *df : {"CUOTAS", "IMPORTE"})
        if (auto *caja = Campo(QString::fromLatin1(df)); caja->isModified()) {
            caja->setModified(false);
            if (!CampoValida(caja)) {
                // The accept may have come from a button, so the focus is taken back to the
                // refused box; the dialog stays open with pAceptar untouched.
                caja->setFocus();
                return;
            }
        }
    pAceptar = true;
    // Must come before accept(): hiding takes the focus from the current box, which would
    // otherwise be validated and could raise a message during the close.
    cerrando_ = true;
    accept();
}

void FrmCuotas::Cancelar()
{
    pAceptar = false;
    cerrando_ = true;
    reject();
}

void FrmCuotas::keyPressEvent(QKeyEvent *evento)
{
    // The keys that reach the dialog itself (the focus on a button).
    if (evento->key() == Qt::Key_F2 || evento->key() == Qt::Key_Escape) {
        // Handled before QDialog sees the key, because its own answer to Esc is to reject.
        Aceptar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmCuotas::closeEvent(QCloseEvent *evento)
{
    // The close box bypasses Cancelar, so the same state is set here.
    pAceptar = false;
    cerrando_ = true;
    QDialog::closeEvent(evento);
}

bool FrmCuotas::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QDialog::eventFilter(objeto, evento);
    const Sesion &s = Sesion::Actual();
    // A box that takes the focus is validated when left, unless a field-moving key has
    // validated it since.
    const char *const validarAlSalir = "ValidarAlSalir";
    if (evento->type() == QEvent::FocusIn) {
        caja->setProperty(validarAlSalir, true);
        caja->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                .arg(UnidadesVB::Color(s.gColorFondo).name(),
                                    UnidadesVB::Color(s.gColorLetra).name()));
    } else if (evento->type() == QEvent::FocusOut) {
        caja->setStyleSheet(QString());
        // Leaving a box validates it, the amount to pay excepted; leaving is never refused.
        // The focus going to another window (a message box) is no leaving.
        const auto razon = static_cast<QFocusEvent *>(evento)->reason();
        // The property is false after Enter has validated the box, so moving on does not repeat
        // the check or its message.
        if (!cerrando_ && caja->property(validarAlSalir).toBool()
            && caja != Campo(QStringLiteral("IMPORTE")) && razon != Qt::ActiveWindowFocusReason
            && razon != Qt::PopupFocusReason) {
            caja->setModified(false);
            CampoValida(caja);
        }
    } else if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Every key typed passes the amount filter, save in the authorisation, whose codes
        // carry letters.
        if (caja != Campo(QStringLiteral("AUTORIZACION"))) {
            bool comida = false;
            // If the filter fails, comida stays false and the key is handled as usual.
            SeguirSiFalla([&] { comida = clsFormularios::FiltrarTeclaImporte(caja, *tecla); });
            if (comida)
                return true;
        }
        switch (tecla->key()) {
        case Qt::Key_F2:
            Aceptar();
            return true;
        case Qt::Key_Escape:
            // "Aceptar" is the dialog's cancel button, so Esc accepts; "[ESC] Cancelar"
            // and the close box are the ways out.
            Aceptar();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            caja->setModified(false);
            // Cleared before validating, since focusNextChild below makes the box lose the focus
            // at once.
            caja->setProperty(validarAlSalir, false);
            if (CampoValida(caja))
                focusNextChild();
            // The key stops here whether or not the value was accepted; after a refusal the focus
            // does not move on.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The three texts are both input and output, written back only on accept. A cancel does not undo
// what validation has already set in cuotas.
bool PedirCuotas(CuotasTarjeta &cuotas, const QString &cuenta, QString &socio, QString &cupon,
    QString &autorizacion)
{
    FrmCuotas dialogo(cuotas, cuenta);
    // The box's limit applies to text set by the program too: a value of 25 characters is cut to
    // its first 20, and that is what an accept hands back.
    dialogo.Campo(QStringLiteral("SOCIO"))->setText(socio);
    dialogo.Campo(QStringLiteral("CUPONNRO"))->setText(cupon);
    dialogo.Campo(QStringLiteral("AUTORIZACION"))->setText(autorizacion);
    Dialogos().EjecutarDialogo(dialogo);
    // False unless Aceptar ran to its end, so every other way out counts as a cancel.
    if (!dialogo.pAceptar)
        return false;
    socio = dialogo.Campo(QStringLiteral("SOCIO"))->text();
    cupon = dialogo.Campo(QStringLiteral("CUPONNRO"))->text();
    autorizacion = dialogo.Campo(QStringLiteral("AUTORIZACION"))->text();
    return true;
}
