/*
 * Prints one voucher by filling a single TrabajoImpresion job and passing it through Marco,
 * SeleccionPorFamilia and DestinosYCopias, in that order. Marco comes first because the selection
 * stage reads the stock flag, letter, default destination and formula list that it sets; it also
 * ends the run early for accounting vouchers. Fallible work is wrapped in Paso, which turns a
 * decision to leave into an Abandono that ImprimirComprobante catches. The job points at the
 * caller's sort list, selection, destination and accounting flag, so changes to them reach the
 * caller. ImprimirComprobanteDe prepares the print rows before entering the same path.
 */
#include "ImprimirComprobante.h"

#include "AsientoComprobante.h"
#include "ComponenteReportes.h"
#include "Configuracion.h"
#include "GeneraAuxiliarComprobantes.h"
#include "ImpresoraComprobante.h"
#include "ManejoErrores.h"
#include "NombreReporte.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ResolverArchivoReporte.h"
#include "Sesion.h"
#include "TrabajoImpresion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <limits>

ComponenteReportes &ServiciosImpresion::Reportes() const
{
    if (reportes)
        return *reportes;
    return Sesion::Actual().Modulo<ComponenteReportesPrograma>();
}

bool IgualTexto(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Ignores case but not spaces: "fc" matches "FC", while "FC " does not, so callers trim first
// where padding may occur.
bool EnLista(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *e : lista)
        if (IgualTexto(valor, QString::fromUtf8(e)))
            return true;
    return false;
}

// Takes what stands before the first bar: "Caja|LPT1" gives "Caja". Blank text means no printer
// and clears the name; text without a bar is an error, and nombre then keeps its former value.
void NombreImpresora(const QString &texto, QString &nombre)
{
    if (texto.trimmed().isEmpty()) {
        nombre.clear();
        return;
    }
    const qsizetype barra = texto.indexOf(QLatin1Char('|'));
    if (barra < 0)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("La impresora \"%1\" no indica su puerto: se espera nombre|puerto")
                .arg(texto.trimmed()));
    nombre = texto.left(barra).trimmed();
}

// The counterpart of NombreImpresora: "Caja|LPT1" gives "LPT1". Without a bar indexOf returns -1,
// so mid starts at 0 and the whole text comes back as the port.
QString PuertoImpresora(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    return texto.mid(texto.indexOf(QLatin1Char('|')) + 1).trimmed();
}

// Runs one step under the error handler. The action may run again on a retry or be passed over
// after an error, so code after a step has to cope with its result not being set. Leaving is done
// by throwing Abandono, which unwinds through the callers without a check after each step.
void TrabajoImpresion::Paso(const QString &nombre, const std::function<void()> &accion) const
{
    const bool siguio = EjecutarPaso(nombre, accion, [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("ImprimirComprobante"));
    });
    if (!siguio)
        throw Abandono{};
}

void TrabajoImpresion::FijarImpresora(
    const QString &texto, const QString &paso, QString &nombre, QString &puerto) const
{
    // Three separate steps, so that an error in the name does not stop the port from being read or
    // the printer from being set when the user goes on.
    Paso(paso, [&] { NombreImpresora(texto, nombre); });
    Paso(paso, [&] { puerto = PuertoImpresora(texto); });
    Paso(paso, [&] { reportes->FijarImpresora(nombre, puerto); });
}

// Keeps the rule that the last element of formulas is an open blank slot: the text fills that slot
// and a new blank one is added. The list therefore must hold at least one element before the first
// call, which Marco sees to.
void TrabajoImpresion::AgregarFormula(const QString &texto)
{
    // The limit is that of a short, 32767; the check comes before the list is touched, so a
    // failure leaves it as it was.
    if (formulas.size() >= std::numeric_limits<short>::max())
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    formulas.last() = texto;
    formulas.append(QString());
}

