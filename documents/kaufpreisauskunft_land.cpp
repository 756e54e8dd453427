/*
 * Produces the table rows of three kinds of land and bundles each kind into a description that a
 * common routine turns into a document. Such a description joins an object type, a template
 * prefix, the criteria fields, a row function and a summary function. The row functions string
 * together shared cell builders and a few cells of their own, in the order of the template's
 * columns, and hand the run state to those builders. The summary reads its totals from that state,
 * so it is only meaningful after the last row.
 */
#include "documents/kaufpreisauskunft_land.h"

#include "core/calcrout.h"
#include "documents/kaufpreisauskunft_rahmen.h"
#include "documents/kaufpreistexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"

namespace qz::documents {

namespace kpl {

using Z = Kaufpreisauskunft_Zellen;
using F = Kriterienfeld;

// The criteria fields of the search forms, "@SK01@" onwards.
const QList<Kriterienfeld> kKriterienUBBL = {{},
                                             {F::Text, "QZ_SearchEdit1"},
                                             {F::Text, "SE_Plz"},
                                             {F::Text, "SE_Strasse"},
                                             {F::Text, "SE_Art_Baul_Nutz"},
                                             {F::Text, "Edit12"},
                                             {F::Text, "Edit18", "", " m²"},
                                             {F::Text, "SE_BauweiseTyp"},
                                             {F::Text, "QZ_SearchEdit3"},
                                             {F::Text, "SE_Vertragsdatum"},
                                             {F::Text, "SE_Gemarkung"}};
// The empty first entry takes index 0, so that an entry's index equals its placeholder number. The
// order belongs to the template: "Edit18" is number 5 here but number 6 in the list above, so
// inserting an entry renumbers all that follow.
const QList<Kriterienfeld> kKriterienWBL = {{},
                                            {F::Text, "QZ_SearchEdit1"},
                                            {F::Text, "SE_Plz"},
                                            {F::Text, "SE_Strasse"},
                                            {F::Text, "SE_Vertragsdatum"},
                                            {F::Text, "Edit18", "", " m²"},
                                            {F::Text, "QZ_SearchEdit4"},
                                            {F::Text, "Edit12"},
                                            {F::Koordinate, "Ed_EntfX", "Ed_EntfY"},
                                            {F::Text, "QZ_SearchEdit3"},
                                            {F::Text, "SE_Gemarkung"}};
// An entry with two form fields still takes a single number: the two use fields share number 4,
// and "SE_Nutzungsart" follows as number 5.
const QList<Kriterienfeld> kKriterienLF = {{},
                                           {F::Text, "SE_Ort"},
                                           {F::Text, "SE_Plz"},
                                           {F::Text, "SE_Gemarkung"},
                                           {F::Nutzung, "SE_NutzungA", "SE_NutzungB"},
                                           {F::Text, "SE_Nutzungsart"},
                                           {F::Text, "SE_Flaeche", "", " m²"},
                                           {F::Text, "SE_AZ"},
                                           {F::Text, "SE_Besonderheiten"},
                                           {F::Text, "SE_Vertragsdatum"},
                                           {F::Text, "SE_GZ"},
                                           {F::Text, "SE_Lage"},
                                           {F::Text, "SE_BRWNr"}};

// The cells put together by hand in this file open with kMitte and close with kZelle; a missing
// end mark would merge two columns.
const QString kZelle = QStringLiteral("\\cell ");
const QString kZeile = QStringLiteral("\\line ");
const QString kMitte = QStringLiteral("\\qc ");

// Null stands for three cases alike: no row, no such column, or no value in it. Callers therefore
// need a single pointer test before they read.
const data::Field *wert(TDM_Text &text, const char *abfrage, const char *name)
{
    data::Query *q = Kaufpreistexte::Erste_Zeile(text, abfrage);
    const data::Field *f = q ? q->findField(QString::fromLatin1(name)) : nullptr;
    return f && !f->isNull() ? f : nullptr;
}

// All three row functions read from this one query, also for developing and agricultural land,
// whatever its name suggests.
const data::Field *land(TDM_Text &text, const char *name)
{
    return wert(text, "IBQuery_UnbebautesBaureifesLand", name);
}

QString anzeige(const data::Field *f)
{
    return f ? RTF_Text(f->displayText()) : QString();
}

// Translates the code stored in a field into its designation through the lookup callback, with
// liste naming the list to search. Without a value or without a callback the result is empty,
// which callers show as "--" or leave out.
QString bez(TDM_Text &text, const Z::Bez &b, const char *liste, const char *name)
{
    const data::Field *f = land(text, name);
    return f && b ? b(QString::fromLatin1(liste), f->asInteger()) : QString();
}

// The summary and list pairs of the land documents.
Tauschliste zusammenfassung(const Z::Stand &stand)
{
    // At least 1, so that a run without rows does not divide by zero. As a double it also keeps
    // the fraction: a sum of 301 over 2 rows gives 150.5.
    const double n = qMax(stand.Zeilen, 1);
    const QString schnitt_kp =
        Kaufpreisauskunft_Mittel(stand.Summe_Preis, stand.Zeilen, QStringLiteral(" \\u8364?\\line "))
        + Kaufpreistexte::Zahltext(static_cast<double>(Runden(2, stand.Summe_Bereinigt_QM / n)), 2)
        + QStringLiteral(" \\u8364?/m\\u178?");
    return {TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_KP@"), schnitt_kp),
            TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_FL@"),
                              Kaufpreisauskunft_Mittel(stand.Summe_Flaeche, stand.Zeilen, QStringLiteral(" m\\u178?"))),
            TauschObjekt::RTF(QStringLiteral("@B_LFDNR@"), QString()),
            TauschObjekt::RTF(QStringLiteral("@B_BEZEICHNUNG@"), QString())};
}

// The three row functions have the same signature, so the type of one serves for all. A row
// function with other parameters would not fit here.
Kaufpreisauskunft_Art landart(int objektart, const char *vorlage, const QList<Kriterienfeld> &kriterien,
                              decltype(&Kaufpreisauskunft_Land::Zeile_UBBL) zeile, TTexterzeugung &t,
                              const Kaufpreisauskunft_Land::Quellen &q)
{
    Kaufpreisauskunft_Art a;
    a.Objektart = objektart;
    a.Vorlage = QString::fromLatin1(vorlage);
    a.Kriterien = kriterien;
    // Read once at this point, so the variant has to be set in t before the document is requested;
    // a later change does not reach the rows.
    const int variante = t.Dokumentvariante;
    const Z::Bez b = q.Bez;
    // Captures copies of the function pointer, the variant and the lookup, because the closure is
    // called after this function has returned and should not depend on its reference parameters.
    a.Zeile = [zeile, variante, b](TDM_Text &text, Z::Stand &stand) { return zeile(text, stand, variante, b); };
    a.Zusammenfassung = &zusammenfassung;
    return a;
}

} // namespace kpl

