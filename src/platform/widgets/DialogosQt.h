#pragma once

#include "ServicioDialogos.h"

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
};
