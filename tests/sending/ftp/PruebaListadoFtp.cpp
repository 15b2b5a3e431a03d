/*
 * Checks how FTP listing text becomes entries, how the item list is looked up, and how dates,
 * sizes and seconds are written. Tables of CasoLinea feed single lines to LineaList and LineaMlsd,
 * and Revisar compares each result field by field; a whole listing goes through Leer. The inputs
 * are literals and LineaList is given its "now", so the day of the run does not matter. The
 * machine's time zone does matter for MLSD and file times, so those expected values are worked out
 * with toLocalTime.
 */
#include "ErrorVB.h"
#include "ListadoFtp.h"
#include "cDirItem.h"
#include "cDirList.h"
#include "cFTP.h"
#include "modFTP.h"

#include <gtest/gtest.h>

namespace {

// One listing line and the entry it must give. When entrada is false the remaining fields are
// fillers that Revisar does not reach.
struct CasoLinea
{
    const char *linea;
    bool entrada;
    const char *nombre;
    qint64 tamano;
    bool carpeta;
    bool soloLectura;
    const char *modificado; // local time, "yyyy-MM-dd HH:mm"
};

// The first check is an ASSERT because the rest reads the optional. It leaves this function only,
// so the caller's loop goes on with its next line.
void Revisar(const std::optional<EntradaListado> &e, const CasoLinea &c)
{
    ASSERT_EQ(e.has_value(), c.entrada);
    if (!e)
        return;
    EXPECT_EQ(e->nombre, QString::fromUtf8(c.nombre));
    EXPECT_EQ(e->tamano, c.tamano);
    EXPECT_EQ(bool(e->atributos & cDirItem::ATTR_DIRECTORY), c.carpeta);
    // A file carries ATTR_NORMAL even when it is read-only, so a read-only file has both bits and
    // a directory does not have this one.
    EXPECT_EQ(bool(e->atributos & cDirItem::ATTR_NORMAL), !c.carpeta);
    EXPECT_EQ(bool(e->atributos & cDirItem::ATTR_READONLY), c.soloLectura);
    EXPECT_EQ(e->modificado.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
        QString::fromUtf8(c.modificado));
}

} // namespace

TEST(ListadoFtp, LineasDeServidoresUnixYDos)
{
    // "Now" for dates without a year: 10 March 2024 at noon.
    const QDateTime ahora(QDate(2024, 3, 10), QTime(12, 0));
    // Some expected values differ from the text: a directory has size 0 although its line says
    // 4096, and a link counts as a file whose name ends before " -> ". Of the two-digit years, 24
    // gives 2024 and 99 gives 1999. On the 12-hour clock 12:05AM is 00:05 and 12:30PM stays 12:30.
    const CasoLinea casos[] = {
        {"-rw-r--r--   1 ftp      ftp          1234 Jan 15 09:07 factura.pdf", true, "factura.pdf",
            1234, false, false, "2024-01-15 09:07"},
        // A date later than now is last year's.
        {"-rw-r--r--   1 ftp      ftp            10 Dec 24 23:59 navidad.txt", true, "navidad.txt",
            10, false, false, "2023-12-24 23:59"},
        {"drwxr-xr-x   2 1000     1000         4096 Feb  3  2021 carpeta vieja", true,
            "carpeta vieja", 0, true, false, "2021-02-03 00:00"},
        // Sizes past 2 and 4 GiB; numeric owner and no group; blanks kept in the name.
        {"-r--r--r--   1 1000  3000000000 Mar  1 08:00  dos blancos", true, " dos blancos",
            3000000000LL, false, true, "2024-03-01 08:00"},
        {"-rw-------   1 u g 5000000000 Mar  1 2023 grande.iso", true, "grande.iso", 5000000000LL,
            false, false, "2023-03-01 00:00"},
        {"lrwxrwxrwx   1 root root 11 Mar  2 10:00 ultimo -> datos/ultimo", true, "ultimo", 11,
            false, false, "2024-03-02 10:00"},
        {"drwxr-xr-x+  3 u g 4096 Mar  2 10:00 con+acl", true, "con+acl", 0, true, false,
            "2024-03-02 10:00"},
        {"drwxr-xr-x   2 u g 4096 Mar  2 10:00 .", false, "", 0, false, false, ""},
        {"drwxr-xr-x   2 u g 4096 Mar  2 10:00 ..", false, "", 0, false, false, ""},
        {"total 24", false, "", 0, false, false, ""},
        // DOS style (IIS): 12-hour clock, two-digit years, <DIR>.
        {"01-15-24  09:07AM                 1234 Resumen Enero.xlsx", true, "Resumen Enero.xlsx",
            1234, false, false, "2024-01-15 09:07"},
        {"12-31-99  12:30PM       <DIR>          Archivo 1999", true, "Archivo 1999", 0, true,
            false, "1999-12-31 12:30"},
        {"03-02-2024  12:05AM          4294967296 medianoche.bin", true, "medianoche.bin",
            4294967296LL, false, false, "2024-03-02 00:05"},
        {"basura sin forma", false, "", 0, false, false, ""},
    };
    for (const CasoLinea &c : casos) {
        // Revisar's messages don't tell the cases apart, so the raw line is added to them.
        SCOPED_TRACE(c.linea);
        Revisar(ListadoFtp::LineaList(QString::fromUtf8(c.linea), ahora), c);
    }
}

