#include "Replicacion.h"

#include "AjustesConexion.h"
#include "BaseRemota.h"
#include "CadenaParametros.h"
#include "Configuracion.h"
#include "Dll_Display.h"
#include "Formatos.h"
#include "ManejoErrores.h"
#include "ModGruposEmp.h"
#include "Pasos.h"
#include "RegistrosAuditoria.h"
#include "Sesion.h"
#include "TokenizadorSql.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kRutina = u"ActualizaGEmpresas"_s;

// Leaves the routine after an error answer other than retry or ignore.
struct SalirReplicacion
{
};

// Run-long state of the replication.
struct EstadoReplicacion
{
    ObservadorReplicacion observador;
};

struct Familia
{
    const char16_t *excepcion; // nullptr: no point of sale is left out
    std::initializer_list<const char16_t *> tablas;
};

const Familia kFamilias[] = {
    {u"OL_ExceptoArticulos",
        {u"V_MA_ARTICULOS", u"V_MA_INSUMOS", u"S_TA_EQUIV", u"V_MA_ARTCATREL"}},
    {u"OL_ExceptoPrecios", {u"V_MA_PRECIOS", u"V_MA_PRECIOSCAB", u"V_MA_Precios_Borrador"}},
    {u"OL_ExceptoCuentas",
        {u"MA_CUENTAS", u"VT_CLIENTES", u"VT_PROVEEDORES", u"MA_CUENTASADIC", u"MA_CLAVEPIN"}},
    {u"OL_ExceptoTablas",
        {u"TA_CCOSTO", u"TA_CONDIVA", u"TA_CUENTASIVA", u"TA_ESTADOS", u"TA_MONEDAS", u"TA_PAISES",
            u"TA_TAREAS", u"TA_TIPODOCUMENTO", u"TA_TIPOVEHICULO", u"TA_USUARIOS", u"V_TA_BANCOS",
            u"V_TA_CAJAS", u"V_TA_CATEGORIA", u"V_TA_COLORES", u"V_TA_CPRA_VTA",
            u"V_TA_CPRA_VTADIAS", u"V_TA_DEPOSITO", u"V_TA_FAMILIAS", u"V_TA_INPUT_COMPRAS",
            u"V_TA_INPUT_VENTAS", u"V_TA_MOTIVOCPRA", u"V_TA_MOTIVOVTA", u"V_TA_MOTIVOSTOCK",
            u"V_TA_PERCEPCION", u"V_TA_ORIGEN", u"V_TA_RUBROS", u"V_TA_STATUS", u"V_TA_TAREAS",
            u"V_TA_TECNICOS", u"V_TA_UNIDAD", u"V_TA_UNIDADNEGOCIO", u"V_TA_VENDEDORES"}},
    {nullptr, {u"TA_CONFIGURACION"}},
};

const Familia *FamiliaDe(const QString &tabla)
{
    for (const Familia &f : kFamilias)
        for (const char16_t *t : f.tablas)
            if (tabla.compare(QString::fromUtf16(t), Qt::CaseInsensitive) == 0)
                return &f;
    return nullptr;
}

// A key value must be one literal (a quoted text, a number or NULL), so that it cannot
// change what the statement does.
bool EsLiteral(const QString &valor)
{
    std::vector<TokenSql> tokens;
    for (const TokenSql &t : TokenizadorSql::Tokenizar(valor))
        if (!t.EsTrivia())
            tokens.push_back(t);
    if (tokens.size() == 2 && tokens[0].tipo == TokenSql::Tipo::Operador
        && tokens[0].Texto(valor) == u"-" && tokens[1].tipo == TokenSql::Tipo::Numero)
        return true;
    if (tokens.size() != 1)
        return false;
    const TokenSql &t = tokens[0];
    if (t.tipo == TokenSql::Tipo::Numero || t.Es(valor, "NULL"))
        return true;
    // A literal closed by its own apostrophe.
    return (t.tipo == TokenSql::Tipo::Literal || t.tipo == TokenSql::Tipo::LiteralUnicode)
        && t.largo >= 2 && valor.at(t.Fin() - 1) == u'\'';
}

// A field's value as a literal of the target's engine.
QString Literal(const clsAccesoDatos &destino, const Campo &campo, bool nullComoTexto)
{
    const QVariant v = campo.Value();
    if (v.isNull())
        return u"NULL"_s;
    const int tipo = campo.Type();
    const QString texto = clsUtilidades::ValorCampo(v).toString();
    if (nullComoTexto && texto.compare(u"Null"_s, Qt::CaseInsensitive) == 0)
        return u"NULL"_s;
    if (clsAccesoDatos::EsCampoLogico(tipo)) {
        if (texto.isEmpty())
            return u"0"_s;
        return ValorLogico(v, true) ? u"1"_s : u"0"_s;
    }
    if (clsAccesoDatos::EsCampoNumerico(tipo))
        return destino.FormatoSql(v, u"@"_s);
    return destino.FormatoSql(v, u"'"_s);
}

