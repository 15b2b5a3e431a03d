/*
 * Reads and writes the parameter string passed between programs, and cuts a server text down to
 * its host. LeerToken does the parsing and Leer calls it once per known token, so the order in the
 * string does not matter. The Armar functions join fixed layouts that LeerToken can read back,
 * with the values inserted unescaped. Nothing here keeps state between calls.
 */
#include "CadenaParametros.h"

#include <QFileInfo>
#include <QRegularExpression>

std::optional<QString> CadenaParametros::LeerToken(const QString &cadena, const QString &token)
{
    // indexOf finds an empty text at any position, so an empty token is answered as absent before
    // the search.
    if (token.isEmpty())
        return std::nullopt;
    qsizetype desde = 0;
    while (true) {
        const qsizetype pos = cadena.indexOf(token, desde, Qt::CaseInsensitive);
        if (pos < 0)
            return std::nullopt;
        qsizetype i = pos + token.size();
        while (i < cadena.size() && (cadena.at(i) == u' ' || cadena.at(i) == u'\t'))
            ++i;
        // In "@UsuarioLogeado=x; @Usuario=ana" the first match for "@Usuario" is followed by "L"
        // and rejected; the search goes on and returns "ana".
        if (i < cadena.size() && cadena.at(i) == u'=') {
            const qsizetype inicio = i + 1;
            const qsizetype fin = cadena.indexOf(u';', inicio);
            // A length of -1 makes mid() take the rest of the string. A ";" right after the "="
            // gives length 0, hence a present but empty value.
            const qsizetype largo = fin < 0 ? -1 : fin - inicio;
            return cadena.mid(inicio, largo).trimmed();
        }
        desde = pos + 1;
    }
}

CadenaParametros::Valores CadenaParametros::Leer(const QString &cadena)
{
    Valores v;
    v.Server = LeerToken(cadena, QStringLiteral("@Server"));
    v.DbName = LeerToken(cadena, QStringLiteral("@DbName"));
    v.Usuario = LeerToken(cadena, QStringLiteral("@Usuario"));
    v.Password = LeerToken(cadena, QStringLiteral("@Password"));
    v.UsuarioLogeado = LeerToken(cadena, QStringLiteral("@UsuarioLogeado"));
    v.Caja = LeerToken(cadena, QStringLiteral("@Caja"));
    v.ParametroAdicional = LeerToken(cadena, QStringLiteral("@ParametroAdicional"));
    return v;
}

QString CadenaParametros::ArmarParaMenuExes(const QString &server, const QString &database,
    const QString &usuario, const QString &password, const QString &parametroAdicional,
    const QString &caja)
{
    // usuario is written twice, as "@usuario" and as "@UsuarioLogeado". The blank before the
    // second one's "=" is accepted by LeerToken.
    return QStringLiteral(" ; @server=") + server + QStringLiteral("; @dbname=") + database
        + QStringLiteral("; @usuario=") + usuario + QStringLiteral("; @Password=") + password
        + QStringLiteral("; @ParametroAdicional=") + parametroAdicional
        + QStringLiteral("; quorvan@ ; @UsuarioLogeado = ") + usuario + QStringLiteral("; @Caja=")
        + caja + QStringLiteral(";");
}

QString CadenaParametros::ArmarParaAccesoDirecto(
    const QString &server, const QString &database, const QString &usuario)
{
    // The tokens with no value here are read back as present and empty, not as absent.
    return QStringLiteral(" ; @server=") + server + QStringLiteral("; @dbname=") + database
        + QStringLiteral("; @usuario=") + usuario
        + QStringLiteral("; @Password=; @ParametroAdicional=; quorvan@ ; @UsuarioLogeado = ; "
                         "@Caja=;");
}

QString CadenaParametros::ArmarDesdeIni(
    const QString &server, const QString &database, const QString &usuario, const QString &password)
{
    // "@Caja" is fixed at 1, and "@UsuarioLogeado" is not written, so Leer returns nullopt for it.
    return QStringLiteral("@server=") + server + QStringLiteral("; @dbname= ") + database
        + QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password
        + QStringLiteral("; @ParametroAdicional=; @Caja=1;quorvan@");
}

QString CadenaParametros::SinPassword(const QString &texto)
{
    // The group keeps the name and its "=", and the rest of the match, up to the next ";" or the
    // end, is dropped: "@Password=abc; @Caja=2" becomes "@Password=; @Caja=2".
    static const QRegularExpression token(
        QStringLiteral(R"((@Password\s*=)[^;]*)"), QRegularExpression::CaseInsensitiveOption);
    if (!texto.contains(QLatin1String("@Password"), Qt::CaseInsensitive))
        return texto;
    return QString(texto).replace(token, QStringLiteral("\\1"));
}

QString ExtraerServidor(const QString &servidor)
{
    // A folder is the embedded engine's server, not a host: it stays as it is.
    if (!servidor.trimmed().isEmpty() && QFileInfo(servidor.trimmed()).isDir())
        return servidor;
    QString resto = servidor;
    // The "/" must be handled before the ":". With "a:1/host:1433" this order leaves "host:1433"
    // and then "host"; cutting at the colon first would leave "a".
    const qsizetype barra = resto.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        resto = resto.mid(barra + 1);
    const qsizetype dosPuntos = resto.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0)
        resto.truncate(dosPuntos);
    return resto;
}
