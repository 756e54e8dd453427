// Every set of codes the program counts together, held against the lists it
// ships: the names the delivered lists give the keys of a report's group, a
// delivery's code rule, the market report's rows, the search, the NHK 2010
// catalogue, the web export and the graphics system's import must say what
// the set stands for (a group of one- and two-family houses holds the
// detached one-family house and the two-family house and no weekend plot,
// garage or shop).

#include "gis/tcp/txmlip_grafik.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/tgmb_selektion_helper.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/hpisaetze.h"
#include "officialstats/datml/kaufwertcodes.h"
#include "officialstats/iris/irisspalten.h"
#include "officialstats/reports/bbr_bloecke.h"
#include "officialstats/reports/bericht_gewos.h"
#include "officialstats/reports/bericht_ogaa.h"
#include "officialstats/reports/bericht_staedtetag.h"
#include "officialstats/stateoffices/landesamtcodes.h"
#include "officialstats/stateoffices/landesamtvertrag.h"
#include "schema/referenzdaten.h"
#include "schema/startlisten.h"
#include "search/engine/freieselektion_zeilen.h"
#include "webexport/tdm_zkps_export.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

using namespace qz;
using qz::webexport::TDM_ZKPS_Export;

namespace {

// The rows of a delivered list: key -> name.
QMap<int, QString> Liste(const char *tabelle)
{
    // QMap keeps the keys in ascending order, which every loop over a list below inherits. Reading
    // a missing key with value() gives an empty name, so a check against a name fails instead of
    // stopping the run.
    QMap<int, QString> l;
    const std::vector<QStringList> zeilen =
        schema::Startliste_Zeilen(schema::DatabaseKind::Main, QLatin1String(tabelle));
    // Row 0 is passed over, so its texts do not become an entry; a list with no row or just that
    // one gives an empty map. Should two rows carry the same key, the later name replaces the
    // earlier one, and a first column that is not a number would land on key 0.
    for (size_t i = 1; i < zeilen.size(); ++i)
        l.insert(zeilen[i].value(0).toInt(), zeilen[i].value(1));
    return l;
}

// The list is read at the first call and kept for the whole run, so the many lookups below do not
// read it again and the returned reference stays valid.
const QMap<int, QString> &Typen()
{
    static const QMap<int, QString> l = Liste("N_TYP_BAUL_NUTZ");
    return l;
}

// The keys an SQL condition names on a column ("IN (2, 3)" or "= 2"), and
// whether it takes every other key.
struct cmBedingung {
    // In the order they are found, repeats included; no key found leaves the list empty.
    QList<int> schluessel;
    // True turns the meaning of the keys round: the condition then takes the types that are not
    // listed.
    bool ausser = false;
};

// Collects the keys from every line of a condition, as the reports keep their SQL as a list of
// lines. "U.BAUW_TYP IN (2, 3)" on one line and "BAUW_TYP = 5" on another give 2, 3, 5. The
// default column is the type of building use.
cmBedingung cmLesen(const QStringList &zeilen, const QString &spalte = QStringLiteral("BAUW_TYP"))
{
    cmBedingung b;
    // Group 1 takes the inside of an IN list, group 2 the single number after "=". The column name
    // is not anchored, so an alias such as "U." may stand before it. IN or "=" must follow the
    // column directly, apart from spaces.
    const QRegularExpression liste(QStringLiteral("%1\\s*(?:IN\\s*\\(([\\d,\\s]+)\\)|=\\s*(\\d+))").arg(spalte),
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString &z : zeilen) {
        for (auto it = liste.globalMatch(z); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // One of the two groups has matched and the other is empty. "IN (2, 3)" leaves "2, 3",
            // which splits into "2" and " 3" and is trimmed to 2 and 3; "= 2" passes through the
            // same split as a single number.
            const QString zahlen = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            for (const QString &n : zahlen.split(u',', Qt::SkipEmptyParts))
                b.schluessel << n.trimmed().toInt();
        }
        // Each line is searched by itself, so NOT, the bracket and the column have to stand on the
        // same line, as in "NOT (U.BAUW_TYP IN (8))". One such line marks the whole condition;
        // later lines cannot take the mark back.
        b.ausser = b.ausser || z.contains(QRegularExpression(QStringLiteral("NOT\\s*\\(\\s*U?\\.?%1").arg(spalte)));
    }
    return b;
}

// What the names of a set's keys may say, and the names it must hold.
struct cmBedeutung {
    // Appears in the failure messages and takes no part in the check.
    const char *name;
    // Searched with match(), which also finds parts of a name. The anchors inside the pattern make
    // it cover the full name where that is meant.
    QString erlaubt; // a pattern every name of the set matches
    // Plain names compared for equality, not patterns; each must belong to a key of the set.
    QStringList pflicht;
};

// Each alternative carries its own ^ and $, because "|" binds more loosely than the anchors. With
// a single pair around the whole, the middle names would match anywhere in a text. The brackets
// are escaped because they belong to the delivered names.
const QString kHaus =
    QStringLiteral("^(Reihenhaus|Reihenendhaus|Doppelhaushälfte) \\(Einfamilienhaus\\)$|^Einfamilienhaus "
                   "\\(freistehend\\)$|^Zweifamilienhaus$|^individuelle Bauweise$");
const QString kPlatz = QStringLiteral("^Wohnbaugrundstück$");
const QString kFreizeit = QStringLiteral("^Wochenend-, Ferienhausgrundstück$");
const QString kDrei = QStringLiteral("^Dreifamilienhaus$");
// Left open after the bracket, so that every variant passes, for example "Mehrfamilienhaus
// (Mietwohnungen)".
const QString kMehr = QStringLiteral("^Mehrfamilienhaus \\(|^Geschosswohnungsbau \\(");
// The two kinds of mixed use have separate patterns because the sets divide them: mainly
// residential goes with housing, mainly commercial with trade and offices.
const QString kMischW = QStringLiteral("^gemischte Nutzung \\(überw\\. Wohnen\\)$");
const QString kMischG = QStringLiteral("^gemischte Nutzung \\(überw\\. Gewerbe\\)$");
const QString kBuero = QStringLiteral("^(Handel|Büro/Verwaltung)$");
const QString kGewerbe = QStringLiteral("^(Gewerbe|Lager|Industrie|Produktion)$");
// A plain name for comparing with ==, hence no escaped brackets. Used as a pattern, its brackets
// would form a group and it would no longer match the name.
const QString kEfh = QStringLiteral("Einfamilienhaus (freistehend)");
const QString kZfh = QStringLiteral("Zweifamilienhaus");

// Joins patterns into one alternation. No extra brackets are needed, because the parts passed in
// bring their own anchors: kPlatz and kFreizeit become "^Wohnbaugrundstück$|^Wochenend-,
// Ferienhausgrundstück$".
QString oder(std::initializer_list<QString> teile)
{
    return QStringList(teile).join(u'|');
}

// The meanings are built from the patterns above when the program starts, in the order they are
// written here. They must stay below kHaus and the others, or they would copy strings that are not
// yet filled.
const cmBedeutung kEZFH {"Ein- und Zweifamilienhäuser", oder({kHaus, kPlatz}), {kEfh, kZfh}};
// Takes the weekend plot in place of the residential building plot: a set holding
// "Wohnbaugrundstück" fails here, while it passes kEZFH.
const cmBedeutung kEZFH_Freizeit {
    "Ein- und Zweifamilienhäuser mit Wochenendhäusern", oder({kHaus, kFreizeit}), {kEfh, kZfh}};
const cmBedeutung kFreistehend {"freistehende Ein- und Zweifamilienhäuser",
                                QStringLiteral("^Einfamilienhaus \\(freistehend\\)$|^Zweifamilienhaus$"),
                                {kEfh, kZfh}};
const cmBedeutung kReiheDoppel {"Reihen- und Doppelhäuser",
                                QStringLiteral("^(Reihenhaus|Reihenendhaus|Doppelhaushälfte) \\(Einfamilienhaus\\)$"),
                                {QStringLiteral("Doppelhaushälfte (Einfamilienhaus)")}};
// Narrower than kReiheDoppel: the plain "Reihenhaus" is not allowed, just the end house of a row
// and the semi-detached house.
const cmBedeutung kEndeDoppel {"Reihenend- und Doppelhäuser",
                               QStringLiteral("^(Reihenendhaus|Doppelhaushälfte) \\(Einfamilienhaus\\)$"),
                               {QStringLiteral("Doppelhaushälfte (Einfamilienhaus)")}};
// Adds the three-family house to the houses but leaves out the building plot, so it cannot stand
// in for kEZFH. The three-family house is allowed, not demanded.
const cmBedeutung kIndividuell {"Individueller Wohnungsbau", oder({kHaus, kDrei}), {kEfh, kZfh}};
// The three-family house may be in the set but need not be, as it is missing from the required
// names.
const cmBedeutung kMFH {"Mehrfamilienhäuser und Geschosswohnungsbau",
                        oder({kMehr, kDrei}),
                        {QStringLiteral("Mehrfamilienhaus (Mietwohnungen)")}};
// Same caption as kMFH, but here the key of "Dreifamilienhaus" is an error. The places that use it
// count that house elsewhere or not at all.
const cmBedeutung kMFH_ohne_Drei {
    "Mehrfamilienhäuser und Geschosswohnungsbau", kMehr, {QStringLiteral("Mehrfamilienhaus (Mietwohnungen)")}};
const cmBedeutung kGeschoss {"Geschosswohnungsbau",
                             QStringLiteral("^Geschosswohnungsbau \\("),
                             {QStringLiteral("Geschosswohnungsbau (Mietwohnungen)")}};
const cmBedeutung kMFH_Misch {"Mehrfamilienhäuser und Wohn- und Geschäftshäuser",
                              oder({kMehr, kDrei, kMischW}),
                              {QStringLiteral("Mehrfamilienhaus (Mietwohnungen)")}};
// The weekend plot is left out on purpose of this set; kWohnen_Freizeit below is the same with it.
// The GEWOS check of housing land relies on the difference.
const cmBedeutung kWohnen {"Wohnen",
                           oder({kHaus, kPlatz, kDrei, kMehr, kMischW}),
                           {kEfh, kZfh, QStringLiteral("Mehrfamilienhaus (Mietwohnungen)")}};
const cmBedeutung kWohnen_Freizeit {"Wohnen mit Wochenendhäusern",
                                    oder({kHaus, kPlatz, kDrei, kMehr, kMischW, kFreizeit}),
                                    {kEfh, kZfh, QStringLiteral("Mehrfamilienhaus (Mietwohnungen)")}};
// The widest trade set: offices, shops, production and the mainly commercial mixed use. The sets
// below each take a part of it.
const cmBedeutung kGewerbeAlle {
    "Gewerbe, Handel, Büro", oder({kBuero, kGewerbe, kMischG}), {QStringLiteral("Gewerbe"), QStringLiteral("Handel")}};
const cmBedeutung kBueroGeschaeft {
    "Geschäfts-, Büro-, Verwaltungsgebäude", oder({kBuero, kMischG}), {QStringLiteral("Büro/Verwaltung")}};
// Like kBueroGeschaeft but without any mixed use.
const cmBedeutung kBueroHandel {"Geschäfts- und Bürogebäude", kBuero, {QStringLiteral("Büro/Verwaltung")}};
const cmBedeutung kGewerbeIndustrie {
    "Gewerbe- und Industriegebäude", kGewerbe, {QStringLiteral("Gewerbe"), QStringLiteral("Industrie")}};
// Trade and production together with shops, but without "Büro/Verwaltung", which GEWOS counts in
// another group.
const cmBedeutung kGewerbeHandel {"Gewerbe, Handel, Industrie",
                                  QStringLiteral("^(Gewerbe|Handel|Lager|Industrie|Produktion)$"),
                                  {QStringLiteral("Gewerbe"), QStringLiteral("Industrie")}};
const cmBedeutung kBueroMisch {"Bürogebäude, überwiegend gewerbliche Wohn- und Geschäftshäuser",
                               oder({QStringLiteral("^Büro/Verwaltung$"), kMischG}),
                               {QStringLiteral("Büro/Verwaltung")}};

// Checks the names of the keys of a set against its meaning; a key the list
// does not deliver (an office may add it) is passed over, but none of 21 to
// 23, which the lists never hold.
void cmPruefen(const QString &wo, const QList<int> &schluessel, const cmBedeutung &b)
{
    // The checks below use EXPECT, so one run reports every wrong key of a set and not just the
    // first.
    const QRegularExpression erlaubt(b.erlaubt);
    QStringList namen;
    for (int s : schluessel) {
        // This stands before the lookup because the list does not hold 21 to 23: the next step
        // would pass them over without a word.
        EXPECT_FALSE(s >= 21 && s <= 23) << wo.toStdString() << ": Schlüssel " << s;
        if (!Typen().contains(s))
            continue;
        const QString n = Typen().value(s);
        // Noted even if the pattern then rejects the name, so that a wrong name and a missing one
        // are reported separately.
        namen << n;
        EXPECT_TRUE(erlaubt.match(n).hasMatch())
            << wo.toStdString() << " (" << b.name << "): " << s << " \"" << n.toStdString() << "\"";
    }
    // Catches what the loop above cannot: a set that has lost a key. An empty list of keys passes
    // the loop but fails here, since each meaning above names at least one required name.
    for (const QString &p : b.pflicht)
        EXPECT_TRUE(namen.contains(p)) << wo.toStdString() << " (" << b.name << ") ohne \"" << p.toStdString() << "\"";
}

// The meaning of a report's group by its first placeholder.
struct cmGruppe {
    // Must equal the first part of a pair in the report's conditions, including the @ signs.
    const char *platzhalter;
    // A reference, so it has to be bound to one of the constants above, which last for the whole
    // run, and not to a temporary.
    const cmBedeutung &bedeutung;
};

void cmBericht(const char *bericht, const QList<std::pair<QString, QStringList>> &bedingungen,
               std::initializer_list<cmGruppe> gruppen)
{
    // The check runs both ways: first every expected group must exist in the report and hold the
    // right types, then every group of the report must be expected.
    for (const cmGruppe &g : gruppen) {
        const QString p = QLatin1String(g.platzhalter);
        const auto it =
            std::find_if(bedingungen.begin(), bedingungen.end(), [&p](const auto &b) { return b.first == p; });
        // ASSERT leaves just this function: the remaining groups of this report go unchecked, but
        // the calling test goes on with the next report. It must come before the use of "it",
        // which would otherwise point past the end.
        ASSERT_NE(it, bedingungen.end()) << bericht << " " << g.platzhalter;
        const cmBedingung b = cmLesen(it->second);
        // A negated condition would name the types it leaves out, and checking those against the
        // meaning would say the reverse of what is meant.
        EXPECT_FALSE(b.ausser) << bericht << " " << g.platzhalter;
        cmPruefen(QStringLiteral("%1 %2").arg(QLatin1String(bericht), p), b.schluessel, g.bedeutung);
    }
    // every group of the report is one of those above
    for (const auto &b : bedingungen) {
        // Groups that take "every type but" cannot be held against a list of allowed names. The
        // test that calls this checks them by hand, such as @B1@ of GEWOS and @E1@ of the OGAA
        // report.
        if (cmLesen(b.second).ausser)
            continue;
        // Makes a newly added group fail until somebody gives it a meaning in the table of its
        // report.
        EXPECT_TRUE(std::any_of(gruppen.begin(), gruppen.end(),
                                [&b](const cmGruppe &g) { return b.first == QLatin1String(g.platzhalter); }))
            << bericht << ": Gruppe " << b.first.toStdString() << " ohne Bedeutung";
    }
}

// The keys of the list whose names match a pattern.
QList<int> cmSchluessel(const QString &muster)
{
    // The keys come out in ascending order. Callers take the first with value(0), which gives 0 if
    // no name matches.
    QList<int> s;
    const QRegularExpression r(muster);
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it)
        if (r.match(it.value()).hasMatch())
            s << it.key();
    return s;
}

} // namespace

