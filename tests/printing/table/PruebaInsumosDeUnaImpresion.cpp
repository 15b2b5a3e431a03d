#include "BaseImpresion.h"
#include "GeneraAuxiliarComprobantes.h"
#include "ServicioDialogos.h"

namespace {

// The item rows of vouchers with many lines: the settings and the articles are read once
// for the print, and the rows come out as a lookup per line gives them.
class InsumosDeUnaImpresion : public BaseImpresion
{
protected:
    // An FP-X voucher of the given VAT condition and lines (line id, article id).
    void SembrarProforma(const QString &condicionIva, const QList<std::pair<int, QString>> &lineas)
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
            "CONDICIONIVA, IMPORTE, IMPORTE_S_IVA, IMPORTEIVA, SUCURSAL, NUMERO, LETRA, UNEGOCIO, "
            "MONEDA) VALUES ('2024-12-19 00:00:00', 'FP  ', '000100000077X', 0, '1001', "
            "'FERRETERIA SUR', %1, 100, 100, 0, '0001', '00000077', 'X', '   1', '1')")
                     .arg(Bd().FormatoSql(condicionIva)));
        QStringList filas;
        for (const auto &[id, articulo] : lineas)
            filas << QStringLiteral("('FP  ', '000100000077X', 0, %1, %2, %2, 'Línea %2', "
                                    "'UN  ', 2, 100, 200, 100, 10.5)")
                         .arg(Bd().FormatoSql(articulo))
                         .arg(id);
        Ejecutar(
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
                           "IDARTICULO, SECUENCIA, ID, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
                           "TOTAL, IMPORTE_S_IVA, ALICIVA) VALUES ")
            + filas.join(QLatin1Char(',')));
    }
    static int PrepararProforma()
    {
        return Preparar(QStringLiteral("FP"), QStringLiteral("0001"), QStringLiteral("00000077"),
            QStringLiteral("X"));
    }
    static QStringList FilasIN(const QStringList &columnas)
    {
        return Filas(QString::fromLatin1(Usuario), columnas).filter(QStringLiteral("[IN]"));
    }
};

// Every line's supplier code is the one a lookup of its article by key gives, whatever the
// article's spelling, however many lines share it, and when it is missing or has none.
TEST_F(InsumosDeUnaImpresion, CodigoDeProveedorDeCadaLinea)
{
    QList<std::pair<int, QString>> lineas;
    for (int i = 1; i <= 60; ++i) {
        QString articulo = QStringLiteral("A%1").arg(i % 23);
        if (i % 7 == 0)
            articulo = articulo.toLower(); // found without regard to case
        if (i % 11 == 0)
            articulo = QStringLiteral("NOEXISTE");
        lineas.append({1000 - i * 3, articulo}); // printed in ID order
    }
    SembrarProforma(QStringLiteral("   4"), lineas);
    QStringList articulos;
    for (int a = 0; a < 23; ++a)
        articulos << (a == 5 ? QStringLiteral("('A5', 'Sin código', NULL)")
                             : QStringLiteral("('A%1', 'Art %1', ' PRV-%1 ')").arg(a));
    Ejecutar(QStringLiteral(
                 "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOARTPROVEEDOR) VALUES ")
        + articulos.join(QLatin1Char(',')));
    ASSERT_EQ(PrepararProforma(), 1);

    std::sort(lineas.begin(), lineas.end());
    QStringList esperadas;
    for (const auto &[id, articulo] : lineas) {
        const QString codigo
            = Bd().ObtenerValor(QStringLiteral("V_MA_ARTICULOS"), articulo,
                      QStringLiteral("CodigoArtProveedor"), QStringLiteral("idarticulo"))
                  .toString()
                  .trimmed();
        esperadas << QStringLiteral("[IN]")
                + (codigo.isEmpty() ? QString() : " PIEDEPAGINA=" + codigo)
                + " COLUMNA1=" + articulo;
    }
    EXPECT_EQ(FilasIN({"PIEDEPAGINA", "COLUMNA1"}), esperadas);
    EXPECT_EQ(esperadas.filter(QStringLiteral("PIEDEPAGINA=PRV-3 ")).size(), 3);
}

// "RobaIvaProforma", read once for the print, adds VAT to the proforma lines of a voucher
// of condition 1 whose stored amount has none; every line of the voucher follows it.
TEST_F(InsumosDeUnaImpresion, IvaDeLaProformaSegunElAjuste)
{
    struct Caso
    {
        const char *ajuste; // nullptr: no row
        const char *condicion;
        const char *importes;
    };
    const Caso casos[] = {
        {"SI", "   1", "COLUMNA5=110,50 COLUMNA6=221,00"},
        {"si", "1", "COLUMNA5=110,50 COLUMNA6=221,00"},
        {"SI", "   4", "COLUMNA5=100,00 COLUMNA6=200,00"},
        {"NO", "   1", "COLUMNA5=100,00 COLUMNA6=200,00"},
        {nullptr, "   1", "COLUMNA5=100,00 COLUMNA6=200,00"},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM V_MV_CPTE; DELETE FROM V_MV_CPTEINSUMOS; "
                                "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'RobaIvaProforma'"));
        if (c.ajuste)
            Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                    "('DATOS', 'RobaIvaProforma', %1)")
                         .arg(Bd().FormatoSql(QString::fromLatin1(c.ajuste))));
        SembrarProforma(QString::fromLatin1(c.condicion), {{1, "A1"}, {2, "A2"}, {3, "A3"}});
        ASSERT_EQ(PrepararProforma(), 1) << c.ajuste;
        const QString fila = QStringLiteral("[IN] ") + QString::fromLatin1(c.importes);
        EXPECT_EQ(FilasIN({"COLUMNA5", "COLUMNA6"}), QStringList({fila, fila, fila}))
            << (c.ajuste ? c.ajuste : "<sin ajuste>") << " " << c.condicion;
    }
}

