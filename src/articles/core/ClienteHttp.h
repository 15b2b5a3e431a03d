#pragma once

#include <QByteArray>
#include <QString>

// A blocking GET through libcurl: only http and https (redirects too), certificates verified,
// connect and total time-outs. Failure texts name the host, never the address with its
// query (which may carry a key).
struct RespuestaHttp
{
    bool ok = false; // an answer arrived (whatever its status)
    int estado = 0;
    QByteArray cuerpo;
    QString error; // why no answer arrived, in Spanish
    bool sinConexion = false; // no connection could be made to the server
};

struct TiemposHttp
{
    int segundosConexion = 10;
    int segundosTotal = 30;
};

// The largest answer read by default (16 MB); a longer one is dropped, not kept in memory.
inline constexpr qint64 kMaximoRespuestaHttp = qint64(16) * 1024 * 1024;

// An answer longer than `maximoBytes` arrives as no answer, with a message that says so.
RespuestaHttp GetHttp(const QString &direccion, const TiemposHttp &tiempos = {},
    qint64 maximoBytes = kMaximoRespuestaHttp);
