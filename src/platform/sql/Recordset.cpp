/*
 * Holds a query's result in memory with a cursor over its rows, and writes edits back to one
 * table. Cargar takes over the result, which may arrive as raw rows; reads are served from that
 * form until an edit or a deletion makes Materializar turn it into `filas_`. Assigned values wait
 * in `pendientes_`, where reads of the current row already see them, until Update sends them as an
 * INSERT or UPDATE; a completed move or CancelUpdate drops them. The connection is held weakly, so
 * loaded rows stay readable without it, while Update and Delete throw once it is gone.
 */
#include "Recordset.h"

#include "Conexion.h"
#include "ErrorVB.h"

namespace {

[[noreturn]] void SinFila()
{
    throw ErrorVB(ErrorVB::SinRegistroActual,
        QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. "
                       "La operación solicitada requiere un registro actual."));
}

} // namespace

// A Campo is only a pointer to its recordset and a column index that Fields checked when making
// it, so it must not be used after the recordset is destroyed.
QString Campo::Name() const
{
    return rs_->columnas_[static_cast<size_t>(indice_)].nombre;
}

int Campo::Type() const
{
    return rs_->columnas_[static_cast<size_t>(indice_)].tipo;
}

int Campo::DefinedSize() const
{
    return rs_->columnas_[static_cast<size_t>(indice_)].tamano;
}

// Read afresh on each call, so the same Campo follows the cursor from row to row.
QVariant Campo::Value() const
{
    return rs_->ValorEn(indice_);
}

bool Campo::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

