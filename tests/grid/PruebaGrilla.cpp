#include "AperturaEscritorio.h"
#include "Capturas.h"
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "FlexGrilla.h"
#include "FrmCampos.h"
#include "LecturaXlsx.h"
#include "QvDbGrid.h"
#include "RevisionVentana.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "TeclasWindows.h"
#include "UnidadesVB.h"
#include "clsArchivoIni.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The suppliers' grid on a fresh database with `n` suppliers named "PROV 0001"...; the
// odd ones carry a quote in their CUIT column to show texts reach the table as typed.
class Grilla : public ::testing::Test
{
protected:
    void Preparar(int n, int porPagina = 5)
    {
        auto &bd = sesion_.Bd();
        bd.Usuario = u"sa"_s;
        QString sql
            = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
              "INSERT INTO V_TA_PROVEVENTUALES (NOMBRE, CONDIVA, CUIT) SELECT "
              "printf('PROV %04d', i), '   1', printf('20-%08d-1', i) FROM n"_s.arg(n);
        if (n > 0) {
            ASSERT_TRUE(bd.Conexion().Execute(sql));
        }
        g_ = std::make_unique<QvDbGrid>();
        g_->resize(900, 500);
        g_->SetLineaComando(u" @Caja=1;"_s);
        g_->SetPrimaryKey(u"ID"_s);
        g_->SetPageSize(porPagina);
        g_->SetSql(u"SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"_s);
        g_->pColorIntercalado = true;
        g_->SetColumnas(true);
        g_->show();
        g_->LoadQvDBGrid();
    }
    void TearDown() override { g_.reset(); }
    QString Celda(int fila, const QString &columna) const
    {
        return g_->MsFlexGrid->TextMatrix(fila, g_->IndexColGrid(columna, g_->MsFlexGrid));
    }
    void Tecla(QWidget *w, int codigo) { QTest::keyClick(w, TeclasWindows::TeclaQt(codigo)); }

    BaseDePrueba base_{false};
    SesionEnBase sesion_{base_};
    GuionDialogos guion_;
    std::unique_ptr<QvDbGrid> g_;
};

TEST_F(Grilla, PrimeraPaginaNumeradaYNavegacion)
{
    Preparar(12);
    EXPECT_EQ(g_->TotalRegistros(), 12);
    EXPECT_EQ(g_->lblPaginas->text(), u"        Página        1 de 3"_s);
    EXPECT_EQ(g_->cboPagSelect->count(), 3);
    auto *m = g_->MsFlexGrid;
    EXPECT_EQ(m->Rows(), 6);
    EXPECT_EQ(m->TextMatrix(0, 1), u"NOMBRE"_s);
    EXPECT_EQ(m->TextMatrix(0, m->Cols() - 1), u"ID"_s);
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0001"_s);
    EXPECT_EQ(m->TextMatrix(1, 0), u"1"_s);
    EXPECT_EQ(g_->LblTotalReg->text(), u"Total Reg: 5"_s);
    EXPECT_NE(m->item(1, 1)->background().color(), QColor(Qt::white)) << "row 2 alternates";
    EXPECT_EQ(m->item(0, 1)->background().style(), Qt::NoBrush);

    int cargadas = 0;
    QObject::connect(g_.get(), &QvDbGrid::PaginaCargada, [&](int &) { ++cargadas; });
    g_->cmdSiguiente_Click();
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0006"_s);
    EXPECT_EQ(m->TextMatrix(1, 0), u"6"_s);
    g_->cmdUltimo_Click();
    EXPECT_EQ(m->Rows(), 3);
    EXPECT_EQ(Celda(2, u"NOMBRE"_s), u"PROV 0012"_s);
    EXPECT_EQ(g_->lblPaginas->text(), u"        Página        3 de 3"_s);
    g_->cmdSiguiente_Click(); // nothing beyond the last page
    g_->CargarPagina(4);
    EXPECT_EQ(cargadas, 2);
    // Page Up turns back; a double Down on the last row turns forward.
    Tecla(m, TeclasWindows::vbKeyPageUp);
    EXPECT_EQ(g_->PaginaActual(), 2);
    m->SetRow(5);
    Tecla(m, TeclasWindows::vbKeyDown);
    EXPECT_EQ(g_->PaginaActual(), 2);
    Tecla(m, TeclasWindows::vbKeyDown);
    EXPECT_EQ(g_->PaginaActual(), 3);
    g_->cmdPrimero_Click();
    EXPECT_EQ(g_->PaginaActual(), 1);
    // A host that clears the key stops the control's own handling.
    QObject::connect(
        g_.get(), &QvDbGrid::MSFlexGridKeyDown, [](int &codigo, int &) { codigo = 0; });
    Tecla(m, TeclasWindows::vbKeyPageDown);
    EXPECT_EQ(g_->PaginaActual(), 1);
}

