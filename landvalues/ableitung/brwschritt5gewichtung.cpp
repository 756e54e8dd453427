/*
 * Moves the two weights of step 5 between the members, the remembered defaults and the group's
 * settings row, driven by the table kSchritt5Gewichte. The order of calls matters: Laden opens the
 * settings for a group and leaves them open, Speichern takes no group and writes to that open set,
 * and Schliessen ends the use. Whatever the row holds overrides the defaults read before it.
 */
#include "landvalues/ableitung/brwschritt5gewichtung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"

#include <QScopeGuard>

#include <cmath>

namespace qz::brw {

namespace {

const QString kSchritt5Vorgaben = QStringLiteral("BRWABLEITUNGSCHRITT5");

// One weight: its remembered fields and its columns of the settings row.
struct Schritt5GewichtFelder {
    const char *vorgabe_gewicht;
    const char *vorgabe_individuell;
    const char *spalte_art;
    const char *spalte_wert;
    bool BRWSchritt5Gewichtung::*individuell;
    double BRWSchritt5Gewichtung::*gewicht;
};

// The strings are matched to the struct by position: default for the weight, default for the
// choice, column of the choice, column of the weight.
const Schritt5GewichtFelder kSchritt5Gewichte[] = {
    {"GEWICHT_INDIVIDUELL_KP", "INDIVIDUELL_KP", "GEWICHTUNG_MITTEL_KP_ART", "GEWICHTUNG_MITTEL_KP_PROZ",
     &BRWSchritt5Gewichtung::KP_individuell, &BRWSchritt5Gewichtung::KP_Gewicht},
    {"GEWICHT_INDIVIDUELL_BRW", "INDIVIDUELL_BRW", "GEWICHTUNG_MITTEL_BRW_ART", "GEWICHTUNG_MITTEL_BRW_PROZ",
     &BRWSchritt5Gewichtung::BRW_individuell, &BRWSchritt5Gewichtung::BRW_Gewicht},
};

int schritt5Hundertstel(double x)
{
    return static_cast<int>(std::lround(x * 100));
}

} // namespace

void BRWSchritt5Gewichtung::Laden(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben, int Gruppe)
{
    Vorgaben.Oeffnen();
    {
        // The defaults are closed at the end of this block, before the settings are opened, and
        // also when a read throws. The inner catch is needed because an exception leaving the
        // guard's destructor would terminate the program; the read error itself still reaches the
        // caller.
        const auto zu = qScopeGuard([&Vorgaben] {
            try {
                Vorgaben.Schliessen();
            } catch (...) { }
        });
        for (const Schritt5GewichtFelder &f : kSchritt5Gewichte) {
            const int h = Vorgaben.Lese_Vorgabewert_Integer(kSchritt5Vorgaben, QString::fromLatin1(f.vorgabe_gewicht),
                                                            schritt5Hundertstel(this->*f.gewicht));
            // Defaults are kept as whole hundredths: a stored 150 becomes 1.50.
            this->*f.gewicht = static_cast<double>(Runden(2, h / 100.0L));
            this->*f.individuell = Vorgaben.Lese_Vorgabewert_Boolean(
                kSchritt5Vorgaben, QString::fromLatin1(f.vorgabe_individuell), this->*f.individuell);
        }
    }
    Ableitung.Open_Einstellung(Gruppe);
    data::ClientDataSet &c = Ableitung.cds(TDM_Bodenrichtwertableitung::Einstellung);
    if (c.isEmpty())
        return;
    for (const Schritt5GewichtFelder &f : kSchritt5Gewichte) {
        const data::Field &wert = c.fieldByName(QString::fromLatin1(f.spalte_wert));
        // A NULL weight keeps the value from the defaults, whereas the choice below is taken from
        // the row in any case and is individual only for 1.
        if (!wert.isNull())
            this->*f.gewicht = wert.asFloat();
        this->*f.individuell = c.fieldByName(QString::fromLatin1(f.spalte_art)).asInteger() == 1;
    }
}

void BRWSchritt5Gewichtung::Speichern(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben) const
{
    Vorgaben.Oeffnen();
    for (const Schritt5GewichtFelder &f : kSchritt5Gewichte) {
        Vorgaben.Schreibe_Vorgabewert_Integer(kSchritt5Vorgaben, QString::fromLatin1(f.vorgabe_gewicht),
                                              schritt5Hundertstel(this->*f.gewicht));
        Vorgaben.Schreibe_Vorgabewert_Boolean(kSchritt5Vorgaben, QString::fromLatin1(f.vorgabe_individuell),
                                              this->*f.individuell);
    }
    // The defaults are finished before the row is touched, so an error up to here leaves the row
    // as it was.
    Vorgaben.Schliessen();
    data::ClientDataSet &c = Ableitung.cds(TDM_Bodenrichtwertableitung::Einstellung);
    if (c.isEmpty())
        c.append();
    else
        Edit_DataSet(c);
    for (const Schritt5GewichtFelder &f : kSchritt5Gewichte) {
        // The row takes the weight unrounded while the default holds hundredths: 1.234 is
        // remembered as 123, and Laden without a row would then give 1.23.
        c.fieldByName(QString::fromLatin1(f.spalte_wert)).setValue(this->*f.gewicht);
        c.fieldByName(QString::fromLatin1(f.spalte_art)).setValue(this->*f.individuell ? 1 : 0);
    }
    c.post();
}

void BRWSchritt5Gewichtung::Schliessen(TDM_Bodenrichtwertableitung &Ableitung)
{
    Ableitung.Close_Einstellung();
}

} // namespace qz::brw
