/*
 * Checks how a database grid widget treats its properties, whether set by code, by the operator's
 * menu or from saved form state. Assignments go through the setters or the Qt property system, and
 * a signal spy counts the notices sent to the container. The Find and Order tests read the menu
 * captions, since a leading "» " is what shows the active item. The first and last tests need a
 * session on a test database; the others use a bare grid.
 */
#include "ConfigFormulario.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "FlexGrilla.h"
#include "QvDbGrid.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Assigning a property keeps it and tells the container, and reloads nothing: the grid
// shows what it loaded until it is loaded again.
TEST(QvDbGrid, AsignarUnaPropiedadLaGuardaYAvisaAlContenedor)
{
    BaseDePrueba base(false);
    GuionDialogos guion;
    const SesionEnBase sesion(base);
    ASSERT_TRUE(sesion.Conectada());
    // Eight rows against a page of three leave rows outside the first page, so a reload with a
    // larger page would show.
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(EjecutarEn(sesion.Bd(),
            QStringLiteral("INSERT INTO V_TA_PROVEVENTUALES (NOMBRE, CONDIVA, CUIT) "
                           "VALUES ('PROV %1', '   1', '20-1-1')")
                .arg(i)));
    QvDbGrid grilla;
    grilla.resize(900, 500);
    grilla.SetPrimaryKey(QStringLiteral("ID"));
    grilla.SetPageSize(3);
    grilla.SetSql(QStringLiteral(
        "SELECT NOMBRE, CONDIVA, CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"));
    grilla.show();
    grilla.LoadQvDBGrid();
    // Three rows of the page plus the heading in row 0; the first supplier is therefore in row 1.
    ASSERT_EQ(grilla.MsFlexGrid->Rows(), 4);
    const QString primera = grilla.MsFlexGrid->TextMatrix(
        1, grilla.IndexColGrid(QStringLiteral("NOMBRE"), grilla.MsFlexGrid));

    // Attached after the setup, so the assignments above are not counted.
    QSignalSpy avisos(&grilla, &QvDbGrid::PropiedadCambiada);
    grilla.SetPageSize(50);
    grilla.setProperty("CamposSel", QStringLiteral("CODIGO,NOMBRE"));
    // This condition matches no row: if the assignment reloaded the grid, the rows checked below
    // would be gone.
    grilla.SetSql(QStringLiteral("SELECT NOMBRE, ID FROM V_TA_PROVEVENTUALES WHERE 1 = 0"));
    // setProperty returns true only for a declared property; an unknown name would just become a
    // dynamic one and return false.
    EXPECT_TRUE(grilla.setProperty("Campos", QStringLiteral("[NOMBRE], [CUIT], [ID]")));
    EXPECT_TRUE(grilla.setProperty("OrdinalSel", QStringLiteral("1|2|")));
    EXPECT_EQ(grilla.PageSize(), 50);
    EXPECT_EQ(grilla.CamposSel(), QStringLiteral("CODIGO,NOMBRE"));
    EXPECT_EQ(grilla.Campos(), QStringLiteral("[NOMBRE], [CUIT], [ID]"));
    EXPECT_EQ(grilla.OrdinalSel(), QStringLiteral("1|2|"));
    // One notice for each of the five assignments, in order; the one at index 2 belongs to SetSql.
    // The count is asserted first because at() needs a valid index.
    ASSERT_EQ(avisos.count(), 5);
    EXPECT_EQ(avisos.at(0).at(0).toString(), QStringLiteral("PageSize"));
    EXPECT_EQ(avisos.at(1).at(0).toString(), QStringLiteral("CamposSel"));
    EXPECT_EQ(avisos.at(3).at(0).toString(), QStringLiteral("Campos"));
    EXPECT_EQ(avisos.at(4).at(0).toString(), QStringLiteral("OrdinalSel"));
    EXPECT_EQ(grilla.MsFlexGrid->Rows(), 4) << "no reload on assignment";
    EXPECT_EQ(grilla.MsFlexGrid->TextMatrix(
                  1, grilla.IndexColGrid(QStringLiteral("NOMBRE"), grilla.MsFlexGrid)),
        primera);
}

