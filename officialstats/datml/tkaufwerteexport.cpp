/*
 * Writes one DatML statistics file of property sales contracts, either building land for a quarter
 * or farmland for a whole year, and registers the contracts it holds. A run goes through
 * Ausfuehren, which turns the inputs into selection criteria, loads the key tables, opens the
 * message and walks the selected contracts. For each contract, Vertrag_Lesen gathers the detail
 * rows and derives the coded answers, after which the rules of the chosen record type decide
 * whether it is written or merely reported in Protokoll. The derivation steps share the trimmed
 * inputs in m_e, the loaded key lists, two label caches and one read transaction. They depend on
 * queries opened by earlier steps, so their order matters.
 */
#include "officialstats/datml/tkaufwerteexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/dateinamen.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/schluesseltabellenmeldung.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/feldwerte.h"
#include "officialstats/datml/kaufwertsaetze.h"
#include "officialstats/datml/kaufwertvertrag.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Auswahl = TdmDBXStatistischeLandesaemter::Auswahl;
using Detail = TdmDBXStatistischeLandesaemter::Detail;

using qz::officialstats::Ohne_Pfadzeichen;

} // namespace

// The transaction behind m_lesen is created once per object and shared by Zaehle and Bezeichnung,
// so their many small lookups don't need one each.
TKaufwerteExport::TKaufwerteExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                                   TModulspezifische_Einstellungen &einstellungen)
    : m_modul(modul)
    , m_db(datenbank)
    , m_einstellungen(einstellungen)
    , m_lesen(datenbank.Create_IBTransaction())
{ }

TKaufwerteExport::~TKaufwerteExport() = default;

// The checks run in order and the first failure wins, so the user sees one message at a time. Year
// and quarter are not examined here; a caller must supply usable values for them.
QString TKaufwerteExport::Pruefe_Eingaben(const Eingaben &e, bool gaaAktiv, bool gaaGewaehlt)
{
    if (gaaAktiv && !gaaGewaehlt)
        return QStringLiteral("Sie haben keinen Gutachterausschuss ausgewählt!");
    if (e.Art != Satzart::Bauland && e.Art != Satzart::Landwirtschaft)
        return QStringLiteral("Sie haben keine Satzart ausgewählt!");
    if (e.Empfaenger.trimmed().isEmpty())
        return QStringLiteral("Sie haben keine Berichtsempfängerkennung angegeben!");
    // Trimmed before measuring, just as Ausfuehren trims before use: blanks around the value don't
    // count towards the seven characters, and a value made up of blanks counts as empty.
    const QString einheit = e.Berichtseinheit.trimmed();
    if (einheit.isEmpty() || einheit.size() > 7)
        return QStringLiteral("Sie haben keine Berichtseinheit angegeben (Länge 7 Zeichen)!");
    return {};
}

// Starts from the bounds of the quarter and, for recipient "16", moves the start back so that
// earlier quarters are selected again; the end stays as it was. For "16", quarter 3 of 2024 starts
// on 1 January 2024, while quarter 1 of 2024 starts on 1 January 2023.
void TKaufwerteExport::Ermittle_Quartalszeitraum(int jahr, int quartal, const QString &empfaenger, QDate &von,
                                                 QDate &bis)
{
    Quartalsgrenzen(jahr, quartal, von, bis);
    if (empfaenger.trimmed() == QLatin1String("16"))
        von = QDate(quartal == 1 ? jahr - 1 : jahr, 1, 1);
}

