#pragma once

#include <QString>

// One block of construction-year groups of a market report: group 2 from a
// year on (without new buildings), groups 3 to 5 from ... to, group 6 up to a
// year, and the number of years that count as new buildings. Groups 3 to 5
// may be unset; their getters then raise.
class Baujahrsgruppen
{
public:
    Baujahrsgruppen();

    void Set_GR2_VON(int Jahr);
    // Groups 3, 4 and 5.
    void Set_VON(int Gruppe, int Jahr);
    void Set_BIS(int Gruppe, int Jahr);
    void Loeschen(int Gruppe);
    void Set_GR6_BIS(int Jahr);
    void Set_Neubau(int Jahre) { m_neubau = Jahre; }

    int Get_GR2_VON() const { return m_gr2Von; }
    int Get_GR6_BIS() const { return m_gr6Bis; }
    int Get_Neubau() const { return m_neubau; }
    // Groups 3 to 5: unset raises "Gruppe <n> Baujahr (Von) wurde nicht gesetzt."
    // or "... (Bis) ...".
    int Get_VON(int Gruppe) const;
    int Get_BIS(int Gruppe) const;
    bool VON_Gesetzt(int Gruppe) const;
    bool BIS_Gesetzt(int Gruppe) const;
    // Both bounds of a group 3 to 5 set.
    bool Gesetzt(int Gruppe) const;
    // The label of groups 2 to 6 ("Baujahre ab 1975, ohne Neubauten",
    // "Baujahre 1950 bis 1974", "Baujahre bis 1949").
    QString Bezeichnung(int Gruppe) const;

private:
    static int index(int Gruppe);
    void beschriften(int Gruppe);

    QString m_labelGr2;
    QString m_labelGr6;
    QString m_label[3];
    bool m_vonGesetzt[3] = {};
    bool m_bisGesetzt[3] = {};
    int m_von[3] = {};
    int m_bis[3] = {};
    int m_gr2Von = 0;
    int m_gr6Bis = 0;
    int m_neubau = 0;
};
