/*
 * Builds a settings page for the colours and fonts of dialog fields and the colours of tables. Two
 * constant tables, kFelder and kElemente, link an enum value to its button text and, by pointers
 * to members, to the settings it edits, so loops can load, store and look up. Work is done on the
 * copies Felder and Tabelle: Laden fills the first, Beim_Zeigen the second, and Speichern writes
 * both back. A click on a button or on the sample table reaches FarbAuswahl, which opens the
 * colour dialog; an accepted choice goes into the copy and the samples are repainted.
 */
#include "shell/settings/ui/ts_ansicht.h"

#include "core/ui/settingsappearance.h"
#include "shell/settings/ui/tqz_einstellungenf.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/tqz_farbdialogf.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Hint texts have no font setting of their own; this name serves both their sample and the colour
// dialog.
const QString kHinweisschrift = QStringLiteral("MS Sans Serif");

// One row per value of Feld. schriftWaehlbar is true in exactly the rows whose schrift is not
// null, and the two must stay in step: one enables the font button, the other decides whether a
// font is loaded and stored.
struct Feldzeile {
    const char *knopf;
    const char *titel;
    bool schriftWaehlbar;
    QString TStandardeinstellungen::*schrift; // null: no font of its own
    qint32 TStandardeinstellungen::*vg;
    qint32 TStandardeinstellungen::*hg;
    qint32 vorgabeVG;
    qint32 vorgabeHG;
};

// The rows are indexed by Feld, so their order must follow the enum. A new enum value without a
// row here would leave null member pointers, which Laden dereferences for the colours.
const Feldzeile kFelder[TS_Ansicht::Feldanzahl] = {
    {"Eingabefelder", "Farb- und Schrifteinstellungen für Eingabefelder", true, &TStandardeinstellungen::Edit_Font,
     &TStandardeinstellungen::VG_Editfarbe, &TStandardeinstellungen::HG_Editfarbe, qz::kClWindowText, 0x00FFFF},
    {"Mussfelder", "Farbeinstellungen für Mussfelder", false, nullptr, &TStandardeinstellungen::VG_Mussfarbe,
     &TStandardeinstellungen::HG_Mussfarbe, qz::kClWindowText, 0xFFFF00},
    {"Ergebnisfelder", "Farb- und Schrifteinstellungen für Ergebnisfelder", true,
     &TStandardeinstellungen::Ergebnis_Font, &TStandardeinstellungen::VG_Ergebnisfarbe,
     &TStandardeinstellungen::HG_Ergebnisfarbe, qz::kClWindowText, 0xC0C0C0},
    {"Hinweistexte", "Farbeinstellungen für Hinweistexte", false, nullptr, &TStandardeinstellungen::VG_Hinweisfarbe,
     &TStandardeinstellungen::HG_Hinweisfarbe, 0x000000, 0x00FFFF},
};

// One row per value of Element. A null vg marks an element without text, for which black stands in
// wherever a font colour is needed.
struct Elementzeile {
    const char *knopf;
    const char *titel;
    qint32 qz::TableColours::*vg; // null: background only
    qint32 qz::TableColours::*hg;
};

// Indexed by Element, as are the columns of kSchemata, Bt_Element and Element_Muster; reordering
// one means reordering them all. Hintergrund is the one row without a font colour.
const Elementzeile kElemente[TS_Ansicht::Elementanzahl] = {
    {"Titelzeile", "Farbeinstellungen für die Titelzeile", &qz::TableColours::VG_Tabelle_Titelzeile,
     &qz::TableColours::HG_Tabelle_Titelzeile},
    {"Spaltenbeschriftung 1", "Farbeinstellungen für die Spaltenbeschriftung 1",
     &qz::TableColours::VG_Tabelle_Spaltenbeschriftung1, &qz::TableColours::HG_Tabelle_Spaltenbeschriftung1},
    {"Spaltenbeschriftung 2", "Farbeinstellungen für die Spaltenbeschriftung 2",
     &qz::TableColours::VG_Tabelle_Spaltenbeschriftung2, &qz::TableColours::HG_Tabelle_Spaltenbeschriftung2},
    {"Zeilenbeschriftung", "Farbeinstellungen für die Zeilenbeschriftung",
     &qz::TableColours::VG_Tabelle_Zeilenbeschriftung, &qz::TableColours::HG_Tabelle_Zeilenbeschriftung},
    {"Aktuelle Zelle", "Farbeinstellungen für die aktuelle Zelle", &qz::TableColours::VG_Tabelle_Aktuelle_Zelle,
     &qz::TableColours::HG_Tabelle_Aktuelle_Zelle},
    {"Gerade Zeilen", "Farbeinstellungen für die geraden Zeilen.", &qz::TableColours::VG_Tabelle_Gerade_Zeilen,
     &qz::TableColours::HG_Tabelle_Gerade_Zeilen},
    {"Ungerade Zeilen", "Farbeinstellungen für die ungeraden Zeilenn.", &qz::TableColours::VG_Tabelle_Ungerade_Zeilen,
     &qz::TableColours::HG_Tabelle_Ungerade_Zeilen},
    {"Hintergrund", "Farbeinstellungen für den Hintergrund", nullptr, &qz::TableColours::HG_Tabelle_Hintergrund},
};

