#pragma once

#include <QString>
#include <QStringList>

// The instant-messaging channel's texts: the message built from the mail box, the number to
// dial and the address of the messaging web page.

// The message: the mail text (unless it is a cash-closing balance) without the budget-link
// marks, the subject, and, when there is one, the published documents' link text after one
// "Link del documento : " label (blanks trimmed, line breaks kept).
QString ArmarMensajeWhatsapp(
    const QString &mensaje, const QString &asunto, const QString &linkDocumento = {});

// The number: blanks, "-", "/" and "+" removed, then only digits; "549" in front unless it
// starts so (a leading "0" stays after it); then "+" in front.
QString NumeroWhatsapp(const QString &numero);

// https://<host>/send?phone=<number>&text=<text>, every value fully percent-encoded (a line
// break as %0A).
QString DireccionWhatsapp(const QString &host, const QString &numero, const QString &texto);
