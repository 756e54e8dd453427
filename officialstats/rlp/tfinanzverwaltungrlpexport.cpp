/*
 * Writes the delivery of one record type for one quarter. Ausfuehren stores the request, works out
 * the period, loads the key tables and lets Schreiben walk the contracts of the selecting query.
 * For each contract Vertrag_Lesen gathers the working values, Aufnehmen decides whether it belongs
 * to the record type, and Feldwert turns the fields listed by Finanzsatz into texts. These methods
 * share m_e, m_tabellen and m_ohneAmt, so the request and the tables must be in place before the
 * first contract is read. A contract that is left out gets a protocol line with the reason.
 */
#include "officialstats/rlp/tfinanzverwaltungrlpexport.h"

#include "core/calcrout.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/dateinamen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/feldwerte.h"
#include "platform/data/query.h"

#include <algorithm>
#include <functional>

using qz::officialstats::Feldganzzahl;
using qz::officialstats::Feldtext;
using qz::officialstats::Feldzahl;
namespace rlp = qz::officialstats::rlp;

namespace {

using Detail = TdmDBXStatistischeLandesaemter::Detail;
using RLP = TdmDBXStatistischeLandesaemter::RLP_Auswahl;
using Tabelle = TFinanzverwaltungRLPExport::Tabelle;
using R = rlp::Regel;
using V = RLP_Finanzvertrag;

// A source is a database table when it has no file extension in its name, else an XML or text
// file. Only the XML files need the base node and the entry element.
struct Quelle {
    Tabelle tabelle;
    const char *name; // the table, or the file below the key-table folder
    const char *basis = nullptr; // XML: base node and entry element
    const char *element = nullptr;
    // Set for the two lookup tables that the message names differently from the database.
    const char *gezeigt = nullptr; // the table's name in the message when it differs
};

// The key tables in the order they are loaded: the lookup tables (ID to
// designation), then the files.
const QList<Quelle> &Quellen()
{
    // Tabellen_Laden follows this order and stops at the first source that fails, so the order
    // also decides which failure the user sees.
    static const QList<Quelle> q = {
        {Tabelle::Art_Baul_Nutz, "N_ART_BAUL_NUTZ"},
        {Tabelle::Typ_Baul_Nutz, "N_TYP_BAUL_NUTZ"},
        {Tabelle::Planungsrecht, "N_BAUW_PLANUNGSRECHT", nullptr, nullptr, "N_Planungsrecht_BAUL_NUTZ"},
        {Tabelle::Bauweise_Liste, "N_BAUWEISE"},
        {Tabelle::Entwicklungsstufe_Liste, "N_WERDBAUL_ENTWSTUFE", nullptr, nullptr, "N_Entwicklungsstufe"},
        {Tabelle::Erschl_Beitrag_Liste, "N_ERSCHL_BEITRAG"},
        {Tabelle::Kaeufer_Typ, "N_KAEUFER_TYP"},
        {Tabelle::ZulaessigeNutzung, "ZulaessigeNutzung.xml", "nutzungen", "nutzung"},
        {Tabelle::Erwerber, "Erwerber.xml", "erwerber", "kaeufer"},
        {Tabelle::Gebaeudeart, "Gebaeudeart.xml", "gebaeudearten", "gebaeudeart"},
        {Tabelle::Bereich, "BereichInnenAussen.xml", "bereiche", "bereich"},
        {Tabelle::Bauweise, "Bauweise.xml", "bauweisen", "bauweise"},
        {Tabelle::Entwicklungszustand, "Entwicklungszustand.xml", "entwicklungsstufen", "entwicklungsstufe"},
        {Tabelle::ErschlBeitrag, "ErschlBeitrag.xml", "erschlbeitraege", "erschlbeitrag"},
        {Tabelle::Anpassungsklausel, "Anpassungsklausel.xml", "erbbau", "anpassungsklausel"},
        {Tabelle::Verfahrensgebiet, "Verfahrensgebiet.xml", "Verfahrensgebiete", "Verfahrensgebiet"},
        {Tabelle::Gemeinbedarf, "Gemeinbedarf.xml", "gemeinbedarfsflaechen", "gemeinbedarf"},
        {Tabelle::Gemeinden, "gemarkung_gemeinde.txt"},
        {Tabelle::Finanzaemter, "gemarkung_finanzamt.txt"},
        {Tabelle::Grundstuecksart, "Grundstuecksart.xml", "grundstuecksarten", "typ"},
        {Tabelle::GrundstuecksartF3, "GrundstuecksartF3.xml", "grundstuecksarten", "typ"},
        {Tabelle::GemeinbedarfF4, "GemeinbedarfF4.xml", "gemeinbedarfsflaechen", "gemeinbedarf"},
        {Tabelle::GrundstuecksartF4, "GrundstuecksartF4.xml", "grundstuecksarten", "typ"},
        {Tabelle::Veraeusserer, "Veraeusserer.xml", "veraeusserer", "verkaeufer"},
    };
    return q;
}

// A field mapped through the key tables: the value (or its code, through a
// lookup table to its designation first), the replacement and the line of
// a value the tables lack.
struct Abbildung {
    R regel;
    // Fetches the key from the contract; the tables are searched with texts, so it returns a text
    // even for numeric codes.
    std::function<QString(const V &)> schluessel;
    // Without this table the value of the contract is itself the key of the key table.
    std::optional<Tabelle> liste; // code to designation
    Tabelle tabelle;
    const char *was; // the message's subject
    // Written when the key is not found. Most fields stay empty then, while Anpassungsklausel and
    // Verfahrensgebiet get "0".
    const char *ersatz;
    // The value goes into the record in quotes; a missing one becomes an empty pair of quotes, and
    // the replacement is not used.
    bool zitiert = false;
};

const QList<Abbildung> &Abbildungen()
{
    // A rule listed here must leave the switch in Feldwert by break or have no case there,
    // otherwise its entry is never reached. Kaeufer_Typ serves two rules, since buyers and sellers
    // share one lookup table but have separate key tables.
    static const QList<Abbildung> a = {
        {R::Gemeinde, [](const V &v) { return v.GEMARKUNGSSCHLUESSEL; }, std::nullopt, Tabelle::Gemeinden,
         "Gemeinde zu Gemarkungsschlüssel", ""},
        {R::Finanzamt, [](const V &v) { return v.GEMARKUNGSSCHLUESSEL; }, std::nullopt, Tabelle::Finanzaemter,
         "Finanzamt zu Gemarkungsschlüssel", ""},
        {R::Gemeinbedarf, [](const V &v) { return v.GEMEINBEDARF_FELD_3; }, std::nullopt, Tabelle::Gemeinbedarf,
         "Gemeinbedarfsschlüssel", ""},
        {R::Anpassungsklausel, [](const V &v) { return v.ANPASSUNGSMASSTAB; }, std::nullopt, Tabelle::Anpassungsklausel,
         "Anpassungsklausel", "0"},
        {R::Bauweise, [](const V &v) { return v.BAUWEISE; }, Tabelle::Bauweise_Liste, Tabelle::Bauweise, "Bauweise",
         ""},
        {R::Beitrag, [](const V &v) { return v.ERSCHL_BEITRAG; }, Tabelle::Erschl_Beitrag_Liste, Tabelle::ErschlBeitrag,
         "Beitragsrechtlicher Zustand", ""},
        {R::Entwicklungszustand, [](const V &v) { return v.WBAUL_ENTWICKLUNGSSTUFE; }, Tabelle::Entwicklungsstufe_Liste,
         Tabelle::Entwicklungszustand, "Entwicklungsstufe", ""},
        {R::Erwerber, [](const V &v) { return v.KAEUFER_TYP; }, Tabelle::Kaeufer_Typ, Tabelle::Erwerber, "Erwerber",
         ""},
        {R::Gebaeudeart, [](const V &v) { return v.Gebaeude; }, std::nullopt, Tabelle::Gebaeudeart, "Gebäude", ""},
        {R::Grundstuecksart, [](const V &v) { return v.BAUW_TYP; }, Tabelle::Typ_Baul_Nutz, Tabelle::Grundstuecksart,
         "Preisbest. Grundstücksart", ""},
        {R::Veraeusserer, [](const V &v) { return v.VERKAEUFER_TYP; }, Tabelle::Kaeufer_Typ, Tabelle::Veraeusserer,
         "Veräußerer", ""},
        {R::Verfahrensgebiet, [](const V &v) { return v.VERFAHRENSGEBIET; }, std::nullopt, Tabelle::Verfahrensgebiet,
         "Verfahrensgebiet", "0"},
        {R::Bereich, [](const V &v) { return v.BAUW_PLANUNGSRECHT; }, Tabelle::Planungsrecht, Tabelle::Bereich,
         "Bereich (Innen/Aussen)", ""},
        {R::Zulaessige_Nutzung, [](const V &v) { return v.BAUW_ART_NUTZUNG; }, Tabelle::Art_Baul_Nutz,
         Tabelle::ZulaessigeNutzung, "zulässige Nutzung", "", true},
    };
    return a;
}

QString Zitiert(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Finds the file name for the protocol line; a table that is not among the sources gives an empty
// text.
QString Dateiname_Von(Tabelle t)
{
    for (const Quelle &q : Quellen())
        if (q.tabelle == t)
            return QString::fromLatin1(q.name);
    return {};
}

} // namespace

TFinanzverwaltungRLPExport::TFinanzverwaltungRLPExport(TdmDBXStatistischeLandesaemter &modul,
                                                       qz::Datenbankdienst &datenbank,
                                                       TModulspezifische_Einstellungen &einstellungen)
    : TRLPExportlauf(modul, datenbank, einstellungen, QStringLiteral("FinanzverwaltungRLP"))
{ }

QString TFinanzverwaltungRLPExport::Dateiname(int satzart, const QString &finanzamt, int quartal, const QString &ordner)
{
    // "%4.4s": at most four characters, blanks in front of fewer
    const QString amt = qz::officialstats::Ohne_Pfadzeichen(finanzamt).left(4).rightJustified(4);
    // Type 1, office "27" and quarter 3 give "f1  2723.dat": the office is filled to four places,
    // then come the constant 2 and the quarter.
    return Im_Ordner(ordner, QLatin1Char('f') + QString::number(satzart) + amt + QLatin1Char('2')
                                 + QString::number(quartal) + QStringLiteral(".dat"));
}

// Turns year and quarter into the first and last day, both included: quarter 2 of 2023 runs from
// 01.04.2023 to 30.06.2023. Both dates are set, or an exception is thrown.
void TFinanzverwaltungRLPExport::Get_Zeitraum(const QString &jahr, int quartal, QDate &von, QDate &bis)
{
    static const char *const grenzen[4][2] = {
        {"01.01.", "31.03."}, {"01.04.", "30.06."}, {"01.07.", "30.09."}, {"01.10.", "31.12."}};
    // Has to come before the table access below, which uses the quarter less one as its index.
    if (quartal < 1 || quartal > 4)
        throw qz::Exception(QStringLiteral("Ungültige Angabe für Quartal."));
    const QString j = QString::number(qz::StrToInt(jahr));
    // The year is filled to four digits because the format yyyy expects them: 999 is read as
    // "0999".
    von = QDate::fromString(QString::fromLatin1(grenzen[quartal - 1][0]) + j.rightJustified(4, QLatin1Char('0')),
                            QStringLiteral("dd.MM.yyyy"));
    bis = QDate::fromString(QString::fromLatin1(grenzen[quartal - 1][1]) + j.rightJustified(4, QLatin1Char('0')),
                            QStringLiteral("dd.MM.yyyy"));
    if (!von.isValid() || !bis.isValid())
        throw qz::Exception(QStringLiteral("\"") + jahr + QStringLiteral("\" ist kein gültiges Jahr."));
}

bool TFinanzverwaltungRLPExport::Tabellen_Laden()
{
    // Starts empty on each run, so no entry of an earlier run survives a changed key file.
    m_tabellen.clear();
    for (const Quelle &q : Quellen()) {
        // The sources without base node, element or shown name hold null pointers, which
        // fromLatin1 turns into empty texts.
        if (!Schluesseltabelle_Laden(m_tabellen[q.tabelle],
                                     {QString::fromLatin1(q.name), QString::fromLatin1(q.basis),
                                      QString::fromLatin1(q.element), QString::fromLatin1(q.gezeigt)}))
            return false;
    }
    return true;
}

bool TFinanzverwaltungRLPExport::Gefunden(Tabelle t, const QString &schluessel, QString &wert) const
{
    return Suchen(m_tabellen, t, schluessel, wert);
}

// Reads the contract from the current row of q and then its detail tables. It expects a fresh v:
// where a detail row is missing the members are not touched and keep their defaults. Each detail
// query is closed again before the method ends, ready to be opened for the next contract.
void TFinanzverwaltungRLPExport::Vertrag_Lesen(const qz::data::Query &q, V &v)
{
    v.ID = Feldganzzahl(q, "ID");
    v.ART = Feldganzzahl(q, "ART");
    v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
    v.REG_JAHR = Feldtext(q, "REG_JAHR");
    // A missing date leaves VERTRAGSDATUM invalid, which Datum_Text later writes as an empty pair
    // of quotes.
    if (const qz::data::Field *f = q.findField(QStringLiteral("VERTRAGSDATUM")); f && !f->isNull())
        v.VERTRAGSDATUM = f->value().toDate();
    v.GR_HAUSNUMMER = Feldtext(q, "GR_HAUSNUMMER");
    v.GR_STRASSE = Feldtext(q, "GR_STRASSE");
    v.GEMEINBEDARF_FELD_1 = Feldganzzahl(q, "GEMEINBEDARF_FELD_1");
    v.GEMEINBEDARF_FELD_2 = Feldtext(q, "GEMEINBEDARF_FELD_2");
    v.GEMEINBEDARF_FELD_3 = Feldtext(q, "GEMEINBEDARF_FELD_3");
    v.VERTRAGSTYP = Feldtext(q, "VERTRAGSTYP");
    v.KAEUFER_TYP = Feldtext(q, "KAEUFER_TYP");
    v.VERKAEUFER_TYP = Feldtext(q, "VERKAEUFER_TYP");
    v.VIEW_TEILMARKT = Feldganzzahl(q, "VIEW_TEILMARKT");
    v.BODENWERT_RELATIV = Feldzahl(q, "BODENWERT_RELATIV").value_or(0);

    // Stays -1 when the contract has no parcel; record type 3 needs the ID further down to find
    // the uses.
    int flurstueck = -1;
    {
        qz::data::Query &p = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
        // Only the first parcel is read, since the record has room for one; further rows are
        // ignored.
        if (!p.eof()) {
            flurstueck = Feldganzzahl(p, "ID");
            v.GEMARKUNGSSCHLUESSEL = Feldtext(p, "GEMARKUNGSSCHLUESSEL");
            v.FLUR = Feldtext(p, "FLUR");
            v.FLURSTUCK_1 = Feldtext(p, "FLURSTUCK_1");
            v.FLURSTUCK_2 = Feldtext(p, "FLURSTUCK_2");
            v.LAGE = Feldtext(p, "LAGE");
            v.NUTZUNG = Feldtext(p, "NUTZUNG");
        }
        m_modul.Schliesse(Detail::Flurstuecke);
    }
    {
        const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
        if (!u.eof()) {
            v.GRUNDSTUECKSFLAECHE_BEREINIGT = Feldzahl(u, "GRUNDSTUECKSFLAECHE_BEREINIGT").value_or(0);
            v.KAUFPREIS_BEREINIGT = Feldzahl(u, "KAUFPREIS_BEREINIGT").value_or(0);
            v.UEBERW_NUTZUNGSART = Feldtext(u, "UEBERW_NUTZUNGSART");
            v.BAUWEISE = Feldtext(u, "BAUWEISE");
            v.ERSCHL_BEITRAG = Feldtext(u, "ERSCHL_BEITRAG");
            v.WBAUL_ENTWICKLUNGSSTUFE = Feldtext(u, "WBAUL_ENTWICKLUNGSSTUFE");
            v.BAUW_TYP = Feldtext(u, "BAUW_TYP");
            v.VERFAHRENSGEBIET = Feldtext(u, "VERFAHRENSGEBIET");
            v.BAUW_PLANUNGSRECHT = Feldtext(u, "BAUW_PLANUNGSRECHT");
            v.BAUW_ART_NUTZUNG = Feldtext(u, "BAUW_ART_NUTZUNG");
            v.BES_FL_LF_WEGEN_FLAG = Feldganzzahl(u, "BES_FL_LF_WEGEN_FLAG");
        }
        m_modul.Schliesse(Detail::Unbebautes_Land);
    }
    {
        const qz::data::Query &e = m_modul.Oeffne(Detail::Erbbau, v.ID);
        if (!e.eof()) {
            v.ANPASSUNGSMASSTAB = Feldtext(e, "ANPASSUNGSMASSTAB");
            // The years stay without a value when the column is null, so that Feldwert can leave
            // the term empty and does not compute with a zero.
            if (const std::optional<double> j = Feldzahl(e, "JAHR_VON"))
                v.JAHR_VON = static_cast<int>(*j);
            if (const std::optional<double> j = Feldzahl(e, "JAHR_BIS"))
                v.JAHR_BIS = static_cast<int>(*j);
        }
        m_modul.Schliesse(Detail::Erbbau);
    }
    // Reads only what the requested record type delivers in addition; types 1 and 4 need nothing
    // more.
    switch (m_e.Satzart) {
    case 2: {
        const qz::data::Query &g = m_modul.Oeffne(Detail::Gebaeude, v.ID);
        if (!g.eof())
            v.Gebaeude = Feldtext(g, "BEZEICHNUNG");
        m_modul.Schliesse(Detail::Gebaeude);
        break;
    }
    case 3:
        // Uses hang on the parcel and not on the contract, so without a parcel there is nothing to
        // open.
        if (flurstueck >= 0) {
            const qz::data::Query &n = m_modul.Oeffne(Detail::Nutzungen, flurstueck);
            if (!n.eof()) {
                v.AZ = Feldtext(n, "AZ");
                v.GZ = Feldtext(n, "GZ");
            }
            m_modul.Schliesse(Detail::Nutzungen);
        }
        break;
    case 5: {
        const qz::data::Query &t = m_modul.Oeffne(Detail::Teileigentum, v.ID);
        if (!t.eof()) {
            v.ME_ANTEIL = Feldzahl(t, "ME_ANTEIL");
            v.ME_VON = Feldzahl(t, "ME_VON");
        }
        m_modul.Schliesse(Detail::Teileigentum);
        qz::data::Query &s = m_modul.Oeffne(Detail::Stellplaetze, v.ID);
        // Here all rows are kept, one for each kind of parking space. A null sum counts as 0 but
        // its row still exists, so the field shows "0" and is not empty.
        for (; !s.eof(); s.next())
            v.Stellplaetze.append({Feldtext(s, "ART"), Feldzahl(s, "SumWert").value_or(0)});
        m_modul.Schliesse(Detail::Stellplaetze);
        break;
    }
    default: break;
    }
}

// Decides whether the contract belongs to the requested record type. For F4 it also stores the
// special code in v, so it must run before Feldwert.
bool TFinanzverwaltungRLPExport::Aufnehmen(V &v)
{
    // a contract with particular circumstances is delivered in no record type
    if (m_modul.Zaehle_Zeilen(QStringLiteral("VERHAELTNISSE"), QStringLiteral("ID_VERTRAGSDATEN"), v.ID) > 0)
        return false;
    QString wert;
    switch (m_e.Satzart) {
    // For F3 the key table itself is the filter: a use it does not list is not agricultural land
    // for this delivery, and the contract type plays no part.
    case 3: return Gefunden(Tabelle::GrundstuecksartF3, v.UEBERW_NUTZUNGSART, wert);
    case 4: {
        bool aufnehmen = false;
        if (v.ART == 4 && v.BES_FL_LF_WEGEN_FLAG == 1
            && Gefunden(Tabelle::GrundstuecksartF4, v.UEBERW_NUTZUNGSART, wert)) {
            v.Sondercode = wert;
            aufnehmen = true;
        }
        // an area for community needs wins
        if (v.VIEW_TEILMARKT == 1 && (v.GEMEINBEDARF_FELD_1 == 2 || v.GEMEINBEDARF_FELD_1 == 3)
            && Gefunden(Tabelle::GemeinbedarfF4, v.GEMEINBEDARF_FELD_2, wert)) {
            v.Sondercode = wert;
            aufnehmen = true;
        }
        return aufnehmen;
    }
    default: break;
    }
    // Reached by F1, F2 and F5, which take contracts of type 1 or 2 only.
    return v.VERTRAGSTYP == QLatin1String("1") || v.VERTRAGSTYP == QLatin1String("2");
}

// Works in two stages. The switch returns the fields that come straight from the contract and
// settles the special cases; what leaves it by break is looked up through Abbildungen. Besides
// returning the text it may add protocol lines and set m_ohneAmt, so it should be called once for
// each field.
QString TFinanzverwaltungRLPExport::Feldwert(const rlp::Finanzfeld &f, const V &v)
{
    const QString nr = Nummer(v.REG_NR_STR, v.REG_JAHR);
    switch (f.Art) {
    case R::Text: return QString::fromUtf8(f.Text);
    case R::Gemarkung: return v.GEMARKUNGSSCHLUESSEL;
    // The last four characters of the number and two of the year: "001234" and "2023" give
    // "123423".
    case R::Registrierung: return v.REG_NR_STR.right(4) + v.REG_JAHR.right(2);
    case R::Vertragsdatum: return rlp::Datum_Text(v.VERTRAGSDATUM);
    case R::Flur: return v.FLUR.left(3);
    case R::Zaehler: return v.FLURSTUCK_1.left(5);
    case R::Nenner: return v.FLURSTUCK_2.left(5);
    case R::Hausnummer: return rlp::Hausnummer(v.GR_HAUSNUMMER);
    case R::Hausnummernzusatz: return rlp::Hausnummernzusatz(v.GR_HAUSNUMMER);
    case R::Strasse: return Zitiert(v.GR_STRASSE.left(30));
    case R::Lage: return Zitiert(v.LAGE.left(30));
    case R::Flurstuecksnutzung:
        if (const std::optional<QString> n = rlp::Nutzungsschluessel(v.NUTZUNG))
            return Zitiert(*n);
        // A parcel use in another form does not stop the delivery: the field is left as empty
        // quotes and the protocol names the value.
        Protokoll << nr + QStringLiteral("Flurstück Nutzung \"") + v.NUTZUNG
                         + QStringLiteral("\" hat ungültiges Format (erwartet \"21-xxx\").");
        return QStringLiteral("\"\"");
    case R::Flaeche: return rlp::Flaeche_Text(v.GRUNDSTUECKSFLAECHE_BEREINIGT);
    case R::Vertragstyp: return v.VERTRAGSTYP;
    // Both years are needed: 2000 to 2099 gives "99", and a missing one leaves the field empty.
    case R::Erbbaujahre: return v.JAHR_VON && v.JAHR_BIS ? QString::number(*v.JAHR_BIS - *v.JAHR_VON) : QString();
    case R::Bodenwert_relativ: return rlp::Zwei_Stellen(v.BODENWERT_RELATIV);
    case R::Preis: return rlp::Ganze(v.KAUFPREIS_BEREINIGT);
    case R::AZ: return v.AZ;
    case R::GZ: return v.GZ;
    case R::GrundstuecksartF3: {
        QString wert;
        // The result need not be tested, because Aufnehmen has already let through only contracts
        // whose use is in this table.
        Gefunden(Tabelle::GrundstuecksartF3, v.UEBERW_NUTZUNGSART, wert);
        return wert;
    }
    case R::Sondercode: return v.Sondercode;
    case R::Miteigentumsanteil:
        // Guards the division: without a total, or with a total of zero, the share is left empty.
        // A share of 250 in 1000 gives "0.25", and a missing numerator counts as 0 and gives
        // "0.0".
        if (!v.ME_VON || Ist_Null(*v.ME_VON))
            return {};
        return rlp::Anteil_Text(v.ME_ANTEIL.value_or(0) / *v.ME_VON);
    case R::Garage:
    case R::Stellplatz:
    case R::Tiefgarage: {
        const QString art = f.Art == R::Garage       ? QStringLiteral("Garage")
                            : f.Art == R::Stellplatz ? QStringLiteral("Stellplatz")
                                                     : QStringLiteral("Tiefgaragenstellplatz");
        const std::optional<double> summe = rlp::Stellplatzsumme(v, art);
        // No row of this kind leaves the field empty, while a row with the value zero gives "0".
        return summe ? rlp::Ganze(*summe) : QString();
    }
    case R::Stellplatz_Rest: return rlp::Ganze(rlp::Stellplatzrest(v));
    case R::Gemeinbedarf:
        // Only the value 1 leads to the key table; otherwise the field is "0" and no protocol line
        // about a missing key arises.
        if (v.GEMEINBEDARF_FELD_1 != 1)
            return QStringLiteral("0");
        break;
    case R::Entwicklungszustand:
        // Object type 1 has the fixed code "4" and only type 3 is looked up; the others stay empty
        // without a protocol line.
        if (v.ART == 1)
            return QStringLiteral("4");
        if (v.ART != 3)
            return {};
        break;
    default: break;
    }
    // the fields mapped through the key tables
    for (const Abbildung &a : Abbildungen()) {
        if (a.regel != f.Art)
            continue;
        QString schluessel = a.schluessel(v), wert;
        // With a lookup table the search takes two steps, from code to designation and from
        // designation to the delivered key, because those key files are searched by designation.
        // From here on schluessel holds the designation, and that is what the protocol line
        // quotes.
        if (a.liste) {
            QString bezeichnung;
            Gefunden(*a.liste, schluessel, bezeichnung);
            schluessel = bezeichnung;
        }
        if (Gefunden(a.tabelle, schluessel, wert))
            return a.zitiert ? Zitiert(wert) : wert;
        Protokoll << nr + QString::fromUtf8(a.was) + QStringLiteral(" \"") + schluessel
                         + QStringLiteral("\" konnte in Schlüsseltabelle (") + Dateiname_Von(a.tabelle)
                         + QStringLiteral(") nicht gefunden werden.");
        // without its municipality or tax office the record would reach
        // another office's list: the contract is not delivered
        if (a.tabelle == Tabelle::Gemeinden || a.tabelle == Tabelle::Finanzaemter)
            m_ohneAmt = true;
        // A missing key costs only this field, apart from the two cases above; the record keeps
        // its number of fields.
        return a.zitiert ? QStringLiteral("\"\"") : QString::fromLatin1(a.ersatz);
    }
    return {};
}

// Takes q from its current row to the end. Each contract ends in one of three ways: refused by
// Aufnehmen, left out for want of a municipality or tax office, or written.
void TFinanzverwaltungRLPExport::Schreiben(QIODevice &datei, qz::data::Query &q)
{
    for (; !q.eof(); q.next()) {
        // A new object for each row, so that no value of the previous contract remains where a
        // detail row is missing.
        V v;
        Vertrag_Lesen(q, v);
        if (!Aufnehmen(v)) {
            Protokoll << Nummer(v.REG_NR_STR, v.REG_JAHR) + QStringLiteral("gehört nicht zur Satzart F")
                             + QString::number(m_e.Satzart)
                             + QStringLiteral(" (Vertragsverhältnisse, Vertragstyp oder Schlüsseltabelle der "
                                              "Grundstücksart), der Vertrag wird nicht ausgegeben.");
            Ausgelassen();
            continue;
        }
        // Feldwert only ever sets this flag, so it has to be cleared for each contract; otherwise
        // one missing office would suppress all the contracts after it.
        m_ohneAmt = false;
        QStringList felder;
        // All fields are evaluated even after an office was not found, so one run reports every
        // missing key of the contract.
        for (const rlp::Finanzfeld &f : rlp::Finanzsatz(m_e.Satzart))
            felder << Feldwert(f, v);
        if (m_ohneAmt) {
            Protokoll << Nummer(v.REG_NR_STR, v.REG_JAHR)
                             + QStringLiteral("Der Vertrag wird ohne Gemeinde oder Finanzamt nicht ausgegeben.");
            Ausgelassen();
            continue;
        }
        // The file is written in Windows-1252; the conversion comes last, after Finanzzeile has
        // settled the separators.
        Zeile_Schreiben(datei, qz::win1252Text(rlp::Finanzzeile(felder)));
        Ausgegeben();
    }
}

bool TFinanzverwaltungRLPExport::Ausfuehren(const Eingaben &e)
{
    // Must be set first, because Vertrag_Lesen, Aufnehmen and Schreiben take the record type from
    // here.
    m_e = e;
    QDate von, bis;
    // Throws for a bad quarter or year before tables are loaded or any output is begun.
    Get_Zeitraum(e.Jahr, e.Quartal, von, bis);
    // Without the complete set of tables no output is started and the run returns false.
    if (!Tabellen_Laden())
        return false;
    Protokoll_Beginnen(e.Datei, QStringLiteral("Satzart F") + QString::number(e.Satzart));
    const QString lieferung =
        Lieferung(QStringLiteral("F") + QString::number(e.Satzart), e.Quartal, e.Jahr, e.GAA_Name);
    return Ausgabe_Schreiben(e.Datei, lieferung, [&](QIODevice &datei) {
        if (e.Satzart == 3) {
            // Stands before the opening call, so the rows of the session are also removed when
            // opening or writing throws.
            struct Schliessen {
                TdmDBXStatistischeLandesaemter &m;
                int session;
                ~Schliessen()
                {
                    // An exception leaving a destructor would end the program, above all while
                    // another one is already being handled.
                    try {
                        m.Schliesse_FinanzRLP_F3(session);
                    } catch (...) {
                        // the next run removes the rows first
                    }
                }
            } schliessen {m_modul, e.Session};
            m_modul.Oeffne_FinanzRLP_F3(e.GAA_Kennung, von, bis, e.Session);
            Schreiben(datei, m_modul.FinanzRLP_F3());
        } else {
            // Indexed by the record type less one. The third entry only fills the place of type 3,
            // which is handled in the branch above.
            static const RLP auswahl[] = {RLP::FinanzRLP_F1, RLP::FinanzRLP_F2, RLP::FinanzRLP_F1, RLP::FinanzRLP_F4,
                                          RLP::FinanzRLP_F5};
            // The clamp keeps the index inside the five entries: a type of 0 would select the
            // first, one of 9 the last.
            const RLP a = auswahl[std::clamp(e.Satzart, 1, 5) - 1];
            struct Schliessen {
                TdmDBXStatistischeLandesaemter &m;
                RLP a;
                // Closes the selecting query after the last contract as well as after an exception
                // in Schreiben.
                ~Schliessen() { m.Schliesse_RLP(a); }
            } schliessen {m_modul, a};
            Schreiben(datei, m_modul.Oeffne_RLP(a, e.GAA_Kennung, von, bis));
        }
    });
}
