/*
 * Runs statements on one SQLite database through the sqlite3 C API; a named Qt connection opens,
 * owns and closes the handle kept in db_. Opening checks the file's place, its header, a first
 * read and a quick check before the journal mode or the indexes are touched. Statements go through
 * Ejecutar, which finds or prepares them and hands them to Correr to bind, step and collect rows.
 * Texts worth repeating stay prepared in preparadas_, and must be finalized before the connection
 * closes. Rows are copied raw into a FilasSqlite and become QVariant values only when read.
 */
#include "MotorSqlite.h"

#include "ComprobacionSqlite.h"
#include "ErrorVB.h"
#include "ErroresNativos.h"
#include "FuncionesSqlite.h"
#include "IndicesAlAbrir.h"
#include "Moneda.h"
#include "TiposAdo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace {

// Finalizes the statements that are run once, on every way out of the loop in Ejecutar.
struct CerrarSentencia
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, CerrarSentencia>;

// Two digits at p (no check beyond their being digits).
int Dos(const char16_t *p)
{
    // u"07" gives 0 * 10 + 7 = 7. Callers run Digitos over both positions first.
    return (p[0] - u'0') * 10 + (p[1] - u'0');
}

// No length is checked here: the caller must know that n characters can be read at p.
bool Digitos(const char16_t *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < u'0' || p[i] > u'9')
            return false;
    return true;
}

// Gives a QDateTime when the text reads as a date, and otherwise the text itself, so that a stored
// value that is no date still reaches the reader.
QVariant FechaDeTexto(const QString &texto)
{
    // The stored form, 'YYYY-MM-DD HH:MM:SS' or 'YYYY-MM-DD', read without the general
    // parser: dates come in every row of most queries.
    const auto *c = reinterpret_cast<const char16_t *>(texto.utf16());
    const qsizetype n = texto.size();
    // The length is tested first, so positions 0 to 9 exist before they are read.
    if ((n == 19 || n == 10) && Digitos(c, 4) && c[4] == u'-' && Digitos(c + 5, 2) && c[7] == u'-'
        && Digitos(c + 8, 2)) {
        // '2024-03-15' gives 20 * 100 + 24 = 2024, then 3 and 15. An impossible day such as
        // 2024-02-30 makes an invalid QDate, which the tests below turn away.
        const QDate fecha(Dos(c) * 100 + Dos(c + 2), Dos(c + 5), Dos(c + 8));
        if (n == 10 && fecha.isValid())
            return QDateTime(fecha, QTime(0, 0));
        // Positions 10 to 18 exist only in the 19-character form; a blank or a T may part the date
        // from the time.
        if (n == 19 && (c[10] == u' ' || c[10] == u'T') && Digitos(c + 11, 2) && c[13] == u':'
            && Digitos(c + 14, 2) && c[16] == u':' && Digitos(c + 17, 2)) {
            const QTime hora(Dos(c + 11), Dos(c + 14), Dos(c + 17));
            if (fecha.isValid() && hora.isValid())
                return QDateTime(fecha, hora);
        }
    }
    // Slower path for what the quick reading refused. The whole text must match a format:
    // '2024-03-15 10:30' fails the first three and is taken by the fourth.
    static const char *const formatos[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char *f : formatos) {
        const QDateTime dt = QDateTime::fromString(texto, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return texto;
}

// Field types whose non-null cells are fetched as text, so a number stored in such a column comes
// back as its digits.
bool EsTipoTexto(int tipo)
{
    return tipo == ado::adVarWChar || tipo == ado::adWChar || tipo == ado::adLongVarWChar;
}

// The rows of a SQLite result, each value kept as the engine gave it (a number, or the bytes
// of a text or blob in one buffer for the whole result) and converted when it is read.
class FilasSqlite : public FilasCrudas
{
public:
    explicit FilasSqlite(int columnas)
        : columnas_(columnas)
    {
        // Most results are one row: it is kept without growing the buffers on the way.
        celdas_.reserve(static_cast<size_t>(columnas));
        datos_.reserve(32 * columnas);
    }

    // Keeps the current row of the statement; `tipos` are the field types of its columns.
    void Agregar(sqlite3_stmt *s, const std::vector<ColumnaResultado> &tipos)
    {
        for (int i = 0; i < columnas_; ++i) {
            Celda c;
            // The storage class is read before any text is fetched: once SQLite has converted a
            // value, what sqlite3_column_type reports for it is undefined.
            c.almacenado = sqlite3_column_type(s, i);
            // A text column is read as text whatever it holds, as the engine writes it.
            if (c.almacenado != SQLITE_NULL && EsTipoTexto(tipos[static_cast<size_t>(i)].tipo))
                c.almacenado = SQLITE_TEXT;
            switch (c.almacenado) {
            case SQLITE_INTEGER:
                c.entero = sqlite3_column_int64(s, i);
                break;
            case SQLITE_FLOAT:
                c.real = sqlite3_column_double(s, i);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void *datos = c.almacenado == SQLITE_TEXT
                    ? static_cast<const void *>(sqlite3_column_text(s, i))
                    : sqlite3_column_blob(s, i);
                // Asked after the text or blob was fetched, so that it counts the bytes of that
                // form, UTF-8 for a text.
                c.largo = sqlite3_column_bytes(s, i);
                c.inicio = datos_.size();
                // Copied, because SQLite's pointer is good only until the next step, reset or
                // conversion.
                datos_.append(static_cast<const char *>(datos), c.largo);
                break;
            }
            // A NULL keeps the cell's defaults; Valor needs nothing but the storage class to
            // recognise it.
            default:
                break;
            }
            celdas_.push_back(c);
        }
        ++filas_;
    }

    int Cantidad() const override { return filas_; }

    // The field type decides first. When it has no case, or its case does not fit how the value
    // was stored, the second switch returns the value by its storage class. NULL gives an invalid
    // QVariant for every type.
    QVariant Valor(int fila, int columna, int tipo) const override
    {
        // Cells lie row after row: with 3 columns, row 2 and column 1 is cell 2 * 3 + 1 = 7.
        const Celda &c = celdas_[static_cast<size_t>(fila) * static_cast<size_t>(columnas_)
            + static_cast<size_t>(columna)];
        // Decodes UTF-8 only when called, so numbers read as numbers cost no string.
        const auto texto
            = [&] { return QString::fromUtf8(datos_.constData() + c.inicio, c.largo); };
        const int almacenado = c.almacenado;
        if (almacenado == SQLITE_NULL)
            return {};
        switch (tipo) {
        case ado::adCurrency:
            if (almacenado == SQLITE_INTEGER)
                return QVariant::fromValue(Moneda::DesdeEntero(c.entero));
            if (almacenado == SQLITE_FLOAT)
                return QVariant::fromValue(Moneda::DesdeDouble(c.real));
            // Enlazar sends money as text, so a column that does not turn it into a number gives
            // text back. What Moneda cannot read is returned as that text.
            if (auto m = Moneda::Leer(texto()))
                return QVariant::fromValue(*m);
            return texto();
        case ado::adBoolean:
            if (almacenado == SQLITE_INTEGER)
                return c.entero != 0;
            // The fraction is cut before the test: 1.0 is true and 0.5 is false.
            if (almacenado == SQLITE_FLOAT)
                return static_cast<qint64>(c.real) != 0;
            // A text counts as true only when it spells 'true', in any case and with blanks around
            // it allowed.
            return texto().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        case ado::adDBTimeStamp:
            // A number or a blob in a date column is not interpreted: it leaves this switch and is
            // returned as stored.
            if (almacenado == SQLITE_TEXT)
                return FechaDeTexto(texto());
            break;
        case ado::adInteger:
        case ado::adBigInt:
            if (almacenado == SQLITE_INTEGER)
                return static_cast<qlonglong>(c.entero);
            // A REAL in an integer column keeps its fraction: 2.5 stays 2.5.
            if (almacenado == SQLITE_FLOAT)
                return c.real;
            break;
        case ado::adNumeric:
        case ado::adDouble:
            // A column with numeric affinity stores 3.0 as the integer 3; widening it gives the
            // reader a double, as in rows that hold 3.5.
            if (almacenado == SQLITE_INTEGER)
                return static_cast<double>(c.entero);
            if (almacenado == SQLITE_FLOAT)
                return c.real;
            break;
        default:
            break;
        }
        switch (almacenado) {
        case SQLITE_INTEGER:
            return static_cast<qlonglong>(c.entero);
        case SQLITE_FLOAT:
            return c.real;
        case SQLITE_BLOB:
            return QByteArray(datos_.constData() + c.inicio, c.largo);
        default:
            return texto();
        }
    }

private:
    // One value of the result. almacenado tells which member counts: entero or real for numbers,
    // inicio and largo for the bytes of a text or blob.
    struct Celda
    {
        union {
            qint64 entero = 0;
            double real;
        };
        // An offset into datos_ and not a pointer, since appending later rows may move the buffer.
        qsizetype inicio = 0;
        int largo = 0;
        // The storage class after the override in Agregar: SQLITE_TEXT also for a number fetched
        // from a text column.
        int almacenado = SQLITE_NULL;
    };
    int columnas_;
    int filas_ = 0;
    std::vector<Celda> celdas_;
    QByteArray datos_;
};

// Field type for a column without a declared one, taken from the current row. NULL falls to the
// default, so a column whose first value is NULL becomes a text field for the whole result.
int TipoDeValor(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return ado::adInteger;
    case SQLITE_FLOAT:
        return ado::adDouble;
    case SQLITE_BLOB:
        return ado::adLongVarBinary;
    default:
        return ado::adVarWChar;
    }
}

