#include "BaseImpresion.h"
#include "GeneraAuxiliarComprobantes.h"
#include "ServicioDialogos.h"

#include <QDir>
#include <QFile>

namespace {

class AuxiliarComprobantes : public BaseImpresion
{
protected:
    static int Preparar(const QString &tc = QStringLiteral("FC"),
        const QString &numero = QStringLiteral("00001234"),
        const QString &letra = QStringLiteral("B"), const QString &idTarea = {})
    {
        return BaseImpresion::Preparar(tc, QStringLiteral("0001"), numero, letra, idTarea);
    }
    static QString Leyenda() { return QStringLiteral(" ENCABEZADO=Entrega en depósito"); }
};

// The print rows of the seeded FC-B, in the order the forms read them.
TEST_F(AuxiliarComprobantes, FilasDeUnaFacturaB)
{
    SembrarFacturaB();
    QString tc = QStringLiteral("FC");
    EXPECT_EQ(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001234"),
                  QStringLiteral("B"), QStringLiteral("0"), 3),
        1);
    EXPECT_EQ(tc, QStringLiteral("FC  "));
    const QString pago = QStringLiteral(" FORMADEPAGO=Contado");
    const QStringList esperadas = {
        "[]" + Leyenda() + pago,
        "[3]" + Leyenda() + pago,
        "[M] SECCION=Insumos - Materiales Utilizados - Productos" + Leyenda() + pago,
        "[3]" + Leyenda() + pago,
        // Letter B, net equal to gross: VAT added to price and total; the lots with a number,
        // completed with their dispatch.
        "[IN]" + Leyenda() + " PIEDEPAGINA=PRV-9" + pago
            + " COLUMNA1=ART1 COLUMNA2=Tornillo autoperforante COLUMNA3=UN   COLUMNA4=3"
              " COLUMNA5=121,00 COLUMNA6=363,00 COLUMNA7=100,00"
              " COLUMNA8=L0001 /ADUANA BS AS/Orig.CHINA COLUMNA9=30 COLUMNA12=0"
              " COLUMNA16=Tornillo autoperforante COLUMNA17=21 CANTIDAD_ORIGEN=3",
        // VAT already in the price; the apostrophes of the description left out.
        "[IN]" + Leyenda() + pago
            + " COLUMNA1=ART2 COLUMNA2=Caño 3/4 galvanizado COLUMNA3=MT   COLUMNA4=2"
              " COLUMNA5=121,00 COLUMNA6=242,00 COLUMNA7=100,00 COLUMNA12=0"
              " COLUMNA16=Caño 3/4 galvanizado COLUMNA17=21",
        "[IN]" + Leyenda() + pago
            + " COLUMNA1=ART3 COLUMNA2=Cinta aisladora COLUMNA3=UN   COLUMNA4=1"
              " COLUMNA5=50,00 COLUMNA6=50,00 COLUMNA7=50,00 COLUMNA8=L0002 COLUMNA12=0"
              " COLUMNA16=Cinta aisladora COLUMNA17=0 CANTIDAD_ORIGEN=1",
        "[XX] SECCION=L0002 - DESPACHO 24001IC04 Orig.BRASIL" + Leyenda() + pago,
        "[ZZ] SECCION=L0001" + Leyenda() + pago,
        "[]" + Leyenda()
            + " PIEDEPAGINA=Gracias por su compra\\nConsultas: D'Angelo, lunes a viernes de 8 "
              "a 17 h"
            + pago,
    };
    EXPECT_EQ(Filas(), esperadas);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE IMPORTEENLETRAS = "
                    "' ochocientos cuarenta y siete Pesos con 00/100'")
                  .toInt(),
        esperadas.size());
}

