/*
 * Runs the page writers of clsConsCptesVtas on the fixture rows and checks the files they leave.
 * Some tests compare whole pages with stored ones; others pick fragments or totals out of the page
 * with Leer and Total, or count the SQL that runs, through ContadorSentencias. Where a message box
 * is expected, a GuionDialogos is given its text and answer before the writer is called. The page
 * object's pClientes flag chooses between the customer and the supplier side, so it too has to be
 * set before writing.
 */
#include "CarpetaFuente.h"
#include "DialogosGuion.h"
#include "PaginasDePrueba.h"
#include "TotalesDebeHaber.h"
#include "clsConsCptesVtas.h"

#include "Carpetas.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Built from this source's own path, so the stored pages are found whatever the working directory
// is.
const QString Esperados = CarpetaDeFuente(__FILE__) + QStringLiteral("/esperado");

// A file that cannot be opened gives an empty array, the same as an empty file. Two missing pages
// would therefore compare equal, and a test that compares two pages needs a separate check that
// something was written.
QByteArray Leer(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// The count of the voucher list's totals row named so ("COMPROBANTES", "ANULADOS"); -1 when
// the page has no totals.
int Total(const QByteArray &pagina, const char *fila)
{
    // The pattern takes the label's cell together with the right-aligned cell after it, so the
    // same word elsewhere in the page does not count. The digits alone are captured.
    const QRegularExpression forma(
        QStringLiteral("> %1 </TD><TD CLASS=TableRow3 align=right> (\\d+)<")
            .arg(QLatin1String(fila)));
    const auto m = forma.match(QString::fromLatin1(pagina));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The filters of the voucher query list that the cases below set; the others stay empty.
struct FiltrosConsulta
{
    QString Fecha_Desde;
    QString Fecha_Hasta;
    QString Cuenta_Desde;
    QString Cuenta_Hasta;
    QString NombreLike;
    QString Tc_Origen;
    QString Suc_Origen;
    QString Numero_Origen;
    QString Letra_Origen;
    QString Usuario;
    bool ConDetalleCpte = false;
};

// Turns the named filters into the writer's long positional argument list, where neighbouring
// texts could be swapped unnoticed. The third, thirteenth and fifteenth arguments are left empty;
// the last test of all passes values there.
void Consulta(const clsConsCptesVtas &pagina, const QString &ruta, const QString &titulo,
    const FiltrosConsulta &f = {})
{
    pagina.writeHTML(ruta, titulo, {}, f.Fecha_Desde, f.Fecha_Hasta, f.Cuenta_Desde, f.Cuenta_Hasta,
        f.NombreLike, f.Tc_Origen, f.Suc_Origen, f.Numero_Origen, f.Letra_Origen, {}, f.Usuario, {},
        f.ConDetalleCpte);
}

class ListasPrueba : public PaginasPrueba
{
protected:
    // The session's own SQLite handle on the test's database.
    sqlite3 *Manejador() const
    {
        // The connection is looked up by its database file. Passing false keeps Qt from opening a
        // closed connection just because it is asked for.
        for (const QString &nombre : QSqlDatabase::connectionNames()) {
            const QSqlDatabase bd = QSqlDatabase::database(nombre, false);
            if (bd.isOpen() && bd.databaseName() == base.Archivo()) {
                // The variant holds the pointer itself, so constData() is the address of a sqlite3
                // pointer and has to be dereferenced once. With no matching connection the result
                // is null, which callers must check before they trace.
                const QVariant h = bd.driver()->handle();
                return h.isValid() ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
            }
        }
        return nullptr;
    }
};

// Counts the statements run on a handle whose text holds `marca`, while it lives.
class ContadorSentencias
{
public:
    ContadorSentencias(sqlite3 *db, const char *marca)
        : db_(db)
        , marca_(marca)
    {
        // SQLite keeps one trace callback per connection, and a new one replaces the old, so two
        // counters must not live on the same handle at once. The object's address is registered
        // here, which is why copying is deleted.
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &ContadorSentencias::Traza, this);
    }
    // Takes the callback off again; otherwise SQLite would go on calling with the address of a
    // dead object.
    ~ContadorSentencias() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    ContadorSentencias(const ContadorSentencias &) = delete;
    ContadorSentencias &operator=(const ContadorSentencias &) = delete;
    int Cantidad() const { return cantidad_; }

private:
    // Static, because SQLite takes a plain function pointer; the object comes back through the
    // context argument given at registration.
    static int Traza(unsigned, void *contexto, void *sentencia, void *)
    {
        auto *yo = static_cast<ContadorSentencias *>(contexto);
        // This is the text as it was prepared, with bound parameters still shown as placeholders.
        // A value is found only if it was written into the statement itself.
        const char *texto = sqlite3_sql(static_cast<sqlite3_stmt *>(sentencia));
        if (texto && QByteArray(texto).contains(yo->marca_))
            ++yo->cantidad_;
        return 0;
    }
    sqlite3 *db_;
    QByteArray marca_;
    int cantidad_ = 0;
};

} // namespace

