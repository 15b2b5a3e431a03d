#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// One line of a server's directory listing, read: the attribute word (cDirItem bits), the
// last write in local time, the size and the name.
struct EntradaListado
{
    quint32 atributos = 0;
    QDateTime modificado;
    qint64 tamano = 0;
    QString nombre;
};

// The listing formats servers send: MLSD lines (RFC 3659 facts), and the LIST lines of
// UNIX-style ("-rw-r--r-- 1 u g 123 Jan  5 10:30 name") and DOS-style ("01-15-24  09:07AM
// <DIR> name") servers. "." and ".." and lines that are no entry ("total 12") give nothing.
class ListadoFtp
{
public:
    static std::optional<EntradaListado> LineaMlsd(const QString &linea);
    // UNIX or DOS style; `ahora` places dates given without a year (UNIX: within the last
    // twelve months).
    static std::optional<EntradaListado> LineaList(
        const QString &linea, const QDateTime &ahora = QDateTime::currentDateTime());
    // A whole listing: names in UTF-8 (Windows-1252 when a line is no valid UTF-8).
    static std::vector<EntradaListado> Leer(const QByteArray &datos, bool mlsd);
};
