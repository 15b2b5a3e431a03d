/*
 * Drives ImprimirComprobante, and its reprint form ImprimirComprobanteDe, against a seeded test
 * database and checks what reaches the report layer. The fixture seeds company data, voucher types
 * and one printer row; a test then adds its own rows, fills a Llamada and calls Imprimir, which
 * hands back the arguments the dispatcher may rewrite. A ServiciosGrabados declared before the
 * call records formulas, runs, requested report keys and the final state, while a GuionDialogos
 * supplies the operator's answers to message boxes. Database, session and recorders are shared
 * state, so rows must be in place before the call and loops use a new recorder for each case.
 */
#include "DatosEmpresa.h"
#include "DialogosGuion.h"
#include "ImprimirComprobante.h"
#include "ListaVisual.h"
#include "ReportesGrabados.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "UsuarioImpresion.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"

#include <gtest/gtest.h>

namespace {

// Branch 0001, number 00000123 and letter A run together. The receipt and kitchen tests insert
// rows with these parts, and the letter A selects the printer row and ends report keys such as
// NC-A, so changing this value means changing those rows too.
const QString Id = QStringLiteral("000100000123A");

// Arguments of one dispatcher call, with defaults that suit a plain print. The constructor is
// deliberately usable without naming the type, so a test can write
// Imprimir({QStringLiteral("NC")}) and set the rarer fields afterwards.
struct Llamada
{
    Llamada(QString tc_, QString clave_ = {}, QString seleccion_ = {}, bool omitir_ = false)
        : tc(std::move(tc_))
        , clave(std::move(clave_))
        , seleccion(std::move(seleccion_))
        , omitir(omitir_)
    { }
    QString tc;
    QString clave; // empty: the type
    QString seleccion;
    bool omitir = false;
    // With 0 the caller asks for the screen, so for most types the configured destination word is
    // not consulted; tests of that word set -1, which lets the printer row decide.
    short destino = 0;
    QString formulario;
    // One empty entry, not an empty list. It adds its own blank to the recorded formulas, ahead of
    // the blank the frame adds, which is why a default call ends in two blanks.
    QStringList adicionales{QString()};
    bool unaCopia = false;
};

// Holds the arguments that the dispatcher receives by reference and may change, so a test can
// compare them after the call.
struct Resultado
{
    QString seleccion;
    QStringList orden;
    short destino = 0;
    bool contable = false;
};

// Fixture for a session with company settings, voucher types and a printer row. It also builds the
// expected company formulas from the same data the dispatcher reads.
class Despacho : public SesionDePrueba
{
protected:
    Despacho()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        // The base set-up comes first because the session and the database used by the lines below
        // depend on it.
        SesionDePrueba::SetUp();
        Sesion::Actual().gClaveEstacion = QStringLiteral("CAJA1|OPERADOR");
        // Some values are shaped to exercise conversions. The telephone has outer blanks that the
        // printed formula must lose, copias_efactura is 2.5 and must become a whole number of
        // copies, and the VAT code is stored padded as '   1' while the setting holds '1'.
        // V_TA_CPTE is what makes AJ a stock type and ASI an accounting one. The PE printer row is
        // there for the kitchen orders.
        Ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
            "('DATOS', 'LOCALIDAD', 'Lanus'), ('DATOS', 'CPOSTAL', '1824'), "
            "('DATOS', 'TELEFONO', ' 4241-0000 '), ('DATOS', 'copias_efactura', '2.5'), "
            "('DATOS', 'NOMBRE', 'Casa Central'), ('DATOS', 'cuit', '30-1'), "
            "('DATOS', 'CONDIVAEMPRESA', '1'), ('DATOS', 'NROINGRESOSBRUTOS', 'IB-9'), "
            "('DATOS', 'INICIOACTIVIDADES', '01/01/2000'), ('DATOS', 'CALLE', 'Mitre');"
            "INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION) VALUES ('   1', 'Responsable Inscripto');"
            "INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('AJ', 'STOCK'), ('ASI', 'CONTABLE');"
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
            "DESTINODEFAULT) VALUES ('PE', 'A', NULL, 'Cocina|COM1', '1', 'Impresora')"));
        // Read only after the inserts, otherwise the expected formulas would be built from
        // settings that are not there yet. The empty argument asks for company-wide data, not that
        // of one business unit.
        empresa = ObtenerDatosEmpresa(QString());
    }

    // Runs the dispatcher once on Id. It copies the in-out values into the result first, so the
    // Llamada stays unchanged and a test can reuse it or compare against it.
    Resultado Imprimir(const Llamada &l)
    {
        Resultado r;
        // The list starts with one empty entry so that entry 0 exists for a sort field; the OP
        // case expects "+{V_Mv_CpteInsumos.Id}" there, the others leave it blank.
        r.orden = QStringList{QString()};
        r.seleccion = l.seleccion;
        r.destino = l.destino;
        // An empty key falls back to the type, so NC alone is dispatched as NC/NC. The date is day
        // first: 01/02/2026 is 1 February, which the accounting test relies on for its rows.
        ImprimirComprobante(l.tc, Id, QStringLiteral("0"), l.clave.isEmpty() ? l.tc : l.clave,
            r.orden, r.seleccion, l.adicionales, r.destino, l.omitir, QStringLiteral("01/02/2026"),
            l.formulario, r.contable, l.unaCopia);
        return r;
    }

    // The printer row of a type and letter A for every user.
    void Configurar(
        const QString &tc, const QString &impresora, const QString &copias, const QString &destino)
    {
        // Removing the old row first leaves a single row for the type. Without it, a loop that
        // reconfigures NC for each case would pile up rows and the one chosen would be uncertain.
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = '%1'").arg(tc));
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, "
                                "CANTCOPIAS, DESTINODEFAULT) VALUES ('%1', 'A', NULL, '%2', "
                                "'%3', '%4')")
                     .arg(tc, impresora, copias, destino));
    }

    // Builds the expected company formulas in the order the dispatcher emits them: five entries,
    // or seven with VAT and tax number. The uneven blanks around the equals signs are part of the
    // expected text, since the tests compare whole strings.
    QStringList Empresa(bool conIva) const
    {
        QStringList f{QStringLiteral("NombreEmpresa = '") + empresa.razonSocial + '\'',
            QStringLiteral("Direccion = '") + empresa.domicilio + '\'',
            QStringLiteral("Localidad= 'Lanus'"), QStringLiteral("CodigoPostal= '1824'"),
            QStringLiteral("Telefono= 'Telefono:4241-0000'")};
        // VAT and tax number go together here; a case where only one of them is present has to add
        // it by hand, as the ignored VAT failure does.
        if (conIva)
            f << QStringLiteral("Condicion IVA= 'IVA:") + iva + '\''
              << QStringLiteral("CUIT= 'CUIT:") + empresa.cuit + '\'';
        return f;
    }

    DatosEmpresa empresa;
    QString iva = QStringLiteral("Responsable Inscripto");
};

