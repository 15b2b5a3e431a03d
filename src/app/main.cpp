#include "DialogosQt.h"
#include "ErrorVB.h"
#include "FrmCobranzasReparto.h"
#include "PantallasPrograma.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "TraduccionQt.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CobranzasReparto"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    CargarTraduccionQt();
    InstalarDialogos(std::make_unique<DialogosQt>());
    ConectarPantallasDelPrograma();
    int codigo = 0;
    try {
        // The route-collections window is the program: its load starts the session from the
        // command line's session parameter string.
        FrmCobranzasReparto ventana;
        ventana.Form_Load();
        ventana.showMaximized();
        codigo = app.exec();
    } catch (const FinPrograma &fin) {
        codigo = fin.codigo;
    } catch (...) {
        // Nothing ends the program without telling the operator why.
        const ErrorVB error = ErrorVB::DesdeActual(QStringLiteral("CobranzasReparto"));
        Dialogos().MsgBox(QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2\n"
                                         "El programa se cerrará.")
                              .arg(error.Number())
                              .arg(error.Description()),
            vb::OKOnly | vb::Critical, QStringLiteral("Aviso al operador!!!"));
        codigo = 1;
    }
    // The session's windows go before the application does.
    Sesion::Reiniciar();
    return codigo;
}
