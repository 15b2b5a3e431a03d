#include "../DatosPaginas.h"
#include "Captura.h"
#include "DialogosGuion.h"
#include "EnlacesDocumento.h"
#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlDiferencias.h"
#include "PantallasSuite.h"
#include "Sesion.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {
// The background of the table cell that holds the text.
QColor FondoDe(QTextDocument &documento, const QString &texto)
{
    const QTextCursor cursor = documento.find(texto);
    if (cursor.isNull() || !cursor.currentTable())
        return {};
    return cursor.currentTable()->cellAt(cursor).format().background().color();
}

QList<FrmControlDiferencias *> Desgloses()
{
    QList<FrmControlDiferencias *> ventanas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<FrmControlDiferencias *>(w); v && v->isVisible())
            ventanas << v;
    return ventanas;
}

// The paragraph that holds the text, as the viewer lays it out: a failure where one of its
// lines ends inside a word. `lineas` gets how many lines it takes.
::testing::AssertionResult EntrePalabras(
    QTextDocument &documento, const QString &texto, int *lineas = nullptr)
{
    const QTextCursor cursor = documento.find(texto);
    if (cursor.isNull())
        return ::testing::AssertionFailure() << texto.toStdString() << " no está en la página";
    const QTextBlock bloque = cursor.block();
    documento.documentLayout()->blockBoundingRect(bloque); // laid out by now
    const QString escrito = bloque.text();
    const QTextLayout &diagrama = *bloque.layout();
    for (int i = 0; i + 1 < diagrama.lineCount(); ++i) {
        const QTextLine linea = diagrama.lineAt(i);
        const int fin = linea.textStart() + linea.textLength();
        if (fin > 0 && fin < escrito.size() && escrito[fin - 1].isLetterOrNumber()
            && escrito[fin].isLetterOrNumber())
            return ::testing::AssertionFailure()
                << "una línea termina en \""
                << escrito.mid(linea.textStart(), linea.textLength()).toStdString() << "\"";
    }
    if (lineas)
        *lineas = diagrama.lineCount();
    return ::testing::AssertionSuccess();
}

// The window shown at the size it opens at, whole on the screen, every toolbar command a
// button inside it (none put away behind the toolbar's extension button).
void RevisarApertura(VentanaPagina &ventana, const std::string &quien)
{
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana)) << quien;
    QApplication::processEvents();
    const QRect pantalla = ventana.screen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(ventana.frameGeometry())) << quien;
    EXPECT_LE(ventana.frameGeometry().width(), 1280) << quien;
    EXPECT_LE(ventana.frameGeometry().height(), 720) << quien;
    QToolBar &barra = *ventana.Barra();
    ASSERT_EQ(barra.actions().size(), 7) << quien;
    for (QAction *accion : barra.actions()) {
        const QWidget *boton = barra.widgetForAction(accion);
        ASSERT_TRUE(boton) << quien;
        EXPECT_TRUE(boton->isVisible()) << quien << ": " << accion->text().toStdString();
        EXPECT_TRUE(ventana.rect().contains(QRect(boton->mapTo(&ventana, QPoint()), boton->size())))
            << quien << ": " << accion->text().toStdString();
    }
    for (const QToolButton *boton : barra.findChildren<QToolButton *>())
        EXPECT_FALSE(boton->isVisible() && !barra.actions().contains(boton->defaultAction()))
            << quien << ": la barra guarda botones tras \"" << boton->objectName().toStdString()
            << "\"";
}

void CerrarDesgloses()
{
    for (FrmControlDiferencias *v : Desgloses())
        v->close();
    QApplication::processEvents();
}
} // namespace

class VentanaDetalle : public PaginasPrueba
{
protected:
    void TearDown() override
    {
        CerrarDesgloses();
        PaginasPrueba::TearDown();
    }
    void Abrir(const char *tc, const char *suc, const char *num, const char *letra, bool venta)
    {
        ventana.Escritor().reloj = [] { return QDate(2025, 3, 10); };
        ventana.Mostrar(QString::fromLatin1(tc), QString::fromLatin1(suc), QString::fromLatin1(num),
            QString::fromLatin1(letra), venta);
    }
    FrmConsCpteVtasDetalle ventana;
};

