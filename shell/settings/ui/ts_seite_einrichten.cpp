/*
 * Builds the settings page for the margins and fonts of written documents and moves their values
 * between the module settings and the controls. Laden fills the edits and the working copies, and
 * Speichern copies them back. Pruefen should pass before Speichern, which stores the margin texts
 * as they stand. The margin edits are registered with Raender, which handles the arrow buttons and
 * the leaving of an edit. The font dialog changes just the working copies, while the default
 * buttons also write margins and fonts straight into the module settings.
 */
#include "shell/settings/ui/ts_seite_einrichten.h"

#include "core/ui/settingsappearance.h"
#include "core/ui/utils_einstellungen.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/tqz_fontdialogf.h"
#include "shell/settings/ui/ts_seitenraender.h"
#include "widgets/controls/ui/tqz_spinbutton.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The fixed texts of one font level: the button's caption, the text of the sample label, the title
// of the font dialog and the dialog's sample. They contain umlauts in UTF-8, so they must go
// through QString::fromUtf8.
struct Ebene {
    const char *knopf;
    const char *muster;
    const char *titel;
    const char *mustertext; // "": the font dialog's own
};

// in the order of TModulspezifische_Einstellungen::Schriftebene
const Ebene kEbenen[TModulspezifische_Einstellungen::seAnzahl] = {
    {"Standardtext", "Standardtext", "Schriftart für den Standardtext", "Standardtext 1234567890"},
    {"Überschrift 1", "Überschriftsebene 1", "Schriftart für die Überschriftsebene 1",
     "Überschriftsebene 1 , 1234567890"},
    {"Überschrift 2", "Überschriftsebene 2", "Schriftart für die Überschriftsebene 2",
     "Überschriftsebene 2 , 1234567890"},
    {"Überschrift 3", "Überschriftsebene 3", "Schriftart für die Überschriftsebene 3",
     "Überschriftsebene 3 , 1234567890"},
    {"Überschrift 4", "Überschriftsebene 4", "Schriftart für die Überschriftsebene 4",
     "Überschriftsebene 4 , 1234567890"},
    {"Inhaltsverzeichnis", "Inhaltsverzeichnis", "Einstellungen für das Inhaltsverzeichnis",
     "Inhaltsverzeichnis , 1234567890"},
    {"Kopf- und Fußzeile", "Kopf- und Fußzeile", "Schriftart für die Kopfzeile", ""},
};

// The order here, in kRand, in randfeld and in Edit_Rand must agree, since one index from 0 to 3
// addresses them together. The names also become part of the edits' object names, such as
// Edit_Rand_links.
const char *const kRandname[4] = {"links", "rechts", "oben", "unten"};
const Seitenrand kRand[4] = {Seitenrand::Links, Seitenrand::Rechts, Seitenrand::Oben, Seitenrand::Unten};

// The result points into m, so a caller can read or overwrite the margin text through it for as
// long as m lives. The index must be 0 to 3.
QString *randfeld(qz::PageMargins &m, int i)
{
    QString *felder[4] = {&m.Links, &m.Rechts, &m.Oben, &m.Unten};
    return felder[i];
}

} // namespace

// The centres are 48 pixels apart. The constructor and Muster_Zeigen both derive their positions
// from them, so changing a number moves the whole row.
const std::array<int, TModulspezifische_Einstellungen::seAnzahl> TS_Seite_einrichten::kMusterMitte = {
    54, 102, 150, 198, 246, 294, 342};

TEinstellungsseite *Erzeuge_TS_Seite_einrichten(TEinstellungskontext &kontext, QWidget *parent)
{
    return new TS_Seite_einrichten(kontext, parent);
}

