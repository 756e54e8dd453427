/*
 * Maps search kinds to their criteria dialog and caption through one table, and builds the SQL of
 * the kinds that run without a dialog as a list of text lines. Handed-over values are first
 * trimmed and matched against a pattern, so a refused line throws before any statement exists. The
 * builders then start from a shared head, append their tables, the committee join and their
 * conditions, and end with the common sort order. The statement handed over for kind 128 takes
 * only the select line and brings the rest itself. Nothing is run here, and the only lasting state
 * is constant.
 */
#include "search/engine/suchanweisungen.h"

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "search/criteria/suchkriterien.h"
#include "search/engine/trefferliste.h"

#include <QRegularExpression>

namespace qz::search {

namespace {

// Both ends of the range belong to it, so a single kind has von equal to bis. The ranges of the
// table must not overlap, as the first matching row wins.
struct SuchartBereich {
    Sucharten von;
    Sucharten bis;
    Suchformular formular;
    const char *beschriftung;
};

// One row per run of kinds with the same dialog and caption.
constexpr SuchartBereich kSucharten[] = {
    {Sucharten::Unbebautes_Bauland, Sucharten::Unbebautes_Bauland, Suchformular::Unbebaut,
     "Kaufpreisauskunft: unbebautes baureifes Land"},
    {Sucharten::Bebaute_Grundstuecke, Sucharten::Bebaute_Grundstuecke, Suchformular::BebGrdst,
     "Kaufpreisauskunft: bebaute Grundstücke"},
    {Sucharten::Werdendes_Bauland, Sucharten::Werdendes_Bauland, Suchformular::Werd_Baul,
     "Kaufpreisauskunft: werdendes Bauland"},
    {Sucharten::Land_Forst, Sucharten::Land_Forst, Suchformular::FlLandForst,
     "Kaufpreisauskunft: Objektart: land- und forstw. Flächen"},
    {Sucharten::Sonstige_Flaechen, Sucharten::Sonstige_Flaechen, Suchformular::FlLandForst,
     "Kaufpreisauskunft: Objektart: Sonstige Flächen"},
    {Sucharten::Wohnungseigentum, Sucharten::Wohnungseigentum, Suchformular::WTE,
     "Kaufpreisauskunft: Wohnungseigentum"},
    {Sucharten::Teileigentum, Sucharten::Teileigentum, Suchformular::WTE, "Kaufpreisauskunft: Teileigentum"},
    {Sucharten::Erbbaurecht_Unbebaut, Sucharten::Erbbaurecht_Bebaut, Suchformular::Erbbau,
     "Kaufpreisauskunft: Erbbaurecht"},
    {Sucharten::Erbbaugrundstueck_Unbebaut, Sucharten::Erbbaugrundstueck_Bebaut, Suchformular::Erbbau,
     "Kaufpreisauskunft: Erbbaugrundstück"},
    {Sucharten::Wohnungserbbaurecht_Unbebaut, Sucharten::Wohnungserbbaurecht_Unbebaut, Suchformular::WTE_EBR,
     "Kaufpreisauskunft: Wohnungserbbaurecht"},
    {Sucharten::Teileigentumserbbaurecht_Unbebaut, Sucharten::Teileigentumserbbaurecht_Unbebaut, Suchformular::WTE_EBR,
     "Kaufpreisauskunft: Teileigentumserbbaurecht"},
    {Sucharten::Wohnungserbbaurecht_Bebaut, Sucharten::Wohnungserbbaurecht_Bebaut, Suchformular::WTE_EBR,
     "Kaufpreisauskunft: Wohnungserbbaurecht"},
    {Sucharten::Teileigentumserbbaurecht_Bebaut, Sucharten::Teileigentumserbbaurecht_Bebaut, Suchformular::WTE_EBR,
     "Kaufpreisauskunft: Teileigentumserbbaurecht"},
    {Sucharten::Geschaeftsbuch, Sucharten::Geschaeftsbuch, Suchformular::Geschaeftsbuch,
     "Statistiken: Geschäftsbuch : Kaufpreiserfassung"},
    {Sucharten::SW_Sichtung, Sucharten::SW_Sichtung, Suchformular::SW_Sichtung,
     "gezielte Datensichtung (Sachwertfaktor)"},
    {Sucharten::SW_Auswahl, Sucharten::SW_Auswahl, Suchformular::SW_Auswahl, "gezielte Datenauswahl (Sachwertfaktor)"},
    {Sucharten::LZ_Sichtung, Sucharten::LZ_Sichtung, Suchformular::LZ_Sichtung,
     "gezielte Datensichtung (Liegenschaftszinssatz)"},
    {Sucharten::LZ_Auswahl, Sucharten::LZ_Mittel, Suchformular::LZ_Auswahl,
     "gezielte Datenauswahl (Liegenschaftszinssatz)"},
    {Sucharten::Bodenpreisindizes, Sucharten::Bodenpreisindizes, Suchformular::Bodenpreisindizes,
     "gezielte Datenauswahl (Bodenpreisindizes)"},
    {Sucharten::BRW_Ableitung, Sucharten::BRW_Ableitung, Suchformular::BRW_Ableitung,
     "gezielte Datenauswahl (Bodenrichtwerte)"},
    {Sucharten::Freie_Selektion, Sucharten::FS_GMB, Suchformular::FreieSelektion, "freie Selektion"},
    {Sucharten::Vertrags_IDs_Eingrenzen, Sucharten::Vertrags_IDs_Eingrenzen, Suchformular::FreieSelektion, ""},
};

// Walks the table from the top; 124, for example, falls into the row 123 to 124 and gets the
// dialog LZ_Auswahl. The pointer refers to the constant table, so callers neither free it nor have
// to copy the row.
const SuchartBereich *Suchart_Finden(int suchart)
{
    for (const SuchartBereich &b : kSucharten)
        if (Im_Bereich(suchart, b.von, b.bis))
            return &b;
    // Kinds without a row, such as 128 or 220, and unknown numbers end here, so callers must test
    // for null.
    return nullptr;
}

const QString kOrderBy = QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR");
// What a list without any usable line selects: nothing.
const QString kKeinVertrag = QStringLiteral("AND (VERTRAGSDATEN.ID=0)");

// The second entry ends with a comma, so the next entry a caller appends must be a table. The
// caller must also add Suche_Where, or each contract would be paired with every committee row.
QStringList Kopf()
{
    // DISTINCT keeps a contract with several matching parcels to one row, since no parcel column
    // is selected.
    return {QStringLiteral("SELECT DISTINCT ") + qz::search::Trefferliste::Suche_Felder() + QStringLiteral(" FROM"),
            qz::search::Trefferliste::Suche_Tabellen()};
}

// The head over the contracts, their land-register entries and parcels.
QStringList Kopf_Flurstuecke()
{
    // These are inner joins: a contract without a land-register entry, or whose entries have no
    // parcel, cannot be found through this head.
    return Kopf() << QStringLiteral("VERTRAGSDATEN,") << QStringLiteral("GRUNDBUCH,") << QStringLiteral("FLURSTUECKE")
                  << qz::search::Trefferliste::Suche_Where()
                  << QStringLiteral("AND VERTRAGSDATEN.ID=GRUNDBUCH.ID_VERTRAGSDATEN")
                  << QStringLiteral("AND GRUNDBUCH.ID=FLURSTUECKE.ID_GRUNDBUCH");
}

[[noreturn]] void Zeile_Ablehnen(const QString &zeile, const QString &erwartet)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the refused line stays
    // as it is. Long lines are cut to 60 characters for the message.
    throw qz::Exception(
        QStringLiteral("Die übergebene Zeile \"%1\" ist %2 und wird nicht gesucht.").arg(zeile.left(60), erwartet));
}

// A match anywhere in the text is enough here, so each pattern must carry its own ^ and $ to cover
// the whole value.
bool Passt(const QString &text, const QRegularExpression &muster)
{
    return muster.match(text).hasMatch();
}

// Nine digits at most, so the largest value, 999999999, still fits an int and the later toInt
// cannot overflow. Signs and decimals are refused.
const QRegularExpression &Ganzzahl()
{
    static const QRegularExpression muster(QStringLiteral("^[0-9]{1,9}$"));
    return muster;
}

// The lines that are not empty after trimming, each checked against the
// pattern.
QStringList Gepruefte_Zeilen(const QStringList &zeilen, const QRegularExpression &muster, const QString &erwartet)
{
    QStringList ergebnis;
    for (const QString &z : zeilen) {
        const QString t = z.trimmed();
        // Blank lines must go before the check: the patterns ask for at least one character and
        // would refuse them.
        if (t.isEmpty())
            continue;
        // One unfitting line ends the whole search instead of being dropped silently from the
        // result.
        if (!Passt(t, muster))
            Zeile_Ablehnen(t, erwartet);
        ergebnis << t;
    }
    return ergebnis;
}

// "AND (", per value "(" or "OR (", the comparison, ")", then ")"; without
// values the predicate that selects nothing.
void Alternativen_Anhaengen(QStringList &sql, const QStringList &werte, const QString &vergleich)
{
    // Leaving the condition out would select every contract, and an empty pair of brackets would
    // not be valid SQL.
    if (werte.isEmpty()) {
        sql << kKeinVertrag;
        return;
    }
    // The outer brackets keep the OR terms together, as AND binds tighter. Two values a and b give
    // AND ( (a) OR (b) ).
    sql << QStringLiteral("AND (");
    for (qsizetype i = 0; i < werte.size(); ++i)
        sql << (i == 0 ? QStringLiteral("(") : QStringLiteral("OR (")) << vergleich.arg(SQL_Text_Literal(werte[i]))
            << QStringLiteral(")");
    sql << QStringLiteral(")");
}

// The condition of one parcel part: the value as text literal (the Flur
// too: a text column compared with a number would fail on any row whose
// Flur is not a number), or the empty field.
QString Flurstueck_Teil(const QString &feld, const QString &wert, bool als_zahl)
{
    const QString spalte = QStringLiteral("FLURSTUECKE.") + feld;
    // The flag als_zahl matters only for an empty part: with it only NULL counts as empty, without
    // it the empty text does too. The condition is never dropped, so a missing part does not widen
    // the search.
    if (wert.isEmpty())
        return als_zahl ? QStringLiteral("AND (%1 IS NULL)").arg(spalte)
                        : QStringLiteral("AND ((%1=\"\") OR (%1 IS NULL))").arg(spalte);
    return QStringLiteral("AND ") + spalte + QLatin1Char('=') + SQL_Text_Literal(wert);
}

} // namespace

