#pragma once

#include "core/dialogs.h"
#include "widgets/forms/analyseprotokolllayout.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

// "Analyseprotokoll": shows the export or import log of the profiles
// modally and prints it (page scheme of widgets/forms/analyseprotokolllayout.h)
// with the print-progress window, whose "Abbrechen" asks whether to stop.
class TfrmAnalyseProtokoll : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAnalyseProtokoll(QWidget *parent = nullptr);

    // Caption: title + the time; with no lines the window is not shown
    // and the result is Cancel, else the window is shown modally and its
    // result returned. The first line of the file list is the import file.
    qz::ModalResult Zeige_Protokoll(const QString &titel, const QStringList &dateiliste, const QStringList &zeilen,
                                    const QDateTime &zeit);

    int Anzahl_Vertraege = 0;

    QPlainTextEdit *mProtokoll;
    QPushButton *btnPrint;
    QPushButton *btnOK;

    void btnOKClick();
    void btnPrintClick();

    // What the last print job did.
    struct Druckergebnis {
        bool gedruckt = false; // the dialog was confirmed and the job ran
        bool abgebrochen = false; // stopped by "Abbrechen" and Yes
        int gedruckteZeilen = 0;
        int seiten = 0;
        QList<qz::DruckElement> elemente; // what went onto the pages, in order
    };
    // Prints the log; false when the print dialog was cancelled.
    bool Drucken();
    const Druckergebnis &LetzterDruck() const { return m_letzterDruck; }

    // The print dialog (printing to a file and choosing pages allowed);
    // true to print. Tests replace it.
    std::function<bool(QPrinter &printer, QWidget *parent)> Druckdialog;

    static QString Druckauftrag()
    {
        return QStringLiteral("Tarnholt-Quendra Administration: Import-Analyse-Protokoll");
    }

private:
    void Drucker_Zuruecksetzen(QPrinter &printer);
    QStringList Zeilen_Umbrechen() const;

    QDateTime m_zeit;
    QStringList m_dateiliste;
    QString m_importdatei;
    QStringList m_druckzeilen;
    Druckergebnis m_letzterDruck;
};

// The window of the log being shown (cleared when it is destroyed).
extern QPointer<TfrmAnalyseProtokoll> frmAnalyseProtokoll;
