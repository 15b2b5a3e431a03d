#include "SubConsultaLike.h"

#include "Configuracion.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "MascaraConsulta.h"
#include "MascarasConsultas.h"
#include "Pasos.h"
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

QString Txt(const char *texto)
{
    return QString::fromLatin1(texto);
}

// The search was ended by the operator's answer to an error.
struct Abandono
{
};

// One statement of the search under its error trap: the handler's retry runs it again,
// ignore goes on with the next statement, any other answer ends the search.
void Sentencia(const char *nombre, const std::function<void()> &accion)
{
    const bool siguio = EjecutarPaso(
        QString::fromLatin1(nombre), accion, [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("SubConsultaLike"));
        });
    if (!siguio)
        throw Abandono{};
}

// What one lookup works on: the caller's arguments, the prepared condition and the columns
// the table's definition gives.
struct Consulta
{
    Sesion &sesion;
    Lib_ClsCons3 &motor;
    QString &Tabla;
    QString &Texto;
    QString &Resultado;
    bool PorCodigo;
    QString *Devuelto2;
    QString *Devuelto3;
    QString *Devuelto4;
    bool conImagen;
    QString condicion;
    QString tablaPedida;
    QString tope;
    bool conTexto;
    QString t;
    QString columnas;
    QString campo;

