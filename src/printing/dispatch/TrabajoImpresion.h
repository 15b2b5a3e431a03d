#pragma once

#include "DatosEmpresa.h"
#include "ErrorVB.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct ServiciosImpresion;
class ComponenteReportes;

// The working values of one ImprimirComprobante call, shared by its phases.
struct TrabajoImpresion
{
    // The call's parameters.
    QString tc;
    QString idComprobante;
    QString idComplemento;
    QString claveReporte;
    QStringList *orden = nullptr;
    QString *seleccion = nullptr;
    QStringList adicionales;
    short *destino = nullptr;
    bool omitirId = false;
    QString fecha;
    QString formulario;
    bool *esContable = nullptr;
    bool unaCopia = false;

    const ServiciosImpresion *servicios = nullptr;
    ComponenteReportes *reportes = nullptr;

    QString reporte;
    std::array<QString, 4> archivos;
    QStringList formulas{QString()};
    bool esStock = false;
    bool electronico = false;
    short copias = 0;
    QString impresora;
    short lineas = 0;
    QString destinoDefecto;
    QString letra;
    QString unidadNegocio;
    DatosEmpresa empresa;
    QString textoDireccion, textoLocalidad, textoCodigoPostal, textoTelefono;

    // Runs one statement under the routine's error trap: the handler's retry runs it again,
    // ignore goes on; any other answer leaves the whole routine (throws Abandono).
    void Paso(const QString &nombre, const std::function<void()> &accion) const;
    struct Abandono
    {
    };
    // Sets the component's printer from a "name|port" text into the caller's working name and
    // port: the name, the port and the setting are three statements. A text without "|" fails
    // on its name, which keeps the value it had; the port is then the whole text.
    void FijarImpresora(
        const QString &texto, const QString &paso, QString &nombre, QString &puerto) const;
    // The working printer name and port of the copies.
    QString nombreImpresora, puertoImpresora;

    // Adds a formula before the open empty entry.
    void AgregarFormula(const QString &texto);
    // Adds a formula as two statements under the error trap: its text into the open entry,
    // then a new open entry. A text that fails and is ignored leaves its entry empty.
    void Formula(const QString &nombre, const std::function<QString()> &texto);
    // AND-joins a condition to the selection formula.
    void AgregarCondicion(const QString &condicion);
    QString Id() const { return idComprobante.trimmed(); }
    QString Tipo4() const;
    QString NombreReporte(const QString &clave, const QString &estacion, const QString &id);
};

bool IgualTexto(const QString &a, const QString &b);
bool EnLista(const QString &valor, std::initializer_list<const char *> lista);
// The two halves of a printer text "name|port", trimmed; a blank text gives both empty. The
// name of a text without "|" raises an invalid-argument error (the name is left as it was);
// its port is the whole text.
void NombreImpresora(const QString &texto, QString &nombre);
QString PuertoImpresora(const QString &texto);

// The phases after the frame.
void SeleccionPorFamilia(TrabajoImpresion &t);
void DestinosYCopias(TrabajoImpresion &t);
void ComandaPorFiltros(TrabajoImpresion &t, const QString &archivo, const QString &nombreCopia);
