/*
 * Recalculates the VAT-book amounts on an array of box texts, so the dialog can read its boxes,
 * call one routine and write them back. Both recalculations end in AsientoBalancea, which
 * refreshes TOTAL2 from the amounts just changed.
 */
#include "ImportesLibroIva.h"

#include "Formatos.h"
#include "Moneda.h"
#include "clsUtilidades.h"

namespace {

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto);
}

QString Formato(const Moneda &valor)
{
    return FmtMoneda(valor.ATexto(), -1, false);
}

} // namespace

bool AsientoBalancea(CajasLibroIva &cajas)
{
    Moneda suma;
    for (int i : liva::Totalizadores)
        suma += Valor(cajas[i]);
    cajas[liva::TOTAL2] = Formato(suma);
    return FmtMoneda(cajas[liva::TOTAL], -1, false) == Formato(suma);
}

bool TotalesCoinciden(const CajasLibroIva &cajas)
{
    return cajas[liva::TOTAL].compare(cajas[liva::TOTAL2], Qt::CaseInsensitive) == 0;
}

void RecalculaNetoGravado(CajasLibroIva &cajas)
{
    Moneda otros;
    for (int i : liva::Totalizadores)
        if (i != liva::NetoGravado)
            otros += Valor(cajas[i]);
    // With TOTAL 121 and other amounts of 21 the net becomes 100; when the others exceed TOTAL it
    // turns negative.
    cajas[liva::NetoGravado] = Formato(Valor(cajas[liva::TOTAL]) - otros);
    AsientoBalancea(cajas);
}

void CalculaImportesIVA(CajasLibroIva &cajas)
{
    const Moneda total = Valor(Formato(Valor(cajas[liva::TOTAL])));
    Moneda tasas;
    for (int i : liva::Alicuotas)
        tasas += Valor(cajas[i]);
    const double divisor = 1.0 + tasas.ADouble() / 100.0;
    // Rates adding up to -100 (only a refused rate gets there) leave the net at zero.
    const Moneda neto = divisor == 0.0 ? Moneda() : Moneda::DesdeDouble(total.ADouble() / divisor);
    for (int i : liva::Alicuotas) {
        const Moneda iva = Moneda::DesdeDouble((Valor(cajas[i]) * neto).ADouble() / 100.0);
        // Each rate's amount box sits right after it in the index order, which must stay so. TOTAL
        // 121 at 21 % gives net 100 and VAT 21.
        cajas[i + 1] = Formato(iva);
    }
    cajas[liva::NetoGravado] = Formato(neto);
    AsientoBalancea(cajas);
}
