/*
 * Builds and runs an FTP client window around one cFTP session, mFTP. A button or key runs a slot
 * that calls the session, tells the operator the outcome in a message box and, where the remote
 * side may have changed, rebuilds the rows through RefreshDirectoryList. Rows hold just a position
 * in the session's last listing, so rows and listing must be rebuilt together. Transfers let
 * events in between blocks, so the slots share the flag ocupada_: they turn away while it is set,
 * and the longer ones hold it through a GuardaOcupado. Downloads and uploads meet in Transferir,
 * whose progress comes back through AlAvanzar.
 */
#include "frmMainFTP.h"

#include "BarraProgreso.h"
#include "ColocarVB.h"
#include "FrmMsg.h"
#include "GuardaOcupado.h"
#include "ListaVista.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "modFTP.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <memory>

namespace {

// Stored in column 0. Entries count from 1, as Seleccionado hands the number to Directory().Item;
// 0 is the ".." row, which has no entry.
const int FilaEntrada = Qt::UserRole + 1; // position of the row's entry in the listing

QLabel *Etiqueta(const QString &texto, QWidget *padre, int x, int y)
{
    auto *l = new QLabel(texto, padre);
    Colocar(l, x, y, 840, 285);
    return l;
}

// With clave the box shows dots in place of the typing; text() still gives what was typed.
QLineEdit *Caja(QWidget *padre, int x, int y, int ancho, bool clave = false)
{
    auto *c = new QLineEdit(padre);
    Colocar(c, x, y, ancho, 285);
    if (clave)
        c->setEchoMode(QLineEdit::Password);
    return c;
}

QPushButton *Boton(const QString &texto, QWidget *padre, int x, int y, int ancho)
{
    auto *b = new QPushButton(texto, padre);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a text
    // box would then press one of them. TxtDir uses Enter to change directory, so no button may
    // take it.
    b->setAutoDefault(false);
    Colocar(b, x, y, ancho, 375);
    return b;
}

// Opens the per-user INI with the group "Settings" left open, so callers name bare keys such as
// "Server". QSettings can be neither copied nor moved, hence the pointer; changes are written at
// the latest when it is destroyed.
std::unique_ptr<QSettings> Ajustes()
{
    auto ajustes = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
        QStringLiteral("PTFTPCliente"), QStringLiteral("PTFTPCliente"));
    ajustes->beginGroup(QStringLiteral("Settings"));
    return ajustes;
}

QString Ahora()
{
    return FechaGeneral(QDateTime::currentDateTime());
}

} // namespace

