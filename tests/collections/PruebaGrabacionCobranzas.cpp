#include "AsientosContables.h"
#include "BaseGrabacion.h"
#include "Dll_Display.h"
#include "GrabacionCobranzas.h"
#include "Lbf_CtrlDisplay.h"
#include "NumeracionComprobantes.h"
#include "RegistroCobranza.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QString Viaje2 = QStringLiteral("000100000002X");
const QString CajaPesos = QStringLiteral("1110101");

FilaCobranza Fila(const char *tipo, const char *id, const char *cuenta, const char *importe,
    const char *saldo, const char *cobrado, bool marcada = true)
{
    FilaCobranza f;
    f.marcada = marcada;
    f.clave = QStringLiteral("d") + QString::fromLatin1(tipo).leftJustified(4)
        + QString::fromLatin1(id) + QString::fromLatin1(cuenta);
    const QString documento = QString::fromLatin1(id);
    f.datos.documento = {QString::fromLatin1(tipo), documento.mid(0, 4), documento.mid(4, 8),
        documento.mid(12), QString::fromLatin1(cuenta)};
    f.datos.importe = clsUtilidades::ValorMoneda(QString::fromLatin1(importe));
    f.datos.saldo = clsUtilidades::ValorMoneda(QString::fromLatin1(saldo));
    f.datos.cobrado = clsUtilidades::ValorMoneda(QString::fromLatin1(cobrado));
    f.datos.concepto = QStringLiteral("Cob. ") + QString::fromLatin1(tipo) + QLatin1Char(' ')
        + QString::fromLatin1(id);
    return f;
}

// The demo trip's four vouchers, each collected for its whole balance, and its totals row.
std::vector<FilaCobranza> FilasViaje()
{
    FilaCobranza totales;
    totales.clave = QStringLiteral("mFC  000100000103A1130004");
    return {Fila("FC", "000100000101A", "1130001", "1.500,00", "1.500,00", "1.500,00"),
        Fila("FC", "000100000102A", "1130002", "800,00", "500,00", "500,00"),
        Fila("FP", "000100000201X", "1130003", "2.300,00", "2.300,00", "2.300,00"),
        Fila("FC", "000100000103A", "1130004", "650,00", "650,00", "650,00"), totales};
}

class GrabacionPrueba : public BaseGrabacion
{
protected:
    EntradaGrabacion Entrada(std::vector<FilaCobranza> filas) const
    {
        EntradaGrabacion e;
        e.filas = std::move(filas);
        e.cuentaCaja = CajaPesos;
        e.guia = Viaje2;
        e.fechaCobranza
            = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        e.modoViaje = true;
        e.cobrarHabilitado = true;
        e.unegocio = QStringLiteral("1");
        e.huboError = true; // as the trip load leaves it
        return e;
    }

    static int LineasRecibo(const QString &tipo, const QString &numero)
    {
        return Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = '%1' AND SUCURSAL = '0001' AND "
                                     "NUMERO = '%2' AND LETRA = 'X'")
                          .arg(tipo, numero));
    }
    static QString UltimoNumero(const QString &tipo)
    {
        return Uno(
            QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1'").arg(tipo));
    }
    static bool EnTransaccion() { return Bd().Conexion().EnTransaccion(); }
};

TEST_F(GrabacionPrueba, CadaComprobanteMarcadoEsUnReciboEnSuTransaccion)
{
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QStringList vistas;
    EntradaGrabacion entrada = Entrada(FilasViaje());
    entrada.alAgregarDetalle = [&vistas](const QString &linea) { vistas << linea; };

    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(entrada);

    EXPECT_FALSE(r.ignorada);
    EXPECT_FALSE(r.huboError);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.unegocio, QStringLiteral("   1"));
    struct Esperado
    {
        int fila;
        const char *tipo;
        const char *numero;
        qint32 asiento;
        const char *cuenta;
        const char *tco;
        const char *idOrigen;
    };
    // One entry sequence (register CB) for CBCT and CBFP, in list order.
    const Esperado esperados[] = {{0, "CBCT", "00000002", 2, "1130001", "FC", "000100000101A"},
        {1, "CBCT", "00000003", 3, "1130002", "FC", "000100000102A"},
        {2, "CBFP", "00000001", 4, "1130003", "FP", "000100000201X"},
        {3, "CBCT", "00000004", 5, "1130004", "FC", "000100000103A"}};
    ASSERT_EQ(r.recibos.size(), std::size(esperados));
    for (size_t i = 0; i < std::size(esperados); ++i) {
        const Esperado &e = esperados[i];
        const QString tipo = QString::fromLatin1(e.tipo);
        const QString numero = QString::fromLatin1(e.numero);
        EXPECT_EQ(r.recibos[i].fila, e.fila);
        EXPECT_EQ(r.recibos[i].tipo, tipo);
        EXPECT_EQ(r.recibos[i].numero, QStringLiteral("0001") + numero + QStringLiteral("X"));
        EXPECT_EQ(r.recibos[i].numeroAsiento, e.asiento);
        const QString linea = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = '%1' AND NUMERO = '%2'")
                                  .arg(tipo, numero);
        EXPECT_EQ(Cuenta(linea), 2) << e.tipo << e.numero;
        EXPECT_EQ(Uno(QStringLiteral("SELECT SUM(CASE WHEN [Debe-Haber] = 'D' THEN IMPORTE ELSE "
                                     "-IMPORTE END)")
                      + linea),
            QStringLiteral("0"));
        EXPECT_EQ(
            Uno(QStringLiteral("SELECT CUENTA") + linea + QStringLiteral(" AND SECUENCIA = 1")),
            CajaPesos);
        EXPECT_EQ(
            Uno(QStringLiteral("SELECT CUENTA") + linea + QStringLiteral(" AND SECUENCIA = 2")),
            QString::fromLatin1(e.cuenta));
        EXPECT_EQ(Uno(QStringLiteral("SELECT DISTINCT [NUMERO ASIENTO]") + linea),
            QString::number(e.asiento));
        EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = '%1' AND NUMERO = '%2' AND "
                                        "TCO_ORIGEN = '%3' AND SUCURSAL_ORIGEN || NUMERO_ORIGEN || "
                                        "LETRA_ORIGEN = '%4'")
                             .arg(tipo, numero, QString::fromLatin1(e.tco),
                                 QString::fromLatin1(e.idOrigen))),
            1);
        EXPECT_EQ(
            Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '0001%2X' "
                                  "AND CUENTA = '%3'")
                       .arg(tipo, numero, QString::fromLatin1(e.cuenta))),
            1);
        EXPECT_EQ(
            Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = 'VJ' AND IDCOMPROBANTE = '%1' "
                                  "AND TCO_ORIGEN = '%2' AND IDCOMPROBANTE_ORIGEN = '0001%3X'")
                       .arg(Viaje2, tipo, numero)),
            1);
    }
    // The books moved after each commit; nothing is left to collect on the trip.
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("5"));
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBFP")), QStringLiteral("2"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM VE_CPTES_IMPAGOS WHERE SUCURSAL || NUMERO || LETRA IN "
                                    "('000100000101A','000100000102A','000100000201X',"
                                    "'000100000103A')")),
        0);

    // Three reception-detail lines per receipt, shown as they were composed.
    ASSERT_EQ(r.detalleRecepcion.size(), 12);
    EXPECT_EQ(vistas, r.detalleRecepcion);
    EXPECT_EQ(r.detalleRecepcion.mid(0, 3),
        QStringList(
            {QStringLiteral("CBCT000100000002X   1500"), QStringLiteral("CBCT000100000002X   1500"),
                QStringLiteral("CBCT000100000002X   1,5")}));
    EXPECT_EQ(r.detalleRecepcion[6], QStringLiteral("CBFP000100000001X   2300"));

    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Aviso al operador!!!"));
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::OKOnly | vb::Question);
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    EXPECT_FALSE(EnTransaccion());
    EXPECT_FALSE(GrabacionCobranzas::EnCurso());
}

