/*
 * Runs the assistant for the remaining useful life: it keeps the tick boxes in step with the
 * RND_BESTIMMUNG row, derives which parts of the window are active, and writes ages and result to
 * the row and the building. A changed box goes from Setze to Klick, which stores its column and
 * adjusts dependent boxes; Checkboxen_Aktuallisieren then settles the display and leads through
 * Berechne_Gebalter to Berechne_Modell. Zeigen or Verdeckt_Berechnen has to come first, since both
 * set Offen, without which Klick does nothing. A read-only contract changes the boxes on screen
 * but not the data.
 */
#include "buildings/rnd_assistent.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/kernsanierung.h"
#include "buildings/modernisierungspunkte.h"
#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdbeinstellungen.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <cmath>

using namespace qz;
using qz::buildings::F;

namespace qz::buildings {

namespace {

// The column of each tick box (index by box number).
constexpr const char *kRndAss_Spalten[13] = {nullptr,
                                             "CHECK_BAUJAHR",
                                             "CHECK_KERNSANIERUNG",
                                             nullptr,
                                             "CHECK_MODERNISIERT",
                                             "CHECK_PUNKTRASTER",
                                             "CHECK_WESENTLICH",
                                             "CHECK_NUTZBARKEIT",
                                             "CHECK_MODERN_ERFORFERLICH",
                                             "CHECK_EDIT_MODERN_ERFORFERLICH",
                                             "CHECK_KERNSAN_ERFORDERLICH",
                                             "CHECK_RND_DRUCKEN",
                                             "CHECK_TEXTBAUSTEIN"};

// Keeps NULL apart from 0, which matters for RND and RND_OLD: Abbrechen has to restore a NULL as
// NULL.
std::optional<int> RndAss_Wert(const data::Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}

// The counterpart of RndAss_Wert: an empty value is written as NULL.
void RndAss_Setze(data::Field &f, const std::optional<int> &v)
{
    if (v)
        f.setAsInteger(*v);
    else
        f.clear();
}

// NULL counts as not ticked, and so does any number other than 1.
bool RndAss_Eins(const data::DataSet &ds, const char *spalte)
{
    const data::Field &f = F(ds, spalte);
    return !f.isNull() && f.asInteger() == 1;
}

// The sums of the points and what they give.
constexpr const char *kPunktspalten[] = {"GESAMT_U", "GESAMT_D", "RND_NACH_MODERNISIERUNG"};

const QString kRndAss_Durchgefuehrt = QStringLiteral("durchgeführten (wenn Kernsanierung bereits erfolgt ist)");
const QString kRndAss_Unterstellt =
    QStringLiteral("unterstellten (wenn eine Kernsanierung in der Bewertung unterstellt wird)");

} // namespace

RND_Assistent::RND_Assistent(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste)
    : m_geb(Gebaeude)
    , m_dienste(Dienste)
{ }

RND_Assistent::~RND_Assistent()
{
    // The callback set in Zeigen captures this, so it must be gone before the object is.
    m_geb.OnRNDBestimmungGeaendert = nullptr;
}

bool RND_Assistent::Nur_Lesen() const
{
    return m_dienste.Vertrag.Get_Read_Only();
}

int RND_Assistent::Stichtag() const
{
    // 0 stands for a missing contract date. Zeigen then leaves Stichtagsjahr empty, and
    // Jahr_Entkernung_Verlassen skips its upper limit.
    const data::Field &d = F(m_dienste.Vertrag.Vertragsdaten(), "VERTRAGSDATUM");
    return d.isNull() ? 0 : d.asDate().year();
}

void RND_Assistent::Setze_Spalte(const char *spalte, int wert)
{
    // a read-only contract keeps its row: the boxes only change on screen
    if (Nur_Lesen())
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // The row is put into edit state but not posted here; Berechne_Gebalter posts it at the end of
    // a refresh.
    Edit_DataSet(r);
    F(r, spalte).setAsInteger(wert);
}

void RND_Assistent::Zeigen()
{
    // Filling the boxes below runs the same Klick code as a user's click, so questions have to be
    // held back until the end. Beim_Oeffnen additionally stops Berechne_Modell, so that merely
    // opening the window does not replace the stored RND.
    Ohne_Rueckfragen = true;
    Hinweise = {};
    data::Query &geb = m_geb.Gebaeude();
    // Taken before anything is calculated; Abbrechen writes these two values back.
    RND_OLD_beim_Oeffnen = RndAss_Wert(F(geb, "RND_OLD"));
    RND_beim_Oeffnen = RndAss_Wert(F(geb, "RND"));
    Beim_Oeffnen = true;
    Offen = m_geb.Open_RND_Bestimmung();
    if (!Offen) {
        MessageDlg(QStringLiteral("Datenbank konnte nicht geöffnet werden!"), MessageType::Information,
                   DialogButton::Ok);
    } else {
        data::Query &r = m_geb.IBQuery_RND_Bestimmung();
        if (!Nur_Lesen()) {
            // A building without a row gets an empty one, so that the edits below have a record to
            // work on.
            if (r.isEmpty()) {
                Post_DataSet(r);
                r.append();
                Post_DataSet(r);
            }
            Edit_DataSet(r);
            // The row is saved, closed and opened again, so the boxes are filled from the stored
            // record rather than from pending input.
            m_geb.Speichere_RND_Bestimmung();
            m_geb.Close_RND_Bestimmung();
            m_geb.Open_RND_Bestimmung();
            Edit_DataSet(r);
        }
        // The order decides conflicts. If both CHECK_WESENTLICH and CHECK_KERNSANIERUNG are 1, the
        // later Kernsaniert unticks Nicht_Wesentlich again. Textbaustein stands last because the
        // clicks before it may rewrite its column.
        for (Kaestchen k : {Baujahr_Ca, Nicht_Wesentlich, Kernsaniert, Modernisiert, Punktraster, Nutzbarkeit,
                            Modern_Erforderlich, Modernisierung_Benannt, Kernsan_Erforderlich, Textbaustein})
            Setze(k, r.isActive() && RndAss_Eins(r, kRndAss_Spalten[k]));
        // Setze skips Klick when the box already has the wanted state, so this direct call makes
        // sure that Beschreibung_Aktiv is set for an unchanged box too.
        Klick(Textbaustein);
        // NULL means that nothing has been chosen yet and becomes 1; a stored 0 is kept.
        if (!Nur_Lesen() && F(r, "CHECK_RND_DRUCKEN").isNull()) {
            Edit_DataSet(r);
            Setze_Spalte("CHECK_RND_DRUCKEN", 1);
        }
        Kaesten[Drucken].an = RndAss_Eins(r, "CHECK_RND_DRUCKEN");
        const int jahr = Stichtag();
        Stichtagsjahr = jahr ? QString::number(jahr) : QString();
        Kaesten[Baujahr_Ca].schwarz = Kaesten[Baujahr_Ca].an;
        // Needed even if no box changed above, because then no click has refreshed the display.
        Checkboxen_Aktuallisieren();
        // Attached after the boxes are filled, so the column changes made while filling them do
        // not reach it on a first opening.
        m_geb.OnRNDBestimmungGeaendert = [this](data::Field &) { Berechne_Neues_Baujahr(); };
        Post_DataSet(r);
    }
    Ohne_Rueckfragen = false;
    Beim_Oeffnen = false;
}

// Calculates without filling the whole window. The RND_BESTIMMUNG row must already be open, and
// the valuation year comes from the caller instead of the contract date. Since Beim_Oeffnen is not
// set here, the model may write its result; the calculation starts only if one of the two boxes
// changes its state.
void RND_Assistent::Verdeckt_Berechnen(int Jahr)
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Offen = r.isActive();
    if (!Offen)
        return;
    Ohne_Rueckfragen = true;
    Stichtagsjahr = QString::number(Jahr);
    Setze(Kernsaniert, RndAss_Eins(r, "CHECK_KERNSANIERUNG"));
    Setze(Kernsan_Erforderlich, RndAss_Eins(r, "CHECK_KERNSAN_ERFORDERLICH"));
    Ohne_Rueckfragen = false;
}

