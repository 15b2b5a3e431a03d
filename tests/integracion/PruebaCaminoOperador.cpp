// The operator's road through the route-collections window on the demo database, in one run
// and on a 1280×720 screen: load the trip, tick a voucher, edit an amount in place, record
// with F2, print the receipt again, count the banknotes, enter an expense, open the route
// closing report and a voucher's detail, finish the trip. Every step leaves its picture in
// build/capturas/ (camino_*.png).

#include "../collections/AccesoVentana.h"
#include "../collections/BaseCobranzas.h"
#include "ArchivosPdf.h"
#include "Capturas.h"
#include "DialogosGuion.h"
#include "FrmBilletes.h"
#include "FrmCobranzasReparto.h"
#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlReparto.h"
#include "FrmSalidaCaja.h"
#include "GrabacionCobranzas.h"
#include "ImpresionEnPdf.h"
#include "ListaVista.h"
#include "ModImprimirGenerico.h"
#include "PantallasSuite.h"
#include "Recordset.h"
#include "Sesion.h"
#include "frmControlLiquidacion.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Viaje = u"000100000002X"_s;

// The words of a document that its layout breaks across two lines ("Cont" / "acto:").
QStringList PalabrasPartidas(QTextDocument &documento)
{
    QStringList partidas;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        const QString texto = b.text();
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const int corte = layout->lineAt(i).textStart();
            if (corte > 0 && corte < texto.size() && texto.at(corte - 1).isLetterOrNumber()
                && texto.at(corte).isLetterOrNumber())
                partidas << texto;
        }
    }
    return partidas;
}

class CaminoOperador : public BaseCobranzas
{
protected:
    void SetUp() override
    {
        BaseCobranzas::SetUp();
        Sesion::Actual().gBD().Usuario = u"DEMO"_s;
        auto &pantallas = Sesion::Actual().Modulo<PantallasSuite>();
        pantallas.controlReparto = MostrarControlReparto;
        pantallas.controlLiquidacion = MostrarControlLiquidacion;
        pantallas.detalleComprobante = &FrmConsCpteVtasDetalle::Abrir;
        // The receipt prints to a PDF with its own form.
        ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/CBCT.RPT"));
        Ejecutar(u"INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
                 "DESTINODEFAULT) VALUES ('CBCT', 'X', NULL, 'Caja', '1', 'Impresora')"_s);
    }
    void TearDown() override
    {
        v.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        BaseCobranzas::TearDown();
    }

