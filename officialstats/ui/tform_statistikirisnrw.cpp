/*
 * Runs an export from a dialog that stays open for further runs. FormShow loads the remembered
 * values from the module settings into the fields. BtnStartClick hands them back to the settings,
 * copies them into one Eingaben value and passes that to TIrisNRWExport. Afterwards the protocol
 * grows by the lines of the run, values answered during the run return to the fields, and a
 * written workbook is opened. A new remembered field therefore needs a line in FormShow and two in
 * BtnStartClick.
 */
#include "officialstats/ui/tform_statistikirisnrw.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/dateidialog.h"
#include "core/ui/qz_allgemein.h"
#include "officialstats/iris/tirisnrwexport.h"
#include "officialstats/ui/dialogbau.h"
#include "officialstats/ui/exportlauf.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using qz::officialstats::Element;
using qz::officialstats::Reihe;

namespace {

// laenge limits typed text and also cuts text set by the program: with a limit of 30, a stored
// name of 32 characters appears with its first 30.
QLineEdit *Eingabefeld(QWidget *eltern, const char *name, int laenge, int breite)
{
    auto *e = Element<QLineEdit>(eltern, QString::fromLatin1(name));
    e->setMaxLength(laenge);
    e->setMinimumWidth(breite);
    return e;
}

// Radio buttons with the same parent exclude each other, so eltern decides which buttons form a
// group. The three pairs of this dialog work independently because each has its own group box.
QRadioButton *Auswahlknopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *r = Element<QRadioButton>(eltern, QString::fromLatin1(name));
    r->setText(text);
    return r;
}

} // namespace

