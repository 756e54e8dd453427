/*
 * Turns the data of one sale contract and the office's letterhead into lists of placeholder and
 * value pairs, and picks the template files those pairs belong to. File choice runs over constant
 * tables: an action names its default letter, questionnaire and equipment table, and lookups by
 * building type, sub-market or object kind replace a default when a row matches. Briefkopf_Von
 * prepares the letterhead first, because the functions that fill the pairs copy its finished RTF
 * blocks. A Paare object is then filled by one of those functions and read out with Liste, while
 * the declaration of waiver builds its own list. Fragments made of RTF are escaped piece by piece
 * through Daten and handed over as RTF, everything else as plain text.
 */
#include "documents/formbriefe.h"

#include "documents/rtftext.h"

#include <QDir>
#include <QFileInfo>

namespace qz::documents {

namespace {

// Decodes the UTF-8 literals of the tables below. Texts with umlauts have to go through here,
// since read as Latin-1 "ä" would become two characters and no comparison with a contract's text
// would match.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kDamenHerren = QStringLiteral("Sehr geehrte Damen und Herren,");

// An equipment table and the building types (or type and class) it serves.
struct Tabellenzeile {
    // Part of the key, because the same type text can lead to different files: "Tennishallen"
    // gives ASSTabVIII4.rtf under 0 but ASSTabVIII3.rtf under 1.
    int Basis;
    const char *Datei;
    std::initializer_list<const char *> Arten;
    std::initializer_list<const char *> Klassen = {}; // empty: any class
};

// Searched from top to bottom, and the first fitting row wins. The texts are compared letter for
// letter, so spelling, spaces and punctuation belong to the key: "Mehrfamilien - Wohnhäuser" with
// its spaces is a different text from "Mehrfamilien-Wohnhäuser". Change one only together with the
// data it is compared with.
const Tabellenzeile kTabellen[] = {
    {0,
     "ASSTabI.rtf",
     {"Ein- u. Zweifamilienwohnhäuser, massiv", "Ein- u. Zweifamilienwohnhäuser Fertighaus, massiv",
      "Ein- u. Zweifamilienwohnhäuser Fertighaus, Holz (Tafel)",
      "Ein- u. Zweifamilienwohnhäuser Fertighaus, Holz (Rahmen)", "Ein- u. Zweifamilienwohnhäuser Fachwerkhaus, Eiche",
      "Ein- u. Zweifamilienwohnhäuser Fachwerkhaus, Nadelholz", "Wochenend-/Ferienhäuser, massiv",
      "Wochenend-/Ferienhäuser Fertighaus, massiv", "Wochenend-/Ferienhäuser Fertighaus, Holz (Tafel)",
      "Wochenend-/Ferienhäuser Fertighaus, Holz (Rahmen)", "Wochenend-/Ferienhäuser Fachwerkhaus, Eiche",
      "Wochenend-/Ferienhäuser Fachwerkhaus, Nadelholz", "Wohnunterkünfte für Arbeiter, massiv",
      "Wohnunterkünfte für Arbeiter, Holz (Tafel, Rahmen)", "historische Villengebäude"}},
    {0, "ASSTabII.rtf", {"1-2 geschossige Anbauten", "Schwimmhallen"}},
    {0, "ASSTabIII.rtf", {"Parkhäuser Hochgaragen", "Parkhäuser Tiefgaragen"}},
    {0,
     "ASSTabIV1.rtf",
     {"MFH - zweigeschossig", "MFH - dreigeschossig", "MFH - viergeschossig", "MFH - fünf- bis sechsgeschossig",
      "MFH - acht- bis zehngeschossig"}},
    {0,
     "ASSTabIV2.rtf",
     {"Altenwohn- und Altenpflegeheime", "sonstige Wohnheime (Personal-, Schwestern-, Jugendwohnheime)"}},
    {0,
     "ASSTabV.rtf",
     {"zweigeschossig: Läden im EG, darüber Büros/Wohnungen", "3-4 geschossig: Läden im EG, darüber Büros/Wohnungen",
      "5-6 geschossig: Läden im EG, darüber Büros/Wohnungen"}},
    {0, "ASSTabVI1.rtf", {"Werkstätten (ohne und mit Keller)"}},
    {0, "ASSTabVI2.rtf", {"Lagergebäude, Produktionsgebäude"}},
    {0, "ASSTabVI3.rtf", {"Verwaltungsgebäude, Bürohäuser (auch Rathäuser)"}},
    {0,
     "ASSTabVI4.rtf",
     {"Ausstellungsgebäude; Kaufhäuser; Einkauszentren", "Kauf- und Warenhäuser, städtische",
      "Märkte; kleine Einkaufszentren (Supermärkte, Ladenhöfen ect.)"}},
    {0, "ASSTabVI6.rtf", {"Bankgebäude", "Gerichtsgebäude, Gefängnisse"}},
    {0, "ASSTabVII.rtf", {"Hotels, Gasthöfe"}},
    {0, "ASSTabVIII1.rtf", {"Hallenbäder (städtisch, mit Umkleide etc.)", "Kur- und Heilbäder"}},
    {0, "ASSTabVIII4.rtf", {"Turnhallen, Sporthallen", "Tennishallen", "Funktionsgebäude für Sportanlagen"}},
    {0,
     "ASSTabVIII5.rtf",
     {"Veranstaltungszentren, Saalbauten", "Gemeindezentren, Bürgerhäuser, Büchereien", "Vereinsheime, Jugendheime"}},
    {0, "ASSTabIX1.rtf", {"Schulen", "Kindergärten, Kindertagesstätten (3 Gruppen)"}},
    {0, "ASSTabIX2.rtf", {"Krankenhäuser"}},
    {0, "ASSTabIX8.rtf", {"Kirchen, ländlich und städtisch; Kapellen"}},
    {0, "ASSTabX1_2.rtf", {"Pferdeställe"}},
    {0, "ASSTabX2.rtf", {"Rinderställe"}},
    {0, "ASSTabX2_1.rtf", {"Reithallen"}},
    {0, "ASSTabX3.rtf", {"Schweineställe"}},
    {0, "ASSTabX4.rtf", {"Geflügelställe"}},
    {0, "ASSTabX5.rtf", {"Scheunen ohne Stallanteile", "Landwirtschaftliche Mehrzweckhallen"}},
    {1,
     "ASSTabI.rtf",
     {"freistehend", "Kopfhaus", "Mittelhaus"},
     {"Einfamilien - Wohnhäuser", "Einfamilien - Reihenhäuser"}},
    {1, "ASSTabIV1.rtf", {"freistehend", "Kopfhaus", "Mittelhaus"}, {"Mehrfamilien - Wohnhäuser"}},
    {1, "ASSTabIV1.rtf", {"Großblock- Plattenbauweise (Kopfhaus)", "Großblock- Plattenbauweise (Mittelhaus)"}},
    {1, "ASSTabIII.rtf", {"Parkhäuser", "Tiefgarage"}},
    {1, "ASSTabIV2.rtf", {"Personal- und Schwesternwohnheime", "Altenwohnheime"}},
    {1, "ASSTabV.rtf", {"Wohn- und Geschäftshäuser"}},
    {1, "ASSTabVI1.rtf", {"Industriegebäude, Werkstätten"}},
    {1, "ASSTabVI2.rtf", {"Kaltlager", "Warmlager", "Warmlager mit Büro- und Sozialtrakt"}},
    {1, "ASSTabVI3.rtf", {"Verwaltungsgebäude", "Einkaufsmärkte", "Kauf- und Warenhäuser", "Ausstellungsgebäude"}},
    {1, "ASSTabVI6.rtf", {"Bankgebäude"}},
    {1, "ASSTabVII.rtf", {"Hotels"}},
    {1, "ASSTabVIII1_2.rtf", {"Hallenbäder", "Kur- und Heilbäder"}},
    {1, "ASSTabVIII3.rtf", {"Tennishallen", "Turn- und Sporthallen"}},
    {1, "ASSTabVIII4.rtf", {"Funktionsgebäude für Sportanlagen"}},
    {1, "ASSTabVIII5.rtf", {"Saalbauten, Veranstaltungszentren"}},
    {1, "ASSTabIX1.rtf", {"Schulen"}},
    {1, "ASSTabIX2.rtf", {"Allgemeine Krankenhäuser, Querschnittsdaten für Gesamtanlage"}},
    {1, "ASSTabIX8.rtf", {"Kirchen, Stadt-/ Dorfkirche, Kapelle"}},
    {1, "ASSTabX1_2.rtf", {"Pferdeställe"}},
    {1, "ASSTabX2.rtf", {"Kälberställe", "Rinderställe", "Milchviehställe", "Melkstand"}},
    {1, "ASSTabX2_1.rtf", {"Reithallen"}},
    {1, "ASSTabX3.rtf", {"Ferkelaufzuchtställe", "Mastschweineställe", "Zuchtschweineställe", "Abferkelställe"}},
    {1, "ASSTabX4.rtf", {"Mastgeflügel", "Legehennen"}},
    {1, "ASSTabX5.rtf", {"Landwirtschaftliche Mehrzweckhallen", "Scheunen"}},
    {3, "ASSTab_NHK 2010 EFH.rtf", {"freistehend", "Doppel- und Reihenendhäuser", "Reihenmittelhäuser"}},
    {3,
     "ASSTab_NHK 2010 MFH.rtf",
     {"Mehrfamilienhäuser mit bis zu 6 WE", "Mehrfamilienhäuser mit 7 bis 20 WE",
      "Mehrfamilienhäuser mit mehr als 20 WE"}},
};

// An empty list contains nothing, so a caller for whom an empty list means "any" has to test for
// that itself, as Ausstattungstabelle does with the classes.
bool Enthalten(std::initializer_list<const char *> liste, const QString &text)
{
    for (const char *e : liste)
        if (text == u(e))
            return true;
    return false;
}

// The questionnaires by the sub-market's text, then by the object kind's.
const struct {
    // Tells which of the two texts of a contract the row is compared with: true for the
    // sub-market, false for the object kind.
    bool Teilmarkt;
    const char *Text;
    const char *Datei;
} kFrageboegen[] = {
    {true, "unbebaute Grundstücke", "KFragebogenUnb.rtf"},
    {true, "bebaute Grundstücke", "KFragebogenBeb.rtf"},
    {false, "Wohnungseigentum", "KFragebogenWE.rtf"},
    {false, "Teileigentum", "KFragebogenTE.rtf"},
    {false, "Wohnungserbbaurecht, bebaut", "KFragebogenWEErbbau.rtf"},
    {false, "Wohnungserbbaurecht, unbebaut", "KFragebogenWEErbbau.rtf"},
    {false, "Teileigentumserbbaurecht, bebaut", "KFragebogenTEErbbau.rtf"},
    {false, "Teileigentumserbbaurecht, unbebaut", "KFragebogenTEErbbau.rtf"},
};

QString Zusammen(const QString &a, const QString &trenner, const QString &b)
{
    return a + trenner + b;
}

// A data value inside a fragment of RTF: escaped, and its "@" written as
// a hex escape, so that no later pair finds a placeholder in it.
QString Daten(const QString &text)
{
    // The "@" is replaced after the escaping, because the backslash of the inserted "\'40" would
    // otherwise be escaped itself and print as text. "a@b" becomes "a\'40b", which a reader of RTF
    // shows as "a@b" again.
    return RTF_Text(text).replace(QLatin1Char('@'), QStringLiteral("\\'40"));
}

QString Unterstriche(int n)
{
    return QString(n, QLatin1Char('_'));
}

// An invalid date gives an empty text. The format must already be in Qt's notation, which
// Briefkopf_Von sees to.
QString Datum(const QDate &d, const Formbriefe::Briefkopf &k)
{
    return d.isValid() ? d.toString(k.Datumsformat) : QString();
}

// The firm goes before the surname, and a missing party gives an empty text, so the declaration
// can join buyer and seller without testing either.
QString Name_Oder_Firma(const std::optional<Formbriefe::Partei> &p)
{
    if (!p)
        return QString();
    return p->Firma.isEmpty() ? p->Nachname : p->Firma;
}

} // namespace

// The list is built at the first call and lives until the program ends, so pointers into it, such
// as those Aktion_Von returns, stay valid.
const QList<Formbriefe::Aktion> &Formbriefe::Aktionen()
{
    static const char *const kAn = "KAnschreiben.rtf";
    static const char *const kBeb = "KFragebogenbeb.rtf";
    // Fields left out at the end of a row take their defaults: the letter goes to the first buyer,
    // is no declaration and has a fixed equipment table. The marks for files not yet named must
    // read exactly like kNochZuErmitteln and kFehltNoch, since Vorlagen drops them by comparing
    // with those.
    static const QList<Aktion> a {
        {"Action_Formbrief_K_unbeb_Grdst", kAn, "KFragebogenunb.rtf", ""},
        {"Action_Fb_K_beb_Grdst_EFH_ZFH", kAn, kBeb, "ASSTabI.rtf"},
        {"Action_Fb_K_beb_Grdst_pSchwimmhalle", kAn, kBeb, "ASSTabII.rtf"},
        {"Action_Fb_K_beb_Grdst_Parkhaeuser", kAn, kBeb, "ASSTabIII.rtf"},
        {"Action_Fb_K_beb_Grdst_MFH", kAn, kBeb, "ASSTabIV1.rtf"},
        {"Action_Fb_K_beb_Grdst_Altenwohnheim", kAn, kBeb, "ASSTabIV2.rtf"},
        {"Action_Fb_K_beb_Grdst_Gemischt_WGH", kAn, kBeb, "ASSTabV.rtf"},
        {"Action_Fb_K_beb_Grdst_Werkstatt", kAn, kBeb, "ASSTabVI1.rtf"},
        {"Action_Fb_K_beb_Grdst_Lager", kAn, kBeb, "ASSTabVI2.rtf"},
        {"Action_Fb_K_beb_Grdst_Verwaltung", kAn, kBeb, "ASSTabVI3.rtf"},
        {"Action_Fb_K_beb_Grdst_Ausstellung", kAn, kBeb, "ASSTabVI4.rtf"},
        {"Action_Fb_K_beb_Grdst_Bank", kAn, kBeb, "ASSTabVI6.rtf"},
        {"Action_Fb_K_beb_Grdst_Hotel", kAn, kBeb, "ASSTabVII.rtf"},
        {"Action_Fb_K_beb_Grdst_Hallenbad", kAn, kBeb, "ASSTabVIII1_2.rtf"},
        {"Action_Fb_K_beb_Grdst_Turnhalle", kAn, kBeb, "ASSTabVIII3.rtf"},
        {"Action_Fb_K_beb_Grdst_Funktion", kAn, kBeb, "ASSTabVIII4.rtf"},
        {"Action_Fb_K_beb_Grdst_Schule", kAn, kBeb, "ASSTabIX1.rtf"},
        {"Action_Fb_K_beb_Grdst_Krankenhaus", kAn, kBeb, "ASSTabIX2.rtf"},
        {"Action_Fb_K_beb_Grdst_Kirche", kAn, kBeb, "ASSTabIX8.rtf"},
        {"Action_Fb_K_beb_Grdst_Reiten", kAn, kBeb, "ASSTabX2_1.rtf"},
        {"Action_Fb_K_beb_Grdst_Pferde", kAn, kBeb, "ASSTabX1_2.rtf"},
        {"Action_Fb_K_beb_Grdst_Rinder", kAn, kBeb, "ASSTabX2.rtf"},
        {"Action_Fb_K_beb_Grdst_Schweine", kAn, kBeb, "ASSTabX3.rtf"},
        {"Action_Fb_K_beb_Grdst_Gefluegel", kAn, kBeb, "ASSTabX4.rtf"},
        {"Action_Fb_K_beb_Grdst_Landwirtschaft", kAn, kBeb, "ASSTabX5.rtf"},
        {"Action_Formbrief_K_Wohnungseigentum", kAn, "KFragebogenWE.rtf", "ASSTabIV1.rtf", 0, false, true},
        {"Action_Formbrief_K_Teileigentum", kAn, "KFragebogenTE.rtf", "ASSTabIV1.rtf", 0, false, true},
        {"Action_Formbrief_K_Wohnungserbbaurecht", kAn, "KFragebogenWEErbbau.rtf", "ASSTabIV1.rtf"},
        {"Action_Formbrief_K_Teileigentumserbbaurecht", kAn, "KFragebogenTEErbbau.rtf", "ASSTabIV1.rtf"},
        {"Action_Formbrief_K_verschiedene", kAn, "WIRD NOCH ERMITTELT", "WIRD NOCH ERMITTELT", 0, false, true},
        {"Action_Formbrief_G_Bauplanungsrecht", "BPAnschreiben.rtf", "BPFragebogen.rtf", "", 4},
        {"Action_Formbrief_G_Erschl", "EAAnschreiben.rtf", "EAFragebogen.rtf", "", 7},
        {"Action_Formbrief_B_Baulasten", "BLAnschreiben.rtf", "BLFragebogen.rtf", "", 5},
        {"Action_Formbrief_D_Denkmalschutz", "DSAnschreiben.rtf", "DSFragebogen.rtf", "FEHLT_NOCH", 6},
        {"Action_Formbrief_N_Vorkaufverzichtserklaerung", "vorkaufsverzichtserklaerung.rtf", "", "", 0, true},
    };
    return a;
}

const Formbriefe::Aktion *Formbriefe::Aktion_Von(const QString &name)
{
    for (const Aktion &a : Aktionen())
        if (name == QLatin1String(a.Name))
            return &a;
    return nullptr;
}

// Looks for a part of the action's name, not the whole: "_N_Vorkaufverzicht" is found within
// "Action_Formbrief_N_Vorkaufverzichtserklaerung". An action that matches no row is taken as a
// letter to the buyer, so a new kind of addressee needs a row here.
QString Formbriefe::Dokumentname(const Aktion &a)
{
    // the part of the action's name that tells the addressee, and the name
    static const struct {
        const char *teil;
        const char *name;
    } kNamen[] = {
        {"_G_Bauplanungsrecht", "Formbrief Bauplanungsrecht"},
        {"_G_Erschl", "Formbrief Erschließung"},
        {"_B_Baulasten", "Formbrief Baulasten"},
        {"_D_Denkmalschutz", "Formbrief Denkmalschutz"},
        {"_N_Vorkaufverzicht", "Vorkaufverzichtserklärung"},
    };
    const QString n = QLatin1String(a.Name);
    for (const auto &k : kNamen)
        if (n.contains(QLatin1String(k.teil)))
            return u(k.name);
    return u("Formbrief Käufer");
}

// Only looks for a free name and creates nothing. Two calls with no file written in between return
// the same path, so the document has to be saved before the next name is asked for.
QString Formbriefe::Freier_Pfad(const QString &pfad)
{
    if (!QFileInfo::exists(pfad))
        return pfad;
    const QFileInfo info(pfad);
    // completeBaseName cuts at the last dot only, so "a.b.rtf" keeps "a.b" as its stem and the
    // number lands before the extension: "a.b (2).rtf".
    const QString stamm = info.dir().filePath(info.completeBaseName());
    // suffix comes without its dot, which is added back here; a name without an extension must not
    // gain a trailing dot.
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString frei = QStringLiteral("%1 (%2)%3").arg(stamm).arg(n).arg(endung);
        if (!QFileInfo::exists(frei))
            return frei;
    }
}

