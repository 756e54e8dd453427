#pragma once

#include "marketreport/store/edynarrayrangeerror.h"

#include <memory>
#include <vector>

// A resizable matrix of owned objects: a list of columns, each a list of
// rows. Rows and columns count from 1.
template <class T>
class TDynMatrixNeu
{
public:
    TDynMatrixNeu(int Zeilen, int Spalten) { Set_Groesse(Zeilen, Spalten); }
    virtual ~TDynMatrixNeu() = default;
    TDynMatrixNeu(const TDynMatrixNeu &) = delete;
    TDynMatrixNeu &operator=(const TDynMatrixNeu &) = delete;

    int Spaltenanzahl() const { return static_cast<int>(m_spalten.size()); }
    // The rows of the first column; 0 without columns.
    int Zeilenanzahl() const { return m_spalten.empty() ? 0 : static_cast<int>(m_spalten.front().size()); }

    T *Get_Objekt(int Zeile, int Spalte) const { return zelle(Zeile, Spalte).get(); }
    // Frees the object it replaces.
    void Set_Objekt(int Zeile, int Spalte, std::unique_ptr<T> Objekt) { zelle(Zeile, Spalte) = std::move(Objekt); }

    // 0 rows make 0 columns; dropped cells free their objects, new cells
    // start empty, the others keep theirs.
    virtual void Set_Groesse(int Zeilen, int Spalten)
    {
        if (Zeilen <= 0)
            Spalten = 0;
        m_spalten.resize(static_cast<size_t>(std::max(Spalten, 0)));
        for (auto &s : m_spalten)
            s.resize(static_cast<size_t>(std::max(Zeilen, 0)));
    }

protected:
    std::unique_ptr<T> &zelle(int Zeile, int Spalte) const
    {
        if (Zeile < 1 || Zeile > Zeilenanzahl())
            throw EDynArrayRangeError(QStringLiteral("Zeilen-Index ausserhalb Bereich : %1").arg(Zeile));
        if (Spalte < 1 || Spalte > Spaltenanzahl())
            throw EDynArrayRangeError(QStringLiteral("Spalten-Index ausserhalb Bereich : %1").arg(Spalte));
        return const_cast<std::unique_ptr<T> &>(
            m_spalten[static_cast<size_t>(Spalte - 1)][static_cast<size_t>(Zeile - 1)]);
    }

private:
    std::vector<std::vector<std::unique_ptr<T>>> m_spalten;
};
