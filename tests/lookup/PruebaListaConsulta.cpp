/*
 * Drives the lookup list with simulated keys and clicks against a test database, and checks the
 * SQL it builds, the rows it shows and the values it returns. Tests that go through the engine
 * first queue a handler with the scripted dialogs, then set the engine's fields and call
 * ConsultaSearch. The handler runs during that call, works the form and returns its result; the
 * test then reads ValorDevuelto or Valores. Tests of the form alone fill Sql and the options, call
 * Form_Load and inspect the list. Answers to message boxes must be queued before the action that
 * raises them.
 */
#include "AnchosConsulta.h"
#include "Configuracion.h"
#include "ConsultasPrueba.h"
#include "TeclasWindows.h"
#include "UnidadesVB.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The helpers take the form as an argument instead of keeping one, because a test gets its form
// inside a dialog handler or builds several of its own.
class ListaConsulta : public ConsultasPrueba
{
protected:
    // Sends one key event per character, so the form can react after each one. The text is added
    // to what the box already holds; where a test needs to replace it in one go, it calls
    // setEditText instead.
    static void Tipear(Lib_FrmCons3 &f, int caja, const QString &texto)
    {
        QTest::keyClicks(f.CmbSearch.at(static_cast<size_t>(caja))->lineEdit(), texto);
    }
    // The key goes straight to the given widget, whichever one has the focus, so a test can tell a
    // key pressed in the list from the same key pressed in a search box.
    static void Tecla(QWidget *w, int codigoWindows, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, TeclasWindows::TeclaQt(codigoWindows), mods);
    }
    // The box that receives F5 decides which column the condition is put on, so the key is sent to
    // that box's own line edit.
    static void F5(Lib_FrmCons3 &f, int caja)
    {
        Tecla(f.CmbSearch.at(static_cast<size_t>(caja))->lineEdit(), TeclasWindows::vbKeyF5);
    }
    static void ClicCabecera(Lib_FrmCons3 &f, int columna)
    {
        QHeaderView *h = f.ListView1->header();
        // The viewport is the part of the header that takes mouse events. Four pixels in from the
        // section's left edge keeps the click on the column but away from the border, where a
        // press can start a resize instead of a sort.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
            QPoint(h->sectionViewportPosition(columna) + 4, h->height() / 2));
    }
    static QString Actual(const Lib_FrmCons3 &f, int columna = 0)
    {
        // Without a current row this gives an empty string, so a search that found nothing fails
        // the comparison instead of crashing the test.
        return f.ListView1->currentItem() ? f.ListView1->currentItem()->text(columna) : QString();
    }

    // Averages the ten digits in fractional pixels. Whole-pixel metrics would round too much for
    // the font ratio, which is later checked to within 0.01 twips.
    static double CifraMedia(const QFont &fuente)
    {
        return QFontMetricsF(fuente).horizontalAdvance(QStringLiteral("0123456789")) / 10;
    }

    // The main window's trip lookup.
    static constexpr const char *SqlViajes
        = "SELECT IDCOMPROBANTE, FECHA, NOMBRE_CHOFER FROM MV_VIAJES WHERE TC = 'VJ' AND "
          "ANULADO = 0";
};

// The main path: "mar" in the third box makes MARIO GOMEZ the current row although the case
// differs, Enter in the list accepts it, and the engine returns that row's IDCOMPROBANTE.
TEST_F(ListaConsulta, ViajesTeclearSeleccionaYEnterDevuelve)
{
    auto &motor = Motor();
    GuionDialogos guion;
    // The handler is only queued here and runs when ConsultaSearch opens the list. It captures by
    // reference, so whatever it uses must still exist at that point.
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta..."));
        // ConsultaSearch was given a whole SELECT, so the table name has to come from the text of
        // the statement.
        EXPECT_EQ(f.TablaConsulta(), QStringLiteral("MV_VIAJES"));
        EXPECT_EQ(f.ListView1->headerItem()->text(1), QStringLiteral("FECHA"));
        EXPECT_EQ(Filas(f).size(), 2);
        // One visible search box per column, over its column.
        for (int i = 0; i < 3; ++i) {
            QComboBox *caja = f.CmbSearch.at(static_cast<size_t>(i));
            EXPECT_TRUE(caja->isVisible());
            // The box's x is relative to its parent and the section's position is relative to the
            // header, so this holds only while both start at the same left edge.
            EXPECT_EQ(caja->x(), f.ListView1->header()->sectionPosition(i));
        }
        Tipear(f, 2, QStringLiteral("mar"));
        EXPECT_EQ(Actual(f, 2), QStringLiteral("MARIO GOMEZ"));
        Tecla(f.ListView1, TeclasWindows::vbKeyReturn);
        // Returning the form's own result lets the engine see whether the form was accepted or
        // cancelled.
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("IDCOMPROBANTE");
    motor.ConsultaSearch(QString::fromLatin1(SqlViajes));
    EXPECT_EQ(motor.ValorDevuelto, QStringLiteral("000100000002X"));
}

