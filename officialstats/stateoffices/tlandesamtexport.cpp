/*
 * Produces one delivery of purchase contracts for a state statistics office, as fixed-width text
 * for Saxony and Thuringia and as a workbook for the other states. Ausfuehren checks the entries,
 * keeps them in m_e, fixes the period and the day, and loads the key tables; the later steps read
 * these members, so that order matters. For each contract Vertrag_Lesen gathers the row and its
 * detail rows into a Landesamtvertrag, then Pruefen adds the codes and decides whether it goes
 * out. A rejected contract is counted and leaves at least one line in Protokoll. The IDs of the
 * accepted ones are collected for the totals and, outside Bavaria and Saarland, for the list of
 * delivered contracts.
 */
#include "officialstats/stateoffices/tlandesamtexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "officialstats/common/dateinamen.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/lieferzeitraeume.h"
#include "officialstats/common/schluesseltabellenmeldung.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/feldwerte.h"
#include "officialstats/stateoffices/landesamtvertrag.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/excel/arbeitsmappe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace la = qz::officialstats::landesamt;
using qz::officialstats::Feldganzzahl;
using qz::officialstats::Feldtext;
using qz::officialstats::Feldzahl;

namespace {

using Auswahl = TdmDBXStatistischeLandesaemter::Auswahl;
using Detail = TdmDBXStatistischeLandesaemter::Detail;
using Land = la::Land;

// Says which XML file holds a key table and which names inside it lead to its keys and values. The
// pointers own nothing; the tables below fill them with string literals, which live as long as the
// program.
struct Tabellenquelle {
    const char *datei, *basis, *element, *schluessel, *wert;
};

// Picks the contract query of a state. Bavaria has a building-land selection only, so bauland is
// ignored there. Thuringia leaves the switch and is answered by the last line, which gives every
// path a return value.
Auswahl Auswahl_Von(Land land, bool bauland)
{
    switch (land) {
    case Land::Sachsen: return bauland ? Auswahl::Sachsen_Bauland : Auswahl::Sachsen_Landwirtschaft;
    case Land::MV: return bauland ? Auswahl::MV_Bauland : Auswahl::MV_Landwirtschaft;
    case Land::Bayern: return Auswahl::Bayern_Bauland;
    case Land::Saarland: return bauland ? Auswahl::Saarland_Bauland : Auswahl::Saarland_Landwirtschaft;
    case Land::Thueringen: break;
    }
    return bauland ? Auswahl::Thueringen_Bauland : Auswahl::Thueringen_Landwirtschaft;
}

// The designation is compared in the form Vergleichsform gives it, so the literal has to be
// written in that same form or nothing would ever match.
bool Ist_Verwandtschaftsverkauf(const QString &bez)
{
    return Vergleichsform(bez) == QLatin1String("VERWANDTSCHAFTSVERKAUF");
}

} // namespace

TLandesamtExport::TLandesamtExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                                   TModulspezifische_Einstellungen &einstellungen)
    : m_modul(modul)
    , m_db(datenbank)
    , m_einstellungen(einstellungen)
{ }

TLandesamtExport::~TLandesamtExport() = default;

// The name serves twice: as the folder of the key tables below the system path and as the folder
// of the finished files below the statistics path. Changing one here moves both.
QString TLandesamtExport::Schluesselordner(Land land)
{
    switch (land) {
    case Land::Sachsen: return QStringLiteral("StatLandesamtSachsen");
    case Land::MV: return QStringLiteral("StatLandesamtMV");
    case Land::Bayern: return QStringLiteral("StatLandesamtBayern");
    case Land::Saarland: return QStringLiteral("StatLandesamtSaarland");
    case Land::Thueringen: break;
    }
    return QStringLiteral("StatLandesamtThueringen");
}

// Only builds the path; the folder is created later by Ausfuehren. For 5 March 2024 building land
// gives "ub05032024.txt" in Saxony and "ub_05032024.xls" in Mecklenburg-Vorpommern, while
// agricultural land in Saarland gives "lf05032024.xls".
QString TLandesamtExport::Dateiname(const Eingaben &e, const QString &ordner, const QDate &heute)
{
    const bool bauland = e.Art == Satzart::Bauland;
    if (e.Bundesland == Land::Bayern) {
        // the district as typed, without what would name another folder
        const QString kreis = qz::officialstats::Ohne_Pfadzeichen(e.KreisSchluessel.left(3)).leftJustified(3);
        // District "091", year "2023" and quarter 2 give "091-2023-2.xls". Shorter parts are
        // filled with blanks to three and four characters. The day is not part of this name, so a
        // later run for the same quarter meets the same file.
        return QDir(Lieferordner(e.Bundesland, ordner))
            .filePath(kreis + QLatin1Char('-') + e.Jahr.left(4).leftJustified(4) + QLatin1Char('-')
                      + QString::number(e.Quartal) + QStringLiteral(".xls"));
    }
    QString name = bauland ? QStringLiteral("ub") : QStringLiteral("lf");
    // Thuringia: the committee in front when there is one (no blanks in
    // front of a name without)
    if (e.Bundesland == Land::Thueringen)
        name = la::Text(qz::officialstats::Ohne_Pfadzeichen(e.Angaben.GAA_Text), 2).trimmed() + name;
    // Agricultural land in Saarland is the one workbook of these two states that goes without the
    // underscore.
    if (e.Bundesland == Land::MV || (e.Bundesland == Land::Saarland && bauland))
        name += QLatin1Char('_');
    name += heute.toString(QStringLiteral("ddMMyyyy"));
    const bool mappe = e.Bundesland == Land::MV || e.Bundesland == Land::Saarland;
    name += mappe ? QStringLiteral(".xls") : QStringLiteral(".txt");
    return QDir(Lieferordner(e.Bundesland, ordner)).filePath(name);
}

QString TLandesamtExport::Lieferordner(Land land, const QString &ordner)
{
    // the states' names alike (Mecklenburg-Vorpommern's and Saarland's
    // "ub_<day>.xls") must not overwrite each other
    return QDir(ordner).filePath(Schluesselordner(land));
}

