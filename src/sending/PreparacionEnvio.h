#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The attachment format of the setting "eMail_formatoadjunto" (trimmed, any case; empty is
// "PDF"): the file the report run writes and, for PDF, the converted copy that is attached.
struct FormatoAdjunto
{
    bool Valido = false;
    QString ExtensionCorrida; // the run's file ("RPT" for PDF, else the setting's text)
    int TipoCorrida = 0; // its export type: 7, 22, 15 or 25
    QString ExtensionAdjunto; // the converted copy's extension (PDF only), else empty
};
FormatoAdjunto FormatoDeAjuste(const QString &ajuste);

// The documents of one voucher made ready as the attachments of its mail: the voucher's
// printout (its print rows, then a run of its report to a file of the attachment format)
// and, for payment orders, the withholding certificates issued with it.
//
// Every preparation gets a folder of its own, <temp>/E-MAILS/ENVIOS/<dd-MM-yyyy>/<HH.mm.ss>
// (with "-2", "-3", ... when that second already has one), so no two preparations share a
// folder or a file; the folders of earlier preparations older than `HorasConservar` are
// removed. A report run that leaves no file is caught: the operator is told and nothing is
// returned, so no mail goes out without its document.
class PreparacionEnvio
{
public:
    int HorasConservar = 24;

    // The attachment list (full paths joined by ";", the voucher's document first), empty for
    // a cash closing or with `PorPantalla` (the runs then go to the report window). nullopt,
    // with the operator told, when the voucher does not exist, its folder cannot be made or a
    // document was not produced. A blank `Cuenta` becomes the voucher id. Run-time errors
    // reach the caller.
    std::optional<QString> PrepararDocumentoEnvio(
        QString &Cuenta, const QString &TC, const QString &IdComprobante, bool PorPantalla);

    // The folder of the last preparation.
    QString Carpeta() const { return carpeta_; }

    // The text as part of a file name: no folder separators or characters a file system
    // refuses, so that the documents stay inside their folder.
    static QString ParteDeNombre(const QString &texto);
    // The print rows of any voucher but receipts and payment orders; false when the voucher
    // is not there.
    static bool FilasComprobante(
        const QString &TC, const QString &sucursal, const QString &numero, const QString &letra);

    // <temp>/E-MAILS/ENVIOS: the temporary folder is the variable "tmp" when "temp" is set,
    // else the program's own.
    static QString CarpetaEnvios();
    // Makes the new folder of a preparation at the moment given; empty, with the operator
    // told, when it cannot be made.
    QString NuevaCarpeta(const QDateTime &ahora) const;
    // Removes the preparation folders last changed before `ahora` less HorasConservar.
    void BorrarAntiguas(const QDateTime &ahora) const;

private:
    bool Documento(const QString &tipoTexto, const QString &clave, QString &seleccion,
        const QString &copia, QString &ruta);

    QString cuenta_, tc_, id_, carpeta_;
    bool porPantalla_ = false;
    QStringList orden_{QString()};
    QStringList formulas_{QString()};
};