// The frame: the company formulas, VAT and tax number, the caller's formulas and the open
// empty entry, per kind of voucher.
TEST_F(Despacho, FormulasDelMarco)
{
    struct Caso
    {
        // The three flags below say which blocks the expected list holds, so a new kind of voucher
        // is described by its blocks and not by a full list of strings.
        const char *tc;
        const char *clave;
        bool empresa;
        bool iva;
        bool adicionales;
    };
    const Caso casos[] = {
        {"NC", "", true, true, true}, {"T3", "", true, false, true}, {"IR", "", false, false, true},
        {"NC", "STK5CLIENTE", true, false, true}, {"RM", "RMC", true, false, true},
        {"AJ", "", false, false, false}, // stock type: only the empty entry
    };
    for (const auto &c : casos) {
        ServiciosGrabados s;
        Llamada l{QString::fromUtf8(c.tc), QString::fromUtf8(c.clave)};
        // One real formula and one blank, so the test can see that the caller's list is copied
        // whole, blanks included. For NC the result is 5 + 2 company entries, these 2 and the
        // final blank: 10 entries.
        l.adicionales = {QStringLiteral("TotalRecibo = '10'"), QString()};
        Imprimir(l);
        QStringList esperado;
        if (c.empresa)
            esperado = Empresa(c.iva);
        if (c.adicionales)
            esperado << QStringLiteral("TotalRecibo = '10'") << QString();
        // The closing blank is expected in every case, even for AJ, where the caller's two entries
        // are dropped and this is the whole list.
        esperado << QString();
        ASSERT_EQ(s.reportes.formulas.size(), 1u) << c.tc;
        EXPECT_EQ(s.reportes.formulas[0], esperado) << c.tc << " " << c.clave;
        EXPECT_EQ(s.reportes.estado, 30) << c.tc;
    }
}

// A caller's formula list without elements adds no formula and raises nothing: the voucher
// prints with the frame's formulas and the open entry.
TEST_F(Despacho, FormulasDelLlamadorSinElementos)
{
    ServiciosGrabados s;
    GuionDialogos guion;
    Llamada l{QStringLiteral("NC")};
    // Replaces the default list of one blank by a list with no entries, so just one blank follows
    // the company formulas instead of two.
    l.adicionales = {};
    Imprimir(l);
    ASSERT_EQ(s.reportes.formulas.size(), 1u);
    EXPECT_EQ(s.reportes.formulas[0], Empresa(true) << QString());
    EXPECT_EQ(s.reportes.corridas.size(), 1u);
}

// A failure the operator ignores leaves out that one statement of the frame: the
// statements after it still run.
TEST_F(Despacho, IgnorarSigueConLaSentenciaSiguiente)
{
    // The row asks for 3 copies while copias_efactura gives 2. The number of runs therefore tells
    // which source was used: 2 when the electronic setting was read, 3 when its failure was
    // ignored.
    Configurar(QStringLiteral("NC"), {}, QStringLiteral("3"), QStringLiteral("Pantalla"));
    // This row makes NC an electronic voucher, which switches both the source of the copies and
    // the header formulas of the runs.
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE) VALUES ('NC', '%1')")
            .arg(Id));
    struct Caso
    {
        const char *nombre;
        const char *rompe; // makes one statement fail
        // Undoes what rompe did, so that the following case finds the tables and settings whole.
        const char *arregla;
        const char *mensaje;
        QStringList formulas; // the frame's formulas before the caller's
        size_t corridas;
    };
    // Kept apart from Empresa because the VAT case needs the tax number without the VAT text: five
    // company entries, a blank where the VAT entry was opened, then this one.
    const QString cuit = QStringLiteral("CUIT= 'CUIT:") + empresa.cuit + '\'';
    const Caso casos[] = {
        // The business unit cannot be read: the company-wide data.
        {"unidad", "ALTER TABLE V_MV_CPTE RENAME TO V_MV_CPTE_FUERA",
            "ALTER TABLE V_MV_CPTE_FUERA RENAME TO V_MV_CPTE", "v_mv_cpte", Empresa(true), 2},
        // The VAT description cannot be read: its entry stays open, the tax number follows.
        {"iva", "ALTER TABLE TA_CONDIVA RENAME TO TA_CONDIVA_FUERA",
            "ALTER TABLE TA_CONDIVA_FUERA RENAME TO TA_CONDIVA", "TA_CONDIVA",
            Empresa(false) << QString() << cuit, 2},
        // The electronic copies overflow: the configured copies, still an electronic voucher.
        {"copias", "UPDATE TA_CONFIGURACION SET VALOR = '99999' WHERE CLAVE = 'copias_efactura'",
            "UPDATE TA_CONFIGURACION SET VALOR = '2.5' WHERE CLAVE = 'copias_efactura'", "(6)",
            Empresa(true), 3},
    };
    for (const auto &c : casos) {
        // The damage is done before the dispatcher runs and limited to one table or setting, so a
        // single statement fails and a single answer is enough.
        Ejecutar(QString::fromUtf8(c.rompe));
        ServiciosGrabados s;
        GuionDialogos guion;
        guion->MsgBox(vb::Ignore, QString::fromUtf8(c.mensaje));
        Imprimir({QStringLiteral("NC")});
        // No answer left over proves that the failure was really shown; without this check a
        // dispatcher that swallowed the error would pass too.
        EXPECT_FALSE(guion->Pendientes()) << c.nombre;
        // Repaired before the checks, because a failing ASSERT leaves the test body at once and
        // would skip the repair.
        Ejecutar(QString::fromUtf8(c.arregla));
        ASSERT_EQ(s.reportes.formulas.size(), 1u) << c.nombre;
        // Two blanks close the list: the first is the caller's default entry, the second the
        // frame's open one.
        EXPECT_EQ(s.reportes.formulas[0], QStringList(c.formulas) << QString() << QString())
            << c.nombre;
        ASSERT_EQ(s.reportes.corridas.size(), c.corridas) << c.nombre;
        // The electronic header formulas on every copy.
        EXPECT_EQ(s.reportes.corridas[0].formulas.value(0),
            QStringLiteral("NombreEmpresa='") + empresa.razonSocial + '\'')
            << c.nombre;
    }
}

