#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The voucher query pages' common look: the style sheet "Style.css" written beside the
// pages and the text that opens every page.
class clsConsCptesVtas
{
public:
    static inline const QString HojaEstilo = QStringLiteral("Style.css");

    // True selects the customer side of the report writers, false the supplier side.
    bool pClientes = false;

    // The 31 lines of the style sheet.
    static QStringList LineasEstilo();
    // Writes "Style.css" into the folder (with or without a final separator), replacing
    // it. ErrorVB when the folder cannot be written.
    void writeStyleCSS(const QString &strDirectorio) const;
    // The page head; ends with "<BODY>" unless blnWithFrames.
    QString getCabeceraHTML(
        const QString &Titulo, bool blnWithFrames, const QDate &fecha = QDate::currentDate()) const;
};
