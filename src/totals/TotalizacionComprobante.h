#pragma once

#include "Moneda.h"
#include "Pasos.h"

#include <QString>
#include <functional>
#include <vector>

class PantallaTotales;
class RejillaTexto;
class clsTotales;

// One totalling of a voucher for a totals record: the working amounts of the call, the
// three grids added up by kind and by VAT rate, the perceptions, the purchase VAT book,
// and the hand-off to the totals screen with the read-back of its accepted values.
class TotalizacionComprobante
{
public:
    struct Argumentos
    {
        RejillaTexto *tareas = nullptr;
        RejillaTexto *articulos = nullptr;
        RejillaTexto *otros = nullptr;
        qint32 condIvaCliente = 0;
        QString letra;
        bool exIvaServicios = false;
        bool exIvaArticulos = false;
        bool exIvaOtros = false;
        bool muestraFormTotales = false;
        QString proveedor;
        QString condicionCpra;
        bool soloTotalizar = false;
        QString idPercIB;
        QString idPercIVA;
        QString tcCtrol;
        QString sucursal;
        bool totalizaTarjeta = false;
    };

    // The working amounts of one call; every one starts at zero.
    struct Importes
    {
        Moneda subtotal, netoGravado, netoNoGravado, iva, ivaRec, impInterno, impITC;
        Moneda percepcionIVA, percepcionIB;
        Moneda servicios, articulos, otros;
        Moneda ivaServicios, netoGravadoServicios, netoNoGravadoServicios;
        Moneda ivaArticulos, netoGravadoArticulos, netoNoGravadoArticulos;
        Moneda ivaOtros, netoGravadoOtros, netoNoGravadoOtros;
        float tasa[3] = {0, 0, 0};
        Moneda ivaTasa[3];
        Moneda netoTasa[3];
        Moneda recargoTarjeta;
        bool diferencial = false;
        // Record members the grids add to.
        Moneda totalM3, totalBL, totalKG, importeIVAInsumos, importeIVAOtros;

        // Books a taxed line in the slot of its rate: the first three distinct rates
        // claim the three slots; a fourth raises an error rather than leave the line's
        // VAT out of the slot amounts the screen adds up.
        void Asignar(float tasaLinea, const Moneda &ivaLinea, const Moneda &netoLinea);
        bool VariasTasas() const;
    };

    TotalizacionComprobante(clsTotales &totales, const Argumentos &argumentos);

    // Runs the totalling; Totalmanual is the caller's flag, read and written.
    void Ejecutar(bool &totalManual);

    // The grid passes, each adding into the amounts given. Under Ejecutar a line that fails
    // goes to the error box on its own: a retry runs the line again from the amounts before
    // it, ignore leaves the line out and goes on with the next, anything else ends the
    // totalling. Run by themselves (no handler) an error leaves the pass.
    void SumarTareas(Importes &a) const;
    void SumarArticulos(Importes &a) const;
    void SumarOtrosConceptos(Importes &a) const;
    // The voucher's total before perceptions and the perceptions. Under Ejecutar each of its
    // statements goes to the error box on its own: a retry runs that statement again, ignore
    // goes on with the next; the recomputation from a final-price total is one statement
    // (its figures must agree with each other). Run by itself an error leaves the pass.
    void Percepciones(Importes &a);
    // The purchase VAT book's reload, the hand-off to the screen and the supplier's discounts,
    // added to `pasos` one statement to a step: a column or value that fails and is ignored
    // leaves its target alone and the next is still copied.
    void LibroIvaCompras(std::vector<Paso> &pasos, bool &totalManual);
    void DescuentosProveedor(std::vector<Paso> &pasos);
    void Traspasar(std::vector<Paso> &pasos, bool &totalManual);
    // The read-back of an accepted screen, one member to a step.
    std::vector<Paso> Lectura(PantallaTotales &pantalla);

    const Importes &Acumulados() const { return a_; }

private:
    // Runs one line of a grid pass on `estado` (the amounts and whatever else the pass
    // carries), as told at SumarTareas.
    template <class Estado, class Cuerpo>
    void Linea(Estado &estado, const QString &nombre, Cuerpo cuerpo) const;
    // The record's results of a totalling without the screen, added to `pasos` one member to
    // a step; the nets only when `conNetos`.
    void ResultadosSilenciosos(std::vector<Paso> &pasos, bool conNetos);
    // Runs the steps of a pass under the handler of Ejecutar (an answer that leaves ends the
    // totalling); run by itself, an error leaves the pass.
    void Correr(const std::vector<Paso> &pasos);
    // The record's totals screen, made when it has none.
    PantallaTotales &Pantalla();
    bool EsLibroIva() const;

    clsTotales &t_;
    Argumentos arg_;
    Importes a_;
    int decimales_ = -1;
    // The handler of a failing line or perception statement, while Ejecutar runs; an answer
    // that leaves ends the totalling.
    std::function<int(const class ErrorVB &, const QString &)> manejadorLinea_;
    mutable bool abandonado_ = false;
};
