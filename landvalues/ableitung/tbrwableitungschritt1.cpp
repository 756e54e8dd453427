/*
 * Builds and keeps the two-level tree of step 1, with zones or groups on top and their sales
 * beneath. The tree is filled either from a search result, grouped by the chosen key field, or
 * from a stored derivation; both ways place sales through Finde_Zone, which finds or creates the
 * top node. The look-back then thins out the sales year by year, and saving writes each zone with
 * its list of sales. Sortierung, Objektart, Stichtag and the look-back settings steer these steps
 * and must be set before them. Questions and progress go through the optional callbacks in
 * Rueckmeldung.
 */
#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwsortierung.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/sqlconnection.h"
#include "platform/text/dateformat.h"

namespace qz::brw {

namespace {

// The texts are UTF-8 literals and need fromUtf8 because of their umlauts.
struct LeergruppenFrage {
    const char *titel;
    const char *frage;
};

// the question for the name of the sales without a grouping key, by key
constexpr LeergruppenFrage kLeergruppen[] = {
    {"Bodenpreisindex-Gebiet",
     "Neues \"Bodenpreisindex-Gebiet\" für selektierte Kauffälle, zu denen in dem Feld kein Eintrag vorgenommen "
     "wurde:"},
    {"freies numerisches Feld 8",
     "Neue Bezeichnung für \"freies numerisches Feld 8\" für selektierte Kauffälle, zu denen in dem Feld kein "
     "Eintrag vorgenommen wurde:"},
    {"keine weitere Sortierung", "Bezeichnung der Gruppe:"},
};

// A further key's name when the clerk cancels its question.
const QString kOhneEintrag = QStringLiteral("ohne Eintrag");

// The second trim is needed because the cut can end on a blank: "Gewerbegebiet Mitte Nord" is cut
// after the blank behind "Mitte" and becomes "Gewerbegebiet Mitte". Keys that agree in their first
// 20 characters share one zone.
QString zonenname(const QString &schluessel)
{
    return schluessel.trimmed().left(20).trimmed();
}

} // namespace

TBRWAbleitungSchritt1::TBRWAbleitungSchritt1(BRWAbleitungsbaum &Baum, TDM_Bodenrichtwertableitung &Ableitung,
                                             TDM_Datenbanken &Datenbanken)
    : m_baum(Baum)
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
{
    // The lambda holds this object's address, so the destructor has to take it out of the tree
    // again.
    m_baum.Setze_Textgeber([this](const BRWKnoten &k, int Spalte) { return Baum_GetText(k, Spalte); });
}

TBRWAbleitungSchritt1::~TBRWAbleitungSchritt1()
{
    m_baum.Setze_Textgeber(nullptr);
}

// Restores the defaults of the look-back and the sorting. Clearing Leergruppe makes the next blank
// key ask for a name again; Objektart and Stichtag are not touched.
void TBRWAbleitungSchritt1::Zuruecksetzen()
{
    Kaufpreise_bereinigt = true;
    Rueckschau_RegJahr = false;
    Rueckschau_BRW = 4;
    Rueckschau_KP = 4;
    Mindestanzahl = 8;
    Sortierung = 0;
    Leergruppe.clear();
}

// A null or closed dataset yields an empty list and so ends in the message of the overload below.
void TBRWAbleitungSchritt1::Uebernehme_Suchergebnis(data::DataSet *ausgabe)
{
    QStringList ids;
    if (ausgabe && ausgabe->isActive()) {
        for (data::Walk walk(*ausgabe); !ausgabe->eof(); ausgabe->next()) {
            ids << QString::number(ausgabe->fieldByName(QStringLiteral("ID")).asInteger());
        }
    }
    Uebernehme_Suchergebnis(ids);
}

void TBRWAbleitungSchritt1::Uebernehme_Suchergebnis(const QStringList &IDs)
{
    // An empty selection returns before anything is cleared, so the present tree stays.
    if (IDs.isEmpty()) {
        MessageDlg(QStringLiteral("Ihre Auswahl enthält keine Verträge."), MessageType::Information, DialogButton::Ok);
        return;
    }
    {
        // The wait notice is held only for this block. The data is opened before the tree is
        // emptied, so an error here leaves the tree as it was.
        auto warten = Dialogs::current().showWait(QStringLiteral("Notwendige Daten selektieren."));
        m_ableitung.Open_Vertragsdaten(IDs, Objektart);
    }
    m_baum.Leeren();
    m_baum.Setze_Sichtbar(false);
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Daten für Schritt 1 verarbeiten."),
                                       static_cast<int>(IDs.size()));
    // Shared by the normal and the failing exit, so that the progress display ends, the tree
    // reappears and the query is closed either way.
    auto aufraeumen = [&] {
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
        m_baum.Setze_Sichtbar(true);
        m_ableitung.Close_Vertragsdaten();
    };
    try {
        data::Query &q = m_ableitung.SQLQueryVertragsdaten();
        // The keeper lives inside the try block and is therefore destroyed before aufraeumen
        // closes the query it refers to.
        const data::RowKeeper halten(q);
        const QString feld = Get_Sortierfeld(Sortierung, false);
        while (!q.eof()) {
            if (Rueckmeldung.Fortschritt_Schritt)
                Rueckmeldung.Fortschritt_Schritt();
            const data::Field &datum = q.fieldByName(QStringLiteral("VERTRAGSDATUM"));
            // When years are taken from the contract date, a sale without one belongs to no year
            // and is left out. With the registration year it stays. The row must be advanced
            // before continue, or the loop would not end.
            if (!Rueckschau_RegJahr && datum.isNull()) {
                q.next();
                continue;
            }
            const QString schluessel = q.fieldByName(feld).asString().left(255);
            // Finde_Zone may ask the clerk for a group name, so the progress display is hidden for
            // that time.
            if (Rueckmeldung.Fortschritt_Verbergen)
                Rueckmeldung.Fortschritt_Verbergen(true);
            BRWKnoten *zone = Finde_Zone(schluessel);
            if (Rueckmeldung.Fortschritt_Verbergen)
                Rueckmeldung.Fortschritt_Verbergen(false);
            auto v = std::make_unique<TVertragNodeData>();
            v->Bildindex = kBildEintrag;
            v->ID = q.fieldByName(QStringLiteral("ID")).asInteger();
            v->Vertragsdatum = datum.isNull() ? QDate() : datum.asDate();
            v->Reg_Nr = kurzerText(q.fieldByName(QStringLiteral("REG_NR_STR")).asString());
            v->Reg_Jahr = static_cast<qint16>(q.fieldByName(QStringLiteral("REG_JAHR")).asInteger());
            v->Kaufpreis_bereinigt = q.fieldByName(QStringLiteral("KAUFPREIS_BEREINIGT_QM")).asFloat();
            v->Kaufpreis_angepasst = q.fieldByName(QStringLiteral("KAUFPREIS_ANGEPASST")).asFloat();
            BRWKnoten *k = m_baum.Anhaengen(zone, std::move(v));
            k->Markierung = Qt::Checked;
            q.next();
        }
        Setze_Spaltentitel();
    } catch (...) {
        aufraeumen();
        throw;
    }
    aufraeumen();
}