TForm_StatistikIrisNRW::TForm_StatistikIrisNRW(QWidget *owner, qz::Dienste &dienste)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_StatistikIrisNRW"));
    setWindowTitle(QStringLiteral("IRIS.NRW"));
    // The default action after a successful run; it can be replaced from outside before
    // BtnStartClick uses it.
    Mappe_Oeffnen = [](const QString &datei) { Oeffne_Datei(datei); };
    QVBoxLayout *spalten = qz::officialstats::Flaeche(this, Hauptlayout);

    auto *gemeinde = new QGroupBox(QStringLiteral("Gemeinde"), this);
    auto *gl = new QVBoxLayout(gemeinde);
    rbGemeindeListe = Auswahlknopf(gemeinde, "rbGemeindeListe",
                                   QStringLiteral("aus Ort-/Gemeindeteil und Liste (für Flächenkreise)"));
    rbGemeindeDirekt = Auswahlknopf(gemeinde, "rbGemeindeDirekt", QStringLiteral("direkte Eingabe (für Städte)"));
    // Holds only until FormShow, which sets the remembered choice. The choice does not lock the
    // two fields below; it reaches the export as GemeindeDirekt.
    rbGemeindeDirekt->setChecked(true);
    gl->addWidget(rbGemeindeListe);
    gl->addWidget(rbGemeindeDirekt);
    auto *direkt = new QFormLayout;
    edtGemeindekennzeichen = Eingabefeld(gemeinde, "edtGemeindekennzeichen", 8, 100);
    edtGemeinde = Eingabefeld(gemeinde, "edtGemeinde", 30, 240);
    direkt->addRow(QStringLiteral("Gemeindekennzeichen"), edtGemeindekennzeichen);
    direkt->addRow(QStringLiteral("Gemeinde"), edtGemeinde);
    gl->addLayout(direkt);
    spalten->addWidget(gemeinde);

    auto *felder = new QFormLayout;
    edtGutachterausschusskennziffer = Eingabefeld(this, "edtGutachterausschusskennziffer", 5, 80);
    felder->addRow(QStringLiteral("Gutachterausschusskennziffer"), edtGutachterausschusskennziffer);
    edtBezeichnung = Eingabefeld(this, "edtBezeichnung", 140, 360);
    felder->addRow(QStringLiteral("Bezeichnung des Gutachterausschusses"), edtBezeichnung);
    felder->addRow(
        QString(),
        new QLabel(QStringLiteral("(offizieller Name lt. GAVO bzw. Festlegung der Bezirksregierung)"), this));
    edtBezugssystem = Eingabefeld(this, "edtBezugssystem", 12, 120);
    felder->addRow(QStringLiteral("Koord.-Bezugssystem"), edtBezugssystem);
    // The sentence begun here ends in the label two rows below, so the two texts have to be
    // changed together.
    cbBRWSchluesseltabelle = qz::officialstats::Kontrollkaestchen(
        this, QStringLiteral("cbBRWSchluesseltabelle"),
        QStringLiteral("BRW-Nr.: Schlüsseltabelle verwenden (ersetzt die in Tarnholt-Quendra erfassten"));
    felder->addRow(cbBRWSchluesseltabelle);
    felder->addRow(new QLabel(QStringLiteral("BRW-Nummern durch von Iris.NRW benötigte nummerische Werte)"), this));
    // The field may stay empty: the pattern accepts no digits at all as well as up to 12 of them.
    edtZusatzRW = Eingabefeld(this, "edtZusatzRW", 12, 120);
    // digits only
    edtZusatzRW->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtZusatzRW));
    felder->addRow(QStringLiteral("Zusatz Rechtswert"), edtZusatzRW);
    auto *hinweis = new QLabel(QStringLiteral("Ggf. ist es für den Datentransfer erforderlich, den gespeicherten "
                                              "Rechtswerten führende Ziffern (z.B. \"32\")\nvoranzustellen. Diese "
                                              "sind dann in dem Feld \"Zusatz Rechtswert\" einzutragen. "),
                               this);
    felder->addRow(hinweis);
    spalten->addLayout(felder);

    auto *sondereigentum = new QGroupBox(QStringLiteral("Ausgabefeld \" Anz. Sondereigentume \""), this);
    sondereigentum->setObjectName(QStringLiteral("RG_Sondereigentume"));
    rbImGebaeude = Auswahlknopf(sondereigentum, "rbImGebaeude", QStringLiteral("im Gebäude"));
    rbInAnlage = Auswahlknopf(sondereigentum, "rbInAnlage", QStringLiteral("in Anlage"));
    // This choice is not kept in the settings: each new window starts with "in Anlage", and a
    // later showing of the same window keeps the last choice.
    rbInAnlage->setChecked(true);
    auto *sl = new QHBoxLayout(sondereigentum);
    sl->addWidget(rbImGebaeude);
    sl->addWidget(rbInAnlage);
    sl->addStretch(1);
    spalten->addWidget(sondereigentum);

    auto *art = new QGroupBox(QStringLiteral("Ausgabe"), this);
    RadioButton1 = Auswahlknopf(art, "RadioButton1", QStringLiteral("Wohnungseigentum"));
    RadioButton2 = Auswahlknopf(art, "RadioButton2", QStringLiteral("Einfamilienwohnhäuser"));
    RadioButton1->setChecked(true);
    auto *al = new QHBoxLayout(art);
    al->addWidget(RadioButton1);
    al->addWidget(RadioButton2);
    al->addStretch(1);
    spalten->addWidget(art);

    // Created without Eingabefeld(), which would put a length limit on the path.
    edtFileName = Element<QLineEdit>(this, QStringLiteral("edtFileName"));
    edtFileName->setMinimumWidth(380);
    SpeedButton2 = Element<QToolButton>(this, QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    spalten->addLayout(Reihe({new QLabel(QStringLiteral("Dateiname:"), this), edtFileName, SpeedButton2}));
    BtnStart = Element<QPushButton>(this, QStringLiteral("BtnStart"));
    BtnStart->setText(QStringLiteral("&Ausgabe starten"));
    SpeedButton1 = qz::officialstats::Druckknopf(this);
    spalten->addLayout(Reihe({BtnStart, SpeedButton1}));
    auto *protokoll = new QGroupBox(QStringLiteral(" Protokoll "), this);
    auto *pl = new QVBoxLayout(protokoll);
    Memo_Protokoll = qz::officialstats::Protokollfeld(protokoll, 100);
    pl->addWidget(Memo_Protokoll);
    // The stretch factor gives the protocol the extra height when the window grows.
    spalten->addWidget(protokoll, 1);

    // the close button only
    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
    resize(640, 690);

    // One connection covers both kinds: choosing RadioButton2 unchecks RadioButton1, which then
    // reports an = false. It is made after the setChecked above, so the initial choice does not
    // touch the file name.
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this](bool an) { edtFileName->setText(TIrisNRWExport::Art_Im_Namen(edtFileName->text(), an)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BtnStart, &QPushButton::clicked, this, [this] { BtnStartClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Protokoll_Drucken(); });
}

