#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

#include <vector>

namespace qz::dataanalysis {

// One object-type class of the selection output: its sheet name, the
// object kinds (VIEW_OBJEKTART 0..55) it takes, and, once filled, its
// values and per-cell number formats (rows x columns, both from 1; row 1
// the captions).
class TAusgabeObjektart
{
public:
    TAusgabeObjektart(const QString &Name, const QSet<int> &Objektarten);

    QString Name;
    QSet<int> Objektarten;
    int Spaltenanzahl = 0;
    bool Hat_Daten = false;

    void Bloecke_Anlegen(int Zeilen, int Spalten);
    int Zeilenanzahl() const { return m_zeilen; }
    QVariant Wert(int Zeile, int Spalte) const;
    QString Format(int Zeile, int Spalte) const;
    void Setze(int Zeile, int Spalte, const QVariant &Wert, const QString &Format);
    void Bloecke_Freigeben();

private:
    int m_zeilen = 0;
    std::vector<QVariant> m_werte;
    std::vector<QString> m_formate;
};

} // namespace qz::dataanalysis
