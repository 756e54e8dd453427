/*
 * Lets the user pick an export profile or the current selection, a target and a file name, then
 * runs the export and closes. The constructor builds the widgets and FormShow fills them from the
 * stored settings; it already reads Selektionsmodus, so the caller sets that before the dialog is
 * shown. OK leads to Button_OKClick, which completes the file names, asks before replacing a
 * workbook, runs one of the two exports and stores the choices. The exporters report progress
 * through callbacks into the bar, and m_abbruch carries a click on Cancel into a running profile
 * export.
 */
#include "dataanalysis/ui/tform_datenanalyse.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/dateidialog.h"
#include "dataanalysis/eexcelcolerror.h"
#include "dataanalysis/tdatenanalyseexport.h"
#include "dataanalysis/tdatenanalyseselektion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::dataanalysis;

namespace {

// The result can be null, and the callers test for it: paths then fall back to the home folder and
// nothing is saved.
TModulspezifische_Einstellungen *da_Modul()
{
    return MainWindowLink::current().Modulspezifische_Einstellungen();
}

// The result ends in a slash or backslash, so a file name can be appended directly: C:/Export
// becomes C:/Export/, and an empty path becomes the home folder.
QString da_Ordner(const QString &pfad)
{
    if (pfad.isEmpty())
        return QDir::homePath() + QLatin1Char('/');
    return pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\')) ? pfad : pfad + QLatin1Char('/');
}

// A file name edit with its "..." button opening a save dialog.
QLineEdit *da_Dateifeld(QWidget *eltern, QFormLayout *form, const char *name, const QString &titel,
                        const QString &endung, const QString &filter)
{
    auto *zeile = new QHBoxLayout;
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    auto *b = new QToolButton(eltern);
    b->setText(QStringLiteral("..."));
    // The edit is the context object, so the connection ends with it. Suffix and filter are
    // captured by copy because the parameters are references that may be gone by the time of the
    // click.
    QObject::connect(b, &QToolButton::clicked, e, [e, eltern, endung, filter] {
        qz::Speicherdialog_Fuer_Feld(eltern, e, QString(), filter, endung);
    });
    zeile->addWidget(e, 1);
    zeile->addWidget(b);
    form->addRow(titel, zeile);
    return e;
}

// Decides whether a finished workbook is opened afterwards; without a database the answer is no.
bool da_Starten(qz::fb::Database *db)
{
    if (!db)
        return false;
    TDBEinstellungen e;
    e.setIBDatabase(db);
    return e.ReadBool(QStringLiteral("DATENANALYSE"), QStringLiteral("EXCEL_STARTEN"), true);
}

} // namespace