// Creates the widgets, connects them and then loads the starting state. CustomizeWindowHint drops
// the default window buttons, leaving the title and the close button asked for here.
frmMainFTP::frmMainFTP(QWidget *padre)
    : QDialog(padre,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // Fixed, because the children are placed by absolute position and no layout would move them.
    // Positions count from the parent's corner: Frame1 starts at 120 and is 8655 wide, so it ends
    // at 8775 of the 8925.
    setFixedSize(UnidadesVB::Pixeles(8925), UnidadesVB::Pixeles(7335));
    move(UnidadesVB::Pixeles(2400), UnidadesVB::Pixeles(480));
    // The forms' MS Sans Serif 8 (its metrics where the font is missing).
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPointSizeF(8.25);
    setFont(fuente);

    Frame1 = new QGroupBox(QStringLiteral("Propiedades de Conexion"), this);
    Colocar(Frame1, 120, 0, 8655, 2655);
    Etiqueta(QStringLiteral("Server:"), Frame1, 120, 360);
    txtServer = Caja(Frame1, 1200, 360, 2295);
    Etiqueta(QStringLiteral("Usuario:"), Frame1, 3720, 360);
    txtUser = Caja(Frame1, 4560, 360, 1935);
    Etiqueta(QStringLiteral("Password:"), Frame1, 3720, 720);
    txtPassword = Caja(Frame1, 4560, 720, 1935, true);

    // Radio buttons with the same parent exclude each other. Each pair therefore needs a box of
    // its own; in one shared parent, choosing passive mode would clear the binary choice.
    Frame2 = new QGroupBox(QStringLiteral("Modo de Transferecia de archivos"), Frame1);
    Colocar(Frame2, 240, 840, 3375, 855);
    optBin = new QRadioButton(QStringLiteral("Transferencia de archivos binarios"), Frame2);
    Colocar(optBin, 120, 240, 3135, 255);
    optAscii = new QRadioButton(QStringLiteral("Transferencia de archivos ASCII"), Frame2);
    Colocar(optAscii, 120, 520, 3135, 255);

    Frame3 = new QGroupBox(QStringLiteral("Modo de conexion"), Frame1);
    Colocar(Frame3, 240, 1680, 3375, 855);
    optActive = new QRadioButton(QStringLiteral("Conexion Activa"), Frame3);
    Colocar(optActive, 120, 240, 3135, 255);
    optPassive = new QRadioButton(QStringLiteral("Conexion Pasiva"), Frame3);
    Colocar(optPassive, 120, 520, 3135, 255);

    Etiqueta(QStringLiteral("Proxy:"), Frame1, 3840, 1680);
    TxtProxy = Caja(Frame1, 4680, 1680, 1815, true);
    Etiqueta(QStringLiteral("Password:"), Frame1, 3840, 2040);
    TxtProxyPass = Caja(Frame1, 4680, 2040, 1815, true);
    cmdConnect = Boton(QStringLiteral("&Conectar"), Frame1, 7080, 960, 1455);
    cmdDisconnect = Boton(QStringLiteral("&Desconectar"), Frame1, 7080, 1440, 1455);

    TxtDir = Caja(this, 120, 2760, 8655);
    lv = new ListaVista(this);
    Colocar(lv, 120, 3045, 8655, 2775);
    // The order of these calls fixes the column numbers RefreshDirectoryList writes to: 0 name, 1
    // size, 2 date, 3 attributes.
    lv->AgregarColumna(QStringLiteral("Name"), QStringLiteral("Name"), UnidadesVB::Pixeles(2900));
    lv->AgregarColumna(QStringLiteral("Size"), QStringLiteral("Size"), UnidadesVB::Pixeles(1700));
    lv->AgregarColumna(QStringLiteral("Last Accessed"), QStringLiteral("Last Accessed"),
        UnidadesVB::Pixeles(1900));
    lv->AgregarColumna(
        QStringLiteral("Attributes"), QStringLiteral("Attributes"), UnidadesVB::Pixeles(1900));
    lv->setRootIsDecorated(false);

    cmdDownload = Boton(QStringLiteral("Bajar Archivo del Servidor"), this, 120, 5880, 2175);
    cmdDelete = Boton(QStringLiteral("Eliminar Item"), this, 2400, 5880, 1935);
    cmdRefresh = Boton(QStringLiteral("Refrescar Lista"), this, 6600, 5880, 2175);
    cmdUpload = Boton(QStringLiteral("Subir Archivo al Server"), this, 120, 6360, 2175);
    cmdRename = Boton(QStringLiteral("Renombrar Archivo"), this, 2400, 6360, 1935);
    cmdCreateDir = Boton(QStringLiteral("Crear un Directorio"), this, 6600, 6360, 2175);
    pb = new QProgressBar(this);
    Colocar(pb, 120, 6840, 8655, 375);
    pb->setTextVisible(false);
    pb->hide();

    // Every command's error is told where it happens: none leaves its slot.
    connect(cmdConnect, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdConnect_Click, "cmdConnect_Click"));
    connect(cmdDisconnect, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdDisconnect_Click, "cmdDisconnect_Click"));
    // The busy test sits here and not in RefreshDirectoryList, because the other slots call that
    // method while they hold ocupada_ themselves.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        if (!ocupada_)
            EjecutarProtegido([this] { RefreshDirectoryList(); }, QStringLiteral("cmdRefresh"));
    });
    connect(cmdDownload, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdDownload_Click, "cmdDownload_Click"));
    connect(cmdUpload, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdUpload_Click, "cmdUpload_Click"));
    connect(cmdRename, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdRename_Click, "cmdRename_Click"));
    connect(cmdDelete, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdDelete_Click, "cmdDelete_Click"));
    connect(cmdCreateDir, &QPushButton::clicked, this,
        Protegido(this, &frmMainFTP::cmdCreateDir_Click, "cmdCreateDir_Click"));
    connect(TxtDir, &QLineEdit::returnPressed, this,
        Protegido(this, &frmMainFTP::TxtDir_Enter, "TxtDir_KeyPress"));
    connect(lv, &QTreeWidget::itemDoubleClicked, this,
        Protegido(this, &frmMainFTP::lv_DblClick, "lv_DblClick"));
    // clicked comes from the operator and not from setChecked, so these four keep the session in
    // step with later choices but do not carry the initial one.
    connect(optActive, &QRadioButton::clicked, this, [this] { mFTP.SetModeActive(); });
    connect(optPassive, &QRadioButton::clicked, this, [this] { mFTP.SetModePassive(); });
    connect(optAscii, &QRadioButton::clicked, this, [this] { mFTP.SetTransferASCII(); });
    connect(optBin, &QRadioButton::clicked, this, [this] { mFTP.SetTransferBinary(); });
    connect(&mFTP, &cFTP::FileTransferProgress, this, &frmMainFTP::AlAvanzar);

    // Load: the remembered server and user; passive connection and binary transfers, as
    // the option buttons show.
    mFTP.SetVentanas(&ventanas_);
    const auto ajustes = Ajustes();
    txtServer->setText(ajustes->value(QStringLiteral("Server")).toString());
    txtUser->setText(ajustes->value(QStringLiteral("User")).toString());
    // Set on the session directly, since checking the buttons below emits no clicked. Without this
    // call the session would stay in active mode, its value after creation, while the window
    // showed passive.
    mFTP.SetModePassive();
    mFTP.SetTransferBinary();
    optPassive->setChecked(true);
    optBin->setChecked(true);
    setWindowTitle(QStringLiteral("No Conectado."));
}

