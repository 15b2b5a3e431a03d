#pragma once

#include <QString>

// A report file of our own format (type 7) turned into another export format for sending,
// and the temporary path such a conversion writes.

// The temporary folder of the documents to send, with its trailing separator: the variable
// "tmp" (trimmed) when "temp" is set, else the program's own temporary folder.
QString CarpetaTemporalEnvio();

// The temporary folder of the documents to send + nombre + extension (the extension given its
// leading "." in the caller's variable); an empty name takes the clock's hours, minutes and
// seconds. An existing file of that path is deleted.
QString RutaTemporal(const QString &nombre, QString &extension);

// Writes `rutaReporte` as `rutaDestino` in the format `tipoFormato` (31 PDF). A missing report
// is said so; a failure asks Abort, Retry or Ignore.
void ExportarArchivo(const QString &rutaReporte, const QString &rutaDestino, int tipoFormato);
// The same with no message but the missing report's; failures are skipped.
void ExportarReporte(const QString &rutaReporte, const QString &rutaDestino, int tipoFormato);
