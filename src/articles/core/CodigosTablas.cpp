#include "CodigosTablas.h"

#include "ErroresConexion.h"
#include "Recordset.h"
#include "SerieCodigos.h"
#include "ServicioDialogos.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>

QString ElCodigo(clsAccesoDatos &bd, const QString &Tabla, const QString &Valor)
{
    struct Tipo
    {
        const char *tabla, *columna, *insercion;
        bool alinear;
    };
    static const Tipo tipos[] = {
        {"v_ta_tipoarticulo", "IdTipo", "(idtipo,descripcion)", false},
        {"v_ta_rubros", "IdRubro", "(idrubro,descripcion)", true},
        {"v_ta_Unidad", "IdUnidad", "(idUnidad,descripcion)", true},
    };
    const Tipo *tipo = nullptr;
    for (const Tipo &t : tipos)
        if (Tabla.compare(QLatin1String(t.tabla), Qt::CaseInsensitive) == 0)
            tipo = &t;
    if (!tipo)
        return {};
    const QString columna = QLatin1String(tipo->columna);

    Recordset rs;
    if (bd.BuscarRegistro(Tabla, Valor, QStringLiteral("descripcion"), &rs, 8))
        return rs.Valor(columna).toString();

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
    if (tipo->alinear)
        codigo = clsUtilidades::TextoAncho(codigo, 4);
    bd.Ejecutar(QStringLiteral("insert into %1%2 values(%3,%4)")
                    .arg(Tabla, QLatin1String(tipo->insercion), bd.FormatoSql(codigo),
                        bd.FormatoSql(Valor)));
    if (bd.Conexion().Errors().Count() > 0)
        Dialogos().MsgBox(bd.Conexion().Errors().Item(0).Description, vb::OKOnly,
            QCoreApplication::applicationName());
    return codigo;
}