// Asks for the name of the group that takes the sales with a blank key. For the keys 1 to 3 the
// question is repeated until a name is given; for others a cancelled or blank answer yields the
// substitute name.
QString TBRWAbleitungSchritt1::Frage_Leergruppe()
{
    const bool bekannt = Sortierung >= 1 && Sortierung <= 3;
    QString titel, frage;
    if (bekannt) {
        // The keys count from 1 and the table from 0: Sortierung 3 takes the entry with index 2.
        titel = QString::fromUtf8(kLeergruppen[Sortierung - 1].titel);
        frage = QString::fromUtf8(kLeergruppen[Sortierung - 1].frage);
    } else {
        titel = Get_Sortierfeld(Sortierung, true);
        frage = QStringLiteral("Bezeichnung der Gruppe für selektierte Kauffälle, zu denen in dem Feld \"%1\" kein "
                               "Eintrag vorgenommen wurde:")
                    .arg(titel);
    }
    for (;;) {
        QString antwort;
        const bool ok = Rueckmeldung.Eingabe && Rueckmeldung.Eingabe(titel, frage, antwort);
        if (ok && !antwort.trimmed().isEmpty())
            return antwort.trimmed();
        // a further key ends its question with a name of its own; without a
        // clerk to ask, so do the three known ones
        if (!bekannt || !Rueckmeldung.Eingabe)
            return kOhneEintrag;
    }
}

