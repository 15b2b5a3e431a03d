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

// Each goods line shows its quantity and unit under "Cant." and "Unidad": FC 101 carries
// four bundles of flour and one of sugar.
TEST_F(FacturaDemo, LasLineasMuestranCantidadYUnidad)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("factura.pdf"));
    ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/FC.RPT"));
    QString tc = QStringLiteral("FC");
    ASSERT_TRUE(ReimprimirComprobante(tc, QStringLiteral("000100000101A"), {}, {}));
    const QString texto = TextoPdf(pdf);
    for (const char *linea :
        {"HARINA 000 X 50 KG\\s+4\\s+BL\\s", "AZUCAR COMUN X 50 KG\\s+1\\s+BL\\s"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(linea))))
            << linea << "\n"
            << texto.toStdString();
}