// Binds one value at position i, counted from 1, in the form the stored columns use: dates as
// text, Booleans as 1 or 0, money as text without passing through a double. Returns SQLite's
// result code.
int Enlazar(sqlite3_stmt *s, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(s, i);
    // Tested before the switch because the id of a type registered at run time cannot be a case
    // label.
    if (v.userType() == qMetaTypeId<Moneda>()) {
        const QByteArray t = v.value<Moneda>().ATexto().toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the bytes at once: t is gone before the statement is
        // stepped.
        return sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, i, v.toDouble());
    // A plain date gets midnight, so 2024-03-15 is bound as '2024-03-15 00:00:00' and compares as
    // text with stored date-times.
    case QMetaType::QDate: {
        const QByteArray t
            = (v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))
                  .toUtf8();
        return sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    // Milliseconds are dropped to match the stored form: 10:30:15.250 is bound as 10:30:15.
    case QMetaType::QDateTime: {
        const QByteArray t
            = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        return sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(s, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

// Nothing but blanks and semicolons from p to fin.
bool SoloBlancos(const char *p, const char *fin)
{
    // An empty range passes, as when the statement ends exactly where the text does. A trailing
    // SQL comment does not, and the statement before it is then run without being kept.
    for (; p < fin; ++p)
        if (*p != ' ' && *p != ';' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    return true;
}

// Whether a prepared statement may be kept for its next run: reads, writes and the
// transaction statements. Definitions, pragmas and attachments are run once and
// finalized.
bool Reutilizable(sqlite3_stmt *s)
{
    // The text of this one statement, from where its preparation began. Leading blanks and
    // parentheses are skipped but a leading comment is not, so a statement that starts with one
    // counts as not reusable.
    const char *p = sqlite3_sql(s);
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '(')
        ++p;
    static const char *const inicios[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH",
        "VALUES", "BEGIN", "COMMIT", "END", "ROLLBACK"};
    for (const char *inicio : inicios) {
        const size_t n = std::strlen(inicio);
        // The word must end here: END matches in 'END;' but not in 'ENDING'. Reading p[n] stays
        // inside the string, since the n characters before it matched.
        if (sqlite3_strnicmp(p, inicio, static_cast<int>(n)) == 0
            && !std::isalnum(static_cast<unsigned char>(p[n])) && p[n] != '_')
            return true;
    }
    return false;
}

// What an engine result code means, in the operator's words.
QString CausaSqlite(int codigo)
{
    // Compared before the mask, which would lose the detail: 522 & 0xFF = 10, the plain
    // SQLITE_IOERR.
    if (codigo == SQLITE_IOERR_SHORT_READ)
        return QStringLiteral("el archivo está cortado, es más corto de lo que dice su cabecera");
    // The low byte of an extended result code is its primary code, so one case serves all its
    // variants.
    switch (codigo & 0xFF) {
    case SQLITE_CORRUPT:
        return QStringLiteral("su contenido está dañado, el archivo no forma una base de datos "
                              "coherente");
    case SQLITE_NOTADB:
        return QStringLiteral("el archivo no tiene el formato de una base de datos SQLite");
    case SQLITE_FORMAT:
        return QStringLiteral("el archivo tiene un formato que el motor no admite");
    case SQLITE_IOERR:
        return QStringLiteral("falló la lectura o la escritura del disco");
    case SQLITE_FULL:
        return QStringLiteral("el disco está lleno");
    case SQLITE_READONLY:
        return QStringLiteral("el archivo o su carpeta son de solo lectura");
    case SQLITE_CANTOPEN:
        return QStringLiteral("el sistema no deja abrir el archivo");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("el sistema no da permiso para usarlo");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("otro programa la tiene ocupada");
    case SQLITE_NOMEM:
        return QStringLiteral("no alcanza la memoria");
    case SQLITE_PROTOCOL:
        return QStringLiteral("no se pudieron bloquear sus archivos de transacciones");
    default:
        return QStringLiteral("el motor de la base informó el error %1").arg(codigo);
    }
}

// The cause in Spanish, followed by the engine's own words for whoever looks into it.
QString CausaConDetalle(const QString &causa, const QString &detalle)
{
    return detalle.isEmpty() ? causa : causa + QStringLiteral(" (SQLite: %1)").arg(detalle);
}

// What the lines of a failed quick check say, in the operator's words: the pages of the
// file, an index that no longer matches its table, rows with values their table refuses.
QString CausaComprobacion(const QString &lineas)
{
    // One flag for each kind of damage, so that a hundred lines about the same index give a single
    // cause.
    bool paginas = false;
    bool indices = false;
    bool valores = false;
    for (const QString &linea : lineas.split(QStringLiteral("; "))) {
        // Tested first because index lines can also begin with 'non-', as 'non-unique entry in
        // index ...' does. A line that fits no known wording counts as damaged pages, and so does
        // an empty detail.
        if (linea.contains(QLatin1String("index"), Qt::CaseInsensitive))
            indices = true;
        else if (linea.contains(QLatin1String("NULL value"))
            || linea.contains(QLatin1String("CHECK constraint"))
            || linea.startsWith(QLatin1String("non-")))
            valores = true;
        else
            paginas = true;
    }
    QStringList causas;
    if (paginas)
        causas << QStringLiteral("hay páginas del archivo dañadas o sobrescritas");
    if (indices)
        causas << QStringLiteral("un índice no concuerda con las filas de su tabla");
    if (valores)
        causas << QStringLiteral("hay filas con valores que su tabla no admite");
    return causas.join(QStringLiteral("; "));
}

QString TextoBaseDanada(const QString &archivo, const QString &detalle)
{
    return QStringLiteral("La base de datos %1 está dañada o no es una base de datos: %2")
        .arg(archivo, CausaConDetalle(CausaComprobacion(detalle), detalle));
}

// Quotes a name for use in SQL. Brackets and quotes are removed first, so [Ventas] becomes
// "Ventas" and no character of the name can end the quoting early.
QString CitarNombre(const QString &nombre)
{
    QString limpio = nombre;
    limpio.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    return QLatin1Char('"') + limpio + QLatin1Char('"');
}

// Why a file cannot serve as a database, found before anything opens it (SQLite would take
// an empty file for a new database and write one into it); empty when it may be opened.
// What the file's place says before the engine opens it; nothing here opens the file (a
// handle of our own, closed, would drop the locks another connection of this process holds
// on it).
QString MotivoRechazo(const QFileInfo &info)
{
    const QString archivo = info.filePath();
    // The first reason found is the one reported, going from the file itself to its folder.
    if (info.size() == 0)
        return QStringLiteral("La base de datos %1 está dañada o no es una base de datos: el "
                              "archivo está vacío (0 bytes).")
            .arg(archivo);
    if (!info.isReadable())
        return QStringLiteral("No se puede leer la base de datos %1: el archivo no es legible "
                              "para este usuario.")
            .arg(archivo);
    if (!info.isWritable())
        return QStringLiteral("No se puede escribir en la base de datos %1: el archivo es de solo "
                              "lectura para este usuario. Pida que le den permiso de escritura.")
            .arg(archivo);
    // Write permission on the file is not enough: in WAL mode, which Abrir asks for, SQLite
    // creates the -wal and -shm files beside the database.
    const QFileInfo carpeta(info.absolutePath());
    if (!carpeta.isWritable())
        return QStringLiteral("No se puede escribir en la base de datos %1: la carpeta %2 es de "
                              "solo lectura para este usuario, y la base necesita crear a su lado "
                              "sus archivos de transacciones (-wal, -shm). Pida que le den "
                              "permiso de escritura en la carpeta.")
            .arg(archivo, carpeta.filePath());
    return {};
}

// What the header read through the engine's handle says, once the file is open.
QString MotivoCabecera(CabeceraSqlite cabecera, const QString &archivo)
{
    switch (cabecera) {
    case CabeceraSqlite::Valida:
        return {};
    case CabeceraSqlite::Ajena:
        return QStringLiteral("La base de datos %1 está dañada o no es una base de datos: el "
                              "archivo no empieza con la cabecera de una base SQLite.")
            .arg(archivo);
    // Leaves the switch for the general message below, which also serves as the answer for any
    // other value.
    case CabeceraSqlite::Ilegible:
        break;
    }
    return QStringLiteral("No se puede leer la base de datos %1.").arg(archivo);
}

// The words for an engine failure met while the file is first read: what the engine said
// (already in Spanish for a busy file), with its cause in Spanish for anything else.
QString MotivoFallaApertura(int codigo, const QString &archivo, const QString &motor)
{
    const QString descripcion = CausaConDetalle(CausaSqlite(codigo), motor);
    // The code arrives extended, since Abrir turns extended codes on before its first read:
    // SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xFF = 5, SQLITE_BUSY.
    switch (codigo & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("No se puede escribir en la base de datos %1 ni en sus archivos de "
                              "transacciones (-wal, -shm): %2. Revise los permisos del archivo y "
                              "de su carpeta.")
            .arg(archivo, descripcion);
    // Uses motor alone: FijarError has already put a full Spanish sentence there, and a cause
    // around it would say the same twice.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("La base de datos %1 está bloqueada por otro programa: %2")
            .arg(archivo, motor);
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return QStringLiteral("No se puede leer o escribir la base de datos %1: %2")
            .arg(archivo, descripcion);
    default:
        return QStringLiteral("La base de datos %1 está dañada o no es una base de datos: %2")
            .arg(archivo, descripcion);
    }
}

} // namespace

// Qt keeps connections by name and replaces one whose name is used again, so each object takes a
// name of its own.
MotorSqlite::MotorSqlite()
    : nombreConexion_(QStringLiteral("qv-sqlite-") + QUuid::createUuid().toString(QUuid::Id128))
{ }

MotorSqlite::~MotorSqlite()
{
    Cerrar();
}

// Every refusal returns false with the reason in error and leaves the object closed. The order of
// the steps matters: whatever only looks at the file comes before whatever may write to it.
bool MotorSqlite::Abrir(const DestinoConexion &destino, ErrorConexion &error)
{
    // The previous connection is dropped first, and is not restored when the new one fails.
    Cerrar();
    carpetaDatos_ = destino.carpetaDatos;
    const QFileInfo info(destino.archivo);
    // Checked here because Qt's SQLite driver by default creates a file that does not exist, and a
    // mistyped path would open as a new, empty database.
    if (!info.exists() || !info.isFile()) {
        error.NativeError = NativoSql::NoSeAbreLaBase;
        if (info.isDir())
            error.Description = QStringLiteral("La base de datos %1 no es un archivo: en su "
                                               "lugar hay una carpeta con ese nombre.")
                                    .arg(destino.archivo);
        else if (info.exists())
            error.Description = QStringLiteral("La base de datos %1 no es un archivo común (es "
                                               "un dispositivo, una tubería o un socket).")
                                    .arg(destino.archivo);
        else
            error.Description
                = QStringLiteral("No existe la base de datos: %1").arg(destino.archivo);
        return false;
    }
    if (const QString motivo = MotivoRechazo(info); !motivo.isEmpty()) {
        error.NativeError = NativoSql::NoSeAbreLaBase;
        error.Description = motivo;
        return false;
    }
    {
        // bd lives only in this block: Cerrar, called further down, removes the connection by
        // name, and Qt wants no QSqlDatabase copy of it alive by then.
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreConexion_);
        bd.setDatabaseName(destino.archivo);
        if (!bd.open()) {
            error.NativeError = NativoSql::NoSeAbreLaBase;
            const QSqlError falla = bd.lastError();
            // When the driver gives no number this is 0, and the cause is then worded as
            // SQLITE_CANTOPEN.
            const int codigo = falla.nativeErrorCode().toInt();
            error.Description
                = QStringLiteral("No se pudo abrir la base de datos %1: %2")
                      .arg(destino.archivo,
                          CausaConDetalle(CausaSqlite(codigo ? codigo : SQLITE_CANTOPEN),
                              falla.databaseText()));
            // Emptied first, so that no copy still refers to the connection being removed.
            bd = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombreConexion_);
            return false;
        }
        // The QVariant holds the sqlite3 pointer itself, so constData() is a pointer to that
        // pointer. The handle still belongs to Qt's driver: db_ only borrows it.
        const QVariant h = bd.driver()->handle();
        db_ = h.isValid() ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
    }
    if (!db_) {
        error.Description = QStringLiteral("El controlador SQLite no entregó su conexión");
        Cerrar();
        return false;
    }
    if (const QString motivo = MotivoCabecera(LeerCabeceraSqlite(db_), destino.archivo);
        !motivo.isEmpty()) {
        error.NativeError = NativoSql::NoSeAbreLaBase;
        error.Description = motivo;
        Cerrar();
        return false;
    }
    // Comes before the first statement, since reading or checking tables and indexes that use the
    // QV collations needs them on the connection.
    RegistrarFuncionesQV(db_);
    // From here on NativeError carries extended codes: a repeated unique key gives 2067 and not
    // just 19, which tells it apart from other constraints.
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first read, so that a file held by another program is waited for and not
    // refused at once.
    FijarTiempoEspera(destino.tiempoEsperaSegundos);
    // A file that is not a database, or a damaged one, fails here before anything is
    // written to it.
    ErrorConexion prueba;
    ResultadoSentencia r;
    // SQLite loads the schema only when a statement needs it; this query makes it do so now.
    if (!Ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &r, prueba)) {
        error = prueba;
        error.Description
            = MotivoFallaApertura(prueba.NativeError, destino.archivo, prueba.Description);
        Cerrar();
        return false;
    }
    // Pages the start-up does not read are checked too: a damaged file is refused before
    // the journal mode or anything else is written to it.
    if (const auto falla = FallaComprobacionRapida(db_)) {
        error.NativeError = NativoSql::NoSeAbreLaBase;
        error.Description = TextoBaseDanada(destino.archivo, *falla);
        Cerrar();
        return false;
    }
    // Shared by the settings below, whose failures are ignored: the database opens even when one
    // of them is refused.
    ErrorConexion ignorado;
    Ejecutar(QStringLiteral("PRAGMA journal_mode=WAL"), {}, nullptr, ignorado);
    // An automatic index that SQLite builds for a join on a view or a grouped subquery does
    // not compare with the columns' QV collation, so a join of a code stored fitted ('CB  ')
    // with the same code unfitted ('CB') finds no row. Without them the join matches as the
    // server's does.
    Ejecutar(QStringLiteral("PRAGMA automatic_index=OFF"), {}, nullptr, ignorado);
    // Indexes added after a database was made: it gets them now. A database without their
    // tables, or one that cannot be written, opens as it is.
    Ejecutar(QString::fromUtf8(IndicesAlAbrir), {}, nullptr, ignorado);
    return true;
}