// Returns the top node for a key and creates it when no node has that name, so callers need not
// check for duplicates.
BRWKnoten *TBRWAbleitungSchritt1::Finde_Zone(const QString &Schluessel)
{
    QString schluessel = Schluessel;
    // Only groups get a substitute name; with Sortierung 0 a blank key stays a zone with an empty
    // name.
    if (Sortierung != 0 && schluessel.trimmed().isEmpty()) {
        // The answer is kept, so the clerk is asked once and all further blank keys join the same
        // group.
        if (Leergruppe.isEmpty())
            Leergruppe = Frage_Leergruppe();
        schluessel = Leergruppe;
    }
    const QString name = zonenname(schluessel);
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i)
        if (m_baum.Oben(i)->Daten()->Get_Bezeichnung() == name)
            return m_baum.Oben(i);
    auto z = std::make_unique<TBRWNodeData>();
    z->Bildindex = kBildZone;
    z->Zone = name;
    double wert = 0;
    QDate datum;
    // Without a previous land value the node keeps its initial value, and Baum_GetText decides by
    // Ist_Null what to show.
    if (m_ableitung.Get_Vorgaenger_BRW(name, Stichtag, wert, datum)) {
        z->BRW_Wert = wert;
        z->BRW_Stichtag = datum;
    }
    BRWKnoten *k = m_baum.Anhaengen(nullptr, std::move(z));
    k->Dreistufig = true;
    k->Markierung = Qt::Checked;
    return k;
}

void TBRWAbleitungSchritt1::Begrenze_Rueckschau()
{
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i)
        Begrenze_Zone(m_baum.Oben(i));
    Setze_Spaltentitel();
}

// A node that is no sale counts as year 0, and so does a sale with an invalid date, since
// QDate::year() returns 0 for it.
int TBRWAbleitungSchritt1::Jahr_von(const BRWKnoten *Vertrag) const
{
    const auto *v = Vertrag->Daten_als<TVertragNodeData>();
    if (!v)
        return 0;
    return Rueckschau_RegJahr ? v->Reg_Jahr : v->Vertragsdatum.year();
}

void TBRWAbleitungSchritt1::Zaehle_Jahrgang(QMap<int, int> &Jahrgaenge, int Jahr)
{
    ++Jahrgaenge[Jahr];
}

void TBRWAbleitungSchritt1::Entferne_Jahrgang(BRWKnoten *Zone, int Jahr)
{
    // The loop runs backwards because a deletion shifts the later children; going forwards would
    // skip the one that moves up.
    for (int i = Zone->Anzahl_Kinder() - 1; i >= 0; --i)
        if (Jahr_von(Zone->Kind(i)) == Jahr)
            m_baum.Loeschen(Zone->Kind(i));
}

// Keeps whole years, newest first, until Mindestanzahl is reached, and removes the remaining years
// of the look-back. With a look-back of 4, a minimum of 8 and the years 2023 to 2020 holding 5, 4,
// 3 and 2 sales, the sum goes to 5 and then 9, so 2023 and 2022 stay complete while 2021 and 2020
// are removed.
void TBRWAbleitungSchritt1::Begrenze_Zone(BRWKnoten *Zone)
{
    QMap<int, int> jahrgaenge;
    for (int i = 0; i < Zone->Anzahl_Kinder(); ++i)
        Zaehle_Jahrgang(jahrgaenge, Jahr_von(Zone->Kind(i)));
    // A key date of 1 January has no earlier day in its own year, so counting starts one year
    // before: 1 January 2024 begins with 2023, 2 January 2024 with 2024.
    int bezugsjahr = Stichtag.year();
    if (Stichtag.month() == 1 && Stichtag.day() == 1)
        --bezugsjahr;
    qint64 summe = 0;
    for (int jahr = bezugsjahr; jahr > bezugsjahr - Rueckschau_KP; --jahr) {
        const int n = jahrgaenge.value(jahr);
        if (n == 0)
            continue;
        // The test uses the sum before this year is added, so the year that reaches the minimum is
        // still kept in full.
        if (summe < Mindestanzahl)
            summe += n;
        else
            Entferne_Jahrgang(Zone, jahr);
    }
}

// Gives one entry per sale in the form key=1, so the sale 17 becomes "17=1".
QStringList TBRWAbleitungSchritt1::Vertragsliste(const BRWKnoten *Zone)
{
    QStringList l;
    for (int i = 0; i < Zone->Anzahl_Kinder(); ++i)
        if (const auto *v = Zone->Kind(i)->Daten_als<TVertragNodeData>())
            l << QString::number(v->ID) + QStringLiteral("=1");
    return l;
}