TForm_Datenanalyse::TForm_Datenanalyse(qz::fb::Database *Datenbank, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_db(Datenbank)
{
    setObjectName(QStringLiteral("Form_Datenanalyse"));
    setWindowTitle(QStringLiteral("Datenanalyse"));
    auto *v = new QVBoxLayout;
    auto *oben = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Exportprofil:"), this));
    ListBoxProfile = new QListWidget(this);
    ListBoxProfile->setObjectName(QStringLiteral("ListBoxProfile"));
    links->addWidget(ListBoxProfile, 1);
    auto *rechts = new QFormLayout;
    rbExcel = new QRadioButton(QStringLiteral("MS-Excel"), this);
    rbExcel->setObjectName(QStringLiteral("rbExcel"));
    rbExcel->setChecked(true);
    rbText = new QRadioButton(QStringLiteral("Textdatei"), this);
    rbText->setObjectName(QStringLiteral("rbText"));
    auto *ziel = new QHBoxLayout;
    ziel->addWidget(rbExcel);
    ziel->addWidget(rbText);
    rechts->addRow(ziel);
    cb1000Trennzeichen = new QCheckBox(QStringLiteral("tausender Trennzeichen"), this);
    cb1000Trennzeichen->setObjectName(QStringLiteral("cb1000Trennzeichen"));
    cb1000Trennzeichen->setChecked(true);
    rechts->addRow(cb1000Trennzeichen);
    EditZeilentrenner = new QLineEdit(QStringLiteral("##"), this);
    EditZeilentrenner->setObjectName(QStringLiteral("EditZeilentrenner"));
    LabelZeilentrenner = new QLabel(QStringLiteral("Zeilentrennzeichen für Memofelder:"), this);
    LabelZeilentrenner->setObjectName(QStringLiteral("LabelZeilentrenner"));
    rechts->addRow(LabelZeilentrenner, EditZeilentrenner);
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 2);
    v->addLayout(oben, 1);

    m_excelPanel = new QWidget(this);
    auto *ef = new QFormLayout(m_excelPanel);
    EditFileNameExcel =
        da_Dateifeld(m_excelPanel, ef, "EditFileNameExcel", QStringLiteral("Dateiname"), QStringLiteral("xlsx"),
                     QStringLiteral("Microsoft Excel (*.xls *.xlsx);;Alle Dateien (*)"));
    Edit2 = new QLineEdit(QStringLiteral("150"), m_excelPanel);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("(Ist insbesondere bei älteren Office-Versionen wichtig. Dort muss der Wert "
                                     "manchmal auf unter 50 gesetzt werden.)"));
    ef->addRow(QStringLiteral("Dokument automatisch speichern nach Befehlen:"), Edit2);
    PanelDoppelteZeilen = new QWidget(m_excelPanel);
    PanelDoppelteZeilen->setObjectName(QStringLiteral("PanelDoppelteZeilen"));
    auto *dz = new QHBoxLayout(PanelDoppelteZeilen);
    cbEineZeileAusgeben = new QCheckBox(QStringLiteral("nur eine Zeile pro Vertrag ausgeben"), PanelDoppelteZeilen);
    cbEineZeileAusgeben->setObjectName(QStringLiteral("cbEineZeileAusgeben"));
    cbDoppelteWerte = new QCheckBox(QStringLiteral("doppelte Werte schreiben"), PanelDoppelteZeilen);
    cbDoppelteWerte->setObjectName(QStringLiteral("cbDoppelteWerte"));
    dz->addWidget(cbEineZeileAusgeben);
    dz->addWidget(cbDoppelteWerte);
    ef->addRow(PanelDoppelteZeilen);
    // Stays hidden for profiles; FormShow brings it back in selection mode, where its two boxes
    // are used.
    PanelDoppelteZeilen->hide();
    v->addWidget(m_excelPanel);

    m_textPanel = new QWidget(this);
    auto *tf = new QFormLayout(m_textPanel);
    EditFileNameTxt = da_Dateifeld(m_textPanel, tf, "EditFileNameTxt", QStringLiteral("Dateiname:"),
                                   QStringLiteral("txt"), QStringLiteral("Text-Dateien (*.txt);;Alle Dateien (*)"));
    EditTrennzeichen = new QLineEdit(QStringLiteral(";"), m_textPanel);
    EditTrennzeichen->setObjectName(QStringLiteral("EditTrennzeichen"));
    EditZeichenkette = new QLineEdit(QStringLiteral("\""), m_textPanel);
    EditZeichenkette->setObjectName(QStringLiteral("EditZeichenkette"));
    cbFeldnamen = new QCheckBox(QStringLiteral("Kopfzeile ausgeben:"), m_textPanel);
    cbFeldnamen->setObjectName(QStringLiteral("cbFeldnamen"));
    tf->addRow(QStringLiteral("Feldtrennzeichen:"), EditTrennzeichen);
    tf->addRow(QStringLiteral("Zeichenkettenbegrenzer:"), EditZeichenkette);
    tf->addRow(cbFeldnamen);
    v->addWidget(m_textPanel);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    v->addWidget(ProgressBar1);
    // Position 0 puts the content above what the base class has already placed in Hauptlayout.
    Hauptlayout->insertLayout(0, v, 1);
    resize(640, 460);

    // One signal is enough: the two radio buttons share a parent and exclude each other, so
    // choosing rbText also toggles rbExcel.
    connect(rbExcel, &QRadioButton::toggled, this, [this] { rbExcelClick(); });
    // OK runs the export; Cancel during a run stops it at the next contract
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([&] { Button_OKClick(); }); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { m_abbruch = true; });
    // rbExcel was checked before the signal was connected, so the panels need this first call to
    // match it.
    rbExcelClick();
}

