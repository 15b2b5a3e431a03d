#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Formatting, conversion and time helpers used all over the program. None keeps state.

// The amount text formatted with `decimales` decimals: -3 gives the text unchanged, -1
// the decimals of the session's gCantidadDecimales, 0 the locale's currency digits, -2
// none. Rounded half to even; locale separators; thousands grouped when `separadores`.
// A width above 0 (cut to 25, written back) right-aligns the text. Nothing is trapped:
// decimals that resolve below 0 (-4, or gCantidadDecimales reading -3 or less) raise
// ErrorVB 5 to the caller.
QString FmtMoneda(
    const QString &importe, int decimales, bool separadores = true, int *ancho = nullptr);

// The text as a logical value. With a default that is True the text is True unless it
// is one of FALSE, FALSO, 0, NO, N; otherwise it is False unless it is one of TRUE,
// VERDADERO, -1, 1, SI, S (upper case, untrimmed). An empty text is False.
bool ValorLogico(const QVariant &valor, const QVariant &defecto = true);
// The same; an empty text is replaced by "0" in the caller's variable.
bool ValorLogico(QString &texto, const QVariant &defecto);

// The format texts the database keeps dates and times in, written as VB format texts
// (apply them with AplicarFormatoFecha).
QString FormatoFechaHora(); // "dd/mm/yy hh:mm"
QString FormatoFecha(); // "dd/mm/yy"
QString FormatoHora(); // "hh:mm"
// The moment written with a VB date format text: d, dd, m, mm (minutes right after an
// hour), mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss; anything else is copied.
QString AplicarFormatoFecha(const QDateTime &momento, const QString &formato);

// Minutes of a time text ("1:30"), or of an hours text and a minutes text.
double HorasAMinutos(
    const QString &tiempo, const QString &horas, const QString &minutos, bool directo);
// Minutes as "HH:MM" (the separator from the setting "SeparadorHora", ":" when blank or
// forced), or as hours with two decimals when the separator is ".".
QString MinutosAHoras(const QVariant &minutos, qint32 *horas = nullptr, qint32 *resto = nullptr,
    bool dosPuntos = false);

// A configured path made absolute against the program folder; folders end with "/".
// Texts shorter than 3 characters give an empty text.
QString RutaAbsoluta(const QString &ruta);

// True when the rate equals one of the configured VAT rates (PIVA, PIVAREC, PIVADIF,
// PIVADIF1, PIVADIF2).
bool EsAlicuotaIVA(float tasa);

// The number a text begins with: blanks skipped, an optional sign, digits and a "."
// decimal mark up to the first other character; 0 when it does not begin with one.
double NumeroInicial(const QString &texto);
// The currency digits of the user's locale (2 under es-AR).
int DigitosMoneda();
// A date, date-time or time text as VB's IsDate takes it: "dd/mm/yy[yy]" with an
// optional "hh:mm[:ss]", ISO "yyyy-mm-dd[ hh:mm[:ss]]", or a time alone (on VB's zero
// date, 30/12/1899). nullopt when it is none of them.
std::optional<QDateTime> LeerFecha(const QString &texto);
