#pragma once

#include "FrmBilletes.h"

#include <QApplication>
#include <memory>

// The banknote count window loaded for the preset operating day and shown as a desk shows
// it.
inline std::unique_ptr<FrmBilletes> AbrirBilletes(const QString &fechaOperativa)
{
    auto b = std::make_unique<FrmBilletes>();
    b->FechaOperativa = fechaOperativa;
    b->Cargar();
    b->show();
    QApplication::setActiveWindow(b.get());
    return b;
}
