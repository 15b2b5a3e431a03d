#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

// The voucher query pages' common look: the style sheet "Style.css" written beside the
// pages and the text that opens every page; and the report writers of the class, each writing
// one page at the caller's path (library detail_lists).
//
// The report writers take the page's path, its title and a subtitle they do not read, then
// their filters. An empty filter text is no filter; a text of blanks is one. Date bounds are
// es-AR dates ("dd/mm/yyyy [hh:mm[:ss]]"; one of blanks is the first day the server's dates
// know, 01/01/1900, and any other text is no date); every bound and filter value reaches the
// SQL text as a literal of its own. Errors are shown to the operator under "Generar"; what was
// written up to then stays in the file. The writers do not write the style sheet.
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

    // The voucher query list "Consulta Comprobantes" of the sales (pClientes) or purchase
    // headers: one row per voucher, cancelled ones highlighted, then the amount sum, the
    // voucher count and the cancelled count. The name and the user are LIKE patterns when they
    // hold "*" or "%". `Tc_Origen`: "CB" receipts (CB and CBFP), "CPTES" every type, "OC" the
    // purchase-order list with its delivery columns, "PG"/"OPG" payment orders (always the
    // sales table), else one type. With `ConDetalleCpte` every voucher row is followed by its
    // item lines, or by its entry lines for PG, OPG, CB and CBCT. `Subtitulo`, `Estados` and
    // `ConDetalle` are not read.
    void writeHTML(const QString &strNombreArchivo, const QString &Titulo,
        const QVariant &Subtitulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
        const QString &Cuenta_Desde, const QString &Cuenta_Hasta, const QString &NombreLike,
        const QString &Tc_Origen, const QString &Suc_Origen, const QString &Numero_Origen,
        const QString &Letra_Origen, const QVariant &Estados, const QString &Usuario,
        const QVariant &ConDetalle, bool ConDetalleCpte) const;

    // `Where` below is an SQL clause added to the list's query as it stands ("WHERE ..." on
    // the columns of the table or view read, or empty). It is trusted input: the calling code
    // builds it from its own fixed conditions, with every value in it through FormatoSql; a
    // text the operator typed must never reach it.

    // The agenda of news (MV_AGENDANOVEDADES) with the account's, the task's and the state's
    // descriptions.
    void writeHTML2(const QString &strNombreArchivo, const QString &Titulo,
        const QVariant &Subtitulo, const QString &Where) const;
    // The cheques received from customers (pClientes) or handed over, newest first.
    void writeHTML3(const QString &strNombreArchivo, const QString &Titulo,
        const QVariant &Subtitulo, const QString &Where) const;
    // The quantities consumed per article and account, by customers (pClientes, the sign
    // turned) or bought, between the dates and the account codes.
    void writeHTML4(const QString &strNombreArchivo, const QString &Titulo,
        const QVariant &Subtitulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
        const QString &Cuenta_Desde, const QString &Cuenta_Hasta) const;

    // The cover page "Analisis de Ventas": the brand banner, the title, and the picture of the
    // program folder's "imagenes": "crm.jpg" on the right for `Cual` "PE", "GV" or "GC" (letter
    // case counts), "CTRLVENTAS.jpg" centred for any other value. A missing picture leaves the
    // picture out.
    void writeHTMLInicio(const QString &strNombreArchivo, const QString &Cual = {}) const;

    // The debit and credit totals of the entry lines by voucher type, with each type's balance
    // and the same three figures over every type, between the dates and the account codes;
    // with no bound at all every entry line is totalled.
    void writeHTML5(const QString &strNombreArchivo, const QString &Titulo,
        const QVariant &Subtitulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
        const QString &Cuenta_Desde, const QString &Cuenta_Hasta) const;

    // The debt of the customer accounts, account by account: `Tipo` "CCRES" the vouchers with
    // an open balance, "CCDET" every movement of the current accounts. Each row shows its days
    // overdue against the server's date, each account ends with its total and the page with the
    // grand total. A blank account bound becomes "112010001" (lowest) or "112019999"
    // (highest), and the caller's variable receives that value.
    void writeHTML6(const QString &strNombreArchivo, const QString &Titulo,
        const QVariant &Subtitulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
        QString &Cuenta_Desde, QString &Cuenta_Hasta, const QString &Tipo) const;

    // The level of an account code in the chart of accounts (NivelesCuenta.h): the background
    // colour a listing gives it, the code length of the next deeper level and that of the
    // parent's level.
    QString ObtenerColorNivel(const QString &Cuenta) const;
    qint16 ObtenerProximaCuenta(const QString &Cuenta) const;
    qint16 ObtenerAnteriorCuenta(const QString &Cuenta) const;
};
