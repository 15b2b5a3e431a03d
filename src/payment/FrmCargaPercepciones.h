#pragma once

#include "Moneda.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

// "Carga de Percepciones": the gross-income perceptions of a purchase voucher, one amount
// per province; accepting hands back their sum. The lines belong to one voucher: the totals
// screen empties them when it opens for the next one.
class FrmCargaPercepciones : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCargaPercepciones(QWidget *padre = nullptr);

    bool pAcepto = false;
    Moneda pTotalPercepciones;

    QComboBox *CmbProvincias = nullptr;
    QLineEdit *txtImporte = nullptr;
    QToolButton *imgAgregar = nullptr;
    QToolButton *imgEliminar = nullptr;
    QTreeWidget *LstPercepciones = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

    void LlenarComboProvincias();
    // Adds the selected province's line, or replaces its amount; false (the operator told)
    // without a province or an amount.
    bool Agregar();
    void Eliminar();
    // The sum of the lines handed back and the dialog hidden; false (the operator told)
    // when the sum is beyond what an amount holds.
    bool Aceptar();
    void Cancelar();
    // The lines of the last voucher are dropped.
    void Vaciar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
