#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

// The message-interception engine behind clsMW. A subclassed window's messages (its
// events, by their QEvent::Type number) pass through one shared window procedure that
// filters them by two tables, calls the owner's handler before the window's own handling,
// after it, or both, and lets the handler keep a message from the window. A window is let
// go when it is destroyed, when the owner releases it, or when the engine is destroyed:
// the engine steps out of its messages at the outermost message, never while one of them
// is still being handled. The engine also hands out callbacks bound to an owner's method.
//
// On this platform a window is a widget (a scroll area's viewport counts as the area) and
// the message's parameters are its event; there is no development environment to check
// and no character set to choose.
class SubclasesVentanas : public QObject
{
    Q_OBJECT

public:
    // Every message: a table that lists -1 takes them all.
    static constexpr int TodosLosMensajes = -1;
    // When a watched message calls the handler (bits that combine).
    static constexpr int Antes = 1;
    static constexpr int Despues = 2;
    // Slots of a message table.
    static constexpr int EntradasTabla = 32;

    // The owner's handler of a window's messages: before (true) or after (false) the
    // window's own handling; `manejado`, false on entry, set in the before call keeps the
    // message from the window and from the after call; `resultado`, 0 on entry, is the
    // message's result (the window's own replaces it when the window handles it);
    // `parametro` is the window's user parameter.
    using Manejador = std::function<void(bool antes, bool &manejado, long &resultado,
        QWidget *ventana, int mensaje, QEvent *evento, long &parametro)>;
    // The owner's method behind a callback: its arguments and the result by reference.
    using MetodoRetrollamada = std::function<void(const std::vector<long> &, long &)>;
    // A callback as a system function takes it: arguments in, result out.
    using Retrollamada = std::function<long(const std::vector<long> &)>;

    // An object whose methods the engine calls, found by their ordinal (1 is the last).
    class Dueno
    {
    public:
        virtual ~Dueno() = default;
        virtual QString NombreClase() const = 0;
        virtual Manejador MetodoMensajes(int ordinal) = 0;
        virtual MetodoRetrollamada MetodoDeRetrollamada(int ordinal) = 0;
    };

    explicit SubclasesVentanas(Dueno &dueno, QObject *padre = nullptr);
    ~SubclasesVentanas() override;

    // Subclasses a window with the handler of that ordinal of the owner (the engine's own
    // owner when none is given). False, reported, for no window, a window of another
    // thread, a handler that is not there, or a window already subclassed.
    bool ssc_Subclass(QWidget *ventana, long parametro, int ordinal = 1, Dueno *dueno = nullptr);
    // Lets every subclassed window go.
    void ssc_ReleaseAll();
    // Lets one window go: its tables are cleared and it steps out of the engine on an
    // empty message (QEvent::None), or at the end of the message it is handling.
    void ssc_Release(QWidget *ventana);
    // Adds (removes) a message to the window's before and/or after table.
    void ssc_WatchMsg(QWidget *ventana, int mensaje, int cuando);
    void ssc_UnwatchMsg(QWidget *ventana, int mensaje, int cuando);
    // The window's own handling of a message; false when the window is not subclassed.
    bool ssc_ForwardToPrevious(QWidget *ventana, QEvent *evento);
    long ssc_GetUserParam(QWidget *ventana);
    void ssc_SetUserParam(QWidget *ventana, long valor);

    // The callback of an ordinal of the owner taking `argumentos` arguments, made on the
    // first request; an empty function, reported, for a negative count or no such method.
    // A released callback answers 0.
    Retrollamada scb_SetCallbackAddr(int argumentos, int ordinal, Dueno *dueno = nullptr);
    void scb_Release(int ordinal);
    void scb_ReleaseAll();

    // What a window is, as its class names it.
    static QString ClassNameOf(const QWidget *ventana);
    // Windows subclassed now (in the registry).
    int VentanasSubclaseadas() const { return static_cast<int>(registro_.size()); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A message table: the slots in use (0 to 32, or -1 for every message) and the message
    // numbers, 0 marking a free slot.
    struct Tabla
    {
        int cuenta = 0;
        std::array<int, EntradasTabla> mensajes{};
        bool Incluye(int mensaje) const;
    };
    struct Bloque
    {
        int enUso = 0;
        int liberacion = 0; // 0; 2 destroyed; 1 let go by the owner
        QPointer<QWidget> ventana;
        QWidget *clave = nullptr; // the window as the registry knows it
        std::vector<QPointer<QObject>> observados; // the window and its viewport
        Manejador manejador;
        Tabla antes;
        Tabla despues;
        long parametro = 0;
    };
    struct BloqueRetrollamada
    {
        MetodoRetrollamada metodo;
        int argumentos = 0;
        int ordinal = 0;
    };

    // The window's block; 0 (reported when the registry was never made) when none.
    Bloque *zMap_VFunction(QWidget *ventana);
    void zAddMsg(int mensaje, Tabla &tabla);
    void zDelMsg(int mensaje, Tabla &tabla);
    void zReportError(const QString &rutina, const QString &mensaje);
    void zReleaseBlock(QWidget *ventana);
    // Steps the block out of its window's messages and frees it.
    void Soltar(Bloque *bloque);

    Dueno &dueno_;
    // Every block alive (a released window's block lives until its last message ends).
    std::map<Bloque *, std::unique_ptr<Bloque>> bloques_;
    // The window registry and the objects whose messages reach a block.
    QHash<QWidget *, Bloque *> registro_;
    QHash<QObject *, Bloque *> observados_;
    std::map<int, std::shared_ptr<BloqueRetrollamada>> retrollamadas_;
    // The registries are made on first use and dropped when everything is let go.
    bool registroVentanas_ = false;
    bool registroRetrollamadas_ = false;
};