// A NUL character pasted into a search box is refused there with a message; the search
// goes on with what the box held.
TEST_F(ListaConsulta, UnCaracterNuloSeRechazaEnLaBusqueda)
{
    auto &motor = Motor();
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        Tipear(f, 2, QStringLiteral("mar"));
        QLineEdit *caja = f.CmbSearch.at(2)->lineEdit();
        // The pasted text also holds a valid "x". The box must still read "mar" afterwards, so the
        // whole paste is refused, not only the bad character.
        QApplication::clipboard()->setText(QStringLiteral("x") + QChar(u'\0'));
        caja->setFocus();
        // Queued before the paste because the message opens while Ctrl+V is still being handled.
        guion->MsgBox(vb::OK, QStringLiteral("carácter nulo"));
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), QStringLiteral("mar"));
        F5(f, 2);
        // The condition ignores case as well: "mar" finds MARIO GOMEZ.
        EXPECT_EQ(Filas(f, 2), QStringList{QStringLiteral("MARIO GOMEZ")});
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
        f.CmdAceptar->click();
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("IDCOMPROBANTE");
    motor.ConsultaSearch(QString::fromLatin1(SqlViajes));
    EXPECT_EQ(motor.ValorDevuelto, QStringLiteral("000100000002X"));
    // An answer still queued here would mean that the paste raised no message.
    EXPECT_FALSE(guion->Pendientes());
}

// Single choice: the list has no check boxes, so "&Marcar" shows no marks, and "&Aceptar"
// without a chosen row closes the list and hands back nothing.
TEST_F(ListaConsulta, SinFilaElegidaAceptarNoDevuelveNada)
{
    auto &motor = Motor();
    // An old value is planted so that the empty result below proves the search cleared it, not
    // merely that nothing was written.
    motor.ValorDevuelto = QStringLiteral("de antes");
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        // In Qt clearing the selection leaves the current item alone, so a row that is merely
        // current must not count as chosen.
        f.ListView1->clearSelection();
        f.CmdTodos->click();
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            EXPECT_FALSE(f.ListView1->topLevelItem(i)->data(0, Qt::CheckStateRole).isValid())
                << "row " << i << " shows a check box";
        f.CmdAceptar->click();
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("IDCOMPROBANTE");
    // The ORDER BY fixes which trip is in which row; the second search relies on it when it takes
    // row 1 and expects 000100000002X.
    motor.ConsultaSearch(
        QString::fromLatin1(SqlViajes) + QStringLiteral(" ORDER BY IDCOMPROBANTE"));
    EXPECT_TRUE(motor.ValorDevuelto.isEmpty());
    // A chosen row is what is taken, whatever was marked.
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        f.CmdTodos->click();
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(1));
        // Selected explicitly as well as made current, because accepting depends on a chosen row
        // and not on the marks set just before.
        f.ListView1->topLevelItem(1)->setSelected(true);
        f.CmdAceptar->click();
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("IDCOMPROBANTE");
    motor.ConsultaSearch(
        QString::fromLatin1(SqlViajes) + QStringLiteral(" ORDER BY IDCOMPROBANTE"));
    EXPECT_EQ(motor.ValorDevuelto, QStringLiteral("000100000002X"));
}

