/*
 * Asks for the card number, coupon, instalments, authorisation and observations of a card payment
 * and hands them back through reference parameters. PideDatosTarjetaCredito copies the caller's
 * strings into public members, Form_Load puts them into the boxes, and Aceptar reads the boxes
 * back into the members. Cancelar empties those members instead, so a cancel reaches the caller as
 * five empty strings. Key presses in the boxes pass through eventFilter first, which also
 * recognises card-reader text in the number box and has LeerBandaTarjeta split it.
 */
#include "FrmDatosTarjeta.h"

#include "FormatearFormulario.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Serves both as the limit for typed observations and as the mark by which the constructor picks
// the multi-line box, so a second field of this length would get one too.
constexpr int LargoObservaciones = 254;

} // namespace

// For example, "%B4512&TITULAR&99" leaves "4512&TITULAR&99" after the prefix; the first "&" is at
// 4, so numero is "4512", and the next one ends titular at "TITULAR".
std::optional<LecturaTarjeta> LeerBandaTarjeta(const QString &texto)
{
    const QString t = texto.trimmed();
    if (!t.startsWith(u"%b"_s, Qt::CaseInsensitive))
        return std::nullopt;
    const QString resto = t.mid(2);
    const qsizetype n = resto.indexOf(u'&');
    if (n <= 1)
        return std::nullopt;
    LecturaTarjeta l;
    l.numero = resto.left(n);
    const QString despues = resto.mid(n + 1);
    const qsizetype m = despues.indexOf(u'&');
    l.titular = m < 0 ? despues : despues.left(m);
    return l;
}

FrmDatosTarjeta::FrmDatosTarjeta(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"FrmDatosTarjeta"_s);
    setWindowTitle(u"Datos Tarjeta de Crédito"_s);
    lblTarjeta = new QLabel(this);
    lblTarjeta->setAlignment(Qt::AlignCenter);
    QFont fuente(u"Times New Roman"_s);
    fuente.setPointSizeF(8.25);
    fuente.setBold(true);
    fuente.setItalic(true);
    lblTarjeta->setFont(fuente);
    lblTarjeta->setAutoFillBackground(true);
    lblTarjeta->setStyleSheet(u"background-color: #C0E0FF;"_s);
    struct Def
    {
        const char16_t *campo;
        const char16_t *etiqueta;
        int largo;
    };
    const Def defs[] = {{u"SOCIO", u"Tarjeta Nº", 200}, {u"CUPONNRO", u"Cupón Nº", 20},
        {u"CUOTAS", u"Cuotas", 32767}, {u"AUTORIZACION", u"Autorización", 20},
        {u"OBSERVACIONES", u"Observaciones", LargoObservaciones}};
    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(lblTarjeta, 0, 0, 1, 2);
    int fila = 1;
    // Builds one row per entry of defs; the order of the table fixes both the place on screen and
    // the position in txtFields.
    for (const Def &d : defs) {
        QWidget *caja = nullptr;
        if (d.largo == LargoObservaciones) {
            auto *texto = new QPlainTextEdit(this);
            texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            texto->setTabChangesFocus(true);
            // Room for three text lines plus the frame and document margin above and below: with a
            // line spacing of 16, a frame of 1 and a margin of 4 that is 48 + 2 * 5 = 58 pixels.
            texto->setFixedHeight(texto->fontMetrics().lineSpacing() * 3
                + 2
                    * (texto->frameWidth()
                        + static_cast<int>(texto->document()->documentMargin())));
            // What the operator types or pastes holds 254 characters at most.
            connect(texto, &QPlainTextEdit::textChanged, texto, [texto] {
                const QString t = texto->toPlainText();
                // qvAsignando is set while AsignarObservaciones writes, which lets a longer text
                // from the program through uncut.
                if (t.size() <= LargoObservaciones || texto->property("qvAsignando").toBool())
                    return;
                // setPlainText would emit textChanged again and re-enter this handler. It also
                // sends the cursor to the start, so the old position is kept, limited to the end
                // of the shortened text.
                const QSignalBlocker quieto(texto);
                const int cursor = std::min(texto->textCursor().position(), LargoObservaciones);
                texto->setPlainText(t.left(LargoObservaciones));
                QTextCursor c = texto->textCursor();
                c.setPosition(cursor);
                texto->setTextCursor(c);
            });
            caja = texto;
        } else {
            auto *linea = new QLineEdit(this);
            linea->setMaxLength(d.largo);
            caja = linea;
        }
        caja->setObjectName(u"txtFields"_s);
        // Taken before the push_back below, so Index equals the box's position in txtFields,
        // starting at 0.
        caja->setProperty("Index", int(txtFields.size()));
        caja->setProperty("DataField", QString::fromUtf16(d.campo));
        caja->installEventFilter(this);
        txtFields.push_back(caja);
        rejilla->addWidget(new QLabel(QString::fromUtf16(d.etiqueta), this), fila, 0);
        rejilla->addWidget(caja, fila++, 1);
    }
    CmdAceptar = new QPushButton(u"&Aceptar"_s, this);
    CmdAceptar->setAutoDefault(false);
    CmdCancelar = new QPushButton(u"[ESC] &Cancelar"_s, this);
    CmdCancelar->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    rejilla->addLayout(botones, fila, 0, 1, 2);
    setMinimumSize(UnidadesVB::Pixeles(6240), UnidadesVB::Pixeles(2580));
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDatosTarjeta::Aceptar);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmDatosTarjeta::Cancelar);
}