void TForm_Datenanalyse::rbExcelClick()
{
    m_excelPanel->setVisible(rbExcel->isChecked());
    m_textPanel->setVisible(rbText->isChecked());
}

void TForm_Datenanalyse::FormShow()
{
    TForm_StdDlg::FormShow();
    // Taken once, so both proposed names carry the same stamp: 7 March 2024, 14:05 gives
    // 20240307_1405. A second opening within the same minute proposes the same name again.
    const QString stempel = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"));
    TModulspezifische_Einstellungen *m = da_Modul();
    EditFileNameExcel->setText(da_Ordner(m ? m->GetDatenanalyse_ExcelPfad() : QString()) + stempel
                               + QStringLiteral(".xlsx"));
    EditFileNameTxt->setText(da_Ordner(m ? m->GetDatenanalyse_TextPfad() : QString()) + stempel
                             + QStringLiteral(".txt"));
    if (m) {
        EditZeilentrenner->setText(m->GetDatenanalyse_TextZeilentrenner());
        EditTrennzeichen->setText(m->GetDatenanalyse_TextTrennzeichen());
        EditZeichenkette->setText(m->GetDatenanalyse_TextZeichenkette());
        cbFeldnamen->setChecked(m->GetDatenanalyse_TextKopfzeile());
    }
    ListBoxProfile->clear();
    // The selection export has no profiles and writes a workbook only, so the list shows one
    // locked entry and the text target disappears.
    if (Selektionsmodus) {
        ListBoxProfile->addItem(QStringLiteral("Aktuelle Selektion"));
        ListBoxProfile->setEnabled(false);
        rbText->hide();
    } else if (m_db) {
        Fehler_Anzeigen([&] { ListBoxProfile->addItems(TDM_Excel(m_db).Lese_Profilnamen()); });
    }
    // Row -1 leaves an empty list without a current item, which Exportiere_Profil tests for.
    ListBoxProfile->setCurrentRow(ListBoxProfile->count() > 0 ? 0 : -1);
    if (m && !Selektionsmodus) {
        const QList<QListWidgetItem *> letztes =
            ListBoxProfile->findItems(m->GetDatenanalyse_LetztesProfil(), Qt::MatchExactly);
        // If the profile used last no longer exists, the first entry stays selected.
        if (!letztes.isEmpty())
            ListBoxProfile->setCurrentItem(letztes.first());
    }
    const bool excel = Selektionsmodus || !m || m->GetDatenanalyse_Excel();
    rbExcel->setChecked(excel);
    // Qt does not let the checked button of an exclusive pair be unchecked directly. For a text
    // target it is therefore this line that makes the switch, and rbExcel goes off as a result.
    rbText->setChecked(!excel);
    // No signal comes when the buttons already stood as wanted, so the panels are set here in any
    // case.
    rbExcelClick();
    if (Selektionsmodus) {
        // Exportiere_Selektion does not pass on the memo separator, so its field would have no
        // effect in this mode.
        EditZeilentrenner->hide();
        LabelZeilentrenner->hide();
        PanelDoppelteZeilen->setVisible(!(m && m->GetSelektion_Art()));
    }
}

