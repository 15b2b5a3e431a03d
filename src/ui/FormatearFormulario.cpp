#include "FormatearFormulario.h"

#include "Carpetas.h"
#include "EstadoInicio.h"
#include "Sesion.h"
#include "clsSistema.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

void FormatearFormulario(QWidget *formulario)
{
    if (!formulario)
        return;
    // The program's own icon; only a program without one takes "dalvect.ico" of its folder.
    if (!QApplication::windowIcon().isNull()) {
        formulario->setWindowIcon(QApplication::windowIcon());
    } else {
        try {
            const QString icono
                = Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("dalvect.ico"));
            if (QFileInfo::exists(icono))
                formulario->setWindowIcon(QIcon(icono));
        } catch (...) {
            // No program folder to look in: the window keeps the icon it has.
        }
    }
    const QString clase = QString::fromLatin1(formulario->metaObject()->className());
    if (clase.compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0
        || formulario->objectName().compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0)
        return;
    try {
        clsSistema::AplicarEstilo(formulario);
    } catch (...) {
        // The form keeps its appearance.
    }
    try {
        const bool plano = Sesion::Actual().Modulo<EstadoInicio>().gFlatToolbars != 0;
        for (const char *nombre : {"Vantrel1", "TBarRep1", "Util0011"}) {
            auto *barra = formulario->findChild<QToolBar *>(QString::fromLatin1(nombre));
            if (!barra)
                continue;
            for (auto *boton : barra->findChildren<QToolButton *>())
                boton->setAutoRaise(plano);
        }
    } catch (...) {
        // The buttons keep their look; the form opens all the same.
    }
    QCoreApplication::processEvents();
}