// The actions for built-on plots are recognised by their common name part, which
// "Action_Formbrief_K_unbeb_Grdst" lacks. The two heritable-building-right actions are named one
// by one because they have a fixed table and so do not set Tabelle_je_Vertrag. A new action with
// an equipment table has to meet one of these conditions.
bool Formbriefe::Mit_Ausstattung(const Aktion &a)
{
    const QString n = QLatin1String(a.Name);
    return n.contains(QLatin1String("Action_Fb_K_beb_Grdst")) || a.Tabelle_je_Vertrag
           || n == QLatin1String("Action_Formbrief_K_Wohnungserbbaurecht")
           || n == QLatin1String("Action_Formbrief_K_Teileigentumserbbaurecht");
}

// Basis and type must fit, and the class too where the row lists classes. With basis 1, "Kopfhaus"
// and "Mehrfamilien - Wohnhäuser", the ASSTabI.rtf row has the type but not the class, so the
// search goes on to the next row and returns ASSTabIV1.rtf. Rows of basis 0 and 3 list no classes,
// so klasse has no effect there.
QString Formbriefe::Ausstattungstabelle(int basis, const QString &art, const QString &klasse, const QString &vorgabe)
{
    for (const Tabellenzeile &z : kTabellen)
        if (z.Basis == basis && Enthalten(z.Arten, art) && (z.Klassen.size() == 0 || Enthalten(z.Klassen, klasse)))
            return u(z.Datei);
    return vorgabe;
}