// A receipt with cents, a cash register taken from the user's row and every column of
// what it wrote.
TEST_F(GrabacionPrueba, UnReciboConCentavosColumnaPorColumna)
{
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    auto &s = Sesion::Actual();
    s.gUsuario = QStringLiteral("COBRADOR");
    s.gCaja.clear();
    std::vector<FilaCobranza> filas
        = {Fila("FC", "000100000102A", "1130002", "800,00", "500,00", "150,55")};
    filas[0].datos.concepto = QStringLiteral("Pago parcial de D'Angelo");
    EntradaGrabacion entrada = Entrada(filas);
    entrada.fechaCobranza = QStringLiteral("20/%1/%2 09:15:00")
                                .arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0'))
                                .arg(QDate::currentDate().year());
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(entrada);
    ASSERT_EQ(r.recibos.size(), 1u);
    EXPECT_EQ(s.gCaja, QStringLiteral("    "));

    // Fitted to 100 first, then without its apostrophe.
    const QString concepto
        = clsUtilidades::AlinearIzquierda(QStringLiteral("Pago parcial de DAngelo"), 99);
    const QDateTime fecha = QDateTime(
        QDate(QDate::currentDate().year(), QDate::currentDate().month(), 20), QTime(9, 15));
    Recordset rs;
    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = 'CBCT' AND NUMERO = "
                                       "'00000002' ORDER BY SECUENCIA"),
        rs);
    for (int secuencia = 1; secuencia <= 2; ++secuencia) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Valor(QStringLiteral("FECHA")).toDateTime(), fecha);
        EXPECT_EQ(rs.Valor(QStringLiteral("FECHASUBDIARIO")).toDateTime(), fecha);
        EXPECT_EQ(rs.Valor(QStringLiteral("MES_OPERATIVO")).toInt(), QDate::currentDate().month());
        EXPECT_EQ(rs.Valor(QStringLiteral("NUMERO ASIENTO")).toInt(), 2);
        EXPECT_EQ(rs.Valor(QStringLiteral("CUENTA")).toString(),
            secuencia == 1 ? CajaPesos : QStringLiteral("1130002"));
        EXPECT_EQ(rs.Valor(QStringLiteral("SECUENCIA")).toInt(), secuencia);
        EXPECT_EQ(rs.Valor(QStringLiteral("CABIMPORTE")).value<Moneda>(),
            *Moneda::Leer(QStringLiteral("150,55")));
        EXPECT_EQ(rs.Valor(QStringLiteral("Debe-Haber")).toString(),
            secuencia == 1 ? QStringLiteral("D") : QStringLiteral("H"));
        EXPECT_EQ(rs.Valor(QStringLiteral("IMPORTE")).value<Moneda>(),
            *Moneda::Leer(QStringLiteral("150,55")));
        EXPECT_EQ(rs.Valor(QStringLiteral("PERIODO")).toInt(), QDate::currentDate().year());
        EXPECT_EQ(rs.Valor(QStringLiteral("TC")).toString(), QStringLiteral("CBCT"));
        EXPECT_EQ(rs.Valor(QStringLiteral("SUCURSAL")).toString(), QStringLiteral("0001"));
        EXPECT_EQ(rs.Valor(QStringLiteral("NUMERO")).toString(), QStringLiteral("00000002"));
        EXPECT_EQ(rs.Valor(QStringLiteral("LETRA")).toString(), QStringLiteral("X"));
        EXPECT_EQ(rs.Valor(QStringLiteral("TIPO_REG")).toString(), QStringLiteral("CB  "));
        EXPECT_EQ(rs.Valor(QStringLiteral("DETALLE")).toString(), concepto);
        EXPECT_EQ(rs.Valor(QStringLiteral("MONEDA")).toString(), QStringLiteral("   1"));
        EXPECT_EQ(rs.Valor(QStringLiteral("COTIZACION")).toDouble(), 1.0);
        EXPECT_EQ(rs.Valor(QStringLiteral("USUARIO_LOGEADO")).toString(),
            clsUtilidades::AlinearIzquierda(QStringLiteral("COBRADOR"), 50));
        EXPECT_EQ(rs.Valor(QStringLiteral("IDCAJAS")).toString(), QStringLiteral("   2"));
        EXPECT_EQ(rs.Valor(QStringLiteral("UNEGOCIO")).toString(), QStringLiteral("   1"));
        EXPECT_EQ(rs.Valor(QStringLiteral("CPTE_ORIGEN")).toString(), Viaje2);
        const QDateTime grabacion = rs.Valor(QStringLiteral("FECHAHORA_GRABACION")).toDateTime();
        EXPECT_GE(grabacion, antes);
        EXPECT_LE(grabacion, QDateTime::currentDateTime().addSecs(1));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());

    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO = "
                                       "'00000002'"),
        rs);
    ASSERT_FALSE(rs.Eof());
    const QStringList aplicacion = {QStringLiteral("CUENTA=1130002"),
        QStringLiteral("SUCURSAL=0001"), QStringLiteral("LETRA=X"), QStringLiteral("TCO_ORIGEN=FC"),
        QStringLiteral("SUCURSAL_ORIGEN=0001"), QStringLiteral("NUMERO_ORIGEN=00000102"),
        QStringLiteral("LETRA_ORIGEN=A"), QStringLiteral("UNEGOCIO=   1"),
        QStringLiteral("TC_PRINT=CBCT"), QStringLiteral("IDCOMPROBANTE_PRINT=000100000002X")};
    for (const QString &par : aplicacion)
        EXPECT_EQ(rs.Valor(par.section(QLatin1Char('='), 0, 0)).toString(),
            par.section(QLatin1Char('='), 1))
            << par.toStdString();
    EXPECT_EQ(rs.Valor(QStringLiteral("IMPORTE")).value<Moneda>(),
        *Moneda::Leer(QStringLiteral("150,55")));

    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'CBCT' AND "
                                       "IDCOMPROBANTE = '000100000002X'"),
        rs);
    ASSERT_FALSE(rs.Eof());
    const QStringList cabecera
        = {QStringLiteral("IDCOMPLEMENTO=0"), QStringLiteral("CUENTA=1130002"),
            QStringLiteral("NOMBRE=LOPEZ MARIA ELENA"), QStringLiteral("DOMICILIO=Calle 12 845"),
            QStringLiteral("LOCALIDAD=La Plata"), QStringLiteral("CODIGOPOSTAL=B1900"),
            QStringLiteral("IDPROVINCIA=   1"), QStringLiteral("TELEFONO=0221 421-5566"),
            QStringLiteral("DOCUMENTOTIPO=   1"), QStringLiteral("DOCUMENTONUMERO=27-23456789-1"),
            QStringLiteral("CONDICIONIVA=   5"), QStringLiteral("IDREPARTO=0"),
            QStringLiteral("SUCURSAL=0001"), QStringLiteral("NUMERO=00000002"),
            QStringLiteral("LETRA=X"), QStringLiteral("UNEGOCIO=   1"),
            QStringLiteral("UNEGOCIO_DESTINO=   1"), QStringLiteral("USUARIO=DEMO")};
    for (const QString &par : cabecera)
        EXPECT_EQ(rs.Valor(par.section(QLatin1Char('='), 0, 0)).toString(),
            par.section(QLatin1Char('='), 1))
            << par.toStdString();
    EXPECT_EQ(rs.Valor(QStringLiteral("FECHA")).toDateTime(), QDateTime(fecha.date(), QTime(0, 0)));
    EXPECT_EQ(rs.Valor(QStringLiteral("COMENTARIOS")).toString(), concepto);
    EXPECT_EQ(rs.Valor(QStringLiteral("IMPORTE")).value<Moneda>(),
        *Moneda::Leer(QStringLiteral("150,55")));
    EXPECT_TRUE(rs.Valor(QStringLiteral("IMPDESCUENTO1")).value<Moneda>().EsCero());
    EXPECT_EQ(SaldoPendiente(QStringLiteral("00000102")), QStringLiteral("349.45"));
}

