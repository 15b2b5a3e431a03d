#include "ImprimeEnComandera.h"

#include "CodecWindows1252.h"
#include "Comanderas.h"
#include "Configuracion.h"
#include "ErrorVB.h"
#include "FrmMvVentas.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// "###0.00" (VB Format: halves away from zero; the regional decimal mark).
QString Formato2(const Moneda &valor)
{
    const qint64 centavos = valor.RedondearLejos(2).Crudo() / 100;
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100)
        + QLocale().decimalPoint() + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Unit price × quantity, rounded once to the cent with halves to the even cent. The product
// is taken whole: rounding it to four decimals first would turn 0,015 × 0,9999 (0,0149985)
// into 0,0150 and then into 0,02.
Moneda ImporteLinea(const Moneda &precio, const Moneda &cantidad)
{
    const __int128 producto = static_cast<__int128>(precio.Crudo()) * cantidad.Crudo();
    constexpr __int128 aCentavos = static_cast<__int128>(Moneda::Escala) * Moneda::Escala / 100;
    __int128 centavos = producto / aCentavos;
    const __int128 resto = producto % aCentavos;
    const __int128 doble = 2 * (resto < 0 ? -resto : resto);
    if (doble > aCentavos || (doble == aCentavos && centavos % 2 != 0))
        centavos += producto < 0 ? -1 : 1;
    return Moneda::DesdeCrudo(static_cast<std::int64_t>(centavos * (Moneda::Escala / 100)));
}

QByteArray Modo(char n, char a)
{
    return QByteArray("\x1B\x21") + n + QByteArray("\x0D\x1B\x61") + a;
}

QString Dato(const Recordset &rs, const QString &campo)
{
    return clsUtilidades::ValorCampo(rs.Valor(campo)).toString();
}

QString CfgDatos(const QString &clave)
{
    return Cfg(clave, nullptr, QStringLiteral("DATOS"));
}

