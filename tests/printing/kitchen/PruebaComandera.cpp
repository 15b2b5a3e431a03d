/*
 * Checks the tickets ImprimeEnComandera sends to a serial printer, and what the operator is told
 * when it cannot. The Comandera fixture loads a voucher and fixes the clock; a test then writes
 * printer records to Comanderas.cfg and maps their COM ports to devices in Morvelt.INI. ParPty
 * supplies such a device, and its far end yields the bytes that are compared with tickets built
 * from M and L. Failures go through GuionDialogos, which is given the answers beforehand and keeps
 * the boxes shown.
 */
#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "Comanderas.h"
#include "DialogosGuion.h"
#include "FrmMvVentas.h"
#include "ImprimeEnComandera.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsSistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// One 910-byte record: each field padded with blanks to its width.
QByteArray Registro(const QString &clave, const QString &impresora, const QString &puerto,
    const QString &flags = QStringLiteral("SSSSS"), const QString &enc1 = {},
    const QString &enc2 = {}, const QString &pie = {},
    const QString &dosLineas = QStringLiteral("N"))
{
    // The widths below must add up to 910, since records follow one another with no separator; one
    // wrong width shifts the fields and records after it.
    QByteArray r;
    auto campo = [&](const QString &v, int ancho) {
        // Encoding comes before padding so that the width counts bytes: "ó" takes one byte in
        // Windows-1252. Longer values are cut to the width.
        r += CodecWindows1252::Codificar(v).leftJustified(ancho, ' ', true);
    };
    campo(clave, 254);
    campo(impresora, 150);
    campo(puerto, 5);
    campo({}, 2);
    // The five flags are not adjacent in the record: the first precedes enc1, the second enc2, and
    // the last three stand together before pie.
    campo(flags.mid(0, 1), 1);
    campo(enc1, 150);
    campo(flags.mid(1, 1), 1);
    campo(enc2, 150);
    campo(flags.mid(2, 1), 1);
    campo(flags.mid(3, 1), 1);
    campo(flags.mid(4, 1), 1);
    campo(pie, 150);
    campo({}, 1);
    campo({}, 20);
    campo({}, 20);
    campo(dosLineas, 1);
    campo({}, 2);
    return r;
}

// Print mode n (ESC !), a carriage return, then alignment a (ESC a). In ESC/POS, 0x20 means double
// width, and 0, 1 and 2 mean left, centre and right. Both arguments are appended as single chars,
// so a zero is sent as a real byte instead of ending a string.
QByteArray M(char n, char a)
{
    return QByteArray("\x1B\x21") + n + QByteArray("\x0D\x1B\x61") + a;
}

// One printed line, in the printer's code page and ended by a line feed. Without text it is a
// blank line.
QByteArray L(const QString &texto = {})
{
    return CodecWindows1252::Codificar(texto) + '\n';
}

// A pseudo-terminal pair joined by socat: the program writes to one end, the test reads
// the other.
class ParPty
{
public:
    ParPty()
    {
        a = dir.filePath(QStringLiteral("a"));
        b = dir.filePath(QStringLiteral("b"));
        socat.start(QStringLiteral("socat"),
            {QStringLiteral("pty,raw,echo=0,link=") + a,
                QStringLiteral("pty,raw,echo=0,link=") + b});
        QElapsedTimer t;
        t.start();
        // socat creates the two links some time after it starts, so both are awaited, for 5
        // seconds at most. If they do not appear, the open below fails and Listo returns false.
        while (!(QFileInfo::exists(a) && QFileInfo::exists(b)) && t.elapsed() < 5000)
            QThread::msleep(20);
        // O_NONBLOCK keeps a read without data from hanging the test, and O_NOCTTY keeps the
        // pseudo-terminal from becoming its controlling terminal.
        fd = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    }
    ~ParPty()
    {
        if (fd >= 0)
            ::close(fd);
        socat.kill();
        // Waits for the killed process to end, so that QProcess is not destroyed while it still
        // runs. The directory with the links is declared before socat and so is removed after it.
        socat.waitForFinished(2000);
    }
    bool Listo() const { return fd >= 0; }
    // What arrived within the time, until `esperados` bytes came or nothing more comes.
    QByteArray Leer(qsizetype esperados, int ms = 3000)
    {
        QByteArray leido;
        QElapsedTimer t;
        t.start();
        // A call with a size larger than the ticket, such as Leer(100000, 1500), runs for its full
        // time and so drains the line. A read may also return more than was asked for, which lets
        // an exact comparison notice surplus bytes.
        while (leido.size() < esperados && t.elapsed() < ms) {
            pollfd p{fd, POLLIN, 0};
            // Waits in slices of 100 ms, so the deadline is checked again even when nothing
            // arrives.
            if (::poll(&p, 1, 100) > 0) {
                char buf[4096];
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0)
                    leido.append(buf, n);
            }
        }
        return leido;
    }

    QTemporaryDir dir;
    QString a, b;
    QProcess socat;
    int fd = -1;
};

