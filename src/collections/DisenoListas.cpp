/*
 * Lays out the columns of the main window's lists and builds the keys and texts their rows carry.
 * The two column functions empty a list's header set before filling it, so they can be run again;
 * the others only convert values and keep no state between calls. CuerpoClave and PartirClave are
 * the two sides of one fixed-position key, as TextoComprobante and PartirComprobante are of one
 * cell, so each pair has to change together.
 */
#include "DisenoListas.h"

#include "AnchoColumnas.h"
#include "Formatos.h"
#include "FormatosVentana.h"
#include "ListaVista.h"
#include "clsUtilidades.h"

namespace {

// A column n "X" wide in the list's font; the date column at least as wide as a date and
// time (with the row's check box where the list has them), so the whole text shows.
int AnchoColumna(const ListaVista &lista, const char *clave, int caracteres)
{
    const int ancho = lista.AnchoX(caracteres);
    return qstrcmp(clave, "Fecha") == 0
        ? AnchoColumnas::ConFechaHora(lista, ancho, lista.Casillas())
        : ancho;
}

} // namespace

void DisenoListas::Encolumnar(ListaVista &comprobantes, ListaVista &gastos, ListaVista &cobranzas)
{
    struct Columna
    {
        const char *clave;
        const char *titulo;
        // Counted in "X" characters, not pixels; AnchoColumna turns it into a width for the list's
        // font.
        int ancho;
    };
    // The order matters: FilasPlanilla::Agregar fills cells by position (0 is Fecha, 3 Importe, 10
    // Cant_Kg), while later changes to a row find Cobrado and Concepto by key.
    static const Columna deComprobantes[]
        = {{"Fecha", "Fecha", 13}, {"Cliente", "Cliente", 30}, {"TC_SNL", "Comprobante", 16},
            {"Importe", "Importe Original", 15}, {"Pagado", "Pagado", 15}, {"Saldo", "Saldo", 15},
            {"Cobrado", "Cobrado", 15}, {"Concepto", "Concepto", 15}, {"Guia", "Guia", 15},
            {"Cant_Bl", "Cant Bl", 15}, {"Cant_Kg", "Cant Kg", 15}};
    static const Columna deMovimientos[] = {{"Fecha", "Fecha", 13}, {"Concepto", "Concepto", 30},
        {"Importe", "Importe Original", 15}, {"TC_SNL", "Comprobante", 17}};

    comprobantes.LimpiarColumnas();
    for (const auto &c : deComprobantes)
        comprobantes.AgregarColumna(QString::fromUtf8(c.clave), QString::fromUtf8(c.titulo),
            AnchoColumna(comprobantes, c.clave, c.ancho));
    for (ListaVista *lista : {&gastos, &cobranzas}) {
        lista->LimpiarColumnas();
        for (const auto &c : deMovimientos)
            lista->AgregarColumna(QString::fromUtf8(c.clave), QString::fromUtf8(c.titulo),
                AnchoColumna(*lista, c.clave, c.ancho));
    }
}

void DisenoListas::ColumnasResumen(ListaVista &resumen)
{
    static const std::pair<const char *, int> columnas[]
        = {{"Nombre", 3000}, {"Tc", 600}, {"Comprobante", 1500}, {"Fecha", 1100}, {"Cant BL", 1500},
            {"Cant Kg", 1500}, {"Importe", 1500}};
    resumen.LimpiarColumnas();
    // These columns have no key, so the date column is recognised by its caption; changing that
    // caption would lose the extra width.
    for (const auto &[titulo, twips] : columnas) {
        const int ancho = AnchoColumnas::DeTwips(twips, resumen.font());
        // The note's date is shown as it is stored, with its time.
        resumen.AgregarColumna(QString(), QString::fromUtf8(titulo),
            qstrcmp(titulo, "Fecha") == 0 ? AnchoColumnas::ConFechaHora(resumen, ancho) : ancho);
    }
}

QString DisenoListas::CuerpoClave(
    const QString &tc, const QString &idComprobante, const QString &cuenta)
{
    // "FA" becomes "FA" and two blanks, which keeps IdComprobante at a fixed place. leftJustified
    // pads but does not cut, so a type longer than 4 characters would shift all that follows.
    return tc.leftJustified(4, QLatin1Char(' ')) + idComprobante + cuenta;
}

DisenoListas::PartesClave DisenoListas::PartirClave(const QString &clave)
{
    PartesClave partes;
    // Position 0 holds the "d" or "m" prefix, which CuerpoClave does not write, so reading starts
    // at 1.
    partes.tc = clave.mid(1, 4).trimmed();
    partes.idComprobante = clave.mid(5, 13);
    // Takes all that is left, so for an "RN" key the row number comes along with the account.
    partes.cuenta = clave.mid(18);
    return partes;
}

QString DisenoListas::TextoComprobante(const QString &tc, const QString &idComprobante)
{
    return tc.trimmed() + QLatin1Char(' ') + idComprobante;
}

bool DisenoListas::PartirComprobante(const QString &texto, QString &tc, QString &idComprobante)
{
    const int blanco = texto.indexOf(QLatin1Char(' '));
    // Both output texts keep their former values here.
    if (blanco < 0)
        return false;
    tc = texto.left(blanco + 1).trimmed();
    idComprobante = texto.mid(blanco + 1).trimmed();
    return true;
}

QString DisenoListas::TextoCliente(const QString &nombre, const QString &cuenta)
{
    return nombre + QStringLiteral(" (") + cuenta.right(4) + QLatin1Char(')');
}

QString DisenoListas::TextoImporte(const Moneda &importe)
{
    return clsUtilidades::AlinearDerecha(FmtMoneda(importe.ATexto(), 2, true), 15);
}

QString DisenoListas::TextoCantidad(const Moneda &cantidad)
{
    return clsUtilidades::AlinearDerecha(FmtMoneda(cantidad.ATexto(), 0, true), 12);
}

Moneda DisenoListas::ImporteMostrado(const Moneda &importe)
{
    return importe.Redondear(2);
}

QString DisenoListas::TextoImportePlano(const Moneda &importe)
{
    return importe.ATextoLocal();
}

QString DisenoListas::ConceptoCompleto(const QString &cliente, const QString &comprobante)
{
    return cliente + QStringLiteral(" Cob. ") + comprobante;
}

QString DisenoListas::ConceptoCorto(const QString &cliente, const QString &comprobante)
{
    // The account digits stand at the end of the cell, so a long name pushes them out of the cut.
    return clsUtilidades::AlinearIzquierda(cliente, 30).trimmed() + QStringLiteral(" Cob. ")
        + comprobante;
}
