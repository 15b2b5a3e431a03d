#include "GeneraAuxiliarComprobantes.h"

#include "Configuracion.h"
#include "FilasComprobante.h"
#include "FilasInsumos.h"
#include "FilasTareas.h"
#include "ImagenesQR.h"
#include "ImporteEnLetras.h"
#include "Pasos.h"
#include "SentenciasSql.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UsuarioImpresion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

clsAccesoDatos &BdImpresion()
{
    return Sesion::Actual().gBD();
}

QString Sql(const QVariant &valor, const QString &marca)
{
    return BdImpresion().FormatoSql(valor, marca);
}

QString TextoCampo(const QVariant &valor)
{
    return clsUtilidades::TextoRegional(valor);
}

bool EjecutarImpresion(const QString &sql)
{
    bool corrio = false;
    SeguirSiFalla([&] { corrio = BdImpresion().Ejecutar(sql); });
    return corrio;
}

bool EjecutarImpresion(const QString &sql, const QVariantList &valores)
{
    bool corrio = false;
    SeguirSiFalla([&] { corrio = BdImpresion().Conexion().EjecutarConValores(sql, valores); });
    return corrio;
}

Recordset AbrirImpresion(const QString &sql, const QVariantList &valores)
{
    Recordset rs;
    SeguirSiFalla([&] { BdImpresion().Conexion().AbrirConsultaLectura(sql, valores, rs); });
    return rs;
}

Recordset AbrirImpresion(const QString &sql)
{
    Recordset rs;
    SeguirSiFalla([&] {
        if (!BdImpresion().AbrirRecordset(sql, rs))
            rs.Close();
    });
    return rs;
}

namespace {

// The value a literal of the row stands for, when it is a plain one: NULL, a quoted text or
// a whole number. Anything else (a date the engine writes its own way, an expression) stays
// written in the statement.
std::optional<QVariant> ValorDeLiteral(const QString &literal)
{
    if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (literal.size() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\'')) {
        // Every apostrophe inside comes doubled; one alone ends the text, and what follows
        // it is not a plain literal.
        QString texto;
        texto.reserve(literal.size() - 2);
        for (qsizetype i = 1; i < literal.size() - 1; ++i) {
            if (literal[i] == u'\'') {
                if (i + 1 >= literal.size() - 1 || literal[i + 1] != u'\'')
                    return std::nullopt;
                ++i;
            }
            texto += literal[i];
        }
        return texto;
    }
    static const QRegularExpression entero(QStringLiteral(R"(^-?[0-9]{1,18}$)"));
    if (entero.match(literal).hasMatch())
        return literal.toLongLong();
    return std::nullopt;
}

} // namespace

bool InsertarFila(const EstadoAuxiliar &estado, const QString &tipoFila,
    const std::vector<std::pair<QString, QString>> &columnas)
{
    std::vector<CampoSql> campos = {
        {QStringLiteral("Usuario"), Sql(estado.usuario)},
        {QStringLiteral("TC"), Sql(estado.tipo)},
        {QStringLiteral("IdComprobante"), Sql(estado.IdComprobante())},
        {QStringLiteral("IdComplemento"), Sql(estado.complemento, QStringLiteral("@"))},
        {QStringLiteral("Tipo"), Sql(tipoFila)},
    };
    for (const auto &[columna, literal] : columnas)
        campos.push_back({columna, literal});
    // The values go apart from the text: every row of a print with the same columns is then
    // one statement, which the embedded engine prepares once.
    QVariantList valores;
    for (CampoSql &campo : campos) {
        if (const auto valor = ValorDeLiteral(campo.Valor)) {
            valores << *valor;
            campo.Valor = QStringLiteral("?");
        }
    }
    QString sql = QStringLiteral("INSERT INTO AUX_MV_CPTE ");
    ArmaValoresInsert(sql, campos, true);
    return EjecutarImpresion(sql, valores);
}

bool InsertarFila(const EstadoAuxiliar &estado, const QString &tipoFila,
    std::initializer_list<std::pair<QString, QString>> columnas)
{
    return InsertarFila(estado, tipoFila, std::vector<std::pair<QString, QString>>(columnas));
}

EscrituraAgrupada::EscrituraAgrupada()
{
    Reanudar();
}

EscrituraAgrupada::~EscrituraAgrupada()
{
    Confirmar();
}

