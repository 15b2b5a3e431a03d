/*
 * Reads the user's style number into the session's EstadoSkin, then loads the matching sheet onto
 * the form. The two steps fail separately: when the number can't be read, the last one held is
 * still applied.
 */
#include "AplicarSkin.h"

#include "AjustesConexion.h"
#include "Carpetas.h"
#include "Sesion.h"
#include "clsArchivoIni.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QFile>
#include <QWidget>

QString ArchivoEstilo(int estilo)
{
    QString nombre;
    switch (estilo) {
    case 1:
        nombre = QStringLiteral("Vista.qss");
        break;
    case 2:
        nombre = QStringLiteral("WinXP.Luna.qss");
        break;
    case 3:
        nombre = QStringLiteral("WinXP.Royale.qss");
        break;
    case 4:
        nombre = QStringLiteral("iTunes.qss");
        break;
    // Also takes 0, the number EstadoSkin holds before any successful read.
    default:
        nombre = QStringLiteral("Office2007.qss");
        break;
    }
    const QString carpeta = Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Styles"));
    return Carpetas::BuscarArchivo(carpeta, nombre);
}

void AplicarSkin(QWidget *formulario)
{
    auto &estado = Sesion::Actual().Modulo<EstadoSkin>();
    try {
        // User "ana" on database "ventas" reads section ANA_VENTASStyles.
        const QString seccion = clsSistema::NombreUsuario().toUpper() + QLatin1Char('_')
            + Sesion::Actual().gBD().BaseDeDatos.toUpper() + QStringLiteral("Styles");
        const QString valor = clsArchivoIni(ArchivoIniPrograma())
                                  .Leer(seccion, QStringLiteral("Styles"), QStringLiteral("4"));
        const qint64 numero = clsUtilidades::EnteroInicial(valor);
        // Only numbers that fit in 16 bits are stored; 40000 leaves the previous style in place.
        if (numero >= -32768 && numero <= 32767)
            estado.gEstiloSkin = static_cast<int>(numero);
    } catch (...) {
        // The style keeps its previous value.
    }
    try {
        // A null form still refreshes the session's style number above.
        if (!formulario)
            return;
        QFile hoja(ArchivoEstilo(estado.gEstiloSkin));
        if (hoja.open(QIODevice::ReadOnly | QIODevice::Text))
            formulario->setStyleSheet(QString::fromUtf8(hoja.readAll()));
    } catch (...) {
        // A missing style leaves the form as it is.
    }
}
