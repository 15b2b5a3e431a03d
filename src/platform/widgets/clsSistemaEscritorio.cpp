// The members of clsSistema that hand a file or an address to the desktop and give a form
// its appearance. They live in the widgets part of the platform, so that the core needs Qt Core
// only.

#include "clsSistema.h"

#include "AperturaEscritorio.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QWidget>

bool clsSistema::Ejecutar(const QString &archivoODireccion)
{
    const QString limpio = archivoODireccion.trimmed();
    if (limpio.isEmpty())
        return false;
    const QUrl url
        = QFileInfo::exists(limpio) ? QUrl::fromLocalFile(limpio) : QUrl::fromUserInput(limpio);
    return AbrirEnEscritorio(url);
}

void clsSistema::AplicarEstilo(QWidget *formulario)
{
    if (!formulario)
        return;
    formulario->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (formulario->windowIcon().isNull() && !QApplication::windowIcon().isNull())
        formulario->setWindowIcon(QApplication::windowIcon());
}