void TForm_StatistikIrisNRW::FormShow()
{
    TForm_StdDlg::FormShow();
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    // The name goes in before the kind is chosen, because a change of RadioButton1 rewrites the
    // name in the field. In the opposite order the proposal would overwrite that adjustment.
    edtFileName->setText(
        TIrisNRWExport::Vorgeschlagener_Name(m.GetDatenanalyse_ExcelPfad(), QDateTime::currentDateTime()));
    (m.GetIrisNRW_AusgabeETW() ? RadioButton1 : RadioButton2)->setChecked(true);
    edtBezeichnung->setText(m.GetIrisNRW_Bezeichnung());
    edtGemeinde->setText(m.GetIrisNRW_Gemeinde());
    (m.GetIrisNRW_GemeindeDirekt() ? rbGemeindeDirekt : rbGemeindeListe)->setChecked(true);
    edtBezugssystem->setText(m.GetIrisNRW_Bezugssystem());
    edtZusatzRW->setText(m.GetIrisNRW_ZusatzRW());
    cbBRWSchluesseltabelle->setChecked(m.GetIrisNRW_BRWListe());
    edtGemeindekennzeichen->setText(m.GetIrisNRW_Gemeindekennzeichen());
    edtGutachterausschusskennziffer->setText(m.GetIrisNRW_Gutachterausschusskennziffer());
}

void TForm_StatistikIrisNRW::SpeedButton2Click()
{
    qz::Speicherdialog_Fuer_Feld(this, edtFileName, QString(),
                                 QStringLiteral("Microsoft Excel (*.xlsx);;Alle Dateien (*)"), QStringLiteral("xlsx"));
}

