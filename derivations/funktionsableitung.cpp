/*
 * Fits a two-parameter curve to the result rows of the current group and turns the groups into
 * chart series. Zeilen turns the result list into observations, Schaetzung passes them to
 * Zweiparameterschaetzung and writes the outcome to the group row and the protocol, and
 * Gruppe_Zeichnen later draws the curve from the parameters stored there, not from a fresh fit.
 * Treffer_Kopieren fills the result list beforehand. These methods work on the row where the
 * shared grouping stands, so whoever moves that cursor changes the group they act on.
 */
#include "derivations/funktionsableitung.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/etabellegeschlossen.h"
#include "derivations/trefferuebernahme.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/suchprofilgruppierung.h"

#include <cmath>

namespace qz::derivations {

namespace {

data::Field &faFeld(const data::DataSet &d, const char *name)
{
    return d.fieldByName(QString::fromLatin1(name));
}

// NULL counts as 0, in the fit as well as in the chart.
double faWert(const data::DataSet &d, const QString &spalte)
{
    const data::Field &f = d.fieldByName(spalte);
    return f.isNull() ? 0.0 : f.asFloat();
}

// An empty value is stored as NULL, which keeps a deviation that could not be computed apart from
// one of 0.
void faSetzen(data::Field &f, const std::optional<double> &w)
{
    if (w)
        f.setAsFloat(*w);
    else
        f.clear();
}

} // namespace

Funktionsableitung::Funktionsableitung(fb::Database *Datenbank, search::Suchprofilgruppierung &Gruppierung,
                                       Funktionsart Art)
    : m_db(Datenbank)
    , m_g(Gruppierung)
    , m_art(std::move(Art))
{ }

Funktionsableitung::~Funktionsableitung() = default;

bool Funktionsableitung::Bereit() const
{
    return m_g.Offen() && !m_g.Gruppen().isEmpty();
}

// An override writes into the edit that Schaetzung opened and will post, so it must leave the row
// in edit state. The standard fields are set after it and win over the same field set here.
void Funktionsableitung::Ergebnis_Ergaenzen(data::Query &) { }

QList<Beobachtung> Funktionsableitung::Zeilen() const
{
    QList<Beobachtung> z;
    data::Query *l = m_g.Ergebnisliste();
    if (!l || !l->isActive())
        return z;
    // Unticked rows come along with a false flag. The regressor is scaled here: with a Teiler of
    // 1000 a column value of 250000 enters the model as 250, so a and b hold for the scaled x
    // only.
    for (data::Walk walk(*l); !l->eof(); l->next())
        z << Beobachtung {faWert(*l, m_art.X_Spalte) / m_art.Teiler, faWert(*l, m_art.Y_Spalte),
                          faFeld(*l, "AUSWAHL").asInteger() == 1};
    return z;
}

Zweiparameterergebnis Funktionsableitung::Schaetzung()
{
    using A = Zweiparameterergebnis::Ausgangsart;
    if (!Bereit())
        return {};
    // Pending input is posted first, so a failed write further down cancels only the results and
    // not what was typed before.
    data::Query &g = m_g.Gruppen();
    if (g.isEditing())
        g.post();
    std::unique_ptr<WaitWindow> warten =
        Dialogs::current().showWait(QStringLiteral("Parameterschätzung wird durchgeführt."));
    // One reading of the rows serves the start values, the fit and the correlation.
    const QList<Beobachtung> zeilen = Zeilen();
    Zweiparameterergebnis r =
        Zweiparameterschaetzung::Schaetzen(m_art.Modell, zeilen, Zweiparameterschaetzung::Startpunkte_Suchen(zeilen),
                                           m_art.Keine_Startwerte, m_art.Residuen_Zuerst);
    try {
        if (r.Ausgang == A::Ergebnis) {
            g.edit();
            Ergebnis_Ergaenzen(g);
            faFeld(g, "ANZAHL_DATENSAETZE").setAsInteger(r.Anzahl);
            faSetzen(faFeld(g, "MARKTANPASSUNG_SIGMA_A"), r.Sigma_a());
            faSetzen(faFeld(g, "MARKTANPASSUNG_SIGMA_B"), r.Sigma_b());
            // Cleared with each new result, so that no earlier mark stands beside new parameters.
            faFeld(g, "MARKTANPASSUNG_PROBE_OK").clear();
            faFeld(g, "MARKTANPASSUNG_A").setAsFloat(r.a);
            faFeld(g, "MARKTANPASSUNG_B").setAsFloat(r.b);
            const std::optional<double> k = Zweiparameterschaetzung::Korrelation(m_art.Modell, r.a, r.b, zeilen);
            faSetzen(faFeld(g, "KORRELATIONSKOEFF"), k);
            if (k)
                r.Protokoll << Zweiparameterschaetzung::Korrelationszeilen(*k);
            g.post();
        }
    } catch (...) {
        // a failed write keeps the row as it was
        if (g.isEditing())
            g.cancel();
        // The window goes before the protocol is written, and the protocol is written before the
        // exception leaves, so the steps of the calculation stay readable after a failed write.
        warten.reset();
        Protokoll_Schreiben(r.Protokoll);
        throw;
    }
    warten.reset();
    Protokoll_Schreiben(r.Protokoll);
    if (r.Ausgang != A::Ergebnis)
        MessageDlg(r.Meldung, r.Ausgang == A::Fehler ? MessageType::Error : MessageType::Information, DialogButton::Ok);
    return r;
}

void Funktionsableitung::Protokoll_Schreiben(const QStringList &Zeilen)
{
    data::Query *m = m_g.Protokoll();
    if (!m || !m->isActive())
        return;
    try {
        // The protocol is one row that is overwritten, so only an empty dataset gets a new one.
        if (m->isEmpty())
            m->append();
        else
            m->edit();
        data::Field &t = faFeld(*m, "TEXT");
        if (Zeilen.isEmpty())
            t.clear();
        else
            t.setAsString(Zeilen.join(QStringLiteral("\r\n")));
        m->post();
    } catch (...) {
        if (m->isEditing())
            m->cancel();
        throw;
    }
}

bool Funktionsableitung::Suchergebnis_Kopieren(const QString &Frage, bool Mit_Anpassung,
                                               const std::function<QString()> &Suche, QStringList *Details)
{
    return Treffer_Kopieren(m_db, m_g, m_art.Gruppierungsname, Frage, Mit_Anpassung, Suche, Details);
}

bool Funktionsableitung::Treffer_Kopieren(fb::Database *Datenbank, search::Suchprofilgruppierung &Gruppierung,
                                          const QString &Name, const QString &Frage, bool Mit_Anpassung,
                                          const std::function<QString()> &Suche, QStringList *Details)
{
    if (!Gruppierung.Offen())
        throw ETabelleGeschlossen(QStringLiteral("Tabelle %1 Gruppierung muss geöffnet sein.").arg(Name));
    data::Query &g = Gruppierung.Gruppen();
    const int id = faFeld(g, "ID").asInteger();
    fb::Transaction &t = Gruppierung.Transaktion();
    if (!Frage.isEmpty()) {
        // The count runs in the grouping's transaction and so also sees hits not yet committed
        // there.
        t.ensureStarted();
        fb::Statement s(Datenbank, &t);
        s.setSql(QStringLiteral("select count(E.ID) anzahl from SUCHERGEBNIS E WHERE E.ID_SUCHPROFILE=:ID"));
        s.param(QStringLiteral("ID")).setValue(id);
        s.execute();
        // Any answer but Yes ends here, before the search runs and before anything is changed.
        if (!s.eof() && s.value(0).toInt() > 0
            && MessageDlg(Frage, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) != ModalResult::Yes)
            return false;
    }
    const Uebernahme u = Treffer_Uebernehmen(
        Datenbank, t, id, Suche,
        [&g] {
            if (g.isEditing())
                g.post();
        },
        Mit_Anpassung);
    if (u == Uebernahme::Ok && Details)
        *Details << Treffer_Details(Datenbank, t, id);
    // Also runs when the takeover did not end with Ok, so the list shows what is stored now.
    Gruppierung.Ergebnis_Aktualisieren();
    return u == Uebernahme::Ok;
}

QList<Diagrammreihe> Funktionsableitung::Gruppe_Zeichnen(bool Mit_30_Prozent,
                                                         const std::function<void()> &Schritt) const
{
    QList<Diagrammreihe> reihen;
    data::Query *l = m_g.Ergebnisliste();
    if (!Bereit() || !l || !l->isActive() || l->isEmpty())
        return reihen;
    const data::Query &g = m_g.Gruppen();
    const QString name = faFeld(g, "BEZEICHNUNG").asString();
    // Without a symbol field the series becomes a line, with one it becomes points.
    auto reihe = [&](const char *titel, const char *farbe, const char *symbol) {
        Diagrammreihe r;
        r.Titel = name + QString::fromUtf8(titel);
        r.Farbe = quint32(faFeld(g, farbe).asLargeInt());
        if (symbol)
            r.Symbol = faFeld(g, symbol).asInteger();
        else
            r.Linie = true;
        return r;
    };
    Diagrammreihe passiv = reihe(" (inaktiv)", "DIAGRAMM_FARBE_PASSIV", "DIAGRAMM_SYMBOL_PASSIV");
    Diagrammreihe aktiv = reihe(" (aktiv)", "DIAGRAMM_FARBE_AKTIV", "DIAGRAMM_SYMBOL_AKTIV");
    double lo = 0, hi = 0;
    bool erste = true;
    for (data::Walk walk(*l); !l->eof(); l->next()) {
        if (Schritt)
            Schritt();
        const double x = faWert(*l, m_art.X_Spalte);
        // The range covers ticked and unticked rows alike, and the curve below is drawn across it.
        // The first row sets both ends, otherwise the 0 they start with would count as a value.
        lo = erste ? x : std::min(lo, x);
        hi = erste ? x : std::max(hi, x);
        erste = false;
        (faFeld(*l, "AUSWAHL").asInteger() == 1 ? aktiv : passiv)
            .Punkte.append(
                {x, faWert(*l, m_art.Y_Spalte),
                 faFeld(*l, "REG_NR_STR").asString() + QLatin1Char('/') + faFeld(*l, "REG_JAHR").asString()});
    }
    if (!passiv.Punkte.isEmpty())
        reihen << passiv;
    if (!aktiv.Punkte.isEmpty())
        reihen << aktiv;
    const data::Field &a = faFeld(g, "MARKTANPASSUNG_A"), &b = faFeld(g, "MARKTANPASSUNG_B");
    if (a.isNull() || b.isNull())
        return reihen;
    Diagrammreihe kurve = reihe(" (Kurve)", "DIAGRAMM_FARBE_KURVE", nullptr);
    Diagrammreihe plus = reihe(" (Kurve +30%)", "DIAGRAMM_FARBE_KURVE", nullptr);
    Diagrammreihe minus = reihe(" (Kurve -30%)", "DIAGRAMM_FARBE_KURVE", nullptr);
    for (int i = 0; i < Ableitungsdiagramm::Kurvenpunkte; ++i) {
        // The last x stays one step short of hi. The chart keeps the unscaled x while the model
        // gets x / Teiler, as in Zeilen.
        const double x = lo + i * (hi - lo) / Ableitungsdiagramm::Kurvenpunkte;
        try {
            // Computed before the three appends, so a throw skips the point in all three curves
            // and they keep the same length.
            const double y =
                Zweiparameterschaetzung::Funktionswert(m_art.Modell, a.asFloat(), b.asFloat(), x / m_art.Teiler);
            kurve.Punkte.append({x, y, QString()});
            plus.Punkte.append({x, 1.3 * y, QString()});
            minus.Punkte.append({x, 0.7 * y, QString()});
        } catch (const std::exception &) {
            // no curve point where the function is undefined (x of 0 or below)
        }
    }
    reihen << kurve;
    if (Mit_30_Prozent)
        reihen << plus << minus;
    return reihen;
}

QList<Diagrammreihe> Funktionsableitung::Diagramm_Reihen(bool Mit_30_Prozent,
                                                         const std::function<void()> &Schritt) const
{
    QList<Diagrammreihe> reihen;
    if (!Bereit())
        return reihen;
    data::Query &g = m_g.Gruppen();
    // Posted before the walk below moves off the row.
    if (g.isEditing())
        g.post();
    for (data::Walk walk(g); !g.eof(); g.next())
        if (faFeld(g, "DIAGRAMM_DARSTELLUNG").asInteger() == 1)
            reihen << Gruppe_Zeichnen(Mit_30_Prozent, Schritt);
    return reihen;
}

} // namespace qz::derivations
