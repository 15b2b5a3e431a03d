#include "AccesoVentana.h"
#include "BaseCobranzas.h"
#include "DialogosGuion.h"
#include "FhOcx.h"
#include "FrmCobranzasReparto.h"
#include "ListaVista.h"
#include "RevisionVentana.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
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

// The window's other faces at 1280x720: the period mode with its date-range control, the
// business-unit panel, and the date picker of the date box.
TEST_F(VistaVentana, PeriodoPanelDeUnidadYFecha)
{
    FrmCobranzasReparto v;
    v.Form_Load();
    v.resize(1280, 720);
    Vista(v).ChkGuia->setChecked(false);
    ASSERT_TRUE(Vista(v).FhOcx1->isVisibleTo(&v));
    RevisarVentana(v, QStringLiteral("cobranzas_periodo"));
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
