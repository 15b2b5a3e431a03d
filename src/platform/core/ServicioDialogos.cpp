/*
 * Holds the one dialog service that the program's modal questions go through. Until another is
 * installed, a headless service answers each request by throwing an error that carries the text or
 * title, if there is one. Dialogos and InstalarDialogos share the pointer kept by Instalado, which
 * is never left null between calls.
 */
#include "ServicioDialogos.h"

#include "ErrorVB.h"

namespace {

// The service before the program installs its own: there is no window to ask in, so
// every interaction is a run-time error rather than a silent answer.
class DialogosSinPantalla : public ServicioDialogos
{
public:
    int MsgBox(const QString &texto, int, const QString &) override { throw SinPantalla(texto); }
    std::optional<QString> InputBox(const QString &texto, const QString &, const QString &) override
    {
        throw SinPantalla(texto);
    }
    int EjecutarDialogo(QDialog &) override { throw SinPantalla(QString()); }
    QString ArchivoAbrir(
        QWidget *, const QString &titulo, const QString &, const QString &) override
    {
        throw SinPantalla(titulo);
    }
    QString ArchivoGuardar(
        QWidget *, const QString &titulo, const QString &, const QString &) override
    {
        throw SinPantalla(titulo);
    }

private:
    static ErrorVB SinPantalla(const QString &texto)
    {
        return ErrorVB(ErrorVB::SinServicioDeDialogos,
            QStringLiteral("No hay pantalla para consultar al operador: %1").arg(texto));
    }
};

std::unique_ptr<ServicioDialogos> &Instalado()
{
    // Created on first use, so it doesn't depend on the initialisation order of other files.
    static std::unique_ptr<ServicioDialogos> servicio = std::make_unique<DialogosSinPantalla>();
    return servicio;
}

} // namespace

ServicioDialogos &Dialogos()
{
    return *Instalado();
}

// Ownership of the replaced service passes to the caller. References obtained earlier from
// Dialogos still point to it and die with it.
std::unique_ptr<ServicioDialogos> InstalarDialogos(std::unique_ptr<ServicioDialogos> servicio)
{
    auto anterior = std::move(Instalado());
    Instalado() = servicio ? std::move(servicio) : std::make_unique<DialogosSinPantalla>();
    return anterior;
}
