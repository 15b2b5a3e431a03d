#include "CodigosTablas.h"

#include "ErrorVB.h"
#include "ErroresConexion.h"
#include "Recordset.h"
#include "SerieCodigos.h"
#include "ServicioDialogos.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The first error the connection reports after a statement, shown; the routine goes on.
void MostrarErrores(clsAccesoDatos &bd)
{
    if (bd.Conexion().Errors().Count() > 0)
        Dialogos().MsgBox(bd.Conexion().Errors().Item(0).Description, vb::OKOnly,
            QCoreApplication::applicationName());
}

bool Es(const QString &texto, const char *valor)
{
    return texto.compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

// The number the text begins with (after blanks); 0 when none.
qint64 NumeroDelInicio(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

QString Ceros(qint64 numero, qsizetype ancho)
{
    return QStringLiteral("%1").arg(numero, static_cast<int>(ancho), 10, QLatin1Char('0'));
}

QString CodigoSerie(clsAccesoDatos &bd, const QString &Tabla, const QString &Valor,
    const char *columnaMaximo, const char *campo, const char *insercion, bool alinear)
{
    const QString columna = QLatin1String(columnaMaximo);
    Recordset rs;
    if (bd.BuscarRegistro(Tabla, Valor, QStringLiteral("descripcion"), &rs, 8))
        return rs.Valor(QLatin1String(campo)).toString();

    const auto maximo = [&](QChar serie) -> std::optional<QString> {
        Recordset max;
        const QString sql = QStringLiteral("SELECT MAX(%1) AS Maximo From %2 WHERE (SUBSTRING(%1, "
                                           "1, 1) = %3) ")
                                .arg(columna, Tabla, bd.FormatoSql(QString(serie)));
        if (!bd.AbrirRecordset(sql, max) || max.Eof())
            return std::nullopt;
        const QVariant m = max.Valor(QStringLiteral("Maximo"));
        if (m.isNull())
            return std::nullopt;
        return m.toString();
    };
    const auto siguiente = SiguienteCodigoSerie(maximo);
    if (!siguiente)
        return {}; // every series is full: no code, nothing written
    QString codigo = *siguiente;
    if (alinear)
        codigo = clsUtilidades::TextoAncho(codigo, 4);
    bd.Ejecutar(
        QStringLiteral("insert into %1%2 values(%3,%4)")
            .arg(Tabla, QLatin1String(insercion), bd.FormatoSql(codigo), bd.FormatoSql(Valor)));
    MostrarErrores(bd);
    return codigo;
}

// A family description is one level per part, the parts joined by the character U+00FF;
// level n has codes of 2 x n characters, a child's code its parent's followed by two digits.
QString CodigoFamilia(clsAccesoDatos &bd, const QString &Tabla, QString &Valor)
{
    QString texto = Valor;
    texto.replace(QChar(0x0178), QChar(0x00FF)); // the separator in either letter case
    const QStringList partes = texto.split(QChar(0x00FF));
    QString codigo, padre;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        Valor = partes[i].trimmed();
        if (Valor.isEmpty())
            continue; // it still takes up its level
        const qsizetype ancho = (i + 1) * 2;
        const QString largo = QStringLiteral("LEN(LTRIM(RTRIM(Idfamilia))) = %1").arg(ancho);
        Recordset rs;
        // Only the description and the level count: a family of that description at that
        // level is taken whatever its parent.
        if (bd.BuscarRegistro(Tabla, Valor, QStringLiteral("descripcion"), &rs, 8, largo)) {
            codigo = rs.Valor(QStringLiteral("IdFamilia")).toString();
            padre = codigo;
            continue;
        }
        QString sql = QStringLiteral("SELECT MAX(Idfamilia) AS Maximo From ") + Tabla
            + QStringLiteral(" WHERE ");
        if (!padre.isEmpty())
            sql += QStringLiteral("substring(idfamilia,1,%1) = %2 and ")
                       .arg(padre.size())
                       .arg(bd.FormatoSql(padre));
        sql += largo + QLatin1Char(' ');
        Recordset max;
        bd.AbrirRecordset(sql, max);
        const QVariant m = max.Eof() ? QVariant() : max.Valor(QStringLiteral("Maximo"));
        qint64 numero = 1;
        if (!m.isNull())
            numero = padre.isEmpty()
                ? NumeroDeCodigo(m.toString()) + 1
                : NumeroDelInicio(m.toString().trimmed().mid(padre.size())) + 1;
        // Under one parent a level holds 99 codes; without one, as many as its width allows.
        // One more would not have the level's width, and a later search would miss it.
        const qint64 tope = padre.isEmpty() ? QString(ancho, QLatin1Char('9')).toLongLong() : 99;
        if (numero > tope)
            throw ErrorVB(ErrorVB::Desbordamiento,
                QStringLiteral("No hay más códigos de familia libres para \"%1\" en el nivel %2.")
                    .arg(Valor)
                    .arg(i + 1));
        codigo = padre.isEmpty() ? Ceros(numero, ancho) : padre + Ceros(numero, 2);
        codigo = codigo.trimmed();
        padre = codigo;
        bd.Ejecutar(QStringLiteral("insert into %1(idfamilia,descripcion) values(%2,%3)")
                        .arg(Tabla, bd.FormatoSql(codigo), bd.FormatoSql(Valor)));
        MostrarErrores(bd);
    }
    return codigo;
}

// Colours and sizes are rows of the settings table, numbered apart, each code a number
// right-aligned in 25 characters.
QString CodigoConfiguracion(clsAccesoDatos &bd, const QString &Tabla, const QString &Valor)
{
    const QString v = Valor.trimmed();
    if (v.isEmpty())
        return {};
    const QString prefijo
        = Es(Tabla, "Color") ? QStringLiteral("COLOR_ART_") : QStringLiteral("TALLE_ART_");
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE VALOR = %1 AND CLAVE "
                                     "LIKE '%2%'")
                          .arg(bd.FormatoSql(v), prefijo),
        rs);
    if (!rs.Eof())
        return rs.Valor(QStringLiteral("Descripcion")).toString();
    Recordset max;
    bd.AbrirRecordset(QStringLiteral("SELECT MAX(DESCRIPCION) AS Maximo From TA_CONFIGURACION "
                                     "WHERE CLAVE LIKE %1 ")
                          .arg(bd.FormatoSql(Tabla + QStringLiteral("_ART_%"))),
        max);
    const QVariant m = max.Eof() ? QVariant() : max.Valor(QStringLiteral("Maximo"));
    const qint64 numero = m.isNull() ? 1 : NumeroDeCodigo(m.toString().mid(1)) + 1;
    const QString codigo = clsUtilidades::TextoAncho(QString::number(numero), 25);
    bd.Ejecutar(QStringLiteral("insert into TA_CONFIGURACION (Grupo,Clave,Valor,Descripcion) "
                               "values('DATOS',%1,%2,%3)")
                    .arg(bd.FormatoSql(prefijo + v), bd.FormatoSql(v), bd.FormatoSql(codigo)));
    MostrarErrores(bd);
    return codigo;
}