Suchformular Suchformular_der_Suchart(int Suchart)
{
    const SuchartBereich *b = Suchart_Finden(Suchart);
    return b ? b->formular : Suchformular::Keins;
}

Suchformular Suchformular_Ermitteln(int Suchart)
{
    // The table does hold a dialog for 101, so this exception has to come before the lookup.
    return Suchart == Sucharten::Geschaeftsbuch ? Suchformular::Keins : Suchformular_der_Suchart(Suchart);
}

QString Suchart_Beschriftung(int Suchart)
{
    const SuchartBereich *b = Suchart_Finden(Suchart);
    // The captions are stored as UTF-8 bytes; read as Latin-1, each umlaut would turn into two
    // characters.
    return b ? QString::fromUtf8(b->beschriftung) : QString();
}

bool Suchart_Ohne_Dialog(int Suchart)
{
    // This is not the reverse of finding a dialog: kind 0 has none, yet answers false here. 224
    // lies outside the range because it has a dialog row.
    return Suchart == Sucharten::GMB_Anweisung || Im_Bereich(Suchart, Sucharten::Flurstueck, Sucharten::Registernummern)
           || Suchart == Sucharten::SQL_Profil;
}

QStringList Anweisung_Flurstueck(const QStringList &Teile)
{
    // The position decides the meaning of a part, so empty parts must be handed over too. The
    // check also guards the indexing below.
    if (Teile.size() != 4)
        throw qz::Exception(QStringLiteral("Das Flurstück muss mit Gemarkung, Flur, Zähler und Nenner übergeben "
                                           "werden."));
    // With Unicode properties \w also takes umlauts, so "Möhringen" passes.
    static const QRegularExpression gemarkung(QStringLiteral("^[\\w .\\-/()]{1,50}$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QString g = Teile[0].trimmed(), flur = Teile[1].trimmed(), zaehler = Teile[2].trimmed(),
                  nenner = Teile[3].trimmed();
    if (!g.isEmpty() && !Passt(g, gemarkung))
        Zeile_Ablehnen(g, QStringLiteral("keine Gemarkung"));
    if (!flur.isEmpty() && !Passt(flur, Ganzzahl()))
        Zeile_Ablehnen(flur, QStringLiteral("keine Flurnummer"));
    for (const QString &n : {zaehler, nenner})
        if (!n.isEmpty() && !Passt(n, Ganzzahl()))
            Zeile_Ablehnen(n, QStringLiteral("keine Flurstücksnummer"));
    QStringList sql = Kopf_Flurstuecke();
    // All four conditions must hold. Numerator 12 with an empty denominator finds parcel 12 but
    // not 12/3.
    sql << Flurstueck_Teil(QStringLiteral("GEMARKUNG"), g, false) << Flurstueck_Teil(QStringLiteral("FLUR"), flur, true)
        << Flurstueck_Teil(QStringLiteral("FLURSTUCK_1"), zaehler, false)
        << Flurstueck_Teil(QStringLiteral("FLURSTUCK_2"), nenner, false) << kOrderBy;
    return sql;
}

QStringList Anweisung_GIS_Infotexte(const QStringList &Zeilen)
{
    static const QRegularExpression infotext(QStringLiteral("^[0-9A-Za-z .\\-/_]{1,21}$"));
    const QStringList werte = Gepruefte_Zeilen(Zeilen, infotext, QStringLiteral("kein GIS-Infotext"));
    QStringList sql = Kopf_Flurstuecke();
    Alternativen_Anhaengen(sql, werte, QStringLiteral("  (FLURSTUECKE.GIS_INFOTEXT=%1)"));
    sql << kOrderBy;
    return sql;
}

QStringList Anweisung_Vertrags_IDs(const QStringList &Zeilen, bool *Ohne_Schluessel)
{
    const QStringList ids = Gepruefte_Zeilen(Zeilen, Ganzzahl(), QStringLiteral("keine Vertragsnummer"));
    // Set only after all lines have passed; when a line is refused, the caller's variable keeps
    // its old value.
    if (Ohne_Schluessel)
        *Ohne_Schluessel = ids.isEmpty();
    QStringList sql = Kopf();
    sql << QStringLiteral("VERTRAGSDATEN") << qz::search::Trefferliste::Suche_Where() << QStringLiteral("AND (");
    // The bracket is already open at this point, so this entry carries the closing one itself.
    if (ids.isEmpty())
        sql << QStringLiteral("  VERTRAGSDATEN.ID=0)");
    else {
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (i > 0)
                sql << QStringLiteral("OR ");
            // Going through int drops leading zeros: "007" becomes ID=7, written as a number and
            // not as a text literal.
            sql << QStringLiteral("  (VERTRAGSDATEN.ID=") + QString::number(ids[i].toInt()) + QLatin1Char(')');
        }
        sql << QStringLiteral(")");
    }
    sql << kOrderBy;
    return sql;
}

QStringList Anweisung_Registernummern(const QStringList &Zeilen)
{
    // The last four digits must be the year: "122023" is register number 12 of 2023.
    static const QRegularExpression registernummer(QStringLiteral("^[0-9A-Za-z.\\-/]{1,20}[0-9]{4}$"));
    const QStringList werte = Gepruefte_Zeilen(Zeilen, registernummer, QStringLiteral("keine Registernummer"));
    QStringList sql = Kopf();
    sql << QStringLiteral("VERTRAGSDATEN") << qz::search::Trefferliste::Suche_Where();
    // The database joins number and year before comparing, so the handed-over text need not be
    // split.
    Alternativen_Anhaengen(sql, werte, QStringLiteral("  ((VERTRAGSDATEN.REG_NR_STR || VERTRAGSDATEN.REG_JAHR)=%1)"));
    sql << kOrderBy;
    return sql;
}

QStringList Anweisung_SQL_Uebernehmen(const QStringList &SQL_Liste)
{
    const QString text = SQL_Liste.join(QStringLiteral("\r\n"));
    if (text.trimmed().isEmpty())
        throw qz::Exception(Meldung_Kein_SQL());
    // The select line reads N_GUTACHTERAUSSCHUSSKENNUNG.BEZ, so the handed-over text must supply a
    // table of that name besides VERTRAGSDATEN. No sort order is added.
    return {Kopf().first(), text};
}

QStringList Anweisung_SQL_Profil(const QStringList &From_Zeilen, const QStringList &Where_Zeilen)
{
    QStringList sql = Kopf();
    sql << QStringLiteral("VERTRAGSDATEN");
    for (const QString &z : From_Zeilen)
        if (!z.trimmed().isEmpty())
            sql << z.trimmed();
    // The WHERE stands here already, so stored conditions can only continue it. With both lists
    // empty the statement selects all contracts.
    sql << qz::search::Trefferliste::Suche_Where();
    for (const QString &z : Where_Zeilen)
        if (!z.trimmed().isEmpty())
            sql << z.trimmed();
    sql << kOrderBy;
    return sql;
}

QString Meldung_Keine_Vertraege()
{
    return QStringLiteral("Es konnten keine passenden Verträge in Quendra gefunden werden.");
}

// Also the text of the exception that Anweisung_SQL_Uebernehmen throws for blank input.
QString Meldung_Kein_SQL()
{
    return QStringLiteral("Es wurde keine SQL-Anweisung an das Modul übertragen.");
}

QString Meldung_Kein_SQL_Profil()
{
    return QStringLiteral("Es wurde kein zu öffnendes Suchprofil eingetragen.");
}

// For a profile that was named but not found; Meldung_Kein_SQL_Profil covers the case that none
// was named.
QString Meldung_SQL_Profil_Fehlt()
{
    return QStringLiteral("Das zu öffnende Suchprofil konnte nicht gefunden werden.");
}

} // namespace qz::search