void RND_Assistent::Setze(Kaestchen k, bool an)
{
    // This ends the mutual calls: Klick and Checkboxen_Aktuallisieren set further boxes, which
    // click in turn, until every box asked for already has its state.
    if (Kaesten[k].an == an)
        return;
    // The state has to be stored before Klick, which reads it from Kaesten.
    Kaesten[k].an = an;
    Klick(k);
}

void RND_Assistent::Klick(Kaestchen k)
{
    if (!Offen)
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    if (!r.isActive())
        return;
    const bool an = Kaesten[k].an;
    // The box's own column comes first, because the steps below read other boxes back from the row
    // and not just from Kaesten.
    Setze_Spalte(kRndAss_Spalten[k], an ? 1 : 0);
    bool aktualisieren = false;
    switch (k) {
    case Baujahr_Ca: Kaesten[k].schwarz = an; break;
    case Nicht_Wesentlich:
        // "Not substantially modernised" rules out both a modernisation and a core renovation;
        // ticking either of those unticks this box in return.
        if (an) {
            Setze(Modernisiert, false);
            Setze(Kernsaniert, false);
        }
        aktualisieren = true;
        break;
    case Kernsaniert:
        if (an)
            Setze(Nicht_Wesentlich, false);
        aktualisieren = true;
        break;
    case Modernisiert:
        if (!an) {
            aktualisieren = true;
            break;
        }
        Setze(Nicht_Wesentlich, false);
        // With a required core renovation the points grid is not forced on, and no default method
        // is filled in.
        if (!RndAss_Eins(r, "CHECK_KERNSAN_ERFORDERLICH")) {
            Setze_Spalte("CHECK_PUNKTRASTER", 1);
            Setze(Punktraster, true);
            Checkboxen_Aktuallisieren();
            const QString methode = m_dienste.Datenbank.DB_Einstellungen()->ReadString(
                QStringLiteral("RND"), QStringLiteral("PUNKTRASTERMETHODE"), QString());
            data::Field &p = F(r, "PUNKTRASTERMETHODE");
            // The method from the settings fills only an empty column; a method already chosen for
            // the building stays.
            if (!Nur_Lesen() && !methode.isEmpty() && (p.isNull() || p.asString().isEmpty())) {
                Edit_DataSet(r);
                p.setAsString(methode);
            }
        }
        break;
    case Punktraster:
    case Nutzbarkeit: aktualisieren = true; break;
    case Modern_Erforderlich:
        // A required modernisation replaces a required core renovation and brings the points grid
        // with it. The columns are also written directly, because Setze does nothing when the box
        // already has that state while the column may still differ.
        if (an) {
            Setze_Spalte("CHECK_KERNSAN_ERFORDERLICH", 0);
            Setze(Kernsan_Erforderlich, false);
            Setze_Spalte("CHECK_PUNKTRASTER", 1);
            Setze(Punktraster, true);
        }
        aktualisieren = true;
        break;
    case Modernisierung_Benannt: Modernisierungsart_Aktiv = an; break;
    case Kernsan_Erforderlich:
        if (an) {
            Setze_Spalte("CHECK_NUTZBARKEIT", 1);
            Setze_Spalte("CHECK_MODERN_ERFORFERLICH", 0);
            Setze(Modern_Erforderlich, false);
            // Nutzbarkeit has to be on before the refresh, which unticks Kernsan_Erforderlich
            // whenever Nutzbarkeit is off.
            Setze(Nutzbarkeit, true);
            Setze_Spalte("CHECK_TEXTBAUSTEIN", 0);
        } else if (RndAss_Eins(r, "CHECK_MODERNISIERT")) {
            Setze_Spalte("CHECK_PUNKTRASTER", 1);
            Setze(Punktraster, true);
        }
        // This box decides whether the shares are based on the valuation year or on
        // JAHR_ENTKERNUNG, so switching it can make them outdated. The question comes last in the
        // condition and is asked only if at least one of the three parts is ticked.
        if ((RndAss_Eins(r, "FUNDAMENTE_CHECK") || RndAss_Eins(r, "GEBAEUDEDECKEN_CHECK")
             || RndAss_Eins(r, "WAENDE_CHECK"))
            && Kernsanierung() && !Ohne_Rueckfragen && !Nur_Lesen() && Frage_Anteile())
            Anteile_Neu_Berechnen();
        if (!RndAss_Eins(r, "ASSISTENT_KERNSANIERUNG") && !Kaesten[Kernsaniert].an && !Ohne_Rueckfragen
            && !Nur_Lesen()) {
            Edit_DataSet(r);
            F(r, "NEUES_BAUJAHR").clear();
        }
        aktualisieren = true;
        break;
    case Drucken: break;
    case Textbaustein:
        // In a read-only contract the description keeps its state, whatever the box shows.
        if (!Nur_Lesen())
            Beschreibung_Aktiv = an;
        break;
    }
    if (aktualisieren)
        Checkboxen_Aktuallisieren();
}

