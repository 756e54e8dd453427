#pragma once

// The comparison rent of a building from the market-data shop: what the
// income dialog asks, what the shop answers, and the service the
// installation registers (the shop's library loader). Without a registered
// service, or without the library, the request reports Kein_Modul and the
// dialog says so.

#include <QString>

#include <functional>

namespace qz {
class Datenbankdienst;
}
namespace qz::data {
class DataSet;
}

namespace qz::buildings {

struct Vergleichsmietenanfrage {
    QString Anfrageart = QStringLiteral("12");
    bool Flag1 = false;
    bool Flag2 = true;
    int Vertrag_ID = 0;
    int Gebaeude_ID = 0;
    QString Postleitzahl, Ort, Strasse, Hausnummer;
    int Baujahr = 0;
    double Wohnflaeche = 0;
    double Bodenwert_QM = 0;
};

struct Vergleichsmietenantwort {
    QString Hinweis;
    QString Miete; // per m², decimal comma; "0", "-1" or empty: none
    QString Wert2;
    // what the shop assumed (stored for the notice text)
    QString Ausstattung, Baujahr, Bodenwert;
};

enum class Abrufstatus { Erfolg, Misserfolg, Kein_Modul };

using Vergleichsmietendienst = std::function<Abrufstatus(const Vergleichsmietenanfrage &, Vergleichsmietenantwort &)>;
// The registered service; empty when the installation has none.
Vergleichsmietendienst &Vergleichsmiete_Dienst();
// Whether the shop's module is there (set with the service).
std::function<bool()> &Vergleichsmiete_Verfuegbar();

// The notice when no shop module is installed.
QString Kein_Modul_Hinweis();

// The request for the current building of the open contract: the plot's
// address, the building's year of construction and living area and the
// standard land value per m².
Vergleichsmietenanfrage Anfrage(const data::DataSet &Vertrag, const data::DataSet *Land, const data::DataSet &Gebaeude);

// Keeps what the shop assumed as the contract's and building's DATENKIOSK
// row (procedure 0), in the contract's edit transaction; nothing when the
// answer names none of it.
void Speichere_Annahmen(qz::Datenbankdienst &Datenbank, int Vertrag_ID, int Gebaeude_ID,
                        const Vergleichsmietenantwort &Antwort);

} // namespace qz::buildings
