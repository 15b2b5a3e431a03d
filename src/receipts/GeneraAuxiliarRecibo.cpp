/*
 * Prepares the print rows of one receipt or payment order in AUX_MV_CPTE and the formula texts of
 * its report. Apertura loads the applied documents and the entry lines, Cuerpo pairs them row by
 * row, SegundaLista adds further vouchers used as payment, and RetencionesDeCabecera fills in
 * totals the lines did not give. They run in that order over one shared state and a list of rows
 * in memory. The table is written only after all of them, in one transaction, so a print abandoned
 * midway leaves the earlier rows alone.
 */
#include "GeneraAuxiliarRecibo.h"

#include "ColumnasMedioPago.h"
#include "Configuracion.h"
#include "CuentasContables.h"
#include "EstadoRecibo.h"
#include "Formatos.h"
#include "ImporteEnLetras.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TransaccionGuion.h"
#include "UsuarioImpresion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

const QString Rutina = u"GeneraAuxiliarRecibo_PagoCobranza"_s;

// Thrown by Paso when a failed step is not to be continued; it unwinds to the entry function,
// which returns false.
struct Abandono
{
};

clsAccesoDatos &Bd()
{
    return Sesion::Actual().gBD();
}

QString Lit(const QString &valor)
{
    return Bd().FormatoSql(valor);
}

ListaRecibo Abrir(const QString &sql)
{
    Recordset rs;
    Bd().AbrirRecordset(sql, rs);
    return ListaRecibo::Leer(rs);
}

// "un mil quinientos Pesos con 50/100" as "Un Mil Quinientos Pesos Con 50/100".
QString TipoTitulo(const QString &texto)
{
    // Everything is lowered first, so that words arriving in capitals keep only their first one. A
    // non-blank character ends the word start even when it has no capital, as the 5 in "50/100".
    QString resultado = texto.toLower();
    bool inicio = true;
    for (QChar &c : resultado) {
        if (c == u' ') {
            inicio = true;
        } else if (inicio) {
            c = c.toUpper();
            inicio = false;
        }
    }
    return resultado;
}

// Builds the rows of one voucher. An object serves a single print: the totals in e and the rows in
// filas accumulate, and no method starts them afresh.
class GeneradorRecibo
{
public:
    EstadoRecibo e;
    std::vector<FilaRecibo> filas;

    // One step under the routine's error handler. A step run again starts from the state it
    // started from (the row being filled included); a step passed over keeps what it did
    // before it failed.
    void Paso(
        const QString &nombre, const std::function<void()> &accion, FilaRecibo *fila = nullptr)
    {
        // The state is copied before each step so that a second attempt cannot count twice. The
        // copy stays small, because the lists share their rows.
        const EstadoRecibo estado = e;
        const std::size_t cantidad = filas.size();
        const FilaRecibo antes = fila ? *fila : FilaRecibo();
        bool primera = true;
        const bool siguio = EjecutarPaso(
            nombre,
            [&] {
                // Only repeats restore. If a step added two rows to five and then failed, the
                // repeat cuts the list back to five and puts the totals and list positions back as
                // well. Local variables of the caller are not covered, so a step must assign them
                // afresh.
                if (!primera) {
                    e = estado;
                    filas.resize(cantidad);
                    if (fila)
                        *fila = antes;
                }
                primera = false;
                accion();
            },
            [](const ErrorVB &error, const QString &) { return RegistraError(error, -1, Rutina); });
        if (!siguio)
            throw Abandono{};
    }

    // TIPO 1 marks the first copy of the voucher; Sentencias makes the other copies from the rows
    // with that mark.
    FilaRecibo NuevaFila() const
    {
        return {{u"TC"_s, e.tc}, {u"IDCOMPROBANTE"_s, e.Id()}, {u"IDCOMPLEMENTO"_s, u"0"_s},
            {u"TIPO"_s, u"1"_s}};
    }

