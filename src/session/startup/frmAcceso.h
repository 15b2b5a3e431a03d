#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Control de Acceso": the modal dialog in which the operator types the user and
// password again after the session start rejected them, and where the database and
// server can be typed, picked from the registered connections ("BASES.TXT"), registered
// and turned into a desktop launcher.
//
// The session start sets the boxes before each showing and reads `aceptar`, the session
// values gUsuario and gPassword (set by "Conectar" to what was typed) and the database
// and server boxes afterwards. The dialog is hidden between tries, never rebuilt.
class frmAcceso : public QDialog
{
    Q_OBJECT

public:
    explicit frmAcceso(QWidget *padre = nullptr);

    // True after "Conectar", false after "Cancelar" (or Esc).
    bool aceptar = false;

    std::vector<QLabel *> Label1; // 0 "AUTENTICACION", 1 "Conexiones registradas", 2 title
    QLabel *Label7 = nullptr; // product family name
    QLabel *Label8 = nullptr; // web address
    QFrame *framAcceso = nullptr;
    QLineEdit *TxtUserId = nullptr;
    QLineEdit *TxtUserPassword = nullptr;
    QLineEdit *TxtDbName = nullptr;
    QLineEdit *TxtServidor = nullptr;
    QComboBox *CboPlataformaDB = nullptr;
    QLineEdit *TxtPuerto = nullptr;
    QListWidget *lstBases = nullptr;
    QPushButton *CmdRegistrar = nullptr;
    QPushButton *CmdLineaComando = nullptr;
    QPushButton *bcAceptar = nullptr;
    QPushButton *bcCancelar = nullptr;
    QFrame *Line1 = nullptr;

    // Esc and the window's close do what "Cancelar" does.
    void reject() override;

    // Runs a command line (a program and its arguments, split as a shell would quote them
    // but never through one) and waits for it to end, the event loop running meanwhile.
    // True when it ran; false, with "Error al ejecutar el comando" in `ErrDevuelto`, when
    // it could not be started. No command of the dialog calls it.
    bool EjecutarCmdRegDB(const QString &Archivo, QString &ErrDevuelto);

    // --- The desktop launcher ---

    // The launcher's path: the desktop folder, the application's title (else the
    // executable's name) and ".desktop".
    static QString RutaAccesoDirecto();
    // One argument of a desktop entry's Exec key, quoted when it holds a reserved
    // character, as the freedesktop Desktop Entry rules ask (before the string escapes of
    // the whole value).
    static QString ArgumentoExec(const QString &argumento);
    // The whole text of a launcher that starts `programa` with `argumentos`.
    static QString EntradaEscritorio(
        const QString &nombre, const QString &programa, const QStringList &argumentos);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void bcAceptar_Click();
    void bcCancelar_Click();
    void CmdRegistrar_Click();
    void CmdLineaComando_Click();
    void lstBases_Click();
    void lstBases_DblClick();
    void Label8_Click();

    void RegistrarBases();
    void llenarlist();
    // Looks a registration up by name; true when found (the remembered server and
    // database then hold its values).
    bool DatosBase(const QString &Nombre);
    void AsignarDatosBase();
    bool ExisteBaseDeDatos(const QString &Servidor, const QString &Dbname, const QString &Usuario,
        const QString &Password);
    void MensajeInicial(QLineEdit *ObjTxt);

    QString rutaArchivo_;
    QString servidorRecordado_;
    QString baseRecordada_;
    QString puertoRecordado_;
    bool aplicandoHint_ = false;
};
