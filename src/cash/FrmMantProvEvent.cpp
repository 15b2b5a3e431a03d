/*
 * Edits and deletes rows of V_TA_PROVEVENTUALES from a grid and three text boxes. Cargar empties
 * the boxes and fills the grid; a double click copies a row into the boxes and remembers its ID in
 * idSeleccionado_. cmdGuardar_Click needs that key for its UPDATE, so nothing is saved before a
 * row was taken, and LimpiarDatos drops the key together with the boxes. cmdEliminar_Click works
 * on the grid's selected rows instead and asks for confirmation first. Saving, deleting, the F5
 * lookup and the double click run through Protegido.
 */
#include "FrmMantProvEvent.h"

#include "ErrorVB.h"
#include "FlexGrilla.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "QvDbGrid.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TeclasWindows.h"
#include "UnidadesVB.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Tabla = QStringLiteral("V_TA_PROVEVENTUALES");

clsAccesoDatos &BD()
{
    return Sesion::Actual().gBD();
}

QToolButton *BotonGrande(
    QWidget *padre, const QString &nombre, const QString &texto, QStyle::StandardPixmap imagen)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setIcon(padre->style()->standardIcon(imagen));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The design's size, or what the caption and picture need in this desktop's font.
    b->setFixedSize(
        QSize(UnidadesVB::Pixeles(1215), UnidadesVB::Pixeles(1050)).expandedTo(b->sizeHint()));
    return b;
}

// A key that goes into a statement unquoted must be a whole number.
QString Clave(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blank text is refused along with non-numbers, because an empty key would leave the WHERE
    // clause without a value. The throw comes before the calling routine has sent its statement.
    if (t.isEmpty() || !clsUtilidades::EsEntero(t))
        throw ErrorVB(13, QStringLiteral("El código de proveedor \"%1\" no es válido.").arg(t));
    return BD().FormatoSql(t, QStringLiteral("@"));
}

} // namespace

