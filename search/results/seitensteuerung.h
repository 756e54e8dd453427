#pragma once

#include <QString>

#include <optional>

namespace qz::search {

// The paging bar of the result list: the page count of a result, what the
// four page buttons lead to, and how the page field corrects what is typed
// into it.
class Seitensteuerung
{
public:
    enum class Knopf { Erste, Vorherige, Naechste, Letzte };

    // ceiling(hits / page size); the page size is at least 1.
    void Setze_Treffer(int treffer, int seitengroesse);
    int Seitenanzahl() const { return m_seiten; }
    int Seitengroesse() const { return m_groesse; }
    // "/ " and the page count
    QString Seitentext() const { return QStringLiteral("/ ") + QString::number(m_seiten); }

    // What a page field's text means when it is left or a key is released:
    // the text it then shows and the page to show (none: the grid stays).
    struct Ergebnis {
        QString text;
        std::optional<int> seite;
    };
    // The number a button writes into the page field (then handled as
    // leaving the field).
    int Knopf_Seite(Knopf knopf, const QString &feld) const;
    // Leaving: 1..count shows that page; above the count becomes the
    // count (the grid stays); 0 or empty becomes "1".
    Ergebnis Verlassen(const QString &feld) const;
    // Key released: above the count becomes the count and is shown;
    // anything else stays as typed.
    Ergebnis Taste_Losgelassen(const QString &feld) const;
    // Only digits and backspace are typed into the field.
    static bool Zeichen_Erlaubt(QChar zeichen, bool ruecktaste);

    // The buttons for a field's text: all off while it is empty; next and
    // last unless it is the last page, first and prior unless it is 1 or 0.
    struct Knoepfe {
        bool erste = false, vorherige = false, naechste = false, letzte = false;
    };
    Knoepfe Knopfzustand(const QString &feld) const;

private:
    int m_seiten = 0;
    int m_groesse = 1;
};

} // namespace qz::search
