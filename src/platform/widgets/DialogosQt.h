#pragma once

#include "ServicioDialogos.h"

class QMessageBox;

// The program's dialog service: plain Qt dialogs.
class DialogosQt : public ServicioDialogos
{
public:
    int MsgBox(const QString &texto, int botones, const QString &titulo) override;
    std::optional<QString> InputBox(
        const QString &texto, const QString &titulo, const QString &defecto) override;
    int EjecutarDialogo(QDialog &dialogo) override;
    QString ArchivoAbrir(QWidget *padre, const QString &titulo, const QString &carpeta,
        const QString &filtro) override;
    QString ArchivoGuardar(QWidget *padre, const QString &titulo, const QString &carpeta,
        const QString &filtro) override;

    // The message box as MsgBox shows it: text, title (the application's name when empty),
    // icon, buttons and default button by VB's style number, and wide enough for the
    // title bar to show the whole title.
    static void ArmarCaja(
        QMessageBox &caja, const QString &texto, int botones, const QString &titulo);
    // The width a window needs for its title bar to show the title whole: the title in the
    // bar's bold letters and room for the bar's icon and buttons.
    static int AnchoParaTitulo(const QString &titulo);
};
