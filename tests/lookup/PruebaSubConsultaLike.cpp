/*
 * Runs SubConsultaLike with scripted dialogs and checks the SQL it builds, the arguments it
 * rewrites and the files it leaves behind. A table, a typed text and an optional condition go in;
 * the search takes its columns from the definitions file or from rules per table, and the
 * statement is read from Motor() while the lookup is open. Settings, session flags and the
 * definitions file are shared by the searches of a test, so the order of the calls matters. Later
 * tests accept a row instead of cancelling, or damage the definitions file to see what is
 * appended, reported or ignored.
 */
#include "AnchosConsulta.h"
#include "Configuracion.h"
#include "ConsultasPrueba.h"
#include "MascaraConsulta.h"
#include "SubConsultaLike.h"

#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Keeps no state of its own; what passes between searches lives in the session, the engine and the
// files that the base fixture gives access to.
class SubConsultaLikePrueba : public ConsultasPrueba
{
protected:
    // One row of a case table. The pointers refer to string literals, so a row can be built in
    // place and copied freely.
    struct Llamada
    {
        const char *tabla;
        const char *texto;
        const char *where;
        // True searches by code: "A1" on the articles then filters on IdArticulo and adds
        // SUSPENDIDO = 0, where false filters on the description.
        bool porCodigo;
        const char *esperado; // nullptr: no lookup opens
    };

    // Runs the search with the operator cancelling; the statement must load on SQLite.
    static QString Buscar(
        const Llamada &c, QString *tablaDespues = nullptr, QString *textoDespues = nullptr)
    {
        // Named variables are needed because the search writes back through these arguments. The
        // text is read as UTF-8, so a case may hold accented letters.
        QString tabla = QString::fromLatin1(c.tabla), texto = QString::fromUtf8(c.texto),
                resultado = QStringLiteral("sin tocar");
        QString sql;
        {
            // The script lives only in this block, so it is gone before the next search sets up
            // its own.
            GuionDialogos guion;
            if (c.esperado) {
                // The statement is captured while the dialog is open. If no lookup opens, sql
                // stays empty and the comparison with the expected text fails.
                guion->Dialogo([&](QDialog &) {
                    sql = Motor().SentenciaArmada();
                    return QDialog::Rejected;
                });
            } else {
                // Without an expected statement the script holds a message box and no dialog, and
                // the empty sql is what the caller compares.
                guion->MsgBox(vb::OK);
            }
            SubConsultaLike(tabla, texto, resultado, 0, c.porCodigo, QString::fromUtf8(c.where));
        }
        // Copied after the call, so the caller gets the table and text as the search left them,
        // not as they went in.
        if (tablaDespues)
            *tablaDespues = tabla;
        if (textoDespues)
            *textoDespues = texto;
        return sql;
    }
};

