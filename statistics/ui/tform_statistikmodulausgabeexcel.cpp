/*
 * Asks for the target and options of a data export and writes the compilation as workbook, RTF
 * document or text file. FormShow fills the fields from the module settings, and Ziel_Zeigen shows
 * the panel of the chosen target. Accepting the dialog leads through done to Ausgeben, which
 * validates, asks about overwriting, builds one Ausgabedaten object and passes it to the writer
 * for the target. Only after a successful export are the settings stored and the dialog closed;
 * after a failure or a "no" it stays open with its entries.
 */
#include "statistics/ui/tform_statistikmodulausgabeexcel.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/dateidialog.h"
#include "platform/text/dateformat.h"
#include "statistics/statistikausgabe.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qz::statistics;

namespace {

// Can be null, so each user tests the result and falls back to a default of its own.
TModulspezifische_Einstellungen *modul()
{
    return qz::MainWindowLink::current().Modulspezifische_Einstellungen();
}

// Exact to the minute: two exports within the same minute are offered the same file name, and the
// question about overwriting then applies.
QString zeitstempel()
{
    return qz::text::formatDateTime(QStringLiteral("yyyymmdd_hhnn"), QDateTime::currentDateTime());
}

// "D:/Export" becomes "D:/Export/", while a path already ending in either kind of slash is left
// alone. An empty folder stays empty; a slash added there would turn a relative name into one at
// the root.
QString mit_trenner(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    return ordner;
}

// The folders the file names are proposed in: the workbook's and the
// document's, the text file's.
QString excelordner()
{
    // Without module settings the system's temporary folder serves as the proposal.
    TModulspezifische_Einstellungen *m = modul();
    return mit_trenner(m ? m->GetDatenanalyse_ExcelPfad() : QDir::tempPath());
}

QString textordner()
{
    TModulspezifische_Einstellungen *m = modul();
    return mit_trenner(m ? m->GetDatenanalyse_TextPfad() : QDir::tempPath());
}

QFrame *panel(QWidget *eltern, const char *name)
{
    auto *p = new QFrame(eltern);
    p->setObjectName(QLatin1String(name));
    return p;
}

// True for Yes alone; any other way of leaving the message counts as a refusal.
bool ja(const QString &frage, qz::MessageType art)
{
    return qz::MessageDlg(frage, art, qz::DialogButton::Yes | qz::DialogButton::No) == qz::ModalResult::Yes;
}

const QString kUeberschreiben = QStringLiteral(
    "Die von Ihnen angegebene Datei existiert bereits. Soll die Datei \r\nüberschrieben werden?\r\nHinweis:\r\n"
    "Falls die Datei von einem anderen Programm (z.B. MS-Excel) \r\ngeöffnet ist, kann diese nicht richtig gelöscht "
    "werden und \r\nes kann zu Problemen während des Exports kommen.");

} // namespace

