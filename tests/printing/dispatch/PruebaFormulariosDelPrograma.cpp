// The program's own report choice over the forms it ships (reportes/, copied into the
// program folder as at start-up) and the demo database: every voucher type the dispatcher
// knows prints on a form of its own, without a message; the demo's electronic invoices print
// on their electronic form with the CAE of their last request and the agency's QR code; the
// withholding certificates print from the payment order's withholding lines.

#include "../table/BaseImpresion.h"
#include "ArchivosPdf.h"
#include "CarpetaReportes.h"
#include "Carpetas.h"
#include "EstadoInicio.h"
#include "ImprimirComprobante.h"
#include "ListaVisual.h"
#include "SalidasReporte.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"
#include "clsUtilidades.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

struct VistaGrabada : VistaPreviaReporte
{
    void Mostrar(std::shared_ptr<const ListaVisual> lista, bool) override
    {
        vistas->push_back(lista);
    }
    std::shared_ptr<std::vector<std::shared_ptr<const ListaVisual>>> vistas
        = std::make_shared<std::vector<std::shared_ptr<const ListaVisual>>>();
};

class FormulariosDelPrograma : public BaseImpresion
{
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        Sesion::Actual().Modulo<EstadoInicio>().RutaReportes
            = PrepararCarpetaReportes(Carpetas::Programa());
        auto vista = std::make_unique<VistaGrabada>();
        vistas = vista->vistas;
        Reportes().FijarVistaPrevia(std::move(vista));
    }
    void TearDown() override
    {
        Reportes().FijarVistaPrevia(nullptr);
        BaseImpresion::TearDown();
    }

    // A voucher of the type, a copy of the demo's FC 000100000102A with two goods lines.
    static void Sembrar(const QString &tc, const QString &id)
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
            "DOMICILIO, LOCALIDAD, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IMPORTE, "
            "SUCURSAL, NUMERO, LETRA, UNEGOCIO) SELECT FECHA, '%1', '%2', 0, CUENTA, NOMBRE, "
            "DOMICILIO, LOCALIDAD, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IMPORTE, '%3', "
            "'%4', '%5', UNEGOCIO FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = "
            "'000100000102A';"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
            "SECUENCIA, ID, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, IMPORTE_S_IVA, "
            "ALICIVA) VALUES ('%1', '%2', 0, 'YER0010', 1, 1, 'YERBA MATE 1 KG BULTO X 10', "
            "'BL  ', 2, 400, 800, 400, 21), ('%1', '%2', 0, 'GAL0003', 2, 2, "
            "'GALLETITAS SURTIDAS CAJA X 3 KG', 'BL  ', 1, 137.6, 137.6, 137.6, 21)")
                     .arg(clsUtilidades::TextoAncho(tc, 4), id, id.left(4), id.mid(4, 8),
                         id.right(1)));
    }

    // The texts of a shown list, each element's text on a line of its own.
    static QStringList Textos(const ListaVisual &lista)
    {
        QStringList t;
        for (size_t p = 0; p < lista.paginas.size(); ++p)
            t << lista.Textos(static_cast<int>(p));
        return t;
    }

    // The list written as a PDF and its first page as a PNG capture at 150 dpi; the PNG.
    QString Captura(const ListaVisual &lista, const QString &nombre)
    {
        const QString pdf = temporal.filePath(nombre + QStringLiteral(".pdf"));
        EscribirPdf(lista, pdf);
        EXPECT_GE(PaginasPdf(pdf), 1) << nombre.toStdString();
        const QString png = QDir(CarpetaCapturas()).filePath(nombre);
        QProcess::execute(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                QStringLiteral("-singlefile"), pdf, png});
        EXPECT_TRUE(QFile::exists(png + QStringLiteral(".png")));
        return png + QStringLiteral(".png");
    }

    std::shared_ptr<std::vector<std::shared_ptr<const ListaVisual>>> vistas;
};

