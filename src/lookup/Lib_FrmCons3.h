#pragma once

#include "Recordset.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

// The list search dialog ("Consulta..."): runs a SELECT, lists every row with one column
// per field and one search box above each column, and hands back the chosen row's values.
// The lookup engine fills the public members, loads it (Form_Load), shows it modally and
// reads ValorDevuelto, Valores and Cantidades; then it unloads it (Form_Unload).
class Lib_FrmCons3 : public QDialog
{
    Q_OBJECT

public:
    explicit Lib_FrmCons3(QWidget *padre = nullptr);
    ~Lib_FrmCons3() override;

    // --- Set by the engine ---
    QString Sql;
    QString CampoDevuelto;
    QStringList CmpsDevueltos;
    // False when the engine gave no collection of further columns.
    bool HayCmpsDevueltos = false;
    bool CheckBoxes = false;
    QString ValoresDefault;
    QString FiltroInicial;
    bool OrdenarPorLwv = false;
    bool CfgUsaConsultaLIKE = false;
    bool UsaCantidades = false;
    QString MuestraStock;
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    bool GrabarCfg = false;
    bool UsarUDBC = false;
    QString gConnString;
    QString CampoBusqueda;

    // --- Results ---
    QString ValorDevuelto;
    QStringList Valores;
    QStringList Cantidades;

    // Loads the query: columns, search boxes, rows, remembered widths and window width.
    void Form_Load();
    // Saves the widths (when GrabarCfg) and empties the list.
    void Form_Unload();

    // The 1-based position of the first column whose caption equals the name (trimmed,
    // without regard to case); 0 when none does.
    int IndiceColumna(const QString &nombre) const;
    // The index of the first row (from 1) whose text in the column (0 or less: the first
    // column) begins with the text, without regard to case; 0 when none does.
    int Busqueda(int columna, const QString &texto) const;
    // Runs the query again ordered by a date column.
    void OrdenarPorFecha(const QString &caption);
    // The search re-query of box k (F5).
    void NuevaBusquedaCampo(int indice);

    // The private state, read by tests and the engine.
    const QString &TablaConsulta() const { return tablaConsulta_; }
    const QString &SqlInicial() const { return sqlInicial_; }
    const QString &SqlCuerpo() const { return sqlCuerpo_; }
    const QString &SqlCola() const { return sqlCola_; }
    bool EsArticulos() const { return esArticulos_; }
    int ComboActual() const { return comboActual_; }

    // The controls, by their names.
    QPushButton *CmdNuevo = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *CmdTodos = nullptr;
    QWidget *picFields = nullptr;
    std::vector<QComboBox *> CmbSearch;
    QTreeWidget *ListView1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QFrame *Frame1 = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdNueva = nullptr;

    // Accept, cancel and the other buttons, as their clicks run them.
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmdTodos_Click();
    void CmdNuevo_Click();

    // The maintenance program that creates a record of the table, and its additional
    // parameter.
    static std::pair<QString, QString> ProgramaMantenimiento(const QString &tabla);

    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void Encolumnar();
    void Leer(int cdesde, int cuantas);
    void CalcularAncho();
    void LeerAnchosColumnas();
    void GrabarAnchosColumnas();
    void Form_Resize();
    void HScroll1_Change(int valor);
    void AplicarOrden();
    void ColumnaClick(int columna);
    void CmbSearch_Change(int indice);
    bool CmbSearch_KeyDown(int indice, int codigo, int shift);
    bool ListView1_KeyDown(int codigo, int shift, const QString &texto);
    bool Form_KeyDown(int codigo, int shift);
    void InformarFaltante();
    void CambiarCantidad(int codigo, int shift);

    QComboBox *CrearCombo(int indice);
    QString ValorColumna(QTreeWidgetItem *fila, const QString &caption) const;
    QString TextoColumna(QTreeWidgetItem *fila, int columna) const;
    // The factor from widths in the form's font to the list's.
    double EscalaColumnas() const;
    // The width the column shows, in twips.
    double AnchoColumnaTwips(int columna) const;
    // Sets a width measured in the form's font, scaled to the list's.
    void FijarAnchoColumna(int columna, double twips);
    // The narrowest the window gets: its command buttons side by side, whole.
    int AnchoMinimo() const;
    void FijarAnchoVentana(double twips);
    void FijarColorCombo(QComboBox *combo, bool enfocado);

    QString tablaConsulta_;
    QString sqlInicial_;
    QString sqlCuerpo_;
    QString sqlCola_;
    bool esArticulos_ = false;
    int comboActual_ = 0;
    Recordset rsConsulta_;
    int ordenColumna_ = 0;
    Qt::SortOrder ordenSentido_ = Qt::AscendingOrder;
    bool ordenado_ = false;
    bool ajustando_ = false;
};
