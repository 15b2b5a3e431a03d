/*
 * Sends a prepared print job to its destination and decides how many runs it takes and with which
 * form. DestinosYCopias settles formulas, destination and printer on the report component, then
 * hands the job to the order printer, to the loop over copies or to a single run. The runs share
 * the job object, whose order and selection go into each report call. Work that can fail goes
 * through the job's Paso, under the name of the step.
 */
#include "ComponenteReportes.h"
#include "Configuracion.h"
#include "ImprimeEnComandera.h"
#include "ImprimirComprobante.h"
#include "ResolverArchivoReporte.h"
#include "ServicioDialogos.h"
#include "TrabajoImpresion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Counts from 1; 0 or less gives a null text, and any copy from the third on is "TRIPLICADO".
QString NombreCopia(int contador)
{
    if (contador <= 0)
        return {};
    if (contador == 1)
        return QStringLiteral("ORIGINAL");
    if (contador == 2)
        return QStringLiteral("DUPLICADO");
    return QStringLiteral("TRIPLICADO");
}

void FaltaArchivo(const QString &archivo)
{
    // A file already named to the operator in this request is not named again.
    if (!AvisarArchivoFaltante(archivo))
        return;
    Dialogos().MsgBox(QStringLiteral("No se encuentra el Formulario ") + archivo, vb::Information,
        QStringLiteral("Atención"));
}

// The order matters, since the texts are handed over by position as f1 to f5. Only the company
// name is built here; the other four go as the job holds them.
QStringList FormulasT3(const TrabajoImpresion &t)
{
    return {QStringLiteral("Empresa='")
            + Cfg(QStringLiteral("Nombre"), nullptr, QStringLiteral("DATOS")) + '\'',
        t.textoDireccion, t.textoLocalidad, t.textoCodigoPostal, t.textoTelefono};
}

// The form's address fields carry other data here: Localidad shows the gross income number,
// Direccion the start of activities, Encabezado the address and CodigoPostal the copy name. With
// blancoFinal a space follows the closing quote, as in "CodigoPostal='ORIGINAL' ".
QStringList FormulasElectronicas(const TrabajoImpresion &t, const QString &copia, bool blancoFinal)
{
    return {QStringLiteral("NombreEmpresa='") + t.empresa.razonSocial + '\'',
        QStringLiteral("Localidad='Ingresos Brutos: ") + t.empresa.ingresosBrutos + '\'',
        QStringLiteral("Direccion='Inicio de Actividades: ") + t.empresa.inicioActividades + '\'',
        QStringLiteral("Encabezado='") + t.empresa.domicilio + '\'',
        QStringLiteral("CodigoPostal='") + copia + (blancoFinal ? "' " : "'")};
}

// The loop over copies counts NCCP as a purchase and the single run does not, so there NCCP falls
// through to the later branches.
bool EsCompra(const QString &tc, bool conNccp)
{
    if (conNccp && tc.compare(QStringLiteral("NCCP"), Qt::CaseInsensitive) == 0)
        return true;
    return EnLista(tc, {"RMC", "OC", "FCC", "NCC", "LNCC", "NDC", "LNDC", "FPC"});
}

