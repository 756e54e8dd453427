// The key texts of the web edition that the mapping makes of stored codes
// before the record setters translate them further.
#include "webexport/tdm_zkps_export.h"
#include "webexport/zkps_hilfen.h"

#include "platform/data/query.h"

#include <utility>

namespace qz::webexport {

namespace {

using Paar = std::pair<const char *, const char *>;

// The first pair whose key equals the text gives the result.
QString Nachschlagen(std::initializer_list<Paar> tabelle, const QString &text, const QString &sonst = {})
{
    // The comparison covers the whole text and respects case and spaces, so a stored text must
    // match its key exactly. Keys are read as UTF-8 because many hold umlauts.
    for (const auto &[schluessel, wert] : tabelle)
        if (text == QString::fromUtf8(schluessel))
            return QString::fromUtf8(wert);
    // Without a given fallback an unknown text becomes empty; callers that want to keep it pass it
    // in themselves.
    return sonst;
}

// Land uses of the land-use plan by their abbreviation.
const std::initializer_list<Paar> kBaugebiete = {
    {"w", "Wohnbauflächen (W)"},           {"ws", "Kleinsiedlungsgebiete (WS)"}, {"wr", "reine Wohngebiete (WR)"},
    {"wa", "allgemeine Wohngebiete (WA)"}, {"wb", "besondere Wohngebiete (WB)"}, {"md", "Dorfgebiete (MD)"},
    {"mi", "Mischgebiete (MI)"},           {"mk", "Kerngebiete (MK)"},           {"g", "gewerbliche Bauflächen (G)"},
    {"ge", "Gewerbegebiete (GE)"},         {"gi", "Industriegebiete (GI)"},      {"se", "Sonderbauflächen (S)"},
    {"so", "Sondergebiete (SO)"},          {"sn", "Sondernutzungsflächen (SN)"},
};

// The NHK 2010 catalogue: building types of detached and two-family houses
// (two digits) and the types of the other use groups by building kind.
const std::initializer_list<Paar> kEFHTypen = {
    {"KG, EG, ausg. DG", "01"},
    {"KG, EG, n. ausg. DG", "02"},
    {"KG, EG, FD o. flach geneigtes Dach", "03"},
    {"KG, EG, OG, ausg. DG", "11"},
    {"KG, EG, OG, n. ausg. DG", "12"},
    {"KG, EG, OG, FD o. flach geneigtes Dach", "13"},
    {"EG, n. unterkellert, ausg. DG", "21"},
    {"EG, n. unterkellert, n. ausg. DG", "22"},
    {"EG, n. unterkellert, FD o. flach geneigtes Dach", "23"},
    {"EG, OG, n. unterkellert, ausg. DG", "31"},
    {"EG, OG, n. unterkellert, n. ausg. DG", "32"},
    {"EG, OG, n. unterkellert, FD o. flach geneigtes Dach", "33"},
};
// The digit forms the first part of the type number. "freistehend" must stay the first entry,
// because Ist_Freistehende_Art takes its name from there.
const std::initializer_list<Paar> kEFHArten = {
    {"freistehend", "1"}, {"Doppel- und Reihenendhäuser", "2"}, {"Reihenmittelhäuser", "3"}};
// The keys are compared as whole texts and are all different, so their order, such as 5.3 before
// 5.1, has no effect. The key is also printed behind its number in the exported type.
const std::initializer_list<Paar> kNHKArten = {
    {"Mehrfamilienhäuser mit bis zu 6 WE", "4.1"},
    {"Mehrfamilienhäuser mit 7 bis 20 WE", "4.2"},
    {"Mehrfamilienhäuser mit mehr als 20 WE", "4.3"},
    {"Banken und Geschäftshäuser ohne Wohnen", "5.3"},
    {"Wohnhäuser mit Mischnutzung (25% gewerblicher Anteil)", "5.1"},
    {"Banken und Geschäftshäuser mit Wohnen (75 - 80% gewerblicher Anteil)", "5.2"},
    {"Bürogebäude, Massivbau", "6.1"},
    {"Bürogebäude, Stahlbetonskelettbau", "6.2"},
    {"Gemeindezentren", "7.1"},
    {"Saalbauten/ Veranstaltungsgebäude", "7.2"},
    {"Kindergärten", "8.1"},
    {"Allgemeinbildende Schulen, Berufsbildende Schulen", "8.2"},
    {"Sonderschulen", "8.3"},
    {"Wohnheime/ Internate", "9.1"},
    {"Alten-/ Pflegeheime", "9.2"},
    {"Krankenhäuser/ Kliniken", "10.1"},
    {"Tageskliniken/ Ärztehäuser", "10.2"},
    {"Hotels", "11.1"},
    {"Sporthallen (Einfeldhallen)", "12.1"},
    {"Sporthallen (Dreifeldhallen/ Mehrzweckhallen)", "12.2"},
    {"Tennishallen", "12.3"},
    {"Freizeitbäder/ Heilbäder", "12.4"},
    {"Verbrauchermärkte", "13.1"},
    {"Kauf-/ Warenhäuser", "13.2"},
    {"Autohäuser ohne Werkstatt", "13.3"},
    {"Einzelgaragen/ Mehrfachgaragen", "14.1"},
    {"Hochgaragen", "14.2"},
    {"Tiefgaragen", "14.3"},
    {"Nutzfahrzeuggaragen", "14.4"},
    {"Betriebs-/ Werkstätten, eingeschossig", "15.1"},
    {"Betriebs-/ Werkstätten, mehrgeschossig ohne Hallenanteil", "15.2"},
    {"Betriebs-/ Werkstätten, mehrgeschossig, hoher Hallenanteil", "15.3"},
    {"Industrielle Produktionsgebäude, Massivbauweise", "15.4"},
    {"Industrielle Produktionsgebäude, überwiegend Skelettbauweise", "15.5"},
    {"Lagergebäude ohne Mischnutzung, Kaltlager", "16.1"},
    {"Lagergebäude mit bis zu 25% Mischnutzung", "16.2"},
    {"Lagergebäude mit mehr als 25% Mischnutzung", "16.3"},
    {"Museen", "17.1"},
    {"Theater", "17.2"},
    {"Sakralbauten", "17.3"},
    {"Friedhofsgebäude", "17.4"},
    {"Reithallen", "18.1.1"},
    {"Pferdeställe", "18.1.2"},
    {"Kälberställe", "18.2.1"},
    {"Rinderställe Jungvieh-/ Mastbullen-/ Milchviehställe ohne Melkstand und Warteraum", "18.2.2"},
    {"Milchviehställe, mit Melkstand und Milchlager", "18.2.3"},
    {"Melkhäuser, mit Milchlager und Nebenräumen als Einzelgebäude ohne Warteraum und Selektion", "18.2.4"},
    {"Ferkelaufzuchtställe", "18.3.1"},
    {"Mastschweineställe", "18.3.2"},
    {"Zuchtschweineställe, Deck-/ Warte-/ Abferkelbereich", "18.3.3"},
    {"Abferkelstall, als Einzelgebäude", "18.3.4"},
    {"Mastgeflügel, Bodenhaltung, Hähnchen, Puten, Gänse", "18.4.1"},
    {"Legehennen, Bodenhaltung", "18.4.2"},
    {"Legehennen, Volierenhaltung", "18.4.3"},
    {"Legehennen, Kleingruppenhaltung, ausgestalteter Käfig", "18.4.4"},
    {"Landwirtschaftliche Mehrzweckhallen", "18.5.1"},
};

} // namespace

// --- the pure tables ------------------------------------------------------------------------------------

QString TDM_ZKPS_Export::Art_baulicher_Nutzung(const QString &bez, int teilmarkt)
{
    // The table keys are in lower case, so the code is lowered for the search only; an unknown
    // code is returned in its own spelling.
    const QString klein = bez.toLower();
    if (teilmarkt == 3 || teilmarkt == 10)
        return Nachschlagen(kBaugebiete, klein, bez);
    if (teilmarkt == 4 || teilmarkt == 14) {
        // These codes are gathered under one text before the table is asked. In Teilmarkt 3 or 10
        // the code "f" would instead come back unchanged, as the table does not hold it.
        if (Eines_von(klein, {"lw", "a", "gr", "sk", "f", "sn"}))
            return QStringLiteral("Sondernutzungsflächen (SN)");
        return Nachschlagen(kBaugebiete, klein, bez);
    }
    // In every other Teilmarkt the text passes through untouched: "WA" stays "WA" here but becomes
    // "allgemeine Wohngebiete (WA)" in Teilmarkt 3.
    return bez;
}

// The type is tested against two lists and then a table, and a type found in none of them gives an
// empty text. The building method matters only for the second list.
QString TDM_ZKPS_Export::Wertrelevante_Nutzung(const QString &bez, const QString &bauweise)
{
    if (Eines_von(bez,
                  {"individuelle Bauweise", "Reihenhaus (Einfamilienhaus)", "Reihenendhaus (Einfamilienhaus)",
                   "Doppelhaushälfte (Einfamilienhaus)", "Einfamilienhaus (freistehend)", "Zweifamilienhaus", "Villa"}))
        return QStringLiteral("individueller Wohnungsbau");
    // Only the code "1" counts as open; any other code, an empty one included, gives the closed
    // form.
    if (Eines_von(bez, {"Geschosswohnungsbau (ETW)", "Geschosswohnungsbau (Mietwohnungen)",
                        "Mehrfamilienhaus (Eigentumswohnungen)", "Mehrfamilienhaus (Mietwohnungen)"}))
        return bauweise == QLatin1String("1") ? QStringLiteral("Geschosswohnungsbau offen")
                                              : QStringLiteral("Geschosswohnungsbau geschlossen");
    // Both mixed uses share one text, so the export no longer shows which use prevails.
    return Nachschlagen({{"gemischte Nutzung (überw. Wohnen)", "Wohn- und Geschäftsnutzung"},
                         {"gemischte Nutzung (überw. Gewerbe)", "Wohn- und Geschäftsnutzung"},
                         {"Handel", "Einzelhandelsbebauung"},
                         {"Gewerbe", "Gewerbebebauung"},
                         {"Industrie", "Industriebebauung"}},
                        bez);
}

// Dachform and Dachausbau receive the same looked-up text and each picks out only its own entries.
// "Flachdach" fills the roof form and leaves the attic state empty, and "ausg. DG" does the
// reverse.
QString TDM_ZKPS_Export::Dachform(const QString &bez)
{
    return Nachschlagen({{"Flachdach", "Flachdach"}, {"flach gen. Dach", "flach geneigtes Dach"}}, bez);
}

QString TDM_ZKPS_Export::Dachausbau(const QString &bez)
{
    // The exact comparison matters here, because "ausg. DG" is also contained in the other two
    // keys.
    return Nachschlagen({{"n. ausg. DG", "nicht ausgebaut nicht nutzbar"},
                         {"tlw. ausg. DG", "teilweise ausgebaut"},
                         {"ausg. DG", "ausgebaut nutzbar"}},
                        bez);
}

QString TDM_ZKPS_Export::Erschliessungsdetail(const QString &bez)
{
    return Nachschlagen({{"ja", "voll ausgebaut"}, {"teilweise", "teilweise ausgebaut"}, {"nein", "nicht ausgebaut"}},
                        bez);
}

// Splits at the first slash, as Ermittle_Urkundenjahr does, so the two parts fit together:
// "123/2019" gives "123" here and "2019" there.
QString TDM_ZKPS_Export::Ermittle_Urkundennummer(const QString &urkundennr)
{
    const qsizetype i = urkundennr.indexOf(QLatin1Char('/'));
    // A text without a slash is taken as the number alone.
    return i < 0 ? urkundennr : urkundennr.left(i);
}

QString TDM_ZKPS_Export::Ermittle_Urkundenjahr(const QString &urkundennr)
{
    const qsizetype i = urkundennr.indexOf(QLatin1Char('/'));
    // Everything behind the first slash is returned, further slashes included; without a slash
    // there is no year and the result is empty.
    return i < 0 ? QString() : urkundennr.mid(i + 1);
}

// Any text but "0" and "1" gives an empty result instead of false, so callers can tell an unset
// flag from a negative one. Schreibe_NHK2010 relies on this when it picks the share of the first
// type.
QString TDM_ZKPS_Export::Ermittle_Wahrheitswert(const QString &text)
{
    if (text == QLatin1String("0"))
        return QStringLiteral("false");
    if (text == QLatin1String("1"))
        return QStringLiteral("true");
    return {};
}

// One- and two-family houses get a number made of kind and type, all other use groups one that
// depends on the kind alone. The readable text follows after a space.
QString TDM_ZKPS_Export::Ermittle_NHK2010_Typ(const QString &gebaeudetyp, const QString &gebaeudeart,
                                              const QString &nutzungsgruppe)
{
    if (nutzungsgruppe == QStringLiteral("Ein- und Zweifamilienhäuser")) {
        const QString art = Nachschlagen(kEFHArten, gebaeudeart);
        const QString typ = Nachschlagen(kEFHTypen, gebaeudetyp);
        // Both halves must be known, since a number with only one of them would name no type.
        if (art.isEmpty() || typ.isEmpty())
            return {};
        // The kind "freistehend" with the type "KG, EG, ausg. DG" gives "1.01 KG, EG, ausg. DG".
        return art + QLatin1Char('.') + typ + QLatin1Char(' ') + gebaeudetyp;
    }
    // The building type is not used here: "Hotels" gives "11.1 Hotels" whatever the type says.
    const QString nummer = Nachschlagen(kNHKArten, gebaeudeart);
    return nummer.isEmpty() ? QString() : nummer + QLatin1Char(' ') + gebaeudeart;
}

// --- look-ups on the contract's rows ---------------------------------------------------------------------

QString TDM_ZKPS_Export::Ermittle_Art_baulicher_Nutzung()
{
    // Objektart decides which column holds the code. The code is turned into its text first, and
    // the overload with two parameters then translates that text for the Teilmarkt.
    const QString code = Objektart == 4 ? Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("BR_ART"))
                                        : Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("BAUW_ART_NUTZUNG"));
    return Art_baulicher_Nutzung(Lese_Nachschlagewert(QStringLiteral("N_ART_BAUL_NUTZ"), code), Teilmarkt);
}

