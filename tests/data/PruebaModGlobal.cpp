#include "DialogosGuion.h"
#include "ModGlobal.h"
#include "Recordset.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Articles with every kind of code the search looks at (ids and codes stored 25 wide,
// digits to the right, others to the left).
class BusquedaArticulo : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        Ejecutar(uR"(
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA,
    CODIGOBARRADUN, UD_TTE, CODIGOBARRA2, UMCB2, CODIGOARTPROVEEDOR, CUENTAPROVEEDOR) VALUES
  (printf('%25s', '34'), 'ART 34', 'UN  ', '   1', printf('%25s', '7790000000345'),
    printf('%25s', '17790000000342'), 'CJ  ', printf('%25s', '4000000000017'), 'PK  ',
    printf('%-25s', 'PR-9.1'), '2110101');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) VALUES
  (printf('%25s', '123'), 'ART 123 KG', 'KG  ', '   2'),
  (printf('%25s', '2001230012505'), 'ETIQUETA COMO ID', 'UN  ', '   1'),
  (printf('%-25s', 'O''HIGGINS'), 'CON APOSTROFO', 'UN  ', '   1');
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD)
  VALUES ('   7', 'C', printf('%25s', '123'), printf('%-25s', 'XP-77'), 'KG  ');
)"_s);
    }

    struct Resultado
    {
        bool hallado = false;
        QString codigo;
        double cantidad = 0;
        Moneda importe;
        QString lote = u"-"_s;
        QString descripcion = u"-"_s;
        QString unidad;
        bool porCodigoBarra = true;
    };

    Resultado Buscar(const QString &codigo, bool porCodigoBarra = false,
        const QString &cuentaProv = {}, const QString &lista = {})
    {
        Resultado r;
        r.codigo = codigo;
        r.porCodigoBarra = porCodigoBarra;
        int modo = 0;
        r.hallado = ExisteArticulo(r.codigo, &rs, true, r.porCodigoBarra, r.descripcion, cuentaProv,
            r.unidad, lista, r.cantidad, r.importe, r.lote, u""_s, modo);
        r.codigo = r.codigo.trimmed();
        return r;
    }

    Recordset rs;
};

TEST_F(BusquedaArticulo, TablaDeCodigos)
{
    Sesion::Actual().gAsignacionAutomaticaLoteING = true;
    struct Caso
    {
        const char16_t *tecleado;
        bool porCodigoBarra;
        const char16_t *cuenta;
        const char16_t *lista;
        bool hallado;
        const char16_t *codigo;
        double cantidad;
        const char16_t *lote;
        const char16_t *unidad;
    };
    const Caso casos[] = {
        {u"34", false, u"", u"", true, u"34", 0, u"-", u"UN"},
        {u"7790000000345", false, u"", u"", true, u"34", 0, u"-", u"UN"},
        {u"7790000000345", true, u"", u"", true, u"34", 0, u"-", u"UN"},
        {u"3*7790000000345", false, u"", u"", true, u"34", 3, u"-", u"UN"},
        // "*" with no quantity: searched as typed, quantity 0.
        {u"*7790000000345", false, u"", u"", false, u"*7790000000345", 0, u"-", u""},
        // package and alternative barcodes
        {u"17790000000342", false, u"", u"", true, u"34", 0, u"-", u"UN"},
        {u"4000000000017", false, u"", u"", true, u"34", 0, u"-", u"UN"},
        // batch prefixes
        {u"125A7790000000345", false, u"", u"", true, u"34", 0, u"125", u"UN"},
        {u"a7790000000345", false, u"", u"", true, u"34", 0, u"", u"UN"},
        {u"12A34", false, u"", u"", true, u"34", 0, u"12", u"UN"},
        {u"ABC", false, u"", u"", false, u"ABC", 0, u"-", u""},
        // supplier code: through a C price list, directly, and not without the account
        {u"XP-77", false, u"2110101", u"7", true, u"123", 0, u"-", u"KG"},
        {u"PR-9.1", false, u"2110101", u"", true, u"34", 0, u"-", u"UN"},
        {u"PR-9.1", false, u"", u"", false, u"PR-9.1", 0, u"-", u""},
        // a "-2" label without a template: searched without its "-"
        {u"-2001230012505", false, u"", u"", true, u"2001230012505", 0, u"-", u"UN"},
        // an apostrophe is a character of the code, not of the statement
        {u"O'HIGGINS", false, u"", u"", true, u"O'HIGGINS", 0, u"-", u"UN"},
        {u"x' OR '1'='1", false, u"", u"", false, u"x' OR '1'='1", 0, u"-", u""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.tecleado).toStdString());
        const Resultado r = Buscar(QString::fromUtf16(c.tecleado), c.porCodigoBarra,
            QString::fromUtf16(c.cuenta), QString::fromUtf16(c.lista));
        EXPECT_EQ(r.hallado, c.hallado);
        EXPECT_EQ(r.codigo, QString::fromUtf16(c.codigo));
        EXPECT_DOUBLE_EQ(r.cantidad, c.cantidad);
        EXPECT_EQ(r.lote, QString::fromUtf16(c.lote));
        EXPECT_EQ(r.unidad.trimmed(), QString::fromUtf16(c.unidad));
        if (c.hallado) {
            EXPECT_NE(r.descripcion, u"-"_s);
        }
    }
}