void TForm_Datenanalyse::Button_OKClick()
{
    // a relative name lies in the folder the name was proposed in, not in
    // the program's working folder
    TModulspezifische_Einstellungen *m = da_Modul();
    qz::Dateifeld_Im_Ordner(EditFileNameExcel, da_Ordner(m ? m->GetDatenanalyse_ExcelPfad() : QString()));
    qz::Dateifeld_Im_Ordner(EditFileNameTxt, da_Ordner(m ? m->GetDatenanalyse_TextPfad() : QString()));
    const QString excel = EditFileNameExcel->text().trimmed();
    Erzeuge_Verzeichnisse(QFileInfo(excel).absolutePath());
    // The question comes before the button is locked and before anything is exported, so No simply
    // leads back to the dialog with the entries kept.
    if (rbExcel->isChecked() && QFileInfo::exists(excel)
        && MessageDlg(QStringLiteral("Die von Ihnen angegebene Datei existiert bereits. Soll die Datei \r\n"
                                     "überschrieben werden?\r\nHinweis:\r\nFalls die Datei von einem anderen Programm "
                                     "(z.B. MS-Excel) \r\ngeöffnet ist, kann diese \r\nnicht richtig gelöscht werden "
                                     "und es kann zu Problemen \r\nwährend des Exports kommen."),
                      MessageType::Warning, DialogButton::Yes | DialogButton::No)
               != ModalResult::Yes)
        return;
    // The export handles window events while it runs, so an enabled OK button could start a second
    // export inside the first.
    Button_OK->setEnabled(false);
    // Clears a Cancel click from before this run, which would otherwise stop it at the first
    // query.
    m_abbruch = false;
    try {
        if (Selektionsmodus)
            Exportiere_Selektion();
        else
            Exportiere_Profil();
    } catch (...) {
        // After an error the dialog stays open, so OK must work again for another try; the
        // exception goes on to the Fehler_Anzeigen call around this method.
        Button_OK->setEnabled(true);
        throw;
    }
    // An exception skips this step, so the entries of a failed run do not become the next
    // proposal.
    Einstellungen_Speichern();
    done(QDialog::Accepted);
}

// Returns false when there is nothing to export, the profile is unknown or Sammeln returns false;
// a failed write raises an exception instead.
bool TForm_Datenanalyse::Exportiere_Profil()
{
    if (!m_db || !ListBoxProfile->currentItem())
        return false;
    qz::fb::Database *db = m_db;
    TDM_Excel profile(db);
    const int id = profile.Get_Profil_ID(ListBoxProfile->currentItem()->text());
    if (id == -1) {
        MessageDlg(QStringLiteral("Das angegebene Profil konnte nicht gefunden werden."), MessageType::Information,
                   DialogButton::Ok);
        return false;
    }
    Exportoptionen o;
    o.Memo_Zeilentrenner = EditZeilentrenner->text();
    o.Trennzeichen = EditTrennzeichen->text();
    o.Begrenzer = EditZeichenkette->text();
    o.Tausender = cb1000Trennzeichen->isChecked();
    o.Kopfzeile = cbFeldnamen->isChecked();
    // Without display settings the option keeps the default of Exportoptionen.
    if (TStandardeinstellungen *s = MainWindowLink::current().Anzeigeeinstellungen())
        o.Office_Version = s->Winword_Version;
    TDatenanalyseExport e(db, profile, id, o);
    // Setting the value back to 0 with the new maximum clears the bar of an earlier run.
    e.Fortschritt_Maximum = [this](int n) {
        ProgressBar1->setMaximum(n);
        ProgressBar1->setValue(0);
    };
    e.Fortschritt_Schritt = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
    // The export blocks the event loop, so a click on Cancel can be handled only here. Events come
    // before the flag is read, so a click waiting in the queue counts in this same query.
    e.Abbrechen = [this] {
        QApplication::processEvents();
        return m_abbruch;
    };
    // Collecting comes before either writer; if it returns false, no output file is begun.
    if (!e.Sammeln(TDatenanalyseExport::Ausgabezeilen(db, IDs)))
        return false;
    QString fehler;
    if (rbExcel->isChecked()) {
        const QString datei = EditFileNameExcel->text().trimmed();
        {
            // The block ends the wait window before the finished file is opened; it also
            // disappears when the exception below leaves the block.
            std::unique_ptr<WaitWindow> warten =
                Dialogs::current().showWait(QStringLiteral("Daten werden an Excel übertragen."));
            if (!e.Schreibe_Excel(datei, Kriterien, fehler))
                throw qz::Exception(QStringLiteral("Fehler bei Excel speichern unter:") + fehler);
        }
        // The callback is tested first, so the setting is not read from the database when nothing
        // could open the file.
        if (Oeffnen && da_Starten(m_db))
            Oeffnen(datei);
        return true;
    }
    std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Textdatei erstellen."));
    QStringList geschrieben;
    if (!e.Schreibe_Textdateien(EditFileNameTxt->text().trimmed(), geschrieben, fehler))
        throw qz::Exception(fehler);
    return true;
}

