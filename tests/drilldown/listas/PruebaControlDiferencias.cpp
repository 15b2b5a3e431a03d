/*
 * Tests the page that the differences list writes for stored ledger lines. A fixture loads five
 * lines into the test session, and each test fills a set of filters, has the page written to a
 * temporary folder and reads the bytes back. One test compares the page with a stored expected
 * copy and captures it in a viewer; the others count table rows and check how the page ends. That
 * ending matters because a list with no rows still closes its HTML, while a run stopped by a bad
 * filter does not.
 */
#include "Captura.h"
#include "CarpetaFuente.h"
#include "CodecWindows1252.h"
#include "DialogosGuion.h"
#include "SesionDePrueba.h"
#include "clsCtrlDiff_HTM.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

namespace {

const QString Esperados = CarpetaDeFuente(__FILE__) + QStringLiteral("/esperado");

// A file that cannot be opened reads as empty, so a page that was never written fails the checks
// on its start or end.
QByteArray Leer(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// The list's filters, each one empty unless a case sets it.
struct Filtros
{
    QString Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta, NombreLike, Tc_Origen, Suc_Origen,
        Numero_Origen, Letra_Origen;
    QStringList Estados;
};

// The filters are taken by non-const reference because the writer can fill one in: an upper
// account left empty comes back set when a lower one is given. Each call uses a new writer object,
// so nothing carries over between pages.
void Escribir(const QString &ruta, const QString &titulo, Filtros &f,
    const QString &subtitulo = QStringLiteral("Subtítulo que no se muestra"))
{
    clsCtrlDiff_HTM().writeHTML(ruta, titulo, subtitulo, f.Fecha_Desde, f.Fecha_Hasta,
        f.Cuenta_Desde, f.Cuenta_Hasta, f.NombreLike, f.Tc_Origen, f.Suc_Origen, f.Numero_Origen,
        f.Letra_Origen, f.Estados);
}

class ControlDiferenciasPrueba : public SesionDePrueba
{
protected:
    ControlDiferenciasPrueba()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        // The five lines are expected to give three rows. The two of 1 March share the origin FC
        // 000100000101A and count once, and the one of 5 March, the only one with CONCILIADO 1,
        // stays out. The names carry &, <, > and an apostrophe to exercise escaping in both the
        // page and the query.
        Ejecutar(QStringLiteral(R"(
INSERT INTO MV_ASIENTOS (FECHA, TC, SUCURSAL, NUMERO, LETRA, CUENTA, SECUENCIA, [Debe-Haber],
    IMPORTE, TC_ORIGEN, CPTE_ORIGEN, CABCUENTA, CABNOMBRE, ESTADO, CONCILIADO) VALUES
    ('2025-03-01 00:00:00', 'NCPE', '0001', '00000010', 'A', '112010001', 1, 'D', 12.5, 'FC',
        '000100000101A', '112010001', 'PEREZ & HIJOS', NULL, 0),
    ('2025-03-01 00:00:00', 'NCPE', '0001', '00000010', 'A', '411010001', 2, 'H', 12.5, 'FC',
        '000100000101A', '112010001', 'PEREZ & HIJOS', NULL, 0),
    ('2025-03-04 00:00:00', 'NCPE', '0001', '00000011', 'A', '411010001', 1, 'D', 8.25, 'FC',
        '000100000102A', '112010002', 'GOMEZ <ANA>', '2', 0),
    ('2025-03-05 00:00:00', 'NCPE', '0001', '00000012', 'A', '112010003', 1, 'D', 99, 'FC',
        '000100000103A', '112010003', 'O''BRIEN', '1', 1),
    ('2025-03-06 00:00:00', 'NCPE', '0001', '00000013', 'A', '212010003', 1, 'D', 7, 'NC',
        '000200000007B', '212010003', 'O''BRIEN', '1', 0);
)"));
    }

    // GoogleTest builds a new fixture for each test, so each has its own folder, deleted with its
    // contents when the fixture goes.
    QTemporaryDir carpeta;
};

} // namespace

TEST_F(ControlDiferenciasPrueba, LaListaComoLaEsperada)
{
    Filtros filtros;
    filtros.Cuenta_Desde = QStringLiteral("112");
    const QString ruta = carpeta.filePath(QStringLiteral("ctrl.htm"));
    Escribir(ruta, QStringLiteral("Diferencias"), filtros);
    EXPECT_EQ(filtros.Cuenta_Hasta, QStringLiteral("999999999999999"));
    QByteArray escrita = Leer(ruta);
    const QByteArray cabecera
        = clsCtrlDiff_HTM().getCabeceraHTML(QStringLiteral("CtrlDiff"), false).toLatin1();
    ASSERT_TRUE(escrita.startsWith(cabecera + "\r\n"));
    // The header is checked above against its own generator and then cut down to a mark, so the
    // expected copy holds only the mark and what follows.
    escrita.replace(0, cabecera.size(), "{CABECERA}");
    // The page as the viewer shows it, beside the drill-down pages' style sheet.
    clsCtrlDiff_HTM().writeStyleCSS(carpeta.path());
    QTextBrowser visor;
    visor.resize(1280, 720);
    // The trailing slash makes the base a folder; without it, relative links such as the style
    // sheet's would resolve one level up.
    visor.document()->setBaseUrl(QUrl::fromLocalFile(carpeta.path() + u'/'));
    // The viewer gets a decoded copy in which each &nbsp lacking its semicolon gains one; the
    // lookahead leaves complete ones alone. The comparison below still uses the bytes as written.
    visor.setHtml(
        CodecWindows1252::Decodificar(Leer(ruta))
            .replace(QRegularExpression(QStringLiteral("&nbsp(?!;)")), QStringLiteral("&nbsp;")));
    visor.show();
    EXPECT_TRUE(GuardarCaptura(visor, QStringLiteral("drilldown_listas_control_diferencias")));
    QFile esperado(Esperados + QStringLiteral("/ControlDiferencias.htm"));
    // With this variable set the expected copy is rewritten from the current page and nothing is
    // compared, so look over the new copy before keeping it.
    if (qEnvironmentVariableIsSet("QV_REGENERAR_ESPERADOS")) {
        ASSERT_TRUE(esperado.open(QIODevice::WriteOnly));
        esperado.write(escrita);
    } else {
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
        EXPECT_EQ(escrita.toStdString(), esperado.readAll().toStdString());
    }
}

TEST_F(ControlDiferenciasPrueba, FiltrosYCasosSinFilas)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(Filtros &)> filtro;
        int filas;
    };
    // Counts rest on the fixture's lines. An upper account alone does not filter, and O'BRIEN
    // gives one row, not two, because the line of 5 March is left out.
    const std::vector<Caso> casos{
        {"ninguno", [](auto &) {}, 3},
        {"solo hasta no filtra", [](auto &f) { f.Cuenta_Hasta = QStringLiteral("1"); }, 3},
        {"nombre con apostrofo", [](auto &f) { f.NombreLike = QStringLiteral("O'BRIEN"); }, 1},
        {"nombre patron", [](auto &f) { f.NombreLike = QStringLiteral("*HIJOS"); }, 1},
        {"origen",
            [](auto &f) {
                // The three parts after the type join into the stored origin: 0001, 00000102 and A
                // make 000100000102A, the line of GOMEZ.
                f.Tc_Origen = QStringLiteral("FC");
                f.Suc_Origen = QStringLiteral("0001");
                f.Numero_Origen = QStringLiteral("00000102");
                f.Letra_Origen = QStringLiteral("A");
            },
            1},
        {"fechas",
            [](auto &f) {
                // Dates are day/month/year, so this runs from 2 to 5 March. The line of 4 March is
                // the one row kept, as the one of 5 March is left out for its CONCILIADO.
                f.Fecha_Desde = QStringLiteral("02/03/2025");
                f.Fecha_Hasta = QStringLiteral("05/03/2025");
            },
            1},
        {"estados",
            [](auto &f) {
                f.Estados = QStringList{QStringLiteral("1"), QStringLiteral("2")};
            },
            2},
        // The state is 0 on the page, not in the filter.
        {"estado nulo", [](auto &f) { f.Estados = QStringList{QStringLiteral("0")}; }, 0},
        {"sin filas", [](auto &f) { f.Estados = QStringList{QStringLiteral("7")}; }, 0},
    };
    for (const Caso &caso : casos) {
        Filtros filtros;
        caso.filtro(filtros);
        const QString ruta = carpeta.filePath(QStringLiteral("f.htm"));
        Escribir(ruta, QStringLiteral("F"), filtros);
        const QByteArray escrita = Leer(ruta);
        EXPECT_EQ(escrita.count("<TR>\r\n<TD CLASS=TableRow>"), caso.filas) << caso.nombre;
        // A count of zero would also fit an unreadable file, so the ending is checked too: with
        // rows the table closes, without them the page ends after the caption row.
        EXPECT_TRUE(escrita.endsWith(caso.filas
                ? "</TABLE>\r\n</body></html>\r\n"
                : "<TD CLASS=TableCaption>  </TD>\r\n</TR>\r\n</body></html>\r\n"))
            << caso.nombre;
    }
}

