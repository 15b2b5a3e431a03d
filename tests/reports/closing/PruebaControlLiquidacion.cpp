#include "AperturaEscritorio.h"
#include "ControlLiquidacion.h"
#include "DialectoSql.h"
#include "FixtureCierre.h"
#include "LecturaXlsx.h"
#include "Recordset.h"
#include "frmControlLiquidacion.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ControlLiquidacionSql = FixtureCierre;

QStringList Renglones(const ListaLiquidacion &l)
{
    QStringList r;
    for (const QStringList &fila : l.Textos())
        r << fila.join(u'|');
    return r;
}

// A quantity or amount cell: the es-AR text brought to 12 characters.
QString N(const char *texto)
{
    return QString::fromUtf8(texto).rightJustified(12, u' ');
}

int SinManejador(const ErrorVB &, const QString &)
{
    ADD_FAILURE() << "unexpected error";
    return vb::Abort;
}

} // namespace

// The statements as the server gets them, piece by piece: the guide as a literal, the
// detail's UNION ALL and the outer join to the articles.
TEST_F(ControlLiquidacionSql, TextosParaElServidor)
{
    const QString desde = u" from V_MV_Cpte a inner join MV_APLICACION b on a.TC = b.TCO_ORIGEN "
                          "and a.IDCOMPROBANTE = b.IDComprobante_Origen "_s
        + u" INNER JOIN V_MV_CpteInsumos c on a.tc = c.tc and a.idcomprobante = c.idcomprobante "_s
        + u" left outer join V_MA_ARTICULOS d on c.IDARTICULO = d.IDARTICULO "_s;
    const QString resumen
        = u" SELECT  IDRUBRO, TIPO, DESCRIPCION,SUM(CANT_BL_RM ) AS CANT_BL_RM, SUM(CANT_KG_RM) "
          "AS CANT_KG_RM, SUM(CANT_BL  ) AS CANT_BL , SUM(CANT_KG ) AS CANT_KG  FROM "
          "( SELECT  IDRUBRO, TIPO, DESCRIPCION,SUM(CANT_BL ) AS CANT_BL_RM, SUM(CANT_KG) AS "
          "CANT_KG_RM, 0 AS CANT_BL, 0 AS CANT_KG FROM "
          " ( select  b.IDComprobante as GuiaCarga ,  a.TC, a.IDCOMPROBANTE, a.FECHA   , "
          " c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  ,  c.CANT_KG, d.IDRUBRO , "
          "d.IdFamilia  , e.Descripcion As Tipo "_s
        + desde
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo "
          " where a.TC = 'rm' and   b.TC = 'VJ' and b.IDComprobante  = '0001''7X' "
          " ) A  GROUP BY IDRUBRO, A.Tipo, DESCRIPCION  Union "
          " SELECT  IDRUBRO, TIPO, DESCRIPCION, 0 AS CANT_BL_RM, 0 AS CANT_KG_RM, SUM(CANT_BL ) AS "
          "CANT_BL , SUM(CANT_KG) AS CANT_KG FROM "
          " ( select  b.IDComprobante as GuiaCarga ,  a.TC, a.IDCOMPROBANTE, a.FECHA   , "
          " c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  AS CANT_BL ,  c.CANT_KG   AS "
          "CANT_KG, d.IDRUBRO , d.IdFamilia  , e.Descripcion As Tipo"_s
        + desde
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo "
          " where (a.TC = 'FC' OR a.TC = 'FP' ) and   b.TC = 'VJ' and b.IDComprobante  = "
          "'0001''7X'  ) B  GROUP BY IDRUBRO, Tipo, DESCRIPCION  ) C "
          " GROUP BY IDRUBRO, Tipo, DESCRIPCION order by idrubro, tipo, descripcion"_s;
    const QString detalle
        = u" SELECT * FROM ( select  b.IDComprobante as GuiaCarga , a.CUENTA , a.NOMBRE , a.TC, "
          u"a.IDCOMPROBANTE, "
          "a.FECHA   , c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  ,  c.CANT_KG, d.IDRUBRO "
          ", d.IdFamilia  ,  e.Descripcion  as tipo, C.IMPORTE as Importe "_s
        + desde
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo "
          " where a.TC = 'rm' and   b.TC = 'VJ' and b.IDComprobante  = '0001''7X' "
          " Union ALL "
          " select b.IDComprobante as GuiaCarga , a.CUENTA , a.NOMBRE ,+ a.TC, a.IDCOMPROBANTE, "
          "a.FECHA   , "
          " c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  ,  c.CANT_KG    , d.IDRUBRO , "
          "d.IdFamilia  ,  e.Descripcion as Tipo , C.IMPORTE as Importe "_s
        + desde
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo  "
          " where  (a.TC = 'FC' OR a.TC = 'FP' ) and   b.TC = 'VJ' and b.IDComprobante  = "
          "'0001''7X'  ) L  order by  TC , CUENTA, IDCOMPROBANTE "_s;
    const auto servidor = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
    const QString guia = u"0001'7X"_s;
    EXPECT_EQ(servidor->AdaptarSql(ControlLiquidacion::SqlResumen(guia)), resumen);
    EXPECT_EQ(servidor->AdaptarSql(ControlLiquidacion::SqlDetalle(guia)), detalle);
    // Both run on the embedded engine too.
    for (const QString &sql :
        {ControlLiquidacion::SqlResumen(Guia), ControlLiquidacion::SqlDetalle(Guia)}) {
        Recordset rs;
        EXPECT_NO_THROW(Bd().AbrirRecordset(sql, rs)) << sql.toStdString();
        EXPECT_FALSE(rs.Eof());
    }
}

