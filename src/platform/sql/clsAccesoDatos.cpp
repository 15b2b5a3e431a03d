/*
 * Turns the connection settings into a target, picks the engine and SQL dialect that suit it, and
 * builds literals and simple lookups for the resulting connection. Conectar asks Destino where to
 * go and hands engine and dialect to conexion_, through which the queries then run. The lookups
 * get their WHERE from CondicionClave, which relies on FormatoSql and so on the dialect's
 * literals, and they read through AbrirRecordset. Text that cannot be converted to a number or a
 * date raises ErrorVB before any SQL is sent.
 */
#include "clsAccesoDatos.h"

#include "Carpetas.h"
#include "ControladoresOdbc.h"
#include "DialectoSql.h"
#include "Moneda.h"
#include "MotorOdbc.h"
#include "MotorSqlite.h"
#include "ServicioDialogos.h"
#include "TiposAdo.h"
#include "clsArchivoIni.h"
#include "clsUtilidades.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A number text in SQL form: blanks, "$" and thousands separators dropped, "," or "."
// as the decimal mark (es-AR: "1.234,56"; plain: "1234.56"). nullopt when not a number.
std::optional<QString> NumeroSql(const QString &texto)
{
    // Example: "$ 1.234,56" becomes "1.234,56" here, then loses its grouping point and has the
    // comma turned into a point, giving "1234.56".
    QString t = texto.trimmed();
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return std::nullopt;
    // The sign is set aside because the patterns below accept digits only at the start; a "+" is
    // simply dropped.
    QString signo;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        if (t.front() == QLatin1Char('-'))
            signo = QStringLiteral("-");
        t.remove(0, 1);
    }
    const int comas = t.count(QLatin1Char(','));
    const int puntos = t.count(QLatin1Char('.'));
    if (comas > 0) {
        // es-AR: "." groups thousands, the one "," is the decimal mark.
        if (comas > 1)
            return std::nullopt;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (puntos > 1) {
        // Several points and no comma can only be grouping: "1.234.567" becomes "1234567".
        t.remove(QLatin1Char('.'));
    } else if (puntos == 1) {
        static const QRegularExpression miles(QStringLiteral(R"(^\d{1,3}\.\d{3}$)"));
        // "1.500" is fifteen hundred under es-AR; "1234.5" is a plain decimal text.
        if (miles.match(t).hasMatch())
            t.remove(QLatin1Char('.'));
    }
    static const QRegularExpression numero(
        QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?$)"));
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    // ".5" is written as "0.5", and below "5." as "5".
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return signo + t;
}

// The dialect gets the first try; only a value it gives no literal for is read as es-AR number
// text, and a text that fails there too raises the type mismatch error.
QString TextoNumero(const QVariant &valor)
{
    if (const auto numero = DialectoSql::LiteralNumero(valor))
        return *numero;
    const auto n = NumeroSql(valor.toString());
    if (!n)
        throw ErrorVB(ErrorVB::TiposNoCoinciden,
            QStringLiteral("No coinciden los tipos: '%1' no es un número").arg(valor.toString()));
    return *n;
}

// The colon is the only sign of a time: "05/03/2024 10:30" has one, "05/03/2024" does not.
// FormatoSqlFecha chooses between a date-time and a date literal by it.
bool TieneHora(const QString &texto)
{
    return texto.contains(QLatin1Char(':'));
}

// Joins an extra condition to a WHERE: it may come with or without its own "WHERE" or
// a leading "AND".
QString Condicion(const QString &condicion)
{
    // "where A = 1" gives "A = 1". The pattern is anchored at the start, so a later AND inside the
    // condition stays, and an empty condition stays empty for the callers to test.
    QString c = condicion.trimmed();
    static const QRegularExpression inicio(
        QStringLiteral(R"(^(WHERE|AND)\s+)"), QRegularExpression::CaseInsensitiveOption);
    c.remove(inicio);
    return c;
}

// Encloses a connection text value in braces when it holds a semicolon, a brace or a blank at
// either end, since a bare ";" would end the value early. A closing brace inside is doubled:
// "a;b}c" becomes "{a;b}}c}".
QString LlaveOdbc(const QString &valor)
{
    QString v = valor;
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) || v.contains(QLatin1Char('}'))
        || v.startsWith(QLatin1Char(' ')) || v.endsWith(QLatin1Char(' ')))
        return QLatin1Char('{') + v.replace(QLatin1Char('}'), QStringLiteral("}}"))
            + QLatin1Char('}');
    return v;
}

} // namespace

clsAccesoDatos::clsAccesoDatos() = default;
clsAccesoDatos::~clsAccesoDatos() = default;

