/*
 * Prepares the common ground of the list-page tests and judges the pages they write. SetUp fills a
 * fresh database with fixture rows, from which the tests write pages into a temporary folder.
 * IgualAlEsperado reads such a page back, passes it through Normalizada and compares it with a
 * stored page, or stores it when asked to. CapturarPagina takes the same kind of file, repairs its
 * HTML in memory and draws it for a screenshot. Both need the page to be on disk already, and
 * neither changes it.
 */
#include "PaginasDePrueba.h"

#include "Captura.h"
#include "CodecWindows1252.h"
#include "EstiloPaginas.h"
#include "clsConsCptesVtas.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

void PaginasPrueba::SetUp()
{
    // The base set-up comes before Ejecutar, which works on the session it prepares.
    SesionDePrueba::SetUp();
    ASSERT_TRUE(carpeta.isValid());
    // The counts and sums the tests expect come from these rows, so a change here moves them. Of
    // the six sales vouchers one is cancelled (999), and the receipt has NULL in both cancel
    // flags. Due dates are relative to today (-5, +1 and 0 days), which keeps the days overdue the
    // same on any day. The NC entries hold 150 in debit and 200 in credit, and OPG has a credit
    // only, so the entry totals differ: 2350.5 against 2700.5.
    Ejecutar(QStringLiteral(R"(
INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'PESOS'), ('   2', 'DOLARES');
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('FC  ', 'FACTURA'),
    ('NC  ', 'NOTA DE CREDITO'), ('CB  ', 'RECIBO');
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES
    ('112010001', 'PEREZ & HIJOS', NULL), ('112010002', 'GOMEZ ANA', NULL),
    ('111010001', 'CAJA PESOS', 'EF'), ('111020001', 'VALORES A DEPOSITAR', 'CH'),
    ('411010001', 'VENTAS', NULL), ('211010001', 'O''BRIEN SRL', NULL);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL) VALUES ('112010001', 'PEREZ & HIJOS'),
    ('112010002', 'GOMEZ ANA');
INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   7', 'BANCO SUR');
INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE,
    SUCURSAL, NUMERO, LETRA, USUARIO, ANULADO, ANULADA, MONEDA, FECHAVENCIMIENTO, IDVENDEDOR,
    COMENTARIOS) VALUES
    ('2025-03-03 00:00:00', 'FC  ', '000100000101A', 0, '112010001', 'PEREZ & HIJOS <SA>',
        1500.5, '0001', '00000101', 'A', 'ANA', 0, 0, '   1', date('now', 'localtime', '-5 day'),
        '   3', 'Entrega en local'),
    ('2025-03-04 10:30:00', 'NC  ', '000100000007A', 0, '112010002', 'GOMEZ ANA', 200, '0001',
        '00000007', 'A', 'LUIS', 0, 0, '   1', NULL, NULL, NULL),
    ('2025-03-05 00:00:00', 'FC  ', '000100000102A', 0, '112010002', 'GOMEZ ANA', 999, '0001',
        '00000102', 'A', 'ANA', 1, 1, '   2', NULL, NULL, NULL),
    ('2025-03-05 00:00:00', 'FC  ', '000100000103A', 0, '112010002', 'GOMEZ ANA', 300, '0001',
        '00000103', 'A', 'LUIS', 0, 0, '   1', date('now', 'localtime', '+1 day'), '   3', NULL),
    ('2025-03-06 00:00:00', 'FC  ', '000100000104A', 0, '112010002', 'GOMEZ ANA', 80, '0001',
        '00000104', 'A', 'LUIS', 0, 0, '   1', date('now', 'localtime'), NULL, NULL),
    ('2025-03-06 00:00:00', 'CB  ', '000200000033X', 0, '112010001', 'PEREZ & HIJOS <SA>', 700,
        '0002', '00000033', 'X', 'ANA', NULL, NULL, '   1', NULL, NULL, NULL);