    QString h() const { return QStringLiteral("SELECT top ") + tope + QLatin1Char(' ') + columnas; }
    QString y() const
    {
        return (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ")) + condicion;
    }
    QString donde() const
    {
        return (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + condicion;
    }
    // The typed text goes into the pattern as it stands: a "%" or "_" in it is a wildcard,
    // as in the list's own search; only its apostrophes are doubled.
    static QString patron(const QString &antes, const QString &texto, const QString &despues)
    {
        return Sesion::Actual().gBD().FormatoSql(antes + texto + despues, QStringLiteral("'"));
    }
    static QString contiene(const QString &texto)
    {
        return patron(QStringLiteral("%"), texto, QStringLiteral("%"));
    }
    void buscar(const QString &sql, bool conColeccion)
    {
        Sentencia("Consulta",
            [&] { motor.ConsultaSearch(sql, conColeccion ? &motor.CmpsDevueltos : nullptr); });
        Sentencia("Resultado", [&] { Resultado = motor.ValorDevuelto.trimmed(); });
    }
    void columnasDe(const QString &tabla)
    {
        Sentencia("Columnas", [&] { ColumnasConsultaArticulos(tabla, columnas, campo, 4); });
    }
};

// Articles: the price list join, the image column, the search by code and the LIKE setting.
bool Articulos(Consulta &c)
{
    auto &motor = c.motor;
    auto &condicion = c.condicion;
    auto &columnas = c.columnas;
    auto &campo = c.campo;
    if (c.t.isEmpty() && c.sesion.gExigeClaveConsultaLikeArticulos) {
        Aviso(QStringLiteral("Atención, por la gran cantidad de Artículos existentes al "
                             "consultar se debe ingresar al menos parte de la clave..."),
            vb::Question);
        return false;
    }
    motor.CampoDevuelto = QStringLiteral("IDARTICULO");
    QString union_;
    if (condicion.contains(QLatin1String("idlista"), Qt::CaseInsensitive))
        union_ = QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + c.tablaPedida
            + QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ");
    const bool porCodigo = c.conTexto && c.PorCodigo;
    if (porCodigo)
        condicion = QStringLiteral("SUSPENDIDO = 0");
    c.columnasDe(c.tablaPedida);
    if (c.conImagen)
        columnas += columnas.contains(QLatin1String("STK_MA_ARTICULOS"))
            ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
            : QStringLiteral(",RutaImagen ");
    if (condicion.contains(QLatin1String("idlista"), Qt::CaseInsensitive)) {
        columnas = clsUtilidades::Reemplazar(columnas, QStringLiteral("STK_MA_ARTICULOS.PRECIO"),
            QStringLiteral("V_MA_PRECIOS.PRECIO"))
                       .trimmed();
        columnas = clsUtilidades::Reemplazar(columnas, QStringLiteral("V_MA_ARTICULOS.PRECIO"),
            QStringLiteral("V_MA_PRECIOS.PRECIO"))
                       .trimmed();
    }
    if (c.conTexto) {
        bool like = false;
        Sentencia("UsaConsultaLIKE", [&] { like = EsSi(Cfg(QStringLiteral("UsaConsultaLIKE"))); });
        if (porCodigo)
            campo = QStringLiteral("IdArticulo");
        else if (like)
            c.Texto.replace(QLatin1Char(' '), QLatin1Char('%'));
        const QString t = c.Texto.trimmed();
        if (like)
            c.buscar(c.h() + QStringLiteral(" FROM ") + c.tablaPedida
                    + QStringLiteral(" with(nolock)  ") + union_ + QStringLiteral(" WHERE ") + campo
                    + QStringLiteral(" LIKE ") + c.contiene(t) + QLatin1Char(' ') + c.y(),
                true);
        else
            c.buscar(c.h() + QStringLiteral(" FROM ") + c.tablaPedida
                    + QStringLiteral("  with(nolock) ") + union_ + QStringLiteral(" WHERE ") + campo
                    + QStringLiteral(" LIKE ") + c.patron({}, t, QStringLiteral("%"))
                    + QLatin1Char(' ') + c.y(),
                true);
    } else {
        c.buscar(c.h() + QStringLiteral(" FROM ") + c.tablaPedida
                + QStringLiteral("  with(nolock) ") + union_
                + (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" where "))
                + condicion,
            true);
    }
    return true;
}

// Recipients: a fixed column list; the chosen key is split by position into its parts.
bool Destinatarios(Consulta &c)
{
    auto &motor = c.motor;
    motor.CampoDevuelto = QStringLiteral("ID");
    const QString id = c.sesion.gBD().Dialecto().Concatenar(
        {QStringLiteral("Cliente"), QStringLiteral("Codigo"), QStringLiteral("Sucursal")});
    const QString cabeza = QStringLiteral("SELECT  Nombre, Domicilio, ") + id
        + QStringLiteral(" AS Id From ma_destinatarios ");
    Sentencia("Consulta", [&] {
        if (c.conTexto)
            motor.ConsultaSearch(cabeza + QStringLiteral("WHERE Nombre LIKE ") + c.contiene(c.t)
                    + QStringLiteral("  ") + c.y(),
                &motor.CmpsDevueltos);
        else
            motor.ConsultaSearch(cabeza + c.donde(), &motor.CmpsDevueltos);
    });
    const QString devuelto = motor.ValorDevuelto;
    c.Resultado = devuelto.trimmed();
    if (!c.Resultado.isEmpty()) {
        if (c.Devuelto4)
            *c.Devuelto4 = devuelto.mid(0, 4).trimmed();
        c.Resultado = devuelto.mid(4, 16).trimmed();
        if (c.Devuelto2)
            *c.Devuelto2 = devuelto.mid(20, 6).trimmed();
        if (c.Devuelto3)
            c.Devuelto3->clear();
    }
    return true;
}

// One table's lookup: the texts its SELECT is built from and what it does where its
// definition chooses no columns. A null name or text means "none" (for `desde` and
// `columnasDe`: the table asked for).
struct FilaLike
{
    const char *tabla = nullptr; // null: every table no other row names
    const char *alias = nullptr; // another name of the same table
    bool (*propia)(Consulta &) = nullptr; // a lookup built apart; the rest is not used
    const char *condicionAgregada = nullptr; // joined to the caller's condition with " and "
    const char *condicionPorDefecto = nullptr; // where the caller gives none
    const char *campoDevuelto = nullptr; // null: the key field the definition names
    bool devueltoTrasColumnas = false; // the returned field is set after reading the columns
    bool conId = false; // the row's id comes back too, in Devuelto2
    const char *columnasDe = nullptr; // the definition the columns come from
    const char *campoFijo = nullptr; // the LIKE field, whatever the definition says
    const char *campoPorDefecto = nullptr; // the LIKE field where the definition names none
    const char *columnasPorDefecto = nullptr; // the columns where the definition chooses none
    const char *sinCampos = nullptr; // else the notice's last word, and nothing is searched
    const char *consultaSinCampos = nullptr; // the list still shown after that notice
    const char *masColumnasConTexto = nullptr; // columns after the definition's, with a text
    const char *masColumnasSinTexto = nullptr; // the same without a text
    const char *desde = nullptr; // the FROM name
    const char *conTexto = nullptr; // between the FROM name and the LIKE field
    const char *oTambien = nullptr; // a second column matched with the same pattern
    const char *sinTexto = nullptr; // between the FROM name and the condition
};

constexpr const char *kWhere = "  with(nolock) WHERE ";
constexpr const char *kNolock = "  with(nolock) ";

const FilaLike kFilas[] = {
    {.tabla = "VT_CLIENTES",
        .alias = "VT_CLIENTESvs",
        .condicionAgregada = "Dada_De_Baja = 0",
        .campoDevuelto = "CODIGO",
        .columnasDe = "VT_CLIENTES",
        .sinCampos = "Clientes",
        .consultaSinCampos = " FROM VT_CLIENTES  with(nolock) ",
        .conTexto = " with(nolock)  WHERE ",
        .oTambien = "NUMERO_DOCUMENTO",
        .sinTexto = " with(nolock)  "},
    {.tabla = "VT_PROVEEDORES",
        .condicionPorDefecto = "Dada_De_Baja = 0",
        .campoDevuelto = "CODIGO",
        .columnasDe = "VT_PROVEEDORES",
        .sinCampos = "Proveedores",
        .desde = "VT_PROVEEDORES",
        .conTexto = kWhere,
        .sinTexto = kNolock},
    {.tabla = "V_MA_ARTICULOS", .propia = Articulos},
    {.tabla = "MA_CONTACTOS",
        .campoDevuelto = "idContacto",
        .columnasDe = "MA_CONTACTOS",
        .sinCampos = "Articulos",
        .desde = "MA_CONTACTOS",
        .conTexto = kWhere,
        .sinTexto = kNolock},
    {.tabla = "MA_CUENTAS",
        .campoDevuelto = "CODIGO",
        .devueltoTrasColumnas = true,
        .sinCampos = "Proveedores",
        .conTexto = "  with(nolock)   WHERE ",
        .sinTexto = kNolock},
    {.tabla = "VT_MAPINFO_CALLES",
        .campoDevuelto = "STREET",
        .devueltoTrasColumnas = true,
        .campoPorDefecto = " STREET ",
        .columnasPorDefecto = " STREET ",
        .conTexto = "  with(nolock)   WHERE ",
        .sinTexto = kNolock},
    {.tabla = "MAPINFO_LOCALIDADES",
        .campoDevuelto = "LOCALIDAD",
        .devueltoTrasColumnas = true,
        .campoPorDefecto = " LOCALIDAD ",
        .columnasPorDefecto = " LOCALIDAD,PARTIDO,Cod_postal",
        .conTexto = "  with(nolock)   WHERE ",
        .sinTexto = kNolock},
    {.tabla = "MA_DESTINATARIOS", .propia = Destinatarios},
    {.tabla = "V_MA_EMAIL",
        .campoDevuelto = "EVENTO",
        .columnasDe = "V_MA_EMAIL",
        .campoPorDefecto = "Evento",
        .columnasPorDefecto = "Evento",
        .desde = "V_MA_EMAIL",
        .conTexto = kWhere,
        .sinTexto = kNolock},
    {.tabla = "V_MV_TROPA",
        .campoDevuelto = "DTE",
        .conId = true,
        .columnasDe = "V_MV_TROPA",
        .campoFijo = "DTe",
        .sinCampos = "E-MAIL",
        .masColumnasConTexto = ", id",
        .masColumnasSinTexto = ",id",
        .conTexto = kWhere,
        .sinTexto = kNolock},
    {.tabla = "V_TA_TECNICOS",
        .campoDevuelto = "IDTECNICO",
        .devueltoTrasColumnas = true,
        .sinCampos = "Proveedores",
        .conTexto = " with(nolock)    WHERE ",
        .sinTexto = " with(nolock)  "},
    {.devueltoTrasColumnas = true,
        .sinCampos = "Proveedores",
        .conTexto = " with(nolock)    WHERE ",
        .sinTexto = " with(nolock)  "},
};

const FilaLike &FilaDe(const QString &tabla)
{
    for (const auto &fila : kFilas) {
        if (!fila.tabla || Igual(tabla, fila.tabla) || (fila.alias && Igual(tabla, fila.alias)))
            return fila;
    }
    return std::end(kFilas)[-1];
}

// Runs the lookup a row describes. False when it stopped short (a notice, no search).
bool Consultar(const FilaLike &f, Consulta &c)
{
    if (f.propia)
        return f.propia(c);
    auto &motor = c.motor;
    if (f.condicionAgregada)
        c.condicion = c.condicion.trimmed().isEmpty()
            ? Txt(f.condicionAgregada)
            : c.condicion + QStringLiteral(" and ") + Txt(f.condicionAgregada);
    if (f.condicionPorDefecto && c.condicion.trimmed().isEmpty())
        c.condicion = Txt(f.condicionPorDefecto);
    if (!f.devueltoTrasColumnas)
        motor.CampoDevuelto = Txt(f.campoDevuelto);
    if (f.conId)
        motor.CmpsDevueltos << motor.CampoDevuelto << QStringLiteral("id");
    c.columnasDe(f.columnasDe ? Txt(f.columnasDe) : c.Tabla);
    if (f.devueltoTrasColumnas)
        motor.CampoDevuelto = f.campoDevuelto ? Txt(f.campoDevuelto) : c.campo;
    if (f.campoFijo)
        c.campo = Txt(f.campoFijo);
    if (c.columnas == QLatin1String("*")) {
        if (f.sinCampos) {
            // The names added for this lookup must not reach the next one.
            if (f.conId)
                motor.CmpsDevueltos.clear();
            Aviso(SinCampos + Txt(f.sinCampos));
            if (f.consultaSinCampos)
                Sentencia(
                    "Consulta", [&] { motor.ConsultaSearch(c.h() + Txt(f.consultaSinCampos)); });
            return false;
        }
        if (f.columnasPorDefecto)
            c.columnas = Txt(f.columnasPorDefecto);
    }
    if (f.campoPorDefecto && c.campo.isEmpty())
        c.campo = Txt(f.campoPorDefecto);
    const QString desde = QStringLiteral(" FROM ") + (f.desde ? Txt(f.desde) : c.Tabla);
    if (c.conTexto) {
        const QString patron = c.contiene(c.t);
        QString sql = c.h() + Txt(f.masColumnasConTexto) + desde + Txt(f.conTexto);
        if (f.oTambien)
            sql += QLatin1Char('(') + c.campo + QStringLiteral(" LIKE ") + patron
                + QStringLiteral(" OR ") + Txt(f.oTambien) + QStringLiteral(" LIKE ") + patron
                + QStringLiteral(") ");
        else
            sql += c.campo + QStringLiteral(" LIKE ") + patron;
        c.buscar(sql + c.y(), f.conId);
    } else {
        c.buscar(c.h() + Txt(f.masColumnasSinTexto) + desde + Txt(f.sinTexto) + c.donde(), f.conId);
    }
    if (f.conId && c.Devuelto2)
        *c.Devuelto2 = motor.Valores.size() >= 2 ? motor.Valores.at(1) : QString();
    return true;
}

} // namespace

