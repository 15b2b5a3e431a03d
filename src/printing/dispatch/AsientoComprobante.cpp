/*
 * Finds the accounting entries one voucher posted on a date and prints each of them. The voucher
 * id is cut into its parts, which together with the type and date select rows of the entries view
 * through the session's connection. Each row then supplies the month, entry number and period that
 * ImprimirAsiento needs.
 */
#include "AsientoComprobante.h"

#include "ImprimirAsiento.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QDate>

void ImprimeAsientoComprobante(
    const QString &tc, const QString &idComprobante, const QString &fecha, bool centroCosto)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    // The id is read by fixed positions: "000100001234A" gives branch "0001", number "00001234"
    // and letter "A". An id that is too short leaves the later parts short or empty.
    const QString sucursal = idComprobante.mid(0, 4);
    const QString numero = idComprobante.mid(4, 8);
    const QString letra = idComprobante.mid(12, 1);
    // A "dd/mm/yyyy" date compares as the engine's date; any other text as it stands.
    const bool esFecha
        = QDate::fromString(fecha.trimmed().left(10), QStringLiteral("dd/MM/yyyy")).isValid();
    const QString literalFecha
        = esFecha ? bd.FormatoSqlFecha(fecha.trimmed()) : bd.FormatoSql(fecha);
    Recordset rs;
    // The grouping folds the rows of one entry into a single row, so an entry with five lines is
    // printed once.
    bd.AbrirRecordset(
        QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO "
                       "FROM @ADMIN_MV_ASIENTOS with(nolock) WHERE TC=")
            + bd.FormatoSql(tc) + QStringLiteral(" AND SUCURSAL=") + bd.FormatoSql(sucursal)
            + QStringLiteral(" AND NUMERO=") + bd.FormatoSql(numero) + QStringLiteral(" AND LETRA=")
            + bd.FormatoSql(letra) + QStringLiteral(" AND FECHA=") + literalFecha
            + QStringLiteral(" GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],"
                             "MES_OPERATIVO,PERIODO"),
        rs);
    while (!rs.Eof()) {
        ImprimirAsiento(tc, sucursal, numero, letra,
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Mes_Operativo"))).toString(),
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("numero asiento"))).toString(),
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Periodo"))), centroCosto, true,
            false);
        rs.MoveNext();
    }
    bd.CerrarRecordset(rs);
}
