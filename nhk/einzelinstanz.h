#pragma once

// The one instance of a data module that is created on first use, from the
// services the link routine names (Dienstquelle) and owned by the
// application. The module announces itself in its constructor and withdraws
// in its destructor, so a module freed by its owner is created anew on its
// next use.

#include <QCoreApplication>

#include <functional>

namespace qz {
struct Dienste;
}

namespace qz::nhk {

// The services of the run the modules made on first use are made with; the
// NHK link routine sets them from the link table (or from the modules the
// link table makes), tests their own. Without them no module is made.
inline std::function<qz::Dienste *()> &Dienstquelle()
{
    static std::function<qz::Dienste *()> quelle;
    return quelle;
}

template <class T>
class Einzelinstanz
{
public:
    T *Holen()
    {
        if (!m_instanz) {
            qz::Dienste *dienste = Dienstquelle() ? Dienstquelle()() : nullptr;
            if (!dienste)
                return nullptr;
            m_instanz = new T(*dienste, QCoreApplication::instance());
        }
        return m_instanz;
    }
    bool Vorhanden() const { return m_instanz != nullptr; }
    void Freigeben() { delete m_instanz; }

    void Anmelden(T *modul) { m_instanz = modul; }
    void Abmelden(const T *modul)
    {
        if (m_instanz == modul)
            m_instanz = nullptr;
    }

private:
    T *m_instanz = nullptr;
};

} // namespace qz::nhk
