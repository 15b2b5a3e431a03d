#pragma once

#include <QString>
#include <QStringList>

// The ODBC drivers unixODBC knows: the sections of its odbcinst.ini, found where the driver
// manager looks for it ($ODBCSYSINI, else /etc; file $ODBCINSTINI, else "odbcinst.ini"), and
// of the user's ~/.odbcinst.ini. The files are read on every call.
QStringList ControladoresOdbcInstalados();
// Whether a driver of that name is installed, without regard to case.
bool ControladorOdbcInstalado(const QString &nombre);

// The FreeTDS driver's name as Debian's tdsodbc registers it.
inline const QString ControladorFreeTds = QStringLiteral("FreeTDS");
