/*
 * Checks the path of a link from a voucher page to the window it opens. LeerEnlace splits the
 * link's text into a kind, the voucher's parts and a validity flag; RutaEnlace::De takes the
 * window of origin and a type code and gives the window to open; VentanaPagina hands each click to
 * its alEnlace callback. The first two are checked from literal inputs, while the click test emits
 * the browser's signal itself and collects Qt's messages in a list shared with its message
 * handler.
 */
#include "EnlacesPagina.h"
#include "RutasEnlace.h"
#include "VentanaPagina.h"

#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

TEST(EnlacesPagina, LoQueSeLeeDeCadaEnlace)
{
    // The destination and the two flags are the arguments of LeerEnlace; the remaining fields are
    // what it must return.
    struct Caso
    {
        const char *destino;
        bool letraYCuenta, conArticulo;
        EnlacePagina::Tipo tipo;
        const char *tc, *sucursal, *numero, *letra, *cuenta;
        bool valido;
    };
    using E = EnlacePagina;
    // The markers match in either case and after a path, but the parts keep the case they were
    // written in, so "_tc_fc_" gives "fc". A link that is not valid can still carry parts: without
    // SUCURSAL the type and branch stay empty while the number 00001234 and letter A are read, so
    // a caller has to look at valido before using them.
    const Caso casos[] = {
        // The voucher detail window and the receipt and stock windows: the letter is the rest.
        {"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A", false, false, E::Comprobante, "FC", "0001",
            "00001234", "A", "", true},
        {"file:///tmp/x/_tc_fc_sucursal_0001_numero_00001234_letra_A", false, false, E::Comprobante,
            "fc", "0001", "00001234", "A", "", true},
        {"_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A", false, false, E::Asiento, "FC",
            "0001", "00001234", "A", "", true},
        // The voucher window's own links carry the account after the letter.
        {"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CUENTA_1101", true, false, E::Comprobante,
            "FC", "0001", "00001234", "A", "1101", true},
        {"_VER_ASIENTOTC_FCC_SUCURSAL_0002_NUMERO_00000099_LETRA_A_CABCUENTA_P001", true, false,
            E::Asiento, "FCC", "0002", "00000099", "A", "P001", true},
        // Elsewhere the whole rest is the letter, which then names nothing.
        {"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CUENTA_1101", false, false, E::Comprobante,
            "FC", "0001", "00001234", "A_CUENTA_1101", "", false},
        // Markers missing or out of order, padded types, planted text: nothing.
        {"_TC_FC_NUMERO_00001234_LETRA_A", false, false, E::Comprobante, "", "", "00001234", "A",
            "", false},
        {"_TC_NC  _SUCURSAL_0001_NUMERO_00001234_LETRA_A", false, false, E::Comprobante, "NC  ",
            "0001", "00001234", "A", "", false},
        {"_TC_FC_SUCURSAL_0001_NUMERO_1' OR '1'='1_LETRA_A", false, false, E::Comprobante, "FC",
            "0001", "1' OR '1'='1", "A", "", false},
        {"FrmConsCpteVtasDetalle.htm", false, false, E::Ninguno, "", "", "", "", "", false},
    };
    for (const Caso &c : casos) {
        const EnlacePagina e
            = LeerEnlace(QString::fromUtf8(c.destino), c.letraYCuenta, c.conArticulo);
        SCOPED_TRACE(c.destino);
        EXPECT_EQ(e.tipo, c.tipo);
        // A null QString equals an empty one, so "" in the table also matches a part that was
        // never set.
        EXPECT_EQ(e.tc, QString::fromUtf8(c.tc));
        EXPECT_EQ(e.sucursal, QString::fromUtf8(c.sucursal));
        EXPECT_EQ(e.numero, QString::fromUtf8(c.numero));
        EXPECT_EQ(e.letra, QString::fromUtf8(c.letra));
        EXPECT_EQ(e.cuenta, QString::fromUtf8(c.cuenta));
        EXPECT_EQ(e.valido, c.valido);
    }
}

TEST(EnlacesPagina, ElArticulo)
{
    // The article is what follows the marker, here "A100"; the folder before it is dropped.
    const EnlacePagina e = LeerEnlace(QStringLiteral("C:\\Temp\\ARTICULO_A100"), false, true);
    EXPECT_EQ(e.tipo, EnlacePagina::Articulo);
    EXPECT_EQ(e.articulo, QStringLiteral("A100"));
    EXPECT_TRUE(e.valido);
    // The kind alone is not enough for an article either: blanks and an ampersand after the code
    // make the link not valid.
    EXPECT_FALSE(LeerEnlace(QStringLiteral("\\ARTICULO_A1 & rm"), false, true).valido);
    // Windows without the article command read it as nothing.
    EXPECT_EQ(LeerEnlace(QStringLiteral("\\ARTICULO_A100")).tipo, EnlacePagina::Ninguno);
}

