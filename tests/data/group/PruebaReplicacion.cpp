#include "BaseRemota.h"
#include "DialogosGuion.h"
#include "Dll_Display.h"
#include "ModGruposEmp.h"
#include "Replicacion.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kId = u"HAR0050"_s.leftJustified(25);
const QString kClave = u"'"_s + kId + u"'"_s;
const QString kRutinaReplicacion = u"ActualizaGEmpresas"_s;

// The main database with three points of sale (two beside it, one that does not exist)
// and a company-group database, all embedded files in the same folder.
class Replicacion : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        for (const char *nombre : {"TPV1", "TPV2", "GRUPO"})
            base.CrearOtra(QString::fromLatin1(nombre));
        const QString carpeta = Bd().FormatoSql(base.CarpetaDatos());
        Ejecutar(
            u"DELETE FROM V_TA_TPV; DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'GRP%';"
            "INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO, INTERNET, BAJA,"
            " OL_EXCEPTOARTICULOS) VALUES"
            " ('1', 'Local Centro', %1, 'TPV1', 'u1', 0, 0, NULL),"
            " ('2', 'Local Norte', %1, 'TPV2', 'u2', 0, 0, 0),"
            " ('3', 'Local Caido', %1, 'NOEXISTE', 'u3', 0, 0, NULL),"
            " ('4', 'Dado de baja', %1, 'TPV1', 'u4', 0, 1, NULL);"
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES"
            " ('DATOS', 'GRP_DESHABILITADO', '0', NULL),"
            " ('DATOS', 'GRP_TABLAS', '', 'V_MA_ARTICULOS|V_TA_RUBROS'),"
            " ('DATOS', 'GRP_TIPOS', '111', NULL),"
            " ('DATOS', 'GRP_SERVER', %1, NULL),"
            " ('DATOS', 'GRP_BASE', 'GRUPO', NULL),"
            " ('DATOS', 'GRP_USER', 'grupal', NULL);"_s.arg(carpeta));
    }

    // The article's description in each target ("<ninguna>" when it is not there).
    QStringList Descripciones()
    {
        QStringList r;
        for (const char *nombre : {"TPV1", "TPV2", "GRUPO"})
            r << UnoEnOtra(
                nombre, u"SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'HAR0050'"_s);
        return r;
    }

    // The first column of the first row in another database of the folder.
    QString UnoEnOtra(const char *nombre, const QString &sql)
    {
        clsAccesoDatos otra;
        otra.Servidor = base.CarpetaDatos();
        otra.BaseDeDatos = QString::fromLatin1(nombre);
        EXPECT_TRUE(otra.Conectar());
        return UnoEn(otra, sql);
    }

    static void EjecutarEnOtra(const BaseDePrueba &base, const char *nombre, const QString &sql)
    {
        clsAccesoDatos otra;
        otra.Servidor = base.CarpetaDatos();
        otra.BaseDeDatos = QString::fromLatin1(nombre);
        ASSERT_TRUE(otra.Conectar());
        ASSERT_TRUE(EjecutarEn(otra, sql));
    }

    void Replicar(int operacion, const QString &clave = kClave)
    {
        QString tabla = u"@admin_V_MA_ARTICULOS"_s;
        ActualizaGEmpresas(tabla, operacion, clave);
        EXPECT_EQ(tabla, u"V_MA_ARTICULOS"_s);
    }

    GuionDialogos guion;
};