// Returns an empty text when all required entries are there, otherwise the message for the first
// missing one in table order. Thuringia stands in no row and every row is limited to building
// land, so those deliveries pass without a check.
QString TLandesamtExport::Pruefe_Eingaben(const Eingaben &e)
{
    // One required entry. Exactly one of the two member pointers must be set: eingabe for a field
    // of Eingaben itself, angabe for one of its nested Angaben. With both null the loop below
    // would follow a null member pointer.
    struct Pflichtfeld {
        QList<Land> laender;
        bool nurBauland;
        QString Eingaben::*eingabe;
        QString la::Angaben::*angabe;
        const char *name;
    };
    // the fields the records and sheets write, as the dialogs name them
    static const Pflichtfeld felder[] = {
        {{Land::Sachsen, Land::MV, Land::Saarland, Land::Bayern}, true, nullptr, &la::Angaben::OFD, "Bezirk"},
        {{Land::Sachsen, Land::MV, Land::Saarland, Land::Bayern}, true, nullptr, &la::Angaben::FA, "Melder"},
        {{Land::Sachsen, Land::MV}, true, nullptr, &la::Angaben::Grunderwerbsliste, "Nr. d. Steuerliste"},
        {{Land::Bayern}, true, &Eingaben::KreisSchluessel, nullptr, "Amtlicher Kreisschlüssel"},
    };
    for (const Pflichtfeld &f : felder) {
        if (!f.laender.contains(e.Bundesland) || (f.nurBauland && e.Art != Satzart::Bauland))
            continue;
        const QString &wert = f.eingabe ? e.*f.eingabe : e.Angaben.*f.angabe;
        // An entry of blanks alone counts as missing.
        if (wert.trimmed().isEmpty())
            return QStringLiteral("Bitte füllen Sie das Feld \"") + QString::fromUtf8(f.name)
                   + QStringLiteral("\" aus; ohne diese Angabe kann die Lieferung nicht erstellt werden.");
    }
    return {};
}

// Loads just the tables that the chosen state and kind of land need, taking the state from m_e,
// which must be set before. The first failure is shown to the user and ends the loading with
// false, apart from the exception made below for one table.
bool TLandesamtExport::Schluesseltabellen_Laden(bool bauland)
{
    // The usual source of each table. Building land uses one party table for sellers and buyers
    // alike, agricultural land a separate one for each side.
    static const std::map<Tabelle, Tabellenquelle> quellen = {
        {Tabelle::Gemarkung, {"Gemarkungsschluessel.xml", "gemarkungen", "gemarkung", "quendra", "ausgabe"}},
        {Tabelle::Gemeinde, {"Gemeindeschluessel.xml", "gemarkungen", "gemarkung", "quendra", "art"}},
        {Tabelle::Bauland_Parteien, {"VeraeussererBauland.xml", "veraeusserer", "verkaeufer", "quendra", "ausgabe"}},
        {Tabelle::Verkaeufer, {"VeraeussererLandwirtsch.xml", "veraeusserer", "verkaeufer", "quendra", "ausgabe"}},
        {Tabelle::Erwerber, {"ErwerberLandwirtsch.xml", "erwerber", "kaeufer", "quendra", "ausgabe"}},
        {Tabelle::Freitext3, {"FreiText3.xml", "freitext3", "eintrag", "quendra", "ausgabe"}},
    };
    // Bavaria and Saarland keep some of their tables in forms of their own
    static const std::map<std::pair<Land, Tabelle>, Tabellenquelle> eigene = {
        {{Land::Bayern, Tabelle::Gemeinde}, {"Gemeindeschluessel.xml", "zuordnungsliste", "ort", "name", "schluessel"}},
        {{Land::Bayern, Tabelle::Bauland_Parteien},
         {"VeraeussererBauland.xml", "zuordnungsliste", "verkaeufer", "quendra", "ausgabe"}},
        {{Land::Bayern, Tabelle::Nutzungsart},
         {"Nutzungsart.xml", "zuordnungsliste", "nutzungsart", "quendra", "ausgabe"}},
        {{Land::Bayern, Tabelle::Gebietslage}, {"Gebietslage.xml", "lage", "grundstueck", "gebiet", "gebietslage"}},
        {{Land::Saarland, Tabelle::Gemeinde}, {"Gemeindeschluessel.xml", "gemeinden", "plz", "quendra", "ausgabe"}},
    };
    using T = Tabelle;
    // The order decides which failure is reported first. A table left out of a list raises no
    // error here; lookups in it later simply find nothing, so whatever the code-finding methods
    // look up for a state has to be listed for it.
    QList<Tabelle> folge;
    switch (m_e.Bundesland) {
    case Land::Sachsen:
        folge = bauland ? QList<T> {T::Gemarkung, T::Parteitypen, T::Bauland_Parteien}
                        : QList<T> {T::Gemarkung, T::Verkaeufer, T::Erwerber, T::Freitext3, T::Parteitypen};
        break;
    case Land::MV:
        folge = bauland
                    ? QList<T> {T::Gemeinde, T::Parteitypen, T::Bauland_Parteien}
                    : QList<T> {T::Gemarkung, T::Gemeinde, T::Verkaeufer, T::Erwerber, T::Freitext3, T::Parteitypen};
        break;
    case Land::Thueringen:
        folge = bauland ? QList<T> {T::Gemarkung, T::Parteitypen, T::Bauland_Parteien}
                        : QList<T> {T::Gemarkung, T::Verkaeufer, T::Erwerber, T::Parteitypen, T::Freitext3};
        break;
    case Land::Bayern:
        folge = {T::Gemeinde, T::Parteitypen, T::Bauland_Parteien, T::Art_Baul_Nutz, T::Nutzungsart, T::Gebietslage};
        break;
    case Land::Saarland:
        folge = bauland ? QList<T> {T::Gemeinde, T::Parteitypen, T::Bauland_Parteien}
                        : QList<T> {T::Gemeinde, T::Gemarkung, T::Verkaeufer, T::Erwerber, T::Parteitypen};
        break;
    }
    // Drops the tables of an earlier run. They may belong to another state, and a lookup would
    // otherwise find codes of the wrong office.
    m_tabellen.clear();
    const QDir ordner(QDir(m_einstellungen.Pfad_System)
                          .filePath(QStringLiteral("Schluesseltabellen/") + Schluesselordner(m_e.Bundesland)));
    for (Tabelle t : folge) {
        TSchluesselliste &liste = m_tabellen[t];
        QString fehler;
        // These two come from the main database and map an ID to its designation. That is why a
        // party needs two lookups: the designation found here is the key into the XML party
        // tables.
        if (t == Tabelle::Parteitypen || t == Tabelle::Art_Baul_Nutz) {
            const QString tabelle =
                t == Tabelle::Parteitypen ? QStringLiteral("N_KAEUFER_TYP") : QStringLiteral("N_ART_BAUL_NUTZ");
            if (!liste.Laden_aus_Datenbank(m_db.Hauptdatenbank(), tabelle, QStringLiteral("ID"), QStringLiteral("BEZ"),
                                           fehler)) {
                qz::MessageDlg(QStringLiteral("Tabelle kann nicht geladen werden. (") + tabelle + QStringLiteral(") {")
                                   + fehler + QLatin1Char('}'),
                               qz::MessageType::Error, qz::DialogButton::Ok);
                return false;
            }
            continue;
        }
        // A state's own form goes before the usual one. A table in neither map makes at() throw,
        // so a new table needs a row in one of them.
        const auto eigen = eigene.find({m_e.Bundesland, t});
        const Tabellenquelle &q = eigen != eigene.end() ? eigen->second : quellen.at(t);
        const QString datei = QDir::toNativeSeparators(ordner.filePath(QString::fromLatin1(q.datei)));
        if (!liste.Laden_aus_XML(datei, QString::fromLatin1(q.basis), QString::fromLatin1(q.element),
                                 QString::fromLatin1(q.schluessel), QString::fromLatin1(q.wert), fehler)) {
            qz::MessageDlg(qz::officialstats::Schluesseltabelle_Meldung(QStringLiteral("XML-Datei"), datei, fehler),
                           qz::MessageType::Error, qz::DialogButton::Ok);
            // the area situation feeds no column: its failure only warns
            if (t != Tabelle::Gebietslage)
                return false;
        }
    }
    return true;
}

