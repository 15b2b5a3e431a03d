#pragma once

#include <QString>

// Statements written for the server, rewritten for an Oracle connection: the lone
// function name "LEN" becomes "LENGTH", and a "TOP n" row limit becomes a condition on
// ROWNUM. On any connection whose text does not name Oracle the text comes back as it is.
//
// The simple shape "SELECT TOP n * FROM table" keeps its blanks as they stand
// ("Select TOP 1 * from T " gives "Select  *  from T  WHERE ROWNUM <=  1 "). A
// statement with a WHERE, GROUP BY, HAVING, ORDER BY or UNION of its own is wrapped, so
// that the limit applies after its condition and its order: SELECT * FROM (...) WHERE
// ROWNUM <= n. Named columns take the limit the same way. "TOP" is found as a word
// (never inside a longer word, a literal or a comment), with or without a blank before
// its limit ("TOP(5)"). TOP ... PERCENT, and a TOP that limits a subquery, have no
// equivalent and raise ErrorVB 5. The lone name is compared without its blanks (" len").
QString AdaptaSqlOracle(const QString &sql, const QString &cadenaConexion);
