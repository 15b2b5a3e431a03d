#include "DialogosGuion.h"

#include <gtest/gtest.h>

// A library without windows has no dialog to show: one turning up is a fault of the test.
int DialogosGuion::EjecutarDialogo(QDialog &)
{
    ADD_FAILURE() << "Un diálogo modal en una prueba de una biblioteca sin ventanas";
    return 0; // QDialog::Rejected
}
