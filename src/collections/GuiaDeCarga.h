#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class clsAccesoDatos;

// The load guide of the main window: the highest trip, the period-mode pseudo guide, the
// look-up of a typed guide and the texts of the two lookups. A guide reaches SQL only as a
// quoted literal.
class GuiaDeCarga
{
public:
    explicit GuiaDeCarga(clsAccesoDatos &bd)
        : bd_(bd)
    { }

    // The highest trip number of MV_VIAJES in text order (finished and cancelled trips
    // included); empty when there is none.
    QString UltimaGuia() const;
    // "9999" + the period collection number in 8 digits + "X". The number is the setting
    // UltimaTarvessa (missing, blank, not a whole number or below 1: 1); when a cash
    // closing already names that pseudo guide, the number moves on by one and is written
    // back to the setting.
    QString UltimaTarvessa() const;

    // What MV_VIAJES says of a guide typed as it stands.
    struct EstadoViaje
    {
        bool existe = false;
        QString fechaFinalizacion; // as text; empty while the trip is open
    };
    EstadoViaje Consultar(const QString &guia) const;
    QString SqlViaje(const QString &guia) const;

    // The lookup queries of the trip mode (open trips) and of the period mode (pseudo
    // guides with a cash closing), and the column each returns.
    static QString SqlConsultaViajes();
    static QString SqlConsultaPseudoGuias();

private:
    clsAccesoDatos &bd_;
};
