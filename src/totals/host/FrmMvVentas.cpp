/*
 * Captions the print toolbar and hands out its buttons by number, while the form only sizes its
 * two grids and leaves its procedures empty.
 */
#include "FrmMvVentas.h"

#include "ErrorVB.h"

BarraImpresion::BarraImpresion()
{
    const char *const textos[] = {"Imprimir Comprobante", "Fijar Fecha de Facturación",
        "Fijar Cliente", "Cambiar usuario", "Mensaje"};
    // The loop runs over botones_, so textos needs a caption for each element; a sixth button
    // without one would read past its end.
    for (size_t i = 0; i < botones_.size(); ++i)
        botones_[i].Caption = QString::fromUtf8(textos[i]);
}

BarraImpresion::Boton &BarraImpresion::Button(int indice)
{
    if (indice < 1 || indice > Count())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("La barra de impresión no tiene el botón %1.").arg(indice));
    return botones_[static_cast<size_t>(indice - 1)];
}

const BarraImpresion::Boton &BarraImpresion::Button(int indice) const
{
    // Borrows the non-const overload for its range check; that overload changes nothing.
    return const_cast<BarraImpresion *>(this)->Button(indice);
}

// Two grids holding their header row alone: nothing in this program adds lines to them.
FrmMvVentas::FrmMvVentas()
    : MSFlexGrid3(1, 7)
    , MSFlexGrid1(1, 7)
{ }

void FrmMvVentas::AgregoRegargo(Moneda &)
{ }

void FrmMvVentas::MSComm1_OnComm()
{ }

void FrmMvVentas::AnulacionCompleta(
    const QString &, const QString &, const QString &, const QString &)
{ }

void FrmMvVentas::ObtieneBorrador()
{ }