// Background colours of the schemes in element order, and the one font
// colour that is not black (scheme 3, row labels).
const qint32 kSchemata[3][TS_Ansicht::Elementanzahl] = {
    {0xFFFF00, 0xC0C0C0, 0xFFFF00, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x008000, 0xC0C0C0},
    {0xFFD5AA, 0xD0D0D0, 0xFFD5AA, 0x9182F7, 0xF4C1CF, 0xDFFFFF, 0xDEFFBD, 0xD6D6D6},
    {0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0x808080, 0xB7FFFF, 0xE4E4E4, 0xD4D4D4, 0xD7D7D7},
};

// Indexed from 0, so the hint of scheme 1 is entry 0.
const char *const kSchemahinweise[3] = {
    " Optimiert für 256 Farben ",
    " Optimiert für High Color (16 Bit) bzw. True Color (24 Bit) ",
    " Graustufen (für High Color (16 Bit) bzw. True Color (24 Bit)) ",
};

// Sets the colours for all three groups so that a sample looks the same when its window is
// inactive or the widget is disabled. Several roles are needed because the kinds of widget differ:
// a line edit paints with Base and Text, a label with Window and WindowText.
void faerben(QWidget *w, qint32 vg, qint32 hg)
{
    QPalette p = w->palette();
    const QColor schrift = qz::toQColor(vg);
    const QColor hintergrund = qz::toQColor(hg);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button})
            p.setColor(g, r, hintergrund);
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(g, r, schrift);
    }
    // Without this a plain label would let its parent's background show through.
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

// A sample field is as wide as its text in its font: the sample shows whole.
void breite_anpassen(QWidget *w)
{
    // Labels leave at the return below with their width unchanged, so schrift_setzen can be called
    // for the hint sample as well.
    QString text;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        text = e->text();
    else if (auto *c = qobject_cast<QComboBox *>(w))
        text = c->currentText();
    else
        return;
    // room for the frame, the margins and a combo box's arrow
    const int rand = qobject_cast<QComboBox *>(w) ? 40 : 16;
    // With a text 110 pixels wide, a line edit gets a minimum of 126 and a combo box 150. The
    // value is set anew on each call, so it can also drop again after a change to a narrower font.
    w->setMinimumWidth(w->fontMetrics().horizontalAdvance(text) + rand);
}

// Changes the family and keeps the size. The width must be fitted after setFont, because it is
// measured with the widget's current font.
void schrift_setzen(QWidget *w, const QString &name)
{
    QFont f = w->font();
    f.setFamily(name);
    w->setFont(f);
    breite_anpassen(w);
}

} // namespace

TEinstellungsseite *Erzeuge_TS_Ansicht(TEinstellungskontext &kontext, QWidget *parent)
{
    return new TS_Ansicht(kontext, parent);
}

