#pragma once

#include <QString>
#include <vector>

// One entry of a connection's error collection.
struct ErrorConexion
{
    int NativeError = 0; // the server's error number (SQLite errors mapped to it)
    QString Description;
    QString SQLState;
    QString Sql; // the statement that failed, as the program wrote it
};

// The connection's Errors collection: failures of the last execution, in order.
class ErroresConexion
{
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // ErrorVB 9 when the index is out of range.
    const ErrorConexion &Item(int indice) const;
    void Clear() { items_.clear(); }
    void Agregar(ErrorConexion error) { items_.push_back(std::move(error)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<ErrorConexion> items_;
};
