#pragma once

#include <QString>

// Turns one report file name, as configured or as the report-file choice composes it, into
// the file to print with: an empty name becomes the key's form (key + ".rpt"), else the
// default of its type ("FC.RPT" for "FC-A", "OPG.RPT" for "OPG-X", "NCFP.RPT" for
// "NCFP-A"), else "CpteCompras.RPT" for purchase types; a name without ".rpt" goes under
// the report folder with ".rpt" added. When the file is not there the operator is told and
// the key's form is used instead (without checking it again). Always returns a name.
QString ResolverArchivoReporte(const QString &archivo, const QString &clave);

// The report folder the names are completed in (the session's, with a trailing "/").
QString CarpetaDeReportes();

// Whether a normal file of that path can be read: double quotes removed, "\" taken as the
// separator, trailing blanks ignored and the name found without regard to case.
bool ExisteArchivoReporte(const QString &ruta);

// While one lives, a print request is under way: a missing report file is named to the
// operator once, however many copies resolve it, and a form announced as the substitute of a
// missing one is not reported missing again (the operator has been told which form is
// missing). Requests may nest; the memory goes when the outermost ends.
class AvisosDeImpresion
{
public:
    AvisosDeImpresion();
    ~AvisosDeImpresion();
    AvisosDeImpresion(const AvisosDeImpresion &) = delete;
    AvisosDeImpresion &operator=(const AvisosDeImpresion &) = delete;
};

// Whether the operator is to be told that `archivo` is missing: always outside a print
// request; inside one, only the first time and not for an announced substitute.
bool AvisarArchivoFaltante(const QString &archivo);