// "Resumido": delivered against invoiced per category, type and description, a subtotal
// per type and the total; a line without its article row and both equal delivery-note
// lines are counted.
TEST_F(ControlLiquidacionSql, ResumenConSubtotalesPorTipo)
{
    ListaLiquidacion lista;
    ControlLiquidacion::Resumen(Guia, lista, SinManejador);
    ASSERT_EQ(lista.columnas.size(), 9u);
    EXPECT_EQ(lista.columnas[3].titulo, u"Cant Bl Reparto"_s);
    EXPECT_EQ(lista.columnas[2].anchoTwips, 3500);
    const QStringList filas{
        QStringList{u""_s, u""_s, u"PAN"_s, N("0,00"), N("0,00"), N("1,00"), N("2,00"), N("-1,00"),
            N("-2,00")}
            .join(u'|'),
        QStringList{u""_s, u""_s, u"TOTALES "_s, N("0,00"), N("0,00"), N("1,00"), N("2,00"),
            N("-1,00"), N("-2,00")}
            .join(u'|'),
        QStringList{u"R1"_s, u"CARNES"_s, u"ASADO"_s, N("2,00"), N("20,00"), N("2,00"), N("18,00"),
            N("0,00"), N("2,00")}
            .join(u'|'),
        QStringList{u"CARNES"_s, u""_s, u"TOTALES CARNES"_s, N("2,00"), N("20,00"), N("2,00"),
            N("18,00"), N("0,00"), N("2,00")}
            .join(u'|'),
        QStringList{u"R1"_s, u"LACTEOS"_s, u"QUESO"_s, N("2,00"), N("10,00"), N("1,00"), N("4,00"),
            N("1,00"), N("6,00")}
            .join(u'|'),
        QStringList{u"LACTEOS"_s, u""_s, u"TOTALES LACTEOS"_s, N("2,00"), N("10,00"), N("1,00"),
            N("4,00"), N("1,00"), N("6,00")}
            .join(u'|'),
        QStringList{u"Total"_s, u""_s, u"TOTALES "_s, N("4,00"), N("30,00"), N("4,00"), N("24,00"),
            N("0,00"), N("6,00")}
            .join(u'|'),
    };
    EXPECT_EQ(Renglones(lista), filas);
    const auto &pan = lista.filas[0];
    EXPECT_EQ(pan[7].color, ControlLiquidacion::Rojo);
    EXPECT_TRUE(pan[7].negrita);
    EXPECT_EQ(pan[3].color, ControlLiquidacion::Azul);
    EXPECT_FALSE(pan[3].negrita);
    EXPECT_FALSE(pan[5].color.isValid());
    const auto &asado = lista.filas[2];
    EXPECT_EQ(asado[7].color, ControlLiquidacion::Azul) << "a zero difference is blue";
    const auto &total = lista.filas[6];
    EXPECT_TRUE(total[1].negrita);
    EXPECT_TRUE(total[5].negrita);
    EXPECT_FALSE(total[0].negrita);

    // A guide without vouchers: the headings and no row, not even "Total".
    ControlLiquidacion::Resumen(QString(), lista, SinManejador);
    EXPECT_EQ(lista.columnas.size(), 9u);
    EXPECT_TRUE(lista.filas.empty());
}

