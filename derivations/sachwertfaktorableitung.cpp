/*
 * Ties the cost-value model to the market-adjustment grouping. The base class receives the model
 * settings, and the override adds the land value level to a group's result row. Step 2 then walks
 * the same grouping and collects level, a and b of each active group, so the step-1 parameters
 * must already be stored in the rows.
 */
#include "derivations/sachwertfaktorableitung.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "search/profiles/tdm_suchprofile.h"

namespace qz::derivations {

// The step-2 table divides by the same 1000000 before it applies a and b, so the two scales must
// change together. The profile module is kept by reference and must outlive this object.
Sachwertfaktor_Ableitung::Sachwertfaktor_Ableitung(fb::Database *Datenbank, TDM_Suchprofile &Profile)
    : Funktionsableitung(Datenbank, Profile.Marktanpassung,
                         {Zweiparametermodell::Potenz, QStringLiteral("ZWSUMME1"), 1000000.0,
                          QStringLiteral("MARKTANPASSUNGSFAKTOR"),
                          QStringLiteral("Mit Ihren Daten kann keine Schätzung durchgeführt werden."), true,
                          QStringLiteral("Marktanpassung")})
    , m_profile(Profile)
{ }

double Sachwertfaktor_Ableitung::BW_Niveau(int Gruppe) const
{
    double mn = 0, mx = 0, mittel = 0;
    m_profile.Lese_BW_Mittel(Gruppe, mn, mx, mittel);
    return double(Runden(0, mittel));
}

void Sachwertfaktor_Ableitung::Ergebnis_Ergaenzen(data::Query &Gruppe)
{
    // Only sets the field; putting the row into edit state and posting it is left to the caller.
    Gruppe.fieldByName(QStringLiteral("BRW_NIVEAU"))
        .setAsFloat(BW_Niveau(Gruppe.fieldByName(QStringLiteral("ID")).asInteger()));
}

std::optional<Schritt2_Gruppen> Sachwertfaktor_Ableitung::Schritt2_Lesen()
{
    if (!Bereit())
        return std::nullopt;
    data::Query &g = Gruppierung().Gruppen();
    // Posts a pending edit before the walk leaves that row.
    if (g.isEditing())
        g.post();
    Schritt2_Gruppen s;
    for (data::Walk walk(g); !g.eof(); g.next()) {
        if (g.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() != 1)
            continue;
        const int id = g.fieldByName(QStringLiteral("ID")).asInteger();
        double mn = 0, mx = 0;
        m_profile.Lese_SW_MinMax(id, mn, mx);
        const bool erste = s.Gruppen.isEmpty();
        // The first active group seeds the range, since the initial 0 would win every minimum:
        // 120000 to 800000 and 90000 to 650000 give 90000 to 800000.
        s.MinSW = erste ? mn : std::min(s.MinSW, mn);
        s.MaxSW = erste ? mx : std::max(s.MaxSW, mx);
        const data::Field &a = g.fieldByName(QStringLiteral("MARKTANPASSUNG_A"));
        const data::Field &b = g.fieldByName(QStringLiteral("MARKTANPASSUNG_B"));
        // One active group without parameters discards everything collected so far.
        if (a.isNull() || b.isNull()) {
            MessageDlg(QStringLiteral("Sie müssen für alle aktiven Gruppen zuerst eine Parameterschätzung "
                                      "durchführen."),
                       MessageType::Information, DialogButton::Ok);
            return std::nullopt;
        }
        double bmin = 0, bmax = 0, mittel = 0;
        m_profile.Lese_BW_Mittel(id, bmin, bmax, mittel);
        // Takes the unrounded mean; rounding follows when the table header is written.
        s.Gruppen << Stufengruppe {mittel, a.asFloat(), b.asFloat()};
    }
    if (s.Gruppen.isEmpty()) {
        MessageDlg(QStringLiteral("Es wurde keine Gruppe aktiviert."), MessageType::Information, DialogButton::Ok);
        return std::nullopt;
    }
    return s;
}

} // namespace qz::derivations
