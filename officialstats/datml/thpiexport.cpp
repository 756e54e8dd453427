/*
 * Exports sales and transaction counts for the house price index, one XML message per quarter.
 * Ausfuehren drives the run: it loads the key tables, makes sure the sender is known, lets Dateien
 * turn the reporting quarter into a list of quarters, and for each of them selects the sales,
 * fills an HPIVertrag through Verkauf_Lesen and passes it to the record writer. Files that
 * received records are registered with the IDs of their sales. The loaded key lists, the inputs in
 * m_e and the protocol are shared by the methods, so the reading methods work only inside a run
 * that has loaded the tables.
 */
#include "officialstats/datml/thpiexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/schluesseltabellenmeldung.h"
#include "officialstats/datml/feldwerte.h"
#include "officialstats/datml/hpisaetze.h"
#include "officialstats/datml/hpivertrag.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QDir>

namespace {

using Satzart = TdmDBXStatistischeLandesaemter::HPI_Satzart;
using Detail = TdmDBXStatistischeLandesaemter::Detail;

// Used for key tables that cannot be loaded: such a failure is shown at once and does not appear
// in the protocol.
void Fehler(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Error, qz::DialogButton::Ok);
}

} // namespace

THPIExport::THPIExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                       TModulspezifische_Einstellungen &einstellungen)
    : m_modul(modul)
    , m_db(datenbank)
    , m_einstellungen(einstellungen)
{ }

// Returns the message of the first failed check, or an empty string when the inputs are fine. The
// range 0 to 4 matters beyond the dialog, because Praefix uses the number as an array index. The
// quarter is not checked here; Dateien raises an exception for a wrong one.
QString THPIExport::Pruefe_Eingaben(const Eingaben &e, bool gaaAktiv, bool gaaGewaehlt)
{
    if (gaaAktiv && !gaaGewaehlt)
        return QStringLiteral("Sie haben keinen Gutachterausschuss ausgewählt!");
    if (e.Satzart < 0 || e.Satzart > 4)
        return QStringLiteral("Sie haben keine Satzart ausgewählt!");
    if (e.Berichtseinheit.isEmpty())
        return QStringLiteral("Sie haben keine Berichtseinheit erfasst!\rDiese können Sie über die Schaltfläche neben "
                              "dem Eingabefeld nachblättern.");
    return {};
}

// Spans the same quarters as the list from Dateien. Quarter 1 of 2024 gives 1 January 2023 to 31
// March 2024, five quarters; quarter 3 gives 1 April to 30 September, the quarter before and the
// quarter itself. The two functions have to be changed together.
void THPIExport::Ermittle_Berichtszeitraum(int jahr, int quartal, QDate &von, QDate &bis)
{
    switch (quartal) {
    case 1: von = QDate(jahr - 1, 1, 1), bis = QDate(jahr, 3, 31); break;
    case 2: von = QDate(jahr, 1, 1), bis = QDate(jahr, 6, 30); break;
    case 3: von = QDate(jahr, 4, 1), bis = QDate(jahr, 9, 30); break;
    case 4: von = QDate(jahr, 7, 1), bis = QDate(jahr, 12, 31); break;
    default: throw qz::Exception(QStringLiteral("Ungültige Angabe für Quartal."));
    }
}

// The first quarter delivers the whole year before again plus itself; the others deliver the
// preceding quarter and themselves, so (2024, 3) gives quarters 2 and 3 of 2024. The order is
// binding, since Ausfuehren picks the estimates by position in this list.
QList<THPIExport::Datei> THPIExport::Dateien(int jahr, int quartal)
{
    if (quartal == 1)
        return {{jahr - 1, 1, true}, {jahr - 1, 2, true}, {jahr - 1, 3, true}, {jahr - 1, 4, true}, {jahr, 1, false}};
    // Starting at 2 keeps quartal - 1 at 1 or above, so this branch never has to reach into the
    // year before.
    if (quartal >= 2 && quartal <= 4)
        return {{jahr, quartal - 1, false}, {jahr, quartal, false}};
    throw qz::Exception(QStringLiteral("Ungültige Angabe für Quartal."));
}

