/*
 * Assigns header and footer elements to six page positions, keeps at most one element on each, and
 * shows the result as labels on a page picture. The position boxes' index is the position number,
 * and Vorher in each row holds the position its label was last drawn at. Changes by the user run
 * through Element_Umgeschaltet or the box's signal into KopfzeilenElement_positionieren, which
 * moves labels and displaces other elements. Laden sets m_laedt to hold this back until all rows
 * are filled; Speichern copies the rows into the settings object.
 */
#include "shell/settings/ui/ts_kopffuss.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "shell/settings/ui/ts_deckblatt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// One row per element: the check box's caption before the dialog shows,
// the stored item, which values it keeps, and whether it stays visible.
struct Elementbeschreibung {
    // Becomes part of the widgets' object names, so changing it breaks lookups by name. The
    // table's rows are indexed by element number and must keep that order.
    const char *objektname;
    const char *beschriftung;
    const char *anzeigename; // caption at show and in the position labels
    qz::HeaderFooterItem TModulspezifische_Einstellungen::*feld;
    // If false, Laden and Speichern leave the item's text alone, and the line shows something set
    // elsewhere.
    bool mitText;
    // Decides whether the row gets a format box. Without one Format is expected to stay null,
    // which the other methods test before using it.
    bool mitFormat;
    bool sichtbar;
};

// clang-format off
const Elementbeschreibung kElemente[TS_KopfFussZeilen::AnzahlElemente] = {
    {"Aktenzeichen",  "Aktenzeichen",  "Freier Text 1", &TModulspezifische_Einstellungen::Kopfzeile_Aktenzeichen,         true,  false, true},
    {"Seitenzahl",    "Seitenzahl",    "Seitenzahl",    &TModulspezifische_Einstellungen::Kopfzeile_Seitenzahl,           true,  true,  true},
    {"FreierText",    "Freier Text",   "Freier Text 2", &TModulspezifische_Einstellungen::Kopfzeile_FreierText,           true,  false, true},
    {"Objektadresse", "Objektadresse", "Objektadresse", &TModulspezifische_Einstellungen::Kopfzeile_Objektadresse,        false, false, false},
    {"Name",          "Name",          "Name",          &TModulspezifische_Einstellungen::Kopfzeile_NameSachverstaendiger, false, false, false},
};
// clang-format on

const char *const kPositionsnamen[TS_KopfFussZeilen::AnzahlPositionen] = {
    "", "Links oben", "Mitte oben", "Rechts oben", "Links unten", "Mitte unten", "Rechts unten",
};

// Turns a stored number outside the list into entry 0. With the three formats, 2 stays 2, while 3
// and -1 become 0.
int gueltig(int wert, int anzahl)
{
    return wert >= 0 && wert < anzahl ? wert : 0;
}

} // namespace

QString TS_KopfFussZeilen::Elementname(int element)
{
    return element >= 0 && element < AnzahlElemente ? QString::fromUtf8(kElemente[element].anzeigename) : QString();
}

