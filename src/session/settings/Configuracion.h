#pragma once

#include <QString>
#include <QVariant>

// The settings table TA_CONFIGURACION, one row per key, in the main database (Cfg,
// CfgAux, GrabaDfg) and in the statistics database (CfgQV, GrabaCfgQV). Nothing is
// cached: every call is one query.

// The value of the key; the row's auxiliary value goes to valorAux. A missing key reads
// as one blank " " (valorAux emptied); a Null value as ""; a closed main connection as ""
// (valorAux untouched). The key "THEME" reads "1" when blank. The group "DATOS" (any
// case) selects by key alone.
QString Cfg(const QString &clave, QString *valorAux = nullptr,
    const QString &grupo = QStringLiteral("DATOS"));
// The auxiliary value of the key (and of the value, when one is given); " " when there
// is no row.
QString CfgAux(const QString &clave, const QString &valor = {});
// Cfg on the statistics database.
QString CfgQV(const QString &clave, QString *valorAux = nullptr);
// Inserts the row when missing, else updates it; with `borrar` deletes the row found.
// The key is stored trimmed and upper-cased; an empty auxiliary value leaves the stored
// one alone. Nothing is shown on failure.
// False when the write failed; callers may ignore the result.
bool GrabaDfg(const QString &clave, const QVariant &valor, const QString &valorAux = {},
    bool politicaNegocio = false, const QString &grupo = QStringLiteral("DATOS"),
    bool recortar = true, bool borrar = false);
// GrabaDfg on the statistics database (the key alone selects the row).
bool GrabaCfgQV(const QString &clave, const QVariant &valor, const QString &valorAux = {},
    bool politicaNegocio = false, const QString &grupo = QStringLiteral("DATOS"),
    bool recortar = true);
