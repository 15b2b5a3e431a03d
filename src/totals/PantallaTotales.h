#pragma once

#include "Moneda.h"

#include <QString>
#include <functional>
#include <memory>

// The voucher's totals and payment screen as the totals engine uses it: the values the
// engine hands over before computing or showing it, the values it reads back when the
// operator accepts, and the operations and controls the engine touches. The screen itself
// lives with the payment subsystem and derives from this class; this base holds the
// values alone, so a totalling that never shows the screen (the silent totals) needs no
// window. Its operations raise an error saying that no screen is available.
class PantallaTotales
{
public:
    virtual ~PantallaTotales();

    // --- Handed over by the engine ---
    QString apTC;
    QString apCpte;
    QString pCondicionIVA; // the customer's VAT condition code
    QString pIdPercepIVA;
    QString pIdPercepIB;
    QString TcCtrol;
    bool pesModificacion = false;
    bool pTotalManual = false;
    bool pNoHabilitarMediosDePago = false;
    bool pEsProveedores = false;
    bool pEsFacturaContado = false;
    bool pTieneTasaIVADiferencial = false;
    bool YaPaso = false;
    bool PEnControladorFiscal = false;
    Moneda pParcial;
    Moneda pImpuestoInterno;
    Moneda pimpuestoITC;
    Moneda pNetoGravado;
    Moneda pNetoGravado1;
    Moneda pNetoGravado2;
    Moneda pNetoGravado3;
    Moneda pNetoNoGravado;
    Moneda pImporteIVA;
    Moneda pImporteIVARec;
    Moneda pImporteIVA2;
    Moneda pImporteIVA3;
    Moneda pImporteFCAnticipo;
    Moneda pServiciosSinIVA;
    Moneda pRepuestosSinIVA;
    Moneda pOtrosSinIVA;
    Moneda pImporteIvaServicios;
    Moneda pNetoGravadoServicios;
    Moneda pNetoNOGravadoServicios;
    Moneda pImporteIvaInsumos;
    Moneda pNetoGravadoInsumos;
    Moneda pNetoNOGravadoInsumos;
    Moneda pImporteIvaOtrosC;
    Moneda pNetoGravadoOtrosC;
    Moneda pNetoNOGravadoOtrosC;
    Moneda pTotalCobrarComanda;
    Moneda pTotal;
    Moneda pCotizacion;
    Moneda pPercepcionIVA;
    Moneda pPercepcionIBrutos;
    QString pAlicIVA;
    QString pAlicIVA1; // a spare rate slot
    QString pAlicIVA2;
    QString pAlicIVA3;
    // The voucher's date ("dd/mm/yyyy"); set, a cheque's due date may not fall before it.
    QString pFechaCpte;
    double pDescuento = 0;
    double pDescuento1 = 0;
    double pDescuento2 = 0;
    double pDescuento3 = 0;
    double PorcMDescuento1 = 0;
    double PorcMDescuento2 = 0;
    double PorcMDescuento3 = 0;
    double PorcMDescuento4 = 0;
    double PorcMDescuento5 = 0;

    // --- Read back after the operator accepts ---
    qint16 scCuotas = 0;
    bool esSolicitudCredito = false;
    bool pCargoMediosDePago = false;
    bool pImprimirRecibo = false;
    bool IvaComputable = false;
    bool pAcepto = false;
    Moneda scImporte;
    Moneda pImporteDescuento;
    Moneda pImporteDescuento1;
    Moneda pImporteDescuento2;
    Moneda pImporteDescuento3;
    Moneda pSubtotal;
    Moneda pNetoGravado1CDto;
    Moneda pNetoGravado2CDto;
    Moneda pNetoGravado3CDto;
    Moneda pPercepcionOTRAS;
    Moneda pPercepcionGan;
    Moneda mTotalRetGan;
    Moneda mTotalRetIB;
    Moneda mTotalRetIVA;
    Moneda mTotalRetOTRAS;
    // The payment page's totals as members (only mTotalDescuentos is written, by the
    // accept); the engine reads the boxes instead.
    Moneda mTotalDebitos;
    Moneda mTotalCobrado;
    Moneda mTotalCreditos;
    Moneda mTotalDescuentos;
    Moneda mTotalAnticipo;
    bool EnvioEmail = false; // reserved
    Moneda ImpMDescuento1;
    Moneda ImpMDescuento2;
    Moneda ImpMDescuento3;
    Moneda ImpMDescuento4;
    Moneda ImpMDescuento5;
    QString pAlicIVARec;
    QString pCtaPercepcionesOtras;
    QString MpNombreEfectivo;
    QString MpNombreTarjeta;

    // --- Operations ---
    virtual void CalcularTotales(bool recalcular, bool inicial);
    virtual void InicializaGrids();
    virtual void MediosPagoDefault();
    // Computes the totals without showing the screen.
    virtual void ObtieneTotales(bool &hayError, bool opcion);
    // Shows the screen modally; returns when the operator accepts or cancels.
    virtual void MostrarModal();
    virtual void Ocultar();
    // Unloads the screen (its payment lines go with it).
    virtual void Descargar();

    // --- Controls ---
    // The Enabled state and the text of the entry box with that DataField (any case).
    virtual void HabilitarCampo(const QString &dataField, bool habilitado);
    virtual void FijarTextoCampo(const QString &dataField, const QString &texto);
    // The visibility of a tab of the totals tab control (tab 0: the totals).
    virtual void FijarPestanaVisible(int pestana, bool visible);
    // The value of the check box "ChkNoPasarACosto", as text.
    virtual QString ValorNoPasarACosto() const;
    // The texts of the payment summary boxes: "TxtTot_Debitos", "TxtTot_Cobrado",
    // "TxtTot_Creditos", "TxtTot_Descuentos", "TxtAnticipo".
    virtual QString TextoCaja(const QString &nombre) const;
    virtual void FijarTextoCaja(const QString &nombre, const QString &texto);

protected:
    // Raises the error of a screen operation this program has no window for.
    [[noreturn]] static void SinPantalla(const QString &operacion);
};

// How the totals engine gets its totals screen: the program that owns the screen installs
// its maker once (Sesion::Actual().Modulo<FabricaPantallaTotales>()); without one the
// engine gets the value holder above.
struct FabricaPantallaTotales
{
    std::function<std::shared_ptr<PantallaTotales>()> Crear;
};

std::shared_ptr<PantallaTotales> CrearPantallaTotales();
