/*
 * Replaces the services a print dispatch goes through with recorders, so a test can inspect the
 * calls afterwards. Constructing a ServiciosGrabados fills the session's ServiciosImpresion
 * module; printing code then reaches ReportesGrabados through the reportes pointer and the lambdas
 * through the other members. Destination, printer and port are set beforehand and stay in force
 * until changed, and Imprimir stores them with the run.
 */
#pragma once

#include "ComponenteReportes.h"
#include "ImprimirComprobante.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// A report component that records what the dispatcher hands it.
class ReportesGrabados : public ComponenteReportes
{
public:
    struct Corrida
    {
        QString archivo;
        QStringList orden;
        QString seleccion;
        QStringList formulas;
        QStringList subreportes;
        int destino = 0;
        QString impresora;
        QString puerto;
    };

    short AsignarFormulas(const QStringList &f) override
    {
        formulas.push_back(f);
        return static_cast<short>(f.size());
    }
    int Destino() const override { return destino; }
    void FijarDestino(int d) override { destino = d; }
    void FijarImpresora(const QString &n, const QString &p) override
    {
        impresora = n;
        puerto = p;
        ++impresorasFijadas;
    }
    void FijarEstado(int e) override { estado = e; }
    void Imprimir(const QString &archivo, const QStringList &orden, const QString &seleccion,
        const QStringList &f, const QStringList &s) override
    {
        // Copies the destination, printer and port in force now, so a later change leaves earlier
        // runs as they were.
        corridas.push_back({archivo, orden, seleccion, f, s, destino, impresora, puerto});
    }
    bool Existe(const QString &archivo) const override
    {
        // The name is trimmed for the blank test but looked up in faltan as given, so an entry
        // there must match it exactly, case included.
        return !archivo.trimmed().isEmpty() && !faltan.contains(archivo);
    }

    std::vector<QStringList> formulas;
    int destino = 0;
    QString impresora, puerto;
    int impresorasFijadas = 0;
    int estado = 0;
    std::vector<Corrida> corridas;
    QSet<QString> faltan;
};

// The dispatcher's services replaced for one test: the recording component, a report-file
// choice that records its calls and names the files after the key, and recorded kitchen
// tickets and entry prints.
struct ServiciosGrabados
{
    struct LlamadaNombre
    {
        QString clave, estacion, id;
    };
    ReportesGrabados reportes;
    std::vector<LlamadaNombre> nombres;
    QStringList comandas;
    QStringList asientos;
    // The builder's calls, and how many report runs had happened at each.
    QStringList preparados;
    // The files of copies 1 to 4 a key gets; empty: "<key>_<n>.rpt".
    std::array<QString, 4> archivos;

    ServiciosGrabados()
    {
        // The module keeps a pointer to a member and lambdas that capture this, so the object must
        // stay at one address while installed.
        auto &s = Sesion::Actual().Modulo<ServiciosImpresion>();
        s.reportes = &reportes;
        s.nombreReporte = [this](const QString &clave, const QString &estacion,
                              std::array<QString, 4> &a, const QString &id) {
            nombres.push_back({clave, estacion, id});
            for (int i = 0; i < 4; ++i)
                a[i] = archivos[i].isEmpty() ? clave + QStringLiteral("_%1.rpt").arg(i + 1)
                                             : archivos[i];
            return clave + QStringLiteral(".rpt");
        };
        s.comandera = [this](const QString &tc, const QString &id, const QString &texto,
                          bool cocina, bool barra) {
            comandas << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(tc, id, texto)
                            .arg(int(cocina))
                            .arg(int(barra));
        };
        s.preparar = [this](QString &tc, const QString &suc, const QString &num,
                         const QString &letra, const QString &comp) {
            // Recorded before tc is padded below. The last part is the run count so far: 0 means
            // the builder was called before the first Imprimir.
            preparados << QStringLiteral("%1|%2|%3|%4|%5|%6")
                              .arg(tc, suc, num, letra, comp)
                              .arg(reportes.corridas.size());
            // tc is a reference, so the caller goes on with the padded text.
            tc = clsUtilidades::TextoAncho(tc, 4);
            return 1;
        };
        s.asiento = [this](const QString &tc, const QString &id, const QString &fecha, bool cc) {
            asientos << QStringLiteral("%1|%2|%3|%4").arg(tc, id, fecha).arg(int(cc));
        };
    }
    // Puts back an empty module, not the one found at construction, so two of these objects must
    // not overlap.
    ~ServiciosGrabados() { Sesion::Actual().Modulo<ServiciosImpresion>() = ServiciosImpresion{}; }
};