struct Destino
{
    QString interruptores;
    QString servidor;
    QString base;
    QString usuario;
};

class Replicacion
{
public:
    Replicacion(const QString &tabla, int operacion, const QString &condicion)
        : tabla_(tabla)
        , operacion_(operacion)
        , condicion_(condicion)
    { }

    // One target: connect, prepare, and send its statement in a transaction of its own.
    void Replicar(Destino d)
    {
        Sesion &s = Sesion::Actual();
        clsAccesoDatos &grupo = s.gBDGrupo();
        QString columnas;
        // A target that does not connect raises its error to the handler like any other
        // step: retry connects again, ignore goes on (and the closed connection fails the
        // next steps), any other answer leaves the routine.
        Pasos({
            {u"conectar"_s, [&] { ConectarBaseGrupo(d.servidor, d.base, d.usuario); }},
            {u"columnas"_s,
                [&] {
                    QString tipos;
                    columnas = VerificaCampos(tabla_, grupo, u"ID"_s, u"IMAGEN"_s, u"TRANSMISION"_s,
                        u"RECEPCION"_s, false, tipos, u"OBSERVACIONES"_s);
                }},
            {u"operacion"_s,
                [&] {
                    if (operacion_ == 1 || operacion_ == 2)
                        InsertarOActualizar(grupo, d.interruptores, columnas);
                    else if (operacion_ == 3 && d.interruptores.mid(2, 1) == u"1")
                        Enviar(grupo, u"DELETE "_s + tabla_ + condicion_, false);
                }},
        });
    }

    // The statements of the routine run one by one, each under the error handler: retry
    // runs it again, ignore goes on with the next one, any other answer leaves the routine.
    static void Pasos(const std::vector<Paso> &pasos)
    {
        if (!EjecutarPasos(pasos, Manejador))
            throw SalirReplicacion{};
    }
    static void Paso1(const QString &nombre, const std::function<void()> &accion)
    {
        if (!EjecutarPaso(nombre, accion, Manejador))
            throw SalirReplicacion{};
    }
    static int Manejador(const ErrorVB &e, const QString &)
    {
        return RegistraError(e, -1, kRutina);
    }

private:
    void InsertarOActualizar(
        clsAccesoDatos &grupo, const QString &interruptores, const QString &columnas)
    {
        static const QStringList admin = {u"MA_CUENTAS"_s, u"V_TA_DEPOSITO"_s, u"MV_ASIENTOS"_s,
            u"V_TA_FAMILIAS"_s, u"V_TA_CAJAS"_s};
        const QString prefijo
            = admin.contains(tabla_, Qt::CaseInsensitive) ? u"@admin_"_s : QString();
        Recordset destino;
        // A check that fails and is ignored finds no row: the insert then goes, and the
        // target refuses it with its message when the row or the table is not what it takes.
        bool hayFila = false;
        Paso1(u"existe"_s, [&] {
            grupo.AbrirRecordset(
                u"SELECT * FROM "_s + prefijo + tabla_ + condicion_, destino, nullptr, 0, 1);
            hayFila = !(destino.Bof() && destino.Eof());
        });
        clsAccesoDatos &bd = Sesion::Actual().gBD();
        Recordset principal;
        if (!hayFila) {
            if (interruptores.mid(0, 1) != u"1")
                return;
            // The main connection's own table. Named with its database ("[db].DBO.table")
            // the embedded engine would attach the main file a second time on the same
            // connection, and the next write transaction there locks itself out.
            Paso1(u"leer"_s, [&] {
                bd.AbrirRecordset(u"SELECT "_s + columnas + u" FROM "_s + tabla_ + condicion_,
                    principal, nullptr, 0, 1);
            });
            // The list is built anew for each row read: the last row's stands. No row (or
            // none read) leaves it empty, and the target refuses the insert with its message.
            QString valores;
            for (; principal.Abierto() && !principal.Eof(); principal.MoveNext()) {
                valores.clear();
                for (int i = 0; i < principal.FieldsCount(); ++i)
                    Paso1(u"valor"_s, [&] {
                        const QString literal = Literal(grupo, principal.Fields(i), true);
                        if (!valores.trimmed().isEmpty())
                            valores += u',';
                        valores += literal;
                    });
                // The operator's screen stays live between rows.
                QCoreApplication::processEvents();
            }
            Paso1(u"insertar"_s, [&] {
                Enviar(grupo,
                    u"INSERT INTO "_s + tabla_ + u'(' + columnas + u")  VALUES ("_s + valores
                        + u')',
                    true);
            });
            return;
        }
        if (interruptores.mid(1, 1) != u"1")
            return;
        Paso1(u"leer"_s, [&] {
            bd.AbrirRecordset(u"SELECT * FROM  "_s + tabla_ + condicion_, principal, nullptr, 0, 1);
        });
        if (!principal.Abierto() || principal.Eof())
            return;
        static const QStringList fuera
            = {u"ID"_s, u"IMAGE"_s, u"OBSERVACIONES"_s, u"DescripcionAdicional"_s};
        // Only the first row of each side takes part; the condition decides which target
        // rows the statement changes. A column that fails (one the main table lacks) and is
        // ignored is left out; the others still go.
        QString cambios;
        for (int i = 0; i < destino.FieldsCount(); ++i)
            Paso1(u"columna"_s, [&] {
                const Campo enDestino = destino.Fields(i);
                const QString nombre = enDestino.Name();
                if (fuera.contains(nombre, Qt::CaseInsensitive))
                    return;
                const Campo enPrincipal = principal.Fields(nombre);
                // Null and empty are the same value, and so are texts that differ in
                // letter case alone.
                if (clsUtilidades::ValorCampo(enDestino.Value())
                        .toString()
                        .compare(clsUtilidades::ValorCampo(enPrincipal.Value()).toString(),
                            Qt::CaseInsensitive)
                    == 0)
                    return;
                cambios += nombre + u'=' + Literal(grupo, enPrincipal, false) + u"  , "_s;
            });
        if (cambios.isEmpty())
            return;
        cambios = cambios.trimmed();
        cambios.chop(1); // the trailing comma
        Paso1(u"actualizar"_s, [&] {
            Enviar(grupo, u"UPDATE "_s + tabla_ + u" SET "_s + cambios + condicion_, false);
        });
    }

