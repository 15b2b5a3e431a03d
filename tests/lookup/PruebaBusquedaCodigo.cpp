/*
 * Tests the code search that opens over an entry box when a key is pressed in it. The fixture
 * builds one form, Abrir puts a table name in a box's Tag and passes a key code to
 * MostrarBusquedaCodigo, and the tests then read the control's visibility, place, Tabla and list.
 * Tabla keeps its value when the control is hidden, and an open control ignores further keys. A
 * test that opens it again must therefore hide it first, and clear Tabla if it wants another
 * table.
 */
#include "BusquedaCodigo.h"
#include "ConsultasPrueba.h"
#include "MascaraConsulta.h"
#include "Rt_BusquedaCodigo.h"
#include "UnidadesVB.h"

#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

// A form with a frame at (300, 600) twips holding one entry box, another box on the form
// itself, and the code-search control.
class BusquedaCodigoPrueba : public ConsultasPrueba
{
protected:
    void SetUp() override
    {
        ConsultasPrueba::SetUp();
        Motor();
        // Geometry is in pixels here, at 15 twips to the pixel: the frame's (20, 40) is 300 by 600
        // twips.
        formulario.setGeometry(100, 100, 600, 400);
        marco = new QFrame(&formulario);
        marco->setGeometry(20, 40, 400, 200);
        enMarco = new QLineEdit(marco);
        enMarco->setGeometry(10, 20, 100, 21);
        enForm = new QLineEdit(&formulario);
        enForm->setGeometry(45, 300, 300, 21);
        control = new BusquedaCodigo(&formulario);
        formulario.show();
    }

    // The default key 65 is the letter A. Mode "0" places the control by the frame's offset plus
    // the box's position, "1" by the box's position alone, and "2" leaves it at (0, 0).
    void Abrir(QLineEdit *caja, const char *tag, int tecla = 65, const char *modo = "0")
    {
        caja->setProperty("Tag", QString::fromLatin1(tag));
        MostrarBusquedaCodigo(*control, *caja, tecla, QString::fromLatin1(modo));
    }

    QWidget formulario;
    // These are children of the form, so Qt deletes them with it.
    QFrame *marco = nullptr;
    QLineEdit *enMarco = nullptr;
    QLineEdit *enForm = nullptr;
    BusquedaCodigo *control = nullptr;
};

TEST_F(BusquedaCodigoPrueba, TeclasQueAbren)
{
    struct Caso
    {
        int tecla;
        bool abre;
    };
    // The accepted codes are mostly the two ends of a range: digits 48 to 57, letters 65 to 90,
    // numeric keypad 96 to 111, F1 to F11 as 112 to 122. Enter, Escape, the arrows and F12 must
    // not open the search.
    const Caso casos[] = {{8, true}, {32, true}, {46, true}, {48, true}, {57, true}, {65, true},
        {90, true}, {96, true}, {111, true}, {112, true}, {122, true}, {13, false}, {37, false},
        {40, false}, {123, false}, {190, false}, {27, false}};
    for (const auto &c : casos) {
        // Without this the control would stay open from an accepted key and make the next refused
        // key look accepted.
        control->hide();
        Abrir(enForm, "MA_CUENTAS", c.tecla);
        EXPECT_EQ(!control->isHidden(), c.abre) << c.tecla;
        EXPECT_EQ(enForm->property("Tag").toString(), QStringLiteral("MA_CUENTAS"));
    }
}

TEST_F(BusquedaCodigoPrueba, TablasExcluidasYNoDisponibles)
{
    // Both names get a definition, so "ZONA" is refused because it is excluded and not because it
    // lacks one. That "zona2" opens shows that the whole name is compared, not its beginning.
    MascaraConsulta::Agregar(Motor().gRutaMascaraConsultas,
        MascaraConsulta(QStringLiteral("Z"), QStringLiteral("zona2"), "|DESCRIPCION|CODIGO|"));
    MascaraConsulta::Agregar(Motor().gRutaMascaraConsultas,
        MascaraConsulta(QStringLiteral("Z"), QStringLiteral("ZONA"), "|DESCRIPCION|CODIGO|"));
    struct Caso
    {
        const char *tag;
        bool abre;
    };
    const Caso casos[] = {{"ZONA", false}, {" ZONA ", false}, {"ta_codigospostales", false},
        {"MA_CUENTASSUC", false}, {"rec", false}, {"zona2", true}, {"MV_VIAJES", false},
        {"", false}, {"VT_CLIENTES", true}};
    for (const auto &c : casos) {
        control->hide();
        // A table left over from an earlier case would otherwise be kept in place of this tag's.
        control->Tabla.clear();
        Abrir(enForm, c.tag);
        EXPECT_EQ(!control->isHidden(), c.abre) << c.tag;
    }
}