class Comandera : public SesionDePrueba
{
protected:
    Comandera()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        // Printer records belong to a machine and user pair, so the fixture's keys are built from
        // the machine and user running the test.
        estacion = clsSistema::NombreEquipo() + QLatin1Char('|') + clsSistema::NombreUsuario();
        // A fixed clock makes the header line predictable: it prints as 04/03/26 21:05.
        Sesion::Actual().Modulo<EstadoComandera>().reloj
            = [] { return QDateTime(QDate(2026, 3, 4), QTime(21, 5)); };
        // The rows cover distinct cases. The blanks around the table and customer must be trimmed,
        // and the waiter's name is printed cut to 15 characters. Articles marked C or cb appear on
        // the kitchen ticket, and B on the bar one. NOEXISTE has no article row, so it is expected
        // on the plain ticket but on neither station ticket. LARGO has NULL quantities and still
        // prints as 1,00.
        Ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NOMBRE', "
            "'Bodegón Sur'), ('DATOS', 'CALLE', 'Mitre'), ('DATOS', 'NUMERO', '120'), "
            "('DATOS', 'LOCALIDAD', 'Lanus');"
            "INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('1', "
            "'ROBERTO GOMEZ DE LA SERNA');"
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TRANSPORTE, IDVENDEDOR, "
            "NOMBRE, IMPORTE) VALUES ('PE', '000100000007X', 0, ' 12 ', '1', ' Juan Perez ', "
            "1234.5);"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT) VALUES "
            "('PIZZA', 'Pizza', 'C'), ('AGUA', 'Agua', 'cb'), ('LARGO', 'Largo', 'C'), "
            "('CERVEZA', 'Cerveza', 'B');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, IDARTICULO, "
            "DESCRIPCION, CANTIDAD, CANTIDADPREPARADA, CANTIDADAFACTURAR, IMPORTE) VALUES "
            "('PE', '000100000007X', 0, 1, 'PIZZA', 'Pizza muzzarella', 3, 1, 0, 10.125), "
            "('PE', '000100000007X', 0, 2, 'AGUA', 'Agua', 1, 0, 1, 0.125), "
            "('PE', '000100000007X', 0, 3, 'LARGO', '%1', 1, NULL, NULL, 2), "
            "('PE', '000100000007X', 0, 4, 'NOEXISTE', 'Sin articulo', 1, 0, 0, 5), "
            "('PE', '000100000007X', 0, 5, 'CERVEZA', 'Cerveza', 2, 0, 0, 3)")
                     .arg(largo));
    }

    void EscribirConfiguracion(const QByteArray &contenido)
    {
        // WriteOnly truncates, so a second call within a test replaces the printers of the first.
        QFile f(QDir(Carpetas::Programa()).filePath(QStringLiteral("Comanderas.cfg")));
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    void MapearPuerto(int n, const QString &dispositivo)
    {
        QFile f(QDir(Carpetas::Programa()).filePath(QStringLiteral("Morvelt.INI")));
        // Appends, so mappings add up within a test; one that must drop an earlier mapping removes
        // the file first.
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QStringLiteral("[PuertosSerie]\r\nCOM%1=%2\r\n").arg(n).arg(dispositivo).toUtf8());
    }
    // Two workstations, an entry of ours without a name, our kitchen and bar printers (the
    // key in other case) and a partial record at the end.
    QByteArray Fixture(const QString &dosLineas = QStringLiteral("N"))
    {
        // The order matters. The nameless entry comes before Cocina, so a search that accepted it
        // would return COM2, and Cocina comes before BARRA, so it is the one found when no name is
        // asked for. The closing 100 bytes are shorter than a record and must not be taken for
        // one.
        return Registro(
                   QStringLiteral("OTRA|PERSONA"), QStringLiteral("COCINA"), QStringLiteral("COM1"))
            + Registro(estacion, QString(), QStringLiteral("COM2"))
            + Registro(estacion.toLower(), QStringLiteral("Cocina"), QStringLiteral("COM7"),
                QStringLiteral("SSSSS"), QString(), QString(), QStringLiteral("Gracias!"),
                dosLineas)
            + Registro(estacion, QStringLiteral("BARRA"), QStringLiteral("COM8 "),
                QStringLiteral("sNNNN"), QStringLiteral("BARRA 1"))
            + QByteArray(100, 'x');
    }

    QString estacion;
    // 100 characters in blocks of 27, 27, 27 and 19. A ticket that splits at 27 shows one letter
    // per line, and any d in it would mean a fourth piece was printed.
    const QString largo = QString(27, QLatin1Char('a')) + QString(27, QLatin1Char('b'))
        + QString(27, QLatin1Char('c')) + QString(19, QLatin1Char('d'));
};

