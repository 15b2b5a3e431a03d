#include "DialectoSqlServer.h"

#include "TokenizadorSql.h"

#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

bool EsNombre(const TokenSql &t)
{
    return t.tipo == TokenSql::Tipo::Palabra || t.tipo == TokenSql::Tipo::NombreCorchetes;
}

bool EsDbo(const TokenSql &t, QStringView sql)
{
    return t.Es(sql, "DBO")
        || (t.tipo == TokenSql::Tipo::NombreCorchetes
            && TokenizadorSql::IgualPalabra(t.Texto(sql).mid(1, t.largo - 2), "DBO"));
}

} // namespace

QString DialectoSqlServer::AdaptarSql(const QString &sql, QStringList *basesReferenciadas) const
{
    // Most statements carry neither the prefix nor a three-part name.
    const bool conPrefijo = sql.contains(u"@ADMIN_", Qt::CaseInsensitive);
    const bool conBases
        = basesReferenciadas && (sql.contains(u"..") || sql.contains(u"dbo", Qt::CaseInsensitive));
    if (!conPrefijo && !conBases)
        return sql;

    const QStringView texto(sql);
    const std::vector<TokenSql> tokens = TokenizadorSql::Tokenizar(texto);
    QString salida;
    salida.reserve(sql.size());
    qsizetype copiado = 0; // the text up to here is already in salida
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenSql &t = tokens[i];
        if (conBases && EsNombre(t) && i + 3 < tokens.size()
            && tokens[i + 1].tipo == TokenSql::Tipo::Punto
            && (i == 0 || tokens[i - 1].tipo != TokenSql::Tipo::Punto)) {
            const TokenSql &medio = tokens[i + 2];
            if ((medio.tipo == TokenSql::Tipo::Punto && EsNombre(tokens[i + 3]))
                || (EsDbo(medio, texto) && i + 4 < tokens.size()
                    && tokens[i + 3].tipo == TokenSql::Tipo::Punto && EsNombre(tokens[i + 4])))
                AnotarBase(basesReferenciadas, t.Texto(texto));
        }
        if (!conPrefijo)
            continue;
        QStringView nombre = t.Texto(texto);
        qsizetype quitar = 0;
        if (t.tipo == TokenSql::Tipo::Palabra)
            quitar = nombre.size() - SinPrefijoAdmin(nombre).size();
        else if (t.tipo == TokenSql::Tipo::NombreCorchetes)
            quitar = nombre.size() - SinPrefijoAdmin(nombre.mid(1)).size() - 1;
        if (quitar > 0) {
            const qsizetype desde = t.tipo == TokenSql::Tipo::Palabra ? t.inicio : t.inicio + 1;
            salida.append(texto.mid(copiado, desde - copiado));
            copiado = desde + quitar;
        }
    }
    salida.append(texto.mid(copiado));
    return salida;
}

void DialectoSqlServer::EscribirValores(QString &sql, QVariantList &valores) const
{
    if (valores.isEmpty())
        return;
    std::vector<qsizetype> marcas;
    for (const TokenSql &t : TokenizadorSql::Tokenizar(sql)) {
        if (t.tipo == TokenSql::Tipo::Operador && t.Texto(sql) == u"?")
            marcas.push_back(t.inicio);
    }
    if (marcas.size() != static_cast<size_t>(valores.size()))
        return;
    QString salida;
    salida.reserve(sql.size() + valores.size() * 8);
    qsizetype copiado = 0;
    for (size_t i = 0; i < marcas.size(); ++i) {
        salida += QStringView(sql).mid(copiado, marcas[i] - copiado);
        const QString literal = Literal(valores[static_cast<qsizetype>(i)]);
        // "A = -?" with -5: "--5" would start a comment that hides the rest of the line.
        if (literal.startsWith(u'-') && salida.endsWith(u'-'))
            salida += u'(' + literal + u')';
        else
            salida += literal;
        copiado = marcas[i] + 1;
    }
    salida += QStringView(sql).mid(copiado);
    sql = salida;
    valores.clear();
}

QString DialectoSqlServer::Literal(const QVariant &valor) const
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
    if (const auto numero = LiteralNumero(valor))
        return *numero;
    if (valor.typeId() == QMetaType::QDate)
        return LiteralFecha(valor.toDate());
    if (valor.typeId() == QMetaType::QDateTime)
        return LiteralFechaHora(valor.toDateTime());
    if (valor.typeId() == QMetaType::QByteArray)
        return LiteralBytes(valor.toByteArray());
    return LiteralTexto(valor.toString());
}

QString DialectoSqlServer::LiteralTexto(const QString &texto) const
{
    // A text column of the server's code page (1252) has no place for a character beyond
    // Latin-1 nor for the controls U+0080 to U+009F (it spends those bytes on other letters):
    // it would store "?". Such a text goes as a national one.
    const bool unicode = std::any_of(texto.cbegin(), texto.cend(),
        [](QChar c) { return c.unicode() > 0xFF || (c.unicode() >= 0x80 && c.unicode() <= 0x9F); });
    return unicode ? u'N' + DialectoSql::LiteralTexto(texto) : DialectoSql::LiteralTexto(texto);
}

QString DialectoSqlServer::LiteralFecha(const QDate &fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    return u'\'' + fecha.toString(u"yyyyMMdd") + u'\'';
}

QString DialectoSqlServer::LiteralFechaHora(const QDateTime &fechaHora) const
{
    if (!fechaHora.isValid())
        return QStringLiteral("NULL");
    // DATETIME keeps 1/300 of a second and rounds a finer text to the nearest tick: ".999"
    // would be stored as the next second, or the next day at midnight. The milliseconds are
    // taken down to the tick below, written so that the server's rounding keeps that tick.
    const int tick = fechaHora.time().msec() * 3 / 10;
    const int milisegundos = tick * 10 / 3;
    QString texto = fechaHora.toString(u"yyyyMMdd HH:mm:ss");
    if (milisegundos)
        texto += u'.' + QString::number(milisegundos).rightJustified(3, u'0');
    return u'\'' + texto + u'\'';
}

QString DialectoSqlServer::LiteralBytes(const QByteArray &bytes) const
{
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
}

QString DialectoSqlServer::Concatenar(const QStringList &expresiones) const
{
    return expresiones.join(u" + ");
}

int DialectoSqlServer::NumeroErrorNativo(int codigoMotor, const QString &) const
{
    return codigoMotor;
}
