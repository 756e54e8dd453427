#pragma once

// The tree of input masks and their extendable selection fields for the
// rights and the export dialogs: built from the catalogue, filtered by the
// checked object types, and the per-user rights of its fields (BENUTZERRECHTE).

#include "dbwart/feldauswahlhilfsklassen.h"
#include "dbwart/tknotenbaum.h"

#include <QObject>

#include <functional>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::dbwart::FeldauswahlBaumklasse {

class TFeldauswahlBaumklasse : public QObject
{
    Q_OBJECT
public:
    TFeldauswahlBaumklasse(TKnotenbaum &baum, fb::Database &db, fb::Transaction &tr, int benutzer, int hoechste);
    ~TFeldauswahlBaumklasse() override;

    // With the rights: the fields of kind 6 and the place name and street of
    // the land (IDs 33, 34); for the export: the fields of kind 6.
    void Baum_Aufbauen_Rechte() { aufbauen(true); }
    void Baum_Aufbauen_Export() { aufbauen(false); }
    void Baum_Leeren() { m_baum.Leeren(); }
    // Shows the masks and fields whose object types hold every one of the
    // selection (an empty selection shows nothing).
    void Objektarten_Filtern(const FeldauswahlHilfsklassen::TObjektarten &auswahl);

    // The checks from the user's rows (STATUS 1: checked).
    void Rechte_Laden();
    // The user's rows anew: one row with STATUS 1 per checked field, hidden
    // ones too. Not committed here.
    void Rechte_Speichern();
    // The rights of another user replace the user's (all its rows, with their
    // STATUS), then the checks are read anew.
    void Rechte_Kopieren(int quelle);

    // Field nodes read "caption (ID)".
    void Setze_IDs_Anzeigen(bool an) { m_idsAnzeigen = an; }
    std::function<void(bool feld)> OnFeldGewaehlt;

private:
    void aufbauen(bool rechte);
    void maske(TKnotenbaum::Knoten *eltern, int id, const QString &bezeichnung, bool rechte);
    void alleAbwaehlen();

    TKnotenbaum &m_baum;
    fb::Database &m_db;
    fb::Transaction &m_tr;
    int m_benutzer;
    int m_hoechste;
    bool m_idsAnzeigen = false;
};

// Whether the command line holds the switch DISPLAYIDS ("-", "/" or "\", any case).
bool IDs_Anzeigen(const QStringList &argumente);

} // namespace qz::dbwart::FeldauswahlBaumklasse
