/*
 * Loads and stores the settings of step 4 by walking one table, kFelder, which ties each member to
 * its remembered default and to its column in the group's row. Laden applies the defaults first
 * and the row second, so the row wins; Speichern writes both in the same order. A new setting
 * therefore needs a member and a table entry, not another branch.
 */
#include "landvalues/ableitung/brwschritt4einstellung.h"

#include "core/calcrout.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"

#include <cmath>

namespace qz::brw {

namespace {

const QString kVorgaben = QStringLiteral("BRWABLEITUNGSCHRITT4");

// One setting: its member, its default's field (limits kept × 100) and its
// column in BRWABLEITUNGEINSTELLUNG.
struct Schritt4Feld {
    // Exactly one of grenze and wahl is set in each entry; the loops test grenze alone and use
    // wahl when it is null.
    double BRWSchritt4Einstellung::*grenze;
    int BRWSchritt4Einstellung::*wahl;
    const char *vorgabe;
    const char *spalte;
};

constexpr Schritt4Feld kFelder[] = {
    {&BRWSchritt4Einstellung::Ausschlussgrenze_KP, nullptr, "AUSSCHLUSSGRENZE_KP", "AUSSCHLUSSGRENZE_KP"},
    {&BRWSchritt4Einstellung::Ausschlussgrenze_BRW, nullptr, "AUSSCHLUSSGRENZE_BRW", "AUSSCHLUSSGRENZE_BRW"},
    {nullptr, &BRWSchritt4Einstellung::Gewichtung_KP, "GEWICHTUNG_VERTRAG", "GEWICHTUNG_KP"},
    {nullptr, &BRWSchritt4Einstellung::Gewichtung_BRW, "GEWICHTUNG_BRW", "GEWICHTUNG_BRW"},
};

// Rounds instead of truncating, since 0.29 * 100 is slightly below 29 in binary and a plain cast
// would give 28.
int hundertfach(double x)
{
    return static_cast<int>(std::lround(x * 100));
}

} // namespace

void BRWSchritt4Einstellung::Laden(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben, int Gruppe)
{
    try {
        Vorgaben.Oeffnen();
        for (const Schritt4Feld &f : kFelder) {
            const QString feld = QString::fromLatin1(f.vorgabe);
            // The member's current value goes in as the fallback, so it has to be scaled as well:
            // 20 is passed as 2000, and a stored 2000 comes back as 20.00.
            if (f.grenze)
                this->*f.grenze = static_cast<double>(Runden(
                    2, Vorgaben.Lese_Vorgabewert_Integer(kVorgaben, feld, hundertfach(this->*f.grenze)) / 100.0L));
            else
                this->*f.wahl = Vorgaben.Lese_Vorgabewert_Integer(kVorgaben, feld, this->*f.wahl);
        }
    } catch (...) {
        // without the defaults the current values stand
    }
    // Closing has its own try so that it is also attempted when reading broke off half way.
    try {
        Vorgaben.Schliessen();
    } catch (...) { }
    Ableitung.Open_Einstellung(Gruppe);
    const data::ClientDataSet &c = Ableitung.cds(TDM_Bodenrichtwertableitung::Einstellung);
    if (c.isEmpty())
        return;
    for (const Schritt4Feld &f : kFelder) {
        const data::Field &spalte = c.fieldByName(QString::fromLatin1(f.spalte));
        if (f.grenze)
            this->*f.grenze = spalte.asFloat();
        else
            this->*f.wahl = spalte.asInteger();
    }
}

void BRWSchritt4Einstellung::Speichern(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben,
                                       int Gruppe) const
{
    // Errors are not caught here, unlike in Laden: if writing the defaults throws, the group's row
    // is left untouched.
    Vorgaben.Oeffnen();
    for (const Schritt4Feld &f : kFelder)
        Vorgaben.Schreibe_Vorgabewert_Integer(kVorgaben, QString::fromLatin1(f.vorgabe),
                                              f.grenze ? hundertfach(this->*f.grenze) : this->*f.wahl);
    Vorgaben.Schliessen();
    data::ClientDataSet &c = Ableitung.cds(TDM_Bodenrichtwertableitung::Einstellung);
    // An already open set is used as it is, so it must belong to the same Gruppe; the number is
    // otherwise used only to key a new row.
    if (!c.isActive())
        Ableitung.Open_Einstellung(Gruppe);
    if (c.isEmpty()) {
        c.append();
        c.fieldByName(QStringLiteral("ID_SUCHPROFILE")).setValue(Gruppe);
    } else {
        c.edit();
    }
    for (const Schritt4Feld &f : kFelder) {
        data::Field &spalte = c.fieldByName(QString::fromLatin1(f.spalte));
        if (f.grenze)
            spalte.setValue(this->*f.grenze);
        else
            spalte.setValue(this->*f.wahl);
    }
    c.post();
}

} // namespace qz::brw
