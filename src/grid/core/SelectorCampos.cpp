/*
 * Converts the grid's delimited column texts into an editable list and back again. Cargar fills
 * the elements and sets the key column aside, the moves and check marks then change only the
 * elements, and Aplicar reads them and writes the key after them. Aplicar expects a loaded list,
 * because it takes the key from what Cargar kept.
 */
#include "SelectorCampos.h"

#include <utility>

namespace {

QString SinCorchetes(QString texto)
{
    return texto.remove(u'[').remove(u']');
}

} // namespace

void SelectorCampos::Cargar(
    const QString &gCampos, const QString &gCamposSel, const QString &gOrdinalSel)
{
    Elementos.clear();
    CampoClave.clear();
    QString o = gOrdinalSel;
    QString s = gCamposSel;
    if (!s.trimmed().isEmpty()) {
        // Each ordinal takes one name off the choice; only its presence counts, not its value.
        // With "[A], [C], [ID]" and "1|3|" this adds A and C and leaves " [ID]", the key, in s.
        while (!o.trimmed().isEmpty()) {
            const qsizetype coma = s.indexOf(u',');
            Elementos.push_back({SinCorchetes(coma >= 0 ? s.left(coma) : s).trimmed(), true});
            const qsizetype barra = o.indexOf(u'|');
            o = barra >= 0 ? o.mid(barra + 1) : QString();
            s = coma >= 0 ? s.mid(coma + 1) : QString();
        }
    }
    const QString resto = s.trimmed();
    QString campos = gCampos;
    for (qsizetype barra = campos.indexOf(u'|'); barra >= 0; barra = campos.indexOf(u'|')) {
        const QString e = campos.left(barra);
        campos = campos.mid(barra + 1);
        // The leftover key is also part of gCamposSel, so it needs the first test to get through
        // and end up last, where the next step takes it off the list.
        if (e == resto || !gCamposSel.contains(e))
            Elementos.push_back({SinCorchetes(e), false});
    }
    if (!Elementos.empty()) {
        CampoClave = Elementos.back().texto;
        Elementos.pop_back();
    }
}

bool SelectorCampos::Subir(int indice)
{
    if (indice < 1 || indice >= static_cast<int>(Elementos.size()))
        return false;
    std::swap(Elementos[static_cast<size_t>(indice)], Elementos[static_cast<size_t>(indice - 1)]);
    return true;
}

bool SelectorCampos::Bajar(int indice)
{
    if (indice < 0 || indice + 1 >= static_cast<int>(Elementos.size()))
        return false;
    std::swap(Elementos[static_cast<size_t>(indice)], Elementos[static_cast<size_t>(indice + 1)]);
    return true;
}

void SelectorCampos::MarcarTodos()
{
    for (Elemento &e : Elementos)
        e.marcado = true;
}

SelectorCampos::Respuesta SelectorCampos::Aplicar() const
{
    Respuesta r;
    int posicion = 0;
    for (const Elemento &e : Elementos) {
        // Unchecked elements count too: with A and C checked around an unchecked B, the ordinals
        // are 1 and 3.
        ++posicion;
        const QString nombre = u'[' + e.texto + u']';
        if (e.marcado) {
            r.CamposSel += (r.CamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
            r.OrdinalSel += (r.OrdinalSel.isEmpty() ? QString() : QStringLiteral("|"))
                + QString::number(posicion);
        }
        r.CamposOrden += (r.CamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
    }
    // The key goes along only with a checked column, so an empty CamposSel keeps meaning that
    // nothing was chosen.
    if (!r.CamposSel.trimmed().isEmpty())
        r.CamposSel += QStringLiteral(", [") + CampoClave + u']';
    r.CamposOrden
        += (r.CamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + u'[' + CampoClave + u']';
    if (!r.OrdinalSel.isEmpty())
        r.OrdinalSel += u'|';
    return r;
}