TEST_F(Grilla, RegistrosPorPaginaYSusLimites)
{
    Preparar(12);
    struct Caso
    {
        QString texto;
        const char *aviso;
        int pagina;
    } casos[] = {{u"0"_s, "no puede ser menor a 1", 1}, {QString(), "no puede ser menor a 1", 1},
        {u"2500"_s, "no puede superar los 2000", 2000}, {u"4"_s, nullptr, 4}};
    for (const Caso &k : casos) {
        if (k.aviso)
            guion_->MsgBox(vb::OK, QString::fromUtf8(k.aviso));
        g_->CboRegistros->setEditText(k.texto);
        QTest::keyClick(g_->CboRegistros->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(g_->PageSize(), k.pagina) << k.texto.toStdString();
        EXPECT_EQ(g_->CboRegistros->currentText(), QString::number(k.pagina));
    }
    EXPECT_EQ(g_->UltimaPagina(), 3);
    // Letters and Backspace are not taken.
    g_->CboRegistros->setEditText(QString());
    QTest::keyClicks(g_->CboRegistros->lineEdit(), u"a1b2"_s);
    QTest::keyClick(g_->CboRegistros->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(g_->CboRegistros->currentText(), u"12"_s);
    ASSERT_FALSE(guion_->Pendientes());
    const auto &avisos = guion_->Mostrados();
    EXPECT_EQ(avisos.front().titulo, u"Aviso al Usuario"_s);
    EXPECT_EQ(avisos.front().texto,
        u"El tamaño de la página en registos no puede ser menor a 1 por página."_s);
    // Choosing 10 from the list keeps the count and the page.
    g_->CargarPagina(2);
    g_->CboRegistros->setCurrentIndex(g_->CboRegistros->findText(u"10"_s));
    g_->CboRegistros_Click();
    EXPECT_EQ(g_->UltimaPagina(), 2);
    EXPECT_EQ(g_->PaginaActual(), 2);
}

// A host that leaves the records per page at 0: the first load takes the first entry, 5, and
// the page list is built for it.
TEST_F(Grilla, SinRegistrosPorPaginaLaPrimeraCargaTomaCinco)
{
    Preparar(12, 0);
    EXPECT_EQ(g_->PageSize(), 5);
    EXPECT_EQ(g_->CboRegistros->currentText(), u"5"_s);
    EXPECT_EQ(g_->UltimaPagina(), 3);
    EXPECT_EQ(g_->cboPagSelect->count(), 3);
    EXPECT_EQ(g_->MsFlexGrid->Rows(), 6);
    EXPECT_EQ(g_->PaginaActual(), 1);
}

// A page count hides what an earlier export of the control left drawn in its picture box.
TEST_F(Grilla, LaCuentaDePaginasOcultaElDibujoDeLaExportacion)
{
    Preparar(12);
    g_->PicMsg->show();
    g_->Toolbar1_ButtonClick(u"ACTUALIZAR"_s);
    EXPECT_TRUE(g_->PicMsg->isHidden());
    EXPECT_EQ(g_->UltimaPagina(), 3);
}

// Page 0 is taken as the first page and loads it; a page below 0 or beyond the last is no
// page and changes nothing.
TEST_F(Grilla, CargarPaginaCeroEsLaPrimera)
{
    Preparar(12);
    struct Caso
    {
        int pedida;
        int pagina;
        int cargas;
    } casos[] = {{0, 1, 1}, {-1, 2, 0}, {4, 2, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedida);
        g_->CargarPagina(2);
        int cargas = 0;
        const auto conexion
            = QObject::connect(g_.get(), &QvDbGrid::PaginaCargada, [&](int &) { ++cargas; });
        g_->CargarPagina(c.pedida);
        QObject::disconnect(conexion);
        EXPECT_EQ(g_->PaginaActual(), c.pagina);
        EXPECT_EQ(cargas, c.cargas);
        EXPECT_EQ(g_->lblPaginas->text(), u"        Página        %1 de 3"_s.arg(c.pagina));
    }
}

// The edit box taking the focus gives the grid's current cell back its plain look.
TEST_F(Grilla, CajaDeEdicionConFocoDesmarcaLaCeldaActual)
{
    Preparar(12);
    auto *m = g_->MsFlexGrid;
    m->setCurrentCell(1, 1);
    QTableWidgetItem *celda = m->currentItem();
    ASSERT_NE(celda, nullptr);
    celda->setBackground(QColor(0, 255, 255));
    QFont negrita = celda->font();
    negrita.setBold(true);
    celda->setFont(negrita);
    g_->txtEdit->show();
    QFocusEvent foco(QEvent::FocusIn);
    QApplication::sendEvent(g_->txtEdit, &foco);
    EXPECT_EQ(celda->background().color(), QColor(Qt::white));
    EXPECT_FALSE(celda->font().bold());
}

TEST_F(Grilla, BusquedaEnTodasLasPaginasYEnLaActual)
{
    Preparar(30);
    // Search box and Enter, on one column: the pages count the matching rows only.
    g_->CboFiltroCampo->setCurrentText(u"NOMBRE"_s);
    g_->txtBuscar->setFocus();
    g_->txtBuscar->setText(u"PROV 001"_s);
    QTest::keyClick(g_->txtBuscar, Qt::Key_Return);
    EXPECT_EQ(g_->TotalRegistros(), 10);
    EXPECT_EQ(g_->UltimaPagina(), 2);
    EXPECT_EQ(g_->txtBuscar->text(), QvDbGrid::TextoBuscar);
    // A second search narrows the first; the empty box asks for the text.
    guion_->InputBox(u"5"_s, u"Campo seleccionado: NOMBRE"_s);
    g_->BuscarTexto();
    EXPECT_EQ(g_->TotalRegistros(), 1);
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0015"_s);
    // Nothing matches: the search is dropped and the query shows again, page 1 of 1.
    g_->txtBuscar->setText(u"no hay 'tal' [cosa] %_"_s);
    g_->BuscarTexto();
    EXPECT_TRUE(g_->Consulta().gFiltroBusqueda.isEmpty());
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0001"_s);
    // Actualizar drops the search and counts again.
    g_->txtBuscar->setText(u"PROV 002"_s);
    g_->BuscarTexto();
    EXPECT_EQ(g_->TotalRegistros(), 10);
    g_->Toolbar1_ButtonClick(u"ACTUALIZAR"_s);
    EXPECT_EQ(g_->TotalRegistros(), 30);
    // Current page: cells are marked, nothing is reloaded.
    g_->SetFind(1);
    EXPECT_TRUE(g_->MnuBuscarActual->text().startsWith(u"» "_s));
    EXPECT_FALSE(g_->MnuBuscarTodas->text().contains(u"»"_s));
    g_->CboFiltroCampo->setCurrentText(u"Todos"_s);
    g_->txtBuscar->setText(u"0003"_s);
    g_->BuscarTexto();
    EXPECT_EQ(g_->MsFlexGrid->item(2, g_->IndexColGrid(u"NOMBRE"_s, g_->MsFlexGrid))
                  ->background()
                  .color(),
        QColor(192, 232, 232));
    EXPECT_EQ(g_->TotalRegistros(), 30);
}

TEST_F(Grilla, OrdenPorColumnaYMultiple)
{
    Preparar(7);
    auto *m = g_->MsFlexGrid;
    m->SetCol(g_->IndexColGrid(u"NOMBRE"_s, g_->MsFlexGrid));
    g_->ImgOrdenDesc_Click();
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0007"_s);
    EXPECT_EQ(g_->StatusBar1->currentMessage(), u" Orden:  Order by [NOMBRE] Desc "_s);
    EXPECT_EQ(m->horizontalHeaderItem(g_->IndexColGrid(u"NOMBRE"_s, g_->MsFlexGrid))
                  ->background()
                  .color(),
        QColor(238, 214, 238));
    g_->ImgOrdenN_Click();
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0001"_s);
    m->SetCol(g_->IndexColGrid(u"CONDIVA"_s, g_->MsFlexGrid));
    g_->ImgOrdenAsc_Click();
    g_->SetOrder(2);
    EXPECT_TRUE(g_->MnuOrdenMultiple->text().startsWith(u"» "_s));
    m->SetCol(g_->IndexColGrid(u"CUIT"_s, g_->MsFlexGrid));
    g_->ImgOrdenDesc_Click();
    EXPECT_EQ(g_->OrderBy(), u" Order by [CONDIVA] Asc , [CUIT] Desc "_s);
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), u"PROV 0007"_s);
}