// Can be called at any time, also when nothing is open or an opening stopped halfway.
void MotorSqlite::Cerrar()
{
    // Goes first, while the handle is open: SQLite does not close a connection that still has
    // unfinalized statements.
    OlvidarTodas();
    db_ = nullptr;
    if (QSqlDatabase::contains(nombreConexion_)) {
        // The false keeps Qt from opening the connection again just to fetch it.
        QSqlDatabase::database(nombreConexion_, false).close();
        QSqlDatabase::removeDatabase(nombreConexion_);
    }
}

// Must run right after the failing call: code and message belong to the connection, and the next
// call on it can replace them.
void MotorSqlite::FijarError(ErrorConexion &error, const QString &sql) const
{
    error.NativeError = sqlite3_extended_errcode(db_);
    error.Description = QString::fromUtf8(sqlite3_errmsg(db_));
    error.Sql = sql;
    const int primario = error.NativeError & 0xFF;
    // A missing name leaves the file blank in the messages.
    const char *nombre = sqlite3_db_filename(db_, "main");
    const QString archivo = nombre ? QString::fromUtf8(nombre) : QString();
    // A site whose table or view lacks what a statement reads: the message names the file,
    // and for a column the object the statement reads, and keeps the engine's words (the
    // error number is read from them).
    static const QRegularExpression faltante(QStringLiteral("^no such (column|table): (.+)$"));
    // Finds the first table named in the statement, so a join is reported by the first one in its
    // text. Where no plain name follows these words, the message leaves the object out.
    static const QRegularExpression objeto(
        QStringLiteral("\\b(?:FROM|INTO|UPDATE|JOIN)\\s+([A-Za-z_][\\w.]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // 'no such column: saldo' from 'SELECT saldo FROM cuentas' in x.db becomes 'No existe la
    // columna saldo de cuentas en la base de datos x.db (no such column: saldo)'.
    if (const auto m = faltante.match(error.Description); m.hasMatch()) {
        const QString base = QFileInfo(archivo).fileName();
        if (m.captured(1) == QLatin1String("column")) {
            const auto o = objeto.match(sql);
            error.Description
                = QStringLiteral("No existe la columna %1%2 en la base de datos %3 (%4)")
                      .arg(m.captured(2),
                          o.hasMatch() ? QStringLiteral(" de ") + o.captured(1) : QString(), base,
                          error.Description);
        } else {
            error.Description
                = QStringLiteral("No existe la tabla o vista %1 en la base de datos %2 (%3)")
                      .arg(m.captured(2), base, error.Description);
        }
    }
    // The time-out is kept in milliseconds, so 90000 is shown as 90 seconds.
    if (primario == SQLITE_BUSY || primario == SQLITE_LOCKED) {
        error.Description
            = QStringLiteral("La base de datos %1 está ocupada por otro programa, que tiene "
                             "abierta una escritura: se esperó %2 segundos sin que la "
                             "terminara. Cierre ese programa o espere a que termine, y vuelva a "
                             "intentarlo.")
                  .arg(archivo)
                  .arg(tiempoEspera_ / 1000);
    }
}

// BEGIN IMMEDIATE takes the write lock at once, or waits for it up to the time-out, and the
// ROLLBACK gives it back. True therefore tells only that the lock could be had at that moment;
// another program may take it afterwards.
bool MotorSqlite::ComprobarEscritura(ErrorConexion &error)
{
    // Inside a transaction the test cannot be made, since SQLite does not nest BEGIN, and the
    // ROLLBACK would undo the caller's work.
    if (!db_ || EnTransaccion())
        return true;
    if (!Ejecutar(QStringLiteral("BEGIN IMMEDIATE"), {}, nullptr, error))
        return false;
    ErrorConexion ignorado;
    Ejecutar(QStringLiteral("ROLLBACK"), {}, nullptr, ignorado);
    return true;
}

// Runs a text of one or more statements in order and stops at the first failure, without undoing
// the earlier ones. A later statement with columns replaces the rows of an earlier one, while
// afectadas adds up, starting from what the caller's resultado already holds.
bool MotorSqlite::Ejecutar(const QString &sql, const QVariantList &parametros,
    ResultadoSentencia *resultado, ErrorConexion &error)
{
    if (!db_) {
        error.NativeError = ErrorVB::ObjetoCerrado;
        error.Description = QStringLiteral("La conexión está cerrada");
        return false;
    }
    const QByteArray texto = sql.toUtf8();
    // A statement run before: its prepared form serves again (most of what a receipt or a
    // voucher of the load reads comes with the same text every time).
    if (auto it = preparadas_.find(texto); it != preparadas_.end()) {
        // The key is the exact text in UTF-8: another blank or another letter case means another
        // preparation. The mark tells Guardar how recently the entry was used.
        it->uso = ++usos_;
        if (Correr(it->sentencia, &*it, parametros, resultado, error, sql))
            return true;
        // A statement that failed is not kept; the next call prepares it afresh. Its error has
        // already been copied by now.
        Olvidar(texto);
        return false;
    }
    const char *resto = texto.constData();
    const char *fin = resto + texto.size();
    bool primera = true;
    bool cambiaEsquema = false;
    while (resto < fin) {
        sqlite3_stmt *crudo = nullptr;
        const char *siguiente = nullptr;
        // Compiles one statement and leaves siguiente just past its semicolon. Each is prepared
        // only after the one before has run, so that a text may create a table and then fill it.
        if (sqlite3_prepare_v2(db_, resto, static_cast<int>(fin - resto), &crudo, &siguiente)
            != SQLITE_OK) {
            FijarError(error, sql);
            return false;
        }
        resto = siguiente;
        if (!crudo)
            continue; // only blanks or comments
        // Only a text that is one single reusable statement is kept, since the key stands for the
        // whole text. Guardar takes the statement over, so no Sentencia may hold it as well.
        if (primera && SoloBlancos(resto, fin) && Reutilizable(crudo)) {
            Preparada &p = Guardar(texto, crudo);
            if (Correr(crudo, &p, parametros, resultado, error, sql))
                return true;
            Olvidar(texto);
            return false;
        }
        // Anything else (definitions, pragmas, attachments) may change what kept statements
        // mean: they are prepared again.
        if (!Reutilizable(crudo))
            cambiaEsquema = true;
        Sentencia s(crudo);
        // The parameters go to the first real statement only. Blanks or comments ahead of it do
        // not use up that turn, as the loop skips them before reaching this point.
        const bool ok
            = Correr(crudo, nullptr, primera ? parametros : QVariantList(), resultado, error, sql);
        primera = false;
        if (!ok) {
            // Also on failure: a definition earlier in the same text may already have taken
            // effect.
            if (cambiaEsquema)
                OlvidarTodas();
            return false;
        }
    }
    if (cambiaEsquema)
        OlvidarTodas();
    return true;
}

// Binds, steps to the end and resets one statement; finalizing it is left to the caller. guardada
// is its entry in preparadas_, or null for a statement run once, which then has no header to
// reuse.
bool MotorSqlite::Correr(sqlite3_stmt *crudo, Preparada *guardada, const QVariantList &parametros,
    ResultadoSentencia *resultado, ErrorConexion &error, const QString &sql)
{
    // A reset keeps the old values, so without this a parameter not given now would repeat that of
    // the previous run. Cleared ones are NULL.
    if (guardada)
        sqlite3_clear_bindings(crudo);
    // Values beyond the statement's marks are ignored. SQLite counts positions from 1, the list
    // from 0.
    for (int i = 0; i < parametros.size() && i < sqlite3_bind_parameter_count(crudo); ++i)
        Enlazar(crudo, i + 1, parametros[i]);
    const auto fallar = [&] {
        // The error is copied before the reset, which then frees what the statement was holding.
        FijarError(error, sql);
        sqlite3_reset(crudo);
        return false;
    };
    int columnas = 0;
    FilasSqlite *filas = nullptr;
    bool primerPaso = true;
    bool tiposFijados = false;
    for (;;) {
        const int rc = sqlite3_step(crudo);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return fallar();
        if (primerPaso) {
            primerPaso = false;
            // The columns are read after the first step: a statement prepared again because
            // the schema changed has them as they are now.
            columnas = sqlite3_column_count(crudo);
            if (columnas > 0 && resultado) {
                // SQLite raises this counter each time it compiles the statement again after a
                // schema change. While it stands still, the kept header still describes the
                // columns; the 0 leaves the counter as it is.
                const int repreparaciones
                    = sqlite3_stmt_status(crudo, SQLITE_STMTSTATUS_REPREPARE, 0);
                if (guardada && guardada->conCabecera
                    && guardada->repreparaciones == repreparaciones
                    && static_cast<int>(guardada->cabecera.size()) == columnas) {
                    resultado->columnas = guardada->cabecera;
                } else {
                    std::vector<ColumnaResultado> cabecera;
                    cabecera.reserve(static_cast<size_t>(columnas));
                    for (int i = 0; i < columnas; ++i) {
                        const char *declarado = sqlite3_column_decltype(crudo, i);
                        // An expression has no declared type and keeps tipo 0, the mark for taking
                        // the type from the first row.
                        ColumnaResultado c
                            = declarado ? TipoDeclaradoGuardado(declarado) : ColumnaResultado{};
                        c.nombre = NombreGuardado(sqlite3_column_name(crudo, i));
                        if (const char *t = sqlite3_column_table_name(crudo, i))
                            c.tabla = NombreGuardado(t);
                        cabecera.push_back(std::move(c));
                    }
                    // Kept before the first row fills in the types of expressions, so each run
                    // decides those from its own values.
                    if (guardada) {
                        guardada->cabecera = cabecera;
                        guardada->conCabecera = true;
                        guardada->repreparaciones = repreparaciones;
                    }
                    resultado->columnas = std::move(cabecera);
                }
                // Done before any row arrives, so a result used again does not show the rows of
                // its previous query when this one finds none.
                resultado->filas.clear();
                resultado->crudas.reset();
            }
        }
        // Tested after the header was read, so that a query without rows still reports its
        // columns; its expressions then stay with tipo 0.
        if (rc == SQLITE_DONE)
            break;
        // Rows nobody asked for are stepped over and not left pending, so the statement still runs
        // to its end.
        if (!resultado || columnas == 0)
            continue;
        if (!tiposFijados) {
            // Expressions have no declared type: take it from the first row's values.
            for (int i = 0; i < columnas; ++i)
                if (resultado->columnas[static_cast<size_t>(i)].tipo == 0)
                    resultado->columnas[static_cast<size_t>(i)].tipo = TipoDeValor(crudo, i);
            tiposFijados = true;
        }
        // Made at the first row: without rows crudas stays null, and CantidadFilas answers 0 from
        // the empty filas. The bare pointer is good while resultado->crudas owns the object.
        if (!filas) {
            auto nuevas = std::make_shared<FilasSqlite>(columnas);
            filas = nuevas.get();
            resultado->crudas = std::move(nuevas);
        }
        filas->Agregar(crudo, resultado->columnas);
    }
    // sqlite3_changes keeps the count of the last write, so read-only statements are left out: a
    // COMMIT after an UPDATE of 5 rows would otherwise add those 5 again.
    if (columnas == 0 && resultado && !sqlite3_stmt_readonly(crudo))
        resultado->afectadas += sqlite3_changes(db_);
    // Back to the start, so that a kept statement can run again and holds no read open meanwhile.
    sqlite3_reset(crudo);
    return true;
}

// Takes ownership of the statement. The reference returned is good only until preparadas_ changes
// again, since the hash may move its entries.
MotorSqlite::Preparada &MotorSqlite::Guardar(const QByteArray &texto, sqlite3_stmt *sentencia)
{
    constexpr qsizetype Maximo = 64;
    if (preparadas_.size() >= Maximo) {
        auto viejo = preparadas_.begin();
        // usos_ only counts up, so the lowest mark is the entry unused for longest: of 7, 3 and 9,
        // the one with 3 goes.
        for (auto it = preparadas_.begin(); it != preparadas_.end(); ++it)
            if (it->uso < viejo->uso)
                viejo = it;
        sqlite3_finalize(viejo->sentencia);
        preparadas_.erase(viejo);
    }
    Preparada &p = preparadas_[texto];
    p.sentencia = sentencia;
    p.uso = ++usos_;
    return p;
}

// A text that is not kept is ignored. The entry holds a bare pointer, so the statement is
// finalized before the entry is erased.
void MotorSqlite::Olvidar(const QByteArray &texto)
{
    if (auto it = preparadas_.find(texto); it != preparadas_.end()) {
        sqlite3_finalize(it->sentencia);
        preparadas_.erase(it);
    }
}

// Must not be called while a kept statement is being stepped; Ejecutar calls it only after its
// statements have finished.
void MotorSqlite::OlvidarTodas()
{
    for (const Preparada &p : std::as_const(preparadas_))
        sqlite3_finalize(p.sentencia);
    preparadas_.clear();
}

// Takes seconds and keeps milliseconds: 90 becomes 90000. Zero or less means no waiting, so a busy
// database fails at once. Without a connection the value is only kept, and Abrir later sets the
// one of its destination.
void MotorSqlite::FijarTiempoEspera(int segundos)
{
    tiempoEspera_ = segundos <= 0 ? 0 : segundos * 1000;
    if (db_)
        sqlite3_busy_timeout(db_, tiempoEspera_);
}

void MotorSqlite::FijarAislamiento(int nivel)
{
    ErrorConexion ignorado;
    Ejecutar(nivel == 256 ? QStringLiteral("PRAGMA read_uncommitted = 1")
                          : QStringLiteral("PRAGMA read_uncommitted = 0"),
        {}, nullptr, ignorado);
}

// Autocommit is off from BEGIN until COMMIT or ROLLBACK. The engine is asked, and no count is kept
// here, because some errors make it roll back on its own.
bool MotorSqlite::EnTransaccion() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

// The rowid identifies a row even in a table without a primary key, so the table's name is not
// needed.
QStringList MotorSqlite::ClaveDeFila(const QString &)
{
    return {QStringLiteral("rowid")};
}

bool MotorSqlite::AdjuntarBase(const QString &nombre, ErrorConexion &error)
{
    ResultadoSentencia lista;
    if (!Ejecutar(QStringLiteral("PRAGMA database_list"), {}, &lista, error))
        return false;
    // Column 1 of database_list is the name. One already attached counts as success, since
    // attaching a second database under the same name would fail.
    for (int f = 0; f < lista.CantidadFilas(); ++f)
        if (lista.columnas.size() > 1
            && lista.Valor(f, 1).toString().compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    QString archivo;
    const QDir carpeta(carpetaDatos_);
    // The folder is listed, and no path is built from the name, so that 'ventas' finds 'Ventas.db'
    // on a file system that tells cases apart. With several matches the last one listed is used.
    const auto entradas = carpeta.entryList(QDir::Files);
    for (const QString &e : entradas)
        if (e.compare(nombre + QStringLiteral(".db"), Qt::CaseInsensitive) == 0)
            archivo = carpeta.filePath(e);
    if (archivo.isEmpty()) {
        error.NativeError = NativoSql::BaseInexistente;
        error.Description = QStringLiteral("No existe la base de datos '%1'").arg(nombre);
        return false;
    }
    // The path is bound as a value, so quotes inside it need no care. ATTACH is not reusable, so
    // the kept statements are dropped and later find their tables with the new database present.
    return Ejecutar(
        QStringLiteral("ATTACH DATABASE ? AS ") + CitarNombre(nombre), {archivo}, nullptr, error);
}

// An empty list means that the query failed or that the table does not exist: table_info answers
// an unknown name with no rows.
std::vector<ColumnaResultado> MotorSqlite::ColumnasDeTabla(const QString &tabla)
{
    ResultadoSentencia r;
    ErrorConexion error;
    std::vector<ColumnaResultado> columnas;
    if (!Ejecutar(QStringLiteral("PRAGMA table_info(") + CitarNombre(tabla) + QLatin1Char(')'), {},
            &r, error))
        return columnas;
    for (int f = 0; f < r.CantidadFilas(); ++f) {
        // table_info gives the column's number, name and declared type in positions 0, 1 and 2.
        ColumnaResultado c = TipoDeclarado(r.Valor(f, 2).toString());
        c.nombre = r.Valor(f, 1).toString();
        c.tabla = tabla;
        columnas.push_back(std::move(c));
    }
    return columnas;
}

ColumnaResultado MotorSqlite::TipoDeclaradoGuardado(const char *tipoDeclarado)
{
    // A handful of declared types serve every column of every query.
    const QByteArray clave = QByteArray::fromRawData(
        tipoDeclarado, static_cast<qsizetype>(std::strlen(tipoDeclarado)));
    if (auto it = tiposDeclarados_.constFind(clave); it != tiposDeclarados_.constEnd())
        return *it;
    const ColumnaResultado c = TipoDeclarado(QString::fromUtf8(tipoDeclarado));
    // The lookup key only points at SQLite's memory, which does not last; the stored key is a copy
    // of its own.
    tiposDeclarados_.insert(QByteArray(tipoDeclarado), c);
    return c;
}

// Turns a name into a QString once and then hands out the same one, whose characters the copies
// share.
QString MotorSqlite::NombreGuardado(const char *nombre)
{
    // The same few hundred names come back in every query of a session.
    const QByteArray clave
        = QByteArray::fromRawData(nombre, static_cast<qsizetype>(std::strlen(nombre)));
    if (auto it = nombres_.constFind(clave); it != nombres_.constEnd())
        return *it;
    // All names go at once at this limit; those still in use come back the next time they are
    // asked for.
    if (nombres_.size() >= 4096)
        nombres_.clear(); // names built in queries (aliases) should not grow it without end
    const QString texto = QString::fromUtf8(clave);
    nombres_.insert(QByteArray(nombre), texto);
    return texto;
}

// Looks for words inside the declared type, and the first branch that matches decides, so
// SMALLMONEY is money and DATETIME a date. An unknown or empty type becomes a text of 255.
ColumnaResultado MotorSqlite::TipoDeclarado(const QString &tipoDeclarado)
{
    ColumnaResultado c;
    const QString t = tipoDeclarado.toUpper();
    int tamano = 0;
    const int abre = t.indexOf(QLatin1Char('('));
    if (abre >= 0) {
        const int cierra = t.indexOf(QLatin1Char(')'), abre);
        // 'NVARCHAR(50)' gives 50 and 'DECIMAL(18,4)' gives 18; 'MAX' is no number and gives 0.
        // Only the CHAR branch uses it.
        tamano = t.mid(abre + 1, cierra - abre - 1).section(QLatin1Char(','), 0, 0).toInt();
    }
    if (t.contains(QLatin1String("MONEY"))) {
        c.tipo = ado::adCurrency;
        c.tamano = 8;
    } else if (t.contains(QLatin1String("BIT")) || t.contains(QLatin1String("BOOL"))) {
        c.tipo = ado::adBoolean;
        c.tamano = 2;
    } else if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) {
        c.tipo = ado::adDBTimeStamp;
        c.tamano = 16;
    } else if (t.contains(QLatin1String("INT"))) {
        // BIGINT also contains INT, so the two are told apart inside this branch.
        c.tipo = t.contains(QLatin1String("BIGINT")) ? ado::adBigInt : ado::adInteger;
        c.tamano = 4;
    } else if (t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("NUMERIC"))) {
        c.tipo = ado::adNumeric;
        c.tamano = 19;
    } else if (t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("REAL"))
        || t.contains(QLatin1String("DOUB"))) {
        c.tipo = ado::adDouble;
        c.tamano = 8;
    } else if (t.contains(QLatin1String("CHAR"))) {
        const bool variable = t.contains(QLatin1String("VAR"));
        c.tipo = variable ? ado::adVarWChar : ado::adWChar;
        // NVARCHAR(50) gives 50, VARCHAR without a length 8000 and CHAR without one 1.
        c.tamano = tamano > 0 ? tamano : (variable ? 8000 : 1);
        // VARCHAR(MAX) arrives here with 8000, its length having read as 0, and is turned into a
        // long text.
        if (t.contains(QLatin1String("MAX")))
            c.tipo = ado::adLongVarWChar, c.tamano = 1073741823;
    } else if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))) {
        c.tipo = ado::adLongVarWChar;
        c.tamano = 1073741823;
    } else if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("IMAGE"))
        || t.contains(QLatin1String("BINARY"))) {
        c.tipo = ado::adLongVarBinary;
        c.tamano = 2147483647;
    } else {
        c.tipo = ado::adVarWChar;
        c.tamano = 255;
    }
    return c;
}