TEST_F(Replicacion, AltaModificacionYBajaLleganATodosLosDestinos)
{
    guion->MsgBox(vb::OK, u"No se pudo conectar al Punto de ventas Local Caido"_s);
    Replicar(2);
    EXPECT_EQ(Descripciones(),
        (QStringList{u"HARINA 000 X 50 KG"_s, u"HARINA 000 X 50 KG"_s, u"HARINA 000 X 50 KG"_s}));
    // The main database stays the connection's own: a write transaction on it right after
    // goes through (it would lock itself out against a second handle of its own file).
    Ejecutar(u"BEGIN TRANSACTION; UPDATE V_MA_ARTICULOS SET DESCRIPCION = DESCRIPCION "
             "WHERE IDARTICULO = 'HAR0050'; COMMIT TRANSACTION"_s);
    // The probe recorded who was reached.
    EXPECT_TRUE(FilasSon(u"SELECT CODIGO, CONECTADO, ULTIMA_DETECCION IS NOT NULL, "
                         "PEND_ARTICULOS FROM V_TA_TPV ORDER BY CODIGO"_s,
        {{u"1"_s, u"1"_s, u"0"_s, u"0"_s}, {u"2"_s, u"1"_s, u"0"_s, u"0"_s},
            {u"3"_s, u"0"_s, u"1"_s, u"0"_s}, {u"4"_s, u"0"_s, u"0"_s, u"0"_s}}));

    // An apostrophe reaches the targets.
    Ejecutar(
        u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Harina d''Oro' WHERE IDARTICULO = 'HAR0050'"_s);
    guion->MsgBox(vb::OK, u"Local Caido"_s);
    Replicar(1);
    EXPECT_EQ(
        Descripciones(), (QStringList{u"Harina d'Oro"_s, u"Harina d'Oro"_s, u"Harina d'Oro"_s}));

    // Operation 0 only connects.
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'OTRA' WHERE IDARTICULO = 'HAR0050'"_s);
    guion->MsgBox(vb::OK, u"Local Caido"_s);
    Replicar(0);
    EXPECT_EQ(Descripciones().value(0), u"Harina d'Oro"_s);

    Ejecutar(u"DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'HAR0050'"_s);
    guion->MsgBox(vb::OK, u"Local Caido"_s);
    Replicar(3);
    EXPECT_EQ(Descripciones(), (QStringList{u"<ninguna>"_s, u"<ninguna>"_s, u"<ninguna>"_s}));
}

TEST_F(Replicacion, UnDestinoQueRechazaSeInformaYLosDemasReciben)
{
    EjecutarEnOtra(base, "TPV1",
        u"CREATE TRIGGER NO_ALTAS BEFORE INSERT ON V_MA_ARTICULOS "
        "BEGIN SELECT RAISE(ABORT, 'altas cerradas'); END"_s);
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO = '3'"_s);
    guion->MsgBox(vb::OK, u"Error en base de datos"_s);
    Replicar(2);
    EXPECT_EQ(Descripciones(),
        (QStringList{u"<ninguna>"_s, u"HARINA 000 X 50 KG"_s, u"HARINA 000 X 50 KG"_s}));
    // A refused insert is said, with no error row.
    EXPECT_EQ(Cuenta(u"FROM AUX_ERR"_s), 0);
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, u"Atencion"_s);

    // An update the target rejects leaves that target as it was.
    EjecutarEnOtra(base, "TPV2",
        u"CREATE TRIGGER NO_CAMBIOS BEFORE UPDATE ON V_MA_ARTICULOS "
        "BEGIN SELECT RAISE(ABORT, 'cambios cerrados'); END"_s);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'NUEVA' WHERE IDARTICULO = 'HAR0050'"_s);
    guion->MsgBox(vb::OK, u"Error en base de datos"_s); // TPV1 still takes no inserts
    guion->MsgBox(vb::OK, u"No se pudo actualizar la base de datos TPV2"_s);
    Replicar(2);
    EXPECT_EQ(Descripciones(), (QStringList{u"<ninguna>"_s, u"HARINA 000 X 50 KG"_s, u"NUEVA"_s}));
    // A refused update leaves its error row, with the statement and the target's server.
    EXPECT_TRUE(FilasSon(u"SELECT SQL, PROCESO FROM AUX_ERR WHERE DESCRIPCION LIKE "
                         "'%cambios cerrados%'"_s,
        {{u"UPDATE V_MA_ARTICULOS SET DESCRIPCION='NUEVA'   WHERE IDARTICULO = "_s + kClave,
            Sesion::NombreEjecutable() + u'/' + base.CarpetaDatos()}}));
}

// The statements each target receives, as sent.
class Sentencias
{
public:
    Sentencias()
        : anterior_(FijarObservadorReplicacion([this](const QString &base, const QString &sql) {
            enviadas.push_back(base + u": "_s + sql);
        }))
    { }
    ~Sentencias() { FijarObservadorReplicacion(std::move(anterior_)); }
    QStringList Tomar() { return std::exchange(enviadas, {}); }
    QStringList enviadas;

private:
    ObservadorReplicacion anterior_;
};