// The window size is worked out in whole twips before the conversion to pixels: 9495 * 3 / 2 gives
// 14242 and 6645 * 4 / 3 gives 8860. The multiplication has to come first, since 3 / 2 alone would
// be cut to 1.
FrmMantProvEvent::FrmMantProvEvent(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmMantProvEvent"));
    setWindowTitle(QStringLiteral("Mantenimiento de Proveedores Eventuales"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    // The design's 9495 by 6645 twips, widened for the wider fonts of this desktop so that the
    // filter and command bars show whole.
    setFixedSize(UnidadesVB::Pixeles(9495 * 3 / 2), UnidadesVB::Pixeles(6645 * 4 / 3));

    cmdGuardar = BotonGrande(this, QStringLiteral("cmdGuardar"), QStringLiteral("[F2] Guardar"),
        QStyle::SP_DialogSaveButton);
    cmdEliminar = BotonGrande(this, QStringLiteral("cmdEliminar"),
        QStringLiteral("[Supr] Eliminar"), QStyle::SP_TrashIcon);
    cmdSalir = BotonGrande(this, QStringLiteral("cmdSalir"), QStringLiteral("[Esc] Salir"),
        QStyle::SP_DialogCloseButton);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *rejilla = new QGridLayout(Frame1);
    rejilla->setContentsMargins(6, 4, 6, 4);
    rejilla->setVerticalSpacing(2);
    // The order of these rows fixes the positions in txtFields and the rows of the layout; the
    // lines below rely on position 1 being CONDIVA. The dataField text is what Caja searches by.
    struct Campo
    {
        const char *dataField;
        const char *tag;
        const char *titulo;
        int largo;
    } campos[] = {{"CuentaDesc", "V_TA_PROVEVENTUALES", "Razón Social......:", 50},
        {"CONDIVA", "TA_CONDIVA", "Cond. de IVA......:", 4},
        {"ivacuit", "", "Nro.C.U.I.T........:", 13}};
    int indice = 0;
    for (const Campo &c : campos) {
        auto *titulo = new QLabel(QString::fromUtf8(c.titulo), Frame1);
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        auto *caja = new QLineEdit(Frame1);
        caja->setObjectName(QStringLiteral("txtFields"));
        caja->setProperty("Index", indice);
        caja->setProperty("DataField", QString::fromLatin1(c.dataField));
        caja->setProperty("Tag", QString::fromLatin1(c.tag));
        caja->setMaxLength(c.largo);
        caja->installEventFilter(this);
        txtFields.push_back(caja);
        rejilla->addWidget(titulo, indice, 0);
        // The condition box spans one column because lblDesc takes column 2 beside it; the other
        // two boxes stretch over columns 1 and 2.
        rejilla->addWidget(caja, indice, 1, 1, indice == 1 ? 1 : 2);
        ++indice;
    }
    txtFields[1]->setMaximumWidth(UnidadesVB::Pixeles(900));
    lblDesc = new QLabel(QStringLiteral("..."), Frame1);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    QFont negrita = lblDesc->font();
    negrita.setBold(true);
    lblDesc->setFont(negrita);
    rejilla->addWidget(lblDesc, 1, 2);
    rejilla->setColumnStretch(2, 1);

    QvDbGrid1 = new QvDbGrid(this);
    QvDbGrid1->setObjectName(QStringLiteral("QvDbGrid1"));

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(cmdGuardar);
    arriba->addWidget(cmdEliminar);
    arriba->addWidget(cmdSalir);
    arriba->addWidget(Frame1, 1);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 6, 6, 6);
    todo->addLayout(arriba);
    todo->addWidget(QvDbGrid1, 1);

    connect(cmdGuardar, &QToolButton::clicked, this, [this] {
        Protegido(QStringLiteral("cmdGuardar_Click"), &FrmMantProvEvent::cmdGuardar_Click);
    });
    connect(cmdEliminar, &QToolButton::clicked, this, [this] {
        Protegido(QStringLiteral("cmdEliminar_Click"), &FrmMantProvEvent::cmdEliminar_Click);
    });
    connect(cmdSalir, &QToolButton::clicked, this, &FrmMantProvEvent::cmdSalir_Click);
    // Binds a key for the whole window, whichever control has the focus. Delete is left to the
    // grid's own key signal: as a window shortcut it would be taken from the text boxes, where it
    // erases characters.
    auto atajo = [this](Qt::Key tecla, const QString &rutina, void (FrmMantProvEvent::*accion)()) {
        auto *s = new QShortcut(QKeySequence(tecla), this);
        s->setContext(Qt::WindowShortcut);
        connect(
            s, &QShortcut::activated, this, [this, rutina, accion] { Protegido(rutina, accion); });
    };
    atajo(Qt::Key_F2, QStringLiteral("cmdGuardar_Click"), &FrmMantProvEvent::cmdGuardar_Click);
    atajo(Qt::Key_F5, QStringLiteral("BuscarCondicionIva"), &FrmMantProvEvent::BuscarCondicionIva);
    connect(QvDbGrid1, &QvDbGrid::MsFlexGridDblClick, this, [this] {
        Protegido(QStringLiteral("QvDbGrid1_MsFlexGridDblClick"),
            &FrmMantProvEvent::QvDbGrid1_MsFlexGridDblClick);
    });
    connect(QvDbGrid1, &QvDbGrid::MSFlexGridKeyDown, this, [this](int &keyCode, int &) {
        if (keyCode == TeclasWindows::vbKeyDelete)
            Protegido(QStringLiteral("cmdEliminar_Click"), &FrmMantProvEvent::cmdEliminar_Click);
    });
}

void FrmMantProvEvent::Protegido(const QString &rutina, void (FrmMantProvEvent::*accion)())
{
    EjecutarEvento(rutina, [&] { (this->*accion)(); });
}

// Callers spell the names in another letter case than the field table (CUENTADESC, cuentaDesc,
// CuentaDesc), so the search has to ignore case. They use the result without a null check, so a
// renamed DataField must be changed in every call.
QLineEdit *FrmMantProvEvent::Caja(const QString &dataField) const
{
    return qobject_cast<QLineEdit *>(clsFormularios::ControlCampo(dataField, txtFields));
}

void FrmMantProvEvent::Cargar()
{
    LimpiarDatos();
    // ID has to stay in the SELECT list below: the double click and the deletion both read it from
    // the row to build their WHERE clause.
    QvDbGrid1->SetPrimaryKey(QStringLiteral("ID"));
    QvDbGrid1->SetPageSize(2000);
    QvDbGrid1->SetSql(QStringLiteral(
        "SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"));
    QvDbGrid1->pColorIntercalado = true;
    QvDbGrid1->SetColumnas(true);
    QvDbGrid1->LoadQvDBGrid();
}

void FrmMantProvEvent::LimpiarDatos()
{
    // If the key outlived the boxes, a later save would write empty values over the supplier
    // edited last.
    idSeleccionado_.clear();
    clsFormularios::LimpiarControles(Frame1);
    lblDesc->setText(QStringLiteral("..."));
}

// The row's values by column name: the operator may have hidden or moved columns. A
// column not shown is read from the table by the row's key.
void FrmMantProvEvent::QvDbGrid1_MsFlexGridDblClick()
{
    const FlexGrilla *g = QvDbGrid1->MsFlexGrid;
    const int fila = g->Row();
    // No value means that the grid does not show the column, which differs from an empty cell: an
    // empty cell is taken as it is, while a missing column is read from the table.
    auto celda = [&](const QString &nombre) -> std::optional<QString> {
        const int c = g->IndiceColumna(nombre);
        if (c >= g->Cols())
            return std::nullopt;
        return g->TextMatrix(fila, c);
    };
    const QString id = celda(QStringLiteral("ID")).value_or(QString()).trimmed();
    if (fila < 1 || id.isEmpty())
        return;
    auto nombre = celda(QStringLiteral("NOMBRE"));
    auto condiva = celda(QStringLiteral("CONDIVA"));
    auto cuit = celda(QStringLiteral("CUIT"));
    // One missing column is enough to read the record, but value_or replaces only what is missing.
    // With CUIT hidden, the name and the condition still come from the grid and CUIT alone from
    // the record.
    if (!nombre || !condiva || !cuit) {
        Recordset rs;
        BD().AbrirRecordset(
            QStringLiteral("SELECT NOMBRE, CONDIVA, CUIT FROM V_TA_PROVEVENTUALES WHERE ID = ")
                + Clave(id),
            rs);
        if (rs.Eof())
            return;
        auto valor = [&](const char *campo) {
            return clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(campo))).toString();
        };
        nombre = nombre.value_or(valor("NOMBRE"));
        condiva = condiva.value_or(valor("CONDIVA"));
        cuit = cuit.value_or(valor("CUIT"));
    }
    Caja(QStringLiteral("CUENTADESC"))->setText(*nombre);
    Caja(QStringLiteral("condiva"))->setText(condiva->trimmed());
    Caja(QStringLiteral("IVACUIT"))->setText(*cuit);
    idSeleccionado_ = id;
}

