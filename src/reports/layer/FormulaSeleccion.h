#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A record-selection formula in the shapes the program writes: comparisons of a field
// {Tabla.Campo} with a quoted text or a bare number, joined by AND / OR (any case), with
// NOT, parentheses and IN (list). Texts may double their apostrophes; an apostrophe that
// does not close the text (one followed by more of the value) counts as part of it. Field
// names may hold blanks and hyphens ({MV_ASIENTOS.NUMERO ASIENTO}). Layout conditions may
// also compare a formula {@Nombre}. Anything else is refused with a clear message: the
// text never reaches SQL, only its values do, as the statement's values (bound, or on the
// server written in as quoted literals: DialectoSql::EscribirValores).
// A text of any length is read, evaluated and written as SQL without deep recursion: a
// chain of terms joined by one word is one node, and NOT and parentheses may nest at most
// MaximoAnidamiento levels; deeper texts are refused like any other text outside the shapes.
class FormulaSeleccion
{
public:
    struct Nodo;

    static constexpr int MaximoAnidamiento = 512;
    // The text quoted in a refusal is capped, so that a long text gives a readable message.
    static constexpr int LargoMaximoExtracto = 200;

    FormulaSeleccion();
    ~FormulaSeleccion();
    FormulaSeleccion(const FormulaSeleccion &);
    FormulaSeleccion &operator=(const FormulaSeleccion &);

    // Reads the text; ErrorVB 5 with a Spanish message when it is not of those shapes. An
    // empty text gives an empty formula (every row). `conFormulas` admits {@Nombre}.
    static FormulaSeleccion Analizar(const QString &texto, bool conFormulas = false);

    bool Vacia() const { return !raiz_; }

    // The SQL condition: each field becomes what `columna` gives for it (which refuses
    // unknown tables and fields by raising), each value a "?" appended to `parametros`.
    using ColumnaSql = std::function<QString(const QString &tabla, const QString &campo)>;
    QString Sql(const ColumnaSql &columna, QVariantList &parametros) const;

    // Evaluates on one row in memory. Texts compare without regard to case and ignoring
    // trailing blanks, as the database does; a number compares numerically.
    using ValorCampo
        = std::function<QVariant(const QString &tabla, const QString &campo, bool esFormula)>;
    bool Evaluar(const ValorCampo &valor) const;

    // The fields the formula names (table, field), formulas left out.
    std::vector<std::pair<QString, QString>> Campos() const;

private:
    std::shared_ptr<const Nodo> raiz_;
};

// One entry of a sort list: "+{Tabla.Campo}" ascending, "-{Tabla.Campo}" descending (a
// bare "{Tabla.Campo}" is ascending). Empty entries are skipped; anything else is refused.
struct OrdenReporte
{
    QString tabla;
    QString campo;
    bool descendente = false;

    static std::vector<OrdenReporte> Analizar(const QStringList &lista);
};
