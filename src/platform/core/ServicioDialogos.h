#pragma once

#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

// VB's message box flags and answers, as the program passes and tests them.
namespace vb {
enum Botones : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Respuesta : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace vb

// The one seam through which every modal interaction goes: message boxes, input boxes,
// modal dialogs and file dialogs. The program installs the Qt implementation; tests
// install a scripted one.
class ServicioDialogos
{
public:
    virtual ~ServicioDialogos() = default;

    // Returns the VB answer (vb::Respuesta) of the button pressed.
    virtual int MsgBox(const QString &texto, int botones = vb::OKOnly, const QString &titulo = {})
        = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> InputBox(
        const QString &texto, const QString &titulo, const QString &defecto = {})
        = 0;
    // Shows a dialog modally; returns QDialog::exec's result.
    virtual int EjecutarDialogo(QDialog &dialogo) = 0;
    // Empty when cancelled.
    virtual QString ArchivoAbrir(
        QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
        = 0;
    virtual QString ArchivoGuardar(
        QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
        = 0;
};

// The service in use: the one installed last (the program installs the Qt one at start;
// before that, and in headless runs, every interaction is a run-time error).
ServicioDialogos &Dialogos();
// Installs a service and returns the one it replaces (nullptr restores the headless one).
std::unique_ptr<ServicioDialogos> InstalarDialogos(std::unique_ptr<ServicioDialogos> servicio);
