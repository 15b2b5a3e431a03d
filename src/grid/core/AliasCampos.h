#pragma once

#include <QString>
#include <vector>

// The field aliases written in a grid's query (source " as " alias), and the translation
// between a shown column name and the name the query knows. Every comparison ignores
// letter case.
class AliasCampos
{
public:
    struct Equivalencia
    {
        QString Origen; // "[a.CODIGO]", "[A+B]"
        QString Alias; // "[Codigo]"
    };

    // Reads the aliases of the query; the list ends with one empty element.
    void Equias(const QString &sql);
    // Equivalencia false: the source of an alias (blanks ignored); true: the alias of a
    // source. Without a match, the name unchanged.
    QString EquiCampo(const QString &campo, bool equivalencia = false) const;
    // Rewrites a column list (", " separated) so that each alias is selected from its
    // source ("[A+B] as [Total]"); returns it.
    QString AplicarAlias(QString &lista) const;

    const std::vector<Equivalencia> &Lista() const { return lista_; }

private:
    std::vector<Equivalencia> lista_;
};