    void Apertura()
    {
        Paso(u"IncluirCuitLibrador"_s, [&] {
            e.incluirCuitLibrador = Cfg(u"IncluirCuitLibrador"_s, nullptr, u"DATOS"_s)
                                        .compare(u"SI"_s, Qt::CaseInsensitive)
                == 0;
        });
        Paso(u"CuentaIVADF"_s, [&] {
            QString iva, ingresosBrutos, ganancias, descuento;
            CuentaIVADF(
                iva, ingresosBrutos, ganancias, descuento, EnTipos(e.tc, {"CB", "CBFP", "CBCT"}));
            e.cuentaDescuento = descuento;
        });
        // Applications of one origin document are added up: two of 100 and 50 on the same account
        // print as one row of 150.
        Paso(u"Aplicaciones"_s, [&] {
            e.aplicaciones = Abrir(
                u"SELECT CUENTA,TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, "
                "TC_PRINT, IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN "
                "From MV_APLICACION  WHERE TC_PRINT = "_s
                + Lit(e.Tipo4()) + u" AND IDCOMPROBANTE_PRINT = "_s + Lit(e.Id())
                + u" GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, "
                  "IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY "
                  "TCO_ORIGEN, IDCOMPROBANTE_ORIGEN"_s);
        });
        // Should either of these two queries fail and be passed over, its list stays empty and the
        // print goes on with the other.
        Paso(u"Asientos"_s, [&] {
            e.asientos = Abrir(u"SELECT * FROM MV_ASIENTOS WHERE TC = "_s + Lit(e.Tipo4())
                + u" AND SUCURSAL = "_s + Lit(e.sucursal) + u" AND NUMERO = "_s + Lit(e.numero)
                + u" AND LETRA = "_s + Lit(e.letra));
        });
    }

