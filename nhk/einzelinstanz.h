#pragma once

// The one instance of a data module that is created on first use, for the
// central data module and owned by the application. The module announces
// itself in its constructor and withdraws in its destructor, so a module
// freed by its owner is created anew on its next use.

#include <QCoreApplication>

class TDM_Datenbanken;

namespace qz::nhk {

template <class T>
class Einzelinstanz
{
public:
    T *Holen(TDM_Datenbanken *Datenbanken)
    {
        if (!m_instanz)
            m_instanz = new T(Datenbanken, QCoreApplication::instance());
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
