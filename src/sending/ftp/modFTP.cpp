/*
 * Turns FTP file times, byte counts, durations and dates into the numbers and texts shown to the
 * operator. The functions hold no state and can be called in any order.
 */
#include "modFTP.h"

#include <QDateTime>
#include <QLocale>

double FileTimeToDate(qint64 fileTime)
{
    if (fileTime < 0)
        return 0.0;
    const QDateTime origen(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    // Dividing by 10000 turns 100-ns units into milliseconds, and the conversion to local time
    // applies the offset in force on that date.
    const QDateTime local = origen.addMSecs(fileTime / 10000).toLocalTime();
    // The local wall-clock time counted as it reads, from the VB epoch.
    const QDateTime reloj(local.date(), local.time(), Qt::UTC);
    const QDateTime epocaVB(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // The integer division above drops what is below a millisecond: 15000 units give 1 ms there
    // and 0.5 ms here.
    const double resto = static_cast<double>(fileTime % 10000) / 10000.0;
    return (static_cast<double>(epocaVB.msecsTo(reloj)) + resto) / 86400000.0;
}

namespace {

// Two decimals, thousands grouped; `ceroEntero` writes the 0 before the decimal separator.
QString DosDecimales(double valor, bool ceroEntero)
{
    const QLocale local;
    QString texto = local.toString(valor, 'f', 2);
    if (!ceroEntero) {
        // The zero is looked for after a minus sign too, so with "." as separator "0.50" becomes
        // ".50" and "-0.50" becomes "-.50".
        const QString cero = local.zeroDigit() + local.decimalPoint();
        if (texto.startsWith(cero))
            texto.remove(0, 1);
        else if (texto.startsWith(local.negativeSign() + cero))
            texto.remove(local.negativeSign().size(), 1);
    }
    return texto;
}

} // namespace

QString MegabytesVB(qint64 bytes)
{
    return DosDecimales(static_cast<double>(bytes) / 1024.0 / 1024.0, false);
}

QString SegundosVB(double segundos)
{
    return DosDecimales(segundos, true);
}

QString FechaGeneral(const QDateTime &fecha)
{
    if (!fecha.isValid())
        return {};
    // The match is exact to the millisecond, so half a second past midnight still prints
    // "00:00:00".
    if (fecha.time() == QTime(0, 0))
        return fecha.toString(QStringLiteral("dd/MM/yyyy"));
    return fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}
