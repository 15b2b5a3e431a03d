#include "AperturaEscritorio.h"
#include "Capturas.h"
#include "CarpetaFuente.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "FrmArtAlta.h"
#include "Lib_FrmCons3.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString C25(const QString &c)
{
    return c.rightJustified(25);
}

const QString kHar = u"HAR0050"_s.leftJustified(25);

// The article screen on the demo database, its services (product information, the older
// articles service, the image server) on the test's own local server, the desktop opener
// recorded.
class PantallaArticulos : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        ASSERT_TRUE(imagenes.isValid());
        registro = imagenes.filePath(u"pedidos.txt"_s);
        servidor.start(u"/usr/bin/python3"_s,
            {CarpetaDeFuente(__FILE__) + u"/servidor_articulos.py"_s, registro});
        ASSERT_TRUE(servidor.waitForStarted(5000));
        ASSERT_TRUE(servidor.waitForReadyRead(10000));
        const QString base = u"http://127.0.0.1:%1"_s.arg(servidor.readLine().trimmed().toInt());
        GrabaDfg(u"WSArticulos"_s, base + u"/ws/"_s);
        GrabaDfg(u"WS_PRODUCTINFO_URL"_s, base + u"/api"_s);
        GrabaDfg(u"WS_PRODUCTINFO_API_KEY"_s, u"clave"_s);
        GrabaDfg(u"WS_IMAGENES_URL"_s, base);
        GrabaDfg(u"RutaImagenes"_s, imagenes.filePath(u"fotos"_s));
        GrabaDfg(u"Fond_ListaPR"_s, u"1"_s);
        GrabaDfg(u"MaestroArticuloConIva"_s, u"SI"_s);
        Ejecutar(
            u"INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE) VALUES ('   1', 'LISTA GENERAL')"_s);
        QDir().mkpath(imagenes.filePath(u"fotos"_s));
        anterior = InstalarAbridorEscritorio([this](const QUrl &u) {
            abiertos << u.toString();
            return true;
        });
        v = std::make_unique<FrmArtAlta>();
        v->Cargar();
        v->show();
        QApplication::setActiveWindow(v.get());
    }
    void TearDown() override
    {
        v.reset();
        InstalarAbridorEscritorio(anterior);
        servidor.kill();
        servidor.waitForFinished(3000);
        SesionDeVenta::TearDown();
    }
    QLineEdit *Caja(const char *campo) { return v->Caja(QString::fromLatin1(campo)); }
    QString Texto(const char *campo) { return Caja(campo)->text(); }
    // Types into the box and confirms it with Enter, as the operator does.
    void Tipear(const char *campo, const QString &texto)
    {
        QLineEdit *c = Caja(campo);
        c->setFocus();
        if (QApplication::focusWidget() != c) // leaving a box validated it and moved on
            c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
    void Enfocar(const char *campo)
    {
        Caja(campo)->setFocus();
        if (QApplication::focusWidget() != Caja(campo))
            Caja(campo)->setFocus();
    }
    void Tecla(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget(), tecla); }
    QStringList Pedidos() const
    {
        QFile f(registro);
        return f.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
            : QStringList();
    }

    GuionDialogos guion;
    QTemporaryDir imagenes;
    QString registro;
    QProcess servidor;
    AbridorEscritorio anterior;
    QStringList abiertos;
    std::unique_ptr<FrmArtAlta> v;
};

} // namespace

// A known barcode loads the article: the list's price, its VAT rate, the markup they give,
// its own picture and the reference prices with the best and the stale offers marked.
TEST_F(PantallaArticulos, ArticuloConocidoConPrecioTasaUtilidadYFoto)
{
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET COSTO = 100, TASAIVA = 21 WHERE IDARTICULO = '%1';"
             "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, COSTO, IDMONEDA)"
             " VALUES ('   1', 'V', '%1', 145.20, 100, '   1')"_s.arg(kHar));
    QImage foto(300, 200, QImage::Format_RGB32);
    foto.fill(QColor(230, 180, 60));
    const QString archivo = imagenes.filePath(u"fotos/HAR0050.jpg"_s);
    ASSERT_TRUE(foto.save(archivo));

    EXPECT_EQ(v->windowTitle(), u"Articulos"_s);
    EXPECT_EQ(QApplication::focusWidget(), Caja("Codigo"));
    EXPECT_EQ(v->LblLista->text(), u"Lista: 1 LISTA GENERAL"_s);
    EXPECT_TRUE(v->ChkBaseMaestra->isChecked());
    // The reference prices of a loaded article come whether or not the master base is on.
    v->ChkBaseMaestra->setChecked(false);
    Tipear("Codigo", u"7791234000012"_s);
    EXPECT_EQ(Texto("IdArticulo"), u"HAR0050"_s);
    EXPECT_EQ(Texto("Descripcion"), u"HARINA 000 X 50 KG"_s);
    EXPECT_EQ(Texto("Precio"), u"145,20"_s);
    EXPECT_EQ(Texto("TasaIVA"), u"21"_s);
    EXPECT_EQ(Texto("Utl_P1"), u"20"_s); // 145.20 / 1.21 = 120 over a cost of 100
    EXPECT_EQ(Texto("RutaImagen"), archivo);
    EXPECT_TRUE(v->PicLogoTieneImagen());
    EXPECT_EQ(v->Descripcion(u"IdUnidad"_s)->text(), u"BULTO"_s);
    EXPECT_EQ(QApplication::focusWidget(), Caja("Precio"));
    // The refresh of the reference prices asked the master base last, and says so.
    EXPECT_EQ(v->LblProceso->text(), u"Consultando Base Maestra..."_s);

    ASSERT_EQ(v->ListView1->topLevelItemCount(), 4);
    const QTreeWidgetItem *mejor = v->ListView1->topLevelItem(1);
    EXPECT_EQ(mejor->text(0), u"Mercado Sur"_s);
    EXPECT_EQ(mejor->text(2), u"$ 1450,50"_s);
    EXPECT_TRUE(mejor->font(0).bold());
    EXPECT_EQ(v->ListView1->topLevelItem(2)->foreground(0).color(), QColor(Qt::red)); // 10 days
    EXPECT_EQ(v->ListView1->topLevelItem(3)->foreground(0).color(), QColor(Qt::red)); // no stock
    EXPECT_FALSE(v->ListView1->topLevelItem(0)->font(0).bold());
    // The refresh of a stored article asks no picture of the service: its own stays.
    EXPECT_FALSE(Pedidos().join(u' ').contains(u"ProductImage"_s));
    // The quantity's header shows whole in the window's font.
    const QHeaderView *cabecera = v->ListView1->header();
    EXPECT_GE(cabecera->sectionSize(3),
        cabecera->fontMetrics().horizontalAdvance(u"Cantidad Disponible"_s) + 8);
    ASSERT_TRUE(CapturarPantalla(v.get(), nullptr, u"FrmArtAlta.png"_s));

    // F2 after a new price: the article and its list row take it, and the picture on screen
    // is recorded as the article's; the screen hides and hands back the barcode last looked
    // up in the master base.
    Tipear("Precio", u"150"_s);
    EXPECT_EQ(Texto("Utl_P1"), u"23,97"_s);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(v->pAceptar);
    EXPECT_EQ(v->CodArtNuevo, u"7791234000012"_s);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(FilasSon(u"SELECT A.PRECIO1, P.PRECIO1, P.UTILIDAD, A.RUTAIMAGEN FROM "
                         "V_MA_ARTICULOS A JOIN V_MA_PRECIOS P ON P.IDARTICULO = A.IDARTICULO "
                         "WHERE A.IDARTICULO = '%1'"_s.arg(kHar),
        {{u"150"_s, u"150"_s, u"23.97"_s, archivo}}));
}

