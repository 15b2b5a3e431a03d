#include "CargaPlanilla.h"

#include "DisenoListas.h"
#include "FilasPlanilla.h"
#include "FormatosVentana.h"
#include "ListaVista.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ResumenRemitos.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <functional>

#include "Formatos.h"

namespace {

QString Texto(const Recordset &rs, const char *campo)
{
    return TextoValor(rs.Valor(QString::fromUtf8(campo)));
}

bool Igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Moneda Absoluto(const Moneda &m)
{
    return m < Moneda() ? -m : m;
}

enum class Clase { Gasto, Cobranza, Comprobante };

// One data row as the load uses it.
struct Fila
{
    ClaveDocumento documento;
    QString nombre;
    QString guia;
    QDateTime fecha;
    QString detalle;
    Moneda importe;
};

QDateTime Fecha(const Recordset &rs, const char *campo)
{
    const QVariant valor = rs.Valor(QString::fromUtf8(campo));
    return valor.isNull() ? QDateTime() : valor.toDateTime();
}

// Runs a statement block as a step, asking the error box on each run-time error: false when
// the operator chose to leave (the block ran, or he chose to go on without it, otherwise).
bool Intentar(CargaPlanilla::Aviso &aviso, const std::function<void()> &bloque)
{
    return EjecutarPaso(QStringLiteral("CargarPlanillas"), bloque,
        [&](const ErrorVB &error, const QString &) { return aviso.Error(error); });
}

} // namespace

QString TotalesCarga::Texto() const
{
    const auto formato = [](const Moneda &m) {
        return clsUtilidades::AlinearDerecha(FmtMoneda(m.ATexto(), 2, true), 15);
    };
    return QStringLiteral("    TOTAL REPARTO: ") + formato(reparto)
        + QStringLiteral("      TOTAL COBRADO: ") + formato(cobrado)
        + QStringLiteral("      TOTAL GASTOS: ") + formato(gastos);
}

