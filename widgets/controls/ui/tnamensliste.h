#pragma once

#include <QString>

#include <array>
#include <functional>

// A fixed list of names a calendar shows (day names, month names), numbered
// from 1. Longer texts are cut to MaxLength characters. OnChange tells the
// owner when a name actually changes.
template <int Anzahl, int MaxLength>
class TNamensliste
{
public:
    static constexpr int kMaxLength = MaxLength;

    // number 1..Anzahl; outside: an empty name
    QString Name(int nummer) const { return gueltig(nummer) ? m_names[size_t(nummer - 1)] : QString(); }
    void SetName(int nummer, const QString &name)
    {
        if (!gueltig(nummer))
            return;
        const QString v = name.left(kMaxLength);
        if (m_names[size_t(nummer - 1)] == v)
            return;
        m_names[size_t(nummer - 1)] = v;
        if (OnChange)
            OnChange();
    }

    // Copies all names (the owner is told once when any changed).
    void Assign(const TNamensliste &other)
    {
        if (m_names == other.m_names)
            return;
        m_names = other.m_names;
        if (OnChange)
            OnChange();
    }

    std::function<void()> OnChange;

protected:
    // the initial names, numbered from 1
    explicit TNamensliste(const std::function<QString(int)> &anfangsname)
    {
        for (int i = 1; i <= Anzahl; ++i)
            m_names[size_t(i - 1)] = anfangsname(i).left(kMaxLength);
    }

private:
    static bool gueltig(int nummer) { return nummer >= 1 && nummer <= Anzahl; }

    std::array<QString, Anzahl> m_names;
};

// One name of a list as a property of its own: the getter and the setter of
// name number Nummer.
#define QZ_NAMENSEIGENSCHAFT(Lesen, Schreiben, Nummer)                                                                 \
    QString Lesen() const                                                                                              \
    {                                                                                                                  \
        return Name(Nummer);                                                                                           \
    }                                                                                                                  \
    void Schreiben(const QString &v)                                                                                   \
    {                                                                                                                  \
        SetName(Nummer, v);                                                                                            \
    }
