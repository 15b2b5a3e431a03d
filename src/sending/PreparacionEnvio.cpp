/*
 * Turns one voucher into the files that go with its mail. PrepararDocumentoEnvio stores the
 * request in the members, makes a folder, sets the report destination, fills the print rows and
 * calls Documento for the voucher and then for each withholding certificate found. Documento takes
 * the account, voucher, folder and formulas from those members, so it works only after they are
 * set. A failure at any step ends the whole preparation with nullopt; files already written stay
 * until a later preparation removes the folder by age.
 */
#include "PreparacionEnvio.h"

#include "Configuracion.h"
#include "ExportacionReporte.h"
#include "GeneraAuxiliarComprobantes.h"
#include "GeneraAuxiliarRecibo.h"
#include "ImprimirComprobante.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsReportes.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Titulo = QStringLiteral("Aviso al Operador");

bool Igual(const QString &a, const char *b)
{
    // Only `a` is trimmed, so the literal must come without blanks around it.
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool EnTipos(const QString &tc, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos)
        if (Igual(tc, t))
            return true;
    return false;
}

QString CfgDatos(const char *clave)
{
    return Cfg(QString::fromLatin1(clave), nullptr, QStringLiteral("DATOS"));
}

void Avisar(const QString &texto)
{
    Dialogos().MsgBox(texto, vb::Exclamation, Titulo);
}

QString Comprobante(const QString &tc, const QString &id)
{
    // Splits the id after its first four characters: "FC" with "000100001234A" reads "FC
    // 0001-00001234A".
    return tc.trimmed() + QLatin1Char(' ') + id.left(4) + QLatin1Char('-') + id.mid(4);
}

} // namespace

FormatoAdjunto FormatoDeAjuste(const QString &ajuste)
{
    const QString texto = ajuste.trimmed();
    FormatoAdjunto f;
    if (texto.isEmpty() || Igual(texto, "PDF")) {
        // PDF takes two steps: the run writes an RPT file and Documento then exports that to the
        // second extension. An empty setting gives "PDF", while a typed "pdf" keeps its own case
        // in the file name.
        f = {true, QStringLiteral("RPT"), 7, texto.isEmpty() ? QStringLiteral("PDF") : texto};
    } else if (Igual(texto, "RPT")) {
        f = {true, texto, 7, {}};
    } else if (Igual(texto, "HTML") || Igual(texto, "HTM")) {
        f = {true, texto, 22, {}};
    } else if (Igual(texto, "RTF")) {
        f = {true, texto, 15, {}};
    } else if (Igual(texto, "XLS")) {
        f = {true, texto, 25, {}};
    } else {
        // Valido stays false here; the rejected text is kept so that the warning can quote it.
        f.ExtensionCorrida = texto;
    }
    return f;
}