// Looks a key up in a loaded table. On false wert is always empty, also when the table was never
// loaded. On true it can still be empty if the table holds an empty value, so callers that need a
// code test for that as well. wert is cleared before the search, so it must not be the same string
// as schluessel.
bool TLandesamtExport::Nachschlagen(Tabelle t, const QString &schluessel, QString &wert) const
{
    wert.clear();
    const auto it = m_tabellen.find(t);
    if (it == m_tabellen.end())
        return false;
    bool gefunden = false;
    it->second.Wert_Suchen(schluessel, gefunden, wert);
    if (!gefunden)
        wert.clear();
    return gefunden;
}

// Goes from the type ID to its designation and from there to the office's code. If the first step
// finds nothing, the second one searches for an empty text. The designation is handed back so that
// the caller can name the party in the log.
QString TLandesamtExport::Parteicode(const QString &typ, Tabelle parteien, QString &bezeichnung) const
{
    Nachschlagen(Tabelle::Parteitypen, typ, bezeichnung);
    QString code;
    Nachschlagen(parteien, bezeichnung, code);
    return code;
}

// Expects a freshly made v: missing rows and nulls leave its defaults in place, and the flag for
// sales between relatives is only ever set, never reset. Each detail query is closed before the
// next is opened, and q stays on its row.
void TLandesamtExport::Vertrag_Lesen(const qz::data::Query &q, bool bauland, Landesamtvertrag &v)
{
    v.ID = Feldganzzahl(q, "ID");
    v.ART = Feldganzzahl(q, "ART");
    v.REG_NR = la::Ganzzahl(Feldzahl(q, "REG_NR").value_or(0));
    v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
    v.REG_JAHR = Feldtext(q, "REG_JAHR");
    // A null date leaves the field an invalid QDate.
    if (const qz::data::Field *f = q.findField(QStringLiteral("VERTRAGSDATUM")); f && !f->isNull())
        v.VERTRAGSDATUM = f->value().toDate();
    v.KAUFPREIS = la::Ganzzahl(Feldzahl(q, "KAUFPREIS").value_or(0));
    v.GR_GESAMTFLAECHE = la::Ganzzahl(Feldzahl(q, "GR_GESAMTFLAECHE").value_or(0));
    v.VERKAEUFER_TYP = Feldtext(q, "VERKAEUFER_TYP");
    v.KAEUFER_TYP = Feldtext(q, "KAEUFER_TYP");
    v.GEMEINBEDARF_FELD_1 = Feldganzzahl(q, "GEMEINBEDARF_FELD_1");
    v.GEMEINBEDARF_FELD_3 = Feldganzzahl(q, "GEMEINBEDARF_FELD_3");
    v.GR_ORTSNAME = Feldtext(q, "GR_ORTSNAME");
    v.GR_POSTLEITZAHL = Feldtext(q, "GR_POSTLEITZAHL");

    // Agricultural contracts skip this query and keep the defaults, zeros and "empty" flags.
    if (bauland) {
        const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
        v.WBAUL_ENTWICKLUNGSSTUFE = Feldganzzahl(u, "WBAUL_ENTWICKLUNGSSTUFE");
        v.BAUW_TYP = Feldganzzahl(u, "BAUW_TYP");
        v.BAUW_ART_NUTZUNG = Feldganzzahl(u, "BAUW_ART_NUTZUNG");
        v.BAUWEISE = Feldganzzahl(u, "BAUWEISE");
        // The numbers alone cannot tell a null from a stored 0. These flags keep the difference,
        // which Baucodes needs to say what is missing.
        v.BAUW_TYP_leer = !Feldzahl(u, "BAUW_TYP");
        v.BAUW_ART_NUTZUNG_leer = !Feldzahl(u, "BAUW_ART_NUTZUNG");
        v.BAUWEISE_leer = !Feldzahl(u, "BAUWEISE");
        m_modul.Schliesse(Detail::Unbebautes_Land);
    }

    // The parcel IDs are collected first so that the parcel query is closed before the usages of
    // each parcel are opened.
    QList<int> flurstuecke;
    {
        qz::data::Query &p = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
        // The first row gives the representative parcel. The cursor is not moved here, so the loop
        // after it starts on that same row and collects its ID too.
        if (!p.eof()) {
            v.GEMARKUNG = Feldtext(p, "GEMARKUNG");
            v.FLUR = Feldtext(p, "FLUR");
            v.FLURSTUCK_1 = Feldtext(p, "FLURSTUCK_1");
            // Kept as an optional so that a null stays distinct from an empty text.
            if (const qz::data::Field *f = p.findField(QStringLiteral("FLURSTUCK_2")); f && !f->isNull())
                v.FLURSTUCK_2 = f->value().toString();
        }
        for (; !p.eof(); p.next())
            flurstuecke << Feldganzzahl(p, "ID");
        m_modul.Schliesse(Detail::Flurstuecke);
    }
    if (!bauland) {
        // The sums run as floating-point numbers and become whole numbers once, after the last
        // parcel, so that fractions of single usages add up instead of being lost one by one.
        double flaeche = 0, emz = 0;
        for (int id : flurstuecke) {
            qz::data::Query &n = m_modul.Oeffne(Detail::Nutzungen, id);
            for (; !n.eof(); n.next()) {
                // A usage is passed over only when all three values are below 1. With AZ 0, GZ 45
                // and EMZ 0 its area still counts; with 0, 0 and 0 neither its area nor anything
                // else is added.
                if (Feldganzzahl(n, "AZ") < 1 && Feldganzzahl(n, "GZ") < 1 && Feldganzzahl(n, "EMZ") < 1)
                    continue;
                flaeche += Feldzahl(n, "FLAECHE").value_or(0);
                emz += Feldzahl(n, "EMZ").value_or(0);
            }
            m_modul.Schliesse(Detail::Nutzungen);
        }
        v.Flaeche = la::Ganzzahl(flaeche);
        v.Ertragsmesszahl = la::Ganzzahl(emz);
    }

    {
        qz::data::Query &r = m_modul.Oeffne(Detail::Verhaeltnisse, v.ID);
        // A single matching circumstance among all rows is enough.
        for (; !r.eof(); r.next())
            if (Ist_Verwandtschaftsverkauf(Feldtext(r, "BEZ")))
                v.Verwandtschaftsverkauf = true;
        m_modul.Schliesse(Detail::Verhaeltnisse);
    }
    {
        qz::data::Query &d = m_modul.Oeffne(Detail::Freie_Definition, v.ID);
        // Only the first row of free definitions is used.
        if (!d.eof()) {
            v.FREI_TEXT_1 = Feldtext(d, "FREI_TEXT_1");
            v.FREI_TEXT_2 = Feldtext(d, "FREI_TEXT_2");
            // Null and empty text part ways later: for agricultural land Codes_Ermitteln gives a
            // null its own treatment, while an empty text is looked up like any other.
            if (const qz::data::Field *f = d.findField(QStringLiteral("FREI_TEXT_3")); f && !f->isNull())
                v.FREI_TEXT_3 = f->value().toString();
        }
        m_modul.Schliesse(Detail::Freie_Definition);
    }
}

