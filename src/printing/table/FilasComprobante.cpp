/*
 * Writes the single rows of a voucher's print table and the values repeated on all its rows.
 * Observation texts come from V_MV_CPTE_Observ, chosen by kind and read in ID order. The functions
 * that add rows insert them one by one, while the updating ones change a column of AUX_MV_CPTE
 * wherever the row condition holds. Updates reach only rows already present, so they belong after
 * the inserts. Several functions do nothing when the state carries a task.
 */
#include "FilasComprobante.h"

#include "Configuracion.h"
#include "Formatos.h"
#include "GeneraAuxiliarComprobantes.h"
#include "Pasos.h"
#include "clsUtilidades.h"

#include <optional>

namespace {

// The text of the first observation of the kind, or nothing when the voucher has none.
std::optional<QString> Observacion(const EstadoAuxiliar &e, const QString &tipoObs)
{
    Recordset rs = AbrirImpresion(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ")
        + e.CondicionComprobante() + QStringLiteral(" AND Tipo_Obs = ") + Sql(tipoObs)
        + QStringLiteral(" ORDER BY ID"));
    // No observation is kept apart from an observation with empty text: the first gives nothing,
    // the second an empty string. A legend that exists but is empty therefore stays empty and does
    // not become ".".
    if (!rs.Abierto() || rs.Eof())
        return std::nullopt;
    return TextoCampo(rs.Valor(QStringLiteral("Observacion")));
}

// The header legend: its observation, or "." when there is none or it cannot be read.
QString Leyenda(const EstadoAuxiliar &e)
{
    QString leyenda = QStringLiteral(".");
    // The assignment happens only after the read has succeeded, so a failure keeps the ".".
    SeguirSiFalla([&] { leyenda = Observacion(e, QStringLiteral("EN")).value_or(leyenda); });
    return leyenda;
}

} // namespace

void AgregaEncabezado(const EstadoAuxiliar &e)
{
    if (!e.idTarea.isEmpty())
        return;
    const QString leyenda = Leyenda(e);
    InsertarFila(e, QString(), {{QStringLiteral("Encabezado"), Sql(leyenda)}});
}

void AgregaLineaEnBlanco(const EstadoAuxiliar &e)
{
    InsertarFila(e, QStringLiteral("3"), {});
}

void AgregaTituloSeccion(const EstadoAuxiliar &e, const QString &titulo)
{
    // Integer division places the title: a height of 5 gives position 2 with two spacers on each
    // side, a height of 4 gives two spacers above and one below.
    const int posicionTitulo = e.altoTitulo / 2;
    int posicion = 0;
    // The body runs before the height is tested, so a height of 0 still writes the title, at
    // position 0.
    do {
        if (posicion == posicionTitulo)
            InsertarFila(e, QStringLiteral("M"), {{QStringLiteral("Seccion"), Sql(titulo)}});
        else
            AgregaLineaEnBlanco(e);
        ++posicion;
    } while (posicion < e.altoTitulo);
}