// Brings the window in line with the current boxes, from the single boxes to the blocks that
// depend on several. A Setze in here can run this method again through Klick; the outer pass then
// carries on with the states the inner one left behind, so conditions are read from Kaesten as
// late as possible.
void RND_Assistent::Checkboxen_Aktuallisieren()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    const bool schreiben = !Nur_Lesen() && r.isActive();
    // 1. the kind of required modernisation
    Modernisierungen_Label_Aktiv = Kaesten[Modern_Erforderlich].an;
    Kaesten[Modernisierung_Benannt].aktiv = Kaesten[Modern_Erforderlich].an;
    if (!Kaesten[Modern_Erforderlich].an)
        Setze(Modernisierung_Benannt, false);
    // 2. not substantially modernised
    if (Kaesten[Nicht_Wesentlich].an) {
        Und_Anschliessend_Aktiv = false;
        if (schreiben) {
            Edit_DataSet(r);
            // This column holds the points total that Berechne_Modell takes as its input. It is
            // kept when a modernisation is required, since points are then still in use.
            if (!RndAss_Eins(r, "CHECK_MODERN_ERFORFERLICH"))
                F(r, "RND_NACH_MODERNISIERUNG").setAsFloat(0);
            Setze_Spalte("CHECK_TEXTBAUSTEIN", 0);
        }
        Kaesten[Nicht_Wesentlich].schwarz = true;
    } else {
        Kaesten[Kernsaniert].aktiv = Kaesten[Modernisiert].aktiv = true;
        if (schreiben) {
            Edit_DataSet(r);
            Setze_Spalte("CHECK_TEXTBAUSTEIN", 1);
        }
        Kaesten[Nicht_Wesentlich].schwarz = false;
    }
    // 3. lasting economic use
    Kernsan_Label_Aktiv = Kaesten[Nutzbarkeit].an;
    // All three boxes are details of the lasting economic use: without it they are unticked as
    // well as disabled, so no hidden tick can influence the calculation.
    for (Kaestchen k : {Modern_Erforderlich, Modernisierung_Benannt, Kernsan_Erforderlich}) {
        if (!Kaesten[Nutzbarkeit].an)
            Setze(k, false);
        Kaesten[k].aktiv = Kaesten[Nutzbarkeit].an;
    }
    Kaesten[Nutzbarkeit].schwarz = Kaesten[Nutzbarkeit].an;
    const bool mod_oder_erforderlich = Kaesten[Modernisiert].an || Kaesten[Modern_Erforderlich].an;
    if (!Kernsanierung()) {
        // 4. without core renovation: the actual age
        Alterzeile = QStringLiteral("- dem (\"tatsächlichen\") Gebäudealter");
        Ergebniszeile = QStringLiteral("ergibt sich eine (vorläufige rechnerische) Restnutzungsdauer von")
                        + QString(28, QLatin1Char(' ')) + QStringLiteral("=");
        Kernsanierung_Aktiv = false;
        Kaesten[Kernsaniert].schwarz = Kaesten[Kernsan_Erforderlich].schwarz = false;
        Und_Anschliessend_Aktiv = false;
        Neues_Baujahr_Aktiv = false;
        // Points describe a modernisation. With none carried out or required, the grid is unticked
        // and locked.
        if (!mod_oder_erforderlich) {
            Kaesten[Modernisiert].schwarz = Kaesten[Modern_Erforderlich].schwarz = false;
            Kaesten[Punktraster].aktiv = false;
            Setze(Punktraster, false);
        } else {
            Kaesten[Modernisiert].schwarz = Kaesten[Modernisiert].an;
            Kaesten[Modern_Erforderlich].schwarz = Kaesten[Modern_Erforderlich].an;
            Kaesten[Punktraster].aktiv = true;
        }
    } else {
        // 5. with core renovation: the new fictitious age
        Alterzeile = QStringLiteral("- dem (\"vorläufigen fiktiven neuen\") Gebäudealter");
        Ergebniszeile = QStringLiteral("ergibt sich eine (vorläufige fiktive) Restnutzungsdauer von")
                        + QString(37, QLatin1Char(' ')) + QStringLiteral("=");
        // A required core renovation leaves no room for a modernisation already carried out, so
        // that box is unticked and locked until the requirement is dropped.
        if (Kaesten[Kernsan_Erforderlich].an) {
            Setze(Modernisiert, false);
            Kaesten[Modernisiert].aktiv = false;
        } else {
            Kaesten[Modernisiert].aktiv = true;
        }
        Kernsanierung_Aktiv = Kaesten[Kernsaniert].an;
        Kaesten[Kernsaniert].schwarz = Kaesten[Kernsaniert].an;
        Neues_Baujahr_Aktiv = true;
        if (schreiben) {
            Edit_DataSet(r);
            // If both boxes are ticked, the second assignment wins and the text for the assumed
            // renovation is stored.
            if (Kaesten[Kernsaniert].an)
                F(r, "KERNSANIERUNG").setAsString(kRndAss_Durchgefuehrt);
            if (Kaesten[Kernsan_Erforderlich].an)
                F(r, "KERNSANIERUNG").setAsString(kRndAss_Unterstellt);
        }
        // Evaluated afresh instead of using mod_oder_erforderlich, because Modernisiert may have
        // been unticked a few lines above.
        const bool mod = Kaesten[Modernisiert].an || Kaesten[Modern_Erforderlich].an;
        if (!mod) {
            Und_Anschliessend_Aktiv = false;
            Kaesten[Modern_Erforderlich].schwarz = false;
            Kaesten[Kernsan_Erforderlich].schwarz = Kaesten[Kernsan_Erforderlich].an;
            Kaesten[Punktraster].aktiv = false;
            Setze(Punktraster, false);
        } else {
            Kaesten[Modernisiert].schwarz = Kaesten[Modernisiert].an;
            Und_Anschliessend_Aktiv = Kaesten[Modernisiert].an;
            Kaesten[Modern_Erforderlich].schwarz = Kaesten[Modern_Erforderlich].an;
            Kaesten[Punktraster].aktiv = true;
        }
    }
    // 6. the points block
    Punkte_Aktiv = Kaesten[Punktraster].an;
    // 7.
    Berechne_Gebalter();
}

