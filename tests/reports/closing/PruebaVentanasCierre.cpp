#include "AperturaEscritorio.h"
#include "DialogosGuion.h"
#include "FixtureCierre.h"
#include "FrmControlReparto.h"
#include "LecturaXlsx.h"
#include "PantallasSuite.h"
#include "RevisionVentana.h"
#include "Sesion.h"
#include "frmControlLiquidacion.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The route-collections window as the report reads it: its guide box and its voucher list
// "ListView1", loaded for the guide.
class Principal : public QWidget
{
public:
    Principal()
    {
        guia = new QLineEdit(u"000100000007X"_s, this);
        guia->setProperty("DataField", u"GuiaDeCarga"_s);
        lista = new QTreeWidget(this);
        lista->setObjectName(u"ListView1"_s);
        lista->setColumnCount(11);
        lista->setProperty("GuiaCargada", guia->text());
        Agregar(u"ALMACEN GARCIA (0001)"_s, u"FC   000100000101A"_s, u"       4.000,00"_s);
        Agregar(u"TOTALES "_s, QString(), u"       4.000,00"_s);
    }
    void Agregar(const QString &cliente, const QString &comprobante, const QString &saldo)
    {
        auto *item = new QTreeWidgetItem(lista);
        item->setText(1, cliente);
        item->setText(2, comprobante);
        item->setText(5, saldo);
    }
    QLineEdit *guia;
    QTreeWidget *lista;
};

