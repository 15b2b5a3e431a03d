/*
 * Turns a lookup request into one SELECT text, runs a dialog over it and copies the operator's
 * choice back into public members. The text comes from one of three sources: a SELECT given by the
 * caller, a definition in the mask file, or a statement ArmarSinDefinicion builds from the table
 * itself. The dialog lives for a single call, so options are copied in before Form_Load and
 * results copied out after the modal run. Since the session shares one engine, a caller sets the
 * one-shot members just before ConsultaSearch and reads the results before the next lookup
 * replaces them.
 */
#include "Lib_ClsCons3.h"
#include "Pasos.h"

#include "Configuracion.h"
#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "MascaraConsulta.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <memory>

namespace {

// An empty setting gives the number 0, any other its raw text. The text is not checked here:
// ColorNivel in the list dialog turns one that is no number into "no colour".
QVariant NivelStock(const QString &clave)
{
    const QString valor = Cfg(clave);
    return valor.isEmpty() ? QVariant(0) : QVariant(valor);
}

bool Igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

Lib_ClsCons3 &gConsultas()
{
    return Sesion::Actual().Modulo<Lib_ClsCons3>();
}

Lib_ClsCons3::Lib_ClsCons3()
{
    // One step per setting, so a setting that cannot be read leaves its own member at the initial
    // value and the others are still read. This happens once, at construction: a setting changed
    // later does not reach an engine that already exists.
    SeguirSiFalla([&] { StkNivel1 = NivelStock(QStringLiteral("Stk_Nivel1")); });
    SeguirSiFalla([&] { StkNivel2 = NivelStock(QStringLiteral("Stk_Nivel2")); });
    SeguirSiFalla([&] { StkNivel3 = NivelStock(QStringLiteral("Stk_Nivel3")); });
    SeguirSiFalla([&] { StkNivel4 = NivelStock(QStringLiteral("Stk_Nivel4")); });
    SeguirSiFalla([&] { MuestraStock = Cfg(QStringLiteral("MostrarStockenConsultas")); });
    SeguirSiFalla([&] {
        usaConsultaLike_ = Cfg(QStringLiteral("UsaConsultaLike"))
                               .compare(QLatin1String("SI"), Qt::CaseInsensitive)
            == 0;
    });
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

QString Lib_ClsCons3::ArmarSinDefinicion(const QString &nombre, QString &campoBusqueda,
    const QString &where, const QString &sentenciaOpcional, int tope) const
{
    // The caller's own sentence is taken whole: row cap, condition and order are not added to it,
    // and campoBusqueda stays as it was.
    if (!sentenciaOpcional.isEmpty())
        return sentenciaOpcional;
    QString columnas;
    // Known tables get a fixed column list and search column. The comma at the end of the list is
    // needed, because the last character is chopped further down.
    if (Igual(nombre, "V_TA_Unidad")) {
        columnas = QStringLiteral("Descripcion,IdUnidad,");
        campoBusqueda = QStringLiteral("IdUnidad");
    } else if (Igual(nombre, "V_TA_DEPOSITO")) {
        columnas = QStringLiteral("Descripcion,Unidad,IdDeposito,");
        campoBusqueda = QStringLiteral("IdDeposito");
    } else if (Igual(nombre, "V_TA_STATUS")) {
        columnas = QStringLiteral("Descripcion,Tipo,CodigoEstado,");
        campoBusqueda = QStringLiteral("CodigoEstado");
    } else {
        SeguirSiFalla([&] {
            auto &bd = Sesion::Actual().gBD();
            Recordset rs;
            // One row is enough, as nothing but the field names is used; an empty table still
            // yields its columns.
            bd.AbrirRecordset(QStringLiteral("select top 1 * from ") + nombre, rs, nullptr, 0, 1);
            const bool conId = Igual(nombre, "v_mv_mutuales") || Igual(nombre, "V_MV_TROPA_STOCK");
            // Fields are put in front of the list, so the columns come out in reverse order. With
            // Codigo, Descripcion, Precio the list ends as "Precio,Descripcion,Codigo," and the
            // search column goes from Codigo to Descripcion, where it stays.
            for (int i = 0; i < rs.FieldsCount(); ++i) {
                const QString campo = rs.Fields(i).Name();
                if (Igual(campo, "ID") || Igual(campo, "FECHAHORA_MODIFICACION")
                    || Igual(campo, "FECHAHORA_GRABACION")) {
                    // The row id and the recording stamps are skipped, except for the two names
                    // tested in conId, where they are listed and can become the search column.
                    if (conId) {
                        columnas = campo + QLatin1Char(',') + columnas;
                        campoBusqueda = campo;
                    }
                } else if (Igual(campo, "DESCRIPCION") || Igual(campo, "NOMBRE")
                    || Igual(campo, "DETALLE")) {
                    columnas = campo + QLatin1Char(',') + columnas;
                    campoBusqueda = campo;
                } else {
                    // A plain field becomes the search column only while nothing is listed yet; a
                    // description, name or detail field takes the place over whenever it turns up.
                    if (columnas.isEmpty())
                        campoBusqueda = campo;
                    columnas = campo + QLatin1Char(',') + columnas;
                }
            }
            bd.CerrarRecordset(rs);
        });
    }
    // No columns, as after a failed read, means all of them; otherwise the last comma goes. For
    // V_TA_Unidad with a cap of 1000 and no condition the text is, apart from spacing, "SELECT TOP
    // 1000 Descripcion,IdUnidad FROM V_TA_Unidad ORDER BY IdUnidad".
    columnas = columnas.trimmed().isEmpty() ? QStringLiteral(" * ") : columnas.chopped(1);
    const QString condicion = QLatin1Char(' ') + where;
    QString texto = QStringLiteral("SELECT TOP ") + QString::number(tope) + QLatin1Char(' ')
        + columnas + QStringLiteral(" FROM ") + nombre
        + (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + condicion;
    // A table whose columns could not be read has no search column: no ORDER BY then,
    // rather than a statement ending in "ORDER BY ".
    if (!campoBusqueda.isEmpty())
        texto += QStringLiteral(" ORDER BY ") + campoBusqueda;
    return texto;
}

void Lib_ClsCons3::ConsultaSearch(const QString &sql, QStringList *cmpsDevueltos,
    const QString &clave, QString *campoBusqueda, QString *where, const QString &sentenciaOpcional,
    bool treeView, const QString &valoresDefault)
{
    QString campoLocal, whereLocal;
    // The references let the rest of the method ignore whether the optional pointers were given:
    // with a pointer the caller's own variable is rewritten, without one a local is.
    QString &campo = campoBusqueda ? *campoBusqueda : campoLocal;
    QString &condicionCaller = where ? *where : whereLocal;
    sentencia_.clear();

    // 1. The query text.
    QString consulta = sql;

    // 2. The caller's condition, wrapped.
    SeguirSiFalla([&] {
        // The parentheses keep an OR inside the condition together when the list dialog later
        // appends " and ..." for a search. Text that already opens with one is left as it is.
        if (condicionCaller.trimmed().size() > 1 && !condicionCaller.startsWith(QLatin1Char('(')))
            condicionCaller = QStringLiteral(" (") + condicionCaller + QStringLiteral(") ");
    });

    // 3. Row cap.
    int tope = 1000;
    SeguirSiFalla([&] {
        const auto n = clsUtilidades::ValorEntero(Cfg(QStringLiteral("TopConsArt")));
        // A cap of 0 counts as not configured and becomes 1000; a failed read leaves the 1000 set
        // above.
        tope = n == 0 ? 1000 : static_cast<int>(n);
    });

    // 4. and 5. The source of the query.
    bool rechazada = false;
    // A return in this block leaves the step, not the method, and the dialog part still follows.
    // That is why a refusal is carried out in `rechazada`.
    SeguirSiFalla([&] {
        // The word anywhere in the text, in any letter case, marks it as a complete statement. It
        // then gets no row cap, definition or search column from here.
        if (consulta.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
            SeguirSiFalla([&] {
                if (consulta.contains(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive)) {
                    QString reemplazada;
                    clsUtilidades::ReemplazarTabla(consulta, QStringLiteral("V_MA_ARTICULOS"),
                        QStringLiteral("VT_MA_ARTICULOS"), reemplazada);
                    consulta = reemplazada;
                }
            });
            SeguirSiFalla([&] {
                if (!condicionCaller.trimmed().isEmpty()) {
                    if (!condicionCaller.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
                        condicionCaller = QStringLiteral(" WHERE ") + condicionCaller;
                    // The condition goes at the very end, so a SELECT passed together with a
                    // condition must not already have a WHERE, GROUP BY or ORDER BY of its own.
                    consulta += condicionCaller;
                }
            });
            return;
        }
        // A definitions file that went missing while the program runs: the table is
        // listed by its own columns rather than handing the list a bare name.
        const std::optional<MascaraConsulta> mascara = gUsarMascarasConsultas
            ? MascaraConsulta::Buscar(gRutaMascaraConsultas, consulta)
            : std::nullopt;
        if (!mascara) {
            consulta
                = ArmarSinDefinicion(consulta, campo, condicionCaller, sentenciaOpcional, tope);
            return;
        }
        const QString tabla = mascara->TablaLimpia();
        QString columnas;
        SeguirSiFalla([&] {
            // The definition separates its fields with bars: "|Codigo|Nombre|" becomes
            // ",Codigo,Nombre," and, after both ends are cut, "Codigo,Nombre".
            columnas = clsUtilidades::Reemplazar(
                mascara->Campos, QStringLiteral("|"), QStringLiteral(","))
                           .trimmed();
            if (columnas.startsWith(QLatin1Char(',')))
                columnas.remove(0, 1);
            if (columnas.endsWith(QLatin1Char(',')))
                columnas.chop(1);
            if (columnas.isEmpty())
                columnas = QStringLiteral("*");
        });
        if (campo.isEmpty()) {
            // Without a search column from the caller the definition must name at least two
            // columns. A single one, or the "*" put in for none, is refused.
            if (!columnas.contains(QLatin1Char(','))) {
                Dialogos().MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                    vb::OKOnly, QStringLiteral("Aviso al operador"));
                rechazada = true;
                return;
            }
            campo = columnas.section(QLatin1Char(','), 0, 0);
        }
        QString condicion = mascara->FiltroLimpio();
        // One condition is used, not a combination: the definition's filter comes first, then the
        // caller's, and last the default that leaves out withdrawn rows.
        if (condicion.isEmpty() && !condicionCaller.trimmed().isEmpty())
            condicion = condicionCaller;
        QString tablaConsulta = tabla;
        QString defecto;
        if (Igual(tabla, "VT_PROVEEDORES") || Igual(tabla, "VT_CLIENTES")) {
            defecto = QStringLiteral("Dada_De_Baja = 0");
        } else if (Igual(tabla, "V_MA_ARTICULOS")) {
            tablaConsulta = QStringLiteral("VT_MA_ARTICULOS");
            defecto = QStringLiteral("SUSPENDIDO = 0");
        }
        if (condicion.isEmpty())
            condicion = defecto;
        const QString donde = condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ");
        if (!campo.isEmpty())
            consulta = QStringLiteral("SELECT TOP ") + QString::number(tope) + QLatin1Char(' ')
                + columnas + QStringLiteral(" FROM ") + tablaConsulta
                + QStringLiteral("  with(nolock) ") + donde + condicion
                + QStringLiteral(" ORDER BY ") + campo;
        else
            consulta = QStringLiteral("SELECT TOP ") + QString::number(tope) + QLatin1Char(' ')
                + columnas + QStringLiteral(" FROM ") + tablaConsulta
                + QStringLiteral(" with(nolock) ") + donde + condicion;
    });
    if (rechazada) {
        // The refusal hands back nothing: the previous lookup's values must not pass for
        // this one's choice.
        ValorDevuelto.clear();
        Valores.clear();
        Cantidades.clear();
        return;
    }

    // 7. The tree dialog when asked for, else the list dialog.
    sentencia_ = consulta;
    if (treeView) {
        // The tree takes the statement, the returned column and the check mode; the search key,
        // the default values and the further column names have no part in it.
        Lib_FrmCons3Tree arbol;
        SeguirSiFalla([&] {
            arbol.Sql = consulta;
            arbol.CampoDevuelto = CampoDevuelto;
            arbol.CheckBoxes = Checks;
        });
        Valores.clear();
        SeguirSiFalla([&] { arbol.Form_Load(); });
        SeguirSiFalla([&] { Dialogos().EjecutarDialogo(arbol); });
        SeguirSiFalla([&] {
            ValorDevuelto = arbol.ValorDevuelto;
            Valores = arbol.Valores;
        });
        Checks = false;
        CampoDevuelto.clear();
        if (cmpsDevueltos)
            cmpsDevueltos->clear();
        return;
    }
    auto dialogo = std::make_unique<Lib_FrmCons3>();
    SeguirSiFalla([&] {
        dialogo->StkNivel1 = StkNivel1;
        dialogo->StkNivel2 = StkNivel2;
        dialogo->StkNivel3 = StkNivel3;
        dialogo->StkNivel4 = StkNivel4;
        dialogo->MuestraStock = MuestraStock;
        dialogo->CfgUsaConsultaLIKE = usaConsultaLike_;
        // A statement with its own ORDER BY keeps the server's row order; otherwise the list sorts
        // the rows itself.
        dialogo->OrdenarPorLwv = !consulta.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive);
        dialogo->FiltroInicial = clave;
        dialogo->CampoBusqueda = campo;
        if (gConnString.isEmpty())
            gConnString = Sesion::Actual().gBD().CadenaConexion();
        dialogo->Sql = consulta;
        dialogo->gConnString = gConnString;
        dialogo->CampoDevuelto = CampoDevuelto;
        dialogo->CheckBoxes = Checks;
        dialogo->UsaCantidades = UsaCantidades;
        dialogo->ValoresDefault = valoresDefault;
        dialogo->GrabarCfg = GrabarCfg;
    });
    Valores.clear();
    Cantidades.clear();
    SeguirSiFalla([&] {
        dialogo->CmpsDevueltos = cmpsDevueltos ? *cmpsDevueltos : QStringList();
        // The flag tells "no list given" from "an empty list given", which the copied list alone
        // cannot show.
        dialogo->HayCmpsDevueltos = cmpsDevueltos != nullptr;
        dialogo->Valores.clear();
        dialogo->Cantidades.clear();
    });
    // Rows that ValoresDefault checks while loading stay checked.
    SeguirSiFalla([&] { dialogo->Form_Load(); });
    SeguirSiFalla([&] { Dialogos().EjecutarDialogo(*dialogo); });
    Checks = false;
    SeguirSiFalla([&] {
        // Copied without asking how the dialog ended: its cancel path empties Valores and
        // ValorDevuelto, so a cancelled lookup brings back nothing.
        Valores = dialogo->Valores;
        Cantidades = dialogo->Cantidades;
        ValorDevuelto = dialogo->ValorDevuelto;
        dialogo->CampoDevuelto.clear();
    });

    // 8. Wrap-up: the one-shot members are cleared.
    CampoDevuelto.clear();
    if (cmpsDevueltos)
        cmpsDevueltos->clear();
    SeguirSiFalla([&] {
        dialogo->Valores.clear();
        dialogo->Cantidades.clear();
        // Called by hand once the results are out, because it stores the column widths and then
        // clears the list.
        dialogo->Form_Unload();
    });
}
