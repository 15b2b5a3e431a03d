#pragma once

#include <QString>

// An INI file read and written as Windows does (GetPrivateProfileString and
// WritePrivateProfileString): sections and keys are found without regard to case; blanks
// around names and values are dropped on reading, and so is one pair of matching quotes
// (" or ') around a value; the first "=" of a line separates key and value; lines before
// the first section, lines starting with ";" and lines without "=" hold no key; of
// duplicate sections or keys the first one counts. The file is Windows-1252 text.
//
// A write changes only the line it is about and keeps every other byte of the file
// (comments, blank lines, other sections, line endings); new lines take the file's line
// ending (CR LF for a new file). The file is replaced atomically. Nothing is cached: each
// call reads the file as it is then.
class clsArchivoIni
{
public:
    explicit clsArchivoIni(QString ruta);

    const QString &Ruta() const { return ruta_; }

    // The value of the key, or the default when the file, the section or the key is
    // missing (a key present with an empty value gives the empty text).
    QString Leer(const QString &seccion, const QString &clave, const QString &defecto = {}) const;

    // Sets the key's value: the key's line is rewritten as the key's name as the file
    // spells it, "=" and the value. A missing key goes after the last key of the section,
    // a missing section at the end of the file, a missing file is created. False when the
    // file cannot be read or written, or when the names or the value cannot be stored in
    // an INI line (an empty name, a line break anywhere, "]" in the section, "=" in the
    // key or a key starting with ";" or "[").
    bool Escribir(const QString &seccion, const QString &clave, const QString &valor);

    // Removes the key (every line of it in the section that counts). True when the key is
    // no longer there, also when it never was; a missing file is not created.
    bool BorrarClave(const QString &seccion, const QString &clave);

private:
    QString ruta_;
};
