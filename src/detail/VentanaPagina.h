#pragma once

#include <QByteArray>
#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QTextBrowser;
class QToolBar;
class QUrl;

// The window that shows one of the program's HTML pages: a toolbar (find, preview, print,
// page setup, mail, query, close), the page viewer and a find bar (Ctrl+F). Links are not
// followed: each one goes to the link commands of the window's kind. Print, preview and
// page setup go through the dialog seam on a printer the window keeps. The page wraps
// between words, and the window opens at a size where its page reads (see TamanoInicial).
class VentanaPagina : public QDialog
{
    Q_OBJECT

public:
    // `diseno` is the window's designed size in pixels (the detail window's 9540 × 6720
    // twips unless told).
    explicit VentanaPagina(QWidget *padre = nullptr, QSize diseno = {636, 448});
    ~VentanaPagina() override;

    // The link commands of this kind of window: they get the link as the page writes it.
    std::function<void(const QString &enlace)> alEnlace;
    // The MAIL button; without it the button does nothing.
    std::function<void()> alMail;

    // Shows the page as this run wrote it (Windows-1252); the style sheet and other relative
    // names are found in the folder.
    void MostrarPagina(const QByteArray &ansi, const QString &carpeta);
    // Shows a plain notice in place of a page (nothing from an earlier page stays).
    void MostrarAviso(const QString &texto);
    // The private temporary folder for the pages, ending with "/"; when it cannot be had the
    // window shows why, shows no page, and the result is empty.
    QString CarpetaDePaginas();
    // A line under the page that tells the operator what went wrong; empty hides it.
    void MostrarEstado(const QString &texto);
    QString Estado() const;

    // The page's text with what the viewer needs fixed: bare hexadecimal colours get their
    // "#", "&nbsp" its ";". The file keeps its own text.
    static QString ArreglarParaVisor(const QString &html);

    // A toolbar button by its key, without regard to case ("IMPRIMIR", "SALIR", ...).
    void Boton(const QString &clave);
    void Imprimir();
    void VistaPreliminar();
    void ConfigurarPagina();
    // Opens the find bar with the focus in it.
    void AbrirBuscar();
    // Finds the text forward from the cursor, starting again at the top when it reaches the
    // end. False when it is not in the page.
    bool Buscar(const QString &texto);

    // The size the window opens at, unless it was given one before it was first shown: the
    // designed size grown by as much as the window's font is larger than the one the forms
    // were designed with, wide enough for every toolbar button and for the page shown without
    // sideways scrolling, tall enough for the whole page, and inside the screen.
    QSize TamanoInicial() const;

    QTextBrowser *Navegador() const { return navegador_; }
    QToolBar *Barra() const { return barra_; }
    QWidget *BarraBuscar() const { return barraBuscar_; }
    QPrinter &Impresora() { return *impresora_; }

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // The window's keys also when the page has the focus (Ctrl+F, Ctrl+Break).
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // True when the key was the window's.
    bool TeclaDeVentana(const QKeyEvent &tecla);

    void EnlacePulsado(const QUrl &url);

    QSize diseno_;
    QToolBar *barra_;
    QTextBrowser *navegador_;
    QWidget *barraBuscar_;
    QLineEdit *textoBuscar_;
    QLabel *estado_;
    std::unique_ptr<QPrinter> impresora_;
};
