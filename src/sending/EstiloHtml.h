#pragma once

#include <QString>
#include <QVariant>

// Small text producers of the sending screen: the difference-control style sheet that a
// mailed report page links to, the HTML body of a typed message and Windows colours as
// HTML colours.

// Writes "Style_CtrlDIFF.css" into the folder (replacing it): the fixed lines and one row
// class per classification of TA_CLASIFICACIONES with a colour. Windows-1252, CR LF. Raises
// ErrorVB when the file cannot be written or the query fails.
void EscribirEstiloCtrlDiff(const QString &carpeta);

// The typed text as an HTML body: "<", ">" and "&" escaped (so typed text never becomes
// markup), every carriage return followed by "<BR>" in its place, wrapped in
// <HTML><BODY>...</BODY></HTML>. The budget's link line ("<a href='https://...'> 'legend'
// </a>.") stays a link, its address and legend escaped. The caller's text gets its carriage
// returns replaced too.
QString TextoAHtml(QString &texto);

// A Windows colour number (&HBBGGRR, as text or number) as "#RRGGBB"; the six lowest hex
// digits of its 32-bit form count. ErrorVB 13 when it is no number, 6 past the 32-bit range.
QString ColorAHtml(const QVariant &color);