TEST_F(Replicacion, LasSentenciasQueRecibeCadaDestino)
{
    Sentencias sentencias;
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO = '3'"_s);
    Replicar(2);
    const QStringList altas = sentencias.Tomar();
    ASSERT_EQ(altas.size(), 3);
    for (const char *destino : {"TPV1", "TPV2", "GRUPO"})
        EXPECT_TRUE(std::any_of(altas.begin(), altas.end(), [&](const QString &a) {
            return a.startsWith(QString::fromLatin1(destino)
                       + u": INSERT INTO V_MA_ARTICULOS(IDARTICULO,DESCRIPCION,"_s)
                && a.contains(u")  VALUES ("_s + kClave + u",'HARINA 000 X 50 KG',"_s);
        })) << destino;

    // A change of letter case alone sends nothing.
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Harina 000 x 50 kg'"_s);
    Replicar(2);
    EXPECT_EQ(sentencias.Tomar(), QStringList());

    // Two columns changed: joined as "  , "; the columns the update leaves alone (ID, IMAGE,
    // OBSERVACIONES, DescripcionAdicional) are not sent, whatever they hold.
    for (const char *nombre : {"", "TPV1", "TPV2", "GRUPO"}) {
        const QString sql = u"ALTER TABLE V_MA_ARTICULOS ADD COLUMN IMAGE TEXT;"
                            "ALTER TABLE V_MA_ARTICULOS ADD COLUMN OBSERVACIONES TEXT;"
                            "ALTER TABLE V_MA_ARTICULOS ADD COLUMN DescripcionAdicional TEXT"_s;
        if (*nombre)
            EjecutarEnOtra(base, nombre, sql);
        else
            Ejecutar(sql);
    }
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'NUEVA', IDUNIDAD = 'KG', ID = 7, "
             "IMAGE = 'foto', OBSERVACIONES = 'nota', DescripcionAdicional = 'mas'"_s);
    Replicar(2);
    const QString cambio = u"UPDATE V_MA_ARTICULOS SET DESCRIPCION='NUEVA'  , IDUNIDAD='KG'   "
                           "WHERE IDARTICULO = "_s
        + kClave;
    EXPECT_EQ(sentencias.Tomar(),
        (QStringList{u"TPV1: "_s + cambio, u"TPV2: "_s + cambio, u"GRUPO: "_s + cambio}));
}

TEST_F(Replicacion, FamiliasExcepcionesYClaves)
{
    Sentencias sentencias;
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO = '3';"
             "UPDATE V_TA_TPV SET OL_EXCEPTOARTICULOS = 1, OL_EXCEPTOPRECIOS = 1, "
             "OL_EXCEPTOCUENTAS = 1, OL_EXCEPTOTABLAS = 1 WHERE CODIGO = '1';"
             "UPDATE TA_CONFIGURACION SET VALORAUX = '|V_MA_ARTICULOS|MV_APLICACION|' "
             "WHERE CLAVE = 'GRP_TABLAS'"_s);
    // The settings go to every point, whatever its flags; not shared with the group.
    QString tabla = u"TA_CONFIGURACION"_s;
    ActualizaGEmpresas(tabla, 3, u"'NO_ESTA'"_s);
    EXPECT_EQ(sentencias.Tomar(),
        (QStringList{u"TPV1: DELETE TA_CONFIGURACION WHERE Clave = 'NO_ESTA'"_s,
            u"TPV2: DELETE TA_CONFIGURACION WHERE Clave = 'NO_ESTA'"_s}));

    // Prices: the point that leaves the family out gets nothing; the keys join with AND,
    // and a first key left empty makes the second open the condition with " Where ".
    tabla = u"V_MA_PRECIOS"_s;
    ActualizaGEmpresas(tabla, 3, u"'   1'"_s, u"'V'"_s, kClave);
    ActualizaGEmpresas(tabla, 3, {}, u"'V'"_s, kClave);
    Ejecutar(u"UPDATE V_TA_TPV SET OL_EXCEPTOPRECIOS = NULL WHERE CODIGO = '1'"_s);
    ActualizaGEmpresas(tabla, 3, {}, {}, kClave, {}, {}, {}, u"IDLISTA > '0'"_s);
    EXPECT_EQ(sentencias.Tomar(),
        (QStringList{u"TPV2: DELETE V_MA_PRECIOS WHERE IDLISTA = '   1' AND TipoLista = 'V' AND "
                     "IDARTICULO = "_s
                + kClave,
            u"TPV2: DELETE V_MA_PRECIOS Where TipoLista = 'V' AND IDARTICULO = "_s + kClave,
            u"TPV1: DELETE V_MA_PRECIOS WHERE IDLISTA > '0' AND IDARTICULO = "_s + kClave,
            u"TPV2: DELETE V_MA_PRECIOS WHERE IDLISTA > '0' AND IDARTICULO = "_s + kClave}));

    // Six keys of eight are used; a table in no family reaches the group alone.
    tabla = u"MV_APLICACION"_s;
    ActualizaGEmpresas(tabla, 3, u"'C1'"_s, u"'RC  '"_s, u"1"_s, u"2"_s, u"'X'"_s, u"'FC  '"_s);
    EXPECT_EQ(sentencias.Tomar(),
        (QStringList{u"GRUPO: DELETE MV_APLICACION WHERE CUENTA = 'C1' AND TC = 'RC  ' AND "
                     "SUCURSAL = 1 AND NUMERO = 2 AND LETRA = 'X' AND TCO_ORIGEN = 'FC  '"_s}));
}

