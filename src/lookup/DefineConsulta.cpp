/*
 * Works out which columns describe and identify a table from its name alone, then runs the lookup
 * and hands back the value chosen. DefinicionPorNombre holds the rules and needs no screen, so it
 * can serve other callers. DefineConsulta applies them and passes the result to the shared engine
 * from gConsultas, by way of the definitions file if it is there, or with a plain select if the
 * caller allows it. Campo and CampoExtra carry column names into the search and values out of it.
 */
#include "DefineConsulta.h"

#include "Carpetas.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsulta.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

// SQL names arrive in mixed case, so the name rules compare without regard to it.
bool Igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool EnLista(const QString &nombre, std::initializer_list<const char *> lista)
{
    for (const char *n : lista) {
        if (Igual(nombre, n))
            return true;
    }
    return false;
}

// "ID" followed by the part of the name after its first `prefijo`.
QString Derivado(const QString &nombre, const QString &prefijo, bool quitarS)
{
    const qsizetype p = nombre.indexOf(prefijo, 0, Qt::CaseInsensitive);
    // "V_MA_ARTICULOS" with the prefix "V_MA_" and quitarS gives "IDARTICULO". At most one final S
    // is removed, and a name without the prefix is used whole after "ID".
    QString campo = QStringLiteral("ID") + (p < 0 ? nombre : nombre.mid(p + prefijo.size()));
    if (quitarS && campo.endsWith(QLatin1Char('S'), Qt::CaseInsensitive))
        campo.chop(1);
    return campo;
}

// The programs of the suite for which the definitions path is never taken. None of them
// is this program.
const QStringList ProgramasExcluidos = {};

} // namespace