    // Reference, date, amount and balance of the applied document: its header, else its
    // entry lines. Each lookup is a step of its own, so that one passed over after an error
    // leaves the others to run (a type whose system cannot be read is looked up in sales).
    void Documento(FilaRecibo &fila)
    {
        const ListaRecibo &a = e.aplicaciones;
        const QString tipo = a.Texto(u"TCO_ORIGEN"_s);
        const QString tipo4 = clsUtilidades::TextoAncho(tipo, 4);
        const QString sucursal = a.Texto(u"SUCURSAL_ORIGEN"_s);
        const QString numero = a.Texto(u"NUMERO_ORIGEN"_s);
        const QString letra = a.Texto(u"LETRA_ORIGEN"_s);
        const QString id = sucursal + numero + letra;
        const QString condicion = e.CondicionCuenta();
        // The reference is written outside the steps, so it prints even when the lookups below
        // fail and are passed over.
        fila[u"COLUMNA2"_s] = tipo + u"-"_s + id;

        QString sistema;
        Paso(
            u"Sistema del comprobante aplicado"_s,
            [&] {
                sistema = Bd().ObtenerValor(
                                  u"V_TA_CPTE"_s, tipo, u"SISTEMA"_s, u"Codigo"_s, 8, QString())
                              .toString();
            },
            &fila);
        const auto fechaEImporte = [&fila](const QVariant &fecha, const QVariant &importe) {
            fila[u"COLUMNA1"_s] = TextoFila(fecha);
            fila[u"COLUMNA9"_s]
                = ImporteFila(clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(importe)));
        };
        // A document with no entry line either is raised as an error, so it reaches the step's
        // handler instead of printing blank unnoticed.
        const auto primera = [&](const QString &sql) {
            ListaRecibo lineas = Abrir(sql);
            if (lineas.Eof())
                throw ErrorVB(ErrorVB::SinRegistroActual,
                    u"No se encontró el comprobante aplicado %1 %2"_s.arg(tipo.trimmed(), id));
            return lineas;
        };
        // The header, then, when it is not found (or could not be read and was passed over),
        // the entry lines: a statement each.
        bool enCabecera = false;
        Paso(
            u"Comprobante aplicado"_s,
            [&] {
                // Without a system, because the lookup found none or was passed over, the sales
                // table is used.
                const QString tabla
                    = MismoTexto(sistema, u"COMPRAS"_s) ? u"C_MV_CPTE"_s : u"V_MV_CPTE"_s;
                ListaRecibo cabecera
                    = Abrir(u"SELECT FECHA,IMPORTE FROM "_s + tabla + u" WHERE TC = "_s + Lit(tipo4)
                        + u" AND IDCOMPROBANTE = "_s + Lit(id) + u" "_s + condicion);
                if (cabecera.Eof())
                    return;
                enCabecera = true;
                fechaEImporte(cabecera.Valor(u"FECHA"_s), cabecera.Valor(u"IMPORTE"_s));
            },
            &fila);
        Paso(
            u"Asientos del comprobante aplicado"_s,
            [&] {
                if (enCabecera)
                    return;
                // The comparison is between the sizes of the two lists, so the choice is the same
                // for each document of the receipt. With 5 applications and 3 entry lines the
                // joined key and the line's IMPORTE are used; with 3 and 5, the separate columns
                // and CABIMPORTE.
                if (!e.AsientosPrimero()) {
                    const QString juntos
                        = Bd().Dialecto().Concatenar({u"SUCURSAL"_s, u"NUMERO"_s, u"LETRA"_s});
                    const ListaRecibo lineas = primera(
                        u"SELECT FECHA,IMPORTE FROM MV_ASIENTOS WHERE TC = "_s + Lit(tipo4)
                        + u" AND "_s + juntos + u" = "_s + Lit(id) + u" "_s + condicion);
                    fechaEImporte(lineas.Valor(u"FECHA"_s), lineas.Valor(u"IMPORTE"_s));
                } else {
                    const ListaRecibo lineas = primera(
                        u"SELECT FECHA,CABIMPORTE, FECHASUBDIARIO FROM MV_ASIENTOS WHERE TC = "_s
                        + Lit(tipo4) + u" AND SUCURSAL = "_s + Lit(sucursal) + u" AND NUMERO = "_s
                        + Lit(numero) + u" AND LETRA = "_s + Lit(letra) + u" "_s + condicion);
                    // FECHASUBDIARIO is preferred, and FECHA stands in when it is null.
                    const QVariant subdiario = lineas.Valor(u"FECHASUBDIARIO"_s);
                    fechaEImporte(subdiario.isNull() ? lineas.Valor(u"FECHA"_s) : subdiario,
                        lineas.Valor(u"CABIMPORTE"_s));
                }
            },
            &fila);
        Paso(
            u"Saldo del comprobante aplicado"_s,
            [&] {
                ListaRecibo saldo = Abrir(
                    u"SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = "_s + Lit(tipo4)
                    + u" AND SUCURSAL_ORIGEN = "_s + Lit(sucursal) + u" AND NUMERO_ORIGEN = "_s
                    + Lit(numero) + u" AND LETRA_ORIGEN = "_s + Lit(letra) + u" "_s + condicion);
                // No balance row counts as a balance of zero. If the query fails and is passed
                // over, the column stays unwritten and Columna reads it as zero.
                fila[u"COLUMNA11"_s] = saldo.Eof()
                    ? u"0"_s
                    : ImporteFila(clsUtilidades::ValorMoneda(
                        clsUtilidades::ValorCampo(saldo.Valor(u"SALDO"_s))));
            },
            &fila);
    }

    // The totals are taken from the row's own texts, so they add up the amounts as printed, at the
    // configured decimals. A column that was not written counts as zero.
    static Moneda Columna(const FilaRecibo &fila, const QString &columna)
    {
        const auto it = fila.find(columna);
        return it == fila.end() ? Moneda() : clsUtilidades::ValorMoneda(it->second);
    }

    // The two-column body: one row per pass while either list has a row left, so that the
    // applied documents get their rows even when passed-over entry lines run out first.
    void Cuerpo()
    {
        // Both lists advance once per row, but ColumnasMedioPago may pass further entry lines
        // itself. Two documents and four entry lines, the first of no payment kind, give three
        // rows: two with both halves and one with the payment half only.
        while (!e.aplicaciones.Eof() || !e.asientos.Eof()) {
            FilaRecibo fila = NuevaFila();
            if (!e.aplicaciones.Eof()) {
                Documento(fila);
                Paso(
                    u"Importe aplicado"_s,
                    [&] {
                        fila[u"COLUMNA3"_s] = ImporteFila(clsUtilidades::ValorMoneda(
                            clsUtilidades::ValorCampo(e.aplicaciones.Valor(u"IMPORTE"_s))));
                    },
                    &fila);
            }
            e.totalImporteCpte += Columna(fila, u"COLUMNA9"_s);
            e.totalImporteAplicado += Columna(fila, u"COLUMNA3"_s);
            e.totalImporteSaldo += Columna(fila, u"COLUMNA11"_s);
            if (!e.asientos.Eof())
                ColumnasMedioPago(
                    e, fila, [&](const QString &nombre, const std::function<void()> &accion) {
                        Paso(nombre, accion, &fila);
                    });
            filas.push_back(std::move(fila));
            // Moving past the end does nothing, so the shorter list simply stays finished while
            // the other goes on.
            e.aplicaciones.MoveNext();
            e.asientos.MoveNext();
        }
    }

    // Credit notes and other receipts (or, for a payment order, the vouchers its statement
    // lists) whose applications print under this voucher, as further means of payment.
    void SegundaLista()
    {
        // The whole list is one step: after a failure halfway, a repeat drops the rows already
        // added and takes their amounts back out of the total.
        Paso(u"Comprobantes de pago"_s, [&] {
            const bool recibo = EnTipos(e.tc, {"CB", "CBCT", "CBFP"});
            const QString tipos = recibo
                ? u" AND (TC = 'NC' OR TC = 'CB' OR TC = 'CBCT' OR TC = 'CBFP') "_s
                : u" AND (TC = 'NCC' OR TC = 'NCCP' OR TC = 'ND' OR TC = 'FC'  OR TC = 'PG' OR "
                  "TC = 'OPG' OR TC = 'CJA' OR TC = 'CC' OR TC = 'RC') "_s;
            // The voucher's own rows are left out; types are compared without their padding.
            const QString propio = Bd().Dialecto().Concatenar(
                {u"RTRIM(TC)"_s, u"SUCURSAL"_s, u"NUMERO"_s, u"LETRA"_s});
            ListaRecibo pagos = Abrir(u"SELECT * FROM MV_APLICACION WHERE TC_PRINT = "_s
                + Lit(e.Tipo4()) + u" AND IDCOMPROBANTE_PRINT = "_s + Lit(e.Id()) + tipos
                + e.CondicionCuenta() + u" AND ("_s + propio + u" <> "_s
                + Lit(e.tc.trimmed() + e.Id()) + u") ORDER BY IDCOMPROBANTE_PRINT"_s);
            for (; !pagos.Eof(); pagos.MoveNext()) {
                FilaRecibo fila = NuevaFila();
                const QString tc = pagos.Texto(u"TC"_s);
                QString id = pagos.Texto(u"IDCOMPROBANTE"_s);
                // When the joined number is blank it is rebuilt from branch, number and letter, in
                // the order Id uses.
                if (id.trimmed().isEmpty())
                    id = pagos.Texto(u"SUCURSAL"_s) + pagos.Texto(u"NUMERO"_s)
                        + pagos.Texto(u"LETRA"_s);
                const Moneda importe = clsUtilidades::ValorMoneda(
                    clsUtilidades::ValorCampo(pagos.Valor(u"IMPORTE"_s)));
                fila[u"COLUMNA4"_s] = tc;
                fila[u"COLUMNA6"_s] = tc + u" "_s + id;
                fila[u"COLUMNA8"_s] = ImporteFila(importe);
                e.totalMediosPago += importe;
                fila[u"COLUMNA10"_s] = u"   1"_s;
                filas.push_back(std::move(fila));
            }
        });
    }

    void RetencionesDeCabecera(bool sinAsientos)
    {
        const QString sql = u"SELECT * From V_MV_CPTE  WHERE TC = "_s + Lit(e.Tipo4())
            + u" AND IDCOMPROBANTE = "_s + Lit(e.Id());
        const auto valor = [](const ListaRecibo &l, const QString &campo) {
            return clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(l.Valor(campo)));
        };
        // The header supplies these totals only for a voucher without entry lines. With lines, the
        // amounts found in Cuerpo stand, even when they are zero, save SUSS, which the next step
        // treats apart.
        Paso(u"Retenciones de la cabecera"_s, [&] {
            if (!(e.totalRetGanancias + e.totalRetIVA + e.totalRetIBrutos + e.totalDescuentos)
                     .EsCero()
                || !sinAsientos)
                return;
            const ListaRecibo cabecera = Abrir(sql);
            if (cabecera.Eof())
                return;
            e.totalRetGanancias = valor(cabecera, u"RETGAN_IMPORTE"_s);
            e.totalRetIVA = valor(cabecera, u"RETIVA_IMPORTE"_s);
            e.totalRetIBrutos = valor(cabecera, u"RETIBR_IMPORTE"_s);
            e.totalDescuentos = valor(cabecera, u"IMPDESCUENTO1"_s);
            e.totalRetSUSS = valor(cabecera, u"RETSUSS_IMPORTE"_s);
        });
        // SUSS is looked up whenever it is still zero, with entry lines or without.
        Paso(u"SUSS de la cabecera"_s, [&] {
            if (!e.totalRetSUSS.EsCero())
                return;
            const ListaRecibo cabecera = Abrir(sql);
            if (!cabecera.Eof())
                e.totalRetSUSS = valor(cabecera, u"RETSUSS_IMPORTE"_s);
        });
    }

    // Reads the totals, so it has to run after the rows and the header withholdings are done. The
    // other withholdings have no text of their own and are joined to the VAT one.
    QStringList Formulas() const
    {
        const auto fmt = [](const Moneda &m) { return FmtMoneda(m.ATextoLocal(), 2, true); };
        // What was handed over beyond the applied documents: payments of 900 and withholdings of
        // 100 against 800 applied give 200.
        const Moneda anticipo = e.totalMediosPago + e.totalDescuentos + e.totalRetGanancias
            + e.totalRetIBrutos + e.totalRetIVA + e.totalRetOtras + e.totalRetSUSS
            - e.totalImporteAplicado;
        const QString letras
            = TipoTitulo(ImporteEnLetras(e.totalMediosPago.ATextoLocal(), 0, u" Pesos "_s));
        QString ultima;
        // Types beginning with CB show the difference under TOTAL whatever its sign; the others
        // show it as Anticipo only when positive. A difference of -50 thus reaches the text in the
        // first case and becomes 0 in the second.
        if (e.tc.left(2).compare(u"CB"_s, Qt::CaseInsensitive) == 0)
            ultima = u"TOTAL =  '"_s + fmt(anticipo) + u"'"_s;
        else if (anticipo > Moneda())
            ultima = u"Anticipo =  '"_s + fmt(anticipo) + u"'"_s;
        else
            ultima = u"Anticipo =  '0'"_s;
        // Every amount in the regional form ("1.500,50"); the applied amount too, which
        // would otherwise read "1.500.50".
        return {u"Prm_ImporteCpte = '"_s + fmt(e.totalImporteCpte) + u"'"_s,
            u"Prm_ImporteAplicado = '"_s + fmt(e.totalImporteAplicado) + u"'"_s,
            u"Prm_ImporteSaldo = '"_s + fmt(e.totalImporteSaldo) + u"'"_s,
            u"Prm_ImporteEnLetras = '"_s + letras + u"'"_s,
            u"Prm_ImporteMP = '"_s + fmt(e.totalMediosPago) + u"'"_s,
            u"Prm_RetGanancias = '"_s + fmt(e.totalRetGanancias) + u"'"_s,
            u"Prm_RetIVA = '"_s + fmt(e.totalRetIVA + e.totalRetOtras) + u"'"_s,
            u"Prm_RetIBrtos = '"_s + fmt(e.totalRetIBrutos) + u"'"_s,
            u"Prm_RetSUSS = '"_s + fmt(e.totalRetSUSS) + u"'"_s,
            u"Prm_DescuentosOtorgados = '"_s + fmt(e.totalDescuentos) + u"'"_s,
            u"Prm_Concepto = '"_s + clsUtilidades::SoloNumeros(e.concepto) + u"'"_s, ultima};
    }

    // The workstation's earlier rows out, whatever voucher they were of.
    static QString Borrado(const QString &usuario)
    {
        return u"DELETE FROM AUX_MV_CPTE WHERE USUARIO = "_s + Lit(usuario);
    }

    // The statements that put the rows in place: the workstation's earlier rows out, the
    // rows, the filler rows and the copies.
    QStringList Sentencias(const QString &usuario, int copias, int items) const
    {
        // The order is binding: the delete goes first so that it cannot take the new rows, and the
        // copies last because they read the rows and fillers just inserted.
        QStringList s{Borrado(usuario)};
        for (const FilaRecibo &fila : filas) {
            QStringList columnas{u"USUARIO"_s};
            QStringList valores{Lit(usuario)};
            // Columns come from the row itself, so a column never written is left out of the
            // insert and the table decides its value.
            for (const auto &[columna, valor] : fila) {
                columnas << columna;
                valores << Bd().FormatoSql(valor);
            }
            s << u"INSERT INTO AUX_MV_CPTE ("_s + columnas.join(u',') + u") VALUES ("_s
                    + valores.join(u',') + u')';
        }
        const int cantidad = static_cast<int>(filas.size());
        // Fillers bring a short voucher up to the page's item count: 3 rows with items at 5 add 2.
        // With -1, with no rows, or with enough rows, none are added.
        if (items != -1 && cantidad != 0 && cantidad < items)
            for (int i = cantidad; i < items; ++i)
                s << u" INSERT INTO AUX_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO, USUARIO,COLUMNA4,"
                     "TIPO) VALUES ("_s
                        + Lit(e.tc) + u","_s + Lit(e.Id()) + u",0,"_s + Lit(usuario)
                        + u",'  ','1')"_s;
        // The copies carry the rate and the foreign amount of their lines too.
        const QString lista = u"TC, USUARIO, %1, Seccion, IDCOMPROBANTE, IDCOMPLEMENTO, "
                              "COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, "
                              "COLUMNA7, COLUMNA8, Encabezado, PieDePagina, COLUMNA9, COLUMNA10, "
                              "COLUMNA11, COLUMNA12, COLUMNA13"_s;
        // The placeholder takes the column name in the insert list and the copy's number in the
        // select. With 3 copies, marks 2 and 3 are made; each reads only rows marked 1, so copies
        // are not copied again.
        for (int n = 2; n <= copias; ++n)
            s << u"INSERT INTO AUX_MV_CPTE ("_s + lista.arg(u"Tipo"_s) + u") SELECT "_s
                    + lista.arg(Lit(QString::number(n)))
                    + u" FROM AUX_MV_CPTE WHERE "
                      "IDCOMPROBANTE = "_s
                    + Lit(e.Id()) + u" AND TC = "_s + Lit(e.tc) + u" AND USUARIO = "_s
                    + Lit(usuario) + u" AND Tipo = '1' ORDER BY ID"_s;
        return s;
    }

    static bool Grabar(const QStringList &sentencias)
    {
        // Each attempt opens a new transaction and runs the whole script. The loop ends with true
        // once it is confirmed, or with false when the answer is anything but Retry.
        for (;;) {
            TransaccionGuion transaccion(Bd());
            if (transaccion.Ejecutar(sentencias) && transaccion.Confirmar())
                return true;
            const auto &fallo = transaccion.Error();
            const int respuesta = RegistraError(
                ErrorVB(fallo.NativeError,
                    u"No se pudieron preparar las filas de impresión del comprobante: "_s
                        + fallo.Description,
                    Rutina),
                vb::RetryCancel | vb::Critical, Rutina);
            if (respuesta != vb::Retry)
                return false;
        }
    }
};

