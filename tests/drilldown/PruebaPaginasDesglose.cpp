#include "../collections/BaseGrabacion.h"
#include "../collections/CobroEnViaje.h"
#include "../detail/DatosPaginas.h"
#include "../detail/Esperados.h"
#include "AsientoHtml.h"
#include "Captura.h"
#include "CarpetaFuente.h"
#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "DetalleComprobanteHtml.h"
#include "DialogosGuion.h"
#include "FrmControlDiferencias.h"
#include "ReciboDetalleHtml.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "StockHtml.h"
#include "clsConsCptesVtas.h"
#include "clsCtrlDiff_HTM.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

namespace {
QByteArray Leer(const QString &ruta)
{
    return LeerArchivo(ruta);
}

QString Esperado(const QString &nombre)
{
    return CarpetaDeFuente(__FILE__) + QStringLiteral("/esperado/") + nombre;
}

void CompararConEsperado(const QByteArray &escrito, const QString &nombre)
{
    ::CompararConEsperado(escrito, CarpetaDeFuente(__FILE__), nombre);
}

// The drill-down voucher page with the drill-down pages' head.
DetalleComprobanteHtml PaginaComprobante(const clsCtrlDiff_HTM &estilo)
{
    return DetalleComprobanteHtml([&estilo](const QDate &fecha) {
        return estilo.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, fecha);
    });
}

QList<FrmControlDiferencias *> Abiertas()
{
    QList<FrmControlDiferencias *> ventanas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<FrmControlDiferencias *>(w); v && v->isVisible())
            ventanas << v;
    return ventanas;
}
} // namespace

TEST(EstiloDesglose, LaHojaYLaCabecera)
{
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    estilo.writeStyleCSS(carpeta.path());
    estilo.writeStyleCSS(carpeta.path() + u'/');
    const QByteArray hoja = Leer(carpeta.filePath(QStringLiteral("Style_CtrlDIFF.css")));
    EXPECT_EQ(hoja, Leer(Esperado(QStringLiteral("Style_CtrlDIFF.css"))));
    EXPECT_EQ(hoja.count("\r\n"), 29);
    // The two heads differ only in the generator's name and the style sheet.
    const QDate dia(2025, 3, 5);
    const QString propia = estilo.getCabeceraHTML(QStringLiteral("T"), false, dia);
    QString otra = clsConsCptesVtas().getCabeceraHTML(QStringLiteral("T"), false, dia);
    otra.replace(QStringLiteral("Zovavoradezo VOZU"), QStringLiteral("Vidozov ez Ovadozorero"));
    otra.replace(QStringLiteral("\"Style.css\""), QStringLiteral("\"Style_CtrlDIFF.css\""));
    EXPECT_EQ(propia, otra);
    EXPECT_TRUE(propia.contains(QStringLiteral("Vidozov ez Ovadozorero - 05-03-2025-->")));
}

class PaginasDesglose : public PaginasPrueba
{
protected:
    // Every drill-down page of the seeded vouchers, compared with its expected file.
    void PaginasComoLasEsperadas();
};

TEST_F(PaginasDesglose, CadaPaginaSaleComoLaEsperada)
{
    PaginasComoLasEsperadas();
}

// Applications of older data, stored without their voucher ids, give the same pages: the
// vouchers are found and shown by their branch, number and letter.
TEST_F(PaginasDesglose, LasAplicacionesSinSusIdentificadoresSalenIgual)
{
    Ejecutar(QStringLiteral(
        "UPDATE MV_APLICACION SET IDCOMPROBANTE = NULL, IDCOMPROBANTE_ORIGEN = NULL"));
    PaginasComoLasEsperadas();
}

