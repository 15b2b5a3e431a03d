/*
 * Turns a cash movement into SQL statements and records them in one transaction. GrabarMovimiento
 * opens the transaction, reads the numbers with NumerosDelMovimiento, has SentenciasMovimiento
 * build the two entry lines, the trip link and the voucher-book statements, and then runs and
 * confirms them. The numbers must be read after the transaction is open, because the entry number
 * depends on its lock. The field helpers gather columns in a shared list, gCamposSql, that
 * AgregarLinea turns into one MV_ASIENTOS statement at a time, so building two lines must not be
 * interleaved.
 */
#include "MovimientoCaja.h"

#include "AsientosContables.h"
#include "ErroresNativos.h"
#include "Moneda.h"
#include "SentenciasSql.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "TalonariosComprobantes.h"
#include "TransaccionGuion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

const QString T = u"'"_s; // text literal
const QString N = u"@"_s; // number literal
const QString F = u"#"_s; // date literal (the es-AR text read as a date)

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto.trimmed());
}

QString Numero(const Moneda &valor)
{
    return valor.ATexto();
}

bool EsIngreso(const MovimientoCaja &m)
{
    return m.tipo.compare(u"INGRESOS"_s, Qt::CaseInsensitive) == 0;
}

// Adds the purchase-book columns to the line that AgregarLinea is building; it makes no statement
// of its own, so it has to run before ArmaSentenciaSql.
void AgregarLibroIva(const MovimientoCaja &m, const CajasLibroIva &cajas)
{
    const auto caja = [&](int i) { return cajas[static_cast<size_t>(i)].trimmed(); };
    // A credit note (NCC) is booked with negative amounts: a total of 121 is stored as -121. The
    // rates go through tasa and keep their sign.
    const int signo = caja(liva::LIVA_TC).compare(u"NCC"_s, Qt::CaseInsensitive) == 0 ? -1 : 1;
    const auto importe = [&](int i) { return Numero(Valor(caja(i)) * signo); };
    const auto tasa = [&](int i) { return Numero(Valor(caja(i))); };
    AgregaCampoSql(u"CabCuenta"_s, m.cuenta.trimmed(), T, false);
    AgregaCampoSql(u"CabNombre"_s, caja(liva::CuentaDesc), T, false);
    AgregaCampoSql(u"CabCUIT"_s, caja(liva::ivacuit), T, false);
    AgregaCampoSql(u"CabCondIVA"_s, caja(liva::CONDIVA), T, false);
    AgregaCampoSql(u"LIVA_SUC"_s, RellenoCeros(caja(liva::LIVA_SUC), 4), T, false);
    AgregaCampoSql(u"LIVA_NRO"_s, RellenoCeros(caja(liva::LIVA_NRO), 8), T, false);
    AgregaCampoSql(u"LIVA_LET"_s, caja(liva::LIVA_LET), T, false);
    AgregaCampoSql(u"LIVA_TIPO"_s, u"Compras"_s, T, false);
    AgregaCampoSql(u"LIVA_TC"_s, caja(liva::LIVA_TC), T, false);
    // The total stored is TOTAL2, the sum of the amount boxes, so it agrees with the amounts
    // stored beside it.
    AgregaCampoSql(u"LIVA_TOTAL"_s, importe(liva::TOTAL2), N, false);
    AgregaCampoSql(u"LIVA_IMPNETOGRAV"_s, importe(liva::NetoGravado), N, false);
    // Untaxed net and internal taxes share one column: 10 and 5 are stored as 15, or as -15 for a
    // credit note.
    AgregaCampoSql(u"LIVA_IMPNETONGRAV"_s,
        Numero((Valor(caja(liva::NetoNoGravado)) + Valor(caja(liva::ImpuestoInt))) * signo), N,
        false);
    AgregaCampoSql(u"LIVA_ImpIVA"_s, importe(liva::ImporteIVA), N, false);
    AgregaCampoSql(u"LIVA_ImpIVA2"_s, importe(liva::ImpIVA2), N, false);
    AgregaCampoSql(u"LIVA_ImpIVA3"_s, importe(liva::ImpIVA3), N, false);
    AgregaCampoSql(u"LIVA_ALICIVA"_s, tasa(liva::AlicIva), N, false);
    AgregaCampoSql(u"LIVA_ALICIVA2"_s, tasa(liva::AlicIVA2), N, false);
    AgregaCampoSql(u"LIVA_ALICIVA3"_s, tasa(liva::AlicIVA3), N, false);
    AgregaCampoSql(u"LIVA_IMPIVAREC"_s, importe(liva::ImpIVARec), N, false);
    AgregaCampoSql(u"LIVA_ALICIVAREC"_s, tasa(liva::AlicIVARec), N, false);
    AgregaCampoSql(u"LIVA_RET_IBTOS"_s, importe(liva::PercepIb), N, false);
    AgregaCampoSql(u"LIVA_RET_PERC"_s, importe(liva::PercepIVA), N, false);
}