// Only the print user's own rows are replaced; another workstation's rows of the same
// voucher, and its picture row, stay.
TEST_F(AuxiliarComprobantes, FilasDeOtrosUsuariosQuedan)
{
    SembrarFacturaB();
    Ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO, COLUMNA1) "
                            "VALUES ('EQUIPO2|LUIS', 'FC  ', '000100001234B', 'IN', 'suyo'), "
                            "('equipo1|ana', 'FC  ', '000100009999B', 'IN', 'viejo')"));
    Ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO) "
                            "VALUES ('EQUIPO2|LUIS', 'FC  ', '000100001234B', 'NO'), "
                            "('EQUIPO1|ANA', 'FC  ', '000100009999B', 'IZ')"));
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(
        Filas(QStringLiteral("EQUIPO2|LUIS"), {"COLUMNA1"}), QStringList{"[IN] COLUMNA1=suyo"});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE COLUMNA1 = 'viejo'").toInt(), 0);
    EXPECT_EQ(
        Valor("SELECT COUNT(*) FROM AUX_MV_CPTEQR WHERE USUARIO = 'EQUIPO2|LUIS'").toInt(), 1);
    // The user's picture rows of other vouchers are not the builder's to delete; the
    // printed voucher's own is replaced.
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(IDCOMPROBANTE || '=' || MUESTRA_LOGO) FROM "
                    "(SELECT * FROM AUX_MV_CPTEQR WHERE USUARIO = 'EQUIPO1|ANA' ORDER BY "
                    "IDCOMPROBANTE)")
                  .toString(),
        QStringLiteral("000100001234B=NO,000100009999B=IZ"));

    // A voucher that does not exist: nothing prepared, the user's rows gone, the others'
    // still there.
    EXPECT_EQ(Preparar(QStringLiteral("FC"), QStringLiteral("00000077")), 0);
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("EQUIPO2|LUIS"), {"COLUMNA1"}).size(), 1);
}

// A voucher without lines still gets its header and footer; a legend with an apostrophe
// reaches every row; a voucher without observations has "." as legend and no footer.
TEST_F(AuxiliarComprobantes, ComprobanteSinLineasYLeyendas)
{
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE) "
                       "VALUES ('2024-12-19 00:00:00', 'NC  ', '000200000010A', 0, 10), "
                       "('2024-12-19 00:00:00', 'NC  ', '000200000011A', 0, 10)"));
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, "
        "OBSERVACION) VALUES ('NC  ', '000200000010A', 0, 'EN', 'Pedido de O''Brien'), "
        "('NC  ', '000200000010A', 0, 'PP', 'Pie'), "
        "('NC  ', '000200000010A', 0, 'OC', 'Flete')"));
    QString tc = QStringLiteral("NC");
    ASSERT_EQ(GeneraAuxiliarComprobantes(tc, QStringLiteral("0002"), QStringLiteral("00000010"),
                  QStringLiteral("A"), QStringLiteral("0"), 3),
        1);
    const QStringList filas = Filas(QString::fromLatin1(Usuario), {"ENCABEZADO", "PIEDEPAGINA"});
    ASSERT_EQ(filas.size(), 6); // header, 3/M/3 and OC, footer
    for (const QString &f : filas)
        EXPECT_TRUE(f.contains(QStringLiteral("ENCABEZADO=Pedido de O'Brien"))) << f.toStdString();
    EXPECT_EQ(filas.last(), QStringLiteral("[] ENCABEZADO=Pedido de O'Brien PIEDEPAGINA=Pie"));

    ASSERT_EQ(GeneraAuxiliarComprobantes(tc, QStringLiteral("0002"), QStringLiteral("00000011"),
                  QStringLiteral("A"), QStringLiteral("0"), 3),
        1);
    EXPECT_EQ(Filas(QString::fromLatin1(Usuario), {"ENCABEZADO", "PIEDEPAGINA"}),
        QStringList{"[] ENCABEZADO=."});
}