void PaginasDesglose::PaginasComoLasEsperadas()
{
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    const QDate hoy(2025, 3, 10);
    DetalleComprobanteHtml comprobante([&](const QDate &fecha) {
        return estilo.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, fecha);
    });
    ReciboDetalleHtml recibo(estilo);
    StockHtml stock(estilo);
    AsientoHtml asiento(estilo);
    comprobante.reloj = recibo.reloj = stock.reloj = asiento.reloj = [&] { return hoy; };
    const auto caso = [&](EscritorPagina &pagina, const char *nombre, const auto &generar) {
        const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
        generar(ruta);
        EXPECT_TRUE(pagina.Completa()) << nombre;
        EXPECT_TRUE(Leer(ruta).endsWith("</body></html>\r\n")) << nombre;
        CompararConEsperado(Leer(ruta), QString::fromLatin1(nombre));
    };
    const QString s1 = QStringLiteral("0001");
    caso(comprobante, "venta_FC.htm", [&](const QString &r) {
        comprobante.GenerarPagina(
            r, QStringLiteral("FC"), s1, QStringLiteral("00001234"), QStringLiteral("A"), true, {});
    });
    caso(comprobante, "compra_FCC.htm", [&](const QString &r) {
        comprobante.GenerarPagina(r, QStringLiteral("FCC"), QStringLiteral("0002"),
            QStringLiteral("00000099"), QStringLiteral("A"), false, {});
    });
    caso(comprobante, "sin_cabecera.htm", [&](const QString &r) {
        comprobante.GenerarPagina(r, QStringLiteral("FC"), QStringLiteral("0009"),
            QStringLiteral("99999999"), QStringLiteral("Z"), true, {});
    });
    caso(recibo, "recibo_CB.htm", [&](const QString &r) {
        recibo.GenerarPagina(
            r, QStringLiteral("CB"), s1, QStringLiteral("00000077"), QStringLiteral("B"), true);
    });
    caso(recibo, "pago_OPG.htm", [&](const QString &r) {
        recibo.GenerarPagina(
            r, QStringLiteral("opg"), s1, QStringLiteral("00000005"), QStringLiteral("X"), true);
    });
    caso(stock, "stock_IR.htm", [&](const QString &r) {
        stock.GenerarPagina(
            r, QStringLiteral("IR"), s1, QStringLiteral("00000050"), QStringLiteral("R"), true);
    });
    caso(asiento, "asiento_FC.htm", [&](const QString &r) {
        asiento.GenerarPagina(
            r, QStringLiteral("FC"), s1, QStringLiteral("00001234"), QStringLiteral("A"), {});
    });
    caso(asiento, "asiento_CB_cuenta.htm", [&](const QString &r) {
        asiento.GenerarPagina(r, QStringLiteral("CB"), s1, QStringLiteral("00000077"),
            QStringLiteral("B"), QStringLiteral("1101"));
    });
}

TEST_F(PaginasDesglose, UnaCompraSinCuentaMuestraSusListas)
{
    // Without an account the purchase is found by its key and its lists are those of its
    // own account, which the links carry on.
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    DetalleComprobanteHtml pagina = PaginaComprobante(estilo);
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("p.htm")), QStringLiteral("FCC"),
        QStringLiteral("0002"), QStringLiteral("00000099"), QStringLiteral("A"), false, {});
    const QByteArray escrito = pagina.Contenido();
    EXPECT_TRUE(escrito.contains("Yerba 1 kg"));
    EXPECT_TRUE(
        escrito.contains("HREF=_TC_OPG_SUCURSAL_0001_NUMERO_00000005_LETRA_X_CUENTA_P001>"));
    EXPECT_TRUE(escrito.contains("_LETRA_A_CABCUENTA_P001> [VER ASIENTO]"));
    // Another account than the voucher's finds nothing.
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("p.htm")), QStringLiteral("FCC"),
        QStringLiteral("0002"), QStringLiteral("00000099"), QStringLiteral("A"), false,
        QStringLiteral("OTRA"));
    EXPECT_FALSE(pagina.Encontrado());
}

