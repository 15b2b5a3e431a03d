/*
 * Looks up one account and answers in three steps that share the recordset and the flag telling
 * whether a row was found. The read sets that flag, and the other two do nothing without it. The
 * BIENES flag and the depreciation accounts are read in separate steps, so going on after an error
 * in the first still fills in the accounts.
 */
#include "BienesDeUso.h"

#include "ErrorVB.h"
#include "Formatos.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

bool EsBiendeUso(
    const QString &cuenta, QString &depreciacionAcumulada, QString &depreciacionEjercicio)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bool bienes = false;
    bool existe = false;
    // The one-character string holds a NUL, the character to strip. Trimming comes second, so
    // blanks that stood next to a NUL at either end go too.
    const QString codigo = clsUtilidades::QuitarCaracteres(cuenta, QString(QChar(0))).trimmed();
    EjecutarPasos(
        {
            {QStringLiteral("leer"),
                [&] {
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT BIENES, Codigo_Deprec_Acumulada, "
                                       "Codigo_Deprec_Ejercicio FROM MA_CUENTAS WHERE CODIGO = ")
                            + bd.FormatoSql(codigo),
                        rs);
                    // Stays false if the query raises an error, and the later steps are then
                    // skipped.
                    existe = rs.Abierto() && !rs.Eof();
                    // The accounts are emptied only when the query ran and found no row; after a
                    // failed query they keep the caller's contents.
                    if (!existe) {
                        depreciacionAcumulada.clear();
                        depreciacionEjercicio.clear();
                    }
                }},
            {QStringLiteral("bienes"),
                [&] {
                    if (!existe)
                        return;
                    const QVariant v = rs.Valor(QStringLiteral("BIENES"));
                    // A null BIENES is raised as an error, not taken as "no", so the operator is
                    // told which account lacks the setting.
                    if (v.isNull())
                        throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                            QStringLiteral("La cuenta %1 no dice si es un bien de uso").arg(codigo),
                            QStringLiteral("UsaBienesDeUso"));
                    bienes = ValorLogico(v, false);
                }},
            {QStringLiteral("cuentas"),
                [&] {
                    if (!existe)
                        return;
                    depreciacionAcumulada = clsUtilidades::ValorCampo(
                        rs.Valor(QStringLiteral("Codigo_Deprec_Acumulada")))
                                                .toString();
                    depreciacionEjercicio = clsUtilidades::ValorCampo(
                        rs.Valor(QStringLiteral("Codigo_Deprec_Ejercicio")))
                                                .toString();
                }},
        },
        [&](const ErrorVB &e, const QString &) {
            return bd.MostrarError(e, -1, QStringLiteral("UsaBienesDeUso"));
        });
    // Still false if the account was not found or its BIENES could not be read.
    return bienes;
}
