/*
 * Answers questions about payment accounts, banks, cheques and checkbooks by building SELECTs and
 * judging mostly by whether a row came back. Sql turns each value into a literal, Abrir runs the
 * query and reports whether it has rows, and Texto turns field values into text for messages and
 * results. Bank codes go through Banco4 before they are compared with IdBanco. The session's
 * connection, the lookup object of gConsultas and the level table of the chart of accounts are
 * shared with the rest of the program, so a nested use of the same lookup object would overwrite
 * its settings.
 */
#include "MediosDePago.h"

#include "Configuracion.h"
#include "Lib_ClsCons3.h"
#include "Moneda.h"
#include "PlanDeCuentas.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;

namespace {

clsAccesoDatos &Bd()
{
    return Sesion::Actual().gBD();
}

QString Sql(const QVariant &valor)
{
    return Bd().FormatoSql(valor);
}

bool Abrir(const QString &sql, Recordset &rs)
{
    Bd().AbrirRecordset(sql, rs, nullptr, 0, 1, true, true);
    // Only an empty result is at its beginning and its end at once, so both are tested. On true,
    // rs stands open for the caller to read.
    return !(rs.Bof() && rs.Eof());
}

QString Texto(const QVariant &v)
{
    return clsUtilidades::ValorCampo(v).toString();
}

// The functions below compare IdBanco only with this form, so a new query on it needs the same
// conversion.
QString Banco4(const QString &banco)
{
    return clsUtilidades::TextoAncho(banco, 4);
}

// The digits of the level just below the one that ends at the title's length.
int DigitosNivelBanco(const QString &titulo)
{
    // Both calls come before the level table is read, and the title's length is then looked up
    // among gPosicionNivel. With positions 1, 2, 4, 6, 9 a title "1101" matches k = 2 and the
    // result is gDigitosNivel[3]. Since k reaches 4, gDigitosNivel is read up to index 5.
    LongitudesPlanDeCuentas();
    LongitudesAcumuladasPlanDeCuentas();
    const NivelesPlanDeCuentas &n = NivelesPlan();
    for (int k = 0; k < 5; ++k)
        if (n.gPosicionNivel[size_t(k)] == titulo.size())
            return n.gDigitosNivel[size_t(k + 1)];
    Dialogos().MsgBox(u"Incoherencia en la configuracion del Total de Digitos del Plan de "
                      u"Cuentas!, detectado al intentar asignar la cuenta Banco"_s,
        vb::Critical | vb::OKOnly, u"Atención"_s);
    // After the message the callers go on with 0 digits, which means that the length test in
    // ObtenerBancoDeCuenta turns no account away.
    return 0;
}

} // namespace

QString ConsultaCuentasMedioPago()
{
    const QString usuario = Sql(Sesion::Actual().gUsuario);
    Recordset rs;
    // A single row for the user is enough to switch from the full list to the user's own list.
    const bool restringido
        = Abrir(u"select * from ma_cuentas_usuarios where grupouser = "_s + usuario, rs);
    Lib_ClsCons3 &consultas = gConsultas();
    consultas.CampoDevuelto = u"CodigoOpcional"_s;
    // In the restricted query the outer join gives nulls for a listed account that MA_CUENTAS does
    // not hold, and the WHERE then drops that row.
    const QString sql = restringido
        ? u"SELECT dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTAS.CodigoOpcional,"
          u"dbo.MA_CUENTAS_USUARIOS.Cuenta, dbo.MA_CUENTAS_USUARIOS.GrupoUser, "
          u"dbo.MA_CUENTAS.MedioDePago  FROM dbo.MA_CUENTAS_USUARIOS LEFT OUTER JOIN "
          u"dbo.MA_CUENTAS ON dbo.MA_CUENTAS_USUARIOS.Cuenta = dbo.MA_CUENTAS.CODIGO WHERE  "
          u"(dbo.MA_CUENTAS.MedioDePago <> N'' OR NOT (dbo.MA_CUENTAS.MedioDePago IS NULL)) "
          u"AND     (dbo.MA_CUENTAS_USUARIOS.GrupoUser = "_s
            + usuario + u")"_s
        : u"Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is "
          u"not null AND mediodepago <> '')  order by Descripcion, CodigoOpcional "_s;
    // CampoDevuelto has to be set before this call, because the answer is read from ValorDevuelto
    // right after it.
    consultas.ConsultaSearch(sql, &consultas.CmpsDevueltos);
    return consultas.ValorDevuelto;
}

