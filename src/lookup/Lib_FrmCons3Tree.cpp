/*
 * Builds a modal tree of codes from a query and hands back the code or codes chosen in it.
 * Form_Load picks one of two builders, and both go through Armar, which reads the rows, finds a
 * parent for each one and hangs its node there. A node carries its key, "A" plus the code, and the
 * search, the lookup by code and Accept recover the code from it. The dialog works on its own Sql
 * member, which the families builder and the F5 search rewrite before the tree is rebuilt.
 * Rebuilding deletes the old nodes, so node pointers must not be kept across a load.
 */
#include "Lib_FrmCons3Tree.h"

#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Data role of column 0 that holds the node's key, kept apart from the visible text so that the
// code need not be parsed back from the caption.
constexpr int kClave = Qt::UserRole;

// The third column, relative, is the parent: the greatest IdFamilia that is both smaller and
// shorter than the row's own. With 01, 0101 and 0102, the row 0102 gets 01, because 0101 is
// smaller but not shorter. It is null when no such code exists. As the parent is smaller, the
// final ORDER BY brings it before its children, which Armar relies on.
const QString kSqlFamilias
    = u"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM "
      u"@Admin_v_ta_familias a   Where a.IdFamilia < b.IdFamilia And "
      u"(Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY idfamilia "
      u"DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia"_s;

// Shared end of the error handlers here: whatever RegistraError answers goes back to the step
// runner, so that answer decides how the steps go on.
int Manejar(const ErrorVB &e, const QString &rutina)
{
    return RegistraError(e, -1, rutina);
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"Lib_FrmCons3Tree"_s);
    setWindowTitle(u"Consulta..."_s);
    CmbSearch = new QComboBox(this);
    CmbSearch->setObjectName(u"CmbSearch"_s);
    CmbSearch->setEditable(true);
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    CmbSearch->setToolTip(u"F5 realiza nueva busqueda"_s);
    // The arrow keys and F5 have to be seen before the combo box acts on them, hence the filter.
    CmbSearch->installEventFilter(this);
    TreeV = new QTreeWidget(this);
    TreeV->setObjectName(u"TreeV"_s);
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);
    CmdAceptar = new QPushButton(u"&Aceptar"_s, this);
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(u"&Cancelar"_s, this);
    CmdNueva = new QPushButton(u"&Nueva Busqueda"_s, this);
    // An auto-default button becomes the default while it has the focus; turning that off keeps
    // Enter on Aceptar.
    for (QPushButton *b : {CmdCancelar, CmdNueva})
        b->setAutoDefault(false);
    // The controls keep their design size and place: resizing the window moves and sizes
    // nothing, it only shows more or less of them.
    auto *contenido = new QWidget(this);
    contenido->setObjectName(u"Contenido"_s);
    auto *caja = new QVBoxLayout(contenido);
    caja->addWidget(CmbSearch);
    caja->addWidget(TreeV, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    botones->addWidget(CmdNueva);
    caja->addLayout(botones);
    const QSize diseno(UnidadesVB::Pixeles(5910), UnidadesVB::Pixeles(4755));
    contenido->setFixedSize(diseno);
    auto *marco = new QGridLayout(this);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(contenido, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // The empty second row and column take up the extra space, which holds the content at the top
    // left when the window grows.
    marco->setRowStretch(1, 1);
    marco->setColumnStretch(1, 1);
    setMinimumSize(0, 0);
    resize(diseno);

    // This signal also fires when code changes the text, so emptying the box in
    // NuevaBusquedaFiltrada runs Buscar too.
    connect(CmbSearch, &QComboBox::editTextChanged, this, &Lib_FrmCons3Tree::Buscar);
    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdCancelar_Click);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdNueva_Click);
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    // Setting a child's check state raises itemChanged again. propagando_ lets only the outermost
    // change propagate, so the nested signals return at once. Nodes also raise it while Armar
    // fills them in, with no effect then because they have no children yet.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *nodo, int) {
        if (CheckBoxes && !propagando_) {
            propagando_ = true;
            Propagar(nodo, 6);
            propagando_ = false;
        }
    });
}

