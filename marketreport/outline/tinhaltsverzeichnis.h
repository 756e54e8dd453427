#pragma once

// The outline of the open market report: a tree of the report's entries (one
// entry object per row of GMB_INHALTSVERZEICHNIS) as an item model with
// check boxes, numbered from the tree order ("2.1.3 Überschrift"). It loads
// the report's rows, ticks entries with their ancestors and subtrees, moves
// the focused entry among its siblings and levels, adds copies of entries,
// deletes added entries and saves the tree back with new positions and
// parent links. It also holds the report's name, year, number of years,
// committee code and construction-year groups for the windows and outputs.

#include "marketreport/store/tindividualeinstellungen.h"

#include <QAbstractItemModel>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class TDM_Grundstuecksmarktbericht;
class TEintragNodeData;

namespace qz::fb {
class Transaction;
}
namespace qz::gmb {
struct Eintragsdienste;
}

class TInhaltsverzeichnis : public QAbstractItemModel
{
    Q_OBJECT
public:
    // One node of the tree: it owns its entry and its children.
    struct Knoten {
        std::unique_ptr<TEintragNodeData> Eintrag;
        bool Haken = false; // the check box: the entry is part of the output
        Knoten *Eltern = nullptr;
        std::vector<std::unique_ptr<Knoten>> Kinder;
    };
    // The image of a node (0 predefined, 1 added).
    static constexpr int Bildrolle = Qt::UserRole + 1;

    TInhaltsverzeichnis(qz::gmb::Eintragsdienste &Dienste, TDM_Grundstuecksmarktbericht &Modul,
                        QObject *parent = nullptr);
    ~TInhaltsverzeichnis() override;

    // --- the report ----------------------------------------------------------------------------
    void Set_Jahr(int Jahr);
    int Get_Jahr() const;
    void Set_Anzahl(int Anzahl);
    int Get_Anzahl() const;
    void Set_ID_GMB(int ID);
    int Get_ID_GMB() const;
    bool ID_GMB_Gesetzt() const { return m_idGmbGesetzt; }
    void Set_Bezeichnung(const QString &Bezeichnung);
    QString Get_Bezeichnung() const;
    void Set_GAAKennung(int Kennung);
    int Get_GAAKennung() const;
    bool GAAKennung_Gesetzt() const { return m_kennungGesetzt; }
    TIndividualeinstellungen Einstellungen;

    // --- the tree --------------------------------------------------------------------------------
    // Loads the report's rows in the transaction (siblings in the order of
    // LFD_NR).
    void Laden(qz::fb::Transaction &Transaktion);
    // Writes every changed entry, numbering each level 1, 2, 3 ... in tree
    // order with the parent links of the tree.
    void Speichern();
    void Leeren();
    const std::vector<std::unique_ptr<Knoten>> &Wurzeln() const { return m_wurzeln; }
    // Each node in tree order (parents before their children).
    void Fuer_Alle(const std::function<void(Knoten &)> &Tun) const;
    Knoten *Knoten_von(const QModelIndex &Index) const;
    QModelIndex Index_von(const Knoten *K) const;

    // "2.1.3" of a node, and the caption "2.1.3 " + heading.
    QString Nummer(const Knoten &K) const;
    QString Knotentext(const Knoten &K) const;

    // Ticks or unticks an entry: ticking ticks its ancestors, either way its
    // whole subtree follows.
    void Aktiv_Setzen(Knoten &K, bool Wert);
    void Alle_Auswaehlen();
    void Alle_Abwaehlen();
    // The ticked entries, not counting those under an unticked one.
    int Anzahl_Aktive() const;

    // Moves of an entry; false where the named neighbour does not exist.
    bool Eintrag_Oben(Knoten &K);
    bool Eintrag_Unten(Knoten &K);
    bool Eintrag_Links(Knoten &K);
    bool Eintrag_Rechts(Knoten &K);

    // A copy of the template at the end of the focused entry's level, with
    // every column of its new row (as loading reads it); null when nothing
    // was added (the reason shown).
    Knoten *Eintrag_Hinzufuegen(Knoten *Fokus, TEintragNodeData *Vorlage);
    // Deletes an added entry with its subtree after the question; a
    // predefined entry is refused. True when it was deleted.
    bool Eintrag_Loeschen(Knoten &K);
    // Tells the views that a node's caption changed.
    void Eintrag_Neu_Zeichnen(const Knoten &K);

    // The entry object of a row of GMB_INHALTSVERZEICHNIS (columns upper
    // case), as loading makes it; ART outside 0 to 4 raises.
    std::unique_ptr<TEintragNodeData> Eintrag_Erzeugen(const QVariantMap &Zeile, bool Oben, int Eltern_ID);

    // --- the item model ---------------------------------------------------------------------------
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The progress of loading and saving (the window shows "Bitte warten!").
    struct Fortschrittsanzeige {
        std::function<void(int Maximum, const QString &Text)> Starten;
        std::function<void()> Schritt;
        std::function<void()> Beenden;
    } Fortschritt;

private:
    void Knoten_Anlegen(qz::fb::Transaction &T, Knoten *Eltern, const QVariantMap &Zeile);
    void Zweig_Speichern(Knoten &K);
    void Zweig_Loeschen(qz::fb::Transaction &T, Knoten &K);
    void Haken_Setzen(Knoten &K, bool Wert);
    void Geaendert(Knoten &K);
    std::vector<std::unique_ptr<Knoten>> &Geschwister(Knoten &K);
    std::unique_ptr<Knoten> Herausnehmen(Knoten &K);

    qz::gmb::Eintragsdienste &m_dienste;
    TDM_Grundstuecksmarktbericht &m_modul;
    std::vector<std::unique_ptr<Knoten>> m_wurzeln;
    int m_jahr;
    bool m_jahrGesetzt = true;
    int m_anzahl = 5;
    bool m_anzahlGesetzt = true;
    QString m_bezeichnung;
    bool m_bezeichnungGesetzt = false;
    int m_idGmb = 0;
    bool m_idGmbGesetzt = false;
    int m_kennung = -1;
    bool m_kennungGesetzt = false;
};
