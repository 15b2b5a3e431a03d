#include "ControlLiquidacion.h"

#include "Formatos.h"
#include "Moneda.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

const QColor ControlLiquidacion::Rojo(255, 0, 0);
const QColor ControlLiquidacion::Azul(0, 0, 255);

namespace {

QString F(const QString &valor)
{
    return Sesion::Actual().gBD().FormatoSql(valor);
}

QString Texto(const Recordset &rs, const QString &campo)
{
    return clsUtilidades::TextoRegional(clsUtilidades::ValorCampo(rs.Valor(campo)));
}

double Numero(const Recordset &rs, const QString &campo)
{
    const QVariant v = clsUtilidades::ValorCampo(rs.Valor(campo));
    return v.toString().isEmpty() ? 0.0 : clsUtilidades::ValorDoble(v);
}

// A quantity of the summary: an empty (NULL) one cannot be added or subtracted, and its
// step fails.
double Cantidad(const Recordset &rs, const QString &campo, const QString &nombre)
{
    const QVariant v = rs.Valor(campo);
    if (v.isNull())
        throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
            u"La línea \"%1\" no tiene %2: no se puede sumar."_s.arg(
                Texto(rs, u"DESCRIPCION"_s), nombre));
    return clsUtilidades::ValorDoble(v);
}

// A number cell: FmtMoneda with the decimals (0: the currency digits of the locale),
// thousands grouped, brought to 12 characters with leading blanks.
QString Celda(double valor, int decimales)
{
    return clsUtilidades::AlinearDerecha(
        FmtMoneda(Moneda::DesdeDouble(valor).ATexto(), decimales, true), 12);
}

std::vector<CeldaLista> FilaDe(const QStringList &textos)
{
    std::vector<CeldaLista> fila;
    for (const QString &t : textos)
        fila.push_back({t, {}, false});
    return fila;
}

// The pieces shared by the halves and branches: the trip's vouchers with their lines, the
// article and its type. A line whose article has no row stays in, with an empty category.
const QString DesdeComprobantes
    = u" from V_MV_Cpte a inner join MV_APLICACION b on a.TC = b.TCO_ORIGEN and a.IDCOMPROBANTE = "
      "b.IDComprobante_Origen "_s;
const QString ConLineas
    = u" INNER JOIN V_MV_CpteInsumos c on a.tc = c.tc and a.idcomprobante = c.idcomprobante "_s;
const QString ConArticulos = u" left outer join V_MA_ARTICULOS d on c.IDARTICULO = d.IDARTICULO "_s;

} // namespace

QList<QStringList> ListaLiquidacion::Textos() const
{
    QList<QStringList> textos;
    for (const auto &fila : filas) {
        QStringList celdas;
        for (const CeldaLista &c : fila)
            celdas << c.texto;
        textos << celdas;
    }
    return textos;
}

QString ControlLiquidacion::SqlResumen(const QString &guia)
{
    return u" SELECT  IDRUBRO, TIPO, DESCRIPCION,SUM(CANT_BL_RM ) AS CANT_BL_RM, SUM(CANT_KG_RM) "
           u"AS "
           "CANT_KG_RM, SUM(CANT_BL  ) AS CANT_BL , SUM(CANT_KG ) AS CANT_KG  FROM "_s
        + u"( SELECT  IDRUBRO, TIPO, DESCRIPCION,SUM(CANT_BL ) AS CANT_BL_RM, SUM(CANT_KG) AS "
          "CANT_KG_RM, 0 AS CANT_BL, 0 AS CANT_KG FROM "_s
        + u" ( select  b.IDComprobante as GuiaCarga ,  a.TC, a.IDCOMPROBANTE, a.FECHA   , "_s
        + u" c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  ,  c.CANT_KG, d.IDRUBRO , "
          "d.IdFamilia  , e.Descripcion As Tipo "_s
        + DesdeComprobantes + ConLineas + ConArticulos
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo "_s
        + u" where a.TC = 'rm' and   b.TC = 'VJ' and b.IDComprobante  = "_s + F(guia) + u" "_s
        + u" ) A "_s + u" GROUP BY IDRUBRO, A.Tipo, DESCRIPCION "_s + u" Union "_s
        + u" SELECT  IDRUBRO, TIPO, DESCRIPCION, 0 AS CANT_BL_RM, 0 AS CANT_KG_RM, SUM(CANT_BL ) "
          u"AS "
          "CANT_BL , SUM(CANT_KG) AS CANT_KG FROM "_s
        + u" ( select  b.IDComprobante as GuiaCarga ,  a.TC, a.IDCOMPROBANTE, a.FECHA   , "_s
        + u" c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  AS CANT_BL ,  c.CANT_KG   AS "
          "CANT_KG, d.IDRUBRO , d.IdFamilia  , e.Descripcion As Tipo"_s
        + DesdeComprobantes + ConLineas + ConArticulos
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo "_s
        + u" where (a.TC = 'FC' OR a.TC = 'FP' ) and   b.TC = 'VJ' and b.IDComprobante  = "_s
        + F(guia) + u" "_s + u" ) B "_s + u" GROUP BY IDRUBRO, Tipo, DESCRIPCION "_s + u" ) C "_s
        + u" GROUP BY IDRUBRO, Tipo, DESCRIPCION order by idrubro, tipo, descripcion"_s;
}

