#include "AccesoVentana.h"
#include "BaseCobranzas.h"
#include "Captura.h"
#include "DialogosGuion.h"
#include "FhOcx.h"
#include "FrmCobranzasReparto.h"
#include "GrabacionCobranzas.h"
#include "ListaVista.h"
#include "RevisionVentana.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItem>
#include <algorithm>
#include <vector>

namespace {

class VistaVentana : public BaseCobranzas
{
protected:
    GuionDialogos guion;
};

} // namespace

// The main window with a trip loaded, on the screens an operator has: every command whole
// inside the window without scrolling, and the voucher list showing its rows. Only the
// voucher list grows with the window: the three lower lists keep their height, the
// expenses and collections lists their width, and the delivery notes take the width left.
TEST_F(VistaVentana, ComandosYListaALaVistaSinDesplazar)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    Vista(v).txtFields[0]->setText(QStringLiteral("000100000002X"));
    Vista(v).txtFields[0]->setFocus();
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    ASSERT_GT(Vista(v).ListView1->CantidadFilas(), 0);
    const QSize tamanos[] = {{1280, 720}, {1366, 768}};
    std::vector<std::vector<QSize>> medidas; // per window size: the four lists' sizes
    for (const QSize &tamano : tamanos) {
        v.resize(tamano);
        const QString nombre
            = QStringLiteral("cobranzas_%1x%2").arg(tamano.width()).arg(tamano.height());
        RevisarVentana(v, nombre);
        const auto *pantalla = v.findChild<QScrollArea *>(QStringLiteral("Pantalla"));
        ASSERT_NE(pantalla, nullptr);
        EXPECT_FALSE(pantalla->horizontalScrollBar()->isVisible()) << nombre.toStdString();
        EXPECT_FALSE(pantalla->verticalScrollBar()->isVisible()) << nombre.toStdString();
        const int alto = Vista(v).ListView1->visualItemRect(Vista(v).ListView1->Fila(0)).height();
        EXPECT_GE(Vista(v).ListView1->viewport()->height(), 10 * alto) << nombre.toStdString();
        medidas.push_back({Vista(v).ListView1->size(), Vista(v).ListView2->size(),
            Vista(v).ListView3->size(), Vista(v).lstResumen->size()});
    }
    const auto &chica = medidas[0];
    const auto &grande = medidas[1];
    EXPECT_GT(grande[0].height(), chica[0].height());
    EXPECT_EQ(grande[1], chica[1]);
    EXPECT_EQ(grande[2], chica[2]);
    EXPECT_EQ(grande[3].height(), chica[3].height());
    EXPECT_GT(grande[3].width(), chica[3].width());
    // Smaller than that, the window scrolls rather than cutting its controls off.
    v.resize(1058, 553);
    QApplication::processEvents();
    const auto *pantalla = v.findChild<QScrollArea *>(QStringLiteral("Pantalla"));
    EXPECT_TRUE(pantalla->verticalScrollBar()->isVisible());
}

// The window's other faces at 1280x720: the period mode with its date-range control, the
// business-unit panel, and the date picker of the date box.
TEST_F(VistaVentana, PeriodoPanelDeUnidadYFecha)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    v.resize(1280, 720);
    Vista(v).ChkGuia->setChecked(false);
    ASSERT_TRUE(Vista(v).FhOcx1->isVisibleTo(&v));
    ASSERT_TRUE(Vista(v).FhOcx1->ComboText(QStringLiteral("Semana Proxima")));
    RevisarVentana(v, QStringLiteral("cobranzas_periodo"));
    // Both dates whole: each box inside the control and wide enough for its text.
    for (const QLineEdit *caja : Vista(v).FhOcx1->txtFechas) {
        ASSERT_EQ(caja->text().size(), 10);
        EXPECT_TRUE(Vista(v).FhOcx1->rect().contains(caja->geometry()))
            << caja->property("DataField").toString().toStdString();
        EXPECT_GE(caja->width() - 8, caja->fontMetrics().horizontalAdvance(caja->text()))
            << caja->property("DataField").toString().toStdString();
    }
    Vista(v).ChkGuia->setChecked(true);

    guion->Dialogo([](QDialog &d) {
        RevisarVentana(d, QStringLiteral("elegir_fecha"));
        return static_cast<int>(QDialog::Rejected);
    });
    Vista(v).txtFields[1]->setFocus();
    QTest::mouseClick(Vista(v).CmdConsulta, Qt::LeftButton);

    guion->MsgBox(vb::Yes, QStringLiteral("cambiar la unidad de negocio"));
    QTest::mouseClick(Vista(v).cmdChange, Qt::LeftButton);
    ASSERT_TRUE(Vista(v).FrmChange->isVisibleTo(&v));
    RevisarVentana(v, QStringLiteral("cobranzas_cambio_unidad"));
}

