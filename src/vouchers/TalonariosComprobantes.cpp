/*
 * Picks the voucher book that numbers a new voucher, checks a number against its book, and moves
 * the book forward once the voucher is recorded. The functions share the numbering state's
 * gTalonario: choosing and validating set it, and the advance uses it to address the row to
 * update. The advance runs the validation itself first, so that the book it moves is the one
 * holding the recorded number. Choosing and advancing run as lists of named steps under an error
 * handler, and flags shared by the steps tell later ones to do nothing.
 */
#include "TalonariosComprobantes.h"

#include "Formatos.h"
#include "ModuloAst.h"
#include "NumeracionComprobantes.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// Compares whole texts without regard to case and does not trim, so callers pass values already
// trimmed: "fc" matches "FC", but "FC " would not.
bool EsUno(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *c : lista) {
        if (valor.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A book column read as the number its text begins with.
double Numero(const Recordset &rs, const QString &columna)
{
    return clsUtilidades::Val(clsUtilidades::ValorCampo(rs.Valor(columna)).toString());
}

// Cuts the fraction off towards zero, so 12.9 gives 12.
qint64 Entero(double valor)
{
    return static_cast<qint64>(valor);
}

// The expiry text lies before the date: both compared as dates when both are dates, else
// as texts without regard to case.
bool VencidoAntesDe(const QString &vence, const QString &fecha)
{
    const auto v = LeerFecha(vence);
    const auto f = LeerFecha(fecha);
    // Just the days are compared, without the time. A book that expires on the very date of the
    // voucher is therefore not expired yet.
    if (v && f)
        return v->date() < f->date();
    // One text that is not a date is enough to come here; the order is then that of the
    // characters, not of the calendar.
    return vence.compare(fecha, Qt::CaseInsensitive) < 0;
}

QString LiteralCodigo(const clsAccesoDatos &bd, const QString &clave)
{
    // The key is trimmed before it is brought to width 4, so that spaces around the caller's text
    // do not count towards the width.
    return bd.FormatoSql(clsUtilidades::TextoAncho(clave.trimmed(), 4));
}

QString MensajeLetraNoValida()
{
    return QStringLiteral(" La letra Informada no es Valida, la misma debe ser ")
        + TextoLetrasConocidas();
}

// The condition that keeps the book's next number from going backwards.
QString SinRetroceso(const QString &letra, const QString &numero)
{
    // For letter A and number 16 this gives " AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 16)".
    // The comparison is strict, so a book already at 16 is left untouched. Both parts go into the
    // SQL as they are, so callers must pass a checked letter and a number literal.
    const QString columna = letra + QStringLiteral("_ULTIMO_NRO");
    return QStringLiteral(" AND (") + columna + QStringLiteral(" IS NULL OR ") + columna
        + QStringLiteral(" < ") + numero + QLatin1Char(')');
}

} // namespace

// Works in two stages: a first list of steps settles the wanted branch and letter and opens the
// candidate books in order of preference, then a second list is run for each book until one passes
// every test. `sucursal` and `letra` are both input and output: they come in as wishes and leave
// as the values of the book, so their content changes on the way.
bool Obtener_Nro_Comprobante_Contable(const QString &tipoComprobante, QString &sucursal,
    QString &numero, QString &letra, bool &modificaNumeracion, const QString &fecha,
    const QString &unidadNegocio, QString &numeroLimite)
{
    auto &bd = Sesion::Actual().gBD();
    auto &estado = EstadoAst();
    const QString tipo = tipoComprobante.trimmed();
    const QString codigo = LiteralCodigo(bd, tipo);
    // Extra SQL condition for the book queries, built by the letter and branch steps and emptied
    // again when a forced branch turns out to have no books.
    QString condicion;
    // Holds the letter asked for with "*", because `letra` is set back to "X" before the message
    // that names the refused letter is built.
    QString letraForzada;
    Recordset libros;
    Recordset usuario;
    bool conUsuario = false;
    Recordset prueba;
    bool conSucursal = false;
    bool sinLibros = false;
    bool elegido = false;
    bool agotado = false;
    // Branch and number of the last book that had numbers left and was not expired, whether or not
    // its branch fitted. They are the answer when the walk ends without a chosen book.
    QString sucursalRespaldo;
    QString numeroRespaldo;

    const auto manejador = ManejadorAst(QStringLiteral("Obtener_Nro_Comprobante_Contable"));
    bool completo = EjecutarPasos(
        {
            // The user's default branch and letter, each read as a statement of its own.
            {QStringLiteral("Usuario"),
                [&] {
                    // The user's defaults are looked up just for these types and when the caller
                    // gave no branch. Otherwise conUsuario stays false and the next two steps do
                    // nothing.
                    if (EsUno(tipo, {"OT", "FC", "NC", "ND"}) && sucursal.isEmpty())
                        conUsuario = bd.ExisteRegistro(QStringLiteral("TA_Usuarios"),
                            Sesion::Actual().gUsuario, QStringLiteral("Nombre"), &usuario, 8);
                }},
            {QStringLiteral("SucursalUsuario"),
                [&] {
                    if (!conUsuario)
                        return;
                    const QString sucot
                        = clsUtilidades::ValorCampo(usuario.Valor(QStringLiteral("sucot")))
                              .toString()
                              .trimmed();
                    // "0000" counts as no default. Any other value gets the "*" mark, so the
                    // branch step below treats it as forced: "0003" becomes "*0003" here and is
                    // searched as "0003".
                    if (!sucot.isEmpty() && sucot != QLatin1String("0000"))
                        sucursal = QLatin1Char('*') + sucot;
                }},
            {QStringLiteral("LetraUsuario"),
                [&] {
                    if (!conUsuario)
                        return;
                    const QString letot
                        = clsUtilidades::ValorCampo(usuario.Valor(QStringLiteral("letot")))
                              .toString()
                              .trimmed();
                    // Once the user's row was found, its letter replaces even a letter that the
                    // caller passed in.
                    if (!letot.isEmpty())
                        letra = letot;
                }},
            {QStringLiteral("Letra"),
                [&] {
                    // Must come before the test for "*", and it gives the later steps a letter to
                    // build column names from.
                    if (letra.isEmpty())
                        letra = QStringLiteral("X");
                    // A lone "*" has no letter behind it and is not taken as forced. "*A" becomes
                    // "A" and limits the search to books whose list of letters contains A.
                    if (letra.size() > 1 && letra.startsWith(QLatin1Char('*'))) {
                        letra = letra.mid(1);
                        letraForzada = letra;
                        condicion = QStringLiteral(" AND (LETRAs LIKE(")
                            + bd.FormatoSql(QLatin1Char('%') + letra + QLatin1Char('%'))
                            + QStringLiteral(")) ");
                    }
                }},
            {QStringLiteral("Sucursal"),
                [&] {
                    // A branch without the mark, or a lone "*", adds no condition here; a plain
                    // branch is compared later, book by book.
                    if (sucursal.size() <= 1 || !sucursal.startsWith(QLatin1Char('*')))
                        return;
                    sucursal = sucursal.mid(1);
                    condicion = QStringLiteral(" AND A_SUC_DEFAULT = ") + bd.FormatoSql(sucursal);
                    conSucursal = true;
                    // A probe: its rows are not used, the next step just asks whether there are
                    // any.
                    bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ")
                            + codigo + QLatin1Char(' ') + condicion,
                        prueba);
                }},
            // A forced branch without books of its own is not a condition.
            {QStringLiteral("SinSucursal"),
                [&] {
                    if (conSucursal && prueba.Eof())
                        condicion.clear();
                }},
            {QStringLiteral("Talonarios"),
                [&] {
                    // Without a business unit the books of every unit are candidates, in order of
                    // book number.
                    if (unidadNegocio.isEmpty()) {
                        bd.AbrirRecordset(
                            QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") + codigo
                                + condicion + QStringLiteral(" ORDER BY TALONARIO"),
                            libros);
                        return;
                    }
                    // Takes the unit's own books and those without a unit. The descending order
                    // puts a filled UNEGOCIO before the empty and null ones, so the walk meets the
                    // unit's own books first.
                    bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ")
                            + codigo + QStringLiteral(" AND (UNEGOCIO = ")
                            + bd.FormatoSql(clsUtilidades::TextoAncho(unidadNegocio, 4))
                            + QStringLiteral(" OR (UNEGOCIO = '' OR UNEGOCIO is null) ) ")
                            + condicion + QStringLiteral("  ORDER BY UNEGOCIO DESC, TALONARIO"),
                        libros);
                }},
            // A unit without books: every book of the type.
            {QStringLiteral("TalonariosDeTodas"),
                [&] {
                    // This search leaves out `condicion` as well as the unit. A branch still in
                    // `sucursal` is compared again during the walk for the types listed there.
                    if (!unidadNegocio.isEmpty() && libros.Eof())
                        bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ")
                                + codigo + QStringLiteral(" ORDER BY TALONARIO"),
                            libros);
                }},
            {QStringLiteral("SinTalonario"),
                [&] {
                    // Without any book there is no number to give: a made-up "1" and "1"
                    // would make a malformed voucher key.
                    if (!libros.Eof())
                        return;
                    // Tells the code after the steps to leave with false. The message is no error,
                    // so the steps themselves can still end as complete.
                    sinLibros = true;
                    sucursal.clear();
                    numero.clear();
                    // A letter asked for by force that no book issues says so, whatever
                    // books of other letters the voucher has.
                    const bool porLetra = !letraForzada.isEmpty()
                        && condicion.contains(QLatin1String("LETRAs"), Qt::CaseInsensitive);
                    if (porLetra)
                        letra = QStringLiteral("X");
                    Dialogos().MsgBox(porLetra
                            ? QStringLiteral("Ningún talonario del comprobante ") + tipoComprobante
                                + QStringLiteral(" emite la letra ") + letraForzada
                                + QStringLiteral(", debe dar de alta un talonario de la letra ")
                                + letraForzada + QStringLiteral(" para el comprobante ")
                                + tipoComprobante
                            : QStringLiteral("No se ha configurado ningún talonario para el "
                                             "comprobante ")
                                + tipoComprobante
                                + QStringLiteral(", debe dar de alta un talonario para el "
                                                 "comprobante ")
                                + tipoComprobante,
                        vb::OKOnly | vb::Exclamation, QCoreApplication::applicationName());
                }},
        },
        manejador);
    // Reached when the steps were broken off or there is no book; either way the walk below must
    // not start.
    if (!completo || sinLibros) {
        bd.CerrarRecordset(libros);
        return false;
    }

    // Every statement of a book is a step of its own: Ignore on a failed one goes on with the
    // next statement of the same book. `pasar` is set where the walk goes on to the next book.
    QString l;
    bool pasar = false;
    // Reads `l` at the moment of the call, so the names follow the letter settled for the current
    // book: with "A", the suffix "_NRO_HASTA" gives "A_NRO_HASTA". The letter step has to run
    // before any use of it.
    const auto columna = [&](const char *sufijo) { return l + QLatin1String(sufijo); };
    // The book's next number to issue (1 when it has none yet).
    const auto siguiente = [&] {
        // A stored 0 is issued as 1. A null never gets this far in the walk when the "Quedan" step
        // ran, since that step passes such a book over.
        const qint64 n = Entero(Numero(libros, columna("_ULTIMO_NRO")));
        return n == 0 ? qint64(1) : n;
    };
    const auto sucursalLibro = [&] { return Entero(Numero(libros, columna("_SUC_DEFAULT"))); };
    // Wraps a step so that it does nothing once the book has been passed over. `accion` is
    // captured by copy because the parameter may refer to a temporary that is gone when the step
    // runs; `pasar` is captured by reference, so that each run sees its current value.
    const auto enLibro = [&](const std::function<void()> &accion) {
        return [&, accion] {
            if (!pasar)
                accion();
        };
    };
    // Built once and run again for every book, because the steps reach the row, the letter and the
    // flags by reference. The order matters: letter first, then the tests, then the backup values,
    // then the branch, and the results last, so that a book passed over does not write any of
    // them.
    const std::vector<Paso> pasosLibro = {
        // Letter fit: a book that does not issue the letter gives its first one.
        {QStringLiteral("Letras"),
            [&] {
                // A wanted "A" in a book whose Letras is "BC" becomes "B". A null list accepts any
                // letter, and OT keeps its letter whatever the list says. The change is made in
                // the caller's variable and so carries over to the following books.
                const QVariant letras = libros.Valor(QStringLiteral("Letras"));
                if (!letras.isNull() && !letras.toString().contains(letra, Qt::CaseInsensitive)
                    && tipo.compare(QLatin1String("OT"), Qt::CaseInsensitive) != 0)
                    letra = letras.toString().left(1);
            }},
        {QStringLiteral("Letra"),
            [&] {
                // Needed again here: a Letras column that is empty but not null leaves an empty
                // letter after the step before.
                if (letra.isEmpty())
                    letra = QStringLiteral("X");
                l = letra.trimmed();
            }},
        // Numbers left: the next number to issue still lies within the range, its last
        // number included.
        {QStringLiteral("Quedan"),
            [&] {
                // A null next number or upper limit counts as used up, unlike a next number of 0.
                // With an upper limit of 100, a next number of 100 still passes and 101 does not.
                if (libros.Valor(columna("_ULTIMO_NRO")).isNull()
                    || libros.Valor(columna("_NRO_HASTA")).isNull()
                    || siguiente() > Entero(Numero(libros, columna("_NRO_HASTA")))) {
                    // One used-up book sets this for the whole walk, and it stays set until some
                    // other book is chosen.
                    agotado = true;
                    pasar = true;
                }
            }},
        {QStringLiteral("Vence"), enLibro([&] {
             const QString vence
                 = clsUtilidades::ValorCampo(libros.Valor(QStringLiteral("Vence") + l))
                       .toString()
                       .trimmed();
             // An empty voucher date or an empty expiry skips the test, and the book stays a
             // candidate.
             if (!fecha.isEmpty() && !vence.isEmpty() && VencidoAntesDe(vence, fecha))
                 pasar = true;
         })},
        {QStringLiteral("RespaldoSucursal"),
            enLibro([&] { sucursalRespaldo = ConCeros(sucursalLibro(), 4); })},
        {QStringLiteral("RespaldoNumero"),
            enLibro([&] { numeroRespaldo = ConCeros(siguiente(), 8); })},
        // Branch fit.
        {QStringLiteral("Sucursal"), enLibro([&] {
             // Compared as numbers, so "0003" fits a stored 3. Types outside this list accept the
             // book of any branch, as does an empty wish.
             if (EsUno(tipo, {"FP", "FC", "NC", "ND", "OT", "PR"}) && !sucursal.isEmpty()
                 && static_cast<double>(sucursalLibro()) != clsUtilidades::Val(sucursal))
                 pasar = true;
         })},
        {QStringLiteral("ElegirSucursal"),
            enLibro([&] { sucursal = ConCeros(sucursalLibro(), 4); })},
        {QStringLiteral("ElegirNumero"), enLibro([&] { numero = ConCeros(siguiente(), 8); })},
        {QStringLiteral("ElegirLimite"), enLibro([&] {
             // From the branch fit on, each result is a step of its own, so an ignored failure
             // here leaves the caller's limit as it was and the remaining results are still filled
             // in.
             numeroLimite = ConCeros(Entero(Numero(libros, columna("_NRO_HASTA"))), 8);
         })},
        {QStringLiteral("ElegirTalonario"), enLibro([&] {
             // Makes this book the current one for the validation and the advance that may follow.
             estado.gTalonario = static_cast<int>(Numero(libros, QStringLiteral("Talonario")));
         })},
        {QStringLiteral("ElegirModifica"), enLibro([&] {
             modificaNumeracion
                 = ValorLogico(libros.Valor(QStringLiteral("Modificanumeracion")).toString());
         })},
        {QStringLiteral("Elegido"), enLibro([&] {
             // Ends the walk and takes back the used-up mark that earlier books may have left, so
             // no message appears when a later book could serve.
             agotado = false;
             elegido = true;
         })},
    };
    // The test for an open recordset covers an opening step that failed and was ignored: there is
    // then nothing to walk through.
    for (; completo && !elegido && libros.Abierto() && !libros.Eof(); libros.MoveNext()) {
        // The list of steps is shared by the books, so a mark left by the previous book would
        // silence the steps of this one.
        pasar = false;
        completo = EjecutarPasos(pasosLibro, manejador);
    }
    bd.CerrarRecordset(libros);
    if (!completo)
        return false;

    letra = letra.trimmed();
    // No book passed every test, so the wishes in `sucursal` and `numero` give way to the backup
    // values. These are empty when each book was used up or expired.
    if (!elegido) {
        sucursal = sucursalRespaldo;
        numero = numeroRespaldo;
    }
    if (agotado)
        Dialogos().MsgBox(QStringLiteral("Todos los talonarios del comprobante ") + tipoComprobante
                + QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario "
                                 "para el comprobante ")
                + tipoComprobante,
            vb::OKOnly, QCoreApplication::applicationName());
    // Judged by the texts and not by `elegido`, so an answer from the backup values counts as
    // success too.
    return !sucursal.isEmpty() && !numero.isEmpty();
}

