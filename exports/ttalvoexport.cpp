/*
 * Builds a semicolon-separated text file of comparison prices, one line per marked contract, in
 * one of two column layouts. A layout is a table of headings and functions; Kopfzeile walks it for
 * the headings and Zeile for the values, so both keep the same columns. The functions read through
 * a Kontext, which looks at the datasets the text module has open at that moment. Exportieren
 * therefore opens a contract and its dependent data before calling Zeile and closes them
 * afterwards. The lines are gathered in memory and written at the end.
 */
#include "exports/ttalvoexport.h"

#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "lookup/tdm_text.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QSaveFile>

#include <vector>

namespace {

// A cell of a line: a value, a list of child-row values, or nothing.
struct Zelle {
    // The form decides how Ausgeben writes the cell: Zitiert in quotes even when empty, Roh
    // exactly as it is, Liste as one quoted field with bars. Only Liste uses elemente.
    enum Form { Zitiert, Roh, Liste, Leer } form = Zitiert;
    QString text;
    QStringList elemente;
};

Zelle Text(const QString &t)
{
    return {Zelle::Zitiert, t, {}};
}

// For codes and counts that stand in the file without quotes. The text must hold no semicolon, as
// nothing here would keep it from splitting the field.
Zelle Roh(const QString &t)
{
    return {Zelle::Roh, t, {}};
}

// Quotes inside the text are doubled, so 5" Rohr becomes "5"" Rohr"; a semicolon needs no more
// than the surrounding quotes.
QString Zitiert(const QString &t)
{
    QString v = t;
    return QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// An empty quoted value still gives two quotation marks, whereas an empty list leaves nothing
// between the semicolons.
QString Ausgeben(const Zelle &z)
{
    switch (z.form) {
    case Zelle::Roh: return z.text;
    case Zelle::Leer: return QString();
    case Zelle::Liste: {
        if (z.elemente.isEmpty())
            return QString();
        // Bars stand at both ends and between the elements, and an empty element becomes a blank
        // so that its place is kept: EG, nothing and 1 give |EG| |1|.
        QString l = QStringLiteral("|");
        for (const QString &e : z.elemente)
            l += (e.isEmpty() ? QStringLiteral(" ") : e) + QLatin1Char('|');
        return Zitiert(l);
    }
    default: return Zitiert(z.text);
    }
}

// What the columns read of the contract open in the text module.
class Kontext
{
public:
    // Holds references only, so the text module and the exporter must outlive it; Zeile makes a
    // new one for each line.
    Kontext(TDM_Text &t, TTalvoExport &e)
        : m_t(t)
        , m_e(e)
    { }
    // The one gate to the datasets: a query that is missing, closed or without rows comes back as
    // null, and the readers below turn null into an empty value or list. A layout can therefore
    // name datasets in which a contract has no rows.
    qz::data::Query *Menge(const char *name) const
    {
        qz::data::Query *q = m_t.Query(QString::fromLatin1(name));
        return q && q->isActive() && !q->isEmpty() ? q : nullptr;
    }
    // The field of the current row as the program writes it; empty for a
    // closed or empty dataset, a missing field or NULL.
    static QString Feld(qz::data::Query *q, const char *feld)
    {
        if (!q)
            return QString();
        qz::data::Field *f = q->findField(QString::fromLatin1(feld));
        return f && !f->isNull() ? f->asString() : QString();
    }
    QString F(const char *menge, const char *feld) const { return Feld(Menge(menge), feld); }
    // Goes through asDate instead of asString, so that the day has the form dd.MM.yyyy whatever
    // text form the field gives by itself.
    QString Datum(const char *menge, const char *feld) const
    {
        qz::data::Query *q = Menge(menge);
        qz::data::Field *f = q ? q->findField(QString::fromLatin1(feld)) : nullptr;
        return f && !f->isNull() ? f->asDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    // Translates a key held by the contract into its lookup name. An empty key stops here and does
    // not cause the table to be loaded.
    QString Bez(const char *tabelle, const char *menge, const char *feld) const
    {
        const QString schluessel = F(menge, feld);
        return schluessel.isEmpty() ? QString() : m_e.Bezeichnung(QString::fromLatin1(tabelle), schluessel);
    }
    // One element per row, with an empty string for NULL. Lists over the same dataset thus have
    // equal length, and the second elements of Geschoss and Orientierung come from the same row.
    Zelle Liste(const char *menge, const char *feld) const
    {
        Zelle z {Zelle::Liste, {}, {}};
        // The loop calls no first() itself; it relies on the Walk, which lives until the loop
        // ends.
        if (qz::data::Query *q = Menge(menge))
            for (qz::data::Walk walk(*q); !q->eof(); q->next())
                z.elemente << Feld(q, feld);
        return z;
    }
    // The measure of building use of a kind: the value of the first slot of
    // that kind.
    QString Mass(int art) const
    {
        // With 2 in MASS_1 and 1 in MASS_2, Mass(1) passes over the first slot and returns
        // MASS_TATS_2. If no slot has the kind, the result is empty.
        qz::data::Query *u = Menge("IBQuery_UnbebautesBaureifesLand");
        for (int i = 1; i <= 3; ++i) {
            // The Latin-1 copy lives until the end of the full expression, so its pointer is valid
            // during the call to Feld but must not be stored for later.
            const QString k = Feld(u, QStringLiteral("MASS_%1").arg(i).toLatin1().constData());
            if (!k.isEmpty() && k.toInt() == art)
                return Feld(u, QStringLiteral("MASS_TATS_%1").arg(i).toLatin1().constData());
        }
        return QString();
    }
    // A list over the parcels of all land-register entries: per use row for
    // agricultural land (object kind 4), else per parcel (a blank for the
    // columns of the use rows).
    Zelle Flurstuecke(const char *nutzungsfeld, const char *flurstuecksfeld) const
    {
        Zelle z {Zelle::Liste, {}, {}};
        // The object kind belongs to the contract and decides for all its parcels which field name
        // is used: nutzungsfeld for kind 4, flurstuecksfeld otherwise.
        const bool luf = F("IBQuery_Vertragsdaten", "VIEW_OBJEKTART") == QLatin1String("4");
        qz::data::Query *g = Menge("IBQuery_Grundbuch");
        if (!g)
            return z;
        for (qz::data::Walk walk(*g); !g->eof(); g->next()) {
            // Asked for again at each land-register entry, so that an entry without parcels is
            // passed over and the next one still counts.
            qz::data::Query *f = Menge("IBQuery_Flurstueck");
            if (!f)
                continue;
            for (qz::data::Walk walk(*f); !f->eof(); f->next()) {
                if (!luf) {
                    // A null field name still adds an element: for two parcels Flaeche becomes | |
                    // | and keeps in step with the two entries of Nutzungsart.
                    z.elemente << (flurstuecksfeld ? Feld(f, flurstuecksfeld) : QString());
                    continue;
                }
                // A parcel without use rows adds nothing, in each of these columns alike, so their
                // elements keep matching by position.
                if (qz::data::Query *n = Menge("IBQuery_Nutzungen"))
                    for (qz::data::Walk walk(*n); !n->eof(); n->next())
                        z.elemente << Feld(n, nutzungsfeld);
            }
        }
        return z;
    }
    const TTalvoExport &Export() const { return m_e; }

private:
    TDM_Text &m_t;
    TTalvoExport &m_e;
};

// One column of a layout. The function gets the state of the run through the Kontext and not from
// a capture, because the layouts are static and shared by all exporters.
struct Spalte {
    const char *kopf;
    const char *kopf_bereinigt; // the header with the adjusted price (null: the same)
    std::function<Zelle(const Kontext &)> wert;
};

const char *const V = "IBQuery_Vertragsdaten";
const char *const U = "IBQuery_UnbebautesBaureifesLand";
const char *const G = "IBQuery_Gebaeude";
const char *const T = "IBQuery_Teileigentum";

// Price and heading change together: the same flag picks KAUFPREIS_BEREINIGT here and
// KaufpreisBereinigt in Kopfzeile.
Zelle Kaufpreis(const Kontext &k)
{
    return Text(k.Export().Bereinigt ? k.F(U, "KAUFPREIS_BEREINIGT") : k.F(V, "KAUFPREIS"));
}

// Takes the day from the exporter and not from the clock, so a run past midnight does not change
// it by itself.
Zelle Heute(const Kontext &k)
{
    return Text(k.Export().Heute.toString(QStringLiteral("dd.MM.yyyy")));
}

Zelle Auskunft(const Kontext &)
{
    return Text(QStringLiteral("Auskunft Gutachterausschuss mit Tarnholt-Quendra"));
}

Zelle Erklaerung(const Kontext &k)
{
    return Text(k.Export().Erklaerung());
}

// This function and the four after it make column functions. They capture the pointers and not the
// text, so the arguments have to be string literals or live as long as the static layouts.
std::function<Zelle(const Kontext &)> F(const char *menge, const char *feld)
{
    return [menge, feld](const Kontext &k) { return Text(k.F(menge, feld)); };
}

std::function<Zelle(const Kontext &)> B(const char *tabelle, const char *menge, const char *feld)
{
    return [tabelle, menge, feld](const Kontext &k) { return Text(k.Bez(tabelle, menge, feld)); };
}

std::function<Zelle(const Kontext &)> L(const char *menge, const char *feld)
{
    return [menge, feld](const Kontext &k) { return k.Liste(menge, feld); };
}

// Read as UTF-8 because a fixed text may hold umlauts, as in Gebäude; the headings go through
// fromLatin1 and have to stay ASCII.
std::function<Zelle(const Kontext &)> Fest(const char *text)
{
    return [text](const Kontext &) { return Text(QString::fromUtf8(text)); };
}

std::function<Zelle(const Kontext &)> P(const char *nutzung, const char *flurstueck)
{
    return [nutzung, flurstueck](const Kontext &k) { return k.Flurstuecke(nutzung, flurstueck); };
}

// The columns of both layouts from the postcode to the contract date.
std::vector<Spalte> Vertragskopf()
{
    // Both layouts put their own leading columns in front of these, so a change here shifts the
    // later columns of both.
    return {
        {"Postleitzahl", nullptr, F(V, "GR_POSTLEITZAHL")},
        {"Exportdatum", nullptr, Heute},
        {"Ort", nullptr, F(V, "GR_ORTSNAME")},
        {"Strasse", nullptr, F(V, "GR_STRASSE")},
        {"HausNr", nullptr, F(V, "GR_HAUSNUMMER")},
        {"KaufpreisVertrag", "KaufpreisBereinigt", Kaufpreis},
        {"Vertragsdatum", nullptr, [](const Kontext &k) { return Text(k.Datum(V, "VERTRAGSDATUM")); }},
    };
}

// Keeps the order of the parts, which is the order of the columns in the file. The elements are
// copied, as an initializer_list gives only const access.
std::vector<Spalte> Verbinden(std::initializer_list<std::vector<Spalte>> teile)
{
    std::vector<Spalte> s;
    for (const std::vector<Spalte> &t : teile)
        s.insert(s.end(), t.begin(), t.end());
    return s;
}

const std::vector<Spalte> &Wohnungseigentum()
{
    // Built once at first use. Settings such as Bereinigt are read inside the functions and not
    // while building, so a later export with other settings gets its own values.
    static const std::vector<Spalte> s = Verbinden(
        {{
             {"ExportArt", nullptr, [](const Kontext &) { return Roh(QStringLiteral("WTE")); }},
             {"AuswahlKaufpreis", nullptr,
              [](const Kontext &k) { return Text(TTalvoExport::Preistext(k.Export().Bereinigt)); }},
             {"AusgabeGaragenStellplatzwerte", nullptr,
              [](const Kontext &k) {
                  return Text(k.Export().Stellplatzwerte ? QStringLiteral("ja") : QStringLiteral("nein"));
              }},
         },
         Vertragskopf(),
         {
             {"Wohnlage", nullptr, F(T, "WOHNLAGE")},
             {"Wohnflaeche", nullptr, F(G, "FLAECHE_MEH_P")},
             {"Raumanzahl", nullptr, F(T, "RAUMANZAHL")},
             {"Ausstattungsstandard", nullptr, F(T, "STANDARD")},
             {"Sondereigentum", nullptr, L("IBQuery_Mieteinheiten", "NUTZUNG")},
             {"Geschoss", nullptr, L("IBQuery_Mieteinheiten", "ETAGE")},
             {"Orientierung", nullptr, L("IBQuery_Mieteinheiten", "ORIENTIERUNG")},
             {"Abgaben", nullptr, B("N_ERSCHL_BEITRAG", U, "ERSCHL_BEITRAG")},
             {"GND", nullptr, F(G, "GND")},
             {"RND", nullptr, F(G, "RND")},
             {"Vermietungssituation", nullptr, B("N_VERMIETUNGSSITUATION", T, "VERMIETUNGSSITUATION")},
             {"Teilmarkt", nullptr, B("N_TEILMARKT", T, "TEILMARKT")},
             {"Bodenwertanteil", nullptr, F(T, "BODENWERTANTEIL")},
             {"Art", nullptr, L("IBQuery_Stellplaetze", "ART")},
             {"Wert", nullptr,
              [](const Kontext &k) {
                  // With the values switched on, the list runs over the same rows as Art, so price
                  // and kind match by position. Switched off, the cell is an empty quoted text.
                  return k.Export().Stellplatzwerte ? k.Liste("IBQuery_Stellplaetze", "WERT") : Text(QString());
              }},
             {"TextBaujahr", nullptr, Fest("Baujahr")},
             {"Baujahr", nullptr, F(G, "BAUJAHR")},
             {"TextAnzWTEimGeb", nullptr, Fest("Anz. Eigentume im Gebäude")},
             {"AnzWTEimGeb", nullptr, [](const Kontext &k) { return Roh(k.F(T, "ANZAHL_WTE")); }},
             {"TextAuskunft", nullptr, Auskunft},
             {"TextAuswahl", nullptr, Erklaerung},
         }});
    return s;
}

const std::vector<Spalte> &Bodenwert()
{
    // The six columns from Nutzungsart to EMZ come from the same walk over the parcels and belong
    // together by position: the third element of each describes the same parcel or use row.
    static const std::vector<Spalte> s = Verbinden(
        {{
             {"ExportArt", nullptr, [](const Kontext &) { return Roh(QStringLiteral("UBW")); }},
             {"AuswahlKaufpreis", nullptr,
              [](const Kontext &k) { return Text(TTalvoExport::Preistext(k.Export().Bereinigt)); }},
         },
         Vertragskopf(),
         {
             {"Lagequalitaet", nullptr, F(U, "LAGEQUALITAET")},
             {"Objektart", nullptr,
              [](const Kontext &k) {
                  // Kinds 2, 3 and 4 have a text; any other leaves an empty quoted cell. Kind 4 is
                  // also the one for which Flurstuecke lists use rows.
                  const QString a = k.F(V, "VIEW_OBJEKTART");
                  return Text(a == QLatin1String("2")   ? QStringLiteral("unbebautes baureifes Land")
                              : a == QLatin1String("3") ? QStringLiteral("werdendes Bauland")
                              : a == QLatin1String("4") ? QStringLiteral("Flächen der Land- und Forstwirtschaft")
                                                        : QString());
              }},
             {"ArtBaulNutzung", nullptr, B("N_ART_BAUL_NUTZ", U, "BAUW_ART_NUTZUNG")},
             {"Typ", nullptr, B("N_TYP_BAUL_NUTZ", U, "BAUW_TYP")},
             {"Vollgeschosse", nullptr, [](const Kontext &k) { return Roh(k.F(U, "BAUW_VOLLGESCHOSSE")); }},
             {"Gesamtteilflaeche", "GesamtteilflaecheBereinigt",
              [](const Kontext &k) {
                  // Switches with the same flag as the price, so an adjusted price stands beside
                  // the adjusted area.
                  return Text(k.Export().Bereinigt ? k.F(U, "GRUNDSTUECKSFLAECHE_BEREINIGT")
                                                   : k.F(V, "GR_GESAMTFLAECHE"));
              }},
             {"Tiefe", nullptr, F(U, "GRDST_TIEFE")},
             {"Breite", nullptr, F(U, "GRDST_BREITE")},
             {"Abgaben", nullptr, B("N_ERSCHL_BEITRAG", U, "ERSCHL_BEITRAG")},
             {"Bauweise", nullptr, B("N_BAUWEISE", U, "BAUWEISE")},
             {"GFZ", nullptr, [](const Kontext &k) { return Text(k.Mass(1)); }},
             {"GRZ", nullptr, [](const Kontext &k) { return Text(k.Mass(2)); }},
             {"BMZ", nullptr, [](const Kontext &k) { return Text(k.Mass(3)); }},
             {"Zuschnitt", nullptr, F(U, "GRDST_ZUSCHNITT_TXT")},
             {"Nutzungsart", nullptr, P("NUTZUNGSART", "NUTZUNG")},
             {"Flaeche", nullptr, P("FLAECHE", nullptr)},
             {"Bodenschaetzung", nullptr, P("BODENSCHAETZUNG", "BODENSCHAETZUNG")},
             {"AZ", nullptr, P("AZ", nullptr)},
             {"GZ", nullptr, P("GZ", nullptr)},
             {"EMZ", nullptr, P("EMZ", nullptr)},
             {"TextAuskunft", nullptr, Auskunft},
             {"TextAuswahl", nullptr, Erklaerung},
         }});
    return s;
}

} // namespace

// Export kind 4 selects the layout of Wohnungseigentum, any other number that of Bodenwert.
// Headings, values, explanation and closing message all follow m_wte.
TTalvoExport::TTalvoExport(TDM_Text &text, qz::Datenbankdienst &datenbank, int exportart)
    : m_text(text)
    , m_db(datenbank)
    , m_wte(exportart == 4)
{ }

QString TTalvoExport::Preistext(bool bereinigt)
{
    return bereinigt ? QStringLiteral("Kaufpreis (bereinigt)") : QStringLiteral("Kaufpreis (gem. Vertrag)");
}

// Each heading is followed by a semicolon, the last one too, and Zeile does the same, so both
// lines have equal field counts.
QString TTalvoExport::Kopfzeile() const
{
    QString z;
    for (const Spalte &s : m_wte ? Wohnungseigentum() : Bodenwert())
        z += QString::fromLatin1(Bereinigt && s.kopf_bereinigt ? s.kopf_bereinigt : s.kopf) + QLatin1Char(';');
    return z;
}

// Depends on the contract that is open in the text module. With nothing open it would raise no
// error but give a line of mostly empty cells.
QString TTalvoExport::Zeile()
{
    const Kontext k(m_text, *this);
    QString z;
    for (const Spalte &s : m_wte ? Wohnungseigentum() : Bodenwert())
        z += Ausgeben(s.wert(k)) + QLatin1Char(';');
    return z;
}

// Fills the last column of each line. In the land layout only Bereinigt matters; in the other one
// Stellplatzwerte also decides whether kst is added.
QString TTalvoExport::Erklaerung() const
{
    if (!m_wte)
        return Bereinigt ? QStringLiteral("Der Vergleichskaufpreis ist der bereinigte Kaufpreis. In diesem sind ggf. "
                                          "vorhandene und bekannte Besonderheiten, wie abweichende Teilbereiche oder "
                                          "sonstige Besonderheiten, bereits herausgerechnet. Die angegebene "
                                          "Grundstücksfläche ist die um die ggf. vorhandenen und bekannten "
                                          "abweichenden  Teilbereiche bereinigte Fläche.")
                         : QStringLiteral("Der Vergleichskaufpreis ist der Kaufpreis gemäß Kaufvertrag. In diesem "
                                          "können ggf. vorhandene Besonderheiten, wie abweichende Teilbereiche oder "
                                          "sonstige Besonderheiten, enthalten sein.");
    const QString kst = QStringLiteral("Soweit in der Kaufpreissammlung gespeichert, wird darüber hinaus auch der "
                                       "Kaufpreisanteil der Garage bzw. des Stellplatzes im Feld 'KSt' angegeben. "
                                       "Dieser Kaufpreisanteil kann dem Kaufvertrag entnommen oder eine pauschale "
                                       "Schätzung der Geschäftsstelle sein.");
    if (Bereinigt)
        return QStringLiteral(
                   "Der Vergleichskaufpreis ist der bereinigte Kaufpreis. In diesem sind ggf. vorhandene "
                   "und bekannte Wertanteile für Garagen/Stellplätze, Inventar sowie sonstige Besonderheiten "
                   "bereits herausgerechnet. In den Fällen, in denen der Geschäftsstelle bekannt war, dass "
                   "eine Garage oder ein Stellplatz mit veräußert wurden, ist in Tarnholt-Talvo in dem Menü "
                   "'Stellplatzanteil' im Feld 'Art' ein entspechender Eintrag ")
               + (Stellplatzwerte ? QStringLiteral("vorhanden. ") + kst : QStringLiteral("vorhanden."));
    return QStringLiteral("Der Vergleichskaufpreis ist der Kaufpreis gemäß Kaufvertrag. In diesem können ggf. "
                          "vorhandene Wertanteile für Garagen/Stellplätze, Inventar sowie sonstige Besonderheiten "
                          "enthalten sein. In den Fällen, in denen der Geschäftsstelle bekannt war, dass eine Garage "
                          "oder ein Stellplatz mit veräußert wurden, ist in Tarnholt-Talvo in dem Menü "
                          "'Stellplatzanteil' im Feld 'Art' ein ")
           + (Stellplatzwerte ? QStringLiteral("entsprechender Eintrag vorhanden. ") + kst
                              : QStringLiteral("entsprechender Eintrag vorhanden."));
}

// Loads a table whole on its first use and answers from memory after that, so a thousand contracts
// cost one query per table. Changes made to the table later are not seen by this object. The name
// goes into the SQL as it stands, so it has to be a table name from the layouts and not a data
// value.
QString TTalvoExport::Bezeichnung(const QString &tabelle, const QString &schluessel)
{
    auto it = m_bezeichnungen.find(tabelle);
    if (it == m_bezeichnungen.end()) {
        // the tables are the program's own lookup lists, read once
        QHash<QString, QString> liste;
        auto t = m_db.Create_IBTransaction();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("SELECT ID, BEZ FROM ") + tabelle);
        for (s.execute(); !s.eof(); s.next())
            liste.insert(s.asString(0), s.asString(1));
        s.close();
        t->rollback();
        // An empty table is stored as well and not queried again.
        it = m_bezeichnungen.insert(tabelle, liste);
    }
    // An unknown key gives an empty string, not an error.
    return it->value(schluessel);
}

// A contract that cannot be opened is noted in Ausgelassen and the run goes on, while a file that
// cannot be written raises an exception. With no marked row the file holds the heading line alone.
TTalvoExport::Ergebnis TTalvoExport::Exportieren(qz::data::DataSet &ausgabe, const QString &datei)
{
    Ergebnis e;
    // Each line is converted to code page 1252 as it is added, so inhalt holds bytes and its size
    // can be compared with what write returns.
    QByteArray inhalt = qz::win1252Text(Kopfzeile()) + "\r\n";
    // Without ID or DRUCKFLAG no row is exported; a lack of REG_NR or REG_JAHR only changes how a
    // left-out contract is named.
    qz::data::Field *id = ausgabe.findField(QStringLiteral("ID"));
    qz::data::Field *druck = ausgabe.findField(QStringLiteral("DRUCKFLAG"));
    qz::data::Field *nr = ausgabe.findField(QStringLiteral("REG_NR"));
    qz::data::Field *jahr = ausgabe.findField(QStringLiteral("REG_JAHR"));
    for (qz::data::Walk walk(ausgabe); !ausgabe.eof(); ausgabe.next()) {
        // Called ahead of the filter, so the steps count all rows of ausgabe and not just the
        // exported ones.
        if (Fortschritt_Schritt)
            Fortschritt_Schritt();
        if (!druck || druck->asInteger() != 1 || !id)
            continue;
        const int vertrag = id->asInteger();
        // The query is looked at only if opening succeeded; a contract that opens without a row is
        // left out as well.
        const bool offen = m_text.Open_Vertragsdaten(vertrag) && !m_text.IBQuery_Vertragsdaten().isEmpty();
        if (!offen) {
            // never the values of the contract before
            m_text.Close_Vertragsdaten();
            // Number and year, in quotes, if both fields exist and the number is set; otherwise,
            // for example, ID 815.
            e.Ausgelassen << (nr && jahr && !nr->isNull()
                                  ? QStringLiteral("\"%1/%2\"").arg(nr->asString(), jahr->asString())
                                  : QStringLiteral("ID %1").arg(vertrag));
            continue;
        }
        // All three are opened whichever layout is used, and the line is built before the first of
        // them is closed, because the column functions read the live datasets.
        m_text.Open_UBBL();
        m_text.Open_Gebaeude();
        m_text.Open_Teileigentum();
        const QString zeile = Zeile();
        // Closed in the reverse order of opening, with the contract last, before the next row
        // opens another one.
        m_text.Close_Teileigentum();
        m_text.Close_Gebaeude();
        m_text.Close_UBBL();
        m_text.Close_Vertragsdaten();
        inhalt += qz::win1252Text(zeile) + "\r\n";
        ++e.Geschrieben;
    }
    // QSaveFile writes to a temporary file and puts it in the target's place at commit. The tests
    // run from left to right, so a short write does not reach commit and a former file stays as it
    // was.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        throw qz::Exception(QStringLiteral("Die Exportdatei ") + datei
                            + QStringLiteral(" konnte nicht geschrieben werden: ") + f.errorString());
    return e;
}

