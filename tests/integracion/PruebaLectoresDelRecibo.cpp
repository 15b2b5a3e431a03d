// A collection recorded by the program's own recording code on a fresh demo database, read
// back through every reader of it: the receipt's reprint, the detail and drill-down pages of
// the paid invoice and of the receipt, the route closing report and the settlement control.
// Each reader is asked for the recorded receipt's number, amount and application whole.

#include "../collections/BaseGrabacion.h"
#include "../collections/CobroEnViaje.h"
#include "../detail/Esperados.h"
#include "AjustesConexion.h"
#include "ArchivosPdf.h"
#include "Captura.h"
#include "CodecWindows1252.h"
#include "ControlLiquidacion.h"
#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlDiferencias.h"
#include "GrabacionCobranzas.h"
#include "ImpresionEnPdf.h"
#include "InformeCierreReparto.h"
#include "ModImprimirGenerico.h"
#include "clsUtilidades.h"

#include <QDate>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

namespace {

using CobroEnViaje::FilaFc103;
using CobroEnViaje::Panaderia;
using CobroEnViaje::Viaje;

// The lines of a page file (Windows-1252, CR LF).
QStringList LineasDe(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return CodecWindows1252::Decodificar(f.readAll()).split(QStringLiteral("\r\n"));
}

// The lines of a page that hold `texto`.
QStringList Con(const QStringList &lineas, const QString &texto)
{
    QStringList salida;
    for (const QString &l : lineas)
        if (l.contains(texto))
            salida << l;
    return salida;
}

class LectoresDelRecibo : public BaseGrabacion
{
protected:
    void SetUp() override
    {
        BaseGrabacion::SetUp();
        auto &s = Sesion::Actual();
        // The login the start-up gives the main connection, which the receipt's header keeps.
        Bd().Usuario = LoginDeBase(Bd().BaseDeDatos);
        s.gCantidadDecimales = QStringLiteral("2");
        s.gClaveEstacion = QStringLiteral("CAJA1|OPERADOR");
        hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    }

    ReciboGrabado Grabar(const FilaCobranza &fila)
    {
        return CobroEnViaje::Grabar(guion, fila, hoy);
    }

    QString hoy;
};

} // namespace

