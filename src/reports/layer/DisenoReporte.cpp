/*
 * Reads an XML report layout into a DisenoReporte by walking its elements once, in document order,
 * with a pull reader. Cargar and Leer both end in Lector::LeerTexto, which sets up a new reader
 * and a new Lector for each text. Reporte then hands the child elements to Fuente, Grupo or Banda,
 * and bands go down to Elemento. An include loads another layout by the same path, and the rest of
 * the file overrides it. Each method that reads an element must leave the reader on that element's
 * end tag, or the loop above it loses its place.
 */
#include "DisenoReporte.h"

#include "Carpetas.h"
#include "ErrorVB.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

const QString kOrigen = QStringLiteral("clsReportes");

[[noreturn]] void Invalido(const QString &nombre, qint64 linea, const QString &motivo)
{
    throw ErrorVB(ErrorVB::LlamadaNoValida,
        QStringLiteral("El archivo de reporte %1 no es válido (línea %2): %3")
            .arg(nombre)
            .arg(linea)
            .arg(motivo),
        kOrigen);
}

// One instance reads one text. gruposPropios_ is never reset, so a second call to Reporte on the
// same object would add to the groups instead of replacing them.
class Lector
{
public:
    Lector(QXmlStreamReader &xml, QString nombre, QString carpeta, int profundidad)
        : xml_(xml)
        , nombre_(std::move(nombre))
        , carpeta_(std::move(carpeta))
        , profundidad_(profundidad)
    { }

    void Reporte(DisenoReporte &d)
    {
        // readNextStartElement also returns false on an empty or broken text, so those are refused
        // here as well.
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("report"))
            Error(QStringLiteral("se esperaba el elemento <report>"));
        const auto a = xml_.attributes();
        // An include comes first, so that the including file's own settings win.
        bool detallesPropios = false;
        bool atributosAplicados = false;
        // The root's attributes wait until the first child that is not an include. Applied at
        // once, they would be lost when the include overwrites d. The flag makes later calls do
        // nothing.
        auto aplicarAtributos = [&] {
            if (atributosAplicados)
                return;
            atributosAplicados = true;
            Pagina(d, a);
        };
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("include")) {
                const QString archivo = xml_.attributes().value(QLatin1String("file")).toString();
                if (archivo.isEmpty())
                    Error(QStringLiteral("<include> sin el atributo file"));
                // The file first asked for has depth 0 and each include adds 1, so a file at depth
                // 8 may not include another. This also ends a file that includes itself.
                if (profundidad_ >= 8)
                    Error(QStringLiteral("demasiados niveles de <include>"));
                const QString ruta = Carpetas::BuscarArchivo(carpeta_, archivo);
                const QString original = d.archivo;
                // The included layout replaces the whole of d, so anything read before this point
                // is dropped; includes have to come before the other elements. Only the name of
                // the outer file is put back afterwards.
                d = CargarArchivo(ruta, profundidad_ + 1);
                d.archivo = original;
                xml_.skipCurrentElement();
                continue;
            }
            aplicarAtributos();
            if (n == QLatin1String("source"))
                Fuente(d);
            else if (n == QLatin1String("reportHeader"))
                d.encabezadoReporte = Banda();
            else if (n == QLatin1String("reportFooter"))
                d.pieReporte = Banda();
            else if (n == QLatin1String("pageHeader"))
                d.encabezadoPagina = Banda();
            else if (n == QLatin1String("pageFooter"))
                d.piePagina = Banda();
            else if (n == QLatin1String("group")) {
                // The first group of this file discards the inherited ones and the later ones add
                // to it: with two groups in the include and one here, the result has one. Details
                // follow the same rule.
                if (!gruposPropios_) {
                    d.grupos.clear();
                    gruposPropios_ = true;
                }
                d.grupos.push_back(Grupo());
            } else if (n == QLatin1String("detail")) {
                if (!detallesPropios) {
                    d.detalles.clear();
                    detallesPropios = true;
                }
                d.detalles.push_back(Banda());
            } else {
                Error(QStringLiteral("elemento desconocido <%1>").arg(n.toString()));
            }
        }
        // Covers a report with no children, or with includes only, where the loop never applied
        // the attributes.
        aplicarAtributos();
        // The reading loops stop in the same way at an end tag and at malformed XML, so the
        // parser's error has to be asked for once they are done.
        if (xml_.hasError())
            Error(xml_.errorString());
    }

    static DisenoReporte CargarArchivo(const QString &ruta, int profundidad)
    {
        QFile f(ruta);
        // A folder, a missing file and one that can't be opened all give the same error 53.
        if (!QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly))
            throw ErrorVB(
                53, QStringLiteral("No se encuentra el archivo de reporte %1").arg(ruta), kOrigen);
        // The file's own folder is passed on, so the names it mentions are looked up from there
        // and not from the folder of the layout that includes it.
        return LeerTexto(f.readAll(), ruta, QFileInfo(ruta).absolutePath(), profundidad);
    }

    static DisenoReporte LeerTexto(
        const QByteArray &texto, const QString &nombre, const QString &carpeta, int profundidad)
    {
        QXmlStreamReader xml(texto);
        DisenoReporte d;
        d.archivo = nombre;
        // Lector keeps a reference to xml, so the reader has to be declared first and outlive it.
        Lector l(xml, nombre, carpeta, profundidad);
        l.Reporte(d);
        return d;
    }