// A stored article loaded with the master base on: the refresh of its reference prices asks
// the service for no picture, and the article's own picture stays on screen.
TEST_F(PantallaArticulos, RefrescoDeUnArticuloCargadoDejaSuFoto)
{
    QImage foto(300, 200, QImage::Format_RGB32);
    foto.fill(QColor(230, 180, 60));
    const QString archivo = imagenes.filePath(u"fotos/HAR0050.jpg"_s);
    ASSERT_TRUE(foto.save(archivo));
    ASSERT_TRUE(v->ChkBaseMaestra->isChecked());
    Tipear("Codigo", u"7791234000012"_s);
    EXPECT_EQ(Texto("IdArticulo"), u"HAR0050"_s);
    EXPECT_EQ(v->ListView1->topLevelItemCount(), 4);
    EXPECT_TRUE(Pedidos().join(u' ').contains(u"/api/ProductInfo/7791234000012"_s));
    EXPECT_FALSE(Pedidos().join(u' ').contains(u"ProductImage"_s));
    EXPECT_EQ(Texto("RutaImagen"), archivo);
    EXPECT_TRUE(v->PicLogoTieneImagen());
}

// "Command1" fills the screen from the product service; a failure in its picture or icons
// step (here a temporary folder that cannot be made) goes to the error box under the
// routine's name, Ignore goes on with the next step and the reference prices are listed.
TEST_F(PantallaArticulos, FallaDelServicioDeProductosVaAlCuadroDeError)
{
    Tipear("Codigo", u"7790001000011"_s);
    ASSERT_EQ(Texto("Descripcion"), u"GASEOSA COLA 1,5 L"_s);
    const QString archivo = imagenes.filePath(u"no-es-carpeta"_s);
    QFile(archivo).open(QIODevice::WriteOnly);
    const QByteArray temporal = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(archivo));
    guion->MsgBox(vb::Ignore, u"carpeta temporal"_s).MsgBox(vb::Ignore, u"carpeta temporal"_s);
    v->Command1->click();
    if (temporal.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporal);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_FALSE(guion->Mostrados().empty());
    EXPECT_TRUE(guion->Mostrados().back().titulo.contains(u"ObtenerDescMaestra2025"_s))
        << guion->Mostrados().back().titulo.toStdString();
    EXPECT_EQ(Texto("Descripcion"), u"GASEOSA COLA 1,5 L"_s);
    EXPECT_EQ(v->ListView1->topLevelItemCount(), 4);
}

// F2 on a barcode that is not on file: the master base fills description, brand, unit and
// picture; cost and markup give the price with VAT; the article is created with its code,
// price row, code tables and stored picture, and the code is handed back.
TEST_F(PantallaArticulos, AltaDeUnCodigoDeBarrasNuevo)
{
    v->CodArtNuevo = u" 7790001000011 "_s;
    v->PonerCodigo();
    EXPECT_EQ(v->CodArtNuevo, QString());
    Tipear("Codigo", {});
    EXPECT_EQ(Texto("Descripcion"), u"GASEOSA COLA 1,5 L"_s);
    EXPECT_EQ(v->Descripcion(u"idTipo"_s)->text(), u"COLA SA"_s);
    EXPECT_EQ(v->Descripcion(u"IdUnidad"_s)->text(), u"BOTELLA"_s);
    EXPECT_TRUE(v->PicLogoTieneImagen());
    EXPECT_EQ(v->ListView1->topLevelItemCount(), 4);
    Tipear("Costo", u"100"_s);
    Tipear("Utl_P1", u"30"_s);
    EXPECT_EQ(Texto("Precio"), u"157,30"_s);
    Tecla(Qt::Key_F2);

    EXPECT_TRUE(v->pAceptar);
    EXPECT_EQ(v->CodArtNuevo, u"7790001000011"_s);
    EXPECT_EQ(v->LblProceso->text(), u"Se ha grabado correctamente el articulo "_s + C25(u"1"_s));
    EXPECT_EQ(Texto("Descripcion"), QString()); // the screen is ready for the next article
    const QString stored = imagenes.filePath(u"fotos/1.jpg"_s);
    EXPECT_TRUE(FilasSon(
        u"SELECT A.CODIGOBARRA, A.DESCRIPCION, A.COSTO, A.PRECIO1, A.TASAIVA, A.RUTAIMAGEN,"
        " T.DESCRIPCION, U.DESCRIPCION FROM V_MA_ARTICULOS A"
        " JOIN V_TA_TIPOARTICULO T ON T.IDTIPO = A.IDTIPO"
        " JOIN V_TA_UNIDAD U ON U.IDUNIDAD = A.IDUNIDAD"
        " WHERE A.IDARTICULO = '%1'"_s.arg(C25(u"1"_s)),
        {{C25(u"7790001000011"_s), u"GASEOSA COLA 1,5 L"_s, u"100"_s, u"157,3"_s, u"21"_s, stored,
            u"COLA SA"_s, u"BOTELLA"_s}}));
    EXPECT_EQ(
        Uno(u"SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '%1'"_s.arg(
            C25(u"1"_s))),
        u"157,3"_s);
    EXPECT_TRUE(QFileInfo::exists(stored));
    EXPECT_TRUE(QFileInfo::exists(imagenes.filePath(u"fotos/thumbs4/1.bmp"_s)));
}