// The type of building use: its keys 2 to 6 are the houses the single-family
// sheet of Iris.NRW names, 1 is no type, 21 to 23 are no key.
TEST(Codemengen, TypDerBaulichenNutzung)
{
    // Pins the name the checks below rely on: key 1 counts as "no type" in the free selection and
    // in the GEWOS building land.
    EXPECT_EQ(Typen().value(1), QStringLiteral("keine Angabe"));
    for (int s : {21, 22, 23})
        EXPECT_FALSE(Typen().contains(s)) << s;
    // the free selection's "\" is land without a type
    const cmBedingung leer = cmLesen({search::fsBautyp_Leer()});
    // The whole list is compared, so a second key in the condition fails as well as a missing one.
    EXPECT_EQ(leer.schluessel, QList<int> {1});
}

// The reports to the statistics bodies: each group of building-use types
// holds what its subject names.
TEST(Codemengen, BerichteZaehlenWasIhreZeilenNennen)
{
    using documents::Bericht_GEWOS;
    using documents::Bericht_OGAA;
    using documents::Bericht_Staedtetag;
    // The meanings differ where the rows do: a three-family house may count in @F221@ but not in
    // @F331@, and mainly residential mixed use may count in @F241@ but not in @F221@.
    cmBericht("Städtetag", Bericht_Staedtetag::Typbedingungen(),
              {{"@F211@", kEZFH},
               {"@F221@", kMFH},
               {"@F231@", kEZFH},
               {"@F241@", kMFH_Misch},
               {"@F311@", kEndeDoppel},
               {"@F321@", kGeschoss},
               {"@F331@", kMFH_ohne_Drei},
               {"@F411@", kEndeDoppel},
               {"@F421@", kEndeDoppel},
               {"@F461@", kEndeDoppel}});
    // @B28@ may hold the mainly residential mixed use and @B30@ the mainly commercial one, so
    // neither type can be counted in both. Shops belong to @B32@, offices to @B30@. @B1@ is
    // negated and is checked further down.
    cmBericht("GEWOS", Bericht_GEWOS::Typbedingungen(),
              {{"@B4@", kGewerbeAlle},
               {"@B24@", kEZFH},
               {"@B26@", kReiheDoppel},
               {"@B28@", kMFH_Misch},
               {"@B30@", kBueroMisch},
               {"@B32@", kGewerbeHandel}});
    // @B38@ and @D4@ differ in the mainly residential mixed use, which just the second may hold.
    // @C1@ must not contain the building plot, while @B34@ and @D1@ may.
    cmBericht("Obere Gutachterausschuss", Bericht_OGAA::Typbedingungen(),
              {{"@B34@", kEZFH},
               {"@B38@", kMFH},
               {"@B42@", kBueroHandel},
               {"@B46@", kGewerbeIndustrie},
               {"@C1@", kIndividuell},
               {"@D1@", kEZFH},
               {"@D4@", kMFH_Misch},
               {"@D8@", kBueroHandel},
               {"@D11@", kGewerbeIndustrie}});
    // the building land for housing of GEWOS takes every type but trade, the
    // garage, the weekend plot and the other non-residential buildings
    const auto gewos = Bericht_GEWOS::Typbedingungen();
    const auto bauland = std::find_if(gewos.begin(), gewos.end(), [](const auto &b) { return b.first == "@B1@"; });
    ASSERT_NE(bauland, gewos.end());
    const cmBedingung ohne = cmLesen(bauland->second);
    EXPECT_TRUE(ohne.ausser);
    // Land without a type counts as housing land here, so its name is added to the residential
    // ones. The added alternative brings its own anchors.
    const QRegularExpression wohnen(kWohnen.erlaubt + QStringLiteral("|^keine Angabe$"));
    // Compared in both directions for each delivered type: a residential type must not be
    // excluded, and any other must be. For the garage both sides are false; for "Zweifamilienhaus"
    // both are true. A type newly added to the list is therefore checked as well.
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it)
        EXPECT_EQ(!ohne.schluessel.contains(it.key()), wohnen.match(it.value()).hasMatch())
            << "GEWOS @B1@: " << it.key() << " \"" << it.value().toStdString() << "\"";
    // part ownership without garages
    const auto ogaa = Bericht_OGAA::Typbedingungen();
    const auto teil = std::find_if(ogaa.begin(), ogaa.end(), [](const auto &b) { return b.first == "@E1@"; });
    ASSERT_NE(teil, ogaa.end());
    const cmBedingung garagen = cmLesen(teil->second);
    EXPECT_TRUE(garagen.ausser);
    // Unlike cmPruefen, this does not pass over a key missing from the list: its empty name is not
    // "Garage" and fails.
    for (int s : garagen.schluessel)
        EXPECT_EQ(Typen().value(s), QStringLiteral("Garage"));

    // the BBR names its groups by their subject
    const struct {
        // The beginning of a block's title. The number alone would not do, since "1.1", "1.2" and
        // "1.3" each occur more than once. No entry is the beginning of another, so their order
        // does not matter.
        const char *anfang;
        const cmBedeutung &bedeutung;
    } bbr[] = {{"1.1 Selbstständig bebaubare, baureife Grundstücke für den Ein- und Zweifamilienhausbau", kEZFH},
               {"1.2 Selbstständig bebaubare, baureife Grundstücke für den Mehrfamilienhausbau", kMFH},
               {"1.2 Selbstständig bebaubare, baureife Grundstücke für Baureifes Wohnbauland", kWohnen},
               {"2.   Selbstständig bebaubare, baureife Grundstücke für Gewerbe", kGewerbeAlle},
               {"1.1 Freistehende Ein- und Zweifamilienhäuser", kFreistehend},
               {"1.2 Reihenhäuser, Doppelhaushälften", kReiheDoppel},
               {"1.3 Mehrfamilienhäuser", kMFH},
               {"1.3 Wohngebäude insgesamt", kWohnen},
               {"2.  Sonstige bebaute Grundstücke", kGewerbeAlle}};
    for (const BBR_Block &b : BBR_Bloecke()) {
        // A block without building types makes no selection by type, so there is nothing to
        // compare.
        if (b.Bauweisen.isEmpty())
            continue;
        const auto *g = std::find_if(std::begin(bbr), std::end(bbr),
                                     [&b](const auto &g) { return b.Titel.startsWith(QString::fromUtf8(g.anfang)); });
        // A block whose title fits no entry ends the test, because g is read in the next step. A
        // new or renamed block needs an entry in the table above.
        ASSERT_NE(g, std::end(bbr)) << b.Titel.toStdString();
        cmPruefen(QStringLiteral("BBR ") + b.Titel, b.Bauweisen, g->bedeutung);
    }
}