QString Kaufpreisauskunft_Land::Zeile_UBBL(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                                           const Kaufpreisauskunft_Zellen::Bez &bez)
{
    using namespace kpl;
    const data::Field *flaeche = wert(text, "IBQuery_Vertragsdaten", "GR_GESAMTFLAECHE");
    // True when an adjusted price exists and the total area is not exactly 0. A contract without a
    // stored area passes too: a missing area gives true, a stored 0 gives false.
    const bool zeigen = land(text, "KAUFPREIS_BEREINIGT") && !(flaeche && flaeche->asFloat() == 0);
    // the right edges of the columns in twips (portrait A4), as in the
    // templates' header row: a four-digit registration and each heading word
    // on one line
    QString s =
        Kaufpreisauskunft_Zeilenanfang({900, 2070, 3220, 4110, 4760, 5400, 6200, 6800, 7550, 8710, 9920}, false);
    // One part is appended for each of the eleven edges above. Adding, dropping or moving a part
    // means changing the edges and the template's header row as well.
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, true, zeigen);
    s += Z::Flaeche(text, stand);
    s += Z::Erschliessungsbeitrag(text);
    s += Z::Mass_Baul_Nutzung(text, bez);
    s += Z::Lage_Relativ(text);
    s += Z::Himmelsrichtung(text);
    s += Z::Bodenrichtwert(text, bez);
    s += Z::Besonderheiten(text, stand, false);
    return s + Kaufpreisauskunft_Zeilenende(false);
}