TEST_F(GrabacionPrueba, ModoPeriodoSinVinculoYFilasSinImporte)
{
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    EntradaGrabacion entrada
        = Entrada({Fila("FC", "000100000101A", "1130001", "1.500,00", "1.500,00", "0"),
            Fila("FC", "000100000110A", "1130003", "975,20", "975,20", "975,20"),
            Fila("FC", "000100000103A", "1130004", "650,00", "650,00", "650,00", false),
            Fila("FC", "000100000102A", "1130002", "800,00", "500,00", "-5")});
    entrada.modoViaje = false;
    entrada.guia = QStringLiteral("999900000001X");
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(entrada);
    ASSERT_EQ(r.recibos.size(), 1u);
    EXPECT_EQ(r.recibos[0].fila, 1);
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = 'CBCT' AND "
                              "NUMERO_ORIGEN = '00000002'")),
        0);
    EXPECT_EQ(Uno(QStringLiteral("SELECT DISTINCT CPTE_ORIGEN FROM MV_ASIENTOS WHERE TC = 'CBCT' "
                                 "AND NUMERO = '00000002'")),
        QStringLiteral("999900000001X"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBCT' AND SUCURSAL = '0001'")), 2);
}

// The server rejects the second of three receipts (its number is already taken by a
// header): the first stays committed, the second leaves nothing but its error row, the
// third is not touched.
TEST_F(GrabacionPrueba, ElFalloDelSegundoReciboDetieneLaGrabacion)
{
    Crudo("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) "
          "VALUES ('2024-01-01 00:00:00', 'CBCT', '000100000003X', 0, '1130009', 1)");
    guion->MsgBox(vb::OK, QStringLiteral("UNIQUE constraint failed"));
    std::vector<FilaCobranza> filas = FilasViaje();
    filas.erase(filas.begin() + 2); // FC 101, FC 102, FC 103
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(filas));

    EXPECT_TRUE(r.huboError);
    EXPECT_TRUE(r.fallo);
    ASSERT_EQ(r.recibos.size(), 1u);
    EXPECT_EQ(r.recibos[0].fila, 0);
    EXPECT_EQ(LineasRecibo(QStringLiteral("CBCT"), QStringLiteral("00000002")), 2);
    EXPECT_EQ(LineasRecibo(QStringLiteral("CBCT"), QStringLiteral("00000003")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TCO_ORIGEN = 'CBCT' AND "
                                    "NUMERO_ORIGEN = '00000003'")),
        0);
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO = '00000003'")), 0);
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'CBCT' AND CUENTA = '1130004'")), 0);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("3"));

    EXPECT_EQ(Cuenta(QStringLiteral("FROM AUX_ERR")), 1);
    EXPECT_EQ(Uno(QStringLiteral("SELECT ERROR FROM AUX_ERR")), QStringLiteral("2627"));
    EXPECT_TRUE(Uno(QStringLiteral("SELECT SQL FROM AUX_ERR"))
                    .startsWith(QStringLiteral("INSERT INTO V_MV_CPTE (Fecha,TC,IdComprobante")));
    EXPECT_TRUE(
        Uno(QStringLiteral("SELECT SQL FROM AUX_ERR")).contains(QStringLiteral("'000100000003X'")));

    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::OKOnly | vb::Critical);
    EXPECT_TRUE(guion->Mostrados()[0].texto.contains(QStringLiteral("ya fue grabado")));
    // The label keeps the lines of the receipt that was rolled back too.
    EXPECT_EQ(r.detalleRecepcion.size(), 6);
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    EXPECT_FALSE(EnTransaccion());
}

