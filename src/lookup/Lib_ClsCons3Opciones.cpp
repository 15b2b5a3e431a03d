// The option pickers of the lookup engine: fixed texts in the list dialog.

#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Marcas is the one that changes what Mostrar does; Menu and Archivo are shown alike, as a list
// from which one row is chosen.
enum class Clase { Marcas, Menu, Archivo };

// Prepares the dialog, fills it with the texts and shows it modally.
void Mostrar(Lib_FrmCons3 &d, const QString &titulo, const QStringList &textos, Clase clase)
{
    const bool marcas = clase == Clase::Marcas;
    // Form_Load is not used on this path, so the list is prepared and filled right here. The
    // new-search button is hidden because there is no statement to run again.
    SeguirSiFalla([&] {
        d.setWindowTitle(titulo);
        d.CmdNueva->hide();
        d.OrdenarPorLwv = true;
        d.Sql.clear();
        d.gConnString.clear();
        // The accept handler finds the returned column by its caption, so this text and the header
        // label set below must be the same.
        d.CampoDevuelto = titulo;
        d.CheckBoxes = marcas;
    });
    qsizetype largo = titulo.size();
    SeguirSiFalla([&] {
        d.ListView1->clear();
        d.ListView1->setColumnCount(1);
        d.ListView1->setHeaderLabels({titulo});
        d.ListView1->setColumnWidth(0, d.ListView1->width());
        if (!d.CmbSearch.empty())
            d.CmbSearch[0]->setFixedWidth(d.ListView1->width());
        for (const QString &texto : textos) {
            auto *fila = new QTreeWidgetItem(d.ListView1);
            // In marks mode the first character is the state and is cut off: "1Rojo" is listed as
            // "Rojo" ticked, "0Azul" as "Azul" unticked.
            fila->setText(0, marcas ? texto.mid(1) : texto);
            if (marcas)
                fila->setCheckState(0, texto.startsWith(u'1') ? Qt::Checked : Qt::Unchecked);
            largo = std::max(largo, texto.size());
        }
    });
    SeguirSiFalla([&] {
        const QScreen *pantalla = QGuiApplication::primaryScreen();
        const double anchoPantalla = pantalla ? UnidadesVB::Twips(pantalla->size().width()) : 1e9;
        const double ancho = double(largo) * 120;
        d.resize(UnidadesVB::Pixeles(ancho < anchoPantalla ? ancho : anchoPantalla), d.height());
    });
    Dialogos().EjecutarDialogo(d);
}

} // namespace

int Lib_ClsCons3::CheckOpciones(const QString &titulo, const QStringList &opciones)
{
    Lib_FrmCons3 d;
    Mostrar(d, titulo, opciones, Clase::Marcas);
    // The ticked texts are the result, empty after a cancel; the returned number is a constant 0
    // and tells nothing.
    Valores = d.Valores;
    return 0;
}

QString Lib_ClsCons3::MenuOpciones(const QString &titulo, const QStringList &opciones)
{
    Lib_FrmCons3 d;
    Mostrar(d, titulo, opciones, Clase::Menu);
    // Empty after a cancel, and also when the operator accepts with no row selected.
    return d.ValorDevuelto;
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString &titulo, const QString &archivo)
{
    // Quotes around the path are not part of the file's name.
    const QString ruta = QString(archivo).remove(u'"');
    // An empty path or a folder counts as missing too. The message shows the path as the caller
    // gave it, quotes included.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        Dialogos().MsgBox(
            u"No existe el archivo "_s + archivo + u" que desea consultar consulta "_s, vb::OKOnly);
        return QString();
    }
    QStringList lineas;
    QFile f(ruta);
    // A file that exists but cannot be opened leaves the list without rows; the dialog is shown
    // all the same.
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream entrada(&f);
        while (!entrada.atEnd())
            lineas << entrada.readLine();
    }
    Lib_FrmCons3 d;
    Mostrar(d, titulo, lineas, Clase::Archivo);
    return d.ValorDevuelto;
}