void Campo::SetValue(const QVariant &valor) const
{
    const_cast<Recordset *>(rs_)->Cambiar(indice_, valor);
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

void Recordset::Cargar(ResultadoSentencia resultado, std::weak_ptr<NucleoConexion> conexion,
    const QString &tabla, const QStringList &clave, const QString &columnaId)
{
    Close();
    columnas_ = std::move(resultado.columnas);
    filas_ = std::move(resultado.filas);
    crudas_ = std::move(resultado.crudas);
    conIds_ = false;
    // A leading column with this name is the row's identity, not data: it is hidden from the
    // fields and kept for the WHERE of later writes.
    if (!columnaId.isEmpty() && !columnas_.empty()
        && columnas_.front().nombre.compare(columnaId, Qt::CaseInsensitive) == 0) {
        conIds_ = true;
        tipoId_ = columnas_.front().tipo;
        columnas_.erase(columnas_.begin());
        // Raw rows keep the id at column 0, so `ids_` stays empty for them until Materializar.
        // With id, A, B read, A is field 0 but raw column 1.
        if (!crudas_) {
            ids_.reserve(filas_.size());
            for (auto &fila : filas_) {
                ids_.push_back(fila.front());
                fila.erase(fila.begin());
            }
        }
    }
    conexion_ = std::move(conexion);
    tabla_ = tabla;
    clave_ = clave;
    pos_ = 0;
    abierto_ = true;
}

// Edits need rows that can be changed in place. The raw rows are released last, which also makes a
// second call return at once.
void Recordset::Materializar()
{
    if (!crudas_)
        return;
    const int cantidad = crudas_->Cantidad();
    const int desde = conIds_ ? 1 : 0;
    filas_.reserve(static_cast<size_t>(cantidad));
    for (int f = 0; f < cantidad; ++f) {
        std::vector<QVariant> fila;
        fila.reserve(columnas_.size());
        for (size_t c = 0; c < columnas_.size(); ++c)
            fila.push_back(crudas_->Valor(f, static_cast<int>(c) + desde, columnas_[c].tipo));
        filas_.push_back(std::move(fila));
        if (conIds_)
            ids_.push_back(crudas_->Valor(f, 0, tipoId_));
    }
    crudas_.reset();
}

void Recordset::ExigirAbierto() const
{
    if (!abierto_)
        throw ErrorVB(ErrorVB::ObjetoCerrado,
            QStringLiteral("No se permite la operación si el objeto está cerrado."));
}

// A row begun with AddNew counts as current even when the recordset is empty or the cursor is past
// the end.
void Recordset::ExigirFila() const
{
    ExigirAbierto();
    if (!nuevo_ && (Bof() || Eof()))
        SinFila();
}

// With no rows both Bof and Eof are true, whatever `pos_` holds.
bool Recordset::Bof() const
{
    ExigirAbierto();
    return CantidadFilas() == 0 || pos_ < 0;
}

bool Recordset::Eof() const
{
    ExigirAbierto();
    return CantidadFilas() == 0 || pos_ >= CantidadFilas();
}

void Recordset::MoveFirst()
{
    ExigirAbierto();
    CancelUpdate();
    pos_ = 0;
}

// With 3 rows, moving from position 2 leaves 3, where Eof is true; one more call throws. The check
// comes before CancelUpdate, so a refused move keeps the pending edits.
void Recordset::MoveNext()
{
    ExigirAbierto();
    if (Eof())
        SinFila();
    CancelUpdate();
    ++pos_;
}

void Recordset::MovePrevious()
{
    ExigirAbierto();
    if (Bof())
        SinFila();
    CancelUpdate();
    --pos_;
}

// On an empty recordset this leaves -1 and does not throw.
void Recordset::MoveLast()
{
    ExigirAbierto();
    CancelUpdate();
    pos_ = CantidadFilas() - 1;
}

int Recordset::RecordCount() const
{
    ExigirAbierto();
    return CantidadFilas();
}

int Recordset::FieldsCount() const
{
    ExigirAbierto();
    return static_cast<int>(columnas_.size());
}

// Ignores case and surrounding spaces in the name asked for, and gives -1 when there is no such
// column.
int Recordset::Indice(const QString &nombre) const
{
    const QString buscado = nombre.trimmed();
    // Few columns: a scan is cheaper than building the index.
    if (columnas_.size() <= 24) {
        for (size_t i = 0; i < columnas_.size(); ++i)
            if (columnas_[i].nombre.compare(buscado, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    if (indicePorNombre_.isEmpty()) {
        // Inserted from last to first so that a repeated name ends up at its first column, as in
        // the scan above: for columns 3 and 27, 27 goes in first and 3 replaces it.
        for (int i = static_cast<int>(columnas_.size()) - 1; i >= 0; --i)
            indicePorNombre_.insert(columnas_[static_cast<size_t>(i)].nombre.toUpper(), i);
    }
    return indicePorNombre_.value(buscado.toUpper(), -1);
}

bool Recordset::TieneCampo(const QString &nombre) const
{
    return abierto_ && Indice(nombre) >= 0;
}

Campo Recordset::Fields(const QString &nombre) const
{
    ExigirAbierto();
    const int i = Indice(nombre);
    if (i < 0)
        throw ErrorVB(ErrorVB::ElementoNoHallado,
            QStringLiteral("No se encontró el elemento en la colección que "
                           "corresponde al nombre solicitado: %1")
                .arg(nombre));
    return Campo(this, i);
}

Campo Recordset::Fields(int indice) const
{
    ExigirAbierto();
    if (indice < 0 || indice >= static_cast<int>(columnas_.size()))
        throw ErrorVB(ErrorVB::ElementoNoHallado,
            QStringLiteral("No se encontró el elemento en la colección que "
                           "corresponde al ordinal solicitado: %1")
                .arg(indice));
    return Campo(this, indice);
}

QVariant Recordset::ValorEn(int indice) const
{
    ExigirFila();
    if (auto it = pendientes_.find(indice); it != pendientes_.end())
        return it->second;
    // Must come before the row lookups, since `pos_` does not point at the new row yet. An
    // unassigned field reads as null.
    if (nuevo_)
        return {};
    if (crudas_)
        return crudas_->Valor(
            pos_, indice + (conIds_ ? 1 : 0), columnas_[static_cast<size_t>(indice)].tipo);
    return filas_[static_cast<size_t>(pos_)][static_cast<size_t>(indice)];
}

void Recordset::Cambiar(int indice, const QVariant &valor)
{
    ExigirFila();
    if (tabla_.isEmpty() || clave_.isEmpty())
        throw ErrorVB(ErrorVB::OperacionNoAdmitida,
            QStringLiteral("El recordset no admite actualizaciones."));
    Materializar();
    pendientes_[indice] = valor;
}

// The cursor stays where it was, so CancelUpdate returns to the earlier row. Edits pending on that
// row are lost.
void Recordset::AddNew()
{
    ExigirAbierto();
    if (tabla_.isEmpty() || clave_.isEmpty())
        throw ErrorVB(ErrorVB::OperacionNoAdmitida,
            QStringLiteral("El recordset no admite actualizaciones."));
    Materializar();
    pendientes_.clear();
    nuevo_ = true;
}

void Recordset::CancelUpdate()
{
    pendientes_.clear();
    nuevo_ = false;
}

void Recordset::Update()
{
    ExigirAbierto();
    if (!nuevo_ && pendientes_.empty())
        return;
    auto nucleo = conexion_.lock();
    if (!nucleo || !nucleo->motor || !nucleo->motor->Abierto())
        throw ErrorVB(ErrorVB::ObjetoCerrado,
            QStringLiteral("No se permite la operación si el objeto está cerrado."));
    QStringList nombres;
    QVariantList valores;
    // Names and values come from the same walk, so each `?` meets its own value.
    for (const auto &[indice, valor] : pendientes_) {
        nombres << QLatin1Char('[') + columnas_[static_cast<size_t>(indice)].nombre
                + QLatin1Char(']');
        valores << valor;
    }
    if (nuevo_) {
        QString sql;
        if (nombres.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla_);
        else
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabla_, nombres.join(QLatin1Char(',')),
                          QStringList(nombres.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        nucleo->EjecutarSinAdaptar(sql, valores, nullptr, true);
        // Columns that were not assigned stay null in this copy; values the database fills in are
        // not read back.
        std::vector<QVariant> fila(columnas_.size());
        for (const auto &[indice, valor] : pendientes_)
            fila[static_cast<size_t>(indice)] = valor;
        filas_.push_back(std::move(fila));
        if (conIds_) {
            ResultadoSentencia id;
            nucleo->EjecutarPrograma(QStringLiteral("SELECT @@IDENTITY"), {}, &id, false);
            // An entry is added even without an identity, to keep `ids_` parallel to `filas_`.
            ids_.push_back(id.CantidadFilas() == 0 ? QVariant() : id.Valor(0, 0));
        }
        pos_ = static_cast<int>(filas_.size()) - 1;
    } else {
        QStringList asignaciones;
        for (const QString &n : nombres)
            asignaciones << n + QStringLiteral(" = ?");
        // SET values go first and CondicionFila appends the key values, matching the order of the
        // marks: `[A] = ?, [B] = ? WHERE [K] = ?` takes A, B, K.
        QVariantList parametros = valores;
        const QString condiciones = CondicionFila(parametros);
        nucleo->EjecutarSinAdaptar(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(tabla_, asignaciones.join(QStringLiteral(", ")), condiciones),
            parametros, nullptr, true);
        // Copied only after the statement has run: the condition needs the old key values to find
        // the row when a key column is edited, and if the statement throws, the edits remain
        // pending.
        for (const auto &[indice, valor] : pendientes_)
            filas_[static_cast<size_t>(pos_)][static_cast<size_t>(indice)] = valor;
    }
    pendientes_.clear();
    nuevo_ = false;
}

// Builds the WHERE for the row at `pos_`, adding its values to `parametros`. It reads `filas_` or
// `ids_`, so Materializar must have run before.
QString Recordset::CondicionFila(QVariantList &parametros) const
{
    QStringList condiciones;
    if (conIds_) {
        condiciones << clave_.front() + QStringLiteral(" = ?");
        parametros << ids_[static_cast<size_t>(pos_)];
    } else {
        // A key column the query did not read cannot tell the row; a NULL is matched as one.
        for (const QString &c : clave_) {
            const int i = Indice(c);
            if (i < 0)
                continue;
            const QVariant &valor = filas_[static_cast<size_t>(pos_)][static_cast<size_t>(i)];
            // In SQL `= NULL` matches nothing. For a key A, B with B null the result is `[A] = ?
            // AND [B] IS NULL`, with one parameter.
            if (valor.isNull()) {
                condiciones << QLatin1Char('[') + c + QStringLiteral("] IS NULL");
                continue;
            }
            condiciones << QLatin1Char('[') + c + QStringLiteral("] = ?");
            parametros << valor;
        }
    }
    // Reached when the query read none of the key columns; without this the statement would have
    // no row to name.
    if (condiciones.isEmpty())
        throw ErrorVB(ErrorVB::OperacionNoAdmitida,
            QStringLiteral("El recordset no admite actualizaciones."));
    return condiciones.join(QStringLiteral(" AND "));
}

void Recordset::Delete()
{
    ExigirFila();
    auto nucleo = conexion_.lock();
    if (!nucleo || tabla_.isEmpty() || clave_.isEmpty())
        throw ErrorVB(ErrorVB::OperacionNoAdmitida,
            QStringLiteral("El recordset no admite actualizaciones."));
    Materializar();
    QVariantList parametros;
    const QString condiciones = CondicionFila(parametros);
    nucleo->EjecutarSinAdaptar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla_, condiciones),
        parametros, nullptr, true);
    // The row leaves memory only after the DELETE has run, with its id so both lists stay aligned.
    // `pos_` is unchanged: deleting row 1 of 0 to 2 makes the former row 2 current, and deleting
    // the last one gives Eof.
    filas_.erase(filas_.begin() + pos_);
    if (conIds_)
        ids_.erase(ids_.begin() + pos_);
}

// Can be called when already closed, as Cargar does on first use. The name index must go with the
// columns, because Indice rebuilds it only when empty.
void Recordset::Close()
{
    abierto_ = false;
    columnas_.clear();
    filas_.clear();
    crudas_.reset();
    tipoId_ = 0;
    ids_.clear();
    indicePorNombre_.clear();
    pendientes_.clear();
    nuevo_ = false;
    pos_ = 0;
    conexion_.reset();
    tabla_.clear();
    clave_.clear();
}
