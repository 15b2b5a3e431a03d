#pragma once

#include "ServicioDialogos.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A dialog service for tests: answers each interaction from a script, in order, records
// what was shown and fails the test on an interaction it was not told to expect.
class DialogosGuion : public ServicioDialogos
{
public:
    struct Registro
    {
        QString tipo; // "MsgBox", "InputBox", "Dialogo", "Archivo"
        QString texto;
        QString titulo;
        int botones = 0;
        QString filtro; // the file dialogs' filter
    };

    // The next message box is answered with `respuesta`; when `contiene` is given its text
    // must contain it.
    DialogosGuion &MsgBox(int respuesta, const QString &contiene = {});
    DialogosGuion &InputBox(std::optional<QString> respuesta, const QString &contiene = {});
    // The next modal dialog is handed to `accion`, whose result is exec's result.
    DialogosGuion &Dialogo(std::function<int(QDialog &)> accion);
    DialogosGuion &Archivo(const QString &ruta);

    const std::vector<Registro> &Mostrados() const { return mostrados_; }
    bool Pendientes() const { return !guion_.empty(); }

    int MsgBox(const QString &texto, int botones, const QString &titulo) override;
    std::optional<QString> InputBox(
        const QString &texto, const QString &titulo, const QString &defecto) override;
    // Tests of windows get this from the widgets part of the test support; in tests of
    // libraries without windows no dialog can turn up and one fails the test.
    int EjecutarDialogo(QDialog &dialogo) override;
    QString ArchivoAbrir(QWidget *padre, const QString &titulo, const QString &carpeta,
        const QString &filtro) override;
    QString ArchivoGuardar(QWidget *padre, const QString &titulo, const QString &carpeta,
        const QString &filtro) override;

private:
    struct Paso
    {
        QString tipo;
        QString contiene;
        int respuesta = 0;
        std::optional<QString> texto;
        std::function<int(QDialog &)> accion;
    };
    std::optional<Paso> Siguiente(const QString &tipo, const QString &texto);
    // Records the dialog and hands it to the next step of the script.
    int EjecutarScriptado(const QString &nombre, const QString &titulo, QDialog &dialogo);

    std::deque<Paso> guion_;
    std::vector<Registro> mostrados_;
};

// Installs a script for the life of a test and checks, at its end, that every scripted
// interaction happened.
class GuionDialogos
{
public:
    GuionDialogos();
    ~GuionDialogos();
    DialogosGuion &operator*() { return *guion_; }
    DialogosGuion *operator->() { return guion_; }

private:
    DialogosGuion *guion_;
    std::unique_ptr<ServicioDialogos> anterior_;
};