TEST_F(Comandera, RegistroDeLaEstacion)
{
    EscribirConfiguracion(Fixture());
    struct Caso
    {
        const char *pedida;
        bool existe;
        const char *impresora; // of gComandera afterwards
        const char *puerto;
    };
    // The cases run in order on one session. An empty name takes the first named record of this
    // workstation, and the comparison ignores case.
    const Caso casos[] = {
        {"", true, "Cocina", "COM7 "},
        {"cocina", true, "Cocina", "COM7 "},
        {"BARRA", true, "BARRA", "COM8 "},
        // Not ours: the last whole record stays in gComandera.
        {"OTRA", false, "BARRA", "COM8 "},
    };
    for (const auto &c : casos) {
        bool existe = false;
        ExisteComandera(existe, QString::fromUtf8(c.pedida));
        const auto &r = Sesion::Actual().Modulo<EstadoComandera>().gComandera;
        EXPECT_EQ(existe, c.existe) << c.pedida;
        EXPECT_EQ(r.Impresora.trimmed(), QString::fromUtf8(c.impresora)) << c.pedida;
        // Compared without trimming: the port keeps its full width of five characters, hence the
        // blank in "COM7 ".
        EXPECT_EQ(r.Puerto, QString::fromUtf8(c.puerto)) << c.pedida;
        EXPECT_EQ(r.Reservado5.size(), 2);
    }
    // A file with only our nameless entry: never chosen.
    EscribirConfiguracion(Registro(estacion, QString(), QStringLiteral("COM2")));
    bool existe = false;
    ExisteComandera(existe, QString());
    EXPECT_FALSE(existe);
}