bool ValidaCuentaMedioPago(QString &cuenta)
{
    cuenta = cuenta.trimmed();
    if (cuenta.isEmpty())
        return false;
    // The typed optional code becomes the account's code; a code no account has stays as
    // typed, and is what the restriction is looked up by.
    const QString codigo
        = Texto(Bd().ObtenerValor(u"MA_CUENTAS"_s, cuenta, u"CODIGO"_s, u"CODIGOOPCIONAL"_s));
    // The translation stays in the caller's argument even when the function then returns false.
    if (!codigo.trimmed().isEmpty())
        cuenta = codigo;
    const QString usuario = Sql(Sesion::Actual().gUsuario);
    Recordset rs;
    bool valida = Abrir(u"select * from ma_cuentas_usuarios where grupouser="_s + usuario
            + u" and cuenta="_s + Sql(cuenta),
        rs);
    // Finding no row for this account has two meanings, and the second query tells them apart. A
    // user with rows for 11101 and 11102 is refused 11103, while a user with no rows at all is
    // accepted.
    if (!valida)
        valida = !Abrir(u"select * from ma_cuentas_usuarios where grupouser="_s + usuario, rs);
    Bd().CerrarRecordset(rs);
    return valida;
}

bool ImporteChequeEnCartera(
    const QString &banco, const QVariant &documento, Recordset &rs, Moneda importe)
{
    if (!Abrir(u"SELECT * FROM V_ChequesEnCartera Where IdBanco = "_s + Sql(Banco4(banco))
                + u" and NroComprobanteBancario = "_s + Sql(Texto(documento).trimmed()),
            rs))
        return false;
    // The amount only chooses the current row and never changes the result. With rows of 100, 250
    // and 250 and an amount of 250 the cursor stops on the second row; a single row is accepted
    // whatever its amount.
    if (importe > Moneda() && rs.RecordCount() > 1) {
        rs.MoveFirst();
        while (!rs.Eof() && clsUtilidades::ValorMoneda(rs.Valor(u"Importe"_s)) != importe)
            rs.MoveNext();
        // The search ended past the last row, where the caller could read no field, so the cursor
        // goes back to a real one.
        if (rs.Eof())
            rs.MoveFirst();
    }
    return true;
}

QString ObtenerBancoDeCuenta(const QVariant &cuenta, const QString &, bool)
{
    const QString comoTexto = Texto(cuenta);
    const int n = DigitosNivelBanco(Cfg(u"TituloBancos"_s));
    // A text with fewer characters than the bank level has digits is returned without a query.
    if (comoTexto.trimmed().size() < n)
        return comoTexto;
    Recordset rs;
    if (!Abrir(u"Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = "_s + Sql(comoTexto)
                + u" or CuentaBancoDiferido =  "_s + Sql(comoTexto),
            rs))
        return comoTexto;
    const QVariant banco = rs.Valor(u"IdBanco"_s);
    // An account that no checkbook names comes back as passed, but a checkbook row without a bank
    // raises an error that the caller must handle.
    if (banco.isNull())
        throw ErrorVB(
            ErrorVB::UsoNoValidoDeNull, u"Uso no válido de Null"_s, u"ObtenerBancoDeCuenta"_s);
    return banco.toString();
}