// Fills in the codes and returns whether the contract may be delivered. After most failures it
// carries on, so that one run logs several gaps of a contract together. Some refusals return
// without a line of their own; Pruefen makes up for that, so this method should be reached through
// it.
bool TLandesamtExport::Codes_Ermitteln(Landesamtvertrag &v, bool bauland)
{
    const Land land = m_e.Bundesland;
    if (land == Land::Bayern)
        return Codes_Bayern(v);
    if (land == Land::Saarland)
        return Codes_Saarland(v, bauland);
    const QString nr = QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR + QLatin1Char('"');
    bool gueltig = true;
    // Logs a failed lookup and marks the contract invalid without stopping the remaining checks.
    auto ort = [&](Tabelle t, const QString &schluessel, QString &wert, const QString &was) {
        if (!Nachschlagen(t, schluessel, wert)) {
            Protokoll << nr + QLatin1Char(' ') + was + QStringLiteral(" \"") + schluessel
                             + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
            gueltig = false;
        }
    };
    if (bauland) {
        // Type 1 always qualifies, type 3 only at stages 5 to 8: type 3 with stage 8 is in, type 3
        // with stage 4 and type 2 with any stage are out. Nothing is logged at this point.
        if (!(v.ART == 1 || (v.ART == 3 && v.WBAUL_ENTWICKLUNGSSTUFE >= 5 && v.WBAUL_ENTWICKLUNGSSTUFE <= 8)))
            return false;
        if (land == Land::MV)
            ort(Tabelle::Gemeinde, v.GR_ORTSNAME, v.Gemeindeschluessel, QStringLiteral("Gemeindeschlüssel"));
        else
            ort(Tabelle::Gemarkung, v.GEMARKUNG, v.Gemarkung, QStringLiteral("Gemarkung"));
        // Baucodes stands to the left of && so that it runs even after a failed lookup. The other
        // way round its codes and log lines would be skipped.
        gueltig = Baucodes(v, nr) && gueltig;
        QString bezeichnung;
        v.Veraeusserer = Parteicode(v.VERKAEUFER_TYP, Tabelle::Bauland_Parteien, bezeichnung);
        v.Erwerber = Parteicode(v.KAEUFER_TYP, Tabelle::Bauland_Parteien, bezeichnung);
        // A missing party code adds no line of its own here. If it is the only obstacle, the
        // contract gets the general line from Pruefen.
        return gueltig && !v.Veraeusserer.isEmpty() && !v.Erwerber.isEmpty();
    }

    // agricultural land: sales between relatives (and in Thuringia the
    // contracts of the compensation act) are left out silently
    if (v.Verwandtschaftsverkauf)
        return false;
    if (land == Land::Thueringen && Vergleichsform(v.FREI_TEXT_1) == QLatin1String("EALG"))
        return false;
    // Mecklenburg-Vorpommern needs the municipality key in addition to the key that all three
    // states look up next.
    if (land == Land::MV)
        ort(Tabelle::Gemeinde, v.GR_ORTSNAME, v.Gemeindeschluessel, QStringLiteral("Gemeindeschlüssel"));
    ort(Tabelle::Gemarkung, v.GEMARKUNG, v.Gemarkung, QStringLiteral("Gemarkung"));
    QString bezeichnung;
    v.Veraeusserer = Parteicode(v.VERKAEUFER_TYP, Tabelle::Verkaeufer, bezeichnung);
    gueltig = gueltig && !v.Veraeusserer.isEmpty();
    // The call overwrites bezeichnung, so the log line below names the buyer, not the seller. It
    // is empty when the type itself was not found.
    v.Erwerber = Parteicode(v.KAEUFER_TYP, Tabelle::Erwerber, bezeichnung);
    if (v.Erwerber.isEmpty()) {
        gueltig = false;
        if (land != Land::Thueringen)
            Protokoll << bezeichnung + QStringLiteral(": In Liste_Erwerber nicht vorhanden");
    }
    // A null text ends the contract in Thuringia, whereas Saxony and Mecklenburg-Vorpommern
    // deliver it with plot kind "9".
    if (!v.FREI_TEXT_3) {
        if (land == Land::Thueringen)
            return false;
        v.Grundstuecksart = QStringLiteral("9");
    } else {
        Nachschlagen(Tabelle::Freitext3, *v.FREI_TEXT_3, v.Grundstuecksart);
        // The code is tested rather than the result of the lookup, so an entry with an empty code
        // is refused just like an unknown text.
        if (v.Grundstuecksart.isEmpty()) {
            gueltig = false;
            if (land != Land::Thueringen)
                Protokoll << *v.FREI_TEXT_3 + QStringLiteral(": In Liste_FreiText nicht vorhanden");
        }
    }
    return gueltig;
}