// What the screen shows of the voucher list follows the list after a load and a scroll: the
// window goes on painting once the load has ended (no rows missing, no scroll bar handle
// left behind where it was).
TEST_F(VistaVentana, LaPantallaSigueALaListaTrasCargarYDesplazar)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    v.resize(1280, 720);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    Vista(v).txtFields[0]->setText(QStringLiteral("000100000002X"));
    Vista(v).txtFields[0]->setFocus();
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    ListaVista *lista = Vista(v).ListView1;
    ASSERT_GT(lista->CantidadFilas(), 1);
    // Rows enough for the vertical scroll bar.
    for (int i = 0; i < 60; ++i)
        lista->SetSubItem(lista->AgregarFila(QStringLiteral("fila%1").arg(i), QString::number(i)),
            1, QStringLiteral("CLIENTE %1").arg(i));
    // The picture of the list on the screen against the list painted afresh.
    const auto igual = [&] {
        const QRect lugar(lista->mapTo(&v, QPoint(0, 0)), lista->size());
        const QImage pantalla = v.screen()->grabWindow(v.winId()).toImage().copy(lugar);
        return pantalla.convertToFormat(QImage::Format_RGB32)
            == lista->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(QTest::qWaitFor(igual)) << "the rows loaded are on the screen";
    lista->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    lista->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_TRUE(QTest::qWaitFor(igual)) << "the scrolled list and its bars are on the screen";
}

// The cash-account list as it drops down: the descriptions one under the other, as wide as
// its widest description, with neither the blanks nor the codes behind them in sight.
TEST_F(VistaVentana, ListaDeMediosDePagoSinCodigos)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    v.resize(1280, 720);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QComboBox *lista = Vista(v).CmbMediosDePago;
    ASSERT_GT(lista->count(), 1);
    int masAncha = 0;
    for (int i = 0; i < lista->count(); ++i)
        masAncha = std::max(masAncha, lista->fontMetrics().horizontalAdvance(lista->itemText(i)));
    lista->showPopup();
    QWidget *desplegada = lista->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desplegada));
    EXPECT_LE(desplegada->width(), std::max(lista->width(), masAncha + 80));
    EXPECT_TRUE(GuardarCaptura(*desplegada, QStringLiteral("cobranzas_medios_de_pago")));
    lista->hidePopup();
}

namespace {

// The width the list's delegate asks for the cell, in the list's own font.
int CeldaNecesita(const ListaVista &lista, QTreeWidgetItem *fila, int columna)
{
    QStyleOptionViewItem opcion;
    opcion.initFrom(&lista);
    opcion.font = lista.font();
    opcion.fontMetrics = QFontMetrics(opcion.font);
    const QModelIndex indice = lista.model()->index(lista.indexOfTopLevelItem(fila), columna);
    return lista.itemDelegate()->sizeHint(opcion, indice).width();
}

} // namespace

// The trip loaded after recording its collections (rows the program wrote, dated with their
// time): every list shows its dates and voucher numbers whole, and the voucher list shows
// its amounts, down to the collected one, without scrolling sideways.
TEST_F(VistaVentana, LasListasMuestranFechasYComprobantesEnteros)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    Vista(v).txtFields[0]->setText(QStringLiteral("000100000002X"));
    Vista(v).txtFields[0]->setFocus();
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    for (int i = 0; i < Vista(v).CmbMediosDePago->count() && v.CuentaMedioDePago() != "1110101";
         ++i)
        Vista(v).CmbMediosDePago->setCurrentIndex(i);
    ASSERT_EQ(v.CuentaMedioDePago(), QStringLiteral("1110101"));
    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);
    ASSERT_GT(Vista(v).ListView3->CantidadFilas(), 1);

    const struct
    {
        ListaVista *lista;
        std::vector<int> columnas;
    } claves[] = {{Vista(v).ListView1, {0, 2}}, {Vista(v).ListView2, {0, 3}},
        {Vista(v).ListView3, {0, 3}}, {Vista(v).lstResumen, {2, 3}}};
    int conHora = 0;
    for (const QSize &tamano : {QSize(1366, 768), QSize(1280, 720)}) {
        v.resize(tamano);
        const QString nombre
            = QStringLiteral("cobranzas_listas_%1x%2").arg(tamano.width()).arg(tamano.height());
        RevisarVentana(v, nombre);
        for (const auto &c : claves) {
            ASSERT_GT(c.lista->CantidadFilas(), 0) << c.lista->objectName().toStdString();
            for (int i = 0; i < c.lista->CantidadFilas(); ++i) {
                QTreeWidgetItem *fila = c.lista->Fila(i);
                for (int columna : c.columnas) {
                    const QString texto = fila->text(columna);
                    conHora += texto.size() == 19;
                    EXPECT_GE(c.lista->columnWidth(columna), CeldaNecesita(*c.lista, fila, columna))
                        << c.lista->objectName().toStdString() << " " << texto.toStdString();
                }
            }
        }
        // The amounts of the voucher list, through the collected one, inside its view.
        ListaVista *comprobantes = Vista(v).ListView1;
        EXPECT_EQ(comprobantes->horizontalScrollBar()->value(), 0);
        for (const char *clave : {"Importe", "Pagado", "Saldo", "Cobrado"}) {
            const int columna = comprobantes->IndiceColumna(QString::fromLatin1(clave));
            EXPECT_LE(comprobantes->header()->sectionViewportPosition(columna)
                    + comprobantes->columnWidth(columna),
                comprobantes->viewport()->width())
                << clave << " en " << nombre.toStdString();
        }
    }
    EXPECT_GT(conHora, 0) << "collections dated with their time";
}