class VentanasCierre : public FixtureCierre
{
protected:
    void SetUp() override
    {
        FixtureCierre::SetUp();
        anterior_ = InstalarAbridorEscritorio([this](const QUrl &url) {
            abiertos << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        InstalarAbridorEscritorio(anterior_);
        FixtureCierre::TearDown();
    }
    static QJsonObject Celdas(const QString &ruta)
    {
        QString error;
        const QJsonObject libro = LeerXlsx(ruta, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return libro[u"hojas"_s].toArray().at(0).toObject()[u"celdas"_s].toObject();
    }
    static QString Texto(const QTableWidget *g, int f, int c)
    {
        const QTableWidgetItem *i = g->item(f, c);
        return i ? i->text() : QString();
    }
    static int FilaDe(const QTableWidget *g, const QString &etiqueta)
    {
        for (int f = 0; f < g->rowCount(); ++f)
            if (Texto(g, f, 0) == etiqueta)
                return f;
        return -1;
    }

    GuionDialogos guion;
    QTemporaryDir dir;
    QStringList abiertos;

private:
    AbridorEscritorio anterior_;
};

} // namespace

// F4's report: the summary in two columns with the red difference, Enter rebuilding the
// detailed report of the same trip, the spreadsheet with the first row as headings, and a
// double click reaching the voucher detail window.
TEST_F(VentanasCierre, InformeResumenDetalladoExcelYDobleClic)
{
    Principal principal;
    MostrarControlReparto(&principal, true, QString(), QString(), Guia);
    auto ventanas = principal.findChildren<FrmControlReparto *>();
    ASSERT_EQ(ventanas.size(), 1);
    FrmControlReparto &v = *ventanas.front();
    EXPECT_EQ(v.windowTitle(), u"Informe Cierre de Reparto"_s);
    EXPECT_TRUE(v.isVisible());
    QTableWidget *g = v.Grid;
    EXPECT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->rowCount(), v.Informe().Filas());
    EXPECT_EQ(Texto(g, 0, 0), u"GUIA DE CARGA "_s);
    const int dif = FilaDe(g, u"DIFERENCIA"_s);
    ASSERT_GT(dif, 0);
    EXPECT_EQ(Texto(g, dif, 1), u"-500,00"_s);
    EXPECT_EQ(g->item(dif, 1)->background().color(), QColor(255, 0, 0));
    EXPECT_TRUE(g->item(dif, 1)->font().bold());
    EXPECT_TRUE(g->item(dif, 1)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(g->item(0, 0)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(Texto(g, g->rowCount() - 2, 1), u"4.000,00"_s) << "the list as F4 found it";
    RevisarVentana(v, u"FrmControlReparto"_s);

    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(g->columnCount(), 3);
    const int cb = FilaDe(g, u"CB_000100000001X"_s);
    ASSERT_GT(cb, 0);
    EXPECT_EQ(Texto(g, cb, 2), u"ALMACEN GARCIA"_s);
    EXPECT_EQ(Texto(g, g->rowCount() - 2, 0), u"FC___000100000101A"_s);
    EXPECT_EQ(g->item(cb + 2, 0)->background().color(), QColor(0, 255, 255));
    RevisarVentana(v, u"FrmControlReparto_detallado"_s);

    const QString ruta = v.CmdExcel_Click(dir.filePath(u"cierre.xlsx"_s));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abiertos, QStringList{ruta});
    const QJsonObject c = Celdas(ruta);
    EXPECT_EQ(c[u"A1"_s].toObject()[u"v"_s].toString(), u"GUIA DE CARGA "_s);
    EXPECT_EQ(c[u"B1"_s].toObject()[u"v"_s].toString(), Guia);
    EXPECT_EQ(c[u"A2"_s].toObject()[u"v"_s].toString(), u"PEREZ JUAN"_s);
    // Grid row r is sheet row r + 1; amounts are numbers.
    const QJsonObject celdaDif
        = c[u"B"_s + QString::number(FilaDe(g, u"DIFERENCIA"_s) + 1)].toObject();
    EXPECT_EQ(celdaDif[u"t"_s].toString(), u"n"_s);
    EXPECT_DOUBLE_EQ(celdaDif[u"v"_s].toDouble(), -500);
    EXPECT_TRUE(c.contains(u"C11"_s)) << "three columns in the detailed report";

    // A double click on a heading does nothing; on a voucher, without the detail window in
    // this build, a notice; with it, the voucher's type, branch, number and letter.
    v.Grid_DblClick(0);
    guion->MsgBox(vb::OK, u"Detalle del Comprobante"_s);
    emit g->cellDoubleClicked(g->rowCount() - 2, 1);
    EXPECT_FALSE(guion->Pendientes());
    QStringList pedido;
    Sesion::Actual().Modulo<PantallasSuite>().detalleComprobante
        = [&](QWidget *, const QString &tc, const QString &suc, const QString &num,
              const QString &letra, bool venta) {
              pedido = {tc, suc, num, letra, venta ? u"venta"_s : u"compra"_s};
          };
    emit g->cellDoubleClicked(g->rowCount() - 2, 0);
    EXPECT_EQ(pedido, (QStringList{u"FC"_s, u"0001"_s, u"00000101"_s, u"A"_s, u"venta"_s}));
    emit g->cellDoubleClicked(cb, 0);
    EXPECT_EQ(pedido, (QStringList{u"CB"_s, u"0001"_s, u"00000001"_s, u"X"_s, u"venta"_s}));

    // The invoice is collected: the next "Ver detallado" takes the list as it is then.
    principal.lista->topLevelItem(0)->setText(5, u"           0,00"_s);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(Texto(g, g->rowCount() - 1, 0), u"TOTAL CTA CTE"_s);
    EXPECT_EQ(Texto(g, g->rowCount() - 1, 1), u"0,00"_s);
    EXPECT_EQ(Texto(g, g->rowCount() - 2, 0), u"CTA CTE"_s);

    // The main window now has another guide loaded: "Ver detallado" is refused with the road
    // that works, and the report stays its trip's, never that trip's list beside this trip's
    // sections.
    const int filas = g->rowCount();
    principal.guia->setText(u"000100000099X"_s);
    principal.lista->clear();
    principal.lista->setProperty("GuiaCargada", u"000100000099X"_s);
    guion->MsgBox(vb::OK,
        u"La ventana de cobranzas tiene cargada la guía 000100000099X, no la 000100000007X de "
        "este informe. Para el informe de la guía cargada, pulse F4 en esa ventana y luego "
        "\"Ver detallado\"."_s);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(g->rowCount(), filas);
    EXPECT_EQ(Texto(g, 0, 1), Guia);

    // F4 for that guide: the same window comes to the front with its grid as it was; the
    // next "Ver detallado" builds the new guide's report.
    MostrarControlReparto(&principal, true, QString(), QString(), u"000100000099X"_s);
    EXPECT_EQ(principal.findChildren<FrmControlReparto *>().size(), 1);
    EXPECT_EQ(g->rowCount(), filas);
    EXPECT_EQ(Texto(g, 0, 1), Guia);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(g->columnCount(), 3);
    EXPECT_EQ(Texto(g, 0, 0), u"COMPROBANTE"_s);
    EXPECT_EQ(Texto(g, g->rowCount() - 1, 1), u"0,00"_s);
    v.CmdAceptar->click();
    EXPECT_FALSE(v.isVisible());
}

// The window tells the customer of the voucher whose key text stands in a row of its grid:
// its name on the trip's guide and the detail of its entry lines; a row without a key text
// gives nothing.
TEST_F(VentanasCierre, ClienteDeUnaFilaDelInforme)
{
    Principal principal;
    MostrarControlReparto(&principal, true, QString(), QString(), Guia);
    FrmControlReparto &v = *principal.findChildren<FrmControlReparto *>().front();
    QTest::keyClick(&v, Qt::Key_Return);
    Ejecutar(u"UPDATE MV_ASIENTOS SET DETALLE = 'COBRO EN RUTA' WHERE TC = 'CB' AND NUMERO = "
             "'00000001'"_s);
    const struct
    {
        QString columna0;
        QString cliente;
        QString detalle;
    } casos[] = {
        {u"CB_000100000001X"_s, u"ALMACEN GARCIA"_s, u"COBRO EN RUTA"_s},
        {u"TOTAL COBRANZAS"_s, QString(), QString()},
    };
    for (const auto &k : casos) {
        const int fila = FilaDe(v.Grid, k.columna0);
        ASSERT_GE(fila, 0) << k.columna0.toStdString();
        EXPECT_EQ(v.ElCliente(static_cast<qint16>(fila)), k.cliente);
        EXPECT_EQ(v.ElCliente2(static_cast<qint16>(fila)), k.detalle);
    }
}

// No trip in the guide box: a plain notice and no report.
TEST_F(VentanasCierre, SinGuiaNoHayInforme)
{
    Principal principal;
    guion->MsgBox(vb::OK, u"guía de carga"_s);
    MostrarControlReparto(&principal, true, QString(), QString(), u"   "_s);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(principal.findChildren<FrmControlReparto *>().isEmpty());
}

// "Control Liquidacion": open on "Resumido", the detail tab with the delivery-note groups,
// and Excel exporting the tab shown.
TEST_F(VentanasCierre, ControlLiquidacionResumidoDetalleYExcel)
{
    QString ruta;
    guion->Dialogo([&](QDialog &d) {
        auto &f = dynamic_cast<frmControlLiquidacion &>(d);
        EXPECT_EQ(f.windowTitle(), u"Control Liquidacion"_s);
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(f.SSTab1->tabText(2), u"Detallado por Cliente"_s);
        EXPECT_EQ(f.lstResumen->headerItem()->text(0), u"id Rubro"_s);
        EXPECT_EQ(f.lstResumen->topLevelItemCount(), 7);
        const QTreeWidgetItem *pan = f.lstResumen->topLevelItem(0);
        EXPECT_EQ(pan->foreground(7).color(), QColor(255, 0, 0));
        EXPECT_TRUE(pan->font(7).bold());
        EXPECT_EQ(f.lstResumen->topLevelItem(6)->text(0), u"Total"_s);
        RevisarVentana(f, u"frmControlLiquidacion"_s);

        // The next tab chosen with the keyboard reloads the list as a click does.
        f.SSTab1->setFocus();
        QTest::keyClick(f.SSTab1, Qt::Key_Right);
        EXPECT_EQ(f.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.lstResumen->columnCount(), 12);
        EXPECT_EQ(f.lstResumen->topLevelItemCount(), 14);
        EXPECT_EQ(f.lstResumen->topLevelItem(8)->text(1), u"DETALLE DE REMITOS"_s);
        EXPECT_EQ(f.lstResumen->topLevelItem(9)->foreground(1).color(), QColor(0, 0, 255));
        RevisarVentana(f, u"frmControlLiquidacion_detalle"_s);
        ruta = f.CmdExcel_Click(dir.filePath(u"liquidacion.xlsx"_s));

        QTest::mouseClick(f.SSTab1, Qt::LeftButton, {}, f.SSTab1->tabRect(0).center());
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(f.lstResumen->columnCount(), 9);
        f.cmdSalir->click();
        return d.result();
    });
    MostrarControlLiquidacion(nullptr, Guia);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_FALSE(ruta.isEmpty());
    const QJsonObject c = Celdas(ruta);
    EXPECT_EQ(c[u"A1"_s].toObject()[u"v"_s].toString(), u"Cuenta"_s);
    EXPECT_EQ(c[u"L1"_s].toObject()[u"v"_s].toString(), u"Total"_s);
    EXPECT_EQ(c[u"H3"_s].toObject()[u"v"_s].toString(), u"ASADO"_s);
}

// A query that fails while a window loads is shown to the operator and ends the load; the
// window stays usable.
TEST_F(VentanasCierre, FallasDeConsultaSeMuestran)
{
    Ejecutar(u"DROP VIEW VT_GUIADECARGA"_s);
    Principal principal;
    guion->MsgBox(vb::OK);
    MostrarControlReparto(&principal, true, QString(), QString(), Guia);
    EXPECT_FALSE(guion->Pendientes());
    auto ventanas = principal.findChildren<FrmControlReparto *>();
    ASSERT_EQ(ventanas.size(), 1);
    EXPECT_TRUE(ventanas.front()->isVisible());

    // The summary's error box: "Anular" leaves the list with its headings.
    Ejecutar(u"DROP TABLE V_TA_TIPOARTICULO"_s);
    guion->MsgBox(vb::Abort).Dialogo([this](QDialog &d) {
        auto &f = dynamic_cast<frmControlLiquidacion &>(d);
        EXPECT_EQ(f.lstResumen->columnCount(), 9);
        EXPECT_EQ(f.lstResumen->topLevelItemCount(), 0);
        // The detail tab's error reaches the operator too.
        guion->MsgBox(vb::OK);
        QTest::keyClick(f.SSTab1, Qt::Key_Right);
        return int(QDialog::Rejected);
    });
    MostrarControlLiquidacion(nullptr, Guia);
    EXPECT_FALSE(guion->Pendientes());
}
