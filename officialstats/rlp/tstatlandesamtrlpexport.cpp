/*
 * Writes one quarter's land sales as fixed-width text lines and keeps a protocol of what could not
 * be coded. Ausfuehren loads the key tables, then hands Ausgabe_Schreiben a callback that runs
 * either Bauland or Landwirtschaft. Each of these walks one main query, fills an
 * RLP_Landesamtvertrag per sale from detail queries and lets rlp::Satz_Bilden turn it into
 * records. A sale is either written and counted by Ausgegeben, or left out and counted by
 * Ausgelassen. The parcels have to be read before the municipality is looked up, because they
 * supply its key.
 */
#include "officialstats/rlp/tstatlandesamtrlpexport.h"

#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/feldwerte.h"
#include "officialstats/rlp/landesamtrlpsaetze.h"
#include "officialstats/rlp/oemtext.h"
#include "platform/data/query.h"

using qz::officialstats::Feldganzzahl;
using qz::officialstats::Feldtext;
using qz::officialstats::Feldzahl;
namespace rlp = qz::officialstats::rlp;

namespace {

using Detail = TdmDBXStatistischeLandesaemter::Detail;
using RLP = TdmDBXStatistischeLandesaemter::RLP_Auswahl;

// An empty field counts as 0, so the sums over uses and partial areas need no check of their own.
double Zahl(const qz::data::Query &q, const char *feld)
{
    return Feldzahl(q, feld).value_or(0);
}

} // namespace

TStatLandesamtRLPExport::TStatLandesamtRLPExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                                                 TModulspezifische_Einstellungen &einstellungen)
    : TRLPExportlauf(modul, datenbank, einstellungen, QStringLiteral("StatLandesamtRLP"))
{ }

// The year is trimmed because it arrives as typed: building land, quarter 2 and " 2023 " give
// "bv0005.q2j2023.txt" in the folder.
QString TStatLandesamtRLPExport::Dateiname(Satzart art, int quartal, const QString &jahr, const QString &ordner)
{
    return Im_Ordner(ordner, (art == Satzart::Baulandpreise ? QStringLiteral("bv0005.") : QStringLiteral("kwlgde."))
                                 + QLatin1Char('q') + QString::number(quartal) + QLatin1Char('j') + jahr.trimmed()
                                 + QStringLiteral(".txt"));
}

// Indexing m_tabellen with t creates the entry that the loader fills. A false result makes
// Ausfuehren stop before any output is written.
bool TStatLandesamtRLPExport::Tabelle_Laden(Tabelle t, const QString &datei)
{
    switch (t) {
    // This table has a fixed name, so datei is ignored and Ausfuehren passes an empty one.
    case Tabelle::Parteitypen: return Schluesseltabelle_Laden(m_tabellen[t], {QStringLiteral("N_KAEUFER_TYP")});
    case Tabelle::Gemeinden:
    case Tabelle::Groessenklassen: return Schluesseltabelle_Laden(m_tabellen[t], {datei});
    // The party tables hand over three names: first the one that depends on the record type, then
    // two that are the same for both types.
    case Tabelle::Erwerber:
        return Schluesseltabelle_Laden(m_tabellen[t], {datei, QStringLiteral("erwerber"), QStringLiteral("kaeufer")});
    case Tabelle::Veraeusserer:
        return Schluesseltabelle_Laden(m_tabellen[t],
                                       {datei, QStringLiteral("veraeusserer"), QStringLiteral("verkaeufer")});
    }
    return false;
}

// The hit is reported through gefunden, which each call overwrites; a caller doing several lookups
// has to collect the results itself.
QString TStatLandesamtRLPExport::Nachschlagen(Tabelle t, const QString &schluessel, bool &gefunden) const
{
    QString wert;
    gefunden = Suchen(m_tabellen, t, schluessel, wert);
    return wert;
}

QString TStatLandesamtRLPExport::Nummer(const RLP_Landesamtvertrag &v) const
{
    return TRLPExportlauf::Nummer(v.REG_NR_STR, v.REG_JAHR);
}

// Relies on GEMARKUNGSSCHLUESSEL, which Flurstuecke_Lesen takes from the parcels. A false result
// does not end the work on the sale at once: the callers go on to the parties, so that one run
// reports their gaps too.
bool TStatLandesamtRLPExport::Ermittle_Gemeinde(RLP_Landesamtvertrag &v)
{
    bool gefunden = false;
    v.Gemeinde = Nachschlagen(Tabelle::Gemeinden, v.GEMARKUNGSSCHLUESSEL, gefunden);
    if (!gefunden)
        Protokoll << Nummer(v) + QStringLiteral("Gemeinde zu Gemarkungsschlüssel \"") + v.GEMARKUNGSSCHLUESSEL
                         + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden, der Vertrag wird "
                                          "nicht ausgegeben.");
    return gefunden;
}