// Takes the same two steps as Parteicode but keeps apart whether the entry was missing or its code
// was blank. Both make the party invalid. nr and tabelle only go into the log line, and tabelle
// may be empty.
bool TLandesamtExport::Partei_Pruefen(const QString &nr, const QString &typ, Tabelle parteien, const QString &rolle,
                                      const QString &tabelle, bool leer_meldet, QString &code)
{
    QString bezeichnung;
    Nachschlagen(Tabelle::Parteitypen, typ, bezeichnung);
    const bool gefunden = Nachschlagen(parteien, bezeichnung, code);
    if (gefunden && !code.trimmed().isEmpty())
        return true;
    // A missing entry is always logged. An entry found with a blank code is logged only if
    // leer_meldet is set, as Bavaria does and Saarland does not.
    if (!gefunden || leer_meldet)
        Protokoll << nr + QLatin1Char(' ') + rolle + QStringLiteral(" \"") + bezeichnung
                         + QStringLiteral("\" konnte in Schlüsseltabelle") + tabelle
                         + QStringLiteral(" nicht gefunden werden.");
    return false;
}

// Wraps Codes_Ermitteln for both output methods and answers whether the contract is written.
bool TLandesamtExport::Pruefen(Landesamtvertrag &v, bool bauland)
{
    // The number of log lines before the check shows afterwards whether a refusal was explained.
    // If it has not grown, the general line is added; a contract with specific lines does not get
    // it as well.
    const qsizetype zeilen = Protokoll.size();
    if (Codes_Ermitteln(v, bauland))
        return true;
    // a contract is never left out without its line
    if (Protokoll.size() == zeilen)
        Protokoll << QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR
                         + QStringLiteral("\" erfüllt die Bedingungen der Lieferung nicht (Verwandtschaftsverkauf, "
                                          "Freitext 3 leer oder Schlüssel fehlt) und wird nicht ausgegeben.");
    return false;
}

// Derives the plot kind and the building area kind and stores an empty text for whichever cannot
// be found. Returns true only when both exist. It reads the undeveloped-land values, so
// Vertrag_Lesen must have run for building land.
bool TLandesamtExport::Baucodes(Landesamtvertrag &v, const QString &nr)
{
    const Land land = m_e.Bundesland;
    const std::optional<QString> grundstueck = la::Art_des_Grundstuecks(v, land);
    v.Art_Grundstueck = grundstueck.value_or(QString());
    const std::optional<QString> baugebiet = la::Art_des_Baugebiets(v, land);
    v.Art_Baugebiet = baugebiet.value_or(QString());
    // With the area known, only the plot kind can still fail. When the area is missing, the lines
    // below deal with that alone and a missing plot kind is not mentioned.
    if (baugebiet) {
        if (!grundstueck)
            Protokoll << nr + QStringLiteral(" Art des Grundstücks kann nicht ermittelt werden.");
        return grundstueck.has_value();
    }
    const QString grund = QStringLiteral(" Art des Baugebiets kann nicht ermittelt werden.");
    if (land == Land::Bayern) {
        // one line naming what is missing
        if (v.BAUW_ART_NUTZUNG_leer)
            Protokoll << nr + QStringLiteral(" Bauweise: Art der baul. Nutzung ist leer.") + grund;
        if (v.BAUW_TYP_leer)
            Protokoll << nr + QStringLiteral(" Bauweise: Typ ist leer.") + grund;
        // Reached with text only if use and type are both filled. Then either the empty BAUWEISE
        // is named, or the three values are present but lead to no area and the bare reason is
        // logged.
        if (!v.BAUW_ART_NUTZUNG_leer && !v.BAUW_TYP_leer)
            Protokoll << nr + (v.BAUWEISE_leer ? QStringLiteral(" Bauweise ist leer.") + grund : grund);
    } else if (land != Land::Thueringen) {
        // Here the general reason comes first and the empty fields follow as lines of their own.
        // Thuringia logs nothing in this method for a missing area and relies on the line from
        // Pruefen.
        Protokoll << nr + grund;
        if (v.BAUW_ART_NUTZUNG_leer)
            Protokoll << nr + QStringLiteral(" Bauweise: Art der baul. Nutzung ist leer")
                             + (land == Land::Saarland ? QString() : QStringLiteral("."));
        if (v.BAUW_TYP_leer)
            Protokoll << nr + QStringLiteral(" Bauweise: Typ ist leer.");
    }
    return false;
}

