#include "BaseTotales.h"

#include "ServicioDialogos.h"
#include "TotalizacionComprobante.h"

#include <cstring>
#include <memory>

namespace {

using Celdas = std::vector<std::pair<int, const char *>>;
using Importes = TotalizacionComprobante::Importes;

class PercepcionesPrueba : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        GrabaDfg(QStringLiteral("AGENTEDERETENCION"), QStringLiteral("SI"));
        GrabaDfg(QStringLiteral("AGENTEDERETENCIONGAN"), QStringLiteral("SI"));
        Ejecutar(QStringLiteral(
            "INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, PERCEPCION, MINIMONOIMPONIBLE, "
            "CIVA_EXCLUIR3) VALUES ('   1', 3, 1000, NULL), ('   2', 3, 0, '1'), "
            "('   3', 0, 0, NULL), ('   4', 3, 5000, NULL), ('   5', 3, 0, NULL), "
            "('   6', 2, 0, NULL)"));
    }
    static Importes Pasadas(
        clsTotales &t, RejillaTexto &otros, const char *percIVA, const char *percIB = "")
    {
        t.FrmMvVTotales = CrearPantallaTotales();
        TotalizacionComprobante::Argumentos a;
        a.otros = &otros;
        a.idPercIVA = QString::fromLatin1(percIVA);
        a.idPercIB = QString::fromLatin1(percIB);
        TotalizacionComprobante z(t, a);
        Importes i;
        z.SumarOtrosConceptos(i);
        z.Percepciones(i);
        return i;
    }
};

TEST_F(PercepcionesPrueba, PercepcionesConSuMinimo)
{
    struct Caso
    {
        const char *nombre;
        std::vector<Celdas> filas;
        const char *percIVA;
        const char *percIB;
        const char *iva;
        const char *ib;
        const char *porcentajeIVA;
    };
    const Caso casos[] = {
        {"sobre el minimo", {{{0, "C"}, {1, "2000"}}}, "1", "", "60", "0", "3"},
        {"en el minimo", {{{0, "C"}, {1, "1000"}}}, "1", "", "0", "0", "0"},
        {"nota de credito", {{{0, "C"}, {1, "-2000"}}}, "1", "", "-60", "0", "3"},
        {"recargo de tarjeta", {{{0, "C"}, {1, "2000"}}, {{1, "100"}, {3, "43101"}}}, "1", "", "57",
            "0", "3"},
        {"excluida", {{{0, "C"}, {1, "2000"}}}, "2", "", "0", "0", "3"},
        {"ingresos brutos", {{{0, "C"}, {1, "1000"}}}, "", "6", "0", "20", "0"},
        // Each perception against its own minimum: the gross-income lines typed by hand
        // stay although the VAT regime's minimum is not reached.
        {"minimo propio", {{{0, "C"}, {1, "3000"}}, {{0, "P"}, {1, "12"}, {4, "RB"}}}, "4", "3",
            "0", "12", "0"},
    };
    for (const Caso &c : casos) {
        clsTotales t;
        RejillaMemoria otros = Rejilla(c.filas);
        const Importes i = Pasadas(t, otros, c.percIVA, c.percIB);
        EXPECT_EQ(i.percepcionIVA, M(c.iva)) << c.nombre;
        EXPECT_EQ(i.percepcionIB, M(c.ib)) << c.nombre;
        EXPECT_EQ(t.mPorcentajeRetIVA, M(c.porcentajeIVA)) << c.nombre;
    }
}

TEST_F(PercepcionesPrueba, PreciosFinalesRecalculanDesdeElTotal)
{
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
    clsTotales t;
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}}, {{0, "E"}, {1, "3"}, {6, "-1"}}});
    const Importes i = Pasadas(t, otros, "5");
    EXPECT_EQ(t.mTotal, M("124"));
    EXPECT_EQ(i.netoGravado, M("100"));
    EXPECT_EQ(i.iva, M("21"));
    EXPECT_EQ(i.ivaTasa[0], M("21"));
    EXPECT_EQ(i.percepcionIVA, M("3"));
}

