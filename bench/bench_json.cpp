// The article screen's JSON reader on a large product-information answer, timed against
// Qt's own parser (QJsonDocument) on the same bytes, in the same run.
//
//   bench_json [MB] [times]      (12 and 5 by default)
//
// The answer is one "data" object with a description and a list of prices, as the
// product-information service sends it, grown to the given size; the reader's side is what
// the article screen does with an answer (the bytes read as UTF-8, then the reader). Each
// side runs the given number of times, in turns, and its median is kept. The same answer
// grown ten times is then read by the reader (once untimed, then the median of three), to
// show how its time grows with the size.

#include "LectorJson.h"
#include "Mediana.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One price record of the answer; texts vary with the record and carry the escapes and
// non-ASCII letters real answers have.
QByteArray Precio(int i)
{
    return QByteArray("{\"commerce\":\"Comercio ") + QByteArray::number(i % 997)
        + "\",\"priceDate\":\"2024-" + QByteArray::number(1 + i % 12).rightJustified(2, '0')
        + "-07T10:20:00\",\"isAvailable\":" + (i % 3 ? "true" : "false")
        + ",\"availableQuantity\":" + QByteArray::number(i % 50) + "." + QByteArray::number(i % 10)
        + ",\"currentPrice\":" + QByteArray::number(1000 + i % 9000) + "."
        + QByteArray::number(i % 100).rightJustified(2, '0') + ",\"url\":\"https:\\/\\/comercio"
        + QByteArray::number(i % 997) + ".example\\/p?id=" + QByteArray::number(i)
        + "\",\"detalle\":\"Gaseosa \\\"Cola\\\" 1,5 L \\u00e9xito garantizado \xc3\xb1"
          "and\xc3\xba envase retornable\"}";
}

// The answer of about `bytes` bytes; how many prices it holds in `precios`.
QByteArray Respuesta(qsizetype bytes, int &precios)
{
    QByteArray r = "{\"data\":{\"description\":\"Gaseosa Cola 1,5 L\",\"imageLinkToDownload\":"
                   "\"http:\\/\\/x\\/img.jpg\",\"imageName\":\"7790001.jpeg\",\"prices\":[";
    r.reserve(bytes + 1024);
    precios = 0;
    while (r.size() < bytes) {
        if (precios > 0)
            r += ',';
        r += Precio(precios++);
    }
    r += "]}}";
    return r;
}

double Medir(int veces, const std::function<void()> &accion)
{
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer t;
        t.start();
        accion();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return Mediana(ms);
}

// The prices each side read, to check that both read the whole answer.
int PreciosLector(const QByteArray &r)
{
    const auto raiz = JsonParse(QString::fromUtf8(r));
    return raiz ? raiz->Item(QStringLiteral("data")).Item(QStringLiteral("prices")).Count() : -1;
}

int PreciosQt(const QByteArray &r)
{
    const QJsonDocument d = QJsonDocument::fromJson(r);
    return static_cast<int>(d.object().value("data").toObject().value("prices").toArray().size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double mb = argc > 1 ? QByteArray(argv[1]).toDouble() : 12;
    const int veces = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;

    int precios = 0;
    const QByteArray respuesta = Respuesta(static_cast<qsizetype>(mb * 1e6), precios);
    if (PreciosLector(respuesta) != precios || PreciosQt(respuesta) != precios) {
        std::fprintf(stderr, "los lectores no leyeron los %d precios\n", precios);
        return 1;
    }
    // The two sides take turns, so that a change in the machine's load reaches both.
    std::vector<double> tiemposLector, tiemposQt;
    for (int i = 0; i < veces; ++i) {
        tiemposLector.push_back(Medir(1, [&] { PreciosLector(respuesta); }));
        tiemposQt.push_back(Medir(1, [&] { PreciosQt(respuesta); }));
    }
    const double lector = Mediana(tiemposLector);
    const double qt = Mediana(tiemposQt);
    std::printf("respuesta %.1f MB, %d precios: lector %.1f ms, QJsonDocument %.1f ms\n",
        respuesta.size() / 1e6, precios, lector, qt);
    std::printf("razón lector/QJsonDocument %.0f MB: %.2f\n", mb, lector / qt);

    int preciosGrande = 0;
    const QByteArray grande = Respuesta(static_cast<qsizetype>(mb * 10e6), preciosGrande);
    // As with the smaller answer, the memory of a first read is there for the timed ones.
    int leidos = PreciosLector(grande);
    const double lectorGrande = Medir(3, [&] { leidos = PreciosLector(grande); });
    if (leidos != preciosGrande) {
        std::fprintf(stderr, "el lector no leyó los %d precios\n", preciosGrande);
        return 1;
    }
    std::printf("respuesta %.1f MB: lector %.1f ms\n", grande.size() / 1e6, lectorGrande);
    std::printf(
        "razón lineal %.0f MB/(10 × %.0f MB): %.2f\n", mb * 10, mb, lectorGrande / (10 * lector));
    return 0;
}
