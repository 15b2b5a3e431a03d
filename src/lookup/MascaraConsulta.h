#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One record of the query-definition file "CONSULTAS.QVT": fixed 1202-byte records in the
// ANSI code page, every field left-aligned and blank-padded, the record ended by CR LF.
// The fields hold the text as stored (padding included); readers clean them as they need.
class MascaraConsulta
{
public:
    static constexpr int LargoTitulo = 100;
    static constexpr int LargoTabla = 100;
    static constexpr int LargoCampos = 500;
    static constexpr int LargoFiltro = 500;
    static constexpr int LargoRegistro = 1202;

    QString Titulo;
    QString Tabla;
    QString Campos;
    QString Filtro;
    QString FinLinea = QStringLiteral("\r\n");

    MascaraConsulta() = default;
    MascaraConsulta(QString titulo, QString tabla, QString campos, QString filtro = {});

    // The 1202 bytes of the record: each field cut or blank-filled to its width.
    QByteArray Registro() const;
    // A record read back; a short tail reads as blanks.
    static MascaraConsulta DesdeRegistro(const QByteArray &bytes);

    // A record a lookup can use: a whole record ended by CR LF, no control characters in
    // its fields (0 and 255 pad them), a table name and a column list "|name|name|" of
    // names. A damaged or foreign file's records are not.
    bool EsValida() const;
    // A whole record with a table name and a column list, whatever its list holds.
    bool EsRegistroEntero() const;
    // The first entry of the column list that is not a column name (an expression, a
    // statement); the list itself when it names no column; empty when it is sound.
    QString ColumnaNoValida() const;

    // The table name as the finding rule compares it: characters 0 and 255 removed, trimmed.
    QString TablaLimpia() const;
    // The condition without characters 0 and 255, trimmed.
    QString FiltroLimpio() const;

    // The path of the file named by `ruta`, found without regard to case. When none
    // exists, a query-definition file takes the spelling "CONSULTAS.QVT"; any other name
    // stays as given.
    static QString ResolverRuta(const QString &ruta);
    static bool Existe(const QString &ruta);

    // The first record of the file whose table is `tabla` (both sides cleaned, without
    // regard to case); nothing when the file or the record does not exist. When that record
    // is damaged, or its column list holds something that is not a column name (the
    // operator is told which record it is), there is none: a later record of the table
    // never takes its place. A file that cannot be read raises ErrorVB.
    static std::optional<MascaraConsulta> Buscar(const QString &ruta, const QString &tabla);

    // Every whole record of the file in order, as the finding rule reads them, whether a
    // lookup can use them or not; none when the file does not exist. A file that exists
    // without a valid record (empty, damaged, not a definition file) reads as the default
    // definitions. A file that cannot be read raises ErrorVB.
    static std::vector<MascaraConsulta> Registros(const QString &ruta);
    // The first of those records whose table is `tabla` (both sides cleaned, without regard
    // to case), usable or not; nothing when the table has none.
    static std::optional<MascaraConsulta> PrimeroDe(const QString &ruta, const QString &tabla);

    // Every valid record of the file, in order; none when it does not exist. A file that
    // exists without a valid record (empty, damaged, not a definition file) gives the
    // default definitions, so that lookups go on working.
    static std::vector<MascaraConsulta> Leer(const QString &ruta);
    // Whether the file exists and holds no valid record.
    static bool SinDefinicionValida(const QString &ruta);
    // The eleven default definitions, as GeneraMascarasConsultas writes them.
    static std::vector<MascaraConsulta> Defectos();

    // Appends the record after the last whole record of the file (created when missing),
    // so that a damaged short tail is overwritten. Failures raise ErrorVB.
    static void Agregar(const QString &ruta, const MascaraConsulta &mascara);
};
