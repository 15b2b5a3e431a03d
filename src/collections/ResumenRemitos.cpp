/*
 * Reads a trip's delivery notes into a list and adds up the bundles and kilograms of single
 * vouchers. The list is filled from one grouped query keyed by the guide, which finds the notes
 * through the VJ rows of MV_APLICACION. The quantities come from a separate query of
 * V_MV_CpteInsumos, summed here line by line, and ObtenerCantBlYkG picks one of the two sums. The
 * class holds a reference to the connection, which must outlive it.
 */
#include "ResumenRemitos.h"

#include "DisenoListas.h"
#include "Formatos.h"
#include "FormatosVentana.h"
#include "ListaVista.h"
#include "Recordset.h"
#include "UnidadesVB.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QBrush>

// IMPORTE is part of the grouping, so lines of one note with different amounts come out as
// separate rows: two lines of 100 and one of 250 give a row for 100, with the quantities of both
// lines added, and a row for 250.
QString ResumenRemitos::Sql(const QString &guia) const
{
    return QStringLiteral(
               " SELECT b.IDComprobante AS GuiaCarga,a.NOMBRE,a.TC,a.IDCOMPROBANTE,a.FECHA,"
               "SUM(c.CANT_BL) AS CANT_BL,SUM(c.CANT_KG) AS CANT_KG,C.IMPORTE AS Importe FROM "
               "V_MV_Cpte a")
        + QStringLiteral(" INNER JOIN MV_APLICACION b ON a.TC = b.TCO_ORIGEN AND a.IDCOMPROBANTE "
                         "= b.IDComprobante_Origen")
        + QStringLiteral(" INNER JOIN V_MV_CpteInsumos c ON a.tc = c.tc AND a.idcomprobante = "
                         "c.idcomprobante ")
        + QStringLiteral(" where a.TC = 'rm' and   b.TC = 'VJ' and b.IDComprobante  = ")
        + bd_.FormatoSql(guia, QStringLiteral("'")) + QStringLiteral(" ")
        + QStringLiteral(" GROUP BY b.IDComprobante, a.NOMBRE, a.TC, a.IDCOMPROBANTE, a.FECHA, "
                         "C.IMPORTE");
}

void ResumenRemitos::CargarDetalle(ListaVista &lista, const QString &guia) const
{
    lista.LimpiarFilas();
    DisenoListas::ColumnasResumen(lista);
    Recordset rs;
    bd_.AbrirRecordset(Sql(guia), rs);
    // VB colour values hold blue in the third byte from the right, so this is pure blue.
    const QBrush azul(UnidadesVB::Color(0x00FF0000));
    int contador = 0;
    while (!rs.Eof()) {
        const QString tc = TextoValor(rs.Valor(QStringLiteral("TC")));
        auto *fila = lista.AgregarFila(
            QString::number(++contador), TextoValor(rs.Valor(QStringLiteral("NOMBRE"))));
        lista.SetSubItem(fila, 1, tc);
        lista.SetSubItem(fila, 2, TextoValor(rs.Valor(QStringLiteral("IDCOMPROBANTE"))));
        lista.SetSubItem(fila, 3, TextoValor(rs.Valor(QStringLiteral("FECHA"))));
        const auto cantidad = [&](const char *campo) {
            return clsUtilidades::AlinearDerecha(
                FmtMoneda(clsUtilidades::ValorMoneda(rs.Valor(QString::fromUtf8(campo))).ATexto(),
                    0, true),
                12);
        };
        lista.SetSubItem(fila, 4, cantidad("CANT_BL"));
        lista.SetSubItem(fila, 5, cantidad("CANT_KG"));
        lista.SetSubItem(fila, 6,
            clsUtilidades::AlinearDerecha(
                FmtMoneda(clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Importe"))).ATexto(),
                    2, true),
                12));
        if (tc.trimmed().compare(QStringLiteral("RM"), Qt::CaseInsensitive) == 0)
            for (int i = 1; i <= 6; ++i)
                fila->setForeground(i, azul);
        rs.MoveNext();
    }
}

std::optional<Moneda> ResumenRemitos::ObtenerCantBlYkG(
    const QString &textoComprobante, bool sumarBultos, bool sumarKilos) const
{
    const Cantidades c = ObtenerCantidades(textoComprobante);
    // Testing bultos covers kilos too, because ObtenerCantidades sets both or neither. If both
    // flags are set, bundles win; with neither, a voucher that has lines gives 0.
    if (!c.bultos)
        return std::nullopt;
    if (sumarBultos)
        return c.bultos;
    if (sumarKilos)
        return c.kilos;
    return Moneda();
}

ResumenRemitos::Cantidades ResumenRemitos::ObtenerCantidades(const QString &textoComprobante) const
{
    // The first blank splits type from id: "RM 000100000042X" gives RM and 000100000042X. A text
    // without a blank names no voucher and yields no sums.
    const int blanco = textoComprobante.indexOf(QLatin1Char(' '));
    if (blanco < 0)
        return {};
    const QString tc = textoComprobante.left(blanco + 1).trimmed();
    const QString id = textoComprobante.mid(blanco).trimmed();
    Recordset rs;
    try {
        // The values are bound, so that the statement is prepared once for every voucher.
        bd_.Conexion().AbrirConsultaLectura(
            QStringLiteral("select CANT_BL, CANT_KG, IDCOMPROBANTE  from V_MV_CpteInsumos where "
                           "idcomprobante = ? and tc = ?"),
            {id, tc}, rs);
    } catch (const ErrorVB &) {
        // A voucher whose lines cannot be read shows no quantity, as one without lines.
        return {Moneda(), Moneda()};
    }
    // Empty sums let the caller tell a voucher without lines from one whose lines add up to 0.
    if (rs.Eof())
        return {};
    Moneda bultos, kilos;
    // A null line adds nothing; a line too large to add leaves the sum as it was.
    const auto sumar = [&](Moneda &suma, const QString &campo) {
        const QVariant valor = rs.Valor(campo);
        if (valor.isNull())
            return;
        // The catch is per value, so one amount that fails does not stop the sum, and the other
        // quantity of the same line is still counted.
        try {
            suma += clsUtilidades::ValorMoneda(valor);
        } catch (const ErrorVB &) { }
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        sumar(bultos, QStringLiteral("CANT_BL"));
        sumar(kilos, QStringLiteral("CANT_KG"));
    }
    return {bultos, kilos};
}
