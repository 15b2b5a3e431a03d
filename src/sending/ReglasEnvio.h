#pragma once

#include <QString>
#include <optional>

class clsAccesoDatos;

// An automatic sending rule (a row of v_ma_email): the voucher types that trigger it, whether
// the mail goes out without showing the sending screen, and the sender, fallback recipients,
// subject text and body it gives the message.
struct ReglaEnvio
{
    QString Evento;
    QString CodigoActivador;
    std::optional<bool> SinConfirmacion; // null: the screen asks
    QString De, Para, Asunto, Mensaje;
};

// Whether the trigger list names the voucher type: the list is split at blanks, commas,
// semicolons, slashes and bars, and one entry must equal the trimmed type without regard to
// case ("FCC" does not answer "FC"). An empty type is named by no list.
bool ActivaTipo(const QString &codigoActivador, const QString &tc);

// The first active rule (baja = 0) that names the voucher type, the rules taken in the order
// of their event; nullopt when none does. The type never reaches the SQL text.
std::optional<ReglaEnvio> BuscarReglaEnvio(clsAccesoDatos &bd, const QString &tc);

// The message boxes of the sending screen as a call leaves them.
struct CamposMensaje
{
    QString De, Para, Asunto, Mensaje;
};

// What a call knows of its voucher for the message boxes.
struct DatosMensaje
{
    QString TC, IdComprobante, Cuenta;
    QString DescripcionCuenta; // ma_cuentas.descripcion, empty when there is none
    QString Destinatarios; // eMailFijo when given, else the voucher's contacts
    QString DeAjuste; // the trimmed setting "email_de"
};

// The boxes after the hand-over. Without a rule (the direct mode) only empty boxes are
// filled: the sender from the setting, the recipients when the account is known, the subject
// "<TC> <id> <account description>"; the body stays. With a rule its sender, the recipients
// (the rule's own when there are none), "<rule subject>(<TC> <id>) <description>" and its
// body replace what was there.
CamposMensaje CompletarCampos(
    const CamposMensaje &actuales, const DatosMensaje &datos, const ReglaEnvio *regla);
