#include "ConfigFormulario.h"
#include "DialogosGuion.h"
#include "QvDbGrid.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(QvDbGrid, AsignarUnaPropiedadLaGuardaYAvisaAlContenedor)
{
    QvDbGrid grilla;
    QSignalSpy avisos(&grilla, &QvDbGrid::PropiedadCambiada);
    grilla.SetPageSize(50);
    grilla.setProperty("CamposSel", QStringLiteral("CODIGO,NOMBRE"));
    EXPECT_EQ(grilla.PageSize(), 50);
    EXPECT_EQ(grilla.CamposSel(), QStringLiteral("CODIGO,NOMBRE"));
    ASSERT_EQ(avisos.count(), 2);
    EXPECT_EQ(avisos.at(0).at(0).toString(), QStringLiteral("PageSize"));
    EXPECT_EQ(avisos.at(1).at(0).toString(), QStringLiteral("CamposSel"));
}

TEST(QvDbGrid, ElEstadoDelFormularioGuardaYDevuelveSusPropiedades)
{
    BaseDePrueba base(true);
    GuionDialogos guion;
    const SesionEnBase sesion(base);
    ASSERT_TRUE(sesion.Conectada());
    auto &bd = Sesion::Actual().gBD();
    Sesion::Actual().gUsuario = QStringLiteral("DEMO");
    {
        QWidget form;
        form.setObjectName(QStringLiteral("FrmGrilla"));
        auto *grilla = new QvDbGrid(&form);
        grilla->setObjectName(QStringLiteral("Grilla1"));
        grilla->SetPageSize(25);
        grilla->SetCamposSel(QStringLiteral("CODIGO, 'DESCRIPCION'"));
        GuardaConfigFormulario(&form);
    }
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT TIPOOBJETO, PROPIEDAD, VALOR FROM TA_CONFIG_FORM "
                                     "WHERE NOMBRE = 'Grilla1' ORDER BY ID"),
        rs);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(
        rs.Valor(QStringLiteral("TIPOOBJETO")).toString().trimmed(), QStringLiteral("QvDbGrid"));

    QWidget form;
    form.setObjectName(QStringLiteral("FrmGrilla"));
    auto *grilla = new QvDbGrid(&form);
    grilla->setObjectName(QStringLiteral("Grilla1"));
    CargaConfigFormulario(&form);
    EXPECT_EQ(grilla->PageSize(), 25);
    EXPECT_EQ(grilla->CamposSel(), QStringLiteral("CODIGO, 'DESCRIPCION'"));
}

} // namespace
