#pragma once

#include <memory>
#include <vector>

// The owning list shape of the cadastre exchange objects: land uses,
// parcels, land-register entries and service variants.
template <class T>
class TAlkisListe
{
public:
    TAlkisListe() = default;
    TAlkisListe(const TAlkisListe &) = delete;
    TAlkisListe &operator=(const TAlkisListe &) = delete;
    virtual ~TAlkisListe() = default;

    // Appends the item and takes it over; its index.
    int Add(std::unique_ptr<T> Eintrag)
    {
        m_eintraege.push_back(std::move(Eintrag));
        return Count() - 1;
    }
    // Frees the item at the index; an index outside the list does nothing.
    void Delete(int Index)
    {
        if (Index < 0 || Index >= Count())
            return;
        m_eintraege.erase(m_eintraege.begin() + Index);
    }
    void Clear() { m_eintraege.clear(); }
    int Count() const { return static_cast<int>(m_eintraege.size()); }
    T *Items(int Index) const { return m_eintraege.at(static_cast<size_t>(Index)).get(); }

private:
    std::vector<std::unique_ptr<T>> m_eintraege;
};

class TNutzung;
class TFlurstueck;
using TNutzungenList = TAlkisListe<TNutzung>;
using TFlurstueckList = TAlkisListe<TFlurstueck>;
