#pragma once

#include <QString>

class clsConsCptesVtas;

// The cover page "Analisis de Ventas" written at the caller's path: the brand banner, the
// title, and the picture of the program folder's "imagenes": "crm.jpg" on the right for
// `Cual` "PE", "GV" or "GC" (letter case counts), "CTRLVENTAS.jpg" centred for any other
// value. A missing picture leaves the picture out. Errors are shown to the operator under
// "Generar".
void writeHTMLInicio(
    const clsConsCptesVtas &pagina, const QString &strNombreArchivo, const QString &Cual = {});
