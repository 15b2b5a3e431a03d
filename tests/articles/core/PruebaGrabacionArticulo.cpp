#include "Configuracion.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "GrabacionArticulo.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString C25(const QString &c)
{
    return c.rightJustified(25);
}

// The demo database with the article settings of a sales desk (list 1 with VAT included)
// and one point of sale that receives the replicated rows.
class Grabacion : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        base.CrearOtra(u"TPV1"_s);
        Ejecutar(
            u"INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO, INTERNET,"
            " BAJA) VALUES ('1', 'Local Centro', %1, 'TPV1', 'u1', 0, 0);"
            "INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE) VALUES ('   1', 'LISTA GENERAL')"_s.arg(
                Bd().FormatoSql(base.CarpetaDatos())));
        GrabaDfg(u"Fond_ListaPR"_s, u"1"_s);
        GrabaDfg(u"MaestroArticuloConIva"_s, u"SI"_s);
        ASSERT_TRUE(imagenes.isValid());
    }
    GrabacionArticulo Nueva()
    {
        GrabacionArticulo g(Bd(), AjustesArticulo::Leer(imagenes.path(), 5, false));
        g.Ceder = [this] { ++cesiones; };
        g.MostrarCodigo = [this](const QString &c) { mostrados << c; };
        return g;
    }
    static PantallaArticulo Vino()
    {
        PantallaArticulo p;
        p.Codigo = u"7790001000011"_s;
        p.Descripcion = u"VINO TINTO O'HIGGINS"_s;
        p.Costo = u"100"_s;
        p.Utl_P1 = u"30"_s;
        p.Precio = u"157,30"_s;
        p.TasaIVA = u"21"_s;
        p.DescRubro = u"BEBIDAS"_s;
        p.DescTipo = u"BODEGA O'HIGGINS"_s;
        p.DescUnidad = u"BOTELLA"_s;
        return p;
    }
    QString EnTpv(const QString &sql)
    {
        clsAccesoDatos otra;
        otra.Servidor = base.CarpetaDatos();
        otra.BaseDeDatos = u"TPV1"_s;
        EXPECT_TRUE(otra.Conectar());
        return UnoEn(otra, sql);
    }

    GuionDialogos guion;
    QTemporaryDir imagenes;
    int cesiones = 0;
    QStringList mostrados; // the codes the "IdArticulo" box showed
};

} // namespace

