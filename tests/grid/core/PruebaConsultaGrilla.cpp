#include "ConsultaGrilla.h"
#include "DialogosGuion.h"
#include "DisenoGrilla.h"
#include "MotorBD.h"
#include "SelectorCampos.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "TiposAdo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs of blanks as one, and none inside parentheses' edges, as the statements are shown.
QString Compacto(QString sql)
{
    sql.replace(QRegularExpression(u"\\s+"_s), u" "_s);
    sql.replace(u"( "_s, u"("_s).replace(u" )"_s, u")"_s).replace(u" ,"_s, u","_s);
    return sql.trimmed();
}

const QString SqlProveedores
    = u"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"_s;

// The grid's query as the suppliers window sets it, after the load has learnt its columns.
ConsultaGrilla Proveedores()
{
    ConsultaGrilla c;
    c.Sql = SqlProveedores + u"  "_s; // the setter and the load each append a blank
    c.PrimaryKey = u"ID"_s;
    c.PageSize = 2000;
    c.Alias.Equias(c.Sql);
    c.gTablaConsulta = ConsultaGrilla::TablaDe(c.Sql);
    c.CargarCampos({{u"NOMBRE"_s, ado::adVarWChar, 50, {}}, {u"CONDIVA"_s, ado::adWChar, 4, {}},
        {u"CUIT"_s, ado::adVarWChar, 13, {}}, {u"ID"_s, ado::adInteger, 0, {}}});
    return c;
}

// A connection to a fresh embedded database, with the session's main connection on it.
class ConBase : public ::testing::Test
{
protected:
    clsAccesoDatos &bd() { return sesion_.Bd(); }
    // Eleven suppliers: names and tax conditions repeat, the CUIT is the order of insertion.
    void OnceProveedores()
    {
        ASSERT_TRUE(bd().Ejecutar(
            u"INSERT INTO V_TA_PROVEVENTUALES (NOMBRE, CONDIVA, CUIT) VALUES ('B', '   1', '1'),"
            "('A', '   1', '2'), ('C', '   5', '3'), ('B', '   1', '4'), ('B', '   5', '5'),"
            "('D', '   1', '6'), ('A', '   1', '7'), ('B', '   1', '8'), ('AB', '   1', '9'),"
            "('B', '   5', '10'), ('A', '   1', '11')"_s));
    }
    // One column of the rows a statement reads.
    QStringList Columna(const QString &sql, const QString &columna)
    {
        Recordset rs;
        bd().AbrirRecordset(sql, rs);
        QStringList valores;
        for (; !rs.Eof(); rs.MoveNext())
            valores << rs.Valor(columna).toString();
        return valores;
    }
    QStringList Ids(const QString &sql) { return Columna(sql, u"ID"_s); }
    QStringList Nombres(const QString &sql) { return Columna(sql, u"NOMBRE"_s); }
    BaseDePrueba base_{false};
    SesionEnBase sesion_{base_};
    GuionDialogos guion_;
};

TEST(ConsultaGrilla, LaPaginaDosDelEjemploConLaClaveAlFinalDelOrden)
{
    ConsultaGrilla c = Proveedores();
    EXPECT_EQ(c.Campos, u"[NOMBRE], [CONDIVA], [CUIT], [ID]"_s);
    EXPECT_EQ(c.gListaCampos, u"[NOMBRE], [CONDIVA], [CUIT], [ID]"_s);
    EXPECT_EQ(c.gTablaConsulta, u"V_TA_PROVEVENTUALES"_s);
    c.ArmarOrden({});
    // The statement of the example, with the key ID after NOMBRE in every ORDER BY so
    // that suppliers of the same name never move between pages.
    EXPECT_EQ(Compacto(c.SentenciaPagina(2)),
        u"SELECT [NOMBRE], [CONDIVA], [CUIT], [ID] FROM (SELECT TOP 2000 * FROM "
        "V_TA_PROVEVENTUALES WHERE ID NOT IN (SELECT TOP 2000 ID FROM V_TA_PROVEVENTUALES ORDER "
        "BY NOMBRE, ID) ORDER BY NOMBRE, ID) AS Paginacion ORDER BY NOMBRE, ID"_s);
    EXPECT_EQ(Compacto(c.SentenciaConteo()),
        u"SELECT COUNT(*) AS CANTIDAD FROM (SELECT NOMBRE, CONDIVA,CUIT, ID FROM "
        "V_TA_PROVEVENTUALES) AS Conteo"_s);
}

