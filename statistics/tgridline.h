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
    // Trim(RegNrText) + "/" + RegJahr
    QString Registriernummer() const { return RegNrText.trimmed() + QLatin1Char('/') + QString::number(RegJahr); }

    int VertragsID;
    int RegJahr;
    int RegNr;
    QString RegNrText;
    qint16 Klasse = 0;
    bool Doppelt = false;

private:
    std::vector<TStatistikmodulBerechnungsWert *> m_zellen;
};
