#include "../collections/BaseGrabacion.h"
#include "../collections/CobroEnViaje.h"
#include "CarpetaFuente.h"
#include "CodecWindows1252.h"
#include "DatosPaginas.h"
#include "DetalleComprobanteHtml.h"
#include "DialogosGuion.h"
#include "Esperados.h"
#include "RegistrosAuditoria.h"
#include "clsConsCptesVtas.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
struct CasoPagina
{
    const char *archivo;
    const char *tc, *sucursal, *numero, *letra;
    bool venta;
};

void CompararConEsperado(const QByteArray &escrito, const QString &nombre)
{
    ::CompararConEsperado(escrito, CarpetaDeFuente(__FILE__), nombre);
}

// The rows of the list a page titles `titulo`.
QStringList Bloque(const QByteArray &pagina, const QString &titulo)
{
    const QStringList lineas = CodecWindows1252::Decodificar(pagina).split(QStringLiteral("\r\n"));
    QStringList filas;
    bool dentro = false;
    for (const QString &l : lineas) {
        if (dentro && l.startsWith(QStringLiteral("</TABLE>")))
            break;
        if (dentro)
            filas << l;
        dentro = dentro || l.contains(titulo);
    }
    return filas;
}
// Each voucher's page, written on 10/03/2025, whole and saved as written, compared with its
// expected file. True when the last voucher was found.
template <std::size_t N>
bool PaginasComoLasEsperadas(const CasoPagina (&casos)[N])
{
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    pagina.reloj = [] { return QDate(2025, 3, 10); };
    for (const CasoPagina &c : casos) {
        const QString ruta = carpeta.filePath(QString::fromLatin1(c.archivo));
        pagina.GenerarDetalleComprobante(ruta, QString::fromLatin1(c.tc),
            QString::fromLatin1(c.sucursal), QString::fromLatin1(c.numero),
            QString::fromLatin1(c.letra), c.venta);
        EXPECT_TRUE(pagina.Completa()) << c.archivo;
        const QByteArray escrito = LeerArchivo(ruta);
        EXPECT_EQ(escrito, pagina.Contenido()) << c.archivo;
        EXPECT_TRUE(escrito.endsWith("</body></html>\r\n")) << c.archivo;
        EXPECT_FALSE(QByteArray(escrito).replace("\r\n", "").contains('\n')) << c.archivo;
        CompararConEsperado(escrito, QString::fromLatin1(c.archivo));
    }
    return pagina.Encontrado();
}
} // namespace

using PaginasDetalle = PaginasPrueba;

TEST_F(PaginasDetalle, CadaComprobanteSaleComoElEsperado)
{
    const CasoPagina casos[] = {
        {"venta_FC.htm", "FC", "0001", "00001234", "A", true},
        {"compra_FCC.htm", "FCC", "0002", "00000099", "A", false},
        {"recibo_CB.htm", "cb", "0001", "00000077", "B", true},
        {"pago_OPG.htm", "OPG", "0001", "00000005", "X", true},
        {"pedido_NP.htm", "np", "0001", "00000010", "X", true},
        {"presupuesto_PR.htm", "PR", "0001", "00000020", "X", true},
        {"orden_OC.htm", "OC", "0001", "00000040", "X", false},
        {"sin_cabecera.htm", "FC", "0009", "99999999", "Z", true},
    };
    EXPECT_FALSE(PaginasComoLasEsperadas(casos)); // the last one has no header
}

// Application rows written with only one of the two voucher ids (as some writers do): the
// table gives each row the other id from its parts, and the pages come out as with both.
TEST_F(PaginasDetalle, AplicacionesConUnoSoloDeLosIdentificadores)
{
    Ejecutar(QStringLiteral(
        "DELETE FROM MV_APLICACION WHERE TC IN ('CB', 'FC');"
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, "
        "TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, UNEGOCIO, TC_PRINT, "
        "IDCOMPROBANTE_PRINT) VALUES ('C001', 'CB', '0001', '00000077', 'B', '000100000077B', "
        "'FC', '0001', '00001234', 'A', 1500.5, '   1', 'CB', '000100000077B');"
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES "
        "('C001', 'FC', '0001', '00001234', 'A', 'RM', '0001', '00000900', 'R', "
        "'000100000900R', 1500.5)"));
    EXPECT_TRUE(FilasSon(QStringLiteral("SELECT TC, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN FROM "
                                        "MV_APLICACION WHERE TC IN ('CB', 'FC') ORDER BY TC"),
        {{"CB", "000100000077B", "000100001234A"}, {"FC", "000100001234A", "000100000900R"}}));
    const CasoPagina casos[] = {
        {"venta_FC.htm", "FC", "0001", "00001234", "A", true},
        {"recibo_CB.htm", "cb", "0001", "00000077", "B", true},
    };
    PaginasComoLasEsperadas(casos);
}

