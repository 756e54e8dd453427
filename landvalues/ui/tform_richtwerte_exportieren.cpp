/*
 * Exports the rows of a list to an Excel workbook or a delimited text file. FormShow proposes file
 * names and options from the settings, and done starts Exportieren when the dialog is accepted.
 * Exportieren first collects the rows into a sheet in memory and then writes that sheet to the
 * chosen target. While rows are collected, events are still processed, so a cancel arrives as a
 * nested call of done; it leaves its mark in m_abgebrochen, which the row callback reads. The
 * settings are stored after a successful export.
 */
#include "landvalues/ui/tform_richtwerte_exportieren.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "core/ui/qz_allgemein.h"
#include "platform/data/dataset.h"
#include "platform/text/dateformat.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Exportieren tests this function before calling it, so an empty one simply leaves the workbook
// unopened. Text files are not opened.
std::function<void(const QString &)> TForm_Richtwerte_Exportieren::Oeffnen = [](const QString &datei) {
    Zeige_Dokument(datei);
};

namespace {

// May return null, so each caller tests the pointer and falls back to defaults or skips storing.
TModulspezifische_Einstellungen *Richtwert_Modul()
{
    return qz::MainWindowLink::current().Modulspezifische_Einstellungen();
}

// Makes a folder ready for a file name to be appended: "C:/Daten" becomes "C:/Daten/", while a
// name already ending in a slash or backslash stays as it is. An empty folder stays empty, because
// a lone slash would turn the file name into a path at the root.
QString Richtwert_Ordner(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    return ordner;
}

// The folders the file names are proposed in.
QString excelordner()
{
    TModulspezifische_Einstellungen *m = Richtwert_Modul();
    // The temporary folder stands in when there is no settings object, not when the stored path is
    // empty.
    return Richtwert_Ordner(m ? m->GetDatenanalyse_ExcelPfad() : QDir::tempPath());
}

QString textordner()
{
    TModulspezifische_Einstellungen *m = Richtwert_Modul();
    return Richtwert_Ordner(m ? m->GetDatenanalyse_TextPfad() : QDir::tempPath());
}

} // namespace

