#pragma once

#include <QString>

struct EstadoAuxiliar;

// The rows of a voucher that are not lists of lines: header and footer, section headings,
// other concepts, and the closing values every row of the voucher carries (amount in
// words, header legend, payment form).

// The header row: Tipo "", Encabezado the text of the first 'EN' observation, "." when
// the voucher has none. Not with a task filter.
void AgregaEncabezado(const EstadoAuxiliar &estado);

// The heading block of a list section: `altoTitulo` rows, the title row (Tipo "M",
// Seccion the title) at position altoTitulo / 2 and spacer rows (Tipo "3") around it; at
// least the title row.
void AgregaTituloSeccion(const EstadoAuxiliar &estado, const QString &titulo);
void AgregaLineaEnBlanco(const EstadoAuxiliar &estado);

// The other-concept rows (Tipo "OC") under the heading "Otros Conceptos - Observaciones -
// Comentarios", one per 'OC' observation. Not with a task filter.
void AgregaOtrosConceptos(const EstadoAuxiliar &estado);

// The footer row: Tipo "", PieDePagina the whole text of the first 'PP' observation; none
// when the voucher has no 'PP' observation or with a task filter.
void AgregaPieDePagina(const EstadoAuxiliar &estado);

// IMPORTEENLETRAS of every row of the voucher: one blank and the amount in words.
void ActualizaImporteEnLetras(const EstadoAuxiliar &estado);
// Encabezado of every row of the voucher: the 'EN' legend, "." without one. Not with a
// task filter.
void ActualizaEncabezado(const EstadoAuxiliar &estado);
// FormaDePago of every row of the voucher: the auxiliary value of the setting
// "FormaDePago_UN_" + the voucher's business unit, at most 250 characters; nothing when the
// voucher has no unit or the unit no payment form.
void ActualizaFormaDePago(const EstadoAuxiliar &estado);