// Runs all checks to the end, so the log shows every gap of a contract at once. Contract type and
// development stage play no part in the decision here.
bool TLandesamtExport::Codes_Bayern(Landesamtvertrag &v)
{
    const QString nr = QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR + QLatin1Char('"');
    bool gueltig = true;
    QString schluessel;
    if (Nachschlagen(Tabelle::Gemeinde, v.GR_ORTSNAME, schluessel)) {
        const QString gaa = m_e.Angaben.GAASchluessel.trimmed();
        // Without a committee key of at least two characters the municipality key is cut or filled
        // with blanks to eight, so "123456" gets two blanks behind it.
        v.Gemeindeschluessel = gaa.size() < 2 ? schluessel.left(8).leftJustified(8)
                                              : la::Text(gaa.left(4), 4) + la::Text(schluessel.left(4), 4);
    } else {
        Protokoll << nr + QStringLiteral(" Gemeindeschlüssel für Ort/Gemeinde(teil) \"") + v.GR_ORTSNAME
                         + QLatin1Char('"')
                  << QStringLiteral("  konnte in Schlüsseltabelle (Gemeindeschluessel.xml) nicht gefunden werden.");
        gueltig = false;
    }
    gueltig = Baucodes(v, nr) && gueltig;
    const QString tabelle = QStringLiteral(" (VeraeussererBauland.xml)");
    // The checks stand before && for both parties, so the buyer is examined and logged even if the
    // seller has failed. The argument true has blank codes reported too.
    gueltig = Partei_Pruefen(nr, v.VERKAEUFER_TYP, Tabelle::Bauland_Parteien, QStringLiteral("Veräußerer"), tabelle,
                             true, v.Veraeusserer)
              && gueltig;
    gueltig = Partei_Pruefen(nr, v.KAEUFER_TYP, Tabelle::Bauland_Parteien, QStringLiteral("Erwerber"), tabelle, true,
                             v.Erwerber)
              && gueltig;
    return gueltig;
}

// Works like the general method but finds the municipality by postal code instead of place name.
// The two early refusals write no line and leave that to Pruefen.
bool TLandesamtExport::Codes_Saarland(Landesamtvertrag &v, bool bauland)
{
    const QString nr = QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR + QLatin1Char('"');
    // The same condition on type and stage as in Codes_Ermitteln; a change to the rule has to be
    // made in both places.
    if (bauland && !(v.ART == 1 || (v.ART == 3 && v.WBAUL_ENTWICKLUNGSSTUFE >= 5 && v.WBAUL_ENTWICKLUNGSSTUFE <= 8)))
        return false;
    if (!bauland && v.Verwandtschaftsverkauf)
        return false; // sales between relatives are not delivered
    bool gueltig = true;
    auto nachschlagen = [&](Tabelle t, const QString &schluessel, QString &wert, const QString &was) {
        if (!Nachschlagen(t, schluessel, wert)) {
            Protokoll << nr + QLatin1Char(' ') + was + QStringLiteral(" \"") + schluessel
                             + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
            gueltig = false;
        }
    };
    nachschlagen(Tabelle::Gemeinde, v.GR_POSTLEITZAHL, v.Gemeindeschluessel, QStringLiteral("Postleitzahl"));
    if (bauland) {
        gueltig = Baucodes(v, nr) && gueltig;
    } else {
        // Looked up for agricultural land only; Schluesseltabellen_Laden does not load this table
        // for Saarland's building land, so a lookup there would always fail.
        nachschlagen(Tabelle::Gemarkung, v.GEMARKUNG, v.Gemarkung, QStringLiteral("Gemarkung"));
    }
    // Building land finds both parties in one table, agricultural land has one for each side.
    const Tabelle verkaeufer = bauland ? Tabelle::Bauland_Parteien : Tabelle::Verkaeufer;
    const Tabelle erwerber = bauland ? Tabelle::Bauland_Parteien : Tabelle::Erwerber;
    gueltig =
        Partei_Pruefen(nr, v.VERKAEUFER_TYP, verkaeufer, QStringLiteral("Veräußerer"), QString(), false, v.Veraeusserer)
        && gueltig;
    gueltig = Partei_Pruefen(nr, v.KAEUFER_TYP, erwerber, QStringLiteral("Erwerber"), QString(), false, v.Erwerber)
              && gueltig;
    return gueltig;
}

// Names the delivery in words, for instance "Bauland, Datenlieferung 2, 2023" for Bavaria,
// "Bauland, 2. Quartal 2023" for Saxony or "landwirtschaftliche Flächen, Jahr 2023" for Thuringia.
// The same text is used when asking about an existing file and when recording the new one, so both
// must come from here with m_e unchanged.
QString TLandesamtExport::Lieferung() const
{
    const bool bauland = m_e.Art == Satzart::Bauland;
    QString l = bauland ? QStringLiteral("Bauland, ") : QStringLiteral("landwirtschaftliche Flächen, ");
    if (m_e.Bundesland == Land::Bayern)
        l += QStringLiteral("Datenlieferung ") + QString::number(m_e.Quartal) + QStringLiteral(", ");
    else if (bauland || m_e.Bundesland == Land::Saarland)
        l += QString::number(m_e.Quartal) + QStringLiteral(". Quartal ");
    else
        l += QStringLiteral("Jahr ");
    l += m_e.Jahr.trimmed();
    // The committee is added only if it is switched on and its name is not blank.
    if (m_e.Angaben.GAA_Aktiv && !m_e.Angaben.GAA_Text.trimmed().isEmpty())
        l += QStringLiteral(", ") + m_e.Angaben.GAA_Text.trimmed();
    return l;
}

