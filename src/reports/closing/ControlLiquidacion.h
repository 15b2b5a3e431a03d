#pragma once

#include "Pasos.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One column of the settlement list: heading and width in twips.
struct ColumnaLista
{
    QString titulo;
    int anchoTwips = 0;
};

struct CeldaLista
{
    QString texto;
    QColor color; // not valid: the list's default
    bool negrita = false;
};

// What the settlement list shows for one tab, apart from the window.
struct ListaLiquidacion
{
    std::vector<ColumnaLista> columnas;
    std::vector<std::vector<CeldaLista>> filas;

    // Every row's cell texts, for a reader or a test.
    QList<QStringList> Textos() const;
};

// The settlement control of a trip: delivered (delivery notes) against invoiced bundles
// and kilograms, as a summary per category, type and line description, and the lines per
// voucher or per customer. A null quantity or amount counts as zero.
class ControlLiquidacion
{
public:
    static const QColor Rojo;
    static const QColor Azul;

    // The statements, as the server takes them; the guide goes in through FormatoSql.
    static QString SqlResumen(const QString &guia);
    static QString SqlDetalle(const QString &guia);

    // The summary ("Resumido"): the statement opens as one step and each row is two, its
    // type break and the row itself; an error in a step goes to the handler (retry, go on,
    // or leave with what was written). An empty (NULL) quantity fails its row's step.
    static void Resumen(
        const QString &guia, ListaLiquidacion &lista, const ManejadorPaso &manejador);
    // The detail tabs, by voucher or by customer account; a null quantity or amount counts
    // as zero. An error leaves in the list what was written and reaches the caller.
    static void Detalle(const QString &guia, bool porCliente, ListaLiquidacion &lista);
};
