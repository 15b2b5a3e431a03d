// A demo invoice reprinted with its form, on the demo database as the program's start
// creates it.

#include "ArchivosPdf.h"
#include "ImpresionEnPdf.h"
#include "ModImprimirGenerico.h"
#include "SesionDePrueba.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FacturaDemo : public SesionDePrueba
{
};

} // namespace

// Each goods line shows its quantity and unit under "Cant." and "Unidad", its unit price
// under "Precio" and its amount under "Importe", in the order the lines were entered: FC 101
// carries four bundles of flour at 275,00, then one of sugar at 400,00.
TEST_F(FacturaDemo, LasLineasMuestranCantidadUnidadPrecioEImporte)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("factura.pdf"));
    ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/FC.RPT"));
    QString tc = QStringLiteral("FC");
    ASSERT_TRUE(ReimprimirComprobante(tc, QStringLiteral("000100000101A"), {}, {}));
    const QString texto = TextoPdf(pdf);
    qsizetype desde = 0;
    for (const char *linea : {"HARINA 000 X 50 KG\\s+4\\s+BL\\s+275,00\\s+1100,00\\s",
             "AZUCAR COMUN X 50 KG\\s+1\\s+BL\\s+400,00\\s+400,00\\s"}) {
        const auto hallada = QRegularExpression(QString::fromLatin1(linea)).match(texto, desde);
        ASSERT_TRUE(hallada.hasMatch()) << linea << "\n" << texto.toStdString();
        desde = hallada.capturedEnd();
    }
}

// Every goods line of the demo is priced per unit: its quantity times its price is its
// amount, and the amounts of a voucher's lines add up to the voucher's amount.
TEST_F(FacturaDemo, LasLineasSumanElImporteDelComprobante)
{
    EXPECT_GT(Cuenta(QStringLiteral("FROM V_MV_CPTEINSUMOS")), 0);
    EXPECT_TRUE(
        FilasSon(QStringLiteral("SELECT TC, IDCOMPROBANTE, IDARTICULO FROM V_MV_CPTEINSUMOS "
                                "WHERE ROUND(CANTIDAD * IMPORTE, 2) <> ROUND(TOTAL, 2)"),
            {}));
    EXPECT_TRUE(FilasSon(
        QStringLiteral("SELECT c.TC, c.IDCOMPROBANTE, c.IMPORTE, SUM(i.TOTAL) FROM V_MV_CPTE c "
                       "JOIN V_MV_CPTEINSUMOS i ON i.TC = c.TC AND i.IDCOMPROBANTE = "
                       "c.IDCOMPROBANTE AND i.IDCOMPLEMENTO = c.IDCOMPLEMENTO GROUP BY c.TC, "
                       "c.IDCOMPROBANTE, c.IMPORTE HAVING ROUND(SUM(i.TOTAL), 2) <> "
                       "ROUND(c.IMPORTE, 2)"),
        {}));
}