TEST(ConsultaGrilla, CuentaDePaginasYSaltos)
{
    struct Caso
    {
        qint64 filas;
        int porPagina;
        int paginas;
    } casos[] = {{4500, 2000, 3}, {4000, 2000, 2}, {0, 2000, 0}, {1, 5, 1}, {100000, 5, 20000},
        {2001, 2000, 2}};
    for (const Caso &k : casos)
        EXPECT_EQ(ConsultaGrilla::CantidadPaginas(k.filas, k.porPagina), k.paginas) << k.filas;
    ConsultaGrilla c = Proveedores();
    EXPECT_EQ(c.Salto(1), 0);
    EXPECT_EQ(c.Salto(2), 2000);
    EXPECT_EQ(c.Salto(3), 4000);
}

TEST(ConsultaGrilla, AliasDeLosEjemplos)
{
    AliasCampos a;
    a.Equias(u"SELECT a.CODIGO as Codigo, NOMBRE as [Razon Social] FROM T"_s);
    ASSERT_EQ(a.Lista().size(), 3u);
    EXPECT_EQ(a.Lista()[0].Origen, u"[a.CODIGO]"_s);
    EXPECT_EQ(a.Lista()[0].Alias, u"[Codigo]"_s);
    EXPECT_EQ(a.Lista()[1].Origen, u"[NOMBRE]"_s);
    EXPECT_EQ(a.Lista()[1].Alias, u"[Razon Social]"_s);
    EXPECT_TRUE(a.Lista()[2].Origen.isEmpty() && a.Lista()[2].Alias.isEmpty());

    struct Caso
    {
        QString sql, campo;
        bool equivalencia;
        QString resultado;
    } casos[] = {
        {u"SELECT CODIGO as Cod, X FROM T"_s, u"[Cod]"_s, false, u"[CODIGO]"_s},
        {u"SELECT CODIGO as Cod, X FROM T"_s, u"[ Cod ]"_s, false, u"[CODIGO]"_s},
        {u"SELECT CODIGO as Cod, X FROM T"_s, u"[CODIGO]"_s, true, u"[Cod]"_s},
        {u"SELECT (A+B) as Total FROM T"_s, u"[Total]"_s, false, u"[A+B]"_s},
        {u"SELECT [NOMBRE] as Nombre FROM T"_s, u"[nombre]"_s, false, u"[NOMBRE]"_s},
        {u"SELECT A FROM T"_s, u"[A]"_s, false, u"[A]"_s},
        {u"SELECT A FROM T"_s, u"  "_s, false, QString()},
    };
    for (const Caso &k : casos) {
        AliasCampos b;
        b.Equias(k.sql);
        EXPECT_EQ(b.EquiCampo(k.campo, k.equivalencia), k.resultado) << k.sql.toStdString();
    }
    AliasCampos total;
    total.Equias(u"SELECT ID, (A+B) as Total FROM T"_s);
    QString lista = u"[ID], [Total]"_s;
    EXPECT_EQ(total.AplicarAlias(lista), u"[ID], [A+B] as [Total]"_s);
    EXPECT_EQ(lista, u"[ID], [A+B] as [Total]"_s);
    // An odd spacing around "as" still ends the reading.
    AliasCampos raro;
    raro.Equias(u"SELECT X  as  Y, Z FROM T"_s);
    EXPECT_GE(raro.Lista().size(), 1u);
}