void FrmMantProvEvent::cmdGuardar_Click()
{
    if (idSeleccionado_.trimmed().isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("No se seleccionó ningún registro para modificar!!!"),
            vb::Information, QStringLiteral("Aviso al Usuario"));
        return;
    }
    auto &bd = BD();
    // CONDIVA is brought to four characters in the same way as in ValidarCondicionIva, so a typed
    // 1 is stored as three blanks and the 1, the form that the check looks up.
    const QString sql = QStringLiteral("UPDATE V_TA_PROVEVENTUALES SET NOMBRE=")
        + bd.FormatoSql(Caja(QStringLiteral("cuentaDesc"))->text()) + QStringLiteral(", CONDIVA=")
        + bd.FormatoSql(clsUtilidades::TextoAncho(Caja(QStringLiteral("condiva"))->text(), 4))
        + QStringLiteral(", CUIT=") + bd.FormatoSql(Caja(QStringLiteral("IVACUIT"))->text())
        + QStringLiteral(" WHERE ID=") + Clave(idSeleccionado_);
    bd.Ejecutar(sql);
    // The outcome is read from the connection's error list. An empty list clears the boxes and
    // reloads the grid; otherwise the first error is shown and the operator's text stays for
    // another try.
    const auto &errores = bd.Conexion().Errors();
    if (errores.Count() == 0) {
        LimpiarDatos();
        QvDbGrid1->LoadQvDBGrid();
    } else {
        Dialogos().MsgBox(errores.Item(0).Description, vb::Critical, QStringLiteral("ATENCIÓN"));
    }
}