// A save re-initialises the screen but leaves the new/known flags of its last barcode check:
// with the values kept, the supplier's code of the article just saved is no notice of a
// duplicate. A save still takes its road from the barcode it is given, whatever the flags:
// a barcode not on file, typed and saved at once, is a new article.
TEST_F(PantallaArticulos, TrasGrabarLasMarcasQuedanYElCaminoLoDaElCodigo)
{
    Ejecutar(u"UPDATE MA_CUENTAS SET TIPOVISTA = 'PR' WHERE CODIGO = '2110001'"_s);
    v->DesdeConsulta = true;
    v->ChkLimpiar->setChecked(true);
    Tipear("Codigo", u"7791234000012"_s);
    Tipear("CuentaProveedor", u"2110001"_s);
    Tipear("CodigoArtProveedor", u"H50"_s);
    Tecla(Qt::Key_F2);
    ASSERT_EQ(v->LblProceso->text(), u"Se ha grabado correctamente el articulo HAR0050"_s);
    ASSERT_EQ(Uno(u"SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE CUENTAPROVEEDOR = '2110001' AND "
                  "CODIGOARTPROVEEDOR = 'H50'"_s),
        u"1"_s);
    ASSERT_EQ(Texto("CodigoArtProveedor"), u"H50"_s);
    v->CampoValida(Caja("CodigoArtProveedor")->property("Index").toInt()); // no notice
    EXPECT_FALSE(v->HuboError());

    const int articulos = Cuenta(u"FROM V_MA_ARTICULOS"_s);
    Caja("Codigo")->setText(u"7790009000015"_s);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(v->LblProceso->text(), u"Se ha grabado correctamente el articulo "_s + C25(u"1"_s));
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS"_s), articulos + 1);
    EXPECT_TRUE(FilasSon(
        u"SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE CODIGOBARRA IN ('%1', "
        "'%2') ORDER BY CODIGOBARRA"_s.arg(C25(u"7790009000015"_s), C25(u"7791234000012"_s)),
        {{C25(u"1"_s)}, {kHar}}));
}