TEST(ConsultaGrilla, ColumnasFechaEImporteTomanSuConversion)
{
    ConsultaGrilla c;
    c.Sql = u"SELECT ID, FECHA, IMPORTE, X as SALDO, NOTAS FROM MV ORDER BY FECHA "_s;
    c.Alias.Equias(c.Sql);
    const QStringList combo = c.CargarCampos({{u"ID"_s, ado::adInteger, 0, {}},
        {u"NOTAS"_s, ado::adLongVarWChar, 0, {}}, {u"FECHA"_s, ado::adDBTimeStamp, 0, {}},
        {u"IMPORTE"_s, ado::adCurrency, 0, {}}, {u"SALDO"_s, ado::adNumeric, 0, {}}});
    EXPECT_EQ(c.Campos,
        u"[ID], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], CONVERT(Decimal(14\u00e22),[IMPORTE]) "
        "AS [IMPORTE], [SALDO]"_s);
    EXPECT_EQ(c.gListaCampos, u"[ID],[FECHA],[IMPORTE],[SALDO]"_s);
    EXPECT_EQ(combo, (QStringList{u"ID"_s, u"FECHA"_s, u"IMPORTE"_s, u"SALDO"_s}));
    EXPECT_TRUE(c.EsColumnaFecha(u"[fecha]"_s));
    EXPECT_FALSE(c.EsColumnaFecha(u"IMPORTE"_s));
    // The page's column list puts decimal(14,2) back with its comma.
    EXPECT_EQ(c.ListaSeleccion(),
        u"[ID], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], CONVERT(Decimal(14,2),[IMPORTE]) AS "
        "[IMPORTE],[X] as  [SALDO]"_s);
    EXPECT_EQ(c.SentenciaSonda(), u"SELECT TOP 1 ID, FECHA, IMPORTE, X as SALDO, NOTAS FROM MV "_s);
}

// The probe is cut to one row only where the query has an order and no TOP of its own; any
// other query is opened as written (a SELECT DISTINCT stays valid).
TEST(ConsultaGrilla, LaSondaLlevaTopSoloConOrden)
{
    const struct
    {
        const char *sql;
        const char *sonda; // nullptr: the query itself
    } casos[] = {
        {"SELECT A FROM T", nullptr},
        {"SELECT DISTINCT A FROM T WHERE B = 1", nullptr},
        {"SELECT A FROM T WHERE B IN (SELECT B FROM U)", nullptr},
        {"SELECT A FROM T WHERE B IN (select B FROM U) Order By A",
            "SELECT TOP 1 A FROM T WHERE B IN (SELECT TOP 1 B FROM U) "},
        {"SELECT TOP 10 A FROM T ORDER BY A", nullptr},
        {"exec SP_SALDOS 1", nullptr},
    };
    for (const auto &c : casos) {
        ConsultaGrilla g;
        g.Sql = QString::fromLatin1(c.sql);
        EXPECT_EQ(g.SentenciaSonda(), c.sonda ? QString::fromLatin1(c.sonda) : g.Sql) << c.sql;
    }
}

TEST(ConsultaGrilla, OrdenMultipleEnSecuencia)
{
    ConsultaGrilla c;
    c.Sql = u"SELECT A, B FROM T "_s;
    c.Order = 2;
    c.OrdenSent = 1;
    c.ArmarOrden(u"A"_s);
    EXPECT_EQ(c.OrderBy, u" Order by [A] Asc "_s);
    c.OrdenSent = 2;
    c.ArmarOrden(u"B"_s);
    EXPECT_EQ(c.OrderBy, u" Order by [A] Asc , [B] Desc "_s);
    const QString estado = c.ArmarOrden(u"A"_s);
    EXPECT_EQ(c.OrderBy, u" Order by  [B] Desc , [A] Desc "_s);
    EXPECT_EQ(estado, u" Orden:  Order by  [B] Desc , [A] Desc "_s);

    ConsultaGrilla solo;
    solo.Sql = c.Sql;
    solo.Order = 2;
    solo.OrdenSent = 1;
    solo.ArmarOrden(u"A"_s);
    solo.OrdenSent = 2;
    solo.ArmarOrden(u"A"_s);
    EXPECT_EQ(solo.OrderBy, u" Order by [A] Desc "_s);

    // Individual: each sort replaces the text; natural: the query's own order; 3 keeps it;
    // the row-number column sorts nothing.
    ConsultaGrilla ind;
    ind.Sql = u"SELECT A FROM T ORDER BY NOMBRE "_s;
    ind.OrdenSent = 1;
    ind.ArmarOrden(u"A"_s);
    ind.ArmarOrden(u"B"_s);
    EXPECT_EQ(ind.OrderBy, u" Order by [B] Asc "_s);
    ind.ArmarOrden(QString());
    EXPECT_EQ(ind.OrderBy, u" Order by [B] Asc "_s);
    ind.OrdenSent = 0;
    ind.ArmarOrden(u"A"_s);
    EXPECT_EQ(ind.OrderBy, u" ORDER BY NOMBRE "_s);
    ind.OrderBy = u" Order by X "_s;
    ind.OrdenSent = 3;
    ind.ArmarOrden(u"A"_s);
    EXPECT_EQ(ind.OrderBy, u" Order by X "_s);
}