// The market report's tables: a type counts in the row whose caption names
// it, and the cell's selection takes the same types.
TEST(Codemengen, MarktberichtZeilen)
{
    // Keyed by the exact caption of the row. "Wohnen" includes the weekend plots here, unlike the
    // housing sets of the reports.
    const QMap<QString, const cmBedeutung *> bedeutung = {
        {QStringLiteral("Wohnen"), &kWohnen_Freizeit},
        {QStringLiteral("Gewerbe"), &kGewerbeAlle},
        {QStringLiteral("Individueller Wohnungsbau"), &kIndividuell},
        {QStringLiteral("Mehrfamilienhäuser und Geschosswohnungsbau"), &kMFH_ohne_Drei},
        {QStringLiteral("Geschäfts-, Büro-, Verwaltungsgebäude"), &kBueroGeschaeft},
        {QStringLiteral("Gewerbe- und Industriegebäude"), &kGewerbeIndustrie}};
    for (int untertyp : {2, 4}) {
        const QStringList texte = TEintragNodeDataTyp1::Zeilentexte(untertyp, false);
        QMap<QString, QList<int>> zeilen;
        // Sorts each delivered type into the row the report counts it in. Zeile gives a row number
        // and the captions start at row 2, so row 3 reads texte[1]. The result is caption -> keys,
        // and a type falls into exactly one row.
        for (auto it = Typen().cbegin(); it != Typen().cend(); ++it)
            zeilen[texte.value(TEintragNodeDataTyp1::Zeile(untertyp, it.key(), false) - 2)] << it.key();
        for (auto it = zeilen.cbegin(); it != zeilen.cend(); ++it) {
            // the cell's selection lists what the row counts
            const QString auswahl = TGMB_Selektion_Helper::Gruppenbedingung(untertyp, it.key());
            // A selection that starts with NOT lists what the row leaves out, so the keys found in
            // it have to be read the other way round.
            const bool ausser = auswahl.startsWith(QStringLiteral("NOT"));
            QList<int> genannt;
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("IN \\(([\\d,\\s]+)\\)")).match(auswahl);
            for (const QString &z : m.captured(1).split(u',', Qt::SkipEmptyParts))
                genannt << z.trimmed().toInt();
            // Without any key in the selection the comparison below would say nothing about a
            // negated one, so this ends the test.
            ASSERT_FALSE(genannt.isEmpty()) << auswahl.toStdString();
            // For a plain "IN" ausser is false, so the key must be in the list; for a negated one
            // it is true, so the key must be absent. Both cases come down to the two values being
            // different.
            for (int s : it.value())
                EXPECT_NE(genannt.contains(s), ausser) << it.key().toStdString() << " " << s;
            // A caption without an entry gives a null pointer. Such a row is compared with its
            // selection above, but its types are not held against a meaning.
            if (const cmBedeutung *b = bedeutung.value(it.key()))
                cmPruefen(QStringLiteral("Marktbericht ") + it.key(), it.value(), *b);
        }
        // each named row counts a type the lists deliver
        for (auto it = bedeutung.cbegin(); it != bedeutung.cend(); ++it)
            if (texte.contains(it.key()))
                EXPECT_FALSE(zeilen.value(it.key()).isEmpty()) << it.key().toStdString();
    }
}