// Each step works on the list the previous one left: typing, two F5 searches, two header clicks
// and a new search. Moving a step changes what the later checks should expect.
TEST_F(ListaConsulta, CuentasF5AchicaYLaCabeceraOrdena)
{
    // Stored before the search opens the form. The SQL expected below has its pattern anchored at
    // the start of the column, 'BANCO%'.
    GrabaDfg(QStringLiteral("UsaConsultaLike"), QStringLiteral("NO"));
    auto &motor = Motor();
    // The expected lists are read from the database itself, so the test does not depend on how
    // many accounts there are.
    const QStringList todas = Columna("SELECT DESCRIPCION FROM MA_CUENTAS ORDER BY DESCRIPCION");
    const QStringList bancos = Columna(
        "SELECT DESCRIPCION FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'BANCO%' ORDER BY DESCRIPCION");
    // Descending, because the first click on the header is expected to give that order.
    const QStringList codigos = Columna("SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE "
                                        "'BANCO%' AND CODIGO LIKE '112%' ORDER BY CODIGO DESC");
    // With a single row both directions would look the same and the sort checks would prove
    // nothing.
    ASSERT_GE(codigos.size(), 2);
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        EXPECT_EQ(Filas(f), todas);
        // Typing selects the first row that starts with the text, in any case.
        Tipear(f, 0, QStringLiteral("caja c"));
        EXPECT_EQ(Actual(f), QStringLiteral("CAJA COBRADORES"));
        // The box now holds "caja cx". When no row matches, the current row stays where it was
        // instead of being cleared.
        Tipear(f, 0, QStringLiteral("x"));
        EXPECT_EQ(Actual(f), QStringLiteral("CAJA COBRADORES")) << "no row starts so";
        f.CmbSearch[0]->setEditText(QStringLiteral("BANCO"));
        F5(f, 0);
        // Only a table name was given, so the column list, row limit and order were all added to
        // it. The text is compared with its exact spacing, and the limit means the comparisons
        // with the full lists hold only up to 1000 rows.
        EXPECT_EQ(f.Sql,
            QStringLiteral(
                "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)   where "
                "DESCRIPCION like 'BANCO%' ORDER BY DESCRIPCION  "));
        // The box is emptied once its text has become a condition, so the next search in it starts
        // afresh.
        EXPECT_TRUE(f.CmbSearch[0]->currentText().isEmpty());
        EXPECT_EQ(Filas(f), bancos);
        // A second F5 narrows the narrowed list.
        f.CmbSearch[1]->setEditText(QStringLiteral("112"));
        F5(f, 1);
        // Only the count is compared: the list is still ordered by description, while the expected
        // codes are ordered by code.
        EXPECT_EQ(Filas(f).size(), codigos.size());
        // The first header click sorts opposite to the list's current order.
        ClicCabecera(f, 1);
        EXPECT_EQ(Filas(f, 1), codigos);
        // A second click on the same column turns the order round.
        ClicCabecera(f, 1);
        QStringList ascendentes = codigos;
        std::reverse(ascendentes.begin(), ascendentes.end());
        EXPECT_EQ(Filas(f, 1), ascendentes);
        // "&Nueva Busqueda" goes back to the first SELECT.
        f.CmdNueva->click();
        // Both conditions are gone, so the count is again that of the whole table.
        EXPECT_EQ(Filas(f).size(), todas.size());
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
        Tecla(f.ListView1, TeclasWindows::vbKeyReturn);
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("CODIGO");
    motor.ConsultaSearch(QStringLiteral("MA_CUENTAS"));
    // Which account comes first depends on the data, so it is enough that some code came back.
    EXPECT_FALSE(motor.ValorDevuelto.isEmpty());
}

TEST_F(ListaConsulta, EscCancelaSinValores)
{
    auto &motor = Motor();
    // Values from an earlier search are planted in both results, to show that cancelling wipes
    // them and does not just leave them alone.
    motor.Valores = QStringList{QStringLiteral("de antes")};
    motor.ValorDevuelto = QStringLiteral("de antes");
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        Tipear(f, 0, QStringLiteral("CAJA P"));
        // The box holds text at this moment, so Esc has to close the list and not merely clear the
        // box.
        Tecla(f.CmbSearch[0]->lineEdit(), TeclasWindows::vbKeyEscape);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("CODIGO");
    motor.CmpsDevueltos << QStringLiteral("DESCRIPCION");
    motor.ConsultaSearch(QStringLiteral("MA_CUENTAS"), &motor.CmpsDevueltos);
    EXPECT_TRUE(motor.ValorDevuelto.isEmpty());
    EXPECT_TRUE(motor.Valores.isEmpty());
    // This is the engine's own list, passed in by pointer. Cancelling empties the requested names
    // along with the results, so they cannot leak into a later search.
    EXPECT_TRUE(motor.CmpsDevueltos.isEmpty());
}

TEST_F(ListaConsulta, TiposDeComprobanteConColumnasDevueltas)
{
    auto &motor = Motor();
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        // Keys typed in the list go to the search box that last had the focus.
        f.CmbSearch[1]->setFocus();
        // Moving the focus from the box to the list must not change the box in use: ComboActual
        // stays at 1.
        f.ListView1->setFocus();
        EXPECT_EQ(f.ComboActual(), 1);
        // Windows letter codes are consecutive like the characters themselves, so 'R' is vbKeyA
        // plus 17.
        Tecla(f.ListView1, TeclasWindows::vbKeyA + ('R' - 'A'));
        Tecla(f.ListView1, TeclasWindows::vbKeyA + ('E' - 'A'));
        Tecla(f.ListView1, TeclasWindows::vbKeyA + ('M' - 'A'));
        // The keys were sent to the list without Shift, yet the box receives them, and as
        // capitals.
        EXPECT_EQ(f.CmbSearch[1]->currentText(), QStringLiteral("REM"));
        EXPECT_EQ(Actual(f, 1), QStringLiteral("REMITO"));
        // The focused box is cyan.
        EXPECT_EQ(f.CmbSearch[1]->lineEdit()->palette().color(QPalette::Base),
            UnidadesVB::Color(0xFFFF00));
        f.CmdAceptar->click();
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("CODIGO");
    motor.CmpsDevueltos << QStringLiteral("DESCRIPCION") << QStringLiteral("SISTEMA")
                        << QStringLiteral("NO_EXISTE");
    motor.ConsultaSearch(QStringLiteral("VT_TA_CPTE"), &motor.CmpsDevueltos);
    EXPECT_EQ(motor.ValorDevuelto.trimmed(), QStringLiteral("RM"));
    // The values keep the order of the requested names. A column the table lacks gives an empty
    // string in its place, so the positions still line up: three names, three values.
    EXPECT_EQ(motor.Valores, (QStringList{"REMITO", "VENTAS", ""}));
}

