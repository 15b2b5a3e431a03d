#include "SubConsultaLike.h"

#include "Configuracion.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "MascaraConsulta.h"
#include "MascarasConsultas.h"
#include "Pasos.h"
#include "PatronLike.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

namespace {

bool Igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool EsSi(const QString &valor)
{
    return valor.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

void Aviso(const QString &texto, int icono = vb::Critical)
{
    Dialogos().MsgBox(texto, icono | vb::OKOnly, QStringLiteral("Aviso al Operador"));
}

const QString SinCampos
    = QStringLiteral("No hay seleccionados campos personalizados para la consulta de ");

} // namespace

void SubConsultaLike(QString &Tabla, QString &Texto, QString &Resultado, int, bool PorCodigo,
    const QString &Where, QString *Devuelto2, QString *Devuelto3, QString *Devuelto4)
{
    EjecutarPaso(
        QStringLiteral("SubConsultaLike"),
        [&] {
            auto &sesion = Sesion::Actual();
            auto &motor = gConsultas();
            const bool conImagen = EsSi(Cfg(QStringLiteral("ConsultaArticuloConImagen")));
            bool agregado = false;
            qint64 n = 1000;
            QString condicion, tablaPedida;

            // Preparation; it runs again once when a cattle-consignment definition had to be
            // appended.
            for (;;) {
                n = clsUtilidades::ValorEntero(Cfg(QStringLiteral("TopConsArt")));
                if (n == 0)
                    n = 1000;
                condicion = Where;
                tablaPedida = Tabla;
                if (Igual(Tabla, "STK_MA_ARTICULOS"))
                    Tabla = QStringLiteral("V_MA_ARTICULOS");
                if (Texto == sesion.gTituloClientes)
                    Texto.clear();
                if (Texto == sesion.gTituloProveedores)
                    Texto.clear();
                if (!MascaraConsulta::Existe(motor.gRutaMascaraConsultas))
                    break;
                const auto mascara = MascaraConsulta::Buscar(motor.gRutaMascaraConsultas, Tabla);
                if (mascara) {
                    const QString filtro = mascara->FiltroLimpio();
                    if (condicion.isEmpty())
                        condicion = filtro;
                    else if (!filtro.isEmpty())
                        condicion = filtro + QStringLiteral(" and ") + condicion;
                    break;
                }
                if (agregado)
                    break;
                AgregaMascarasTropa(Tabla);
                agregado = true;
            }

            const QString tope = QString::number(n);
            const bool conTexto = !Texto.isEmpty();
            const QString t = Texto.trimmed();
            QString columnas, campo;
            auto h = [&] {
                return QStringLiteral("SELECT top ") + tope + QLatin1Char(' ') + columnas;
            };
            auto y = [&] {
                return (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND "))
                    + condicion;
            };
            auto donde = [&] {
                return (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE "))
                    + condicion;
            };
            auto contiene = [&](const QString &texto) {
                return PatronLike::Literal(QStringLiteral("%"), texto, QStringLiteral("%"));
            };
            auto buscar = [&](const QString &sql, bool conColeccion) {
                motor.ConsultaSearch(sql, conColeccion ? &motor.CmpsDevueltos : nullptr);
                Resultado = motor.ValorDevuelto.trimmed();
            };

            if (Igual(Tabla, "VT_CLIENTES") || Igual(Tabla, "VT_CLIENTESvs")) {
                condicion = condicion.trimmed().isEmpty()
                    ? QStringLiteral("Dada_De_Baja = 0")
                    : condicion + QStringLiteral(" and Dada_De_Baja = 0");
                motor.CampoDevuelto = QStringLiteral("CODIGO");
                ColumnasConsultaArticulos(QStringLiteral("VT_CLIENTES"), columnas, campo, 4);
                if (columnas == QLatin1String("*")) {
                    Aviso(SinCampos + QStringLiteral("Clientes"));
                    motor.ConsultaSearch(h() + QStringLiteral(" FROM VT_CLIENTES  with(nolock) "));
                    return;
                }
                if (conTexto)
                    buscar(h() + QStringLiteral(" FROM ") + Tabla
                            + QStringLiteral(" with(nolock)  WHERE (") + campo
                            + QStringLiteral(" LIKE ") + contiene(t)
                            + QStringLiteral(" OR NUMERO_DOCUMENTO LIKE ") + contiene(t)
                            + QStringLiteral(") ") + y(),
                        false);
                else
                    buscar(h() + QStringLiteral(" FROM ") + Tabla
                            + QStringLiteral(" with(nolock)  ") + donde(),
                        false);
            } else if (Igual(Tabla, "VT_PROVEEDORES")) {
                if (condicion.trimmed().isEmpty())
                    condicion = QStringLiteral("Dada_De_Baja = 0");
                motor.CampoDevuelto = QStringLiteral("CODIGO");
                ColumnasConsultaArticulos(QStringLiteral("VT_PROVEEDORES"), columnas, campo, 4);
                if (columnas == QLatin1String("*")) {
                    Aviso(SinCampos + QStringLiteral("Proveedores"));
                    return;
                }
                if (conTexto)
                    buscar(h() + QStringLiteral(" FROM VT_PROVEEDORES  with(nolock) WHERE ") + campo
                            + QStringLiteral(" LIKE ") + contiene(t) + y(),
                        false);
                else
                    buscar(h() + QStringLiteral(" FROM VT_PROVEEDORES  with(nolock) ") + donde(),
                        false);
            } else if (Igual(Tabla, "V_MA_ARTICULOS")) {
                if (t.isEmpty() && sesion.gExigeClaveConsultaLikeArticulos) {
                    Aviso(
                        QStringLiteral("Atención, por la gran cantidad de Artículos existentes al "
                                       "consultar se debe ingresar al menos parte de la clave..."),
                        vb::Question);
                    return;
                }
                motor.CampoDevuelto = QStringLiteral("IDARTICULO");
                QString union_;
                if (condicion.contains(QLatin1String("idlista"), Qt::CaseInsensitive))
                    union_ = QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + tablaPedida
                        + QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ");
                const bool porCodigo = conTexto && PorCodigo;
                if (porCodigo)
                    condicion = QStringLiteral("SUSPENDIDO = 0");
                ColumnasConsultaArticulos(tablaPedida, columnas, campo, 4);
                if (conImagen)
                    columnas += columnas.contains(QLatin1String("STK_MA_ARTICULOS"))
                        ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
                        : QStringLiteral(",RutaImagen ");
                if (condicion.contains(QLatin1String("idlista"), Qt::CaseInsensitive)) {
                    columnas = clsUtilidades::Reemplazar(columnas,
                        QStringLiteral("STK_MA_ARTICULOS.PRECIO"),
                        QStringLiteral("V_MA_PRECIOS.PRECIO"))
                                   .trimmed();
                    columnas = clsUtilidades::Reemplazar(columnas,
                        QStringLiteral("V_MA_ARTICULOS.PRECIO"),
                        QStringLiteral("V_MA_PRECIOS.PRECIO"))
                                   .trimmed();
                }
                if (conTexto) {
                    const bool like = EsSi(Cfg(QStringLiteral("UsaConsultaLIKE")));
                    bool blancos = false;
                    if (porCodigo) {
                        campo = QStringLiteral("IdArticulo");
                    } else if (like) {
                        Texto.replace(QLatin1Char(' '), QLatin1Char('%'));
                        blancos = true;
                    }
                    if (like)
                        buscar(h() + QStringLiteral(" FROM ") + tablaPedida
                                + QStringLiteral(" with(nolock)  ") + union_
                                + QStringLiteral(" WHERE ") + campo + QStringLiteral(" LIKE ")
                                + PatronLike::Literal(
                                    QStringLiteral("%"), t, QStringLiteral("%"), blancos)
                                + QLatin1Char(' ') + y(),
                            true);
                    else
                        buscar(h() + QStringLiteral(" FROM ") + tablaPedida
                                + QStringLiteral("  with(nolock) ") + union_
                                + QStringLiteral(" WHERE ") + campo + QStringLiteral(" LIKE ")
                                + PatronLike::Literal({}, t, QStringLiteral("%")) + QLatin1Char(' ')
                                + y(),
                            true);
                } else {
                    buscar(h() + QStringLiteral(" FROM ") + tablaPedida
                            + QStringLiteral("  with(nolock) ") + union_
                            + (condicion.trimmed().isEmpty() ? QString()
                                                             : QStringLiteral(" where "))
                            + condicion,
                        true);
                }
            } else if (Igual(Tabla, "MA_CONTACTOS")) {
                motor.CampoDevuelto = QStringLiteral("idContacto");
                ColumnasConsultaArticulos(QStringLiteral("MA_CONTACTOS"), columnas, campo, 4);
                if (columnas == QLatin1String("*")) {
                    Aviso(SinCampos + QStringLiteral("Articulos"));
                    return;
                }
                if (conTexto)
                    buscar(h() + QStringLiteral(" FROM MA_CONTACTOS  with(nolock) WHERE ") + campo
                            + QStringLiteral(" LIKE ") + contiene(t) + y(),
                        false);
                else
                    buscar(
                        h() + QStringLiteral(" FROM MA_CONTACTOS  with(nolock) ") + donde(), false);
            } else if (Igual(Tabla, "MA_CUENTAS") || Igual(Tabla, "VT_MAPINFO_CALLES")
                || Igual(Tabla, "MAPINFO_LOCALIDADES")) {
                ColumnasConsultaArticulos(Tabla, columnas, campo, 4);
                if (Igual(Tabla, "MA_CUENTAS")) {
                    motor.CampoDevuelto = QStringLiteral("CODIGO");
                    if (columnas == QLatin1String("*")) {
                        Aviso(SinCampos + QStringLiteral("Proveedores"));
                        return;
                    }
                } else if (Igual(Tabla, "VT_MAPINFO_CALLES")) {
                    motor.CampoDevuelto = QStringLiteral("STREET");
                    if (campo.isEmpty())
                        campo = QStringLiteral(" STREET ");
                    if (columnas.isEmpty() || columnas == QLatin1String("*"))
                        columnas = QStringLiteral(" STREET ");
                } else {
                    motor.CampoDevuelto = QStringLiteral("LOCALIDAD");
                    if (campo.isEmpty())
                        campo = QStringLiteral(" LOCALIDAD ");
                    if (columnas.isEmpty() || columnas == QLatin1String("*"))
                        columnas = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
                }
                if (conTexto)
                    buscar(h() + QStringLiteral(" FROM ") + Tabla
                            + QStringLiteral("  with(nolock)   WHERE ") + campo
                            + QStringLiteral(" LIKE ") + contiene(t) + y(),
                        false);
                else
                    buscar(h() + QStringLiteral(" FROM ") + Tabla
                            + QStringLiteral("  with(nolock) ") + donde(),
                        false);
            } else if (Igual(Tabla, "MA_DESTINATARIOS")) {
                motor.CampoDevuelto = QStringLiteral("ID");
                const QString id = sesion.gBD().Dialecto().Concatenar({QStringLiteral("Cliente"),
                    QStringLiteral("Codigo"), QStringLiteral("Sucursal")});
                const QString cabeza = QStringLiteral("SELECT  Nombre, Domicilio, ") + id
                    + QStringLiteral(" AS Id From ma_destinatarios ");
                if (conTexto)
                    motor.ConsultaSearch(cabeza + QStringLiteral("WHERE Nombre LIKE ") + contiene(t)
                            + QStringLiteral("  ") + y(),
                        &motor.CmpsDevueltos);
                else
                    motor.ConsultaSearch(cabeza + donde(), &motor.CmpsDevueltos);
                const QString devuelto = motor.ValorDevuelto;
                Resultado = devuelto.trimmed();
                if (!Resultado.isEmpty()) {
                    if (Devuelto4)
                        *Devuelto4 = devuelto.mid(0, 4).trimmed();
                    Resultado = devuelto.mid(4, 16).trimmed();
                    if (Devuelto2)
                        *Devuelto2 = devuelto.mid(20, 6).trimmed();
                    if (Devuelto3)
                        Devuelto3->clear();
                }
            } else if (Igual(Tabla, "V_MA_EMAIL")) {
                motor.CampoDevuelto = QStringLiteral("EVENTO");
                ColumnasConsultaArticulos(QStringLiteral("V_MA_EMAIL"), columnas, campo, 4);
                if (columnas == QLatin1String("*"))
                    columnas = QStringLiteral("Evento");
                if (campo.isEmpty())
                    campo = QStringLiteral("Evento");
                if (conTexto)
                    buscar(h() + QStringLiteral(" FROM V_MA_EMAIL  with(nolock) WHERE ") + campo
                            + QStringLiteral(" LIKE ") + contiene(t) + y(),
                        false);
                else
                    buscar(
                        h() + QStringLiteral(" FROM V_MA_EMAIL  with(nolock) ") + donde(), false);
            } else if (Igual(Tabla, "V_MV_TROPA")) {
                motor.CampoDevuelto = QStringLiteral("DTE");
                motor.CmpsDevueltos << QStringLiteral("DTE") << QStringLiteral("id");
                ColumnasConsultaArticulos(QStringLiteral("V_MV_TROPA"), columnas, campo, 4);
                campo = QStringLiteral("DTe");
                if (columnas == QLatin1String("*")) {
                    // The names added for this lookup must not reach the next one.
                    motor.CmpsDevueltos.clear();
                    Aviso(SinCampos + QStringLiteral("E-MAIL"));
                    return;
                }
                if (conTexto)
                    buscar(h() + QStringLiteral(", id FROM ") + Tabla
                            + QStringLiteral("  with(nolock) WHERE ") + campo
                            + QStringLiteral(" LIKE ") + contiene(t) + y(),
                        true);
                else
                    buscar(h() + QStringLiteral(",id FROM ") + Tabla
                            + QStringLiteral("  with(nolock) ") + donde(),
                        true);
                if (Devuelto2)
                    *Devuelto2 = motor.Valores.size() >= 2 ? motor.Valores.at(1) : QString();
            } else {
                ColumnasConsultaArticulos(Tabla, columnas, campo, 4);
                motor.CampoDevuelto
                    = Igual(Tabla, "V_TA_TECNICOS") ? QStringLiteral("IDTECNICO") : campo;
                if (columnas == QLatin1String("*")) {
                    Aviso(SinCampos + QStringLiteral("Proveedores"));
                    return;
                }
                if (conTexto)
                    buscar(h() + QStringLiteral(" FROM ") + Tabla
                            + QStringLiteral(" with(nolock)    WHERE ") + campo
                            + QStringLiteral(" LIKE ") + contiene(t) + y(),
                        false);
                else
                    buscar(h() + QStringLiteral(" FROM ") + Tabla
                            + QStringLiteral(" with(nolock)  ") + donde(),
                        false);
            }
            Tabla = tablaPedida;
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("SubConsultaLike"));
        });
}