// Cuts from behind the last opening bracket up to the last character, which is taken to be the
// closing bracket without a check. In "Bauerwartungsland (BE)" the bracket is at index 18 of 22
// characters, so 22 - 18 - 2 = 2 characters remain, "BE". The designation must therefore end with
// its bracket; text after it would spoil the result.
QString Kaufpreisauskunft_Land::Klammerkuerzel(const QString &bezeichnung)
{
    const qsizetype p = bezeichnung.lastIndexOf(QLatin1Char('('));
    if (p < 0)
        return QStringLiteral("--");
    return bezeichnung.mid(p + 1, bezeichnung.size() - p - 2);
}

// Follows the same scheme as the row for building land, with the stage of development, waiting
// time and risks in place of relative location and orientation, and a further column for the two
// factors.
QString Kaufpreisauskunft_Land::Zeile_WBL(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                                          const Kaufpreisauskunft_Zellen::Bez &bez)
{
    using namespace kpl;
    const data::Field *flaeche = wert(text, "IBQuery_Vertragsdaten", "GR_GESAMTFLAECHE");
    const bool zeigen = land(text, "KAUFPREIS_BEREINIGT") && !(flaeche && flaeche->asFloat() == 0);
    // Thirteen edges for the thirteen parts below. The flag at the end is the same one that goes
    // to Kaufpreisauskunft_Zeilenende; the two calls have to agree.
    QString s = Kaufpreisauskunft_Zeilenanfang(
        {620, 1570, 2600, 3350, 3830, 4310, 4790, 5270, 5680, 6360, 7520, 8140, 9920}, true);
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, true, zeigen);
    s += Z::Flaeche(text, stand);
    // The qualified name is needed because the parameter bez hides the function of the same name.
    const QString stufe = kpl::bez(text, bez, "N_WERDBAUL_ENTWSTUFE", "WBAUL_ENTWICKLUNGSSTUFE");
    s += kMitte + (stufe.isEmpty() ? QStringLiteral("--") : RTF_Text(Klammerkuerzel(stufe))) + kZelle;
    s += kMitte + anzeige(land(text, "WBAUL_WARTEZEIT")) + kZelle;
    s += kMitte + anzeige(land(text, "WBAUL_RISIKEN")) + kZelle;
    s += Z::Erschliessungsbeitrag(text);
    s += Z::Mass_Baul_Nutzung(text, bez);
    s += Z::Bodenrichtwert(text, bez);
    // the two factors stand side by side
    const data::Field *lage = land(text, "BRW_LAGE_VG_BRW");
    const data::Field *mass = land(text, "BRW_MASS_FAKT");
    s += kMitte + (lage ? Formatiere_Dezimalwert(lage->asFloat()) : QString())
         + Formatiere_Dezimalwert(mass ? mass->asFloat() : 0.0) + kZelle;
    s += Z::Besonderheiten(text, stand, false);
    return s + Kaufpreisauskunft_Zeilenende(true);
}

