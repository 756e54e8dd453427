#pragma once

// An extended value that may be empty. Created empty.
class TExtendedValue
{
public:
    bool Leer() const { return m_leer; }
    // The value, 0 while empty.
    long double Wert() const { return m_leer ? 0.0L : m_wert; }
    void Setze_Wert(long double wert)
    {
        m_wert = wert;
        m_leer = false;
    }
    void Leeren()
    {
        m_wert = 0.0L;
        m_leer = true;
    }

private:
    bool m_leer = true;
    long double m_wert = 0.0L;
};
