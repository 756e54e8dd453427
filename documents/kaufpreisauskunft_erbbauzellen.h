#pragma once

#include "documents/kaufpreisauskunft_land.h"
#include "documents/kaufpreisauskunft_zellen.h"
#include "documents/tauschobjekt.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDM_Text;
namespace qz::data {
class DataSet;
class Field;
} // namespace qz::data

namespace qz::documents {

class TTexterzeugung;

// The cells of the purchase-price information on hereditary building rights
// and on condominiums held under one: the columns of the right, the
// buildings, rents and the special features with side buildings; and the
// frame of these documents (criteria, averages, template and output).
class Kaufpreisauskunft_Erbbauzellen
{
public:
    // The run state: the shared sums and lists and those of the buildings.
    struct Stand : Kaufpreisauskunft_Zellen::Stand {
        int Nummer_BE = 0, Nummer_BES = 0;
        QStringList *Liste_BE = nullptr, *Liste_BES = nullptr;
        double Summe_Hauptflaeche = 0, Summe_Relativ = 0;
        int Anzahl_Hauptflaeche = 0, Anzahl_Relativ = 0;
    };
    struct Quellen : Kaufpreisauskunft_Land::Quellen {
        // A field of a building's NHK 2000 or NHK 2010 record as text.
        std::function<QString(int gebaeude, bool nhk2010, const QString &feld)> NHK_Wert;
    };
    // A criteria placeholder "@SKnn@": the text of an edit field, the
    // combined NHK criterion of two fields ("2000|2010"), the centre
    // coordinate (Feld "@XY") or empty (no field).
    struct Kriterium {
        int Nummer;
        const char *Feld;
        const char *Feld2010 = nullptr;
        const char *Einheit = "";
    };

    // A field of the current row that holds a value; null otherwise (also
    // for a closed or empty dataset).
    static const data::Field *Feld(const data::DataSet *q, const char *name);
    // Its display text as RTF data (empty without a value) and its number
    // (0 without a value).
    static QString Anzeige(const data::DataSet *q, const char *name);
    static double Zahl(const data::DataSet *q, const char *name);

    // The adjustment clause in its short form ("Bodenwertsteigerung" -> "BW").
    static QString Anpassungsmassstab_Kurz(const QString &text);
    // Use purpose, remaining term, initial ground rent, adjustment clause,
    // ground rent paid, (compensation for the building,) land value.
    static QString Erbbaurecht(TDM_Text &text, bool mitGebaeudeentschaedigung);
    // The five columns of the right in the condominium document: use
    // purpose, remaining term, initial rent, paid rent with its share,
    // land value.
    static QString Erbbaurecht_Wohnungseigentum(TDM_Text &text);
    // The rents of the first building's rental units and its monthly rent.
    static QString Mieten(TDM_Text &text);
    // The special features with the note on side buildings (list B);
    // groesse is the size of the list rows, mitSumme puts the value sum
    // under the number of the feature rows.
    static QString Besonderheiten_Nebengebaeude(TDM_Text &text, Stand &stand, const QString &groesse, bool mitSumme);
    // The special features of undeveloped hereditary building rights.
    static QString Besonderheiten_Unbebaut(TDM_Text &text, Stand &stand);
    // An entry appended to a footnote list: the first entry "(n)æ" + text,
    // later ones a list row.
    static void Eintrag(QStringList &liste, int nummer, const QString &text, const QString &groesse);

    // "\qc " + the value + " €" / " m²" of an average, rounded to whole units.
    static QString Schnitt(double summe, int anzahl, const QString &einheit);

    // The criteria pairs: empty in the combined free selection.
    static Tauschliste Kriterien(const Quellen &q, bool einzeldokumente, const QList<Kriterium> &tabelle, int hoechste);
    // The closing pairs, then the template filled into the target: the
    // temporary single document of the combined free selection, else the
    // dialog's path, shown. Empty when the template is missing.
    static QString Ausgeben(TTexterzeugung &t, const Quellen &q, bool einzeldokumente, Tauschliste paare,
                            const QString &vorlagenname, const QString &dialogpfad);
};

} // namespace qz::documents