TEST_F(SubConsultaLikePrueba, TextosPorTabla)
{
    // With SI the text matches anywhere ("garcia" gives '%garcia%'); the next test sets NO, which
    // matches only from the start ('yerba mate%').
    GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("SI"));
    Motor();
    // Both V_TA_UNIDAD cases depend on this record: the names between bars become the column list
    // in the same order, the first is the one searched, and the last argument is a condition added
    // to every search of that view.
    MascaraConsulta::Agregar(Motor().gRutaMascaraConsultas,
        MascaraConsulta(QStringLiteral("UNIDADES"), QStringLiteral("V_TA_UNIDAD"),
            QStringLiteral("|DESCRIPCION|IDUNIDAD|"), QStringLiteral("IDUNIDAD <> ''")));
    // The two caption cases need this value: a text equal to it, whatever its letter case, must
    // give a statement without LIKE.
    Sesion::Actual().gTituloClientes = QStringLiteral("<Clientes>");
    // Statements are compared character by character, double blanks included, so a change of
    // spacing in the builder breaks these rows. The rules differ by table: on articles a blank in
    // the text becomes "%" ("yerba mate" gives '%yerba%mate%'), while MA_CUENTAS keeps it.
    // V_MA_ARTICULOS is searched as VT_MA_ARTICULOS. A condition without text still gets
    // Dada_De_Baja = 0 on customers, but not on suppliers.
    const Llamada casos[] = {
        {"VT_CLIENTES", "garcia", "", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock)  WHERE "
            "(RAZON_SOCIAL LIKE '%garcia%' OR NUMERO_DOCUMENTO LIKE '%garcia%')  AND Dada_De_Baja "
            "= 0"},
        {"VT_CLIENTES", "", "IVA = '   5'", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock)   WHERE "
            "IVA "
            "= '   5' and Dada_De_Baja = 0"},
        // The customer lookup variant searches its own view with the customers' definition.
        {"VT_CLIENTESvs", "garcia", "", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTESvs with(nolock)  WHERE "
            "(RAZON_SOCIAL LIKE '%garcia%' OR NUMERO_DOCUMENTO LIKE '%garcia%')  AND Dada_De_Baja "
            "= 0"},
        {"VT_CLIENTES", "<Clientes>", "", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock)   WHERE "
            "Dada_De_Baja = 0"},
        // the caption in another letter case is no text either
        {"VT_CLIENTES", "<CLIENTES>", "", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock)   WHERE "
            "Dada_De_Baja = 0"},
        {"VT_PROVEEDORES", "molino", "", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock) WHERE "
            "RAZON_SOCIAL LIKE '%molino%' AND Dada_De_Baja = 0"},
        {"VT_PROVEEDORES", "", "CODIGO > '0'", false,
            "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE CODIGO > "
            "'0'"},
        {"V_MA_ARTICULOS", "yerba mate", "", false,
            "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM "
            "VT_MA_ARTICULOS with(nolock)   WHERE VT_MA_ARTICULOS.DESCRIPCION LIKE "
            "'%yerba%mate%' "},
        {"V_MA_ARTICULOS", "A1", "", true,
            "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM "
            "VT_MA_ARTICULOS with(nolock)   WHERE IdArticulo LIKE '%A1%'  AND SUSPENDIDO = 0"},
        {"V_MA_ARTICULOS", "", "", false,
            "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM "
            "VT_MA_ARTICULOS  with(nolock) "},
        {"STK_MA_ARTICULOS", "", "V_MA_Precios.IDLISTA = '   1'", false,
            "SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito "
            "FROM STK_MA_ARTICULOS  with(nolock)  LEFT OUTER JOIN V_MA_Precios ON "
            "STK_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo  where V_MA_Precios.IDLISTA = "
            "'   1'"},
        {"MA_CONTACTOS", "perez", "", false,
            "SELECT top 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS  "
            "with(nolock) WHERE Nombre_y_Apellido LIKE '%perez%'"},
        {"MA_CUENTAS", "caja", "TITULO = 0", false,
            "SELECT top 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)   WHERE DESCRIPCION "
            "LIKE '%caja%' AND TITULO = 0"},
        {"VT_MAPINFO_CALLES", "mitre", "", false,
            "SELECT top 1000  STREET  FROM VT_MAPINFO_CALLES  with(nolock)   WHERE  STREET  LIKE "
            "'%mitre%'"},
        {"MAPINFO_LOCALIDADES", "", "", false,
            "SELECT top 1000  LOCALIDAD,PARTIDO,Cod_postal FROM MAPINFO_LOCALIDADES  "
            "with(nolock) "},
        {"MA_DESTINATARIOS", "juan", "", false,
            "SELECT  Nombre, Domicilio, Cliente || Codigo || Sucursal AS Id From ma_destinatarios "
            "WHERE Nombre LIKE '%juan%'  "},
        {"V_MA_EMAIL", "", "", false, "SELECT top 1000 Evento FROM V_MA_EMAIL  with(nolock) "},
        {"V_TA_TECNICOS", "x", "", false,
            "SELECT top 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS with(nolock)    WHERE NOMBRE LIKE "
            "'%x%'"},
        // A definition's condition joins the caller's.
        {"V_TA_UNIDAD", "caj", "DESCRIPCION <> 'z'", false,
            "SELECT top 1000 DESCRIPCION,IDUNIDAD FROM V_TA_UNIDAD with(nolock)    WHERE "
            "DESCRIPCION LIKE '%caj%' AND IDUNIDAD <> '' and DESCRIPCION <> 'z'"},
        {"V_TA_UNIDAD", "", "", false,
            "SELECT top 1000 DESCRIPCION,IDUNIDAD FROM V_TA_UNIDAD with(nolock)   WHERE IDUNIDAD "
            "<> "
            "''"},
        // The typed text goes in as it stands: its quotes are doubled, and a "%" or "_" in it
        // is a wildcard, as in the list's own search.
        {"MA_CUENTAS", "d'a 10%", "", false,
            "SELECT top 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)   WHERE DESCRIPCION "
            "LIKE '%d''a 10%%'"},
        {"V_MA_ARTICULOS", "y_rba 50%", "", false,
            "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM "
            "VT_MA_ARTICULOS with(nolock)   WHERE VT_MA_ARTICULOS.DESCRIPCION LIKE "
            "'%y_rba%50%%' "},
        // No definition and no cattle-consignment view: a message and no lookup.
        {"V_TA_STATUS", "x", "", false, nullptr},
    };
    // All rows run against the same session and definitions file, so a record appended by one
    // search would be seen by those after it.
    for (const auto &c : casos) {
        EXPECT_EQ(Buscar(c), c.esperado ? QString::fromUtf8(c.esperado) : QString())
            << c.tabla << " " << c.texto;
    }
    // The 12 are the 11 records the file starts with plus the UNIDADES one added above.
    EXPECT_EQ(MascaraConsulta::Leer(Motor().gRutaMascaraConsultas).size(), 12u)
        << "nothing appended for V_TA_STATUS";
}

