/*
 * Joins two node trees, their views and their controllers into a pair of group boxes that a dialog
 * can place. Aufbauen creates the controllers and binds them, so that a changed choice of object
 * types filters the field tree. The field model then signals visibility and focus, and the slots
 * here carry both over to its view. Leeren undoes the binding before it frees anything, and it
 * runs before each rebuild and on destruction.
 */
#include "dbwart/ui/tfeldauswahlbaeume.h"

#include "dbwart/tfeldauswahlbaumklasse.h"
#include "dbwart/tknotenbaum.h"
#include "dbwart/tobjektartenbaumklasse.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace qz::dbwart {

using namespace FeldauswahlBaumklasse;

namespace {

QTreeView *feldbaumAnsicht(const char *name, TKnotenbaum *modell)
{
    // The view does not own its model. It has no parent here and gets one through the layout of
    // its group box.
    auto *b = new QTreeView;
    b->setObjectName(QLatin1String(name));
    b->setModel(modell);
    b->setHeaderHidden(false);
    return b;
}

} // namespace

QLabel *Hinweisfeld(const QString &text)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("background-color: #ffffe1; padding: 4px;"));
    return l;
}

// The models are declared before the views in the class, so they exist when feldbaumAnsicht
// receives them. They are children of this object, whereas the group boxes have no parent until a
// dialog places them.
TFeldauswahlBaeume::TFeldauswahlBaeume(QObject *eigner, const QString &hinweis)
    : QObject(eigner)
    , Teilmaerkte(new TKnotenbaum(this))
    , Felder(new TKnotenbaum(this))
    , VST_Teilmarkt(feldbaumAnsicht("VST_Teilmarkt", Teilmaerkte))
    , VST_Feldauswahl(feldbaumAnsicht("VST_Feldauswahl", Felder))
    , TeilmarktGruppe(new QGroupBox(QStringLiteral(" Teilmärkte/Objektarten ")))
    , FeldGruppe(new QGroupBox(QStringLiteral(" Eingabemasken/erweiterbare Auswahlfelder ")))
{
    auto *tml = new QVBoxLayout(TeilmarktGruppe);
    auto *tmLeiste = new QToolBar;
    tml->addWidget(tmLeiste);
    tml->addWidget(VST_Teilmarkt);
    auto *fl = new QVBoxLayout(FeldGruppe);
    auto *fLeiste = new QToolBar;
    fl->addWidget(fLeiste);
    fl->addWidget(Hinweisfeld(hinweis));
    fl->addWidget(VST_Feldauswahl);

    auto aktion = [](QToolBar *leiste, const QString &text, const QString &hinweisText, auto f) {
        leiste->addAction(text, f)->setToolTip(hinweisText);
    };
    aktion(tmLeiste, QStringLiteral("Aufklappen"), QStringLiteral("Liste komplett aufklappen"),
           [this] { VST_Teilmarkt->expandAll(); });
    aktion(tmLeiste, QStringLiteral("Einklappen"), QStringLiteral("Komplette Liste zusammenfalten"),
           [this] { VST_Teilmarkt->collapseAll(); });
    aktion(tmLeiste, QStringLiteral("alle aus&wählen"), QStringLiteral("Alle Einträge auswählen"), [this] {
        // Tested at the click, because the buttons exist from construction on but the controller
        // only between Aufbauen and Leeren.
        if (TmKlasse)
            TmKlasse->Alle_Auswaehlen();
    });
    // With an empty tool tip Qt shows the action's own text instead.
    aktion(tmLeiste, QStringLiteral("alle a&bwählen"), QString(), [this] {
        if (TmKlasse)
            TmKlasse->Alle_Abwaehlen();
    });
    aktion(fLeiste, QStringLiteral("Aufklappen"), QStringLiteral("Feldliste komplett aufklappen"),
           [this] { VST_Feldauswahl->expandAll(); });
    aktion(fLeiste, QStringLiteral("Einklappen"), QStringLiteral("Kompletten Inhaltsverzeichnisbaum zusammenfalten"),
           [this] { VST_Feldauswahl->collapseAll(); });

    // A view keeps hidden rows and the current index itself, so changes in the node model have to
    // be carried over to it.
    connect(Felder, &TKnotenbaum::SichtbarkeitGeaendert, this, &TFeldauswahlBaeume::sichtbarkeit);
    connect(Felder, &TKnotenbaum::FokusGeaendert, this,
            [this] { VST_Feldauswahl->setCurrentIndex(Felder->Index_Von(Felder->Fokus())); });
}

TFeldauswahlBaeume::~TFeldauswahlBaeume()
{
    // FeldKlasse is declared last and would be destroyed first, while the callback of TmKlasse
    // still pointed to it. Leeren cuts that link beforehand. The models outlast both controllers,
    // since the QObject base deletes its children last.
    Leeren();
}

void TFeldauswahlBaeume::Aufbauen(fb::Database &db, fb::Transaction &tr, int benutzer, bool rechte)
{
    Leeren();
    // The object types are built first because the field controller needs their highest number in
    // its constructor.
    TmKlasse = std::make_unique<TObjektartenBaumklasse>(*Teilmaerkte, db, tr);
    TmKlasse->Baum_Aufbauen();
    FeldKlasse = std::make_unique<TFeldauswahlBaumklasse>(*Felder, db, tr, benutzer, TmKlasse->Hoechste_Objektart());
    // The callback uses FeldKlasse without a test, so it is bound only once that exists and must
    // be cleared before it is freed.
    TmKlasse->OnObjektartenGeaendert = [this](const FeldauswahlHilfsklassen::TObjektarten &auswahl) {
        FeldKlasse->Objektarten_Filtern(auswahl);
    };
    FeldKlasse->Setze_IDs_Anzeigen(IDs_Anzeigen(QCoreApplication::arguments()));
    if (rechte) {
        FeldKlasse->Baum_Aufbauen_Rechte();
        FeldKlasse->Rechte_Laden();
    } else {
        FeldKlasse->Baum_Aufbauen_Export();
    }
    VST_Feldauswahl->expandAll();
    TmKlasse->Timer_Neustarten();
    VST_Teilmarkt->expandAll();
}

void TFeldauswahlBaeume::Leeren()
{
    if (TmKlasse)
        TmKlasse->OnObjektartenGeaendert = nullptr;
    FeldKlasse.reset();
    TmKlasse.reset();
    Teilmaerkte->Leeren();
    Felder->Leeren();
}

void TFeldauswahlBaeume::sichtbarkeit()
{
    // Runs over all nodes and sets the state both ways, so rows hidden by an earlier filter appear
    // again. QTreeView identifies a row by its number and its parent index, hence both are passed.
    Felder->Alle([this](TKnotenbaum::Knoten &k) {
        const QModelIndex i = Felder->Index_Von(&k);
        VST_Feldauswahl->setRowHidden(i.row(), i.parent(), !k.sichtbar);
    });
}

} // namespace qz::dbwart
