#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The tree search dialog ("Consulta..."): a hierarchical code table as a tree under the
// root "Consulta...". The families table nests by its parent links; any other query (code,
// description, in code order) nests by code prefix: a node goes under the longest code of
// the tree that begins its own. Typing finds the first node whose code or description
// begins with the text; F5 narrows the query by description; Accept looks the chosen code
// up in the table of the returned field (IDFAMILIA, IDPOSICION or CODIGO).
class Lib_FrmCons3Tree : public QDialog
{
    Q_OBJECT

public:
    explicit Lib_FrmCons3Tree(QWidget *padre = nullptr);

    // --- Set by the engine ---
    QString Sql;
    QString CampoDevuelto;
    bool CheckBoxes = false;

    // --- Results ---
    QString ValorDevuelto;
    QStringList Valores;
    QStringList CmpsDevueltos;

    void Form_Load();
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();
    // The search box's text changed: selects the first node that begins with it.
    void Buscar(const QString &texto);
    // F5: the query narrowed by the description containing the typed text; rebuilt.
    void NuevaBusquedaFiltrada();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();

    // The node of a code ("A" + code is its key); the root for "".
    QTreeWidgetItem *Nodo(const QString &codigo) const;

    QComboBox *CmbSearch = nullptr;
    QTreeWidget *TreeV = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdNueva = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Builds the nodes from the query; `padre` gives the parent key of a row.
    void Armar(const QString &rutina, bool familias);
    std::vector<QTreeWidgetItem *> Nodos() const;
    static QString Codigo(const QTreeWidgetItem *nodo);
    void Propagar(QTreeWidgetItem *nodo, int niveles);

    QTreeWidgetItem *raiz_ = nullptr;
    bool propagando_ = false;
};
