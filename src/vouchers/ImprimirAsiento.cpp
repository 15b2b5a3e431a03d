/*
 * Prints an accounting entry through the shared report object, on screen or on the printer.
 * FormulaAsiento builds the record selection, and ImprimirAsiento picks the report, sets the
 * destination and starts the run.
 */
#include "ImprimirAsiento.h"

#include "Configuracion.h"
#include "Sesion.h"
#include "clsReportes.h"

namespace {

// The text must read as a number to count as zero: "0" and "0.00" do, while a null or empty period
// does not and so takes the longer formula below.
bool EsCero(const QVariant &periodo)
{
    bool ok = false;
    const double valor = periodo.toString().trimmed().toDouble(&ok);
    return ok && valor == 0;
}

} // namespace

// With a period of zero the voucher's type, branch, number and letter are enough. Otherwise the
// period, month and entry number are added: month "7" and entry " 15 " end the formula with "= 7"
// and "= 15".
QString FormulaAsiento(const QString &tc, const QString &sucursal, const QString &numero,
    const QString &letra, const QString &mesOperativo, const QString &numeroAsiento,
    const QVariant &periodo)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    auto lit = [&](const QVariant &v) { return bd.FormatoSql(v, QStringLiteral("'")); };
    const QString voucher = QStringLiteral("{MV_ASIENTOS.TC} = ") + lit(tc.trimmed())
        + QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") + lit(sucursal.trimmed())
        + QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + lit(numero.trimmed())
        + QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + lit(letra.trimmed());
    if (EsCero(periodo))
        return voucher;
    // The month and the entry number go in as written: the report component reads them as
    // bare numbers and refuses anything else.
    return QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + lit(periodo) + QStringLiteral(" AND ")
        + voucher + QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + mesOperativo
        + QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + numeroAsiento.trimmed();
}

void ImprimirAsiento(const QString &tc, const QString &sucursal, const QString &numero,
    const QString &letra, const QString &mesOperativo, const QString &numeroAsiento,
    const QVariant &periodo, bool centroCosto, bool pantalla, bool formato80mm)
{
    const QString formula
        = FormulaAsiento(tc, sucursal, numero, letra, mesOperativo, numeroAsiento, periodo);
    clsReportes &reportes = Reportes();
    // Destination and modality are properties of the object Reportes() returns, so they have to be
    // set before Imprimir.
    reportes.Destino = pantalla ? clsReportes::DestinoPantalla() : clsReportes::DestinoImpresora();
    reportes.Modal = true;
    QString archivo = QStringLiteral("Asientos");
    QString subreporte;
    // The cost-centre report wins over the 80 mm one: with both flags set, formato80mm has no
    // effect. It is also the one case here that names a subreport.
    if (centroCosto) {
        archivo = QStringLiteral("AsientoCCosto");
        subreporte = QStringLiteral("AsientoSueldosCC");
    } else if (formato80mm) {
        archivo = QStringLiteral("Asientos_80mm");
    }
    const QString empresa = Cfg(QStringLiteral("NOMBRE"));
    reportes.Imprimir(archivo, {QString()}, formula, Sesion::Actual().gDsn,
        QStringLiteral("EMPRESA = '") + empresa + QLatin1Char('\''),
        QStringLiteral("ENQUEMONEDA = '1'"), {}, {}, {}, subreporte, QString(), QString());
    reportes.Estado = 10;
}
