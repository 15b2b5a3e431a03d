#pragma once

#include <QString>

class clsConsCptesVtas;

// The filters of the voucher query list. An empty text is no filter; a text of blanks is one.
// The date bounds are es-AR dates ("dd/mm/yyyy"); the name and the user are LIKE patterns when
// they hold "*" or "%". Every value reaches the SQL text as a literal of its own.
struct FiltrosConsultaComprobantes
{
    QString Fecha_Desde;
    QString Fecha_Hasta;
    QString Cuenta_Desde;
    QString Cuenta_Hasta;
    QString NombreLike;
    // "CB" receipts (CB and CBFP), "CPTES" every type, "OC" the purchase-order list with its
    // delivery columns, "PG"/"OPG" payment orders (always the sales table), else one type.
    QString Tc_Origen;
    QString Suc_Origen;
    QString Numero_Origen;
    QString Letra_Origen;
    QString Usuario;
    // Every voucher row followed by its item lines, or by its entry lines for PG, OPG, CB and
    // CBCT.
    bool ConDetalleCpte = false;
};

// The voucher query list "Consulta Comprobantes" of the sales (pagina.pClientes) or purchase
// headers written at the path: one row per voucher, cancelled ones highlighted, then the
// amount sum, the voucher count and the cancelled count. Errors are shown to the operator
// under "Generar"; what was written up to then stays in the file.
void writeHTML(const clsConsCptesVtas &pagina, const QString &strNombreArchivo,
    const QString &Titulo, const FiltrosConsultaComprobantes &filtros);
