#include "RejillaTabla.h"

#include "ErrorVB.h"

#include <QTableWidget>

int RejillaTabla::Filas() const
{
    return t_.rowCount() + 1;
}

int RejillaTabla::Columnas() const
{
    return t_.columnCount();
}

int RejillaTabla::FilaActual() const
{
    return t_.currentRow() + 1;
}

QString RejillaTabla::Texto(int fila, int columna) const
{
    if (fila < 0 || fila >= Filas() || columna < 0 || columna >= Columnas())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Celda %1, %2 fuera de la grilla").arg(fila).arg(columna));
    if (fila == 0) {
        const auto *h = t_.horizontalHeaderItem(columna);
        return h ? h->text() : QString();
    }
    const auto *item = t_.item(fila - 1, columna);
    return item ? item->text() : QString();
}

void RejillaTabla::FijarTexto(int fila, int columna, const QString &texto)
{
    if (fila < 1 || fila >= Filas() || columna < 0 || columna >= Columnas())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Celda %1, %2 fuera de la grilla").arg(fila).arg(columna));
    auto *item = t_.item(fila - 1, columna);
    if (!item) {
        item = new QTableWidgetItem;
        t_.setItem(fila - 1, columna, item);
    }
    item->setText(texto);
}