// Evaluates the text into the open slot first and closes the slot in a second step. If the
// evaluation fails and the user goes on, the second step still runs and leaves a blank formula in
// that position.
void TrabajoImpresion::Formula(const QString &nombre, const std::function<QString()> &texto)
{
    Paso(nombre, [&] { formulas.last() = texto(); });
    Paso(nombre, [&] { AgregarFormula(formulas.last()); });
}

// Joins conditions with AND, but puts the first one in bare when the selection is blank, since a
// leading AND would make the formula invalid.
void TrabajoImpresion::AgregarCondicion(const QString &condicion)
{
    if (seleccion->trimmed().isEmpty())
        *seleccion += condicion;
    else
        *seleccion += QStringLiteral(" AND ") + condicion;
}

QString TrabajoImpresion::Tipo4() const
{
    return clsUtilidades::TextoAncho(tc, 4);
}

QString TrabajoImpresion::NombreReporte(
    const QString &clave, const QString &estacion, const QString &id)
{
    if (servicios->nombreReporte)
        return servicios->nombreReporte(clave, estacion, archivos, id);
    // The leading :: is needed: inside the class the plain name finds this member, not the free
    // function. Either way archivos is handed over to receive the files of the four copies.
    return ::NombreReporte(clave, estacion, archivos, id);
}

namespace {

QString CfgDatos(const QString &clave)
{
    return Cfg(clave, nullptr, QStringLiteral("DATOS"));
}

bool TipoDelSistema(const QString &tc, const QString &sistema)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    return bd.ExisteRegistro(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("CODIGO"), nullptr, 8,
        QStringLiteral("CODIGO=") + bd.FormatoSql(tc) + QStringLiteral(" AND SISTEMA=")
            + bd.FormatoSql(sistema),
        true);
}