// The operator is told why a voucher has nothing to print.
void SinFilas(const EstadoRecibo &e)
{
    // Starts as true, so that a lookup that fails yields the message about nothing to print and
    // does not claim the voucher is missing.
    bool existe = true;
    SeguirSiFalla([&] {
        existe = Bd().ExisteRegistro(
            u"V_MV_CPTE"_s, e.Tipo4(), u"TC"_s, nullptr, 8, u"IDCOMPROBANTE = "_s + Lit(e.Id()));
    });
    const QString nombre = e.tc.trimmed() + u" "_s + e.sucursal + u"-"_s + e.numero + e.letra;
    Dialogos().MsgBox(existe ? u"El comprobante %1 no tiene comprobantes aplicados ni medios de "
                               "pago para imprimir."_s.arg(nombre)
                             : u"El comprobante %1 no existe."_s.arg(nombre),
        vb::Information | vb::OKOnly, u"Aviso al Operador"_s);
}

} // namespace

// Runs the whole print preparation. True means the rows are stored and Formulas is filled; false
// covers an empty voucher, a save given up and an abandoned step, and leaves Formulas as it came.
bool GeneraAuxiliarRecibo_PagoCobranza(const QString &TC, const QString &Sucursal,
    const QString &Numero, const QString &Letra, const QString &Cuenta, QStringList &Formulas,
    int CopiasPorPagina, int ItemsPorPagina)
{
    GeneradorRecibo g;
    g.e.tc = TC;
    g.e.sucursal = Sucursal;
    g.e.numero = Numero;
    g.e.letra = Letra;
    g.e.cuenta = Cuenta;
    try {
        g.Apertura();
        // A voucher with both lists empty clears the workstation's rows, and the message follows
        // only when that worked. Either way the result is false.
        if (g.e.aplicaciones.Cantidad() == 0 && g.e.asientos.Cantidad() == 0) {
            // Nothing of an earlier voucher is left for the report to pick up.
            if (GeneradorRecibo::Grabar({GeneradorRecibo::Borrado(UsuarioImpresion())}))
                SinFilas(g.e);
            return false;
        }
        const bool sinAsientos = g.e.asientos.Cantidad() == 0;
        g.Cuerpo();
        g.SegundaLista();
        g.RetencionesDeCabecera(sinAsientos);
        const QStringList valores = g.Formulas();
        if (!GeneradorRecibo::Grabar(
                g.Sentencias(UsuarioImpresion(), CopiasPorPagina, ItemsPorPagina)))
            return false;
        // The caller's first formula keeps its place, a blank one being added when there is none,
        // and whatever follows it is replaced by the twelve texts, so a second call does not pile
        // them up.
        if (Formulas.isEmpty())
            Formulas.append(QString());
        Formulas = Formulas.mid(0, 1) + valores;
        return true;
    } catch (const Abandono &) {
        return false;
    }
}
