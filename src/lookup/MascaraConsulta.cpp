/*
 * Keeps lookup definitions (title, table, column list and filter) as fixed-length Windows-1252
 * records in a file. Reading cuts the file into whole records, and validity is judged afterwards
 * on the decoded fields, which still carry their padding. Searches go by table name and take the
 * first record that matches. A file that exists but has no valid record is answered with a
 * built-in set, while a missing file gives no definitions. Appending writes at the next record
 * boundary, so the field lengths and their order are the file format and must not change on one
 * side alone.
 */
#include "MascaraConsulta.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "ErrorVB.h"
#include "ServicioDialogos.h"
#include "clsUtilidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Lengths are counted in encoded bytes: longer text is cut and shorter text filled with blanks.
// "CLIENTES" in a field of 10 becomes its 8 bytes and 2 blanks.
QByteArray Campo(const QString &texto, int largo)
{
    QByteArray bytes = CodecWindows1252::Codificar(texto).left(largo);
    bytes.append(largo - bytes.size(), ' ');
    return bytes;
}

// Bytes missing at the end are replaced by blanks, so the result has the full length even from a
// short buffer. The padding is kept; SinRelleno deals with it when a clean value is needed.
QString CampoLeido(const QByteArray &bytes, int desde, int largo)
{
    QByteArray parte = bytes.mid(desde, largo);
    parte.append(largo - parte.size(), ' ');
    return CodecWindows1252::Decodificar(parte);
}

// NUL and character 255 count as filler along with blanks, the same two that SinControles lets
// pass.
QString SinRelleno(const QString &texto)
{
    return clsUtilidades::QuitarCaracteres(texto, QString(QChar(0)), QString(QChar(255))).trimmed();
}

// It never returns, so callers need no branch after it. The message carries the path and the
// reason QFile gives.
[[noreturn]] void FallaArchivo(const QFile &archivo)
{
    throw ErrorVB(ErrorVB::AccesoArchivo,
        QStringLiteral("Error de acceso a la ruta o el archivo: %1 (%2)")
            .arg(archivo.fileName(), archivo.errorString()),
        QStringLiteral("MascaraConsulta"));
}

} // namespace

MascaraConsulta::MascaraConsulta(QString titulo, QString tabla, QString campos, QString filtro)
    : Titulo(std::move(titulo))
    , Tabla(std::move(tabla))
    , Campos(std::move(campos))
    , Filtro(std::move(filtro))
{ }

// The fields must be written in the order DesdeRegistro reads them, and their lengths plus the 2
// bytes of the line end must add up to LargoRegistro, the step with which the file is read and
// appended to.
QByteArray MascaraConsulta::Registro() const
{
    QByteArray bytes;
    bytes.reserve(LargoRegistro);
    bytes += Campo(Titulo, LargoTitulo);
    bytes += Campo(Tabla, LargoTabla);
    bytes += Campo(Campos, LargoCampos);
    bytes += Campo(Filtro, LargoFiltro);
    bytes += Campo(FinLinea, 2);
    return bytes;
}

MascaraConsulta MascaraConsulta::DesdeRegistro(const QByteArray &bytes)
{
    MascaraConsulta m;
    // The offset moves on by each field's length, so a field added to Registro needs its
    // counterpart at the same place here.
    int desde = 0;
    m.Titulo = CampoLeido(bytes, desde, LargoTitulo);
    desde += LargoTitulo;
    m.Tabla = CampoLeido(bytes, desde, LargoTabla);
    desde += LargoTabla;
    m.Campos = CampoLeido(bytes, desde, LargoCampos);
    desde += LargoCampos;
    m.Filtro = CampoLeido(bytes, desde, LargoFiltro);
    desde += LargoFiltro;
    m.FinLinea = CampoLeido(bytes, desde, 2);
    return m;
}

namespace {

// Refuses control characters, tab and line breaks included. Records read out of step tend to carry
// a line end inside a field, and this is where they fail.
bool SinControles(const QString &campo)
{
    for (const QChar c : campo) {
        const char16_t u = c.unicode();
        if (u == 0 || u == 0xFF)
            continue;
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            return false;
    }
    return true;
}

// A table or column name as a definition holds it: letters, digits, "_", ".", "@", "#",
// "$", brackets and blanks (a bracketed name may hold them).
bool EsNombre(const QString &nombre)
{
    // Needed before the loop, which accepts blanks and would let an empty or all-blank name
    // through.
    if (nombre.trimmed().isEmpty())
        return false;
    for (const QChar c : nombre) {
        if (!c.isLetterOrNumber() && !QStringLiteral("_.@#$[] ").contains(c))
            return false;
    }
    return true;
}

} // namespace

// The two halves are separate so that Buscar can tell a broken record, which it passes over
// silently, from a readable one with a bad column, which it reports.
bool MascaraConsulta::EsValida() const
{
    return EsRegistroEntero() && ColumnaNoValida().isEmpty();
}

