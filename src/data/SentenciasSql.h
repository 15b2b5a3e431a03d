#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Recordset;

// One column of the row being built by the statement batch: the column name and its
// value already written as an SQL literal.
struct CampoSql
{
    QString Campo;
    QString Valor;
};

// The session's field list of the statement batch: empty until a first column is added
// with its restart flag, and again after ArmaValoresInsert clears it.
std::vector<CampoSql> &gCamposSql();

// The statement batch: the columns of one row are gathered in the session's field list
// gCamposSql (each value already an SQL literal), turned into an INSERT or an UPDATE and
// appended to the caller's statement array, which GActualizarDatoScript runs as one
// transaction. The array starts with one empty entry; each statement is followed by one
// more.

// Adds a column to gCamposSql: `reiniciar` starts the list again with this one column,
// else the column is added at its end (ErrorVB 9 when the list is empty). Every
// apostrophe is removed from the value (from the caller's variable too); "NULL" in any
// case gives the bare Null, anything else FormatoSql(valor, delimitador) of gBD.
void AgregaCampoSql(
    const QString &campo, QString &valor, const QString &delimitador, bool reiniciar);
void AgregaCampoSql(
    const QString &campo, const QString &valor, const QString &delimitador, bool reiniciar);

// Appends "INSERT INTO <tabla> (<campos>) VALUES (<valores>)" or, with `actualizar`,
// "UPDATE <tabla> SET <campo> = <valor>,... <condicion>" (a condition without WHERE gets
// " WHERE " in front, in the caller's variable too) and one empty entry to the array.
// Unless `conservarCampos`, the field list is left with one empty entry. ErrorVB 9 on an
// empty field list or array.
void ArmaSentenciaSql(std::vector<CampoSql> &campos, QStringList &sentencias, const QString &tabla,
    bool actualizar, QString &condicion, bool conservarCampos);
void ArmaSentenciaSql(std::vector<CampoSql> &campos, QStringList &sentencias, const QString &tabla,
    bool actualizar, const QString &condicion, bool conservarCampos);

// Appends "(<campos>) VALUES (<valores>)" to the text; `limpiar` empties the list after.
void ArmaValoresInsert(QString &texto, std::vector<CampoSql> &campos, bool limpiar);

// AgregaCampoSql with the value and delimiter chosen by the type of the recordset's
// column: blank texts are Null and short text columns (under 30) get the stored code
// form; logical values are "1" or "0"; a date that is not one is Null. "[" and "]" are
// removed from the column name (in the caller's variable too).
void AgregarCampoValor(const Recordset &rs, QString &campo, const QString &valor, bool reiniciar);

// True when the text holds an apostrophe.
bool TieneApostrofe(const QString &texto);
