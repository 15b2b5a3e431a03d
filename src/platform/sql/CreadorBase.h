#pragma once

#include <QString>

// Creates an embedded database from the schema scripts of a folder: every "*.sql" file
// in name order, those from "90_" on only when the demo data are asked for. The file
// must not exist yet. Returns an empty text on success, else the reason.
class CreadorBase
{
public:
    static QString Crear(const QString &archivo, const QString &carpetaScripts, bool conDemo);
};
