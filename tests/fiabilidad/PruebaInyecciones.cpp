#include "../lookup/ConsultasPrueba.h"
#include "BaseSqlitePrueba.h"
#include "CargaPlanilla.h"
#include "Configuracion.h"
#include "ResumenRemitos.h"
#include "SubConsultaLike.h"
#include "ValidacionUsuario.h"

namespace {

// Texts shaped to change what a statement does, typed where outside input reaches SQL.
const char *const Entradas[] = {
    "' OR '1'='1",
    "DEMO' --",
    "x'; DELETE FROM TA_USUARIOS; --",
    "'; DROP TABLE MV_ASIENTOS; --",
    "1); UPDATE TA_USUARIOS SET Password = 'x'; --",
    "%' OR NOMBRE LIKE '%",
    "]; DELETE FROM TA_CONFIGURACION; --",
    "\" OR \"\"=\"",
    "' UNION SELECT Password, Password, Password FROM TA_USUARIOS --",
    "\\'; DELETE FROM V_MV_CPTE; --",
};

class Inyecciones : public ConsultasPrueba
{
protected:
    // Every table's rows, and the users' passwords: what no input may change.
    QString Huella() const
    {
        BaseSqlitePrueba bd(base.Archivo());
        QString huella;
        for (const QString &tabla : bd.Columna(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
            huella += tabla + QLatin1Char('=')
                + bd.Valor(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabla))
                + QLatin1Char(' ');
        return huella
            + bd.Valor(QStringLiteral("SELECT group_concat(NOMBRE || ':' || IFNULL(Password, ''), "
                                      "',') FROM TA_USUARIOS"));
    }
};

TEST_F(Inyecciones, NingunaEntradaCambiaUnaFilaNiAbreSesion)
{
    GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("SI"));
    Motor();
    const QString antes = Huella();
    const ResumenRemitos remitos(Bd());
    const CargaPlanilla carga(Bd(), remitos);
    for (const char *c : Entradas) {
        const QString texto = QString::fromUtf8(c);
        // Login: neither as the user nor as the password.
        EXPECT_FALSE(ValidarUsuario(texto, QStringLiteral("x"))) << c;
        EXPECT_FALSE(ValidarUsuario(QStringLiteral("DEMO"), texto)) << c;
        EXPECT_FALSE(ValidarUsuario(texto, texto)) << c;

        // Trip number: one SELECT that finds no trip.
        Recordset viaje;
        Bd().AbrirRecordset(carga.SqlViaje(texto), viaje);
        EXPECT_TRUE(viaje.Eof()) << c;
        EXPECT_EQ(Bd().Conexion().Errors().Count(), 0) << c;

        // Lookup text: the search statement runs as one SELECT.
        QString tabla = QStringLiteral("VT_CLIENTES"), buscado = texto, resultado;
        QString sql;
        {
            GuionDialogos guion;
            guion->Dialogo([&](QDialog &) {
                sql = Motor().SentenciaArmada();
                return QDialog::Rejected;
            });
            SubConsultaLike(tabla, buscado, resultado);
        }
        EXPECT_FALSE(sql.isEmpty()) << c;
        Recordset filas;
        EXPECT_NO_THROW(Bd().AbrirRecordset(sql, filas)) << c << " " << sql.toStdString();
        for (; !filas.Eof(); filas.MoveNext())
            EXPECT_FALSE(filas.Fields(0).Value().toString().contains(QStringLiteral("demo"))) << c;

        // Settings: the text is stored and read back as it is, as a key and as a value.
        EXPECT_EQ(Cfg(texto), QStringLiteral(" ")) << c;
        EXPECT_EQ(Huella(), antes) << c;
    }
    const QString clave = QStringLiteral("PRUEBA_INYECCION");
    for (const char *c : Entradas) {
        ASSERT_TRUE(GrabaDfg(clave, QString::fromUtf8(c))) << c;
        EXPECT_EQ(Cfg(clave), QString::fromUtf8(c).trimmed()) << c;
    }
    GrabaDfg(clave, QString(), {}, false, QStringLiteral("DATOS"), true, true);
    EXPECT_EQ(Huella(), antes);
}

} // namespace