TEST_F(ListasPrueba, ConsultaDeVentasConDetalleComoLaEsperada)
{
    clsConsCptesVtas pagina;
    // Chooses the customer side; the flag must be set before the page is written.
    pagina.pClientes = true;
    FiltrosConsulta filtros;
    filtros.ConDetalleCpte = true;
    Consulta(pagina, Ruta(QStringLiteral("ventas.htm")), QStringLiteral("Ventas"), filtros);
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("ventas.htm")), Esperados, QStringLiteral("ConsultaVentas.htm")));
    // The checks are EXPECT and not ASSERT, so the screenshot is still taken when the page differs
    // from the stored one.
    EXPECT_TRUE(CapturarPagina(
        Ruta(QStringLiteral("ventas.htm")), QStringLiteral("detail_listas_consulta_ventas")));
}

TEST_F(ListasPrueba, OrdenesDeCompraConAtrasoComoLaEsperada)
{
    const clsConsCptesVtas pagina; // the supplier side
    FiltrosConsulta filtros;
    // The fixture holds two orders and one invoice of this supplier. One order was received on
    // 13/02, three days after its delivery date of 10/02, and the other has no reception date.
    filtros.Tc_Origen = QStringLiteral("OC");
    filtros.NombreLike = QStringLiteral("O'BRIEN*"); // an apostrophe is a value, not SQL
    filtros.Fecha_Desde = QStringLiteral("01/02/2025");
    Consulta(pagina, Ruta(QStringLiteral("oc.htm")), QStringLiteral("Ordenes"), filtros);
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("oc.htm")), Esperados, QStringLiteral("ConsultaOrdenes.htm")));
}

TEST_F(ListasPrueba, LosFiltrosEligenLosComprobantes)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(FiltrosConsulta &)> filtro;
        // The number of listed vouchers, cancelled ones included; -1 stands for a page without
        // totals.
        int comprobantes;
        int anulados;
    };
    // The counts can be worked out from the fixture. From 05/03 on there are two vouchers on the
    // 5th and two on the 6th, so 4, one of them cancelled. The upper bound carries 23:59 because
    // the credit note of 04/03 is stamped 10:30 and a bound at midnight would lose it. "L*" finds
    // the three vouchers of LUIS, and "102" must be padded to 00000102 to find its voucher.
    const std::vector<Caso> casos{
        {"ninguno", [](auto &) {}, 6, 1},
        {"desde", [](auto &f) { f.Fecha_Desde = QStringLiteral("05/03/2025"); }, 4, 1},
        {"hasta", [](auto &f) { f.Fecha_Hasta = QStringLiteral("04/03/2025 23:59"); }, 2, 0},
        {"cuentas",
            [](auto &f) {
                // Both bounds name the same account, so each has to include its own value for the
                // four vouchers of that account to be found.
                f.Cuenta_Desde = QStringLiteral("112010002");
                f.Cuenta_Hasta = QStringLiteral("112010002");
            },
            4, 1},
        {"nombre patron", [](auto &f) { f.NombreLike = QStringLiteral("PEREZ*"); }, 2, 0},
        {"nombre exacto", [](auto &f) { f.NombreLike = QStringLiteral("GOMEZ ANA"); }, 4, 1},
        {"recibos", [](auto &f) { f.Tc_Origen = QStringLiteral("CB"); }, 1, 0},
        {"todos los tipos", [](auto &f) { f.Tc_Origen = QStringLiteral("CPTES"); }, 6, 1},
        {"un tipo", [](auto &f) { f.Tc_Origen = QStringLiteral("NC"); }, 1, 0},
        {"sucursal rellena", [](auto &f) { f.Suc_Origen = QStringLiteral("2"); }, 1, 0},
        {"numero relleno", [](auto &f) { f.Numero_Origen = QStringLiteral("102"); }, 1, 1},
        {"letra", [](auto &f) { f.Letra_Origen = QStringLiteral("X"); }, 1, 0},
        {"usuario patron", [](auto &f) { f.Usuario = QStringLiteral("L*"); }, 3, 0},
        {"usuario con apostrofo", [](auto &f) { f.Usuario = QStringLiteral("O'NEIL"); }, -1, -1},
    };
    clsConsCptesVtas pagina;
    pagina.pClientes = true;
    for (const Caso &caso : casos) {
        // A new set for each case, so that no filter is carried over into the next.
        FiltrosConsulta filtros;
        caso.filtro(filtros);
        Consulta(pagina, Ruta(QStringLiteral("f.htm")), QStringLiteral("F"), filtros);
        // All cases write to the same file, so each page has to replace the one before it
        // completely.
        const QByteArray escrita = Leer(Ruta(QStringLiteral("f.htm")));
        EXPECT_EQ(Total(escrita, "COMPROBANTES"), caso.comprobantes) << caso.nombre;
        EXPECT_EQ(Total(escrita, "ANULADOS"), caso.anulados) << caso.nombre;
        // The closing line is expected in every case, also where no voucher matched.
        EXPECT_TRUE(
            escrita.endsWith("<BR>Se resaltan los comprobantes anulado<BR></body></html>\r\n"))
            << caso.nombre;
    }
}

