#pragma once

// "Zugriffsrechte für erweiterbare Auswahlfelder": the extendable selection
// fields that work with a fixed list for one program user, ticked in the
// mask and field tree beside the tree of sub-markets and object types; the
// rights of another user can be copied.

#include "dbwart/ui/tform_stddlg.h"

#include <memory>

class QListWidget;
class QTreeView;

namespace qz::dbwart {

class TDM_DBWart;
class TFeldauswahlBaeume;
class TKnotenbaum;
namespace FeldauswahlBaumklasse {
class TObjektartenBaumklasse;
} // namespace FeldauswahlBaumklasse

class TForm_Feldauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Feldauswahl(TDM_DBWart &dm, QWidget *parent = nullptr);
    ~TForm_Feldauswahl() override;

    void Setze_Benutzer(int id);
    // Builds the trees; raises "Die ID des Benutzers wurde noch nicht
    // eingetragen." without a user.
    void FormShow();
    // "Kopiervorgang ausführen": the rights of the user of the grid.
    void Button1Click();
    void Button_OKClick();

    QTreeView *VST_Teilmarkt;
    QTreeView *VST_Feldauswahl;
    QListWidget *Grid_Benutzer; // the other program users (ID in the user role)
    QPushButton *Button1;
    TKnotenbaum &Teilmaerkte() const;
    TKnotenbaum &Felder() const;
    FeldauswahlBaumklasse::TObjektartenBaumklasse *Teilmarktklasse() const;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void kommit();

    TDM_DBWart &m_dm;
    int m_benutzer = 0;
    bool m_benutzerGesetzt = false;
    bool m_aufgebaut = false;
    TFeldauswahlBaeume *m_baeume;
};

} // namespace qz::dbwart
