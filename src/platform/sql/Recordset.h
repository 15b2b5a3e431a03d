#pragma once

#include "MotorBD.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

struct NucleoConexion;
class Recordset;

// One field of the current row.
class Campo
{
public:
    QString Name() const;
    int Type() const;
    int DefinedSize() const;
    QVariant Value() const;
    bool IsNull() const;
    // Changes the field of the current row (or of the new row after AddNew); the change
    // reaches the database with Update.
    void SetValue(const QVariant &valor) const;
    operator QVariant() const { return Value(); }

private:
    friend class Recordset;
    Campo(const Recordset *rs, int indice)
        : rs_(rs)
        , indice_(indice)
    { }
    const Recordset *rs_;
    int indice_;
};

// The rows of a query held in memory, walked like an ADO recordset: BOF and EOF,
// moves, fields by name (without regard to case; the first of two equal names wins)
// or position, and, when opened for update on one table, AddNew, Update and Delete.
class Recordset
{
public:
    enum Estado : int { adStateClosed = 0, adStateOpen = 1 };

    Recordset();
    ~Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    int State() const { return abierto_ ? adStateOpen : adStateClosed; }
    bool Abierto() const { return abierto_; }
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const;
    int AbsolutePosition() const { return pos_ + 1; }

    int FieldsCount() const;
    bool TieneCampo(const QString &nombre) const;
    Campo Fields(const QString &nombre) const;
    Campo Fields(int indice) const;
    // The value of a field of the current row.
    QVariant Valor(const QString &nombre) const { return Fields(nombre).Value(); }
    const std::vector<ColumnaResultado> &Columnas() const { return columnas_; }

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();

    // Fills the recordset with a result. `tabla` and a non-empty key make it updatable;
    // when the engine gave a row id, it is the column named `columnaId` and is hidden.
    void Cargar(ResultadoSentencia resultado, std::weak_ptr<NucleoConexion> conexion = {},
        const QString &tabla = {}, const QStringList &clave = {}, const QString &columnaId = {});

private:
    friend class Campo;
    int Indice(const QString &nombre) const;
    void ExigirAbierto() const;
    void ExigirFila() const;
    QVariant ValorEn(int indice) const;
    int CantidadFilas() const
    {
        return crudas_ ? crudas_->Cantidad() : static_cast<int>(filas_.size());
    }
    // Turns the rows the engine kept into values, before the first change to them.
    void Materializar();
    void Cambiar(int indice, const QVariant &valor);
    // The WHERE of the current row (row id or key columns), its values added to `parametros`.
    QString CondicionFila(QVariantList &parametros) const;

    bool abierto_ = false;
    std::vector<ColumnaResultado> columnas_;
    std::vector<std::vector<QVariant>> filas_;
    std::shared_ptr<const FilasCrudas> crudas_; // the rows as the engine kept them, if it did
    int tipoId_ = 0; // with crudas_ and row ids: the field type of the id column (column 0)
    std::vector<QVariant> ids_; // hidden row ids, one per row, when the engine has them
    mutable QHash<QString, int> indicePorNombre_;
    int pos_ = 0;
    // Update support.
    std::weak_ptr<NucleoConexion> conexion_;
    QString tabla_;
    QStringList clave_;
    bool conIds_ = false;
    bool nuevo_ = false;
    std::map<int, QVariant> pendientes_;
};
