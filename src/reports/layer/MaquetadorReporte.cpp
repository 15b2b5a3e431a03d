/*
 * Lays out a report as pages of positioned elements: the bands of a design are filled from the
 * rows, measured and stacked downwards. Ejecutar drives the run row by row; a band goes through
 * Elementos, which expands its parts, Alto, which gives its height, and Colocar, which moves it to
 * its place on the last page. The cursor y_, the flag contenido_ and the row ultimaFila_ tie these
 * steps together across page breaks. Rows must come ordered by the group keys, since a group ends
 * wherever its key differs from the row before.
 */
#include "MaquetadorReporte.h"

#include "ErrorVB.h"
#include "FormulaSeleccion.h"
#include "MedidorTexto.h"
#include "Moneda.h"
#include "PintorReporte.h"
#include "TextoRtf.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Stands for the page count until Ejecutar knows it; the private-use characters around it keep
// ordinary text from matching.
const QString kTotalPaginas = QStringLiteral("\uE000TP\uE000");

// Digits of a non-negative raw amount (scaled by 10,000) with `decimales` decimals.
QString TextoNumero(Moneda m, int decimales, bool miles)
{
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    // Rounding comes first, so cutting the fraction below drops only zeros, and the sign is read
    // afterwards, so an amount that rounds to zero gets no minus. The scale holds four decimals,
    // hence the bound.
    const Moneda r = m.RedondearLejos(qBound(0, decimales, 4));
    const bool negativo = r.Crudo() < 0;
    const qint64 crudo = negativo ? -r.Crudo() : r.Crudo();
    QString enteros = QString::number(crudo / Moneda::Escala);
    if (miles) {
        // Works from the right, so an insertion does not shift the places still to come: 1234567
        // takes a separator at 4 and then at 1, giving 1.234.567.
        for (qsizetype i = enteros.size() - 3; i > 0; i -= 3)
            enteros.insert(i, es.groupSeparator());
    }
    QString texto = enteros;
    if (decimales > 0) {
        // Padding to four digits keeps the leading zeros: a raw 10500 splits into 1 and 0500, so
        // two decimals give 1,05.
        const QString fraccion
            = QStringLiteral("%1").arg(crudo % Moneda::Escala, 4, 10, QLatin1Char('0'));
        texto += es.decimalPoint() + fraccion.left(qMin(decimales, 4));
        if (decimales > 4)
            texto += QString(decimales - 4, QLatin1Char('0'));
    }
    return negativo ? QLatin1Char('-') + texto : texto;
}

bool EsEntero(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt
        || t == QMetaType::ULongLong;
}

std::optional<Moneda> ComoMoneda(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Moneda>())
        return v.value<Moneda>();
    if (EsEntero(v))
        return Moneda::DesdeEntero(v.toLongLong());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Moneda::DesdeDouble(v.toDouble());
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // SQL texts use "." as the decimal mark.
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return Moneda::DesdeDouble(d);
    return Moneda::Leer(t);
}

QDateTime ComoFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    // Nineteen characters reach to the seconds, so a fraction after them is ignored. A text
    // without a readable time falls back to its date at midnight, and to an invalid date if that
    // fails too.
    QDateTime f = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!f.isValid())
        f = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return f;
}

// One run over one design. It holds references to its four inputs, which must live until Ejecutar
// returns; Ejecutar moves its list out, so an object serves a single run.
class Maquetador
{
public:
    Maquetador(const DisenoReporte &d, const DatosReporte &datos, const FormulasReporte &f,
        const SubreportesReporte &sub)
        : d_(d)
        , datos_(datos)
        , f_(f)
        , sub_(sub)
    { }

