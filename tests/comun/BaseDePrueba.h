#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test ($COBRANZAS_HOME points at it while the object
// lives) with an embedded database built from db/, optionally with the demo data.
class BaseDePrueba
{
public:
    explicit BaseDePrueba(bool conDemo = false, const QString &nombre = QStringLiteral("PRUEBA"));
    ~BaseDePrueba();

    const QString &Nombre() const { return nombre_; }
    QString Carpeta() const { return dir_.path(); }
    QString CarpetaDatos() const;
    QString Archivo() const;
    // Another database beside the first (statistics, a point of sale...).
    QString CrearOtra(const QString &nombre, bool conDemo = false) const;
    // A session parameter string that connects to this database as the demo user.
    QString CadenaSesion(const QString &usuario = QStringLiteral("DEMO"),
        const QString &clave = QStringLiteral("demo")) const;

private:
    QTemporaryDir dir_;
    QString nombre_;
    QByteArray homeAnterior_;
};
