#pragma once

// Base of the GIS link objects (KVWMAP, KML, Poly-GIS, AED, MapSolution):
// holds the link's settings and declares what the rest of the program calls
// on the link in use without knowing which one it is. The main window keeps
// at most one link object from its start-up until the program ends.

#include "gis/tgiseinstellungen.h"

#include <QStringList>

#include <memory>

class TGISBasis
{
public:
    // Keeps the settings for the object's whole life.
    explicit TGISBasis(std::unique_ptr<TGISEinstellungen> einstellungen);
    virtual ~TGISBasis();
    TGISBasis(const TGISBasis &) = delete;
    TGISBasis &operator=(const TGISBasis &) = delete;

    const TGISEinstellungen &Einstellungen() const { return *m_einstellungen; }

    // True: a selection read back opens the search result with search kind
    // 224 (then the free selection) instead of 222.
    bool Freie_Selektion = false;
    // True: the parcel forms offer the button "GIS-Datenabruf".
    bool Koordinatenabruf = false;

    // Shows the contracts in the GIS; the list is the contract IDs separated
    // by commas, without blanks.
    virtual void Zeige_Vertraege(const QString &vertragsIds) = 0;
    // Turns what the GIS selected into contract IDs; the command lines are
    // those of the command that announced the selection (a link may read a
    // file instead). Empty: nothing was found.
    virtual QStringList Lese_Selektion(const QStringList &befehle) = 0;
    // The contract entry window closed a contract.
    virtual void Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId);
    // Fetches coordinates for a parcel of a contract.
    virtual void Hole_Koordinaten(const QString &vertragsId, const QString &flurstueckId);
    // A link that the entry window offers on two buttons gives their
    // captions and hints here (empty: one button).
    struct Knopf {
        QString Text;
        QString Hinweis;
    };
    virtual QList<Knopf> Zwei_Knoepfe() const { return {}; }

private:
    std::unique_ptr<TGISEinstellungen> m_einstellungen;
};