// Sorting by date and then narrowing have to combine into one statement: a condition placed after
// the order would be a syntax error.
TEST_F(ListaConsulta, OrdenPorFechaYDespuesF5DaUnaSentenciaValida)
{
    GrabaDfg(QStringLiteral("UsaConsultaLike"), QStringLiteral("NO"));
    auto &motor = Motor();
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        ClicCabecera(f, 1);
        EXPECT_TRUE(f.SqlCuerpo().contains(QLatin1String("AND ANULADO = 0  order by FECHA")))
            << f.SqlCuerpo().toStdString();
        EXPECT_EQ(Filas(f, 2), (QStringList{"JUAN PEREZ", "MARIO GOMEZ"}));
        // After the click the order is in what SqlCuerpo returns, while Sql is unchanged; only the
        // next F5 brings condition and order together in Sql.
        EXPECT_FALSE(f.Sql.contains(QLatin1String("order by")));
        // The condition goes before the date order, not after it.
        f.CmbSearch[2]->setEditText(QStringLiteral("MARIO"));
        F5(f, 2);
        EXPECT_TRUE(f.Sql.contains(
            QLatin1String("AND ANULADO = 0   and NOMBRE_CHOFER like 'MARIO%' order by FECHA")))
            << f.Sql.toStdString();
        EXPECT_EQ(Filas(f, 2), QStringList{"MARIO GOMEZ"});
        // What matters was checked inside the handler, so the list is closed without choosing and
        // no returned value is read.
        return QDialog::Rejected;
    });
    motor.ConsultaSearch(QString::fromLatin1(SqlViajes));
}

// F5 puts the typed text into the pattern: a "%", "_" or "*" the operator types is a
// wildcard, an apostrophe is a value.
TEST_F(ListaConsulta, F5ComodinesTecleadosValenYApostrofesSeDoblan)
{
    // The codes start with 9 so that the query in the loop lists these four rows alone. Between
    // them the descriptions hold a real "%", "_" and apostrophe, which tells a wildcard from a
    // literal.
    Ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('9000001', 'DESCUENTO 10% "
             "CONTADO'), ('9000002', 'DESCUENTO 105 DIAS'), ('9000003', 'D''ALESSIO HNOS'), "
             "('9000004', 'DESCUENTO_X')");
    const QStringList diez{"DESCUENTO 10% CONTADO", "DESCUENTO 105 DIAS"};
    struct Caso
    {
        // False expects the text at the start of the description, true anywhere inside it.
        bool like;
        const char *texto;
        QStringList filas;
    };
    // Anchored, "DESC*10" becomes 'DESC%10%' and finds both the 10% and the 105 discount.
    // Unanchored, "o 1_5" is found in the middle of "DESCUENTO 105 DIAS", and "desc dias" matches
    // although other text stands between the words. An empty text keeps all four rows, and a lone
    // "[" finds none and raises no error.
    const Caso casos[] = {
        {false, "DESCUENTO 10%", diez},
        {false, "D'A", {"D'ALESSIO HNOS"}},
        {false, "DESC*10", diez},
        {false, "DESCUENTO_", {"DESCUENTO 10% CONTADO", "DESCUENTO 105 DIAS", "DESCUENTO_X"}},
        {false, "D_A", {"D'ALESSIO HNOS"}},
        {false, "",
            {"DESCUENTO 10% CONTADO", "DESCUENTO 105 DIAS", "D'ALESSIO HNOS", "DESCUENTO_X"}},
        {true, "10%", diez},
        {true, "o 1_5", {"DESCUENTO 105 DIAS"}},
        {true, "desc dias", {"DESCUENTO 105 DIAS"}},
        {true, "'", {"D'ALESSIO HNOS"}},
        {true, "[", {}},
    };
    GuionDialogos guion; // a statement the database rejects would show its error box
    for (const auto &c : casos) {
        // A new form for each case, since a search narrows the current statement and conditions
        // would otherwise pile up.
        Lib_FrmCons3 f;
        f.Sql = QStringLiteral(
            "SELECT DESCRIPCION, CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE '9%' ORDER BY CODIGO");
        f.CfgUsaConsultaLIKE = c.like;
        f.Form_Load();
        f.CmbSearch[0]->setEditText(QString::fromUtf8(c.texto));
        f.NuevaBusquedaCampo(0);
        EXPECT_EQ(Filas(f), c.filas) << c.texto << " -> " << f.Sql.toStdString();
    }
    Lib_FrmCons3 f;
    // With no WHERE in the query the condition has to open one. The typed A%'B*_ keeps its "%" and
    // "_", doubles the apostrophe, turns "*" into "%" and gets a closing "%": 'A%''B%_%'.
    f.Sql = QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS");
    f.Form_Load();
    f.CmbSearch[0]->setEditText(QStringLiteral("A%'B*_"));
    f.NuevaBusquedaCampo(0);
    EXPECT_EQ(f.Sql,
        QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS  where DESCRIPCION like 'A%''B%_%'  "));
}

TEST_F(ListaConsulta, AnchosDeColumnaSeGuardanPorTabla)
{
    auto &motor = Motor();
    // Another table's widths are written first, to show that saving MA_CUENTAS keeps them.
    QFile otras(AnchosConsulta::RutaArchivo());
    ASSERT_TRUE(otras.open(QIODevice::WriteOnly));
    otras.write("\"VT_CLIENTES\",\"1500|1500|\"\r\n");
    otras.close();
    double escala = 0;
    {
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            auto &f = Lista(d);
            // Measured here because the form exists only while the handler runs; the ratio is used
            // after it has closed.
            escala = CifraMedia(f.ListView1->font()) / CifraMedia(f.font());
            f.ListView1->header()->resizeSection(0, 300);
            // Widths are saved even when the lookup is cancelled.
            return QDialog::Rejected;
        });
        motor.ConsultaSearch(QStringLiteral("MA_CUENTAS"));
    }
    const QStringList lineas = AnchosConsulta::AnchosDe(QStringLiteral("MA_CUENTAS"));
    ASSERT_EQ(lineas.size(), 1);
    // Widths are kept in the form's font, as they are measured: 300 pixels of the list's
    // bigger font are fewer twips of the form's.
    ASSERT_GT(escala, 1);
    // 300 pixels at 15 twips each are 4500 twips. If the list's digits were 1.25 times as wide as
    // the form's, the stored figure would be 3600.
    EXPECT_NEAR(lineas[0].section(QLatin1Char('|'), 0, 0).toDouble(), 4500 / escala, 0.01);
    EXPECT_EQ(AnchosConsulta::LeerArchivo().front().Tabla, QStringLiteral("VT_CLIENTES"));
    {
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            auto &f = Lista(d);
            // Stored twips turn back into the same 300 pixels, so opening and closing a lookup
            // does not make its columns drift.
            EXPECT_EQ(f.ListView1->header()->sectionSize(0), 300);
            // The box sits over its column, 50 twips narrower.
            EXPECT_EQ(f.CmbSearch[0]->width(), 300 - UnidadesVB::Pixeles(50));
            return QDialog::Rejected;
        });
        // The name is in lower case on purpose: the saved widths must be found whatever the case.
        motor.ConsultaSearch(QStringLiteral("ma_cuentas"));
    }
}