TEST_F(Grilla, SelectorDeColumnasGuardaYRecuperaElDiseno)
{
    Preparar(3);
    ASSERT_FALSE(g_->cmdColumnas->isHidden());
    guion_->Dialogo([](QDialog &d) {
        auto &frm = static_cast<FrmCampos &>(d);
        RevisarVentana(frm, u"grilla_columnas"_s);
        EXPECT_EQ(frm.LstLista->count(), 3);
        EXPECT_EQ(frm.LstLista->item(0)->text(), u"NOMBRE"_s);
        frm.LstLista->item(0)->setCheckState(Qt::Checked);
        frm.LstLista->item(2)->setCheckState(Qt::Checked);
        frm.LstLista->setCurrentRow(2);
        frm.ImgSube_Click(); // CUIT before CONDIVA, still checked
        frm.ImgSube_Click(); // and before NOMBRE
        frm.CmdAplica_Click();
        return int(QDialog::Accepted);
    });
    g_->cmdColumnas_Click();
    auto *m = g_->MsFlexGrid;
    ASSERT_EQ(m->Cols(), 4);
    EXPECT_EQ(m->TextMatrix(0, 1), u"CUIT"_s);
    EXPECT_EQ(m->TextMatrix(0, 2), u"NOMBRE"_s);
    EXPECT_EQ(m->TextMatrix(0, 3), u"ID"_s);
    EXPECT_EQ(g_->CamposSel(), u"[CUIT], [NOMBRE], ID"_s);
    EXPECT_EQ(g_->OrdinalSel(), u"1|2|"_s);
    EXPECT_EQ(g_->CboFiltroCampo->count(), 3); // Todos, CUIT, NOMBRE

    // Closing the chooser changes nothing.
    guion_->Dialogo([](QDialog &d) {
        static_cast<FrmCampos &>(d).ImgCancelar_Click();
        return int(QDialog::Rejected);
    });
    g_->cmdColumnas_Click();
    EXPECT_EQ(g_->CamposSel(), u"[CUIT], [NOMBRE], ID"_s);

    // Another grid of the same program and login shows the saved columns.
    QvDbGrid otra;
    otra.SetLineaComando(u" @Caja=1;"_s);
    otra.SetPageSize(5);
    otra.SetSql(g_->Sql().trimmed());
    otra.SetColumnas(true);
    otra.LoadQvDBGrid();
    EXPECT_EQ(otra.MsFlexGrid->TextMatrix(0, 1), u"CUIT"_s);
    EXPECT_EQ(otra.MsFlexGrid->Cols(), 4);
    // There, Esc or the window's close in the chooser change nothing: the columns, the sort
    // and the saved layout stay.
    otra.ImgOrdenDesc_Click();
    const QString guardado = UnoEn(sesion_.Bd(), u"SELECT VALOR FROM TA_CONFIG_FORM"_s);
    ASSERT_EQ(guardado, u"[CUIT]|[NOMBRE]|ID"_s);
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "cierre");
        guion_->Dialogo([esc](QDialog &d) {
            d.show();
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        otra.cmdColumnas_Click();
        EXPECT_FALSE(guion_->Pendientes());
        EXPECT_EQ(otra.MsFlexGrid->Cols(), 4);
        EXPECT_EQ(otra.MsFlexGrid->TextMatrix(0, 1), u"CUIT"_s);
        EXPECT_EQ(otra.OrdenSent(), 2);
        EXPECT_EQ(UnoEn(sesion_.Bd(), u"SELECT VALOR FROM TA_CONFIG_FORM"_s), guardado);
    }
    // Another command line keeps its own layout.
    QvDbGrid tercera;
    tercera.SetLineaComando(u" @Caja=2;"_s);
    tercera.SetPageSize(5);
    tercera.SetSql(g_->Sql().trimmed());
    tercera.SetColumnas(true);
    tercera.LoadQvDBGrid();
    EXPECT_EQ(tercera.MsFlexGrid->Cols(), 5);
}