// Does not check its index; the caller must pass 0 to 4.
QString THPIExport::Praefix(int satzart)
{
    static const char *const p[] = {"HPI_Beb", "HPI_WTE", "HPI_Mehr", "HPI_Tran", "HPI_BebWTEMehr"};
    return QString::fromLatin1(p[satzart]);
}

// Quarter 4 of the year before gives "_Q4V_", quarter 1 of the reporting year "_Q1_". A
// first-quarter run writes quarter 1 of both years, possibly within the same second, and the V
// then keeps the two file names apart.
QString THPIExport::Quartalskennung(const Datei &d)
{
    return QStringLiteral("_Q") + QString::number(d.Quartal) + (d.Vorjahr ? QStringLiteral("V_") : QStringLiteral("_"));
}

// Stops at the first table that fails, after showing its message; Ausfuehren then returns without
// creating a file.
bool THPIExport::Schluessel_Laden()
{
    QString fehler;
    // Buyer and seller types come from the same table with the same columns, but are kept in two
    // lists, one for each side.
    for (TSchluesselliste *typen : {&m_erwerberTypen, &m_veraeussererTypen})
        if (!typen->Laden_aus_Datenbank(m_db.Hauptdatenbank(), QStringLiteral("N_KAEUFER_TYP"), QStringLiteral("ID"),
                                        QStringLiteral("BEZ"), fehler)) {
            Fehler(QStringLiteral("Tabelle kann nicht geladen werden. (N_KAEUFER_TYP) {") + fehler + QLatin1Char('}'));
            return false;
        }
    const QDir ordner(
        QDir(m_einstellungen.Pfad_System).filePath(QStringLiteral("Schluesseltabellen/Haeuserpreisindex")));
    const QString gemeinden = ordner.filePath(QStringLiteral("gemarkung_gemeinde.txt"));
    if (!m_gemeinden.Laden_aus_Textdatei(gemeinden, QLatin1Char('\t'), QStringLiteral("#"), fehler)) {
        Fehler(qz::officialstats::Schluesseltabelle_Meldung(QStringLiteral("Text-Datei"), gemeinden, fehler));
        return false;
    }
    // One row per XML table: the list to fill, its file, and the names of the base and entry
    // elements. Verkauf_Lesen repeats the file names in its lookups for the protocol, so a renamed
    // file has to be changed there too.
    struct XmlTabelle {
        TSchluesselliste *liste;
        const char *datei, *basis, *element;
    };
    const XmlTabelle tabellen[] = {
        {&m_lage, "Lagequalitaet.xml", "lage", "lagequalitaet"},
        {&m_geschoss, "Geschoss.xml", "zuordnungsliste", "geschoss"},
        {&m_veraeusserer, "Veraeusserer.xml", "veraeusserer", "verkaeufer"},
        {&m_erwerber, "Erwerber.xml", "erwerber", "kaeufer"},
        {&m_flaechenart, "Flaechenart.xml", "zuordnungsliste", "nutzungsart"},
    };
    for (const XmlTabelle &t : tabellen) {
        const QString pfad = ordner.filePath(QString::fromLatin1(t.datei));
        if (!t.liste->Laden_aus_XML(pfad, QString::fromLatin1(t.basis), QString::fromLatin1(t.element),
                                    QStringLiteral("quendra"), QStringLiteral("ausgabe"), fehler)) {
            Fehler(qz::officialstats::Schluesseltabelle_Meldung(QStringLiteral("XML-Datei"), pfad, fehler));
            return false;
        }
    }
    return true;
}

// A missing key adds a protocol line but does not stop the sale, which is still written.
QString THPIExport::Nachschlagen(const TSchluesselliste &liste, const QString &schluessel, const QString &wort,
                                 const QString &datei, const HPIVertrag &v)
{
    bool gefunden = false;
    QString wert;
    liste.Wert_Suchen(schluessel, gefunden, wert);
    // All five texts are passed to one arg call, so a percent sign followed by a digit in a key or
    // register number is not taken for a further placeholder.
    if (!gefunden)
        Protokoll << QStringLiteral("\"%1/%2\" %3 \"%4\" konnte in Schlüsseltabelle (%5) nicht gefunden werden.")
                         .arg(v.REG_NR_STR, v.REG_JAHR, wort, schluessel, datei);
    return wert.trimmed();
}