// A commit the server refuses (a deferred check fails at commit time) ends the run with
// the server's message; the book does not move for a receipt that is not there.
TEST_F(GrabacionPrueba, UnCommitFallidoTerminaLaGrabacionConElMensajeDelServidor)
{
    Crudo("CREATE TABLE T_PADRE (ID INTEGER PRIMARY KEY);"
          "CREATE TABLE T_HIJO (ID INTEGER REFERENCES T_PADRE (ID) DEFERRABLE INITIALLY DEFERRED);"
          "CREATE TRIGGER TR_HIJO AFTER INSERT ON V_MV_CPTE WHEN NEW.CUENTA = '1130002' "
          "BEGIN INSERT INTO T_HIJO VALUES (99); END;");
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("PRAGMA foreign_keys = ON")));
    guion->MsgBox(vb::OK, QStringLiteral("FOREIGN KEY"));
    std::vector<FilaCobranza> filas = FilasViaje();
    filas.erase(filas.begin() + 2);
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(filas));

    EXPECT_TRUE(r.huboError);
    ASSERT_EQ(r.recibos.size(), 1u);
    EXPECT_EQ(LineasRecibo(QStringLiteral("CBCT"), QStringLiteral("00000003")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBCT' AND CUENTA = '1130002'")), 1);
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'CBCT' AND CUENTA = '1130004'")), 0);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("3"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM AUX_ERR")), 1);
    EXPECT_EQ(Uno(QStringLiteral("SELECT SQL FROM AUX_ERR")), QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT ERROR FROM AUX_ERR")), QStringLiteral("547"));
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::OKOnly | vb::Critical);
    EXPECT_FALSE(EnTransaccion());
}

TEST_F(GrabacionPrueba, NegativasYCorridasSinNadaQueGrabar)
{
    // No cash account chosen.
    guion->MsgBox(vb::OK, GrabacionCobranzas::SinCuenta);
    EntradaGrabacion entrada = Entrada(FilasViaje());
    entrada.cuentaCaja = GrabacionCobranzas::CuentaDeItem(
        QStringLiteral("(Debe Seleccionar una Cuenta)").leftJustified(199)
        + QStringLiteral("NO_SELECCIONADA"));
    ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(entrada);
    EXPECT_TRUE(r.huboError);
    EXPECT_TRUE(r.recibos.empty());

    // The button disabled: nothing, not even a message; HuboError as it was.
    entrada = Entrada(FilasViaje());
    entrada.cobrarHabilitado = false;
    entrada.huboError = false;
    r = GrabacionCobranzas().ActualizarDatos(entrada);
    EXPECT_FALSE(r.huboError);
    EXPECT_FALSE(r.fallo);

    // Nothing to record: the run goes through to its success message, writes nothing and
    // leaves HuboError as it was.
    const QString libro = UltimoNumero(QStringLiteral("CBCT"));
    const std::vector<FilaCobranza> sinImporte
        = {Fila("FC", "000100000101A", "1130001", "1.500,00", "1.500,00", "0"),
            Fila("FC", "000100000102A", "1130002", "800,00", "500,00", "", true)};
    std::vector<FilaCobranza> sinMarcar = FilasViaje();
    for (FilaCobranza &f : sinMarcar)
        f.marcada = false;
    for (const auto &filas : {sinImporte, sinMarcar})
        for (const bool huboError : {true, false}) {
            guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
            entrada = Entrada(filas);
            entrada.huboError = huboError;
            r = GrabacionCobranzas().ActualizarDatos(entrada);
            EXPECT_TRUE(r.recibos.empty());
            EXPECT_FALSE(r.fallo);
            EXPECT_EQ(r.huboError, huboError);
            EXPECT_EQ(guion->Mostrados().back().botones, vb::OKOnly | vb::Question);
            EXPECT_EQ(guion->Mostrados().back().titulo, QStringLiteral("Aviso al operador!!!"));
        }
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(guion->Mostrados().size(), 5u);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBCT' AND SUCURSAL = '0001'")), 1);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), libro);
}