bool TLandesamtExport::Ueberschreiben(const QString &datei) const
{
    // a second run of the day names the same file: asked also for the same
    // delivery
    return qz::officialstats::Lieferzeitraeume::Ersetzen_Erlaubt(QDir::fromNativeSeparators(datei), Lieferung(), true);
}

// Builds the criteria from the entries and the period, and on the way counts the contracts to set
// the progress maximum. The caller opens its query with the returned criteria, so count and loop
// cover the same selection. m_von and m_bis must be fixed before.
TdmDBXStatistischeLandesaemter::Kriterien TLandesamtExport::Kriterien_Zaehlen(Auswahl auswahl)
{
    TdmDBXStatistischeLandesaemter::Kriterien k;
    k.Kennung = m_e.GAA_Kennung;
    k.Abgeschlossen = m_e.Gesperrte;
    k.Differenz = m_e.Differenz;
    k.Von = m_von;
    k.Bis = m_bis;
    const int anzahl = m_modul.Zaehle(auswahl, k);
    // The callbacks are optional; calling an empty std::function would throw.
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(anzahl);
    return k;
}

// Called once per row before the contract is checked, so left-out contracts move the progress on
// as well and it can reach the counted maximum.
void TLandesamtExport::Schritt()
{
    if (Fortschritt_Schritt)
        Fortschritt_Schritt();
}

// Returns the path of the written file. An empty text means that no file was delivered: an entry
// was missing, a key table failed to load, the user refused to replace a file, or no contract
// qualified. Failures while writing arrive as exceptions.
QString TLandesamtExport::Ausfuehren(const Eingaben &e)
{
    if (const QString fehlt = Pruefe_Eingaben(e); !fehlt.isEmpty()) {
        qz::MessageDlg(fehlt, qz::MessageType::Information, qz::DialogButton::Ok);
        return {};
    }
    // Has to come before the key tables are loaded and the criteria built, since those read the
    // entries from m_e.
    m_e = e;
    const bool bauland = e.Art == Satzart::Bauland;
    const int jahr = qz::StrToInt(e.Jahr);
    // Saarland delivers agricultural land by quarters too
    if (bauland || e.Bundesland == Land::Saarland)
        la::Ermittle_Zeitraum_Quartal(e.Bundesland, jahr, e.Quartal, m_von, m_bis);
    else
        la::Ermittle_Zeitraum_Jahr(jahr, m_von, m_bis);
    // The day is taken once and kept, so file name and sheet name agree even if the run passes
    // midnight. A value in Heute replaces the current date.
    m_heute = Heute.value_or(QDate::currentDate());
    const QString datei = QDir::toNativeSeparators(Dateiname(e, m_einstellungen.Pfad_Statistiken, m_heute));

    if (!Schluesseltabellen_Laden(bauland))
        return {};
    // Cleared only after the tables are loaded, so a run that stops earlier leaves the previous
    // log standing.
    Protokoll.clear();
    Protokoll << QStringLiteral("Ausgabe in Datei:") << datei;
    if (e.Bundesland == Land::Saarland && bauland)
        Protokoll << QStringLiteral("Datensatzbeschreibung: ab 2008");
    QDir().mkpath(Lieferordner(e.Bundesland, m_einstellungen.Pfad_Statistiken));
    const bool text = e.Bundesland == Land::Sachsen || e.Bundesland == Land::Thueringen;
    return text ? Textdatei(datei, bauland) : Mappe(datei, bauland);
}

