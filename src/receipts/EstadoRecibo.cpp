/*
 * Holds the state one receipt print shares and the text forms its columns use. ListaRecibo::Leer
 * copies a whole recordset into memory, after which only the position moves, and the free
 * functions compare codes and format amounts and dates.
 */
#include "EstadoRecibo.h"

#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QDateTime>
#include <QLocale>

ListaRecibo ListaRecibo::Leer(Recordset &rs)
{
    ListaRecibo lista;
    if (!rs.Abierto())
        return lista;
    auto filas = std::make_shared<std::vector<Fila>>();
    // Moving to the first row is skipped when the recordset is empty, that is, at both ends at
    // once.
    if (!rs.Bof() || !rs.Eof())
        rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        Fila fila;
        for (int i = 0; i < rs.FieldsCount(); ++i) {
            const QString nombre = rs.Fields(i).Name().toUpper();
            // The first of two equal names wins, as in the recordset.
            if (!fila.contains(nombre))
                fila.insert(nombre, rs.Fields(i).Value());
        }
        filas->push_back(std::move(fila));
    }
    // The rows become read-only and shared, so copying the state before each step copies a pointer
    // and a position, not the data.
    lista.filas = std::move(filas);
    return lista;
}

QVariant ListaRecibo::Valor(const QString &campo) const
{
    if (Eof())
        return {};
    return (*filas)[static_cast<std::size_t>(pos)].value(campo.toUpper());
}

QString ListaRecibo::Texto(const QString &campo) const
{
    return clsUtilidades::TextoRegional(Valor(campo));
}

QString EstadoRecibo::Tipo4() const
{
    return clsUtilidades::TextoAncho(tc, 4);
}

QString EstadoRecibo::CondicionCuenta() const
{
    const QString filtro = cuenta.trimmed();
    if (filtro.isEmpty())
        return {};
    return QStringLiteral(" AND CUENTA = ") + Sesion::Actual().gBD().FormatoSql(filtro)
        + QLatin1Char(' ');
}

bool MismoTexto(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool EnTipos(const QString &tc, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos)
        if (MismoTexto(tc, QString::fromLatin1(t)))
            return true;
    return false;
}

QString ImporteFila(const Moneda &importe)
{
    return FmtMoneda(importe.ATextoLocal(), -1, false);
}

QString ImporteMedio(const Moneda &importe)
{
    // The amount is reduced to whole cents and the sign written apart, because -0.05 is -5 cents
    // and its whole part, 0, would lose the minus. 1234.5 is 123450 cents and gives 1234 and 50.
    const std::int64_t centavos = importe.RedondearLejos(2).Crudo() / (Moneda::Escala / 100);
    const std::int64_t absoluto = centavos < 0 ? -centavos : centavos;
    const QString decimal = QLocale().decimalPoint();
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100)
        + decimal + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString TextoFila(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QString) {
        // A date stored as text ("2026-03-04 11:05:00") prints in the short form too.
        const QString texto = valor.toString();
        // Only the first 19 characters are parsed, so a fraction of a second after them does not
        // prevent the match.
        const QDateTime momento
            = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (momento.isValid())
            return momento.date().toString(QStringLiteral("dd/MM/yyyy"));
        const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
        // A plain date must be exactly 10 characters long; other text that merely begins with a
        // date is returned as it is.
        if (texto.size() == 10 && fecha.isValid())
            return fecha.toString(QStringLiteral("dd/MM/yyyy"));
        return texto;
    }
    return clsUtilidades::TextoRegional(valor);
}
