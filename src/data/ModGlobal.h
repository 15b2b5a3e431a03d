#pragma once

#include "Moneda.h"

#include <QString>
#include <QStringList>

class Recordset;

// What the article search reads besides the session settings: the weighing-scale
// template and the decimals of label values (no start-up step fills them: no template,
// divisor 1), and the names of the suite's article-card and sales-entry programs the
// running program is compared with (none by default: this program is neither).
struct EstadoBusquedaArticulo
{
    QString gPlantillaBalanza;
    QString gDecimalesBalanza;
    QStringList programasFichaArticulo;
    QStringList programasVenta;
};

// Finds one article from what was typed or scanned into a code field: the id, the
// barcode, an alternative or package barcode, the supplier's own code, or a scale label.
// A quantity prefix ("3*code") and, with automatic batches on, a batch prefix
// ("125A<code>") are stripped first. True when an article was found; the by-reference
// arguments come back as the search left them. `rsArticulo` may be null (a recordset of
// its own is used). Every value reaches the SQL through FormatoSql. A run-time error goes
// to RegistraError under "ExisteArticulo": retry, go on with the next query, or leave
// (then the result is False).
bool ExisteArticulo(QString &CodigoArticulo, Recordset *RsArticulo, bool SoloLectura,
    bool &PorCodigoBarra, QString &DescripcionArticulo, const QString &CuentaProv,
    QString &UnidadBase, const QString &ListaPrecios, double &CantidadArticulo,
    Moneda &ImporteEtiqueta, QString &LoteArticulo, const QString &TipoComprobante,
    int &ModoUnidadNegocio);

// The name other screens give the same search.
inline bool BuscarArticulo(QString &CodigoArticulo, Recordset *RsArticulo, bool SoloLectura,
    bool &PorCodigoBarra, QString &DescripcionArticulo, const QString &CuentaProv,
    QString &UnidadBase, const QString &ListaPrecios, double &CantidadArticulo,
    Moneda &ImporteEtiqueta, QString &LoteArticulo, const QString &TipoComprobante,
    int &ModoUnidadNegocio)
{
    return ExisteArticulo(CodigoArticulo, RsArticulo, SoloLectura, PorCodigoBarra,
        DescripcionArticulo, CuentaProv, UnidadBase, ListaPrecios, CantidadArticulo,
        ImporteEtiqueta, LoteArticulo, TipoComprobante, ModoUnidadNegocio);
}
