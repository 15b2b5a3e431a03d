#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

// The serial-port control of the sales host form. A port number n stands for the device
// that Morvelt.INI names under [PuertosSerie] for "COMn" (for example COM3=/dev/ttyUSB0),
// else /dev/ttyS<n-1>. Line settings 9600 baud, 8 data bits, no parity, 1 stop bit, no
// flow control.
class MSComm
{
public:
    MSComm();
    ~MSComm();
    MSComm(const MSComm &) = delete;
    MSComm &operator=(const MSComm &) = delete;

    int CommPort = 1;
    // The device the port number stands for.
    QString Dispositivo() const;

    bool PortOpen() const;
    // Opens or closes the port. Opening raises ErrorVB 8002 when the device is missing,
    // 8005 when it is busy (another program holds it) and 8015 on any other failure, each
    // with a Spanish message that names the device.
    void SetPortOpen(bool abrir);
    // Sends the bytes and waits until they left; ErrorVB 8020 when the port is closed or
    // not every byte could be written (the message says how many went out).
    void Output(const QByteArray &bytes);

private:
    std::unique_ptr<QSerialPort> puerto_;
};