TEST_F(BusquedaArticulo, CodigosCortosVaciosYPaquete)
{
    // Blank: nothing changes.
    Resultado vacio = Buscar(u"   "_s, true);
    EXPECT_FALSE(vacio.hallado);
    EXPECT_TRUE(vacio.porCodigoBarra);
    EXPECT_EQ(vacio.descripcion, u"-"_s);
    // Three characters are never searched as a barcode.
    const Resultado corto = Buscar(u"123"_s, true);
    EXPECT_TRUE(corto.hallado);
    EXPECT_FALSE(corto.porCodigoBarra);
    EXPECT_EQ(corto.descripcion, u"ART 123 KG"_s);
    // The package barcode's row carries the package unit in its last column.
    ASSERT_TRUE(Buscar(u"17790000000342"_s).hallado);
    ASSERT_TRUE(rs.Abierto());
    EXPECT_EQ(rs.Fields(rs.FieldsCount() - 1).Value().toString().trimmed(), u"CJ"_s);
    EXPECT_EQ(rs.Valor(u"UDBASE"_s).toString().trimmed(), u"UN"_s);
}

TEST_F(BusquedaArticulo, EtiquetasDeBalanza)
{
    auto &estado = Sesion::Actual().Modulo<EstadoBusquedaArticulo>();
    estado.gPlantillaBalanza = u"2CCCCCTTTTTT0"_s;
    estado.gDecimalesBalanza = u"2"_s;
    Ejecutar(u"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) "
             "VALUES (printf('%25s', '00123'), 'POR ETIQUETA', 'UN  ')"_s);

    Resultado r = Buscar(u"2001230012505"_s);
    EXPECT_TRUE(r.hallado);
    EXPECT_EQ(r.codigo, u"00123"_s);
    EXPECT_EQ(r.importe, Moneda::DesdeCrudo(125000)); // 1250 / 100
    EXPECT_DOUBLE_EQ(r.cantidad, 1);
    r = Buscar(u"-2001230012505"_s);
    EXPECT_EQ(r.codigo, u"00123"_s);
    EXPECT_EQ(r.importe, Moneda::DesdeCrudo(-125000));
    EXPECT_DOUBLE_EQ(r.cantidad, -1);

    // A quantity template on an article not sold by the kilo: the quantity is the sign.
    Sesion::Actual().gUnidadKG = u"KG"_s;
    estado.gPlantillaBalanza = u"0CCCCCQQQQQ"_s;
    r = Buscar(u"0000123543210"_s);
    EXPECT_TRUE(r.hallado);
    EXPECT_EQ(r.codigo, u"00123"_s);
    EXPECT_DOUBLE_EQ(r.cantidad, 1);
    // A code starting "77" is never a label.
    r = Buscar(u"7790000000345"_s);
    EXPECT_EQ(r.codigo, u"34"_s);
    EXPECT_TRUE(r.importe.EsCero());
}