void FrmMantProvEvent::cmdEliminar_Click()
{
    const int respuesta = Dialogos().MsgBox(QStringLiteral("Muy importante...\r\nEsta opcion borra "
                                                           "todos los registros seleccionados\r\n-"
                                                           "Esta seguro de Continuar...?"),
        vb::Question | vb::YesNo, QStringLiteral("Atención!"));
    if (respuesta == vb::Yes) {
        FlexGrilla *g = QvDbGrid1->MsFlexGrid;
        // The selection may have been made upwards, so RowSel can lie above Row. From row 5 to row
        // 3 paso is -1 and the loop visits 5, 4 and 3.
        const int desde = g->Row();
        const int hasta = g->RowSel();
        const int paso = hasta < desde ? -1 : 1;
        const int columnaId = g->IndiceColumna(QStringLiteral("ID"));
        // Row 0 is the heading, so a selection that starts there deletes nothing and leaves
        // through the return after the loop.
        bool seguir = desde >= 1;
        for (int i = desde; seguir; i += paso) {
            seguir = EjecutarPaso(
                QStringLiteral("cmdEliminar_Click"),
                [&] {
                    const QString id = g->TextMatrix(i, columnaId).trimmed();
                    if (id.isEmpty())
                        return;
                    auto &cn = BD().Conexion();
                    if (!cn.Execute(
                            QStringLiteral("DELETE V_TA_PROVEVENTUALES WHERE ID = ") + Clave(id))) {
                        // A refused DELETE becomes an ErrorVB with the server's own number and
                        // text, so it reaches the same handler as an invalid key. What
                        // EjecutarPaso returns then decides whether the next row is tried.
                        const ErrorConexion &e = cn.Errors().Item(0);
                        throw ErrorVB(e.NativeError, e.Description);
                    }
                },
                [](const ErrorVB &e, const QString &) { return clsUtilidades::MostrarError(e); });
            // The end is tested after the row's work, so a single selected row, where Row equals
            // RowSel, is still deleted.
            if (i == hasta)
                break;
        }
        if (!seguir)
            return;
        QvDbGrid1->LoadQvDBGrid();
    }
    LimpiarDatos();
}

void FrmMantProvEvent::cmdSalir_Click()
{
    hide();
    done(QDialog::Rejected);
}

void FrmMantProvEvent::BuscarCondicionIva()
{
    SeguirSiFalla([this] {
        auto &consultas = gConsultas();
        consultas.CampoDevuelto = QStringLiteral("Codigo");
        QStringList devueltos;
        consultas.ConsultaSearch(QStringLiteral("TA_CONDIVA"), &devueltos);
        Caja(QStringLiteral("CONDIVA"))->setText(consultas.ValorDevuelto.trimmed());
    });
    // A separate step, so the check also runs when the lookup has failed and then judges whatever
    // the box holds.
    SeguirSiFalla([this] { ValidarCondicionIva(); });
}

// The condition as it is stored: a digits-only code right-aligned in four characters.
void FrmMantProvEvent::ValidarCondicionIva()
{
    Recordset rs;
    const QString codigo = clsUtilidades::TextoAncho(Caja(QStringLiteral("CONDIVA"))->text(), 4);
    // A hit fills rs, from which the description is read. The check only informs: it changes
    // neither the text in the box nor what a save does.
    if (BD().ExisteRegistro(
            QStringLiteral("TA_CONDIVA"), codigo, QStringLiteral("CODIGO"), &rs, 8)) {
        lblDesc->setText(
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Descripcion"))).toString());
    } else {
        lblDesc->setText(QStringLiteral("..."));
        Dialogos().MsgBox(QStringLiteral("El valor ingresado es inexistente!!!"), vb::Information,
            QStringLiteral("Aviso al Usuario"));
    }
}

bool FrmMantProvEvent::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (evento->type() == QEvent::KeyPress && caja
        && std::find(txtFields.begin(), txtFields.end(), caja) != txtFields.end()) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Enter checks the condition; in the other boxes it does nothing (it presses no
        // button of the window).
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (caja == Caja(QStringLiteral("CONDIVA")))
                Protegido(
                    QStringLiteral("ValidarCondicionIva"), &FrmMantProvEvent::ValidarCondicionIva);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