// Sex or side: a fixed letter for each word.
QString CodigoSexo(const QString &Valor)
{
    const struct
    {
        const char *letra;
        std::initializer_list<const char *> palabras;
    } mapa[] = {
        {"M", {"M", "MASCULINO", "MAN", "MEN"}},
        {"F", {"F", "FEMENINO", "FEMALE", ""}},
        {"D", {"D", "DERECHO", "DERECHA"}},
        {"I", {"I", "IZQUIERDO", "IZQUIERDA"}},
    };
    for (const auto &m : mapa)
        for (const char *palabra : m.palabras)
            if (Es(Valor, palabra))
                return QLatin1String(m.letra);
    return QStringLiteral("U");
}

} // namespace

QString ElCodigo(clsAccesoDatos &bd, const QString &Tabla, QString &Valor)
{
    Valor = clsUtilidades::QuitarCaracteres(
        Valor, QStringLiteral("'"), QStringLiteral("\""), QStringLiteral(","));
    if (Es(Tabla, "v_ta_tipoarticulo"))
        return CodigoSerie(bd, Tabla, Valor, "IdTipo", "idTipo", "(idtipo,descripcion)", false);
    if (Es(Tabla, "v_ta_rubros"))
        return CodigoSerie(bd, Tabla, Valor, "IdRubro", "idRubro", "(idrubro,descripcion)", true);
    if (Es(Tabla, "v_ta_familias"))
        return CodigoFamilia(bd, Tabla, Valor);
    if (Es(Tabla, "v_ta_Unidad"))
        return CodigoSerie(
            bd, Tabla, Valor, "IdUnidad", "IdUnidad", "(idUnidad,descripcion)", true);
    if (Es(Tabla, "Color") || Es(Tabla, "Talle"))
        return CodigoConfiguracion(bd, Tabla, Valor);
    if (Es(Tabla, "Sexo"))
        return CodigoSexo(Valor);
    return {};
}

QString ElCodigo(clsAccesoDatos &bd, const QString &Tabla, const QString &Valor)
{
    QString copia = Valor;
    return ElCodigo(bd, Tabla, copia);
}
