#pragma once

// The plausibility rules (PLAUSIBILITAET) and their message kinds
// (N_PLAUSI_MELDUNGSART) as the rule editor edits them: one transaction for
// both, so the editor keeps or discards all its changes together; the kinds
// kept in order (10, 20, 30 ...); a new rule inactive with the default
// statement; the completeness check before a rule is posted; the in-memory
// tick lists of the exchange file.

#include <QObject>
#include <QString>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSet;
class DataSource;
class MemoryDataSet;
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::dbwart {

inline const QString kPlausiStandardSQL =
    QStringLiteral("select VERTRAGSDATEN.id from N_GUTACHTERAUSSCHUSSKENNUNG LEFT JOIN VERTRAGSDATEN ON "
                   "VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=N_GUTACHTERAUSSCHUSSKENNUNG.ID");
inline const QString kMeldungsartNichtLoeschen = QStringLiteral("Diese Meldungsart darf nicht gelöscht werden.");

// "Prüfungsname "<name>" kann nicht gespeichert werden, da nicht alle
// Eingabefelder erfasst sind!"
QString Pruefung_Unvollstaendig_Meldung(const QString &name);

// How the last posted rule was found.
enum class Pruefungsstatus { Unvollstaendig = 0, Vollstaendig = 1, Leer = 2 };

class TPlausiDaten : public QObject
{
    Q_OBJECT
public:
    explicit TPlausiDaten(fb::Database &db, QObject *parent = nullptr);
    ~TPlausiDaten() override;

    data::Query &Meldungsarten() const { return *m_meldungsarten; } // IBQuery_N_PLAUSI_MELDUNGSART
    data::Query &Pruefungen() const { return *m_pruefungen; } // IBQuery_Plausibilitaet
    data::Query &Sichtbare_Meldungsarten() const { return *m_sichtbar; } // IBQuery_Meldungsart
    data::Query &Boolean() const { return *m_boolean; } // IBQuery_Boolean
    // The tick lists: rules of an export or import, kinds of an import.
    data::MemoryDataSet &Plausi_Auswaehlen() const { return *m_plausiAuswahl; }
    data::MemoryDataSet &Meldung() const { return *m_meldung; }

    // Opens the yes/no list and, in a fresh transaction, the kinds, the
    // rules and the visible kinds, each on its first row.
    void Open_Plausi();
    // Posts and closes everything; commits (true) or rolls back (false).
    void Close_Plausi(bool speichern);
    bool Ist_Offen() const;

    Pruefungsstatus Status() const { return m_status; }

    // Whether a kind of exactly that name exists, and the ID of the first.
    bool Existiert_Meldungsart(const QString &bez);
    int Get_Meldungsart_ID(const QString &bez);

    // Inverts DRUCKFLAG in every row of an open tick list and goes back to
    // the row it was on (by ID; else the first).
    static void Kehre_Druckflag_Um(data::DataSet &liste);

private:
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<data::UpdateSQL> m_updateMeldungsarten, m_updatePruefungen;
    std::unique_ptr<data::Query> m_meldungsarten, m_pruefungen, m_sichtbar, m_boolean;
    std::unique_ptr<data::MemoryDataSet> m_plausiAuswahl, m_meldung;
    Pruefungsstatus m_status = Pruefungsstatus::Vollstaendig;
    int m_einfuegeReferenz = 0, m_artenAnzahl = 0;
};

// The four columns a rule needs to be stored.
bool Pruefung_Vollstaendig(const data::DataSet &pruefung);
// None of the four is filled.
bool Pruefung_Leer(const data::DataSet &pruefung);

} // namespace qz::dbwart
