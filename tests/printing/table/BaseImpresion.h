#pragma once

#include "DialogosGuion.h"
#include "GeneraAuxiliarComprobantes.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsAccesoDatos.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// The demo database (company CUIT 30-71234567-1, currencies and document types) with a
// connected session on workstation "EQUIPO1|ANA", two amount decimals and a scripted
// dialog service. Helpers seed vouchers and read the print rows back.
class BaseImpresion : public SesionDeVenta
{
protected:
    static constexpr const char *Usuario = "EQUIPO1|ANA";

    void SetUp() override
    {
        SesionDeVenta::SetUp();
        auto &s = Sesion::Actual();
        s.gClaveEstacion = QString::fromLatin1(Usuario);
    }
    void TearDown() override { SesionDeVenta::TearDown(); }

    // The FC-B 0001-00001234 of 19/12/2024: three lines (lots with a dispatch, a
    // description with apostrophes, a lot whose dispatch gives a heading), a header
    // legend, a two-line footer with an apostrophe, business unit 1 paying "Contado".
    void SembrarFacturaB()
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
            "DOMICILIO, LOCALIDAD, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IMPORTE, "
            "IMPORTE_S_IVA, IMPORTEIVA, SUCURSAL, NUMERO, LETRA, UNEGOCIO, MONEDA, CODCPTEAFIP) "
            "VALUES ('2024-12-19 00:00:00', 'FC  ', '000100001234B', 0, '1001', "
            "'FERRETERIA O''HIGGINS', 'Av. Mitre 123', 'Rosario', '   3', '20.123.456', '   4', "
            "847.00, 700.00, 147.00, '0001', '00001234', 'B', '   1', '1', 6)"));
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
            "SECUENCIA, ID, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, IMPORTE_S_IVA, "
            "ALICIVA, NRO_LOTE, NRO_SERIE, PORCDTO, IMPUESTOS, CANTIDAD_ORIGEN) VALUES "
            "('FC  ', '000100001234B', 0, 'ART1', 1, 1, 'Tornillo autoperforante', 'UN  ', 3, "
            "100, 300, 100, 21, 'L0001|L0002', '3|0', 0, 0, 3), "
            "('FC  ', '000100001234B', 0, 'ART2', 2, 2, 'Caño 3/4'''' galvanizado', 'MT  ', 2, "
            "121, 242, 100, 21, NULL, NULL, 0, 0, NULL), "
            "('FC  ', '000100001234B', 0, 'ART3', 3, 3, 'Cinta aisladora', 'UN  ', 1, "
            "50, 50, 50, 0, 'L0002', NULL, 0, 0, 1)"));
        Ejecutar(QStringLiteral(
            "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES "
            "('L0001', 'ADUANA BS AS', 'CHINA'), ('L0002', 'DESPACHO 24001IC04', 'BRASIL')"));
        Ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, "
                                "CODIGOARTPROVEEDOR) VALUES ('ART1', 'Tornillo', 'PRV-9')"));
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, "
            "OBSERVACION) VALUES "
            "('FC  ', '000100001234B', 0, 1, 'EN', 'Entrega en depósito'), "
            "('FC  ', '000100001234B', 0, 2, 'PP', 'Gracias por su compra' || char(13, 10) || "
            "'Consultas: D''Angelo, lunes a viernes de 8 a 17 h'), "
            "('FC  ', '000100001234B', 0, 3, 'PP', 'Un segundo pie que no se usa')"));
        Ejecutar(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
                           "('DATOS', 'FORMADEPAGO_UN_1', '1', 'Contado')"));
    }

    // An electronic FC-A of the given date, currency and receiver's document, with its CAE.
    void SembrarFacturaA(const QString &numero, const QString &fecha, const QString &moneda = "1",
        const QString &documento = "   1")
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
            "DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IMPORTE, IMPORTE_S_IVA, IMPORTEIVA, "
            "SUCURSAL, NUMERO, LETRA, UNEGOCIO, MONEDA, CODCPTEAFIP) VALUES (%1, 'FC  ', "
            "'0003%5A', 0, '1001', 'FERRETERIA SUR S.R.L.', %3, '30-50001234/5', '   1', 1210.50, "
            "1000.41, 210.09, '0003', %2, 'A', '   1', %4, 1)")
                     .arg(Bd().FormatoSql(fecha, QStringLiteral("#")), Bd().FormatoSql(numero),
                         Bd().FormatoSql(documento), Bd().FormatoSql(moneda), numero));
        Ejecutar(
            QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, "
                           "IDREQUERIMIENTO, CAE) VALUES ('FC  ', '0003%1A', 1, '74123456789012')")
                .arg(numero));
    }
    // Prepares one voucher of the print user (complement 0, heading blocks of 3 rows, earlier
    // rows deleted); how many vouchers were prepared.
    static int Preparar(const QString &tipo, const QString &sucursal, const QString &numero,
        const QString &letra, const QString &idTarea = {})
    {
        QString tc = tipo;
        return GeneraAuxiliarComprobantes(tc, sucursal, numero, letra, QStringLiteral("0"), 3, {},
            {}, {}, {}, {}, {}, idTarea, false);
    }

    // The print rows of a user, one line each: Tipo, the texts that are not empty as
    // "Column=value", in ID order.
    static QStringList Filas(const QString &usuario = QString::fromLatin1(Usuario),
        const QStringList &columnas
        = {"SECCION", "ENCABEZADO", "PIEDEPAGINA", "FORMADEPAGO", "COLUMNA1", "COLUMNA2",
            "COLUMNA3", "COLUMNA4", "COLUMNA5", "COLUMNA6", "COLUMNA7", "COLUMNA8", "COLUMNA9",
            "COLUMNA12", "COLUMNA13", "COLUMNA16", "COLUMNA17", "CANTIDAD_ORIGEN"})
    {
        Recordset rs;
        Bd().AbrirRecordset(QStringLiteral("SELECT * FROM AUX_MV_CPTE WHERE USUARIO = ")
                + Bd().FormatoSql(usuario) + QStringLiteral(" ORDER BY ID"),
            rs);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QString fila = QStringLiteral("[") + rs.Valor(QStringLiteral("TIPO")).toString()
                + QStringLiteral("]");
            for (const QString &c : columnas) {
                const QVariant v = rs.Valor(c);
                if (v.isNull() || v.toString().isEmpty())
                    continue;
                fila += QLatin1Char(' ') + c + QLatin1Char('=') + v.toString();
            }
            filas << fila.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        }
        return filas;
    }

    // The text of the QR code in a PNG, read with zbarimg; empty when none is found.
    static QString LeerQR(const QString &png)
    {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        if (!zbar.waitForFinished(60000))
            return {};
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }
    // The JSON object behind the agency's QR address; empty for any other text.
    static QJsonObject JsonDeQR(const QString &contenido)
    {
        const QString prefijo = QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=");
        if (!contenido.startsWith(prefijo))
            return {};
        return QJsonDocument::fromJson(
            QByteArray::fromBase64(contenido.mid(prefijo.size()).toLatin1()))
            .object();
    }
    // The agency's record of the FC-A 0003-00000789 of SembrarFacturaA, field by field.
    static void EsperarRegistroFacturaA(const QJsonObject &j)
    {
        EXPECT_EQ(j.value("ver").toInt(), 1);
        EXPECT_EQ(j.value("fecha").toString(), QStringLiteral("2024-12-19"));
        EXPECT_EQ(j.value("cuit").toDouble(), 30712345671.0);
        EXPECT_EQ(j.value("ptoVta").toInt(), 3);
        EXPECT_EQ(j.value("tipoCmp").toInt(), 1);
        EXPECT_EQ(j.value("nroCmp").toInt(), 789);
        EXPECT_DOUBLE_EQ(j.value("importe").toDouble(), 1210.5);
        EXPECT_EQ(j.value("moneda").toString(), QStringLiteral("PES"));
        EXPECT_EQ(j.value("ctz").toDouble(), 1.0);
        EXPECT_EQ(j.value("tipoDocRec").toInt(), 80);
        EXPECT_EQ(j.value("nroDocRec").toDouble(), 30500012345.0);
        EXPECT_EQ(j.value("tipoCodAut").toString(), QStringLiteral("E"));
        EXPECT_EQ(j.value("codAut").toDouble(), 74123456789012.0);
        EXPECT_EQ(j.size(), 13);
    }

    static QVariant Valor(const QString &sql)
    {
        Recordset rs;
        Bd().AbrirRecordset(sql, rs);
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    GuionDialogos dialogos;
};