// A condition that matches more than one row of the main database inserts one row into a
// target that has none: the last one read, as the insert's list is built anew for each row.
TEST_F(Replicacion, UnaCondicionDeVariasFilasInsertaLaUltimaLeida)
{
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO <> '2';"
             "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES"
             " ('   1', 'V', "_s
        + kClave + u", 100), ('   2', 'V', "_s + kClave + u", 200)"_s);
    ASSERT_EQ(Uno(u"SELECT group_concat(TRIM(IDLISTA), ',') FROM V_MA_PRECIOS WHERE IDARTICULO = "_s
                  + kClave),
        u"1,2"_s);
    QString tabla = u"V_MA_PRECIOS"_s;
    ActualizaGEmpresas(tabla, 2, {}, u"'V'"_s, kClave, {}, {}, {}, u"IDLISTA IS NOT NULL"_s);
    EXPECT_EQ(UnoEnOtra("TPV2",
                  u"SELECT group_concat(TRIM(IDLISTA) || '=' || PRECIO1, ',') FROM "
                  "V_MA_PRECIOS"_s),
        u"2=200"_s);
}

// A failure message never stands behind the progress banner of the caller.
class CuadroSinCartel : public DialogosGuion
{
public:
    using DialogosGuion::MsgBox;
    int MsgBox(const QString &texto, int botones, const QString &titulo) override
    {
        cartelAbierto.push_back(Dll_Display::Compartido().Ventana() != nullptr);
        return DialogosGuion::MsgBox(texto, botones, titulo);
    }
    std::vector<bool> cartelAbierto;
};

TEST_F(Replicacion, ElCartelSeCierraAntesDeCadaFalla)
{
    auto propio = std::make_unique<CuadroSinCartel>();
    CuadroSinCartel &cuadro = *propio;
    auto anterior = InstalarDialogos(std::move(propio));
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO = '3'"_s);
    Replicar(2);
    EjecutarEnOtra(base, "TPV2",
        u"CREATE TRIGGER NO_CAMBIOS BEFORE UPDATE ON V_MA_ARTICULOS "
        "BEGIN SELECT RAISE(ABORT, 'cambios cerrados'); END"_s);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'NUEVA'"_s);
    Dll_Display::Compartido().CartelInicio(u"Grabando"_s, false);
    cuadro.MsgBox(vb::OK, u"No se pudo actualizar la base de datos TPV2"_s);
    Replicar(2);

    // An insert whose row the main database no longer has is sent empty and refused.
    Ejecutar(u"DELETE FROM V_MA_ARTICULOS"_s);
    EjecutarEnOtra(base, "GRUPO", u"DELETE FROM V_MA_ARTICULOS"_s);
    Dll_Display::Compartido().CartelInicio(u"Grabando"_s, false);
    cuadro.MsgBox(vb::OK, u"Error en base de datos"_s);
    Replicar(2);
    const auto devuelto = InstalarDialogos(std::move(anterior)); // keeps `cuadro` alive
    EXPECT_FALSE(cuadro.Pendientes());
    EXPECT_EQ(cuadro.cartelAbierto, (std::vector<bool>{false, false}));
    EXPECT_EQ(Descripciones().value(2), u"<ninguna>"_s);
}

TEST_F(Replicacion, ExcepcionesTablasNoCompartidasYClavesMalFormadas)
{
    // A point whose flag for the family is true is left out without a message; the
    // unreachable one is out of the list.
    Ejecutar(u"UPDATE V_TA_TPV SET OL_EXCEPTOARTICULOS = 1 WHERE CODIGO = '2';"
             "UPDATE V_TA_TPV SET INTERNET = 1 WHERE CODIGO = '3'"_s);
    Replicar(2);
    EXPECT_EQ(Descripciones(),
        (QStringList{u"HARINA 000 X 50 KG"_s, u"<ninguna>"_s, u"HARINA 000 X 50 KG"_s}));

    // A table that reaches no database: nothing is sent and nothing is said.
    {
        Sentencias sentencias;
        QString tabla = u"V_TA_VIAJES"_s;
        ActualizaGEmpresas(tabla, 2, u"'1'"_s);
        EXPECT_EQ(sentencias.Tomar(), QStringList());
    }

    // A key value that is not one literal, and a call with no key at all.
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'NUEVA'"_s);
    guion->MsgBox(vb::OK, u"no es un valor válido"_s);
    Replicar(2, kClave + u" OR 1=1"_s);
    guion->MsgBox(vb::OK, u"sin clave ni condición"_s);
    Replicar(3, QString());
    EXPECT_EQ(Descripciones(),
        (QStringList{u"HARINA 000 X 50 KG"_s, u"<ninguna>"_s, u"HARINA 000 X 50 KG"_s}));
}

