/*
 * Gathers the QR record of the current voucher and stores the voucher's pictures as one row of
 * AUX_MV_CPTEQR. AgregaImagenesQR first gets the QR component and its file, then has
 * ArmaRegistroQR fill the record from the voucher row, the settings and the lookup tables, and has
 * the component draw it. After that it picks the agency picture and the logo, deletes the earlier
 * row and adds the new one field by field. The steps share EstadoAuxiliar, and ArmaRegistroQR also
 * writes to it by normalising the currency code. Most steps run under SeguirSiFalla, so one that
 * fails leaves its result empty or at its default and the row is still attempted.
 */
#include "ImagenesQR.h"

#include "Carpetas.h"
#include "ComponenteQR.h"
#include "Configuracion.h"
#include "Formatos.h"
#include "GeneraAuxiliarComprobantes.h"
#include "NumerosAfip.h"
#include "Pasos.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

QString SinSeparadores(const QString &texto)
{
    return clsUtilidades::QuitarCaracteres(
        texto, QStringLiteral("-"), QStringLiteral(" "), QStringLiteral("/"));
}

// The file of the path, found without regard to case; empty when it cannot be read.
QString ArchivoLegible(const QString &ruta)
{
    // A blank path ends here, before the folder search is asked for a file without a name.
    if (ruta.trimmed().isEmpty())
        return {};
    const QFileInfo info(ruta);
    const QString hallado = Carpetas::BuscarArchivo(info.path(), info.fileName());
    QFile archivo(hallado);
    // Opening the file is the test that it can be read; the handle closes on return and the caller
    // gets just the path. The isFile test keeps out a folder of the same name.
    if (!QFileInfo(hallado).isFile() || !archivo.open(QIODevice::ReadOnly))
        return {};
    return hallado;
}

// The date column may arrive as a date with time, a plain date or a text, and each form is reduced
// to the day. When none can be read the result is an invalid QDate, which formats as an empty text
// and fails the isValid test of the agency picture.
QDate FechaComprobante(const EstadoAuxiliar &e)
{
    const QVariant fecha = e.Campo(QStringLiteral("Fecha"));
    if (fecha.typeId() == QMetaType::QDateTime)
        return fecha.toDateTime().date();
    if (fecha.typeId() == QMetaType::QDate)
        return fecha.toDate();
    if (const auto leida = LeerFecha(TextoCampo(fecha)))
        return leida->date();
    return {};
}

} // namespace

bool CargaArchivoEnCampo(const Campo &campo, const QString &ruta)
{
    QFile archivo(ruta);
    if (ruta.isEmpty() || !archivo.open(QIODevice::ReadOnly))
        return false;
    // A file of zero bytes counts as missing: the field is not touched, so it keeps what the new
    // row gave it.
    const QByteArray bytes = archivo.readAll();
    if (bytes.isEmpty())
        return false;
    campo.SetValue(bytes);
    return true;
}

