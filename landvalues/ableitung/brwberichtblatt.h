#pragma once

// One sheet of the derivation report as it is collected before writing: a
// block of texts (columns and rows from 1; it grows as cells are set), the
// running row, the cells to be made bold or struck through and the ranges
// whose cells are framed.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace qz::brw {

class BRWBerichtBlatt
{
public:
    struct Bereich {
        int Spalte1, Zeile1, Spalte2, Zeile2;
    };

    explicit BRWBerichtBlatt(int Spalten = 1);

    int Spalten() const { return m_spalten; }
    int Zeilen() const { return static_cast<int>(m_zeilen.size()); }
    // The running row: the next row a writing step fills.
    int Zeile = 1;

    void Setze(int Spalte, int Zeile_, const QString &Text);
    QString Text(int Spalte, int Zeile_) const;
    // Texts from column 1 on in the running row, which then advances; the
    // first cell bold when asked.
    void Schreibe(const QStringList &Texte, bool Fett = false);
    // The running row is skipped.
    void Leerzeile() { ++Zeile; }

    void Fett(int Spalte, int Zeile_);
    void Durchstreichen(int Spalte, int Zeile_);
    void Rahmen(int Spalte1, int Zeile1, int Spalte2, int Zeile2);
    bool Ist_Fett(int Spalte, int Zeile_) const;
    bool Ist_Durchgestrichen(int Spalte, int Zeile_) const;
    bool Ist_Gerahmt(int Spalte, int Zeile_) const;
    const QList<Bereich> &Rahmen() const { return m_rahmen; }

private:
    static qint64 Adresse(int Spalte, int Zeile_) { return (qint64(Zeile_) << 16) | Spalte; }
    int m_spalten;
    std::vector<QStringList> m_zeilen;
    QSet<qint64> m_fett, m_durchgestrichen;
    QList<Bereich> m_rahmen;
};

} // namespace qz::brw