// The payment form is looked up by the business unit without its blanks; only a unit that is
// no text at all (empty or Null) skips the lookup, so a unit of blanks reads the key that ends
// in "_UN_".
TEST_F(AuxiliarComprobantes, FormaDePagoPorUnidadDeNegocio)
{
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
                            "('DATOS', 'FORMADEPAGO_UN_1', '1', 'Contado'), "
                            "('DATOS', 'FORMADEPAGO_UN_', '1', 'Sin unidad')"));
    const std::pair<const char *, const char *> casos[] = {
        {"'   1'", "[] ENCABEZADO=. FORMADEPAGO=Contado"},
        {"'    '", "[] ENCABEZADO=. FORMADEPAGO=Sin unidad"},
        {"''", "[] ENCABEZADO=."},
        {"NULL", "[] ENCABEZADO=."},
    };
    int numero = 60;
    for (const auto &[unidad, fila] : casos) {
        const QString id = QStringLiteral("000000%1").arg(numero++);
        Ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
                                "IMPORTE, UNEGOCIO) VALUES ('2024-12-19 00:00:00', 'FC  ', "
                                "'0001%1B', 0, 10, %2)")
                     .arg(id, QLatin1String(unidad)));
        ASSERT_EQ(Preparar(QStringLiteral("FC"), id), 1) << unidad;
        EXPECT_EQ(Filas(QString::fromLatin1(Usuario), {"ENCABEZADO", "FORMADEPAGO"}),
            QStringList{QString::fromLatin1(fila)})
            << unidad;
    }
}

// Other concepts: letter A shows the net amount in both columns, the zero rule leaves zero
// amounts empty, and the columns without a value are empty, never the word NULL. A row that
// cannot be written is the only one left out.
TEST_F(AuxiliarComprobantes, OtrosConceptos)
{
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE) "
                       "VALUES ('2024-12-19 00:00:00', 'FC  ', '000100000050A', 0, 171), "
                       "('2024-12-19 00:00:00', 'FC  ', '000100000050B', 0, 171)"));
    for (const char *letra : {"A", "B"}) {
        Ejecutar(
            QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
                           "TIPO_OBS, OBSERVACION, IMPORTE, IMPORTE_S_IVA, FECHAVJ, NROVIAJE) "
                           "VALUES ('FC  ', '000100000050%1', 0, 'OC', ' Flete de D''Amico ', "
                           "121, 100, '2024-12-18 00:00:00', '77'), "
                           "('FC  ', '000100000050%1', 0, 'OC', 'Bonificado', 50, 0, NULL, NULL), "
                           "('FC  ', '000100000050%1', 0, 'OC', 'Descuento', -24.2, -20, NULL, "
                           "NULL), ('FC  ', '000100000050%1', 0, 'OC', 'Fuera de escala', 1e300, "
                           "1e300, NULL, NULL), ('FC  ', '000100000050%1', 0, 'OC', 'Seguro', 10, "
                           "10, NULL, NULL)")
                .arg(QLatin1String(letra)));
    }
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                            "('DATOS', 'IGNORAIMPORTESCEROENOC', 'si')"));
    const QStringList columnas = {"COLUMNA1", "COLUMNA2", "COLUMNA3", "COLUMNA4", "COLUMNA5",
        "COLUMNA6", "COLUMNA7", "COLUMNA8", "COLUMNA12", "COLUMNA13"};
    ASSERT_EQ(Preparar(QStringLiteral("FC"), QStringLiteral("00000050"), QStringLiteral("A")), 1);
    QStringList filas = Filas(QString::fromLatin1(Usuario), columnas);
    // An amount beyond the currency's range leaves its row out, not the rows after it.
    ASSERT_EQ(filas.size(), 8);
    EXPECT_EQ(filas[7], QStringLiteral("[OC] COLUMNA2=Seguro COLUMNA6=10,00 COLUMNA7=10,00"));
    EXPECT_EQ(filas[2], QStringLiteral("[M]"));
    EXPECT_EQ(filas[4],
        QStringLiteral("[OC] COLUMNA2=Flete de DAmico COLUMNA6=100,00 "
                       "COLUMNA7=100,00 COLUMNA12=18/12/2024 COLUMNA13=77"));
    EXPECT_EQ(filas[5], QStringLiteral("[OC] COLUMNA2=Bonificado"));
    // Only a zero amount is left empty: a negative one is printed.
    EXPECT_EQ(filas[6], QStringLiteral("[OC] COLUMNA2=Descuento COLUMNA6=-20,00 COLUMNA7=-20,00"));
    ASSERT_EQ(Preparar(QStringLiteral("FC"), QStringLiteral("00000050"), QStringLiteral("B")), 1);
    filas = Filas(QString::fromLatin1(Usuario), columnas);
    EXPECT_EQ(filas[4],
        QStringLiteral("[OC] COLUMNA2=Flete de DAmico COLUMNA6=121,00 "
                       "COLUMNA7=100,00 COLUMNA12=18/12/2024 COLUMNA13=77"));
    EXPECT_EQ(filas[5], QStringLiteral("[OC] COLUMNA2=Bonificado COLUMNA6=50,00"));
    EXPECT_EQ(filas[6], QStringLiteral("[OC] COLUMNA2=Descuento COLUMNA6=-24,20 COLUMNA7=-20,00"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE COLUMNA3 = 'NULL' OR COLUMNA8 = 'NULL'")
                  .toInt(),
        0);
}