// A group database that does not connect is a run-time error of the routine: the error box
// under its name, and the answer decides (ignore goes on with the next statement, and each
// one the closed connection fails asks again: the columns, the check for the row, the read
// of the main row and the insert; abort leaves at once). The points of sale before it got
// the change.
TEST_F(Replicacion, UnGrupoQueNoConectaVaAlCuadroDeErrores)
{
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO = '3';"
             "UPDATE TA_CONFIGURACION SET VALOR = 'NOEXISTE' WHERE CLAVE = 'GRP_BASE'"_s);
    const struct
    {
        int respuesta;
        std::vector<QString> rutinas; // of the boxes shown, in order
    } casos[] = {
        {vb::Abort, {kRutinaReplicacion}},
        {vb::Ignore,
            {kRutinaReplicacion, u"VerificaCampos"_s, u"VerificaCampos"_s, kRutinaReplicacion,
                kRutinaReplicacion, kRutinaReplicacion}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        const size_t antes = guion->Mostrados().size();
        for (size_t i = 0; i < c.rutinas.size(); ++i)
            guion->MsgBox(i == 0 ? c.respuesta : vb::Ignore,
                i == 0 ? u"No se pudo conectar a la base de datos NOEXISTE"_s : QString());
        Replicar(2);
        ASSERT_FALSE(guion->Pendientes());
        ASSERT_EQ(guion->Mostrados().size() - antes, c.rutinas.size());
        for (size_t i = 0; i < c.rutinas.size(); ++i) {
            const QString &titulo = guion->Mostrados()[antes + i].titulo;
            EXPECT_TRUE(titulo.contains(u" - "_s + c.rutinas[i] + u' ')) << titulo.toStdString();
        }
        EXPECT_EQ(Descripciones().mid(0, 2),
            (QStringList{u"HARINA 000 X 50 KG"_s, u"HARINA 000 X 50 KG"_s}));
        EXPECT_FALSE(Sesion::Actual().gBDGrupo().Conectado());
    }
}

// An apostrophe in an inserted value reaches the target as it stands, written as a
// literal with the apostrophe doubled.
TEST_F(Replicacion, UnaAltaConApostrofeLlegaEntera)
{
    Sentencias sentencias;
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO <> '2';"
             "UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Harina d''Oro' WHERE IDARTICULO = "
             "'HAR0050'"_s);
    Replicar(2);
    const QStringList enviadas = sentencias.Tomar();
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_TRUE(enviadas[0].startsWith(u"TPV2: INSERT INTO V_MA_ARTICULOS("_s));
    EXPECT_TRUE(enviadas[0].contains(u",'Harina d''Oro',"_s)) << enviadas[0].toStdString();
    EXPECT_EQ(Descripciones(), (QStringList{u"<ninguna>"_s, u"Harina d'Oro"_s, u"Harina d'Oro"_s}));
}

TEST_F(Replicacion, GrupoSoloAltasSegunSusInterruptores)
{
    Sentencias sentencias;
    Ejecutar(u"DELETE FROM V_TA_TPV; UPDATE TA_CONFIGURACION SET VALOR = '1' "
             "WHERE CLAVE = 'GRP_TIPOS'"_s);
    Replicar(2);
    ASSERT_EQ(sentencias.enviadas.size(), 1);
    EXPECT_TRUE(sentencias.Tomar()[0].startsWith(u"GRUPO: INSERT INTO V_MA_ARTICULOS("_s));
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'NUEVA' WHERE IDARTICULO = 'HAR0050'"_s);
    Replicar(2);
    Replicar(3);
    EXPECT_EQ(sentencias.Tomar(), QStringList());
    EXPECT_EQ(Descripciones().value(2), u"HARINA 000 X 50 KG"_s);
    // An empty switch text disables all three.
    Ejecutar(u"UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = 'GRP_TIPOS';"
             "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO <> 'HAR0050'"_s);
    EjecutarEnOtra(base, "GRUPO", u"DELETE FROM V_MA_ARTICULOS"_s);
    Replicar(2);
    EXPECT_EQ(sentencias.Tomar(), QStringList());
}

