/*
 * Checks that the state of a form is saved as rows of TA_CONFIG_FORM and put back on another
 * instance of the same form. GuardaConfigFormulario writes a row for each property kept, filed
 * under the form's name and the session's user, and CargaConfigFormulario finds the matching
 * controls and applies the values. The tests either save one FormPrueba and load a second, or
 * insert rows by hand and just load them. Filas turns the stored rows into text for comparison.
 * The last test looks at the walk over a form's controls by itself.
 */
#include "ConfigFormulario.h"
#include "ControlesFormulario.h"
#include "DialogosGuion.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with one control of each kind the state keeps, and some it does not.
struct FormPrueba
{
    // Owns the window. The plain pointers below are its descendants in Qt's object tree, so they
    // are freed with it and are valid just as long as it lives.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit *txtNombre;
    QLineEdit *txtCodigo; // txtFields(0), a key field
    QLineEdit *txtDescripcion; // txtFields(1)
    QLineEdit *txtClave;
    QCheckBox *chkActivo;
    // Two boxes that share one object name and are told apart by their Index property.
    std::vector<QCheckBox *> chkOpcion;
    QRadioButton *optA;
    QRadioButton *optB;
    QComboBox *cboLista;
    QComboBox *cboPlantilla;
    QTreeWidget *lvwDatos;
    QTreeWidget *lvwMarcas;
    QListWidget *lstItems;

    // The starting values differ from those the tests store, so a value that was really restored
    // can be told from one that was there all along.
    FormPrueba()
    {
        form->setObjectName(QStringLiteral("FrmPrueba"));
        // Some controls go inside this box and others directly on the form, so saving and loading
        // must look into containers too.
        auto *marco = new QGroupBox(form.get());
        marco->setObjectName(QStringLiteral("fraDatos"));
        txtNombre = Caja(marco, QStringLiteral("txtNombre"), QStringLiteral("Nombre"));
        txtCodigo = Caja(marco, QStringLiteral("txtFields"), QStringLiteral("Codigo"));
        // Both txtFields boxes have the same name; Index 0 marks the one that the save leaves out.
        txtCodigo->setProperty("Index", 0);
        txtDescripcion = Caja(marco, QStringLiteral("txtFields"), QStringLiteral("Descripcion"));
        txtDescripcion->setProperty("Index", 1);
        txtClave = Caja(form.get(), QStringLiteral("txtClave"), QString());
        // The password echo mode sets this box apart: no row may be written for it.
        txtClave->setEchoMode(QLineEdit::Password);
        chkActivo = new QCheckBox(form.get());
        chkActivo->setObjectName(QStringLiteral("chkActivo"));
        chkActivo->setProperty("DataField", QStringLiteral("Activo"));
        // These boxes have no DataField, so their rows carry the Index in that column, as in
        // chkOpcion|Value|1=2.
        for (int i = 0; i < 2; ++i) {
            auto *c = new QCheckBox(marco);
            c->setObjectName(QStringLiteral("chkOpcion"));
            c->setProperty("Index", i);
            c->setProperty("Tag", QStringLiteral("opcion %1").arg(i));
            chkOpcion.push_back(c);
        }
        optA = new QRadioButton(form.get());
        optA->setObjectName(QStringLiteral("optA"));
        optB = new QRadioButton(form.get());
        optB->setObjectName(QStringLiteral("optB"));
        // Radio buttons with the same parent exclude each other, so checking optB later clears
        // optA.
        optA->setChecked(true);
        cboLista = Combo(QStringLiteral("cboLista"));
        cboLista->setProperty("DataField", QStringLiteral("Lista"));
        cboLista->setCurrentIndex(2);
        cboPlantilla = Combo(QStringLiteral("CboPlantilla"));
        lvwDatos = Lista(QStringLiteral("lvwDatos"));
        lvwMarcas = Lista(QStringLiteral("lvwMarcas"));
        // Marks the list as one with check boxes, whose column widths are not touched by a load.
        lvwMarcas->setProperty("CheckBoxes", true);
        lstItems = new QListWidget(form.get());
        lstItems->setObjectName(QStringLiteral("lstItems"));
        lstItems->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
        form->move(30, 40);
        form->resize(600, 400);
    }