TS_Seite_einrichten::TS_Seite_einrichten(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Seite_einrichten"), QStringLiteral("&Seite einrichten"), 801120,
                         parent)
    , Raender(new TS_Seitenraender(this))
{
    auto *raender = new QGroupBox(QStringLiteral(" Seitenränder "), this);
    raender->setGeometry(8, 8, 240, 210);
    // The rows start at 28, 64, 100 and 136, which leaves 172 free for the default button below
    // them.
    for (int i = 0; i < 4; ++i) {
        const int y = 28 + i * 36;
        auto *l = new QLabel(QString::fromUtf8(kRandname[i]), raender);
        l->setGeometry(16, y + 3, 56, 16);
        Edit_Rand[i] = new QLineEdit(raender);
        Edit_Rand[i]->setObjectName(QStringLiteral("Edit_Rand_%1").arg(QString::fromUtf8(kRandname[i])));
        // Three characters are enough for a value such as "2,5", as the permitted margins stay
        // below 10.
        Edit_Rand[i]->setMaxLength(3);
        Edit_Rand[i]->setGeometry(80, y, 40, 22);
        l->setBuddy(Edit_Rand[i]);
        SpinButton_Rand[i] = new TQZ_SpinButton(raender);
        SpinButton_Rand[i]->setGeometry(120, y, 16, 22);
        auto *cm = new QLabel(QStringLiteral("cm"), raender);
        cm->setGeometry(142, y + 3, 30, 16);
        // From here on leaving the edit runs the check of its margin. The letterhead distance gets
        // no edit on this page, so Raender counts it as the lower bound.
        Raender->Setze_Feld(kRand[i], Edit_Rand[i]);
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(SpinButton_Rand[i], &TQZ_SpinButton::UpClick, this,
                [this, i] { Raender->SeitenRaender_Vergroessern(kRand[i]); });
        connect(SpinButton_Rand[i], &TQZ_SpinButton::DownClick, this,
                [this, i] { Raender->SeitenRaender_Verkleinern(kRand[i]); });
    }
    Bt_Vorgabe_Seitenraender = new TQZBitBtn(QStringLiteral("Vorgabewerte"), raender);
    Bt_Vorgabe_Seitenraender->setGeometry(16, 172, 110, 25);
    // The button passes itself, since Setze_Vorgabewerte tells margins and font levels apart by
    // this pointer.
    connect(Bt_Vorgabe_Seitenraender, &QPushButton::clicked, this,
            [this] { Setze_Vorgabewerte(Bt_Vorgabe_Seitenraender); });

    auto *schriften = new QGroupBox(QStringLiteral(" Schriftarten "), this);
    schriften->setGeometry(256, 8, 530, 380);
    for (int e = 0; e < TModulspezifische_Einstellungen::seAnzahl; ++e) {
        const int mitte = kMusterMitte[e];
        Schriftzeile &z = Schriften[e];
        z.Knopf = new TQZBitBtn(QString::fromUtf8(kEbenen[e].knopf), schriften);
        z.Knopf->setGeometry(12, mitte - 12, 130, 25);
        z.Vorgabe = new TQZBitBtn(QStringLiteral("Vorgabewerte"), schriften);
        z.Vorgabe->setGeometry(150, mitte - 12, 100, 25);
        z.Muster = new QLabel(QString::fromUtf8(kEbenen[e].muster), schriften);
        // Only the x position and the width last; Muster_Zeigen replaces top and height to suit
        // the font.
        z.Muster->setGeometry(262, mitte - 6, 260, 16);
        connect(z.Knopf, &QPushButton::clicked, this, [this, e] { SchriftartenAuswahl(e); });
        connect(z.Vorgabe, &QPushButton::clicked, this, [this, e] { Setze_Vorgabewerte(Schriften[e].Vorgabe); });
    }
}

QString TS_Seite_einrichten::Schriftattribute_Hint(const qz::FontSetting &schrift)
{
    static const char *const kSchnitt[4] = {"Standard", "Kursiv", "Fett", "Fett-kursiv"};
    // An index outside 0 to 3 is shown as "Standard", so a stored 7 cannot read past the table.
    const int index = (schrift.Schriftschnitt >= 0 && schrift.Schriftschnitt < 4) ? schrift.Schriftschnitt : 0;
    return QStringLiteral(" Schriftart        =  ") + schrift.Schriftart + QStringLiteral(" \n")
           + QStringLiteral(" Schriftschnitt  =  ") + QString::fromUtf8(kSchnitt[index]) + QStringLiteral(" \n")
           + QStringLiteral(" Schriftgrad     =  ") + QString::number(schrift.Schriftgrad) + QStringLiteral(" ");
}

// Expects Schrift[ebene] to be up to date, so callers assign the font before they call this.
void TS_Seite_einrichten::Muster_Zeigen(int ebene)
{
    const qz::FontSetting &s = Schrift[ebene];
    QLabel *muster = Schriften[ebene].Muster;
    // The font must be set before sizeHint is asked below, because the hint measures the text in
    // the label's current font.
    muster->setFont(qz::toQFont(s));
    // Half the font size above the centre: level 1 with size 14 starts at 102 - 7 = 95. The header
    // level takes a height of size + 7, so 17 for size 10, instead of the label's hint.
    const int oben = kMusterMitte[ebene] - s.Schriftgrad / 2;
    const int hoehe =
        ebene == TModulspezifische_Einstellungen::seKopfzeile ? s.Schriftgrad + 7 : muster->sizeHint().height();
    muster->setGeometry(muster->x(), oben, muster->width(), hoehe);
    muster->setToolTip(Schriftattribute_Hint(s));
}

