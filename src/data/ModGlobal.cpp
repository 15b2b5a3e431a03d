/*
 * Turns what was typed or scanned into a code field into one article row. The text is reduced in
 * stages, each working on what the one before left: quantity prefix, batch prefix, then the parts
 * of a scale label as the template lays them out. The reduced code runs through a chain of queries
 * that stops at the first hit, and Busqueda keeps that row and its base unit for the checks at the
 * end. The by-reference arguments are rewritten along the way, so they can come back changed even
 * when the result is false.
 */
#include "ModGlobal.h"

#include "ManejoErrores.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Leaving the search after an error answer other than retry or ignore.
struct SalirBusqueda
{
};

// Blank text is ruled out before EsNumero is asked. The batch prefix relies on it: in "A4500" the
// part before the letter is empty and must not pass for a batch number.
bool EsNumerico(const QString &texto)
{
    return !texto.trimmed().isEmpty() && clsUtilidades::EsNumero(texto);
}

// VB Mid: k characters from the 1-based position i.
QString Medio(const QString &texto, int i, int k = -1)
{
    // QString::mid counts from 0, hence the minus one, and a length of -1 takes the rest.
    // Medio("2012345", 2, 5) gives "01234".
    return i < 1 ? QString() : texto.mid(i - 1, k);
}

double ValorEn(const QString &texto, int i, int k)
{
    return clsUtilidades::ValorMoneda(Medio(texto, i, k)).ADouble();
}

// Reads k digits as a whole number and sets the decimals by division: "001250" with divisor 100
// gives 12.50.
Moneda ImporteEn(const QString &texto, int i, int k, qint64 divisor)
{
    return clsUtilidades::ValorMoneda(Medio(texto, i, k)) / Moneda::DesdeEntero(divisor);
}

