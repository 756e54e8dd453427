#pragma once

// "Erfassungsfeld auswählen": a capture field picked from the active field
// catalogue, filtered by sub-market and object type, for a plausibility
// rule; with the choice "Joins nur anzeigen".

#include "dbwart/ui/tform_stddlg.h"

#include <memory>

class QCheckBox;
class QTreeView;

namespace qz::dbwart {

class TDM_DBWart;
class TKnotenbaum;
namespace IRW_FeldauswahlBaumklasse {
class TObjektartenBaumklasse;
class TIRW_FeldauswahlBaumklasse;
} // namespace IRW_FeldauswahlBaumklasse

class TForm_IRW_Feldauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_IRW_Feldauswahl(TDM_DBWart &dm, QWidget *owner = nullptr);
    ~TForm_IRW_Feldauswahl() override;

    void FormShow();
    void FormClose();
    void Button_OKClick();

    // The chosen field's ID (N_FELDAUSWAHL_FELD.ID); 0 until OK.
    int Gewaehltes_Feld() const { return m_feld; }
    bool Joins_Nur_Anzeigen() const;

    QTreeView *VST_Teilmarkt;
    QTreeView *VST_Feldauswahl;
    QCheckBox *CB_Joins;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    TDM_DBWart &m_dm;
    TKnotenbaum *m_teilmaerkte;
    TKnotenbaum *m_felder;
    std::unique_ptr<IRW_FeldauswahlBaumklasse::TObjektartenBaumklasse> m_tmKlasse;
    std::unique_ptr<IRW_FeldauswahlBaumklasse::TIRW_FeldauswahlBaumklasse> m_feldKlasse;
    int m_feld = 0;
    bool m_aufgebaut = false;
};

} // namespace qz::dbwart
