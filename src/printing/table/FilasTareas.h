#pragma once

#include <QString>

struct EstadoAuxiliar;

// The task rows of a voucher (Tipo "TA"): one per task of V_MV_CPTETAREAS with its time,
// rate and amounts, followed by a row with its long description when that is RTF text.
// With a task filter and no such task, the work-diary entries of that task instead. Under
// the heading "Detalles de Tareas a Realizar" (PR, OT) or "Detalles de Tareas Realizadas".
// On work orders (OT) the time is six blanks when "NoMostrarImportesEnOT" is on.
void AgregaFilasTareas(const EstadoAuxiliar &estado);

// The accented letters of an RTF text written as RTF escapes (\'e1, \'e9, \'ed, \'f3) as
// the letters themselves, and "ú" as "u". Nothing else of the text is touched, so control
// words such as \f3 stay as they are. The result is also left in the argument.
QString ConvierteAcentosRTF(QString &texto);
