/*
 * Hands this page family's generator name, sheet name and row classes to the shared page
 * functions, which build the text and write the file.
 */
#include "clsConsCptesVtas.h"

#include "EstiloPaginas.h"

namespace {
const QString Generador = QStringLiteral("Zovavoradezo VOZU");
}

QStringList clsConsCptesVtas::LineasEstilo()
{
    // The rows go in after ".TableDetalles"; unlike the other two, .TableRow3 sets no background.
    return LineasHojaEstilo(Generador,
        {QStringLiteral(".TableRow{ background: #EEEEEE; font-size: 10; FONT-FAMILY: Verdana; "
                        "font-color: black;}"),
            QStringLiteral(".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: "
                           "Verdana; font-color: black;}"),
            QStringLiteral(".TableRow3{  font-size: 10; FONT-FAMILY: Verdana; font-color: "
                           "black;}")});
}

void clsConsCptesVtas::writeStyleCSS(const QString &strDirectorio) const
{
    // Nothing is caught here, so the ErrorVB of a failed write reaches the caller.
    EscribirHojaEstilo(strDirectorio, HojaEstilo, LineasEstilo());
}

QString clsConsCptesVtas::getCabeceraHTML(
    const QString &Titulo, bool blnWithFrames, const QDate &fecha) const
{
    return CabeceraHtml(Generador, HojaEstilo, Titulo, blnWithFrames, fecha);
}
