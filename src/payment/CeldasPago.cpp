/*
 * Checks the text typed into a payment cell of the grid's current line and fills the cells that
 * follow from it. CampoValida clears the last refusal and runs Regla, which picks the check by
 * DataField; a check either returns true or leaves through Rechazar, which keeps the message and
 * raises the failure flag. The checks read the other cells of the line, so the account in column 0
 * decides how strictly number, bank and due date are judged. Flags and card surcharge are
 * references into NucleoTotales, so the totals page sees a change at once. Steps wrapped in
 * Sentencia can fail and be ignored one by one.
 */
#include "CeldasPago.h"

#include "CamposTotales.h"
#include "Configuracion.h"
#include "CuentasContables.h"
#include "ErrorVB.h"
#include "FechaServidor.h"
#include "Formatos.h"
#include "FrmCotiz.h"
#include "FrmDatosTarjeta.h"
#include "ImporteTecleado.h"
#include "LecturaCeldas.h"
#include "MediosDePago.h"
#include "NucleoTotales.h"
#include "PagosTotales.h"
#include "PantallaTotales.h"
#include "Recordset.h"
#include "RejillaTabla.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>

namespace {

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto);
}

QString Mostrar(const Moneda &m)
{
    return TextoFormateado(m, -1);
}

// Only `a` is trimmed, so `b` must be written without outer blanks: "tj " equals "TJ".
bool Igual(const QString &a, const char *b)
{
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The text is not trimmed here; a caller that needs a bare code trims it.
QString DeFila(const Recordset &rs, const char *nombre)
{
    return clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(nombre))).toString();
}

// A sale takes a leading minus (a change given back); a purchase takes what the number
// test takes.
bool Numerico(const QString &texto, bool compras)
{
    // In a sale "- 50" is tested as "50", since the blanks after the sign go too; in a purchase
    // the whole text goes to EsNumero.
    if (compras || !texto.startsWith(QLatin1Char('-')))
        return clsUtilidades::EsNumero(texto);
    return clsUtilidades::EsNumero(texto.mid(1).trimmed());
}

} // namespace

// The flags and the surcharge are bound to members of `nucleo`, and the other arguments are kept
// as references, so all five objects must outlive this one.
CeldasPago::CeldasPago(PantallaTotales &miembros, CamposTotales &campos, RejillaTabla &rejilla,
    PagosTotales &pagos, NucleoTotales &nucleo)
    : mAceptando(nucleo.mAceptando)
    , mValidacionFallida(nucleo.mValidacionFallida)
    , nucleo_(nucleo)
    , p_(miembros)
    , c_(campos)
    , g_(rejilla)
    , pagos_(pagos)
    , mRecargoTarjeta(nucleo.mRecargoTarjeta)
{ }

// The current row is asked for at each call, so a step that moves the grid's current line
// redirects the reads and writes that come after it.
QString CeldasPago::Celda(int columna) const
{
    return g_.Texto(g_.FilaActual(), columna);
}

void CeldasPago::Fijar(int columna, const QString &texto)
{
    g_.FijarTexto(g_.FilaActual(), columna, texto);
}

// The result is always false, so a check can leave with `return Rechazar(...)`. An empty message
// refuses as well; ValidaCuenta uses that when the rate dialog has already told the operator why.
bool CeldasPago::Rechazar(const QString &mensaje)
{
    mensaje_ = mensaje;
    mValidacionFallida = true;
    return false;
}

// Flag and message are cleared before the rule runs, so they speak of the latest call only. The
// DataField is raised to upper case, which is how Regla spells its names, and the text is trimmed
// once here, so the checks can take isEmpty() as nothing typed.
bool CeldasPago::CampoValida(const QString &dataField, const QString &texto)
{
    mValidacionFallida = false;
    mensaje_.clear();
    return nucleo_.CorrerRegla(
        [&] { return Regla(dataField.trimmed().toUpper(), texto.trimmed()); }, mensaje_);
}