// A register type that could not be read: it is read before the entry number and again
// after the numbers, and the second empty answer stops the run with its message; nothing is
// numbered for good.
TEST_F(GrabacionPrueba, SinTipoDeRegistroNoSeGrabaNada)
{
    Crudo("DROP TABLE MA_SUBDIARIOSCOMPROBANTES");
    guion->MsgBox(vb::Abort); // the error box of the read before the entry number
    guion->MsgBox(vb::Abort); // and of the read after the numbers
    guion->MsgBox(vb::OK, GrabacionCobranzas::SinTipoRegistro);
    EntradaGrabacion entrada = Entrada(FilasViaje());
    entrada.huboError = false;
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(entrada);
    EXPECT_TRUE(r.fallo);
    EXPECT_FALSE(r.huboError); // as it was
    EXPECT_TRUE(r.recibos.empty());
    ASSERT_EQ(guion->Mostrados().size(), 3u);
    EXPECT_EQ(guion->Mostrados()[2].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(guion->Mostrados()[2].botones, vb::OKOnly | vb::Critical);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP') AND SUCURSAL = "
                                    "'0001'")),
        1);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("2"));
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    EXPECT_FALSE(EnTransaccion());
}

// The refusal after the numbers comes at the receipt whose register type is missing: the
// receipts before it stay, its numbering is rolled back (the control row its number
// removed is back, its book has not moved) and the next run gives it the same numbers.
TEST_F(GrabacionPrueba, ElTipoDeRegistroVacioDespuesDeNumerarNoGastaNumeros)
{
    Crudo("UPDATE MA_SUBDIARIOSCOMPROBANTES SET SUBDIARIO = NULL WHERE TC = 'CBFP';"
          "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
          "('CBFP', '0001', '00000001', 'X');");
    guion->MsgBox(vb::Abort, QStringLiteral("Null"));
    guion->MsgBox(vb::Abort, QStringLiteral("Null"));
    guion->MsgBox(vb::OK, GrabacionCobranzas::SinTipoRegistro);
    const int lineas = Cuenta(QStringLiteral("FROM MV_ASIENTOS"));
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(FilasViaje()));

    EXPECT_TRUE(r.fallo);
    ASSERT_EQ(r.recibos.size(), 2u); // FC 101 and FC 102 before the FP
    EXPECT_FALSE(r.huboError); // as the last receipt left it
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_ASIENTOS")), lineas + 4);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'CBFP'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBFP'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CTROL_CPTE WHERE TC = 'CBFP'")), 1);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBFP")), QStringLiteral("1"));
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("4"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE CUENTA = '1130004' AND TC = 'CBCT'")),
        0); // the row after the FP is not touched
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    EXPECT_FALSE(EnTransaccion());

    // Configured again, the FP's receipt takes the numbers the refused run had taken.
    Crudo("UPDATE MA_SUBDIARIOSCOMPROBANTES SET SUBDIARIO = 'CB  ' WHERE TC = 'CBFP';");
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    const std::vector<FilaCobranza> filas = FilasViaje();
    const ResultadoGrabacion otra = GrabacionCobranzas().ActualizarDatos(Entrada({filas[2]}));
    ASSERT_EQ(otra.recibos.size(), 1u);
    EXPECT_EQ(otra.recibos[0].numero, QStringLiteral("000100000001X"));
    EXPECT_EQ(otra.recibos[0].numeroAsiento, r.recibos[1].numeroAsiento + 1);
}

// F2 handled while the banner yields to the event loop is ignored.
TEST_F(GrabacionPrueba, UnaSegundaGrabacionDuranteLaPrimeraSeIgnora)
{
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    GrabacionCobranzas grabacion;
    const EntradaGrabacion entrada = Entrada(FilasViaje());
    std::optional<ResultadoGrabacion> segunda;
    QStringList cartel;
    QTimer::singleShot(0, [&] {
        // The banner of the run, at its first voucher.
        if (Lbf_CtrlDisplay *ventana = Dll_Display::Compartido().Ventana()) {
            cartel << ventana->windowTitle();
            for (QLabel *linea : ventana->LblCtrol)
                cartel << linea->text();
            cartel << (ventana->CmdDisplayCancelar->isVisible() ? QStringLiteral("cancelar")
                                                                : QStringLiteral("sin cancelar"));
        }
        segunda = grabacion.ActualizarDatos(entrada);
    });
    const ResultadoGrabacion primera = grabacion.ActualizarDatos(entrada);
    ASSERT_TRUE(segunda.has_value());
    EXPECT_TRUE(segunda->ignorada);
    EXPECT_TRUE(segunda->recibos.empty());
    EXPECT_EQ(primera.recibos.size(), 4u);
    EXPECT_EQ(cartel,
        QStringList({QStringLiteral("Aplicando Cobranzas"), QStringLiteral("1130001"),
            QStringLiteral("FC000100000101A"), QString(), QStringLiteral("sin cancelar")}));
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP') AND SUCURSAL = '0001'")),
        5);
    EXPECT_FALSE(GrabacionCobranzas::EnCurso());
}