// The null text in the middle holds the second place, so that RP_CpteObs reaches the report layer
// as the third sub-report.
const QStringList SubCompras{QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")};

void Copias(TrabajoImpresion &t)
{
    // Both values live across copies: the place in the list of forms, and the form of the copy
    // before, which the screen check below compares with. Each path that ends a copy must update
    // anterior.
    int posicion = 0;
    QString anterior;
    for (int contador = 1; contador <= t.copias; ++contador) {
        const QString copia = NombreCopia(contador);
        // Chosen again for each copy because ComandaPorFiltros, at the end of an NP copy, calls
        // FijarImpresora with other printers.
        if (t.reportes->Destino() == ComponenteReportes::DestinoImpresora())
            t.FijarImpresora(t.impresora, QStringLiteral("Impresora de la copia"),
                t.nombreImpresora, t.puertoImpresora);
        // The place goes 1, 2, 3, 4 and then stays, so a fifth copy uses archivos[3] again and the
        // index never leaves the list. It advances even when a copy is skipped.
        posicion = std::min(posicion + 1, 4);
        const QString archivo = t.archivos[posicion - 1];
        if (EnLista(t.tc, {"T3", "LQ"})) {
            if (!t.reportes->Existe(archivo))
                FaltaArchivo(archivo);
            else
                t.Paso(QStringLiteral("Copia"), [&] {
                    t.reportes->Imprimir(archivo, *t.orden, *t.seleccion, FormulasT3(t), {});
                });
            anterior = archivo;
            continue;
        }
        // Withholding certificates and the customer's stock form run the report itself, so
        // that is the file that must be there (the copies' list is empty for them).
        const bool delReporte
            = EnLista(t.claveReporte, {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS", "STK5CLIENTE"});
        const QString aCorrer = delReporte ? t.reporte : archivo;
        if (!t.reportes->Existe(aCorrer)) {
            FaltaArchivo(aCorrer);
            anterior = archivo;
            continue;
        }
        // On screen, a form equal to that of the copy just before is not shown twice: forms A, A,
        // B show A and B, while A, B, A shows all three. Other destinations run every copy. An
        // empty name never counts as a repeat.
        if (t.reportes->Destino() == ComponenteReportes::DestinoPantalla() && !anterior.isEmpty()
            && anterior.compare(archivo, Qt::CaseInsensitive) == 0) {
            anterior = archivo;
            continue;
        }
        bool ultimaFila = false;
        t.Paso(QStringLiteral("Copia"), [&] {
            const QString tipo = t.tc.trimmed();
            // The first match wins, so the order is part of the rule: a purchase or payment
            // voucher takes its own branch even when the job is electronic.
            if (EsCompra(t.tc, true))
                t.reportes->Imprimir(archivo, *t.orden, *t.seleccion, {}, SubCompras);
            else if (delReporte)
                t.reportes->Imprimir(t.reporte, *t.orden, *t.seleccion, {}, {});
            else if (EnLista(tipo, {"OPG", "PG"})
                && Cfg(QStringLiteral("ImpresionPagosConSubReporte"), nullptr,
                       QStringLiteral("DATOS"))
                        .compare(QStringLiteral("SI"), Qt::CaseInsensitive)
                    == 0)
                t.reportes->Imprimir(
                    archivo, *t.orden, *t.seleccion, {}, {QStringLiteral("OPGSR")});
            else if (EnLista(tipo, {"OPG", "PG"}))
                t.reportes->Imprimir(archivo, *t.orden, *t.seleccion, {}, {});
            else if (IgualTexto(t.tc, QStringLiteral("OP")))
                t.reportes->Imprimir(
                    archivo, *t.orden, *t.seleccion, {}, {QStringLiteral("opSub")});
            else if (t.electronico)
                t.reportes->Imprimir(
                    archivo, *t.orden, *t.seleccion, FormulasElectronicas(t, copia, true), {});
            else {
                // Set before the run, so if that run fails and the step is passed over, the split
                // by printer below still takes place. An electronic NP never gets here and is not
                // split.
                ultimaFila = true;
                t.reportes->Imprimir(archivo, *t.orden, *t.seleccion,
                    {QString(), QString(), QString(),
                        QStringLiteral("Encabezado = '") + copia + '\''},
                    {});
            }
        });
        if (ultimaFila && IgualTexto(t.tc, QStringLiteral("NP")))
            ComandaPorFiltros(t, archivo, copia);
        anterior = archivo;
    }
}

// Runs the job's own form once, whatever the number of copies, and with no copy name in the
// heading.
void CorridaUnica(TrabajoImpresion &t)
{
    const QString archivo = t.formulario;
    if (EnLista(t.tc, {"T3", "LQ"})) {
        if (!t.reportes->Existe(archivo))
            FaltaArchivo(archivo);
        else
            t.Paso(QStringLiteral("Corrida"),
                [&] { t.reportes->Imprimir(archivo, *t.orden, *t.seleccion, FormulasT3(t), {}); });
        return;
    }
    const bool delReporte = EnLista(t.reporte, {"RETIGAN", "RETIBR", "RETIVA", "STK5CLIENTE"});
    if (!t.reportes->Existe(delReporte ? t.reporte : archivo)) {
        FaltaArchivo(delReporte ? t.reporte : archivo);
        return;
    }
    t.Paso(QStringLiteral("Corrida"), [&] {
        if (EsCompra(t.tc, false))
            t.reportes->Imprimir(archivo, *t.orden, *t.seleccion, {}, SubCompras);
        else if (delReporte)
            t.reportes->Imprimir(t.reporte, *t.orden, *t.seleccion, {}, {});
        else if (t.electronico)
            t.reportes->Imprimir(
                archivo, *t.orden, *t.seleccion, FormulasElectronicas(t, QString(), false), {});
        else
            t.reportes->Imprimir(archivo, *t.orden, *t.seleccion, {}, {});
    });
}

// Compares the running program's file name, without folder or extension and ignoring case.
bool EnProgramaDiferido()
{
    return QFileInfo(QCoreApplication::applicationFilePath())
               .completeBaseName()
               .compare(QString::fromUtf8(ProgramaImpresionDiferida), Qt::CaseInsensitive)
        == 0;
}

} // namespace

void DestinosYCopias(TrabajoImpresion &t)
{
    t.Paso(QStringLiteral("Formulas"), [&] { t.reportes->AsignarFormulas(t.formulas); });
    t.Paso(QStringLiteral("Destino"), [&] {
        // -1 asks for the default destination; any other value is used as it came. A default text
        // that matches none of these gives 0, the screen. The result is written through the
        // pointer, so the job's owner sees the destination chosen.
        if (*t.destino == -1) {
            const QString &d = t.destinoDefecto;
            if (IgualTexto(d, QStringLiteral("Pantalla"))
                || IgualTexto(d, QStringLiteral("Ninguno")))
                *t.destino = static_cast<short>(ComponenteReportes::DestinoPantalla());
            else if (IgualTexto(d, QStringLiteral("Impresora")))
                *t.destino = static_cast<short>(ComponenteReportes::DestinoImpresora());
            else if (IgualTexto(d, QStringLiteral("E-M@ail")))
                *t.destino = static_cast<short>(ComponenteReportes::DestinoMail());
            else
                *t.destino = 0;
        }
        t.reportes->FijarDestino(*t.destino);
    });
    if (t.reportes->Destino() == ComponenteReportes::DestinoImpresora())
        t.FijarImpresora(
            t.impresora, QStringLiteral("Impresora"), t.nombreImpresora, t.puertoImpresora);
    // Zero means one copy. A negative count is left alone, and the loop over copies then runs
    // nothing.
    if (t.copias == 0)
        t.copias = 1;
    const QString &d = t.destinoDefecto;
    // These defaults produce no output here, though formulas, destination and printer have been
    // set already. The fiscal controller text, colon included, does print when the deferred print
    // program is the one running.
    const bool sinSalida = IgualTexto(d, QStringLiteral("Selectivo"))
        || (IgualTexto(d, QStringLiteral("Controlador Fiscal:")) && !EnProgramaDiferido());
    if (!sinSalida) {
        // The word may stand anywhere in the default, and the whole text is passed on as the
        // destination.
        if (d.contains(QStringLiteral("Comandera"), Qt::CaseInsensitive)) {
            t.Paso(QStringLiteral("Comandera"), [&] {
                QString tipo = t.tc;
                bool cocina = false, barra = false;
                // Types that begin with PE are sent as plain "PE", and the flags keep the
                // difference: PECO sets cocina, PEBA and PEBR set barra, and others set neither.
                if (t.tc.left(2).compare(QStringLiteral("PE"), Qt::CaseInsensitive) == 0) {
                    tipo = QStringLiteral("PE");
                    cocina = IgualTexto(t.tc, QStringLiteral("PECO"));
                    barra = EnLista(t.tc, {"PEBA", "PEBR"});
                }
                // A function supplied in the job's services takes the place of the real order
                // printer.
                if (t.servicios->comandera)
                    t.servicios->comandera(tipo, t.idComprobante, d, cocina, barra);
                else
                    ImprimeEnComandera(tipo, t.idComprobante, d, cocina, barra);
            });
        } else if (t.formulario.trimmed().isEmpty()
            || IgualTexto(t.formulario.trimmed(), QStringLiteral("Todos"))) {
            Copias(t);
        } else {
            CorridaUnica(t);
        }
    }
    // Set also when the job had no output, since the branches above all come back here.
    t.reportes->FijarEstado(30);
}
