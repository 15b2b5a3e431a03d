#pragma once

#include "DecimalJson.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// A value read by the JSON reader. Objects and arrays are held by reference, so a copy of a
// container is the same container; the other kinds are plain values.
class JsonValor
{
public:
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Objeto, Arreglo };

    JsonValor() = default; // the empty value
    static JsonValor Nulo();
    static JsonValor Booleano(bool b);
    static JsonValor Numero(const DecimalJson &d);
    static JsonValor Texto(const QString &t);
    static JsonValor NuevoObjeto();
    static JsonValor NuevoArreglo();

    Tipo tipo() const { return tipo_; }
    bool EsVacio() const { return tipo_ == Tipo::Vacio; }
    bool EsNulo() const { return tipo_ == Tipo::Nulo; }
    bool EsObjeto() const { return tipo_ == Tipo::Objeto; }
    bool EsArreglo() const { return tipo_ == Tipo::Arreglo; }

    bool ComoBooleano() const { return booleano_; }
    const DecimalJson &ComoNumero() const { return numero_; }
    // A text as it is; a number in its plain "." form; true/false as "True"/"False"; empty,
    // null and containers as the empty text.
    QString ComoTexto() const;

    // Objects: the value under the key (exact), the empty value when absent. Arrays: the
    // item counted from 1, the empty value outside 1..Count.
    const JsonValor &Item(const QString &clave) const;
    const JsonValor &Item(int n) const;
    bool Existe(const QString &clave) const;
    int Count() const;
    QStringList Claves() const;

    // Object: false (and nothing changes) when the key is already present.
    bool Agregar(const QString &clave, const JsonValor &valor);
    // Array: adds at the end.
    void Agregar(const JsonValor &valor);

private:
    struct Contenedor
    {
        std::vector<std::pair<QString, JsonValor>> miembros; // keys empty in arrays
        QHash<QString, int> indice;
    };

    Tipo tipo_ = Tipo::Vacio;
    bool booleano_ = false;
    DecimalJson numero_;
    QString texto_;
    std::shared_ptr<Contenedor> contenedor_;
};
