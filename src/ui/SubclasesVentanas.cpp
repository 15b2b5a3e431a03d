#include "SubclasesVentanas.h"

#include "ServicioDialogos.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QThread>
#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(registroEventos, "qv.eventos")

} // namespace

bool SubclasesVentanas::Tabla::Incluye(int mensaje) const
{
    if (cuenta < 0)
        return true;
    for (int i = 0; i < cuenta && i < EntradasTabla; ++i)
        if (mensajes[size_t(i)] == mensaje && mensaje != 0)
            return true;
    return false;
}

SubclasesVentanas::SubclasesVentanas(Dueno &dueno, QObject *padre)
    : QObject(padre)
    , dueno_(dueno)
{ }

SubclasesVentanas::~SubclasesVentanas()
{
    for (auto &[bloque, propio] : bloques_)
        for (const QPointer<QObject> &o : bloque->observados)
            if (o)
                o->removeEventFilter(this);
}

void SubclasesVentanas::zReportError(const QString &rutina, const QString &mensaje)
{
    const QString clase = dueno_.NombreClase();
    // The event log first, then the operator.
    qCCritical(registroEventos).noquote() << clase + u'.' + rutina + u": "_s + mensaje;
    Dialogos().MsgBox(
        mensaje + u'.', vb::Exclamation | vb::OKOnly, u"Error in "_s + clase + u'.' + rutina);
}

bool SubclasesVentanas::ssc_Subclass(QWidget *ventana, long parametro, int ordinal, Dueno *dueno)
{
    const QString rutina = u"ssc_Subclass"_s;
    if (!ventana) {
        zReportError(rutina, u"Invalid window handle"_s);
        return false;
    }
    if (ventana->thread() != QThread::currentThread()) {
        zReportError(rutina, u"Window handle belongs to another process"_s);
        return false;
    }
    Manejador manejador = (dueno ? dueno : &dueno_)->MetodoMensajes(ordinal);
    if (!manejador) {
        zReportError(rutina, u"Callback method not found"_s);
        return false;
    }
    registroVentanas_ = true;
    if (registro_.contains(ventana)) {
        zReportError(rutina, u"Window handle is already subclassed"_s);
        return false;
    }
    auto propio = std::make_unique<Bloque>();
    Bloque *bloque = propio.get();
    bloque->ventana = ventana;
    bloque->clave = ventana;
    bloque->manejador = std::move(manejador);
    bloque->parametro = parametro;
    bloque->observados.emplace_back(ventana);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(ventana))
        bloque->observados.emplace_back(area->viewport());
    bloques_.emplace(bloque, std::move(propio));
    registro_.insert(ventana, bloque);
    for (const QPointer<QObject> &o : bloque->observados) {
        observados_.insert(o, bloque);
        o->installEventFilter(this);
        // A window steps out on its destruction message, which comes after this signal;
        // a viewport replaced on its own just stops being watched.
        connect(o, &QObject::destroyed, this, [this](QObject *ido) {
            Bloque *b = observados_.value(ido);
            if (b && ido != static_cast<QObject *>(b->clave))
                observados_.remove(ido);
        });
    }
    return true;
}

void SubclasesVentanas::Soltar(Bloque *bloque)
{
    for (const QPointer<QObject> &o : bloque->observados) {
        if (!o)
            continue;
        o->removeEventFilter(this);
        if (observados_.value(o) == bloque)
            observados_.remove(o);
    }
    for (auto it = registro_.begin(); it != registro_.end();) {
        if (it.value() == bloque)
            it = registro_.erase(it);
        else
            ++it;
    }
    bloques_.erase(bloque);
}

bool SubclasesVentanas::eventFilter(QObject *objeto, QEvent *evento)
{
    Bloque *b = observados_.value(objeto);
    if (!b || !b->ventana)
        return QObject::eventFilter(objeto, evento);
    QWidget *ventana = b->ventana;
    const int mensaje = evento->type();
    ++b->enUso;
    bool manejado = false;
    long resultado = 0;
    if (b->antes.Incluye(mensaje) && b->manejador)
        b->manejador(true, manejado, resultado, ventana, mensaje, evento, b->parametro);
    if (mensaje == QEvent::Destroy && objeto == ventana) {
        // The window is going: it gets its message whatever the handler said, and the
        // engine lets it go.
        b->liberacion = 2;
        manejado = false;
    }
    if (manejado) {
        --b->enUso;
        return true;
    }
    // The window's own handling runs here when something must follow it; otherwise the
    // event goes on its way as it came.
    const bool despues = b->despues.Incluye(mensaje) && b->manejador;
    const bool soltar = b->enUso == 1 && b->liberacion != 0;
    if (!despues && !soltar) {
        --b->enUso;
        return false;
    }
    resultado = objeto->event(evento) ? 1 : 0;
    if (b->enUso == 1 && b->liberacion != 0) {
        Soltar(b);
        return true;
    }
    if (despues)
        b->manejador(false, manejado, resultado, ventana, mensaje, evento, b->parametro);
    --b->enUso;
    return true;
}

SubclasesVentanas::Bloque *SubclasesVentanas::zMap_VFunction(QWidget *ventana)
{
    if (!registroVentanas_) {
        zReportError(u"zMap_VFunction"_s, u"Thunk hasn't been initialized"_s);
        return nullptr;
    }
    return registro_.value(ventana);
}