bool TStatLandesamtRLPExport::Ermittle_Parteien(RLP_Landesamtvertrag &v, const QString &verkaeufer,
                                                const QString &kaeufer)
{
    bool alle = true;
    // Two lookups in a row: the type key gives a designation, and that designation is the key into
    // the seller or buyer table. The protocol line quotes the designation, as this is the entry to
    // look for in the role's table.
    auto code = [&](const QString &typ, Tabelle t, const QString &rolle) {
        bool gefunden = false;
        const QString bezeichnung = Nachschlagen(Tabelle::Parteitypen, typ, gefunden);
        const QString c = Nachschlagen(t, bezeichnung, gefunden);
        if (!gefunden)
            Protokoll << Nummer(v) + rolle + QStringLiteral(" \"") + bezeichnung
                             + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
        // Collected instead of returned early, so a missing seller code does not keep the buyer
        // from being looked up and reported.
        alle = alle && gefunden;
        return c;
    };
    v.Veraeusserer = code(verkaeufer, Tabelle::Veraeusserer, QStringLiteral("Veräußerer"));
    v.Erwerber = code(kaeufer, Tabelle::Erwerber, QStringLiteral("Erwerber"));
    return alle;
}

// The IDs are copied into a list and the query is closed before returning, so Landwirtschaft can
// open the uses of each parcel afterwards without this query still being open.
QList<int> TStatLandesamtRLPExport::Flurstuecke_Lesen(RLP_Landesamtvertrag &v)
{
    QList<int> ids;
    qz::data::Query &p = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
    // Has to come before the loop, which moves the query past the first row. A sale without
    // parcels keeps the key it had.
    if (!p.eof())
        v.GEMARKUNGSSCHLUESSEL = Feldtext(p, "GEMARKUNGSSCHLUESSEL");
    for (; !p.eof(); p.next())
        ids << Feldganzzahl(p, "ID");
    m_modul.Schliesse(Detail::Flurstuecke);
    return ids;
}

// feld is the text that Satz_Bilden leaves in its out parameter when it returns no record.
void TStatLandesamtRLPExport::Zu_Breit(const RLP_Landesamtvertrag &v, const QString &feld)
{
    Protokoll << Nummer(v) + feld + QStringLiteral(" passt nicht in sein Feld, der Vertrag wird nicht ausgegeben.");
}

// The inputs and the period are kept in members because Bauland and Landwirtschaft read them from
// there. The tables common to both record types come first; if one fails, the run ends before
// Protokoll_Beginnen.
bool TStatLandesamtRLPExport::Ausfuehren(const Eingaben &e)
{
    m_e = e;
    const bool bauland = e.Art == Satzart::Baulandpreise;
    Quartalsgrenzen(qz::StrToInt(e.Jahr), e.Quartal, m_von, m_bis);
    // A second run of the same object may be for the other record type, whose party tables differ,
    // so nothing of the last run may remain.
    m_tabellen.clear();
    if (!Tabelle_Laden(Tabelle::Parteitypen, {})
        || !Tabelle_Laden(Tabelle::Gemeinden, QStringLiteral("gemarkung_gemeinde.txt"))
        || !Tabelle_Laden(Tabelle::Groessenklassen, QStringLiteral("gemeindegroessenklassen.txt")))
        return false;
    Protokoll_Beginnen(e.Datei, bauland ? QStringLiteral("Satzart RLPBaulandpreise")
                                        : QStringLiteral("Satzart Landwirtschaftliche Grundstücke"));
    // the writer's party tables, before anything is written
    const QString art = bauland ? QStringLiteral("Bauland.xml") : QStringLiteral("Landwirtschaft.xml");
    // For building land this asks for "ErwerberBauland.xml" and "VeraeussererBauland.xml", for
    // agricultural land for the same names ending in "Landwirtschaft.xml".
    if (!Tabelle_Laden(Tabelle::Erwerber, QStringLiteral("Erwerber") + art)
        || !Tabelle_Laden(Tabelle::Veraeusserer, QStringLiteral("Veraeusserer") + art))
        return false;

    const QString lieferung =
        Lieferung(bauland ? QStringLiteral("Baulandpreise") : QStringLiteral("Landwirtschaftliche Grundstücke"),
                  e.Quartal, e.Jahr, e.GAA_Name);
    // The callback holds bauland by reference and therefore must not outlive this call.
    return Ausgabe_Schreiben(e.Datei, lieferung, [&](QIODevice &datei) {
        if (bauland)
            Bauland(datei);
        else
            Landwirtschaft(datei);
    });
}

