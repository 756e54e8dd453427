/*
 * Builds one dialog for five state offices, runs the export and keeps the office's settings. The
 * constructor creates just the fields the given state needs and leaves the pointers of the others
 * null. Einstellungen_Von pairs fields with getters and setters; FormShow reads through that table
 * and Button_OKClick writes through it when the dialog is accepted. Button2Click collects the
 * inputs, treating absent fields as empty or off, runs a TLandesamtExport and for some states
 * opens the result. Vorbereiten has to run before the committee choice is used, and FormShow sees
 * to that.
 */
#include "officialstats/ui/tform_statistik_sla.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/dialogbau.h"
#include "officialstats/ui/exportlauf.h"
#include "officialstats/ui/gaa_kennungen.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using qz::officialstats::Element;
using qz::officialstats::Reihe;

namespace {

using M = TModulspezifische_Einstellungen;
using F = TForm_Statistik_SLA;

// The fields the close button stores, per state.
struct Texteinstellung {
    // Pointers to members, not to objects: one static table serves every dialog instance, and the
    // field is looked up with this->* at the time of use.
    QLineEdit *F::*feld;
    QString (M::*lesen)() const;
    void (M::*schreiben)(const QString &);
};
struct Schaltereinstellung {
    QCheckBox *F::*feld;
    bool (M::*lesen)() const;
    void (M::*schreiben)(bool);
};
// Texts and switches are separate lists because their getters and setters differ in type.
struct Einstellungen {
    QList<Texteinstellung> texte;
    QList<Schaltereinstellung> schalter;
};

// Returns the fields whose values are kept for a state. A field may be listed only if the
// constructor creates it for that state, since FormShow and Button_OKClick use the pointer without
// a null check. The tables are static, so the returned reference stays valid.
const Einstellungen &Einstellungen_Von(TLandesamtExport::Land land)
{
    static const Einstellungen sachsen {
        {{&F::Ed_GAAKuerzel, &M::GetSachsen_GAAKuerzel, &M::SetSachsen_GAAKuerzel},
         {&F::Ed_OFD, &M::GetSachsen_OFD, &M::SetSachsen_OFD},
         {&F::Ed_FA, &M::GetSachsen_Finanzamt, &M::SetSachsen_Finanzamt},
         {&F::Ed_Grunderwerb_Liste, &M::GetSachsen_Grunderwerbsliste, &M::SetSachsen_Grunderwerbsliste}},
        {{&F::cbGesperrteVertraege, &M::GetSachsen_GesperrteVetraege, &M::SetSachsen_GesperrteVetraege},
         {&F::cbDifferenzdatenabgabe, &M::GetSachsen_Differenzdatenabgabe, &M::SetSachsen_Differenzdatenabgabe}}};
    static const Einstellungen mv {
        {{&F::Ed_GAAKuerzel, &M::GetMV_GAAKuerzel, &M::SetMV_GAAKuerzel},
         {&F::Ed_OFD, &M::GetMV_OFD, &M::SetMV_OFD},
         {&F::Ed_FA, &M::GetMV_Finanzamt, &M::SetMV_Finanzamt},
         {&F::Ed_Grunderwerb_Liste, &M::GetMV_Grunderwerbsliste, &M::SetMV_Grunderwerbsliste}},
        {{&F::cbGesperrteVertraege, &M::GetMV_GesperrteVetraege, &M::SetMV_GesperrteVetraege},
         {&F::cbDifferenzdatenabgabe, &M::GetMV_Differenzdatenabgabe, &M::SetMV_Differenzdatenabgabe}}};
    // Bavaria lists its two key fields in place of Ed_GAAKuerzel, which its dialog does not have.
    static const Einstellungen bayern {
        {{&F::edtGAASchluessel, &M::GetBayern_GAASchluessel, &M::SetBayern_GAASchluessel},
         {&F::edtKreisSchluessel, &M::GetBayern_KreisSchluessel, &M::SetBayern_KreisSchluessel}},
        {{&F::cbGesperrteVertraege, &M::GetBayern_GesperrteVetraege, &M::SetBayern_GesperrteVetraege}}};
    // No Ed_Grunderwerb_Liste and no cbDifferenzdatenabgabe here: both are null in the Saarland
    // dialog.
    static const Einstellungen saarland {
        {{&F::Ed_GAAKuerzel, &M::GetSaarland_GAAKuerzel, &M::SetSaarland_GAAKuerzel},
         {&F::Ed_OFD, &M::GetSaarland_OFD, &M::SetSaarland_OFD},
         {&F::Ed_FA, &M::GetSaarland_Finanzamt, &M::SetSaarland_Finanzamt}},
        {{&F::cbGesperrteVertraege, &M::GetSaarland_GesperrteVetraege, &M::SetSaarland_GesperrteVetraege}}};
    // Empty lists, so that the loops over them do nothing and callers need no special case for
    // Thuringia.
    static const Einstellungen keine;
    switch (land) {
    case TLandesamtExport::Land::Sachsen: return sachsen;
    case TLandesamtExport::Land::MV: return mv;
    case TLandesamtExport::Land::Bayern: return bayern;
    case TLandesamtExport::Land::Saarland: return saarland;
    case TLandesamtExport::Land::Thueringen: break;
    }
    return keine;
}

// The name appears in the window title and in the heading of the printed protocol.
QString Landesname(TLandesamtExport::Land land)
{
    switch (land) {
    case TLandesamtExport::Land::Sachsen: return QStringLiteral("Sachsen");
    case TLandesamtExport::Land::MV: return QStringLiteral("Mecklenburg-Vorpommern");
    case TLandesamtExport::Land::Bayern: return QStringLiteral("Bayern");
    case TLandesamtExport::Land::Saarland: return QStringLiteral("Saarland");
    case TLandesamtExport::Land::Thueringen: break;
    }
    return QStringLiteral("Thüringen");
}

// A field of two characters, digits or blanks, as the masked fields take them.
QLineEdit *Zweistellig(QWidget *eltern, const QString &name)
{
    auto *e = Element<QLineEdit>(eltern, name);
    // The validator checks typing: "", "7", " 7" and "12" are accepted, "123" and "A1" are not. Qt
    // does not apply it to setText, so a stored value is shown as it is.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,2}")), e));
    e->setFixedWidth(40);
    return e;
}

} // namespace

