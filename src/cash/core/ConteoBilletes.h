#pragma once

#include "Moneda.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

// The banknote count of a trip: the denominations of a cash account in 24 pairs of boxes
// with the counted quantity under each, stored under the day's cash closing of the
// workstation's register and under the trip's load guide.

struct ParBillete
{
    QString denominacion;
    QString cantidad;
};
inline constexpr int CantidadPares = 24;
using ParesBilletes = std::array<ParBillete, CantidadPares>;

// Sum of denomination × quantity over the pairs, read as es-AR amounts ("0,5" is half).
Moneda TotalBilletes(const ParesBilletes &pares);
// The total as the screen shows it: configured decimals, no thousands separators.
QString TotalBilletesTexto(const ParesBilletes &pares);
// The amount of one pair: denomination × quantity; 0 for an empty or unreadable box.
Moneda ValorPar(const ParBillete &par);
// The quantity text of the first pair whose denomination is that amount; "0" when none is.
QString ObtieneCambio2(const ParesBilletes &pares, const Moneda &denominacion);
// An amount as the total box shows it: configured decimals, no thousands separators.
QString TextoTotal(const Moneda &total);
// A stored denomination or quantity as the boxes show it ("1000", "0,5"); empty for NULL.
QString TextoCaja(const QVariant &valor);
// The denominations of an account from the highest, as the boxes show them; at most 24.
QStringList DenominacionesCuenta(const QString &cuenta);

// The cash account of the configuration: the Codigo of the account whose CodigoOpcional
// is the setting "MedioDePagoContado"; empty when there is none.
QString CuentaCajaConfigurada();
// The workstation's register code in its four-character form.
QString CodigoCaja();

// One line of the accounts list: an account with denominations and its counted amount.
struct CuentaArqueo
{
    QString cuenta;
    QString descripcion;
    QString cantidad; // the counted amount as text, empty when nothing is counted
};
// The cash accounts (payment method EF) that have denominations, with what is counted for
// each: by the guide's lines when a guide is given, else by the closing's lines.
std::vector<CuentaArqueo> CargarArqueo(int idCierre, const QString &nroGuia);
// The closing header of the register for the day, when there is one (nothing is created).
std::optional<int> BuscarCierre(const QDate &fechaOperativa);
// The closing header of the register looked up by one day and, when that day has none,
// the one of `alta`, created when missing (its number the highest plus one, taken inside
// the transaction that inserts it). `error`: why the header could not be created; the
// number computed stays in idCierre (0 when none could be computed).
struct CierreDelDia
{
    int idCierre = 0;
    bool creado = false;
    QString error;
};
CierreDelDia BuscarOCrearCierre(const QDate &busqueda, const QDate &alta);
// The boxes of an account: the stored lines of the guide (or of the closing when no guide
// is given) in the order stored; without lines, the account's denominations from the
// highest with empty quantities. At most 24. `sinConteo` (when given): no line was stored.
ParesBilletes CargaBillCuenta(
    const QString &cuenta, int idCierre, const QString &nroGuia, bool *sinConteo = nullptr);

class TransaccionGuion;
// The two ends of a save of count lines: opening the transaction (false, with the reason
// in `g`, when it could not be opened), and running the statements in it and committing,
// the outcome into `g`.
bool AbrirGrabacion(TransaccionGuion &transaccion, struct GrabacionConteo &g);
void TerminarGrabacion(
    TransaccionGuion &transaccion, const QStringList &sentencias, GrabacionConteo &g);

// Inside an open transaction: the day's closing header of the register, found or (with its
// number the highest plus one) to be created by the statement returned; `nuevo` tells which.
QStringList CabeceraCierre(const QDate &fechaOperativa, int &idCierre, bool &nuevo);

// Saves a count in one transaction: the closing header of the day (created when missing),
// the account's lines of the closing (lines stored for a guide are kept), and with a guide
// the guide's 24 lines on the configured cash account. Nothing is written when a statement
// fails but the error row (AUX_ERR); the error's description comes back.
struct GrabacionConteo
{
    bool grabado = false;
    int idCierre = 0;
    QString descripcion;
    int nativo = 0; // the server's error number of a failure
    bool fallaCabecera = false; // the failure was the insert of the closing header
    QStringList sentencias; // what was run, for the error row
};
GrabacionConteo GrabarConteo(const QString &cuenta, const ParesBilletes &pares,
    const QString &nroGuia, const QDate &fechaOperativa);
