#pragma once

// "Aktueller (Tages-)Bodenpreisindex anzeigen": the stored land price index
// derivations, the groups of the chosen one with their base index, and the
// index of the current group extrapolated to a chosen day. "S&chließen"
// stores the chosen derivation in Ableitung_ID and Ableitung_Art.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class TCheckDBGrid;
class Tagesindexfelder;
namespace qz::data {
class DataSet;
class DataSource;
} // namespace qz::data
namespace qz::landindex {
class Bodenpreisindex_Gruppierung;
}

class TForm_Bodenpreisindex_Aktuell_Auswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Bodenpreisindex_Aktuell_Auswahl(qz::landindex::Bodenpreisindex_Gruppierung &Gruppierung,
                                                   QWidget *owner = nullptr);
    ~TForm_Bodenpreisindex_Aktuell_Auswahl() override;

    bool Ausfuehren();
    void Berechne_Tagesindex();

    int Ableitung_ID = 0;
    int Ableitung_Art = 0;

    TCheckDBGrid *Grid_Ableitungen;
    TCheckDBGrid *Grid_Gruppen;
    Tagesindexfelder *Felder;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    qz::landindex::Bodenpreisindex_Gruppierung &m_g;
    qz::data::DataSource *m_quelleAbleitungen;
    qz::data::DataSource *m_quelleGruppen;
    std::function<void(qz::data::DataSet &)> m_vorherAbleitungen;
    std::function<void(qz::data::DataSet &)> m_vorherGruppen;
    bool m_offen = false;
};