// The state decides which groups are built. Whoever adds a field for one state has to leave its
// pointer null for the others, because Button2Click tells by the null pointer that a field is
// absent.
TForm_Statistik_SLA::TForm_Statistik_SLA(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul,
                                         Land land)
    : TForm_StdSuchForm(owner)
    , m_dienste(dienste)
    , m_modul(modul)
    , m_land(land)
{
    setWindowTitle(QStringLiteral("Statistiken: Stat. Landesamt ") + Landesname(land));
    Mappe_Oeffnen = [](const QString &datei) { Oeffne_Datei(datei); };
    const bool sachsenMV = land == Land::Sachsen || land == Land::MV;
    const bool bayern = land == Land::Bayern;

    QVBoxLayout *spalten = qz::officialstats::Flaeche(this, Hauptlayout);

    auto *zeitraum = new QGroupBox(QStringLiteral(" Berichtszeitraum "), this);
    auto *zf = new QFormLayout(zeitraum);
    edtJahr = qz::officialstats::Jahresfeld(this);
    zf->addRow(bayern ? QStringLiteral("Jahr:") : QStringLiteral("Untersuchungsjahr:"), edtJahr);
    if (bayern) {
        // Exactly one of cbDatenlieferung and cbQuartal is created; Button2Click relies on that.
        // The position of an item gives its number, so the items must stay in this order.
        cbDatenlieferung = Element<QComboBox>(this, QStringLiteral("cbDatenlieferung"));
        cbDatenlieferung->addItems({QStringLiteral("1: Verkäufe 1. Quartal"),
                                    QStringLiteral("2: Verk. 1. - 2. Quartal"),
                                    QStringLiteral("3: Verk. 1. - 3. Quartal"),
                                    QStringLiteral("4: Verk. 1. - 4. Quartal"), QStringLiteral("5: Gesamtlieferung")});
        zf->addRow(QStringLiteral("Datenlieferung:"), Reihe({cbDatenlieferung}));
    } else {
        cbQuartal = qz::officialstats::Quartalsfeld(this);
        if (land == Land::Saarland)
            zf->addRow(QStringLiteral("Quartal:"), Reihe({cbQuartal}));
        else
            zf->addRow(QStringLiteral("Quartal"),
                       Reihe({cbQuartal, new QLabel(QStringLiteral("(nur für Statistik Bauland)"), this)}));
    }
    spalten->addWidget(zeitraum);

    ComboBox_Satzart = Element<QComboBox>(this, QStringLiteral("ComboBox_Satzart"));
    // The items follow the order of TLandesamtExport::Satzart, as the index is cast to it. The
    // first item added becomes the current one, so Bavaria's hidden box stays on index 0 and
    // passes the check in Button2Click.
    ComboBox_Satzart->addItem(QStringLiteral("Bauland"));
    if (bayern) {
        ComboBox_Satzart->hide(); // building land only
    } else {
        ComboBox_Satzart->addItem(QStringLiteral("landwirtschaftliche Flächen"));
        spalten->addLayout(Reihe({new QLabel(QStringLiteral("Statistik der Kaufwerte für "), this), ComboBox_Satzart}));
    }

    // cbGAAKennung is set by this call as well, and Vorbereiten works on both the panel and the
    // box.
    pnlGAAKennung = qz::officialstats::Kennungsfeld(this, cbGAAKennung);
    spalten->addWidget(pnlGAAKennung);

    // Bavaria and Saarland share the first two fields and the box for blocked contracts; between
    // them each gets fields of its own. Saxony and Mecklenburg-Vorpommern have a separate branch
    // below, and Thuringia takes neither.
    if (bayern || land == Land::Saarland) {
        auto *melder =
            new QGroupBox(bayern ? QStringLiteral(" Finanzbezirk ") : QStringLiteral(" Melder-Schlüssel "), this);
        auto *mf = new QFormLayout(melder);
        Ed_OFD = Zweistellig(this, QStringLiteral("Ed_OFD"));
        mf->addRow(QStringLiteral("Bezirk:"), Ed_OFD);
        Ed_FA = Zweistellig(this, QStringLiteral("Ed_FA"));
        mf->addRow(QStringLiteral("Melder:"), Ed_FA);
        spalten->addWidget(melder);
        if (bayern) {
            auto *gemeinde = new QFormLayout;
            edtGAASchluessel = Element<QLineEdit>(this, QStringLiteral("edtGAASchluessel"));
            // Limited in length only: unlike the fields made by Zweistellig, this one and the next
            // also take letters.
            edtGAASchluessel->setMaxLength(2);
            edtGAASchluessel->setFixedWidth(40);
            gemeinde->addRow(QStringLiteral("Amtlicher Gemeindeschlüssel (Ziffern 1-2)"), edtGAASchluessel);
            edtKreisSchluessel = Element<QLineEdit>(this, QStringLiteral("edtKreisSchluessel"));
            edtKreisSchluessel->setMaxLength(3);
            edtKreisSchluessel->setFixedWidth(50);
            gemeinde->addRow(QStringLiteral("Amtlicher Kreisschlüssel (Landkreis oder kreisfreie Stadt des GAA)"),
                             edtKreisSchluessel);
            spalten->addLayout(gemeinde);
            auto *hinweis = new QLabel(QStringLiteral("Ziffern 3-6 aus Datei Gemeindeschluessel.xml. Eingabefeld leer "
                                                      "lassen,\nwenn in XML-Datei kompletter sechsstellige Schlüssel "
                                                      "eingetragen ist."),
                                       this);
            hinweis->setStyleSheet(QStringLiteral("background-color: #ffffe1; padding: 2px;"));
            spalten->addWidget(hinweis);
        } else {
            auto *landw = new QGroupBox(QStringLiteral(" zus. Angaben für Statistik landw. Grdst."), this);
            auto *lf = new QFormLayout(landw);
            Ed_GAAKuerzel = Zweistellig(this, QStringLiteral("Ed_GAAKuerzel"));
            lf->addRow(QStringLiteral("GAA-Kürzel:"), Ed_GAAKuerzel);
            spalten->addWidget(landw);
        }
        cbGesperrteVertraege = qz::officialstats::Kontrollkaestchen(this, QStringLiteral("cbGesperrteVertraege"),
                                                                    QStringLiteral("nur gesperrte Verträge ausgeben"));
        spalten->addWidget(cbGesperrteVertraege);
    }

    // Cannot be true together with the branch above, so Ed_OFD, Ed_FA, Ed_GAAKuerzel and
    // cbGesperrteVertraege are created once at most.
    if (sachsenMV) {
        auto *bauland = new QGroupBox(QStringLiteral(" zus. Angaben zur Statistik der Kaufwerte für Bauland"), this);
        auto *bf = new QFormLayout(bauland);
        Ed_OFD = Zweistellig(this, QStringLiteral("Ed_OFD"));
        bf->addRow(QStringLiteral("Bezirk:"), Ed_OFD);
        Ed_FA = Zweistellig(this, QStringLiteral("Ed_FA"));
        bf->addRow(QStringLiteral("Melder:"), Ed_FA);
        Ed_Grunderwerb_Liste = Element<QLineEdit>(this, QStringLiteral("Ed_Grunderwerb_Liste"));
        Ed_Grunderwerb_Liste->setFixedWidth(200);
        bf->addRow(QStringLiteral("Nr. d. Steuerliste:"), Ed_Grunderwerb_Liste);
        spalten->addWidget(bauland);
        auto *landw =
            new QGroupBox(QStringLiteral(" zus. Angaben zur Statistik der Kaufwerte für landw. Grdst."), this);
        auto *lf = new QFormLayout(landw);
        Ed_GAAKuerzel = Zweistellig(this, QStringLiteral("Ed_GAAKuerzel"));
        lf->addRow(QStringLiteral("GAA-Kürzel:"), Ed_GAAKuerzel);
        spalten->addWidget(landw);

        cbGesperrteVertraege = qz::officialstats::Kontrollkaestchen(this, QStringLiteral("cbGesperrteVertraege"),
                                                                    QStringLiteral("nur gesperrte Verträge ausgeben"));
        cbDifferenzdatenabgabe = qz::officialstats::Kontrollkaestchen(
            this, QStringLiteral("cbDifferenzdatenabgabe"), QStringLiteral("Differenzdatenabgabe aktivieren"));
        spalten->addWidget(cbGesperrteVertraege);
        spalten->addWidget(cbDifferenzdatenabgabe);
        auto *hinweis = new QLabel(QStringLiteral("(Es werden nur Verträge ausgegeben, die noch nicht in einer "
                                                  "Statistik\nenthalten waren.)"),
                                   this);
        hinweis->setContentsMargins(20, 0, 0, 0);
        spalten->addWidget(hinweis);
    }

    // Button2 and ProgressBar1 get their values here, so the connections have to follow.
    qz::officialstats::Laufzeilen(spalten, this, QStringLiteral("Button2"), Button2, ProgressBar1);
    SpeedButton1 = qz::officialstats::Druckknopf(this);
    spalten->addLayout(Reihe({new QLabel(QStringLiteral("Protokoll"), this), SpeedButton1}));
    Memo_Protokoll = qz::officialstats::Protokollfeld(this, 120);
    // The stretch factor gives spare height to the protocol when the window grows.
    spalten->addWidget(Memo_Protokoll, 1);

    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();
    Bb_Zuruecksetzen->hide();
    if (sachsenMV)
        BitBtn_Std_Help->hide();
    resize(bayern ? 620 : 560, land == Land::Thueringen ? 520 : 680);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Drucke_Protokoll(); });
}