// An error stops at the zone concerned, ends the progress display and passes on; the zones before
// it have already been handed to the data module.
void TBRWAbleitungSchritt1::Speichern(int Gruppe, int Gruppen_Art)
{
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 1 in Datenbank speichern."), m_baum.Anzahl_Oben());
    try {
        for (int i = 0; i < m_baum.Anzahl_Oben(); ++i) {
            if (Rueckmeldung.Fortschritt_Schritt)
                Rueckmeldung.Fortschritt_Schritt();
            Speichere_Zone(m_baum.Oben(i), Gruppe, Gruppen_Art);
        }
    } catch (...) {
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
        throw;
    }
    if (Rueckmeldung.Fortschritt_Ende)
        Rueckmeldung.Fortschritt_Ende();
}

void TBRWAbleitungSchritt1::Speichere_Zone(BRWKnoten *Zone, int Gruppe, int Gruppen_Art)
{
    auto *z = Zone->Daten_als<TBRWNodeData>();
    if (!z)
        return;
    // The profile's key must be fetched first, because the list of sales is stored under it. It
    // also stays in the node for later steps.
    z->ID = m_ableitung.Get_Zonenprofil(Gruppe, Gruppen_Art, true, z->Zone);
    m_ableitung.Speichern_Suchergebnis(z->ID, Vertragsliste(Zone));
}

// Rebuilds the tree from the stored rows, one row per sale with its zone's columns repeated, and
// derives Objektart from the sales found.
void TBRWAbleitungSchritt1::Laden(int Gruppe, int Gruppen_Art)
{
    m_baum.Leeren();
    m_baum.Setze_Sichtbar(false);
    int anzahl[15] = {};
    int zeilen = 0;
    // Set only once Open_Schritt1 has returned, so that the cleanup does not close a step that
    // failed to open.
    bool offen = false;
    auto aufraeumen = [&] {
        if (offen)
            m_ableitung.Close_Schritt1();
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
        m_baum.Setze_Sichtbar(true);
    };
    try {
        {
            auto warten = Dialogs::current().showWait(QStringLiteral("BRW-Ableitung wird geöffnet."));
            zeilen = m_ableitung.Open_Schritt1(Gruppe, Gruppen_Art);
            offen = true;
        }
        if (Rueckmeldung.Fortschritt_Start)
            Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 1 aus Datenbank laden."), zeilen);
        data::Query &q = m_ableitung.SQLDataSetLadenSchritt1();
        const data::RowKeeper halten(q);
        int vorher = 0;
        bool erste = true;
        BRWKnoten *zone = nullptr;
        while (!q.eof()) {
            if (Rueckmeldung.Fortschritt_Schritt)
                Rueckmeldung.Fortschritt_Schritt();
            const int profil = q.fieldByName(QStringLiteral("S_ID")).asInteger();
            // The flag is needed for a first row with S_ID 0, which equals the starting value of
            // vorher; without it the sale would be attached to a null zone.
            if (erste || profil != vorher) {
                zone = Finde_Zone(q.fieldByName(QStringLiteral("S_BEZEICHNUNG")).asString());
                zone->Daten_als<TBRWNodeData>()->ID = profil;
                zone->Markierung = Qt::Checked;
                vorher = profil;
                erste = false;
            }
            auto v = std::make_unique<TVertragNodeData>();
            v->Bildindex = kBildEintrag;
            v->ID = q.fieldByName(QStringLiteral("V_ID")).asInteger();
            v->Kaufpreis_angepasst = q.fieldByName(QStringLiteral("U_KAUFPREIS_ANGEPASST")).asFloat();
            v->Kaufpreis_bereinigt = q.fieldByName(QStringLiteral("U_KAUFPREIS_BEREINIGT_QM")).asFloat();
            const data::Field &datum = q.fieldByName(QStringLiteral("V_VERTRAGSDATUM"));
            v->Vertragsdatum = datum.isNull() ? QDate() : datum.asDate();
            v->Reg_Nr = kurzerText(q.fieldByName(QStringLiteral("V_REG_NR_STR")).asString());
            v->Reg_Jahr = static_cast<qint16>(q.fieldByName(QStringLiteral("V_REG_JAHR")).asInteger());
            m_baum.Anhaengen(zone, std::move(v))->Markierung = Qt::Checked;
            const data::Field &art = q.fieldByName(QStringLiteral("V_ART"));
            // Kinds outside 0 to 14 are ignored, as they would index beyond the counters.
            if (!art.isNull() && art.asInteger() >= 0 && art.asInteger() < 15)
                ++anzahl[art.asInteger()];
            q.next();
        }
        // The most frequent kind from 1 to 14 wins, and a tie goes to the lower number since only
        // a greater count replaces it: with 3 sales of kind 2 and 5 each of kinds 4 and 7 the
        // result is 4. Kind 0 is not a candidate; it remains when no other kind occurs.
        Objektart = 0;
        for (int a = 1; a < 15; ++a)
            if (anzahl[a] > 0 && (Objektart == 0 || anzahl[a] > anzahl[Objektart]))
                Objektart = a;
        Setze_Spaltentitel();
    } catch (...) {
        aufraeumen();
        throw;
    }
    aufraeumen();
}