    ListaVisual Ejecutar()
    {
        lista_.titulo = d_.titulo;
        lista_.tamano = d_.pagina;
        NuevaPagina(0);
        if (d_.encabezadoReporte.presente)
            Banda(d_.encabezadoReporte, 0, 0, datos_.Filas() - 1);
        const int n = datos_.Filas();
        const int grupos = static_cast<int>(d_.grupos.size());
        std::vector<int> inicio(grupos, 0);
        for (int fila = 0; fila < n; ++fila) {
            // `cambio` is the outermost group whose key changed, or -1 for none; the first row
            // counts as a change at level 0, which opens all the groups. A change also restarts
            // the levels inside it, even when their own keys stay equal.
            int cambio = fila == 0 ? 0 : -1;
            for (int g = 0; cambio < 0 && g < grupos; ++g) {
                if (ClaveGrupo(g, fila) != ClaveGrupo(g, fila - 1))
                    cambio = g;
            }
            if (cambio >= 0 && grupos > 0) {
                if (fila > 0) {
                    // Footers run from the innermost group outwards, on the previous row, before
                    // the new headers. With three levels and a change at level 1, footers 2 and 1
                    // come first, then headers 1 and 2.
                    for (int g = grupos - 1; g >= cambio; --g)
                        PieGrupo(g, inicio[g], fila - 1);
                }
                for (int g = cambio; g < grupos; ++g) {
                    // Without contenido_, a break asked for on a page that holds only its header
                    // would leave that page blank.
                    if (d_.grupos[g].saltoAntes && contenido_)
                        NuevaPagina(fila);
                    inicio[g] = fila;
                    // The range passed is this row alone, so a sum in a group header covers just
                    // the group's first row.
                    if (d_.grupos[g].encabezado.presente)
                        Banda(d_.grupos[g].encabezado, fila, fila, fila);
                }
            }
            for (const auto &b : d_.detalles) {
                if (Cumple(b.cuando, fila))
                    Banda(b, fila, fila, fila);
            }
        }
        // The loop closes a group only when a later row changes it, so the last ones are closed
        // here.
        if (n > 0) {
            for (int g = grupos - 1; g >= 0; --g)
                PieGrupo(g, inicio[g], n - 1);
        }
        // With no rows the range is 0 to -1, which Sumar walks zero times, so totals come out as
        // zero.
        if (d_.pieReporte.presente)
            Banda(d_.pieReporte, qMax(0, n - 1), 0, n - 1);
        CerrarPagina(qMax(0, n - 1));

        // The number of pages is final only after the last band. Sub-report texts already carry
        // the count of their own run.
        const QString total = QString::number(lista_.paginas.size());
        for (auto &p : lista_.paginas) {
            for (auto &e : p.elementos)
                e.texto.replace(kTotalPaginas, total);
        }
        return std::move(lista_);
    }

private:
    double Limite() const
    {
        // A roll has no bottom, so no band moves to a new page for lack of room.
        if (d_.altoAutomatico)
            return 1e9;
        // A 297 mm page with a 10 mm bottom margin and a 15 mm footer lets bands reach down to
        // 272.
        return d_.pagina.height() - d_.margenInferior
            - (d_.piePagina.presente ? d_.piePagina.alto : 0);
    }

    // A new page whose header shows `fila`; the page before closes with its own last row.
    void NuevaPagina(int fila)
    {
        // Must come before the new page is added: the footer goes to the last page of the list,
        // and {PageNumber} is the size of that list.
        if (!lista_.paginas.empty())
            CerrarPagina(ultimaFila_);
        lista_.paginas.emplace_back();
        y_ = d_.margenSuperior;
        // Stays false after the page header is placed, so Banda puts a band taller than the page
        // on a fresh page instead of asking for yet another.
        contenido_ = false;
        if (d_.encabezadoPagina.presente) {
            Piezas piezas = Elementos(d_.encabezadoPagina, fila, fila, fila);
            const double alto = Alto(d_.encabezadoPagina, piezas);
            Colocar(std::move(piezas), fila, y_);
            y_ += alto;
        }
    }

    // On a sheet the footer has a fixed place above the bottom margin; on a roll it follows the
    // last band, and the page's height is settled here.
    void CerrarPagina(int fila)
    {
        if (d_.altoAutomatico) {
            double alto = y_;
            if (d_.piePagina.presente) {
                Piezas piezas = Elementos(d_.piePagina, fila, fila, fila);
                alto += Alto(d_.piePagina, piezas);
                Colocar(std::move(piezas), fila, y_);
            }
            // A roll's page is at least as long as it is wide: a short slip must not become a
            // landscape page, which printers and print dialogs turn into a sheet.
            lista_.tamano.setHeight(qMax(alto + d_.margenInferior, lista_.tamano.width()));
            return;
        }
        if (d_.piePagina.presente)
            Colocar(Elementos(d_.piePagina, fila, fila, fila), fila,
                d_.pagina.height() - d_.margenInferior - d_.piePagina.alto);
    }

