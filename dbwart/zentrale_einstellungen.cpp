/*
 * Keeps one table of the central settings and uses it to read and write them in a Firebird
 * database. Each row gives a setting's storage group and key, how it is read, its default as text,
 * and the page, frame and control that present it. Reading and writing both walk this table and
 * exchange a map of texts keyed by "group/key", so a setting without a row is neither loaded nor
 * saved. The remaining helpers stand apart from the table: two convert between dates and day
 * counts, and one takes a GIS group from the program arguments.
 */
#include "dbwart/zentrale_einstellungen.h"

#include "core/tdbeinstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

namespace qz::dbwart {

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kVorgabewerte = QStringLiteral("Vorgabewerte");
// Qt treats a single "&" in a tab or frame title as a shortcut mark, so the doubled one is needed
// to show one "&".
const QString kSchnittstellen = QStringLiteral("Schnittstellen && Statistiken");
const QString kMarktbericht = QStringLiteral("Grundstücksmarktbericht");
const QString kErfasser = QStringLiteral("Erfasser / Bearbeiter");
const QString kGis = QStringLiteral("ALKIS && GIS");
// Only the frame title. The rows spell the storage group "NHK" out separately, so rewording this
// title does not move stored values.
const QString kNhk = QStringLiteral("NHK");
const QString kKopie = QStringLiteral("Vertragskopie");
const QString kFlurstuecke = QStringLiteral("Flurstücke");
// Unlike the titles above, this is a storage group: changing it would cut the rows off from values
// already saved under it.
const QString kGmb = QStringLiteral("GMB_IND_BEBAUT");

using L = Leseart;
using S = Steuerelement;

// Builds a checkbox row. The default goes in as "1" or "0" because the table holds every default
// as text, and the reader counts only an exact "1" as on. Pass another reading kind as the last
// argument where the plain switch does not fit, as the PLAUSI row does.
Zentrale_Einstellung haken(const QString &gruppe, const QString &kuerzel, bool an, const QString &seite,
                           const QString &rahmen, const QString &beschriftung, Leseart art = L::Schalter)
{
    return {gruppe, kuerzel, art,      an ? QStringLiteral("1") : QStringLiteral("0"),
            seite,  rahmen,  S::Haken, beschriftung};
}

// The rows of the building-year groups of the real-estate market report.
void baujahrsgruppen(std::vector<Zentrale_Einstellung> &t)
{
    // Gives the frame title for a group number. Rows built with the same number get the identical
    // text and so name the same frame; 3 gives "Baujahrsgruppe 3".
    auto zeile = [](int n) {
        if (n == 1)
            return QStringLiteral("Baujahrsgruppe 1: Neubauten");
        if (n == 2)
            return QStringLiteral("Baujahrsgruppe 2: bis Berichtsjahr, ohne Neubauten");
        return QStringLiteral("Baujahrsgruppe %1").arg(n);
    };
    t.push_back(haken(kGmb, QStringLiteral("AKTIV"), false, kMarktbericht, QString(),
                      QStringLiteral("individuelle Baujahrsgruppen für bebaute Grundstücke aktivieren")));
    // Groups 1 to 4 start active, 5 and 6 inactive. This matches the defaults below, where 5 and 6
    // have no years of their own yet.
    for (int n = 1; n <= 6; ++n)
        t.push_back(
            haken(kGmb, QStringLiteral("NR_%1").arg(n), n <= 4, kMarktbericht, zeile(n), QStringLiteral("Aktiv")));
    // Index 0 belongs to group 2, since group 1 has no editable name; group 4 takes bez[2],
    // "Baujahre bis 1949". A further group needs another entry here and in the year arrays below,
    // or the loops read past their ends.
    const char *const bez[] = {"Baujahre ab 1975", "Baujahre 1950 bis 1974", "Baujahre bis 1949", "Baujahre",
                               "Baujahre"};
    for (int n = 2; n <= 6; ++n)
        t.push_back({kGmb, QStringLiteral("BEZ_%1").arg(n), L::Text, QString::fromUtf8(bez[n - 2]), kMarktbericht,
                     zeile(n), S::Feld, QStringLiteral("Bezeichnung")});
    // The label and default together read "Berichtsjahr-1". The members are filled by position, so
    // the empty braces must stay to hold the place of the choice list in front of the last two
    // numbers.
    t.push_back({kGmb,
                 QStringLiteral("NEUBAUTEN_MINUS"),
                 L::Zahl,
                 QStringLiteral("1"),
                 kMarktbericht,
                 zeile(1),
                 S::Zahlfeld,
                 QStringLiteral("Berichtsjahr-"),
                 {},
                 0,
                 99});
    // Again offset by two: group 2 starts at 1975, group 3 at 1950. Groups 5 and 6 get 0.
    const int von[] = {1975, 1950, 10, 0, 0};
    for (int n = 2; n <= 6; ++n)
        t.push_back({kGmb,
                     QStringLiteral("VON_%1").arg(n),
                     L::Zahl,
                     QString::number(von[n - 2]),
                     kMarktbericht,
                     zeile(n),
                     S::Zahlfeld,
                     QStringLiteral("von Jahr"),
                     {},
                     0,
                     2100});
    // Offset by three here, because group 2 has no end-year row; its title already says it runs up
    // to the report year. Group 3 therefore gets bis[0] and covers 1950 to 1974, and group 4 ends
    // at bis[1], 1949.
    const int bis[] = {1974, 1949, 0, 0};
    for (int n = 3; n <= 6; ++n)
        t.push_back({kGmb,
                     QStringLiteral("BIS_%1").arg(n),
                     L::Zahl,
                     QString::number(bis[n - 3]),
                     kMarktbericht,
                     zeile(n),
                     S::Zahlfeld,
                     QStringLiteral("bis Jahr"),
                     {},
                     0,
                     2100});
}

// Builds all rows: the fixed list first, then the copy switches, the building-year groups and the
// regional factor. The pair of group and key must stay unique, because it becomes the name under
// which a value travels in the map.
std::vector<Zentrale_Einstellung> tabelle()
{
    // The reading kind has to suit the stored form. GIS/LAND is text because its default "00"
    // would shrink to "0" as a number. Rows with S::Auswahl keep a whole number, while those with
    // S::Auswahl_Text keep text.
    std::vector<Zentrale_Einstellung> t {
        haken(QStringLiteral("GAA_KENNUNG"), QStringLiteral("GAA_KENNUNG"), false, kAllgemein, QString(),
              QStringLiteral("Gutachterausschusskennung aktivieren")),
        haken(QStringLiteral("ERFASSER_BEARBEITER"), QStringLiteral("DATENSCHUTZ"), false, kAllgemein, kErfasser,
              QStringLiteral("Datenschutz für Erfasser/Bearbeiter aktivieren")),
        haken(QStringLiteral("DATENANALYSE"), QStringLiteral("EXCEL_STARTEN"), true, kAllgemein, kErfasser,
              QStringLiteral("Excel /")),
        haken(QStringLiteral("DATENANALYSE"), QStringLiteral("WORD_STARTEN"), true, kAllgemein, kErfasser,
              QStringLiteral("Word automatisch starten")),
        haken(QStringLiteral("DATENANALYSE"), QStringLiteral("PLAUSI"), true, kAllgemein, QString(),
              QStringLiteral("Plausibilitätsprüfung aktivieren"), L::Schalter_Leer_An),
        haken(QStringLiteral("INFOANZEIGEN"), QStringLiteral("PLZ_ANZEIGEN"), false, kAllgemein, kErfasser,
              QStringLiteral("PLZ ausschalten")),
        haken(QStringLiteral("INFOANZEIGEN"), QStringLiteral("GFZ"), true, kAllgemein, kErfasser,
              QStringLiteral("Normierung auf GFZ=1,0")),
        {QStringLiteral("GIS"), QStringLiteral("LAND"), L::Text, QStringLiteral("00"), kSchnittstellen, kGis, S::Feld,
         QStringLiteral(" Flurstück-Schlüssel")},
        {QStringLiteral("GIS"), QStringLiteral("FOLGE"), L::Text, QString(), kSchnittstellen, kGis, S::Feld,
         QStringLiteral("Folge")},
        {QStringLiteral("ORT"), QStringLiteral("NAME"), L::Text, QString(), kVorgabewerte,
         QStringLiteral("Grundstücksdaten - Ort"), S::Feld, QString()},
        haken(QStringLiteral("GIS"), QStringLiteral("USE_LAND"), false, kSchnittstellen, kGis, QStringLiteral("Land")),
        // the cadastre service variant of this installation (none: no ALKIS functions)
        {QStringLiteral("ALKIS"),
         QStringLiteral("SCHNITTSTELLE"),
         L::Text,
         QString(),
         kSchnittstellen,
         kGis,
         S::Auswahl_Text,
         QStringLiteral("ALKIS-Schnittstelle"),
         {QString(), QStringLiteral("AED"), QStringLiteral("IBR"), QStringLiteral("CPA"), QStringLiteral("SW")}},
        {QStringLiteral("NHK"),
         QStringLiteral("MODELL"),
         L::Zahl,
         QStringLiteral("3"),
         kVorgabewerte,
         kNhk,
         S::Auswahl,
         QStringLiteral("NHK-Modell"),
         {QStringLiteral("Tarnholt"), QStringLiteral("WertR"), QStringLiteral("individuell"),
          QStringLiteral("NHK 2010")}},
        haken(QStringLiteral("GRDST_REGELGR"), QStringLiteral("GRDST_REGELGR"), false, kVorgabewerte,
              QStringLiteral("Bodenwert - Grundstücksregelgrößen"), QString()),
        {QStringLiteral("NHK"),
         QStringLiteral("FLAECHE"),
         L::Zahl,
         QStringLiteral("2"),
         kVorgabewerte,
         kNhk,
         S::Flaeche,
         QStringLiteral("Rauminhalt/Fläche"),
         {QStringLiteral("Brutto- Rauminhalt (BRI)"), QStringLiteral("Brutto- Grundfläche (BGF)"),
          QStringLiteral("Wohn-/Nutzfläche (WF/NF)"), QStringLiteral("umbauter Raum (uR)")}},
        {QStringLiteral("RND"),
         QStringLiteral("PUNKTRASTERMETHODE"),
         L::Text,
         QString(),
         kVorgabewerte,
         QStringLiteral("Restnutzungsdauer - Punktrastermethode"),
         S::Auswahl_Text,
         QString(),
         {QStringLiteral("AGVGA-NRW/Tarnholt"), QStringLiteral("Sachwertrichtlinie"),
          QStringLiteral("Tarnholt/Hallmer"), QStringLiteral("ImmoWertV21")}},
        {QStringLiteral("BRW"), QStringLiteral("STICHTAG"), L::Zahl, QString::number(kKeinStichtag), kVorgabewerte,
         QStringLiteral("BRW-Stichtag"), S::Datum, QString()},
        haken(QStringLiteral("ERFASSUNG"), QStringLiteral("HAUPTFLURSTUECK_SETZEN"), false, kVorgabewerte, kFlurstuecke,
              QStringLiteral("Flurstück eines neuen Vertrages als Hauptflurstück markieren")),
        {QStringLiteral("ERFASSUNG"),
         QStringLiteral("HAUPTFLURSTUECK_EINSTELLUNG"),
         L::Zahl,
         QStringLiteral("0"),
         kVorgabewerte,
         kFlurstuecke,
         S::Auswahl,
         QString(),
         {QStringLiteral("zuerst erfasste"), QStringLiteral("größte"), QStringLiteral("kleinste")}},
        haken(QStringLiteral("ERFASSUNG"), QStringLiteral("FLUR_AUTO_FUELLEN"), false, kVorgabewerte, kFlurstuecke,
              QStringLiteral("Automatisiert Flurstücksdaten (Gemarkung / GSchlüssel und Flur) ausfüllen")),
        haken(QStringLiteral("DATENANALYSE"), QStringLiteral("EXPORT_FELDER"), false, kAllgemein, kErfasser,
              QStringLiteral("Exportfelder sperren")),
    };
    // Pairs of storage key and label. Keys are plain ASCII and labels are decoded as UTF-8, so an
    // umlaut is possible in a label but not in a key.
    const char *const kopie[][2] = {{"BESONDERHEITEN", "Besonderheiten"},
                                    {"ADRESSEN", "Adressen"},
                                    {"FOTOS", "Fotos etc."},
                                    {"FREIEEINGABE", "freie Eingabefelder"},
                                    {"BEMERKUNGEN", "Bemerkungen"}};
    for (const auto &k : kopie)
        t.push_back(haken(QStringLiteral("KOPIEREN"), QLatin1String(k[0]), true, kVorgabewerte, kKopie,
                          QString::fromUtf8(k[1])));
    baujahrsgruppen(t);
    // Read as text because of the decimal comma: toInt() on "1,00" fails and yields 0, so a
    // numeric row would lose the default.
    t.push_back({QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), L::Text, QStringLiteral("1,00"), kVorgabewerte,
                 QStringLiteral(" Baukosten-Regionalfaktor "), S::Dezimal, QString()});
    return t;
}

