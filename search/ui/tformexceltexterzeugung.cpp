/*
 * Proposes a file name, lets the clerk change it and writes the hit list of the attached result
 * window to that file. OK does not close the dialog directly: done hands over to Text_erzeugen,
 * which calls Trefferliste_Schreiben and ends the dialog through the base class if that did not
 * report failure. The caller sets Modus and Suchergebnis beforehand. Two replaceable static hooks
 * supply the proposal folder and open the finished file.
 */
#include "search/ui/tformexceltexterzeugung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "core/ui/qz_allgemein.h"
#include "core/zieldatei.h"
#include "search/engine/tsucheauswertung.h"
#include "search/results/trefferliste_mappe.h"
#include "search/ui/tform_suchergebnis.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

std::function<void(const QString &)> TFormExcelTexterzeugung::Dokument_Oeffnen = [](const QString &datei) {
    Zeige_Dokument(datei);
};

// Without module settings the folder is an empty string, which is passed on to the proposal as it
// is.
std::function<QString()> TFormExcelTexterzeugung::Statistikordner = [] {
    TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->Pfad_Statistiken : QString();
};

TFormExcelTexterzeugung::TFormExcelTexterzeugung(QWidget *owner, qz::Datenbankdienst *Datenbank)
    : TForm_StdDlg(owner)
    , m_datenbank(Datenbank)
{
    setObjectName(QStringLiteral("FormExcelTexterzeugung"));
    setWindowTitle(QStringLiteral("Excel-Ausgabe"));
    auto *rahmen = new QGroupBox(this);
    auto *layout = new QVBoxLayout(rahmen);
    auto *erklaerung = new QLabel(
        QStringLiteral("Hier können Sie den Dateinamen festlegen, unter dem das Dokument gespeichert werden soll. Wenn "
                       "Sie den vorgeschlagenen Dateinamen verwenden, wird eine bereits vorhandene Datei mit diesem "
                       "Dateinamen überschrieben."),
        rahmen);
    erklaerung->setWordWrap(true);
    layout->addWidget(erklaerung);
    layout->addWidget(new QLabel(QStringLiteral("Dateiname des neuen Dokuments:"), rahmen));
    // Supplies the name field and the button, so it must run before the button is connected below.
    layout->addLayout(Dateinamenzeile(rahmen, Ed_DateiPfadName, SB_SaveDialog));
    Hauptlayout->insertWidget(0, rahmen, 1);
    Button_OK->setToolTip(QStringLiteral(" Dokument mit dem o.a. Dateinamen anlegen "));
    Button_Cancel->setText(QStringLiteral("&Abbrechen"));
    Button_Cancel->setToolTip(QStringLiteral(" Dokument mit dem o.a. Dateinamen nicht anlegen "));
    connect(SB_SaveDialog, &QToolButton::clicked, this, [this] { SB_SaveDialogClick(); });
    resize(520, 210);
}

// The proposal is made afresh at each showing and replaces a name typed earlier.
void TFormExcelTexterzeugung::FormShow()
{
    TForm_StdDlg::FormShow();
    Ed_DateiPfadName->setText(QDir::toNativeSeparators(qz::search::Trefferliste_Vorschlag(Statistikordner())));
}

void TFormExcelTexterzeugung::SB_SaveDialogClick()
{
    // The field is rewritten only when the helper reports success. Its name is converted to
    // forward slashes for Trefferliste_Dateiname and back to the platform's separators for
    // display.
    if (qz::Speicherdialog_Fuer_Feld(this, Ed_DateiPfadName, QStringLiteral("Speichern unter"),
                                     QStringLiteral("Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx")))
        Ed_DateiPfadName->setText(QDir::toNativeSeparators(
            qz::search::Trefferliste_Dateiname(QDir::fromNativeSeparators(Ed_DateiPfadName->text()))));
}

void TFormExcelTexterzeugung::done(int r)
{
    // Accepting is diverted to the writing step; any other result closes at once and writes
    // nothing.
    if (r == QDialog::Accepted)
        Text_erzeugen();
    else
        TForm_StdDlg::done(r);
}

void TFormExcelTexterzeugung::Text_erzeugen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Collecting the hits processes events, so an enabled button could start a second run inside
    // the first one.
    Button_OK->setEnabled(false);
    bool fertig = true;
    // With any other mode fertig stays true, and the dialog closes as accepted without a file.
    if (Modus == 1)
        Fehler_Anzeigen([this, &fertig] { fertig = Trefferliste_Schreiben(); });
    QApplication::restoreOverrideCursor();
    Button_OK->setEnabled(true);
    // Calls the base directly, because this class's own done would start the writing again.
    if (fertig)
        TForm_StdDlg::done(QDialog::Accepted);
}

bool TFormExcelTexterzeugung::Trefferliste_Schreiben()
{
    // a relative name lies in the folder the name was proposed in
    const QString datei = qz::search::Trefferliste_Dateiname(
        qz::Zieldatei_Im_Ordner(Ed_DateiPfadName->text(), qz::search::Trefferliste_Vorschlag(Statistikordner())));
    bool starten = true;
    // The setting defaults to true, so a database without the entry behaves like no database at
    // all: the file is opened.
    if (m_datenbank)
        starten = m_datenbank->DB_Einstellungen()->ReadBool(QStringLiteral("DATENANALYSE"),
                                                            QStringLiteral("EXCEL_STARTEN"), true);
    // No keeps the file; nothing is written and the clerk may choose another name
    if (!qz::Ersetzen_Erlaubt(datei))
        return false;
    QList<QStringList> zeilen;
    // Without a result window or its evaluation the list stays empty and the workbook is still
    // written. The callback keeps the window responsive during a long evaluation.
    if (Suchergebnis && Suchergebnis->Auswertung)
        zeilen = Suchergebnis->Auswertung->Einzeltreffer_Ermitteln([] { QApplication::processEvents(); });
    QString fehler;
    if (!qz::search::Trefferliste_Mappe_Schreiben(datei, zeilen, fehler)) {
        qz::MessageRequest m;
        m.text = QStringLiteral("Fehler bei Excel speichern unter: ") + fehler;
        m.type = qz::MessageType::Error;
        qz::Dialogs::current().message(m);
        return false;
    }
    // Opening is an extra step: with an empty hook or the setting off, the written file still
    // counts as success.
    if (starten && Dokument_Oeffnen)
        Dokument_Oeffnen(datei);
    return true;
}
