// The member of clsSistema that hands a file or an address to the desktop. It lives in the
// widgets part of the platform, so that the core needs Qt Core only.

#include "clsSistema.h"

#include "AperturaEscritorio.h"

#include <QFileInfo>
#include <QUrl>

bool clsSistema::Ejecutar(const QString &archivoODireccion)
{
    const QString limpio = archivoODireccion.trimmed();
    if (limpio.isEmpty())
        return false;
    const QUrl url
        = QFileInfo::exists(limpio) ? QUrl::fromLocalFile(limpio) : QUrl::fromUserInput(limpio);
    return AbrirEnEscritorio(url);
}
