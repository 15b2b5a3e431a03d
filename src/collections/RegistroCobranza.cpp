/*
 * Turns one collected payment into the SQL text that records it and into the lines shown to the
 * operator. The building happens in the constructor, which sets the totals and then runs the
 * private methods in a fixed order; they append to sentencias_ and detalle_. An entry line fills
 * the empty last element of sentencias_ and leaves a new empty one behind, so the order of the
 * calls decides the order of the statements. An unreadable date throws ErrorVB out of the
 * constructor, and no object results.
 */
#include "RegistroCobranza.h"

#include "DisenoListas.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "Recordset.h"
#include "SentenciasSql.h"
#include "ServiciosCobranza.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

namespace {

const QString Comilla = QStringLiteral("'");
const QString Numero = QStringLiteral("@");

// A date read from `texto` as its literal: with the time when the text has one.
QString LiteralDeFecha(const clsAccesoDatos &bd, const QString &texto, const QDateTime &fecha)
{
    return texto.contains(QLatin1Char(':')) ? bd.FormatoSql(fecha) : bd.FormatoSql(fecha.date());
}

QString Texto(const QVariant &valor)
{
    return clsUtilidades::ValorCampo(valor).toString();
}

} // namespace

// The data are copied, but the connection and the totals record are held by reference and must
// outlive this object. The totals keep the values set here after the receipt is built.
RegistroCobranza::RegistroCobranza(
    clsAccesoDatos &bd, clsTotales &totales, const DatosRecibo &datos)
    : bd_(bd)
    , totales_(totales)
    , datos_(datos)
{
    totales_.mAlicIVA = QStringLiteral("0");
    totales_.mAlicIVA2 = QStringLiteral("0");
    totales_.mAlicIVA3 = QStringLiteral("0");
    totales_.mImporteIVA = Moneda();
    totales_.mImporteIVA2 = Moneda();
    totales_.mImporteIVA3 = Moneda();
    totales_.mNetoGravado = Moneda();
    totales_.mNetoNoGravado = Moneda();
    totales_.mImpuestoInterno = Moneda();
    // This has to precede both entry lines, which take their amount and CabImporte from mTotal.
    totales_.mTotal = datos_.cobrado;

    // LineaAsiento stores its statement in the last element, so the list must have one before the
    // first call. Debit and credit carry the same total, which keeps the entry balanced.
    sentencias_ << QString();
    LineaAsiento(datos_.cuentaCaja, QStringLiteral("D"), totales_.mTotal);
    LineaAsiento(datos_.cuenta, QStringLiteral("H"), totales_.mTotal);
    Aplicacion();
    Cabecera();
    if (datos_.modoViaje)
        VinculoViaje();
}

QString RegistroCobranza::TipoRecibo(const QString &tipoComprobante)
{
    return tipoComprobante.compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("CBFP")
        : QStringLiteral("CBCT");
}

// A register given in caja wins over the user's own one. With a blank caja and no user the result
// stays blank.
QString RegistroCobranza::CodigoCaja(clsAccesoDatos &bd, QString &caja, const QString &usuario)
{
    caja = clsUtilidades::TextoAncho(caja, 4);
    QString codigo = caja;
    if (!usuario.isEmpty()) {
        if (codigo.trimmed().isEmpty())
            codigo = Texto(
                bd.ObtenerValor(QStringLiteral("TA_USUARIOS"), usuario, QStringLiteral("IDCAJA"),
                    QStringLiteral("NOMBRE"), 8, QStringLiteral(" SISTEMA = 'MORVELT'")));
        else
            codigo = clsUtilidades::TextoAncho(codigo.trimmed(), 4);
    }
    return clsUtilidades::TextoAncho(codigo, 4);
}

QString RegistroCobranza::LiteralFecha(const clsAccesoDatos &bd, const QString &texto)
{
    const auto fecha = LeerFecha(texto.trimmed());
    if (!fecha)
        throw ErrorVB(ErrorVB::TiposNoCoinciden,
            QStringLiteral("No coinciden los tipos: '%1' no es una fecha").arg(texto));
    return LiteralDeFecha(bd, texto, *fecha);
}

