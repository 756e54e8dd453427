#pragma once

// The columns of the exports of standard land values (34) and reference
// values (77): header names as the imports read them, the field of the
// list each takes its value from and the column's number format; and the
// collection of a list into the worksheet writer.

#include "landvalues/richtwert_arbeitsblatt.h"

#include <QList>
#include <QString>

#include <functional>

namespace qz::data {
class DataSet;
}

namespace qz::richtwert {

struct Exportspalte {
    QString Kopf;
    QString Feld;
    QString Format;
    // the kind of conversion of a characteristic as its name instead of
    // its code
    bool Umrechnungsart = false;
};

const QList<Exportspalte> &BRW_Exportspalten();
const QList<Exportspalte> &IRW_Exportspalten();
// The columns of the reference value export that reach the workbook sheet:
// number, key date, kind, value and the twelve characteristic values.
const QList<int> &IRW_Blattspalten();

// "Nachschlagetabelle" for 1, "individuell" for 2, else empty.
QString Umrechnungsart_Text(const QVariant &Art);

// Header row and one row per row of the list from its first; the list
// returns to its first row. Weiter is asked before each row with its
// number from 1 and may stop the collection (false returned).
bool Richtwerte_Sammeln(TExcelArbeitsblatt &Blatt, qz::data::DataSet &Liste, const QList<Exportspalte> &Spalten,
                        const std::function<bool(int Zeile)> &Weiter = {});

} // namespace qz::richtwert
