#include "QvDbGrid.h"

QvDbGrid::QvDbGrid(QWidget *padre)
    : QWidget(padre)
{ }

void QvDbGrid::SetPageSize(int registros)
{
    pageSize_ = registros;
    emit PropiedadCambiada(QStringLiteral("PageSize"));
}

void QvDbGrid::SetCamposSel(const QString &campos)
{
    camposSel_ = campos;
    emit PropiedadCambiada(QStringLiteral("CamposSel"));
}