// The label shapes look at the code's first characters as they stand, blanks included,
// and a template is known by its exact name.
TEST_F(BusquedaArticulo, EtiquetasConBlancos)
{
    auto &estado = Sesion::Actual().Modulo<EstadoBusquedaArticulo>();
    Sesion::Actual().gUnidadKG.clear();
    struct Caso
    {
        const char16_t *plantilla;
        const char16_t *tecleado;
        const char16_t *codigo;
        double cantidad;
    };
    const Caso casos[] = {
        {u"2CCCCCTTTTTT0", u"2123456789012", u"12345", 1},
        // a blank before a 13-digit "0" or "-0" code: not a label shape
        {u"2CCCCCTTTTTT0", u" 0123456789012", u"0123456789012", 0},
        {u"2CCCCCTTTTTT0", u" -012345678901", u"-012345678901", 0},
        // a name with blanks around it is no template
        {u" 2CCCCCTTTTTT0", u"2123456789012", u"2123456789012", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.plantilla).toStdString() + " / "
            + QString::fromUtf16(c.tecleado).toStdString());
        estado.gPlantillaBalanza = QString::fromUtf16(c.plantilla);
        const Resultado r = Buscar(QString::fromUtf16(c.tecleado));
        EXPECT_FALSE(r.hallado);
        EXPECT_EQ(r.codigo, QString::fromUtf16(c.codigo));
        EXPECT_DOUBLE_EQ(r.cantidad, c.cantidad);
    }
}

// Every scale template on one 13-digit label, "2123456789012" (code start 2), as typed and
// with a leading "-": the code, the quantity and the amount each template takes, with two
// label decimals. The label matches no article, so nothing else touches the results.
TEST_F(BusquedaArticulo, LasDieciochoPlantillasDeBalanza)
{
    auto &estado = Sesion::Actual().Modulo<EstadoBusquedaArticulo>();
    estado.gDecimalesBalanza = u"2"_s;
    Sesion::Actual().gUnidadKG.clear(); // the label-unit step stays out of the way
    struct Caso
    {
        const char16_t *plantilla;
        const char16_t *codigo;
        double cantidad; // for the positive label
        double importe;
        bool cantidadConSigno; // false: the quantity is left as it was (0)
        bool importeConSigno;
    };
    const Caso casos[] = {
        {u"2CCCCCTTTTTT0", u"12345", 1, 6789.01, true, true},
        {u"0CCCCCPPPPPP", u"12345", 567.89, 0, true, false},
        {u"0CCCCCTTTTT", u"23456", 1, 789.01, true, true},
        {u"CCCCCTTTTTT", u"12345", 1, 789.01, true, true},
        {u"CCCC0TTTTTT", u"1234", 1, 0, true, false},
        {u"CCCCCCTTTTT", u"123456", 1, 789.01, true, false},
        {u"CCCCC0PPPPP", u"1234", 0, 0, false, false},
        {u"CCCCC0QQQQQ", u"12345", 0, 0, false, false},
        {u"CCCCCCPPPPP", u"123456", 78.901, 0, true, false},
        {u"CCCCCTTTTT", u"23456", 1, 789.01, true, false},
        {u"CCCCTTTTT", u"3456", 1, 789.01, true, false},
        {u"CCCCCCQQQQQ", u"123456", 789.01, 0, true, false},
        {u"00CCCCPPPPP", u"3456", 78.901, 0, true, false},
        {u"00CCCCQQQQQ", u"3456", 789.01, 0, true, false},
        {u"0CCCCCPPPPP", u"23456", 78.901, 0, true, false},
        {u"0CCCCCQQQQQ", u"23456", 789.01, 0, true, false},
        {u"7CCCPPPPPP", u"234", 78.901, 0, true, false},
        {u"CCCCCPPPPPP", u"23456", 78.901, 0, true, false},
    };
    for (const Caso &c : casos) {
        estado.gPlantillaBalanza = QString::fromUtf16(c.plantilla).toLower(); // any case
        for (const int signo : {1, -1}) {
            SCOPED_TRACE(QString::fromUtf16(c.plantilla).toStdString() + (signo < 0 ? " -" : ""));
            const Resultado r = Buscar(signo < 0 ? u"-2123456789012"_s : u"2123456789012"_s);
            EXPECT_FALSE(r.hallado);
            EXPECT_EQ(r.codigo, QString::fromUtf16(c.codigo));
            EXPECT_NEAR(r.cantidad, c.cantidad * (c.cantidadConSigno ? signo : 1), 1e-9);
            EXPECT_EQ(r.importe,
                *Moneda::Leer(QString::number(c.importe * (c.importeConSigno ? signo : 1), 'f', 2)
                                  .replace(u'.', u',')));
        }
    }
}