// Derives the age from the valuation year and passes on to the model. With a core renovation the
// new age goes to the RND_BESTIMMUNG row, otherwise the actual age goes to the building: valuation
// year 2024 and BAUJAHR 1990 give a GEB_ALTER of 34.
void RND_Assistent::Berechne_Gebalter()
{
    if (Nur_Lesen() || !Offen)
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    if (!r.isActive())
        return;
    // While the year of the core renovation is missing, the calculation waits. Stopping here keeps
    // a click on a box from raising the question in Berechne_Modell.
    if (F(r, "JAHR_ENTKERNUNG").isNull() && RndAss_Eins(r, "CHECK_KERNSANIERUNG") && !Ohne_Rueckfragen)
        return;
    bool zahl = false;
    const int Y = Stichtagsjahr.trimmed().toInt(&zahl);
    // If the valuation year is empty or not a number, the stored ages stay, but the model still
    // runs with them.
    if (zahl) {
        if (Kernsanierung()) {
            Edit_DataSet(r);
            F(r, "NEUES_GEBALTER").setAsInteger(Y - F(r, "NEUES_BAUJAHR").asInteger());
        } else {
            data::Query &g = m_geb.Gebaeude();
            Edit_DataSet(g);
            F(g, "GEB_ALTER").setAsInteger(Y - F(g, "BAUJAHR").asInteger());
        }
    }
    Post_DataSet(r);
    // The method is read from the row by name, so a changed PUNKTRASTERMETHODE takes effect at the
    // next refresh.
    Berechne_Modell(rnd::Modell_aus_Name(F(r, "PUNKTRASTERMETHODE").asString()));
}