// A task filter prints the task (or its work diary) and the amount in words, nothing else;
// on a work order the hours are hidden when the setting says so.
TEST_F(AuxiliarComprobantes, TareasYDiarios)
{
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE) "
                       "VALUES ('2024-12-19 00:00:00', 'OT  ', '000100000005X', 0, 1500)"));
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, "
        "HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA, DESCRIPCIONADICIONAL) VALUES "
        "('OT  ', '000100000005X', 0, ' T1 ', 'Revisión de O''Neil', 90, 1000, 1500, 826.45, "
        "'{\\rtf1\\ansi \\f3 Cambio de bomba \\''e1gil}'), "
        "('OT  ', '000100000005X', 0, 'T2', 'Limpieza', 30, 1000, 500, 826.45, 'texto')"));
    Ejecutar(QStringLiteral("INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, "
                            "DESCRIPCION, OBSERVACIONES, MINUTOS) VALUES "
                            "('OT  ', '000100000005X', 0, 'T9', 'Visita', 'Cliente ausente', 45)"));
    Ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
                            "IDARTICULO, SECUENCIA, ID, DESCRIPCION, IMPORTE) VALUES "
                            "('OT  ', '000100000005X', 0, 'ART1', 1, 1, 'Bomba', 10)"));
    const QStringList columnas
        = {"SECCION", "COLUMNA1", "COLUMNA2", "COLUMNA4", "COLUMNA5", "COLUMNA6", "COLUMNA7"};

    ASSERT_EQ(Preparar(QStringLiteral("OT"), QStringLiteral("00000005"), QStringLiteral("X")), 1);
    // Header, the tasks' block (a task, its RTF long description, a task without one), then
    // the goods' block.
    QStringList filas = Filas(QString::fromLatin1(Usuario), columnas);
    EXPECT_EQ(filas,
        (QStringList{"[]", "[3]", "[M] SECCION=Detalles de Tareas a Realizar", "[3]",
            "[TA] COLUMNA1=T1 COLUMNA2=Revisión de ONeil COLUMNA4=01:30 COLUMNA5=1000,00 "
            "COLUMNA6=1500,00 COLUMNA7=826,45",
            // The RTF description row: its accents escapes as letters, its control words
            // untouched.
            "[TA] COLUMNA1=T1 COLUMNA2={\\rtf1\\ansi \\f3 Cambio de bomba ágil} COLUMNA4=0 "
            "COLUMNA5=0 COLUMNA6=0 COLUMNA7=0",
            "[TA] COLUMNA1=T2 COLUMNA2=Limpieza COLUMNA4=00:30 COLUMNA5=1000,00 "
            "COLUMNA6=500,00 COLUMNA7=826,45",
            "[3]", "[M] SECCION=Insumos - Materiales a Utilizar - Productos", "[3]",
            "[IN] COLUMNA1=ART1 COLUMNA2=Bomba COLUMNA5=10,00 COLUMNA6=0,00 COLUMNA7=0,00"}));

    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                            "('DATOS', 'NOMOSTRARIMPORTESENOT', 'Si')"));
    // The setting hides the hours of a task, not its amounts.
    ASSERT_EQ(Preparar(QStringLiteral("OT"), QStringLiteral("00000005"), QStringLiteral("X")), 1);
    filas = Filas(QString::fromLatin1(Usuario), columnas);
    ASSERT_GE(filas.size(), 7);
    EXPECT_EQ(filas[4],
        QStringLiteral("[TA] COLUMNA1=T1 COLUMNA2=Revisión de ONeil COLUMNA4=       "
                       "COLUMNA5=1000,00 COLUMNA6=1500,00 COLUMNA7=826,45"));
    EXPECT_EQ(filas[6],
        QStringLiteral("[TA] COLUMNA1=T2 COLUMNA2=Limpieza COLUMNA4=       COLUMNA5=1000,00 "
                       "COLUMNA6=500,00 COLUMNA7=826,45"));
    ASSERT_EQ(Preparar(QStringLiteral("OT"), QStringLiteral("00000005"), QStringLiteral("X"),
                  QStringLiteral("T9")),
        1);
    filas = Filas(QString::fromLatin1(Usuario), columnas);
    EXPECT_EQ(filas,
        (QStringList{"[3]", "[M] SECCION=Detalles de Tareas a Realizar", "[3]",
            "[TA] COLUMNA1=T9 COLUMNA2={\\rtf1\\ansi Visita\\n Cliente ausente "
            "COLUMNA4=       COLUMNA5=0 COLUMNA6=0 COLUMNA7=0"}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE IMPORTEENLETRAS = "
                    "' un mil quinientos Pesos con 00/100'")
                  .toInt(),
        4);
}

