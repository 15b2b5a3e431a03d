#include "MovimientoCaja.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Movimiento : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        Sesion::Actual().gCantidadDecimales = u"2"_s;
    }
    // An expense of the demo's open trip, paid from the cash account.
    static MovimientoCaja Gasto(const QString &importe = u"1500"_s)
    {
        MovimientoCaja m;
        m.tc = u"EGRC"_s;
        m.sucursal = u"0001"_s;
        m.numero = u"00000041"_s;
        m.letra = u"X"_s;
        m.fecha = u"15/03/2031"_s;
        m.importe = importe;
        m.cuenta = u" 1110101 "_s;
        m.cuentaContra = u"5110001"_s;
        m.observaciones = u"Gastos Reparto 000100000002X O'Brien"_s;
        m.tipo = u"Egresos"_s;
        m.unidadNegocio = u"   1 CASA CENTRAL"_s;
        m.recepcion = u"000100000002X"_s;
        m.caja = u"1"_s;
        m.usuario = u"DEMO"_s;
        return m;
    }
    static NumerosMovimiento Numeros()
    {
        return {u"3"_s, 7, 1, u"CJ  "_s, u"Contable"_s, u"15/03/2031 10:20:30"_s};
    }
    // The first entry line's columns of a recorded movement, by name.
    QStringList Linea(int secuencia, const QString &columnas)
    {
        const auto filas = FilasEn(Bd(),
            u"SELECT "_s + columnas
                + u" FROM MV_ASIENTOS WHERE TC = 'EGRC' AND NUMERO = "
                  "'00000041' AND SECUENCIA = "_s
                + QString::number(secuencia));
        return filas.isEmpty() ? QStringList() : filas.first();
    }
};

} // namespace

// The statements of an expense, in order, with an empty entry after each: line 1 on the
// cash account (credit), line 2 on the imputation account (debit), the trip link and the
// book's statements. Apostrophes leave the concept; dates are date literals.
TEST_F(Movimiento, ListaDeSentenciasDeUnGasto)
{
    const auto lista = SentenciasMovimiento(Gasto(), Numeros());
    ASSERT_TRUE(lista);
    const QString columnas = u"(Fecha,MES_OPERATIVO,[NUMERO ASIENTO],CUENTA,Secuencia,CabImporte,"
                             "FechaSubdiario,[DEBE-HABER],Importe,Periodo,TC,Sucursal,Numero,"
                             "Letra,Tipo_Reg,Detalle,Moneda,Cotizacion,Cpte_Origen,IdCajas,"
                             "UNegocio,USUARIO_LOGEADO,Fechahora_Grabacion)"_s;
    const auto linea = [&](const char *cuenta, int secuencia, const char *lado) {
        return u"INSERT INTO MV_ASIENTOS "_s + columnas
            + u" VALUES ('2031-03-15 00:00:00','3',7,'%1',%2,1500,'2031-03-15 00:00:00','%3',"
              "1500,'1','EGRC','0001','00000041','X','CJ  ','Gastos Reparto 000100000002X "
              "OBrien','   1',1,'000100000002X','   1','   1','DEMO','2031-03-15 10:20:30')"_s
                  .arg(QString::fromUtf8(cuenta))
                  .arg(secuencia)
                  .arg(QString::fromUtf8(lado));
    };
    const QString vinculo
        = u"\r insert into mv_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, "
          "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
          "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values('5110001', 'VJ'  , '0001' , "
          "'00000002' , 'X' , 'EGRC' , '0001' , '00000041' , 'X' , 0 , '000100000002X' , "
          "'000100000041X' , '0') "_s;
    ASSERT_EQ(lista->size(), 9) << lista->join(u"\n"_s).toStdString();
    EXPECT_EQ((*lista)[0], QString());
    EXPECT_EQ((*lista)[1], linea("1110101", 1, "H"));
    EXPECT_EQ((*lista)[2], QString());
    EXPECT_EQ((*lista)[3], linea("5110001", 2, "D"));
    EXPECT_EQ((*lista)[5], vinculo);
    EXPECT_EQ((*lista)[7],
        u" UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 42 WHERE CODIGO = 'EGRC' AND TALONARIO=1 AND "
        "(X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 42)\r\n INSERT INTO "
        "V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES "
        "('EGRC','0001','00000041','X')\r\n"_s);
    EXPECT_EQ((*lista)[8], QString());
}