// The frame: parameters, the accounting branch, the company formulas, the print settings
// and the copies of electronic vouchers. False when the routine ends here.
bool Marco(TrabajoImpresion &t)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    t.Paso(QStringLiteral("Contable"), [&] {
        // The flag is set here but not cleared, so a caller that passes true also takes the
        // accounting path below.
        if (TipoDelSistema(t.tc, QStringLiteral("CONTABLE")) || EnLista(t.tc, {"NCPE", "RN"}))
            *t.esContable = true;
    });
    t.Paso(QStringLiteral("Stock"),
        [&] { t.esStock = TipoDelSistema(t.tc, QStringLiteral("STOCK")); });
    if (*t.esContable) {
        t.Paso(QStringLiteral("Asiento"), [&] {
            const bool centro
                = IgualTexto(t.formulario, QStringLiteral("Asientos con Centro de Costo"));
            if (t.servicios->asiento)
                t.servicios->asiento(t.tc, t.idComprobante, t.fecha, centro);
            else
                ImprimeAsientoComprobante(t.tc, t.idComprobante, t.fecha, centro);
        });
        // The accounting entry is the whole output here, so the company formulas, printer and
        // copies are left unset.
        return false;
    }
    t.Paso(QStringLiteral("Unidad de negocio"), [&] {
        // Stays blank for types outside the list and for a voucher with no row; the company data
        // is then looked up with a blank unit.
        t.unidadNegocio.clear();
        if (EnLista(t.tc,
                {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC",
                    "CB", "CBFP", "CBCT", "OPG", "PG", "REC"})) {
            Recordset rs;
            bd.AbrirRecordset(QStringLiteral("Select UNegocio from v_mv_cpte WHERE TC = ")
                    + bd.FormatoSql(t.tc) + QStringLiteral(" AND IDCOMPROBANTE = ")
                    + bd.FormatoSql(t.idComprobante),
                rs);
            if (!rs.Eof())
                t.unidadNegocio
                    = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("UNegocio"))).toString();
            bd.CerrarRecordset(rs);
        }
    });
    t.Paso(QStringLiteral("Datos de la empresa"),
        [&] { t.empresa = ObtenerDatosEmpresa(t.unidadNegocio); });
    // The open slot AgregarFormula relies on. A reprint of a non-stock "FC" then adds five company
    // formulas, two for IVA and CUIT and the caller's single blank one: eight entries plus the
    // slot, size 9.
    t.formulas = QStringList{QString()};
    const QString localidad = CfgDatos(QStringLiteral("LOCALIDAD"));
    const QString postal = CfgDatos(QStringLiteral("CPOSTAL"));
    const QString telefono = CfgDatos(QStringLiteral("TELEFONO")).trimmed();
    if (!IgualTexto(t.tc, QStringLiteral("IR")) && !t.esStock) {
        const QString paso = QStringLiteral("Formulas de la empresa");
        t.Formula(paso,
            [&] { return QStringLiteral("NombreEmpresa = '") + t.empresa.razonSocial + '\''; });
        t.Formula(
            paso, [&] { return QStringLiteral("Direccion = '") + t.empresa.domicilio + '\''; });
        t.Formula(paso, [&] { return QStringLiteral("Localidad= '") + localidad + '\''; });
        t.Formula(paso, [&] { return QStringLiteral("CodigoPostal= '") + postal + '\''; });
        t.Formula(paso, [&] { return QStringLiteral("Telefono= 'Telefono:") + telefono + '\''; });
    }
    // Kept apart from the formula list, and set for "IR" too, although that type skips the company
    // formulas above.
    if (!t.esStock) {
        t.textoDireccion = QStringLiteral("Direccion = '") + t.empresa.domicilio + '\'';
        t.textoLocalidad = QStringLiteral(" Localidad= '") + localidad + '\'';
        t.textoCodigoPostal = QStringLiteral("CodigoPostal= '") + postal + '\'';
        t.textoTelefono = QStringLiteral("Telefono= 'Telefono:") + telefono + '\'';
    }
    // The first list is tested against the report key and the second against the voucher type, as
    // the two can differ.
    if (!EnLista(t.claveReporte.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"})
        && !EnLista(t.tc, {"T3", "IR"}) && !t.esStock) {
        const QString paso = QStringLiteral("IVA y CUIT");
        // The condition's code in the table's four-character form ("1" is "   1").
        t.Formula(paso, [&] {
            return QStringLiteral("Condicion IVA= 'IVA:")
                + bd.ObtenerValor(QStringLiteral("TA_CONDIVA"),
                        clsUtilidades::TextoAncho(t.empresa.condicionIva, 4),
                        QStringLiteral("DESCRIPCION"), QStringLiteral("Codigo"), 8)
                      .toString()
                + '\'';
        });
        t.Formula(paso, [&] { return QStringLiteral("CUIT= 'CUIT:") + t.empresa.cuit + '\''; });
    }
    if (!t.esStock)
        for (const QString &f : t.adicionales)
            t.Paso(QStringLiteral("Formulas del llamador"), [&] { t.AgregarFormula(f); });
    // The id is four characters of branch, eight of number and one of letter: "000100001234B"
    // gives "B". A shorter id gives an empty letter.
    t.letra = t.idComprobante.mid(12, 1);
    t.Paso(QStringLiteral("Impresora del comprobante"), [&] {
        QString usuario;
        // "PEC" has no printer setting of its own here; it prints as configured for "PE".
        const QString tipo = IgualTexto(t.tc, QStringLiteral("PEC")) ? QStringLiteral("PE") : t.tc;
        ObtieneImpresoraComprobante(
            tipo, t.letra, t.impresora, t.copias, t.lineas, t.destinoDefecto, usuario);
    });
    bool electronico = false;
    t.Paso(QStringLiteral("Comprobante electronico"), [&] {
        electronico = bd.ExisteRegistro(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), t.tc,
            QStringLiteral("TC"), nullptr, 8,
            QStringLiteral(" TC=") + bd.FormatoSql(t.tc) + QStringLiteral(" AND IDCOMPROBANTE=")
                + bd.FormatoSql(t.idComprobante),
            true);
    });
    if (electronico) {
        t.Paso(QStringLiteral("Copias electronicas"), [&] {
            // Crudo is the amount scaled by Moneda::Escala, so dividing after rounding gives whole
            // copies: 2 becomes 2 and 2.6 becomes 3. The range is checked before the cast, which
            // would otherwise change the value silently.
            const qint64 n = clsUtilidades::ValorMoneda(CfgDatos(QStringLiteral("copias_efactura")))
                                 .Redondear(0)
                                 .Crudo()
                / Moneda::Escala;
            if (n > std::numeric_limits<short>::max() || n < std::numeric_limits<short>::min())
                throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
            t.copias = static_cast<short>(n);
        });
        // A count of 0 would print nothing, so an electronic voucher gets one copy.
        if (t.copias == 0)
            t.copias = 1;
        t.electronico = true;
    }
    // Comes last so that it overrides both the printer row and the electronic count.
    if (t.unaCopia)
        t.copias = 1;
    return true;
}

} // namespace