// A delivery note made from an order, in retail mode, lists the order's pending supplies.
TEST_F(AuxiliarComprobantes, InsumosPendientesDelPedido)
{
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE, "
                       "COMPROBANTEORIGEN, TCORIGEN) VALUES "
                       "('2024-12-19 00:00:00', 'RM  ', '000100000020R', 0, 0, '000100000007X', "
                       "'np')"));
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
        "ID, DESCRIPCION, CANTIDAD, CANTIDADPREPARADA, IMPORTE, NRO_LOTE) VALUES "
        "('NP  ', '000100000007X', 0, 'ART5', 1, 2, 'Arandela 1/2''', 10, 4, 2.5, 'L9|L8'), "
        "('NP  ', '000100000007X', 0, 'ART6', 2, 1, 'Tuerca', 5, 5, 1, NULL)"));
    ASSERT_EQ(Preparar(QStringLiteral("RM"), QStringLiteral("00000020"), QStringLiteral("R")), 1);
    EXPECT_EQ(Filas().size(), 1); // RETAIL off: the header alone

    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                            "('DATOS', 'RETAIL', 'si')"));
    ASSERT_EQ(Preparar(QStringLiteral("RM"), QStringLiteral("00000020"), QStringLiteral("R")), 1);
    const QStringList filas = Filas(QString::fromLatin1(Usuario),
        {"SECCION", "COLUMNA1", "COLUMNA2", "COLUMNA4", "COLUMNA5", "COLUMNA8", "CANTIDAD_ORIGEN"});
    EXPECT_EQ(filas,
        (QStringList{"[]", "[3]",
            "[M] SECCION=Insumos - Materiales Utilizados - Productos (Sin "
            "Preparación)",
            "[3]",
            "[IN] COLUMNA1=ART5 COLUMNA2=Arandela 1/2 COLUMNA4=0 COLUMNA5=2,50 "
            "COLUMNA8=L9L8 CANTIDAD_ORIGEN=10"}));

    // The originating type as a four-character column holds it on the server.
    Ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET TCORIGEN = 'NP  '"));
    ASSERT_EQ(Preparar(QStringLiteral("RM"), QStringLiteral("00000020"), QStringLiteral("R")), 1);
    EXPECT_EQ(Filas(QString::fromLatin1(Usuario),
                  {"SECCION", "COLUMNA1", "COLUMNA2", "COLUMNA4", "COLUMNA5", "COLUMNA8",
                      "CANTIDAD_ORIGEN"}),
        filas);
}

