/*
 * Checks the popup menus of FrmMenus the way a caller uses them: triggering an item leaves its
 * answer in PRespuesta, to be read afterwards. Items are found by name with Elemento or added at
 * run time with AgregarElemento. One form serves the whole test, so an answer stays until another
 * trigger or an assignment replaces it.
 */
#include "Captura.h"
#include "FrmMenus.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Menus, RespuestasDeLosMenus)
{
    FrmMenus f;
    EXPECT_EQ(f.CantidadMenus(), 37);
    EXPECT_EQ(f.PRespuesta, QString());
    // The answer before and after the trigger; where both are equal and not empty, the item must
    // leave PRespuesta alone.
    struct Caso
    {
        const char16_t *elemento;
        const char16_t *antes;
        const char16_t *despues;
    };
    const Caso casos[] = {
        {u"MNU_Emergente_Eliminar", u"", u"Eliminar"},
        {u"MNU_EmergenteII_Reimprimir", u"", u"Reimprimir"},
        // a cancel that keeps the previous answer, and one with no handler at all
        {u"MNU_EmergenteII_Cancelar", u"Reimprimir", u"Reimprimir"},
        {u"MNU_EmergenteIV_Cancelar", u"algo", u"algo"},
        {u"MNU_EmergenteXXVI_Cancelar", u"", u"Cancelar"},
        {u"mnu_emergenteXXXII_Cancelar", u"", u"NP_Cancelar"},
        {u"Mnu_EmergenteV_SeleccionarTodo", u"", u"seleccionar_todas"},
        {u"MNU_View_Icono_Pequeno", u"", u"IconosPequeños"},
        {u"MENU_EMERGENTE_CONSULTA_SALDOS_DETALLE_CPTES", u"", u"ACCESO_A_COMPROBANTES"},
        {u"Mnu_AsignarMesa", u"", u"AsignarMesa"},
    };
    for (const Caso &c : casos) {
        QAction *a = f.Elemento(QString::fromUtf16(c.elemento));
        ASSERT_NE(a, nullptr) << QString::fromUtf16(c.elemento).toStdString();
        // Set for each row, so that the previous row's answer cannot pass for this one's.
        f.PRespuesta = QString::fromUtf16(c.antes);
        a->trigger();
        EXPECT_EQ(f.PRespuesta, QString::fromUtf16(c.despues));
    }
    EXPECT_EQ(f.Elemento(u"EmergenteXII_CambiarFechas"_s)->text(), u"Cambiar Fechas  Cronograma"_s);
    EXPECT_FALSE(f.Elemento(u"MNU_Emergente_XV_VerAsiento"_s)->isVisible());

    // Approving twice keeps the item checked.
    QAction *aprobar = f.Elemento(u"MNU_EmergenteVIAprobar"_s);
    EXPECT_TRUE(aprobar->isChecked());
    aprobar->trigger();
    aprobar->trigger();
    EXPECT_TRUE(aprobar->isChecked());
    EXPECT_EQ(f.PRespuesta, u"Aprobar"_s);

    // Arrays: the technician answers his trimmed caption, the others their tag.
    f.AgregarElemento(u"MNU_EmergenteIII_Tecnicos"_s, u"  Juan  Perez "_s)->trigger();
    // Only the ends are trimmed; the two inner spaces stay.
    EXPECT_EQ(f.PRespuesta, u"Juan  Perez"_s);
    f.AgregarElemento(u"Mnu_Campo"_s, u"Descripción"_s, u"DESCRIPCION"_s)->trigger();
    EXPECT_EQ(f.PRespuesta, u"DESCRIPCION"_s);
    f.AgregarElemento(u"MNU_Operador"_s, u"Igual"_s)->trigger();
    // Added without a tag, the item answers with an empty text, which replaces the "DESCRIPCION"
    // left by the trigger before.
    EXPECT_EQ(f.PRespuesta, QString());
    QMenu *xiii = f.Menu(u"MNU_EmergenteXIII"_s);
    ASSERT_NE(xiii, nullptr);
    // popup() returns at once, leaving the menu open for the capture; exec() would block until it
    // closed.
    xiii->popup(QPoint(0, 0));
    EXPECT_TRUE(GuardarCaptura(*xiii, u"menu_emergente_xiii"_s));
    xiii->close();
}

} // namespace
