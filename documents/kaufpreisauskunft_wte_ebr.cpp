/*
 * Builds one table row per chosen sale and fills the template with the rows and their averages.
 * Erzeuge_RTF_Dokument_WTE_EBR resets the lists and walks the sales through Gewaehlte_Treffer; for
 * each one Zeile reads the queries of the open contract and appends the cells from left to right.
 * Some cells also add to the shared Stand, so Zeile must run once per sale and the averages come
 * after the walk.
 */
#include "documents/kaufpreisauskunft_wte_ebr.h"

#include "documents/gewaehlte_treffer.h"
#include "documents/kaufpreistexte.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

namespace qz::documents {

namespace {

using Z = Kaufpreisauskunft_Zellen;
using E = Kaufpreisauskunft_Erbbauzellen;

// The blank at the end of these words belongs to the RTF syntax: it ends the control word and is
// not printed. Without it, text that follows would be read as part of the word.
const QString kZelle = QStringLiteral("\\cell ");
const QString kZeile = QStringLiteral("\\line ");
const QString kMitte = QStringLiteral("\\qc ");

// The criteria of the condominium form; "@SK17@" is not filled.
const QList<E::Kriterium> kKriterien = {
    {1, "Ed_Orte"},
    {2, "SE_PLZ"},
    {3, "SE_Strasse"},
    {4, "Ed_Nutzungsgruppe", "Ed_Nutzungsgruppe2010"},
    {5, "Ed_Gebaeudeart", "Ed_Gebaeudeart2010"},
    {6, "Ed_Eigentume"},
    {7, "Ed_Teilmarkt"},
    {8, "Ed_Vermietungssituation"},
    {9, "Ed_WohnNutzFlaeche", nullptr, " m²"},
    {10, "Ed_FiktBj"},
    {11, "Ed_Lagefaktor"},
    {12, "ED_Wohnlage"},
    {13, "Ed_Ausstattungsstandard"},
    {14, "Ed_AssFaktor"},
    {15, "Ed_BesEinr_Sonder"},
    {16, "Ed_BesEinr"},
    {18, "Ed_Besonder"},
    {19, "SE_Vertragsdatum"},
    {20, "SE_BauweiseTyp"},
    {21, "SE_Gebaeudebez"},
    {22, "Ed_Baujahr"},
    {23, "SE_Gemarkung"},
};

// the field readers of the cells
const auto wert = &E::Feld;
const auto anzeige = &E::Anzeige;
const auto zahl = &E::Zahl;

// The first rental unit of the first building; null without one.
data::Query *erste_einheit(TDM_Text &text)
{
    // Without a building no unit is looked up. A result that is not null therefore also means that
    // a building was found, which flaeche relies on when it reads the building's areas after
    // testing only the unit.
    if (!Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude"))
        return nullptr;
    return Kaufpreistexte::Erste_Zeile(text, "IBQuery_Mieteinheiten");
}

// For type 13 a private unit with 85 gives "85" and a non-private one with 40 gives "NF=40"; for
// type 14 the same units give "WF=85" and "40". Both kinds of area go into the same sum.
QString flaeche(TDM_Text &text, E::Stand &stand, int art)
{
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    data::Query *m = erste_einheit(text);
    QString s = kMitte;
    if (m) {
        const int privat = int(zahl(m, "NUTZUNG_PRIVAT"));
        const double wohn = zahl(g, "FLAECHE_MEH_P");
        const double nutz = zahl(g, "FLAECHE_MEH_G");
        // the main area of the object type stands alone, the other with its abbreviation
        const bool wohnung = art == 13;
        // The value -1 stands for no usable area. Such a sale gets an empty cell and is left out
        // of both sum and count, so it does not pull the average down.
        double haupt = -1;
        QString text_;
        if (privat == 1 && wohn > 0) {
            haupt = wohn;
            text_ = wohnung ? QString() : QStringLiteral("WF=");
        } else if (privat == 0 && nutz > 0) {
            haupt = nutz;
            text_ = wohnung ? QStringLiteral("NF=") : QString();
        }
        if (haupt > 0) {
            s += text_ + Kaufpreistexte::Ganzzahltext(haupt) + kZeile;
            stand.Summe_Hauptflaeche += haupt;
            ++stand.Anzahl_Hauptflaeche;
        }
    }
    return s + kZelle;
}

// The cell shows just a number in brackets, while the joined texts go to the BES list under that
// number. A sale without texts shows "--" and uses up no number, so the numbering has no gaps from
// such sales.
QString einrichtungen(TDM_Text &text, E::Stand &stand)
{
    Nachschlagetexte texte(text);
    QStringList teile;
    for (int art : {1, 3, 5})
        teile << texte.Lese_WTE_Einrichtungen(art).trimmed();
    // Texts that are empty after trimming drop out, so the join leaves no stray commas.
    teile.removeAll(QString());
    if (teile.isEmpty())
        return kMitte + QStringLiteral("--") + kZeile + kZelle;
    const int m = ++stand.Nummer_BES;
    if (stand.Liste_BES)
        E::Eintrag(*stand.Liste_BES, m, RTF_Datenwert(teile.join(QStringLiteral(", "))), QStringLiteral("\\fs12"));
    return kMitte + QLatin1Char('(') + QString::number(m) + QLatin1Char(')') + kZeile + kZelle;
}

} // namespace

QString Kaufpreisauskunft_WTE_EBR::Vorlagenname(int art, const QString &variantentext)
{
    return (art == 14 ? QStringLiteral("KP-Auskunft_TE_EBR_Beb_") : QStringLiteral("KP-Auskunft_WE_EBR_Beb_"))
           + variantentext + QStringLiteral(".rtf");
}

QString Kaufpreisauskunft_WTE_EBR::Teilmarkt_Text(int teilmarkt)
{
    switch (teilmarkt) {
    case 1: return QStringLiteral("Erstverkauf (N)");
    case 2: return QStringLiteral("Erstverkauf (U)");
    case 3: return QStringLiteral("Weiterverkauf");
    default: return QStringLiteral("--");
    }
}

// te, g and m can each be null for a sale. Every branch must still write its cell end, or the
// cells after it would move one column to the left.
QString Kaufpreisauskunft_WTE_EBR::Zeile(TDM_Text &text, Stand &stand, int art, int dokumentvariante, const Quellen &q)
{
    data::Query *te = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Teileigentum");
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    data::Query *m = erste_einheit(text);
    // These are the right edges of twenty cells in twips, so the second cell reaches from 700 to
    // 1500. Adding or removing a cell below needs the matching change here.
    QString s = Tabellenzeile_Beginn({700,  1500, 2300, 3100,  4000,  4600,  5200,  6200,  6900,  7500,
                                      8200, 8800, 9500, 10300, 11000, 11800, 12500, 13200, 14000, 14700},
                                     QStringLiteral("\\f1\\fs12"));
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, false, false);