// A lookup whose query could not be read has no columns: closing it keeps the widths the
// table has saved instead of writing an empty line over them.
TEST_F(ListaConsulta, UnaConsultaQueNoSeLeyoNoBorraLosAnchosGuardados)
{
    QFile archivo(AnchosConsulta::RutaArchivo());
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("\"MA_CUENTAS\",\"1500|1500|\"\r\n");
    archivo.close();
    GuionDialogos guion;
    // Answers the error raised by the column that does not exist.
    guion->MsgBox(vb::Abort);
    {
        Lib_FrmCons3 f;
        // Saving is switched on by hand, because with it off the check on the file would prove
        // nothing.
        f.GrabarCfg = true;
        f.Sql = QStringLiteral("SELECT NO_EXISTE FROM MA_CUENTAS");
        f.Form_Load();
        EXPECT_EQ(f.ListView1->columnCount(), 0);
        // The form is not shown here, so the unloading that would follow its closing is called
        // directly.
        f.Form_Unload();
    }
    EXPECT_EQ(AnchosConsulta::AnchosDe(QStringLiteral("MA_CUENTAS")),
        QStringList{QStringLiteral("1500|1500|")});
    EXPECT_FALSE(guion->Pendientes());
}

TEST_F(ListaConsulta, ColumnasDimensionadasYVentanaAjustada)
{
    GuionDialogos guion;
    Lib_FrmCons3 f;
    f.Sql = QStringLiteral("SELECT CODIGO, DESCRIPCION, TITULO FROM MA_CUENTAS");
    // This is where the 10 extra characters per column in the widths below come from.
    f.ValoresDefault = QStringLiteral("@10");
    f.Form_Load();
    const QFontMetrics m(f.font());
    // VARCHAR(20) + 10 and VARCHAR(100) capped at 60 + 10, in "X"s of the form's font, and
    // as many figures of the list's bigger font.
    const int caracteres[] = {30, 70};
    for (int c = 0; c < 2; ++c) {
        // Both checks are lower limits, so the column must fit the wider of the two texts and may
        // have some margin.
        const int ancho = f.ListView1->header()->sectionSize(c);
        EXPECT_GE(ancho, m.horizontalAdvance(QString(caracteres[c], u'X')));
        EXPECT_GE(ancho,
            QFontMetrics(f.ListView1->font()).horizontalAdvance(QString(caracteres[c], u'0')));
    }
    // Wider than the screen: the window is as wide as the screen less 480 twips.
    const int pantalla = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(f.width() + UnidadesVB::Pixeles(120), pantalla - UnidadesVB::Pixeles(480));
    // The columns need more room than the window has, so the scroll bar must have somewhere to go.
    EXPECT_GT(f.HScroll1->maximum(), 0);
    // The scroll bar's arrow and page steps slide the panel 480 twips each.
    QTest::keyClick(f.HScroll1, Qt::Key_Down);
    EXPECT_EQ(f.picFields->x(), -UnidadesVB::Pixeles(480));
    QTest::keyClick(f.HScroll1, Qt::Key_PageDown);
    // The page step adds to the arrow step: 480 and 480 make 960 twips, negative because the panel
    // moves left.
    EXPECT_EQ(f.picFields->x(), -UnidadesVB::Pixeles(960));
    // A query with no rows still shows its columns; an empty one touches nothing.
    Lib_FrmCons3 vacia;
    vacia.Sql = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE 1 = 0");
    vacia.Form_Load();
    EXPECT_EQ(vacia.ListView1->columnCount(), 1);
    EXPECT_EQ(vacia.ListView1->topLevelItemCount(), 0);
    Lib_FrmCons3 nada;
    nada.Form_Load();
    EXPECT_EQ(nada.ListView1->columnCount(), 0);
}