    QLineEdit *Caja(QWidget *padre, const QString &nombre, const QString &campo)
    {
        auto *c = new QLineEdit(padre);
        c->setObjectName(nombre);
        // With an empty campo the property is not set at all, as on a control with no field behind
        // it.
        if (!campo.isEmpty())
            c->setProperty("DataField", campo);
        return c;
    }
    QComboBox *Combo(const QString &nombre)
    {
        auto *c = new QComboBox(form.get());
        c->setObjectName(nombre);
        c->addItems({QStringLiteral("cero"), QStringLiteral("uno"), QStringLiteral("dos")});
        return c;
    }
    QTreeWidget *Lista(const QString &nombre)
    {
        auto *l = new QTreeWidget(form.get());
        l->setObjectName(nombre);
        l->setHeaderLabels(
            {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Importe")});
        // Equal widths make it plain later which columns a load has changed.
        for (int i = 0; i < 3; ++i)
            l->setColumnWidth(i, 100);
        return l;
    }
};

class ConfigFormulario : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        // Set after the base class has prepared the session. The user decides under which name
        // rows are stored and found, and the password is the text that a save must keep out of
        // them.
        Sesion::Actual().gUsuario = QStringLiteral("DEMO");
        Sesion::Actual().gPassword = QStringLiteral("secreta99");
    }
    // "NOMBRE|PROPIEDAD|DATAFIELD=VALOR" for every row of the form and user, in id order.
    static QStringList Filas(const QString &formulario = QStringLiteral("FrmPrueba"),
        const QString &usuario = QStringLiteral("DEMO"))
    {
        Recordset rs;
        Bd().AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = %1 AND "
                                           "USUARIO = %2 ORDER BY ID")
                                .arg(Bd().FormatoSql(formulario), Bd().FormatoSql(usuario)),
            rs);
        QStringList filas;
        // The name columns are trimmed but VALOR is not, because blanks typed by the user are part
        // of what is stored.
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.Valor(QStringLiteral("NOMBRE")).toString().trimmed() + u'|'
                    + rs.Valor(QStringLiteral("PROPIEDAD")).toString().trimmed() + u'|'
                    + rs.Valor(QStringLiteral("DATAFIELD")).toString().trimmed() + u'='
                    + rs.Valor(QStringLiteral("VALOR")).toString();
        return filas;
    }

    // Always writes for FrmPrueba and DEMO; a test for another form has to rename the rows
    // afterwards. A failed assertion here leaves this helper and not the test that called it.
    static void Insertar(const QString &tipo, const QString &nombre, const QString &propiedad,
        const QString &campo, const QString &valor)
    {
        // The five texts are replaced in a single call to arg, so a percent sign followed by a
        // digit inside a value is not taken for another placeholder.
        ASSERT_TRUE(Bd().Ejecutar(
            QStringLiteral(
                "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,"
                "DATAFIELD,VALOR) VALUES ('FrmPrueba','DEMO',%1,%2,%3,%4,%5)")
                .arg(Bd().FormatoSql(tipo), Bd().FormatoSql(nombre), Bd().FormatoSql(propiedad),
                    Bd().FormatoSql(campo), Bd().FormatoSql(valor))));
    }

    GuionDialogos guion; // nothing may be shown
};

