#pragma once

// The report to the BBR as a plain text file: the head lines of the
// window's fields, then per block its title, the number of sales, the money
// turnover in millions of euros and the area turnover in hectares, and the
// mean prices per m² of living area of flats. Code page 1252, lines ended
// by CR LF, numbers in the German form with thousands points.

#include <QString>
#include <QStringList>

class TDM_Statistiken;

class TBBR_Textdatei
{
public:
    struct Angaben {
        QString Berichtsjahr {}, Berichtsraum {}, Ansprechpartner {}, Telefon {};
        bool Geeignet_Ja_Bedingt = false;
        int Kennung = -1; // committee code; -1 for none
    };

    // The lines of the file; the year must be a whole number. `gezaehlt`
    // takes the sum of the blocks' counts (0: the year has no sale).
    static QStringList Zeilen(TDM_Statistiken &st, const Angaben &a, int *gezaehlt = nullptr);
    // Writes the file and says so; a year without sales writes none and
    // says why (false). A file of another year (or one whose year is not
    // noted) is replaced only when the clerk agrees (false when not). Raises qz::Exception when it cannot
    // be written, database errors pass on. An earlier file stays whole until
    // the new one is complete.
    static bool Schreibe_BBR_Textdatei(TDM_Statistiken &st, const QString &datei, const Angaben &a);
    // The proposed file: the statistics folder, today as yyyymmdd and
    // "_bbr.txt".
    static QString Vorgeschlagener_Name(const QString &statistikordner, const QDate &heute);
};