// Find and Order take 1 or 2; any other value is kept and then refused, as the menus have
// no item for it, and the menus keep their marks.
TEST(QvDbGrid, BuscarYOrdenarFueraDeUnoYDosSeGuardanYFallan)
{
    QvDbGrid grilla;
    // The nearest values on each side of the valid range.
    for (int valor : {0, 3}) {
        SCOPED_TRACE(valor);
        EXPECT_THROW(grilla.SetFind(valor), ErrorVB);
        EXPECT_EQ(grilla.Find(), valor);
        EXPECT_THROW(grilla.SetOrder(valor), ErrorVB);
        EXPECT_EQ(grilla.Order(), valor);
        // A new grid starts with these two items marked, and the refused values have not moved the
        // marks.
        EXPECT_TRUE(grilla.MnuBuscarTodas->text().startsWith(QStringLiteral("» ")));
        EXPECT_TRUE(grilla.MnuOrdenIndividual->text().startsWith(QStringLiteral("» ")));
    }
    // A valid value still works after refused ones and moves the mark.
    grilla.SetFind(1);
    EXPECT_TRUE(grilla.MnuBuscarActual->text().startsWith(QStringLiteral("» ")));
    EXPECT_FALSE(grilla.MnuBuscarTodas->text().contains(QStringLiteral("»")));
}

// Assigning Find or Order marks the item of that value and leaves the other one's text
// bare, and only in the property's own menu.
TEST(QvDbGrid, BuscarYOrdenarAsignadosMarcanSuMenu)
{
    QvDbGrid grilla;
    struct Caso
    {
        bool buscar;
        int valor;
        QAction *marcado;
        QAction *otro;
        QString texto;
        QString textoOtro;
    };
    // Captions without any mark; they are compared whole, so they must match the menu texts letter
    // by letter.
    const QString actual = QStringLiteral("Buscar en Página Actual");
    const QString todas = QStringLiteral("Buscar en todas las Páginas");
    const QString individual = QStringLiteral("Ordemaniento Individual");
    const QString multiple = QStringLiteral("Ordenamiento Múltiple");
    // The order matters. The grid starts with "todas" and "individual" marked, so each case moves
    // a mark, and the second puts the search mark back on "todas", leaving MnuBuscarActual
    // unmarked for the two Order cases.
    for (const Caso &c :
        {Caso{true, 1, grilla.MnuBuscarActual, grilla.MnuBuscarTodas, actual, todas},
            Caso{true, 2, grilla.MnuBuscarTodas, grilla.MnuBuscarActual, todas, actual},
            Caso{
                false, 2, grilla.MnuOrdenMultiple, grilla.MnuOrdenIndividual, multiple, individual},
            Caso{false, 1, grilla.MnuOrdenIndividual, grilla.MnuOrdenMultiple, individual,
                multiple}}) {
        SCOPED_TRACE(c.texto.toStdString());
        // The unmarked item of the other menu, its text bare: it stays as it is.
        QAction *ajeno = c.buscar ? grilla.MnuOrdenMultiple : grilla.MnuBuscarActual;
        // Trimming removes the two blanks an unmarked item can carry, so a setter that padded this
        // menu again would change the text compared below.
        ajeno->setText(ajeno->text().trimmed());
        const QString ajenoAntes = ajeno->text();
        // A new spy in each pass starts counting from zero.
        QSignalSpy avisos(&grilla, &QvDbGrid::PropiedadCambiada);
        if (c.buscar)
            grilla.SetFind(c.valor);
        else
            grilla.SetOrder(c.valor);
        EXPECT_EQ(c.marcado->text(), QStringLiteral("» ") + c.texto);
        EXPECT_EQ(c.otro->text(), c.textoOtro);
        EXPECT_EQ(ajeno->text(), ajenoAntes);
        ASSERT_EQ(avisos.count(), 1);
        EXPECT_EQ(avisos.at(0).at(0).toString(),
            c.buscar ? QStringLiteral("Find") : QStringLiteral("Order"));
    }
}

