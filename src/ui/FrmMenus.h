#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;

// The pop-up menus other screens show (37 of them, by name): choosing an item writes its
// command word into PRespuesta; the screen that showed the menu reads it. Items of the six
// arrays are added by the using screen: the technicians answer their trimmed caption, the
// others their tag. The form itself is never shown.
class FrmMenus : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMenus(QWidget *padre = nullptr);

    QString PRespuesta;

    // The top-level menu of that name, or nullptr.
    QMenu *Menu(const QString &nombre) const;
    // The item of that name (an array's element 0 by the array's name), or nullptr.
    QAction *Elemento(const QString &nombre) const;
    // Adds an element to an item array after its last one; returns it.
    QAction *AgregarElemento(
        const QString &arreglo, const QString &titulo, const QString &tag = {});
    // Shows the menu at the point and waits for the choice (or its dismissal).
    void Mostrar(const QString &nombre, const QPoint &donde);
    // Hides the form.
    void Salir();
    int CantidadMenus() const { return int(menus_.size()); }

private:
    void Elegir(QAction *accion);

    QHash<QString, QMenu *> menus_;
    QHash<QString, QAction *> elementos_;
    QHash<QString, QMenu *> arreglos_;
};
