#pragma once

// The trees of the capture-field picker: the sub-market tree whose object
// types count as read, and the tree of every active mask and field, built
// from copies of the catalogue tables read once.

#include "dbwart/irw_feldauswahlhilfsklassen.h"
#include "dbwart/tobjektartenbaumklasse.h"

namespace qz::dbwart::IRW_FeldauswahlBaumklasse {

class TObjektartenBaumklasse : public FeldauswahlBaumklasse::TObjektartenBaumklasse
{
    Q_OBJECT
public:
    using FeldauswahlBaumklasse::TObjektartenBaumklasse::TObjektartenBaumklasse;

protected:
    std::unique_ptr<FeldauswahlHilfsklassen::TBasicNodeData> Neue_Objektart(const QString &bezeichnung,
                                                                            int objektart) const override;
    std::optional<int> Zaehlende_Objektart(const FeldauswahlHilfsklassen::TBasicNodeData *daten) const override;
};

class TIRW_FeldauswahlBaumklasse : public QObject
{
    Q_OBJECT
public:
    TIRW_FeldauswahlBaumklasse(TKnotenbaum &baum, fb::Database &db, fb::Transaction &tr, int hoechste);

    void Baum_Aufbauen();
    void Baum_Leeren() { m_baum.Leeren(); }
    void Objektarten_Filtern(const IRW_FeldauswahlHilfsklassen::TObjektarten &auswahl);
    // The field of the focused node; nothing when it is a mask.
    const IRW_FeldauswahlHilfsklassen::TEingabefeld *GetGewaehltesFeld() const;

    std::function<void(bool feld)> OnFeldGewaehlt;

private:
    TKnotenbaum &m_baum;
    fb::Database &m_db;
    fb::Transaction &m_tr;
    int m_hoechste;
};

} // namespace qz::dbwart::IRW_FeldauswahlBaumklasse
