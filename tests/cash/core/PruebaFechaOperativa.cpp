#include "DialogosGuion.h"
#include "FechaOperativaCaja.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FechaOperativa : public SesionDePrueba
{
protected:
    // Sales vouchers of the demo are replaced by one on the given day.
    void VentaEl(const QString &diaIso)
    {
        Ejecutar(u"DELETE FROM V_MV_CPTE"_s);
        Ejecutar(u"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA) VALUES "
                 "('FC  ', '000100000099A', 0, '"_s
            + diaIso + u" 15:30:00')"_s);
    }
    void Cerrado(const QString &diaIso, const QString &usuario = u"'CAJERO'"_s,
        const QString &fechaHora = u"NULL"_s)
    {
        Ejecutar(u"INSERT INTO V_MV_COMANDACAB (FECHA, CERRADA, USUARIO, FECHAHORA) VALUES ('"_s
            + diaIso + u" 00:00:00', 1, "_s + usuario + u", "_s + fechaHora + u")"_s);
    }
};

} // namespace

// The day comes back as a date, so years after 2029 stay in this century; closed days are
// passed over; the day is registered, open, once.
TEST_F(FechaOperativa, UltimaFechaSaltaDiasCerradosYNoCambiaDeSiglo)
{
    VentaEl(u"2031-03-14"_s);
    EXPECT_EQ(UltimaFechaConMov(), QDate(2031, 3, 14));
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 0) << "the day of the last sale registers nothing";
    Cerrado(u"2031-03-14"_s);
    Cerrado(u"2031-03-15"_s);
    EXPECT_EQ(UltimaFecha(), QDate(2031, 3, 16));
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB WHERE FECHA = '2031-03-16 00:00:00' AND CERRADA IS "
                     "NULL AND USUARIO IS NULL AND FECHAHORA IS NULL"_s),
        1);
    EXPECT_EQ(UltimaFecha(), QDate(2031, 3, 16));
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 3);

    Ejecutar(u"DELETE FROM V_MV_CPTE"_s);
    EXPECT_EQ(UltimaFechaConMov(), QDate::currentDate()) << "without sales: the server's day";
}

// A failing step goes to the error box: Abortar returns the day worked out so far,
// Ignorar goes on with the next step (the insert's outcome is not looked at).
TEST_F(FechaOperativa, UltimaFechaPreguntaPorElPasoQueFalla)
{
    VentaEl(u"2031-03-14"_s);
    Ejecutar(u"ALTER TABLE V_MV_COMANDACAB RENAME TO DIAS_APARTE"_s);
    for (const int respuesta : {vb::Abort, vb::Ignore}) {
        GuionDialogos guion;
        guion->MsgBox(respuesta, u"Ha ocurrido el Siguiente Error"_s);
        EXPECT_EQ(UltimaFecha(), QDate(2031, 3, 14)) << respuesta;
        EXPECT_FALSE(guion->Pendientes());
    }
    Ejecutar(u"ALTER TABLE DIAS_APARTE RENAME TO V_MV_COMANDACAB"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 0);
}

TEST(FechaOperativaHoras, HorasCuentaLimitesDeHora)
{
    const QDateTime base(QDate(2030, 1, 1), QTime(23, 59));
    EXPECT_EQ(HorasEntre(base, QDateTime(QDate(2030, 1, 2), QTime(0, 0))), 1);
    EXPECT_EQ(HorasEntre(QDateTime(QDate(2030, 1, 1), QTime(10, 0)),
                  QDateTime(QDate(2030, 1, 2), QTime(10, 59))),
        24);
    EXPECT_EQ(HorasEntre(QDateTime(QDate(2030, 1, 1), QTime(10, 59)),
                  QDateTime(QDate(2030, 1, 2), QTime(11, 0))),
        25);
}

// The sales closing and a closed day reject the date; an open pending day and an old
// cash closing only warn.
TEST_F(FechaOperativa, ValidaFhOperativaRechazaYAvisa)
{
    Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES "
             "('DATOS', 'CIERREVENTAS', '10/03/2031', 0)"_s);
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK, u"debe ser mayor al cierre de ventas: 10/03/2031"_s);
        EXPECT_FALSE(ValidaFhOperativa(QDate(2031, 3, 10)));
    }
    Cerrado(u"2031-03-12"_s, u"NULL"_s, u"'2031-03-12 21:00:00'"_s);
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK,
            u"se encuentra cerrada!!!\r\n\r\nDatos de Cierre:\r\nUsuario: \r\nFecha: 12/03/2031 21:00:00"_s);
        EXPECT_FALSE(ValidaFhOperativa(QDate(2031, 3, 12)));
    }
    // No other open day: the pending day is today, so a later day warns; the closing of
    // 2031 lies in the future, which is no warning.
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK,
            u"debe cerrar el dia "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"!!!"_s);
        EXPECT_TRUE(ValidaFhOperativa(QDate(2031, 3, 13)));
    }
    Ejecutar(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CIERREVENTAS'"_s);
    Ejecutar(u"UPDATE V_MV_COMANDACAB SET FECHAHORA = datetime('now', 'localtime', '-2 days')"_s);
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK, u"hace mas de 24 horas"_s);
        EXPECT_TRUE(ValidaFhOperativa(QDate::currentDate()));
    }
}

// The 24-hour warning counts with one reading of the server's clock and shows the moment of
// a second reading.
TEST_F(FechaOperativa, AvisoDeCierreViejoLeeElRelojDelServidorDosVeces)
{
    Ejecutar(u"INSERT INTO V_MV_COMANDACAB (FECHA, CERRADA, USUARIO, FECHAHORA) VALUES "
             "('2031-03-17 00:00:00', 1, 'CAJERO', '2031-03-18 09:00:00'), "
             "('2031-03-25 00:00:00', NULL, NULL, NULL)"_s);
    struct Caso
    {
        QList<QDateTime> lecturas;
        QString aviso; // empty: no warning
    };
    const QDate dia(2031, 3, 19);
    const std::vector<Caso> casos = {
        {{QDateTime(dia, QTime(10, 0)), QDateTime(dia, QTime(10, 0, 1))},
            u" Ultimo cierre: 18/03/2031 09:00:00\r\n Dato Actual: 19/03/2031 10:00:01"_s},
        {{QDateTime(dia, QTime(9, 59, 59)), QDateTime(dia, QTime(10, 0))}, QString()},
    };
    for (const Caso &caso : casos) {
        int leidas = 0;
        const auto anterior = FijarRelojFechaOperativa(
            [&] { return caso.lecturas.at(std::min<int>(leidas++, caso.lecturas.size() - 1)); });
        GuionDialogos guion;
        if (!caso.aviso.isEmpty())
            guion->MsgBox(vb::OK, caso.aviso);
        EXPECT_TRUE(ValidaFhOperativa(QDate(2031, 3, 20)));
        FijarRelojFechaOperativa(anterior);
        EXPECT_FALSE(guion->Pendientes()) << caso.aviso.toStdString();
        EXPECT_EQ(leidas, caso.aviso.isEmpty() ? 1 : 2) << caso.aviso.toStdString();
    }
}