bool clsAccesoDatos::EsServidorEmbebido(const QString &servidor)
{
    // QFileInfo resolves a relative name against the current directory, so the answer depends on
    // the file system at the time of the call.
    const QString limpio = servidor.trimmed();
    return limpio.isEmpty() || QFileInfo(limpio).isDir();
}

bool clsAccesoDatos::EsEmbebida() const
{
    return EsServidorEmbebido(Servidor);
}

DestinoConexion clsAccesoDatos::Destino(const QString &cadenaExtra) const
{
    DestinoConexion d;
    d.tiempoEsperaSegundos = conexion_.CommandTimeout();
    // The choices are tried in a fixed order: a connection text from the caller, the embedded
    // file, the "Cadena" entry of the INI, and last a text built from the settings.
    if (cadenaExtra.trimmed().isEmpty() && EsEmbebida()) {
        d.tipo = DestinoConexion::Tipo::Sqlite;
        const QString servidor = Servidor.trimmed();
        d.carpetaDatos = servidor.isEmpty() ? Carpetas::Datos() : servidor;
        d.archivo = Carpetas::BuscarArchivo(
            d.carpetaDatos, BaseDeDatos.trimmed() + QStringLiteral(".db"));
        return d;
    }
    d.tipo = DestinoConexion::Tipo::Odbc;
    if (!cadenaExtra.trimmed().isEmpty()) {
        // Returns before the INI is read, so neither "Dialecto" nor "Opciones" affects a text
        // given by the caller.
        d.cadenaOdbc = cadenaExtra;
        return d;
    }
    const clsArchivoIni ini(
        Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Morvelt.INI")));
    const QString seccion = QStringLiteral("ODBC");
    // A whole connection text of the site's own replaces the one built here; "Dialecto"
    // SQLITE says that its driver takes SQLite's SQL (the SQLite ODBC driver standing in
    // for the server).
    d.odbcHablaSqlite = ini.Leer(seccion, QStringLiteral("Dialecto"), QString())
                            .trimmed()
                            .compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive)
        == 0;
    // Read after "Dialecto", so that the dialect flag holds for a whole text from the INI as well
    // as for a built one.
    const QString cadena = ini.Leer(seccion, QStringLiteral("Cadena"), QString()).trimmed();
    if (!cadena.isEmpty()) {
        d.cadenaOdbc = cadena;
        return d;
    }
    QString driver = ini.Leer(
        seccion, QStringLiteral("Driver"), QStringLiteral("ODBC Driver 18 for SQL Server"));
    QString extra = ini.Leer(seccion, QStringLiteral("Opciones"), QString());
    // Without the configured driver, FreeTDS (installed by the set-up) reaches the server.
    if (!ControladorOdbcInstalado(driver) && ControladorOdbcInstalado(ControladorFreeTds)) {
        driver = ControladorFreeTds;
        if (!extra.contains(QStringLiteral("TDS_Version"), Qt::CaseInsensitive))
            extra += QStringLiteral("TDS_Version=7.4;");
    }
    // The driver already stands in braces; the four settings pass through LlaveOdbc. One arg call
    // fills all the places in a single pass, so a "%1" inside a password is not taken for a place
    // to fill.
    d.cadenaOdbc = QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;")
                       .arg(driver, LlaveOdbc(Servidor.trimmed()), LlaveOdbc(BaseDeDatos.trimmed()),
                           LlaveOdbc(Usuario), LlaveOdbc(Clave))
        + extra;
    return d;
}

QString clsAccesoDatos::CadenaConexion() const
{
    return cadenaSinClave_;
}

QString clsAccesoDatos::ProveedorConexion() const
{
    // Follows the Servidor setting as it is now, even if the connection was opened with another
    // one or with an extra text.
    return EsEmbebida() ? QStringLiteral("SQLITE") : QStringLiteral("SQLOLEDB");
}

