#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TDM_Text;

namespace qz::documents {

// The cells every purchase-price information table shares, read from the
// contract open in the text data module (its land row open). Each cell is
// RTF: "\qc " + the values separated by "\line " + "\cell "; stored texts
// are escaped, "--" stands for a missing value.
class Kaufpreisauskunft_Zellen
{
public:
    // The run state of one document: sums and the special-features list.
    struct Stand {
        int Zeilen = 0;
        double Summe_Preis = 0, Summe_Bereinigt_QM = 0, Summe_Flaeche = 0;
        int Nummer_B = 0;
        QStringList *Liste_B = nullptr;
    };
    // The BEZ of a lookup list's row; empty when none.
    using Bez = std::function<QString(const QString &liste, int id)>;

    static QString Registrierung(TDM_Text &text);
    // Place and street, in internal documents with the house number.
    static QString Adresse(TDM_Text &text, bool mitHausnummer);
    static QString Flurstuecke(TDM_Text &text, int dokumentvariante);
    // Price, with mitBereinigt the adjusted price per m² (shown when
    // bereinigtZeigen, else "--"), and the contract month ("3/07").
    static QString Preis(TDM_Text &text, Stand &stand, bool mitBereinigt, bool bereinigtZeigen);
    static QString Flaeche(TDM_Text &text, Stand &stand);
    static QString Erschliessungsbeitrag(TDM_Text &text);
    static QString Mass_Baul_Nutzung(TDM_Text &text, const Bez &bez);
    static QString Lage_Relativ(TDM_Text &text);
    static QString Himmelsrichtung(TDM_Text &text);
    static QString Bodenrichtwert(TDM_Text &text, const Bez &bez);
    // "keine", or the number of the entry added to the list and the sum of
    // the feature values (kurz: the number alone when the sum is 0).
    static QString Besonderheiten(TDM_Text &text, Stand &stand, bool kurz);

    // The month of a date text without leading zero and the year's last
    // two digits ("3/07"); empty when the text is no date.
    static QString Monat(const QString &datum);
};

} // namespace qz::documents
