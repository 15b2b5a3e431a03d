/*
 * Writes the display list as PDF, JSON snapshot, HTML or RTF, and reads a snapshot back into a
 * list. GuardarReporte picks the writer from the type number and hands spreadsheets to
 * EscribirPlanilla; ExportarInstantanea feeds it a list read from a file. The JSON, HTML and RTF
 * writers build their whole content in memory and pass it to Escribir, while the PDF is painted
 * straight into its file. These four write through a QSaveFile, which replaces the target only
 * when Confirmar commits it.
 */
#include "SalidasReporte.h"

#include "ErrorVB.h"
#include "PintorReporte.h"
#include "PlanillaReporte.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <map>

namespace {

const QString kOrigen = QStringLiteral("clsReportes");
// Written into each snapshot and required by LeerInstantanea: with another value here, the
// snapshots already saved would be refused.
const QString kFormato = QStringLiteral("CobranzasReparto.reporte");

// Does not return, so callers need no exit path after it. The detail is added after a colon only
// when there is one.
[[noreturn]] void ErrorEscritura(const QString &ruta, const QString &detalle = {})
{
    throw ErrorVB(75,
        QStringLiteral("No se pudo escribir el archivo %1%2")
            .arg(ruta, detalle.isEmpty() ? QString() : QStringLiteral(": ") + detalle),
        kOrigen);
}

// Opening leaves an existing target as it was, since QSaveFile writes to a temporary file beside
// it. If an exception destroys `f` before the commit, that temporary file is dropped.
void Abrir(QSaveFile &f, const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("No se indicó el nombre del archivo de salida del reporte."), kOrigen);
    f.setFileName(ruta);
    if (!f.open(QIODevice::WriteOnly))
        ErrorEscritura(ruta, f.errorString());
}

void Confirmar(QSaveFile &f)
{
    // Has to be the last step on the file: the commit flushes what is still buffered, fails if an
    // earlier write failed, and only then puts the new file in the target's place.
    if (!f.commit())
        ErrorEscritura(f.fileName(), f.errorString());
}

void Escribir(const QString &ruta, const QByteArray &contenido)
{
    QSaveFile f;
    Abrir(f, ruta);
    // A short write counts as a failure too. Cancelling makes sure the incomplete content can
    // never be committed over the target.
    if (f.write(contenido) != contenido.size()) {
        f.cancelWriting();
        ErrorEscritura(ruta, f.errorString());
    }
    Confirmar(f);
}

// These words are part of the snapshot format. LeerInstantanea compares against the same ones, so
// a change or a new kind must be made in both places.
QString Tipo(ElementoVisual::Tipo t)
{
    switch (t) {
    case ElementoVisual::Tipo::Texto:
        return QStringLiteral("texto");
    case ElementoVisual::Tipo::Imagen:
        return QStringLiteral("imagen");
    case ElementoVisual::Tipo::Linea:
        return QStringLiteral("linea");
    case ElementoVisual::Tipo::Caja:
        return QStringLiteral("caja");
    }
    return {};
}

QString EscaparHtml(const QString &t)
{
    // The escaping goes first; done after the replacement, it would also escape the "<br>" just
    // put in. "a<b", a line break and "c" become "a&lt;b<br>c".
    return t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString EscaparRtf(const QString &t)
{
    QString s;
    for (const QChar c : t) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            s += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            s += QStringLiteral("\\line ");
        else if (c == QLatin1Char('\t'))
            s += QStringLiteral("\\tab ");
        else if (c.unicode() < 0x80)
            s += c;
        else
            s += QStringLiteral("\\u%1?").arg(static_cast<short>(c.unicode()));
    }
    return s;
}

// An encoded image as base64 PNG.
QString PngBase64(const QByteArray &imagen)
{
    QImage img;
    // Bytes that QImage cannot decode leave the image null, nothing is saved to the buffer and the
    // result is an empty string; the caller still writes its element, without picture data.
    img.loadFromData(imagen);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return QString::fromLatin1(png.toBase64());
}

QString Mm(double v)
{
    // QString::number puts a decimal point whatever the system's locale, as CSS requires: 12.3
    // gives "12.30mm".
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

} // namespace