// A choice whose columns cannot be probed is reported: the grid keeps its columns and the
// saved layout is not replaced by one of the key column alone.
TEST_F(Grilla, EleccionQueNoSePuedeProbarSeAvisaYNoCambiaNada)
{
    Preparar(3);
    const int columnas = g_->MsFlexGrid->Cols();
    const QString elegidos = g_->CamposSel();
    guion_->Dialogo([this](QDialog &d) {
        auto &frm = static_cast<FrmCampos &>(d);
        frm.LstLista->item(0)->setCheckState(Qt::Checked);
        // The table goes away while the chooser is open.
        EXPECT_TRUE(sesion_.Bd().Ejecutar(
            u"ALTER TABLE V_TA_PROVEVENTUALES RENAME TO PROVEVENTUALES_APARTE"_s));
        frm.CmdAplica_Click();
        return int(QDialog::Accepted);
    });
    guion_->MsgBox(vb::OK, u"V_TA_PROVEVENTUALES"_s);
    g_->cmdColumnas->click();
    EXPECT_FALSE(guion_->Pendientes());
    ASSERT_TRUE(sesion_.Bd().Ejecutar(
        u"ALTER TABLE PROVEVENTUALES_APARTE RENAME TO V_TA_PROVEVENTUALES"_s));
    EXPECT_EQ(g_->MsFlexGrid->Cols(), columnas);
    EXPECT_EQ(g_->MsFlexGrid->TextMatrix(0, 1), u"NOMBRE"_s);
    EXPECT_EQ(g_->CamposSel(), elegidos);
    EXPECT_EQ(UnoEn(sesion_.Bd(), u"SELECT COUNT(*) FROM TA_CONFIG_FORM"_s), u"0"_s);
}

TEST_F(Grilla, ConsultaQueFallaOColumnaInexistenteNoCaen)
{
    Preparar(3);
    // A chosen column the table no longer has: the query itself, unpaged.
    QvDbGrid h;
    h.SetPageSize(2);
    h.SetSql(u"SELECT NOMBRE, CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"_s);
    h.SetCamposSel(u"[NOMBRE],[VIEJA],ID"_s);
    h.LoadQvDBGrid();
    EXPECT_EQ(h.MsFlexGrid->Rows(), 4);
    EXPECT_EQ(h.MsFlexGrid->TextMatrix(0, 2), u"CUIT"_s);
    // A query that cannot run is reported, and the grid stays as it was.
    QvDbGrid rota;
    rota.SetSql(u"SELECT A FROM NO_EXISTE ORDER BY A"_s);
    guion_->MsgBox(vb::Abort, u"NO_EXISTE"_s); // the column probe
    guion_->MsgBox(vb::Abort, u"NO_EXISTE"_s); // the count
    rota.LoadQvDBGrid();
    EXPECT_FALSE(guion_->Pendientes());
    // The grid's end leaves the session's connection open.
    g_.reset();
    EXPECT_TRUE(Sesion::Actual().gBD().Conectado());
}

TEST_F(Grilla, ConsultaConJoinSeMuestraEnteraSinColumnasNiOrden)
{
    Preparar(3, 2);
    ASSERT_TRUE(sesion_.Bd().Ejecutar(u"INSERT INTO TA_CONDIVA VALUES ('   1', 'RI')"_s));
    QvDbGrid j;
    j.SetColumnas(true);
    j.SetPageSize(2);
    j.SetSql(u"SELECT p.NOMBRE, c.DESCRIPCION, p.ID FROM V_TA_PROVEVENTUALES p JOIN TA_CONDIVA c "
             "ON c.CODIGO = p.CONDIVA"_s);
    EXPECT_TRUE(j.Sql().endsWith(u"CONDIVA "_s));
    j.LoadQvDBGrid();
    EXPECT_TRUE(j.Sql().endsWith(u"CONDIVA  "_s));
    EXPECT_TRUE(j.cmdColumnas->isHidden());
    EXPECT_TRUE(j.ImgOrdenAsc->isHidden());
    EXPECT_EQ(j.UltimaPagina(), 2);
    EXPECT_EQ(j.MsFlexGrid->Rows(), 4) << "every row of the query on each page";
    // Right over a hidden column lands past it.
    auto *m = g_->MsFlexGrid;
    m->setColumnHidden(2, true);
    m->SetCol(2);
    m->setFocus();
    QTest::keyClick(m, Qt::Key_Right);
    EXPECT_EQ(m->Col(), 4);
}

TEST_F(Grilla, SinFilasMuestraEncabezadosYUnaFilaVacia)
{
    Preparar(0);
    EXPECT_EQ(g_->lblPaginas->text(), u"        Página        1 de 1"_s);
    EXPECT_EQ(g_->cboPagSelect->count(), 1);
    EXPECT_EQ(g_->MsFlexGrid->Rows(), 2);
    EXPECT_EQ(g_->MsFlexGrid->TextMatrix(0, 1), u"NOMBRE"_s);
    EXPECT_EQ(Celda(1, u"NOMBRE"_s), QString());
}

