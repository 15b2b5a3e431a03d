/*
 * Prints one accounting entry to each destination and checks what comes out: the screen list,
 * PDF-backed printers, a PDF file and the program's own preview dialog. The fixture installs a
 * recording preview in the shared Reportes() and works out the entry's period and month, which its
 * Imprimir helper passes to ImprimirAsiento. The tests then read the recorded list or the text of
 * the PDF written. A test that needs another destination changes Reportes() before it prints. The
 * selection formula is also checked by itself, on its own database and session.
 */
#include "ArchivosPdf.h"
#include "BaseNumeracion.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "ImpresorasReporte.h"
#include "ImprimirAsiento.h"
#include "PintorReporte.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"

#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>

namespace {

// Keeps what the screen destination would show.
struct VistaGrabada : VistaPreviaReporte
{
    // Both pointers lead to members of the fixture, because Reportes() owns this object and the
    // test needs the result afterwards. The fixture must outlive any call to Mostrar.
    std::shared_ptr<const ListaVisual> *lista;
    bool *modal;
    VistaGrabada(std::shared_ptr<const ListaVisual> *l, bool *m)
        : lista(l)
        , modal(m)
    { }
    void Mostrar(std::shared_ptr<const ListaVisual> l, bool m) override
    {
        *lista = std::move(l);
        *modal = m;
    }
};

// Printers for the test: PDF files standing in for real ones.
struct ImpresorasPdf : ImpresorasReporte
{
    QStringList nombres;
    QString defecto;
    QString carpeta;
    // Points to a list in the test, since the printers object is handed over to Reportes(). Going
    // through a pointer also lets the const Crear record each name. It must be set before the
    // first Crear.
    QStringList *usadas;
    QStringList Nombres() const override { return nombres; }
    QString Predeterminada() const override { return defecto; }
    // The file takes the printer's name, so "Deposito" writes Deposito.pdf in the folder, and the
    // test can tell from the file which printer was used.
    std::unique_ptr<QPrinter> Crear(const QString &nombre) const override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".pdf"));
        usadas->append(nombre);
        return p;
    }
};

class PruebaImprimirAsiento : public BaseNumeracion
{
protected:
    void SetUp() override
    {
        BaseNumeracion::SetUp();
        Reportes().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
        Reportes().FijarVistaPrevia(std::make_unique<VistaGrabada>(&lista, &modal));
        // Year and month come from the same shifted date, so a run on 3 January 2025 looks for
        // period 2024 and month 12. The tests find the entry only if the test data dates it in
        // that month.
        const QDate dia = QDate::currentDate().addDays(-7);
        periodo = dia.year();
        mes = QString::number(dia.month());
    }

    // The flags come here in another order than in ImprimirAsiento, which takes cost centre,
    // screen, 80 mm. The entry number is sent with blanks around it on purpose, as the formula has
    // to trim it.
    void Imprimir(bool pantalla, bool mm80 = false, bool ccosto = false)
    {
        ImprimirAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000090"),
            QStringLiteral("A"), mes, QStringLiteral(" 1 "), periodo, ccosto, pantalla, mm80);
    }

    // Stays null until the preview is called, so a null list after a run means that nothing was
    // shown.
    std::shared_ptr<const ListaVisual> lista;
    bool modal = false;
    int periodo = 0;
    QString mes;
};