// The selection formula, sort entry, report key and files per voucher family.
TEST_F(Despacho, SeleccionPorFamilia)
{
    // The print user is asked for at run time because the selections embed it; a fixed text would
    // tie the test to one machine or user.
    const QString u = UsuarioImpresion();
    const QString est = QStringLiteral("CAJA1|OPERADOR");
    struct Caso
    {
        Llamada llamada;
        // The full text expected both in the caller's variable after the call and in the recorded
        // run. Blanks and letter case count, including the type padded to four characters, such as
        // 'FC  ', in some families but not in others.
        QString seleccion;
        QString orden0;
        QString clave; // report key asked of the file choice (empty: none asked)
        // Filled just for T3 and LQ, the rows whose report choice receives the station key.
        QString estacion;
        // Filled for the FC, NC and OT rows, where the voucher's identifier goes along with the
        // request for files; the other rows expect it blank.
        QString idPasado;
        QString archivo; // file of the first run
    };
    // What happens to a selection given by the caller differs by family. NC and FCC keep "{X.Y} =
    // 1" or the account filter in front and join their own with AND, whereas OPG with LiqOPG and
    // T3 replace it. The type in the filter can also differ from the one dispatched: T3 and LQ
    // select 'OT', PECO selects 'PE'. OT with key OT2 still asks for OT-A, and the 2 shows up only
    // in the file name, OT-A_12.rpt.
    const Caso casos[] = {
        {{QStringLiteral("FC")},
            QStringLiteral(" {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral(
                    "' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '")
                + u + '\'',
            {}, QStringLiteral("FC-A"), {}, Id, QStringLiteral("FC-A_1.rpt")},
        {{QStringLiteral("NC")},
            QStringLiteral(" {V_MV_CPTE.TC} = 'NC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral(
                    "' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '")
                + u + '\'',
            {}, QStringLiteral("NC-A"), {}, Id, QStringLiteral("NC-A_1.rpt")},
        {{QStringLiteral("NC"), {}, QStringLiteral("{X.Y} = 1")},
            QStringLiteral(
                "{X.Y} = 1 AND  {V_MV_CPTE.TC} = 'NC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '")
                + Id
                + QStringLiteral(
                    "' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '")
                + u + '\'',
            {}, QStringLiteral("NC-A"), {}, Id, QStringLiteral("NC-A_1.rpt")},
        {{QStringLiteral("OT"), QStringLiteral("OT2")},
            QStringLiteral(" {V_MV_CPTE.TC} = 'OT  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral(
                    "' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '")
                + u + '\'',
            {}, QStringLiteral("OT-A"), {}, Id, QStringLiteral("OT-A_12.rpt")},
        {{QStringLiteral("FCC"), {}, QStringLiteral("{C_MV_CPTE.CUENTA}= '2110002'"), true},
            QStringLiteral("{C_MV_CPTE.CUENTA}= '2110002' AND {C_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' AND {C_MV_CPTE.TC} = 'FCC'"),
            {}, QStringLiteral("FCC-A"), {}, {}, QStringLiteral("FCC-A_1.rpt")},
        {{QStringLiteral("OPG"), QStringLiteral("LiqOPG"), QStringLiteral("{X.Y} = 1")},
            QStringLiteral("{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' and {AUX_MV_CPTE.USUARIO} = '") + u + '\'',
            {}, QStringLiteral("OPG-A"), {}, {}, QStringLiteral("OPG-A_1.rpt")},
        // A withholding certificate runs its key itself (the copies' list stays empty).
        {{QStringLiteral("OPG"), QStringLiteral("RETIVA")},
            QStringLiteral("{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + '\'',
            {}, {}, {}, {}, QStringLiteral("RETIVA")},
        {{QStringLiteral("PG"), QStringLiteral("LiqOPG")},
            QStringLiteral("{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = '") + u
                + QStringLiteral("' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0"),
            {}, QStringLiteral("LiqOPG"), {}, {}, QStringLiteral("LiqOPG_1.rpt")},
        {{QStringLiteral("PG"), QStringLiteral("RETIVA")},
            QStringLiteral("{V_MV_CPTE.TC} = 'PG  ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + '\'',
            {}, QStringLiteral("RETIVA"), {}, {}, QStringLiteral("RETIVA.rpt")},
        {{QStringLiteral("CB"), {}, {}, true},
            QStringLiteral(" {AUX_MV_CPTE.TC} = 'CB  ' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral(
                    "' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = '")
                + u + '\'',
            {}, QStringLiteral("CB-A"), {}, {}, QStringLiteral("CB-A_1.rpt")},
        {{QStringLiteral("T3"), {}, QStringLiteral("{X.Y} = 1")},
            QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' )"),
            {}, QStringLiteral("RP_MV_3ros"), est, {}, QStringLiteral("RP_MV_3ros_1.rpt")},
        {{QStringLiteral("LQ"), {}, {}, true},
            QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'"),
            {}, QStringLiteral("RP_Liq_Com"), est, {}, QStringLiteral("RP_Liq_Com_1.rpt")},
        {{QStringLiteral("PECO"), {}, {}, true},
            QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"),
            {}, QStringLiteral("COMANDA_COCINA"), {}, {}, QStringLiteral("COMANDA_COCINA_1.rpt")},
        {{QStringLiteral("OP")},
            QStringLiteral(" {V_MV_CPTE.TC} = 'OP  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' "),
            QStringLiteral("+{V_Mv_CpteInsumos.Id}"), QStringLiteral("OP-A"), {}, {},
            QStringLiteral("OP-A_1.rpt")},
        {{QStringLiteral("AJ")},
            QStringLiteral(" {V_MV_STOCK.TC} = 'AJ' AND {V_MV_STOCK.IDCOMPROBANTE} = '") + Id
                + QStringLiteral("' "),
            {}, QStringLiteral("STK5"), {}, {}, QStringLiteral("STK5_1.rpt")},
        {{QStringLiteral("STK5"), QStringLiteral("STK5CLIENTE")}, {}, {}, {}, {}, {},
            QStringLiteral("STK5CLIENTE")},
    };
    for (const auto &c : casos) {
        ServiciosGrabados s;
        GuionDialogos guion;
        if (c.archivo.isEmpty())
            guion->MsgBox(vb::OK, QStringLiteral("No se encuentra el Formulario "));
        // The returned selection is compared, not just the recorded one, because the dispatcher
        // rewrites the caller's variable and later code may depend on that.
        const Resultado r = Imprimir(c.llamada);
        const std::string nombre = (c.llamada.tc + '/' + c.llamada.clave).toStdString();
        EXPECT_EQ(r.seleccion, c.seleccion) << nombre;
        EXPECT_EQ(r.orden.value(0), c.orden0) << nombre;
        if (c.clave.isEmpty()) {
            // OPG with RETIVA and STK5 with STK5CLIENTE name no report key: the key itself is run
            // as the file, so the file choice must not be consulted at all.
            EXPECT_TRUE(s.nombres.empty()) << nombre;
        } else {
            ASSERT_FALSE(s.nombres.empty()) << nombre;
            // The last request is the one checked, so an earlier lookup within the same dispatch
            // does not make the case fail.
            EXPECT_EQ(s.nombres.back().clave, c.clave) << nombre;
            EXPECT_EQ(s.nombres.back().estacion, c.estacion) << nombre;
            EXPECT_EQ(s.nombres.back().id, c.idPasado) << nombre;
        }
        if (c.archivo.isEmpty()) {
            EXPECT_TRUE(s.reportes.corridas.empty()) << nombre;
        } else {
            // One run per case, since the default settings print a single copy. The size is
            // asserted first because the next lines index the list.
            ASSERT_EQ(s.reportes.corridas.size(), 1u) << nombre;
            EXPECT_EQ(s.reportes.corridas[0].archivo, c.archivo) << nombre;
            EXPECT_EQ(s.reportes.corridas[0].seleccion, c.seleccion) << nombre;
        }
    }
}

// A work-order authorisation whose report cannot be chosen, with the failure ignored: its
// copies still take the report it has (the key), one file for every copy.
TEST_F(Despacho, AutorizacionSinReporteElegido)
{
    ServiciosGrabados s;
    // Set after the recorder is created so that this function is the one in force for the call.
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void and not fit a function that yields a QString.
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
        = [](const QString &, const QString &, std::array<QString, 4> &,
              const QString &) -> QString { throw ErrorVB(5, QStringLiteral("sin reporte")); };
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("sin reporte"));
    Imprimir({QStringLiteral("AutOt")});
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(s.reportes.corridas.size(), 1u);
    // With no files chosen, the name falls back to the key AutOt, without the _1.rpt ending that a
    // successful choice gives elsewhere.
    EXPECT_EQ(s.reportes.corridas[0].archivo, QStringLiteral("AutOt"));
}

// The kitchen order "PEC" takes the printer settings of "PE" and, with "Impresora" as its
// default, the printer destination (the caller's code changes too).
TEST_F(Despacho, ComandaPecVaALaImpresora)
{
    ServiciosGrabados s;
    const Resultado r = Imprimir({QStringLiteral("PEC")});
    // The call passes 0 and gets 1 back. This differs from NC, where a caller's 0 stays 0 even if
    // the row says Impresora, as the reprint test shows.
    EXPECT_EQ(r.destino, 1);
    EXPECT_EQ(r.seleccion,
        QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + Id
            + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
    ASSERT_EQ(s.reportes.corridas.size(), 1u);
    EXPECT_EQ(s.reportes.corridas[0].archivo, QStringLiteral("COMANDA_1.rpt"));
    // The seeded text 'Cocina|COM1' is split at the bar: the name goes before it, the port after.
    EXPECT_EQ(s.reportes.corridas[0].impresora, QStringLiteral("Cocina"));
    EXPECT_EQ(s.reportes.corridas[0].puerto, QStringLiteral("COM1"));
}

// The footer formula of invoices: the payment legend of the counter receipt and the
// configured legend.
TEST_F(Despacho, PieDePaginaDeFacturas)
{
    // The application row links invoice 0001-00000123-A to receipt CBCT 0001-00000050-X, and the
    // receipt's lines are what gets summed by account. Accounts 111 and 112 are both cash (EF):
    // 100 + 50.5 = 150.5. The 20 of account 113 is on the credit side, so it counts as -20.
    // Account 115 has no payment medium, so its 999 must not show.
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('111', 'CAJA', 'EF'), "
        "('112', 'CAJA CHICA', 'EF'), ('113', 'VISA', 'TJ'), ('114', 'BANCO', 'DB'), "
        "('115', 'VENTAS', NULL);"
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN) VALUES ('CBCT', '0001', '00000050', 'X', '0001', '00000123', 'A');"
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE, [Debe-Haber]) "
        "VALUES ('CBCT', '0001', '00000050', 'X', '111', 100, 'D'), "
        "('CBCT', '0001', '00000050', 'X', '112', 50.5, 'D'), "
        "('CBCT', '0001', '00000050', 'X', '113', 20, 'H'), "
        "('CBCT', '0001', '00000050', 'X', '114', 7.25, 'D'), "
        "('CBCT', '0001', '00000050', 'X', '115', 999, 'H')"));
    struct Caso
    {
        const char *tc;
        // A null pointer and an empty text would be different settings; null means that no row is
        // inserted.
        const char *leyenda; // nullptr: no setting
        QString pie;
    };
    // The run of blanks that separates the payment text from the configured legend; the exact
    // number is part of the compared string.
    const QString blancos22(22, QLatin1Char(' '));
    const Caso casos[] = {
        // Two cash accounts: the general word; the card on the credit side is subtracted.
        {"FC", nullptr,
            QStringLiteral("PieDePagina = 'Su pago: EFECTIVO 150,5 VISA -20 BANCO 7,25 '")},
        {"FC", "Gracias",
            QStringLiteral("PieDePagina = 'Su pago: EFECTIVO 150,5 VISA -20 BANCO 7,25 ")
                + blancos22 + QStringLiteral("-> (Gracias)'")},
        // No receipt applied to a proforma: six blanks, and the bare legend.
        {"FP", nullptr, QStringLiteral("PieDePagina = '      '")},
        {"FP", "Gracias", QStringLiteral("PieDePagina = '      Gracias'")},
    };
    for (const auto &c : casos) {
        // The setting from the case before would otherwise survive into the next one, so FP
        // without a legend would print "Gracias".
        Ejecutar(
            QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'LEYENDACOMPROBANTES'"));
        if (c.leyenda)
            Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                    "('DATOS', 'LEYENDACOMPROBANTES', '%1')")
                         .arg(QString::fromUtf8(c.leyenda)));
        ServiciosGrabados s;
        Imprimir({QString::fromUtf8(c.tc)});
        ASSERT_EQ(s.reportes.formulas.size(), 1u);
        const QStringList &f = s.reportes.formulas[0];
        // Guards the index f.size() - 2 below, which would be out of range on a shorter list.
        ASSERT_GE(f.size(), 2);
        EXPECT_EQ(f.last(), QString());
        // The footer is expected just before the closing blank, so it is read from the end;
        // counting from the front would depend on how many company formulas there are.
        EXPECT_EQ(f[f.size() - 2], c.pie) << c.tc << (c.leyenda ? c.leyenda : "");
    }
}

