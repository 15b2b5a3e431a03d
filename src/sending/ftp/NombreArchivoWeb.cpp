#include "NombreArchivoWeb.h"

#include "CodecWindows1252.h"
#include "ErrorVB.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace {

int Hexadecimal(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

QString GetStringFile(QString &Value, bool Force)
{
    QString texto = Value;
    if (Force)
        texto.replace(u'+', u' ');
    // "%25" is set aside first, so no decoded character starts a new escape.
    texto.replace(QLatin1String("%25"), QString(QChar(0)), Qt::CaseInsensitive);
    QString decodificado;
    decodificado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'%') {
            decodificado.append(texto.at(i));
            continue;
        }
        // The two characters after the "%" as a hexadecimal number; at the end of the text
        // one digit is the whole number.
        const int alto = i + 1 < texto.size() ? Hexadecimal(texto.at(i + 1)) : -1;
        const bool final = i + 2 == texto.size();
        const int bajo = final ? 0 : i + 2 < texto.size() ? Hexadecimal(texto.at(i + 2)) : -1;
        if (alto < 0 || bajo < 0)
            throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"),
                QStringLiteral("GetStringFile"));
        const int codigo = final ? alto : alto * 16 + bajo;
        decodificado.append(CodecWindows1252::Decodificar(QByteArray(1, char(codigo))));
        i += final ? 1 : 2;
    }
    decodificado.replace(QChar(0), u'%');
    // Folders, kept inside the folder the name is placed in.
    QStringList partes;
    for (const QString &parte :
        decodificado.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
        if (parte != QLatin1String(".") && parte != QLatin1String(".."))
            partes.append(parte);
    }
    Value = partes.join(QDir::separator());
    QString resultado = Value;
    resultado.replace(u' ', u'_');
    return resultado;
}

std::optional<QString> LeerArchivoDeRuta(const QString &ruta)
{
    const qsizetype barra = ruta.lastIndexOf(u'/');
    if (barra < 0)
        return std::nullopt;
    QString nombre = ruta.mid(barra + 1);
    return GetStringFile(nombre, true);
}