void EscrituraAgrupada::Reanudar()
{
    SeguirSiFalla([&] {
        auto &cn = BdImpresion().Conexion();
        if (!cn.Abierta() || cn.EnTransaccion())
            return;
        cn.Execute(QStringLiteral("BEGIN TRANSACTION"));
        propia_ = cn.EnTransaccion();
    });
}

void EscrituraAgrupada::Confirmar()
{
    if (!propia_)
        return;
    propia_ = false;
    SeguirSiFalla([&] {
        auto &cn = BdImpresion().Conexion();
        if (!cn.Abierta() || !cn.EnTransaccion())
            return;
        cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
        // A commit that did not take leaves no transaction open behind the builder.
        if (cn.EnTransaccion())
            cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    });
}

void AvisoImpresion(const EstadoAuxiliar &estado, QString texto)
{
    // A copy: the text may be the connection's error, which the commit clears.
    if (estado.escritura)
        estado.escritura->Confirmar();
    SeguirSiFalla([&] { Dialogos().MsgBox(texto, vb::OKOnly); });
    if (estado.escritura)
        estado.escritura->Reanudar();
}

QVariant EstadoAuxiliar::Campo(const QString &nombre) const
{
    if (!comprobante || !comprobante->Abierto() || comprobante->Eof()
        || !comprobante->TieneCampo(nombre))
        return {};
    return comprobante->Valor(nombre);
}

QString EstadoAuxiliar::CondicionComprobante() const
{
    return QStringLiteral(" WHERE TC = ") + Sql(clsUtilidades::TextoAncho(tipo, 4))
        + QStringLiteral(" AND IDCOMPROBANTE = ") + Sql(IdComprobante().trimmed())
        + QStringLiteral(" AND IDCOMPLEMENTO = ") + Sql(complemento, QStringLiteral("@"));
}

QString EstadoAuxiliar::CondicionFilas() const
{
    return QStringLiteral("USUARIO = ") + Sql(usuario.trimmed()) + QStringLiteral(" AND TC = ")
        + Sql(clsUtilidades::TextoAncho(tipo, 4)) + QStringLiteral(" AND IDCOMPROBANTE = ")
        + Sql(IdComprobante()) + QStringLiteral(" AND IDCOMPLEMENTO = ")
        + Sql(complemento, QStringLiteral("@"));
}

