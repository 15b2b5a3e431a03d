/*
 * Turns wheel events of registered windows into single steps of a scroll bar. InitMouseWheel hands
 * a window to motor_ and asks for its wheel events ahead of the window; MetodoMensajes supplies
 * the handler, and MouseWheelProc picks the bar and moves it.
 */
#include "clsMW.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

clsMW::clsMW(QObject *padre)
    : QObject(padre)
    , motor_(*this)
{ }

// The handler given out by MetodoMensajes captures this, so no window may keep it after the object
// is gone.
clsMW::~clsMW()
{
    motor_.ssc_ReleaseAll();
    motor_.scb_ReleaseAll();
}

QString clsMW::NombreClase() const
{
    return u"clsMW"_s;
}

SubclasesVentanas::Manejador clsMW::MetodoMensajes(int ordinal)
{
    if (ordinal != 1)
        return {};
    return [this](bool antes, bool &manejado, long &resultado, QWidget *ventana, int mensaje,
               QEvent *evento, long &parametro) {
        MouseWheelProc(antes, manejado, resultado, ventana, mensaje, evento, parametro);
    };
}

SubclasesVentanas::MetodoRetrollamada clsMW::MetodoDeRetrollamada(int)
{
    return {}; // the wheel takes no callback
}

bool clsMW::InitMouseWheel(QWidget *ventana)
{
    if (!motor_.ssc_Subclass(ventana, 0, 1))
        return false;
    motor_.ssc_WatchMsg(ventana, QEvent::Wheel, SubclasesVentanas::Antes);
    return true;
}

void clsMW::MouseWheelProc(
    bool, bool &manejado, long &, QWidget *ventana, int mensaje, QEvent *evento, long &)
{
    auto *division
        = ventana->findChild<QScrollBar *>(u"DataGridSplitVScroll"_s, Qt::FindDirectChildrenOnly);
    if (mensaje != QEvent::Wheel)
        return;
    QScrollBar *barra = nullptr;
    // The split bar is tried first, so it wins even when the window is itself a scroll area.
    if (division)
        barra = division; // a data grid's split bar
    else if (auto *propia = qobject_cast<QScrollBar *>(ventana))
        barra = propia;
    else if (auto *area = qobject_cast<QAbstractScrollArea *>(ventana))
        barra = area->verticalScrollBar();
    if (!barra)
        return; // a data grid without its split bar, or another kind of window
    // The cast relies on the message test above.
    const auto *rueda = static_cast<QWheelEvent *>(evento);
    const int delta
        = rueda->angleDelta().y() != 0 ? rueda->angleDelta().y() : rueda->angleDelta().x();
    // Set even for a turn of zero, so the window does not handle that event either.
    manejado = true;
    if (delta != 0)
        barra->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd
                                       : QAbstractSlider::SliderSingleStepSub);
}
