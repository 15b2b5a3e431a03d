// A collection desk for the reliability tests: connects to a database of the program folder
// ($COBRANZAS_HOME), loads the open vouchers of the trips it is given as the trip load lists
// them (each collected for its whole balance) and records them, answering every message
// box itself. What it does goes to the standard output, one line each:
//   LISTO                        the rows are loaded (with --espera it then waits for a line;
//                                with --paso it says so again and waits for a line before
//                                each trip and before it closes the database)
//   VIAJE <trip>                 it starts recording a trip's vouchers
//   RECIBO <type> <number> <entry>
//   YACOBRADO <type> <id>        left out: another desk collected it meanwhile
//   MSG <text>
//   FIN <receipts>
// Arguments: <database> <trip>[,<trip>...] [--espera | --paso]
#include "EntornoBench.h"
#include "GrabacionCobranzas.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Linea(const QString &texto)
{
    std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

// Answers every box as an operator in a hurry would: OK, and Abort to a run-time error.
class DialogosPuesto : public DialogosMudos
{
public:
    int MsgBox(const QString &texto, int botones, const QString &titulo) override
    {
        DialogosMudos::MsgBox(texto, botones, titulo);
        QString una = texto;
        una.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        Linea(QStringLiteral("MSG ") + una);
        return (botones & 7) == vb::AbortRetryIgnore ? vb::Abort : vb::OK;
    }
};

std::vector<FilaCobranza> Filas(clsAccesoDatos &bd, const QString &guia)
{
    std::vector<FilaCobranza> filas;
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT i.TC, i.SUCURSAL, i.NUMERO, i.LETRA, i.CUENTA, "
                                     "c.IMPORTE, c.IMPORTE - i.PAGO AS SALDO FROM MV_APLICACION "
                                     "a INNER JOIN VE_CPTES_IMPAGOS i ON i.TC = a.TCO_ORIGEN AND "
                                     "i.SUCURSAL = a.SUCURSAL_ORIGEN AND i.NUMERO = "
                                     "a.NUMERO_ORIGEN AND i.LETRA = a.LETRA_ORIGEN AND i.CUENTA = "
                                     "a.CUENTA INNER JOIN V_MV_CPTE c ON c.TC = i.TC AND "
                                     "c.IDCOMPROBANTE = i.SUCURSAL || i.NUMERO || i.LETRA "
                                     "WHERE a.TC = 'VJ' AND a.IDCOMPROBANTE = ")
            + bd.FormatoSql(guia) + QStringLiteral(" ORDER BY i.NUMERO"),
        rs);
    for (; !rs.Eof(); rs.MoveNext()) {
        auto texto = [&](const char *campo) {
            return clsUtilidades::ValorCampo(rs.Valor(QLatin1String(campo))).toString();
        };
        auto monto = [&](const char *campo) {
            return clsUtilidades::ValorMoneda(
                clsUtilidades::ValorCampo(rs.Valor(QLatin1String(campo))));
        };
        FilaCobranza f;
        f.marcada = true;
        f.datos.documento = {texto("TC").trimmed(), texto("SUCURSAL"), texto("NUMERO"),
            texto("LETRA"), texto("CUENTA")};
        f.clave = QStringLiteral("d") + f.datos.documento.tc.leftJustified(4)
            + f.datos.documento.IdComprobante() + f.datos.documento.cuenta;
        f.datos.importe = monto("IMPORTE");
        f.datos.saldo = monto("SALDO");
        f.datos.cobrado = f.datos.saldo;
        f.datos.concepto = QStringLiteral("Cob. ") + f.datos.documento.tc + QLatin1Char(' ')
            + f.datos.documento.IdComprobante();
        filas.push_back(std::move(f));
    }
    bd.CerrarRecordset(rs);
    return filas;
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        Linea(QStringLiteral("USO PuestoCobranza <base> <viaje>[,<viaje>...] [--espera]"));
        return 2;
    }
    InstalarDialogos(std::make_unique<DialogosPuesto>());
    auto &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();
    bd.BaseDeDatos = args[1];
    if (!bd.Conectar()) {
        Linea(QStringLiteral("MSG ") + bd.UltimoError());
        Sesion::Reiniciar();
        return 3;
    }
    s.gUsuario = QStringLiteral("DEMO");
    s.gCaja = QStringLiteral("1");
    s.gPeriodo = QDate::currentDate().year();
    bd.Usuario = QStringLiteral("DEMO");

    std::vector<EntradaGrabacion> entradas;
    for (const QString &guia : args[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        EntradaGrabacion e;
        e.filas = Filas(bd, guia);
        e.cuentaCaja = QStringLiteral("1110101");
        e.guia = guia;
        e.fechaCobranza
            = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        e.unegocio = QStringLiteral("1");
        e.huboError = true;
        entradas.push_back(std::move(e));
    }
    const bool porPasos = args.contains(QStringLiteral("--paso"));
    auto esperar = [] {
        Linea(QStringLiteral("LISTO"));
        std::string siga;
        std::getline(std::cin, siga);
    };
    if (porPasos || args.contains(QStringLiteral("--espera")))
        esperar();
    else
        Linea(QStringLiteral("LISTO"));
    int recibos = 0;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const EntradaGrabacion &e = entradas[i];
        if (porPasos && i > 0)
            esperar();
        if (e.filas.empty())
            continue;
        Linea(QStringLiteral("VIAJE ") + e.guia);
        const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(e);
        for (const ReciboGrabado &recibo : r.recibos)
            Linea(QStringLiteral("RECIBO %1 %2 %3")
                      .arg(recibo.tipo, recibo.numero)
                      .arg(recibo.numeroAsiento));
        for (const VoucherYaCobrado &v : r.yaCobrados)
            Linea(QStringLiteral("YACOBRADO %1 %2").arg(v.tipo, v.id));
        recibos += static_cast<int>(r.recibos.size());
        if (r.fallo)
            Linea(QStringLiteral("FALLO ") + e.guia);
    }
    Linea(QStringLiteral("FIN %1").arg(recibos));
    if (porPasos)
        esperar();
    // The session's connections close before the database driver goes.
    Sesion::Reiniciar();
    return 0;
}