TEST_F(VentanaDetalle, MuestraLaPaginaDeUnaVenta)
{
    Abrir("FC", "0001", "00001234", "A", true);
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Detalle del Comprobante FC 000100001234A"));
    EXPECT_TRUE(ventana.CarpetaPagina.endsWith(u'/'));
    EXPECT_EQ(ventana.ArchivoPagina,
        ventana.CarpetaPagina + QStringLiteral("FrmConsCpteVtasDetalle.htm"));
    EXPECT_TRUE(QFile::exists(ventana.CarpetaPagina + QStringLiteral("Style.css")));
    EXPECT_TRUE(QFile::exists(ventana.ArchivoPagina));
    EXPECT_TRUE(ventana.Estado().isEmpty());

    QTextDocument &documento = *ventana.Navegador()->document();
    const QString texto = documento.toPlainText();
    // Accents intact, values shown as they are stored, "&nbsp" fixed.
    EXPECT_TRUE(texto.contains(QStringLiteral("Matrícula:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pérez & Cía <SA>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Distribuidora Peñalba & Hijos")));
    EXPECT_FALSE(texto.contains(QStringLiteral("&nbsp")));
    // The heading rows keep their colours (not black bars over black headings).
    EXPECT_EQ(FondoDe(documento, QStringLiteral("CODIGO")), QColor(QStringLiteral("#aeaaea")));
    EXPECT_EQ(FondoDe(documento, QStringLiteral("TIPO ACCION")), QColor(QStringLiteral("#e0efe0")));
    EXPECT_EQ(FondoDe(documento, QStringLiteral("SUBTOTAL")), QColor(QStringLiteral("#c0c0c0")));
    const QStringList enlaces = EnlacesDe(documento);
    EXPECT_TRUE(enlaces.contains(QStringLiteral("_TC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B")));
    EXPECT_TRUE(enlaces.contains(QStringLiteral("_TC_RM_SUCURSAL_0001_NUMERO_00000900_LETRA_R")));
    EXPECT_TRUE(enlaces.contains(
        QStringLiteral("_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A")));

    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QApplication::processEvents();
    // The captions keep their words whole, each on one line.
    for (const char *titulo : {"Vendedor:", "Observaciones:", "Matrícula:"}) {
        int lineas = 0;
        EXPECT_TRUE(EntrePalabras(documento, QString::fromUtf8(titulo), &lineas));
        EXPECT_EQ(lineas, 1) << titulo;
    }
    EXPECT_TRUE(GuardarCaptura(ventana, QStringLiteral("detalle_comprobante")));
}

TEST_F(VentanaDetalle, AbrirLaVentanaVuelveAIniciarLaSesion)
{
    // The session is open: its start runs again and writes one more access row.
    const int accesos = Cuenta(QStringLiteral("FROM Control_Acceso"));
    FrmConsCpteVtasDetalle &compartida = FrmConsCpteVtasDetalle::Compartida();
    EXPECT_EQ(&compartida, &FrmConsCpteVtasDetalle::Compartida());
    FrmConsCpteVtasDetalle::Abrir(nullptr, QStringLiteral("FC"), QStringLiteral("0001"),
        QStringLiteral("00001234"), QStringLiteral("A"), true);
    EXPECT_TRUE(compartida.isVisible());
    EXPECT_EQ(Cuenta(QStringLiteral("FROM Control_Acceso")), accesos + 1);
    // Closing it drops it; the next opening makes a fresh one.
    QPointer<FrmConsCpteVtasDetalle> vieja = &compartida;
    compartida.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vieja.isNull());
}

TEST_F(VentanaDetalle, OtroComprobanteReemplazaLaPaginaYUnoQueNoExisteMuestraLaSuya)
{
    Abrir("FC", "0001", "00001234", "A", true);
    const QString archivo = ventana.ArchivoPagina;
    Abrir("FC", "0009", "99999999", "Z", true);
    EXPECT_EQ(ventana.ArchivoPagina, archivo);
    // Nothing of the earlier voucher stays on the screen; the page of a voucher without its
    // header is its title and its entry link, with no remark of the window's own.
    EXPECT_FALSE(ventana.Navegador()->toPlainText().contains(QStringLiteral("Pérez")));
    EXPECT_TRUE(ventana.Navegador()->toPlainText().contains(QStringLiteral("[VER ASIENTO]")));
    EXPECT_TRUE(ventana.Estado().isEmpty());
    Abrir("FCC", "0002", "00000099", "A", false);
    EXPECT_TRUE(ventana.Estado().isEmpty());
    EXPECT_TRUE(ventana.Navegador()->toPlainText().contains(QStringLiteral("Proveedor Sur")));
}

