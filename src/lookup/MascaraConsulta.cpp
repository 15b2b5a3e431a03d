#include "MascaraConsulta.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "ErrorVB.h"
#include "clsUtilidades.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray Campo(const QString &texto, int largo)
{
    QByteArray bytes = CodecWindows1252::Codificar(texto).left(largo);
    bytes.append(largo - bytes.size(), ' ');
    return bytes;
}

QString CampoLeido(const QByteArray &bytes, int desde, int largo)
{
    QByteArray parte = bytes.mid(desde, largo);
    parte.append(largo - parte.size(), ' ');
    return CodecWindows1252::Decodificar(parte);
}

QString SinRelleno(const QString &texto)
{
    return clsUtilidades::QuitarCaracteres(texto, QString(QChar(0)), QString(QChar(255))).trimmed();
}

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

QString MascaraConsulta::TablaLimpia() const
{
    return SinRelleno(Tabla);
}

QString MascaraConsulta::FiltroLimpio() const
{
    return SinRelleno(Filtro);
}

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
    if (archivo.compare(QLatin1String("CONSULTAS.QVT"), Qt::CaseInsensitive) == 0)
        return Carpetas::Unir(carpeta, QStringLiteral("CONSULTAS.QVT"));
    return hallada;
}

bool MascaraConsulta::Existe(const QString &ruta)
{
    return !ruta.isEmpty() && QFileInfo(ResolverRuta(ruta)).isFile();
}

std::optional<MascaraConsulta> MascaraConsulta::Buscar(const QString &ruta, const QString &tabla)
{
    const QString buscada = tabla.trimmed();
    for (auto &m : Leer(ruta)) {
        if (m.TablaLimpia().compare(buscada, Qt::CaseInsensitive) == 0)
            return std::move(m);
    }
    return std::nullopt;
}

std::vector<MascaraConsulta> MascaraConsulta::Leer(const QString &ruta)
{
    std::vector<MascaraConsulta> mascaras;
    if (!Existe(ruta))
        return mascaras;
    QFile archivo(ResolverRuta(ruta));
    if (!archivo.open(QIODevice::ReadOnly))
        FallaArchivo(archivo);
    while (!archivo.atEnd()) {
        const QByteArray bytes = archivo.read(LargoRegistro);
        if (bytes.isEmpty())
            break;
        mascaras.push_back(DesdeRegistro(bytes));
    }
    return mascaras;
}

void MascaraConsulta::Agregar(const QString &ruta, const MascaraConsulta &mascara)
{
    if (ruta.isEmpty())
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se indicó el archivo de definiciones de consultas"),
            QStringLiteral("MascaraConsulta"));
    QFile archivo(ResolverRuta(ruta));
    if (!archivo.open(QIODevice::ReadWrite))
        FallaArchivo(archivo);
    const qint64 registro = archivo.size() / LargoRegistro;
    if (!archivo.seek(registro * LargoRegistro))
        FallaArchivo(archivo);
    const QByteArray bytes = mascara.Registro();
    if (archivo.write(bytes) != bytes.size())
        FallaArchivo(archivo);
    if (!archivo.flush())
        FallaArchivo(archivo);
}
