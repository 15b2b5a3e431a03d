#pragma once

#include "ListaVisual.h"

#include <QString>

// The file types of a run with the file destination ("PrintFileType").
namespace TipoArchivoReporte {
enum : int { Instantanea = 7, Rtf = 15, Html = 22, Planilla = 25, Pdf = 31 };
}

// Each writer writes the whole file or nothing: a failure raises ErrorVB with a Spanish
// message and leaves no partial file behind.
void EscribirPdf(const ListaVisual &lista, const QString &ruta);
// Our own format: the display list as JSON, images as base64 PNG, no connection data.
void EscribirInstantanea(const ListaVisual &lista, const QString &ruta);
ListaVisual LeerInstantanea(const QString &ruta);
// Each page a block with its texts, images, lines and boxes absolutely placed.
void EscribirHtml(const ListaVisual &lista, const QString &ruta);
// The text lines of every page, a page break between pages.
void EscribirRtf(const ListaVisual &lista, const QString &ruta);

// Writes the file of the given type (7, 15, 22, 25, 31); another type raises ErrorVB 5.
void GuardarReporte(const ListaVisual &lista, const QString &ruta, int tipo);

// The report runtime's export: a file written as type 7 becomes `destino` in `tipo`. A
// missing file or one that is not of that format raises ErrorVB.
void ExportarInstantanea(const QString &origen, const QString &destino, int tipo);
