/*
 * Drives the date range control through its period combo, its two boxes and its helper functions.
 * The dates live in two places, the members Fh_Desde and Fh_Hasta and the boxes txtFechas[0] and
 * [1], and the tests pin down when one is copied to the other. Choosing a period fills both; a
 * member written by code reaches its box through MostrarFechas. Enter checks the boxes before
 * copying them to the members, while leaving a box copies them unchecked. Hoy is replaced where
 * the result depends on the current day, and GuionDialogos answers the messages.
 */
#include "DialogosGuion.h"
#include "FhOcx.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Year first, the reverse of the day-first texts in the tables.
QDate D(int a, int m, int d)
{
    return QDate(a, m, d);
}
} // namespace

// Each period on chosen days: weeks run Sunday to Saturday, months end on their last day.
TEST(FhOcx, PeriodosSegunElDia)
{
    struct Caso
    {
        const char *periodo;
        QDate hoy;
        const char *desde;
        const char *hasta;
    };
    // The days sit on the edges: February with and without a 29th, January going back to December
    // of the year before, and 31 March, whose day does not exist in the month before. Sunday 3
    // March opens its own week and Saturday 9 March closes that same one.
    const Caso casos[] = {
        {"Fecha", D(2024, 3, 5), "05/03/2024", "05/03/2024"},
        {"Mes Actual", D(2024, 2, 15), "01/02/2024", "29/02/2024"},
        {"Mes Actual", D(2023, 2, 15), "01/02/2023", "28/02/2023"},
        {"Mes Pasado", D(2025, 1, 10), "01/12/2024", "31/12/2024"},
        {"Mes Pasado", D(2024, 3, 31), "01/02/2024", "29/02/2024"},
        {"Semana Actual", D(2024, 3, 3), "03/03/2024", "09/03/2024"}, // a Sunday
        {"Semana Actual", D(2024, 3, 9), "03/03/2024", "09/03/2024"}, // a Saturday
        {"Semana Pasada", D(2024, 3, 3), "25/02/2024", "02/03/2024"},
        {"Semana Proxima", D(2024, 3, 6), "10/03/2024", "16/03/2024"},
        {"Año Actual", D(2024, 7, 1), "01/01/2024", "31/12/2024"},
        {"Año pasado", D(2024, 7, 1), "01/01/2023", "31/12/2023"},
        {"Todo", D(2024, 7, 1), "01/01/1980", "31/12/2220"},
    };
    for (const auto &c : casos) {
        FhOcx control;
        // Hoy has to be in place before the period is chosen, since the dates are worked out at
        // that moment. The reference to c holds because the control ends with each turn of the
        // loop.
        control.Hoy = [&] { return c.hoy; };
        ASSERT_TRUE(control.ComboText(QString::fromUtf8(c.periodo))) << c.periodo;
        EXPECT_EQ(control.Fh_Desde, QString::fromUtf8(c.desde)) << c.periodo;
        EXPECT_EQ(control.Fh_Hasta, QString::fromUtf8(c.hasta)) << c.periodo;
        EXPECT_EQ(control.txtFechas[0]->text(), control.Fh_Desde);
        EXPECT_EQ(control.txtFechas[1]->text(), control.Fh_Hasta);
        EXPECT_EQ(control.PeriodoSeleccionado, QString::fromUtf8(c.periodo));
    }
    FhOcx control;
    // An unknown period is refused by the return value, and the dates stay empty.
    EXPECT_FALSE(control.ComboText(QStringLiteral("Quincena")));
    EXPECT_TRUE(control.Fh_Desde.isEmpty());
}