// Final prices with a gross-income perception of 2 %: the taxed net comes from the total
// without the internal taxes, or, when the voucher's branch is the revenue office's point of
// sale, without the internal taxes with the perception on them, which then bear it too.
TEST_F(PercepcionesPrueba, IngresosBrutosConPreciosFinales)
{
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
    // 100 taxed at 21 with 10 of internal taxes, and 2 exempt: a total of 133.
    RejillaMemoria articulos
        = Rejilla({{{0, "A"}, {8, "1"}, {16, "131"}, {19, "100"}, {35, "21"}, {42, "10"}},
            {{0, "E"}, {8, "1"}, {16, "2"}, {18, "1"}, {19, "2"}}});
    struct Caso
    {
        const char *nombre, *sucursal, *rentas, *neto, *ib;
    };
    // The branch and the setting are compared as four digits each, rounded half away from
    // zero, the minus sign before the zeros.
    const Caso casos[] = {
        {"otro punto de venta", "2", "1", "100", "2"},
        // (133 - 1.02 x 10) / 1.23 and 2 % of it with the internal taxes.
        {"punto de venta de rentas", "0001", "1", "99.8374", "2.2"},
        {"medio se redondea hacia arriba", "0,5", "1", "99.8374", "2.2"},
        {"negativo con su signo delante", "-1", "-0001", "99.8374", "2.2"},
        {"el signo cuenta", "-1", "1", "100", "2"},
        // No setting reads as one blank, which is not the empty branch.
        {"sin punto de venta de rentas", "", nullptr, "100", "2"},
    };
    for (const Caso &c : casos) {
        if (c.rentas)
            GrabaDfg(QStringLiteral("PuntoVentaRentas"), QString::fromLatin1(c.rentas));
        else
            Ejecutar(
                QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PuntoVentaRentas'"));
        clsTotales t;
        t.FrmMvVTotales = CrearPantallaTotales();
        TotalizacionComprobante::Argumentos a;
        a.articulos = &articulos;
        a.idPercIB = QStringLiteral("6");
        a.sucursal = QString::fromLatin1(c.sucursal);
        TotalizacionComprobante z(t, a);
        Importes i;
        z.SumarArticulos(i);
        z.Percepciones(i);
        EXPECT_EQ(t.mTotal, M("133")) << c.nombre;
        EXPECT_EQ(i.netoGravado, M(c.neto)) << c.nombre;
        EXPECT_EQ(i.netoTasa[0], M(c.neto)) << c.nombre;
        EXPECT_EQ(i.percepcionIB, M(c.ib)) << c.nombre;
        EXPECT_EQ(t.mPorcentajeRetIB, M("2")) << c.nombre;
    }
    // With the perception already in the final prices of that point of sale nothing is
    // recomputed.
    GrabaDfg(QStringLiteral("PuntoVentaRentas"), QStringLiteral("1"));
    GrabaDfg(QStringLiteral("PreciosFinalesPerc"), QStringLiteral("SI"));
    clsTotales t;
    t.FrmMvVTotales = CrearPantallaTotales();
    TotalizacionComprobante::Argumentos a;
    a.articulos = &articulos;
    a.idPercIB = QStringLiteral("6");
    a.sucursal = QStringLiteral("1");
    TotalizacionComprobante z(t, a);
    Importes i;
    z.SumarArticulos(i);
    z.Percepciones(i);
    EXPECT_EQ(i.netoGravado, M("100"));
    EXPECT_EQ(i.percepcionIB, M("2.2"));

    // The silent totals pass no branch; with no revenue point of sale set the perception
    // comes out of the final price: one "B" line at 121 totals 121.
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("NO"));
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PuntoVentaRentas'"));
    clsTotales silencioso;
    RejillaMemoria linea = Rejilla({{{0, "A"}, {8, "1"}, {16, "121"}, {19, "100"}, {35, "21"}}});
    EXPECT_EQ(silencioso.ObtieneImporte(nullptr, &linea, nullptr, 1, QStringLiteral("B"),
                  QStringLiteral("6"), {}, false, false, false),
        M("121"));
    EXPECT_EQ(silencioso.mNetoGravado, M("98,374"));
}

