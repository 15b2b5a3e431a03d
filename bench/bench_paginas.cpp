// A voucher's detail and drill-down pages as the operator waits for them, for a customer with
// few vouchers and for one with many, in the same run.
//
//   bench_paginas [small] [large]      (1000 and 100000 vouchers by default)
//
// Two demo databases get a customer with that many invoices, each paid by a receipt applied
// to it (its MV_APLICACION row, with both voucher ids, as the recording writes them). On
// each, for the invoice in the middle and its receipt, three pages are written as the
// windows write them: the invoice's detail page, its drill-down page (with the customer's
// account) and the receipt's drill-down page; each figure is the median of the runs after a
// warm-up. Prints every page's time on both, the ratio large/small of the invoice's two
// pages together, `razón páginas 100000/1000` (with the sizes given), and that of the
// receipt's page, `razón página del recibo 100000/1000`.

#include "DetalleComprobanteHtml.h"
#include "EntornoBench.h"
#include "FuncionesSqlite.h"
#include "ReciboDetalleHtml.h"
#include "Sesion.h"
#include "ViajeBench.h"
#include "clsConsCptesVtas.h"
#include "clsCtrlDiff_HTM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <string>

using namespace bench;

namespace {

// n invoices FC 0005-00000001A ... of customer 1130001, each with its receipt CBCT
// 0005-0000000nX applied to it.
bool GenerarCliente(const QString &archivo, int n)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    RegistrarFuncionesQV(db);
    const std::string serie = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < "
        + std::to_string(n) + ") ";
    const std::string cabecera
        = "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, "
          "FECHA, CUENTA, NOMBRE, IMPORTE, UNEGOCIO, ANULADO) ";
    bool ok = Sql(db, "BEGIN") == SQLITE_OK;
    ok = ok
        && Sql(db,
               serie + cabecera
                   + "SELECT 'FC  ', '0005' || printf('%08d', i) || 'A', 0, '0005', printf('%08d', "
                     "i), 'A', '2025-03-01 00:00:00', '1130001', 'CLIENTE 1130001', 100, '   1', "
                     "0 FROM n")
            == SQLITE_OK;
    ok = ok
        && Sql(db,
               serie + cabecera
                   + "SELECT 'CBCT', '0005' || printf('%08d', i) || 'X', 0, '0005', printf('%08d', "
                     "i), 'X', '2025-03-02 00:00:00', '1130001', 'CLIENTE 1130001', 100, '   1', "
                     "0 FROM n")
            == SQLITE_OK;
    ok = ok
        && Sql(db,
               serie
                   + "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, "
                     "IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                     "IDCOMPROBANTE_ORIGEN, IMPORTE, UNEGOCIO, TC_PRINT, IDCOMPROBANTE_PRINT) "
                     "SELECT '1130001', 'CBCT', '0005', printf('%08d', i), 'X', '0005' || "
                     "printf('%08d', i) || 'X', 'FC', '0005', printf('%08d', i), 'A', '0005' || "
                     "printf('%08d', i) || 'A', 100, '   1', 'CBCT', '0005' || printf('%08d', i) "
                     "|| 'X' FROM n")
            == SQLITE_OK;
    ok = ok && Sql(db, "COMMIT") == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

constexpr int Paginas = 3;
const char *const NombresPaginas[Paginas]
    = {"detalle de la factura", "desglose de la factura", "desglose del recibo"};

// The medians of the three pages on a fresh database with a customer of n vouchers, in
// milliseconds; false when the database could not be made.
bool MedirPaginas(int n, int corridas, std::array<double, Paginas> &ms)
{
    QTemporaryDir carpeta;
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !GenerarCliente(archivo, n) || !ConectarSesionBench(archivo))
        return false;
    const QString numero = QStringLiteral("%1").arg(n / 2, 8, 10, QLatin1Char('0'));
    const QString s = QStringLiteral("0005");
    const clsConsCptesVtas estiloDetalle;
    const clsCtrlDiff_HTM estiloDesglose;
    DetalleComprobanteHtml detalle(estiloDetalle);
    DetalleComprobanteHtml desglose([&](const QDate &fecha) {
        return estiloDesglose.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, fecha);
    });
    ReciboDetalleHtml recibo(estiloDesglose);
    const QString ruta = carpeta.filePath(QStringLiteral("pagina.htm"));
    const std::array<std::function<void()>, Paginas> escribir = {
        [&] {
            detalle.GenerarDetalleComprobante(
                ruta, QStringLiteral("FC"), s, numero, QStringLiteral("A"), true);
        },
        [&] {
            desglose.GenerarPagina(ruta, QStringLiteral("FC"), s, numero, QStringLiteral("A"), true,
                QStringLiteral("1130001"));
        },
        [&] {
            recibo.GenerarPagina(
                ruta, QStringLiteral("CBCT"), s, numero, QStringLiteral("X"), true);
        },
    };
    for (int p = 0; p < Paginas; ++p) {
        escribir[p](); // warm-up
        std::vector<double> tiempos;
        for (int i = 0; i < corridas; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            escribir[p]();
            tiempos.push_back(reloj.nsecsElapsed() / 1e6);
        }
        ms[p] = Mediana(tiempos);
    }
    if (!detalle.Encontrado() || !recibo.Encontrado())
        std::fprintf(stderr, "no se encontró la factura o el recibo %s\n", qPrintable(numero));
    Sesion::Reiniciar();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    const int chico = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;
    const int grande = argc > 2 ? std::max(2, std::atoi(argv[2])) : 100000;
    InstalarDialogos(std::make_unique<DialogosMudos>());
    std::array<double, Paginas> msChico{}, msGrande{};
    if (!MedirPaginas(chico, 9, msChico) || !MedirPaginas(grande, 9, msGrande))
        return 1;
    std::printf(
        "Páginas de un cliente con %d y con %d comprobantes (mediana de 9):\n", chico, grande);
    for (int p = 0; p < Paginas; ++p)
        std::printf("  %-24s %8.2f ms   %8.2f ms   razón %.2f\n", NombresPaginas[p], msChico[p],
            msGrande[p], msChico[p] > 0 ? msGrande[p] / msChico[p] : 0.0);
    // The invoice's detail and drill-down pages together, and the receipt's page.
    const double chicas = msChico[0] + msChico[1], grandes = msGrande[0] + msGrande[1];
    std::printf("razón páginas %d/%d: %.2f\n", grande, chico, chicas > 0 ? grandes / chicas : 0.0);
    std::printf("razón página del recibo %d/%d: %.2f\n", grande, chico,
        msChico[2] > 0 ? msGrande[2] / msChico[2] : 0.0);
    return 0;
}