TEST_F(ListaConsulta, MarcarVariasFilas)
{
    auto &motor = Motor();
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        EXPECT_EQ(Filas(f).size(), 3);
        // The value of the returned column that occurs in ValoresDefault starts checked.
        EXPECT_EQ(f.ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
        EXPECT_EQ(f.ListView1->topLevelItem(2)->checkState(0), Qt::Unchecked);
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
        // Space turns the mark of the current row.
        Tecla(f.ListView1, TeclasWindows::vbKeySpace);
        EXPECT_EQ(f.ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
        // The marks are on, on, off before the two clicks and must be the same after them. Marking
        // or clearing all the rows would end with three values or none; turning each row over
        // twice gives back the two expected.
        f.CmdTodos->click();
        f.CmdTodos->click();
        f.CmdAceptar->click();
        return f.result();
    });
    motor.Checks = true;
    motor.CampoDevuelto = QStringLiteral("email");
    motor.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"), nullptr,
        {}, nullptr, nullptr, {}, false, QStringLiteral("kiosco.lopez@hotmail.com"));
    EXPECT_EQ(motor.Valores, (QStringList{"almacen.garcia@gmail.com", "kiosco.lopez@hotmail.com"}));
    // The request for check boxes lasts for one search, so the next one is single choice unless it
    // is set again.
    EXPECT_FALSE(motor.Checks);
}

TEST_F(ListaConsulta, F12InformaUnFaltanteDeStock)
{
    // The user and the description both hold an apostrophe, so the row is written only if such
    // values reach the INSERT properly.
    Sesion::Actual().gBD().Usuario = QStringLiteral("O'HARA");
    Ejecutar(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A1', 'YERBA D''ONOFRIO')");
    GuionDialogos guion;
    // One answer for each F12 press below, in order: No to the press in the list, Yes to the one
    // in the search box. The single row found afterwards shows that No writes nothing.
    guion->MsgBox(vb::No, QStringLiteral("como un faltante de stock?"));
    guion->MsgBox(vb::Yes, QStringLiteral("Desea informar el articulo A1 YERBA D'ONOFRIO"));
    Lib_FrmCons3 f;
    f.Sql = QStringLiteral(
        "SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS WHERE IDARTICULO = 'A1'");
    f.Form_Load();
    f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
    Tecla(f.ListView1, TeclasWindows::vbKeyF12);
    // Pressed in a search box, the key still reports the list's current row.
    Tecla(f.CmbSearch[0]->lineEdit(), TeclasWindows::vbKeyF12);
    EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("Atención!"));
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(
        "SELECT IDARTICULO, DESCRIPCION, USUARIO, FECHAHORA FROM V_MV_FALTANTES", rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    // The code column has a fixed width of 25 and comes back padded with blanks, unlike the
    // description.
    EXPECT_EQ(rs.Valor("IDARTICULO").toString(), QStringLiteral("A1").leftJustified(25));
    EXPECT_EQ(rs.Valor("DESCRIPCION").toString(), QStringLiteral("YERBA D'ONOFRIO"));
    EXPECT_EQ(rs.Valor("USUARIO").toString(), QStringLiteral("O'HARA"));
    EXPECT_EQ(rs.Valor("FECHAHORA").toDateTime().date(), QDate::currentDate());

    // Outside an article lookup F12 writes nothing.
    Lib_FrmCons3 otra;
    otra.Sql = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS");
    otra.Form_Load();
    otra.ListView1->setCurrentItem(otra.ListView1->topLevelItem(0));
    Tecla(otra.ListView1, TeclasWindows::vbKeyF12);
}

TEST_F(ListaConsulta, TeclasDeCantidad)
{
    GuionDialogos guion;
    // Used by the Shift+Insert press alone; plain Insert and Delete change the quantity without
    // asking.
    guion->InputBox(QStringLiteral("2,5"), QStringLiteral("Ingrese la Cantidad del Articulo..."));
    Lib_FrmCons3 f;
    f.Sql
        = QStringLiteral("SELECT CODIGO, '' AS [**Cantidad**] FROM MA_CUENTAS WHERE CODIGO = '1'");
    // Both options are set before Form_Load, which builds the rows.
    f.UsaCantidades = true;
    f.CheckBoxes = true;
    f.Form_Load();
    QTreeWidgetItem *fila = f.ListView1->topLevelItem(0);
    f.ListView1->setCurrentItem(fila);
    Tecla(f.ListView1, TeclasWindows::vbKeyInsert);
    // The empty quantity counts as zero, so Insert makes it one and marks the row. Texts are
    // compared literally, so the format each key leaves is part of the check.
    EXPECT_EQ(fila->text(1), QStringLiteral("1,0"));
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
    Tecla(f.ListView1, TeclasWindows::vbKeyDelete);
    EXPECT_EQ(fila->text(1), QStringLiteral("0.00"));
    EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
    // With Shift the quantity is asked for: "2,5" is entered and the row shows "2,50" and is
    // marked again.
    Tecla(f.ListView1, TeclasWindows::vbKeyInsert, Qt::ShiftModifier);
    EXPECT_EQ(fila->text(1), QStringLiteral("2,50"));
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
    EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("Carga de Datos"));
}