// What the operator gets wrong gets a Spanish message and changes nothing: a price of text
// (typed letters never reach the box; F2 then records nothing, yet hands the screen back), a
// picture that is not one, a product picture of the service that is not one. A barcode is
// never refused: one with letters is looked up as typed.
TEST_F(PantallaArticulos, EntradasMalasDanUnMensajeYNoTocanNada)
{
    const int articulos = Cuenta(u"FROM V_MA_ARTICULOS"_s);
    Tipear("Codigo", u"ABC-123"_s);
    EXPECT_FALSE(v->HuboError());
    EXPECT_EQ(QApplication::focusWidget(), Caja("Precio"));
    EXPECT_TRUE(Pedidos().contains(u"/ws/ABC-123"_s));

    QTest::keyClicks(Caja("Precio"), u"abc"_s);
    EXPECT_EQ(Texto("Precio"), QString());
    Caja("Descripcion")->setText(u"YERBA"_s);
    Caja("Precio")->setText(u"abc"_s); // pasted
    guion->MsgBox(vb::OK, u"\"abc\" no es un número"_s);
    Tipear("Precio", {});
    EXPECT_EQ(QApplication::focusWidget(), Caja("Precio"));
    Caja("Codigo")->setText(u"7790009000015"_s);
    guion->MsgBox(vb::OK, u"El precio de venta debe ser un número"_s);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(v->pAceptar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Texto("Descripcion"), u"YERBA"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS"_s), articulos);
    v->show();
    QApplication::setActiveWindow(v.get());
    Caja("Precio")->clear(); // corrected: the sale-price rule works again
    Tipear("Costo", u"100"_s);
    Tipear("Utl_P1", u"50"_s);
    EXPECT_EQ(Texto("Precio"), u"181,50"_s);
    Caja("Precio")->clear();

    const QString texto = imagenes.filePath(u"no-es-foto.jpg"_s);
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto es texto");
    f.close();
    guion->Archivo(texto);
    guion->MsgBox(vb::OK, u"no es una imagen"_s);
    QTest::mouseClick(v->CmdBuscar1, Qt::LeftButton);
    ASSERT_GE(guion->Mostrados().size(), 2u);
    EXPECT_EQ(guion->Mostrados()[guion->Mostrados().size() - 2].filtro,
        u"Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif *.ico)"_s);
    EXPECT_EQ(Texto("RutaImagen"), QString());
    EXPECT_FALSE(v->PicLogoTieneImagen());

    Caja("Precio")->clear();
    Tipear("Codigo", u"7790002000010"_s);
    EXPECT_EQ(Texto("Descripcion"), u"AGUA MINERAL"_s);
    EXPECT_FALSE(v->PicLogoTieneImagen());
    EXPECT_EQ(Texto("RutaImagen"), QString());
    EXPECT_FALSE(QFileInfo::exists(Carpetas::Temporal() + u"/agua.jpg"_s));
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS"_s), articulos);
}

// A dead product service: its failure on the process line within the time-out, nothing
// filled.
TEST_F(PantallaArticulos, ServicioCaidoDaSuMotivo)
{
    GrabaDfg(u"WSArticulos"_s, u"http://127.0.0.1:9/ws/"_s);
    GrabaDfg(u"WS_PRODUCTINFO_URL"_s, u"http://127.0.0.1:9/api"_s);
    Tipear("Codigo", u"7790001000011"_s);
    EXPECT_TRUE(v->LblProceso->text().startsWith(
        u"No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: "_s));
    EXPECT_EQ(Texto("Descripcion"), QString());
    EXPECT_EQ(Texto("Codigo"), u"7790001000011"_s);
}

// A second F2 while the save searches a free code (the event loop runs meanwhile) is
// ignored: one article, with the first free code.
TEST_F(PantallaArticulos, SegundoF2DuranteLaGrabacionSeIgnora)
{
    for (const char *c : {"9999999", "2", "3", "5"})
        Ejecutar(u"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'X')"_s.arg(
            C25(QString::fromLatin1(c))));
    const int articulos = Cuenta(u"FROM V_MA_ARTICULOS"_s);
    Caja("Descripcion")->setFocus();
    Caja("Codigo")->setText(u"7790003000017"_s);
    Caja("Descripcion")->setText(u"FIDEOS"_s);
    Caja("Precio")->setText(u"10"_s);
    QCoreApplication::postEvent(
        Caja("Descripcion"), new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
    Tecla(Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS"_s), articulos + 1);
    EXPECT_EQ(v->LblProceso->text(), u"Se ha grabado correctamente el articulo "_s + C25(u"4"_s));
    EXPECT_EQ(
        Uno(u"SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"4"_s))),
        u"FIDEOS"_s);
}

// The offers open only web addresses; a double click without an item is told.
TEST_F(PantallaArticulos, OfertasSoloAbrenDireccionesWeb)
{
    Tipear("Codigo", u"7791234000012"_s);
    ASSERT_EQ(v->ListView1->topLevelItemCount(), 4);
    const auto doble = [this](int fila) {
        QWidget *vista = v->ListView1->viewport();
        const QPoint punto = fila < 0
            ? vista->rect().center()
            : v->ListView1->visualItemRect(v->ListView1->topLevelItem(fila)).center();
        QTest::mouseDClick(vista, Qt::LeftButton, Qt::NoModifier, punto);
    };
    doble(0);
    EXPECT_EQ(abiertos, QStringList{u"https://uno.example/oferta"_s});
    guion->MsgBox(vb::OK, u"javascript:alert(1)"_s);
    doble(1);
    guion->MsgBox(vb::OK, u"file:///etc/passwd"_s);
    doble(2);
    v->ListView1->clear();
    guion->MsgBox(vb::OK, u"Debe seleccionar un item para abrir"_s);
    doble(-1);
    EXPECT_EQ(abiertos.size(), 1);
}

// Esc closes without accepting; the workstation's option stays in Morvelt.INI, the user's
// options in the form state, and they come back with the next screen.
TEST_F(PantallaArticulos, EscCierraSinAceptarYLasOpcionesQuedan)
{
    v->ChkLimpiar->setChecked(true);
    v->ChkOrdenDP->setChecked(true);
    Tipear("Descripcion", u"YERBA"_s);
    EXPECT_EQ(QApplication::focusWidget(), Caja("Precio")); // description, then price
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(v->pAceptar);
    EXPECT_FALSE(v->isVisible());
    FrmArtAlta otra;
    otra.Cargar();
    otra.show();
    QApplication::setActiveWindow(&otra);
    EXPECT_TRUE(otra.ChkLimpiar->isChecked());
    EXPECT_TRUE(otra.ChkOrdenDP->isChecked());
    EXPECT_FALSE(otra.ChkControlPrecios->isChecked());
}

// Every field's message, the box keeping the focus; a supplier typed by its other code
// shows its account and name.
TEST_F(PantallaArticulos, MensajesDeCadaCampo)
{
    Ejecutar(u"UPDATE MA_CUENTAS SET TIPOVISTA = 'PR', CODIGOOPCIONAL = 'MOL' WHERE CODIGO = "
             "'2110001'"_s);
    const struct
    {
        const char *campo, *texto, *mensaje, *queda;
    } casos[] = {
        {"TasaIVA", "101", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100", ""},
        {"TasaIVA", "-1", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100", ""},
        {"TasaIVA", "7", "Alicuota de IVA no habilitada en configuración", ""},
        {"TasaIVA", "10,5", "", "10,5"},
        {"Costo", "12345678901", "Verifique el campo COSTO, limite 10 caracteres", ""},
        {"Precio", "12345678901", "Verifique el campo precio, limite 10 caracteres", ""},
        {"CuentaProveedor", "9999", "El Codigo Ingresado es inexistente!!!", ""},
        {"CuentaProveedor", "1130001", "El Codigo Ingresado no Corresponde a un Proveedor ", ""},
        {"CuentaProveedor", "MOL", "", "2110001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        if (*c.mensaje)
            guion->MsgBox(vb::OK, QString::fromUtf8(c.mensaje));
        Caja(c.campo)->clear();
        Tipear(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(v->HuboError(), *c.mensaje != 0);
        if (*c.mensaje)
            EXPECT_EQ(QApplication::focusWidget(), Caja(c.campo));
        else
            EXPECT_EQ(Texto(c.campo), QString::fromUtf8(c.queda));
        EXPECT_FALSE(guion->Pendientes());
        if (*c.mensaje)
            Caja(c.campo)->clear();
    }
    EXPECT_EQ(v->Etiqueta(u"CuentaProveedor"_s)->text(), u"MOLINO SAN JOSE S.A."_s);
    Tipear("IdUnidad", u"ZZ"_s); // not on file: its description is asked for
    EXPECT_EQ(QApplication::focusWidget(), v->Descripcion(u"IdUnidad"_s));
}

// The picture buttons: a pasted picture is kept in its own file; Quitar empties the screen
// and leaves the file; a download by barcode is shown and touches neither; Google searches
// the description.
TEST_F(PantallaArticulos, PegarQuitarDescargarYBuscar)
{
    QImage img(80, 60, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QGuiApplication::clipboard()->setImage(img);
    QTest::mouseClick(v->CmdPegar, Qt::LeftButton);
    const QString pegada = Texto("RutaImagen");
    EXPECT_TRUE(pegada.startsWith(imagenes.filePath(u"fotos/TMP_"_s)));
    // Under the pictures' ".jpg" name the file holds the bitmap that was pasted.
    EXPECT_TRUE(pegada.endsWith(u".jpg"_s));
    {
        QImageReader lector(pegada);
        lector.setDecideFormatFromContent(true);
        EXPECT_EQ(lector.format(), QByteArray("bmp"));
        EXPECT_EQ(lector.read().size(), QSize(80, 60));
    }
    EXPECT_TRUE(v->PicLogoTieneImagen());
    QTest::mouseClick(v->CmdQuitar1, Qt::LeftButton);
    EXPECT_EQ(Texto("RutaImagen"), QString());
    EXPECT_FALSE(v->PicLogoTieneImagen());
    EXPECT_TRUE(QFileInfo::exists(pegada));

    Caja("Codigo")->setText(u"7790001000011"_s);
    v->DescargarImagen();
    EXPECT_EQ(v->lblMensaje->text(), u"Imagen descargada con exito..."_s);
    EXPECT_TRUE(v->PicLogoTieneImagen());
    EXPECT_EQ(Texto("RutaImagen"), QString());
    EXPECT_TRUE(QFileInfo::exists(pegada));
    Caja("Codigo")->clear();
    guion->InputBox(u" "_s, u"Ingrese el codigo de barras"_s);
    v->DescargarImagen();
    EXPECT_EQ(
        v->lblMensaje->text(), u"para descargar la imagen debe informar el codigo de barras..."_s);
    Caja("Codigo")->setText(u"7790002000010"_s);
    v->DescargarImagen();
    EXPECT_EQ(v->lblMensaje->text(), u"No se encontro la imagen para el Codigo 7790002000010"_s);

    Caja("Descripcion")->setText(u"VINO TINTO"_s);
    QTest::mouseClick(v->CmdGoogle, Qt::LeftButton);
    EXPECT_EQ(abiertos, QStringList{u"https://www.google.com/search?q=VINO+TINTO"_s});
}

// A paste that fails at a step asks the error box under the paste's name; Abort leaves the
// box and the picture as they were: an empty clipboard, a file that cannot be written.
TEST_F(PantallaArticulos, PegadoQueFallaVaAlCuadroDeError)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    // The code is blank, so the paste writes "TMP_.jpg": a folder there cannot be written.
    ASSERT_TRUE(QDir().mkpath(imagenes.filePath(u"fotos/TMP_.jpg"_s)));
    const struct
    {
        bool conImagen;
        const char *texto;
    } casos[] = {
        {false, "El portapapeles no tiene una imagen para pegar."},
        {true, "No se pudo grabar la imagen pegada en "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.conImagen)
            QGuiApplication::clipboard()->setImage(img);
        else
            QGuiApplication::clipboard()->clear();
        guion->MsgBox(vb::Abort, QString::fromUtf8(c.texto));
        QTest::mouseClick(v->CmdPegar, Qt::LeftButton);
        EXPECT_FALSE(guion->Pendientes());
        ASSERT_FALSE(guion->Mostrados().empty());
        EXPECT_TRUE(guion->Mostrados().back().titulo.contains(u"CmdPegar_Click"_s));
        EXPECT_EQ(Texto("RutaImagen"), QString());
        EXPECT_FALSE(v->PicLogoTieneImagen());
    }
}

// A downloaded file that is not a picture is an error of the barcode's check: Ignore goes
// on with its next step, the focus on the sale price, and no picture is shown.
TEST_F(PantallaArticulos, DescargaQueNoEsImagenVaAlCuadroDelCampo)
{
    v->ChkBuscarImagen->setChecked(true);
    guion->MsgBox(vb::Ignore, u"no es una imagen"_s);
    Tipear("Codigo", u"7790003000017"_s);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_FALSE(guion->Mostrados().empty());
    EXPECT_TRUE(guion->Mostrados().back().titulo.contains(u"CAMPO_VALIDA"_s));
    EXPECT_EQ(QApplication::focusWidget(), Caja("Precio"));
    EXPECT_FALSE(v->PicLogoTieneImagen());
    EXPECT_TRUE(Pedidos().contains(u"/UPC/7790003000017.png"_s));
    v->ChkBuscarImagen->setChecked(false);
}

// F5 looks up the box's table: nothing for a box without one; the article search loads the
// chosen article; the supplier lookup writes the account and validates it.
TEST_F(PantallaArticulos, F5BuscaArticuloOProveedor)
{
    Ejecutar(u"UPDATE MA_CUENTAS SET TIPOVISTA = 'PR' WHERE CODIGO = '2110001'"_s);
    Enfocar("Precio");
    Tecla(Qt::Key_F5);
    const auto elegir = [this](const QString &valor) {
        guion->Dialogo([valor](QDialog &d) {
            dynamic_cast<Lib_FrmCons3 &>(d).ValorDevuelto = valor;
            return int(QDialog::Accepted);
        });
    };
    elegir(u"HAR0050"_s);
    Enfocar("Codigo");
    Tecla(Qt::Key_F5);
    EXPECT_EQ(Texto("Codigo"), u"7791234000012"_s);
    EXPECT_EQ(Texto("IdArticulo"), u"HAR0050"_s);
    EXPECT_EQ(Texto("Descripcion"), u"HARINA 000 X 50 KG"_s);
    elegir(u"2110001"_s);
    Enfocar("CuentaProveedor");
    Tecla(Qt::Key_F5);
    EXPECT_EQ(Texto("CuentaProveedor"), u"2110001"_s);
    EXPECT_EQ(v->Etiqueta(u"CuentaProveedor"_s)->text(), u"MOLINO SAN JOSE S.A."_s);
    EXPECT_FALSE(guion->Pendientes());
}

// The older articles service names the category, brand and unit: their codes are found or
// made; the brackets of its answer go; the product service still lists the prices and gives
// the new article its picture, kept under the service's name in the user's temporary folder
// with the commerce icons, where later runs find them.
TEST_F(PantallaArticulos, ServicioDeArticulosDaLosCodigos)
{
    Tipear("Codigo", u"7790004000014"_s);
    EXPECT_EQ(Texto("Descripcion"), u"ACEITE GIRASOL 900"_s);
    const QDir temporal(Carpetas::TemporalUsuario());
    EXPECT_EQ(Texto("RutaImagen"), temporal.filePath(u"aceite.jpeg"_s));
    EXPECT_EQ(v->imglogo.size(), QSize(80, 50));
    EXPECT_TRUE(QFileInfo::exists(temporal.filePath(u"Super Unofav-icon.ico"_s)));
    EXPECT_EQ(v->ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(Texto("IdRubro"), u"1000"_s);
    EXPECT_EQ(Texto("IdTipo"), u"1000"_s);
    EXPECT_EQ(Texto("IdUnidad"), u"1000"_s);
    EXPECT_EQ(v->Etiqueta(u"idTipo"_s)->text(), u"COCINERO"_s);
    EXPECT_EQ(Uno(u"SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = '1000'"_s), u"LITRO"_s);
    EXPECT_TRUE(Pedidos().contains(u"/ws/7790004000014"_s));
}

// Every description of the older service becomes its code, a blank one too; the labels
// show them, and the description boxes are not the older service's to fill.
TEST_F(PantallaArticulos, ServicioDeArticulosCodificaCadaDescripcion)
{
    Tipear("Codigo", u"7790006000010"_s);
    EXPECT_EQ(Texto("Descripcion"), u"YERBA MATE 1 KG"_s);
    EXPECT_EQ(v->Etiqueta(u"IdUnidad"_s)->text(), u"KILO NETO"_s);
    EXPECT_EQ(
        Uno(u"SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = '%1'"_s.arg(Texto("IdUnidad"))),
        u"KILO NETO"_s);
    EXPECT_FALSE(Texto("IdTipo").isEmpty()) << "the blank brand has its code";
    EXPECT_TRUE(v->Descripcion(u"IdUnidad"_s)->text().isEmpty());
    EXPECT_TRUE(v->Descripcion(u"idTipo"_s)->text().isEmpty());
}

// An answer of the older service that is no JSON object, or a failed request to it that
// reached it, goes to the error box under the lookup's name; Abort ends the lookup with
// nothing filled and no other service asked: the product service is asked only when the
// older one cannot be reached.
TEST_F(PantallaArticulos, RespuestaQueNoEsJsonVaAlCuadroDeError)
{
    const struct
    {
        const char *barra, *mensaje;
    } casos[] = {
        {"7790005000013", "no es un objeto JSON"},
        // a failure of a service that was reached (here an answer too long to take)
        {"7790009000039", "supera el máximo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.barra);
        const QString barra = QString::fromLatin1(c.barra);
        guion->MsgBox(vb::Abort, QString::fromUtf8(c.mensaje));
        Tipear("Codigo", barra);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_TRUE(Texto("Descripcion").isEmpty());
        EXPECT_FALSE(Pedidos().join(u' ').contains(u"/api/ProductInfo/"_s + barra));
    }
}

// A null member of the older service's answer goes to the error box under the lookup's
// name: Retry reads it again, Ignore goes on with the member blank, Abort ends the lookup
// with its description and no codes.
TEST_F(PantallaArticulos, NuloDelServicioDeArticulosVaAlCuadroDeError)
{
    const struct
    {
        const char *barra, *descripcion;
        std::vector<int> respuestas;
        bool conCodigos;
    } casos[] = {
        {"7790007000017", "VINO TINTO", {vb::Retry, vb::Ignore}, true},
        {"7790007000017", "VINO TINTO", {vb::Abort}, false},
        {"7790008000016", "VINO BLANCO", {vb::Ignore}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.barra);
        v->inicializa();
        for (const int r : c.respuestas)
            guion->MsgBox(r, u"Null"_s);
        Tipear("Codigo", QString::fromLatin1(c.barra));
        EXPECT_FALSE(guion->Pendientes());
        ASSERT_FALSE(guion->Mostrados().empty());
        EXPECT_TRUE(guion->Mostrados().back().titulo.contains(u"ObtenerDescMaestra"_s));
        EXPECT_EQ(Texto("Descripcion"), QString::fromLatin1(c.descripcion));
        EXPECT_EQ(!Texto("IdRubro").isEmpty(), c.conCodigos);
        EXPECT_EQ(!Texto("IdUnidad").isEmpty(), c.conCodigos);
        EXPECT_EQ(v->Etiqueta(u"IdRubro"_s)->text(), c.conCodigos ? u"BEBIDAS"_s : u"..."_s);
    }
}

// The commerce icons are loaded anew at each lookup from their files: an icon file gone bad
// after one lookup gives its rows no icon on the next.
TEST_F(PantallaArticulos, IconosSeCarganEnCadaConsulta)
{
    const QString icono = QDir(Carpetas::TemporalUsuario()).filePath(u"Super Unofav-icon.ico"_s);
    QFile::remove(icono);
    bool e = false;
    QString m;
    v->ObtenerDescMaestra2025(u"7790001000011"_s, e, m, true);
    ASSERT_EQ(v->ListView1->topLevelItemCount(), 4);
    EXPECT_FALSE(v->ListView1->topLevelItem(0)->icon(0).isNull());
    QFile f(icono);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("esto no es un icono");
    f.close();
    v->ObtenerDescMaestra2025(u"7790001000011"_s, e, m, true);
    ASSERT_EQ(v->ListView1->topLevelItemCount(), 4);
    EXPECT_TRUE(v->ListView1->topLevelItem(0)->icon(0).isNull());
    EXPECT_FALSE(v->ListView1->topLevelItem(1)->icon(0).isNull());
    QFile::remove(icono);
}

// F2 as the caller sees it: pAceptar set and the screen handed back (kept open when opened
// from a query), whether or not anything was recorded; CodArtNuevo is the barcode the last
// master-base lookup kept, empty when none ran.
TEST_F(PantallaArticulos, F2DevuelveLaPantallaGrabeONo)
{
    const struct
    {
        const char *descripcion, *precio, *mensaje;
        bool desdeConsulta;
    } casos[] = {
        {"", "", "", false},
        {"YERBA", "doce", "El precio de venta debe ser un número", false},
        {"", "", "", true},
    };
    const int articulos = Cuenta(u"FROM V_MA_ARTICULOS"_s);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.descripcion) + " " + c.precio);
        v->show();
        QApplication::setActiveWindow(v.get());
        v->DesdeConsulta = c.desdeConsulta;
        v->pAceptar = false;
        v->CodArtNuevo = u"X"_s;
        Caja("Descripcion")->setText(QString::fromLatin1(c.descripcion));
        Caja("Precio")->setText(QString::fromLatin1(c.precio));
        if (*c.mensaje)
            guion->MsgBox(vb::OK, QString::fromUtf8(c.mensaje));
        Enfocar("Costo");
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(v->pAceptar);
        EXPECT_EQ(v->isVisible(), c.desdeConsulta);
        EXPECT_EQ(v->CodArtNuevo, QString());
        EXPECT_EQ(Texto("Descripcion"), QString::fromLatin1(c.descripcion));
        EXPECT_FALSE(guion->Pendientes());
    }
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS"_s), articulos);
}

// The screen's keys work from any box, and the box receives them too (a box passes on the
// keys it has no use for).
TEST_F(PantallaArticulos, LasTeclasLleganTambienALaCaja)
{
    struct Contador : QObject
    {
        int f5 = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F5)
                ++f5;
            return false;
        }
    } contador;
    Caja("Costo")->parentWidget()->installEventFilter(&contador);
    Enfocar("Costo");
    Tecla(Qt::Key_F5); // a box without a table: the lookup does nothing
    EXPECT_EQ(contador.f5, 1);
    EXPECT_EQ(QApplication::focusWidget(), Caja("Costo"));
}

// In retail the sale price and the markup are on screen and enabled, and so is the notice
// that the prices include VAT.
TEST_F(PantallaArticulos, RetailMuestraPrecioYUtilidad)
{
    GrabaDfg(u"MaestroArticuloConIva"_s, u"NO"_s);
    Caja("Precio")->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(Caja("Precio")),
             static_cast<QWidget *>(Caja("Utl_P1")), static_cast<QWidget *>(v->lbRubro4)})
        w->hide();
    v->inicializa();
    EXPECT_FALSE(v->lblPreciosIva->isVisible());
    GrabaDfg(u"RETAIL"_s, u"SI"_s);
    v->inicializa();
    EXPECT_TRUE(Caja("Precio")->isVisible());
    EXPECT_TRUE(Caja("Precio")->isEnabled());
    EXPECT_TRUE(Caja("Utl_P1")->isVisible());
    EXPECT_TRUE(v->lbRubro4->isVisible());
    EXPECT_EQ(v->lbRubro4->text(), u"Utilidad"_s);
    EXPECT_TRUE(v->lblPreciosIva->isVisible());
}

// A step of a field's check that fails is run again, skipped or ends the check, as the
// operator answers: skipped, the barcode's next steps still run (the focus goes to the sale
// price); ended, they do not.
TEST_F(PantallaArticulos, ErrorDeUnPasoSeReintentaOSeSigue)
{
    Ejecutar(u"ALTER TABLE V_MA_ARTICULOS RENAME TO V_MA_ARTICULOS_FUERA"_s);
    const struct
    {
        std::vector<int> respuestas;
        const char *foco;
    } casos[] = {
        {{vb::Retry, vb::Ignore}, "Precio"},
        {{vb::Abort}, "IdArticulo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.foco);
        for (const int r : c.respuestas)
            guion->MsgBox(r, u"V_MA_ARTICULOS"_s);
        Caja("Codigo")->clear();
        Tipear("Codigo", u"7790009000015"_s);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(QApplication::focusWidget(), Caja(c.foco));
    }
    Ejecutar(u"ALTER TABLE V_MA_ARTICULOS_FUERA RENAME TO V_MA_ARTICULOS"_s);
}

// A barcode lookup that fails, answered with Ignore, after a known article was loaded: the
// screen no longer holds that article. Its code box is emptied and the screen counts as
// holding a new article, so a supplier's article code already used gives its notice.
TEST_F(PantallaArticulos, BusquedaDelCodigoIgnoradaSueltaElArticuloAnterior)
{
    Ejecutar(u"UPDATE MA_CUENTAS SET TIPOVISTA = 'PR' WHERE CODIGO = '2110001';"
             "UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = '2110001', CODIGOARTPROVEEDOR = "
             "'H50' WHERE IDARTICULO = '%1'"_s.arg(kHar));
    Tipear("Codigo", u"7791234000012"_s);
    ASSERT_EQ(Texto("IdArticulo"), u"HAR0050"_s);
    Ejecutar(u"ALTER TABLE V_MA_ARTICULOS RENAME TO V_MA_ARTICULOS_FUERA"_s);
    guion->MsgBox(vb::Ignore, u"V_MA_ARTICULOS"_s);
    Tipear("Codigo", u"7790009000015"_s);
    Ejecutar(u"ALTER TABLE V_MA_ARTICULOS_FUERA RENAME TO V_MA_ARTICULOS"_s);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Texto("IdArticulo"), QString());
    EXPECT_EQ(QApplication::focusWidget(), Caja("Precio"));
    Tipear("CuentaProveedor", u"2110001"_s);
    guion->MsgBox(vb::OK, u"ya existe"_s);
    Tipear("CodigoArtProveedor", u"H50"_s);
    EXPECT_FALSE(guion->Pendientes());
}

// A new article saved from the screen with a category and a brand of one character, both
// new: their rows and the article's are written at the codes' stored width, so the article
// joins its category, its brand and its price row.
TEST_F(PantallaArticulos, AltaConRubroYMarcaDeUnCaracter)
{
    Tipear("Codigo", u"7790009000015"_s); // not on file, nor in the master base
    Caja("Descripcion")->setText(u"YERBA"_s);
    Caja("Precio")->setText(u"10"_s);
    Tipear("IdRubro", u"7"_s);
    EXPECT_EQ(QApplication::focusWidget(), v->Descripcion(u"IdRubro"_s));
    v->Descripcion(u"IdRubro"_s)->setText(u"INFUSIONES"_s);
    Tipear("IdTipo", u"7"_s);
    v->Descripcion(u"idTipo"_s)->setText(u"MARCA SIETE"_s);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(v->LblProceso->text(), u"Se ha grabado correctamente el articulo "_s + C25(u"1"_s));
    EXPECT_TRUE(FilasSon(u"SELECT A.DESCRIPCION, R.DESCRIPCION, T.DESCRIPCION, P.PRECIO1 FROM "
                         "V_MA_ARTICULOS A JOIN V_TA_RUBROS R ON R.IDRUBRO = A.IDRUBRO"
                         " JOIN V_TA_TIPOARTICULO T ON T.IDTIPO = A.IDTIPO"
                         " JOIN V_MA_PRECIOS P ON P.IDARTICULO = A.IDARTICULO AND P.RUBRO = "
                         "A.IDRUBRO WHERE A.CODIGOBARRA = '%1'"_s.arg(C25(u"7790009000015"_s)),
        {{u"YERBA"_s, u"INFUSIONES"_s, u"MARCA SIETE"_s, u"10"_s}}));
}

// The operator loads one article, types another one's barcode over it and presses F2 before
// Enter: the article of that barcode is recorded with what the boxes hold. Both articles
// are made by the screen; each column the save writes differs between them before, and the
// second takes the first one's value after, in its row and in its price row. The hidden
// family box is not written: each article keeps its own family.
TEST_F(PantallaArticulos, F2ConOtroCodigoDeBarrasGrabaLasCajasEnEseArticulo)
{
    Ejecutar(u"UPDATE MA_CUENTAS SET TIPOVISTA = 'PR' WHERE CODIGO = '2110001';"
             "INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   7', 'INFUSIONES'), "
             "('   8', 'TES');"
             "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   7', 'SIETE'), "
             "('   8', 'OCHO')"_s);
    v->DesdeConsulta = true;
    const struct
    {
        const char *barra, *descripcion, *unidad, *rubro, *costo, *tasa, *utilidad, *cuenta,
            *codProv;
        bool exento, pesable;
    } altas[] = {
        {"7790009000015", "YERBA SUAVE", "BL", "7", "100", "21", "30", "", "", false, false},
        {"7790009000022", "TE VERDE", "KG", "8", "200", "10,5", "25", "2110001", "T20", true, true},
    };
    for (const auto &a : altas) {
        SCOPED_TRACE(a.barra);
        Tipear("Codigo", QString::fromLatin1(a.barra));
        Caja("Descripcion")->setText(QString::fromLatin1(a.descripcion));
        Tipear("IdUnidad", QString::fromLatin1(a.unidad));
        Tipear("IdRubro", QString::fromLatin1(a.rubro));
        Tipear("IdTipo", QString::fromLatin1(a.rubro));
        Tipear("TasaIVA", QString::fromLatin1(a.tasa));
        v->Marca(u"Exento"_s)->setChecked(a.exento);
        v->Marca(u"Pesable"_s)->setChecked(a.pesable);
        Tipear("Costo", QString::fromLatin1(a.costo));
        Tipear("Utl_P1", QString::fromLatin1(a.utilidad));
        if (*a.cuenta)
            Tipear("CuentaProveedor", QString::fromLatin1(a.cuenta));
        if (*a.codProv)
            Tipear("CodigoArtProveedor", QString::fromLatin1(a.codProv));
        Tecla(Qt::Key_F2);
        ASSERT_TRUE(v->LblProceso->text().startsWith(u"Se ha grabado correctamente"_s));
    }
    const QString otro = C25(u"1"_s), cargado = C25(u"2"_s);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET IDFAMILIA = CASE IDARTICULO WHEN '%1' THEN 'F1' "
             "ELSE 'F2' END WHERE IDARTICULO IN ('%1', '%2')"_s.arg(otro, cargado));
    const QString columnas
        = u"A.DESCRIPCION, A.PRECIO1, A.IDUNIDAD, A.IDRUBRO, A.IDTIPO, A.COSTO, A.TASAIVA, "
          "A.CODIGOARTPROVEEDOR, A.CUENTAPROVEEDOR, A.EXENTO, A.PESABLE, P.PRECIO1, P.COSTO, "
          "P.UTILIDAD, P.DESCRIPCIONARTICULO, P.RUBRO, P.IDUNIDAD"_s;
    const auto fila = [&](const QString &codigo) {
        const QList<QStringList> f = FilasEn(Bd(),
            u"SELECT %1 FROM V_MA_ARTICULOS A JOIN V_MA_PRECIOS P ON P.IDARTICULO = "
            "A.IDARTICULO AND P.IDLISTA = '   1' WHERE A.IDARTICULO = '%2'"_s.arg(
                columnas, codigo));
        return f.size() == 1 ? f[0] : QStringList();
    };
    const QStringList antesOtro = fila(otro), delCargado = fila(cargado);
    ASSERT_EQ(antesOtro.size(), 17);
    ASSERT_EQ(delCargado.size(), 17);
    for (qsizetype i = 0; i < antesOtro.size(); ++i)
        ASSERT_NE(antesOtro[i], delCargado[i]) << columnas.split(u", "_s)[i].toStdString();

    Tipear("Codigo", QString::fromLatin1(altas[1].barra));
    ASSERT_EQ(Texto("IdArticulo"), u"2"_s);
    Enfocar("Codigo");
    Caja("Codigo")->selectAll();
    QTest::keyClicks(Caja("Codigo"), QString::fromLatin1(altas[0].barra)); // no Enter
    const QString descripcion = Texto("Descripcion");
    Tecla(Qt::Key_F2);

    // The article written, not the one loaded last.
    EXPECT_EQ(v->LblProceso->text(), u"Se ha grabado correctamente el articulo 1"_s);
    EXPECT_EQ(descripcion, u"TE VERDE"_s);
    EXPECT_EQ(fila(otro), delCargado);
    EXPECT_EQ(fila(cargado), delCargado);
    EXPECT_TRUE(FilasSon(u"SELECT IDARTICULO, CODIGOBARRA, IDFAMILIA FROM V_MA_ARTICULOS WHERE "
                         "IDARTICULO IN ('%1', '%2') ORDER BY IDARTICULO"_s.arg(otro, cargado),
        {{otro, C25(QString::fromLatin1(altas[0].barra)), u"F1"_s},
            {cargado, C25(QString::fromLatin1(altas[1].barra)), u"F2"_s}}));
}

// F5 on the barcode whose chosen article cannot be looked up: the error box under
// "Consultar" runs the lookup again on Retry, goes on with the next step on Ignore (the box
// receives the code chosen and is validated) and ends it on any other answer.
TEST_F(PantallaArticulos, ConsultaQueFallaSeReintentaOSigue)
{
    const struct
    {
        std::vector<int> respuestas;
        const char *caja; // the barcode box after F5
    } casos[] = {
        {{vb::Retry, vb::Abort}, ""},
        {{vb::Ignore}, "HAR0050"},
        {{vb::Abort}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caja);
        Caja("Codigo")->clear();
        Enfocar("Codigo");
        guion->Dialogo([this](QDialog &d) {
            dynamic_cast<Lib_FrmCons3 &>(d).ValorDevuelto = u"HAR0050"_s;
            Ejecutar(u"ALTER TABLE V_MA_ARTICULOS RENAME TO V_MA_ARTICULOS_FUERA"_s);
            return int(QDialog::Accepted);
        });
        for (const int r : c.respuestas)
            guion->MsgBox(r, u"V_MA_ARTICULOS"_s);
        if (c.respuestas.front() == vb::Ignore)
            guion->MsgBox(vb::Abort, u"V_MA_ARTICULOS"_s); // the check of the box it received
        const size_t antes = guion->Mostrados().size();
        Tecla(Qt::Key_F5);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(Texto("Codigo"), QString::fromLatin1(c.caja));
        for (size_t i = antes + 1; i < antes + 1 + c.respuestas.size(); ++i)
            EXPECT_TRUE(guion->Mostrados()[i].titulo.contains(u"Consultar"_s))
                << guion->Mostrados()[i].titulo.toStdString();
        Ejecutar(u"ALTER TABLE V_MA_ARTICULOS_FUERA RENAME TO V_MA_ARTICULOS"_s);
    }
}

// A short code typed into a coded box is looked up at the stored width of 4: its row's
// description goes to the label and the description box, and a weighable category ticks
// the weighing-scale box.
TEST_F(PantallaArticulos, CodigoCortoSeBuscaAAnchoCuatro)
{
    Ejecutar(u"INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('   7', "
             "'FIAMBRES', 1); INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   8', "
             "'OCHO')"_s);
    v->Marca(u"Pesable"_s)->setChecked(false);
    const struct
    {
        const char *campo, *texto, *descripcion;
    } casos[] = {{"IdRubro", "7", "FIAMBRES"}, {"IdTipo", "8", "OCHO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        Tipear(c.campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(
            v->Etiqueta(QString::fromLatin1(c.campo))->text(), QString::fromLatin1(c.descripcion));
        EXPECT_EQ(v->Descripcion(QString::fromLatin1(c.campo))->text(),
            QString::fromLatin1(c.descripcion));
    }
    EXPECT_TRUE(v->Marca(u"Pesable"_s)->isChecked());
    EXPECT_FALSE(guion->Pendientes());
}