// Each page load sizes the columns to their longest text; with the widths kept, a column
// left without width gets room for twice its heading; "Ajustar Columnas" sizes them again
// and tells the host.
TEST_F(Grilla, AnchoDeColumnasYAjuste)
{
    Preparar(3);
    auto *m = g_->MsFlexGrid;
    const auto ancho = [&](int letras, int extra) {
        return UnidadesVB::Twips(m->fontMetrics().horizontalAdvance(QString(letras, u'X'))) + extra;
    };
    const int nombre = g_->IndexColGrid(u"NOMBRE"_s, g_->MsFlexGrid);
    const int cuit = g_->IndexColGrid(u"CUIT"_s, g_->MsFlexGrid);
    EXPECT_NEAR(m->ColWidth(nombre), ancho(9, 500), 15) << "PROV 0001: nine letters";
    EXPECT_NEAR(m->ColWidth(cuit), ancho(13, 500), 15);

    g_->SetAnchoColFijo(true);
    m->setColumnWidth(cuit, 0);
    m->setColumnWidth(nombre, 40);
    g_->ImgOrdenN_Click(); // a page load
    EXPECT_EQ(m->columnWidth(nombre), 40) << "widths kept";
    EXPECT_EQ(m->columnWidth(cuit), m->fontMetrics().horizontalAdvance(QString(8, u'X')));

    QSignalSpy ajustadas(g_.get(), &QvDbGrid::ColumnasAjustadas);
    g_->Toolbar1_ButtonClick(u"ajustacol"_s);
    EXPECT_EQ(ajustadas.count(), 1);
    EXPECT_NEAR(m->ColWidth(nombre), ancho(9, 500), 15);
}

// "Cancelar carga...": a count asked for after it stops before counting, its bar and
// button left showing; the next page load clears the request.
TEST_F(Grilla, CancelarCargaDetieneLaCuentaHastaLaProximaPagina)
{
    Preparar(7, 5);
    ASSERT_EQ(g_->UltimaPagina(), 2);
    EXPECT_TRUE(g_->CmdCancel->isHidden());
    g_->CmdCancel->click();
    sesion_.Bd().Ejecutar(u"INSERT INTO V_TA_PROVEVENTUALES (NOMBRE) VALUES ('PROV 0008'), "
                          "('PROV 0009'), ('PROV 0010'), ('PROV 0011')"_s);
    g_->CargarPaginas();
    EXPECT_TRUE(g_->Pbar->isVisible());
    EXPECT_TRUE(g_->CmdCancel->isVisible());
    EXPECT_EQ(g_->UltimaPagina(), 2);
    g_->cmdSiguiente_Click();
    EXPECT_EQ(g_->PaginaActual(), 2);
    g_->Toolbar1_ButtonClick(u"ACTUALIZAR"_s);
    EXPECT_EQ(g_->UltimaPagina(), 3);
    EXPECT_FALSE(g_->Pbar->isVisible());
    EXPECT_FALSE(g_->CmdCancel->isVisible());
}

// With the current cell marked, the cell entered is cyan and bold and the one left white
// and normal, by arrow keys and by a click.
TEST_F(Grilla, MarcaDeLaCeldaActual)
{
    Preparar(3);
    g_->pPintaFilaSel = true;
    auto *m = g_->MsFlexGrid;
    const QColor cian(0, 255, 255);
    const auto marcada = [&](int fila, int columna) {
        const QTableWidgetItem *i = m->item(fila - 1, columna);
        return i && i->background().color() == cian && i->font().bold();
    };
    const auto libre = [&](int fila, int columna) {
        const QTableWidgetItem *i = m->item(fila - 1, columna);
        return i && i->background().color() == QColor(Qt::white) && !i->font().bold();
    };
    m->setFocus();
    m->setCurrentCell(0, 1);
    Tecla(m, TeclasWindows::vbKeyRight);
    EXPECT_TRUE(marcada(1, 2));
    EXPECT_TRUE(libre(1, 1));
    Tecla(m, TeclasWindows::vbKeyDown);
    EXPECT_TRUE(marcada(2, 2));
    EXPECT_TRUE(libre(1, 2));
    const QRect celda = m->visualItemRect(m->item(2, 3));
    QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_TRUE(marcada(3, 3));
    EXPECT_TRUE(libre(2, 2));
}

// Right and Left tell the host of the cell at every press, after the hidden columns are
// passed over and before the grid's own move: also on the first and the last column, where
// the grid does not move. The cell the operator is on is marked again each time.
TEST_F(Grilla, FlechasAvisanLaCeldaEnCadaPulsacion)
{
    Preparar(3);
    g_->pPintaFilaSel = true;
    auto *m = g_->MsFlexGrid;
    const int ultima = m->Cols() - 1;
    struct Caso
    {
        int columna;
        int tecla;
        int columnaFinal;
        int avisos;
    };
    for (const Caso &c : {Caso{ultima, TeclasWindows::vbKeyRight, ultima, 1},
             Caso{0, TeclasWindows::vbKeyLeft, 0, 1}, Caso{1, TeclasWindows::vbKeyRight, 2, 2},
             Caso{2, TeclasWindows::vbKeyLeft, 1, 2}}) {
        SCOPED_TRACE(c.columna);
        m->setFocus();
        m->setCurrentCell(0, c.columna);
        QTableWidgetItem *antes = m->currentItem();
        ASSERT_NE(antes, nullptr);
        antes->setBackground(Qt::white);
        QSignalSpy avisos(g_.get(), &QvDbGrid::MsFlexGridEnterCell);
        Tecla(m, c.tecla);
        EXPECT_EQ(m->Col(), c.columnaFinal);
        EXPECT_EQ(avisos.count(), c.avisos);
        EXPECT_EQ(m->currentItem()->background().color(), QColor(0, 255, 255));
    }
}