QStringList Formbriefe::Vorlagen()
{
    QStringList namen;
    // Keeps each name once and drops empty names and the two marks, which stand for no file. The
    // comparison respects case, so "KFragebogenunb.rtf" from the actions and "KFragebogenUnb.rtf"
    // from the questionnaires are both listed.
    const auto dazu = [&namen](const QString &name) {
        if (!name.isEmpty() && name != kNochZuErmitteln && name != kFehltNoch && !namen.contains(name))
            namen << name;
    };
    for (const Aktion &a : Aktionen())
        for (const char *datei : {a.Anschreiben, a.Fragebogen, a.Ausstattung})
            dazu(u(datei));
    for (const auto &f : kFrageboegen)
        dazu(u(f.Datei));
    for (const Tabellenzeile &z : kTabellen)
        dazu(u(z.Datei));
    for (const QString &n : {kNHK2010EFH, kNHK2010MFH, kAuszug, kWordvorlage})
        dazu(n);
    return namen;
}

// The pairs are spelled as Ausstattungstabelle expects them: those of basis 1 and 0 lead to
// ASSTabIV1.rtf, that of 3 to "ASSTab_NHK 2010 MFH.rtf". Any other basis gives two empty texts,
// for which the table search falls back to its vorgabe.
std::pair<QString, QString> Formbriefe::Klasse_und_Art_Teileigentum(int basistabelle)
{
    switch (basistabelle) {
    case 1: return {u("Mehrfamilien - Wohnhäuser"), u("Kopfhaus")};
    case 0: return {u("Mehrfamilien-Wohnhäuser (MFH)"), u("MFH - zweigeschossig")};
    case 3: return {u("Mehrfamilienhäuser"), u("Mehrfamilienhäuser mit bis zu 6 WE")};
    default: return {};
    }
}