// Gathers each sale completely before deciding on it, then writes at most one line for it.
void TStatLandesamtRLPExport::Bauland(QIODevice &datei)
{
    // Closes the main query on every way out of the method, exceptions included. The guard is set
    // up before the query is opened, so it also runs when opening throws.
    struct Schliessen {
        TdmDBXStatistischeLandesaemter &m;
        ~Schliessen() { m.Schliesse_RLP(RLP::LandesamtRLP_Bauland); }
    } schliessen {m_modul};
    qz::data::Query &q = m_modul.Oeffne_RLP(RLP::LandesamtRLP_Bauland, m_e.GAA_Kennung, m_von, m_bis);
    for (; !q.eof(); q.next()) {
        RLP_Landesamtvertrag v;
        v.ID = Feldganzzahl(q, "ID");
        v.ART = Feldganzzahl(q, "ART");
        v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
        v.REG_JAHR = Feldtext(q, "REG_JAHR");
        v.VERTRAGSDATUM = q.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate();
        v.GEMEINBEDARF_FELD_3 = Feldganzzahl(q, "GEMEINBEDARF_FELD_3");
        // Called for the district key alone; the parcel IDs are not needed here.
        Flurstuecke_Lesen(v);
        bool lieferbar = Ermittle_Gemeinde(v);
        {
            const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
            // Only the first row counts. Without one the fields keep their initial values, and the
            // code checks below decide on those.
            if (!u.eof()) {
                v.KAUFPREIS_BEREINIGT = Zahl(u, "KAUFPREIS_BEREINIGT");
                v.GRUNDSTUECKSFLAECHE_BEREINIGT = Zahl(u, "GRUNDSTUECKSFLAECHE_BEREINIGT");
                v.BAUW_ART_NUTZUNG = Feldganzzahl(u, "BAUW_ART_NUTZUNG");
                v.BAUWEISE = Feldganzzahl(u, "BAUWEISE");
                v.WBAUL_ENTWICKLUNGSSTUFE = Feldganzzahl(u, "WBAUL_ENTWICKLUNGSSTUFE");
            }
            m_modul.Schliesse(Detail::Unbebautes_Land);
        }
        // The call stands left of && on purpose: the other way round, a missing municipality would
        // skip the party lookup and its protocol lines.
        lieferbar = Ermittle_Parteien(v, Feldtext(q, "VERKAEUFER_TYP"), Feldtext(q, "KAEUFER_TYP")) && lieferbar;
        {
            qz::data::Query &r = m_modul.Oeffne(Detail::Verhaeltnisse, v.ID);
            for (; !r.eof(); r.next()) {
                // Any row at all sets this flag, while the second one needs the designation for
                // kinship.
                v.Verhaeltnisse = true;
                if (Vergleichsform(Feldtext(r, "BEZ")) == QLatin1String("VERWANDTSCHAFT"))
                    v.Verwandtschaft = true;
            }
            m_modul.Schliesse(Detail::Verhaeltnisse);
        }
        // a sale whose keys, kind of plot or of use cannot be coded is not
        // delivered
        if (lieferbar && !rlp::Landcode(v))
            Protokoll << Nummer(v)
                             + QStringLiteral("Art des Grundstücks kann nicht ermittelt werden (Bauerwartungsland "
                                              "oder Entwicklungsstufe leer), der Vertrag wird nicht ausgegeben.");
        else if (lieferbar && !rlp::Nutzungscode(v))
            Protokoll << Nummer(v)
                             + QStringLiteral("Art der Nutzung kann nicht ermittelt werden (Art der baulichen "
                                              "Nutzung), der Vertrag wird nicht ausgegeben.");
        // The chain above only writes the protocol line; here the sale is dropped and counted
        // once, whatever the reason was.
        if (!lieferbar || !rlp::Landcode(v) || !rlp::Nutzungscode(v)) {
            Ausgelassen();
            continue;
        }
        QString feld;
        std::optional<QString> satz = rlp::Satz_Bilden(rlp::Baulandsatz(), v, feld);
        if (!satz) {
            Zu_Breit(v, feld);
            Ausgelassen();
            continue;
        }
        // Works on the finished record, so padding and blanks inside a text both become zeros: "
        // 12 A" turns into "00120A". The agricultural records do not get this step.
        satz->replace(QLatin1Char(' '), QLatin1Char('0'));
        Zeile_Schreiben(datei, qz::officialstats::OEM_Text(*satz));
        Ausgegeben();
    }
}

