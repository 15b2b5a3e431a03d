#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What a card's magnetic stripe (its first track, typed into the card-number field) says:
// "%B" + number + "&" + holder + "&" + rest. Not a card read, or a number of one
// character or none: nullopt. Without a second "&" the holder is the rest of the text.
struct LecturaTarjeta
{
    QString numero;
    QString titular;
};
std::optional<LecturaTarjeta> LeerBandaTarjeta(const QString &texto);

// "Datos Tarjeta de Crédito": card number, coupon, instalments, authorisation and
// observations of a card payment. Opened through PideDatosTarjetaCredito.
class FrmDatosTarjeta : public QDialog
{
    Q_OBJECT

public:
    explicit FrmDatosTarjeta(QWidget *padre = nullptr);

    QString pCodigoCta;
    QString pDescripcionCta;
    QString SocioNro;
    QString CuponNro;
    QString Cuotas;
    QString Autorizacion;
    QString Observaciones;

    void Form_Load();
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    // The per-field validation: no rule in this dialog.
    bool CampoValida(QWidget *campo);
    // The one-line field with that DataField (nullptr for the observations).
    QLineEdit *Campo(const QString &dataField) const;
    // The observations: a multi-line box with a vertical scroll bar, where Enter starts a
    // new line.
    QPlainTextEdit *CampoObservaciones() const;

    QLabel *lblTarjeta = nullptr;
    std::vector<QWidget *> txtFields; // SOCIO, CUPONNRO, CUOTAS, AUTORIZACION, OBSERVACIONES
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Esc cancels wherever the focus is (a button too).
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Aceptar();
    void Cancelar();
};

void PideDatosTarjetaCredito(const QString &codigoCuenta, const QString &descripcionCuenta,
    QString &socio, QString &cupon, QString &cuotas, QString &autorizacion, QString &observaciones);
