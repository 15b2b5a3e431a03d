#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

// The date-range control: a period chosen by name ("Semana Actual", "Mes Pasado", ...) or
// two typed dates. The range lives in Fh_Desde and Fh_Hasta ("dd/mm/yyyy" or empty), which
// the host reads when it needs it; the control raises no events of its own.
class FhOcx : public QWidget
{
    Q_OBJECT

public:
    explicit FhOcx(QWidget *padre = nullptr);

    // The range and the last period chosen.
    QString Fh_Desde;
    QString Fh_Hasta;
    QString PeriodoSeleccionado;

    // Today's date as the periods see it (the workstation clock unless a test sets it).
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    // Selects the period item named so; it has the effect of the operator's choice. False
    // when no item has that text (nothing changes then).
    bool ComboText(const QString &periodo);
    // The boxes show the members.
    void MostrarFechas();
    // Selects the period (when given) and shows the dates that are valid in the boxes; the
    // members are not changed by the dates.
    void CargarPeriodo(const QString &periodo, const QString &fechaD, const QString &fechaH);
    // A colour of 0 becomes the button-face colour, also in the caller's variable; the
    // background takes it. VB colour numbers (&HBBGGRR).
    void DefineColorFondo(qint32 &color);

    // The weekday, 1 = Sunday to 7 = Saturday, as text; empty when the value is no date.
    static QString fDiaSem(const QVariant &fecha);
    // The last day of that month (29 for February of a leap year); 0 when the texts are no
    // month and year.
    static int fUltimoDiaDelMes(const QString &mes, const QString &anio);

    // The range of a named period on the given day ("dd/mm/yyyy" texts). False when the
    // name is no period (the texts are then left as they are).
    static bool CalcularPeriodo(
        const QString &periodo, const QDate &hoy, QString &desde, QString &hasta);

    // The constituent controls, by their names.
    QComboBox *CmbComboFH = nullptr;
    std::array<QLineEdit *, 2> txtFechas{};
    QLabel *Label2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ElegirPeriodo();
    void CopiarCajas();
    // Validates a box on Enter; true when it passed.
    bool ValidarCaja(int indice);

    QWidget *PicFondo = nullptr;
};