TEST(ConsultaGrilla, ElegirColumnasYLaRespuestaDelSelector)
{
    ConsultaGrilla c = Proveedores();
    SelectorCampos s;
    // gCampos as the button builds it from the plain list.
    QString campos = c.gListaCampos;
    campos.replace(u", "_s, u"|"_s).replace(u","_s, u"|"_s);
    s.Cargar(campos + u'|', c.gListaCamposSel, c.OrdinalSel);
    ASSERT_EQ(s.Elementos.size(), 3u);
    EXPECT_EQ(s.CampoClave, u"[ID]"_s.mid(1, 2));
    s.Elementos[0].marcado = true;
    s.Elementos[2].marcado = true;
    auto r = s.Aplicar();
    EXPECT_EQ(r.CamposSel, u"[NOMBRE], [CUIT], [ID]"_s);
    EXPECT_EQ(r.OrdinalSel, u"1|3|"_s);
    EXPECT_EQ(r.CamposOrden, u"[NOMBRE], [CONDIVA], [CUIT], [ID]"_s);
    c.AplicarEleccion(r.CamposSel,
        {{u"NOMBRE"_s, ado::adVarWChar, 50, {}}, {u"CUIT"_s, ado::adVarWChar, 13, {}},
            {u"ID"_s, ado::adInteger, 0, {}}},
        r.OrdinalSel, r.CamposOrden);
    EXPECT_EQ(c.CamposSel, u"[NOMBRE], [CUIT], ID"_s);
    EXPECT_EQ(c.gListaCamposSel, u"[NOMBRE], [CUIT], ID"_s);
    EXPECT_EQ(ConsultaGrilla::ValorGuardado(c.CamposSel), u"[NOMBRE]|[CUIT]|ID"_s);
    // Mode 2 offers the chosen columns in the search list, not the key.
    EXPECT_EQ(
        c.CargarCampos({{u"NOMBRE"_s, ado::adVarWChar, 50, {}}, {u"CONDIVA"_s, ado::adWChar, 4, {}},
            {u"CUIT"_s, ado::adVarWChar, 13, {}}, {u"ID"_s, ado::adInteger, 0, {}}}),
        (QStringList{u"NOMBRE"_s, u"CUIT"_s}));

    // The next opening: the choice first and checked, then the rest; a move carries the mark.
    SelectorCampos otra;
    otra.Cargar(campos + u'|', c.gListaCamposSel, c.OrdinalSel);
    ASSERT_EQ(otra.Elementos.size(), 3u);
    EXPECT_EQ(otra.Elementos[0].texto, u"NOMBRE"_s);
    EXPECT_TRUE(otra.Elementos[0].marcado);
    EXPECT_EQ(otra.Elementos[1].texto, u"CUIT"_s);
    EXPECT_TRUE(otra.Elementos[1].marcado);
    EXPECT_EQ(otra.Elementos[2].texto, u"CONDIVA"_s);
    EXPECT_FALSE(otra.Elementos[2].marcado);
    EXPECT_TRUE(otra.Subir(1));
    EXPECT_FALSE(otra.Subir(0));
    EXPECT_FALSE(otra.Bajar(2));
    EXPECT_EQ(otra.Aplicar().CamposSel, u"[CUIT], [NOMBRE], [ID]"_s);
    // Nothing checked is no choice: all columns again.
    for (auto &e : otra.Elementos)
        e.marcado = false;
    const auto nada = otra.Aplicar();
    EXPECT_TRUE(nada.CamposSel.isEmpty());
    c.AplicarEleccion(nada.CamposSel, {}, nada.OrdinalSel, nada.CamposOrden);
    EXPECT_TRUE(c.CamposSel.isEmpty());
}

