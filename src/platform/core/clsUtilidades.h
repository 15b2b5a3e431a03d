#pragma once

#include "Moneda.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class ErrorVB;
class QObject;
class QWidget;

// The program's utility component: conversions of texts and field values, fixed-width
// texts, text clean-up, paths and small helpers. Every member is static and keeps no
// state.
//
// Number texts are read everywhere by the rules of Moneda::Leer: blanks around, a sign
// and "$" before the digits, es-AR notation ("1.234,56", "1234,5") and plain decimal
// texts as SQL writes them ("1234.5").
class clsUtilidades
{
public:
    clsUtilidades() = delete;

    // --- Fixed-width texts ---

    // The text padded on the left with blanks to the width; a longer text is returned
    // unchanged.
    static QString AlinearDerecha(const QString &texto, int ancho);
    // The text padded on the right with blanks, or cut, to exactly the width. An empty
    // text stays empty (callers rely on "empty for empty"); a negative width leaves the
    // text as it is.
    static QString AlinearIzquierda(const QString &texto, int ancho);
    // The form in which codes are stored. The text is first trimmed of blanks; then a text
    // of digits only ("0" to "9", at least one) is right-aligned with leading blanks
    // ("1" to 4 gives "   1") and any other text, the empty one included, is left-aligned
    // with trailing blanks ("FC" to 4 gives "FC  ", "" gives four blanks); a longer text
    // keeps its first n characters. Without a width (negative) the text is returned as it
    // is, untrimmed. Since blanks are trimmed first, the result of a width read back at
    // that width comes out the same (" 1" and "   1" both give "   1").
    static QString TextoAncho(const QString &texto, int ancho = -1);

    // --- Values ---

    // An amount: a Moneda as it is, numbers (double through Moneda::DesdeDouble, as
    // CCur), booleans as VB (True is -1), number texts as read by Moneda::Leer. Null,
    // empty, blank or non-numeric texts and NaN give 0. A number too large for an amount
    // raises ErrorVB 6.
    static Moneda ValorMoneda(const QVariant &valor);
    // The value itself; a null or invalid value gives an empty text.
    static QVariant ValorCampo(const QVariant &valor);
    // A value as VB's CStr writes it under the regional settings: null gives the empty
    // text, amounts and numbers "1234,5" (no thousands separators), dates "dd/mm/yyyy"
    // with the time after a blank when there is one, logical values "Verdadero"/"Falso".
    static QString TextoRegional(const QVariant &valor);
    // A whole number: numbers rounded half to even, booleans as VB (True is -1), and a text
    // that is a number as a whole by the rules above ("2,5" gives 2, "1.234" gives 1234).
    // Null, empty and any text that is not a number give 0, also where it begins with one
    // ("12 kg", "1e3"). A value past the 64-bit range raises ErrorVB 6.
    static qint64 ValorEntero(const QVariant &valor);
    // As ValorEntero, but a text counts by the number it begins with: the whole text when it
    // is a number, else its longest leading part that is one ("12 kg" gives 12, "2,5x" gives
    // 2); 0 when it begins with none. For the readings of a setting's leading number.
    static qint64 EnteroInicial(const QVariant &valor);
    // As VB's Val: the leading number of the text with "." as the decimal mark, blanks, tabs
    // and line breaks skipped anywhere, an exponent "E"/"D" taken; 0 when there is none.
    static double Val(const QString &texto);
    // The number as a double; empty or non-numeric texts give 0.
    static double ValorDoble(const QVariant &valor);
    // True for numbers and number texts; false for null, empty and anything else.
    static bool EsNumero(const QVariant &valor);
    // True for a number with no fractional part ("7", "-12", "1.234", "7,00", 3.0).
    static bool EsEntero(const QVariant &valor);

    // --- Texts ---