// Two passes, so that the object kind overrides the sub-market whatever the order of the rows.
// "bebaute Grundstücke" with "Wohnungseigentum" first selects KFragebogenBeb.rtf and then ends at
// KFragebogenWE.rtf.
QString Formbriefe::Fragebogen_der_Art(const QString &teilmarkt, const QString &objektart, const QString &vorgabe)
{
    QString datei = vorgabe;
    for (const auto &f : kFrageboegen)
        if (f.Teilmarkt && teilmarkt == u(f.Text))
            datei = u(f.Datei);
    for (const auto &f : kFrageboegen)
        if (!f.Teilmarkt && objektart == u(f.Text))
            datei = u(f.Datei);
    return datei;
}

// --- letterhead ------------------------------------------------------------------------------

QString Formbriefe::Qt_Datumsformat(const QString &format)
{
    if (format.isEmpty())
        return QStringLiteral("dd.MM.yyyy");
    // the settings write the month as "m" or "mm"; minutes do not occur
    QString f = format;
    // Qt reads "m" as minutes and "M" as the month, so "dd.mm.yyyy" has to become "dd.MM.yyyy"
    // before a date is written with it.
    f.replace(QLatin1Char('m'), QLatin1Char('M'));
    return f;
}

// The plain fields are set before the test for printed paper because the letters need telephone,
// clerk and sender line in either case; only the three RTF blocks stay empty on such paper.
Formbriefe::Briefkopf Formbriefe::Briefkopf_Von(const Briefkopfeinstellungen &e, const QString &bearbeiter,
                                                const QString &datumsformat)
{
    Briefkopf k;
    k.Bearbeiter = bearbeiter;
    k.Datumsformat = Qt_Datumsformat(datumsformat);
    k.Telefon = e.Telefon;
    k.Telefax = e.Telefax;
    k.EMail_Adresse = e.eMail;
    k.Internet = e.Internet;
    k.Absender = e.Absender_Kuvertfenster;
    if (e.Gedruckter_Briefkopf)
        return k; // paper with a printed letterhead
    const QString par = QStringLiteral("\\par ");
    // Finds the last line in use, so that empty lines between others are kept while those at the
    // end are dropped. "A", "", "B" followed by empty entries gives 2 and the block "A\par \par
    // B\par "; with all entries empty it stays -1 and the block is empty.
    int letzte = -1;
    for (int i = 0; i < int(e.Name_GAA.size()); ++i)
        if (!e.Name_GAA[i].isEmpty())
            letzte = i;
    for (int i = 0; i <= letzte; ++i)
        k.Name_GAA += Daten(e.Name_GAA[i]) + par;
    const QString abstand = QStringLiteral("   ");
    // These lines are written even when their values are empty, so the block keeps its height. The
    // double "\par " leaves a blank line between the address and the telephone.
    k.Anschrift_Tel = Daten(e.Strasse) + par + Daten(e.Wohnort) + par + par + Daten(e.Bez_Telefon) + abstand
                      + Daten(e.Telefon) + par + Daten(e.Bez_Telefax) + abstand + Daten(e.Telefax) + par;
    k.EMail = Daten(e.Bez_eMail) + abstand + Daten(e.eMail) + par + Daten(e.Bez_Internet) + abstand + Daten(e.Internet);
    return k;
}