    // The letting situation is stored as a code. Its text needs both a value in the field and the
    // lookup function; otherwise the second line of the cell shows "--".
    const data::Field *vermietung = wert(te, "VERMIETUNGSSITUATION");
    const QString situation =
        vermietung && q.Bez ? q.Bez(QStringLiteral("N_VERMIETUNGSSITUATION"), vermietung->asInteger()) : QString();
    s += kMitte + Teilmarkt_Text(int(zahl(te, "TEILMARKT"))) + kZeile
         + (situation.isEmpty() ? QStringLiteral("--") : RTF_Datenwert(situation)) + kZelle;

    s += flaeche(text, stand, art);

    const double relativ = zahl(te, "REL_KAUFPREIS");
    // Relative prices of 0 or less leave the cell blank and are not counted: 2000, 0 and 3000 give
    // a sum of 5000 over a count of 2.
    if (relativ > 0) {
        s += kMitte + Kaufpreistexte::Ganzzahltext(relativ) + kZelle;
        stand.Summe_Relativ += relativ;
        ++stand.Anzahl_Relativ;
    } else {
        s += kMitte + kZelle;
    }

    // The first building stands for all of them, and " u.a." marks that there are more.
    s += kMitte + anzeige(g, "BEZEICHNUNG") + (g && g->recordCount() > 1 ? QStringLiteral(" u.a.") : QString()) + kZeile
         + anzeige(te, "ANZAHL_WTE") + kZeile + (m ? anzeige(m, "NUTZUNG") : QStringLiteral("--")) + kZelle;

    const double modernisiert = zahl(te, "MODERNISIERUNGSJAHR");
    const data::Field *gid = wert(g, "ID");
    const QString fiktiv =
        gid && q.NHK_Wert ? q.NHK_Wert(gid->asInteger(), false, QStringLiteral("BAUJAHR")).trimmed() : QString();
    // The three lines are the year built, the computed year in brackets and the year of
    // modernisation. Built 1965 and modernised 1998 without a computed year gives "1965", "--",
    // "1998"; a computed 1980 turns the middle line into "(1980)". Without either, the middle line
    // stays blank but is still written, which keeps the third in place.
    s += kMitte + anzeige(g, "BAUJAHR") + kZeile
         + (!fiktiv.isEmpty()   ? QLatin1Char('(') + RTF_Datenwert(fiktiv) + QLatin1Char(')')
            : modernisiert >= 1 ? QStringLiteral("--")
                                : QString())
         + kZeile + (modernisiert > 0 ? anzeige(te, "MODERNISIERUNGSJAHR") : QString()) + kZelle;

