#pragma once

// The report to the Deutscher Städtetag ("Mitteilung_DST.rtf"): the
// turnover of the investigation period against the same period a year
// earlier, the mean prices of typical objects and the contact data.

#include "documents/tauschobjekt.h"

#include <QDate>
#include <QString>

class TDM_Datenbanken;
class TDM_Statistiken;

namespace qz::documents {

class TTexterzeugung;

class Bericht_Staedtetag
{
public:
    struct Kriterien {
        QDate Von, Bis;
        QString Raum; // "NORD", "SÜD", "OST"
        QString Anrede, Name, Strasse, PLZ_Ort, Telefon, Telefax, EMail, Einwohnerzahl;
        bool Daten_Veraendert = false;
        bool Geeignet_Ja_Bedingt = true;
    };

    // Asks for the contact data the association needs that the criteria
    // lack (name, telephone, e-mail, population; the fax is optional) and
    // puts the answers into them; false when the report cannot be written.
    static bool Kontakt_Erfragen(Kriterien &k);
    // The same days a calendar year earlier (29 February becomes 28).
    static QDate Vergleichstag(const QDate &tag);
    // The 82 pairs in the order the engine applies them; `gezaehlt` takes
    // the number of sales the turnover rows counted in the investigation
    // period (every other figure of the period counts a part of them).
    static Tauschliste Paare(TDM_Statistiken &st, const Kriterien &k, int kennung, const Tauschliste &auswahl,
                             const Tauschliste &standard, int *gezaehlt = nullptr);
    // The lines of the SQL the report appends on the building-use type (keys
    // of N_TYP_BAUL_NUTZ), by the first placeholder each fills: the groups
    // of types the report counts.
    static QList<std::pair<QString, QStringList>> Typbedingungen();
    // The report: the path written, empty when none (an incomplete period
    // is reported, missing contact data asked for, a period without sales
    // writes none and says so).
    static QString Erzeuge_RTF_Dokument_Staedtetag(TTexterzeugung &t, TDM_Datenbanken &dm, const Kriterien &k,
                                                   const QString &dialogpfad);
};

} // namespace qz::documents
