/*
 * Builds field nodes for the selection trees and answers questions about nodes whose class is
 * known only at run time, by means of dynamic_cast.
 */
#include "dbwart/feldauswahlhilfsklassen.h"

#include "core/teingabefeld.h"

namespace qz::dbwart::FeldauswahlHilfsklassen {

QString Gekuerzt(const QString &text)
{
    return text.left(kTextlaenge);
}

TEingabefeld::TEingabefeld(const Feldzeile &zeile, int hoechste)
    : m_zeile(zeile)
    , m_arten(hoechste)
{
    // Only these four texts are cut; the lookup table and its database stay whole.
    for (QString *t : {&m_zeile.bezeichnung, &m_zeile.tabelle, &m_zeile.feldname, &m_zeile.maske})
        *t = Gekuerzt(*t);
}

QString Bezeichnung(const TBasicNodeData &daten)
{
    QString text;
    daten.Get_Bezeichnung(text);
    return text;
}

const TObjektarten *Arten(const TBasicNodeData *daten)
{
    if (auto *m = dynamic_cast<const TEingabemaske *>(daten))
        return &m->Objektarten();
    if (auto *f = dynamic_cast<const TEingabefeld *>(daten))
        return &f->Objektarten();
    // The global class shares only its name with the one above, so each needs its own cast.
    if (auto *f = dynamic_cast<const ::TEingabefeld *>(daten))
        return &f->Objektarten();
    return nullptr;
}

bool Ist_Feld(const TBasicNodeData *daten)
{
    return dynamic_cast<const TEingabefeld *>(daten) || dynamic_cast<const ::TEingabefeld *>(daten);
}

// An empty selection counts as contained in every list.
bool Enthaelt_Alle(const TObjektarten &liste, const TObjektarten &auswahl)
{
    for (int i = 0; i < auswahl.Anzahl(); ++i)
        if (liste.Index_von(auswahl.Objektart(i)) < 0)
            return false;
    return true;
}

} // namespace qz::dbwart::FeldauswahlHilfsklassen
