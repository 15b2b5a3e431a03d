/*
 * Holds the totals page's texts and states in two separate stores. The entry boxes are a fixed set
 * built from the table below and found through a map from upper-case name to position; an unknown
 * name raises ErrorVB. The summary boxes are a free map that gains an entry at the first write and
 * reads as empty before it.
 */
#include "CamposTotales.h"

#include "ErrorVB.h"

namespace {

// One row of the fixed table: the box's index, its field name and whether it starts locked.
struct Definicion
{
    int indice;
    const char *dataField;
    bool bloqueado;
};

// The indexes are the numbers PorIndice looks for, and the names must stay distinct without regard
// to case, or the later box would take over the earlier one's map entry. The locked mark is only a
// state for the screen: FijarTexto writes to a locked box as well.
constexpr Definicion kCampos[] = {
    {0, "Parcial", true},
    {1, "PorcentDescuento", false},
    {2, "ImpDescuento", false},
    {3, "AlicIva", false},
    {4, "ImporteIVA", true},
    {5, "AlicIVARec", false},
    {6, "ImpIVARec", true},
    {7, "PercepIVA", true},
    {8, "PercepIb", true},
    {9, "ImpuestoInt", true},
    {10, "NetoGravado", true},
    {11, "NetoNoGravado", true},
    {12, "TOTAL", true},
    {13, "SubTOTAL", true},
    {14, "SubServicios", true},
    {15, "SubArticulos", true},
    {16, "SubOtrosConceptos", true},
    {17, "ImpMDescuento1", true},
    {18, "ImpMDescuento2", true},
    {19, "ImpMDescuento3", true},
    {20, "ImpMDescuento4", true},
    {21, "ImpMDescuento5", true},
    {22, "PorcMDescuento1", false},
    {23, "PorcMDescuento2", false},
    {24, "PorcMDescuento3", false},
    {25, "PorcMDescuento4", false},
    {26, "PorcMDescuento5", false},
    {27, "AlicIVA2", false},
    {28, "ImpIVA2", true},
    {29, "PorcentDescuento1", false},
    {30, "PorcentDescuento2", false},
    {31, "PorcentDescuento3", false},
    {32, "ImpDescuento1", true},
    {33, "ImpDescuento2", true},
    {34, "ImpDescuento3", true},
    {35, "AlicIVA3", false},
    {36, "ImpIVA3", true},
    {37, "ITC", true},
};

} // namespace

CamposTotales::CamposTotales()
{
    for (const auto &d : kCampos) {
        // The text, enabled and visible states keep the defaults of Campo, so each box starts at
        // "0.00".
        Campo c;
        c.indice = d.indice;
        c.dataField = QString::fromLatin1(d.dataField);
        c.bloqueado = d.bloqueado;
        // The size before the push is the position the box is about to take: 0 for "Parcial", 12
        // for "TOTAL".
        porNombre_[c.dataField.toUpper()] = static_cast<int>(campos_.size());
        campos_.push_back(c);
    }
}

bool CamposTotales::Existe(const QString &dataField) const
{
    // Trims and upper-cases exactly as Buscar does, so a name accepted here is found there.
    return porNombre_.count(dataField.trimmed().toUpper()) > 0;
}

CamposTotales::Campo &CamposTotales::Buscar(const QString &dataField)
{
    const auto it = porNombre_.find(dataField.trimmed().toUpper());
    if (it == porNombre_.end())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("No hay una caja de totales con el campo %1").arg(dataField),
            QStringLiteral("CamposTotales"));
    // A reference into the vector, so changes made through it stay in the model.
    return campos_[static_cast<size_t>(it->second)];
}

const CamposTotales::Campo &CamposTotales::Buscar(const QString &dataField) const
{
    // Shares the lookup of the other overload, which changes nothing itself; the result is handed
    // out as const again.
    return const_cast<CamposTotales *>(this)->Buscar(dataField);
}

const CamposTotales::Campo &CamposTotales::PorIndice(int indice) const
{
    // Compares the stored index instead of using it as a position, so the table's order does not
    // matter to this search.
    for (const auto &c : campos_)
        if (c.indice == indice)
            return c;
    throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
        QStringLiteral("No hay una caja de totales de índice %1").arg(indice),
        QStringLiteral("CamposTotales"));
}

void CamposTotales::FijarTexto(const QString &dataField, const QString &texto)
{
    Buscar(dataField).texto = texto;
}

QString CamposTotales::Caja(const QString &nombre) const
{
    // Unlike a field name, a box name is not trimmed, and an unknown one gives empty text instead
    // of an error.
    const auto it = cajas_.find(nombre.toUpper());
    return it == cajas_.end() ? QString() : it->second;
}

void CamposTotales::FijarCaja(const QString &nombre, const QString &texto)
{
    cajas_[nombre.toUpper()] = texto;
}