TEST(FormulaAsiento, PorComprobanteOPorAsiento)
{
    // This test has no fixture, so it connects the session to its own database and resets the
    // session before and after, leaving no connection behind for the next test.
    BaseDePrueba base;
    Sesion::Reiniciar();
    Sesion::Actual().gBD().BaseDeDatos = base.Nombre();
    ASSERT_TRUE(Sesion::Actual().gBD().Conectar());
    struct Caso
    {
        QVariant periodo;
        QString mes;
        QString esperado;
    };
    // A period of zero, as a number or as text, selects by voucher alone: month and entry number
    // are left out, so even the month "x" does no harm. Any other period adds period, month and
    // entry number. The month " 5 " keeps its blanks beside those of the formula, which gives two
    // spaces on each side.
    const Caso casos[] = {
        {0, QStringLiteral("5"),
            QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
                           "{MV_ASIENTOS.NUMERO} = '00000090' AND {MV_ASIENTOS.LETRA} = 'A'")},
        {QStringLiteral("0"), QStringLiteral("x"),
            QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
                           "{MV_ASIENTOS.NUMERO} = '00000090' AND {MV_ASIENTOS.LETRA} = 'A'")},
        // The month goes in with its blanks, the entry number trimmed.
        {2025, QStringLiteral(" 5 "),
            QStringLiteral("{MV_ASIENTOS.PERIODO} = '2025' AND {MV_ASIENTOS.TC} = 'FC' AND "
                           "{MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00000090' "
                           "AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} =  5  "
                           "AND {MV_ASIENTOS.NUMERO ASIENTO} = 7")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormulaAsiento(QStringLiteral(" FC "), QStringLiteral("0001"),
                      QStringLiteral("00000090 "), QStringLiteral("A"), c.mes,
                      QStringLiteral(" 7 "), c.periodo),
            c.esperado);
    }
    Sesion::Reiniciar();
}

// On screen: a modal preview of the entry's two lines, their totals and the company.
TEST_F(PruebaImprimirAsiento, EnPantalla)
{
    Imprimir(true);
    ASSERT_TRUE(lista);
    EXPECT_TRUE(modal);
    EXPECT_EQ(Reportes().Estado, 10);
    ASSERT_EQ(lista->paginas.size(), 1u);
    // Searching this list matches the whole text of an element, not a part of it. The joined text
    // only serves the failure messages.
    const QStringList textos = lista->Textos(0);
    const QString todo = textos.join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QStringLiteral("DISTRIBUIDORA LOS ALAMOS S.A.")))
        << todo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Comprobante: FC 0001-00000090 A")));
    EXPECT_TRUE(textos.contains(QStringLiteral("1130001")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ALMACEN GARCIA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("VENTAS")));
    EXPECT_EQ(textos.count(QStringLiteral("412,80")), 4) << todo.toStdString(); // 2 lines, 2 totals
    EXPECT_TRUE(textos.contains(QStringLiteral("Página 1 de 1")));

    // The picture is only checked for having some content; the saved copy is there for a person to
    // look at.
    const QImage pagina = ImagenPagina(*lista, 0, 100);
    EXPECT_TRUE(ImagenConContenido(pagina));
    ASSERT_TRUE(pagina.save(CarpetaCapturas() + QStringLiteral("/asiento_a4.png")));
}

// The 80 mm form is one page of the roll's width, as long as the entry.
TEST_F(PruebaImprimirAsiento, RolloDe80mm)
{
    Imprimir(true, true);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->paginas.size(), 1u);
    EXPECT_DOUBLE_EQ(lista->tamano.width(), 80);
    EXPECT_LT(lista->tamano.height(), 120);
    // The account text grows to a second line and pushes the next line down.
    EXPECT_TRUE(lista->Textos(0).contains(QStringLiteral("1130001 ALMACEN\nGARCIA")));
    const QImage pagina = ImagenPagina(*lista, 0, 150);
    ASSERT_TRUE(pagina.save(CarpetaCapturas() + QStringLiteral("/asiento_80mm.png")));

    // Cost centre wins over the 80 mm flag.
    Imprimir(true, true, true);
    // The second run has replaced the recorded list, and 210 is the width of A4 in millimetres.
    EXPECT_DOUBLE_EQ(lista->tamano.width(), 210);
}

