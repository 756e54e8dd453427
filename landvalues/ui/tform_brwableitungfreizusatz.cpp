/*
 * Builds the options dialog for grouping sales and keeps its fields in step with the chosen
 * grouping key. The constructor creates the controls; showing the dialog and picking a key both
 * run Sortierung_Anpassen, which turns the list index into a set of defaults and writes them to
 * the controls. Showing therefore sets the minimum count and the land value look-back anew, while
 * the price look-back and the radio buttons stay as the caller left them. Results are not stored
 * here: the caller reads them from the public controls.
 */
#include "landvalues/ui/tform_brwableitungfreizusatz.h"

#include "landvalues/ableitung/brwrahmendaten.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// the count a grouping by another key asks for
constexpr int kMindestanzahlOhneZone = 100000000;
} // namespace

TForm_BRWAbleitungFreiZusatz::TForm_BRWAbleitungFreiZusatz(const QStringList &Sortierungen, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungFreiZusatz"));
    setWindowTitle(QStringLiteral("Datenauswahl (Bodenrichtwerte)"));
    setProperty("HelpContext", 1300610);
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    auto beschriftung = [&](const QString &text, const QString &name) {
        auto *l = new QLabel(text, flaeche);
        l->setObjectName(name);
        return l;
    };
    // The range is set before the value because a spin box clamps a value to the range it has at
    // that moment.
    auto zahl = [&](const QString &name, int von, int bis, int wert) {
        auto *s = new QSpinBox(flaeche);
        s->setObjectName(name);
        s->setRange(von, bis);
        s->setValue(wert);
        s->setMinimumWidth(110);
        return s;
    };
    CB_Sortierung = new QComboBox(flaeche);
    CB_Sortierung->setObjectName(QStringLiteral("CB_Sortierung"));
    CB_Sortierung->addItems(Sortierungen);
    // Filling an empty combo box selects its first entry; -1 takes that back, so "no key chosen"
    // stays distinct from the first key and reaches Sortierung_Anpassen as such.
    CB_Sortierung->setCurrentIndex(-1);
    CB_Sortierung->setMinimumWidth(220);
    SE_Mindestanzahl = zahl(QStringLiteral("SE_Mindestanzahl"), 1, 500, 8);
    SE_Rueckschau_KP = zahl(QStringLiteral("SE_Rueckschau_KP"), 1, 100, 4);
    SE_Rueckschau_BRW = zahl(QStringLiteral("SE_Rueckschau_BRW"), 1, 100, 4);
    Label_Mindestanzahl = beschriftung(QStringLiteral("Kaufpreis-Mindestanzahl für einzelne BRW-Zone:"),
                                       QStringLiteral("Label_Mindestanzahl"));
    Label_Rueckschau_KP =
        beschriftung(QStringLiteral("maximale Rückschau für Kaufpreise:"), QStringLiteral("Label_Rueckschau_KP"));
    Label_Rueckschau_BRW =
        beschriftung(QStringLiteral("maximale Rückschau für Bodenrichtwerte:"), QStringLiteral("Label_Rueckschau_BRW"));
    Label_Jahre_BRW = beschriftung(QStringLiteral("Jahre"), QStringLiteral("Label_Jahre_BRW"));
    raster->addWidget(beschriftung(QStringLiteral("Sortierungsmerkmal:"), QStringLiteral("Label_Sortierung")), 0, 0);
    raster->addWidget(CB_Sortierung, 0, 1, 1, 2);
    raster->addWidget(Label_Mindestanzahl, 1, 0);
    raster->addWidget(SE_Mindestanzahl, 1, 1);
    raster->addWidget(Label_Rueckschau_KP, 2, 0);
    raster->addWidget(SE_Rueckschau_KP, 2, 1);
    raster->addWidget(beschriftung(QStringLiteral("Jahre"), QStringLiteral("Label_Jahre_KP")), 2, 2);
    raster->addWidget(Label_Rueckschau_BRW, 3, 0);
    raster->addWidget(SE_Rueckschau_BRW, 3, 1);
    raster->addWidget(Label_Jahre_BRW, 3, 2);
    // two exclusive choices, each in its own box
    auto wahl = [&](int zeile, const QString &titel, QRadioButton *&a, const QString &nameA, const QString &textA,
                    QRadioButton *&b, const QString &nameB, const QString &textB) {
        auto *g = new QGroupBox(titel, flaeche);
        auto *v = new QVBoxLayout(g);
        // a and b are references to the member pointers, so this assignment is what fills the RB_
        // fields named in the calls below.
        a = new QRadioButton(textA, g);
        a->setObjectName(nameA);
        b = new QRadioButton(textB, g);
        b->setObjectName(nameB);
        v->addWidget(a);
        v->addWidget(b);
        auto *gruppe = new QButtonGroup(g);
        gruppe->addButton(a);
        gruppe->addButton(b);
        raster->addWidget(g, zeile, 0, 1, 3);
    };
    wahl(4, QStringLiteral("Rückschau erfolgt über:"), RB_Vertragsdatum, QStringLiteral("RB_Vertragsdatum"),
         QStringLiteral("Vertragsdatum"), RB_RegNr, QStringLiteral("RB_RegNr"), QStringLiteral("Reg.-Nr."));
    wahl(5, QStringLiteral("Verwendung von:"), RB_AngKP, QStringLiteral("RB_AngKP"),
         QStringLiteral("bereinigten und an die BRW-Eigenschaften angepassten Kaufpreisen"), RB_BerKP,
         QStringLiteral("RB_BerKP"),
         QStringLiteral("bereinigten, jedoch noch nicht die BRW-Eigenschaften angepassten Kaufpreisen"));
    // The pair RB_AngKP and RB_BerKP gets no preset here; the choice between them is left to the
    // code that shows the dialog.
    RB_Vertragsdatum->setChecked(true);
    Hauptlayout->insertWidget(0, flaeche);
    // activated reports picks by the user only. A key set with setCurrentIndex takes effect at the
    // next FormShow or through a direct call of Sortierung_Anpassen.
    connect(CB_Sortierung, &QComboBox::activated, this, [this] { Sortierung_Anpassen(); });
}

void TForm_BRWAbleitungFreiZusatz::FormShow()
{
    TForm_StdDlg::FormShow();
    Sortierung_Anpassen();
}

void TForm_BRWAbleitungFreiZusatz::Sortierung_Anpassen()
{
    const qz::brw::BRWSortierungsvorgabe v = qz::brw::Sortierung_Anpassen(CB_Sortierung->currentIndex());
    // the up-down runs from 1 to 500; the hidden count holds the larger value
    SE_Mindestanzahl->setMaximum(v.Sichtbar ? 500 : kMindestanzahlOhneZone);
    // The maximum has to be raised first: under a limit of 500 the value 100000000 would be cut to
    // 500. Text that is no number gives 0, which the box lifts to its minimum of 1.
    SE_Mindestanzahl->setValue(v.Mindestanzahl.toInt());
    SE_Rueckschau_BRW->setValue(v.Rueckschau_BRW.toInt());
    // The price look-back applies to any key, so it is missing from the list of hidden controls
    // below and only its caption changes.
    Label_Rueckschau_KP->setText(v.Beschriftung_Rueckschau_KP);
    for (QWidget *w : std::initializer_list<QWidget *> {Label_Mindestanzahl, SE_Mindestanzahl, Label_Rueckschau_BRW,
                                                        SE_Rueckschau_BRW, Label_Jahre_BRW})
        w->setVisible(v.Sichtbar);
}