// Day zero of the Delphi and OLE date count. 1 January 1900 is therefore day 2, and 1 January 2000
// is day 36526.
const QDate kNullpunkt(1899, 12, 30);

} // namespace

const std::vector<Zentrale_Einstellung> &Zentrale_Einstellungen()
{
    // Built on the first call and then shared, so returned references stay valid until the program
    // ends. The table copies the string constants above, so do not call this from a static
    // initialiser in another source file, which may run before they are set.
    static const std::vector<Zentrale_Einstellung> t = tabelle();
    return t;
}

// Forms the map key, for example "NHK/MODELL". Reading and writing both go through it, so code
// that fills the map by hand must produce the same spelling.
QString Einstellungsname(const Zentrale_Einstellung &e)
{
    return e.gruppe + QLatin1Char('/') + e.kuerzel;
}

// Returns one entry for each table row, handing the row's default to the store with every read.
// Switches come back as exactly "1" or "0" and numbers as decimal text, whatever form the store
// holds them in.
Einstellungswerte Lese_Zentrale_Einstellungen(fb::Database &db)
{
    TDBEinstellungen store;
    store.setIBDatabase(&db);
    Einstellungswerte werte;
    auto schalter = [](bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const Zentrale_Einstellung &e : Zentrale_Einstellungen()) {
        QString wert;
        // There is no default branch, so a new reading kind needs its own case here; without one
        // its rows would come back as null strings.
        switch (e.art) {
        case L::Schalter: wert = schalter(store.ReadBool(e.gruppe, e.kuerzel, e.vorgabe == QLatin1String("1"))); break;
        case L::Schalter_Leer_An:
            wert = schalter(store.ReadBool_NullTrue(e.gruppe, e.kuerzel, e.vorgabe == QLatin1String("1")));
            break;
        case L::Text: wert = store.ReadString(e.gruppe, e.kuerzel, e.vorgabe); break;
        // The default must be a plain whole number, since toInt() turns anything else into 0
        // without notice.
        case L::Zahl: wert = QString::number(store.ReadInteger(e.gruppe, e.kuerzel, e.vorgabe.toInt())); break;
        }
        werte.insert(Einstellungsname(e), wert);
    }
    return werte;
}