// Applications of older data, stored without their voucher ids, give the same pages: the
// vouchers are found and shown by their branch, number and letter.
TEST_F(PaginasDetalle, LasAplicacionesSinSusIdentificadoresSalenIgual)
{
    Ejecutar(QStringLiteral(
        "UPDATE MV_APLICACION SET IDCOMPROBANTE = NULL, IDCOMPROBANTE_ORIGEN = NULL"));
    const CasoPagina casos[] = {
        {"venta_FC.htm", "FC", "0001", "00001234", "A", true},
        {"compra_FCC.htm", "FCC", "0002", "00000099", "A", false},
        {"recibo_CB.htm", "cb", "0001", "00000077", "B", true},
        {"pago_OPG.htm", "OPG", "0001", "00000005", "X", true},
    };
    PaginasComoLasEsperadas(casos);
}

TEST_F(PaginasDetalle, LoQueLaPaginaMuestraDeUnaVenta)
{
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
        QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00001234"),
        QStringLiteral("A"), true);
    const QString texto = CodecWindows1252::Decodificar(pagina.Contenido());
    // Values are escaped; the accented captions are one byte each.
    EXPECT_TRUE(texto.contains(QStringLiteral("Pérez &amp; Cía &lt;SA&gt;")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<SA>")));
    EXPECT_TRUE(pagina.Contenido().contains("Matr\xED"
                                            "cula:"));
    EXPECT_TRUE(texto.contains(QStringLiteral("FACTURA - 000100001234 A")));
    // Net 12,5 x 2, hours 90 minutes, taxes 10 + 5 + 3 + 2, the currency's name.
    EXPECT_TRUE(texto.contains(QStringLiteral("<TD CLASS=TableROWDetalle>25</TD>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NOWRAP>1,50</TD>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ALIGN=CENTER >20</td>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<B> TOTAL PESOS </B>")));
    // Links: the receipt that applies it, the delivery note it applies (a dash, no amount),
    // its entry; the history words.
    EXPECT_TRUE(
        texto.contains(QStringLiteral("HREF=_TC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B>")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("HREF=_TC_RM_SUCURSAL_0001_NUMERO_00000900_LETRA_R>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NOWRAP> -- </TD>")));
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<A HREF=_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A> [VER ASIENTO]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TD CLASS=TableRowDetalle>ALTA</TD>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TD CLASS=TableRowDetalle>MODIFICACION</TD>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TD CLASS=TableRowDetalle>ER</TD>")));
}

// The receipt's entry has the customer's account line first, as the voucher-entry programs
// write it: a header without an account still leaves that line out of the means.
TEST_F(PaginasDetalle, LosMediosDeUnReciboSinCuentaDejanFueraLaPrimeraLinea)
{
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    const auto medios = [&] {
        pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
            QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000077"),
            QStringLiteral("B"), true);
        EXPECT_TRUE(pagina.Completa());
        return Bloque(pagina.Contenido(), QStringLiteral("MEDIOS DE PAGOS"));
    };
    const QStringList conCuenta = medios();
    ASSERT_EQ(conCuenta.size(), 2);
    EXPECT_TRUE(conCuenta[0].contains(QStringLiteral(">  Caja </TD>")));
    Ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET CUENTA = NULL WHERE TC = 'CB' AND NUMERO = "
                            "'00000077'"));
    EXPECT_EQ(medios(), conCuenta);
}

// The payment means' heading is written once its query has run: a query that fails goes to
// the error box and, gone on past, leaves no heading over an empty list.
TEST_F(PaginasDetalle, LosMediosSinSuConsultaNoDejanSuTitulo)
{
    Ejecutar(QStringLiteral("DROP TABLE MA_CUENTAS"));
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("(208) No existe la tabla o vista ma_cuentas"));
    pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
        QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000077"),
        QStringLiteral("B"), true);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_FALSE(pagina.Contenido().contains("MEDIOS DE PAGOS"));
    EXPECT_TRUE(pagina.Contenido().endsWith("</body></html>\r\n"));
}

