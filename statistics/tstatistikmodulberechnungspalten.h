#pragma once

#include "statistics/schluesselmenge.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungspalte.h"
#include "statistics/tstatistikmodulklassenliste.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TDM_Datenbanken;
class TEingabefeld;

// The value matrix of the statistics module and of the selection grid:
// columns of typed cells (column-major), the per-row contract data, and a
// row-major view (grid lines referring to the cells) that
// Matrix_Aufbauen builds.
class TStatistikmodulBerechnungspalten
{
public:
    TStatistikmodulBerechnungspalten();
    ~TStatistikmodulBerechnungspalten();
    TStatistikmodulBerechnungspalten(const TStatistikmodulBerechnungspalten &) = delete;
    TStatistikmodulBerechnungspalten &operator=(const TStatistikmodulBerechnungspalten &) = delete;

    // --- columns ---
    int Spaltenanzahl() const { return int(m_spalten.size()); }
    TStatistikmodulBerechnungspalte *GetSpalte(int index) const { return m_spalten.at(size_t(index)).get(); }
    TStatistikmodulBerechnungspalte *Letzte_Spalte() const
    {
        return m_spalten.empty() ? nullptr : m_spalten.back().get();
    }
    // The index of the column object; -1 when it is not one of the matrix's.
    int Spaltenindex(const TStatistikmodulBerechnungspalte *spalte) const;
    // The last field column of the catalogue field; -1 when none.
    int SpaltenindexVonFeld(int feldId) const;
    int SpaltenindexVonKuerzel(const QString &text) const;
    int SpaltenindexVonBuchstabe(QChar buchstabe) const;
    // The first of "A" to "Z" no column uses; false when all are taken.
    bool Freies_Kuerzel(QChar &buchstabe) const;
    // Reads the catalogue field (with its table's relation flag and its
    // object types) and appends its column, captioned with the first free
    // letter; false when the field does not exist. A database error shows
    // the statement as an error and is raised again.
    bool Lese_Feldbeschreibung(TDM_Datenbanken &dm, int feldId);
    // Appends a field column for a description read elsewhere (the matrix
    // takes it over), captioned as Lese_Feldbeschreibung does.
    TStatistikmodulBerechnungspalte &Feld_Anhaengen(std::unique_ptr<TEingabefeld> feld);
    void Spalte_Loeschen(int index);
    // Appends a calculation column; a blank abbreviation becomes the first
    // free letter. Its values are computed by the caller.
    TStatistikmodulBerechnungspalte &Spalte_Hinzufuegen(const QString &formel, const QString &kuerzel,
                                                        qint16 nachkommastellen);
    // Moves a column (and its slot in every grid line) when both indexes
    // are valid and differ.
    void Spalte_Verschieben(int von, int nach);
    // The largest and smallest number (whole, decimal or date as day
    // number) of the column's active rows; nothing when no active row holds
    // one. A field column of a grouping or text field raises qz::Exception.
    std::optional<long double> Maximum(int spalte) const;
    std::optional<long double> Minimum(int spalte) const;
    // Everything: rows, grid lines, columns.
    void Leeren();

    // The classes of the one classified column; deleting that column
    // empties them.
    TStatistikmodulKlassenliste &Klassenliste() { return m_klassenliste; }
    const TStatistikmodulKlassenliste &Klassenliste() const { return m_klassenliste; }

    // --- rows ---
    int Zeilenanzahl() const { return int(m_vertragsIds.size()); }
    void Setze_Zeilenanzahl(int n);
    void Zeile_Anhaengen(int vertragsId, const QString &regNrText, int regNr, int regJahr, int objektart);
    void Zeile_Anhaengen_Ohne_Objektart(int vertragsId, const QString &regNrText, int regNr, int regJahr)
    {
        Zeile_Anhaengen(vertragsId, regNrText, regNr, regJahr, -1);
    }
    int GetVertragsID(int zeile) const { return m_vertragsIds.at(size_t(zeile)); }
    int GetRegNr(int zeile) const { return m_regNummern.at(size_t(zeile)); }
    int GetRegJahr(int zeile) const { return m_regJahre.at(size_t(zeile)); }
    const QString &GetRegNrText(int zeile) const { return m_regNrTexte.at(size_t(zeile)); }
    int GetObjektart(int zeile) const { return m_objektarten.at(size_t(zeile)); }
    bool IstDoppelt(int zeile) const { return m_doppelt.at(size_t(zeile)); }
    bool IstAktiv(int zeile) const { return m_aktiv.at(size_t(zeile)); }
    void SetAktiv(int zeile, bool aktiv) { m_aktiv.at(size_t(zeile)) = aktiv; }
    int Anzahl_Eindeutige_Zeilen() const;
    int Anzahl_Aktive_Zeilen() const;

    // Marks, from the row given on (rows before it are taken as marked
    // already), every row that repeats the contract of an earlier unmarked
    // row, and in each column every cell that repeats the key of an earlier
    // cell. From row 0 the cells' marks are first cleared.
    void Gleiche_Zeilen_Markieren(int abZeile = 0);
    void Wiederholungen_Zuruecksetzen();

    // Some outlier mark changed since the marks were loaded or saved.
    bool Ausreisser_Geaendert = false;

    // --- the grid view ---
    // Rebuilds the grid lines of every row (from the row given on, keeping
    // the lines before it).
    void Matrix_Aufbauen(int abZeile = 0);
    int Anzahl_Gridzeilen() const { return int(m_linien.size()); }
    TGridLine *Get_Zeile(int zeile) const
    {
        return zeile >= 0 && zeile < Anzahl_Gridzeilen() ? m_linien[size_t(zeile)].get() : nullptr;
    }
    TStatistikmodulBerechnungsWert *GetWert(int zeile, int spalte) const
    {
        const TGridLine *l = Get_Zeile(zeile);
        return l ? l->Get_Zelle(spalte) : nullptr;
    }

private:
    std::optional<long double> Extremwert(int spalte, bool maximum) const;

    std::vector<std::unique_ptr<TStatistikmodulBerechnungspalte>> m_spalten;
    std::vector<std::unique_ptr<TEingabefeld>> m_feldbeschreibungen;
    std::vector<std::unique_ptr<TGridLine>> m_linien;
    TStatistikmodulKlassenliste m_klassenliste;
    QStringList m_regNrTexte;
    std::vector<int> m_regNummern;
    std::vector<int> m_regJahre;
    std::vector<int> m_vertragsIds;
    std::vector<int> m_objektarten;
    std::vector<bool> m_doppelt;
    std::vector<bool> m_aktiv;
    // What Gleiche_Zeilen_Markieren saw up to a row, so that marking the
    // rows of the next block does not go over the earlier ones again.
    struct Markierstand {
        int bis = -1;
        Schluesselmenge vertraege;
        std::vector<Schluesselmenge> schluessel;
    };
    Markierstand m_markiert;
};