QString CargaPlanilla::SqlViaje(const QString &guia) const
{
    return QStringLiteral("SELECT *, ")
        + bd_.Dialecto().Concatenar(
            {QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"), QStringLiteral("LETRA")})
        + QStringLiteral(" AS IDCOMPROBANTE , CABNOMBRE AS NOMBRE FROM VT_GUIADECARGA with "
                         "(nolock) WHERE NROGUIACARGAR = ")
        + bd_.FormatoSql(guia, QStringLiteral("'"));
}

QString CargaPlanilla::SqlPeriodo(const Parametros &p) const
{
    // An empty "from" goes in as the empty text, which every engine reads as no lower
    // bound.
    const QString desde = p.fhDesde.trimmed().isEmpty()
        ? bd_.FormatoSql(QString(), QStringLiteral("'"))
        : bd_.FormatoSql(p.fhDesde, QStringLiteral("#"));
    // The last day counts whole: rows up to the start of the next day.
    QString hasta = QStringLiteral("NULL");
    if (!p.fhHasta.trimmed().isEmpty()) {
        const auto fecha = clsUtilidades::LeerFechaEsAr(p.fhHasta);
        if (!fecha)
            throw ErrorVB(ErrorVB::TiposNoCoinciden,
                QStringLiteral("No coinciden los tipos: '%1' no es una fecha").arg(p.fhHasta));
        hasta = bd_.FormatoSql(QVariant(fecha->date().addDays(1)));
    }
    return QStringLiteral("SELECT CPTE_ORIGEN AS NROGUIACAR , '' AS GUIAFECHAREP, '' AS "
                          "GUIAFECHAFIN, '' AS GUIACHOFER, '' AS VEHICULO,")
        + QStringLiteral(" DETALLE AS GUIAOBSERVACIONES,CUENTA, FECHA , TC, SUCURSAL, NUMERO, "
                         "LETRA, DETALLE, IMPORTE,")
        + QStringLiteral(" CABNOMBRE, 0 AS ANULADA,") + QStringLiteral("  ")
        + bd_.Dialecto().Concatenar(
            {QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"), QStringLiteral("LETRA")})
        + QStringLiteral(" AS IDCOMPROBANTE , ISNULL(CABNOMBRE,DESCRIPCION) AS NOMBRE, "
                         "CPTE_ORIGEN AS  NROGUIACARGAR")
        + QStringLiteral(" From")
        + QStringLiteral(" MV_ASIENTOS with (nolock) INNER JOIN MA_CUENTAS ON CUENTA = CODIGO  "
                         "WHERE SECUENCIA = 1 AND (tc = ")
        + bd_.FormatoSql(p.tcCreditoCaja, QStringLiteral("'"))
        + QStringLiteral(" OR TC = 'FC' OR TC = 'ND'  OR TC = 'FP' OR TC = 'NC' OR TC = 'NCFP' OR "
                         "TC = 'TK' OR TC = 'TKFC' OR TC = 'CB' OR TC = 'CBFP'  OR TC = 'CBCT') "
                         "AND ")
        + QStringLiteral(" ((FECHA  >= ") + desde + QStringLiteral(" AND FECHA < ") + hasta
        + QStringLiteral(") or CPTE_ORIGEN = ") + bd_.FormatoSql(p.guia, QStringLiteral("'"))
        + QStringLiteral(" )");
}

CargaPlanilla::ConsultaFila CargaPlanilla::SqlVinculoViaje(const Recordset &fila) const
{
    return {QStringLiteral("SELECT * FROM MV_APLICACION WHERE cuenta = ? and tc = 'VJ'  and "
                           "TCO_ORIGEN = ? AND sucursal_ORIGEN = ? and numero_ORIGEN = ? and "
                           "letra_ORIGEN = ?"),
        {Texto(fila, "Cuenta"), Texto(fila, "TC"), Texto(fila, "Sucursal"), Texto(fila, "Numero"),
            Texto(fila, "Letra")}};
}

CargaPlanilla::ConsultaFila CargaPlanilla::SqlSaldo(const Recordset &fila) const
{
    return {QStringLiteral("SELECT * FROM VE_CPTES_IMPAGOS WHERE cuenta = ? and tc = ?  and "
                           "sucursal = ? and numero = ? and letra = ?"),
        {Texto(fila, "Cuenta"), Texto(fila, "TC"), Texto(fila, "Sucursal"), Texto(fila, "Numero"),
            Texto(fila, "Letra")}};
}

CargaPlanilla::ConsultaFila CargaPlanilla::SqlLineaCliente(const Recordset &fila) const
{
    return {QStringLiteral("SELECT CUENTA, ISNULL(CABNOMBRE,DESCRIPCION) AS NOMBRE, IMPORTE FROM "
                           "MV_ASIENTOS with (nolock) INNER JOIN MA_CUENTAS ON CUENTA = CODIGO "
                           "WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? AND "
                           "[Debe-Haber] = 'H' ORDER BY SECUENCIA"),
        {Texto(fila, "TC"), Texto(fila, "Sucursal"), Texto(fila, "Numero"), Texto(fila, "Letra")}};
}

void CargaPlanilla::Abrir(const ConsultaFila &consulta, Recordset &rs) const
{
    bd_.Conexion().AbrirConsultaLectura(consulta.sql, consulta.valores, rs);
}

CargaPlanilla::Resultado CargaPlanilla::Cargar(const Parametros &p, bool cobranzas, bool gastos,
    bool reparto, const Listas &listas, TotalesCarga &totales, Aviso &aviso) const
{
    // Every total starts again: a reload of one kind shows zero for the kinds it leaves out.
    totales = TotalesCarga();

    aviso.Inicio();
    const auto abandonar = [&] {
        aviso.Cerrar();
        return Resultado::Abandonada;
    };

    Recordset rs;
    aviso.Mostrar(QStringLiteral("Obteniendo datos"));
    if (!Intentar(
            aviso, [&] { bd_.AbrirRecordset(p.modoViaje ? SqlViaje(p.guia) : SqlPeriodo(p), rs); }))
        return abandonar();

    // Sums of the totals row.
    Moneda sumaImporte, sumaPagado, sumaSaldo, sumaBultos, sumaKilos;
    QString ultimoCuerpo;
    qint64 contador = 0;

    // Each statement of a row is a step of its own: the operator's "go on" goes on with the
    // statement after the one that failed, and what that one would have set stays as it was.
    const auto paso
        = [&](const std::function<void()> &sentencia) { return Intentar(aviso, sentencia); };
    while (rs.Abierto() && !rs.Eof()) {
        ++contador;
        Fila fila;
        const std::function<void()> lecturas[] = {
            [&] { fila.documento.tc = Texto(rs, "TC"); },
            [&] { fila.documento.sucursal = Texto(rs, "Sucursal"); },
            [&] { fila.documento.numero = Texto(rs, "Numero"); },
            [&] { fila.documento.letra = Texto(rs, "Letra"); },
            [&] { fila.documento.cuenta = Texto(rs, "Cuenta"); },
            [&] { fila.nombre = Texto(rs, "Nombre"); },
            [&] { fila.guia = Texto(rs, "NROGUIACARGAR"); },
            [&] { fila.fecha = Fecha(rs, "Fecha"); },
            [&] { fila.detalle = Texto(rs, "Detalle"); },
            [&] { fila.importe = clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Importe"))); },
        };
        for (const auto &leer : lecturas) {
            if (!paso(leer))
                return abandonar();
        }
        Clase clase = Clase::Comprobante;
        if (Igual(fila.documento.tc, p.tcCreditoCaja)
            || Igual(fila.documento.tc, QStringLiteral("RN"))
            || Igual(fila.documento.tc, QStringLiteral("PGFP")))
            clase = Clase::Gasto;
        else if (Igual(fila.documento.tc, QStringLiteral("CBCT"))
            || Igual(fila.documento.tc, QStringLiteral("CBFP"))
            || Igual(fila.documento.tc, QStringLiteral("CB")))
            clase = Clase::Cobranza;
        // In the period mode a receipt's first line is the cash debit: its account, name and
        // amount are those of the customer's credit line, as the trip view gives them (the
        // debit line's own, sign turned, when that line cannot be read).
        if (!p.modoViaje && clase == Clase::Cobranza && cobranzas && Igual(fila.guia, p.guia)) {
            Recordset cliente;
            if (!paso([&] { Abrir(SqlLineaCliente(rs), cliente); }))
                return abandonar();
            if (cliente.Abierto() && !cliente.Eof()) {
                if (!paso([&] {
                        fila.documento.cuenta = Texto(cliente, "CUENTA");
                        fila.nombre = Texto(cliente, "NOMBRE");
                        fila.importe
                            = -clsUtilidades::ValorMoneda(cliente.Valor(QStringLiteral("IMPORTE")));
                    }))
                    return abandonar();
            } else {
                fila.importe = -fila.importe;
            }
        }

        // IdComprobante is the query's join of branch, number and letter.
        const QString idComprobante = fila.documento.IdComprobante();
        QString cuerpo
            = DisenoListas::CuerpoClave(fila.documento.tc, idComprobante, fila.documento.cuenta);
        if (Igual(fila.documento.tc, QStringLiteral("RN")))
            cuerpo += QString::number(contador);
        ultimoCuerpo = cuerpo;

        QCoreApplication::processEvents();
        if (aviso.Mostrar(fila.documento.cuenta + QStringLiteral(" - ") + fila.nombre)) {
            aviso.Cerrar();
            return Resultado::Cancelada;
        }

        const QString clave = QStringLiteral("d") + cuerpo;
        const QString comprobante
            = DisenoListas::TextoComprobante(fila.documento.tc, idComprobante);
        if (clase == Clase::Gasto || clase == Clase::Cobranza) {
            const bool esGasto = clase == Clase::Gasto;
            ListaVista *lista = esGasto ? listas.gastos : listas.cobranzas;
            const bool listar = (esGasto ? gastos : cobranzas) && Igual(fila.guia, p.guia);
            if (listar && lista) {
                // A row whose key the list already holds is a run-time error for the error box.
                if (!paso([&] {
                        FilasPlanilla::Agregar(*lista, clave,
                            FilaMovimiento{fila.documento, fila.fecha, fila.detalle,
                                esGasto ? fila.importe : Absoluto(fila.importe)});
                    }))
                    return abandonar();
                if (esGasto)
                    totales.gastos += fila.importe;
                else
                    totales.cobrado -= fila.importe;
            }
        } else {
            // The voucher: its trip link (period mode; one belonging to a trip is neither
            // listed nor totalled), its balance, its row with the sums of the totals row, and
            // the trip total, which counts every voucher kept.
            bool enViaje = false;
            if (!p.modoViaje) {
                Recordset vinculo;
                if (!paso([&] { Abrir(SqlVinculoViaje(rs), vinculo); }))
                    return abandonar();
                enViaje = vinculo.Abierto() && !vinculo.Eof();
            }
            if (!enViaje) {
                // Nothing is known to be paid until the outside view answers.
                Moneda pagado;
                Moneda saldo = fila.importe;
                if (!paso([&] {
                        Recordset impago;
                        Abrir(SqlSaldo(rs), impago);
                        const Moneda pago = impago.Eof()
                            ? fila.importe
                            : clsUtilidades::ValorMoneda(impago.Valor(QStringLiteral("pago")));
                        pagado = pago;
                        saldo = impago.Eof() ? Moneda() : fila.importe - pago;
                    }))
                    return abandonar();
                if (reparto && listas.comprobantes) {
                    // Bundles and kilograms from one reading of the voucher's goods lines.
                    ResumenRemitos::Cantidades cantidades;
                    if (!paso([&] { cantidades = cantidades_.ObtenerCantidades(comprobante); }))
                        return abandonar();
                    FilaComprobante datos;
                    datos.documento = fila.documento;
                    datos.fecha = fila.fecha;
                    datos.nombre = fila.nombre;
                    datos.importe = fila.importe;
                    datos.pagado = pagado;
                    datos.saldo = saldo;
                    datos.bultos = cantidades.bultos.value_or(Moneda());
                    datos.kilos = cantidades.kilos.value_or(Moneda());
                    // A key the list already holds is a run-time error for the error box.
                    if (!paso([&] { FilasPlanilla::Agregar(*listas.comprobantes, clave, datos); }))
                        return abandonar();
                    sumaImporte += datos.importe;
                    sumaPagado += datos.pagado;
                    sumaSaldo += datos.saldo;
                    sumaBultos += datos.bultos;
                    sumaKilos += datos.kilos;
                }
                totales.reparto += fila.importe;
            }
        }
        rs.MoveNext();
    }

    QCoreApplication::processEvents();
    if (reparto && listas.comprobantes) {
        ListaVista &lista = *listas.comprobantes;
        const QString clave = QStringLiteral("m") + ultimoCuerpo;
        if (!Intentar(aviso, [&] {
                FilaComprobante suma;
                suma.totales = true;
                suma.importe = sumaImporte;
                suma.pagado = sumaPagado;
                suma.saldo = sumaSaldo;
                suma.bultos = sumaBultos;
                suma.kilos = sumaKilos;
                FilasPlanilla::Agregar(lista, clave, suma);
            }))
            return abandonar();
    }
    aviso.Cerrar();
    return Resultado::Completa;
}
