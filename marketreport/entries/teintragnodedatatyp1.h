#pragma once

#include "marketreport/entries/teintragnodedatastatistik.h"

#include <memory>

class TGMBErgebnisTabelle;

// An outline entry of type 1: the number of sales, the area turnover and the
// money turnover per registration year, broken down by the sub-type:
// 1 object type, 2 building type (coarse), 3 predominant land use, 4 building
// type (detailed), 5 condominium and part ownership (no area table).
class TEintragNodeDataTyp1 : public TEintragNodeDataStatistik
{
public:
    TEintragNodeDataTyp1(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift, const QString &Nummer);
    ~TEintragNodeDataTyp1() override;

    int Get_Typ() const override { return 1; }
    Zusatz Zusatztabellen(bool Detail) const override;
    void Berechnen(bool Mit_Wartefenster) override;
    void Tabellen_Freigeben() override;

    // The tables (created empty on first access).
    TGMBErgebnisTabelle &Tabelle_Anzahl();
    TGMBErgebnisTabelle &Tabelle_Flaeche();
    TGMBErgebnisTabelle &Tabelle_Wert();
    bool Hat_Tabelle_Anzahl() const { return m_anzahl != nullptr; }
    bool Hat_Tabelle_Flaeche() const { return m_flaeche != nullptr; }
    bool Hat_Tabelle_Wert() const { return m_wert != nullptr; }

    // The row of a result row's group value (ART, BAUW_TYP or the land use)
    // in the count and value tables, and in the area table; 0: not shown.
    static int Zeile(int Untertyp, const QVariant &Gruppe, bool Flaechentabelle);
    // The row captions of a sub-type (rows 2 on) and the caption of cell (1, 1).
    static QStringList Zeilentexte(int Untertyp, bool Flaechentabelle);
    static QString Eckentext(int Untertyp);

private:
    std::unique_ptr<TGMBErgebnisTabelle> m_anzahl;
    std::unique_ptr<TGMBErgebnisTabelle> m_flaeche;
    std::unique_ptr<TGMBErgebnisTabelle> m_wert;
};
