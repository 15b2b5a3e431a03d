/*
 * Opens a URL through a replaceable function held in one function-local static, and through
 * QDesktopServices as long as that function is empty.
 */
#include "AperturaEscritorio.h"

#include <QDesktopServices>
#include <utility>

namespace {

AbridorEscritorio &Abridor()
{
    static AbridorEscritorio abridor;
    return abridor;
}

} // namespace

bool AbrirEnEscritorio(const QUrl &url)
{
    if (const auto &abridor = Abridor())
        return abridor(url);
    return QDesktopServices::openUrl(url);
}

AbridorEscritorio InstalarAbridorEscritorio(AbridorEscritorio abridor)
{
    return std::exchange(Abridor(), std::move(abridor));
}