// The ticket's bytes, from the voucher's rows and the workstation's record.
QByteArray Ticket(const QString &tc, const QString &id, bool cocina, bool barra,
    const RegistroComandera &r, const QDateTime &ahora)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    QByteArray b;
    auto linea = [&](const QString &texto) { b += CodecWindows1252::Codificar(texto) + '\n'; };
    const bool estacion = cocina || barra;

    Recordset cab;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE TC = ")
            + bd.FormatoSql(tc) + QStringLiteral(" AND IDCOMPROBANTE = ") + bd.FormatoSql(id),
        cab);
    Recordset items;
    bd.AbrirRecordset(
        QStringLiteral("SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,"
                       "V_MV_CpteInsumos.CANTIDAD,V_MV_CpteInsumos.Cantidadpreparada,"
                       "V_MV_CpteInsumos.CANTIDADAFACTURAR, V_MV_CpteInsumos.IMPORTE_S_IVA, "
                       "V_MV_CpteInsumos.IMPORTE, v_ma_articulos.Pesable, "
                       "v_ma_articulos.talledefault FROM V_MV_CPTEINSUMOS LEFT OUTER JOIN "
                       "dbo.V_MA_ARTICULOS ON dbo.V_MV_CpteInsumos.IDARTICULO = "
                       "dbo.V_MA_ARTICULOS.IDARTICULO WHERE TC = ")
            + bd.FormatoSql(tc) + QStringLiteral(" AND IDCOMPROBANTE = ") + bd.FormatoSql(id)
            + QStringLiteral(" ORDER BY V_MV_CpteInsumos.ID"),
        items);

    if (RegistroComandera::Activo(r.ImprimeEncabezado1)) {
        b += Modo(0x20, 1);
        const QString t = clsUtilidades::LimpiarTexto(r.Encabezado1);
        linea(t.isEmpty() ? CfgDatos(QStringLiteral("NOMBRE")) : t);
    }
    if (RegistroComandera::Activo(r.ImprimeEncabezado2)) {
        b += Modo(0, 1);
        const QString t = clsUtilidades::LimpiarTexto(r.Encabezado2);
        linea(t.isEmpty() ? CfgDatos(QStringLiteral("CALLE")) + QLatin1Char(' ')
                    + CfgDatos(QStringLiteral("NUMERO")) + QStringLiteral(" - ")
                    + CfgDatos(QStringLiteral("LOCALIDAD"))
                          : t);
    }
    b += Modo(0, 2);
    linea(QString());
    linea(ahora.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ')
        + ahora.toString(QStringLiteral("HH:mm")));
    const bool conCabecera = !cab.Eof();
    const QString mozo = conCabecera
        ? clsUtilidades::ValorCampo(bd.ObtenerValor(QStringLiteral("V_TA_VENDEDORES"),
                                        Dato(cab, QStringLiteral("IdVendedor")).trimmed(),
                                        QStringLiteral("NOMBRE"), QStringLiteral("IdVendedor"), 8))
              .toString()
        : QString();
    linea(QStringLiteral("MESA:")
        + (conCabecera ? Dato(cab, QStringLiteral("transporte")).trimmed() : QString())
        + QStringLiteral("  Mozo:") + mozo.left(15).trimmed());
    if (RegistroComandera::Activo(r.ImprimeComprobante)) {
        b += Modo(0, 2);
        linea(tc + QLatin1Char(' ') + id);
    }
    if (RegistroComandera::Activo(r.ImprimeCliente)) {
        b += Modo(0, 0);
        linea(conCabecera ? Dato(cab, QStringLiteral("Nombre")).trimmed() : QString());
        linea(QString());
        linea(QString());
    }
    const bool dosLineas = RegistroComandera::Activo(r.ItemEnDosLineas);
    while (!items.Eof()) {
        const QString descripcion = Dato(items, QStringLiteral("DESCRIPCION"));
        const Moneda precio = clsUtilidades::ValorMoneda(items.Valor(QStringLiteral("IMPORTE")));
        Moneda cantidad = clsUtilidades::ValorMoneda(items.Valor(QStringLiteral("CANTIDAD")));
        const QString estaciones = Dato(items, QStringLiteral("talledefault"));
        bool imprime = true;
        if (cocina || barra) {
            const QString restar = cocina ? QStringLiteral("Cantidadpreparada")
                                          : QStringLiteral("CANTIDADAFACTURAR");
            cantidad = cantidad - clsUtilidades::ValorMoneda(items.Valor(restar));
            imprime = !cantidad.EsCero()
                && estaciones.contains(
                    cocina ? QLatin1Char('C') : QLatin1Char('B'), Qt::CaseInsensitive);
        }
        items.MoveNext();
        if (!imprime)
            continue;
        const Moneda importe = ImporteLinea(precio, cantidad);
        if (dosLineas)
            b += Modo(0, 0);
        if (estacion) {
            linea(Formato2(cantidad) + QStringLiteral("  ") + descripcion.left(27));
            if (descripcion.size() > 27)
                linea(QStringLiteral("      ") + descripcion.mid(27, 27));
            if (descripcion.size() > 54)
                linea(QStringLiteral("      ") + descripcion.mid(54, 27));
        } else {
            const QString corchete = QLatin1Char('[') + Formato2(cantidad) + QStringLiteral(" X $ ")
                + Formato2(precio) + QLatin1Char(']');
            if (dosLineas) {
                linea(corchete);
                linea(FormatearLineaImporte(descripcion, importe, 33));
            } else {
                linea(
                    FormatearLineaImporte(corchete + QLatin1Char(' ') + descripcion, importe, 33));
            }
        }
    }
    linea(QString());
    linea(QString());
    b += Modo(0x20, 2);
    if (estacion)
        linea(QString());
    else
        linea(QStringLiteral("TOTAL $")
            + clsUtilidades::AlinearDerecha(Formato2(conCabecera ? clsUtilidades::ValorMoneda(
                                                         cab.Valor(QStringLiteral("Importe")))
                                                                 : Moneda()),
                9));
    linea(QString());
    if (cocina)
        linea(QStringLiteral("** COCINA **"));
    if (barra)
        linea(QStringLiteral("** BARRA **"));
    linea(QString());
    linea(QString());
    if (RegistroComandera::Activo(r.ImprimePie) && !estacion) {
        b += Modo(0, 1);
        linea(clsUtilidades::LimpiarTexto(r.Pie));
    }
    linea(QString());
    linea(QString());
    linea(QString());
    b += QByteArray("\x1D\x56\x00", 3);
    bd.CerrarRecordset(items);
    bd.CerrarRecordset(cab);
    return b;
}

} // namespace