QString PreparacionEnvio::ParteDeNombre(const QString &texto)
{
    QString r;
    // One character is replaced by one, so the length stays: "A/B:1" becomes "A_B_1". Different
    // texts can therefore end up with the same name.
    for (const QChar c : texto)
        r += (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    // These two names would mean the folder itself or its parent; they become "_" and "__".
    if (r == QLatin1String(".") || r == QLatin1String(".."))
        r.fill(u'_');
    return r;
}

bool PreparacionEnvio::FilasComprobante(
    const QString &TC, const QString &sucursal, const QString &numero, const QString &letra)
{
    auto &servicios = Sesion::Actual().Modulo<ServiciosImpresion>();
    QString tipo = TC;
    // A `preparar` set in the session's services takes the place of the built-in generator. Both
    // get the local copy `tipo`, so the caller's TC cannot change, and a result of zero or less
    // means there is no voucher.
    const int preparados = servicios.preparar
        ? servicios.preparar(tipo, sucursal, numero, letra, QStringLiteral("0"))
        : GeneraAuxiliarComprobantes(tipo, sucursal, numero, letra, QStringLiteral("0"), 3);
    return preparados > 0;
}

QString PreparacionEnvio::CarpetaEnvios()
{
    // The temporary folder is joined as plain text, so it has to come with its closing separator.
    return QDir::cleanPath(CarpetaTemporalEnvio() + QStringLiteral("E-MAILS/ENVIOS"));
}

QString PreparacionEnvio::NuevaCarpeta(const QDateTime &ahora) const
{
    const QString dia
        = QDir(CarpetaEnvios()).filePath(ahora.toString(QStringLiteral("dd-MM-yyyy")));
    const QString hora = ahora.toString(QStringLiteral("HH.mm.ss"));
    if (QDir().mkpath(dia)) {
        // mkdir fails on a folder that is there: the first free name is this preparation's.
        for (int n = 1; n < 1000; ++n) {
            // The first try is the bare time, as in "14.05.09", then "14.05.09-2" and so on up to
            // "-999".
            const QString carpeta
                = QDir(dia).filePath(n == 1 ? hora : hora + QLatin1Char('-') + QString::number(n));
            if (QDir().mkdir(carpeta))
                return carpeta;
            // No folder holds this name, so mkdir failed for another reason, such as missing
            // rights, and trying further numbers is given up.
            if (!QFileInfo(carpeta).isDir())
                break;
        }
    }
    Avisar(QStringLiteral("No se pudo crear la carpeta de los documentos a enviar:\r\n%1\r\n"
                          "Verifique que la carpeta temporal exista, permita escribir y tenga "
                          "espacio libre.")
               .arg(QDir::toNativeSeparators(dia)));
    return {};
}

void PreparacionEnvio::BorrarAntiguas(const QDateTime &ahora) const
{
    // Widening to qint64 before the product keeps a large HorasConservar from overflowing int; 24
    // hours give 86400 seconds.
    const QDateTime limite = ahora.addSecs(-qint64(HorasConservar) * 3600);
    const QDir envios(CarpetaEnvios());
    // Symbolic links are left out, so a link found at either of the two levels is not entered or
    // emptied.
    const auto filtro = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString &dia : envios.entryList(filtro)) {
        QDir carpetaDia(envios.filePath(dia));
        for (const QFileInfo &f : carpetaDia.entryInfoList(filtro))
            if (f.lastModified() < limite)
                QDir(f.absoluteFilePath()).removeRecursively();
        // The day folder goes only once nothing is left in it, so a day with a recent preparation
        // stays.
        if (carpetaDia.isEmpty())
            envios.rmdir(dia);
    }
}

// Runs one report and, when it goes to a file, checks that the file is there. `ruta` gets the path
// to attach; for a run to the screen it stays as given and the result is true.
bool PreparacionEnvio::Documento(const QString &tipoTexto, const QString &clave, QString &seleccion,
    const QString &copia, QString &ruta)
{
    clsReportes &reportes = Reportes();
    const FormatoAdjunto formato = FormatoDeAjuste(CfgDatos("eMail_formatoadjunto"));
    // The base name ends in "1." so that an extension can follow directly: account "C/10" and kind
    // "FC" give "C_10_FC1.RPT".
    const QString base = porPantalla_ ? QString()
                                      : QDir(carpeta_).filePath(ParteDeNombre(cuenta_)
                                          + QLatin1Char('_') + tipoTexto + QStringLiteral("1."));
    const QString corrida = base + formato.ExtensionCorrida;
    if (!porPantalla_) {
        reportes.AsignarOpcion(QStringLiteral("PrintFileName"), corrida);
        reportes.AsignarOpcion(QStringLiteral("PrintFileType"), formato.TipoCorrida);
    }
    short destino = static_cast<short>(reportes.Destino);
    bool contable = false;
    ImprimirComprobante(tc_, id_, QStringLiteral("0"), clave, orden_, seleccion, formulas_, destino,
        false, QString(), copia, contable, true);
    if (porPantalla_)
        return true;
    const auto producido = [&](const QString &archivo) {
        // A file of zero bytes counts as missing, so a run that merely created its file is caught
        // too.
        if (QFileInfo(archivo).isFile() && QFileInfo(archivo).size() > 0)
            return true;
        Avisar(QStringLiteral("No se generó el documento %1 del comprobante %2:\r\n%3\r\n"
                              "El correo no se envía.")
                   .arg(tipoTexto, Comprobante(tc_, id_), QDir::toNativeSeparators(archivo)));
        return false;
    };
    // The run's file is checked before the conversion, which takes it as input.
    if (!producido(corrida))
        return false;
    ruta = corrida;
    if (!formato.ExtensionAdjunto.isEmpty()) {
        // From here `ruta` is the converted file; the RPT that fed it is not attached. The
        // conversion gets the same check as the run.
        ruta = base + formato.ExtensionAdjunto;
        ExportarArchivo(corrida, ruta, 31);
        if (!producido(ruta))
            return false;
    }
    return true;
}

