#pragma once

#include "ClienteProductInfo.h"
#include "GrabacionArticulo.h"
#include "Moneda.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

// The article screen "Articulos": creates an article straight from its barcode, or loads
// and updates the stored article the barcode names. A caller sets the public members,
// calls Cargar (and PonerCodigo to start with a barcode), shows it modally and reads
// pAceptar and CodArtNuevo back.
class FrmArtAlta : public QDialog
{
public:
    explicit FrmArtAlta(QWidget *padre = nullptr);
    ~FrmArtAlta() override;

    // --- The caller's contract ---
    bool pAceptar = false; // true only when F2 recorded the article
    QString CodArtNuevo; // after F2: the code of the article recorded (trimmed)
    QString pIdLista;
    bool DesdeConsulta = false;
    bool AutoSearch = false, pOnlySearch = false, pAccept = false;
    QString EANToSearh, pEAN;
    QString pDescription, pDescriptionBrand, pDescriptionUnitOfMeasurement, pImageLinkToDownload,
        pImageName;
    // The product-information client: URL_SERVICE, API_KEY and the fields of its last answer.
    ClienteProductInfo Cliente;

    // The load of the screen (settings, options, price list).
    void Cargar();
    void inicializa();
    void PonerCodigo();

    // --- Operations of the screen ---
    void CampoValida(int indice);
    void VerRelacion();
    void AsignarDatos(Recordset &rsArticulo);
    bool AsignarFoto(const QString &ruta);
    QString ObtenerDescMaestra2025(
        const QString &Codigo, bool &pError, QString &Mensaje, bool llenarlist);
    QString ObtenerDescMaestra(const QString &Codigo, bool &pError, QString &Mensaje);
    void DescargarImagen();
    void Escalar_Imagen();
    void PerformSearch(const QString &) { }
    void CmdAlta_Click();
    void CmdCancelar_Click();
    void CmdMaestro_Click();
    void Consultar();

    // --- Controls ---
    std::vector<QLineEdit *> txtFields;
    std::vector<QLineEdit *> TxtDesc;
    std::vector<QLabel *> lblDesc;
    std::vector<QCheckBox *> ChkFields;
    QCheckBox *ChkLimpiar, *ChkControlPrecios, *ChkOrdenDP, *ChkBuscarImagen, *ChkBaseMaestra;
    QPushButton *CmdAlta, *CmdConsultar, *CmdCancelar, *CmdMaestro, *Command1;
    QPushButton *CmdPegar, *CmdBuscar1, *CmdGoogle, *CmdQuitar1;
    QLabel *Label1, *Label3, *Label9, *lbRubro4, *LblLista, *lblPreciosIva, *LblProceso,
        *lblMensaje;
    QLabel *PicLogo;
    QTreeWidget *ListView1;
    QImage imglogo; // the picture as loaded

    // The box of a DataField (any letter case), or nullptr.
    QLineEdit *Caja(const QString &dataField) const;
    QLineEdit *Descripcion(const QString &dataField) const;
    QLabel *Etiqueta(const QString &dataField) const;
    QCheckBox *Marca(const QString &dataField) const;
    bool PicLogoTieneImagen() const { return picLogoTiene_; }
    bool HuboError() const { return HuboError_; }
    bool GrabacionEnCurso() const { return grabando_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void ArmarPantalla();
    void Teclas(int keyCode);
    void TeclaEnCaja(int indice, int keyCode);
    void CalculaPrecioUtilidad(const QString &campo, bool desdeUtilidad);
    void CodigoTabla(int indice, const QString &dataField);
    void PesableDelRubro(const QString &codigo);
    void Rechazar(const QString &mensaje);
    void Proceso(const QString &texto, const QString &fondo = {});
    void ArticuloCargado(Recordset &rs);
    // The product service's picture of the barcode, and the commerce icons of its offers.
    void ImagenDelServicio(const QString &Codigo, bool llenarlist);
    void IconosDelServicio();
    // The description boxes of category, brand and unit take their labels' captions.
    void DescripcionesDeEtiquetas();
    PantallaArticulo Pantalla() const;
    void PonerPantalla(const PantallaArticulo &p);
    void LimpiarImagen();
    void GuardarOpciones();
    QString CarpetaCache() const;
    static QString CarpetaTemporalServicio();
    void PintarPrecios();
    void AbrirOferta(QTreeWidgetItem *item);
    void PegarImagen();
    void BuscarImagen();
    void QuitarImagen();
    void BuscarEnWeb();
    bool EsProgramaCompras() const;

    int CampoActual = 0;
    bool HuboError_ = false;
    QString mensaje_;
    bool ArticuloNuevo = false;
    bool ArticuloExiste = false;
    Moneda TasaIvaActual, PrecioActual, CostoActual, UtilidadActual;
    QString ClasePrecio = QStringLiteral("1");
    bool grabando_ = false; // F2 under way (the busy guard of the save)
    bool Grabando = false; // set by F2, cleared by inicializa
    bool MaestroConIva = false;
    bool EsRetail = false;
    QString CarpetaImagenes;
    int LargoCodigo = 5;
    bool picLogoTiene_ = false;
    bool validando_ = false;
    bool cargando_ = false;
    std::vector<bool> validarAlSalir_;
    QHash<QString, QIcon> iconos_;
    bool refrescoDeCargado_ = false; // the lookup refreshes the prices of a loaded article
};
