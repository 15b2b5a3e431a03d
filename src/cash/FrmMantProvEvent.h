#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QvDbGrid;

// "Mantenimiento de Proveedores Eventuales": the occasional suppliers in a paged grid; a
// double click takes a supplier into the boxes, Save writes the boxes back, Delete removes
// the chosen rows after a confirmation, F5 looks up the VAT condition. It adds no
// suppliers. The opener shows it modally after Cargar.
class FrmMantProvEvent : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMantProvEvent(QWidget *padre = nullptr);

    // The form's load: empty boxes and the grid's first page.
    void Cargar();

    void cmdGuardar_Click();
    void cmdEliminar_Click();
    void cmdSalir_Click();
    void QvDbGrid1_MsFlexGridDblClick();
    void BuscarCondicionIva();
    void ValidarCondicionIva();

    QString IdSeleccionado() const { return idSeleccionado_; }

    QToolButton *cmdGuardar;
    QToolButton *cmdEliminar;
    QToolButton *cmdSalir;
    QGroupBox *Frame1;
    std::vector<QWidget *> txtFields;
    QLabel *lblDesc;
    QvDbGrid *QvDbGrid1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *Caja(const QString &dataField) const;
    void LimpiarDatos();
    void Protegido(const QString &rutina, void (FrmMantProvEvent::*accion)());
    QString idSeleccionado_;
};
