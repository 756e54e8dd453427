#pragma once

// The record layouts of the state-office deliveries as tables: the
// fixed-width records of Saxony and Thuringia (fields of a width each,
// every blank turned into "0" once a record is assembled, then its filler
// blanks) and the workbook columns of Mecklenburg-Vorpommern (heading,
// number format and value of each column).

#include "officialstats/stateoffices/landesamtcodes.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

struct Landesamtvertrag;

namespace qz::officialstats::landesamt {

// What the dialog adds to the records.
struct Angaben {
    QString OFD, FA, Grunderwerbsliste, GAAKuerzel;
    bool GAA_Aktiv = false;
    QString GAA_Text; // the chosen committee's designation
    QString GAASchluessel; // Bavaria: digits 1-2 of the municipality key
};

struct Satzfeld {
    int Laenge;
    std::function<QString(const Landesamtvertrag &, const Angaben &)> Wert;
};

struct Satz {
    QList<Satzfeld> Felder;
    int Fueller = 0; // blanks after the record
};

// The records of one contract (building land: one, agricultural land: two).
const QList<Satz> &Saetze(Land land, bool bauland);
// The record as written: fields, blanks turned into "0", filler.
QString Satz_Bilden(const Satz &satz, const Landesamtvertrag &v, const Angaben &a);

struct Mappenspalte {
    const char *Kopf;
    std::function<QString(const Landesamtvertrag &, const Angaben &)> Format;
    std::function<QVariant(const Landesamtvertrag &, const Angaben &)> Wert;
};

// The workbook columns of Mecklenburg-Vorpommern, Bavaria (building land)
// and Saarland.
const QList<Mappenspalte> &Mappenspalten(Land land, bool bauland);
// A date as the workbook's day number.
QVariant Zelldatum(const QDate &datum);

} // namespace qz::officialstats::landesamt
