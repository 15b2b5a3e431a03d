/*
 * Shows 64-bit byte counts on a bar that takes int values, by keeping a divisor on the bar itself;
 * RangoBarra sets it, so it comes before ValorBarra.
 */
#include "BarraProgreso.h"

#include <QProgressBar>
#include <QVariant>
#include <limits>

namespace {

const char *const Escala = "qvEscalaBytes";

qint64 EscalaDe(const QProgressBar *barra)
{
    const qint64 escala = barra->property(Escala).toLongLong();
    // A bar without the property reads as 0, which would divide by zero.
    return escala > 0 ? escala : 1;
}

} // namespace

void RangoBarra(QProgressBar *barra, qint64 maximo)
{
    if (!barra)
        return;
    maximo = qMax<qint64>(maximo, 0);
    const qint64 tope = std::numeric_limits<int>::max();
    // 5000000000 bytes give a divisor of 3 and a maximum of 1666666666.
    const qint64 escala = maximo > tope ? maximo / tope + 1 : 1;
    barra->setProperty(Escala, escala);
    barra->setMinimum(0);
    barra->setMaximum(static_cast<int>(maximo / escala));
}

void ValorBarra(QProgressBar *barra, qint64 valor)
{
    if (!barra)
        return;
    const qint64 escalado = qMax<qint64>(valor, 0) / EscalaDe(barra);
    barra->setValue(static_cast<int>(qMin<qint64>(escalado, barra->maximum())));
}
