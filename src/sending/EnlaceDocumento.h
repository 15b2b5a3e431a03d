#pragma once

#include <QString>
#include <functional>

// The budget link of a mailed budget ("PR"): the web portal's page where the customer views
// and signs it, written as the last line of the message.

// Each character of the id with two random digits 1 to 9, its place among them cycling with
// its position (character first, then second, then third).
QString MezclarId(const QString &id, const std::function<int()> &digito);

// https://<portal>/ac/budget_file?id=<mixed account>&ib=<database id or 106>&idc=<contact>
QString LinkPresupuestoWeb(const QString &portal, const QString &cuenta, const QString &idContacto,
    const QString &idBaseWeb, const std::function<int()> &digito);

// The legend of the link line: only for a budget with the link switch "SI".
QString LeyendaLink(const QString &tc, const QString &generaLink);

// The message with its link line replaced: an earlier line (from "<a href='" to "' </a>.")
// goes with the line break before it (CR LF, or LF as the message box gives it back), and with a
// legend the new line is appended after one line break, so that repeated runs never pile up blank
// lines. Without a legend the message comes back unchanged.
QString CambiarLinkMensaje(const QString &mensaje, const QString &leyenda, const QString &link);