frmMainFTP::~frmMainFTP()
{
    // May follow a close already made by closeEvent or cmdDisconnect_Click, so CloseConnection has
    // to bear being called again.
    mFTP.CloseConnection();
}

// A transfer yields to the event loop, so a close event can arrive in the middle of one. It is
// refused while a slot holds ocupada_, which keeps the connection open under the running
// operation.
void frmMainFTP::closeEvent(QCloseEvent *evento)
{
    if (ocupada_) {
        evento->ignore();
        return;
    }
    mFTP.CloseConnection();
    QDialog::closeEvent(evento);
}

// Call it straight after a failed operation: a success does not clear the text, so at other times
// it could show an older error.
void frmMainFTP::MostrarError()
{
    Dialogos().MsgBox(mFTP.GetLastErrorMessage());
}

// Shows the session's current directory and lists it anew. Any cDirItem pointer taken earlier must
// be dropped before this call, because the listing it points into is rebuilt.
void frmMainFTP::RefreshDirectoryList()
{
    TxtDir->setText(mFTP.GetFTPDirectory().trimmed());
    // A null result can mean an empty directory as well as a failed listing, so it cannot serve as
    // an error test. The rows are taken from Directory() instead.
    mFTP.GetDirectoryListing(QStringLiteral("*.*"));
    lv->LimpiarFilas();
    const QIcon carpeta = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon archivo = style()->standardIcon(QStyle::SP_FileIcon);
    // Added before the entries and whatever the listing holds, so an empty directory still offers
    // the way up.
    QTreeWidgetItem *arriba = lv->AgregarFila(QStringLiteral("k0"), QStringLiteral(".."));
    arriba->setIcon(0, carpeta);
    arriba->setData(0, FilaEntrada, 0);
    int posicion = 0;
    for (const cDirItem &item : mFTP.Directory()) {
        // Raised before use, so numbering starts at 1: the third entry gets key "k3" and position
        // 3, and Seleccionado later reads Item(3).
        ++posicion;
        QTreeWidgetItem *fila = lv->AgregarFila(QStringLiteral("k%1").arg(posicion), item.Filename);
        fila->setData(0, FilaEntrada, posicion);
        // Directories leave the date and attribute columns empty; the size column carries a marker
        // instead of a number.
        if (item.Directory) {
            fila->setIcon(0, carpeta);
            lv->SetSubItem(fila, 1, QStringLiteral("< DIRECTORIO >"));
        } else {
            fila->setIcon(0, archivo);
            lv->SetSubItem(fila, 1, QString::number(item.FileSize));
            lv->SetSubItem(fila, 2, FechaGeneral(item.LastWriteTime));
            lv->SetSubItem(fila, 3, TextoAtributos(item));
        }
    }
}