QString TDM_ZKPS_Export::Ermittle_Vermietungssituation()
{
    return Lese_Nachschlagewert(QStringLiteral("N_VERMIETUNGSSITUATION"),
                                Text(*IBQuery_Gebaeude, QStringLiteral("VERMIETUNGSSITUATION")));
}

QString TDM_ZKPS_Export::Ermittle_Wertrelevante_Nutzung()
{
    const data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    // The type is passed as looked-up text but the building method as its raw code, because
    // Wertrelevante_Nutzung compares it with "1".
    return Wertrelevante_Nutzung(
        Lese_Nachschlagewert(QStringLiteral("N_TYP_BAUL_NUTZ"), Text(land, QStringLiteral("BAUW_TYP"))),
        Text(land, QStringLiteral("BAUWEISE")));
}

QString TDM_ZKPS_Export::Ermittle_Energiebedarf_nach()
{
    return Lese_Nachschlagewert(QStringLiteral("N_ENERGIEBEDARF_NACH"),
                                Text(*IBQuery_Gebaeude, QStringLiteral("ENERGIEBEDARF_NACH")));
}

QString TDM_ZKPS_Export::Ermittle_Dachform()
{
    // Reads the same column and look-up table as Ermittle_Dachausbau, so a change to either has to
    // be checked against both.
    return Dachform(Lese_Nachschlagewert(QStringLiteral("N_DACHFORM_AUSBAU"),
                                         Text(*IBQuery_Gebaeude, QStringLiteral("DACHFORM_AUSBAU"))));
}