bool MascaraConsulta::EsRegistroEntero() const
{
    // The line end must be exactly at its place; it is the sign that the record was cut at the
    // right boundary.
    if (FinLinea != QLatin1String("\r\n") || !SinControles(Titulo) || !SinControles(Tabla)
        || !SinControles(Campos) || !SinControles(Filtro))
        return false;
    if (!EsNombre(TablaLimpia()))
        return false;
    // A column list begins with the separator, as in "|DESCRIPCION|CODIGO|". This also guarantees
    // ColumnaNoValida a text that is not empty.
    return SinRelleno(Campos).startsWith(QLatin1Char('|'));
}

// An empty answer means that the columns are good. "|DESCRIPCION|PRECIO*2|" returns "PRECIO*2",
// since the asterisk is not allowed in a name.
QString MascaraConsulta::ColumnaNoValida() const
{
    const QString campos = SinRelleno(Campos);
    bool alguno = false;
    for (const QString &nombre : campos.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (nombre.trimmed().isEmpty())
            continue;
        if (!EsNombre(nombre))
            return nombre.trimmed();
        alguno = true;
    }
    // A list with no name at all, such as "||", returns its own text, so it counts as not valid.
    // An entirely empty list would return empty, which is why EsRegistroEntero has to be checked
    // first.
    return alguno ? QString() : campos;
}

QString MascaraConsulta::TablaLimpia() const
{
    return SinRelleno(Tabla);
}

QString MascaraConsulta::FiltroLimpio() const
{
    return SinRelleno(Filtro);
}

// Reading and appending both resolve the path here, so they reach the same file. An empty path
// comes back empty, and a bare file name is looked for in the current folder.
QString MascaraConsulta::ResolverRuta(const QString &ruta)
{
    if (ruta.isEmpty())
        return ruta;
    QString carpeta, archivo, extension, nombre;
    clsUtilidades::SepararRuta(ruta, carpeta, archivo, extension, nombre);
    if (carpeta.isEmpty())
        carpeta = QStringLiteral(".");
    const QString hallada = Carpetas::BuscarArchivo(carpeta, archivo);
    if (QFileInfo(hallada).isFile())
        return hallada;
    // When the standard file does not exist yet, its name is given in capitals however the caller
    // wrote it, so that Agregar creates it with that spelling.
    if (archivo.compare(QLatin1String("CONSULTAS.QVT"), Qt::CaseInsensitive) == 0)
        return Carpetas::Unir(carpeta, QStringLiteral("CONSULTAS.QVT"));
    return hallada;
}

bool MascaraConsulta::Existe(const QString &ruta)
{
    // The empty path is ruled out before resolving it.
    return !ruta.isEmpty() && QFileInfo(ResolverRuta(ruta)).isFile();
}

namespace {

// Every whole record of an existing file, in order. A shorter tail is no record: the next
// appended record takes its place.
std::vector<MascaraConsulta> RegistrosEnteros(const QString &ruta)
{
    std::vector<MascaraConsulta> mascaras;
    QFile archivo(MascaraConsulta::ResolverRuta(ruta));
    if (!archivo.open(QIODevice::ReadOnly))
        FallaArchivo(archivo);
    for (;;) {
        const QByteArray bytes = archivo.read(MascaraConsulta::LargoRegistro);
        // A failed read can also return few bytes, so the error is checked before a short block is
        // taken for the end of the file.
        if (archivo.error() != QFileDevice::NoError)
            FallaArchivo(archivo);
        if (bytes.size() < MascaraConsulta::LargoRegistro)
            break;
        // Invalid records are kept too: a record's position in the vector is its position in the
        // file, which Buscar shows to the operator.
        mascaras.push_back(MascaraConsulta::DesdeRegistro(bytes));
    }
    return mascaras;
}

// The valid records of an existing file.
std::vector<MascaraConsulta> RegistrosValidos(const QString &ruta)
{
    // Works on the file alone, without the built-in set that Registros may put in its place.
    std::vector<MascaraConsulta> mascaras = RegistrosEnteros(ruta);
    std::erase_if(mascaras, [](const MascaraConsulta &m) { return !m.EsValida(); });
    return mascaras;
}

} // namespace

std::vector<MascaraConsulta> MascaraConsulta::Registros(const QString &ruta)
{
    // A missing file gives an empty list and not the built-in definitions; those stand in only for
    // a file that exists without one valid record.
    if (!Existe(ruta))
        return {};
    std::vector<MascaraConsulta> registros = RegistrosEnteros(ruta);
    if (std::none_of(registros.cbegin(), registros.cend(),
            [](const MascaraConsulta &m) { return m.EsValida(); }))
        return Defectos();
    // One valid record is enough for the file to be used, and then its invalid records are
    // returned along with the rest.
    return registros;
}