QString FormatearLineaImporte(const QString &texto, const Moneda &importeLinea, int ancho)
{
    const int largo = std::max(0, ancho - 9);
    return texto.left(largo).leftJustified(largo, QLatin1Char(' ')) + QStringLiteral("$ ")
        + clsUtilidades::AlinearDerecha(Formato2(importeLinea), 7);
}

void ImprimeEnComandera(const QString &tc, const QString &idComprobante,
    const QString &textoImpresora, bool paraCocina, bool paraBarra)
{
    QString nombre = textoImpresora;
    nombre.remove(QStringLiteral("Comandera :"), Qt::CaseInsensitive);
    nombre = nombre.trimmed();
    bool existe = false;
    QString errorArchivo;
    ExisteComandera(existe, nombre, &errorArchivo);
    if (!existe) {
        QString texto = QStringLiteral("No se ha configurado una comandera en este equipo, "
                                       "verifiquelo y vuelva a intentarlo!!!");
        if (!errorArchivo.isEmpty())
            texto += QStringLiteral("\n") + errorArchivo;
        Dialogos().MsgBox(texto, vb::Critical, QStringLiteral("Aviso al operador!!! - 7"));
        return;
    }
    auto &estado = Sesion::Actual().Modulo<EstadoComandera>();
    const RegistroComandera registro = estado.gComandera;
    MSComm &puerto = Sesion::Actual().Modulo<FrmMvVentas>().MSComm1;
    const ManejadorPaso manejador = [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("ImprimeEnComandera"));
    };
    auto salir = [&] { SeguirSiFalla([&] { puerto.SetPortOpen(false); }); };

    int numero = 0;
    if (!EjecutarPaso(
            QStringLiteral("Puerto"),
            [&] {
                QString texto = registro.Puerto;
                texto.remove(QStringLiteral("COM"), Qt::CaseInsensitive);
                bool ok = false;
                numero = texto.trimmed().toInt(&ok);
                if (!ok)
                    throw ErrorVB(ErrorVB::TiposNoCoinciden,
                        QStringLiteral(
                            "El puerto de la comandera \"%1\" no es un puerto COM válido "
                            "(revise Comanderas.cfg). EL COMPROBANTE NO SE HA IMPRESO")
                            .arg(registro.Puerto.trimmed()));
            },
            manejador))
        return;
    QByteArray ticket;
    if (!EjecutarPaso(
            QStringLiteral("Comprobante"),
            [&] {
                ticket = Ticket(tc, idComprobante, paraCocina, paraBarra, registro,
                    estado.reloj ? estado.reloj() : QDateTime::currentDateTime());
            },
            manejador))
        return;
    puerto.CommPort = numero;
    try {
        puerto.SetPortOpen(true);
    } catch (const ErrorVB &error) {
        Dialogos().MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (")
                + registro.Puerto
                + QStringLiteral(") verifiquelo y vuelva a intentarlo. "
                                 "EL COMPROBANTE NO SE HA IMPRESO\n")
                + error.Description(),
            vb::Critical, QStringLiteral("Aviso al operador!!"));
        return;
    }
    EjecutarPaso(
        QStringLiteral("Envio"),
        [&] {
            try {
                puerto.Output(ticket);
            } catch (const ErrorVB &error) {
                throw ErrorVB(error.Number(),
                    error.Description()
                        + QStringLiteral(". EL TICKET PUEDE HABERSE IMPRESO INCOMPLETO"));
            }
        },
        manejador);
    salir();
}