void RND_Assistent::Berechne_Modell_Index(int index)
{
    Berechne_Modell(rnd::Modell_aus_Index(index));
}

// Collects the model's input from both records, lets rnd::Berechne work on it and writes RND and
// RND_OLD to the building. Berechne_Gebalter comes here with the stored method,
// Berechne_Modell_Index with a position in the list of models.
void RND_Assistent::Berechne_Modell(rnd::Modell m)
{
    if (Beim_Oeffnen || Nur_Lesen() || !Offen)
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    data::Query &g = m_geb.Gebaeude();
    if (!r.isActive() || !g.isActive() || g.isEmpty())
        return;
    if (F(r, "JAHR_ENTKERNUNG").isNull() && RndAss_Eins(r, "CHECK_KERNSANIERUNG") && !Ohne_Rueckfragen) {
        const QString klein = m == rnd::Modell::AGVGA ? QStringLiteral("berechnen") : QStringLiteral("Berechnen");
        const ModalResult a =
            MessageDlg(QStringLiteral("Sie haben noch nicht das Jahr der Kernsanierung eingegeben, dieses wird jedoch "
                                      "zum %1 des neuen Gebäudealters benötigt.\nWollen Sie das Jahr der "
                                      "Kernsanierung jetzt eingeben?")
                           .arg(klein),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No);
        // With "yes" the calculation is dropped and the user is taken to the field. Any other
        // answer lets the original construction year stand in: BAUJAHR 1970 becomes
        // JAHR_ENTKERNUNG 1970.
        if (a == ModalResult::Yes) {
            if (Fokus_Jahr_Entkernung)
                Fokus_Jahr_Entkernung();
            return;
        }
        Edit_DataSet(r);
        F(r, "JAHR_ENTKERNUNG").setValue(F(g, "BAUJAHR").value());
        Post_DataSet(r);
    }
    Edit_DataSet(r);
    rnd::Eingabe e;
    e.GND = F(g, "GND").asInteger();
    // The same distinction as in Berechne_Gebalter, which has written exactly one of these two
    // ages; the choices must stay alike or the model would use an outdated one.
    e.Alter = Kernsanierung() ? F(r, "NEUES_GEBALTER").asInteger() : F(g, "GEB_ALTER").asInteger();
    e.Punkte = Zahl(r, "RND_NACH_MODERNISIERUNG");
    e.Punktraster = RndAss_Eins(r, "CHECK_PUNKTRASTER");
    e.Nicht_Wesentlich = RndAss_Eins(r, "CHECK_WESENTLICH");
    e.Modernisierung_Erforderlich = RndAss_Eins(r, "CHECK_MODERN_ERFORFERLICH");
    // Hinweise is a member, so it carries over from one calculation to the next until Zeigen
    // resets it. The lambda gives the model access to the table values of the building module
    // without tying it to the database.
    const rnd::Ergebnis erg = rnd::Berechne(m, e, Hinweise, [this](int rga) { return m_geb.Lese_RND_TL_HM(rga); });
    Vorlaeufige_RND = erg.Vorlaeufig;
    for (const QString &text : erg.Meldungen)
        MessageDlg(text, MessageType::Information, DialogButton::Ok);
    // Uebernehme_Ergebnis works on the current pair, so both values are read before either is
    // written, and both are written back together.
    rnd::RND_Werte w {RndAss_Wert(F(g, "RND")), RndAss_Wert(F(g, "RND_OLD"))};
    rnd::Uebernehme_Ergebnis(erg, w);
    Edit_DataSet(g);
    RndAss_Setze(F(g, "RND"), w.RND);
    RndAss_Setze(F(g, "RND_OLD"), w.RND_OLD);
    // For Ohne_Posten the values remain pending input in the building record.
    if (erg.Art != rnd::Speicherung::Ohne_Posten)
        Post_DataSet(g);
}