void TForm_Datenanalyse::Exportiere_Selektion()
{
    // Null both when no callback was set and when it finds no selection; the two cases end in the
    // same message.
    TStatistikmodulBerechnungspalten *matrix = Matrix ? Matrix() : nullptr;
    if (!matrix) {
        Funktion_Nicht_Verfuegbar();
        return;
    }
    const QString datei = EditFileNameExcel->text().trimmed();
    // The three switches are matched by position, not by name: thousands separator, duplicate
    // values, one row per contract. Changing the order here or in the type would swap them
    // unnoticed.
    TDatenanalyseSelektion s(
        *matrix, datei,
        {cb1000Trennzeichen->isChecked(), cbDoppelteWerte->isChecked(), cbEineZeileAusgeben->isChecked()}, IDs);
    s.Fortschritt_Maximum = [this](int n) {
        ProgressBar1->setMaximum(n);
        ProgressBar1->setValue(0);
    };
    s.Fortschritt_Schritt = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
    // The steps work on the same object s and build on one another: object kinds, column count,
    // contents, and the file last. The criteria go in with the last step.
    s.Erzeuge_Objektarten();
    s.Zaehle_Spalten();
    s.Fuelle_Alle();
    s.Schreibe_Excel(Kriterien);
    if (Oeffnen && da_Starten(m_db))
        Oeffnen(datei);
}

void TForm_Datenanalyse::Einstellungen_Speichern()
{
    TModulspezifische_Einstellungen *m = da_Modul();
    if (!m)
        return;
    // Keeps the folder and drops the name, since FormShow builds a new stamped name:
    // C:/Export/20240307_1405.xlsx is stored as C:/Export/. absolutePath gives no closing slash
    // for such a folder, so da_Ordner adds it.
    m->SetDatenanalyse_ExcelPfad(da_Ordner(QFileInfo(EditFileNameExcel->text().trimmed()).absolutePath()));
    m->SetDatenanalyse_TextPfad(da_Ordner(QFileInfo(EditFileNameTxt->text().trimmed()).absolutePath()));
    m->SetDatenanalyse_TextTrennzeichen(EditTrennzeichen->text());
    m->SetDatenanalyse_TextZeilentrenner(EditZeilentrenner->text());
    m->SetDatenanalyse_TextZeichenkette(EditZeichenkette->text());
    m->SetDatenanalyse_TextKopfzeile(cbFeldnamen->isChecked());
    // In selection mode the list holds a fixed caption instead of a profile name, and storing that
    // would lose the profile used last.
    if (!Selektionsmodus && ListBoxProfile->currentItem())
        m->SetDatenanalyse_LetztesProfil(ListBoxProfile->currentItem()->text());
    m->SetDatenanalyse_Excel(rbExcel->isChecked());
}
