/*
 * Keeps the numbering state in the session and gives the numbering routines their zero-padded
 * texts, their letter check and the conversion of a failed statement into an ErrorVB that their
 * step handler can show.
 */
#include "ModuloAst.h"

#include "clsUtilidades.h"

#include "clsAccesoDatos.h"

#include "Sesion.h"

#include <cmath>

EstadoNumeracion &EstadoAst()
{
    return Sesion::Actual().Modulo<EstadoNumeracion>();
}

ManejadorPaso ManejadorAst(const QString &rutina)
{
    return [rutina](const ErrorVB &error, const QString &) {
        return Sesion::Actual().gBD().MostrarError(error, -1, rutina);
    };
}

QString TextoLetrasConocidas()
{
    return QStringLiteral("A,B,C,E,R,X,M");
}

bool EsLetraConocida(const QString &letra)
{
    const QString l = letra.trimmed().toUpper();
    return l.size() == 1 && TextoLetrasConocidas().split(QLatin1Char(',')).contains(l);
}

QString ConCeros(const Moneda &numero, int digitos)
{
    // Crudo counts in units of 1/Escala, so the division leaves whole units: 41.5 rounds to 42
    // and, with 8 digits, gives "00000042".
    return ConCeros(numero.RedondearLejos(0).Crudo() / Moneda::Escala, digitos);
}

QString ConCeros(qint64 numero, int digitos)
{
    // The digits are padded without the sign, so -42 to 8 digits takes nine characters; a longer
    // number is not cut.
    const QString cifras
        = QString::number(numero < 0 ? -numero : numero).rightJustified(digitos, QLatin1Char('0'));
    return numero < 0 ? QLatin1Char('-') + cifras : cifras;
}

void EjecutarOFallar(clsAccesoDatos &bd, const QString &sql)
{
    if (bd.Ejecutar(sql))
        return;
    const auto &errores = bd.Conexion().Errors();
    if (errores.Count() > 0)
        throw ErrorVB(errores.Item(0).NativeError, errores.Item(0).Description);
    throw ErrorVB(ErrorVB::LlamadaNoValida, QStringLiteral("La sentencia no se pudo ejecutar"));
}