TEST_F(SubConsultaLikePrueba, ArticulosSegunLaConfiguracion)
{
    // Three settings shape the next statement: NO drops the leading "%", 250 replaces the usual
    // top 1000, and the image setting adds the RutaImagen column at the end of the list.
    GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("NO"));
    GrabaDfg(QStringLiteral("TopConsArt"), QStringLiteral("250"));
    GrabaDfg(QStringLiteral("ConsultaArticuloConImagen"), QStringLiteral("SI"));
    Motor();
    QString tabla, texto;
    // With the setting at NO the blank stays a blank, in the statement and in the caller's text
    // alike.
    EXPECT_EQ(Buscar({"STK_MA_ARTICULOS", "yerba mate", "", false, ""}, &tabla, &texto),
        QStringLiteral("SELECT top 250 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,"
                       "Deposito,STK_MA_ARTICULOS.RutaImagen  FROM STK_MA_ARTICULOS  with(nolock)  "
                       "WHERE STK_MA_ARTICULOS.DESCRIPCION LIKE 'yerba mate%' "));
    EXPECT_EQ(tabla, QStringLiteral("STK_MA_ARTICULOS"));
    EXPECT_EQ(texto, QStringLiteral("yerba mate"));
    // With the stock shown, the stock view's own columns are listed too.
    Sesion::Actual().gMostrarStockEnConsultas = true;
    // Stock and PuntoPedido go between Deposito and the image column. The search is by code, so
    // the condition on suspended articles comes in as well.
    EXPECT_EQ(Buscar({"STK_MA_ARTICULOS", "A1", "", true, ""}),
        QStringLiteral("SELECT top 250 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,"
                       "Deposito,Stock,PuntoPedido,STK_MA_ARTICULOS.RutaImagen  FROM "
                       "STK_MA_ARTICULOS  with(nolock)  WHERE IdArticulo LIKE 'A1%'  AND "
                       "SUSPENDIDO = 0"));
    // Switched off again so that the searches below run without the stock columns.
    Sesion::Actual().gMostrarStockEnConsultas = false;

    GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("SI"));
    // The returned statement is dropped on purpose; this call is about the text handed back. The
    // setting was changed after the engine was already in use and still has to take effect.
    Buscar({"V_MA_ARTICULOS", "yerba mate", "", false, ""}, &tabla, &texto);
    EXPECT_EQ(texto, QStringLiteral("yerba%mate")) << "the caller sees the blanks replaced";

    // The key is required when the setting asks for it.
    Sesion::Actual().gExigeClaveConsultaLikeArticulos = true;
    // Buscar is not used here because the result argument and the title of the message have to be
    // inspected after the search.
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("se debe ingresar al menos parte de la clave"));
    // The marker tells a result that was never written from one that was emptied.
    QString resultado = QStringLiteral("sin tocar"), vacio;
    tabla = QStringLiteral("V_MA_ARTICULOS");
    SubConsultaLike(tabla, vacio, resultado);
    EXPECT_EQ(resultado, QStringLiteral("sin tocar"));
    EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("Aviso al Operador"));
}

