#pragma once

#include <QString>
#include <QStringList>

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
        Todo, // load the trip again as "&Cargar Datos >>>" does (the vouchers' balances
              // changed)
    };

    struct Resultado
    {
        bool anulado = false; // the rows were deleted and committed
        Recarga recarga = Recarga::Ninguna;
    };

    // "Borrar Cobranza seleccionada": the selected row of the collections list, its
    // Comprobante cell ("CBCT 000100000001X") and its amount cell; `guia` is the guide box.
    static Resultado BorrarCobranza(
        const QString &guia, bool haySeleccion, const QString &comprobante, const QString &importe);
    // "Borrar Gasto seleccionado": the same on the expenses list.
    static Resultado BorrarGasto(
        const QString &guia, bool haySeleccion, const QString &comprobante, const QString &importe);
    // "Anular Gasto": the selected expense row's key, Concepto cell and amount cell.
    static Resultado AnularGasto(
        bool haySeleccion, const QString &clave, const QString &concepto, const QString &importe);

    // The four deletions of a document of the trip (type code, 13-character IdComprobante,
    // the trip's 13-character guide).
    static QStringList SentenciasBorrado(const clsAccesoDatos &bd, const QString &tipo,
        const QString &idComprobante, const QString &guia);
    // The two deletions of the cancellation of an expense, from its row key.
    static QStringList SentenciasAnulacion(const clsAccesoDatos &bd, const QString &clave);

    static const QString Anulado; // "Comprobante Anulado"
    static const QString ErrorAlAnular; // "Se produjo un error al anular el comprobante"

private:
    enum class Tipo { Cobranza, Gasto };
    static Resultado Borrar(Tipo tipo, const QString &guia, bool haySeleccion,
        const QString &comprobante, const QString &importe);
};
