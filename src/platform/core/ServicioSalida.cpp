/*
 * Ends the program by an exception and guards the slots it unwinds through. TerminarPrograma runs
 * the replaceable hook and throws FinPrograma; EjecutarProtegido catches it and asks the
 * application to exit with its code, while other exceptions become a message.
 */
#include "ServicioSalida.h"

#include "ErrorVB.h"
#include "ServicioDialogos.h"

#include <QCoreApplication>

namespace {

std::function<void(int)> &Gancho()
{
    static std::function<void(int)> gancho = [](int codigo) {
        if (QCoreApplication::instance())
            QCoreApplication::exit(codigo);
    };
    return gancho;
}

} // namespace

void TerminarPrograma(int codigo)
{
    // An empty hook is allowed and skipped; the throw below happens either way.
    if (Gancho())
        Gancho()(codigo);
    throw FinPrograma{codigo};
}

std::function<void(int)> InstalarSalida(std::function<void(int)> gancho)
{
    auto anterior = std::move(Gancho());
    Gancho() = std::move(gancho);
    return anterior;
}

void EjecutarProtegido(const std::function<void()> &cuerpo, const QString &rutina)
{
    try {
        // FinPrograma needs its own clause before the catch-all, since DesdeActual would turn it
        // into an ordinary error.
        cuerpo();
    } catch (const FinPrograma &fin) {
        if (QCoreApplication::instance())
            QCoreApplication::exit(fin.codigo);
    } catch (...) {
        try {
            const ErrorVB e = ErrorVB::DesdeActual(rutina);
            // Without a screen the dialog service itself throws, and the inner catch-all absorbs
            // that.
            Dialogos().MsgBox(QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2")
                                  .arg(e.Number())
                                  .arg(e.Description()),
                vb::OKOnly | vb::Critical,
                rutina.isEmpty() ? QStringLiteral("Aviso al operador!!!") : rutina);
        } catch (...) {
            // A failure while reporting is dropped: the slot must return.
        }
    }
}
