/*
 * Prints vouchers from seeded database rows to PDF and checks the page count, the extracted text
 * and, for some, the drawn pictures. A sales test seeds its voucher, calls Preparar to fill the
 * print tables for the test user, and then prints a layout that selects those rows, so that order
 * has to be kept. The purchase voucher skips Preparar, as its layout is selected on C_MV_CPTE
 * itself. The object behind Reportes() is shared by the calls: the print helpers set its
 * destination and file options before a run, and TearDown replaces the company formulas.
 */
#include "ArchivosPdf.h"
#include "BaseImpresion.h"
#include "EstadoInicio.h"
#include "GeneraAuxiliarComprobantes.h"
#include "ListaVisual.h"
#include "clsReportes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <algorithm>

namespace {

// The voucher forms of reportes/ over the print rows of the builder: each printed to PDF,
// its pages turned into PNG captures and read back.
class ImpresionComprobante : public BaseImpresion
{
protected:
    // The pictures and settings have to be in place before a test calls Preparar, because that is
    // when the picture files are read and their bytes stored in the voucher's AUX_MV_CPTEQR row.
    void SetUp() override
    {
        BaseImpresion::SetUp();
        Sesion::Actual().Modulo<EstadoInicio>().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
        // The agency's picture and the company logo, as a site keeps them.
        QDir(base.Carpeta()).mkpath(QStringLiteral("imagenes"));
        Imagen(QStringLiteral("ARCA.PNG"), QStringLiteral("ARCA"), QColor(0, 60, 130), 360, 120);
        Imagen(QStringLiteral("imagenes/logo.jpg"), QStringLiteral("Los Álamos"),
            QColor(20, 110, 60), 300, 160);
        // RUTAIMAGENES is relative to the program folder and ends in a slash, so 'imagenes/' leads
        // to the logo.jpg saved above. The other two settings switch the logo on and place it at
        // the left.
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                "('DATOS', 'PRINTLOGO_FC_NC_ND', 'SI'), "
                                "('DATOS', 'FORMULARIOS_LOGO_IZQUIERDA', 'SI'), "
                                "('DATOS', 'RUTAIMAGENES', 'imagenes/')"));
        // These formulas stay with the report object for the prints that follow. A run can bring
        // its own value for the same name, as ImprimirElectronico does for Direccion and
        // Localidad.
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
        // Done while the fixture is still up, so that the company header of this test is not
        // carried into the next one.
        Reportes().AsignarFormulas({QString()});
        BaseImpresion::TearDown();
    }
    void Imagen(const QString &nombre, const QString &texto, const QColor &color, int w, int h)
    {
        // The font is a sixth of the height, so the text scales with the picture: 20 points for
        // the 120 pixel agency picture, 26 for the 160 pixel logo.
        QImage imagen(w, h, QImage::Format_RGB32);
        imagen.fill(color);
        QPainter p(&imagen);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Sans"), h / 6, QFont::Bold));
        p.drawText(imagen.rect(), Qt::AlignCenter, texto);
        p.end();
        // A failed ASSERT returns from this helper alone, which therefore has to stay void. SetUp
        // goes on with its next statement, but GoogleTest then skips the test body.
        ASSERT_TRUE(imagen.save(base.Carpeta() + QLatin1Char('/') + nombre));
    }

    // Prints the layout to a PDF and returns its path.
    QString Imprimir(const QString &reporte, const QString &seleccion, const QString &copia)
    {
        // The file is named after the layout, so different layouts in one test get separate PDFs,
        // while printing the same layout again reuses the path.
        const QString pdf = temporal.filePath(reporte + QStringLiteral(".pdf"));
        Reportes().Destino = clsReportes::DestinoArchivo();
        Reportes().AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
        Reportes().AsignarOpcion(QStringLiteral("PrintFileType"), 31);
        Reportes().Imprimir(reporte, {QStringLiteral("+{AUX_MV_CPTE.ID}")}, seleccion, QString(),
            QStringLiteral("Encabezado = '%1'").arg(copia));
        return pdf;
    }
    // The same with the header formulas the dispatcher gives an electronic voucher's run.
    QString ImprimirElectronico(
        const QString &reporte, const QString &seleccion, const QString &copia)
    {
        const QString pdf = temporal.filePath(reporte + QStringLiteral(".pdf"));
        Reportes().Destino = clsReportes::DestinoArchivo();
        Reportes().AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
        Reportes().AsignarOpcion(QStringLiteral("PrintFileType"), 31);
        // The formula names do not match what they carry here: Localidad holds the gross income
        // number, Direccion the start of activities, Encabezado the address and CodigoPostal the
        // copy word. A change to copia therefore belongs under CodigoPostal, not under Encabezado
        // as in Imprimir.
        Reportes().Imprimir(reporte, {QStringLiteral("+{AUX_MV_CPTE.ID}")}, seleccion, QString(),
            QStringLiteral("NombreEmpresa='DISTRIBUIDORA LOS ALAMOS S.A.'"),
            QStringLiteral("Localidad='Ingresos Brutos: 901-712345-6'"),
            QStringLiteral("Direccion='Inicio de Actividades: 01/03/2008'"),
            QStringLiteral("Encabezado='Ruta 9 km 312 - (S2000) Rosario - Santa Fe'"),
            QStringLiteral("CodigoPostal='%1' ").arg(copia));
        return pdf;
    }
    static QString Seleccion(const QString &tc, const QString &id)
    {
        // The id joins branch, number and letter: 0001, 00001234 and B make 000100001234B. The
        // user condition keeps the run to the rows prepared for the test user. The three values go
        // in with one arg call, so a percent sign inside one of them is not taken for a
        // placeholder.
        return QStringLiteral("{V_MV_CPTE.TC} = '%1' AND {V_MV_CPTE.IDCOMPROBANTE} = '%2' AND "
                              "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '%3'")
            .arg(tc, id, QString::fromLatin1(Usuario));
    }
    // The first page of the PDF as a PNG capture; its path.
    static QString Captura(const QString &pdf, const QString &nombre, int dpi)
    {
        // Without an extension, because pdftoppm adds .png itself; -singlefile keeps it from
        // adding a page number as well, which makes the returned path predictable.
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
    // Padded with blanks to four characters, as the TC values are stored in the rows seeded here.
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("B")), 1);
    const QString pdf = Imprimir(
        QStringLiteral("FC"), Seleccion(tc, "000100001234B"), QStringLiteral("ORIGINAL"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    // The names with an apostrophe and the accented words show that quoting and encoding survive
    // the whole way to the PDF. The total appears both as 847,00 and in words, and the payment
    // line comes from the PieDePagina formula of SetUp.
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
    // The capture just has to show something drawn; the wording was already checked on the text.
    const QImage pagina(Captura(pdf, QStringLiteral("impresion_factura_b"), 150));
    EXPECT_TRUE(ImagenConContenido(pagina));
}

TEST_F(ImpresionComprobante, FacturaElectronicaConQR)
{
    SembrarFacturaA(QStringLiteral("00000789"), QStringLiteral("19/12/2024"));
    // Asked for twice: the form and the QR code carry the answer to the last request.
    Ejecutar(QStringLiteral(
        "UPDATE V_MV_CPTE_ELECTRONICOS SET CAE = '74000000000011', FECHA_VTO_CAE = "
        "'2024-12-20 00:00:00';"
        "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, "
        "FECHA_VTO_CAE) VALUES ('FC  ', '000300000789A', 2, '74123456789012', "
        "'2024-12-29 00:00:00')"));
    // The amounts expected below follow from this item: 21 % of 1000.41 is 210.0861, rounded to
    // 210,09, and both add up to 1.210,50.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
        "IDARTICULO, SECUENCIA, ID, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, "
        "IMPORTE_S_IVA, ALICIVA) VALUES ('FC  ', '000300000789A', 0, 'ART9', 1, 1, "
        "'Bomba centrífuga 1 HP', 'UN  ', 1, 1000.41, 1000.41, 1000.41, 21)"));
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0003"), QStringLiteral("00000789"), QStringLiteral("A")), 1);
    const QString pdf = ImprimirElectronico(
        QStringLiteral("eFC-A"), Seleccion(tc, "000300000789A"), QStringLiteral("ORIGINAL"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    for (const char *esperado :
        {"FACTURA", "0003-00000789", "FERRETERIA SUR S.R.L.", "Bomba centrífuga 1 HP", "Subtotal",
            "1.000,41", "210,09", "1.210,50", "CAE Nº: 74123456789012",
            "Fecha de Vto. de CAE: 29/12/2024", "un mil doscientos diez Pesos con 50/100",
            "Ingresos Brutos: 901-712345-6", "Inicio de Actividades: 01/03/2008"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The voucher now has two request rows, and joining both to the item would print it twice.
    EXPECT_EQ(texto.count(QStringLiteral("Bomba centrífuga 1 HP")), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("74000000000011")));

    // The QR code read off the printed page holds the agency's record.
    const QString png = Captura(pdf, QStringLiteral("impresion_factura_electronica_a"), 200);
    // Read from a 200 dpi capture, finer than those of the other tests, since the code has to be
    // recognised from the pixels.
    const QString contenido = LeerQR(png);
    ASSERT_TRUE(contenido.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")))
        << contenido.toStdString();
    EsperarRegistroFacturaA(JsonDeQR(contenido));
}

// A voucher whose pictures are missing prints without them: no QR code, agency picture or
// logo on the page, its CAE and copy still there.
TEST_F(ImpresionComprobante, ElectronicaSinImagenes)
{
    // The files have to go before Preparar runs: the layout prints the bytes stored in the row, so
    // removing them later would change nothing on the page.
    QFile::remove(base.Carpeta() + QStringLiteral("/ARCA.PNG"));
    QFile::remove(base.Carpeta() + QStringLiteral("/imagenes/logo.jpg"));
    SembrarFacturaA(QStringLiteral("00000790"), QStringLiteral("19/12/2024"));
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0003"), QStringLiteral("00000790"), QStringLiteral("A")), 1);
    // IFNULL turns a missing picture into length 0; without it one NULL would make the whole
    // joined text NULL. The expected value reads as no logo position, no agency picture and no
    // logo.
    EXPECT_EQ(Valor("SELECT MUESTRA_LOGO || '|' || IFNULL(LENGTH(IMG_AFIP), 0) || '|' || "
                    "IFNULL(LENGTH(LOGO_EMPRESA), 0) FROM AUX_MV_CPTEQR WHERE IDCOMPROBANTE = "
                    "'000300000790A'")
                  .toString(),
        QStringLiteral("NO|0|0"));
    const QString pdf = ImprimirElectronico(
        QStringLiteral("eFC-A"), Seleccion(tc, "000300000790A"), QStringLiteral("DUPLICADO"));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    for (const char *esperado : {"DUPLICADO", "CAE Nº: 74123456789012", "FERRETERIA SUR S.R.L."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // Only the QR code is drawn: the agency's picture and the logo are not there.
    const auto lista = Reportes().UltimaLista();
    // The list is that of the latest run, so no other print may come between ImprimirElectronico
    // and this check. It is needed because the extracted text says nothing about pictures. Taking
    // the first page relies on the page count asserted above.
    ASSERT_TRUE(lista);
    EXPECT_EQ(std::count_if(lista->paginas.front().elementos.begin(),
                  lista->paginas.front().elementos.end(),
                  [](const ElementoVisual &e) { return e.tipo == ElementoVisual::Tipo::Imagen; }),
        1);
    Captura(pdf, QStringLiteral("impresion_electronica_sin_imagenes"), 150);
}

TEST_F(ImpresionComprobante, ComprobanteDeCompras)
{
    // The supplier's name reaches the page through this account: the voucher row below holds just
    // the code 2109901.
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
    // Imprimir does not fit here, as it sorts on AUX_MV_CPTE.ID; this run passes an empty sort
    // field. The selection says 'FCC' while the row holds 'FCC ', so the check also depends on
    // trailing blanks not counting in the comparison.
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

// Every name of the sales family, of the electronic forms (with and without the QR code) and
// of the delivery note of letter R stands for a layout that prints a voucher's rows.
TEST_F(ImpresionComprobante, NombresDeLaFamiliaDeVentas)
{
    SembrarFacturaB();
    const QString tc = QStringLiteral("FC  ");
    ASSERT_EQ(
        Preparar(tc, QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("B")), 1);
    // The names are layout names, not voucher types: the same prepared letter B invoice is printed
    // through all of them, so one call to Preparar is enough.
    QStringList nombres = {"FC", "FCE", "NC", "ND", "FP", "NCFP", "TK", "TKFC", "RM", "RM-R", "OT",
        "PR", "NP", "GF", "REC"};
    for (const char *t : {"FC", "NC", "ND", "FCE"})
        for (const char *l : {"A", "B", "C", "E"}) {
            // Credit invoices have no letter E form here. That leaves 15 pairs of type and letter,
            // two names for each, which with the 15 names above makes 45 prints.
            if (QByteArray(t) == "FCE" && QByteArray(l) == "E")
                continue;
            nombres << QStringLiteral("e%1-%2").arg(QLatin1String(t), QLatin1String(l))
                    << QStringLiteral("e%1-%2_SINQR").arg(QLatin1String(t), QLatin1String(l));
        }
    // EXPECT instead of ASSERT lets the loop go on after a layout that fails, so one run reports
    // them all by name.
    for (const QString &nombre : nombres) {
        const QString pdf = Imprimir(nombre, Seleccion(tc, "000100001234B"), QStringLiteral("X"));
        EXPECT_EQ(PaginasPdf(pdf), 1) << nombre.toStdString();
        const QString texto = TextoPdf(pdf);
        // One text each for the customer, an item and the total, joined in one condition so that a
        // faulty layout dumps its page text once.
        EXPECT_TRUE(texto.contains(QStringLiteral("FERRETERIA O'HIGGINS"))
            && texto.contains(QStringLiteral("Tornillo autoperforante"))
            && texto.contains(QStringLiteral("847,00")))
            << nombre.toStdString() << "\n"
            << texto.toStdString();
    }
}

} // namespace
