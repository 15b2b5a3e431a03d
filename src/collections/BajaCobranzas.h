#pragma once

#include "FilasPlanilla.h"

#include <QString>
#include <QStringList>
#include <optional>

class clsAccesoDatos;

// The deletions of the main window: a collection receipt of the trip (its entry lines, its
// applications, its header and its link to the trip), an expense of the trip (the same
// four deletions) and the cancellation of an expense (its entry lines and its links to
// trips). Each runs in one transaction on the main connection; a deletion that matches no
// row is reported as such and changes nothing. Messages go through Dialogos().
class BajaCobranzas
{
public:
    // What the window reloads after a command.
    enum class Recarga {
        Ninguna,
        Cobranzas, // empty ListView3 and load the collections only
        Gastos, // empty ListView2 and load the expenses only
    };

    struct Resultado
    {
        bool anulado = false; // the rows were deleted and committed
        Recarga recarga = Recarga::Ninguna;
    };

    // "Borrar Cobranza seleccionada": the selected row of the collections list (none when
    // nothing is selected); `guia` is the guide box. The question shows the row's document
    // and amount as its cells do. Only the collections list is loaded again: the vouchers
    // list keeps the balances it shows until the trip is loaded again.
    static Resultado BorrarCobranza(const QString &guia, const std::optional<FilaMovimiento> &fila);
    // "Borrar Gasto seleccionado": the same on the expenses list.
    static Resultado BorrarGasto(const QString &guia, const std::optional<FilaMovimiento> &fila);
    // "Anular Gasto": the selected expense row.
    static Resultado AnularGasto(const std::optional<FilaMovimiento> &fila);

    // The four deletions of a document of the trip (the trip's 13-character guide).
    static QStringList SentenciasBorrado(
        const clsAccesoDatos &bd, const ClaveDocumento &documento, const QString &guia);
    // The two deletions of the cancellation of an expense.
    static QStringList SentenciasAnulacion(
        const clsAccesoDatos &bd, const ClaveDocumento &documento);

    static const QString Anulado; // "Comprobante Anulado"
    static const QString ErrorAlAnular; // "Se produjo un error al anular el comprobante"

private:
    enum class Tipo { Cobranza, Gasto };
    static Resultado Borrar(
        Tipo tipo, const QString &guia, const std::optional<FilaMovimiento> &fila);
};