TEST_F(SubConsultaLikePrueba, DestinatarioSePartePorPosicion)
{
    Motor();
    // The blanks are part of the data. The lookup joins client, code and branch into one Id
    // without separators, so the parts can only be told apart by their position.
    Ejecutar("INSERT INTO MA_DESTINATARIOS (CLIENTE, CODIGO, SUCURSAL, NOMBRE, DOMICILIO) VALUES "
             "('   1', 'ABC             ', '000002', 'JUAN PEREZ', 'CALLE 1')");
    GuionDialogos guion;
    // Accepts the first row as an operator would. The row must be current before the click, and
    // the form's result is read after it so that the acceptance reaches the search.
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
        f.CmdAceptar->click();
        return f.result();
    });
    QString tabla = QStringLiteral("MA_DESTINATARIOS"), texto = QStringLiteral("juan"), resultado;
    // Seeded with "x" so that the empty d3 below proves the search cleared it.
    QString d2 = QStringLiteral("x"), d3 = QStringLiteral("x"), d4 = QStringLiteral("x");
    SubConsultaLike(tabla, texto, resultado, 0, false, {}, &d2, &d3, &d4);
    // The joined Id comes back in pieces without their padding: the code in the result, the branch
    // in d2 and the client in d4, so '   1' returns as "1".
    EXPECT_EQ(resultado, QStringLiteral("ABC"));
    EXPECT_EQ(d2, QStringLiteral("000002"));
    EXPECT_TRUE(d3.isEmpty());
    EXPECT_EQ(d4, QStringLiteral("1"));
}

TEST_F(SubConsultaLikePrueba, TropaAgregaSuDefinicionUnaVez)
{
    Motor();
    Ejecutar(
        "INSERT INTO V_MV_TROPA (FECHADTE, DTE, IDTROPA) VALUES ('2024-05-02', 'DTE-77', 'T1')");
    GuionDialogos guion;
    guion->Dialogo([&](QDialog &d) {
        auto &f = Lista(d);
        // Checked inside the callback, while the lookup is open. "77" has to find 'DTE-77', so the
        // match is not tied to the start of the field.
        EXPECT_EQ(Motor().SentenciaArmada(),
            QStringLiteral(
                "SELECT top 1000 FechaDte,Dte,IdTropa,Patente,Chofer,NroGuia,CuitVendedor, "
                "id FROM V_MV_TROPA  with(nolock) WHERE DTe LIKE '%77%'"));
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(0));
        f.CmdAceptar->click();
        return f.result();
    });
    QString tabla = QStringLiteral("V_MV_TROPA"), texto = QStringLiteral("77"), resultado, id;
    // On this view the first extra output receives the row's id, "1" for the record just inserted,
    // and the result receives the Dte.
    SubConsultaLike(tabla, texto, resultado, 0, false, {}, &id);
    EXPECT_EQ(resultado, QStringLiteral("DTE-77"));
    EXPECT_EQ(id, QStringLiteral("1"));
    const auto mascaras = MascaraConsulta::Leer(Motor().gRutaMascaraConsultas);
    // The file starts with 11 records, so 12 means exactly one was appended. ASSERT stops the test
    // before back() is called on a list of another size.
    ASSERT_EQ(mascaras.size(), 12u);
    EXPECT_EQ(mascaras.back().TablaLimpia(), QStringLiteral("V_MV_TROPA"));
    // The search must leave nothing in this list for whatever runs next on the same engine.
    EXPECT_TRUE(Motor().CmpsDevueltos.isEmpty());
}

