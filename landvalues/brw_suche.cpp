/*
 * Turns the typed search texts into SQL predicates and builds the select statement around them.
 * The table kKriterien drives the work: a text's position picks its row, and the row's converter
 * decides how Bedingung writes the predicate. BRW_Suchbedingungen collects the predicates in table
 * order and BRW_Suchanweisung sets them between the fixed column list and the sort order. Nothing
 * is kept between calls.
 */
#include "landvalues/brw_suche.h"

#include "core/qzexception.h"
#include "platform/text/dateformat.h"
#include "search/criteria/suchkriterien.h"

#include <QDate>

namespace {

using W = BRW_Wandler;
using L = BRW_Schluesselliste;

// The order is a contract with the callers of BRW_Suchbedingungen: text i belongs to row i, so
// inserting or moving a row shifts the meaning of the texts after it. A row with W::Schluessel
// must also name its list, since the default is Keine. Two rows may share a list, as BASITUATION
// and BA_ZUSTAND_BEITRAEGE do.
const BRW_Kriterium kKriterien[] = {
    {"SE_Zone", "BRW-Nr:", "ZONE", W::Text},
    {"SE_Gemarkungsschluessel", "Gemarkungsschlüssel:", "GEMARKUNGSSCHLUESSEL", W::Text},
    {"SE_Gemeinde", "Gemeinde", "GEMEINDE", W::Text},
    {"SE_Zonenbezeichnung", "Zonenbezeichnung", "ZONENBEZEICHNUNG", W::Text},
    {"SE_Wert", "Wert:", "WERT", W::Zahl},
    {"SE_Stichtag", "Stichtag:", "STICHTAG", W::Stichtag},
    {"SE_Entwicklungsstufe", "Entwicklungsstufe:", "ENTWICKLUNGSSTUFE", W::Schluessel, L::Entwicklungsstufe},
    {"SE_Art", "Art der (baul.) Nutzg.:", "ART", W::Schluessel, L::Art},
    {"SE_Art_Erg", "Ergänzung zur Art der Nutzg.:", "ART_ERG", W::Schluessel, L::Art_Erg},
    {"SE_Vollgeschosse", "Vollgeschosse:", "BAUW_VOLLGESCHOSSE", W::Ganzzahl},
    {"SE_Flaeche", "Fläche:", "FLAECHE", W::Ganzzahl},
    {"SE_Tiefe", "Tiefe:", "TIEFE", W::Ganzzahl},
    {"SE_Breite", "Breite:", "BREITE", W::Ganzzahl},
    {"SE_Basituation", "br-Zustand:", "BASITUATION", W::Schluessel, L::Beitrag},
    {"SE_Bauweise", "Bauweise:", "BAUWEISE", W::Schluessel, L::Bauweise},
    {"SE_Ba_Zustand_Beitraege", "damit ist br-Zustand:", "BA_ZUSTAND_BEITRAEGE", W::Schluessel, L::Beitrag},
    {"SE_Wertzahl", "Wertzahl:", "WERTZAHL", W::Ganzzahl},
    {"SE_GK_H", "GK-Hoch", "GK_H", W::Zahl},
    {"SE_GK_R", "GK-Rechts", "GK_R", W::Zahl},
    {"SE_Verfahrensgrund", "Verfahrensgrund/-zustand:", "VERFAHRENSGRUND", W::Text},
    {"SE_Lagequalitaet", "Lagequalität:", "LAGEQUALITAET", W::Text},
    {"SE_Bodenpreisindex_Gebiet", "Bodenpreisindex-Gebiet:", "BODENPREISINDEX_GEBIET", W::Text},
    {"SE_Gebietsgliederung", "Gebietsgliederung:", "GEBIETSGLIEDERUNG", W::Text},
    {"SE_Sonstige", "Sonstige:", "SONSTIGE", W::Text},
    {"SE_Beitraege", "nicht enthaltene Beiträge", "BEITRAEGE", W::Zahl},
    {"SE_Erschlverhaeltnisse", "Erschließungsverhältnisse:", "ERSCHLVERHAELTNISSE", W::Text},
    {"SE_Aufwuchs", "Aufwuchs:", "AUFWUCHS", W::Text},
    {"SE_Gueteklasse", "Güteklasse:", "GUETEKLASSE", W::Text},
    {"SE_Haengigkeit", "Hängigkeit:", "HAENGIGKEIT", W::Text},
    {"SE_Mass_Text", "Maß der baul. Nutzg.:", "MASS_TEXT", W::Schluessel, L::Mass},
    {"SE_Mass_Text_2", "Maß der baul. Nutzg.:", "MASS_TEXT_2", W::Schluessel, L::Mass},
    {"SE_Mass_Fakt", "Wert des 1. Maßes:", "MASS_FAKT", W::Zahl},
    {"SE_Mass_Fakt_2", "Wert des 2. Maßes:", "MASS_FAKT_2", W::Zahl},
    {"SE_BW_GS_Nachbar", "Bauweise/Gebäudestellung zur Nachbarbebauung:", "BW_GS_NACHBAR", W::Schluessel, L::BW_GS},
};

// Builds the predicate of one criterion. A text that cannot be converted leaves by exception, so
// the caller gets no partial set of predicates.
QString Bedingung(const BRW_Kriterium &k, const QString &text,
                  const std::function<const BRW_Namen_Schluessel &(BRW_Schluesselliste)> &listen, int hauptversion)
{
    // The column is qualified with the table name, so the statement must select from
    // N_BODENRICHTWERTE without an alias.
    const QString spalte = QStringLiteral("N_BODENRICHTWERTE.") + QString::fromLatin1(k.spalte);
    switch (k.wandler) {
    case W::Text: {
        const QString b = Suchtext_zu_SQL_String(spalte, text);
        // The collation is added only for a main version above 1; an older server gets the
        // predicate unchanged.
        return hauptversion > 1 ? SQL_Like_Collate_Einfuegen(b) : b;
    }
    case W::Zahl: return Suchtext_zu_SQL_Float(spalte, text);
    case W::Ganzzahl: return Suchtext_zu_SQL_Integer(spalte, text);
    case W::Stichtag: {
        // The whole text must be one date, so the criteria language's operators are not available
        // here. The date is searched as an integer because STICHTAG holds day numbers: 01.01.1900
        // becomes the text "2".
        QDate datum;
        if (!qz::text::strToDate(text, datum))
            throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text));
        return Suchtext_zu_SQL_Integer(spalte, QString::number(QDate(1899, 12, 30).daysTo(datum)));
    }
    case W::Schluessel: {
        // Only a reference is held, so the list returned by the callback must outlive the
        // conversion. Namen and Schluessel must run in parallel, because a name is translated to
        // the key at its position.
        const BRW_Namen_Schluessel &l = listen(k.liste);
        return Suchtext_zu_SQL_Schluessel(spalte, text, l.Namen, l.Schluessel);
    }
    }
    // Reached only for a value outside the enumeration, since each case above returns or throws.
    return {};
}

} // namespace