// A receipt line that cannot be read stops the payment legend there; ignoring it, the
// footer shows what was summed before it.
TEST_F(Despacho, PieDePaginaConLineaIlegibleIgnorada)
{
    // The first line has 100 in cash, the second a NULL amount, so the failure comes when one
    // amount is already summed. There is a single cash account here, and the footer names it by
    // its own description, CAJA, where two cash accounts give the general word EFECTIVO.
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('111', 'CAJA', 'EF'), "
        "('113', 'VISA', 'TJ');"
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN) VALUES ('CBCT', '0001', '00000050', 'X', '0001', '00000123', 'A');"
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE, [Debe-Haber]) "
        "VALUES ('CBCT', '0001', '00000050', 'X', '111', 100, 'D'), "
        "('CBCT', '0001', '00000050', 'X', '113', NULL, 'D')"));
    ServiciosGrabados s;
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("Null"));
    Imprimir({QStringLiteral("FC")});
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(s.reportes.formulas.size(), 1u);
    const QStringList &f = s.reportes.formulas[0];
    ASSERT_GE(f.size(), 2);
    // The 100 read before the failure is kept, and VISA does not appear because its amount never
    // became a number. The blanks at the end belong to the expected text.
    EXPECT_EQ(f[f.size() - 2], QStringLiteral("PieDePagina = 'Su pago: CAJA 100     '"));
}

