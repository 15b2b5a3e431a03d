/*
 * Tests DefineConsulta, which picks the description columns, code column and extra column for a
 * table by its name and may then run the lookup with them. Its string parameters go in and come
 * out. With no definitions file and the flag false, they return the column names themselves; when
 * a lookup runs, the code and extra parameters return the chosen row's values, or nothing after a
 * cancel. Calling Motor() writes the definitions file, so whether a test calls it decides which
 * path it takes. Where a lookup runs, a dialog script plays the operator.
 */
#include "ConsultasPrueba.h"
#include "DefineConsulta.h"
#include "TeclasWindows.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class DefineConsultaPrueba : public ConsultasPrueba
{
};

TEST_F(DefineConsultaPrueba, ReglasPorNombre)
{
    // One rule: the table name passed in, then the three texts expected back. The last field is
    // null where the table name must return unchanged.
    struct Caso
    {
        const char *tabla;
        const char *descripciones;
        const char *campo;
        const char *extra;
        const char *tablaDespues;
    };
    // The empty extra texts are results too: such a rule has to erase the "E" passed in.
    // TA_COMPROBANTES and v_ta_cpte both end as VT_TA_Cpte. The descriptions may be a list of
    // several columns, as for MA_VEHICULOS, where PATENTE is also the code column. Brackets are
    // part of the name: "[MA_CAMIONES]" has a rule and keeps its brackets.
    const Caso casos[] = {
        {"vt_clientes", "Razon_Social", "Codigo", "", "vt_clientes"},
        {"TA_COMPROBANTES", "Descripcion", "Codigo", "", "VT_TA_Cpte"},
        {"v_ta_cpte", "Descripcion", "Codigo", "", "VT_TA_Cpte"},
        {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", "", nullptr},
        {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", "", nullptr},
        {"V_TA_UnidadNegocio", "DESCRIPCION", "CODIGO", "", nullptr},
        {"V_ta_PoliticaPrecios", "Descripcion", "codigo", "", nullptr},
        {"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", "", nullptr},
        {"V_TA_Cajas", "DESCRIPCION", "IDCajas", "", nullptr},
        {"V_TA_Bancos", "DESCRIPCION", "IDBanco", "", nullptr},
        {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", "", nullptr},
        {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
        {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", "", nullptr},
        {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", "", nullptr},
        {"P_TA_Areas", "Descripcion", "IDAreas", "", nullptr},
        {"P_TA_TITULOs", "Descripcion", "IDTITULO", "", nullptr},
        {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", "", nullptr},
        {"P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", "", nullptr},
        {"P_SINDICATOS", "Descripcion", "IdSindicato", "", nullptr},
        {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", "", nullptr},
        {"TA_Rubros", "DESCRIPCION", "IDRubro", "", nullptr},
        {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
        {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", "", nullptr},
        {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
        {"V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE", nullptr},
        {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION", nullptr},
        {"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES", nullptr},
        {"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION", nullptr},
        {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE", nullptr},
        {"MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES", nullptr},
        {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE", nullptr},
        {"MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO", nullptr},
        {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION", nullptr},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", "", nullptr},
        {"TA_CPRA_VTA", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
        {"ta_codigospostales", "LOCALIDAD", "cp", "LOCALIDAD", nullptr},
        {"ma_proveedores", "Razon_Social", "Codigo", "Razon_Social", nullptr},
        {"MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal", nullptr},
        {"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion", nullptr},
        {"[MA_CAMIONES]", "nombre", "Codigo", "nombre", nullptr},
        {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO", nullptr},
        // Unknown names keep the caller's values.
        {"MV_VIAJES", "D", "C", "E", nullptr},
        {"[MA_OTRA]", "D", "C", "E", nullptr},
        {"V_DESCONOCIDA", "D", "C", "E", nullptr},
    };
    // No query-definition file: the parameters hold the definitions and no lookup runs.
    GuionDialogos guion;
    // Motor() must not be called in this test, because it would write the definitions file and the
    // parameters would then return a chosen row instead of column names.
    for (const auto &c : casos) {
        QString tabla = QString::fromLatin1(c.tabla);
        // The marker letters match no column in the rules, so a parameter that a rule failed to
        // set shows up as "D", "C" or "E".
        QString d = QStringLiteral("D"), campo = QStringLiteral("C"), extra = QStringLiteral("E");
        QString condicion;
        DefineConsulta(tabla, d, campo, extra, false, condicion);
        EXPECT_EQ(d, QLatin1String(c.descripciones)) << c.tabla;
        EXPECT_EQ(campo, QLatin1String(c.campo)) << c.tabla;
        EXPECT_EQ(extra, QLatin1String(c.extra)) << c.tabla;
        // The table is passed by reference, so a renamed one reaches the caller as well.
        EXPECT_EQ(tabla, QLatin1String(c.tablaDespues ? c.tablaDespues : c.tabla)) << c.tabla;
    }
}

TEST_F(DefineConsultaPrueba, RutaDeDefinicionesDevuelveElElegido)
{
    Motor(); // writes the definitions file
    {
        // A table without definition is listed by the fallback query.
        GuionDialogos guion;
        // The statement is put together from the rule for the renamed table: description column,
        // code column, then VT_TA_Cpte. The spaces at its end are part of the comparison.
        guion->Dialogo([&](QDialog &d) {
            auto &f = Lista(d);
            EXPECT_EQ(
                f.SqlInicial(), QStringLiteral("select Descripcion,Codigo from VT_TA_Cpte  "));
            // Typing in the search box brings the wanted row to be the one accepted, so no row is
            // selected by hand.
            QTest::keyClicks(f.CmbSearch[0]->lineEdit(), QStringLiteral("remito"));
            f.CmdAceptar->click();
            // The clicked button has already set the form's result, and returning it tells the
            // lookup whether the operator accepted or cancelled.
            return f.result();
        });
        QString tabla = QStringLiteral("TA_COMPROBANTES"), d, campo, extra, condicion;
        DefineConsulta(tabla, d, campo, extra, false, condicion);
        EXPECT_EQ(tabla, QStringLiteral("VT_TA_Cpte"));
        // The parameter first stood for the column Codigo and now holds the chosen code. It is
        // trimmed because the value may come back padded with spaces.
        EXPECT_EQ(campo.trimmed(), QStringLiteral("RM"));
        EXPECT_TRUE(extra.isEmpty());
    }
    {
        // Customers return CODIGO; a cancel returns nothing.
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            auto &f = static_cast<Lib_FrmCons3 &>(d);
            EXPECT_EQ(f.CampoDevuelto, QStringLiteral("CODIGO"));
            f.CmdCancelar->click();
            return f.result();
        });
        // The "x" is there to show that a cancel empties the extra parameter and does not just
        // leave it alone.
        QString tabla = QStringLiteral("vt_clientes"), d, campo, extra = QStringLiteral("x"),
                condicion;
        DefineConsulta(tabla, d, campo, extra, false, condicion);
        // Nor may the rule's column name "Codigo" be left here, as the caller would read it as a
        // chosen code.
        EXPECT_TRUE(campo.isEmpty());
        EXPECT_TRUE(extra.isEmpty());
    }
    {
        // The second field comes back through Valores.
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            auto &f = Lista(d);
            // The rule's extra column is handed to the form as a further field to return.
            EXPECT_EQ(f.CmpsDevueltos, QStringList{QStringLiteral("NOMBRE")});
            // The first row will do, since the checks below ask only that its values are filled
            // in.
            f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
            f.CmdAceptar->click();
            return f.result();
        });
        QString tabla = QStringLiteral("V_TA_VENDEDORES"), d, campo, extra, condicion;
        DefineConsulta(tabla, d, campo, extra, false, condicion);
        EXPECT_FALSE(campo.trimmed().isEmpty());
        EXPECT_FALSE(extra.trimmed().isEmpty());
        // The column name went in through the rule; what comes out must be the seller's name from
        // the row.
        EXPECT_NE(extra, QStringLiteral("NOMBRE"));
    }
}

TEST_F(DefineConsultaPrueba, RutaDirectaSinArchivoDeDefiniciones)
{
    // Motor() is not called here, so there is no definitions file. The true passed below makes the
    // lookup run all the same, where false would only return the column names.
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        EXPECT_EQ(f.SqlInicial(), QStringLiteral("select Razon_Social,Codigo from vt_clientes  "));
        QTest::keyClicks(f.CmbSearch[0]->lineEdit(), QStringLiteral("lopez"));
        f.CmdAceptar->click();
        return f.result();
    });
    // The extra parameter starts filled, so that its being empty at the end proves it was cleared.
    QString tabla = QStringLiteral("vt_clientes"), d, campo, extra = QStringLiteral("x"), condicion;
    DefineConsulta(tabla, d, campo, extra, true, condicion);
    // The code of the row found by typing "lopez", not the column name Codigo that the rule
    // supplies.
    EXPECT_EQ(campo, QStringLiteral("1130002"));
    EXPECT_TRUE(extra.isEmpty()) << "rule 1 has no second field";
}

} // namespace
