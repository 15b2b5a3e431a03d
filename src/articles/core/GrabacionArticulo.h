#pragma once

#include "Moneda.h"

#include <QString>
#include <QStringList>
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
    // The save's mode: the article of the "IdArticulo" box is on file (its row is updated and
    // its price row of the list written), or it is new (its row is inserted, the unit
    // equivalences shared with every article are copied to it and its price row follows in a
    // second transaction). Neither: only the picture and the automatic barcode of a stored
    // row.
    bool ArticuloExiste = true;
    bool ArticuloNuevo = false;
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

struct ResultadoGrabacionArticulo
{
    bool grabado = false;
    QString codigo; // the article recorded, width 25
    bool creado = false; // the save created the article (not the update of one on file)
};

// An amount typed into a box: blank is 0; nullopt when the text is no number.
std::optional<Moneda> ImporteDeCaja(const QString &texto);
// The operator's mistake in the boxes that a save cannot take (an amount that is no
// number), in Spanish; empty when none.
QString ErrorImportes(const PantallaArticulo &p);

// The save of the article screen (F2): a barcode on file, or without a barcode a
// description on file, updates that article; anything else creates one with the next free
// code. Every value reaches the SQL through FormatoSql; every change of the article, its
// price row and its barcode is replicated to the group's other databases. A refusal is
// shown and gives grabado false: nothing is reported as recorded that was not.
class GrabacionArticulo
{
public:
    // One statement of a save, run under the save's error box: false when the operator's
    // answer ends the save. Retry runs that statement again, Ignore goes on with the next.
    using Sentencia = std::function<bool(const std::function<void()> &)>;

    GrabacionArticulo(clsAccesoDatos &bd, AjustesArticulo ajustes);

    // Lets the event loop run during the code searches (the screen guards against a second
    // save meanwhile).
    std::function<void()> Ceder;
    // The process line of the screen.
    std::function<void(const QString &)> Progreso;
    // The "IdArticulo" box, which shows the codes the free-code search passes by.
    std::function<void(const QString &)> MostrarCodigo;

    ResultadoGrabacionArticulo AltaArticulos(PantallaArticulo &p);
    // The article of the "IdArticulo" box, in the mode its flags give.
    ResultadoGrabacionArticulo ActualizarDatos(PantallaArticulo &p);

    // The next free generated code (digits only, not padded) above the highest one.
    QString NuevoCodigo();

    // The box a save's failure left the operator to correct (by DataField).
    std::function<void(const QString &)> Enfocar;

private:
    // One step of a creation: a run-time error goes to the error box under "AltaArticulos";
    // 4 runs the step again, 5 goes on with the next one (`ignorado` set), any other answer
    // ends the creation (false).
    bool PasoAlta(const std::function<void()> &cuerpo, bool *ignorado = nullptr);
    // The same for a step of an update, asked under the box `campo`; an answer that ends the
    // update puts the focus on that box (not Abort).
    bool PasoActualizacion(const QString &campo, const std::function<void()> &cuerpo);
    // The code search, each read and test its own statement (nullopt: the save ends).
    std::optional<QString> NuevoCodigo(const Sentencia &paso);
    bool InsertarArticulo(const PantallaArticulo &p, const QString &codigo25, const QString &barra,
        const QString &descripcion);
    // The new article's row of the list, its price update and its replication (false: the
    // save ends, or the database refused the row: the save is not done).
    bool FilaPrecioAlta(const PantallaArticulo &p, const QString &codigo25,
        const QString &descripcion, const Sentencia &paso);
    // The update's statements: the article's (its update or its insert), the equivalences of
    // a new one and the row of the list of one on file (`conPrecio`: there is such a row).
    bool SentenciasActualizacion(const PantallaArticulo &p, const QString &actualizacion,
        const QString &insercion, const QString &codigo25, QStringList &sentencias, bool &conPrecio,
        const Sentencia &paso);
    // The codes of category, brand and unit and their code-table rows, each lookup and each
    // statement on its own (false: the save ends).
    bool CodigosTablas(PantallaArticulo &p, const Sentencia &paso, bool creacion);
    bool TablaCodigo(const QString &tabla, const QString &columna, const QString &codigo,
        const QString &descripcionCaja, const QString &descripcionGuardada,
        const QString &sinDescripcion, const Sentencia &paso);
    bool HuboErrores(); // shows the first error of the connection
    // The unit equivalences marked for every article that involve the new article's unit,
    // copied to it (each replacing the article's own row of the same two units).
    QStringList CopiasEquivalencias(const QString &codigo25, const QString &unidad4);
    // The new article's row of the list, alone in its own transaction (`escrita`: it was
    // written; false: the save ends).
    bool FilaPrecioNueva(
        const PantallaArticulo &p, const QString &codigo25, bool &escrita, const Sentencia &paso);
    // Forgets the stored picture that a refused or failed save left behind.
    void OlvidarImagen(const QString &nombre, const QString &guardada, const QString &codigo25);
    QString ProximoCodigoLibre(const QString &candidato);
    void GuardarImagen(PantallaArticulo &p, const QString &codigo25);
    void ReplicarArticulo(const QString &codigo25);
    void ReplicarPrecio(const QString &codigo25);
    QString NombreLista() const;
    void Avisar(const QString &texto);
    // Literals of a box's text; a blank box is NULL.
    QString LiteralImporte(const QString &t) const;
    // The amount of a box as the price rows take their prices: a blank box is 0.
    QString LiteralMonto(const QString &t) const;
    QString LiteralTexto(const QString &t) const;
    QString LiteralCodigo(const QString &t, int ancho) const;
    // An article answers to the code (as id, barcode or any other identifier).
    bool CodigoOcupado(const QString &codigo25);

    clsAccesoDatos &bd_;
    AjustesArticulo a_;
};