TEST(ConsultaGrilla, ValorGuardadoDelEjemploConFecha)
{
    const QString sel = u"[NOMBRE], [CUIT], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], ID"_s;
    const QString valor = ConsultaGrilla::ValorGuardado(sel);
    EXPECT_EQ(valor, u"[NOMBRE]|[CUIT]|CONVERT(NVARCHAR|[FECHA]|103)AS[FECHA]|ID"_s);
    EXPECT_EQ(ConsultaGrilla::DesdeValorGuardado(valor),
        u"[NOMBRE],[CUIT],CONVERT(NVARCHAR,[FECHA],103)AS[FECHA],ID"_s);
}

TEST_F(ConBase, LasPaginasCorrenEnSqliteSinRepetirNiSaltar)
{
    // Seven suppliers, three of the same name, pages of two.
    ASSERT_TRUE(bd().Ejecutar(
        u"INSERT INTO V_TA_PROVEVENTUALES (NOMBRE, CONDIVA, CUIT) VALUES ('B', '   1', '1'),"
        "('A', '   1', '2'), ('C', '   1', '3'), ('B', '   1', '4'), ('B', '   1', '5'),"
        "('D', '   1', '6'), ('A', '   1', '7')"_s));
    ConsultaGrilla c = Proveedores();
    c.PageSize = 2;
    c.ArmarOrden({});
    QStringList vistos;
    QStringList cuits;
    for (int pagina = 1; pagina <= 4; ++pagina) {
        Recordset rs;
        bd().AbrirRecordset(c.SentenciaPagina(pagina), rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            vistos << rs.Valor(u"NOMBRE"_s).toString();
            cuits << rs.Valor(u"CUIT"_s).toString();
        }
    }
    EXPECT_EQ(vistos, (QStringList{u"A"_s, u"A"_s, u"B"_s, u"B"_s, u"B"_s, u"C"_s, u"D"_s}));
    cuits.sort();
    cuits.removeDuplicates();
    EXPECT_EQ(cuits.size(), 7);
    Recordset cuenta;
    bd().AbrirRecordset(c.SentenciaConteo(), cuenta);
    EXPECT_EQ(cuenta.Fields(0).Value().toInt(), 7);
}

