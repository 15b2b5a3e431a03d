/*
 * Prints a voucher as text and ESC/POS commands on the serial kitchen printer configured for this
 * workstation. ImprimeEnComandera finds the printer's record, sets and opens the port and hands
 * over to EnviarTicket, which builds three lists of steps (before the items, one item, after the
 * items) and only then runs them. The steps share that function's local variables by reference, so
 * they must run within its call and in order. An abandoned ticket still returns normally, which
 * lets the caller close the port.
 */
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
    // The sign is taken off before the split, because -50 cents divided by 100 gives 0 and would
    // lose it: -0.5 becomes 50 cents, then "-", "0", the decimal mark and "50".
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
    // Both raw values carry Moneda::Escala, so the product carries it twice and may not fit in 64
    // bits. aCentavos is one cent on that double scale.
    const __int128 producto = static_cast<__int128>(precio.Crudo()) * cantidad.Crudo();
    constexpr __int128 aCentavos = static_cast<__int128>(Moneda::Escala) * Moneda::Escala / 100;
    __int128 centavos = producto / aCentavos;
    const __int128 resto = producto % aCentavos;
    // Comparing twice the remainder with a whole cent finds the half without fractions: 0.05 × 0.5
    // is 2.5 cents and stays at 2, 0.07 × 0.5 is 3.5 cents and becomes 4. The division truncates
    // towards zero, so the correction moves away from zero, in the direction of the product's
    // sign.
    const __int128 doble = 2 * (resto < 0 ? -resto : resto);
    if (doble > aCentavos || (doble == aCentavos && centavos % 2 != 0))
        centavos += producto < 0 ? -1 : 1;
    return Moneda::DesdeCrudo(static_cast<std::int64_t>(centavos * (Moneda::Escala / 100)));
}

// Builds two ESC/POS commands with a carriage return between them: the print mode `n` (0x20 is
// double width) and the alignment `a` (0 left, 1 centred, 2 right). Both are appended as single
// characters, so a zero is sent as a byte and does not end the text.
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

