#pragma once

#include "cDirItem.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The entries of one remote listing, in the order they were added, reached by position
// (from 1) or by name (without regard to case; with two names equal but for case, the first
// one answers to the key and both stay in the list).
class cDirList
{
public:
    void Add(quint32 lAttrib, const QDateTime &dtCreationTime, const QDateTime &dtLastAccessTime,
        const QDateTime &dtLastWriteTime, qint64 lFileSize, const QString &sFilename);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    // A position outside 1..Count or a name not in the list raises ErrorVB 9.
    const cDirItem &Item(int posicion) const;
    const cDirItem &Item(const QString &clave) const;
    bool Existe(const QString &clave) const;

    // NewEnum: the entries in order.
    std::vector<cDirItem>::const_iterator begin() const { return items_.begin(); }
    std::vector<cDirItem>::const_iterator end() const { return items_.end(); }

private:
    const cDirItem *Buscar(const QString &clave) const;
    std::vector<cDirItem> items_;
};

// The attributes as nine groups of three characters, in the order A C D H N O R S T: the
// letter between blanks when the flag is set, " - " when not.
QString TextoAtributos(const cDirItem &item);