// Branch and number are written as a pattern of zeros writes a number: a text that reads as
// one is that number, rounded to a whole one, with at least 4 (8) digits and its sign; any
// other text goes in as it stands.
TEST_F(ListasPrueba, LaSucursalYElNumeroSeRellenanComoNumeros)
{
    sqlite3 *db = Manejador();
    // Stops here without a handle, since the counter would register its callback on a null
    // connection.
    ASSERT_NE(db, nullptr);
    struct Caso
    {
        bool esSucursal;
        const char *texto;
        const char *literal; // what the list's statement must carry
    };
    // The comma is the decimal sign and the point separates thousands: "2,5" rounds up to 0003,
    // "1,49" down to 00000001, and "1.234" is 1234. The width is a minimum, so "9999,5" gives the
    // five digits of 10000. The sign comes on top of the digits (-0005), and a rounded zero loses
    // it.
    const Caso casos[] = {
        {true, " 12 ", "='0012'"},
        {false, "345", "='00000345'"},
        {true, "-5", "='-0005'"},
        {false, "-7", "='-00000007'"},
        {true, "2,5", "='0003'"},
        {false, "1,49", "='00000001'"},
        {true, "9999,5", "='10000'"},
        {false, "1.234", "='00001234'"},
        {true, "-0", "='0000'"},
        {false, "123456789", "='123456789'"},
        {true, "A1", "='A1'"},
        {false, "12x", "='12x'"},
    };
    clsConsCptesVtas pagina;
    pagina.pClientes = true;
    for (const Caso &caso : casos) {
        FiltrosConsulta filtros;
        (caso.esSucursal ? filtros.Suc_Origen : filtros.Numero_Origen)
            = QString::fromUtf8(caso.texto);
        // The literal includes the equals sign and both quotes, so a value with more or fewer
        // zeros is not counted. The counter is made anew for each case and lives until the end of
        // the loop body.
        const ContadorSentencias contador(db, caso.literal);
        Consulta(pagina, Ruta(QStringLiteral("r.htm")), QStringLiteral("R"), filtros);
        // The list may run more than one statement with the same condition, so any count above
        // zero will do.
        EXPECT_GT(contador.Cantidad(), 0) << caso.texto;
    }
    // A branch written with decimals finds the branch it rounds to.
    FiltrosConsulta filtros;
    filtros.Suc_Origen = QStringLiteral("2,0");
    Consulta(pagina, Ruta(QStringLiteral("r.htm")), QStringLiteral("R"), filtros);
    // "2,0" becomes 0002, the branch of the receipt alone.
    EXPECT_EQ(Total(Leer(Ruta(QStringLiteral("r.htm"))), "COMPROBANTES"), 1);
}

TEST_F(ListasPrueba, SinComprobantesLaPaginaQuedaSinTotales)
{
    clsConsCptesVtas pagina;
    FiltrosConsulta filtros;
    // No fixture voucher has this type, so the query returns no rows.
    filtros.Tc_Origen = QStringLiteral("ZZ");
    Consulta(pagina, Ruta(QStringLiteral("vacia.htm")), QStringLiteral("Nada"), filtros);
    // The page ends in CR LF, so the split adds an empty element after the 15 written lines and
    // the size is 16. The CR stays at the end of each element, as the comparisons below show.
    const QList<QByteArray> lineas = Leer(Ruta(QStringLiteral("vacia.htm"))).split('\n');
    // Head, title band, the table's head (12 lines) and the last line.
    ASSERT_EQ(lineas.size(), 16);
    EXPECT_EQ(lineas[13], "</TR>\r");
    EXPECT_EQ(lineas[14], "<BR>Se resaltan los comprobantes anulado<BR></body></html>\r");
}

TEST_F(ListasPrueba, UnImporteNuloSeAvisaYLaPaginaSigue)
{
    // Runs after SetUp has inserted the rows and before the list is read; the voucher loses its
    // 300.
    Ejecutar(QStringLiteral(
        "UPDATE V_MV_CPTE SET IMPORTE = NULL WHERE IDCOMPROBANTE = '000100000103A'"));
    GuionDialogos guion;
    // The warning has to name the voucher; answering Ignore lets the list go on to the next row.
    guion->MsgBox(vb::Ignore, QStringLiteral("000100000103A no tiene importe"));
    clsConsCptesVtas pagina;
    pagina.pClientes = true;
    Consulta(pagina, Ruta(QStringLiteral("n.htm")), QStringLiteral("N"));
    const QByteArray escrita = Leer(Ruta(QStringLiteral("n.htm")));
    // The voucher without an amount is still counted, as is the cancelled one, though neither adds
    // to the sum below.
    EXPECT_EQ(Total(escrita, "COMPROBANTES"), 6);
    EXPECT_TRUE(escrita.contains("> 1380,5</TD>"))
        << escrita.toStdString(); // 1500,5 - 200 + 80 (the receipt has no cancelled flag)
}

