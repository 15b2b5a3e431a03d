#include "ListaVisual.h"

#include <QStringList>
#include <algorithm>

QStringList ListaVisual::Textos(int pagina) const
{
    QStringList textos;
    if (pagina < 0 || pagina >= static_cast<int>(paginas.size()))
        return textos;
    std::vector<const ElementoVisual *> orden;
    for (const auto &e : paginas[pagina].elementos) {
        if (e.tipo == ElementoVisual::Tipo::Texto)
            orden.push_back(&e);
    }
    std::stable_sort(orden.begin(), orden.end(), [](const auto *a, const auto *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    for (const auto *e : orden)
        textos << e->texto;
    return textos;
}
