/*
 * Carries the dispatcher's calls to the session's report layer, fetched through Reportes() on each
 * call. It holds no state of its own: destination, printer and state stay in that layer, so they
 * must be set before the run they are meant for.
 */
#include "ComponenteReportes.h"

#include "ResolverArchivoReporte.h"
#include "Sesion.h"
#include "clsReportes.h"

#include <QFileInfo>

short ComponenteReportesPrograma::AsignarFormulas(const QStringList &formulas)
{
    return Reportes().AsignarFormulas(formulas);
}

int ComponenteReportesPrograma::Destino() const
{
    return Reportes().Destino;
}

void ComponenteReportesPrograma::FijarDestino(int destino)
{
    Reportes().Destino = destino;
}

void ComponenteReportesPrograma::FijarImpresora(const QString &nombre, const QString &puerto)
{
    Reportes().NombreImpresora = nombre;
    Reportes().DispositivoImpresora = nombre;
    Reportes().PuertoImpresora = puerto;
}

void ComponenteReportesPrograma::FijarEstado(int estado)
{
    Reportes().Estado = estado;
}

void ComponenteReportesPrograma::Imprimir(const QString &archivo, const QStringList &orden,
    const QString &seleccion, const QStringList &formulas, const QStringList &subreportes)
{
    // Positions past the end of a list become null texts, so callers may pass {} or only the first
    // few: four formulas leave f(4) null.
    auto f = [&](int i) { return i < formulas.size() ? formulas.at(i) : QString(); };
    auto s = [&](int i) { return i < subreportes.size() ? subreportes.at(i) : QString(); };
    // The connection text is not handed over: the layer reads on the session's connection.
    Reportes().Imprimir(
        archivo, orden, seleccion, QString(), f(0), f(1), f(2), f(3), f(4), s(0), s(1), s(2));
}

bool ComponenteReportesPrograma::Existe(const QString &archivo) const
{
    // A blank name counts as missing before either lookup. Otherwise the name is tried as given,
    // then as the path the layer resolves.
    if (archivo.trimmed().isEmpty())
        return false;
    return ExisteArchivoReporte(archivo) || QFileInfo(Reportes().ArchivoReporte(archivo)).isFile();
}