TEST_F(VentanaDetalle, UnaPaginaQueNoSePuedeEscribirSeMuestraIgualConAviso)
{
    Abrir("FC", "0001", "00001234", "A", true);
    const QString archivo = ventana.ArchivoPagina;
    QFile::remove(archivo);
    QDir().mkpath(archivo);
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("No se pudo escribir el archivo"));
    Abrir("CB", "0001", "00000077", "B", true);
    QDir().rmdir(archivo);
    EXPECT_TRUE(ventana.Estado().startsWith(QStringLiteral("No se pudo escribir la página")));
    EXPECT_TRUE(ventana.Navegador()->toPlainText().contains(QStringLiteral("MEDIOS DE PAGOS")));
    // The file on disk is not this page: the mail refuses to send it.
    bool enviado = false;
    Sesion::Actual().Modulo<PantallasSuite>().enviarMailEspecial
        = [&](const QString &, const QString &) { enviado = true; };
    guion->MsgBox(vb::OK, QStringLiteral("no se pudo guardar; no se envía por mail"));
    ventana.Boton(QStringLiteral("MAIL"));
    EXPECT_FALSE(enviado);
}

TEST_F(VentanaDetalle, ImprimeBuscaYCierraConCtrlPausa)
{
    Abrir("FC", "0001", "00001234", "A", true);
    ventana.show();
    const QString pdf = temporal.filePath(QStringLiteral("detalle.pdf"));
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &dialogo) {
        QPrinter *impresora = static_cast<QPrintDialog &>(dialogo).printer();
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    ventana.Boton(QStringLiteral("imprimir"));
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archivo.read(5).startsWith("%PDF"));
    EXPECT_GT(archivo.size(), 1000);
    // Preview and page setup go through the seam too; a cancelled one changes nothing.
    guion->Dialogo([](QDialog &) { return int(QDialog::Rejected); });
    ventana.Boton(QStringLiteral("VISTA_PRELIMINAR"));
    // The printer is a PDF file now: there is no system printer to set up.
    guion->MsgBox(vb::OK, QStringLiteral("No hay una impresora del sistema"));
    ventana.Boton(QStringLiteral("IMPR_CFG"));
    ventana.Boton(QStringLiteral("CONSULTAR"));

    QTest::keyClick(ventana.Navegador(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(ventana.BarraBuscar()->isVisible());
    ventana.BarraBuscar()->hide();
    ventana.Boton(QStringLiteral("BUSCAR_TEXTO"));
    EXPECT_TRUE(ventana.BarraBuscar()->isVisible());
    EXPECT_TRUE(ventana.Buscar(QStringLiteral("Yerba")));
    EXPECT_TRUE(ventana.Buscar(QStringLiteral("Yerba"))); // from the top again
    EXPECT_FALSE(ventana.Buscar(QStringLiteral("no está en la página")));

    QTest::keyClick(ventana.Navegador(), Qt::Key_Escape);
    EXPECT_TRUE(ventana.isVisible());
    QTest::keyClick(ventana.Navegador(), Qt::Key_Pause, Qt::ControlModifier);
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(VentanaDetalle, LosEnlacesAbrenSusVentanas)
{
    Abrir("FC", "0001", "00001234", "A", true);
    ventana.show();
    // A receipt, clicked in the page: a new window beside this one.
    emit ventana.Navegador()->anchorClicked(
        QUrl(QStringLiteral("_TC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B")));
    ASSERT_EQ(Desgloses().size(), 1);
    EXPECT_EQ(Desgloses()[0]->Clase(), FrmControlDiferencias::Recibo);
    EXPECT_EQ(Desgloses()[0]->windowTitle(), QStringLiteral("Detalle de CB 000100000077B"));
    EXPECT_TRUE(
        Desgloses()[0]->Navegador()->toPlainText().contains(QStringLiteral("DETALLES DEL PAGO")));
    // A sale opens modal.
    {
        GuionDialogos guion;
        guion->Dialogo([](QDialog &dialogo) {
            auto &pagina = dynamic_cast<FrmControlDiferencias &>(dialogo);
            EXPECT_EQ(pagina.Clase(), FrmControlDiferencias::Comprobante);
            EXPECT_EQ(
                pagina.windowTitle(), QStringLiteral("Detalle del Comprobante FC 000100001234A"));
            EXPECT_TRUE(pagina.Navegador()->toPlainText().contains(QStringLiteral("Yerba")));
            return int(QDialog::Accepted);
        });
        ventana.alEnlace(QStringLiteral("_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A"));
    }
    // The entry: one shared window, whatever is clicked.
    ventana.alEnlace(QStringLiteral("_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A"));
    ventana.alEnlace(QStringLiteral("_VER_ASIENTOTC_CB_SUCURSAL_0001_NUMERO_00000077_LETRA_B"));
    int asientos = 0;
    for (FrmControlDiferencias *v : Desgloses())
        if (v->Clase() == FrmControlDiferencias::Asiento) {
            ++asientos;
            EXPECT_EQ(v->windowTitle(),
                QStringLiteral("Detalle del Comprobante Contable CB 000100000077B"));
        }
    EXPECT_EQ(asientos, 1);
    // Types with no window, padded types and planted links open nothing.
    const int antes = Desgloses().size();
    const int comprobantes = Cuenta(QStringLiteral("FROM V_MV_CPTE"));
    for (const char *enlace : {"_TC_VJ_SUCURSAL_0001_NUMERO_00000001_LETRA_A",
             "_TC_FC  _SUCURSAL_0001_NUMERO_00001234_LETRA_A",
             "_TC_FC_SUCURSAL_0001_NUMERO_1'; DELETE FROM V_MV_CPTE; --_LETRA_A",
             "_TC_CB_SUCURSAL_0001_NUMERO_00000077"})
        ventana.alEnlace(QString::fromLatin1(enlace));
    EXPECT_EQ(Desgloses().size(), antes);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE")), comprobantes);
}

TEST_F(VentanaDetalle, ElMailAbreLaPantallaDeEnvioConLaPagina)
{
    Abrir("FC", "0001", "00001234", "A", true);
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("no está disponible"));
        ventana.Boton(QStringLiteral("MAIL"));
    }
    QString cuenta = QStringLiteral("x"), archivo;
    Sesion::Actual().Modulo<PantallasSuite>().enviarMailEspecial
        = [&](const QString &c, const QString &a) {
              cuenta = c;
              archivo = a;
          };
    ventana.Boton(QStringLiteral("MAIL"));
    EXPECT_TRUE(cuenta.isEmpty());
    EXPECT_EQ(archivo, ventana.ArchivoPagina);
}