// Sends the ticket to the open port, each statement a step of its own: a run-time error goes
// to the handler, whose answer runs the statement again, goes on with the next one or leaves.
// What was sent before a failure stays printed.
void EnviarTicket(MSComm &puerto, const QString &tc, const QString &id, bool cocina, bool barra,
    const RegistroComandera &r, const QDateTime &ahora, const ManejadorPaso &manejador)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    auto enviar = [&](const QByteArray &bytes) { puerto.Output(bytes); };
    auto linea = [&](const QString &texto) { enviar(CodecWindows1252::Codificar(texto) + '\n'); };
    const Paso vacia{QStringLiteral("Linea"), [&] { linea(QString()); }};
    // The step copies `n` and `a`, which are gone by the time it runs; `enviar` lives until the
    // function ends and can be held by reference.
    auto modo = [&](char n, char a) {
        return Paso{QStringLiteral("Modo"), [&enviar, n, a] { enviar(Modo(n, a)); }};
    };
    const bool estacion = cocina || barra;

    Recordset cab;
    Recordset items;
    std::vector<Paso> antes = {
        {QStringLiteral("Cabecera"),
            [&] {
                bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE TC = ")
                        + bd.FormatoSql(tc) + QStringLiteral(" AND IDCOMPROBANTE = ")
                        + bd.FormatoSql(id),
                    cab);
            }},
        {QStringLiteral("Items"),
            [&] {
                // The outer join keeps items whose article is not in V_MA_ARTICULOS; an inner join
                // would drop them from the ticket.
                bd.AbrirRecordset(
                    QStringLiteral(
                        "SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,"
                        "V_MV_CpteInsumos.CANTIDAD,V_MV_CpteInsumos.Cantidadpreparada,"
                        "V_MV_CpteInsumos.CANTIDADAFACTURAR, "
                        "V_MV_CpteInsumos.IMPORTE_S_IVA, "
                        "V_MV_CpteInsumos.IMPORTE, v_ma_articulos.Pesable, "
                        "v_ma_articulos.talledefault FROM V_MV_CPTEINSUMOS LEFT OUTER "
                        "JOIN dbo.V_MA_ARTICULOS ON dbo.V_MV_CpteInsumos.IDARTICULO = "
                        "dbo.V_MA_ARTICULOS.IDARTICULO WHERE TC = ")
                        + bd.FormatoSql(tc) + QStringLiteral(" AND IDCOMPROBANTE = ")
                        + bd.FormatoSql(id) + QStringLiteral(" ORDER BY V_MV_CpteInsumos.ID"),
                    items);
            }},
    };
    // The record's switches are tested here, while the list is built; the texts and the voucher's
    // data are read later, inside the steps, where a failure reaches the handler.
    if (RegistroComandera::Activo(r.ImprimeEncabezado1)) {
        antes.push_back(modo(0x20, 1));
        antes.push_back({QStringLiteral("Encabezado1"), [&] {
                             const QString t = clsUtilidades::LimpiarTexto(r.Encabezado1).trimmed();
                             linea(t.isEmpty() ? CfgDatos(QStringLiteral("NOMBRE")) : t);
                         }});
    }
    if (RegistroComandera::Activo(r.ImprimeEncabezado2)) {
        antes.push_back(modo(0, 1));
        antes.push_back({QStringLiteral("Encabezado2"), [&] {
                             const QString t = clsUtilidades::LimpiarTexto(r.Encabezado2).trimmed();
                             // A heading that is switched on but blank is replaced by the
                             // company's address from the settings, just as the first heading is
                             // replaced by its name.
                             linea(t.isEmpty() ? CfgDatos(QStringLiteral("CALLE"))
                                         + QLatin1Char(' ') + CfgDatos(QStringLiteral("NUMERO"))
                                         + QStringLiteral(" - ")
                                         + CfgDatos(QStringLiteral("LOCALIDAD"))
                                               : t);
                         }});
    }
    antes.push_back(modo(0, 2));
    antes.push_back(vacia);
    antes.push_back({QStringLiteral("Fecha"), [&] {
                         linea(ahora.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ')
                             + ahora.toString(QStringLiteral("HH:mm")));
                     }});
    antes.push_back({QStringLiteral("Mesa"), [&] {
                         const QString mesa = Dato(cab, QStringLiteral("transporte")).trimmed();
                         const QString mozo = clsUtilidades::ValorCampo(
                             bd.ObtenerValor(QStringLiteral("V_TA_VENDEDORES"),
                                 Dato(cab, QStringLiteral("IdVendedor")).trimmed(),
                                 QStringLiteral("NOMBRE"), QStringLiteral("IdVendedor"), 8))
                                                  .toString();
                         linea(QStringLiteral("MESA:") + mesa + QStringLiteral("  Mozo:")
                             + clsUtilidades::AlinearIzquierda(mozo, 15).trimmed());
                     }});
    if (RegistroComandera::Activo(r.ImprimeComprobante)) {
        antes.push_back(modo(0, 2));
        antes.push_back(
            {QStringLiteral("Comprobante"), [&] { linea(tc + QLatin1Char(' ') + id); }});
    }
    if (RegistroComandera::Activo(r.ImprimeCliente)) {
        antes.push_back(modo(0, 0));
        antes.push_back({QStringLiteral("Cliente"),
            [&] { linea(Dato(cab, QStringLiteral("Nombre")).trimmed()); }});
        antes.push_back(vacia);
        antes.push_back(vacia);
    }

    const bool dosLineas = RegistroComandera::Activo(r.ItemEnDosLineas);
    // Each statement of an item is a step of its own: Retry runs the failing one again (never
    // the lines already sent), Ignore goes on with the next. An item starts from nothing, so a
    // value that could not be read is never the previous item's.
    QString descripcion;
    Moneda precio;
    Moneda cantidad;
    Moneda importe;
    bool saltar = false;
    // Wraps an action so that it does nothing once `saltar` is set. The action is copied into the
    // step, but it works on the item variables above by reference, so the same list serves each
    // row.
    const auto enItem = [&saltar](const QString &nombre, const std::function<void()> &accion) {
        return Paso{nombre, [&saltar, accion] {
                        if (!saltar)
                            accion();
                    }};
    };
    std::vector<Paso> item = {
        {QStringLiteral("Item"),
            [&] {
                saltar = false;
                descripcion.clear();
                precio = cantidad = importe = Moneda();
            }},
        enItem(QStringLiteral("Descripcion"),
            [&] { descripcion = Dato(items, QStringLiteral("DESCRIPCION")); }),
        enItem(QStringLiteral("Precio"),
            [&] { precio = clsUtilidades::ValorMoneda(items.Valor(QStringLiteral("IMPORTE"))); }),
        enItem(QStringLiteral("Cantidad"),
            [&] {
                cantidad = clsUtilidades::ValorMoneda(items.Valor(QStringLiteral("CANTIDAD")));
            }),
    };
    if (estacion) {
        item.push_back(enItem(QStringLiteral("Pendiente"), [&] {
            const QString restar = cocina ? QStringLiteral("Cantidadpreparada")
                                          : QStringLiteral("CANTIDADAFACTURAR");
            // Takes off what the station has already dealt with: 3 ordered and 1 prepared leave 2
            // on the kitchen ticket. If both flags are set, the kitchen's column and letter are
            // the ones used.
            cantidad = cantidad
                - clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(items.Valor(restar)));
        }));
        item.push_back(enItem(QStringLiteral("Estacion"), [&] {
            // Nothing pending, or an article not marked for this station, skips the rest of the
            // item. The letter may stand anywhere in the text, so an article marked "CB" appears
            // on kitchen and bar tickets alike. This step must come after the subtraction, which
            // gives the quantity it tests.
            saltar = cantidad.EsCero()
                || !Dato(items, QStringLiteral("talledefault"))
                        .contains(
                            cocina ? QLatin1Char('C') : QLatin1Char('B'), Qt::CaseInsensitive);
        }));
    }
    item.push_back(
        enItem(QStringLiteral("Importe"), [&] { importe = ImporteLinea(precio, cantidad); }));
    // Set again for each item, so its lines print in normal size from the left margin whatever
    // mode the headings left.
    if (dosLineas)
        item.push_back(enItem(QStringLiteral("Modo"), [&] { enviar(Modo(0, 0)); }));
    // Gives, for example, "[2,00 X $ 150,00]" where the decimal mark is a comma. It is evaluated
    // when its step runs, so it shows the current item's values.
    const auto corchete = [&] {
        return QLatin1Char('[') + Formato2(cantidad) + QStringLiteral(" X $ ") + Formato2(precio)
            + QLatin1Char(']');
    };
    if (estacion) {
        // The description goes out in pieces of 27 characters, with a limit of 81: one of 60 gives
        // lines of 27, 27 and 6. The six-space indent matches the width of a quantity such as
        // "2,00" and its two spaces. Each piece is its own step, so that a retry does not print an
        // earlier piece twice.
        item.push_back(enItem(QStringLiteral("Linea"),
            [&] { linea(Formato2(cantidad) + QStringLiteral("  ") + descripcion.left(27)); }));
        item.push_back(enItem(QStringLiteral("Linea"), [&] {
            if (descripcion.size() > 27)
                linea(QStringLiteral("      ") + descripcion.mid(27, 27));
        }));
        item.push_back(enItem(QStringLiteral("Linea"), [&] {
            if (descripcion.size() > 54)
                linea(QStringLiteral("      ") + descripcion.mid(54, 27));
        }));
    } else if (dosLineas) {
        item.push_back(enItem(QStringLiteral("Linea"), [&] { linea(corchete()); }));
        item.push_back(enItem(QStringLiteral("Linea"),
            [&] { linea(FormatearLineaImporte(descripcion, importe, 33)); }));
    } else {
        // On a single line the bracket and the description share the 24 characters before the
        // amount: "[2,00 X $ 150,00] " takes 18 and leaves 6 for the description. The two-line
        // form gives the description all 24.
        item.push_back(enItem(QStringLiteral("Linea"), [&] {
            linea(FormatearLineaImporte(corchete() + QLatin1Char(' ') + descripcion, importe, 33));
        }));
    }
    // Not wrapped in enItem, because a skipped item must still move to the next row; otherwise the
    // loop below would stay on it for ever.
    item.push_back({QStringLiteral("Siguiente"), [&] { items.MoveNext(); }});

    std::vector<Paso> despues = {vacia, vacia, modo(0x20, 2),
        {QStringLiteral("Total"),
            [&] {
                // A station ticket shows no prices and gets a blank line here. Other tickets print
                // the amount stored in the voucher's header, not a sum of the lines printed above.
                if (estacion)
                    linea(QString());
                else
                    linea(QStringLiteral("TOTAL $")
                        + clsUtilidades::AlinearDerecha(Formato2(clsUtilidades::ValorMoneda(
                                                            cab.Valor(QStringLiteral("Importe")))),
                            9));
            }},
        vacia};
    if (cocina)
        despues.push_back(
            {QStringLiteral("Estacion"), [&] { linea(QStringLiteral("** COCINA **")); }});
    if (barra)
        despues.push_back(
            {QStringLiteral("Estacion"), [&] { linea(QStringLiteral("** BARRA **")); }});
    despues.push_back(vacia);
    despues.push_back(vacia);
    if (RegistroComandera::Activo(r.ImprimePie) && !estacion) {
        despues.push_back(modo(0, 1));
        despues.push_back(
            {QStringLiteral("Pie"), [&] { linea(clsUtilidades::LimpiarTexto(r.Pie).trimmed()); }});
    }
    despues.push_back(vacia);
    despues.push_back(vacia);
    despues.push_back(vacia);
    // The length is given because the command ends in a zero byte, which would otherwise be taken
    // as the end of the string. The blank lines before it feed the paper past the last text before
    // the cut.
    despues.push_back({QStringLiteral("Corte"), [&] { enviar(QByteArray("\x1D\x56\x00", 3)); }});

    // The rows, one step to see whether one is left and the item's steps for each: going on
    // past a failure to see it leaves the rows.
    bool sigue = EjecutarPasos(antes, manejador);
    bool hayItem = false;
    while (sigue
        && (sigue = EjecutarPaso(
                QStringLiteral("Detalle"), [&] { hayItem = !items.Eof(); }, manejador))
        && hayItem) {
        // Cleared so that a failed look at the next row, if the operator goes on, reads as no more
        // rows instead of repeating the old answer. The loop then ends with `sigue` still true and
        // the closing lines are printed.
        hayItem = false;
        sigue = EjecutarPasos(item, manejador);
    }
    // Leaving the ticket at an earlier step also leaves out the total, the footer and the cut.
    if (sigue)
        EjecutarPasos(despues, manejador);
    // Both recordsets are closed however the printing ended, and a failure to close the first does
    // not keep the second open.
    SeguirSiFalla([&] { bd.CerrarRecordset(items); });
    SeguirSiFalla([&] { bd.CerrarRecordset(cab); });
}

} // namespace

