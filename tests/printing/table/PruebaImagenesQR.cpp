#include "BaseImpresion.h"
#include "ComponenteQR.h"
#include "Configuracion.h"
#include "GeneraAuxiliarComprobantes.h"
#include "RegistroQR.h"

#include <QDir>

namespace {

class FallaQR : public ComponenteQR
{
public:
    QString GenerarImagen(const RegistroQR &) override { return {}; }
};

// The program's component, telling which file it drew into.
class QRNombrado : public ComponenteQR
{
public:
    explicit QRNombrado(QStringList &nombres)
        : nombres_(nombres)
    { }
    QString crearArchivo() override
    {
        nombres_ << ComponenteQR::crearArchivo();
        return nombres_.last();
    }

private:
    QStringList &nombres_;
};

class ImagenesQR : public BaseImpresion
{
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        QDir(base.Carpeta()).mkpath(QStringLiteral("imagenes"));
        Escribir(QStringLiteral("AFIP.PNG"), "afip");
        Escribir(QStringLiteral("ARCA.PNG"), "arca");
        Escribir(QStringLiteral("imagenes/Logo.JPG"), "logo");
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                "('DATOS', 'PRINTLOGO_FC_NC_ND', 'SI'), "
                                "('DATOS', 'FORMULARIOS_LOGO_IZQUIERDA', 'si'), "
                                "('DATOS', 'RUTAIMAGENES', 'imagenes/')"));
    }
    void Escribir(const QString &nombre, const QByteArray &bytes)
    {
        QFile f(base.Carpeta() + QLatin1Char('/') + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static void Preparar(const QString &numero)
    {
        ASSERT_EQ(BaseImpresion::Preparar(
                      QStringLiteral("FC"), QStringLiteral("0003"), numero, QStringLiteral("A")),
            1);
    }
    static QByteArray Columna(const QString &columna, const QString &numero)
    {
        return Valor(QStringLiteral("SELECT %1 FROM AUX_MV_CPTEQR WHERE USUARIO = 'EQUIPO1|ANA' "
                                    "AND TC = 'FC' AND IDCOMPROBANTE = '0003%2A'")
                         .arg(columna, numero))
            .toByteArray();
    }
    QString Png(const QByteArray &bytes)
    {
        const QString ruta = temporal.filePath(QStringLiteral("qr.png"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return ruta;
    }
};

// The QR of an electronic FC-A holds the agency's record: every field checked as the
// agency's public record gives it.
TEST_F(ImagenesQR, RegistroDeLaAgenciaEnElQR)
{
    SembrarFacturaA(QStringLiteral("00000789"), QStringLiteral("19/12/2024"));
    Preparar(QStringLiteral("00000789"));
    const QJsonObject j = JsonDeQR(LeerQR(Png(Columna("QR_AFIP", "00000789"))));
    ASSERT_FALSE(j.isEmpty());
    EsperarRegistroFacturaA(j);
    EXPECT_EQ(Columna("IMG_AFIP", "00000789"), QByteArray("arca"));
    EXPECT_EQ(Columna("LOGO_EMPRESA", "00000789"), QByteArray("logo"));
    EXPECT_EQ(Columna("MUESTRA_LOGO", "00000789"), QByteArray("IZ"));
}

// A foreign currency goes with its agency code and the last rate of the voucher's date; a
// receiver without a document sends none.
TEST_F(ImagenesQR, MonedaExtranjeraYSinDocumento)
{
    Ejecutar(QStringLiteral("UPDATE TA_MONEDAS SET CODIGOAFIP = '060' WHERE CODIGO = '   3'"));
    Ejecutar(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES "
                            "('2024-12-19 09:00:00', 1040, 1100), ('2024-12-19 15:00:00', 1050.5, "
                            "1122.25), ('2024-12-20 09:00:00', 2000, 2000)"));
    SembrarFacturaA(
        QStringLiteral("00000790"), QStringLiteral("19/12/2024"), QStringLiteral("3"), QString());
    Preparar(QStringLiteral("00000790"));
    QJsonObject j = JsonDeQR(LeerQR(Png(Columna("QR_AFIP", "00000790"))));
    EXPECT_EQ(j.value("moneda").toString(), QStringLiteral("060"));
    EXPECT_DOUBLE_EQ(j.value("ctz").toDouble(), 1122.25);
    EXPECT_FALSE(j.contains("tipoDocRec"));
    EXPECT_FALSE(j.contains("nroDocRec"));

    SembrarFacturaA(QStringLiteral("00000791"), QStringLiteral("19/12/2024"), QStringLiteral("2"));
    Preparar(QStringLiteral("00000791"));
    j = JsonDeQR(LeerQR(Png(Columna("QR_AFIP", "00000791"))));
    EXPECT_EQ(j.value("moneda").toString(), QStringLiteral("DOL"));
    EXPECT_DOUBLE_EQ(j.value("ctz").toDouble(), 1050.5);

    SembrarFacturaA(QStringLiteral("00000792"), QStringLiteral("19/12/2024"), QStringLiteral("0"));
    Preparar(QStringLiteral("00000792"));
    j = JsonDeQR(LeerQR(Png(Columna("QR_AFIP", "00000792"))));
    EXPECT_EQ(j.value("moneda").toString(), QStringLiteral("PES"));
    EXPECT_EQ(j.value("ctz").toDouble(), 1.0);
}

// The agency's picture follows its start date, stored on first use; the day before it the
// old picture.
TEST_F(ImagenesQR, ImagenDeLaAgenciaPorFecha)
{
    SembrarFacturaA(QStringLiteral("00000001"), QStringLiteral("30/11/2024"));
    SembrarFacturaA(QStringLiteral("00000002"), QStringLiteral("01/12/2024"));
    Preparar(QStringLiteral("00000001"));
    EXPECT_EQ(Columna("IMG_AFIP", "00000001"), QByteArray("afip"));
    EXPECT_EQ(Cfg(QStringLiteral("cfgFechaInicioeFacARCA")), QStringLiteral("01/12/2024"));
    Preparar(QStringLiteral("00000002"));
    EXPECT_EQ(Columna("IMG_AFIP", "00000002"), QByteArray("arca"));
}

// Without a QR picture neither the QR nor the agency's picture is stored, the logo still
// is, unless its switch is off; without a logo file the position is "NO". The row is there in both
// cases.
TEST_F(ImagenesQR, SinQRNiLogo)
{
    FijarFabricaComponenteQR([] { return std::make_unique<FallaQR>(); });
    SembrarFacturaA(QStringLiteral("00000003"), QStringLiteral("19/12/2024"));
    Preparar(QStringLiteral("00000003"));
    EXPECT_TRUE(Columna("QR_AFIP", "00000003").isEmpty());
    EXPECT_TRUE(Columna("IMG_AFIP", "00000003").isEmpty());
    EXPECT_EQ(Columna("LOGO_EMPRESA", "00000003"), QByteArray("logo"));

    // With the logo switch off the logo file there is left out.
    Ejecutar(QStringLiteral(
        "UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'PRINTLOGO_FC_NC_ND'"));
    Preparar(QStringLiteral("00000003"));
    EXPECT_EQ(Columna("MUESTRA_LOGO", "00000003"), QByteArray("NO"));
    EXPECT_TRUE(Columna("LOGO_EMPRESA", "00000003").isEmpty());
    Ejecutar(QStringLiteral(
        "UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'PRINTLOGO_FC_NC_ND'"));

    FijarFabricaComponenteQR(nullptr);
    QFile::remove(base.Carpeta() + QStringLiteral("/imagenes/Logo.JPG"));
    Preparar(QStringLiteral("00000003"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTEQR").toInt(), 1);
    EXPECT_EQ(Columna("MUESTRA_LOGO", "00000003"), QByteArray("NO"));
    EXPECT_TRUE(Columna("LOGO_EMPRESA", "00000003").isEmpty());
    // The rows of the voucher are all there all the same.
    EXPECT_EQ(Filas().size(), 1);

    // Without the images folder setting there is no logo, not even one in the program folder.
    Escribir(QStringLiteral("logo.jpg"), "logo");
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'RUTAIMAGENES'"));
    Preparar(QStringLiteral("00000003"));
    EXPECT_EQ(Columna("MUESTRA_LOGO", "00000003"), QByteArray("NO"));
    EXPECT_TRUE(Columna("LOGO_EMPRESA", "00000003").isEmpty());
}

// The QR picture stays in the file the component drew it into, with the bytes the row holds.
TEST_F(ImagenesQR, ArchivoDelQRQueda)
{
    QStringList nombres;
    FijarFabricaComponenteQR([&] { return std::make_unique<QRNombrado>(nombres); });
    SembrarFacturaA(QStringLiteral("00000004"), QStringLiteral("19/12/2024"));
    Preparar(QStringLiteral("00000004"));
    ASSERT_EQ(nombres.size(), 1);
    QFile archivo(nombres[0]);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombres[0].toStdString();
    const QByteArray qr = Columna("QR_AFIP", "00000004");
    EXPECT_FALSE(qr.isEmpty());
    EXPECT_EQ(archivo.readAll(), qr);
}

// A picture table without the logo column still gets the voucher's row: the value that
// cannot be set is left out, the others are written.
TEST_F(ImagenesQR, ColumnaQueFaltaNoQuitaLaFila)
{
    Ejecutar(QStringLiteral("ALTER TABLE AUX_MV_CPTEQR DROP COLUMN LOGO_EMPRESA"));
    SembrarFacturaA(QStringLiteral("00000005"), QStringLiteral("19/12/2024"));
    Preparar(QStringLiteral("00000005"));
    EXPECT_EQ(Columna("MUESTRA_LOGO", "00000005"), QByteArray("IZ"));
    EXPECT_EQ(Columna("IMG_AFIP", "00000005"), QByteArray("arca"));
    EXPECT_FALSE(JsonDeQR(LeerQR(Png(Columna("QR_AFIP", "00000005")))).isEmpty());
}

// The record of a credit note in the JSON text itself: numbers unquoted, no leading zeros.
TEST_F(ImagenesQR, TextoJson)
{
    RegistroQR r;
    r.fecha = QStringLiteral("2024-12-01");
    r.cuit = QStringLiteral("30712345671");
    r.ptoVta = 3;
    r.tipoCmp = 3;
    r.nroCmp = 12;
    r.importe = QStringLiteral("-000000000001250");
    r.codAut = QStringLiteral("74123456789012");
    EXPECT_EQ(JsonQR(r),
        QStringLiteral("{\"ver\":1,\"fecha\":\"2024-12-01\",\"cuit\":30712345671,"
                       "\"ptoVta\":3,\"tipoCmp\":3,\"nroCmp\":12,\"importe\":-12."
                       "50,\"moneda\":\"PES\",\"ctz\":1,\"tipoCodAut\":\"E\","
                       "\"codAut\":74123456789012}"));
    EXPECT_FALSE(ImagenQR(ContenidoQR(r)).isNull());
}

// A credit invoice (FCE) carries its CAE and its own agency code in the QR.
TEST_F(ImagenesQR, FacturaDeCreditoConSuCAE)
{
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE, "
                       "CODCPTEAFIP) VALUES ('2024-12-19 00:00:00', 'FCE ', '000500000042B', 0, "
                       "500000, 206)"));
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, "
                       "CAE) VALUES ('FCE ', '000500000042B', 1, '75000000000001')"));
    ASSERT_EQ(BaseImpresion::Preparar(QStringLiteral("FCE"), QStringLiteral("0005"),
                  QStringLiteral("00000042"), QStringLiteral("B")),
        1);
    const QByteArray qr = Valor("SELECT QR_AFIP FROM AUX_MV_CPTEQR WHERE TC = 'FCE'").toByteArray();
    const QJsonObject j = JsonDeQR(LeerQR(Png(qr)));
    EXPECT_EQ(j.value("tipoCmp").toInt(), 206);
    EXPECT_EQ(j.value("codAut").toDouble(), 75000000000001.0);
    EXPECT_EQ(j.value("tipoCodAut").toString(), QStringLiteral("E"));
}

} // namespace