void EscribirPdf(const ListaVisual &lista, const QString &ruta)
{
    QSaveFile f;
    Abrir(f, ruta);
    {
        QPdfWriter pdf(&f);
        pdf.setResolution(600);
        pdf.setTitle(lista.titulo);
        pdf.setCreator(QStringLiteral("CobranzasReparto"));
        // Size and margins are set before the painter begins, because beginning opens the first
        // page. With no margins, the elements' millimetres count from the edge of the paper, as
        // the layout placed them.
        pdf.setPageSize(QPageSize(lista.tamano, QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&pdf)) {
            // The exception raised next leaves the function with nothing committed, so a file
            // already at `ruta` keeps its content.
            f.cancelWriting();
            ErrorEscritura(ruta);
        }
        for (size_t i = 0; i < lista.paginas.size(); ++i) {
            // The painter has already opened page one, so a new page is asked for only from the
            // second on.
            if (i > 0)
                pdf.newPage();
            // The writer's own resolution gives the scale: at 600 dpi, an element 25.4 mm from the
            // left edge is painted 600 units in.
            PintarPagina(p, lista.paginas[i], pdf.logicalDpiX(), pdf.logicalDpiY());
        }
        // Ending the painter writes the closing part of the PDF. The inner block then destroys the
        // writer while the file is still open, so the commit below finds it complete.
        p.end();
    }
    Confirmar(f);
}

void EscribirInstantanea(const ListaVisual &lista, const QString &ruta)
{
    QJsonArray paginas;
    for (const auto &p : lista.paginas) {
        QJsonArray elementos;
        for (const auto &e : p.elementos) {
            // Position and size, in millimetres, are stored for every kind of element; the
            // branches below add what that kind alone needs. LeerInstantanea looks for these same
            // keys.
            QJsonObject o{{QStringLiteral("tipo"), Tipo(e.tipo)}, {QStringLiteral("x"), e.rect.x()},
                {QStringLiteral("y"), e.rect.y()}, {QStringLiteral("w"), e.rect.width()},
                {QStringLiteral("h"), e.rect.height()}};
            if (e.tipo == ElementoVisual::Tipo::Texto) {
                o.insert(QStringLiteral("texto"), e.texto);
                o.insert(QStringLiteral("fuente"), e.fuente);
                o.insert(QStringLiteral("puntos"), e.puntos);
                o.insert(QStringLiteral("negrita"), e.negrita);
                o.insert(QStringLiteral("cursiva"), e.cursiva);
                // Stored as the number of the Qt alignment flags, so it is read back without
                // translation.
                o.insert(QStringLiteral("alineacion"), e.alineacion);
            } else if (e.tipo == ElementoVisual::Tipo::Imagen) {
                // Stored as PNG, whatever the source format was.
                o.insert(QStringLiteral("png"), PngBase64(e.imagen));
            } else {
                o.insert(QStringLiteral("grosor"), e.grosor);
            }
            elementos.append(o);
        }
        paginas.append(QJsonObject{{QStringLiteral("elementos"), elementos}});
    }
    const QJsonObject raiz{{QStringLiteral("formato"), kFormato}, {QStringLiteral("version"), 1},
        {QStringLiteral("titulo"), lista.titulo}, {QStringLiteral("ancho"), lista.tamano.width()},
        {QStringLiteral("alto"), lista.tamano.height()}, {QStringLiteral("paginas"), paginas}};
    Escribir(ruta, QJsonDocument(raiz).toJson(QJsonDocument::Compact));
}