// Where each label shape starts its code and which sign it gives, read through one template
// ("0CCCCCPPPPP": five code digits after the first, a quantity in thousandths after them).
// A "-0" label of 13 loses its "-" and keeps the sign.
TEST_F(BusquedaArticulo, ComienzoYSignoDeCadaFormaDeEtiqueta)
{
    auto &estado = Sesion::Actual().Modulo<EstadoBusquedaArticulo>();
    estado.gPlantillaBalanza = u"0CCCCCPPPPP"_s;
    Sesion::Actual().gUnidadKG.clear();
    struct Caso
    {
        const char16_t *tecleado;
        const char16_t *codigo;
        double cantidad;
    };
    const Caso casos[] = {
        {u"-012345678901", u"12345", -67.89}, // 13 with "-0": 12 once the sign is taken
        {u"012345678901", u"12345", 67.89}, // 12 with "0"
        {u"0123456789012", u"23456", 78.901}, // 13 with "0"
        {u"7123456789012", u"23456", 78.901}, // 13 with "7"
        {u"2123456789012", u"23456", 78.901}, // 13 with "2"
        {u"-2123456789012", u"23456", -78.901}, // 14 with "-2"
        {u"-0123456789012", u"-0123456789012", 0}, // 14 with "-0": no label shape
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.tecleado).toStdString());
        const Resultado r = Buscar(QString::fromUtf16(c.tecleado));
        EXPECT_FALSE(r.hallado);
        EXPECT_EQ(r.codigo, QString::fromUtf16(c.codigo));
        EXPECT_NEAR(r.cantidad, c.cantidad, 1e-9);
    }
}

TEST_F(BusquedaArticulo, UnidadDeNegocioDistinta)
{
    Sesion &s = Sesion::Actual();
    s.Modulo<EstadoBusquedaArticulo>().programasVenta = {Sesion::NombreEjecutable() + u".EXE"_s};
    s.gRazonSocialPorUneg = true;
    s.gUNegocio = u"   1"_s;
    GuionDialogos guion;
    guion->MsgBox(vb::OK, u"unidad de negocio distinta"_s);
    QString codigo = u"123"_s, descripcion, unidad, lote;
    bool barra = false;
    double cantidad = 0;
    Moneda importe;
    int modo = 0;
    EXPECT_FALSE(ExisteArticulo(codigo, nullptr, true, barra, descripcion, {}, unidad, {}, cantidad,
        importe, lote, u"FC"_s, modo));
    modo = 1;
    codigo = u"123"_s;
    EXPECT_TRUE(ExisteArticulo(codigo, nullptr, true, barra, descripcion, {}, unidad, {}, cantidad,
        importe, lote, u"FC"_s, modo));
    EXPECT_EQ(modo, 2);
    codigo = u"123"_s;
    modo = 0;
    EXPECT_TRUE(ExisteArticulo(codigo, nullptr, true, barra, descripcion, {}, unidad, {}, cantidad,
        importe, lote, u"NP"_s, modo));
    // A unit that differs in letter case alone is the same unit: no message.
    Ejecutar(u"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) "
             "VALUES (printf('%25s', '456'), 'ART 456', 'UN  ', '   b')"_s);
    s.gUNegocio = u"   B"_s;
    codigo = u"456"_s;
    EXPECT_TRUE(ExisteArticulo(codigo, nullptr, true, barra, descripcion, {}, unidad, {}, cantidad,
        importe, lote, u"FC"_s, modo));
    EXPECT_EQ(guion->Mostrados().size(), 1u);
}

} // namespace
