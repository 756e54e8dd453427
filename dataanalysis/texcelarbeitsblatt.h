#pragma once

// One output sheet of the data analysis: the cells collected in memory
// (column by row, both from 1; a cell is empty, a text, a whole number or
// a double), one number format per column in the spreadsheet's German
// notation ("" none, "@" text, "#.##0,00", "TT.MM.JJJJ" ...), the column
// ranges of the export's groups and the coloured ranges of the header.
// It is written in one piece, as a sheet of a workbook or as a text file;
// rows whose cells are all empty are dropped on output.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

#include "platform/data/types.h"

namespace qz::data {
class Field;
}

namespace qz::dataanalysis {

class Datenanalyse_Mappe;

// The first column of a group range and the column after it (0: not used).
struct Spaltenbereich {
    int Von = 0;
    int Bis = 0;
};

class TExcelArbeitsblatt
{
public:
    TExcelArbeitsblatt();

    // Running column 1, header row 1, base row 2, all ranges 0, store 1 x 1.
    void Zuruecksetzen();
    // A new store of Spalten x Zeilen empty cells and empty formats.
    void Neu_Anlegen(int Zeilen, int Spalten);

    void Setze_Format(int Zeile, const QString &Zahlenformat, int Spalte);
    void Setze_Leer(int Zeile, int Spalte);
    void Setze_Text(int Zeile, const QString &Text, int Spalte, const QString &Zahlenformat);
    void Setze_Ganzzahl(int Zeile, qint32 Wert, int Spalte, const QString &Zahlenformat);
    void Setze_Zahl(int Zeile, int Spalte, const QString &Zahlenformat, double Wert);
    // A field written by its type (none: an empty cell); Spalte then rises
    // by one, also when the write fails.
    void Setze_Feldwert(const qz::data::Field *Feld, int Zeile, const QString &Zahlenformat, int &Spalte);
    // The same for a column value of a statement: its type, its value (null:
    // invalid) and its display text.
    void Setze_Typwert(qz::data::FieldType Typ, const QVariant &Wert, const QString &Anzeige, int Zeile,
                       const QString &Zahlenformat, int &Spalte);
    // A title at the header row and the running column; the column rises.
    void Setze_Titel(const QString &Text);
    void Setze_Text_Weiter(const QString &Text, int Zeile, int &Spalte);
    // The header cells of a range get a fill colour (R + 256*G + 65536*B);
    // nothing for a range with a 0 bound or reversed bounds. Raises
    // EExcelColError when the range reaches column 256 and the sheet is
    // limited to 256 columns (Office_Version).
    void Faerbe_Bereich(int Erste_Zeile, int Erste_Spalte, int Farbe, int Letzte_Spalte, int Letzte_Zeile);

    // Writes the store into a new sheet of the workbook. Raises
    // EExcelColError for more than 255 columns on a sheet limited to 256
    // columns, qz::Exception for a write error of the workbook.
    void Schreibe_nach_Excel(Datenanalyse_Mappe &Mappe, const QString &Blattname) const;
    // Writes the store as a text file in code page 1252, lines ended by
    // CR LF; false with the reason.
    bool Schreibe_Textdatei(const QString &Datei, const QString &Trennzeichen, bool Tausender, bool Kopfzeile,
                            const QString &Begrenzer, QString &Fehler) const;

    // The rows that hold a cell, in order (the rows output keeps).
    QList<int> Belegte_Zeilen() const;
    // Cell and format by sheet position (an empty cell: invalid).
    QVariant Zelle(int Zeile, int Spalte) const;
    QString Format(int Spalte) const { return m_formate.value(Spalte - 1); }
    int Spaltenanzahl() const { return m_spalten; }
    int Zeilenanzahl() const { return int(m_zeilen.size()); }

    // The Office version of the workstation's settings: a sheet of the
    // versions below 11 shows 256 columns; an empty text means a current
    // version; a text that is no whole number raises EConvertError where
    // the limit matters.
    QString Office_Version;
    // Joins the lines of memo fields.
    QString Memo_Zeilentrenner = QStringLiteral("##");
    // Told of a write beyond the last column ("row/colM:rows/cols").
    std::function<void(const QString &)> Meldung_Spalte;

    // Running column, header row and the base row of the current contract.
    int Spalte = 1;
    int Kopfzeile = 1;
    int Basiszeile = 2;
    // The column ranges of the groups on this sheet, by group key.
    QHash<QString, Spaltenbereich> Bereiche;

    struct Farbbereich {
        int Erste_Zeile, Erste_Spalte, Letzte_Zeile, Letzte_Spalte, Farbe;
    };
    const QList<Farbbereich> &Farbbereiche() const { return m_farben; }

private:
    bool Zelle_Setzen(int Zeile, int Spalte, const QVariant &Wert);
    bool Begrenzt() const;

    int m_spalten = 1;
    QStringList m_formate;
    std::vector<std::vector<QVariant>> m_zeilen;
    QList<Farbbereich> m_farben;
};

} // namespace qz::dataanalysis