// Looks up in two steps: the type ID gives a label, and the label is the key of the code table.
QString THPIExport::Partei(const TSchluesselliste &typen, const TSchluesselliste &codes, const QString &typ,
                           const QString &wort, const QString &datei, const HPIVertrag &v)
{
    bool gefunden = false;
    QString bezeichnung;
    typen.Wert_Suchen(typ, gefunden, bezeichnung);
    // An unknown type is looked up as an empty label instead of being reported by itself, so one
    // party yields at most one protocol line, and that line names the code table's file.
    return Nachschlagen(codes, gefunden ? bezeichnung : QString(), wort, datei, v);
}

// Picks the parcel that stands for the sale. A parcel marked as main wins and ends the search;
// failing that, the largest one counts if the reporting unit begins with 07, otherwise the first.
// With areas 300, 500 and 400 and no main parcel, that is the second for 07 and the first
// elsewhere. Without parcels the fields of the sale stay as they were.
void THPIExport::Flurstueck_Waehlen(HPIVertrag &v)
{
    qz::data::Query &f = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
    const bool flaeche = m_e.Berichtseinheit.left(2) == QLatin1String("07");
    double groesste = 0;
    // Copies from the row the query stands on and overwrites all six values, so key, parcel number
    // and coordinates always come from the same parcel.
    auto nehmen = [&] {
        v.Gemarkungsschluessel = qz::officialstats::Feldtext(f, "GEMARKUNGSSCHLUESSEL").trimmed();
        v.Flur = qz::officialstats::Feldtext(f, "FLUR").trimmed();
        v.Flurstueck_1 = qz::officialstats::Feldtext(f, "FLURSTUCK_1").trimmed();
        v.Flurstueck_2 = qz::officialstats::Feldtext(f, "FLURSTUCK_2").trimmed();
        v.X_Wert = qz::officialstats::hpi::Koordinate(qz::officialstats::Feldzahl(f, "GK_R"));
        v.Y_Wert = qz::officialstats::hpi::Koordinate(qz::officialstats::Feldzahl(f, "GK_H"));
    };
    for (qz::data::Walk walk(f); !f.eof(); f.next()) {
        // Takes the first row as a fallback, which holds even if no parcel has an area.
        if (f.recNo() == 1)
            nehmen();
        if (qz::officialstats::Feldganzzahl(f, "HAUPTFLURSTUECK") == 1) {
            nehmen();
            break;
        }
        if (flaeche) {
            const std::optional<double> teil = qz::officialstats::Feldzahl(f, "TEILFLAECHE");
            // A part area counts before the full one, but only if it is set and not zero: 120 of
            // 800 counts as 120, while 0 of 800 counts as 800. With neither, the area is 0.
            const double wirksam = teil && *teil != 0 ? *teil : qz::officialstats::Feldzahl(f, "FLAECHE").value_or(0);
            // Strictly greater, so of two equal areas the earlier row stays, and rows with area 0
            // never displace the first.
            if (wirksam > groesste) {
                nehmen();
                groesste = wirksam;
            }
        }
    }
    m_modul.Schliesse(Detail::Flurstuecke);
}