QString TDM_ZKPS_Export::Ermittle_Dachausbau()
{
    return Dachausbau(Lese_Nachschlagewert(QStringLiteral("N_DACHFORM_AUSBAU"),
                                           Text(*IBQuery_Gebaeude, QStringLiteral("DACHFORM_AUSBAU"))));
}

QString TDM_ZKPS_Export::Ermittle_Erschliessungsbeitrag()
{
    return Lese_Nachschlagewert(QStringLiteral("N_ERSCHL_BEITRAG"),
                                Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("ERSCHL_BEITRAG")));
}

QString TDM_ZKPS_Export::Ermittle_Abgabensituation(int teilmarkt)
{
    // The parameter decides here, not the member Teilmarkt, so the caller can ask for either
    // column.
    const QString spalte = teilmarkt == 9 ? QStringLiteral("BR_BASITUATION") : QStringLiteral("BRW_BASITUATION");
    // The codes share their look-up table with Ermittle_Erschliessungsbeitrag; only the column
    // differs.
    return Lese_Nachschlagewert(QStringLiteral("N_ERSCHL_BEITRAG"), Text(*IBQuery_UnbebautesBaureifesLand, spalte));
}

QString TDM_ZKPS_Export::Ermittle_Gemeinbedarf()
{
    return Lese_Nachschlagewert(QStringLiteral("N_GEMEINBEDARF_1"),
                                Text(*IBQuery_Vertragsdaten, QStringLiteral("GEMEINBEDARF_FELD_1")));
}