// Gathers the state of the row in a Lage and leaves the rule to kernsanierung::Neues_Baujahr. It
// runs after new shares and as the callback for changes of the row. If no year results, the stored
// NEUES_BAUJAHR stays; a new one is not posted here.
void RND_Assistent::Berechne_Neues_Baujahr()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    if (!r.isActive() || Nur_Lesen())
        return;
    kernsanierung::Lage l;
    l.Nur_Lesen = Nur_Lesen();
    l.Kernsanierung_Erforderlich = RndAss_Eins(r, "CHECK_KERNSAN_ERFORDERLICH");
    l.Assistent_Benutzt = RndAss_Eins(r, "ASSISTENT_KERNSANIERUNG");
    l.Kernsaniert = RndAss_Eins(r, "CHECK_KERNSANIERUNG");
    l.Kernsanierung_Text_Leer = feldlogik::Leer(F(r, "KERNSANIERUNG"));
    l.Jahr_Entkernung = RndAss_Wert(F(r, "JAHR_ENTKERNUNG"));
    l.Stichtagsjahr = Stichtag();
    l.GND = F(m_geb.Gebaeude(), "GND").asInteger();
    l.Gesamtanteil = rnd::Runde(Zahl(r, "PROZENTUALER_GESANTEIL"));
    if (const std::optional<int> jahr = kernsanierung::Neues_Baujahr(l)) {
        Edit_DataSet(r);
        F(r, "NEUES_BAUJAHR").setAsInteger(*jahr);
    }
}

bool RND_Assistent::Frage_Anteile()
{
    return MessageDlg(QStringLiteral("Sie haben das Jahr der Kernsanierung geändert.\n\nWollen Sie die prozentualen "
                                     "Abschläge neu berechnen lassen?"),
                      MessageType::Information, DialogButton::Yes | DialogButton::No)
           == ModalResult::Yes;
}

// Replaces the three standard shares by those for the building's age at the core renovation, then
// renews their total and the new construction year that rests on it.
void RND_Assistent::Anteile_Neu_Berechnen()
{
    if (Nur_Lesen())
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    data::Query &g = m_geb.Gebaeude();
    Edit_DataSet(g);
    Edit_DataSet(r);
    const int baujahr = F(g, "BAUJAHR").asInteger();
    // For BAUJAHR 1960 and JAHR_ENTKERNUNG 2010 the age is 50. If the renovation is only required,
    // the valuation year takes its place: 2024 gives 64.
    const int alter = (Kaesten[Kernsan_Erforderlich].an ? Stichtag() : F(r, "JAHR_ENTKERNUNG").asInteger()) - baujahr;
    const kernsanierung::Anteile a = kernsanierung::Standardanteile(alter, F(g, "GND").asInteger());
    F(r, "FUNDAMENTE_EDIT_PROZ").setAsFloat(a.Fundamente);
    F(r, "GEBAEUDEDECKEN_EDIT_PROZ").setAsFloat(a.Decken);
    F(r, "WAENDE_EDIT_PROZ").setAsFloat(a.Waende);
    auto anteil = [&](const char *s) { return rnd::Runde(Zahl(r, s)); };
    auto haken = [&](const char *s) { return F(r, s).asInteger(); };
    // Reads the shares back from the row after they were set, so the total contains the new
    // values. The optional share is the one entered; it is not recalculated.
    F(r, "PROZENTUALER_GESANTEIL")
        .setAsFloat(Summe_Markierte_Anteile(anteil("FUNDAMENTE_EDIT_PROZ"), anteil("GEBAEUDEDECKEN_EDIT_PROZ"),
                                            anteil("WAENDE_EDIT_PROZ"), anteil("OPTIONAL_EDIT_PROZ"),
                                            haken("FUNDAMENTE_CHECK"), haken("GEBAEUDEDECKEN_CHECK"),
                                            haken("WAENDE_CHECK"), haken("OPTIONAL_CHECK")));
    Post_DataSet(r);
    // Has to follow the total, since Neues_Baujahr takes PROZENTUALER_GESANTEIL as input.
    Berechne_Neues_Baujahr();
}

void RND_Assistent::Jahr_Entkernung_Betreten()
{
    // Remembered on entering, so that Jahr_Entkernung_Verlassen can tell a real change from merely
    // passing through the field.
    Jahr_Entkernung_alt = RndAss_Wert(F(m_geb.IBQuery_RND_Bestimmung(), "JAHR_ENTKERNUNG"));
}

