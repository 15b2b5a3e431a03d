/*
 * Looks up the kitchen printer set up for this machine and user in a file of fixed-length records.
 * ExisteComandera reads the records in turn, has Leer cut each one into its fields and stops at
 * the first match. The matching record stays in the session's gComandera, so a caller takes the
 * printer's settings from there once `existe` is true.
 */
#include "Comanderas.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "Sesion.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QFile>

RegistroComandera RegistroComandera::Leer(const QByteArray &bytes)
{
    RegistroComandera r;
    // The fields have no separators: each call takes `ancho` bytes at `desde` and moves it on, so
    // the calls must keep the file's order and widths. Clave takes bytes 0 to 253, Impresora
    // starts at 254 and Puerto at 404.
    int desde = 0;
    auto campo = [&](QString &destino, int ancho) {
        destino = CodecWindows1252::Decodificar(bytes.mid(desde, ancho));
        desde += ancho;
    };
    campo(r.Clave, 254);
    campo(r.Impresora, 150);
    campo(r.Puerto, 5);
    campo(r.Reservado1, 2);
    campo(r.ImprimeEncabezado1, 1);
    campo(r.Encabezado1, 150);
    campo(r.ImprimeEncabezado2, 1);
    campo(r.Encabezado2, 150);
    campo(r.ImprimeComprobante, 1);
    campo(r.ImprimeCliente, 1);
    campo(r.ImprimePie, 1);
    campo(r.Pie, 150);
    campo(r.Reservado2, 1);
    campo(r.Reservado3, 20);
    campo(r.Reservado4, 20);
    campo(r.ItemEnDosLineas, 1);
    campo(r.Reservado5, 2);
    return r;
}

bool RegistroComandera::Activo(const QString &campo)
{
    return campo.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
}

void ExisteComandera(bool &existe, const QString &impresora)
{
    const QString ruta
        = Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Comanderas.cfg"));
    QFile archivo(ruta);
    if (!archivo.exists())
        return;
    if (!archivo.open(QIODevice::ReadOnly))
        return;
    const QString estacion
        = (clsSistema::NombreEquipo() + QLatin1Char('|') + clsSistema::NombreUsuario()).trimmed();
    auto &estado = Sesion::Actual().Modulo<EstadoComandera>();
    // The division drops an incomplete tail: 2000 bytes give 2 records and the last 180 bytes are
    // not read.
    const qint64 registros = archivo.size() / RegistroComandera::Largo;
    for (qint64 i = 0; i < registros; ++i) {
        const QByteArray bytes = archivo.read(RegistroComandera::Largo);
        if (bytes.size() != RegistroComandera::Largo)
            break;
        estado.gComandera = RegistroComandera::Leer(bytes);
        const RegistroComandera &r = estado.gComandera;
        if (clsUtilidades::LimpiarTexto(r.Clave).compare(estacion, Qt::CaseInsensitive) != 0)
            continue;
        const QString nombre = clsUtilidades::LimpiarTexto(r.Impresora);
        if (nombre.isEmpty())
            continue;
        if (impresora.isEmpty() || nombre.compare(impresora, Qt::CaseInsensitive) == 0) {
            existe = true;
            break;
        }
    }
}
