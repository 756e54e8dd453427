/*
 * Runs the dialog that writes the market report as a Word document or, when Ausgabeart is 1, the
 * selection results as a workbook. Showing the dialog loads the output settings into m_e and
 * proposes a file name; OK then starts a GMB_Texterzeugung on the same thread. That run calls back
 * into Schritt(), which moves the progress bar, lets the window handle events and passes on a
 * cancel request. m_laeuft and m_abbruch tie the buttons to the run, so both must be kept right on
 * every way out of it.
 */
#include "marketreport/ui/tformgmbtexterzeugung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/dateidialog.h"
#include "core/zieldatei.h"
#include "documents/tutilsword.h"
#include "marketreport/entries/profilselektion.h"
#include "marketreport/output/gmb_selektionsergebnisse.h"
#include "marketreport/ui/gmb_chartzeichner.h"
#include "widgets/forms/progressestimate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QResizeEvent>
#include <QToolButton>
#include <QUrl>

using namespace qz;

namespace {

const QString kHinweisAnlegen = QStringLiteral(" Dokument mit dem o.a. Dateinamen anlegen ");
const QString kHinweisNichtAnlegen = QStringLiteral(" Dokument mit dem o.a. Dateinamen nicht anlegen ");

// Ends a folder with a slash so that a file name can be appended directly: "vorlagen" becomes
// "vorlagen/", and "vorlagen/" stays as it is. An empty path stays empty, because a lone slash
// would mean the root folder.
QString Ordner(const QString &pfad)
{
    if (pfad.isEmpty())
        return pfad;
    const QString p = QDir::fromNativeSeparators(pfad);
    return p.endsWith(u'/') ? p : p + u'/';
}

// The settings of the running program.
GMB_Ausgabeeinstellungen Programmeinstellungen(Datenbankdienst &Datenbank, Einstellungsdienst &Einstellungen,
                                               Anmeldedienst &Anmeldung)
{
    GMB_Ausgabeeinstellungen e;
    const TModulspezifische_Einstellungen &m = Einstellungen.Modulspezifische_Einstellungen();
    e.Pfad_Textvorlagen = Ordner(m.Pfad_Textvorlagen);
    e.Pfad_Statistiken = Ordner(m.Pfad_Statistiken);
    e.Pfad_Temp = Ordner(m.Pfad_Temp);
    const FontSetting &text = m.Schrift[TModulspezifische_Einstellungen::seStandardtext];
    // An empty font name or a size of 0 or less leaves the default of GMB_Ausgabeeinstellungen in
    // place.
    if (!text.Schriftart.isEmpty())
        e.Schriftart_Text = text.Schriftart;
    if (text.Schriftgrad > 0)
        e.Schriftgrad_Text = text.Schriftgrad;
    // The order must match the Gremium index, since the loop below pairs heading i with the
    // members read into Gremium[i].
    const QString ueberschriften[] = {m.GetBereich1_Ueberschrift(), m.GetBereich2_Ueberschrift(),
                                      m.GetBereich3_Ueberschrift(), m.GetBereich4_Ueberschrift()};
    m.Lese_Bereich1_Mitglieder(e.Gremium[0].TitelName, e.Gremium[0].Beruf);
    m.Lese_Bereich2_Mitglieder(e.Gremium[1].TitelName, e.Gremium[1].Beruf);
    m.Lese_Bereich3_Mitglieder(e.Gremium[2].TitelName, e.Gremium[2].Beruf);
    m.Lese_Bereich4_Mitglieder(e.Gremium[3].TitelName, e.Gremium[3].Beruf);
    for (size_t i = 0; i < 4; ++i)
        e.Gremium[i].Ueberschrift = ueberschriften[i];
    // Owns the fallback object when the main window has no display settings. It is declared
    // outside the if block because s still points to it in the reads below.
    std::unique_ptr<TStandardeinstellungen> eigene;
    TStandardeinstellungen *s = MainWindowLink::current().Anzeigeeinstellungen();
    if (!s) {
        eigene = std::make_unique<TStandardeinstellungen>();
        s = eigene.get();
    }
    e.Name_GAA = s->Name_GAA;
    e.Anschrift = s->Anschrift;
    e.Wordprogramm = s->Winword_Pfad;
    bool ok = false;
    // Only the part before the first dot counts: "16.0" gives 16. Text that is not a number, or a
    // result of 0, keeps the default version.
    const int version = s->Winword_Version.section(u'.', 0, 0).trimmed().toInt(&ok);
    if (ok && version > 0)
        e.Wordversion = version;
    e.Benutzer = Anmeldung.Benutzer_Name();
    // If the database settings cannot be read, Word_Starten keeps its default and the dialog can
    // still open.
    try {
        e.Word_Starten = Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("DATENANALYSE"),
                                                                QStringLiteral("WORD_STARTEN"), true);
    } catch (const std::exception &) { }
    return e;
}

} // namespace

