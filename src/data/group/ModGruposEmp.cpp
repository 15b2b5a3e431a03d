/*
 * Answers what replication asks about a table and opens the connection to the group's database.
 * Sharing is decided from settings, key columns from the table's name alone, and the column list
 * from the database schema. The four public functions do not call one another; what they have in
 * common is the settings and the session object, whose gBDGrupo connection ConectarBaseGrupo
 * reopens for whoever uses it next. Errors while reading columns go through a handler that can
 * retry, ignore or abort, while a failed connection is thrown to the caller.
 */
#include "ModGruposEmp.h"

#include "AjustesConexion.h"
#include "Configuracion.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Sesion.h"
#include "TiposAdo.h"
#include "clsAccesoDatos.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The provider's error number when a connection does not open (ADO's E_FAIL).
constexpr int ErrorConexionFallida = -2147467259;

// Works on its own copy and removes the mark wherever it stands: "@admin_MA_CUENTAS" becomes
// "MA_CUENTAS".
QString SinAdmin(QString tabla)
{
    return tabla.remove(u"@ADMIN_"_s, Qt::CaseInsensitive);
}

bool Igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One table and its key columns in key order. The list is split at each comma without trimming, so
// a space after a comma would become part of a name. Brackets are kept, so "[NUMERO ASIENTO]" is
// handed out with them. Eight columns is the limit, which MV_APLICACION and MV_ASIENTOS reach;
// ObtenerClavesTabla drops any beyond that.
struct Fija
{
    const char16_t *tabla;
    const char16_t *claves; // joined by ","
};

