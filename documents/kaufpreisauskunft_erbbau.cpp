/*
 * Writes the sales picked by the user as RTF table rows, one per contract, and puts them into a
 * template chosen by the kind of object. The two public Erzeuge functions lead into erzeugen,
 * which gathers the replacement pairs, walks the hits and has a row function append to one string.
 * Each row reads the current contract through the queries of TDM_Text, so the cell helpers depend
 * on where those queries stand. One Stand lives for the whole document and carries row count, sums
 * and running footnote numbers from row to row. The averages can therefore only be formed after
 * the walk.
 */
#include "documents/kaufpreisauskunft_erbbau.h"

#include "core/calcrout.h"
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
using Quellen = Kaufpreisauskunft_Erbbauzellen::Quellen;

const QString kZelle = QStringLiteral("\\cell ");
const QString kZeile = QStringLiteral("\\line ");
const QString kMitte = QStringLiteral("\\qc ");
const QString kQm = QStringLiteral(" m\\u178?");

// The first value is the criterion's own number and not its list position: 15 has no entry here,
// so 16 follows 14.
const QList<E::Kriterium> kKriterienBeb = {
    {1, "Ed_Orte"},
    {2, "SE_PLZ"},
    {3, "SE_Strasse"},
    {4, "SE_Kaeufer"},
    {5, "SE_Nutzungszweck"},
    {6, "SE_Anpassungsmassstab"},
    {7, "Ed_Nutzungsgruppe", "Ed_Nutzungsgruppe2010"},
    {8, "Ed_Gebaeudeart", "Ed_Gebaeudeart2010"},
    {9, "ED_Nutzungsart"},
    {10, "Ed_WFL"},
    {11, "Ed_Nutzfl"},
    {12, "Ed_BRI"},
    {13, "Ed_BGF"},
    {14, "Ed_FiktBj"},
    {16, "Ed_BesEinr"},
    {17, "@XY"},
    {18, "Ed_Besonder"},
    {19, "SE_Vertragsdatum"},
};

const QList<E::Kriterium> kKriterienUnbeb = {
    {1, "Ed_Orte"},           {2, "SE_PLZ"},           {3, "SE_Strasse"},
    {4, "SE_Kaeufer"},        {5, "SE_Nutzungszweck"}, {6, "SE_Anpassungsmassstab"},
    {7, "SE_Art_Baul_Nutz"},  {8, "Edit12"},           {9, nullptr},
    {10, "SE_Vertragsdatum"},
};

// the field readers of the cells
const auto wert = &E::Feld;
const auto anzeige = &E::Anzeige;
const auto zahl = &E::Zahl;

// The contract's main buildings (HAUPTGEBAEUDE = 1) in ID order, opened
// for the row and closed again.
struct Hauptgebaeude {
    // Borrowed from TDM_Text: the destructor closes the query but does not delete it. Stays null
    // if the query does not exist.
    data::Query *q = nullptr;
    explicit Hauptgebaeude(TDM_Text &text)
    {
        data::Query *v = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Vertragsdaten");
        q = text.Query(QStringLiteral("IBQuery_Hauptgebaeude"));
        if (!q || !v)
            return;
        // Closed first so that open() runs again with the new contract's ID and not with the rows
        // of the previous one.
        q->close();
        q->paramByName(QStringLiteral("ID")).setValue(v->fieldByName(QStringLiteral("ID")).asInteger());
        q->open();
        q->first();
    }
    ~Hauptgebaeude()
    {
        if (q)
            q->close();
    }
};

