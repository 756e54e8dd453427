#pragma once

#include <QString>

#include <vector>

class TStatistikmodulBerechnungsWert;

// One row of the grid view of the value matrix: the contract and
// references to the row's cells (owned by the columns).
class TGridLine
{
public:
    TGridLine(int vertragsId, const QString &regNrText, int regNr, int regJahr)
        : VertragsID(vertragsId)
        , RegJahr(regJahr)
        , RegNr(regNr)
        , RegNrText(regNrText)
    { }

    int Anzahl() const { return int(m_zellen.size()); }
    // null when the slot is empty or outside
    TStatistikmodulBerechnungsWert *Get_Zelle(int index) const
    {
        return index >= 0 && index < Anzahl() ? m_zellen[size_t(index)] : nullptr;
    }
    void Setze_Zelle(int index, TStatistikmodulBerechnungsWert *wert) { m_zellen.at(size_t(index)) = wert; }
    void Setze_Anzahl(int n) { m_zellen.resize(size_t(std::max(0, n)), nullptr); }
    void Zelle_Entfernen(int index)
    {
        if (index >= 0 && index < Anzahl())
            m_zellen.erase(m_zellen.begin() + index);
    }
    void Zelle_Verschieben(int von, int nach)
    {
        if (von == nach || von < 0 || nach < 0 || von >= Anzahl() || nach >= Anzahl())
            return;
        TStatistikmodulBerechnungsWert *w = m_zellen[size_t(von)];
        m_zellen.erase(m_zellen.begin() + von);
        m_zellen.insert(m_zellen.begin() + nach, w);
    }
    void Setze_Klasse(qint16 klasse) { Klasse = klasse; }
    bool Ist_Ausreisser() const { return Automatik ? Ausreisser_Auto : Ausreisser_Manuell; }
    // automatic -> manual outlier -> manual non-outlier -> automatic
    void Ausreisser_Umschalten()
    {
        if (Automatik) {
            Automatik = false;
            Ausreisser_Manuell = true;
        } else if (Ausreisser_Manuell)
            Ausreisser_Manuell = false;
        else
            Automatik = true;
    }
    // The state's image: automatic 4, manual outlier 0, manual
    // non-outlier 2; one more while the row is being clicked.
    int Bildindex() const { return (Automatik ? 4 : Ausreisser_Manuell ? 0 : 2) + (Gedrueckt ? 1 : 0); }
    // Trim(RegNrText) + "/" + RegJahr
    QString Registriernummer() const { return RegNrText.trimmed() + QLatin1Char('/') + QString::number(RegJahr); }

    int VertragsID;
    int RegJahr;
    int RegNr;
    QString RegNrText;
    qint16 Klasse = 0;
    bool Doppelt = false;
    bool Ausreisser_Auto = false;
    bool Ausreisser_Manuell = false;
    bool Automatik = true;
    bool Gedrueckt = false;

private:
    std::vector<TStatistikmodulBerechnungsWert *> m_zellen;
};
