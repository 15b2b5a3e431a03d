#pragma once

#include <QString>
#include <exception>
#include <string>

// A run-time error as the rest of the program sees it: a VB error number, its
// description and the source that raised it.
class ErrorVB : public std::exception
{
public:
    // The numbers the program tests.
    enum Numero : int {
        LlamadaNoValida = 5, // invalid procedure call or argument
        Desbordamiento = 6, // overflow
        SubindiceFueraDeIntervalo = 9,
        TiposNoCoinciden = 13,
        ObjetoCerrado = 3704, // operation not allowed when the object is closed
        ConversionDeDatos = 3421,
        SinServicioDeDialogos = 429, // no window to ask the operator in (headless run)
    };

    ErrorVB(int numero, QString descripcion, QString origen = {});

    int Number() const { return numero_; }
    const QString &Description() const { return descripcion_; }
    const QString &Source() const { return origen_; }
    void SetSource(const QString &origen) { origen_ = origen; }

    const char *what() const noexcept override { return utf8_.c_str(); }

    // Turns whatever was thrown into an ErrorVB (standard exceptions get the number
    // VB would have raised for them). Must be called inside a catch block; callers that
    // must let FinPrograma through catch it before. Without a source of its own the error
    // takes `origen`, else the program's name (as VB's Err.Source).
    static ErrorVB DesdeActual(const QString &origen = {});

private:
    int numero_;
    QString descripcion_;
    QString origen_;
    std::string utf8_;
};