// --- pairs -----------------------------------------------------------------------------------

Formbriefe::Paare::Paare()
{
    // Slots count from 1 like the placeholders, so element 0 of the array is never filled. A slot
    // nobody sets shows up in the letter as "##".
    for (int n = 1; n <= kAnzahl; ++n)
        m_werte[n] = TauschObjekt::Text(QStringLiteral("@F%1@").arg(n), QStringLiteral("##"));
    // Only the placeholder changes here. Text and RTF take over the placeholder a slot already
    // has, so these names survive every later assignment.
    m_werte[17].Platzhalter = QStringLiteral("@NAME_GAA@");
    m_werte[18].Platzhalter = QStringLiteral("@ANSCHRIFT_TEL@");
    m_werte[19].Platzhalter = QStringLiteral("@EMAIL@");
}

// Empties the values but keeps the placeholders, including the renamed ones, so a blank form
// replaces its placeholders with nothing instead of "##".
void Formbriefe::Paare::Leeren()
{
    for (int n = 1; n <= kAnzahl; ++n)
        Text(n, QString());
}

Tauschliste Formbriefe::Paare::Liste(bool fragebogen) const
{
    Tauschliste l;
    for (int n = 1; n <= kAnzahl; ++n)
        l << m_werte[n];
    // The list counts from 0, so index 3 is slot 4. Only the returned copy is renamed, and the
    // same Paare can still give the list of a letter afterwards.
    if (fragebogen)
        l[3].Platzhalter = QStringLiteral("@NAME_GAA@");
    return l;
}