    QString Uno(const QString &sql)
    {
        Recordset rs;
        bd().AbrirRecordset(sql, rs);
        return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    }
    int Recibos() { return Uno(u"SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT'"_s).toInt(); }
    QTreeWidgetItem *Fila(ListaVista *lista, int columna, const QString &texto)
    {
        for (int i = 0; i < lista->CantidadFilas(); ++i)
            if (ListaVista::SubItem(lista->Fila(i), columna).trimmed() == texto)
                return lista->Fila(i);
        return nullptr;
    }
    QString Celda(QTreeWidgetItem *fila, const char *clave)
    {
        return Vista(v).ListView1->Celda(fila, QString::fromLatin1(clave));
    }
    // A double click on a cell of the voucher list, sent to its viewport as the window
    // system sends it.
    void DobleClic(QTreeWidgetItem *fila, const char *clave)
    {
        ListaVista *lista = Vista(v).ListView1;
        const int columna = lista->IndiceColumna(QString::fromLatin1(clave));
        lista->scrollToItem(fila);
        const QPointF punto(
            lista->header()->sectionViewportPosition(columna) + lista->columnWidth(columna) / 2,
            lista->visualItemRect(fila).center().y());
        const QPointF global = lista->viewport()->mapToGlobal(punto);
        for (const auto &[tipo, botones] :
            {std::pair{QEvent::MouseMove, Qt::MouseButtons(Qt::NoButton)},
                {QEvent::MouseButtonPress, Qt::LeftButton},
                {QEvent::MouseButtonRelease, Qt::NoButton},
                {QEvent::MouseButtonDblClick, Qt::LeftButton},
                {QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent evento(tipo, punto, global, Qt::LeftButton, botones, Qt::NoModifier);
            QCoreApplication::sendEvent(lista->viewport(), &evento);
        }
    }
    void Capturar(const char *nombre, QWidget *encima = nullptr)
    {
        EXPECT_TRUE(CapturarPantalla(v.get(), encima, QString::fromLatin1(nombre)));
    }

    QTemporaryDir temporal;
    const QString pdf = temporal.filePath(u"recibo.pdf"_s);
    GuionDialogos guion;
    std::unique_ptr<FrmCobranzasReparto> v;
};

} // namespace

TEST_F(CaminoOperador, DeLaCargaALaFinalizacion)
{
    v = std::make_unique<FrmCobranzasReparto>();
    v->Form_Load();
    v->resize(1280, 720);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    Capturar("camino_1_inicio.png");

    // Load: the guide and Enter. The vouchers, then the totals row.
    QLineEdit *guia = Vista(v).txtFields[0];
    guia->selectAll();
    guia->setFocus();
    QTest::keyClicks(guia, Viaje);
    QTest::keyClick(guia, Qt::Key_Return);
    ListaVista *comprobantes = Vista(v).ListView1;
    ASSERT_EQ(comprobantes->CantidadFilas(), 5);
    EXPECT_EQ(ListaVista::SubItem(comprobantes->Fila(4), 1), u"TOTALES "_s);
    Capturar("camino_2_viaje.png");

    // Tick FC 101: its balance is collected. Edit FC 103 in place: 33,3333 is collected in
    // cents.
    QTreeWidgetItem *fc101 = Fila(comprobantes, 2, u"FC 000100000101A"_s);
    QTreeWidgetItem *fc103 = Fila(comprobantes, 2, u"FC 000100000103A"_s);
    ASSERT_TRUE(fc101 && fc103);
    fc101->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Celda(fc101, "Cobrado").trimmed(), u"1.500,00"_s);
    comprobantes->setCurrentItem(fc103);
    DobleClic(fc103, "Cobrado");
    ASSERT_TRUE(Vista(v).txtEdit->isVisible());
    Vista(v).txtEdit->selectAll();
    QTest::keyClicks(Vista(v).txtEdit, u"33,3333"_s);
    QTest::keyClick(Vista(v).txtEdit, Qt::Key_Return);
    EXPECT_EQ(Celda(fc103, "Cobrado"), u"33,33"_s);
    EXPECT_TRUE(ListaVista::Marcada(fc103));
    Capturar("camino_3_marcados.png");

    // F2 on the cash account: two receipts, the trip read again.
    bool cuenta = false;
    for (int i = 0; i < Vista(v).CmbMediosDePago->count() && !cuenta; ++i) {
        Vista(v).CmbMediosDePago->setCurrentIndex(i);
        cuenta = v->CuentaMedioDePago() == u"1110101"_s;
    }
    ASSERT_TRUE(cuenta);
    const int antes = Recibos();
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(comprobantes, Qt::Key_F2);
    ASSERT_EQ(Recibos(), antes + 2);
    EXPECT_EQ(Uno(u"SELECT CAST(ROUND(SUM(Importe) * 10000) AS INTEGER) FROM V_MV_CPTE "
                  "WHERE TC = 'CBCT' AND COMENTARIOS LIKE '%000100000103A%'"_s),
        u"333300"_s);
    ListaVista *cobranzas = Vista(v).ListView3;
    ASSERT_EQ(cobranzas->CantidadFilas(), 3);
    Capturar("camino_4_grabado.png");