namespace {

// The book validation; `libro`, when given, receives the row of the current book that the
// validation read (left closed when it did not get that far), so that the advance, in the
// same call, does not read it again.
bool ValidarNumeracion(const QString &claveNumeracion, const QString &sucursal,
    const QString &numero, QString &letra, QString &mensaje, const QString &fecha, Recordset *libro)
{
    auto &bd = Sesion::Actual().gBD();
    auto &estado = EstadoAst();
    // The number is read by its leading digits. Zero or a text without a number makes `positivo`
    // false, which refuses it unless the book turns out to be external or free.
    const double valorNumero = clsUtilidades::Val(numero);
    const bool positivo = valorNumero > 0;

    // Only one of the known letters names the book's columns.
    if (!letra.trimmed().isEmpty() && !EsLetraConocida(letra)) {
        // Must come before any query, since the letter becomes part of column names inside the SQL
        // text.
        mensaje = MensajeLetraNoValida();
        return false;
    }
    // Written back to the caller, who then works with the same letter as the tests here.
    if (letra.trimmed().isEmpty())
        letra = QStringLiteral("X");
    // Upper case without spaces, so that " a" addresses the same columns as "A".
    const QString l = letra.trimmed().toUpper();

    // Asks about the key as a whole before any single book is looked at. When it is external,
    // neither range nor expiry is tested, and `libro` is not filled.
    const QVariant externo = bd.ObtenerValor(QStringLiteral("V_TA_CPTE"), claveNumeracion,
        QStringLiteral("EXTERNO"), QStringLiteral("CODIGO"), 8);
    if (!clsUtilidades::ValorCampo(externo).toString().isEmpty()
        && ValorLogico(externo.toString())) {
        // The one test an external key still gets: these three types are refused with the letters
        // R and X.
        const bool refusado = EsUno(claveNumeracion.trimmed(), {"FCC", "NDC", "NCC"})
            && (l == QLatin1String("R") || l == QLatin1String("X"));
        if (refusado)
            return false;
        mensaje.clear();
        return true;
    }

    const QString codigo = LiteralCodigo(bd, claveNumeracion);
    const QString desde = l + QStringLiteral("_NRO_DESDE");
    const QString hasta = l + QStringLiteral("_NRO_HASTA");
    Recordset rs;
    // Lists the books of the key whose branch for this letter is the wanted one. The branch is
    // passed as a number, so "0003" finds a stored 3.
    bd.AbrirRecordset(QStringLiteral("Select * from v_ta_cpte  with(nolock)  where codigo = ")
            + codigo + QStringLiteral(" and ") + l + QStringLiteral("_SUC_DEFAULT = ")
            + bd.FormatoSql(
                QVariant::fromValue(clsUtilidades::ValorMoneda(sucursal)), QStringLiteral("@")),
        rs);
    bool ultimoExterno = false;
    // Looks for the book whose range holds the number: with ranges 1 to 100 and 101 to 200, number
    // 150 makes the second one current. The loop does not stop at a match, so with overlapping
    // ranges the last one read wins. Without a match gTalonario keeps its earlier value, and the
    // tests below are made against that book.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant ext = rs.Valor(QStringLiteral("Externo"));
        ultimoExterno = !ext.isNull() && ValorLogico(ext.toString());
        // A book with both limits at 0 and numbers the operator may change has no range to
        // respect, so the search ends there.
        const bool libre = Numero(rs, desde) == 0 && Numero(rs, hasta) == 0
            && ValorLogico(rs.Valor(QStringLiteral("Modificanumeracion")).toString());
        if (ultimoExterno || libre)
            break;
        if (valorNumero >= Numero(rs, desde) && valorNumero <= Numero(rs, hasta))
            estado.gTalonario = static_cast<int>(Numero(rs, QStringLiteral("Talonario")));
    }