TEST(ListadoFtp, LineasMlsd)
{
    // MLSD times are UTC while an entry holds local time, so the expected text follows the zone of
    // the machine running the test.
    const QDateTime utc(QDate(2024, 1, 15), QTime(12, 7), Qt::UTC);
    // A named variable because the table keeps its constData pointer; a temporary would be gone
    // before the loop reads it.
    const QByteArray local
        = utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toUtf8();
    // The name is what follows the first blank, so "gran de.bin" keeps its own blank and a line
    // without blanks gives no entry. Fact names and values match in any case. perm=r makes a file
    // read-only, while radfwMT, which has a w, does not. The cdir and pdir types are dropped by
    // type, whatever their name.
    const CasoLinea casos[] = {
        {"modify=20240115120700;perm=radfwMT;size=3000000000;type=file;unique=1; gran de.bin", true,
            "gran de.bin", 3000000000LL, false, false, local.constData()},
        {"type=dir;modify=20240115120700;perm=el; sub", true, "sub", 0, true, false,
            local.constData()},
        {"Type=File;Size=7;Modify=20240115120700;Perm=r; solo lectura.txt", true,
            "solo lectura.txt", 7, false, true, local.constData()},
        {"type=cdir;modify=20240115120700; /actual", false, "", 0, false, false, ""},
        {"type=pdir;modify=20240115120700; ..", false, "", 0, false, false, ""},
        {"sinblancos", false, "", 0, false, false, ""},
    };
    for (const CasoLinea &c : casos) {
        SCOPED_TRACE(c.linea);
        Revisar(ListadoFtp::LineaMlsd(QString::fromUtf8(c.linea)), c);
    }
    // A whole listing: CR LF ends, UTF-8 names, Windows-1252 when a line is no UTF-8.
    const auto entradas
        = ListadoFtp::Leer("type=file;size=1; a\xc3\xb1o.txt\r\ntype=file;size=2; ca\xf1"
                           "a.txt\r\n\r\n",
            true);
    // The empty last line gives no entry, hence 2. Byte F1 followed by "a" is not valid UTF-8, so
    // that line is read as Windows-1252 and F1 becomes ñ. The literal is split after \xf1 because
    // the "a" would otherwise count as another hexadecimal digit.
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].nombre, QStringLiteral("año.txt"));
    EXPECT_EQ(entradas[1].nombre, QStringLiteral("caña.txt"));
}

TEST(ListadoFtp, ListaConClavesSinDistinguirMayusculas)
{
    cDirList lista;
    lista.Add(cDirItem::ATTR_NORMAL | cDirItem::ATTR_READONLY, {}, {}, {}, 3000000000LL,
        QStringLiteral("Factura.PDF"));
    lista.Add(cDirItem::ATTR_DIRECTORY, {}, {}, {}, 0, QStringLiteral("sub"));
    // Equal to the first name except for case. It is added all the same and position 3 reaches it,
    // while a look-up by name finds the first one.
    lista.Add(cDirItem::ATTR_NORMAL, {}, {}, {}, 5, QStringLiteral("factura.pdf"));
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Item(1).FileSize, 3000000000LL);
    EXPECT_EQ(lista.Item(QStringLiteral("FACTURA.pdf")).Filename, QStringLiteral("Factura.PDF"));
    EXPECT_EQ(lista.Item(3).Filename, QStringLiteral("factura.pdf"));
    EXPECT_TRUE(lista.Item(QStringLiteral("SUB")).Directory);
    // Positions run from 1 to Count, so both 0 and 4 are outside.
    EXPECT_THROW(lista.Item(0), ErrorVB);
    EXPECT_THROW(lista.Item(4), ErrorVB);
    EXPECT_THROW(lista.Item(QStringLiteral("otro")), ErrorVB);
    // Nine slots of three characters, each with a letter or a dash: N is the fifth, R the seventh
    // and, below, D the third.
    EXPECT_EQ(TextoAtributos(lista.Item(1)), QStringLiteral(" -  -  -  -  N  -  R  -  - "));
    EXPECT_EQ(TextoAtributos(lista.Item(2)), QStringLiteral(" -  -  D  -  -  -  -  -  - "));
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST(ListadoFtp, FechasYMegabytes)
{
    // 1 January 1970 in UTC, as local time.
    const QDateTime local = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).toLocalTime();
    // Days since 30 December 1899 plus the fraction of the day. In UTC this is 25569; three hours
    // west it is 21:00 of the day before, 25568.875.
    const double esperado = QDate(1899, 12, 30).daysTo(local.date())
        + local.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_DOUBLE_EQ(FileTimeToDate(116444736000000000LL), esperado);
    EXPECT_DOUBLE_EQ(FileTimeToDate(-1), 0.0);

    // es-AR separators; below 1 MB no digit before the comma.
    EXPECT_EQ(cFTP::MuestraMB(524288, 1048576), QStringLiteral(",50 de 1,00 MB"));
    EXPECT_EQ(cFTP::MuestraMB(0, 0), QStringLiteral(",00 de ,00 MB"));
    // An MB is 1048576 bytes: 3000000000 / 1048576 = 2861.02, and 5368709120 gives exactly 5120.
    EXPECT_EQ(
        cFTP::MuestraMB(3000000000LL, 5368709120LL), QStringLiteral("2.861,02 de 5.120,00 MB"));
    // Unlike MuestraMB, this keeps the zero before the comma.
    EXPECT_EQ(SegundosVB(0.5), QStringLiteral("0,50"));
    EXPECT_EQ(SegundosVB(1234.567), QStringLiteral("1.234,57"));
    EXPECT_EQ(FechaGeneral(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
        QStringLiteral("05/03/2024 09:07:03"));
    // At midnight exactly the time is left out.
    EXPECT_EQ(
        FechaGeneral(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
}