// A delivery-note line without bundles, alone under its key, reaches the summary as an empty
// sum: each statement that adds or subtracts it goes to the error box, whose answer decides;
// the type break before it and the type it carries are not part of the failing statements.
TEST_F(ControlLiquidacionSql, CantidadNulaVaAlCuadroDeError)
{
    ListaLiquidacion sinLinea;
    ControlLiquidacion::Resumen(Guia, sinLinea, SinManejador);
    const QStringList completa = Renglones(sinLinea);
    ASSERT_EQ(completa.size(), 7);
    ASSERT_TRUE(completa[3].startsWith(u"CARNES||TOTALES CARNES|"_s));
    ASSERT_TRUE(completa[4].startsWith(u"R1|LACTEOS|QUESO|"_s));
    // First of its type: the type break comes right before it.
    Ejecutar(u"INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, SECUENCIA, IDTIPO, "
             "DESCRIPCION, CANT_BL, CANT_KG, IMPORTE) VALUES ('RM', '000100000301R', 'A2', 4, "
             "'T2', 'MANTECA', NULL, 3, 0)"_s);

    // Going on leaves out only the statements that add or subtract the empty bundles (their
    // sum, the difference's sum and the difference's cell): the row is listed with its
    // 3 kg, which reach the subtotal and the total (13 kg of the type, not 10).
    const auto fila = [](std::initializer_list<QString> c) { return QStringList(c).join(u'|'); };
    QStringList seguida = completa;
    seguida.insert(4,
        fila({u"R1"_s, u"LACTEOS"_s, u"MANTECA"_s, QString(), N("3,00"), N("0,00"), N("0,00"),
            QString(), N("3,00")}));
    seguida[6] = fila({u"LACTEOS"_s, QString(), u"TOTALES LACTEOS"_s, N("2,00"), N("13,00"),
        N("1,00"), N("4,00"), N("1,00"), N("9,00")});
    seguida[7] = fila({u"Total"_s, QString(), u"TOTALES "_s, N("4,00"), N("33,00"), N("4,00"),
        N("24,00"), N("0,00"), N("9,00")});
    struct Caso
    {
        const char *nombre;
        std::vector<int> respuestas;
        QStringList filas;
    };
    const std::vector<Caso> casos{
        {"seguir", {vb::Ignore, vb::Ignore, vb::Ignore}, seguida},
        // Retry runs the failing sum again, not the row's statements before it.
        {"reintentar y seguir", {vb::Retry, vb::Ignore, vb::Ignore, vb::Ignore}, seguida},
        // Leaving: what was written before stays, without subtotal or total.
        {"anular", {vb::Abort}, completa.mid(0, 4)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        size_t preguntas = 0;
        ListaLiquidacion lista;
        ControlLiquidacion::Resumen(Guia, lista, [&](const ErrorVB &error, const QString &) {
            EXPECT_EQ(error.Number(), ErrorVB::UsoNoValidoDeNull);
            EXPECT_TRUE(error.Description().contains(u"MANTECA"_s))
                << error.Description().toStdString();
            return preguntas < caso.respuestas.size() ? caso.respuestas[preguntas++] : vb::Abort;
        });
        EXPECT_EQ(preguntas, caso.respuestas.size());
        EXPECT_EQ(Renglones(lista), caso.filas);
    }
}

// "Detallado por comprobante": the invoices' groups, "tot", two blank rows, the blue heading
// and the delivery note's lines in blue; "Total" is the line's amount times its kilograms.
TEST_F(ControlLiquidacionSql, DetallePorComprobante)
{
    ListaLiquidacion lista;
    ControlLiquidacion::Detalle(Guia, false, lista);
    ASSERT_EQ(lista.columnas.size(), 12u);
    const auto fila = [](std::initializer_list<QString> c) { return QStringList(c).join(u'|'); };
    const QString vacias = QStringList(6, QString()).join(u'|');
    const QStringList esperado{
        fila({u"1130001"_s, u"ALMACEN GARCIA"_s, u"FC"_s, u"000100000101A"_s, u"18/12/2026"_s,
            u"R1"_s, u"A1"_s, u"ASADO"_s, N("2,00"), N("18,00"), N("100,00"), N("1.800,00")}),
        fila({u"1130001"_s, u"ALMACEN GARCIA"_s, u"FC"_s, u"000100000101A"_s, u"18/12/2026"_s,
            u""_s, u"A3"_s, u"PAN"_s, N("1,00"), N("2,00"), N("50,00"), N("100,00")}),
        fila({u""_s, u"Totales"_s, vacias, N("3,00"), N("20,00"), u""_s, N("1.900,00")}),
        fila({u"1130002"_s, u"KIOSCO LOPEZ"_s, u"FC"_s, u"000100000102A"_s, u"18/12/2026"_s,
            u"R1"_s, u"A2"_s, u"QUESO"_s, N("1,00"), N("4,00"), N("200,00"), N("800,00")}),
        fila({u""_s, u"Totales"_s, vacias, N("1,00"), N("4,00"), u""_s, N("800,00")}),
        fila({u"tot"_s, u"Totales"_s, vacias, N("4,00"), N("24,00"), u""_s, N("2.700,00")}),
        QStringList(12, QString()).join(u'|'),
        QStringList(12, QString()).join(u'|'),
        fila({u""_s, u"DETALLE DE REMITOS"_s, QStringList(10, QString()).join(u'|')}),
        fila({u"1130001"_s, u"ALMACEN GARCIA"_s, u"RM"_s, u"000100000301R"_s, u"18/12/2026"_s,
            u"R1"_s, u"A1"_s, u"ASADO"_s, N("2,00"), N("20,00"), N("0,00"), N("0,00")}),
        fila({u"1130001"_s, u"ALMACEN GARCIA"_s, u"RM"_s, u"000100000301R"_s, u"18/12/2026"_s,
            u"R1"_s, u"A2"_s, u"QUESO"_s, N("1,00"), N("5,00"), N("0,00"), N("0,00")}),
        fila({u"1130001"_s, u"ALMACEN GARCIA"_s, u"RM"_s, u"000100000301R"_s, u"18/12/2026"_s,
            u"R1"_s, u"A2"_s, u"QUESO"_s, N("1,00"), N("5,00"), N("0,00"), N("0,00")}),
        fila({u""_s, u"Totales"_s, vacias, N("4,00"), N("30,00"), u""_s, N("0,00")}),
        fila({u"tot"_s, u"Totales"_s, vacias, N("4,00"), N("30,00"), u""_s, N("0,00")}),
    };
    EXPECT_EQ(Renglones(lista), esperado);
    EXPECT_TRUE(lista.filas[2][1].negrita);
    EXPECT_FALSE(lista.filas[2][0].negrita);
    EXPECT_EQ(lista.filas[8][1].color, ControlLiquidacion::Azul);
    EXPECT_EQ(lista.filas[8][10].color, ControlLiquidacion::Azul);
    EXPECT_FALSE(lista.filas[8][11].color.isValid());
    EXPECT_EQ(lista.filas[9][11].color, ControlLiquidacion::Azul);
    EXPECT_FALSE(lista.filas[9][0].color.isValid());
    EXPECT_FALSE(lista.filas[12][1].color.isValid()) << "the last group's total keeps its colour";

    // By customer the groups are runs of one account: here the same as by voucher.
    ListaLiquidacion porCliente;
    ControlLiquidacion::Detalle(Guia, true, porCliente);
    EXPECT_EQ(Renglones(porCliente), esperado);
}

// "Detallado por Cliente" groups by account where the voucher groups differ: the two
// invoices of one customer make one group there and two by voucher.
TEST_F(ControlLiquidacionSql, DetallePorClienteAgrupaPorCuenta)
{
    Ejecutar(u"INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
             "SUCURSAL, NUMERO, LETRA, ANULADO) VALUES ('2026-12-18 00:00:00', 'FC', "
             "'000100000104A', 0, '1130002', 'KIOSCO LOPEZ', '0001', '00000104', 'A', 0)"_s);
    Ejecutar(u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
             "IDCOMPROBANTE_ORIGEN) VALUES ('1130002', 'VJ', '0001', '00000007', 'X', 'FC', "
             "'0001', '00000104', 'A', 0, '000100000007X', '000100000104A')"_s);
    Ejecutar(u"INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, SECUENCIA, IDTIPO, "
             "DESCRIPCION, CANT_BL, CANT_KG, IMPORTE) VALUES ('FC', '000100000104A', 'A2', 1, "
             "'T2', 'QUESO', 1, 3, 150)"_s);
    // Account, "Totales" and the voucher of each row, up to the first "tot".
    const auto grupos = [](const ListaLiquidacion &l) {
        QStringList r;
        for (const QStringList &f : l.Textos()) {
            if (f[0] == u"tot"_s) {
                r << u"tot "_s + f[11].trimmed();
                break;
            }
            r << (f[1] == u"Totales"_s ? u"Totales "_s + f[11].trimmed() : f[0] + u' ' + f[3]);
        }
        return r;
    };
    ListaLiquidacion porComprobante;
    ControlLiquidacion::Detalle(Guia, false, porComprobante);
    EXPECT_EQ(grupos(porComprobante),
        (QStringList{u"1130001 000100000101A"_s, u"1130001 000100000101A"_s, u"Totales 1.900,00"_s,
            u"1130002 000100000102A"_s, u"Totales 800,00"_s, u"1130002 000100000104A"_s,
            u"Totales 450,00"_s, u"tot 3.150,00"_s}));
    ListaLiquidacion porCliente;
    ControlLiquidacion::Detalle(Guia, true, porCliente);
    EXPECT_EQ(grupos(porCliente),
        (QStringList{u"1130001 000100000101A"_s, u"1130001 000100000101A"_s, u"Totales 1.900,00"_s,
            u"1130002 000100000102A"_s, u"1130002 000100000104A"_s, u"Totales 1.250,00"_s,
            u"tot 3.150,00"_s}));
    // The customer's group sums both invoices' bundles and kilograms.
    const QStringList totales = porCliente.Textos()[5];
    EXPECT_EQ(totales[8], N("2,00"));
    EXPECT_EQ(totales[9], N("7,00"));
}

// An invoice without an account is a customer group of its own: its lines are not added to
// the next account's group.
TEST_F(ControlLiquidacionSql, DetallePorClienteSinCuentaEsUnGrupo)
{
    Ejecutar(u"INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
             "SUCURSAL, NUMERO, LETRA, ANULADO) VALUES ('2026-12-18 00:00:00', 'FC', "
             "'000100000105A', 0, '', 'CONSUMIDOR FINAL', '0001', '00000105', 'A', 0)"_s);
    Ejecutar(u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
             "IDCOMPROBANTE_ORIGEN) VALUES ('', 'VJ', '0001', '00000007', 'X', 'FC', "
             "'0001', '00000105', 'A', 0, '000100000007X', '000100000105A')"_s);
    Ejecutar(u"INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, SECUENCIA, IDTIPO, "
             "DESCRIPCION, CANT_BL, CANT_KG, IMPORTE) VALUES ('FC', '000100000105A', 'A2', 1, "
             "'T2', 'QUESO', 1, 3, 150)"_s);
    ListaLiquidacion lista;
    ControlLiquidacion::Detalle(Guia, true, lista);
    const QList<QStringList> filas = lista.Textos();
    ASSERT_GE(filas.size(), 3);
    EXPECT_EQ(filas[0][1], u"CONSUMIDOR FINAL"_s);
    EXPECT_EQ(filas[1][1], u"Totales"_s);
    EXPECT_EQ(filas[1][9], N("3,00"));
    EXPECT_EQ(filas[1][11], N("450,00"));
    EXPECT_EQ(filas[2][0], u"1130001"_s);
}

// "Excel" on a list without rows gives a sheet with the headings only.
TEST_F(ControlLiquidacionSql, ExcelDeUnaListaVaciaLlevaLosTitulos)
{
    QStringList abiertos;
    const auto anterior = InstalarAbridorEscritorio([&](const QUrl &url) {
        abiertos << url.toLocalFile();
        return true;
    });
    QTemporaryDir dir;
    frmControlLiquidacion f;
    f.Guia = QString();
    f.Form_Load();
    ASSERT_EQ(f.lstResumen->topLevelItemCount(), 0);
    const QString ruta = f.CmdExcel_Click(dir.filePath(u"vacia.xlsx"_s));
    InstalarAbridorEscritorio(anterior);
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abiertos, QStringList{ruta});
    QString error;
    const QJsonObject c
        = LeerXlsx(ruta, &error)[u"hojas"_s].toArray().at(0).toObject()[u"celdas"_s].toObject();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(c[u"A1"_s].toObject()[u"v"_s].toString(), u"id Rubro"_s);
    EXPECT_EQ(c[u"I1"_s].toObject()[u"v"_s].toString(), u"Diferencia Kg"_s);
    for (const QString &lugar : c.keys())
        EXPECT_TRUE(lugar.endsWith(u'1') && lugar.size() == 2) << lugar.toStdString();
}