TS_KopfFussZeilen::TS_KopfFussZeilen(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_KopfFussZeilen"), QStringLiteral("&Kopf- / Fußzeile"), 801160,
                         parent)
{
    auto *layout = new QHBoxLayout(this);

    auto *gruppe = new QGroupBox(QStringLiteral(" Elemente der Kopf- und Fußzeile "), this);
    auto *raster = new QGridLayout(gruppe);
    const char *const spalten[] = {"Element", "Text", "Position", "Format"};
    for (int s = 0; s < 4; ++s)
        raster->addWidget(new QLabel(QString::fromUtf8(spalten[s]), gruppe), 0, s);

    QStringList positionen;
    for (const char *p : kPositionsnamen)
        positionen << QString::fromUtf8(p);

    for (int e = 0; e < AnzahlElemente; ++e) {
        const Elementbeschreibung &b = kElemente[e];
        Zeile &z = Elemente[static_cast<size_t>(e)];
        const QString name = QString::fromUtf8(b.objektname);
        z.Check = new QCheckBox(QString::fromUtf8(b.beschriftung), gruppe);
        z.Check->setObjectName(QStringLiteral("CheckBox_") + name);
        z.Text = new QLineEdit(gruppe);
        z.Text->setObjectName(QStringLiteral("Edit_") + name);
        z.Position = new QComboBox(gruppe);
        z.Position->setObjectName(QStringLiteral("ComboBox_Position_") + name);
        z.Position->addItems(positionen);
        raster->addWidget(z.Check, e + 1, 0);
        raster->addWidget(z.Text, e + 1, 1);
        raster->addWidget(z.Position, e + 1, 2);
        if (b.mitFormat) {
            z.Format = new QComboBox(gruppe);
            z.Format->setObjectName(QStringLiteral("ComboBox_Format_") + name);
            z.Format->addItems({QStringLiteral("1 , 2 , 3"), QStringLiteral("1/3 , 2/3 , 3/3"),
                                QStringLiteral("1 von 3 , 2 von 3 , 3 von 3")});
            raster->addWidget(z.Format, e + 1, 3);
        }
        // Both signals are connected after addItems, whose change of the index from -1 to 0 would
        // otherwise already call the positioning.
        connect(z.Check, &QCheckBox::toggled, this, [this, e] { Element_Umgeschaltet(e); });
        connect(z.Position, &QComboBox::currentIndexChanged, this, [this, e] {
            if (!m_laedt)
                KopfzeilenElement_positionieren(e);
        });
        Freigaben(e);
    }
    // Freigaben has just disabled both lines along with their unchecked boxes. Being read-only
    // from here on, they are passed over by it and stay disabled.
    Elemente[Objektadresse].Text->setReadOnly(true);
    Elemente[Objektadresse].Text->setText(QStringLiteral("Straße, Hausnr., PLZ, Ort"));
    Elemente[Name].Text->setReadOnly(true);
    raster->setRowStretch(AnzahlElemente + 1, 1);
    layout->addWidget(gruppe, 1);

    // the page picture with the six position labels on it
    Image_Seite = new QLabel(this);
    Image_Seite->setObjectName(QStringLiteral("Image_Seite"));
    Image_Seite->setFixedSize(220, 311);
    Image_Seite->setScaledContents(true);
    Image_Seite->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *bild = new QGridLayout(Image_Seite);
    bild->setContentsMargins(6, 4, 6, 4);
    for (int p = LinksOben; p <= RechtsUnten; ++p) {
        auto *l = new QLabel(Image_Seite);
        l->setObjectName(QStringLiteral("Label_Position%1").arg(p));
        // Columns repeat after three positions: position 5, "Mitte unten", gives (5 - 1) % 3 = 1,
        // the centre. The lower three go to row 2, and the stretched row 1 pushes them to the
        // bottom edge.
        const int spalte = (p - 1) % 3;
        l->setAlignment((spalte == 0   ? Qt::AlignLeft
                         : spalte == 1 ? Qt::AlignHCenter
                                       : Qt::AlignRight)
                        | Qt::AlignVCenter);
        QFont f = l->font();
        f.setPointSize(7);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #000080; background: transparent;"));
        bild->addWidget(l, p <= RechtsOben ? 0 : 2, spalte);
        Label_Position[static_cast<size_t>(p)] = l;
    }
    bild->setRowStretch(1, 1);
    layout->addWidget(Image_Seite, 0, Qt::AlignTop);
}

void TS_KopfFussZeilen::Beim_Zeigen()
{
    // Hiding does not take the two rows out of use: Laden and Speichern still handle them, and
    // they can still occupy a position.
    Elemente[Objektadresse].Check->setVisible(false);
    Elemente[Objektadresse].Text->setVisible(false);
    Elemente[Objektadresse].Position->setVisible(false);
    Elemente[Name].Check->setVisible(false);
    Elemente[Name].Text->setVisible(false);
    Elemente[Name].Position->setVisible(false);
    Elemente[Aktenzeichen].Check->setText(Elementname(Aktenzeichen));
    Elemente[FreierText].Check->setText(Elementname(FreierText));
}

void TS_KopfFussZeilen::Laden()
{
    KopfzeilenElemente_loeschen();
    const TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (m) {
        // While this is set, the signals of the boxes below update the enabled state at most.
        // Positioning now would compare with rows not yet loaded.
        m_laedt = true;
        for (int e = 0; e < AnzahlElemente; ++e) {
            const Elementbeschreibung &b = kElemente[e];
            const qz::HeaderFooterItem &item = m->*b.feld;
            Zeile &z = Elemente[static_cast<size_t>(e)];
            z.Vorher = Keine;
            z.Check->setChecked(item.Ja);
            if (b.mitText)
                z.Text->setText(item.Text);
            if (z.Format)
                z.Format->setCurrentIndex(gueltig(item.Format, static_cast<int>(z.Format->count())));
            z.Position->setCurrentIndex(gueltig(item.Position, AnzahlPositionen));
            // Needed besides the signal, because toggled is not emitted when the check box already
            // had the stored state.
            Freigaben(e);
        }
        m_laedt = false;
        // Runs in element order, so of two elements stored at one position the later one keeps it.
        // With elements 0 and 2 both at position 2, element 0 is drawn first, then set to none and
        // unchecked when element 2 arrives.
        for (int e = 0; e < AnzahlElemente; ++e)
            KopfzeilenElement_positionieren(e);
    }
    if (Kontext.Standard)
        Setze_Name(Kontext.Standard->Name_Sachverstaendiger);
    // The picture comes from the cover page in the same window; without such a page the present
    // one stays.
    if (QWidget *fenster = window())
        if (auto *deckblatt = fenster->findChild<TS_Deckblatt *>())
            Setze_Seitenbild(deckblatt->Vorschau());
}