// A statement of the perceptions that fails and is ignored is passed over alone: the
// perception is still added and its rate kept (VAT 3 % on 2000 with a minimum of 1000, gross
// income 2 % with none), the other perception still computed.
TEST_F(PercepcionesPrueba, IgnorarPasaSoloLaSentenciaQueFalla)
{
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "2000"}}});
    struct Caso
    {
        const char *columna; // dropped from the perceptions' table, on top of the ones before
        int errores;
        const char *total;
    };
    const Caso casos[] = {
        // The exclusion is read for the VAT perception only: it is not excluded.
        {"CIVA_Excluir3", 1, "2520"},
        // No minimum read: each perception applies from 0.
        {"MinimoNoImponible", 3, "2520"},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("ALTER TABLE V_TA_PERCEPCION DROP COLUMN %1")
                     .arg(QString::fromLatin1(c.columna)));
        for (int i = 0; i < c.errores; ++i)
            dialogos->MsgBox(vb::Ignore, QStringLiteral("elemento"));
        clsTotales t;
        EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, &otros, 1, QStringLiteral("A"),
                      QStringLiteral("6"), QStringLiteral("1"), false, false, false),
            M(c.total))
            << c.columna;
        EXPECT_FALSE(dialogos->Pendientes()) << c.columna;
        EXPECT_EQ(t.mPorcentajeRetIVA, M("3")) << c.columna;
        EXPECT_EQ(t.mPorcentajeRetIB, M("2")) << c.columna;
    }
    // Without the table each perception's read fails, and so does the look at the row it
    // did not open: no perception and no rate, the voucher's own total.
    Ejecutar(QStringLiteral("DROP TABLE V_TA_PERCEPCION"));
    for (int i = 0; i < 2; ++i) {
        dialogos->MsgBox(vb::Ignore, QStringLiteral("V_Ta_Percepcion"));
        dialogos->MsgBox(vb::Ignore, QStringLiteral("objeto está cerrado"));
    }
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, &otros, 1, QStringLiteral("A"),
                  QStringLiteral("6"), QStringLiteral("1"), false, false, false),
        M("2420"));
    EXPECT_FALSE(dialogos->Pendientes());
    EXPECT_EQ(t.mPorcentajeRetIVA, Moneda());
    EXPECT_EQ(t.mPorcentajeRetIB, Moneda());
}

// The recomputation from a final-price total is one step: a VAT perception of -121 % makes it
// divide by zero, and Ignore (or Retry, then Ignore) leaves the taxed net, its VAT and its
// slot as the lines gave them, never a net of 0 under a total of 121.
TEST_F(PercepcionesPrueba, RecalculoDesdeElTotalEsUnSoloPaso)
{
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
    Ejecutar(QStringLiteral("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, PERCEPCION, "
                            "MINIMONOIMPONIBLE) VALUES ('   7', -121, 0)"));
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}}});
    for (const std::vector<int> &respuestas :
        {std::vector<int>{vb::Ignore}, std::vector<int>{vb::Retry, vb::Ignore}}) {
        for (const int respuesta : respuestas)
            dialogos->MsgBox(respuesta, QStringLiteral("Desbordamiento"));
        clsTotales t;
        EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, &otros, 1, QStringLiteral("A"), {},
                      QStringLiteral("7"), false, false, false),
            M("121"));
        EXPECT_FALSE(dialogos->Pendientes());
        EXPECT_EQ(t.mNetoGravado, M("100"));
        EXPECT_EQ(t.mPorcentajeRetIVA, M("-121"));
        EXPECT_EQ(t.mAlicIVA, QStringLiteral("21,00"));
    }
}

TEST_F(PercepcionesPrueba, SinAgenteOProveedorNoHayPercepcion)
{
    RejillaMemoria otros
        = Rejilla({{{0, "C"}, {1, "2000"}}, {{0, "P"}, {1, "1,23456"}, {4, "RI"}}});
    clsTotales proveedor;
    proveedor.mEsProveedores = true;
    EXPECT_EQ(Pasadas(proveedor, otros, "1").percepcionIVA, M("1,2346"));
    GrabaDfg(QStringLiteral("AGENTEDERETENCIONGAN"), QStringLiteral("NO"));
    clsTotales t;
    EXPECT_EQ(Pasadas(t, otros, "1").percepcionIVA, M("1,23"));
}