void Lib_FrmCons3Tree::Form_Load()
{
    EjecutarPasos(
        {
            {u"valores"_s, [this] { Valores.clear(); }},
            {u"nodos"_s, [this] { TreeV->clear(); }},
            {u"armar"_s,
                [this] {
                    // The fixed families query also contains this table name, so a later load of
                    // the same dialog takes the same branch.
                    if (Sql.contains(u"v_ta_familias"_s, Qt::CaseInsensitive))
                        ArmarTreeVFamilias();
                    else
                        ArmarTreeVAutomatico();
                }},
        },
        [](const ErrorVB &e, const QString &) { return Manejar(e, u"FORM_LOAD"_s); });
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias()
{
    // The fixed query takes the place of the engine's because the families build needs its third
    // column, relative.
    Sql = kSqlFamilias;
    Armar(u"ArmarTreeVFamilias"_s, true);
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico()
{
    Armar(u"ArmarTreeVAutomatico"_s, false);
}

// Rows are read completely first and turned into nodes afterwards. Column 0 is the code, column 1
// the description and, for families, column 2 the parent's code; a missing or null description
// leaves the text after the hyphen to ValorCampo.
void Lib_FrmCons3Tree::Armar(const QString &rutina, bool familias)
{
    // Clearing deletes the previous root as well, so raiz_ points to nothing valid until the next
    // statement replaces it.
    TreeV->clear();
    raiz_ = new QTreeWidgetItem(TreeV);
    raiz_->setText(0, u"Consulta..."_s);
    raiz_->setData(0, kClave, u"A"_s);
    // Qt draws a check box only on an item that has been given a check state, so even the unticked
    // ones are set.
    if (CheckBoxes)
        raiz_->setCheckState(0, Qt::Unchecked);
    raiz_->setExpanded(true);
    TreeV->setCurrentItem(raiz_);
    Recordset rs;
    std::vector<std::vector<QVariant>> filas;
    const auto manejador = [&](const ErrorVB &e, const QString &) { return Manejar(e, rutina); };
    // If the reading step does not go through, the method ends with just the root in the tree.
    if (!EjecutarPaso(
            u"leer"_s,
            [&] {
                Sesion::Actual().gBD().AbrirRecordset(Sql, rs, nullptr, 0, 1, true, true);
                for (; !rs.Eof(); rs.MoveNext()) {
                    std::vector<QVariant> fila;
                    for (int i = 0; i < rs.FieldsCount(); ++i)
                        fila.push_back(rs.Fields(i).Value());
                    filas.push_back(std::move(fila));
                }
            },
            manejador))
        return;
    // Keys are stored in upper case so that codes differing only in case count as one. The root is
    // entered under "A", the key of an empty code.
    QHash<QString, QTreeWidgetItem *> porClave{{u"A"_s, raiz_}};
    for (const auto &fila : filas) {
        // Each row is a step of its own, so the handler's answer can let the loop pass over one
        // bad row. Both checks that throw come before the node is created, and a rejected row
        // therefore leaves nothing behind in the tree.
        const bool seguir = EjecutarPaso(
            rutina,
            [&] {
                const QString codigo = clsUtilidades::ValorCampo(fila.at(0)).toString();
                const QString clave = u'A' + codigo;
                // An empty code makes the key "A", which the root already holds, so it is rejected
                // here like a repeated code.
                if (porClave.contains(clave.toUpper()))
                    throw ErrorVB(ErrorVB::ClaveNoUnica,
                        u"La clave %1 ya está en el árbol"_s.arg(codigo), rutina);
                QString clavePadre = u"A"_s;
                if (familias) {
                    // A null parent leaves the key at "A", which puts the family directly under
                    // the root.
                    const QVariant relativo = fila.size() > 2 ? fila.at(2) : QVariant();
                    if (!relativo.isNull())
                        clavePadre = u'A' + relativo.toString();
                } else {
                    // The hash has no useful order, so the length test is what finds the longest
                    // prefix. With 1 and 11 loaded, the key A112 matches A, A1 and A11 and ends
                    // under A11. Only rows already loaded are candidates: if 112 came before 11 it
                    // would hang from 1 and stay there, which is why the query must be in code
                    // order.
                    for (auto it = porClave.cbegin(); it != porClave.cend(); ++it) {
                        if (it.key().size() > clavePadre.size()
                            && clave.startsWith(it.key(), Qt::CaseInsensitive))
                            clavePadre = it.key();
                    }
                }
                // The parent can be absent when its own row was rejected earlier or has not been
                // read yet.
                QTreeWidgetItem *padre = porClave.value(clavePadre.toUpper());
                if (!padre)
                    throw ErrorVB(ErrorVB::ElementoNoHallado,
                        u"No está en el árbol el nodo %1"_s.arg(clavePadre.mid(1)), rutina);
                auto *nodo = new QTreeWidgetItem(padre);
                nodo->setData(0, kClave, clave);
                nodo->setText(0,
                    codigo + u" - "_s
                        + clsUtilidades::ValorCampo(fila.size() > 1 ? fila[1] : QVariant())
                              .toString());
                if (CheckBoxes)
                    nodo->setCheckState(0, Qt::Unchecked);
                // Registered last, so that only a finished node can become a parent.
                porClave.insert(clave.toUpper(), nodo);
            },
            manejador);
        if (!seguir)
            return;
    }
}

// Walks depth first, each parent before its children, so the list follows the order shown on
// screen and starts with the root. Buscar and Nodo depend on that order for which match comes
// first.
std::vector<QTreeWidgetItem *> Lib_FrmCons3Tree::Nodos() const
{
    std::vector<QTreeWidgetItem *> nodos;
    std::function<void(QTreeWidgetItem *)> recorrer = [&](QTreeWidgetItem *n) {
        nodos.push_back(n);
        for (int i = 0; i < n->childCount(); ++i)
            recorrer(n->child(i));
    };
    for (int i = 0; i < TreeV->topLevelItemCount(); ++i)
        recorrer(TreeV->topLevelItem(i));
    return nodos;
}

// Drops the leading "A" of the key; the root therefore gives an empty code, and so does a null
// node.
QString Lib_FrmCons3Tree::Codigo(const QTreeWidgetItem *nodo)
{
    return nodo ? nodo->data(0, kClave).toString().mid(1) : QString();
}

// Compares without regard to case and returns null when no node has the code. Each call walks the
// whole tree.
QTreeWidgetItem *Lib_FrmCons3Tree::Nodo(const QString &codigo) const
{
    for (QTreeWidgetItem *n : Nodos())
        if (Codigo(n).compare(codigo, Qt::CaseInsensitive) == 0)
            return n;
    return nullptr;
}

void Lib_FrmCons3Tree::Buscar(const QString &texto)
{
    SeguirSiFalla([&] {
        if (texto.isEmpty()) {
            TreeV->setCurrentItem(raiz_);
            return;
        }
        for (QTreeWidgetItem *n : Nodos()) {
            const QString t = n->text(0);
            // The caption is split at its first hyphen: "01 - Bebidas" gives the code "01" and the
            // description "Bebidas". The root's caption has none, so all of it counts as
            // description. With no match the current node stays as it was.
            const qsizetype guion = t.indexOf(u'-');
            const QString codigo = guion < 0 ? QString() : t.left(guion).trimmed();
            const QString descripcion = guion < 0 ? t.trimmed() : t.mid(guion + 1).trimmed();
            if (codigo.startsWith(texto, Qt::CaseInsensitive)
                || descripcion.startsWith(texto, Qt::CaseInsensitive)) {
                TreeV->setCurrentItem(n);
                // Scrolling to a node also opens its collapsed ancestors, so a deep match becomes
                // visible.
                TreeV->scrollToItem(n);
                return;
            }
        }
    });
}

void Lib_FrmCons3Tree::NuevaBusquedaFiltrada()
{
    const QString texto = CmbSearch->currentText();
    // The condition has to go before the ordering, so the statement is cut at the first "order by"
    // and joined again. "SELECT Codigo, Descripcion FROM T ORDER BY Codigo" with "caja" typed
    // becomes "... FROM T where Descripcion like" the pattern %caja%, followed by "ORDER BY
    // Codigo".
    const qsizetype orden = Sql.indexOf(u"order by"_s, 0, Qt::CaseInsensitive);
    const QString cola = orden < 0 ? QString() : Sql.mid(orden);
    const QString base = orden < 0 ? Sql : Sql.left(orden);
    // The typed text is a value of the pattern, never part of the statement.
    const QString condicion
        = u"Descripcion like "_s + Sesion::Actual().gBD().FormatoSql(u'%' + texto + u'%') + u' ';
    Sql = base + (Sql.contains(u"where"_s, Qt::CaseInsensitive) ? u" and "_s : u" where "_s)
        + condicion + cola;
    // The typed text was read above, so the box can be emptied now; Buscar then goes to the root
    // of the old tree, which still exists until Form_Load clears it.
    CmbSearch->setEditText(QString());
    Form_Load();
}

void Lib_FrmCons3Tree::CmdAceptar_Click()
{
    const QString campo = CampoDevuelto.trimmed().toUpper();
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    // Finds the row of the table whose key column equals the code and takes the returned field
    // from it; valor is left untouched when there is no such row.
    auto buscar
        = [&](const QString &tabla, const QString &clave, const QString &codigo, QString &valor) {
              Recordset rs;
              if (!bd.ExisteRegistro(tabla, codigo, clave, &rs, 8, QString(), true))
                  return false;
              valor = clsUtilidades::ValorCampo(rs.Valor(CampoDevuelto)).toString();
              return true;
          };
    const bool terminado = EjecutarPaso(
        u"CmdAceptar_Click"_s,
        [&] {
            // With check boxes the result is the list Valores, and ValorDevuelto is not touched.
            // IDFAMILIA and CODIGO take the code straight from the node, while IDPOSICION must be
            // found in MA_POSICIONES or the node is left out.
            if (CheckBoxes) {
                Valores.clear();
                for (QTreeWidgetItem *n : Nodos()) {
                    if (n->checkState(0) != Qt::Checked)
                        continue;
                    const QString codigo = Codigo(n);
                    QString valor;
                    if (campo == u"IDFAMILIA" || campo == u"CODIGO")
                        Valores << codigo.trimmed();
                    else if (campo == u"IDPOSICION"
                        && buscar(u"MA_POSICIONES"_s, u"IDPOSICION"_s, codigo, valor))
                        Valores << valor;
                }
                return;
            }
            QTreeWidgetItem *nodo = TreeV->currentItem();
            if (!nodo)
                throw ErrorVB(ErrorVB::ObjetoNoEstablecido, u"No hay un nodo elegido"_s);
            const QString codigo = Codigo(nodo);
            QString valor;
            bool hallado = false;
            // For CODIGO the second table is asked only when the first lacks the code, so a code
            // present in both comes from TA_CCOSTO. A field outside these three ends the step with
            // ValorDevuelto unchanged.
            if (campo == u"IDFAMILIA")
                hallado = buscar(u"@admin_V_TA_FAMILIAS"_s, u"IDFAMILIA"_s, codigo, valor);
            else if (campo == u"IDPOSICION")
                hallado = buscar(u"MA_POSICIONES"_s, u"IDPOSICION"_s, codigo, valor);
            else if (campo == u"CODIGO")
                hallado = buscar(u"TA_CCOSTO"_s, u"CODIGO"_s, codigo, valor)
                    || buscar(u"MA_CUENTAS"_s, u"CODIGO"_s, codigo, valor);
            else
                return;
            ValorDevuelto = hallado ? valor : QString();
        },
        [](const ErrorVB &e, const QString &) { return Manejar(e, u"CmdAceptar_Click"_s); });
    // The dialog closes only if the step went through; otherwise it stays open with the tree as it
    // was.
    if (terminado)
        accept();
}

void Lib_FrmCons3Tree::CmdCancelar_Click()
{
    // The results are emptied before closing, so that none from an earlier Accept remains for the
    // caller to read.
    ValorDevuelto.clear();
    CmpsDevueltos.clear();
    Valores.clear();
    reject();
}

void Lib_FrmCons3Tree::CmdNueva_Click()
{
    SeguirSiFalla([this] {
        if (Sql.contains(u"v_ta_familias"_s, Qt::CaseInsensitive))
            ArmarTreeVFamilias();
        else
            ArmarTreeVAutomatico();
    });
}

// Copies the node's state, ticked or not, to its descendants. Called with 6, it sets the children
// and goes down with 5, and so on until 0, so six levels below the changed node follow it and
// deeper ones do not.
void Lib_FrmCons3Tree::Propagar(QTreeWidgetItem *nodo, int niveles)
{
    if (niveles <= 0)
        return;
    for (int i = 0; i < nodo->childCount(); ++i) {
        nodo->child(i)->setCheckState(0, nodo->checkState(0));
        Propagar(nodo->child(i), niveles - 1);
    }
}

bool Lib_FrmCons3Tree::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == CmbSearch && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // The key is consumed, so it moves the focus to the tree without changing the combo box or
        // the current node; the next press moves within the tree.
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageDown
            || tecla == Qt::Key_PageUp) {
            TreeV->setFocus();
            return true;
        }
        if (tecla == Qt::Key_F5) {
            SeguirSiFalla([this] { NuevaBusquedaFiltrada(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