// Lists the main building's totals first, then the single rental units, each on its own line, for
// example WF(ges.)=120, WF=70, WF=50. The closing cell mark is written even when nothing was
// found, because a missing cell would shift the rest of the row to the left.
QString flaechen(TDM_Text &text, data::Query *haupt)
{
    QString s = kMitte;
    if (!Ist_Null(zahl(haupt, "FLAECHE_MEH_P")))
        s += QStringLiteral("WF(ges.)=") + anzeige(haupt, "FLAECHE_MEH_P") + kZeile;
    if (!Ist_Null(zahl(haupt, "FLAECHE_MEH_G")))
        s += QStringLiteral("NF(ges.)=") + anzeige(haupt, "FLAECHE_MEH_G") + kZeile;
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    // g only acts as a gate: without a building row the rental units are not read at all.
    data::Query *m = g ? text.Query(QStringLiteral("IBQuery_Mieteinheiten")) : nullptr;
    if (m && m->isActive()) {
        for (data::Walk walk(*m); !m->eof(); m->next()) {
            if (!wert(m, "FLAECHE"))
                continue;
            // 1 counts as living area and 0 as usable area; a unit with another value adds no
            // line.
            const int privat = int(zahl(m, "NUTZUNG_PRIVAT"));
            if (privat == 1)
                s += QStringLiteral("WF=") + anzeige(m, "FLAECHE") + kZeile;
            else if (privat == 0)
                s += QStringLiteral("NF=") + anzeige(m, "FLAECHE") + kZeile;
        }
        // The loop leaves this shared query at its end, so it is set back to the first row for
        // later readers.
        m->first();
    }
    return s + kZelle;
}

// One cell with two fixed lines, KUBUS above and FLAECHE below. NHK_BERART decides which is
// filled, and the other shows "--": with 1 and a FLAECHE of 250, "--" stands above 250. An unknown
// code leaves the cell empty but still closes it.
QString masse(data::Query *haupt)
{
    auto v = [&](const char *name) {
        return Kaufpreistexte::Ganzzahltext(double(Runden(2, zahl(haupt, name)))) + kQm + kZeile;
    };
    const QString keine = QStringLiteral("--") + kQm + kZeile;
    QString s = kMitte;
    switch (int(zahl(haupt, "NHK_BERART"))) {
    case 0:
    case 3: s += v("KUBUS") + keine; break;
    case 1:
    case 2: s += keine + v("FLAECHE"); break;
    default: break;
    }
    return s + kZelle;
}

// Returns two cells, not one: the years, then the standard. With BAUJAHR 1965 and a fictitious
// year of 1980 the first cell reads 1965 and below it (1980).
QString baujahr_und_standard(TDM_Text &text, data::Query *haupt, const Quellen &q)
{
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    // Both fields must match, since this choice is passed to NHK_Wert and also decides whether the
    // standard is a decimal figure or a code.
    const bool nhk2010 = int(zahl(g, "NHK_BASISTABELLE")) == 3 && int(zahl(g, "NHK_BASISJAHR")) == 2010;
    const data::Field *id = wert(haupt, "ID");
    // Gives an empty string without a building ID or without the callback. The number conversions
    // below then fail and take their fallback.
    auto nhk = [&](const char *feld) {
        return id && q.NHK_Wert ? q.NHK_Wert(id->asInteger(), nhk2010, QString::fromLatin1(feld)).trimmed() : QString();
    };
    QString s = kMitte;
    if (wert(haupt, "BAUJAHR"))
        s += anzeige(haupt, "BAUJAHR") + kZeile;
    const QString fiktiv = nhk("BAUJAHR");
    if (!fiktiv.isEmpty())
        s += QLatin1Char('(') + RTF_Datenwert(fiktiv) + QLatin1Char(')');
    s += kZelle;
    if (nhk2010) {
        bool ok = false;
        const double standard = nhk("STANDARD_WERT").replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        s += ok ? kMitte + Kaufpreistexte::Zahltext(double(Runden(1, standard)), 1) + kZelle
                : QStringLiteral("\\qc --\\cell ");
    } else {
        bool ok = false;
        const int code = nhk("AUSSTATTUNGSSTANDARD").toInt(&ok);
        s += kMitte + Kaufpreistexte::ASS_ID_to_String(ok ? code : -1) + kZelle;
    }
    return s;
}

// The cell holds only a number in brackets, while the text goes under the same number into the BE
// list: the third such building shows (3) and fills entry 3. Unless BEW_ART and BEZ_ART are both
// 0, the cell says "keine" and no number is used up.
QString besondere_bauteile(TDM_Text &text, E::Stand &stand)
{
    data::Query *g = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Gebaeude");
    if (!g || int(zahl(g, "BEW_ART")) != 0 || int(zahl(g, "BEZ_ART")) != 0)
        return kMitte + QStringLiteral("keine") + kZelle;
    const int m = ++stand.Nummer_BE;
    Nachschlagetexte texte(text);
    QString e = texte.Lese_Besondere_Einrichtungen(3);
    if (!e.isEmpty())
        e += QStringLiteral("; ");
    e += texte.Lese_Besondere_Einrichtungen(4);
    if (stand.Liste_BE)
        E::Eintrag(*stand.Liste_BE, m, RTF_Datenwert(e), QStringLiteral("\\fs16"));
    return kMitte + QLatin1Char('(') + QString::number(m) + QLatin1Char(')') + kZelle;
}