// Saves the values found in the map and commits them. Without a connection it returns silently, so
// a caller that must know whether saving took place has to check the connection itself.
void Schreibe_Zentrale_Einstellungen(fb::Database &db, const Einstellungswerte &werte)
{
    if (!db.isConnected())
        return;
    TDBEinstellungen store;
    store.setIBDatabase(&db);
    // Walking the table rather than the map means that unknown names are ignored and settings
    // absent from the map keep their stored value. A map holding only "NHK/MODELL" causes a single
    // write.
    for (const Zentrale_Einstellung &e : Zentrale_Einstellungen()) {
        const auto wert = werte.constFind(Einstellungsname(e));
        // The text is written as it stands, whatever the row's reading kind, so callers must
        // supply a form the reader understands, such as "1" or "0" for a switch.
        if (wert != werte.constEnd())
            store.WriteString(e.gruppe, e.kuerzel, *wert);
    }
    // The commit makes the writes permanent. It covers everything pending in the database's
    // default transaction, including work begun before this call, and runs even if no value was
    // written.
    if (fb::Transaction *t = db.defaultTransaction(); t && t->isActive())
        t->commit();
}

// Counts days from 30 December 1899; earlier dates give negative numbers. An invalid date gives 0,
// which cannot be told apart from day zero itself.
int Tageszahl(const QDate &datum)
{
    return static_cast<int>(kNullpunkt.daysTo(datum));
}

// Inverse of Tageszahl for valid dates: 2 gives 1 January 1900. Because 0 gives the valid date 30
// December 1899, an invalid date does not survive the round trip.
QDate Datum_aus_Tageszahl(int tage)
{
    return kNullpunkt.addDays(tage);
}

// Returns what follows "/GIS:" in upper case, so "/gis:nord" gives "NORD". The first matching
// argument decides, even if nothing follows the colon; that case and a missing switch both give an
// empty string.
QString GIS_Gruppe(const QStringList &argumente)
{
    const QString schalter = QStringLiteral("/GIS:");
    for (const QString &a : argumente)
        if (a.startsWith(schalter, Qt::CaseInsensitive))
            return a.mid(schalter.size()).toUpper();
    return {};
}

} // namespace qz::dbwart
