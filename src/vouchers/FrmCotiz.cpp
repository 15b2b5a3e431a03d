/*
 * Shows a modal dialog that multiplies a rate by a quantity and passes the texts in and out
 * through PideCotizacion. That function loads the currencies, fills the boxes, fixes the currency,
 * shows the dialog and then reads the boxes back. While the dialog is open, the amount is
 * recalculated by ObtieneTxtImporte after keypad input, when the rate or quantity loses focus, and
 * on acceptance. The event filter keeps destino_ on the box last focused, so keypad text lands
 * there. Aceptar closes the dialog only with a numeric, non-zero rate whose product fits an
 * amount.
 */
#include "FrmCotiz.h"

#include "Cotizacion.h"
#include "Formatos.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UCTecladoNum.h"
#include "UnidadesVB.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace Qt::StringLiterals;

FrmCotiz::FrmCotiz(QWidget *padre)
    : DialogoSoloBotones(padre)
{
    setObjectName(u"FrmCotiz"_s);
    setWindowTitle(u"Ingrese Moneda y Cotización"_s);
    CmbMoneda = new QComboBox(this);
    CmbMoneda->setObjectName(u"CmbMoneda"_s);
    TxtCotiz = new QLineEdit(this);
    TxtCotiz->setObjectName(u"TxtCotiz"_s);
    TxtCantidad = new QLineEdit(this);
    TxtCantidad->setObjectName(u"TxtCantidad"_s);
    TxtImporte = new QLineEdit(this);
    TxtImporte->setObjectName(u"TxtImporte"_s);
    TxtImporte->setStyleSheet(u"background-color: #E0FFFF;"_s);
    UCTecladoNum1 = new UCTecladoNum(this);
    CmdOK = new QPushButton(u"&Aceptar"_s, this);
    CmdCancelar = new QPushButton(u"&Cancelar"_s, this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would
    // then press one of them.
    for (QPushButton *b : {CmdOK, CmdCancelar})
        b->setAutoDefault(false);

    auto *rejilla = new QGridLayout(this);
    const std::pair<const char16_t *, QWidget *> filas[] = {{u"Moneda:", CmbMoneda},
        {u"Cotización:", TxtCotiz}, {u"Cantidad", TxtCantidad}, {u"Importe", TxtImporte}};
    int fila = 0;
    for (const auto &[texto, control] : filas) {
        rejilla->addWidget(new QLabel(QString::fromUtf16(texto), this), fila, 0);
        rejilla->addWidget(control, fila++, 1);
    }
    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdOK);
    botones->addWidget(CmdCancelar);
    rejilla->addLayout(botones, fila, 0, 1, 2);
    // fila is 4 here, after the four labelled rows: the buttons take row 4 and the keypad spans
    // the five rows 0 to 4 beside them.
    rejilla->addWidget(UCTecladoNum1, 0, 2, fila + 1, 1);
    setFixedSize(UnidadesVB::Pixeles(6705), UnidadesVB::Pixeles(3405));

    for (QWidget *w :
        std::initializer_list<QWidget *>{CmbMoneda, TxtCotiz, TxtCantidad, TxtImporte})
        w->installEventFilter(this);
    // Text typed on the keyboard is copied to the keypad so that its next key continues from what
    // the box shows. TxtImporte is not connected: each recalculation rewrites it and would put the
    // amount into the keypad while a rate is being typed.
    auto alTeclado = [this](const QString &texto) { UCTecladoNum1->SetTexto(texto); };
    connect(TxtCotiz, &QLineEdit::textChanged, this, alTeclado);
    connect(TxtCantidad, &QLineEdit::textChanged, this, alTeclado);
    connect(UCTecladoNum1, &UCTecladoNum::TextoTecleado, this, [this](const QString &texto) {
        // destino_ is null until one of the boxes has had the focus.
        if (destino_)
            destino_->setText(texto);
        ObtieneTxtImporte();
    });
    connect(UCTecladoNum1, &UCTecladoNum::Aceptar, this, [this] {
        // The keypad's accept key acts like Enter in a box: it moves to the next field and does
        // not close the dialog.
        clsFormularios::AvanzarCampo(13);
        ObtieneTxtImporte();
    });
    connect(CmdOK, &QPushButton::clicked, this, &FrmCotiz::Aceptar);
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmCotiz::Form_Load()
{
    clsUtilidades::PrepararFormulario(this, 0);
    CargarMonedas();
}

void FrmCotiz::CargarMonedas()
{
    // Cleared first, so loading again does not list the currencies twice.
    CmbMoneda->clear();
    SeguirSiFalla([this] {
        Recordset rs;
        Sesion::Actual().gBD().AbrirRecordset(
            u"SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO"_s, rs, nullptr, 0, 1);
        // The items carry no code: a currency is known by its position alone, and PideCotizacion
        // turns number n into index n - 1 and back. Skipping or reordering rows here would shift
        // those numbers.
        for (; !rs.Eof(); rs.MoveNext())
            CmbMoneda->addItem(
                clsUtilidades::ValorCampo(rs.Valor(u"Descripcion"_s)).toString().trimmed());
    });
    // Index -1 is how a QComboBox shows no selection, which is all an empty list allows.
    CmbMoneda->setCurrentIndex(CmbMoneda->count() > 0 ? 0 : -1);
}

bool FrmCotiz::ObtieneTxtImporte()
{
    try {
        // The boxes are read afresh on each call, so it can be called at any moment: 10 by 3 gives
        // 30, and 10 by an empty quantity gives 0. Only Aceptar looks at the result; the other
        // callers just let the amount show empty.
        const Moneda producto = clsUtilidades::ValorMoneda(TxtCotiz->text())
            * clsUtilidades::ValorMoneda(TxtCantidad->text());
        TxtImporte->setText(FmtMoneda(producto.ATexto(), -1, false).trimmed());
        return true;
    } catch (const ErrorVB &) {
        // Beyond the amount range: no amount rather than a wrong one.
        TxtImporte->clear();
        return false;
    }
}

void FrmCotiz::Aceptar()
{
    // Rate and quantity typed with more digits than an amount holds (or whose product does
    // not fit) are refused below: the slot must not end in an overflow.
    const bool cabe = ObtieneTxtImporte();
    const QString cotizacion = TxtCotiz->text().trimmed();
    // Checked before the size because a non-numeric rate counts as 0 in the product and would seem
    // to fit.
    if (!clsUtilidades::EsNumero(cotizacion)) {
        Dialogos().MsgBox(u"El campo cotización debe ser numérico"_s, vb::Critical | vb::OKOnly,
            u"Aviso al operador"_s);
        return;
    }
    if (!cabe) {
        Dialogos().MsgBox(u"La cotización por la cantidad excede el importe máximo"_s,
            vb::Critical | vb::OKOnly, u"Aviso al operador"_s);
        return;
    }
    // Comes after the size check, since converting a rate too large for an amount would throw
    // here. Only the rate must differ from zero: an empty quantity is accepted, with an amount of
    // zero.
    if (clsUtilidades::ValorMoneda(cotizacion).EsCero()) {
        Dialogos().MsgBox(u"La cotización no puede ser un Cero (0)"_s, vb::Critical | vb::OKOnly,
            u"Aviso al operador"_s);
        return;
    }
    accept();
}

bool FrmCotiz::eventFilter(QObject *objeto, QEvent *evento)
{
    // Null when the event belongs to the currency list, so the branches for boxes have to test it.
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (evento->type() == QEvent::FocusIn && caja) {
        destino_ = caja;
        UCTecladoNum1->SetTexto(caja->text());
        // The amount box keeps the background given in the constructor; only the other two change
        // colour with the focus.
        if (caja != TxtImporte) {
            const Sesion &s = Sesion::Actual();
            caja->setStyleSheet(u"background-color: %1; color: %2;"_s.arg(
                UnidadesVB::Color(s.gColorFondo).name(), UnidadesVB::Color(s.gColorLetra).name()));
        }
    } else if (evento->type() == QEvent::FocusOut && (caja == TxtCotiz || caja == TxtCantidad)) {
        caja->setStyleSheet(u"background-color: white; color: black;"_s);
        ObtieneTxtImporte();
    } else if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool avance = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (objeto == CmbMoneda) {
            if (avance)
                clsFormularios::AvanzarCampo(13);
            // Keys other than Tab and Backtab are swallowed, so the keyboard can leave the list
            // but not change the currency.
            return tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab;
        }
        if (avance && (caja == TxtCotiz || caja == TxtCantidad)) {
            // Only the quantity needs this call before moving on; for the rate, the recalculation
            // comes when the box loses the focus.
            if (caja == TxtCantidad)
                ObtieneTxtImporte();
            clsFormularios::AvanzarCampo(13);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void PideCotizacion(
    QString &moneda, QString &cotizacion, QString &cantidad, QString &importe, const QString &fecha)
{
    FrmCotiz dialogo;
    EjecutarPasos(
        {
            {u"cargar"_s,
                [&] {
                    // Form_Load has to come first: it fills the list in which the next step
                    // selects the currency. The caller's amount then stands until the first
                    // recalculation.
                    dialogo.Form_Load();
                    dialogo.TxtCantidad->setText(cantidad);
                    dialogo.TxtImporte->setText(importe);
                }},
            {u"moneda"_s,
                [&] {
                    // The list position is the number less one, rounded half to even as
                    // a whole-number position takes it ("2.6" is the third): 0, an empty
                    // text or no number selects nothing; a position the list lacks is an
                    // error.
                    const QString numero = moneda.trimmed();
                    // Halves go to the even position: "2.5" gives 1.5 and then 2, the third
                    // currency, and "3.5" gives 2.5 and then also 2.
                    const double redondeada = std::nearbyint(clsUtilidades::Val(numero) - 1);
                    // Written as a negation so that a value that is not a number fails too, and
                    // placed before the conversion to int, which is undefined for values out of
                    // its range.
                    if (!(std::abs(redondeada) <= 32767))
                        throw ErrorVB(
                            ErrorVB::Desbordamiento, u"Desbordamiento"_s, u"PideCotizacion"_s);
                    const int posicion = int(redondeada);
                    // With three currencies, positions -1 to 2 are accepted, -1 being no
                    // selection.
                    if (posicion < -1 || posicion >= dialogo.CmbMoneda->count())
                        throw ErrorVB(ErrorVB::ValorDePropiedadNoValido,
                            u"La moneda %1 no está en la lista de monedas."_s.arg(numero),
                            u"PideCotizacion"_s);
                    dialogo.CmbMoneda->setCurrentIndex(posicion);
                }},
            {u"bloquear"_s, [&] { dialogo.CmbMoneda->setEnabled(false); }},
            {u"cotizacion"_s,
                [&] {
                    // Copies are handed over so that moneda and fecha stay as the caller gave
                    // them.
                    QString m = moneda, f = fecha;
                    dialogo.TxtCotiz->setText(ObtenerCotizacion(m, f).ATextoLocal());
                }},
            {u"mostrar"_s, [&] { Dialogos().EjecutarDialogo(dialogo); }},
            {u"leer"_s,
                [&] {
                    cantidad = dialogo.TxtCantidad->text();
                    cotizacion = dialogo.TxtCotiz->text();
                    importe = dialogo.TxtImporte->text();
                    // The reverse of the selection step, so the number comes back normalised:
                    // "2.6" returns as "3", and no selection returns as "0".
                    moneda = QString::number(dialogo.CmbMoneda->currentIndex() + 1);
                }},
        },
        [](const ErrorVB &e, const QString &) {
            return clsUtilidades::MostrarError(e, -1, u"PideCotizacion"_s);
        });
}