// The deliveries' code rules read the keys as the lists name them.
TEST(Codemengen, Abgaben)
{
    using Land = TdmDBXStatistischeLandesaemter;
    // house price index: its one- and two-family houses (with weekend
    // houses), their kind and type, and its multi-family houses
    Land::HPI_Filter f;
    // The condition is read out of the finished SQL statement, so the check covers what is really
    // sent. The weekend plot is allowed, the residential building plot is not.
    cmPruefen(QStringLiteral("Häuserpreisindex"),
              cmLesen(Land::HPI_Anweisung(Land::HPI_Satzart::Bebaute_Grundstuecke, f, false)).schluessel,
              kEZFH_Freizeit);
    cmPruefen(QStringLiteral("Häuserpreisindex MFH"),
              cmLesen(Land::HPI_Anweisung(Land::HPI_Satzart::Mehrfamilienhaus, f, false)).schluessel, kMFH_Misch);
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it) {
        const QString typ = Land::Ermittle_HPI_Gebaeudetyp(it.key());
        const QString art = officialstats::hpi::Gebaeudeart(it.key());
        const QString n = it.value();
        // A one-way check: whoever gets type "1" must be a one-family house or a weekend plot. The
        // detached house is required to get it after the loop.
        if (typ == QLatin1String("1"))
            EXPECT_TRUE(n.contains(QStringLiteral("Einfamilienhaus")) || n.startsWith(QStringLiteral("Wochenend")))
                << n.toStdString();
        if (typ == QLatin1String("2"))
            EXPECT_EQ(n, kZfh);
        // The kinds are checked both ways: a wrong type with the code fails, and so does the right
        // type without it. "Reihen" covers the mid-row and the end-row house, which share kind
        // "2".
        EXPECT_EQ(art == QLatin1String("1"), n == kEfh) << n.toStdString();
        EXPECT_EQ(art == QLatin1String("2"), n.startsWith(QStringLiteral("Reihen"))) << n.toStdString();
        EXPECT_EQ(art == QLatin1String("3"), n.startsWith(QStringLiteral("Doppelhaushälfte"))) << n.toStdString();
    }
    // The search is anchored at the start, so it finds "Einfamilienhaus (freistehend)" and not
    // "Reihenhaus (Einfamilienhaus)". The loop above would also pass if no type got "1" at all;
    // this rules that out.
    EXPECT_EQ(Land::Ermittle_HPI_Gebaeudetyp(cmSchluessel(QStringLiteral("^Einfamilienhaus")).value(0)),
              QStringLiteral("1"));

    // Iris.NRW: the houses its message names, in its order, and their kinds
    const QStringList meldung = {QStringLiteral("Reihenhaus"), QStringLiteral("Reihenendhaus"),
                                 QStringLiteral("Doppelhaushälfte"), QStringLiteral("Einfamilienhaus"),
                                 QStringLiteral("Zweifamilienhaus")};
    const QList<int> &haeuser = officialstats::iris::Haustypen();
    // The lengths must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(haeuser.size(), meldung.size());
    // Order counts here. "Reihenhaus" is not the beginning of "Reihenendhaus", so swapping those
    // two keys fails.
    for (qsizetype i = 0; i < haeuser.size(); ++i)
        EXPECT_TRUE(Typen().value(haeuser[i]).startsWith(meldung[i])) << Typen().value(haeuser[i]).toStdString();
    // There is no entry for 3: a type given that kind would be compared with an empty name and
    // fail.
    const QMap<int, QString> kinds = {{1, kEfh},
                                      {2, QStringLiteral("Doppelhaushälfte (Einfamilienhaus)")},
                                      {4, QStringLiteral("Reihenhaus (Einfamilienhaus)")},
                                      {5, QStringLiteral("Reihenendhaus (Einfamilienhaus)")}};
    // Every house needs a kind except the two-family house, which must have none.
    for (int s : haeuser)
        if (const std::optional<int> k = officialstats::iris::Ergaenzende_Gebaeudeart(s))
            EXPECT_EQ(Typen().value(s), kinds.value(*k)) << s;
        else
            EXPECT_EQ(Typen().value(s), kZfh);

    // purchase values: residential plots, industrial land, party types,
    // contribution states, kinds of building area, purposes
    namespace kw = officialstats::kaufwerte;
    // The rule is asked for every delivered type and the keys it answers with "1" are collected,
    // because it is a function and has no list to read. Weekend plots must not be among them.
    QList<int> wohnbau;
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it)
        if (kw::Art_Grundstueck(2, it.key(), 0) == QStringLiteral("1"))
            wohnbau << it.key();
    cmPruefen(QStringLiteral("Kaufwerte Grundstücksart 1"), wohnbau, kWohnen);
    // Just "Industrie" may give "3", and it must. The statistics offices' rule further down draws
    // this line wider.
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it)
        EXPECT_EQ(kw::Art_Grundstueck(1, it.key(), 0) == QStringLiteral("3"), it.value() == QStringLiteral("Industrie"))
            << it.value().toStdString();
    const QMap<int, QString> parteien = Liste("N_KAEUFER_TYP");
    const QMap<QString, QString> rechtsform = {
        {QStringLiteral("1"), QStringLiteral("^(Privatperson|Verwandte.*|Landwirt|Pächter|Erbengemeinschaft)$")},
        {QStringLiteral("2"), QStringLiteral("^(Unternehmen|Wohnungsunternehmen|Bauträger|Kreditinstitut|Versicherung|"
                                             "Agrargenossenschaft|Sonstige juristische Person)$")},
        {QStringLiteral("3"), QStringLiteral("^(Gemeinde|Land|Bund|Kirche|sonstige öffentliche Hand)$")}};
    // Goes through every delivered party type, so a new one must either fit the pattern of its
    // legal form or be "unbekannt". That name is the one case in which no legal form is allowed.
    for (auto it = parteien.cbegin(); it != parteien.cend(); ++it) {
        const std::optional<QString> r = kw::Rechtsform(QString::number(it.key()));
        EXPECT_TRUE(r ? QRegularExpression(rechtsform.value(*r)).match(it.value()).hasMatch()
                      : it.value() == QStringLiteral("unbekannt"))
            << it.key() << " \"" << it.value().toStdString() << "\"";
    }
    // the relatives' key, and the names the agricultural status compares
    EXPECT_EQ(kw::Familiaere_Beziehung(QStringLiteral("7"), QStringLiteral("1")), QStringLiteral("1"));
    // Ties the number 7 used in the call above to its name: if the list moved the relatives to
    // another key, the call alone would still pass.
    EXPECT_TRUE(parteien.value(7).startsWith(QStringLiteral("Verwandte")));
    // Read as UTF-8 because of the umlaut in "Pächter"; a Latin-1 reading would look for a
    // different text.
    for (const char *n : {"Agrargenossenschaft", "Landwirt", "Pächter"})
        EXPECT_TRUE(parteien.values().contains(QString::fromUtf8(n))) << n;
    const QMap<int, QString> beitraege = Liste("N_ERSCHL_BEITRAG");
    // The last branch takes every other answer, including none: an empty optional equals neither
    // "1" nor "2". So "beitragspflichtig" is the one state that may stay without these codes, and
    // "frei nach BauGB" counts with the partly free ones.
    for (auto it = beitraege.cbegin(); it != beitraege.cend(); ++it) {
        const std::optional<QString> z = kw::Rechtlicher_Zustand(2, 0, it.key());
        const QString n = it.value();
        EXPECT_TRUE(z == QStringLiteral("1")
                        ? n == QStringLiteral("beitragsfrei") || n.startsWith(QStringLiteral("ortsüblich"))
                    : z == QStringLiteral("2")
                        ? n.startsWith(QStringLiteral("teilweise")) || n == QStringLiteral("frei nach BauGB")
                        : n == QStringLiteral("beitragspflichtig"))
            << n.toStdString();
    }
    const QMap<int, QString> arten = Liste("N_ART_BAUL_NUTZ");
    // The short names of the plan areas, grouped by code. "^W[SRAB]?$" takes W, WS, WR, WA and WB;
    // "GB" belongs to code 4 although it starts with G, which is why "^G[EI]?$" does not admit it.
    const QMap<QString, QString> bauflaeche = {{QStringLiteral("1"), QStringLiteral("^W[SRAB]?$")},
                                               {QStringLiteral("2"), QStringLiteral("^M[DIKU]?$|^MDW$")},
                                               {QStringLiteral("3"), QStringLiteral("^G[EI]?$")},
                                               {QStringLiteral("4"), QStringLiteral("^S[EON]?$|^SO[EL]$|^GB$")}};
    // Key 0 is left out, and so are uses for which the rule gives no code; this loop does not
    // demand that a use has one.
    for (auto it = arten.cbegin(); it != arten.cend(); ++it)
        if (const std::optional<QString> b = kw::Art_Bauflaeche(it.key()); b && it.key() != 0)
            EXPECT_TRUE(QRegularExpression(bauflaeche.value(*b)).match(it.value()).hasMatch())
                << it.key() << " \"" << it.value().toStdString() << "\" " << b->toStdString();
    // The loop above sees what the list holds and would not notice a missing name. This makes sure
    // the residential areas are there.
    for (const char *n : {"W", "WS", "WR", "WA", "WB"})
        EXPECT_TRUE(arten.values().contains(QLatin1String(n))) << n;
    for (const char *n : {"offen", "geschlossen"})
        EXPECT_TRUE(Liste("N_BAUWEISE").values().contains(QLatin1String(n))) << n;
    // The two texts are searched for as parts of the names. Exactly one hit is required, so that a
    // purpose cannot be mistaken for another.
    const QStringList zwecke = Liste("N_NUTZUNG_B").values();
    for (const char *n : {"rein land- und/oder forstwirtschaftlich", "außeragrarisch"})
        EXPECT_TRUE(zwecke.filter(QString::fromUtf8(n)).size() == 1) << n;
    // the stages of developing land as the tick boxes set them
    const QMap<int, QString> stufen = Liste("N_WERDBAUL_ENTWSTUFE");
    // Steps 1 to 4 must be "Bauerwartungsland", 5 to 7 "Rohbauland" and 8 "baureifes Land". Just
    // the beginning is compared, as the steps add their own detail. A missing key gives an empty
    // name and fails.
    for (int s = 1; s <= 8; ++s)
        EXPECT_TRUE(stufen.value(s).startsWith(s <= 4   ? QStringLiteral("Bauerwartungsland")
                                               : s <= 7 ? QStringLiteral("Rohbauland")
                                                        : QStringLiteral("baureifes Land")))
            << s;
    EXPECT_EQ(Liste("N_GEMEINBEDARF_1").value(3), QStringLiteral("bleibende"));

    // the statistics offices: industrial plots, and the kinds of building
    // area of residential, mixed and industrial areas
    namespace la = officialstats::landesamt;
    // A fresh contract for each type, so no value carries over from the one before. The flag
    // beside the type is cleared with it, so that the key counts as given.
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it) {
        Landesamtvertrag v;
        v.ART = 1;
        v.BAUW_TYP = it.key();
        v.BAUW_TYP_leer = false;
        // Here "3" covers "Gewerbe", "Lager", "Industrie" and "Produktion", in both directions:
        // "Handel" must get another answer, and each of the four must get this one.
        EXPECT_EQ(la::Art_des_Grundstuecks(v, la::Land::Sachsen) == QStringLiteral("3"),
                  QRegularExpression(kGewerbe).match(it.value()).hasMatch())
            << it.value().toStdString();
    }
    // The house type and the open building style stay the same for all rounds, so the kind of use
    // is the one thing that can change the answer.
    for (auto it = arten.cbegin(); it != arten.cend(); ++it) {
        Landesamtvertrag v;
        v.ART = 1;
        v.BAUW_ART_NUTZUNG = it.key();
        v.BAUW_ART_NUTZUNG_leer = false;
        v.BAUW_TYP = cmSchluessel(QStringLiteral("^Einfamilienhaus")).value(0);
        v.BAUW_TYP_leer = false;
        v.BAUWEISE = 1; // "offen"
        v.BAUWEISE_leer = false;
        const std::optional<QString> g = la::Art_des_Baugebiets(v, la::Land::Sachsen);
        // These four checks run one way: a use that gets the code must have a fitting name, but a
        // use may also get a different code or none. "MD" must not get "1", which admits M, MI and
        // MK; it is the one use allowed for "6".
        if (g == QStringLiteral("4"))
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^W[SRAB]?$")).match(it.value()).hasMatch())
                << it.value().toStdString();
        if (g == QStringLiteral("1"))
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^M[IK]?$")).match(it.value()).hasMatch())
                << it.value().toStdString();
        if (g == QStringLiteral("5"))
            EXPECT_EQ(it.value(), QStringLiteral("GI"));
        if (g == QStringLiteral("6"))
            EXPECT_EQ(it.value(), QStringLiteral("MD"));
    }
    // Backs the 1 set for BAUWEISE in the loop above with the name in its remark.
    EXPECT_EQ(Liste("N_BAUWEISE").value(1), QStringLiteral("offen"));
    EXPECT_EQ(Liste("N_BAUWEISE").value(2), QStringLiteral("geschlossen"));
}

