#include "IniciarAplicacion.h"
#include "ServicioSalida.h"
#include "Sesion.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CobranzasReparto"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    int codigo = 0;
    try {
        // The session parameter string is the whole command line.
        IniciarAplicacion(false, app.arguments().mid(1).join(QLatin1Char(' ')), nullptr, 3);
        // Until the route-collections window stands, a bare window names the database.
        QLabel ventana(QStringLiteral("Cobranzas por Reparto\n\nBase de datos: %1\nUsuario: %2")
                           .arg(Sesion::Actual().gBD().BaseDeDatos, Sesion::Actual().gUsuario));
        ventana.setWindowTitle(QStringLiteral("Cobranzas por Reparto"));
        ventana.setAlignment(Qt::AlignCenter);
        ventana.resize(480, 200);
        ventana.show();
        codigo = app.exec();
    } catch (const FinPrograma &fin) {
        codigo = fin.codigo;
    }
    // The session's windows go before the application does.
    Sesion::Reiniciar();
    return codigo;
}
