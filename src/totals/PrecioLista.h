#pragma once

#include "Moneda.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Recordset;
class RejillaTexto;
class clsTotales;

// The unit price of one article for one line of a voucher: the row of the article master
// or of a price list, the offers that change the price class, the currency, the internal
// taxes of final prices, the VAT taken out of prices that include it, a purchase's
// supplier-list discounts and surcharges, the caller's surcharge and the pack division.
// The in/out arguments are the caller's variables; cells of the grid's current row are
// read and written: 13 offer value, 49-51 line discounts, 52-60 list discounts and
// surcharges, 89 offer marker, 103-104 offer quantities.
class PrecioLista
{
public:
    struct Argumentos
    {
        QString idLista;
        qint16 &ClasePR;
        QString &CodArticulo;
        bool &TieneIVA;
        Moneda &PrecioConIVA;
        QString TipoLista;
        double TasaIVA = 0;
        QString &FechaCPte;
        double MPorcRecargo = 0;
        QString MonedaCpte;
        QString &CodArtPro;
        Moneda &Precio_Lista;
        bool esproveedores = false;
        RejillaTexto *MsFlexGrid = nullptr;
        bool SinMensajeError = false;
        double CantidadOferta = 0;
        Recordset *RsArt23 = nullptr;
    };

    PrecioLista(clsTotales &totales, Argumentos argumentos);
    // The price; on an error the operator left at, the price as far as computed.
    Moneda Calcular();

    // The price column of a class: "COSTO" for 0, "PRECIO1" to "PRECIO10"; any other
    // class raises ErrorVB 5 (the column name never comes from unchecked text).
    static QString ColumnaPrecio(int clase);
    // A date or date-time column, or a date text (es-AR or ISO); nullopt for null, blank
    // or what is no date.
    static std::optional<QDateTime> Fecha(const QVariant &valor);
    // The amount of a foreign-currency price in the voucher's currency: from the
    // article's currency to the local one by its rate, then to the voucher's by its rate.
    static Moneda ConvertirMoneda(const Moneda &importe, const QString &monedaArticulo,
        const QString &monedaCpte, const QString &fecha);

private:
    void OfertaMaestro(const Recordset &rs);
    // The list row's offers: its date window, the offer quantities into the grid, the
    // quantity offers.
    void VentanaOferta(const Recordset &rs);
    void CantidadesOferta(const Recordset &rs);
    void OfertasCantidad(const Recordset &rs);
    // Whether a purchase row's window of Dto4 to Dto6 is open now.
    bool VentanaDescuentos(const Recordset &rs);
    bool BuscarArticulo(Recordset &rs);
    void Aviso(const QString &texto, int botones, const QString &titulo) const;

    clsTotales &t_;
    Argumentos a_;
    Moneda precio_;
    double tasa_ = 0;
    bool exento_ = false;
    bool oferta_ = false;
    int bulto_ = 0;
};