// Destinations, copies, copy names and the printer of the runs.
TEST_F(Despacho, DestinosYCopias)
{
    struct Caso
    {
        const char *nombre;
        QString impresora, copias, palabra;
        // Here -1 leaves the choice to the word in the printer row; any other value is the
        // caller's own choice.
        short destino;
        QString formulario;
        // The files offered for copies one to four; later copies reuse the fourth.
        std::array<QString, 4> archivos;
        // Expected code after the call: Impresora gives 1 and E-M@ail gives 3, while Pantalla,
        // Ninguno, Selectivo, the fiscal word and a blank all end as 0.
        short destinoFinal;
        QStringList corridas; // "file|copy-name formula|printer|port"
    };
    const std::array<QString, 4> abcd{QStringLiteral("a.rpt"), QStringLiteral("b.rpt"),
        QStringLiteral("c.rpt"), QStringLiteral("d.rpt")};
    // The names differ in letter case only, which shows that the comparison between copies ignores
    // case: three copies on the screen make one run.
    const std::array<QString, 4> iguales{QStringLiteral("a.rpt"), QStringLiteral("A.RPT"),
        QStringLiteral("a.rpt"), QStringLiteral("a.rpt")};
    // Copies 1 and 2 share a file and copy 3 has another, so on the screen copy 2 is left out. The
    // second run is still called TRIPLICADO, because the name follows the copy's number and not
    // the count of runs.
    const std::array<QString, 4> aab{QStringLiteral("a.rpt"), QStringLiteral("a.rpt"),
        QStringLiteral("b.rpt"), QStringLiteral("b.rpt")};
    const Caso casos[] = {
        {"tres a la impresora", QStringLiteral("Laser|LPT1"), QStringLiteral("3"),
            QStringLiteral("Impresora"), -1, {}, abcd, 1,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'|Laser|LPT1"),
                QStringLiteral("b.rpt|Encabezado = 'DUPLICADO'|Laser|LPT1"),
                QStringLiteral("c.rpt|Encabezado = 'TRIPLICADO'|Laser|LPT1")}},
        {"seis copias", QStringLiteral("Laser|LPT1"), QStringLiteral("6"),
            QStringLiteral("Impresora"), -1, QStringLiteral("  Todos "), abcd, 1,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'|Laser|LPT1"),
                QStringLiteral("b.rpt|Encabezado = 'DUPLICADO'|Laser|LPT1"),
                QStringLiteral("c.rpt|Encabezado = 'TRIPLICADO'|Laser|LPT1"),
                QStringLiteral("d.rpt|Encabezado = 'TRIPLICADO'|Laser|LPT1"),
                QStringLiteral("d.rpt|Encabezado = 'TRIPLICADO'|Laser|LPT1"),
                QStringLiteral("d.rpt|Encabezado = 'TRIPLICADO'|Laser|LPT1")}},
        {"cero copias es una", QStringLiteral("Laser|LPT1"), QStringLiteral("0"),
            QStringLiteral("Pantalla"), -1, {}, abcd, 0,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||")}},
        {"ninguno es pantalla", {}, QStringLiteral("1"), QStringLiteral("Ninguno"), -1, {}, abcd, 0,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||")}},
        {"mail", {}, QStringLiteral("1"), QStringLiteral("E-M@ail"), -1, {}, abcd, 3,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||")}},
        {"palabra desconocida", {}, QStringLiteral("1"), QString(), -1, {}, abcd, 0,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||")}},
        // A destination given by the caller wins; the printer is set only for code 1.
        {"destino del llamador", QStringLiteral("Laser|LPT1"), QStringLiteral("1"),
            QStringLiteral("Impresora"), 2, {}, abcd, 2,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||")}},
        {"selectivo sin salida", QStringLiteral("Laser|LPT1"), QStringLiteral("2"),
            QStringLiteral("Selectivo"), -1, {}, abcd, 0, {}},
        {"fiscal sin salida", {}, QStringLiteral("2"), QStringLiteral("Controlador Fiscal:"), -1,
            {}, abcd, 0, {}},
        {"pantalla mismo archivo una vez", {}, QStringLiteral("3"), QStringLiteral("Pantalla"), -1,
            {}, iguales, 0, {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||")}},
        {"pantalla a a b", {}, QStringLiteral("3"), QStringLiteral("Pantalla"), -1, {}, aab, 0,
            {QStringLiteral("a.rpt|Encabezado = 'ORIGINAL'||"),
                QStringLiteral("b.rpt|Encabezado = 'TRIPLICADO'||")}},
        {"un formulario", {}, QStringLiteral("3"), QStringLiteral("Pantalla"), -1,
            QStringLiteral("Otro.rpt"), abcd, 0, {QStringLiteral("Otro.rpt|||")}},
    };
    for (const auto &c : casos) {
        // Rewritten for each case, since printer, number of copies and destination word all come
        // from this row.
        Configurar(QStringLiteral("NC"), c.impresora, c.copias, c.palabra);
        ServiciosGrabados s;
        s.archivos = c.archivos;
        Llamada l{QStringLiteral("NC")};
        l.destino = c.destino;
        l.formulario = c.formulario;
        const Resultado r = Imprimir(l);
        EXPECT_EQ(r.destino, c.destinoFinal) << c.nombre;
        // The code returned to the caller and the one set on the report object must agree, or the
        // caller would go on with a destination other than the one used.
        EXPECT_EQ(s.reportes.destino, c.destinoFinal) << c.nombre;
        QStringList corridas;
        // Flattens each run into one text so that a single comparison covers number, order, file,
        // copy name and printer. Entry 3 holds the copy name; value() gives a blank where a run
        // has no such entry, as with Otro.rpt.
        for (const auto &k : s.reportes.corridas)
            corridas << QStringLiteral("%1|%2|%3|%4")
                            .arg(k.archivo, k.formulas.value(3), k.impresora, k.puerto);
        EXPECT_EQ(corridas, c.corridas) << c.nombre;
        // The state is 30 even in the cases without any run, so it cannot be used to tell whether
        // something was printed.
        EXPECT_EQ(s.reportes.estado, 30) << c.nombre;
        ASSERT_EQ(s.reportes.formulas.size(), 1u) << c.nombre;
    }
}

// A printer text without "|" cannot be split: the operator is told each time the printer is
// set; ignoring it prints with the name it had (none) and the whole text as the port,
// aborting prints nothing.
TEST_F(Despacho, ImpresoraSinPuerto)
{
    Configurar(QStringLiteral("NC"), QStringLiteral("Laser"), QStringLiteral("1"),
        QStringLiteral("Impresora"));
    struct Caso
    {
        std::vector<vb::Respuesta> respuestas;
        QStringList corridas; // "printer|port"
        int estado;
    };
    // Two answers for a single copy mean that the printer is set twice in this dispatch, and both
    // attempts fail on the text without a bar. Abort needs one answer, because nothing after it is
    // tried.
    const Caso casos[] = {
        {{vb::Ignore, vb::Ignore}, {QStringLiteral("|Laser")}, 30},
        {{vb::Abort}, {}, 0},
    };
    for (const auto &c : casos) {
        ServiciosGrabados s;
        GuionDialogos guion;
        for (const vb::Respuesta r : c.respuestas)
            guion->MsgBox(r, QStringLiteral("(5) La impresora \"Laser\" no indica su puerto"));
        Llamada l{QStringLiteral("NC")};
        l.destino = -1;
        Imprimir(l);
        // Checks the number of messages from below: a printer set only once would leave the second
        // Ignore unused.
        EXPECT_FALSE(guion->Pendientes());
        QStringList corridas;
        for (const auto &k : s.reportes.corridas)
            corridas << k.impresora + '|' + k.puerto;
        EXPECT_EQ(corridas, c.corridas);
        EXPECT_EQ(s.reportes.estado, c.estado);
    }
}

// A missing file at copy 2 of 3: one message for it, copies 1 and 3 print.
TEST_F(Despacho, FaltaUnaCopia)
{
    Configurar(QStringLiteral("NC"), {}, QStringLiteral("3"), QStringLiteral("Impresora"));
    ServiciosGrabados s;
    // Default files are numbered by copy, so this name belongs to copy 2 and leaves NC-A_1.rpt and
    // NC-A_3.rpt available.
    s.reportes.faltan.insert(QStringLiteral("NC-A_2.rpt"));
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se encuentra el Formulario NC-A_2.rpt"));
    Llamada l{QStringLiteral("NC")};
    l.destino = -1;
    Imprimir(l);
    ASSERT_EQ(s.reportes.corridas.size(), 2u);
    EXPECT_EQ(s.reportes.corridas[0].formulas.value(3), QStringLiteral("Encabezado = 'ORIGINAL'"));
    // Index 1 is the second run but the third copy; the skipped one leaves no gap in the recorded
    // list and does not shift the names.
    EXPECT_EQ(s.reportes.corridas[1].archivo, QStringLiteral("NC-A_3.rpt"));
    EXPECT_EQ(
        s.reportes.corridas[1].formulas.value(3), QStringLiteral("Encabezado = 'TRIPLICADO'"));
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Atención"));
}

// Electronic vouchers: copies from "copias_efactura" (2.5 gives 2) and their own header
// formulas, the copy name in the postal-code formula; one copy when asked.
TEST_F(Despacho, ComprobanteElectronico)
{
    // The 5 copies of this row must have no effect on an electronic voucher, so it is set apart
    // from the 2 that copias_efactura gives.
    Configurar(QStringLiteral("NC"), {}, QStringLiteral("5"), QStringLiteral("Pantalla"));
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE) VALUES ('NC', '%1')")
            .arg(Id));
    for (bool una : {false, true}) {
        ServiciosGrabados s;
        Llamada l{QStringLiteral("NC")};
        l.unaCopia = una;
        Imprimir(l);
        ASSERT_EQ(s.reportes.corridas.size(), una ? 1u : 2u);
        // The last run is examined because it tells the two cases apart: DUPLICADO with two
        // copies, ORIGINAL with one.
        const QStringList &f = s.reportes.corridas.back().formulas;
        ASSERT_EQ(f.size(), 5);
        EXPECT_EQ(f[0], QStringLiteral("NombreEmpresa='") + empresa.razonSocial + '\'');
        EXPECT_EQ(
            f[1], QStringLiteral("Localidad='Ingresos Brutos: ") + empresa.ingresosBrutos + '\'');
        EXPECT_EQ(f[2],
            QStringLiteral("Direccion='Inicio de Actividades: ") + empresa.inicioActividades
                + '\'');
        // In an ordinary run entry 3 is Encabezado with the copy name. Here Encabezado carries the
        // company's address, so the copy name has to travel in CodigoPostal, the entry after it.
        EXPECT_EQ(f[3], QStringLiteral("Encabezado='") + empresa.domicilio + '\'');
        EXPECT_EQ(f[4],
            una ? QStringLiteral("CodigoPostal='ORIGINAL' ")
                : QStringLiteral("CodigoPostal='DUPLICADO' "));
    }
}

// Purchases, kitchen printers and accounting vouchers take their own roads.
TEST_F(Despacho, CaminosPropios)
{
    {
        ServiciosGrabados s;
        Imprimir({QStringLiteral("FCC")});
        ASSERT_EQ(s.reportes.corridas.size(), 1u);
        // The blank in the middle is a position and not noise: dropping it would move RP_CpteObs
        // from third to second place.
        EXPECT_EQ(s.reportes.corridas[0].subreportes,
            (QStringList{QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")}));
    }
    {
        // This destination word names a kitchen printer, so the order goes to the kitchen service
        // and not through a report run. The row is stored under PEBA, but the service receives the
        // type PE.
        Configurar(
            QStringLiteral("PEBA"), {}, QStringLiteral("1"), QStringLiteral("Comandera : BARRA"));
        ServiciosGrabados s;
        Imprimir({QStringLiteral("PEBA")});
        EXPECT_TRUE(s.reportes.corridas.empty());
        EXPECT_EQ(s.comandas,
            QStringList{QStringLiteral("PE|") + Id + QStringLiteral("|Comandera : BARRA|0|1")});
        EXPECT_EQ(s.reportes.estado, 30);
    }
    {
        ServiciosGrabados s;
        Llamada l{QStringLiteral("ASI")};
        l.formulario = QStringLiteral("Asientos con Centro de Costo");
        const Resultado r = Imprimir(l);
        EXPECT_TRUE(r.contable);
        EXPECT_EQ(
            s.asientos, QStringList{QStringLiteral("ASI|") + Id + QStringLiteral("|01/02/2026|1")});
        // An accounting voucher leaves before the company formulas are set and before the state
        // changes from 0; contable is how the caller learns that this road was taken.
        EXPECT_TRUE(s.reportes.formulas.empty());
        EXPECT_EQ(s.reportes.estado, 0);
    }
}

// An accounting voucher shows each of its entries of the date, in the cost-centre form only
// when the caller's form names it.
TEST_F(Despacho, AsientosDelComprobanteEnSuFormulario)
{
    // Stands in for the preview window and keeps the text of each list shown, so the entries can
    // be checked without a screen.
    struct Vistas : VistaPreviaReporte
    {
        // Shared, because the preview object is handed over to the report layer; the test keeps
        // reading the texts through its own copy of the pointer.
        std::shared_ptr<QStringList> textos = std::make_shared<QStringList>();
        void Mostrar(std::shared_ptr<const ListaVisual> lista, bool) override
        {
            textos->append(lista->Textos(0).join(QLatin1Char('|')));
        }
    };
    auto vistas = std::make_unique<Vistas>();
    // Must be taken before the move below, after which vistas is null.
    const auto textos = vistas->textos;
    Reportes().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
    Reportes().FijarVistaPrevia(std::move(vistas));
    // Entry 1 has two lines of 100, debit and credit, and entry 2 has one of 5, both on 1
    // February. Entry 3 belongs to the same voucher but to 2 February, so it must not be shown:
    // two previews are expected, not three. The cost-centre row belongs to the first line of entry
    // 1 alone.
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (FECHA, TC, SUCURSAL, NUMERO, LETRA, CUENTA, SECUENCIA, "
        "[Debe-Haber], IMPORTE, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO) VALUES "
        "('2026-02-01 00:00:00', 'ASI', '0001', '00000123', 'A', '1130001', 1, 'D', 100, 1, 2, "
        "2026), ('2026-02-01 00:00:00', 'ASI', '0001', '00000123', 'A', '4110001', 2, 'H', 100, "
        "1, 2, 2026), ('2026-02-01 00:00:00', 'ASI', '0001', '00000123', 'A', '1130001', 1, 'D', "
        "5, 2, 2, 2026), ('2026-02-02 00:00:00', 'ASI', '0001', '00000123', 'A', '1130001', 1, "
        "'D', 7, 3, 2, 2026);"
        "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, "
        "SECUENCIA, CCOSTO, TIPO_REG) VALUES (2026, 2, 1, '1130001', 1, 'ADMINISTRACION', 'VT  "
        "')"));
    for (const char *formulario : {"Asientos con Centro de Costo", "Asientos"}) {
        // The same preview object serves both passes, so the texts of the first would otherwise be
        // counted in the second.
        textos->clear();
        Llamada l{QStringLiteral("ASI")};
        l.formulario = QString::fromLatin1(formulario);
        EXPECT_TRUE(Imprimir(l).contable);
        ASSERT_EQ(textos->size(), 2) << formulario;
        const bool centro = l.formulario.contains(QLatin1String("Centro"));
        // With the cost-centre form just one of the two previews carries the text, as entry 2 has
        // no cost-centre row; with the plain form neither does, although the data is the same.
        EXPECT_EQ(
            textos->filter(QStringLiteral("Centro de costo ADMINISTRACION")).size(), centro ? 1 : 0)
            << formulario;
        // Finds entry 2 by its amount, which proves that the two previews are different entries
        // and not entry 1 shown twice.
        EXPECT_EQ(textos->filter(QStringLiteral("|5,00|")).size(), 1) << formulario;
    }
}

// A certificate named to a single run runs its own report: that is the file that must be
// there, not the one the caller named beside it.
TEST_F(Despacho, CertificadoEnUnaCorridaUnica)
{
    const struct
    {
        // The file declared missing. Otro.rpt missing must go unnoticed, since RETIVA is what
        // runs; RETIVA missing gives one message and no run, and the state still ends as 30.
        const char *falta;
        QStringList corridas;
        QStringList mensajes;
    } casos[] = {
        {"Otro.rpt", {QStringLiteral("RETIVA")}, {}},
        {"RETIVA", {}, {QStringLiteral("No se encuentra el Formulario RETIVA")}},
    };
    for (const auto &c : casos) {
        ServiciosGrabados s;
        s.reportes.faltan.insert(QString::fromLatin1(c.falta));
        GuionDialogos guion;
        for (const QString &m : c.mensajes)
            guion->MsgBox(vb::OK, m);
        Llamada l{QStringLiteral("OPG"), QStringLiteral("RETIVA")};
        l.formulario = QStringLiteral("Otro.rpt");
        Imprimir(l);
        QStringList corridas;
        for (const auto &k : s.reportes.corridas)
            corridas << k.archivo;
        EXPECT_EQ(corridas, c.corridas) << c.falta;
        EXPECT_FALSE(guion->Pendientes()) << c.falta;
        EXPECT_EQ(s.reportes.estado, 30) << c.falta;
    }
}

// A reprint prepares the print rows of the voucher first, then prints it with the trimmed
// type as its key, all copies, on the destination given.
TEST_F(Despacho, ReimpresionPreparaAntes)
{
    // The row says Impresora, but the reprint passes 0, and that must win: the copies come from
    // this row, the destination does not.
    Configurar(QStringLiteral("NC"), {}, QStringLiteral("2"), QStringLiteral("Impresora"));
    ServiciosGrabados s;
    ImprimirComprobanteDe(QStringLiteral("NC  "), Id, 0);
    // The preparation receives the type as given, with its blanks, and the identifier cut into 4,
    // 8 and 1 characters: 0001, 00000123 and A. The trimmed type shows only later, in the report
    // key NC-A.
    EXPECT_EQ(s.preparados, QStringList{QStringLiteral("NC  |0001|00000123|A|0|0")});
    ASSERT_EQ(s.reportes.corridas.size(), 2u);
    EXPECT_EQ(s.reportes.destino, 0);
    ASSERT_FALSE(s.nombres.empty());
    EXPECT_EQ(s.nombres.back().clave, QStringLiteral("NC-A"));
}

// An order "NP" reruns its report on each kitchen-print row whose filters match lines, on
// that row's printer, with only those lines; rows without a usable filter are skipped.
TEST_F(Despacho, PedidoPorImpresorasDeCocina)
{
    Configurar(QStringLiteral("NP"), QStringLiteral("Caja|USB"), QStringLiteral("2"),
        QStringLiteral("Impresora"));
    // The part of VALORAUX before the bar lists article groups, and a trailing comma as in 'COC,'
    // is accepted. NADA has no filter and OTRA asks for a group with no line in the order.
    // NPSXIMPRESION_NO differs from the prefix only where it has an underscore, a character that
    // matches anything in an SQL LIKE, so its row must not be taken. The one arg() call fills all
    // the %1 places with the same Id.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, UNEGOCIO) VALUES ('NP', '%1', 0, "
        "'   1');"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO) VALUES ('PIZZA', 'Pizza', "
        "'COC'), "
        "('CERVEZA', 'Cerveza', 'BAR'), ('O''BRIEN', 'Vino', 'BAR');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA) "
        "VALUES ('NP', '%1', 0, 'PIZZA', 1), ('NP', '%1', 0, 'CERVEZA', 2), ('NP', '%1', 0, "
        "'O''BRIEN', 3);"
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
        "('DATOS', 'NPS_IMPRESION_COCINA', 'Cocina|COM1', 'COC,|'), "
        "('DATOS', 'NPS_IMPRESION_BAR', 'Barra|COM2', 'BAR|1'), "
        "('DATOS', 'NPS_IMPRESION_NADA', 'X|Y', '|'), "
        "('DATOS', 'NPS_IMPRESION_OTRA', 'X|Y', 'ZZZ|'), "
        "('DATOS', 'NPSXIMPRESION_NO', 'X|Y', 'COC|')")
                 .arg(Id));
    ServiciosGrabados s;
    Llamada l{QStringLiteral("NP")};
    l.destino = -1;
    Imprimir(l);
    QStringList corridas;
    for (const auto &k : s.reportes.corridas)
        corridas << QStringLiteral("%1|%2|%3").arg(k.impresora, k.formulas.value(3), k.seleccion);
    const QString sel = QStringLiteral(" {V_MV_CPTE.TC} = 'NP  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '")
        + Id + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '")
        + UsuarioImpresion() + '\'';
    // The order's selection goes in parentheses so that the added OR cannot change its meaning.
    // The test on TIPO keeps the rows that are not article lines; only 'IN' rows are limited to
    // the listed articles.
    const QString cocina = '(' + sel
        + QStringLiteral(
            ") AND ({AUX_MV_CPTE.TIPO} <> 'IN' OR {AUX_MV_CPTE.COLUMNA1} IN ('PIZZA'))");
    // The quote in O'BRIEN is doubled, as it would otherwise end the text inside the formula.
    const QString barra = '(' + sel
        + QStringLiteral(") AND ({AUX_MV_CPTE.TIPO} <> 'IN' OR {AUX_MV_CPTE.COLUMNA1} IN "
                         "('CERVEZA', 'O''BRIEN'))");
    QStringList esperadas;
    // Kitchen runs follow each copy of the order, not the whole set of copies: 2 copies times 3
    // runs (Caja, Cocina, Barra) give 6, and the kitchen runs keep the copy name of the run they
    // follow.
    for (const char *copia : {"ORIGINAL", "DUPLICADO"}) {
        const QString f = QStringLiteral("Encabezado = '%1'").arg(QString::fromUtf8(copia));
        esperadas << QStringLiteral("Caja|") + f + '|' + sel
                  << QStringLiteral("Cocina|") + f + '|' + cocina
                  << QStringLiteral("Barra|") + f + '|' + barra;
    }
    // The rows come back in insertion order on the embedded engine.
    EXPECT_EQ(corridas, esperadas);
}

// A kitchen-print row whose printer has no "|" is told to the operator; ignoring it, the
// row's lines still print, with the printer name of the row before and the whole text as the
// port.
TEST_F(Despacho, PedidoConImpresoraDeCocinaSinPuerto)
{
    Configurar(QStringLiteral("NP"), QStringLiteral("Caja|USB"), QStringLiteral("1"),
        QStringLiteral("Impresora"));
    // BARRA is inserted before COCINA on purpose: its good printer text is read first, and its
    // name is what remains when the text 'Cocina' cannot be split. Both rows filter on COC, so
    // both find the PIZZA line.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, UNEGOCIO) VALUES ('NP', '%1', 0, "
        "'   1');"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO) VALUES ('PIZZA', 'Pizza', "
        "'COC');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA) "
        "VALUES ('NP', '%1', 0, 'PIZZA', 1);"
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
        "('DATOS', 'NPS_IMPRESION_BARRA', 'Barra|COM2', 'COC|'), "
        "('DATOS', 'NPS_IMPRESION_COCINA', 'Cocina', 'COC|')")
                 .arg(Id));
    ServiciosGrabados s;
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("(5) La impresora \"Cocina\" no indica su puerto"));
    Llamada l{QStringLiteral("NP")};
    l.destino = -1;
    Imprimir(l);
    EXPECT_FALSE(guion->Pendientes());
    // Run 0 is the order's own on Caja, run 1 is the BARRA row and run 2 the COCINA row with the
    // ignored failure.
    ASSERT_EQ(s.reportes.corridas.size(), 3u);
    EXPECT_TRUE(s.reportes.corridas[2].seleccion.contains(QStringLiteral("('PIZZA')")));
    EXPECT_EQ(s.reportes.corridas[1].impresora + '|' + s.reportes.corridas[1].puerto,
        QStringLiteral("Barra|COM2"));
    EXPECT_EQ(s.reportes.corridas[2].impresora + '|' + s.reportes.corridas[2].puerto,
        QStringLiteral("Barra|Cocina"));
    EXPECT_EQ(s.reportes.estado, 30);
}

