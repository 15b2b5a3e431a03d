#include "BaseDePrueba.h"
#include "DialogosGuion.h"
#include "EstadoInicio.h"
#include "NombreReporte.h"
#include "ResolverArchivoReporte.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsSistema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A report folder P of its own and a fresh database with the report table, the purchase
// types FCC and IR, and the electronic-forms folder E.
class ArchivoReporte : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sesion.Conectada());
        p = reportes.path() + QLatin1Char('/');
        Sesion::Actual().Modulo<EstadoInicio>().RutaReportes = reportes.path();
        Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('FCC ', 1, 'Compras'), "
            "('IR  ', 1, 'COMPRAS'), ('FC  ', 1, 'VENTAS')");
        QDir(reportes.path()).mkdir(QStringLiteral("E"));
        QDir(reportes.path()).mkdir(QStringLiteral("Carpeta.rpt"));
        e = p + QStringLiteral("E/");
    }
    static void Sql(const char *sql)
    {
        ASSERT_TRUE(Sesion::Actual().gBD().Ejecutar(QString::fromUtf8(sql))) << sql;
    }
    static void Sql(const QString &sql)
    {
        ASSERT_TRUE(Sesion::Actual().gBD().Ejecutar(sql)) << sql.toStdString();
    }
    void Archivo(const QString &nombre) const
    {
        QFile f(reportes.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nombre.toStdString();
        f.write("<report/>");
    }
    static QString Estacion()
    {
        return clsSistema::NombreEquipo() + QLatin1Char('|') + clsSistema::NombreUsuario();
    }
    static void Reporte(const QString &nombre, const QString &a1, const QString &a2 = {},
        const QString &a3 = {}, const QString &a4 = {})
    {
        Sql(QStringLiteral(
            "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) "
            "VALUES ('%1', '%2', '%3', '%4', '%5')")
                .arg(nombre, a1, a2, a3, a4));
    }
    static void Ajuste(const QString &clave, const QString &valor)
    {
        Sql(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                .arg(clave, valor));
    }
    static QString Aviso(const QString &nombre, const QString &clave, const QString &p)
    {
        return QStringLiteral(
            "No se encuentra el Archivo %1 (%2) por favor verifique la "
            "configuración de Reportes\r\n Se tomara en su lugar el formulario %3%2.rpt")
            .arg(nombre, clave, p);
    }

    BaseDePrueba base;
    SesionEnBase sesion{base};
    QTemporaryDir reportes;
    QString p;
    QString e;
};

TEST_F(ArchivoReporte, ResolucionDeUnNombre)
{
    Archivo(QStringLiteral("FC-A.rpt"));
    Archivo(QStringLiteral("nd.rpt")); // found as ND.RPT
    Archivo(QStringLiteral("CpteCompras.RPT"));
    Archivo(QStringLiteral("FacturaA.rpt"));
    Archivo(QStringLiteral("Con Blancos.rpt"));
    struct Caso
    {
        QString archivo;
        const char *clave;
        QString esperado;
        QString aviso; // empty: none
    };
    const Caso casos[] = {
        {{}, "FC-A", p + QStringLiteral("FC-A.rpt"), {}},
        {{}, "ND-A", p + QStringLiteral("ND.RPT"), {}},
        {{}, "NC-A", p + QStringLiteral("NC-A.rpt"),
            Aviso(p + QStringLiteral(".rpt"), QStringLiteral("NC-A"), p)},
        {{}, "FCC-A", p + QStringLiteral("CpteCompras.RPT"), {}},
        {{}, "IR-OC", p + QStringLiteral("CpteCompras.RPT"), {}},
        {QStringLiteral("FacturaA"), "FC-A", p + QStringLiteral("FacturaA.rpt"), {}},
        {p + QStringLiteral("FACTURAA.RPT"), "FC-A", p + QStringLiteral("FACTURAA.RPT"), {}},
        {QLatin1Char('"') + p + QStringLiteral("FacturaA.rpt\""), "FC-A",
            QLatin1Char('"') + p + QStringLiteral("FacturaA.rpt\""), {}},
        {p + QStringLiteral("Con Blancos.rpt  "), "FC-A", p + QStringLiteral("Con Blancos.rpt  "),
            {}},
        // A folder is no report file.
        {p + QStringLiteral("Carpeta.rpt"), "FC-A", p + QStringLiteral("FC-A.rpt"),
            Aviso(p + QStringLiteral("Carpeta.rpt"), QStringLiteral("FC-A"), p)},
        // A Windows path of another machine is not there: the key's form instead.
        {QStringLiteral("C:\\Reportes\\FC.RPT"), "FC-A", p + QStringLiteral("FC-A.rpt"),
            Aviso(QStringLiteral("C:\\Reportes\\FC.RPT"), QStringLiteral("FC-A"), p)},
    };
    for (const auto &c : casos) {
        GuionDialogos guion;
        if (!c.aviso.isEmpty())
            guion->MsgBox(vb::OK, c.aviso);
        EXPECT_EQ(ResolverArchivoReporte(c.archivo, QString::fromUtf8(c.clave)), c.esperado)
            << c.clave;
        if (!c.aviso.isEmpty()) {
            ASSERT_EQ(guion->Mostrados().size(), 1u);
            EXPECT_EQ(guion->Mostrados().front().texto, c.aviso);
            EXPECT_EQ(guion->Mostrados().front().titulo, QStringLiteral("Aviso al Operador"));
            EXPECT_EQ(guion->Mostrados().front().botones, vb::Critical | vb::OKOnly);
        }
    }
}

