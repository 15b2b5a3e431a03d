/*
 * Writes and reads the text commands that pages carry as link targets. LeerEnlace picks the kind
 * of link from the marker it finds, cuts the parts out between markers and sets valido only when
 * they match their patterns. A target with no known marker comes back as Ninguno with valido
 * false, so a caller must check valido before it uses the parts.
 */
#include "EnlacesPagina.h"

#include <QRegularExpression>

namespace {
// The text from the end of marker `desde` up to marker `hasta` (first occurrences, case
// ignored); empty when either is missing or they stand in the wrong order.
QString Cortar(const QString &texto, const QString &desde, const QString &hasta)
{
    const int inicio = texto.indexOf(desde, 0, Qt::CaseInsensitive);
    const int fin = texto.indexOf(hasta, 0, Qt::CaseInsensitive);
    if (inicio < 0 || fin < 0)
        return {};
    // In "_TC_FC_SUCURSAL_0001" the markers stand at 0 and 6, so largo is 6 - 0 - 4 = 2 and the
    // cut is "FC". A negative largo must stop here, because mid takes -1 as the rest of the text.
    const int largo = fin - inicio - desde.size();
    return largo < 0 ? QString() : texto.mid(inicio + desde.size(), largo);
}

QString Resto(const QString &texto, const QString &marca)
{
    const int inicio = texto.indexOf(marca, 0, Qt::CaseInsensitive);
    return inicio < 0 ? QString() : texto.mid(inicio + marca.size());
}

bool Coincide(const QString &texto, const char *patron)
{
    // anchoredPattern makes the pattern cover the whole text, so a well-formed part followed by
    // extra characters fails.
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(patron)))
        .match(texto)
        .hasMatch();
}

bool FormaValida(const EnlacePagina &e)
{
    return Coincide(e.tc, "[A-Za-z0-9]{1,4}") && Coincide(e.sucursal, "[0-9]{1,4}")
        && Coincide(e.numero, "[0-9]{1,8}") && Coincide(e.letra, "[A-Za-z0-9]?")
        && Coincide(e.cuenta, "[A-Za-z0-9._-]{0,25}");
}
} // namespace

EnlacePagina LeerEnlace(const QString &destino, bool letraYCuenta, bool conArticulo)
{
    EnlacePagina e;
    if (conArticulo && destino.contains(QStringLiteral("ARTICULO_"), Qt::CaseInsensitive)) {
        e.tipo = EnlacePagina::Articulo;
        // The code follows "\ARTICULO_"; a viewer may hand the backslash over escaped or as
        // a slash.
        QString codigo = Resto(destino, QStringLiteral("\\ARTICULO_"));
        if (codigo.isEmpty())
            codigo = Resto(destino, QStringLiteral("ARTICULO_"));
        e.articulo = codigo;
        e.valido = Coincide(codigo, "[A-Za-z0-9._-]{1,25}");
        return e;
    }
    QString inicio;
    // "_VER_ASIENTOTC_" has no underscore right before "TC_", so its marker does not pass this
    // test. In the same way "_CABCUENTA_" does not contain "_CUENTA_".
    if (destino.contains(QStringLiteral("_TC_"), Qt::CaseInsensitive)) {
        e.tipo = EnlacePagina::Comprobante;
        inicio = QStringLiteral("_TC_");
    } else if (destino.contains(QStringLiteral("_VER_ASIENTOTC_"), Qt::CaseInsensitive)) {
        e.tipo = EnlacePagina::Asiento;
        inicio = QStringLiteral("_VER_ASIENTOTC_");
    } else {
        return e;
    }
    e.tc = Cortar(destino, inicio, QStringLiteral("_SUCURSAL_"));
    e.sucursal = Cortar(destino, QStringLiteral("_SUCURSAL_"), QStringLiteral("_NUMERO_"));
    e.numero = Cortar(destino, QStringLiteral("_NUMERO_"), QStringLiteral("_LETRA_"));
    const QString resto = Resto(destino, QStringLiteral("_LETRA_"));
    if (letraYCuenta) {
        e.letra = resto.left(1);
        e.cuenta = Resto(destino,
            e.tipo == EnlacePagina::Asiento ? QStringLiteral("_CABCUENTA_")
                                            : QStringLiteral("_CUENTA_"));
    } else {
        // If an account followed the letter, this text would be longer than one character and
        // FormaValida would reject the link.
        e.letra = resto;
    }
    e.valido = FormaValida(e);
    return e;
}

QString EnlaceComprobante(
    const QString &tc, const QString &sucursal, const QString &numero, const QString &letra)
{
    return QStringLiteral("_TC_") + tc + QStringLiteral("_SUCURSAL_") + sucursal
        + QStringLiteral("_NUMERO_") + numero + QStringLiteral("_LETRA_") + letra;
}
