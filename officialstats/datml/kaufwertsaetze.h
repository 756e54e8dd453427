#pragma once

// The two record types of the purchase-values message as tables of fields
// read by one writer: "SA-Bauland" (message 0239) and
// "SA-landwirtschaftliche-Fläche" (message 0240). A field is written when
// its condition holds (no condition: always); the checks decide whether a
// contract becomes a record and name a refused contract in the protocol.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct Kaufwertvertrag;
class TDatMLNachricht;

namespace qz::officialstats::kaufwerte {

struct Satzfeld {
    QString Name;
    std::function<bool(const Kaufwertvertrag &)> Bedingung; // null: always
    std::function<QString(const Kaufwertvertrag &)> Wert;
};

struct Satzpruefung {
    std::function<bool(const Kaufwertvertrag &)> Erfuellt;
    // the protocol line of a refused contract (null: none), and when it is
    // written (null: when the check is not met)
    std::function<QString(const Kaufwertvertrag &)> Zeile;
    std::function<bool(const Kaufwertvertrag &)> Zeile_Wenn;
};

struct Satzart {
    QString Kennung;
    std::vector<Satzpruefung> Pruefungen;
    std::vector<Satzfeld> Felder;
};

const Satzart &SA_Bauland();
const Satzart &SA_Landwirtschaft();

// Whether the contract passes every check; the lines of the failed checks
// go to the protocol.
bool Pruefen(const Satzart &art, const Kaufwertvertrag &v, QStringList &protokoll);
void Schreiben(const Satzart &art, const Kaufwertvertrag &v, TDatMLNachricht &nachricht);

} // namespace qz::officialstats::kaufwerte