TForm_StatistikmodulAusgabeExcel::TForm_StatistikmodulAusgabeExcel(QWidget *owner,
                                                                   const TStatistikmodulBerechnungspalten &matrix,
                                                                   const TStatistikmodulStatistikBaumklasse &statistik,
                                                                   const qz::Anmeldedienst &Anmeldung)
    : TForm_StdDlg(owner)
    , m_matrix(matrix)
    , m_statistik(statistik)
    , m_anmeldung(Anmeldung)
{
    setObjectName(QStringLiteral("Form_StatistikmodulAusgabeExcel"));
    setWindowTitle(QStringLiteral("Datenausgabe"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *ziel = new QHBoxLayout;
    rbExcel = new QRadioButton(QStringLiteral("MS-Excel"), flaeche);
    rbExcel->setObjectName(QStringLiteral("rbExcel"));
    rbExcel->setChecked(true);
    rbWord = new QRadioButton(QStringLiteral("MS-Word"), flaeche);
    rbWord->setObjectName(QStringLiteral("rbWord"));
    rbText = new QRadioButton(QStringLiteral("Textdatei"), flaeche);
    rbText->setObjectName(QStringLiteral("rbText"));
    // The three buttons share flaeche as parent, which makes them exclude one another. Ziel_Zeigen
    // and Ausgeben rely on exactly one being checked.
    for (QRadioButton *r : {rbExcel, rbWord, rbText})
        ziel->addWidget(r);
    ziel->addStretch(1);
    l->addLayout(ziel);

    // Adds one row with label, name field and browse button to the grid and returns field and
    // button. The button's object name comes from the field's: "EditFileNameTxt" gives
    // "EditFileNameTxtKnopf".
    auto dateizeile = [](QWidget *p, QGridLayout *g, int zeile, const QString &text, const char *name) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(320);
        auto *k = new QPushButton(QStringLiteral("..."), p);
        k->setObjectName(QLatin1String(name) + QStringLiteral("Knopf"));
        // Otherwise Enter in the name field could press this button and open the file dialog
        // instead of confirming with OK.
        k->setAutoDefault(false);
        k->setMaximumWidth(32);
        g->addWidget(new QLabel(text, p), zeile, 0);
        g->addWidget(e, zeile, 1);
        g->addWidget(k, zeile, 2);
        return std::pair {e, k};
    };
    PanelExcel = panel(flaeche, "PanelExcel");
    auto *ge = new QGridLayout(PanelExcel);
    ge->setContentsMargins(0, 0, 0, 0);
    auto [excel, excelKnopf] = dateizeile(PanelExcel, ge, 0, QStringLiteral("Dateiname:"), "EditFileNameExcel");
    EditFileNameExcel = excel;
    l->addWidget(PanelExcel);

    PanelText = panel(flaeche, "PanelText");
    auto *gt = new QGridLayout(PanelText);
    gt->setContentsMargins(0, 0, 0, 0);
    auto [text, textKnopf] = dateizeile(PanelText, gt, 0, QStringLiteral("Dateiname:"), "EditFileNameTxt");
    EditFileNameTxt = text;
    auto kurz = [](QWidget *p, const char *name) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(60);
        return e;
    };
    EditTrennzeichen = kurz(PanelText, "EditTrennzeichen");
    EditZeichenkette = kurz(PanelText, "EditZeichenkette");
    EditZeilentrenner = kurz(PanelText, "EditZeilentrenner");
    cbFeldnamen = new QCheckBox(QStringLiteral("Kopfzeile ausgeben:"), PanelText);
    cbFeldnamen->setObjectName(QStringLiteral("cbFeldnamen"));
    gt->addWidget(new QLabel(QStringLiteral("Feldtrennzeichen:"), PanelText), 1, 0);
    gt->addWidget(EditTrennzeichen, 1, 1, Qt::AlignLeft);
    gt->addWidget(new QLabel(QStringLiteral("Zeichenkettenbegrenzer:"), PanelText), 2, 0);
    gt->addWidget(EditZeichenkette, 2, 1, Qt::AlignLeft);
    gt->addWidget(new QLabel(QStringLiteral("Zeilentrennzeichen für Memofelder:"), PanelText), 3, 0);
    gt->addWidget(EditZeilentrenner, 3, 1, Qt::AlignLeft);
    gt->addWidget(cbFeldnamen, 4, 0, 1, 2);
    l->addWidget(PanelText);

    PanelWord = panel(flaeche, "PanelWord");
    auto *gw = new QGridLayout(PanelWord);
    gw->setContentsMargins(0, 0, 0, 0);
    ComboBoxWord = new QComboBox(PanelWord);
    ComboBoxWord->setObjectName(QStringLiteral("ComboBoxWord"));
    gw->addWidget(new QLabel(QStringLiteral("Dateiname der Vorlage"), PanelWord), 0, 0);
    gw->addWidget(ComboBoxWord, 0, 1, 1, 2);
    auto [word, wordKnopf] = dateizeile(PanelWord, gw, 1, QStringLiteral("Dateiname:"), "EditFileNameWord");
    EditFileNameWord = word;
    l->addWidget(PanelWord);

    auto *optionen = new QGridLayout;
    // The third argument is the state before the dialog is shown. FormShow later replaces it for
    // cbDoppelteWerte only; the other boxes start as set here.
    auto haken = [flaeche](const QString &t, const char *name, bool an) {
        auto *c = new QCheckBox(t, flaeche);
        c->setObjectName(QLatin1String(name));
        c->setChecked(an);
        return c;
    };
    cbDoppelteWerte = haken(QStringLiteral("doppelte Werte schreiben"), "cbDoppelteWerte", false);
    cbErsteZeile = haken(QStringLiteral("nur eine Zeile pro Vertrag ausgeben"), "cbErsteZeile", true);
    cbVertrag = haken(QStringLiteral("Vertrag ausgeben"), "cbVertrag", false);
    cbCalc = haken(QStringLiteral("Statistiken"), "cbCalc", false);
    cb1000Trennzeichen = haken(QStringLiteral("tausender Trennzeichen"), "cb1000Trennzeichen", true);
    optionen->addWidget(cbDoppelteWerte, 0, 0);
    optionen->addWidget(cbErsteZeile, 1, 0);
    optionen->addWidget(cb1000Trennzeichen, 2, 0);
    optionen->addWidget(cbVertrag, 0, 1);
    optionen->addWidget(cbCalc, 1, 1);
    l->addLayout(optionen);
    l->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // A change of target emits toggled twice, once for the button switched off and once for the
    // one switched on. Ziel_Zeigen reads the current state each time, so the last call leaves the
    // right panel visible.
    for (QRadioButton *r : {rbExcel, rbWord, rbText})
        connect(r, &QRadioButton::toggled, this, &TForm_StatistikmodulAusgabeExcel::Ziel_Zeigen);
    auto waehlen = [this](QLineEdit *e, const QString &filter) {
        qz::Speicherdialog_Fuer_Feld(this, e, windowTitle(), filter,
                                     e == EditFileNameExcel ? QStringLiteral("xlsx") : QStringLiteral("txt"));
    };
    const QString textfilter = QStringLiteral("Text-Dateien (*.txt);;Alle Dateien (*)");
    connect(excelKnopf, &QPushButton::clicked, this,
            [=, this] { waehlen(EditFileNameExcel, QStringLiteral("Microsoft Excel (*.xlsx);;Alle Dateien (*)")); });
    connect(textKnopf, &QPushButton::clicked, this, [=, this] { waehlen(EditFileNameTxt, textfilter); });
    connect(wordKnopf, &QPushButton::clicked, this, [=, this] { waehlen(EditFileNameWord, textfilter); });
    // rbExcel was checked before the signals were connected, so the first arrangement has to be
    // made by hand.
    Ziel_Zeigen();
}

