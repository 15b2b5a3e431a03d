#pragma once

#include <QString>
#include <QWidget>

// The data grid control, as far as the forms that keep their state need it: its records
// per page and its chosen columns. Assigning either property stores it and tells the
// container that it changed; it does not reload the grid.
class QvDbGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(QString CamposSel READ CamposSel WRITE SetCamposSel)

public:
    explicit QvDbGrid(QWidget *padre = nullptr);

    int PageSize() const { return pageSize_; }
    void SetPageSize(int registros);
    QString CamposSel() const { return camposSel_; }
    void SetCamposSel(const QString &campos);

signals:
    // A property was assigned; `propiedad` is its name ("PageSize", "CamposSel").
    void PropiedadCambiada(const QString &propiedad);

private:
    int pageSize_ = 0;
    QString camposSel_;
};
