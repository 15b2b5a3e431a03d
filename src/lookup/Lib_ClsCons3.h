#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The lookup engine: a caller sets the returned column (CampoDevuelto) and its options,
// calls ConsultaSearch with a table or view name or a whole SELECT text, and reads the
// chosen value (ValorDevuelto) and the further values (Valores) afterwards. The list
// dialog shows the rows; the engine builds its SELECT text.
//
// The session keeps one instance, gConsultas(). Creating it reads the stock colours and
// switches from the settings.
class Lib_ClsCons3
{
public:
    Lib_ClsCons3();
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3 &) = delete;
    Lib_ClsCons3 &operator=(const Lib_ClsCons3 &) = delete;

    // Colours of the four stock levels (settings "Stk_Nivel1" to "Stk_Nivel4"; 0 when
    // empty) and the stock switch ("MostrarStockenConsultas"), handed to the list dialog.
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;

    // Names of further columns whose values come back in Valores. One-shot: emptied by
    // every completed lookup.
    QStringList CmpsDevueltos;
    // The values of the last lookup: the CmpsDevueltos columns of the chosen row, or in
    // check mode the returned column of every checked row. Empty after a cancel.
    QStringList Valores;
    // The quantities of the last lookup; the list hands none back.
    QStringList Cantidades;
    // The next lookup lets the operator check several rows. One-shot.
    bool Checks = false;
    // The value of CampoDevuelto in the chosen row; empty after a cancel or a refusal.
    QString ValorDevuelto;
    QString gConnString;
    // The query-definition file, and whether table names are looked up in it.
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    // The column whose value the lookup returns. One-shot.
    QString CampoDevuelto;
    // The list remembers the column widths the operator gives it, per table, in
    // "CONSULTASLEN.QVT".
    bool GrabarCfg = true;

    // Runs one lookup. `sql` is a table or view name or a SELECT text. `cmpsDevueltos`
    // (usually &CmpsDevueltos, or nothing) names further columns and is emptied before
    // returning. `clave` is the initial search text. `campoBusqueda` and `where`, when
    // given, may be rewritten: the chosen search column and the wrapped condition.
    // `sentenciaOpcional` is used as the query when the table has no definition.
    // `valoresDefault`: rows whose returned value occurs in it start checked. `treeView` shows the
    // tree dialog (Lib_FrmCons3Tree) instead of the list.
    void ConsultaSearch(const QString &sql, QStringList *cmpsDevueltos = nullptr,
        const QString &clave = {}, QString *campoBusqueda = nullptr, QString *where = nullptr,
        const QString &sentenciaOpcional = {}, bool treeView = false,
        const QString &valoresDefault = {});

    // The SELECT text the last ConsultaSearch handed to the list (empty after a refusal).
    const QString &SentenciaArmada() const { return sentencia_; }

    // The option pickers: a fixed list of texts in the list dialog, no query. The title is
    // the caption and the one column. CheckOpciones: each option's first character is its
    // state ("1" ticked) and the rest its text; the ticked texts come back in Valores.
    // MenuOpciones: one option chosen, returned. ConsultaDesdeArchivo: one line of a text
    // file chosen (a missing file is said so and nothing opens). Every option is listed,
    // a single one too.
    int CheckOpciones(const QString &titulo, const QStringList &opciones);
    QString MenuOpciones(const QString &titulo, const QStringList &opciones);
    QString ConsultaDesdeArchivo(const QString &titulo, const QString &archivo);

    // Kept for callers of the suite; does nothing.
    void GrabaConsultaDefault() { }

private:
    QString ArmarSinDefinicion(const QString &nombre, QString &campoBusqueda, const QString &where,
        const QString &sentenciaOpcional, int tope) const;

    bool usaConsultaLike_ = false;
    QString sentencia_;
};

// The session's lookup engine, created on first use.
Lib_ClsCons3 &gConsultas();
