/*
 * Carries out the derivation steps on the current row of an open grouping and stores their outcome
 * in that row and its protocol. Hits are copied in first, then read from the result list as plain
 * values, handed to the estimation or the mean, and the parameters, deviations and index reference
 * date are written back. Ergebnisse_Zuruecksetzen sits between these steps: it empties old results
 * and posts the row, so new values are written after it. The methods share the grouping's queries
 * and transaction, and most depend on which row is current. The chart methods read the same fields
 * back and pass them on as series.
 */
#include "derivations/bodenpreisindexableitung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/etabellegeschlossen.h"
#include "core/qzexception.h"
#include "derivations/gruppenloeschung.h"
#include "derivations/protokollformat.h"
#include "derivations/trefferuebernahme.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/tdm_suchprofile.h"

#include <utility>

using qz::data::Field;
using qz::data::Query;

namespace qz::derivations {

namespace {

const QString kBpaCrLf = QStringLiteral("\r\n");

// Parameter and sigma names are paired by index, and the order A to D matches the positions in the
// parameter arrays of the estimation.
const char *const kBpaParameter[] = {"MARKTANPASSUNG_A", "MARKTANPASSUNG_B", "MARKTANPASSUNG_C", "MARKTANPASSUNG_D"};
const char *const kBpaSigma[] = {"MARKTANPASSUNG_SIGMA_A", "MARKTANPASSUNG_SIGMA_B", "MARKTANPASSUNG_SIGMA_C",
                                 "MARKTANPASSUNG_SIGMA_D"};

// The colours and symbols of a new derivation's main row.
const std::pair<const char *, int> kBpaHauptgruppe[] = {
    {"DIAGRAMM_FARBE_AKTIV", 0xFFFF}, {"DIAGRAMM_FARBE_PASSIV", 0xFFFF}, {"DIAGRAMM_SYMBOL_AKTIV", 8},
    {"DIAGRAMM_SYMBOL_PASSIV", 6},    {"DIAGRAMM_FARBE_KURVE", 0xFFFF},  {"DIAGRAMM_DARSTELLUNG", 1},
};

// The reference belongs to the query and shows its current row, so it must not be used as a copy
// of a value once the query moves.
Field &bpaFeld(Query &q, const char *name)
{
    return q.fieldByName(QString::fromLatin1(name));
}

// Lets steps share one open edit: a caller may already have changed fields that a helper adds to
// before the common post.
void bpaBearbeiten(Query &q)
{
    if (!q.isEditing())
        q.edit();
}

// An empty value is stored as null and not as 0, so that bpaWert can tell the two apart when
// reading.
void bpaOptional(Field &f, const std::optional<double> &w)
{
    if (w)
        f.setAsFloat(*w);
    else
        f.clear();
}

// Counterpart of bpaOptional: null comes back as empty, a stored 0 as the value 0.
std::optional<double> bpaWert(const Field &f)
{
    if (f.isNull())
        return std::nullopt;
    return f.asFloat();
}

} // namespace

// The grouping is held by reference and the pointers are not released here, so the caller must
// keep all three alive as long as this object.
Bodenpreisindex_Ableitung::Bodenpreisindex_Ableitung(fb::Database *Datenbank,
                                                     landindex::Bodenpreisindex_Gruppierung &Gruppierung,
                                                     TDM_Suchprofile *Profile)
    : m_db(Datenbank)
    , m_g(Gruppierung)
    , m_profile(Profile)
{ }

// Writes to whichever row is current, so the grouping must stand on the main row. The display flag
// 1 is what makes Diagramm_Reihen draw the group.
void Bodenpreisindex_Ableitung::Hauptgruppe_Vorbelegen()
{
    Query &g = m_g.Gruppierung();
    bpaBearbeiten(g);
    for (const auto &[name, wert] : kBpaHauptgruppe)
        bpaFeld(g, name).setAsInteger(wert);
    g.post();
}

// The same number keys the group's hits (ID_SUCHPROFILE) and its search criteria.
int Bodenpreisindex_Ableitung::Gruppen_ID() const
{
    return bpaFeld(m_g.Gruppierung(), "ID").asInteger();
}

// Reads the open result list, so the hits are as current as its last refresh; a closed list gives
// none. The walk moves the query's cursor with its controls disabled.
QList<Indextreffer> Bodenpreisindex_Ableitung::Treffer() const
{
    QList<Indextreffer> liste;
    Query &e = m_g.Ergebnis();
    if (!e.isActive())
        return liste;
    for (data::Walk walk(e, data::RowKeeper::Controls::Disable); !e.eof(); e.next()) {
        const Field &datum = bpaFeld(e, "VERTRAGSDATUM");
        const QDateTime dt = datum.asDateTime();
        Indextreffer t;
        // The time of day becomes the fraction of the day number: noon on day 40000 is 43200000 /
        // 86400000 = 0.5, hence 40000.5. A missing date becomes 0.
        t.Datum =
            datum.isNull() ? 0 : Indexschaetzung::Tageszahl(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        t.Wert = bpaFeld(e, "BODENPREIS_AENDERUNG").asFloat();
        // Kept beside the number because a missing change must not pass for a real change of 0;
        // the chart skips such hits and the estimation refuses them.
        t.Ohne_Wert = bpaFeld(e, "BODENPREIS_AENDERUNG").isNull();
        t.Aktiv = bpaFeld(e, "AUSWAHL").asInteger() == 1;
        t.Beschriftung = bpaFeld(e, "REG_NR_STR").asString() + QLatin1Char('/') + bpaFeld(e, "REG_JAHR").asString();
        liste << t;
    }
    return liste;
}

// Counts in the database and not in the result list, so it does not depend on that list being open
// or refreshed. It runs in the grouping's transaction and therefore includes hits written there
// but not yet committed.
int Bodenpreisindex_Ableitung::Trefferzahl() const
{
    fb::Statement s(m_db, &m_g.Transaktion());
    m_g.Transaktion().ensureStarted();
    s.setSql(QStringLiteral("select count(E.ID) anzahl from SUCHERGEBNIS E WHERE E.ID_SUCHPROFILE=:ID"));
    s.param(QStringLiteral("ID")).setValue(Gruppen_ID());
    s.execute();
    return s.eof() ? 0 : s.value(0).toInt();
}

// Empty while no kind is stored; the estimation and the chart then take kind 1, while
// Index_zum_Datum passes the gap on.
std::optional<int> Bodenpreisindex_Ableitung::Funktionsart() const
{
    const Field &f = bpaFeld(m_g.Gruppierung(), "ART_FUNKTION");
    if (f.isNull())
        return std::nullopt;
    return f.asInteger();
}

// Each position is empty on its own, so a function with fewer unknowns leaves the later ones
// without a value.
std::array<std::optional<double>, 4> Bodenpreisindex_Ableitung::Parameter() const
{
    std::array<std::optional<double>, 4> p;
    for (int i = 0; i < 4; ++i)
        p[i] = bpaWert(bpaFeld(m_g.Gruppierung(), kBpaParameter[i]));
    return p;
}

// --- the hits of a group ----------------------------------------------------------------

Bodenpreisindex_Ableitung::Kopie Bodenpreisindex_Ableitung::Suchergebnis_Kopieren(bool Nachfragen,
                                                                                  const std::function<QString()> &Suche,
                                                                                  QStringList *Details)
{
    // Checked before anything else, since the transaction and the group number below need the open
    // grouping.
    if (!m_g.Offen())
        throw ETabelleGeschlossen(QStringLiteral("Tabelle Bodenpreisindizes Gruppierung muss geöffnet sein."));
    fb::Transaction &t = m_g.Transaktion();
    t.ensureStarted();
    const int gruppe = Gruppen_ID();
    if (Nachfragen && Trefferzahl() > 0
        && MessageDlg(QStringLiteral("Suchergebnis aktualisieren? Alle Änderungen im Feld Darstellung gehen dabei "
                                     "verloren."),
                      MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
               != ModalResult::Yes)
        return Kopie::Abgebrochen;
    // The callback lets the transfer post a pending edit of the group row, which it cannot reach
    // itself.
    const Uebernahme u = Treffer_Uebernehmen(m_db, t, gruppe, Suche, [this] {
        if (m_g.Gruppierung().isEditing())
            m_g.Gruppierung().post();
    });
    // After a failed deletion nothing is refreshed or reset. After any other failure the list is
    // read again and the results are emptied, so no old results stand beside a changed hit list.
    if (u == Uebernahme::Loeschfehler)
        return Kopie::Fehler;
    if (u != Uebernahme::Ok) {
        m_g.Refresh_Ergebnis();
        Ergebnisse_Zuruecksetzen();
        return Kopie::Fehler;
    }
    if (Details)
        *Details << Treffer_Details(m_db, t, gruppe);
    // The date check below walks this list, so it has to show the new hits first.
    m_g.Refresh_Ergebnis();

    // one standard land value date for all hits (the time of day aside);
    // a hit without one makes it ambiguous, a group without hits has none
    Query &e = m_g.Ergebnis();
    // Dates 1.1.2020, 1.1.2020 and none: the first sets datum, the second matches, the third
    // differs as an empty value and clears eindeutig.
    std::optional<QDate> datum;
    bool eindeutig = true;
    bool erster = true;
    for (data::Walk walk(e, data::RowKeeper::Controls::Disable); !e.eof(); e.next()) {
        const Field &f = bpaFeld(e, "AKT_BRW_STICHTAG");
        const std::optional<QDate> d = f.isNull() ? std::nullopt : std::optional<QDate>(f.asDate());
        // The first hit sets the reference even when its date is empty; a later dated hit then
        // counts as different.
        if (erster) {
            datum = d;
            erster = false;
        } else if (d != datum) {
            eindeutig = false;
        }
    }
    // An empty datum means either that there was no hit, where erster is still true and no message
    // appears, or that the first hit had no date, which counts as ambiguous.
    if (!datum)
        eindeutig = erster;
    Query &g = m_g.Gruppierung();
    // The edit opened here is not posted here: Ergebnisse_Zuruecksetzen continues it and posts the
    // date along with the emptied results.
    bpaBearbeiten(g);
    if (eindeutig && datum)
        bpaFeld(g, "BODENPREISINDEX_DATUM").setAsDate(*datum);
    else
        bpaFeld(g, "BODENPREISINDEX_DATUM").clear();
    if (!eindeutig)
        MessageDlg(QStringLiteral("Ihr Suchergebnis enthält keinen eindeutigen Stichtag."), MessageType::Information,
                   DialogButton::Ok);
    Ergebnisse_Zuruecksetzen();
    return Kopie::Kopiert;
}

// Leaves the function kind, the fix points and the standard land value date alone. Changes a
// caller has pending in the row are posted with it, and the row is no longer in edit mode
// afterwards, so callers must open a new edit.
void Bodenpreisindex_Ableitung::Ergebnisse_Zuruecksetzen()
{
    Query &g = m_g.Gruppierung();
    const int anzahl = Trefferzahl();
    bpaBearbeiten(g);
    // A group without hits gets an empty count, not 0.
    if (anzahl > 0)
        bpaFeld(g, "ANZAHL_DATENSAETZE").setAsInteger(anzahl);
    else
        bpaFeld(g, "ANZAHL_DATENSAETZE").clear();
    for (const char *name : {"MARKTANPASSUNG_PROBE_OK", "KORRELATIONSKOEFF", "INDEXSTICHTAG", "INDEXSTICHTAG_WERT"})
        bpaFeld(g, name).clear();
    for (int i = 0; i < 4; ++i) {
        bpaFeld(g, kBpaParameter[i]).clear();
        bpaFeld(g, kBpaSigma[i]).clear();
    }
    g.post();
    Protokoll_Schreiben({});
}

// An empty list clears the text; otherwise the lines are joined with CR LF into one text that
// replaces the old one.
void Bodenpreisindex_Ableitung::Protokoll_Schreiben(const QStringList &Zeilen)
{
    // Closes the protocol on every way out, also when opening or posting throws, because the guard
    // exists before the opening.
    struct Zu {
        landindex::Bodenpreisindex_Gruppierung &g;
        ~Zu() { g.Close_Berechnungsprotokoll(); }
    } zu {m_g};
    m_g.Open_Berechnungsprotokoll();
    Query &m = m_g.Memo();
    bpaBearbeiten(m);
    if (Zeilen.isEmpty())
        bpaFeld(m, "TEXT").clear();
    else
        bpaFeld(m, "TEXT").setAsString(Zeilen.join(kBpaCrLf));
    m.post();
}

// --- deleting -------------------------------------------------------------------------------

Bodenpreisindex_Ableitung::Loeschung Bodenpreisindex_Ableitung::Gruppe_Loeschen(const std::function<void()> &Vorher)
{
    // A closed or empty grouping ends here, before any question is asked.
    if (!m_g.Offen() || m_g.Gruppierung().isEmpty())
        return Loeschung::Nichts;
    return Ableitungsgruppe_Loeschen(
        m_db, m_g.Gruppierung(), m_g.Transaktion(), m_g.Ist_Hauptgruppe(), [this] { m_g.Close_Gruppierung(); }, Vorher);
}

void Bodenpreisindex_Ableitung::Ableitung_Loeschen(fb::Database *Datenbank, int ID)
{
    // The qualified name is needed: without it the call would find this member, which takes the
    // same arguments, and recurse without end.
    qz::derivations::Ableitung_Loeschen(Datenbank, ID);
}

// --- estimation --------------------------------------------------------------------------------

void Bodenpreisindex_Ableitung::Funktion_Setzen(int Art, const Fixpunkt &Fix1, const Fixpunkt &Fix2)
{
    // An empty fix point keeps 0 as its date but null as its value, so the value is what shows
    // that it is unset.
    Query &g = m_g.Gruppierung();
    bpaBearbeiten(g);
    bpaFeld(g, "ART_FUNKTION").setAsInteger(Art);
    bpaFeld(g, "FIXPUNKT1_WERT1").setAsFloat(Fix1.Datum);
    bpaOptional(bpaFeld(g, "FIXPUNKT1_WERT2"), Fix1.Wert);
    bpaFeld(g, "FIXPUNKT2_WERT1").setAsFloat(Fix2.Datum);
    bpaOptional(bpaFeld(g, "FIXPUNKT2_WERT2"), Fix2.Wert);
    g.post();
}

// Empty without a profile store or a stored criterion; the date calculations also receive the hits
// alongside it.
QString Bodenpreisindex_Ableitung::Datumskriterium() const
{
    QString wert;
    if (m_profile && m_profile->Lese_Suchfeld_Wert(Gruppen_ID(), QStringLiteral("%VERTRAGSDATUM%"), wert))
        return wert;
    return {};
}

// Does not post: the row stays in edit mode and the caller finishes it. Without a date the fields
// are not touched, so they stay empty only because the caller has reset them before.
void Bodenpreisindex_Ableitung::Stichtag_Setzen(int Art, const std::array<std::optional<double>, 4> &p,
                                                const QList<Indextreffer> &t)
{
    Query &g = m_g.Gruppierung();
    bpaBearbeiten(g);
    const std::optional<Indexstichtag> s = Indexschaetzung::Stichtag(Art, p, Datumskriterium(), t);
    if (!s)
        return;
    bpaFeld(g, "INDEXSTICHTAG").setAsDate(s->Datum);
    bpaFeld(g, "INDEXSTICHTAG_WERT").setAsFloat(s->Wert);
}

namespace {

// The used contracts without a land price change: the estimation and the
// mean would read them as 0. The message names how to get them.
std::optional<QString> bpa_Ohne_Bodenpreisaenderung(const QList<Indextreffer> &treffer)
{
    // Only used hits count: of three hits without a change, one of them deselected, the message
    // names 2.
    qsizetype ohne = 0;
    for (const Indextreffer &t : treffer)
        if (t.Aktiv && t.Ohne_Wert)
            ++ohne;
    if (ohne == 0)
        return std::nullopt;
    return QStringLiteral("%1 der verwendeten Verträge haben noch keine Bodenpreisänderung (BP-Änderung).\r\n"
                          "Bitte führen Sie zuerst \"Anpassung an BRW\" aus; danach kann der Bodenpreisindex "
                          "abgeleitet werden.")
        .arg(ohne);
}

} // namespace

// Refuses first, then estimates, and writes only once the outcome is known. The result is returned
// as well as stored, and any message has already been shown by then.
Indexergebnis Bodenpreisindex_Ableitung::Ausgleichung()
{
    Query &g = m_g.Gruppierung();
    // Comes before any write, so a refused estimation leaves the earlier results and protocol as
    // they were.
    if (const std::optional<QString> fehlt = bpa_Ohne_Bodenpreisaenderung(Treffer())) {
        // nothing is estimated from prices that were never converted
        Indexergebnis r;
        r.Ausgang = Indexergebnis::Ausgangsart::Meldung;
        r.Meldung = *fehlt;
        MessageDlg(r.Meldung, MessageType::Information, DialogButton::Ok);
        return r;
    }
    const int art = Funktionsart().value_or(1);
    auto fix = [&g](const char *datum, const char *wert) {
        Fixpunkt f;
        f.Datum = bpaFeld(g, datum).asFloat();
        f.Wert = bpaWert(bpaFeld(g, wert));
        return f;
    };
    // Read before the switch, while the row still holds what Funktion_Setzen stored.
    const Fixpunkt f1 = fix("FIXPUNKT1_WERT1", "FIXPUNKT1_WERT2"), f2 = fix("FIXPUNKT2_WERT1", "FIXPUNKT2_WERT2");
    const std::unique_ptr<WaitWindow> warten =
        Dialogs::current().showWait(QStringLiteral("Parameterschätzung wird durchgeführt."));
    // One reading serves the estimation, the correlation and the reference date, so all three rest
    // on the same hits.
    const QList<Indextreffer> treffer = Treffer();
    Indexergebnis r = Indexschaetzung::Schaetzen(art, treffer, f1, f2);
    using A = Indexergebnis::Ausgangsart;
    switch (r.Ausgang) {
    case A::Ohne_Funktion:
    case A::Meldung:
        // the group keeps what it had; nothing half-written stays
        if (g.isEditing())
            g.cancel();
        break;
    case A::Fehler:
    // Old parameters would not belong to the failed attempt, so they are emptied; the count falls
    // back to the number of all hits.
    case A::Keine_Konvergenz: Ergebnisse_Zuruecksetzen(); break;
    case A::Ergebnis: {
        // The reset clears all four parameters and sigmas and posts, so a new edit must follow.
        // With two unknowns only A and B are filled below, and C and D stay empty.
        Ergebnisse_Zuruecksetzen();
        bpaBearbeiten(g);
        // Replaces the count of all hits that the reset has just stored with the number the
        // estimation reports.
        bpaFeld(g, "ANZAHL_DATENSAETZE").setAsInteger(r.Anzahl);
        bpaFeld(g, "MARKTANPASSUNG_PROBE_OK").clear();
        for (int i = 0; i < r.Unbekannte; ++i) {
            bpaOptional(bpaFeld(g, kBpaParameter[i]), r.Parameter[i]);
            bpaOptional(bpaFeld(g, kBpaSigma[i]), r.Sigma[i]);
        }
        // The coefficient may be missing, in which case null is stored and the protocol gets no
        // lines for it. The second line is its square: 0.9 gives 0.81.
        const std::optional<double> rk = Indexschaetzung::Korrelation(art, r.Parameter, treffer);
        bpaOptional(bpaFeld(g, "KORRELATIONSKOEFF"), rk);
        if (rk)
            r.Protokoll << Protokollzeile("Pearsonscher-Korrelationskoeff. :%.8f", {*rk})
                        << Protokollzeile("Bestimmtheitsmaß :%.8f", {*rk * *rk});
        // Needs the edit still open, since it only adds its two fields to the row posted next.
        Stichtag_Setzen(art, r.Parameter, treffer);
        g.post();
        break;
    }
    }
    // Has to come after the switch, because the reset inside it empties the protocol.
    Protokoll_Schreiben(r.Protokoll);
    if (r.Ausgang == A::Meldung || r.Ausgang == A::Keine_Konvergenz)
        MessageDlg(r.Meldung, MessageType::Information, DialogButton::Ok);
    else if (r.Ausgang == A::Fehler)
        MessageDlg(r.Meldung, MessageType::Error, DialogButton::Ok);
    return r;
}

// Stores the mean as a function of kind 5 whose single parameter A is the mean, so the chart and
// the day index can read it like an estimated one.
void Bodenpreisindex_Ableitung::Mittelwert()
{
    Query &g = m_g.Gruppierung();
    // Asks the result list and not the database, because the hits are read from that list below.
    if (!m_g.Ergebnis().isActive() || m_g.Ergebnis().isEmpty()) {
        MessageDlg(QStringLiteral("Es kann kein Mittelwert berechnet werden, da Ihr Suchergebnis keine Verträge "
                                  "enthält. \r\nBevor eine Berechnung durchgeführt werden kann, muss das aktuelle "
                                  "Suchergebnis\r\nüber die entsprechende Schaltfläche ermittelt werden."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    if (const std::optional<QString> fehlt = bpa_Ohne_Bodenpreisaenderung(Treffer())) {
        MessageDlg(*fehlt, MessageType::Information, DialogButton::Ok);
        return;
    }
    const std::unique_ptr<WaitWindow> warten =
        Dialogs::current().showWait(QStringLiteral("Mittelwert wird berechnet."));
    const QList<Indextreffer> treffer = Treffer();
    const Indexschaetzung::Mittel m = Indexschaetzung::Mittelwert(treffer);
    // Clears the parameters B to D and the old reference date, which a mean would otherwise leave
    // standing.
    Ergebnisse_Zuruecksetzen();
    bpaBearbeiten(g);
    // Without a mean the function kind keeps its old value. Sigma is read unchecked, so it must be
    // set whenever the mean is.
    if (m.Mittelwert) {
        bpaFeld(g, "ANZAHL_DATENSAETZE").setAsInteger(m.Anzahl);
        bpaFeld(g, "MARKTANPASSUNG_SIGMA_A").setAsFloat(*m.Sigma);
        bpaFeld(g, "MARKTANPASSUNG_A").setAsFloat(*m.Mittelwert);
        bpaFeld(g, "ART_FUNKTION").setAsInteger(5);
    }
    if (const auto z = Indexschaetzung::Zeitraum(Datumskriterium(), treffer)) {
        // The reference date is the middle of the period: days 40000 and 40100 give 40050. The
        // mean holds for every day, so it is also the index value there.
        bpaFeld(g, "INDEXSTICHTAG").setAsDate(Indexschaetzung::Datum_aus_Tageszahl((z->first + z->second) / 2));
        bpaFeld(g, "INDEXSTICHTAG_WERT").setAsFloat(m.Mittelwert.value_or(0));
    }
    g.post();
}

// Hands missing parts on as empty values and leaves it to the calculation to give no result; only
// a closed or empty grouping is caught here.
std::optional<Tagesindex> Bodenpreisindex_Ableitung::Index_zum_Datum(const QDate &Datum) const
{
    Query &g = m_g.Gruppierung();
    if (!m_g.Offen() || g.isEmpty())
        return std::nullopt;
    return Berechne_Tagesindex(Funktionsart(), Parameter(), bpaWert(bpaFeld(g, "BODENPREISINDEX")), Datum);
}

// Reads the current row together with the hits in the result list, so that list must belong to the
// same group.
Diagrammgruppe Bodenpreisindex_Ableitung::Diagrammgruppe_Lesen() const
{
    Query &g = m_g.Gruppierung();
    Diagrammgruppe d;
    d.Name = bpaFeld(g, "BEZEICHNUNG").asString();
    d.Art = Funktionsart().value_or(1);
    d.Parameter = Parameter();
    if (!bpaFeld(g, "INDEXSTICHTAG").isNull())
        d.Indexstichtag = bpaFeld(g, "INDEXSTICHTAG").asDate();
    d.Indexwert = bpaFeld(g, "INDEXSTICHTAG_WERT").asFloat();
    d.Fix1 = {bpaFeld(g, "FIXPUNKT1_WERT1").asFloat(), bpaWert(bpaFeld(g, "FIXPUNKT1_WERT2"))};
    d.Fix2 = {bpaFeld(g, "FIXPUNKT2_WERT1").asFloat(), bpaWert(bpaFeld(g, "FIXPUNKT2_WERT2"))};
    // Read as a 64-bit number and then cut to the 32 bits of the colour.
    d.Farbe_Aktiv = quint32(bpaFeld(g, "DIAGRAMM_FARBE_AKTIV").asLargeInt());
    d.Farbe_Passiv = quint32(bpaFeld(g, "DIAGRAMM_FARBE_PASSIV").asLargeInt());
    d.Farbe_Kurve = quint32(bpaFeld(g, "DIAGRAMM_FARBE_KURVE").asLargeInt());
    d.Farbe_Fix = quint32(bpaFeld(g, "DIAGRAMM_FARBE_FIX").asLargeInt());
    d.Symbol_Aktiv = bpaFeld(g, "DIAGRAMM_SYMBOL_AKTIV").asInteger();
    d.Symbol_Passiv = bpaFeld(g, "DIAGRAMM_SYMBOL_PASSIV").asInteger();
    d.Symbol_Fix = bpaFeld(g, "DIAGRAMM_SYMBOL_FIX").asInteger();
    d.Treffer = Treffer();
    return d;
}

QList<Diagrammreihe> Bodenpreisindex_Ableitung::Diagramm_Reihen(bool Mit_30_Prozent,
                                                                const std::function<void()> &Schritt) const
{
    QList<Diagrammreihe> reihen;
    Query &g = m_g.Gruppierung();
    if (!m_g.Offen())
        return reihen;
    // The walk leaves the current row, so a pending edit is posted first; the chart then shows
    // those changes too.
    if (g.isEditing())
        g.post();
    // Each step makes another group current, and Diagrammgruppe_Lesen relies on the result list
    // following it.
    for (data::Walk walk(g); !g.eof(); g.next()) {
        if (bpaFeld(g, "DIAGRAMM_DARSTELLUNG").asInteger() == 1)
            reihen << Ableitungsdiagramm::Gruppe_Zeichnen(Diagrammgruppe_Lesen(), Mit_30_Prozent);
        // Runs for groups that are not drawn as well, so a progress display can count on the
        // number of all groups.
        if (Schritt)
            Schritt();
    }
    return reihen;
}

} // namespace qz::derivations