TEST_F(ListaConsulta, ColoresDeStockEnArticulos)
{
    Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A1', 'UNO')");
    struct Caso
    {
        int puntoPedido;
        int stock;
        int nivel;
    };
    // Stock equal to the reorder point gives level 4, even when both are 0. Otherwise a reorder
    // point of 0 gives level 1, stock below the point level 3 and stock above it level 2. The
    // order counts: 0 and 5 would also fit "above", and 0 and 0 would also fit "no reorder point".
    const Caso casos[] = {{10, 10, 4}, {0, 5, 1}, {10, 3, 3}, {10, 20, 2}, {0, 0, 4}};
    GuionDialogos guion;
    for (const auto &c : casos) {
        Lib_FrmCons3 f;
        // Both figures are written into the SELECT as constants under the column names the form
        // looks for, so no stock has to be set up.
        f.Sql = QStringLiteral("SELECT DESCRIPCION, %1 AS PUNTOPEDIDO, %2 AS Stock FROM "
                               "VT_MA_ARTICULOS WHERE IDARTICULO = 'A1'")
                    .arg(c.puntoPedido)
                    .arg(c.stock);
        f.MuestraStock = QStringLiteral("si");
        // Visual Basic colours keep red in the low byte: 0x0000FF is red and 0xFF0000 is blue.
        f.StkNivel1 = 0x0000FF;
        f.StkNivel2 = 0x00FF00;
        f.StkNivel3 = 0xFF0000;
        f.StkNivel4 = 0x00FFFF;
        f.Form_Load();
        const QVariant niveles[] = {f.StkNivel1, f.StkNivel2, f.StkNivel3, f.StkNivel4};
        const QTreeWidgetItem *fila = f.ListView1->topLevelItem(0);
        // Levels count from 1 and the array from 0.
        EXPECT_EQ(fila->foreground(1).color(), UnidadesVB::Color(niveles[c.nivel - 1].toLongLong()))
            << c.puntoPedido << "/" << c.stock;
        EXPECT_TRUE(fila->font(0).bold());
    }
}

// A row whose reading fails asks once; Ignore goes on with the row's next statement, so the
// row is listed (uncoloured, as its colour could not be worked out) and the next row read.
// A row that cannot be listed is not listed, whatever the answers.
TEST_F(ListaConsulta, IgnorarUnaFilaQueFallaSigueConLaSiguiente)
{
    Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A1', 'UNO'), "
             "('A2', 'DOS')");
    GuionDialogos guion;
    // One answer per row, as both rows have a stock that overflows.
    guion->MsgBox(vb::Ignore, QStringLiteral("Desbordamiento"))
        .MsgBox(vb::Ignore, QStringLiteral("Desbordamiento"));
    Lib_FrmCons3 f;
    // A stock beyond the currency range can't be compared with the reorder point.
    f.Sql = QStringLiteral("SELECT DESCRIPCION, 0 AS PUNTOPEDIDO, 1E300 AS Stock FROM "
                           "VT_MA_ARTICULOS WHERE IDARTICULO IN ('A1', 'A2') ORDER BY IDARTICULO");
    f.MuestraStock = QStringLiteral("SI");
    f.StkNivel1 = 0x0000FF;
    f.StkNivel4 = 0x00FFFF;
    f.Form_Load();
    EXPECT_EQ(Filas(f), (QStringList{"UNO", "DOS"}));
    // An invalid role means that no colour was set at all, as opposed to a default one.
    for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
        EXPECT_FALSE(f.ListView1->topLevelItem(i)->data(1, Qt::ForegroundRole).isValid()) << i;
    ASSERT_EQ(guion->Mostrados().size(), 2u);
    EXPECT_TRUE(guion->Mostrados().at(0).titulo.contains(QLatin1String("Leer")))
        << guion->Mostrados().at(0).titulo.toStdString();
    EXPECT_FALSE(guion->Pendientes());

    // A row whose first column cannot be read: Retry reads it again and Ignore goes on, and
    // the row is listed neither once per try nor at all; the rows around it are listed once.
    Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES "
             "('B1', 'UNO', 1), ('B2', 'DOS', 1E300), ('B3', 'TRES', 3)");
    guion->MsgBox(vb::Retry, QStringLiteral("Desbordamiento"))
        .MsgBox(vb::Ignore, QStringLiteral("Desbordamiento"));
    Lib_FrmCons3 g;
    // The price comes first here, so the failure strikes before the row can be listed; in the
    // first half the columns were read and only the colour failed.
    g.Sql = QStringLiteral("SELECT PRECIO1, DESCRIPCION FROM VT_MA_ARTICULOS WHERE IDARTICULO "
                           "IN ('B1', 'B2', 'B3') ORDER BY IDARTICULO");
    g.Form_Load();
    // Both answers were used on the same row, so Retry really did read it a second time.
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(g.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(g.ListView1->topLevelItem(0)->text(1).trimmed(), QStringLiteral("UNO"));
    EXPECT_EQ(g.ListView1->topLevelItem(1)->text(1).trimmed(), QStringLiteral("TRES"));
}

