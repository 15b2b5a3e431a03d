/*
 * Drives the form helpers and the date picker with live Qt widgets. One test builds a window with
 * three line boxes and an editable combo, finds boxes by their DataField property, moves the focus
 * with a key code, filters amount keys and then empties the window. The other calls the date
 * picker twice against scripted dialog answers, carrying one string from the first call into the
 * second.
 */
#include "DialogosGuion.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(Formularios, CamposPorDataFieldAvanceYFiltroDeImportes)
{
    QWidget ventana;
    auto *disposicion = new QVBoxLayout(&ventana);
    std::vector<QWidget *> txtFields;
    const char *campos[] = {"GuiaDeCarga", "FECHA_FINALIZACION", "Importe"};
    for (int i = 0; i < 3; ++i) {
        auto *caja = new QLineEdit(&ventana);
        caja->setProperty("Index", i);
        caja->setProperty("DataField", QString::fromLatin1(campos[i]));
        caja->setText(QStringLiteral("x"));
        disposicion->addWidget(caja);
        txtFields.push_back(caja);
    }
    auto *combo = new QComboBox(&ventana);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("algo"));
    disposicion->addWidget(combo);
    ventana.show();

    // Names match whatever their case, and the result is the position in the vector, or -1 when no
    // box has that name.
    EXPECT_EQ(clsFormularios::IndiceCampo(QStringLiteral("fecha_finalizacion"), txtFields), 1);
    EXPECT_EQ(clsFormularios::IndiceCampo(QStringLiteral("NoHay"), txtFields), -1);
    EXPECT_EQ(clsFormularios::ControlCampo(QStringLiteral("IMPORTE"), txtFields), txtFields[2]);

    // AvanzarCampo is given only the key, so the starting box must already hold the focus.
    txtFields[0]->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(clsFormularios::EsTeclaAvance(13));
    EXPECT_FALSE(clsFormularios::EsTeclaAvance(65));
    clsFormularios::AvanzarCampo(13);
    EXPECT_EQ(QApplication::focusWidget(), txtFields[1]);

    auto *importe = static_cast<QLineEdit *>(txtFields[2]);
    // The result replaces the typed key: a point becomes a comma, digits and the asterisk pass,
    // and a letter gives 0.
    EXPECT_EQ(clsFormularios::FiltrarImporte(importe, '.'), ',');
    EXPECT_EQ(clsFormularios::FiltrarImporte(importe, '7'), '7');
    EXPECT_EQ(clsFormularios::FiltrarImporte(importe, '*'), '*');
    EXPECT_EQ(clsFormularios::FiltrarImporte(importe, 'a'), 0);

    clsFormularios::LimpiarControles(&ventana);
    for (QWidget *w : txtFields)
        EXPECT_TRUE(static_cast<QLineEdit *>(w)->text().isEmpty());
    EXPECT_TRUE(combo->currentText().isEmpty());
}

TEST(Formularios, ElegirFechaDevuelveLaFechaElegidaOCancela)
{
    GuionDialogos guion;
    // The picker must open on the date in the string, read day first: 18/12/2026 is 18 December.
    guion->Dialogo([](QDialog &d) {
        auto *calendario = d.findChild<QCalendarWidget *>();
        EXPECT_EQ(calendario->selectedDate(), QDate(2026, 12, 18));
        calendario->setSelectedDate(QDate(2026, 12, 24));
        return int(QDialog::Accepted);
    });
    guion->Dialogo([](QDialog &) { return int(QDialog::Rejected); });
    QString fecha = QStringLiteral("18/12/2026");
    EXPECT_TRUE(clsUtilidades::ElegirFecha(fecha));
    EXPECT_EQ(fecha, QStringLiteral("24/12/2026"));
    // The second scripted answer rejects the dialog, so the string must keep the date chosen
    // before.
    EXPECT_FALSE(clsUtilidades::ElegirFecha(fecha));
    EXPECT_EQ(fecha, QStringLiteral("24/12/2026"));
}

} // namespace
