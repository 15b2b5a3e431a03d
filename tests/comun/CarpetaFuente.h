#pragma once

#include "CarpetaFuente.h"
#include <QDir>
#include <QFileInfo>
#include <QString>

// The folder of a test's source file, from its __FILE__. A compiler cache that shares objects
// between checkouts writes __FILE__ relative to the build folder; it is read from there.
inline QString CarpetaDeFuente(const char *archivo)
{
    QFileInfo info(QString::fromUtf8(archivo));
    if (info.isRelative())
        info = QFileInfo(QDir(QStringLiteral(QV_DIR_BUILD)).filePath(QString::fromUtf8(archivo)));
    return info.absolutePath();
}