class TraspasoPrueba : public PercepcionesPrueba
{
protected:
    void SetUp() override
    {
        PercepcionesPrueba::SetUp();
        fabrica.Instalar();
    }
    void Totalizar(clsTotales &t, RejillaTexto *otros, bool muestra, const char *letra = "A",
        bool tarjeta = false, const QString &proveedor = QStringLiteral("NOENVIADO"),
        const QString &condicion = {})
    {
        t.Totalizar(nullptr, nullptr, otros, 5, QString::fromLatin1(letra), false, false, false,
            muestra, proveedor, condicion, false, {}, {}, manual, {}, {}, tarjeta);
    }
    // The VAT book row of FC 0001-00000012 A of `proveedor` and its discounts for purchase
    // condition "2", written with the untaxed net and the second percentage given (SQL
    // literals), the discounts switched on; the record then made is that voucher under
    // modification.
    void LibroYDescuentos(const QString &proveedor, const char *netoNoGravado, const char *dto2)
    {
        GrabaDfg(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
        const QString cuenta = QString(proveedor).replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral(
            "INSERT INTO LIBROIVACOMPRAS (CUENTA, TC, SUCURSAL, NUMERO, LETRA, LIVA_TOTAL, "
            "LIVA_IMPNETOGRAV, LIVA_IMPNETONGRAV, LIVA_ALICIVA, LIVA_ALICIVA2, LIVA_ALICIVA3, "
            "LIVA_IMPIVA, LIVA_IMPIVA2, LIVA_IMPIVA3, LIVA_ALICIVAREC, LIVA_IMPIVAREC, "
            "LIVA_EXENTO, LIVA_RET_IBTOS, LIVA_RET_PERC) VALUES ('%1', 'FC', '   1', '00000012', "
            "'A', 1, 1000, %2, '21', '10,5', '', 210, 0, 0, '', 0, 7, 30, 15)")
                     .arg(cuenta, QString::fromLatin1(netoNoGravado)));
        Ejecutar(QStringLiteral("INSERT INTO C_PROVEEDORES_CCOMPRA VALUES ('%1', '   2', "
                                "12.345678, %2, 2, 3, 4)")
                     .arg(cuenta, QString::fromLatin1(dto2)));
        compra = std::make_unique<clsTotales>();
        compra->mEsProveedores = compra->mEsModificacion = true;
        compra->mProveedor = proveedor;
        compra->mTc = QStringLiteral("FC");
        compra->mSucursal = QStringLiteral("   1");
        compra->mNumero = QStringLiteral("00000012");
        compra->mLetra = QStringLiteral("A");
    }
    std::unique_ptr<clsTotales> compra;
    InstalaPantallaFalsa fabrica;
    PantallaFalsa &s = *fabrica.pantalla;
    bool manual = false;
};

TEST_F(TraspasoPrueba, ValoresEntregadosYRedondeoPorLetra)
{
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "10,1234"}, {6, "-1"}}});
    for (const auto &[letra, parcial] : {std::pair("B", "10.1234"), std::pair("A", "10,12")}) {
        clsTotales t;
        t.mCotizacion = M("1234.5");
        t.mTotalCobrarComanda = M("-5");
        Totalizar(t, &otros, false, letra);
        EXPECT_EQ(s.pParcial, M(parcial)) << letra;
        EXPECT_EQ(s.pNetoNoGravado, M(parcial)) << letra;
        EXPECT_EQ(s.pCotizacion, M("1234.5"));
        EXPECT_EQ(s.pTotalCobrarComanda, Moneda());
        EXPECT_EQ(s.pCondicionIVA, QStringLiteral("5"));
        EXPECT_EQ(s.llamadas.back(), QStringLiteral("ObtieneTotales"));
        // Computed silently: accepted and released even with payments.
        EXPECT_TRUE(t.aceptar);
        EXPECT_FALSE(t.FrmMvVTotales);
    }
}

TEST_F(TraspasoPrueba, AceptarCancelarYPagos)
{
    Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET V_DESCUENTOS = 0 WHERE NOMBRE = 'DEMO'"));
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}}});

    clsTotales t;
    t.mSubtotal = M("7");
    t.mTotalCobrarComanda = M("-5");
    s.aceptaAlMostrar = false;
    Totalizar(t, &otros, true);
    EXPECT_EQ(s.comandaAlMostrar, M("-5"));
    EXPECT_EQ(s.totalAlMostrar, M("-5"));
    EXPECT_FALSE(t.aceptar);
    EXPECT_EQ(t.mSubtotal, M("7"));
    EXPECT_EQ(s.llamadas.back(), QStringLiteral("Descargar"));
    EXPECT_FALSE(t.FrmMvVTotales);
    EXPECT_FALSE(s.habilitados.at(QStringLiteral("PorcentDescuento")));
    EXPECT_EQ(s.habilitados.size(), 5u);

    s.aceptaAlMostrar = true;
    s.cargaPagos = true;
    s.llamadas.clear();
    Totalizar(t, &otros, true);
    EXPECT_TRUE(t.aceptar);
    EXPECT_EQ(t.mSubtotal, M("100"));
    EXPECT_EQ(t.mImporteIVA, M("21"));
    EXPECT_EQ(t.mTotal, M("121"));
    EXPECT_EQ(t.mTotalDebitos, M("1234,56"));
    EXPECT_EQ(t.mTotalDescuentos, Moneda());
    EXPECT_EQ(s.cajas.at(QStringLiteral("TxtTot_Descuentos")), QStringLiteral("0"));
    EXPECT_TRUE(t.mNoTrasladarDtoACosto);
    // Payments entered: the screen stays with the record.
    EXPECT_TRUE(t.mTienePagos);
    EXPECT_EQ(t.FrmMvVTotales.get(), &s);
    EXPECT_EQ(s.llamadas.back(), QStringLiteral("Ocultar"));
}

