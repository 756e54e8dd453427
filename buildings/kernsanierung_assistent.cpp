/*
 * Drives the core renovation assistant on the RND_BESTIMMUNG row, which holds the ticks, the
 * shares and their total between calls. Zeigen fills the default shares first, then sets the
 * ticks, and ends in Berechne_Gesamtanteil, as does Setze_Teil, so the total and the displayed age
 * follow each tick. OK compares NEUES_BAUJAHR with the actual year before saving, and Abbrechen
 * drops an open edit. The arithmetic itself comes from the kernsanierung functions.
 */
#include "buildings/kernsanierung_assistent.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/kernsanierung.h"
#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/query.h"

#include <cmath>

using namespace qz;
using qz::buildings::F;

namespace qz::buildings {

namespace {

struct KernAss_Teil {
    const char *haken;
    const char *anteil;
    int vorgabe; // share of an empty row when it is ticked
};
// Indexed by Teil, so the rows must keep the order of that enum; Berechne_Proz also relies on the
// first three being foundations, ceilings and walls.
constexpr KernAss_Teil kKernAss_Teile[4] = {{"FUNDAMENTE_CHECK", "FUNDAMENTE_EDIT_PROZ", 10},
                                            {"GEBAEUDEDECKEN_CHECK", "GEBAEUDEDECKEN_EDIT_PROZ", 5},
                                            {"WAENDE_CHECK", "WAENDE_EDIT_PROZ", 5},
                                            {"OPTIONAL_CHECK", "OPTIONAL_EDIT_PROZ", 0}};

} // namespace

Kernsanierung_Assistent::Kernsanierung_Assistent(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste)
    : m_geb(Gebaeude)
    , m_dienste(Dienste)
{ }

int Kernsanierung_Assistent::Jahr() const
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    if (F(r, "CHECK_KERNSAN_ERFORDERLICH").asInteger() != 0) {
        const data::Field &d = F(m_dienste.Vertrag.Vertragsdaten(), "VERTRAGSDATUM");
        // Without a contract date the year is 0, which makes the age in Berechne_Proz negative for
        // a real BAUJAHR and the default shares 0.
        return d.isNull() ? 0 : d.asDate().year();
    }
    return F(r, "JAHR_ENTKERNUNG").asInteger();
}

QString Kernsanierung_Assistent::Ueberschrift() const
{
    const bool unterstellt = F(m_geb.IBQuery_RND_Bestimmung(), "CHECK_KERNSAN_ERFORDERLICH").asInteger() != 0;
    return QStringLiteral("Zur Ermittlung des \"vorläufigen fiktiven\" Baujahres aufgrund der %1 Kernsanierung werden "
                          "folgende Einflussgrößen herangezogen:")
        .arg(unterstellt ? QStringLiteral("unterstellten") : QStringLiteral("durchgeführten"));
}

void Kernsanierung_Assistent::Berechne_Proz()
{
    data::Query &g = m_geb.Gebaeude();
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Edit_DataSet(g);
    Edit_DataSet(r);
    const kernsanierung::Anteile a =
        kernsanierung::Standardanteile(Jahr() - F(g, "BAUJAHR").asInteger(), F(g, "GND").asInteger());
    // Three values only: the optional part has no computed default, and its share is left alone
    // here.
    const int werte[3] = {a.Fundamente, a.Decken, a.Waende};
    // a ticked row keeps the share the user entered
    for (int i = 0; i < 3; ++i)
        if (F(r, kKernAss_Teile[i].haken).asInteger() == 0)
            F(r, kKernAss_Teile[i].anteil).setAsFloat(werte[i]);
    Post_DataSet(r);
}

void Kernsanierung_Assistent::Zeigen()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Edit_DataSet(r);
    Berechne_Proz();
    // Berechne_Proz ends with a post, so the row has to be put into edit mode again before the
    // next writes.
    Edit_DataSet(r);
    // Only the first opening ticks the foundations, which is why the flag is read before it is set
    // below. The tick comes after Berechne_Proz because a ticked row would not receive its default
    // share.
    if (F(r, "ASSISTENT_KERNSANIERUNG").asInteger() == 0)
        F(r, "FUNDAMENTE_CHECK").setAsInteger(1);
    F(r, "ASSISTENT_KERNSANIERUNG").setAsInteger(1);
    Berechne_Gesamtanteil();
}

void Kernsanierung_Assistent::Setze_Teil(Teil t, bool an)
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Edit_DataSet(r);
    F(r, kKernAss_Teile[t].haken).setAsInteger(an ? 1 : 0);
    data::Field &anteil = F(r, kKernAss_Teile[t].anteil);
    // Only an empty share takes the preset; a stored 0 counts as an entry and stays.
    if (an && anteil.isNull())
        anteil.setAsFloat(kKernAss_Teile[t].vorgabe);
    Berechne_Gesamtanteil();
}

void Kernsanierung_Assistent::Berechne_Gesamtanteil()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // Shares are rounded to whole percent before they are added, so 4.6 and 4.6 count as 10, not
    // 9.
    auto anteil = [&](int i) { return static_cast<qint32>(std::nearbyint(Zahl(r, kKernAss_Teile[i].anteil))); };
    auto haken = [&](int i) { return F(r, kKernAss_Teile[i].haken).asInteger(); };
    const int S =
        Summe_Markierte_Anteile(anteil(0), anteil(1), anteil(2), anteil(3), haken(0), haken(1), haken(2), haken(3));
    Edit_DataSet(r);
    F(r, "PROZENTUALER_GESANTEIL").setAsFloat(S);
    Post_DataSet(r);
    // Refreshed together with the total, so a change of GND shows up here only after the next
    // call.
    Fiktives_Alter = kernsanierung::Fiktives_Alter(F(m_geb.Gebaeude(), "GND").asInteger(), S);
}

void Kernsanierung_Assistent::OK()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    const data::Field &neu = F(r, "NEUES_BAUJAHR");
    const int baujahr = F(m_geb.Gebaeude(), "BAUJAHR").asInteger();
    // An empty new year skips the question and is saved as it is; a year equal to the actual one
    // also passes.
    if (!neu.isNull() && neu.asInteger() < baujahr) {
        const ModalResult a = MessageDlg(
            QStringLiteral(
                "Das errechnete fiktive Baujahr ist älter als das tatsächliche Baujahr, dieses Ergebnis ist \n"
                "unplausibel. Bitte überprüfen Sie insbesondere die Eingabe der prozentualen Anteile für die \n"
                "erhalten gebliebenen Gebäudeteile!\n\n"
                "Wenn Sie Ihre Eingaben nun selbst überprüfen wollen, wählen Sie ABBRECHEN.\n"
                "Wenn automatisch das tatsächliche Baujahr auch als fiktives Baujahr in Ansatz gebracht \n"
                "werden soll, bestätigen Sie mit OK."),
            MessageType::Information, DialogButton::Ok | DialogButton::Cancel);
        // Declining leaves the row untouched and skips the save.
        if (a != ModalResult::Ok)
            return;
        Edit_DataSet(r);
        F(r, "NEUES_BAUJAHR").setAsInteger(baujahr);
    }
    m_geb.Speichere_RND_Bestimmung();
}

void Kernsanierung_Assistent::Abbrechen()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // The state test limits cancel to a row that is being edited or inserted.
    if (r.state() == data::DataSetState::Edit || r.state() == data::DataSetState::Insert)
        r.cancel();
}

} // namespace qz::buildings
