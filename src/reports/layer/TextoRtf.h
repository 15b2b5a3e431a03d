#pragma once

#include <QString>

// Whether a value is an RTF document ("{\rtf...").
bool EsTextoRtf(const QString &texto);
// The plain text of an RTF document: destination groups ({\*...}, font and colour tables,
// pictures...) skipped, \par and \line as line breaks, \tab as a tab, \'hh through
// Windows-1252, \uN as that character; a missing final brace is tolerated.
QString RtfATexto(const QString &rtf);