// The cast gives nullptr for a box that is not a QLineEdit, and the callers here use the result
// unchecked: they must pass the DataField of a one-line field.
QLineEdit *FrmDatosTarjeta::Campo(const QString &dataField) const
{
    return qobject_cast<QLineEdit *>(clsFormularios::ControlCampo(dataField, txtFields));
}

QPlainTextEdit *FrmDatosTarjeta::CampoObservaciones() const
{
    return qobject_cast<QPlainTextEdit *>(
        clsFormularios::ControlCampo(u"OBSERVACIONES"_s, txtFields));
}

// The program's own text stays whole in the observations box.
static void AsignarObservaciones(QPlainTextEdit *caja, const QString &texto)
{
    // textChanged fires inside setPlainText, so the flag has to be up before the call and down
    // after it. A text over the limit stays whole until the operator's next edit, which cuts it to
    // 254 characters.
    caja->setProperty("qvAsignando", true);
    caja->setPlainText(texto);
    caja->setProperty("qvAsignando", false);
}

// Needs the account and data members filled beforehand, since it copies them into the label and
// the boxes.
void FrmDatosTarjeta::Form_Load()
{
    clsUtilidades::PrepararFormulario(this, 0);
    FormatearFormulario(this);
    lblTarjeta->setText(pCodigoCta + u" - "_s + pDescripcionCta);
    AsignarDatos();
}

// QLineEdit cuts a text at its maximum length, so a coupon or authorisation of more than 20
// characters is shortened here and goes back that way after Aceptar.
void FrmDatosTarjeta::AsignarDatos()
{
    Campo(u"SOCIO"_s)->setMaxLength(200);
    Campo(u"SOCIO"_s)->setText(SocioNro.trimmed());
    Campo(u"CUPONNRO"_s)->setText(CuponNro.trimmed());
    Campo(u"CUOTAS"_s)->setText(Cuotas.trimmed());
    Campo(u"AUTORIZACION"_s)->setText(Autorizacion.trimmed());
    AsignarObservaciones(CampoObservaciones(), Observaciones.trimmed());
}

void FrmDatosTarjeta::TomarDatos()
{
    SocioNro = Campo(u"SOCIO"_s)->text().trimmed();
    CuponNro = Campo(u"CUPONNRO"_s)->text().trimmed();
    Cuotas = Campo(u"CUOTAS"_s)->text().trimmed();
    Autorizacion = Campo(u"AUTORIZACION"_s)->text().trimmed();
    Observaciones = CampoObservaciones()->toPlainText().trimmed();
}

// Empties the members and leaves the boxes and the account's code and description alone.
void FrmDatosTarjeta::InicializaDatos()
{
    SocioNro.clear();
    CuponNro.clear();
    Cuotas.clear();
    Autorizacion.clear();
    Observaciones.clear();
}

bool FrmDatosTarjeta::CampoValida(QWidget *)
{
    return true;
}

// The boxes are read first because the check looks at the members. It tests for emptiness alone,
// so "0" instalments passes, and the observations may stay blank. Answering Yes keeps the dialog
// open; any other answer closes it as accepted with the gaps in place.
void FrmDatosTarjeta::Aceptar()
{
    TomarDatos();
    CampoValida(Campo(u"SOCIO"_s));
    if (SocioNro.isEmpty() || CuponNro.isEmpty() || Cuotas.isEmpty() || Autorizacion.isEmpty()) {
        const int respuesta = Dialogos().MsgBox(
            u"Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son "
            u"Obligatorios, deberá completarlos antes de iniciar la grabación en caso contrario "
            u"se abortará la misma. ¿Desea completarlos ahora?"_s,
            vb::YesNo | vb::Question, u"Confirmación"_s);
        if (respuesta == vb::Yes)
            return;
    }
    accept();
}

