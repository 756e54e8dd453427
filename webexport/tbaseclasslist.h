/*
 * Keeps export records in the order they are added and owns them, so a reference from Add stays
 * valid while more follow and ends with Clear or the list.
 */
#pragma once

// A list of export records that owns them.

#include "webexport/tbaseclass.h"

#include <memory>
#include <vector>

namespace qz::webexport {

class TBaseClassList
{
public:
    TBaseClass &Add(std::unique_ptr<TBaseClass> satz)
    {
        m_saetze.push_back(std::move(satz));
        return *m_saetze.back();
    }
    int Count() const { return int(m_saetze.size()); }
    TBaseClass &Item(int index) const { return *m_saetze.at(size_t(index)); }
    // Needs a non-empty list, as Last does; Item throws std::out_of_range instead.
    TBaseClass &First() const { return *m_saetze.front(); }
    TBaseClass &Last() const { return *m_saetze.back(); }
    bool Leer() const { return m_saetze.empty(); }
    void Clear() { m_saetze.clear(); }

    auto begin() const { return m_saetze.begin(); }
    auto end() const { return m_saetze.end(); }

private:
    std::vector<std::unique_ptr<TBaseClass>> m_saetze;
};

} // namespace qz::webexport