// Differs from the other two rows in its fixed arguments: the address does not depend on the
// document variant, and the last argument for the price is true without a look at the adjusted
// price or the area.
QString Kaufpreisauskunft_Land::Zeile_LF(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                                         const Kaufpreisauskunft_Zellen::Bez &bez)
{
    using namespace kpl;
    QString s = Kaufpreisauskunft_Zeilenanfang({620, 1640, 2800, 3630, 4100, 4510, 4990, 5810, 7050, 8340, 9920}, true);
    s += Z::Registrierung(text);
    s += Z::Adresse(text, false);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, true, true);
    s += Z::Flaeche(text, stand);
    const data::Field *bonitaet = wert(text, "IBQuery_Vertragsdaten", "BONITAET");
    s += kMitte + (bonitaet ? Kaufpreistexte::Ganzzahltext(bonitaet->asFloat()) : QStringLiteral("--")) + kZelle;
    // the kind of farming in short forms
    static const std::pair<const char *, const char *> kErwerb[] = {
        {"im Haupterwerb", "HE"}, {"im Nebenerwerb", "NE"}, {"nicht erwerbsmäßig (Hobby)", "ne"}};
    // The short forms are case-sensitive: "NE" and "ne" in the table above mean different things,
    // so the text must not be changed to capitals later.
    static const std::pair<const char *, const char *> kBetrieb[] = {{"rein land- und/oder forstwirtschaftlich", "l/f"},
                                                                     {"außeragrarisch", "aa"}};
    // The table parameter is generic because the two arrays differ in length. The long forms are
    // read as UTF-8, since some contain umlauts or a sharp s. A designation outside the table
    // gives an empty text.
    auto kurz = [](const QString &t, const auto &tabelle) {
        for (const auto &[lang, k] : tabelle)
            if (t == QString::fromUtf8(lang))
                return QString::fromLatin1(k);
        return QString();
    };
    s += kMitte;
    // "im Haupterwerb" together with "außeragrarisch" becomes "HE, aa" in one cell.
    const QString a = kpl::bez(text, bez, "N_NUTZUNG_A", "NUTZUNG_A");
    if (!a.isEmpty())
        s += kurz(a, kErwerb) + QStringLiteral(", ");
    const QString b = kpl::bez(text, bez, "N_NUTZUNG_B", "NUTZUNG_B");
    if (!b.isEmpty())
        s += kurz(b, kBetrieb);
    s += kZelle;
    const QString ueberwiegend = anzeige(land(text, "UEBERW_NUTZUNGSART"));
    s += kMitte + (ueberwiegend.isEmpty() ? QStringLiteral("--") : ueberwiegend) + kZelle;
    // the standard value of agricultural land
    auto oder = [&](const data::Field *f, const QString &t) { return (f ? t : QStringLiteral("--")) + kZeile; };
    // This cell has five lines: value, kind, index number, area and reference date. A missing item
    // is replaced by "--" rather than skipped, so each line keeps its place from row to row.
    const data::Field *br = land(text, "BR_WERT");
    s += kMitte + oder(br, anzeige(br) + QStringLiteral(" \\u8364?/m\\u178?"));
    const QString art = kpl::bez(text, bez, "N_ART_BAUL_NUTZ", "BR_ART");
    s += (art.isEmpty() ? QStringLiteral("--") : RTF_Text(art)) + kZeile;
    const data::Field *zahl = land(text, "BR_WERTZAHL");
    // The text argument is evaluated before oder looks at the field, so the null test has to be
    // repeated here. The other calls need none, because anzeige accepts null. The number is
    // rounded to one decimal, 62.34 to 62.3.
    s += oder(zahl, zahl ? Z::Allgemein(static_cast<double>(Runden(1, zahl->asFloat()))) : QString());
    const data::Field *fl = land(text, "BR_FLAECHE");
    s += oder(fl, anzeige(fl) + QStringLiteral(" m\\u178?"));
    const data::Field *tag = land(text, "BR_STICHTAG");
    s += oder(tag, anzeige(tag)) + kZelle;
    s += Z::Bodenrichtwert(text, bez);
    s += Z::Besonderheiten(text, stand, true);
    return s + Kaufpreisauskunft_Zeilenende(true);
}

QString Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                          const QString &dialogpfad)
{
    using namespace kpl;
    // Object type, template prefix, criteria and row function have to be exchanged together: a row
    // function from another kind of land would bring a different set of columns into the template.
    return Kaufpreisauskunft_Erzeugen(t, q, einzeldokumente, dialogpfad,
                                      landart(1, "KP-Auskunft_UBBL_", kKriterienUBBL, &Zeile_UBBL, t, q));
}

QString Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_WBL(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                         const QString &dialogpfad)
{
    using namespace kpl;
    // Object type 3, with the row of thirteen columns and its own numbering of the criteria.
    return Kaufpreisauskunft_Erzeugen(t, q, einzeldokumente, dialogpfad,
                                      landart(3, "KP-Auskunft_WBL_", kKriterienWBL, &Zeile_WBL, t, q));
}

QString Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_FlLandForst(TTexterzeugung &t, const Quellen &q,
                                                                 bool einzeldokumente, const QString &dialogpfad)
{
    using namespace kpl;
    // Object type 4; its criteria list runs to number 12, two more than the other two lists.
    return Kaufpreisauskunft_Erzeugen(t, q, einzeldokumente, dialogpfad,
                                      landart(4, "KP-Auskunft_LF_", kKriterienLF, &Zeile_LF, t, q));
}

} // namespace qz::documents
