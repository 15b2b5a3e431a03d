#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Medios de Pago disponibles": a pick list of the accounts that serve as payment means
// (a payment-method type and an optional code). pValorRetorno gets the chosen account's
// optional code in upper case, empty after a cancel or with no row selected.
class FrmDispMediosDePago : public QDialog
{
    Q_OBJECT

public:
    explicit FrmDispMediosDePago(QWidget *padre = nullptr);

    QString pValorRetorno;

    // Prepares the window and fills the list.
    void Form_Load();
    // One row per account: "Cod.", "Descripcion", "Cuenta", "Observaciones"; the icon
    // by kind ("EF" cash and withholdings, "CT" cheques, "TJ" cards, "OTRO"). A second
    // account whose optional code is the same once in upper case is left out.
    void CargarMPS();
    // The picture of the image list's key ("EF", "CT", "TJ", "OTRO"); a row keeps its key
    // in the data role RolImagen of its first column.
    QIcon Imagen(const QString &clave) const;
    static constexpr int RolImagen = Qt::UserRole + 1;

    QTreeWidget *ListView1 = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

private:
    void Aceptar();
};