std::span<const BRW_Kriterium> BRW_Kriterien()
{
    // The span refers to a static array and stays valid for the life of the program.
    return kKriterien;
}

QStringList BRW_Suchbedingungen(const QStringList &Texte,
                                const std::function<const BRW_Namen_Schluessel &(BRW_Schluesselliste)> &Listen,
                                int Server_Hauptversion)
{
    QStringList bedingungen;
    const std::span<const BRW_Kriterium> kriterien = BRW_Kriterien();
    // The shorter of the two lists sets the end: missing texts count as not entered, surplus ones
    // are ignored.
    for (size_t i = 0; i < kriterien.size() && i < static_cast<size_t>(Texte.size()); ++i) {
        const QString &text = Texte.at(static_cast<int>(i));
        // Only a text of length zero is skipped; one of blanks still goes to its converter.
        if (!text.isEmpty())
            bedingungen << Bedingung(kriterien[i], text, Listen, Server_Hauptversion);
    }
    return bedingungen;
}

QStringList BRW_Suchanweisung(const QStringList &Bedingungen)
{
    QStringList sql {
        QStringLiteral("select ART, AUFWUCHS, BASITUATION, BAUWEISE, BAUW_VOLLGESCHOSSE, BA_ZUSTAND_BEITRAEGE, "
                       "BEITRAEGE, BREITE, ENTWICKLUNGSSTUFE, ERSCHLVERHAELTNISSE, FLAECHE, GEMARKUNGSSCHLUESSEL, "
                       "GK_H, GK_R, GUETEKLASSE, HAENGIGKEIT, MASS_FAKT, MASS_FAKT_2,"),
        QStringLiteral(" MASS_TEXT, MASS_TEXT_2, SONSTIGE, STICHTAG, TIEFE, VERFAHRENSGRUND, WERT, WERTZAHL, ZONE, "
                       "LAGEQUALITAET, BODENPREISINDEX_GEBIET, GEBIETSGLIEDERUNG,ZONENBEZEICHNUNG,GEMEINDE, "
                       "BW_GS_NACHBAR, ART_ERG"),
        QStringLiteral(" from N_BODENRICHTWERTE")};
    // Without predicates the WHERE line is left out and the whole table is listed. Two predicates
    // give eight lines: three for the select, then WHERE, the first predicate, AND, the second,
    // and ORDER BY. AND carries no blanks of its own, so the lines must be joined with white
    // space.
    if (!Bedingungen.isEmpty()) {
        sql << QStringLiteral(" WHERE ");
        for (int i = 0; i < Bedingungen.size(); ++i) {
            if (i > 0)
                sql << QStringLiteral("AND");
            sql << Bedingungen.at(i);
        }
    }
    sql << QStringLiteral(" ORDER BY ZONE, STICHTAG");
    return sql;
}
