#pragma once

#include <QDateTime>
#include <QString>

// One entry of a remote directory listing. The flags follow the Windows file attribute bits
// (FILE_ATTRIBUTE_*); a listing gives only Directory, Normal and ReadOnly.
struct cDirItem
{
    enum Atributo : quint32 {
        ATTR_READONLY = 0x1,
        ATTR_HIDDEN = 0x2,
        ATTR_SYSTEM = 0x4,
        ATTR_DIRECTORY = 0x10,
        ATTR_ARCHIVE = 0x20,
        ATTR_NORMAL = 0x80,
        ATTR_TEMPORARY = 0x100,
        ATTR_COMPRESSED = 0x800,
        ATTR_OFFLINE = 0x1000,
    };

    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    // Local time; a listing gives only the last write (the others stay null).
    QDateTime CreationTime;
    QDateTime LastAccessTime;
    QDateTime LastWriteTime;
    qint64 FileSize = 0; // the whole size, also past 2 GiB
    QString Filename;
};
