#pragma once

#include "CamposLibroIva.h"

#include <QDialog>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// "Datos para el Libro de Iva": the purchase invoice behind a cash expense (date, voucher,
// supplier, VAT condition and CUIT, and the amounts broken down into net, VAT, internal
// taxes and perceptions). It writes nothing: the caller reads the 23 boxes back by index
// when `aceptar` is set.
class frmDatosLIVA : public QDialog
{
    Q_OBJECT

public:
    explicit frmDatosLIVA(QWidget *padre = nullptr);

    // The caller's protocol: the boxes it fills in, and what the operator accepted.
    void Poner(const CajasLibroIva &cajas);
    CajasLibroIva Leer() const;

    bool DatosValidos();
    void Comando(const QString &comando); // "CONSULTAR", "GRABAR", "CERRAR"
    void ConsultarDatos();

    bool aceptar = false;
    std::vector<QLineEdit *> txtFields;
    QComboBox *cboTC;
    QLabel *lblDesc;
    QPushButton *cmdMantenimiento;
    QToolBar *Vantrel1;
    QAction *accConsultar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool CampoValida(int indice);
    void CerrarFormulario(bool aceptado);
    void Recalcular(int indice);
    void MostrarBalance();
    int campoActual_ = -1;
    int marcado_ = -1; // the box to check when the focus leaves it
    bool hayError_ = false;
};
