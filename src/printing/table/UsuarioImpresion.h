#pragma once

#include <QString>

// The print user: the key that separates one workstation's print rows from another's in
// AUX_MV_CPTE and AUX_MV_CPTEQR, the same for the voucher rows, the picture rows and the
// receipt rows, and the value the selection formulas of the prints compare with. It is
// the workstation key of the session (machine name and user name in upper case joined by
// "|", at most 50 characters), worked out the same way when the session has none yet.
QString UsuarioImpresion();