TEST_F(ConfigFormulario, CadaClaseDeControlVuelveEnLaSegundaApertura)
{
    {
        // Lives in its own block: the first form is gone before the second is built, so what the
        // second shows can come from nowhere but the table.
        FormPrueba primera;
        primera.txtNombre->setText(QStringLiteral("  O'Higgins 1°  "));
        primera.txtDescripcion->setText(QStringLiteral("descripción"));
        primera.txtCodigo->setText(QStringLiteral("C001"));
        primera.chkActivo->setChecked(true);
        primera.chkOpcion[1]->setCheckState(Qt::PartiallyChecked);
        primera.optB->setChecked(true);
        primera.cboLista->setCurrentIndex(1);
        primera.lvwDatos->setColumnWidth(1, 40);
        primera.lvwDatos->setColumnWidth(2, 70);
        primera.form->move(50, 60);
        primera.form->resize(500, 300);
        GuardaConfigFormulario(primera.form.get());
        // Stored as typed, apostrophe and blanks included.
        EXPECT_TRUE(Filas().contains(QStringLiteral("txtNombre|Text|Nombre=  O'Higgins 1°  ")));
    }
    FormPrueba segunda;
    CargaConfigFormulario(segunda.form.get());
    // The blanks are stored but trimmed on loading, so a value does not come back exactly as it
    // was typed.
    EXPECT_EQ(segunda.txtNombre->text(), QStringLiteral("O'Higgins 1°"));
    EXPECT_EQ(segunda.txtDescripcion->text(), QStringLiteral("descripción"));
    EXPECT_EQ(segunda.txtCodigo->text(), QString()) << "the key box txtFields(0) is not kept";
    EXPECT_EQ(segunda.chkActivo->checkState(), Qt::Checked);
    EXPECT_EQ(segunda.chkOpcion[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(segunda.chkOpcion[1]->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(segunda.optA->isChecked());
    EXPECT_TRUE(segunda.optB->isChecked());
    EXPECT_EQ(segunda.cboLista->currentIndex(), 1);
    // The first column was never changed and keeps its 100, next to the two that were narrowed.
    EXPECT_EQ(segunda.lvwDatos->columnWidth(0), 100);
    EXPECT_EQ(segunda.lvwDatos->columnWidth(1), 40);
    EXPECT_EQ(segunda.lvwDatos->columnWidth(2), 70);
    EXPECT_EQ(segunda.form->pos(), QPoint(50, 60));
    EXPECT_EQ(segunda.form->size(), QSize(500, 300));

    // The rows as the suite's other programs read them: VB type names, twips, True/False.
    const QStringList filas = Filas();
    // Sizes are stored in twips, 15 to a pixel: a column of 40 pixels gives 600, a top of 60 gives
    // 900 and a width of 500 gives 7500. Column positions count from 1, so the third column has 3,
    // while ListIndex counts from 0. A partly checked box is stored as 2.
    for (const QString &esperada : {QStringLiteral("txtFields|Text|Descripcion=descripción"),
             QStringLiteral("chkOpcion|Value|1=2"), QStringLiteral("chkActivo|Value|Activo=1"),
             QStringLiteral("optB|Value|optB=True"), QStringLiteral("cboLista|ListIndex|Lista=1"),
             QStringLiteral("lvwDatos|ColWidth|Nombre=600"),
             QStringLiteral("lvwDatos|ColPosition|Importe=3"), QStringLiteral("FrmPrueba|Top|=900"),
             QStringLiteral("FrmPrueba|Width|=7500")})
        EXPECT_TRUE(filas.contains(esperada)) << esperada.toStdString();
    EXPECT_EQ(filas.filter(QStringLiteral("|List|")).size(), 0) << "list boxes only when asked";
    EXPECT_EQ(filas.filter(QStringLiteral("txtClave")).size(), 0);
    Recordset rs;
    // The type is stored under its VB name, not as QRadioButton.
    Bd().AbrirRecordset(
        QStringLiteral("SELECT TIPOOBJETO FROM TA_CONFIG_FORM WHERE NOMBRE = 'optB'"), rs);
    EXPECT_EQ(rs.Valor(QStringLiteral("TIPOOBJETO")).toString().trimmed(),
        QStringLiteral("OptionButton"));

    // A second save replaces the rows instead of adding to them.
    const auto cuantas = filas.size();
    GuardaConfigFormulario(segunda.form.get());
    EXPECT_EQ(Filas().size(), cuantas);
}

TEST_F(ConfigFormulario, UnValorQueNoSeAplicaDejaElControlYSigueConElSiguiente)
{
    struct Caso
    {
        const char *tipo, *nombre, *propiedad, *campo, *valor;
    };
    // One row for each way a stored value can fail to fit its control, followed by good rows that
    // must still be applied. The rows are inserted in this order, so "primera" gets a lower id
    // than "segunda".
    const Caso filas[] = {
        {"CheckBox", "chkActivo", "Value", "Activo", "abc"}, // not a number: cleared
        {"CheckBox", "chkOpcion", "Value", "0", "7"}, // no such state: left
        {"OptionButton", "optB", "Value", "optB", "quizas"}, // not a Boolean: left
        {"ComboBox", "cboLista", "ListIndex", "Lista", "5"}, // past the end: left
        {"ComboBox", "CboPlantilla", "ListIndex", "", "1"}, // never restored
        {"ListView", "lvwMarcas", "ColWidth", "Nombre", "300"}, // check boxes: untouched
        {"TextBox", "txtFields", "Text", "Descripcion", "primera"}, // lowest id wins
        {"TextBox", "txtFields", "Text", "Descripcion", "segunda"},
        {"TextBox", "txtNombre", "Text", "Nombre", "  con blancos  "},
        {"TextBox", "txtFields", "Text", "Codigo", " \tA1\n "}, // blanks alone trimmed
    };
    for (const Caso &c : filas)
        Insertar(QString::fromUtf8(c.tipo), QString::fromUtf8(c.nombre),
            QString::fromUtf8(c.propiedad), QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
    FormPrueba f;
    // These controls start away from their defaults: otherwise a box that was cleared could not be
    // told from one that was never checked, nor a choice left alone from one that was reset.
    f.chkActivo->setChecked(true);
    f.chkOpcion[0]->setChecked(true);
    f.cboPlantilla->setCurrentIndex(2);
    CargaConfigFormulario(f.form.get());
    EXPECT_EQ(f.chkActivo->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.chkOpcion[0]->checkState(), Qt::Checked);
    EXPECT_TRUE(f.optA->isChecked());
    EXPECT_EQ(f.cboLista->currentIndex(), 2);
    EXPECT_EQ(f.cboPlantilla->currentIndex(), 2);
    EXPECT_EQ(f.lvwMarcas->columnWidth(1), 100);
    EXPECT_EQ(f.txtDescripcion->text(), QStringLiteral("primera"));
    EXPECT_EQ(f.txtNombre->text(), QStringLiteral("con blancos"));
    // A load fills the key box when a row for it exists; it is the save that leaves it out. The
    // tab and the line break stay, since just the blanks at the ends are cut.
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("\tA1\n"));
}

// Only an index above 0 is applied: 0 and -1 leave the item the form chose.
TEST_F(ConfigFormulario, ElIndiceCeroOMenosUnoNoSeAplica)
{
    for (const char *guardado : {"0", "-1"}) {
        SCOPED_TRACE(guardado);
        // Without this the row from the previous round would have the lower id and win over the
        // new one.
        ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_FORM")));
        Insertar(QStringLiteral("ComboBox"), QStringLiteral("cboLista"),
            QStringLiteral("ListIndex"), QStringLiteral("Lista"), QString::fromLatin1(guardado));
        FormPrueba f;
        CargaConfigFormulario(f.form.get());
        // Still the third item, the one the form's constructor chose.
        EXPECT_EQ(f.cboLista->currentIndex(), 2);
    }
}

TEST_F(ConfigFormulario, LaPosicionQuedaEnPantallaYConTamanoMinimo)
{
    const QSize pantalla = QGuiApplication::primaryScreen()->geometry().size();
    const int minimo = 234; // 3500 twips, in whole pixels
    struct Caso
    {
        QString top, left, width, height;
        bool fijo;
        QPoint posicion;
        QSize tamano;
    };
    // Twips for a width 100 pixels larger than the screen's, whatever screen the test runs on.
    const int anchoTwips = (pantalla.width() + 100) * 15;
    // At 15 twips to a pixel, a left of -300 is -20 pixels, off the screen, and becomes 0; a top
    // below the screen also becomes 0 and is not moved to the nearest edge. "750,0" is read with a
    // decimal comma and gives 50. With the fixed border, the stored 9000 (600 pixels) is ignored
    // but the minimum size still applies. With "ancho" the size step stops, so the form stays at
    // 100 by 80, below the minimum.
    const Caso casos[] = {
        // no rows: the form's own place, grown to the minimum size
        {{}, {}, {}, {}, false, {30, 40}, {minimo, minimo}},
        // off the screen to the left and below; wider than the screen
        {QStringLiteral("%1").arg((pantalla.height() + 10) * 15), QStringLiteral("-300"),
            QString::number(anchoTwips), QStringLiteral("4500"), false, {0, 0},
            {pantalla.width(), 300}},
        // a fixed border keeps its size but takes its place
        {QStringLiteral("1500"), QStringLiteral("750,0"), QStringLiteral("9000"),
            QStringLiteral("9000"), true, {50, 100}, {minimo, minimo}},
        // a width that is no number ends the step: the place read before it stays
        {QStringLiteral("1500"), QStringLiteral("750"), QStringLiteral("ancho"),
            QStringLiteral("9000"), false, {50, 100}, {100, 80}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.top.toStdString() + " " + c.left.toStdString());
        ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_FORM")));
        const std::pair<const char *, QString> filas[]
            = {{"Top", c.top}, {"Left", c.left}, {"Width", c.width}, {"Height", c.height}};
        for (const auto &[propiedad, valor] : filas) {
            // An empty text stands for a row that does not exist, not for one with an empty value.
            if (!valor.isEmpty())
                Insertar(QStringLiteral("FrmChico"), QStringLiteral("FrmChico"),
                    QString::fromLatin1(propiedad), QString(), valor);
        }
        // Insertar files its rows under FrmPrueba, so they are moved to the form this test loads.
        ASSERT_TRUE(
            Bd().Ejecutar(QStringLiteral("UPDATE TA_CONFIG_FORM SET FORMULARIO = 'FrmChico'")));
        QWidget form;
        form.setObjectName(QStringLiteral("FrmChico"));
        form.move(30, 40);
        form.resize(100, 80);
        // Marks the border as fixed, so the stored width and height must not be applied.
        if (c.fijo)
            form.setProperty("BorderStyle", 3);
        CargaConfigFormulario(&form);
        EXPECT_EQ(form.pos(), c.posicion);
        EXPECT_EQ(form.size(), c.tamano);
    }
}

TEST_F(ConfigFormulario, ConSufijoArrobaLasFilasSonDeTodosYSinPosicion)
{
    FormPrueba f;
    f.txtNombre->setText(QStringLiteral("común"));
    GuardaConfigFormulario(f.form.get(), QStringLiteral("@COMUN"));
    // With this suffix the rows go under the form's name plus the suffix and with a blank user,
    // which is how they come to be shared.
    const QStringList filas = Filas(QStringLiteral("FrmPrueba@COMUN"), QStringLiteral(""));
    EXPECT_TRUE(filas.contains(QStringLiteral("txtNombre|Text|Nombre=común")));
    // A row for the position would bear the form's own name, so none may appear here.
    EXPECT_EQ(filas.filter(QStringLiteral("FrmPrueba|")).size(), 0);
    EXPECT_TRUE(Filas().isEmpty());

    FormPrueba otra;
    // Changing the user shows that the shared rows are found whoever is working.
    Sesion::Actual().gUsuario = QStringLiteral("COBRADOR");
    CargaConfigFormulario(otra.form.get(), QStringLiteral("@COMUN"));
    EXPECT_EQ(otra.txtNombre->text(), QStringLiteral("común"));
}

TEST_F(ConfigFormulario, ConNombreDeControlSoloSeReemplazanSusFilas)
{
    FormPrueba f;
    f.txtNombre->setText(QStringLiteral("antes"));
    GuardaConfigFormulario(f.form.get());
    // The full save sets the number of rows that the partial saves below must neither raise nor
    // lower.
    const auto todas = Filas().size();

    f.txtNombre->setText(QStringLiteral("después"));
    f.chkActivo->setChecked(true);
    // The control's name is matched without regard to case. The new text of txtNombre is on the
    // form at this point, but its row must keep "antes" because it was not asked for.
    GuardaConfigFormulario(f.form.get(), QString(), QStringLiteral("CHKACTIVO"));
    QStringList filas = Filas();
    EXPECT_EQ(filas.size(), todas);
    EXPECT_TRUE(filas.contains(QStringLiteral("chkActivo|Value|Activo=1")));
    EXPECT_TRUE(filas.contains(QStringLiteral("txtNombre|Text|Nombre=antes")));

    // A type name writes every control of that type and replaces the same rows.
    GuardaConfigFormulario(f.form.get(), QString(), QStringLiteral("CheckBox"));
    // The second save is the real check: if the earlier rows were not removed first, the count
    // would grow.
    GuardaConfigFormulario(f.form.get(), QString(), QStringLiteral("CheckBox"));
    EXPECT_EQ(Filas().size(), todas);

    FormPrueba g;
    CargaConfigFormulario(g.form.get(), QString(), QStringLiteral("chkActivo"));
    EXPECT_TRUE(g.chkActivo->isChecked());
    // The table does hold a row for this box, but the load was limited to the other control.
    EXPECT_EQ(g.txtNombre->text(), QString());
}

TEST_F(ConfigFormulario, UnFormularioSinControlesGuardaSuPosicion)
{
    QWidget form;
    form.setObjectName(QStringLiteral("FrmVacio"));
    form.move(10, 20);
    form.resize(300, 250);
    GuardaConfigFormulario(&form);
    // The pixels times 15, in the order the rows are written: top 20 gives 300, left 10 gives 150,
    // width 300 gives 4500 and height 250 gives 3750.
    EXPECT_EQ(Filas(QStringLiteral("FrmVacio")),
        (QStringList{QStringLiteral("FrmVacio|Top|=300"), QStringLiteral("FrmVacio|Left|=150"),
            QStringLiteral("FrmVacio|Width|=4500"), QStringLiteral("FrmVacio|Height|=3750")}));
    // A suffix, even one without the "@", leaves the position out, so a form with no controls
    // writes nothing.
    GuardaConfigFormulario(&form, QStringLiteral("X"));
    EXPECT_TRUE(Filas(QStringLiteral("FrmVacioX")).isEmpty());
}

TEST_F(ConfigFormulario, UnaSentenciaQueFallaDejaElEstadoAnterior)
{
    // The same table, refusing one value.
    ASSERT_TRUE(Bd().Ejecutar(
        QStringLiteral("DROP TABLE TA_CONFIG_FORM;"
                       "CREATE TABLE TA_CONFIG_FORM (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " FORMULARIO VARCHAR(100) COLLATE QV, USUARIO VARCHAR(50) COLLATE QV,"
                       " TIPOOBJETO VARCHAR(50) COLLATE QV, NOMBRE VARCHAR(50) COLLATE QV,"
                       " PROPIEDAD VARCHAR(50) COLLATE QV, DATAFIELD VARCHAR(50) COLLATE QV,"
                       " VALOR TEXT COLLATE QV CHECK (VALOR <> 'falla'))")));
    FormPrueba f;
    f.txtNombre->setText(QStringLiteral("guardado"));
    f.txtDescripcion->setText(QStringLiteral("bien"));
    GuardaConfigFormulario(f.form.get());
    // Taken after a save that worked, this is the state that the failed one must bring back.
    const QStringList antes = Filas();
    ASSERT_FALSE(antes.isEmpty());

    f.txtNombre->setText(QStringLiteral("nuevo"));
    // The refused value sits in a box that comes after txtNombre in the form, so the failure
    // arrives when the save is already under way. Finding the old rows untouched shows that the
    // deletion and the new rows were undone together.
    f.txtDescripcion->setText(QStringLiteral("falla"));
    GuardaConfigFormulario(f.form.get());
    EXPECT_EQ(Filas(), antes);
    // A transaction left open would take in whatever statement came next on this connection.
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

TEST_F(ConfigFormulario, LaClaveDeLaSesionNoSeGuarda)
{
    FormPrueba f;
    f.txtClave->setText(QStringLiteral("secreta99"));
    // Here the password follows its key, so it is cut out and the rest of the text is stored:
    // "@Password=secreta99;" becomes "@Password=;".
    f.txtNombre->setText(QStringLiteral("@Server=; @DbName=X; @Password=secreta99; @Caja=1;"));
    // In free text there is no key to cut after, so no row is written for this box at all.
    f.txtDescripcion->setText(QStringLiteral("mi clave es secreta99"));
    // The suffix becomes part of the form's name in every row, so the password has to be taken out
    // of it as well.
    GuardaConfigFormulario(f.form.get(), QStringLiteral(" @Password=secreta99;"));

    Recordset rs;
    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIG_FORM"), rs);
    // Without any rows the loop would check nothing and the test would pass for no reason.
    ASSERT_FALSE(rs.Eof());
    for (; !rs.Eof(); rs.MoveNext()) {
        for (const char *columna : {"FORMULARIO", "NOMBRE", "DATAFIELD", "VALOR"})
            EXPECT_FALSE(rs.Valor(QString::fromLatin1(columna))
                             .toString()
                             .contains(QStringLiteral("secreta99")));
    }
    const QStringList filas = Filas(QStringLiteral("FrmPrueba @Password=;"), QStringLiteral(""));
    EXPECT_TRUE(filas.contains(
        QStringLiteral("txtNombre|Text|Nombre=@Server=; @DbName=X; @Password=; @Caja=1;")));
    EXPECT_EQ(filas.filter(QStringLiteral("Descripcion")).size(), 0);
}

// The restore sets values as code does: the change signals run (VB's Click of check boxes,
// option buttons and combo boxes), the operator's clicked does not.
TEST_F(ConfigFormulario, LaRestauracionEmiteLosCambiosPeroNoElClicDelOperador)
{
    Insertar(QStringLiteral("CheckBox"), QStringLiteral("chkActivo"), QStringLiteral("Value"),
        QStringLiteral("Activo"), QStringLiteral("1"));
    Insertar(QStringLiteral("ComboBox"), QStringLiteral("cboLista"), QStringLiteral("ListIndex"),
        QStringLiteral("Lista"), QStringLiteral("1"));
    FormPrueba f;
    int cambios = 0, clics = 0, indices = 0;
    // The signals are connected after the form is built, so the changes made by its constructor
    // are not counted.
    QObject::connect(f.chkActivo, &QCheckBox::toggled, [&] { ++cambios; });
    QObject::connect(f.chkActivo, &QCheckBox::clicked, [&] { ++clics; });
    QObject::connect(f.cboLista, &QComboBox::currentIndexChanged, [&] { ++indices; });
    CargaConfigFormulario(f.form.get());
    // The box goes from unchecked to checked once. In Qt, setting a state from code emits toggled
    // but not clicked, which is kept for the user's own action.
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(clics, 0);
    // The list goes from its third item to the second in a single change.
    EXPECT_EQ(indices, 1);
}

TEST_F(ConfigFormulario, LasListasSeGuardanSoloSiSePide)
{
    FormPrueba f;
    f.lstItems->item(1)->setSelected(true);
    // The last argument asks for the contents of list boxes. Each item gives two rows, its text
    // and whether it is selected, in the order of the list and with no DataField to tell the items
    // apart, so the order of the ids matters.
    GuardaConfigFormulario(f.form.get(), QString(), QStringLiteral("lstItems"), true);
    EXPECT_EQ(Filas(),
        (QStringList{QStringLiteral("lstItems|List|=uno"),
            QStringLiteral("lstItems|Selected|=False"), QStringLiteral("lstItems|List|=dos"),
            QStringLiteral("lstItems|Selected|=True")}));
}

TEST(ControlesFormulario, SeRecorrenLosContenedoresPeroNoLasPartesDeOtrosControles)
{
    QWidget form;
    auto *pestanas = new QTabWidget(&form);
    pestanas->setObjectName(QStringLiteral("tabDatos"));
    // Created without a parent; addTab makes it part of the tab widget, which puts its check box
    // within the form's tree. The scroll area's content gets its parent in the same way, through
    // setWidget.
    auto *pagina = new QWidget;
    auto *chk = new QCheckBox(pagina);
    chk->setObjectName(QStringLiteral("chkEnPestana"));
    pestanas->addTab(pagina, QStringLiteral("Uno"));
    auto *desplazable = new QScrollArea(&form);
    auto *contenido = new QWidget;
    auto *txt = new QLineEdit(contenido);
    txt->setObjectName(QStringLiteral("txtDesplazable"));
    desplazable->setWidget(contenido);
    // A spin box holds a line edit of its own, and so does the editable combo box below; those
    // inner parts must not turn up as text boxes.
    auto *numero = new QSpinBox(&form);
    numero->setObjectName(QStringLiteral("spnNumero"));
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("cboEditable"));
    combo->setEditable(true);
    auto *arbol = new QTreeWidget(&form);
    arbol->setObjectName(QStringLiteral("tvwArbol"));
    // The property gives the type name in place of the one taken from the widget's class.
    arbol->setProperty("TipoObjeto", QStringLiteral("TreeView"));

    QStringList vistos;
    for (const QWidget *w : ControlesFormulario::Controles(&form))
        vistos << w->objectName() + u':' + ControlesFormulario::TipoNombre(w);
    // The order is that of the tree, with a container's contents right after it. The scroll area
    // has no entry although the box inside it does, while the tab widget is listed along with its
    // contents.
    EXPECT_EQ(vistos,
        (QStringList{QStringLiteral("tabDatos:QTabWidget"), QStringLiteral("chkEnPestana:CheckBox"),
            QStringLiteral("txtDesplazable:TextBox"), QStringLiteral("spnNumero:QSpinBox"),
            QStringLiteral("cboEditable:ComboBox"), QStringLiteral("tvwArbol:TreeView")}));
    EXPECT_EQ(
        ControlesFormulario::ClaseDe(QStringLiteral("TreeView")), ControlesFormulario::Clase::Otra);
    // The type name is recognised in lower case.
    EXPECT_EQ(ControlesFormulario::ClaseDe(QStringLiteral("qvdbgrid")),
        ControlesFormulario::Clase::Grilla);
}

} // namespace
