#pragma once

#include "Moneda.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class clsAccesoDatos;

// What the article screen holds when it is saved: the texts of its boxes by DataField, the
// descriptions typed beside the three coded boxes, the stored descriptions its labels show,
// the two flags and whether a picture is on screen.
struct PantallaArticulo
{
    QString IdArticulo, Descripcion, Precio, IdUnidad, IdRubro, IdTipo, IdFamilia, Costo, Codigo,
        TasaIVA, Utl_P1, CodigoArtProveedor, CuentaProveedor, RutaImagen;
    QString DescRubro, DescTipo, DescUnidad; // description boxes
    QString LblRubro, LblTipo, LblUnidad; // stored descriptions of the codes shown
    bool Exento = false;
    bool Pesable = false;
    bool TieneImagen = false;
    // The box texts (by DataField in lower case, flags as "0"/"1") as the load of a stored
    // article left them; an update writes only the columns whose box differs.
    QHash<QString, QString> Cargados;
};

// The settings a save reads.
struct AjustesArticulo
{
    bool EsRetail = false;
    bool MaestroConIva = false;
    bool EsCompras = false; // the program runs as the suite's purchases program
    bool CodigoBarraAutomatico = false;
    QString ClasePrecio = QStringLiteral("1"); // "ClasePrecioVenta", "1" when blank
    QString ClaseProveedor; // "ClasePrecioListaProv" ("1" when blank) in retail, else empty
    QString Lista; // "Fond_ListaPR" (empty in the purchases program)
    int LargoCodigo = 5;
    QString CarpetaImagenes; // absolute

    QString TipoLista() const { return EsCompras ? QStringLiteral("C") : QStringLiteral("V"); }
    // From the settings table; the pictures folder and the code width are the screen's.
    static AjustesArticulo Leer(const QString &carpetaImagenes, int largoCodigo, bool esCompras);
};

struct ResultadoGrabacion
{
    bool grabado = false;
    QString codigo; // the article recorded, width 25
};

// An amount typed into a box: blank is 0; nullopt when the text is no number.
std::optional<Moneda> ImporteDeCaja(const QString &texto);
// The operator's mistake in the boxes that a save cannot take (a barcode that is not all
// digits or is too long, an amount that is no number), in Spanish; empty when none.
QString ErrorCodigoBarra(const QString &codigo);
QString ErrorImportes(const PantallaArticulo &p);

// The save of the article screen (F2): a barcode on file, or without a barcode a
// description on file, updates that article; anything else creates one with the next free
// code. Every value reaches the SQL through FormatoSql; every change of the article, its
// price row and its barcode is replicated to the group's other databases. A refusal is
// shown and gives grabado false: nothing is reported as recorded that was not.
class GrabacionArticulo
{
public:
    GrabacionArticulo(clsAccesoDatos &bd, AjustesArticulo ajustes);

    // Lets the event loop run during the code searches (the screen guards against a second
    // save meanwhile).
    std::function<void()> Ceder;
    // The process line of the screen.
    std::function<void(const QString &)> Progreso;

    ResultadoGrabacion AltaArticulos(PantallaArticulo &p);
    // The article of the "IdArticulo" box, on file.
    ResultadoGrabacion ActualizarDatos(PantallaArticulo &p);

    // The next free generated code (digits only, not padded) above the highest one.
    QString NuevoCodigo();

private:
    void CodigosTablas(PantallaArticulo &p);
    void TablaCodigo(const QString &tabla, const QString &columna, const QString &codigo,
        const QString &descripcionCaja, const QString &descripcionGuardada, const QString &tipo);
    bool HuboErrores(); // shows the first error of the connection
    QString ProximoCodigoLibre(const QString &candidato);
    void GuardarImagen(PantallaArticulo &p, const QString &codigo25);
    void Replicar(const QString &codigo25, bool conPrecio);
    QString NombreLista() const;
    void Avisar(const QString &texto);
    // Literals of a box's text; a blank box is NULL.
    QString LiteralImporte(const QString &t) const;
    QString LiteralTexto(const QString &t) const;
    QString LiteralCodigo(const QString &t, int ancho) const;
    // An article answers to the code (as id, barcode or any other identifier).
    bool CodigoOcupado(const QString &codigo25);

    clsAccesoDatos &bd_;
    AjustesArticulo a_;
};
