/*
 * Rewrites stored list codes, stored search criteria and lookup rows from the earlier keys and
 * names to those delivered now. Listen_Umstellen takes each list of the table in lu_Listen in a
 * transaction of its own, compares the rows present with the earlier and the current delivery, and
 * then converts the list, leaves it as the office's own or finds nothing to do. Whichever it is, a
 * record in LISTENUMSTELLUNG is written in the same transaction and makes later runs pass the list
 * over. The NHK 2010 catalogue follows last by the same pattern, with keys worked out from its
 * data instead of a fixed table.
 */
#include "schema/listenumstellung.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/anweisungen.h"
#include "schema/referenzdaten.h"
#include "schema/startlisten.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace qz::schema {

namespace {

// The text is a UTF-8 literal with umlauts, so it has to be read through lu_Name; the table and
// column names elsewhere are plain ASCII and go through fromLatin1.
struct lu_Zeile {
    int id;
    const char *bez;
};

// Both names must be written in capitals, as Firebird stores unquoted identifiers: hatSpalte
// compares them by equality with the system table, and a name in another case would count as a
// missing column.
struct lu_Spalte {
    const char *tabelle, *spalte;
};

// A list as it was delivered before, the keys its codes have now (a code
// not named keeps its key; 0 clears it), the columns that hold its codes and
// the components of the search windows whose stored criteria hold its names.
struct lu_Liste {
    const char *tabelle;
    // These rows serve two ends: Listen_Umstellen recognises an untouched list by them, and
    // lu_Umstellen deletes exactly their keys. A wrong name here makes a list look as if the
    // office had changed it.
    std::vector<lu_Zeile> frueher;
    // Pairs of earlier key and present key, meant to apply all at once and not one after the
    // other: with {1, 5} and {5, 3} a stored 1 ends as 5, not as 3. Several earlier keys may share
    // a target (4 and 6 both become 2 in the first list), so the mapping cannot be run backwards.
    std::vector<std::pair<int, int>> abbildung;
    std::vector<lu_Spalte> spalten;
    // Needs at least one name for each list, because lu_Umstellen puts them into an SQL IN (...)
    // that may not be empty.
    std::vector<const char *> komponenten;
};

// Built on the first call and kept until the program ends, so the references and pointers handed
// out by lu_Finden stay valid. The order of the entries is the order in which the lists are
// converted. An entry altered here has no effect on a database that already holds a record for
// that list.
const std::vector<lu_Liste> &lu_Listen()
{
    static const std::vector<lu_Liste> listen = {
        {"N_TYP_BAUL_NUTZ",
         {{1, "Einfamilienhaus"},  {2, "Zweifamilienhaus"},
          {3, "Doppelhaushälfte"}, {4, "Reihenhaus"},
          {5, "Reihenendhaus"},    {6, "Reihenmittelhaus"},
          {7, "Mehrfamilienhaus"}, {8, "Wohn- und Geschäftshaus"},
          {9, "Geschäftshaus"},    {10, "Bürogebäude"},
          {11, "Einzelhandel"},    {12, "Gewerbe"},
          {13, "Industrie"},       {14, "Lager"},
          {15, "Hotel"},           {16, "Gaststätte"},
          {17, "Freizeit"},        {18, "Wochenendhaus"},
          {19, "Garage"},          {20, "landwirtschaftliche Hofstelle"}},
         {{1, 5},   {2, 6},   {3, 4},   {4, 2},   {5, 3},   {6, 2},   {7, 20},  {8, 9},   {9, 11},  {10, 14},
          {11, 11}, {12, 10}, {13, 13}, {14, 12}, {15, 27}, {16, 27}, {17, 29}, {18, 24}, {19, 17}, {20, 28}},
         {{"UNBEBAURLAND", "BAUW_TYP"}, {"N_GRDST_REGELGR", "ID_BAULNUTZ"}},
         {"SE_BauweiseTyp", "SE_Bauweise_Typ"}},
        {"N_ART_BAUL_NUTZ",
         {{1, "Wohnbaufläche"},
          {2, "Kleinsiedlungsgebiet"},
          {3, "reines Wohngebiet"},
          {4, "allgemeines Wohngebiet"},
          {5, "besonderes Wohngebiet"},
          {6, "gemischte Baufläche"},
          {7, "Dorfgebiet"},
          {8, "dörfliches Wohngebiet"},
          {9, "Mischgebiet"},
          {10, "urbanes Gebiet"},
          {11, "Kerngebiet"},
          {12, "gewerbliche Baufläche"},
          {13, "Gewerbegebiet"},
          {14, "Industriegebiet"},
          {15, "Sonderbaufläche"},
          {16, "Sondergebiet für Erholung"},
          {17, "sonstiges Sondergebiet"},
          {18, "Fläche für den Gemeinbedarf"},
          {19, "Verkehrsfläche"},
          {20, "Grünfläche"},
          {21, "Fläche für die Landwirtschaft"},
          {22, "Ackerland"},
          {23, "Grünland"},
          {24, "Fläche für Wald"},
          {25, "Wasserfläche"},
          {26, "Fläche für Versorgungsanlagen"},
          {27, "sonstige Fläche"}},
         {{1, 10},  {2, 14},  {3, 12},  {4, 11},  {5, 13},  {6, 4},   {7, 5},   {8, 85},  {9, 6},
          {10, 29}, {11, 7},  {12, 1},  {13, 2},  {14, 3},  {15, 8},  {16, 18}, {17, 9},  {18, 28},
          {19, 60}, {20, 61}, {21, 26}, {22, 15}, {23, 16}, {24, 17}, {25, 62}, {26, 63}, {27, 64}},
         {{"UNBEBAURLAND", "BAUW_ART_NUTZUNG"},
          {"UNBEBAURLAND", "BRW_ART"},
          {"UNBEBAURLAND", "BRW_ART_ERG"},
          {"UNBEBAURLAND", "BR_ART"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_ART"},
          {"UNBEBAURLAND", "PLRECHT_VERBINDL_FNP"},
          {"N_BODENRICHTWERTE", "ART"},
          {"N_BODENRICHTWERTE", "ART_ERG"}},
         {"SE_Art_Baul_Nutz", "SE_Bauweise_Art", "SE_BRW_Art", "SE_BRW_ArtErg", "SE_BR_Art", "SE_FNP_Darstellung"}},
        {"N_BAUWEISE",
         {{1, "offene Bauweise"},
          {2, "geschlossene Bauweise"},
          {3, "abweichende Bauweise"},
          {4, "Einzel- und Doppelhäuser"}},
         // single and semi-detached houses are the open style of building
         {{3, 4}, {4, 1}},
         {{"UNBEBAURLAND", "BAUWEISE"},
          {"UNBEBAURLAND", "BRW_BAUWEISE"},
          {"UNBEBAURLAND", "BR_BAUWEISE"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_BAUWEISE"},
          {"N_BODENRICHTWERTE", "BAUWEISE"}},
         {"SE_Bauweise_Bauweise"}},
        {"N_MASS_BAUL_NUTZUNG",
         {{1, "Geschossflächenzahl (GFZ)"}, {2, "Grundflächenzahl (GRZ)"}, {3, "Zahl der Vollgeschosse"}},
         {{3, 4}},
         {{"UNBEBAURLAND", "MASS_1"},
          {"UNBEBAURLAND", "MASS_2"},
          {"UNBEBAURLAND", "MASS_3"},
          {"UNBEBAURLAND", "BRW_MASS_TEXT"},
          {"UNBEBAURLAND", "BRW_MASS_TEXT_2"},
          {"UNBEBAURLAND", "BR_MASS_TEXT"},
          {"UNBEBAURLAND", "BR_MASS_TEXT_2"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_MASS_TEXT"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_MASS_TEXT_2"},
          {"N_BODENRICHTWERTE", "MASS_TEXT"},
          {"N_BODENRICHTWERTE", "MASS_TEXT_2"}},
         {"SE_Mass_1", "SE_Mass_2", "SE_Mass_3", "SE_BRW_Mass", "SE_BRW_Mass_2"}},
        {"N_ENTWICKLUNGSSTUFE",
         {{1, "Flächen der Land- oder Forstwirtschaft"},
          {2, "Bauerwartungsland"},
          {3, "Rohbauland"},
          {4, "baureifes Land"},
          {5, "sonstige Fläche"}},
         {{2, 3}, {3, 4}, {4, 5}, {5, 7}},
         {{"UNBEBAURLAND", "BRW_ENTWICKLUNGSSTUFE"},
          {"UNBEBAURLAND", "BR_ENTWICKLUNGSSTUFE"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_ENTWICKLUNGSS"},
          {"N_BODENRICHTWERTE", "ENTWICKLUNGSSTUFE"}},
         {"SE_BRW_Entwicklungsstufe", "SE_BR_Entwicklungsstufe"}},
        {"N_ERSCHL_BEITRAG",
         {{1, "beitragsfrei"},
          {2, "beitragspflichtig"},
          {3, "teilweise beitragsfrei"},
          {4, "ortsüblich erschlossen"},
          {5, "nicht bekannt"}},
         // "not known" says no more than an empty field
         {{5, 0}},
         {{"UNBEBAURLAND", "ERSCHL_BEITRAG"},
          {"UNBEBAURLAND", "BRW_BASITUATION"},
          {"UNBEBAURLAND", "BR_BASITUATION"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_BASITUATION"},
          {"UNBEBAURLAND", "BRW_BABEITRAEGE"},
          {"UNBEBAURLAND", "BR_BABEITRAEGE"},
          {"UNBEBAURLAND", "BP_ANP_BASIS_BRW_BABEITRAEGE"},
          {"UNBEBAURLAND", "KAUFPREIS_BABEITRAEGE"},
          {"N_BODENRICHTWERTE", "BASITUATION"},
          {"N_BODENRICHTWERTE", "BA_ZUSTAND_BEITRAEGE"}},
         {"SE_Beitrag", "SE_BRW_baSituation", "SE_BRW_ba_Situation", "SE_Erg_KaufpreisBABEitraege"}},
        // the stages keep their keys: the tick boxes of the developing-land
        // page wrote them; only their names now say what the boxes mean
        {"N_WERDBAUL_ENTWSTUFE",
         {{1, "Bauerwartungsland"},
          {2, "Rohbauland"},
          {3, "Bauerwartungsland, Flächennutzungsplan"},
          {4, "Bauerwartungsland, in Aufstellung"},
          {5, "Rohbauland, Bebauungsplan"},
          {6, "Rohbauland, Erschließung gesichert"},
          {7, "Rohbauland, Bodenordnung erforderlich"},
          {8, "Rohbauland, Bodenordnung abgeschlossen"}},
         {},
         {{"UNBEBAURLAND", "WBAUL_ENTWICKLUNGSSTUFE"}},
         {"SE_Entwicklungsstufe", "QZ_SearchEdit4"}},
        {"N_GEMEINBEDARF_1",
         {{1, "bleibende"}, {2, "künftige"}, {3, "ehemalige"}},
         {{1, 3}, {2, 1}, {3, 2}},
         {{"VERTRAGSDATEN", "GEMEINBEDARF_FELD_1"}},
         {"FSSGemein_Flaeche"}},
        {"N_KAEUFER_TYP",
         {{1, "Privatperson"},
          {2, "Verwandte(r) der anderen Vertragspartei"},
          {3, "Gemeinde"},
          {4, "Land"},
          {5, "Bund"},
          {6, "Kirche"},
          {7, "Unternehmen"},
          {8, "Wohnungsunternehmen"},
          {9, "Bauträger"},
          {10, "Sonstige juristische Person"}},
         {{2, 7}, {7, 2}, {8, 9}, {9, 10}, {10, 15}},
         {{"VERTRAGSDATEN", "KAEUFER_TYP"}, {"VERTRAGSDATEN", "VERKAEUFER_TYP"}},
         {"SE_Kaeufer_Typ", "SE_VerKaeufer_Typ"}},
        {"N_NUTZUNG_B",
         {{1, "selbst genutzt"}, {2, "vermietet"}},
         {{1, 3}, {2, 4}},
         {{"UNBEBAURLAND", "NUTZUNG_B"}},
         {"SE_Erwerbszweck_B", "SE_NutzungB"}},
    };
    return listen;
}

// The name must match in case as well. For a table that is not among the changed lists the result
// is nullptr, which the public functions below turn into an empty result or an unchanged key.
const lu_Liste *lu_Finden(const QString &tabelle)
{
    for (const lu_Liste &l : lu_Listen())
        if (tabelle == QLatin1String(l.tabelle))
            return &l;
    return nullptr;
}

// The first matching pair wins; a key without a pair comes back as it went in, even one the
// earlier list never had. In N_BAUWEISE 4 gives 1 and 2 stays 2; in N_ERSCHL_BEITRAG 5 gives 0,
// the mark for a code to be cleared.
int lu_Neu(const lu_Liste &l, int frueher)
{
    for (const auto &[alt, neu] : l.abbildung)
        if (alt == frueher)
            return neu;
    return frueher;
}

// Reading the bytes as Latin-1 would garble names such as "Bürogebäude", and the comparison with
// the names in the database would then fail for them.
QString lu_Name(const char *bez)
{
    return QString::fromUtf8(bez);
}

// The empty field in the criteria language of the search windows.
const QString kLeererEintrag = QStringLiteral("(LEERER EINTRAG)");

// Binds the statements of one conversion to one database and one transaction. It holds references
// only and neither starts nor commits, so the caller starts the transaction beforehand, commits
// afterwards and keeps both objects alive meanwhile.
class lu_Lauf
{
public:
    lu_Lauf(fb::Database &db, fb::Transaction &t)
        : m_db(db)
        , m_t(t)
    { }

    // The count in spalten has to agree with the columns the SELECT names, since callers pick the
    // values of a row by position.
    QList<QVariantList> lesen(const QString &sql, int spalten, const QVariantList &parameter = {})
    {
        return Zeilen_Lesen(m_db, m_t, sql, spalten, parameter);
    }

    // The result is the number of rows changed; the NHK 2010 conversion relies on it to tell
    // whether an earlier name was still in use.
    int aendern(const QString &sql, const QVariantList &parameter = {})
    {
        return Zeilen_Aendern(m_db, m_t, sql, parameter);
    }

    // Asks Firebird's own catalogue of columns, so a missing table gives false just as a missing
    // column does. This lets the conversion run on a database that lacks some of the columns
    // listed above.
    bool hatSpalte(const QString &tabelle, const QString &spalte)
    {
        return !lesen(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND "
                                     "RDB$FIELD_NAME = ?"),
                      1, {tabelle, spalte})
                    .isEmpty();
    }

    fb::Database &db() { return m_db; }
    fb::Transaction &t() { return m_t; }

private:
    fb::Database &m_db;
    fb::Transaction &m_t;
};

// Maps the elements of a stored criteria text ("a|b\c") that name a row of
// the earlier list to the name that row has now; the other elements stay.
QString lu_Kriterium(const QString &text, const QHash<QString, QString> &namen, QStringList &unbekannt)
{
    QString ergebnis;
    QString element;
    // Closes the element gathered so far. Called at each separator and once more after the loop,
    // it handles the text piece by piece while the separators themselves are copied through
    // unchanged.
    auto abschliessen = [&] {
        const QString kern = element.trimmed();
        // The lookup ignores blanks around the element, but an element that is not found is
        // written back with its blanks. A text without any earlier name therefore comes out
        // identical, which is how the callers see that nothing has to be saved.
        if (namen.contains(kern)) {
            const QString neu = namen.value(kern);
            // An empty replacement stands for a cleared code. With "nicht bekannt" mapped to an
            // empty name, "X|nicht bekannt" becomes "X|(LEERER EINTRAG)", so the search then looks
            // for the empty field, and X is reported as unknown.
            ergebnis += neu.isEmpty() ? kLeererEintrag : neu;
        } else {
            // Empty elements, as between two adjacent separators, and the marker for the empty
            // field name no row, so they are not reported as unknown.
            if (!kern.isEmpty() && kern.compare(kLeererEintrag, Qt::CaseInsensitive) != 0)
                unbekannt << kern;
            ergebnis += element;
        }
        element.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('|') || c == QLatin1Char('\\')) {
            abschliessen();
            ergebnis += c;
        } else {
            element += c;
        }
    }
    // The last element has no separator behind it and would be lost without this call; a text
    // without separators is handled here alone.
    abschliessen();
    return ergebnis;
}

// Used inside IN (...), which Firebird rejects when empty, so callers pass at least one number.
// Being integers, the values need no quoting.
QString lu_Liste_Text(const QList<int> &ids)
{
    QStringList t;
    for (int id : ids)
        t << QString::number(id);
    return t.join(QStringLiteral(", "));
}

// Whether an SQL text names the column: its table and its name, each as a
// word of its own.
bool lu_Nennt(const QString &sql, const lu_Spalte &sp)
{
    // An underscore counts as a word character for \b, so BAUWEISE is not found inside
    // BRW_BAUWEISE or N_BAUWEISE. The names consist of letters, digits and underscores and need no
    // escaping in the pattern.
    auto wort = [&sql](const char *w) {
        return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(w)),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(sql)
            .hasMatch();
    };
    // Table and column may stand anywhere in the text, because a query can reach the column
    // through an alias. A hit is thus a hint for a person to look, not proof that the column of
    // that table is meant.
    return wort(sp.tabelle) && wort(sp.spalte);
}

// Changes one list that holds the earlier delivered rows; its protocol.
QStringList lu_Umstellen(lu_Lauf &lauf, const lu_Liste &l, const QMap<int, QString> &bestand,
                         const QMap<int, QString> &neueNamen)
{
    const QString tabelle = QString::fromLatin1(l.tabelle);
    QStringList protokoll;
    QMap<int, int> schluessel; // code before -> code now (0: cleared)
    QSet<int> frueher;
    // Each earlier key enters the map, also when its row is no longer in the database, so that
    // codes left behind by a deleted row are converted too.
    for (const lu_Zeile &z : l.frueher) {
        frueher.insert(z.id);
        schluessel.insert(z.id, lu_Neu(l, z.id));
    }
    // the office's own rows keep their names; a key the list now delivers
    // makes room for the delivered row
    int frei = 0;
    // The search for free keys starts above the highest key of both the delivered and the present
    // rows. If that is 85, the first row to be moved gets 86 and the next 87, so a moved row can
    // hit neither an existing key nor one about to be delivered.
    for (auto it = neueNamen.cbegin(); it != neueNamen.cend(); ++it)
        frei = std::max(frei, it.key());
    for (auto it = bestand.cbegin(); it != bestand.cend(); ++it)
        frei = std::max(frei, it.key());
    QList<std::pair<int, int>> verschoben;
    // Only a row that is not from the earlier delivery and whose key the present delivery needs is
    // moved. Other rows of the office stay where they are and do not appear in the map, so their
    // codes are left alone.
    for (auto it = bestand.cbegin(); it != bestand.cend(); ++it)
        if (!frueher.contains(it.key()) && neueNamen.contains(it.key())) {
            verschoben << std::pair {it.key(), ++frei};
            // Entering the move in the same map makes the stored codes follow the row; without it
            // they would point to the delivered row that takes over the key.
            schluessel.insert(it.key(), frei);
            protokoll << QStringLiteral("%1: eigener Eintrag \"%2\" von Schlüssel %3 auf %4")
                             .arg(tabelle, it.value())
                             .arg(it.key())
                             .arg(frei);
        }

    // the codes, each column at once (a code's new key may be another's old one)
    QList<int> geaendert;
    // Keeps just the keys that really change, cleared ones (value 0) included. If none is left, as
    // when a list has no mapping and no row has to move, neither the columns nor the office's SQL
    // texts need a look.
    for (auto it = schluessel.cbegin(); it != schluessel.cend(); ++it)
        if (it.key() != it.value())
            geaendert << it.key();
    if (!geaendert.isEmpty())
        for (const lu_Spalte &sp : l.spalten) {
            const QString t = QString::fromLatin1(sp.tabelle), s = QString::fromLatin1(sp.spalte);
            if (!lauf.hatSpalte(t, s))
                continue;
            const QString in = lu_Liste_Text(geaendert);
            // Counts have to be taken before the UPDATE: afterwards a converted 4 could not be
            // told from a code that had been another key before, and merged codes could not be
            // separated.
            for (const QVariantList &z : lauf.lesen(
                     QStringLiteral("SELECT %2, COUNT(*) FROM %1 WHERE %2 IN (%3) GROUP BY %2").arg(t, s, in), 2)) {
                const int alt = z[0].toInt(), neu = schluessel.value(alt);
                const QString vorher = bestand.value(alt);
                // The new name falls back to the old one because a moved row of the office has a
                // key that the delivered list does not contain; its name has not changed.
                protokoll << (neu == 0 ? QStringLiteral("%1.%2: %3 × %4 (\"%5\") geleert")
                                             .arg(t, s)
                                             .arg(z[1].toInt())
                                             .arg(alt)
                                             .arg(vorher)
                                       : QStringLiteral("%1.%2: %3 × %4 (\"%5\") wird %6 (\"%7\")")
                                             .arg(t, s)
                                             .arg(z[1].toInt())
                                             .arg(alt)
                                             .arg(vorher)
                                             .arg(neu)
                                             .arg(neueNamen.value(neu, bestand.value(alt))));
            }
            QString fall;
            // Builds one branch per changed key, with 0 written as NULL. For N_BAUWEISE with no
            // moved rows this gives "WHEN 3 THEN 4 WHEN 4 THEN 1".
            for (int alt : geaendert) {
                const int neu = schluessel.value(alt);
                fall += QStringLiteral(" WHEN %1 THEN %2")
                            .arg(alt)
                            .arg(neu == 0 ? QStringLiteral("NULL") : QString::number(neu));
            }
            // A single statement judges each record by its value before the change. Two separate
            // updates for 3 to 4 and 4 to 1 would carry a former 3 on to 1. The CASE has no ELSE
            // and would yield NULL for other codes, so the WHERE must name the same keys as the
            // branches.
            lauf.aendern(QStringLiteral("UPDATE %1 SET %2 = CASE %2%3 END WHERE %2 IN (%4)").arg(t, s, fall, in));
        }

    // the stored criteria: the names of the earlier rows become those of now
    QHash<QString, QString> namen;
    // Leads from an earlier name over its key to the name now delivered under the new key, with an
    // empty text for a cleared code. Rows of the office are left out, since they keep their names
    // even when they move.
    for (const lu_Zeile &z : l.frueher) {
        const int neu = schluessel.value(z.id);
        namen.insert(lu_Name(z.bez), neu == 0 ? QString() : neueNamen.value(neu));
    }
    QStringList komponenten;
    for (const char *k : l.komponenten)
        komponenten << QStringLiteral("'%1'").arg(QString::fromLatin1(k));
    // The LEFT JOIN also brings criteria whose profile is not found; they are converted like the
    // others and merely appear in the protocol with an empty profile name.
    for (const QVariantList &z : lauf.lesen(QStringLiteral("SELECT F.ID, F.WERT, P.BEZEICHNUNG, F.KOMPONENTE FROM "
                                                           "SUCHFELDER F LEFT JOIN SUCHPROFILE P ON P.ID = "
                                                           "F.ID_SUCHPROFILE WHERE F.KOMPONENTE IN (%1)")
                                                .arg(komponenten.join(QLatin1Char(','))),
                                            4)) {
        QStringList unbekannt;
        const QString neu = lu_Kriterium(z[1].toString(), namen, unbekannt);
        if (neu != z[1].toString()) {
            lauf.aendern(QStringLiteral("UPDATE SUCHFELDER SET WERT = ? WHERE ID = ?"), {neu, z[0]});
            protokoll << QStringLiteral("Suchprofil \"%1\", %2: \"%3\" wird \"%4\"")
                             .arg(z[2].toString(), z[3].toString(), z[1].toString(), neu);
        }
        // Unknown means only that the element is no earlier name. One that already is a name of
        // the present delivery needs no attention and is left out of the protocol.
        for (const QString &u : unbekannt)
            if (!neueNamen.values().contains(u))
                protokoll << QStringLiteral("Suchprofil \"%1\", %2: \"%3\" nennt keinen Eintrag der Liste, bitte "
                                            "prüfen")
                                 .arg(z[2].toString(), z[3].toString(), u);
    }

    // the rows: the earlier delivered ones go, the office's own that make
    // room move, the delivered ones come
    lauf.aendern(QStringLiteral("DELETE FROM %1 WHERE ID IN (%2)").arg(tabelle, lu_Liste_Text(frueher.values())));
    for (const auto &[alt, neu] : verschoben)
        lauf.aendern(QStringLiteral("UPDATE %1 SET ID = ? WHERE ID = ?").arg(tabelle), {neu, alt});
    lauf.aendern(QStringLiteral("DELETE FROM GELIEFERTE_ZEILEN WHERE TABELLE = ?"), {tabelle});
    Startliste_Einspielen(lauf.db(), lauf.t(), DatabaseKind::Main, tabelle, Lieferung::Alle_Fehlenden_Schluessel);
    // By now frei is at least as high as any delivered, present or moved key, so it is the value
    // to hand on for the generator.
    Generator_Nachziehen(lauf.db(), lauf.t(), tabelle, frei);

    // what the program cannot change: texts of the office that name the columns
    if (!geaendert.isEmpty()) {
        // Places where the office keeps SQL of its own, each with the column for its title, the
        // column for the SQL and the word the protocol uses for it. Codes written inside such
        // texts are not converted, only pointed out.
        const struct {
            const char *tabelle, *name, *text, *art;
        } texte[] = {{"PLAUSIBILITAET", "BEZ", "SQLSTATEMENT", "Prüfregel"},
                     {"SUCHPROFILE_SQL", "BEZEICHNUNG", "SQL_WHERE", "SQL-Profil"},
                     {"STATISTIK_DYN", "BEZ", "SQL", "Spalte der Marktberichtszahlen"},
                     {"STATISTIK_DYN_LAENDER", "BEZ", "SQL", "Spalte der Länderzahlen"},
                     {"STATISTIK_DYN_MARKTSEGMENTE", "BEZ", "SQL", "Spalte der Marktsegmente"}};
        for (const auto &tx : texte) {
            if (!lauf.hatSpalte(QString::fromLatin1(tx.tabelle), QString::fromLatin1(tx.text)))
                continue;
            for (const QVariantList &z :
                 lauf.lesen(QStringLiteral("SELECT %2, %3 FROM %1")
                                .arg(QLatin1String(tx.tabelle), QLatin1String(tx.name), QLatin1String(tx.text)),
                            2))
                for (const lu_Spalte &sp : l.spalten)
                    if (lu_Nennt(z[1].toString(), sp)) {
                        protokoll << QStringLiteral("%1 \"%2\" nennt %3: ihre Schlüssel bitte an die Liste %4 "
                                                    "anpassen")
                                         .arg(QLatin1String(tx.art), z[0].toString(), QLatin1String(sp.spalte),
                                              tabelle);
                        // One line per text is enough, however many of the list's columns it
                        // names; the line mentions the first one found.
                        break;
                    }
        }
    }
    return protokoll;
}

// The inserted row is what Listen_Umstellen looks for on the next run. It has to go through the
// same transaction as the changes: a record without them would leave the list unconverted for
// good, and changes without it could be applied a second time.
void lu_Vermerken(lu_Lauf &lauf, const QString &tabelle, const QString &ergebnis, const QStringList &protokoll)
{
    lauf.aendern(QStringLiteral("INSERT INTO LISTENUMSTELLUNG (TABELLE, DATUM, ERGEBNIS, PROTOKOLL) VALUES (?, "
                                "CURRENT_TIMESTAMP, ?, ?)"),
                 {tabelle, ergebnis, protokoll.join(QLatin1Char('\n'))});
}

// The NHK 2010 catalogue an earlier version delivered: its usage groups
// keyed by their catalogue number (1, 4, 5 ...) and named by the published
// texts. Its groups take the keys of now (1, 2, 3 ...), found by the
// catalogue numbers of their kinds, and the entries whose names changed the
// names of now, in the lookup tables, in the NHK 2010 rows of the buildings
// and in the stored criteria of the search; an entry the office renamed
// keeps its name. A catalogue without catalogue numbers is the office's own.
const QString kNhkGruppen = QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE");

// Everything up to the sorting of the keys only reads, so the early returns leave the catalogue as
// it was. On each path ergebnis is set to the word that the caller records; the protocol stays
// empty when nothing was necessary.
QStringList lu_NHK2010_Umstellen(lu_Lauf &lauf, QString &ergebnis)
{
    QStringList protokoll;
    const QList<QVariantList> gruppen = lauf.lesen(QStringLiteral("SELECT ID FROM N_NHK2010_NUTZUNGSGRUPPE"), 1);
    if (gruppen.isEmpty()) {
        ergebnis = QStringLiteral("nicht nötig");
        return protokoll;
    }
    // the key of now of each group, by the catalogue numbers of its kinds (a
    // kind of the office has none)
    QMap<int, int> schluessel;
    // Turns true when the kinds of one group lead to different present keys. Such a group matches
    // no single group of the catalogue, so no key can be chosen for it.
    bool eigener = false;
    for (const QVariantList &a : lauf.lesen(
             QStringLiteral("SELECT ID_NUTZUNGSGRUPPE, KATALOGTYP FROM N_NHK2010_GEBAEUDEART WHERE ID_NUTZUNGSGRUPPE "
                            "IS NOT NULL AND KATALOGTYP IS NOT NULL AND TRIM(KATALOGTYP) <> ''"),
             2)) {
        // Only the part before the first dot counts: "4.1" gives 4, which is then translated into
        // the present key. Text that is no number gives 0.
        const int neu = NHK2010_Gruppenschluessel(a[1].toString().trimmed().section(QLatin1Char('.'), 0, 0).toInt());
        if (schluessel.contains(a[0].toInt()) && schluessel.value(a[0].toInt()) != neu)
            eigener = true;
        // A later kind overwrites the key of an earlier one. In case of a conflict it does not
        // matter which stays, as the flag set above ends the conversion before the map is used for
        // changes.
        schluessel.insert(a[0].toInt(), neu);
    }
    // a group of the office's own makes room for a key the catalogue now uses
    QSet<int> vergeben(schluessel.cbegin(), schluessel.cend());
    int frei = 0;
    for (const QVariantList &g : gruppen)
        frei = std::max(frei, g[0].toInt());
    // The keys the catalogue is about to take count as well, not only those in the table, so that
    // a group of the office is never moved onto one of them.
    for (int k : vergeben)
        frei = std::max(frei, k);
    // Groups without a numbered kind belong to the office. They keep their key unless a catalogue
    // group claims it, in which case they get the next one above the highest; the unchanged ones
    // are entered as mapped to themselves.
    for (const QVariantList &g : gruppen)
        if (!schluessel.contains(g[0].toInt()))
            schluessel.insert(g[0].toInt(), vergeben.contains(g[0].toInt()) ? ++frei : g[0].toInt());
    if (eigener || schluessel.isEmpty()) {
        ergebnis = QStringLiteral("eigene Liste");
        protokoll << QStringLiteral("NHK 2010: der Katalog ist der der Geschäftsstelle; seine Schlüssel und Namen "
                                    "bleiben");
        return protokoll;
    }
    QList<int> geaendert;
    for (auto it = schluessel.cbegin(); it != schluessel.cend(); ++it)
        if (it.key() != it.value())
            geaendert << it.key();
    const std::vector<NHK2010_Name> namen = NHK2010_Namen();
    // Signs of an earlier catalogue are a group key that has to change or at least one earlier
    // name still present in its lookup table. The queries stop at the first hit, because the
    // short-circuit skips the rest.
    bool frueher = !geaendert.isEmpty();
    for (const NHK2010_Name &n : namen)
        frueher =
            frueher
            || !lauf.lesen(QStringLiteral("SELECT 1 FROM %1 WHERE BEZ = ?")
                               .arg(n.art == NHK2010_Name::Gruppe        ? kNhkGruppen
                                    : n.art == NHK2010_Name::Gebaeudeart ? QStringLiteral("N_NHK2010_GEBAEUDEART")
                                                                         : QStringLiteral("N_NHK2010_GEBAEUDETYP_BEZ")),
                           1, {n.frueher})
                    .isEmpty();
    if (!frueher) {
        ergebnis = QStringLiteral("nicht nötig");
        return protokoll;
    }

    // the groups' keys, each onto a free one: the office's moved out first,
    // then the catalogue's (their keys of now are below those before)
    std::sort(geaendert.begin(), geaendert.end(), [&schluessel](int a, int b) {
        return (schluessel.value(a) > a) != (schluessel.value(b) > b) ? schluessel.value(a) > a : a < b;
    });
    for (int alt : geaendert) {
        const int neu = schluessel.value(alt);
        // The rows move one at a time here, unlike the references below, so this loop depends on
        // the sorting above. The sort order is set to the new key as well.
        lauf.aendern(QStringLiteral("UPDATE N_NHK2010_NUTZUNGSGRUPPE SET ID = ?, SORT_ORDER = ? WHERE ID = ?"),
                     {neu, neu, alt});
        protokoll << QStringLiteral("NHK 2010: Nutzungsgruppe %1 wird Schlüssel %2").arg(alt).arg(neu);
    }
    if (!geaendert.isEmpty()) {
        QString fall;
        for (int alt : geaendert)
            fall += QStringLiteral(" WHEN %1 THEN %2").arg(alt).arg(schluessel.value(alt));
        const QString in = lu_Liste_Text(geaendert);
        // The references change in one statement, since a new key may equal another group's old
        // one; converted one by one, some records would be moved twice.
        lauf.aendern(QStringLiteral("UPDATE N_NHK2010_GEBAEUDEART SET ID_NUTZUNGSGRUPPE = CASE ID_NUTZUNGSGRUPPE%1 "
                                    "END WHERE ID_NUTZUNGSGRUPPE IN (%2)")
                         .arg(fall, in));
        // the own useful lives name the group in their first column
        lauf.aendern(QStringLiteral("UPDATE N_NHK2010_GND_EIGEN SET ID_GEBAEUDEART = CASE ID_GEBAEUDEART%1 END WHERE "
                                    "ID_GEBAEUDEART IN (%2)")
                         .arg(fall, in));
        Generator_Nachziehen(lauf.db(), lauf.t(), kNhkGruppen,
                             schluessel.isEmpty() ? 0 : *std::max_element(schluessel.cbegin(), schluessel.cend()));
    }

    // the names: in the lists, in the buildings' records, in stored criteria
    struct Ort {
        NHK2010_Name::Art art;
        const char *liste;
        std::vector<const char *> spalten, komponenten;
    };
    const Ort orte[] = {
        {NHK2010_Name::Gruppe, "N_NHK2010_NUTZUNGSGRUPPE", {"NUTZUNGSGRUPPE"}, {"Ed_Nutzungsgruppe2010"}},
        {NHK2010_Name::Gebaeudeart, "N_NHK2010_GEBAEUDEART", {"GEBAEUDEART"}, {"Ed_Gebaeudeart2010"}},
        {NHK2010_Name::Gebaeudetyp, "N_NHK2010_GEBAEUDETYP_BEZ", {"GEBAEUDETYP", "GEBAEUDETYP_MIX"}, {}},
    };
    for (const Ort &o : orte) {
        QHash<QString, QString> umbenannt;
        for (const NHK2010_Name &n : namen) {
            if (n.art != o.art)
                continue;
            // The number of changed rows decides about the rest: without an exact match in the
            // lookup table the name is left alone in the buildings' records and in the criteria
            // too, so that they still agree with the office's wording.
            if (lauf.aendern(QStringLiteral("UPDATE %1 SET BEZ = ? WHERE BEZ = ?").arg(QLatin1String(o.liste)),
                             {n.jetzt, n.frueher})
                == 0)
                continue; // renamed by the office, or not in its catalogue
            umbenannt.insert(n.frueher, n.jetzt);
            protokoll << QStringLiteral("%1: \"%2\" wird \"%3\"").arg(QLatin1String(o.liste), n.frueher, n.jetzt);
            for (const char *sp : o.spalten) {
                const int zeilen =
                    lauf.aendern(QStringLiteral("UPDATE NHK_2010 SET %1 = ? WHERE %1 = ?").arg(QLatin1String(sp)),
                                 {n.jetzt, n.frueher});
                if (zeilen > 0)
                    protokoll << QStringLiteral("NHK_2010.%1: %2 × \"%3\" wird \"%4\"")
                                     .arg(QLatin1String(sp))
                                     .arg(zeilen)
                                     .arg(n.frueher, n.jetzt);
            }
        }
        // Runs only after all names of this sort have been tried, because umbenannt must be
        // complete: a criteria text may name several entries and is converted in a single pass.
        // Names that are not found stay as they are and, unlike in lu_Umstellen, are not reported.
        for (const char *k : o.komponenten)
            for (const QVariantList &z : lauf.lesen(
                     QStringLiteral("SELECT F.ID, F.WERT, P.BEZEICHNUNG FROM SUCHFELDER F LEFT JOIN SUCHPROFILE P "
                                    "ON P.ID = F.ID_SUCHPROFILE WHERE F.KOMPONENTE = ?"),
                     3, {QString::fromLatin1(k)})) {
                QStringList unbekannt;
                const QString neu = lu_Kriterium(z[1].toString(), umbenannt, unbekannt);
                if (neu == z[1].toString())
                    continue;
                lauf.aendern(QStringLiteral("UPDATE SUCHFELDER SET WERT = ? WHERE ID = ?"), {neu, z[0]});
                protokoll << QStringLiteral("Suchprofil \"%1\", %2: \"%3\" wird \"%4\"")
                                 .arg(z[2].toString(), QLatin1String(k), z[1].toString(), neu);
            }
    }
    ergebnis = QStringLiteral("umgestellt");
    return protokoll;
}

} // namespace

// Covers the lists with a fixed table only; the NHK 2010 catalogue is converted as well but is not
// named here.
QStringList Umgestellte_Listen()
{
    QStringList t;
    for (const lu_Liste &l : lu_Listen())
        t << QString::fromLatin1(l.tabelle);
    return t;
}

// Returns copies with the names already decoded, so the caller does not depend on the internal
// table.
std::vector<Fruehere_Listenzeile> Fruehere_Listenzeilen(const QString &tabelle)
{
    std::vector<Fruehere_Listenzeile> zeilen;
    if (const lu_Liste *l = lu_Finden(tabelle))
        for (const lu_Zeile &z : l->frueher)
            zeilen.push_back({z.id, lu_Name(z.bez)});
    return zeilen;
}

// Knows the fixed mapping only. A row of the office that was moved got its new key from the
// contents of that one database, so its move cannot be learned here; its old key comes back
// unchanged unless the mapping happens to name it. The same goes for a table that is not a changed
// list.
int Neuer_Schluessel(const QString &tabelle, int frueher)
{
    const lu_Liste *l = lu_Finden(tabelle);
    return l ? lu_Neu(*l, frueher) : frueher;
}

// Taken from the fixed table without a look at a database, so a column named here may be absent
// from a given one.
QStringList Codespalten(const QString &tabelle)
{
    QStringList spalten;
    if (const lu_Liste *l = lu_Finden(tabelle))
        for (const lu_Spalte &s : l->spalten)
            spalten << QLatin1String(s.tabelle) + QLatin1Char('.') + QLatin1String(s.spalte);
    return spalten;
}

// Returns an empty list when each list was already recorded or needed nothing. A list the office
// has changed does add a line, so a non-empty result does not mean that data was converted.
QStringList Listen_Umstellen(fb::Database &db)
{
    QStringList getan;
    for (const lu_Liste &l : lu_Listen()) {
        const QString tabelle = QString::fromLatin1(l.tabelle);
        // With a transaction per list, those already committed stay converted if a later one
        // fails, and the next run passes over them by their record and goes on with the rest.
        fb::Transaction t(&db);
        t.start();
        lu_Lauf lauf(db, t);
        if (!lauf.lesen(QStringLiteral("SELECT 1 FROM LISTENUMSTELLUNG WHERE TABELLE = ?"), 1, {tabelle}).isEmpty()) {
            t.commit();
            continue;
        }
        // Key and name of each row present now. The names are trimmed, so that blanks around them
        // do not make a delivered row look renamed.
        QMap<int, QString> bestand;
        for (const QVariantList &z : lauf.lesen(QStringLiteral("SELECT ID, BEZ FROM %1").arg(tabelle), 2))
            bestand.insert(z[0].toInt(), z[1].toString().trimmed());
        QMap<int, QString> neueNamen;
        const std::vector<QStringList> datei = Startliste_Zeilen(DatabaseKind::Main, tabelle);
        // Starts at 1, so the first row of the delivered data is not taken as an entry; in the
        // others the first field is the key and the second the name.
        for (size_t i = 1; i < datei.size(); ++i)
            neueNamen.insert(datei[i].value(0).toInt(), datei[i].value(1));

        // Holds while each earlier row that is still present bears its earlier name. Rows the
        // office deleted or added do not speak against it; a single renamed one does.
        bool wieFrueher = !bestand.isEmpty();
        for (const lu_Zeile &z : l.frueher)
            if (bestand.contains(z.id) && bestand.value(z.id) != lu_Name(z.bez))
                wieFrueher = false;
        // At least one earlier key must be left. Otherwise a list made up of the office's own rows
        // only would pass the test above, having nothing to compare, and would be converted.
        bool frueherGeliefert = false;
        for (const lu_Zeile &z : l.frueher)
            frueherGeliefert = frueherGeliefert || bestand.contains(z.id);
        wieFrueher = wieFrueher && frueherGeliefert;
        // True when each delivered row is present under its key with its name; further rows do not
        // matter. The line break as default equals no normal name, so a missing key counts as a
        // difference.
        bool wieJetzt = !bestand.isEmpty();
        for (auto it = neueNamen.cbegin(); it != neueNamen.cend(); ++it)
            if (bestand.value(it.key(), QStringLiteral("\n")) != it.value())
                wieJetzt = false;

        // Tested before wieFrueher on purpose of order: a list that already has the delivered rows
        // must not go through the mapping, which would turn codes that are right into others, for
        // instance 3 into 4 in N_BAUWEISE.
        if (bestand.isEmpty() || wieJetzt) {
            // a new database, or a list that already is what is delivered
            lu_Vermerken(lauf, tabelle, QStringLiteral("nicht nötig"), {});
        } else if (wieFrueher) {
            const QStringList protokoll = lu_Umstellen(lauf, l, bestand, neueNamen);
            lu_Vermerken(lauf, tabelle, QStringLiteral("umgestellt"), protokoll);
            getan << QStringLiteral("Liste %1 umgestellt").arg(tabelle) << protokoll;
        } else {
            // Reached when an earlier row bears another name, or when none of them is left and the
            // list is not the delivered one either. The rows and the stored codes remain
            // untouched; only the delivery is noted.
            Startliste_Einspielen(db, t, DatabaseKind::Main, tabelle, Lieferung::Nur_Vermerken);
            const QString zeile = QStringLiteral("Liste %1 von der Geschäftsstelle geändert: sie bleibt, wie sie ist; "
                                                 "die Berichte und Abgaben lesen ihre Schlüssel so, wie die "
                                                 "gelieferte Liste sie belegt")
                                      .arg(tabelle);
            lu_Vermerken(lauf, tabelle, QStringLiteral("eigene Liste"), {zeile});
            getan << zeile;
        }
        // Makes the changes to the list and its record permanent together.
        t.commit();
    }
    fb::Transaction t(&db);
    t.start();
    lu_Lauf lauf(db, t);
    // One record, under the name of the group table, stands for all three NHK 2010 lookup tables.
    if (lauf.lesen(QStringLiteral("SELECT 1 FROM LISTENUMSTELLUNG WHERE TABELLE = ?"), 1, {kNhkGruppen}).isEmpty()) {
        QString ergebnis;
        const QStringList protokoll = lu_NHK2010_Umstellen(lauf, ergebnis);
        lu_Vermerken(lauf, kNhkGruppen, ergebnis, protokoll);
        // An empty protocol means that nothing was necessary, and then the caller gets no line
        // about the catalogue; the record has been written all the same.
        if (!protokoll.isEmpty())
            getan << QStringLiteral("NHK 2010: Katalog %1").arg(ergebnis) << protokoll;
    }
    t.commit();
    return getan;
}

} // namespace qz::schema