// Each voucher type of the sales family prints on its own form with its title, the
// customer and its lines; the company's VAT condition is named; no message.
TEST_F(FormulariosDelPrograma, CadaTipoConSuFormulario)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA) VALUES "
        "('GF  ', 1, 'GUIA DE FLETE', 'VENTAS'), ('GF  ', 2, 'GUIA DE FLETE (2)', 'VENTAS'), "
        "('REC ', 1, 'RECIBO DE ENTREGA', 'VENTAS')"));
    struct Caso
    {
        const char *tc;
        const char *id;
        const char *titulo;
    };
    const Caso casos[] = {
        {"FC", "000100000901A", "FACTURA"},
        {"FCE", "000100000902A", "FACTURA DE CRÉDITO ELECTRÓNICA"},
        {"NC", "000100000903B", "NOTA DE CRÉDITO"},
        {"ND", "000100000904C", "NOTA DE DÉBITO"},
        {"FP", "000100000905X", "FACTURA PROFORMA"},
        {"NCFP", "000100000906X", "NOTA DE CRÉDITO PROFORMA"},
        {"TK", "000100000907B", "TIQUE"},
        {"TKFC", "000100000908B", "TIQUE FACTURA"},
        {"RM", "000100000909R", "REMITO"},
        {"OT", "000100000910X", "ORDEN DE TRABAJO"},
        {"PR", "000100000911X", "PRESUPUESTO"},
        {"NP", "000100000912X", "NOTA DE PEDIDO"},
        {"GF", "000100000913X", "GUIA DE FLETE (2)"},
        {"REC", "000100000914X", "RECIBO DE ENTREGA"},
        {"EEFC", "000100000915E", "FACTURA"},
        {"EENC", "000100000916E", "NOTA DE CRÉDITO"},
        {"EEND", "000100000917E", "NOTA DE DÉBITO"},
    };
    for (const auto &c : casos) {
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        Sembrar(tc, id);
        vistas->clear();
        ImprimirComprobanteDe(tc, id, 0);
        EXPECT_FALSE(dialogos->Pendientes());
        ASSERT_EQ(vistas->size(), 1u) << c.tc;
        const QStringList textos = Textos(*vistas->front());
        for (const QString &esperado :
            {QString::fromUtf8(c.titulo), QStringLiteral("YERBA MATE 1 KG BULTO X 10"),
                QStringLiteral("IVA:RESPONSABLE INSCRIPTO"), QStringLiteral("ORIGINAL"),
                QStringLiteral("Nº ") + id.left(4) + u'-' + id.mid(4, 8)})
            EXPECT_TRUE(textos.contains(esperado)) << c.tc << ": " << esperado.toStdString() << "\n"
                                                   << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.join(u'|').contains(QStringLiteral("LOPEZ MARIA ELENA"))) << c.tc;
        if (tc == QLatin1String("FC")) {
            Captura(*vistas->front(), QStringLiteral("formulario_factura"));
        } else {
            const QString pdf = temporal.filePath(tc + QStringLiteral(".pdf"));
            EscribirPdf(*vistas->front(), pdf);
            EXPECT_GE(PaginasPdf(pdf), 1) << c.tc;
        }
    }
    Captura(*vistas->front(), QStringLiteral("formulario_nota_de_debito_exportacion"));
}

// The demo's electronic invoice asked for twice: its electronic form, with the company's
// electronic header (address, gross income, start of activities, the copy on its own), each
// line once, the CAE of the last request, which the QR code read off the page carries too.
TEST_F(FormulariosDelPrograma, FacturaElectronicaDelDemo)
{
    const QString id = QStringLiteral("000100000110A");
    ImprimirComprobanteDe(QStringLiteral("FC"), id, 0);
    EXPECT_FALSE(dialogos->Pendientes());
    ASSERT_EQ(vistas->size(), 1u);
    const ListaVisual &lista = *vistas->front();
    EXPECT_EQ(lista.titulo, QStringLiteral("Comprobante electrónico - ORIGINAL"));
    const QStringList textos = Textos(lista);
    // Each formula of the electronic run in its own place: the copy alone, not beside the
    // gross-income number.
    for (const char *esperado :
        {"ORIGINAL", "FACTURA", "DISTRIBUIDORA LOS ALAMOS S.A.", "Ingresos Brutos: 901-712345-6",
            "Inicio de Actividades: 01/03/2008", "IVA:RESPONSABLE INSCRIPTO", "CUIT:30-71234567-1",
            "CAE Nº: 75123456789024", "Comprobante Autorizado"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado)))
            << esperado << "\n"
            << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.join(u'|').contains(QStringLiteral("SUPERMERCADO EL SOL S.R.L.")));
    // The address wraps within its field, whole.
    EXPECT_TRUE(textos.join(u' ').simplified().contains(
        QStringLiteral("Av. Hipólito Yrigoyen 4550 - (B1824) Lanús Oeste - Buenos Aires")))
        << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.filter(QStringLiteral("FID0020")).size(), 1);
    EXPECT_EQ(textos.filter(QStringLiteral("GAL0003")).size(), 1);
    const qsizetype imagenes = std::count_if(lista.paginas.front().elementos.begin(),
        lista.paginas.front().elementos.end(),
        [](const ElementoVisual &e) { return e.tipo == ElementoVisual::Tipo::Imagen; });
    EXPECT_EQ(imagenes, 2) << "the QR code and the agency's picture";

    const QString png = Captura(lista, QStringLiteral("formulario_factura_electronica_demo"));
    const QJsonObject qr = JsonDeQR(LeerQR(png));
    EXPECT_EQ(qr.value("codAut").toDouble(), 75123456789024.0);
    EXPECT_EQ(qr.value("tipoCmp").toInt(), 1);
    EXPECT_EQ(qr.value("nroCmp").toInt(), 110);
    EXPECT_DOUBLE_EQ(qr.value("importe").toDouble(), 975.2);
}