// Compares the running program with a list of names, ignoring case and a final ".EXE" in the
// listed name. An empty list gives false.
bool EsPrograma(const QStringList &programas)
{
    const QString propio = Sesion::NombreEjecutable();
    for (const QString &p : programas) {
        QString nombre = p;
        if (nombre.endsWith(QLatin1String(".EXE"), Qt::CaseInsensitive))
            nombre.chop(4);
        if (nombre.compare(propio, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Runs the queries of one search on the caller's recordset, or on its own when that pointer is
// null. It holds the recordset by pointer and the base unit by reference, so both must outlive it.
class Busqueda
{
public:
    Busqueda(Recordset *rs, bool soloLectura, QString &unidadBase)
        : rs_(rs ? rs : &propio_)
        , soloLectura_(soloLectura)
        , unidadBase_(unidadBase)
    { }

    Recordset &Rs() { return *rs_; }

    // Runs one query into the working recordset; true when it found a row. An error goes
    // to the handler: retry, go on as not found, or leave.
    bool Consulta(const QString &sql)
    {
        clsAccesoDatos &bd = Sesion::Actual().gBD();
        // Only a Retry answer goes round again; every other path returns or throws.
        for (;;) {
            try {
                bd.AbrirRecordset(sql, *rs_, nullptr, soloLectura_ ? 0 : 2, soloLectura_ ? 1 : 3);
                // Being at both ends at once means no rows. A miss returns before the unit is
                // touched, so unidadBase_ keeps the value of the last hit.
                if (rs_->Bof() && rs_->Eof())
                    return false;
                // Each query passed in must therefore give a UdBase column; the ones built below
                // alias the article's or the price row's unit to it.
                unidadBase_
                    = clsUtilidades::ValorCampo(rs_->Valor(QStringLiteral("UdBase"))).toString();
                return true;
            } catch (const ErrorVB &e) {
                const int respuesta = RegistraError(e, -1, QStringLiteral("ExisteArticulo"));
                if (respuesta == vb::Retry)
                    continue;
                // Counting as not found lets the || chain of the caller go on to its next query.
                if (respuesta == vb::Ignore)
                    return false;
                throw SalirBusqueda{};
            }
        }
    }

    // Tests that the recordset is open as well, since Bof and Eof say something about a row only
    // after a query has opened it.
    bool Tiene() const { return rs_->Abierto() && !rs_->Bof() && !rs_->Eof(); }
    QString IdArticulo() const { return rs_->Valor(QStringLiteral("IdArticulo")).toString(); }

private:
    Recordset propio_;
    Recordset *rs_;
    bool soloLectura_;
    QString &unidadBase_;
};

} // namespace

bool ExisteArticulo(QString &CodigoArticulo, Recordset *RsArticulo, bool SoloLectura,
    bool &PorCodigoBarra, QString &DescripcionArticulo, const QString &CuentaProv,
    QString &UnidadBase, const QString &ListaPrecios, double &CantidadArticulo,
    Moneda &ImporteEtiqueta, QString &LoteArticulo, const QString &TipoComprobante,
    int &ModoUnidadNegocio)
{
    // A blank code leaves before any argument has been changed.
    if (CodigoArticulo.trimmed().isEmpty())
        return false;

    Sesion &s = Sesion::Actual();
    const EstadoBusquedaArticulo &estado = s.Modulo<EstadoBusquedaArticulo>();
    clsAccesoDatos &bd = s.gBD();
    // In an article-card program the "*" and "A" prefixes are not split off, so a code holding
    // those characters stays whole.
    const bool fichaArticulo = EsPrograma(estado.programasFichaArticulo);

    // Ten to the power of the configured decimals, from 1 to 4. Any other setting, empty text
    // included, leaves 1 and label values are taken as whole numbers.
    qint64 divisor = 1;
    switch (estado.gDecimalesBalanza.trimmed().toInt()) {
    case 1:
        divisor = 10;
        break;
    case 2:
        divisor = 100;
        break;
    case 3:
        divisor = 1000;
        break;
    case 4:
        divisor = 10000;
        break;
    default:
        break;
    }

    // Says whether the code may be a scale label. A quantity prefix, a direct hit or an unfitting
    // shape turns it off, and the unit correction at the end depends on what is left here.
    bool candidatoEtiqueta = true;
    UnidadBase.clear();
    Busqueda b(RsArticulo, SoloLectura, UnidadBase);
    bool hallado = false;
    int signo = 1;

    try {
        // Codes of up to three characters are searched by id first. The caller's flag is changed
        // too.
        if (CodigoArticulo.size() <= 3)
            PorCodigoBarra = false;

        // Quantity prefix: "3*code".
        const qsizetype asterisco = CodigoArticulo.indexOf(u'*');
        if (asterisco >= 0 && CodigoArticulo.size() >= 3 && !fichaArticulo) {
            CantidadArticulo = clsUtilidades::ValorMoneda(CodigoArticulo.left(asterisco)).ADouble();
            // "3*4500" gives quantity 3 and code "4500". When the left part is worth 0 the code
            // keeps its asterisk and the quantity stays at 0.
            if (CantidadArticulo != 0) {
                CodigoArticulo = CodigoArticulo.mid(asterisco + 1).trimmed();
                // Keeps the label step from overwriting the quantity just typed.
                candidatoEtiqueta = false;
            }
        }

        // Batch prefix: "125A<code>" or "A<code>".
        if (s.gAsignacionAutomaticaLoteING || s.gAsignacionAutomaticaLoteINGOP) {
            // Splits at the first "A" in either case, and only when what follows is numeric.
            // "125A4500" gives batch "125" and code "4500", while "A4500" empties the batch. As
            // the quantity has gone by now, "2*125A4500" yields all three parts.
            const qsizetype p = CodigoArticulo.indexOf(u'A', 0, Qt::CaseInsensitive);
            if (CodigoArticulo.size() >= 3 && p >= 0) {
                const QString antes = CodigoArticulo.left(p);
                const QString despues = CodigoArticulo.mid(p + 1);
                if (EsNumerico(antes)) {
                    if (EsNumerico(despues) && !fichaArticulo) {
                        LoteArticulo = antes.trimmed();
                        CodigoArticulo = despues.trimmed();
                    }
                } else if (p == 0 && EsNumerico(despues) && !fichaArticulo) {
                    LoteArticulo.clear();
                    CodigoArticulo = despues.trimmed();
                }
            }
        }

        // Captures by reference, so each call formats the code as it stands at that moment. The
        // queries made after CodigoArticulo is replaced by an id depend on this.
        auto c25 = [&] { return bd.FormatoSql(clsUtilidades::TextoAncho(CodigoArticulo, 25)); };
        const QString selArt = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE ");

        bool saltarEtiqueta = false;
        // Tries the scanned text whole, as id and then as barcode, before reading it as a label. A
        // hit skips the label step, so a real barcode with the shape of a label is not cut up.
        if (PorCodigoBarra) {
            if (b.Consulta(selArt + u"FROM V_MA_ARTICULOS WHERE idarticulo =  "_s + c25())
                || b.Consulta(selArt + u"FROM V_MA_ARTICULOS WHERE codigobarra =  "_s + c25())) {
                hallado = true;
                candidatoEtiqueta = false;
                CodigoArticulo = b.IdArticulo();
                saltarEtiqueta = true;
            }
        }

        if (!saltarEtiqueta) {
            // Label shapes.
            const int largo = int(CodigoArticulo.size());
            const int largoT = int(CodigoArticulo.trimmed().size());
            // Without this, a 13-digit code starting with 77 would pass the test for a leading 7
            // below and be cut up as a label.
            if (largo > 12 && CodigoArticulo.startsWith(QLatin1String("77")))
                candidatoEtiqueta = false;
            if (candidatoEtiqueta) {
                // The first characters are the code's as it stands, blanks included.
                const QString &c = CodigoArticulo;
                const bool num = EsNumerico(c);
                // Accepts 13 digits starting with 2, 0 or 7, the signed forms "-2" with 14
                // characters and "-0" with 13, and any text of 12 characters, numeric or not. The
                // shapes starting with 2 measure the raw length, the others the trimmed one.
                const bool forma = (largo == 13 && c.startsWith(u'2') && num)
                    || (largo == 14 && c.startsWith(QLatin1String("-2")) && num)
                    || (largoT == 12 && c.startsWith(u'0') && num)
                    || (largoT == 13 && c.startsWith(QLatin1String("-0")) && num)
                    || (largoT == 13 && c.startsWith(u'0') && num)
                    || (largoT == 13 && c.startsWith(u'7') && num) || largoT == 12;
                if (!forma)
                    candidatoEtiqueta = false;
            }
            if (candidatoEtiqueta) {
                // Each test measures the code as the one before it left it: a "-0" label of 13
                // has 12 characters once its sign is taken, and keeps the sign.
                auto largoAhora = [&] { return CodigoArticulo.trimmed().size(); };
                // The 1-based position where the code part begins: 2 skips the leading digit of a
                // 13-digit label, 1 is for 12 characters. A "-2" label of 14 characters loses its
                // sign, keeps 2 as start and makes signo -1, which later turns its quantity and
                // amount negative.
                int o = 2;
                if (largoAhora() == 13 && CodigoArticulo.startsWith(u'-')) {
                    CodigoArticulo = CodigoArticulo.mid(1);
                    o = 1;
                    signo = -1;
                }
                if (largoAhora() == 13 && CodigoArticulo.startsWith(u'0')) {
                    o = 2;
                    signo = 1;
                }
                if (largoAhora() == 14 && CodigoArticulo.startsWith(u'-')) {
                    CodigoArticulo = CodigoArticulo.mid(1);
                    o = 2;
                    signo = -1;
                }
                if (CodigoArticulo.size() == 12)
                    o = 1;

                const QString plantilla = estado.gPlantillaBalanza.toUpper();
                // A copy of the whole label, because the branches overwrite CodigoArticulo and
                // still have to cut the weight or amount from it. A template matching no branch
                // leaves the code whole for the search.
                const QString c = CodigoArticulo;
                const int n = int(c.size());
                const bool doceOTrece = n == 12 || n == 13;
                // With 13 digits, "2001230012505" gives code "00123" from position 2 and "001250"
                // from position 7, which is 12.50 with divisor 100. With 12 characters both parts
                // start one position earlier.
                if (plantilla == u"2CCCCCTTTTTT0") {
                    if (doceOTrece)
                        CodigoArticulo = Medio(c, o, 5);
                    CantidadArticulo = signo;
                    if (n == 12)
                        ImporteEtiqueta = ImporteEn(c, 6, 6, divisor);
                    else if (n == 13)
                        ImporteEtiqueta = ImporteEn(c, 7, 6, divisor);
                    ImporteEtiqueta = ImporteEtiqueta * signo;
                } else if (plantilla == u"0CCCCCPPPPPP") {
                    // For the 12-digit label "001230012505" the start is 1: the code is "00123"
                    // and "001250" divided by 1000 gives a quantity of 1.25.
                    CodigoArticulo = Medio(c, o, 5);
                    CantidadArticulo = ValorEn(c, 6, 6) / 1000 * signo;
                } else if (plantilla == u"0CCCCCTTTTT") {
                    if (doceOTrece) {
                        // The code begins one place later than the start position, so
                        // "2000123012505" skips two digits, gives "00123" and then reads "01250"
                        // from position 8 as the amount.
                        CodigoArticulo = Medio(c, o + 1, 5);
                        ImporteEtiqueta = ImporteEn(c, o + 6, 5, divisor);
                    }
                    CantidadArticulo = signo;
                    ImporteEtiqueta = ImporteEtiqueta * signo;
                } else if (plantilla == u"CCCCCTTTTTT") {
                    if (doceOTrece)
                        CodigoArticulo = Medio(c, o, 5);
                    CantidadArticulo = signo;
                    if (n == 12)
                        ImporteEtiqueta = ImporteEn(c, o + 5, 6, divisor);
                    else if (n == 13)
                        ImporteEtiqueta = ImporteEn(c, o + 6, 5, divisor);
                    ImporteEtiqueta = ImporteEtiqueta * signo;
                } else if (plantilla == u"CCCC0TTTTTT") {
                    CodigoArticulo = Medio(c, o, 4);
                    CantidadArticulo = signo;
                } else if (plantilla == u"CCCCCCTTTTT") {
                    CodigoArticulo = Medio(c, o, 6);
                    CantidadArticulo = signo;
                    ImporteEtiqueta = ImporteEn(c, o + 6, 5, divisor);
                } else if (plantilla == u"CCCCC0PPPPP") {
                    CodigoArticulo = Medio(c, o, 4);
                } else if (plantilla == u"CCCCC0QQQQQ") {
                    CodigoArticulo = Medio(c, o, 5);
                } else if (plantilla == u"CCCCCCPPPPP") {
                    CodigoArticulo = Medio(c, o, 6);
                    CantidadArticulo = ValorEn(c, o + 6, 5) / 1000 * signo;
                } else if (plantilla == u"CCCCCTTTTT") {
                    CodigoArticulo = Medio(c, o + 1, 5);
                    CantidadArticulo = signo;
                    ImporteEtiqueta = ImporteEn(c, o + 6, 5, divisor);
                } else if (plantilla == u"CCCCTTTTT") {
                    CodigoArticulo = Medio(c, o + 2, 4);
                    CantidadArticulo = signo;
                    ImporteEtiqueta = ImporteEn(c, o + 6, 5, divisor);
                } else if (plantilla == u"CCCCCCQQQQQ") {
                    CodigoArticulo = Medio(c, o, 6);
                    // The Q templates divide by the configured divisor, the P ones by a fixed
                    // 1000. The digits "01250" are 12.5 here with two decimals, but 1.25 in a P
                    // template.
                    CantidadArticulo = ValorEn(c, o + 6, 5) / double(divisor) * signo;
                } else if (plantilla == u"00CCCCPPPPP") {
                    CodigoArticulo = Medio(c, o + 2, 4);
                    CantidadArticulo = ValorEn(c, o + 6, 5) / 1000 * signo;
                } else if (plantilla == u"00CCCCQQQQQ") {
                    CodigoArticulo = Medio(c, o + 2, 4);
                    CantidadArticulo = ValorEn(c, o + 6, 5) / double(divisor) * signo;
                } else if (plantilla == u"0CCCCCPPPPP" || plantilla == u"CCCCCPPPPPP") {
                    CodigoArticulo = Medio(c, o + 1, 5);
                    CantidadArticulo = ValorEn(c, o + 6, 5) / 1000 * signo;
                } else if (plantilla == u"0CCCCCQQQQQ") {
                    CodigoArticulo = Medio(c, o + 1, 5);
                    CantidadArticulo = ValorEn(c, o + 6, 5) / double(divisor) * signo;
                } else if (plantilla == u"7CCCPPPPPP") {
                    CodigoArticulo = Medio(c, o + 1, 3);
                    CantidadArticulo = ValorEn(c, o + 6, 5) / 1000 * signo;
                }
            }

            // The search chain.
            const QString desde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE ");
            const QString q2 = selArt + u"FROM V_MA_ARTICULOS WHERE codigobarra =  "_s;
            const QString q3 = selArt + u" FROM V_MA_ARTICULOS WHERE IDARTICULO = "_s;
            const QString q4 = selArt + u" FROM V_MA_ARTICULOS WHERE codigobarra =  "_s;
            // Builds the query for a barcode column that has a unit of its own. ISNULL falls back
            // to the article's unit when that one is null, while UDBASE still comes from the
            // article.
            auto alternativo = [&](const char16_t *unidad, const char16_t *columna) {
                return selArt + u", ISNULL("_s + QString::fromUtf16(unidad)
                    + u",IDUNIDAD) AS IDUNIDAD"_s + desde + QString::fromUtf16(columna) + u" = "_s
                    + c25();
            };
            // The || stops at the first hit and so leaves the recordset on that row.
            // PorCodigoBarra decides only what is tried first; the id query at the end gives a
            // barcode search its chance to match the id cut out of a label.
            hallado = b.Consulta((PorCodigoBarra ? q2 : q3) + c25()) || b.Consulta(q4 + c25())
                || b.Consulta(alternativo(u"UD_TTE", u"CODIGOBARRADUN"))
                || b.Consulta(alternativo(u"UMCB1", u"CODIGOBARRA1"))
                || b.Consulta(alternativo(u"UMCB2", u"CODIGOBARRA2"))
                || b.Consulta(alternativo(u"UMCB3", u"CODIGOBARRA3"))
                || b.Consulta(alternativo(u"UMCB4", u"CODIGOBARRA4")) || b.Consulta(q3 + c25());
            if (hallado) {
                // Whichever column matched, the caller gets the article's id back.
                CodigoArticulo = b.IdArticulo();
            } else if (!CuentaProv.trimmed().isEmpty()) {
                const QString q12 = selArt + u" FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = "_s;
                const QString cuenta = QStringLiteral(" and CuentaProveedor = ")
                    + bd.FormatoSql(CuentaProv.trimmed());
                bool ultimo = false;
                if (!ListaPrecios.trimmed().isEmpty()) {
                    const QString l4
                        = bd.FormatoSql(clsUtilidades::TextoAncho(ListaPrecios.trimmed(), 4));
                    if (b.Consulta(
                            QStringLiteral("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as "
                                           "UdBase FROM V_MA_PRECIOS WHERE "
                                           "IDARTICULOPROVEEDOR = ")
                            + c25() + u" and IDLISTA = "_s + l4 + u" AND TIPOLISTA = 'C'"_s)) {
                        // The price row holds only ids and the unit, so the article has to be
                        // loaded by a second query. The id must be assigned first, because c25
                        // reads it there.
                        CodigoArticulo = b.IdArticulo();
                        ultimo = b.Consulta(
                            selArt + u" FROM V_MA_ARTICULOS WHERE idarticulo = "_s + c25());
                    } else {
                        ultimo = b.Consulta(q12 + c25() + cuenta);
                    }
                } else {
                    ultimo = b.Consulta(q12 + c25() + cuenta);
                }
                if (ultimo) {
                    hallado = true;
                    CodigoArticulo = b.IdArticulo();
                } else if (CodigoArticulo.contains(u'.')) {
                    // A last attempt for codes with a dot, this time with the trimmed text that
                    // has not gone through TextoAncho.
                    hallado = b.Consulta(q12 + bd.FormatoSql(CodigoArticulo.trimmed()) + cuenta);
                }
            }
        }

        // Hand-back.
        if (b.Tiene())
            DescripcionArticulo = b.Rs().Valor(QStringLiteral("Descripcion")).toString();

        // Business-unit test.
        const QString tc = TipoComprobante.trimmed().toUpper();
        // The found row is needed to read idTipo, so hallado is tested before it. The three
        // voucher types named here are exempt from the check.
        if (EsPrograma(estado.programasVenta) && s.gRazonSocialPorUneg && hallado && tc != u"FP"
            && tc != u"NCFP" && tc != u"NP"
            && clsUtilidades::ValorCampo(b.Rs().Valor(QStringLiteral("idTipo")))
                    .toString()
                    .trimmed()
                    .compare(s.gUNegocio.trimmed(), Qt::CaseInsensitive)
                != 0) {
            // Mode 0 tells the operator and rejects the article, though code and description are
            // already rewritten. Mode 1 accepts it and hands back 2, which tells the caller that
            // the units differ. Other modes pass unchanged.
            if (ModoUnidadNegocio == 0) {
                Dialogos().MsgBox(QStringLiteral("Este articulo pertenece a una unidad de negocio "
                                                 "distinta a la seleccionada"),
                    vb::OKOnly);
                hallado = false;
            } else if (ModoUnidadNegocio == 1) {
                ModoUnidadNegocio = 2;
            }
        }

        // Label units.
        if (candidatoEtiqueta && UnidadBase.trimmed() != s.gUnidadKG.trimmed()) {
            const QString plantilla = estado.gPlantillaBalanza.toUpper();
            if (plantilla == u"0CCCCCPPPPPP" || plantilla == u"0CCCCCPPPPP")
                CantidadArticulo = CantidadArticulo * 1000;
            else if (plantilla == u"0CCCCCQQQQQ")
                CantidadArticulo = signo;
        }
    } catch (const SalirBusqueda &) {
        // What was rewritten before leaving stays so. Only this exit is caught: an error raised
        // outside Consulta goes on to the caller.
        return false;
    }
    return hallado;
}
