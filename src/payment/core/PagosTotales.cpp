#include "PagosTotales.h"

#include "CamposTotales.h"
#include "LecturaCeldas.h"
#include "NucleoTotales.h"
#include "PantallaTotales.h"
#include "RejillaTexto.h"
#include "ServicioDialogos.h"
#include "clsUtilidades.h"

#include <algorithm>
#include <vector>

namespace {

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto);
}

QString Mostrar(const Moneda &importe)
{
    return TextoFormateado(importe, -1);
}

// Some of the lines, not all of them, add up to the amount (a payment screen holds a
// handful of lines; past 20 every line of the amount is counted instead).
bool PagadoDosVeces(const std::vector<Moneda> &lineas, const Moneda &importe)
{
    const size_t n = lineas.size();
    if (n < 2)
        return false;
    if (n > 20)
        return std::count(lineas.begin(), lineas.end(), importe) >= 2;
    const std::uint32_t todas = (1u << n) - 1;
    for (std::uint32_t m = 1; m < todas; ++m) {
        Moneda suma;
        for (size_t i = 0; i < n; ++i)
            if (m & (1u << i))
                suma += lineas[i];
        if (suma == importe)
            return true;
    }
    return false;
}

} // namespace

PagosTotales::PagosTotales(PantallaTotales &miembros, CamposTotales &campos, RejillaTexto &rejilla)
    : p_(miembros)
    , c_(campos)
    , g_(rejilla)
{ }

bool PagosTotales::ObtieneTotales(bool avisar)
{
    Moneda pagado, creditos, recargo;
    for (int i = 1; i < g_.Filas(); ++i) {
        const Moneda importe = Valor(g_.Texto(i, ColImporte));
        pagado += importe;
        const QString obs = g_.Texto(i, ColObservaciones);
        if (obs.startsWith(QLatin1Char('@')))
            recargo += Valor(obs.mid(1));
        g_.FijarTexto(i, ColImporte, Mostrar(importe));
    }
    pagado += Valor(c_.Caja(QStringLiteral("TxtTot_Descuentos")));
    c_.FijarCaja(QStringLiteral("TxtTot_Cobrado"), Mostrar(pagado));
    c_.FijarCaja(QStringLiteral("TxtTot_Creditos"), Mostrar(creditos));
    c_.FijarCaja(QStringLiteral("TxtImporteRecargo"), Mostrar(recargo));
    const Moneda debitos = Valor(c_.Caja(QStringLiteral("TxtTot_Debitos")));
    Moneda anticipo = (pagado + creditos) - (debitos + recargo);
    if (anticipo < Moneda())
        anticipo = {};
    c_.FijarCaja(QStringLiteral("TxtAnticipo"), Mostrar(anticipo));
    Tot_Retenciones();
    // In a foreign currency the label shows the total converted, the vouchers' amount.
    const Moneda total = EnOtraMoneda(p_) ? debitos : Valor(c_.Texto(QStringLiteral("TOTAL")));
    textoTotal_ = QStringLiteral("Total :   ") + Mostrar(total + recargo);

    // A whole voucher paid twice leaves a change line of minus the voucher. A customer who
    // hands one note of twice the amount gives the same change line, so the rule also asks
    // that the voucher's amount be made up twice by the positive lines: some of them, not
    // all, add up to it.
    if (debitos <= Moneda())
        return false;
    bool cambioDelTotal = false;
    std::vector<Moneda> positivas;
    for (int i = 1; i < g_.Filas(); ++i) {
        const Moneda importe = Valor(g_.Texto(i, ColImporte));
        if (importe > Moneda())
            positivas.push_back(importe);
        else if (importe < Moneda() && -importe == debitos)
            cambioDelTotal = true;
    }
    if (cambioDelTotal && PagadoDosVeces(positivas, debitos)) {
        if (avisar)
            Dialogos().MsgBox(QStringLiteral("Medios de pago incorrectos, verifique duplicados."),
                vb::Critical | vb::OKOnly, QStringLiteral("Aviso"));
        return true;
    }
    return false;
}

void PagosTotales::Tot_Retenciones()
{
    Moneda iva, ib, gan;
    for (int i = 1; i < g_.Filas(); ++i) {
        const QString tipo = g_.Texto(i, ColTipo).trimmed().toUpper();
        const Moneda importe = Valor(g_.Texto(i, ColImporte));
        if (tipo == QLatin1String("RI"))
            iva += importe;
        else if (tipo == QLatin1String("RB"))
            ib += importe;
        else if (tipo == QLatin1String("RG"))
            gan += importe;
    }
    p_.mTotalRetIVA = iva;
    p_.mTotalRetIB = ib;
    p_.mTotalRetGan = gan;
}

Moneda PagosTotales::Restante() const
{
    // The collected total already holds the typed discount: it counts once.
    return Valor(c_.Caja(QStringLiteral("TxtTot_Debitos")))
        + Valor(c_.Caja(QStringLiteral("TxtImporteRecargo")))
        - Valor(c_.Caja(QStringLiteral("TxtTot_Cobrado")));
}

PagosTotales::Vuelto PagosTotales::MuestraVuelto(bool avisar, const QString &cuentaDeVuelto)
{
    ObtieneTotales(avisar);
    Moneda resto = Restante();
    if (resto <= Moneda()) {
        std::vector<int> filas;
        LineasDeVuelto(cuentaDeVuelto, filas, resto);
    }
    if (resto > Moneda())
        return {QStringLiteral("Faltante: ") + Mostrar(resto), false};
    if (resto.EsCero())
        return {QStringLiteral("Su vuelto: 0"), false};
    return {QStringLiteral("Su vuelto: ") + Mostrar(-resto), true};
}

void PagosTotales::LineasDeVuelto(
    const QString &cuenta, std::vector<int> &filas, Moneda &importe) const
{
    const QString codigo = cuenta.trimmed();
    if (codigo.isEmpty())
        return;
    for (int i = 1; i < g_.Filas(); ++i) {
        const Moneda linea = Valor(g_.Texto(i, ColImporte));
        if (linea < Moneda()
            && g_.Texto(i, 0).trimmed().compare(codigo, Qt::CaseInsensitive) == 0) {
            filas.push_back(i);
            importe += linea;
        }
    }
}

int PagosTotales::PagoCpteMPDuplicado(
    const QString &banco, const QString &serie, const QString &numero, int filaActual) const
{
    const auto igual = [](const QString &a, const QString &b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    for (int i = 1; i < g_.Filas(); ++i) {
        if (i == filaActual)
            continue;
        if (igual(g_.Texto(i, ColBanco), banco) && igual(g_.Texto(i, ColSerie), serie)
            && igual(g_.Texto(i, ColNumero), numero))
            return i;
    }
    return 0;
}