void SubclasesVentanas::zAddMsg(int mensaje, Tabla &tabla)
{
    if (mensaje == TodosLosMensajes) {
        tabla.cuenta = -1;
        return;
    }
    if (tabla.cuenta >= EntradasTabla) {
        zReportError(u"zAddMsg"_s,
            u"Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
            "ALL_MESSAGES instead of specific message values"_s);
        return;
    }
    // A table that took every message keeps just the new one.
    const int cuenta = std::max(tabla.cuenta, 0);
    for (int i = 0; i < cuenta; ++i) {
        int &ranura = tabla.mensajes[size_t(i)];
        if (ranura == 0) {
            ranura = mensaje;
            tabla.cuenta = cuenta;
            return;
        }
        if (ranura == mensaje) {
            tabla.cuenta = cuenta;
            return;
        }
    }
    tabla.mensajes[size_t(cuenta)] = mensaje;
    tabla.cuenta = cuenta + 1;
}

void SubclasesVentanas::zDelMsg(int mensaje, Tabla &tabla)
{
    if (mensaje == TodosLosMensajes) {
        tabla.cuenta = 0;
        return;
    }
    for (int i = 0; i < tabla.cuenta; ++i) {
        if (tabla.mensajes[size_t(i)] == mensaje) {
            tabla.mensajes[size_t(i)] = 0;
            return;
        }
    }
    zReportError(u"zDelMsg"_s,
        u"Message &H"_s + QString::number(mensaje, 16).toUpper() + u" not found in table"_s);
}

void SubclasesVentanas::ssc_WatchMsg(QWidget *ventana, int mensaje, int cuando)
{
    Bloque *b = zMap_VFunction(ventana);
    if (!b)
        return;
    if (cuando & Antes)
        zAddMsg(mensaje, b->antes);
    if (cuando & Despues)
        zAddMsg(mensaje, b->despues);
}

void SubclasesVentanas::ssc_UnwatchMsg(QWidget *ventana, int mensaje, int cuando)
{
    Bloque *b = zMap_VFunction(ventana);
    if (!b)
        return;
    if (cuando & Antes)
        zDelMsg(mensaje, b->antes);
    if (cuando & Despues)
        zDelMsg(mensaje, b->despues);
}

bool SubclasesVentanas::ssc_ForwardToPrevious(QWidget *ventana, QEvent *evento)
{
    Bloque *b = registro_.value(ventana);
    if (!b || !evento)
        return false;
    return static_cast<QObject *>(ventana)->event(evento);
}

long SubclasesVentanas::ssc_GetUserParam(QWidget *ventana)
{
    Bloque *b = zMap_VFunction(ventana);
    return b ? b->parametro : 0;
}

void SubclasesVentanas::ssc_SetUserParam(QWidget *ventana, long valor)
{
    if (Bloque *b = zMap_VFunction(ventana))
        b->parametro = valor;
}

void SubclasesVentanas::zReleaseBlock(QWidget *ventana)
{
    Bloque *b = registro_.value(ventana);
    if (b) {
        b->liberacion = 1;
        zDelMsg(TodosLosMensajes, b->antes);
        zDelMsg(TodosLosMensajes, b->despues);
        // The block steps out on this empty message, or at the end of the one in course.
        QEvent vacio(QEvent::None);
        QCoreApplication::sendEvent(ventana, &vacio);
    }
    registro_.remove(ventana);
}

void SubclasesVentanas::ssc_Release(QWidget *ventana)
{
    zReleaseBlock(ventana);
}

void SubclasesVentanas::ssc_ReleaseAll()
{
    QList<QWidget *> ventanas = registro_.keys();
    std::reverse(ventanas.begin(), ventanas.end());
    for (QWidget *v : ventanas)
        zReleaseBlock(v);
    registroVentanas_ = false;
}

SubclasesVentanas::Retrollamada SubclasesVentanas::scb_SetCallbackAddr(
    int argumentos, int ordinal, Dueno *dueno)
{
    const QString rutina = u"scb_SetCallbackAddr"_s;
    if (argumentos < 0) {
        zReportError(rutina, u"Invalid Parameter count"_s);
        return {};
    }
    registroRetrollamadas_ = true;
    std::shared_ptr<BloqueRetrollamada> bloque;
    if (auto it = retrollamadas_.find(ordinal); it != retrollamadas_.end()) {
        bloque = it->second;
    } else {
        MetodoRetrollamada metodo = (dueno ? dueno : &dueno_)->MetodoDeRetrollamada(ordinal);
        if (!metodo) {
            zReportError(rutina, u"Callback address not found."_s);
            return {};
        }
        bloque = std::make_shared<BloqueRetrollamada>();
        bloque->metodo = std::move(metodo);
        bloque->argumentos = argumentos;
        bloque->ordinal = ordinal;
        retrollamadas_.emplace(ordinal, bloque);
    }
    return [debil = std::weak_ptr<BloqueRetrollamada>(bloque)](const std::vector<long> &dados) {
        const auto b = debil.lock();
        if (!b)
            return 0L;
        std::vector<long> argumentos(size_t(b->argumentos), 0L);
        std::copy_n(dados.begin(), std::min(dados.size(), argumentos.size()), argumentos.begin());
        long resultado = 0;
        b->metodo(argumentos, resultado);
        return resultado;
    };
}

void SubclasesVentanas::scb_Release(int ordinal)
{
    if (!registroRetrollamadas_) {
        zReportError(u"zMap_VFunction"_s, u"Thunk hasn't been initialized"_s);
        return;
    }
    retrollamadas_.erase(ordinal);
}

void SubclasesVentanas::scb_ReleaseAll()
{
    retrollamadas_.clear();
    registroRetrollamadas_ = false;
}

QString SubclasesVentanas::ClassNameOf(const QWidget *ventana)
{
    return ventana ? QString::fromLatin1(ventana->metaObject()->className()) : QString();
}