// The embedded engine reads a page by skipping the rows before it along the order: every
// page has the rows and the order of the statement as written (the keys of the earlier
// pages left out), ties in the name broken by the key, with or without the query's own
// condition and a search, one column or all; a statement it cannot read so runs as written.
TEST_F(ConBase, LasPaginasDesplazadasSonLasMismasQueLasDeLaSentencia)
{
    OnceProveedores();
    struct Caso
    {
        const char *sql;
        const char *busqueda;
        const char *campo;
        bool desplazada; // the engine skips along the order
    };
    const Caso casos[] = {
        {"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE", "", "", true},
        {"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES WHERE CONDIVA = '   1' ORDER "
         "BY NOMBRE",
            "", "", true},
        {"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE", "B", "NOMBRE",
            true},
        {"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES WHERE CONDIVA = '   1' ORDER "
         "BY NOMBRE",
            "1", "Todos", true},
        // An OR outside parentheses binds differently on the two levels: left as written.
        {"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES WHERE CONDIVA = '   5' OR "
         "CUIT = '2' ORDER BY NOMBRE",
            "B", "NOMBRE", false},
    };
    const QStringList encabezados{u"NOMBRE"_s, u"CONDIVA"_s, u"CUIT"_s, u"ID"_s};
    for (const Caso &caso : casos) {
        ConsultaGrilla c = Proveedores();
        c.Sql = QString::fromUtf8(caso.sql) + u"  "_s;
        c.PageSize = 3;
        c.ArmarOrden({});
        if (*caso.busqueda)
            c.AgregarFiltro(c.ArmarCondicion(bd(), QString::fromUtf8(caso.busqueda),
                                 QString::fromUtf8(caso.campo), encabezados)
                                .texto);
        QStringList todas;
        for (int pagina = 1; pagina <= 5; ++pagina) {
            const QString sql = c.SentenciaPagina(pagina);
            EXPECT_EQ(bd().AdaptarSql(sql).contains(u"OFFSET"_s), caso.desplazada) << caso.sql;
            // The same statement under another alias is not rewritten: the pages as written.
            const QString escrita = QString(sql).replace(u"AS Paginacion"_s, u"AS Pagina"_s);
            const QStringList filas = Ids(sql);
            EXPECT_EQ(filas, Ids(escrita)) << caso.sql << " página " << pagina;
            todas << filas;
        }
        QStringList unicas = todas;
        unicas.removeDuplicates();
        EXPECT_EQ(unicas.size(), todas.size()) << caso.sql;
    }
}

// A page statement whose two levels differ in their condition or their order is not the
// grid's own shape: it runs as written. And a grid whose key repeats (a view keyed by a
// column that is not unique) still gets at most its page size of rows.
TEST_F(ConBase, LaPaginaDesplazadaSoloSiAmbosNivelesCoinciden)
{
    OnceProveedores();
    const QString pagina
        = u"SELECT NOMBRE, ID FROM (SELECT TOP 3 * FROM V_TA_PROVEVENTUALES WHERE ID NOT IN "
          "(SELECT TOP 3 ID FROM V_TA_PROVEVENTUALES %1 ORDER BY %2) %3 ORDER BY %4) AS "
          "Paginacion ORDER BY %4"_s;
    const struct
    {
        const char *dentro, *ordenDentro, *fuera, *ordenFuera;
    } distintas[] = {
        {"WHERE CONDIVA = '   1'", "NOMBRE, ID", "and CONDIVA = '   5'", "NOMBRE, ID"},
        {"WHERE CONDIVA = '   1'", "NOMBRE, ID", "", "NOMBRE, ID"},
        {"", "NOMBRE, ID", "and CONDIVA = '   1'", "NOMBRE, ID"},
        {"", "NOMBRE, ID", "", "CUIT, ID"},
        {"WHERE CONDIVA = '   1'", "CUIT, ID", "and CONDIVA = '   1'", "NOMBRE, ID"},
    };
    for (const auto &d : distintas) {
        const QString sql
            = pagina.arg(QString::fromLatin1(d.dentro), QString::fromLatin1(d.ordenDentro),
                QString::fromLatin1(d.fuera), QString::fromLatin1(d.ordenFuera));
        EXPECT_FALSE(bd().AdaptarSql(sql).contains(u"OFFSET"_s)) << sql.toStdString();
        EXPECT_EQ(Ids(sql), Ids(QString(sql).replace(u"AS Paginacion"_s, u"AS Pagina"_s)))
            << sql.toStdString();
    }

    // Keyed by the tax condition, which eight rows share.
    ConsultaGrilla c = Proveedores();
    c.PrimaryKey = u"CONDIVA"_s;
    c.PageSize = 3;
    c.ArmarOrden({});
    for (int p = 1; p <= 3; ++p) {
        const QString sql = c.SentenciaPagina(p);
        ASSERT_TRUE(bd().AdaptarSql(sql).contains(u"OFFSET"_s)) << sql.toStdString();
        EXPECT_LE(Ids(sql).size(), 3) << "página " << p;
    }
    EXPECT_EQ(Ids(c.SentenciaPagina(1)),
        Ids(c.SentenciaPagina(1).replace(u"AS Paginacion"_s, u"AS Pagina"_s)));
}