// A new barcode: the next generated code, the code-table rows made from the descriptions
// (without apostrophes, double quotes and commas; the article's own description keeps
// them), the article and its list row with the VAT setting, both replicated.
TEST_F(Grabacion, AltaConCodigoTablasYFilaDePrecio)
{
    PantallaArticulo p = Vino();
    const ResultadoGrabacionArticulo r = Nueva().AltaArticulos(p);
    ASSERT_TRUE(r.grabado);
    EXPECT_EQ(r.codigo, C25(u"1"_s));
    EXPECT_EQ(p.IdArticulo, u"1"_s);
    EXPECT_TRUE(FilasSon(u"SELECT CODIGOBARRA, DESCRIPCION, IDRUBRO, IDTIPO, IDUNIDAD, COSTO, "
                         "PRECIO1, TASAIVA, EXENTO, DESDETRIGGER FROM V_MA_ARTICULOS WHERE "
                         "IDARTICULO = '%1'"_s.arg(C25(u"1"_s)),
        {{C25(u"7790001000011"_s), u"VINO TINTO O'HIGGINS"_s, u"1000"_s, u"1000"_s, u"1000"_s,
            u"100"_s, u"157,3"_s, u"21"_s, u"false"_s, u"0"_s}}));
    EXPECT_TRUE(FilasSon(u"SELECT DESCRIPCION FROM V_TA_TIPOARTICULO WHERE IDTIPO = '1000'"_s,
        {{u"BODEGA OHIGGINS"_s}}));
    EXPECT_EQ(p.DescTipo, u"BODEGA O'HIGGINS"_s);
    EXPECT_TRUE(FilasSon(
        u"SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = '1000'"_s, {{u"BOTELLA"_s}}));
    EXPECT_TRUE(FilasSon(
        u"SELECT IDLISTA, TIPOLISTA, NOMBRE, COSTO, PRECIO1, UTILIDAD, IDMONEDA,"
        " CONIVA, DESCRIPCIONARTICULO FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s)),
        {{u"   1"_s, u"V"_s, u"LISTA GENERAL"_s, u"100"_s, u"157,3"_s, u"30"_s, u"   1"_s,
            u"true"_s, u"VINO TINTO O'HIGGINS"_s}}));
    EXPECT_EQ(
        EnTpv(u"SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        u"VINO TINTO O'HIGGINS"_s);
    EXPECT_EQ(EnTpv(u"SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        u"157,3"_s);

    // Without the VAT setting the list row says its prices have none.
    GrabaDfg(u"MaestroArticuloConIva"_s, u"NO"_s);
    PantallaArticulo otro = Vino();
    otro.Codigo = u"7790001000028"_s;
    ASSERT_TRUE(Nueva().AltaArticulos(otro).grabado);
    EXPECT_EQ(Uno(u"SELECT CONIVA FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"2"_s))),
        u"false"_s);

    // A weighable article without barcode gets its code as one, at the code width.
    PantallaArticulo balanza = Vino();
    balanza.Codigo.clear();
    balanza.Descripcion = u"QUESO"_s;
    balanza.Pesable = true;
    ASSERT_TRUE(Nueva().AltaArticulos(balanza).grabado);
    EXPECT_EQ(balanza.Codigo, u"00003"_s);
    EXPECT_EQ(
        Uno(u"SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"3"_s))),
        C25(u"00003"_s));
}

// The next code: above the highest generated one, zeros kept; past seven digits the first
// gap of the stored codes (the event loop runs on the way).
TEST_F(Grabacion, CodigoNuevoSiguienteOPrimerHueco)
{
    const struct
    {
        QStringList codigos;
        const char *nuevo;
    } casos[] = {
        {{}, "1"},
        {{u"012"_s}, "013"},
        {{u"99"_s, u"7"_s}, "100"},
        {{u"9999999"_s, u"2"_s, u"3"_s, u"5"_s}, "4"},
        // a highest code that is no number gives 1 at its width, taken: the search moves on
        {{u"001"_s, u"12A"_s}, "002"},
    };
    for (const auto &c : casos) {
        Ejecutar(u"DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ' %'"_s);
        for (const QString &codigo : c.codigos)
            Ejecutar(
                u"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'X%1')"_s.arg(
                    C25(codigo)));
        EXPECT_EQ(Nueva().NuevoCodigo(), QString::fromLatin1(c.nuevo))
            << c.codigos.join(u',').toStdString();
    }
    EXPECT_GT(cesiones, 0);
    // The free-code search showed, in the "IdArticulo" box, the codes it passed by.
    EXPECT_EQ(mostrados, (QStringList{u"1"_s, u"4"_s}));
}

// A barcode on file updates its article with what every box holds: new values, and NULL
// where a box is blank (a blank unit is "UD"). The hidden family is left alone. The list row
// takes the boxes too and keeps its currency; its sale price is the box's amount, 0 when
// blank. Both rows reach the point of sale.
TEST_F(Grabacion, ActualizacionEscribeCadaCaja)
{
    const QString har = u"HAR0050"_s.leftJustified(25);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET COSTO = 200, TASAIVA = 21, IDFAMILIA = 'F1', "
             "CUENTAPROVEEDOR = '2110009', CODIGOARTPROVEEDOR = 'VIEJO' WHERE IDARTICULO = '%1';"
             "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, COSTO, IDMONEDA,"
             " UTILIDAD) VALUES ('   1', 'V', '%1', 300, 200, '   2', 5);"
             "INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   3', 'ALMACEN');"
             "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   1', 'GENERAL')"_s.arg(
                 har));
    const QString barra = u"7791234000012"_s;
    PantallaArticulo todas;
    todas.Codigo = barra;
    todas.Descripcion = u"HARINA 0000 X 25 KG"_s;
    todas.Precio = u"310,50"_s;
    todas.Costo = u"210"_s;
    todas.TasaIVA = u"10,5"_s;
    todas.Utl_P1 = u"20"_s;
    todas.IdUnidad = u"KG"_s;
    todas.IdRubro = u"3"_s;
    todas.IdTipo = u"1"_s;
    todas.CuentaProveedor = u"2110001"_s;
    todas.CodigoArtProveedor = u"H25"_s;
    todas.Exento = todas.Pesable = true;
    todas.RutaImagen = u"  /fotos/harina.png "_s; // the path of the box, no picture on screen
    PantallaArticulo vacias;
    vacias.Codigo = barra;
    vacias.Descripcion = u"HARINA"_s;
    const QString nulo = u"<null>"_s;
    const struct
    {
        PantallaArticulo p;
        QStringList articulo, precio;
    } casos[] = {
        {todas,
            {u"HARINA 0000 X 25 KG"_s, u"310,5"_s, u"KG  "_s, u"   3"_s, u"   1"_s, u"210"_s,
                C25(barra), u"10.5"_s, u"H25"_s.leftJustified(25), u"2110001"_s, u"true"_s,
                u"true"_s, u"F1"_s, u"/fotos/harina.png"_s},
            {u"310,5"_s, u"210"_s, u"20"_s, u"HARINA 0000 X 25 KG"_s, u"   3"_s, u"KG  "_s,
                u"   2"_s, u"LISTA GENERAL"_s}},
        {vacias,
            {u"HARINA"_s, nulo, u"UD  "_s, u"    "_s, u"    "_s, nulo, C25(barra), nulo, nulo, nulo,
                u"false"_s, u"false"_s, u"F1"_s, nulo},
            {u"0"_s, nulo, nulo, u"HARINA"_s, u"    "_s, u"UD  "_s, u"   2"_s, u"LISTA GENERAL"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.p.Descripcion.toStdString());
        PantallaArticulo p = c.p;
        const ResultadoGrabacionArticulo r = Nueva().AltaArticulos(p);
        ASSERT_TRUE(r.grabado);
        EXPECT_EQ(r.codigo, har);
        EXPECT_TRUE(
            FilasSon(u"SELECT DESCRIPCION, PRECIO1, IDUNIDAD, IDRUBRO, IDTIPO, COSTO, "
                     "CODIGOBARRA, TASAIVA, CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, EXENTO, "
                     "PESABLE, IDFAMILIA, RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = "
                     "'%1'"_s.arg(har),
                {c.articulo}));
        EXPECT_TRUE(FilasSon(u"SELECT PRECIO1, COSTO, UTILIDAD, DESCRIPCIONARTICULO, RUBRO, "
                             "IDUNIDAD, IDMONEDA, NOMBRE FROM V_MA_PRECIOS WHERE IDARTICULO = "
                             "'%1' AND IDLISTA = '   1'"_s.arg(har),
            {c.precio}));
        EXPECT_EQ(
            EnTpv(u"SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(har)),
            c.articulo[0]);
        EXPECT_EQ(EnTpv(u"SELECT DESCRIPCIONARTICULO FROM V_MA_PRECIOS WHERE IDARTICULO = "
                        "'%1'"_s.arg(har)),
            c.precio[3]);
    }
}

// A refused article row is reported and nothing else is written for it.
TEST_F(Grabacion, ArticuloRechazadoNoEscribeMas)
{
    Ejecutar(u"CREATE TRIGGER T_RECHAZO BEFORE INSERT ON V_MA_ARTICULOS WHEN NEW.DESCRIPCION = "
             "'RECHAZAR' BEGIN SELECT RAISE(ABORT, 'articulo rechazado'); END"_s);
    PantallaArticulo p = Vino();
    p.Descripcion = u"RECHAZAR"_s;
    guion->MsgBox(vb::OK, u"articulo rechazado"_s);
    EXPECT_FALSE(Nueva().AltaArticulos(p).grabado);
    EXPECT_EQ(Cuenta(u"FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))), 0);

    // A price row the database refuses: the article row is there, the save is not told as
    // done; the next save of the same barcode updates that article and writes its row.
    Ejecutar(u"CREATE TRIGGER T_SIN_PRECIO BEFORE INSERT ON V_MA_PRECIOS BEGIN "
             "SELECT RAISE(ABORT, 'lista cerrada'); END"_s);
    PantallaArticulo q = Vino();
    guion->MsgBox(vb::OK, u"lista cerrada"_s);
    const ResultadoGrabacionArticulo r = Nueva().AltaArticulos(q);
    EXPECT_FALSE(r.grabado);
    EXPECT_EQ(r.codigo, C25(u"1"_s));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))), 1);
    EXPECT_EQ(Cuenta(u"FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))), 0);
    Ejecutar(u"DROP TRIGGER T_SIN_PRECIO"_s);
    ASSERT_TRUE(Nueva().AltaArticulos(q).grabado);
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS WHERE CODIGOBARRA = '%1'"_s.arg(C25(q.Codigo))), 1);
    EXPECT_EQ(Uno(u"SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        u"157,3"_s);
}

// The codes of a new article at their stored width: a category and a brand of one character
// are found in their tables, and so is the price row's category. A code on file takes the
// description of its box, a blank box keeps its name; a unit made without a name is
// "UNIDAD".
TEST_F(Grabacion, CodigosAAnchoYSusDescripciones)
{
    Ejecutar(u"INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   7', 'ALMACEN'), "
             "('   8', 'LIMPIEZA');"
             "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   7', 'GENERAL')"_s);
    ASSERT_EQ(Uno(u"SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = 'BL  '"_s), u"BULTO"_s);
    const struct
    {
        const char *rubro, *descRubro, *unidad, *rubroQueda, *unidadQueda;
    } casos[] = {
        {"7", "", "BL", "ALMACEN", "BULTO"},
        {"8", "LIMPIEZA E HIGIENE", "CJ", "LIMPIEZA E HIGIENE", "UNIDAD"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rubro);
        PantallaArticulo p = Vino();
        p.Codigo = u"779000100%1"_s.arg(++n, 4, 10, QLatin1Char('0'));
        p.IdRubro = QString::fromLatin1(c.rubro);
        p.DescRubro = QString::fromLatin1(c.descRubro);
        p.IdTipo = u"7"_s;
        p.DescTipo.clear();
        p.IdUnidad = QString::fromLatin1(c.unidad);
        p.DescUnidad.clear();
        const ResultadoGrabacionArticulo r = Nueva().AltaArticulos(p);
        ASSERT_TRUE(r.grabado);
        EXPECT_TRUE(
            FilasSon(u"SELECT R.DESCRIPCION, T.DESCRIPCION, U.DESCRIPCION FROM V_MA_ARTICULOS A"
                     " JOIN V_TA_RUBROS R ON R.IDRUBRO = A.IDRUBRO"
                     " JOIN V_TA_TIPOARTICULO T ON T.IDTIPO = A.IDTIPO"
                     " JOIN V_TA_UNIDAD U ON U.IDUNIDAD = A.IDUNIDAD"
                     " JOIN V_MA_PRECIOS P ON P.IDARTICULO = A.IDARTICULO AND P.RUBRO = R.IDRUBRO"
                     " WHERE A.IDARTICULO = '%1'"_s.arg(r.codigo),
                {{QString::fromLatin1(c.rubroQueda), u"GENERAL"_s,
                    QString::fromLatin1(c.unidadQueda)}}));
    }
    EXPECT_FALSE(guion->Pendientes());
}

// The new article's price row is written again with its sale price, so that the server's
// work on the insert (here a trigger that marks and empties the row) does not stand.
TEST_F(Grabacion, FilaDePrecioNuevaSeReescribe)
{
    Ejecutar(u"CREATE TRIGGER T_PRECIO AFTER INSERT ON V_MA_PRECIOS BEGIN UPDATE V_MA_PRECIOS "
             "SET DESDETRIGGER = 1, PRECIO1 = 0 WHERE rowid = NEW.rowid; END"_s);
    PantallaArticulo p = Vino();
    ASSERT_TRUE(Nueva().AltaArticulos(p).grabado);
    EXPECT_TRUE(FilasSon(u"SELECT DESDETRIGGER, PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = "
                         "'%1'"_s.arg(C25(u"1"_s)),
        {{u"0"_s, u"157,3"_s}}));
    EXPECT_EQ(EnTpv(u"SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        u"157,3"_s);
}

// The road of a save without barcode: a description not on file makes the article new (the
// flags say so); a barcode not on file leaves the flags as they were. Empty boxes are
// stored as NULL.
TEST_F(Grabacion, CaminoDeAltaYSusBanderas)
{
    PantallaArticulo p = Vino();
    p.Codigo.clear();
    p.ArticuloExiste = true;
    p.ArticuloNuevo = false;
    ASSERT_TRUE(Nueva().AltaArticulos(p).grabado);
    EXPECT_FALSE(p.ArticuloExiste);
    EXPECT_TRUE(p.ArticuloNuevo);
    EXPECT_TRUE(FilasSon(u"SELECT CODIGOBARRA IS NULL, CUENTAPROVEEDOR IS NULL, "
                         "CODIGOARTPROVEEDOR IS NULL FROM V_MA_ARTICULOS WHERE IDARTICULO = "
                         "'%1'"_s.arg(C25(u"1"_s)),
        {{u"1"_s, u"1"_s, u"1"_s}}));

    PantallaArticulo q = Vino();
    q.ArticuloExiste = true;
    q.ArticuloNuevo = false;
    ASSERT_TRUE(Nueva().AltaArticulos(q).grabado);
    EXPECT_TRUE(q.ArticuloExiste);
    EXPECT_FALSE(q.ArticuloNuevo);
}

// The article reaches the group's other databases right after its picture and its
// weighable barcode are stored: a failure in the price step that follows, answered with
// Abort, leaves it there and the save is not reported as done.
TEST_F(Grabacion, ReplicaAntesDeLaFilaDePrecio)
{
    Ejecutar(u"DROP TABLE V_MA_PRECIOSCAB"_s);
    PantallaArticulo p = Vino();
    p.Codigo.clear();
    p.Pesable = true;
    guion->MsgBox(vb::Abort, u"V_MA_PRECIOSCAB"_s);
    EXPECT_FALSE(Nueva().AltaArticulos(p).grabado);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(
        EnTpv(u"SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        C25(u"00001"_s));
}

// The picture on screen is stored as <code>.jpg with its five thumbnails; a file that is no
// picture, or a pictures folder that cannot be made, gives one message and stores nothing.
TEST_F(Grabacion, ImagenConMiniaturasOUnSoloMensaje)
{
    const QString foto = imagenes.filePath(u"origen.png"_s);
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(foto));
    PantallaArticulo p = Vino();
    p.TieneImagen = true;
    p.RutaImagen = foto;
    ASSERT_TRUE(Nueva().AltaArticulos(p).grabado);
    const QString guardada = imagenes.path() + u"/1.jpg"_s;
    EXPECT_EQ(p.RutaImagen, guardada);
    EXPECT_EQ(
        Uno(u"SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        guardada);
    EXPECT_EQ(QImage(imagenes.path() + u"/thumbs4/1.bmp"_s).size(), QSize(300, 225));

    const QString texto = imagenes.filePath(u"nota.jpg"_s);
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una imagen");
    f.close();
    struct Caso
    {
        QString carpeta, origen, mensaje;
    };
    const QString archivo = imagenes.filePath(u"soy-un-archivo"_s);
    QFile(archivo).open(QIODevice::WriteOnly);
    const Caso casos[] = {
        {imagenes.path(), texto, u"no es una imagen que se pueda leer"_s},
        {archivo + u"/fotos"_s, foto, u"No se pudo cargar la imagen "_s + foto},
    };
    int codigo = 2;
    for (const Caso &c : casos) {
        PantallaArticulo q = Vino();
        q.Codigo = u"779000100%1"_s.arg(codigo, 4, 10, QLatin1Char('0'));
        q.TieneImagen = true;
        q.RutaImagen = c.origen;
        guion->MsgBox(vb::OK, c.mensaje);
        GrabacionArticulo g(Bd(), AjustesArticulo::Leer(c.carpeta, 5, false));
        ASSERT_TRUE(g.AltaArticulos(q).grabado);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(q.RutaImagen, c.origen);
        // Nothing of the refused picture is stored: no copy, no thumbnail; the row keeps
        // the path of the box.
        EXPECT_FALSE(QFile::exists(imagenes.path() + u"/%1.jpg"_s.arg(codigo)));
        EXPECT_FALSE(QFile::exists(imagenes.path() + u"/thumbs0/%1.bmp"_s.arg(codigo)));
        EXPECT_EQ(Uno(u"SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(
                      C25(QString::number(codigo)))),
            c.origen);
        ++codigo;
    }
}

// A picture too large to read is refused before anything is copied; a copy whose
// thumbnails cannot be written is taken back with them. The row keeps the box's path.
TEST_F(Grabacion, ImagenRechazadaNoDejaNada)
{
    const QString grande = imagenes.filePath(u"grande.png"_s);
    QImage img(1200, 1200, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(grande));
    const int limite = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    PantallaArticulo p = Vino();
    p.TieneImagen = true;
    p.RutaImagen = grande;
    guion->MsgBox(vb::OK, u"La imagen es demasiado grande o está dañada"_s);
    ASSERT_TRUE(Nueva().AltaArticulos(p).grabado);
    QImageReader::setAllocationLimit(limite);
    EXPECT_FALSE(QFile::exists(imagenes.path() + u"/1.jpg"_s));
    EXPECT_EQ(
        Uno(u"SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        grande);

    // A file where the folder of one size of thumbnails should be: the copy and the
    // thumbnails of the other sizes are made, then taken back.
    QTemporaryDir otra;
    ASSERT_TRUE(otra.isValid());
    QFile(otra.filePath(u"thumbs2"_s)).open(QIODevice::WriteOnly);
    PantallaArticulo q = Vino();
    q.Codigo = u"7790001000028"_s;
    q.TieneImagen = true;
    q.RutaImagen = grande;
    guion->MsgBox(vb::OK, u"No se pudieron generar las miniaturas de la imagen"_s);
    GrabacionArticulo g(Bd(), AjustesArticulo::Leer(otra.path(), 5, false));
    ASSERT_TRUE(g.AltaArticulos(q).grabado);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_FALSE(QFile::exists(otra.path() + u"/2.jpg"_s));
    EXPECT_FALSE(QFile::exists(otra.path() + u"/thumbs0/2.bmp"_s));
    EXPECT_FALSE(QFile::exists(otra.path() + u"/thumbs4/2.bmp"_s));
    EXPECT_EQ(
        Uno(u"SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"2"_s))),
        grande);
}

// A stored article whose picture the operator took off: the save records it without one.
TEST_F(Grabacion, QuitarLaImagenSeGraba)
{
    const QString har = u"HAR0050"_s.leftJustified(25);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = '/fotos/HAR0050.jpg' WHERE IDARTICULO = "
             "'%1'"_s.arg(har));
    PantallaArticulo p;
    p.IdArticulo = u"HAR0050"_s;
    p.Descripcion = u"HARINA 000 X 50 KG"_s;
    p.IdUnidad = u"BL"_s;
    p.LblUnidad = p.DescUnidad = u"BULTO"_s;
    p.RutaImagen.clear();
    p.TieneImagen = false;
    ASSERT_TRUE(Nueva().ActualizarDatos(p).grabado);
    EXPECT_TRUE(FilasSon(u"SELECT DESCRIPCION, RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = "
                         "'%1'"_s.arg(har),
        {{u"HARINA 000 X 50 KG"_s, u"<null>"_s}}));
}

// A new article saved by the update procedure: its row inserted with the unit equivalences
// that other articles share with every article, each distinct one once and replacing the
// article's own row of the same units; its price row follows in a transaction of its own,
// and the automatic barcode comes even when that row is refused.
TEST_F(Grabacion, ArticuloNuevoConEquivalenciasYFilaDePrecioAparte)
{
    const QString nuevo = u"NUEVO1"_s.leftJustified(25);
    Ejecutar(u"INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, "
             "PARATODOS) VALUES ('%1', 'BL  ', 'UD  ', 12, 1), ('%2', 'BL  ', 'UD  ', 12, 1), "
             "('%3', 'CJ  ', 'BL  ', 0.5, 1), ('%4', 'BL  ', 'KG  ', 25, 0), "
             "('%5', 'BL  ', 'UD  ', 99, 0)"_s.arg(
                 C25(u"X"_s), C25(u"Y"_s), C25(u"Z"_s), C25(u"W"_s), nuevo));
    GrabaDfg(u"CodigoBarraAutomatico"_s, u"si"_s);
    Ejecutar(u"CREATE TRIGGER T_SIN_PRECIO BEFORE INSERT ON V_MA_PRECIOS BEGIN "
             "SELECT RAISE(ABORT, 'lista cerrada'); END"_s);
    PantallaArticulo p = Vino();
    p.IdArticulo = u"NUEVO1"_s;
    p.IdUnidad = u"BL"_s;
    p.DescUnidad = u"BULTO"_s;
    p.ArticuloExiste = false;
    p.ArticuloNuevo = true;
    guion->MsgBox(vb::OK, u"lista cerrada"_s);
    const ResultadoGrabacionArticulo r = Nueva().ActualizarDatos(p);
    ASSERT_TRUE(r.grabado);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(FilasSon(u"SELECT IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS FROM S_TA_EQUIV "
                         "WHERE IDARTICULO = '%1' ORDER BY IDUNIDAD"_s.arg(nuevo),
        {{u"BL  "_s, u"UD  "_s, u"12"_s, u"true"_s}, {u"CJ  "_s, u"BL  "_s, u"0.5"_s, u"true"_s}}));
    EXPECT_EQ(Cuenta(u"FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(nuevo)), 0);
    const QString id = Uno(u"SELECT ID FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(nuevo));
    EXPECT_TRUE(FilasSon(u"SELECT DESCRIPCION, IDUNIDAD, CODIGOBARRA FROM V_MA_ARTICULOS WHERE "
                         "IDARTICULO = '%1'"_s.arg(nuevo),
        {{u"VINO TINTO O'HIGGINS"_s, u"BL  "_s, C25(id)}}));

    // With the list open the price row is written, without the markup.
    Ejecutar(u"DROP TRIGGER T_SIN_PRECIO"_s);
    PantallaArticulo q = Vino();
    q.Codigo = u"7790001000042"_s;
    q.IdArticulo = u"NUEVO2"_s;
    q.ArticuloExiste = false;
    q.ArticuloNuevo = true;
    ASSERT_TRUE(Nueva().ActualizarDatos(q).grabado);
    EXPECT_TRUE(FilasSon(u"SELECT IDLISTA, NOMBRE, COSTO, PRECIO1, IDMONEDA, TIPOLISTA, "
                         "UTILIDAD IS NULL FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(
                             u"NUEVO2"_s.leftJustified(25)),
        {{u"   1"_s, u"LISTA GENERAL"_s, u"100"_s, u"157,3"_s, u"   1"_s, u"V"_s, u"1"_s}}));
}

// An amount that is no number is refused before a save, in Spanish.
TEST(ValidacionArticulo, ImportesQueNoSonNumeros)
{
    PantallaArticulo p;
    p.Costo = u"1.234,50"_s;
    p.Precio = u"12,5"_s;
    EXPECT_EQ(ErrorImportes(p), QString());
    p.Precio = u"doce"_s;
    EXPECT_EQ(ErrorImportes(p), u"El precio de venta debe ser un número: \"doce\" no lo es."_s);
}

namespace {

// The error box answered as scripted, with a fault mended before the first answer to a box
// whose text holds `en` (any box when empty): a passing database failure.
class GuionQueArregla : public DialogosGuion
{
public:
    std::function<void()> arreglo;
    QString en;
    using DialogosGuion::MsgBox;
    int MsgBox(const QString &texto, int botones, const QString &titulo) override
    {
        const QString mostrado = texto; // the mending may free the text shown
        if (arreglo && mostrado.contains(en, Qt::CaseInsensitive))
            std::exchange(arreglo, nullptr)();
        return DialogosGuion::MsgBox(mostrado, botones, titulo);
    }
};

} // namespace

// A failure that passes, answered with Retry, runs the statement again: the new article gets
// its price row with the list's name; answered with Ignore, the creation goes on with the
// next statement and reports the article recorded: its price row is written without the
// name that could not be read.
TEST_F(Grabacion, ReintentarRepiteElPasoQueFalloEIgnorarSigue)
{
    auto propio = std::make_unique<GuionQueArregla>();
    GuionQueArregla *g = propio.get();
    auto anterior = InstalarDialogos(std::move(propio));
    Ejecutar(u"ALTER TABLE V_MA_PRECIOSCAB RENAME TO V_MA_PRECIOSCAB_FUERA"_s);
    g->arreglo = [] { Ejecutar(u"ALTER TABLE V_MA_PRECIOSCAB_FUERA RENAME TO V_MA_PRECIOSCAB"_s); };
    g->MsgBox(vb::Retry, u"V_MA_PRECIOSCAB"_s);
    PantallaArticulo p = Vino();
    const ResultadoGrabacionArticulo r = Nueva().AltaArticulos(p);
    EXPECT_TRUE(r.grabado);
    EXPECT_EQ(g->Mostrados().size(), 1u);
    EXPECT_EQ(g->Mostrados().front().titulo.isEmpty(), false);
    EXPECT_EQ(Uno(u"SELECT NOMBRE FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        u"LISTA GENERAL"_s);

    Ejecutar(u"ALTER TABLE V_MA_PRECIOSCAB RENAME TO V_MA_PRECIOSCAB_FUERA"_s);
    g->MsgBox(vb::Ignore, u"V_MA_PRECIOSCAB"_s);
    PantallaArticulo q = Vino();
    q.Codigo = u"7790001000028"_s;
    EXPECT_TRUE(Nueva().AltaArticulos(q).grabado);
    EXPECT_FALSE(g->Pendientes());
    EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"2"_s))), 1);
    EXPECT_TRUE(FilasSon(
        u"SELECT NOMBRE, PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"2"_s)),
        {{QString(), u"157,3"_s}}));
    Ejecutar(u"ALTER TABLE V_MA_PRECIOSCAB_FUERA RENAME TO V_MA_PRECIOSCAB"_s);
    InstalarDialogos(std::move(anterior));
}

// A new article without category or brand: the blank code at its width in the row and in
// the code tables, which get their blank-code row; the picture path of the box is written.
TEST_F(Grabacion, RubroYMarcaEnBlancoConSuCodigoEnBlanco)
{
    Ejecutar(u"DELETE FROM V_TA_RUBROS WHERE TRIM(IDRUBRO) = ''; DELETE FROM V_TA_TIPOARTICULO "
             "WHERE TRIM(IDTIPO) = ''"_s);
    PantallaArticulo p = Vino();
    p.IdRubro.clear();
    p.IdTipo.clear();
    p.DescRubro.clear();
    p.DescTipo.clear();
    p.RutaImagen = u"  /fotos/vino.png  "_s;
    ASSERT_TRUE(Nueva().AltaArticulos(p).grabado);
    EXPECT_EQ(p.IdRubro, u"    "_s);
    EXPECT_EQ(p.IdTipo, u"    "_s);
    EXPECT_TRUE(FilasSon(u"SELECT IDRUBRO, IDTIPO, RUTAIMAGEN FROM V_MA_ARTICULOS WHERE "
                         "IDARTICULO = '%1'"_s.arg(C25(u"1"_s)),
        {{u"    "_s, u"    "_s, u"/fotos/vino.png"_s}}));
    EXPECT_EQ(Cuenta(u"FROM V_TA_RUBROS WHERE IDRUBRO = '    '"_s), 1);
    EXPECT_EQ(Cuenta(u"FROM V_TA_TIPOARTICULO WHERE IDTIPO = '    '"_s), 1);
    EXPECT_EQ(Uno(u"SELECT RUBRO FROM V_MA_PRECIOS WHERE IDARTICULO = '%1'"_s.arg(C25(u"1"_s))),
        u"    "_s);
}

// A failing statement in the middle of the code tables: Retry runs that statement alone
// again (the category's refused row, before it, is not tried, nor shown, a second time);
// Ignore goes on with the statement after it, so the brand's update is still tried and the
// unit's row still made. Alike in a creation and in the update of an article on file.
TEST_F(Grabacion, UnaSentenciaQueFallaSeReintentaOSeSigueSola)
{
    auto propio = std::make_unique<GuionQueArregla>();
    GuionQueArregla *g = propio.get();
    auto anterior = InstalarDialogos(std::move(propio));
    Ejecutar(u"CREATE TRIGGER RUBRO_RECHAZADO BEFORE INSERT ON V_TA_RUBROS BEGIN SELECT "
             "RAISE(ABORT, 'rubro rechazado'); END"_s);
    const auto afuera = [] { Ejecutar(u"ALTER TABLE V_TA_TIPOARTICULO RENAME TO MARCAS_FUERA"_s); };
    const auto adentro
        = [] { Ejecutar(u"ALTER TABLE MARCAS_FUERA RENAME TO V_TA_TIPOARTICULO"_s); };
    const struct
    {
        bool alta;
        int respuesta;
        int marcas; // brand rows of code 2 left
    } casos[] = {
        {true, vb::Retry, 1},
        {true, vb::Ignore, 0},
        {false, vb::Retry, 1},
        {false, vb::Ignore, 0},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(n);
        const QString unidad = u"U%1"_s.arg(n++);
        Ejecutar(u"DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO = '   2'"_s);
        PantallaArticulo p = Vino();
        p.Codigo = u"779000100%1"_s.arg(n);
        p.IdRubro = u"77"_s;
        p.IdTipo = u"2"_s;
        p.IdUnidad = unidad;
        p.DescUnidad = u"CAJA %1"_s.arg(unidad);
        if (!c.alta) {
            p.IdArticulo = u"HAR0050"_s;
            p.ArticuloExiste = true;
        }
        afuera();
        g->MsgBox(vb::OK, u"rubro rechazado"_s);
        g->MsgBox(c.respuesta, u"TipoArticulo"_s);
        if (c.respuesta == vb::Retry) {
            g->arreglo = adentro;
            g->en = u"TipoArticulo"_s;
        } else
            g->MsgBox(c.respuesta, u"TipoArticulo"_s);
        GrabacionArticulo grabacion = Nueva();
        EXPECT_TRUE((c.alta ? grabacion.AltaArticulos(p) : grabacion.ActualizarDatos(p)).grabado);
        EXPECT_FALSE(g->Pendientes());
        if (c.respuesta != vb::Retry)
            adentro();
        EXPECT_EQ(Cuenta(u"FROM V_TA_TIPOARTICULO WHERE IDTIPO = '   2'"_s), c.marcas);
        EXPECT_EQ(Uno(u"SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = '%1'"_s.arg(
                      unidad.leftJustified(4))),
            u"CAJA "_s + unidad);
        EXPECT_EQ(Uno(u"SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'"_s.arg(
                      c.alta ? C25(p.IdArticulo) : p.IdArticulo.leftJustified(25))),
            unidad.leftJustified(4));
    }
    InstalarDialogos(std::move(anterior));
}

// The price classes and the list of the settings: a class that names no price column (not 1
// to 10) is class 1; in retail the cost goes to the supplier's class, and when both classes
// are the same that column is named once, with the sale price, so the article and its price
// row are still written; without "Fond_ListaPR" the article gets no price row.
TEST_F(Grabacion, ClasesDePrecioYListaDeLosAjustes)
{
    const struct
    {
        const char *retail, *venta, *proveedor;
        bool lista;
        int columnaVenta, columnaCosto; // 0: none
    } casos[] = {
        {"SI", "", "", true, 1, 0},
        {"SI", "1", "3", true, 1, 3},
        {"NO", "3", "", true, 3, 0},
        {"NO", "10", "", true, 10, 0},
        {"SI", "9", "10", true, 9, 10},
        {"NO", "0", "", true, 1, 0},
        {"NO", "11", "", true, 1, 0},
        {"NO", "X", "", true, 1, 0},
        {"NO", "", "", false, 1, 0},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(n);
        GrabaDfg(u"RETAIL"_s, QString::fromLatin1(c.retail));
        GrabaDfg(u"ClasePrecioVenta"_s, QString::fromLatin1(c.venta));
        GrabaDfg(u"ClasePrecioListaProv"_s, QString::fromLatin1(c.proveedor));
        if (c.lista)
            GrabaDfg(u"Fond_ListaPR"_s, u"1"_s);
        else
            Ejecutar(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'Fond_ListaPR'"_s);
        PantallaArticulo p = Vino();
        p.Codigo = u"77900020000%1"_s.arg(++n);
        const ResultadoGrabacionArticulo r = Nueva().AltaArticulos(p);
        ASSERT_TRUE(r.grabado);
        const QString donde = u" WHERE IDARTICULO = '%1'"_s.arg(r.codigo);
        EXPECT_EQ(
            Uno(u"SELECT PRECIO%1 FROM V_MA_ARTICULOS"_s.arg(c.columnaVenta) + donde), u"157,3"_s);
        if (c.columnaCosto) {
            EXPECT_EQ(Uno(u"SELECT PRECIO%1 FROM V_MA_ARTICULOS"_s.arg(c.columnaCosto) + donde),
                u"100"_s);
        }
        EXPECT_EQ(Uno(u"SELECT PRECIO%1 FROM V_MA_PRECIOS"_s.arg(c.columnaVenta) + donde),
            c.lista ? u"157,3"_s : u"<ninguna>"_s);
    }
}

// A lookup that fails, answered with Ignore: the barcode's existence test takes the update
// road (the article of the barcode is updated, no second one is made), and an update whose
// code names no article writes nothing and is not told as saved; the test for the price row
// of an article on file takes the row as there (it is updated, never inserted again).
TEST_F(Grabacion, IgnorarUnaBusquedaQueFallaNoDuplica)
{
    auto propio = std::make_unique<GuionQueArregla>();
    GuionQueArregla *g = propio.get();
    auto anterior = InstalarDialogos(std::move(propio));
    const QString har = u"HAR0050"_s.leftJustified(25);
    Ejecutar(u"INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES "
             "('   1', 'V', '%1', 300)"_s.arg(har));
    const struct
    {
        const char *tabla, *barra;
        bool grabado;
        const char *aviso; // the message after the Ignore, if any
    } casos[] = {
        {"V_MA_ARTICULOS", "7791234000012", true, nullptr},
        {"V_MA_ARTICULOS", "7790009000099", false, "no existe"},
        {"V_MA_PRECIOS", "7791234000012", true, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.barra);
        const int articulos = Cuenta(u"FROM V_MA_ARTICULOS"_s);
        const int precios = Cuenta(u"FROM V_MA_PRECIOS"_s);
        const QString tabla = QString::fromLatin1(c.tabla);
        Ejecutar(u"ALTER TABLE %1 RENAME TO FUERA"_s.arg(tabla));
        g->arreglo = [tabla] { Ejecutar(u"ALTER TABLE FUERA RENAME TO %1"_s.arg(tabla)); };
        g->MsgBox(vb::Ignore, tabla);
        if (c.aviso)
            g->MsgBox(vb::OK, QString::fromLatin1(c.aviso));
        PantallaArticulo p = Vino();
        p.Codigo = QString::fromLatin1(c.barra);
        p.Descripcion = u"HARINA NUEVA"_s;
        p.Precio = u"310"_s;
        EXPECT_EQ(Nueva().AltaArticulos(p).grabado, c.grabado);
        EXPECT_FALSE(g->Pendientes());
        EXPECT_EQ(Cuenta(u"FROM V_MA_ARTICULOS"_s), articulos);
        EXPECT_EQ(Cuenta(u"FROM V_MA_PRECIOS"_s), precios);
    }
    EXPECT_TRUE(FilasSon(u"SELECT A.DESCRIPCION, P.PRECIO1 FROM V_MA_ARTICULOS A JOIN "
                         "V_MA_PRECIOS P ON P.IDARTICULO = A.IDARTICULO WHERE A.IDARTICULO = "
                         "'%1'"_s.arg(har),
        {{u"HARINA NUEVA"_s, u"310"_s}}));
    InstalarDialogos(std::move(anterior));
}