TEST_F(PaginasDetalle, UnPedidoSinComplementoNoRompeSusListas)
{
    // The order has no complement number and an item without quantity: its lists are
    // read (none breaks the statement) and the net cell stays empty.
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    GuionDialogos guion; // no error box may show
    pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
        QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000010"),
        QStringLiteral("X"), true);
    EXPECT_TRUE(pagina.Completa());
    const QByteArray escrito = pagina.Contenido();
    EXPECT_TRUE(escrito.contains("PREPARACION DE PEDIDO NRO: 31"));
    EXPECT_TRUE(escrito.contains("<TD CLASS=TableRow2>A100</TD>"));
    EXPECT_TRUE(escrito.contains("<TD CLASS=TableRowDetalle>A200</TD>"));
}

TEST_F(PaginasDetalle, ElHistorialDeUnPedidoSinComplementoEsElDelComplementoCero)
{
    // The order's header has no complement number; its actions, written by the program with
    // an empty complement, carry 0. Those of another complement, or of none, are not its own.
    RegistrarAccionCpte(QStringLiteral("NP"), QStringLiteral("000100000010X"), QString(), true,
        false, false, QStringLiteral("suyo"), QString(), false);
    RegistrarAccionCpte(QStringLiteral("NP"), QStringLiteral("000100000010X"), QStringLiteral("1"),
        true, false, false, QStringLiteral("del uno"), QString(), false);
    Ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
                            "TIPO_ACCION, SYSTEMUSER) VALUES ('NP  ', '000100000010X', NULL, 'M', "
                            "'sin numero')"));
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    GuionDialogos guion;
    pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
        QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000010"),
        QStringLiteral("X"), true);
    const QStringList filas = Bloque(pagina.Contenido(), QStringLiteral("HISTORIAL DE ACCIONES"));
    ASSERT_EQ(filas.size(), 1) << filas.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(filas[0].contains(QStringLiteral("<TD CLASS=TableRowDetalle>ALTA</TD>"
                                                 "<TD CLASS=TableRowDetalle>suyo</TD>")))
        << filas[0].toStdString();
}

TEST_F(PaginasDetalle, UnaPaginaQueNoSePuedeGuardarSeAvisaYQuedaEnMemoria)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("p.htm"));
    QDir().mkpath(ruta); // a folder in the page's place
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    GuionDialogos guion;
    guion->MsgBox(vb::Retry, QStringLiteral("No se pudo escribir el archivo"));
    guion->MsgBox(vb::Abort, QStringLiteral("No se pudo escribir el archivo"));
    pagina.GenerarDetalleComprobante(ruta, QStringLiteral("FC"), QStringLiteral("0001"),
        QStringLiteral("00001234"), QStringLiteral("A"), true);
    EXPECT_FALSE(pagina.Guardada());
    EXPECT_FALSE(pagina.Completa());
    // The whole page was written before the file failed: the operator is asked once per try.
    EXPECT_TRUE(pagina.Contenido().endsWith("</body></html>\r\n"));
    EXPECT_EQ(guion->Mostrados().size(), 2u);
}

// The date a page shows, in its head and beside the company name, is the day it is written:
// one writer, a page a day.
TEST_F(PaginasDetalle, LaFechaDeCadaPaginaEsLaDelDiaEnQueSeEscribe)
{
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    QDate dia(2025, 3, 10);
    pagina.reloj = [&] { return dia; };
    const QString ruta = carpeta.filePath(QStringLiteral("venta.htm"));
    for (int i = 0; i < 2; ++i, dia = dia.addDays(1)) {
        pagina.GenerarDetalleComprobante(ruta, QStringLiteral("FC"), QStringLiteral("0001"),
            QStringLiteral("00001234"), QStringLiteral("A"), true);
        const QByteArray escrito = LeerArchivo(ruta);
        EXPECT_TRUE(
            escrito.contains(" - " + dia.toString(QStringLiteral("dd-MM-yyyy")).toLatin1() + "-->"))
            << i;
        EXPECT_TRUE(escrito.contains(
            "<I>" + dia.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "</I>"))
            << i;
    }
}