// A statement of the screen's hand-off or read-back that fails and is ignored is passed over
// alone: the screen is still shown, the values after it are still read, the payments entered
// keep the screen with the record.
TEST_F(TraspasoPrueba, IgnorarPasaSoloLaSentenciaQueFalla)
{
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}}});
    struct Caso
    {
        const char *nombre;
        const char *sql; // what breaks before the totalling, or null
        const char *cobrado; // the collected box as left by the operator
        const char *mensaje;
        const char *totalCobrado;
    };
    const Caso casos[] = {
        {"caja cobrado con letras", nullptr, "abc", "TxtTot_Cobrado", "0"},
        {"derechos del usuario ilegibles", "ALTER TABLE TA_USUARIOS DROP COLUMN V_DESCUENTOS", "10",
            "V_Descuentos", "10"},
    };
    for (const Caso &c : casos) {
        if (c.sql)
            Ejecutar(QString::fromLatin1(c.sql));
        s.llamadas.clear();
        s.cargaPagos = true;
        s.cajas[QStringLiteral("TxtTot_Cobrado")] = QString::fromLatin1(c.cobrado);
        s.MpNombreEfectivo = QStringLiteral("EFECTIVO");
        dialogos->MsgBox(vb::Ignore, QString::fromLatin1(c.mensaje));
        clsTotales t;
        Totalizar(t, &otros, true);
        EXPECT_FALSE(dialogos->Pendientes()) << c.nombre;
        EXPECT_TRUE(t.aceptar) << c.nombre;
        EXPECT_EQ(t.mTotal, M("121")) << c.nombre;
        EXPECT_EQ(t.mTotalDebitos, M("1234,56")) << c.nombre;
        EXPECT_EQ(t.mTotalCobrado, M(c.totalCobrado)) << c.nombre;
        EXPECT_EQ(t.MpNombreEfectivo, QStringLiteral("EFECTIVO")) << c.nombre;
        EXPECT_TRUE(t.mTienePagos) << c.nombre;
        EXPECT_EQ(t.FrmMvVTotales.get(), &s) << c.nombre;
        EXPECT_EQ(s.llamadas.back(), QStringLiteral("Ocultar")) << c.nombre;
    }
}

// A value of the hand-off that cannot be handed over (a discount percentage beyond the
// currency's range) and is ignored is passed over alone: the values after it, the supplier's
// discounts at the end included, still reach the screen.
TEST_F(TraspasoPrueba, IgnorarEnElTraspasoPasaSoloElValorQueFalla)
{
    GrabaDfg(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    Ejecutar(QStringLiteral(
        "INSERT INTO C_PROVEEDORES_CCOMPRA VALUES ('P1', '   2', 12.345678, 1, 2, 3, 4)"));
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}}});
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Desbordamiento"));
    clsTotales t;
    t.mEsProveedores = true;
    t.mDescuento = 1e16;
    t.mDescuento1 = 5;
    t.mCotizacion = M("1234.5");
    Totalizar(t, &otros, false, "A", false, QStringLiteral("P1"), QStringLiteral("2"));
    EXPECT_FALSE(dialogos->Pendientes());
    EXPECT_EQ(s.pDescuento, 0);
    EXPECT_EQ(s.pDescuento1, 5);
    EXPECT_EQ(s.pOtrosSinIVA, M("100"));
    EXPECT_EQ(s.pCotizacion, M("1234.5"));
    EXPECT_EQ(s.PorcMDescuento1, 12.3457);
    EXPECT_EQ(s.PorcMDescuento5, 4);
    EXPECT_TRUE(t.aceptar);
}

