/*
 * Lets the operator choose a date range by period name or by typing two dates, and keeps it as
 * text in Fh_Desde and Fh_Hasta. A chosen period goes through CalcularPeriodo into those members
 * and from there into the boxes; typed text goes the other way, from the boxes into the members,
 * when a box is left or passes its check on Enter. Between those moments boxes and members can
 * differ. The event filter installed on both boxes drives the typing side, while the static
 * functions do the date arithmetic and need no control.
 */
#include "FhOcx.h"

#include "clsFormularios.h"
#include "clsUtilidades.h"

#include "FormatosVentana.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <algorithm>

namespace {

const QStringList &Periodos()
{
    static const QStringList lista{QStringLiteral("Fecha"), QStringLiteral("Semana Actual"),
        QStringLiteral("Semana Proxima"), QStringLiteral("Semana Pasada"),
        QStringLiteral("Mes Actual"), QStringLiteral("Año Actual"), QStringLiteral("Mes Pasado"),
        QStringLiteral("Año pasado"), QStringLiteral("Todo")};
    return lista;
}

QString Texto(const QDate &fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// 1 = Sunday ... 7 = Saturday.
int DiaSemana(const QDate &fecha)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1
    // = 7.
    return fecha.dayOfWeek() % 7 + 1;
}

QString MesAnio(const QDate &fecha)
{
    return QStringLiteral("%1/%2").arg(fecha.month(), 2, 10, QLatin1Char('0')).arg(fecha.year());
}

void Avisar(const QString &texto)
{
    Dialogos().MsgBox(texto, vb::OKOnly | vb::Critical, QStringLiteral("Aviso al Operador"));
}

} // namespace

