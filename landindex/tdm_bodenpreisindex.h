#pragma once

// The conversion of the price per m² of one sold undeveloped plot to the
// characteristics of its standard land value: price and standard land value
// free of contributions, up to seven conversion factors (location, floor-
// space index, site coverage, plot area, kind of use, construction method,
// plot shape), their product, the adjusted price and the land price change.
// Works on any dataset with the columns of the land row UNBEBAURLAND; it
// never posts, the caller posts or cancels.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace qz::data {
class DataSet;
class Query;
class UpdateSQL;
} // namespace qz::data
namespace qz::fb {
class Statement;
class Transaction;
} // namespace qz::fb
namespace qz {
struct Dienste;
}
namespace qz::landindex {
class Bodenpreisindex_Gruppierung;
}

class TDM_Bodenpreisindex : public QObject
{
    Q_OBJECT
public:
    // Dienste may be null: then no dataset counts as one of the main database
    // and the twin at floor-space index 1.0 is always computed.
    explicit TDM_Bodenpreisindex(qz::Dienste *Dienste, QObject *parent = nullptr);
    ~TDM_Bodenpreisindex() override;

    // Clears the protocol (unless the open contract is read-only) and adds
    // at most one line per factor.
    void Calc_AnpAnBRW(qz::data::DataSet &DataSet, QStringList &Protokoll);

    // --- the land row of one contract outside the entry window ---------------
    // Opens the land row of the contract in the module's own edit transaction
    // and locks the contract. False when it cannot be read or the lock is
    // refused (another workstation holds the contract; never waits); throws
    // EVertragExistiertNicht when the contract has no land row.
    bool Open_Vertrag_Boden(int ID);
    // Posts the land row when editing, closes it and commits: the lock ends.
    void Close_Vertrag_Boden();
    // Discards the land row's changes and the lock (rollback).
    void Verwerfen_Vertrag_Boden();
    // The row lock of the contract in the edit transaction (no wait), then
    // the holder's name in VERTRAG_USER; a refused lock leaves the name of
    // the one who holds it and returns false.
    bool Lock_Vertrag(int ID);

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Edit;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_User;
    std::unique_ptr<qz::data::Query> IBQuery_UnbebautesBaureifesLand;

    // The grouping of a land price index derivation and the stored
    // derivations, on the main database (made at the first use).
    qz::landindex::Bodenpreisindex_Gruppierung &Gruppierung();

    // True while the per-contract conversion dialog is open.
    bool Anpassungsdialog_Aktiv = false;
    // The folder of the lookup tables; empty: the one of the module settings.
    QString Pfad_Nachschlagetabellen;

    // The curves of the floor-space index and of the plot area, as the
    // factor routines and the factor dialogs compute them.
    static double GFZ_Kurve(int art, double gfz);
    static double GFZ_Kurve_Norm(int art);
    static double Flaeche_Kurve(int art, double flaeche);

private:
    bool Ist_Hauptdatenbank(const qz::data::DataSet &DataSet) const;
    bool GFZ10_Aktiv() const;
    void Calc_Faktor_Lage(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_GFZ(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_GRZ(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_Flaeche(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_BaulNutz(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_Bauweise(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_GrdstForm(qz::data::DataSet &DataSet, QString &Text);
    void Calc_Faktor_Tabelle(qz::data::DataSet &DataSet, QString &Text, int welche);

    QString Pfad() const;

    qz::Dienste *m_dienste;
    std::unique_ptr<qz::data::UpdateSQL> m_landUpdate;
    std::unique_ptr<qz::landindex::Bodenpreisindex_Gruppierung> m_gruppierung;
};

// The module of the running program (the last one created), null when none.
extern TDM_Bodenpreisindex *DM_Bodenpreisindex;