    // The receipt of FC 101 printed again: its number, its customer, its amount. A click on
    // its row leaves "Ver  Comprobante" as the voucher list armed it.
    const QString recibo = Uno(u"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBCT' AND "
                               "CUENTA = '1130001' ORDER BY ROWID DESC LIMIT 1"_s)
                               .trimmed();
    ASSERT_EQ(recibo.size(), 13);
    QTreeWidgetItem *filaRecibo = Fila(cobranzas, 3, u"CBCT "_s + recibo);
    ASSERT_NE(filaRecibo, nullptr) << recibo.toStdString();
    cobranzas->scrollToItem(filaRecibo);
    QTest::mouseClick(cobranzas->viewport(), Qt::LeftButton, {},
        QPoint(20, cobranzas->visualItemRect(filaRecibo).center().y()));
    EXPECT_FALSE(Vista(v).CmdReimprimir->property("Tag").toString().startsWith(u"CBCT"_s));
    QString tipoRecibo = u"CBCT"_s;
    ReimprimirComprobante(tipoRecibo, recibo, QString(), QString());
    ASSERT_TRUE(QFile::exists(pdf)) << "the receipt was printed";
    const QString impreso = TextoPdf(pdf);
    EXPECT_TRUE(impreso.contains(u"Nº "_s + recibo)) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(u"GARCIA ROBERTO DANIEL"_s)) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(u"1.500,00"_s)) << impreso.toStdString();
    QProcess::execute(u"pdftoppm"_s,
        {u"-png"_s, u"-r"_s, u"70"_s, u"-singlefile"_s, pdf,
            CarpetaCapturas() + u"/camino_5_recibo"_s});

    // The banknote count and the expense form of the trip, each closed again.
    QString tituloBilletes;
    guion->Dialogo([&](QDialog &d) {
        EXPECT_NE(dynamic_cast<FrmBilletes *>(&d), nullptr);
        tituloBilletes = d.windowTitle();
        d.show();
        Capturar("camino_6_billetes.png", &d);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(v->findChild<QPushButton *>(u"CmdBilletes"_s), Qt::LeftButton);
    EXPECT_EQ(tituloBilletes, u"Conteo de Billetes"_s);
    guion->Dialogo([&](QDialog &d) {
        EXPECT_NE(dynamic_cast<FrmSalidaCaja *>(&d), nullptr);
        d.show();
        Capturar("camino_7_gasto.png", &d);
        return int(QDialog::Rejected);
    });
    v->findChild<QAction *>(u"MnuGasto"_s)->trigger();
    EXPECT_FALSE(guion->Pendientes());

    // F4: the route closing report of the trip, beside the window.
    QTest::keyClick(comprobantes, Qt::Key_F4);
    auto *informe = v->findChild<FrmControlReparto *>();
    ASSERT_NE(informe, nullptr);
    EXPECT_TRUE(informe->isVisible());
    EXPECT_EQ(informe->NroReparto, Viaje);
    Capturar("camino_8_cierre.png", informe);
    informe->close();

    // A voucher's detail at the window's own size: every label on whole lines.
    FrmConsCpteVtasDetalle::Abrir(v.get(), u"FC"_s, u"0001"_s, u"00000102"_s, u"A"_s, true);
    auto &detalle = FrmConsCpteVtasDetalle::Compartida();
    ASSERT_TRUE(detalle.isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(detalle.Navegador()->toPlainText().contains(u"Observaciones:"_s));
    const QStringList partidas = PalabrasPartidas(*detalle.Navegador()->document());
    for (const QString &rotulo : {u"Observaciones:"_s, u"Contacto:"_s, u"Matrícula:"_s,
             u"Cond. Venta:"_s, u"Localidad"_s, QDate::currentDate().toString(u"dd/MM/yyyy"_s)})
        EXPECT_FALSE(std::any_of(
            partidas.begin(), partidas.end(), [&](const QString &p) { return p.contains(rotulo); }))
            << rotulo.toStdString() << " in " << partidas.join(u'|').toStdString();
    Capturar("camino_9_detalle.png", &detalle);
    detalle.close();

    // Finish: the question, the recording of what is ticked (nothing is), then the notice
    // with the icon and title its command gives.
    guion->MsgBox(vb::Yes, u"Desea finalizar el reparto?"_s);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    guion->MsgBox(vb::OK, u"EL REPARTO HA SIDO FINALIZADO"_s);
    QTest::mouseClick(Vista(v).CmdFinaliza, Qt::LeftButton);
    const auto &aviso = guion->Mostrados().back();
    EXPECT_EQ(aviso.botones, vb::OKOnly | vb::Critical);
    EXPECT_EQ(aviso.titulo, u"ATENCION"_s);
    EXPECT_FALSE(
        Uno(u"SELECT FECHA_FINALIZACION FROM MV_VIAJES WHERE IDCOMPROBANTE = '000100000002X'"_s)
            .isEmpty());

    // Loaded again the trip is closed for work, and F2 records nothing.
    QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    EXPECT_FALSE(Vista(v).CmdCobrar->isEnabled());
    EXPECT_FALSE(comprobantes->isEnabled());
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_F2);
    EXPECT_EQ(Recibos(), antes + 2);
    Capturar("camino_10_finalizado.png");
}
