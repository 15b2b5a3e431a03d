/*
 * Answers the program's dialogs from a queue filled by the test. The chainable methods append
 * steps to guion_; each dialog request is logged in mostrados_ and then takes the front step
 * through Siguiente. Steps are used strictly in order, so they must be queued before the action
 * that opens the dialogs. GuionDialogos installs the script while it lives and then restores the
 * earlier dialogs.
 */
#include "DialogosGuion.h"

#include <gtest/gtest.h>

DialogosGuion &DialogosGuion::MsgBox(int respuesta, const QString &contiene)
{
    guion_.push_back({QStringLiteral("MsgBox"), contiene, respuesta, {}, {}});
    return *this;
}

DialogosGuion &DialogosGuion::InputBox(std::optional<QString> respuesta, const QString &contiene)
{
    guion_.push_back({QStringLiteral("InputBox"), contiene, 0, std::move(respuesta), {}});
    return *this;
}

DialogosGuion &DialogosGuion::Dialogo(std::function<int(QDialog &)> accion)
{
    guion_.push_back({QStringLiteral("Dialogo"), {}, 0, {}, std::move(accion)});
    return *this;
}

DialogosGuion &DialogosGuion::Archivo(const QString &ruta)
{
    guion_.push_back({QStringLiteral("Archivo"), {}, 0, ruta, {}});
    return *this;
}

// A step is used up even when its type is wrong. With MsgBox and InputBox queued, a first InputBox
// request fails and discards the MsgBox step; a second one gets its answer.
std::optional<DialogosGuion::Paso> DialogosGuion::Siguiente(
    const QString &tipo, const QString &texto)
{
    if (guion_.empty()) {
        ADD_FAILURE() << "Interacción no esperada (" << tipo.toStdString()
                      << "): " << texto.toStdString();
        return std::nullopt;
    }
    Paso paso = guion_.front();
    guion_.pop_front();
    if (paso.tipo != tipo) {
        ADD_FAILURE() << "Se esperaba " << paso.tipo.toStdString() << " y llegó "
                      << tipo.toStdString() << ": " << texto.toStdString();
        return std::nullopt;
    }
    // Unexpected text fails the test but still returns the step, so the program under test carries
    // on with the scripted answer.
    if (!paso.contiene.isEmpty() && !texto.contains(paso.contiene)) {
        ADD_FAILURE() << "El texto \"" << texto.toStdString() << "\" no contiene \""
                      << paso.contiene.toStdString() << "\"";
    }
    return paso;
}

int DialogosGuion::EjecutarScriptado(const QString &nombre, const QString &titulo, QDialog &dialogo)
{
    mostrados_.push_back({QStringLiteral("Dialogo"), nombre, titulo, 0, {}});
    const auto paso = Siguiente(QStringLiteral("Dialogo"), nombre);
    if (!paso || !paso->accion)
        return 0; // QDialog::Rejected
    // The scripted action receives the dialog itself, and its return value becomes the dialog's
    // result.
    return paso->accion(dialogo);
}

int DialogosGuion::MsgBox(const QString &texto, int botones, const QString &titulo)
{
    mostrados_.push_back({QStringLiteral("MsgBox"), texto, titulo, botones, {}});
    const auto paso = Siguiente(QStringLiteral("MsgBox"), texto);
    return paso ? paso->respuesta : vb::Cancel;
}

std::optional<QString> DialogosGuion::InputBox(
    const QString &texto, const QString &titulo, const QString &)
{
    mostrados_.push_back({QStringLiteral("InputBox"), texto, titulo, 0, {}});
    const auto paso = Siguiente(QStringLiteral("InputBox"), texto);
    return paso ? paso->texto : std::nullopt;
}

QString DialogosGuion::ArchivoAbrir(
    QWidget *, const QString &titulo, const QString &, const QString &filtro)
{
    mostrados_.push_back({QStringLiteral("Archivo"), titulo, titulo, 0, filtro});
    const auto paso = Siguiente(QStringLiteral("Archivo"), titulo);
    return paso && paso->texto ? *paso->texto : QString();
}

QString DialogosGuion::ArchivoGuardar(
    QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    // Opening and saving use the same "Archivo" steps, so the script does not tell them apart.
    return ArchivoAbrir(padre, titulo, carpeta, filtro);
}

GuionDialogos::GuionDialogos()
{
    auto guion = std::make_unique<DialogosGuion>();
    // Ownership moves away on the next line, so a plain pointer is kept for adding steps and for
    // the final check.
    guion_ = guion.get();
    anterior_ = InstalarDialogos(std::move(guion));
}

GuionDialogos::~GuionDialogos()
{
    // Checked before the restore, while the script is still installed.
    EXPECT_FALSE(guion_->Pendientes()) << "Quedaron interacciones del guion sin ocurrir";
    InstalarDialogos(std::move(anterior_));
}