// Without a mapping, COM n becomes /dev/ttyS(n-1), so port 3 gives ttyS2. The same object gives
// the new device once the mapping is written, so the file is consulted after construction.
TEST_F(Comandera, PuertoPorConfiguracion)
{
    MSComm puerto;
    puerto.CommPort = 3;
    EXPECT_EQ(puerto.Dispositivo(), QStringLiteral("/dev/ttyS2"));
    MapearPuerto(3, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(puerto.Dispositivo(), QStringLiteral("/dev/ttyUSB0"));
}

// Plain and station tickets, byte for byte at the other end of the serial line.
TEST_F(Comandera, TicketsPorElPuertoSerie)
{
    ParPty pty;
    ASSERT_TRUE(pty.Listo());
    MapearPuerto(7, pty.a);
    // The header is common to the plain, kitchen and bar tickets: shop name in double width,
    // address, date, table and waiter, voucher, customer.
    const QByteArray cabecera = M(0x20, 1) + L(QStringLiteral("Bodegón Sur")) + M(0, 1)
        + L(QStringLiteral("Mitre 120 - Lanus")) + M(0, 2) + L()
        + L(QStringLiteral("04/03/26 21:05")) + L(QStringLiteral("MESA:12  Mozo:ROBERTO GOMEZ D"))
        + M(0, 2) + L(QStringLiteral("PE 000100000007X")) + M(0, 0)
        + L(QStringLiteral("Juan Perez")) + L() + L();
    // Three blank lines and the ESC/POS cut command. The explicit length 3 is needed because its
    // last byte is zero and would otherwise be lost.
    const QByteArray corte = L() + L() + L() + QByteArray("\x1D\x56\x00", 3);
    // Amounts: 10,125 x 3 = 30,375 and 0,125 x 1 go to the even cent; the bracketed price
    // is a display format (halves away from zero).
    const QByteArray llano = cabecera + L(QStringLiteral("[3,00 X $ 10,13] Pizza m$   30,38"))
        + L(QStringLiteral("[1,00 X $ 0,13] Agua    $    0,12"))
        + L(QStringLiteral("[1,00 X $ 2,00] aaaaaaaa$    2,00"))
        + L(QStringLiteral("[1,00 X $ 5,00] Sin arti$    5,00"))
        + L(QStringLiteral("[2,00 X $ 3,00] Cerveza $    6,00")) + L() + L() + M(0x20, 2)
        + L(QStringLiteral("TOTAL $  1234,50")) + L() + L() + L() + M(0, 1)
        + L(QStringLiteral("Gracias!")) + corte;
    EscribirConfiguracion(Fixture());
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
        QStringLiteral("Comandera : cocina"), false, false);
    // Before the $ an item takes 24 columns, so a longer price leaves less room for the
    // description: "Pizza m" against "Sin arti". The amount then takes 8 columns. The total comes
    // from the voucher header, 1234,50, although these lines add up to 43,50. Reading the whole
    // ticket also leaves the line empty for the next one.
    EXPECT_EQ(pty.Leer(llano.size()), llano);

    // Kitchen: what is left to prepare of the kitchen items; the long description in three
    // pieces of 27, the rest not printed; no prices, no total, no footer.
    const QByteArray cocina = cabecera + L(QStringLiteral("2,00  Pizza muzzarella"))
        + L(QStringLiteral("1,00  Agua")) + L(QStringLiteral("1,00  ") + largo.left(27))
        + L(QStringLiteral("      ") + largo.mid(27, 27))
        + L(QStringLiteral("      ") + largo.mid(54, 27)) + L() + L() + M(0x20, 2) + L() + L()
        + L(QStringLiteral("** COCINA **")) + L() + L() + corte;
    // The printer is named after the colon; case and the blanks around the colon make no
    // difference. The pizza prints 2,00 because one of the three is already prepared.
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
        QStringLiteral("COMANDERA :Cocina"), true, false);
    EXPECT_EQ(pty.Leer(cocina.size()), cocina);

    // Two-line items on a bar ticket: each item after its own left-aligned mode.
    EscribirConfiguracion(Fixture(QStringLiteral("S")));
    const QByteArray barra = cabecera + M(0, 0) + L(QStringLiteral("2,00  Cerveza")) + L() + L()
        + M(0x20, 2) + L() + L() + L(QStringLiteral("** BARRA **")) + L() + L() + corte;
    // The two flags choose the items and the text chooses the printer, so a bar ticket can come
    // out of Cocina. Agua, marked cb, is not on it.
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
        QStringLiteral("Comandera : Cocina"), false, true);
    EXPECT_EQ(pty.Leer(barra.size()), barra);

    // A plain ticket in two-line items.
    const QByteArray dos = cabecera + M(0, 0) + L(QStringLiteral("[3,00 X $ 10,13]"))
        + L(QStringLiteral("Pizza muzzarella        $   30,38"));
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
        QStringLiteral("Comandera : Cocina"), false, false);
    // Just the start is compared, because the item layout is what differs here: the description
    // moves to its own line and has the 24 columns to itself.
    EXPECT_TRUE(pty.Leer(10000, 1500).startsWith(dos));
    EXPECT_FALSE(Sesion::Actual().Modulo<FrmMvVentas>().MSComm1.PortOpen());
}

