#pragma once

#include "SelectorCampos.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QToolButton;

// The column chooser: a check list of the grid's columns, the chosen ones first in their
// order; arrows move the selected column, "Todos" checks every column, "Aplicar" answers
// and the close button, Esc or the window's close cancel. The caller sets gCampos, gCamposSel and
// gOrdinalSel, calls Cargar, shows it modally and reads Cancelar and the answer.
class FrmCampos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCampos(QWidget *padre = nullptr);

    QString gCampos;
    QString gCamposSel;
    QString gOrdinalSel;
    QString gCamposOrden;
    bool Cancelar = false;

    void Cargar();
    void CmdAplica_Click();
    void CmdAll_Click();
    void ImgSube_Click();
    void ImgBaja_Click();
    void ImgCancelar_Click();
    // Esc, the window's close and the close image: Cancelar, nothing changes.
    void reject() override;

    QListWidget *LstLista;
    QToolButton *ImgSube;
    QToolButton *ImgBaja;
    QPushButton *CmdAll;
    QPushButton *CmdAplica;
    QToolButton *ImgCancelar;

private:
    // The list as the operator left it, back into the chooser's model.
    void LeerLista();
    void MostrarLista(int seleccionado);
    SelectorCampos selector_;
};
