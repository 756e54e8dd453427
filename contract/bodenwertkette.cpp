/*
 * Turns the standard land value and a set of chosen adjustment rows into the stored land values of
 * one row. The choice travels between the flag columns and Bodenwert_Auswahl, and one table ties
 * each adjustment to its flag and factor columns. Berechne_Lagefaktor_Bodenwert fills the location
 * factor that Berechne_Bodenwert reads, so it has to run first when the partial factors have
 * changed.
 */
#include "contract/bodenwertkette.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikhilfen.h"
#include "platform/data/dataset.h"

namespace qz::contract {

using namespace qz::feldlogik;

namespace {

struct BwkZeile {
    const char *flag;
    const char *faktor;
};

// The position is both the enum value and the index into Bodenwert_Auswahl::Zeilen, so the order
// must match Bodenwertzeile.
constexpr BwkZeile kBwkZeilen[kBodenwertzeilen] = {
    {"BW_ANP_ZEIT_FLAG", "BW_ANP_ZEIT_FAKT"},         {"BW_ANP_LAGE_FLAG", "BW_ANP_LAGE_FAKT"},
    {"BW_ANP_BAULNUTZ_FLAG", "BW_ANP_BAULNUTZ_FAKT"}, {"BW_ANP_GFZ_FLAG", "BW_ANP_GFZ_FAKT"},
    {"BW_ANP_GRZ_FLAG", "BW_ANP_GRZ_FAKT"},           {"BW_ANP_FLAECHE_FLAG", "BW_ANP_FLAECHE_FAKT"},
    {"BW_ANP_BAUWEISE_FLAG", "BW_ANP_BAUWEISE_FAKT"}, {"BW_ANP_GRDSTFORM_FLAG", "GRDST_ZUSCHNITT_FAKT"},
};

// the rows up to here give the location value level
constexpr int kBwkLagewertZeilen = 3;

bool bwkGesetzt(const data::DataSet &ds, const char *name)
{
    const data::Field &f = F(ds, name);
    return !f.isNull() && f.asInteger() == 1;
}

} // namespace

const char *Bodenwert_Flagspalte(Bodenwertzeile z)
{
    return kBwkZeilen[static_cast<int>(z)].flag;
}

const char *Bodenwert_Faktorspalte(Bodenwertzeile z)
{
    return kBwkZeilen[static_cast<int>(z)].faktor;
}

Bodenwert_Auswahl Bodenwert_Auswahl_aus(const data::DataSet &Land)
{
    Bodenwert_Auswahl a;
    a.Anpassen = bwkGesetzt(Land, "BW_ANPASSUNG_FLAG");
    for (int i = 0; i < kBodenwertzeilen; ++i)
        a.Zeilen[i] = bwkGesetzt(Land, kBwkZeilen[i].flag);
    return a;
}

void Bodenwert_Auswahl_Schreiben(data::DataSet &Land, const Bodenwert_Auswahl &Auswahl)
{
    F(Land, "BW_ANPASSUNG_FLAG").setAsInteger(Auswahl.Anpassen ? 1 : 0);
    for (int i = 0; i < kBodenwertzeilen; ++i)
        F(Land, kBwkZeilen[i].flag).setAsInteger(Auswahl.Zeilen[i] ? 1 : 0);
}

void Berechne_Bodenwert(data::DataSet &Land, const Bodenwert_Auswahl &Auswahl)
{
    Edit_DataSet(Land);
    data::Field &bafrei = F(Land, "BRW_BAFREI");
    // Set before the product is formed, because this field is its first factor: 100 + 20 gives
    // 120.
    Setze(bafrei, Runden(2, Zahl(Land, "BRW_WERT") + Zahl(Land, "BRW_NICHTENTHBEITR")));
    QList<data::Field *> liste {&bafrei};
    if (Auswahl.Anpassen) {
        long double g = Zahl(bafrei);
        for (int i = 0; i < kBodenwertzeilen; ++i) {
            // Reached after the first three rows and ahead of the skip below, so the level is
            // written even when the fourth row is not chosen. With 120 and the factors 1.1 and 0.9
            // it is 118.8.
            if (i == kBwkLagewertZeilen)
                Setze(F(Land, "BW_ANP_LZK_WERT"), g);
            if (!Auswahl.Zeilen[i])
                continue;
            data::Field &f = F(Land, kBwkZeilen[i].faktor);
            liste.append(&f);
            // An empty factor is passed over and leaves the level as it is.
            if (i < kBwkLagewertZeilen && !f.isNull())
                g *= static_cast<long double>(f.asFloat());
        }
    }
    Setze(F(Land, "BW_BA_ZUST_FREI"), Produkt_der_Felder(liste, 2, 2));
}

void Berechne_Lagefaktor_Bodenwert(data::DataSet &Land)
{
    QList<data::Field *> felder;
    bool alleNull = true;
    for (const char *n : {"LAGE_RELATIV_FAKT", "LAGE_HIMMEL_FAKT", "LAGE_ERSCHLIESS_FAKT", "LAGE_SONSTIGE_FAKT"}) {
        data::Field &f = F(Land, n);
        felder.append(&f);
        if (!Ist_Null(static_cast<double>(Zahl(f))))
            alleNull = false;
    }
    Edit_DataSet(Land);
    data::Field &lage = F(Land, "BW_ANP_LAGE_FAKT");
    // Empty rather than 0, so that the chain leaves the location factor out instead of multiplying
    // by zero.
    if (alleNull)
        lage.clear();
    else
        Setze(lage, Produkt_der_Felder(felder, 2, 2));
}

} // namespace qz::contract
