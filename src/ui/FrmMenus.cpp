/*
 * Builds a set of pop-up menus from a table and turns the chosen item into an answer in
 * PRespuesta. The constructor walks kEntradas once and stores on the actions, as dynamic
 * properties, how they answer. A screen calls Mostrar, which blocks until the menu closes;
 * meanwhile a choice runs Elegir, which reads those properties. Elements added later through
 * AgregarElemento copy the properties of their array's first element and so answer the same way.
 */
#include "FrmMenus.h"

#include <QAction>
#include <QMenu>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class Clase { Menu, Submenu, FinSubmenu, Fija, Igual, SinAccion, Titulo, Etiqueta };

struct Entrada
{
    Clase clase;
    const char16_t *nombre;
    const char16_t *titulo;
    const char16_t *respuesta;
    int reservado;
    bool oculta = false; // the handler also hides the form
    bool invisible = false; // hidden at design
    bool marcada = false; // checked at design
    bool marcaAlElegir = false; // checks itself when chosen
};

// Order carries the nesting: a Menu row must come before any item, and a Submenu row stays open
// until its FinSubmenu or the next Menu row.
const Entrada kEntradas[] = {
#include "MenusEmergentes.inc"
};

// The kinds of item without the structural ones, unscoped so that they convert to the int kept in
// the property.
enum Respuesta { Fija, Igual, SinAccion, Titulo, Etiqueta };

const char *kClase = "qv_clase";
const char *kRespuesta = "qv_respuesta";
const char *kOculta = "qv_oculta";
const char *kMarca = "qv_marca";

QString Marcador(const QString &arreglo)
{
    if (arreglo == u"MNU_EmergenteIII_Tecnicos")
        return u"(Tecnico)"_s;
    if (arreglo == u"MNU_EmergenteXIMenu")
        return u"(Menu)"_s;
    if (arreglo == u"MNU_VentanaPersonalizada")
        return u"(Vacio...)"_s;
    return u"..."_s;
}

} // namespace

FrmMenus::FrmMenus(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(u"FrmMenus"_s);
    PRespuesta.clear();
    std::vector<QMenu *> pila;
    for (const Entrada &e : kEntradas) {
        const QString nombre = QString::fromUtf16(e.nombre);
        const QString titulo = QString::fromUtf16(e.titulo);
        switch (e.clase) {
        case Clase::Menu: {
            auto *menu = new QMenu(titulo, this);
            menu->setObjectName(nombre);
            menus_.insert(nombre, menu);
            // Starts the stack afresh; its last element is the menu that takes the next rows.
            // Menu, Submenu, item, FinSubmenu, item puts the first item in the submenu and the
            // second in the menu.
            pila = {menu};
            continue;
        }
        case Clase::Submenu: {
            // Not entered in menus_, so Menu and Mostrar do not find a submenu by name.
            QMenu *sub = pila.back()->addMenu(titulo);
            sub->setObjectName(nombre);
            pila.push_back(sub);
            continue;
        }
        case Clase::FinSubmenu:
            pila.pop_back();
            continue;
        default:
            break;
        }
        const bool arreglo = e.clase == Clase::Titulo || e.clase == Clase::Etiqueta;
        QAction *accion = pila.back()->addAction(arreglo ? Marcador(nombre) : titulo);
        accion->setObjectName(nombre);
        int clase = Fija;
        if (e.clase == Clase::Igual)
            clase = Igual;
        else if (e.clase == Clase::SinAccion)
            clase = SinAccion;
        else if (e.clase == Clase::Titulo)
            clase = Titulo;
        else if (e.clase == Clase::Etiqueta)
            clase = Etiqueta;
        accion->setProperty(kClase, clase);
        accion->setProperty(kRespuesta, e.respuesta ? QString::fromUtf16(e.respuesta) : QString());
        accion->setProperty(kOculta, e.oculta);
        accion->setProperty(kMarca, e.marcaAlElegir);
        accion->setVisible(!e.invisible);
        if (e.marcada || e.marcaAlElegir) {
            accion->setCheckable(true);
            accion->setChecked(e.marcada);
        }
        if (arreglo)
            arreglos_.insert(nombre, pila.back());
        elementos_.insert(nombre, accion);
        connect(accion, &QAction::triggered, this, [this, accion] { Elegir(accion); });
    }
}

QMenu *FrmMenus::Menu(const QString &nombre) const
{
    return menus_.value(nombre);
}

QAction *FrmMenus::Elemento(const QString &nombre) const
{
    return elementos_.value(nombre);
}

QAction *FrmMenus::AgregarElemento(
    const QString &arreglo, const QString &titulo, const QString &tag)
{
    QMenu *menu = arreglos_.value(arreglo);
    QAction *primero = elementos_.value(arreglo);
    if (!menu || !primero)
        return nullptr;
    // After the array's last element, before the menu's next item.
    const QList<QAction *> acciones = menu->actions();
    qsizetype despues = acciones.indexOf(primero);
    // Elements of one array share the object name and stand together: with element 0 at position 3
    // and another at 4, despues ends at 4 and the new one goes before position 5.
    while (despues + 1 < acciones.size() && acciones[despues + 1]->objectName() == arreglo)
        ++despues;
    auto *accion = new QAction(titulo, menu);
    accion->setObjectName(arreglo);
    accion->setData(tag);
    for (const char *p : {kClase, kRespuesta, kOculta, kMarca})
        accion->setProperty(p, primero->property(p));
    if (despues + 1 < acciones.size())
        menu->insertAction(acciones[despues + 1], accion);
    else
        menu->addAction(accion);
    connect(accion, &QAction::triggered, this, [this, accion] { Elegir(accion); });
    return accion;
}

// Dismissing the menu triggers no action, so PRespuesta keeps what it held before.
void FrmMenus::Mostrar(const QString &nombre, const QPoint &donde)
{
    if (QMenu *menu = Menu(nombre))
        menu->exec(donde);
}

void FrmMenus::Salir()
{
    hide();
}

void FrmMenus::Elegir(QAction *accion)
{
    switch (accion->property(kClase).toInt()) {
    case Fija:
        // Triggering a checkable action toggles it first, so choosing an item already checked
        // would clear it; this sets the mark back.
        if (accion->property(kMarca).toBool())
            accion->setChecked(true);
        PRespuesta = accion->property(kRespuesta).toString();
        break;
    case Titulo:
        PRespuesta = accion->text().trimmed();
        break;
    case Etiqueta:
        PRespuesta = accion->data().toString();
        break;
    // Returns before the hide test: neither PRespuesta nor the form changes.
    case SinAccion:
        return;
    default: // the answer stays as it was
        break;
    }
    if (accion->property(kOculta).toBool())
        Salir();
}