    const data::Field *standard = wert(te, "STANDARD");
    const data::Field *faktor = wert(te, "AUSSTATTUNGSFAKTOR");
    s += (standard ? kMitte + RTF_Datenwert(Kaufpreistexte::ASS_String_to_String(standard->displayText())) + kZeile
                   : QStringLiteral("\\qc --\\line "))
         + (faktor ? Kaufpreistexte::Zahltext(faktor->asFloat(), 2) : QStringLiteral("--")) + kZelle;

    const QString etage = m ? anzeige(m, "ETAGE") : QString();
    // A missing unit and a unit without a floor both show "--", whereas a missing plan number
    // leaves its line blank.
    s += kMitte + anzeige(te, "WOHNLAGE") + kZeile + (etage.isEmpty() ? QStringLiteral("--") : etage) + kZeile
         + (m ? anzeige(m, "PLAN_NR") : QString()) + kZelle;

    // The values of all parking rows are added up. Afterwards the query is put back on its first
    // row, so that later readers do not find it at its end.
    double stellplaetze = 0;
    if (data::Query *p = text.Query(QStringLiteral("IBQuery_Stellplaetze")); p && p->isActive()) {
        for (data::Walk walk(*p); !p->eof(); p->next())
            stellplaetze += zahl(p, "WERT");
        p->first();
    }
    s += stellplaetze > 0 ? kMitte + Kaufpreistexte::Ganzzahltext(stellplaetze) + kZelle : kMitte + kZelle;

    s += E::Mieten(text);
    // These calls follow the column order. The BES number is taken while the row is built, so the
    // numbers run in the order of the sales in the table.
    s += einrichtungen(text, stand);
    s += E::Besonderheiten_Nebengebaeude(text, stand, QStringLiteral("\\fs12"), false);
    s += E::Erbbaurecht_Wohnungseigentum(text);
    // each row closes what it opens, so that the table stays well formed
    return s + QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs12 \\row }\\pard\\plain ");
}

QString Kaufpreisauskunft_WTE_EBR::Erzeuge_RTF_Dokument_WTE_EBR(TTexterzeugung &t, const Quellen &q,
                                                                bool einzeldokumente, int art,
                                                                const QString &dialogpfad)
{
    QStringList &b = t.Fueller.Listen[Vorlagenfueller::B];
    QStringList &bes = t.Fueller.Listen[Vorlagenfueller::BES];
    b.clear();
    bes.clear();
    t.Fueller.Listen[Vorlagenfueller::BEG].clear();
    if (!einzeldokumente && !q.Kriterium)
        return QString();
    Tauschliste paare = E::Kriterien(q, einzeldokumente, kKriterien, 23);
    // The pair for number 17 is taken out again, so the list handed on holds nothing for that
    // placeholder, not even an empty text.
    paare.removeIf([](const TauschObjekt &p) { return p.Platzhalter == QLatin1String("@SK17@"); });

    Stand stand;
    stand.Liste_B = &b;
    stand.Liste_BES = &bes;
    QString zeilen;
    TDM_Text &text = *q.Text;
    const bool fertig = Gewaehlte_Treffer(
        t, *q.Treffer, text, q.Fortschritt,
        [&](int, int) {
            zeilen += Zeile(text, stand, art, t.Dokumentvariante, q);
            ++stand.Zeilen;
        },
        art);
    if (!fertig || zeilen.isEmpty())
        return QString();
    const QString euro = QStringLiteral(" \\u8364?");
    paare << TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), zeilen)
          << TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(stand.Zeilen))
          << TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_KP@"), E::Schnitt(stand.Summe_Preis, stand.Zeilen, euro))
          << TauschObjekt::RTF(
                 QStringLiteral("@SEL_SCHNITT_FL@"),
                 E::Schnitt(stand.Summe_Hauptflaeche, stand.Anzahl_Hauptflaeche, QStringLiteral(" m\\u178?")))
          << TauschObjekt::RTF(
                 QStringLiteral("@SEL_SCHNITT_PREIS@"),
                 E::Schnitt(stand.Summe_Relativ, stand.Anzahl_Relativ, QStringLiteral(" \\u8364?/m\\u178?")));
    // The list placeholders get empty texts here, because numbered entries are collected in the
    // lists of t.Fueller during the walk and not in pairs.
    for (const char *p :
         {"@BES_LFDNR@", "@BES_BEZEICHNUNG@", "@BEG_LFDNR@", "@BEG_BEZEICHNUNG@", "@B_LFDNR@", "@B_BEZEICHNUNG@"})
        paare << TauschObjekt::RTF(QString::fromLatin1(p), QString());
    return E::Ausgeben(t, q, einzeldokumente, paare, Vorlagenname(art, t.Variantentext), dialogpfad);
}

} // namespace qz::documents