// The point counts as the decimal mark, so "2.350,75" is read as 2.35 and the comma ends the
// number. Up to 15 significant digits are written, without trailing zeros, and the point then
// becomes a comma: "2,35".
QString RegistroCobranza::TextoNumeroInicial(const QString &texto)
{
    return QString::number(NumeroInicial(texto), 'g', 15)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// Branch 0001, number 00000042 and letter X give 000100000042X. Cabecera cuts the result again at
// positions 0, 4 and 12, so the parts must keep their widths of four, eight and one.
QString RegistroCobranza::NumeroRecibo() const
{
    return datos_.sucursal + datos_.numero + datos_.letra;
}

// Empty entries come out as bare carriage returns. The transaction is opened here and no COMMIT is
// added, so whoever runs the text has to end it.
QString RegistroCobranza::Script() const
{
    QString cuerpo;
    for (const QString &entrada : sentencias_)
        cuerpo += QLatin1Char('\r') + entrada;
    return QStringLiteral("BEGIN TRANSACTION ") + QLatin1Char('\r') + cuerpo + QLatin1Char('\r');
}

// The date and its literal are filled together. fechaAsiento_ is set last, because its having a
// value marks both as ready; a text that fails leaves it empty, and another call would read the
// text again.
const QDateTime &RegistroCobranza::FechaAsiento()
{
    if (!fechaAsiento_) {
        const auto fecha = LeerFecha(datos_.fechaAsiento.trimmed());
        if (!fecha)
            throw ErrorVB(ErrorVB::TiposNoCoinciden,
                QStringLiteral("No coinciden los tipos: '%1' no es una fecha")
                    .arg(datos_.fechaAsiento));
        literalFechaAsiento_ = LiteralDeFecha(bd_, datos_.fechaAsiento, *fecha);
        fechaAsiento_ = fecha;
    }
    return *fechaAsiento_;
}

// Writes one side of the entry: lado is D for debit or H for credit. A blank account or an amount
// of zero writes nothing, and the empty last element then simply stays in the list.
void RegistroCobranza::LineaAsiento(
    const QString &cuenta, const QString &lado, const Moneda &importe)
{
    // ImporteMoneda may write into the date it is given, so it gets a local copy. With the default
    // currency "   1" the rate becomes 1 and the amount comes back unchanged.
    const auto convertido = [this](const Moneda &monto) {
        bool hayError = false;
        Moneda cotizacion;
        qint32 idCotizacion = 0;
        QString fecha = datos_.fechaAsiento;
        return ImporteMoneda(monto, hayError, datos_.moneda, cotizacion, idCotizacion, fecha,
            QStringLiteral("*"), false);
    };
    const Moneda monto = convertido(importe);
    if (cuenta.trimmed().isEmpty() || monto.EsCero())
        return;
    // Counting comes after the check above, so a skipped line leaves no gap: normally cash is 1
    // and the customer 2, but with a blank cash account the customer line gets 1.
    ++secuencia_;

    // This call has to come before the literal is used, since FechaAsiento is what fills it.
    const QDateTime &fecha = FechaAsiento();
    const QString &literalFecha = literalFechaAsiento_;
    const QString usuario = datos_.usuario.trimmed();
    QString detalle = datos_.concepto.isEmpty()
        ? QStringLiteral("Carga Automática de Cobranzas : ") + NumeroRecibo()
        : datos_.concepto;
    detalle = clsUtilidades::QuitarCaracteres(detalle.left(200), Comilla);

    // gCamposSql is one shared list that Cabecera also uses, so it is emptied before this line's
    // fields go in.
    auto &campos = gCamposSql();
    campos.clear();
    const auto agregar = [&campos](const QString &campo, const QString &valor) {
        campos.push_back({campo, valor});
    };
    agregar(QStringLiteral("Fecha"), literalFecha);
    agregar(QStringLiteral("FECHASUBDIARIO"), literalFecha);
    agregar(QStringLiteral("Mes_Operativo"),
        bd_.FormatoSql(QString::number(fecha.date().month()), Comilla));
    agregar(QStringLiteral("[NUMERO ASIENTO]"), QString::number(datos_.numeroAsiento));
    agregar(QStringLiteral("Cuenta"), bd_.FormatoSql(cuenta, Comilla));
    agregar(QStringLiteral("Secuencia"), QString::number(secuencia_));
    agregar(QStringLiteral("CabImporte"),
        bd_.FormatoSql(QVariant::fromValue(convertido(totales_.mTotal)), Numero));
    agregar(QStringLiteral("[Debe-Haber]"), bd_.FormatoSql(lado, Comilla));
    agregar(QStringLiteral("Importe"), bd_.FormatoSql(QVariant::fromValue(monto), Numero));
    agregar(QStringLiteral("Periodo"), bd_.FormatoSql(datos_.periodo, Comilla));
    agregar(QStringLiteral("TC"), bd_.FormatoSql(datos_.tipoRecibo, Comilla));
    agregar(QStringLiteral("Sucursal"), bd_.FormatoSql(datos_.sucursal, Comilla));
    agregar(QStringLiteral("Numero"), bd_.FormatoSql(datos_.numero, Comilla));
    agregar(QStringLiteral("Letra"), bd_.FormatoSql(datos_.letra, Comilla));
    agregar(QStringLiteral("Tipo_Reg"), bd_.FormatoSql(datos_.tipoRegistro, Comilla));
    agregar(QStringLiteral("Detalle"), bd_.FormatoSql(detalle, Comilla));
    agregar(QStringLiteral("Moneda"),
        bd_.FormatoSql(clsUtilidades::TextoAncho(datos_.moneda, 4), Comilla));
    agregar(QStringLiteral("Cotizacion"), QStringLiteral("1"));
    // A blank user goes in as an unquoted SQL NULL, not as an empty text.
    agregar(QStringLiteral("USUARIO_LOGEADO"),
        usuario.isEmpty() ? QStringLiteral("NULL")
                          : bd_.FormatoSql(clsUtilidades::TextoAncho(usuario, 50), Comilla));
    agregar(QStringLiteral("IDCAJAS"), bd_.FormatoSql(datos_.codigoCaja, Comilla));
    agregar(QStringLiteral("UNegocio"),
        bd_.FormatoSql(clsUtilidades::TextoAncho(datos_.unegocio, 4), Comilla));
    agregar(QStringLiteral("Cpte_Origen"), bd_.FormatoSql(datos_.guia.trimmed(), Comilla));
    agregar(QStringLiteral("FechaHora_Grabacion"),
        bd_.FormatoSql(datos_.momento.isValid() ? datos_.momento : QDateTime::currentDateTime()));

    QString sentencia = QStringLiteral("INSERT INTO MV_ASIENTOS ");
    ArmaValoresInsert(sentencia, campos, true);
    detalle_ << datos_.tipoRecibo + NumeroRecibo() + QStringLiteral("   ") + monto.ATextoLocal();
    sentencias_.last() = sentencia;
    sentencias_ << QString();
}

// Links the receipt to the voucher it pays. The element pushed first gives this statement a place
// of its own and leaves the empty one from the entry lines where it is.
void RegistroCobranza::Aplicacion()
{
    sentencias_ << QString();
    // The lower of the two amounts: 1500 collected against a balance of 1000 applies 1000, and 800
    // against 1000 applies 800. A balance of -50 is picked here and raised to 0 below.
    aplicado_ = datos_.cobrado > datos_.saldo ? datos_.saldo : datos_.cobrado;
    // A voucher without a balance still gets the receipt's row, for 0: the receipt stays
    // an advance of that voucher (the route closing report counts it with the trip), and
    // a balance below zero never lowers what was paid on it.
    if (aplicado_ < Moneda())
        aplicado_ = Moneda();
    const QString &id = datos_.idComprobante;
    // These thirteen values follow the column list of the INSERT one for one, so both must change
    // together. The receipt fills the main columns and the paid voucher the ORIGEN ones, its id
    // cut into 4, 8 and 1 characters.
    const QStringList valores = {bd_.FormatoSql(datos_.cuenta, Comilla),
        bd_.FormatoSql(datos_.tipoRecibo, Comilla), bd_.FormatoSql(datos_.sucursal, Comilla),
        bd_.FormatoSql(datos_.numero, Comilla), bd_.FormatoSql(datos_.letra, Comilla),
        bd_.FormatoSql(datos_.tipoComprobante, Comilla), bd_.FormatoSql(id.mid(0, 4), Comilla),
        bd_.FormatoSql(id.mid(4, 8), Comilla), bd_.FormatoSql(id.mid(12, 1), Comilla),
        bd_.FormatoSql(QVariant::fromValue(aplicado_), Numero),
        bd_.FormatoSql(datos_.unegocio, Comilla), bd_.FormatoSql(datos_.tipoRecibo, Comilla),
        bd_.FormatoSql(NumeroRecibo(), Comilla)};
    sentencias_.last()
        = QStringLiteral("INSERT INTO MV_APLICACION(CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,"
                         "SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IMPORTE, UNEGOCIO, TC_PRINT, "
                         "IDCOMPROBANTE_PRINT) VALUES (")
        + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Builds the header row through the shared field list. The date is checked before the customer is
// looked up, so a bad date costs no query.
void RegistroCobranza::Cabecera()
{
    const QString tipo4 = clsUtilidades::TextoAncho(datos_.tipoRecibo, 4);
    const QString cuenta = datos_.cuenta.trimmed();
    const auto fecha = LeerFecha(datos_.fechaCabecera.trimmed());
    if (!fecha)
        throw ErrorVB(ErrorVB::TiposNoCoinciden,
            QStringLiteral("No coinciden los tipos: '%1' no es una fecha")
                .arg(datos_.fechaCabecera));

    Recordset cliente;
    const bool hayCliente = bd_.ExisteRegistro(
        QStringLiteral("VT_CLIENTES"), cuenta, QStringLiteral("CODIGO"), &cliente, 8);
    // The customer's name from the same row (no row: an empty name).
    const QString nombre
        = hayCliente ? Texto(cliente.Valor(QStringLiteral("Razon_Social"))) : QString();
    // Use this just when hayCliente is true, because it reads the customer row found by
    // ExisteRegistro.
    const auto campoCliente = [&cliente](const char *nombreCampo) {
        return Texto(cliente.Valor(QLatin1String(nombreCampo)));
    };

    AgregaCampoSql(QStringLiteral("Fecha"), fecha->date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("#"), true);
    AgregaCampoSql(QStringLiteral("TC"), tipo4, Comilla, false);
    AgregaCampoSql(QStringLiteral("IdComprobante"), NumeroRecibo(), Comilla, false);
    AgregaCampoSql(QStringLiteral("IdComplemento"), QStringLiteral("0"), Comilla, false);
    // The detail line keeps the number the voucher's amount cell begins with, as the label
    // has always shown it ("1.500,00" gives "1,5").
    detalle_ << tipo4 + NumeroRecibo() + QStringLiteral("   ")
            + TextoNumeroInicial(DisenoListas::TextoImporte(datos_.importeOriginal).trimmed());
    AgregaCampoSql(QStringLiteral("Cuenta"), cuenta, Comilla, false);
    AgregaCampoSql(QStringLiteral("Nombre"), nombre, Comilla, false);
    // Without a customer row these columns are left out of the statement altogether, while Nombre
    // still goes in empty.
    if (hayCliente) {
        AgregaCampoSql(QStringLiteral("DOMICILIO"),
            (campoCliente("Calle") + QStringLiteral(" ") + campoCliente("Numero")).left(50),
            Comilla, false);
        AgregaCampoSql(QStringLiteral("Localidad"), campoCliente("Localidad"), Comilla, false);
        AgregaCampoSql(QStringLiteral("CodigoPostal"), campoCliente("CPostal").trimmed().left(7),
            Comilla, false);
        AgregaCampoSql(QStringLiteral("IDPROVINCIA"),
            clsUtilidades::TextoAncho(campoCliente("Provincia").trimmed(), 4), Comilla, false);
        AgregaCampoSql(QStringLiteral("TELEFONO"), campoCliente("Telefono"), Comilla, false);
        AgregaCampoSql(QStringLiteral("DOCUMENTOTIPO"),
            clsUtilidades::TextoAncho(campoCliente("documento_tipo").trimmed(), 4), Comilla, false);
        AgregaCampoSql(QStringLiteral("DOCUMENTONUMERO"),
            campoCliente("Numero_Documento").trimmed(), Comilla, false);
        AgregaCampoSql(QStringLiteral("CondicionIva"),
            clsUtilidades::TextoAncho(campoCliente("iva"), 4), Comilla, false);
    }
    AgregaCampoSql(QStringLiteral("COMENTARIOS"), datos_.concepto, Comilla, false);
    AgregaCampoSql(QStringLiteral("Importe"), datos_.cobrado.ATexto(), Numero, false);
    AgregaCampoSql(QStringLiteral("ImpDescuento1"), QStringLiteral("0"), Numero, false);
    AgregaCampoSql(QStringLiteral("idreparto"), QStringLiteral("0"), Numero, false);
    AgregaCampoSql(QStringLiteral("sucursal"), NumeroRecibo().mid(0, 4), Comilla, false);
    AgregaCampoSql(QStringLiteral("Numero"), NumeroRecibo().mid(4, 8), Comilla, false);
    AgregaCampoSql(QStringLiteral("Letra"), NumeroRecibo().mid(12, 1), Comilla, false);
    AgregaCampoSql(QStringLiteral("unegocio"), datos_.unegocio, Comilla, false);
    AgregaCampoSql(QStringLiteral("UNEGOCIO_DESTINO"), datos_.unegocio, Comilla, false);
    // The header takes the user from the data access object, whereas the entry lines take the one
    // in datos_.
    AgregaCampoSql(QStringLiteral("Usuario"), bd_.Usuario, Comilla, false);
    ArmaSentenciaSql(
        gCamposSql(), sentencias_, QStringLiteral("V_MV_CPTE"), false, QString(), false);
}

// Ties the receipt to the trip with a row of type VJ. The roles are the reverse of Aplicacion: the
// guide fills the main columns and the receipt the ORIGEN ones. ResumenRemitos::Sql looks up rows
// of this type by the guide in IDCOMPROBANTE.
void RegistroCobranza::VinculoViaje()
{
    const QString &guia = datos_.guia;
    const QString separador = QStringLiteral(" , ");
    QString sentencia = QStringLiteral(
        "\r INSERT INTO MV_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
        "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values(");
    sentencia += bd_.FormatoSql(datos_.cuenta.trimmed(), Comilla) + QStringLiteral(", 'VJ' ");
    // The guide is cut by position, so its text has to begin with the branch: 000100000123R gives
    // 0001, 00000123 and R. The amount is 0, as the row records a link and no payment.
    const QStringList resto = {bd_.FormatoSql(guia.mid(0, 4), Comilla),
        bd_.FormatoSql(guia.mid(4, 8), Comilla), bd_.FormatoSql(guia.mid(12, 1), Comilla),
        bd_.FormatoSql(datos_.tipoRecibo, Comilla), bd_.FormatoSql(datos_.sucursal, Comilla),
        bd_.FormatoSql(datos_.numero, Comilla), bd_.FormatoSql(datos_.letra, Comilla),
        bd_.FormatoSql(QStringLiteral("0"), Numero), bd_.FormatoSql(guia, Comilla),
        bd_.FormatoSql(NumeroRecibo(), Comilla), bd_.FormatoSql(QStringLiteral("0"), Comilla)};
    for (const QString &valor : resto)
        sentencia += separador + valor;
    sentencia += QStringLiteral(") ");
    sentencias_ << sentencia << QString();
}
