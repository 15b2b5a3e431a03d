#pragma once

#include "DatosReporte.h"
#include "DisenoReporte.h"
#include "FormulasReporte.h"
#include "ListaVisual.h"

#include <QStringList>
#include <QVariant>
#include <functional>

// Lays a run's rows out on pages: page header and footer on every page, report header
// and footer, group headers and footers when a group key changes (a new page first when
// the group asks for it; footers that ask for it at the page bottom), every detail band
// whose condition holds, texts that grow with their content, images from fields or files,
// lines and boxes, page number and count. A roll (automatic height) is one page as long
// as its content.
// Sub-reports print where their element stands, as tall as their content, when the run
// lists their name; `datos` reads a sub-report's rows for a selection formula built from
// its links.
struct SubreportesReporte
{
    QStringList nombres;
    std::function<DatosReporte(const DisenoReporte &diseno, const QString &seleccion)> datos;
};

ListaVisual MaquetarReporte(const DisenoReporte &diseno, const DatosReporte &datos,
    const FormulasReporte &formulas, const SubreportesReporte &subreportes = {});

// A field value as a report prints it. `formato`: "dd/MM/yyyy"-style for dates, "0.00" or
// "#,##0.00"-style for numbers (es-AR marks); empty: texts as they are, whole numbers
// plainly, other numbers with two decimals.
QString TextoValorReporte(const QVariant &valor, const QString &formato = {});