TEST_F(ListasPrueba, UnArchivoQueNoSePuedeEscribirSeAvisa)
{
    // No folder can be created under /proc, so opening the file fails whatever rights the tests
    // run with.
    const QString ruta = QStringLiteral("/proc/no-existe/pagina.htm");
    const clsConsCptesVtas pagina;
    // writeHTML6 takes the account bounds by reference and may fill them in, so it needs variables
    // and not literals.
    QString desde;
    QString hasta;
    GuionDialogos guion;
    // One message for each of the seven writer calls below; a writer added there needs one more.
    for (int i = 0; i < 7; ++i)
        guion->MsgBox(vb::Abort, QStringLiteral("No se pudo escribir el archivo /proc/no-existe"));
    Consulta(pagina, ruta, QStringLiteral("T"));
    pagina.writeHTML2(ruta, QStringLiteral("T"), {}, {});
    pagina.writeHTML3(ruta, QStringLiteral("T"), {}, {});
    pagina.writeHTML4(ruta, QStringLiteral("T"), {}, {}, {}, {}, {});
    pagina.writeHTMLInicio(ruta);
    pagina.writeHTML5(ruta, QStringLiteral("T"), {}, {}, {}, {}, {});
    pagina.writeHTML6(ruta, QStringLiteral("T"), {}, {}, {}, desde, hasta, QStringLiteral("CCRES"));
    EXPECT_FALSE(QFileInfo::exists(ruta));
}

TEST_F(ListasPrueba, AgendaChequesYRankingComoLosEsperados)
{
    clsConsCptesVtas pagina;
    // The last argument is a piece of SQL with its own WHERE and ORDER BY, not a bare value.
    pagina.writeHTML2(Ruta(QStringLiteral("agenda.htm")), QStringLiteral("Agenda <b>CRM</b>"), {},
        QStringLiteral("WHERE ID > 0 ORDER BY ID"));
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("agenda.htm")), Esperados, QStringLiteral("Agenda.htm")));
    // The same object writes both cheque lists. This call has to come while pClientes is still
    // false, for the cheques handed over; once it is set, the same method lists those received.
    pagina.writeHTML3(Ruta(QStringLiteral("entregados.htm")), QStringLiteral("Entregados"), {}, {});
    EXPECT_TRUE(IgualAlEsperado(Ruta(QStringLiteral("entregados.htm")), Esperados,
        QStringLiteral("ChequesEntregados.htm")));
    pagina.pClientes = true;
    pagina.writeHTML3(Ruta(QStringLiteral("cheques.htm")), QStringLiteral("Cheques"), {}, {});
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("cheques.htm")), Esperados, QStringLiteral("ChequesRecibidos.htm")));
    pagina.writeHTML4(Ruta(QStringLiteral("ranking.htm")), QStringLiteral("Ranking"), {},
        QStringLiteral("01/03/2025"), {}, {}, QStringLiteral("112010002"));
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("ranking.htm")), Esperados, QStringLiteral("Ranking.htm")));
    EXPECT_TRUE(
        CapturarPagina(Ruta(QStringLiteral("agenda.htm")), QStringLiteral("detail_listas_agenda")));
    EXPECT_TRUE(CapturarPagina(
        Ruta(QStringLiteral("cheques.htm")), QStringLiteral("detail_listas_cheques")));
    EXPECT_TRUE(CapturarPagina(
        Ruta(QStringLiteral("ranking.htm")), QStringLiteral("detail_listas_ranking")));
}

TEST_F(ListasPrueba, ListasVaciasYUnaCondicionQueFalla)
{
    // Agenda first: a condition that no row meets leaves a page that stops after the column heads,
    // with the INSERTAR link still in place.
    clsConsCptesVtas pagina;
    pagina.writeHTML2(
        Ruta(QStringLiteral("a.htm")), QStringLiteral("A"), {}, QStringLiteral("WHERE ID < 0"));
    const QByteArray agenda = Leer(Ruta(QStringLiteral("a.htm")));
    EXPECT_TRUE(agenda.endsWith("<TD CLASS=TableCaption> ID </TD>\r\n</TR>\r\n"));
    EXPECT_TRUE(
        agenda.contains("\r\n<TD CLASS=TableRow2><B><A HREF=INSERTAR>  INSERTAR</TD></B>\r\n"));
    GuionDialogos guion;
    // The bound below is text with quotes in it, and the message expected is about the date, so
    // the text must be refused as a date and not reach the server as a condition.
    guion->MsgBox(vb::Abort, QStringLiteral("no es una fecha"));
    pagina.writeHTML4(Ruta(QStringLiteral("r.htm")), QStringLiteral("R"), {},
        QStringLiteral("1' OR '1'='1"), {}, {}, {});
    // The page keeps what was written before the error: it ends with the table's head and has no
    // rows.
    EXPECT_TRUE(Leer(Ruta(QStringLiteral("r.htm")))
                    .endsWith("<TD CLASS=TableCaption> Cuenta </TD>\r\n</TR>\r\n"));
}

