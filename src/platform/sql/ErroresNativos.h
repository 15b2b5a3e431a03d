#pragma once

// The server's native error numbers the program tests. Engines that are not the server
// map their own codes onto these in their dialect.
namespace NativoSql {
enum Numero : int {
    Sintaxis = 102, // incorrect syntax
    ColumnaInexistente = 207, // invalid column name
    TablaInexistente = 208, // invalid object name
    NuloNoPermitido = 515, // cannot insert NULL into a column that does not allow it
    Restriccion = 547, // a foreign key or check constraint refused the statement
    BaseInexistente = 911, // database does not exist
    ConversionDeDatos = 1010, // conversion of a value failed
    Bloqueo = 1222, // lock request time out (busy or locked)
    ClaveDuplicada = 2627, // primary key or unique constraint violated
    NoSeAbreLaBase = 4060, // cannot open the database requested by the login
};
} // namespace NativoSql
