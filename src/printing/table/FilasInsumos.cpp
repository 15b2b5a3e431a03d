/*
 * Writes the goods lines of a voucher as print rows of type "IN", with dispatch headings ("XX")
 * and a closing lot summary ("ZZ"). For each line the main loop works out the amounts, builds the
 * lot text, inserts the row and then tries the heading; the summary text grows along the way and
 * is written last. A heading memory that lives for one voucher spares a database check where it
 * can prove that a heading is new. A second entry point adds the pending goods of an originating
 * "NP" order. Most steps run under a guard, so one bad line does not stop the rest.
 */
#include "FilasInsumos.h"

#include "FilasComprobante.h"
#include "Formatos.h"
#include "GeneraAuxiliarComprobantes.h"
#include "Pasos.h"
#include "SeriesLotes.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QHash>
#include <algorithm>

namespace {

// Lot, serial and dispatch texts as they stand in a print row: control characters (line
// breaks, tabs) become blanks.
QString Imprimible(const QString &texto)
{
    return clsUtilidades::ConvertirTexto(texto);
}

QString Monto(const Moneda &importe)
{
    return Sql(FmtMoneda(importe.ATextoLocal(), -1, false));
}

// Compares the whole trimmed type, not a prefix: "NC" does not match "NCFP".
bool TipoEs(const QString &tipo, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos) {
        if (tipo.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first dispatch of the lot, or a closed recordset when it has none. The trimmed lot is
// compared as the database compares its texts, without regard to letter case: the
// trimming functions give a text without the column's collation, so it is named again.
Recordset Despacho(const QString &lote)
{
    return AbrirImpresion(QStringLiteral("SELECT * FROM stk_despachos WHERE ltrim(rtrim(NroLote)) "
                                         "COLLATE DATABASE_DEFAULT = ?"),
        {lote.trimmed()});
}

// Serial, discount, taxes and units of a goods line: the columns 9 to 15 that the item
// rows and the supply rows share.
void ColumnasDeLinea(const Recordset &rs, std::vector<std::pair<QString, QString>> &columnas)
{
    auto texto
        = [&](const char *campo) { return TextoCampo(rs.Valor(QString::fromLatin1(campo))); };
    // The "|" is taken out of the serial text before control characters are turned into blanks.
    // The columns are appended, so the caller can put its own before and after them.
    columnas.insert(columnas.end(),
        {
            {QStringLiteral("Columna9"),
                Sql(Imprimible(
                    clsUtilidades::QuitarCaracteres(texto("Nro_Serie"), QStringLiteral("|"))))},
            {QStringLiteral("Columna10"), Sql(texto("PorcDto"))},
            {QStringLiteral("Columna11"), Sql(texto("Impuestos"))},
            {QStringLiteral("Columna12"),
                Sql(clsUtilidades::ValorMoneda(texto("ControladoPor")).ATextoLocal())},
            {QStringLiteral("Columna13"), Sql(texto("CantidadUd"))},
            {QStringLiteral("Columna14"), Sql(texto("IdUnidadBase"))},
            {QStringLiteral("Columna15"), Sql(texto("Equiv_UDBase"))},
        });
}

// The supplier code (CodigoArtProveedor of V_MA_ARTICULOS) of the article of every item
// line of the voucher, by the line's ID: one query for the voucher instead of one lookup per
// line. The article is found as the lookup by key finds it (idarticulo equal to the line's
// IdArticulo); a line whose article is missing, or has no code, reads as the empty text.
QHash<QString, QString> CodigosProveedor(const EstadoAuxiliar &e)
{
    QHash<QString, QString> codigos;
    Recordset rs = AbrirImpresion(
        QStringLiteral("SELECT L.ID, A.CodigoArtProveedor FROM (SELECT ID, IdArticulo FROM "
                       "V_MV_CPTEINSUMOS ")
        + e.CondicionComprobante()
        + QStringLiteral(") L INNER JOIN V_MA_ARTICULOS A with(nolock) ON A.idarticulo = "
                         "L.IdArticulo"));
    // A query that did not open gives an empty table, and looking up a line then yields an empty
    // code.
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) {
        const QString id = TextoCampo(rs.Valor(QStringLiteral("ID")));
        // The join can return a line more than once if several articles match; the first code read
        // is kept.
        if (!codigos.contains(id))
            codigos.insert(id, TextoCampo(rs.Valor(QStringLiteral("CodigoArtProveedor"))));
    }
    return codigos;
}

} // namespace

// Extends the lot in place with its dispatch data: lot "L1" with ControladoPor "55" and
// Descripcion "CHINA" becomes "L1 /55/Orig.CHINA". An empty part is left out together with its
// separator. A lot without a dispatch keeps its text exactly as it came, blanks included.
void CompletaLoteDespacho(QString &lote)
{
    Recordset rs = Despacho(lote);
    if (!rs.Abierto() || rs.Eof())
        return;
    lote = lote.trimmed();
    const QString controlado = TextoCampo(rs.Valor(QStringLiteral("ControladoPor"))).trimmed();
    if (!controlado.isEmpty())
        lote = lote.trimmed() + QStringLiteral(" /") + controlado;
    const QString descripcion = TextoCampo(rs.Valor(QStringLiteral("Descripcion")));
    if (!descripcion.trimmed().isEmpty())
        lote = lote.trimmed() + QStringLiteral("/Orig.")
            + clsUtilidades::ConvertirTexto(descripcion).trimmed();
    lote = Imprimible(lote);
}

namespace {

// Plain ASCII without controls: two such texts compare equal, under any collation of the
// engines, only if they have the same letters and digits without regard to case.
bool EsAsciiSimple(const QString &t)
{
    return std::all_of(
        t.cbegin(), t.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// Keeps only letters and digits, in lower case, so "L1 - 55 Orig.CHINA" becomes "l155origchina".
// Different titles may share a key; that is harmless, because a shared key only sends the title to
// the insert that lets the database compare.
QString Clave(const QString &t)
{
    QString clave;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            clave += c.toLower();
    return clave;
}

} // namespace

TitulosDespacho::TitulosDespacho(const EstadoAuxiliar &estado)
    : estado_(estado)
{ }

// Answers true only when no equal heading can exist, so that a plain insert is enough. False does
// not mean a duplicate, only that the database has to decide. All conditions are needed: no
// headings before this object started, none written since that the keys cannot describe, a plain
// ASCII title, and a key not seen yet.
bool TitulosDespacho::SinIgual(const QString &titulo)
{
    if (!vacio_) {
        // Set before the query so that a query that fails or throws counts as "headings may
        // exist". The count is taken once, at the first question; headings written later are known
        // only through Escrito.
        vacio_ = false;
        const Recordset rs
            = AbrirImpresion(QStringLiteral("SELECT COUNT(*) AS CUENTA FROM AUX_MV_CPTE WHERE ")
                + estado_.CondicionFilas() + QStringLiteral(" AND Tipo = 'XX'"));
        if (rs.Abierto() && !rs.Eof())
            vacio_ = rs.Fields(0).Value().toLongLong() == 0;
    }
    return *vacio_ && !otros_ && EsAsciiSimple(titulo) && !claves_.contains(Clave(titulo));
}

// Must be told of every heading sent to the table. A title outside plain ASCII cannot be compared
// by key, so it turns the shortcut off for the rest of this object's life.
void TitulosDespacho::Escrito(const QString &titulo)
{
    if (EsAsciiSimple(titulo))
        claves_.insert(Clave(titulo));
    else
        otros_ = true;
}

void AgregaTituloDespacho(const EstadoAuxiliar &e, QString &lote, TitulosDespacho *titulos)
{
    Recordset rs = Despacho(lote);
    if (!rs.Abierto() || rs.Eof())
        return;
    // For lot "L1", ControladoPor "55" and Descripcion "CHINA" the heading reads "L1 - 55
    // Orig.CHINA".
    QString titulo = lote + QStringLiteral(" - ")
        + clsUtilidades::ConvertirTexto(TextoCampo(rs.Valor(QStringLiteral("ControladoPor"))))
              .trimmed()
        + QStringLiteral(" Orig.") + TextoCampo(rs.Valor(QStringLiteral("Descripcion"))).trimmed();
    titulo = Imprimible(titulo);
    // The caller's lot becomes the heading text even when an equal heading exists and no row is
    // added.
    lote = titulo;
    // Written once per voucher, user and heading text.
    if (titulos && titulos->SinIgual(titulo)) {
        InsertarFila(e, QStringLiteral("XX"), {{QStringLiteral("SECCION"), Sql(titulo)}});
        titulos->Escrito(titulo);
        return;
    }
    // Recorded before the guarded insert, so the title is remembered even if that statement fails.
    // Forgetting one could let a later equal title take the plain insert and appear twice.
    if (titulos)
        titulos->Escrito(titulo);
    // Test and insert are one statement, and the database's own rules decide whether two titles
    // are equal. The title is bound twice, first as the value to store and then as the value to
    // look for.
    EjecutarImpresion(
        QStringLiteral("INSERT INTO AUX_MV_CPTE (Usuario,TC,IdComprobante,IdComplemento,Tipo,"
                       "SECCION) SELECT ")
            + Sql(e.usuario) + QLatin1Char(',') + Sql(e.tipo) + QLatin1Char(',')
            + Sql(e.IdComprobante()) + QLatin1Char(',') + Sql(e.complemento, QStringLiteral("@"))
            + QStringLiteral(",'XX',? WHERE NOT EXISTS (SELECT 1 FROM AUX_MV_CPTE WHERE ")
            + e.CondicionFilas() + QStringLiteral(" AND Tipo = 'XX' AND SECCION = ?)"),
        {titulo, titulo});
}

void AgregaFilaLotes(const EstadoAuxiliar &e, const QString &resumen)
{
    InsertarFila(e, QStringLiteral("ZZ"), {{QStringLiteral("SECCION"), Sql(resumen.trimmed())}});
}

void AgregaFilasInsumos(EstadoAuxiliar &e)
{
    if (!e.idTarea.isEmpty())
        return;
    QString resumenLotes;
    Recordset rs = AbrirImpresion(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS ")
        + e.CondicionComprobante() + QStringLiteral(" ORDER BY ID"));
    if (rs.Abierto() && !rs.Eof()) {
        AgregaTituloSeccion(e,
            TipoEs(e.tipo, {"PR", "OT"})
                ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
                : QStringLiteral("Insumos - Materiales Utilizados - Productos"));
    }
    TitulosDespacho titulos(e);
    const bool maderera = Sesion::Actual().gMaderera;
    QHash<QString, QString> proveedores;
    // The codes are used only in the branch for sessions without `gMaderera`, so the query is
    // spared otherwise. If it fails the lines are still written, with an empty supplier code.
    if (!maderera && rs.Abierto() && !rs.Eof())
        SeguirSiFalla([&] { proveedores = CodigosProveedor(e); });
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) {
        auto texto
            = [&](const char *campo) { return TextoCampo(rs.Valor(QString::fromLatin1(campo))); };
        // Declared outside the guarded block because the heading step after it needs the lot, even
        // when the row itself failed part way.
        QString loteLinea;
        SeguirSiFalla([&] {
            // Amounts: VAT added where the stored amount has none and the form shows it.
            const Moneda importe = clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Importe")));
            const Moneda sinIva
                = clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Importe_S_IVA")));
            const Moneda total = clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Total")));
            const double alicuota = clsUtilidades::ValorDoble(rs.Valor(QStringLiteral("AlicIVA")));
            const QString tipoLinea = texto("TC");
            // Equal amounts with and without VAT, together with a rate above zero, mean that the
            // stored price has no VAT in it. Without this test a price that already includes VAT
            // would be taxed twice.
            const bool sinIvaIncluido = importe == sinIva && alicuota > 0;
            // The proforma case also needs the state's flag and a voucher whose CondicionIva is
            // "1"; the letter B case below depends on the line alone.
            const bool proforma = e.robaIvaProforma && TipoEs(tipoLinea, {"FP", "NCFP"})
                && TextoCampo(e.Campo(QStringLiteral("CondicionIva"))).trimmed()
                    == QLatin1String("1")
                && sinIvaIncluido;
            const bool letraB = TipoEs(tipoLinea, {"FC", "NC"})
                && texto("IdComprobante")
                        .trimmed()
                        .right(1)
                        .compare(QLatin1String("B"), Qt::CaseInsensitive)
                    == 0
                && sinIvaIncluido;
            Moneda precio = importe;
            Moneda totalLinea = total;
            if (proforma || letraB) {
                // With a rate of 21 the factor is 0.21: a price of 100 becomes 121 and a line
                // total of 200 becomes 242. Columna7 keeps the amount without VAT in either case.
                const Moneda tasa = Moneda::DesdeDouble(alicuota / 100.0);
                precio = importe + importe * tasa;
                totalLinea = total + total * tasa;
            }

            // Lots: those with a number above zero, completed with their dispatch.
            QString nroLote = texto("Nro_Lote");
            const QString seriesYLotes = Cuenta_Series_Lotes(nroLote, texto("Nro_Serie"));
            loteLinea = seriesYLotes;
            QString pieza = seriesYLotes;
            // Credit notes feed the summary from the raw lot field instead of the combined serial
            // and lot text. Only `pieza` changes; the lot shown on the row does not.
            if (TipoEs(e.tipo, {"NC"}))
                pieza = clsUtilidades::QuitarCaracteres(
                    texto("Nro_Lote"), QString(QChar(0xFF)), QStringLiteral("|"));
            // The limit of 50 characters applies to each line's share of the summary, not to the
            // summary as a whole.
            if (pieza.trimmed().size() > 50)
                pieza = pieza.trimmed().left(50);
            // Only a non-empty combined text is completed with its dispatch; otherwise the row
            // shows the lot field as stored.
            if (!loteLinea.trimmed().isEmpty())
                CompletaLoteDespacho(loteLinea);
            else
                loteLinea = texto("Nro_Lote");
            // Added before the row is inserted, so a line whose insert is refused still counts in
            // the summary.
            resumenLotes += QLatin1Char(' ') + pieza.trimmed();

            const QString descripcion = clsUtilidades::QuitarCaracteres(
                texto("Descripcion").trimmed(), QStringLiteral("'"));
            std::vector<std::pair<QString, QString>> columnas = {
                {QStringLiteral("Columna1"), Sql(texto("IdArticulo").trimmed())},
                {QStringLiteral("Columna2"), Sql(descripcion)},
                {QStringLiteral("Columna3"), Sql(texto("IdUnidad"))},
                {QStringLiteral("Columna4"), Sql(texto("Cantidad"))},
                {QStringLiteral("Columna5"), Monto(precio)},
                {QStringLiteral("Columna6"), Monto(totalLinea)},
                {QStringLiteral("Columna7"), Monto(sinIva)},
                {QStringLiteral("Columna8"), Sql(loteLinea.trimmed().left(50))},
            };
            ColumnasDeLinea(rs, columnas);
            columnas.push_back({QStringLiteral("CANTIDAD_ORIGEN"),
                Sql(texto("CANTIDAD_ORIGEN"), QStringLiteral("@"))});
            // Columna16 and Columna17 change meaning with the session: Ud_Pr and Importe_Ud here,
            // the first 50 characters of the description and the VAT rate in the other branch. A
            // report form that reads them has to match the mode.
            if (maderera) {
                columnas.push_back({QStringLiteral("COLUMNA16"), Sql(texto("Ud_Pr"))});
                columnas.push_back(
                    {QStringLiteral("COLUMNA17"), Sql(texto("Importe_Ud"), QStringLiteral("@"))});
            } else {
                const QString proveedor
                    = proveedores.value(TextoCampo(rs.Valor(QStringLiteral("ID"))));
                columnas.push_back(
                    {QStringLiteral("COLUMNA17"), Sql(texto("AlicIVA"), QStringLiteral("@"))});
                columnas.push_back({QStringLiteral("Columna16"), Sql(descripcion.left(50))});
                columnas.push_back({QStringLiteral("PiedePagina"), Sql(proveedor.trimmed())});
            }
            // A refused insert is reported with the connection's first error, if it has one, and
            // the loop goes on to the next line.
            if (!InsertarFila(e, QStringLiteral("IN"), columnas)) {
                const auto &errores = BdImpresion().Conexion().Errors();
                if (errores.Count() > 0)
                    AvisoImpresion(e, errores.Item(0).Description);
            }
        });
        // A lone "|" is a separator with no lot around it, so it must not lead to a heading.
        if (loteLinea.trimmed() == QLatin1String("|"))
            loteLinea.clear();
        // Guarded apart from the row, so a heading that fails neither undoes the row nor stops the
        // following lines.
        if (!loteLinea.trimmed().isEmpty())
            SeguirSiFalla([&] { AgregaTituloDespacho(e, loteLinea, &titulos); });
    }
    // One row per voucher, written after the loop because only then is the text complete; with no
    // lots at all there is none.
    if (!resumenLotes.trimmed().isEmpty())
        AgregaFilaLotes(e, resumenLotes);
}

// Adds the goods of the originating order that are still pending. It needs a ComprobanteOrigen
// that is not null and a TcOrigen of "NP"; otherwise nothing is written. The rows have the same
// type "IN" as the voucher's own goods, so only the heading before them and their zero quantity
// set them apart.
void AgregaInsumosOrigen(const EstadoAuxiliar &e)
{
    const QVariant origen = e.Campo(QStringLiteral("ComprobanteOrigen"));
    if (!origen.isValid() || origen.isNull())
        return;
    if (TextoCampo(e.Campo(QStringLiteral("TcOrigen")))
            .trimmed()
            .compare(QLatin1String("NP"), Qt::CaseInsensitive)
        != 0)
        return;
    Recordset rs = AbrirImpresion(
        QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ")
        + Sql(TextoCampo(origen)) + QStringLiteral("  ORDER BY ID"));
    if (!rs.Abierto() || rs.Eof())
        return;
    // Written before the lines are checked against the pending view, so the heading stands even
    // when none of them is pending.
    AgregaTituloSeccion(
        e, QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparación)"));
    for (; !rs.Eof(); rs.MoveNext()) {
        auto texto
            = [&](const char *campo) { return TextoCampo(rs.Valor(QString::fromLatin1(campo))); };
        SeguirSiFalla([&] {
            const bool pendiente
                = BdImpresion().ExisteRegistro(QStringLiteral("VT_V_MV_Insumos_NPPendiente"),
                    QStringLiteral("NP"), QStringLiteral("TC"), nullptr, 8,
                    QStringLiteral(" TC = 'NP' AND IDCOMPROBANTE = ") + Sql(texto("IdComprobante"))
                        + QStringLiteral(" AND IDARTICULO = ") + Sql(texto("IdArticulo")));
            // Leaves only this line's block; the loop continues with the next one.
            if (!pendiente)
                return;
            // Columna4 is fixed at "0" and the ordered quantity goes to CANTIDAD_ORIGEN instead:
            // an order line of 5 prints 0 with an origin quantity of 5. Amounts are taken as
            // stored, without the VAT step used for the voucher's own lines.
            std::vector<std::pair<QString, QString>> columnas = {
                {QStringLiteral("Columna1"), Sql(texto("IdArticulo").trimmed())},
                {QStringLiteral("Columna2"),
                    Sql(clsUtilidades::QuitarCaracteres(
                        texto("Descripcion").trimmed(), QStringLiteral("'")))},
                {QStringLiteral("Columna3"), Sql(texto("IdUnidad"))},
                {QStringLiteral("Columna4"), Sql(QStringLiteral("0"))},
                {QStringLiteral("Columna5"), Sql(FmtMoneda(texto("Importe"), -1, false))},
                {QStringLiteral("Columna6"), Sql(FmtMoneda(texto("Total"), -1, false))},
                {QStringLiteral("Columna7"), Sql(FmtMoneda(texto("Importe_S_IVA"), -1, false))},
                {QStringLiteral("Columna8"),
                    Sql(Imprimible(
                        clsUtilidades::QuitarCaracteres(texto("Nro_Lote"), QStringLiteral("|")))
                            .trimmed())},
            };
            ColumnasDeLinea(rs, columnas);
            columnas.push_back(
                {QStringLiteral("CANTIDAD_ORIGEN"), Sql(texto("Cantidad"), QStringLiteral("@"))});
            InsertarFila(e, QStringLiteral("IN"), columnas);
        });
    }
}