// With no private temporary folder the caption still names the voucher asked for, and the
// mail refuses the file on disk, which is the earlier voucher's page.
TEST_F(VentanaDetalle, SinCarpetaTemporalElMailNoEnviaLaPaginaAnterior)
{
    QStringList enviados;
    Sesion::Actual().Modulo<PantallasSuite>().enviarMailEspecial
        = [&](const QString &, const QString &a) { enviados << a; };
    Abrir("FC", "0001", "00001234", "A", true);
    const QString archivo = ventana.ArchivoPagina;
    // The private temporary folder is a link now: not safe to write in.
    const QString carpeta = QDir::cleanPath(ventana.CarpetaPagina);
    const QString apartada = carpeta + QStringLiteral(".apartada");
    ASSERT_TRUE(QDir().rename(carpeta, apartada));
    ASSERT_TRUE(QFile::link(apartada, carpeta));
    Abrir("FCC", "0002", "00000099", "A", false);
    QFile::remove(carpeta);
    ASSERT_TRUE(QDir().rename(apartada, carpeta));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Detalle del Comprobante FCC 000200000099A"));
    EXPECT_TRUE(ventana.Estado().contains(QStringLiteral("no es segura")));
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("no se pudo guardar; no se envía por mail"));
        ventana.Boton(QStringLiteral("MAIL"));
        EXPECT_TRUE(enviados.isEmpty());
    }
    Abrir("FC", "0001", "00001234", "A", true);
    ventana.Boton(QStringLiteral("MAIL"));
    EXPECT_EQ(enviados, QStringList{archivo});
}