    // The statement in a transaction of its own: committed when the target takes it,
    // rolled back and reported when it rejects it (an update or a delete also with an
    // error row), the progress banner closed first.
    void Enviar(clsAccesoDatos &grupo, const QString &sql, bool esInsercion)
    {
        if (const auto &observador = Sesion::Actual().Modulo<EstadoReplicacion>().observador)
            observador(grupo.BaseDeDatos, sql);
        bool aceptada = grupo.Ejecutar(u"BEGIN TRANSACTION"_s);
        ErrorConexion primero;
        if (aceptada)
            aceptada = grupo.Ejecutar(sql);
        if (!aceptada && grupo.Conexion().Errors().Count() > 0)
            primero = grupo.Conexion().Errors().Item(0);
        if (grupo.Conexion().EnTransaccion())
            grupo.Ejecutar(aceptada ? u"COMMIT TRANSACTION"_s : u"ROLLBACK TRANSACTION"_s);
        if (aceptada)
            return;
        if (esInsercion) {
            Dll_Display::Compartido().CartelCerrar();
            Dialogos().MsgBox(
                u"Error en base de datos "_s + primero.Description, vb::Information, u"Atencion"_s);
            return;
        }
        RegistrarErrorBD(sql, Sesion::NombreEjecutable() + u'/' + grupo.Servidor,
            primero.NativeError, primero.Description);
        Dll_Display::Compartido().CartelCerrar();
        Dialogos().MsgBox(primero.Description + u"\r\nNo se pudo actualizar la base de datos "_s
                + grupo.BaseDeDatos + u" Server: "_s + grupo.Servidor,
            vb::Critical, u"Atención"_s);
    }

    QString tabla_;
    int operacion_;
    QString condicion_;
};