// "D:/Vorlagen" gives "D:/Vorlagen/Datenanalyse". There is no slash at the end, so whoever appends
// a file name adds one. Without settings the result is a relative path.
QString TForm_StatistikmodulAusgabeExcel::Vorlagenordner() const
{
    TModulspezifische_Einstellungen *m = modul();
    return mit_trenner(m ? m->Pfad_Textvorlagen : QString()) + QStringLiteral("Datenanalyse");
}

// Overwrites the fields each time the dialog is shown: the file names get a new time stamp and the
// text options come from the settings, or from fixed defaults if there are none.
void TForm_StatistikmodulAusgabeExcel::FormShow()
{
    TForm_StdDlg::FormShow();
    const QString stempel = zeitstempel();
    // The stored choice is a yes or no for Excel, so the dialog starts with workbook or text file;
    // the document has to be chosen each time.
    TModulspezifische_Einstellungen *m = modul();
    (m && m->GetDatenanalyse_Excel() ? rbExcel : rbText)->setChecked(true);
    EditFileNameExcel->setText(excelordner() + stempel + QStringLiteral(".xlsx"));
    EditFileNameTxt->setText(textordner() + stempel + QStringLiteral(".txt"));
    EditFileNameWord->setText(excelordner() + stempel + QStringLiteral(".rtf"));
    EditTrennzeichen->setText(m ? m->GetDatenanalyse_TextTrennzeichen() : QStringLiteral(";"));
    EditZeichenkette->setText(m ? m->GetDatenanalyse_TextZeichenkette() : QStringLiteral("\""));
    EditZeilentrenner->setText(m ? m->GetDatenanalyse_TextZeilentrenner() : QStringLiteral("##"));
    cbFeldnamen->setChecked(m && m->GetDatenanalyse_TextKopfzeile());
    cbDoppelteWerte->setChecked(m && m->GetDatenanalyse_DoppelteWerte());
    ComboBoxWord->clear();
    // Only the file names are listed, sorted without regard to case. Ausgeben joins the chosen one
    // with Vorlagenordner again to open it.
    const QStringList vorlagen =
        QDir(Vorlagenordner()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ComboBoxWord->addItems(vorlagen);
    // without a template of its own the document takes the built-in one
    if (vorlagen.isEmpty())
        ComboBoxWord->addItem(QStringLiteral("(Standardvorlage)"));
    ComboBoxWord->setCurrentIndex(0);
    // setChecked emits no signal if the button was already checked, so the panels are arranged
    // once more explicitly.
    Ziel_Zeigen();
}

// Shows one of the three panels and hides the two options that are not offered for a text file.
// Hidden fields keep their content, so switching to another target and back loses no entry.
void TForm_StatistikmodulAusgabeExcel::Ziel_Zeigen()
{
    PanelExcel->setVisible(rbExcel->isChecked());
    PanelText->setVisible(rbText->isChecked());
    PanelWord->setVisible(rbWord->isChecked());
    cbVertrag->setVisible(!rbText->isChecked());
    cbCalc->setVisible(!rbText->isChecked());
}

// Returns true only once the file for the chosen target has been written. Each false has been
// preceded by a message or a question to the user, so the caller needs no message of its own.
bool TForm_StatistikmodulAusgabeExcel::Ausgeben()
{
    // a relative name lies in the folder the name was proposed in, not in
    // the program's working folder
    qz::Dateifeld_Im_Ordner(EditFileNameExcel, excelordner());
    qz::Dateifeld_Im_Ordner(EditFileNameTxt, textordner());
    qz::Dateifeld_Im_Ordner(EditFileNameWord, excelordner());
    const QString excelDatei = EditFileNameExcel->text().trimmed();
    Erzeuge_Verzeichnisse(QFileInfo(excelDatei).absolutePath());
    // The checked button decides which of the three name fields counts; the workbook is the case
    // left over when neither text nor document is chosen.
    const QString ziel = rbText->isChecked()   ? EditFileNameTxt->text().trimmed()
                         : rbWord->isChecked() ? EditFileNameWord->text().trimmed()
                                               : excelDatei;
    if (ziel.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Bitte geben Sie einen Dateinamen an."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        return false;
    }
    // Text file and document ask before the data are gathered. The workbook is left out here
    // because it has its own question, naming the file, just before it is written.
    if (!rbExcel->isChecked() && QFileInfo::exists(ziel) && !ja(kUeberschreiben, qz::MessageType::Warning))
        return false;
    Ausgabeoptionen o;
    o.Mit_Vertrag = cbVertrag->isChecked();
    o.Mit_Statistik = cbCalc->isChecked();
    o.Nur_Erste_Zeile = cbErsteZeile->isChecked();
    o.Doppelte_Werte = cbDoppelteWerte->isChecked();
    o.Tausender = cb1000Trennzeichen->isChecked();
    // Declared outside the condition because Ausgabedaten receives its address; the table has to
    // exist until the writers below are done.
    TStatistikmodulStatistikBaumklasse::Tabelle_ tabelle;
    bool mitStatistik = false;
    if (o.Mit_Statistik) {
        tabelle = m_statistik.Tabelle(&m_matrix, m_matrix.Klassenliste().Anzahl());
        // A ticked box alone is not enough: without a group there is nothing to print. If the user
        // continues all the same, mitStatistik stays false and the output gets no table, just as
        // if the box were not ticked.
        mitStatistik = m_statistik.Gruppenanzahl() > 0;
        if (!mitStatistik
            && !ja(QStringLiteral("Es wurden keine Statistiken generiert. Soll das Dokument totzdem erzeugt werden?"),
                   qz::MessageType::Warning))
            return false;
    }
    // One object serves all three targets, so columns and rows are chosen by the same options
    // whichever file is written.
    const Ausgabedaten daten(m_matrix, mitStatistik ? &tabelle : nullptr, o);
    QString fehler;
    // A text file is written and left at that; Oeffnen is called for documents and workbooks only.
    if (rbText->isChecked()) {
        if (!Textdatei_Schreiben(daten, ziel, EditTrennzeichen->text(), EditZeichenkette->text(),
                                 cbFeldnamen->isChecked(), o.Tausender, fehler)) {
            qz::MessageDlg(QStringLiteral("Die Textdatei konnte nicht geschrieben werden:\r\n") + fehler,
                           qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
        return true;
    }
    if (rbWord->isChecked()) {
        // A Word table can have 63 columns at most, so 63 still pass and 64 are refused before
        // anything is written.
        if (daten.Spaltenanzahl > 63) {
            qz::MessageDlg(
                QStringLiteral("Word unterstützt nicht mehr als 63 Spalten. Wählen Sie bitte weniger Spalten aus!"),
                qz::MessageType::Information, qz::DialogButton::Ok);
            return false;
        }
        Dokumentangaben d;
        d.Mit_Vertrag = o.Mit_Vertrag;
        d.Tausender = o.Tausender;
        // This text is the marker FormShow puts into an otherwise empty list and must be the same
        // in both places. With it d.Vorlage stays unset, and no file is opened.
        if (ComboBoxWord->currentText() != QLatin1String("(Standardvorlage)")) {
            QFile vorlage(Vorlagenordner() + QLatin1Char('/') + ComboBoxWord->currentText());
            if (!vorlage.open(QIODevice::ReadOnly)) {
                qz::MessageDlg(QStringLiteral("Die Vorlage kann nicht gelesen werden:\r\n") + vorlage.errorString(),
                               qz::MessageType::Error, qz::DialogButton::Ok);
                return false;
            }
            // The template is handed over as raw bytes, without any decoding here.
            d.Vorlage = vorlage.readAll();
        }
        QString name;
        // The login name is the fallback for the full name. It remains if there are no display
        // settings, if it is not in Mitarbeiter_Kuerzel, or if Mitarbeiter_Namen has no entry at
        // that position.
        const QString benutzer = m_anmeldung.Benutzer_Name();
        name = benutzer;
        if (TStandardeinstellungen *s = qz::MainWindowLink::current().Anzeigeeinstellungen()) {
            // The parts are joined without a separator, so "A" and "B" become "AB"; spaces must
            // already be in the entries.
            QString gaa;
            for (const QString &z : s->Name_GAA)
                gaa += z;
            d.Platzhalter.insert(QStringLiteral("@NAME_GAA@"), gaa);
            // The two lists belong together by position: a login name found at index 2 takes the
            // name at index 2. Changing the order of one list alone would assign wrong names.
            const int i = int(s->Mitarbeiter_Kuerzel.indexOf(benutzer));
            if (i >= 0)
                name = s->Mitarbeiter_Namen.value(i, benutzer);
        }
        d.Platzhalter.insert(QStringLiteral("@SEL_DATUM@"), qz::text::dateToStr(QDate::currentDate()));
        d.Platzhalter.insert(QStringLiteral("@SEL_NAME@"), name);
        // Works on a copy, since the criteria contain RTF switches for bold that must not appear
        // in the placeholder text: "\b Ort: \b0 Ulm" becomes "Ort: Ulm". The blank is part of each
        // switch and goes with it.
        QString kriterium = Selektionskriterien;
        kriterium.remove(QStringLiteral("\\b0 ")).remove(QStringLiteral("\\b "));
        d.Platzhalter.insert(QStringLiteral("@SELEKTIONSKRITERIUM@"), kriterium);
        // The explanation of the operators makes sense only beside criteria, so without them the
        // placeholder is replaced by nothing.
        d.Platzhalter.insert(QStringLiteral("@SELEKTIONSLISTE@"),
                             kriterium.isEmpty() ? QString()
                                                 : QStringLiteral("Logische Operatoren: ODER (Tastatursymbol < | >), "
                                                                  "NICHT (Tastatursymbol < \\ >), VON BIS "
                                                                  "(Tastatursymbol < : >)"));
        if (!Dokument_Schreiben(daten, d, ziel, fehler)) {
            qz::MessageDlg(QStringLiteral("Das Dokument konnte nicht geschrieben werden:\r\n") + fehler,
                           qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
        // The callback is optional; without it the file is written but not opened. The second
        // argument is false for a document and true for a workbook.
        if (Oeffnen)
            Oeffnen(ziel, false);
        return true;
    }
    if (QFileInfo::exists(ziel)
        && !ja(QStringLiteral("Die Datei ") + ziel
                   + QStringLiteral(" existiert bereits.\r\nSoll diese überschrieben werden?"),
               qz::MessageType::Information))
        return false;
    // Here the criteria go in with their bold switches still in place, and Kriterien_Zerlegen
    // splits them for the workbook; the document above gets them as one cleaned text.
    if (!Mappe_Schreiben(daten, ziel, Kriterien_Zerlegen(Selektionskriterien),
                         QStringLiteral("Logische Operatoren: ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\ "
                                        ">), VON BIS (Tastatursymbol < : >)"),
                         fehler)) {
        qz::MessageDlg(QStringLiteral("Fehler bei Excel speichern unter:") + fehler, qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return false;
    }
    if (Oeffnen)
        Oeffnen(ziel, true);
    return true;
}

// Every way of closing the dialog passes through here, but only acceptance exports. Returning
// without the call to the base class keeps the dialog open, so a wrong name can be corrected and
// tried again. Cancelling stores no settings.
void TForm_StatistikmodulAusgabeExcel::done(int r)
{
    if (r == QDialog::Accepted) {
        if (!Ausgeben())
            return;
        if (TModulspezifische_Einstellungen *m = modul()) {
            // Stores the folder without the file name: "D:/Export/a.xlsx" leaves "D:/Export/".
            // Both folders are saved whichever target was used. The document's folder is not
            // stored, as its name is proposed in the workbook's folder.
            m->SetDatenanalyse_ExcelPfad(mit_trenner(QFileInfo(EditFileNameExcel->text().trimmed()).absolutePath()));
            m->SetDatenanalyse_TextPfad(mit_trenner(QFileInfo(EditFileNameTxt->text().trimmed()).absolutePath()));
            m->SetDatenanalyse_TextTrennzeichen(EditTrennzeichen->text());
            m->SetDatenanalyse_TextZeilentrenner(EditZeilentrenner->text());
            m->SetDatenanalyse_TextZeichenkette(EditZeichenkette->text());
            m->SetDatenanalyse_TextKopfzeile(cbFeldnamen->isChecked());
            // Document and text file are both stored as false here, which FormShow reads as text
            // file.
            m->SetDatenanalyse_Excel(rbExcel->isChecked());
            m->SetDatenanalyse_DoppelteWerte(cbDoppelteWerte->isChecked());
        }
    }
    TForm_StdDlg::done(r);
}