// A cattle-consignment view whose first record cannot be used has a definition all the same:
// searching it again and again appends nothing, keeps the saved widths and tells the operator
// once per search. A view without a record, or whose record was cut short at the end of the
// file, gets the definition appended once and is searched with it from then on.
TEST_F(SubConsultaLikePrueba, TropaConPrimerRegistroRechazadoNoAgrega)
{
    const QString archivo = MascaraConsulta::ResolverRuta(Motor().gRutaMascaraConsultas);
    // A file that cannot be opened yields no bytes, which then fails the size checks instead of
    // passing unnoticed.
    const auto contenido = [&] {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // ASSERT needs a function returning void and leaves only this lambda when it fails. The QFile
    // closes on return, so the bytes are on file before the search reads them.
    const auto escribir = [](const QString &ruta, const QByteArray &bytes) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const QByteArray defectos = contenido();
    // Fixes the layout the cases rely on: 11 records of 1202 bytes, 13222 in all. Appending,
    // cutting and counting below are done in whole records of that size.
    ASSERT_EQ(defectos.size(), 11 * 1202);
    const QByteArray sana = MascaraConsulta(
        QStringLiteral("TROPA"), QStringLiteral("V_MV_TROPA"), QStringLiteral("|FechaDte|Dte|"))
                                .Registro();
    // Its second column is an expression and not a plain name, which is what gets the record
    // refused.
    const QByteArray expresion = MascaraConsulta(
        QStringLiteral("TROPA"), QStringLiteral("V_MV_TROPA"), QStringLiteral("|Dte|(SELECT 1)|"))
                                     .Registro();
    QByteArray daniada = sana;
    // One byte inside the record becomes a control character. The length does not change, so the
    // sound record after it still starts on a record boundary.
    daniada[300] = '\x07';
    const QString anchos = AnchosConsulta::RutaArchivo();
    // Compared byte for byte after the searches, so even rewriting the same widths in another
    // format would fail.
    const QByteArray lineaAnchos = "\"V_MV_TROPA\",\"900|800|\"\r\n";
    // Records are counted from 1: the 11 default ones come first, so the refused one is number 12.
    const QString aviso = QStringLiteral("registro 12 del archivo");
    const QString sinCampos
        = QStringLiteral("No hay seleccionados campos personalizados para la consulta de E-MAIL");
    const struct
    {
        const char *nombre;
        QByteArray archivo;
        bool avisa; // the refused record is named
        // 13 is 11 + 2 with nothing appended; 12 is 11 + 1 appended. In the cut case the 700
        // leftover bytes must not remain as extra length, or the total would not be 12 * 1202.
        int tamanio; // records of the file after every search
        bool lista; // the lookup opens
    } casos[] = {
        {"columna que no es nombre", defectos + expresion + sana, true, 13, false},
        {"registro daniado", defectos + daniada + sana, false, 13, false},
        {"sin registro", defectos, false, 12, true},
        {"registro cortado al final", defectos + sana.left(700), false, 12, true},
    };
    for (const auto &c : casos) {
        // Both files are written once per case and not once per search, so the second and third
        // searches work on what the first one left.
        escribir(archivo, c.archivo);
        escribir(anchos, lineaAnchos);
        for (int vez = 1; vez <= 3; ++vez) {
            QString sql;
            {
                GuionDialogos guion;
                // The scripted order matters: the notice about the refused record comes before the
                // message that ends the search.
                if (c.avisa)
                    guion->MsgBox(vb::OK, aviso);
                if (c.lista)
                    guion->Dialogo([&](QDialog &) {
                        sql = Motor().SentenciaArmada();
                        return QDialog::Rejected;
                    });
                else
                    guion->MsgBox(vb::OK, sinCampos);
                // A caller may spell the table otherwise: its records are found all the same.
                QString tabla = !c.lista && vez == 2 ? QStringLiteral("v_mv_Tropa")
                                                     : QStringLiteral("V_MV_TROPA"),
                        texto = QStringLiteral("77"), resultado, id;
                SubConsultaLike(tabla, texto, resultado, 0, false, {}, &id);
                // Nothing pending means that each scripted box appeared during this very search,
                // so the notice is repeated on the second and third search too.
                EXPECT_FALSE(guion->Pendientes()) << c.nombre << " " << vez;
            }
            // Compares bytes, not records, so a partial record left at the end would show: 12
            // records are 14424 bytes and 13 are 15626.
            EXPECT_EQ(contenido().size(), c.tamanio * 1202) << c.nombre << " " << vez;
            if (c.lista) {
                EXPECT_EQ(sql,
                    QStringLiteral(
                        "SELECT top 1000 FechaDte,Dte,IdTropa,Patente,Chofer,NroGuia,CuitVendedor, "
                        "id FROM V_MV_TROPA  with(nolock) WHERE DTe LIKE '%77%'"))
                    << c.nombre << " " << vez;
            } else {
                // The saved widths are compared only where no lookup opened.
                QFile f(anchos);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), lineaAnchos) << c.nombre << " " << vez;
            }
        }
    }
}

