/*
 * Stores and reads back a grid's column choice as a row of TA_CONFIG_FORM. ClaveFormulario builds
 * the program key, which callers hand to LeerCampos and GrabaCampos as `formulario`. Reading and
 * deleting share one WHERE builder, and the insert pads its key values the same way, so a saved
 * row is found again. The text of the choice passes through ConsultaGrilla's pair of conversions
 * on its way in and out.
 */
#include "DisenoGrilla.h"

#include "CadenaParametros.h"
#include "ConsultaGrilla.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>

namespace {

constexpr int AnchoFormulario = 100;
constexpr int AnchoClave = 50;

QString Ajustado(const QString &texto, int ancho = AnchoClave)
{
    return clsUtilidades::AlinearIzquierda(texto, ancho);
}

QString Condicion(const clsAccesoDatos &bd, const QString &formulario, const QString &usuario)
{
    return QStringLiteral(" WHERE FORMULARIO = ")
        + bd.FormatoSql(Ajustado(formulario, AnchoFormulario)) + QStringLiteral(" AND USUARIO= ")
        + bd.FormatoSql(Ajustado(usuario)) + QStringLiteral(" and Nombre = ")
        + bd.FormatoSql(Ajustado(QStringLiteral("@QVDBGRID")));
}

} // namespace

QString DisenoGrilla::ClaveFormulario(const QString &ejecutable, const QString &lineaComando)
{
    QString clave = CadenaParametros::SinPassword(ejecutable + lineaComando);
    auto &s = Sesion::Actual();
    // remove() drops every occurrence, so a one-letter value would strip that letter from the
    // whole key; hence the minimum of four characters, blanks at the ends not counted. The cut to
    // 100 characters comes last, or half a password could stay at the edge.
    for (const QString &secreto : {s.gPassword, s.gBD().Clave})
        if (secreto.trimmed().size() >= 4)
            clave.remove(secreto);
    return Ajustado(clave, AnchoFormulario);
}

QString DisenoGrilla::ClaveFormularioPrograma()
{
    return ClaveFormulario(
        Sesion::NombreEjecutable(), QCoreApplication::arguments().mid(1).join(u' '));
}

std::optional<QString> DisenoGrilla::LeerCampos(
    clsAccesoDatos &bd, const QString &formulario, const QString &usuario)
{
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("SELECT * FROM TA_CONFIG_FORM") + Condicion(bd, formulario, usuario), rs);
    std::optional<QString> valor;
    // A row that exists gives a value even when its text is empty; nullopt is kept for no row.
    if (!rs.Eof())
        valor = ConsultaGrilla::DesdeValorGuardado(
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Valor"))).toString());
    bd.CerrarRecordset(rs);
    return valor;
}

bool DisenoGrilla::GrabaCampos(
    clsAccesoDatos &bd, const QString &formulario, const QString &usuario, const QString &camposSel)
{
    const QString borrar
        = QStringLiteral("DELETE TA_CONFIG_FORM") + Condicion(bd, formulario, usuario);
    // NOMBRE must be the text Condicion looks for, or the next save would not delete this row.
    const QString insertar
        = QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,"
                         "PROPIEDAD,DATAFIELD,VALOR) VALUES (")
        + bd.FormatoSql(Ajustado(formulario, AnchoFormulario)) + u','
        + bd.FormatoSql(Ajustado(usuario)) + u','
        + bd.FormatoSql(Ajustado(QStringLiteral("@QvDbGrid"))) + u','
        + bd.FormatoSql(Ajustado(QStringLiteral("@QVDBGRID"))) + u','
        + bd.FormatoSql(Ajustado(QStringLiteral("CamposSel"))) + u','
        + bd.FormatoSql(Ajustado(QStringLiteral("@QvDbGrid"))) + u','
        + bd.FormatoSql(ConsultaGrilla::ValorGuardado(camposSel)) + u')';
    auto &cn = bd.Conexion();
    // Inside a caller's transaction the two statements join it, and the commit or rollback stays
    // with the caller: after false the delete may still be pending there.
    if (cn.EnTransaccion())
        return bd.Ejecutar(borrar) && bd.Ejecutar(insertar);
    if (!bd.Ejecutar(QStringLiteral("BEGIN TRANSACTION")))
        return false;
    const bool bien = bd.Ejecutar(borrar) && bd.Ejecutar(insertar);
    bd.Ejecutar(
        bien ? QStringLiteral("COMMIT TRANSACTION") : QStringLiteral("ROLLBACK TRANSACTION"));
    return bien;
}