QString ControlLiquidacion::SqlDetalle(const QString &guia)
{
    // UNION ALL: two equal lines of one voucher are two lines and count twice. The union is
    // ordered from outside, by the names of its columns, as every engine takes it (the
    // embedded one matches a union's order only against the names of its columns).
    return u" SELECT * FROM ("_s
        + u" select  b.IDComprobante as GuiaCarga , a.CUENTA , a.NOMBRE , a.TC, a.IDCOMPROBANTE, "
          "a.FECHA   , c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  ,  c.CANT_KG, "
          "d.IDRUBRO "
          ", d.IdFamilia  ,  e.Descripcion  as tipo, C.IMPORTE as Importe "_s
        + DesdeComprobantes + ConLineas + ConArticulos
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo "_s
        + u" where a.TC = 'rm' and   b.TC = 'VJ' and b.IDComprobante  = "_s + F(guia) + u" "_s
        + u" Union ALL "_s
        + u" select b.IDComprobante as GuiaCarga , a.CUENTA , a.NOMBRE ,+ a.TC, a.IDCOMPROBANTE, "
          "a.FECHA   , "_s
        + u" c.IdTipo , c.IDARTICULO, c.DESCRIPCION  ,c.CANT_BL  ,  c.CANT_KG    , d.IDRUBRO , "
          "d.IdFamilia  ,  e.Descripcion as Tipo , C.IMPORTE as Importe "_s
        + DesdeComprobantes + ConLineas + ConArticulos
        + u" left outer join V_TA_TipoArticulo e on d.IDTIPO = e.IdTipo  "_s
        + u" where  (a.TC = 'FC' OR a.TC = 'FP' ) and   b.TC = 'VJ' and b.IDComprobante  = "_s
        + F(guia) + u" "_s + u" ) L "_s + u" order by  TC , CUENTA, IDCOMPROBANTE "_s;
}