TEST_F(ListasPrueba, PortadaConYSinImagen)
{
    const clsConsCptesVtas pagina;
    // Written before the images are created below, since this page is compared with the one stored
    // for a missing image.
    pagina.writeHTMLInicio(Ruta(QStringLiteral("sin.htm")));
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("sin.htm")), Esperados, QStringLiteral("PortadaSinImagen.htm")));
    const QString imagenes = Carpetas::Unir(Carpetas::Programa(), QStringLiteral("imagenes"));
    QDir().mkpath(imagenes);
    QImage imagen(40, 20, QImage::Format_RGB32);
    imagen.fill(Qt::darkBlue);
    // The two names belong to different covers: crm.jpg to "PE" and "GV", CTRLVENTAS.jpg to the
    // lower-case "pe" further down.
    ASSERT_TRUE(imagen.save(Carpetas::Unir(imagenes, QStringLiteral("crm.jpg")), "JPG"));
    ASSERT_TRUE(imagen.save(Carpetas::Unir(imagenes, QStringLiteral("CTRLVENTAS.jpg")), "JPG"));
    pagina.writeHTMLInicio(Ruta(QStringLiteral("pe.htm")), QStringLiteral("PE"));
    pagina.writeHTMLInicio(Ruta(QStringLiteral("gv.htm")), QStringLiteral("GV"));
    // The code is compared with its case: "pe" is not "PE" and gets the centred cover with the
    // other image.
    pagina.writeHTMLInicio(Ruta(QStringLiteral("pe2.htm")), QStringLiteral("pe"));
    const QByteArray pe = Leer(Ruta(QStringLiteral("pe.htm")));
    EXPECT_EQ(pe, Leer(Ruta(QStringLiteral("gv.htm"))));
    // The image address is expected as an encoded file URL with the full path, so the text depends
    // on the program folder and is built here instead of being stored.
    const QByteArray src = "src=\""
        + QUrl::fromLocalFile(Carpetas::Unir(imagenes, QStringLiteral("crm.jpg"))).toEncoded()
        + "\"";
    EXPECT_TRUE(pe.contains(
        "<P><img border=\"0\" " + src + " align=\"right\"></p>\r\n</BODY>\r\n</HTML>\r\n"));
    const QByteArray centrada = Leer(Ruta(QStringLiteral("pe2.htm")));
    EXPECT_TRUE(centrada.contains(
        "</table>\r\n<P align=center>&nbsp;</p>\r\n<P align=center><img border=\"0\" src=\""));
    EXPECT_TRUE(
        centrada.contains("CTRLVENTAS.jpg\" align=\"center\"></p>\r\n</BODY>\r\n</HTML>\r\n"));
    EXPECT_TRUE(
        CapturarPagina(Ruta(QStringLiteral("pe2.htm")), QStringLiteral("detail_listas_portada")));
}

TEST_F(ListasPrueba, TotalesDebeHaberComoLosEsperados)
{
    const clsConsCptesVtas pagina;
    // No bound at all: every entry line is totalled.
    pagina.writeHTML5(
        Ruta(QStringLiteral("dh.htm")), QStringLiteral("Debe y Haber"), {}, {}, {}, {}, {});
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("dh.htm")), Esperados, QStringLiteral("TotalesDebeHaber.htm")));
    EXPECT_TRUE(
        CapturarPagina(Ruta(QStringLiteral("dh.htm")), QStringLiteral("detail_listas_debe_haber")));
    // Dates and accounts are bounded together. Within 111 to 111999999 the receipt has the debits
    // 500 and 200, hence 700. Its credit of 700 is on account 112010001, outside the range, hence
    // 0. The cheque paid on 07/03 falls outside the dates.
    pagina.writeHTML5(Ruta(QStringLiteral("dh2.htm")), QStringLiteral("T"), {},
        QStringLiteral("05/03/2025"), QStringLiteral("06/03/2025"), QStringLiteral("111"),
        QStringLiteral("111999999"));
    const QByteArray acotada = Leer(Ruta(QStringLiteral("dh2.htm")));
    EXPECT_TRUE(acotada.contains(
        "<TD CLASS=TableRow>CB</TD>\r\n<TD CLASS=TableRow>RECIBO</TD>\r\n"
        "<TD CLASS=TableRow align=right>700</TD>\r\n<TD CLASS=TableRow align=right>0</TD>"))
        << acotada.toStdString();
    // No entry is as late as 2030, so the table holds the NO REGISTRA cell in place of rows.
    pagina.writeHTML5(Ruta(QStringLiteral("dh3.htm")), QStringLiteral("T"), {},
        QStringLiteral("01/01/2030"), {}, {}, {});
    EXPECT_TRUE(
        Leer(Ruta(QStringLiteral("dh3.htm")))
            .endsWith("<TD CLASS=TableCaption> TOTAL COMPROBANTES </TD>\r\n"
                      "</TR> \r\n<TD CLASS=TableRow2> NO REGISTRA </TD>\r\n</TABLE>\r\n<BR> \r\n"));
}

