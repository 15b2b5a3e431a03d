#pragma once

#include <QString>

// The layouts installed with the program: the source tree's "reportes" beside the build,
// or share/CobranzasReparto/reportes beside an installed binary; empty when neither exists.
QString ReportesInstalados();

// The program folder's "Reportes" (found without regard to case), created when missing and
// given every installed layout it lacks; layouts already there are kept as they are, so a
// site's own changes survive and layouts that come with a new version arrive. The tax
// agency's pictures that the forms print beside their QR code ("AFIP.PNG", "ARCA.PNG") go
// into the program folder itself, where the print rows take them from, when it has none.
// Returns the folder with a trailing "/".
QString PrepararCarpetaReportes(
    const QString &carpetaPrograma, const QString &instalados = ReportesInstalados());
