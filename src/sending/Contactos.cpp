/*
 * Looks up and saves mail contacts through the session's database connection. Lookups by address
 * read a view or MA_CONTACTOS and close their recordset before returning. GrabarContacto works as
 * a chain of named steps that share local variables: it searches the address, finds the id, writes
 * the contact, reads the id again and then writes the account link. The order matters, because
 * each step relies on what the earlier ones found.
 */
#include "Contactos.h"

#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ScriptTransaccion.h"
#include "SentenciasSql.h"
#include "Sesion.h"
#include "clsUtilidades.h"

namespace {

clsAccesoDatos &Bd()
{
    return Sesion::Actual().gBD();
}

QString Texto(const Recordset &rs, const char *columna)
{
    return clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(columna))).toString();
}

// The alias Nombre_y_Apellido is the name BuscarContacto reads the column by, so the two must
// change together.
QString ConsultaVtEmail(const QString &condicion)
{
    return QStringLiteral("select Contacto as Nombre_y_Apellido, Cargo, Telefono, email  from "
                          "vt_e_mail where ")
        + condicion;
}

// Shared by the search for a link and its update, so both address the same row.
QString CondicionEnlace(int id, const QString &cuenta)
{
    return QStringLiteral("IDCONTACTO = ") + QString::number(id) + QStringLiteral(" AND CUENTA = ")
        + Bd().FormatoSql(cuenta);
}

} // namespace

std::optional<DatosContacto> BuscarContacto(const QString &email)
{
    const QString direccion = clsUtilidades::RecortarBlancos(email);
    if (direccion.isEmpty())
        return std::nullopt;
    auto &bd = Bd();
    Recordset rs;
    bd.AbrirRecordset(
        ConsultaVtEmail(QStringLiteral("email = ") + bd.FormatoSql(direccion)), rs, nullptr, 0, 1);
    std::optional<DatosContacto> r;
    // Only the first row is used when several share the address; without a row the result stays
    // nullopt.
    if (!rs.Eof())
        r = DatosContacto{
            Texto(rs, "Nombre_y_Apellido"), Texto(rs, "Cargo"), Texto(rs, "Telefono")};
    bd.CerrarRecordset(rs);
    return r;
}

int ObtenerIdContacto(const QString &para, const QString &email)
{
    auto &bd = Bd();
    Recordset rs;
    // There is no ORDER BY, so when several rows match either address the server decides which one
    // comes first.
    bd.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM MA_CONTACTOS where email = ")
            + bd.FormatoSql(clsUtilidades::RecortarBlancos(para)) + QStringLiteral(" or email = ")
            + bd.FormatoSql(clsUtilidades::RecortarBlancos(email)),
        rs, nullptr, 2, 3);
    int id = 0;
    // With no row the id stays 0, which callers must take as not found.
    if (!rs.Eof())
        id = static_cast<int>(clsUtilidades::ValorEntero(rs.Valor(QStringLiteral("IdContacto"))));
    bd.CerrarRecordset(rs);
    return id;
}

