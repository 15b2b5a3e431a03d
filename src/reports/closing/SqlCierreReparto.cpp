#include "SqlCierreReparto.h"

#include "Sesion.h"
#include "clsAccesoDatos.h"

using namespace Qt::StringLiterals;

namespace {

// The statements put no quotes around a value, so the text returned here has to be a complete SQL
// literal. It needs a current session with its main connection set.
QString F(const QString &valor)
{
    return Sesion::Actual().gBD().FormatoSql(valor);
}

// " = 'tc' AND SUCURSAL = 'suc' ..." with the given words between the parts.
QString CondicionClave(const ClaveComprobante &c, const QString &tc, const QString &suc,
    const QString &num, const QString &let)
{
    // The connecting words carry their own spaces and ANDs, so a caller that changes them must
    // keep the blanks.
    return tc + F(c.tc) + suc + F(c.sucursal) + num + F(c.numero) + let + F(c.letra);
}

} // namespace

QString SqlCierreReparto::EncabezadoGuia(const QString &guia)
{
    return u"Select TOP 1 *  from VT_GuiaDeCarga with (nolock) where nroguiacargar = "_s + F(guia)
        + u" "_s;
}

QString SqlCierreReparto::ComprobantesGuia(const QString &guia)
{
    // Grouping by the voided flag too keeps voided amounts out of the live sum: live FC of 100 and
    // 50 plus a voided one of 30 give two rows, 150 and 30.
    return u"Select Tc, sum(importe) as Importe,Anulada from VT_GuiaDeCarga with (nolock) where "
           "nroguiacargar = "_s
        + F(guia)
        + u" and  (tc = 'FC' OR tc = 'NC' OR tc = 'ND' OR tc = 'FP' OR tc = 'NCFP' OR tc = 'TK' "
          "OR tc = 'TKFC') group by tc,anulada "_s;
}

QString SqlCierreReparto::Recibos(bool esReparto, const QString &guia)
{
    if (esReparto)
        return u"SELECT CUENTA, TC,SUCURSAL,NUMERO,LETRA,IMPORTE,ANULADA,cabnombre from "
               "VT_GUIADECARGA with (nolock) where nroguiacargar = "_s
            + F(guia) + u" and (TC = 'CB' OR TC = 'CBFP' OR TC = 'CBCT')"_s;
    // Returns the same eight columns in the same order as the guide branch, with ANULADA as a
    // constant, so one reader serves both modes. SECUENCIA = 1 keeps a receipt booked over several
    // lines from coming back once per line.
    return u"SELECT CUENTA, TC,SUCURSAL,NUMERO,LETRA,IMPORTE,'' AS ANULADA, cabnombre "_s
        + u" From"_s
        + u" MV_ASIENTOS  INNER JOIN MA_CUENTAS ON CUENTA = CODIGO  WHERE SECUENCIA = 1 AND (TC = "
          "'CB' OR TC = 'CBFP' OR TC = 'CBCT') AND "_s
        + u" (CPTE_ORIGEN = "_s + F(guia) + u" )"_s;
}

QString SqlCierreReparto::Aplicaciones(const ClaveComprobante &recibo)
{
    return u"Select * from mv_aplicacion with (nolock) WHERE "_s
        + CondicionClave(
            recibo, u"TC = "_s, u" AND SUCURSAL = "_s, u" AND NUMERO = "_s, u" AND LETRA = "_s)
        + u" "_s;
}

QString SqlCierreReparto::OrigenEnGuia(const QString &guia, const ClaveComprobante &origen)
{
    return u"Select * from VT_GUIADECARGA WHERE  nroguiacargar = "_s + F(guia) + u" and ("_s
        + CondicionClave(
            origen, u"TC = "_s, u" AND SUCURSAL = "_s, u" AND NUMERO = "_s, u" AND LETRA = "_s)
        + u")"_s;
}

QString SqlCierreReparto::SumaNoEfectivo(const ClaveComprobante &recibo)
{
    // SUM gives one row even when no line matches, and its total is then null. A null MEDIODEPAGO
    // fails the <> test, so such an account is not counted.
    return u"SELECT SUM(IMPORTE) AS TOTALCH FROM MV_ASIENTOS INNER JOIN dbo.MA_CUENTAS ON "
           "dbo.MV_ASIENTOS.CUENTA = dbo.MA_CUENTAS.CODIGO WHERE "_s
        + CondicionClave(
            recibo, u"TC = "_s, u" AND SUCURSAL = "_s, u" AND NUMERO = "_s, u" AND LETRA = "_s)
        + u" AND MA_CUENTAS.MEDIODEPAGO <> 'EF' "_s;
}

// In period mode a 'D' line of 200 and another line of 500 come back as -200 and 500, a net
// expense of 300.
QString SqlCierreReparto::Gastos(bool esReparto, const QString &guia, const QString &tipoGasto)
{
    if (esReparto)
        return u"Select detalle, importe, anulada from VT_GuiaDeCarga where nroguiacargar = "_s
            + F(guia) + u" and  TC = "_s + F(tipoGasto);
    // Line 1 of a cash movement is the cash account's: credited by an expense, debited by an
    // income, which therefore lowers the expenses.
    return u"SELECT DETALLE , CASE WHEN [DEBE-HABER] = 'D' THEN -IMPORTE ELSE IMPORTE END AS "
           "IMPORTE "_s
        + u" From"_s
        + u" MV_ASIENTOS  INNER JOIN MA_CUENTAS ON CUENTA = CODIGO  WHERE SECUENCIA = 1 AND (tc = "_s
        + F(tipoGasto) + u") AND "_s + u" (CPTE_ORIGEN = "_s + F(guia) + u" )"_s;
}

QString SqlCierreReparto::Billetes(const QString &guia)
{
    return u"select * from v_mv_cierrecaja00 where nroguiacarga="_s + F(guia);
}

QString SqlCierreReparto::ElCliente(const ClaveComprobante &clave)
{
    // The guide number is not part of the condition, so the voucher is found on whichever guide
    // holds it.
    return u"Select cabnombre from vt_guiadecarga where "_s
        + CondicionClave(
            clave, u"tc = "_s, u" and sucursal = "_s, u" and numero = "_s, u" and letra = "_s);
}

QString SqlCierreReparto::ElCliente2(const ClaveComprobante &clave)
{
    // There is no SECUENCIA filter, so a voucher with several entry lines returns them all, in no
    // set order.
    return u"SELECT * FROM MV_ASIENTOS where "_s
        + CondicionClave(
            clave, u"tc = "_s, u" and sucursal = "_s, u" and numero = "_s, u" and letra = "_s);
}