TFormGMBTexterzeugung::TFormGMBTexterzeugung(QWidget *owner, gmb::Eintragsdienste &Dienste,
                                             Einstellungsdienst &Einstellungen, Anmeldedienst &Anmeldung)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_einstellungen(Einstellungen)
    , m_anmeldung(Anmeldung)
{
    setObjectName(QStringLiteral("FormGMBTexterzeugung"));
    setWindowTitle(QStringLiteral("Texterzeugung Grundstücksmarktbericht"));
    // Stored as a function so that FormShow() reads the settings as they are at that moment, not
    // as they were when the dialog was built.
    Einstellungen_Lesen = [this] { return Programmeinstellungen(m_dienste.Datenbank, m_einstellungen, m_anmeldung); };
    Word_Erzeugen = [] { return documents::TUtilsWord::Erzeugen(); };
    Dokument_Oeffnen = [](const QString &f) { return QDesktopServices::openUrl(QUrl::fromLocalFile(f)); };

    auto *rahmen = new QWidget(this);
    auto *g = new QGridLayout(rahmen);
    g->setContentsMargins(8, 8, 8, 0);
    Lb_Zeile1 = new QLabel(rahmen);
    Lb_Zeile1->setObjectName(QStringLiteral("Lb_Zeile1"));
    Lb_Zeile1->setWordWrap(true);
    Lb_Zeile1->setText(QStringLiteral(
        "Hier können Sie den Dateinamen festlegen, unter dem das Dokument des Grundstückmarktberichts gespeichert "
        "werden soll. Wenn Sie den vorgeschlagenen Dateinamen verwenden, wird eine bereits vorhandene Datei mit "
        "diesem Dateinamen überschrieben."));
    g->addWidget(Lb_Zeile1, 0, 0, 1, 4);
    Label4 = new QLabel(QStringLiteral("Dateiname des neuen Dokuments:"), rahmen);
    Label4->setObjectName(QStringLiteral("Label4"));
    g->addWidget(Label4, 1, 0, 1, 4);
    // Fills in Ed_DateiPfadName and SB_SaveDialog, so it has to run before SB_SaveDialog is
    // connected below.
    g->addLayout(Dateinamenzeile(rahmen, Ed_DateiPfadName, SB_SaveDialog), 2, 0, 1, 4);

    Pn_Fortschritt = new QWidget(rahmen);
    Pn_Fortschritt->setObjectName(QStringLiteral("Pn_Fortschritt"));
    auto *f = new QGridLayout(Pn_Fortschritt);
    f->setContentsMargins(0, 0, 0, 0);
    ProgressBar = new QProgressBar(Pn_Fortschritt);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    LabelProzent = new QLabel(Pn_Fortschritt);
    LabelLaufzeit = new QLabel(Pn_Fortschritt);
    LabelRestzeit = new QLabel(Pn_Fortschritt);
    LabelProzent->setObjectName(QStringLiteral("LabelProzent"));
    LabelLaufzeit->setObjectName(QStringLiteral("LabelLaufzeit"));
    LabelRestzeit->setObjectName(QStringLiteral("LabelRestzeit"));
    f->addWidget(ProgressBar, 0, 0, 1, 3);
    f->addWidget(LabelLaufzeit, 1, 0);
    f->addWidget(LabelProzent, 1, 1, Qt::AlignCenter);
    f->addWidget(LabelRestzeit, 1, 2, Qt::AlignRight);
    Pn_Fortschritt->hide();
    g->addWidget(Pn_Fortschritt, 3, 0, 1, 4);

    // Sets the initial state while no signal is connected yet, so creating the type boxes does not
    // trigger CB_SchreibeTyp1234Click().
    const auto box = [&](const char *name, const QString &text, bool an) {
        auto *b = new QCheckBox(text, rahmen);
        b->setObjectName(QLatin1String(name));
        b->setChecked(an);
        return b;
    };
    CB_Word_nicht_sichtbar = box("CB_Word_nicht_sichtbar", QStringLiteral("Word nicht sichtbar"), false);
    CB_Word_nicht_sichtbar->setToolTip(
        QStringLiteral(" Wenn Word nicht sichtbar ist, verkürzt sich die Laufzeit um ca. 25 %. "));
    CB_SchreibeTyp1 = box("CB_SchreibeTyp1", QStringLiteral("SchreibeTyp1"), true);
    CB_SchreibeTyp2 = box("CB_SchreibeTyp2", QStringLiteral("SchreibeTyp2"), true);
    CB_SchreibeTyp3 = box("CB_SchreibeTyp3", QStringLiteral("SchreibeTyp3"), true);
    CB_SchreibeTyp4 = box("CB_SchreibeTyp4", QStringLiteral("SchreibeTyp4"), true);
    CB_MemoAusgabe = box("CB_MemoAusgabe", QStringLiteral("Memoausgabe"), false);
    CB_Exceptions_ausgeben = box("CB_Exceptions_ausgeben", QStringLiteral("Exceptions ausgeben"), false);
    g->addWidget(CB_Word_nicht_sichtbar, 4, 0);
    g->addWidget(CB_MemoAusgabe, 4, 1);
    g->addWidget(CB_Exceptions_ausgeben, 4, 2);
    g->addWidget(CB_SchreibeTyp1, 5, 0);
    g->addWidget(CB_SchreibeTyp2, 5, 1);
    g->addWidget(CB_SchreibeTyp3, 5, 2);
    g->addWidget(CB_SchreibeTyp4, 5, 3);
    Memo1 = new QPlainTextEdit(rahmen);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    g->addWidget(Memo1, 6, 0, 1, 4);
    g->setRowStretch(6, 1);

    // the window's own buttons; the inherited panel belongs to the
    // developer's view
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(8, 4, 8, 8);
    Button_OK_Neu = new TQZBitBtn(QStringLiteral("&OK"), this);
    Button_OK_Neu->setObjectName(QStringLiteral("Button_OK_Neu"));
    Button_OK_Neu->setToolTip(kHinweisAnlegen);
    Button_OK_Neu->setDefault(true);
    Button_Cancel_Neu = new TQZBitBtn(QStringLiteral("&Abbrechen"), this);
    Button_Cancel_Neu->setObjectName(QStringLiteral("Button_Cancel_Neu"));
    Button_Cancel_Neu->setToolTip(kHinweisNichtAnlegen);
    BitBtn_Std_Help_Neu = new TQZBitBtn(QStringLiteral("&Hilfe"), this);
    BitBtn_Std_Help_Neu->setObjectName(QStringLiteral("BitBtn_Std_Help_Neu"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button_OK_Neu);
    knoepfe->addWidget(Button_Cancel_Neu);
    knoepfe->addWidget(BitBtn_Std_Help_Neu);
    // Both go in front of whatever the inherited layout already holds. Only the frame has a
    // stretch factor, so it takes the extra height and not the button row.
    Hauptlayout->insertWidget(0, rahmen, 1);
    Hauptlayout->insertLayout(1, knoepfe);

    connect(SB_SaveDialog, &QToolButton::clicked, this, [this] { SB_SaveDialogClick(); });
    connect(Button_OK_Neu, &QPushButton::clicked, this, [this] { Text_erzeugen(); });
    connect(Button_Cancel_Neu, &QPushButton::clicked, this, [this] { Button_Cancel_NeuClick(); });
    // Forwards to the inherited help button, so the help handling stays in one place. click() also
    // works while that button is hidden, but does nothing while it is disabled.
    connect(BitBtn_Std_Help_Neu, &QPushButton::clicked, BitBtn_Std_Help, &QPushButton::click);
    for (QCheckBox *b : {CB_SchreibeTyp1, CB_SchreibeTyp2, CB_SchreibeTyp3, CB_SchreibeTyp4})
        connect(b, &QCheckBox::toggled, this, [this] { CB_SchreibeTyp1234Click(); });
    resize(560, 220);
}

TFormGMBTexterzeugung::~TFormGMBTexterzeugung() = default;

QString TFormGMBTexterzeugung::Dateifilter() const
{
    return Ausgabeart == 1 ? QStringLiteral("Microsoft Excel (*.xls *.xlsx)")
                           : QStringLiteral("Word Dokumente (*.doc *.docx)");
}

// Ausgabeart and Inhaltsverzeichnis must be set before the dialog is shown, because the window
// texts and the proposed file name are derived from them here.
void TFormGMBTexterzeugung::FormShow()
{
    TForm_StdDlg::FormShow();
    const bool gross = height() > 300;
    for (QWidget *w : std::initializer_list<QWidget *> {CB_Exceptions_ausgeben, CB_MemoAusgabe, Memo1})
        w->setVisible(gross);
    CB_Exceptions_ausgeben->setChecked(gross);
    CB_MemoAusgabe->setChecked(gross);
    // Must come before the proposal below. The save dialog and the run use this same copy, so
    // settings changed while the dialog is open take effect only at the next show.
    m_e = Einstellungen_Lesen();
    CB_Word_nicht_sichtbar->setChecked(!m_e.Word_Starten);
    // Without a table of contents the name is empty, and a proposal is still requested.
    const QString name = Inhaltsverzeichnis ? Inhaltsverzeichnis->Get_Bezeichnung() : QString();
    Ed_DateiPfadName->setText(
        QDir::toNativeSeparators(GMB_Texterzeugung::Vorgeschlagener_Dateiname(m_e, name, Ausgabeart == 1)));
    if (Ausgabeart == 1) {
        setWindowTitle(QStringLiteral("Texterzeugung Selektionsergebnisse"));
        Lb_Zeile1->setText(QStringLiteral(
            "Hier können Sie den Dateinamen festlegen, unter dem das Dokument der Selektionsergebnisse gespeichert "
            "werden soll. Wenn Sie den vorgeschlagenen Dateinamen verwenden, wird eine bereits vorhandene Datei mit "
            "diesem Dateinamen überschrieben."));
    }
    // Comes last so that the height rule in Sichtbarkeit() overrides the visibility set above.
    Sichtbarkeit();
}

// Dragging the window across the height limit shows or hides the options at once.
void TFormGMBTexterzeugung::resizeEvent(QResizeEvent *e)
{
    TForm_StdDlg::resizeEvent(e);
    Sichtbarkeit();
}

// The limit itself does not count: at 500 pixels the options are hidden, at 501 they show.
void TFormGMBTexterzeugung::Sichtbarkeit()
{
    // the developer's options show on a window drawn taller than 500 pixels
    const bool gross = height() > 500;
    for (QWidget *w : std::initializer_list<QWidget *> {CB_Word_nicht_sichtbar, CB_Exceptions_ausgeben, CB_SchreibeTyp1,
                                                        CB_SchreibeTyp2, CB_SchreibeTyp3, CB_SchreibeTyp4,
                                                        CB_MemoAusgabe, Memo1, Panel_X})
        w->setVisible(gross);
}

void TFormGMBTexterzeugung::SB_SaveDialogClick()
{
    // mid(1) drops the first character of the ending, so ".docx" would be passed as "docx". The
    // workbook's extension is fixed.
    qz::Speicherdialog_Fuer_Feld(this, Ed_DateiPfadName, QString(), Dateifilter(),
                                 Ausgabeart == 1 ? QStringLiteral("xlsx") : m_e.Endung().mid(1));
}

// At least one entry type must be ticked for a run. With none ticked OK is disabled, and
// Standardknopf() offers no button either.
void TFormGMBTexterzeugung::CB_SchreibeTyp1234Click()
{
    Button_OK_Neu->setEnabled(CB_SchreibeTyp1->isChecked() || CB_SchreibeTyp2->isChecked()
                              || CB_SchreibeTyp3->isChecked() || CB_SchreibeTyp4->isChecked());
}

// The run calls this as its step callback; returning false asks it to stop.
bool TFormGMBTexterzeugung::Schritt()
{
    ProgressBar->setValue(ProgressBar->value() + 1);
    ProgressEstimate::Texts t;
    const QDateTime jetzt = QDateTime::currentDateTime();
    // The estimate decides whether the labels change: Skip leaves them alone, and Overflow
    // replaces only the percentage text. m_start and m_letzteAnzeige are set anew for each run in
    // Text_erzeugen().
    switch (ProgressEstimate::refresh(true, ProgressBar->value(), ProgressBar->maximum(), m_start, m_letzteAnzeige,
                                      jetzt, t)) {
    case ProgressEstimate::Outcome::Overflow: LabelProzent->setText(t.percent); break;
    case ProgressEstimate::Outcome::Update:
        LabelLaufzeit->setText(t.elapsed);
        LabelRestzeit->setText(t.remaining);
        LabelProzent->setText(t.percent);
        break;
    case ProgressEstimate::Outcome::Skip: break;
    }
    // The run blocks the event loop, so repainting and clicks on the cancel button get through
    // only here. It must come before the return, so that a cancel confirmed during this step
    // already counts for it.
    QApplication::processEvents();
    return !m_abbruch;
}

void TFormGMBTexterzeugung::Text_erzeugen()
{
    // Schritt() processes events during a run, so this method can be entered again. The guard
    // keeps a second run from starting inside the first.
    if (m_laeuft)
        return;
    // the name typed: relative to the proposed folder; an existing document
    // other than the proposal is replaced only when the clerk agrees (the
    // workbook of the selection results asks when it is saved)
    const QString name = Inhaltsverzeichnis ? Inhaltsverzeichnis->Get_Bezeichnung() : QString();
    const QString vorschlag = GMB_Texterzeugung::Vorgeschlagener_Dateiname(m_e, name, Ausgabeart == 1);
    // An empty target skips the question and leaves the field as typed.
    if (const QString ziel = qz::Zieldatei_Im_Ordner(Ed_DateiPfadName->text(), vorschlag); !ziel.isEmpty()) {
        if (Ausgabeart != 1 && !qz::Ersetzen_Erlaubt(ziel, vorschlag))
            return;
        // Written back because the run and Mappe_Erzeugen() read the path from the field again.
        Ed_DateiPfadName->setText(QDir::toNativeSeparators(ziel));
    }
    // Set only after the question about replacing a file, so that declining it leaves the dialog
    // idle. m_abbruch is cleared as well, or a cancel from an earlier run would stop this one at
    // its first step.
    m_laeuft = true;
    m_abbruch = false;
    if (Vor_Lauf)
        Vor_Lauf();
    // Qt stacks override cursors, so both the error path and the normal path below must restore it
    // exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Button_OK_Neu->setEnabled(false);
    Button_Cancel_Neu->setToolTip(QStringLiteral(" Texterzeugung abbrechen! "));
    if (CB_MemoAusgabe->isChecked())
        Memo1->clear();
    // the shipped templates where the office has none of its own
    GMB_Texterzeugung::Vorlagen_Bereitstellen(m_e.Pfad_Textvorlagen);
    GMB_Texterzeugung lauf(Inhaltsverzeichnis, m_e);
    lauf.Ausgabeart = Ausgabeart;
    lauf.Schreibe_Typ = {CB_SchreibeTyp1->isChecked(), CB_SchreibeTyp2->isChecked(), CB_SchreibeTyp3->isChecked(),
                         CB_SchreibeTyp4->isChecked()};
    lauf.Fehler_Anzeigen = CB_Exceptions_ausgeben->isChecked();
    // The log is attached if either option is ticked, since displayed errors also need Memo1. With
    // neither, the run gets no log function.
    if (CB_MemoAusgabe->isChecked() || lauf.Fehler_Anzeigen)
        lauf.Protokoll = [this](const QString &z) { Memo1->appendPlainText(z); };
    lauf.Word_Erzeugen = Word_Erzeugen;
    // The run receives only a raw pointer; this unique_ptr keeps the drawer alive until the method
    // ends.
    const std::unique_ptr<qz::gmb::Diagrammzeichner> zeichner = qz::gmb::Chartzeichner_Erzeugen();
    lauf.Zeichner = zeichner.get();
    lauf.Schritt = [this] { return Schritt(); };
    // The maximum is the number of active entries, but at least 1: a range of 0 to 0 would turn
    // the bar into Qt's busy indicator. With 12 active entries each step is a twelfth.
    ProgressBar->setRange(0, std::max(1, Inhaltsverzeichnis ? Inhaltsverzeichnis->Anzahl_Aktive() : 0));
    ProgressBar->setValue(0);
    m_start = QDateTime::currentDateTime();
    // An invalid time marks that nothing has been displayed yet in this run.
    m_letzteAnzeige = QDateTime();
    LabelProzent->clear();
    LabelLaufzeit->clear();
    LabelRestzeit->clear();
    Pn_Fortschritt->show();
    bool schliessen = false;
    try {
        // The workbook branch closes the dialog itself, so schliessen stays false there.
        if (Ausgabeart == 1)
            Mappe_Erzeugen(lauf);
        else {
            const bool gespeichert = lauf.Erzeugen(QDir::fromNativeSeparators(Ed_DateiPfadName->text()));
            // Closes after a cancel, or after a successful save if neither log option is ticked;
            // otherwise the window stays so that Memo1 can be read. A run that was neither saved
            // nor cancelled also leaves it open for another try.
            schliessen = lauf.Abgebrochen()
                         || (gespeichert && !CB_MemoAusgabe->isChecked() && !CB_Exceptions_ausgeben->isChecked());
            if (gespeichert)
                Datei_Melden(lauf.Gespeichert_Als(), m_e.Word_Starten, m_e.Wordprogramm);
        }
    } catch (const std::exception &e) {
        // The dialog is put back into its idle state before the message appears, so the wait
        // cursor is gone and the clerk can change the name and start again.
        QApplication::restoreOverrideCursor();
        Pn_Fortschritt->hide();
        m_laeuft = false;
        Button_OK_Neu->setEnabled(true);
        Button_Cancel_Neu->setToolTip(kHinweisNichtAnlegen);
        MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        return;
    }
    QApplication::restoreOverrideCursor();
    Pn_Fortschritt->hide();
    m_laeuft = false;
    Button_OK_Neu->setEnabled(true);
    Button_Cancel_Neu->setToolTip(kHinweisNichtAnlegen);
    // Closing waits until m_laeuft is cleared and the controls are restored. The caller gets
    // Rejected if the clerk cancelled, otherwise Accepted.
    if (schliessen)
        done(m_abbruch ? QDialog::Rejected : QDialog::Accepted);
}

// Has the run fill a workbook instead of a document and then saves it. Exceptions from the run or
// from saving are not caught here but reach the handler in Text_erzeugen(), which resets the
// dialog.
void TFormGMBTexterzeugung::Mappe_Erzeugen(GMB_Texterzeugung &Lauf)
{
    // The workbook is opened after saving unless the setting says otherwise, also when the setting
    // cannot be read.
    bool starten = true;
    try {
        starten = m_dienste.Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("DATENANALYSE"),
                                                                   QStringLiteral("EXCEL_STARTEN"), true);
    } catch (const std::exception &) { }
    GMB_Selektionsergebnisse mappe(m_dienste.Selektion);
    // The run only points to this local workbook, so it must not generate anything more after this
    // method returns.
    Lauf.Mappe = &mappe;
    // No path is given here; the target file matters only when the workbook is saved below.
    Lauf.Erzeugen({});
    const QString datei = QDir::fromNativeSeparators(Ed_DateiPfadName->text());
    // The file is reported only if Speichern() returns true.
    if (mappe.Speichern(datei))
        Datei_Melden(datei, starten, {});
    // With a log option ticked the dialog stays open, so that the output in Memo1 can be read.
    if (!CB_MemoAusgabe->isChecked() && !CB_Exceptions_ausgeben->isChecked())
        done(QDialog::Accepted);
}