TEST_F(PaginasDetalle, PedidoDeCompra)
{
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    pagina.reloj = [] { return QDate(2025, 3, 10); };
    const QString ruta = carpeta.filePath(QStringLiteral("s.htm"));
    pagina.GenerarDetalleSolicitud(ruta, QStringLiteral("SP"), QStringLiteral("0001"),
        QStringLiteral("00000045"), QStringLiteral("A"), true);
    const QByteArray escrito = LeerArchivo(ruta);
    EXPECT_TRUE(escrito.contains("Comprobante FINALIZADO"));
    EXPECT_TRUE(escrito.contains("<B>SP 000100000045A</B>"));
    EXPECT_TRUE(escrito.contains("<font color=BLACK>A100</TD>"));
    CompararConEsperado(escrito, QStringLiteral("solicitud_SP.htm"));
}

TEST_F(PaginasDetalle, UnaFilaDanadaSeAvisaYLaPaginaSigue)
{
    // A net amount too large for an amount cannot be read: the operator is told (in
    // Spanish) and the page goes on without the items.
    Ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IMPORTE_S_IVA = 1e300 WHERE ID = 1"));
    QTemporaryDir carpeta;
    const clsConsCptesVtas estilo;
    DetalleComprobanteHtml pagina(estilo);
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("Ha ocurrido el Siguiente Error"));
    pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
        QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00001234"),
        QStringLiteral("A"), true);
    EXPECT_EQ(guion->Mostrados().at(0).titulo.contains(QStringLiteral("Generar")), true);
    EXPECT_TRUE(pagina.Completa());
    EXPECT_FALSE(pagina.Contenido().contains("Yerba"));
    EXPECT_TRUE(pagina.Contenido().contains("Armado de pedido"));
    EXPECT_TRUE(pagina.Contenido().endsWith("</body></html>\r\n"));
}

// The pages of a collection recorded by the program's own recording, on the demo trip: its
// entry has the cash line first and the customer's account line after it, and its
// application leaves the two voucher ids to the database. The receipt's means are the cash
// line alone; the receipt and the invoice it pays list each other under their ids.
class PaginasDeUnCobro : public BaseGrabacion
{
protected:
    void SetUp() override
    {
        BaseGrabacion::SetUp();
        Sesion::Actual().gCantidadDecimales = QStringLiteral("2");
        hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The lines of the page of a sales voucher.
    QStringList Pagina(const char *tc, const char *numero, const char *letra)
    {
        const clsConsCptesVtas estilo;
        DetalleComprobanteHtml pagina(estilo);
        pagina.GenerarDetalleComprobante(carpeta.filePath(QStringLiteral("p.htm")),
            QString::fromLatin1(tc), QStringLiteral("0001"), QString::fromLatin1(numero),
            QString::fromLatin1(letra), true);
        EXPECT_TRUE(pagina.Completa());
        return CodecWindows1252::Decodificar(pagina.Contenido()).split(QStringLiteral("\r\n"));
    }
    static QStringList Con(const QStringList &lineas, const QString &texto)
    {
        QStringList salida;
        for (const QString &l : lineas)
            if (l.contains(texto))
                salida << l;
        return salida;
    }
    QString hoy;
    QTemporaryDir carpeta;
};

TEST_F(PaginasDeUnCobro, ElReciboGrabadoYLaFacturaQuePaga)
{
    ASSERT_FALSE(CobroEnViaje::GrabarFc103Entera(guion, hoy).numero.isEmpty());
    const QStringList delRecibo = Pagina("CBCT", "00000002", "X");
    // The means: the cash line, not the customer's account line (1130004, "LA ESPIGA
    // PANADERIA"), whatever their order in the entry.
    EXPECT_EQ(Con(delRecibo, QStringLiteral("CAJA PESOS")), QStringList(ReciboEfectivoEnDetalle()));
    EXPECT_TRUE(Con(delRecibo, QStringLiteral("LA ESPIGA PANADERIA")).isEmpty());
    EXPECT_EQ(
        Con(delRecibo, QStringLiteral("HREF=_TC_FC_")), QStringList(ReciboAplicadoEnDetalle()));

    EXPECT_EQ(Con(Pagina("FC", "00000103", "A"), QStringLiteral("HREF=_TC_CBCT_")),
        QStringList(QStringLiteral(
            "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_00000002_LETRA_X>CBCT</TD><TD "
            "CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_00000002_LETRA_X>000100000002X</TD><TD "
            "CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_00000002_LETRA_X>%1</TD><TD "
            "CLASS=TableRowdETALLE><A HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_00000002_LETRA_X>CBCT "
            "000100000002X</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>650</TD></TR>")
                        .arg(hoy)));
}