TEST_F(Replicacion, ConexionRemota)
{
    Sesion &s = Sesion::Actual();
    // The port of another engine: False, nothing touched.
    EXPECT_FALSE(ConectarBaseRemota(base.CarpetaDatos(), u"TPV1"_s, {}, {}, u"1"_s, u" 3306 "_s));
    EXPECT_EQ(Uno(u"SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '1'"_s), u"0"_s);
    // A point of sale without code: nothing written either way.
    EXPECT_TRUE(ConectarBaseRemota(base.CarpetaDatos(), u"TPV1"_s, {}, {}, {}));
    EXPECT_EQ(s.gBDRemota().Conexion().CommandTimeout(), 360);
    EXPECT_EQ(s.gBDRemota().Conexion().DefaultDatabase(), u"TPV1"_s);
    EXPECT_FALSE(ConectarBaseRemota(base.CarpetaDatos(), u"NOEXISTE"_s, {}, {}, {}));
    EXPECT_FALSE(s.gBDRemota().Conectado());
    EXPECT_EQ(Cuenta(u"FROM V_TA_TPV WHERE CONECTADO = 1 OR ULTIMA_DETECCION IS NOT NULL"_s), 0);

    // The settings path: the statistics database holds no remote settings; the defaults
    // are written back (never the password) and the default database is reached.
    base.CrearOtra(u"ESTAD"_s);
    base.CrearOtra(u"BROMULINATEX"_s);
    s.gBDSecundaria().BaseDeDatos = u"ESTAD"_s;
    ASSERT_TRUE(s.gBDSecundaria().Conectar());
    EXPECT_TRUE(ConectarBaseRemota({}, {}, {}, {}, {}));
    EXPECT_EQ(s.gBDRemota().BaseDeDatos, u"BROMULINATEX"_s);
    EXPECT_TRUE(
        FilasEn(s.gBDSecundaria(),
            u"SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE 'GR%' ORDER BY CLAVE"_s)
        == (QList<QStringList>{
            {u"GRDBNAME"_s, u"BROMULINATEX"_s}, {u"GRUSER"_s, u"BROMULINATEX"_s}}));

    // The first set names a database that is not there: the second set, from its
    // defaults (written back), is tried and reached.
    ASSERT_TRUE(EjecutarEn(s.gBDSecundaria(),
        u"UPDATE TA_CONFIGURACION SET VALOR = 'NOEXISTE' WHERE CLAVE = 'GRDBNAME'"_s));
    EXPECT_TRUE(ConectarBaseRemota({}, {}, {}, {}, {}));
    EXPECT_TRUE(s.gBDRemota().Conectado());
    EXPECT_EQ(s.gBDRemota().BaseDeDatos, u"BROMULINATEX"_s);
    EXPECT_EQ(s.gBDRemota().Conexion().CommandTimeout(), 360);
    EXPECT_TRUE(
        FilasEn(s.gBDSecundaria(),
            u"SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE 'GR%' ORDER BY CLAVE"_s)
        == (QList<QStringList>{{u"GRDBNAME"_s, u"NOEXISTE"_s}, {u"GRDBNAME1"_s, u"BROMULINATEX"_s},
            {u"GRUSER"_s, u"BROMULINATEX"_s}, {u"GRUSER1"_s, u"BROMULINATEX"_s}}));
    // Neither set reachable: false, and the remote connection is left closed.
    ASSERT_TRUE(EjecutarEn(s.gBDSecundaria(),
        u"UPDATE TA_CONFIGURACION SET VALOR = 'NOEXISTE' WHERE CLAVE = 'GRDBNAME1'"_s));
    EXPECT_FALSE(ConectarBaseRemota({}, {}, {}, {}, {}));
    EXPECT_FALSE(s.gBDRemota().Conectado());
}

// The point-of-sale list refuses the probe's record of who was reached: the write fails
// without a word, the reached point is still reached and gets the change, and only the one
// that cannot be reached is said.
TEST_F(Replicacion, UnEstadoQueLaListaRechazaNoDejaSinElCambioAlPunto)
{
    Ejecutar(u"CREATE TRIGGER NO_ESTADOS BEFORE UPDATE ON V_TA_TPV "
             "BEGIN SELECT RAISE(ABORT, 'estados cerrados'); END"_s);
    EXPECT_TRUE(ConectarBaseRemota(base.CarpetaDatos(), u"TPV1"_s, {}, {}, u"1"_s));
    EXPECT_TRUE(Sesion::Actual().gBDRemota().Conectado());
    EXPECT_FALSE(ConectarBaseRemota(base.CarpetaDatos(), u"NOEXISTE"_s, {}, {}, u"3"_s));
    EXPECT_TRUE(guion->Mostrados().empty());

    guion->MsgBox(vb::OK, u"No se pudo conectar al Punto de ventas Local Caido"_s);
    Replicar(2);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(Descripciones(),
        (QStringList{u"HARINA 000 X 50 KG"_s, u"HARINA 000 X 50 KG"_s, u"HARINA 000 X 50 KG"_s}));
    EXPECT_EQ(Cuenta(u"FROM V_TA_TPV WHERE CONECTADO = 1 OR ULTIMA_DETECCION IS NOT NULL"_s), 0);
}