// Returns false for a table that no rule knows and then leaves all four arguments as they came, so
// a caller can supply its own defaults.
bool DefinicionPorNombre(
    QString &TablaConsulta, QString &Descripciones, QString &Campo, QString &CampoExtra)
{
    // A copy, because a rule may rewrite TablaConsulta while later tests still need the name that
    // was asked for.
    const QString t = TablaConsulta;
    // Returns true so that a rule can set the three outputs and report success in one statement.
    auto fijar = [&](const QString &d, const QString &c, const QString &e) {
        Descripciones = d;
        Campo = c;
        CampoExtra = e;
        return true;
    };
    // The first match wins, so exact names must stay above the prefix rules. TA_Deposito gets
    // IDDeposito here; below the "TA_" rule it would get CODIGO.
    auto regla = [&]() -> bool {
        if (EnLista(t, {"vt_proveedores", "vt_clientes"}))
            return fijar("Razon_Social", "Codigo", "");
        if (EnLista(t, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
            TablaConsulta = QStringLiteral("VT_TA_Cpte");
            return fijar("Descripcion", "Codigo", "");
        }
        if (Igual(t, "V_TA_PERCEPCION"))
            return fijar("DESCRIPCION", "IDPERCEPCION", "");
        if (Igual(t, "V_TA_RETENCIONES"))
            return fijar("DESCRIPCION", "IDRETENCION", "");
        if (Igual(t, "V_TA_UNIDADNEGOCIO"))
            return fijar("DESCRIPCION", "CODIGO", "");
        if (Igual(t, "V_ta_PoliticaPrecios"))
            return fijar("Descripcion", "codigo", "");
        if (Igual(t, "V_TA_CATEGORIAARTICULO"))
            return fijar("DESCRIPCION", "idcategoria", "");
        if (EnLista(t,
                {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                    "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo",
                    "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA",
                    "V_TA_DESTINO", "V_TA_ORIGEN"})) {
            QString campo = Derivado(t, QStringLiteral("V_TA_"), true);
            // These key columns do not follow the derived form: V_TA_CPRA_VTA would give
            // IDCPRA_VTA, V_TA_TipoArticulo would give IDTipoArticulo and V_TA_Cajas would lose
            // its final S.
            if (Igual(t, "V_TA_CPRA_VTA"))
                campo = QStringLiteral("IDCOND_CPRA_VTA");
            else if (Igual(t, "V_TA_TipoArticulo"))
                campo = QStringLiteral("IDTIPO");
            else if (Igual(t, "V_TA_Cajas"))
                campo = QStringLiteral("IDCajas");
            return fijar(Igual(t, "V_TA_Tecnicos") ? "NOMBRE" : "DESCRIPCION", campo, "");
        }
        if (EnLista(t,
                {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion",
                    "P_TA_CentroMedico", "P_TA_FormasDePago", "P_MA_Empresas",
                    "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso", "P_TA_Grupos",
                    "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs",
                    "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
            // Both "P_TA_" and "P_MA_" have five characters, so the same cut serves P_MA_Empresas,
            // which gives IDEmpresa. P_TA_Areas is exempt from losing its S and gives IDAreas.
            QString campo = QStringLiteral("ID") + t.mid(5);
            if (!Igual(t, "P_TA_Areas") && campo.endsWith(QLatin1Char('S'), Qt::CaseInsensitive))
                campo.chop(1);
            return fijar(Igual(t, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion", campo, "");
        }
        if (Igual(t, "P_SINDICATOS"))
            return fijar("Descripcion", "IdSindicato", "");
        // Kept apart from the list above because its key stays plural: IDFunciones.
        if (Igual(t, "P_TA_Funciones"))
            return fijar("DESCRIPCION", QStringLiteral("ID") + t.mid(5), "");
        // A table here gets a key derived from its own name, such as IDRubro for TA_Rubros,
        // instead of the CODIGO that the general "TA_" rule would give.
        if (EnLista(t,
                {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}))
            return fijar("DESCRIPCION",
                Igual(t, "TA_TipoArticulo") ? QStringLiteral("IDTIPO")
                                            : Derivado(t, QStringLiteral("TA_"), true),
                "");
        if (Igual(t, "P_MA_Clientes"))
            return fijar("RAZON_SOCIAL", "IDCLIENTE", "");
        if (Igual(t, "TA_Cpte"))
            return fijar("DESCRIPCION", "CODIGO", "DESCRIPCION");
        if (Igual(t, "V_TA_VENDEDORES"))
            return fijar("NOMBRE", "idvendedor", "NOMBRE");
        if (Igual(t, "V_MA_ARTICULOS"))
            return fijar("DESCRIPCION", Derivado(t, QStringLiteral("V_MA_"), true), "DESCRIPCION");
        if (Igual(t, "V_MV_COTIZAR"))
            return fijar("COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES");
        if (Igual(t, "MA_ARTICULOS"))
            return fijar("DESCRIPCION", Derivado(t, QStringLiteral("MA_"), true), "DESCRIPCION");
        if (Igual(t, "MA_MODELOS"))
            return fijar("NOMBRE", "NOMBRE", "NOMBRE");
        // Descripciones may name several columns separated by commas, since it goes into the
        // select as it stands; CampoExtra names just one.
        if (Igual(t, "MA_CHOFERES"))
            return fijar("APELLIDO, NOMBRES", "CODIGO", "NOMBRES");
        if (Igual(t, "MA_DESTINATARIOS"))
            return fijar("NOMBRE", "CODIGO", "NOMBRE");
        if (Igual(t, "MA_VEHICULOS"))
            return fijar("PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO");
        if (Igual(t, "MV_EJERCICIOS"))
            return fijar("DESCRIPCION", "PERIODO", "DESCRIPCION");
        if (Igual(t, "TA_USUARIOS"))
            return fijar("NOMBRE", "NOMBRE", "");
        // From here on the start of the name decides, for tables without a rule of their own. The
        // upper-case copies make these tests ignore case like the ones above.
        const QString tres = t.left(3).toUpper();
        const QString seis = t.left(6).toUpper();
        if (tres == QLatin1String("TA_"))
            return fijar("DESCRIPCION", "CODIGO", "DESCRIPCION");
        if (tres == QLatin1String("MA_")) {
            if (QStringList{"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"}.contains(seis))
                return fijar("Razon_Social", "Codigo", "Razon_Social");
            // Customer tables also return the branch code as the extra column, where the
            // neighbouring rules repeat the description.
            if (seis == QLatin1String("MA_CLI"))
                return fijar("Razon_Social", "Codigo", "Codigo_sucursal");
            return fijar("Descripcion", "Codigo", "Descripcion");
        }
        // A name written in brackets has "[" as its first character, so it misses the "MA_" rule
        // above and needs a test that counts the bracket.
        if (tres == QLatin1String("[MA") && seis == QLatin1String("[MA_CA"))
            return fijar("nombre", "Codigo", "nombre");
        if (tres == QLatin1String("MV_") && seis == QLatin1String("MV_PRO"))
            return fijar("ASUNTO", "ID", "ASUNTO");
        return false;
    };
    bool conocida = regla();
    // This table also matches the general "TA_" rule, which has just set DESCRIPCION and CODIGO;
    // it must come after the rules so that LOCALIDAD and cp replace them.
    if (Igual(t, "ta_codigospostales"))
        conocida = fijar("LOCALIDAD", "cp", "LOCALIDAD");
    return conocida;
}

void DefineConsulta(QString &TablaConsulta, QString &Descripciones, QString &Campo,
    QString &CampoExtra, bool ConsultarSinDefiniciones, QString &Condicion)
{
    // The result is not needed: for an unknown table the columns the caller passed in stay and are
    // used for the search.
    DefinicionPorNombre(TablaConsulta, Descripciones, Campo, CampoExtra);

    // The list of excluded programs is empty, so the presence of consultas.qvt alone decides the
    // path.
    const bool conDefiniciones
        = MascaraConsulta::Existe(
              clsUtilidades::RutaConBarra(Carpetas::Programa()) + QStringLiteral("consultas.qvt"))
        && !ProgramasExcluidos.contains(
            QFileInfo(QCoreApplication::applicationFilePath()).baseName(), Qt::CaseInsensitive);
    auto &motor = gConsultas();
    if (conDefiniciones) {
        if (Igual(TablaConsulta, "VT_CLIENTES") || Igual(TablaConsulta, "VT_PROVEEDORES"))
            Campo = QStringLiteral("CODIGO");
        // The plain select goes along with the table name as an alternative. For VT_CLIENTES it
        // begins "select Razon_Social,CODIGO from VT_CLIENTES", followed by Condicion.
        const QString alternativa = QStringLiteral("select ") + Descripciones + QLatin1Char(',')
            + Campo + QStringLiteral(" from ") + TablaConsulta + QLatin1Char(' ') + Condicion;
        motor.CampoDevuelto = Campo;
        // The extra column is asked for by name here, and its value is read back below as the
        // first of Valores.
        if (!CampoExtra.isEmpty())
            motor.CmpsDevueltos << CampoExtra;
        QString campoBusqueda;
        motor.ConsultaSearch(TablaConsulta, &motor.CmpsDevueltos, {}, &campoBusqueda, &Condicion,
            alternativa, false, {});
        // Up to here Campo and CampoExtra hold column names. Without a chosen value both are
        // emptied, so the caller cannot take a column name for an answer.
        if (!motor.ValorDevuelto.isEmpty()) {
            Campo = motor.ValorDevuelto;
            if (!motor.Valores.isEmpty())
                CampoExtra = motor.Valores.first();
        } else {
            Campo.clear();
            CampoExtra.clear();
        }
        // The definitions path ends here even when nothing was chosen, so the operator does not
        // get a second search from the plain select.
        return;
    }
    // With no definitions file and no permission for a plain search, nothing is run and Campo
    // still holds the column name.
    if (!ConsultarSinDefiniciones)
        return;
    // A table without known descriptions shows all its columns, as the select needs something
    // before the comma and Campo.
    if (Descripciones.trimmed().isEmpty())
        Descripciones = QStringLiteral(" * ");
    motor.CampoDevuelto = Campo;
    QString campoBusqueda, where;
    motor.ConsultaSearch(QStringLiteral("select ") + Descripciones + QLatin1Char(',') + Campo
            + QStringLiteral(" from ") + TablaConsulta + QLatin1Char(' ') + Condicion,
        nullptr, {}, &campoBusqueda, &where, {}, false, {});
    // Only Campo receives a result on this path; CampoExtra keeps the column name it had.
    Campo = motor.ValorDevuelto.isEmpty() ? QString() : motor.ValorDevuelto;
}