bool clsAccesoDatos::Conectar(bool, long, const QString &cadenaExtra, bool, bool)
{
    ultimoError_.clear();
    const DestinoConexion destino = Destino(cadenaExtra);
    const bool embebida = destino.tipo == DestinoConexion::Tipo::Sqlite;
    std::unique_ptr<MotorBD> motor;
    if (embebida)
        motor = std::make_unique<MotorSqlite>();
    else
        motor = std::make_unique<MotorOdbc>();
    // The dialect is chosen apart from the engine: an ODBC connection marked SQLITE in the INI
    // uses MotorOdbc with the Sqlite dialect.
    auto dialecto
        = DialectoSql::Crear(embebida || destino.odbcHablaSqlite ? DialectoSql::Motor::Sqlite
                                                                 : DialectoSql::Motor::SqlServer);
    // Set before the connection is opened, so after a failure CadenaConexion describes the
    // attempt. For ODBC the pattern tries a value in braces first, allowing doubled braces, so
    // "PWD={a;b};" goes as a whole instead of being cut at the inner semicolon.
    if (embebida)
        cadenaSinClave_ = QStringLiteral("Provider=SQLite;Data Source=%1").arg(destino.archivo);
    else
        cadenaSinClave_
            = QString(destino.cadenaOdbc)
                  .replace(QRegularExpression(
                               QStringLiteral(R"(\b(PWD|Password)=(\{(?:[^}]|\}\})*\}|[^;]*);?)"),
                               QRegularExpression::CaseInsensitiveOption),
                      QString());
    ErrorConexion error;
    if (!conexion_.Abrir(destino, std::move(motor), std::move(dialecto), error)) {
        ultimoError_ = error.Description;
        return false;
    }
    return true;
}

bool clsAccesoDatos::Conectado() const
{
    return conexion_.Abierta();
}

void clsAccesoDatos::SetConectado(bool conectado)
{
    // Writing true does nothing, since opening needs Conectar.
    if (!conectado)
        conexion_.Close();
}

bool clsAccesoDatos::AbrirRecordset(
    const QString &sql, Recordset &rs, class Conexion *cn, int, int bloqueo, bool, bool)
{
    // A connection passed by the caller takes the place of the component's own for this query. Any
    // lock other than adLockReadOnly asks for a writable recordset. The result is true whenever
    // the call returns, as failures arrive as ErrorVB.
    class Conexion &c = cn ? *cn : conexion_;
    c.AbrirConsulta(sql, rs, bloqueo != ado::adLockReadOnly);
    return true;
}

void clsAccesoDatos::CerrarRecordset(Recordset &rs)
{
    rs.Close();
}

bool clsAccesoDatos::Ejecutar(const QString &sql, long *registrosAfectados, Recordset *rs)
{
    return conexion_.Execute(sql, registrosAfectados, -1, rs);
}

QString clsAccesoDatos::AdaptarSql(const QString &sql) const
{
    return conexion_.Dialecto().AdaptarSql(sql);
}

QString clsAccesoDatos::FormatoSqlFecha(const QString &textoEsAr) const
{
    const auto fecha = clsUtilidades::LeerFechaEsAr(textoEsAr);
    if (!fecha)
        throw ErrorVB(ErrorVB::TiposNoCoinciden,
            QStringLiteral("No coinciden los tipos: '%1' no es una fecha").arg(textoEsAr));
    return TieneHora(textoEsAr) ? Dialecto().LiteralFechaHora(*fecha)
                                : Dialecto().LiteralFecha(fecha->date());
}

QString clsAccesoDatos::FormatoSql(const QVariant &valor, const QString &marca) const
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
    // Real dates are settled by their type before the mark is looked at, so a QDate gives a date
    // literal even under "@".
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate)
        return Dialecto().LiteralFecha(valor.toDate());
    if (tipo == QMetaType::QDateTime)
        return Dialecto().LiteralFechaHora(valor.toDateTime());
    if (marca == QLatin1String("#")) {
        if (valor.toString().trimmed().isEmpty())
            return QStringLiteral("NULL");
        return FormatoSqlFecha(valor.toString());
    }
    if (marca == QLatin1String("@")) {
        if (tipo == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return QStringLiteral("NULL");
        return TextoNumero(valor);
    }
    if (tipo == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (tipo == QMetaType::QByteArray)
        return Dialecto().LiteralBytes(valor.toByteArray());
    // What is neither text nor one of the types above is treated as a number: TextoNumero writes
    // it, or raises ErrorVB, and the result is then quoted as text.
    return Dialecto().LiteralTexto(
        tipo == QMetaType::QString ? valor.toString() : TextoNumero(valor));
}

QString clsAccesoDatos::CondicionClave(const QString &campoClave, const QVariant &valorClave,
    int tipoClave, const QString &condicion) const
{
    QString literal;
    // The key type, not the type of the value, picks the mark: the number 7 with the default type
    // 8 is compared as the text '7'. A null text key is formatted as an empty text, because a
    // comparison "= NULL" would match no row.
    if (EsCampoFecha(tipoClave))
        literal = FormatoSql(valorClave, QStringLiteral("#"));
    else if (EsCampoNumerico(tipoClave) || EsCampoLogico(tipoClave))
        literal = FormatoSql(valorClave, QStringLiteral("@"));
    else
        literal = FormatoSql(
            valorClave.isNull() ? QVariant(QString()) : QVariant(valorClave.toString()),
            QStringLiteral("'"));
    // The parentheses keep the key test in force over the whole extra condition: with "A = 1 OR B
    // = 2" both halves still apply only to rows with that key.
    QString donde = QStringLiteral(" WHERE ") + campoClave + QStringLiteral(" = ") + literal;
    const QString extra = Condicion(condicion);
    if (!extra.isEmpty())
        donde += QStringLiteral(" AND (") + extra + QLatin1Char(')');
    return donde;
}

QVariant clsAccesoDatos::ObtenerValor(const QString &tabla, const QVariant &valorClave,
    const QString &campo, const QString &campoClave, int tipoClave, const QString &condicion, bool,
    int)
{
    Recordset rs;
    // Only the key value is turned into a literal; table, column and condition go in as they stand
    // and must be valid SQL. On SQL Server with(nolock) reads without waiting for writers, so rows
    // not yet committed can be seen.
    AbrirRecordset(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabla
            + QStringLiteral(" with(nolock) ")
            + CondicionClave(campoClave, valorClave, tipoClave, condicion),
        rs);
    // No row gives an empty text, which a caller cannot tell from an empty text stored in the
    // column.
    if (rs.Eof())
        return QString();
    return rs.Fields(0).Value();
}

bool clsAccesoDatos::ExisteRegistro(const QString &tabla, const QVariant &valorClave,
    const QString &campoClave, Recordset *rs, int tipoClave, const QString &condicion, bool)
{
    // The local recordset serves callers that want only the answer. One passed in is left open on
    // the first row found, ready to be read.
    Recordset local;
    Recordset &destino = rs ? *rs : local;
    AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock) ")
            + CondicionClave(campoClave, valorClave, tipoClave, condicion),
        destino);
    return !destino.Eof();
}