// The operator's menu choice sets the value without telling the container: the other item
// gets two blanks in place of its mark, and the item already marked does nothing, even
// when the value no longer matches it.
TEST(QvDbGrid, EleccionEnLosMenusDeBuscarYOrdenar)
{
    QvDbGrid grilla;
    QSignalSpy avisos(&grilla, &QvDbGrid::PropiedadCambiada);
    grilla.MnuBuscarActual->trigger();
    EXPECT_EQ(grilla.Find(), 1);
    EXPECT_EQ(grilla.MnuBuscarActual->text(), QStringLiteral("» Buscar en Página Actual"));
    EXPECT_EQ(grilla.MnuBuscarTodas->text(), QStringLiteral("  Buscar en todas las Páginas"));
    grilla.MnuOrdenMultiple->trigger();
    EXPECT_EQ(grilla.Order(), 2);
    EXPECT_EQ(grilla.MnuOrdenMultiple->text(), QStringLiteral("» Ordenamiento Múltiple"));
    EXPECT_EQ(grilla.MnuOrdenIndividual->text(), QStringLiteral("  Ordemaniento Individual"));
    EXPECT_EQ(avisos.count(), 0);

    // Both values are stored before the throw, so Find is 3 and Order is 0 while the marks stay on
    // the items chosen above.
    EXPECT_THROW(grilla.SetFind(3), ErrorVB);
    EXPECT_THROW(grilla.SetOrder(0), ErrorVB);
    // Drops whatever the two assignments sent, so the final count covers only the menu choices.
    avisos.clear();
    grilla.MnuBuscarActual->trigger();
    grilla.MnuOrdenMultiple->trigger();
    // Had the marked item acted, Find would be back at 1 and Order at 2.
    EXPECT_EQ(grilla.Find(), 3);
    EXPECT_EQ(grilla.Order(), 0);
    EXPECT_EQ(grilla.MnuBuscarActual->text(), QStringLiteral("» Buscar en Página Actual"));
    EXPECT_EQ(grilla.MnuBuscarTodas->text(), QStringLiteral("  Buscar en todas las Páginas"));
    EXPECT_EQ(avisos.count(), 0);
}

// Saves a form holding a grid, destroys it, and loads the state into a second form with the same
// object names.
TEST(QvDbGrid, ElEstadoDelFormularioGuardaYDevuelveSusPropiedades)
{
    BaseDePrueba base(true);
    GuionDialogos guion;
    const SesionEnBase sesion(base);
    ASSERT_TRUE(sesion.Conectada());
    auto &bd = Sesion::Actual().gBD();
    Sesion::Actual().gUsuario = QStringLiteral("DEMO");
    {
        // The inner scope destroys this form, and the grid it owns as parent, before the second
        // one exists; the values can then come only from the database.
        QWidget form;
        form.setObjectName(QStringLiteral("FrmGrilla"));
        auto *grilla = new QvDbGrid(&form);
        grilla->setObjectName(QStringLiteral("Grilla1"));
        grilla->SetPageSize(25);
        // The quotes check that the value survives being written to the table and read back.
        grilla->SetCamposSel(QStringLiteral("CODIGO, 'DESCRIPCION'"));
        GuardaConfigFormulario(&form);
    }
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT TIPOOBJETO, PROPIEDAD, VALOR FROM TA_CONFIG_FORM "
                                     "WHERE NOMBRE = 'Grilla1' ORDER BY ID"),
        rs);
    // One row for each of the two properties assigned above.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(
        rs.Valor(QStringLiteral("TIPOOBJETO")).toString().trimmed(), QStringLiteral("QvDbGrid"));

    QWidget form;
    form.setObjectName(QStringLiteral("FrmGrilla"));
    auto *grilla = new QvDbGrid(&form);
    grilla->setObjectName(QStringLiteral("Grilla1"));
    // The names are set before loading because the saved rows are identified by them; this grid
    // has had no property assigned.
    CargaConfigFormulario(&form);
    EXPECT_EQ(grilla->PageSize(), 25);
    EXPECT_EQ(grilla->CamposSel(), QStringLiteral("CODIGO, 'DESCRIPCION'"));
}

} // namespace
