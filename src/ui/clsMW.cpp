#include "clsMW.h"

#include "ServicioDialogos.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

void Informar(const QString &rutina, const QString &mensaje)
{
    Dialogos().MsgBox(mensaje + u'.', vb::Exclamation | vb::OKOnly, u"Error in clsMW."_s + rutina);
}

} // namespace

clsMW::clsMW(QObject *padre)
    : QObject(padre)
{ }

bool clsMW::InitMouseWheel(QWidget *ventana)
{
    if (!ventana
        || (!qobject_cast<QAbstractScrollArea *>(ventana)
            && !qobject_cast<QScrollBar *>(ventana))) {
        Informar(u"ssc_Subclass"_s, u"Invalid window handle"_s);
        return false;
    }
    if (ventanas_.contains(ventana)) {
        Informar(u"ssc_Subclass"_s, u"Window handle is already subclassed"_s);
        return false;
    }
    ventanas_.insert(ventana);
    connect(ventana, &QObject::destroyed, this, [this](QObject *o) { ventanas_.remove(o); });
    if (auto *area = qobject_cast<QAbstractScrollArea *>(ventana))
        area->viewport()->installEventFilter(this);
    ventana->installEventFilter(this);
    return true;
}

bool clsMW::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::Wheel)
        return QObject::eventFilter(objeto, evento);
    QObject *ventana = ventanas_.contains(objeto) ? objeto : objeto->parent();
    QScrollBar *barra = qobject_cast<QScrollBar *>(ventana);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(ventana))
        barra = area->verticalScrollBar();
    if (!barra || !ventanas_.contains(ventana))
        return QObject::eventFilter(objeto, evento);
    const auto *rueda = static_cast<QWheelEvent *>(evento);
    const int delta
        = rueda->angleDelta().y() != 0 ? rueda->angleDelta().y() : rueda->angleDelta().x();
    if (delta == 0)
        return true;
    barra->triggerAction(
        delta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
}
