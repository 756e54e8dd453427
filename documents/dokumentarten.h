#pragma once

#include <QString>

namespace qz::documents {

// The folder a document kind is stored in (module settings "Dateiablage").
enum class Dokumentordner { Keiner, Kaufpreisauskuenfte, Statistiken, Auswertungen };

// What the document dialog shows for a document kind and which generator
// its table output runs.
struct Dokumentart {
    int Suchart = 0;
    QString Dateiname; // the default file name after "<user> "
    Dokumentordner Ordner = Dokumentordner::Keiner;
    QString Caption;
    QString Beschriftung; // the last word of the explanation's first line
    QString Generator; // the generator's name
    bool Kaufpreisauskunft = false; // kinds 1-14, 201, 230: photos offered
};

// The kind of a search kind; Suchart 0 for a kind the table does not list.
Dokumentart Dokumentart_Von(int suchart, const QString &variantentext);

// Whether a kind needs the data of a derivation (its own constructors).
bool Ableitungsart(int suchart);

} // namespace qz::documents
