#pragma once

#include <QString>

// The statement rewritten for the main connection when it is an Oracle one (its
// connection text names Oracle); unchanged on any other. See ReescrituraOracle.h.
QString AdaptaSqlOracle(const QString &sql);