private:
    [[noreturn]] void Error(const QString &motivo) { Invalido(nombre_, xml_.lineNumber(), motivo); }

    // An absent attribute and an empty one both give the default; any other text that is not a
    // number is an error. The decimal sign is a point, whatever the system's locale.
    double Numero(const QXmlStreamAttributes &a, const char *nombre, double defecto = 0)
    {
        const auto v = a.value(QLatin1String(nombre));
        if (v.isEmpty())
            return defecto;
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (!ok)
            Error(QStringLiteral("el atributo %1 no es un número: %2")
                      .arg(QLatin1String(nombre), v.toString()));
        return n;
    }

    // Only the word true counts, in any case; a missing attribute, 1 or yes all read as false.
    static bool Si(const QXmlStreamAttributes &a, const char *nombre)
    {
        return a.value(QLatin1String(nombre)).compare(QLatin1String("true"), Qt::CaseInsensitive)
            == 0;
    }

    // The order matters: a named size comes first, width and height then correct it, and
    // orientation turns the result. What the attributes don't mention keeps its default or
    // included value.
    void Pagina(DisenoReporte &d, const QXmlStreamAttributes &a)
    {
        const QString pagina = a.value(QLatin1String("page")).toString().trimmed().toUpper();
        if (pagina == QLatin1String("A4")) {
            d.pagina = {210, 297};
            d.altoAutomatico = false;
        } else if (pagina == QLatin1String("A5")) {
            d.pagina = {148, 210};
            d.altoAutomatico = false;
        } else if (pagina == QLatin1String("LETTER") || pagina == QLatin1String("CARTA")) {
            d.pagina = {215.9, 279.4};
            d.altoAutomatico = false;
        } else if (pagina == QLatin1String("ROLL80") || pagina == QLatin1String("ROLLO80")) {
            d.pagina = {80, 297};
            d.altoAutomatico = true;
        } else if (!pagina.isEmpty()) {
            Error(QStringLiteral("tamaño de página desconocido: %1").arg(pagina));
        }
        // Width leaves altoAutomatico alone, so ROLL80 with width 58 is still a roll, now 58 mm
        // wide. An explicit height fixes the length and ends the automatic one.
        if (a.hasAttribute(QLatin1String("width")))
            d.pagina.setWidth(Numero(a, "width"));
        if (a.hasAttribute(QLatin1String("height"))) {
            d.pagina.setHeight(Numero(a, "height"));
            d.altoAutomatico = false;
        }
        // Turns the page only if it is taller than wide: A4 goes from 210 x 297 to 297 x 210, and
        // a page inherited already turned stays as it is.
        if (a.value(QLatin1String("orientation")) == QLatin1String("landscape")
            && d.pagina.width() < d.pagina.height())
            d.pagina.transpose();
        if (a.hasAttribute(QLatin1String("margins"))) {
            const QStringList m
                = a.value(QLatin1String("margins")).toString().split(QLatin1Char(','));
            bool ok = m.size() == 4;
            double v[4] = {0, 0, 0, 0};
            for (int i = 0; ok && i < 4; ++i)
                v[i] = m[i].trimmed().toDouble(&ok);
            if (!ok)
                Error(QStringLiteral("margins debe tener cuatro números (arriba, derecha, "
                                     "abajo, izquierda)"));
            d.margenSuperior = v[0];
            d.margenDerecho = v[1];
            d.margenInferior = v[2];
            d.margenIzquierdo = v[3];
        }
        if (a.hasAttribute(QLatin1String("title")))
            d.titulo = a.value(QLatin1String("title")).toString();
        if (a.hasAttribute(QLatin1String("copy")))
            d.formulaCopia = a.value(QLatin1String("copy")).toString().trimmed();
        // Checked last, on the final size. An empty width attribute, which Numero reads as 0, is
        // refused here.
        if (d.pagina.width() <= 0 || d.pagina.height() <= 0)
            Error(QStringLiteral("el tamaño de página debe ser positivo"));
    }

    void Fuente(DisenoReporte &d)
    {
        // A source replaces the inherited tables and sort list as a whole; they are not merged.
        d.tablas.clear();
        d.orden.clear();
        while (xml_.readNextStartElement()) {
            const auto a = xml_.attributes();
            if (xml_.name() == QLatin1String("table")) {
                TablaDiseno t;
                t.nombre = a.value(QLatin1String("name")).toString().trimmed();
                if (t.nombre.isEmpty())
                    Error(QStringLiteral("<table> sin nombre"));
                t.izquierda = a.value(QLatin1String("join")) == QLatin1String("left");
                t.con = a.value(QLatin1String("to")).toString().trimmed();
                for (const QString &par : a.value(QLatin1String("on"))
                                              .toString()
                                              .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    const QStringList lados = par.split(QLatin1Char('='));
                    // Each pair is two columns joined by an equals sign, or one name for both
                    // sides: "a=b,c" gives (a, b) and (c, c). For a single name, lados.size() - 1
                    // is 0, so value() returns that name again.
                    if (lados.size() > 2 || lados.first().trimmed().isEmpty())
                        Error(QStringLiteral("unión no válida: %1").arg(par));
                    t.claves.emplace_back(
                        lados.first().trimmed(), lados.value(lados.size() - 1).trimmed());
                }
                t.ultimo = a.value(QLatin1String("last")).toString().trimmed();
                // The first table has nothing to join, so it may omit both attributes; each later
                // one needs them.
                if (!d.tablas.empty() && (t.con.isEmpty() || t.claves.empty()))
                    Error(QStringLiteral("la tabla %1 debe indicar to y on").arg(t.nombre));
                d.tablas.push_back(std::move(t));
                xml_.skipCurrentElement();
            } else if (xml_.name() == QLatin1String("order")) {
                // readElementText already moves to the end tag, so no skip follows as it does for
                // a table. Several order elements add up.
                d.orden << xml_.readElementText().split(QLatin1Char(','), Qt::SkipEmptyParts);
            } else {
                Error(QStringLiteral("elemento desconocido <%1> en <source>")
                          .arg(xml_.name().toString()));
            }
        }
        if (d.tablas.empty())
            Error(QStringLiteral("<source> no declara tablas"));
    }

    // Header and footer are optional; one that is missing keeps presente false.
    GrupoDiseno Grupo()
    {
        GrupoDiseno g;
        const auto a = xml_.attributes();
        g.clave = a.value(QLatin1String("key")).toString().trimmed();
        if (g.clave.isEmpty())
            Error(QStringLiteral("<group> sin key"));
        g.saltoAntes = a.value(QLatin1String("pageBreak")) == QLatin1String("before");
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("header"))
                g.encabezado = Banda();
            else if (xml_.name() == QLatin1String("footer"))
                g.pie = Banda();
            else
                Error(QStringLiteral("elemento desconocido <%1> en <group>")
                          .arg(xml_.name().toString()));
        }
        return g;
    }

    BandaDiseno Banda()
    {
        BandaDiseno b;
        // Tells a declared band from one the layout lacks, even if it has no height and no
        // elements.
        b.presente = true;
        const auto a = xml_.attributes();
        b.alto = Numero(a, "height");
        b.cuando = a.value(QLatin1String("when")).toString();
        b.alPie = Si(a, "atPageBottom");
        while (xml_.readNextStartElement())
            b.elementos.push_back(Elemento());
        return b;
    }

    // Reads the attributes common to the kinds first, then those of the kind the tag names. An
    // unknown tag is refused, not ignored.
    ElementoDiseno Elemento()
    {
        ElementoDiseno e;
        const auto a = xml_.attributes();
        const auto n = xml_.name();
        e.x = Numero(a, "x");
        e.y = Numero(a, "y");
        e.w = Numero(a, "w");
        // Texts, images and boxes are 4 mm high unless told otherwise; lines and sub-reports read
        // h again below with 0 as the default.
        e.h = Numero(a, "h", 4);
        e.cuando = a.value(QLatin1String("when")).toString();
        // This attribute is the thickness of the stroke; the element's own width is w.
        e.grosor = Numero(a, "width", 0.2);
        if (n == QLatin1String("text")) {
            e.tipo = ElementoDiseno::Tipo::Texto;
            const QStringList f = a.value(QLatin1String("font")).toString().split(QLatin1Char(','));
            if (!f.first().trimmed().isEmpty())
                e.fuente = f.first().trimmed();
            // After the family, size and style may come in any order: "Arial,8,bold" gives Arial,
            // 8 points, bold. An empty family keeps the default, as in ",10". A size of 0 or less
            // matches no case and is refused.
            for (int i = 1; i < f.size(); ++i) {
                const QString p = f[i].trimmed().toLower();
                bool ok = false;
                const double puntos = p.toDouble(&ok);
                if (ok && puntos > 0)
                    e.puntos = puntos;
                else if (p == QLatin1String("bold"))
                    e.negrita = true;
                else if (p == QLatin1String("italic"))
                    e.cursiva = true;
                else if (!p.isEmpty())
                    Error(QStringLiteral("fuente no válida: %1").arg(f[i]));
            }
            const auto alinear = a.value(QLatin1String("align"));
            // The values are those of Qt::AlignRight, AlignHCenter and AlignLeft; anything but
            // right or center reads as left.
            e.alineacion = alinear == QLatin1String("right")
                ? 0x0002
                : (alinear == QLatin1String("center") ? 0x0004 : 0x0001);
            e.crece = Si(a, "grow");
            e.rtf = a.value(QLatin1String("rtf")) == QLatin1String("auto");
            e.suma = a.value(QLatin1String("sum")).toString();
            e.sumaCuando = a.value(QLatin1String("sumWhen")).toString();
            e.formato = a.value(QLatin1String("format")).toString();
            // This leaves the reader on the end tag, so the branch returns before the skip at the
            // end of the method. Skipping again would swallow the rest of the band.
            e.plantilla = xml_.readElementText();
            return e;
        }
        if (n == QLatin1String("image")) {
            e.tipo = ElementoDiseno::Tipo::Imagen;
            e.campoImagen = a.value(QLatin1String("field")).toString();
            const QString archivo = a.value(QLatin1String("file")).toString();
            if (!archivo.isEmpty())
                e.archivoImagen = Carpetas::BuscarArchivo(carpeta_, archivo);
        } else if (n == QLatin1String("line")) {
            e.tipo = ElementoDiseno::Tipo::Linea;
            // Without h the line is horizontal: x 10 and w 50 run from (10, y) to (60, y).
            e.h = Numero(a, "h", 0);
        } else if (n == QLatin1String("box")) {
            e.tipo = ElementoDiseno::Tipo::Caja;
        } else if (n == QLatin1String("subreport")) {
            e.tipo = ElementoDiseno::Tipo::Subreporte;
            e.nombre = a.value(QLatin1String("name")).toString().trimmed();
            const QString archivo = a.value(QLatin1String("file")).toString().trimmed();
            if (e.nombre.isEmpty() || archivo.isEmpty())
                Error(QStringLiteral("<subreport> debe indicar name y file"));
            // Only the path is worked out here; the sub-report's layout is not read at this point.
            e.archivo = Carpetas::BuscarArchivo(carpeta_, archivo);
            e.h = Numero(a, "h", 0);
            for (const QString &par : a.value(QLatin1String("link"))
                                          .toString()
                                          .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList lados = par.split(QLatin1Char('='));
                // Unlike the join pairs of a table, a link must name both sides.
                if (lados.size() != 2)
                    Error(QStringLiteral("vínculo no válido: %1").arg(par));
                e.vinculos.emplace_back(lados[0].trimmed(), lados[1].trimmed());
            }
        } else {
            Error(QStringLiteral("elemento desconocido <%1>").arg(n.toString()));
        }
        xml_.skipCurrentElement();
        return e;
    }

    QXmlStreamReader &xml_;
    QString nombre_;
    QString carpeta_;
    int profundidad_;
    bool gruposPropios_ = false;
};

} // namespace

DisenoReporte DisenoReporte::Cargar(const QString &archivo)
{
    return Lector::CargarArchivo(archivo, 0);
}

DisenoReporte DisenoReporte::Leer(
    const QByteArray &xml, const QString &nombre, const QString &carpeta)
{
    return Lector::LeerTexto(xml, nombre, carpeta, 0);
}