    // The condition and the fields use the group's last row, `hasta`; the sums run over `desde` to
    // `hasta`.
    void PieGrupo(int g, int desde, int hasta)
    {
        const BandaDiseno &b = d_.grupos[g].pie;
        if (!b.presente || !Cumple(b.cuando, hasta))
            return;
        if (!b.alPie) {
            Banda(b, hasta, desde, hasta);
            return;
        }
        Piezas piezas = Elementos(b, hasta, desde, hasta);
        const double alto = Alto(b, piezas);
        // The small tolerance keeps floating-point error from pushing out a band that fits
        // exactly.
        if (y_ + alto > Limite() + 1e-6) {
            NuevaPagina(hasta);
            piezas = Elementos(b, hasta, desde, hasta); // the new page's number
        }
        // With a limit of 272 and a footer 30 high, the footer starts at 242 and leaves y_ at 272,
        // so the next band with any real height opens a new page.
        const double y = d_.altoAutomatico ? y_ : Limite() - alto;
        Colocar(std::move(piezas), hasta, y);
        y_ = y + alto;
        contenido_ = true;
    }

    // `fila` supplies the fields and the conditions; `desde` and `hasta` only bound the sums.
    void Banda(const BandaDiseno &b, int fila, int desde, int hasta)
    {
        if (!Cumple(b.cuando, fila))
            return;
        Piezas piezas = Elementos(b, fila, desde, hasta);
        const double alto = Alto(b, piezas);
        if (contenido_ && y_ + alto > Limite() + 1e-6) {
            NuevaPagina(fila);
            piezas = Elementos(b, fila, desde, hasta); // the new page's number
        }
        Colocar(std::move(piezas), fila, y_);
        y_ += alto;
        contenido_ = true;
    }

    // A band's visible elements, placed as if the band began at the page's top, each with
    // how far below the band's top it reaches. A band is measured and placed from one
    // list: its texts are expanded and broken into lines once.
    using Piezas = std::vector<std::pair<ElementoVisual, double>>;

    static double Alto(const BandaDiseno &b, const Piezas &piezas)
    {
        // The design's height is a minimum: a 5 mm band whose growing text reaches 13 mm below its
        // top takes 13.
        double alto = b.alto;
        for (const auto &e : piezas)
            alto = qMax(alto, e.second);
        return alto;
    }

    void Colocar(Piezas &&piezas, int fila, double y)
    {
        // Kept so that NuevaPagina closes a page with the last row placed on it, not with the row
        // that opens the next one.
        ultimaFila_ = fila;
        for (auto &e : piezas) {
            e.first.rect.translate(0, y);
            lista_.paginas.back().elementos.push_back(std::move(e.first));
        }
    }