QString TLandesamtExport::Textdatei(const QString &datei, bool bauland)
{
    // a second run of the day asks before it replaces the first one's file
    if (!Ueberschreiben(datei))
        return {};
    // written beside and put in place at the end: a run that delivers
    // nothing leaves an older file as it was
    QSaveFile f(datei);
    // Fails before any query is open, so there is nothing to close on this way out.
    if (!f.open(QIODevice::WriteOnly))
        throw qz::Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht angelegt werden: ")
                            + f.errorString());
    const Auswahl auswahl = Auswahl_Von(m_e.Bundesland, bauland);
    const TdmDBXStatistischeLandesaemter::Kriterien k = Kriterien_Zaehlen(auswahl);

    // Holds the IDs of contracts whose records were written; the total and the list of delivered
    // contracts are both drawn from it.
    QStringList geliefert;
    int ausgelassen = 0;
    // An error in the loop is held here instead of leaving at once, so that the query is closed
    // and the finished part recorded. It is thrown again at the very end.
    std::exception_ptr fehler;
    try {
        qz::data::Query &q = m_modul.Oeffne(auswahl, k);
        for (; !q.eof(); q.next()) {
            Schritt();
            Landesamtvertrag v;
            Vertrag_Lesen(q, bauland, v);
            if (!Pruefen(v, bauland)) {
                ++ausgelassen;
                continue;
            }
            // All records of a contract are joined and written in one go, so the two of
            // agricultural land stay together. The ID is noted only once that write has succeeded.
            QByteArray zeilen;
            for (const la::Satz &s : la::Saetze(m_e.Bundesland, bauland))
                zeilen += qz::win1252Text(la::Satz_Bilden(s, v, m_e.Angaben)) + "\r\n";
            if (f.write(zeilen) != zeilen.size())
                throw qz::Exception(QStringLiteral("Die Datei ") + datei
                                    + QStringLiteral(" kann nicht geschrieben werden: ") + f.errorString());
            geliefert << QString::number(v.ID);
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    // Stands after the catch block and so runs with and without an error.
    m_modul.Schliesse(auswahl);
    // Applies to runs without an error only; after an error the steps below are still carried out.
    if (!fehler && geliefert.isEmpty()) {
        f.cancelWriting();
        Nichts_Geliefert(ausgelassen, datei);
        return {};
    }
    const QString anzahl = qz::officialstats::Lieferzahlen(int(geliefert.size()), ausgelassen);
    // what was written up to an error is recorded and kept
    if (m_e.Bundesland == Land::Thueringen)
        m_modul.Trage_Differenztabelle_Ein(geliefert, Protokoll);
    else
        m_modul.Schreibe_Differenztabelle(geliefert, Protokoll);
    // commit stands first so that it is called in either case. After a failed write it fails too,
    // and the second test then keeps the original error instead of replacing it.
    if (!f.commit() && !fehler)
        fehler = std::make_exception_ptr(qz::Exception(QStringLiteral("Die Datei ") + datei
                                                       + QStringLiteral(" kann nicht geschrieben werden: ")
                                                       + f.errorString()));
    // A delivery is entered for this file only if everything was written and put in place.
    if (!fehler)
        qz::officialstats::Lieferzeitraeume::Eintragen(QDir::fromNativeSeparators(datei), Lieferung());
    Protokoll << anzahl;
    if (m_e.Bundesland == Land::Thueringen)
        qz::MessageDlg(QStringLiteral("Export abgeschlossen.\n") + anzahl, qz::MessageType::Information,
                       qz::DialogButton::Ok);
    else
        Geschrieben_Melden(datei, anzahl);
    // Comes last, so log, list and message are complete before the caller sees the error.
    if (fehler)
        std::rethrow_exception(fehler);
    return datei;
}

void TLandesamtExport::Geschrieben_Melden(const QString &datei, const QString &anzahl) const
{
    qz::MessageDlg(QStringLiteral("Exportdatei\n") + datei + QStringLiteral("\nwurde geschrieben.\n") + anzahl,
                   qz::MessageType::Information, qz::DialogButton::Ok);
}

void TLandesamtExport::Nichts_Geliefert(int ausgelassen, const QString &datei)
{
    // The qualified name is needed: without it the compiler would find this method itself, not the
    // function that words the reason.
    QString grund = qz::officialstats::Nichts_Geliefert(ausgelassen);
    Protokoll << grund;
    const QString alt = qz::officialstats::Lieferzeitraeume::Verbleibt(QDir::fromNativeSeparators(datei), Lieferung());
    // A note about an older file that stays in place goes into both the log and the message.
    if (!alt.isEmpty()) {
        Protokoll << alt;
        grund += QLatin1Char('\n') + alt;
    }
    qz::MessageDlg(grund, qz::MessageType::Information, qz::DialogButton::Ok);
}

// Fills the whole workbook before datei is touched. An error in the loop therefore leaves no new
// file, and unlike Textdatei the question about replacing comes after the loop.
QString TLandesamtExport::Mappe(const QString &datei, bool bauland)
{
    const Auswahl auswahl = Auswahl_Von(m_e.Bundesland, bauland);
    const TdmDBXStatistischeLandesaemter::Kriterien k = Kriterien_Zaehlen(auswahl);

    const QList<la::Mappenspalte> &spalten = la::Mappenspalten(m_e.Bundesland, bauland);
    qz::excel::Arbeitsmappe mappe;
    QStringList geliefert;
    int ausgelassen = 0;
    try {
        mappe.Umbenennen(1, (bauland ? QStringLiteral("ub") : QStringLiteral("lf"))
                                + m_heute.toString(QStringLiteral("ddMMyyyy")));
        qz::excel::Arbeitsblatt &blatt = mappe.Blatt(1);
        // Sheet, rows and columns count from 1, the column list from 0. "@" is the text format of
        // the cell.
        for (int s = 0; s < spalten.size(); ++s)
            blatt.Setze(1, s + 1, QString::fromUtf8(spalten[s].Kopf), QStringLiteral("@"));
        // Row 1 holds the headings. The counter moves only for accepted contracts, so no gaps
        // appear: if the second of three is left out, the first and third stand in rows 2 and 3.
        int zeile = 1;
        qz::data::Query &q = m_modul.Oeffne(auswahl, k);
        for (; !q.eof(); q.next()) {
            Schritt();
            Landesamtvertrag v;
            Vertrag_Lesen(q, bauland, v);
            if (!Pruefen(v, bauland)) {
                ++ausgelassen;
                continue;
            }
            ++zeile;
            for (int s = 0; s < spalten.size(); ++s) {
                const QVariant wert = spalten[s].Wert(v, m_e.Angaben);
                // a code written as text stays text: its leading zeros and
                // blanks reach the office as they are
                blatt.Setze(zeile, s + 1, wert,
                            wert.typeId() == QMetaType::QString ? QStringLiteral("@")
                                                                : spalten[s].Format(v, m_e.Angaben));
            }
            geliefert << QString::number(v.ID);
        }
        // every day and number shows whole, not as "###"
        blatt.Spalten_Anpassen();
    } catch (const qz::excel::Mappenfehler &f) {
        // The query is closed on each way out of the block. Workbook errors are passed on as
        // qz::Exception, other errors unchanged.
        m_modul.Schliesse(auswahl);
        throw qz::Exception(f.Text());
    } catch (...) {
        m_modul.Schliesse(auswahl);
        throw;
    }
    m_modul.Schliesse(auswahl);

    // Tested before the question, so nobody is asked to replace a file when there is nothing to
    // put in its place.
    if (geliefert.isEmpty()) {
        Nichts_Geliefert(ausgelassen, datei);
        return {};
    }
    // A refusal ends here, before saving and recording, so none of these contracts is noted as
    // delivered.
    if (!Ueberschreiben(datei))
        return {};
    try {
        mappe.Speichern_Unter(datei);
    } catch (const qz::excel::Mappenfehler &f) {
        throw qz::Exception(f.Text());
    }
    // Reached only after a successful save, because a failure there leaves by exception. The entry
    // and the list of delivered contracts thus never refer to a file that was not saved.
    qz::officialstats::Lieferzeitraeume::Eintragen(QDir::fromNativeSeparators(datei), Lieferung());
    // Bavaria and Saarland keep no list of delivered contracts
    const QString anzahl = qz::officialstats::Lieferzahlen(int(geliefert.size()), ausgelassen);
    if (m_e.Bundesland == Land::MV)
        m_modul.Schreibe_Differenztabelle(geliefert, Protokoll);
    Protokoll << anzahl;
    Geschrieben_Melden(datei, anzahl);
    return datei;
}