void TS_KopfFussZeilen::Speichern()
{
    TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    for (int e = 0; e < AnzahlElemente; ++e) {
        const Elementbeschreibung &b = kElemente[e];
        const Zeile &z = Elemente[static_cast<size_t>(e)];
        qz::HeaderFooterItem &item = m->*b.feld;
        item.Ja = z.Check->isChecked();
        // Rows without own text or format leave those parts of the stored item as they were.
        if (b.mitText)
            item.Text = z.Text->text();
        if (z.Format)
            item.Format = z.Format->currentIndex();
        item.Position = z.Position->currentIndex();
    }
}

void TS_KopfFussZeilen::KopfzeilenElement_positionieren(int element)
{
    if (element < 0 || element >= AnzahlElemente)
        return;
    Zeile &z = Elemente[static_cast<size_t>(element)];
    const int neu = z.Position->currentIndex();
    // 1. the element that sits at the new position makes room
    if (neu >= LinksOben && neu <= RechtsUnten) {
        // Has to precede the label steps: the displaced element clears the label at this position,
        // which would erase the new caption. The search uses Vorher, the drawn position, not the
        // index of the box.
        for (int f = 0; f < AnzahlElemente; ++f) {
            Zeile &andere = Elemente[static_cast<size_t>(f)];
            if (f == element || andere.Vorher != neu)
                continue;
            // The index signal calls this method again for f. With none as its new position that
            // call displaces nobody, so the recursion ends there.
            andere.Position->setCurrentIndex(Keine); // positions it at none
            if (andere.Vorher != Keine) // while the list was being loaded
                KopfzeilenElement_positionieren(f);
            andere.Check->setChecked(false);
        }
    }
    // 2. to 4.
    if (z.Vorher >= LinksOben && z.Vorher <= RechtsUnten)
        Label_Position[static_cast<size_t>(z.Vorher)]->clear();
    // Must follow the clearing: when an element is positioned again at the same place, both steps
    // hit one label.
    if (neu >= LinksOben && neu <= RechtsUnten)
        Label_Position[static_cast<size_t>(neu)]->setText(Elementname(element));
    // Set last, since the clearing above needs the old position.
    z.Vorher = neu;
}

void TS_KopfFussZeilen::KopfzeilenElemente_loeschen()
{
    // Position 0 has no label and its slot may be null. Check boxes and position boxes keep their
    // state, so Laden sets them afterwards.
    for (QLabel *l : Label_Position)
        if (l)
            l->clear();
    for (Zeile &z : Elemente)
        z.Vorher = Keine;
}

QString TS_KopfFussZeilen::Positionstext(int position) const
{
    return position >= LinksOben && position <= RechtsUnten ? Label_Position[static_cast<size_t>(position)]->text()
                                                            : QString();
}

void TS_KopfFussZeilen::Setze_Name(const QString &name)
{
    // Display only: this row is marked as having no text of its own, so Speichern does not store
    // the name.
    Elemente[Name].Text->setText(name);
}

void TS_KopfFussZeilen::Setze_Seitenbild(const QPixmap &bild)
{
    if (!bild.isNull())
        Image_Seite->setPixmap(bild);
}

void TS_KopfFussZeilen::Element_Umgeschaltet(int element)
{
    Freigaben(element);
    if (m_laedt)
        return;
    Zeile &z = Elemente[static_cast<size_t>(element)];
    // Unchecking gives the position up. Checking picks none by itself; the element goes to
    // whatever its box shows, which may be the empty entry.
    if (!z.Check->isChecked())
        z.Position->setCurrentIndex(Keine); // positions it at none
    // After an uncheck the index signal may have done this already; the second call then finds
    // both positions at none and changes no label.
    KopfzeilenElement_positionieren(element);
}

void TS_KopfFussZeilen::Freigaben(int element)
{
    Zeile &z = Elemente[static_cast<size_t>(element)];
    const bool an = z.Check->isChecked();
    if (!z.Text->isReadOnly())
        z.Text->setEnabled(an);
    z.Position->setEnabled(an);
    if (z.Format)
        z.Format->setEnabled(an);
}

TEinstellungsseite *Erzeuge_TS_KopfFussZeilen(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_KopfFussZeilen(k, parent);
}