// The statement as the page gives it to the server: the bounds in both halves of the union,
// each half's side condition after them (the second with two blanks before its AND); with no
// bound the side condition opens the WHERE.
TEST_F(ListasPrueba, SentenciaDeTotalesDebeHaber)
{
    // The whole text is compared, so every run of blanks in these pieces counts, including those
    // at the ends where they are joined.
    const QString cabeza = QStringLiteral(
        "SELECT TOP 100 PERCENT A.TC, dbo.VT_TA_Cpte.DESCRIPCION, SUM(A.TOTDEBE) AS TOTDEBE, "
        "SUM(A.TOTHABER) AS TOTHABER FROM (SELECT     TC, SUM(IMPORTE) AS TOTDEBE, 0 AS "
        "TOTHABER From dbo.MV_ASIENTOS  ");
    // The trailing underscore is needed because union is a C++ keyword.
    const QString union_ = QStringLiteral(
        "GROUP BY TC Union SELECT     TC, 0 AS TOTDEBE, SUM(IMPORTE) AS TOTHABER From "
        "dbo.MV_ASIENTOS   ");
    const QString pie = QStringLiteral(
        "GROUP BY TC) A INNER JOIN dbo.VT_TA_Cpte ON A.TC = dbo.VT_TA_Cpte.CODIGO GROUP BY "
        "A.TC, dbo.VT_TA_Cpte.DESCRIPCION ORDER BY A.TC");
    const QString cuenta = QStringLiteral(" WHERE   CUENTA>='111'");
    // Only the lower account bound is given. The same condition must stand in both halves, or
    // debits and credits would be summed over different entries.
    EXPECT_EQ(SqlTotalesDebeHaber(Bd(), {}, {}, QStringLiteral("111"), {}),
        cabeza + cuenta + QStringLiteral(" AND ([DEBE-HABER] = 'D') ") + union_ + cuenta
            + QStringLiteral("  AND ([DEBE-HABER] = 'H') ") + pie);
    EXPECT_EQ(SqlTotalesDebeHaber(Bd(), {}, {}, {}, {}),
        cabeza + QStringLiteral(" WHERE ([DEBE-HABER] = 'D') ") + union_
            + QStringLiteral("  WHERE ([DEBE-HABER] = 'H') ") + pie);
}

TEST_F(ListasPrueba, DetalleDeDeudaComoElEsperado)
{
    const clsConsCptesVtas pagina;
    // A bound of blanks is treated like an empty one. The call replaces both with the accounts it
    // used, 112010001 and 112019999, which the checks below read.
    QString desde = QStringLiteral("  ");
    QString hasta;
    pagina.writeHTML6(Ruta(QStringLiteral("res.htm")), QStringLiteral("Deuda"), {}, {}, {}, desde,
        hasta, QStringLiteral("CCRES"));
    EXPECT_EQ(desde, QStringLiteral("112010001"));
    EXPECT_EQ(hasta, QStringLiteral("112019999"));
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("res.htm")), Esperados, QStringLiteral("DeudaSaldos.htm")));
    EXPECT_TRUE(
        CapturarPagina(Ruta(QStringLiteral("res.htm")), QStringLiteral("detail_listas_deuda")));
    // Passes on the bounds filled in by the first call, so the order of the two calls matters.
    pagina.writeHTML6(Ruta(QStringLiteral("det.htm")), QStringLiteral("Movimientos"), {},
        QStringLiteral("01/03/2025"), {}, desde, hasta, QStringLiteral("CCDET"));
    EXPECT_TRUE(IgualAlEsperado(
        Ruta(QStringLiteral("det.htm")), Esperados, QStringLiteral("DeudaMovimientos.htm")));
    // The range 112010009 to 112019999 holds no voucher: the customers of the fixture are
    // 112010001 and 112010002.
    QString soloUna = QStringLiteral("112010009");
    pagina.writeHTML6(Ruta(QStringLiteral("no.htm")), QStringLiteral("N"), {}, {}, {}, soloUna,
        hasta, QStringLiteral("CCRES"));
    EXPECT_TRUE(Leer(Ruta(QStringLiteral("no.htm")))
                    .endsWith("<TD CLASS=TableRow2> NO REGISTRA </TD>\r\n</TABLE>\r\n<BR> \r\n"));
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("debe ser CCRES"));
    // The type is compared with its case, so "ccres" is refused. By then the heading has been
    // written, and the page ends where the table of rows would begin.
    pagina.writeHTML6(Ruta(QStringLiteral("mal.htm")), QStringLiteral("N"), {}, {}, {}, desde,
        hasta, QStringLiteral("ccres"));
    EXPECT_TRUE(Leer(Ruta(QStringLiteral("mal.htm")))
                    .endsWith("</TR> \r\n</TABLE>\r\n<TABLE WIDTH=100%>\r\n"));
}

