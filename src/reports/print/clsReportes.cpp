/*
 * Runs a report as a fixed chain: layout file, formulas, rows, page layout, title, then one branch
 * chosen by Destino. The public Imprimir does all of this and leaves printer output to the private
 * overload, which picks the queue. Formulas, output options, printer name and destination are
 * members that stay in force between runs, so a caller sets them before the run that needs them.
 * Preview and printers have working defaults from the constructor, while the mail destination
 * fails until FijarEnvioCorreo supplies a function.
 */
#include "clsReportes.h"

#include "Carpetas.h"
#include "DatosReporte.h"
#include "DisenoReporte.h"
#include "ErrorVB.h"
#include "EstadoInicio.h"
#include "ImpresionReporte.h"
#include "ImpresorasReporte.h"
#include "MaquetadorReporte.h"
#include "SalidasReporte.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "VistaPreviaReporte.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace {

const QString kOrigen = QStringLiteral("clsReportes");

[[noreturn]] void Error(int numero, const QString &texto)
{
    throw ErrorVB(numero, texto, kOrigen);
}

} // namespace

clsReportes::clsReportes()
    : vista_(std::make_unique<VistaPreviaQt>())
    , impresoras_(std::make_unique<ImpresorasSistema>())
{ }

// Defined here because the header only forward-declares the preview and printer interfaces, and
// unique_ptr needs the complete types to delete them.
clsReportes::~clsReportes() = default;

short clsReportes::AsignarFormulas(const QStringList &formulas)
{
    formulas_ = formulas;
    // Combining with an empty run list only serves the count. The raw entries are what is kept,
    // since each run combines them again with its own f1 to f5.
    return static_cast<short>(FormulasReporte::Combinar(formulas_, {}).Cantidad());
}

