/*
 * Decides from the key code and the entry box's Tag whether the search control opens, then places,
 * sizes, shows and starts it. Nearly every step runs in its own SeguirSiFalla, so one that fails
 * does not stop those after it. The Tag may be changed for the duration of the call and is put
 * back at the end. Positions and sizes are worked out in twips from Qt's pixels.
 */
#include "Rt_BusquedaCodigo.h"
#include "Pasos.h"

#include "BusquedaCodigo.h"
#include "UnidadesVB.h"

#include <QLineEdit>
#include <QVariant>

namespace {

bool EnLista(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *n : lista) {
        if (valor.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// These are key codes, not characters: 96 to 122 are keypad and function keys, and Tab, Enter and
// the arrows (9, 13, 37-40) open nothing.
bool AbreLaBusqueda(int codigo)
{
    return codigo == 8 || codigo == 32 || codigo == 46 || (codigo >= 48 && codigo <= 57)
        || (codigo >= 65 && codigo <= 90) || (codigo >= 96 && codigo <= 122);
}

double Tw(int pixeles)
{
    return UnidadesVB::Twips(pixeles);
}

} // namespace

void MostrarBusquedaCodigo(
    BusquedaCodigo &ControlBusqueda, QLineEdit &CajaTexto, int CodigoTecla, const QString &Modo)
{
    const QString tag = CajaTexto.property("Tag").toString();
    // Boxes with these tags never open the search. Only the first two names are compared with
    // outer blanks removed. Returning here is harmless to the Tag, which has not been changed yet.
    if (EnLista(tag.trimmed(), {"TA_CODIGOSPOSTALES", "ZONA"})
        || EnLista(tag,
            {"V_MA_PRECIOSCAB", "CLASEPR", "VT_MAPINFO_CALLES", "MAPINFO_LOCALIDADES",
                "MAPINFO_LOCALIDADESCP", "AP_COMPROBANTES", "NROPRCOSTO", "REC", "OT_E",
                "MA_CUENTASSUC"}))
        return;

    const QString guardado = tag;
    SeguirSiFalla([&] {
        if (tag.compare(QLatin1String("Vt_TA_Cpte"), Qt::CaseInsensitive) == 0)
            CajaTexto.setProperty("Tag", QStringLiteral("V_TA_Cpte"));
    });
    const QString tabla = CajaTexto.property("Tag").toString();

    bool abrir = false;
    // If a check fails, the flag stays false and nothing opens. Requiring a hidden control keeps
    // further keys from restarting a search in progress.
    SeguirSiFalla([&] {
        abrir = AbreLaBusqueda(CodigoTecla) && ControlBusqueda.BusquedaDisponible(tabla)
            && ControlBusqueda.isHidden();
    });
    if (abrir) {
        // Placement, in twips.
        double izquierda = 0, arriba = 0;
        SeguirSiFalla([&] {
            if (Modo == QLatin1String("0")) {
                int niveles = 0;
                double ultimaIzquierda = 0, ultimoArriba = 0;
                QWidget *contenedor = CajaTexto.parentWidget();
                bool fallo = false;
                for (int nivel = 0; nivel < 5 && !fallo; ++nivel) {
                    ++niveles;
                    if (!contenedor) {
                        // The container of the form cannot be read: counted, adds nothing.
                        fallo = true;
                        break;
                    }
                    ultimaIzquierda = Tw(contenedor->x());
                    ultimoArriba = Tw(contenedor->y());
                    izquierda += ultimaIzquierda;
                    arriba += ultimoArriba;
                    contenedor = contenedor->isWindow() ? nullptr : contenedor->parentWidget();
                }
                // The last container read is taken off again, because a window's position is on
                // the screen, not in the form. With a frame at 10 pixels in a window at 300 and
                // the box at 5, the sum is 10 + 300 - 300 + 5 = 15.
                if (niveles > 1) {
                    izquierda = izquierda - ultimaIzquierda + Tw(CajaTexto.x());
                    arriba = arriba - ultimoArriba + Tw(CajaTexto.y()) - 20;
                } else {
                    izquierda = Tw(CajaTexto.x());
                    arriba = Tw(CajaTexto.y()) - 20;
                }
            } else if (Modo == QLatin1String("1")) {
                izquierda = Tw(CajaTexto.x());
                arriba = Tw(CajaTexto.y()) - 20;
            }
        });
        SeguirSiFalla([&] { ControlBusqueda.Move(izquierda, arriba); });
        SeguirSiFalla([&] {
            const double ancho = Tw(CajaTexto.width());
            // A minimum width, not a fixed one: a 5000-twip box keeps 5000 even for FECHA, while a
            // 2000-twip one gets 2295 for FECHA and 3900 otherwise.
            ControlBusqueda.SetWidth(ancho > 3900                                     ? ancho
                    : tabla.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0 ? 2295
                                                                                      : 3900);
        });
        SeguirSiFalla([&] { ControlBusqueda.SetHeight(10 * Tw(CajaTexto.height())); });
        SeguirSiFalla([&] { ControlBusqueda.show(); });
        SeguirSiFalla([&] { ControlBusqueda.raise(); });
        SeguirSiFalla([&] { ControlBusqueda.setFocus(); });
        SeguirSiFalla([&] {
            // A table already set on the control is kept; otherwise "FIS_CLIENTES" is passed on as
            // "CLIENTES".
            if (ControlBusqueda.Tabla.isEmpty())
                ControlBusqueda.Tabla = tabla.contains(QLatin1String("FIS_"), Qt::CaseInsensitive)
                    ? tabla.mid(4)
                    : tabla;
        });
        // One step on purpose of order: the search needs the text first, and if it fails the box
        // keeps what was typed.
        SeguirSiFalla([&] {
            ControlBusqueda.Buscar = CajaTexto.text();
            ControlBusqueda.Busqueda();
            CajaTexto.setText(ControlBusqueda.CodigoAnt());
        });
        SeguirSiFalla([&] { ControlBusqueda.show(); });
    }
    // Reached whether or not the control opened, so the replaced "Vt_TA_Cpte" comes back in both
    // cases.
    CajaTexto.setProperty("Tag", guardado);
}