// Fractional quantities: each line amount is the product rounded once to the cent, halves
// to the even cent.
TEST_F(Comandera, CantidadesFraccionarias)
{
    ParPty pty;
    ASSERT_TRUE(pty.Listo());
    MapearPuerto(7, pty.a);
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, NOMBRE, IMPORTE) VALUES "
        "('PE', '000100000008X', 0, 'Ana', 0.02);"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, IDARTICULO, "
        "DESCRIPCION, CANTIDAD, IMPORTE) VALUES "
        "('PE', '000100000008X', 0, 1, 'AGUA', 'Agua', 0.9999, 0.015), "
        "('PE', '000100000008X', 0, 2, 'AGUA', 'Soda', 1.0001, 0.005), "
        "('PE', '000100000008X', 0, 3, 'AGUA', 'Hielo', 2.5, 0.003), "
        "('PE', '000100000008X', 0, 4, 'AGUA', 'Limón', 0.5, 0.05)"));
    EscribirConfiguracion(Fixture());
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000008X"),
        QStringLiteral("Comandera : cocina"), false, false);
    const QByteArray ticket = pty.Leer(100000, 1500);
    for (const char *linea : {"[1,00 X $ 0,02] Agua    $    0,01", // 0,0149985
             "[1,00 X $ 0,01] Soda    $    0,01", // 0,0050005
             "[2,50 X $ 0,00] Hielo   $    0,01", // 0,0075
             "[0,50 X $ 0,05] Limón   $    0,02"}) // 0,025: the even cent
        EXPECT_TRUE(ticket.contains(L(QString::fromUtf8(linea)))) << linea << "\n"
                                                                  << ticket.toStdString();
}

// No printer for this workstation, a missing or busy device, a damaged port text: the
// operator is told, nothing is sent, the voucher is not touched.
TEST_F(Comandera, FallasDichasAlOperador)
{
    ParPty pty;
    ASSERT_TRUE(pty.Listo());
    const QString id = QStringLiteral("000100000007X");
    // The whole expected message. The scripted boxes below are given just a fragment of it, so the
    // full text is compared afterwards. The port appears with its padding, as in "(COM8 )".
    auto mensajePuerto = [](const QString &puerto) {
        return QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + puerto
            + QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA "
                             "IMPRESO");
    };
    // Row count and total quantity, here five rows adding up to 8, compared again at the end to
    // show that the items were left alone.
    const QString antes
        = Uno(QStringLiteral("SELECT COUNT(*) || '/' || SUM(CANTIDAD) FROM V_MV_CPTEINSUMOS"));
    {
        // Each failure has its own block and script, so at(0) is the first box of that failure. No
        // Comanderas.cfg has been written by this test yet, which is why no printer is found.
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("No se ha configurado una comandera en este equipo"));
        ImprimeEnComandera(
            QStringLiteral("PE"), id, QStringLiteral("Comandera : COCINA"), false, false);
        EXPECT_EQ(guion->Mostrados().at(0).texto,
            QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y "
                           "vuelva a intentarlo!!!"));
        EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("Aviso al operador!!! - 7"));
    }
    EscribirConfiguracion(Fixture());
    {
        // COM8 maps to a device that is not there.
        MapearPuerto(8, QStringLiteral("/dev/no-existe-qv"));
        GuionDialogos guion;
        guion->MsgBox(vb::OK,
            QStringLiteral(
                "(COM8 ) verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"));
        ImprimeEnComandera(
            QStringLiteral("PE"), id, QStringLiteral("Comandera : BARRA"), false, false);
        EXPECT_EQ(guion->Mostrados().at(0).texto, mensajePuerto(QStringLiteral("COM8 ")));
        EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("Aviso al operador!!"));
    }
    {
        // The device is held by another program.
        QFile ini(QDir(Carpetas::Programa()).filePath(QStringLiteral("Morvelt.INI")));
        // Drops the COM8 mapping made above, so the file holds just the COM7 one.
        ini.remove();
        MapearPuerto(7, pty.a);
        // QSerialPort opens a device with exclusive access, so the ticket's own attempt to open it
        // fails until this object goes out of scope.
        QSerialPort otro(pty.a);
        ASSERT_TRUE(otro.open(QIODevice::ReadWrite));
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("EL COMPROBANTE NO SE HA IMPRESO"));
        ImprimeEnComandera(
            QStringLiteral("PE"), id, QStringLiteral("Comandera : Cocina"), false, false);
        EXPECT_EQ(guion->Mostrados().at(0).texto, mensajePuerto(QStringLiteral("COM7 ")));
    }
    {
        // A damaged port field goes to the error handler; leaving sends nothing.
        EscribirConfiguracion(Registro(estacion, QStringLiteral("Cocina"), QStringLiteral("XYZ")));
        // "XYZ" gives no port number, so the error is a type mismatch (13) and not the
        // communication message. Abort is the answer that leaves.
        GuionDialogos guion;
        guion->MsgBox(vb::Abort, QStringLiteral("(13) No coinciden los tipos"));
        ImprimeEnComandera(
            QStringLiteral("PE"), id, QStringLiteral("Comandera : Cocina"), false, false);
    }
    // Covers the four attempts together: a single byte sent by any of them would still be waiting
    // here.
    EXPECT_TRUE(pty.Leer(1, 500).isEmpty());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) || '/' || SUM(CANTIDAD) FROM V_MV_CPTEINSUMOS")),
        antes);
}