TEST_F(LectoresDelRecibo, CadaLectorMuestraElReciboGrabado)
{
    // FC 000100000103A (650,00, PANADERIA LA ESPIGA) collected in full, then 100,00 more
    // once it has no balance: the second receipt is the voucher's advance.
    const ReciboGrabado pleno = Grabar(FilaFc103("650", "650"));
    const ReciboGrabado anticipo = Grabar(FilaFc103("0", "100"));
    ASSERT_EQ(pleno.tipo + u' ' + pleno.numero, QStringLiteral("CBCT 000100000002X"));
    ASSERT_EQ(anticipo.tipo + u' ' + anticipo.numero, QStringLiteral("CBCT 000100000003X"));

    // What the recording wrote: both applications carry both voucher ids; the header has
    // the customer's address and the database login as its user.
    EXPECT_TRUE(FilasSon(
        QStringLiteral("SELECT TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, "
                       "TC_PRINT, IDCOMPROBANTE_PRINT FROM MV_APLICACION WHERE TCO_ORIGEN = "
                       "'FC' AND NUMERO_ORIGEN = '00000103' ORDER BY TC, NUMERO"),
        {{"CBCT", "000100000002X", "FC", "000100000103A", "650", "CBCT", "000100000002X"},
            {"CBCT", "000100000003X", "FC", "000100000103A", "0", "CBCT", "000100000003X"},
            {"VJ", Viaje, "FC", "000100000103A", "0", "<null>", "<null>"}}));
    EXPECT_TRUE(FilasSon(QStringLiteral("SELECT NOMBRE, DOMICILIO, IMPORTE, USUARIO FROM V_MV_CPTE "
                                        "WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000002X'"),
        {{"PANADERIA LA ESPIGA", QStringLiteral("Av. San Martín 3301"), "650", Bd().Usuario}}));
    EXPECT_NE(Bd().Usuario, Sesion::Actual().gUsuario);

    // The receipt's reprint: its print rows pair the invoice (650 applied, nothing left)
    // with the cash line, and its form prints them.
    {
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath(QStringLiteral("recibo.pdf"));
        ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/CBCT.RPT"));
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, "
                                "CANTCOPIAS, DESTINODEFAULT) VALUES ('CBCT', 'X', NULL, 'Caja', "
                                "'1', 'Impresora')"));
        QString tc = QStringLiteral("CBCT");
        ASSERT_TRUE(ReimprimirComprobante(tc, pleno.numero, {}, {}));
        EXPECT_TRUE(FilasSon(QStringLiteral("SELECT COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA9, "
                                            "COLUMNA11, COLUMNA4, COLUMNA8 FROM AUX_MV_CPTE WHERE "
                                            "USUARIO = 'CAJA1|OPERADOR' AND COLUMNA2 IS NOT NULL"),
            {{hoy, "FC-000100000103A", "650,00", "650,00", "0,00", "CAJA PESOS", "650,00"}}));
        const QString texto = TextoPdf(pdf);
        for (const char *parte :
            {"Nº 000100000002X", "Cuenta: 1130004 PANADERIA LA ESPIGA", "FC-000100000103A"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n"
                                                                  << texto.toStdString();
    }

    // The invoice's detail page lists both receipts under "COMPROBANTES QUE APLICAN A".
    {
        FrmConsCpteVtasDetalle ventana;
        ventana.Mostrar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000103"),
            QStringLiteral("A"), true);
        const QStringList lineas = LineasDe(ventana.ArchivoPagina);
        const QString fila = QStringLiteral(
            "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_%1_LETRA_X>CBCT</TD><TD CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_%1_LETRA_X>0001%1X</TD><TD "
            "CLASS=TableRowdETALLE><A HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_%1_LETRA_X>%2</TD><TD "
            "CLASS=TableRowdETALLE><A HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_%1_LETRA_X>CBCT "
            "0001%1X</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>%3</TD></TR>");
        EXPECT_EQ(Con(lineas, QStringLiteral("HREF=_TC_CBCT_")),
            QStringList({fila.arg(QStringLiteral("00000002"), hoy, QStringLiteral("650")),
                fila.arg(QStringLiteral("00000003"), hoy, QStringLiteral("0"))}));
        ventana.resize(1280, 720);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_TRUE(GuardarCaptura(ventana, QStringLiteral("recibo_grabado_factura_detalle")));
    }

    // The receipt's detail page: its cash line as its payment means, the invoice it applies.
    {
        FrmConsCpteVtasDetalle ventana;
        ventana.Mostrar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral("00000002"),
            QStringLiteral("X"), true);
        const QStringList lineas = LineasDe(ventana.ArchivoPagina);
        EXPECT_EQ(
            Con(lineas, QStringLiteral("CAJA PESOS")), QStringList(ReciboEfectivoEnDetalle()));
        EXPECT_EQ(
            Con(lineas, QStringLiteral("HREF=_TC_FC_")), QStringList(ReciboAplicadoEnDetalle()));
        ventana.resize(1280, 720);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_TRUE(GuardarCaptura(ventana, QStringLiteral("recibo_grabado_detalle")));
    }

    // The invoice's drill-down page, on the customer's account.
    {
        FrmControlDiferencias ventana(FrmControlDiferencias::Comprobante);
        ventana.Mostrar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000103"),
            QStringLiteral("A"), true, Panaderia);
        const QString fila = QStringLiteral(
            "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_%1_LETRA_X_CUENTA_1130004>CBCT</TD><TD "
            "CLASS=TableRowdETALLE><A "
            "HREF=_TC_CBCT_SUCURSAL_0001_NUMERO_%1_LETRA_X_CUENTA_1130004>0001%1X</TD><TD "
            "CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>%2</TD></TR>");
        EXPECT_EQ(Con(LineasDe(ventana.ArchivoPagina), QStringLiteral("HREF=_TC_CBCT_")),
            QStringList({fila.arg(QStringLiteral("00000002"), QStringLiteral("650")),
                fila.arg(QStringLiteral("00000003"), QStringLiteral("0"))}));
        ventana.resize(1280, 720);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_TRUE(GuardarCaptura(ventana, QStringLiteral("recibo_grabado_factura_desglose")));
    }

    // The receipt's drill-down page: the customer, the cash line, "COMPROBANTES AFECTADOS".
    {
        FrmControlDiferencias ventana(FrmControlDiferencias::Recibo);
        ventana.Mostrar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral("00000002"),
            QStringLiteral("X"), true);
        const QStringList lineas = LineasDe(ventana.ArchivoPagina);
        EXPECT_EQ(
            Con(lineas, QStringLiteral("1110101 - ")), QStringList(ReciboEfectivoEnDesglose()));
        EXPECT_EQ(Con(lineas, QStringLiteral("HREF=_TC_FC_")),
            QStringList(ReciboAplicadoEnDesglose().arg(hoy)));
        EXPECT_EQ(Con(lineas, QStringLiteral("PANADERIA LA ESPIGA")).size(), 1);
        ventana.resize(1280, 720);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_TRUE(GuardarCaptura(ventana, QStringLiteral("recibo_grabado_desglose")));
    }

    // The route closing report: the seeded 300,00, the 650,00 and the 100,00 advance are all
    // route collections, none a current-account one.
    {
        EntradaCierre entrada;
        entrada.nroReparto = Viaje;
        entrada.detallado = true;
        InformeCierreReparto informe(entrada);
        const GrillaInforme grilla = informe.Armar();
        EXPECT_EQ(informe.Totales().cobranzasReparto, Moneda::DesdeEntero(1050));
        EXPECT_EQ(informe.Totales().cobranzasCtaCte, Moneda());
        QList<QStringList> recibos;
        for (int i = 0; i < grilla.Filas(); ++i)
            if (grilla.Texto(i, 0).startsWith(QStringLiteral("CBCT_")))
                recibos << QStringList{grilla.Texto(i, 0), grilla.Texto(i, 1), grilla.Texto(i, 2)};
        EXPECT_EQ(recibos,
            QList<QStringList>({{"CBCT_000100000001X", "300", "LOPEZ MARIA ELENA"},
                {"CBCT_000100000002X", "650", "PANADERIA LA ESPIGA"},
                {"CBCT_000100000003X", "100", "PANADERIA LA ESPIGA"}}));
    }

    // The settlement control lists the paid invoice's goods once: its receipts' rows name
    // it as their origin too, and do not double its lines.
    {
        ListaLiquidacion lista;
        ControlLiquidacion::Detalle(Viaje, false, lista);
        int lineas = 0;
        for (const QStringList &fila : lista.Textos())
            lineas += fila.join(u'|').contains(QStringLiteral("000100000103A"));
        EXPECT_EQ(lineas, 2);
    }
}
