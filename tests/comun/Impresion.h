#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// How Qt values read in failure messages: as text, not as bytes.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList &lista, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(lista[i], os);
    }
    *os << '}';
}