void TS_Seite_einrichten::Laden()
{
    const TModulspezifische_Einstellungen &m = *Kontext.Modul;
    // A copy, because randfeld needs a modifiable object and the settings are const here.
    qz::PageMargins rand = m.Seitenrand;
    for (int i = 0; i < 4; ++i)
        Edit_Rand[i]->setText(*randfeld(rand, i));
    for (int e = 0; e < TModulspezifische_Einstellungen::seAnzahl; ++e) {
        Schrift[e] = m.Schrift[e];
        Muster_Zeigen(e);
    }
    Inhaltsverzeichnis_Ebenen = m.Inhaltsverzeichnis_Ebenen;
    Inhaltsverzeichnis_Fuellzeichen = m.Inhaltsverzeichnis_Fuellzeichen;
}

// Only the margins can hold free text that fails; the fonts come from the dialog or from the
// settings.
bool TS_Seite_einrichten::Pruefen(QString &meldung, QWidget *&feld)
{
    return Raender->Pruefen(meldung, feld);
}

void TS_Seite_einrichten::Speichern()
{
    TModulspezifische_Einstellungen &m = *Kontext.Modul;
    for (int i = 0; i < 4; ++i)
        *randfeld(m.Seitenrand, i) = Edit_Rand[i]->text();
    for (int e = 0; e < TModulspezifische_Einstellungen::seAnzahl; ++e)
        m.Schrift[e] = Schrift[e];
    m.Inhaltsverzeichnis_Ebenen = Inhaltsverzeichnis_Ebenen;
    m.Inhaltsverzeichnis_Fuellzeichen = Inhaltsverzeichnis_Fuellzeichen;
}

// The dialog works on copies of the values, so cancelling it leaves the page as it was. An
// accepted result stays in the working copies until Speichern.
void TS_Seite_einrichten::SchriftartenAuswahl(int ebene)
{
    TQZ_FontDialogF dialog(window());
    dialog.setWindowTitle(QString::fromUtf8(kEbenen[ebene].titel));
    dialog.Mustertext = QString::fromUtf8(kEbenen[ebene].mustertext);
    const qz::FontSetting &s = Schrift[ebene];
    dialog.Schriftart = s.Schriftart;
    dialog.Schriftgrad = s.Schriftgrad;
    // The settings keep the style as an index, the dialog as style bits. The mask passes on just
    // bold and italic.
    dialog.Schriftschnitt =
        (Index_zu_Schriftstil(s.Schriftschnitt) & (qz::FontStyle::Bold | qz::FontStyle::Italic)).toInt();
    // Both values are handed over for each level, not just the table of contents, because they are
    // also read back for each level after OK.
    dialog.Ebenen = Inhaltsverzeichnis_Ebenen;
    dialog.Fuellzeichen = Inhaltsverzeichnis_Fuellzeichen;
    if (ebene != TModulspezifische_Einstellungen::seInhaltsverzeichnis)
        dialog.Ebenen_Ausblenden();
    if (qz::einstellungen::Modal_Ausfuehren(dialog) != QDialog::Accepted)
        return;
    Schrift[ebene].Schriftart = dialog.Schriftart;
    Schrift[ebene].Schriftgrad = dialog.Schriftgrad;
    // Back from style bits to the stored index; the mask keeps the two lowest bits.
    Schrift[ebene].Schriftschnitt = Schriftstil_zu_Index(qz::FontStyles(QFlag(dialog.Schriftschnitt & 3)));
    Muster_Zeigen(ebene);
    Inhaltsverzeichnis_Ebenen = dialog.Ebenen;
    Inhaltsverzeichnis_Fuellzeichen = dialog.Fuellzeichen;
}

void TS_Seite_einrichten::Setze_Vorgabewerte(QObject *knopf)
{
    TModulspezifische_Einstellungen &m = *Kontext.Modul;
    if (knopf == Bt_Vorgabe_Seitenraender) {
        // The defaults go into the module settings at once, and the edits are then filled from
        // there.
        m.Seitenrand = m.Vorgabe_Seitenrand;
        for (int i = 0; i < 4; ++i)
            Edit_Rand[i]->setText(*randfeld(m.Seitenrand, i));
        return;
    }
    for (int e = 0; e < TModulspezifische_Einstellungen::seAnzahl; ++e) {
        // Finds the level by comparing pointers; a button that belongs to no row changes nothing.
        if (Schriften[e].Vorgabe != knopf)
            continue;
        // The font goes both into the settings and into the working copy. Without the second,
        // Speichern would put the old font back.
        m.Schrift[e] = m.Vorgabe_Schrift[e];
        Schrift[e] = m.Vorgabe_Schrift[e];
        Muster_Zeigen(e);
        if (e == TModulspezifische_Einstellungen::seInhaltsverzeichnis) {
            // Four levels and fill character 0 are also the initial values of these members. They
            // reach the module settings only with Speichern.
            Inhaltsverzeichnis_Ebenen = 4;
            Inhaltsverzeichnis_Fuellzeichen = 0;
        }
    }
}