// The date of a page is the day it is written, also in a window opened the day before.
TEST_F(VentanaDetalle, LaFechaDeLaPaginaEsLaDelDiaEnQueSeEscribe)
{
    QDate dia(2025, 3, 10);
    const auto reloj = [&] { return dia; };
    FrmControlDiferencias asiento(FrmControlDiferencias::Asiento);
    ventana.Escritor().reloj = reloj;
    asiento.FijarReloj(reloj);
    for (const char *fecha : {"10/03/2025", "11/03/2025"}) {
        ventana.Mostrar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00001234"),
            QStringLiteral("A"), true);
        asiento.Mostrar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00001234"),
            QStringLiteral("A"), true);
        for (const QString &ruta : {ventana.ArchivoPagina, asiento.ArchivoPagina}) {
            QFile pagina(ruta);
            ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pagina.readAll().contains(QByteArray("<I>") + fecha + "</I>"))
                << ruta.toStdString() << " " << fecha;
        }
        dia = dia.addDays(1);
    }
}

TEST_F(VentanaDetalle, UnaObservacionLargaSeCortaEntrePalabras)
{
    Ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET COMENTARIOS = 'GARCIA ROBERTO DANIEL, COBRANZA "
                            "DE LA PLANILLA 15 DEL REPARTO DE LA ZONA NORTE' WHERE ID = 11"));
    FrmControlDiferencias recibo(FrmControlDiferencias::Recibo);
    recibo.FijarReloj([] { return QDate(2025, 3, 10); });
    recibo.Mostrar(QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000077"),
        QStringLiteral("B"), true);
    recibo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&recibo));
    QApplication::processEvents();
    QTextDocument &pagina = *recibo.Navegador()->document();
    const QString observacion = QStringLiteral("GARCIA ROBERTO DANIEL");
    int lineas = 0;
    EXPECT_TRUE(EntrePalabras(pagina, observacion, &lineas));
    EXPECT_GT(lineas, 1);
    // The page still reads across: no sideways scrolling.
    EXPECT_EQ(recibo.Navegador()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(GuardarCaptura(recibo, QStringLiteral("desglose_recibo_observaciones")));
    // Narrower than the page: its columns keep their words, one a line at worst.
    recibo.resize(420, recibo.height());
    QApplication::processEvents();
    EXPECT_TRUE(EntrePalabras(pagina, observacion, &lineas));
    EXPECT_GE(lineas, 4);
    EXPECT_TRUE(EntrePalabras(pagina, QStringLiteral("Observaciones:")));
}

TEST_F(VentanaDetalle, CadaVentanaAbreEnteraEnLaPantallaConTodosSusBotones)
{
    Abrir("FC", "0001", "00001234", "A", true);
    RevisarApertura(ventana, "detalle");
    // The drill-down windows; the receipt, stock and entry pages read without sideways
    // scrolling (the voucher page is wider than the screen).
    using F = FrmControlDiferencias;
    struct Caso
    {
        F::Tipo tipo;
        const char *tc, *num, *letra;
        bool cabe;
    };
    for (const Caso &c : {Caso{F::Comprobante, "FC", "00001234", "A", false},
             Caso{F::Recibo, "CB", "00000077", "B", true},
             Caso{F::Stock, "IR", "00000050", "R", true},
             Caso{F::Asiento, "FC", "00001234", "A", true}}) {
        F desglose(c.tipo);
        desglose.FijarReloj([] { return QDate(2025, 3, 10); });
        desglose.Mostrar(QString::fromLatin1(c.tc), QStringLiteral("0001"),
            QString::fromLatin1(c.num), QString::fromLatin1(c.letra), true);
        RevisarApertura(desglose, F::ArchivoDe(c.tipo).toStdString());
        if (c.cabe) {
            EXPECT_EQ(desglose.Navegador()->horizontalScrollBar()->maximum(), 0)
                << F::ArchivoDe(c.tipo).toStdString();
        }
        // Closed and shown again, or given a size, a window keeps the size it has.
        desglose.hide();
        desglose.resize(500, 400);
        desglose.show();
        EXPECT_EQ(desglose.size(), QSize(500, 400));
    }
}