TEST_F(BusquedaCodigoPrueba, ColocacionYTamanio)
{
    // Within a frame: the frame's offset plus the box's position, 20 twips above it.
    Abrir(enMarco, "MA_CUENTAS");
    EXPECT_EQ(control->x(), 30);
    // The box is 40 + 20 = 60 pixels down, or 900 twips, and 880 after the subtraction. That is no
    // whole number of pixels, so the expected value goes through the same conversion.
    EXPECT_EQ(control->y(), UnidadesVB::Pixeles(UnidadesVB::Twips(60) - 20));
    EXPECT_EQ(control->width(), UnidadesVB::Pixeles(3900)) << "a narrow box gets 3900 twips";
    EXPECT_EQ(control->height(), 210);

    control->hide();
    Abrir(enForm, "MA_CUENTAS");
    EXPECT_EQ(control->x(), 45);
    EXPECT_EQ(control->y(), UnidadesVB::Pixeles(UnidadesVB::Twips(300) - 20));
    // 300 pixels are 4500 twips, above the 3900 minimum (260 pixels).
    EXPECT_EQ(control->width(), 300) << "a box wider than 3900 twips gives its width";

    control->hide();
    Abrir(enMarco, "MA_CUENTAS", 65, "1");
    EXPECT_EQ(control->x(), 10);
    EXPECT_EQ(control->y(), UnidadesVB::Pixeles(UnidadesVB::Twips(20) - 20));

    control->hide();
    Abrir(enMarco, "MA_CUENTAS", 65, "2");
    EXPECT_EQ(control->pos(), QPoint(0, 0));

    // A key while the control is open changes nothing.
    control->move(5, 5);
    Abrir(enMarco, "MA_CUENTAS");
    EXPECT_EQ(control->pos(), QPoint(5, 5));
}

TEST_F(BusquedaCodigoPrueba, TablaDeLaEtiqueta)
{
    Abrir(enMarco, "Vt_TA_Cpte");
    EXPECT_FALSE(control->isHidden());
    // The leading "Vt_" becomes "V_" in Tabla only; the box's own tag stays as written.
    EXPECT_EQ(control->Tabla, QStringLiteral("V_TA_Cpte"));
    EXPECT_EQ(enMarco->property("Tag").toString(), QStringLiteral("Vt_TA_Cpte"));
    // The table is set only while empty.
    control->hide();
    Abrir(enForm, "MA_CUENTAS");
    EXPECT_EQ(control->Tabla, QStringLiteral("V_TA_Cpte"));

    control->hide();
    control->Tabla.clear();
    Abrir(enForm, "FIS_MA_CUENTAS");
    // The "FIS_" prefix is dropped to reach the table name.
    EXPECT_EQ(control->Tabla, QStringLiteral("MA_CUENTAS"));
}

TEST_F(BusquedaCodigoPrueba, BuscaYEligeUnCodigo)
{
    enForm->setText(QStringLiteral("caja"));
    Abrir(enForm, "MA_CUENTAS");
    EXPECT_EQ(enForm->text(), QStringLiteral("caja")) << "the box keeps what was typed";
    QStringList codigos;
    for (int i = 0; i < control->Lista()->topLevelItemCount(); ++i)
        codigos << control->Lista()->topLevelItem(i)->text(0);
    // The expected rows come from the database itself: codes that begin with the text, or
    // descriptions that contain it anywhere, in code order.
    EXPECT_EQ(codigos,
        Columna("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE 'caja%' OR "
                "DESCRIPCION LIKE '%caja%' ORDER BY CODIGO"));
    // Two empty lists would also compare equal, so the match above counts only if there are rows.
    ASSERT_FALSE(codigos.isEmpty());

    // Typing in the control narrows its list; Enter picks the current row.
    QTest::keyClicks(control->Filtro(), QStringLiteral(" pesos"));
    ASSERT_EQ(control->Lista()->topLevelItemCount(), 1);
    QSignalSpy elegido(control, &BusquedaCodigo::CodigoElegido);
    QTest::keyClick(control->Filtro(), Qt::Key_Return);
    ASSERT_EQ(elegido.count(), 1);
    EXPECT_EQ(control->CodigoSeleccionado(), QStringLiteral("1110101"));

    // A typed apostrophe is searched for.
    control->Buscar = QStringLiteral("d'a");
    control->Busqueda();
    EXPECT_EQ(control->Lista()->topLevelItemCount(), 0);

    // So are "%" and "_": the code search looks for the characters typed. As wildcards,
    // "1_1" would find 1110101 and "%" every account.
    for (const char *tecleado : {"1_1", "%", "111%101"}) {
        // As a wildcard, "111%101" would match 1110101, with "%" standing for the middle 0.
        control->Buscar = QString::fromLatin1(tecleado);
        control->Busqueda();
        EXPECT_EQ(control->Lista()->topLevelItemCount(), 0) << tecleado;
    }
}

} // namespace