// Two workstations record the same trip at the same time: both take receipt CBCT
// 000100000002X and entry 2 before either commits. The second to commit fails on the
// unique keys with nothing written; while the first holds its transaction open, the second
// cannot even start its own.
TEST_F(GrabacionPrueba, DosPuestosNuncaDuplicanNumeros)
{
    clsAccesoDatos otroPuesto;
    otroPuesto.BaseDeDatos = base.Nombre();
    otroPuesto.Usuario = QStringLiteral("COBRADOR");
    ASSERT_TRUE(otroPuesto.Conectar());

    // The other desk prepares FC 103's receipt.
    DatosRecibo d;
    d.tipoComprobante = QStringLiteral("FC");
    d.idComprobante = QStringLiteral("000100000103A");
    d.cuenta = QStringLiteral("1130004");
    d.cobrado = Moneda::DesdeEntero(650);
    d.saldo = Moneda::DesdeEntero(650);
    d.concepto = clsUtilidades::AlinearIzquierda(QStringLiteral("Cob. FC 000100000103A"), 100);
    d.importeOriginal = Moneda::DesdeEntero(650);
    d.tipoRecibo = QStringLiteral("CBCT");
    d.tipoRegistro = ObtieneTipoRegCont(d.tipoRecibo);
    d.periodo = QString::number(QDate::currentDate().year());
    d.numeroAsiento
        = ValidaTCRegistraciones(QDate::currentDate().month(), d.periodo, d.tipoRegistro);
    bool modifica = false;
    OpcionesNumeracion opciones;
    opciones.unidadNegocio = QStringLiteral("   1");
    ASSERT_TRUE(
        Obtener_Nro_Comprobante(d.tipoRecibo, d.sucursal, d.numero, d.letra, modifica, opciones));
    EXPECT_EQ(d.sucursal + d.numero + d.letra, QStringLiteral("000100000002X"));
    EXPECT_EQ(d.numeroAsiento, 2);
    d.cuentaCaja = CajaPesos;
    d.codigoCaja = QStringLiteral("   2");
    d.unegocio = QStringLiteral("   1");
    d.fechaAsiento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.fechaCabecera = d.fechaAsiento;
    d.guia = Viaje2;
    d.usuario = QStringLiteral("COBRADOR");
    d.momento = QDateTime::currentDateTime();
    clsTotales totales;
    const RegistroCobranza delOtro(otroPuesto, totales, d);

    // While this desk's receipt is open, the other desk cannot start its transaction and
    // writes nothing.
    {
        const std::vector<FilaCobranza> filas = {FilasViaje()[0]};
        guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
        TransaccionGuion abierta(Bd());
        ASSERT_TRUE(abierta.Ejecutar({QStringLiteral(
            "UPDATE V_TA_CPTE SET DESCRIPCION = DESCRIPCION WHERE CODIGO = 'CBCT'")}));
        otroPuesto.Conexion().SetCommandTimeout(1);
        TransaccionGuion::Fallo fallo;
        EXPECT_FALSE(GrabacionCobranzas::GrabarRecibo(otroPuesto, delOtro, fallo));
        EXPECT_EQ(fallo.Sql, TransaccionGuion::Comienzo);
        EXPECT_FALSE(otroPuesto.Conexion().EnTransaccion());
        abierta.Deshacer();
        EXPECT_EQ(
            Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'CBCT' AND CUENTA = '1130004'")), 0);

        // This desk records FC 101 under those numbers.
        const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(filas));
        ASSERT_EQ(r.recibos.size(), 1u);
        EXPECT_EQ(r.recibos[0].numero, QStringLiteral("000100000002X"));
        EXPECT_EQ(r.recibos[0].numeroAsiento, 2);
    }

    // The other desk commits second: a duplicate key, nothing half-written.
    TransaccionGuion::Fallo fallo;
    EXPECT_FALSE(GrabacionCobranzas::GrabarRecibo(otroPuesto, delOtro, fallo));
    EXPECT_EQ(fallo.NativeError, 2627);
    const QString mensaje = GrabacionCobranzas::MensajeFallo(fallo, delOtro);
    EXPECT_TRUE(mensaje.startsWith(fallo.Description));
    EXPECT_TRUE(mensaje.contains(QStringLiteral("CBCT 000100000002X o su asiento número 2 ya fue "
                                                "grabado")));
    EXPECT_FALSE(otroPuesto.Conexion().EnTransaccion());
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'CBCT' AND CUENTA = '1130004'")), 0);
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_APLICACION WHERE CUENTA = '1130004' AND TC IN ('CBCT', "
                              "'VJ') AND (TC = 'CBCT' OR TCO_ORIGEN = 'CBCT')")),
        0);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = "
                                    "'000100000002X'")),
        1);
    EXPECT_EQ(Uno(QStringLiteral("SELECT CUENTA FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE "
                                 "= '000100000002X'")),
        QStringLiteral("1130001"));
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'CBCT' AND NUMERO = '00000002'")), 2);
    // The error row of the transaction that could not start waited for this desk's open
    // transaction to end and stands after its rollback; the duplicate left its own.
    EXPECT_EQ(Cuenta(QStringLiteral("FROM AUX_ERR")), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM AUX_ERR WHERE ERROR = 2627")), 1);
}

