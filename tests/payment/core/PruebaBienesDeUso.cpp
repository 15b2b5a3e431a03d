/*
 * Checks the lookup that tells whether an account is a fixed asset and fills in its two
 * depreciation accounts. The test stores four accounts, runs a table of codes through the call,
 * and ends with the account whose flag is null, which needs a scripted answer to a message box.
 */
#include "BaseNucleo.h"
#include "BienesDeUso.h"

namespace {

using BienesDeUso = BaseNucleo;

TEST_F(BienesDeUso, LaCuentaDiceSiEsUnBienYSusAmortizaciones)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, BIENES, CODIGO_DEPREC_ACUMULADA, "
        "CODIGO_DEPREC_EJERCICIO) VALUES ('1410001', 'RODADOS', 1, '1410091', '5210001'), "
        "('1410002', 'MUEBLES', 0, '1410092', NULL), ('O''HARA', 'CON APOSTROFO', 1, NULL, "
        "NULL), ('1410003', 'SIN DATO', NULL, '1410093', '5210003')"));
    struct Caso
    {
        QString cuenta;
        bool bien;
        const char *acumulada, *ejercicio;
    };
    // Blanks and a null character around the code don't hinder the match, an apostrophe is taken
    // literally, and an ordinary account still gives its accumulated account.
    const Caso casos[] = {
        {QStringLiteral("1410001"), true, "1410091", "5210001"},
        {QStringLiteral("  1410001") + QChar(0) + QStringLiteral(" "), true, "1410091", "5210001"},
        {QStringLiteral("1410002"), false, "1410092", ""},
        {QStringLiteral("O'HARA"), true, "", ""},
        {QStringLiteral("9999999"), false, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuenta.toStdString());
        // The x shows that both outputs are overwritten, with empty text for a null column or an
        // unknown account.
        QString acumulada = QStringLiteral("x"), ejercicio = QStringLiteral("x");
        EXPECT_EQ(EsBiendeUso(c.cuenta, acumulada, ejercicio), c.bien);
        EXPECT_EQ(acumulada, QString::fromLatin1(c.acumulada));
        EXPECT_EQ(ejercicio, QString::fromLatin1(c.ejercicio));
    }
    // A flag that says nothing: the error box; ignored, the accounts still come.
    dialogos->MsgBox(vb::Ignore, QStringLiteral("no dice si es un bien de uso"));
    QString acumulada, ejercicio;
    EXPECT_FALSE(EsBiendeUso(QStringLiteral("1410003"), acumulada, ejercicio));
    EXPECT_EQ(acumulada, QStringLiteral("1410093"));
}

} // namespace
