#pragma once

#include "ErrorVB.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class clsAccesoDatos;
class EscrituraAgrupada;

// What the sections of the print-table builder read: the call's values and the voucher
// being prepared. Every value the sections put into a statement goes through FormatoSql.
struct EstadoAuxiliar
{
    // --- for the whole call ---
    QString usuario; // the print user (UsuarioImpresion)
    QString tipo; // the voucher type in its four-character form
    bool todos = false; // list mode "Todo": each voucher keeps its own type
    bool horasOcultas = false; // "NoMostrarImportesEnOT"
    QString posicionLogo = QStringLiteral("NO"); // "NO", "IZ" or "CE"
    int altoTitulo = 3;
    QString idTarea;
    bool robaIvaProforma = false; // the setting "RobaIvaProforma" is "SI", read once
    EscrituraAgrupada *escritura = nullptr; // the call's writes (none outside a call)

    // --- for the current voucher ---
    const Recordset *comprobante = nullptr; // its row of V_MV_CPTE
    QString sucursal, numero, letra;
    QString complemento;
    QString cae;
    bool facturaCredito = false;
    QString moneda; // the currency code, "1" when empty
    QString importeEnLetras;

    QString IdComprobante() const { return sucursal + numero + letra; }
    // The voucher type without its padding ("FC"), for the tests of two-letter types.
    QString TipoCorto() const { return tipo.trimmed(); }
    // A field of the voucher row (Null when the row or field is missing).
    QVariant Campo(const QString &nombre) const;
    // " WHERE TC = ... AND IDCOMPROBANTE = ... AND IDCOMPLEMENTO = ..." over a voucher's
    // own tables (observations, lines, tasks).
    QString CondicionComprobante() const;
    // "USUARIO = ... AND TC = ... AND IDCOMPROBANTE = ... AND IDCOMPLEMENTO = ...": the
    // voucher's print rows of this user.
    QString CondicionFilas() const;
};

// The data-access object of the builder (the session's main connection).
clsAccesoDatos &BdImpresion();
// A value as its SQL literal ("'" a text, "@" a number, "#" a date).
QString Sql(const QVariant &valor, const QString &marca = QStringLiteral("'"));
// A field value as text the way the program's conversions write it under the regional
// settings: Null gives "", amounts and numbers "1234,5", dates "dd/mm/yyyy".
QString TextoCampo(const QVariant &valor);

// Runs one statement of the builder; a failure is left behind, as everywhere in it, and
// the builder goes on. True when it ran.
bool EjecutarImpresion(const QString &sql);
// The same for one statement with its values for its "?" marks: run again with other
// values, the embedded engine does not read it again.
bool EjecutarImpresion(const QString &sql, const QVariantList &valores);
// Opens a query for reading; a failing query gives an empty (closed) recordset.
Recordset AbrirImpresion(const QString &sql);
// The same for one SELECT with its values for its "?" marks.
Recordset AbrirImpresion(const QString &sql, const QVariantList &valores);

// Inserts one print row of the current voucher: the key columns, the row kind and the
// given (column, SQL literal) pairs, in that order. True when it was written.
bool InsertarFila(const EstadoAuxiliar &estado, const QString &tipoFila,
    std::initializer_list<std::pair<QString, QString>> columnas);
bool InsertarFila(const EstadoAuxiliar &estado, const QString &tipoFila,
    const std::vector<std::pair<QString, QString>> &columnas);

// The writes of one builder call go to the database together: one transaction instead of a
// commit (and a flush to disk) per print row. Nothing is rolled back: a statement that fails
// is left behind as before, and what was written is committed when the call ends, however it
// ends. A transaction the caller holds already is left to the caller, and where none can be
// opened every statement commits on its own, as without it.
class EscrituraAgrupada
{
public:
    EscrituraAgrupada();
    ~EscrituraAgrupada();
    EscrituraAgrupada(const EscrituraAgrupada &) = delete;
    EscrituraAgrupada &operator=(const EscrituraAgrupada &) = delete;

    // Commits what was written so far, so that no other desk waits on the print table
    // while a message waits for the operator; Reanudar opens the next transaction.
    void Confirmar();
    void Reanudar();

private:
    bool propia_ = false;
};

// A message of the builder (OK only), shown once the rows written so far are committed.
void AvisoImpresion(const EstadoAuxiliar &estado, QString texto);

// Fills the print tables AUX_MV_CPTE and AUX_MV_CPTEQR with the rows the voucher forms
// read, for one voucher, a range, a list of IDs or a list of voucher numbers of one type
// ("Todo" selects by IDs whatever the type). The print user's earlier rows are deleted
// first unless `conservarFilas`. `tc` comes back in its four-character form (in the
// "Todo" mode, the type of the first voucher). Other parts of the program know it as
// PreparaImpresionComprobante. Returns how many vouchers were prepared: 0 for a voucher
// that does not exist, and also when the selection itself could not be read; the error that
// ended it then comes back in `falloSeleccion` when the caller gives one (the builder shows
// nothing of its own).
int GeneraAuxiliarComprobantes(QString &tc, const QString &sucursalDesde,
    const QString &numeroDesde, const QString &letraDesde, const QString &complementoDesde,
    int altoTitulo, const QString &sucursalHasta = {}, const QString &numeroHasta = {},
    const QString &letraHasta = {}, const QString &complementoHasta = {},
    const QString &listaIds = {}, const QString &listaIdComprobantes = {},
    const QString &idTarea = {}, bool conservarFilas = false,
    std::optional<ErrorVB> *falloSeleccion = nullptr);
