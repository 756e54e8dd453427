#pragma once

// The wait of a coordinate fetch ("Koordinatenabruf ..."): counts the seconds
// and ends with OK as soon as the answer file exists; "Abruf abbrechen"
// gives up. No time-out.

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class TForm_WarteDialog : public QDialog
{
    Q_OBJECT
public:
    TForm_WarteDialog(QWidget *owner, const QString &antwortdatei);

    QProgressBar *ProgressBar1;
    QLabel *Label1;
    QPushButton *Button_Abbrechen;
    QTimer Timer1;
    int Sekunden = 0;

    void Starte_Abfrage();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_datei;
};
