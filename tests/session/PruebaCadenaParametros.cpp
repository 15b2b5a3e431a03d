/*
 * Pins down the text of the parameter strings CadenaParametros builds and the rules by which it
 * reads them back. The first test compares three writers with literal strings, the second passes
 * their output through Leer and compares field by field, and the third asks LeerToken for one
 * token at a time. Expected values are optionals, so a token that is absent and one that is
 * present without a value stay distinct.
 */
#include "CadenaParametros.h"

#include <gtest/gtest.h>

using C = CadenaParametros;

namespace {

// Always returns an engaged optional: S("") stands for a token present with an empty value, while
// std::nullopt in the tables stands for no token.
std::optional<QString> S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(CadenaParametros, EscritoresExactos)
{
    // The user name goes out twice, as @usuario and as @UsuarioLogeado, and only the second has
    // blanks around its equals sign.
    EXPECT_EQ(C::ArmarParaMenuExes("SRV01", "CENTRAL", "JUAN", "clave", "FC", "3"),
        QStringLiteral(" ; @server=SRV01; @dbname=CENTRAL; @usuario=JUAN; @Password=clave; "
                       "@ParametroAdicional=FC; quorvan@ ; @UsuarioLogeado = JUAN; "
                       "@Caja=3;"));
    EXPECT_EQ(C::ArmarParaAccesoDirecto("SRV01", "CENTRAL", "JUAN"),
        QStringLiteral(" ; @server=SRV01; @dbname=CENTRAL; @usuario=JUAN; @Password=; "
                       "@ParametroAdicional=; quorvan@ ; @UsuarioLogeado = ; @Caja=;"));
    // Unlike the other two forms this one has no leading " ; ", fixes @Caja at 1 and writes no
    // @UsuarioLogeado, hence the std::nullopt for it in the next test.
    EXPECT_EQ(C::ArmarDesdeIni("SRV01", "CENTRAL", "JUAN", "clave"),
        QStringLiteral("@server=SRV01; @dbname= CENTRAL; @usuario= JUAN; @Password= clave; "
                       "@ParametroAdicional=; @Caja=1;quorvan@"));
}

TEST(CadenaParametros, LoQueEscribeCadaEscritorSeLeeIgual)
{
    const struct
    {
        QString cadena;
        // Filled by position: server, database, user, password, logged user, Caja, additional
        // parameter. All have the same type, so reordering the members of Valores would compile
        // and compare the wrong fields.
        C::Valores esperado;
    } casos[] = {
        {C::ArmarParaMenuExes("SRV01\\SQL", "CENTRAL", "JUAN", "~ ~", "FC", "3"),
            {S("SRV01\\SQL"), S("CENTRAL"), S("JUAN"), S("~ ~"), S("JUAN"), S("3"), S("FC")}},
        {C::ArmarParaMenuExes("", "", "", "", "", ""),
            {S(""), S(""), S(""), S(""), S(""), S(""), S("")}},
        // Present and empty is not absent.
        {C::ArmarParaAccesoDirecto("SRV01", "CENTRAL", "JUAN"),
            {S("SRV01"), S("CENTRAL"), S("JUAN"), S(""), S(""), S(""), S("")}},
        {C::ArmarDesdeIni("SRV01", "CENTRAL", "JUAN", "clave"),
            {S("SRV01"), S("CENTRAL"), S("JUAN"), S("clave"), std::nullopt, S("1"), S("")}},
        {QString(), {}},
        {QStringLiteral("programa.exe"), {}},
    };
    for (const auto &c : casos) {
        const C::Valores v = C::Leer(c.cadena);
        const std::string cadena = c.cadena.toStdString();
        EXPECT_EQ(v.Server, c.esperado.Server) << cadena;
        EXPECT_EQ(v.DbName, c.esperado.DbName) << cadena;
        EXPECT_EQ(v.Usuario, c.esperado.Usuario) << cadena;
        EXPECT_EQ(v.Password, c.esperado.Password) << cadena;
        EXPECT_EQ(v.UsuarioLogeado, c.esperado.UsuarioLogeado) << cadena;
        EXPECT_EQ(v.Caja, c.esperado.Caja) << cadena;
        EXPECT_EQ(v.ParametroAdicional, c.esperado.ParametroAdicional) << cadena;
    }
}

TEST(CadenaParametros, LecturaDeUnToken)
{
    // A name matches only when an equals sign follows it, with blanks allowed between. In
    // "@ServerX=1; @Server=2;" the search for "@Server" must pass over "@ServerX" and give 2, and
    // "@Caja x=1;" gives nothing.
    const struct
    {
        QString cadena;
        const char *token;
        std::optional<QString> esperado;
    } casos[] = {
        // "=" inside a value is kept (passwords may hold it).
        {" ; @Password=a=b==c; @Caja=1;", "@Password", S("a=b==c")},
        {C::ArmarParaMenuExes("S", "D", "U", "x=y", "", "1"), "@Password", S("x=y")},
        // The last token without ";" runs to the end, whatever the name's length.
        {"@server=S; @DbName=ABCDEFGHIJKLMNOP", "@DbName", S("ABCDEFGHIJKLMNOP")},
        {"@Caja=12", "@Caja", S("12")},
        {"@Caja=  12  ", "@Caja", S("12")},
        {"@Caja=;", "@Caja", S("")},
        {"@server=S;", "@Caja", std::nullopt},
        // "@Usuario" is not found inside "@UsuarioLogeado".
        {" ; @UsuarioLogeado = PEDRO;", "@Usuario", std::nullopt},
        {" ; @UsuarioLogeado = PEDRO;", "@UsuarioLogeado", S("PEDRO")},
        {"@UsuarioLogeado=A; @usuario=B;", "@Usuario", S("B")},
        {"@ServerX=1; @Server=2;", "@Server", S("2")},
        // Blanks around "=".
        {"@UsuarioLogeado = X ;", "@UsuarioLogeado", S("X")},
        {"@Caja\t=\t4;", "@Caja", S("4")},
        // Names without regard to case.
        {"@SERVER=S1;", "@Server", S("S1")},
        {"@server=S1;", "@SERVER", S("S1")},
        // The first occurrence counts: a program's own parameter ahead of the session string.
        {"VENTAS.EXE  @ParametroAdicional=V ; @server=S; @ParametroAdicional=; @Caja=1;",
            "@ParametroAdicional", S("V")},
        {"@Caja=1; @Caja=2;", "@Caja", S("1")},
        // An additional parameter that begins with ";" leaves the value empty; its own tokens
        // are read by the receiving program.
        {C::ArmarParaMenuExes("S", "D", "U", "P", ";@VIAJE=123;@FECHA=01/02/2024", "1"),
            "@ParametroAdicional", S("")},
        {C::ArmarParaMenuExes("S", "D", "U", "P", ";@VIAJE=123;@FECHA=01/02/2024", "1"), "@VIAJE",
            S("123")},
        {"@Caja", "@Caja", std::nullopt},
        {"@Caja x=1;", "@Caja", std::nullopt},
    };
    for (const auto &c : casos) {
        // The string and the token are streamed because the loop would otherwise not tell which
        // row failed.
        EXPECT_EQ(C::LeerToken(c.cadena, QString::fromUtf8(c.token)), c.esperado)
            << c.cadena.toStdString() << " / " << c.token;
    }
}
