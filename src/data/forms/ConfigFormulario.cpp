/*
 * Saves the state of a form's controls, and its position and size, as text rows in TA_CONFIG_FORM,
 * and puts them back. Saving walks the controls, turns them into rows according to their kind,
 * then deletes the old rows and inserts the new ones. Restoring walks the controls again and looks
 * up one row for each property, so both sides must build the same key from form, user, type, name,
 * data field and property. An error in one control is caught at that control, and the walk goes on
 * with the next.
 */
#include "ConfigFormulario.h"

#include "CadenaParametros.h"
#include "ControlesFormulario.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>
#include <optional>
#include <vector>

namespace {

using C = ControlesFormulario;

// Key texts are fitted to these widths both when a row is written and when it is looked up. Both
// sides must use the same width, or a name longer than it would be stored in one form and searched
// in another.
constexpr int AnchoFormulario = 100;
constexpr int AnchoClave = 50;
// The smallest width and height a restored form keeps, in twips.
constexpr int TamanoMinimo = 3500;

// One row waiting to be saved, still as read from the control: the fitting, the quoting and the
// password filter come when its insert is built. `dataField` does not always hold a bound field;
// it can be the index of a check box or option button, the name of an option button without index,
// or the heading of a list view column.
struct Fila
{
    QString tipo;
    QString nombre;
    QString propiedad;
    QString dataField;
    QString valor;
};

// The part of the key that all rows of one save or restore share. ClavesDe builds it for both,
// which keeps them looking at the same rows.
struct Claves
{
    QString formulario;
    QString usuario;
};

bool Iguales(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Used on key texts as well as on values. Since saving and searching both pass their keys through
// it, a key it changes is still found.
QString SinClaveDeSesion(const QString &texto)
{
    return CadenaParametros::SinPassword(texto);
}

// Whether the text holds the session password. A very short password (under four
// characters, as the error log reckons it) would match ordinary digits and words, so it
// is not looked for.
bool ContieneClaveDeSesion(const QString &texto)
{
    // The length test also covers an empty password: every text contains the empty string, so
    // without the test no text would be saved at all. The length is taken without outer blanks,
    // but the password is searched for whole and with its case.
    const QString &clave = Sesion::Actual().gPassword;
    return clave.trimmed().size() >= 4 && texto.contains(clave);
}

// The suffix becomes part of the form key, so one form can keep several separate states. A form
// named frmA with the suffix "@X" gets the key "frmA@X" and an empty user, and its rows are then
// found whoever is logged in.
Claves ClavesDe(const QWidget *formulario, const QString &sufijo)
{
    return {SinClaveDeSesion(C::NombreFormulario(formulario) + sufijo),
        sufijo.contains(QLatin1Char('@')) ? QString() : Sesion::Actual().gUsuario};
}

// A null text is replaced by an empty one, so FormatoSql is not handed a null QString. This
// happens regularly: ClavesDe leaves the user null for shared rows, and rows without a data field
// carry a null one.
QString Literal(const clsAccesoDatos &bd, const QString &texto)
{
    return bd.FormatoSql(texto.isNull() ? QString(QLatin1String("")) : texto);
}

QString Fit(const QString &texto, int ancho)
{
    return clsUtilidades::AlinearIzquierda(texto, ancho);
}

// Picks out control 0 of Txtfields when its data field passes the Codigo/Cuenta test or begins
// with "ID" in capitals. FilasDeControl writes no row for it, so a later restore finds nothing to
// put over the key shown in that box.
bool EsClaveDeTxtFields(const QWidget *control)
{
    if (!Iguales(C::Nombre(control), QStringLiteral("Txtfields")) || C::Indice(control) != 0)
        return false;
    const QString campo = C::DataField(control);
    return clsUtilidades::Separar(campo, {QStringLiteral("Codigo"), QStringLiteral("Cuenta")})
        || campo.left(2) == QLatin1String("ID");
}

// Any echo mode but Normal counts, including the one that shows nothing and the one that shows the
// text only while it is edited. Saving and restoring both ask this, so such a box is neither
// stored nor filled.
bool EsCajaDeClave(const QWidget *control)
{
    const auto *caja = qobject_cast<const QLineEdit *>(control);
    return caja && caja->echoMode() != QLineEdit::Normal;
}

// A control that is none of the three Qt editors is read through its "Text" property; if it has
// none, the result is an empty text.
QString TextoDe(const QWidget *control)
{
    if (const auto *caja = qobject_cast<const QLineEdit *>(control))
        return caja->text();
    if (const auto *caja = qobject_cast<const QPlainTextEdit *>(control))
        return caja->toPlainText();
    if (const auto *caja = qobject_cast<const QTextEdit *>(control))
        return caja->toPlainText();
    return control->property("Text").toString();
}

// setProperty returns false when the class declares no "Text" property. That is raised as a VB
// error, which the restore loop catches before going on to the next control.
void FijarTexto(QWidget *control, const QString &texto)
{
    if (auto *caja = qobject_cast<QLineEdit *>(control))
        caja->setText(texto);
    else if (auto *caja = qobject_cast<QPlainTextEdit *>(control))
        caja->setPlainText(texto);
    else if (auto *caja = qobject_cast<QTextEdit *>(control))
        caja->setPlainText(texto);
    else if (!control->setProperty("Text", texto))
        throw ErrorVB(ErrorVB::PropiedadNoAdmitida,
            QStringLiteral("El objeto no admite esta propiedad o método"));
}

// The numbers are VB's: 0 unchecked, 1 checked, 2 greyed. They are also the positions in the table
// of FijarCasilla, so the two must change together.
QString ValorCasilla(const QWidget *control)
{
    const auto *casilla = qobject_cast<const QCheckBox *>(control);
    if (!casilla)
        return control->property("Value").toString();
    switch (casilla->checkState()) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

// The value is used as an index into the table, so the range test has to come before it: 0 to 2
// pass, and a stored 3 or -1 raises the error and leaves the box as it was.
void FijarCasilla(QWidget *control, qint64 valor)
{
    static const Qt::CheckState estados[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (valor < 0 || valor > 2)
        throw ErrorVB(ErrorVB::ValorDePropiedadNoValido,
            QStringLiteral("El valor de la propiedad no es válido"));
    auto *casilla = qobject_cast<QCheckBox *>(control);
    if (!casilla)
        throw ErrorVB(ErrorVB::PropiedadNoAdmitida,
            QStringLiteral("El objeto no admite esta propiedad o método"));
    casilla->setCheckState(estados[valor]);
}

bool ValorOpcion(const QWidget *control)
{
    if (const auto *opcion = qobject_cast<const QRadioButton *>(control))
        return opcion->isChecked();
    return control->property("Value").toBool();
}

// A Boolean text: True or False (or their Spanish words), or a number (0 is False).
std::optional<bool> LeerLogico(const QString &texto)
{
    // A text that is neither word nor number gives no value, which is not the same as False: the
    // option button then keeps its state. Numbers follow VB, so -1 is true and 0 is false.
    const QString t = texto.trimmed();
    if (Iguales(t, QStringLiteral("True")) || Iguales(t, QStringLiteral("Verdadero")))
        return true;
    if (Iguales(t, QStringLiteral("False")) || Iguales(t, QStringLiteral("Falso")))
        return false;
    if (clsUtilidades::EsNumero(t))
        return clsUtilidades::ValorDoble(t) != 0;
    return std::nullopt;
}

void FijarOpcion(QWidget *control, bool valor)
{
    auto *opcion = qobject_cast<QRadioButton *>(control);
    if (!opcion)
        throw ErrorVB(ErrorVB::PropiedadNoAdmitida,
            QStringLiteral("El objeto no admite esta propiedad o método"));
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity is
    // lifted for the moment of the change. The other cases can go straight to setChecked, and
    // checking a button clears its siblings by itself.
    if (!valor && opcion->isChecked() && opcion->autoExclusive()) {
        // An exclusive button cannot be cleared on its own; VB clears it.
        opcion->setAutoExclusive(false);
        opcion->setChecked(false);
        // Must follow the change, or the group would later allow two checked buttons.
        opcion->setAutoExclusive(true);
        return;
    }
    opcion->setChecked(valor);
}

// Bad text raises a type mismatch instead of counting as 0, so a damaged row cannot collapse a
// column or send the form to the corner.
double LeerNumero(const QString &texto)
{
    if (!clsUtilidades::EsNumero(texto.trimmed()))
        throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return clsUtilidades::ValorDoble(texto.trimmed());
}

// The rows of one control, in the order the kind gives them.
void FilasDeControl(const QWidget *control, bool guardarListas, std::vector<Fila> &filas)
{
    const QString tipo = C::TipoNombre(control);
    const QString nombre = C::Nombre(control);
    const QString campo = C::DataField(control);
    const std::optional<int> indice = C::Indice(control);
    // All rows of a control share its type and name, so only the property and the data field tell
    // them apart. RestaurarControl has to search with the same pair that is passed here.
    auto agregar = [&](const QString &propiedad, const QString &dataField, const QString &valor) {
        filas.push_back({tipo, nombre, propiedad, dataField, valor});
    };
    switch (C::ClaseDe(tipo)) {
    case C::Clase::TextBox:
        // These boxes give no rows. When the whole form is saved its old rows are deleted first,
        // so a row kept for such a box from before disappears too.
        if (EsClaveDeTxtFields(control) || EsCajaDeClave(control))
            return;
        agregar(QStringLiteral("Text"), campo, TextoDe(control));
        break;
    case C::Clase::CheckBox:
        // Controls with an index can share one name, so the index takes the place of the data
        // field: the box with index 3 is stored under "3".
        agregar(QStringLiteral("Value"), indice ? QString::number(*indice) : campo,
            ValorCasilla(control));
        break;
    case C::Clase::OptionButton:
        // Without an index the option button is keyed by its own name, not by its data field as a
        // check box is.
        agregar(QStringLiteral("Value"), indice ? QString::number(*indice) : nombre,
            ValorOpcion(control) ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    case C::Clase::ComboBox:
        if (const auto *combo = qobject_cast<const QComboBox *>(control))
            agregar(QStringLiteral("ListIndex"), campo, QString::number(combo->currentIndex()));
        break;
    case C::Clase::ListBox:
        if (const auto *lista = qobject_cast<const QListWidget *>(control);
            lista && guardarListas) {
            // Each item gives two rows, first its text and then whether it is selected, so three
            // items give six. The items share the same keys, and only the order of insertion pairs
            // a text with its selection.
            for (int i = 0; i < lista->count(); ++i) {
                agregar(QStringLiteral("List"), campo, lista->item(i)->text());
                agregar(QStringLiteral("Selected"), campo,
                    lista->item(i)->isSelected() ? QStringLiteral("True")
                                                 : QStringLiteral("False"));
            }
        }
        break;
    case C::Clase::ListView:
        if (const auto *lista = qobject_cast<const QTreeWidget *>(control)) {
            const QTreeWidgetItem *cabecera = lista->headerItem();
            for (int i = 0; i < lista->columnCount(); ++i)
                agregar(QStringLiteral("ColWidth"), cabecera->text(i),
                    QString::number(C::ATwips(lista->columnWidth(i))));
            // `i` is the column's own number, which stays the same when the operator drags it;
            // visualIndex is where it is shown. Qt counts from 0 and the row from 1, so the
            // leftmost column is stored as 1.
            for (int i = 0; i < lista->columnCount(); ++i)
                agregar(QStringLiteral("ColPosition"), cabecera->text(i),
                    QString::number(lista->header()->visualIndex(i) + 1));
        }
        break;
    case C::Clase::Grilla: {
        // The grid is reached only through its properties, without depending on its class. A
        // property it does not have gives no row.
        const QVariant pagina = control->property("PageSize");
        if (pagina.isValid())
            agregar(QStringLiteral("PageSize"), QString(), QString::number(pagina.toLongLong()));
        const QVariant campos = control->property("CamposSel");
        if (campos.isValid())
            agregar(QStringLiteral("CamposSel"), QString(), campos.toString());
        break;
    }
    case C::Clase::Otra:
        break;
    }
}

// Names the properties that can carry free text, the only ones searched for the session password.
// The others hold numbers or True/False, where a password made of digits could match a width by
// chance. A new property that stores free text has to be added here.
bool EsPropiedadDeTexto(const QString &propiedad)
{
    return propiedad == QLatin1String("Text") || propiedad == QLatin1String("List")
        || propiedad == QLatin1String("CamposSel");
}

// The saved value of a key, the one with the lowest id.
std::optional<QString> Buscar(clsAccesoDatos &bd, const Claves &claves, const QString &tipo,
    const QString &nombre, const QString &dataField, const QString &propiedad)
{
    // Each condition must go through the same cleaning and fitting as the matching column of the
    // insert in GuardaConfigFormulario; a change on one side alone makes saved rows impossible to
    // find.
    const QString sql
        = QStringLiteral("SELECT * FROM TA_CONFIG_FORM  with(nolock)  WHERE FORMULARIO = ")
        + Literal(bd, Fit(claves.formulario, AnchoFormulario)) + QStringLiteral(" AND USUARIO = ")
        + Literal(bd, Fit(claves.usuario, AnchoClave)) + QStringLiteral(" AND TIPOOBJETO = ")
        + Literal(bd, Fit(SinClaveDeSesion(tipo), AnchoClave)) + QStringLiteral(" AND NOMBRE=")
        + Literal(bd, Fit(SinClaveDeSesion(nombre), AnchoClave)) + QStringLiteral(" AND DATAFIELD=")
        + Literal(bd, Fit(SinClaveDeSesion(dataField), AnchoClave))
        + QStringLiteral(" AND PROPIEDAD=") + Literal(bd, Fit(propiedad, AnchoClave))
        + QStringLiteral(" order by id");
    Recordset rs;
    bd.AbrirRecordset(sql, rs, nullptr, 0, 1, true, true);
    std::optional<QString> valor;
    // No row gives no value, and the callers then leave the property alone. A row with an empty
    // value is different: it is returned and applied, so a text box saved empty is emptied again.
    if (!rs.Eof())
        valor = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Valor"))).toString();
    bd.CerrarRecordset(rs);
    return valor;
}

// Applies the saved rows of one control and raises when a value does not suit it;
// CargaConfigFormulario catches that for each control. Every kind searches with the data field and
// property that FilasDeControl gave it.
void RestaurarControl(
    clsAccesoDatos &bd, const Claves &claves, QWidget *control, const QString &nombreControl)
{
    const QString tipo = C::TipoNombre(control);
    const QString nombre = C::Nombre(control);
    if (!nombreControl.isEmpty() && !Iguales(nombreControl, nombre))
        return;
    const QString campo = C::DataField(control);
    const std::optional<int> indice = C::Indice(control);
    auto buscar = [&](const QString &dataField, const QString &propiedad) {
        return Buscar(bd, claves, tipo, nombre, dataField, propiedad);
    };
    switch (C::ClaseDe(tipo)) {
    case C::Clase::TextBox:
        if (EsCajaDeClave(control))
            return;
        if (const auto valor = buscar(campo, QStringLiteral("Text")))
            FijarTexto(control, clsUtilidades::RecortarBlancos(*valor));
        break;
    case C::Clase::CheckBox:
        if (const auto valor
            = buscar(indice ? QString::number(*indice) : campo, QStringLiteral("Value")))
            FijarCasilla(control, clsUtilidades::EnteroInicial(valor->trimmed()));
        break;
    case C::Clase::OptionButton:
        if (const auto valor
            = buscar(indice ? QString::number(*indice) : nombre, QStringLiteral("Value"))) {
            if (const auto logico = LeerLogico(*valor))
                FijarOpcion(control, *logico);
        }
        break;
    case C::Clase::ComboBox: {
        if (Iguales(nombre, QStringLiteral("CboPlantilla")))
            return;
        auto *combo = qobject_cast<QComboBox *>(control);
        if (!combo)
            return;
        if (const auto valor = buscar(campo, QStringLiteral("ListIndex"))) {
            const qint64 indiceLista = clsUtilidades::EnteroInicial(valor->trimmed());
            // Valid positions run from 0 to count - 1. In a list of five, a saved 4 is chosen, a
            // saved 5 raises the error, and 0 or less leaves the current item.
            if (indiceLista <= 0)
                return;
            if (indiceLista >= combo->count())
                throw ErrorVB(ErrorVB::ValorDePropiedadNoValido,
                    QStringLiteral("El valor de la propiedad no es válido"));
            combo->setCurrentIndex(static_cast<int>(indiceLista));
        }
        break;
    }
    case C::Clase::ListView: {
        auto *lista = qobject_cast<QTreeWidget *>(control);
        if (!lista || C::ConCasillas(lista))
            return;
        const QTreeWidgetItem *cabecera = lista->headerItem();
        for (int i = 0; i < lista->columnCount(); ++i) {
            // Columns are matched by heading, so a width follows its column even if the program
            // now puts it elsewhere. A column with a new heading finds no row and keeps its width.
            if (const auto valor = buscar(cabecera->text(i), QStringLiteral("ColWidth")))
                lista->setColumnWidth(i, C::APixeles(LeerNumero(*valor)));
        }
        break;
    }
    case C::Clase::Grilla:
        if (const auto valor = buscar(QString(), QStringLiteral("PageSize"))) {
            // Tested before converting, so a page size that is not a whole number raises an error
            // instead of reaching the grid. The chosen columns are then not looked up either.
            if (!clsUtilidades::EsEntero(valor->trimmed()))
                throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
            control->setProperty(
                "PageSize", static_cast<int>(clsUtilidades::ValorEntero(valor->trimmed())));
        }
        if (const auto valor = buscar(QString(), QStringLiteral("CamposSel")))
            control->setProperty("CamposSel", valor->trimmed());
        break;
    case C::Clase::ListBox:
    case C::Clase::Otra:
        break;
    }
}

// Looks up the form's own rows, which carry the form's name both as type and as control name and
// have no data field, just as GuardaConfigFormulario writes them.
void RestaurarPosicion(clsAccesoDatos &bd, const Claves &claves, QWidget *formulario)
{
    const QString nombre = C::NombreFormulario(formulario);
    auto buscar = [&](const QString &propiedad) {
        return Buscar(bd, claves, nombre, nombre, QString(), propiedad);
    };
    // Starting from the present geometry means that a value without a row stays as it is.
    int arriba = formulario->y();
    int izquierda = formulario->x();
    int ancho = formulario->width();
    int alto = formulario->height();
    // Each value is the form's as soon as it is read: one that fails to read ends the step and
    // leaves those read before it applied.
    if (const auto valor = buscar(QStringLiteral("Top"))) {
        arriba = C::APixeles(LeerNumero(*valor));
        formulario->move(izquierda, arriba);
    }
    if (const auto valor = buscar(QStringLiteral("Left"))) {
        izquierda = C::APixeles(LeerNumero(*valor));
        formulario->move(izquierda, arriba);
    }
    if (!C::BordeFijo(formulario)) {
        if (const auto valor = buscar(QStringLiteral("Width")))
            ancho = C::APixeles(LeerNumero(*valor));
        if (const auto valor = buscar(QStringLiteral("Height")))
            alto = C::APixeles(LeerNumero(*valor));
    }
    const QScreen *pantalla = formulario->screen();
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    // With no screen at all the size is QSize(), which is -1 by -1: the tests below then take the
    // position to 0,0 and the width to the minimum.
    const QSize tamanoPantalla = pantalla ? pantalla->geometry().size() : QSize();
    // The smallest size in whole pixels that is not below the minimum in twips.
    const int minimo = (TamanoMinimo + C::TwipsPorPixel - 1) / C::TwipsPorPixel;
    // Only the top left corner is tested. On a screen 1920 pixels wide, a left of 1900 stays,
    // while 2000 or -10 becomes 0.
    if (izquierda < 0 || izquierda > tamanoPantalla.width())
        izquierda = 0;
    if (arriba < 0 || arriba > tamanoPantalla.height())
        arriba = 0;
    if (ancho > tamanoPantalla.width())
        ancho = tamanoPantalla.width();
    // The minimum is applied after the screen limit, so it wins on a very narrow screen. At 15
    // twips a pixel, for example, it is (3500 + 14) / 15 = 234 pixels, or 3510 twips; 233 would
    // give only 3495.
    ancho = std::max(ancho, minimo);
    alto = std::max(alto, minimo);
    if (formulario->x() != izquierda || formulario->y() != arriba)
        formulario->move(izquierda, arriba);
    if (formulario->width() != ancho || formulario->height() != alto)
        formulario->resize(ancho, alto);
}

} // namespace

// The order protects the saved state: the controls are read into memory, then the statements are
// built, and only then is the table touched. An error before that point leaves the old rows in
// place.
void GuardaConfigFormulario(
    QWidget *formulario, const QString &sufijo, const QString &nombreControl, bool guardarListas)
{
    if (!formulario)
        return;
    try {
        const Claves claves = ClavesDe(formulario, sufijo);
        const QString nombreFormulario = C::NombreFormulario(formulario);

        // Read everything first: a control whose state cannot be read is left out.
        std::vector<Fila> filas;
        for (const QWidget *control : C::Controles(formulario)) {
            try {
                FilasDeControl(control, guardarListas, filas);
            } catch (...) {
                // This control is left out; the others are saved.
            }
        }
        // The four rows use the form's name as type and control name, the key RestaurarPosicion
        // searches. Pixels become twips here and are turned back there.
        if (sufijo.isEmpty()) {
            const std::pair<const char *, int> posicion[]
                = {{"Top", formulario->y()}, {"Left", formulario->x()},
                    {"Width", formulario->width()}, {"Height", formulario->height()}};
            for (const auto &[propiedad, pixeles] : posicion)
                filas.push_back({nombreFormulario, nombreFormulario, QString::fromLatin1(propiedad),
                    QString(), QString::number(C::ATwips(pixeles))});
        }

        auto &bd = Sesion::Actual().gBD();
        if (!bd.Conectado())
            return;
        QString borrar = QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = ")
            + Literal(bd, claves.formulario) + QStringLiteral(" AND USUARIO= ")
            + Literal(bd, claves.usuario);
        // With a control name, the rows it writes are those of that name or type name: the
        // same rows are deleted first, so a save never adds to what it replaces.
        if (!nombreControl.isEmpty())
            borrar += QStringLiteral(" and (Nombre = ") + Literal(bd, nombreControl)
                + QStringLiteral(" OR TIPOOBJETO = ") + Literal(bd, nombreControl)
                + QLatin1Char(')');

        std::vector<QString> inserciones;
        for (const Fila &f : filas) {
            // The same test as in the delete above, and the two must stay equal. With "Txtfields"
            // as the name, only rows of that name or type are deleted and written again; Top and
            // Left, which carry the form's name, are left in the table.
            if (!nombreControl.isEmpty() && !Iguales(nombreControl, f.tipo)
                && !Iguales(nombreControl, f.nombre))
                continue;
            QString valor = f.valor;
            if (EsPropiedadDeTexto(f.propiedad)) {
                // The token's value is removed before the search, so a parameter string that holds
                // the password only there is still saved. If the password remains elsewhere in the
                // text the row is dropped, and as the old one is deleted, the next restore finds
                // nothing for that property.
                valor = SinClaveDeSesion(valor);
                if (ContieneClaveDeSesion(valor))
                    continue;
            }
            // The key columns are fitted and cleaned as Buscar expects them. The value is not
            // fitted, so a long text is not cut here.
            inserciones.push_back(QStringLiteral("INSERT INTO TA_CONFIG_FORM "
                                                 "(FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,"
                                                 "DATAFIELD,VALOR) VALUES (")
                + Literal(bd, Fit(claves.formulario, AnchoFormulario)) + QLatin1Char(',')
                + Literal(bd, Fit(claves.usuario, AnchoClave)) + QLatin1Char(',')
                + Literal(bd, Fit(SinClaveDeSesion(f.tipo), AnchoClave)) + QLatin1Char(',')
                + Literal(bd, Fit(SinClaveDeSesion(f.nombre), AnchoClave)) + QLatin1Char(',')
                + Literal(bd, Fit(f.propiedad, AnchoClave)) + QLatin1Char(',')
                + Literal(bd, Fit(SinClaveDeSesion(f.dataField), AnchoClave)) + QLatin1Char(',')
                + Literal(bd, valor) + QLatin1Char(')'));
        }

        // The delete and the inserts stand or fall together: a failure mid-way keeps the
        // state saved before. A transaction the caller has open is theirs to end.
        const bool propia = !bd.Conexion().EnTransaccion();
        try {
            // Begin, commit and rollback are sent only when no transaction was open on entry.
            // Inside a caller's transaction a failure just stops the remaining statements, and the
            // caller decides what happens to those already run.
            if (propia && !bd.Ejecutar(QStringLiteral("BEGIN TRANSACTION")))
                return;
            bool bien = bd.Ejecutar(borrar);
            for (const QString &sql : inserciones) {
                if (!bien)
                    break;
                bien = bd.Ejecutar(sql);
            }
            // The commit is sent only if every statement succeeded; a failed statement and a
            // failed commit both end in the rollback.
            if (propia && (!bien || !bd.Ejecutar(QStringLiteral("COMMIT TRANSACTION"))))
                bd.Ejecutar(QStringLiteral("ROLLBACK TRANSACTION"));
        } catch (...) {
            // After an exception the connection may be lost or the transaction already ended, so
            // both are checked before a rollback is sent.
            if (propia && bd.Conectado() && bd.Conexion().EnTransaccion())
                bd.Ejecutar(QStringLiteral("ROLLBACK TRANSACTION"));
        }
    } catch (...) {
        // The save never fails to its caller.
    }
}

// Controls are restored first and the form's position last. Each property is looked up with a
// query of its own, so a list view of eight columns costs eight queries.
void CargaConfigFormulario(QWidget *formulario, const QString &sufijo, const QString &nombreControl)
{
    if (!formulario)
        return;
    try {
        auto &bd = Sesion::Actual().gBD();
        if (!bd.Conectado())
            return;
        const Claves claves = ClavesDe(formulario, sufijo);
        for (QWidget *control : C::Controles(formulario)) {
            try {
                RestaurarControl(bd, claves, control, nombreControl);
            } catch (...) {
                // This control keeps what it had; the next one goes on.
            }
        }
        // The same condition as in the save: position rows exist only under the key without
        // suffix.
        if (sufijo.isEmpty())
            RestaurarPosicion(bd, claves, formulario);
    } catch (...) {
        // A failure in the position step ends the restore; what was applied stays.
    }
}
