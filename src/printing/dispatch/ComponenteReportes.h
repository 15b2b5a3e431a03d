#pragma once

#include <QString>
#include <QStringList>

// The report component as the print dispatcher uses it. The program's one is the session's
// report layer (Reportes()); tests put a recording one in its place.
class ComponenteReportes
{
public:
    virtual ~ComponenteReportes() = default;

    static int DestinoPantalla() { return 0; }
    static int DestinoImpresora() { return 1; }
    static int DestinoArchivo() { return 2; }
    static int DestinoMail() { return 3; }

    virtual short AsignarFormulas(const QStringList &formulas) = 0;
    virtual int Destino() const = 0;
    virtual void FijarDestino(int destino) = 0;
    // Printer name (also the device) and port of the following runs.
    virtual void FijarImpresora(const QString &nombre, const QString &puerto) = 0;
    virtual void FijarEstado(int estado) = 0;
    // One report run; f1 to f5 and the sub-reports are null texts when not given.
    virtual void Imprimir(const QString &archivo, const QStringList &orden,
        const QString &seleccion, const QStringList &formulas, const QStringList &subreportes)
        = 0;
    // Whether the report file (a path, or a bare name of the report folder) is there.
    virtual bool Existe(const QString &archivo) const = 0;
};

// The session's report layer behind that interface.
class ComponenteReportesPrograma : public ComponenteReportes
{
public:
    short AsignarFormulas(const QStringList &formulas) override;
    int Destino() const override;
    void FijarDestino(int destino) override;
    void FijarImpresora(const QString &nombre, const QString &puerto) override;
    void FijarEstado(int estado) override;
    void Imprimir(const QString &archivo, const QStringList &orden, const QString &seleccion,
        const QStringList &formulas, const QStringList &subreportes) override;
    bool Existe(const QString &archivo) const override;
};