// "N&uevo" on a supplier lookup starts the customers and suppliers program of the program
// folder with the suppliers' parameter and the session, and the lookup stays open.
TEST_F(ListaConsulta, NuevoIniciaElProgramaDeMantenimiento)
{
    QTemporaryDir carpeta;
    const QString salida = carpeta.filePath(QStringLiteral("argumentos.txt"));
    // A shell script takes the program's place under the exact name and folder where the form
    // looks for it.
    const QString programa
        = QDir(Carpetas::Programa()).filePath(QStringLiteral("ClientesProveedores"));
    {
        QFile guion(programa);
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        // The script writes its first argument to a temporary name and then renames it, so once
        // the final file exists it is complete. Every "%1" becomes the output path, while '%s' is
        // no placeholder and is left for printf.
        guion.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"\n")
                .arg(salida)
                .toUtf8());
        // Closed before it is run, since a file still open for writing may not be executable.
        guion.close();
        guion.setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    auto &motor = Motor();
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        f.CmdNuevo->click();
        EXPECT_TRUE(f.isVisible());
        f.CmdCancelar->click();
        return f.result();
    });
    motor.CampoDevuelto = QStringLiteral("CODIGO");
    motor.ConsultaSearch(QStringLiteral("VT_PROVEEDORES"));
    // The program runs on its own: its arguments are there once it has written them.
    QElapsedTimer espera;
    espera.start();
    // Waits up to a minute. If the file has not appeared by then, opening it fails below and ends
    // the test.
    while (!QFileInfo::exists(salida) && espera.elapsed() < 60000)
        QTest::qWait(20);
    QFile argumentos(salida);
    ASSERT_TRUE(argumentos.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(argumentos.readAll());
    // 0 is the parameter that tells suppliers from customers, who get 1.
    EXPECT_TRUE(texto.contains(QStringLiteral("@ParametroAdicional=0;"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("@dbname=") + Sesion::Actual().gBD().BaseDeDatos))
        << texto.toStdString();
}

// Needs neither the fixture nor a database, because the mapping is a static function of the table
// name.
TEST(ProgramaMantenimiento, ProgramaYParametroPorTabla)
{
    struct Caso
    {
        const char *tabla;
        const char *programa;
        const char *parametro;
    };
    // Blanks around the name do not matter, as " VT_PROVEEDORES " shows. Tablas gets the table
    // name as its parameter, spelled as it was given, so "v_ta_unidad" stays in lower case;
    // programs that serve a single table get an empty one.
    const Caso casos[] = {
        {"V_TA_RUBROS", "Tablas", "V_TA_RUBROS"},
        {"v_ta_unidad", "Tablas", "v_ta_unidad"},
        {"VT_CLIENTES", "ClientesProveedores", "1"},
        {" VT_PROVEEDORES ", "ClientesProveedores", "0"},
        {"V_TA_TECNICOS", "Tecnicos", ""},
        {"V_TA_VENDEDORES", "Vendedores", ""},
        {"VT_MA_ARTICULOS", "Articulos", ""},
        {"MA_CUENTAS", "Tablas", "MA_CUENTAS"},
    };
    for (const auto &c : casos) {
        const auto [programa, parametro]
            = Lib_FrmCons3::ProgramaMantenimiento(QString::fromLatin1(c.tabla));
        EXPECT_EQ(programa, QLatin1String(c.programa)) << c.tabla;
        EXPECT_EQ(parametro, QLatin1String(c.parametro)) << c.tabla;
    }
}

} // namespace
