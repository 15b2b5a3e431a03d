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
        MemoriaInsuficiente = 7,
        SubindiceFueraDeIntervalo = 9,
        DivisionPorCero = 11,
        ExpresionDemasiadoCompleja = 16,
        TiposNoCoinciden = 13,
        AccesoArchivo = 75, // path/file access error
        ObjetoNoEstablecido = 91, // object variable or With block variable not set
        UsoNoValidoDeNull = 94,
        ValorDePropiedadNoValido = 380,
        SinServicioDeDialogos = 429, // no window to ask the operator in (headless run)
        PropiedadNoAdmitida = 438, // object doesn't support this property or method
        ErrorDeAutomatizacion = 440,
        SinRegistroActual = 3021, // BOF or EOF is true, or the current record was deleted
        OperacionNoAdmitida = 3251, // the recordset does not support the operation
        ElementoNoHallado = 3265, // item not found in the collection
        ConversionDeDatos = 3421,
        ObjetoCerrado = 3704, // operation not allowed when the object is closed
        ClaveNoUnica = 35602, // key is not unique in the collection
        DefinidoPorAplicacion = 1004, // application-defined or object-defined error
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