    Recordset propio;
    // The row goes straight into the caller's recordset when there is one, and stays open there
    // after the return; otherwise a local one serves.
    Recordset &actual = libro ? *libro : propio;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ")
            + codigo + QStringLiteral(" and Talonario = ") + QString::number(estado.gTalonario),
        actual);
    // No row for the key and the current book number. The caller's recordset is then open but at
    // its end, which ConsultaComprobante takes as a book not found.
    if (actual.Eof()) {
        mensaje = QStringLiteral("Debe configurar la numeracióN de Comprobantes");
        return false;
    }
    // External and free books accept the number as it is, even 0, because `positivo` is not looked
    // at on this path.
    if (ultimoExterno
        || (Numero(actual, desde) == 0 && Numero(actual, hasta) == 0
            && ValorLogico(actual.Valor(QStringLiteral("Modificanumeracion")).toString()))) {
        mensaje.clear();
        return true;
    }

    // Each test below runs while this is still true, so the first reason found is the one
    // reported; the expiry is the exception and is also named for a number that is not positive.
    bool respuesta = positivo;
    const QString talonario = QString::number(estado.gTalonario);
    const QString vence
        = clsUtilidades::ValorCampo(actual.Valor(QStringLiteral("Vence") + l)).toString();
    if (!fecha.isEmpty() && !vence.trimmed().isEmpty() && VencidoAntesDe(vence.trimmed(), fecha)) {
        mensaje = QStringLiteral("El rango de numeracion del comprobante ") + claveNumeracion
            + QStringLiteral(" Control nro: ") + talonario
            + QStringLiteral(" se encuenta vencida...! Debe dar de alta un nuevo talonario para "
                             "el comprobante ")
            + claveNumeracion;
        respuesta = false;
    }
    // With 15 digits an eight-digit number is written in full, such as 12345678. The default of
    // six would turn it into 1.23457e+07.
    const QString textoNumero = QString::number(valorNumero, 'g', 15);
    // Both limits belong to the range: with 1 to 100, the numbers 1 and 100 pass, 0 and 101 do
    // not.
    if (respuesta && valorNumero < Numero(actual, desde)) {
        mensaje += QStringLiteral("\rEl Número de comprobante (") + textoNumero
            + QStringLiteral(") no respeta el parametro NRO DESDE del comprobante (") + desde
            + QStringLiteral(") , Nro de Control: ") + talonario;
        respuesta = false;
    }
    if (respuesta && valorNumero > Numero(actual, hasta)) {
        mensaje += QStringLiteral("\rEl Número de comprobante (") + textoNumero
            + QStringLiteral(") no respeta el parametro NRO HASTA del comprobante (") + hasta
            + QStringLiteral(") , Nro de Control: ") + talonario;
        respuesta = false;
    }
    // Added whatever the outcome and emptied just below when the number passed. For a number that
    // is not positive, in a book that has not expired, it is the one text added.
    mensaje += QStringLiteral(
        "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
    if (respuesta)
        mensaje.clear();
    return respuesta;
}

} // namespace

