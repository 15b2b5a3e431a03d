#pragma once

#include <QString>

class QWidget;

// Per-user form state in TA_CONFIG_FORM: one row per saved property (EstadoControlFormulario:
// FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR, id). The key texts
// are fitted to 100 (form) and 50 (the others) characters. A form keeps the texts of its
// text boxes, the values of its check boxes and option buttons, the chosen item of its
// combo boxes, the column widths of its list views, the grid control's page size and
// chosen columns, and its own position and size (in twips). Controls are seen through
// ControlesFormulario.
//
// Both routines run on the session's main connection, show nothing and never fail to
// their caller.

// Saves the form's state for the logged-in user (for every user when the suffix contains
// "@"). The form key is the form's name followed by `sufijo`; the form's position rows are
// written only when the suffix is empty. With `nombreControl`, only the rows of controls
// whose name or type name is that text are replaced. `guardarListas` saves list boxes too.
//
// The old rows are deleted and the current ones inserted in one transaction (unless the
// connection is already in one): a statement that fails rolls the whole save back and the
// previous state stays as it was. Values are stored as typed (apostrophes included). The
// session password is never stored: password boxes are not saved, the value of an
// "@Password=" token is removed from every stored text, and a text holding the password (of
// four characters or more) is not saved.
void GuardaConfigFormulario(QWidget *formulario, const QString &sufijo = {},
    const QString &nombreControl = {}, bool guardarListas = false);

// Puts back what GuardaConfigFormulario saved, for every control or, with `nombreControl`,
// only for the controls of that name; then the form's position and size (only when the
// suffix is empty), kept on the screen: a position off the screen becomes 0, a width above
// the screen's becomes the screen's, a width or height below 3500 twips grows to 3500. A
// form with a fixed border keeps its own size. Controls without a saved row keep their
// state; a control whose row cannot be applied is left as it was and the next one goes on.
//
// Values are set with the widgets' own setters, which emit their change signals (toggled
// and stateChanged, currentIndexChanged, textChanged) as VB raises Click and Change when
// code sets a value: a form that handles VB's Click of a check box, option button or combo
// box connects that handler to those signals and sees it run during the restore. The
// operator-only signal clicked is not emitted.
//
// A saved combo box index is applied only when it is above 0: with 0 or -1 the combo box
// keeps the item the form chose. The combo box "CboPlantilla" is never restored. List views with
// check boxes and list boxes are not restored; the other list views get their column widths back by
// the column header's text.
void CargaConfigFormulario(
    QWidget *formulario, const QString &sufijo = {}, const QString &nombreControl = {});
