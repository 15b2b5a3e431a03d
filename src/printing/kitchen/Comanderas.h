#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// One record of "Comanderas.cfg" (910 bytes, Windows-1252, fields padded to their widths),
// each field as read, padding included.
struct RegistroComandera
{
    QString Clave; // machine name "|" user name
    QString Impresora;
    QString Puerto; // "COMn"
    QString Reservado1;
    QString ImprimeEncabezado1;
    QString Encabezado1;
    QString ImprimeEncabezado2;
    QString Encabezado2;
    QString ImprimeComprobante;
    QString ImprimeCliente;
    QString ImprimePie;
    QString Pie;
    QString Reservado2;
    QString Reservado3;
    QString Reservado4;
    QString ItemEnDosLineas;
    QString Reservado5;

    static constexpr int Largo = 910;
    static RegistroComandera Leer(const QByteArray &bytes);
    // A switch field is on when it holds "S" in either case.
    static bool Activo(const QString &campo);
};

// The session's kitchen-printer state: the record of the last lookup and the clock the
// tickets print (tests fix it).
struct EstadoComandera
{
    RegistroComandera gComandera;
    std::function<QDateTime()> reloj;
};

// Finds this workstation's record in the program folder's "Comanderas.cfg": the first one
// whose key is this machine and user (trimmed, without regard to case) and whose printer
// name is not empty and, when `impresora` is given, is that name. Sets `existe` only when
// found; gComandera keeps the last record read. A partial record at the end is ignored.
// The file is only read; one that cannot be read holds no record.
void ExisteComandera(bool &existe, const QString &impresora);