INSERT INTO V_MV_CPTE_DETALLE (TC, IDCOMPROBANTE, TIPO, CODIGO, DESCRIPCION, IDUNIDAD, CANTIDAD,
    IMPORTE, TOTAL) VALUES
    ('FC  ', '000100000101A', 'A', 'ART1', 'Yerba <1 kg>', 'UN  ', 2, 750.25, 1500.5);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES
    ('ART1                     ', 'Yerba <1 kg>'), ('ART2                     ', 'Azúcar');
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA,
    CANTIDAD) VALUES
    ('FC  ', '000100000101A', 0, 'ART1                     ', 1, 2),
    ('FC  ', '000100000102A', 0, 'ART1                     ', 1, 50),
    ('FC  ', '000100000103A', 0, 'ART2                     ', 1, 3),
    ('FC  ', '000100000104A', 0, 'ART1                     ', 1, 1.5);
INSERT INTO MV_ASIENTOS (FECHA, TC, SUCURSAL, NUMERO, LETRA, CUENTA, SECUENCIA, [Debe-Haber],
    IMPORTE, MONEDA, COTIZACION, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, CLEARING,
    CABCUENTA, UNEGOCIO, DETALLE) VALUES
    ('2025-03-06 00:00:00', 'CB', '0002', '00000033', 'X', '111020001', 1, 'D', 500, '   1', 1,
        '12345678', '   7', '2025-04-01 00:00:00', 48, '112010001', '   1', 'Cheque <diferido>'),
    ('2025-03-06 00:00:00', 'CB', '0002', '00000033', 'X', '111010001', 2, 'D', 200, '   1', 1,
        NULL, NULL, NULL, NULL, '112010001', '   1', NULL),
    ('2025-03-06 00:00:00', 'CB', '0002', '00000033', 'X', '112010001', 3, 'H', 700, '   1', 1,
        NULL, NULL, NULL, NULL, '112010001', '   1', 'Cobranza'),
    ('2025-03-03 00:00:00', 'FC', '0001', '00000101', 'A', '112010001', 1, 'D', 1500.5, '   1', 1,
        NULL, NULL, NULL, NULL, '112010001', '   1', 'Factura'),
    ('2025-03-03 00:00:00', 'FC', '0001', '00000101', 'A', '411010001', 2, 'H', 1500.5, '   1', 1,
        NULL, NULL, NULL, NULL, '112010001', '   1', NULL),
    ('2025-03-04 10:30:00', 'NC', '0001', '00000007', 'A', '411010001', 1, 'D', 150, '   1', 1,
        NULL, NULL, NULL, NULL, '112010002', '   1', NULL),
    ('2025-03-04 10:30:00', 'NC', '0001', '00000007', 'A', '112010002', 2, 'H', 200, '   1', 1,
        NULL, NULL, NULL, NULL, '112010002', '   1', 'Devolución'),
    ('2025-03-07 00:00:00', 'OPG', '0001', '00000009', 'A', '111020001', 1, 'H', 300, '   1', 1,
        '87654321', '   7', '2025-03-20 00:00:00', 24, '211010001', '   1', 'Pago');
INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, PARA, CUENTA, IDTAREA, DETALLE, USUARIO, NUMERO,
    CODIGOESTADO) VALUES
    ('2025-03-05 14:07:09', 'LUIS', '112010001', '   1', 'Llamar por el saldo & la NC', 'ANA',
        '15', '   2'),
    (NULL, 'ANA', '112010009', '   9', NULL, 'LUIS', NULL, NULL);
INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION) VALUES ('   1', 'Llamado');
INSERT INTO V_TA_STATUS (CODIGOESTADO, TIPO, DESCRIPCION) VALUES ('   2', 'CRM ', 'Pendiente');
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, SUCURSAL, NUMERO, LETRA, IMPORTE, NOMBRE,
    MONEDA, USUARIO, ANULADA, FECHAENTREGA, FECHARECEPCION) VALUES
    ('OC  ', '000100000055A', '211010001', '2025-02-01 00:00:00', '0001', '00000055', 'A', 1000,
        'O''BRIEN SRL', '   1', 'ANA', 0, '2025-02-10 00:00:00', '2025-02-13 00:00:00'),
    ('OC  ', '000100000056A', '211010001', '2025-02-02 00:00:00', '0001', '00000056', 'A', 250,
        'O''BRIEN SRL', '   1', 'LUIS', 0, '2025-02-10 00:00:00', NULL),
    ('FC  ', '000300000077B', '211010001', '2025-02-03 00:00:00', '0003', '00000077', 'B', 90,
        'O''BRIEN SRL', '   1', 'LUIS', 0, NULL, NULL);
)"));
}