// One point of sale of the list: left out by its family's exception, probed, then served.
void ServirPunto(Replicacion &replicacion, const Recordset &puntos, const Familia &familia)
{
    Sesion &s = Sesion::Actual();
    bool saltar = false;
    bool alcanzado = false;
    QString servidor;
    QString base;
    Replicacion::Pasos({
        {u"excepcion"_s,
            [&] {
                if (!familia.excepcion)
                    return;
                const QVariant excepto = puntos.Valor(QString::fromUtf16(familia.excepcion));
                saltar = !excepto.isNull() && ValorLogico(excepto, false);
            }},
        {u"probar"_s,
            [&] {
                if (saltar)
                    return;
                servidor = puntos.Valor(u"Server"_s).toString();
                base = puntos.Valor(u"Dbname"_s).toString();
                alcanzado = ConectarBaseRemota(servidor, base, LoginDeBase(base.trimmed()),
                    ClaveDeBase(base.trimmed()), puntos.Valor(u"Codigo"_s).toString(), {}, true);
                if (!alcanzado)
                    Dialogos().MsgBox(u"No se pudo conectar al Punto de ventas "_s
                            + puntos.Valor(u"Descripcion"_s).toString(),
                        vb::Information, u"Aviso al operador"_s);
            }},
        {u"replicar"_s,
            [&] {
                if (saltar || !alcanzado)
                    return;
                s.gBDRemota().SetConectado(false);
                replicacion.Replicar({u"111"_s, ExtraerServidor(servidor.trimmed()), base,
                    clsUtilidades::ValorCampo(puntos.Valor(u"Usuario"_s)).toString()});
            }},
    });
}

} // namespace

ObservadorReplicacion FijarObservadorReplicacion(ObservadorReplicacion observador)
{
    auto &estado = Sesion::Actual().Modulo<EstadoReplicacion>();
    std::swap(estado.observador, observador);
    return observador;
}

void ActualizaGEmpresas(QString &tabla, int operacion, const QString &clave1, const QString &clave2,
    const QString &clave3, const QString &clave4, const QString &clave5, const QString &clave6,
    const QString &condicion, const QString &, bool)
{
    tabla.remove(u"@ADMIN_"_s, Qt::CaseInsensitive);
    Sesion &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();

    const Familia *familia = FamiliaDe(tabla);
    const bool delGrupo = EsTablaDelGrupo(tabla);
    // A table shared with no point of sale and not with the group has no target.
    if (!familia && !delGrupo)
        return;

    // The condition: the caller's, then the keys that carry a value.
    const std::array<QString, 8> nombres = ObtenerClavesTabla(tabla);
    const QString valores[] = {clave1, clave2, clave3, clave4, clave5, clave6};
    QString donde;
    if (!condicion.isEmpty())
        donde = condicion.contains(u"WHERE "_s, Qt::CaseInsensitive) ? condicion
                                                                     : u" WHERE "_s + condicion;
    for (int n = 0; n < 6; ++n) {
        if (valores[n].isEmpty())
            continue;
        if (nombres[size_t(n)].isEmpty() || !EsLiteral(valores[n])) {
            Dialogos().MsgBox(u"No se replicó la tabla "_s + tabla + u": la clave "_s
                    + QString::number(n + 1)
                    + u" no es un valor válido o la tabla no tiene esa clave."_s,
                vb::Critical, u"Atención"_s);
            return;
        }
        donde += (donde.isEmpty() ? (n == 1 ? u" Where "_s : u" WHERE "_s) : u" AND "_s)
            + nombres[size_t(n)] + u" = "_s + valores[n];
    }
    if (donde.trimmed().isEmpty()) {
        Dialogos().MsgBox(u"No se replicó la tabla "_s + tabla
                + u": sin clave ni condición la modificación alcanzaría a todas sus filas."_s,
            vb::Critical, u"Atención"_s);
        return;
    }

    Replicacion replicacion(tabla, operacion, donde);
    try {
        std::vector<Paso> pasos;
        Recordset puntos;
        if (familia) {
            // A list that cannot be read and is ignored serves no point of sale; the
            // company group still gets the change.
            pasos.push_back({u"puntos de venta"_s, [&] {
                                 bd.AbrirRecordset(u"SELECT * FROM V_TA_TPV  with(nolock)  WHERE "
                                                   u"INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO "_s,
                                     puntos, nullptr, 0, 1);
                             }});
            pasos.push_back({u"servir puntos"_s, [&] {
                                 for (; puntos.Abierto() && !puntos.Eof(); puntos.MoveNext())
                                     ServirPunto(replicacion, puntos, *familia);
                             }});
        }
        if (delGrupo)
            pasos.push_back({u"grupo"_s, [&] {
                                 const QString tipos = Cfg(u"GRP_Tipos"_s);
                                 const QString servidor = Cfg(u"GRP_Server"_s);
                                 const QString base = Cfg(u"GRP_Base"_s);
                                 const QString usuario = Cfg(u"GRP_User"_s);
                                 replicacion.Replicar({tipos, servidor, base, usuario});
                             }});
        Replicacion::Pasos(pasos);
    } catch (const SalirReplicacion &) { }
}