// The size should be the one given to Tabellenzeile_Beginn, as both row functions do. \row ends
// the row, and \pard\plain resets paragraph and character formatting before the next.
QString zeilenende(const QString &groesse)
{
    // each row closes what it opens, so that the table stays well formed
    return QStringLiteral("} \\widctlpar\\intbl {\\f1") + groesse + QStringLiteral(" \\row }\\pard\\plain ");
}

// The walk over the chosen sales of the type with the closing pairs.
QString erzeugen(TTexterzeugung &t, const Quellen &q, bool einzeldokumente, int art, const QString &dialogpfad,
                 bool bebaut)
{
    // References into the Fueller, which outlives this call. They are cleared before any early
    // return so that no entries of an earlier document remain.
    QStringList &b = t.Fueller.Listen[Vorlagenfueller::B];
    QStringList &be = t.Fueller.Listen[Vorlagenfueller::BE];
    b.clear();
    be.clear();
    if (!einzeldokumente && !q.Kriterium)
        return QString();
    Tauschliste paare = E::Kriterien(q, einzeldokumente, bebaut ? kKriterienBeb : kKriterienUnbeb, 19);

    E::Stand stand;
    stand.Liste_B = &b;
    stand.Liste_BE = &be;
    QString zeilen;
    TDM_Text &text = *q.Text;
    const bool fertig = Gewaehlte_Treffer(
        t, *q.Treffer, text, q.Fortschritt,
        [&](int, int) {
            // The lambda works on stand and zeilen by reference, so numbering and sums continue
            // across the rows.
            zeilen += bebaut ? Kaufpreisauskunft_Erbbau::Zeile_Beb(text, stand, t.Dokumentvariante, q)
                             : Kaufpreisauskunft_Erbbau::Zeile_Unbeb(text, stand, t.Dokumentvariante, q);
            ++stand.Zeilen;
        },
        art);
    // A walk that did not finish discards the rows already built, so no partial table is issued.
    // Past this point stand.Zeilen is at least 1, which the averages below rely on.
    if (!fertig || zeilen.isEmpty())
        return QString();
    paare << TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), zeilen)
          << TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(stand.Zeilen))
          << TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_KP@"),
                               E::Schnitt(stand.Summe_Preis, stand.Zeilen, QStringLiteral(" \\u8364?")))
          << TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_FL@"), E::Schnitt(stand.Summe_Flaeche, stand.Zeilen, kQm));
    // The numbered texts themselves travel in the Fueller's lists B and BE; these four
    // placeholders are replaced by nothing here.
    for (const char *p : {"@BE_LFDNR@", "@BE_BEZEICHNUNG@", "@B_LFDNR@", "@B_BEZEICHNUNG@"})
        paare << TauschObjekt::RTF(QString::fromLatin1(p), QString());
    return E::Ausgeben(t, q, einzeldokumente, paare, Kaufpreisauskunft_Erbbau::Vorlagenname(art, t.Variantentext),
                       dialogpfad);
}

} // namespace

// For example, art 8 with the variant text "X" gives "KP-Auskunft_Erbbaurecht_Beb_X.rtf". A kind
// outside 7 to 10 gives an empty string.
QString Kaufpreisauskunft_Erbbau::Vorlagenname(int art, const QString &variantentext)
{
    const char *name = art == 7    ? "KP-Auskunft_Erbbaurecht_Unbeb_"
                       : art == 8  ? "KP-Auskunft_Erbbaurecht_Beb_"
                       : art == 9  ? "KP-Auskunft_ErbbauGrdst_Unbeb_"
                       : art == 10 ? "KP-Auskunft_ErbbauGrdst_Beb_"
                                   : nullptr;
    return name ? QString::fromLatin1(name) + variantentext + QStringLiteral(".rtf") : QString();
}

