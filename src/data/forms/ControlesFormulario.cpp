/*
 * Treats a Qt form as a set of VB controls. Controles walks the widget tree through Recorrer,
 * where EsControl decides what is listed and EsContenedor, separately, what is entered. TipoNombre
 * names a widget's type and ClaseDe turns such a name into an enum value. For type, border style
 * and check boxes, a dynamic property on the widget wins over its class or state. No widget is
 * changed, and only Controles accepts a null pointer.
 */
#include "ControlesFormulario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QtMath>

namespace {

// Compares meta-object pointers, so the class must be exactly one in the table. A cast would let
// everything in, since each widget derives from QWidget: a QTableWidget is also a QFrame, yet is
// not entered.
bool EsContenedor(const QWidget *w)
{
    static const QMetaObject *const contenedores[] = {&QWidget::staticMetaObject,
        &QFrame::staticMetaObject, &QGroupBox::staticMetaObject, &QTabWidget::staticMetaObject,
        &QStackedWidget::staticMetaObject, &QSplitter::staticMetaObject,
        &QScrollArea::staticMetaObject, &QToolBox::staticMetaObject, &QDockWidget::staticMetaObject,
        &QToolBar::staticMetaObject, &QStatusBar::staticMetaObject};
    if (w->property("Contenedor").toBool())
        return true;
    for (const QMetaObject *m : contenedores) {
        if (w->metaObject() == m)
            return true;
    }
    return false;
}

bool EsControl(const QWidget *w)
{
    const QString nombre = w->objectName();
    return !nombre.isEmpty() && !nombre.startsWith(QLatin1String("qt_"));
}

void Recorrer(const QObject *padre, std::vector<QWidget *> &controles)
{
    for (QObject *hijo : padre->children()) {
        auto *w = qobject_cast<QWidget *>(hijo);
        // Layouts and actions are children but not widgets. A dialog parented to the form is a
        // window and is skipped with all it holds.
        if (!w || w->isWindow())
            continue;
        if (EsControl(w))
            controles.push_back(w);
        // Asked even of a widget that was not listed: a QScrollArea's viewport is named
        // "qt_scrollarea_viewport", and the named controls lie below it.
        if (EsContenedor(w))
            Recorrer(w, controles);
    }
}

} // namespace

int ControlesFormulario::APixeles(double twips)
{
    // Divides in double: 100 twips give 6.67 and so 7 pixels, where integer division would give 6.
    return qRound(twips / TwipsPorPixel);
}

std::vector<QWidget *> ControlesFormulario::Controles(const QWidget *formulario)
{
    std::vector<QWidget *> controles;
    // The form's own class is not tested, so a QDialog subclass is walked too.
    if (formulario)
        Recorrer(formulario, controles);
    return controles;
}

QString ControlesFormulario::NombreFormulario(const QWidget *formulario)
{
    const QString nombre = formulario->objectName();
    return nombre.isEmpty() ? QString::fromLatin1(formulario->metaObject()->className()) : nombre;
}

QString ControlesFormulario::TipoNombre(const QWidget *control)
{
    const QVariant dado = control->property("TipoObjeto");
    if (dado.isValid() && !dado.toString().isEmpty())
        return dado.toString();
    // Comes before the casts, so that a grid derived from one of those Qt classes keeps its own
    // name.
    if (control->inherits("QvDbGrid"))
        return QStringLiteral("QvDbGrid");
    // The casts accept subclasses. QTextBrowser derives from QTextEdit, so it is shut out here and
    // ends with its class name.
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
        || (qobject_cast<const QTextEdit *>(control)
            && !qobject_cast<const QTextBrowser *>(control)))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QCheckBox *>(control))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton *>(control))
        return QStringLiteral("OptionButton");
    if (qobject_cast<const QComboBox *>(control))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QListWidget *>(control))
        return QStringLiteral("ListBox");
    if (qobject_cast<const QTreeWidget *>(control))
        return QStringLiteral("ListView");
    if (qobject_cast<const QTableWidget *>(control))
        return QStringLiteral("MSFlexGrid");
    return QString::fromLatin1(control->metaObject()->className());
}

ControlesFormulario::Clase ControlesFormulario::ClaseDe(const QString &tipoNombre)
{
    static const std::pair<const char *, Clase> clases[] = {{"TEXTBOX", Clase::TextBox},
        {"CHECKBOX", Clase::CheckBox}, {"OPTIONBUTTON", Clase::OptionButton},
        {"COMBOBOX", Clase::ComboBox}, {"LISTBOX", Clase::ListBox}, {"LISTVIEW", Clase::ListView},
        {"QVDBGRID", Clase::Grilla}};
    for (const auto &[palabra, clase] : clases) {
        if (tipoNombre.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0)
            return clase;
    }
    // "MSFlexGrid" and "TreeView", for instance, have no entry and end here.
    return Clase::Otra;
}

QString ControlesFormulario::Nombre(const QWidget *control)
{
    return control->objectName();
}

QString ControlesFormulario::DataField(const QObject *control)
{
    return control->property("DataField").toString();
}

std::optional<int> ControlesFormulario::Indice(const QObject *control)
{
    const QVariant indice = control->property("Index");
    if (!indice.isValid())
        return std::nullopt;
    bool ok = false;
    const int n = indice.toInt(&ok);
    // Text that is not a number means no index, which keeps it apart from index 0.
    if (!ok)
        return std::nullopt;
    return n;
}

int ControlesFormulario::BorderStyle(const QWidget *formulario)
{
    const QVariant dado = formulario->property("BorderStyle");
    if (dado.isValid())
        return dado.toInt();
    // setFixedSize(300, 200) makes both sizes equal and gives 1. Fixing the width alone leaves the
    // heights different.
    const bool fijo = formulario->minimumSize() == formulario->maximumSize()
        || formulario->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
    return fijo ? 1 : 2;
}

bool ControlesFormulario::BordeFijo(const QWidget *formulario)
{
    const int estilo = BorderStyle(formulario);
    return estilo == 1 || estilo == 3 || estilo == 4;
}

bool ControlesFormulario::ConCasillas(const QTreeWidget *lista)
{
    const QVariant dado = lista->property("CheckBoxes");
    if (dado.isValid())
        return dado.toBool();
    // Looks only at column 0 of the top-level items; an empty list gives false.
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        // Items can be checked by default; one with a check state shows its box.
        if (lista->topLevelItem(i)->data(0, Qt::CheckStateRole).isValid())
            return true;
    }
    return false;
}