// An account whose description cannot be looked up, passed over: the page is the whole page
// without that line, every voucher listed and summed.
TEST_F(ListasPrueba, UnaCuentaSinDescripcionPasadaPorAltoNoDejaFueraSusComprobantes)
{
    // With the table gone every description lookup fails, while the vouchers themselves can still
    // be read.
    Ejecutar(QStringLiteral("DROP TABLE MA_CUENTAS"));
    const clsConsCptesVtas pagina;
    QString desde;
    QString hasta;
    // The titles and the date repeat those with which the two stored pages were made in the test
    // above; with others the pages would differ for that reason alone.
    for (const auto &[tipo, titulo, fecha, esperado] :
        {std::tuple{"CCRES", "Deuda", "", "DeudaSaldos.htm"},
            std::tuple{"CCDET", "Movimientos", "01/03/2025", "DeudaMovimientos.htm"}}) {
        GuionDialogos guion;
        // Two messages, one for each customer account with vouchers; both are answered with
        // Ignore.
        guion->MsgBox(vb::Ignore, QStringLiteral("ma_cuentas"));
        guion->MsgBox(vb::Ignore, QStringLiteral("ma_cuentas"));
        const QString ruta = Ruta(QString::fromLatin1(tipo) + QStringLiteral(".htm"));
        pagina.writeHTML6(ruta, QString::fromLatin1(titulo), {}, QString::fromLatin1(fecha), {},
            desde, hasta, QString::fromLatin1(tipo));
        // A message left over would mean that fewer lookups failed than accounts were listed.
        EXPECT_FALSE(guion->Pendientes()) << tipo;
        QList<QByteArray> lineas
            = Leer(Esperados + u'/' + QString::fromLatin1(esperado)).split('\n');
        // The expected page is made from the stored one by dropping the account description lines,
        // so there is no second file to keep up to date.
        lineas.removeIf(
            [](const QByteArray &l) { return l.startsWith("<TD CLASS=TableCaption><B>"); });
        EXPECT_EQ(Normalizada(Leer(ruta)).toStdString(), lineas.join('\n').toStdString()) << tipo;
    }
}

// Each row counts its days overdue against the server's date as it is when the row is written:
// the date is asked again for every row.
TEST_F(ListasPrueba, LaDeudaPreguntaLaFechaDelServidorEnCadaFila)
{
    sqlite3 *db = Manejador();
    ASSERT_NE(db, nullptr);
    const clsConsCptesVtas pagina;
    QString desde;
    QString hasta;
    for (const char *tipo : {"CCRES", "CCDET"}) {
        const QString ruta = Ruta(QString::fromLatin1(tipo) + QStringLiteral(".htm"));
        int preguntas = 0;
        {
            // Counts statements whose text holds "now", the mark of a question for the current
            // date. The inner block ends the count as soon as the page is written.
            const ContadorSentencias contador(db, "now");
            pagina.writeHTML6(
                ruta, QStringLiteral("Deuda"), {}, {}, {}, desde, hasta, QString::fromLatin1(tipo));
            preguntas = contador.Cantidad();
        }
        const int filas = int(Leer(ruta).count("HREF=_TCorigen_"));
        // With a single row, one question per page and one per row would give the same number, so
        // more than one is required.
        EXPECT_GT(filas, 1) << tipo;
        EXPECT_EQ(preguntas, filas) << tipo;
    }
}

TEST_F(ListasPrueba, UnaListaNoSeEmpiezaDosVecesMientrasSeEscribe)
{
    GuionDialogos guion;
    // Scripted before the timer can fire, since the refusal comes while the first page is still
    // being written.
    guion->MsgBox(vb::OKOnly, QStringLiteral("Ya se está generando una página"));
    clsConsCptesVtas pagina;
    pagina.pClientes = true;
    // A handler that runs while the list lets the event loop run asks for another page.
    QTimer::singleShot(0, [&] {
        // Runs inside the Consulta call below, on the same page object. It must be refused without
        // creating its file.
        pagina.writeHTML2(Ruta(QStringLiteral("otra.htm")), QStringLiteral("Otra"), {}, {});
    });
    Consulta(pagina, Ruta(QStringLiteral("una.htm")), QStringLiteral("Una"));
    // The refused request must not disturb the page in progress: all six vouchers are there.
    EXPECT_EQ(Total(Leer(Ruta(QStringLiteral("una.htm"))), "COMPROBANTES"), 6);
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("otra.htm"))));
    // Once it has ended, the next page is written.
    pagina.writeHTML2(Ruta(QStringLiteral("otra.htm")), QStringLiteral("Otra"), {}, {});
    EXPECT_TRUE(QFileInfo::exists(Ruta(QStringLiteral("otra.htm"))));
}

