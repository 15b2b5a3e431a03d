// The members of clsUtilidades that open or touch windows. They are declared with the
// rest of the class but live in the widgets part of the platform, so that the core builds
// and runs without Qt Widgets.

#include "clsUtilidades.h"

#include "GuardaTextoNulo.h"
#include "ServicioDialogos.h"
#include "clsSistema.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QVBoxLayout>

bool clsUtilidades::ElegirFecha(QString &fecha)
{
    QDialog dialogo(QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("ElegirFecha"));
    dialogo.setWindowTitle(QStringLiteral("Fecha"));
    auto *calendario = new QCalendarWidget(&dialogo);
    calendario->setObjectName(QStringLiteral("Calendario"));
    calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QDate inicial = QDate::fromString(fecha.trimmed(), QStringLiteral("d/M/yyyy"));
    calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    QObject::connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
    auto *disposicion = new QVBoxLayout(&dialogo);
    disposicion->addWidget(calendario);
    disposicion->addWidget(botones);
    if (Dialogos().EjecutarDialogo(dialogo) != QDialog::Accepted)
        return false;
    fecha = calendario->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
    return true;
}

void clsUtilidades::PrepararFormulario(QWidget *formulario, int)
{
    // The common set-up of a window: the system's form appearance, and text boxes that
    // refuse the NUL character.
    clsSistema::AplicarEstilo(formulario);
    GuardaTextoNulo::Instalar(formulario);
}