// A definitions file that cannot be read is an error of the definition step: ignored, the
// search goes on with its next step (the recipients' lookup, which needs no definition,
// opens); any other answer ends the search without a lookup.
TEST_F(SubConsultaLikePrueba, IgnorarSigueConElPasoSiguiente)
{
    Motor();
    // A file that opens but cannot be read.
    const QString ilegible = QStringLiteral("/proc/self/clear_refs");
    {
        QFile f(ilegible);
        // Opening is not enough: the comma operator first tries to read a byte and then looks at
        // the error. Where the path does not exist or can be read, the test is skipped, since the
        // failure it needs cannot be produced.
        if (!f.open(QIODevice::ReadOnly) || (f.read(1), f.error() == QFileDevice::NoError))
            GTEST_SKIP() << "no hay un archivo que se abra y no se pueda leer";
    }
    // Kept so that the engine gets its own path back at the end of the test.
    const QString ruta = Motor().gRutaMascaraConsultas;
    Motor().gRutaMascaraConsultas = ilegible;
    // The same failure is answered in two ways, with a new script and new arguments for each.
    for (const auto respuesta : {vb::Ignore, vb::Abort}) {
        GuionDialogos guion;
        guion->MsgBox(respuesta, QStringLiteral("clear_refs"));
        bool lista = false;
        // The dialog is scripted only for Ignore; after Abort no lookup is expected, and the flag
        // below must stay false.
        if (respuesta == vb::Ignore)
            guion->Dialogo([&](QDialog &) {
                lista = true;
                return QDialog::Rejected;
            });
        QString tabla = QStringLiteral("MA_DESTINATARIOS"), texto = QStringLiteral("juan"),
                resultado = QStringLiteral("sin tocar");
        SubConsultaLike(tabla, texto, resultado);
        EXPECT_FALSE(guion->Pendientes()) << respuesta;
        EXPECT_EQ(lista, respuesta == vb::Ignore);
        // After Ignore the lookup opens and is cancelled, which leaves the result empty. After
        // Abort the search ends earlier and the marker survives.
        EXPECT_EQ(resultado, respuesta == vb::Ignore ? QString() : QStringLiteral("sin tocar"));
    }
    Motor().gRutaMascaraConsultas = ruta;
}

} // namespace