// A purchase whose own account is blank, opened without an account: its lists are those of
// the blank account, not every line stored under its key.
TEST_F(PaginasDesglose, UnaCompraDeCuentaEnBlancoListaSoloLasLineasDeEsaCuenta)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, NOMBRE) "
        "VALUES ('FCC ', '000200000098A', '0002', '00000098', 'A', '', 'SIN CUENTA');"
        "INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, DESCRIPCION) VALUES "
        "('FCC ', '000200000098A', '', 'A1', 'Linea propia'), "
        "('FCC ', '000200000098A', 'P009', 'A2', 'Linea de otra cuenta')"));
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    DetalleComprobanteHtml pagina = PaginaComprobante(estilo);
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("p.htm")), QStringLiteral("FCC"),
        QStringLiteral("0002"), QStringLiteral("00000098"), QStringLiteral("A"), false, {});
    EXPECT_TRUE(pagina.Encontrado());
    EXPECT_TRUE(pagina.Contenido().contains("Linea propia"));
    EXPECT_FALSE(pagina.Contenido().contains("Linea de otra cuenta"));
}

TEST_F(PaginasDesglose, LasSumasDelAsientoSonLasDeSusColumnas)
{
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    AsientoHtml pagina(estilo);
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("a.htm")), QStringLiteral("FC"),
        QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("A"), {});
    const QString texto = CodecWindows1252::Decodificar(pagina.Contenido());
    // The line marked "X" shows in neither column and counts in neither sum.
    EXPECT_TRUE(texto.contains(
        QStringLiteral("align=right>1500,5</td><td class=TableCABpIE align=right>1500,5</td>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("03-00000120")));
    // An account without lines on the voucher: the page ends after the title.
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("a.htm")), QStringLiteral("FC"),
        QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("A"),
        QStringLiteral("9999"));
    EXPECT_FALSE(pagina.Encontrado());
    EXPECT_EQ(pagina.Contenido().count("\r\n"), 4);
    // An entry whose lines the line query does not find (its branch stored as "1", the lines
    // asked for as "   1"): no line table, an empty debit cell and a credit of 0.
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, CUENTA, [DEBE-HABER], "
        "IMPORTE, FECHA, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG) VALUES ('FC  ', '1', '55', "
        "'B', 1, '1101', 'D', 10, '2025-03-05 00:00:00', 3, 130, 'A')"));
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("a.htm")), QStringLiteral("FC"),
        QStringLiteral("1"), QStringLiteral("55"), QStringLiteral("B"), {});
    const QString sinLineas = CodecWindows1252::Decodificar(pagina.Contenido());
    EXPECT_TRUE(sinLineas.contains(QStringLiteral("03-00000130")));
    EXPECT_FALSE(sinLineas.contains(QStringLiteral("ASIENTOS </B>")));
    EXPECT_TRUE(
        sinLineas.contains(QStringLiteral("<td></td> <td class=TableCABpIE align=right></td><td "
                                          "class=TableCABpIE align=right>0</td>")));
}

class VentanasDesglose : public PaginasPrueba
{
protected:
    void TearDown() override
    {
        for (FrmControlDiferencias *v : Abiertas())
            v->close();
        QApplication::processEvents();
        PaginasPrueba::TearDown();
    }
};