// The port is opened before the voucher is read: a port that does not open is the only
// thing told, even when the voucher cannot be read.
TEST_F(Comandera, PuertoAntesDeLeer)
{
    EscribirConfiguracion(Fixture());
    MapearPuerto(8, QStringLiteral("/dev/no-existe-qv"));
    // With the items table gone, reading the voucher would raise an error of its own. A single box
    // at the end therefore shows that the port failed first and that nothing was read after it.
    Ejecutar(QStringLiteral("DROP TABLE V_MV_CPTEINSUMOS"));
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("Error de Comunicacion con el Puerto seleccionado"));
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
        QStringLiteral("Comandera : BARRA"), false, false);
    EXPECT_EQ(guion->Mostrados().size(), 1);
}

// A voucher without its header row: each statement that reads the header raises its error
// to the error box; going on prints the rest of the ticket, leaving closes the port with what
// was sent already printed.
TEST_F(Comandera, ComprobanteSinCabecera)
{
    ParPty pty;
    ASSERT_TRUE(pty.Listo());
    MapearPuerto(7, pty.a);
    EscribirConfiguracion(Fixture());
    // The item rows stay, so the ticket still has lines to print after the header errors.
    Ejecutar(QStringLiteral("DELETE FROM V_MV_CPTE"));
    // What is sent before the first statement that needs the voucher header; the table and waiter
    // line would come next.
    const QByteArray inicio = M(0x20, 1) + L(QStringLiteral("Bodegón Sur")) + M(0, 1)
        + L(QStringLiteral("Mitre 120 - Lanus")) + M(0, 2) + L()
        + L(QStringLiteral("04/03/26 21:05"));
    {
        GuionDialogos guion;
        // Ignore skips the failing statement and nothing else, so three separate reads of the
        // header need three answers.
        for (int i = 0; i < 3; ++i) // the table and waiter, the customer, the total
            guion->MsgBox(vb::Ignore, QStringLiteral("(3021) BOF o EOF es True"));
        ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
            QStringLiteral("Comandera : cocina"), false, false);
        EXPECT_TRUE(guion->Mostrados().at(0).titulo.contains(
            QStringLiteral(" - ImprimeEnComandera Aviso al operador!!! - 2")));
        // The customer's line is missing altogether, not printed blank: the two line feeds after
        // M(0, 0) are the ones that normally follow it.
        const QByteArray esperado = inicio + M(0, 2) + L(QStringLiteral("PE 000100000007X"))
            + M(0, 0) + L() + L() + L(QStringLiteral("[3,00 X $ 10,13] Pizza m$   30,38"));
        const QByteArray leido = pty.Leer(100000, 1500);
        EXPECT_TRUE(leido.startsWith(esperado)) << leido.toStdString();
        EXPECT_FALSE(leido.contains("MESA:"));
        EXPECT_FALSE(leido.contains("TOTAL"));
        // The mode set for the total is still sent although its line is skipped, and the footer
        // and the cut follow as usual.
        EXPECT_TRUE(leido.endsWith(M(0x20, 2) + L() + L() + L() + M(0, 1)
            + L(QStringLiteral("Gracias!")) + L() + L() + L() + QByteArray("\x1D\x56\x00", 3)));
    }
    {
        GuionDialogos guion;
        guion->MsgBox(vb::Abort, QStringLiteral("(3021) BOF o EOF es True"));
        ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000007X"),
            QStringLiteral("Comandera : cocina"), false, false);
        // Abort at the first box ends the ticket there, with no items and no cut. The comparison
        // is exact, so any later byte would fail it.
        EXPECT_EQ(pty.Leer(100000, 1500), inicio);
        EXPECT_FALSE(Sesion::Actual().Modulo<FrmMvVentas>().MSComm1.PortOpen());
    }
}

