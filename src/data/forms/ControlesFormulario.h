#pragma once

#include <QString>
#include <optional>
#include <vector>

class QObject;
class QTreeWidget;
class QWidget;

// A form's widgets as the form-state routines see them: VB controls, each with a type name
// ("TextBox", "CheckBox", "OptionButton", "ComboBox", "ListBox", "ListView", "QvDbGrid", ...),
// a name (the object name; the elements of a control array share it), a data field and,
// for an element of a control array, an index. The data field and the index are the
// dynamic properties "DataField" and "Index" (a control array's elements also carry "Tag").
//
// Type names by widget class: QLineEdit, QPlainTextEdit and QTextEdit (not QTextBrowser)
// are text boxes, QCheckBox check boxes, QRadioButton option buttons, QComboBox combo
// boxes, QListWidget list boxes, QTreeWidget list views, QTableWidget flex grids and the
// grid control its own class name. A dynamic property "TipoObjeto" on a widget gives its
// type name outright (a QTreeWidget used as a tree view says "TreeView").
//
// Sizes and positions are in twips, 15 to the pixel.
class ControlesFormulario
{
public:
    ControlesFormulario() = delete;

    // What the routines do with a control, told from its type name (without regard to case).
    enum class Clase { Otra, TextBox, CheckBox, OptionButton, ComboBox, ListBox, ListView, Grilla };

    static constexpr int TwipsPorPixel = 15;
    static int ATwips(int pixeles) { return pixeles * TwipsPorPixel; }
    // Rounded to the nearest pixel.
    static int APixeles(double twips);

    // The form's controls in the form's order (the order in which they were created),
    // whatever their container. Only named widgets are controls (Qt's own inner widgets,
    // unnamed or named "qt_...", are not). The walk goes into the plain containers
    // (QWidget, QFrame, QGroupBox, QTabWidget, QStackedWidget, QSplitter, QScrollArea,
    // QToolBox, QDockWidget, QToolBar, QStatusBar) and not into any other widget: the inner
    // widgets of a combo box, a list or a control of our own are not the form's controls.
    // A widget with the dynamic property "Contenedor" set true is walked into as well.
    static std::vector<QWidget *> Controles(const QWidget *formulario);

    // The form's name: its object name, else its class name.
    static QString NombreFormulario(const QWidget *formulario);
    static QString TipoNombre(const QWidget *control);
    static Clase ClaseDe(const QString &tipoNombre);
    static QString Nombre(const QWidget *control);
    static QString DataField(const QObject *control);
    // The index of an element of a control array; nullopt for a control that is not one.
    static std::optional<int> Indice(const QObject *control);

    // The form's VB border style: the dynamic property "BorderStyle" when it is set, else
    // 1 (fixed single) for a form that cannot be resized and 2 (sizable) for any other.
    static int BorderStyle(const QWidget *formulario);
    // Border styles 1, 3 and 4 (fixed single, fixed dialog, fixed tool window).
    static bool BordeFijo(const QWidget *formulario);

    // A list view with check boxes: the dynamic property "CheckBoxes" when it is set, else
    // whether any of its items shows a check box (has a check state).
    static bool ConCasillas(const QTreeWidget *lista);
};