TEST_F(VentanasDesglose, CadaVentanaMuestraSuPagina)
{
    struct Caso
    {
        FrmControlDiferencias::Tipo tipo;
        const char *tc, *suc, *num, *letra;
        bool venta;
        const char *titulo, *texto, *captura;
    };
    using F = FrmControlDiferencias;
    const Caso casos[] = {
        {F::Comprobante, "FC", "0001", "00001234", "A", true,
            "Detalle del Comprobante FC 000100001234A", "Matrícula:", "desglose_comprobante"},
        {F::Recibo, "CB", "0001", "00000077", "B", true, "Detalle de CB 000100000077B",
            "MIL QUINIENTOS CON 50/100 (1500,5)", "desglose_recibo"},
        {F::Stock, "IR", "0001", "00000050", "R", true, "Detalle del Comprobante IR 000100000050R",
            "ESTE COMPROBANTE SE ENCUENTRA ANULADO", "desglose_stock"},
        {F::Asiento, "FC", "0001", "00001234", "A", true,
            "Detalle del Comprobante Contable FC 000100001234A", "Suma de Debitos y Creditos",
            "desglose_asiento"},
    };
    for (const Caso &c : casos) {
        F ventana(c.tipo);
        ventana.FijarReloj([] { return QDate(2025, 3, 10); });
        ventana.Mostrar(QString::fromLatin1(c.tc), QString::fromLatin1(c.suc),
            QString::fromLatin1(c.num), QString::fromLatin1(c.letra), c.venta);
        EXPECT_EQ(ventana.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(QFile::exists(ventana.CarpetaPagina + QStringLiteral("Style_CtrlDIFF.css")));
        EXPECT_EQ(ventana.ArchivoPagina, ventana.CarpetaPagina + F::ArchivoDe(c.tipo));
        EXPECT_TRUE(QFile::exists(ventana.ArchivoPagina));
        const QString texto = ventana.Navegador()->toPlainText();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto))) << c.captura;
        EXPECT_FALSE(texto.contains(QStringLiteral("&nbsp"))) << c.captura;
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_TRUE(GuardarCaptura(ventana, QString::fromLatin1(c.captura)));
        ventana.close();
    }
}

// Every window's load runs the session start again, as the detail window's does: with the
// session open it checks the user once more and writes one more access row, under the
// program's name; with no database to connect to, the operator is told why and the program
// ends.
TEST_F(VentanasDesglose, LaCargaVuelveAIniciarLaSesion)
{
    using F = FrmControlDiferencias;
    const int accesos = Cuenta(QStringLiteral("FROM Control_Acceso"));
    for (const F::Tipo tipo : {F::Comprobante, F::Recibo, F::Stock, F::Asiento})
        F ventana(tipo);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM Control_Acceso")), accesos + 4);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM Control_Acceso WHERE USUARIO = 'DEMO' AND FORMULARIO = ")
                  + Bd().FormatoSql(Sesion::NombreEjecutable().toUpper())),
        4);

    Bd().SetConectado(false);
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se indicó la base de datos"));
    EXPECT_THROW(F ventana(F::Recibo), FinPrograma);
    EXPECT_FALSE(guion->Pendientes());
}

TEST_F(VentanasDesglose, LosEnlacesDeCadaVentana)
{
    FrmControlDiferencias comprobante(FrmControlDiferencias::Comprobante);
    comprobante.Mostrar(QStringLiteral("FCC"), QStringLiteral("0002"), QStringLiteral("00000099"),
        QStringLiteral("A"), false);
    comprobante.show();
    // The voucher window's links carry the account; a receipt opens beside it.
    comprobante.alEnlace(
        QStringLiteral("_TC_OPG_SUCURSAL_0001_NUMERO_00000005_LETRA_X_CUENTA_P001"));
    ASSERT_EQ(Abiertas().size(), 2);
    FrmControlDiferencias *recibo = nullptr;
    for (FrmControlDiferencias *v : Abiertas())
        if (v->Clase() == FrmControlDiferencias::Recibo)
            recibo = v;
    ASSERT_NE(recibo, nullptr);
    EXPECT_EQ(recibo->windowTitle(), QStringLiteral("Detalle de OPG 000100000005X"));
    // From the receipt, the purchase it paid opens modeless (no window is modal here).
    recibo->alEnlace(QStringLiteral("_TC_FCC_SUCURSAL_0002_NUMERO_00000099_LETRA_A"));
    EXPECT_EQ(Abiertas().size(), 3);
    // The entry of the purchase, with its account; twice gives one window.
    comprobante.alEnlace(
        QStringLiteral("_VER_ASIENTOTC_FCC_SUCURSAL_0002_NUMERO_00000099_LETRA_A_CABCUENTA_P001"));
    comprobante.alEnlace(
        QStringLiteral("_VER_ASIENTOTC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B_CABCUENTA_1101"));
    EXPECT_EQ(Abiertas().size(), 4);
    // OT is no voucher of these windows; an article command whose program is not installed
    // does nothing; an entry window has no entry links.
    recibo->alEnlace(QStringLiteral("_TC_OT_SUCURSAL_0001_NUMERO_00000030_LETRA_X"));
    recibo->alEnlace(QStringLiteral("\\ARTICULO_A100"));
    EXPECT_EQ(Abiertas().size(), 4);
}

