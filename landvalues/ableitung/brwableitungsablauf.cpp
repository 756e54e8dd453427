/*
 * Turns a group's step counter into enabled buttons and tabs, and runs the SQL that must accompany
 * a change of that state. The functions are static and share no state beyond the constant tables
 * above them, so the caller passes the counter, the group and the database module on each call.
 * One table, baaVerwerfen, drives the discarding: Verwerfen reads it into tree flags and
 * statements, and Verwerfe_Ergebnisse sends those statements through baaAusfuehren, which the
 * renaming of zones uses too. The remaining functions pick captions, questions and help numbers
 * from the step or the sort mode.
 */
#include "landvalues/ableitung/brwableitungsablauf.h"

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QVariantMap>

namespace qz::brw {

namespace {

// The captions of the step buttons; the hint repeats the text after the number.
const char *const baaKnopftexte[kAnzahlSchritte + 1] = {
    "&1. Auswahl und Sortierung der Kaufpreise und BRW, die herangezogen werden sollen",
    "&2. Festlegung/Überprüfung der BRW-Definitionen (Vergleich mit dem Durchschnitt der Eigenschaften der "
    "Kaufpreise)",
    "&3. Anpassung der Kaufpreise und der Vorgänger-BRW an die allgemeinen Wertverhältnisse zum BRW-Stichtag und "
    "die Eigenschaften des BRW",
    "&4. Durchschnitt der angepassten Kaufpreise und der  angepassten Vorgänger-BRW und Vergleich der Ergebnisse",
    "&5. Festlegung des vorläufigen BRW",
    "&6. Übernahme der BRW in die BRW-Liste",
};
// Stands in for entry 3 of the table when Knopftext is called with Kaufpreise_bereinigt false; it
// speaks of the previous values only.
const char *const baaKnopftext3Angepasst = "&3. Anpassung der Vorgänger-BRW an die allgemeinen Wertverhältnisse zum "
                                           "BRW-Stichtag und die Eigenschaften des BRW";

// What running step N again discards: rows of the steps after it, step 5
// first; the deletes of steps 4 and 3 find their rows through the zone
// rows of the group, which the delete of step 2 removes after them.
struct baaVerwerfensstufe {
    // One more than schritt in each row, so running step N empties tree N itself as well as the
    // later ones; step 6 matches no row.
    int bis; // the rows go when N < bis
    int schritt; // the tree emptied (1 to 5)
    // Empty for step 5: its tree is cleared, but no table row is deleted for it.
    std::initializer_list<const char *> anweisungen;
};

// clang-format off
const baaVerwerfensstufe baaVerwerfen[] = {
    {6, 5, {}},
    {5, 4, {"DELETE FROM BRWABLEITUNGSCHRITT4BRW WHERE ID_BRWABLEITUNG IN (SELECT ID FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=:ID)",
            "DELETE FROM BRWABLEITUNGSCHRITT4VER WHERE ID_BRWABLEITUNG IN (SELECT ID FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=:ID)"}},
    {4, 3, {"DELETE FROM BRWABLEITUNGANPVERTRAG where ID_BRWABLEITUNG in (select ID FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=:ID)",
            "DELETE FROM BRWABLEITUNGANPBRW where ID_BRWABLEITUNG in (select ID FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=:ID)"}},
    {3, 2, {"DELETE FROM BRWABLEITUNG where ID_SUCHPROFILE=:ID"}},
    {2, 1, {"DELETE FROM SUCHERGEBNIS where ID_SUCHPROFILE=:ID", "DELETE FROM SUCHPROFILE where ID_SUCHPROFILE=:ID"}},
};
// clang-format on

void baaAusfuehren(TDM_Datenbanken &dm, const QString &sql, const QVariantMap &parameter)
{
    // Each call works on a query of its own, which is released on return; nothing here joins
    // several calls into one transaction.
    std::unique_ptr<data::Query> q = dm.Create_SQLQuery();
    q->sql().setText(sql);
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    q->execSQL();
}

// Sort mode 0 works with BRW numbers; any other value gets the wording for groups.
bool baaMitZonen(int sortierung)
{
    return sortierung == 0;
}

} // namespace

// With F = 3 this gives buttons 1 to 4, tabs 1 to 3 and Aktiver_Reiter = 2: the steps already run
// plus the next one. With F = 0 only button 1 is on, no tab shows and Aktiver_Reiter stays -1.
BRWSchrittfreigaben BRWAbleitungsablauf::Freigaben(bool Gruppen_Vorhanden, int F)
{
    BRWSchrittfreigaben f;
    f.Gruppe_Anlegen = true;
    f.Gruppe_Bearbeiten = Gruppen_Vorhanden;
    f.Gruppe_Loeschen = Gruppen_Vorhanden;
    // Leaves before F is read, because without a group the counter has no meaning; the defaults
    // keep the step buttons and tabs off.
    if (!Gruppen_Vorhanden)
        return f;
    f.Knopf[0] = true;
    for (int n = 1; n <= kAnzahlSchritte; ++n) {
        f.Knopf[static_cast<size_t>(n)] = F >= n;
        f.Reiter[static_cast<size_t>(n - 1)] = F >= n;
        // Overwritten on each pass, so the last step reached wins.
        if (F >= n)
            f.Aktiver_Reiter = n - 1;
    }
    f.Ausgeben = F > 0;
    return f;
}

// F > Schritt - 1 means F >= Schritt: with F = 3, steps 2 and 3 load and step 4 does not. Step 1
// is refused whatever the counter.
bool BRWAbleitungsablauf::Schritt_Laden(int Schritt, int F)
{
    return Schritt >= 2 && Schritt <= kAnzahlSchritte && F > Schritt - 1;
}

// Uses the same threshold as Schritt_Laden, so a step that has not run yet is not saved; F = 4
// saves steps 2 and 4.
bool BRWAbleitungsablauf::Schritt_Speichern(int Schritt, int F)
{
    return (Schritt == 2 || Schritt == 4 || Schritt == 5) && F > Schritt - 1;
}

// Step 3 flags trees 5, 4 and 3 and collects four statements; step 1 flags all five trees and
// collects seven; step 5 flags its own tree with no statement. The table order is kept, since
// later statements remove the rows that earlier ones search through.
BRWVerwerfen BRWAbleitungsablauf::Verwerfen(int Schritt)
{
    BRWVerwerfen v;
    for (const baaVerwerfensstufe &s : baaVerwerfen) {
        if (Schritt >= s.bis)
            continue;
        v.Leeren[static_cast<size_t>(s.schritt - 1)] = true;
        for (const char *a : s.anweisungen)
            v.Anweisungen << QString::fromLatin1(a);
    }
    return v;
}

// Touches the database only; clearing the trees flagged in Leeren is left to the caller. The last
// statement deletes profiles whose ID_SUCHPROFILE is the group, thus the rows below it and not the
// group's own row.
void BRWAbleitungsablauf::Verwerfe_Ergebnisse(TDM_Datenbanken &Datenbanken, int Gruppe, int Schritt)
{
    for (const QString &a : Verwerfen(Schritt).Anweisungen)
        baaAusfuehren(Datenbanken, a, {{QStringLiteral("ID"), Gruppe}});
}

QString BRWAbleitungsablauf::Meldung_Teilmarkt()
{
    return QStringLiteral("Ihre Auswahl enthält Verträge, bei denen der Teilmarkt nicht  \r\n\"unbebaute Grundstücke\" "
                          "ist.\r\nDie Ableitung der Bodenrichtwerte ist nur für diesen Teilmarkt \r\nmöglich.");
}

QString BRWAbleitungsablauf::Meldung_Objektarten()
{
    return QStringLiteral("Ihre Auswahl enthält Verträge mit verschiedenen Objektarten.\r\nDie Definition der "
                          "Grundinformationen ist nur für jeweils eine Objektart\r\nmöglich.");
}

// The list may repeat types: {1, 1} passes with Objektart 1, {1, 3} is refused for mixed types,
// and an empty list passes with 0.
BRWObjektartpruefung BRWAbleitungsablauf::Pruefe_Objektarten(const QList<int> &Objektarten)
{
    int bauland = 0, werdend = 0, landForst = 0, andere = 0;
    for (int a : Objektarten) {
        switch (a) {
        case 1: ++bauland; break;
        case 3: ++werdend; break;
        case 4: ++landForst; break;
        default: ++andere; break;
        }
    }
    BRWObjektartpruefung p;
    // Checked before the mix, so {1, 3, 2} reports the wrong submarket and not the different
    // types.
    if (andere > 0) {
        p.Ok = false;
        p.Meldung = Meldung_Teilmarkt();
        return p;
    }
    const int arten = (bauland > 0) + (werdend > 0) + (landForst > 0);
    if (arten > 1) {
        p.Ok = false;
        p.Meldung = Meldung_Objektarten();
        return p;
    }
    // At most one counter is above zero here, so the order of the tests does not matter.
    p.Objektart = bauland > 0 ? 1 : werdend > 0 ? 3 : landForst > 0 ? 4 : 0;
    return p;
}

// Old and new name are bound to separate parameters because the statement filters on the column it
// sets. Every profile of that name and type below the group is renamed.
void BRWAbleitungsablauf::Zone_Umbenennen(TDM_Datenbanken &Datenbanken, int Gruppe, int Gruppen_Art, const QString &Alt,
                                          const QString &Neu)
{
    baaAusfuehren(Datenbanken,
                  QStringLiteral("UPDATE SUCHPROFILE SET BEZEICHNUNG=:BEZEICHNUNG WHERE ID_SUCHPROFILE=:ID "
                                 "AND ART=:ART AND BEZEICHNUNG=:OLD_BEZEICHNUNG"),
                  {{QStringLiteral("BEZEICHNUNG"), Neu},
                   {QStringLiteral("ID"), Gruppe},
                   {QStringLiteral("ART"), Gruppen_Art + kArtZoneVersatz},
                   {QStringLiteral("OLD_BEZEICHNUNG"), Alt}});
}

// ORDER BY ID makes the result definite when a name occurs twice: the lowest ID is returned.
int BRWAbleitungsablauf::Zonenprofil(TDM_Datenbanken &Datenbanken, int Gruppe, int Gruppen_Art, const QString &Zone)
{
    std::unique_ptr<data::Query> q = Datenbanken.Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT ID FROM SUCHPROFILE WHERE BEZEICHNUNG=:BEZEICHNUNG AND ART=:ART "
                                    "AND ID_SUCHPROFILE=:ID ORDER BY ID"));
    q->paramByName(QStringLiteral("BEZEICHNUNG")).setValue(Zone);
    q->paramByName(QStringLiteral("ART")).setValue(Gruppen_Art + kArtZoneVersatz);
    q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    q->open();
    const int id = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    q->close();
    return id;
}

