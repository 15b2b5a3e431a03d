#include "BarraEstado.h"
#include "InicializarBarraEstado.h"
#include "Recordset.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <vector>

namespace {
// The demo database with the session connected as the demo user at cash register "1".
class PruebaBarra : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        Sesion &s = Sesion::Actual();
        s.gUsuario = QStringLiteral("DEMO");
        s.gPassword = QStringLiteral("demo");
        s.gCaja = QStringLiteral("1");
    }
    static BarraEstado *Barra(QWidget &padre)
    {
        auto *barra = new BarraEstado(&padre);
        for (const char *clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"})
            barra->AgregarPanel(QString::fromLatin1(clave));
        return barra;
    }
    int Cajas(const QString &codigo)
    {
        Recordset rs;
        Bd().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM V_TA_CAJAS WHERE IDCAJAS = ")
                + Bd().FormatoSql(codigo),
            rs);
        return rs.Valor(QStringLiteral("N")).toInt();
    }
};
} // namespace

// A cash register without a row gets one, once; a second call changes the message only.
TEST_F(PruebaBarra, CreaLaCajaQueFaltaYLuegoSoloCambiaElMensaje)
{
    Sesion::Actual().gCaja = QStringLiteral("7");
    QWidget padre;
    BarraEstado *barra = Barra(padre);
    InicializarBarraEstado(*barra, QStringLiteral("hola"));
    EXPECT_EQ(barra->Panel(QStringLiteral("MENSAJE"))->text(), QStringLiteral("hola"));
    EXPECT_EQ(barra->Panel(QStringLiteral("CAJA"))->text(), QStringLiteral("7 CAJA 7"));
    EXPECT_EQ(barra->Panel(QStringLiteral("CAJA"))->toolTip(), QStringLiteral("7 CAJA 7"));
    EXPECT_EQ(Cajas(QStringLiteral("   7")), 1);

    Sesion::Actual().gUsuario.clear();
    InicializarBarraEstado(*barra, QStringLiteral("chau"));
    EXPECT_EQ(barra->Panel(QStringLiteral("MENSAJE"))->text(), QStringLiteral("chau"));
    EXPECT_EQ(barra->Panel(QStringLiteral("USUARIO"))->text(), QStringLiteral("Uid: DEMO"));
    EXPECT_EQ(Cajas(QStringLiteral("   7")), 1);

    BarraEstado *otra = Barra(padre);
    InicializarBarraEstado(*otra, QString());
    EXPECT_EQ(Cajas(QStringLiteral("   7")), 1) << "found again by its fitted code";
    EXPECT_EQ(
        otra->Panel(QStringLiteral("USUARIO"))->text(), QStringLiteral("Uid: ") + Bd().Usuario);
}

// The panels by key: the main connection's server name (empty for the embedded database,
// never its file), user, database, cash register and version with their tooltips; widths by
// position as shares of the bar, the missing seventh position skipped.
TEST_F(PruebaBarra, TextosYAnchosDeLosPaneles)
{
    QWidget padre;
    BarraEstado *barra = Barra(padre);
    barra->resize(1000, 20);
    InicializarBarraEstado(*barra, QString());
    struct Caso
    {
        const char *clave;
        QString texto;
        bool conAyuda;
    };
    const Caso casos[] = {
        {"SERVER", QStringLiteral("Srv: ") + Bd().Servidor, true},
        {"USUARIO", QStringLiteral("Uid: DEMO"), true},
        {"BASEDEDATOS", QStringLiteral("Db: ") + Bd().BaseDeDatos, true},
        {"CAJA", QStringLiteral("1 CAJA 1"), true},
        {"MENSAJE", QString(), false},
    };
    for (const auto &c : casos) {
        const QLabel *panel = barra->Panel(QString::fromLatin1(c.clave));
        EXPECT_EQ(panel->text(), c.texto) << c.clave;
        EXPECT_EQ(panel->toolTip(), c.conAyuda ? c.texto : QString()) << c.clave;
    }
    EXPECT_FALSE(barra->Panel(QStringLiteral("SERVER"))->text().contains(QStringLiteral(".db")));
    EXPECT_TRUE(barra->Panel(QStringLiteral("VERSION"))->toolTip().isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^V\.\d+\.\d+\.\d+$)"))
                    .match(barra->Panel(QStringLiteral("VERSION"))->text())
                    .hasMatch());

    const int anchos[] = {50, 150, 150, 150, 100, 100};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(barra->Panel(i + 1)->sizeHint().width(), anchos[i], 1) << "position " << i + 1;
}

// No share set and no panel text makes the window wider than it is or keeps it from
// narrowing: shares that add up to the whole or more, and a text far wider than the
// window, leave it at the size it is given; the panels share what the bar has.
TEST_F(PruebaBarra, NingunAnchoAgrandaLaVentana)
{
    struct Caso
    {
        const char *nombre;
        std::vector<double> fracciones;
        int largoTexto;
    };
    const Caso casos[] = {
        {"the whole", {0.09, 0.17, 0.17, 0.17, 0.14, 0.26}, 0},
        {"more than the whole", {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, 0},
        {"a long text", {0.05, 0.15, 0.15, 0.15, 0.10, 0.10}, 400},
        {"a long text without a share", {0.05, 0.15, 0.15, 0.15, 0.10, 0}, 400},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget ventana;
        auto *disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(new QLabel(QStringLiteral("contenido"), &ventana));
        BarraEstado *barra = Barra(ventana);
        disposicion->addWidget(barra);
        ventana.resize(600, 200);
        ventana.show();
        for (std::size_t i = 0; i < c.fracciones.size(); ++i)
            barra->SetAnchoRelativo(static_cast<int>(i) + 1, c.fracciones[i]);
        barra->Panel(QStringLiteral("MENSAJE"))->setText(QString(c.largoTexto, u'W'));
        for (const int ancho : {600, 900, 450}) {
            ventana.resize(ancho, 200);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(ventana.width(), ancho);
            EXPECT_LE(ventana.minimumSizeHint().width(), ancho);
            int paneles = 0;
            for (int i = 1; i <= barra->CantidadPaneles(); ++i)
                paneles += barra->Panel(i)->width();
            EXPECT_LE(paneles, barra->width()) << ancho;
        }
    }
}