// Rebuilds the list that EscribirInstantanea saved. Only a file that is absent, cannot be opened,
// is not valid JSON or lacks the format mark raises an error; a missing or mistyped field inside
// takes a default.
ListaVisual LeerInstantanea(const QString &ruta)
{
    QFile f(ruta);
    if (!QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly))
        throw ErrorVB(53, QStringLiteral("No se encontró el Reporte: %1").arg(ruta), kOrigen);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    // A document that is no JSON object gives an empty one here, and so fails the check of the
    // format mark below.
    const QJsonObject raiz = doc.object();
    if (error.error != QJsonParseError::NoError
        || raiz.value(QStringLiteral("formato")).toString() != kFormato)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("El archivo %1 no es un reporte guardado por el programa.").arg(ruta),
            kOrigen);
    ListaVisual lista;
    lista.titulo = raiz.value(QStringLiteral("titulo")).toString();
    // Without a stored size the page is taken as A4, 210 by 297 mm.
    lista.tamano = QSizeF(raiz.value(QStringLiteral("ancho")).toDouble(210),
        raiz.value(QStringLiteral("alto")).toDouble(297));
    for (const auto &pv : raiz.value(QStringLiteral("paginas")).toArray()) {
        PaginaVisual p;
        for (const auto &ev : pv.toObject().value(QStringLiteral("elementos")).toArray()) {
            const QJsonObject o = ev.toObject();
            ElementoVisual e;
            const QString tipo = o.value(QStringLiteral("tipo")).toString();
            // An unknown or missing word is read as a text.
            e.tipo = tipo == QLatin1String("imagen")
                ? ElementoVisual::Tipo::Imagen
                : (tipo == QLatin1String("linea")
                        ? ElementoVisual::Tipo::Linea
                        : (tipo == QLatin1String("caja") ? ElementoVisual::Tipo::Caja
                                                         : ElementoVisual::Tipo::Texto));
            e.rect = QRectF(o.value(QStringLiteral("x")).toDouble(),
                o.value(QStringLiteral("y")).toDouble(), o.value(QStringLiteral("w")).toDouble(),
                o.value(QStringLiteral("h")).toDouble());
            if (e.tipo == ElementoVisual::Tipo::Texto) {
                e.texto = o.value(QStringLiteral("texto")).toString();
                // The default is the font name a new ElementoVisual starts with.
                e.fuente = o.value(QStringLiteral("fuente")).toString(e.fuente);
                e.puntos = o.value(QStringLiteral("puntos")).toDouble(9);
                e.negrita = o.value(QStringLiteral("negrita")).toBool();
                e.cursiva = o.value(QStringLiteral("cursiva")).toBool();
                e.alineacion = o.value(QStringLiteral("alineacion")).toInt(1);
            } else if (e.tipo == ElementoVisual::Tipo::Imagen) {
                // The bytes stay an encoded PNG, the kind of data PintarPagina and PngBase64
                // decode for themselves.
                e.imagen
                    = QByteArray::fromBase64(o.value(QStringLiteral("png")).toString().toLatin1());
            } else {
                e.grosor = o.value(QStringLiteral("grosor")).toDouble(0.2);
            }
            p.elementos.push_back(std::move(e));
        }
        lista.paginas.push_back(std::move(p));
    }
    return lista;
}

