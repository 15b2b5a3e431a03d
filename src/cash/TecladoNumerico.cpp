/*
 * Lays out a keypad whose keys build up one shared string and report it whole after each press, so
 * a listener replaces its text instead of appending.
 */
#include "TecladoNumerico.h"

#include <QGridLayout>
#include <QPushButton>

TecladoNumerico::TecladoNumerico(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("UCTecladoNum1"));
    auto *grilla = new QGridLayout(this);
    grilla->setContentsMargins(0, 0, 0, 0);
    grilla->setSpacing(3);
    const QString teclas[]
        = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("0"), QStringLiteral(","), QStringLiteral("-")};
    int n = 0;
    for (const QString &tecla : teclas) {
        auto *b = new QPushButton(tecla, this);
        // Without a focus policy, a click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(40, 34);
        // Three keys per row: the tenth, n = 9, lands in row 3, column 0, so the wide buttons
        // start at row 4.
        grilla->addWidget(b, n / 3, n % 3);
        ++n;
        connect(b, &QPushButton::clicked, this, [this, tecla] {
            Texto += tecla;
            emit TextoTecleado(Texto);
        });
    }
    auto *borrar = new QPushButton(QStringLiteral("Borrar"), this);
    auto *aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    for (auto *b : {borrar, aceptar})
        b->setFocusPolicy(Qt::NoFocus);
    grilla->addWidget(borrar, 4, 0, 1, 3);
    grilla->addWidget(aceptar, 5, 0, 1, 3);
    connect(borrar, &QPushButton::clicked, this, [this] {
        Texto.clear();
        emit TextoTecleado(Texto);
    });
    connect(aceptar, &QPushButton::clicked, this, [this] {
        // Cleared before the signal, so the next key starts a new text; Aceptar carries none, and
        // a directly connected slot already finds Texto empty.
        Texto.clear();
        emit Aceptar();
    });
}
