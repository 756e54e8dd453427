#pragma once

#include <QDialog>
#include <QPointer>

class QPrinter;
class QProgressBar;
class QPushButton;

// The print-progress window of the analysis log: a bar over the printed
// lines and "Abbrechen", which only raises the flag Abbruch; the printing
// loop asks whether to stop when it sees the flag.
class TfrmDruckverlauf : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDruckverlauf(QWidget *parent = nullptr);

    // Stores the printer, shows its name and the job's title in the
    // caption and shows the window modeless.
    void Anzeigen(QPrinter *printer);

    bool Abbruch = false;

    QProgressBar *pbDruck;
    QPushButton *btnCancel;

    void btnCancelClick();

public slots:
    // Esc clicks "Abbrechen" (it does not close the window).
    void reject() override;

private:
    QPrinter *m_printer = nullptr;
};

// The window of the running print job (cleared when it is destroyed).
extern QPointer<TfrmDruckverlauf> frmDruckverlauf;