void FrmDatosTarjeta::Cancelar()
{
    InicializaDatos();
    reject();
}

void FrmDatosTarjeta::keyPressEvent(QKeyEvent *evento)
{
    // Handled before QDialog sees it, because the base class would reject without emptying the
    // members. The keypad flag is tolerated; Esc with Shift, Ctrl or Alt goes on to the base
    // class.
    if (evento->key() == Qt::Key_Escape && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Returning true swallows the key; handing it to the base class lets the box receive it. Esc is
// tested first so that it cancels from the observations as well.
bool FrmDatosTarjeta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() == Qt::Key_Escape) {
        Cancelar();
        return true;
    }
    // The observations: Enter runs the field's check and starts a new line in the box.
    if (objeto == CampoObservaciones()) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            CampoValida(CampoObservaciones());
        return QDialog::eventFilter(objeto, evento);
    }
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QDialog::eventFilter(objeto, evento);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) {
        const QString texto = tecla->text();
        // Printable ASCII goes to the amount filter, and a result of 0 drops the key. Control
        // characters such as Backspace (8) fall outside the range and pass. The number box is
        // exempt because reader text holds letters, "%" and "&".
        if (texto.size() == 1 && texto[0].unicode() >= 32 && texto[0].unicode() < 127
            && caja != Campo(u"SOCIO"_s)) {
            const int filtrada = clsFormularios::FiltrarImporte(caja, texto[0].unicode());
            if (filtrada == 0)
                return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (caja == Campo(u"SOCIO"_s)) {
        const QString texto = caja->text().trimmed();
        // Enter after reader text. When it can be split, the number replaces the raw text, the
        // holder replaces the observations and the focus jumps to the coupon. When it cannot, the
        // text and the focus stay where they are.
        if (texto.startsWith(u"%b"_s, Qt::CaseInsensitive)) {
            if (const auto lectura = LeerBandaTarjeta(texto)) {
                caja->setText(lectura->numero);
                AsignarObservaciones(CampoObservaciones(), lectura->titular);
                Campo(u"CUPONNRO"_s)->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        // Applies to a number typed by hand: above ten characters it goes through SoloNumeros and
        // keeps ten at most, while a shorter one stays as typed. A number split from reader text
        // has already returned above and is not cut.
        if (texto.size() > 10)
            caja->setText(clsUtilidades::SoloNumeros(texto).left(10));
        CampoValida(caja);
        clsFormularios::AvanzarCampo(13);
        return true;
    }
    CampoValida(caja);
    clsFormularios::AvanzarCampo(13);
    return true;
}

// The five QString references are both input and output. They are written in the last step alone,
// so if an error ends the run earlier the caller's values stay as they were. The dialog's result
// code is not looked at: the members carry the outcome.
void PideDatosTarjetaCredito(const QString &codigoCuenta, const QString &descripcionCuenta,
    QString &socio, QString &cupon, QString &cuotas, QString &autorizacion, QString &observaciones)
{
    FrmDatosTarjeta dialogo;
    EjecutarPasos(
        {
            {u"datos"_s,
                [&] {
                    dialogo.pCodigoCta = codigoCuenta;
                    dialogo.pDescripcionCta = descripcionCuenta;
                    dialogo.SocioNro = socio;
                    dialogo.CuponNro = cupon;
                    dialogo.Cuotas = cuotas;
                    dialogo.Autorizacion = autorizacion;
                    dialogo.Observaciones = observaciones;
                    dialogo.Form_Load();
                }},
            {u"mostrar"_s, [&] { Dialogos().EjecutarDialogo(dialogo); }},
            {u"devolver"_s,
                [&] {
                    socio = dialogo.SocioNro;
                    cupon = dialogo.CuponNro;
                    cuotas = dialogo.Cuotas;
                    autorizacion = dialogo.Autorizacion;
                    observaciones = dialogo.Observaciones;
                }},
        },
        [](const ErrorVB &e, const QString &) {
            return clsUtilidades::MostrarError(e, -1, u"PideDatosTarjetaCredito"_s);
        });
}
