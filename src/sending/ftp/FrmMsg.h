#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// "Ostrade": a transfer's bar and two lines of text; the FTP session writes into it, hidden.
class FrmMsg : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMsg(QWidget *padre = nullptr);

    QLabel *lbllinea1;
    QLabel *Label1;
    QProgressBar *pb;
};