void clsReportes::AsignarOpcion(const QString &opcion, const QVariant &valor)
{
    if (opcion.compare(QLatin1String("PrintFileName"), Qt::CaseInsensitive) == 0) {
        archivoSalida_ = valor.toString();
    } else if (opcion.compare(QLatin1String("PrintFileType"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        // Going through text accepts a number or its digits alike: 31 and " 31 " both give 31. A
        // text such as "pdf" raises the error before tipoSalida_ changes, so the former type
        // stays.
        const int tipo = valor.toString().trimmed().toInt(&ok);
        if (!ok)
            Error(ErrorVB::LlamadaNoValida,
                QStringLiteral("Tipo de archivo de reporte no válido: %1").arg(valor.toString()));
        tipoSalida_ = tipo;
    } else {
        Error(ErrorVB::LlamadaNoValida,
            QStringLiteral("Opción de reporte desconocida: %1").arg(opcion));
    }
}

QVariant clsReportes::Opcion(const QString &opcion) const
{
    if (opcion.compare(QLatin1String("PrintFileName"), Qt::CaseInsensitive) == 0)
        return archivoSalida_;
    if (opcion.compare(QLatin1String("PrintFileType"), Qt::CaseInsensitive) == 0)
        return tipoSalida_;
    // An unknown name reads as an invalid QVariant, while AsignarOpcion raises an error for it.
    return {};
}

QString clsReportes::ArchivoReporte(const QString &archivo) const
{
    QString nombre = archivo.trimmed();
    // Quotes go before the suffix test, since a closing quote would hide an existing ".rpt". With
    // the slashes turned, Ventas\Diario becomes Ventas/Diario.rpt.
    nombre.remove(QLatin1Char('"'));
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!nombre.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        nombre += QStringLiteral(".rpt");
    // The search takes a folder and a name below it, so /rep/Ventas.rpt is passed as the folder
    // "/" and the name rep/Ventas.rpt.
    if (QDir::isAbsolutePath(nombre))
        return Carpetas::BuscarArchivo(QStringLiteral("/"), nombre.mid(1));
    QString carpeta = RutaReportes;
    if (carpeta.isEmpty())
        carpeta = Sesion::Actual().Modulo<EstadoInicio>().RutaReportes;
    return Carpetas::BuscarArchivo(carpeta, nombre);
}

void clsReportes::Imprimir(const QString &archivo, const QStringList &orden,
    const QString &seleccion, const QString &conexion, const QString &f1, const QString &f2,
    const QString &f3, const QString &f4, const QString &f5, const QString &subreporte1,
    const QString &subreporte2, const QString &subreporte3)
{
    // The connection text is the caller's business: the run reads through the session's
    // open connection, so the text (with its password) is neither used nor kept.
    Q_UNUSED(conexion);

    const DisenoReporte diseno = DisenoReporte::Cargar(ArchivoReporte(archivo));
    QStringList deLaCorrida;
    // The test is for null, not for empty: QString() is skipped, while a non-null empty text still
    // goes to Combinar.
    for (const QString *f : {&f1, &f2, &f3, &f4, &f5}) {
        if (!f->isNull())
            deLaCorrida << *f;
    }
    const FormulasReporte formulas = FormulasReporte::Combinar(formulas_, deLaCorrida);
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    const DatosReporte datos = LeerDatosReporte(bd, diseno, seleccion, orden);
    SubreportesReporte subreportes;
    for (const QString *s : {&subreporte1, &subreporte2, &subreporte3}) {
        if (!s->trimmed().isEmpty())
            subreportes.nombres << *s;
    }
    // Sub-report rows are read on demand through the same connection as the main rows. Their sort
    // list is empty because `orden` applies to the main report.
    subreportes.datos = [&bd](const DisenoReporte &d, const QString &sel) {
        return LeerDatosReporte(bd, d, sel, {});
    };
    auto lista
        = std::make_shared<ListaVisual>(MaquetarReporte(diseno, datos, formulas, subreportes));
    // The fallback title must be in place before the copy text is appended: /rep/Ventas.rpt
    // without a title and with the copy text DUPLICADO gives "Ventas - DUPLICADO". The result also
    // names the print job, the preview window and the mailed PDF.
    if (lista->titulo.isEmpty())
        lista->titulo = QFileInfo(diseno.archivo).completeBaseName();
    const QString copia = formulas.Valor(diseno.formulaCopia).trimmed();
    if (!copia.isEmpty())
        lista->titulo += QStringLiteral(" - ") + copia;
    // Kept before the pages are sent, so UltimaLista returns them even when the destination fails.
    // A failure before this point leaves the previous run's pages there.
    ultima_ = lista;

    if (Destino == DestinoPantalla()) {
        vista_->Mostrar(lista, Modal);
    } else if (Destino == DestinoImpresora()) {
        Imprimir(*lista);
    } else if (Destino == DestinoArchivo()) {
        if (archivoSalida_.trimmed().isEmpty())
            Error(ErrorVB::LlamadaNoValida,
                QStringLiteral("No se indicó el archivo de salida del reporte (PrintFileName)."));
        if (tipoSalida_ == 0)
            Error(ErrorVB::LlamadaNoValida,
                QStringLiteral("No se indicó el tipo de archivo de salida del reporte "
                               "(PrintFileType)."));
        GuardarReporte(*lista, archivoSalida_, tipoSalida_);
    } else if (Destino == DestinoMail()) {
        if (!envioCorreo_)
            Error(ErrorVB::LlamadaNoValida,
                QStringLiteral("El envío de reportes por correo no está disponible."));
        QString nombre = lista->titulo;
        // Each run of characters other than ASCII letters, digits, underscore and hyphen becomes
        // one underscore, which keeps slashes and colons out of the file name: "Ventas 1/2" gives
        // Ventas_1_2. The time stamp, down to milliseconds, keeps successive runs apart.
        nombre.replace(QRegularExpression(QStringLiteral(R"([^\w\-]+)")), QStringLiteral("_"));
        const QString pdf = Carpetas::Unir(Carpetas::Temporal(),
            QStringLiteral("%1_%2.pdf")
                .arg(nombre,
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"))));
        EscribirPdf(*lista, pdf);
        envioCorreo_(pdf);
    } else {
        Error(ErrorVB::LlamadaNoValida,
            QStringLiteral("Destino de reporte no válido: %1").arg(Destino));
    }
}

void clsReportes::Imprimir(const ListaVisual &lista)
{
    const QStringList nombres = impresoras_->Nombres();
    QString nombre = NombreImpresora.trimmed();
    bool hallada = false;
    for (const QString &n : nombres) {
        if (!nombre.isEmpty() && n.compare(nombre, Qt::CaseInsensitive) == 0) {
            // The match ignores case, so the system's own spelling replaces the configured one
            // before Crear looks the printer up by name.
            nombre = n;
            hallada = true;
            break;
        }
    }
    if (!hallada) {
        const QString defecto = impresoras_->Predeterminada();
        if (defecto.isEmpty())
            Error(482,
                nombre.isEmpty()
                    ? QStringLiteral("No hay ninguna impresora instalada.")
                    : QStringLiteral("No se encontró la impresora \"%1\" y no hay una impresora "
                                     "predeterminada.")
                          .arg(nombre));
        // The operator is told only when a configured name was not found. A blank NombreImpresora
        // means the default printer and goes on without a message.
        if (!nombre.isEmpty())
            Dialogos().MsgBox(QStringLiteral("No se encontró la impresora \"%1\". Se imprime en la "
                                             "impresora predeterminada \"%2\".")
                                  .arg(nombre, defecto),
                vb::Information, QStringLiteral("Aviso al Operador"));
        nombre = defecto;
    }
    std::unique_ptr<QPrinter> impresora = impresoras_->Crear(nombre);
    // The page layout has to be set before ImprimirLista starts its painter, because the first
    // page takes its size from it.
    PrepararImpresora(*impresora, lista);
    ImprimirLista(lista, *impresora);
}

void clsReportes::ExportarArchivo(const QString &origen, const QString &destino, int tipo)
{
    ExportarInstantanea(origen, destino, tipo);
}

void clsReportes::FijarVistaPrevia(std::unique_ptr<VistaPreviaReporte> vista)
{
    // A null argument brings back the Qt preview, so vista_ is never null when a run uses it.
    // FijarImpresoras keeps the same rule for impresoras_.
    vista_ = vista ? std::move(vista) : std::make_unique<VistaPreviaQt>();
}

void clsReportes::FijarImpresoras(std::unique_ptr<ImpresorasReporte> impresoras)
{
    impresoras_ = impresoras ? std::move(impresoras) : std::make_unique<ImpresorasSistema>();
}

void clsReportes::FijarEnvioCorreo(std::function<void(const QString &)> envio)
{
    // An empty function is accepted and makes the mail destination fail again.
    envioCorreo_ = std::move(envio);
}

clsReportes &Reportes()
{
    return Sesion::Actual().Modulo<clsReportes>();
}