bool ValidarNumeracionComprobante(const QString &claveNumeracion, const QString &sucursal,
    const QString &numero, QString &letra, QString &mensaje, const QString &fecha)
{
    // No recordset is asked for, so the book's row is read into a local one and dropped.
    return ValidarNumeracion(claveNumeracion, sucursal, numero, letra, mensaje, fecha, nullptr);
}

// Runs as steps that share `rs`, `l`, `siguiente` and two flags. The first ones fix the key, the
// current book and the number; the next look for that book in V_TA_CPTE and then in
// TA_Comprobantes; the last deals with a book found in neither. `refusado` stops all later steps,
// and `hallado` stops the search in the next place.
bool ConsultaComprobante(const QString &tipoComprobante, const QString &sistema,
    const QString &sucursal, const QString &siguienteNumero, QString &letra, bool modoGuion,
    QString &sentencias, bool control, bool sinActualizar)
{
    auto &bd = Sesion::Actual().gBD();
    auto &estado = EstadoAst();
    QString clave;
    QString codigo;
    QString siguiente;
    QString l;
    bool avanzar = true;
    bool refusado = false;
    bool hallado = false;
    Recordset rs;
    Recordset libroLeido;

    // The control row that goes with the book's UPDATE in script mode.
    const auto filaControl = [&] {
        // Reads the book from `rs`, so it may be called only while that stands on the book's row.
        const QString sistemaLibro
            = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Sistema"))).toString().trimmed();
        if (sistemaLibro.compare(QLatin1String("Contable"), Qt::CaseInsensitive) != 0 && !control
            && clave.trimmed().compare(QLatin1String("OC"), Qt::CaseInsensitive) != 0)
            return;
        // Added after what `sentencias` already holds. The control row carries the recorded
        // number, one less than the next: with `siguiente` 16 it is "00000015".
        sentencias += QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) "
                                     "VALUES (")
            + codigo + QLatin1Char(',')
            + bd.FormatoSql(ConCeros(clsUtilidades::ValorMoneda(sucursal), 4)) + QLatin1Char(',')
            + bd.FormatoSql(
                ConCeros(clsUtilidades::ValorMoneda(siguiente) - Moneda::DesdeEntero(1), 8))
            + QLatin1Char(',') + bd.FormatoSql(l) + QStringLiteral(")\r\n");
    };
    const auto mismaSucursal = [&] {
        // Compared as numbers, so that "0003" and 3 are the same branch. Needs `rs` on a row and
        // `l` already set.
        return clsUtilidades::ValorDoble(
                   clsUtilidades::ValorCampo(rs.Valor(l + QStringLiteral("_SUC_DEFAULT"))))
            == clsUtilidades::ValorDoble(sucursal);
    };
    const auto marcaFecha = [&] {
        // The time of the advance, to the minute.
        QDateTime ahora = QDateTime::currentDateTime();
        // Built from hour and minute alone, which sets seconds and milliseconds to zero.
        ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute()));
        return bd.FormatoSql(ahora);
    };

    const bool completo = EjecutarPasos(
        {
            {QStringLiteral("Clave"),
                [&] {
                    // The book is found by the numbering key derived from the voucher type, not by
                    // the type itself; every query below uses this key.
                    clave = ClaveNumeracion(tipoComprobante);
                    codigo = LiteralCodigo(bd, clave);
                }},
            {QStringLiteral("Validar"),
                [&] {
                    // The book that moves is the one whose range holds the recorded number:
                    // a book's last number is issued, and the next number then lies beyond
                    // it (in the following book, if there is one), yet it is this book that
                    // must be left used up.
                    refusado = false;
                    QString mensaje;
                    // With books 1 to 100 and 101 to 200, a next number of "101" gives "100" and
                    // so finds the first book. A text that is not a whole number is passed on
                    // unchanged and refused further down.
                    const QString registrado = clsUtilidades::EsEntero(siguienteNumero.trimmed())
                        ? QString::number(
                            static_cast<qint64>(clsUtilidades::Val(siguienteNumero)) - 1)
                        : siguienteNumero;
                    // Closed first, so that after a retry an open recordset can come only from the
                    // validation of this run.
                    libroLeido.Close();
                    // Called for what it leaves behind, gTalonario and the book's row; its answer
                    // and its message are not used, so a number outside the range does not stop
                    // the advance. The empty date leaves the expiry untested, as the voucher is
                    // already recorded.
                    ValidarNumeracion(clave, sucursal, registrado, letra, mensaje, {}, &libroLeido);
                    if (letra.trimmed().isEmpty())
                        letra = QStringLiteral("X");
                    // The validation also turns down an unknown letter, but its answer was
                    // dropped, so the letter is tested here before it names any column.
                    if (!EsLetraConocida(letra)) {
                        refusado = true;
                        Dialogos().MsgBox(MensajeLetraNoValida().trimmed(), vb::Critical,
                            QStringLiteral("ATENCION"));
                        return;
                    }
                    l = letra.trimmed().toUpper();
                    // The number goes into the book unquoted: it must be a whole number.
                    // Refused, nothing is written on any answer: going on would store no
                    // number and a control row of number -1.
                    if (!clsUtilidades::EsEntero(siguienteNumero.trimmed())) {
                        // Set before the throw, so that the later steps stay idle even if the
                        // operator chooses to go on after the error.
                        refusado = true;
                        throw ErrorVB(ErrorVB::TiposNoCoinciden,
                            QStringLiteral("No coinciden los tipos: '%1' no es un número")
                                .arg(siguienteNumero));
                    }
                    // The number as an SQL literal without quotes. The same text is turned back
                    // into a number for the comparison and the control row.
                    siguiente = bd.FormatoSql(
                        QVariant::fromValue(clsUtilidades::ValorMoneda(siguienteNumero.trimmed())),
                        QStringLiteral("@"));
                }},
            {QStringLiteral("Talonario"),
                [&] {
                    if (refusado)
                        return;
                    // The validation has just read this very row (same key, same book).
                    if (libroLeido.Abierto()) {
                        rs = std::move(libroLeido);
                        libroLeido.Close(); // a retry of this step reads it afresh
                    } else
                        bd.AbrirRecordset(
                            QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ")
                                + codigo + QStringLiteral(" AND TALONARIO =")
                                + QString::number(estado.gTalonario),
                            rs);
                    // True for any row, even one of another branch. In that case nothing is
                    // written and the later steps do not look elsewhere.
                    hallado = !rs.Eof();
                    if (!hallado || !mismaSucursal())
                        return;
                    const QVariant ultimo = rs.Valor(l + QStringLiteral("_ULTIMO_NRO"));
                    // With a stored 15 and a next number of 16 the book advances; a stored 16 or
                    // more keeps it where it is. A null always advances.
                    if (!ultimo.isNull()
                        && clsUtilidades::ValorMoneda(ultimo) + Moneda::DesdeEntero(1)
                            > clsUtilidades::ValorMoneda(siguiente))
                        avanzar = false;
                    if (modoGuion) {
                        // The UPDATE replaces whatever `sentencias` held, while the control row is
                        // added to it. That row is considered even when the book itself does not
                        // move.
                        if (avanzar && !sinActualizar)
                            sentencias = QStringLiteral(" UPDATE V_TA_CPTE SET ") + l
                                + QStringLiteral("_ULTIMO_NRO = ") + siguiente
                                + QStringLiteral(" WHERE CODIGO = ") + codigo
                                + QStringLiteral(" AND TALONARIO=")
                                + QString::number(estado.gTalonario) + SinRetroceso(l, siguiente);
                        filaControl();
                    } else if (avanzar) {
                        // The condition against going back is repeated inside the UPDATE, because
                        // the row was read earlier without locks and another session may have
                        // moved the book since. The database then decides on the value it holds at
                        // that moment.
                        EjecutarOFallar(bd,
                            QStringLiteral("UPDATE V_TA_CPTE SET ") + l
                                + QStringLiteral("_ULTIMO_NRO = ") + siguiente
                                + QStringLiteral(", FECHAHORA_MODIFICACION = ") + marcaFecha()
                                + QStringLiteral(" WHERE CODIGO = ") + codigo
                                + QStringLiteral(" AND TALONARIO = ")
                                + QString::number(estado.gTalonario) + SinRetroceso(l, siguiente));
                    }
                }},
            {QStringLiteral("TA_Comprobantes"),
                [&] {
                    // Second place to look, used when V_TA_CPTE has no row for the key and the
                    // current book. Here the system must match too.
                    if (refusado || hallado)
                        return;
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") + codigo
                            + QStringLiteral(" AND SISTEMA = ") + bd.FormatoSql(sistema.trimmed())
                            + QStringLiteral(" AND TALONARIO = ")
                            + QString::number(estado.gTalonario),
                        rs);
                    hallado = !rs.Eof();
                    if (!hallado || !mismaSucursal())
                        return;
                    if (modoGuion) {
                        sentencias = QStringLiteral(" UPDATE V_TA_CPTE SET ") + l
                            + QStringLiteral("_ULTIMO_NRO = ") + siguiente
                            + QStringLiteral(" WHERE CODIGO = ") + codigo
                            + QStringLiteral(" AND TALONARIO =")
                            + QString::number(estado.gTalonario) + SinRetroceso(l, siguiente);
                        filaControl();
                    } else {
                        // The stored next number is not compared beforehand in this step; the
                        // condition at the end of the UPDATE alone keeps the book from going
                        // backwards.
                        EjecutarOFallar(bd,
                            QStringLiteral("UPDATE TA_Comprobantes SET ") + l
                                + QStringLiteral("_ULTIMO_NRO = ") + siguiente
                                + QStringLiteral(", FECHAHORA_MODIFICACION = ") + marcaFecha()
                                + QStringLiteral(" WHERE CODIGO = ") + codigo
                                + QStringLiteral(" AND SISTEMA = ")
                                + bd.FormatoSql(sistema.trimmed())
                                + QStringLiteral(" AND TALONARIO = ")
                                + QString::number(estado.gTalonario) + SinRetroceso(l, siguiente));
                    }
                }},
            {QStringLiteral("SinTalonario"),
                [&] {
                    if (refusado || hallado)
                        return;
                    // The current book was in neither table, so this asks whether the key has any
                    // book at all. None means a refusal with a message; with some, the step ends
                    // without writing to a book and without refusing.
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ")
                            + codigo,
                        rs);
                    if (rs.Eof()) {
                        refusado = true;
                        Dialogos().MsgBox(
                            QStringLiteral("Error en grabación del Comprobante, no se "
                                           "ha encontrado el comprobante configurado"),
                            vb::Critical, QStringLiteral("ATENCION"));
                        return;
                    }
                    const QVariant externo = rs.Valor(QStringLiteral("Externo"));
                    // An external key is not numbered from these books, so the caller is left with
                    // no statements to run.
                    if (!externo.isNull() && ValorLogico(externo.toString()))
                        sentencias.clear();
                }},
        },
        ManejadorAst(QStringLiteral("ConsultaComprobante")));
    bd.CerrarRecordset(rs);
    // A refusal shown by message alone does not count as a failed step, so `completo` would still
    // be true and `refusado` has to be tested beside it.
    return completo && !refusado;
}
