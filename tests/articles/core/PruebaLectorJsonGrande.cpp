/*
 * Builds one JSON text of about three million characters together with the value tree it must read
 * as, then parses the text and compares the two trees. Objeto, Clave, Valor and Texto append what
 * they draw to texto_ and return the matching value or key, so their order of calls is the order
 * of the document. The trees are compared through the dumps Volcar makes of them.
 */
#include "LectorJson.h"
#include "VolcadoJson.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A large document generated from a fixed seed, with the values it must read as built next
// to it: texts of every length around the builder's chunk (8192 characters) and beyond, with
// escapes, both quote kinds, raw line breaks and surrogate pairs at any place of a text, and
// keys with blanks and quotes inside them.
class Documento
{
public:
    explicit Documento(qsizetype tamano)
    {
        JsonValor items = JsonValor::NuevoArreglo();
        texto_ = QStringLiteral("{\"items\": [");
        for (int i = 0; texto_.size() < tamano; ++i) {
            // One separator in four is only a line break and a blank, without a comma, and the
            // objects on both sides must still read as two items.
            if (i > 0)
                texto_ += azar_() % 4 ? QStringLiteral(",") : QStringLiteral("\n ");
            items.Agregar(Objeto(i));
        }
        texto_ += QStringLiteral("]}");
        esperado_ = JsonValor::NuevoObjeto();
        esperado_.Agregar(QStringLiteral("items"), items);
    }
    const QString &Texto() const { return texto_; }
    const JsonValor &Esperado() const { return esperado_; }

private:
    JsonValor Objeto(int n)
    {
        JsonValor o = JsonValor::NuevoObjeto();
        texto_ += QLatin1Char('{');
        const int miembros = 1 + azar_() % 6;
        for (int m = 0; m < miembros; ++m) {
            if (m > 0)
                texto_ += azar_() % 3 ? QStringLiteral(", ") : QStringLiteral(" ");
            const QString clave = Clave(n, m);
            texto_ += QLatin1Char(':');
            o.Agregar(clave, Valor());
        }
        texto_ += QLatin1Char('}');
        return o;
    }

    JsonValor Valor()
    {
        switch (azar_() % 6) {
        case 0: {
            // The draw gives -1000000 to 999999; the cast comes before the subtraction because the
            // engine's numbers are unsigned and would wrap below zero. Decimals are not padded, so
            // 5 is written as .5 and 50 as .50.
            const QString numero = QString::number(static_cast<int>(azar_() % 2000000) - 1000000)
                + (azar_() % 2 ? QStringLiteral(".") + QString::number(1 + azar_() % 99)
                               : QString());
            texto_ += numero;
            return JsonValor::Numero(DecimalJson::Leer(numero));
        }
        case 1: {
            JsonValor a = JsonValor::NuevoArreglo();
            texto_ += QLatin1Char('[');
            // With n at 0 the text is [, null] and the array expected holds one null, so a leading
            // comma must add no item. With n at 3 the items are text, true, text, null.
            const int n = azar_() % 4;
            for (int i = 0; i < n; ++i) {
                if (i > 0)
                    texto_ += QLatin1Char(',');
                if (i == 1) {
                    texto_ += QStringLiteral("true");
                    a.Agregar(JsonValor::Booleano(true));
                } else {
                    a.Agregar(Texto());
                }
            }
            texto_ += QStringLiteral(", null]");
            a.Agregar(JsonValor::Nulo());
            return a;
        }
        default:
            return Texto();
        }
    }

    QString Clave(int n, int m)
    {
        // Unique by its suffix; blanks inside are dropped, a colon inside quotes is kept.
        static const QString letras = QStringLiteral("abcñé_-\\:XYZ");
        // escrita goes into the document, clave is what must be read back: for object 3, member 1,
        // an a followed by blanks and a colon is read as a:3_1. A backslash is written single and
        // expected unchanged; the suffix keeps it from standing right before the closing quote.
        QString clave, escrita;
        const int largo = azar_() % 12;
        for (int i = 0; i < largo; ++i) {
            const QChar c = letras.at(azar_() % letras.size());
            clave += c;
            escrita += c;
            if (azar_() % 5 == 0)
                escrita += QStringLiteral(" \t");
        }
        const QString sufijo = QStringLiteral("%1_%2").arg(n).arg(m);
        clave += sufijo;
        escrita += sufijo;
        const QChar comilla = azar_() % 3 ? QLatin1Char('"') : QLatin1Char('\'');
        texto_ += comilla + escrita + comilla;
        return clave;
    }

