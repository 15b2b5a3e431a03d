#pragma once

#include <QString>

// Writes the mail footer page "PiePag.htm" (the company name, setting "NOMBRE", in bold
// between line breaks; ten lines ended by CR LF, Windows-1252) into the private temporary
// folder and puts its full path into `archivo`. Errors go to the error handler (routine
// "GeneraArchivoPie"): retry, go on, or leave without setting `archivo`.
void GeneraArchivoPie(QString &archivo);
