/*
 * Looks up accounts in ma_cuentas and TA_CUENTASIVA and answers with codes, descriptions and
 * whether an account is of a given payment kind. The ValidarCuentaMP checks share two finders,
 * PorCuentaPrimero and PorOpcionalPrimero, which differ in the code they prefer and in whether the
 * account code is handed back; a check only adds a predicate on the row found. CuentaIVADF works
 * as a chain of named steps that share one recordset and one flag, so their order matters.
 * DescripcionCuenta builds its three texts in a single pass over the payment accounts.
 */
#include "CuentasContables.h"

#include "Configuracion.h"
#include "ModuloAst.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "clsUtilidades.h"

#include <functional>

namespace {

// Trimmed because the result is compared with short codes and tested for empty: a column holding
// only blanks counts as empty, so in CuentaIVADF it takes the fallback.
QString Texto(const Recordset &rs, const QString &columna)
{
    return clsUtilidades::ValorCampo(rs.Valor(columna)).toString().trimmed();
}

// The whole text must match, in either case: "ef" matches "EF", "EFX" does not. An empty value
// matches none of the lists used here.
bool EsUno(const QString &valor, const QStringList &lista)
{
    for (const QString &c : lista) {
        if (valor.compare(c, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The account by its optional code, else by its account code, read-only.
bool CuentaPorOpcional(const QString &codigo, Recordset &rs)
{
    // ExisteCuenta gets local variables for the code and the flag, so the caller's text cannot
    // change through this call.
    QString copia = codigo;
    bool porOpcional = true;
    return ExisteCuenta(copia, &rs, true, &porOpcional);
}

// The row found stays in rs, which belongs to the caller and is read after a true result.
bool PorColumna(const QString &columna, const QString &valor, Recordset &rs)
{
    return Sesion::Actual().gBD().ExisteRegistro(
        QStringLiteral("ma_cuentas"), valor, columna, &rs, 8, QString(), true);
}

// The three-argument checks: the account code first, then the optional code.
bool PorCuentaPrimero(const QString &codigoOpcional, QString &descripcion,
    const QString &codigoCuenta, bool efectivo, const std::function<bool(const Recordset &)> &es)
{
    Recordset rs;
    bool hallada = false;
    // Only one search is made. With account code "111" and optional code "5", just "111" is looked
    // up, and "5" is not tried when "111" does not exist. The choice tests the untrimmed text, so
    // an account code of blanks still takes this branch.
    if (!codigoCuenta.isEmpty())
        hallada = PorColumna(QStringLiteral("Codigo"), codigoCuenta.trimmed(), rs);
    else if (!codigoOpcional.trimmed().isEmpty())
        hallada = efectivo
            ? CuentaPorOpcional(codigoOpcional.trimmed(), rs)
            : PorColumna(QStringLiteral("CodigoOpcional"), codigoOpcional.trimmed(), rs);
    else
        return false;
    // Leaving before descripcion is written is what keeps the caller's text when no account is
    // found.
    if (!hallada)
        return false;
    const bool resultado = es(rs);
    descripcion = Texto(rs, QStringLiteral("Descripcion"));
    return resultado;
}

// The four-argument checks: the optional code first, then the account code.
bool PorOpcionalPrimero(const QString &codigoOpcional, QString &codigoCuenta, QString &descripcion,
    const std::function<bool(const Recordset &)> &es)
{
    Recordset rs;
    bool hallada = false;
    // The mirror of PorCuentaPrimero: here a non-empty optional code wins, and codigoCuenta is
    // read only when there is none.
    if (!codigoOpcional.isEmpty())
        hallada = PorColumna(QStringLiteral("CodigoOpcional"), codigoOpcional.trimmed(), rs);
    else if (!codigoCuenta.trimmed().isEmpty())
        hallada = PorColumna(QStringLiteral("Codigo"), codigoCuenta.trimmed(), rs);
    else
        return false;
    if (!hallada)
        return false;
    const bool resultado = es(rs);
    descripcion = Texto(rs, QStringLiteral("Descripcion"));
    // codigoCuenta is an input as well as a result, so it is overwritten only after the search has
    // used it. It is set even when the kind does not match and the answer is false; the caller
    // must go by the result, not by a filled code.
    codigoCuenta = Texto(rs, QStringLiteral("Codigo"));
    return resultado;
}

std::function<bool(const Recordset &)> MedioDePago(const QStringList &aceptados)
{
    // The predicate keeps its own copy of the list, so it stays valid after this function has
    // returned.
    return [aceptados](const Recordset &rs) {
        return EsUno(Texto(rs, QStringLiteral("MedioDePago")), aceptados);
    };
}

} // namespace

void CuentaIVADF(QString &cuentaIva, QString &cuentaIngresosBrutos, QString &cuentaGanancias,
    QString &cuentaDescuento, bool cobranzas)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    // Set by the first step and tested by the later ones, which do nothing when the table has no
    // row.
    bool sinFila = false;
    // The prefix picks the column set: RETIVA is read from CB_RETIVA for collections and from
    // PG_RETIVA for payments.
    const QString prefijo = cobranzas ? QStringLiteral("CB_") : QStringLiteral("PG_");
    // Each account is its column read, then, as a statement of its own, the fallback when
    // the column is empty: Ignore on a failed read still gives the fallback.
    const auto columna = [&](QString &cuenta, const QString &nombre) {
        // The step runs after this lambda has returned, so nombre is copied into it; cuenta refers
        // to the caller's own string, which is still alive then.
        return Paso{nombre, [&, nombre] {
                        if (!sinFila)
                            cuenta = Texto(rs, prefijo + nombre);
                    }};
    };
    // Must come right after the columna step of the same account, since it tests what that step
    // left there. A code already present is kept and otra is not called.
    const auto siVacia
        = [&](QString &cuenta, const QString &nombre, std::function<QString()> otra) {
              return Paso{nombre + QStringLiteral("Vacia"), [&, otra] {
                              if (!sinFila && cuenta.isEmpty())
                                  cuenta = otra();
                          }};
          };
    // Gives a function rather than a text, so the common column is read only when the fallback is
    // really needed.
    const auto comun
        = [&](const QString &nombre) { return [&, nombre] { return Texto(rs, nombre); }; };
    EjecutarPasos(
        {
            {QStringLiteral("Cuentas"),
                [&] {
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "), rs);
                    sinFila = rs.Eof();
                }},
            {QStringLiteral("SinCuentas"),
                [&] {
                    // With a row present this step must leave the four accounts alone; without one
                    // it sets them all, and the later steps keep these values because they test
                    // sinFila.
                    if (!sinFila)
                        return;
                    cuentaIva.clear();
                    cuentaGanancias.clear();
                    cuentaIngresosBrutos.clear();
                    cuentaDescuento = Cfg(QStringLiteral("CuentaDesCuentosObtenidos"));
                }},
            columna(cuentaIva, QStringLiteral("RETIVA")),
            siVacia(cuentaIva, QStringLiteral("RETIVA"), comun(QStringLiteral("CFI_RETPERC"))),
            columna(cuentaGanancias, QStringLiteral("RETGAN")),
            siVacia(
                cuentaGanancias, QStringLiteral("RETGAN"), comun(QStringLiteral("CFI_RETIGAN"))),
            columna(cuentaIngresosBrutos, QStringLiteral("RETIB")),
            siVacia(cuentaIngresosBrutos, QStringLiteral("RETIB"),
                comun(QStringLiteral("CFI_RETIBTOS"))),
            columna(cuentaDescuento, QStringLiteral("DESCUENTO")),
            siVacia(cuentaDescuento, QStringLiteral("DESCUENTO"),
                [cobranzas] {
                    return Cfg(cobranzas ? QStringLiteral("CuentaDesCuentosOtorgados")
                                         : QStringLiteral("CuentaDesCuentosObtenidos"));
                }),
        },
        ManejadorAst(QStringLiteral("CuentaIVADF")));
    bd.CerrarRecordset(rs);
}

QString DescripcionCuenta(QString &lineas, QString &codigos)
{
    auto &bd = Sesion::Actual().gBD();
    lineas.clear();
    codigos.clear();
    QString opcionales;
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where "
                       "(MedioDePago is not null AND MEDIODEPAGO <> '') order by "
                       "CodigoOpcional"),
        rs);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString opcional
            = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("CodigoOpcional"))).toString();
        // The query filters on MedioDePago only, so accounts without an optional code still
        // arrive. Skipping them before anything is appended keeps the three texts in step: the
        // n-th entry of each is the same account.
        if (opcional.trimmed().isEmpty())
            continue;
        lineas += opcional + QStringLiteral(": ")
            + clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Descripcion"))).toString()
            + QStringLiteral("\r\n");
        // The separator comes before each code, the first included: codes 10 and 20 give " , 10 ,
        // 20". Code that splits the text must expect an empty first piece.
        opcionales += QStringLiteral(" , ") + opcional;
        codigos += QStringLiteral(" , ")
            + clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Codigo"))).toString();
    }
    bd.CerrarRecordset(rs);
    return opcionales;
}

