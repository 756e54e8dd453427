/*
 * Produces a sheet of contract data for the chosen hits: a table template is filled once per hit,
 * and the joined tables go into a frame template. Erzeuge drives this and calls Paare for each
 * hit, which runs the section functions over the contract's datasets and collects numbered
 * placeholder values. Leser turns closed datasets, missing rows and null fields into empty values,
 * while Paarliste keeps the numbering. The datasets and their cursors are shared, so the helpers
 * that step through rows go back to the first one. A section that closes a dataset it opened
 * itself leaves nothing there for later sections to read.
 */
#include "documents/einzelvertragsdaten.h"

#include "core/tdm_datenbanken.h"
#include "documents/gewaehlte_treffer.h"
#include "documents/kaufpreistexte.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/vorlagenfueller.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QDate>
#include <QFileInfo>

#include <set>

namespace qz::documents {

// own names: this file is compiled together with its neighbours
namespace ev {

// Marks a missing value where the sheet should show a gap; other entries are left empty instead.
const QString kFehlt = QStringLiteral("--");
const QString kUa = QStringLiteral(" u.a.");

// The lookup lists the sheets read; only these names reach the database.
const std::set<QString> kListen {QStringLiteral("N_VERTRAGSTYP"),
                                 QStringLiteral("N_KAEUFER_TYP"),
                                 QStringLiteral("N_GEEIGNET"),
                                 QStringLiteral("N_GEMEINBEDARF_2"),
                                 QStringLiteral("N_ERSCHL_BEITRAG"),
                                 QStringLiteral("N_ENTWICKLUNGSSTUFE"),
                                 QStringLiteral("N_ART_BAUL_NUTZ"),
                                 QStringLiteral("N_MASS_BAUL_NUTZUNG"),
                                 QStringLiteral("N_BAUW_PLANUNGSRECHT"),
                                 QStringLiteral("N_BAUWEISE"),
                                 QStringLiteral("N_TYP_BAUL_NUTZ"),
                                 QStringLiteral("N_ERSCHL_ZUSTAND"),
                                 QStringLiteral("N_VERMIETUNGSSITUATION"),
                                 QStringLiteral("N_VERTRAG_TEILMARKT"),
                                 QStringLiteral("N_WERDBAUL_ENTWSTUFE"),
                                 QStringLiteral("N_NUTZUNG_A"),
                                 QStringLiteral("N_NUTZUNG_B")};

// Von and Bis are both inclusive; a single search kind has the same number in both.
struct Vorlagen {
    int Von, Bis;
    const char *Tabelle, *Rahmen;
};
// The ranges do not overlap, so their order is free. A kind in none of them, such as 3 or 121, has
// no templates and Erzeuge returns an empty string for it.
const Vorlagen kVorlagen[] = {{1, 1, "Tabelle_Vertragsdaten_ubL.rtf", "Kaufvertrag_ubL.rtf"},
                              {2, 2, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
                              {120, 120, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
                              {122, 122, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
                              {202, 206, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
                              {5, 6, "Tabelle_Vertragsdaten_WTE.rtf", "Kaufvertrag_WTE.rtf"}};

// The result points into the static table and stays valid for the whole run; nullptr stands for a
// kind without templates.
const Vorlagen *vorlagen(int suchart)
{
    for (const Vorlagen &v : kVorlagen)
        if (suchart >= v.Von && suchart <= v.Bis)
            return &v;
    return nullptr;
}

// The sub-market and object-kind text of the hit list's columns.
QString art_text(int teilmarkt, int objektart)
{
    static const struct {
        int Teilmarkt, Objektart;
        const char *Text;
    } kArten[] = {{1, 2, "unbebautes baureifes Land"},
                  {1, 3, "werdendes Bauland"},
                  {1, 4, "Flächen der Land- und Forstwirtschaft"},
                  {2, 6, "bebaute Grundstücke"},
                  {3, 8, "unb. Erbbaurecht, -grundst."},
                  {3, 10, "unb. Erbbaurecht, -grundst."},
                  {3, 9, "beb. Erbbaurecht, -grundst."},
                  {3, 11, "beb. Erbbaurecht, -grundst."},
                  {4, 13, "Wohnungseigentum"},
                  {4, 14, "Teileigentum"}};
    // Both numbers have to match: 3 with 8 gives the undeveloped leasehold text, while 1 with 6
    // falls through to "Sonstige".
    for (const auto &a : kArten)
        if (a.Teilmarkt == teilmarkt && a.Objektart == objektart)
            return QString::fromUtf8(a.Text);
    return QStringLiteral("Sonstige");
}

// Callers test for a value first, because a null field reads as 0.0 and would otherwise be printed
// as an amount of zero.
QString geld(double wert)
{
    return Kaufpreistexte::Zahltext(wert, 2) + QStringLiteral(" €");
}

QString oder_fehlt(const QString &s)
{
    return s.isEmpty() ? kFehlt : s;
}

// Reads the fields of the contract's datasets; a dataset that is closed or
// without a row, and a field it does not have, read as null.
class Leser
{
public:
    // Keeps references only, so the text module and the sources must outlive the reader.
    Leser(TDM_Text &text, const Einzelvertragsdaten::Quellen &q)
        : m_text(text)
        , m_q(q)
    { }

    // The dataset on its first row; null when closed or empty.
    data::Query *erste(const char *name) const { return Kaufpreistexte::Erste_Zeile(m_text, name); }
    // Takes a null dataset too, so the callers can pass on the result of erste without testing it.
    // It looks at the row the dataset stands on.
    static const data::Field *feld(data::Query *q, const char *name)
    {
        const data::Field *f = q && !q->eof() ? q->findField(QString::fromLatin1(name)) : nullptr;
        return f && !f->isNull() ? f : nullptr;
    }
    static QString text(data::Query *q, const char *name)
    {
        const data::Field *f = feld(q, name);
        return f ? f->displayText() : QString();
    }
    // Null and a stored 0 give the same result; where the difference matters, as with the purchase
    // price, the caller asks feld first.
    static double zahl(data::Query *q, const char *name)
    {
        const data::Field *f = feld(q, name);
        return f ? f->asFloat() : 0.0;
    }
    // The BEZ of a lookup list for a field's value; empty when none.
    QString bez(const char *liste, data::Query *q, const char *name) const
    {
        // The lookup function is optional; without it the list texts are empty, just as for a null
        // field.
        const data::Field *f = feld(q, name);
        return f && m_q.Bez ? m_q.Bez(QString::fromLatin1(liste), f->asInteger()) : QString();
    }
    // The first row's value and, when a second row differs, the mark.
    static QString mit_ua(data::Query &q, const char *name, const QString &ua)
    {
        // Rows "A" and "B" give "A u.a.", rows "A" and "A" or a single row give "A". The final
        // first() matters because callers go on reading from the first row.
        q.first();
        const QString erster = text(&q, name);
        q.next();
        const bool anders = !q.eof() && text(&q, name) != erster;
        q.first();
        return anders ? erster + ua : erster;
    }
    // Finds a second row by stepping onto it, then returns to the first; the caller's position is
    // not kept.
    static bool mehrere(data::Query &q)
    {
        q.first();
        q.next();
        const bool mehr = !q.eof();
        q.first();
        return mehr;
    }
    // The year of construction of the first building and the fictitious
    // year: from the main building's NHK 2010 record or the first
    // building's NHK 2000 record.
    QString fiktives_baujahr(data::Query &gebaeude) const
    {
        // The basis is decided by the row the dataset stands on, so the caller has to be on the
        // first building.
        const bool nhk2010 = zahl(&gebaeude, "NHK_BASISTABELLE") == 3 && zahl(&gebaeude, "NHK_BASISJAHR") == 2010;
        int id = feld(&gebaeude, "ID") ? feld(&gebaeude, "ID")->asInteger() : -1;
        if (nhk2010) {
            // Drops the first building's ID, so under NHK 2010 just a building marked
            // HAUPTGEBAEUDE = 1 counts. Without one the ID stays -1 and the result is empty.
            id = -1;
            for (data::Walk walk(gebaeude); !gebaeude.eof() && id < 0; gebaeude.next())
                if (zahl(&gebaeude, "HAUPTGEBAEUDE") == 1)
                    id = feld(&gebaeude, "ID")->asInteger();
            // The loop steps once more after its hit, so the cursor is past the main building or
            // at the end; the caller goes on with the first row.
            gebaeude.first();
        }
        return id >= 0 ? nhk(id, nhk2010, "BAUJAHR") : QString();
    }
    QString nhk(int gebaeude, bool nhk2010, const char *name) const
    {
        // An optional source like Bez: without it the NHK entries and the fictitious year are
        // empty.
        return m_q.NHK_Wert ? m_q.NHK_Wert(gebaeude, nhk2010, QString::fromLatin1(name)) : QString();
    }
    TDM_Text &m_text;

private:
    const Einzelvertragsdaten::Quellen &m_q;
};

// The pair list under construction: entry n holds "@Fn@" (88-90 the
// selection's date, name and file number) and "##" until it is set.
class Paarliste
{
public:
    Paarliste()
    {
        // The sections write up to entry 126 without a range check, so kAnzahl must not be less
        // than that.
        for (int n = 1; n <= Einzelvertragsdaten::kAnzahl; ++n)
            m_paare << TauschObjekt::Text(QStringLiteral("@F%1@").arg(n), QStringLiteral("##"));
        // The index is one below the entry number: 87 is entry 88. The names replace "@F88@" to
        // "@F90@", and later settings keep them because text and rtf reuse the stored placeholder.
        m_paare[87].Platzhalter = QStringLiteral("@SEL_DATUM@");
        m_paare[88].Platzhalter = QStringLiteral("@SEL_NAME@");
        m_paare[89].Platzhalter = QStringLiteral("@SEL_AZ@");
    }
    void text(int n, const QString &wert) { m_paare[n - 1] = TauschObjekt::Text(m_paare[n - 1].Platzhalter, wert); }
    // For values that already hold RTF control words such as \line; plain field contents go
    // through text.
    void rtf(int n, const QString &wert) { m_paare[n - 1] = TauschObjekt::RTF(m_paare[n - 1].Platzhalter, wert); }
    // Replaces the initial "##" by nothing, for entries that should not show up in the sheet.
    void leer(std::initializer_list<int> nummern)
    {
        for (int n : nummern)
            text(n, QString());
    }
    Tauschliste m_paare;
};

void vertrag(Paarliste &p, const Leser &l, data::Query &v, int teilmarkt, int objektart)
{
    p.text(1, Leser::text(&v, "REG_NR_STR") + QLatin1Char('/') + Leser::text(&v, "REG_JAHR"));
    const char *felder2bis5[] = {"NOTAR_AMTSGERICHT", "URKUNDENNR", "EINGANGSDATUM", "VERTRAGSDATUM"};
    // Entry number and array position run in step: i = 2 writes EINGANGSDATUM to entry 4.
    for (int i = 0; i < 4; ++i)
        p.text(2 + i, Leser::text(&v, felder2bis5[i]));
    p.text(6, l.bez("N_VERTRAGSTYP", &v, "VERTRAGSTYP"));
    // Seller and buyer share one lookup list, although its name mentions the buyer alone.
    p.text(7, l.bez("N_KAEUFER_TYP", &v, "VERKAEUFER_TYP"));
    p.text(8, l.bez("N_KAEUFER_TYP", &v, "KAEUFER_TYP"));
    p.text(9, Leser::text(&v, "POSTLEITZAHL"));
    // Asks for null and not for zero: a price of 0 is printed as an amount, a missing one as "--".
    p.text(10, Leser::feld(&v, "KAUFPREIS") ? geld(Leser::zahl(&v, "KAUFPREIS")) : kFehlt);
    const char *felder11bis14[] = {"GR_POSTLEITZAHL", "GR_ORTSNAME", "GR_STRASSE", "GR_HAUSNUMMER"};
    for (int i = 0; i < 4; ++i)
        p.text(11 + i, Leser::text(&v, felder11bis14[i]));
    p.text(23, Leser::feld(&v, "GR_GESAMTFLAECHE")
                   ? Kaufpreistexte::Ganzzahltext(Leser::zahl(&v, "GR_GESAMTFLAECHE")) + QStringLiteral(" m²")
                   : kFehlt);
    const QString geeignet = l.bez("N_GEEIGNET", &v, "GEEIGNET");
    // Without a text, entry 30 keeps its "##", unlike the entries that turn to "--"; entry 31
    // below works the same way.
    if (!geeignet.isEmpty())
        p.text(30, geeignet);
    const QString tm = l.bez("N_VERTRAG_TEILMARKT", &v, "VIEW_TEILMARKT");
    if (!tm.isEmpty())
        p.text(31, tm);
    p.text(32, art_text(teilmarkt, objektart));
    p.text(36, oder_fehlt(l.bez("N_GEMEINBEDARF_2", &v, "GEMEINBEDARF_FELD_3")));
    p.text(37, oder_fehlt(l.bez("N_GEMEINBEDARF_2", &v, "GEMEINBEDARF_FELD_2")));
    const char *felder81bis84[] = {"FRAGEBOGEN_DATUM", "FRAGEBOGEN_ER_DATUM", "EINGETRAGEN_AM", "AUSGEWERTET_AM"};
    for (int i = 0; i < 4; ++i)
        p.text(81 + i, Leser::text(&v, felder81bis84[i]));
}

// The land register and the first parcel.
void grundbuch(Paarliste &p, const Leser &l)
{
    // Without a land register row the parcel is not read either, and entries 15 to 22 and 24 to 29
    // keep "##".
    data::Query *g = l.erste("IBQuery_Grundbuch");
    if (!g)
        return;
    const char *felder[] = {"GRUNDBUCHBEZIRK", "GRUNDBUCHBAND", "GRUNDBUCHBLATT", "GRUNDBUCH_LFD_NR"};
    for (int i = 0; i < 4; ++i)
        p.text(15 + i, Leser::mit_ua(*g, felder[i], i == 0 ? QStringLiteral(" u.a") : kUa));
    p.text(19, QString());
    data::Query *f = l.erste("IBQuery_Flurstueck");
    if (!f)
        return;
    p.text(20, Leser::mit_ua(*f, "GEMARKUNG", QStringLiteral(" u.a")));
    p.text(21, Leser::mit_ua(*f, "FLUR", kUa));
    f->first();
    // The parcel number comes from the row the dataset stands on. As mehrere returns to the first
    // row, it does not matter which side of the + is evaluated first. The mark depends on a second
    // row existing, not on a different value as in mit_ua.
    p.text(22, Kaufpreistexte::Flurstuecksnummer(l.m_text) + (Leser::mehrere(*f) ? kUa : QString()));
    const char *felder25[] = {"LAGE", "NUTZUNG", "GK_R", "GK_H"};
    for (int i = 0; i < 4; ++i)
        p.text(25 + i, Leser::mit_ua(*f, felder25[i], kUa));
    p.leer({24, 29});
}

// The first row's BEZ of a list of features, " u.a" when there are more.
QString erste_bez(const Leser &l, const char *name, const QString &ua)
{
    // A missing or empty list gives "--"; a second row adds the mark even when its BEZ is the
    // same.
    data::Query *q = l.erste(name);
    if (!q)
        return kFehlt;
    return Leser::text(q, "BEZ") + (Leser::mehrere(*q) ? ua : QString());
}

void besonderheiten(Paarliste &p, const Leser &l)
{
    // The three lists have to be read between opening and closing, since erste gives null for a
    // closed dataset. If opening fails, entries 33 to 35 keep "##".
    if (!l.m_text.Open_Besonderheiten())
        return;
    p.text(33, erste_bez(l, "IBQuery_VERHAELTNISSE", QStringLiteral(" u.a")));
    p.text(34, erste_bez(l, "IBQuery_ABW_TEILBEREICHE", QStringLiteral(" u.a")));
    p.text(35, erste_bez(l, "IBQuery_Besonderheiten", QStringLiteral(" u.a")));
    l.m_text.Close_Besonderheiten();
}

void land(Paarliste &p, const Leser &l)
{
    // May be null when the contract has no such row; the helpers accept that, so the entries below
    // still lose their "##".
    data::Query *u = l.erste("IBQuery_UnbebautesBaureifesLand");
    // The unit is added just to an existing value, so a gap reads "--" and not "-- m".
    auto oder = [&](const char *name, const QString &anhang) {
        return Leser::feld(u, name) ? Leser::text(u, name) + anhang : kFehlt;
    };
    // The caller chooses the text for a null field: "--" for the first measure, nothing for the
    // second and third.
    auto faktor = [&](const char *name, const QString &sonst) {
        return Leser::feld(u, name) ? Formatiere_Dezimalwert(Leser::zahl(u, name)) : sonst;
    };
    p.text(38, oder("BRW_ZONE", QString()));
    p.text(39, oder("BRW_WERT", QStringLiteral(" €/m²")));
    p.text(40, Leser::feld(u, "BRW_FLAECHE")
                   ? Kaufpreistexte::Ganzzahltext(Leser::zahl(u, "BRW_FLAECHE")) + QStringLiteral(" m²")
                   : kFehlt);
    p.text(41, oder("BRW_TIEFE", QStringLiteral(" m")));
    p.text(42, oder_fehlt(l.bez("N_ERSCHL_BEITRAG", u, "BRW_BASITUATION")));
    p.text(43, oder("BRW_STICHTAG", QString()));
    p.text(44, oder_fehlt(l.bez("N_ENTWICKLUNGSSTUFE", u, "BRW_ENTWICKLUNGSSTUFE")));
    p.text(45, oder_fehlt(l.bez("N_ART_BAUL_NUTZ", u, "BRW_ART")));
    p.text(46, oder_fehlt(l.bez("N_MASS_BAUL_NUTZUNG", u, "BRW_MASS_TEXT")));
    p.text(47, faktor("BRW_MASS_FAKT", kFehlt));
    p.text(48, l.bez("N_MASS_BAUL_NUTZUNG", u, "BRW_MASS_TEXT_2"));
    // Belongs to the second measure in entry 48, although its number lies far from it.
    p.text(80, faktor("BRW_MASS_FAKT_2", QString()));
    const char *lage[] = {"LAGE_RELATIV_TXT", "LAGE_HIMMEL_TXT", "LAGE_ERSCHLIESS_TXT", "LAGE_SONSTIGE_TXT"};
    for (int i = 0; i < 4; ++i)
        p.text(49 + i, Leser::text(u, lage[i]));
    p.text(53, l.bez("N_BAUW_PLANUNGSRECHT", u, "BAUW_PLANUNGSRECHT"));
    p.text(54, l.bez("N_ART_BAUL_NUTZ", u, "BAUW_ART_NUTZUNG"));
    p.text(55, l.bez("N_BAUWEISE", u, "BAUWEISE"));
    p.text(56, l.bez("N_TYP_BAUL_NUTZ", u, "BAUW_TYP"));
    p.text(57, Leser::text(u, "BAUW_VOLLGESCHOSSE"));
    p.text(58, oder_fehlt(l.bez("N_MASS_BAUL_NUTZUNG", u, "MASS_1")));
    p.text(59, faktor("MASS_TATS_1", kFehlt));
    p.text(60, l.bez("N_MASS_BAUL_NUTZUNG", u, "MASS_2"));
    p.text(61, faktor("MASS_TATS_2", QString()));
    p.text(62, l.bez("N_MASS_BAUL_NUTZUNG", u, "MASS_3"));
    p.text(63, faktor("MASS_TATS_3", QString()));
    p.text(64, l.bez("N_ERSCHL_ZUSTAND", u, "ERSCHL_ZUSTAND"));
    p.text(65, l.bez("N_ERSCHL_BEITRAG", u, "ERSCHL_BEITRAG"));
    // Tests the amount and not the field, so null and 0 both leave the entry empty.
    p.text(66, Leser::zahl(u, "ANP_ZUSCHLAEGE") > 0 ? geld(Leser::zahl(u, "ANP_ZUSCHLAEGE")) : QString());
    p.text(67, Leser::feld(u, "GRDST_BREITE") ? Leser::text(u, "GRDST_BREITE") + QStringLiteral(" m") : QString());
    p.text(68, Leser::feld(u, "GRDST_TIEFE") ? Leser::text(u, "GRDST_TIEFE") + QStringLiteral(" m") : QString());
    p.text(69, Leser::text(u, "GRDST_ZUSCHNITT_TXT"));
    p.text(70, erste_bez(l, "IBQuery_GRDST_ABSCHLAG", kUa));
}

void gebaeude(Paarliste &p, const Leser &l)
{
    // Cleared before anything can return, so these entries are blank when the buildings cannot be
    // opened or there are none.
    p.leer({72, 73, 74, 75, 76, 78, 85, 86, 87});
    p.text(77, QString());
    data::Query *offen = l.m_text.Query(QStringLiteral("IBQuery_Gebaeude"));
    // Remembers whether the caller had the buildings open. They are closed at the end just when
    // they were opened here; otherwise the condominium section, which reads the same dataset
    // later, would find it closed.
    const bool warOffen = offen && offen->isActive();
    if (!warOffen && !l.m_text.Open_Gebaeude())
        return;
    data::Query *g = l.erste("IBQuery_Gebaeude");
    if (g) {
        const bool mehr = Leser::mehrere(*g);
        p.text(71, Leser::text(g, "BEZEICHNUNG") + (mehr ? kUa : QString()));
        // Taken before the step to the second building, whose value decides the mark: 50000
        // followed by 0 gets no " u.a.", 50000 followed by 20000 does.
        const double wert = Leser::zahl(g, "GEBAEUDEWERT");
        g->next();
        const bool zweiterWert = mehr && Leser::zahl(g, "GEBAEUDEWERT") > 0;
        g->first();
        p.text(79, (wert > 0 ? geld(wert) : QString()) + (zweiterWert ? kUa : QString()));
        const QString fiktiv = l.fiktives_baujahr(*g);
        // With 1965 and a fictitious 1980 this reads "1965 (1980)"; without the second year the
        // brackets are left out too.
        p.text(77, Leser::text(g, "BAUJAHR") + (fiktiv.isEmpty() ? QString() : " (" + fiktiv + ")"));
        const bool nhk2010 = Leser::zahl(g, "NHK_BASISTABELLE") == 3 && Leser::zahl(g, "NHK_BASISJAHR") == 2010;
        // The group and kind of building come from the first row, while under NHK 2010 the
        // fictitious year comes from the main building, so the two can describe different
        // buildings.
        const int id = Leser::feld(g, "ID")->asInteger();
        p.text(121, l.nhk(id, nhk2010, "NUTZUNGSGRUPPE"));
        p.text(122, l.nhk(id, nhk2010, "GEBAEUDEART"));
        p.text(123, Leser::text(g, "RND"));
        p.text(124, Leser::text(g, "GEB_ALTER"));
        p.text(126, Leser::text(g, "FLAECHE_MIETEINHEITEN"));
    }
    data::Query *s = l.erste("IBQuery_Sachwert");
    // Stands outside the building branch: a missing row or a sum of 0 empties entry 125, with or
    // without a building.
    p.text(125, Leser::zahl(s, "ZWSUMME1") > 0 ? geld(Leser::zahl(s, "ZWSUMME1")) : QString());
    if (!warOffen)
        l.m_text.Close_Gebaeude();
}

// The shares of the condominium as lines ("ME = 125,00 / 1.000").
QString anteile(data::Query *te)
{
    // Each row holds the label, the field with the share and the field with the total it refers
    // to.
    static const char *const kAnteile[][3] = {{"ME", "ME_ANTEIL", "ME_VON"},
                                              {"VK", "VK_ANTEIL", "VK_VON"},
                                              {"VE", "VE_ANTEIL", "VE_VON"},
                                              {"RE", "RE_ANTEIL", "RE_VON"}};
    QString s;
    for (const auto &a : kAnteile) {
        // A share without a value gets no line; one without a total is printed without the slash.
        if (!Leser::feld(te, a[1]))
            continue;
        QString teil = QString::fromLatin1(a[0]) + " = " + Kaufpreistexte::Zahltext(Leser::zahl(te, a[1]), 2);
        if (Leser::feld(te, a[2]))
            teil += " / " + Kaufpreistexte::Ganzzahltext(Leser::zahl(te, a[2]));
        // The line break is added after the conversion so that it stays a control word; the blank
        // behind it ends that word.
        s += RTF_Text(teil) + QStringLiteral("\\line ");
    }
    return s.isEmpty() ? kFehlt : s;
}

// Sets entries 91 to 120; without a rental unit row, 93, 96, 99 and 102 keep "##".
void wohnungseigentum(Paarliste &p, const Leser &l, data::Query &v, Nachschlagetexte &texte)
{
    p.text(91, Leser::text(&v, "REG_NR") + QLatin1Char('/') + Leser::text(&v, "REG_JAHR"));
    data::Query *g = l.erste("IBQuery_Gebaeude");
    p.text(92, oder_fehlt(Leser::text(g, "BEZEICHNUNG")));
    if (data::Query *me = l.erste("IBQuery_Mieteinheiten")) {
        const char *felder[] = {"NUTZUNG", "ETAGE", "ORIENTIERUNG", "PLAN_NR"};
        // The four fields lie three entries apart: 93, 96, 99 and 102.
        for (int i = 0; i < 4; ++i)
            p.text(93 + 3 * i, oder_fehlt(Leser::text(me, felder[i])));
        // Index 101 is entry 102, the plan number just written; it is read back to append the mark
        // for further units, even to a "--".
        if (Leser::mehrere(*me))
            p.text(102, p.m_paare[101].Wert + QStringLiteral(",  u.a."));
    }
    data::Query *te = l.erste("IBQuery_Teileigentum");
    p.rtf(94, anteile(te));
    QString baujahr;
    if (g) {
        // The year ends with a line break, so the fictitious year stands in brackets below it.
        // Either part can be missing.
        if (Leser::feld(g, "BAUJAHR"))
            baujahr = RTF_Text(Leser::text(g, "BAUJAHR")) + QStringLiteral("\\line ");
        const QString fiktiv = l.fiktives_baujahr(*g);
        if (!fiktiv.isEmpty())
            baujahr += RTF_Text(" (" + fiktiv + ")");
    }
    p.rtf(95, baujahr);
    data::Query *st = l.erste("IBQuery_Stellplaetze");
    p.text(97, st ? oder_fehlt(Leser::text(st, "ART")) + (Leser::mehrere(*st) ? kUa : QString()) : kFehlt);
    p.text(100, Leser::feld(st, "WERT") ? geld(Leser::zahl(st, "WERT")) : kFehlt);
    p.text(103, oder_fehlt(Leser::text(st, "EIGENTUMSFORM")));
    p.text(98, oder_fehlt(Leser::text(te, "ANZAHL_GESCHOSSE")));
    p.text(101, oder_fehlt(Leser::text(te, "ANZAHL_WTE")));
    // The contract's ART picks the area column here, not the search kind: 6 takes FLAECHE_MEH_G,
    // other values FLAECHE_MEH_P.
    const QString wfl = Leser::text(g, Leser::zahl(&v, "ART") == 6 ? "FLAECHE_MEH_G" : "FLAECHE_MEH_P");
    p.text(104, wfl.isEmpty() ? kFehlt : wfl + QStringLiteral(" m²"));
    p.text(105, oder_fehlt(Leser::text(te, "STANDARD")));
    p.text(106, oder_fehlt(Leser::text(te, "WOHNLAGE")));
    p.text(107, Leser::feld(te, "REL_KAUFPREIS") ? geld(Leser::zahl(te, "REL_KAUFPREIS")) : kFehlt);
    const std::pair<int, const char *> faktoren[] = {
        {108, "AUSSTATTUNGSFAKTOR"}, {109, "LAGEFAKTOR"}, {112, "BODENWERTANTEIL"}};
    for (const auto &[n, name] : faktoren)
        p.text(n, Leser::feld(te, name) ? Kaufpreistexte::Zahltext(Leser::zahl(te, name), 2) : kFehlt);
    static const char *const kTeilmarkt[] = {"--", "Erstverkauf aus Neubau", "Erstverkauf aus Umwandlung",
                                             "Weiterverkauf"};
    const int tm = Leser::feld(te, "TEILMARKT") ? Leser::feld(te, "TEILMARKT")->asInteger() : 0;
    // The range test guards the array of four texts: null was turned into 0, and 0 as well as a
    // number such as 4 gives "--".
    p.text(110, QString::fromLatin1(tm >= 0 && tm <= 3 ? kTeilmarkt[tm] : kTeilmarkt[0]));
    p.text(111, oder_fehlt(Leser::text(te, "RAUMANZAHL")));
    p.text(114, oder_fehlt(Leser::text(te, "MODERNISIERUNGSJAHR")));
    p.text(113, oder_fehlt(l.bez("N_VERMIETUNGSSITUATION", te, "VERMIETUNGSSITUATION")));
    // the fittings of kinds 1, 3 and 5: names and values as RTF columns
    const int arten[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        const QString wert = texte.Lese_WTE_Einrichtungen_Wert(arten[i]);
        // Each kind takes a pair of entries, name and value: 115 and 116, 117 and 118, 119 and
        // 120.
        const int n = 115 + 2 * i;
        // Names and values come in one string, separated by "#". Three characters are the least
        // that holds something on both sides, as in "a#b"; anything shorter counts as no fittings.
        if (wert.size() >= 3) {
            p.rtf(n, Lese_Teilstring(wert, 1, QLatin1Char('#')));
            p.rtf(n + 1, Lese_Teilstring(wert, 2, QLatin1Char('#')));
        } else if (arten[i] == 5 && Leser::zahl(te, "INVENTAR_WERT") > 0) {
            // Kind 5 alone has a second source: without single items, the inventory value appears
            // as a lump sum.
            p.text(n, QStringLiteral("Pauschal"));
            p.text(n + 1, Kaufpreistexte::Zahltext(Leser::zahl(te, "INVENTAR_WERT"), 2));
        } else {
            p.text(n, kFehlt);
            p.text(n + 1, QString());
        }
    }
}

} // namespace ev

std::function<QString(const QString &, int)> Einzelvertragsdaten::Bez_aus_Datenbank(TDM_Datenbanken &dm)
{
    // The function keeps a reference to dm, so dm must live as long as the function is used.
    return [&dm](const QString &liste, int id) {
        // A table name cannot be bound as a parameter and is joined into the statement below, so
        // it is checked against the fixed list first. The ID is bound. An unknown list and an ID
        // without a row both give an empty text.
        if (!ev::kListen.count(liste))
            return QString();
        std::unique_ptr<data::Query> q = dm.Create_SQLQuery();
        q->sql().setText(QStringLiteral("SELECT BEZ FROM ") + liste + QStringLiteral(" WHERE ID=:ID"));
        q->paramByName(QStringLiteral("ID")).setValue(id);
        q->open();
        q->first();
        const QString bez = q->eof() ? QString() : q->fieldByName(QStringLiteral("BEZ")).asString();
        q->close();
        return bez;
    };
}

// Table and frame come from the same row of the table, so either both names are empty or neither
// is; Erzeuge therefore tests just this one.
QString Einzelvertragsdaten::Tabellenvorlage(int suchart)
{
    const ev::Vorlagen *v = ev::vorlagen(suchart);
    return v ? QString::fromLatin1(v->Tabelle) : QString();
}

QString Einzelvertragsdaten::Rahmenvorlage(int suchart)
{
    const ev::Vorlagen *v = ev::vorlagen(suchart);
    return v ? QString::fromLatin1(v->Rahmen) : QString();
}

Tauschliste Einzelvertragsdaten::Paare(TDM_Text &text, const Quellen &q, int suchart, int teilmarkt, int objektart,
                                       const QString &bearbeiter)
{
    using namespace ev;
    Paarliste p;
    const Leser l(text, q);
    data::Query &v = text.IBQuery_Vertragsdaten();
    Nachschlagetexte texte(text);
    // The contract, land and building sections run for every search kind; what a kind does not use
    // is decided by its template.
    vertrag(p, l, v, teilmarkt, objektart);
    grundbuch(p, l);
    besonderheiten(p, l);
    land(p, l);
    gebaeude(p, l);
    p.text(88, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    p.text(89, bearbeiter);
    p.text(90, QString());
    // The other kinds get 91 to 120 blanked so that no "##" remains there. Entries from 121 on are
    // left alone, because the building section has set them.
    if (suchart == 5 || suchart == 6)
        wohnungseigentum(p, l, v, texte);
    else
        for (int n = 91; n <= 120; ++n)
            p.text(n, QString());
    return p.m_paare;
}

QString Einzelvertragsdaten::Erzeuge(TTexterzeugung &t, const Quellen &q, const QString &dialogpfad)
{
    const QString tabelle = Tabellenvorlage(t.Suchart);
    const QString rahmen = Rahmenvorlage(t.Suchart);
    if (tabelle.isEmpty())
        return QString();
    // Has to come before the template is read. The lines are then read once and reused for each
    // hit.
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {tabelle, rahmen});
    QStringList zeilen;
    if (!t.Textvorlage_einlesen(zeilen, t.Pfad_Textvorlagen + tabelle))
        return QString();

    QString tabellenzeilen;
    // Text and Treffer are used without a test and must be set, unlike the optional Bez and
    // NHK_Wert.
    TDM_Text &text = *q.Text;
    const bool fertig = Gewaehlte_Treffer(t, *q.Treffer, text, q.Fortschritt, [&](int teilmarkt, int objektart) {
        // Each contract gets its own filler and a fresh pair list, so no value carries over from
        // the previous hit. The tables are joined without a separator, in the order of the calls.
        Vorlagenfueller fueller;
        tabellenzeilen +=
            fueller.Fuellen(zeilen, Paare(text, q, t.Suchart, teilmarkt, objektart, t.Bearbeiter_Name)).join(QString());
    });
    // When the run over the hits does not finish, the tables collected so far are dropped and no
    // document is written.
    if (!fertig)
        return QString();

    // The filled tables are RTF already and go in as such; as plain text their control words would
    // show up in the document.
    Tauschliste paare {TauschObjekt::RTF(QStringLiteral("@TABELLE_VERTRAGSDATEN@"), tabellenzeilen)};
    paare << t.Standardpaare();
    if (!t.Vorlage_Vorhanden(rahmen))
        return QString();
    // The frame's name is handed just to the check above, while the filling works from
    // t.Vorlagendatei, so the check has to come first.
    t.Zieldatei = dialogpfad;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, true, false);
}

} // namespace qz::documents