// When the kitchen-print rows cannot be read and the operator ignores the failure, the order
// has had its own run, no kitchen run follows and nothing escapes the dispatcher.
TEST_F(Despacho, PedidoSinFilasDeCocinaLegibles)
{
    Configurar(QStringLiteral("NP"), QStringLiteral("Caja|USB"), QStringLiteral("1"),
        QStringLiteral("Impresora"));
    // The settings row exists and is well formed, so the only reason for a missing kitchen run is
    // the table that disappears.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, UNEGOCIO) VALUES ('NP', '%1', 0, "
        "'   1');"
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
        "('DATOS', 'NPS_IMPRESION_COCINA', 'Cocina|COM1', '|   1')")
                 .arg(Id));
    // The settings table goes away right after the order's own run.
    class ReportesQueQuitanAjustes : public ReportesGrabados
    {
    public:
        void Imprimir(const QString &archivo, const QStringList &orden, const QString &seleccion,
            const QStringList &f, const QStringList &s) override
        {
            // Records the run first, then removes the table. The dispatcher needs the settings
            // earlier, for the company formulas, so removing them before the call would make a
            // different statement fail.
            ReportesGrabados::Imprimir(archivo, orden, seleccion, f, s);
            Sesion::Actual().gBD().Ejecutar(
                QStringLiteral("ALTER TABLE TA_CONFIGURACION RENAME TO TA_CONFIGURACION_FUERA"));
        }
    };
    ServiciosGrabados s;
    ReportesQueQuitanAjustes reportes;
    // Set after the recorder so that runs reach this object; the checks below therefore read
    // reportes and not s.reportes.
    Sesion::Actual().Modulo<ServiciosImpresion>().reportes = &reportes;
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("TA_CONFIGURACION"));
    Llamada l{QStringLiteral("NP")};
    l.destino = -1;
    // An ignored failure must end inside the dispatcher; an exception here would reach callers
    // that expect the message box to have settled it.
    EXPECT_NO_THROW(Imprimir(l));
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(reportes.corridas.size(), 1u);
    EXPECT_EQ(reportes.corridas[0].impresora, QStringLiteral("Caja"));
}

} // namespace
