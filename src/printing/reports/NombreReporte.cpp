/*
 * Chooses the report file for a voucher key and fills the list of four files, one for each copy.
 * The steps run in order and share local variables: the first finds out whether the voucher is
 * electronic, the second adjusts the key, the third looks the files up in TA_REPORTES, and the
 * last two may replace that choice for delivery notes and electronic vouchers. Later steps win, so
 * their order is part of the rule. Errors go to the handler, and what has been resolved so far is
 * returned.
 */
#include "NombreReporte.h"

#include "Carpetas.h"
#include "Configuracion.h"
#include "ErrorVB.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ResolverArchivoReporte.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Reads a row of TA_REPORTES by name; false when there is none.
bool FilaReportes(const QString &condicion, std::array<QString, 5> &columnas)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE ") + condicion, rs);
    // If several rows match, the first one returned is used. Without a row `columnas` is left as
    // it was, so callers must test the result before reading it.
    if (rs.Eof())
        return false;
    const char *nombres[] = {"Archivo", "Archivo2", "Archivo3", "Archivo4"};
    for (int i = 0; i < 4; ++i)
        columnas[i]
            = clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(nombres[i]))).toString();
    return true;
}

// A date as the database or an es-AR text gives it; ErrorVB 13 when it is none.
QDate Fecha(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    const QString texto = valor.toString().trimmed();
    // The ISO form is tried first, on ten characters so that a time after the date does no harm:
    // "2021-03-01 10:30" is read as 2021-03-01. A text such as "01/03/2021" fails there and goes
    // to the es-AR reader.
    QDate f = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!f.isValid()) {
        if (const auto d = clsUtilidades::LeerFechaEsAr(texto))
            f = d->date();
    }
    if (!f.isValid())
        throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No es una fecha: %1").arg(texto));
    return f;
}

// A forms folder as a setting or a business unit names it: a relative one is a folder of
// the program folder (as the current folder of a program started from its own folder).
QString CarpetaDeFormularios(const QString &carpeta)
{
    const QString t = carpeta.trimmed();
    // A blank folder must stay blank, since callers take that as none configured; joined to the
    // program folder it would look like a real one. A leading slash or backslash, or a drive such
    // as "C:", marks a path that is returned as given.
    if (t.isEmpty() || t.startsWith(u'/') || t.startsWith(u'\\') || (t.size() > 1 && t[1] == u':'))
        return carpeta;
    return Carpetas::Unir(Carpetas::Programa(), t);
}

QString CarpetaElectronicaConfigurada()
{
    // The machine's own setting goes before the general one: a machine called "caja1" looks for
    // "CAJA1_RUTA_FORMULARIOS_EFACTURA" first.
    const QString propia = Cfg(clsSistema::NombreEquipo().trimmed().toUpper()
        + QStringLiteral("_RUTA_FORMULARIOS_EFACTURA"))
                               .trimmed();
    if (!propia.isEmpty())
        return CarpetaDeFormularios(propia);
    return CarpetaDeFormularios(Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed());
}