// The drill-down pages of a collection recorded by the program's own recording, on the demo
// trip: its application leaves the two voucher ids to the database, its entry puts the
// cash line before the customer's. The receipt's page shows the cash line as its payment
// and the invoice it pays; the invoice's page, on the customer's account, the receipt.
class DesgloseDeUnCobro : public BaseGrabacion
{
protected:
    void SetUp() override
    {
        BaseGrabacion::SetUp();
        Sesion::Actual().gCantidadDecimales = QStringLiteral("2");
    }
    static QStringList Con(const QString &ruta, const QString &texto)
    {
        QStringList salida;
        const QStringList lineas
            = CodecWindows1252::Decodificar(Leer(ruta)).split(QStringLiteral("\r\n"));
        for (const QString &l : lineas)
            if (l.contains(texto))
                salida << l;
        return salida;
    }
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo{};
};

TEST_F(DesgloseDeUnCobro, ElReciboGrabadoYLaFacturaQuePaga)
{
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_FALSE(CobroEnViaje::GrabarFc103Entera(guion, hoy).numero.isEmpty());
    const QString delRecibo = carpeta.filePath(QStringLiteral("recibo.htm"));
    ReciboDetalleHtml recibo(estilo);
    recibo.GenerarPagina(delRecibo, QStringLiteral("CBCT"), QStringLiteral("0001"),
        QStringLiteral("00000002"), QStringLiteral("X"), true);
    EXPECT_TRUE(recibo.Completa());
    // The title names the receipt's type as the voucher types give it.
    const QStringList titulo = Con(delRecibo, QStringLiteral("RECIBO DE COBRANZA - "));
    ASSERT_EQ(titulo.size(), 1);
    EXPECT_TRUE(titulo[0].contains(QStringLiteral("000100000002 X"))) << titulo[0].toStdString();
    EXPECT_EQ(Con(delRecibo, QStringLiteral("<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>1")),
        QStringList(ReciboEfectivoEnDesglose()));
    EXPECT_EQ(Con(delRecibo, QStringLiteral("HREF=_TC_FC_")),
        QStringList(ReciboAplicadoEnDesglose().arg(hoy)));

    const QString deLaFactura = carpeta.filePath(QStringLiteral("factura.htm"));
    DetalleComprobanteHtml factura([&](const QDate &fecha) {
        return estilo.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, fecha);
    });
    factura.GenerarPagina(deLaFactura, QStringLiteral("FC"), QStringLiteral("0001"),
        QStringLiteral("00000103"), QStringLiteral("A"), true, CobroEnViaje::Panaderia);
    EXPECT_TRUE(factura.Completa());
    EXPECT_EQ(Con(deLaFactura, QStringLiteral("HREF=_TC_CBCT_")),
        QStringList(QStringLiteral(
            "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_00000002_LETRA_X_CUENTA_1130004>CBCT</TD><TD "
            "CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_00000002_LETRA_X_CUENTA_1130004>000100000002X</"
            "TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>650</TD></TR>")));
}