// The result holds RTF control words and must be set with RTF, not Text. The first line is written
// even when empty; the other two only when filled.
QString Formbriefe::Firmenzeilen(const Partei &p)
{
    QString s = Daten(p.Firma);
    for (const QString &z : {p.Firma2, p.Firma3})
        if (!z.isEmpty())
            s += QStringLiteral("\\line ") + Daten(z);
    return s;
}

// Returns plain text. The salutation must match exactly: "Frau" with the title "Dr." gives "Sehr
// geehrte Frau Dr. " and the surname, while for "Eheleute" the title is left out. Anything else,
// an empty salutation included, falls through to the neutral greeting.
QString Formbriefe::Anrede_Brief(const Partei &p)
{
    const QString titel = p.Titel.isEmpty() ? QString() : p.Titel + QLatin1Char(' ');
    if (p.Anrede == QLatin1String("Frau"))
        return QStringLiteral("Sehr geehrte Frau ") + titel + p.Nachname + QLatin1Char(',');
    if (p.Anrede == QLatin1String("Herr"))
        return QStringLiteral("Sehr geehrter Herr ") + titel + p.Nachname + QLatin1Char(',');
    if (p.Anrede == QLatin1String("Eheleute"))
        return QStringLiteral("Sehr geehrte Frau ") + p.Nachname + QStringLiteral(", ")
               + QStringLiteral("sehr geehrter Herr ") + p.Nachname + QStringLiteral(", ");
    // any other salutation is greeted in the neutral form
    return kDamenHerren;
}

