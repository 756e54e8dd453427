/*
 * Builds the table rows and the document settings for purchase-price information on built-up land
 * and on flats or part ownership. The two Erzeuge methods fill a Kaufpreisauskunft_Art with
 * template, criteria, note lists, a row callback and a summary callback, and pass it to
 * Kaufpreisauskunft_Erzeugen. The row callbacks lead to Zeile_Beb_Grdst or Zeile_Wohnungseigentum,
 * which append their cells in a fixed order. What outlasts a row lives in the shared Stand: note
 * numbers, note lists, and the sums and counts from which the summary forms its averages.
 */
#include "documents/kaufpreisauskunft_bebaut.h"

#include "core/calcrout.h"
#include "documents/kaufpreisauskunft_rahmen.h"
#include "documents/kaufpreistexte.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/numberformat.h"

namespace qz::documents {

namespace kpb {

using Z = Kaufpreisauskunft_Zellen;
using F = Kriterienfeld;

const QString kZelle = QStringLiteral("\\cell ");
const QString kZeile = QStringLiteral("\\line ");
const QString kMitte = QStringLiteral("\\qc ");
const QString kStriche = QStringLiteral("--");

const QList<Kriterienfeld> kKriterienBebaut = {{},
                                               {F::Text, "Ed_Orte"},
                                               {F::Text, "SE_PLZ"},
                                               {F::Text, "SE_Strasse"},
                                               {F::NHK, "Ed_Nutzungsgruppe", "Ed_Nutzungsgruppe2010"},
                                               {F::NHK, "Ed_Gebaeudeart", "Ed_Gebaeudeart2010"},
                                               {F::Text, "ED_Nutzungsart", "", " m²"},
                                               {F::Text, "Ed_WFL", "", " m   "},
                                               {F::Text, "Ed_Nutzfl"},
                                               {F::Text, "Ed_BRI"},
                                               {F::Text, "Ed_BGF"},
                                               {F::Text, "Ed_FiktBj"},
                                               {F::Text, "SE_BauweiseTyp"},
                                               {F::Text, "Ed_BesEinr"},
                                               {F::Text, "SE_Gebaeudebez"},
                                               {F::Text, "Ed_Besonder"},
                                               {F::Text, "SE_Vertragsdatum"},
                                               {F::Text, "Ed_Baujahr"},
                                               {F::Text, "SE_Gemarkung"}};
// Serves flats and part ownership alike; the two documents differ in template name and in which
// area counts as the main one.
const QList<Kriterienfeld> kKriterienWTE = {{F::Text, "Ed_Orte"},
                                            {F::Text, "SE_PLZ"},
                                            {F::Text, "SE_Strasse"},
                                            {F::NHK, "Ed_Nutzungsgruppe", "Ed_Nutzungsgruppe2010"},
                                            {F::NHK, "Ed_Gebaeudeart", "Ed_Gebaeudeart2010"},
                                            {F::Text, "Ed_Eigentume"},
                                            {F::Text, "Ed_Teilmarkt"},
                                            {F::Text, "Ed_Vermietungssituation"},
                                            {F::Text, "Ed_WohnNutzFlaeche", "", " m²"},
                                            {F::Text, "Ed_FiktBj"},
                                            {F::Text, "Ed_Lagefaktor"},
                                            {F::Text, "ED_Wohnlage"},
                                            {F::Text, "Ed_Ausstattungsstandard"},
                                            {F::Text, "Ed_AssFaktor"},
                                            {F::Text, "Ed_BesEinr_Sonder"},
                                            {F::Text, "Ed_BesEinr"},
                                            {F::Auslassen},
                                            {F::Text, "Ed_Besonder"},
                                            {F::Text, "SE_Vertragsdatum"},
                                            {F::Text, "SE_BauweiseTyp"},
                                            {F::Text, "SE_Gebaeudebez"},
                                            {F::Text, "Ed_Baujahr"},
                                            {F::Text, "SE_Gemarkung"}};

data::Query *abfrage(TDM_Text &text, const char *name)
{
    data::Query *q = text.Query(QString::fromLatin1(name));
    return q && q->isActive() && !q->eof() ? q : nullptr;
}

// Gives null for a missing query, a query past its end, an unknown column and a null value. That
// makes it the test for "has a value" as well as the access, always at the row where the cursor
// stands.
const data::Field *feld(data::Query *q, const char *name)
{
    const data::Field *f = q && !q->eof() ? q->findField(QString::fromLatin1(name)) : nullptr;
    return f && !f->isNull() ? f : nullptr;
}

// Missing and 0 look the same here. Where the difference matters, as for the unit areas, the code
// asks feld() first.
double zahl(data::Query *q, const char *name)
{
    const data::Field *f = feld(q, name);
    return f ? f->asFloat() : 0.0;
}

QString anzeige(data::Query *q, const char *name)
{
    const data::Field *f = feld(q, name);
    return f ? RTF_Text(f->displayText()) : QString();
}

// Two decimals with the decimal comma, no thousands separators.
QString zwei_stellen(double wert)
{
    // 1234.5 becomes "1234,50". QString::number writes a point whatever the locale, so replacing
    // it is enough.
    return QString::number(wert, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// -1 stands for no row or no ID; ausstattung relies on this to leave out its lookup.
int id(data::Query *q)
{
    const data::Field *f = feld(q, "ID");
    return f ? f->asInteger() : -1;
}

// A number the data module shows as text ("3,46"); 0 when it is none.
double als_zahl(const QString &text)
{
    double w = 0;
    bool ok = qz::text::strToFloatGrouped(text, w);
    if (!ok)
        w = text.toDouble(&ok);
    return ok ? w : 0.0;
}

// Main building: the first building row with HAUPTGEBAEUDE 1 (null when
// none), and whether a second one follows. The dataset is opened for the
// contract here; the caller closes it.
data::Query *hauptgebaeude(TDM_Text &text, bool &weitere)
{
    // Set before the early returns, so the caller can read it even when there is no main building.
    weitere = false;
    data::Query *h = text.Query(QStringLiteral("IBQuery_Hauptgebaeude"));
    if (!h)
        return nullptr;
    // The query is closed before its parameter changes and opened again, so the rows belong to the
    // contract now open and not to the previous one.
    h->close();
    h->paramByName(QStringLiteral("ID"))
        .setValue(text.IBQuery_Vertragsdaten().fieldByName(QStringLiteral("ID")).asInteger());
    h->open();
    h->first();
    if (h->eof())
        return nullptr;
    // One step ahead tells whether a second main building follows; the cursor then returns,
    // because the callers read the fields of the first.
    h->next();
    weitere = !h->eof();
    h->first();
    return h;
}

// Adds up living and usable areas over the buildings and lists the single units below the totals.
// The unit lines are kept in a string of their own, since the totals are known after the walk but
// stand above them. Two units of 80 (private) and 40 (not private) give the totals 80 and 40, then
// WF=80 and NF=40.
QString wohn_nutzflaechen(TDM_Text &text)
{
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    QString s = kMitte;
    if (!g)
        return s + kZelle;
    double wf = 0, nf = 0;
    QString einheiten;
    for (data::Walk walk(*g); !g->eof(); g->next()) {
        data::Query *me = text.Query(QStringLiteral("IBQuery_Mieteinheiten"));
        // The comma expression rewinds the units before testing for a row, so the answer does not
        // depend on where an earlier reader left the cursor.
        const bool mit_einheiten = me && me->isActive() && (me->first(), !me->eof());
        // The building's own areas count if it has no units. With units they are ignored, or the
        // same area would be added twice; this holds even if none of the units has an area.
        if (!mit_einheiten) {
            if (!Ist_Null(zahl(g, "FLAECHE_MEH_P")))
                wf += zahl(g, "FLAECHE_MEH_P");
            if (!Ist_Null(zahl(g, "FLAECHE_MEH_G")))
                nf += zahl(g, "FLAECHE_MEH_G");
            continue;
        }
        for (data::Walk walk(*me); !me->eof(); me->next()) {
            const data::Field *fl = feld(me, "FLAECHE");
            if (!fl)
                continue;
            // An unset NUTZUNG_PRIVAT becomes -1, so that it is not taken for 0: such a unit
            // enters neither sum and gets no line.
            const int privat = feld(me, "NUTZUNG_PRIVAT") ? feld(me, "NUTZUNG_PRIVAT")->asInteger() : -1;
            if (privat == 1) {
                wf += fl->asFloat();
                einheiten += QStringLiteral("WF=") + RTF_Text(fl->displayText()) + kZeile;
            } else if (privat == 0) {
                nf += fl->asFloat();
                einheiten += QStringLiteral("NF=") + RTF_Text(fl->displayText()) + kZeile;
            }
        }
    }
    g->first();
    if (wf > 0)
        s += QStringLiteral("WF(ges.)=") + Z::Allgemein(wf) + kZeile;
    if (nf > 0)
        s += QStringLiteral("NF(ges.)=") + Z::Allgemein(nf) + kZeile;
    return s + einheiten + kZelle;
}

// Gross volume (m³), gross floor area and floor area (m²) under each other;
// the main building's basis gives the one that is filled.
QString masse(data::Query *h)
{
    // RTF escapes for the raised 2 and 3; the question mark is what a reader without Unicode
    // support shows instead.
    const QString m2 = QStringLiteral(" m\\u178?");
    const QString m3 = QStringLiteral(" m\\u179?");
    auto v = [h](const char *name, const QString &einheit) {
        return Kaufpreistexte::Ganzzahltext(static_cast<double>(Runden(2, zahl(h, name)))) + einheit + kZeile;
    };
    const QString leerRaum = kStriche + m3 + kZeile;
    const QString leer = kStriche + m2 + kZeile;
    QString s = kMitte;
    // A missing basis reads as 0 and is treated as volume. In the handled cases the cell has three
    // lines, so a value is recognised by its place: basis 2 with FLAECHE 250 gives "--" m³, 250
    // m², "--" m², while basis 1 puts the 250 on the third line. Another basis leaves the cell
    // empty.
    switch (feld(h, "NHK_BERART") ? feld(h, "NHK_BERART")->asInteger() : 0) {
    case 0:
    case 3: s += v("KUBUS", m3) + leer + leer; break;
    case 1: s += leerRaum + leer + v("FLAECHE", m2); break;
    case 2: s += leerRaum + v("FLAECHE", m2) + leer; break;
    default: break;
    }
    return s + kZelle;
}

QString ausstattung(data::Query *erstes, data::Query *h, const Kaufpreisauskunft_Land::Quellen &q)
{
    const int haupt = id(h);
    // Without a callback or a main building the answer is empty, which both branches below turn
    // into their form for a missing value.
    auto nhk = [&](bool nhk2010, const char *name) {
        return q.NHK_Wert && haupt >= 0 ? q.NHK_Wert(haupt, nhk2010, QString::fromLatin1(name)) : QString();
    };
    // The first building decides which tables apply, but the value itself is looked up for the
    // main building.
    if (zahl(erstes, "NHK_BASISTABELLE") == 3 && zahl(erstes, "NHK_BASISJAHR") == 2010) {
        const QString wert = nhk(true, "STANDARD_WERT");
        if (wert.trimmed().isEmpty())
            return QStringLiteral("\\qc --\\cell ");
        // "3,46" is read as 3.46, rounded to 3.5 and printed with one decimal.
        return kMitte + Kaufpreistexte::Zahltext(static_cast<double>(Runden(1, als_zahl(wert))), 1) + kZelle;
    }
    const QString code = nhk(false, "AUSSTATTUNGSSTANDARD");
    // An empty code is passed on as -1 and not as 0, since als_zahl would make a 0 of it and hide
    // that it is missing.
    return kMitte + RTF_Text(Kaufpreistexte::ASS_ID_to_String(code.trimmed().isEmpty() ? -1 : int(als_zahl(code))))
           + kZelle;
}

QString mieten(data::Query *erstes, TDM_Text &text)
{
    QString s = kMitte;
    if (erstes) {
        // The building goes to its first row before the units are read, because other cells have
        // moved the cursor and the units are meant to be those of this building.
        erstes->first();
        data::Query *me = text.Query(QStringLiteral("IBQuery_Mieteinheiten"));
        if (me && me->isActive())
            for (data::Walk walk(*me); !me->eof(); me->next()) {
                // Each unit gets a line, with dashes for a missing rent, so the lines keep the
                // order of the units. The monthly rent follows last: units with 7,50 and nothing,
                // and 900 a month, give 7,50, "--", 900.
                const QString m = anzeige(me, "MIETE_TAT_QM");
                s += (m.isEmpty() ? kStriche : m) + kZeile;
            }
    }
    const QString monat = anzeige(erstes, "MIETE_TAT_MONAT");
    return s + (monat.isEmpty() ? kStriche : monat) + kZelle;
}

QString besondere_einrichtungen(TDM_Text &text, data::Query *erstes, Z::Stand &stand)
{
    // a switch that is not set reads as 0
    if (!erstes || zahl(erstes, "BEW_ART") != 0 || zahl(erstes, "BEZ_ART") != 0)
        return kMitte + QStringLiteral("keine") + kZelle;
    erstes->first();
    Nachschlagetexte texte(text);
    QString e = texte.Lese_Besondere_Einrichtungen(3);
    if (!e.isEmpty())
        e += QStringLiteral("; ");
    e += texte.Lese_Besondere_Einrichtungen(4);
    // without parts or equipment to name there is no note to refer to
    if (e.isEmpty())
        return kMitte + QStringLiteral("keine") + kZelle;
    // The number is taken after the text is known to exist, so the notes are numbered without
    // gaps. It goes up even if there is no list to write to, which keeps the cells numbered.
    const int m = ++stand.Nummer_BE;
    if (stand.Liste_BE)
        Z::Listeneintrag(*stand.Liste_BE, m, RTF_Text(e), QStringLiteral("\\fs16"));
    return kMitte + QLatin1Char('(') + QString::number(m) + QLatin1Char(')') + kZelle;
}

// The list B entry n; with a side-building note before it both numbers.
void eintrag_b(Z::Stand &stand, int n, const QString &d, bool doppelt)
{
    if (!stand.Liste_B)
        return;
    QStringList &l = *stand.Liste_B;
    while (l.size() < n)
        l.append(QString());
    // the entry's place: the side-building note shares it with the features
    const int platz = doppelt ? n - 1 : n;
    while (l.size() > platz)
        l.removeLast();
    while (l.size() < platz)
        l.append(QString());
    // The entry at place 1 is number, separator and text; later ones are built as list rows. A
    // double entry at place 1 carries both numbers before the separator.
    const bool erster = platz == 1;
    const QString nr = QString::number(n);
    if (doppelt)
        l[platz - 1] = erster ? QStringLiteral("(") + QString::number(n - 1) + QStringLiteral(")\\line (") + nr
                                    + QLatin1Char(')') + Vorlagenfueller::kListentrenner + d
                              : Erzeuge_Listenzeile_Doppelt(QString::number(n - 1), nr, d, QStringLiteral("\\fs16"));
    else
        l[platz - 1] = erster ? QLatin1Char('(') + nr + QLatin1Char(')') + Vorlagenfueller::kListentrenner + d
                              : Erzeuge_Listenzeile(nr, d, QStringLiteral("\\fs16"));
}

// Fills one cell with up to two note numbers, one for side buildings and one for special features.
// With Nummer_B at 4, side buildings, two features and a sum of 1500, the cell holds (5), (6) and
// the sum, and one list entry at place 5 carries both numbers and both texts. With side buildings
// alone there is one number and one entry.
QString besonderheiten_mit_nebengebaeuden(TDM_Text &text, Z::Stand &stand)
{
    const int vertrag = text.IBQuery_Vertragsdaten().fieldByName(QStringLiteral("ID")).asInteger();
    const int a = text.Anzahl_Besonderheiten();
    const int g = text.Anzahl_Besonderheiten_Gesamt();
    QString s = kMitte;
    QString d;
    bool etwas = false, notiz = false;
    if (text.Anzahl_Nebengebaeude(vertrag) >= 1) {
        etwas = true;
        const int n = ++stand.Nummer_B;
        // The cell is closed here just when no feature part follows. Otherwise that part closes
        // it, so that exactly one end mark is written.
        s += QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + (g != 0 ? kZeile : kZelle);
        d = RTF_Text(QStringLiteral("In diesem Kaufpreis sind auch die Werte von Nebengebäuden o.ä. enthalten."));
        // With features to list, the note text waits in d and is joined with theirs. Otherwise it
        // becomes an entry of its own at once, and d is cleared so that it is not printed again
        // below.
        if (a != 0) {
            notiz = true;
            d += kZeile;
        } else {
            eintrag_b(stand, n, d, false);
            d.clear();
        }
    }
    if (g > 0) {
        etwas = true;
        const int n = ++stand.Nummer_B;
        const double summe = text.Summe_Besonderheiten() + text.Summe_Besonderheiten_Wert();
        // A sum of 0 is shown as dashes, while the number still points to the description.
        s += QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + kZeile
             + (summe != 0 ? Z::Allgemein(summe) : kStriche) + kZelle;
        d += RTF_Text(Z::Besonderheiten_Text(text));
        eintrag_b(stand, n, d, notiz);
    }
    if (!etwas)
        s += QStringLiteral("keine") + kZelle;
    return s;
}

QString wte_einrichtungen(TDM_Text &text, Z::Stand &stand)
{
    Nachschlagetexte texte(text);
    QStringList teile {texte.Lese_WTE_Einrichtungen(1).trimmed(), texte.Lese_WTE_Einrichtungen(3).trimmed(),
                       texte.Lese_WTE_Einrichtungen(5).trimmed()};
    // Empty parts are removed before joining, so no stray commas appear and an empty list means
    // that there is nothing to note.
    teile.removeAll(QString());
    QString s = kMitte;
    if (teile.isEmpty())
        return s + kStriche + kZeile + kZelle;
    const int m = ++stand.Nummer_BES;
    s += QLatin1Char('(') + QString::number(m) + QLatin1Char(')') + kZeile;
    // The amount covers kinds 3 and 5; the text names kind 1 as well, so a note may stand without
    // an amount.
    const double v = text.Teileigentum_Wert(3) + text.Teileigentum_Wert(5);
    if (v > 0)
        s += Z::Allgemein(v) + kZeile;
    if (stand.Liste_BES)
        Z::Listeneintrag(*stand.Liste_BES, m, RTF_Text(teile.join(QStringLiteral(", "))), QStringLiteral("\\fs12"));
    return s + kZelle;
}

// Has three outcomes. Without features and amounts the cell says "keine"; with amounts alone it
// shows dashes above the sum and uses up no number, as there is nothing to describe; with features
// it shows the note number above the sum.
QString wte_besonderheiten(TDM_Text &text, Z::Stand &stand)
{
    const double wert = text.Summe_Besonderheiten_Wert();
    const double s = text.Summe_Besonderheiten() + text.Summe_Teileigentum_Werte() + wert;
    const int a = text.Anzahl_Besonderheiten();
    if (a < 1 && !(s > 0) && !(wert > 0))
        return kMitte + QStringLiteral("keine") + kZelle;
    if (a < 1)
        return kMitte + kStriche + kZeile + Z::Allgemein(s) + kZelle;
    const int n = ++stand.Nummer_B;
    if (stand.Liste_B)
        Z::Listeneintrag(*stand.Liste_B, n, RTF_Text(Z::Besonderheiten_Text(text)), QStringLiteral("\\fs12"));
    return kMitte + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + kZeile
           + (s != 0 ? Z::Allgemein(s) : kStriche) + kZelle;
}

// Sets the parts both documents have in common; Listen, Zeile and Zusammenfassung are left for the
// caller to fill in.
Kaufpreisauskunft_Art art(int objektart, const char *vorlage, const QList<Kriterienfeld> &kriterien)
{
    Kaufpreisauskunft_Art a;
    a.Objektart = objektart;
    a.Vorlage = QString::fromLatin1(vorlage);
    a.Kriterien = kriterien;
    return a;
}

} // namespace kpb

QString Kaufpreisauskunft_Bebaut::Teilmarkt_Text(int teilmarkt)
{
    static const char *const kTexte[] = {"--", "Erstverkauf (N)", "Erstverkauf (U)", "Weiterverkauf"};
    // The range is tested before the array is read: 3 gives "Weiterverkauf", while -1 or 4 gives
    // the same dashes as 0.
    return teilmarkt >= 0 && teilmarkt <= 3 ? QString::fromLatin1(kTexte[teilmarkt]) : QStringLiteral("--");
}

// Appends the cells in the order of the fifteen right edges below, so a new column needs an edge
// and a cell at the same position. The calls that take stand also hand out note numbers, which
// makes their order the order of the notes within a row.
QString Kaufpreisauskunft_Bebaut::Zeile_Beb_Grdst(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand,
                                                  int dokumentvariante, const Quellen &q)
{
    using namespace kpb;
    QString s = Kaufpreisauskunft_Zeilenanfang(
        {900, 2200, 3500, 4400, 5900, 6700, 7600, 9400, 10150, 10800, 11500, 12100, 13200, 14000, 14950}, false);
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, false, false);
    s += wohn_nutzflaechen(text);
    bool weitere = false;
    // h stays usable until the query is closed near the end of this method; the cells for volume,
    // name, years and equipment depend on it.
    data::Query *h = hauptgebaeude(text, weitere);
    s += masse(h);
    data::Query *sw = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Sachwert");
    s += zahl(sw, "BER_KP_WFNF") > 0 ? kMitte + Kaufpreistexte::Zahltext(zahl(sw, "BER_KP_WFNF"), 2) + kZelle
                                     : QStringLiteral("\\qc --\\cell ");
    s += kMitte + anzeige(h, "BEZEICHNUNG") + (weitere ? QStringLiteral(" u.a.") : QString()) + kZelle;
    QString baujahr = kMitte;
    if (feld(h, "BAUJAHR"))
        baujahr += anzeige(h, "BAUJAHR") + kZeile;
    // Asked for the main building; without one, or with a result of 0 or less, the brackets are
    // left out.
    const int fiktiv = h ? text.Get_Baujahr_Fiktiv(id(h)) : 0;
    if (fiktiv > 0)
        baujahr += QLatin1Char('(') + QString::number(fiktiv) + QLatin1Char(')');
    s += baujahr + kZeile + kZelle;
    data::Query *erstes = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    s += ausstattung(erstes, h, q);
    s += Z::Flaeche(text, stand);
    s += feld(erstes, "ANZ_GARAGEN") ? kMitte + anzeige(erstes, "ANZ_GARAGEN") + kZelle
                                     : QStringLiteral("\\qc --\\cell ");
    s += mieten(erstes, text);
    s += besondere_einrichtungen(text, erstes, stand);
    s += besonderheiten_mit_nebengebaeuden(text, stand);
    // Fetched by name again and not through h, because h is also null when the query was opened
    // but had no row, and it has to be closed in that case too.
    if (data::Query *offen = text.Query(QStringLiteral("IBQuery_Hauptgebaeude")))
        offen->close();
    return s + Kaufpreisauskunft_Zeilenende(false);
}

// Appends fifteen cells like its counterpart for built-up land, but adds area and relative price
// to stand on the way. It must therefore run once per contract, or the averages in the summary
// change.
QString Kaufpreisauskunft_Bebaut::Zeile_Wohnungseigentum(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand,
                                                         int dokumentvariante, int objektart, const Quellen &q)
{
    using namespace kpb;
    QString s = Kaufpreisauskunft_Zeilenanfang(
        {900, 2300, 3800, 4800, 5900, 6700, 7300, 8600, 9400, 10100, 11000, 11600, 12600, 13400, 14500}, true);
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, false, false);
    data::Query *te = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Teileigentum");
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    // sub-market and letting
    const data::Field *vm = feld(te, "VERMIETUNGSSITUATION");
    const QString vermietung =
        vm && q.Bez ? q.Bez(QStringLiteral("N_VERMIETUNGSSITUATION"), vm->asInteger()) : QString();
    // A missing sub-market is passed on as 0 and so printed as dashes; the letting line below it
    // has dashes of its own.
    s += kMitte + Teilmarkt_Text(feld(te, "TEILMARKT") ? feld(te, "TEILMARKT")->asInteger() : 0) + kZeile
         + (vermietung.isEmpty() ? kStriche : RTF_Text(vermietung)) + kZelle;
    // the main area (living area of a flat, usable area of a part
    // ownership) and the other one
    const bool wohnung = objektart == 5;
    // The object kind swaps the two areas. With FLAECHE_MEH_P 72 and FLAECHE_MEH_G 10, kind 5
    // shows 72,00 and NF=10, any other kind 10,00 and WF=72.
    const double haupt = zahl(g, wohnung ? "FLAECHE_MEH_P" : "FLAECHE_MEH_G");
    const double neben = zahl(g, wohnung ? "FLAECHE_MEH_G" : "FLAECHE_MEH_P");
    s += kMitte;
    if (haupt > 0) {
        s += zwei_stellen(haupt) + kZeile;
        // Sum and count grow together and just for areas above 0, so contracts without an area do
        // not lower the average: 60, none and 80 give 140 / 2 = 70.
        stand.Summe_Hauptflaeche += haupt;
        ++stand.Anzahl_Hauptflaeche;
    }
    if (neben > 0)
        s += (wohnung ? QStringLiteral("NF=") : QStringLiteral("WF=")) + Kaufpreistexte::Ganzzahltext(neben);
    s += kZelle;
    const double relativ = zahl(te, "REL_KAUFPREIS");
    if (relativ > 0) {
        s += kMitte + Kaufpreistexte::Ganzzahltext(relativ) + kZelle;
        stand.Summe_Relativpreis += relativ;
        ++stand.Anzahl_Relativpreis;
    } else {
        s += QStringLiteral("\\qc \\cell ");
    }
    // the building
    data::Query *me = text.Query(QStringLiteral("IBQuery_Mieteinheiten"));
    // Determined while g stands on its first building, and remembered for the cells below.
    const bool einheiten = g && me && me->isActive() && (me->first(), !me->eof());
    const double sondernutzung = text.Summe_Sondernutzung();
    bool zweites = false;
    if (g) {
        // Looks one building ahead for the "u.a." and goes back, since the cells below read the
        // first building.
        g->next();
        zweites = !g->eof();
        g->first();
    }
    s += kMitte + anzeige(g, "BEZEICHNUNG") + (zweites ? QStringLiteral(" u.a.") : QString()) + kZeile
         + anzeige(te, "ANZAHL_WTE") + kZeile;
    // Rewinds the units after the step to the second building and back, so that NUTZUNG comes from
    // the first unit.
    if (einheiten)
        me->first();
    const QString nutzung = einheiten ? anzeige(me, "NUTZUNG") : QString();
    s += (einheiten ? nutzung : kStriche) + kZeile + (sondernutzung > 0 ? Z::Allgemein(sondernutzung) : kStriche)
         + kZelle;
    // the years
    s += kMitte + anzeige(g, "BAUJAHR") + kZeile;
    const QString nhk_baujahr =
        g && q.NHK_Wert ? q.NHK_Wert(id(g), false, QStringLiteral("BAUJAHR")).trimmed() : QString();
    const double modernisiert = zahl(te, "MODERNISIERUNGSJAHR");
    // The middle line gets the looked-up year in brackets, or dashes if there is just a
    // modernisation year. With BAUJAHR 1970, no looked-up year and modernisation in 1998 the lines
    // read 1970, "--", 1998.
    if (!nhk_baujahr.isEmpty())
        s += QLatin1Char('(') + RTF_Text(nhk_baujahr) + QLatin1Char(')');
    else if (modernisiert >= 1)
        s += kStriche;
    s += kZeile + (modernisiert > 0 ? anzeige(te, "MODERNISIERUNGSJAHR") : QString()) + kZelle;
    // equipment
    s += feld(te, "STANDARD")
             ? kMitte + RTF_Text(Kaufpreistexte::ASS_String_to_String(feld(te, "STANDARD")->displayText())) + kZeile
             : QStringLiteral("\\qc --") + kZeile;
    s += (feld(te, "AUSSTATTUNGSFAKTOR") ? Kaufpreistexte::Zahltext(zahl(te, "AUSSTATTUNGSFAKTOR"), 2) : kStriche)
         + kZelle;
    // position of each unit in the building
    QString lage = kMitte;
    if (einheiten)
        for (data::Walk walk(*me); !me->eof(); me->next()) {
            // While the text still equals the alignment word no unit has been written, so the
            // separating line break starts with the second unit.
            if (lage != kMitte)
                lage += kZeile;
            const QString etage = anzeige(me, "ETAGE");
            // WOHNLAGE belongs to the ownership and repeats for each unit; floor and plan number
            // are the unit's own. Three lines per unit keep the blocks even when the floor is
            // missing.
            lage += anzeige(te, "WOHNLAGE") + kZeile + (etage.isEmpty() ? kStriche : etage) + kZeile
                    + anzeige(me, "PLAN_NR");
        }
    s += lage + kZelle;
    // parking spaces
    double stellplaetze = 0;
    // Adds up WERT over the parking spaces; spaces without a value count as 0, and a total of 0
    // leaves the cell empty.
    if (data::Query *sp = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Stellplaetze"))
        for (data::Walk walk(*sp); !sp->eof(); sp->next())
            stellplaetze += zahl(sp, "WERT");
    s += stellplaetze > 0 ? kMitte + Kaufpreistexte::Ganzzahltext(stellplaetze) + kZelle
                          : QStringLiteral("\\qc \\cell ");
    s += mieten(g, text);
    s += wte_einrichtungen(text, stand);
    s += wte_besonderheiten(text, stand);
    return s + Kaufpreisauskunft_Zeilenende(true);
}

QString Kaufpreisauskunft_Bebaut::Erzeuge_RTF_Dokument_Beb_Grdst(TTexterzeugung &t, const Quellen &q,
                                                                 bool einzeldokumente, const QString &dialogpfad)
{
    using namespace kpb;
    Kaufpreisauskunft_Art a = art(2, "KP-Auskunft_BebGrdst_", kKriterienBebaut);
    a.Listen = {Vorlagenfueller::BE};
    const int variante = t.Dokumentvariante;
    // variante is copied, but q is held by reference. This works because the callback is used
    // during the call below, while the caller's object exists; it must not be kept any longer.
    a.Zeile = [variante, &q](TDM_Text &text, Z::Stand &stand) { return Zeile_Beb_Grdst(text, stand, variante, q); };
    // Both averages divide by the number of rows, so a row without an area still counts here,
    // unlike in the document for flats. The note placeholders are replaced by empty fragments.
    a.Zusammenfassung = [](const Z::Stand &stand) {
        return Tauschliste {
            TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_KP@"),
                              Kaufpreisauskunft_Mittel(stand.Summe_Preis, stand.Zeilen, QStringLiteral(" \\u8364?"))),
            TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_FL@"),
                              Kaufpreisauskunft_Mittel(stand.Summe_Flaeche, stand.Zeilen, QStringLiteral(" m\\u178?"))),
            TauschObjekt::RTF(QStringLiteral("@BE_LFDNR@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@BE_BEZEICHNUNG@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@B_LFDNR@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@B_BEZEICHNUNG@"), QString())};
    };
    return Kaufpreisauskunft_Erzeugen(t, q, einzeldokumente, dialogpfad, a);
}

