#pragma once

#include "CarpetaFuente.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// A file of this folder's "esperado": the pages and style sheets as they must come out,
// byte for byte (Windows-1252, CR LF).
inline QByteArray LeerEsperado(const QString &nombre)
{
    QFile archivo(CarpetaDeFuente(__FILE__) + QStringLiteral("/esperado/") + nombre);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

inline QByteArray LeerArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}

// The file written compared with the folder's golden file of that name; with QV_REGENERAR
// set the golden file is written instead (a reviewer then reads the change).
inline void CompararConEsperado(
    const QByteArray &escrito, const QString &carpeta, const QString &nombre)
{
    const QString ruta = carpeta + QStringLiteral("/esperado/") + nombre;
    if (qEnvironmentVariableIsSet("QV_REGENERAR")) {
        QFile salida(ruta);
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
        salida.write(escrito);
        return;
    }
    EXPECT_EQ(escrito, LeerArchivo(ruta)) << nombre.toStdString();
}

// Lines of the pages of the receipt the recording writes on the demo trip (CBCT
// 0001-00000002 X, 650 in cash applied to FC 0001-00000103 A): its means and its applied
// invoice on the detail page, and the same on the drill-down page (with the day, "%1").
inline QString ReciboEfectivoEnDetalle()
{
    return QStringLiteral(
        "<TR VALIGN=TOP><TD CLASS=TableROWDetalle>  CAJA PESOS </TD><TD CLASS=TableROWDetalle> "
        "</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>650</TD></TR>");
}
inline QString ReciboAplicadoEnDetalle()
{
    return QStringLiteral(
        "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A "
        "HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000103_LETRA_A>FC</TD><TD CLASS=TableRowdETALLE><A "
        "HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000103_LETRA_A>000100000103A</TD><TD "
        "CLASS=TableRowdETALLE><A HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000103_LETRA_A>CBCT "
        "000100000002X</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>650</TD></TR>");
}
inline QString ReciboEfectivoEnDesglose()
{
    return QStringLiteral(
        "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>1110101 - CAJA PESOS</TD><TD "
        "CLASS=TableRowdETALLE></TD><TD CLASS=TableRowdETALLE> </TD><TD "
        "CLASS=TableRowdETALLE></TD><TD CLASS=TableRowdETALLE></TD><TD "
        "CLASS=TableRowdETALLE>D</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>650</TD></TR>");
}
inline QString ReciboAplicadoEnDesglose()
{
    return QStringLiteral(
        "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>%1</TD><TD CLASS=TableRowdETALLE><A "
        "HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000103_LETRA_A>FC 000100000103A</TD><TD "
        "CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>650</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  "
        "NOWRAP>650</TD></TR>");
}
