#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The formulas of one report run, by name without regard to case.
class FormulasReporte
{
public:
    // One assignment "Nombre = 'valor'", read leniently: the name is the trimmed text
    // before the first "="; the value is the text between the first apostrophe after the
    // "=" and the last apostrophe (apostrophes inside stay as they are), or, with no
    // quotes, the trimmed text after the "=". Empty texts and texts without "=" or name
    // give nothing.
    static std::optional<std::pair<QString, QString>> LeerAsignacion(const QString &texto);

    // The list handed to the component, then the run's own formulas, which replace list
    // entries of the same name.
    static FormulasReporte Combinar(const QStringList &lista, const QStringList &deLaCorrida);

    void Fijar(const QString &nombre, const QString &valor);
    // Empty when the formula was not given.
    QString Valor(const QString &nombre) const;
    bool Tiene(const QString &nombre) const;
    int Cantidad() const { return static_cast<int>(valores_.size()); }

private:
    QHash<QString, std::pair<QString, QString>> valores_; // upper-case name -> (name, value)
};
