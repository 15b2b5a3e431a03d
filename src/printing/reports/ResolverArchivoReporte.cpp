/*
 * Turns a configured or composed report name into the path to print with, and remembers for the
 * session which missing files the operator has heard of. Resolution fills an empty name from the
 * key, completes a name without extension, then tests the file and falls back on the key's form.
 * The guard objects only count open print requests; the missing-file check reads that count and
 * the list. A guard must therefore be alive before the first name is resolved, or repeated
 * messages are not held back.
 */
#include "ResolverArchivoReporte.h"

#include "Carpetas.h"
#include "EstadoInicio.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The files the operator was told about during the print request under way.
struct EstadoAvisos
{
    // Depth of nested print requests; at zero no name is remembered.
    int abiertos = 0;
    QStringList avisados;
};

EstadoAvisos &Avisos()
{
    return Sesion::Actual().Modulo<EstadoAvisos>();
}

// Quotes, outer blanks and letter case do not make a different file here. Separators are left as
// they are, so the same path written with "\" and with "/" counts as two names.
QString ClaveAviso(const QString &archivo)
{
    return QString(archivo).remove(QLatin1Char('"')).trimmed().toUpper();
}

// True when the voucher type is a purchase type.
bool EsDeCompras(const QString &codigo)
{
    bool compras = false;
    // A failed lookup leaves the answer false, so the type is treated as not being a purchase
    // type.
    SeguirSiFalla([&] {
        compras = Sesion::Actual()
                      .gBD()
                      .ObtenerValor(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("SISTEMA"),
                          QStringLiteral("Codigo"), 8)
                      .toString()
                      .trimmed()
                      .compare(QLatin1String("Compras"), Qt::CaseInsensitive)
            == 0;
    });
    return compras;
}

// The default form of a key with a "-" at `posicion` (0-based) in a key of that length
// plus 2: its first characters + ".RPT", or empty when that file is missing.
bool FormaDelTipo(const QString &carpeta, const QString &clave, int largo, QString &nombre)
{
    // The length test comes first because it keeps the index in range. With `largo` 4, "FC-A" has
    // its dash at index 2 and gives "FC.RPT"; 5 and 6 serve types of three and four characters.
    if (clave.size() != largo || clave[largo - 2] != QLatin1Char('-'))
        return false;
    nombre = carpeta + clave.left(largo - 2) + QStringLiteral(".RPT");
    if (!ExisteArchivoReporte(nombre))
        nombre.clear();
    // True means that the key has this shape, even when the form is missing and the name was
    // cleared. The caller then skips the other lengths and the purchase test on the whole key, and
    // goes on to test the type alone.
    return true;
}

} // namespace

AvisosDeImpresion::AvisosDeImpresion()
{
    ++Avisos().abiertos;
}

AvisosDeImpresion::~AvisosDeImpresion()
{
    EstadoAvisos &a = Avisos();
    // With two nested guards the first destructor leaves the count at 1 and keeps the list; the
    // second brings it to 0 and clears it.
    if (--a.abiertos <= 0) {
        a.abiertos = 0;
        a.avisados.clear();
    }
}

bool AvisarArchivoFaltante(const QString &archivo)
{
    EstadoAvisos &a = Avisos();
    if (a.abiertos == 0)
        return true;
    const QString clave = ClaveAviso(archivo);
    if (a.avisados.contains(clave))
        return false;
    a.avisados << clave;
    return true;
}

QString CarpetaDeReportes()
{
    return clsUtilidades::RutaConBarra(Sesion::Actual().Modulo<EstadoInicio>().RutaReportes);
}

bool ExisteArchivoReporte(const QString &ruta)
{
    QString limpia = ruta;
    limpia.remove(QLatin1Char('"'));
    limpia.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (limpia.endsWith(QLatin1Char(' ')))
        limpia.chop(1);
    if (limpia.isEmpty())
        return false;
    const QFileInfo info(limpia);
    const QString hallado = Carpetas::BuscarArchivo(info.path(), info.fileName());
    // The search result is checked again because a folder of that name must not pass as a report.
    if (!QFileInfo(hallado).isFile())
        return false;
    // Opening proves that the file can be read, not just that it exists; the handle closes when
    // `f` goes out of scope.
    QFile f(hallado);
    return f.open(QIODevice::ReadOnly);
}

QString ResolverArchivoReporte(const QString &archivo, const QString &clave)
{
    const QString p = CarpetaDeReportes();
    QString nombre = archivo;
    if (nombre.isEmpty()) {
        nombre = p + clave + QStringLiteral(".rpt");
        if (!ExisteArchivoReporte(nombre)) {
            if (!FormaDelTipo(p, clave, 4, nombre) && !FormaDelTipo(p, clave, 5, nombre)
                && !FormaDelTipo(p, clave, 6, nombre))
                nombre = EsDeCompras(clave) ? p + QStringLiteral("CpteCompras.RPT") : QString();
            if (nombre.isEmpty()) {
                // The part before the dash is the voucher type: "OPG-X" is looked up as "OPG".
                const qsizetype guion = clave.indexOf(QLatin1Char('-'));
                const QString tipo = guion < 0 ? clave : clave.left(guion);
                if (EsDeCompras(tipo))
                    nombre = p + QStringLiteral("CpteCompras.RPT");
            }
        }
    }
    // A quoted name counts by what it names.
    if (!QString(nombre)
             .remove(QLatin1Char('"'))
             .trimmed()
             .endsWith(QLatin1String(".RPT"), Qt::CaseInsensitive))
        nombre = p + nombre + QStringLiteral(".rpt");
    if (!ExisteArchivoReporte(nombre)) {
        const QString sustituto = p + clave + QStringLiteral(".rpt");
        // The call both asks and records, so a second copy with the same missing file gets no
        // message but still takes the substitute below.
        if (AvisarArchivoFaltante(nombre)) {
            // The substitute is named in this message: it is not reported missing again.
            AvisarArchivoFaltante(sustituto);
            Dialogos().MsgBox(QStringLiteral("No se encuentra el Archivo ") + nombre
                    + QStringLiteral(" (") + clave + QStringLiteral(")")
                    + QStringLiteral(" por favor verifique la configuración de Reportes")
                    + QStringLiteral("\r\n")
                    + QStringLiteral(" Se tomara en su lugar el formulario ") + sustituto,
                vb::Critical | vb::OKOnly, QStringLiteral("Aviso al Operador"));
        }
        nombre = sustituto;
    }
    return nombre;
}
