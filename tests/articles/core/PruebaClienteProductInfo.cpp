/*
 * Exercises the product-information client over real HTTP against a small scripted server, and
 * checks the URL escaping helpers on their own. For each fixture test, gtest builds a new
 * temporary folder, server process and client, so request logs and client state do not carry over
 * between tests. The product code a test asks for selects the server's canned answer. The tests
 * then compare the client's fields, its error texts, the files it wrote and the request lines the
 * server logged. The last test needs no server and runs outside the fixture.
 */
#include "CarpetaFuente.h"
#include "ClienteProductInfo.h"
#include "ErrorVB.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The test's own product-information service on 127.0.0.1, started with the system Python.
class ServicioProductInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        registro_ = dir_.filePath(QStringLiteral("pedidos.txt"));
        // The script receives the path of the log it must write, which Pedidos() reads back later.
        servidor_.start(QStringLiteral("/usr/bin/python3"),
            {CarpetaDeFuente(__FILE__) + QStringLiteral("/servidor_productinfo.py"), registro_});
        ASSERT_TRUE(servidor_.waitForStarted(5000));
        ASSERT_TRUE(servidor_.waitForReadyRead(10000));
        // The server prints its port as the first line of its output, so waiting for that line
        // also waits for the server to be up. Text that is not a number converts to 0 and stops at
        // the next check.
        const int puerto = servidor_.readLine().trimmed().toInt();
        ASSERT_GT(puerto, 0);
        cliente_.URL_SERVICE = QStringLiteral("http://127.0.0.1:%1").arg(puerto);
        // The plus sign is deliberate: the logged requests show where the key travels as it is and
        // where it is escaped as %2B.
        cliente_.API_KEY = QStringLiteral("k+1");
        // Short limits keep the mute-server test quick; its expected message quotes these 2
        // seconds.
        cliente_.Tiempos = {2, 2};
    }
    void TearDown() override
    {
        servidor_.kill();
        servidor_.waitForFinished(3000);
    }
    // Returns the logged request lines in order, or an empty list if the log cannot be opened.
    // Skipping empty parts drops the piece after the final newline.
    QStringList Pedidos() const
    {
        QFile f(registro_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Declared before the process so that it is destroyed after it: the folder is removed once the
    // server no longer uses the log.
    QTemporaryDir dir_;
    QString registro_;
    QProcess servidor_;
    ClienteProductInfo cliente_;
};

TEST_F(ServicioProductInfo, DatosDelProductoYPreciosDeReferencia)
{
    ASSERT_TRUE(cliente_.GetProductInfo(QStringLiteral("7790001")))
        << qPrintable(cliente_.ErrMessage);
    EXPECT_EQ(cliente_.ErrMessage, QString());
    EXPECT_EQ(cliente_.Description, QStringLiteral("Gaseosa Cola 1,5 L"));
    EXPECT_EQ(cliente_.DescriptionBrand, QStringLiteral("Marca"));
    EXPECT_EQ(cliente_.DescriptionUnitOfMeasurement, QStringLiteral("Unidad"));
    EXPECT_EQ(cliente_.ImageName, QStringLiteral("7790001.jpeg"));
    EXPECT_EQ(cliente_.ImageLinkToDownload, QStringLiteral("http://x/img.jpg"));
    // Fatal on purpose, since the lines below index both elements.
    ASSERT_EQ(cliente_.PreciosReferencia.size(), 2u);
    const PrecioReferencia &uno = cliente_.PreciosReferencia[0];
    EXPECT_EQ(uno.commerce, QStringLiteral("Super Uno"));
    EXPECT_EQ(uno.priceDate, QDate(2024, 3, 7));
    EXPECT_TRUE(uno.isAvailable);
    EXPECT_EQ(uno.availableQuantity, 4); // 3.5, halves to even
    // The raw value counts ten-thousandths: 1234.56789 x 10000 = 12345678.9, rounded to 12345679.
    // Likewise 125000 below is 12.5.
    EXPECT_EQ(uno.currentPrice, Moneda::DesdeCrudo(12345679)); // 1234.56789 to four decimals
    EXPECT_EQ(uno.url, QStringLiteral("https://uno.example/p"));
    EXPECT_EQ(cliente_.PreciosReferencia[1].availableQuantity, 2);
    EXPECT_EQ(cliente_.PreciosReferencia[1].currentPrice, Moneda::DesdeCrudo(125000));
    EXPECT_EQ(Pedidos(), QStringList{QStringLiteral("/ProductInfo/7790001?ApiKey=k+1")});
}

TEST_F(ServicioProductInfo, RespuestasDeFallaDanSuTexto)
{
    struct Caso
    {
        const char *ean;
        bool resultado;
        const char *mensaje;
    };
    // One client runs through all the rows, so each call must replace the message of the previous
    // one. A blank error message, HTML, or a space right after the opening brace gives back the
    // whole body as the error text, even when "data" is well formed.
    const Caso casos[] = {
        {"sinprecios", true, ""},
        {"nf", false, "No se ha encontrado el CODIGO de BARRAS en nuestro web service"},
        {"otro", false, "Clave vencida"},
        {"blanco", false, "{\"error\":{\"message\":\"  \"}}"},
        {"conblanco", false, "{ \"data\":{\"description\":\"X\",\"prices\":[]}}"},
        {"html", false, "<html>caido</html>"},
        {"noexiste", false, "HTTP Status = 404"},
        {"faltanprecios", false, "La respuesta no trae la lista de precios"},
        // What is not an object where one is read, or a null message, fails the call.
        {"datanulo", false, "Se requiere un objeto: data"},
        {"preciouno", false, "Se requiere un objeto: prices"},
        {"errornulo", false, "Uso no válido de Null"},
        {"errortexto", false, "Se requiere un objeto: error"},
        {"errorroto", false, "Se requiere un objeto: error"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(cliente_.GetProductInfo(QString::fromUtf8(c.ean)), c.resultado) << c.ean;
        EXPECT_EQ(cliente_.ErrMessage, QString::fromUtf8(c.mensaje)) << c.ean;
    }
    // A "data" that is not an object leaves the texts of the last answer read.
    EXPECT_TRUE(cliente_.GetProductInfo(QStringLiteral("sinprecios")));
    EXPECT_FALSE(cliente_.GetProductInfo(QStringLiteral("datanulo")));
    EXPECT_EQ(cliente_.Description, QStringLiteral("X"));
    // A truncated or absurdly nested answer: the reader gives what it could, no crash.
    EXPECT_FALSE(cliente_.GetProductInfo(QStringLiteral("roto")));
    EXPECT_FALSE(cliente_.GetProductInfo(QStringLiteral("profundo")));
    EXPECT_FALSE(cliente_.ErrMessage.isEmpty());
}

TEST_F(ServicioProductInfo, DescargasEscribenElArchivoSoloConEstado200)
{
    const QString archivo = dir_.filePath(QStringLiteral("foto.jpg"));
    // Starts with old text to prove that a successful download clears it.
    QString error = QStringLiteral("viejo");
    EXPECT_TRUE(
        cliente_.DownloadProductImage(QStringLiteral("7790001"), archivo, error, QString()));
    EXPECT_EQ(error, QString());
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The 8 signature bytes plus the 6 of "imagen" make the 14 checked after the failed download
    // to the same path.
    EXPECT_EQ(f.readAll(), QByteArray("\x89PNG\r\n\x1a\nimagen"));
    f.close();
    EXPECT_FALSE(cliente_.DownloadProductImage(QStringLiteral("nada"), archivo, error));
    EXPECT_EQ(error, QStringLiteral("HTTP Status: 404"));
    EXPECT_EQ(QFileInfo(archivo).size(), 14); // untouched

    const QString icono = dir_.filePath(QStringLiteral("icono.ico"));
    EXPECT_TRUE(cliente_.DownloadCommerceFavIcon(
        QStringLiteral("Mercado+Libre Sur"), icono, error, QString()))
        << qPrintable(error);
    // The 404 request is logged too. The format parameter appears only in the two calls that pass
    // the fourth argument. The icon request escapes the plus in both name and key, while the image
    // requests send the key's plus unescaped.
    EXPECT_EQ(Pedidos(),
        (QStringList{QStringLiteral("/ProductImage/7790001?ApiKey=k+1&format=JPG"),
            QStringLiteral("/ProductImage/nada?ApiKey=k+1"),
            QStringLiteral("/CommerceFavIcon/Mercado%2BLibre%20Sur?ApiKey=k%2B1&format=ICO")}));
}

// An answer past the client's maximum is dropped with its message, whether the server says
// its length first or not; the file of a download is left as it was.
TEST_F(ServicioProductInfo, RespuestaDemasiadoGrandeSeRechaza)
{
    // 1024 bytes is what the message shows as 1 KB. The image is 4096 bytes, so it fails here and
    // fits once the limit is 8192.
    cliente_.MaximoBytes = 1024;
    const QString mensaje = QStringLiteral("La respuesta del servidor 127.0.0.1 supera el máximo "
                                           "de 1 KB");
    EXPECT_FALSE(cliente_.GetProductInfo(QStringLiteral("enorme")));
    EXPECT_EQ(cliente_.ErrMessage, mensaje);
    EXPECT_TRUE(cliente_.Description.isEmpty());
    const QString archivo = dir_.filePath(QStringLiteral("foto.jpg"));
    QString error;
    EXPECT_FALSE(cliente_.DownloadProductImage(QStringLiteral("enorme"), archivo, error));
    EXPECT_EQ(error, mensaje);
    // The path did not exist before, so a rejected download must not leave even an empty or
    // partial file.
    EXPECT_FALSE(QFileInfo::exists(archivo));
    // Within the maximum the same answers go through.
    cliente_.MaximoBytes = 8192;
    EXPECT_TRUE(cliente_.GetProductInfo(QStringLiteral("enorme")))
        << qPrintable(cliente_.ErrMessage);
    EXPECT_TRUE(cliente_.DownloadProductImage(QStringLiteral("enorme"), archivo, error))
        << qPrintable(error);
    EXPECT_EQ(QFileInfo(archivo).size(), 4096);
}

// A server that is not there, or that does not answer, gives a clear message within the
// time-out.
TEST_F(ServicioProductInfo, ServidorCaidoOMudoAvisaDentroDelPlazo)
{
    // Listening lets the system choose a free port; closing it leaves a port number with nobody
    // behind it, so the connection is refused.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const quint16 puerto = libre.serverPort();
    libre.close();
    ClienteProductInfo muerto;
    muerto.URL_SERVICE = QStringLiteral("http://127.0.0.1:%1").arg(puerto);
    muerto.API_KEY = QStringLiteral("secreta");
    muerto.Tiempos = {2, 2};
    EXPECT_FALSE(muerto.GetProductInfo(QStringLiteral("1")));
    EXPECT_EQ(muerto.ErrMessage, QStringLiteral("No se pudo conectar con el servidor 127.0.0.1"));

    // The client adds its own path after this prefix, which leads to the server's silent route.
    cliente_.URL_SERVICE += QStringLiteral("/lento");
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    EXPECT_FALSE(cliente_.DownloadProductImage(QStringLiteral("1"), dir_.filePath("x"), error));
    // Leaves a wide margin over the 2-second limit for slow machines, yet still catches a call
    // that hangs.
    EXPECT_LT(reloj.elapsed(), 8000);
    EXPECT_EQ(error, QStringLiteral("El servidor 127.0.0.1 no respondió en 2 segundos"));
    // The key is part of the request URL, so the error text must not quote that URL.
    EXPECT_FALSE(error.contains(QStringLiteral("k+1")));
}

TEST(URLEncode, EscapaLoQueUnaDireccionNoAdmite)
{
    // With false, the characters that structure an address (: / ? = &) stay, while the space, the
    // percent sign and the UTF-8 bytes of ñ are escaped. With true, the plus is escaped as well.
    EXPECT_EQ(URLEncode(QStringLiteral("http://h/a b?x=1&y=ñ%"), false),
        QStringLiteral("http://h/a%20b?x=1&y=%C3%B1%25"));
    EXPECT_EQ(URLEncode(QStringLiteral("a+b c"), true), QStringLiteral("a%2Bb%20c"));
    // A literal plus must turn into a space before the percent codes are decoded; otherwise the
    // plus obtained from %2B would be lost as a space too.
    EXPECT_EQ(URLDecode(QStringLiteral("a+b%20c%2B"), true), QStringLiteral("a b c+"));
    // 2048 characters is the longest input accepted; 2049 throws.
    EXPECT_EQ(URLEncode(QString(2048, QLatin1Char('a')), false).size(), 2048);
    try {
        URLEncode(QString(2049, QLatin1Char('a')), false);
        // Reached only if nothing was thrown.
        ADD_FAILURE();
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Description(), QStringLiteral("URL parameter too long"));
        EXPECT_EQ(e.Source(), QStringLiteral("URLUtility.URLEncode"));
    }
    // Only http and https leave the program.
    ClienteProductInfo c;
    c.URL_SERVICE = QStringLiteral("file:///etc");
    // The rejected scheme comes back as false with a message, not as an exception.
    EXPECT_FALSE(c.GetProductInfo(QStringLiteral("passwd")));
    EXPECT_EQ(c.ErrMessage,
        QStringLiteral("La dirección del servicio no es una dirección http o https válida"));
}

} // namespace
