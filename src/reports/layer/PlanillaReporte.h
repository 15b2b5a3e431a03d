#pragma once

#include "ListaVisual.h"

#include <QString>

// The report as a spreadsheet (xlsx content, under whatever name the caller gives): one
// row per text line, page after page with an empty row between pages, texts that start at
// the same place of the page in the same column; amounts written as es-AR numbers become
// numbers with their decimals. The whole file or nothing: ErrorVB on failure.
void EscribirPlanilla(const ListaVisual &lista, const QString &ruta);
