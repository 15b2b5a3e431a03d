#include "ModuloAst.h"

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

double ValorInicial(const QString &texto)
{
    QString s;
    for (const QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s += c;
    }
    int i = 0;
    const int n = s.size();
    QString numero;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        numero += s[i++];
    bool digitos = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        numero += s[i++];
        digitos = true;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        numero += s[i++];
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            numero += s[i++];
            digitos = true;
        }
    }
    if (!digitos)
        return 0;
    if (i < n && (s[i].toUpper() == QLatin1Char('E') || s[i].toUpper() == QLatin1Char('D'))) {
        int j = i + 1;
        QString exponente = QStringLiteral("e");
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            exponente += s[j++];
        bool conDigitos = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exponente += s[j++];
            conDigitos = true;
        }
        if (conDigitos)
            numero += exponente;
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0;
}

QString ConCeros(const Moneda &numero, int digitos)
{
    return ConCeros(numero.RedondearLejos(0).Crudo() / Moneda::Escala, digitos);
}

QString ConCeros(qint64 numero, int digitos)
{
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