std::optional<MascaraConsulta> MascaraConsulta::PrimeroDe(const QString &ruta, const QString &tabla)
{
    const QString buscada = tabla.trimmed();
    // The match is by table name only, without regard to case, so the record returned may be one
    // that EsValida refuses. Moving it out is fine because the list is a temporary of this loop.
    for (auto &m : Registros(ruta))
        if (m.TablaLimpia().compare(buscada, Qt::CaseInsensitive) == 0)
            return std::move(m);
    return std::nullopt;
}

std::optional<MascaraConsulta> MascaraConsulta::Buscar(const QString &ruta, const QString &tabla)
{
    const QString buscada = tabla.trimmed();
    const auto deLaTabla = [&](const MascaraConsulta &m) {
        return m.TablaLimpia().compare(buscada, Qt::CaseInsensitive) == 0;
    };
    const std::vector<MascaraConsulta> registros = Registros(ruta);
    // The first record of the table is its definition, whatever follows it.
    const auto primero = std::find_if(registros.cbegin(), registros.cend(), deLaTabla);
    // A later good record of the same table is not tried when the first one is broken; the answer
    // is the same as for a table with no definition.
    if (primero == registros.cend() || !primero->EsRegistroEntero())
        return std::nullopt;
    // An empty name lets the definition through. Otherwise the operator is told the table, the
    // record number counted from 1, the file and the offending text, and the caller gets no
    // definition.
    const QString columna = primero->ColumnaNoValida();
    if (columna.isEmpty())
        return *primero;
    // Text that is no column name never reaches a statement; the operator learns which
    // record is wrong instead of seeing the lookup change silently.
    Dialogos().MsgBox(QStringLiteral("La definición de consulta de la tabla %1 (registro %2 del "
                                     "archivo %3) lista como columna \"%4\", que no es un nombre "
                                     "de columna: no se usa.")
                          .arg(primero->TablaLimpia())
                          .arg(primero - registros.cbegin() + 1)
                          .arg(QDir::toNativeSeparators(ResolverRuta(ruta)), columna),
        vb::OKOnly | vb::Exclamation, QStringLiteral("Aviso al Operador"));
    return std::nullopt;
}

std::vector<MascaraConsulta> MascaraConsulta::Leer(const QString &ruta)
{
    // Registros has already put in the built-in set if the file had nothing valid, so the result
    // is empty only when the file is missing or that set yields no valid record.
    std::vector<MascaraConsulta> mascaras = Registros(ruta);
    std::erase_if(mascaras, [](const MascaraConsulta &m) { return !m.EsValida(); });
    return mascaras;
}

bool MascaraConsulta::SinDefinicionValida(const QString &ruta)
{
    // Leer would not do here, because it hides this very case behind the built-in definitions.
    return Existe(ruta) && RegistrosValidos(ruta).empty();
}

std::vector<MascaraConsulta> MascaraConsulta::Defectos()
{
    struct Defecto
    {
        const char *titulo;
        const char *tabla;
        const char *campos;
    };
    static constexpr Defecto defectos[] = {
        {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
        {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
        {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
        {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
        {"TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea| "},
        {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
        {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
    };
    std::vector<MascaraConsulta> mascaras;
    // Going through Registro and back gives these the same cutting and padding as records read
    // from a file, so the rest of the class treats both alike. Trailing blanks in a table name
    // simply merge with the padding.
    for (const auto &d : defectos)
        mascaras.push_back(DesdeRegistro(MascaraConsulta(QString::fromLatin1(d.titulo).trimmed(),
            QString::fromLatin1(d.tabla), QString::fromLatin1(d.campos).trimmed())
                                             .Registro()));
    return mascaras;
}

void MascaraConsulta::Agregar(const QString &ruta, const MascaraConsulta &mascara)
{
    if (ruta.isEmpty())
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se indicó el archivo de definiciones de consultas"),
            QStringLiteral("MascaraConsulta"));
    QFile archivo(ResolverRuta(ruta));
    // ReadWrite creates the file if it is missing and keeps what an existing one holds.
    if (!archivo.open(QIODevice::ReadWrite))
        FallaArchivo(archivo);
    // Whole division drops an incomplete tail: a file of two records and 30 stray bytes gives 2,
    // and the new record is written over those 30 bytes, keeping the later ones aligned.
    const qint64 registro = archivo.size() / LargoRegistro;
    if (!archivo.seek(registro * LargoRegistro))
        FallaArchivo(archivo);
    const QByteArray bytes = mascara.Registro();
    if (archivo.write(bytes) != bytes.size())
        FallaArchivo(archivo);
    // Writes are buffered, so a full disk may show only at this point; without the flush the error
    // would be lost when the file closes.
    if (!archivo.flush())
        FallaArchivo(archivo);
}