// Reads the sale's own columns from the current row of q, then the detail queries by v.ID. The
// caller must have set v.Satzart, since it decides which details are read; q has to stay open and
// on its row, because party types and GID are fetched from it near the end.
void THPIExport::Verkauf_Lesen(const qz::data::Query &q, HPIVertrag &v)
{
    v.ID = qz::officialstats::Feldganzzahl(q, "VID");
    v.REG_NR_STR = qz::officialstats::Feldtext(q, "REG_NR_STR");
    v.REG_JAHR = qz::officialstats::Feldtext(q, "REG_JAHR");
    v.VERTRAGSDATUM = q.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate();
    v.GR_STRASSE = qz::officialstats::Feldtext(q, "GR_STRASSE");
    v.GR_HAUSNUMMER = qz::officialstats::Feldtext(q, "GR_HAUSNUMMER");
    v.GR_POSTLEITZAHL = qz::officialstats::Feldtext(q, "GR_POSTLEITZAHL");
    v.GEEIGNET = qz::officialstats::Feldtext(q, "GEEIGNET").trimmed();
    // Fifteen significant digits keep a stored 0.1 as "0.1" instead of showing binary rounding. A
    // missing number becomes an empty text, distinct from "0".
    const std::optional<double> rmod = qz::officialstats::Feldzahl(q, "RMOD");
    v.RMOD = rmod ? QString::number(*rmod, 'g', 15) : QString();
    v.BAUJAHR = qz::officialstats::Feldtext(q, "BAUJAHR").trimmed();
    v.SFLAECHEP = qz::officialstats::Feldzahl(q, "SFLAECHEP");
    v.SFLAECHEG = qz::officialstats::Feldzahl(q, "SFLAECHEG");
    v.ANZAHL_WTE = qz::officialstats::Feldtext(q, "ANZAHL_WTE");
    v.ANZAHL_GESCHOSSE = qz::officialstats::Feldtext(q, "ANZAHL_GESCHOSSE");
    v.TEILMARKT = qz::officialstats::Feldganzzahl(q, "TEILMARKT");
    v.VERMIETUNGSSITUATION = qz::officialstats::Feldganzzahl(q, "VERMIETUNGSSITUATION");
    v.ANZ_EINHEITEN_WOHNEN = qz::officialstats::Feldtext(q, "ANZ_EINHEITEN_WOHNEN");
    v.ANZ_GESCHOSSE = qz::officialstats::Feldtext(q, "ANZ_GESCHOSSE");
    v.ANZ_EINHEITEN_GEWERBE = qz::officialstats::Feldtext(q, "ANZ_EINHEITEN_GEWERBE");

    // Has to come before the lookups: the municipality is found through the Gemarkungsschluessel
    // set here.
    Flurstueck_Waehlen(v);
    qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
    // Kept outside the block because the query is closed before the lookup. Without a land row it
    // stays empty, and the lookup still runs with the empty key.
    QString lage;
    if (!u.isEmpty()) {
        v.KAUFPREIS_BEREINIGT = qz::officialstats::Feldzahl(u, "KAUFPREIS_BEREINIGT");
        v.BRW_WERT = qz::officialstats::Feldzahl(u, "BRW_WERT");
        v.GRUNDSTUECKSFLAECHE_BEREINIGT = qz::officialstats::Feldzahl(u, "GRUNDSTUECKSFLAECHE_BEREINIGT");
        // Assigned only when the column has a value, so a missing type is not turned into 0.
        if (const std::optional<double> typ = qz::officialstats::Feldzahl(u, "BAUW_TYP"))
            v.BAUW_TYP = static_cast<int>(*typ);
        lage = qz::officialstats::Feldtext(u, "LAGEQUALITAET");
    }
    m_modul.Schliesse(Detail::Unbebautes_Land);

    // the lookups in the order of their fields, each naming a missing key once
    v.Gemeindeschluessel =
        Nachschlagen(m_gemeinden, v.Gemarkungsschluessel, QStringLiteral("Gemeinde zu Gemarkungsschlüssel"),
                     QStringLiteral("gemarkung_gemeinde.txt"), v);
    v.Veraeusserer = Partei(m_veraeussererTypen, m_veraeusserer, qz::officialstats::Feldtext(q, "VERKAEUFER_TYP"),
                            QStringLiteral("Veräußerer"), QStringLiteral("Veraeusserer.xml"), v);
    v.Erwerber = Partei(m_erwerberTypen, m_erwerber, qz::officialstats::Feldtext(q, "KAEUFER_TYP"),
                        QStringLiteral("Erwerber"), QStringLiteral("Erwerber.xml"), v);
    v.Lagequalitaet =
        Nachschlagen(m_lage, lage, QStringLiteral("Lagequalität"), QStringLiteral("Lagequalitaet.xml"), v);

    v.Bezugssystem = m_einstellungen.GetHPI_Bezugssystem();
    v.Koordinatensystem = m_einstellungen.GetHPI_Koordinatensystem();
    v.EPSG_Code = m_einstellungen.GetHPI_EPSGCode();
    const auto satzart = static_cast<Satzart>(v.Satzart);
    if (v.Satzart != 2)
        v.Stellplatz = m_modul.Ermittle_Stellplatz(v.ID, satzart);
    // Floor and lift are read for this kind alone; for the other kinds both fields keep their
    // initial state.
    if (v.Satzart == 1) {
        qz::data::Query &m = m_modul.Oeffne_HPI_Mieteinheiten(qz::officialstats::Feldganzzahl(q, "GID"));
        // The text is copied out before the query is closed, and the lookup then works on the
        // copy.
        const QString etage = m.isEmpty() ? QString() : qz::officialstats::Feldtext(m, "ETAGE");
        m_modul.Schliesse_HPI_Mieteinheiten();
        v.Stockwerk = Nachschlagen(m_geschoss, etage, QStringLiteral("Geschoss"), QStringLiteral("Geschoss.xml"), v);
        qz::data::Query &lift = m_modul.Oeffne(Detail::WTEBesEinr2, v.ID);
        // Unset means there is no row; a row whose first column is 0 gives 0, so the two cases
        // stay distinguishable for the record writer.
        v.Fahrstuhl = lift.isEmpty() ? std::nullopt : std::optional<int>(lift.fieldAt(0).value().toInt());
        m_modul.Schliesse(Detail::WTEBesEinr2);
    }
}