// Builds one side of the entry. The calling order matters, since the columns pile up in the shared
// list from Fecha onwards until ArmaSentenciaSql uses them.
void AgregarLinea(const MovimientoCaja &m, const NumerosMovimiento &n, const QString &cuenta,
    int secuencia, const QString &lado, QStringList &sentencias)
{
    const Moneda importe = Valor(m.importe);
    // Importe goes without sign because the side is given by [DEBE-HABER]; CabImporte keeps the
    // sign as typed. An amount of -50 is stored as 50 and -50.
    const Moneda absoluto = importe < Moneda() ? -importe : importe;
    AgregaCampoSql(u"Fecha"_s, m.fecha, F, true);
    AgregaCampoSql(u"MES_OPERATIVO"_s, n.mesOperativo, T, false);
    AgregaCampoSql(u"[NUMERO ASIENTO]"_s, QString::number(n.numeroAsiento), N, false);
    AgregaCampoSql(u"CUENTA"_s, cuenta, T, false);
    AgregaCampoSql(u"Secuencia"_s, QString::number(secuencia), N, false);
    AgregaCampoSql(u"CabImporte"_s, Numero(importe), N, false);
    AgregaCampoSql(u"FechaSubdiario"_s, m.fecha, F, false);
    AgregaCampoSql(u"[DEBE-HABER]"_s, lado, T, false);
    AgregaCampoSql(u"Importe"_s, Numero(absoluto), N, false);
    AgregaCampoSql(u"Periodo"_s, QString::number(n.periodo), T, false);
    AgregaCampoSql(u"TC"_s, m.tc, T, false);
    AgregaCampoSql(u"Sucursal"_s, m.sucursal, T, false);
    AgregaCampoSql(u"Numero"_s, m.numero, T, false);
    AgregaCampoSql(u"Letra"_s, m.letra, T, false);
    AgregaCampoSql(u"Tipo_Reg"_s, n.tipoRegistro, T, false);
    AgregaCampoSql(u"Detalle"_s, m.observaciones, T, false);
    AgregaCampoSql(u"Moneda"_s, u"   1"_s, T, false);
    AgregaCampoSql(u"Cotizacion"_s, u"1"_s, N, false);
    AgregaCampoSql(u"Cpte_Origen"_s, m.recepcion, T, false);
    AgregaCampoSql(u"IdCajas"_s, clsUtilidades::TextoAncho(m.caja, 4), T, false);
    AgregaCampoSql(u"UNegocio"_s, clsUtilidades::TextoAncho(m.unidadNegocio.left(4), 4), T, false);
    AgregaCampoSql(u"USUARIO_LOGEADO"_s, m.usuario, T, false);
    AgregaCampoSql(u"Fechahora_Grabacion"_s, n.fechaHora, F, false);
    // The VAT data goes on the first line alone; on both lines the voucher would appear twice in
    // the book.
    if (secuencia == 1 && m.libroIva)
        AgregarLibroIva(m, *m.libroIva);
    ArmaSentenciaSql(gCamposSql(), sentencias, u"MV_ASIENTOS"_s, false, QString(), false);
}

// Links the voucher to its trip (type VJ) with a zero amount, so the row ties the two documents
// without applying money.
QString VinculoViaje(const MovimientoCaja &m)
{
    const auto f = [](const QString &valor, const QString &marca = T) {
        return Sesion::Actual().gBD().FormatoSql(valor, marca);
    };
    // The guide is cut by position: 000100001234A gives branch 0001, number 00001234 and letter A.
    // A shorter text gives empty pieces rather than an error, and the statement is built all the
    // same.
    const QString &r = m.recepcion;
    return u"\r insert into mv_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, "
           "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
           "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values("_s
        + f(m.cuentaContra.trimmed()) + u", 'VJ' "_s + u" , "_s + f(r.mid(0, 4)) + u" , "_s
        + f(r.mid(4, 8)) + u" , "_s + f(r.mid(12, 1)) + u" , "_s + f(m.tc) + u" , "_s
        + f(m.sucursal) + u" , "_s + f(m.numero) + u" , "_s + f(m.letra) + u" , "_s + f(u"0"_s, N)
        + u" , "_s + f(r) + u" , "_s + f(m.sucursal + m.numero + m.letra) + u" , "_s + f(u"0"_s)
        + u") "_s;
}

} // namespace

