/*
 * Checks one box of the purchase VAT-book dialog at a time and rewrites it in its final form when
 * it passes. Rate and amount boxes are first formatted as money, then a switch on the box index
 * applies that box's own rule. The text is changed in place in the caller's array, so whoever
 * reads the array afterwards gets the formatted or padded value. The VAT condition is looked up in
 * the database, and an empty result means the box passed.
 */
#include "ChequeoLibroIva.h"

#include "ErrorVB.h"
#include "Formatos.h"
#include "MovimientoCaja.h"
#include "Recordset.h"
#include "Sesion.h"
#include "ValidacionCuit.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A branch or voucher number: digits alone. "1,5" or "-1" would pass as numbers and be
// padded into another number ("0002", "-0001") than the one on the invoice.
bool EsNumeroComprobante(const QString &texto)
{
    // The empty test is needed because all_of is true for an empty range, so a blank box would
    // otherwise count as a number.
    const QString t = texto.trimmed();
    return !t.isEmpty()
        && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

const QString MensajeRangoAlicuota
    = u"Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"_s;

} // namespace

// The index is used on the array unchecked, so it must be one of the liva box numbers below
// Cantidad. Boxes without a rule of their own reach the default case and pass.
QString ChequeoCampoLibroIva(CajasLibroIva &cajas, int indice, QString *descripcionCondicion)
{
    QString &texto = cajas[static_cast<size_t>(indice)];
    const auto en = [indice](const auto &lista) {
        return std::find(lista.begin(), lista.end(), indice) != lista.end();
    };
    // An amount beyond the currency's range cannot be formatted: refused for its box, which
    // keeps what was typed (a rate that large is out of its range).
    const auto formateado = [&texto] {
        // When FmtMoneda throws, the assignment has not happened yet, which is what keeps the
        // typed text in the box.
        try {
            texto = FmtMoneda(texto, -1, false);
            return true;
        } catch (const ErrorVB &) {
            return false;
        }
    };
    if (en(liva::Alicuotas) && !formateado())
        return MensajeRangoAlicuota;
    if (en(liva::Totalizadores) && !formateado())
        return u"El importe ingresado no es un número válido: "_s + texto.trimmed();
    switch (indice) {
    case liva::FechaSubDiario:
        return texto.trimmed().isEmpty() ? u"Debe informar la fecha de Factura"_s : QString();
    case liva::LIVA_SUC:
        if (texto.isEmpty() || !EsNumeroComprobante(texto))
            return u"Debe informar la sucursal del comprobante"_s;
        // Branch "12" is left in the box as "0012"; the voucher number gets the same treatment
        // with eight digits.
        texto = RellenoCeros(texto, 4);
        return {};
    case liva::LIVA_NRO:
        if (texto.isEmpty())
            return u"Debe informar el Numero del comprobante"_s;
        if (!EsNumeroComprobante(texto))
            return u"Debe informar un numero de comprobante"_s;
        texto = RellenoCeros(texto, 8);
        return {};
    case liva::LIVA_LET:
        if (texto.isEmpty())
            return u"Debe informar la letra del comprobante"_s;
        // The length test matters because contains looks for a substring: "AB" is found in the
        // list but is not one letter. A lower-case letter passes and stays as typed.
        if (!u"ABCEXRM"_s.contains(texto, Qt::CaseInsensitive) || texto.size() != 1)
            return u"La letra informada no es correcta!!! debe ser A,B,C,E,R,X o M"_s;
        return {};
    case liva::CONDIVA: {
        if (texto.trimmed().isEmpty())
            return u"Debe ingresar una condición de iva."_s;
        Recordset rs;
        // The condition as it is stored: a digits-only code right-aligned in four characters.
        if (!Sesion::Actual().gBD().ExisteRegistro(
                u"TA_CONDIVA"_s, clsUtilidades::TextoAncho(texto, 4), u"CODIGO"_s, &rs))
            return u"La condición ingresada no es válida."_s;
        // The box takes the stored form of the code only once the lookup has succeeded; a refused
        // code stays as typed.
        texto = clsUtilidades::TextoAncho(texto, 4);
        if (descripcionCondicion)
            *descripcionCondicion
                = clsUtilidades::ValorCampo(rs.Valor(u"Descripcion"_s)).toString();
        return {};
    }
    case liva::AlicIva:
    case liva::AlicIVARec:
    case liva::AlicIVA2:
    case liva::AlicIVA3: {
        const Moneda v = clsUtilidades::ValorMoneda(texto);
        if (v < Moneda() || v > Moneda::DesdeEntero(100))
            return MensajeRangoAlicuota;
        // A rate of 0 skips the lookup of enabled rates, so an unused rate box passes; 21 must be
        // among the enabled ones.
        if (v != Moneda() && !EsAlicuotaIVA(static_cast<float>(v.ADouble())))
            return u"Alicuota de IVA no habilitada en configuración"_s;
        return {};
    }
    case liva::ivacuit:
        if (texto.trimmed().isEmpty())
            return u"Debe ingresar un C.U.I.T."_s;
        if (!ValidaCuit(texto, u"   1"_s))
            return u"C.U.I.T. incorrecto."_s;
        return {};
    case liva::TOTAL2:
        texto = FmtMoneda(texto, -1, false);
        return {};
    default:
        return {};
    }
}