// Runs the export and returns the files kept. An exception during a quarter discards that
// quarter's unfinished file through the message's destructor, while files of earlier quarters stay
// in place and registered.
THPIExport::Ergebnis THPIExport::Ausfuehren(const Eingaben &e)
{
    // Stored because Flurstueck_Waehlen reads the reporting unit from it.
    m_e = e;
    Ergebnis ergebnis;
    if (!Schluessel_Laden())
        return ergebnis;
    if (!TDatMLNachricht::Absender_Erfragen(m_einstellungen)) {
        // Replaces the protocol, so lines of an earlier run do not stand beside this one.
        Protokoll = QStringList {TDatMLNachricht::Absender_Fehlt};
        return ergebnis;
    }
    // The trimmed number serves the calculation; the header of a file from the reporting year
    // still gets the text as typed.
    const int jahr = qz::StrToInt(e.Jahr.trimmed());
    const QList<Datei> dateien = Dateien(jahr, e.Quartal);
    const QString basis = QDir(m_einstellungen.Pfad_Statistiken).filePath(Praefix(e.Satzart));
    QDir().mkpath(m_einstellungen.Pfad_Statistiken);

    // Kinds 0 to 2 export just their own sales, 4 exports all three together with the
    // transactions, and 3 leaves the list empty, so its files hold transactions only.
    QList<int> verkaufsarten;
    if (e.Satzart == 4)
        verkaufsarten = {0, 1, 2};
    else if (e.Satzart <= 2)
        verkaufsarten = {e.Satzart};
    const bool transaktionen = e.Satzart >= 3;

    // These conditions hold for the whole run; the date limits are set anew for each file inside
    // the loop.
    TdmDBXStatistischeLandesaemter::HPI_Filter filter;
    filter.Kennung = e.GAA_Kennung;
    filter.Abgeschlossen = e.Gesperrte;
    filter.PLZ = e.PLZ.trimmed();
    filter.Differenz = e.Differenz;
    filter.RegJahr = e.RegJahr;
    filter.Land = e.Berichtseinheit.left(2);

    TDatMLNachricht::Kopf kopf = TDatMLNachricht::Kopf_Mit_Absender(m_einstellungen);
    kopf.Nachrichtenart = TDatMLNachricht::Art::Haeuserpreisindex;
    kopf.Testkennung = e.Testkennung;
    kopf.Erhebung = QStringLiteral("0296");
    kopf.Berichtseinheit = e.Berichtseinheit;

    // Cleared only after the tables are loaded and the sender is known; when loading the tables
    // fails, the protocol is left as it was.
    Protokoll.clear();
    Protokoll << QStringLiteral("Ausgabe gestartet...");
    int geliefert = 0; // the sales in the files kept; a sale selected is never left out
    for (int j = 0; j < dateien.size(); ++j) {
        const Datei &d = dateien[j];
        // Read once per file, so the time in the header and the time in the file name agree. Uhr,
        // when set, replaces the system clock.
        const QDateTime jetzt = Uhr ? Uhr() : QDateTime::currentDateTime();
        kopf.Erstellt = jetzt;
        kopf.Jahr = d.Vorjahr ? QString::number(d.Jahr) : e.Jahr;
        kopf.Quartal = QString::number(d.Quartal);
        const QString name =
            basis + Quartalskennung(d) + jetzt.toString(QStringLiteral("ddMMyyyy_HHmmss")) + QStringLiteral(".xml");
        // Lives for one pass of the loop, so every file is finished or discarded before the next
        // quarter starts.
        TDatMLNachricht nachricht(name, kopf);
        Quartalsgrenzen(d.Jahr, d.Quartal, filter.Von, filter.Bis);
        filter.Kaeufertyp = false;
        // Collects across all kinds written into this file, because the registration below takes
        // one list per file.
        QList<int> vertraege;
        for (int s : verkaufsarten) {
            const auto art = static_cast<Satzart>(s);
            // The count query is run only when someone listens for the progress.
            if (Fortschritt_Maximum)
                Fortschritt_Maximum(m_modul.Zaehle_HPI(art, filter));
            qz::data::Query &q = m_modul.Oeffne_HPI(art, filter);
            // An empty selection is noted but is no error; the file may still get records from
            // another kind or from the transactions. The protocol counts kinds from 1, so kind 0
            // appears as S1.
            if (q.isEmpty())
                Protokoll << QStringLiteral("Es konnten keine Verträge für das Q") + QString::number(d.Quartal)
                                 + (d.Vorjahr ? QStringLiteral(" aus dem Vorjahr") : QString())
                                 + QStringLiteral(" selektiert werden (S") + QString::number(s + 1)
                                 + QStringLiteral(")...");
            for (qz::data::Walk walk(q); !q.eof(); q.next()) {
                if (Fortschritt_Schritt)
                    Fortschritt_Schritt();
                // A new object for each row: fields that are set only when a value exists would
                // otherwise carry over from the sale before.
                HPIVertrag v;
                v.Satzart = s;
                Verkauf_Lesen(q, v);
                qz::officialstats::hpi::Schreibe_Verkauf(v, nachricht);
                vertraege << v.ID;
            }
            // Closed before the next kind is opened through the same module.
            m_modul.Schliesse_HPI();
        }
        if (transaktionen) {
            qz::officialstats::hpi::Transaktionszahlen z;
            // Counts all three kinds even when no single sales are exported, and fills a table of
            // three kinds by three groups.
            for (int s = 0; s < 3; ++s) {
                TdmDBXStatistischeLandesaemter::Transaktionen t;
                m_modul.Zaehle_HPI_Transaktionen(static_cast<Satzart>(s), filter, d.Jahr, t);
                for (int k = 0; k < 3; ++k) {
                    z.Anzahl[s][k] = t.Anzahl[k];
                    z.Geld[s][k] = t.Geld[k];
                }
            }
            // The estimate belongs to the file at the same position: in a run for quarter 1 of
            // 2024, position 0 is quarter 1 of 2023 and position 4 is quarter 1 of 2024. If fewer
            // estimates were entered, the rest are passed as empty text.
            qz::officialstats::hpi::Schreibe_Transaktionen(z, j < e.Schaetzungen.size() ? e.Schaetzungen[j] : QString(),
                                                           nachricht);
        }
        // a file without records is neither kept nor registered
        if (!nachricht.Abschliessen())
            continue;
        ergebnis.Dateien << name;
        // Added only once the file is committed, so sales of a dropped file are not reported as
        // delivered. Core_ID below is overwritten with each file, so the result carries the one of
        // the last file registered.
        geliefert += int(vertraege.size());
        // each file under the quarter it holds: the list of deliveries tells
        // the year before's files from the reporting quarter's
        ergebnis.Core_ID = m_modul.Registriere_Core(d.Jahr, d.Quartal, name, vertraege);
        Protokoll << QStringLiteral("Ausgabe gespeichert: ") + name;
    }
    // Written even when no file was kept; a run with transactions alone reports 0 sales here
    // although it produced files.
    Protokoll << qz::officialstats::Lieferzahlen(geliefert, 0);
    if (ergebnis.Dateien.isEmpty())
        Protokoll << QStringLiteral("Es wurde keine Statistikdatei angelegt.");
    return ergebnis;
}