TEST_F(TraspasoPrueba, TotalesOcultosYTarjeta)
{
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}}});
    clsTotales t;
    t.mOcultarTotales = true;
    Totalizar(t, &otros, true, "A", true);
    const std::vector<QString> esperadas
        = {QStringLiteral("Pestana0=0"), QStringLiteral("CalcularTotales"),
            QStringLiteral("InicializaGrids"), QStringLiteral("MediosPagoDefault"),
            QStringLiteral("Pestana0=0"), QStringLiteral("Ocultar"), QStringLiteral("Descargar")};
    EXPECT_EQ(s.llamadas, esperadas);
    EXPECT_TRUE(t.aceptar);
    EXPECT_EQ(t.mTotalCobrarComanda, M("121"));
    EXPECT_EQ(s.pTotal, M("121"));
}

TEST_F(TraspasoPrueba, UnaCompraMuestraLaTasaComoSeCargo)
{
    RejillaMemoria otros = Rejilla({{{0, "C"}, {1, "100"}, {6, "10,55"}}});
    clsTotales t;
    t.mEsProveedores = true;
    Totalizar(t, &otros, true);
    EXPECT_EQ(s.campos.at(QStringLiteral("AlicIVA")), QStringLiteral("10,55"));
    EXPECT_EQ(s.pAlicIVA, QStringLiteral("10,55"));
    EXPECT_EQ(t.mAlicIVA, QStringLiteral("10,55"));
}

// The book's columns and the supplier's percentages reach the screen. A column left empty
// fails its conversion; ignored, it alone is left out and the others are still copied.
TEST_F(TraspasoPrueba, LibroDeIvaYDescuentosDelProveedor)
{
    struct Caso
    {
        const char *proveedor;
        const char *netoNoGravado; // the book's column, or NULL
        const char *dto2; // the second percentage, or NULL
        const char *neto; // the untaxed net handed
        double porcentaje2; // the second percentage handed (the caller's is 7)
    };
    const Caso casos[] = {
        {"P'1", "50", "1", "50", 1},
        {"P1", "NULL", "NULL", "0", 7},
    };
    RejillaMemoria vacia = Rejilla({});
    for (const Caso &c : casos) {
        const QString proveedor = QString::fromUtf8(c.proveedor);
        LibroYDescuentos(proveedor, c.netoNoGravado, c.dto2);
        if (!std::strcmp(c.netoNoGravado, "NULL"))
            dialogos->MsgBox(vb::Ignore, QStringLiteral("LIVA_ImpNetoNGrav"));
        if (!std::strcmp(c.dto2, "NULL"))
            dialogos->MsgBox(vb::Ignore, QStringLiteral("PorDto2"));
        clsTotales &t = *compra;
        t.MPorcMDescuento2 = 7;
        manual = false;
        Totalizar(t, &vacia, false, "A", false, proveedor, QStringLiteral("2"));
        EXPECT_FALSE(dialogos->Pendientes()) << c.proveedor;
        EXPECT_TRUE(manual) << c.proveedor;
        EXPECT_EQ(s.pNetoGravado, M("1000")) << c.proveedor;
        EXPECT_EQ(s.pNetoNoGravado, M(c.neto)) << c.proveedor;
        EXPECT_EQ(s.pImporteIVA, M("210")) << c.proveedor;
        EXPECT_EQ(s.pImpuestoInterno, M("7")) << c.proveedor;
        EXPECT_EQ(s.pPercepcionIBrutos, M("30")) << c.proveedor;
        EXPECT_EQ(s.pPercepcionIVA, M("15")) << c.proveedor;
        EXPECT_EQ(s.pAlicIVA, QStringLiteral("21")) << c.proveedor;
        EXPECT_EQ(s.pAlicIVA2, QStringLiteral("10,5")) << c.proveedor;
        EXPECT_EQ(t.MPorcMDescuento1, 12.3457) << c.proveedor;
        EXPECT_EQ(s.PorcMDescuento2, c.porcentaje2) << c.proveedor;
        EXPECT_EQ(s.PorcMDescuento3, 2) << c.proveedor;
        EXPECT_EQ(s.PorcMDescuento5, 4) << c.proveedor;
    }

    // Without a purchase condition the screen keeps its own percentages; a new voucher
    // does not read the book.
    clsTotales nuevo;
    nuevo.mEsProveedores = true;
    s.PorcMDescuento1 = 99;
    manual = false;
    Totalizar(nuevo, &vacia, false, "A", false, QStringLiteral("P'1"), {});
    EXPECT_FALSE(manual);
    EXPECT_EQ(s.pNetoGravado, Moneda());
    EXPECT_EQ(s.PorcMDescuento1, 99);
}

} // namespace