namespace {

bool EsSi(const QString &valor, bool recortar)
{
    return (recortar ? valor.trimmed() : valor).compare(QLatin1String("SI"), Qt::CaseInsensitive)
        == 0;
}

// A comma-separated list of values, each as its SQL literal: IDs as numbers, voucher
// numbers as texts (quoted or not in the caller's list). ErrorVB 13 for an ID that is no
// number.
QString ListaSql(const QString &lista, bool numeros)
{
    QStringList literales;
    for (QString valor : lista.split(u',', Qt::SkipEmptyParts)) {
        valor = valor.trimmed();
        if (valor.isEmpty())
            continue;
        if (numeros) {
            literales << Sql(valor, QStringLiteral("@"));
        } else {
            if (valor.size() >= 2 && valor.startsWith(u'\'') && valor.endsWith(u'\''))
                valor = valor.mid(1, valor.size() - 2)
                            .replace(QStringLiteral("''"), QStringLiteral("'"));
            literales << Sql(valor);
        }
    }
    return literales.isEmpty() ? QStringLiteral("NULL") : literales.join(u',');
}

// The logo position of the call. In the "Todo" list mode only an invoice, note or proforma
// type (of the first listed voucher) reads a logo switch; any other type, or no voucher, has
// no logo.
QString PosicionLogo(const QString &tipoCorto, bool todos)
{
    static const QStringList facturas
        = {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")};
    static const QStringList proformas = {QStringLiteral("FP"), QStringLiteral("NCFP")};
    QString llave = QStringLiteral("PrintLogo_Otros");
    if (clsUtilidades::EnLista(tipoCorto, facturas))
        llave = QStringLiteral("PrintLogo_FC_NC_ND");
    else if (clsUtilidades::EnLista(tipoCorto, proformas))
        llave = QStringLiteral("PrintLogo_Proforma");
    else if (todos || tipoCorto.isEmpty())
        return QStringLiteral("NO");
    if (!EsSi(Cfg(llave), true))
        return QStringLiteral("NO");
    return EsSi(Cfg(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA")), true) ? QStringLiteral("IZ")
                                                                         : QStringLiteral("CE");
}

// The values of the voucher row that every section reads.
void PrepararComprobante(EstadoAuxiliar &e, const Recordset &rs)
{
    e.comprobante = &rs;
    if (e.todos)
        e.tipo = clsUtilidades::TextoAncho(TextoCampo(e.Campo(QStringLiteral("TC"))), 4);
    const QString id = TextoCampo(e.Campo(QStringLiteral("IdComprobante"))).trimmed();
    e.sucursal = id.mid(0, 4);
    e.numero = id.mid(4, 8);
    e.letra = id.mid(12, 1);
    e.complemento = TextoCampo(e.Campo(QStringLiteral("IdComplemento")));
    if (e.complemento.trimmed().isEmpty())
        e.complemento = QStringLiteral("0");

    // The CAE of an electronic voucher; the credit invoices (FCE) have one as well. A voucher
    // asked for more than once carries the answer to its last request (the highest
    // IDREQUERIMIENTO), the one its electronic form prints.
    e.cae.clear();
    static const QStringList electronicos
        = {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")};
    if (clsUtilidades::EnLista(e.TipoCorto(), electronicos)) {
        const Recordset pedidos
            = AbrirImpresion(QStringLiteral("SELECT CAE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ")
                + Sql(e.tipo) + QStringLiteral(" AND IDCOMPROBANTE = ") + Sql(id)
                + QStringLiteral(" ORDER BY IDREQUERIMIENTO DESC"));
        if (pedidos.Abierto() && !pedidos.Eof())
            e.cae = TextoCampo(pedidos.Valor(QStringLiteral("CAE"))).trimmed();
    }

    static const QList<qint64> credito = {201, 202, 203, 206, 207, 208, 211, 212, 213};
    e.facturaCredito
        = credito.contains(clsUtilidades::ValorEntero(e.Campo(QStringLiteral("CodCpteAfip"))));

    e.moneda = TextoCampo(e.Campo(QStringLiteral("Moneda")));
    if (e.moneda.trimmed().isEmpty())
        e.moneda = QStringLiteral("1");

    const QString importe = TextoCampo(e.Campo(QStringLiteral("Importe")));
    QString nombreMoneda = QStringLiteral("Pesos");
    if (clsUtilidades::ValorMoneda(e.moneda) > Moneda::DesdeEntero(1)) {
        SeguirSiFalla([&] {
            nombreMoneda = TextoCampo(BdImpresion().ObtenerValor(QStringLiteral("ta_monedas"),
                clsUtilidades::TextoAncho(e.moneda, 4), QStringLiteral("Descripcion"),
                QStringLiteral("Codigo")));
        });
    }
    e.importeEnLetras = ImporteEnLetras(importe, 0, nombreMoneda, QStringLiteral("Centavos"));
}

} // namespace

int GeneraAuxiliarComprobantes(QString &tc, const QString &sucursalDesde,
    const QString &numeroDesde, const QString &letraDesde, const QString &complementoDesde,
    int altoTitulo, const QString &sucursalHasta, const QString &numeroHasta,
    const QString &letraHasta, const QString &complementoHasta, const QString &listaIds,
    const QString &listaIdComprobantes, const QString &idTarea, bool conservarFilas,
    std::optional<ErrorVB> *falloSeleccion)
{
    EstadoAuxiliar e;
    e.usuario = UsuarioImpresion();
    e.altoTitulo = altoTitulo;
    e.idTarea = idTarea;
    e.horasOcultas = EsSi(Cfg(QStringLiteral("NoMostrarImportesEnOT")), false);
    e.robaIvaProforma = EsSi(Cfg(QStringLiteral("RobaIvaProforma")), false);
    e.todos = tc.trimmed().compare(QLatin1String("todo"), Qt::CaseInsensitive) == 0;

    // The voucher selection; a selection that cannot be built or read prepares nothing.
    Recordset rs;
    QString tipoLogo = tc.trimmed();
    const bool leida = EjecutarPaso(
        QStringLiteral("Selección"),
        [&] {
            QString donde;
            // A list of voucher numbers, even one of blanks, is the selection asked for.
            if (!listaIdComprobantes.isEmpty()) {
                e.tipo = clsUtilidades::TextoAncho(tc, 4);
                donde = QStringLiteral(" WHERE TC = ") + Sql(e.tipo)
                    + QStringLiteral(" AND IdComprobante IN (")
                    + ListaSql(listaIdComprobantes, false) + QLatin1Char(')');
            } else if (!listaIds.trimmed().isEmpty()) {
                const QString ids = ListaSql(listaIds, true);
                if (e.todos) {
                    donde = QStringLiteral(" WHERE ID IN (") + ids + QLatin1Char(')');
                } else {
                    e.tipo = clsUtilidades::TextoAncho(tc, 4);
                    donde = QStringLiteral(" WHERE TC = ") + Sql(e.tipo)
                        + QStringLiteral(" AND ID IN (") + ids + QLatin1Char(')');
                }
            } else {
                e.tipo = clsUtilidades::TextoAncho(tc, 4);
                const QString desde = (sucursalDesde + numeroDesde + letraDesde).trimmed();
                const QString hasta = (sucursalHasta + numeroHasta + letraHasta).trimmed();
                // A complement bound is the number the text begins with ("5x" is 5).
                auto entero = [](const QString &texto) {
                    return QString::number(clsUtilidades::EnteroInicial(texto.trimmed()));
                };
                QString tope;
                if (!desde.isEmpty() && hasta.isEmpty())
                    tope = QStringLiteral(" AND (IDCOMPROBANTE <= ") + Sql(desde)
                        + QStringLiteral(" AND IDCOMPLEMENTO <= ") + entero(complementoDesde)
                        + QStringLiteral(") ");
                else if (!hasta.isEmpty())
                    tope = QStringLiteral(" AND IDCOMPROBANTE <= ") + Sql(hasta)
                        + QStringLiteral(" AND IDCOMPLEMENTO <= ") + entero(complementoHasta);
                donde = QStringLiteral(" WHERE TC = ") + Sql(e.tipo)
                    + QStringLiteral(" AND (IDCOMPROBANTE >= ") + Sql(desde)
                    + QStringLiteral(" AND IDCOMPLEMENTO >= ")
                    + Sql(complementoDesde, QStringLiteral("@")) + QStringLiteral(") ") + tope;
            }
            if (!BdImpresion().AbrirRecordset(
                    QStringLiteral("SELECT * FROM V_MV_CPTE ") + donde, rs))
                throw ErrorVB(ErrorVB::ObjetoCerrado, QStringLiteral("Sin conexión"));
        },
        [&](const ErrorVB &error, const QString &) {
            if (falloSeleccion)
                *falloSeleccion = error;
            return static_cast<int>(vb::Abort);
        },
        OpcionesPaso::ConReintento(false));
    if (e.todos && leida && !rs.Eof())
        tipoLogo = TextoCampo(rs.Valor(QStringLiteral("TC"))).trimmed();
    e.posicionLogo = PosicionLogo(tipoLogo, e.todos);
    if (!e.todos)
        tc = e.tipo;

    EscrituraAgrupada escritura;
    e.escritura = &escritura;
    // The user's picture rows stay: each printed voucher's own is replaced by its section.
    if (!conservarFilas)
        EjecutarImpresion(
            QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ") + Sql(e.usuario.trimmed()));
    if (!leida || !rs.Abierto())
        return 0;

    int preparados = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // A voucher row that cannot be read is left out rather than printed with the values
        // of the one before.
        bool listo = false;
        SeguirSiFalla([&] {
            PrepararComprobante(e, rs);
            listo = true;
        });
        if (!listo)
            continue;
        if (e.todos && preparados == 0)
            tc = e.tipo;
        // Each section skips a statement that fails and goes on with its next one; whatever
        // still escapes a section leaves only the rest of it out, and the next sections run.
        SeguirSiFalla([&] { AgregaEncabezado(e); });
        SeguirSiFalla([&] { AgregaImagenesQR(e); });
        SeguirSiFalla([&] { AgregaFilasTareas(e); });
        SeguirSiFalla([&] { AgregaFilasInsumos(e); });
        // The retail switch is read for every voucher, so a change reaches the next one.
        const bool retail = EsSi(Cfg(QStringLiteral("RETAIL")), false);
        if (e.TipoCorto().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 && retail)
            SeguirSiFalla([&] { AgregaInsumosOrigen(e); });
        SeguirSiFalla([&] { AgregaOtrosConceptos(e); });
        SeguirSiFalla([&] { AgregaPieDePagina(e); });
        SeguirSiFalla([&] { ActualizaImporteEnLetras(e); });
        SeguirSiFalla([&] { ActualizaEncabezado(e); });
        SeguirSiFalla([&] { ActualizaFormaDePago(e); });
        ++preparados;
    }
    gCamposSql().clear();
    return preparados;
}