QString TDM_ZKPS_Export::Ermittle_Erschliessungsdetail(const QString &code)
{
    // The code comes from the caller, so one method can serve several columns. It is looked up
    // first and then reworded, and a text other than ja, teilweise or nein ends up empty.
    return Erschliessungsdetail(Lese_Nachschlagewert(QStringLiteral("N_ERSCHL_DETAILS"), code));
}

bool TDM_ZKPS_Export::Ist_Freistehende_Art(const QString &gebaeudeart)
{
    // the kind the examples and the delivered NHK 2010 lists name, and the
    // name of the open building method it was known by before
    return gebaeudeart == QString::fromUtf8(kEFHArten.begin()->first) || gebaeudeart == QLatin1String("offen");
}

// Two sources are weighed, the type of building use and the building kind of the NHK 2010 row. For
// a two-family house only the kind counts, for all other types the detached kind is tested first
// and the type decides after that.
QString TDM_ZKPS_Export::Ermittle_Anbauweise(bool hauptgebaeude)
{
    const QString t = Lese_Nachschlagewert(QStringLiteral("N_TYP_BAUL_NUTZ"),
                                           Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("BAUW_TYP")));
    const QString gebaeudeart = Text(Open_NHK_2010(), QStringLiteral("GEBAEUDEART"));
    if (t.toLower() != QLatin1String("zweifamilienhaus")) {
        // A type that names both the middle and the end house does not count as a middle house.
        const bool mittelhaus =
            t.contains(QLatin1String("Reihenmittelhaus")) && !t.contains(QLatin1String("Reihenendhaus"));
        // The detached kind overrules the type, except for a semi-detached half or a clear middle
        // house, which go on to the table below.
        if (Ist_Freistehende_Art(gebaeudeart) && !t.contains(QStringLiteral("Doppelhaushälfte")) && !mittelhaus)
            return QStringLiteral("freistehend");
        // Types not listed here, such as blocks of flats, give an empty text.
        return Nachschlagen({{"Einfamilienhaus (freistehend)", "freistehend"},
                             {"Doppelhaushälfte (Einfamilienhaus)", "Doppelhaushälfte"},
                             {"Reihenendhaus (Einfamilienhaus)", "Reihenendhaus"},
                             {"Reihenhaus (Einfamilienhaus)", "Reihenmittelhaus"}},
                            t);
    }
    // Only two-family houses reach this point, so the parameter hauptgebaeude has no effect on
    // other types.
    QString ergebnis = m_tabellen.Uebersetze_Schluessel(
        hauptgebaeude ? QStringLiteral("l_anbauweise_hg") : QStringLiteral("l_anbauweise_ng"), gebaeudeart);
    // A kind that the key tables do not translate is passed on as it stands.
    if (ergebnis.trimmed().isEmpty())
        ergebnis = gebaeudeart;
    // Garages have no building form of this sort. Lowering the text first also catches "Garage"
    // with a capital, and compounds such as "Tiefgaragen" match as well.
    if (ergebnis.trimmed().toLower().contains(QLatin1String("garage")))
        return {};
    return ergebnis;
}

} // namespace qz::webexport
