#pragma once

#include "Carpetas.h"
#include "DialogosGuion.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "MascarasConsultas.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsUtilidades.h"

#include <QTest>
#include <gtest/gtest.h>

// A demo database, connected, with the default query definitions in the program folder,
// as the session start leaves them.
class ConsultasPrueba : public SesionDePrueba
{
protected:
    // The engine as the session start configures it; settings are read when it is created.
    static Lib_ClsCons3 &Motor()
    {
        auto &motor = gConsultas();
        if (motor.gRutaMascaraConsultas.isEmpty()) {
            motor.gConnString = Sesion::Actual().gBD().CadenaConexion();
            motor.gUsarMascarasConsultas = true;
            motor.gRutaMascaraConsultas = clsUtilidades::RutaConBarra(Carpetas::Programa())
                + QStringLiteral("consultas.qvt");
            GeneraMascarasConsultas();
        }
        return motor;
    }

    // The first column of every row of a query, trimmed.
    static QStringList Columna(const QString &sql)
    {
        Recordset rs;
        Sesion::Actual().gBD().AbrirRecordset(sql, rs);
        QStringList valores;
        for (; !rs.Eof(); rs.MoveNext())
            valores << rs.Fields(0).Value().toString().trimmed();
        return valores;
    }

    static Lib_FrmCons3 &Lista(QDialog &d)
    {
        auto &f = static_cast<Lib_FrmCons3 &>(d);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }

    static QStringList Filas(const Lib_FrmCons3 &f, int columna = 0);
};

#include <QTreeWidget>

inline QStringList ConsultasPrueba::Filas(const Lib_FrmCons3 &f, int columna)
{
    QStringList filas;
    for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
        filas << f.ListView1->topLevelItem(i)->text(columna).trimmed();
    return filas;
}
