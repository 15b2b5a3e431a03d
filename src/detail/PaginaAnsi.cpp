/*
 * Encodes lines into bytes in memory and saves them whole, so a failed save leaves any earlier
 * file as it was.
 */
#include "PaginaAnsi.h"

#include "CodecWindows1252.h"
#include "ErrorVB.h"

#include <QSaveFile>

void PaginaAnsi::Escribir(const QString &linea)
{
    contenido_ += CodecWindows1252::Codificar(linea);
    contenido_ += "\r\n";
    ++lineas_;
}

void PaginaAnsi::Guardar(const QString &ruta) const
{
    QSaveFile archivo(ruta);
    // Until commit succeeds the bytes sit in QSaveFile's temporary file; a short write fails too.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido_) != contenido_.size()
        || !archivo.commit())
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se pudo escribir el archivo ") + ruta + QStringLiteral(": ")
                + archivo.errorString());
}