TEST_F(ConBase, BusquedaEnTodasLasPaginasAcumulaYProtegeElTexto)
{
    ASSERT_TRUE(bd().Ejecutar(
        u"INSERT INTO V_TA_PROVEVENTUALES (NOMBRE, CONDIVA, CUIT) VALUES ('ABCD', '   1', '1'),"
        "('ABXX', '   1', '2'), ('D''ANGELO SRL', '   5', '3'), ('CD 50% OFF', '   1', '4')"_s));
    ConsultaGrilla c = Proveedores();
    c.ArmarOrden({});
    const QStringList encabezados{u"NOMBRE"_s, u"CONDIVA"_s, u"CUIT"_s, u"ID"_s};
    auto buscar = [&](const QString &texto, const QString &campo) {
        const auto cond = c.ArmarCondicion(bd(), texto, campo, encabezados);
        EXPECT_TRUE(cond.error.isEmpty());
        c.AgregarFiltro(cond.texto);
        return Nombres(c.SentenciaPagina(1));
    };
    EXPECT_EQ(buscar(u"AB"_s, u"NOMBRE"_s), (QStringList{u"ABCD"_s, u"ABXX"_s}));
    // A second search narrows the first, joined with " and ".
    EXPECT_EQ(buscar(u"CD"_s, u"NOMBRE"_s), (QStringList{u"ABCD"_s}));
    EXPECT_EQ(c.gFiltroBusqueda,
        u" CONVERT(NVARCHAR,[NOMBRE]) LIKE '%AB%' and  CONVERT(NVARCHAR,[NOMBRE]) LIKE '%CD%'"_s);
    Recordset cuenta;
    bd().AbrirRecordset(c.SentenciaConteo(), cuenta);
    EXPECT_EQ(cuenta.Fields(0).Value().toInt(), 1);

    // A quote is part of the text searched, not of the statement; "%" keeps its meaning.
    c.gFiltroBusqueda.clear();
    EXPECT_EQ(buscar(u"D'ANG"_s, u"Todos"_s), (QStringList{u"D'ANGELO SRL"_s}));
    c.gFiltroBusqueda.clear();
    EXPECT_EQ(buscar(u"' OR 1=1 --"_s, u"NOMBRE"_s), QStringList());
    c.gFiltroBusqueda.clear();
    EXPECT_EQ(buscar(u"50%"_s, u"Todos"_s), (QStringList{u"CD 50% OFF"_s}));
}

TEST_F(ConBase, BusquedaDeFechas)
{
    ConsultaGrilla c;
    c.Sql = u"SELECT NOMBRE, FECHA, ID FROM T "_s;
    c.gColumnasFecha.insert(u"FECHA"_s);
    const QStringList encabezados{u"NOMBRE"_s, u"FECHA"_s};
    const auto mala = c.ArmarCondicion(bd(), u"abc"_s, u"FECHA"_s, encabezados);
    EXPECT_EQ(mala.error, u"Debe Ingresar un Formato de Fecha Válido."_s);
    EXPECT_TRUE(mala.texto.isEmpty());
    // The whole day, not only midnight.
    const auto dia = c.ArmarCondicion(bd(), u"31/12/2023"_s, u"FECHA"_s, encabezados);
    EXPECT_EQ(Compacto(dia.texto),
        u"([FECHA] >= '2023-12-31 00:00:00' AND [FECHA] < '2024-01-01 00:00:00')"_s);
    // "Todos" with a text that is no date leaves the date column out...
    const auto todos = c.ArmarCondicion(bd(), u"abc"_s, u"Todos"_s, encabezados);
    EXPECT_FALSE(todos.texto.contains(u"FECHA"_s));
    // ... and with no column left there is no condition rather than an empty group.
    const auto nada = c.ArmarCondicion(bd(), u"abc"_s, u"Todos"_s, {u"FECHA"_s});
    EXPECT_TRUE(nada.texto.isEmpty());
    EXPECT_TRUE(nada.error.isEmpty());
}

