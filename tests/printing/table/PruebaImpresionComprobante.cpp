#include "ArchivosPdf.h"
#include "BaseImpresion.h"
#include "EstadoInicio.h"
#include "GeneraAuxiliarComprobantes.h"
#include "clsReportes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace {

// The voucher forms of reportes/ over the print rows of the builder: each printed to PDF,
// its pages turned into PNG captures and read back.
class ImpresionComprobante : public BaseImpresion
{
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        Sesion::Actual().Modulo<EstadoInicio>().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
        // The agency's picture and the company logo, as a site keeps them.
        QDir(base.Carpeta()).mkpath(QStringLiteral("imagenes"));
        Imagen(QStringLiteral("ARCA.PNG"), QStringLiteral("ARCA"), QColor(0, 60, 130), 360, 120);
        Imagen(QStringLiteral("imagenes/logo.jpg"), QStringLiteral("Los Álamos"),
            QColor(20, 110, 60), 300, 160);
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                "('DATOS', 'PRINTLOGO_FC_NC_ND', 'SI'), "
                                "('DATOS', 'FORMULARIOS_LOGO_IZQUIERDA', 'SI'), "
                                "('DATOS', 'RUTAIMAGENES', 'imagenes/')"));
        Reportes().AsignarFormulas({QStringLiteral(
                                        "NombreEmpresa = 'DISTRIBUIDORA LOS ALAMOS S.A.'"),
            QStringLiteral("Direccion = 'Ruta 9 km 312'"), QStringLiteral("Localidad = 'Rosario'"),
            QStringLiteral("CodigoPostal = '2000'"), QStringLiteral("Telefono = '0341 455-0000'"),
            QStringLiteral("CUIT = '30-71234567-1'"),
            QStringLiteral("Condicion IVA= 'IVA:Resp. Inscripto'"),
            QStringLiteral("PieDePagina = 'Su pago: EFECTIVO 847'"), QString()});
    }
    void TearDown() override
    {
        Reportes().AsignarFormulas({QString()});
        BaseImpresion::TearDown();
    }
    void Imagen(const QString &nombre, const QString &texto, const QColor &color, int w, int h)
    {
        QImage imagen(w, h, QImage::Format_RGB32);
        imagen.fill(color);
        QPainter p(&imagen);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Sans"), h / 6, QFont::Bold));
        p.drawText(imagen.rect(), Qt::AlignCenter, texto);
        p.end();
        ASSERT_TRUE(imagen.save(base.Carpeta() + QLatin1Char('/') + nombre));
    }

    // Prints the layout to a PDF and returns its path.
    QString Imprimir(const QString &reporte, const QString &seleccion, const QString &copia)
    {
        const QString pdf = temporal.filePath(reporte + QStringLiteral(".pdf"));
        Reportes().Destino = clsReportes::DestinoArchivo();
        Reportes().AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
        Reportes().AsignarOpcion(QStringLiteral("PrintFileType"), 31);
        Reportes().Imprimir(reporte, {QStringLiteral("+{AUX_MV_CPTE.ID}")}, seleccion, QString(),
            QStringLiteral("Encabezado = '%1'").arg(copia));
        return pdf;
    }
    static QString Seleccion(const QString &tc, const QString &id)
    {
        return QStringLiteral("{V_MV_CPTE.TC} = '%1' AND {V_MV_CPTE.IDCOMPROBANTE} = '%2' AND "
                              "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '%3'")
            .arg(tc, id, QString::fromLatin1(Usuario));
    }
    // The first page of the PDF as a PNG capture; its path.
    static QString Captura(const QString &pdf, const QString &nombre, int dpi)
    {
        const QString base = CarpetaCapturas() + QLatin1Char('/') + nombre;
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-singlefile"), pdf, base});
        p.waitForFinished(60000);
        return base + QStringLiteral(".png");
    }
};