void TBRWAbleitungSchritt1::Loesche_Schritt1(int Gruppe)
{
    // The database goes first, so an error there leaves the tree standing.
    m_ableitung.Loesche_Schritt1(Gruppe);
    m_baum.Leeren();
}

// Returns the answer as typed, or an empty string on cancelling. An empty answer creates nothing,
// and a name that already exists just finds its node.
QString TBRWAbleitungSchritt1::Neue_Zone()
{
    const bool zonen = Sortierung == 0;
    QString antwort;
    if (!Rueckmeldung.Eingabe
        || !Rueckmeldung.Eingabe(zonen ? QStringLiteral("BRW-Nr.") : QStringLiteral("Gruppe"),
                                 zonen ? QStringLiteral("Neue BRW-Nr.:") : QStringLiteral("Neue Gruppe:"), antwort))
        return {};
    if (!antwort.isEmpty())
        Finde_Zone(antwort);
    return antwort;
}

void TBRWAbleitungSchritt1::Loesche_Knoten(BRWKnoten *Knoten)
{
    m_baum.Loeschen(Knoten);
}

// Captions come from the key table for each index, but the field names of the keys 0 and 3 are
// fixed here. Key 0 depends on Objektart, so that must be set before the field is asked for.
QString TBRWAbleitungSchritt1::Get_Sortierfeld(int Index, bool Bezeichnung)
{
    if (Bezeichnung)
        return BRWSortierungen::Wert(*m_dm.SQLConnectionQuendra, Index, true);
    if (Index == 0)
        return Objektart == 4 ? QStringLiteral("BR_ZONE") : QStringLiteral("BRW_ZONE");
    if (Index == 3)
        return QStringLiteral("LEERFELD");
    return BRWSortierungen::Wert(*m_dm.SQLConnectionQuendra, Index, false);
}

void TBRWAbleitungSchritt1::Setze_Spaltentitel()
{
    // The counts are read at the time of the call and written into the titles as text, so the
    // filling and thinning routines call this at their end.
    m_baum.Setze_Spaltentitel(SpalteZone, QStringLiteral("BRW-Nr. (#%1)").arg(m_baum.Anzahl_Oben()));
    m_baum.Setze_Spaltentitel(SpalteVertrag, QStringLiteral("Vertrag (#%1)").arg(m_baum.Zaehle_Kindknoten()));
    m_baum.Setze_Spaltentitel(SpalteKaufpreis, Kaufpreise_bereinigt ? QStringLiteral("ber. Kaufpreis [€/m²]")
                                                                    : QStringLiteral("angep. Kaufpreis [€/m²]"));
}

// The node's data type decides what a column shows. A zone shows its number of sales and its
// previous value with date, a sale its name and the price chosen by Kaufpreise_bereinigt.
QString TBRWAbleitungSchritt1::Baum_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    const QString leer = QStringLiteral(" ");
    if (const auto *z = Knoten.Daten_als<TBRWNodeData>()) {
        switch (Spalte) {
        case SpalteZone: return z->Zone;
        case SpalteVertrag: return QStringLiteral("Anzahl: %1").arg(Knoten.Anzahl_Kinder());
        case SpalteKaufpreis:
            if (Ist_Null(z->BRW_Wert))
                return leer;
            return QStringLiteral("BRW: ") + Betrag_Text(z->BRW_Wert) + QStringLiteral(" (")
                   + text::dateToStr(z->BRW_Stichtag) + QLatin1Char(')');
        default: return leer;
        }
    }
    if (const auto *v = Knoten.Daten_als<TVertragNodeData>()) {
        switch (Spalte) {
        case SpalteZone: return {};
        case SpalteVertrag: return v->Get_Bezeichnung();
        case SpalteKaufpreis:
            return Betrag_Text(Kaufpreise_bereinigt ? v->Kaufpreis_bereinigt : v->Kaufpreis_angepasst);
        default: return leer;
        }
    }
    return leer;
}

} // namespace qz::brw