// The entry window of a voucher that has no entry, or none on the account asked for, shows
// the page that ends after its title and no notice of a missing voucher.
TEST_F(VentanasDesglose, UnComprobanteSinAsientoNoSeAvisaComoQueFalta)
{
    FrmControlDiferencias asiento(FrmControlDiferencias::Asiento);
    struct Caso
    {
        const char *tc, *suc, *num, *letra, *cuenta;
    };
    for (const Caso &c :
        {Caso{"FCC", "0002", "00000099", "A", ""}, Caso{"FC", "0001", "00001234", "A", "9999"}}) {
        asiento.Mostrar(QString::fromLatin1(c.tc), QString::fromLatin1(c.suc),
            QString::fromLatin1(c.num), QString::fromLatin1(c.letra), true,
            QString::fromLatin1(c.cuenta));
        EXPECT_EQ(asiento.Estado(), QString()) << c.tc;
        EXPECT_FALSE(asiento.Navegador()->toPlainText().contains(QStringLiteral("Asiento N")))
            << c.tc;
    }
}

// A Null in the entry that the account picks is an error for the box "Generar", one for each
// value: going on leaves that value out of the entry looked for.
TEST_F(PaginasDesglose, UnNuloEnElAsientoDeLaCuentaVaAlCuadroDeError)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, CUENTA, [DEBE-HABER], "
        "IMPORTE, FECHA, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG) VALUES ('FC  ', '0001', "
        "'00001234', 'A   ', 4, 'NULA', 'D', 1, '2025-03-05 00:00:00', NULL, 121, NULL)"));
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    AsientoHtml pagina(estilo);
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("Uso no válido de Null (Tipo_Reg)"));
    guion->MsgBox(vb::Ignore, QStringLiteral("Uso no válido de Null (Mes_Operativo)"));
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("a.htm")), QStringLiteral("FC"),
        QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("A"),
        QStringLiteral("NULA"));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(guion->Mostrados().at(0).titulo.contains(QStringLiteral("Generar")), true);
    EXPECT_TRUE(pagina.Contenido().endsWith("</body></html>\r\n"));
}

// The article command starts the article card with the code set to 25 characters as codes
// are stored: digits to the right, any other code to the left.
TEST_F(VentanasDesglose, ElArticuloSeAbreConSuCodigoAlAncho)
{
    const QString carpeta = Carpetas::Programa();
    QFile guion(QDir(carpeta).filePath(QStringLiteral("FichaArticulo")));
    ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
    guion.write("#!/bin/sh\n"
                "d=$(dirname \"$0\")\n"
                "printf '%s\\n' \"$1\" > \"$d/art.tmp\"\n"
                "mv \"$d/art.tmp\" \"$d/articulo.txt\"\n");
    guion.close();
    guion.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    FrmControlDiferencias recibo(FrmControlDiferencias::Recibo);
    const QString recibido = QDir(carpeta).filePath(QStringLiteral("articulo.txt"));
    for (const auto &[codigo, ancho] : {std::pair{"123", "                      123"},
             std::pair{"A100", "A100                     "}}) {
        recibo.alEnlace(QStringLiteral("\\ARTICULO_") + QString::fromLatin1(codigo));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(recibido); }, 10000)) << codigo;
        QFile archivo(recibido);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(archivo.readAll().startsWith(QByteArray("@idarticulo=") + ancho)) << codigo;
        archivo.remove();
    }
}

