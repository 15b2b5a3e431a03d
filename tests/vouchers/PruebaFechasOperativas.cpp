/*
 * Checks which operating dates the configured window lets through and which letter a voucher gets.
 * The date tests first write both bounds into TA_CONFIGURACION, then call ValidarFechaOperativa,
 * with the notices expected for a broken bound scripted beforehand. The letter test passes the
 * moment explicitly to reach both sides of the cut-over.
 */
#include "BaseNumeracion.h"
#include "DialogosGuion.h"
#include "FechasOperativas.h"

namespace {

class FechasOperativas : public BaseNumeracion
{
protected:
    // Rewrites both bounds with plain updates, so the two configuration rows must already exist;
    // no row is inserted. FormatoSql has to supply the quotes, since the statement puts none
    // around %1.
    static void Ventana(const QString &desde, const QString &hasta)
    {
        Ejecutar(
            QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = %1 WHERE CLAVE = 'FECHAOPERDESDE'")
                .arg(Bd().FormatoSql(desde)));
        Ejecutar(
            QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = %1 WHERE CLAVE = 'FECHAOPERHASTA'")
                .arg(Bd().FormatoSql(hasta)));
    }
    // The text must fit the pattern exactly, leading zeros included; otherwise Qt returns an
    // invalid QDateTime.
    static QDateTime Momento(const char *texto)
    {
        return QDateTime::fromString(
            QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy HH:mm"));
    }
};

TEST_F(FechasOperativas, LaVentanaIncluyeSusDosDias)
{
    Ventana(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
    GuionDialogos guion; // no message is expected
    const struct
    {
        const char *momento;
        bool dentro;
    } casos[] = {
        {"01/03/2024 00:00", true},
        {"15/03/2024 18:30", true},
        {"31/03/2024 00:00", true},
        {"31/03/2024 10:00", false}, // the last day counts at midnight
        {"29/02/2024 23:59", false},
        {"01/04/2024 00:00", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidarFechaOperativa(Momento(c.momento)), c.dentro) << c.momento;
}

TEST_F(FechasOperativas, UnaConfiguracionRotaSeAvisaYCuentaComoDiaCero)
{
    // An empty start counts as day zero, so 01/01/1950 is inside, while the end still holds and
    // keeps 01/04/2024 out.
    Ventana(QString(), QStringLiteral("31/03/2024"));
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK,
            QStringLiteral("Verifique la configuración FECHA DESDE en Fechas Operativas Posibles"));
        EXPECT_TRUE(ValidarFechaOperativa(Momento("01/01/1950 00:00")));
        EXPECT_EQ(guion->Mostrados().front().titulo, QStringLiteral("AVISO AL OPERADOR"));
        EXPECT_EQ(guion->Mostrados().front().botones, vb::Critical);
        // On every call while it stays broken.
        guion->MsgBox(vb::OK, QStringLiteral("FECHA DESDE"));
        EXPECT_FALSE(ValidarFechaOperativa(Momento("01/04/2024 00:00")));
    }
    // The unreadable end becomes day zero, which puts 15/03/2024 after it.
    Ventana(QStringLiteral("01/03/2024"), QStringLiteral("treinta"));
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK,
            QStringLiteral("Verifique la configuración FECHA HASTA en Fechas Operativas Posibles"));
        EXPECT_FALSE(ValidarFechaOperativa(Momento("15/03/2024 00:00")));
    }
    // With both rows gone, both bounds are day zero, 30/12/1899, so that midnight is inside and
    // each bound gives its own notice.
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'FECHAOPER%'"));
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("FECHA DESDE"));
        guion->MsgBox(vb::OK, QStringLiteral("FECHA HASTA"));
        EXPECT_TRUE(ValidarFechaOperativa(QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
    }
}

TEST_F(FechasOperativas, LetraDelComprobante)
{
    // One minute apart: issuer 1 with customer 5 gives B at the first moment and A at the second.
    // Customer 1 gives A before the cut-over too, and an issuer other than 1 gives C even when
    // empty.
    const QDateTime antes = Momento("30/06/2021 23:59");
    const QDateTime corte = Momento("01/07/2021 00:00");
    const struct
    {
        const char *emisor;
        const char *cliente;
        QDateTime ahora;
        const char *letra;
    } casos[] = {
        {"2", "1", corte, "C"},
        {"", "1", corte, "C"},
        {"1", "1", antes, "A"},
        {"1", "5", antes, "B"},
        {"1", "5", corte, "A"},
        {"1", "   5", corte.addYears(3), "A"},
        {"1", "4", corte, "B"},
        {"1", "7", corte, "B"},
        {"1", "", corte, "B"},
        {" 1", "01", antes, "A"}, // read by the leading number
        {"1x", "6", antes, "B"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LetraComprobante(
                      QString::fromLatin1(c.emisor), QString::fromLatin1(c.cliente), c.ahora),
            QString::fromLatin1(c.letra))
            << c.emisor << "/" << c.cliente;
    // The server's clock decides: today is past the cut-over.
    EXPECT_EQ(LetraComprobante(QStringLiteral("1"), QStringLiteral("5")), QStringLiteral("A"));
}

} // namespace