void EscribirHtml(const ListaVisual &lista, const QString &ruta)
{
    // The page block is the reference for its absolutely placed children, so their millimetres
    // count from its corner. "white-space:pre" keeps runs of spaces and stops the browser from
    // wrapping: lines break only where the text itself has a break.
    QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>")
        + lista.titulo.toHtmlEscaped()
        + QStringLiteral("</title><style>.pagina{position:relative;margin:0 auto 8mm auto;"
                         "background:#fff;border:1px solid #ccc;overflow:hidden}"
                         ".pagina>*{position:absolute;margin:0;white-space:pre}"
                         "</style></head><body>\n");
    for (const auto &p : lista.paginas) {
        h += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n")
                 .arg(Mm(lista.tamano.width()), Mm(lista.tamano.height()));
        for (const auto &e : p.elementos) {
            const QString lugar
                = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                      .arg(Mm(e.rect.x()), Mm(e.rect.y()), Mm(e.rect.width()), Mm(e.rect.height()));
            switch (e.tipo) {
            case ElementoVisual::Tipo::Texto: {
                // 0x0002 and 0x0004 are Qt::AlignRight and Qt::AlignHCenter. Right is tested
                // first, and a text with neither goes left.
                const QString alinear = (e.alineacion & 0x0002)
                    ? QStringLiteral("right")
                    : ((e.alineacion & 0x0004) ? QStringLiteral("center") : QStringLiteral("left"));
                // All the values go in through one arg call, which replaces the markers in a
                // single pass. With chained calls, a report text holding "%2" would be taken for a
                // marker.
                h += QStringLiteral("<div style=\"%1;font-family:%2;font-size:%3pt;"
                                    "font-weight:%4;font-style:%5;text-align:%6\">%7</div>\n")
                         .arg(lugar, e.fuente.toHtmlEscaped(), QString::number(e.puntos),
                             e.negrita ? QStringLiteral("bold") : QStringLiteral("normal"),
                             e.cursiva ? QStringLiteral("italic") : QStringLiteral("normal"),
                             alinear, EscaparHtml(e.texto));
                break;
            }
            case ElementoVisual::Tipo::Imagen: {
                // Fits the picture as PintarPagina does, in proportion and against the top left
                // corner: a square image in a box of 20 by 10 mm shows as 10 by 10 at its left.
                h += QStringLiteral("<img style=\"%1;object-fit:contain;object-position:left top\" "
                                    "src=\"data:image/png;base64,%2\" alt=\"\">\n")
                         .arg(lugar, PngBase64(e.imagen));
                break;
            }
            case ElementoVisual::Tipo::Linea:
                // The line runs by the width and height of its rectangle from the top left corner.
                // The drawing area is a token one pixel with visible overflow, so a horizontal
                // line, whose height is zero, still shows.
                h += QStringLiteral("<svg style=\"left:%1;top:%2;overflow:visible\" width=\"1\" "
                                    "height=\"1\"><line x1=\"0\" y1=\"0\" x2=\"%3\" y2=\"%4\" "
                                    "stroke=\"black\" stroke-width=\"%5\"/></svg>\n")
                         .arg(Mm(e.rect.x()), Mm(e.rect.y()), Mm(e.rect.width()),
                             Mm(e.rect.height()), Mm(e.grosor));
                break;
            case ElementoVisual::Tipo::Caja:
                // With border-box the border lies inside the given width and height, so a thicker
                // line does not enlarge the box.
                h += QStringLiteral("<div style=\"%1;border:%2 solid black;box-sizing:border-box\">"
                                    "</div>\n")
                         .arg(lugar, Mm(e.grosor));
                break;
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body></html>\n");
    Escribir(ruta, h.toUtf8());
}

void EscribirRtf(const ListaVisual &lista, const QString &ruta)
{
    // "\fs" counts half points, so the whole text is set in Courier New at 9 points, whatever
    // fonts the elements have.
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Courier New;}}"
                               "\\f0\\fs18\n");
    for (size_t i = 0; i < lista.paginas.size(); ++i) {
        if (i > 0)
            r += QStringLiteral("\\page\n");
        for (const auto &linea : LineasDeTexto(lista.paginas[i])) {
            QStringList partes;
            // Texts of one line are separated by a tab only; their distances on the page are not
            // kept.
            for (const auto *e : linea)
                partes << EscaparRtf(e->texto);
            r += partes.join(QStringLiteral("\\tab ")) + QStringLiteral("\\par\n");
        }
    }
    r += QStringLiteral("}\n");
    Escribir(ruta, r.toLatin1());
}

// Takes a plain int, so a number outside the known types can arrive and ends in the default
// branch, before any file is opened. The path is left to each writer to check.
void GuardarReporte(const ListaVisual &lista, const QString &ruta, int tipo)
{
    switch (tipo) {
    case TipoArchivoReporte::Pdf:
        EscribirPdf(lista, ruta);
        return;
    case TipoArchivoReporte::Instantanea:
        EscribirInstantanea(lista, ruta);
        return;
    case TipoArchivoReporte::Html:
        EscribirHtml(lista, ruta);
        return;
    case TipoArchivoReporte::Rtf:
        EscribirRtf(lista, ruta);
        return;
    case TipoArchivoReporte::Planilla:
        EscribirPlanilla(lista, ruta);
        return;
    default:
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Tipo de archivo de reporte no admitido: %1").arg(tipo), kOrigen);
    }
}

void ExportarInstantanea(const QString &origen, const QString &destino, int tipo)
{
    // The source is read in full and closed before the writer starts, so a bad source raises its
    // error with `destino` untouched, and both paths may even be the same.
    GuardarReporte(LeerInstantanea(origen), destino, tipo);
}
