#include "AccesoVentana.h"
#include "BaseCobranzas.h"
#include "DialogosGuion.h"
#include "FrmCobranzasReparto.h"
#include "ListaVista.h"
#include "RevisionVentana.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class VistaVentana : public BaseCobranzas
{
protected:
    GuionDialogos guion;
};

} // namespace

// The main window with a trip loaded, on the screens an operator has: every command whole
// inside the window without scrolling, and the voucher list showing its rows.
TEST_F(VistaVentana, ComandosYListaALaVistaSinDesplazar)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    Vista(v).txtFields[0]->setText(QStringLiteral("000100000002X"));
    Vista(v).txtFields[0]->setFocus();
    QTest::keyClick(Vista(v).txtFields[0], Qt::Key_Return);
    ASSERT_GT(Vista(v).ListView1->CantidadFilas(), 0);
    const QSize tamanos[] = {{1280, 720}, {1366, 768}};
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
    }
    // Smaller than that, the window scrolls rather than cutting its controls off.
    v.resize(1058, 553);
    QApplication::processEvents();
    const auto *pantalla = v.findChild<QScrollArea *>(QStringLiteral("Pantalla"));
    EXPECT_TRUE(pantalla->verticalScrollBar()->isVisible());
}