// Runs for one voucher and changes e.moneda on the way. An error outside the SeguirSiFalla blocks
// leaves the function, and AgregaImagenesQR then goes on without a record.
RegistroQR ArmaRegistroQR(EstadoAuxiliar &e)
{
    RegistroQR r;
    r.fecha = FechaComprobante(e).toString(QStringLiteral("yyyy-MM-dd"));
    r.cuit = SinSeparadores(Cfg(QStringLiteral("CUIT")).trimmed());
    r.ptoVta = static_cast<int>(clsUtilidades::ValorEntero(e.sucursal));
    const qint64 codigo = clsUtilidades::ValorEntero(e.Campo(QStringLiteral("CodCpteAfip")));
    // A stored code above 0 wins. A missing or zero one falls back to the table by type, letter
    // and credit flag, which may itself give 0.
    r.tipoCmp = codigo > 0 ? static_cast<int>(codigo)
                           : ObtenerTipoCpteAfip(e.TipoCorto(), e.letra, e.facturaCredito);
    r.nroCmp = static_cast<int>(clsUtilidades::ValorEntero(e.numero));
    // Thirteen whole digits and two decimals without a separator: with a decimal comma, "121,5"
    // becomes "000000000012150".
    r.importe = FormatearNumeroAS400(TextoCampo(e.Campo(QStringLiteral("Importe"))), 13, 2);

    const QString moneda = e.moneda.trimmed();
    if (moneda.isEmpty() || moneda == QLatin1String("0"))
        e.moneda = QStringLiteral("1");
    // For code "1" both lookups are skipped and the record keeps its default currency and rate.
    if (e.moneda.trimmed() != QLatin1String("1")) {
        const QString codigoMoneda = e.moneda.trimmed();
        SeguirSiFalla([&] {
            const QString afip
                = TextoCampo(BdImpresion().ObtenerValor(QStringLiteral("TA_MONEDAS"),
                                 clsUtilidades::TextoAncho(codigoMoneda, 4),
                                 QStringLiteral("CODIGOAFIP"), QStringLiteral("CODIGO")))
                      .trimmed();
            r.moneda = afip.isEmpty() ? QStringLiteral("DOL") : afip;
        });
        // A code other than "1" does not go out as pesos: if the table, or the default left by a
        // failed lookup, says "PES", the currency becomes "DOL".
        if (r.moneda == QLatin1String("PES"))
            r.moneda = QStringLiteral("DOL");
        // The rate column is "MONEDA" and the code: only a code of digits names one.
        if (clsUtilidades::SoloNumeros(codigoMoneda) == codigoMoneda) {
            // The literal is the voucher's day at midnight, to match FECHA_HORA once its time is
            // taken off. With several rates on that day the highest ID is used; with none, r.ctz
            // keeps its default.
            const QString dia = Sql(QDateTime(FechaComprobante(e), QTime(0, 0)));
            Recordset rs = AbrirImpresion(QStringLiteral("SELECT TOP 1 * FROM TA_COTIZACION WHERE "
                                                         "dbo.FN_SOLO_FECHA(FECHA_HORA) = ")
                + dia + QStringLiteral(" ORDER BY ID DESC"));
            if (rs.Abierto() && !rs.Eof() && rs.TieneCampo(QStringLiteral("MONEDA") + codigoMoneda))
                r.ctz = FormatearNumeroAS400(
                    TextoCampo(rs.Valor(QStringLiteral("MONEDA") + codigoMoneda)), 13, 6);
        }
    }

    // The receiver's document: the type by its name in TA_TIPODOCUMENTO.
    const QString tipoDoc = TextoCampo(e.Campo(QStringLiteral("documentotipo")));
    r.nroDocRec = SinSeparadores(TextoCampo(e.Campo(QStringLiteral("documentonumero"))));
    // The document goes into the record only when both its type and its number are present.
    // Otherwise the number is cleared, so that no number stands without a type.
    if (!tipoDoc.trimmed().isEmpty() && !r.nroDocRec.trimmed().isEmpty()) {
        // Starts as the raw type, so a failed lookup or a blank description still leaves something
        // to translate: ObtenerTipoDocAfip takes a name such as "DNI" as well as a number such as
        // "96".
        QString nombre = tipoDoc;
        SeguirSiFalla([&] {
            const QString descripcion = TextoCampo(BdImpresion().ObtenerValor(
                QStringLiteral("TA_TIPODOCUMENTO"), clsUtilidades::TextoAncho(tipoDoc, 4),
                QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
            if (!descripcion.trimmed().isEmpty())
                nombre = descripcion;
        });
        r.tipoDocRec = ObtenerTipoDocAfip(nombre);
    } else {
        r.nroDocRec.clear();
    }
    r.tipoCodAut = QStringLiteral("E");
    r.codAut = e.cae;
    return r;
}

void AgregaImagenesQR(EstadoAuxiliar &e)
{
    std::unique_ptr<ComponenteQR> componente;
    QString archivoQR;
    SeguirSiFalla([&] {
        componente = CrearComponenteQR();
        if (componente)
            archivoQR = componente->crearArchivo();
    });
    // A record that cannot be made whole draws no QR: half a record would be a wrong one. The
    // pictures row is written all the same.
    std::optional<RegistroQR> registro;
    // This runs even when there is no component, so the currency code in the state is normalised
    // either way.
    SeguirSiFalla([&] { registro = ArmaRegistroQR(e); });
    // The text serves as the sign that a picture was drawn; the bytes stored below are read from
    // archivoQR.
    QString imagen;
    SeguirSiFalla([&] {
        if (componente && registro)
            imagen = componente->GenerarImagen(*registro);
    });

    // The agency's picture: "ARCA.PNG" from its start date on.
    QString inicio = Cfg(QStringLiteral("cfgFechaInicioeFacARCA")).trimmed();
    if (inicio.isEmpty()) {
        inicio = QStringLiteral("01/12/2024");
        GrabaDfg(QStringLiteral("cfgFechaInicioeFacARCA"), inicio);
    }
    QString imagenAfip = QStringLiteral("AFIP.PNG");
    const auto desde = clsUtilidades::LeerFechaEsAr(inicio);
    const QDate fecha = FechaComprobante(e);
    // The start day itself counts: a voucher of that day gets "ARCA.PNG", one of the day before
    // keeps "AFIP.PNG". An unreadable setting or voucher date also keeps "AFIP.PNG".
    if (desde && fecha.isValid() && desde->date() <= fecha)
        imagenAfip = QStringLiteral("ARCA.PNG");
    const QString archivoAfip = ArchivoLegible(Carpetas::Unir(Carpetas::Programa(), imagenAfip));
    // The setting as it is read: without a "RutaImagenes" (a single blank) there is no logo.
    const QString logo = ArchivoLegible(
        RutaAbsoluta(Cfg(QStringLiteral("RutaImagenes")) + QStringLiteral("logo.jpg")));

    // Only this print user's picture row of the voucher is replaced.
    EjecutarImpresion(QStringLiteral("DELETE FROM AUX_MV_CPTEQR WHERE USUARIO = ")
        + Sql(e.usuario.trimmed()) + QStringLiteral(" AND TC = ") + Sql(e.tipo)
        + QStringLiteral(" AND IDCOMPROBANTE = ") + Sql(e.IdComprobante()));
    // Each value of the row on its own: one that cannot be set leaves the others in.
    Recordset rs;
    // TOP 0 brings the columns without any rows, which is enough to add a new one.
    SeguirSiFalla([&] {
        BdImpresion().AbrirRecordset(
            QStringLiteral("SELECT TOP 0 * FROM AUX_MV_CPTEQR"), rs, nullptr, 2, 3);
    });
    SeguirSiFalla([&] { rs.AddNew(); });
    // The field is looked up inside the guarded step, so a column that cannot be found costs just
    // its own value.
    const auto fijar = [&](const char *columna, const QVariant &valor) {
        SeguirSiFalla([&] { rs.Fields(QString::fromLatin1(columna)).SetValue(valor); });
    };
    // The result is not looked at: a file that cannot be read leaves its column as AddNew made it.
    const auto cargar = [&](const char *columna, const QString &ruta) {
        SeguirSiFalla([&] { CargaArchivoEnCampo(rs.Fields(QString::fromLatin1(columna)), ruta); });
    };
    fijar("Usuario", e.usuario);
    fijar("TC", e.tipo);
    fijar("IdComprobante", e.IdComprobante());
    fijar("muestra_logo", e.posicionLogo);
    // The two pictures go together. Without a drawn QR both columns get empty bytes, even if the
    // agency file was found.
    if (imagen.trimmed().isEmpty()) {
        fijar("QR_AFIP", QByteArray(""));
        fijar("IMG_AFIP", QByteArray(""));
    } else {
        cargar("QR_AFIP", archivoQR);
        cargar("IMG_AFIP", archivoAfip);
    }
    // This must come after muestra_logo was set above, because a missing logo file overwrites the
    // position with "NO". With the file present and the position "NO", the picture is not loaded.
    if (!logo.isEmpty()) {
        if (e.posicionLogo.trimmed() != QLatin1String("NO"))
            cargar("LOGO_EMPRESA", logo);
    } else {
        fijar("muestra_logo", QStringLiteral("NO"));
    }
    // The values set above reach the table here, so every field must be set before it. Close has
    // its own guard and runs even when the update fails.
    SeguirSiFalla([&] { rs.Update(); });
    SeguirSiFalla([&] { rs.Close(); });
}
