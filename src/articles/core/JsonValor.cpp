/*
 * Builds and reads JSON values of one tagged type. Each factory sets the tag and the field that
 * goes with it; only objects and arrays get a shared container, so a member added through one copy
 * shows in the others. An object keeps its members in insertion order beside an index from key to
 * position, and both must grow together. Lookups that find nothing return a shared empty value.
 */
#include "JsonValor.h"

namespace {
const JsonValor &Vacio()
{
    // Static, so that both Item overloads can return a reference that outlives the call.
    static const JsonValor vacio;
    return vacio;
}
} // namespace

JsonValor JsonValor::Nulo()
{
    JsonValor v;
    v.tipo_ = Tipo::Nulo;
    return v;
}

JsonValor JsonValor::Booleano(bool b)
{
    JsonValor v;
    v.tipo_ = Tipo::Booleano;
    v.booleano_ = b;
    return v;
}

JsonValor JsonValor::Numero(const DecimalJson &d)
{
    JsonValor v;
    v.tipo_ = Tipo::Numero;
    v.numero_ = d;
    return v;
}

JsonValor JsonValor::Texto(const QString &t)
{
    JsonValor v;
    v.tipo_ = Tipo::Texto;
    v.texto_ = t;
    return v;
}

JsonValor JsonValor::NuevoObjeto()
{
    JsonValor v;
    v.tipo_ = Tipo::Objeto;
    v.contenedor_ = std::make_shared<Contenedor>();
    return v;
}

JsonValor JsonValor::NuevoArreglo()
{
    JsonValor v;
    v.tipo_ = Tipo::Arreglo;
    v.contenedor_ = std::make_shared<Contenedor>();
    return v;
}

QString JsonValor::ComoTexto() const
{
    switch (tipo_) {
    case Tipo::Texto:
        return texto_;
    case Tipo::Numero:
        return numero_.Texto();
    case Tipo::Booleano:
        return booleano_ ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return {};
    }
}

const JsonValor &JsonValor::Item(const QString &clave) const
{
    if (tipo_ != Tipo::Objeto)
        return Vacio();
    const auto it = contenedor_->indice.constFind(clave);
    // The reference points into the vector: a later Agregar on the same container can move the
    // items and leave it dangling.
    return it == contenedor_->indice.cend() ? Vacio() : contenedor_->miembros[*it].second;
}

const JsonValor &JsonValor::Item(int n) const
{
    if (!contenedor_ || n < 1 || n > Count())
        return Vacio();
    return contenedor_->miembros[n - 1].second;
}

bool JsonValor::Existe(const QString &clave) const
{
    return tipo_ == Tipo::Objeto && contenedor_->indice.contains(clave);
}

int JsonValor::Count() const
{
    return contenedor_ ? static_cast<int>(contenedor_->miembros.size()) : 0;
}

QStringList JsonValor::Claves() const
{
    QStringList claves;
    if (tipo_ == Tipo::Objeto)
        for (const auto &m : contenedor_->miembros)
            claves.append(m.first);
    return claves;
}

bool JsonValor::Agregar(const QString &clave, const JsonValor &valor)
{
    if (tipo_ != Tipo::Objeto || contenedor_->indice.contains(clave))
        return false;
    // The size before the append is the position the new member gets: the third key is stored as
    // 2.
    contenedor_->indice.insert(clave, static_cast<int>(contenedor_->miembros.size()));
    contenedor_->miembros.emplace_back(clave, valor);
    return true;
}

void JsonValor::Agregar(const JsonValor &valor)
{
    if (tipo_ == Tipo::Arreglo)
        contenedor_->miembros.emplace_back(QString(), valor);
}