// A voucher another desk collected after the trip was loaded is not collected again: its row
// is left out with nothing written, the operator is told which it is, and the other rows are
// recorded. Collected in part, the outside view still lists it with what is left; then
// collected in full, the view has no row for it: nothing is owed, and it is left out again.
TEST_F(GrabacionPrueba, UnComprobanteCobradoDesdeOtroPuestoNoSeCobraDeNuevo)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('1130001', 'CBCT', "
        "'0009', '00000001', 'X', 'FC', '0001', '00000101', 'A', 1000)"));
    guion->MsgBox(vb::OK, QStringLiteral("fueron cobrados desde otro puesto"))
        .MsgBox(vb::OK, GrabacionCobranzas::Exito);
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(FilasViaje()));
    ASSERT_EQ(r.yaCobrados.size(), 1u);
    EXPECT_EQ(r.yaCobrados[0].fila, 0);
    EXPECT_EQ(r.yaCobrados[0].saldoActual, clsUtilidades::ValorMoneda(QStringLiteral("500")));
    EXPECT_TRUE(guion->Mostrados()[0].texto.contains(QStringLiteral("FC 0001-00000101 A")));
    EXPECT_FALSE(r.huboError);
    ASSERT_EQ(r.recibos.size(), 3u);
    EXPECT_EQ(r.recibos[0].fila, 1);
    // Nothing of the left-out voucher was written: its only collection is the other desk's.
    EXPECT_EQ(Uno(QStringLiteral("SELECT SUM(IMPORTE) FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' "
                                 "AND NUMERO_ORIGEN = '00000101' AND TC <> 'VJ'")),
        QStringLiteral("1000"));
    // The numbers follow on without a gap, the book with them.
    EXPECT_EQ(r.recibos[0].numero, QStringLiteral("000100000002X"));
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("4"));

    // Left out also when the amount typed would fit what is owed now (300 of the 500): the
    // list's balance is the one the operator collected against, and a row ticked again after
    // a stopped run, its list not reloaded, would be collected twice.
    guion->MsgBox(vb::OK, QStringLiteral("FC 0001-00000101 A"));
    const ResultadoGrabacion cabe = GrabacionCobranzas().ActualizarDatos(
        Entrada({Fila("FC", "000100000101A", "1130001", "1.500,00", "1.500,00", "300,00")}));
    ASSERT_EQ(cabe.yaCobrados.size(), 1u);
    EXPECT_TRUE(cabe.recibos.empty());
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("4"));

    // The other desk collects the remaining 500; the list, loaded before, still shows 1.500.
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('1130001', 'CBCT', "
        "'0009', '00000002', 'X', 'FC', '0001', '00000101', 'A', 500)"));
    ASSERT_EQ(SaldoPendiente(QStringLiteral("00000101")), QStringLiteral("<ninguna>"));
    guion->MsgBox(vb::OK, QStringLiteral("FC 0001-00000101 A"));
    const ResultadoGrabacion pagado
        = GrabacionCobranzas().ActualizarDatos(Entrada({FilasViaje().front()}));
    ASSERT_EQ(pagado.yaCobrados.size(), 1u);
    EXPECT_EQ(pagado.yaCobrados[0].saldoActual, Moneda());
    EXPECT_TRUE(pagado.recibos.empty());
    EXPECT_EQ(Uno(QStringLiteral("SELECT SUM(IMPORTE) FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' "
                                 "AND NUMERO_ORIGEN = '00000101' AND TC <> 'VJ'")),
        QStringLiteral("1500"));
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("4"));
    EXPECT_FALSE(guion->Pendientes());
}

// The balance re-read at recording time is the one the list showed: the amount the list holds
// (the customer's entry line) less what the outside view says is paid. A voucher whose header
// amount differs from its line (here 1.400 against 1.500) is not taken for collected
// elsewhere, and the re-read asks the view only for the columns it has on a site's server.
TEST_F(GrabacionPrueba, ElSaldoReleidoEsElDeLaPlanilla)
{
    // FC 102: line 800, 300 paid when the trip was loaded; 100 more paid elsewhere since.
    const FilaCobranza fila = Fila("FC", "000100000102A", "1130002", "800,00", "500,00", "500,00");
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('1130002', 'CBCT', "
        "'0009', '00000001', 'X', 'FC', '0001', '00000102', 'A', 100)"));
    EXPECT_EQ(GrabacionCobranzas::SaldoActual(Bd(), fila.datos.documento, fila.datos.importe),
        clsUtilidades::ValorMoneda(QStringLiteral("400")));
    Ejecutar(QStringLiteral("DELETE FROM MV_APLICACION WHERE SUCURSAL = '0009'"));

    Ejecutar(QStringLiteral(
        "UPDATE V_MV_CPTE SET IMPORTE = 1400 WHERE TC = 'FC' AND NUMERO = '00000101'"));
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(FilasViaje()));
    EXPECT_TRUE(r.yaCobrados.empty());
    ASSERT_EQ(r.recibos.size(), 4u);
    EXPECT_EQ(Uno(QStringLiteral("SELECT SUM(IMPORTE) FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' "
                                 "AND NUMERO_ORIGEN = '00000101' AND TC <> 'VJ'")),
        QStringLiteral("1500"));
}

