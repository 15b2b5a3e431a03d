#pragma once

#include <QString>
#include <vector>

// The column chooser's list, apart from its window: what it shows for the grid's columns
// and current choice, and the answer it gives for the list as the operator left it.
class SelectorCampos
{
public:
    struct Elemento
    {
        QString texto;
        bool marcado = false;
    };

    // gCampos: every column followed by "|" ("[A]|[B]|ID|"), the key last; gCamposSel and
    // gOrdinalSel: the current choice. The chosen columns come first, checked and in their
    // order, then the others unchecked; the key is kept apart and never listed.
    void Cargar(const QString &gCampos, const QString &gCamposSel, const QString &gOrdinalSel);

    std::vector<Elemento> Elementos;
    QString CampoClave;

    // Moves the element one place up or down, with its check mark; false when it cannot.
    bool Subir(int indice);
    bool Bajar(int indice);
    void MarcarTodos();

    struct Respuesta
    {
        QString CamposSel; // "[A], [C], [ID]"; empty when nothing is checked
        QString OrdinalSel; // "1|3|"
        QString CamposOrden; // every element in list order, then the key
    };
    Respuesta Aplicar() const;
};