// Reports where the file was saved and, if Oeffnen is set, tries to open it first, so that a
// single message can give both the path and the outcome. Not opening and opening successfully give
// an information; a failed start gives a warning, because the file itself has been saved.
void TFormGMBTexterzeugung::Datei_Melden(const QString &Datei, bool Oeffnen, const QString &Programm)
{
    const bool mappe = Ausgabeart == 1;
    QString text = (mappe ? QStringLiteral("Die Selektionsergebnisse wurden gespeichert unter:")
                          : QStringLiteral("Der Grundstücksmarktbericht wurde gespeichert unter:"))
                   + QStringLiteral("\n\n") + QDir::toNativeSeparators(Datei);
    if (!Oeffnen) {
        MessageDlg(text, MessageType::Information, DialogButton::Ok);
        return;
    }
    // An empty Programm leaves the choice to the desktop's file association; otherwise the
    // configured program is started with the file as its argument.
    const bool geoeffnet =
        Programm.isEmpty() ? Dokument_Oeffnen(Datei) : Starte_Programm(Programm, {Datei}, false, false);
    if (geoeffnet) {
        text += mappe ? QStringLiteral("\n\nDie Arbeitsmappe wird in der Tabellenkalkulation geöffnet.")
                      : QStringLiteral("\n\nDas Dokument wird in der Textverarbeitung geöffnet.");
        MessageDlg(text, MessageType::Information, DialogButton::Ok);
        return;
    }
    // Takes the part after the last dot: "bericht.2.docx" gives "docx". The dot in the message
    // comes from the text itself.
    const QString endung = QFileInfo(Datei).suffix();
    // The cause depends on the way tried: without a program the file association is to blame,
    // otherwise the configured path. The first arg() call fills %1 and %2 in one pass, so a
    // percent sign in the suffix is not taken for a placeholder.
    text += Programm.isEmpty()
                ? QStringLiteral("\n\nDie Datei konnte nicht geöffnet werden: Auf diesem Rechner ist kein Programm "
                                 "für .%1-Dateien eingerichtet, oder es ließ sich nicht starten. Sie können die Datei "
                                 "selbst mit %2 öffnen.")
                      .arg(endung, mappe ? QStringLiteral("einer Tabellenkalkulation")
                                         : QStringLiteral("einer Textverarbeitung"))
                : QStringLiteral("\n\nDie Datei konnte nicht geöffnet werden: Das in den Einstellungen eingetragene "
                                 "Programm \"%1\" ließ sich nicht starten. Bitte prüfen Sie den Pfad der "
                                 "Textverarbeitung in den Pfadeinstellungen.")
                      .arg(QDir::toNativeSeparators(Programm));
    MessageDlg(text, MessageType::Warning, DialogButton::Ok);
}

// Returns null while OK is hidden or disabled, as it is when a run starts or when no entry type is
// ticked.
QPushButton *TFormGMBTexterzeugung::Standardknopf() const
{
    // Return starts the run from anywhere in the window
    return Button_OK_Neu->isVisible() && Button_OK_Neu->isEnabled() ? Button_OK_Neu : nullptr;
}

// Closes an idle dialog at once. During a run it only sets m_abbruch after confirmation, because
// Text_erzeugen() is still on the call stack; the run learns of it when Schritt() returns false,
// and Text_erzeugen() then closes the dialog.
void TFormGMBTexterzeugung::Button_Cancel_NeuClick()
{
    if (!m_laeuft) {
        done(QDialog::Rejected);
        return;
    }
    if (MessageDlg(QStringLiteral("Möchten Sie die Texterzeugung wirklich abbrechen?"), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        == ModalResult::Yes)
        m_abbruch = true;
}

// Does not call the inherited reject(), which would close the window in the middle of a run. An
// idle dialog still ends with Rejected, through done().
void TFormGMBTexterzeugung::reject()
{
    // Escape and the window's close button ask during a run
    Button_Cancel_NeuClick();
}
