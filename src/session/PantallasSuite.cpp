/*
 * Shows the operator an information box naming a screen that this program cannot open.
 */
#include "PantallasSuite.h"

#include "ServicioDialogos.h"

void PantallaNoDisponible(const QString &pantalla)
{
    Dialogos().MsgBox(
        QStringLiteral("La pantalla \"%1\" no está disponible en este programa.").arg(pantalla),
        vb::Information | vb::OKOnly, QStringLiteral("Aviso al Operador"));
}