void GrabarContacto(const QString &para, const QString &email, const DatosContacto &datos,
    const QString &cuenta, const QString &nombreCuenta)
{
    const QString elPara = clsUtilidades::RecortarBlancos(para);
    if (elPara.compare(QLatin1String("Seleccion Multiple"), Qt::CaseInsensitive) == 0)
        return;
    // Without any address there is no contact to keep.
    if (elPara.isEmpty() && clsUtilidades::RecortarBlancos(email).isEmpty())
        return;
    auto &bd = Bd();
    // The address to store: the separate one if given, otherwise the "Para" text.
    const QString direccion = email.isEmpty() ? elPara : email;
    const QString laCuenta = clsUtilidades::RecortarBlancos(cuenta);
    // The steps below capture these by reference and pass their findings on through them. A step
    // left with Ignorar leaves them as they stood, and the later steps go on with those values.
    bool existe = false;
    bool listo = false;
    int id = 0;
    bool enlazado = false;
    // Each statement's error goes to the error box under the routine's name: Reintentar runs
    // it again, Ignorar goes on with the next one, any other answer leaves.
    EjecutarPasos(
        {
            {QStringLiteral("Buscar"),
                [&] {
                    Recordset rs;
                    bd.AbrirRecordset(ConsultaVtEmail(QStringLiteral("email = ")
                                          + bd.FormatoSql(elPara) + QStringLiteral(" or email = ")
                                          + bd.FormatoSql(clsUtilidades::RecortarBlancos(email))),
                        rs, nullptr, 0, 1);
                    existe = !rs.Eof();
                    bd.CerrarRecordset(rs);
                    // A known address with no account name needs nothing more, and listo makes
                    // every later step do nothing. With an account name, existe turns the write
                    // into an update; an unknown address becomes an insert.
                    listo = existe && nombreCuenta.isEmpty();
                }},
            {QStringLiteral("Id existente"),
                [&] {
                    // The update in the next step selects its row by this id, so it has to be read
                    // first. A new contact has none yet.
                    if (!listo && existe)
                        id = ObtenerIdContacto(para, email);
                }},
            {QStringLiteral("Contacto"),
                [&] {
                    if (listo)
                        return;
                    QStringList sentencias{QString()};
                    // The fields gather in gCamposSql, which the link step uses too. In both steps
                    // the first field passes true and the rest false, and a retry runs the whole
                    // step again from that first field.
                    AgregaCampoSql(QStringLiteral("Nombre_y_Apellido"), datos.nombre,
                        QStringLiteral("'"), true);
                    AgregaCampoSql(
                        QStringLiteral("Cargo"), datos.cargo, QStringLiteral("'"), false);
                    AgregaCampoSql(
                        QStringLiteral("CELULAR"), datos.telefono, QStringLiteral("'"), false);
                    AgregaCampoSql(QStringLiteral("email"), direccion, QStringLiteral("'"), false);
                    // existe chooses the kind of statement and its condition together: an existing
                    // contact gets a where clause with its id, a new one gets an empty condition.
                    ArmaSentenciaSql(gCamposSql(), sentencias, QStringLiteral("MA_CONTACTOS"),
                        existe,
                        existe ? QStringLiteral(" where idcontacto = ") + QString::number(id)
                               : QString(),
                        false);
                    GActualizarDatoScript(sentencias);
                }},
            {QStringLiteral("Id del contacto"),
                [&] {
                    // The row may be new: its id is read again.
                    if (!listo && !laCuenta.isEmpty())
                        id = ObtenerIdContacto(para, direccion);
                }},
            {QStringLiteral("Enlace buscado"),
                [&] {
                    if (listo || laCuenta.isEmpty())
                        return;
                    Recordset enlaces;
                    bd.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CONTACTOS_CUENTAS WHERE ")
                            + CondicionEnlace(id, laCuenta),
                        enlaces, nullptr, 0, 1);
                    // Decides whether the next step inserts the link or updates the one found.
                    // Without an account both link steps are skipped.
                    enlazado = !enlaces.Eof();
                    bd.CerrarRecordset(enlaces);
                }},
            {QStringLiteral("Enlace"),
                [&] {
                    if (listo || laCuenta.isEmpty())
                        return;
                    QStringList enlace{QString()};
                    AgregaCampoSql(QStringLiteral("IDCONTACTO"), QString::number(id),
                        QStringLiteral("@"), true);
                    AgregaCampoSql(QStringLiteral("CUENTA"), laCuenta, QStringLiteral("'"), false);
                    // An existing link is written again with the same id and account, so saving a
                    // contact twice adds no second link for that pair.
                    ArmaSentenciaSql(gCamposSql(), enlace, QStringLiteral("MA_CONTACTOS_CUENTAS"),
                        enlazado,
                        enlazado ? QStringLiteral(" where ") + CondicionEnlace(id, laCuenta)
                                 : QString(),
                        false);
                    GActualizarDatoScript(enlace);
                }},
        },
        [](const ErrorVB &error, const QString &) {
            // The answer returned here tells EjecutarPasos whether to repeat the step, go on or
            // stop.
            return RegistraError(error, -1, QStringLiteral("GrabarContacto"));
        });
}

void ActualizaContestado(const QString &usuario, const QString &uidl)
{
    // A blank UIDL identifies no mail, so no update is run. The trimmed text serves only for this
    // test; the condition below compares the UIDL as given.
    if (clsUtilidades::RecortarBlancos(uidl).isEmpty())
        return;
    auto &bd = Bd();
    bd.Ejecutar(QStringLiteral("Update V_MA_EMAILMOV set STATUS='HTML',contestadopor=")
        + bd.FormatoSql(clsUtilidades::RecortarBlancos(usuario)) + QStringLiteral(" where uidl=")
        + bd.FormatoSql(uidl));
}