// Liste is kept as a reference and read during the export, so the dataset must outlive the dialog.
TForm_Richtwerte_Exportieren::TForm_Richtwerte_Exportieren(Art Was, qz::data::DataSet &Liste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_art(Was)
    , m_liste(Liste)
{
    const bool brw = Was == Art::Bodenrichtwerte;
    setObjectName(brw ? QStringLiteral("Form_Bodenrichtwerte_Exportieren")
                      : QStringLiteral("Form_Immobilienrichtwerte_Exportieren"));
    setWindowTitle(brw ? QStringLiteral("Bodenrichtwerte exportieren")
                       : QStringLiteral("Immobilienrichtwerte exportieren"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *ziel = new QHBoxLayout;
    ziel->addWidget(new QLabel(QStringLiteral("Zielformat:"), flaeche));
    rbExcel = new QRadioButton(QStringLiteral("MS-Excel"), flaeche);
    rbExcel->setObjectName(QStringLiteral("rbExcel"));
    rbText = new QRadioButton(QStringLiteral("Textdatei"), flaeche);
    rbText->setObjectName(QStringLiteral("rbText"));
    ziel->addWidget(rbExcel);
    ziel->addWidget(rbText);
    ziel->addStretch(1);
    l->addLayout(ziel);

    // Builds one row of label, file name field and browse button and returns the field. The click
    // handler copies e and filter because it runs long after this lambda's parameters are gone.
    auto dateifeld = [&](QFrame *panel, QGridLayout *g, int zeile, const QString &titel, const char *name,
                         const QString &filter) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(360);
        auto *k = new QToolButton(panel);
        k->setText(QStringLiteral("..."));
        g->addWidget(new QLabel(titel, panel), zeile, 0);
        g->addWidget(e, zeile, 1);
        g->addWidget(k, zeile, 2);
        connect(k, &QToolButton::clicked, this,
                [this, e, filter] { qz::Speicherdialog_Fuer_Feld(this, e, windowTitle(), filter, QString()); });
        return e;
    };
    PanelExcel = new QFrame(flaeche);
    PanelExcel->setObjectName(QStringLiteral("PanelExcel"));
    auto *ge = new QGridLayout(PanelExcel);
    EditFileNameExcel = dateifeld(PanelExcel, ge, 0, QStringLiteral("Dateiname"), "EditFileNameExcel",
                                  QStringLiteral("Microsoft Excel (*.xlsx);;Alle Dateien (*)"));
    auto *intervall = new QHBoxLayout;
    intervall->addWidget(new QLabel(QStringLiteral("Dokument automatisch speichern nach "), PanelExcel));
    EditIntervall = new QLineEdit(QStringLiteral("150"), PanelExcel);
    EditIntervall->setObjectName(QStringLiteral("EditIntervall"));
    EditIntervall->setReadOnly(true);
    EditIntervall->setMaximumWidth(60);
    intervall->addWidget(EditIntervall);
    intervall->addWidget(new QLabel(QStringLiteral("Befehlen."), PanelExcel));
    intervall->addStretch(1);
    ge->addLayout(intervall, 1, 0, 1, 3);
    l->addWidget(PanelExcel);

    PanelText = new QFrame(flaeche);
    PanelText->setObjectName(QStringLiteral("PanelText"));
    auto *gt = new QGridLayout(PanelText);
    EditFileNameTxt = dateifeld(PanelText, gt, 0, QStringLiteral("Dateiname:"), "EditFileNameTxt",
                                QStringLiteral("Text-Dateien (*.txt);;Alle Dateien (*)"));
    EditTrennzeichen = new QLineEdit(PanelText);
    EditTrennzeichen->setObjectName(QStringLiteral("EditTrennzeichen"));
    EditZeichenkette = new QLineEdit(PanelText);
    EditZeichenkette->setObjectName(QStringLiteral("EditZeichenkette"));
    cbFeldnamen = new QCheckBox(PanelText);
    cbFeldnamen->setObjectName(QStringLiteral("cbFeldnamen"));
    for (QLineEdit *e : {EditTrennzeichen, EditZeichenkette}) {
        // Separator and text delimiter are each one character at most; an empty field is possible
        // and is passed on as empty text.
        e->setMaxLength(1);
        e->setMaximumWidth(40);
    }
    gt->addWidget(new QLabel(QStringLiteral("Feldtrennzeichen:"), PanelText), 1, 0);
    gt->addWidget(EditTrennzeichen, 1, 1, Qt::AlignLeft);
    gt->addWidget(new QLabel(QStringLiteral("Zeichenkettenbegrenzer:"), PanelText), 2, 0);
    gt->addWidget(EditZeichenkette, 2, 1, Qt::AlignLeft);
    gt->addWidget(new QLabel(QStringLiteral("Kopfzeile ausgeben:"), PanelText), 3, 0);
    gt->addWidget(cbFeldnamen, 3, 1, Qt::AlignLeft);
    l->addWidget(PanelText);
    cb1000Trennzeichen = new QCheckBox(QStringLiteral("tausender Trennzeichen"), flaeche);
    cb1000Trennzeichen->setObjectName(QStringLiteral("cb1000Trennzeichen"));
    cb1000Trennzeichen->setChecked(true);
    l->addWidget(cb1000Trennzeichen);
    ProgressBar1 = new QProgressBar(flaeche);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    // shows while the rows are collected (idle it would stand there as an
    // empty field without a label)
    ProgressBar1->setVisible(false);
    l->addWidget(ProgressBar1);
    l->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // the reference values choose the text file only by the stored setting
    if (!brw) {
        // Hiding rbText does not stop FormShow from checking it, so the reference values can still
        // go to a text file with its panel shown.
        rbText->hide();
        cb1000Trennzeichen->hide();
    }
    for (QRadioButton *r : {rbExcel, rbText})
        connect(r, &QRadioButton::toggled, this, &TForm_Richtwerte_Exportieren::Ziel_Zeigen);
    // Neither target is checked yet, so this hides both panels until FormShow chooses one.
    Ziel_Zeigen();
}

void TForm_Richtwerte_Exportieren::Ziel_Zeigen()
{
    PanelExcel->setVisible(rbExcel->isChecked());
    PanelText->setVisible(rbText->isChecked());
}

void TForm_Richtwerte_Exportieren::FormShow()
{
    // The proposals are made anew each time this runs and replace what the fields held before. The
    // time stamp goes down to the minute, so two proposals within the same minute carry the same
    // name.
    TForm_StdDlg::FormShow();
    // the proposed files name the list, then the time of the export
    const QString stempel =
        (m_art == Art::Bodenrichtwerte ? QStringLiteral("Bodenrichtwerte ") : QStringLiteral("Immobilienrichtwerte "))
        + qz::text::formatDateTime(QStringLiteral("yyyymmdd_hhnn"), QDateTime::currentDateTime());
    TModulspezifische_Einstellungen *m = Richtwert_Modul();
    EditFileNameExcel->setText(excelordner() + stempel + QStringLiteral(".xlsx"));
    EditFileNameTxt->setText(textordner() + stempel + QStringLiteral(".txt"));
    EditTrennzeichen->setText(m ? m->GetDatenanalyse_TextTrennzeichen() : QStringLiteral(";"));
    EditZeichenkette->setText(m ? m->GetDatenanalyse_TextZeichenkette() : QStringLiteral("\""));
    // Without a settings object the header line is off and the text file becomes the target.
    cbFeldnamen->setChecked(m && m->GetDatenanalyse_TextKopfzeile());
    (m && m->GetDatenanalyse_Excel() ? rbExcel : rbText)->setChecked(true);
    Ziel_Zeigen();
}

// Checks the target and file name, asks before overwriting, collects the rows and writes them.
// Returns true once the file is written; it does not close the dialog itself, as done decides that
// from the result and m_abgebrochen.
bool TForm_Richtwerte_Exportieren::Exportieren()
{
    const bool excel = rbExcel->isChecked();
    if (!excel && !rbText->isChecked())
        return false;
    // a relative name lies in the folder the name was proposed in, not in
    // the program's working folder
    qz::Dateifeld_Im_Ordner(EditFileNameExcel, excelordner());
    // Both fields are completed although one file is written, because done stores the folders of
    // both, and a relative name would there be resolved against the working folder.
    qz::Dateifeld_Im_Ordner(EditFileNameTxt, textordner());
    const QString datei = (excel ? EditFileNameExcel : EditFileNameTxt)->text().trimmed();
    if (datei.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Bitte geben Sie einen Dateinamen an."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        return false;
    }
    // The folder is created before the overwrite question and before any row is read, so it can
    // remain even when the export is then cancelled.
    Erzeuge_Verzeichnisse(QFileInfo(datei).absolutePath());
    // the file that is about to be written
    if (QFileInfo::exists(datei)
        && qz::MessageDlg(QStringLiteral("Die von Ihnen angegebene Datei existiert bereits. Soll die Datei \r\n"
                                         "überschrieben werden?\r\nHinweis:\r\nFalls die Datei von einem anderen "
                                         "Programm (z.B. MS-Excel) \r\ngeöffnet ist, kann diese nicht richtig gelöscht "
                                         "werden \r\nund es kann zu Problemen während des Exports kommen."),
                          qz::MessageType::Warning, qz::DialogButton::Yes | qz::DialogButton::No)
               != qz::ModalResult::Yes)
        return false;
    const bool brw = m_art == Art::Bodenrichtwerte;
    qz::richtwert::TExcelArbeitsblatt blatt;
    // the reference values hand their value over as its display text
    blatt.Dezimal_Als_Zahl = brw;
    // Both flags must be set before the first row: m_laeuft turns a rejection in done into a
    // request to stop, and a mark left by an earlier run would end this one at its first callback.
    m_abgebrochen = false;
    m_laeuft = true;
    // The callback lets user input through, so a second click on OK could start another export
    // inside this one. Cancel stays usable to stop the run.
    Button_OK->setEnabled(false);
    // The maximum is at least 1, since an empty list would otherwise give the range 0 to 0, which
    // Qt shows as a busy indicator.
    ProgressBar1->setRange(0, std::max(1, m_liste.recordCount()));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    const bool ganz = qz::richtwert::Richtwerte_Sammeln(
        blatt, m_liste, brw ? qz::richtwert::BRW_Exportspalten() : qz::richtwert::IRW_Exportspalten(),
        [this](int zeile) {
            ProgressBar1->setValue(zeile);
            // Handles a pending click on Cancel, which sets m_abgebrochen through done; the next
            // line then returns false to end the collecting.
            QApplication::processEvents();
            return !m_abgebrochen;
        });
    // The controls are restored before the result is looked at, so a finished and a cancelled run
    // leave the dialog in the same state.
    m_laeuft = false;
    Button_OK->setEnabled(true);
    ProgressBar1->setVisible(false);
    // Up to here the rows exist in blatt alone, so a cancel leaves an existing file untouched.
    if (!ganz)
        return false;
    QString fehler;
    if (excel) {
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Daten werden an Excel übertragen."));
        if (!blatt.Schreibe_Arbeitsmappe(
                datei, brw ? QStringLiteral("Bodenrichtwerte") : QStringLiteral("Immobilienrichtwerte"),
                brw ? QList<int> {} : qz::richtwert::IRW_Blattspalten(), fehler)) {
            // Ends the wait display before the message box opens; the success path does the same
            // before the workbook is opened.
            warten.reset();
            qz::MessageDlg(QStringLiteral("Fehler bei Excel speichern unter:") + fehler, qz::MessageType::Error,
                           qz::DialogButton::Ok);
            return false;
        }
        warten.reset();
        if (Oeffnen)
            Oeffnen(datei);
        return true;
    }
    auto warten = qz::Dialogs::current().showWait(QStringLiteral("Textdatei erstellen."));
    // The reference values always get thousands separators, as their check box is hidden.
    if (!blatt.Schreibe_Textdatei(datei, EditTrennzeichen->text(), brw ? cb1000Trennzeichen->isChecked() : true,
                                  cbFeldnamen->isChecked(), EditZeichenkette->text(), fehler)) {
        warten.reset();
        qz::MessageDlg(QStringLiteral("Die Textdatei konnte nicht gespeichert werden:\r\n") + fehler,
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    return true;
}

// Accepting closes the dialog only after a successful export. After a refusal or an error it stays
// open so that the entries can be corrected.
void TForm_Richtwerte_Exportieren::done(int r)
{
    if (r == QDialog::Rejected && m_laeuft) {
        // cancelled during the rows: the run stops, nothing is written
        m_abgebrochen = true;
        // The dialog must not close yet, because Exportieren is still running further up the call
        // stack. The outer call of done closes it once the row loop has ended.
        return;
    }
    if (r == QDialog::Accepted) {
        if (!Exportieren()) {
            // A failure without a cancel keeps the dialog open; a cancelled run closes it as
            // rejected, so the caller does not take it for an export.
            if (!m_abgebrochen)
                return;
            TForm_StdDlg::done(QDialog::Rejected);
            return;
        }
        if (TModulspezifische_Einstellungen *m = Richtwert_Modul()) {
            // The folder is cut from the file name and gets its closing slash back:
            // "C:/Export/Liste.xlsx" is stored as "C:/Export/".
            m->SetDatenanalyse_ExcelPfad(
                Richtwert_Ordner(QFileInfo(EditFileNameExcel->text().trimmed()).absolutePath()));
            m->SetDatenanalyse_TextPfad(Richtwert_Ordner(QFileInfo(EditFileNameTxt->text().trimmed()).absolutePath()));
            m->SetDatenanalyse_TextTrennzeichen(EditTrennzeichen->text());
            m->SetDatenanalyse_TextZeichenkette(EditZeichenkette->text());
            m->SetDatenanalyse_TextKopfzeile(cbFeldnamen->isChecked());
            m->SetDatenanalyse_Excel(rbExcel->isChecked());
        }
    }
    TForm_StdDlg::done(r);
}