// Finds a name not yet taken in the folder, so an earlier delivery is not overwritten. With the
// cleaned name "X" and building land on 5 March 2024 at 14:30:07 it tries X_ub_05032024.xml, then
// X_ub_05032024_143007.xml, then the same with _2, _3 and so on. It creates nothing, so the name
// is free only as of this call.
QString TKaufwerteExport::Dateiname(const QString &ordner, const QString &gaaName, Satzart art, const QDateTime &jetzt)
{
    const QString anfang = Ohne_Pfadzeichen(gaaName)
                           + (art == Satzart::Bauland ? QStringLiteral("_ub_") : QStringLiteral("_lf_"))
                           + jetzt.date().toString(QStringLiteral("ddMMyyyy"));
    const QDir d(ordner);
    QString name = d.filePath(anfang + QStringLiteral(".xml"));
    if (!QFileInfo::exists(name))
        return name;
    const QString zeit = anfang + QLatin1Char('_') + jetzt.time().toString(QStringLiteral("HHmmss"));
    name = d.filePath(zeit + QStringLiteral(".xml"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = d.filePath(zeit + QLatin1Char('_') + QString::number(n) + QStringLiteral(".xml"));
    return name;
}

// Ergebnis fills up step by step. An early return leaves the file name, the written count and the
// registered row at their defaults, which is how a caller can tell that no delivery came about.
TKaufwerteExport::Ergebnis TKaufwerteExport::Ausfuehren(const Eingaben &e)
{
    // The helpers read the inputs from m_e, not from e. The recipient must be trimmed here because
    // Umfang_Transaktion and Landw_Nutzung compare it exactly: "16 " would otherwise fall under
    // the general rules.
    m_e = e;
    m_e.Empfaenger = e.Empfaenger.trimmed();
    m_e.Berichtseinheit = e.Berichtseinheit.trimmed();
    m_e.PLZ = e.PLZ.trimmed();
    // Emptied for each run, so labels changed in the database since the last run are read afresh.
    m_bezeichnungen.clear();
    m_wohnbau.clear();
    Ergebnis ergebnis;
    const bool bauland = e.Art == Satzart::Bauland;
    // Taken once, so that the file name and the creation time in the header carry the same moment
    // even if the run passes midnight.
    const QDateTime jetzt = Zeitpunkt.value_or(QDateTime::currentDateTime());

    // the period
    const int jahr = qz::StrToInt(e.Jahr);
    TdmDBXStatistischeLandesaemter::Kriterien k;
    if (bauland)
        Ermittle_Quartalszeitraum(jahr, e.Quartal, m_e.Empfaenger, k.Von, k.Bis);
    else {
        k.Von = QDate(jahr, 1, 1);
        k.Bis = QDate(jahr, 12, 31);
    }
    // The same criteria go to the count and to the selection below, so both describe the same set
    // of contracts.
    k.Kennung = e.GAA_Kennung;
    k.Abgeschlossen = e.Gesperrte;
    k.Differenz = e.Differenz;
    k.PLZ = m_e.PLZ;
    k.Empfaenger = m_e.Empfaenger;

    QDir().mkpath(m_einstellungen.Pfad_Statistiken);
    const QString datei = Dateiname(m_einstellungen.Pfad_Statistiken, e.GAA_Name, e.Art, jetzt);

    // the key tables
    const QString system = QDir(m_einstellungen.Pfad_System).filePath(QStringLiteral("Schluesseltabellen"));
    const QString gemeinden = QDir(system).filePath(QStringLiteral("Haeuserpreisindex/gemarkung_gemeinde.txt"));
    QString fehler;
    // This table is mandatory: without it no contract could be given its municipality key, so the
    // run ends before a message is set up.
    if (!m_gemeinden.Laden_aus_Textdatei(gemeinden, QLatin1Char('\t'), QStringLiteral("#"), fehler)) {
        qz::MessageDlg(qz::officialstats::Schluesseltabelle_Meldung(QStringLiteral("Text-Datei"), gemeinden, fehler),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return ergebnis;
    }
    QString nutzungsinfo;
    // Cleared even for building land, so a list from an earlier farmland run is not carried over.
    // If loading fails the run goes on, and Nutzungen_Summieren falls back on the use as the
    // database names it. The notice is held in nutzungsinfo because Protokoll is cleared further
    // down, which would lose a line added here.
    m_nutzungen.Leeren();
    if (!bauland) {
        const QString nutzungen = QDir(system).filePath(QStringLiteral("StatKaufwerte/Nutzungen.xml"));
        if (!m_nutzungen.Laden_aus_XML(nutzungen, QStringLiteral("zuordnungsliste"), QStringLiteral("nutzungen"),
                                       QStringLiteral("quendra"), QStringLiteral("ausgabe"), fehler))
            nutzungsinfo = QStringLiteral("[INFO] Schlüsseltabelle für Nutzungen (optional) konnte unter folgendem "
                                          "Pfad nicht gefunden werden: ")
                           + nutzungen;
    }

    // the envelope, its sender asked for when the settings lack it
    if (!TDatMLNachricht::Absender_Erfragen(m_einstellungen)) {
        Protokoll = QStringList {TDatMLNachricht::Absender_Fehlt};
        return ergebnis;
    }
    TDatMLNachricht::Kopf kopf = TDatMLNachricht::Kopf_Mit_Absender(m_einstellungen);
    kopf.Testkennung = e.Testkennung;
    kopf.Erstellt = jetzt;
    kopf.Erhebung = bauland ? QStringLiteral("0239") : QStringLiteral("0240");
    kopf.Jahr = e.Jahr;
    // Farmland is reported for the full year, so its header gets no quarter; the registration
    // below leaves it out for the same reason.
    if (bauland)
        kopf.Quartal = QString::number(e.Quartal);
    kopf.Berichtsempfaenger = m_e.Empfaenger;
    kopf.Berichtseinheit = m_e.Berichtseinheit;
    TDatMLNachricht nachricht(datei, kopf);

    Protokoll.clear();
    Protokoll << QStringLiteral("Ausgabe gestartet...");
    if (!nutzungsinfo.isEmpty())
        Protokoll << nutzungsinfo;

    const Auswahl auswahl = bauland ? Auswahl::Kaufwerte_Bauland : Auswahl::Kaufwerte_Landwirtschaft;
    // Counted ahead of the walk, because the progress bar needs its maximum first. The number also
    // serves as the total in the closing lines.
    const int anzahl = m_modul.Zaehle(auswahl, k);
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(anzahl);
    qz::data::Query &q = m_modul.Oeffne(auswahl, k);
    if (q.isEmpty()) {
        Protokoll << (bauland ? QStringLiteral("Kein Bauland selektiert...")
                              : QStringLiteral("Keine landwirtschaftliche Fläche selektiert..."));
        Protokoll << qz::officialstats::Lieferzahlen(0, 0) << QStringLiteral("Es wurde keine Statistikdatei angelegt.");
        m_modul.Schliesse(auswahl);
        return ergebnis;
    }
    ergebnis.Selektiert = anzahl;
    Protokoll << QStringLiteral("Es wurden ") + QString::number(anzahl) + QStringLiteral(" Verträge selektiert.");

    const qz::officialstats::kaufwerte::Satzart &art =
        bauland ? qz::officialstats::kaufwerte::SA_Bauland() : qz::officialstats::kaufwerte::SA_Landwirtschaft();
    QList<int> geschrieben;
    for (qz::data::Walk walk(q); !q.eof(); q.next()) {
        if (Fortschritt_Schritt)
            Fortschritt_Schritt();
        // A new object per contract, so a value lacking in one contract can't be inherited from
        // the one before.
        Kaufwertvertrag v;
        v.Empfaenger = m_e.Empfaenger;
        v.ID = q.fieldByName(QStringLiteral("ID")).value().toInt();
        v.REG_NR_STR = qz::officialstats::Feldtext(q, "REG_NR_STR");
        v.REG_JAHR = qz::officialstats::Feldtext(q, "REG_JAHR");
        v.VERTRAGSDATUM = q.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate();
        v.GR_POSTLEITZAHL = qz::officialstats::Feldtext(q, "GR_POSTLEITZAHL");
        v.GR_STRASSE = qz::officialstats::Feldtext(q, "GR_STRASSE");
        v.GR_HAUSNUMMER = qz::officialstats::Feldtext(q, "GR_HAUSNUMMER");
        v.VERKAEUFER_TYP = qz::officialstats::Feldtext(q, "VERKAEUFER_TYP").trimmed();
        v.KAEUFER_TYP = qz::officialstats::Feldtext(q, "KAEUFER_TYP").trimmed();
        v.VIEW_OBJEKTART = qz::officialstats::Feldganzzahl(q, "VIEW_OBJEKTART");
        v.ART = qz::officialstats::Feldganzzahl(q, "ART");
        v.KAUFPREIS = qz::officialstats::Feldzahl(q, "KAUFPREIS");
        v.GEEIGNET = qz::officialstats::Feldganzzahl(q, "GEEIGNET");
        v.GR_GESAMTFLAECHE = qz::officialstats::Feldzahl(q, "GR_GESAMTFLAECHE");
        // Must come before Pruefen, since the check and the writing work on the details and
        // derived codes filled in here.
        Vertrag_Lesen(v);
        QStringList zeilen;
        if (qz::officialstats::kaufwerte::Pruefen(art, v, zeilen)) {
            qz::officialstats::kaufwerte::Schreiben(art, v, nachricht);
            // Collects just the contracts that went into the file; this list is what gets
            // registered, so a rejected contract must not enter it.
            geschrieben << v.ID;
        }
        Protokoll << zeilen;
        // These two detail queries are opened in Vertrag_Lesen and stay open until the contract is
        // finished. The other details are closed by the methods that open them.
        m_modul.Schliesse(Detail::Unbebautes_Land);
        m_modul.Schliesse(Detail::Flurstuecke);
    }
    m_modul.Schliesse(auswahl);
    // Ends the shared read transaction once after the walk instead of after each lookup.
    if (m_lesen->isActive())
        m_lesen->commit();

    // Contracts were selected but none passed the check. The message is still closed, yet no file
    // name is returned and nothing is registered.
    if (nachricht.Saetze() == 0) {
        Protokoll << qz::officialstats::Lieferzahlen(0, anzahl)
                  << QStringLiteral("Es wurde keine Statistikdatei angelegt.");
        nachricht.Abschliessen();
        return ergebnis;
    }
    // The message is finished before its path is registered, so the new row doesn't refer to a
    // file still being written.
    nachricht.Abschliessen();
    ergebnis.Datei = datei;
    ergebnis.Geschrieben = static_cast<int>(geschrieben.size());
    Protokoll << QStringLiteral("Es konnten ") + QString::number(ergebnis.Geschrieben) + QLatin1Char('/')
                     + QString::number(anzahl) + QStringLiteral(" Verträge ausgegeben werden.");
    ergebnis.Core_ID =
        m_modul.Registriere_Core(jahr, bauland ? std::optional<int>(e.Quartal) : std::nullopt, datei, geschrieben);
    Protokoll << QStringLiteral("Ausgabe gespeichert: ") + datei;
    // Written and left out add up to the selection: with 40 selected and 37 written, the line
    // above reads 37/40 and the counts passed here are 37 and 3.
    Protokoll << qz::officialstats::Lieferzahlen(ergebnis.Geschrieben, anzahl - ergebnis.Geschrieben);
    return ergebnis;
}

// The order is binding. The codes at the end need the fields of the Unbebautes_Land row,
// Nutzungen_Summieren needs the parcel query that Flurstueck_Waehlen opens, and Gemeindeschluessel
// needs the district key that it copies. If there is no Unbebautes_Land row, those fields keep
// their defaults and the remaining steps still run.
void TKaufwerteExport::Vertrag_Lesen(Kaufwertvertrag &v)
{
    const bool bauland = m_e.Art == Satzart::Bauland;
    qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
    if (!u.isEmpty()) {
        v.GRUNDSTUECKSFLAECHE_BEREINIGT = qz::officialstats::Feldzahl(u, "GRUNDSTUECKSFLAECHE_BEREINIGT");
        v.BP_ANP_ZUSCHLAEGE_FLAG = qz::officialstats::Feldganzzahl(u, "BP_ANP_ZUSCHLAEGE_FLAG");
        v.BP_ANP_KAUFPREIS_BAFREI = qz::officialstats::Feldzahl(u, "BP_ANP_KAUFPREIS_BAFREI");
        v.BAUWEISE = qz::officialstats::Feldganzzahl(u, "BAUWEISE");
        v.ERSCHL_BEITRAG = qz::officialstats::Feldganzzahl(u, "ERSCHL_BEITRAG");
        v.WBAUL_ENTWICKLUNGSSTUFE = qz::officialstats::Feldganzzahl(u, "WBAUL_ENTWICKLUNGSSTUFE");
        v.BAUW_TYP = qz::officialstats::Feldganzzahl(u, "BAUW_TYP");
        v.BAUW_ART_NUTZUNG = qz::officialstats::Feldganzzahl(u, "BAUW_ART_NUTZUNG");
        v.KAUFPREIS_BEREINIGT = qz::officialstats::Feldzahl(u, "KAUFPREIS_BEREINIGT");
        v.KAUFPREIS_BEREINIGT_QM = qz::officialstats::Feldzahl(u, "KAUFPREIS_BEREINIGT_QM");
        v.BRW_WERT = qz::officialstats::Feldzahl(u, "BRW_WERT");
        v.NUTZUNG_B = qz::officialstats::Feldganzzahl(u, "NUTZUNG_B");
    }
    Flurstueck_Waehlen(v);
    if (!bauland)
        Nutzungen_Summieren(v);
    Gemeindeschluessel(v);
    if (bauland) {
        v.Art_Wohnbauflaeche = Art_Wohnbauflaeche(v.BAUW_ART_NUTZUNG, v.BAUWEISE);
    } else {
        v.Status_Veraeusserer = Status(v.VERKAEUFER_TYP, false);
        v.Status_Erwerber = Status(v.KAEUFER_TYP, true);
        v.Umfang_Transaktion = Umfang_Transaktion(v.ID, m_e.Empfaenger);
        v.Landw_Nutzung = Landw_Nutzung(v.NUTZUNG_B, m_e.Empfaenger);
    }
}

// Picks the one parcel that stands for the contract. The first row flagged as main parcel wins at
// once, whatever its size; otherwise the largest area does. Areas of 300, 500 and 500 without a
// flag give the second row, since a tie doesn't replace the earlier find.
void TKaufwerteExport::Flurstueck_Waehlen(Kaufwertvertrag &v)
{
    qz::data::Query &f = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
    int gewaehlt = -1;
    double groesste = 0;
    for (qz::data::Walk walk(f); !f.eof(); f.next()) {
        if (qz::officialstats::Feldganzzahl(f, "HAUPTFLURSTUECK") == 1) {
            gewaehlt = f.recNo();
            break;
        }
        const std::optional<double> teil = qz::officialstats::Feldzahl(f, "TEILFLAECHE");
        // A partial area counts before the full one; missing or zero means the parcel was sold as
        // a whole for this comparison, so FLAECHE is used.
        const double flaeche = teil && *teil != 0 ? *teil : qz::officialstats::Feldzahl(f, "FLAECHE").value_or(0);
        if (flaeche > groesste) {
            groesste = flaeche;
            gewaehlt = f.recNo();
        }
    }
    // Without a flag and without an area above zero there is no choice, and the parcel fields of v
    // stay unset.
    if (gewaehlt < 0)
        return;
    f.setRecNo(gewaehlt);
    v.Gemarkungsschluessel = qz::officialstats::Feldtext(f, "GEMARKUNGSSCHLUESSEL");
    v.Gemarkung = qz::officialstats::Feldtext(f, "GEMARKUNG");
    v.Flur = qz::officialstats::Feldtext(f, "FLUR");
    v.Flurstueck_Zaehler = qz::officialstats::Feldtext(f, "FLURSTUCK_1");
    v.Flurstueck_Nenner = qz::officialstats::Feldtext(f, "FLURSTUCK_2");
    v.GK_H = qz::officialstats::Feldzahl(f, "GK_H");
    v.GK_R = qz::officialstats::Feldzahl(f, "GK_R");
}

// Counts the parcels and adds up the yield figure and the areas by kind of use. It works on the
// parcel query already open for this contract and opens the uses of each parcel in turn, closing
// them before the next.
void TKaufwerteExport::Nutzungen_Summieren(Kaufwertvertrag &v)
{
    qz::data::Query &f = m_modul.Datensatz(Detail::Flurstuecke);
    for (qz::data::Walk walk(f); !f.eof(); f.next()) {
        ++v.Flurstuecke;
        qz::data::Query &n = m_modul.Oeffne(Detail::Nutzungen, f.fieldByName(QStringLiteral("ID")).value().toInt());
        for (qz::data::Walk walk(n); !n.eof(); n.next()) {
            const double emz = qz::officialstats::Feldzahl(n, "EMZ").value_or(0);
            if (qz::officialstats::Feldganzzahl(n, "AZ") >= 1 || qz::officialstats::Feldganzzahl(n, "GZ") >= 1
                || emz > 0)
                v.Ertragsmesszahl += emz;
            // Uses without a positive EMZ add nothing to the three areas.
            if (emz <= 0)
                continue;
            bool gefunden = false;
            QString art;
            const QString text = qz::officialstats::Feldtext(n, "NUTZUNGSART").trimmed();
            m_nutzungen.Wert_Suchen(text, gefunden, art);
            // With no entry in the optional list, the stored text itself is compared with the
            // kinds below, so plain "Ackerland" is still recognised without a list.
            if (!gefunden)
                art = qz::officialstats::Feldtext(n, "NUTZUNGSART");
            const double flaeche = qz::officialstats::Feldzahl(n, "FLAECHE").value_or(0);
            // The three tests are independent, not alternatives: 1000 under "Acker-Grünland" adds
            // 1000 to Flaeche_Ackerland and 1000 to Flaeche_Sonstige, while 1000 under "Ackerland"
            // goes to the first alone.
            if (art == QLatin1String("Ackerland") || art == QStringLiteral("Acker-Grünland"))
                v.Flaeche_Ackerland += flaeche;
            if (art == QStringLiteral("Grünland") || art == QStringLiteral("Grünland-Acker"))
                v.Flaeche_Gruenland += flaeche;
            if (art != QLatin1String("Ackerland") && art != QStringLiteral("Grünland"))
                v.Flaeche_Sonstige += flaeche;
        }
        m_modul.Schliesse(Detail::Nutzungen);
    }
}

// A district key that isn't in the table, including the empty one of a contract without a chosen
// parcel, leaves the municipality key empty and adds a line to Protokoll. It doesn't reject the
// contract itself; that is left to the later check.
void TKaufwerteExport::Gemeindeschluessel(Kaufwertvertrag &v)
{
    bool gefunden = false;
    QString schluessel;
    m_gemeinden.Wert_Suchen(v.Gemarkungsschluessel.trimmed(), gefunden, schluessel);
    v.Gemeindeschluessel = gefunden ? schluessel : QString();
    if (!gefunden)
        Protokoll << QStringLiteral("\"%1/%2\" Gemeinde zu Gemarkungsschlüssel \"%3\" konnte in Schlüsseltabelle "
                                    "(gemarkung_gemeinde.txt) nicht gefunden werden.")
                         .arg(v.REG_NR_STR, v.REG_JAHR, v.Gemarkungsschluessel);
}

// Runs a counting query whose text must contain the parameter :id and whose first column is the
// count. No row counts as 0.
int TKaufwerteExport::Zaehle(const QString &sql, int id)
{
    qz::fb::Statement s(&m_db.Hauptdatenbank(), m_lesen.get());
    s.setSql(sql);
    s.param(QStringLiteral("id")).setAsInteger(id);
    s.execute();
    const int n = s.eof() ? 0 : static_cast<int>(s.asInteger(0));
    s.close();
    return n;
}

// Looks up a label by ID and remembers it per table and ID. A missing row is remembered as an
// empty label too, so it isn't queried again. The table name is joined into the text because SQL
// can't bind it as a parameter; callers pass fixed names.
QString TKaufwerteExport::Bezeichnung(const QString &tabelle, int id)
{
    const auto schluessel = std::make_pair(tabelle, id);
    auto it = m_bezeichnungen.find(schluessel);
    if (it != m_bezeichnungen.end())
        return it->second;
    qz::fb::Statement s(&m_db.Hauptdatenbank(), m_lesen.get());
    s.setSql(QStringLiteral("SELECT BEZ FROM ") + tabelle + QStringLiteral(" WHERE ID=:id"));
    s.param(QStringLiteral("id")).setAsInteger(id);
    s.execute();
    const QString bez = s.eof() ? QString() : s.asString(0);
    s.close();
    m_bezeichnungen[schluessel] = bez;
    return bez;
}

// Answers in two stages: the kind of use must be one of the listed residential labels, then the
// building style decides. A use labelled "WA" with the style "Offen" gives "2", as case is
// ignored. A different use or style gives no value at all, not a default code.
std::optional<QString> TKaufwerteExport::Art_Wohnbauflaeche(int artNutzung, int bauweise)
{
    auto it = m_wohnbau.find(artNutzung);
    if (it == m_wohnbau.end())
        it = m_wohnbau
                 .emplace(artNutzung, Zaehle(QStringLiteral("SELECT COUNT(ID) AS Anzahl FROM N_ART_BAUL_NUTZ\n"
                                                            "WHERE BEZ IN (\"W\",\"WS\",\"WR\",\"WA\",\"WB\")\n"
                                                            "AND ID=:id"),
                                             artNutzung)
                                          > 0)
                 .first;
    if (!it->second)
        return std::nullopt;
    const QString weise = Bezeichnung(QStringLiteral("N_BAUWEISE"), bauweise).toLower();
    if (weise == QLatin1String("geschlossen"))
        return QStringLiteral("1");
    if (weise == QLatin1String("offen"))
        return QStringLiteral("2");
    return std::nullopt;
}

// An empty type gives "3". A type that isn't a number, or whose label is missing or not listed,
// ends at "2". The side matters for "Pächter" alone: as buyer "1", as seller "2".
QString TKaufwerteExport::Status(const QString &typ, bool erwerber)
{
    if (typ.trimmed().isEmpty())
        return QStringLiteral("3");
    bool zahl = false;
    const int id = typ.trimmed().toInt(&zahl);
    const QString bez = zahl ? Bezeichnung(QStringLiteral("N_KAEUFER_TYP"), id).trimmed() : QString();
    if (bez == QLatin1String("Agrargenossenschaft") || bez == QLatin1String("Landwirt"))
        return QStringLiteral("1");
    if (bez == QStringLiteral("Pächter"))
        return erwerber ? QStringLiteral("1") : QStringLiteral("2");
    return QStringLiteral("2");
}

// For recipients other than "16", any non-blank entry in besonderheiten gives "1". For "16" an
// entry must be one of the five listed, or the free text must contain the phrase, in any case. A
// single entry "Wegerecht" thus gives "1" for "14", but "2" for "16" unless the free text matches.
QString TKaufwerteExport::Umfang_Transaktion(int id, const QString &empfaenger)
{
    if (empfaenger != QLatin1String("16"))
        return Zaehle(QStringLiteral("SELECT COUNT(ID) AS Anzahl\nFROM besonderheiten\nWHERE id_vertragsdaten=:id\n"
                                     "AND BEZ IS NOT NULL\nAND NOT TRIM(BEZ)=\"\""),
                      id)
                       != 0
                   ? QStringLiteral("1")
                   : QStringLiteral("2");
    const int anzahl =
        Zaehle(QStringLiteral("SELECT Count(BEZ) AS Anzahl FROM besonderheiten\nWHERE\nID_VERTRAGSDATEN=:id\n"
                              "AND BEZ IN ('Nießbrauch','Nutzungsentschädigung (Windenergieanlage)',"
                              "'Nutzungsrecht (Windenergieanlage)','Pachtvertrag','Reallast')"),
               id);
    qz::data::Query &f = m_modul.Oeffne(Detail::Freie_Definition, id);
    // Evaluated before the query is closed, because the text comes from its current row.
    const bool lf =
        !f.isEmpty()
        && qz::officialstats::Feldtext(f, "FREI_TEXT_3").toLower().contains(QStringLiteral("lf nutzung mit"));
    m_modul.Schliesse(Detail::Freie_Definition);
    return lf || anzahl != 0 ? QStringLiteral("1") : QStringLiteral("2");
}

// Recipients other than "14" and "16" get "1" without a lookup. For these two the label is
// searched for a phrase, with case respected, and a missing label ends at "3" like any unmatched
// one.
QString TKaufwerteExport::Landw_Nutzung(int nutzungB, const QString &empfaenger)
{
    if (empfaenger != QLatin1String("16") && empfaenger != QLatin1String("14"))
        return QStringLiteral("1");
    const QString bez = Bezeichnung(QStringLiteral("N_NUTZUNG_B"), nutzungB);
    if (bez.contains(QStringLiteral("rein land- und/oder forstwirtschaftlich")))
        return QStringLiteral("1");
    if (bez.contains(QStringLiteral("außeragrarisch")))
        return QStringLiteral("2");
    return QStringLiteral("3");
}
