/*
 * Checks the date taken from the server and the fallback used without one, which is either the
 * workstation clock or the configured operating date. The fixture uses a database without the demo
 * data and installs a dialog script with no steps, so an unexpected message box fails the test.
 */
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "FechaServidor.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FechaServidor : public SesionDePrueba
{
protected:
    FechaServidor()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
    }
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }
    static bool EntreAhoras(const QDateTime &antes, const QDateTime &valor)
    {
        // The upper bound is read after the value was obtained. The lower one gives a second of
        // slack because the value has no milliseconds: taken at 10:00:05.700 it reads
        // 10:00:05.000, earlier than antes but not than 10:00:04.700.
        const QDateTime despues = QDateTime::currentDateTime();
        return valor.time().msec() == 0 && valor >= antes.addSecs(-1) && valor <= despues;
    }

    QTemporaryDir temporal;
    GuionDialogos guion;
};

TEST_F(FechaServidor, LaFechaDelServidorAlSegundo)
{
    const QDateTime antes = QDateTime::currentDateTime();
    // The leading :: picks the global function; inside the test the bare name means the fixture
    // class.
    const QDateTime fecha = ::FechaServidor();
    ASSERT_TRUE(fecha.isValid());
    EXPECT_TRUE(EntreAhoras(antes, fecha)) << fecha.toString().toStdString();
}

TEST_F(FechaServidor, SinServidorElRelojOLaFechaDeOperacion)
{
    auto &s = Sesion::Actual();
    const struct
    {
        bool usarFechaDia;
        const char *fechaOper;
        QDateTime esperado; // invalid: the workstation clock
    } casos[] = {
        {false, "15/08/2023", {}}, {true, "15/08/2023", QDateTime(QDate(2023, 8, 15), QTime(0, 0))},
        {true, " 1/2/24 ", QDateTime(QDate(2024, 2, 1), QTime(0, 0))}, {true, "", {}},
        {true, "mañana", {}}, {true, nullptr, {}}, // no row
        {true, "10:30", {}}, // a time alone is no operating date
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fechaOper ? caso.fechaOper : "sin fila");
        // Each case starts without the row left by the one before; a null fechaOper then skips the
        // write below.
        ASSERT_TRUE(GrabaDfg(QStringLiteral("FECHAOPERHASTA"), QString(), {}, false,
            QStringLiteral("DATOS"), true, true));
        if (caso.fechaOper) {
            ASSERT_TRUE(GrabaDfg(QStringLiteral("FECHAOPERHASTA"),
                QString::fromUtf8(caso.fechaOper), {}, false, QStringLiteral("DATOS"), false));
        }
        s.gUtilizarFechaDia = caso.usarFechaDia;
        const QDateTime antes = QDateTime::currentDateTime();
        const QDateTime fecha = FechaSinServidor();
        if (caso.esperado.isValid())
            EXPECT_EQ(fecha, caso.esperado);
        else
            EXPECT_TRUE(EntreAhoras(antes, fecha));
    }

    // A server that does not answer: the fall-back, with no message.
    s.gBD().SetConectado(false);
    // The last case left "10:30" stored, which is no operating date, so the clock is expected even
    // with this flag on.
    s.gUtilizarFechaDia = true;
    const QDateTime antes = QDateTime::currentDateTime();
    EXPECT_TRUE(EntreAhoras(antes, ::FechaServidor()));
}

} // namespace