// A sale without a complement number (Null) is complement 0 in its action history and in its
// line lists alike: the number an empty complement is compared as and the one its rows are
// written with. The statements hold (none ends in "IDCOMPLEMENTO=" with nothing after it).
TEST_F(PaginasDesglose, LaHistoriaDeUnaVentaSinComplemento)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, "
        "USUARIO, PC, SYSTEMUSER) VALUES ('NP  ', '000100000010X', NULL, 'A', "
        "'2025-03-03 07:00:00', 'VENDE', 'CAJA9', 'vende'), ('NP  ', '000100000010X', 0, 'A', "
        "'2025-03-03 07:00:00', 'OTRO0', 'CAJA0', 'otro');"
        "INSERT INTO V_MV_CPTEINSUMOS (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
        "DESCRIPCION, ALICIVA, IMPORTE_S_IVA, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, IMPORTEDTO) "
        "VALUES (90, 'NP  ', '000100000010X', NULL, 'A900', 'Sin complemento', 21, 10, 'UN', 1, "
        "12.1, 12.1, 0)"));
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    DetalleComprobanteHtml pagina = PaginaComprobante(estilo);
    GuionDialogos guion; // no error box may show
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("np.htm")), QStringLiteral("NP"),
        QStringLiteral("0001"), QStringLiteral("00000010"), QStringLiteral("X"), true, {});
    EXPECT_TRUE(pagina.Completa());
    EXPECT_TRUE(pagina.Contenido().contains("CAJA0"));
    EXPECT_FALSE(pagina.Contenido().contains("CAJA9"));
    EXPECT_TRUE(pagina.Contenido().contains("Yerba 1 kg")); // its line of complement 0
    EXPECT_FALSE(pagina.Contenido().contains("A900"));
}

// A debit line without its amount leaves the debit sum unknown (an empty cell); a credit line
// without one cannot be added: the error box, after the line is written. Retry adds it again
// and fails again; going on leaves the credit sum with the other lines. A line of neither
// side is not added, with or without an amount.
TEST_F(PaginasDesglose, UnImporteNuloEnLasLineasDelAsiento)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, CUENTA, [DEBE-HABER], "
        "IMPORTE, FECHA, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG) VALUES "
        "('FC  ', '0001', '00000060', 'N   ', 1, 'DEB1', 'D', 100, '2025-03-05 00:00:00', 3, 140, "
        "'A'),"
        "('FC  ', '0001', '00000060', 'N   ', 2, 'DEB2', 'D', NULL, '2025-03-05 00:00:00', 3, 140, "
        "'A'),"
        "('FC  ', '0001', '00000060', 'N   ', 3, 'HAB1', 'H', 70, '2025-03-05 00:00:00', 3, 140, "
        "'A'),"
        "('FC  ', '0001', '00000060', 'N   ', 4, 'HAB2', 'h', NULL, '2025-03-05 00:00:00', 3, 140, "
        "'A'),"
        "('FC  ', '0001', '00000060', 'N   ', 5, 'OTRA', 'X', NULL, '2025-03-05 00:00:00', 3, 140, "
        "'A')"));
    QTemporaryDir carpeta;
    const clsCtrlDiff_HTM estilo;
    AsientoHtml pagina(estilo);
    GuionDialogos guion;
    guion->MsgBox(vb::Retry, QStringLiteral("Uso no válido de Null (Importe)"));
    guion->MsgBox(vb::Ignore, QStringLiteral("Uso no válido de Null (Importe)"));
    pagina.GenerarPagina(carpeta.filePath(QStringLiteral("a.htm")), QStringLiteral("FC"),
        QStringLiteral("0001"), QStringLiteral("00000060"), QStringLiteral("N"), {});
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(pagina.Completa());
    const QString texto = CodecWindows1252::Decodificar(pagina.Contenido());
    for (const char *cuenta : {"DEB1", "DEB2", "HAB1", "HAB2", "OTRA"})
        EXPECT_EQ(texto.count(QStringLiteral("<TD CLASS=TableRowdETALLE>") + QLatin1String(cuenta)
                      + QStringLiteral("</TD>")),
            1)
            << cuenta;
    EXPECT_TRUE(
        texto.contains(QStringLiteral("<td></td> <td class=TableCABpIE align=right></td><td "
                                      "class=TableCABpIE align=right>70</td>")))
        << texto.toStdString();
}