// A line the database refuses is shown to the operator and the rest still prints.
TEST_F(AuxiliarComprobantes, LineaRechazadaSeAvisa)
{
    SembrarFacturaB();
    Ejecutar(
        QStringLiteral("CREATE TRIGGER RECHAZA BEFORE INSERT ON AUX_MV_CPTE WHEN NEW.COLUMNA1 = "
                       "'ART2' BEGIN SELECT RAISE(ABORT, 'Línea rechazada'); END"));
    dialogos->MsgBox(vb::OK, QStringLiteral("Línea rechazada"));
    ASSERT_EQ(Preparar(), 1);
    EXPECT_FALSE(dialogos->Pendientes());
    const QStringList filas = Filas(QString::fromLatin1(Usuario), {"COLUMNA1"});
    EXPECT_EQ(filas.filter(QStringLiteral("[IN]")),
        (QStringList{"[IN] COLUMNA1=ART1", "[IN] COLUMNA1=ART3"}));
}

// The logo position: the switch of the voucher's kind; in the "Todo" list mode a type that
// is no invoice, note or proforma has no logo, whatever "PrintLogo_Otros" says.
TEST_F(AuxiliarComprobantes, PosicionDelLogo)
{
    QDir(base.Carpeta()).mkpath(QStringLiteral("imagenes"));
    QFile logo(base.Carpeta() + QStringLiteral("/imagenes/logo.jpg"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("logo");
    logo.close();
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (ID, FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE) VALUES "
        "(81, '2024-12-19 00:00:00', 'RM  ', '000100000030R', 0, 5), "
        "(82, '2024-12-19 00:00:00', 'FC  ', '000100000031A', 0, 6);"
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'RUTAIMAGENES', "
        "'imagenes/'), ('DATOS', 'PRINTLOGO_OTROS', 'SI'), ('DATOS', 'PRINTLOGO_FC_NC_ND', "
        "' si ')"));
    struct Caso
    {
        const char *tc;
        const char *ids;
        const char *id;
        const char *izquierda;
        const char *posicion;
    };
    const Caso casos[] = {
        {"RM", "", "000100000030R", "NO", "CE"},
        {"todo", "81", "000100000030R", "NO", "NO"},
        {"TODO", "82", "000100000031A", "NO", "CE"},
        {"todo", "82", "000100000031A", "SI", "IZ"},
    };
    for (const auto &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = "
                                "'FORMULARIOS_LOGO_IZQUIERDA'; INSERT INTO TA_CONFIGURACION "
                                "(GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                                "'FORMULARIOS_LOGO_IZQUIERDA', '%1')")
                     .arg(QLatin1String(c.izquierda)));
        QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        const bool rango = QByteArray(c.ids).isEmpty();
        ASSERT_EQ(
            GeneraAuxiliarComprobantes(tc, rango ? id.left(4) : QString(),
                rango ? id.mid(4, 8) : QString(), rango ? id.right(1) : QString(),
                QStringLiteral("0"), 3, {}, {}, {}, {}, QString::fromLatin1(c.ids), {}, {}, false),
            1)
            << c.tc << " " << c.ids;
        EXPECT_EQ(Valor(QStringLiteral("SELECT MUESTRA_LOGO FROM AUX_MV_CPTEQR WHERE "
                                       "IDCOMPROBANTE = '%1'")
                            .arg(id))
                      .toString(),
            QString::fromLatin1(c.posicion))
            << c.tc << " " << c.ids;
    }
}