// Needs only the file name and the layout; it does not mention left-out contracts, which are in
// the Ergebnis of Exportieren. Empty entries serve as gaps between the paragraphs.
QStringList TTalvoExport::Abschlussmeldung(const QString &datei) const
{
    QStringList z {QStringLiteral("Exportdatei"),
                   datei,
                   QStringLiteral("wurde geschrieben."),
                   QString(),
                   QStringLiteral("Um die Vergleichskaufpreise in Tarnholt-Talvo einlesen zu können, muss aus "
                                  "Tarnholt-Talvo heraus"),
                   QStringLiteral("die Exportdatei geöffnet werden."),
                   QStringLiteral("Das Einlesen der Kaufpreise in Tarnholt-Talvo erfolgt in dem Menü")};
    // The menu path depends on the layout: one entry for Wohnungseigentum, two for Bodenwert,
    // where the prices can be read in at two places.
    if (m_wte)
        z << QStringLiteral("„Wertermittlung“ / „Vergleichswert“ / „Verfahrensberechnungen“ / „mehrere Vergleiche“ / "
                            "„Übersicht über die Vergleichsobjekte“.");
    else
        z << QStringLiteral("„Bodenwertermittlung“ / „ein Bodenrichtwert“ / „BRW-Anpassung an das "
                            "Bewertungsgrundstück“ / „Vergleichsbasis“ bzw. ")
          << QStringLiteral("„Bodenwertermittlung“ / „mehrere Vergleiche“ / „Übersicht der Vergleichsobjekte“.");
    z << QString()
      << QStringLiteral("Zur Erteilung einer Kaufpreisauskunft an einen Sachverständigen muss die Exportdatei an "
                        "diesen, z.B. per E-Mail,")
      << QStringLiteral("gesendet werden.")
      << QStringLiteral("Wenn Sie die Inhalte der Exportdatei vor dem Versenden prüfen und ggf. ändern möchten, können "
                        "Sie sie mit Microsoft Excel ")
      << QStringLiteral("öffnen und ggf. bearbeiten.");
    return z;
}
