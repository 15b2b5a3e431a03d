#pragma once

#include "FrmCobranzasReparto.h"
#include "ListaVista.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <memory>

// The tests' view of the collections window: the controls a test drives (the guide and date
// boxes, the lists, the command buttons, the panels) and the few state values it checks, as
// references into the window. Vista(v).ListView1 reads as v.ListView1 would.
struct AccesoPruebaCobranzas
{
    explicit AccesoPruebaCobranzas(FrmCobranzasReparto &v)
        : ventana(v)
        , FrmParametros(v.FrmParametros)
        , ChkGuia(v.ChkGuia)
        , txtFields(v.txtFields)
        , FhOcx1(v.FhOcx1)
        , CmdBuscar(v.CmdBuscar)
        , CmbMediosDePago(v.CmbMediosDePago)
        , cmdChange(v.cmdChange)
        , LblCaja(v.LblCaja)
        , LBLUNEG(v.LBLUNEG)
        , LblDetalleRecepcion(v.LblDetalleRecepcion)
        , FrmChange(v.FrmChange)
        , cboUnegocio(v.cboUnegocio)
        , cboCaja(v.cboCaja)
        , cmdSiguiente(v.cmdSiguiente)
        , txtBusqueda(v.txtBusqueda)
        , CmdMarcarTodos(v.CmdMarcarTodos)
        , CmdDesmarcarTodos(v.CmdDesmarcarTodos)
        , CmdConsulta(v.CmdConsulta)
        , CmdCtaCte(v.CmdCtaCte)
        , CmdReimprimir(v.CmdReimprimir)
        , CmdCobrar(v.CmdCobrar)
        , CmdFinaliza(v.CmdFinaliza)
        , ListView1(v.ListView1)
        , txtEdit(v.txtEdit)
        , ListView2(v.ListView2)
        , ListView3(v.ListView3)
        , CmdBorrar(v.CmdBorrar)
        , CmdBorrarGastos(v.CmdBorrarGastos)
        , lstResumen(v.lstResumen)
        , lblestados(v.lblestados)
        , LblTotal(v.LblTotal)
        , sbStatusBar(v.sbStatusBar)
        , MnuGrabar(v.MnuGrabar)
        , HuboError(v.HuboError)
        , TCCreditoCaja(v.TCCreditoCaja)
        , UNegocioActual(v.UNegocioActual)
    { }

    void ListView1_Click() { ventana.ListView1_Click(); }
    void ListView1_ColumnClick(int posicion) { ventana.ListView1_ColumnClick(posicion); }
    int IndiceColumna(const QString &caption) const { return ventana.IndiceColumna(caption); }
    QString DetalleRecepcion() const { return ventana.DetalleRecepcion(); }
    void CargaComprobantePorTipo(const QString &clave) { ventana.CargaComprobantePorTipo(clave); }

    FrmCobranzasReparto &ventana;
    QFrame *&FrmParametros;
    QCheckBox *&ChkGuia;
    std::vector<QLineEdit *> &txtFields;
    FhOcx *&FhOcx1;
    QPushButton *&CmdBuscar;
    QComboBox *&CmbMediosDePago;
    QPushButton *&cmdChange;
    QLabel *&LblCaja;
    QLabel *&LBLUNEG;
    QListWidget *&LblDetalleRecepcion;
    QFrame *&FrmChange;
    QComboBox *&cboUnegocio;
    QComboBox *&cboCaja;
    QPushButton *&cmdSiguiente;
    QLineEdit *&txtBusqueda;
    QPushButton *&CmdMarcarTodos;
    QPushButton *&CmdDesmarcarTodos;
    QPushButton *&CmdConsulta;
    QPushButton *&CmdCtaCte;
    QPushButton *&CmdReimprimir;
    QPushButton *&CmdCobrar;
    QPushButton *&CmdFinaliza;
    ListaVista *&ListView1;
    QLineEdit *&txtEdit;
    ListaVista *&ListView2;
    ListaVista *&ListView3;
    QPushButton *&CmdBorrar;
    QPushButton *&CmdBorrarGastos;
    ListaVista *&lstResumen;
    QLabel *&lblestados;
    QLabel *&LblTotal;
    BarraEstado *&sbStatusBar;
    QAction *&MnuGrabar;
    bool &HuboError;
    QString &TCCreditoCaja;
    QString &UNegocioActual;
};

inline AccesoPruebaCobranzas Vista(FrmCobranzasReparto &v)
{
    return AccesoPruebaCobranzas(v);
}
inline AccesoPruebaCobranzas Vista(const std::unique_ptr<FrmCobranzasReparto> &v)
{
    return AccesoPruebaCobranzas(*v);
}

// The voucher row whose Comprobante cell reads `comprobante` ("FC 000100000101A"); none when
// the list has no such row.
inline QTreeWidgetItem *FilaDeComprobante(FrmCobranzasReparto &v, const QString &comprobante)
{
    ListaVista *lista = Vista(v).ListView1;
    for (int i = 0; i < lista->CantidadFilas(); ++i)
        if (lista->Celda(lista->Fila(i), QStringLiteral("TC_SNL")) == comprobante)
            return lista->Fila(i);
    return nullptr;
}

// Selects the row of the collections list whose Comprobante cell reads `comprobante`
// ("CBCT 000100000005X"), as the operator does before a delete.
inline void ElegirCobranza(FrmCobranzasReparto &v, const QString &comprobante)
{
    ListaVista *lista = Vista(v).ListView3;
    for (int i = 0; i < lista->CantidadFilas(); ++i)
        if (lista->Celda(lista->Fila(i), QStringLiteral("TC_SNL")) == comprobante)
            lista->setCurrentItem(lista->Fila(i));
}

// The centre of a cell of the voucher list (column by key), in its viewport.
inline QPoint CentroDeCelda(FrmCobranzasReparto &v, QTreeWidgetItem *fila, const QString &clave)
{
    ListaVista *lista = Vista(v).ListView1;
    const int columna = lista->IndiceColumna(clave);
    const QRect filaRect = lista->visualItemRect(fila);
    return QPoint(
        lista->header()->sectionViewportPosition(columna) + lista->columnWidth(columna) / 2,
        filaRect.center().y());
}

// A double click on a cell: press, release, double click, release, sent straight to the
// list (the window system would merge clicks of one test into one double click).
inline void DobleClicEnCelda(FrmCobranzasReparto &v, QTreeWidgetItem *fila, const QString &clave)
{
    const QPointF punto = CentroDeCelda(v, fila, clave);
    QWidget *vista = Vista(v).ListView1->viewport();
    const QPointF global = vista->mapToGlobal(punto);
    const auto enviar = [&](QEvent::Type tipo, Qt::MouseButtons botones) {
        QMouseEvent evento(tipo, punto, global, Qt::LeftButton, botones, Qt::NoModifier);
        QCoreApplication::sendEvent(vista, &evento);
    };
    enviar(QEvent::MouseMove, Qt::NoButton);
    enviar(QEvent::MouseButtonPress, Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, Qt::NoButton);
    enviar(QEvent::MouseButtonDblClick, Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, Qt::NoButton);
}
