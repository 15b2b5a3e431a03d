#pragma once

#include "Moneda.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <ostream>

// How Qt values read in failure messages: as text, not as the bytes of the object. Every test
// file gets these (the test targets include this header first), so that every comparison of a
// type prints it the same way.

inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << "QByteArray(\"" << bytes.toStdString() << "\")";
}

inline void PrintTo(const QDate &fecha, std::ostream *os)
{
    *os << (fecha.isValid() ? fecha.toString(Qt::ISODate).toStdString() : "QDate()");
}

inline void PrintTo(const QTime &hora, std::ostream *os)
{
    *os << (hora.isValid() ? hora.toString(Qt::ISODateWithMs).toStdString() : "QTime()");
}

inline void PrintTo(const QDateTime &momento, std::ostream *os)
{
    *os << (momento.isValid() ? momento.toString(Qt::ISODateWithMs).toStdString() : "QDateTime()");
}

inline void PrintTo(const QVariant &valor, std::ostream *os)
{
    if (valor.isNull()) {
        *os << "QVariant(null)";
        return;
    }
    *os << "QVariant(" << valor.typeName() << ", ";
    PrintTo(valor.toString(), os);
    *os << ')';
}

inline void PrintTo(const Moneda &importe, std::ostream *os)
{
    *os << importe.ATexto().toStdString();
}
