#include "BaseDePrueba.h"
#include "BaseSqlitePrueba.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The suite's views (and the tables that stand for them here) with exactly the columns the
// program reads of them, in the schema's order. A site's server has these columns and no
// other, so a reader that needs one more would fail there while passing here.
struct VistaDeAfuera
{
    const char *nombre;
    const char *columnas;
};

constexpr VistaDeAfuera kVistas[] = {
    {"VT_GUIADECARGA",
        "NROGUIACARGAR,NROGUIACAR,GUIAFECHAREP,GUIAFECHAFIN,GUIACHOFER,VEHICULO,"
        "GUIAOBSERVACIONES,CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA,DETALLE,IMPORTE,CABNOMBRE,"
        "ANULADA"},
    {"VE_CPTES_IMPAGOS", "CUENTA,TC,SUCURSAL,NUMERO,LETRA,PAGO"},
    {"VT_MA_ARTICULOS",
        "IDARTICULO,DESCRIPCION,SUSPENDIDO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,"
        "PRECIO7,PRECIO8,RUTAIMAGEN"},
    {"STK_MA_ARTICULOS",
        "IDARTICULO,DESCRIPCION,SUSPENDIDO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,"
        "PRECIO7,PRECIO8,RUTAIMAGEN,DEPOSITO,STOCK,PUNTOPEDIDO"},
    {"VT_TA_CPTE", "CODIGO,DESCRIPCION,SISTEMA"},
    {"VT_CLIENTESVS", "CODIGO,RAZON_SOCIAL,CONTACTO,NUMERO_DOCUMENTO,DADA_DE_BAJA"},
    {"VT_MA_PRECIOS_ARTICULOS",
        "IDLISTA,TIPOLISTA,IDARTICULO,IDARTICULOPROVEEDOR,IDMONEDA,CONIVA,COSTO,PRECIO1,PRECIO2,"
        "PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,PRECIO8,PRECIO9,PRECIO10,FHOFERTADESDE,"
        "FHOFERTAHASTA,CANTIDADOF2,CANTIDADOF3,FHDTODESDE,FHDTOHASTA,DTO4,DTO5,DTO6,DTO7,DTO8,"
        "DTO9,REC1,REC2,REC3,EXENTO,IMPUESTOS"},
    {"VT_E_MAIL", "RAZONSOCIAL,CONTACTO,CARGO,TELEFONO,EMAIL"},
    {"VT_MA_CUENTAS_CONTACTOS", "CUENTA,NOMBRE_Y_APELLIDO,CELULAR,TELEFONO"},
    {"VT_V_MV_INSUMOS_NPPENDIENTE", "TC,IDCOMPROBANTE,IDARTICULO"},
    {"V_CHEQUESRECIBIDOS",
        "FECHA,IDBANCO,NROCOMPROBANTEBANCARIO,IMPORTE,TC,SUCURSAL,NUMERO,LETRA,DETALLE,"
        "VENCIMIENTO,CUENTAORIGEN,UNEGOCIO,CLEARING"},
    {"V_CHEQUESENTREGADOS",
        "FECHA,IDBANCO,NROCOMPROBANTEBANCARIO,IMPORTE,TC,SUCURSAL,NUMERO,LETRA,DETALLE,"
        "VENCIMIENTO,CUENTAORIGEN,UNEGOCIO,CLEARING"},
    {"VT_RANKINGCONSUMO_CLIENTE", "IDARTICULO,CONSUMO,CUENTA,FECHA"},
    {"VT_RANKINGCONSUMOCPRA", "IDARTICULO,CONSUMO,CUENTA,FECHA"},
    {"VE_CPTES_SALDOS_TODOS", "FECHA,TC,COMPROBANTE,SALDO,DETALLE,VENCIMIENTO,IDVENDEDOR,CUENTA"},
    {"VE_CTACTE", "FECHA,TC,COMPROBANTE,IMPORTE,DETALLE,VENCIMIENTO,IDVENDEDOR,CUENTA"},
    {"VE_SALDOAPLICACION", "TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,CUENTA,SALDO"},
    // Tables here, the suite's views on a site; the program reads them and never writes.
    {"V_CHEQUESENCARTERA",
        "IDBANCO,NROCOMPROBANTEBANCARIO,IMPORTE,VENCIMIENTO,CLEARING,CUENTA,CUENTAORIGEN,"
        "CHPROPIO"},
    {"V_CHEQUESFIRMADOS", "CUENTA,NROCOMPROBANTEBANCARIO"},
    {"VT_MAPINFO_CALLES", "STREET"},
};

// Views of the schema's own that no site has and the program does not read.
constexpr const char *kVistasPropias[] = {"VT_LINEAS_CHEQUE"};

TEST(VistasDeAfuera, TienenSoloLasColumnasQueElProgramaLee)
{
    for (const bool conDemo : {false, true}) {
        BaseDePrueba base(conDemo);
        BaseSqlitePrueba bd(base.Archivo());
        for (const auto &v : kVistas) {
            const QString nombre = QString::fromLatin1(v.nombre);
            EXPECT_EQ(bd.Valor(QStringLiteral("SELECT group_concat(UPPER(name), ',') FROM "
                                              "pragma_table_info(?1)"),
                          {nombre}),
                QString::fromLatin1(v.columnas))
                << v.nombre << (conDemo ? " (demo)" : "");
            // The view still reads on the tables it is built on.
            EXPECT_EQ(bd.Preparar(QStringLiteral("SELECT * FROM ") + nombre), QString())
                << v.nombre;
        }
    }
}

// A view added to the schema is either one of the suite's, with its columns above, or one
// of the schema's own.
TEST(VistasDeAfuera, CadaVistaDelEsquemaTieneSuLista)
{
    BaseDePrueba base(true);
    BaseSqlitePrueba bd(base.Archivo());
    QSet<QString> conocidas;
    for (const char *propia : kVistasPropias)
        conocidas.insert(QString::fromLatin1(propia));
    for (const auto &v : kVistas)
        conocidas.insert(QString::fromLatin1(v.nombre));
    for (const QString &vista :
        bd.Columna(QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = 'view'")))
        EXPECT_TRUE(conocidas.contains(vista)) << vista.toStdString();
}

} // namespace
