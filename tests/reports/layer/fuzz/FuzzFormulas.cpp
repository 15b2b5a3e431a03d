// One input, read as UTF-8, through every reader of the report layer that takes outside
// text. Each may refuse it (ErrorVB, its message for the operator); none may hang, crash or
// let anything other than a refusal out.

#include "ErrorVB.h"
#include "FormulaSeleccion.h"
#include "FormulasReporte.h"
#include "TextoRtf.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

void Formula(const QString &texto, bool conFormulas)
{
    try {
        const FormulaSeleccion f = FormulaSeleccion::Analizar(texto, conFormulas);
        f.Campos();
        f.Evaluar([](const QString &tabla, const QString &campo, bool) {
            return QVariant(tabla.size() % 2 == 0 ? campo : QString::number(campo.size()));
        });
        QVariantList parametros;
        f.Sql([](const QString &tabla, const QString &campo) { return tabla + u'.' + campo; },
            parametros);
    } catch (const ErrorVB &) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto
        = QString::fromUtf8(reinterpret_cast<const char *>(datos), static_cast<qsizetype>(largo));
    Formula(texto, false);
    Formula(texto, true);
    try {
        OrdenReporte::Analizar(texto.split(u'\n'));
    } catch (const ErrorVB &) { }
    FormulasReporte::Combinar(texto.split(u'\n'), {});
    RtfATexto(texto);
    return 0;
}
