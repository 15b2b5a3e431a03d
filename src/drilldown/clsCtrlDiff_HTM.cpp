/*
 * Supplies the drill-down pages with their style sheet and page head; the file written and the
 * head both take the name from HojaEstilo, so a page and its sheet stay matched.
 */
#include "clsCtrlDiff_HTM.h"

#include "EstiloPaginas.h"

namespace {
const QString Generador = QStringLiteral("Vidozov ez Ovadozorero:");
}

QStringList clsCtrlDiff_HTM::LineasEstilo()
{
    // Just the TableRow rule is given here; LineasHojaEstilo supplies the rest.
    return LineasHojaEstilo(Generador,
        {QStringLiteral(".TableRow{ background: #34cccc; font-size: 10; FONT-FAMILY: Verdana; "
                        "font-color: black;}")});
}

void clsCtrlDiff_HTM::writeStyleCSS(const QString &strDirectorio) const
{
    EscribirHojaEstilo(strDirectorio, HojaEstilo, LineasEstilo());
}

QString clsCtrlDiff_HTM::getCabeceraHTML(
    const QString &Titulo, bool blnWithFrames, const QDate &fecha) const
{
    // The generator comment of these pages names the program without the colon.
    return CabeceraHtml(
        QStringLiteral("Vidozov ez Ovadozorero"), HojaEstilo, Titulo, blnWithFrames, fecha);
}