TEST(EnlacesPagina, QueVentanaAbreCadaTipo)
{
    using R = RutaEnlace;
    struct Caso
    {
        R::Origen origen;
        const char *tc;
        R::Ventana ventana;
        bool esVenta, modal;
    };
    // The same code can lead elsewhere depending on the origin: IR opens the stock window from the
    // detail, but nothing from the stock window itself. Codes match in either case ("ot", "opg"),
    // yet trailing blanks are not trimmed, so "FC  " opens nothing.
    const Caso casos[] = {
        {R::DesdeDetalle, "FC", R::Comprobante, true, true},
        {R::DesdeDetalle, "ot", R::Comprobante, true, true},
        {R::DesdeDetalle, "fcc", R::Comprobante, false, false},
        {R::DesdeDetalle, "CB", R::Recibo, true, false},
        {R::DesdeDetalle, "PGFP", R::Recibo, true, false},
        {R::DesdeDetalle, "IR", R::Stock, true, false},
        {R::DesdeDetalle, "NCPE", R::Asiento, true, false},
        {R::DesdeDetalle, "VJ", R::Ninguna, true, false},
        {R::DesdeDetalle, "FC  ", R::Ninguna, true, false},
        {R::DesdeDetalle, "", R::Ninguna, true, false},
        // From the drill-down windows nothing is modal and OT is no sale.
        {R::DesdeComprobante, "FC", R::Comprobante, true, false},
        {R::DesdeComprobante, "OT", R::Ninguna, true, false},
        {R::DesdeComprobante, "IR", R::Stock, true, false},
        {R::DesdeComprobante, "NCPE", R::Asiento, true, false},
        {R::DesdeStock, "OC", R::Comprobante, false, false},
        {R::DesdeStock, "IR", R::Ninguna, true, false},
        {R::DesdeStock, "NCPE", R::Asiento, true, false},
        {R::DesdeRecibo, "opg", R::Recibo, true, false},
        {R::DesdeRecibo, "NCPE", R::Ninguna, true, false},
        {R::DesdeAsiento, "RM", R::Comprobante, true, false},
        {R::DesdeAsiento, "IR", R::Ninguna, true, false},
    };
    for (const Caso &c : casos) {
        const R r = R::De(c.origen, QString::fromLatin1(c.tc));
        // The origin appears in a failure as its enum number, not its name.
        SCOPED_TRACE(std::string(c.tc) + " desde " + std::to_string(c.origen));
        EXPECT_EQ(r.ventana, c.ventana);
        // With no window to open the two flags are not compared; their values in the Ninguna rows
        // are only fillers.
        if (c.ventana != R::Ninguna) {
            EXPECT_EQ(r.esVenta, c.esVenta);
            EXPECT_EQ(r.modal, c.modal);
        }
    }
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so the list lives at
// namespace scope and has to be cleared before each use.
QStringList avisosQt;
void GuardarAviso(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    // Debug output is let through unrecorded; warnings and the other levels are kept.
    if (tipo != QtDebugMsg)
        avisosQt << texto;
}
} // namespace

// A link clicked in the page reaches the window's link command as the page wrote it, with
// its blanks, and without a complaint of Qt on the console.
TEST(EnlacesPagina, UnClicEnLaPaginaLlegaComoSeEscribio)
{
    // The window holds a QTextBrowser, so a QApplication must exist before this test runs.
    VentanaPagina ventana;
    QStringList recibidos;
    ventana.alEnlace = [&](const QString &enlace) { recibidos << enlace; };
    avisosQt.clear();
    // The handler is global to the process. The previous one is kept and put back before the
    // expectations, with no early return between, so later tests log as before.
    const QtMessageHandler anterior = qInstallMessageHandler(GuardarAviso);
    for (const char *enlace : {"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A",
             "_TC_FC  _SUCURSAL_0001_NUMERO_00001234_LETRA_A"})
        Q_EMIT ventana.Navegador()->anchorClicked(QUrl(QString::fromLatin1(enlace)));
    // A link given as a local file URL must arrive without its folder: only the last segment is
    // expected.
    Q_EMIT ventana.Navegador()->anchorClicked(
        QUrl::fromLocalFile(QStringLiteral("/tmp/x/_TC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B")));
    qInstallMessageHandler(anterior);
    EXPECT_EQ(recibidos,
        QStringList({"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A",
            "_TC_FC  _SUCURSAL_0001_NUMERO_00001234_LETRA_A",
            "_TC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B"}));
    EXPECT_EQ(avisosQt, QStringList());
}