    // Blanks removed from both ends, and nothing else (as VB's Trim: tabs and line breaks
    // stay).
    static QString RecortarBlancos(const QString &texto);
    // The digits of the text ("0" to "9"), everything else removed.
    static QString SoloNumeros(const QString &texto);
    // The number of words, separated by blanks, tabs or line breaks; also written to
    // cantidad.
    static int ContarPalabras(const QString &texto, int &cantidad);
    // The text without any occurrence of the given characters; an empty argument is
    // not given.
    static QString QuitarCaracteres(const QString &texto, const QString &caracter1,
        const QString &caracter2 = {}, const QString &caracter3 = {});
    // Every occurrence of buscado replaced, case-sensitive as VB's Replace; an empty
    // buscado leaves the text as it is.
    static QString Reemplazar(
        const QString &texto, const QString &buscado, const QString &reemplazo);
    // A fixed-length field's text: NUL fill characters and every other control character
    // removed, then trimmed.
    static QString LimpiarTexto(const QString &texto);
    // A text fit for one line: every control character becomes one blank (a CR LF pair
    // one blank, not two), then the text is trimmed. Blanks inside are kept as they are.
    static QString ConvertirTexto(const QString &texto);
    // The text with the table name replaced by the new name wherever the text names it as
    // a whole word (not inside a longer name of letters, digits and "_"), in any case.
    // The result is returned and also written to resultado.
    static QString ReemplazarTabla(
        const QString &texto, const QString &tabla, const QString &tablaNueva, QString &resultado);
    // The amount in Spanish words, upper case and without accents, as receipts print it:
    // "1500,5" gives "MIL QUINIENTOS CON 50/100", a negative amount "MENOS " and the rest.
    // Cents are rounded half away from zero; a text that is not a number reads as 0.
    static QString ArmarTexto(const QString &importe);

    // --- Stored credentials ---

    // A reversible encoding that gives one line without blanks around it and without
    // commas, fit for a comma-separated file and an INI: "b64:" and the base64 of the
    // UTF-8 text. The empty text stays empty.
    static QString Codificar(const QString &texto);
    // The plain text of Codificar's result; a text without the "b64:" prefix, or whose
    // base64 is broken, is returned unchanged.
    static QString Decodificar(const QString &texto);

    // --- Paths ---

    // The path ending with exactly one "/": the separators ("/" or "\") it ends with become
    // one "/", and one is added when there is none. The empty path stays empty.
    static QString RutaConBarra(const QString &ruta);
    // Splits a path at its last "/" or "\": carpeta with its trailing separator (empty
    // when there is none), archivo the file name with its extension, extension what
    // follows the file name's last "." (empty when there is none), nombre the file name
    // without that "." and extension.
    static void SepararRuta(const QString &ruta, QString &carpeta, QString &archivo,
        QString &extension, QString &nombre);

    // --- Controls and lists ---

    // True when the object is an element of a control array: it has a valid "Index"
    // property.
    static bool ValorControl(const QObject *control);
    // True when the value equals one of the entries, both trimmed, without regard to case.
    // The three names are one test.
    static bool Separar(const QString &valor, const QStringList &lista);
    static bool EstaEnLista(const QString &valor, const QStringList &lista);
    static bool EnLista(const QString &valor, const QStringList &lista);

    // --- Events ---

    // Waits that many milliseconds while processing events; 0 or less processes the
    // pending events once.
    static void Pausa(int milisegundos);

    // --- Dates ---

    // An es-AR date text "dd/mm/yyyy" or "dd/mm/yy" (20yy), with an optional time
    // "hh:mm[:ss]"; "-" and "." also separate the date. nullopt when it is no valid date.
    static std::optional<QDateTime> LeerFechaEsAr(const QString &texto);

    // --- Forms and errors ---

    // A modal date picker (through the dialog seam) opened on the es-AR date of the text;
    // the chosen date comes back in it as "dd/mm/yyyy". False when cancelled.
    static bool ElegirFecha(QString &fecha);
    // The common set-up of a window at its load: the program's icon, the es-AR locale, and
    // text boxes that refuse the NUL character (GuardaTextoNulo).
    static void PrepararFormulario(QWidget *formulario, int opcion = 0);
    // The component's error box: "Ha ocurrido el Siguiente Error (n) description", titled
    // with the error's source and the routine; Abort/Retry/Ignore with the critical icon
    // unless other buttons are given. Returns the VB answer (4 retry, 5 ignore, ...).
    static int MostrarError(const ErrorVB &error, int botones = -1, const QString &rutina = {});
};