// A cost-centre entry shows each line's cost centres under it, from the sub-report the
// run names; the same layout without that name shows none.
TEST_F(PruebaImprimirAsiento, CentrosDeCostoDelSubreporte)
{
    // The first three rows belong to entry 1. The last repeats the account and sequence of the
    // third but belongs to entry 9, so only the entry number can keep it out. Each arg call fills
    // every occurrence of its placeholder, so two calls serve all four rows.
    Ejecutar(
        QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], "
                       "CUENTA, SECUENCIA, CCOSTO, TIPO_REG) VALUES (%1, %2, 1, '1130001', 1, "
                       "'ADMINISTRACION', 'VT  '), (%1, %2, 1, '1130001', 1, 'COMERCIAL', 'VT  '), "
                       "(%1, %2, 1, '4110001', 2, 'LOGISTICA', 'VT  '), (%1, %2, 9, '4110001', 2, "
                       "'OTRO ASIENTO', 'VT  ')")
            .arg(periodo)
            .arg(mes));
    Imprimir(true, false, true);
    ASSERT_TRUE(lista);
    // Refers to a page inside the recorded list, which a later run can replace, so positions are
    // read before printing again.
    const PaginaVisual &p = lista->paginas.front();
    // Returns the top of the first element with exactly this text, or -1 if there is none, which
    // is why a negative result below means absent.
    auto arriba = [&](const QString &texto) {
        for (const auto &e : p.elementos) {
            if (e.texto == texto)
                return e.rect.top();
        }
        return -1.0;
    };
    const double linea1 = arriba(QStringLiteral("1130001"));
    const double linea2 = arriba(QStringLiteral("4110001"));
    const double adm = arriba(QStringLiteral("Centro de costo ADMINISTRACION"));
    const double com = arriba(QStringLiteral("Centro de costo COMERCIAL"));
    const double log = arriba(QStringLiteral("Centro de costo LOGISTICA"));
    // Together these checks fix the order down the page: 1130001, ADMINISTRACION, COMERCIAL,
    // 4110001, LOGISTICA.
    EXPECT_GT(adm, linea1);
    EXPECT_GT(com, adm);
    EXPECT_GT(linea2, com);
    EXPECT_GT(log, linea2);
    EXPECT_LT(arriba(QStringLiteral("Centro de costo OTRO ASIENTO")), 0);
    ASSERT_TRUE(ImagenPagina(*lista, 0, 100)
                    .save(CarpetaCapturas() + QStringLiteral("/asiento_centros_de_costo.png")));

    Reportes().Imprimir(QStringLiteral("AsientoCCosto"), {QString()},
        FormulaAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000090"),
            QStringLiteral("A"), mes, QStringLiteral("1"), periodo),
        {});
    // Joined into one string so that "Centro" is found inside a longer text; the list itself would
    // only match a whole element.
    EXPECT_FALSE(
        Reportes().UltimaLista()->Textos(0).join(QString()).contains(QStringLiteral("Centro")));
}