TEST(FhOcx, CreacionYAuxiliares)
{
    FhOcx control;
    EXPECT_EQ(control.CmbComboFH->count(), 9);
    // "Fecha" shows as chosen from the start, but no dates are worked out until a period is really
    // chosen.
    EXPECT_EQ(control.CmbComboFH->currentText(), QStringLiteral("Fecha"));
    EXPECT_TRUE(control.Fh_Desde.isEmpty());
    EXPECT_TRUE(control.Fh_Hasta.isEmpty());
    // Days count from Sunday as 1 to Saturday as 7, returned as text; a text that is no date gives
    // an empty one.
    EXPECT_EQ(FhOcx::fDiaSem(QDate(2024, 3, 3)), QStringLiteral("1"));
    EXPECT_EQ(FhOcx::fDiaSem(QStringLiteral("09/03/2024")), QStringLiteral("7"));
    EXPECT_EQ(FhOcx::fDiaSem(QStringLiteral("hola")), QString());
    // Century years are leap years only when 400 divides them: 2000 is, 1900 is not.
    EXPECT_EQ(FhOcx::fUltimoDiaDelMes(QStringLiteral("2"), QStringLiteral("2000")), 29);
    EXPECT_EQ(FhOcx::fUltimoDiaDelMes(QStringLiteral("2"), QStringLiteral("1900")), 28);
    // 0 stands for the button face, in the caller's variable as a VB colour (&HBBGGRR).
    const QColor cara = QApplication::palette().color(QPalette::Button);
    qint32 color = 0;
    control.DefineColorFondo(color);
    EXPECT_EQ(color, qint32(cara.red() | (cara.green() << 8) | (cara.blue() << 16)));
    // Red is the low byte in this order, so 0x0000FF is pure red, not blue.
    qint32 rojo = 0x0000FF;
    control.DefineColorFondo(rojo);
    EXPECT_EQ(rojo, 0x0000FF) << "another colour is kept";

    control.Fh_Desde = QStringLiteral("01/01/2024");
    EXPECT_TRUE(control.txtFechas[0]->text().isEmpty()) << "writing a member leaves the box";
    control.MostrarFechas();
    EXPECT_EQ(control.txtFechas[0]->text(), QStringLiteral("01/01/2024"));
    // Each date is judged by itself: "xx" leaves the first box as it was, while the valid second
    // date is still written.
    control.CargarPeriodo(QString(), QStringLiteral("xx"), QStringLiteral("02/02/2024"));
    EXPECT_EQ(control.txtFechas[0]->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(control.txtFechas[1]->text(), QStringLiteral("02/02/2024"));
}

// Enter validates a box; a refusal leaves the members as they were.
TEST(FhOcx, EnterValidaLasFechas)
{
    struct Caso
    {
        const char *desde;
        const char *hasta;
        const char *mensaje; // nullptr: it passes
    };
    // Blanks count as no date. The order is that of the days, not of the texts: "29/02/2024" sorts
    // after "01/03/2024" as text, yet is the earlier day. Equal dates pass, and so does an empty
    // first box.
    const Caso casos[] = {
        {"01/03/2024", "   ", "Debe ingresar una fecha!!!"},
        {"01/03/2024", "abc", "Debe ingresar un formato de fecha válido!!!"},
        {"01/03/2024", "29/02/2024", "La fecha hasta no puede ser menor a la fecha desde"},
        {"01/03/2024", "01/03/2024", nullptr},
        {"", "01/03/2024", nullptr},
    };
    for (const auto &c : casos) {
        // A new script for each case, so that the count of messages shown covers that case alone.
        GuionDialogos guion;
        FhOcx control;
        control.txtFechas[0]->setText(QString::fromUtf8(c.desde));
        control.txtFechas[1]->setText(QString::fromUtf8(c.hasta));
        if (c.mensaje)
            guion->MsgBox(vb::OK, QString::fromUtf8(c.mensaje));
        // Enter goes to the second box only, but a pass copies the first one as well.
        QTest::keyClick(control.txtFechas[1], Qt::Key_Return);
        if (c.mensaje) {
            EXPECT_TRUE(control.Fh_Hasta.isEmpty()) << c.hasta;
            ASSERT_EQ(guion->Mostrados().size(), 1u);
            EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Aviso al Operador"));
        } else {
            EXPECT_EQ(control.Fh_Hasta, QString::fromUtf8(c.hasta));
            EXPECT_EQ(control.Fh_Desde, QString::fromUtf8(c.desde));
        }
    }
}

// Typed characters pass the key filter: digits and "/" stay, letters are dropped and "."
// becomes ","; leaving a box copies both boxes into the members without a message, letters
// put there by code included.
TEST(FhOcx, TeclasFiltradasYSalidaDeUnaCaja)
{
    GuionDialogos guion;
    QWidget ventana;
    // The window owns both widgets and deletes them with itself.
    auto *control = new FhOcx(&ventana);
    auto *otro = new QLineEdit(&ventana);
    ventana.show();
    ventana.activateWindow();
    // Focus events reach the boxes only in an active window; without this wait the copy on leaving
    // might never run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QLineEdit *desde = control->txtFechas[0];
    desde->setFocus();
    QTest::keyClicks(desde, QStringLiteral("0x1/03/2024a"));
    EXPECT_EQ(desde->text(), QStringLiteral("01/03/2024"));
    desde->clear();
    QTest::keyClicks(desde, QStringLiteral("1.2"));
    EXPECT_EQ(desde->text(), QStringLiteral("1,2"));

    desde->setText(QStringLiteral("abc"));
    control->txtFechas[1]->setText(QStringLiteral("02/03/2024"));
    // Only the first box loses the focus here, yet the second one's text, set by code, is copied
    // too.
    otro->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(control->Fh_Desde, QStringLiteral("abc"));
    EXPECT_EQ(control->Fh_Hasta, QStringLiteral("02/03/2024"));
    EXPECT_TRUE(guion->Mostrados().empty());
}
