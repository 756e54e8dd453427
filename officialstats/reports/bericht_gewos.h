#pragma once

// The turnover report to GEWOS ("Mitteilung_GEWOS.rtf"): sales, areas and
// money of building land, developing land, built-up plots and flats in a
// period of registration years or contract dates.

#include "documents/tauschobjekt.h"
#include "officialstats/tdm_statistiken.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class TDM_Datenbanken;

namespace qz::documents {

class TTexterzeugung;

class Bericht_GEWOS
{
public:
    struct Kriterien {
        QString Geschaeftsjahr;
        QString Reg_Jahr_Von, Reg_Jahr_Bis;
        QDate Von, Bis; // invalid: empty
        QString PLZ;
        bool Geeignet_Ja_Bedingt = true;
        QStringList Bemerkungen;
    };
    struct Lauf {
        Statistikzeitraum Zeitraum;
        bool Mit_PLZ = false;
        int PLZ = 0;
    };

    // Checks the criteria; after a failure the clerk has seen the message.
    static std::optional<Lauf> Pruefen(const Kriterien &k);
    // The 58 pairs in the order the engine applies them; `gezaehlt` takes
    // the number of contracts of the period ("@A2@").
    static Tauschliste Paare(TDM_Statistiken &st, const Kriterien &k, const Lauf &l, int kennung,
                             const Tauschliste &auswahl, const Tauschliste &standard, int *gezaehlt = nullptr);
    // The lines of the SQL each turnover block appends on the building-use
    // type (keys of N_TYP_BAUL_NUTZ), by the first placeholder the block
    // fills: the groups of types the report counts.
    static QList<std::pair<QString, QStringList>> Typbedingungen();
    // The report: the path written, empty when none (a period without
    // contracts writes none and says so).
    static QString Erzeuge_RTF_Dokument_GEWOS(TTexterzeugung &t, TDM_Datenbanken &dm, const Kriterien &k,
                                              const QString &dialogpfad);
};

} // namespace qz::documents