// Sums uses over all parcels of a sale, corrects the area by differing partial areas and writes
// the sale's records as one group.
void TStatLandesamtRLPExport::Landwirtschaft(QIODevice &datei)
{
    struct Schliessen {
        TdmDBXStatistischeLandesaemter &m;
        ~Schliessen() { m.Schliesse_RLP(RLP::LandesamtRLP_Landwirtschaft); }
    } schliessen {m_modul};
    qz::data::Query &q = m_modul.Oeffne_RLP(RLP::LandesamtRLP_Landwirtschaft, m_e.GAA_Kennung, m_von, m_bis);
    for (; !q.eof(); q.next()) {
        RLP_Landesamtvertrag v;
        v.ID = Feldganzzahl(q, "ID");
        v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
        v.REG_JAHR = Feldtext(q, "REG_JAHR");
        v.VERTRAGSDATUM = q.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate();
        v.KAUFPREIS = Zahl(q, "KAUFPREIS");
        v.GR_GESAMTFLAECHE = Zahl(q, "GR_GESAMTFLAECHE");
        const QList<int> flurstuecke = Flurstuecke_Lesen(v);
        bool lieferbar = Ermittle_Gemeinde(v);
        for (int id : flurstuecke) {
            qz::data::Query &n = m_modul.Oeffne(Detail::Nutzungen, id);
            for (; !n.eof(); n.next()) {
                const QString name = rlp::Nutzungsname(Feldtext(n, "NUTZUNGSART"));
                // Each use is listed once, however many parcels share it.
                if (!v.Nutzungsnamen.contains(name))
                    v.Nutzungsnamen << name;
                // GRÜNLAND adds to EMZ_Gruenland and every other agricultural use to EMZ_Acker, so
                // EMZ_Alle is the sum of both: 1200 arable and 300 grassland give 1500. A use with
                // an empty name does not count as another use.
                if (rlp::Ist_Landwirtschaft(name)) {
                    const double emz = Zahl(n, "EMZ");
                    v.Flaeche += Zahl(n, "FLAECHE");
                    v.EMZ_Alle += emz;
                    (name == QStringLiteral("GRÜNLAND") ? v.EMZ_Gruenland : v.EMZ_Acker) += emz;
                } else if (!name.isEmpty()) {
                    v.Andere_Nutzung = true;
                }
            }
            m_modul.Schliesse(Detail::Nutzungen);
        }
        {
            // Has to follow the loop over the parcels, because the area correction depends on the
            // final Andere_Nutzung.
            qz::data::Query &t = m_modul.Oeffne(Detail::Abweichende_Teilbereiche, v.ID);
            for (; !t.eof(); t.next()) {
                if (rlp::Ist_Landwirtschaft(rlp::Nutzungsname(Feldtext(t, "BEZ"))))
                    continue;
                v.Sonstige_Werte += Zahl(t, "WERT");
                // The area is taken off only if no other use was found. Otherwise that use had a
                // row of its own whose area never entered Flaeche, and subtracting would take it
                // off twice. With agricultural uses alone, 10000 less a part of 800 leaves 9200.
                if (!v.Andere_Nutzung)
                    v.Flaeche -= Zahl(t, "FLAECHE");
            }
            m_modul.Schliesse(Detail::Abweichende_Teilbereiche);
        }
        {
            const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
            if (!u.eof())
                v.BR_WERT = Zahl(u, "BR_WERT");
            m_modul.Schliesse(Detail::Unbebautes_Land);
        }
        lieferbar = Ermittle_Parteien(v, Feldtext(q, "VERKAEUFER_TYP"), Feldtext(q, "KAEUFER_TYP")) && lieferbar;
        // a sale without its keys or without arable or grassland use is not
        // delivered
        if (lieferbar && !rlp::Landnutzung(v))
            Protokoll << Nummer(v)
                             + QStringLiteral("Das Grundstück hat keine Acker- oder Grünlandnutzung, der Vertrag "
                                              "wird nicht ausgegeben.");
        if (!lieferbar || !rlp::Landnutzung(v)) {
            Ausgelassen();
            continue;
        }
        // Records are collected first and written only when all of them fit, so a sale never
        // stands in the file with some of its records missing.
        QStringList saetze;
        QString feld;
        for (const rlp::Festsatz &s : rlp::Landwirtschaftssaetze()) {
            const std::optional<QString> satz = rlp::Satz_Bilden(s, v, feld);
            if (!satz)
                break;
            // Decimal commas become points one for one, which keeps the record's width. Commas
            // inside text fields change as well.
            saetze << QString(*satz).replace(QLatin1Char(','), QLatin1Char('.'));
        }
        // Fewer records than the table has means that the loop broke off; feld then belongs to the
        // record that failed.
        if (saetze.size() < rlp::Landwirtschaftssaetze().size()) {
            Zu_Breit(v, feld);
            Ausgelassen();
            continue;
        }
        for (const QString &satz : saetze)
            Zeile_Schreiben(datei, qz::officialstats::OEM_Text(satz));
        // Counts sales, not lines, so it stands outside the loop.
        Ausgegeben();
    }
}
