#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// A report layout as our report files describe it (XML, see reportes/LEAME.md): the
// tables it reads and how they join, and its bands, all measured in millimetres.
struct ElementoDiseno
{
    enum class Tipo { Texto, Imagen, Linea, Caja, Subreporte };
    Tipo tipo = Tipo::Texto;
    double x = 0, y = 0, w = 0, h = 0; // lines: from (x, y) to (x + w, y + h)
    QString plantilla; // texts: literal text with {Tabla.Campo}, {@Formula}, {PageNumber}...
    QString fuente = QStringLiteral("Sans");
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
    int alineacion = 0x0001; // Qt::Alignment
    bool crece = false; // wraps and makes its band taller
    bool rtf = false; // a value in RTF is printed as its plain text
    QString campoImagen; // images: {Tabla.Campo} holding the encoded image
    QString archivoImagen; // images: a file beside the layout
    QString cuando; // condition on the row; empty: always
    QString suma; // footers: {Tabla.Campo} summed over the group's rows, shown as {Suma}
    QString sumaCuando; // only the rows that meet this condition are summed
    QString formato; // of {Suma}
    double grosor = 0.2;
    // Sub-reports: the name the run lists it by, its layout file (beside this one), and
    // the links: a field of the sub-report's tables equal to a field of this row.
    QString nombre;
    QString archivo;
    std::vector<std::pair<QString, QString>> vinculos;
};

struct BandaDiseno
{
    bool presente = false;
    double alto = 0;
    QString cuando;
    bool alPie = false; // group footers: at the bottom of the page
    std::vector<ElementoDiseno> elementos;
};

struct GrupoDiseno
{
    QString clave; // {Tabla.Campo}
    bool saltoAntes = false; // each group starts on a new page
    BandaDiseno encabezado;
    BandaDiseno pie;
};

struct TablaDiseno
{
    QString nombre;
    bool izquierda = false; // LEFT JOIN; otherwise INNER
    QString con; // the declared table it joins
    // Pairs (column of this table, column of `con`).
    std::vector<std::pair<QString, QString>> claves;
    // Of the rows that match those pairs, only the one with the highest value of this column
    // joins (the last request of a voucher); empty: every matching row.
    QString ultimo;
};

struct DisenoReporte
{
    QString archivo; // the file it was read from
    QString titulo;
    // The formula that names the copy (ORIGINAL, DUPLICADO...), added to the title of the
    // preview, the printer job and the files.
    QString formulaCopia = QStringLiteral("Encabezado");
    QSizeF pagina{210, 297};
    bool altoAutomatico = false; // a roll: one page as long as its content
    double margenSuperior = 10, margenDerecho = 10, margenInferior = 10, margenIzquierdo = 10;
    std::vector<TablaDiseno> tablas;
    QStringList orden; // default sort list, "+{T.F}" entries
    BandaDiseno encabezadoReporte, pieReporte, encabezadoPagina, piePagina;
    std::vector<GrupoDiseno> grupos;
    std::vector<BandaDiseno> detalles;

    // Reads a layout file and the files it includes. A missing file raises ErrorVB 53, a
    // malformed one ErrorVB 5, both with a Spanish message naming the file.
    static DisenoReporte Cargar(const QString &archivo);
    // The same from a text (tests); includes are found beside `carpeta`.
    static DisenoReporte Leer(
        const QByteArray &xml, const QString &nombre, const QString &carpeta = {});
};
