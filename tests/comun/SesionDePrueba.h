#pragma once

#include "BaseDePrueba.h"

#include <QString>
#include <ostream>

class clsAccesoDatos;

// QStrings in failure messages as text.
QT_BEGIN_NAMESPACE
[[maybe_unused]] inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

// A fresh session whose main connection is open on a fresh database (with the demo data
// when asked); the session is dropped again at the end.
class SesionDePrueba
{
public:
    explicit SesionDePrueba(bool conDemo = false);
    ~SesionDePrueba();
    SesionDePrueba(const SesionDePrueba &) = delete;
    SesionDePrueba &operator=(const SesionDePrueba &) = delete;

    clsAccesoDatos &bd();
    BaseDePrueba &base() { return base_; }

private:
    BaseDePrueba base_;
};