// Accepts 1 to 6 and returns an empty text otherwise; the table is counted from 0.
QString BRWAbleitungsablauf::Knopftext(int Schritt, bool Kaufpreise_bereinigt)
{
    if (Schritt < 1 || Schritt > kAnzahlSchritte + 1)
        return {};
    if (Schritt == 3 && !Kaufpreise_bereinigt)
        return QString::fromUtf8(baaKnopftext3Angepasst);
    return QString::fromUtf8(baaKnopftexte[Schritt - 1]);
}

// Cutting four characters turns "&5. Festlegung" into "Festlegung". This relies on single-digit
// step numbers and one blank after the dot.
QString BRWAbleitungsablauf::Knopfhinweis(int Schritt, bool Kaufpreise_bereinigt)
{
    // "&N. " comes off
    return Knopftext(Schritt, Kaufpreise_bereinigt).mid(4);
}

QString BRWAbleitungsablauf::Zonenknopf_Neu(int Sortierung)
{
    return baaMitZonen(Sortierung) ? QStringLiteral("&BRW-Nr. anlegen") : QStringLiteral("&Gruppe anlegen");
}

QString BRWAbleitungsablauf::Zonenknopf_Loeschen(int Sortierung)
{
    return baaMitZonen(Sortierung) ? QStringLiteral("BR&W-Nr. löschen") : QStringLiteral("&Gruppe löschen");
}

QString BRWAbleitungsablauf::Frage_Zone_Loeschen(int Sortierung, const QString &Zone)
{
    return (baaMitZonen(Sortierung) ? QStringLiteral("BRW-Nr. ") : QStringLiteral("Gruppe ")) + Zone
           + QStringLiteral(" wirklich löschen?");
}

QString BRWAbleitungsablauf::Meldung_Nur_Zone(int Sortierung)
{
    return baaMitZonen(Sortierung) ? QStringLiteral("Es kann nur eine BRW-Nr. gelöscht werden.")
                                   : QStringLiteral("Es kann nur eine Gruppe gelöscht werden.");
}

// Tab 0 gives 1301100 and tab 4 gives 1301500; a hidden page or an index outside 0 to 4 falls back
// to 1301000.
int BRWAbleitungsablauf::Hilfekontext(int Aktiver_Reiter, bool Sichtbar)
{
    if (!Sichtbar || Aktiver_Reiter < 0 || Aktiver_Reiter >= kAnzahlSchritte)
        return 1301000;
    return 1301100 + 100 * Aktiver_Reiter;
}

} // namespace qz::brw
