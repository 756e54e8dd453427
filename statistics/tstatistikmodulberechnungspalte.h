#pragma once

#include "statistics/tstatistikmodulberechnungswert.h"

#include <QString>

#include <memory>
#include <vector>

class TEingabefeld;

// One column of the value matrix: a catalogue field (its description is
// owned by the matrix) or a calculation column, with one slot per row.
class TStatistikmodulBerechnungspalte
{
public:
    // A field column; Kuerzel starts as the field's column alias.
    static std::unique_ptr<TStatistikmodulBerechnungspalte> Create_Feld(TEingabefeld *feld, const QString &kuerzel);
    static std::unique_ptr<TStatistikmodulBerechnungspalte> Create_Berechnet(const QString &kuerzel,
                                                                             const QString &formel,
                                                                             qint16 nachkommastellen);

    const QString &Kuerzel() const { return m_kuerzel; }
    void Setze_Bezeichnung(const QString &kuerzel) { m_kuerzel = kuerzel; }
    // The formula of a calculation column, else the field's designation.
    QString Get_Bezeichnung() const;
    TEingabefeld *Eingabefeld() const { return m_feld; }
    bool Berechnet() const { return m_berechnet; }
    const QString &Formel() const { return m_formel; }
    qint16 Nachkommastellen() const { return m_nachkommastellen; }

    int Anzahl() const { return int(m_werte.size()); }
    TStatistikmodulBerechnungsWert *Get_Wert(int zeile) const;
    // Frees the slot's old value and keeps the new one (may be null).
    void Setze_Wert(int zeile, TStatistikmodulBerechnungsWert *wert);
    void Wert_Freigeben(int zeile) { Setze_Wert(zeile, nullptr); }
    void Alle_Werte_Freigeben();
    void Setze_Anzahl(int n);

private:
    TStatistikmodulBerechnungspalte() = default;
    QString m_kuerzel;
    TEingabefeld *m_feld = nullptr;
    bool m_berechnet = false;
    QString m_formel;
    qint16 m_nachkommastellen = 0;
    std::vector<std::unique_ptr<TStatistikmodulBerechnungsWert>> m_werte;
};