QString Kaufpreisauskunft_Bebaut::Erzeuge_RTF_Dokument_Wohnungseigentum(TTexterzeugung &t, const Quellen &q,
                                                                        bool einzeldokumente, int objektart,
                                                                        const QString &dialogpfad)
{
    using namespace kpb;
    // Kind 6 selects the TE template and any other value the WE one; the same value later decides
    // in the row which area is the main one.
    Kaufpreisauskunft_Art a = art(objektart, objektart == 6 ? "KP-Auskunft_TE_" : "KP-Auskunft_WE_", kKriterienWTE);
    a.Listen = {Vorlagenfueller::BES, Vorlagenfueller::BEG};
    const int variante = t.Dokumentvariante;
    a.Zeile = [variante, objektart, &q](TDM_Text &text, Z::Stand &stand) {
        return Zeile_Wohnungseigentum(text, stand, variante, objektart, q);
    };
    a.Zusammenfassung = [](const Z::Stand &stand) {
        // The count is tested first, because no contract may have had an area; the division is
        // then skipped and the field stays empty.
        const QString flaeche = stand.Anzahl_Hauptflaeche == 0
                                    ? QStringLiteral("\\qc ")
                                    : QStringLiteral("\\qc ")
                                          + zwei_stellen(stand.Summe_Hauptflaeche / stand.Anzahl_Hauptflaeche)
                                          + QStringLiteral(" m\\u178?");
        // Uses the count of contracts with a relative price and not the number of rows, which the
        // average purchase price below divides by.
        const QString preis = stand.Anzahl_Relativpreis == 0
                                  ? QStringLiteral("\\qc ")
                                  : Kaufpreisauskunft_Mittel(stand.Summe_Relativpreis, stand.Anzahl_Relativpreis,
                                                             QStringLiteral(" \\u8364?/m\\u178?"));
        return Tauschliste {
            TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_KP@"),
                              Kaufpreisauskunft_Mittel(stand.Summe_Preis, stand.Zeilen, QStringLiteral(" \\u8364?"))),
            TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_FL@"), flaeche),
            TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_PREIS@"), preis),
            TauschObjekt::RTF(QStringLiteral("@BES_LFDNR@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@BES_BEZEICHNUNG@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@BEG_LFDNR@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@BEG_BEZEICHNUNG@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@B_LFDNR@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@B_BEZEICHNUNG@"), QString())};
    };
    return Kaufpreisauskunft_Erzeugen(t, q, einzeldokumente, dialogpfad, a);
}

} // namespace qz::documents
