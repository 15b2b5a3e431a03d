#include "AnchosConsulta.h"
#include "BaseDePrueba.h"
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsulta.h"
#include "MascarasConsultas.h"
#include "Sesion.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ArchivosConsultas : public ::testing::Test
{
protected:
    ArchivosConsultas()
    {
        Sesion::Reiniciar();
        ruta = QDir(Carpetas::Programa()).filePath(QStringLiteral("consultas.qvt"));
        gConsultas().gRutaMascaraConsultas = ruta;
        gConsultas().gUsarMascarasConsultas = true;
    }
    ~ArchivosConsultas() override { Sesion::Reiniciar(); }

    static QByteArray Contenido(const QString &archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Escribir(const QString &archivo, const QByteArray &bytes)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QString Anchos() { return AnchosConsulta::RutaArchivo(); }

    BaseDePrueba base;
    QString ruta;
};

TEST_F(ArchivosConsultas, LosOnceDefectosOcupan13222BytesYSeLeenEnOrden)
{
    GeneraMascarasConsultas();
    // The session start names it in lower case; a new file takes the canonical spelling.
    const QString archivo = MascaraConsulta::ResolverRuta(ruta);
    EXPECT_TRUE(archivo.endsWith(QLatin1String("/CONSULTAS.QVT")));
    const QByteArray bytes = Contenido(archivo);
    ASSERT_EQ(bytes.size(), 13222);
    const auto mascaras = MascaraConsulta::Leer(ruta);
    ASSERT_EQ(mascaras.size(), 11u);
    const char *tablas[] = {"V_MA_ARTICULOS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CONTACTOS",
        "V_TA_VENDEDORES", "V_TA_TECNICOS", "V_MA_MANTENIMIENTOS", "MA_CUENTAS", "V_TA_Tareas",
        "V_TA_UnidadNegocio", "V_TA_DEPOSITO"};
    for (size_t i = 0; i < mascaras.size(); ++i) {
        EXPECT_EQ(mascaras[i].TablaLimpia(), QLatin1String(tablas[i]));
        EXPECT_EQ(mascaras[i].FinLinea, QStringLiteral("\r\n"));
        EXPECT_EQ(bytes.mid(static_cast<int>(i) * 1202 + 1200, 2), QByteArray("\r\n"));
        EXPECT_TRUE(mascaras[i].FiltroLimpio().isEmpty());
    }
    EXPECT_EQ(mascaras[0].Titulo.trimmed(), QStringLiteral("ARTICULOS"));
    EXPECT_EQ(mascaras[8].Campos.trimmed(), QStringLiteral("|Descripcion|IdTarea|"));
    EXPECT_EQ(bytes.mid(8 * 1202 + 100, 100), QByteArray("V_TA_Tareas").leftJustified(100, ' '));
    // Any spelling of the name reaches the same file.
    EXPECT_TRUE(MascaraConsulta::Existe(Carpetas::Unir(Carpetas::Programa(), "Consultas.Qvt")));
}

TEST_F(ArchivosConsultas, ReglaDeBusqueda)
{
    GeneraMascarasConsultas();
    struct Caso
    {
        const char *pedida;
        const char *campos; // nullptr: no definition
    };
    const Caso casos[] = {
        {"MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
        {"ma_cuentas", "|DESCRIPCION|CODIGO|"},
        {"  MA_CUENTAS  ", "|DESCRIPCION|CODIGO|"},
        {"V_TA_TAREAS", "|Descripcion|IdTarea|"},
        {"MA_CUENTA", nullptr},
        {"", nullptr},
    };
    for (const auto &c : casos) {
        const auto m = MascaraConsulta::Buscar(ruta, QString::fromLatin1(c.pedida));
        ASSERT_EQ(m.has_value(), c.campos != nullptr) << c.pedida;
        if (m) {
            EXPECT_EQ(m->Campos.trimmed(), QLatin1String(c.campos)) << c.pedida;
        }
    }
    EXPECT_FALSE(
        MascaraConsulta::Buscar(ruta + QStringLiteral(".no"), QStringLiteral("MA_CUENTAS")));
}

TEST_F(ArchivosConsultas, RellenoConCerosO255YPrimerRegistroGana)
{
    // A record whose table is filled with characters 0 and 255 instead of blanks.
    QByteArray registro
        = MascaraConsulta(QStringLiteral("X"), QString(), QStringLiteral("|A|B|")).Registro();
    QByteArray tabla = QByteArray("V_PRUEBA");
    tabla.append(46, '\0');
    tabla.append(46, '\xFF');
    registro.replace(100, 100, tabla);
    Escribir(MascaraConsulta::ResolverRuta(ruta), registro);
    MascaraConsulta::Agregar(
        ruta, MascaraConsulta(QStringLiteral("Y"), QStringLiteral("V_PRUEBA"), "|C|D|"));
    const auto m = MascaraConsulta::Buscar(ruta, QStringLiteral("v_prueba"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Campos.trimmed(), QStringLiteral("|A|B|"));

    // Generating again appends the eleven after what is there; the older records keep
    // precedence.
    GeneraMascarasConsultas();
    GeneraMascarasConsultas();
    EXPECT_EQ(MascaraConsulta::Leer(ruta).size(), 24u);
    EXPECT_EQ(Contenido(MascaraConsulta::ResolverRuta(ruta)).size(), 24 * 1202);
}

TEST_F(ArchivosConsultas, UnaColaDaniadaSeSobrescribe)
{
    GeneraMascarasConsultas();
    const QString archivo = MascaraConsulta::ResolverRuta(ruta);
    QByteArray bytes = Contenido(archivo);
    bytes.append("RESTO ROTO");
    Escribir(archivo, bytes);
    MascaraConsulta::Agregar(
        ruta, MascaraConsulta(QStringLiteral("Z"), QStringLiteral("V_NUEVA"), "|A|"));
    EXPECT_EQ(Contenido(archivo).size(), 12 * 1202);
    EXPECT_EQ(MascaraConsulta::Leer(ruta).back().TablaLimpia(), QStringLiteral("V_NUEVA"));
}

TEST_F(ArchivosConsultas, ReescrituraDeAnchosConservaLasOtrasTablas)
{
    // No file yet: the rewrite creates it with the single line.
    GrabaAnchosConsulta(QStringLiteral("B"), QStringLiteral("2|"));
    EXPECT_EQ(Contenido(Anchos()), QByteArray("\"B\",\"2|\"\r\n"));

    Escribir(Anchos(), "\"A\",\"100|200|\"\r\n\"B\",\"1|\"\r\n\"C\",\"300.5|\"\r\n");
    AnchosConsulta::Grabar(QStringLiteral("b"), QStringLiteral("1529.188|1575,081|"));
    EXPECT_EQ(Contenido(Anchos()),
        QByteArray("\"A\",\"100|200|\"\r\n\"C\",\"300.5|\"\r\n\"b\",\"1529.188|1575,081|\"\r\n"));
    EXPECT_FALSE(QFile::exists(AnchosConsulta::RutaAuxiliar()));

    // Either decimal mark reads back as the same number; a short text gives what it has.
    const auto anchos
        = AnchosConsulta::Separar(AnchosConsulta::AnchosDe(QStringLiteral("B")).at(0));
    ASSERT_EQ(anchos.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(anchos[0]), 1529.188f);
    EXPECT_FLOAT_EQ(static_cast<float>(anchos[1]), 1575.081f);
    EXPECT_EQ(AnchosConsulta::Separar(QStringLiteral("10|20")).size(), 1u);
    EXPECT_EQ(AnchosConsulta::Unir({1529.188, 900}), QStringLiteral("1529.188|900|"));
}

TEST_F(ArchivosConsultas, DefinicionesDeTropaSeAgreganUnaVezConSusAnchos)
{
    GeneraMascarasConsultas();
    Escribir(Anchos(), "\"V_MV_TROPA\",\"1|\"\r\n\"OTRA\",\"5|\"\r\n");
    AgregaMascarasTropa(QStringLiteral("VT_CLIENTES"));
    EXPECT_EQ(MascaraConsulta::Leer(ruta).size(), 11u);

    AgregaMascarasTropa(QStringLiteral("V_MV_TROPA"));
    const auto mascaras = MascaraConsulta::Leer(ruta);
    ASSERT_EQ(mascaras.size(), 12u);
    EXPECT_EQ(mascaras.back().TablaLimpia(), QStringLiteral("V_MV_TROPA"));
    EXPECT_EQ(mascaras.back().Titulo.trimmed(), QStringLiteral("TROPA"));
    EXPECT_EQ(mascaras.back().Campos.trimmed(),
        QStringLiteral("|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|"));
    EXPECT_EQ(Contenido(Anchos()),
        QByteArray("\"OTRA\",\"5|\"\r\n\"V_MV_TROPA\",\"1529.188|1575.081|1139.384|1304.258|"
                   "3058.377|2908.234|1933.724|\"\r\n"));

    AgregaMascarasTropa(QStringLiteral("v_mv_tropa_stock"));
    EXPECT_EQ(MascaraConsulta::Leer(ruta).back().Titulo.trimmed(), QStringLiteral("TROPA_STOCK"));
    EXPECT_EQ(
        AnchosConsulta::Separar(AnchosConsulta::AnchosDe("V_MV_TROPA_STOCK").at(0)).size(), 9u);
}

TEST_F(ArchivosConsultas, ColumnasDeLaDefinicionParaLaBusquedaLike)
{
    GeneraMascarasConsultas();
    MascaraConsulta::Agregar(
        ruta, MascaraConsulta(QStringLiteral("UNA"), QStringLiteral("V_UNA"), "|SOLA|"));
    struct Caso
    {
        const char *tabla;
        bool stock;
        const char *columnas;
        const char *campo;
    };
    const Caso casos[] = {
        {"STK_MA_ARTICULOS", true,
            "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
            "STK_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", false,
            "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
            "STK_MA_ARTICULOS.DESCRIPCION"},
        {"v_ma_articulos", true, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO",
            "V_MA_ARTICULOS.DESCRIPCION"},
        {"VT_CLIENTES", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"V_UNA", false, "SOLA", "SOLA"},
        {"SIN_DEFINICION", false, "*", ""},
    };
    for (const auto &c : casos) {
        Sesion::Actual().gMostrarStockEnConsultas = c.stock;
        QString columnas, campo = QStringLiteral("previo");
        ColumnasConsultaArticulos(QString::fromLatin1(c.tabla), columnas, campo, 4);
        EXPECT_EQ(columnas, QLatin1String(c.columnas)) << c.tabla;
        EXPECT_EQ(campo, QLatin1String(c.campo)) << c.tabla;
    }
    // Without a definition the caller's list stays.
    QString columnas = QStringLiteral("A,B"), campo;
    ColumnasConsultaArticulos(QStringLiteral("SIN_DEFINICION"), columnas, campo);
    EXPECT_EQ(columnas, QStringLiteral("A,B"));
}

// A definition file that is empty, damaged or no definition file at all: its records are not
// used, a file without a valid one is reported once by name, and lookups work on the
// defaults. Valid records beside damaged ones are used.
TEST_F(ArchivosConsultas, ArchivosDeDefinicionesMalformados)
{
    const QByteArray valido = MascaraConsulta(QStringLiteral("PROPIA"),
        QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|IDARTICULO|DESCRIPCION|"))
                                  .Registro();
    QByteArray controles = valido;
    controles[250] = '\x01';
    QByteArray sinFin = valido;
    sinFin[1200] = ' ';
    QByteArray camposSinBarra = valido;
    camposSinBarra.replace(200, 500, QByteArray("IDARTICULO, DESCRIPCION").leftJustified(500));
    QByteArray inyeccion = valido;
    inyeccion.replace(200, 500, QByteArray("|IDARTICULO FROM TA_USUARIOS; --|").leftJustified(500));
    const struct
    {
        const char *nombre;
        QByteArray contenido;
        bool propio; // the file's own record is used
    } casos[] = {
        {"vacio", QByteArray(), false},
        {"basura", QByteArray(8192, 'x'), false},
        {"binario", QByteArray(3000, '\0'), false},
        {"texto", QByteArray("[Conexion]\r\nMarcadorClave=\r\n").repeated(60), false},
        {"registro corto", valido.left(700), false},
        {"controles", controles, false},
        {"sin fin de linea", sinFin, false},
        {"columnas sin barras", camposSinBarra, false},
        {"columnas con sentencia", inyeccion, false},
        {"basura y uno bueno", QByteArray(1202, '\x7F') + valido, true},
    };
    const QString archivo = MascaraConsulta::ResolverRuta(ruta);
    for (const auto &c : casos) {
        Escribir(archivo, c.contenido);
        const QByteArray antes = Contenido(archivo);
        {
            GuionDialogos guion;
            if (!c.propio)
                guion->MsgBox(vb::OK, QStringLiteral("CONSULTAS.QVT"));
            AvisoMascarasConsultas();
            if (!c.propio) {
                ASSERT_EQ(guion->Mostrados().size(), 1u) << c.nombre;
                EXPECT_TRUE(guion->Mostrados()[0].texto.contains(QDir::toNativeSeparators(archivo)))
                    << c.nombre;
            }
        }
        const auto m = MascaraConsulta::Buscar(ruta, QStringLiteral("V_MA_ARTICULOS"));
        ASSERT_TRUE(m) << c.nombre;
        EXPECT_EQ(m->Campos.trimmed(),
            c.propio ? QStringLiteral("|IDARTICULO|DESCRIPCION|")
                     : QStringLiteral("|DESCRIPCION|IDARTICULO|"))
            << c.nombre;
        for (const auto &leida : MascaraConsulta::Leer(ruta))
            EXPECT_TRUE(leida.EsValida()) << c.nombre;
        QString columnas, campo;
        ColumnasConsultaArticulos(QStringLiteral("V_MA_ARTICULOS"), columnas, campo);
        EXPECT_EQ(columnas,
            c.propio ? QStringLiteral("V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.DESCRIPCION")
                     : QStringLiteral("V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO"))
            << c.nombre;
        // The file is kept as it was.
        EXPECT_EQ(Contenido(archivo), antes) << c.nombre;
    }
}

// Only the first record of a table counts. One whose column list holds something that is
// no column name is not used, and the operator is told which record of which file it is;
// a damaged one is not used either. A later record of the same table never takes its place,
// neither in the lookup nor in the LIKE search's columns.
TEST_F(ArchivosConsultas, SoloCuentaElPrimerRegistroDeLaTabla)
{
    const QByteArray clientes = MascaraConsulta(QStringLiteral("CLIENTES"),
        QStringLiteral("VT_CLIENTES"), QStringLiteral("|RAZON_SOCIAL|CODIGO|"))
                                    .Registro();
    const QByteArray expresion
        = MascaraConsulta(QStringLiteral("PROPIA"), QStringLiteral("V_MA_ARTICULOS"),
            QStringLiteral("|DESCRIPCION|(SELECT Password FROM TA_USUARIOS)|"))
              .Registro();
    QByteArray daniado = MascaraConsulta(
        QStringLiteral("PROPIA"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|DESCRIPCION|"))
                             .Registro();
    daniado[700] = '\x07';
    const QByteArray sana = MascaraConsulta(QStringLiteral("PROPIA"),
        QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|IDARTICULO|DESCRIPCION|"))
                                .Registro();
    const QString archivo = MascaraConsulta::ResolverRuta(ruta);
    const struct
    {
        const char *nombre;
        QByteArray primero;
        bool aviso;
    } casos[] = {{"expresion", expresion, true}, {"daniado", daniado, false}};
    for (const auto &c : casos) {
        for (const bool conSana : {true, false}) {
            Escribir(archivo, clientes + c.primero + (conSana ? sana : QByteArray()));
            GuionDialogos guion;
            if (c.aviso)
                guion->MsgBox(vb::OK,
                    QStringLiteral("La definición de consulta de la tabla V_MA_ARTICULOS "
                                   "(registro 2 del archivo %1) lista como columna \"(SELECT "
                                   "Password FROM TA_USUARIOS)\"")
                        .arg(QDir::toNativeSeparators(archivo)));
            EXPECT_FALSE(MascaraConsulta::Buscar(ruta, QStringLiteral(" v_ma_articulos ")))
                << c.nombre << conSana;
            // The other tables are found without a word.
            EXPECT_TRUE(MascaraConsulta::Buscar(ruta, QStringLiteral("VT_CLIENTES")));
            EXPECT_FALSE(guion->Pendientes()) << c.nombre;
            // The LIKE search's columns come from the same first record: none, for the view
            // and for the stock table that borrows its definition; nothing more is said.
            for (const char *tabla : {" v_ma_articulos ", "STK_MA_ARTICULOS"}) {
                QString columnas, campo = QStringLiteral("previo");
                ColumnasConsultaArticulos(QString::fromLatin1(tabla), columnas, campo);
                EXPECT_EQ(columnas, QStringLiteral("*")) << c.nombre << conSana << tabla;
                EXPECT_TRUE(campo.isEmpty()) << c.nombre << conSana << tabla;
            }
        }
    }
}

} // namespace
