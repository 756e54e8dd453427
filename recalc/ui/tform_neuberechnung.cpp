/*
 * Dialog with the four options of a recalculation, driven by one table that ties each check box to
 * its member, object name, caption and settings key. The constructor creates the boxes from the
 * table, and FormShow walks the same table to preset them from the settings. The dialog itself
 * stores nothing: the caller reads the boxes after OK.
 */
#include "recalc/ui/tform_neuberechnung.h"

#include "core/tdbeinstellungen.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// feld is a pointer to member, so one loop can both assign and read the dialog's check box fields.
struct Kaestchen {
    QCheckBox *TForm_Neuberechnung::*feld;
    const char *name;
    const char *text;
    const char *schluessel;
};

// The row order is the order on the form. A new option needs its public field in the class and a
// row here; creation and presetting then follow by themselves.
const Kaestchen kKaestchen[] = {
    {&TForm_Neuberechnung::CB_GND, "CB_GND", "Gesamtnutzungsdauer", "GND"},
    {&TForm_Neuberechnung::CB_NHK, "CB_NHK", "BPI und NHK-Wert", "NHK"},
    {&TForm_Neuberechnung::CB_BWK, "CB_BWK", "Bewirtschaftungskosten", "BWK"},
    {&TForm_Neuberechnung::CB_FBJ, "CB_FBJ", "Fiktives Baujahr bei RND-Neuberechnung", "FBJ"},
};

} // namespace

TForm_Neuberechnung::TForm_Neuberechnung(qz::fb::Database *Datenbank, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_datenbank(Datenbank)
{
    setObjectName(QStringLiteral("Form_Neuberechnung"));
    setWindowTitle(QStringLiteral("Vertrag neu berechnen"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    l->setContentsMargins(8, 8, 8, 8);
    auto beschriftung = [flaeche](const char *name, const QString &text) {
        auto *b = new QLabel(text, flaeche);
        b->setObjectName(QString::fromLatin1(name));
        b->setWordWrap(true);
        return b;
    };
    Label1 = beschriftung("Label1", QStringLiteral("Die nachfolgende Auswahl kann im Tarnholt-DBWart als "
                                                   "Standardvorgabe definiert werden. Diese Maske erscheint dann nicht "
                                                   "mehr."));
    Label2 = beschriftung("Label2", QStringLiteral("Da die folgenden Werte manuell oder mittels eines Assistenten "
                                                   "berechnet werden können, muss die Auswahl getroffen werden, wie "
                                                   "die Werte berechnet werden sollen:"));
    l->addWidget(Label1);
    l->addWidget(Label2);
    // The boxes go between Label2 and Label3 because the text reads through them: the sentence
    // begun above the boxes is continued by Label3.
    for (const Kaestchen &k : kKaestchen) {
        QCheckBox *c = new QCheckBox(QString::fromUtf8(k.text), flaeche);
        c->setObjectName(QString::fromLatin1(k.name));
        // Fills the public field named by the row, for example CB_GND for the first one.
        this->*k.feld = c;
        l->addWidget(c);
    }
    Label3 = beschriftung("Label3", QStringLiteral("mittels Assistenten berechnen. Ohne Haken bleiben diese Werte, wie "
                                                   "sie erfasst sind; die übrigen abgeleiteten Werte werden aus den "
                                                   "erfassten Eingaben neu berechnet. Fehlt einem Wert eine Eingabe, "
                                                   "bleibt er wie erfasst. Das Protokoll nennt jeden belassenen und "
                                                   "jeden geänderten Wert."));
    l->addWidget(Label3);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // the wrapped texts need their lines: the dialog is not shrunk below them
    setMinimumHeight(365 + Panel_X->sizeHint().height());
    resize(399, minimumHeight());
}

// Runs at showing, so ticks set before that are overwritten by the settings. A key without a value
// counts as false.
void TForm_Neuberechnung::FormShow()
{
    TForm_StdDlg::FormShow();
    TDBEinstellungen e;
    e.setIBDatabase(m_datenbank);
    // The null test comes first in the condition: without a database nothing is read and all four
    // boxes are cleared. Otherwise CB_GND, for instance, takes the value of GND in the group
    // NEUBERECHNUNG.
    for (const Kaestchen &k : kKaestchen)
        (this->*k.feld)
            ->setChecked(m_datenbank
                         && e.ReadBool(QStringLiteral("NEUBERECHNUNG"), QString::fromLatin1(k.schluessel), false));
}
