/*
 * Keeps the entries of a remote listing in arrival order and finds them by position or by name.
 * Add unpacks an attribute word into the flags of a cDirItem; lookups by name share the linear
 * search in Buscar. Pointers and references handed out lead into the vector, so they hold only
 * until the next Add or Clear.
 */
#include "cDirList.h"

#include "ErrorVB.h"

void cDirList::Add(quint32 lAttrib, const QDateTime &dtCreationTime,
    const QDateTime &dtLastAccessTime, const QDateTime &dtLastWriteTime, qint64 lFileSize,
    const QString &sFilename)
{
    cDirItem item;
    // Bits are tested one by one: 0x11 sets Directory and ReadOnly and leaves the others false.
    item.ReadOnly = lAttrib & cDirItem::ATTR_READONLY;
    item.Hidden = lAttrib & cDirItem::ATTR_HIDDEN;
    item.System = lAttrib & cDirItem::ATTR_SYSTEM;
    item.Directory = lAttrib & cDirItem::ATTR_DIRECTORY;
    item.Archive = lAttrib & cDirItem::ATTR_ARCHIVE;
    item.Normal = lAttrib & cDirItem::ATTR_NORMAL;
    item.Temporary = lAttrib & cDirItem::ATTR_TEMPORARY;
    item.Compressed = lAttrib & cDirItem::ATTR_COMPRESSED;
    item.Offline = lAttrib & cDirItem::ATTR_OFFLINE;
    item.CreationTime = dtCreationTime;
    item.LastAccessTime = dtLastAccessTime;
    item.LastWriteTime = dtLastWriteTime;
    item.FileSize = lFileSize;
    item.Filename = sFilename;
    items_.push_back(std::move(item));
}

const cDirItem *cDirList::Buscar(const QString &clave) const
{
    for (const cDirItem &item : items_)
        if (item.Filename.compare(clave, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

bool cDirList::Existe(const QString &clave) const
{
    return Buscar(clave) != nullptr;
}

const cDirItem &cDirList::Item(int posicion) const
{
    // Position 1 is items_[0]. In an empty list Count() is 0, so any position throws.
    if (posicion < 1 || posicion > Count())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("cDirList"));
    return items_[static_cast<size_t>(posicion - 1)];
}

const cDirItem &cDirList::Item(const QString &clave) const
{
    if (const cDirItem *item = Buscar(clave))
        return *item;
    throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
        QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("cDirList"));
}

QString TextoAtributos(const cDirItem &item)
{
    // The order of this table is the order of the text: a read-only directory shows D in the third
    // group and R in the seventh.
    const std::pair<bool, char> grupos[] = {{item.Archive, 'A'}, {item.Compressed, 'C'},
        {item.Directory, 'D'}, {item.Hidden, 'H'}, {item.Normal, 'N'}, {item.Offline, 'O'},
        {item.ReadOnly, 'R'}, {item.System, 'S'}, {item.Temporary, 'T'}};
    QString texto;
    for (const auto &[puesto, letra] : grupos) {
        texto += u' ';
        texto += puesto ? QChar::fromLatin1(letra) : QChar(u'-');
        texto += u' ';
    }
    return texto;
}