// The cells are appended in column order and must match the number of right edges: 22 for variant
// 1, 21 otherwise. Whoever adds or removes a cell has to change the edge lists too.
QString Kaufpreisauskunft_Erbbau::Zeile_Beb(TDM_Text &text, Stand &stand, int dokumentvariante, const Quellen &q)
{
    // Must stay alive until the return, as several cells read haupt.q; its destructor closes the
    // query after the last of them.
    Hauptgebaeude haupt(text);
    const bool intern = dokumentvariante == 1;
    QString s = intern
                    ? Tabellenzeile_Beginn({700,  1500, 2300, 3000,  3900,  4600,  5200,  5900,  6500,  7000,  7600,
                                            7900, 8700, 9400, 10200, 10900, 11500, 12100, 12700, 13300, 14000, 14700},
                                           QStringLiteral("\\f1\\fs12"))
                    : Tabellenzeile_Beginn({700,  1500, 2300, 3000,  3900,  4600,  5300,  5900,  6400,  7000, 7300,
                                            8100, 8800, 9600, 10400, 11100, 11800, 12500, 13200, 13900, 14700},
                                           QStringLiteral("\\f1\\fs12"));
    s += Z::Registrierung(text);
    s += Z::Adresse(text, intern);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, false, false);
    s += flaechen(text, haupt.q);
    s += masse(haupt.q);
    // This is the additional column of the 22-edge layout. A value of zero or less is shown as
    // "--".
    if (intern) {
        const double wfnf = zahl(Kaufpreistexte::Erste_Zeile(text, "IBQuery_Sachwert"), "BER_KP_WFNF");
        s += wfnf > 0 ? kMitte + Kaufpreistexte::Ganzzahltext(wfnf) + kZelle : QStringLiteral("\\qc --\\cell ");
    }
    s += wert(haupt.q, "BEZEICHNUNG") ? kMitte + anzeige(haupt.q, "BEZEICHNUNG") + kZelle
                                      : QStringLiteral("\\qc --\\cell ");
    s += baujahr_und_standard(text, haupt.q, q);
    s += Z::Flaeche(text, stand);
    // A deliberately blank cell that keeps the following columns under their headings.
    s += kMitte + kZelle;
    s += E::Mieten(text);
    s += besondere_bauteile(text, stand);
    s += E::Besonderheiten_Nebengebaeude(text, stand, QStringLiteral("\\fs16"), true);
    s += E::Erbbaurecht(text, true);
    return s + zeilenende(QStringLiteral("\\fs12"));
}

// Both variants share the same 17 edges here; the variant only affects the address and parcel
// cells. No main building is opened, since none of the cells needs one.
QString Kaufpreisauskunft_Erbbau::Zeile_Unbeb(TDM_Text &text, Stand &stand, int dokumentvariante, const Quellen &q)
{
    QString s = Tabellenzeile_Beginn(
        {900, 2300, 3700, 4700, 5400, 6000, 7000, 7700, 8400, 9900, 10700, 11400, 12000, 12700, 13300, 14000, 14700},
        QStringLiteral("\\f1\\fs16"));
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, false, false);
    s += Z::Flaeche(text, stand);
    s += Z::Erschliessungsbeitrag(text);
    s += Z::Mass_Baul_Nutzung(text, q.Bez);
    s += Z::Lage_Relativ(text);
    s += Z::Himmelsrichtung(text);
    s += Z::Bodenrichtwert(text, q.Bez);
    s += E::Besonderheiten_Unbebaut(text, stand);
    s += E::Erbbaurecht(text, false);
    return s + zeilenende(QStringLiteral("\\fs16"));
}

// Fixes the built-up row layout and criteria, while art separately selects the sales and the
// template. The caller must therefore pass a built-up kind, 8 or 10.
QString Kaufpreisauskunft_Erbbau::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(TTexterzeugung &t, const Quellen &q,
                                                                       bool einzeldokumente, int art,
                                                                       const QString &dialogpfad)
{
    return erzeugen(t, q, einzeldokumente, art, dialogpfad, true);
}

// Counterpart for unbuilt plots, to be called with kind 7 or 9 so that the 17-column rows meet the
// matching template.
QString Kaufpreisauskunft_Erbbau::Erzeuge_RTF_Dokument_ErbbauGrdst_Unbeb(TTexterzeugung &t, const Quellen &q,
                                                                         bool einzeldokumente, int art,
                                                                         const QString &dialogpfad)
{
    return erzeugen(t, q, einzeldokumente, art, dialogpfad, false);
}

} // namespace qz::documents