// Empty name lines are skipped so that they leave no gaps. Street and house number depend on the
// street, post code and place on the post code: without it the place is not written either. The
// extra line break before the post code sets it off by a blank line.
QString Formbriefe::Anschrift(const Behoerde &b)
{
    const QString zeile = QStringLiteral("\\line ");
    QString s;
    for (const QString &n : {b.Name1, b.Name2, b.Name3})
        if (!n.isEmpty())
            s += Daten(n) + zeile;
    if (!b.Strasse.isEmpty())
        s += Daten(b.Strasse) + QLatin1Char(' ') + Daten(b.Hausnummer) + zeile;
    if (!b.Postleitzahl.isEmpty())
        s += zeile + Daten(b.Postleitzahl) + QLatin1Char(' ') + Daten(b.Ort);
    return s;
}

// Sets each of the 45 slots in every branch, so no value of an earlier contract remains when the
// same Paare is filled again. A given authority address goes before the buyer, even if it is an
// empty text.
void Formbriefe::Brief(Paare &p, const Vertrag &v, const Briefkopf &k, const QDate &heute,
                       const std::optional<QString> &behoerde)
{
    if (behoerde) {
        // The whole address arrives as one RTF block in slot 1, so the slots for name, street and
        // place are emptied to keep the buyer out of the address.
        p.RTF(1, *behoerde);
        for (int n : {2, 3, 4})
            p.Text(n, QString());
        p.Text(13, kDamenHerren);
        p.Text(26, QString());
    } else if (v.Kaeufer) {
        const Partei &a = *v.Kaeufer;
        if (!a.Firma.isEmpty()) {
            p.RTF(1, Firmenzeilen(a));
            p.Text(2, QStringLiteral(" "));
        } else {
            // In an address German uses the inflected "Herrn"; the greeting built by Anrede_Brief
            // needs the uninflected form and therefore reads the party itself.
            p.Text(1, a.Anrede == QLatin1String("Herr") ? QStringLiteral("Herrn") : a.Anrede);
            p.Text(2, (a.Titel.isEmpty() ? QString() : a.Titel + QLatin1Char(' ')) + a.Vorname + QLatin1Char(' ')
                          + a.Nachname);
        }
        p.Text(3, Zusammen(a.Strasse, QStringLiteral(" "), a.Hausnummer));
        p.Text(4, Zusammen(a.Postleitzahl, QStringLiteral(" "), a.Ortsname));
        // The country stands before the place with its own separator, so without a country the
        // dash has to go as well.
        p.Text(26, a.Nation.isEmpty() ? QString() : a.Nation + QStringLiteral(" - "));
        p.Text(13, Anrede_Brief(a));
    } else {
        // a contract without a buyer: the address stays open
        for (int n : {1, 2, 3, 4, 26})
            p.Text(n, QString());
        p.Text(13, kDamenHerren);
    }
    p.Text(5, v.Vertragsdatum);
    p.Text(6, QString());
    p.Text(7, v.Reg_Nr + QLatin1Char('/') + v.Reg_Jahr);
    p.Text(8, QString());
    p.Text(9, k.Bearbeiter);
    p.Text(10, k.Telefon);
    p.Text(11, Datum(heute, k));
    p.Text(12, QLatin1Char('"') + v.Gr_Strasse + QLatin1Char(' ') + v.Gr_Hausnummer + QStringLiteral(", ")
                   + v.Gr_Postleitzahl + QLatin1Char(' ') + v.Gr_Ortsname + QLatin1Char('"'));
    // The reply date is three weeks after the letter's date. An invalid heute stays invalid
    // through addDays and leaves both dates empty.
    p.Text(14, Datum(heute.addDays(21), k));
    p.Text(15, k.Telefon);
    p.Text(16, k.Absender);
    // The letterhead blocks are finished RTF, already escaped by Briefkopf_Von, and are therefore
    // handed over as RTF.
    p.RTF(17, k.Name_GAA);
    p.RTF(18, k.Anschrift_Tel);
    p.RTF(19, k.EMail);
    p.Text(20, v.Gr_Strasse);
    p.Text(21, v.Gr_Hausnummer);
    p.Text(22, v.Gr_Postleitzahl);
    p.Text(23, v.Gr_Ortsname);
    p.Text(24, v.Urkundennr);
    p.Text(25, v.Notar_Amtsgericht);
    p.Text(27, v.Baujahr);
    p.Text(28, v.Gebaeudebezeichnung);
    // Four parcels of three slots each fill 29 to 40; i = 2, for example, fills 35, 36 and 37.
    // Missing parcels are written as empty texts so that no "##" stays in the table, and entries
    // after the fourth are ignored.
    for (int i = 0; i < 4; ++i) {
        const Flurstueck f = i < v.Groesste.size() ? v.Groesste.at(i) : Flurstueck {};
        p.Text(29 + 3 * i, f.Gemarkung);
        p.Text(30 + 3 * i, f.Flur);
        p.Text(31 + 3 * i, f.Nummer);
    }
    p.Text(41, v.Haupt.Gemarkung);
    p.Text(42, v.Haupt.Flur);
    p.Text(43, v.Haupt.Nummer);
    p.Text(44, v.GAA_Bezeichnung);
    p.Text(45, QString());
}