// The workstation's row wins and resolves its empty copies as the key's form; the key's own
// row copies the copy before forward.
TEST_F(ArchivoReporte, FilaDeLaEstacionYDeLaClave)
{
    for (const char *a : {"Estacion.rpt", "FC-A.rpt", "Plana.rpt", "NotaA.rpt", "Tercera.rpt"})
        Archivo(QString::fromUtf8(a));
    Reporte(Estacion() + QStringLiteral("|FC-A"), QStringLiteral("Estacion"));
    Reporte(QStringLiteral("FC-A"), QStringLiteral("Plana"));
    Reporte(QStringLiteral("nd-a"), QStringLiteral("NotaA"), {}, QStringLiteral("Tercera"));
    GuionDialogos guion;
    std::array<QString, 4> a;
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, {}), p + QStringLiteral("Estacion.rpt"));
    EXPECT_EQ(a,
        (std::array<QString, 4>{p + QStringLiteral("Estacion.rpt"), p + QStringLiteral("FC-A.rpt"),
            p + QStringLiteral("FC-A.rpt"), p + QStringLiteral("FC-A.rpt")}));
    // A non-blank workstation switch reads the key's row like the first lookup: no copying.
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), QStringLiteral("X|Y"), a, {}),
        p + QStringLiteral("Plana.rpt"));
    EXPECT_EQ(a[1], p + QStringLiteral("FC-A.rpt"));
    EXPECT_EQ(NombreReporte(QStringLiteral("ND-A"), {}, a, {}), p + QStringLiteral("NotaA.rpt"));
    EXPECT_EQ(a,
        (std::array<QString, 4>{p + QStringLiteral("NotaA.rpt"), p + QStringLiteral("NotaA.rpt"),
            p + QStringLiteral("Tercera.rpt"), p + QStringLiteral("Tercera.rpt")}));
}

TEST_F(ArchivoReporte, LiqOpg)
{
    Archivo(QStringLiteral("OrdenPago.rpt"));
    Archivo(QStringLiteral("LiqOpg.rpt"));
    std::array<QString, 4> a;
    {
        GuionDialogos guion;
        EXPECT_EQ(
            NombreReporte(QStringLiteral("LiqOpg"), {}, a, {}), p + QStringLiteral("LiqOpg.rpt"));
        EXPECT_EQ(a[3], p + QStringLiteral("LiqOpg.rpt"));
    }
    Reporte(QStringLiteral("PG-X"), QStringLiteral("OrdenPago"), QStringLiteral("OrdenPago"));
    GuionDialogos guion;
    EXPECT_EQ(
        NombreReporte(QStringLiteral("LiqOpg"), {}, a, {}), p + QStringLiteral("OrdenPago.rpt"));
    EXPECT_EQ(a[1], p + QStringLiteral("OrdenPago.rpt"));
    EXPECT_EQ(a[2], p + QStringLiteral("LiqOpg.rpt")); // empty copy: the key's form, no copying
}