QString RellenoCeros(const QString &texto, int ancho)
{
    bool ok = false;
    // Going through a number drops surplus zeros, so 000012 to width 4 gives 0012, while 12345
    // stays whole because padding does not cut. Empty, negative or non-numeric text returns
    // untouched, spaces included.
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    if (!ok || valor < 0)
        return texto;
    return QString::number(valor).rightJustified(ancho, u'0');
}

NumerosMovimiento NumerosDelMovimiento(const MovimientoCaja &m)
{
    NumerosMovimiento n;
    const auto fecha = clsUtilidades::LeerFechaEsAr(m.fecha);
    // A date that cannot be read leaves the month empty, and that empty month is passed on to the
    // numbering call.
    n.mesOperativo = fecha ? QString::number(fecha->date().month()) : QString();
    n.periodo = ObtienePeriodoEjercicio(m.fecha);
    n.tipoRegistro = ObtieneTipoRegCont(m.tc);
    // Needs the month, period and register type worked out above, so it cannot move before them.
    n.numeroAsiento = ValidaTCRegistraciones(n.mesOperativo, n.periodo, n.tipoRegistro);
    n.sistema = Sesion::Actual()
                    .gBD()
                    .ObtenerValor(u"VT_TA_CPTE"_s, m.tc, u"SISTEMA"_s, u"CODIGO"_s)
                    .toString();
    // The recording moment comes from the workstation's clock, not from the server.
    n.fechaHora = QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
    return n;
}

// Builds texts and executes none of these statements itself; the caller runs the list as a whole
// or discards it.
std::optional<QStringList> SentenciasMovimiento(const MovimientoCaja &m, const NumerosMovimiento &n)
{
    if (m.cuenta.trimmed().isEmpty() || m.cuentaContra.trimmed().isEmpty())
        return std::nullopt;
    QStringList sentencias{QString()};
    const bool ingreso = EsIngreso(m);
    AgregarLinea(m, n, m.cuenta.trimmed(), 1, ingreso ? u"D"_s : u"H"_s, sentencias);
    AgregarLinea(m, n, m.cuentaContra.trimmed(), 2, ingreso ? u"H"_s : u"D"_s, sentencias);
    sentencias << VinculoViaje(m) << QString();
    QString letra = m.letra;
    QString libro;
    // The book is given the number after this voucher's: 00000041 is passed on as 42.
    const Moneda siguiente = Valor(m.numero) + Moneda::DesdeEntero(1);
    // The book's statements belong to the movement: a book that refused the number (or
    // could not be advanced) leaves nothing to record, not a movement without its control
    // row.
    if (!ConsultaComprobante(
            m.tc, n.sistema, m.sucursal, siguiente.ATexto(), letra, true, libro, true))
        return std::nullopt;
    sentencias << libro << QString();
    return sentencias;
}

GrabacionMovimiento GrabarMovimiento(const MovimientoCaja &m)
{
    GrabacionMovimiento g;
    // Tested before the transaction opens. It also means that an empty result from
    // SentenciasMovimiento further down can only come from the voucher book, which is why it is
    // reported as Rehusado.
    if (m.cuenta.trimmed().isEmpty() || m.cuentaContra.trimmed().isEmpty()) {
        g.resultado = GrabacionMovimiento::Resultado::FaltanCuentas;
        return g;
    }
    TransaccionGuion transaccion(Sesion::Actual().gBD());
    // The entry number is the highest recorded one plus one: it is read inside the
    // transaction, which holds the write lock, so two desks cannot take the same one.
    bool ok = transaccion.Abrir();
    if (ok) {
        const auto sentencias = SentenciasMovimiento(m, NumerosDelMovimiento(m));
        if (!sentencias) {
            // The book told the operator why; the transaction is rolled back unused.
            transaccion.Deshacer();
            g.resultado = GrabacionMovimiento::Resultado::Rehusado;
            return g;
        }
        // Confirmar runs only when the statements went through.
        ok = transaccion.Continuar(*sentencias) && transaccion.Confirmar();
    }
    if (ok) {
        g.resultado = GrabacionMovimiento::Resultado::Grabado;
        return g;
    }
    // A failure to open, to run or to confirm arrives here. The native error code separates a
    // duplicate key, which gets its own result, from other errors.
    g.descripcion = transaccion.Error().Description;
    g.resultado = transaccion.Error().NativeError == NativoSql::ClaveDuplicada
        ? GrabacionMovimiento::Resultado::Duplicado
        : GrabacionMovimiento::Resultado::Error;
    return g;
}