// Vouchers by lists: "Todo" with IDs prepares each voucher under its own type; a list of
// voucher numbers selects within the type; a list that is not made of IDs selects nothing.
TEST_F(AuxiliarComprobantes, SeleccionPorListas)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (ID, FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE) "
        "VALUES (71, '2024-12-19 00:00:00', 'ND  ', '000100000001A', 0, 5), "
        "(72, '2024-12-19 00:00:00', 'FC  ', '000100000002A', 0, 6), "
        "(73, '2024-12-19 00:00:00', 'FC  ', '000100000003A', 0, 7)"));
    QString tc = QStringLiteral("todo");
    EXPECT_EQ(GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 3, {}, {}, {}, {},
                  QStringLiteral("71, 72"), {}, {}, false),
        2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'ND' AND IDCOMPROBANTE = "
                    "'000100000001A'")
                  .toInt(),
        1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = "
                    "'000100000002A'")
                  .toInt(),
        1);

    tc = QStringLiteral("FC");
    EXPECT_EQ(GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 3, {}, {}, {}, {}, {},
                  QStringLiteral("'000100000003A', '000100000001A'"), {}, false),
        1);
    EXPECT_EQ(Filas().size(), 1);

    tc = QStringLiteral("FC");
    EXPECT_EQ(GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 3, {}, {}, {}, {},
                  QStringLiteral("72) OR (1=1"), {}, {}, false),
        0);
    EXPECT_TRUE(Filas().isEmpty());

    // A list of voucher numbers made of blanks is still the list asked for: it names no
    // voucher, and the IDs given beside it do not stand in.
    tc = QStringLiteral("FC");
    EXPECT_EQ(GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 3, {}, {}, {}, {},
                  QStringLiteral("72"), QStringLiteral("  "), {}, false),
        0);
    EXPECT_TRUE(Filas().isEmpty());
}

// The upper complement bound of a range is the number its text begins with.
TEST_F(AuxiliarComprobantes, ComplementoHastaPorSuNumeroInicial)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (ID, FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE) "
        "VALUES (81, '2024-12-19 00:00:00', 'FC  ', '000100000005A', 0, 5), "
        "(82, '2024-12-19 00:00:00', 'FC  ', '000100000005A', 3, 6), "
        "(83, '2024-12-19 00:00:00', 'FC  ', '000100000005A', 7, 7)"));
    const struct
    {
        const char *hasta;
        int preparados;
    } casos[] = {{"5x", 2}, {" 3 ", 2}, {"7 copias", 3}, {"x", 1}};
    for (const auto &c : casos) {
        QString tc = QStringLiteral("FC");
        EXPECT_EQ(
            GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00000005"),
                QStringLiteral("A"), QStringLiteral("0"), 3, QStringLiteral("0001"),
                QStringLiteral("00000005"), QStringLiteral("A"), QString::fromLatin1(c.hasta)),
            c.preparados)
            << c.hasta;
    }
}

// The lot's dispatch is found whatever the letter case and the blanks around the stored lot.
TEST_F(AuxiliarComprobantes, DespachoDelLoteSinDistinguirMayusculas)
{
    SembrarFacturaB();
    Ejecutar(QStringLiteral("UPDATE STK_DESPACHOS SET NROLOTE = ' ' || lower(NROLOTE) || '  '"));
    QString tc = QStringLiteral("FC");
    ASSERT_EQ(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001234"),
                  QStringLiteral("B"), QStringLiteral("0"), 3),
        1);
    // As with the lots stored as typed (see FilasDeUnaFacturaB).
    const QStringList filas = Filas();
    EXPECT_EQ(filas.filter(QStringLiteral(" COLUMNA8=L0001 /ADUANA BS AS/Orig.CHINA ")).size(), 1);
    EXPECT_EQ(
        filas.filter(QStringLiteral("[XX] SECCION=L0002 - DESPACHO 24001IC04 Orig.BRASIL ")).size(),
        1);
}

} // namespace