void AgregaOtrosConceptos(const EstadoAuxiliar &e)
{
    if (!e.idTarea.isEmpty())
        return;
    // If the setting cannot be read, zero amounts are printed as numbers.
    bool ignoraCeros = false;
    SeguirSiFalla([&] {
        ignoraCeros = Cfg(QStringLiteral("IgnoraImportesCeroEnOC"))
                          .compare(QLatin1String("SI"), Qt::CaseInsensitive)
            == 0;
    });
    Recordset rs = AbrirImpresion(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ")
        + e.CondicionComprobante() + QStringLiteral(" AND Tipo_Obs = 'OC'  ORDER BY ID"));
    if (!rs.Abierto() || rs.Eof())
        return;
    // Written only once a first observation is known to exist, so the heading never stands without
    // data behind it.
    AgregaTituloSeccion(e, QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));
    // An empty amount column is the empty text, never the word NULL.
    const QString vacio = Sql(QString());
    for (; !rs.Eof(); rs.MoveNext()) {
        // A row whose values cannot be read or written is left out; the next rows still are.
        SeguirSiFalla([&] {
            // The letter is the last character of the voucher number. It decides Columna6 only:
            // with 121 stored as the amount and 100 as the amount without VAT, letter A shows 100
            // and the others 121, while Columna7 shows 100 for both.
            const bool letraA = TextoCampo(rs.Valor(QStringLiteral("IdComprobante")))
                                    .trimmed()
                                    .right(1)
                                    .compare(QLatin1String("A"), Qt::CaseInsensitive)
                == 0;
            const QString conIva = TextoCampo(rs.Valor(QStringLiteral("Importe")));
            const QString sinIva = TextoCampo(rs.Valor(QStringLiteral("Importe_S_IVA")));
            auto importe = [&](const QString &valor) {
                // Zero is judged on the parsed money value, not on the text, so "0" and "0,00"
                // need no separate cases.
                if (ignoraCeros && clsUtilidades::ValorMoneda(valor).EsCero())
                    return vacio;
                return Sql(FmtMoneda(valor, -1, false));
            };
            const QString texto = clsUtilidades::QuitarCaracteres(
                TextoCampo(rs.Valor(QStringLiteral("Observacion"))).trimmed(), QStringLiteral("'"));
            InsertarFila(e, QStringLiteral("OC"),
                {
                    {QStringLiteral("Columna1"), vacio},
                    {QStringLiteral("Columna2"), Sql(texto)},
                    {QStringLiteral("Columna3"), vacio},
                    {QStringLiteral("Columna4"), vacio},
                    {QStringLiteral("Columna5"), vacio},
                    {QStringLiteral("Columna6"), importe(letraA ? sinIva : conIva)},
                    {QStringLiteral("Columna7"), importe(sinIva)},
                    {QStringLiteral("Columna8"), vacio},
                    {QStringLiteral("Columna12"),
                        Sql(TextoCampo(rs.Valor(QStringLiteral("fechavj"))))},
                    {QStringLiteral("Columna13"),
                        Sql(TextoCampo(rs.Valor(QStringLiteral("NroViaje"))))},
                });
        });
    }
}

void AgregaPieDePagina(const EstadoAuxiliar &e)
{
    if (!e.idTarea.isEmpty())
        return;
    // Stays empty both when there is no footer observation and when reading it fails; either way
    // no row is added. An observation with empty text does add a row.
    std::optional<QString> pie;
    SeguirSiFalla([&] { pie = Observacion(e, QStringLiteral("PP")); });
    if (!pie)
        return;
    InsertarFila(e, QString(), {{QStringLiteral("PieDePagina"), Sql(*pie)}});
}

void ActualizaImporteEnLetras(const EstadoAuxiliar &e)
{
    // The leading blank is part of the stored value, even when the amount in words is empty.
    EjecutarImpresion(QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ")
        + Sql(QLatin1Char(' ') + e.importeEnLetras) + QStringLiteral(" WHERE ")
        + e.CondicionFilas());
}

void ActualizaEncabezado(const EstadoAuxiliar &e)
{
    if (!e.idTarea.isEmpty())
        return;
    // The legend is read from the observations again, not from the header row, so this works
    // whether or not that row was written.
    const QString leyenda = Leyenda(e);
    EjecutarImpresion(QStringLiteral("UPDATE AUX_MV_CPTE SET Encabezado = ") + Sql(leyenda)
        + QStringLiteral(" WHERE ") + e.CondicionFilas());
}

void ActualizaFormaDePago(const EstadoAuxiliar &e)
{
    // Only a unit that is no text at all skips the lookup; the key takes the unit without its
    // blanks ("   1" gives "FormaDePago_UN_1").
    const QString unidad = TextoCampo(e.Campo(QStringLiteral("UNegocio")));
    if (unidad.isEmpty())
        return;
    // At most 250 characters, without padding.
    const QString forma
        = CfgAux(QStringLiteral("FormaDePago_UN_") + unidad.trimmed()).trimmed().left(250);
    // Without a payment form the column keeps what it had instead of being overwritten with an
    // empty text.
    if (forma.isEmpty())
        return;
    EjecutarImpresion(QStringLiteral("UPDATE AUX_MV_CPTE SET FormaDePago = ") + Sql(forma)
        + QStringLiteral(" WHERE ") + e.CondicionFilas());
}
