#pragma once

#include <QString>
#include <optional>

// The local file name of the last part of a web path (a name in URL encoding).
//
// GetStringFile decodes `Value` in place and returns it with every blank as "_": with
// `Force` every "+" is a blank; each "%XY" is the Windows-1252 character of that code ("%25"
// a percent sign); "/" and "\" separate folders (the platform separator in the result). The
// result never leaves its folder: empty, "." and ".." parts are dropped, so neither a
// leading separator nor "..%2F" climbs out. A "%" not followed by two hexadecimal digits
// raises ErrorVB 13.
QString GetStringFile(QString &Value, bool Force);

// The decoded name after the last "/" of a path (GetStringFile with Force); nothing when
// the path has no "/".
std::optional<QString> LeerArchivoDeRuta(const QString &ruta);