// The point-of-sale list cannot be read: the error box under the routine's name, and the
// answer decides. Retry reads it again; ignore goes on with the company group, which gets
// the change; abort leaves with nothing sent.
TEST_F(Replicacion, UnaListaDePuntosIlegibleSigueSegunLaRespuesta)
{
    Ejecutar(u"ALTER TABLE V_TA_TPV RENAME TO V_TA_TPV_OTRA"_s);
    const struct
    {
        std::vector<int> respuestas;
        const char *grupo; // the article's description in the group database
    } casos[] = {
        {{vb::Abort}, "<ninguna>"},
        {{vb::Retry, vb::Ignore}, "HARINA 000 X 50 KG"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuestas.size());
        const size_t antes = guion->Mostrados().size();
        for (int r : c.respuestas)
            guion->MsgBox(r, u"V_TA_TPV"_s);
        Replicar(2);
        ASSERT_FALSE(guion->Pendientes());
        ASSERT_EQ(guion->Mostrados().size() - antes, c.respuestas.size());
        EXPECT_TRUE(guion->Mostrados()[antes].titulo.contains(kRutinaReplicacion));
        EXPECT_EQ(Descripciones(),
            (QStringList{u"<ninguna>"_s, u"<ninguna>"_s, QString::fromLatin1(c.grupo)}));
    }
}

// A value the main row no longer has reaches the target as NULL, whatever the column's
// kind: never as an empty text or a 0, which a server stores as a date of 1900 or as false.
TEST_F(Replicacion, UnValorNuloLlegaNuloAlDestino)
{
    Ejecutar(u"UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO <> '2';"
             "UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'GRP_TIPOS'"_s);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1, PRECIO1 = 12.5, CODIGOBARRA = '779' "
             "WHERE IDARTICULO = 'HAR0050'"_s);
    Replicar(2);
    Ejecutar(u"UPDATE V_MA_ARTICULOS SET SUSPENDIDO = NULL, PRECIO1 = NULL, CODIGOBARRA = NULL "
             "WHERE IDARTICULO = 'HAR0050'"_s);
    Sentencias sentencias;
    Replicar(2);
    EXPECT_EQ(sentencias.Tomar(),
        (QStringList{u"TPV2: UPDATE V_MA_ARTICULOS SET CODIGOBARRA=NULL  , SUSPENDIDO=NULL  , "
                     "PRECIO1=NULL   WHERE IDARTICULO = "_s
            + kClave}));
    EXPECT_EQ(UnoEnOtra("TPV2",
                  u"SELECT SUSPENDIDO IS NULL AND PRECIO1 IS NULL AND CODIGOBARRA IS NULL "
                  "FROM V_MA_ARTICULOS WHERE IDARTICULO = 'HAR0050'"_s),
        u"1"_s);
}

TEST(GruposEmpresa, ClavesDeTablas)
{
    struct Caso
    {
        const char16_t *tabla;
        const char16_t *claves;
    };
    const Caso casos[] = {
        {u"MV_APLICACION",
            u"CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,IDCOMPROBANTE_ORIGEN,IDCOMPROBANTE_PRINT"},
        {u"VT_CLIENTES", u""},
        {u"TA_MONEDAS", u"CODIGO"},
        {u"MA_CUENTASADIC", u"CODIGO"},
        {u"ta_estados", u"CODIGO"},
        {u"@ADMIN_V_TA_Rubros", u"IDRubro"},
        {u"V_TA_Bancos", u"IDBanco"},
        {u"V_TA_BANCOS", u"IDBANCO"},
        {u"V_TA_Cajas", u"IDCajas"},
        {u"P_TA_Areas", u"IDAreas"},
        {u"P_TA_Grupos", u"IDGrupo"},
        {u"P_TA_Funciones", u"IDFunciones"},
        {u"TA_TipoArticulo", u"IDTIPO"},
        {u"v_ma_articulos", u"IDarticulo"},
        {u"MA_ARTICULOS", u"IDARTICULO,DESCRIPCION"},
        {u"MA_PROVEEDORES", u"Codigo,Razon_Social"},
        {u"MA_CLIENTES", u"Codigo,Codigo_sucursal"},
        {u"[MA_CAMIONES]", u"Codigo,nombre"},
        {u"MV_AGENDA", u"ID"},
        {u"MV_PROYECTOS", u"ID,ASUNTO"},
        {u"mv_pro", u"ID,ASUNTO"},
        {u"V_MV_STATUS", u"TC,IDCOMPROBANTE,IDTAREA,FECHAHORA"},
        {u"MV_OTRA", u""},
    };
    for (const Caso &c : casos) {
        QStringList claves;
        for (const QString &k : ObtenerClavesTabla(QString::fromUtf16(c.tabla)))
            if (!k.isEmpty())
                claves << k;
        EXPECT_EQ(claves.join(u','), QString::fromUtf16(c.claves))
            << QString::fromUtf16(c.tabla).toStdString();
    }
}

class GrupoCompartido : public SesionDePrueba
{
};

