/*
 * Runs an embedded Python program in a child process, passing the workbook's path as its argument,
 * and parses the JSON it prints into the returned object. The script does the reading of sheets
 * and cells; the C++ side starts it, waits and decodes.
 */
#include "LecturaXlsx.h"

#include <QJsonDocument>
#include <QProcess>

namespace {

// A cell without a value is still listed when it has a fill, so coloured blanks can be checked.
// Dates become ISO text because json.dumps cannot serialise them.
const char *const Programa = R"(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
hojas = []
for ws in wb.worksheets:
    celdas = {}
    for fila in ws.iter_rows():
        for c in fila:
            relleno = c.fill.fgColor.rgb if c.fill is not None and c.fill.fill_type else None
            if c.value is None and relleno is None:
                continue
            v = c.value
            if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
                v = v.isoformat()
            color = c.font.color.rgb if c.font is not None and c.font.color is not None else None
            celdas[c.coordinate] = {"v": v, "t": c.data_type, "f": c.number_format,
                "b": bool(c.font.b), "fondo": relleno if isinstance(relleno, str) else None,
                "color": color if isinstance(color, str) else None}
    anchos = {k: d.width for k, d in ws.column_dimensions.items()}
    hojas.append({"nombre": ws.title, "celdas": celdas, "anchos": anchos,
        "apaisada": ws.page_setup.orientation == "landscape"})
print(json.dumps({"hojas": hojas}))
)";

} // namespace

QJsonObject LeerXlsx(const QString &ruta, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromUtf8(Programa), ruta});
    // An interpreter that cannot start also makes the wait return false, and then *error may be
    // empty.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