bool EsVerdadero(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString NombreReporte(const QString &clave, const QString &estacion,
    std::array<QString, 4> &archivos, const QString &idComprobante)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    auto lit = [&](const QString &v) { return bd.FormatoSql(v, QStringLiteral("'")); };
    const QString id = idComprobante.trimmed();
    const qsizetype guion = clave.indexOf(QLatin1Char('-'));
    // "FC-A" gives "FC", and a key without a hyphen gives an empty type. It is taken from the key
    // as received, so "EEFC-E" still searches for electronic vouchers as "EEFC" although claveP is
    // shortened later.
    const QString tipo = guion < 0 ? QString() : clave.left(guion);
    QString claveP = clave;
    QString resultado;
    bool electronico = false;
    QVariant fechaCpte;
    bool primeraLlenoLista = false;
    // Holds claveP by reference, so the steps after "Clave" resolve with the shortened key.
    auto resolver = [&](const QString &archivo) { return ResolverArchivoReporte(archivo, claveP); };

    EjecutarPasos(
        {
            {QStringLiteral("Comprobante electronico"),
                [&] {
                    Recordset rs;
                    bd.AbrirRecordset(
                        QStringLiteral("select * from V_MV_CPTE_ELECTRONICOS WHERE TC=") + lit(tipo)
                            + QStringLiteral(" AND IDCOMPROBANTE=") + lit(id),
                        rs);
                    electronico = !rs.Eof();
                    if (electronico)
                        fechaCpte = rs.Valor(QStringLiteral("Fecha_CPTE"));
                }},
            {QStringLiteral("Clave"),
                [&] {
                    for (const char *e : {"EEFC-E", "EENC-E", "EEND-E"}) {
                        // Drops the first two letters: "EEFC-E" becomes "FC-E". The report lookup
                        // and the electronic form's name both use this shorter key.
                        if (clave.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
                            claveP = clave.mid(2);
                    }
                }},
            {QStringLiteral("Reportes"),
                [&] {
                    // With no station given, the first search is for a row of this machine and
                    // user, named like "CAJA1|ana|FC-A". With one given, the key alone is
                    // searched; the station's text is not part of the name.
                    const QString nombre = estacion.trimmed().isEmpty()
                        ? clsSistema::NombreEquipo() + QLatin1Char('|')
                            + clsSistema::NombreUsuario() + QLatin1Char('|') + claveP
                        : claveP;
                    std::array<QString, 5> fila;
                    if (FilaReportes(QStringLiteral("NOMBRE = ") + lit(nombre.trimmed()), fila)) {
                        resultado = resolver(fila[0]);
                        for (int i = 0; i < 4; ++i)
                            archivos[i] = resolver(fila[i]);
                        // Remembered for the electronic step, which leaves this choice in place
                        // when the voucher's point of sale has no business unit.
                        primeraLlenoLista = true;
                        return;
                    }
                    if (FilaReportes(QStringLiteral("NOMBRE = ") + lit(claveP.trimmed()), fila)) {
                        resultado = resolver(fila[0]);
                        archivos[0] = resolver(fila[0]);
                        // An empty column repeats the file before it, so a.rpt, blank, c.rpt,
                        // blank gives a, a, c, c. The station's row above resolves each column on
                        // its own instead.
                        for (int i = 1; i < 4; ++i)
                            archivos[i] = fila[i].isEmpty() ? archivos[i - 1] : resolver(fila[i]);
                        return;
                    }
                    // "LiqOpg" without a row of its own borrows the one for payment orders,
                    // whichever of the two names comes back first.
                    if (claveP.compare(QLatin1String("LiqOpg"), Qt::CaseInsensitive) == 0
                        && FilaReportes(
                            QStringLiteral("NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' "), fila)) {
                        resultado = resolver(fila[0]);
                        for (int i = 0; i < 4; ++i)
                            archivos[i] = resolver(fila[i]);
                        return;
                    }
                    // With no row at all, ResolverArchivoReporte gets an empty name and has only
                    // the key to go by.
                    resultado = resolver(QString());
                    for (int i = 0; i < 4; ++i)
                        archivos[i] = resolver(QString());
                }},
            {QStringLiteral("Remito"),
                [&] {
                    // Applies only to type "RM" with an id ending in "R"; any other voucher keeps
                    // the files found above.
                    if (tipo.trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) != 0
                        || !idComprobante.endsWith(QLatin1Char('R'), Qt::CaseInsensitive))
                        return;
                    const QString unidad
                        = bd.ObtenerValor(QStringLiteral("V_MV_CPTE"), idComprobante,
                                QStringLiteral("UNEGOCIO"), QStringLiteral("IDCOMPROBANTE"), 8,
                                QStringLiteral(" TC='RM' AND IDCOMPROBANTE=") + lit(idComprobante))
                              .toString();
                    if (unidad.trimmed().isEmpty())
                        return;
                    Recordset rs;
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=")
                            + lit(clsUtilidades::TextoAncho(unidad, 4)),
                        rs);
                    const QString ruta = rs.Eof() ? QString()
                                                  : CarpetaDeFormularios(clsUtilidades::ValorCampo(
                                                      rs.Valor(QStringLiteral("ruta_reporte")))
                                                                             .toString());
                    // A unit with its own folder settles the matter: even if RM-R.rpt is not
                    // there, the general folder is not tried and the earlier files stay.
                    if (!ruta.trimmed().isEmpty()) {
                        if (ExisteArchivoReporte(clsUtilidades::RutaConBarra(ruta.trimmed())
                                + QStringLiteral("RM-R.rpt")))
                            archivos.fill(
                                clsUtilidades::RutaConBarra(ruta) + QStringLiteral("RM-R.rpt"));
                        return;
                    }
                    // Here only the general setting is read, not the machine's own. The form
                    // replaces the earlier choice only if the file exists.
                    const QString carpeta = CarpetaDeFormularios(
                        Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed());
                    const QString remito
                        = clsUtilidades::RutaConBarra(carpeta) + QStringLiteral("RM-R.rpt");
                    if (!carpeta.isEmpty() && ExisteArchivoReporte(remito)) {
                        resultado = remito;
                        archivos.fill(remito);
                    }
                }},
            {QStringLiteral("Formulario electronico"),
                [&] {
                    if (!electronico)
                        return;
                    QString inicio = Cfg(QStringLiteral("FechaInicioeFacQR")).trimmed();
                    if (inicio.isEmpty())
                        inicio = QStringLiteral("01/03/2021");
                    QString carpeta;
                    // The first four characters of the id select the business unit by its point of
                    // sale. A unit marked `usaefc` that has a folder uses that folder; any other
                    // unit found uses the configured one. If no unit is found, the configured
                    // folder is used unless the station's own row was applied. Without an id there
                    // is nothing to search by, so the configured folder is used.
                    if (!id.isEmpty()) {
                        Recordset rs;
                        bd.AbrirRecordset(
                            QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV)=")
                                + lit(id.left(4).trimmed()),
                            rs);
                        if (!rs.Eof()) {
                            const QString ruta = CarpetaDeFormularios(
                                clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("ruta_reporte")))
                                    .toString()
                                    .trimmed());
                            if (EsVerdadero(rs.Valor(QStringLiteral("usaefc"))) && !ruta.isEmpty())
                                carpeta = ruta;
                            else
                                carpeta = CarpetaElectronicaConfigurada();
                        } else if (!primeraLlenoLista) {
                            carpeta = CarpetaElectronicaConfigurada();
                        }
                    } else {
                        carpeta = CarpetaElectronicaConfigurada();
                    }
                    // No folder means no electronic form, and the files from the earlier steps
                    // remain.
                    if (carpeta.isEmpty())
                        return;
                    QString nombre = clsUtilidades::RutaConBarra(carpeta) + QLatin1Char('e')
                        + claveP + QStringLiteral(".RPT");
                    // The name is "eFC-A.RPT" for key "FC-A", or "eFC-A_SINQR.RPT" when the
                    // voucher is dated before the start day; a voucher of that very day gets the
                    // plain name. A value that is not a date raises its error here, before the
                    // results are assigned, so going on keeps the earlier files.
                    if (Fecha(fechaCpte) < Fecha(inicio))
                        nombre.replace(QStringLiteral(".RPT"), QStringLiteral("_SINQR.RPT"),
                            Qt::CaseInsensitive);
                    resultado = resolver(nombre);
                    archivos.fill(resultado);
                }},
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("NombreReporte$"));
        });
    return resultado;
}
