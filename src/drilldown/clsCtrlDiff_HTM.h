#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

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

    // The list of the first lines of the "NCPE" entries not yet reconciled, newest first, each
    // row linking to its origin voucher, to its entry and to the two actions on it, written at
    // the path (library drilldown_lists). An empty text is no filter; `Subtitulo` is not read.
    // The date bounds are es-AR dates (one of blanks is the first day the server's dates know,
    // 01/01/1900); the account range needs `Cuenta_Desde`, and an empty `Cuenta_Hasta` then
    // becomes "999999999999999", also in the caller's variable; the name is a LIKE pattern when
    // it holds "*" or "%"; `Estados` are the state numbers accepted, none for every state.
    // Errors are shown to the operator under "Generar"; what was written up to then stays in
    // the file.
    void writeHTML(const QString &strNombreArchivo, const QString &Titulo, const QString &Subtitulo,
        QString &Fecha_Desde, QString &Fecha_Hasta, QString &Cuenta_Desde, QString &Cuenta_Hasta,
        QString &NombreLike, QString &Tc_Origen, QString &Suc_Origen, QString &Numero_Origen,
        QString &Letra_Origen, const QStringList &Estados) const;

    // The level of an account code in the chart of accounts, as the voucher query pages tell
    // it (NivelesCuenta.h): the background colour a listing gives it, the code length of the
    // next deeper level and that of the parent's level (library drilldown_lists).
    QString ObtenerColorNivel(const QString &Cuenta) const;
    qint16 ObtenerProximaCuenta(const QString &Cuenta) const;
    qint16 ObtenerAnteriorCuenta(const QString &Cuenta) const;
};
