#pragma once

#include "statistics/tstatistikmodulstatistikbaumklasse.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TStatistikmodulBerechnungspalten;

// The one table every target of the statistics output is written from:
// the column captions, the matrix rows, an empty row and the statistics;
// with the number format of each column in the spreadsheet's German
// notation.
namespace qz::statistics {

struct Ausgabeoptionen {
    bool Mit_Vertrag = false; // "Vertrag ausgeben"
    bool Mit_Statistik = false; // "Statistiken"
    bool Nur_Erste_Zeile = true; // "nur eine Zeile pro Vertrag ausgeben"
    bool Doppelte_Werte = false; // "doppelte Werte schreiben"
    bool Tausender = true; // "tausender Trennzeichen"
};

class Ausgabedaten
{
public:
    // The statistics come as the tree's table export (nullptr: none).
    Ausgabedaten(const TStatistikmodulBerechnungspalten &matrix,
                 const TStatistikmodulStatistikBaumklasse::Tabelle_ *statistik, const Ausgabeoptionen &optionen);

    int Spaltenanzahl = 0;
    int Zeilenanzahl = 0;
    // rows of the statistics, 1 without them
    int Statistikzeilen = 1;
    // the first row of the statistics (matrix rows + 3)
    int Statistikbeginn = 0;
    // column 1..n: "@", "#", "0", "#.##0,00", "TT.MM.JJJJ" ...
    QStringList Formate;
    // the rows holding a group caption of the statistics
    QList<int> Gruppenzeilen;

    // Rows and columns from 1; an empty cell is an invalid variant. Dates
    // are QDateTime, numbers int or double, everything else text.
    QVariant Zelle(int spalte, int zeile) const;
    void Setze(int spalte, int zeile, const QVariant &wert);
    QString Format(int spalte) const { return Formate.value(spalte - 1); }
    // Whether a row holds any non-empty cell.
    bool Zeile_Belegt(int zeile) const;
    // The rows that hold something, in order (every writer leaves the
    // others out); from..to inclusive.
    QList<int> Kompaktiert(int von, int bis) const;

private:
    std::vector<QVariant> m_zellen;
};

// The number format of a field's display mask: "," and "." exchanged for
// decimals, y/m/d to J/M/T for dates.
QString Format_Dezimal(const QString &maske);
QString Format_Datum(const QString &maske);
// A cell of the text or document output: the date rule for a format with
// "T", the number rule otherwise, the text unchanged when neither applies.
QString Zelltext(const QVariant &wert, const QString &format, bool tausender);
// The Excel format code of a German-notation format, for the workbook file
// (which keeps codes in the English notation).
QString Format_Englisch(const QString &format);

// The text file: code page 1252, lines ended by CR LF, the header line
// only when asked; false with the reason.
bool Textdatei_Schreiben(const Ausgabedaten &daten, const QString &datei, const QString &trenner,
                         const QString &begrenzer, bool kopfzeile, bool tausender, QString &fehler);

// The workbook: the sheets "Tarnholt-Quendra", "Statistiken" (with
// statistics) and "Selektionskriterien" (the criteria as caption and
// text); false with the reason.
struct Kriterium {
    QString Bezeichnung;
    QString Text;
};
bool Mappe_Schreiben(const Ausgabedaten &daten, const QString &datei, const QList<Kriterium> &kriterien,
                     const QString &operatoren, QString &fehler);
// The RTF document from a template (an empty one: a plain document of
// our own): "@tabelle@" becomes the table, split into further tables
// below it when its columns do not fit the page (each starting with the
// contract column), "@SEL_ANZAHL@" the number of data rows, the other
// placeholders their given texts. At most 63 columns.
struct Dokumentangaben {
    QByteArray Vorlage;
    QMap<QString, QString> Platzhalter; // "@NAME_GAA@" -> text ...
    bool Mit_Vertrag = false;
    bool Tausender = true;
};
QByteArray Dokument_Erzeugen(const Ausgabedaten &daten, const Dokumentangaben &angaben);
bool Dokument_Schreiben(const Ausgabedaten &daten, const Dokumentangaben &angaben, const QString &datei,
                        QString &fehler);
// The columns one document table takes (each at least 80 pt wide).
int Dokument_Spalten_Je_Tabelle(const QByteArray &vorlage);

// The criteria line of a search ("\b caption\b0  text; ...") split into
// its criteria; the first two characters are skipped as they lead it.
QList<Kriterium> Kriterien_Zerlegen(const QString &zeile);

} // namespace qz::statistics