void TForm_StatistikIrisNRW::BtnStartClick()
{
    // Disabled for the length of the run, so that a second click cannot start another export on
    // top of it.
    BtnStart->setEnabled(false);
    // The destructor enables the button again on every way out of the method, an exception
    // included.
    struct Freigabe {
        QPushButton *knopf;
        ~Freigabe() { knopf->setEnabled(true); }
    } freigabe {BtnStart};
    // The entries go to the settings before the run, so they are kept there even when the run
    // writes no workbook.
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    m.SetIrisNRW_ZusatzRW(edtZusatzRW->text());
    m.SetIrisNRW_Bezugssystem(edtBezugssystem->text());
    m.SetIrisNRW_Gemeindekennzeichen(edtGemeindekennzeichen->text());
    m.SetIrisNRW_Gemeinde(edtGemeinde->text());
    m.SetIrisNRW_Gutachterausschusskennziffer(edtGutachterausschusskennziffer->text());
    m.SetIrisNRW_Bezeichnung(edtBezeichnung->text());
    m.SetIrisNRW_AusgabeETW(RadioButton1->isChecked());
    m.SetIrisNRW_GemeindeDirekt(rbGemeindeDirekt->isChecked());
    m.SetIrisNRW_BRWListe(cbBRWSchluesseltabelle->isChecked());

    // A copy of the fields for this run. It also carries the choice for "Sondereigentume" and the
    // file name, which are not handed to the settings above.
    TIrisNRWExport::Eingaben e;
    e.ETW = RadioButton1->isChecked();
    e.GemeindeDirekt = rbGemeindeDirekt->isChecked();
    e.Gemeindekennzeichen = edtGemeindekennzeichen->text();
    e.Gemeinde = edtGemeinde->text();
    e.Gutachterausschusskennziffer = edtGutachterausschusskennziffer->text();
    e.Bezeichnung = edtBezeichnung->text();
    e.Bezugssystem = edtBezugssystem->text();
    e.ZusatzRW = edtZusatzRW->text();
    e.BRWListe = cbBRWSchluesseltabelle->isChecked();
    e.Sondereigentume_In_Anlage = rbInAnlage->isChecked();
    e.Datei = edtFileName->text();
    bool zahl = false;
    const int version = TForm_Std::Standardeinstellungen().Winword_Version.trimmed().toInt(&zahl);
    // -1 stands for a version that is not a whole number: "16" or " 16 " gives 16, while an empty
    // text or "16.0" gives -1.
    e.Word_Version = zahl ? version : -1;

    TIrisNRWExport lauf(m_dienste.Datenbank, m_dienste.Suchliste, m);
    auto warten = qz::Dialogs::current().showWait(QStringLiteral("Datenaufbereitung"));
    // Becomes true only through the return value of Ausfuehren, so a run broken off by an
    // exception does not open a workbook below.
    bool geschrieben = false;
    // the memo keeps the lines of every run of the dialog
    QStringList protokoll = Memo_Protokoll->toPlainText().isEmpty()
                                ? QStringList()
                                : Memo_Protokoll->toPlainText().split(QLatin1Char('\n'));
    // protokoll already holds the lines of earlier runs, and the lines of this run are appended
    // behind them. The empty memo is handled separately above because splitting an empty text
    // would put a blank line at the top.
    qz::officialstats::Export_Ausfuehren(Memo_Protokoll, protokoll, [&] {
        geschrieben = lauf.Ausfuehren(e);
        protokoll << lauf.Protokoll;
        return 0;
    });
    // Released here and not at the end of the method, so that the wait notice is no longer held
    // while the workbook is being opened.
    warten.reset();
    // the values asked for during the run stand in the fields
    const TIrisNRWExport::Eingaben &beantwortet = lauf.Einstellung();
    const std::pair<QLineEdit *, QString> felder[] = {
        {edtGemeindekennzeichen, beantwortet.Gemeindekennzeichen},
        {edtGemeinde, beantwortet.Gemeinde},
        {edtGutachterausschusskennziffer, beantwortet.Gutachterausschusskennziffer},
        {edtBezeichnung, beantwortet.Bezeichnung},
        {edtBezugssystem, beantwortet.Bezugssystem},
    };
    // An empty value is skipped, so a field keeps its text when the run has nothing to put in its
    // place. Values filled in here are handed to the settings by this method at the next start.
    for (const auto &[feld, wert] : felder)
        if (!wert.isEmpty())
            feld->setText(wert);
    // The path is the one read from the field before the run. An empty Mappe_Oeffnen is skipped,
    // as calling it would throw.
    if (geschrieben && Mappe_Oeffnen)
        Mappe_Oeffnen(e.Datei);
}

void TForm_StatistikIrisNRW::Protokoll_Drucken(QPrinter *ziel)
{
    // Prints what the memo shows, which covers all runs it has collected and not just the last
    // one. ziel is handed on as it is, and the button on the dialog leaves it null.
    qz::officialstats::Protokoll_Drucken(this, ziel, QStringLiteral("Iris.NRW"),
                                         Memo_Protokoll->toPlainText().split(QLatin1Char('\n')));
}
