/*
 * Writes the task section of a voucher's print into the rows that InsertarFila adds, working from
 * the voucher the state currently describes. The tasks view is read first, and each task gives a
 * short row and, when its long description is RTF, a second row under it. The work diary is read
 * only when a task filter is set and the tasks view gave nothing. Rows are written in ID order
 * after their heading, and a row that fails is skipped without stopping the ones after it.
 */
#include "FilasTareas.h"

#include "FilasComprobante.h"
#include "Formatos.h"
#include "GeneraAuxiliarComprobantes.h"
#include "Pasos.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {

// Chooses the wording of the heading: PR and OT announce work to be done, other types work already
// done.
bool EsTrabajo(const EstadoAuxiliar &e)
{
    const QString t = e.TipoCorto();
    return t.compare(QLatin1String("PR"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0;
}

QString Tiempo(const EstadoAuxiliar &e, const QVariant &minutos)
{
    // Only OT hides its time: a PR still shows it with the same switch on. The column gets six
    // blanks rather than an empty text.
    if (e.horasOcultas && e.TipoCorto().compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0)
        return QString(6, u' ');
    return MinutosAHoras(minutos);
}

// Looks for the RTF opening anywhere in the text, so it need not be at the very start.
bool EsRtf(const QString &texto)
{
    return texto.contains(QLatin1String("{\\rtf1\\ansi"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("{\\rtf1\\fbidis"), Qt::CaseInsensitive);
}

} // namespace

QString ConvierteAcentosRTF(QString &texto)
{
    static const std::pair<const char *, const char *> cambios[]
        = {{"\\'e1", "á"}, {"\\'e9", "é"}, {"\\'ed", "í"}, {"\\'f3", "ó"}};
    // The hexadecimal digits match in either case, so both \'f3 and \'F3 become "ó":
    // "instalaci\'f3n" is left as "instalación".
    for (const auto &[escape, letra] : cambios)
        texto.replace(QLatin1String(escape), QString::fromUtf8(letra), Qt::CaseInsensitive);
    texto.replace(QStringLiteral("ú"), QStringLiteral("u"));
    texto.replace(QStringLiteral("Ú"), QStringLiteral("u"));
    return texto;
}

void AgregaFilasTareas(const EstadoAuxiliar &e)
{
    // CondicionComprobante brings its own WHERE, so the task filter can be joined with AND.
    QString consulta = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS ") + e.CondicionComprobante();
    if (!e.idTarea.isEmpty())
        consulta += QStringLiteral(" AND idtarea = ") + Sql(e.idTarea);
    Recordset rs = AbrirImpresion(consulta + QStringLiteral(" ORDER BY ID"));
    const QString titulo = EsTrabajo(e) ? QStringLiteral("Detalles de Tareas a Realizar")
                                        : QStringLiteral("Detalles de Tareas Realizadas");
    // A query that could not be opened leaves the recordset closed and is treated like one with no
    // tasks.
    if (rs.Abierto() && !rs.Eof()) {
        AgregaTituloSeccion(e, titulo);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto texto = [&](const char *campo) {
                return TextoCampo(rs.Valor(QString::fromLatin1(campo)));
            };
            const QString codigo = texto("IDTAREA").trimmed();
            // A task whose time or amounts cannot be written is left out.
            bool escrita = false;
            // Stays false both when a value fails to convert and when the insert does not run, and
            // the long description below depends on it.
            SeguirSiFalla([&] {
                escrita = InsertarFila(e, QStringLiteral("TA"),
                    {
                        {QStringLiteral("Columna1"), Sql(codigo)},
                        {QStringLiteral("Columna2"),
                            Sql(clsUtilidades::QuitarCaracteres(
                                texto("Descripcion").trimmed(), QStringLiteral("'")))},
                        {QStringLiteral("Columna3"), Sql(QStringLiteral(" "))},
                        {QStringLiteral("Columna4"),
                            Sql(Tiempo(e, rs.Valor(QStringLiteral("Horas"))))},
                        {QStringLiteral("Columna5"), Sql(FmtMoneda(texto("ValorHora"), -1, false))},
                        {QStringLiteral("Columna6"), Sql(FmtMoneda(texto("Total"), -1, false))},
                        {QStringLiteral("Columna7"),
                            Sql(FmtMoneda(texto("valorHora_S_Iva"), -1, false))},
                    });
            });
            // A step of its own, so a long description that fails does not undo the task row
            // already written. Its time is a blank-free "0" and its amounts are "0" too, as the
            // real ones are in the row above.
            SeguirSiFalla([&] {
                QString larga = texto("descripcionadicional");
                if (!escrita || !EsRtf(larga.trimmed()))
                    return;
                InsertarFila(e, QStringLiteral("TA"),
                    {
                        {QStringLiteral("Columna1"), Sql(codigo)},
                        {QStringLiteral("Columna2"), Sql(ConvierteAcentosRTF(larga))},
                        {QStringLiteral("Columna3"), Sql(QString())},
                        {QStringLiteral("Columna4"), Sql(QStringLiteral("0"))},
                        {QStringLiteral("Columna5"), Sql(QStringLiteral("0"))},
                        {QStringLiteral("Columna6"), Sql(QStringLiteral("0"))},
                        {QStringLiteral("Columna7"), Sql(QStringLiteral("0"))},
                    });
            });
        }
        // Tasks were found, so the diary is not read and the two sources never mix in one section.
        return;
    }
    // Without a filter, a voucher with no tasks gets no heading either.
    if (e.idTarea.isEmpty())
        return;

    Recordset diarios
        = AbrirImpresion(QStringLiteral("SELECT * FROM V_MV_DIARIOS ") + e.CondicionComprobante()
            + QStringLiteral(" AND idtarea = ") + Sql(e.idTarea) + QStringLiteral(" ORDER BY ID"));
    // Written before the entries are looked at, so the heading appears even when the diary has
    // none for the task.
    AgregaTituloSeccion(e, titulo);
    for (; diarios.Abierto() && !diarios.Eof(); diarios.MoveNext()) {
        auto texto = [&](const char *campo) {
            return TextoCampo(diarios.Valor(QString::fromLatin1(campo)));
        };
        // A diary entry whose texts or time cannot be read or written is left out.
        SeguirSiFalla([&] {
            const QString descripcion = texto("Descripcion").trimmed();
            const QString observaciones = texto("Observaciones");
            QString detalle = clsUtilidades::QuitarCaracteres(descripcion, QStringLiteral("'"));
            // The test uses the converted remarks, but the row gets them as they were read. When
            // they convert to nothing, the plain description stands alone.
            if (!clsUtilidades::ConvertirTexto(observaciones.trimmed()).isEmpty()) {
                // Remarks with an apostrophe keep the description's own apostrophes too.
                const QString d = observaciones.contains(u'\'') ? descripcion : detalle;
                detalle = QStringLiteral("{\\rtf1\\ansi ") + d + QStringLiteral("\r\n ")
                    + observaciones;
            }
            InsertarFila(e, QStringLiteral("TA"),
                {
                    {QStringLiteral("Columna1"), Sql(texto("IDTAREA").trimmed())},
                    {QStringLiteral("Columna2"), Sql(detalle)},
                    {QStringLiteral("Columna3"), Sql(QStringLiteral(" "))},
                    {QStringLiteral("Columna4"),
                        Sql(Tiempo(e, diarios.Valor(QStringLiteral("Minutos"))))},
                    {QStringLiteral("Columna5"), Sql(QStringLiteral("0"))},
                    {QStringLiteral("Columna6"), Sql(QStringLiteral("0"))},
                    {QStringLiteral("Columna7"), Sql(QStringLiteral("0"))},
                });
        });
    }
}
