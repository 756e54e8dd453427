#pragma once

#include "core/feldauswahltabellen.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDM_Datenbanken;
class TStatistikmodulBerechnungBaumklasse;
class TStatistikmodulBerechnungspalten;
namespace qz::data {
class MemoryDataSet;
}
namespace qz::fb {
class Statement;
class Transaction;
} // namespace qz::fb

// The field-driven selection grid of the result list: the columns the
// user picked from the field catalogue (loaded and saved as field-selection
// profiles), one statement over the contracts of the session's search
// written from the catalogue's table tree, and the matrix its rows fill.
// The grid shows the matrix through Modell(); rows are read in blocks as
// the grid scrolls, or one page at a time ("rows m to n") with paging on.
class TSelektion_Hilfsklasse : public QObject
{
    Q_OBJECT
public:
    explicit TSelektion_Hilfsklasse(TDM_Datenbanken &dm, QObject *parent = nullptr);
    ~TSelektion_Hilfsklasse() override;

    // The user's settings of the section "Selektion".
    struct Einstellungen {
        bool Relationsmodus = false; // "Art"
        bool Paging = false; // "PagingAktiviert"
        int Seitengroesse = 100; // "PagingVertragAnzahl", at least 1
    };
    void Setze_Einstellungen(const Einstellungen &e);
    const Einstellungen &Einstellungen_() const { return m_einstellungen; }
    void Setze_Seite(int seite) { m_seite = seite; }
    int Seite() const { return m_seite; }

    TStatistikmodulBerechnungspalten &Matrix() const { return *m_matrix; }
    TStatistikmodulBerechnungBaumklasse &Modell() const { return *m_modell; }

    // The user's selection profile, else the standard field selection;
    // false when there is neither.
    bool Standardprofil_Laden();
    // The columns of a profile (-1: none); with mitGaa the committee
    // column becomes the third column of a profile of three or more.
    void Feldauswahl_Laden(int profilId, bool mitGaa);
    // Replaces the profile's columns by the grid's and keeps the session's
    // contracts with it, in one transaction.
    void Feldauswahl_Speichern(int profilId);
    // false when the field is a column already or does not exist.
    bool Spalte_Hinzufuegen(int feldId);
    void Spalte_Entfernen(int feldId);

    // The search the grid shows; for another search the session's
    // contracts are written anew before the next retrieval.
    void Setze_SQL(const QString &suche);
    // The session's contracts are written anew before the next retrieval
    // also when the search is the same (it ran again).
    void Auswahl_Erneuern();
    // The memory table of the result list that mirrors the catalogue's
    // tables (may be null).
    void Setze_Tabellenliste(qz::data::MemoryDataSet *liste) { m_tabellenliste = liste; }
    const qz::Feldauswahl_Tabellen &Tabellen() const { return m_tabellen; }

    // Reads the current page (all hits without paging: the first block,
    // further blocks as the grid asks).
    void Daten_Abrufen();
    // The statement of the last retrieval.
    const QStringList &Letzte_Anweisung() const { return m_letzteAnweisung; }
    bool Beschaeftigt() const { return m_beschaeftigt; }
    // The grid row of the contract whose key text is given; -1 when none.
    int Vertrag_Fokussieren(const QString &idText) const;

    static constexpr int kErsterBlock = 512;

private:
    void Tabellenliste_Laden();
    void Tabellenliste_Spiegeln();
    void Abruf_Schliessen();
    // The session's rows of STATISTIK_TEMP hold the search's contracts:
    // written anew for another search or when another feature wrote them
    // since this grid did.
    void Auswahl_Sichern();
    // Reads up to n further rows (n < 0: all); whether rows remain.
    bool Zeilen_Lesen(int n);

    TDM_Datenbanken &m_dm;
    std::unique_ptr<TStatistikmodulBerechnungspalten> m_matrix;
    TStatistikmodulBerechnungBaumklasse *m_modell;
    Einstellungen m_einstellungen;
    int m_seite = 1;
    QString m_suche;
    bool m_sucheGesetzt = false;
    bool m_auswahlVeraltet = true;
    int m_auswahlStand = -1;
    bool m_beschaeftigt = false;
    qz::data::MemoryDataSet *m_tabellenliste = nullptr;
    qz::Feldauswahl_Tabellen m_tabellen;
    QStringList m_letzteAnweisung;

    // the open retrieval
    struct Spaltenlesart {
        int wert = -1; // result column of the value
        int zeilenId = -1; // result column of the row key (-1: random)
        bool aggregiert = false;
        bool dezimal = false; // aggregated: a floating-point result
    };
    std::vector<Spaltenlesart> m_lesart;
    int m_spVdId = 0, m_spRegNrStr = 1, m_spRegNr = 2, m_spRegJahr = 3, m_spObjektart = 4;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::fb::Statement> m_abruf;
};
