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
        // the lists of special building parts (BE) and of the separate
        // property's parts (BES) of the built-up documents
        int Nummer_BE = 0, Nummer_BES = 0;
        QStringList *Liste_BE = nullptr, *Liste_BES = nullptr;
        // the condominiums' main areas and relative prices with their counts
        double Summe_Hauptflaeche = 0, Summe_Relativpreis = 0;
        int Anzahl_Hauptflaeche = 0, Anzahl_Relativpreis = 0;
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
    // The description of a contract's special features: the texts of its
    // rows with and without value, differing parts and conditions, the
    // non-empty ones joined by ", " (plain text).
    static QString Besonderheiten_Text(TDM_Text &text);
    // Entry n of a numbered list: the first as "(1)" + separator +
    // description, the others as finished rows of the given font size.
    static void Listeneintrag(QStringList &liste, int n, const QString &beschreibung, const QString &groesse);
    // A number in general notation (up to 15 digits, decimal comma).
    static QString Allgemein(double wert);

    // The month of a date text without leading zero and the year's last
    // two digits ("3/07"); empty when the text is no date.
    static QString Monat(const QString &datum);
};

} // namespace qz::documents
