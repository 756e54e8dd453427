#pragma once

#include "marketreport/entries/teintragnodedatastatistik.h"

#include <array>
#include <functional>
#include <memory>

class TGMBErgebnisTabelle;
class TIndividualeinstellungen;

// An outline entry of type 4: tables by construction-year groups. Per
// registration year the sales of one market segment with counts, minima and
// maxima (search profile) and outlier-trimmed means (detail profile, bounds
// 1 to 4), once for new buildings and once per construction-year group of
// the report: sub-types 1 to 6 built-up plots by living area (tables 1-6),
// 7 to 9 built-up plots by usable area (tables 1-2), 10 and 11 condominium
// and part ownership (tables 1-6 with the change against the year before).
class TEintragNodeDataTyp4 : public TEintragNodeDataStatistik
{
public:
    TEintragNodeDataTyp4(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift, const QString &Nummer);
    ~TEintragNodeDataTyp4() override;

    int Get_Typ() const override { return 4; }
    Zusatz Zusatztabellen(bool Detail) const override;
    void Berechnen(bool Mit_Wartefenster) override;
    void Tabellen_Freigeben() override;

    // The report's construction-year groups (not owned).
    TIndividualeinstellungen *Einstellungen = nullptr;
    // The titles of tables 1 to 6 as the last computation left them.
    std::array<QString, 6> Tabellentitel;

    // Tables 1 to 6 (created empty on first access).
    TGMBErgebnisTabelle &Get_Tabelle(int Nr);
    bool Tabelle_Vorhanden(int Nr) const;

    // The rows of a table of built-up plots (sub-types 1 to 9; usable area
    // from 7) and of condominiums, rows 2 on.
    static QStringList Zeilentexte(int Untertyp);
    // Condominium and part ownership (sub-types 10 and 11).
    bool Ist_WTE() const;
    // The construction-year column: NHK_2000 with the fictitious year, else
    // GEBAEUDE.
    QString Baujahrtabelle() const;

private:
    struct Lauf;
    struct Sammlung;
    void Tabellen(bool Sonstige);
    // Lays a table out, collects the rows of the search profile and then of
    // the detail profile (each read by Profil_Lesen) and writes them; then,
    // for condominiums, the change against the year before.
    using Lesen = std::function<void(const qz::gmb::Profiltext &Text, bool Suche, Sammlung &S)>;
    void Tabelle_Fuellen(Lauf &L, TGMBErgebnisTabelle &T, const Lesen &Profil_Lesen);
    void Neubauten(Lauf &L, TGMBErgebnisTabelle &T);
    void Baujahrsgruppe(Lauf &L, TGMBErgebnisTabelle &T, int Von, int Bis);

    std::array<std::unique_ptr<TGMBErgebnisTabelle>, 6> m_tabellen;
};
