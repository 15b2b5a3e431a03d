#pragma once

#include <QString>

// The LIKE search over a master table (customers, suppliers, articles, contacts, accounts,
// streets, localities, recipients, e-mail events, cattle consignments, technicians or any
// table with a query definition): builds the SELECT text from the table's definition, the
// typed text, the caller's condition, the definition's own condition and the table's
// default condition, and runs it through gConsultas(). The chosen key comes back trimmed in
// `Resultado` (unchanged when no lookup ran); recipients and cattle consignments give
// further parts in Devuelto2 to Devuelto4. "STK_MA_ARTICULOS" is searched as articles.
// `Texto` may come back with its blanks turned into "%" (articles, contains-search).
void SubConsultaLike(QString &Tabla, QString &Texto, QString &Resultado, int Reservado = 0,
    bool PorCodigo = false, const QString &Where = {}, QString *Devuelto2 = nullptr,
    QString *Devuelto3 = nullptr, QString *Devuelto4 = nullptr);
