/*
 * Puts the texts of a page into reading order, either as plain strings or grouped into lines. Both
 * functions sort pointers to the page's own elements, by top and then by left, with a stable sort
 * that keeps the page's order for ties.
 */
#include "ListaVisual.h"

#include <QStringList>
#include <algorithm>

std::vector<std::vector<const ElementoVisual *>> LineasDeTexto(const PaginaVisual &pagina)
{
    // The result points into `pagina`, which must outlive it and keep its elements unchanged.
    std::vector<const ElementoVisual *> textos;
    for (const auto &e : pagina.elementos) {
        if (e.tipo == ElementoVisual::Tipo::Texto && !e.texto.isEmpty())
            textos.push_back(&e);
    }
    std::stable_sort(textos.begin(), textos.end(), [](const auto *a, const auto *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    std::vector<std::vector<const ElementoVisual *>> lineas;
    double arriba = -1;
    for (const auto *e : textos) {
        // The top is compared with the previous text's, not with the first of the line.
        if (lineas.empty() || qAbs(e->rect.top() - arriba) > 0.5)
            lineas.emplace_back();
        arriba = e->rect.top();
        lineas.back().push_back(e);
    }
    return lineas;
}

QStringList ListaVisual::Textos(int pagina) const
{
    QStringList textos;
    if (pagina < 0 || pagina >= static_cast<int>(paginas.size()))
        return textos;
    std::vector<const ElementoVisual *> orden;
    for (const auto &e : paginas[pagina].elementos) {
        // Empty texts are kept here, unlike in LineasDeTexto.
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