// Before the start date of the QR forms the electronic voucher prints on the form without
// it, with its CAE.
TEST_F(FormulariosDelPrograma, ElectronicaAnteriorAlQR)
{
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                            "('DATOS', 'FECHAINICIOEFACQR', '01/01/2099')"));
    ImprimirComprobanteDe(QStringLiteral("FC"), QStringLiteral("000100000101A"), 0);
    EXPECT_FALSE(dialogos->Pendientes());
    ASSERT_EQ(vistas->size(), 1u);
    const ListaVisual &lista = *vistas->front();
    EXPECT_TRUE(Textos(lista).contains(QStringLiteral("CAE Nº: 75123456789017")));
    EXPECT_TRUE(
        std::none_of(lista.paginas.front().elementos.begin(), lista.paginas.front().elementos.end(),
            [](const ElementoVisual &e) { return e.tipo == ElementoVisual::Tipo::Imagen; }));
    Captura(lista, QStringLiteral("formulario_electronico_sin_qr"));
}

// The four withholding certificates of a payment order, each from the lines that withhold
// its tax: agent, subject, number and date, regime, base, rate and amount withheld.
TEST_F(FormulariosDelPrograma, CertificadosDeRetencion)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
        "DOMICILIO, LOCALIDAD, DOCUMENTONUMERO, IMPORTE, SUCURSAL, NUMERO, LETRA, UNEGOCIO) "
        "VALUES ('2026-03-04 00:00:00', 'PG  ', '000100000077X', 0, '2110001', "
        "'MOLINO SAN JOSE S.A.', 'Ruta 5 km 80', 'Chivilcoy', '30-58741236-1', 1000, '0001', "
        "'00000077', 'X', '   1');"
        "INSERT INTO MV_ASIENTOS (FECHA, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, "
        "[Debe-Haber], IMPORTE, PERIODO, TC, SUCURSAL, NUMERO, LETRA, TIPO_REG, DETALLE, "
        "LIVA_IMPNETOGRAV, LIVA_ALICIVA, LIVA_RET_GANANCIAS, LIVA_RET_IBTOS, LIVA_RET_PERC) "
        "VALUES "
        "('2026-03-04 00:00:00', 3, 77, '2110001', 1, 'D', 1215, 2099, 'PG', '0001', "
        "'00000077', 'X', 'PG  ', 'Pago', NULL, NULL, NULL, NULL, NULL), "
        "('2026-03-04 00:00:00', 3, 77, '1110101', 2, 'H', 1000, 2099, 'PG', '0001', "
        "'00000077', 'X', 'PG  ', 'Pago', NULL, NULL, NULL, NULL, NULL), "
        "('2026-03-04 00:00:00', 3, 77, '2120002', 3, 'H', 60, 2099, 'PG', '0001', "
        "'00000077', 'X', 'PG  ', 'Régimen 78', 3000, 2, 60, NULL, NULL), "
        "('2026-03-04 00:00:00', 3, 77, '2120003', 4, 'H', 30, 2099, 'PG', '0001', "
        "'00000077', 'X', 'PG  ', 'Convenio', 3000, 1, NULL, 30, NULL), "
        "('2026-03-04 00:00:00', 3, 77, '2120001', 5, 'H', 105, 2099, 'PG', '0001', "
        "'00000077', 'X', 'PG  ', 'RG 2854', 700, 15, NULL, NULL, 105), "
        "('2026-03-04 00:00:00', 3, 77, '1140104', 6, 'H', 20, 2099, 'PG', '0001', "
        "'00000077', 'X', 'PG  ', 'SUSS', 1000, 2, NULL, NULL, NULL)"));
    struct Caso
    {
        const char *clave;
        const char *impuesto;
        const char *linea; // regime, base, rate, amount
        const char *total;
    };
    const Caso casos[] = {
        {"RETIGAN", "Impuesto a las Ganancias",
            "RETENCION GANANCIAS A DEPOSITAR Régimen 78|3.000,00|2,00 %|60,00", "60,00"},
        {"RETIBR", "Impuesto sobre los Ingresos Brutos",
            "RETENCION INGRESOS BRUTOS A DEPOSITAR Convenio|3.000,00|1,00 %|30,00", "30,00"},
        {"RETIVA", "Impuesto al Valor Agregado",
            "RETENCION IVA A DEPOSITAR RG 2854|700,00|15,00 %|105,00", "105,00"},
        {"RETSUSS", "Sistema Único de la Seguridad Social (SUSS)",
            "OTRAS RETENCIONES SUFRIDAS SUSS|1.000,00|2,00 %|20,00", "20,00"},
    };
    for (const char *tc : {"PG", "OPG"}) {
        Ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET TC = '%1' WHERE IDCOMPROBANTE = "
                                "'000100000077X'; UPDATE MV_ASIENTOS SET TC = '%2' WHERE "
                                "NUMERO = '00000077'")
                     .arg(clsUtilidades::TextoAncho(QString::fromLatin1(tc), 4),
                         QString::fromLatin1(tc)));
        for (const auto &c : casos) {
            vistas->clear();
            QStringList orden{QString()};
            QString seleccion;
            short destino = 0;
            bool contable = false;
            ImprimirComprobante(QString::fromLatin1(tc), QStringLiteral("000100000077X"),
                QStringLiteral("0"), QString::fromLatin1(c.clave), orden, seleccion, {QString()},
                destino, false, QString(), QString(), contable, true);
            EXPECT_FALSE(dialogos->Pendientes());
            ASSERT_EQ(vistas->size(), 1u) << tc << " " << c.clave;
            const QStringList textos = Textos(*vistas->front());
            for (const QString &esperado : {QStringLiteral("CERTIFICADO DE RETENCIÓN"),
                     QString::fromUtf8(c.impuesto), QStringLiteral("DISTRIBUIDORA LOS ALAMOS S.A."),
                     QStringLiteral("CUIT:30-71234567-1   IVA:RESPONSABLE INSCRIPTO"),
                     QStringLiteral("MOLINO SAN JOSE S.A."), QStringLiteral("CUIT: 30-58741236-1"),
                     QStringLiteral("Nº 0001-00000077"), QStringLiteral("Fecha: 04/03/2026"),
                     QString::fromLatin1(c.total)})
                EXPECT_TRUE(textos.contains(esperado))
                    << c.clave << ": " << esperado.toStdString() << "\n"
                    << textos.join(u'|').toStdString();
            EXPECT_TRUE(textos.join(u'|').contains(QString::fromUtf8(c.linea)))
                << c.clave << "\n"
                << textos.join(u'|').toStdString();
            if (QByteArray(tc) == "PG")
                Captura(*vistas->front(),
                    QStringLiteral("certificado_") + QString::fromLatin1(c.clave).toLower());
        }
    }
}

// A site's configured form that is missing, for three copies: one message that names the
// file (and the key's form it takes instead, missing too), and nothing printed.
TEST_F(FormulariosDelPrograma, FormularioFaltanteUnSoloAviso)
{
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, "
                            "CANTCOPIAS, DESTINODEFAULT) VALUES ('FC', 'A', NULL, '', '3', "
                            "'Pantalla');"
                            "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO) VALUES ('FC-A', "
                            "'/no/esta/FacturaPropia.rpt')"));
    Sembrar(QStringLiteral("FC"), QStringLiteral("000100000998A"));
    dialogos->MsgBox(vb::OK, QStringLiteral("/no/esta/FacturaPropia.rpt"));
    ImprimirComprobanteDe(QStringLiteral("FC"), QStringLiteral("000100000998A"), 0);
    EXPECT_FALSE(dialogos->Pendientes());
    ASSERT_EQ(dialogos->Mostrados().size(), 1u);
    EXPECT_TRUE(dialogos->Mostrados()[0].texto.contains(QStringLiteral("FC-A.rpt")));
    EXPECT_TRUE(vistas->empty());
}

} // namespace
