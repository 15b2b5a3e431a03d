#include "AperturaEscritorio.h"
#include "DialogosGuion.h"
#include "Dll_Display.h"
#include "ExportacionPlanilla.h"
#include "Lbf_CtrlDisplay.h"
#include "LecturaXlsx.h"
#include "ModExportarExcel.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The banner's third line read at every turn of the event loop while the banner shows:
// each new text is kept, and `cadaVuelta` sees the banner.
class MiraCartel
{
public:
    explicit MiraCartel(std::function<void(Lbf_CtrlDisplay &, const QStringList &)> cadaVuelta = {})
    {
        reloj_.setInterval(0);
        QObject::connect(&reloj_, &QTimer::timeout, [this, cadaVuelta] {
            Lbf_CtrlDisplay *v = Dll_Display::Compartido().Ventana();
            if (!v || !v->isVisible())
                return;
            const QString linea = v->LblCtrol[2]->text();
            if (!linea.isEmpty() && (vistos.isEmpty() || vistos.back() != linea))
                vistos << linea;
            if (cadaVuelta)
                cadaVuelta(*v, vistos);
        });
        reloj_.start();
    }
    void Parar() { reloj_.stop(); }

    QStringList vistos;

private:
    QTimer reloj_;
};

// A session on a fresh database, the files opened recorded instead of shown.
class Exportar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anterior_ = InstalarAbridorEscritorio([this](const QUrl &url) {
            abiertos_ << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override { InstalarAbridorEscritorio(anterior_); }
    clsAccesoDatos &bd() { return sesion_.Bd(); }
    QString Ruta(const QString &nombre) const { return dir_.filePath(nombre); }
    // The first sheet's cells of a written file.
    QJsonObject Celdas(const QString &ruta)
    {
        QString error;
        const QJsonObject libro = LeerXlsx(ruta, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        hoja_ = libro[u"hojas"_s].toArray().at(0).toObject();
        return hoja_[u"celdas"_s].toObject();
    }
    static QJsonObject Celda(const QJsonObject &celdas, const char *lugar)
    {
        return celdas[QString::fromLatin1(lugar)].toObject();
    }

    BaseDePrueba base_{false};
    SesionEnBase sesion_{base_};
    GuionDialogos guion_;
    QTemporaryDir dir_;
    QStringList abiertos_;
    QJsonObject hoja_;
    AbridorEscritorio anterior_;
};

TEST_F(Exportar, ListaTitulosEnLaFilaUnoYDatosDesdeLaTresSinColumnasOcultas)
{
    QTreeWidget lista;
    lista.setHeaderLabels({u"Cliente"_s, u"Oculta"_s, u"Importe"_s, u"Fecha"_s, u"Saldo"_s});
    lista.header()->setMinimumSectionSize(1);
    lista.setColumnWidth(0, 120);
    lista.setColumnWidth(1, 2); // 30 twips: a hidden column
    lista.setColumnWidth(2, 80);
    lista.setColumnWidth(3, 80);
    lista.setColumnWidth(4, 80);
    lista.header()->moveSection(4, 2); // Saldo shown before Importe
    auto fila = [&](const QStringList &textos, bool marcada) {
        auto *i = new QTreeWidgetItem(&lista, textos);
        i->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    };
    fila({u"00123"_s, u"x"_s, u"1.234,50"_s, u"01/02/2024"_s, u"-14.500,00"_s}, true);
    fila({u"GARCIA"_s, u"x"_s, u"0,00"_s, u"1/2/2024"_s, u"TOTALES"_s}, false);
    fila({u"PEREZ"_s, u"x"_s, u"-5"_s, u"31/12/2023 10:30"_s, u"7"_s}, true);

    const QString ruta
        = ExportarListViewAExcel(&lista, true, true, -1, -1, -1, Ruta(u"lista.xlsx"_s));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abiertos_, QStringList{ruta});
    const QJsonObject c = Celdas(ruta);
    EXPECT_EQ(Celda(c, "A1")[u"v"_s].toString(), u"Cliente"_s);
    EXPECT_EQ(Celda(c, "B1")[u"v"_s].toString(), u"Saldo"_s);
    EXPECT_EQ(Celda(c, "C1")[u"v"_s].toString(), u"Importe"_s);
    EXPECT_EQ(Celda(c, "D1")[u"v"_s].toString(), u"Fecha"_s);
    // The band spans one column more than the titles: blank, of width 0.
    EXPECT_EQ(Celda(c, "E1")[u"fondo"_s].toString(), u"FF0000FF"_s);
    EXPECT_TRUE(Celda(c, "E1")[u"v"_s].toString().isEmpty());
    EXPECT_EQ(hoja_[u"anchos"_s].toObject()[u"E"_s].toDouble(-1), 0.0);
    EXPECT_FALSE(c.contains(u"F1"_s));
    EXPECT_TRUE(Celda(c, "A1")[u"b"_s].toBool());
    EXPECT_EQ(Celda(c, "A1")[u"fondo"_s].toString(), u"FF0000FF"_s);
    EXPECT_EQ(Celda(c, "A1")[u"color"_s].toString(), u"FFFFFFFF"_s);
    EXPECT_FALSE(c.contains(u"A2"_s));
    // Checked rows only, from row 3; the first column is text, amounts numbers, dates dates.
    EXPECT_EQ(Celda(c, "A3")[u"v"_s].toString(), u"00123"_s);
    EXPECT_EQ(Celda(c, "A3")[u"t"_s].toString(), u"s"_s);
    EXPECT_EQ(Celda(c, "B3")[u"t"_s].toString(), u"n"_s);
    EXPECT_DOUBLE_EQ(Celda(c, "B3")[u"v"_s].toDouble(), -14500);
    EXPECT_DOUBLE_EQ(Celda(c, "C3")[u"v"_s].toDouble(), 1234.5);
    EXPECT_EQ(Celda(c, "C3")[u"f"_s].toString(), u"#,##0.00"_s);
    EXPECT_EQ(Celda(c, "D3")[u"t"_s].toString(), u"d"_s);
    EXPECT_EQ(Celda(c, "D3")[u"v"_s].toString(), u"2024-02-01T00:00:00"_s);
    EXPECT_EQ(Celda(c, "D3")[u"f"_s].toString(), u"dd/mm/yyyy"_s);
    EXPECT_EQ(Celda(c, "A4")[u"v"_s].toString(), u"PEREZ"_s);
    EXPECT_DOUBLE_EQ(Celda(c, "C4")[u"v"_s].toDouble(), -5);
    // A time of day in a date text is dropped: the date alone.
    EXPECT_EQ(Celda(c, "D4")[u"v"_s].toString(), u"2023-12-31T00:00:00"_s);
    EXPECT_EQ(Celda(c, "D4")[u"f"_s].toString(), u"dd/mm/yyyy"_s);
    EXPECT_FALSE(c.contains(u"A5"_s));
    EXPECT_TRUE(hoja_[u"apaisada"_s].toBool());
}

TEST_F(Exportar, GrillaDesdeLaFilaDosYTextosQueNoSonFechas)
{
    QTableWidget grilla(3, 3);
    grilla.setHorizontalHeaderLabels({u"COMPROBANTE"_s, u"OCULTA"_s, u"IMPORTE"_s});
    grilla.setColumnWidth(1, 0);
    const char *textos[4][3]
        = {{"FC 0001-00000125 A", "x", "1.234,50"}, {"TOTAL A RENDIR", "x", "-14.500,00"},
            {"1/2/2024", "x", "0,00"}, {"18/12/2026 14:05", "x", ""}};
    grilla.setRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col)
            grilla.setItem(r, col, new QTableWidgetItem(QString::fromUtf8(textos[r][col])));
    const QString ruta
        = ExportaExcelHFlexGrid(&grilla, true, {}, {}, -1, -1, -1, Ruta(u"g.xlsx"_s));
    ASSERT_FALSE(ruta.isEmpty());
    const QJsonObject c = Celdas(ruta);
    EXPECT_EQ(Celda(c, "A1")[u"v"_s].toString(), u"COMPROBANTE"_s);
    EXPECT_EQ(Celda(c, "B1")[u"v"_s].toString(), u"IMPORTE"_s);
    EXPECT_EQ(Celda(c, "A2")[u"v"_s].toString(), u"FC 0001-00000125 A"_s);
    EXPECT_DOUBLE_EQ(Celda(c, "B2")[u"v"_s].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(Celda(c, "B3")[u"v"_s].toDouble(), -14500);
    EXPECT_EQ(Celda(c, "B4")[u"t"_s].toString(), u"n"_s);
    EXPECT_DOUBLE_EQ(Celda(c, "B4")[u"v"_s].toDouble(), 0);
    EXPECT_EQ(Celda(c, "A4")[u"t"_s].toString(), u"s"_s); // first "/" at the second character
    EXPECT_EQ(Celda(c, "A5")[u"t"_s].toString(), u"d"_s);
    EXPECT_EQ(Celda(c, "A5")[u"v"_s].toString(), u"2026-12-18T00:00:00"_s);
}

TEST_F(Exportar, TituloYSubtituloCorrenLosDatosSinPerderFilas)
{
    TablaPantalla t;
    t.titulos = {u"A"_s, u"B"_s, u"C"_s};
    t.anchosTwips = {1440, 900, 900};
    t.filas = {{u"uno"_s, u"1"_s, u"2"_s}};
    const LibroXlsx libro
        = ExportacionPlanilla::LibroDeGrilla(t, u"Titulo"_s, u"Sub"_s, {}, QDate(2025, 9, 26));
    EXPECT_EQ(libro.CeldaEn(0, 0, 1).texto, u"Titulo"_s);
    EXPECT_EQ(libro.CeldaEn(0, 0, 2).texto, u"26/09"_s);
    EXPECT_EQ(libro.CeldaEn(0, 1, 0).texto, u"Sub"_s);
    EXPECT_EQ(libro.CeldaEn(0, 2, 0).texto, u"A"_s);
    EXPECT_EQ(libro.CeldaEn(0, 3, 0).texto, u"uno"_s);
    EXPECT_DOUBLE_EQ(libro.HojaEn(0).anchos.at(0), 16.0);
    struct Caso
    {
        int indice;
        QString letras;
    } casos[] = {{0, u"A"_s}, {25, u"Z"_s}, {26, u"AA"_s}, {51, u"AZ"_s}, {52, u"BA"_s}};
    for (const Caso &k : casos)
        EXPECT_EQ(ExportacionPlanilla::LetraColumnaExcel(k.indice), k.letras);
    EXPECT_THROW(ExportacionPlanilla::LetraColumnaExcel(-1), ErrorVB);
}

TEST_F(Exportar, ConsultaReglasDeValoresFranjasYTotales)
{
    ASSERT_TRUE(bd().Ejecutar(
        u"CREATE TABLE EXPO (ID INTEGER, CANT INTEGER, IMPORTE MONEY, CODIGO VARCHAR(10), "
        "FECHA DATETIME, FhUltimoCosto DATETIME, HORA VARCHAR(8), NOTA VARCHAR(20))"_s));
    ASSERT_TRUE(bd().Ejecutar(
        u"INSERT INTO EXPO VALUES (1, 25, 1234.5, '00123', '2025-09-26 00:00:00', "
        "'2025-01-02 08:15:00', '10:30:00', 'uno'), (2, 0, -7, '-7', '2025-09-26 14:05:09', NULL,"
        " NULL, '26/09/2025'), (3, 3, 0, '0', NULL, NULL, NULL, NULL)"_s));
    const QString ruta = Ruta(u"rs.xlsx"_s);
    const QString hecho = ExportarExcelPorRS(u"SELECT * FROM EXPO ORDER BY ID"_s, false, {}, {},
        ruta, nullptr, 0, u"CANT,IMPORTE,NOTA"_s);
    EXPECT_EQ(hecho, ruta);
    EXPECT_TRUE(abiertos_.isEmpty()) << "a file name saves without opening";
    const QJsonObject c = Celdas(ruta);
    // No ID column; titles on row 1, records from row 2.
    EXPECT_EQ(Celda(c, "A1")[u"v"_s].toString(), u"CANT"_s);
    EXPECT_EQ(Celda(c, "G1")[u"v"_s].toString(), u"NOTA"_s);
    EXPECT_FALSE(c.contains(u"H1"_s));
    auto ver = [&](const char *lugar, const char *tipo, const char *formato) {
        const QJsonObject x = Celda(c, lugar);
        EXPECT_EQ(x[u"t"_s].toString(), QString::fromLatin1(tipo)) << lugar;
        EXPECT_EQ(x[u"f"_s].toString(), QString::fromLatin1(formato)) << lugar;
        return x[u"v"_s];
    };
    EXPECT_EQ(ver("A2", "n", "General").toDouble(), 25);
    EXPECT_EQ(ver("B2", "n", "#,##0.00").toDouble(), 1234.5);
    EXPECT_EQ(ver("C2", "s", "@").toString(), u"00123"_s);
    EXPECT_EQ(ver("D2", "d", "dd/mm/yyyy").toString(), u"2025-09-26T00:00:00"_s);
    // The field "FhUltimoCosto" gives its date alone.
    EXPECT_EQ(ver("E2", "d", "dd/mm/yyyy").toString(), u"2025-01-02T00:00:00"_s);
    EXPECT_EQ(ver("F2", "d", "hh:mm:ss").toString().right(8), u"10:30:00"_s);
    // A zero is its text, with no number format.
    EXPECT_EQ(ver("A3", "s", "General").toString(), u"0"_s);
    EXPECT_EQ(ver("B3", "n", "#,##0.00").toDouble(), -7);
    EXPECT_EQ(ver("C3", "s", "@").toString(), u"-7"_s);
    // A date with a time of day is written as its time.
    EXPECT_EQ(ver("D3", "d", "hh:mm:ss").toString(), u"14:05:09"_s);
    EXPECT_EQ(ver("G3", "d", "dd/mm/yyyy").toString(), u"2025-09-26T00:00:00"_s);
    EXPECT_EQ(ver("B4", "s", "General").toString(), u"0"_s);
    EXPECT_EQ(ver("C4", "s", "General").toString(), u"0"_s);
    EXPECT_EQ(Celda(c, "E3")[u"f"_s].toString(), u"@"_s) << "a null keeps its type's format";
    // Stripes on the odd sheet rows.
    EXPECT_TRUE(Celda(c, "A2")[u"fondo"_s].isNull());
    EXPECT_EQ(Celda(c, "A3")[u"fondo"_s].toString(), u"FFC0C0C0"_s);
    EXPECT_TRUE(Celda(c, "A4")[u"fondo"_s].isNull());
    // Totals from the first record's row, in bold; a name that is no exported field or
    // differs in case gets none.
    EXPECT_EQ(ver("A5", "f", "#,##0.00").toString(), u"=SUM(A2:A4)"_s);
    EXPECT_EQ(Celda(c, "B5")[u"v"_s].toString(), u"=SUM(B2:B4)"_s);
    EXPECT_TRUE(Celda(c, "B5")[u"b"_s].toBool());
    EXPECT_EQ(Celda(c, "G5")[u"v"_s].toString(), u"=SUM(G2:G4)"_s);
    EXPECT_FALSE(c.contains(u"C5"_s));
}

TEST_F(Exportar, SinFilasOCarpetaSinPermisoAvisanYNoDejanArchivo)
{
    ASSERT_TRUE(bd().Ejecutar(u"CREATE TABLE VACIA (ID INTEGER, NOMBRE VARCHAR(10))"_s));
    const QString vieja = Ruta(u"vieja.xlsx"_s);
    {
        QFile f(vieja);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    guion_->MsgBox(vb::OK, u"No hay datos para exportar."_s);
    EXPECT_TRUE(ExportarExcelPorRS(u"SELECT * FROM VACIA"_s, false, {}, {}, vieja, nullptr, 0, {})
                    .isEmpty());
    QFile f(vieja);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior")) << "an older file stays as it was";

    ASSERT_TRUE(bd().Ejecutar(u"INSERT INTO VACIA VALUES (1, 'uno')"_s));
    // A folder that is a file.
    guion_->MsgBox(vb::OK, u"no existe"_s);
    EXPECT_TRUE(ExportarExcelPorRS(
        u"SELECT * FROM VACIA"_s, false, {}, {}, vieja + u"/x.xlsx"_s, nullptr, 0, {})
                    .isEmpty());
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"vieja.xlsx"_s});
    const QString cerrada = dir_.filePath(u"cerrada"_s);
    ASSERT_TRUE(QDir().mkpath(cerrada));
    QFile::setPermissions(cerrada, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(cerrada).isWritable())
        GTEST_SKIP() << "running as a user that writes anywhere";
    guion_->MsgBox(vb::OK, u"No se puede escribir en la carpeta"_s);
    EXPECT_TRUE(ExportarExcelPorRS(
        u"SELECT * FROM VACIA"_s, false, {}, {}, cerrada + u"/x.xlsx"_s, nullptr, 0, {})
                    .isEmpty());
    EXPECT_TRUE(QDir(cerrada).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(
        cerrada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Exportar, GuardarEnUnaCarpetaQueNoExisteNoDejaNada)
{
    LibroXlsx libro;
    libro.AgregarHoja();
    libro.EscribirTexto(0, 0, 0, u"x"_s);
    QString error;
    EXPECT_FALSE(libro.Guardar(Ruta(u"no/existe/a.xlsx"_s), &error));
    EXPECT_TRUE(error.contains(u"no existe"_s)) << error.toStdString();
    ASSERT_TRUE(libro.Guardar(Ruta(u"a.xlsx"_s), &error));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.xlsx"_s});
}

// A preview shows the workbook and writes nothing under the name given: an older file of
// that name stays as it was.
TEST_F(Exportar, VistaPreviaConNombreMuestraYNoGuarda)
{
    ASSERT_TRUE(bd().Ejecutar(u"CREATE TABLE UNA (ID INTEGER, NOMBRE VARCHAR(10))"_s));
    ASSERT_TRUE(bd().Ejecutar(u"INSERT INTO UNA VALUES (1, 'uno')"_s));
    const QString vieja = Ruta(u"vieja.xlsx"_s);
    {
        QFile f(vieja);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const QString mostrada
        = ExportarExcelPorRS(u"SELECT * FROM UNA"_s, true, {}, {}, vieja, nullptr, 0, {});
    ASSERT_FALSE(mostrada.isEmpty());
    EXPECT_NE(mostrada, vieja);
    EXPECT_EQ(abiertos_, QStringList{mostrada});
    EXPECT_EQ(Celda(Celdas(mostrada), "A2")[u"v"_s].toString(), u"uno"_s);
    QFile f(vieja);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
}

// The banner's cancel stops the records where they are: what was written goes out, without
// the totals; a list and a grid show the banner without a cancel button while they go out.
TEST_F(Exportar, CancelarLaExportacionDejaLoEscritoYSinTotales)
{
    ASSERT_TRUE(bd().Ejecutar(
        u"CREATE TABLE MUCHAS (ID INTEGER, CANT INTEGER, NOTA VARCHAR(10)); WITH RECURSIVE "
        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) INSERT INTO MUCHAS "
        "SELECT i, i, 'n' || i FROM n"_s));
    auto &cartel = Dll_Display::Compartido();
    // The banner's count is read at every turn of the event loop; cancel is pressed as soon
    // as it names the second record, whose first cell is being written.
    MiraCartel mirar([](Lbf_CtrlDisplay &v, const QStringList &vistos) {
        EXPECT_TRUE(v.CmdDisplayCancelar->isVisibleTo(&v));
        if (vistos.size() == 2 && vistos.back() == u"4 de 250"_s
            && v.LblCtrol[2]->text() == vistos.back())
            v.CmdDisplayCancelar->click();
    });
    const QString ruta = Ruta(u"cancelada.xlsx"_s);
    ASSERT_EQ(ExportarExcelPorRS(u"SELECT * FROM MUCHAS ORDER BY ID"_s, false, u"Titulo"_s,
                  u"Sub"_s, ruta, nullptr, 0, u"CANT"_s),
        ruta);
    mirar.Parar();
    const QStringList &vistos = mirar.vistos;
    // Under a title and a subtitle the column titles are on row 3: the count shows the
    // record's sheet row minus one, from "3 de 250" for the first record.
    ASSERT_GE(vistos.size(), 2);
    EXPECT_EQ(vistos[0], u"3 de 250"_s);
    EXPECT_EQ(vistos[1], u"4 de 250"_s);
    const QJsonObject c = Celdas(ruta);
    EXPECT_EQ(Celda(c, "A4")[u"v"_s].toDouble(), 1);
    EXPECT_EQ(Celda(c, "B4")[u"v"_s].toString(), u"n1"_s);
    // The cancel is read after each cell: the second record stops after its first cell.
    EXPECT_EQ(Celda(c, "A5")[u"v"_s].toDouble(), 2);
    EXPECT_FALSE(c.contains(u"B5"_s));
    EXPECT_FALSE(c.contains(u"A6"_s)) << "no more records and no totals";
    EXPECT_FALSE(cartel.Ventana() && cartel.Ventana()->isVisible());

    QTreeWidget lista;
    lista.setHeaderLabels({u"Cliente"_s, u"Saldo"_s});
    new QTreeWidgetItem(&lista, {u"GARCIA"_s, u"10,00"_s});
    bool visto = false;
    QTimer::singleShot(0, [&] {
        visto = cartel.Ventana() && cartel.Ventana()->isVisible()
            && !cartel.Ventana()->CmdDisplayCancelar->isVisibleTo(cartel.Ventana());
    });
    ASSERT_FALSE(
        ExportarListViewAExcel(&lista, true, false, -1, -1, -1, Ruta(u"l.xlsx"_s)).isEmpty());
    EXPECT_TRUE(visto) << "the banner, without its cancel button";
    EXPECT_FALSE(cartel.Ventana() && cartel.Ventana()->isVisible());
}

// The list's banner names each exported item by its text in the list's last column, hidden
// or moved; a list of one column names none.
TEST_F(Exportar, CartelDeLaListaMuestraSuUltimaColumna)
{
    struct Caso
    {
        QStringList titulos;
        bool ocultaYMovida;
        QStringList vistos;
    };
    for (const Caso &c : {Caso{{u"Cliente"_s, u"Saldo"_s, u"Nota"_s}, true, {u"n1"_s, u"n2"_s}},
             Caso{{u"Cliente"_s}, false, {}}}) {
        SCOPED_TRACE(c.titulos.join(u","_s).toStdString());
        QTreeWidget lista;
        lista.setHeaderLabels(c.titulos);
        if (c.ocultaYMovida) {
            lista.header()->moveSection(2, 0);
            lista.setColumnHidden(2, true);
        }
        for (const QString &n : {u"1"_s, u"2"_s}) {
            QStringList textos;
            for (const QString &t : c.titulos)
                textos << u" "_s + t.left(1).toLower() + n + u" "_s;
            new QTreeWidgetItem(&lista, textos);
        }
        MiraCartel mirar;
        ASSERT_FALSE(
            ExportarListViewAExcel(&lista, false, false, -1, -1, -1, Ruta(u"c.xlsx"_s)).isEmpty());
        mirar.Parar();
        EXPECT_EQ(mirar.vistos, c.vistos);
    }
}

// Given a picture box, the module's export draws its progress there instead of opening the
// banner: the title, the records read and the count; there is no cancel in that mode.
TEST_F(Exportar, ConCuadroElAvanceSeDibujaEnElSinCartel)
{
    ASSERT_TRUE(bd().Ejecutar(u"CREATE TABLE DOS (ID INTEGER, NOTA VARCHAR(10)); "
                              "INSERT INTO DOS VALUES (1, 'a'), (2, 'b')"_s));
    auto &cartel = Dll_Display::Compartido();
    QLabel cuadro;
    cuadro.resize(300, 20);
    bool cartelVisto = false;
    QTimer mirar;
    mirar.setInterval(0);
    QObject::connect(&mirar, &QTimer::timeout,
        [&] { cartelVisto = cartelVisto || (cartel.Ventana() && cartel.Ventana()->isVisible()); });
    mirar.start();
    const QString ruta = Ruta(u"cuadro.xlsx"_s);
    ASSERT_EQ(ExportarExcelPorRS(
                  u"SELECT * FROM DOS ORDER BY ID"_s, false, u"Notas"_s, {}, ruta, &cuadro, 0, {}),
        ruta);
    mirar.stop();
    EXPECT_FALSE(cartelVisto) << "no banner";
    EXPECT_FALSE(cuadro.pixmap().isNull()) << "drawn on the picture box";
    EXPECT_EQ(LeyendaLeidos(u"Notas"_s, 2, 2), u"Notas Leidos: 2 DE 2 Avance: "_s);
    EXPECT_EQ(Celda(Celdas(ruta), "A4")[u"v"_s].toString(), u"b"_s);
}

} // namespace