bool CeldasPago::Regla(const QString &regla, const QString &texto)
{
    if (regla == QLatin1String("MP_CUENTA"))
        return ValidaCuenta(texto);
    if (regla == QLatin1String("MP_IMPORTE"))
        return ValidaImporte(texto);
    if (regla == QLatin1String("MP_CLEARING")) {
        // An empty clearing is accepted; when the line has a bank it becomes 48, otherwise the
        // cell stays empty.
        if (texto.isEmpty()) {
            if (!Celda(PagosTotales::ColBanco).trimmed().isEmpty())
                Fijar(8, QStringLiteral("48"));
            return true;
        }
        if (!clsUtilidades::EsNumero(texto))
            return Rechazar(QStringLiteral("Campo Clearing: Se requiere un valor numerico"));
        // Only whole days from one to seven pass, written in hours: 48 is accepted, 36 is refused.
        const double horas = clsUtilidades::Val(texto);
        for (int h : {24, 48, 72, 96, 120, 144, 168})
            if (horas == h)
                return true;
        return Rechazar(QStringLiteral("Campo Clearing: Valor incorrecto"));
    }
    if (regla == QLatin1String("MP_COMPROBANTE"))
        return ValidaComprobante(texto);
    if (regla == QLatin1String("MP_BANCO"))
        return ValidaBanco(texto);
    if (regla == QLatin1String("MP_VENCIMIENTO"))
        return ValidaVencimiento(texto);
    // MP_SERIE and the columns without a rule take what is typed.
    return true;
}

void CeldasPago::Sentencia(const std::function<void()> &sentencia)
{
    nucleo_.Sentencia(sentencia);
}

// `cheque` starts as false, so a lookup that fails and is ignored counts as "not a cheque", and
// the callers then accept an empty number, bank or date.
bool CeldasPago::EsCuentaCheque()
{
    QString descripcion;
    bool cheque = false;
    Sentencia([&] { cheque = ValidarCuentaMPCheque(Celda(0).trimmed(), descripcion, QString()); });
    return cheque;
}