void SubConsultaLike(QString &Tabla, QString &Texto, QString &Resultado, int, bool PorCodigo,
    const QString &Where, QString *Devuelto2, QString *Devuelto3, QString *Devuelto4)
{
    try {
        auto &sesion = Sesion::Actual();
        auto &motor = gConsultas();
        bool conImagen = false;
        Sentencia("ConsultaArticuloConImagen",
            [&] { conImagen = EsSi(Cfg(QStringLiteral("ConsultaArticuloConImagen"))); });
        bool agregado = false;
        qint64 n = 1000;
        QString condicion, tablaPedida;

        // Preparation; it runs again once when a cattle-consignment definition had to be
        // appended.
        for (;;) {
            Sentencia("TopConsArt", [&] {
                n = clsUtilidades::EnteroInicial(Cfg(QStringLiteral("TopConsArt")));
                if (n == 0)
                    n = 1000;
            });
            condicion = Where;
            tablaPedida = Tabla;
            if (Igual(Tabla, "STK_MA_ARTICULOS"))
                Tabla = QStringLiteral("V_MA_ARTICULOS");
            // A box still showing a lookup's caption holds no text (letter case aside).
            if (Texto.compare(sesion.gTituloClientes, Qt::CaseInsensitive) == 0)
                Texto.clear();
            if (Texto.compare(sesion.gTituloProveedores, Qt::CaseInsensitive) == 0)
                Texto.clear();
            bool agregar = false;
            Sentencia("Definicion", [&] {
                if (!MascaraConsulta::Existe(motor.gRutaMascaraConsultas))
                    return;
                const auto mascara = MascaraConsulta::Buscar(motor.gRutaMascaraConsultas, Tabla);
                if (mascara) {
                    const QString filtro = mascara->FiltroLimpio();
                    if (condicion.isEmpty())
                        condicion = filtro;
                    else if (!filtro.isEmpty())
                        condicion = filtro + QStringLiteral(" and ") + condicion;
                    return;
                }
                // A table whose first record is refused has its definition all the same: one
                // appended behind it would never be used, so nothing is appended and the
                // saved widths stay.
                agregar
                    = !agregado && !MascaraConsulta::PrimeroDe(motor.gRutaMascaraConsultas, Tabla);
            });
            if (!agregar)
                break;
            AgregaMascarasTropa(Tabla);
            agregado = true;
        }

        Consulta c{sesion, motor, Tabla, Texto, Resultado, PorCodigo, Devuelto2, Devuelto3,
            Devuelto4, conImagen, condicion, tablaPedida, QString::number(n), !Texto.isEmpty(),
            Texto.trimmed(), {}, {}};
        if (Consultar(FilaDe(Tabla), c))
            Tabla = tablaPedida;
    } catch (const Abandono &) {
        // The outputs stay as they are, and so does the table's name.
    }
}
