#pragma once

#include "CamposLibroIva.h"

#include <QString>
#include <QStringList>
#include <optional>

// A cash movement as the cash-movement screen holds it: an accounting voucher of two
// entry lines (cash account and imputation account), linked to its trip, that advances
// the voucher book. Texts as typed.
struct MovimientoCaja
{
    QString tc;
    QString sucursal;
    QString numero;
    QString letra;
    QString fecha; // dd/mm/yyyy
    QString importe;
    QString cuenta; // the paying cash or bank account
    QString cuentaContra; // the imputation account
    QString observaciones;
    QString tipo; // "INGRESOS" (any case) is an income, anything else an expense
    QString unidadNegocio; // the business-unit list's text: the code in its first 4 characters
    QString recepcion; // the trip's load guide (branch 4, number 8, letter 1)
    QString caja; // the workstation's cash register
    QString usuario;
    // The purchase VAT-book data of this movement, when the operator accepted the dialog.
    std::optional<CajasLibroIva> libroIva;
};

// What a recording reads from the database before it builds its lines.
struct NumerosMovimiento
{
    QString mesOperativo; // 1 to 12, without leading zero
    qint32 numeroAsiento = 0;
    qint16 periodo = 1;
    QString tipoRegistro; // four blanks when the type has none
    QString sistema; // the book's system
    QString fechaHora; // the recording moment, dd/mm/yyyy hh:mm:ss
};

// The fiscal period, register type, next entry number and book system of the movement.
NumerosMovimiento NumerosDelMovimiento(const MovimientoCaja &movimiento);

// A text of digits padded with zeros to the width ("12" to 4 gives "0012"); any other
// text as it is.
QString RellenoCeros(const QString &texto, int ancho);

// The statements of the movement, in order: entry line 1 (cash account, with the VAT-book
// block when there is one), entry line 2 (imputation account), the trip link and the book
// statements. Empty when an account is missing or the book refused the movement's number
// (it has told the operator): nothing is to be written.
std::optional<QStringList> SentenciasMovimiento(
    const MovimientoCaja &movimiento, const NumerosMovimiento &numeros);

// Records a movement in one transaction, the entry number taken inside it.
struct GrabacionMovimiento
{
    // Rehusado: the voucher book refused the number and has said so; nothing was written.
    enum class Resultado { Grabado, FaltanCuentas, Duplicado, Rehusado, Error };
    Resultado resultado = Resultado::Error;
    QString descripcion; // the server's description of an error
};
GrabacionMovimiento GrabarMovimiento(const MovimientoCaja &movimiento);