    Piezas Elementos(const BandaDiseno &b, int fila, int desde, int hasta)
    {
        Piezas salida;
        const double anchoUtil = d_.pagina.width() - d_.margenIzquierdo - d_.margenDerecho;
        for (const auto &e : b.elementos) {
            if (!Cumple(e.cuando, fila))
                continue;
            ElementoVisual v;
            // A width of 0 means up to the right margin: on a 210 mm page with margins of 10, an
            // element at x 150 gets 40.
            const double ancho = e.w > 0 ? e.w : qMax(0.0, anchoUtil - e.x);
            v.rect = QRectF(d_.margenIzquierdo + e.x, e.y, ancho, e.h);
            v.grosor = e.grosor;
            switch (e.tipo) {
            case ElementoDiseno::Tipo::Texto: {
                v.tipo = ElementoVisual::Tipo::Texto;
                v.fuente = e.fuente;
                v.puntos = e.puntos;
                v.negrita = e.negrita;
                v.cursiva = e.cursiva;
                v.alineacion = e.alineacion;
                QString suma;
                // Summed before expanding, since {Suma} in the template only takes the finished
                // text.
                if (!e.suma.isEmpty())
                    suma = TextoValorReporte(Sumar(e, desde, hasta), e.formato);
                v.texto = Expandir(e.plantilla, fila, suma);
                // Done after expanding, because the RTF may come from a field's value.
                if (e.rtf && EsTextoRtf(v.texto))
                    v.texto = RtfATexto(v.texto);
                // Font and width must be set by now, since `v` itself is measured. The breaks
                // found are written into the text, and the height may exceed e.h but not fall
                // below it.
                if (e.crece) {
                    double alto = 0;
                    v.texto = medidor_.Lineas(v, &alto).join(QLatin1Char('\n'));
                    v.rect.setHeight(qMax(e.h, alto));
                }
                break;
            }
            case ElementoDiseno::Tipo::Imagen:
                v.tipo = ElementoVisual::Tipo::Imagen;
                v.imagen = Imagen(e, fila);
                // Leaves the element out altogether, so a missing image adds nothing to the band's
                // height.
                if (v.imagen.isEmpty())
                    continue;
                break;
            case ElementoDiseno::Tipo::Linea:
                v.tipo = ElementoVisual::Tipo::Linea;
                // Takes e.w as it is: a width of 0 makes a vertical line here instead of
                // stretching to the margin.
                v.rect = QRectF(d_.margenIzquierdo + e.x, e.y, e.w, e.h);
                break;
            case ElementoDiseno::Tipo::Caja:
                v.tipo = ElementoVisual::Tipo::Caja;
                break;
            case ElementoDiseno::Tipo::Subreporte: {
                // The reference points into subreportes_ and holds until the next insertion there,
                // so it must not be kept beyond this case.
                const ListaVisual &contenido = Subreporte(e, fila, ancho);
                if (contenido.paginas.empty() || contenido.paginas.front().elementos.empty())
                    continue;
                // Each element is copied, because the kept list is read again if the band moves to
                // a new page.
                for (ElementoVisual s : contenido.paginas.front().elementos) {
                    s.rect.translate(v.rect.topLeft());
                    salida.emplace_back(std::move(s), e.y);
                }
                // Alto takes the maximum, so it is enough that one piece carries the reach of the
                // whole sub-report.
                salida.back().second = e.y + qMax(e.h, contenido.tamano.height());
                continue;
            }
            }
            const double fondo = e.y + qMax(0.0, v.rect.height());
            salida.emplace_back(std::move(v), fondo);
        }
        return salida;
    }

    // The sub-report of this row laid out as one page of the element's width (empty when
    // the run does not list it or it has no rows); kept, as the band is measured and placed.
    const ListaVisual &Subreporte(const ElementoDiseno &e, int fila, double ancho)
    {
        // The design does not move during the run, so the element's address and the row identify
        // the content.
        const QString clave = QStringLiteral("%1|%2").arg(reinterpret_cast<quintptr>(&e)).arg(fila);
        auto it = subreportes_.find(clave);
        if (it != subreportes_.end())
            return *it;
        ListaVisual lista;
        const bool listado
            = std::any_of(sub_.nombres.begin(), sub_.nombres.end(), [&](const QString &n) {
                  return n.trimmed().compare(e.nombre, Qt::CaseInsensitive) == 0;
              });
        if (listado && sub_.datos) {
            DisenoReporte d = DisenoReporte::Cargar(e.archivo);
            // Automatic height keeps the content from being split for lack of room, and zero
            // margins make its origin the element's own corner.
            d.altoAutomatico = true;
            d.pagina.setWidth(ancho);
            d.margenSuperior = d.margenDerecho = d.margenInferior = d.margenIzquierdo = 0;
            d.encabezadoPagina = d.piePagina = BandaDiseno();
            QStringList condiciones;
            // Each link becomes one comparison, such as {T.ID} = 7, with the value read from the
            // parent's row.
            for (const auto &[propio, ajeno] : e.vinculos)
                condiciones << propio + QStringLiteral(" = ") + Literal(Valor(ajeno, fila));
            const DatosReporte datos = sub_.datos(d, condiciones.join(QStringLiteral(" AND ")));
            if (datos.Filas() > 0) {
                // The empty sub-report list limits nesting to one level. That temporary lives only
                // until this statement ends, so Ejecutar has to be called within it.
                lista = Maquetador(d, datos, f_, {}).Ejecutar();
            }
        }
        // Empty results are kept as well, so a row without content is not queried again.
        return *subreportes_.insert(clave, std::move(lista));
    }

    // A value as a selection-formula literal: numbers bare, anything else quoted.
    static QString Literal(const QVariant &v)
    {
        if (EsEntero(v))
            return QString::number(v.toLongLong());
        if (v.userType() == qMetaTypeId<Moneda>())
            return v.value<Moneda>().ATexto();
        QString t = v.toString();
        // Doubled apostrophes keep the text in one piece for the formula reader: L'Aquila becomes
        // 'L''Aquila'.
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }

    QByteArray Imagen(const ElementoDiseno &e, int fila)
    {
        // A field takes precedence over a file, and a value that is not a byte array gives no
        // image.
        if (!e.campoImagen.isEmpty()) {
            static const QRegularExpression ref(QStringLiteral(R"(^\{\s*([^.{}]+)\.([^{}]+)\}$)"));
            const auto m = ref.match(e.campoImagen.trimmed());
            if (!m.hasMatch())
                return {};
            const QVariant v = datos_.Valor(fila, m.captured(1), m.captured(2).trimmed());
            return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
        }
        if (e.archivoImagen.isEmpty())
            return {};
        // Each path is read once per run; a file that cannot be opened is kept as empty and not
        // tried again.
        auto it = archivos_.find(e.archivoImagen);
        if (it == archivos_.end()) {
            QFile f(e.archivoImagen);
            it = archivos_.insert(
                e.archivoImagen, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return *it;
    }

    QVariant Sumar(const ElementoDiseno &e, int desde, int hasta)
    {
        static const QRegularExpression ref(QStringLiteral(R"(^\{\s*([^.{}]+)\.([^{}]+)\}$)"));
        const auto m = ref.match(e.suma.trimmed());
        Moneda total;
        // A reference that is not one {Tabla.Campo} gives a zero total, not an error.
        if (!m.hasMatch())
            return QVariant::fromValue(total);
        for (int fila = desde; fila <= hasta && fila >= 0; ++fila) {
            // Rows that fail sumaCuando add nothing, nor do values that ComoMoneda returns empty.
            if (!Cumple(e.sumaCuando, fila))
                continue;
            if (const auto v
                = ComoMoneda(datos_.Valor(fila, m.captured(1), m.captured(2).trimmed())))
                total += *v;
        }
        return QVariant::fromValue(total);
    }

    // Marks are searched in the template, not in the output, so braces inside a value are not
    // expanded again.
    QString Expandir(const QString &plantilla, int fila, const QString &suma)
    {
        static const QRegularExpression marca(QStringLiteral(R"(\{([^{}]*)\})"));
        QString salida;
        qsizetype ultimo = 0;
        auto it = marca.globalMatch(plantilla);
        while (it.hasNext()) {
            const auto m = it.next();
            salida += plantilla.mid(ultimo, m.capturedStart() - ultimo);
            ultimo = m.capturedEnd();
            const QString dentro = m.captured(1).trimmed();
            if (dentro.compare(QLatin1String("PageNumber"), Qt::CaseInsensitive) == 0) {
                // This is the number of the page open now, which is why Banda and PieGrupo build
                // their pieces again after NuevaPagina.
                salida += QString::number(lista_.paginas.size());
            } else if (dentro.compare(QLatin1String("PageCount"), Qt::CaseInsensitive) == 0) {
                salida += kTotalPaginas;
            } else if (dentro.compare(QLatin1String("ReportTitle"), Qt::CaseInsensitive) == 0) {
                salida += d_.titulo;
            } else if (dentro.compare(QLatin1String("Suma"), Qt::CaseInsensitive) == 0) {
                salida += suma;
            } else if (dentro.startsWith(QLatin1Char('@'))) {
                salida += f_.Valor(dentro.mid(1));
            } else {
                // {T.FECHA|dd/MM} splits into the reference T.FECHA and the format dd/MM; without
                // a bar the default format applies.
                const qsizetype barra = dentro.indexOf(QLatin1Char('|'));
                const QString ref = barra < 0 ? dentro : dentro.left(barra);
                const QString formato = barra < 0 ? QString() : dentro.mid(barra + 1);
                const qsizetype punto = ref.indexOf(QLatin1Char('.'));
                // A mark without a table before the dot stays in the text as written, braces
                // included.
                if (punto <= 0) {
                    salida += m.captured(0);
                    continue;
                }
                salida += TextoValorReporte(
                    datos_.Valor(fila, ref.left(punto).trimmed(), ref.mid(punto + 1).trimmed()),
                    formato);
            }
        }
        salida += plantilla.mid(ultimo);
        return salida;
    }

    // Keys compare as displayed text, so date-times of one day fall in one group, and case or
    // outer blanks do not split one.
    QString ClaveGrupo(int g, int fila)
    {
        return TextoValorReporte(Valor(d_.grupos[g].clave, fila)).trimmed().toUpper();
    }

    QVariant Valor(const QString &ref, int fila) const
    {
        static const QRegularExpression forma(QStringLiteral(R"(^\{\s*([^.{}]+)\.([^{}]+)\}$)"));
        const auto m = forma.match(ref.trimmed());
        // Anything but a single {Tabla.Campo} gives a null value, which as a group key is an empty
        // text.
        if (!m.hasMatch())
            return {};
        return datos_.Valor(fila, m.captured(1).trimmed(), m.captured(2).trimmed());
    }

    // A condition of the layout; one the reader refuses stops the run with a message that
    // names the layout.
    FormulaSeleccion Condicion(const QString &condicion) const
    {
        try {
            return FormulaSeleccion::Analizar(condicion, true);
        } catch (const ErrorVB &e) {
            throw ErrorVB(e.Number(),
                QStringLiteral("El archivo de reporte %1 no es válido: %2")
                    .arg(d_.archivo, e.Description()),
                e.Source());
        }
    }

    bool Cumple(const QString &condicion, int fila)
    {
        if (condicion.trimmed().isEmpty())
            return true;
        // A condition is parsed once and kept by its text, then evaluated for each row that needs
        // it.
        auto it = condiciones_.find(condicion);
        if (it == condiciones_.end())
            it = condiciones_.insert(condicion, Condicion(condicion));
        return it->Evaluar([&](const QString &tabla, const QString &campo, bool esFormula) {
            if (esFormula)
                return QVariant(f_.Valor(campo));
            const QVariant v = datos_.Valor(fila, tabla, campo);
            if (v.userType() == qMetaTypeId<Moneda>())
                return QVariant(v.value<Moneda>().ATexto());
            return v;
        });
    }

    const DisenoReporte &d_;
    const DatosReporte &datos_;
    const FormulasReporte &f_;
    const SubreportesReporte &sub_;
    QHash<QString, ListaVisual> subreportes_;
    MedidorTexto medidor_;
    ListaVisual lista_;
    // Where the next band starts, in millimetres from the page's top.
    double y_ = 0;
    // Whether the current page holds a band besides its header and footer.
    bool contenido_ = false;
    int ultimaFila_ = 0; // the row of the last band placed
    QHash<QString, FormulaSeleccion> condiciones_;
    QHash<QString, QByteArray> archivos_;
};

} // namespace

ListaVisual MaquetarReporte(const DisenoReporte &diseno, const DatosReporte &datos,
    const FormulasReporte &formulas, const SubreportesReporte &subreportes)
{
    return Maquetador(diseno, datos, formulas, subreportes).Ejecutar();
}

// Null values and byte arrays give an empty text. Without a format, amounts and floating-point
// numbers get two decimals and no grouping, and dates lose their time.
QString TextoValorReporte(const QVariant &valor, const QString &formato)
{
    if (valor.isNull() || valor.typeId() == QMetaType::QByteArray)
        return {};
    const QString f = formato.trimmed();
    const bool esMoneda = valor.userType() == qMetaTypeId<Moneda>();
    if (f.isEmpty()) {
        if (esMoneda)
            return TextoNumero(valor.value<Moneda>(), 2, false);
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
            return TextoNumero(Moneda::DesdeDouble(valor.toDouble()), 2, false);
        if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate)
            return ComoFecha(valor).toString(QStringLiteral("dd/MM/yyyy"));
        return valor.toString();
    }
    // A 0 or # marks a numeric format; the rest are date patterns. In "#,##0.00" the two
    // characters after the point set the decimals and the comma turns on grouping, so 1234.5 gives
    // 1.234,50.
    if (f.contains(QLatin1Char('0')) || f.contains(QLatin1Char('#'))) {
        const auto m = ComoMoneda(valor);
        if (!m)
            return valor.toString();
        const qsizetype punto = f.indexOf(QLatin1Char('.'));
        const int decimales = punto < 0 ? 0 : static_cast<int>(f.size() - punto - 1);
        return TextoNumero(*m, decimales, f.contains(QLatin1Char(',')));
    }
    const QDateTime fecha = ComoFecha(valor);
    // A value that cannot be read as a date is shown as it is, whatever the format.
    if (!fecha.isValid())
        return valor.toString();
    return fecha.toString(f);
}