// Asks which of the two contradicting years is to be corrected. Either button moves the focus,
// returns true and sets weiter to false, which makes the caller stop. Closing the message in
// another way returns false with weiter true, and the caller carries on.
bool RND_Assistent::Jahr_Vor_Baujahr_Frage(bool &weiter)
{
    MessageRequest frage;
    frage.text = QStringLiteral(
        "Das Jahr der Kernsanierung kann nicht hinter dem ursprünglichen Baujahr liegen!\n"
        "Wenn Sie das tatsächliche Baujahr ändern wollen, wählen Sie bitte die Schaltfläche \"tats. Bj.\"!\n"
        "Wenn Sie das Jahr der Kernsanierung ändern wollen, wählen Sie bitte die Schaltfläche \"Kerns.\"!");
    frage.type = MessageType::Confirmation;
    frage.buttons = DialogButton::Yes | DialogButton::No;
    frage.buttonTexts = {QStringLiteral("tats. Bj."), QStringLiteral("Kerns.")};
    const ModalResult a = Dialogs::current().message(frage);
    weiter = false;
    if (a == ModalResult::Yes) {
        // Unlocks the original construction year for input; Baujahr_Verlassen locks it again.
        Baujahr_Freigegeben = true;
        if (Fokus_Baujahr)
            Fokus_Baujahr();
        return true;
    }
    if (a == ModalResult::No) {
        if (Fokus_Jahr_Entkernung)
            Fokus_Jahr_Entkernung();
        return true;
    }
    weiter = true;
    return false;
}

void RND_Assistent::Jahr_Entkernung_Verlassen()
{
    if (Nur_Lesen())
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    data::Query &g = m_geb.Gebaeude();
    if (!r.isActive())
        return;
    // Posts the record that belongs to the current case: the RND_BESTIMMUNG row with a core
    // renovation, otherwise the building.
    Post_DataSet(Kernsanierung() ? static_cast<data::DataSet &>(r) : static_cast<data::DataSet &>(g));
    Edit_DataSet(g);
    const std::optional<int> jahr = RndAss_Wert(F(r, "JAHR_ENTKERNUNG"));
    bool weiter = true;
    // Only an earlier year raises the question: 1950 with BAUJAHR 1960 does, 1960 does not. An
    // empty year is not checked.
    if (jahr && *jahr < F(g, "BAUJAHR").asInteger() && Jahr_Vor_Baujahr_Frage(weiter) && !weiter)
        return;
    if (jahr && Stichtag() && *jahr > Stichtag()) {
        MessageDlg(QStringLiteral("Das Jahr der Kernsanierung darf nicht größer sein, als das Jahr des "
                                  "Wertermittlungsstichtages."),
                   MessageType::Information, DialogButton::Ok);
        if (Fokus_Jahr_Entkernung)
            Fokus_Jahr_Entkernung();
    }
    // The optionals are compared as a whole, so filling an empty year or emptying a filled one
    // counts as a change too. Frage_Anteile stands last, so the user is asked only if a ticked
    // part is affected.
    if (jahr != Jahr_Entkernung_alt
        && (RndAss_Eins(r, "FUNDAMENTE_CHECK") || RndAss_Eins(r, "GEBAEUDEDECKEN_CHECK")
            || RndAss_Eins(r, "WAENDE_CHECK"))
        && Frage_Anteile())
        Anteile_Neu_Berechnen();
    Berechne_Gebalter();
}

void RND_Assistent::Baujahr_Verlassen()
{
    if (Nur_Lesen())
        return;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    data::Query &g = m_geb.Gebaeude();
    Edit_DataSet(g);
    // Locked before the check, because the question below may unlock the field again if the user
    // wants to go on correcting this year.
    Baujahr_Freigegeben = false;
    const std::optional<int> jahr = RndAss_Wert(F(r, "JAHR_ENTKERNUNG"));
    bool weiter = true;
    if (jahr && *jahr < F(g, "BAUJAHR").asInteger() && Jahr_Vor_Baujahr_Frage(weiter) && !weiter)
        return;
    Post_DataSet(g);
}

void RND_Assistent::Neues_Baujahr_Verlassen()
{
    if (Nur_Lesen())
        return;
    // The typed year is posted first; Berechne_Gebalter then derives the new age from it.
    Post_DataSet(m_geb.IBQuery_RND_Bestimmung());
    Berechne_Gebalter();
}

// Tells whether the row holds points in the totals or in any column of the nine elements. A field
// that is missing, NULL or 0 does not count, so a row that was only set to zero is treated as
// empty.
bool RND_Assistent::Punkte_Erfasst(const data::DataSet &RND_Bestimmung)
{
    const auto gesetzt = [&RND_Bestimmung](const char *s) {
        const data::Field *f = RND_Bestimmung.findFieldLatin1(s);
        return f && !f->isNull() && f->asFloat() != 0;
    };
    for (const char *s : kPunktspalten)
        if (gesetzt(s))
            return true;
    for (int i = 0; i < modernisierung::kElemente; ++i) {
        const modernisierung::Spalten &sp = modernisierung::Spalten_von(static_cast<modernisierung::Element>(i));
        if (gesetzt(sp.d) || gesetzt(sp.u))
            return true;
    }
    return false;
}