// Sides follow the movement type only; the sign stays in CabImporte; the VAT-book block
// rides on line 1 alone, negated for a credit note, rates as entered, the purchase branch
// and number padded with zeros.
TEST_F(Movimiento, LadosSignoYLibroIvaGrabados)
{
    struct Caso
    {
        const char *tipo;
        const char *importe;
        const char *tcLibro; // empty: no VAT-book data
        QStringList linea1; // [DEBE-HABER], CABIMPORTE, IMPORTE
        QStringList linea2;
        QStringList libro; // LIVA_TC, LIVA_SUC, LIVA_NRO, LIVA_TOTAL, LIVA_IMPNETOGRAV,
                           // LIVA_IMPIVA, LIVA_ALICIVA, LIVA_IMPNETONGRAV, CABCUENTA, LIVA_TIPO
    };
    const Caso casos[] = {
        {"Egresos", "1500", "", {"H", "1500", "1500"}, {"D", "1500", "1500"}, {}},
        {"Egresos", "-1500", "", {"H", "-1500", "1500"}, {"D", "-1500", "1500"}, {}},
        {"ingresos", "250,50", "", {"D", "250,5", "250,5"}, {"H", "250,5", "250,5"}, {}},
        {"otro", "0", "", {"H", "0", "0"}, {"D", "0", "0"}, {}},
        {"Egresos", "126", "FCC", {"H", "126", "126"}, {"D", "126", "126"},
            {"FCC", "0012", "00000345", "126", "100", "21", "21", "5", "1110101", "Compras"}},
        {"Egresos", "126", "ncc", {"H", "126", "126"}, {"D", "126", "126"},
            {"ncc", "0012", "00000345", "-126", "-100", "-21", "21", "-5", "1110101", "Compras"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.importe + " " + k.tcLibro);
        Ejecutar(u"DELETE FROM MV_ASIENTOS WHERE TC = 'EGRC' AND NUMERO = '00000041'"_s);
        Ejecutar(u"DELETE FROM V_MV_CTROL_CPTE WHERE NUMERO = '00000041'"_s);
        Ejecutar(u"DELETE FROM MV_APLICACION WHERE NUMERO_ORIGEN = '00000041'"_s);
        MovimientoCaja m = Gasto(QString::fromUtf8(k.importe));
        m.tipo = QString::fromUtf8(k.tipo);
        if (*k.tcLibro) {
            CajasLibroIva c;
            c[liva::CuentaDesc] = u"KIOSCO DON PEDRO"_s;
            c[liva::CONDIVA] = u"   1"_s;
            c[liva::ivacuit] = u"20-12345678-6"_s;
            c[liva::AlicIva] = u"21,00"_s;
            c[liva::ImporteIVA] = u"21,00"_s;
            c[liva::ImpuestoInt] = u"5,00"_s;
            c[liva::NetoGravado] = u"100,00"_s;
            c[liva::TOTAL2] = u"126,00"_s;
            c[liva::LIVA_TC] = QString::fromUtf8(k.tcLibro);
            c[liva::LIVA_SUC] = u"12"_s;
            c[liva::LIVA_NRO] = u"345"_s;
            c[liva::LIVA_LET] = u"x"_s;
            m.libroIva = c;
        }
        const auto g = GrabarMovimiento(m);
        ASSERT_EQ(g.resultado, GrabacionMovimiento::Resultado::Grabado)
            << g.descripcion.toStdString();
        EXPECT_EQ(Linea(1, u"[DEBE-HABER], CABIMPORTE, IMPORTE"_s), k.linea1);
        EXPECT_EQ(Linea(2, u"[DEBE-HABER], CABIMPORTE, IMPORTE"_s), k.linea2);
        const QString libro
            = u"LIVA_TC, LIVA_SUC, LIVA_NRO, LIVA_TOTAL, LIVA_IMPNETOGRAV, "
              "LIVA_IMPIVA, LIVA_ALICIVA, LIVA_IMPNETONGRAV, CABCUENTA, LIVA_TIPO"_s;
        if (k.libro.isEmpty())
            EXPECT_EQ(Linea(1, libro), QStringList(10, u"<null>"_s));
        else
            EXPECT_EQ(Linea(1, libro), k.libro);
        EXPECT_EQ(Linea(2, libro), QStringList(10, u"<null>"_s)) << "line 2 never carries it";
    }
}

// Every box of the VAT-book dialog lands in its own column of line 1, a credit note's
// amounts negated and its rates not; the dialog's own total and date are not read.
TEST_F(Movimiento, CadaCajaDelLibroIvaEnSuColumna)
{
    MovimientoCaja m = Gasto(u"217,10"_s);
    CajasLibroIva c;
    const char *valores[liva::Cantidad] = {"FERRETERIA EL TORNILLO", "   1", "30-71234567-4", "21",
        "21,10", "10,5", "6,20", "27", "8,30", "2,5", "10,40", "11,50", "100,60", "13,70", "14,80",
        "15,90", "999", "217,10", "NCC", "12", "345", "B", "01/01/2020"};
    for (int i = 0; i < liva::Cantidad; ++i)
        c[i] = QString::fromUtf8(valores[i]);
    m.libroIva = c;
    const auto g = GrabarMovimiento(m);
    ASSERT_EQ(g.resultado, GrabacionMovimiento::Resultado::Grabado) << g.descripcion.toStdString();
    const struct
    {
        const char *columna;
        const char *valor;
    } columnas[] = {
        {"CABCUENTA", "1110101"},
        {"CABNOMBRE", "FERRETERIA EL TORNILLO"},
        {"CABCUIT", "30-71234567-4"},
        {"CABCONDIVA", "1"}, // boxes are read trimmed
        {"LIVA_SUC", "0012"},
        {"LIVA_NRO", "00000345"},
        {"LIVA_LET", "B"},
        {"LIVA_TIPO", "Compras"},
        {"LIVA_TC", "NCC"},
        {"LIVA_TOTAL", "-217,1"},
        {"LIVA_IMPNETOGRAV", "-100,6"},
        {"LIVA_IMPNETONGRAV", "-25,2"},
        {"LIVA_IMPIVA", "-21,1"},
        {"LIVA_IMPIVA2", "-8,3"},
        {"LIVA_IMPIVA3", "-10,4"},
        {"LIVA_ALICIVA", "21"},
        {"LIVA_ALICIVA2", "27"},
        {"LIVA_ALICIVA3", "2.5"},
        {"LIVA_IMPIVAREC", "-6,2"},
        {"LIVA_ALICIVAREC", "10.5"},
        {"LIVA_RET_IBTOS", "-15,9"},
        {"LIVA_RET_PERC", "-14,8"},
    };
    for (const auto &k : columnas)
        EXPECT_EQ(Linea(1, QString::fromUtf8(k.columna)), QStringList{QString::fromUtf8(k.valor)})
            << k.columna;
    EXPECT_EQ(Linea(1, u"strftime('%Y-%m-%d', FECHA)"_s), QStringList{u"2031-03-15"_s});
}

// A real recording: two lines of one entry, the trip link, the control row and the book
// moved past the number, all or nothing.
TEST_F(Movimiento, GrabaEnUnaTransaccionYAvanzaElTalonario)
{
    const int asientos = Cuenta(u"FROM MV_ASIENTOS"_s);
    const auto g = GrabarMovimiento(Gasto());
    ASSERT_EQ(g.resultado, GrabacionMovimiento::Resultado::Grabado) << g.descripcion.toStdString();
    EXPECT_EQ(Cuenta(u"FROM MV_ASIENTOS"_s), asientos + 2);
    EXPECT_TRUE(FilasSon(u"SELECT CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, NUMERO_ORIGEN, "
                         "IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION WHERE "
                         "NUMERO_ORIGEN = '00000041'"_s,
        {{"5110001", "VJ", "0001", "00000002", "X", "EGRC", "00000041", "000100000002X",
            "000100000041X", "0"}}));
    EXPECT_EQ(Cuenta(u"FROM V_MV_CTROL_CPTE WHERE TC = 'EGRC' AND NUMERO = '00000041'"_s), 1);
    EXPECT_EQ(Uno(u"SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'EGRC'"_s), u"42"_s);
    // Both lines share one entry number, the next of its sequence.
    EXPECT_EQ(Uno(u"SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE NUMERO = "
                  "'00000041'"_s),
        u"1"_s);
}

// The same number recorded again (another desk took it) is a duplicate and writes
// nothing; an empty account stops before any statement runs.
TEST_F(Movimiento, DuplicadoYCuentasFaltantesNoEscribenNada)
{
    ASSERT_EQ(GrabarMovimiento(Gasto()).resultado, GrabacionMovimiento::Resultado::Grabado);
    const int asientos = Cuenta(u"FROM MV_ASIENTOS"_s);
    const int aplicaciones = Cuenta(u"FROM MV_APLICACION"_s);
    EXPECT_EQ(GrabarMovimiento(Gasto()).resultado, GrabacionMovimiento::Resultado::Duplicado);
    EXPECT_EQ(Cuenta(u"FROM MV_ASIENTOS"_s), asientos);
    EXPECT_EQ(Cuenta(u"FROM MV_APLICACION"_s), aplicaciones);

    MovimientoCaja sinCuenta = Gasto();
    sinCuenta.numero = u"00000050"_s;
    sinCuenta.cuentaContra = u"  "_s;
    EXPECT_EQ(GrabarMovimiento(sinCuenta).resultado, GrabacionMovimiento::Resultado::FaltanCuentas);
    EXPECT_FALSE(SentenciasMovimiento(sinCuenta, Numeros()));
    EXPECT_EQ(Cuenta(u"FROM MV_ASIENTOS"_s), asientos);
}