FhOcx::FhOcx(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("FhOcx1"));
    QFont letra(QStringLiteral("Calibri"));
    letra.setPointSizeF(8.25);
    // Set before the child controls exist, because the date box width below is measured in the
    // font they inherit.
    setFont(letra);
    const int alto = UnidadesVB::Pixeles(345) + 2;

    PicFondo = new QWidget(this);
    PicFondo->setObjectName(QStringLiteral("PicFondo"));
    PicFondo->setAutoFillBackground(true);

    CmbComboFH = new QComboBox(this);
    CmbComboFH->setObjectName(QStringLiteral("CmbComboFH"));
    CmbComboFH->setEditable(false);
    CmbComboFH->setGeometry(0, 0, UnidadesVB::Pixeles(1935), alto);

    for (int i = 0; i < 2; ++i) {
        auto *caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("txtFechas"));
        // Both boxes share one object name; this index is what tells them apart in eventFilter.
        caja->setProperty("Index", i);
        caja->setProperty(
            "DataField", i == 0 ? QStringLiteral("FECHA_DESDE") : QStringLiteral("FECHA_HASTA"));
        caja->setProperty("Tag", QString());
        caja->setMaxLength(10);
        caja->installEventFilter(this);
        txtFechas[static_cast<std::size_t>(i)] = caja;
    }
    // Each date box at least as wide as its design width and as a whole date in its font,
    // with room for its frame, margins and cursor.
    const int anchoFecha = std::max(UnidadesVB::Pixeles(1095) + 6,
        txtFechas[0]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    txtFechas[0]->setGeometry(UnidadesVB::Pixeles(1920), 0, anchoFecha, alto);
    Label2 = new QLabel(QStringLiteral("Hasta"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The label needs its final size first: its height centres it and its right edge places the
    // second box.
    Label2->adjustSize();
    Label2->move(txtFechas[0]->geometry().right() + 5, (alto - Label2->height()) / 2);
    txtFechas[1]->setGeometry(Label2->geometry().right() + 4, 0, anchoFecha, alto);
    // The control is as wide as its parts: the to box is never cut at its edge.
    setFixedSize(std::max(UnidadesVB::Pixeles(4695), txtFechas[1]->geometry().right() + 1), alto);
    PicFondo->setGeometry(0, 0, width(), height());
    PicFondo->lower();

    // Creation: the nine periods, "Fecha" selected, both boxes and members empty.
    {
        const QSignalBlocker bloqueo(CmbComboFH);
        CmbComboFH->addItems(Periodos());
        CmbComboFH->setCurrentIndex(0);
    }
    txtFechas[0]->clear();
    txtFechas[1]->clear();
    // Copying the cleared boxes leaves the range empty: "Fecha" is selected, but today's date is
    // filled in only once a period is chosen.
    CopiarCajas();

    // Like a VB list, choosing an item again runs the choice again.
    connect(CmbComboFH, &QComboBox::activated, this, [this] { ElegirPeriodo(); });
}

bool FhOcx::ComboText(const QString &periodo)
{
    // MatchFixedString compares the whole text without regard to case, so "mes actual" finds "Mes
    // Actual".
    const int i = CmbComboFH->findText(periodo, Qt::MatchFixedString);
    if (i < 0)
        return false;
    {
        const QSignalBlocker bloqueo(CmbComboFH);
        CmbComboFH->setCurrentIndex(i);
    }
    // Setting the index from code does not emit activated, so the choice has to be run by hand.
    ElegirPeriodo();
    return true;
}

void FhOcx::MostrarFechas()
{
    txtFechas[0]->setText(Fh_Desde);
    txtFechas[1]->setText(Fh_Hasta);
}

void FhOcx::CargarPeriodo(const QString &periodo, const QString &fechaD, const QString &fechaH)
{
    // The period comes first because it fills both boxes; a valid date then replaces its own box
    // only, and an invalid or empty one leaves the period's date showing.
    if (!periodo.isEmpty())
        ComboText(periodo);
    if (clsUtilidades::LeerFechaEsAr(fechaD))
        txtFechas[0]->setText(fechaD);
    if (clsUtilidades::LeerFechaEsAr(fechaH))
        txtFechas[1]->setText(fechaH);
}

void FhOcx::DefineColorFondo(qint32 &color)
{
    if (color == 0) {
        const QColor cara = QApplication::palette().color(QPalette::Button);
        // VB keeps red in the lowest byte: red 240, green 230, blue 220 gives &HDCE6F0.
        color = qint32(cara.red() | (cara.green() << 8) | (cara.blue() << 16));
    }
    QPalette paleta = PicFondo->palette();
    paleta.setColor(QPalette::Window, UnidadesVB::Color(color));
    PicFondo->setPalette(paleta);
}

QString FhOcx::fDiaSem(const QVariant &fecha)
{
    // Stays invalid unless one of the three forms below yields a date: a QDate, a QDateTime, or a
    // text in es-AR form.
    QDate dia;
    if (fecha.typeId() == QMetaType::QDate)
        dia = fecha.toDate();
    else if (fecha.typeId() == QMetaType::QDateTime)
        dia = fecha.toDateTime().date();
    else if (const auto leida = clsUtilidades::LeerFechaEsAr(fecha.toString()))
        dia = leida->date();
    if (!dia.isValid())
        return QString();
    return QString::number(DiaSemana(dia));
}

int FhOcx::fUltimoDiaDelMes(const QString &mes, const QString &anio)
{
    bool bienMes = false;
    bool bienAnio = false;
    const QDate primero(anio.trimmed().toInt(&bienAnio), mes.trimmed().toInt(&bienMes), 1);
    if (!bienMes || !bienAnio || !primero.isValid())
        return 0;
    // One day before the first of the next month, which also settles leap years and December: for
    // "2" and "2024", 01/03/2024 less a day gives 29.
    return primero.addMonths(1).addDays(-1).day();
}

bool FhOcx::CalcularPeriodo(
    const QString &periodo, const QDate &hoy, QString &desde, QString &hasta)
{
    const QString p = periodo.trimmed();
    // Ignoring case is needed here: the list offers "Año pasado", while the branch below asks for
    // "Año Pasado".
    auto es = [&p](const char *nombre) {
        return p.compare(QString::fromUtf8(nombre), Qt::CaseInsensitive) == 0;
    };
    // Weeks run from Sunday to Saturday. The examples below take Wednesday 15/05/2024, where this
    // is 4.
    const int dia = DiaSemana(hoy);
    if (es("Mes Actual")) {
        desde = QStringLiteral("01/") + MesAnio(hoy);
        hasta = QStringLiteral("%1/").arg(
                    fUltimoDiaDelMes(QString::number(hoy.month()), QString::number(hoy.year())), 2,
                    10, QLatin1Char('0'))
            + MesAnio(hoy);
    } else if (es("Año Actual")) {
        desde = QStringLiteral("01/01/%1").arg(hoy.year());
        hasta = QStringLiteral("31/12/%1").arg(hoy.year());
    } else if (es("Año Pasado")) {
        desde = QStringLiteral("01/01/%1").arg(hoy.year() - 1);
        hasta = QStringLiteral("31/12/%1").arg(hoy.year() - 1);
    } else if (es("Mes Pasado")) {
        // addMonths stops at the last day of a shorter month, so 31/03/2024 becomes 29/02/2024 and
        // does not spill back into March.
        const QDate antes = hoy.addMonths(-1);
        desde = QStringLiteral("01/") + MesAnio(antes);
        hasta = QStringLiteral("%1/").arg(
                    fUltimoDiaDelMes(QString::number(antes.month()), QString::number(antes.year())),
                    2, 10, QLatin1Char('0'))
            + MesAnio(antes);
    } else if (es("Semana Actual")) {
        // Three days back from the 15th is Sunday the 12th, giving 12/05/2024 to 18/05/2024. On a
        // Sunday nothing is subtracted.
        const QDate domingo = hoy.addDays(-(dia - 1));
        desde = Texto(domingo);
        hasta = Texto(domingo.addDays(6));
    } else if (es("Semana Pasada")) {
        // Four days back is Saturday the 11th, so the range is 05/05/2024 to 11/05/2024; even on a
        // Sunday this goes back one day, into the week before.
        const QDate sabado = hoy.addDays(-dia);
        hasta = Texto(sabado);
        desde = Texto(sabado.addDays(-6));
    } else if (es("Fecha")) {
        desde = Texto(hoy);
        hasta = Texto(hoy);
    } else if (es("Semana Proxima")) {
        // This week's Sunday, the 12th, plus seven days: 19/05/2024 to 25/05/2024.
        const QDate domingo = hoy.addDays(-(dia - 1)).addDays(7);
        desde = Texto(domingo);
        hasta = Texto(domingo.addDays(6));
    } else if (es("Todo")) {
        desde = QStringLiteral("01/01/1980");
        hasta = QStringLiteral("31/12/2220");
    } else {
        return false;
    }
    return true;
}

void FhOcx::ElegirPeriodo()
{
    const QString periodo = CmbComboFH->currentText().trimmed();
    // Hoy is called at each choice, so it must hold a function. The members are written first and
    // the boxes then filled from them.
    if (CalcularPeriodo(periodo, Hoy(), Fh_Desde, Fh_Hasta))
        MostrarFechas();
    // Recorded even when the name gave no range; dates typed later do not change it.
    PeriodoSeleccionado = periodo;
}

void FhOcx::CopiarCajas()
{
    // Takes the texts as they stand, without checking them, so the members may hold an empty or
    // partial date.
    Fh_Desde = txtFechas[0]->text();
    Fh_Hasta = txtFechas[1]->text();
}

bool FhOcx::ValidarCaja(int indice)
{
    const QString texto = txtFechas[static_cast<std::size_t>(indice)]->text();
    if (texto.trimmed().isEmpty()) {
        Avisar(QStringLiteral("Debe ingresar una fecha!!!"));
        return false;
    }
    const auto fecha = clsUtilidades::LeerFechaEsAr(texto);
    if (!fecha) {
        Avisar(QStringLiteral("Debe ingresar un formato de fecha válido!!!"));
        return false;
    }
    if (indice == 1) {
        // With no valid from date there is nothing to compare with; the from box is
        // checked on its own Enter.
        const auto desde = clsUtilidades::LeerFechaEsAr(txtFechas[0]->text());
        // Only the dates are compared, and equal ones pass, so a range of a single day is allowed.
        if (desde && desde->date() > fecha->date()) {
            Avisar(QStringLiteral("La fecha hasta no puede ser menor a la fecha desde"));
            return false;
        }
    }
    return true;
}

bool FhOcx::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QWidget::eventFilter(objeto, evento);
    const int indice = caja->property("Index").toInt();
    switch (evento->type()) {
    case QEvent::FocusIn:
        // Selected after the focus change has settled, so a mouse click does not undo it.
        QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
        break;
    case QEvent::FocusOut: {
        // A message box or another window taking the focus is no leaving of the box.
        const auto razon = static_cast<QFocusEvent *>(evento)->reason();
        // The other focus changes copy both boxes, whether or not their texts passed ValidarCaja.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            CopiarCajas();
        break;
    }
    case QEvent::KeyPress: {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Typed characters pass the form helper's key filter, which may change or drop them.
        if (clsFormularios::FiltrarTeclaImporte(caja, *tecla))
            return true;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // When the check fails, the focus is not moved and the members are not copied.
            if (ValidarCaja(indice)) {
                AvanzarCampo(caja);
                // Copied here as well, so the members are current whatever the move does to the
                // focus.
                CopiarCajas();
            }
            // Enter is consumed in both cases and does not reach the box or its parents.
            return true;
        }
        break;
    }
    default:
        break;
    }
    // The remaining events are only observed; the box still handles them itself.
    return QWidget::eventFilter(objeto, evento);
}
