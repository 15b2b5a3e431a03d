#include "ManejoErrores.h"

#include "Carpetas.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Run-long state of the error handler.
struct EstadoManejoErrores
{
    std::function<QDateTime()> reloj;
};

QDateTime Ahora()
{
    const auto &reloj = Sesion::Actual().Modulo<EstadoManejoErrores>().reloj;
    return reloj ? reloj() : QDateTime::currentDateTime();
}

QString PalabraRespuesta(int respuesta)
{
    switch (respuesta) {
    case vb::Retry:
        return QStringLiteral("Reintentar");
    case vb::Ignore:
        return QStringLiteral("Ignorar");
    case vb::Abort:
        return QStringLiteral("Abortar");
    case vb::Cancel:
        return QStringLiteral("Cancelar");
    case vb::Yes:
        return QStringLiteral("Sí");
    case vb::No:
        return QStringLiteral("No");
    default:
        return {};
    }
}

} // namespace

QString RutaLogErrores()
{
    return Carpetas::Unir(Carpetas::TemporalUsuario(), QStringLiteral("QVERR.LOG"));
}

std::function<QDateTime()> FijarRelojErrores(std::function<QDateTime()> reloj)
{
    auto &estado = Sesion::Actual().Modulo<EstadoManejoErrores>();
    std::swap(estado.reloj, reloj);
    return reloj;
}

QString OcultarSecretos(const QString &texto)
{
    // Only where a password stands as a password: the value of "PWD=" or "Password=" in a
    // connection text and of "@Password=" in the session parameter string. The suite's
    // passwords are often the database's name, and that name in a table or a column
    // ("REPARTO_HIST", "IDREPARTO") is no secret.
    //
    // The value alone is hidden, not the rest of the text: a value in braces, in quotes
    // or as an SQL literal (N'...', apostrophes doubled) ends at its closing mark; a bare
    // value, as connection texts and the parameter string write it, at the next ";" or
    // the end of the line.
    static const QString valor
        = QStringLiteral(R"((\{(?:[^}]|\}\})*\}|N?'(?:[^']|'')*'|"(?:[^"]|"")*"|[^;\r\n]*))");
    static const QRegularExpression claveEnCadena(
        QStringLiteral(R"((?<![\w@])(PWD|Password)(\s*=\s*))") + valor,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression claveEnParametros(
        QStringLiteral(R"((@Password)(\s*=)(\s*))") + valor,
        QRegularExpression::CaseInsensitiveOption);
    QString t = texto;
    t.replace(claveEnCadena, QStringLiteral("\\1\\2****"));
    t.replace(claveEnParametros, QStringLiteral("\\1\\2****"));
    return t;
}

int RegistraError(const ErrorVB &error, int botones, const QString &rutina)
{
    int respuesta = 0;
    try {
        QFile log;
        bool abierto = false;
        try {
            // Opened on every call, so the log exists afterwards even when nothing is shown.
            log.setFileName(RutaLogErrores());
            abierto = log.open(QIODevice::WriteOnly | QIODevice::Append);
        } catch (const std::exception &) {
            // No usable folder: the box is still shown, the line is lost.
        }

        const QString mensaje = OcultarSecretos(QStringLiteral("Ha ocurrido el Siguiente Error (")
            + QString::number(error.Number()) + QStringLiteral(") ")
            + error.Description().trimmed());
        const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
        const QString titulo
            = error.Source() + parteRutina + QStringLiteral(" Aviso al operador!!! - 2 ");
        const int juego = botones < 0 ? (vb::AbortRetryIgnore | vb::Critical) : botones;

        if (error.Number() != 0) {
            respuesta = Dialogos().MsgBox(mensaje, juego, titulo);
            if (abierto) {
                const QDateTime ahora = Ahora();
                const QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"))
                    + QStringLiteral(" Rutina: ") + parteRutina.trimmed()
                    + QStringLiteral(" Mensaje ") + mensaje.trimmed()
                    + QStringLiteral(" Respondió : ") + PalabraRespuesta(respuesta)
                    + QStringLiteral("\r\n");
                log.write(linea.toUtf8());
            }
        }
        log.close();
    } catch (const std::exception &) {
        // The handler never raises an error of its own.
    }
    return respuesta;
}

void EjecutarEvento(const QString &rutina, const std::function<void()> &cuerpo)
{
    EjecutarProtegido(
        [&] {
            try {
                cuerpo();
            } catch (const FinPrograma &) {
                throw;
            } catch (...) {
                RegistraError(ErrorVB::DesdeActual(rutina), vb::OKOnly | vb::Critical, rutina);
            }
        },
        rutina);
}