QByteArray Normalizada(const QByteArray &pagina)
{
    // The local date, to agree with the 'localtime' of the fixture's due dates.
    const QDate hoy = QDate::currentDate();
    QByteArray texto = pagina;
    texto.replace(
        " - " + hoy.toString(QStringLiteral("dd-MM-yyyy")).toLatin1() + "-->", " - {HOY}-->");
    const auto fecha
        = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1(); };
    // The angle brackets limit the change to an element whose whole text is the date. On
    // 10/05/2025 a cell with 05/05/2025 becomes {HOY-5}, while the same date inside a longer text
    // stays.
    texto.replace(">" + fecha(hoy.addDays(-5)) + "<", ">{HOY-5}<");
    texto.replace(">" + fecha(hoy.addDays(1)) + "<", ">{HOY+1}<");
    texto.replace(">" + fecha(hoy) + "<", ">{HOY}<");
    // The doubled quotes are part of the match, so the product's name elsewhere in the page is
    // left as written.
    texto.replace(
        "CONTENT = \"\"" + NombreProducto().toLatin1() + "\"\"", "CONTENT = \"\"{PRODUCTO}\"\"");
    return texto;
}

::testing::AssertionResult IgualAlEsperado(
    const QString &ruta, const QString &esperados, const QString &nombre)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no se escribió " << ruta.toStdString();
    // Only the written side is normalised: the stored page already holds the placeholders, because
    // regenerating saves this same text.
    const QByteArray escrito = Normalizada(archivo.readAll());
    QFile esperado(esperados + u'/' + nombre);
    // Being set is enough, even to an empty value. Nothing is compared in this branch, so such a
    // run succeeds whenever the page can be read and stored.
    if (qEnvironmentVariableIsSet("QV_REGENERAR_ESPERADOS")) {
        if (!esperado.open(QIODevice::WriteOnly) || esperado.write(escrito) != escrito.size())
            return ::testing::AssertionFailure() << "no se pudo guardar " << nombre.toStdString();
        return ::testing::AssertionSuccess();
    }
    if (!esperado.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "falta el esperado " << nombre.toStdString();
    const QByteArray debe = esperado.readAll();
    if (escrito == debe)
        return ::testing::AssertionSuccess();
    // Splitting at LF leaves the CR at the end of each line, so a difference in line ends counts
    // as a difference of the line.
    const QList<QByteArray> a = escrito.split('\n');
    const QList<QByteArray> b = debe.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : "<fin>";
        const QByteArray y = i < b.size() ? b[i] : "<fin>";
        if (x != y)
            return ::testing::AssertionFailure()
                << nombre.toStdString() << " difiere en la línea " << i + 1
                << ":\n  escrito:  " << x.toStdString() << "\n  esperado: " << y.toStdString();
    }
    // Reached when the one extra line of the longer page itself reads "<fin>" and so equals the
    // filler.
    return ::testing::AssertionFailure() << nombre.toStdString() << " difiere";
}

::testing::AssertionResult CapturarPagina(const QString &ruta, const QString &nombre)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no se escribió " << ruta.toStdString();
    // The style sheet goes into the page's own folder, which is the base address set below.
    clsConsCptesVtas().writeStyleCSS(QFileInfo(ruta).absolutePath());
    // The viewer's fix-ups of the text it is handed: "&nbsp" closed, bare hex colours given
    // their "#".
    QString html = CodecWindows1252::Decodificar(archivo.readAll());
    html.replace(QRegularExpression(QStringLiteral("&nbsp(?!;)")), QStringLiteral("&nbsp;"));
    // "COLOR = f0aaa8" becomes "COLOR=#f0aaa8". A value that begins with "#" or a quote does not
    // match, and the word boundary rejects longer runs of digits.
    html.replace(QRegularExpression(QStringLiteral(R"((BGCOLOR|COLOR)\s*=\s*([0-9A-Fa-f]{6})\b)"),
                     QRegularExpression::CaseInsensitiveOption),
        QStringLiteral("\\1=#\\2"));
    QTextBrowser visor;
    visor.setOpenLinks(false);
    visor.resize(1280, 720);
    // Without the trailing slash the last folder name would be dropped when a relative address is
    // resolved.
    visor.document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(ruta).absolutePath() + u'/'));
    visor.setHtml(html);
    visor.show();
    return GuardarCaptura(visor, nombre);
}