bool ValidarCuentaMPEfectivo(
    const QString &codigoOpcional, QString &descripcion, const QString &codigoCuenta)
{
    descripcion.clear();
    // The true makes a search by optional code go through ExisteCuenta instead of the plain column
    // lookup the other checks use.
    return PorCuentaPrimero(codigoOpcional, descripcion, codigoCuenta, true,
        MedioDePago({QStringLiteral("EF"), QStringLiteral("RI"), QStringLiteral("RG"),
            QStringLiteral("RB"), QStringLiteral("RO")}));
}

bool ValidarCuentaMPCheque(
    const QString &codigoOpcional, QString &descripcion, const QString &codigoCuenta)
{
    return PorCuentaPrimero(
        codigoOpcional, descripcion, codigoCuenta, false, MedioDePago({QStringLiteral("CH")}));
}

bool ValidarCuentaMPTarjeta(
    const QString &codigoOpcional, QString &descripcion, const QString &codigoCuenta)
{
    return PorCuentaPrimero(
        codigoOpcional, descripcion, codigoCuenta, false, MedioDePago({QStringLiteral("TJ")}));
}

bool ValidarCuentaMPBanco(
    const QString &codigoOpcional, QString &codigoCuenta, const QString &, QString &descripcion)
{
    // Both columns must match. An account with MedioDePago CH but another TipoVista passes
    // ValidarCuentaMPCheque and fails here.
    return PorOpcionalPrimero(codigoOpcional, codigoCuenta, descripcion, [](const Recordset &rs) {
        return Texto(rs, QStringLiteral("TipoVista"))
                   .compare(QLatin1String("BC"), Qt::CaseInsensitive)
            == 0
            && Texto(rs, QStringLiteral("MedioDePago"))
                   .compare(QLatin1String("CH"), Qt::CaseInsensitive)
            == 0;
    });
}

bool ValidarCuentaMPDC(
    const QString &codigoOpcional, QString &codigoCuenta, const QString &, QString &descripcion)
{
    return PorOpcionalPrimero(
        codigoOpcional, codigoCuenta, descripcion, MedioDePago({QStringLiteral("DC")}));
}

bool ValidarCuentaMPDB(
    const QString &codigoOpcional, QString &codigoCuenta, const QString &, QString &descripcion)
{
    return PorOpcionalPrimero(
        codigoOpcional, codigoCuenta, descripcion, MedioDePago({QStringLiteral("DB")}));
}