// The shell's members: the connection text kept by nobody, the initial state, the places
// of the bars and the progress drawing of the control's export.
TEST_F(Grilla, ConexionInicioBarrasYDibujoDeAvance)
{
    Preparar(3);
    g_->SetConString(u"DSN=otra"_s);
    EXPECT_TRUE(g_->ConString().isEmpty()) << "the setter stores nothing";
    EXPECT_TRUE(Sesion::Actual().gBD().Conectado());
    g_->pConnString = u"x"_s;
    EXPECT_EQ(g_->ConString(), u"x"_s);

    QApplication::processEvents();
    const auto arriba = [](QWidget *w) { return w->geometry().top(); };
    EXPECT_LT(arriba(g_->FrmFiltros), arriba(g_->MsFlexGrid));
    const int hueco = arriba(g_->MsFlexGrid) - g_->FrmFiltros->geometry().bottom();
    g_->SetAlignCommandBar(1);
    QApplication::processEvents();
    EXPECT_LT(arriba(g_->MsFlexGrid) - g_->FrmFiltros->geometry().bottom(), hueco);
    g_->SetAlignFilterBar(2);
    QApplication::processEvents();
    EXPECT_GT(arriba(g_->FrmFiltros), arriba(g_->MsFlexGrid));
    EXPECT_GT(arriba(g_->FrmComandos), arriba(g_->FrmFiltros));
    g_->SetAlignCommandBar(9);
    g_->SetAlignFilterBar(9);
    QApplication::processEvents();
    const QSize tamano = g_->MsFlexGrid->size();
    g_->resize(1100, 650);
    QApplication::processEvents();
    EXPECT_EQ(g_->MsFlexGrid->size(), tamano) << "the grid keeps its size";

    // 50 %: the left half carries the bar, the right half the box's own colour; 0 %: no bar.
    auto *caja = g_->PicMsg;
    EXPECT_TRUE(caja->isHidden());
    EXPECT_EQ(caja->font().family(), u"Calibri"_s);
    caja->resize(200, 16);
    const QColor fondo = caja->palette().color(QPalette::Window);
    g_->ProgressBar(caja, 50, 255, u"Prov"_s);
    QImage imagen = caja->pixmap().toImage();
    EXPECT_EQ(QColor(imagen.pixel(50, 1)).red(), 255 - (255 - fondo.red()));
    EXPECT_LT(QColor(imagen.pixel(50, 1)).green(), 40);
    EXPECT_EQ(QColor(imagen.pixel(150, 1)), fondo);
    g_->ProgressBar(caja, 0, 255, u"Prov"_s);
    EXPECT_EQ(QColor(caja->pixmap().toImage().pixel(2, 1)), fondo);

    g_->inicializa();
    EXPECT_FALSE(g_->isEnabled());
    EXPECT_EQ(g_->MsFlexGrid->rowCount(), 0);
    EXPECT_TRUE(g_->txtEdit->isHidden());
    EXPECT_EQ(g_->OrdenSent(), 3);
}

// The control's own export: names without regard to case (no column for "id", a total
// for "cant"), the progress on the picture box, and "Cancelar carga..." stopping it with
// what was written. The toolbar's "Excel" takes it in the suite's customer program.
TEST_F(Grilla, ExportacionPropiaDelControl)
{
    Preparar(3);
    QTemporaryDir dir;
    auto &bd = sesion_.Bd();
    ASSERT_TRUE(bd.Ejecutar(u"CREATE TABLE EXP (id INTEGER, NOMBRE VARCHAR(10), CANT INTEGER); "
                            "INSERT INTO EXP VALUES (1, 'uno', 2), (2, 'dos', 3)"_s));
    const QString ruta = dir.filePath(u"propia.xlsx"_s);
    ASSERT_EQ(g_->ExportarExcelPorRsOSCX(u"SELECT * FROM EXP ORDER BY id"_s, false, u"Titulo"_s, {},
                  ruta, g_->PicMsg, 0, u"cant"_s),
        ruta);
    QString error;
    const QJsonObject hoja = LeerXlsx(ruta, &error)[u"hojas"_s].toArray().at(0).toObject();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QJsonObject c = hoja[u"celdas"_s].toObject();
    // Two columns: the title line's workstation date lands on the title's own column.
    EXPECT_EQ(c[u"B1"_s].toObject()[u"v"_s].toString(), QDate::currentDate().toString(u"dd/MM"_s));
    EXPECT_EQ(c[u"A2"_s].toObject()[u"v"_s].toString(), u"NOMBRE"_s);
    EXPECT_EQ(c[u"B2"_s].toObject()[u"v"_s].toString(), u"CANT"_s);
    EXPECT_FALSE(c.contains(u"C2"_s)) << "no column for id";
    EXPECT_EQ(c[u"A3"_s].toObject()[u"v"_s].toString(), u"uno"_s);
    EXPECT_EQ(c[u"B5"_s].toObject()[u"v"_s].toString(), u"=SUM(B3:B4)"_s);
    EXPECT_FALSE(g_->PicMsg->pixmap().isNull());
    EXPECT_TRUE(g_->PicMsg->isHidden());
    EXPECT_TRUE(g_->CmdCancel->isHidden());

    QTimer::singleShot(0, g_->CmdCancel, &QPushButton::click);
    const QString cortada = dir.filePath(u"cortada.xlsx"_s);
    ASSERT_EQ(g_->ExportarExcelPorRsOSCX(u"SELECT * FROM EXP ORDER BY id"_s, false, {}, {}, cortada,
                  g_->PicMsg, 0, u"cant"_s),
        cortada);
    const QJsonObject d
        = LeerXlsx(cortada, &error)[u"hojas"_s].toArray().at(0).toObject()[u"celdas"_s].toObject();
    // The cancel is read before every cell: pressed at once, it stops before the first one,
    // the column titles written.
    EXPECT_EQ(d[u"A1"_s].toObject()[u"v"_s].toString(), u"NOMBRE"_s);
    EXPECT_FALSE(d.contains(u"A2"_s)) << "stopped at the first cell, without totals";
    EXPECT_TRUE(g_->PicMsg->isVisible()) << "it keeps the cancel text";
    ASSERT_TRUE(CapturarPantalla(g_.get(), nullptr, u"grilla_exportacion_cancelada.png"_s));

    // The toolbar: the customer program uses the control's export.
    const QString ini = QDir(Carpetas::Programa()).filePath(u"Morvelt.INI"_s);
    ASSERT_TRUE(
        clsArchivoIni(ini).Escribir(u"Programas"_s, u"Clientes"_s, Sesion::NombreEjecutable()));
    QStringList abiertos;
    const auto anterior = InstalarAbridorEscritorio([&](const QUrl &url) {
        abiertos << url.toLocalFile();
        return true;
    });
    g_->PicMsg->clear();
    g_->Toolbar1_ButtonClick(u"Excel"_s);
    EXPECT_FALSE(g_->PicMsg->pixmap().isNull()) << "drawn on the control's picture box";
    EXPECT_EQ(abiertos.size(), 1);
    clsArchivoIni(ini).Escribir(u"Programas"_s, u"Clientes"_s, QString());
    InstalarAbridorEscritorio(anterior);
}

} // namespace

