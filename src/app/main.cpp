#include "CadenaParametros.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>

namespace {

// Connects the main database named by the session parameter string; false, with the
// operator told why, when it cannot.
bool ConectarBase(const QString &cadena)
{
    const auto valores = CadenaParametros::Leer(cadena);
    const QString base = valores.DbName.value_or(QString()).trimmed();
    if (base.isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("No se indicó la base de datos en los parámetros de "
                                         "inicio (@DbName)."),
            vb::OKOnly | vb::Critical, QStringLiteral("Aviso al Operador"));
        return false;
    }
    Sesion &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();
    bd.Servidor = valores.Server.value_or(QString()).trimmed();
    bd.BaseDeDatos = base;
    bd.Usuario = base;
    bd.Clave = base;
    const QString logeado = valores.UsuarioLogeado.value_or(QString()).trimmed();
    s.gUsuario = logeado.isEmpty() ? valores.Usuario.value_or(QString()).trimmed() : logeado;
    if (valores.Password)
        s.gPassword = *valores.Password;
    s.gCaja = valores.Caja.value_or(QStringLiteral("1"));
    if (!bd.Conectar()) {
        Dialogos().MsgBox(QStringLiteral("No se pudo conectar con la base de datos %1.\n%2")
                              .arg(base, bd.UltimoError()),
            vb::OKOnly | vb::Critical, QStringLiteral("Aviso al Operador"));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CobranzasReparto"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    try {
        QStringList argumentos = app.arguments().mid(1);
        if (!ConectarBase(argumentos.join(QLatin1Char(' '))))
            return 1;
        QLabel ventana(QStringLiteral("Cobranzas por Reparto\n\nBase de datos: %1")
                           .arg(Sesion::Actual().gBD().Destino().archivo.isEmpty()
                                   ? Sesion::Actual().gBD().BaseDeDatos
                                   : Sesion::Actual().gBD().Destino().archivo));
        ventana.setWindowTitle(QStringLiteral("Cobranzas por Reparto"));
        ventana.setAlignment(Qt::AlignCenter);
        ventana.resize(480, 200);
        ventana.show();
        return app.exec();
    } catch (const FinPrograma &fin) {
        return fin.codigo;
    }
}