void ControlLiquidacion::Resumen(
    const QString &guia, ListaLiquidacion &lista, const ManejadorPaso &manejador)
{
    lista = {};
    lista.columnas = {{u"id Rubro"_s, 700}, {u"Tipo"_s, 2000}, {u"Descripcion"_s, 3500},
        {u"Cant Bl Reparto"_s, 1500}, {u"Cant Kg Reparto"_s, 1500}, {u"Cant Bl Facturado"_s, 1500},
        {u"Cant Kg Facturado"_s, 1500}, {u"Diferencia BL"_s, 1500}, {u"Diferencia Kg"_s, 1500}};
    using Sumas = std::array<double, 6>;
    Sumas grupo{};
    Sumas total{};
    QString anterior = u"*"_s;
    // Columns 3 and 4 blue, the differences bold in red below zero and blue otherwise; the
    // subtotal and total rows bold from column 1 on.
    const auto agregar = [&](const QString &c0, const QString &c1, const QString &c2,
                             const Sumas &v, bool totales) {
        std::vector<CeldaLista> fila = FilaDe({c0, c1, c2});
        for (const double x : v)
            fila.push_back({Celda(x, 0), {}, false});
        fila[3].color = fila[4].color = Azul;
        fila[7].color = v[4] < 0 ? Rojo : Azul;
        fila[8].color = v[5] < 0 ? Rojo : Azul;
        fila[7].negrita = fila[8].negrita = true;
        if (totales)
            for (size_t c = 1; c < fila.size(); ++c)
                fila[c].negrita = true;
        lista.filas.push_back(std::move(fila));
    };
    const auto subtotal = [&] {
        agregar(anterior, QString(), u"TOTALES "_s + anterior, grupo, true);
        for (size_t i = 0; i < grupo.size(); ++i)
            total[i] += grupo[i];
        grupo = {};
    };
    std::optional<Recordset> rs;
    if (!EjecutarPaso(
            u"Abrir"_s,
            [&] {
                Recordset r;
                Sesion::Actual().gBD().AbrirRecordset(SqlResumen(guia), r);
                rs = std::move(r);
            },
            manejador)
        || !rs || rs->Eof())
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The type break, then the row: its sums, its detail row and its colours. Whatever
        // the answer to an error of the row, its type is the one the next row compares with.
        QString tipo = anterior;
        const auto corte = [&] {
            tipo = Texto(*rs, u"TIPO"_s);
            if (anterior != u"*"_s && tipo != anterior)
                subtotal();
        };
        // One statement each, as the summary's own: the six sums, the row with its texts,
        // each number cell, the colours. An empty quantity fails the statements that add or
        // subtract it (the sum and the difference, and the difference's cell); going on
        // leaves out only those, so the row's other quantities still reach its cells and the
        // subtotal and total. Its own cell shows the empty value as it came.
        const auto cantidad = [&](const QString &campo, const QString &nombre) {
            return Cantidad(*rs, campo, nombre);
        };
        const auto blRm = [&] { return cantidad(u"CANT_BL_RM"_s, u"bultos de reparto"_s); };
        const auto kgRm = [&] { return cantidad(u"CANT_KG_RM"_s, u"kilos de reparto"_s); };
        const auto bl = [&] { return cantidad(u"CANT_BL"_s, u"bultos facturados"_s); };
        const auto kg = [&] { return cantidad(u"CANT_KG"_s, u"kilos facturados"_s); };
        const std::array<std::function<double()>, 6> valores{
            blRm, kgRm, bl, kg, [&] { return blRm() - bl(); }, [&] { return kgRm() - kg(); }};
        const std::array<QString, 4> campos{
            u"CANT_BL_RM"_s, u"CANT_KG_RM"_s, u"CANT_BL"_s, u"CANT_KG"_s};
        Sumas fila{};
        std::optional<size_t> indice; // the row, once it is in the list
        std::vector<Paso> pasos;
        for (size_t i = 0; i < valores.size(); ++i)
            pasos.push_back({u"Suma"_s, [&, i] { grupo[i] += valores[i](); }});
        pasos.push_back(
            {u"Fila"_s, [&] {
                 agregar(Texto(*rs, u"IDRUBRO"_s), tipo, Texto(*rs, u"DESCRIPCION"_s), fila, false);
                 indice = lista.filas.size() - 1;
                 for (size_t c = 3; c < 9; ++c)
                     lista.filas[*indice][c].texto.clear();
             }});
        for (size_t i = 0; i < valores.size(); ++i)
            pasos.push_back({u"Celda"_s, [&, i] {
                                 if (!indice)
                                     return;
                                 auto &celda = lista.filas[*indice][3 + i];
                                 if (i < campos.size() && rs->Valor(campos[i]).isNull())
                                     return;
                                 fila[i] = valores[i]();
                                 celda.texto = Celda(fila[i], 0);
                             }});
        pasos.push_back({u"Colores"_s, [&] {
                             if (!indice)
                                 return;
                             auto &celdas = lista.filas[*indice];
                             celdas[7].color = fila[4] < 0 ? Rojo : Azul;
                             celdas[8].color = fila[5] < 0 ? Rojo : Azul;
                         }});
        if (!EjecutarPaso(u"Corte"_s, corte, manejador) || !EjecutarPasos(pasos, manejador))
            return;
        anterior = tipo;
    }
    subtotal();
    agregar(u"Total"_s, QString(), u"TOTALES "_s, total, true);
}