namespace {

// A table of amounts and a grid of 50 rows a page to show it with totals.
class GrillaTotales : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sesion_.Bd().Ejecutar(u"CREATE TABLE CTA (ID INTEGER PRIMARY KEY, DETALLE "
                                          "VARCHAR(20), DEBE MONEY, HABER MONEY)"_s));
        ASSERT_TRUE(sesion_.Bd().Ejecutar(u"INSERT INTO CTA (DETALLE, DEBE, HABER) VALUES ('a', "
                                          "1234.5, 30), ('b', -34.5, 0), ('c', 100, 0)"_s));
    }
    static void Cargar(QvDbGrid &g, const QString &condicion, const QString &totales)
    {
        g.SetPageSize(50);
        g.SetSql(u"SELECT DETALLE, DEBE, HABER, ID FROM CTA "_s + condicion + u" ORDER BY ID"_s);
        g.pCamposTotalizar = totales;
        g.LoadQvDBGrid();
    }
    BaseDePrueba base_{false};
    SesionEnBase sesion_{base_};
    GuionDialogos guion_;
};

TEST_F(GrillaTotales, FilaDeTotalesDeLaPagina)
{
    QvDbGrid g;
    Cargar(g, {}, u"Debe"_s);
    auto *m = g.MsFlexGrid;
    const int c = g.IndexColGrid(u"DEBE"_s, g.MsFlexGrid);
    ASSERT_EQ(m->Rows(), 5);
    EXPECT_EQ(m->TextMatrix(1, c), u"       1.234,50"_s);
    EXPECT_EQ(m->TextMatrix(2, c), u"         -34,50"_s);
    EXPECT_EQ(m->TextMatrix(4, c), u"       1.300,00"_s);
    EXPECT_EQ(m->item(3, c)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(g.LblTotalReg->text(), u"Total Reg: 4"_s);
    EXPECT_EQ(g.IndexColGrid(u"NO ESTA"_s, g.MsFlexGrid), m->Cols());
    // Any grid the host hands over, its headings trimmed.
    FlexGrilla otra;
    otra.setColumnCount(3);
    otra.SetTextMatrix(0, 2, u" Debe "_s);
    EXPECT_EQ(g.IndexColGrid(u"DEBE"_s, &otra), 2);
}

// Blank names separated by a comma still give the totals row (the comma is not blank):
// they match no heading, so the row numbers' column takes their sum, zero, and the row
// counts in the label. A blank list alone gives no row.
TEST_F(GrillaTotales, NombresEnBlancoConComaDanFilaDeTotales)
{
    struct Caso
    {
        const char *totales;
        int filas;
    };
    for (const Caso &c : {Caso{" , ", 5}, Caso{",", 5}, Caso{"  ", 4}, Caso{"", 4}}) {
        SCOPED_TRACE(c.totales);
        QvDbGrid g;
        Cargar(g, {}, QString::fromUtf8(c.totales));
        auto *m = g.MsFlexGrid;
        ASSERT_EQ(m->Rows(), c.filas);
        EXPECT_EQ(g.LblTotalReg->text(), u"Total Reg: %1"_s.arg(c.filas - 1));
        EXPECT_EQ(m->TextMatrix(3, 0), u"3"_s);
        if (c.filas == 5) {
            EXPECT_EQ(m->TextMatrix(4, 0), u"           0,00"_s);
            EXPECT_EQ(m->item(3, 0)->background().color(), QColor(255, 255, 0));
        }
        EXPECT_EQ(m->TextMatrix(1, g.IndexColGrid(u"DEBE"_s, g.MsFlexGrid)).trimmed(),
            m->TextMatrix(1, g.IndexColGrid(u"DEBE"_s, g.MsFlexGrid)))
            << "no column is rewritten as an amount";
    }
}

TEST_F(GrillaTotales, TotalFinalDebeMenosHaber)
{
    QvDbGrid g;
    g.gTotalFinal = true;
    g.gOperacion = u"-"_s;
    g.gColumnaTotalF = u"Haber"_s;
    Cargar(g, {}, u"Debe,Haber"_s);
    auto *m = g.MsFlexGrid;
    const int haber = g.IndexColGrid(u"HABER"_s, g.MsFlexGrid);
    ASSERT_EQ(m->Rows(), 6);
    EXPECT_EQ(m->TextMatrix(4, haber).trimmed(), u"30,00"_s);
    EXPECT_EQ(m->TextMatrix(5, haber), u"1270,00"_s);
    EXPECT_EQ(m->TextMatrix(5, haber - 1), u"Saldo"_s);
    EXPECT_EQ(m->item(4, haber)->background().color(), QColor(0, 255, 255));
    EXPECT_EQ(m->item(4, haber - 1)->background().color(), QColor(0, 255, 255));
    EXPECT_EQ(m->Row(), 5) << "the final total is the current cell";
    EXPECT_EQ(m->Col(), haber);

    // A division by zero is reported; Ignore keeps the first total.
    QvDbGrid h;
    h.gTotalFinal = true;
    h.gOperacion = u"/"_s;
    h.gColumnaTotalF = u"Debe"_s;
    guion_->MsgBox(vb::Ignore);
    Cargar(h, u"WHERE HABER = 0"_s, u"Debe,Haber"_s);
    EXPECT_EQ(h.MsFlexGrid->TextMatrix(4, h.IndexColGrid(u"DEBE"_s, h.MsFlexGrid)), u"65,50"_s);
}

// A final total in column 1 has its legend on its right, in column 2, both painted; the
// rest of the row stays empty.
TEST_F(GrillaTotales, TotalFinalEnLaPrimeraColumnaConLaLeyendaALaDerecha)
{
    QvDbGrid g;
    g.gTotalFinal = true;
    g.gCamposSum = u"Debe"_s;
    g.gColumnaTotalF = u"Detalle"_s;
    g.gLeyendaTot = u"Total Debe"_s;
    Cargar(g, {}, {});
    auto *m = g.MsFlexGrid;
    ASSERT_EQ(m->Rows(), 5);
    ASSERT_EQ(g.IndexColGrid(u"DETALLE"_s, m), 1);
    for (int col = 0; col < m->Cols(); ++col) {
        SCOPED_TRACE(col);
        const QString esperado = col == 1 ? u"100,00"_s : col == 2 ? u"Total Debe"_s : QString();
        EXPECT_EQ(m->TextMatrix(4, col), esperado);
        if (col == 1 || col == 2) {
            ASSERT_NE(m->item(3, col), nullptr);
            EXPECT_EQ(m->item(3, col)->background().color(), QColor(0, 255, 255));
        }
    }
}

// The final total run statement by statement: a total column that matches no heading puts
// each failing statement to the operator after the row is appended; Ignore goes on with the
// next (the legend lands left of the missing column, in the last one) and Abort leaves the
// row as far as it was written. Names that match no heading leave no value: the error is
// put to the operator, and with Ignore the cell is formatted as zero.
TEST_F(GrillaTotales, TotalFinalSigueConIgnorarSentenciaPorSentencia)
{
    struct Caso
    {
        const char *nombre;
        const char *columna;
        const char *sumar;
        std::vector<int> respuestas;
        int leyenda; // column of "Saldo" in the final row; -1 none (counted from the end: -2)
        const char *gLeyendaTot; // the member after the run: its default only once written
        int total = -1; // the final total's column, when it has one
        const char *texto = "";
    };
    for (const Caso &c : {Caso{"sin columna, Ignorar", "NO ESTA", "", {5, 5, 5, 5}, -2, "Saldo"},
             Caso{"sin columna, Anular", "NO ESTA", "", {3}, -1, ""},
             Caso{"sin valores, Ignorar", "Debe", "NADA", {5}, 1, "Saldo", 2, "0,00"},
             Caso{"sin valores, Anular", "Debe", "NADA", {3}, -1, ""}}) {
        SCOPED_TRACE(c.nombre);
        QvDbGrid g;
        g.gTotalFinal = true;
        g.gOperacion = u"-"_s;
        g.gColumnaTotalF = QString::fromUtf8(c.columna);
        g.gCamposSum = QString::fromUtf8(c.sumar);
        for (int r : c.respuestas)
            guion_->MsgBox(static_cast<vb::Respuesta>(r));
        Cargar(g, {}, u"Debe,Haber"_s);
        EXPECT_FALSE(guion_->Pendientes());
        auto *m = g.MsFlexGrid;
        ASSERT_EQ(m->Rows(), 6) << "the final row is appended first";
        const int leyenda = c.leyenda == -2 ? m->Cols() - 1 : c.leyenda;
        for (int col = 0; col < m->Cols(); ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(m->TextMatrix(5, col),
                col == leyenda       ? u"Saldo"_s
                    : col == c.total ? QString::fromUtf8(c.texto)
                                     : QString());
        }
        EXPECT_EQ(g.gLeyendaTot, QString::fromUtf8(c.gLeyendaTot));
    }
}

// "/" divides in floating point: 0,11 / 1,6 is 0,06875 in exact decimals (0,0688 rounded
// half to even) but 0,068749999... in binary floating point, which rounds to 0,0687.
TEST_F(GrillaTotales, TotalFinalDivideEnComaFlotante)
{
    Sesion::Actual().gCantidadDecimales = u"4"_s;
    ASSERT_TRUE(
        sesion_.Bd().Ejecutar(u"INSERT INTO CTA (DETALLE, DEBE, HABER) VALUES ('d', 0.11, 1.6)"_s));
    QvDbGrid g;
    g.gTotalFinal = true;
    g.gCamposSum = u"Debe,Haber"_s;
    g.gOperacion = u"/"_s;
    g.gColumnaTotalF = u"Debe"_s;
    Cargar(g, u"WHERE DETALLE = 'd'"_s, {});
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(2, g.IndexColGrid(u"DEBE"_s, g.MsFlexGrid)), u"0,0687"_s);
}

} // namespace