TEST_F(ImpresionComprobante, FacturaB)
{
    SembrarFacturaB();
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("B")), 1);
    const QString pdf = Imprimir(
        QStringLiteral("FC"), Seleccion(tc, "000100001234B"), QStringLiteral("ORIGINAL"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    for (const char *esperado : {"DISTRIBUIDORA LOS ALAMOS S.A.", "FACTURA", "ORIGINAL",
             "0001-00001234", "19/12/2024", "FERRETERIA O'HIGGINS", "Entrega en depósito",
             "Insumos - Materiales Utilizados - Productos", "Tornillo autoperforante", "121,00",
             "363,00", "Caño 3/4 galvanizado", "Lote: L0001 /ADUANA BS AS/Orig.CHINA",
             "Despacho: L0002 - DESPACHO 24001IC04 Orig.BRASIL", "Lotes: L0001",
             "Consultas: D'Angelo", "ochocientos cuarenta y siete Pesos con 00/100",
             "Forma de pago: Contado", "Su pago: EFECTIVO 847", "847,00", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // Letter B shows no net and VAT lines.
    EXPECT_FALSE(texto.contains(QStringLiteral("Subtotal")));
    const QImage pagina(Captura(pdf, QStringLiteral("impresion_factura_b"), 100));
    EXPECT_TRUE(ImagenConContenido(pagina));
}

TEST_F(ImpresionComprobante, FacturaElectronicaConQR)
{
    SembrarFacturaA(QStringLiteral("00000789"), QStringLiteral("19/12/2024"));
    Ejecutar(
        QStringLiteral("UPDATE V_MV_CPTE_ELECTRONICOS SET FECHA_VTO_CAE = '2024-12-29 00:00:00'"));
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
        "IDARTICULO, SECUENCIA, ID, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, "
        "IMPORTE_S_IVA, ALICIVA) VALUES ('FC  ', '000300000789A', 0, 'ART9', 1, 1, "
        "'Bomba centrífuga 1 HP', 'UN  ', 1, 1000.41, 1000.41, 1000.41, 21)"));
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0003"), QStringLiteral("00000789"), QStringLiteral("A")), 1);
    const QString pdf = Imprimir(
        QStringLiteral("eFC-A"), Seleccion(tc, "000300000789A"), QStringLiteral("ORIGINAL"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    for (const char *esperado :
        {"FACTURA", "0003-00000789", "FERRETERIA SUR S.R.L.", "Bomba centrífuga 1 HP", "Subtotal",
            "1.000,41", "210,09", "1.210,50", "CAE Nº: 74123456789012",
            "Fecha de Vto. de CAE: 29/12/2024", "un mil doscientos diez Pesos con 50/100"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    // The QR code read off the printed page holds the agency's record.
    const QString png = Captura(pdf, QStringLiteral("impresion_factura_electronica_a"), 200);
    const QString contenido = LeerQR(png);
    ASSERT_TRUE(contenido.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")))
        << contenido.toStdString();
    EsperarRegistroFacturaA(JsonDeQR(contenido));
}

// A voucher whose pictures are missing prints without them.
TEST_F(ImpresionComprobante, ElectronicaSinImagenes)
{
    QFile::remove(base.Carpeta() + QStringLiteral("/ARCA.PNG"));
    QFile::remove(base.Carpeta() + QStringLiteral("/imagenes/logo.jpg"));
    SembrarFacturaA(QStringLiteral("00000790"), QStringLiteral("19/12/2024"));
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0003"), QStringLiteral("00000790"), QStringLiteral("A")), 1);
    const QString pdf = Imprimir(
        QStringLiteral("eFC-A"), Seleccion(tc, "000300000790A"), QStringLiteral("DUPLICADO"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("DUPLICADO")));
    Captura(pdf, QStringLiteral("impresion_electronica_sin_imagenes"), 100);
}

TEST_F(ImpresionComprobante, ComprobanteDeCompras)
{
    Ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('2109901', "
                            "'PROVEEDORA DEL LITORAL S.A.')"));
    Ejecutar(
        QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, SUCURSAL, NUMERO, "
                       "LETRA, IMPORTE) VALUES ('FCC ', '000700004567A', '2109901', "
                       "'2024-12-18 00:00:00', '0007', '00004567', 'A', 15730.25)"));
    const QString pdf = temporal.filePath(QStringLiteral("compras.pdf"));
    Reportes().Destino = clsReportes::DestinoArchivo();
    Reportes().AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
    Reportes().AsignarOpcion(QStringLiteral("PrintFileType"), 31);
    Reportes().Imprimir(QStringLiteral("CpteCompras"), {QString()},
        QStringLiteral("{C_MV_CPTE.CUENTA}= '2109901' AND {C_MV_CPTE.IDCOMPROBANTE} = "
                       "'000700004567A' AND {C_MV_CPTE.TC} = 'FCC'"),
        QString(), QStringLiteral("Encabezado = 'ORIGINAL'"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    for (const char *esperado : {"COMPROBANTE DE COMPRA", "0007-00004567 A", "18/12/2024",
             "PROVEEDORA DEL LITORAL S.A.", "15.730,25", "ORIGINAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    Captura(pdf, QStringLiteral("impresion_comprobante_compras"), 100);
}

// Every name of the sales family and of the electronic forms stands for a layout that loads
// and prints (here over no rows).
TEST_F(ImpresionComprobante, NombresDeLaFamiliaDeVentas)
{
    for (const char *nombre : {"FC", "NC", "ND", "FP", "TK", "RM", "OT", "PR", "NP", "eFC-A",
             "eFC-B", "eFC-C", "eNC-A", "eNC-B", "eNC-C", "eND-A", "eND-B", "eND-C"}) {
        const QString pdf = Imprimir(QString::fromLatin1(nombre),
            Seleccion(QStringLiteral("FC"), QStringLiteral("000000000000X")), QStringLiteral("X"));
        EXPECT_GE(PaginasPdf(pdf), 1) << nombre;
    }
}

} // namespace