// The slot numbers mean something else here than in Brief: slot 1 is the registration number, not
// the address. Only slots 1 to 4 are set, the others keep what they held, and the list has to be
// fetched with Liste(true) for slot 4 to find its placeholder.
void Formbriefe::Fragebogen(Paare &p, const Vertrag &v, const Briefkopf &k)
{
    p.Text(1, v.Reg_Nr + QLatin1Char('/') + v.Reg_Jahr);
    p.Text(2, v.Gr_Strasse + QLatin1Char(' ') + v.Gr_Hausnummer + QStringLiteral(", ") + v.Gr_Postleitzahl
                  + QLatin1Char(' ') + v.Gr_Ortsname);
    p.Text(3, v.Vertragsdatum);
    p.RTF(4, k.Name_GAA); // the questionnaire's slot 4 is "@NAME_GAA@"
}

// Clearing has to come first, as it would wipe the slots set below. What remains is the
// letterhead, an open greeting and underscores to be filled in by hand.
void Formbriefe::Leerer_Brief(Paare &p, const Briefkopf &k)
{
    p.Leeren();
    p.Text(12, Unterstriche(40));
    p.Text(13, QStringLiteral("Sehr geehrte"));
    p.Text(14, Unterstriche(10));
    p.Text(15, Unterstriche(12));
    p.Text(16, k.Absender);
    p.RTF(17, k.Name_GAA);
    p.RTF(18, k.Anschrift_Tel);
    p.RTF(19, k.EMail);
}

// As with Fragebogen, slot 4 only reaches the letterhead's placeholder through Liste(true).
void Formbriefe::Leerer_Fragebogen(Paare &p, const Briefkopf &k)
{
    p.Leeren();
    p.Text(3, Unterstriche(10));
    p.RTF(4, k.Name_GAA);
}

// A null contract gives the blank form. The slots are numbered independently of those in Brief,
// and the result is ready for use without a Paare.
Tauschliste Formbriefe::Erklaerung(const Vertrag *v, const Briefkopf &k, const QDate &heute)
{
    // Index 0 is unused so that the indices match the placeholder numbers. The flags in roh mark
    // values that are already RTF.
    QString w[17];
    bool roh[17] = {};
    for (QString &s : w)
        s = QStringLiteral("##");
    // Clears everything first, then puts underscores for the parties, the contract date and the
    // deed number.
    if (!v) {
        for (QString &s : w)
            s.clear();
        w[10] = Unterstriche(12) + QStringLiteral("  /  ") + Unterstriche(12);
        w[11] = w[12] = Unterstriche(12);
    } else {
        if (v->Sonstiger) {
            const Partei &a = *v->Sonstiger;
            if (!a.Firma.isEmpty()) {
                w[1] = Firmenzeilen(a);
                roh[1] = true;
                // With a firm in slot 1, the person's salutation moves into the name line; without
                // one it has slot 1 to itself.
                w[2] = a.Anrede + QLatin1Char(' ') + a.Vorname + QLatin1Char(' ') + a.Nachname;
            } else {
                w[1] = a.Anrede;
                w[2] = a.Vorname + QLatin1Char(' ') + a.Nachname;
            }
            w[3] = a.Strasse + QLatin1Char(' ') + a.Hausnummer;
            w[4] = a.Postleitzahl + QLatin1Char(' ') + a.Ortsname;
        } else {
            for (int n : {1, 2, 3, 4})
                w[n].clear();
        }
        w[5] = QStringLiteral("Reg.-Nr.: ") + v->Reg_Nr + QLatin1Char('/') + v->Reg_Jahr;
        w[6] = Datum(heute, k);
        w[7] = w[13] = k.Bearbeiter;
        // Either name may be empty, but the separator is written regardless.
        w[10] = Name_Oder_Firma(v->Kaeufer) + QStringLiteral("  /  ") + Name_Oder_Firma(v->Verkaeufer);
        w[11] = v->Vertragsdatum;
        w[12] = v->Urkundennr;
    }
    // Set after the branches because the office's contact data belong on the blank form too, whose
    // values were cleared above.
    w[8] = k.Telefon;
    w[9] = k.EMail_Adresse;
    w[14] = k.Telefax;
    w[15] = k.Internet;
    Tauschliste l;
    for (int n = 1; n <= 16; ++n) {
        const QString platzhalter = QStringLiteral("@F%1@").arg(n);
        // Firmenzeilen has already escaped its parts and added "\line ", so that value goes in as
        // RTF; the others are raw data and go in as text.
        l << (roh[n] ? TauschObjekt::RTF(platzhalter, w[n]) : TauschObjekt::Text(platzhalter, w[n]));
    }
    return l;
}

} // namespace qz::documents