// The graphics system's import: the code of a text is the key of the row
// that names it.
TEST(Codemengen, Grafiksystem)
{
    const QMap<int, QString> arten = Liste("N_ART_BAUL_NUTZ");
    // the forest of the graphics system ("Wald", "mA") is F, its special
    // building land S the list's SE
    const QMap<QString, QString> anders = {{QStringLiteral("Wald"), QStringLiteral("F")},
                                           {QStringLiteral("mA"), QStringLiteral("F")},
                                           {QStringLiteral("S"), QStringLiteral("SE")}};
    // A text without an entry in the map above must be the list's name once it is in capitals, so
    // "wa" has to lead to the key of "WA". "Wald" would not fit that way and is looked up as "F".
    for (const auto &[text, code] : TXMLIP_Grafik::BRW_Attributcodes(QStringLiteral("baulnutzung")))
        EXPECT_EQ(arten.value(code), anders.value(text, text.toUpper())) << text.toStdString();
    // No translation here: the import's text and the delivered name must be the same, letter for
    // letter.
    for (const auto &[text, code] : TXMLIP_Grafik::BRW_Attributcodes(QStringLiteral("bauweise")))
        EXPECT_EQ(Liste("N_BAUWEISE").value(code), text);
    const QMap<QString, QString> stufen = {
        {QStringLiteral("FlaechenLandForstwirtschaft"), QStringLiteral("Flächen der Land- oder Forstwirtschaft")},
        {QStringLiteral("besondereFlaechenLandForstwirtschaft"),
         QStringLiteral("besondere Flächen der Land- oder Forstwirtschaft")},
        {QStringLiteral("Bauerwartungsland"), QStringLiteral("Bauerwartungsland")},
        {QStringLiteral("Rohbauland"), QStringLiteral("Rohbauland")},
        {QStringLiteral("baureifesLand"), QStringLiteral("baureifes Land")},
        {QStringLiteral("Forstwirtschaft"), QStringLiteral("Forstwirtschaft")}};
    // The import writes the stages without spaces or umlauts, hence the map. A text added to the
    // import but not to the map expects an empty name, and fails as soon as its code has a name in
    // the list.
    for (const auto &[text, code] : TXMLIP_Grafik::BRW_Attributcodes(QStringLiteral("entwicklungsstufe")))
        EXPECT_EQ(Liste("N_ENTWICKLUNGSSTUFE").value(code), stufen.value(text)) << text.toStdString();
    const QMap<QString, QString> beitraege = {
        {QStringLiteral("frei"), QStringLiteral("beitragsfrei")},
        {QStringLiteral("pflichtig"), QStringLiteral("beitragspflichtig")},
        {QStringLiteral("teilweise_pflichtig"), QStringLiteral("teilweise beitragsfrei")},
        {QStringLiteral("frei nach BauGB"), QStringLiteral("frei nach BauGB")}};
    // The two sides put the middle state the other way round: "teilweise_pflichtig" in the import
    // is "teilweise beitragsfrei" in the list.
    for (const auto &[text, code] : TXMLIP_Grafik::BRW_Attributcodes(QStringLiteral("bazustand")))
        EXPECT_EQ(Liste("N_ERSCHL_BEITRAG").value(code), beitraege.value(text)) << text.toStdString();
    // its measures: 1 GFZ, 2 GRZ, 3 BMZ
    const QMap<int, QString> mass = Liste("N_MASS_BAUL_NUTZUNG");
    // The abbreviation is searched for with its brackets, so the words before it may change. A
    // missing key gives an empty name and fails.
    EXPECT_TRUE(mass.value(1).contains(QStringLiteral("(GFZ)")));
    EXPECT_TRUE(mass.value(2).contains(QStringLiteral("(GRZ)")));
    EXPECT_TRUE(mass.value(3).contains(QStringLiteral("(BMZ)")));
}

