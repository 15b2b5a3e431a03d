#pragma once

#include <QtGlobal>

class QProgressBar;

// A progress bar over byte counts of any size: counts past the bar's integer range are
// scaled down alike for the maximum and the values.
void RangoBarra(QProgressBar *barra, qint64 maximo);
void ValorBarra(QProgressBar *barra, qint64 valor);
