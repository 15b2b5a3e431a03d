/*
 * Drives one serial port through QSerialPort, from the port number to the bytes written.
 * SetPortOpen asks Dispositivo for the device path, checks that it exists and opens it; Output
 * then needs that open port. CommPort is read anew at each opening, so changing it while the port
 * is open has no effect on the device until the port is closed and opened again.
 */
#include "MSComm.h"

#include "Carpetas.h"
#include "ErrorVB.h"
#include "clsArchivoIni.h"

#include <QFileInfo>
#include <QSerialPort>

MSComm::MSComm()
    : puerto_(std::make_unique<QSerialPort>())
{ }

MSComm::~MSComm() = default;

QString MSComm::Dispositivo() const
{
    // The INI is looked up on each call. With CommPort 3 and no COM3 entry, or a blank one, the
    // result is /dev/ttyS2.
    const clsArchivoIni ini(
        Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Morvelt.INI")));
    const QString mapeado
        = ini.Leer(QStringLiteral("PuertosSerie"), QStringLiteral("COM%1").arg(CommPort)).trimmed();
    if (!mapeado.isEmpty())
        return mapeado;
    return QStringLiteral("/dev/ttyS%1").arg(CommPort - 1);
}

bool MSComm::PortOpen() const
{
    return puerto_->isOpen();
}

void MSComm::SetPortOpen(bool abrir)
{
    if (!abrir) {
        if (puerto_->isOpen())
            puerto_->close();
        return;
    }
    // Opening an open port does nothing and keeps the device it already has.
    if (puerto_->isOpen())
        return;
    const QString dispositivo = Dispositivo();
    if (CommPort < 1 || !QFileInfo::exists(dispositivo))
        throw ErrorVB(8002,
            QStringLiteral("El puerto COM%1 (%2) no existe en este equipo")
                .arg(CommPort)
                .arg(dispositivo));
    puerto_->setPortName(dispositivo);
    if (!puerto_->open(QIODevice::ReadWrite)) {
        // The error code and its text are taken before clearError resets them, since both messages
        // below need the reason.
        const bool ocupado = puerto_->error() == QSerialPort::PermissionError
            || puerto_->error() == QSerialPort::ResourceError;
        const QString motivo = puerto_->errorString();
        puerto_->clearError();
        if (ocupado)
            throw ErrorVB(8005,
                QStringLiteral("El puerto COM%1 (%2) está ocupado o no se puede usar: %3")
                    .arg(CommPort)
                    .arg(dispositivo, motivo));
        throw ErrorVB(8015,
            QStringLiteral("No se pudo abrir el puerto COM%1 (%2): %3")
                .arg(CommPort)
                .arg(dispositivo, motivo));
    }
    puerto_->setBaudRate(QSerialPort::Baud9600);
    puerto_->setDataBits(QSerialPort::Data8);
    puerto_->setParity(QSerialPort::NoParity);
    puerto_->setStopBits(QSerialPort::OneStop);
    puerto_->setFlowControl(QSerialPort::NoFlowControl);
}

void MSComm::Output(const QByteArray &bytes)
{
    if (!puerto_->isOpen())
        throw ErrorVB(8020, QStringLiteral("El puerto COM%1 no está abierto").arg(CommPort));
    const qint64 escritos = puerto_->write(bytes);
    // A short or failed write (-1) skips the wait and goes straight to the error below.
    bool salieron = escritos == bytes.size();
    // The 5000 ms limit applies to each wait, not to the whole transfer; a wait that fails or
    // times out ends the loop.
    while (salieron && puerto_->bytesToWrite() > 0)
        salieron = puerto_->waitForBytesWritten(5000);
    const qint64 pendientes = puerto_->bytesToWrite();
    if (!salieron || pendientes > 0) {
        // Bytes accepted but still buffered do not count as sent: 100 accepted with 30 pending
        // reports 70.
        const qint64 enviados = std::max<qint64>(0, escritos) - pendientes;
        throw ErrorVB(8020,
            QStringLiteral("Se enviaron %1 de %2 bytes al puerto COM%3 (%4): %5")
                .arg(enviados)
                .arg(bytes.size())
                .arg(CommPort)
                .arg(puerto_->portName(), puerto_->errorString()));
    }
}