// A date bound of blanks is the server's first day: as a lower bound it lists what no bound
// lists, as an upper bound what ends on 01/01/1900, which is nothing. A bound that is no
// day/month/year goes to the error box before the list is read.
TEST_F(ListasPrueba, UnLimiteDeFechaEnBlancoOQueNoEsFecha)
{
    clsConsCptesVtas pagina;
    pagina.pClientes = true;
    using Escribe
        = std::function<void(const QString &ruta, const QString &desde, const QString &hasta)>;
    // Gives the four writers that take date bounds one common shape, so that the same checks can
    // run over each of them.
    const std::vector<std::pair<const char *, Escribe>> paginas{
        {"consulta",
            [&](const QString &ruta, const QString &desde, const QString &hasta) {
                FiltrosConsulta f;
                f.Fecha_Desde = desde;
                f.Fecha_Hasta = hasta;
                Consulta(pagina, ruta, QStringLiteral("T"), f);
            }},
        {"ranking",
            [&](const QString &ruta, const QString &desde, const QString &hasta) {
                pagina.writeHTML4(ruta, QStringLiteral("T"), {}, desde, hasta, {}, {});
            }},
        {"debe y haber",
            [&](const QString &ruta, const QString &desde, const QString &hasta) {
                pagina.writeHTML5(ruta, QStringLiteral("T"), {}, desde, hasta, {}, {});
            }},
        {"deuda",
            [&](const QString &ruta, const QString &desde, const QString &hasta) {
                // New empty account bounds for each call: writeHTML6 fills them in, and reused
                // ones would carry over from one page to the next.
                QString cd, ch;
                pagina.writeHTML6(
                    ruta, QStringLiteral("T"), {}, desde, hasta, cd, ch, QStringLiteral("CCDET"));
            }},
    };
    const QString primerDia = QStringLiteral("01/01/1900");
    for (const auto &[nombre, escribir] : paginas) {
        SCOPED_TRACE(nombre);
        // Always writes the same file and returns its content at once, so the pages being compared
        // are kept in memory.
        const auto escrita = [&](const QString &desde, const QString &hasta) {
            escribir(Ruta(QStringLiteral("p.htm")), desde, hasta);
            return Leer(Ruta(QStringLiteral("p.htm")));
        };
        const QByteArray todas = escrita({}, {});
        const QByteArray ninguna = escrita({}, primerDia);
        // If the two pages were alike, the comparisons that follow could not tell the blank lower
        // bound from the blank upper one.
        EXPECT_NE(todas, ninguna);
        EXPECT_EQ(escrita(QStringLiteral(" "), {}), todas);
        EXPECT_EQ(escrita({}, QStringLiteral("   ")), ninguna);
        // Three ways of not being a day/month/year: a day that February does not have, the year
        // put first, and a word.
        for (const char *mala : {"31/02/2025", "2025-03-01", "hoy"}) {
            GuionDialogos guion;
            guion->MsgBox(vb::Abort, QStringLiteral("no es una fecha"));
            const QByteArray cortada = escrita(QString::fromLatin1(mala), {});
            // The box's title is checked as well as its text; at(0) is the first message shown.
            EXPECT_EQ(guion->Mostrados().at(0).titulo.contains(QStringLiteral("Generar")), true)
                << mala;
            // An aborted page must not carry the closing line that a complete voucher list ends
            // with.
            EXPECT_FALSE(cortada.endsWith("</body></html>\r\n")) << mala;
        }
    }
}

// Every writer takes a subtitle it does not read, and the voucher list the states and the
// detail flag it does not read either: what is passed there leaves the page as it is.
TEST_F(ListasPrueba, ElSubtituloYLosArgumentosSinUsoNoCambianLaPagina)
{
    clsConsCptesVtas pagina;
    pagina.pClientes = true;
    using Escribe = std::function<void(const QString &ruta, const QVariant &otro)>;
    const std::vector<std::pair<const char *, Escribe>> paginas{
        {"consulta",
            [&](const QString &ruta, const QVariant &otro) {
                // The value goes to the third, thirteenth and fifteenth arguments, the three that
                // Consulta leaves empty.
                pagina.writeHTML(ruta, QStringLiteral("T"), otro, {}, {}, {}, {}, {}, {}, {}, {},
                    {}, otro, {}, otro, false);
            }},
        {"agenda",
            [&](const QString &ruta, const QVariant &otro) {
                pagina.writeHTML2(ruta, QStringLiteral("T"), otro, {});
            }},
        {"cheques",
            [&](const QString &ruta, const QVariant &otro) {
                pagina.writeHTML3(ruta, QStringLiteral("T"), otro, {});
            }},
        {"ranking",
            [&](const QString &ruta, const QVariant &otro) {
                pagina.writeHTML4(ruta, QStringLiteral("T"), otro, {}, {}, {}, {});
            }},
        {"debe y haber",
            [&](const QString &ruta, const QVariant &otro) {
                pagina.writeHTML5(ruta, QStringLiteral("T"), otro, {}, {}, {}, {});
            }},
        {"deuda",
            [&](const QString &ruta, const QVariant &otro) {
                QString cd, ch;
                pagina.writeHTML6(
                    ruta, QStringLiteral("T"), otro, {}, {}, cd, ch, QStringLiteral("CCRES"));
            }},
    };
    // Markup with a word of its own, so it would change the page wherever it was written out.
    const QVariant otro = QStringLiteral("<b>SUBTITULO</b>");
    for (const auto &[nombre, escribir] : paginas) {
        SCOPED_TRACE(nombre);
        escribir(Ruta(QStringLiteral("sin.htm")), {});
        escribir(Ruta(QStringLiteral("con.htm")), otro);
        const QByteArray sin = Leer(Ruta(QStringLiteral("sin.htm")));
        EXPECT_TRUE(sin.contains("</TR>")); // a page was written
        // Both pages are normalised, which takes the day and the product's name out of the
        // comparison.
        EXPECT_EQ(Normalizada(Leer(Ruta(QStringLiteral("con.htm")))), Normalizada(sin));
    }
}