// Qt keeps the current row and the selection apart: a row can stay current after it is deselected.
// Both are asked for, so a command never acts on a row that is not highlighted. The ".." row does
// not count as a choice.
bool frmMainFTP::HayFilaElegida() const
{
    const QTreeWidgetItem *fila = lv->currentItem();
    return fila && fila->isSelected() && fila->text(0) != QLatin1String("..");
}

// The entry behind the chosen row, or nullptr. The pointer leads into the session's listing and
// lasts only until that is rebuilt, so callers copy what they need before opening a dialog or
// starting an operation.
const cDirItem *frmMainFTP::Seleccionado()
{
    if (!HayFilaElegida())
        return nullptr;
    const int posicion = lv->currentItem()->data(0, FilaEntrada).toInt();
    // Keeps the index inside the listing: with 5 entries, 1 to 5 pass. A row without stored data
    // reads as 0 and is turned away too.
    if (posicion < 1 || posicion > mFTP.Directory().Count())
        return nullptr;
    return &mFTP.Directory().Item(posicion);
}

// Gives nullptr also while an operation runs. cmdDownload_Click and cmdRename_Click make no busy
// test of their own and depend on this one.
const cDirItem *frmMainFTP::ArchivoElegido()
{
    if (ocupada_)
        return nullptr;
    const cDirItem *item = Seleccionado();
    return item && !item->Directory ? item : nullptr;
}