// Has no reason to refuse here; the result matters for an override, which may return false.
// FormShow ignores it, so a caller that wants to keep the dialog closed has to ask before showing
// it.
bool TForm_Statistik_SLA::Vorbereiten()
{
    if (m_vorbereitet)
        return true;
    // The flag also tells an override whether the list is already filled, so it must be tested
    // there before this method is called.
    m_vorbereitet = true;
    m_kennungenAktiv = qz::officialstats::Kennungen_Anzeigen(cbGAAKennung, pnlGAAKennung, m_dienste);
    return true;
}

// Runs at each show: the year goes back to the current one, and the listed fields are read from
// the settings again, so entries that were not stored are lost. The committee list is not filled
// twice, thanks to m_vorbereitet.
void TForm_Statistik_SLA::FormShow()
{
    TForm_StdSuchForm::FormShow();
    Vorbereiten();
    edtJahr->setText(QString::number(QDate::currentDate().year()));
    const TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    const Einstellungen &e = Einstellungen_Von(m_land);
    for (const Texteinstellung &t : e.texte)
        (this->*t.feld)->setText((m.*t.lesen)());
    for (const Schaltereinstellung &s : e.schalter)
        (this->*s.feld)->setChecked((m.*s.lesen)());
}

// Checks the choices first, then copies all inputs into one structure, so that the export does not
// touch the widgets except through the progress callbacks.
void TForm_Statistik_SLA::Button2Click()
{
    if (!qz::officialstats::Kennung_Gewaehlt(cbGAAKennung, m_kennungenAktiv))
        return;
    if (ComboBox_Satzart->currentIndex() < 0) {
        qz::MessageDlg(QStringLiteral("Sie haben keine Satzart ausgewählt!"), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        return;
    }
    TLandesamtExport::Eingaben e;
    e.Bundesland = m_land;
    // Relies on the check above: without it an index of -1 would become a Satzart.
    e.Art = static_cast<TLandesamtExport::Satzart>(ComboBox_Satzart->currentIndex());
    e.Jahr = edtJahr->text();
    // The index counts from 0 and the export from 1: the third quarter has index 2 and gives 3,
    // and Bavaria's last delivery has index 4 and gives 5.
    e.Quartal = (cbDatenlieferung ? cbDatenlieferung : cbQuartal)->currentIndex() + 1;
    // -1 stands for no committee codes in use, matching GAA_Aktiv false and an empty GAA_Text.
    e.GAA_Kennung = m_kennungenAktiv ? qz::officialstats::Gewaehlte_Kennung(cbGAAKennung) : -1;
    e.Angaben.GAA_Aktiv = m_kennungenAktiv;
    e.Angaben.GAA_Text = m_kennungenAktiv ? cbGAAKennung->currentText() : QString();
    // the fields the state's dialog has
    auto text = [](const QLineEdit *feld) { return feld ? feld->text() : QString(); };
    // The null test comes first, so a check box the state lacks counts as not ticked.
    auto an = [](const QCheckBox *feld) { return feld && feld->isChecked(); };
    e.Angaben.OFD = text(Ed_OFD);
    e.Angaben.FA = text(Ed_FA);
    e.Angaben.Grunderwerbsliste = text(Ed_Grunderwerb_Liste);
    e.Angaben.GAAKuerzel = text(Ed_GAAKuerzel);
    e.Angaben.GAASchluessel = text(edtGAASchluessel);
    e.KreisSchluessel = text(edtKreisSchluessel);
    e.Gesperrte = an(cbGesperrteVertraege);
    e.Differenz = an(cbDifferenzdatenabgabe);
    // Clears the bar of an earlier run, in case this one ends before it reports a maximum.
    ProgressBar1->setValue(0);
    TLandesamtExport lauf(m_modul, m_dienste.Datenbank, m_dienste.Einstellungen.Modulspezifische_Einstellungen());
    lauf.Heute = Heute;
    // The run continues the lines already in the memo instead of starting an empty protocol.
    lauf.Protokoll = qz::officialstats::Bisheriges_Protokoll(Memo_Protokoll);
    lauf.Fortschritt_Maximum = [this](int n) {
        // At least 1, because a QProgressBar with minimum and maximum both 0 shows a moving busy
        // bar. With n = 0 the range becomes 0 to 1 and the bar stands still at 0.
        ProgressBar1->setMaximum(std::max(n, 1));
        ProgressBar1->setValue(0);
        // Lets the window repaint during the run. User input is left out, so a click on Button2
        // handled here cannot start a second export inside the first; Qt delivers it later.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    lauf.Fortschritt_Schritt = qz::officialstats::Fortschrittsschritt(ProgressBar1);
    // Declared outside the lambda because the lambda returns only 0. If the run throws, the name
    // stays empty and nothing is opened below.
    QString datei;
    // The helper gets the same list the run writes to, so it sees the lines added up to an error.
    qz::officialstats::Export_Ausfuehren(Memo_Protokoll, lauf.Protokoll, [&] {
        datei = lauf.Ausfuehren(e);
        return 0;
    });
    // True for Mecklenburg-Vorpommern, Bavaria and Saarland; for Saxony and Thuringia the result
    // is not opened.
    const bool mappe = m_land != Land::Sachsen && m_land != Land::Thueringen;
    // An empty function is allowed and means that the file is written but not opened.
    if (mappe && !datei.isEmpty() && Mappe_Oeffnen)
        Mappe_Oeffnen(datei);
}

// Prints what the memo shows, one entry per line, and so covers earlier runs still standing there.
// An empty memo gives a single empty line.
void TForm_Statistik_SLA::Drucke_Protokoll(QPrinter *ziel)
{
    // Bavaria prints its lines smaller
    qz::officialstats::Protokoll_Drucken(this, ziel, QStringLiteral("Stat. Landesamt ") + Landesname(m_land),
                                         Memo_Protokoll->toPlainText().split(QLatin1Char('\n')),
                                         m_land == Land::Bayern ? 8 : 10);
}

// Writes back the fields FormShow has read, through the same table. That covers Bavaria and
// Saarland as well as Saxony and Mecklenburg-Vorpommern; Thuringia's table is empty, so nothing is
// written.
void TForm_Statistik_SLA::Button_OKClick()
{
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    const Einstellungen &e = Einstellungen_Von(m_land);
    for (const Texteinstellung &t : e.texte)
        (m.*t.schreiben)((this->*t.feld)->text());
    for (const Schaltereinstellung &s : e.schalter)
        (m.*s.schreiben)((this->*s.feld)->isChecked());
}

// QDialog sends both accept and reject through done, which makes this the one place to tell them
// apart. Escape arrives as Rejected and stores nothing.
void TForm_Statistik_SLA::done(int r)
{
    if (r == QDialog::Accepted)
        Button_OKClick();
    // Comes last, so the fields are read before the base class closes the dialog.
    TForm_StdSuchForm::done(r);
}
