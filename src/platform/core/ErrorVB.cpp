/*
 * Builds run-time errors and turns the exception being handled into one. DesdeActual rethrows it
 * and lets the catch clauses pick the number and text; an ErrorVB keeps its own number and
 * description. The constructor composes the UTF-8 text once, so what() only hands out a stored
 * pointer.
 */
#include "ErrorVB.h"

#include <QCoreApplication>

#include <new>
#include <stdexcept>

ErrorVB::ErrorVB(int numero, QString descripcion, QString origen)
    : numero_(numero)
    , descripcion_(std::move(descripcion))
    , origen_(std::move(origen))
    , utf8_(QStringLiteral("(%1) %2").arg(numero_).arg(descripcion_).toStdString())
{ }

ErrorVB ErrorVB::DesdeActual(const QString &origenDado)
{
    // As VB's Err.Source: the program's name when nothing more precise is given.
    const QString origen = origenDado.isEmpty() && QCoreApplication::instance()
        ? QCoreApplication::applicationName()
        : origenDado;
    try {
        // With no exception in flight this rethrow would end the process through std::terminate.
        throw;
    } catch (const ErrorVB &e) {
        // ErrorVB derives from std::exception, so its clause must come before the general one or
        // its number would become 5.
        ErrorVB copia = e;
        if (copia.Source().isEmpty())
            copia.SetSource(origen);
        return copia;
    } catch (const std::out_of_range &e) {
        return ErrorVB(SubindiceFueraDeIntervalo, QString::fromUtf8(e.what()), origen);
    } catch (const std::overflow_error &e) {
        return ErrorVB(Desbordamiento, QString::fromUtf8(e.what()), origen);
    } catch (const std::invalid_argument &e) {
        return ErrorVB(LlamadaNoValida, QString::fromUtf8(e.what()), origen);
    } catch (const std::bad_alloc &) {
        return ErrorVB(MemoriaInsuficiente, QStringLiteral("Memoria insuficiente"), origen);
    } catch (const std::exception &e) {
        return ErrorVB(LlamadaNoValida, QString::fromUtf8(e.what()), origen);
    } catch (...) {
        return ErrorVB(LlamadaNoValida, QStringLiteral("Error desconocido"), origen);
    }
}