// Tables with fixed keys. The two article tables derive their first key (below).
const Fija kFijas[] = {
    {u"V_TA_CategoriaArticulo", u"IdCategoria"},
    {u"s_ta_equiv", u"IDARTICULO,IDUNIDAD,IDUNIDAD_EQUIV"},
    {u"V_MA_ARTCATREL", u"IDARTICULO,IDCATEGORIA"},
    {u"V_TA_INTERODBC", u"Proveedor"},
    {u"AC_VENTASDIARIA", u"UNEGOCIO,FECHA,IDARTICULO"},
    {u"AC_VENTASMES", u"UNEGOCIO,FECHA,IDARTICULO"},
    {u"ta_cai", u"cuenta,cai,vencimiento,tc,Sucursal,Letra"},
    {u"V_TA_Cpte", u"CODIGO,TALONARIO"},
    {u"V_TA_PERCEPCION", u"IDPERCEPCION"},
    {u"V_TA_RETENCIONES", u"IDRETENCION"},
    {u"V_ta_PoliticaPrecios", u"codigo"},
    {u"V_TA_TarifaFlete", u"IdTarifaFlete"},
    {u"V_TA_UnidadNegocio", u"Codigo"},
    {u"V_TA_FAMILIAS", u"IdFamilia"},
    {u"V_TA_FAMILIAS_USUARIOS", u"GrupoUser,IdFamilia"},
    {u"P_SINDICATOS", u"IdSindicato"},
    {u"P_MA_Clientes", u"IDCLIENTE"},
    {u"TA_Cpte", u"CODIGO,DESCRIPCION"},
    {u"MA_MODELOS", u"TIPO_REG,NOMBRE,SECUENCIA"},
    {u"MA_CHOFERES", u"CODIGO,NOMBRES"},
    {u"MA_DESTINATARIOS", u"CODIGO,NOMBRE"},
    {u"MA_VEHICULOS", u"PATENTE,MODELO"},
    {u"MA_CONTACTOS_CUENTAS", u"IDCONTACTO,CUENTA"},
    {u"MA_CONTACTOS", u"IDCONTACTO"},
    {u"MV_EJERCICIOS", u"PERIODO"},
    {u"TA_USUARIOS", u"NOMBRE,GRUPO"},
    {u"MV_APLICACION",
        u"CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,IDCOMPROBANTE_ORIGEN,IDCOMPROBANTE_PRINT"},
    {u"MV_ASIENTOS", u"CUENTA,SECUENCIA,TC,SUCURSAL,NUMERO,LETRA,[NUMERO ASIENTO],MES_OPERATIVO"},
    {u"MV_ASIENTOSCCOSTO",
        u"PERIODO,MES_OPERATIVO,[NUMERO ASIENTO],CUENTA,SECUENCIA,CCOSTO,TIPO_REG"},
    {u"MA_CUENTASCCOSTO", u"CODIGO,CCOSTO"},
    {u"MA_CUENTASCCOSTO_UNEG", u"CODIGO,CCOSTO,UNEGOCIO"},
    {u"MA_CUENTAS_CCDIST", u"ID"},
    {u"TA_REPORTES", u"NOMBRE"},
    {u"ta_configuracion", u"Clave"},
    {u"ta_cotizacion", u"FECHA_HORA"},
    {u"ta_config_form", u"Formulario,Usuario,TipoObjeto,Nombre"},
    {u"TA_CONFIG_IMP_CPTE", u"tc,letra,usuario"},
    {u"TA_LOGOS", u"IDLOGO"},
    {u"ta_cuentasiva", u"CFI_IVARI"},
    {u"ta_menu", u"Menu,Clave"},
    {u"TA_RANGOS_DATOS_ADIC", u"DESCRIPCION"},
    {u"TA_TAREAS", u"USUARIO,SISTEMA,TAREA"},
    {u"TA_VISTAS", u"Nombre,Campo,TipoVista"},
    {u"TA_MONEDAS_BILLETE", u"CUENTA,DENOMINACION"},
    {u"MA_CUENTAS_USUARIOS", u"GrupoUser,Cuenta"},
    {u"MA_CUENTAS", u"codigo"},
    {u"MA_CUENTASSUC", u"CODIGO,SUCURSAL"},
    {u"MA_CUENTAS_AUTOCPTES", u"CUENTA,SUCURSALCUENTA"},
    {u"MA_CUENTAS_SALDOS", u"CUENTA,IDVENDEDOR"},
    {u"MA_ClavePIN", u"CUENTA,MOTIVO,FECHASOLICITUD"},
    {u"MA_SUBDIARIOSCOMPROBANTES", u"SUBDIARIO,TC"},
    {u"MA_CALENDARIO", u"FECHA"},
    {u"MA_CASH_CONTROL", u"ID"},
    {u"MA_CASH-DETALLE", u"ID"},
    {u"MA_CASH_PROYECTADO", u"ID"},
    {u"MA_CASH_CTAS_PRINCIPALES", u"ID"},
    {u"MA_CASH-GRUPO", u"CODIGO_CASH"},
    {u"v_ta_input_compras", u"IdMotivoCpra,CondIva"},
    {u"v_ta_input_ventas", u"IdMotivoVta,CondIva"},
    {u"v_ta_colores", u"Color"},
    {u"v_ta_ctrl_chequeras", u"idbanco,Serie,Talonario"},
    {u"v_ta_cuentascomision", u"id"},
    {u"v_ta_interfaces", u"nombre"},
    {u"V_TA_Interfaces_Detalle", u"INTERFACE,NOMBRE_CAMPO"},
    {u"V_TA_Interfaces_asignacionCampos", u"INTERFACE,CAMPO_ORIGEN,CAMPO_TABLA,TABLA_ORIGEN,CAMPO"},
    {u"V_TA_Interfaces_EquiSueldo", u"TIPO,SECUENCIA"},
    {u"V_TA_Interfaces_Equivalencia", u"INTERFACE,CAMPO_ORIGEN,CAMPO"},
    {u"V_TA_INTERFACES_FILTROS", u"NOMBRE_INTERFACE,CAMPO"},
    {u"v_ta_vendedores", u"idvendedor"},
    {u"v_ta_vendedorescm", u"idvendedor"},
    {u"P_MA_FAMILIAR", u"IDEMPRESA,LEGAJO,APELLIDO,NOMBRE"},
    {u"P_MA_LEGAJOS", u"IDEMPRESA,LEGAJO"},
    {u"V_MA_INSUMOS", u"IDARTICULO,IDARTICULOINSUMO"},
    {u"V_MA_PRECIOS", u"IDLISTA,TipoLista,IDARTICULO"},
    {u"V_MA_PRECIOSCAB", u"IDLISTA,TIPOLISTA"},
    {u"V_MV_STATUS", u"TC,IDCOMPROBANTE,IDTAREA,FECHAHORA"},
    {u"V_MV_CPTE", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO"},
    {u"V_MV_CPTE_ELECTRONICOS", u"TC,IDCOMPROBANTE,IDREQUERIMIENTO"},
    {u"V_MV_CPTE_OBSERV", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA"},
    {u"V_MV_CPTEACCIONES", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_ACCION,FECHAHORA,SYSTEMUSER"},
    {u"V_MV_CPTEDOC", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,DOCUMENTO"},
    {u"V_MV_CPTEENCOMISION", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,IMPORTE"},
    {u"V_MV_CPTEINSUMOS", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,SECUENCIA"},
    {u"V_MV_CPTETAREAS", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,SECUENCIA"},
    {u"V_MV_CPTETERCEROS", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,DETALLE"},
    {u"C_MV_CPTE", u"TC,IDCOMPROBANTE,CUENTA"},
    {u"C_MV_CPTE_OBSERV", u"TC,IDCOMPROBANTE,CUENTA,TIPO_OBS"},
    {u"C_MV_CPTEINSUMOS", u"TC,IDCOMPROBANTE,CUENTA,IDARTICULO,CANTIDAD"},
    {u"C_MV_CPTETAREAS", u"TC,IDCOMPROBANTE,CUENTA,IDTAREA,HORAS"},
    {u"P_MV_CTROLHORARIOS", u"IDEMPRESA,LEGAJO,FECHAOPERATIVA"},
    {u"P_MV_LIQUIDACIONES", u"EMPRESA,NRO_LiQ,LEGAJO,PRIORIDAD,CONCEPTO"},
    {u"P_MV_LIQUIDACIONESCAB", u"EMPRESA,NRO_LiQ,LEGAJO"},
    {u"V_MV_COMANDA", u"COMANDA,IDCOMPROBANTE,IDCOMPROBANTEG"},
    {u"V_MV_PRECIOSHIS", u"FECHAHORA,IDARTICULO,USUARIO"},
    {u"V_MV_STOCK", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO"},
};

// "ID" + the name from `desde` on, less one final "S" when asked.
QString Derivada(const QString &tabla, qsizetype desde, bool quitarS = true)
{
    // "V_TA_Bancos" from position 5 leaves "Bancos", then "Banco", and gives "IDBanco";
    // "V_TA_Unidad" has no final S and gives "IDUnidad". The letters keep the case in which the
    // caller wrote the table name.
    QString resto = tabla.mid(desde);
    if (quitarS && resto.endsWith(u's', Qt::CaseInsensitive))
        resto.chop(1);
    return u"ID"_s + resto;
}

bool EnLista(const QString &tabla, std::initializer_list<const char16_t *> nombres)
{
    for (const char16_t *n : nombres)
        if (Igual(tabla, QString::fromUtf16(n)))
            return true;
    return false;
}

// The first rule that fits wins, so whole names are tried before prefixes. With the prefix rules
// first, MA_CUENTASSUC would get CODIGO alone and lose SUCURSAL. Expects the name without
// "@ADMIN_", because a marked name would match neither the whole names nor the prefixes.
QStringList Claves(const QString &tabla)
{
    if (Igual(tabla, u"V_MA_ARTICULOS"_s))
        return {Derivada(tabla, 5)};
    if (Igual(tabla, u"MA_ARTICULOS"_s))
        return {Derivada(tabla, 3), u"DESCRIPCION"_s};
    for (const Fija &f : kFijas)
        if (Igual(tabla, QString::fromUtf16(f.tabla)))
            return QString::fromUtf16(f.claves).split(u',');

    // Written out because deriving it would give "IDCPRA_VTA". The next two rules likewise give
    // keys that Derivada would not: "IDTIPO" drops part of the name and "IDCajas" keeps its S.
    if (Igual(tabla, u"V_TA_CPRA_VTA"_s))
        return {u"IDCOND_CPRA_VTA"_s};
    if (Igual(tabla, u"V_TA_TipoArticulo"_s) || Igual(tabla, u"TA_TipoArticulo"_s))
        return {u"IDTIPO"_s};
    if (Igual(tabla, u"V_TA_Cajas"_s))
        return {u"IDCajas"_s};
    if (EnLista(tabla,
            {u"V_TA_Bancos", u"V_TA_MotivoVta", u"V_TA_MotivoCpra", u"V_TA_Deposito",
                u"V_TA_Tecnicos", u"V_TA_Tareas", u"V_TA_Unidad", u"V_TA_Rubros",
                u"V_TA_MotivoStock", u"V_TA_CATEGORIA", u"V_TA_DESTINO", u"V_TA_ORIGEN"}))
        return {Derivada(tabla, 5)};
    // These two keep the final S: "P_TA_Areas" gives "IDAreas".
    if (Igual(tabla, u"P_TA_Areas"_s) || Igual(tabla, u"P_TA_Funciones"_s))
        return {Derivada(tabla, 5, false)};
    if (EnLista(tabla,
            {u"P_TA_NIVELESTUDIO", u"P_TA_CONOCIMIENTOS", u"P_TA_Categorizacion",
                u"P_TA_CentroMedico", u"P_TA_FormasDePago", u"P_MA_Empresas",
                u"P_TA_ZONARESIDENCIA", u"P_TA_ObraSocial", u"P_TA_MotivoEgreso", u"P_TA_Grupos",
                u"P_TA_EstadoBusqueda", u"P_TA_IDIOMAS", u"P_TA_TITULOs", u"P_TA_ESTADOPOSTULANTE",
                u"P_TA_Parentesco", u"P_TA_EstadoCivil"}))
        return {Derivada(tabla, 5)};
    // Has to stand before the general "TA_" rule, which would answer CODIGO for these four as
    // well.
    if (EnLista(tabla, {u"TA_Categoria", u"TA_Deposito", u"TA_MotivoStock", u"TA_Rubros"}))
        return {Derivada(tabla, 3)};

    // Upper-cased because the comparisons below are exact and written in capitals. A name shorter
    // than six characters is taken whole and simply matches none of them.
    const QString seis = tabla.left(6).toUpper();
    if (tabla.startsWith(u"TA_"_s, Qt::CaseInsensitive))
        return {u"CODIGO"_s};
    if (tabla.startsWith(u"MA_"_s, Qt::CaseInsensitive)) {
        // Reached only by names that kFijas lacks. MA_CONTACTOS, for example, has already been
        // answered with IDCONTACTO and never gets to the "MA_CON" rule.
        if (seis == u"MA_PRO" || seis == u"MA_VEN" || seis == u"MA_TRA" || seis == u"MA_AGE")
            return {u"Codigo"_s, u"Razon_Social"_s};
        if (seis == u"MA_CLI")
            return {u"Codigo"_s, u"Codigo_sucursal"_s};
        if (seis == u"MA_CON")
            return {u"id"_s};
        if (seis == u"MA_CUE")
            return {u"CODIGO"_s};
        if (seis == u"MA_EST")
            return {u"ID"_s};
        return {u"Codigo"_s};
    }
    // For names written in brackets, which equal none of the plain names above. The bracket counts
    // as one of the six characters, so "[MA_CASH-GRUPO]" is cut to "[MA_CA" and gets two keys. Any
    // other name starting with "[MA" gets none.
    if (tabla.startsWith(u"[MA"_s, Qt::CaseInsensitive))
        return seis == u"[MA_CA" ? QStringList{u"Codigo"_s, u"nombre"_s} : QStringList{};
    // Other "MV_" names fall through to the empty answer, as do "V_TA_" names that no rule above
    // lists.
    if (tabla.startsWith(u"MV_"_s, Qt::CaseInsensitive)) {
        if (seis == u"MV_PRO")
            return {u"ID"_s, u"ASUNTO"_s};
        if (seis == u"MV_AGE")
            return {u"ID"_s};
    }
    return {};
}

} // namespace

// The answer starts as false and later tests override earlier ones: the list can turn it on, the
// two contact and service tables turn it on regardless of the list, and GRP_CHECKS can only turn
// it off.
bool EsTablaDelGrupo(const QString &tabla)
{
    // Anything but exactly "0", an empty value included, means nothing is shared.
    if (Cfg(u"GRP_Deshabilitado"_s) != u"0")
        return false;
    QString lista;
    Cfg(u"GRP_Tablas"_s, &lista);
    bool compartida = false;
    lista = lista.trimmed();
    // With an empty list the voucher and status tables are not shared either, since their test is
    // inside this block. That test looks for part of the name, so V_MV_CPTE also covers
    // V_MV_CPTEINSUMOS.
    if (!lista.isEmpty()) {
        // The bars make the search match whole names: "|MA_CUENTAS|" is not found in
        // "|MA_CUENTASSUC|". Without a leading bar the first name could not match.
        if (!lista.startsWith(u'|'))
            lista.prepend(u'|');
        // No closing bar is supplied: a last name without its own never matches.
        compartida = lista.contains(u'|' + SinAdmin(tabla) + u'|', Qt::CaseInsensitive)
            || tabla.contains(u"V_MV_STATUS"_s, Qt::CaseInsensitive)
            || tabla.contains(u"V_MV_CPTE"_s, Qt::CaseInsensitive);
    }
    if (Igual(tabla, u"ma_contactos_cuentas"_s) || Igual(tabla, u"ma_cuentas_servicios"_s))
        compartida = true;
    const QString checks = Cfg(u"GRP_CHECKS"_s).trimmed();
    if ((Igual(tabla, u"MA_CUENTAS"_s) || Igual(tabla, u"MA_CUENTASADIC"_s)) && !checks.isEmpty()) {
        // Positions count from 0. With "110" and the parameter at "1", character 0 is '1' and the
        // answer stands; with any other parameter, character 2 is '0' and sharing stops. A text
        // too short to have the character changes nothing.
        const qsizetype i = Sesion::Actual().gParametroAdicional == u"1" ? 0 : 2;
        if (i < checks.size() && checks.at(i) == u'0')
            compartida = false;
    }
    return compartida;
}

// Keys fill the array from the front, so the first empty element marks the end of the key.
std::array<QString, 8> ObtenerClavesTabla(const QString &tabla)
{
    std::array<QString, 8> claves;
    const QStringList halladas = Claves(SinAdmin(tabla));
    for (qsizetype i = 0; i < halladas.size() && i < 8; ++i)
        claves[size_t(i)] = halladas[i];
    return claves;
}

// Reads the schema rows first, then walks them one column at a time. An abort returns an empty
// list but can leave in `tipos` the types read so far, so callers should judge by the returned
// list.
QString VerificaCampos(const QString &tabla, clsAccesoDatos &bd, const QString &fuera1,
    const QString &fuera2, const QString &fuera3, const QString &fuera4, bool corchetes,
    QString &tipos, const QString &fuera5)
{
    QString lista;
    // The types are appended below; leftovers from an earlier call would shift every position.
    tipos.clear();
    const QString fuera[] = {fuera1, fuera2, fuera3, fuera4, fuera5};
    const auto manejador = [](const ErrorVB &e, const QString &) {
        return RegistraError(e, -1, u"VerificaCampos"_s);
    };
    // Declared outside the steps because the lambdas share it by reference and the loop below goes
    // on reading it.
    Recordset rs;
    bool vacio = false;
    if (!EjecutarPasos(
            {
                {u"esquema"_s,
                    [&] {
                        // The four values restrict catalog, schema, table and column, in that
                        // order. The table name goes in as the caller gave it, without passing
                        // through SinAdmin.
                        rs = bd.Conexion().OpenSchema(
                            ado::adSchemaColumns, {bd.BaseDeDatos, QString(), tabla, QString()});
                    }},
                {u"vacio"_s, [&] { vacio = rs.Bof() && rs.Eof(); }},
            },
            manejador))
        return {};
    // The schema has no columns for this table, so both lists stay empty.
    if (vacio)
        return {};
    // One column a step: its name and its type go into the two lists together, so that
    // position n of both still names one column (the replication writes each value by the
    // type at its position). Retry reads the failing column again; Ignore goes on with the
    // next one. A schema that could not be read ends the loop.
    while (rs.Abierto() && !rs.Eof()) {
        const bool seguir = EjecutarPaso(
            u"columna"_s,
            [&] {
                const QString nombre = rs.Valor(u"COLUMN_NAME"_s).toString();
                bool omitir = false;
                // Compared with the bare column name, so the names to leave out must come without
                // brackets even when `corchetes` is true.
                for (const QString &f : fuera)
                    omitir = omitir || (!f.isEmpty() && Igual(nombre, f));
                if (omitir)
                    return;
                // Both values are read before either list changes. If this read fails, the lists
                // are untouched, and Retry cannot add the name twice.
                const QString tipo = rs.Valor(u"DATA_TYPE"_s).toString();
                const QString escrito = corchetes ? u'[' + nombre + u']' : nombre;
                // Columns CODIGO and SALDO with types 202 and 5 end as "CODIGO,SALDO" and "202,5".
                // The first entry goes in without a comma.
                lista = lista.trimmed().isEmpty() ? escrito : lista + u',' + escrito;
                tipos = tipos.isEmpty() ? tipo : tipos + u',' + tipo;
            },
            manejador);
        if (!seguir)
            return {};
        // Tells a row that was really left from a failed move that was ignored, since the step
        // lets the loop go on in both cases.
        bool movido = false;
        if (!EjecutarPaso(
                u"siguiente"_s,
                [&] {
                    rs.MoveNext();
                    movido = true;
                },
                manejador))
            return {};
        // A row that cannot be left would be read without end.
        if (!movido)
            break;
    }
    // Also reached after the break above, with the columns read until then.
    return lista;
}

// The three arguments are both input and output, and keep their completed values even when the
// connection fails and the error is thrown.
void ConectarBaseGrupo(QString &servidor, QString &baseDeDatos, QString &usuario)
{
    // Only a text of length zero is completed; one made of blanks counts as given.
    if (servidor.isEmpty())
        servidor = Cfg(u"GRP_Server"_s);
    if (baseDeDatos.isEmpty())
        baseDeDatos = Cfg(u"GRP_Base"_s);
    // Completed for the caller's benefit only: the login below comes from the database name, not
    // from this value.
    if (usuario.isEmpty())
        usuario = Cfg(u"GRP_User"_s);

    clsAccesoDatos &grupo = Sesion::Actual().gBDGrupo();
    // Close raises an error on a connection that is already closed, hence the test. The object
    // belongs to the session, so anyone still using the old connection loses it here.
    if (grupo.Conectado())
        grupo.Conexion().Close();
    const bool carpeta = !servidor.trimmed().isEmpty() && QFileInfo(servidor.trimmed()).isDir();
    // "SRV01:1433" becomes "SRV01". A folder is kept whole because the same cut would turn
    // "C:/Datos" into "C".
    grupo.Servidor = carpeta ? servidor.trimmed() : servidor.section(u':', 0, 0);
    grupo.BaseDeDatos = baseDeDatos;
    grupo.Usuario = LoginDeBase(baseDeDatos);
    grupo.Clave = ClaveDeBase(baseDeDatos);
    // Conectar reports failure by its result, which is turned into an exception here so that the
    // caller cannot go on with a closed connection unnoticed.
    if (!grupo.Conectar(false, 3, QString(), true, true)) {
        const QString motivo = grupo.UltimoError();
        // Reads as the database, then "Server: " and the server as cut above, then the reason; the
        // last colon is left out when there is no reason.
        throw ErrorVB(ErrorConexionFallida,
            u"No se pudo conectar a la base de datos "_s + baseDeDatos.trimmed() + u" Server: "_s
                + grupo.Servidor.trimmed() + (motivo.isEmpty() ? QString() : u": "_s + motivo),
            u"clsAccesoDatos"_s);
    }
}
