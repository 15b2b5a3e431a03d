#pragma once

#include <QByteArray>
#include <QString>

// A page or style sheet as the pages write it: one line per write, the text in Windows-1252
// followed by CR LF. The lines gather in memory; Guardar writes them to the file in one go,
// replacing the file, so a window can show exactly what this run wrote.
class PaginaAnsi
{
public:
    void Escribir(const QString &linea);
    const QByteArray &Contenido() const { return contenido_; }
    int Lineas() const { return lineas_; }
    // Writes the content to the path; ErrorVB (file access) with a Spanish description when
    // the file cannot be written.
    void Guardar(const QString &ruta) const;

private:
    QByteArray contenido_;
    int lineas_ = 0;
};