// Prepares the row for the points assistant: the method shown in the window becomes the stored
// one, and the row is saved. False means that the contract is read-only, the row is not open or
// saving failed.
bool RND_Assistent::Vor_Punkte_Assistent(const QString &Modell_Angezeigt)
{
    if (Nur_Lesen() || !Offen)
        return false;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // With an unchanged method the points stay and nothing is asked.
    if (F(r, "PUNKTRASTERMETHODE").asString() != Modell_Angezeigt) {
        Edit_DataSet(r);
        // the question only where points of the former method would be lost
        if (Punkte_Erfasst(r)
            && MessageDlg(QStringLiteral("Sie haben die Punktrastermethode geändert.\nSollen die zur vorherigen "
                                         "Punktrastermethode erfassten Punkte gelöscht werden?"),
                          MessageType::Information, DialogButton::Yes | DialogButton::No)
                   == ModalResult::Yes) {
            // The totals go together with the single points, otherwise they would still show the
            // former method's result. If the user declines, the points are kept under the new
            // method.
            for (const char *s : kPunktspalten)
                F(r, s).clear();
            for (int i = 0; i < modernisierung::kElemente; ++i) {
                const modernisierung::Spalten &sp =
                    modernisierung::Spalten_von(static_cast<modernisierung::Element>(i));
                F(r, sp.d).clear();
                F(r, sp.u).clear();
            }
        }
        F(r, "PUNKTRASTERMETHODE").setAsString(Modell_Angezeigt);
    }
    Edit_DataSet(r);
    Post_DataSet(r);
    return m_geb.Speichere_RND_Bestimmung();
}

bool RND_Assistent::Vor_Kernsanierung_Assistent()
{
    if (Nur_Lesen() || !Offen)
        return false;
    const data::Field &jahr = F(m_geb.IBQuery_RND_Bestimmung(), "JAHR_ENTKERNUNG");
    // A year of 0 counts as missing. If the renovation is only required, no year is needed,
    // because the calculation then starts from the valuation year.
    if ((jahr.isNull() || jahr.asInteger() == 0) && !Kaesten[Kernsan_Erforderlich].an) {
        MessageDlg(QStringLiteral("Sie habe noch kein Jahr für die Durchführung der Entkernung und Erneuerung "
                                  "angegeben. \nOhne diese Angabe ist eine Berechnung des \"vorläufig fiktiven\" "
                                  "Baujahres nach \nKernsanierung nicht möglich. Bitte überprüfen Sie Ihre Eingaben."),
                   MessageType::Information, DialogButton::Ok);
        if (Fokus_Jahr_Entkernung)
            Fokus_Jahr_Entkernung();
        return false;
    }
    return m_geb.Speichere_RND_Bestimmung();
}

void RND_Assistent::OK()
{
    // At least one of the three statements about the building's state has to hold, so without any
    // the weakest one is ticked. This runs before the read-only test: there the box changes on
    // screen and Setze_Spalte leaves the row alone.
    if (!Kaesten[Nicht_Wesentlich].an && !Kaesten[Modernisiert].an && !Kaesten[Kernsaniert].an)
        Setze(Nicht_Wesentlich, true);
    if (Nur_Lesen())
        return;
    data::Query &g = m_geb.Gebaeude();
    Edit_DataSet(g);
    const data::Field &rnd = F(g, "RND");
    // A negative remaining useful life is not kept: -3 shows the hint, if a handler is set, and is
    // stored as 0.
    if (!rnd.isNull() && rnd.asInteger() < 0) {
        if (Zeige_Hinweis_RND_Negativ)
            Zeige_Hinweis_RND_Negativ();
        F(g, "RND").setAsInteger(0);
        Post_DataSet(g);
    } else if (Offen) {
        m_geb.Speichere_RND_Bestimmung();
    }
}

// Takes back the result of the calculation in the building and drops the pending input of the
// RND_BESTIMMUNG row. The building is posted at once, because Berechne_Modell may already have
// posted the calculated values.
void RND_Assistent::Abbrechen()
{
    if (Nur_Lesen())
        return;
    data::Query &g = m_geb.Gebaeude();
    Edit_DataSet(g);
    // the model wrote RND together with RND_OLD: both go back
    RndAss_Setze(F(g, "RND_OLD"), RND_OLD_beim_Oeffnen);
    RndAss_Setze(F(g, "RND"), RND_beim_Oeffnen);
    Post_DataSet(g);
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // Cancel is called only while there is input to drop; a row that is merely being browsed is
    // left alone.
    if (r.isActive() && (r.state() == data::DataSetState::Edit || r.state() == data::DataSetState::Insert))
        r.cancel();
}

void RND_Assistent::Schliessen()
{
    m_geb.Close_RND_Bestimmung();
    // From here on, changes of the row made elsewhere no longer start a calculation in the closed
    // assistant.
    m_geb.OnRNDBestimmungGeaendert = nullptr;
}

} // namespace qz::buildings
