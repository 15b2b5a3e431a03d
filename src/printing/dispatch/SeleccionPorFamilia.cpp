/*
 * Chooses, by voucher type, the report file, the record selection and the sort order of a print
 * job. SeleccionPorFamilia works on the shared TrabajoImpresion: NombreReporte turns a key into a
 * file and fills the files of the copies, while conditions are either joined to the caller's
 * selection or replace it, depending on the family. It needs the letter, stock flag, default
 * destination and open formula slot to be set beforehand. For "FC" and "FP" it ends by adding a
 * page footer that says how the invoice was paid.
 */
#include "ComponenteReportes.h"
#include "Configuracion.h"
#include "ErrorVB.h"
#include "MediosPagoRecibo.h"
#include "Sesion.h"
#include "TrabajoImpresion.h"
#include "UsuarioImpresion.h"
#include "clsUtilidades.h"

namespace {

QString Q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Element 0 of the sort list; a list without elements is a run-time error.
void FijarOrden(TrabajoImpresion &t, const QString &valor)
{
    if (t.orden->isEmpty())
        throw ErrorVB(
            ErrorVB::SubindiceFueraDeIntervalo, QStringLiteral("Subíndice fuera del intervalo"));
    (*t.orden)[0] = valor;
}

// Tests the report key, so it has to be asked while t.reporte still holds the caller's key and not
// yet a file name.
bool EsClaveRetencion(const QString &reporte)
{
    return EnLista(reporte, {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"});
}

// The condition of the rows of this voucher and print user (sales family).
QString CondicionVenta(const TrabajoImpresion &t)
{
    // The complement goes in without quotes because it is compared as a number; its text must
    // therefore be one. The print user keeps apart rows prepared by different users for the same
    // voucher.
    return QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
        + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") + t.idComplemento
        + QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + UsuarioImpresion() + '\'';
}

// "2.rpt" in place of the extension of a report file.
QString SegundoDiseno(const QString &archivo)
{
    // Drops four characters, a dot and a three-letter extension: "FC-A.rpt" becomes "FC-A2.rpt".
    return archivo.left(archivo.size() - 4) + QStringLiteral("2.rpt");
}

QString ImporteTexto(const Moneda &importe)
{
    // A zero amount prints as nothing, so unused payment means leave no "0" in the footer.
    return importe.EsCero() ? QString() : importe.ATextoLocal();
}

struct MediosPago
{
    Moneda importeEfectivo, importeTarjeta, importeCheque, importeOtros;
    QString detalleEfectivo, detalleTarjeta, detalleCheque, detalleOtros;
};

// Builds the PieDePagina formula from the payment means and the configured legend. It goes through
// AgregarFormula, so it lands after the company's and the caller's formulas.
void PieDePagina(TrabajoImpresion &t)
{
    // Declared outside the step so that, if reading fails and the user goes on, the footer is
    // built from whatever had been summed.
    MediosPago m;
    t.Paso(QStringLiteral("Medios de pago"), [&] {
        ObtieneMediosPagoRecibo(t.tc, t.idComprobante, m.importeEfectivo, m.importeTarjeta,
            m.detalleEfectivo, m.detalleTarjeta, m.detalleOtros, m.importeOtros, m.detalleCheque,
            m.importeCheque);
    });
    // The lead words are dropped when no payment kind has a description, as for an invoice without
    // a counter receipt.
    QString leyendaPago = QStringLiteral("Su pago: ");
    if ((m.detalleEfectivo.trimmed() + m.detalleTarjeta.trimmed() + m.detalleOtros.trimmed()
            + m.detalleCheque.trimmed())
            .isEmpty())
        leyendaPago.clear();
    QString leyenda
        = Cfg(QStringLiteral("LEYENDACOMPROBANTES"), nullptr, QStringLiteral("DATOS")).trimmed();
    if (!leyenda.isEmpty()) {
        // With a legend configured, the net total decides. At zero the lead words go and the
        // legend stands plain; otherwise it is set off after 22 spaces as "-> (legend)". The total
        // is signed, so 100 in cash and -100 by card count as zero.
        if ((m.importeEfectivo + m.importeTarjeta + m.importeOtros + m.importeCheque).EsCero())
            leyendaPago.clear();
        else
            leyenda = QString(22, QLatin1Char(' ')) + QStringLiteral("-> (") + leyenda
                + QLatin1Char(')');
    }
    t.Paso(QStringLiteral("Pie de pagina"), [&] {
        t.AgregarFormula(QStringLiteral("PieDePagina = '") + leyendaPago + m.detalleEfectivo + ' '
            + ImporteTexto(m.importeEfectivo) + ' ' + m.detalleTarjeta + ' '
            + ImporteTexto(m.importeTarjeta) + ' ' + m.detalleOtros + ' '
            + ImporteTexto(m.importeOtros) + m.detalleCheque + ' ' + ImporteTexto(m.importeCheque)
            + leyenda + '\'');
    });
}

} // namespace

// Tries the stock case and then one family from the chain, testing the trimmed type without regard
// to case. When omitirId is set, most families that filter by voucher id leave that condition out,
// so the report covers the wider set of rows; the exceptions are noted at their branches.
void SeleccionPorFamilia(TrabajoImpresion &t)
{
    const QString tipo = t.tc.trimmed();
    const QString estacion = Sesion::Actual().gClaveEstacion;
    // Type and letter make the report key: "FC" with letter "A" asks for "FC-A".
    const QString claveLetra = t.tc + QLatin1Char('-') + t.letra;
    auto paso = [&](const char *nombre, const std::function<void()> &accion) {
        t.Paso(Q(nombre), accion);
    };

    // This is not part of the chain below: a stock type that also appears there goes through both,
    // and the later branch adds to or replaces what is set here.
    if (t.esStock) {
        paso("Stock", [&] {
            t.AgregarCondicion(QStringLiteral(" {V_MV_STOCK.TC} = '") + t.tc + '\'');
            if (!t.omitirId)
                t.AgregarCondicion(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + t.Id()
                    + QStringLiteral("' "));
        });
        paso("Orden de stock", [&] { FijarOrden(t, QString()); });
        paso("Reporte de stock",
            [&] { t.reporte = t.NombreReporte(QStringLiteral("STK5"), QString(), QString()); });
    }

    if (EnLista(tipo,
            {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC",
                "REC", "EEFC", "EENC", "EEND"})) {
        // Read before the next step, which overwrites the key "OT2" with a file name.
        const bool segundo = IgualTexto(t.reporte.trimmed(), QStringLiteral("OT2"));
        paso("Reporte", [&] { t.reporte = t.NombreReporte(claveLetra, QString(), t.Id()); });
        // The second design has to be applied to the main file and to the files of the copies
        // alike, or the copies would print the first design.
        if (segundo) {
            t.reporte = SegundoDiseno(t.reporte);
            for (QString &a : t.archivos)
                a = SegundoDiseno(a);
        }
        paso("Seleccion", [&] {
            // The view's type is compared in its four-character form, hence Tipo4 and not the
            // trimmed type.
            t.AgregarCondicion(QStringLiteral(" {V_MV_CPTE.TC} = '") + t.Tipo4() + '\'');
            if (!t.omitirId)
                t.AgregarCondicion(CondicionVenta(t));
        });
    } else if (IgualTexto(tipo, QStringLiteral("OP"))) {
        paso("Reporte", [&] { t.reporte = t.NombreReporte(claveLetra, QString(), QString()); });
        paso("Seleccion", [&] {
            t.AgregarCondicion(QStringLiteral(" {V_MV_CPTE.TC} = '") + t.Tipo4() + '\'');
            if (!t.omitirId)
                t.AgregarCondicion(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
                    + QStringLiteral("' "));
        });
        paso("Orden", [&] { FijarOrden(t, QStringLiteral("+{V_Mv_CpteInsumos.Id}")); });
    } else if (IgualTexto(tipo, QStringLiteral("PE"))) {
        // Adds no condition, so the records printed are those of the selection the caller passed.
        paso("Reporte", [&] {
            t.reporte = t.NombreReporte(QStringLiteral("ParteConsumoPE"), QString(), QString());
        });
        paso("Orden", [&] { FijarOrden(t, QString()); });
    } else if (IgualTexto(tipo, QStringLiteral("IR"))) {
        paso("Reporte",
            [&] { t.reporte = t.NombreReporte(QStringLiteral("IR-OC"), QString(), QString()); });
        paso("Seleccion", [&] {
            t.AgregarCondicion(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
            if (!t.omitirId)
                t.AgregarCondicion(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + t.Id()
                    + QStringLiteral("' "));
        });
        paso("Orden", [&] { FijarOrden(t, QString()); });
    } else if (EnLista(tipo, {"PEC", "PECO", "PEBA", "PEBR"})) {
        // The last value serves "PEBR", the one type of this branch not tested by name.
        const char *clave = IgualTexto(tipo, QStringLiteral("PEC")) ? "COMANDA"
            : IgualTexto(tipo, QStringLiteral("PECO"))              ? "COMANDA_COCINA"
            : IgualTexto(tipo, QStringLiteral("PEBA"))              ? "COMANDA_BAR"
                                                                    : "COMANDA_BAR2";
        paso("Reporte", [&] { t.reporte = t.NombreReporte(Q(clave), QString(), QString()); });
        if (IgualTexto(tipo, QStringLiteral("PEC")))
            paso("Destino", [&] {
                // A default destination of "Impresora" changes both the caller's destination and
                // the report component. Any other value sends the component to the screen and
                // leaves the caller's destination as it was.
                if (IgualTexto(t.destinoDefecto, QStringLiteral("Impresora"))) {
                    *t.destino = static_cast<short>(ComponenteReportes::DestinoImpresora());
                    t.reportes->FijarDestino(ComponenteReportes::DestinoImpresora());
                } else {
                    t.reportes->FijarDestino(ComponenteReportes::DestinoPantalla());
                }
            });
        // These tickets are views of one order, whose rows carry type 'PE' whatever the ticket's
        // own type. The id is required even when omitirId is set.
        paso("Seleccion", [&] {
            t.AgregarCondicion(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
                + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
        });
    } else if (IgualTexto(tipo, QStringLiteral("T3"))) {
        // The file is looked up for this workstation, so stations can have different designs.
        paso("Reporte", [&] {
            t.reporte = t.NombreReporte(QStringLiteral("RP_MV_3ros"), estacion, QString());
        });
        // Replaces the caller's selection instead of adding to it, and looks for the voucher under
        // type 'OT', not 'T3'. With omitirId the caller's selection stays untouched.
        if (!t.omitirId)
            *t.seleccion = QStringLiteral("({v_mv_cpte.tc} = 'OT') and (")
                + QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id() + QStringLiteral("' ")
                + QStringLiteral(")");
    } else if (IgualTexto(tipo, QStringLiteral("LQ"))) {
        // Like "T3" it reads 'OT' rows and replaces the selection, but it does so whether or not
        // omitirId is set.
        paso("Reporte", [&] {
            t.reporte = t.NombreReporte(QStringLiteral("RP_Liq_Com"), estacion, QString());
        });
        *t.seleccion = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
            + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
    } else if (EnLista(tipo, {"STK5", "STK7"})) {
        if (t.reporte.compare(QStringLiteral("STK5CLIENTE"), Qt::CaseInsensitive) != 0)
            paso("Reporte", [&] { t.reporte = t.NombreReporte(claveLetra, QString(), QString()); });
    } else if (IgualTexto(tipo, QStringLiteral("OPG"))) {
        *t.seleccion = QStringLiteral("{V_MV_CPTE.TC} = '") + t.Tipo4() + '\'';
        // The selection was just replaced by the type alone. The ordinary order also filters by
        // print user, because its report reads the auxiliary table; withholding certificates
        // filter by the voucher alone.
        if (!EsClaveRetencion(t.reporte)) {
            paso("Reporte", [&] { t.reporte = t.NombreReporte(claveLetra, QString(), QString()); });
            if (!t.omitirId)
                t.AgregarCondicion(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
                    + QStringLiteral("' and {AUX_MV_CPTE.USUARIO} = '") + UsuarioImpresion()
                    + '\'');
        } else if (!t.omitirId) {
            t.AgregarCondicion(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id() + '\'');
        }
    } else if (EnLista(tipo, {"PG", "PGFP"})) {
        // The two cases read different tables: the payment settlement uses the auxiliary rows, the
        // withholding certificates the voucher view. The selection starts afresh in both.
        if (!EsClaveRetencion(t.reporte)) {
            *t.seleccion = QStringLiteral("{AUX_MV_CPTE.TC} = '") + t.Tipo4() + '\'';
            // Applied even with omitirId, so that a print without an id still covers this print
            // user's rows only.
            t.AgregarCondicion(
                QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + UsuarioImpresion() + '\'');
            if (!t.omitirId)
                t.AgregarCondicion(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
                    + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + t.idComplemento);
            // The key has no letter, so "PG" and "PGFP" share one design for every letter.
            paso("Reporte", [&] {
                t.reporte = t.NombreReporte(QStringLiteral("LiqOPG"), QString(), QString());
            });
        } else {
            *t.seleccion = QStringLiteral("{V_MV_CPTE.TC} = '") + t.Tipo4() + '\'';
            if (!t.omitirId)
                t.AgregarCondicion(
                    QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + t.Id() + '\'');
            // Here the caller's key is itself the report key, with no letter added; it is copied
            // because the step writes its result to the same field.
            const QString clave = t.reporte;
            paso("Reporte", [&] { t.reporte = t.NombreReporte(clave, QString(), QString()); });
        }
    } else if (EnLista(tipo, {"CB", "CBCT", "CBFP"})) {
        // Receipts ignore omitirId: type, id, complement and print user are required together.
        // They also replace the whole sort list with one blank element, so an empty list is no
        // error here, unlike in FijarOrden.
        paso("Reporte", [&] { t.reporte = t.NombreReporte(claveLetra, QString(), QString()); });
        t.AgregarCondicion(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + t.Tipo4() + '\'');
        t.AgregarCondicion(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
            + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + t.idComplemento);
        t.AgregarCondicion(
            QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + UsuarioImpresion() + '\'');
        *t.orden = QStringList{QString()};
    } else if (IgualTexto(tipo, QStringLiteral("AutOt"))) {
        paso("Reporte",
            [&] { t.reporte = t.NombreReporte(QStringLiteral("AutOT"), QString(), QString()); });
        // Overwrites the files of the copies, so the four of them use the same design as the main
        // one.
        t.archivos.fill(t.reporte);
        paso("Seleccion", [&] {
            // The rows are those of work type "OT", widened to four characters, since "AutOt"
            // names the print and not the stored type.
            t.AgregarCondicion(QStringLiteral(" {V_MV_CPTE.TC} = '")
                + clsUtilidades::TextoAncho(QStringLiteral("OT"), 4) + '\'');
            if (!t.omitirId)
                t.AgregarCondicion(CondicionVenta(t));
        });
        paso("Orden", [&] { FijarOrden(t, QStringLiteral("+{Aux_Mv_Cpte.ID}")); });
    } else if (EnLista(tipo,
                   {"RMC", "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO"})) {
        // This family reads C_MV_CPTE and compares the trimmed type, not the four-character form
        // used for V_MV_CPTE. The id is required even with omitirId.
        paso("Reporte", [&] { t.reporte = t.NombreReporte(claveLetra, QString(), QString()); });
        t.AgregarCondicion(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + t.Id()
            + QStringLiteral("' AND {C_MV_CPTE.TC} = '") + tipo + '\'');
    }

    // Runs after the chain, independently of the branch taken, and needs the open formula slot to
    // be in place.
    if (EnLista(t.tc, {"FC", "FP"}))
        PieDePagina(t);
}