// Electronic vouchers: the form "e" + key from the configured folder, without QR before the
// start date; a unit of its own with its folder; the "EE" types; a workstation row with no
// unit keeps the table's files.
TEST_F(ArchivoReporte, FormulariosElectronicos)
{
    Ajuste(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"), e);
    for (const char *a :
        {"E/efc-e.RPT", "E/eFC-A.RPT", "E/eFC-A_SINQR.RPT", "FC-A.rpt", "FC.RPT", "Estacion.rpt"})
        Archivo(QString::fromUtf8(a));
    Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES "
        "('FC  ', '000100000090A', '2021-03-01 00:00:00'), ('FC  ', '000100000091A', '2021-02-28 "
        "10:00:00'), "
        "('EEFC', '000100000092E', '2024-05-01 00:00:00'), ('FC  ', '000200000093A', '2024-05-01 "
        "00:00:00')");
    GuionDialogos guion;
    std::array<QString, 4> a;
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, QStringLiteral("000100000090A")),
        e + QStringLiteral("eFC-A.RPT"));
    EXPECT_EQ(a[3], e + QStringLiteral("eFC-A.RPT"));
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, QStringLiteral("000100000091A ")),
        e + QStringLiteral("eFC-A_SINQR.RPT"));
    // The "EE" types are found electronic under their own type and print as FC.
    EXPECT_EQ(NombreReporte(QStringLiteral("eefc-e"), {}, a, QStringLiteral("000100000092E")),
        e + QStringLiteral("efc-e.RPT"));
    // Not electronic: the table's choice.
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, QStringLiteral("000100000099A")),
        p + QStringLiteral("FC-A.rpt"));

    // The unit of point of sale 2 issues in its own name from its own folder.
    QDir(reportes.path()).mkdir(QStringLiteral("U2"));
    Archivo(QStringLiteral("U2/eFC-A.RPT"));
    Sql(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, PDV, RUTA_REPORTE, USAEFC) VALUES "
                       "('   2', ' 0002', '%1', 1)")
            .arg(p + QStringLiteral("U2")));
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, QStringLiteral("000200000093A")),
        p + QStringLiteral("U2/eFC-A.RPT"));

    // Point of sale 1 has no unit row, and the workstation has its own row: no folder.
    Reporte(Estacion() + QStringLiteral("|FC-A"), QStringLiteral("Estacion"));
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, QStringLiteral("000100000090A")),
        p + QStringLiteral("Estacion.rpt"));
    EXPECT_EQ(a[0], p + QStringLiteral("Estacion.rpt"));
}

// Remittances of letter R: the unit's folder changes the copies only; a unit folder without
// the form keeps the table's choice; no folder: the configured one, result included.
TEST_F(ArchivoReporte, RemitosDeLetraR)
{
    Ajuste(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"), e);
    for (const char *a : {"E/RM-R.rpt", "U1/RM-R.rpt", "RM-R.rpt"}) {
        QDir(reportes.path()).mkpath(QFileInfo(reportes.filePath(QString::fromUtf8(a))).path());
        Archivo(QString::fromUtf8(a));
    }
    QDir(reportes.path()).mkdir(QStringLiteral("U3"));
    Sql(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, PDV, RUTA_REPORTE) VALUES "
                       "('   1', '0001', '%1'), ('   3', '0003', '%2'), ('   4', '0004', NULL)")
            .arg(p + QStringLiteral("U1"), p + QStringLiteral("U3")));
    Sql("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, UNEGOCIO) VALUES "
        "('RM  ', '000100000001R', 0, '1'), ('RM  ', '000300000001R', 0, '   3'), "
        "('RM  ', '000400000001r', 0, '   4')");
    GuionDialogos guion;
    std::array<QString, 4> a;
    EXPECT_EQ(NombreReporte(QStringLiteral("RM-R"), {}, a, QStringLiteral("000100000001R")),
        p + QStringLiteral("RM-R.rpt"));
    EXPECT_EQ(a[0], p + QStringLiteral("U1/RM-R.rpt"));
    EXPECT_EQ(a[3], p + QStringLiteral("U1/RM-R.rpt"));
    EXPECT_EQ(NombreReporte(QStringLiteral("RM-R"), {}, a, QStringLiteral("000300000001R")),
        p + QStringLiteral("RM-R.rpt"));
    EXPECT_EQ(a[0], p + QStringLiteral("RM-R.rpt"));
    EXPECT_EQ(NombreReporte(QStringLiteral("rm-r"), {}, a, QStringLiteral("000400000001r")),
        e + QStringLiteral("RM-R.rpt"));
    EXPECT_EQ(a[2], e + QStringLiteral("RM-R.rpt"));
}

// An electronic voucher whose date cannot be read goes to the error handler; Ignore leaves
// the table's choice.
TEST_F(ArchivoReporte, FechaIlegibleAlManejadorDeErrores)
{
    Ajuste(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"), e);
    Ajuste(QStringLiteral("FechaInicioeFacQR"), QStringLiteral("no es fecha"));
    Archivo(QStringLiteral("FC-A.rpt"));
    Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES "
        "('FC  ', '000100000090A', '2024-05-01 00:00:00')");
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("No es una fecha: no es fecha"));
    std::array<QString, 4> a;
    EXPECT_EQ(NombreReporte(QStringLiteral("FC-A"), {}, a, QStringLiteral("000100000090A")),
        p + QStringLiteral("FC-A.rpt"));
    EXPECT_TRUE(guion->Mostrados().front().titulo.contains(QStringLiteral("NombreReporte$")));
}

} // namespace
