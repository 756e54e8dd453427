#pragma once

// "Bodenrichtwert suchen": the criteria of the list of standard land
// values, one criteria edit per column of N_BODENRICHTWERTE (with a pick
// list where the column has one). Suche_Ausfuehren reopens the data
// module's list restricted to the criteria.

#include "landvalues/brw_suche.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "search/ui/tform_stdsuchform.h"

#include <QPointer>

#include <map>
#include <vector>

class TQZ_SearchEdit;
namespace qz {
struct Dienste;
}

class TForm_Suche_Bodenrichtwert : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suche_Bodenrichtwert(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Suche_Bodenrichtwert() override;

    // The data module whose list the search reopens; set before each use.
    void Setze_Listen(TDM_Nachschlagelisten_ubbl *Listen) { m_listen = Listen; }
    // The criteria edits in the order of BRW_Kriterien().
    const std::vector<TQZ_SearchEdit *> &Suchfelder() const { return m_edits; }
    TQZ_SearchEdit *Suchfeld(const QString &Spalte) const;
    // The names and keys of a key criterion's lookup list.
    BRW_Namen_Schluessel &Schluesselliste(BRW_Schluesselliste Liste) { return m_schluessel[Liste]; }

    // Builds the predicates (a text that is no criterion raises before the
    // list is touched), then closes the list and opens it with the
    // statement of the predicates.
    void Suche_Ausfuehren();

protected:
    void FormShow() override;

private:
    void Listen_Fuellen();

    qz::Dienste &m_dienste;
    QPointer<TDM_Nachschlagelisten_ubbl> m_listen;
    std::vector<TQZ_SearchEdit *> m_edits;
    std::map<BRW_Schluesselliste, BRW_Namen_Schluessel> m_schluessel;
};
