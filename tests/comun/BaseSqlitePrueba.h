#pragma once

#include "FuncionesSqlite.h"
#include "Impresion.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <sqlite3.h>

// An SQLite connection for tests (in memory unless a file is given) with the QV
// collations and functions registered and extended result codes on.
class BaseSqlitePrueba
{
public:
    explicit BaseSqlitePrueba(const QString &archivo = QStringLiteral(":memory:"))
    {
        sqlite3_open(archivo.toUtf8().constData(), &db_);
        sqlite3_extended_result_codes(db_, 1);
        RegistrarFuncionesQV(db_);
    }
    ~BaseSqlitePrueba() { sqlite3_close(db_); }
    BaseSqlitePrueba(const BaseSqlitePrueba &) = delete;
    BaseSqlitePrueba &operator=(const BaseSqlitePrueba &) = delete;

    sqlite3 *db() const { return db_; }

    // Runs a script; empty on success, else SQLite's message.
    QString Ejecutar(const QString &sql) const
    {
        char *error = nullptr;
        sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString mensaje = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        return mensaje;
    }

    // Prepares one statement; empty when it prepares, else SQLite's message.
    QString Preparar(const QString &sql) const
    {
        sqlite3_stmt *sentencia = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &sentencia, nullptr);
        sqlite3_finalize(sentencia);
        return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db_));
    }

    // The first column of every row, "NULL" for null; the message after "ERROR: " when
    // the statement fails.
    QStringList Columna(const QString &sql, const QStringList &parametros = {}) const
    {
        sqlite3_stmt *sentencia = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &sentencia, nullptr) != SQLITE_OK)
            return {QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db_))};
        for (int i = 0; i < parametros.size(); ++i) {
            const QByteArray valor = parametros[i].toUtf8();
            sqlite3_bind_text(
                sentencia, i + 1, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
        }
        QStringList filas;
        int rc;
        while ((rc = sqlite3_step(sentencia)) == SQLITE_ROW) {
            const auto *texto = sqlite3_column_text(sentencia, 0);
            filas.append(texto ? QString::fromUtf8(reinterpret_cast<const char *>(texto))
                               : QStringLiteral("NULL"));
        }
        if (rc != SQLITE_DONE)
            filas = QStringList{QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db_))};
        sqlite3_finalize(sentencia);
        return filas;
    }

    // The first column of the first row.
    QString Valor(const QString &sql, const QStringList &parametros = {}) const
    {
        const QStringList filas = Columna(sql, parametros);
        return filas.isEmpty() ? QString() : filas.front();
    }

    // Runs one statement to its end; SQLite's extended result code.
    int Correr(const QString &sql) const
    {
        sqlite3_stmt *sentencia = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &sentencia, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(sentencia)) == SQLITE_ROW) { }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
            else
                rc = sqlite3_extended_errcode(db_);
        }
        sqlite3_finalize(sentencia);
        return rc;
    }

    QString Mensaje() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

private:
    sqlite3 *db_ = nullptr;
};