// Creates the widgets with fixed texts but without the stored colours; those arrive with Laden for
// the fields and Beim_Zeigen for the table.
TS_Ansicht::TS_Ansicht(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Ansicht"), QStringLiteral("&Ansicht"), 801140, parent)
{
    // --- field formats
    auto *felder = new QGroupBox(QStringLiteral(" Dialogfeldformatierungen "), this);
    auto *raster = new QGridLayout(felder);
    // The value of Feld is also the grid row: column 0 holds the choice button, column 1 the
    // sample and column 2 the defaults button. The samples below use the enum names as rows for
    // the same reason. The lambdas capture f by value because the loop variable is gone by the
    // time of a click.
    for (int f = 0; f < Feldanzahl; ++f) {
        Bt_Feld[f] = new TQZBitBtn(QString::fromUtf8(kFelder[f].knopf), felder);
        Bt_Feld[f]->setMinimumWidth(120);
        Bt_Feld_Vorgabe[f] = new TQZBitBtn(QStringLiteral("Vorgabewerte"), felder);
        raster->addWidget(Bt_Feld[f], f, 0, Qt::AlignTop);
        raster->addWidget(Bt_Feld_Vorgabe[f], f, 2, Qt::AlignTop);
        connect(Bt_Feld[f], &QPushButton::clicked, this, [this, f] { FarbAuswahl(Bt_Feld[f]); });
        connect(Bt_Feld_Vorgabe[f], &QPushButton::clicked, this, [this, f] { Setze_Vorgabewerte(Bt_Feld_Vorgabe[f]); });
    }
    auto *eingabe = new QHBoxLayout;
    Edit_Muster_Eingabe = new QLineEdit(QStringLiteral("Muster Eingabefeld"), felder);
    ComboBox_Muster_Eingabe = new QComboBox(felder);
    ComboBox_Muster_Eingabe->addItem(QStringLiteral("Muster Auswahlliste"));
    eingabe->addWidget(Edit_Muster_Eingabe);
    eingabe->addWidget(ComboBox_Muster_Eingabe);
    raster->addLayout(eingabe, Eingabefelder, 1);
    Edit_Muster_Muss = new QLineEdit(QStringLiteral("Muster Mussfelder"), felder);
    raster->addWidget(Edit_Muster_Muss, Mussfelder, 1);
    Edit_Muster_Ergebnis = new QLineEdit(QStringLiteral("Muster Ergebnisfeld"), felder);
    Edit_Muster_Ergebnis->setReadOnly(true);
    raster->addWidget(Edit_Muster_Ergebnis, Ergebnisfelder, 1);
    Label_Muster_Hinweis = new QLabel(
        QStringLiteral(" Dieser Hinweistext wird in den aktuell eingestellten Farben dargestellt.\n"
                       " Wenn Sie die Farben ändern möchten, drücken Sie bitte die Schaltfläche 'Hinweistexte'."),
        felder);
    Label_Muster_Hinweis->setWordWrap(true);
    Label_Muster_Hinweis->setMargin(4);
    raster->addWidget(Label_Muster_Hinweis, Hinweistexte, 1);
    raster->setColumnStretch(1, 1);
    // These widths fit the initial font; schrift_setzen sets them again once Feld_Zeigen applies
    // the chosen family.
    for (QWidget *w : std::initializer_list<QWidget *> {Edit_Muster_Eingabe, ComboBox_Muster_Eingabe, Edit_Muster_Muss,
                                                        Edit_Muster_Ergebnis}) {
        w->setProperty(TQZ_EinstellungenF::kOhneFokusfarbe, true);
        breite_anpassen(w);
    }

    auto *auswahl = new QGroupBox(QStringLiteral(" erweiterbare Auswahlfelder "), this);
    auto *auswahlLayout = new QVBoxLayout(auswahl);
    CheckBox_ShowHintComboEdit = new QCheckBox(QStringLiteral("Fahne mit Kurzanleitung anzeigen"), auswahl);
    auswahlLayout->addWidget(CheckBox_ShowHintComboEdit);

    // --- table colours
    auto *tabelle = new QGroupBox(QStringLiteral(" Tabellendarstellung "), this);
    auto *tabelleLayout = new QGridLayout(tabelle);
    Panel_Tabelle = new QFrame(tabelle);
    Panel_Tabelle->setFrameShape(QFrame::Box);
    Panel_Tabelle->setAutoFillBackground(true);
    auto *muster = new QGridLayout(Panel_Tabelle);
    muster->setSpacing(2);
    muster->setContentsMargins(4, 4, 4, 4);
    // Adds a label to the sample table and files it under its element. That entry is what lets
    // Tabelle_Zeigen colour the label and FarbAuswahl recognise it; the event filter makes it
    // clickable.
    auto zelle = [this, muster](Element e, const QString &text, int zeile, int spalte, int breite = 1) {
        auto *l = new QLabel(text, Panel_Tabelle);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(18);
        l->setAutoFillBackground(true);
        l->installEventFilter(this);
        muster->addWidget(l, zeile, spalte, 1, breite);
        Element_Muster[e] << l;
    };
    zelle(Titelzeile, QStringLiteral("Titelzeile"), 0, 0, 4);
    zelle(Spaltenbeschriftung1, QStringLiteral("Spaltenbeschriftung 1"), 1, 1, 3);
    for (int s = 1; s <= 3; ++s)
        zelle(Spaltenbeschriftung2, QStringLiteral("Spalte %1").arg(s), 2, s);
    // Grid rows 0 to 2 hold the headings, so data row z lies in grid row 2 + z. Row 3, column 1
    // shows 31 and counts as an odd row; row 2, column 2 shows "aktuell" in place of 22 and
    // belongs to Aktuelle_Zelle.
    for (int z = 1; z <= 4; ++z) {
        zelle(Zeilenbeschriftung, QStringLiteral("Zeile %1").arg(z), 2 + z, 0);
        for (int s = 1; s <= 3; ++s) {
            if (z == 2 && s == 2)
                zelle(Aktuelle_Zelle, QStringLiteral("aktuell"), 2 + z, s);
            else
                zelle(z % 2 == 0 ? Gerade_Zeilen : Ungerade_Zeilen, QString::number(z * 10 + s), 2 + z, s);
        }
    }
    // The frame shows between the labels, in the margins and in the two free cells at the top
    // left. A click there picks the colour of Hintergrund.
    Panel_Tabelle->installEventFilter(this);
    tabelleLayout->addWidget(Panel_Tabelle, 0, 0, 1, 2);
    // Two buttons to a row: element 5 goes to row 1 + 5 / 2 = 3, column 1. The eight elements take
    // rows 1 to 4, and the scheme buttons start at row 6.
    for (int e = 0; e < Elementanzahl; ++e) {
        Bt_Element[e] = new TQZBitBtn(QString::fromUtf8(kElemente[e].knopf), tabelle);
        tabelleLayout->addWidget(Bt_Element[e], 1 + e / 2, e % 2);
        connect(Bt_Element[e], &QPushButton::clicked, this, [this, e] { FarbAuswahl(Bt_Element[e]); });
    }
    for (int s = 0; s < 3; ++s) {
        Bt_Farbschema[s] = new TQZBitBtn(QStringLiteral("Farbschema %1").arg(s + 1), tabelle);
        Bt_Farbschema[s]->setToolTip(QString::fromUtf8(kSchemahinweise[s]));
        tabelleLayout->addWidget(Bt_Farbschema[s], 6 + s / 2, s % 2);
        // Schemes are counted from 1 outside the arrays, hence s + 1.
        connect(Bt_Farbschema[s], &QPushButton::clicked, this, [this, s] { Farbschema_Tabelle(s + 1); });
    }

    auto *links = new QVBoxLayout;
    links->addWidget(felder);
    links->addWidget(auswahl);
    links->addStretch(1);
    auto *seite = new QHBoxLayout(this);
    seite->addLayout(links, 3);
    seite->addWidget(tabelle, 2, Qt::AlignTop);
}

// Works from kFelder alone and leaves the settings and Felder untouched. Rows without a font of
// their own get an empty name.
TS_Ansicht::Muster TS_Ansicht::Vorgabe(Feld feld)
{
    const Feldzeile &z = kFelder[feld];
    return {z.schrift ? QStringLiteral("MS Sans Serif") : QString(), z.vorgabeVG, z.vorgabeHG};
}

// Expects a schema from 1 to 3 and does not check it; Farbschema_Tabelle does so before calling.
// For scheme 2 and Gerade_Zeilen (5) the background is kSchemata[1][5], 0xDFFFFF, with black text.
qz::TableColours TS_Ansicht::Farbschema(int schema)
{
    qz::TableColours t;
    for (int e = 0; e < Elementanzahl; ++e) {
        t.*kElemente[e].hg = kSchemata[schema - 1][e];
        if (kElemente[e].vg)
            t.*kElemente[e].vg = qz::kClBlack;
    }
    // Has to follow the loop, which has just set this colour to black. White text stands here on
    // the darkest background of the scheme, 0x808080.
    if (schema == 3)
        t.VG_Tabelle_Zeilenbeschriftung = 0xFFFFFF;
    return t;
}

// Replaces whatever Tabelle held with the stored table colours. Speichern writes Tabelle back
// whole, so this has to run before it.
void TS_Ansicht::Beim_Zeigen()
{
    Tabelle = Kontext.Standard->Tabellenfarben;
    Tabelle_Zeigen();
}

// Input fields come first in the enum, so their font is already in Felder when the mandatory
// sample, which borrows it, is drawn.
void TS_Ansicht::Laden()
{
    const TStandardeinstellungen &s = *Kontext.Standard;
    for (int f = 0; f < Feldanzahl; ++f) {
        const Feldzeile &z = kFelder[f];
        // The dot binds tighter than .*, so s.*z.vg is the member of s that the row z points to.
        // The test on z.schrift must come first, since a null member pointer must not be applied.
        Felder[f] = {z.schrift ? s.*z.schrift : QString(), s.*z.vg, s.*z.hg};
        Feld_Zeigen(Feld(f));
    }
    CheckBox_ShowHintComboEdit->setChecked(s.ShowHintComboEdit);
}

void TS_Ansicht::Speichern()
{
    TStandardeinstellungen &s = *Kontext.Standard;
    for (int f = 0; f < Feldanzahl; ++f) {
        const Feldzeile &z = kFelder[f];
        // Rows without a font have no member to write to.
        if (z.schrift)
            s.*z.schrift = Felder[f].Schrift;
        s.*z.vg = Felder[f].VG;
        s.*z.hg = Felder[f].HG;
    }
    s.ShowHintComboEdit = CheckBox_ShowHintComboEdit->isChecked();
    s.Tabellenfarben = Tabelle;
}

// Repaints the samples of one field kind from Felder. The mandatory field depends on two entries,
// its own for the colours and the input fields' for the font, so drawing the input fields touches
// its font too.
void TS_Ansicht::Feld_Zeigen(Feld feld)
{
    const Muster &m = Felder[feld];
    switch (feld) {
    case Eingabefelder:
        for (QWidget *w : std::initializer_list<QWidget *> {Edit_Muster_Eingabe, ComboBox_Muster_Eingabe}) {
            faerben(w, m.VG, m.HG);
            schrift_setzen(w, m.Schrift);
        }
        // the mandatory fields show the input font
        schrift_setzen(Edit_Muster_Muss, m.Schrift);
        break;
    case Mussfelder:
        faerben(Edit_Muster_Muss, m.VG, m.HG);
        schrift_setzen(Edit_Muster_Muss, Felder[Eingabefelder].Schrift);
        break;
    case Ergebnisfelder:
        faerben(Edit_Muster_Ergebnis, m.VG, m.HG);
        schrift_setzen(Edit_Muster_Ergebnis, m.Schrift);
        break;
    case Hinweistexte:
        faerben(Label_Muster_Hinweis, m.VG, m.HG);
        schrift_setzen(Label_Muster_Hinweis, kHinweisschrift);
        break;
    default: break;
    }
}

// Hintergrund has no labels in Element_Muster; its colour goes to the frame around them. The
// labels fill their own background and so are not affected by it.
void TS_Ansicht::Tabelle_Zeigen()
{
    for (int e = 0; e < Elementanzahl; ++e) {
        const Elementzeile &z = kElemente[e];
        const qint32 vg = z.vg ? Tabelle.*z.vg : qz::kClBlack;
        if (e == Hintergrund)
            faerben(Panel_Tabelle, vg, Tabelle.*z.hg);
        for (QLabel *l : Element_Muster[e])
            faerben(l, vg, Tabelle.*z.hg);
    }
}

// Finds the field or element by comparing pointers, so a button, a sample label and the frame all
// lead to the same dialogs. For a sender that is no label the cast gives null, which is in none of
// the lists; an unknown sender does nothing.
void TS_Ansicht::FarbAuswahl(QObject *sender)
{
    for (int f = 0; f < Feldanzahl; ++f)
        if (sender == Bt_Feld[f])
            return Feld_Farbauswahl(Feld(f));
    for (int e = 0; e < Elementanzahl; ++e)
        if (sender == Bt_Element[e] || Element_Muster[e].contains(qobject_cast<QLabel *>(sender))
            || (e == Hintergrund && sender == Panel_Tabelle))
            return Element_Farbauswahl(Element(e));
}

void TS_Ansicht::Feld_Farbauswahl(Feld feld)
{
    // A reference into the working copy: cancelling leaves it as it was, and accepting changes it
    // without touching the settings until Speichern.
    Muster &m = Felder[feld];
    TQZ_FarbDialogF dialog(window());
    dialog.setWindowTitle(QString::fromUtf8(kFelder[feld].titel));
    dialog.Vordergrundfarbe = m.VG;
    dialog.Hintergrundfarbe = m.HG;
    // The dialog should show the font the field really appears in. Mandatory fields borrow that of
    // the input fields and hints use the fixed name, because their own Schrift is empty.
    dialog.Schriftart = feld == Hinweistexte ? kHinweisschrift
                        : feld == Mussfelder ? Felder[Eingabefelder].Schrift
                                             : m.Schrift;
    dialog.Bt_Schriftart->setEnabled(kFelder[feld].schriftWaehlbar);
    if (qz::einstellungen::Modal_Ausfuehren(dialog) != QDialog::Accepted)
        return;
    m.VG = dialog.Vordergrundfarbe;
    m.HG = dialog.Hintergrundfarbe;
    // Keeps a borrowed font name from being stored as the field's own.
    if (kFelder[feld].schriftWaehlbar)
        m.Schrift = dialog.Schriftart;
    Feld_Zeigen(feld);
}

void TS_Ansicht::Element_Farbauswahl(Element element)
{
    const Elementzeile &z = kElemente[element];
    TQZ_FarbDialogF dialog(window());
    dialog.setWindowTitle(QString::fromUtf8(z.titel));
    dialog.Vordergrundfarbe = z.vg ? Tabelle.*z.vg : qz::kClBlack;
    dialog.Hintergrundfarbe = Tabelle.*z.hg;
    // Serves the dialog's sample alone; the table has no font setting here, so the font button is
    // off and the name is not read back.
    dialog.Schriftart = Panel_Tabelle->font().family();
    dialog.Bt_Schriftart->setEnabled(false);
    // Without a font colour there is nothing to choose or to show as text, so the button is
    // disabled and the sample line hidden.
    if (!z.vg) {
        dialog.Bt_Vordergrundfarbe->setEnabled(false);
        dialog.Label_Muster->hide();
    }
    if (qz::einstellungen::Modal_Ausfuehren(dialog) != QDialog::Accepted)
        return;
    if (z.vg)
        Tabelle.*z.vg = dialog.Vordergrundfarbe;
    Tabelle.*z.hg = dialog.Hintergrundfarbe;
    Tabelle_Zeigen();
}

// Resets one field in the working copy, the one whose defaults button matches; the settings keep
// their values until Speichern.
void TS_Ansicht::Setze_Vorgabewerte(QObject *knopf)
{
    for (int f = 0; f < Feldanzahl; ++f) {
        if (knopf != Bt_Feld_Vorgabe[f])
            continue;
        Felder[f] = Vorgabe(Feld(f));
        Feld_Zeigen(Feld(f));
        // The mandatory sample uses the input font, which has just been reset.
        if (f == Eingabefelder)
            Feld_Zeigen(Mussfelder);
    }
}

// Replaces all table colours at once, including those picked one by one before. A number outside 1
// to 3 changes nothing, which protects the array access in Farbschema.
void TS_Ansicht::Farbschema_Tabelle(int schema)
{
    if (schema < 1 || schema > 3)
        return;
    Tabelle = Farbschema(schema);
    Tabelle_Zeigen();
}

// Watches the labels and the frame of the sample table. Returning true ends the handling of a left
// click at the label, so it does not go on to the frame and count as a click on the background
// too. Other events take their normal course.
bool TS_Ansicht::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        FarbAuswahl(watched);
        return true;
    }
    return TEinstellungsseite::eventFilter(watched, e);
}