// The order is: the account exists, the operator may use it, and then, unless the page is being
// accepted, the line is filled from the account's row with description, type, bank or card plan,
// and currency. `texto` is the CodigoOpcional; the key Codigo is taken from the row where a dialog
// or lookup needs it.
bool CeldasPago::ValidaCuenta(const QString &texto)
{
    QString lista, codigos;
    if (texto.isEmpty()) {
        Sentencia([&] { DescripcionCuenta(lista, codigos); });
        return Rechazar(QStringLiteral("Debe informar el Medio de Pago\r") + lista);
    }
    Recordset rs;
    // The row found stays in `rs` for the rest of the method. An empty `lista` means there are no
    // values to offer, which gets a message of its own.
    if (!AbrirTabla(QStringLiteral("ma_cuentas"), texto, QStringLiteral("CodigoOpcional"), &rs)) {
        Sentencia([&] { DescripcionCuenta(lista, codigos); });
        return Rechazar(lista.isEmpty()
                ? QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago")
                : QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r")
                    + lista);
    }
    QString permitida = texto;
    // Starts as permitted, so an authorisation check that fails and is ignored does not refuse the
    // account.
    bool autorizado = true;
    Sentencia([&] { autorizado = ValidaCuentaMedioPago(permitida); });
    if (!autorizado)
        return Rechazar(QStringLiteral("No esta Autorizado para utilizar este Medio de Pago"));
    // From here each statement reads the row's columns it needs as its own step: Retry reads
    // again, Ignore goes on with the next statement (a cell whose column failed stays as it
    // was, and a test whose column failed counts as not met).
    const auto tarjeta = [&] {
        // It reads the row at each call and may fail, so it is called inside a Sentencia.
        return Igual(DeFila(rs, "MedioDePago"), "TJ")
            && DeFila(rs, "TipoVista").trimmed().isEmpty();
    };
    if (mAceptando) {
        // An accept does not reopen the dialogs: a card line without data gets the defaults.
        bool sinDatos = false;
        Sentencia([&] { sinDatos = tarjeta() && Celda(9).trimmed().isEmpty(); });
        // An empty holder number in column 9 decides alone: all four cells then get "1", whatever
        // they held.
        if (sinDatos)
            for (int c : {9, 10, 12, 13})
                Fijar(c, QStringLiteral("1"));
        return true;
    }
    Sentencia([&] { Fijar(1, DeFila(rs, "Descripcion")); });
    Sentencia([&] { Fijar(PagosTotales::ColTipo, DeFila(rs, "MedioDePago").trimmed()); });
    // Assigned either way, so an account other than the configured one clears the flag left by an
    // earlier check.
    Sentencia([&] {
        p_.esSolicitudCredito = Igual(DeFila(rs, "MedioDePago"), "TJ")
            && DeFila(rs, "Codigo")
                    .trimmed()
                    .compare(
                        Cfg(QStringLiteral("CtaSolicitudCredito")).trimmed(), Qt::CaseInsensitive)
                == 0;
    });
    bool propia = false, conPlan = false;
    Sentencia([&] { propia = Igual(DeFila(rs, "TipoVista"), "BC"); });
    // Any value in NoPideDatosTarjeta, true or false, opens the plan step; a null skips it. An
    // account of type "BC" never gets here, as a card needs an empty TipoVista.
    if (!propia)
        Sentencia([&] {
            conPlan = tarjeta() && !rs.Valor(QStringLiteral("NoPideDatosTarjeta")).isNull();
        });
    if (propia) {
        // An account of type "BC" determines its bank, so the bank cell is derived from the
        // account's key.
        Sentencia([&] {
            Fijar(PagosTotales::ColBanco, ObtenerBancoDeCuenta(DeFila(rs, "Codigo").trimmed()));
        });
    } else if (conPlan) {
        QString socio = Celda(9), cupon = Celda(10), autorizacion = Celda(12);
        // The plan chosen for this line: a plan of an earlier line, or a cancelled
        // dialog, leaves no surcharge on it.
        qint64 cuotas = 0;
        Moneda importe, recargo;
        if (VerCuotas)
            Sentencia([&] {
                // `saldo` takes the line's amount to the dialog. `importe` and `recargo` stay at
                // zero unless the dialog sets them, and a zero surcharge is what the test further
                // down reads as no plan.
                Moneda saldo = Valor(Celda(PagosTotales::ColImporte));
                VerCuotas(DeFila(rs, "Codigo").trimmed(), cuotas, importe, recargo, saldo, socio,
                    cupon, autorizacion);
            });
        // Zero instalments means no plan came back, which is kept as a single payment.
        mCuotasTarjeta = cuotas == 0 ? 1 : cuotas;
        mImporteTarjeta = importe;
        mRecargoTarjeta = recargo;
        // Blank card data become "1", so a line that receives them is not taken for one without
        // data when the page is accepted.
        for (QString *t : {&socio, &cupon, &autorizacion})
            if (t->isEmpty())
                *t = QStringLiteral("1");
        bool noPide = false;
        Sentencia(
            [&] { noPide = ValorLogico(rs.Valor(QStringLiteral("NoPideDatosTarjeta")), false); });
        // With the flag true ValidaImporte does not open its card dialog, so the data are written
        // to the line here.
        if (noPide) {
            Fijar(9, socio);
            Fijar(10, cupon);
            Fijar(12, autorizacion);
            Fijar(PagosTotales::ColObservaciones, QStringLiteral("1"));
        }
        if (recargo > Moneda()) {
            // The leading "@" marks a line whose plan is already chosen. ValidaImporte looks for
            // that mark among the card data and then neither asks for them nor resets the
            // instalments.
            Fijar(PagosTotales::ColObservaciones, QLatin1Char('@') + TextoImporte(recargo));
            Fijar(11, QString::number(mCuotasTarjeta));
            Fijar(PagosTotales::ColImporte, Mostrar(importe));
            Fijar(12, autorizacion);
            Fijar(9, socio);
            Fijar(10, cupon);
        } else {
            // The voucher's pending balance; the collected total already holds the typed
            // discount.
            Sentencia([&] {
                // With debits of 1000 and 400 collected, a zero amount becomes 600; an amount
                // already on the line is kept.
                if (Valor(Celda(PagosTotales::ColImporte)).EsCero())
                    Fijar(PagosTotales::ColImporte,
                        Mostrar(Valor(c_.Caja(QStringLiteral("TxtTot_Debitos")))
                            - Valor(c_.Caja(QStringLiteral("TxtTot_Cobrado")))));
            });
        }
        if (MostrarImporte)
            MostrarImporte(Celda(PagosTotales::ColImporte));
    }
    // The line starts with a rate of 1 and the account's own currency; the step for other
    // currencies below overwrites both.
    Fijar(17, QStringLiteral("1"));
    QString moneda;
    Sentencia([&] {
        moneda = DeFila(rs, "Moneda");
        Fijar(16, moneda);
    });
    // A result of 1 or less keeps the rate of 1 and the amount of the line; above 1 the rate
    // dialog supplies both.
    if (NumeroInicial(moneda) > 1) {
        QString cotizacion, cantidad, importe;
        Sentencia([&] {
            PideCotizacion(moneda, cotizacion, cantidad, importe,
                FechaServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
        });
        // These cells are written before the rate is tested, so a refused line still shows what
        // the dialog gave.
        Fijar(16, moneda);
        Fijar(17, cotizacion);
        Fijar(PagosTotales::ColImporte, importe);
        if (MostrarImporte)
            MostrarImporte(importe);
        // Without a rate above zero there is no amount: the rate dialog has said why.
        if (!clsUtilidades::EsNumero(cotizacion.trimmed()) || Valor(cotizacion) <= Moneda())
            return Rechazar({});
    }
    return true;
}

bool CeldasPago::ValidaImporte(const QString &texto)
{
    if (texto.isEmpty())
        return Rechazar(QStringLiteral("Debe informar el Importe"));
    if (!Numerico(texto, p_.pEsProveedores))
        return Rechazar(QStringLiteral("Campo Importe: Se requiere un valor numerico"));
    // An amount no amount holds (16 digits before the decimals) would make every sum of the
    // page fail: it is refused before it reaches the line.
    if (!ImporteQueCabe(texto))
        return Rechazar(QStringLiteral("Campo Importe: El importe es demasiado grande"));
    // The refusals above come before this first write, so a refused amount leaves the line as it
    // was.
    Fijar(PagosTotales::ColImporte, texto);
    QString descripcion;
    const QString corto = Celda(0).trimmed();
    bool tarjeta = false;
    // During an accept `tarjeta` stays false: the amount is stored and painted, and no card dialog
    // opens.
    if (!mAceptando)
        Sentencia([&] { tarjeta = ValidarCuentaMPTarjeta(corto, descripcion, QString()); });
    if (tarjeta) {
        auto &bd = Sesion::Actual().gBD();
        // The query and each of its two reads are steps of their own.
        QString codigo;
        Recordset rs;
        Sentencia([&] {
            bd.AbrirRecordset(
                QStringLiteral("SELECT CODIGO,Descripcion FROM MA_CUENTAS WHERE CODIGOOPCIONAL = ")
                    + bd.FormatoSql(corto),
                rs);
        });
        // Without a row the target becomes empty, so the column is not read past the end.
        const auto leer = [&](QString &destino, const char *columna) {
            Sentencia(
                [&] { destino = !rs.Abierto() || rs.Eof() ? QString() : DeFila(rs, columna); });
        };
        leer(codigo, "CODIGO");
        leer(descripcion, "Descripcion");
        // v[0] to v[4] stand for columns 9 to 13: holder number, coupon, instalments,
        // authorisation, and the cell that may carry the "@" mark.
        QString v[5];
        for (int i = 0; i < 5; ++i)
            v[i] = Celda(9 + i).trimmed();
        QString noPide;
        Sentencia([&] {
            noPide = bd.ObtenerValor(QStringLiteral("MA_CUENTAS"), Celda(0),
                           QStringLiteral("NoPideDatosTarjeta"), QStringLiteral("CodigoOpcional"))
                         .toString()
                         .trimmed();
        });
        // Only an explicit false, as a Spanish or English word or as 0, asks for the card data. An
        // empty value, such as the one left by an ignored failure, takes the branch that fills in
        // defaults.
        const bool pide = noPide.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0
            || noPide.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || noPide == QLatin1String("0");
        const bool conPlan = v[4].startsWith(QLatin1Char('@'));
        if (pide) {
            if (!conPlan)
                Sentencia([&] {
                    PideDatosTarjetaCredito(codigo, descripcion, v[0], v[1], v[2], v[3], v[4]);
                });
        } else {
            for (int i = 0; i < 5; ++i)
                v[i] = Celda(9 + i);
            // The instalments, index 2, are left out because a chosen plan has already set them; a
            // line without a plan gets a single instalment just below.
            for (int i : {0, 1, 3})
                if (v[i].isEmpty())
                    v[i] = QStringLiteral("1");
            if (!conPlan) {
                v[2] = QStringLiteral("1");
                if (v[4].isEmpty())
                    v[4] = QStringLiteral("1");
            }
        }
        // Both branches end here. When the dialog would be due but a plan is chosen, this merely
        // puts the trimmed cells back.
        for (int i = 0; i < 5; ++i)
            Fijar(9 + i, v[i].trimmed());
    }
    // Painting comes after the last write to the line, so it works on the final cells.
    if (PintarImportes)
        Sentencia(PintarImportes);
    return true;
}

// A missing number is refused only for a cheque account. In a sale a numeric text is enough; in a
// purchase the cheque itself is checked too.
bool CeldasPago::ValidaComprobante(const QString &texto)
{
    if (texto.isEmpty()) {
        if (EsCuentaCheque())
            return Rechazar(QStringLiteral("Numero Comprobante: Se requiere un valor"));
        return true;
    }
    if (!clsUtilidades::EsNumero(texto))
        return Rechazar(QStringLiteral("Numero Comprobante: Se requiere un valor numerico"));
    return p_.pEsProveedores ? ControlCheque(texto) : true;
}

// Only accounts of type "CH" or "DB" are checked. An own account must pass the checkbook, the
// signed cheques and the other lines of the grid, in that order; any other cheque must be in the
// portfolio. `clave` joins series and number: "A" and "123" give "A-123", and an empty series
// gives "-123", which AgregaCheque splits again at the hyphen.
bool CeldasPago::ControlCheque(const QString &texto)
{
    const QString banco = Celda(PagosTotales::ColBanco).trimmed();
    const QString serie = Celda(PagosTotales::ColSerie).trimmed();
    const QString clave = serie + QLatin1Char('-') + texto;
    Recordset rs;
    if (!AbrirTabla(QStringLiteral("ma_cuentas"), Celda(0).trimmed(),
            QStringLiteral("CodigoOpcional"), &rs))
        return true;
    // Each column read is a step: one that fails and is passed over counts as a type that
    // needs no check.
    QString medio;
    Sentencia([&] { medio = DeFila(rs, "MedioDePago"); });
    if (!Igual(medio, "CH") && !Igual(medio, "DB"))
        return true;
    bool propia = false;
    Sentencia([&] { propia = Igual(DeFila(rs, "TipoVista"), "BC"); });
    if (propia) {
        // A cheque the business issues from its own checkbook.
        bool valido = true;
        // The starting values settle what an ignored error means: `valido` stays true, `firmado`
        // false and `fila` 0, so a check that could not run does not refuse the cheque.
        Sentencia([&] {
            valido = ValidarNumeroCheque(Celda(PagosTotales::ColBanco),
                Celda(PagosTotales::ColSerie), clsUtilidades::ValorDoble(texto), true);
        });
        if (!valido)
            return Rechazar(QStringLiteral(
                "El Numero informado no es valido, verifique el control de Chequeras"));
        bool firmado = false;
        Sentencia([&] {
            firmado = ExisteChequeFirmado(
                ObtenerCuentaBanco(Celda(PagosTotales::ColBanco), true, false), clave);
        });
        if (firmado)
            return Rechazar(QStringLiteral("El Numero de Cheque ya se encuentra registrado"));
        int fila = 0;
        Sentencia([&] { fila = pagos_.PagoCpteMPDuplicado(banco, serie, texto, g_.FilaActual()); });
        if (fila)
            return Rechazar(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ")
                + QString::number(fila));
        return true;
    }
    // A customer's cheque held in the portfolio.
    Recordset cartera;
    bool enCartera = true;
    Sentencia([&] { enCartera = ImporteChequeEnCartera(banco, clave, cartera, Moneda()); });
    if (!enCartera)
        return Rechazar(QStringLiteral("El Cheque Informado es Inexistente!!"));
    // The stored cheque replaces what the line held, its amount and account included, so the
    // operator needs to give only bank, series and number.
    Sentencia([&] { AgregaCheque(banco, clave); });
    return true;
}

bool CeldasPago::ValidaBanco(const QString &texto)
{
    if (texto.isEmpty()) {
        if (EsCuentaCheque())
            return Rechazar(QStringLiteral("Codigo de Banco: Se requiere un valor"));
        return true;
    }
    auto &bd = Sesion::Actual().gBD();
    // The description in column 3 doubles as the test that the bank exists: a code that is not
    // found leaves it empty, and the line is refused below.
    Sentencia([&] {
        Fijar(3,
            bd.ObtenerValor(QStringLiteral("V_TA_BANCOS"), clsUtilidades::TextoAncho(texto, 4),
                  QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO"))
                .toString());
    });
    if (Celda(3).trimmed().isEmpty())
        return Rechazar(QStringLiteral("Codigo de Banco Inexistente!!1"));
    if (!p_.pEsProveedores)
        return true;
    QString codigo, descripcion;
    bool incorrecto = false;
    // In a purchase, when ValidarCuentaMPBanco holds for the line's account, the bank's own
    // account must exist in MA_CUENTAS. The && spares the other accounts that second lookup.
    Sentencia([&] {
        incorrecto = ValidarCuentaMPBanco(Celda(0).trimmed(), codigo, QString(), descripcion)
            && !AbrirTabla(QStringLiteral("MA_CUENTAS"), ObtenerCuentaBanco(texto, false, false),
                QStringLiteral("Codigo"));
    });
    if (incorrecto)
        return Rechazar(QStringLiteral("El Banco Informado no es correcto!!"));
    return true;
}

bool CeldasPago::ValidaVencimiento(const QString &texto)
{
    if (texto.isEmpty()) {
        if (EsCuentaCheque())
            return Rechazar(QStringLiteral("Campo Vencimiento: Se requiere una Fecha"));
        return true;
    }
    const auto vence = clsUtilidades::LeerFechaEsAr(texto);
    if (!vence)
        return Rechazar(QStringLiteral("Campo Vencimiento: Se requiere una Fecha"));
    // The due date may equal the voucher's: for a voucher of the 10th, the 10th passes and the 9th
    // is refused. A voucher date that cannot be read skips the comparison.
    const auto comprobante = clsUtilidades::LeerFechaEsAr(p_.pFechaCpte.trimmed());
    if (comprobante && comprobante->date() > vence->date())
        return Rechazar(QStringLiteral("Campo Vencimiento: La fecha no puede ser menor a la fecha "
                                       "del Comprobante (")
            + p_.pFechaCpte + QLatin1Char(')'));
    return true;
}

// A cheque missing from the portfolio view leaves the grid untouched. The cells are written
// through Fijar, so the line must stay current until the last one is set; only then is the blank
// line appended.
void CeldasPago::AgregaCheque(const QString &banco, const QString &cheque)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_ChequesEnCartera  with(nolock)  Where "
                                     "IdBanco = ")
            + bd.FormatoSql(clsUtilidades::TextoAncho(banco, 4))
            + QStringLiteral(" and NroComprobanteBancario = ") + bd.FormatoSql(cheque.trimmed()),
        rs);
    if (!rs.Abierto() || rs.Eof())
        return;
    // A number without "-" has no series.
    const qsizetype guion = cheque.indexOf(QLatin1Char('-'));
    // The first hyphen splits: "A-123" gives "A" and "123", and "A-12-3" gives "A" and "12-3".
    const QString serie = guion < 0 ? QString() : cheque.left(guion);
    const QString numero = guion < 0 ? cheque.trimmed() : cheque.mid(guion + 1);
    const QVariant vence = rs.Valor(QStringLiteral("vencimiento"));
    Fijar(PagosTotales::ColBanco, banco);
    Fijar(PagosTotales::ColSerie, serie);
    Fijar(PagosTotales::ColNumero, numero);
    Fijar(PagosTotales::ColImporte,
        Mostrar(clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Importe")))));
    // When the value does not convert to a date, its first ten characters are read as yyyy-MM-dd,
    // which drops a time part. If that fails too, the due date cell is left empty.
    QDate dia = vence.toDate();
    if (!dia.isValid())
        dia = QDate::fromString(vence.toString().left(10), Qt::ISODate);
    Fijar(6, dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    Fijar(8, DeFila(rs, "Clearing"));
    Fijar(3,
        bd.ObtenerValor(QStringLiteral("V_TA_BANCOS"), clsUtilidades::TextoAncho(banco, 4),
              QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO"))
            .toString());
    // The cheque holds the account's Codigo, while column 0 carries the CodigoOpcional, so it is
    // translated here.
    Fijar(0,
        bd.ObtenerValor(QStringLiteral("MA_CUENTAS"), DeFila(rs, "Cuenta"),
              QStringLiteral("CodigoOpcional"), QStringLiteral("Codigo"))
            .toString()
            .trimmed());
    Fijar(14, DeFila(rs, "CuentaOrigen"));
    rs.Close();
    // Taken before the append, so the search for duplicates gets the filled line's number whatever
    // row is current afterwards.
    const int fila = g_.FilaActual();
    g_.AgregarFila();
    if (const int otra
        = pagos_.PagoCpteMPDuplicado(banco.trimmed(), serie.trimmed(), numero.trimmed(), fila)) {
        Dialogos().MsgBox(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ")
                + QString::number(otra),
            vb::OKOnly, QCoreApplication::applicationName());
        // The line just filled stays; the other one holding the same cheque gives way.
        PagoCpteMPVaciaLinea(otra);
    }
}

// The totals are computed after the removal, otherwise they would still count the line.
void CeldasPago::PagoCpteMPVaciaLinea(int fila)
{
    QuitarLinea(fila);
    pagos_.ObtieneTotales();
}

void CeldasPago::QuitarLinea(int fila)
{
    // The heading counts as a row, so 2 means one payment line. That one is blanked and not
    // removed, which leaves a line to type on; with 3 rows the line goes.
    if (g_.Filas() > 2) {
        g_.QuitarFila(fila);
    } else {
        for (int c = 0; c < g_.Columnas(); ++c)
            g_.FijarTexto(fila, c, QString());
    }
}

void CeldasPago::BlanqueaFila(RejillaTexto &rejilla, int fila, int desde)
{
    // A negative `desde` starts at column 0, and one beyond the last column empties nothing.
    for (int c = std::max(desde, 0); c < rejilla.Columnas(); ++c)
        rejilla.FijarTexto(fila, c, QString());
}

bool CeldasPago::CargoMediosDePago() const
{
    // Row 0 is the heading. Only column 0 counts, so a line with an amount but no account does not
    // make the result true.
    for (int f = 1; f < g_.Filas(); ++f)
        if (!g_.Texto(f, 0).trimmed().isEmpty())
            return true;
    return false;
}