void ControlLiquidacion::Detalle(const QString &guia, bool porCliente, ListaLiquidacion &lista)
{
    lista = {};
    lista.columnas
        = {{u"Cuenta"_s, 1000}, {u"Nombre"_s, 3000}, {u"Tc"_s, 600}, {u"Comprobante"_s, 1500},
            {u"Fecha"_s, 1100}, {u"Rubro"_s, 500}, {u"Articulo"_s, 1000}, {u"Descripcion"_s, 2000},
            {u"Cant BL"_s, 1500}, {u"Cant Kg"_s, 1500}, {u"Importe"_s, 1500}, {u"Total"_s, 1800}};
    struct Sumas
    {
        double bl = 0;
        double kg = 0;
        double importe = 0;
    };
    Sumas grupo;
    Sumas seccion;
    bool remitos = false;
    std::optional<QString> anterior;
    const auto pintar
        = [&](std::vector<CeldaLista> &fila, size_t hasta, const QColor *color, bool negrita) {
              for (size_t c = 1; c <= hasta && c < fila.size(); ++c) {
                  if (color)
                      fila[c].color = *color;
                  if (negrita)
                      fila[c].negrita = true;
              }
          };
    const auto filaTotales = [&](const QString &c0, const Sumas &s) {
        std::vector<CeldaLista> fila = FilaDe({c0, u"Totales"_s, {}, {}, {}, {}, {}, {},
            Celda(s.bl, 0), Celda(s.kg, 0), {}, Celda(s.importe, 2)});
        pintar(fila, 11, nullptr, true);
        lista.filas.push_back(std::move(fila));
    };
    const auto tot = [&] {
        filaTotales(u"tot"_s, seccion);
        seccion = {};
    };
    // The type of a voucher as the list compares it: exact, blanks of a fixed-width code
    // aside.
    const auto esRemito = [](const QString &tc) { return tc.trimmed() == u"RM"_s; };
    const auto cerrarGrupo = [&](const std::optional<QString> &siguienteTc) {
        filaTotales(QString(), grupo);
        seccion.bl += grupo.bl;
        seccion.kg += grupo.kg;
        seccion.importe += grupo.importe;
        grupo = {};
        if (siguienteTc && esRemito(*siguienteTc)) {
            if (!remitos) {
                tot();
                remitos = true;
                lista.filas.push_back(FilaDe(QStringList(12, QString())));
                lista.filas.push_back(FilaDe(QStringList(12, QString())));
                QStringList encabezado(12, QString());
                encabezado[1] = u"DETALLE DE REMITOS"_s;
                lista.filas.push_back(FilaDe(encabezado));
            }
            pintar(lista.filas.back(), 10, &Azul, false);
        }
    };
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(SqlDetalle(guia), rs);
    if (rs.Eof())
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tc = Texto(rs, u"TC"_s);
        const QString clave
            = porCliente ? Texto(rs, u"Cuenta"_s) : tc + Texto(rs, u"IdComprobante"_s);
        if (anterior && clave != *anterior)
            cerrarGrupo(tc);
        const double bl = Numero(rs, u"CANT_BL"_s);
        const double kg = Numero(rs, u"cant_kg"_s);
        const double importe = Numero(rs, u"Importe"_s);
        grupo.bl += bl;
        grupo.kg += kg;
        grupo.importe += importe * kg;
        std::vector<CeldaLista> fila = FilaDe({Texto(rs, u"Cuenta"_s), Texto(rs, u"Nombre"_s), tc,
            Texto(rs, u"IdComprobante"_s), Texto(rs, u"Fecha"_s), Texto(rs, u"idRubro"_s),
            Texto(rs, u"IdArticulo"_s), Texto(rs, u"Descripcion"_s), Celda(bl, 0), Celda(kg, 0),
            Celda(importe, 2), Celda(importe * kg, 2)});
        if (esRemito(tc))
            pintar(fila, 11, &Azul, false);
        lista.filas.push_back(std::move(fila));
        anterior = clave;
    }
    cerrarGrupo(std::nullopt);
    tot();
}
