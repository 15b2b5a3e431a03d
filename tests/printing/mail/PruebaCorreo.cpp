/*
 * Checks the recipients proposed for mailing a voucher and the HTML footer file of the message.
 * Each test seeds its tables through Ejecutar before calling the function, whose result depends on
 * those rows.
 */
#include "ArchivoPie.h"
#include "Carpetas.h"
#include "MailsComprobante.h"
#include "SesionDePrueba.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class Correo : public SesionDePrueba
{
protected:
    Correo()
        : SesionDePrueba(false)
    { }
};

TEST_F(Correo, DestinatariosDelComprobante)
{
    // The C1 row with an empty EMAIL has every mark set, so it would add a stray separator if it
    // were not skipped. O'NEIL checks that an apostrophe in the account does not break the lookup.
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CONTACTOS (CUENTAREL, EMAIL, MAILPGCB, MAILOT, MAILOC) VALUES "
        "('C1', 'a@x', 1, 0, 0), ('C1', 'b@x', 1, 1, 0), ('C1', 'c@x', 0, 1, 1), "
        "('C1', '', 1, 1, 1), ('O''NEIL', 'o@x', 1, 0, 0);"
        "INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('C1', ' cuenta@x; '), ('C2', 'c2@x')"));
    struct Caso
    {
        const char *tc;
        const char *cuenta;
        const char *esperado;
    };
    // c@x has MAILOT and MAILOC set but MAILPGCB at 0, and is expected for neither OT nor OC: a
    // type's own mark counts only together with MAILPGCB.
    const Caso casos[] = {
        {"FC", "C1", "a@x;b@x"},
        {"cb", "C1", "a@x;b@x"}, // the payment family in any case
        {"OT", "C1", "b@x"}, // c@x is marked for work orders only: not proposed
        {"OC", "C1", "cuenta@x"}, // nobody qualifies: the account's address, without its ";"
        {"FC", "C2", "c2@x"},
        {"FC", "C3", ""},
        {"PG", "O'NEIL", "o@x"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ObtieneMailsComprobante(QString::fromUtf8(c.tc), QString::fromUtf8(c.cuenta)),
            QString::fromUtf8(c.esperado))
            << c.tc << " " << c.cuenta;
}

TEST_F(Correo, PieDelMensaje)
{
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                            "'NOMBRE', 'Pérez & <Hijos>')"));
    QString archivo;
    GeneraArchivoPie(archivo);
    EXPECT_EQ(
        QFileInfo(archivo).absolutePath(), QFileInfo(Carpetas::Temporal()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(archivo).fileName(), QStringLiteral("PiePag.htm"));
    EXPECT_EQ(QFileInfo(Carpetas::Temporal()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions{});
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented letter is the single byte E9, not the UTF-8 pair C3 A9, so the comparison is
    // made on raw bytes.
    EXPECT_EQ(f.readAll(),
        QByteArray(
            "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<BR>\r\n<B>P\xE9rez &amp; &lt;Hijos&gt;"
            "</B><BR>\r\n<BR>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n"));
    // The same QFile is opened again below, and open fails on a file that is still open.
    f.close();
    // Replaced on every call.
    Ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Otra' WHERE CLAVE = 'NOMBRE'"));
    QString otra;
    GeneraArchivoPie(otra);
    EXPECT_EQ(otra, archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<B>Otra</B><BR>\r\n"));
}

} // namespace