QString ObtenerCuentaBanco(const QString &bancoOCuenta, bool diferido, bool esCuenta)
{
    QString titulo = Cfg(u"TituloBancos"_s);
    Recordset rs;
    // The length is measured against "TituloBancos" even for a deferred account, since the other
    // title is read only further down. With the title "1101", "7" is taken as a bank and
    // "11010007" as an account.
    if (esCuenta || bancoOCuenta.trimmed().size() > titulo.trimmed().size()) {
        return Abrir(u"Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = "_s
                       + Sql(bancoOCuenta) + u" or CuentaBancoDiferido  = "_s + Sql(bancoOCuenta)
                       + u" "_s,
                   rs)
            ? bancoOCuenta
            : QString();
    }
    if (diferido)
        titulo = Cfg(u"TITULOBANCOSDIFERIDO"_s);
    const int n = DigitosNivelBanco(titulo);
    QString numero;
    if (clsUtilidades::EsEntero(bancoOCuenta)) {
        // With n = 4, "7" becomes "00007" and its last four characters give "0007". A number
        // longer than n keeps only its last n digits.
        numero = (QString(n, u'0') + bancoOCuenta.trimmed()).right(n);
    } else if (const auto valor = Moneda::Leer(bancoOCuenta)) {
        // A number with a fraction takes the number pattern of n zeros: rounded half away
        // from zero, then padded.
        const qint64 entero = valor->RedondearLejos(0).Crudo() / Moneda::Escala;
        // The sign is added after the padding, so with n = 4 the value 12.5 gives "0013" and -12.5
        // gives "-0013".
        numero = QString::number(entero < 0 ? -entero : entero).rightJustified(n, u'0');
        if (entero < 0)
            numero.prepend(u'-');
    } else {
        // A text that is not a number is appended to the title unchanged, without padding.
        numero = bancoOCuenta;
    }
    // A checkbook of the bank decides first, and the composed number serves only when there is
    // none. Title "1101" and bank "7" with four digits then give "11010007".
    if (Abrir(u"Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = "_s
                + Sql(Banco4(bancoOCuenta)),
            rs))
        return Texto(rs.Valor(diferido ? u"CuentaBancoDiferido"_s : u"CuentaBanco"_s));
    return titulo + numero;
}

bool ExisteChequeFirmado(const QString &cuenta, const QVariant &documento)
{
    Recordset rs;
    return Abrir(u"SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = "_s
            + Sql(cuenta.trimmed()) + u" and NroComprobanteBancario = "_s
            + Sql(Texto(documento).trimmed()),
        rs);
}

bool ValidarNumeroCheque(const QString &banco, const QString &serie, double numero, bool mostrar)
{
    const QString codigo = Sql(Banco4(banco.trimmed()));
    Recordset rs;
    // Rows here mean that the bank has checkbooks of this series, so the answer is settled inside
    // this block and the wider query below is not reached.
    if (Abrir(u"SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = "_s + codigo
                + u" and SERIE = "_s + Sql(serie.trimmed()),
            rs)) {
        QString desde, hasta;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant d = rs.Valor(u"Numero_Desde"_s);
            const QVariant h = rs.Valor(u"Numero_Hasta"_s);
            // One matching range is enough when the series has several checkbooks. For a range
            // from 1 to 50, number 50 passes and 51 moves on to the next row.
            if (d.toDouble() <= numero && numero <= h.toDouble())
                return true;
            desde = Texto(d);
            hasta = Texto(h);
        }
        if (mostrar)
            Dialogos().MsgBox(u"Rangos Habilitados: \r\nSerie: "_s + serie + u" Desde: "_s + desde
                    + u" Hasta: "_s + hasta,
                vb::Information, u"Atención!"_s);
        return false;
    }
    if (!Abrir(
            u"SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = "_s + codigo, rs)) {
        Dialogos().MsgBox(u"No hay Chequeras Habilitadas "_s, vb::Information, u"Atención!"_s);
        return false;
    }
    QString lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas = u"Serie: "_s + Texto(rs.Valor(u"Serie"_s)) + u" Desde: "_s
            + Texto(rs.Valor(u"Numero_Desde"_s)) + u" Hasta: "_s
            + Texto(rs.Valor(u"Numero_Hasta"_s)) + u"\r\n"_s + lineas;
    Dialogos().MsgBox(u"Chequeras Habilitadas:\r\n"_s + lineas, vb::Information, u"Atención!"_s);
    return false;
}