// The web export compares the names: every type of a house or a trade gets
// its value-relevant use, every kind of use of building land its area, and
// the NHK 2010 catalogue's names give the catalogue numbers.
TEST(Codemengen, WebexportUndNHK2010)
{
    // The export is given the delivered name, not the key, so renaming a type in the list can
    // break its assignment. Names outside the three groups below, such as "Dreifamilienhaus", are
    // not compared.
    for (auto it = Typen().cbegin(); it != Typen().cend(); ++it) {
        const QString w = TDM_ZKPS_Export::Wertrelevante_Nutzung(it.value(), QStringLiteral("1"));
        const QString n = it.value();
        if (QRegularExpression(kHaus).match(n).hasMatch())
            EXPECT_EQ(w, QStringLiteral("individueller Wohnungsbau")) << n.toStdString();
        if (QRegularExpression(kMehr).match(n).hasMatch())
            EXPECT_EQ(w, QStringLiteral("Geschosswohnungsbau offen")) << n.toStdString();
        if (n.startsWith(QStringLiteral("gemischte Nutzung")))
            EXPECT_EQ(w, QStringLiteral("Wohn- und Geschäftsnutzung")) << n.toStdString();
    }
    // A name missing from the list would make no check above fail, so these four are asked for
    // directly.
    for (const char *n : {"Handel", "Büro/Verwaltung", "Lager", "Industrie"})
        EXPECT_TRUE(Typen().values().contains(QString::fromUtf8(n))) << n;
    // The answer must end with the short name in brackets, as in "(WA)". With the brackets, "(W)"
    // cannot be taken for "(WR)", nor "(G)" for "(GE)".
    for (const char *n : {"W", "WS", "WR", "WA", "WB", "MD", "MI", "MK", "G", "GE", "GI", "SO"})
        EXPECT_TRUE(TDM_ZKPS_Export::Art_baulicher_Nutzung(QLatin1String(n), 3)
                        .endsWith(QStringLiteral("(%1)").arg(QLatin1String(n))))
            << n;

    // NHK 2010: group 1 the one- and two-family houses with the three kinds
    // the deliveries read, group 2 the multi-family houses
    EXPECT_EQ(schema::NHK2010_Gruppenschluessel(1), 1);
    // With 3 and 4 on either side, this pins where group 1 ends and group 2 begins; the 5 does the
    // same for the next group.
    EXPECT_EQ(schema::NHK2010_Gruppenschluessel(3), 1);
    EXPECT_EQ(schema::NHK2010_Gruppenschluessel(4), 2);
    EXPECT_EQ(schema::NHK2010_Gruppenschluessel(5), 3);
    QString gruppe;
    QStringList arten, typen;
    // Sorts the names by kind. Kinds whose catalogue number ends in a full stop are gathered here;
    // those without it carry a complete number and are checked in the last loop. A second group
    // entry would replace the first and fail the check below.
    for (const schema::NHK2010_Name &n : schema::NHK2010_Namen()) {
        if (n.art == schema::NHK2010_Name::Gruppe)
            gruppe = n.jetzt;
        else if (n.art == schema::NHK2010_Name::Gebaeudeart && n.katalog.endsWith(u'.'))
            arten << n.jetzt;
        else if (n.art == schema::NHK2010_Name::Gebaeudetyp)
            typen << n.jetzt;
    }
    EXPECT_EQ(gruppe, QStringLiteral("Ein- und Zweifamilienhäuser"));
    EXPECT_EQ(arten, (QStringList {QStringLiteral("freistehend")}));
    // the web export's detached houses are those of this kind (before, its
    // rule waited for a kind "offen" that no list holds)
    for (const QString &art : std::as_const(arten))
        EXPECT_TRUE(TDM_ZKPS_Export::Ist_Freistehende_Art(art)) << art.toStdString();
    // The counter-check: a rule that accepted every kind would pass the loop above.
    EXPECT_FALSE(TDM_ZKPS_Export::Ist_Freistehende_Art(QStringLiteral("Doppel- und Reihenendhäuser")));
    // Fixes the number of building types, so the loops below cannot pass because the list is empty
    // or cut short.
    ASSERT_EQ(typen.size(), 12);
    // Every kind is combined with every type, 3 times 12 or 36 cases. The other two kinds are
    // written out because the names above yield just "freistehend". The check asks that a number
    // is found, not which one.
    for (const QString &art : {QStringLiteral("freistehend"), QStringLiteral("Doppel- und Reihenendhäuser"),
                               QStringLiteral("Reihenmittelhäuser")})
        for (const QString &typ : typen)
            EXPECT_FALSE(TDM_ZKPS_Export::Ermittle_NHK2010_Typ(typ, art, gruppe).isEmpty())
                << art.toStdString() << " " << typ.toStdString();
    // For these kinds the kind alone decides, so the type is passed empty. The space after the
    // number matters: without it, "4.1" would also accept an answer that starts with "4.10".
    for (const schema::NHK2010_Name &n : schema::NHK2010_Namen())
        if (n.art == schema::NHK2010_Name::Gebaeudeart && !n.katalog.endsWith(u'.'))
            EXPECT_TRUE(TDM_ZKPS_Export::Ermittle_NHK2010_Typ(QString(), n.jetzt, QStringLiteral("Mehrfamilienhäuser"))
                            .startsWith(n.katalog + u' '))
                << n.jetzt.toStdString();
}
