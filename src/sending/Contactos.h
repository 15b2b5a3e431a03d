#pragma once

#include <QString>
#include <optional>

// Contacts of the sending screen: what the shared database knows of an address, and saving a
// recipient as a contact. Every value reaches SQL through FormatoSql.

struct DatosContacto
{
    QString nombre; // empty: the box shows its placeholder
    QString cargo;
    QString telefono;
};

// The contact data of the address (trimmed) in VT_E_MAIL; nullopt when it is unknown or
// empty. Errors are the caller's to ignore.
std::optional<DatosContacto> BuscarContacto(const QString &email);

// The IdContacto of the first MA_CONTACTOS row whose email is the "Para" box's address or the
// other address (both trimmed); 0 when none.
int ObtenerIdContacto(const QString &para, const QString &email);

// Saves a recipient as a contact. `para` is the text of the "Para" box, `email` the address to
// save (empty: the "Para" box's). An address that VT_E_MAIL knows under either of them is left
// alone unless `nombreCuenta` is given (then its MA_CONTACTOS row is updated); any other
// becomes a MA_CONTACTOS row with the typed name, position and mobile (apostrophes removed,
// "NULL" as a null); with an account the link row in MA_CONTACTOS_CUENTAS is made. A "Para"
// box reading "Seleccion Multiple", or no address at all, saves nothing. Database failures are
// shown by the script runner.
void GrabarContacto(const QString &para, const QString &email, const DatosContacto &datos,
    const QString &cuenta = {}, const QString &nombreCuenta = {});

// Marks the received mail of that UIDL as answered by the user.
void ActualizaContestado(const QString &usuario, const QString &uidl);