TEST_F(ConBase, DisenoGuardadoIdaYVueltaSinLaClave)
{
    auto &s = Sesion::Actual();
    s.gPassword = u"s3creta"_s;
    const QString linea = u" @Server=; @DbName=PRUEBA; @Usuario=DEMO; @Password=s3creta;"_s;
    const QString f = DisenoGrilla::ClaveFormulario(u"CobranzasReparto"_s, linea);
    EXPECT_FALSE(f.contains(u"s3creta"_s));
    EXPECT_EQ(f.size(), 100);
    EXPECT_TRUE(f.startsWith(u"CobranzasReparto @Server=; @DbName=PRUEBA"_s));
    // A change of password keeps the same key; another command line is another key.
    EXPECT_EQ(DisenoGrilla::ClaveFormulario(u"CobranzasReparto"_s,
                  u" @Server=; @DbName=PRUEBA; @Usuario=DEMO; @Password=otra;"_s),
        f);
    const QString g = DisenoGrilla::ClaveFormulario(u"CobranzasReparto"_s, u" @Caja=2;"_s);
    EXPECT_NE(g, f);

    EXPECT_FALSE(DisenoGrilla::LeerCampos(bd(), f, u"sa"_s).has_value());
    ASSERT_TRUE(DisenoGrilla::GrabaCampos(bd(), f, u"sa"_s, u"[NOMBRE], [CUIT], ID"_s));
    ASSERT_TRUE(DisenoGrilla::GrabaCampos(bd(), f, u"sa"_s, u"[CUIT], [NOMBRE], ID"_s));
    ASSERT_TRUE(DisenoGrilla::GrabaCampos(bd(), g, u"sa"_s, u"[NOMBRE], ID"_s));
    ASSERT_TRUE(DisenoGrilla::GrabaCampos(bd(), f, u"o'brien"_s, u"[CONDIVA], ID"_s));
    EXPECT_EQ(DisenoGrilla::LeerCampos(bd(), f, u"sa"_s), u"[CUIT],[NOMBRE],ID"_s);
    EXPECT_EQ(DisenoGrilla::LeerCampos(bd(), g, u"sa"_s), u"[NOMBRE],ID"_s);
    EXPECT_EQ(DisenoGrilla::LeerCampos(bd(), f, u"o'brien"_s), u"[CONDIVA],ID"_s);
    Recordset rs;
    bd().AbrirRecordset(u"SELECT COUNT(*) AS N FROM TA_CONFIG_FORM WHERE VALOR LIKE '%s3creta%' "
                        "OR FORMULARIO LIKE '%s3creta%'"_s,
        rs);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 0);
    bd().AbrirRecordset(u"SELECT COUNT(*) FROM TA_CONFIG_FORM"_s, rs);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 3);
}

// Replacing the saved layout is one transaction: an INSERT the database refuses leaves the
// layout that was saved, never none.
TEST_F(ConBase, DisenoQueNoSeGrabaConservaElAnterior)
{
    const QString f = DisenoGrilla::ClaveFormulario(u"CobranzasReparto"_s, u" @Caja=1;"_s);
    ASSERT_TRUE(DisenoGrilla::GrabaCampos(bd(), f, u"sa"_s, u"[NOMBRE], [CUIT], ID"_s));
    ASSERT_TRUE(bd().Conexion().Execute(u"CREATE TRIGGER RECHAZA BEFORE INSERT ON TA_CONFIG_FORM "
                                        "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s));
    EXPECT_FALSE(DisenoGrilla::GrabaCampos(bd(), f, u"sa"_s, u"[CUIT], ID"_s));
    EXPECT_EQ(DisenoGrilla::LeerCampos(bd(), f, u"sa"_s), u"[NOMBRE],[CUIT],ID"_s);
    EXPECT_FALSE(bd().Conexion().EnTransaccion());
}

} // namespace
