// The program's screens driven together as the operator meets them after the start: the
// route-collections window on the demo database, a trip loaded and a collection recorded,
// the receipt printed again, the route closing report, the voucher detail it opens, the
// sending screen the detail's MAIL opens and the settlement control. The screens are wired
// as the program wires them; only the dialog seam and the printer are the test's.

#include "ArchivosPdf.h"
#include "Capturas.h"
#include "CarpetaReportes.h"
#include "Carpetas.h"
#include "ClaveComprobante.h"
#include "DialogosGuion.h"
#include "EnlacesDocumento.h"
#include "EstadoInicio.h"
#include "FrmCobranzasReparto.h"
#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlDiferencias.h"
#include "FrmControlReparto.h"
#include "FrmEnviar.h"
#include "GrabacionCobranzas.h"
#include "ImpresionEnPdf.h"
#include "ImprimirComprobante.h"
#include "ListaVista.h"
#include "ListaVisual.h"
#include "ModImprimirGenerico.h"
#include "PantallasSuite.h"
#include "ProgramaEnPantalla.h"
#include "Sesion.h"
#include "clsReportes.h"
#include "frmControlLiquidacion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {

const QString Viaje = QStringLiteral("000100000002X");

template <class T>
T *Visible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
            return v;
    return nullptr;
}

class RecorridoOperador : public ProgramaEnPantalla
{
protected:
    void SetUp() override
    {
        ProgramaEnPantalla::SetUp();
        // The receipt goes to a PDF through the dispatcher, with the receipt's own form.
        ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/CBCT.RPT"));
        Ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
            "DESTINODEFAULT) VALUES ('CBCT', 'X', NULL, 'Caja', '1', 'Impresora'), "
            "('FC', 'A', NULL, 'Caja', '1', 'Impresora')"));
    }
    // The program's window as the start leaves it, on a 1280×720 screen, with the trip's
    // guide typed and Enter pressed.
    void CargarViaje()
    {
        ProgramaEnPantalla::CargarViaje(Viaje, [](QWidget &w) {
            w.resize(1280, 720);
            w.show();
        });
    }
    // Ticks the first voucher and records its collection on the cash account.
    void Cobrar()
    {
        bool cuenta = false;
        for (int i = 0; i < Vista(v).CmbMediosDePago->count() && !cuenta; ++i) {
            Vista(v).CmbMediosDePago->setCurrentIndex(i);
            cuenta = v->CuentaMedioDePago() == QLatin1String("1110101");
        }
        ASSERT_TRUE(cuenta);
        recibosAntes = Vista(v).ListView3->CantidadFilas();
        Vista(v).ListView1->Fila(0)->setCheckState(0, Qt::Checked);
        guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
        QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);
        ASSERT_EQ(Vista(v).ListView3->CantidadFilas(), recibosAntes + 1);
    }
    static void Clic(QTreeWidget *lista, QTreeWidgetItem *fila)
    {
        lista->scrollToItem(fila);
        // The row is wider than the list: its first visible part is clicked.
        const QRect fuera = lista->visualItemRect(fila);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
            QPoint(
                std::min(fuera.center().x(), lista->viewport()->width() / 2), fuera.center().y()));
    }
    // Clicks the row and "Ver  Comprobante": the text of the page printed, whose picture is
    // written as the capture `captura`; empty (and the test failed) when nothing printed.
    QString VerComprobante(QTreeWidget *lista, QTreeWidgetItem *fila, const QString &captura)
    {
        Clic(lista, fila);
        EXPECT_TRUE(Vista(v).CmdReimprimir->isEnabled());
        QTest::mouseClick(Vista(v).CmdReimprimir, Qt::LeftButton);
        return Impreso(captura);
    }
    // The text of the page printed, whose picture is written as the capture `captura`; empty
    // (and the test failed) when nothing printed.
    QString Impreso(const QString &captura)
    {
        if (!QFile::exists(pdf)) {
            ADD_FAILURE() << "nothing was printed";
            return {};
        }
        const QString png = CarpetaCapturas() + u'/' + captura;
        QProcess::execute(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                QStringLiteral("-singlefile"), pdf, png});
        EXPECT_TRUE(QFile::exists(png + QStringLiteral(".png")));
        return TextoPdf(pdf);
    }
    QTemporaryDir temporal;
    const QString pdf = temporal.filePath(QStringLiteral("recibo.pdf"));
    int recibosAntes = 0;
};

} // namespace

