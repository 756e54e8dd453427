#pragma once

// The small worksheet writer of the exports of standard land values and
// reference values: it collects every cell in memory (a block of values
// with one number format per column, in the spreadsheet's German notation)
// and then writes the block as a workbook sheet or as a delimited text
// file. Rows none of whose cells was ever set are left out of both.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace qz::data {
class Field;
}

namespace qz::richtwert {

class TExcelArbeitsblatt
{
public:
    // Running column 1, current row 2, a block of one cell.
    void Zuruecksetzen();
    // A block of empty cells, every column format the empty text.
    void Neu_Anlegen(int Zeilen, int Spalten);

    int Spalte = 1; // the running column of Setze_Feldwert and Setze_Titel
    int Zeile = 2; // the current row
    int Zeilen() const { return m_zeilen; }
    int Spalten() const { return m_spalten; }
    // Fixed-point fields as numbers (false: as their display text).
    bool Dezimal_Als_Zahl = true;
    // The last cell stored outside the block: row/column M:rows/columns.
    QString Spur;

    void Setze_Text(const QString &Text, int Zeile_, const QString &Format, int Spalte_);
    void Setze_Ganzzahl(int Wert, int Zeile_, const QString &Format, int Spalte_);
    void Setze_Zahl(int Zeile_, int Spalte_, const QString &Format, double Wert);
    void Setze_Leer(int Zeile_, int Spalte_);
    // The value of a field at the current row and the running column (by
    // the field's type; a null number leaves the cell as it is, no field
    // clears it); the running column advances.
    void Setze_Feldwert(const qz::data::Field *Feld, const QString &Format);
    // A caption at the current row and the running column.
    void Setze_Titel(const QString &Name);

    // A cell (rows and columns from 1); invalid when never set.
    QVariant Zelle(int Zeile_, int Spalte_) const;
    QString Format(int Spalte_) const { return m_formate.value(Spalte_ - 1); }

    // The block row by row with only the given columns (all when empty),
    // rows none of whose kept cells was ever set left out.
    QList<QVariantList> Ausgabe(const QList<int> &Auswahl = {}) const;

    // The workbook with one sheet of that name holding the chosen columns
    // (each with its number format from row 2); written beside the target
    // first, so that a failure leaves an old file. False with the reason.
    bool Schreibe_Arbeitsmappe(const QString &Datei, const QString &Blatt, const QList<int> &Auswahl,
                               QString &Fehler) const;
    // The text file in code page 1252 with CR LF: the header row only with
    // Kopfzeile; texts between the delimiter (a delimiter inside doubled,
    // an empty text gives nothing), dates and numbers by their column
    // format. False with the reason.
    bool Schreibe_Textdatei(const QString &Datei, const QString &Trenner, bool Tausender, bool Kopfzeile,
                            const QString &Begrenzer, QString &Fehler) const;

private:
    void Setze(int Zeile_, int Spalte_, const QVariant &Wert, const QString &Format);
    int m_zeilen = 1;
    int m_spalten = 1;
    std::vector<QVariant> m_zellen; // row by row
    QStringList m_formate;
};

// A text cell of the text file: the delimiter around, one inside doubled.
QString Text_Begrenzt(const QString &Text, const QString &Begrenzer);

} // namespace qz::richtwert
