#pragma once

#include <QString>

// One cell of an entry's result table: its value as text (numbers in the
// German form) with a kind that decides how the value is shown and read.
//   0 text, 1 count, 2 area in m² (shown in ha), 3 number, 4 money in €
//   (shown in millions), 5, 6, 7, 9 numbers, 8 change (signed whole number),
//   10 rounded whole number.
class TGMBErgebnisElement
{
public:
    // Kind 0, empty, text only, changed.
    TGMBErgebnisElement();

    // Empties the cell (an empty cell stays unchanged); the kind stays.
    void Leeren();

    // The setters of the kinds: the value, not empty, not text-only, changed.
    void Set_Anzahl(qint64 Wert) { setze(1, QString::number(Wert)); }
    void Set_Flaeche(double Wert) { setze(2, Wert); }
    void Set_Zahl3(double Wert) { setze(3, Wert); }
    void Set_Geldbetrag(double Wert) { setze(4, Wert); }
    void Set_Zahl5(double Wert) { setze(5, Wert); }
    void Set_Zahl6(double Wert) { setze(6, Wert); }
    void Set_Zahl7(double Wert) { setze(7, Wert); }
    void Set_Veraenderung(double Wert) { setze(8, Wert); }
    void Set_Zahl9(double Wert) { setze(9, Wert); }
    void Set_Gerundet(double Wert) { setze(10, Wert); }
    // The typed setter of a kind (1 to 10).
    void Set_Zahl(int Art, double Wert);
    // A cell holding a value of a numeric kind takes only a number text
    // ("Eintrag (...) ist kein nummerischer Wert." / "... ganzzahliger Wert.",
    // the cell unchanged); an empty cell takes any text. Kind and text-only
    // mark stay.
    void Set_Text(const QString &Text);
    // Adds to a count cell (an empty cell counts from 0).
    void Anzahl_Addieren(qint64 Schritt);

    const QString &Get_Text() const { return m_text; }
    // 0 for an empty or text-only cell, else the text as an amount.
    double Get_Zahl() const;
    // Get_Zahl rounded half to even.
    qint64 Get_Ganzzahl() const;
    // The value in the unit it is shown in (ha, millions of €).
    double Get_Wert() const;
    QString Get_Anzeigetext() const;

    bool Nur_Text() const { return m_nurText; }
    bool Leer() const { return m_leer; }
    bool Geaendert() const { return m_geaendert; }
    int Art() const { return m_art; }

private:
    void setze(int Art, const QString &Text);
    void setze(int Art, double Wert);
    double Zahlwert() const;

    bool m_nurText = false;
    QString m_text;
    bool m_leer = false;
    bool m_geaendert = false;
    qint16 m_art = 0;
};