// An item whose price cannot be read: the box's answer applies to that statement alone.
// Retry reads it again, Ignore prints the item without its price and goes on with the next
// items, and leaving ends the ticket there, its port closed.
TEST_F(Comandera, UnItemQueFallaSigueOSaleDesdeSuSentencia)
{
    ParPty pty;
    ASSERT_TRUE(pty.Listo());
    MapearPuerto(7, pty.a);
    EscribirConfiguracion(Fixture());
    // The price of 1e300 raises error 6 when it is read. It lies between two good items, so the
    // test can tell whether printing goes on after it.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, NOMBRE, IMPORTE) VALUES "
        "('PE', '000100000009X', 0, 'Ana', 12);"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, IDARTICULO, "
        "DESCRIPCION, CANTIDAD, IMPORTE) VALUES "
        "('PE', '000100000009X', 0, 1, 'PIZZA', 'Pizza', 1, 10), "
        "('PE', '000100000009X', 0, 2, 'AGUA', 'Caro', 1, 1e300), "
        "('PE', '000100000009X', 0, 3, 'AGUA', 'Agua', 1, 2)"));
    const QByteArray pizza = L(QStringLiteral("[1,00 X $ 10,00] Pizza  $   10,00"));
    // After Ignore the price counts as zero; the 10,00 of the item before must not be carried
    // over.
    const QByteArray caro = L(QStringLiteral("[1,00 X $ 0,00] Caro    $    0,00"));
    const QByteArray agua = L(QStringLiteral("[1,00 X $ 2,00] Agua    $    2,00"));
    const QByteArray corte("\x1D\x56\x00", 3);
    // Retry meets the same stored price and fails again, so the second script needs another
    // answer. Both must end in the same ticket.
    for (const std::vector<int> &respuestas :
        {std::vector<int>{vb::Ignore}, std::vector<int>{vb::Retry, vb::Ignore}}) {
        GuionDialogos guion;
        for (const int r : respuestas)
            guion->MsgBox(r, QStringLiteral("(6)"));
        ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000009X"),
            QStringLiteral("Comandera : cocina"), false, false);
        // No answer may be left over, which shows that the box appeared as many times as scripted:
        // once, then twice.
        EXPECT_FALSE(guion->Pendientes());
        const QByteArray leido = pty.Leer(100000, 1500);
        EXPECT_TRUE(leido.contains(pizza + caro + agua)) << leido.toStdString();
        EXPECT_TRUE(leido.contains("TOTAL $    12,00")) << leido.toStdString();
        EXPECT_TRUE(leido.endsWith(corte));
    }
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("(6)"));
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000009X"),
        QStringLiteral("Comandera : cocina"), false, false);
    const QByteArray leido = pty.Leer(100000, 1500);
    // Lines already sent cannot be taken back, so the output stops after the pizza, without the
    // failing item, the total or the cut.
    EXPECT_TRUE(leido.endsWith(pizza)) << leido.toStdString();
    EXPECT_FALSE(Sesion::Actual().Modulo<FrmMvVentas>().MSComm1.PortOpen());
}

} // namespace