TEST_F(ControlDiferenciasPrueba, UnEstadoQueNoEsNumeroSeAvisa)
{
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("no es un número de estado"));
    Filtros filtros;
    // Starts with a digit but is not a number as a whole, so it must reach the error box, which
    // the script answers with Abort. The page then stops after the caption row, without the
    // closing body and html tags.
    filtros.Estados = QStringList{QStringLiteral("1) OR (1=1")};
    const QString ruta = carpeta.filePath(QStringLiteral("e.htm"));
    Escribir(ruta, QStringLiteral("E"), filtros);
    EXPECT_TRUE(Leer(ruta).endsWith("<TD CLASS=TableCaption>  </TD>\r\n</TR>\r\n"));
}

// A date bound of blanks is the server's first day (01/01/1900): as a lower bound it keeps
// every row, as an upper bound none. One that is no day/month/year goes to the error box
// before the list is read.
TEST_F(ControlDiferenciasPrueba, UnLimiteDeFechaEnBlancoOQueNoEsFecha)
{
    const QString ruta = carpeta.filePath(QStringLiteral("b.htm"));
    const auto filas = [&](const QString &desde, const QString &hasta) {
        Filtros filtros;
        filtros.Fecha_Desde = desde;
        filtros.Fecha_Hasta = hasta;
        Escribir(ruta, QStringLiteral("B"), filtros);
        return Leer(ruta).count("<TR>\r\n<TD CLASS=TableRow>");
    };
    EXPECT_EQ(filas(QStringLiteral("  "), {}), 3);
    EXPECT_EQ(filas({}, QStringLiteral(" ")), 0);
    EXPECT_TRUE(Leer(ruta).endsWith("</body></html>\r\n"));
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("no es una fecha"));
    // Read as day/month/year this asks for month 13.
    EXPECT_EQ(filas(QStringLiteral("1/13/2025"), {}), 0);
    EXPECT_TRUE(Leer(ruta).endsWith("<TD CLASS=TableCaption>  </TD>\r\n</TR>\r\n"));
}
