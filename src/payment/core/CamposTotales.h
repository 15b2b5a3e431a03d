#pragma once

#include <QString>
#include <map>
#include <vector>

// The entry boxes of the totals page as the logic sees them: one text per DataField,
// found without regard to case ("total", "Total" and "TOTAL" are one box), with the
// box's index in the control array and its Locked and Enabled states. The screen keeps
// its widgets in step with this model; tests use it alone.
class CamposTotales
{
public:
    struct Campo
    {
        int indice = -1;
        QString dataField;
        QString texto = QStringLiteral("0.00");
        bool bloqueado = false;
        bool habilitado = true;
        bool visible = true;
    };

    // The 38 boxes of the page, indexes 0 to 37, with their design-time Locked state.
    CamposTotales();

    bool Existe(const QString &dataField) const;
    // A DataField that names no box raises ErrorVB 9 (a fault of the page's layout).
    Campo &Buscar(const QString &dataField);
    const Campo &Buscar(const QString &dataField) const;
    const Campo &PorIndice(int indice) const;
    QString Texto(const QString &dataField) const { return Buscar(dataField).texto; }
    void FijarTexto(const QString &dataField, const QString &texto);
    const std::vector<Campo> &Todos() const { return campos_; }

    // The payment page's summary boxes ("TxtTot_Debitos", "TxtTot_Cobrado", ...) by name,
    // any case; a box never written reads as empty.
    QString Caja(const QString &nombre) const;
    void FijarCaja(const QString &nombre, const QString &texto);

private:
    std::vector<Campo> campos_;
    std::map<QString, int> porNombre_;
    std::map<QString, QString> cajas_;
};
