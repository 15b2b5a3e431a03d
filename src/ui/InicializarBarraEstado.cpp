/*
 * Fills the panels of the status bar from the session and its database connection. The message is
 * set at each call; the rest runs only while the SERVER panel is missing or empty. The cash
 * register steps depend on each other: a default code first, then its row, then the panel that
 * shows its description. Each step goes through its own SeguirSiFalla call.
 */
#include "InicializarBarraEstado.h"
#include "Pasos.h"

#include "BarraEstado.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVersionNumber>
#include <functional>

namespace {

// Missing parts count as 0: version 2.5 gives V.2.5.0, and a version that cannot be read gives
// V.1.0.0.
QString Version()
{
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (v.isNull())
        v = QVersionNumber(1, 0, 0);
    return QStringLiteral("V.%1.%2.%3")
        .arg(v.majorVersion())
        .arg(v.minorVersion())
        .arg(v.microVersion());
}

// A bar without that panel is left alone. The tooltip repeats the text, which a narrow panel may
// cut off.
void Texto(BarraEstado &barra, const char *clave, const QString &texto, bool conAyuda)
{
    if (QLabel *panel = barra.Panel(QString::fromUtf8(clave))) {
        panel->setText(texto);
        if (conAyuda)
            panel->setToolTip(texto);
    }
}

} // namespace

void InicializarBarraEstado(BarraEstado &barra, const QString &mensaje)
{
    SeguirSiFalla([&] { Texto(barra, "MENSAJE", mensaje, false); });
    // The SERVER text doubles as the mark that the set-up was already done. It starts with "Srv:
    // ", so it is not empty even when the server name is.
    if (QLabel *servidor = barra.Panel(QStringLiteral("SERVER"));
        servidor && !servidor->text().isEmpty())
        return;

    // Shares of the whole that add up to 1.00; panels are numbered from 1, the array from 0.
    static const double anchos[] = {0.05, 0.15, 0.15, 0.15, 0.10, 0.10, 0.30};
    SeguirSiFalla([&] {
        for (int i = 0; i < 7; ++i)
            barra.SetAnchoRelativo(i + 1, anchos[i]);
    });

    Sesion &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();
    SeguirSiFalla([&] { Texto(barra, "SERVER", QStringLiteral("Srv: ") + bd.Servidor, true); });
    SeguirSiFalla([&] {
        Texto(barra, "USUARIO",
            QStringLiteral("Uid: ") + (s.gUsuario.isEmpty() ? bd.Usuario : s.gUsuario), true);
    });
    SeguirSiFalla(
        [&] { Texto(barra, "BASEDEDATOS", QStringLiteral("Db: ") + bd.BaseDeDatos, true); });

    // The cash register: created when missing. Codes are stored fitted to four characters,
    // so both look-ups use the fitted code and find the row they create.
    SeguirSiFalla([&] {
        if (s.gCaja.isEmpty())
            s.gCaja = QStringLiteral("1");
    });
    SeguirSiFalla([&] {
        const QString codigo = clsUtilidades::TextoAncho(s.gCaja.trimmed(), 4);
        const QString descripcion = bd.ObtenerValor(QStringLiteral("@Admin_V_TA_Cajas"), codigo,
                                          QStringLiteral("DESCRIPCION"), QStringLiteral("IdCajas"))
                                        .toString();
        if (descripcion.trimmed().isEmpty())
            bd.Ejecutar(
                QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(")
                + bd.FormatoSql(codigo, QStringLiteral("'")) + QLatin1Char(',')
                + bd.FormatoSql(QStringLiteral("CAJA ") + s.gCaja, QStringLiteral("'"))
                + QLatin1Char(')'));
    });
    // Looked up after the insert, so that a register just created shows its description too: code
    // 7 is stored as "CAJA 7".
    SeguirSiFalla([&] {
        const QString descripcion = bd.ObtenerValor(QStringLiteral("V_TA_Cajas"),
                                          clsUtilidades::TextoAncho(s.gCaja.trimmed(), 4),
                                          QStringLiteral("DESCRIPCION"), QStringLiteral("IdCajas"))
                                        .toString();
        Texto(barra, "CAJA", s.gCaja + QLatin1Char(' ') + descripcion, true);
    });
    SeguirSiFalla([&] { Texto(barra, "VERSION", Version(), false); });
}