std::optional<QString> PreparacionEnvio::PrepararDocumentoEnvio(
    QString &Cuenta, const QString &TC, const QString &IdComprobante, bool PorPantalla)
{
    // 1. A blank account takes the voucher id.
    if (Cuenta.trimmed().isEmpty())
        Cuenta = IdComprobante;
    // Everything Documento reads is set anew here, the lists and the folder included, so a second
    // call on the same object starts without leftovers of the first.
    cuenta_ = Cuenta;
    tc_ = TC;
    id_ = IdComprobante;
    porPantalla_ = PorPantalla;
    orden_ = QStringList{QString()};
    formulas_ = QStringList{QString()};
    carpeta_.clear();

    const FormatoAdjunto formato = FormatoDeAjuste(CfgDatos("eMail_formatoadjunto"));
    // Checked before any folder is made or removed. A run to the screen writes no file, so a wrong
    // setting does not stop it.
    if (!PorPantalla && !formato.Valido) {
        Avisar(
            QStringLiteral("El formato de adjunto \"%1\" (eMail_formatoadjunto) no es válido.\r\n"
                           "Use PDF, RPT, HTML, HTM, RTF o XLS.")
                .arg(formato.ExtensionCorrida));
        return std::nullopt;
    }

    // 2. The folder of this preparation; the old ones go.
    if (!PorPantalla) {
        const QDateTime ahora = QDateTime::currentDateTime();
        BorrarAntiguas(ahora);
        carpeta_ = NuevaCarpeta(ahora);
        if (carpeta_.isEmpty())
            return std::nullopt;
    }

    // 3. Destination.
    clsReportes &reportes = Reportes();
    // Set once on the shared report object; each Documento call of this preparation reads it from
    // there.
    reportes.Destino = PorPantalla ? clsReportes::DestinoPantalla() : clsReportes::DestinoArchivo();

    // 4. The purchase vouchers' account selection.
    QString seleccion;
    const bool compra = EnTipos(TC, {"FCC", "NCC", "LNCC", "NDC", "LNDC", "RMC", "FPC", "NCCP"});
    // Quotes in the account are doubled so that they do not end the literal: "O'B" gives
    // {C_MV_CPTE.CUENTA}= 'O''B'. For other kinds the selection stays empty.
    if (compra)
        seleccion = QStringLiteral("{C_MV_CPTE.CUENTA}= '")
            + QString(Cuenta.trimmed()).replace(QLatin1Char('\''), QStringLiteral("''"))
            + QLatin1Char('\'');

    // 5. Print rows by kind.
    const QString sucursal = IdComprobante.mid(0, 4);
    // The id has fixed widths of 4, 8 and 1: "000100001234A" splits into "0001", "00001234" and
    // "A". A shorter id leaves the later parts short or empty.
    const QString numero = IdComprobante.mid(4, 8);
    const QString letra = IdComprobante.mid(12, 1);
    // The empty string is a success and differs from nullopt. When not on screen, the folder has
    // already been made by now and stays empty.
    if (Igual(TC, "@CJA"))
        return QString(); // no report serves a cash closing: nothing to attach
    const bool recibo = EnTipos(TC, {"CB", "CBCT", "CBFP"});
    const bool pago = EnTipos(TC, {"PG", "PGFP", "OPG", "IBR", "IVA", "GAN"});
    QString clave = TC;
    QString copia;
    if (recibo || pago) {
        const int porPagina
            = static_cast<int>(clsUtilidades::ValorEntero(CfgDatos("CobranzasCopiasPorPagina")));
        const int items = static_cast<int>(clsUtilidades::ValorEntero(CfgDatos("CobranzasItems")));
        // The operator has been told when the voucher is not there or has nothing to print.
        if (!GeneraAuxiliarRecibo_PagoCobranza(TC, sucursal, numero, letra,
                pago ? Cuenta : QString(), formulas_, porPagina, items))
            return std::nullopt;
        // One report key serves all the payment kinds, whereas a receipt keeps its own kind as the
        // key.
        if (pago)
            clave = QStringLiteral("LiqOPG");
    } else {
        bool existe = FilasComprobante(TC, sucursal, numero, letra);
        // A purchase voucher without print rows still counts as existing when C_MV_CPTE holds it,
        // and its report is run. For the other kinds, no rows means no voucher.
        if (!existe && compra) {
            clsAccesoDatos &bd = Sesion::Actual().gBD();
            existe = bd.ExisteRegistro(QStringLiteral("C_MV_CPTE"),
                clsUtilidades::TextoAncho(TC.trimmed(), 4), QStringLiteral("TC"), nullptr, 8,
                QStringLiteral("IDCOMPROBANTE = ") + bd.FormatoSql(IdComprobante));
        }
        if (!existe) {
            Avisar(
                QStringLiteral("El comprobante %1 no existe.").arg(Comprobante(TC, IdComprobante)));
            return std::nullopt;
        }
        copia = QStringLiteral("Todos");
    }

    // 6. The voucher's own document.
    QString principal;
    if (!Documento(TC.trimmed(), clave, seleccion, copia, principal))
        return std::nullopt;
    QString lista = principal;

    // 7. The withholding certificates of a payment order.
    if (pago) {
        // The formulas used for the payment order must not reach the certificates, so the list
        // returns to its single empty entry.
        formulas_ = QStringList{QString()};
        struct Certificado
        {
            const char *columna, *tipo, *clave;
        };
        // Ties a column of MV_ASIENTOS to the kind used in the file name and to the report key.
        // The column name enters the SQL unquoted, so it has to stay a constant of this table.
        const Certificado certificados[] = {{"LIVA_Ret_IBtos", "IBR", "RETIBR"},
            {"LIVA_Ret_Ganancias", "GAN", "RETIGAN"}, {"LIVA_Ret_Perc", "IVA", "RETIVA"}};
        clsAccesoDatos &bd = Sesion::Actual().gBD();
        for (const Certificado &c : certificados) {
            Recordset rs;
            // A certificate is due only if the order has an entry of this account with more than
            // zero in the column. One arg() call fills all the marks at once, so a "%1" inside a
            // value is not taken for a mark.
            bd.AbrirRecordset(QStringLiteral("select * from MV_ASIENTOS where tc = %1 and SUCURSAL "
                                             "= %2 and NUMERO = %3 and LETRA = %4 and cuenta = %5 "
                                             "and %6 > 0")
                                  .arg(bd.FormatoSql(TC), bd.FormatoSql(sucursal),
                                      bd.FormatoSql(numero), bd.FormatoSql(letra),
                                      bd.FormatoSql(Cuenta), QString::fromLatin1(c.columna)),
                rs);
            const bool hay = !rs.Eof();
            bd.CerrarRecordset(rs);
            if (!hay)
                continue;
            QString propia;
            // The IBR run shares `seleccion` with the voucher's own run, including any change made
            // to it there; the other certificates start from an empty selection.
            QString &sel = QLatin1String(c.tipo) == QLatin1String("IBR") ? seleccion : propia;
            QString ruta;
            if (!Documento(QString::fromLatin1(c.tipo), QString::fromLatin1(c.clave), sel,
                    QString(), ruta))
                return std::nullopt;
            // On the screen `ruta` stays empty and nothing is joined.
            if (!ruta.trimmed().isEmpty())
                lista += QLatin1Char(';') + ruta.trimmed();
        }
    }
    return PorPantalla ? QString() : lista;
}
