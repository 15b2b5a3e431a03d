#pragma once

#include "FormulasReporte.h"
#include "ListaVisual.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class ImpresorasReporte;
class VistaPreviaReporte;

// The report component the program calls: one instance for the run (Reportes()). A run
// reads its layout file, takes its rows through one read-only query over the tables the
// layout declares (on the session's open connection), lays them out and sends the pages
// to the destination in force: the screen, a printer, a file or mail.
class clsReportes
{
public:
    clsReportes();
    ~clsReportes();
    clsReportes(const clsReportes &) = delete;
    clsReportes &operator=(const clsReportes &) = delete;

    // Destination codes.
    static int DestinoPantalla() { return 0; }
    static int DestinoImpresora() { return 1; }
    static int DestinoArchivo() { return 2; }
    static int DestinoMail() { return 3; }

    // Where bare report names are found; empty: the session's report folder.
    QString RutaReportes;
    int Destino = 0;
    QString NombreImpresora;
    QString DispositivoImpresora;
    QString PuertoImpresora; // kept; printing goes through the system's queues
    bool Modal = false;
    int Estado = 0;

    // The formula list of the following runs ("Nombre = 'valor'" entries; empty ones
    // ignored). Returns how many formulas it holds.
    short AsignarFormulas(const QStringList &formulas);
    // "PrintFileName" (the file a run with the file destination writes) and
    // "PrintFileType" (7 our own format, 15 RTF, 22 HTML, 25 spreadsheet, 31 PDF). They
    // stay until changed.
    void AsignarOpcion(const QString &opcion, const QVariant &valor);
    QVariant Opcion(const QString &opcion) const;

    // One report run. `archivo`: a layout file, or a bare name found in the report folder
    // (".rpt" added, without regard to case). `orden`: sort entries "+{T.F}" / "-{T.F}".
    // `seleccion`: the record-selection formula. The connection text is not used (the
    // session's connection is) and is never kept. f1 to f5: formula assignments that
    // replace list entries of the same name (a null text: none). The layout's sub-reports
    // named in subreporte1 to 3 print, the others not. A failure raises ErrorVB with a
    // Spanish message; a file destination leaves no partial file.
    void Imprimir(const QString &archivo, const QStringList &orden, const QString &seleccion,
        const QString &conexion, const QString &f1 = {}, const QString &f2 = {},
        const QString &f3 = {}, const QString &f4 = {}, const QString &f5 = {},
        const QString &subreporte1 = {}, const QString &subreporte2 = {},
        const QString &subreporte3 = {});

    // The report runtime's export: a file of our own format (type 7) written as `destino`
    // in `tipo`.
    static void ExportarArchivo(const QString &origen, const QString &destino, int tipo);

    // The layout file a name stands for, found without regard to case.
    QString ArchivoReporte(const QString &archivo) const;
    // The pages of the last run.
    std::shared_ptr<const ListaVisual> UltimaLista() const { return ultima_; }

    // Seams: the preview, the printers, and the mail hand-over (the PDF written for a
    // run with the mail destination; without one that destination fails).
    void FijarVistaPrevia(std::unique_ptr<VistaPreviaReporte> vista);
    void FijarImpresoras(std::unique_ptr<ImpresorasReporte> impresoras);
    void FijarEnvioCorreo(std::function<void(const QString &archivoPdf)> envio);

private:
    void Imprimir(const ListaVisual &lista);

    QStringList formulas_;
    QString archivoSalida_;
    int tipoSalida_ = 0;
    std::shared_ptr<const ListaVisual> ultima_;
    std::unique_ptr<VistaPreviaReporte> vista_;
    std::unique_ptr<ImpresorasReporte> impresoras_;
    std::function<void(const QString &)> envioCorreo_;
};

// The program's report component (one per session).
clsReportes &Reportes();