// A run-time error in a receipt's step, gone past with "Ignorar", leaves that receipt out
// whole: nothing of it is written and no number is spent on it, since the statements after
// the failing one would build a receipt without what it failed to give (here its date). The
// run goes on with the next voucher and ends as a run does; "Anular" leaves it.
TEST_F(GrabacionPrueba, IgnorarUnPasoFallidoDejaFueraSuRecibo)
{
    const QString antes = UltimoNumero(QStringLiteral("CBCT"));
    const int lineas = Cuenta(QStringLiteral("FROM MV_ASIENTOS"));
    EntradaGrabacion e = Entrada({FilasViaje()[0], FilasViaje()[1]});
    e.fechaCobranza = QStringLiteral("31/02/2026");
    guion->MsgBox(vb::Ignore, QStringLiteral("no es una fecha"))
        .MsgBox(vb::Ignore, QStringLiteral("no es una fecha"))
        .MsgBox(vb::OK, GrabacionCobranzas::Exito);
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(e);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(r.recibos.empty());
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_ASIENTOS")), lineas);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO <> "
                                    "'00000001'")),
        0);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), antes);

    // Leaving the run keeps the window's error flag as it was: the command reloads the trip
    // after it as it does after any run that ended with the flag down.
    for (const bool huboError : {true, false}) {
        e.huboError = huboError;
        guion->MsgBox(vb::Abort, QStringLiteral("no es una fecha"));
        const ResultadoGrabacion abandonada = GrabacionCobranzas().ActualizarDatos(e);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_TRUE(abandonada.fallo);
        EXPECT_EQ(abandonada.huboError, huboError);
        EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_ASIENTOS")), lineas);
    }
}

// The receipt is applied to its voucher up to the balance the database holds when it is
// recorded (FC 102 owes 500), whatever balance the list showed; the amount typed is the
// receipt's amount, the rest of it an advance.
TEST_F(GrabacionPrueba, LaAplicacionSaleDelSaldoDeLaBaseAlGrabar)
{
    const struct
    {
        const char *saldoLista;
        const char *cobrado;
        const char *aplicado;
    } casos[] = {
        {"0,00", "500,00", "500"}, // a receipt deleted since the load gave the 500 back
        {"200,00", "800,00", "500"},
        {"500,00", "300,00", "300"},
    };
    for (const auto &c : casos) {
        guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
        const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(
            Entrada({Fila("FC", "000100000102A", "1130002", "800,00", c.saldoLista, c.cobrado)}));
        ASSERT_EQ(r.recibos.size(), 1u) << c.saldoLista;
        const QString numero = r.recibos[0].numero;
        EXPECT_EQ(Uno(QStringLiteral("SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'CBCT' AND "
                                     "NUMERO = '%1' AND TCO_ORIGEN = 'FC'")
                          .arg(numero.mid(4, 8))),
            QString::fromLatin1(c.aplicado))
            << c.saldoLista;
        EXPECT_EQ(Uno(QStringLiteral("SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'CBCT' AND "
                                     "IDCOMPROBANTE = '%1'")
                          .arg(numero)),
            clsUtilidades::ValorMoneda(QString::fromLatin1(c.cobrado)).ATexto())
            << c.saldoLista;
        // The voucher owes its 500 again for the next case.
        Ejecutar(QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO = '%1'")
                     .arg(numero.mid(4, 8)));
    }
    EXPECT_FALSE(guion->Pendientes());
}

// The suite's views that the trip load and the recording read are built with the columns a
// site's server has, and no other, so the load and recording tests above run on them.
TEST_F(GrabacionPrueba, LasVistasDeAfueraTienenSoloSusColumnas)
{
    const struct
    {
        const char *vista;
        QStringList columnas;
    } casos[] = {
        {"VE_CPTES_IMPAGOS", {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "PAGO"}},
        {"VT_GUIADECARGA",
            {"NROGUIACARGAR", "NROGUIACAR", "GUIAFECHAREP", "GUIAFECHAFIN", "GUIACHOFER",
                "VEHICULO", "GUIAOBSERVACIONES", "CUENTA", "FECHA", "TC", "SUCURSAL", "NUMERO",
                "LETRA", "DETALLE", "IMPORTE", "CABNOMBRE", "ANULADA"}},
    };
    for (const auto &c : casos) {
        const QString columnas = Uno(
            QStringLiteral("SELECT group_concat(UPPER(name), ',') FROM pragma_table_info('%1')")
                .arg(QLatin1String(c.vista)));
        EXPECT_EQ(columnas, c.columnas.join(QLatin1Char(','))) << c.vista;
    }
}

// A site whose balance view lacks a column the recording reads: one message that names the
// database and the cause, nothing written, nothing reported as recorded.
TEST_F(GrabacionPrueba, UnaVistaSinLaColumnaQueSeLeeNoGrabaNada)
{
    Crudo("DROP VIEW VE_CPTES_IMPAGOS; CREATE VIEW VE_CPTES_IMPAGOS AS SELECT CUENTA, TC, "
          "SUCURSAL, NUMERO, LETRA FROM V_MV_CPTE;");
    const int recibos = Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP')"));
    guion->MsgBox(vb::OK, QStringLiteral("pago"));
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(Entrada(FilasViaje()));
    EXPECT_TRUE(r.recibos.empty());
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP')")), recibos);
    EXPECT_EQ(UltimoNumero(QStringLiteral("CBCT")), QStringLiteral("2"));
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    const QString texto = guion->Mostrados()[0].texto;
    // The embedded engine names the file and the view; a server's driver gives its own words.
    if (!qEnvironmentVariableIsSet("QV_PRUEBAS_ODBC")) {
        EXPECT_TRUE(texto.contains(QStringLiteral("VE_CPTES_IMPAGOS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("PRUEBA.db"))) << texto.toStdString();
    }
    EXPECT_FALSE(EnTransaccion());
}

} // namespace
