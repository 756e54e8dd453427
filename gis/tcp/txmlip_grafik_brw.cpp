// The standard land value of a graphics-system answer: a bodenrichtwert
// element goes into the BRW_ columns of the contract's land row (the BR_
// columns for agricultural and forest land, object type 4), from its own
// values or, with brwliste="ja", from the list of standard land values. The
// element is checked before anything is written: a refused one leaves the
// stored values.

#include "gis/tcp/txmlip_grafik.h"

#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QVariant>

#include <exception>
#include <map>

using qz::data::Query;

namespace {

// Text columns of the set and their children.
constexpr std::pair<const char *, const char *> kTexte[] = {
    {"gemarkungsschluessel", "GEMARKUNGSSCHLUESSEL"},
    {"haengigkeit", "HAENGIGKEIT"},
    {"gueteklasse", "GUETEKLASSE"},
    {"aufwuchs", "AUFWUCHS"},
    {"erschliessungsverhaeltnisse", "ERSCHLVERHAELTNISSE"},
    {"verfahrensgrund", "VERFAHRENSGRUND"},
    {"sonstige", "SONSTIGE"},
};

// Number columns of the set and their children.
constexpr std::pair<const char *, const char *> kZahlen[] = {
    {"xwert", "GK_H"},
    {"ywert", "GK_R"},
    {"wert", "WERT"},
    {"vollgesch", "VOLLGESCHOSSE"},
    {"flaeche", "FLAECHE"},
    {"tiefe", "TIEFE"},
    {"breite", "BREITE"},
    {"wertzahl", "WERTZAHL"},
    {"beitraege", "NICHTENTHBEITR"},
};

// The number checks in the order of their lines.
constexpr std::pair<const char *, const char *> kPruefungen[] = {
    {"wert", "Wert"},     {"vollgesch", "Vollgeschosse"},
    {"grz", "GRZ"},       {"gfz", "GFZ"},
    {"bmz", "BMZ"},       {"flaeche", "Flaeche"},
    {"tiefe", "Tiefe"},   {"wertzahl", "Wertzahl"},
    {"breite", "Breite"}, {"beitraege", "nicht enth. Beiträge"},
    {"ywert", "GK_R"},    {"xwert", "GK_H"},
};

// Every column of the set (suffix after the prefix).
constexpr const char *kSpalten[] = {
    "ZONE",
    "STICHTAG",
    "GEMARKUNGSSCHLUESSEL",
    "HAENGIGKEIT",
    "GUETEKLASSE",
    "AUFWUCHS",
    "ERSCHLVERHAELTNISSE",
    "VERFAHRENSGRUND",
    "SONSTIGE",
    "GK_H",
    "GK_R",
    "WERT",
    "VOLLGESCHOSSE",
    "FLAECHE",
    "TIEFE",
    "BREITE",
    "WERTZAHL",
    "NICHTENTHBEITR",
    "MASS_TEXT",
    "MASS_FAKT",
    "MASS_TEXT_2",
    "MASS_FAKT_2",
    "BASITUATION",
    "BABEITRAEGE",
    "ENTWICKLUNGSSTUFE",
    "ART",
    "BAUWEISE",
};

using Codes = std::map<QString, int>;

// Both "bazustand" and "bazustbeitraege" point here, so a change to this map affects BASITUATION
// and BABEITRAEGE alike. The numbers go into the columns as they stand; 4 is left out, so no text
// of an answer yields it.
const Codes &beitragsCodes()
{
    // The map is built on the first call and lives until the program ends, so callers may keep the
    // reference.
    static const Codes c {{QStringLiteral("frei"), 1},
                          {QStringLiteral("pflichtig"), 2},
                          {QStringLiteral("teilweise_pflichtig"), 3},
                          {QStringLiteral("frei nach BauGB"), 5}};
    return c;
}

// One row ties an attribute of the element to its column suffix, the log line for a text that is
// not in the map, and the function giving the map. A new attribute needs a row in kAttribute and
// its column in kSpalten, or the reset and the restore pass it by.
struct Attributcode {
    const char *attribut;
    const char *spalte;
    const char *zeile;
    const Codes &(*codes)();
};

const Codes &entwicklungsCodes()
{
    static const Codes c {{QStringLiteral("FlaechenLandForstwirtschaft"), 1},
                          {QStringLiteral("besondereFlaechenLandForstwirtschaft"), 2},
                          {QStringLiteral("Bauerwartungsland"), 3},
                          {QStringLiteral("Rohbauland"), 4},
                          {QStringLiteral("baureifesLand"), 5},
                          {QStringLiteral("Forstwirtschaft"), 6}};
    return c;
}

// The lookup is exact and case-sensitive: "Gr" gives 16, "GR" is refused. "Wald" and "mA" both
// give 17, so the code alone cannot be turned back into its text; XMLProcessBodenrichtwertdaten
// keeps a mark for "mA" beside it.
const Codes &nutzungsCodes()
{
    static const Codes c {
        {QStringLiteral("G"), 1},    {QStringLiteral("GE"), 2},    {QStringLiteral("GI"), 3},
        {QStringLiteral("M"), 4},    {QStringLiteral("MD"), 5},    {QStringLiteral("MI"), 6},
        {QStringLiteral("MK"), 7},   {QStringLiteral("S"), 8},     {QStringLiteral("SO"), 9},
        {QStringLiteral("W"), 10},   {QStringLiteral("WA"), 11},   {QStringLiteral("WR"), 12},
        {QStringLiteral("WB"), 13},  {QStringLiteral("WS"), 14},   {QStringLiteral("A"), 15},
        {QStringLiteral("Gr"), 16},  {QStringLiteral("Wald"), 17}, {QStringLiteral("mA"), 17},
        {QStringLiteral("SOE"), 18}, {QStringLiteral("SOL"), 19},  {QStringLiteral("WG"), 20},
        {QStringLiteral("SK"), 21},  {QStringLiteral("OG"), 22},   {QStringLiteral("SPA"), 23},
        {QStringLiteral("KLG"), 24},
    };
    return c;
}

const Codes &bauweiseCodes()
{
    static const Codes c {{QStringLiteral("offen"), 1},
                          {QStringLiteral("geschlossen"), 2},
                          {QStringLiteral("ohne"), 3},
                          {QStringLiteral("abweichend"), 4}};
    return c;
}

// The order sets the order of the refusal lines, and a row's index is also the index of its code
// in the codes array of XMLProcessBodenrichtwertdaten.
const Attributcode kAttribute[] = {
    {"bazustand", "BASITUATION", "Bodenrichtwert: Ungültige Angabe für br-Zustand.", &beitragsCodes},
    {"bazustbeitraege", "BABEITRAEGE", "Bodenrichtwert: Ungültige Angabe für damit ist br-Zustand.", &beitragsCodes},
    {"entwicklungsstufe", "ENTWICKLUNGSSTUFE", "Bodenrichtwert: Ungültige Angabe für Entwicklungsstufe.",
     &entwicklungsCodes},
    {"baulnutzung", "ART", "Bodenrichtwert: Ungültige Angabe für Art der baul. Nutzung.", &nutzungsCodes},
    {"bauweise", "BAUWEISE", "Bodenrichtwert: Ungültige Angabe für Bauweise.", &bauweiseCodes},
};

// Reads "01.07.2023" with the first pattern and "1.7.2023" with the second. An invalid QDate comes
// back when neither fits, for an empty text as well, so the caller has to test for empty text
// itself.
QDate deutschesDatum(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &f : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// Compares the attribute name exactly and hands out a copy of the map, so a caller may change it
// without touching the one the import uses.
std::map<QString, int> TXMLIP_Grafik::BRW_Attributcodes(const QString &attribut)
{
    for (const Attributcode &a : kAttribute)
        if (attribut == QLatin1String(a.attribut))
            return a.codes();
    return {};
}

// Runs in three stages: checks, then either the list or the element's own values, then the post of
// the row. False means refused, not found in the list or failed, and each such exit has written a
// log line first. The prefix chosen at the start decides which set of columns the whole run reads
// and writes.
bool TXMLIP_Grafik::XMLProcessBodenrichtwertdaten(const qz::XmlElement &e)
{
    Query *land = m_v.Land;
    Query *vertrag = m_v.Vertragsdaten;
    try {
        // The exception is caught at the end of this same method, so a closed dataset ends as a
        // log line and false, not as an error at the caller.
        if (!land || !land->isActive())
            throw qz::Exception(QStringLiteral("Der Bodenrichtwert des Vertrags ist nicht geöffnet."));
        // Without a contract dataset, without the ART field or with ART null, the value counts as
        // one for building land and goes to the BRW_ columns.
        const qz::data::Field *artFeld = vertrag ? vertrag->findField(QStringLiteral("ART")) : nullptr;
        const bool landForst = artFeld && !artFeld->isNull() && artFeld->asInteger() == 4;
        const QString p = landForst ? QStringLiteral("BR_") : QStringLiteral("BRW_");
        auto spalte = [&](const char *suffix) -> qz::data::Field & {
            return land->fieldByName(p + QString::fromLatin1(suffix));
        };
        // The flag tells a missing child from one that is there but empty. The writing loops need
        // this: a missing number clears its column, an empty one stores 0.
        auto kind = [&e](const char *name, bool *da = nullptr) {
            const qz::XmlElement k = e.firstChildElement(QString::fromLatin1(name));
            if (da)
                *da = !k.isNull();
            return k.text();
        };

        // checks first: a refused element changes nothing
        bool abgelehnt = false;
        bool daNr = false;
        const QString nummer = kind("brwnr", &daNr);
        if (!daNr) {
            log(QStringLiteral("Bodenrichtwert: BRW-Nr. muss angegeben werden."));
            abgelehnt = true;
        }
        const QString stichtagText = kind("stichtag");
        const QDate stichtag = deutschesDatum(stichtagText);
        // The empty text is tested first because it also gives an invalid date and would otherwise
        // be reported as a wrong format. The number and the key date are both checked before
        // leaving, so one run can log both refusals.
        if (stichtagText.trimmed().isEmpty()) {
            log(QStringLiteral("Bodenrichtwert: Stichtag muss angegeben werden."));
            abgelehnt = true;
        } else if (!stichtag.isValid()) {
            log(QStringLiteral("Bodenrichtwert: Ungültiges Format für Stichtag."));
            abgelehnt = true;
        }
        const QString art = e.attribute(QStringLiteral("art")).toLower();
        // Checked in one direction only: an "art" other than "baugebiet" needs object type 4,
        // while a contract of type 4 accepts any "art". The value was lowercased above, so
        // "Baugebiet" passes; a missing attribute passes too.
        if (!abgelehnt && !art.isEmpty() && art != QLatin1String("baugebiet") && !landForst) {
            log(QStringLiteral("BRW für Land- und Forstw.-Fl. ist nur für die Objektart Fl. der Land- und Forstw. "
                               "zulässig."));
            return false;
        }
        if (abgelehnt)
            return false;

        // the set as it was, for a value the list does not know
        std::map<QString, QVariant> vorher;
        // The snapshot must come before the reset, which clears these same columns. It is keyed by
        // suffix, so the restore has to add the prefix again.
        for (const char *s : kSpalten)
            vorher[QString::fromLatin1(s)] = spalte(s).value();
        // Needs the row in edit state, which both callers set just before. The latest key date is
        // fetched before the first column is cleared, so an exception from that call leaves the
        // columns as they were. The date put in here is replaced by the element's own key date on
        // both successful paths.
        auto zuruecksetzen = [&] {
            const QDate letzter = m_v.Letzter_Stichtag ? m_v.Letzter_Stichtag() : QDate();
            for (const char *s : kSpalten)
                spalte(s).clear();
            if (letzter.isValid())
                spalte("STICHTAG").setAsDate(letzter);
        };

        // With the list, only the number and the key date of the element count; its own values,
        // measures and codes are neither checked nor read.
        if (e.attribute(QStringLiteral("brwliste")).toLower() == QLatin1String("ja")) {
            Edit_DataSet(*land);
            zuruecksetzen();
            QString meldung;
            const auto &uebernehmen = landForst ? m_v.BR_aus_Liste : m_v.BRW_aus_Liste;
            // A service that is not set is treated like a number the list does not know.
            if (!uebernehmen || !uebernehmen(nummer, meldung, stichtag)) {
                // The edit state is requested again, as the service may have left the row in
                // another one. Writing back the snapshot undoes the reset, including the key date
                // it put in.
                Edit_DataSet(*land);
                for (const auto &[s, w] : vorher)
                    land->fieldByName(p + s).setValue(w);
                Post_DataSet(*land);
                log(landForst ? QStringLiteral("BRW für Flächen der Land- und Forstwirtschaft konnte in Liste nicht "
                                               "gefunden werden.")
                              : QStringLiteral("BRW konnte in Liste nicht gefunden werden."));
                return false;
            }
            // Number and key date are written after the service has run, so the element's own
            // values stand in the row whatever the service stored there.
            Edit_DataSet(*land);
            spalte("ZONE").setAsString(nummer);
            spalte("STICHTAG").setAsDate(stichtag);
            Post_DataSet(*land);
            log(landForst ? QStringLiteral("BRW für Flächen der Land- und Forstwirtschaft aus Liste übernommen.")
                          : QStringLiteral("BRW aus Liste übernommen."));
            return true;
        }

        // The writing loops below dereference the result of Zahl without a test and rely on this
        // one. Each name in kZahlen, and grz, gfz and bmz, must therefore also stand in
        // kPruefungen. The loop goes on after a refusal, so all bad numbers are logged in one run.
        for (const auto &[name, anzeige] : kPruefungen) {
            const QString t = kind(name);
            if (!t.trimmed().isEmpty() && !Zahl(t)) {
                log(QStringLiteral("Bodenrichtwert: Für %1 sind nur nummerische Werte zugelassen.")
                        .arg(QString::fromUtf8(anzeige)));
                abgelehnt = true;
            }
        }
        // 0 stands for an attribute that is missing or empty; it is stored as 0, not as null.
        int codes[std::size(kAttribute)] = {};
        for (size_t i = 0; i < std::size(kAttribute); ++i) {
            const Attributcode &a = kAttribute[i];
            if (!e.hasAttribute(QString::fromLatin1(a.attribut)))
                continue;
            const QString t = e.attribute(QString::fromLatin1(a.attribut));
            if (t.isEmpty())
                continue;
            const Codes &c = a.codes();
            const auto it = c.find(t);
            if (it == c.end()) {
                log(QString::fromUtf8(a.zeile));
                abgelehnt = true;
            } else {
                codes[i] = it->second;
            }
        }
        // The last way out before the row is touched; from here on only an exception stops the
        // run.
        if (abgelehnt)
            return false;

        Edit_DataSet(*land);
        zuruecksetzen();
        spalte("ZONE").setAsString(nummer);
        spalte("STICHTAG").setAsDate(stichtag);
        // The text is stored untrimmed, and a child that is there but empty stores an empty text,
        // not null.
        for (const auto &[name, s] : kTexte) {
            bool da = false;
            const QString t = kind(name, &da);
            if (da)
                spalte(s).setAsString(t);
            else
                spalte(s).clear();
        }
        // For example "12,5" is stored as 12.5 and an empty child as 0, while a missing child
        // leaves the column null.
        for (const auto &[name, s] : kZahlen) {
            bool da = false;
            const QString t = kind(name, &da);
            if (da)
                spalte(s).setAsFloat(t.trimmed().isEmpty() ? 0.0 : *Zahl(t));
            else
                spalte(s).clear();
        }
        // the measures of building use fill the two slots in this order
        int frei = 0;
        // With grz "0,4" and gfz "1,2", the first slot gets code 2 and 0.4, the second code 1 and
        // 1.2. A bmz then finds both taken and is only logged; the method still returns true. With
        // gfz and bmz alone, gfz takes the first slot and bmz the second. Only bmz, the last in
        // the order, can find no slot, which is why the log line names it outright.
        for (const auto &[name, code] : {std::pair {"grz", 2}, std::pair {"gfz", 1}, std::pair {"bmz", 3}}) {
            bool da = false;
            const QString t = kind(name, &da);
            if (!da)
                continue;
            if (frei == 2) {
                log(QStringLiteral("Bodenrichtwert: BMZ kann nicht übernommen werden, da bereits GFZ und GRZ verwendet "
                                   "wurden."));
                continue;
            }
            spalte(frei == 0 ? "MASS_TEXT" : "MASS_TEXT_2").setAsInteger(code);
            spalte(frei == 0 ? "MASS_FAKT" : "MASS_FAKT_2").setAsFloat(t.trimmed().isEmpty() ? 0.0 : *Zahl(t));
            ++frei;
        }
        // Relies on codes having been filled in the order of kAttribute.
        for (size_t i = 0; i < std::size(kAttribute); ++i)
            spalte(kAttribute[i].spalte).setAsInteger(codes[i]);
        // "mA" shares its code with "Wald": the text in BR_SONSTIGE tells the
        // two apart, unless the element's own text of that column (a farm
        // contract's "sonstige") fills it; the mark of an earlier value goes
        // with it
        if (qz::data::Field *sonstige = land->findField(QStringLiteral("BR_SONSTIGE"))) {
            // This must follow the text loop, which for a farm contract has just written the
            // element's "sonstige" into this same column. For other contracts that loop wrote
            // BRW_SONSTIGE, so the mark lies outside the set and the reset does not reach it.
            const QString mA = QStringLiteral("mA");
            if (e.attribute(QStringLiteral("baulnutzung")) == mA) {
                if (!landForst || sonstige->asString().trimmed().isEmpty())
                    sonstige->setAsString(mA);
            } else if (!landForst && sonstige->asString() == mA) {
                // Only a text that is exactly the mark is removed; anything else in the column
                // stays.
                sonstige->clear();
            }
        }
        Post_DataSet(*land);
        return true;
    } catch (const std::exception &ex) {
        // The log line is written before the post is tried. The post ends an edit that may still
        // be open, and a second failure there is swallowed so that the caller gets false and not
        // an exception.
        log(QStringLiteral("Fehler bei XMLProcessBodenrichtwertdaten: ") + qz::Meldung_Von(ex));
        try {
            if (land)
                Post_DataSet(*land);
        } catch (...) { }
        return false;
    }
}
