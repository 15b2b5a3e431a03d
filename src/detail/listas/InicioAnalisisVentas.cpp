/*
 * Writes a fixed cover page in three steps: heading and titles, then a picture chosen by `Cual`,
 * then the closing tags. Each step runs only if the one before lets the page go on, and the file
 * is saved in either case.
 */
#include "ArchivosPantalla.h"
#include "Carpetas.h"
#include "PaginaInforme.h"
#include "clsConsCptesVtas.h"

#include <QUrl>

void clsConsCptesVtas::writeHTMLInicio(const QString &strNombreArchivo, const QString &Cual) const
{
    PaginaInforme p(strNombreArchivo);
    if (!p.Abrir())
        return;
    const QString q = QStringLiteral("\"");
    // Decides both the picture file and its layout, so the two uses below must stay in agreement.
    const bool derecha
        = Cual == QLatin1String("PE") || Cual == QLatin1String("GV") || Cual == QLatin1String("GC");
    const bool escrita = p.Paso([&] {
        p.Linea(getCabeceraHTML(QStringLiteral("C.R.M."), false));
        for (int i = 0; i < 4; ++i)
            p.Linea(QStringLiteral("<p>&nbsp;</p>"));
        p.Linea(QStringLiteral("<table border=") + q + QStringLiteral("0") + q
            + QStringLiteral(" width=") + q + QStringLiteral("100%") + q + QStringLiteral(" id=")
            + q + QStringLiteral("table1") + q + QStringLiteral(">"));
        p.Linea(QStringLiteral("<tr>"));
        p.Linea(QStringLiteral("<td>"));
        p.Linea(QStringLiteral("<p align=") + q + QStringLiteral("center") + q
            + QStringLiteral("><b><font size=") + q + QStringLiteral("5") + q
            + QStringLiteral(" color=") + q + QStringLiteral("#FF0000") + q
            + QStringLiteral(">QUORVAN</font></b></td>"));
        p.Linea(QStringLiteral("</tr>"));
        p.Linea(QStringLiteral("<tr>"));
        p.Linea(QStringLiteral("<td>"));
        p.Linea(QStringLiteral("<p align=") + q + QStringLiteral("center") + q
            + QStringLiteral(">Analisis de Ventas</td>"));
        p.Linea(QStringLiteral("</tr>"));
        p.Linea(QStringLiteral("</table>"));
    }) && p.Paso([&] {
        // The folder found here is the starting point for the search of the picture itself.
        const QString imagenes
            = Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("imagenes"));
        const QString f = Carpetas::BuscarArchivo(
            imagenes, derecha ? QStringLiteral("crm.jpg") : QStringLiteral("CTRLVENTAS.jpg"));
        // This return leaves only the picture step; the step after it still writes the closing
        // tags.
        if (!ExisteArchivoSinComillas(f))
            return;
        // The picture by its full local address, between quotes, so a folder with blanks works.
        const QString src = QUrl::fromLocalFile(f).toString(QUrl::FullyEncoded);
        // On the right the picture stands in a single paragraph; centred, it gets an empty
        // paragraph above it.
        if (derecha) {
            p.Linea(QStringLiteral("<P><img border=") + q + QStringLiteral("0") + q
                + QStringLiteral(" src=") + q + src + q + QStringLiteral(" align=") + q
                + QStringLiteral("right") + q + QStringLiteral("></p>"));
        } else {
            p.Linea(QStringLiteral("<P align=center>&nbsp;</p>"));
            p.Linea(QStringLiteral("<P align=center><img border=") + q + QStringLiteral("0") + q
                + QStringLiteral(" src=") + q + src + q + QStringLiteral(" align=") + q
                + QStringLiteral("center") + q + QStringLiteral("></p>"));
        }
    }) && p.Paso([&] {
        // Kept as a step of its own, so that a picture step passed over after an error does not
        // cost the page its end.
        p.Linea(QStringLiteral("</BODY>"));
        p.Linea(QStringLiteral("</HTML>"));
    });
    (void)escrita;
    // Reached whether or not the steps were completed, which is why their result is not looked at.
    p.Guardar();
}
