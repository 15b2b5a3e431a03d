#pragma once

#include "VentanasProgreso.h"
#include "cFTP.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;
class ListaVista;

// An interactive FTP client on one session: connect with a server, user and password,
// active or passive connection, binary or ASCII transfers, browse the remote directories,
// download and upload with a bar and the elapsed time, rename, delete and create.
//
// The server and the user are remembered (settings "PTFTPCliente", section "Settings");
// the password is never stored: the operator types it for every connection.
class frmMainFTP : public QDialog
{
    Q_OBJECT

public:
    explicit frmMainFTP(QWidget *padre = nullptr);
    ~frmMainFTP() override;

    // The server's port (21 unless a caller sets another one).
    int Puerto = 21;
    cFTP mFTP;

    void RefreshDirectoryList();
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdDownload_Click();
    void cmdUpload_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdCreateDir_Click();
    void TxtDir_Enter();
    void lv_DblClick();

    QGroupBox *Frame1;
    QLineEdit *txtServer;
    QLineEdit *txtUser;
    QLineEdit *txtPassword;
    QGroupBox *Frame2;
    QRadioButton *optBin;
    QRadioButton *optAscii;
    QGroupBox *Frame3;
    QRadioButton *optActive;
    QRadioButton *optPassive;
    QLineEdit *TxtProxy;
    QLineEdit *TxtProxyPass;
    QPushButton *cmdConnect;
    QPushButton *cmdDisconnect;
    QLineEdit *TxtDir;
    ListaVista *lv;
    QPushButton *cmdDownload;
    QPushButton *cmdDelete;
    QPushButton *cmdRefresh;
    QPushButton *cmdUpload;
    QPushButton *cmdRename;
    QPushButton *cmdCreateDir;
    QProgressBar *pb;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // The listing entry of the selected row (not ".."); null for none.
    const cDirItem *Seleccionado();
    // The selected file (no directory) while the window is free for a command.
    const cDirItem *ArchivoElegido();
    bool HayFilaElegida() const;
    void AlAvanzar(qint64 lCurrentBytes, qint64 lTotalBytes);
    void MostrarError();
    // Shows the bar, transfers (nothing without a name), reports and refreshes the list.
    void Transferir(const QString &local, const QString &remoto, bool bajada);

    EscritorVentanasProgreso ventanas_;
    bool ocupada_ = false;
};