QString FormatearLineaImporte(const QString &texto, const Moneda &importeLinea, int ancho)
{
    // With a width of 33 the text gets 24 characters, then "$ " and 7 for the amount. The lower
    // limit of 0 matters because QString::left returns the whole text for a negative length.
    const int largo = std::max(0, ancho - 9);
    return texto.left(largo).leftJustified(largo, QLatin1Char(' ')) + QStringLiteral("$ ")
        + clsUtilidades::AlinearDerecha(Formato2(importeLinea), 7);
}

void ImprimeEnComandera(const QString &tc, const QString &idComprobante,
    const QString &textoImpresora, bool paraCocina, bool paraBarra)
{
    QString nombre = textoImpresora;
    // "Comandera : COCINA1" becomes "COCINA1". If nothing is left after the marker, the lookup
    // accepts this workstation's first record that has a printer name.
    nombre.remove(QStringLiteral("Comandera :"), Qt::CaseInsensitive);
    nombre = nombre.trimmed();
    // Must start as false: ExisteComandera sets it when it finds a record but does not clear it.
    bool existe = false;
    ExisteComandera(existe, nombre);
    if (!existe) {
        Dialogos().MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, "
                                         "verifiquelo y vuelva a intentarlo!!!"),
            vb::Critical, QStringLiteral("Aviso al operador!!! - 7"));
        return;
    }
    auto &estado = Sesion::Actual().Modulo<EstadoComandera>();
    // A copy, because each lookup overwrites the session's gComandera and the ticket needs the
    // same settings from start to end.
    const RegistroComandera registro = estado.gComandera;
    MSComm &puerto = Sesion::Actual().Modulo<FrmMvVentas>().MSComm1;
    const ManejadorPaso manejador = [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("ImprimeEnComandera"));
    };

    // The port number: "COM" taken out of the stored text. A text without a number is a
    // type mismatch; going on past it leaves the port number as it was.
    if (!EjecutarPaso(
            QStringLiteral("Puerto"),
            [&] {
                QString texto = registro.Puerto;
                // "COM3" with its padding becomes 3; the spaces must be trimmed once the prefix is
                // out.
                texto.remove(QStringLiteral("COM"), Qt::CaseInsensitive);
                bool ok = false;
                const int numero = texto.trimmed().toInt(&ok);
                if (!ok)
                    throw ErrorVB(ErrorVB::TiposNoCoinciden,
                        QStringLiteral("No coinciden los tipos"),
                        QStringLiteral("ImprimeEnComandera"));
                puerto.CommPort = numero;
            },
            manejador))
        return;
    // Opening has its own catch and does not go through the handler, so the operator is told once
    // and gets no retry. Nothing has been sent at this point, which is what the message relies on.
    try {
        puerto.SetPortOpen(true);
    } catch (const ErrorVB &) {
        Dialogos().MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (")
                + registro.Puerto
                + QStringLiteral(") verifiquelo y vuelva a intentarlo. "
                                 "EL COMPROBANTE NO SE HA IMPRESO"),
            vb::Critical, QStringLiteral("Aviso al operador!!"));
        return;
    }
    // The clock is read once, so the date and the time on the ticket belong to the same moment. An
    // empty `reloj` means the system clock.
    EnviarTicket(puerto, tc, idComprobante, paraCocina, paraBarra, registro,
        estado.reloj ? estado.reloj() : QDateTime::currentDateTime(), manejador);
    SeguirSiFalla([&] { puerto.SetPortOpen(false); });
}