void ImprimirComprobante(const QString &Tc, const QString &IdComprobante,
    const QString &IdComplemento, const QString &ClaveReporte, QStringList &OrdenReporte,
    QString &FormulaSeleccion, const QStringList &FormulasAdicionales, short &Destino,
    bool OmitirIdComprobante, const QString &Fecha, const QString &Formulario, bool &EsContable,
    bool UnaCopia)
{
    // Holds pointers to this routine's reference parameters, so the job must not outlive the call.
    TrabajoImpresion t;
    t.tc = Tc;
    t.idComprobante = IdComprobante;
    t.idComplemento = IdComplemento;
    t.claveReporte = ClaveReporte;
    t.orden = &OrdenReporte;
    t.seleccion = &FormulaSeleccion;
    t.adicionales = FormulasAdicionales;
    t.destino = &Destino;
    t.omitirId = OmitirIdComprobante;
    t.fecha = Fecha;
    t.formulario = Formulario;
    t.esContable = &EsContable;
    t.unaCopia = UnaCopia;
    t.servicios = &Sesion::Actual().Modulo<ServiciosImpresion>();
    t.reportes = &t.servicios->Reportes();
    t.reporte = ClaveReporte;
    // Named so that it lives until the routine returns; an unnamed temporary would be destroyed on
    // this line.
    const AvisosDeImpresion avisos;
    // Abandono is a normal way out and ends here without a message; what was already written to
    // the caller's variables stays. Other exceptions pass on to the caller.
    try {
        if (!Marco(t))
            return;
        SeleccionPorFamilia(t);
        DestinosYCopias(t);
    } catch (const TrabajoImpresion::Abandono &) { }
}

// Splits the id into branch, number and letter for the builder, which must run before the
// dispatcher because the report reads the rows it prepares. The destination is a copy, so a change
// made by the dispatcher does not reach this caller.
void ImprimirComprobanteDe(
    const QString &tc, const QString &idComprobante, short destino, bool unaCopia)
{
    const auto &servicios = Sesion::Actual().Modulo<ServiciosImpresion>();
    // The builder takes the type by reference and may rewrite it, so it works on a copy.
    QString tipo = tc;
    const QString sucursal = idComprobante.left(4);
    const QString numero = idComprobante.mid(4, 8);
    const QString letra = idComprobante.mid(12, 1);
    if (servicios.preparar)
        servicios.preparar(tipo, sucursal, numero, letra, QStringLiteral("0"));
    else
        GeneraAuxiliarComprobantes(tipo, sucursal, numero, letra, QStringLiteral("0"), 3);
    // One blank element, not an empty list: FijarOrden writes element 0 and raises a subscript
    // error when there is none.
    QStringList orden{QString()};
    QString seleccion;
    bool contable = false;
    ImprimirComprobante(tc.trimmed(), idComprobante, QStringLiteral("0"), tc.trimmed(), orden,
        seleccion, QStringList{QString()}, destino, false, QString(), QString(), contable,
        unaCopia);
}