    JsonValor Texto()
    {
        static const int largos[] = {0, 1, 2, 3, 7, 40, 8191, 8192, 8193, 20000};
        const int largo = largos[azar_() % 10 < 8 ? azar_() % 6 : 6 + azar_() % 4];
        static const QString alfabeto
            = QStringLiteral("abcxyz019 éñ€{}[]:,\"'\\/\n\t\r\b\f\x01") + QString::fromUtf8("𝄞");
        QString valor;
        // Lengths count UTF-16 units and a surrogate pair adds two, so a text can end one unit
        // over largo: 8191 may become 8192.
        while (valor.size() < largo) {
            const qsizetype p = azar_() % alfabeto.size();
            // The surrogate pair at the end of the alphabet goes in whole.
            valor += alfabeto.at(p).isSurrogate() ? alfabeto.right(2) : alfabeto.mid(p, 1);
        }
        const QChar comilla = azar_() % 4 ? QLatin1Char('"') : QLatin1Char('\'');
        texto_ += comilla;
        for (const QChar c : valor)
            texto_ += Escrito(c, comilla);
        texto_ += comilla;
        return JsonValor::Texto(valor);
    }

    QString Escrito(QChar c, QChar comilla)
    {
        const auto u = [](QChar c, bool mayusculas) {
            const QString h = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            return QStringLiteral("\\u") + (mayusculas ? h.toUpper() : h);
        };
        if (azar_() % 9 == 0)
            return u(c, azar_() % 2);
        switch (c.unicode()) {
        case '\\':
            return QStringLiteral("\\\\");
        case '/':
            return azar_() % 2 ? QStringLiteral("\\/") : QStringLiteral("/");
        case '\b':
            return QStringLiteral("\\b");
        case '\f':
            return QStringLiteral("\\f");
        case '\n':
            return azar_() % 2 ? QStringLiteral("\\n") : QStringLiteral("\n");
        case '\r':
            return azar_() % 2 ? QStringLiteral("\\r") : QStringLiteral("\r");
        case '\t':
            return azar_() % 2 ? QStringLiteral("\\t") : QStringLiteral("\t");
        case 1:
            return u(c, false);
        default:
            // The quote that delimits the text must be escaped or it would end it. The other kind
            // gets a backslash half the time, which has to read as the bare quote.
            if (c == comilla || (c == QLatin1Char('"') && azar_() % 2)
                || (c == QLatin1Char('\'') && azar_() % 2))
                return QLatin1Char('\\') + c;
            return c;
        }
    }

    // Every draw advances this one sequence, so a draw added or removed changes the document from
    // there on.
    std::mt19937 azar_{43};
    QString texto_;
    JsonValor esperado_;
};

// Where two dumps first differ, with a little of each from there.
::testing::AssertionResult IgualesVolcados(const JsonValor &a, const JsonValor &b)
{
    const QString x = Volcar(a), y = Volcar(b);
    if (x == y)
        return ::testing::AssertionSuccess();
    // If one dump is the beginning of the other, i stops at the shorter length and that side is
    // reported as empty.
    qsizetype i = 0;
    while (i < x.size() && i < y.size() && x.at(i) == y.at(i))
        ++i;
    return ::testing::AssertionFailure()
        << "differ at " << i << ": read «" << x.mid(i, 60).toStdString() << "», expected «"
        << y.mid(i, 60).toStdString() << "»";
}

TEST(LectorJson, DocumentoGrandeDaSusValores)
{
    const Documento d(3'000'000);
    QString errores;
    const auto raiz = JsonParse(d.Texto(), &errores);
    ASSERT_TRUE(raiz);
    EXPECT_EQ(errores, QString());
    // Two empty lists would also compare equal, so the document must prove it holds enough items
    // first.
    ASSERT_GT(d.Esperado().Item(QStringLiteral("items")).Count(), 100);
    EXPECT_TRUE(IgualesVolcados(*raiz, d.Esperado()));
}

} // namespace