TEST_F(GrupoCompartido, TablasQueComparteElGrupo)
{
    struct Caso
    {
        const char16_t *deshabilitado;
        const char16_t *tablas;
        const char16_t *checks;
        const char16_t *adicional;
        const char16_t *tabla;
        bool compartida;
    };
    const Caso casos[] = {
        {u"1", u"|MA_ARTICULOS|", u"", u"", u"MA_ARTICULOS", false},
        {u" 0", u"|MA_ARTICULOS|", u"", u"", u"MA_ARTICULOS", false},
        {u"", u"", u"", u"", u"ma_contactos_cuentas", false},
        {u"0", u"MA_ARTICULOS|V_TA_RUBROS|", u"", u"", u"V_TA_RUBROS", true},
        {u"0", u"MA_ARTICULOS|V_TA_RUBROS|", u"", u"", u"@Admin_ma_articulos", true},
        // a last name without its closing bar never matches; the names before it do
        {u"0", u"|MA_ARTICULOS|V_TA_RUBROS", u"", u"", u"V_TA_RUBROS", false},
        {u"0", u"|MA_ARTICULOS|V_TA_RUBROS", u"", u"", u"MA_ARTICULOS", true},
        {u"0", u"|MA_ARTICULOS|", u"", u"", u"V_TA_RUBRO", false},
        {u"0", u"|MA_ARTICULOS|", u"", u"", u"MA_ARTICULOS ", false}, // the name as passed
        {u"0", u"|MA_ARTICULOS|", u"", u"", u"V_MV_CPTE_OBSERV", true},
        {u"0", u"", u"", u"", u"V_MV_CPTE_OBSERV", false},
        {u"0", u"", u"", u"", u"ma_cuentas_servicios", true},
        {u"0", u"|MA_CUENTAS|", u"0 1", u"1", u"MA_CUENTAS", false},
        {u"0", u"|MA_CUENTAS|", u"0 1", u"", u"MA_CUENTAS", true},
        {u"0", u"|MA_CUENTAS|", u"1", u"", u"MA_CUENTAS", true},
        // the third character for any other additional parameter; one missing changes
        // nothing; the switches touch the two account tables alone
        {u"0", u"|MA_CUENTASADIC|", u"1 0", u"", u"MA_CUENTASADIC", false},
        {u"0", u"|MA_CUENTASADIC|", u"1 0", u"1", u"MA_CUENTASADIC", true},
        {u"0", u"|MA_CUENTAS|", u"0", u"2", u"MA_CUENTAS", true},
        {u"0", u"|MA_CUENTAS|", u"0", u"1", u"MA_CUENTAS", false},
        {u"0", u"|MA_ARTICULOS|", u"000", u"1", u"MA_ARTICULOS", true},
        // status and voucher tables are shared with any list, by a part of their name
        {u"0", u"|MA_ARTICULOS|", u"", u"", u"V_MV_STATUS", true},
        {u"0", u"|MA_ARTICULOS|", u"", u"", u"@admin_V_MV_STATUSHIS", true},
        {u"0", u"", u"", u"", u"V_MV_STATUS", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.tabla).toStdString());
        Ejecutar(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'GRP_%'"_s);
        if (*c.deshabilitado)
            Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                     "'GRP_DESHABILITADO', %1)"_s.arg(
                         Bd().FormatoSql(QString::fromUtf16(c.deshabilitado))));
        Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
                 "('DATOS', 'GRP_TABLAS', '', %1), ('DATOS', 'GRP_CHECKS', %2, NULL)"_s.arg(
                     Bd().FormatoSql(QString::fromUtf16(c.tablas)),
                     Bd().FormatoSql(QString::fromUtf16(c.checks))));
        Sesion::Actual().gParametroAdicional = QString::fromUtf16(c.adicional);
        EXPECT_EQ(EsTablaDelGrupo(QString::fromUtf16(c.tabla)), c.compartida);
    }
}

TEST_F(GrupoCompartido, ColumnasYConexionDelGrupo)
{
    base.CrearOtra(u"GRUPO"_s);
    QString servidor = base.CarpetaDatos() + u":1433"_s;
    QString nombre = u"GRUPO"_s;
    QString usuario;
    Ejecutar(
        u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'GRP_USER', 'grupal')"_s);
    ConectarBaseGrupo(servidor, nombre, usuario);
    EXPECT_EQ(usuario, u"grupal"_s);
    clsAccesoDatos &grupo = Sesion::Actual().gBDGrupo();
    ASSERT_TRUE(grupo.Conectado());
    EXPECT_EQ(grupo.Servidor, base.CarpetaDatos());
    QString tipos;
    EXPECT_EQ(VerificaCampos(u"V_TA_UNIDAD"_s, grupo, u"ID"_s, {}, {}, {}, true, tipos),
        u"[IDUNIDAD],[DESCRIPCION]"_s);
    EXPECT_EQ(tipos.split(u',').size(), 2);
    EXPECT_EQ(VerificaCampos(u"NO_EXISTE"_s, grupo, {}, {}, {}, {}, false, tipos), QString());
    EXPECT_EQ(tipos, QString());
}

} // namespace