TEST_F(RecorridoOperador, CargaDelViajeYGrabacionDeUnaCobranza)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    EXPECT_TRUE(CapturarPantalla(v.get(), nullptr, QStringLiteral("e2e_1_viaje.png")));
    ASSERT_NO_FATAL_FAILURE(Cobrar());
    EXPECT_TRUE(CapturarPantalla(v.get(), nullptr, QStringLiteral("e2e_2_cobranza.png")));
}

// The new receipt's row does not arm "Ver  Comprobante" (the voucher list does); the receipt
// printed again reaches the dispatcher and prints with its form.
TEST_F(RecorridoOperador, ReimpresionDelReciboGrabado)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    ASSERT_NO_FATAL_FAILURE(Cobrar());
    const QString nuevo = Uno(QStringLiteral(
        "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"));
    QTreeWidgetItem *fila = nullptr;
    for (int i = 0; i < Vista(v).ListView3->CantidadFilas() && !fila; ++i)
        for (int c = 0; c < Vista(v).ListView3->columnCount(); ++c)
            if (Vista(v).ListView3->Fila(i)->text(c).contains(nuevo.trimmed()))
                fila = Vista(v).ListView3->Fila(i);
    ASSERT_NE(fila, nullptr) << "the new receipt " << nuevo.toStdString() << " is listed";
    Clic(Vista(v).ListView3, fila);
    EXPECT_FALSE(Vista(v).CmdReimprimir->property("Tag").toString().startsWith(u"CBCT"))
        << Vista(v).CmdReimprimir->property("Tag").toString().toStdString();
    QString tipo = QStringLiteral("CBCT");
    ReimprimirComprobante(tipo, nuevo.trimmed(), QString(), QString());
    const QString texto = Impreso(QStringLiteral("e2e_3_recibo"));
    EXPECT_TRUE(texto.contains(QStringLiteral("RECIBO DE COBRANZA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(nuevo.trimmed().left(4))) << texto.toStdString();
}

// A voucher row of the trip, then "Ver  Comprobante": the invoice's print rows are built
// and it reaches the dispatcher with its own form. The demo's invoice is taken as one with
// no authorisation, so the plain form gets the plain formulas (the electronic one has its
// own test below).
TEST_F(RecorridoOperador, ReimpresionDeUnComprobanteDelViaje)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    Ejecutar(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = "
                            "'000100000101A'"));
    ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/FC.RPT"));
    QTreeWidgetItem *fila = Vista(v).ListView1->Fila(0);
    ASSERT_EQ(ListaVista::SubItem(fila, 2), QStringLiteral("FC 000100000101A"));
    const QString texto
        = VerComprobante(Vista(v).ListView1, fila, QStringLiteral("e2e_3b_factura"));
    EXPECT_TRUE(texto.contains(QStringLiteral("GARCIA ROBERTO DANIEL"))) << texto.toStdString();
    // The company's telephone and CUIT texts carry their own labels: the form adds none.
    EXPECT_EQ(texto.count(QStringLiteral("CUIT:")), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Tel.:"))) << texto.toStdString();
}

// The demo's electronic invoice of the trip, with the program's own report choice: its
// electronic form, from the forms folder the demo's settings name, with its CAE and the
// tax agency's QR code and picture.
TEST_F(RecorridoOperador, ReimpresionDeLaFacturaElectronica)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    Sesion::Actual().Modulo<EstadoInicio>().RutaReportes
        = PrepararCarpetaReportes(Carpetas::Programa());
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte = nullptr;
    QTreeWidgetItem *fila = Vista(v).ListView1->Fila(0);
    ASSERT_EQ(ListaVista::SubItem(fila, 2), QStringLiteral("FC 000100000101A"));
    const QString texto
        = VerComprobante(Vista(v).ListView1, fila, QStringLiteral("e2e_3c_factura_electronica"));
    for (const char *esperado :
        {"ORIGINAL", "FACTURA", "GARCIA ROBERTO DANIEL", "CAE Nº: 75123456789017",
            "Ingresos Brutos: 901-712345-6", "IVA:RESPONSABLE INSCRIPTO", "Comprobante Autorizado"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    const auto lista = Reportes().UltimaLista();
    ASSERT_TRUE(lista);
    EXPECT_EQ(std::count_if(lista->paginas.front().elementos.begin(),
                  lista->paginas.front().elementos.end(),
                  [](const ElementoVisual &e) { return e.tipo == ElementoVisual::Tipo::Imagen; }),
        2)
        << "the QR code and the agency's picture";
}

// F4 opens the route closing report of the trip; a double click on a voucher opens its
// detail page; the page's MAIL opens the sending screen with the page attached.
TEST_F(RecorridoOperador, CierreDetalleYEnvio)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    ASSERT_NO_FATAL_FAILURE(Cobrar());
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F4);
    auto *informe = v->findChild<FrmControlReparto *>();
    ASSERT_NE(informe, nullptr) << "F4 opened the report";
    ASSERT_TRUE(informe->isVisible());
    EXPECT_EQ(informe->NroReparto, Viaje);
    EXPECT_EQ(informe->Informe().Texto(0, 1), Viaje) << "the report is the trip's";
    EXPECT_TRUE(CapturarPantalla(v.get(), informe, QStringLiteral("e2e_4_cierre.png")));
    // The vouchers are listed in the detailed layout: the first invoice of the trip's
    // current-account block is double clicked.
    QTest::mouseClick(informe->CmdDetallado, Qt::LeftButton);
    int filaComprobante = -1;
    for (int i = 0; i < informe->Informe().Filas() && filaComprobante < 0; ++i)
        if (const auto c = ClaveComprobante::Partir(informe->Informe().Texto(i, 0));
            c && c->tc.trimmed() == QLatin1String("FC"))
            filaComprobante = i;
    ASSERT_GE(filaComprobante, 0) << "an invoice row in the detailed report";
    EXPECT_TRUE(CapturarPantalla(v.get(), informe, QStringLiteral("e2e_4b_cierre_detallado.png")));

    const auto clave = *ClaveComprobante::Partir(informe->Informe().Texto(filaComprobante, 0));
    QTableWidgetItem *celda = informe->Grid->item(filaComprobante, 0);
    ASSERT_NE(celda, nullptr);
    informe->Grid->scrollToItem(celda);
    const QPoint punto = informe->Grid->visualItemRect(celda).center();
    QTest::mouseClick(informe->Grid->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(informe->Grid->viewport(), Qt::LeftButton, {}, punto);
    FrmConsCpteVtasDetalle *detalle = Visible<FrmConsCpteVtasDetalle>();
    ASSERT_NE(detalle, nullptr) << "the double click opened the detail window";
    EXPECT_TRUE(detalle->Estado().isEmpty()) << detalle->Estado().toStdString();
    EXPECT_TRUE(detalle->windowTitle().endsWith(clave.sucursal + clave.numero + clave.letra))
        << detalle->windowTitle().toStdString();
    EXPECT_TRUE(detalle->Navegador()->toPlainText().contains(clave.numero.right(3)))
        << detalle->Navegador()->toPlainText().toStdString();
    EXPECT_TRUE(CapturarPantalla(v.get(), detalle, QStringLiteral("e2e_5_detalle.png")));

    // The page's entry link opens the voucher's accounting entry beside it.
    const QString asiento = QStringLiteral("_VER_ASIENTOTC_FC_SUCURSAL_%1_NUMERO_%2_LETRA_%3")
                                .arg(clave.sucursal, clave.numero, clave.letra);
    ASSERT_TRUE(EnlacesDe(*detalle->Navegador()->document()).contains(asiento));
    Q_EMIT detalle->Navegador()->anchorClicked(QUrl(asiento));
    FrmControlDiferencias *desglose = Visible<FrmControlDiferencias>();
    ASSERT_NE(desglose, nullptr) << "the link opened the accounting entry";
    EXPECT_EQ(desglose->windowTitle(),
        QStringLiteral("Detalle del Comprobante Contable FC ") + clave.sucursal + clave.numero
            + clave.letra);
    EXPECT_TRUE(CapturarPantalla(v.get(), desglose, QStringLiteral("e2e_5b_asiento.png")));
    desglose->close();

    QAction *mail = detalle->Barra()->findChild<QAction *>(QStringLiteral("MAIL"));
    ASSERT_NE(mail, nullptr);
    auto *boton = qobject_cast<QToolButton *>(detalle->Barra()->widgetForAction(mail));
    ASSERT_NE(boton, nullptr);
    QTest::mouseClick(boton, Qt::LeftButton);
    FrmEnviar *envio = Sesion::Actual().Modulo<EstadoEnvio>().pantalla;
    ASSERT_NE(envio, nullptr) << "MAIL opened the sending screen";
    EXPECT_TRUE(envio->isVisible());
    EXPECT_EQ(envio->txtAttach->text(), detalle->ArchivoPagina + u';');
    EXPECT_TRUE(QFile::exists(detalle->ArchivoPagina));
    EXPECT_TRUE(CapturarPantalla(v.get(), envio, QStringLiteral("e2e_6_envio.png")));
}

// A voucher type whose destination is mail: the sending screen opens with the voucher's PDF
// attached, a PDF that renders the voucher; a second copy joins the attachments.
TEST_F(RecorridoOperador, ComprobantePorCorreo)
{
    // The mail's PDF goes into the private temporary folder: this test's own.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporal.path().toLocal8Bit());
    const auto restaurar = qScopeGuard([&] {
        if (tmpdir.isNull())
            qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
        else
            qputenv("TMPDIR", tmpdir);
    });
    ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/FC.RPT"));
    Ejecutar(QStringLiteral("UPDATE TA_CONFIG_IMP_CPTE SET DESTINODEFAULT = 'E-M@ail', "
                            "CANTCOPIAS = '2' WHERE TC = 'FC'"));
    ImprimirComprobanteDe(QStringLiteral("FC"), QStringLiteral("000100000102A"), -1);
    EXPECT_FALSE(guion->Pendientes());
    FrmEnviar *envio = Sesion::Actual().Modulo<EstadoEnvio>().pantalla;
    ASSERT_NE(envio, nullptr) << "the mail destination opened the sending screen";
    EXPECT_TRUE(envio->isVisible());
    const QStringList adjuntos = envio->txtAttach->text().split(u';', Qt::SkipEmptyParts);
    ASSERT_EQ(adjuntos.size(), 2) << envio->txtAttach->text().toStdString();
    for (const char *copia : {"ORIGINAL", "DUPLICADO"}) {
        const QString adjunto = adjuntos.at(QByteArray(copia) == "ORIGINAL" ? 0 : 1);
        EXPECT_TRUE(adjunto.startsWith(temporal.path())) << adjunto.toStdString();
        EXPECT_TRUE(adjunto.endsWith(QStringLiteral(".pdf"))) << adjunto.toStdString();
        EXPECT_TRUE(adjunto.contains(QString::fromLatin1(copia))) << adjunto.toStdString();
        EXPECT_EQ(PaginasPdf(adjunto), 1);
        const QString texto = TextoPdf(adjunto);
        EXPECT_TRUE(texto.contains(QStringLiteral("LOPEZ MARIA ELENA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(copia))) << texto.toStdString();
    }
    envio->resize(1280, 720);
    EXPECT_TRUE(CapturarPantalla(envio, nullptr, QStringLiteral("e2e_8_correo.png")));
}

// "Control Liquidacion" opens the settlement control of the loaded trip, modal.
TEST_F(RecorridoOperador, ControlDeLiquidacionDelViaje)
{
    ASSERT_NO_FATAL_FAILURE(CargarViaje());
    QString guia;
    int filas = -1;
    guion->Dialogo([&](QDialog &d) {
        auto &control = dynamic_cast<frmControlLiquidacion &>(d);
        guia = control.Guia;
        filas = control.lstResumen->topLevelItemCount();
        EXPECT_TRUE(CapturarPantalla(v.get(), &d, QStringLiteral("e2e_7_liquidacion.png")));
        return int(QDialog::Accepted);
    });
    QPushButton *control = Boton("cmdControlLiquidacion");
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_FALSE(guion->Pendientes()) << "the settlement control opened";
    EXPECT_EQ(guia.trimmed(), Viaje);
    EXPECT_GT(filas, 0);
}
