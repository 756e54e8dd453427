#pragma once

// The groups of the open derivation as a tree, kept in step with the
// groups' dataset of the data module: it fills the tree, moves the dataset
// to the group the clerk selects, and tells the wizard before a group is
// left and after another one has become current.

#include <QObject>

#include <functional>

namespace qz::data {
class DataSet;
}

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;

class TBRWAbleitungGruppierung : public QObject
{
    Q_OBJECT
public:
    explicit TBRWAbleitungGruppierung(BRWAbleitungsbaum &Baum, QObject *parent = nullptr);
    ~TBRWAbleitungGruppierung() override;

    // Rebuilds the tree and makes the dataset's current group current again.
    void Aktualisieren();
    void Leeren();
    void Fuellen();
    BRWKnoten *Finde_Knoten(int Gruppen_ID) const;
    // The node of the key, else the first; false for an empty tree.
    bool Waehle_Gruppe(int Gruppen_ID);
    // Raises "Knoten ist kein Gruppierungsknoten" or "Gruppierungsknoten
    // hat keine ID".
    static int Get_Gruppen_ID(const BRWKnoten *Knoten);
    // Aligns the dataset and the current group with the tree.
    void Synchronisiere();
    // The tree's change event.
    void Baum_Change();

    data::DataSet *DataSet = nullptr;
    int Aktuelle_ID = -9999;
    std::function<void()> OnNachGruppenwechsel;
    std::function<void()> OnVorGruppenwechsel;
    bool Aktualisierung = false;

private:
    BRWAbleitungsbaum &m_baum;
};

} // namespace qz::brw