bool clsAccesoDatos::BuscarRegistro(const QString &tabla, const QVariant &valorClave,
    const QString &campoClave, Recordset *rs, int tipoClave, const QString &condicion,
    bool reservado)
{
    return ExisteRegistro(tabla, valorClave, campoClave, rs, tipoClave, condicion, reservado);
}

QVariant clsAccesoDatos::MaximoValor(
    const QString &tabla, const QString &columna, int, const QString &condicion)
{
    // MAX without grouping yields one row even when no record matches, so an empty table normally
    // comes back as the NULL of that row and not through Eof. The condition stands alone in its
    // WHERE and needs no parentheses.
    Recordset rs;
    QString sql = QStringLiteral("SELECT MAX(") + columna + QStringLiteral(") AS MAXIMO FROM ")
        + tabla + QStringLiteral(" with(nolock) ");
    const QString extra = Condicion(condicion);
    if (!extra.isEmpty())
        sql += QStringLiteral(" WHERE ") + extra;
    AbrirRecordset(sql, rs);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

int clsAccesoDatos::MostrarError(const ErrorVB &error, int botones, const QString &rutina)
{
    return clsUtilidades::MostrarError(error, botones, rutina);
}

bool clsAccesoDatos::EsCampoFecha(int tipo)
{
    return tipo == ado::adDate || tipo == ado::adDBDate || tipo == ado::adDBTime
        || tipo == ado::adDBTimeStamp;
}

bool clsAccesoDatos::EsCampoTexto(int tipo)
{
    return tipo == ado::adBSTR || tipo == ado::adChar || tipo == ado::adWChar
        || tipo == ado::adVarChar || tipo == ado::adLongVarChar || tipo == ado::adVarWChar
        || tipo == ado::adLongVarWChar;
}

// Booleans are not included, which is why CondicionClave asks EsCampoLogico as well.
bool clsAccesoDatos::EsCampoNumerico(int tipo)
{
    switch (tipo) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adDecimal:
    case ado::adTinyInt:
    case 17: // adUnsignedTinyInt
    case 18: // adUnsignedSmallInt
    case 19: // adUnsignedInt
    case ado::adBigInt:
    case 21: // adUnsignedBigInt
    case ado::adNumeric:
    case 139: // adVarNumeric
        return true;
    default:
        return false;
    }
}

bool clsAccesoDatos::EsCampoDecimal(int tipo)
{
    // These are the types of EsCampoNumerico that can hold a fraction; the whole-number ones are
    // left out.
    return tipo == ado::adSingle || tipo == ado::adDouble || tipo == ado::adCurrency
        || tipo == ado::adDecimal || tipo == ado::adNumeric || tipo == 139;
}

bool clsAccesoDatos::EsCampoLogico(int tipo)
{
    return tipo == ado::adBoolean;
}
