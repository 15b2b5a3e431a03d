/*
 * Shows the accounts usable as payment means and returns the code of the one picked. Form_Load has
 * CargarMPS query the accounts and build one row for each distinct optional code, with an icon
 * chosen by three account checks. Each row hides its code, prefixed with a letter, in a data role
 * of the first column; Aceptar reads it from there into pValorRetorno. The caller runs Form_Load
 * before showing the dialog and reads pValorRetorno after it closes.
 */
#include "FrmDispMediosDePago.h"

#include "CuentasContables.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FrmDispMediosDePago::FrmDispMediosDePago(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"FrmDispMediosDePago"_s);
    setWindowTitle(u"Medios de Pago disponibles"_s);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({u"Cod."_s, u"Descripcion"_s, u"Cuenta"_s, u"Observaciones"_s});
    const int anchos[] = {1100, 3000, 1440, 3000};
    for (int i = 0; i < 4; ++i)
        ListView1->setColumnWidth(i, UnidadesVB::Pixeles(anchos[i]));
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    // Rows keep the query's order until a header is clicked; each click sorts ascending, and a
    // second click on the same column does not reverse it.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
        [this](int columna) { ListView1->sortItems(columna, Qt::AscendingOrder); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Aceptar(); });
    CmdAceptar = new QPushButton(u"Aceptar"_s, this);
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(u"Cancelar"_s, this);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDispMediosDePago::Aceptar);
    // The value is emptied before closing, so the caller can tell a cancel from a choice by the
    // string alone.
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        pValorRetorno.clear();
        reject();
    });
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(ListView1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    caja->addLayout(botones);
    setFixedSize(UnidadesVB::Pixeles(7410), UnidadesVB::Pixeles(4695));
}

void FrmDispMediosDePago::Form_Load()
{
    clsUtilidades::PrepararFormulario(this, 0);
    CargarMPS();
}

// The two lists are parallel: position i of claves picks position i of iconos, so they must be
// changed together. "TJ" is at 2 and gets the third icon; an unknown key gives -1 and falls back
// to the last one, the same as "OTRO".
QIcon FrmDispMediosDePago::Imagen(const QString &clave) const
{
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_DialogApplyButton,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DriveHDIcon, QStyle::SP_FileIcon};
    const QStringList claves{u"EF"_s, u"CT"_s, u"TJ"_s, u"OTRO"_s};
    const qsizetype i = claves.indexOf(clave);
    return style()->standardIcon(iconos[i < 0 ? 3 : i]);
}

// Starts by clearing the list, so it can be called again to reload. If the query fails and the
// error handler does not go on, the list stays empty.
void FrmDispMediosDePago::CargarMPS()
{
    ListView1->clear();
    Recordset rs;
    // Upper-case codes already listed; it lives outside the loop because duplicates are looked for
    // across rows.
    QSet<QString> claves;
    static const QString imagenes[] = {u"EF"_s, u"CT"_s, u"TJ"_s, u"OTRO"_s};
    auto manejador = [](const ErrorVB &e, const QString &) {
        return clsUtilidades::MostrarError(e, -1, u"CargarMPS"_s);
    };
    if (!EjecutarPaso(
            u"abrir"_s,
            [&] {
                Sesion::Actual().gBD().AbrirRecordset(
                    u"SELECT CODIGO,CODIGOOPCIONAL,DESCRIPCION FROM MA_CUENTAS WITH(NOLOCK) "
                    u"WHERE (MEDIODEPAGO IS NOT NULL) ORDER BY CODIGOOPCIONAL"_s,
                    rs, nullptr, 0, 1);
            },
            manejador))
        return;
    // Each row statement by statement: Ignore on a failed account check goes on with the
    // next check (none true: "OTRO"); a row whose code cannot be read is left out.
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) {
        // These three are new for each row, so a failed step cannot leave the previous account's
        // code, icon or item behind.
        QString opcional;
        int icono = 3;
        QTreeWidgetItem *fila = nullptr;
        // Makes a step for one account check. The step runs after this lambda has returned, so
        // clase and es are captured by value. The test for 3 makes the first match win: a code
        // accepted as a cheque sets 1, and the card check is then not called.
        const auto comprobar = [&](int clase,
                                   bool (*es)(const QString &, QString &, const QString &)) {
            return Paso{u"icono"_s, [&, clase, es] {
                            QString descripcion;
                            if (icono == 3 && !opcional.isEmpty() && es(opcional, descripcion, {}))
                                icono = clase;
                        }};
        };
        // Makes a step that fills one column. It does nothing when the row was left out, and texto
        // is called after that test, so no field is read for such a row.
        const auto columna = [&](int c, std::function<QString()> texto) {
            return Paso{u"columna"_s, [&, c, texto] {
                            if (fila)
                                fila->setText(c, texto());
                        }};
        };
        const bool seguir = EjecutarPasos(
            {
                {u"codigo"_s,
                    [&] {
                        opcional = clsUtilidades::ValorCampo(rs.Valor(u"CODIGOOPCIONAL"_s))
                                       .toString()
                                       .trimmed();
                    }},
                {u"omitir"_s,
                    [&] {
                        // Emptying the code is how a row gets skipped: the account checks and the
                        // row step all test for it. With "EF1" already listed, a later "ef1" is
                        // dropped.
                        if (claves.contains(opcional.toUpper()))
                            opcional.clear();
                    }},
                comprobar(0, ValidarCuentaMPEfectivo),
                comprobar(1, ValidarCuentaMPCheque),
                comprobar(2, ValidarCuentaMPTarjeta),
                {u"fila"_s,
                    [&] {
                        // Reached with an empty code when the account has none, when reading it
                        // failed or when it was a duplicate; fila stays null and the column steps
                        // do nothing.
                        if (opcional.isEmpty())
                            return;
                        claves.insert(opcional.toUpper());
                        fila = new QTreeWidgetItem(ListView1);
                        // The "D" in front is a fixed one-character prefix that Aceptar removes
                        // with mid(1): "EF1" is stored as "DEF1" and returned as "EF1". Change
                        // both places together.
                        fila->setData(0, Qt::UserRole, QString(u'D' + opcional.toUpper()));
                        fila->setText(0, opcional.toUpper());
                        fila->setData(0, RolImagen, imagenes[icono]);
                        fila->setIcon(0, Imagen(imagenes[icono]));
                    }},
                columna(1,
                    [&] {
                        return clsUtilidades::ValorCampo(rs.Valor(u"DESCRIPCION"_s))
                            .toString()
                            .toUpper();
                    }),
                columna(
                    2, [&] { return clsUtilidades::ValorCampo(rs.Valor(u"CODIGO"_s)).toString(); }),
                columna(3, [] { return QString(); }),
            },
            manejador);
        // The handler chose to stop: loading ends here, and the rows already added remain.
        if (!seguir)
            return;
    }
}

// The current item may exist without being selected, so both are tested. With nothing selected the
// dialog still closes as accepted, with an empty value.
void FrmDispMediosDePago::Aceptar()
{
    QTreeWidgetItem *fila = ListView1->currentItem();
    pValorRetorno
        = fila && fila->isSelected() ? fila->data(0, Qt::UserRole).toString().mid(1) : QString();
    accept();
}