// To the printer: an unknown printer name falls back to the default one with a notice.
TEST_F(PruebaImprimirAsiento, EnImpresora)
{
    QTemporaryDir dir;
    QStringList usadas;
    auto impresoras = std::make_unique<ImpresorasPdf>();
    impresoras->nombres = {QStringLiteral("Oficina"), QStringLiteral("Deposito")};
    impresoras->defecto = QStringLiteral("Oficina");
    impresoras->carpeta = dir.path();
    impresoras->usadas = &usadas;
    // Every field is filled in before this move, as the local pointer is null afterwards.
    Reportes().FijarImpresoras(std::move(impresoras));

    // Written in lower case to show that case is ignored when matching; Crear still gets the
    // listed name, hence Deposito.pdf.
    Reportes().NombreImpresora = QStringLiteral("deposito");
    Imprimir(false);
    ASSERT_EQ(usadas, QStringList{QStringLiteral("Deposito")});
    const QString texto = TextoPdf(dir.filePath(QStringLiteral("Deposito.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ALMACEN GARCIA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("412,80")));

    // The script starts only now because the first print should raise no notice, and the message
    // must be queued before the print that shows it. "Caja" is not in the list, so the default
    // "Oficina" is used and is added after "Deposito".
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se encontró la impresora \"Caja\""));
    Reportes().NombreImpresora = QStringLiteral("Caja");
    Imprimir(false);
    EXPECT_EQ(usadas.last(), QStringLiteral("Oficina"));
    EXPECT_EQ(guion->Mostrados().front().titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_TRUE(
        TextoPdf(dir.filePath(QStringLiteral("Oficina.pdf"))).contains(QStringLiteral("VENTAS")));
}

// The same run with the file destination writes the PDF.
TEST_F(PruebaImprimirAsiento, AArchivoPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("asiento.pdf"));
    clsReportes &r = Reportes();
    r.Destino = clsReportes::DestinoArchivo();
    r.AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
    r.AsignarOpcion(QStringLiteral("PrintFileType"), QStringLiteral("31"));
    // The company name has an apostrophe inside its quotes. The whole name is expected in the PDF,
    // so that inner quote must not end the value.
    r.Imprimir(QStringLiteral("asientos"), {QString()},
        FormulaAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000090"),
            QStringLiteral("A"), mes, QStringLiteral("1"), periodo),
        QStringLiteral("DSN=x; UID=y; PWD=secreto"), QStringLiteral("EMPRESA = 'O'Higgins S.A.'"));
    EXPECT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    // The texts are read as UTF-8 because of the "º"; as Latin-1 it would become two characters
    // and never match.
    for (const char *t : {"O'Higgins S.A.", "Asiento Nº 1", "1130001", "ALMACEN GARCIA", "4110001",
             "VENTAS", "Factura A 0001-00000090", "Totales", "412,80"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// A month or entry number that is not a number is refused before any query runs, and
// nothing is shown.
TEST_F(PruebaImprimirAsiento, MesQueNoEsNumeroSeRechaza)
{
    // Called directly because the helper always sends the fixture's valid month. The period must
    // not be zero here: only then does the month enter the formula, where it stands without quotes
    // and "1 OR 1=1" would become part of the condition. FAIL is reached only when nothing was
    // thrown.
    try {
        ImprimirAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000090"),
            QStringLiteral("A"), QStringLiteral("1 OR 1=1"), QStringLiteral("1"), periodo, false,
            true, false);
        FAIL() << "no se rechazó";
    } catch (const ErrorVB &e) {
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Fórmula de selección no válida")))
            << e.Description().toStdString();
    }
    EXPECT_FALSE(lista);
    EXPECT_NE(Reportes().Estado, 10);
}

// The program's own preview, driven through the dialog seam; its picture for a reviewer.
TEST_F(PruebaImprimirAsiento, VistaPreviaDelPrograma)
{
    // Removes the recording preview so that the run opens the program's own dialog; the recorded
    // list stays empty in this test.
    Reportes().FijarVistaPrevia(nullptr);
    GuionDialogos guion;
    bool visto = false;
    // Runs when the print below opens its dialog, so the locals it captures are still alive. The
    // flag is set only in here, which makes the last check fail if no dialog opened or it was of
    // another type.
    guion->Dialogo([&](QDialog &d) {
        visto = qobject_cast<QPrintPreviewDialog *>(&d) != nullptr;
        d.resize(900, 1000);
        d.show();
        // The preview paints its pages once the dialog is shown: wait for them, not a time.
        QImage imagen;
        // Grabs the dialog again on each pass, for up to ten seconds, and stops at the first
        // picture with content. The last grab stays in the variable and is the one saved.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                imagen = d.grab().toImage();
                return ImagenConContenido(imagen);
            },
            10000));
        EXPECT_TRUE(imagen.save(CarpetaCapturas() + QStringLiteral("/asiento_vista_previa.png")));
        return QDialog::Accepted;
    });
    Imprimir(true);
    EXPECT_TRUE(visto);
}

} // namespace