void frmMainFTP::cmdConnect_Click()
{
    if (ocupada_)
        return;
    GuardaOcupado guarda(ocupada_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool conectado
        = mFTP.OpenConnection(txtServer->text(), txtUser->text(), txtPassword->text(), Puerto);
    // Override cursors form a stack, so the one set above must be taken off once. Doing it before
    // the outcome is tested covers both branches and keeps the wait cursor off the message boxes.
    QApplication::restoreOverrideCursor();
    if (!conectado) {
        Dialogos().MsgBox(QStringLiteral("No se pudo conectar"), vb::Critical,
            QStringLiteral("Aviso al Operador"));
        return;
    }
    // Can be asked only now: Cifrada describes the connection OpenConnection has just made.
    if (!mFTP.Cifrada())
        Dialogos().MsgBox(QStringLiteral("La conexión con el servidor %1 no está cifrada: el "
                                         "usuario, la contraseña y los archivos viajan sin "
                                         "protección.\n(El sitio lo permite para este servidor en "
                                         "Morvelt.INI, [FTP] ServidoresSinCifrar.)")
                              .arg(txtServer->text().trimmed()),
            vb::Exclamation, QStringLiteral("Aviso al Operador"));
    // Must come before RefreshDirectoryList, which lists whatever directory the session is in.
    mFTP.SetFTPDirectory(QStringLiteral("/"));
    setWindowTitle(QStringLiteral("Conectado a ") + txtServer->text() + QStringLiteral(" como ")
        + txtUser->text() + QStringLiteral(" a la hora: ") + Ahora());
    RefreshDirectoryList();
    // Reached only after a successful connection, so a mistyped server or user does not replace
    // the remembered pair that the constructor loads.
    const auto ajustes = Ajustes();
    ajustes->setValue(QStringLiteral("Server"), txtServer->text());
    ajustes->setValue(QStringLiteral("User"), txtUser->text());
    // A password left by an earlier version goes: it is never kept.
    ajustes->remove(QStringLiteral("Password"));
}

void frmMainFTP::cmdDisconnect_Click()
{
    if (ocupada_)
        return;
    mFTP.CloseConnection();
    // Removes the ".." row as well. With no row left, HayFilaElegida is false and the download,
    // rename and delete commands stop there.
    lv->LimpiarFilas();
    setWindowTitle(QStringLiteral("No Conectado"));
}

// A path without a leading "/" counts from the current directory: "docs" typed in "/pub" means
// "/pub/docs". If the server refuses, the typed text and the rows stay as they are.
void frmMainFTP::TxtDir_Enter()
{
    if (ocupada_)
        return;
    if (mFTP.SetFTPDirectory(TxtDir->text()))
        RefreshDirectoryList();
}

// Goes up, enters a directory or downloads a file, by the kind of row. It must not hold ocupada_
// itself: ArchivoElegido would then return nullptr and the download would do nothing.
void frmMainFTP::lv_DblClick()
{
    if (ocupada_)
        return;
    const QTreeWidgetItem *fila = lv->currentItem();
    if (fila && fila->isSelected() && fila->text(0) == QLatin1String("..")) {
        mFTP.SetFTPDirectory(QStringLiteral(".."));
    } else if (const cDirItem *item = Seleccionado()) {
        // After cmdDownload_Click, item must not be used again, because Transferir has rebuilt the
        // listing.
        if (item->Directory)
            mFTP.SetFTPDirectory(item->Filename);
        else
            cmdDownload_Click();
    }
    RefreshDirectoryList();
}

void frmMainFTP::cmdDownload_Click()
{
    const cDirItem *item = ArchivoElegido();
    if (!item)
        return;
    GuardaOcupado guarda(ocupada_);
    // Copied, because item points into the listing and Transferir rebuilds it.
    const QString remoto = item->Filename;
    const QString local = Dialogos()
                              .ArchivoGuardar(this, QStringLiteral("Bajar Archivo del Servidor"),
                                  remoto, QStringLiteral("Todos los archivos (*)"))
                              .trimmed();
    Transferir(local, remoto, true);
}

void frmMainFTP::cmdUpload_Click()
{
    if (ocupada_)
        return;
    GuardaOcupado guarda(ocupada_);
    const QString local = Dialogos().ArchivoAbrir(this, QStringLiteral("Subir Archivo al Server"),
        QString(), QStringLiteral("Todos los archivos (*)"));
    // The remote name is the last part of the local path, so "/datos/lista.txt" arrives as
    // "lista.txt" in the current remote directory. An empty path gives an empty name, and
    // Transferir then sends nothing.
    Transferir(local, QFileInfo(local).fileName().trimmed(), false);
}

// Moves one file and reports the time or the error. The caller must already hold ocupada_, as
// nothing here tests or sets it. The rows are refreshed after a failure too, and when there was
// nothing to move.
void frmMainFTP::Transferir(const QString &local, const QString &remoto, bool bajada)
{
    pb->show();
    QElapsedTimer reloj;
    reloj.start();
    // Tests the name that comes from the file dialog: the local path for a download, the name
    // derived from it for an upload.
    if (!(bajada ? local : remoto).isEmpty()) {
        const bool hecha
            = bajada ? mFTP.FTPDownloadFile(local, remoto) : mFTP.FTPUploadFile(local, remoto);
        // Read before any message box opens, so the operator's reading time is not counted. The
        // division turns nanoseconds into seconds: 2500000000 gives 2.5.
        const QString segundos = SegundosVB(static_cast<double>(reloj.nsecsElapsed()) / 1e9);
        if (!hecha)
            MostrarError();
        else if (bajada)
            Dialogos().MsgBox(
                QStringLiteral("Bajada completada en ") + segundos + QStringLiteral(" Segundos."));
        else
            Dialogos().MsgBox(QStringLiteral("Subida de archivos completa en ") + segundos
                + QStringLiteral(" segundos."));
    }
    pb->hide();
    RefreshDirectoryList();
}

void frmMainFTP::cmdRename_Click()
{
    const cDirItem *item = ArchivoElegido();
    if (!item)
        return;
    GuardaOcupado guarda(ocupada_);
    const QString viejo = item->Filename;
    // No answer and a blank answer both end as an empty string, which leaves the slot without
    // touching the server.
    const QString nuevo
        = Dialogos()
              .InputBox(QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:"), {})
              .value_or(QString())
              .trimmed();
    if (nuevo.isEmpty())
        return;
    if (mFTP.RenameFTPFile(viejo, nuevo)) {
        Dialogos().MsgBox(QStringLiteral("Se ha renombrado al archivo correctamente"));
        RefreshDirectoryList();
    } else {
        MostrarError();
    }
}

// Takes files and directories alike, so it uses Seleccionado and needs its own busy test, unlike
// the slots built on ArchivoElegido.
void frmMainFTP::cmdDelete_Click()
{
    if (ocupada_)
        return;
    const cDirItem *item = Seleccionado();
    if (!item)
        return;
    GuardaOcupado guarda(ocupada_);
    // Name and kind are copied before the question, so nothing after it depends on the pointer
    // into the listing.
    const QString nombre = item->Filename;
    const bool esCarpeta = item->Directory;
    if (Dialogos().MsgBox(
            QStringLiteral("Esta usted seguro que desea eliminar") + nombre + QStringLiteral("?"),
            vb::YesNo | vb::Question, QStringLiteral("Delete?"))
        != vb::Yes)
        return;
    // The two kinds need different calls on the session. A refusal shows the error and leaves the
    // rows as they were; only a success goes on to the refresh.
    if (esCarpeta) {
        if (!mFTP.RemoveFTPDirectory(nombre))
            return MostrarError();
        Dialogos().MsgBox(QStringLiteral("El directorio ") + nombre
                + QStringLiteral(" fue eliminado correctamente"),
            vb::Information);
    } else {
        if (!mFTP.DeleteFTPFile(nombre))
            return MostrarError();
        Dialogos().MsgBox(QStringLiteral("El Archivo ") + nombre
                + QStringLiteral(" fue eliminado correctamente."),
            vb::Information);
    }
    RefreshDirectoryList();
}

void frmMainFTP::cmdCreateDir_Click()
{
    if (ocupada_)
        return;
    GuardaOcupado guarda(ocupada_);
    const QString nombre
        = Dialogos()
              .InputBox(QStringLiteral("Por Favor ingrese el nombre para el directorio:"), {})
              .value_or(QString())
              .trimmed();
    if (nombre.isEmpty())
        return;
    // The list is rebuilt only on success; after a refusal the error is shown and the rows stay.
    if (mFTP.CreateFTPDirectory(nombre)) {
        Dialogos().MsgBox(
            QStringLiteral("El Directorio ") + nombre + QStringLiteral(" fue creado correctamente"),
            vb::Information);
        RefreshDirectoryList();
    } else {
        MostrarError();
    }
}

// Runs inside the transfer call, for uploads and downloads alike, and drives both this window's
// bar and the one in FrmMsg.
void frmMainFTP::AlAvanzar(qint64 lCurrentBytes, qint64 lTotalBytes)
{
    QProgressBar *barraMsg = Sesion::Actual().Modulo<VentanasProgreso>().Msg().pb;
    // The ranges are set on every event and before the values, so a new file's total is in place
    // when its first value arrives.
    RangoBarra(barraMsg, lTotalBytes);
    RangoBarra(pb, lTotalBytes);
    // The last event (all bytes moved) leaves the bars where they were.
    if (lCurrentBytes < lTotalBytes) {
        // With 1000 bytes in blocks of 255, the bars are set at 255, 510 and 765, and the event
        // for 1000 leaves them at 765. A total of 0 sets no value.
        ValorBarra(pb, lCurrentBytes);
        ValorBarra(barraMsg, lCurrentBytes);
    }
}
