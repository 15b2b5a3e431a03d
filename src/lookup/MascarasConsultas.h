#pragma once

#include <QString>

// The query-definition and column-width files as the session start and the LIKE search
// use them.

// Writes the eleven default query definitions into the file named by
// gConsultas().gRutaMascaraConsultas, appending them after its whole records (the file is
// created when missing). Failures raise ErrorVB to the caller.
void GeneraMascarasConsultas();

// Tells the operator, once, when the file named by gConsultas().gRutaMascaraConsultas
// exists without a valid definition (the lookups then use the default definitions).
void AvisoMascarasConsultas();

// The column list of a table's definition for a SELECT text and its first column (the one
// searched with LIKE). The article tables get their columns qualified with the table name;
// "STK_MA_ARTICULOS" borrows the definition of "V_MA_ARTICULOS" and adds the stock
// columns. Without a definition `columnas` keeps what it held, or becomes "*" when that is
// empty, and `campo` is empty. Errors reading the file go to the caller.
void ColumnasConsultaArticulos(
    const QString &tabla, QString &columnas, QString &campo, int reservado = 4);

// Appends the definition and default widths of a cattle-consignment view ("v_mv_tropa",
// "V_MV_TROPA_STOCK"); does nothing for any other name. Failures end it silently.
void AgregaMascarasTropa(const QString &tabla);

// Makes the width file hold `anchos` as the widths of `tabla`, in the last line. Failures
// are skipped silently.
void GrabaAnchosConsulta(const QString &tabla, const QString &anchos);
