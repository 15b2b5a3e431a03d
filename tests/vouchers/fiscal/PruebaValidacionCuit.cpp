/*
 * Checks which document types count as CUIT, whether an identifier's check digit is right, and
 * when the business unit in session acts as a withholding or perception agent. The first two
 * depend on the document type code, whose description is read from TA_TIPODOCUMENTO. The agent
 * answers combine a company-wide setting with per-unit settings in TA_CONFIGURACION, which Ajuste
 * writes.
 */
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "ValidacionCuit.h"

namespace {

class ValidacionCuit : public SesionDePrueba
{
protected:
    static void Ajuste(
        const QString &clave, const QString &valor, const QString &grupo = QStringLiteral("DATOS"))
    {
        // Removes the key from whatever group holds it, so the new value is the only one a lookup
        // can find.
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = %1")
                     .arg(Bd().FormatoSql(clave)));
        Ejecutar(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES (%1, %2, %3)")
                .arg(Bd().FormatoSql(grupo), Bd().FormatoSql(clave), Bd().FormatoSql(valor)));
    }
};

const QString kCuit = QStringLiteral("   1");

TEST_F(ValidacionCuit, TiposDeDocumentoCuit)
{
    // Case, dots and outer blanks do not matter, but the rest has to match in full: ' c.u.i.t. '
    // counts, 'CUIT Nro' does not.
    Ejecutar(QStringLiteral("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES "
                            "('  10', ' c.u.i.t. '), ('  11', 'CUIT Nro'), ('  12', 'C.U.I.L'), "
                            "('  13', 'CUIL.')"));
    const struct
    {
        const char *codigo;
        bool cuit;
    } casos[] = {
        {"   1", true},
        {"   2", true},
        {"   3", false},
        {"  10", true},
        {"  11", false},
        {"  12", true},
        {"  13", true},
        {"  99", false},
        {"", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EsTipoDocumentoCuit(QString::fromLatin1(c.codigo)), c.cuit) << c.codigo;
}

TEST_F(ValidacionCuit, DigitoVerificador)
{
    // For 20-12345678-6 the ten digits are weighted 5,4,3,2,7,6,5,4,3,2 and add up to 148. 148 mod
    // 11 is 5, and 11 - 5 gives the check digit 6.
    const struct
    {
        const char *identificador;
        bool valido;
    } casos[] = {
        {"20-12345678-6", true},
        {"20123456786", true},
        {"20 12345678 6", true},
        {"20.12345678/6", true},
        {"20-12345678-6/A", true}, // 12 characters, the letter weighs nothing
        {"20-12345678-5", false},
        {"2012345678", false}, // ten digits: too short
        {"20-12345678-6-12", true}, // 13 characters: later digits weigh nothing
        {"20-12345678-6-123", false}, // 14 characters
        {"", false},
        {"33-69345023-9", true},
        {"30-50001091-2", true},
        {"30-71234567-1", true},
        {"30-71234567-0", false},
        {"27-23456789-1", true},
        {"27-23456789-2", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidaCuit(QString::fromLatin1(c.identificador), kCuit), c.valido)
            << c.identificador;
    // Other document types always pass.
    EXPECT_TRUE(ValidaCuit(QString(), QStringLiteral("   3")));
    EXPECT_TRUE(ValidaCuit(QStringLiteral("20-12345678-5"), QStringLiteral("  99")));
    EXPECT_FALSE(ValidaCuit(QStringLiteral("20-12345678-5"), QStringLiteral("   2")));
}

TEST_F(ValidacionCuit, AgentesDeRetencionYPercepcion)
{
    Sesion::Actual().gUNegocio = QStringLiteral("   1");
    const auto matriz = [&](const char *empresa, const char *empresaGan,
                            std::initializer_list<const char *> unidades) {
        // Clears the company and per-unit keys together, so no switch from an earlier case affects
        // the next one.
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE%'"));
        Ajuste(QStringLiteral("AGENTEDERETENCION"), QString::fromLatin1(empresa));
        Ajuste(QStringLiteral("AGENTEDERETENCIONGAN"), QString::fromLatin1(empresaGan));
        for (const char *u : unidades) {
            Ajuste(QStringLiteral("AGENTE_RETPERC_UN_") + QLatin1String(u), QStringLiteral("SI"),
                QStringLiteral("UNIDADES"));
            Ajuste(QStringLiteral("AGENTE_RETGAN_UN_") + QLatin1String(u), QStringLiteral("SI"),
                QStringLiteral("UNIDADES"));
        }
        return std::pair(EsAgenteRetPerc(), EsAgenteRetGanancias());
    };
    EXPECT_EQ(matriz("SI", "SI", {}), std::pair(true, true));
    EXPECT_EQ(matriz("si", "Si", {"1"}), std::pair(true, true));
    // Once some unit is switched on, the company setting no longer covers the others: only unit 2
    // is listed, so unit 1 gets false for both.
    EXPECT_EQ(matriz("SI", "SI", {"2"}), std::pair(false, false));
    // The two answers differ here: the first also needs the company setting, while for GAN the
    // unit's own switch is enough.
    EXPECT_EQ(matriz("NO", "NO", {"1"}), std::pair(false, true));
    EXPECT_EQ(matriz("NO", "NO", {}), std::pair(false, false));
    // A per-unit switch that is not "SI" does not count.
    matriz("SI", "SI", {});
    Ajuste(QStringLiteral("AGENTE_RETPERC_UN_1"), QStringLiteral("NO"), QStringLiteral("UNIDADES"));
    // With its switch at NO, unit 1 is treated as if no unit were listed, so the company-wide SI
    // applies.
    EXPECT_TRUE(EsAgenteRetPerc());
}

} // namespace