// A dispatch heading is written once per voucher and text as the database compares texts:
// a repeated lot, a lot whose heading differs only in letter case and one with letters
// beyond ASCII give one row each; a second print that keeps the rows adds none.
TEST_F(InsumosDeUnaImpresion, TituloDeDespachoUnaVezPorTexto)
{
    SembrarProforma(QStringLiteral("   4"),
        {{1, "A1"}, {2, "A2"}, {3, "A3"}, {4, "A4"}, {5, "A5"}, {6, "A6"}, {7, "A7"}});
    Ejecutar(QStringLiteral(
        "UPDATE V_MV_CPTEINSUMOS SET NRO_LOTE = CASE ID WHEN 1 THEN 'L1' WHEN 2 THEN 'L1' "
        "WHEN 3 THEN 'L2' WHEN 4 THEN 'l2' WHEN 5 THEN 'L3' WHEN 6 THEN 'L3' ELSE 'L4' END;"
        "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES "
        "('L1', 'ADUANA', 'CHINA'), ('L2', 'DESPACHO A', 'BRASIL'), "
        "('l2', 'despacho a', 'brasil'), ('L3', 'ÑANDÚ SA', 'PERÚ')"));
    const QStringList esperadas = {"[IN] COLUMNA1=A1", "[XX] SECCION=L1 - ADUANA Orig.CHINA",
        "[IN] COLUMNA1=A2", "[IN] COLUMNA1=A3", "[XX] SECCION=L2 - DESPACHO A Orig.BRASIL",
        "[IN] COLUMNA1=A4", "[IN] COLUMNA1=A5", "[XX] SECCION=L3 - ÑANDÚ SA Orig.PERÚ",
        "[IN] COLUMNA1=A6", "[IN] COLUMNA1=A7"};
    const auto filas = [] {
        const QStringList todas = Filas(QString::fromLatin1(Usuario), {"SECCION", "COLUMNA1"});
        QStringList lineas;
        for (const QString &f : todas)
            if (f.startsWith(QLatin1String("[IN]")) || f.startsWith(QLatin1String("[XX]")))
                lineas << f;
        return lineas;
    };
    ASSERT_EQ(PrepararProforma(), 1);
    EXPECT_EQ(filas(), esperadas);

    QString tc = QStringLiteral("FP");
    ASSERT_EQ(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00000077"),
                  QStringLiteral("X"), QStringLiteral("0"), 3, {}, {}, {}, {}, {}, {}, {}, true),
        1);
    EXPECT_EQ(filas().filter(QStringLiteral("[XX]")), esperadas.filter(QStringLiteral("[XX]")));
    EXPECT_EQ(filas().filter(QStringLiteral("[IN]")).size(), 14);
}

// The rows of a print are written in one transaction of the builder's own: none is left
// open behind it, one the caller holds stays the caller's, and a message about a refused
// line waits for the operator with the rows before it already committed.
TEST_F(InsumosDeUnaImpresion, TransaccionDeLasFilas)
{
    SembrarFacturaB();
    ASSERT_EQ(Preparar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00001234"),
                  QStringLiteral("B")),
        1);
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
    EXPECT_EQ(FilasIN({"COLUMNA1"}).size(), 3);

    Bd().Conexion().Execute(QStringLiteral("BEGIN TRANSACTION"));
    ASSERT_TRUE(Bd().Conexion().EnTransaccion());
    ASSERT_EQ(Preparar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00001234"),
                  QStringLiteral("B")),
        1);
    EXPECT_TRUE(Bd().Conexion().EnTransaccion());
    Bd().Conexion().Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(FilasIN({"COLUMNA1"}).size(), 3); // the rows of the first print, as they were

    class DialogosQueMiran : public DialogosGuion
    {
    public:
        int MsgBox(const QString &texto, int botones, const QString &titulo) override
        {
            abierta = Bd().Conexion().EnTransaccion();
            filasEscritas = FilasIN({"COLUMNA1"});
            return DialogosGuion::MsgBox(texto, botones, titulo);
        }
        bool abierta = true;
        QStringList filasEscritas;
    };
    Ejecutar(
        QStringLiteral("CREATE TRIGGER RECHAZA BEFORE INSERT ON AUX_MV_CPTE WHEN NEW.COLUMNA1 = "
                       "'ART2' BEGIN SELECT RAISE(ABORT, 'Línea rechazada'); END"));
    auto propios = std::make_unique<DialogosQueMiran>();
    DialogosQueMiran &mirados = *propios;
    mirados.DialogosGuion::MsgBox(vb::OK, QStringLiteral("Línea rechazada"));
    auto anteriores = InstalarDialogos(std::move(propios));
    const int preparados = Preparar(QStringLiteral("FC"), QStringLiteral("0001"),
        QStringLiteral("00001234"), QStringLiteral("B"));
    const auto devueltos = InstalarDialogos(std::move(anteriores));
    EXPECT_EQ(preparados, 1);
    EXPECT_FALSE(mirados.Pendientes());
    EXPECT_FALSE(mirados.abierta);
    EXPECT_EQ(mirados.filasEscritas, QStringList{"[IN] COLUMNA1=ART1"});
    EXPECT_EQ(FilasIN({"COLUMNA1"}), (QStringList{"[IN] COLUMNA1=ART1", "[IN] COLUMNA1=ART3"}));
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

} // namespace
