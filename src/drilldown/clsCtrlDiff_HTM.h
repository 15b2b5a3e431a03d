#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The drill-down pages' common look: the style sheet "Style_CtrlDIFF.css" written beside
// the pages and the text that opens every page.
class clsCtrlDiff_HTM
{
public:
    static inline const QString HojaEstilo = QStringLiteral("Style_CtrlDIFF.css");

    // The 29 lines of the style sheet.
    static QStringList LineasEstilo();
    // Writes "Style_CtrlDIFF.css" into the folder, replacing it. ErrorVB when the folder
    // cannot be written.
    void writeStyleCSS(const QString &strDirectorio) const;
    // The page head; ends with "<BODY>" unless blnWithFrames.
    QString getCabeceraHTML(
        const QString &Titulo, bool blnWithFrames, const QDate &fecha = QDate::currentDate()) const;
};
