// Field logic of the open contract: the price per m², the price adjusted for
// special features and condominium extras, the adjusted plot area, the land
// value, the relative land value and its check against the standard land
// value, the contribution-free and adjusted standard land value, the
// location factor and the standard-plot-size factor.

#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/feldlogikdienste.h"
#include "core/feldlogikhilfen.h"
#include "core/tdm_datenbanken.h"
#include "core/vertragsregeln.h"
#include "core/vertragssperre.h"
#include "core/vertragssummen.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

using namespace qz;
using namespace qz::feldlogik;
using data::DataSet;
using data::Field;

namespace {

// The ratio of the adjusted price per m² to the standard land value, only
// for developing land.
void setzeBerKpBrw(DataSet &land, const DataSet &vertrag)
{
    // An adjusted price of 150 per m² against a standard land value of 200 gives 0.75. A null or
    // zero standard land value cannot be divided by, so the ratio is cleared and no old one stays
    // behind.
    Field &ziel = F(land, "BER_KP_BRW");
    const Field &brw = F(land, "BRW_WERT");
    if (F(vertrag, "VIEW_OBJEKTART").asInteger() == 3 && !brw.isNull() && brw.asFloat() != 0)
        Setze(ziel, Runden(2, Quotient(Zahl(land, "KAUFPREIS_BEREINIGT_QM"), Zahl(brw))));
    else
        ziel.clear();
}

// Steps shared by both adjusted-price computations: the contribution-free
// price per m² of the land price index and the land price change.
void setzeBodenpreisWerte(DataSet &ds)
{
    // Looked up with findField because the datasets passed in need not have all these columns; a
    // step whose target is missing is left out.
    Field *bafrei = ds.findField(QStringLiteral("BP_ANP_KAUFPREIS_BAFREI"));
    Field *qm = ds.findField(QStringLiteral("KAUFPREIS_BEREINIGT_QM"));
    Field *flag = ds.findField(QStringLiteral("BP_ANP_ZUSCHLAEGE_FLAG"));
    Field *zuschlaege = ds.findField(QStringLiteral("ANP_ZUSCHLAEGE"));
    if (bafrei && qm) {
        // With the flag set, 180 per m² and surcharges of 20 give 200. Without it the value is
        // copied as it is, so a null price makes the target null too.
        if (flag && flag->asInteger() != 0)
            Setze(*bafrei, Runden(2, Zahl(*qm) + (zuschlaege ? Zahl(*zuschlaege) : 0.0L)));
        else
            bafrei->setValue(qm->value());
    }
    Field *aenderung = ds.findField(QStringLiteral("BODENPREIS_AENDERUNG"));
    Field *angepasst = ds.findField(QStringLiteral("KAUFPREIS_ANGEPASST"));
    Field *brwBafrei = ds.findField(QStringLiteral("BP_ANP_BRW_BAFREI"));
    if (!aenderung)
        return;
    // A missing column counts as 0 and so leads to a cleared change below, like a price or
    // standard land value of zero.
    const long double kp = angepasst ? Zahl(*angepasst) : 0.0L;
    const long double brw = brwBafrei ? Zahl(*brwBafrei) : 0.0L;
    if (Ist_Null(static_cast<double>(kp)) || Ist_Null(static_cast<double>(brw)))
        aenderung->clear();
    else
        Setze(*aenderung, Runden(3, Quotient(kp, brw)));
}

} // namespace

// --- change handlers ------------------------------------------------------------

void TDM_Datenbanken::IBQuery_VertragsdatenKAUFPREISChange(Field &)
{
    // the chain that follows reads the sums once
    const Summenlauf summen;
    data::Query &v = *IBQuery_Vertragsdaten;
    Field &qm = F(v, "KAUFPREIS_QM");
    // Keeps null apart from 0, so that the rule can tell a value that is not given from one that
    // is zero.
    const auto wert = [](const Field &f) { return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat()); };
    // without a price or an area the price per m² stays as it is
    if (abgeleitet::Berechenbar("VERTRAGSDATEN", "KAUFPREIS_QM", *Werte()))
        if (const auto preisQm = vertragsregeln::Kaufpreis_qm(wert(F(v, "KAUFPREIS")), wert(F(v, "GR_GESAMTFLAECHE"))))
            Setze(qm, *preisQm);
    // Price per m² first, then the adjusted price with what follows from it; while the land
    // dataset is closed there is nothing to carry on.
    if (IBQuery_UnbebautesBaureifesLand->isActive())
        Calc_Kaufpreis_Bereinigt();
}

// The area is a divisor of the price per m², so its change goes through the price handler first
// and then on to the land value.
void TDM_Datenbanken::IBQuery_VertragsdatenGR_GESAMTFLAECHEChange(Field &Sender)
{
    // the chain that follows reads the sums once
    const Summenlauf summen;
    IBQuery_VertragsdatenKAUFPREISChange(Sender);
    // Calc_Bodenwert ends with Copy_Bodenwert_Erbbau itself, so the copy is called directly only
    // where the land value is not computed.
    if (!Get_Read_Only() && IBQuery_UnbebautesBaureifesLand->isActive() && !IBQuery_UnbebautesBaureifesLand->isEmpty())
        Calc_Bodenwert(); // takes the land value over into the ground lease too
    else
        Copy_Bodenwert_Erbbau();
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandSUMME_BESONDERHEITENChange(Field &)
{
    Calc_Kaufpreis_Bereinigt();
}

// Second step of the price chain: Calc_Kaufpreis_Bereinigt sets the field, and this handler
// derives the adjusted area and from it the price per m². The area has to be set first, because
// the price is divided by the value just written.
void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandKAUFPREIS_BEREINIGTChange(Field &)
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    data::Query &v = *IBQuery_Vertragsdaten;
    double flaeche = 0;
    double wert = 0;
    // Only the area is used here; the value of the sub-areas is fetched because the method returns
    // both.
    Get_Abweichende_Teilbereiche(flaeche, wert);
    vertragsregeln::Vertragssatz satz = vertragsregeln::Preissatz_Lesen(v);
    satz.Flaeche_Abw_Teilbereiche = flaeche;
    Edit_DataSet(land);
    Field &bereinigt = F(land, "GRUNDSTUECKSFLAECHE_BEREINIGT");
    const std::unique_ptr<abgeleitet::Leser> werte = Werte();
    if (abgeleitet::Berechenbar("UNBEBAURLAND", "GRUNDSTUECKSFLAECHE_BEREINIGT", *werte))
        Setze(bereinigt, vertragsregeln::Flaeche_Bereinigt(satz));
    Field &qm = F(land, "KAUFPREIS_BEREINIGT_QM");
    // Without a usable result the captured price per m² stays, whereas
    // Calc_Kaufpreis_Bereinigt_DataSet clears it.
    if (abgeleitet::Berechenbar("UNBEBAURLAND", "KAUFPREIS_BEREINIGT_QM", *werte))
        if (const auto preisQm =
                vertragsregeln::Preis_je_qm_Bereinigt(Zahl(land, "KAUFPREIS_BEREINIGT"), Zahl(bereinigt)))
            Setze(qm, *preisQm);
    if (Get_Read_Only())
        return;
    Edit_DataSet(land);
    // Comes last because the ratio is built from KAUFPREIS_BEREINIGT_QM, which was set above.
    setzeBerKpBrw(land, v);
}

// Carries a new standard land value into the ratio and the land value, and keeps one entry per
// contract in BRW_Werte, from which Get_Bodenwert_Geaendert answers.
void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandBRW_WERTChange(Field &)
{
    if (Get_Read_Only())
        return;
    Copy_Bodenwert_Erbbau();
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    setzeBerKpBrw(land, *IBQuery_Vertragsdaten);
    // remember the land value seen with this contract
    const int id = Offene_Vertrags_ID();
    TVertragBRW_WERT *eintrag = nullptr;
    for (TVertragBRW_WERT &e : BRW_Werte)
        if (e.ID == id) {
            eintrag = &e;
            break;
        }
    if (!eintrag) {
        BRW_Werte.emplace_back();
        eintrag = &BRW_Werte.back();
    }
    eintrag->ID = id;
    const Field &bodenwert = F(land, "BODENWERT");
    // Noted before Calc_Bodenwert runs: bodenwert is a reference to the field, so afterwards it
    // shows the new state.
    const bool hatteWert = !bodenwert.isNull();
    // the land value follows its inputs at once; the list notes whether
    // this change of the standard land value changed a land value there was
    Calc_Bodenwert();
    // Letzter_BRW holds the last land value (BODENWERT), not the standard land value. With 60000
    // noted and 66000 computed now, Geaendert becomes true. If there was no land value before or
    // there is none after, the flag keeps its state.
    if (hatteWert && !bodenwert.isNull())
        eintrag->Geaendert = bodenwert.asFloat() != eintrag->Letzter_BRW;
    // Updated after the comparison, which needs the former value.
    eintrag->Letzter_BRW = bodenwert.isNull() ? 0.0 : bodenwert.asFloat();
}

// A contract without an entry, whose standard land value has not changed since the list was begun,
// counts as unchanged.
bool TDM_Datenbanken::Get_Bodenwert_Geaendert(int ID) const
{
    for (const TVertragBRW_WERT &e : BRW_Werte)
        if (e.ID == ID)
            return e.Geaendert;
    return false;
}

// Combines the four location factors into BW_ANP_LAGE_FAKT, which Calc_BRW_Angepasst uses when its
// flag is set.
void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandLAGE_ERSCHLIESS_FAKTChange(Field &)
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    const QList<Field *> faktoren {&F(land, "LAGE_RELATIV_FAKT"), &F(land, "LAGE_HIMMEL_FAKT"),
                                   &F(land, "LAGE_ERSCHLIESS_FAKT"), &F(land, "LAGE_SONSTIGE_FAKT")};
    // If none of the four holds a value other than zero, the combined factor is cleared; a product
    // of nothing would otherwise pass for a real factor.
    bool alleNull = true;
    for (const Field *f : faktoren)
        if (!Ist_Null(static_cast<double>(Zahl(*f))))
            alleNull = false;
    Field &lage = F(land, "BW_ANP_LAGE_FAKT");
    if (alleNull)
        lage.clear();
    else
        Setze(lage, Produkt_der_Felder(faktoren, 2, 2));
}

// --- adjusted price -----------------------------------------------------------------

void TDM_Datenbanken::Calc_Kaufpreis_Bereinigt()
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    data::Query &v = *IBQuery_Vertragsdaten;
    if (!land.isActive() || Get_Read_Only())
        return;
    vertragsregeln::Vertragssatz satz = vertragsregeln::Preissatz_Lesen(v);
    satz.Summe_Besonderheiten = F(land, "SUMME_BESONDERHEITEN").asFloat();
    // The deductions for fittings, special use and parking spaces apply to condominiums only;
    // without m_teileigentum they keep their initial values.
    if (vertragsregeln::Ist_Wohnungseigentum(satz.Art) && m_teileigentum) {
        vertragsregeln::Wohnungsabzuege &a = satz.Abzuege;
        m_teileigentum->Get_BauteilEinrichtung_Werte(a.Besbaut, a.Beseinr, a.Inventar);
        a.Sondernutzung = m_teileigentum->Get_Sondernutzung_Wert();
        a.Stellplaetze = m_teileigentum->Get_Stellplaetze_Wert();
    }
    Edit_DataSet(land);
    // the change handler brings the adjusted area and price per m² along;
    // without a price the captured adjusted price stays
    if (abgeleitet::Berechenbar("UNBEBAURLAND", "KAUFPREIS_BEREINIGT", *Werte()))
        Setze(F(land, "KAUFPREIS_BEREINIGT"), vertragsregeln::Kaufpreis_Bereinigt(satz));
    // Has to follow the assignment above, since it reads KAUFPREIS_BEREINIGT_QM, which the change
    // handler sets in the course of it.
    setzeBodenpreisWerte(land);
}

// The same computation for a dataset that is not the open contract: price, total area and kind
// come from the database by ID_VERTRAGSDATEN, and only the columns the dataset has are written.
void TDM_Datenbanken::Calc_Kaufpreis_Bereinigt_DataSet(DataSet &DataSet)
{
    Field *summe = DataSet.findField(QStringLiteral("SUMME_BESONDERHEITEN"));
    Field *idv = DataSet.findField(QStringLiteral("ID_VERTRAGSDATEN"));
    Field *bereinigt = DataSet.findField(QStringLiteral("KAUFPREIS_BEREINIGT"));
    Field *qm = DataSet.findField(QStringLiteral("KAUFPREIS_BEREINIGT_QM"));
    // Without the sum, the contract id or at least one of the two targets there is nothing to
    // compute, and the dataset is not put into edit mode.
    if (!summe || !idv || (!bereinigt && !qm))
        return;
    // the dataset's own database and transaction
    fb::Database *db = IBDatabase_Quendra;
    fb::Transaction *t = IBTransaction_Edit.get();
    // A query's own transaction takes precedence, so that the reads below see the data as the
    // dataset does, including changes not yet committed in it.
    if (auto *q = qobject_cast<data::Query *>(&DataSet)) {
        if (q->database())
            db = q->database();
        if (q->transaction())
            t = q->transaction();
    }
    fb::Statement vertrag(db, t);
    vertrag.setSql(QStringLiteral("SELECT GR_GESAMTFLAECHE, ART, KAUFPREIS FROM VERTRAGSDATEN WHERE ID=:ID"));
    vertrag.param(QStringLiteral("ID")).setValue(idv->value());
    vertrag.execute();
    vertragsregeln::Vertragssatz satz;
    // A missing contract row or a null column leaves the initial values of satz in place.
    if (!vertrag.eof()) {
        if (!vertrag.isNull(0))
            satz.Gesamtflaeche = vertrag.asDouble(0);
        satz.Art = static_cast<int>(vertrag.asInteger(1));
        if (!vertrag.isNull(2))
            satz.Kaufpreis = vertrag.asDouble(2);
    }
    vertrag.close();
    satz.Summe_Besonderheiten = summe->isNull() ? 0.0 : summe->asFloat();
    if (vertragsregeln::Ist_Wohnungseigentum(satz.Art) && m_teileigentum) {
        vertragsregeln::Wohnungsabzuege &a = satz.Abzuege;
        m_teileigentum->Get_Teileigentum_Werte(DataSet, a.Besbaut, a.Beseinr, a.Inventar, a.Sondernutzung,
                                               a.Stellplaetze);
    }
    // Computed before the sub-areas are read; their area is needed only for the adjusted area and
    // the price per m² below.
    const long double p = vertragsregeln::Kaufpreis_Bereinigt(satz);
    Edit_DataSet(DataSet);
    if (bereinigt)
        Setze(*bereinigt, p);

    fb::Statement teilbereiche(db, t);
    teilbereiche.setSql(QStringLiteral("SELECT SUM(FLAECHE) fFLAECHE FROM ABW_TEILBEREICHE\n"
                                       "WHERE ID_VERTRAGSDATEN=:ID"));
    teilbereiche.param(QStringLiteral("ID")).setValue(idv->value());
    teilbereiche.execute();
    // SUM over no rows still returns one row, holding null; so it is the null test that turns "no
    // sub-areas" into 0.
    satz.Flaeche_Abw_Teilbereiche = teilbereiche.eof() || teilbereiche.isNull(0) ? 0.0 : teilbereiche.asDouble(0);
    teilbereiche.close();
    if (Field *gb = DataSet.findField(QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT")))
        Setze(*gb, vertragsregeln::Flaeche_Bereinigt(satz));
    if (qm) {
        if (const auto preisQm = vertragsregeln::Kaufpreis_Bereinigt_qm(satz))
            Setze(*qm, *preisQm);
        else
            qm->clear();
    }
    // Last again, because it works on the price per m² set or cleared just above.
    setzeBodenpreisWerte(DataSet);
}

void TDM_Datenbanken::Calc_ANP_Zuschlaege()
{
    if (Get_Read_Only())
        return;
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    // Separates "nothing entered" from "entered as 0": 12.50 and 7.50 with four empty fields give
    // 20, six zeros store 0, six empty fields clear the sum.
    bool alleLeer = true;
    long double summe = 0;
    for (const char *s :
         {"ANP_ERSCHL", "ANP_STR_AUSBAU", "ANP_KANALBAU", "ANP_NATURSCHUTZ", "ANP_SONST1_WERT", "ANP_SONST2_WERT"}) {
        const Field &f = F(land, s);
        if (!f.isNull())
            alleLeer = false;
        summe += Zahl(f);
    }
    // all six empty: no sum, so that an old one no longer feeds the price
    if (alleLeer)
        F(land, "ANP_ZUSCHLAEGE").clear();
    else
        Setze(F(land, "ANP_ZUSCHLAEGE"), summe);
}

// --- land value ----------------------------------------------------------------------

bool TDM_Datenbanken::Get_Abweichende_Teilbereiche(double &Flaeche, double &Wert)
{
    // read at every change of the price: once per step of the cycle
    const Vertragssummen summen = Lies_Vertragssummen(*this, Offene_Vertrags_ID());
    Wert = summen.teilbereicheWert;
    Flaeche = summen.teilbereicheFlaeche;
    // The callers here take the two output values and do not look at the result.
    return true;
}

// Reads the stored sum, not the one in the open dataset; Calc_Bodenwert_Relativ uses it while the
// land dataset is closed. No row or a null counts as 0.
double TDM_Datenbanken::Get_Summe_Besonderheiten()
{
    fb::Statement *s = &Vorbereitete_Anweisung(
        QStringLiteral("SELECT SUMME_BESONDERHEITEN FROM\nUNBEBAURLAND\nWHERE ID_VERTRAGSDATEN=:ID"));
    s->param(QStringLiteral("ID")).setValue(Offene_Vertrags_ID());
    s->execute();
    const double summe = s->eof() || s->isNull(0) ? 0.0 : s->asDouble(0);
    // The prepared statement is kept for later calls, so it is closed once the value has been
    // taken out.
    s->close();
    return summe;
}

// Sets the adjusted area first and then the land value, which is computed from it, and finally
// passes the result on to the ground lease.
void TDM_Datenbanken::Calc_Bodenwert()
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Get_Read_Only() || !land.isActive())
        return;
    double flaeche = 0;
    double wert = 0;
    Get_Abweichende_Teilbereiche(flaeche, wert);
    Edit_DataSet(land);
    // the co-ownership share of a condominium (the whole plot where its
    // part is 0; a share that is not given leaves the land value as captured)
    long double anteil = 1.0L;
    // anteil enters the formula, anteilWert only the test of whether the inputs are there. Both
    // are 1 where no co-ownership share applies; a share of zero is handed to the test as an empty
    // value.
    QVariant anteilWert = 1;
    const int art = F(v, "ART").asInteger();
    if (m_teileigentum && vertragsregeln::Hat_Miteigentumsanteil(art)) {
        try {
            double a = 0;
            if (m_teileigentum->Get_Miteigentumsanteil(a)) {
                anteil = a;
                anteilWert = Ist_Null(a) ? QVariant() : QVariant(a);
            }
        } catch (const std::exception &e) {
            // A share that cannot be read does not stop the computation: the error is logged and
            // the whole plot is used.
            Protokolliere_Fehler(QStringLiteral("Calc_Bodenwert"), e, false);
            anteil = 1.0L;
        }
    }
    const std::unique_ptr<abgeleitet::Leser> basis = Werte();
    // Lays the share found above over the contract's own values, so that the tests below judge by
    // the same share.
    const abgeleitet::Ergaenzter_Leser werte(*basis, {{{"TEILEIGENTUM", "ME_ANTEIL"}, anteilWert}});
    Field &bereinigt = F(land, "GRUNDSTUECKSFLAECHE_BEREINIGT");
    // A total area of 812.50 with differing sub-areas of 62.50 gives 750.
    if (abgeleitet::Berechenbar("UNBEBAURLAND", "GRUNDSTUECKSFLAECHE_BEREINIGT", werte))
        Setze(bereinigt, Runden(2, Zahl(v, "GR_GESAMTFLAECHE") - flaeche));
    // without the area, the standard land value or a condominium's share
    // the land value stays as captured, not 0
    if (abgeleitet::Berechenbar("UNBEBAURLAND", "BODENWERT", werte))
        Setze(F(land, "BODENWERT"), vertragsregeln::Bodenwert(Zahl(bereinigt), F(land, "BW_BA_ZUST_FREI").asFloat(),
                                                              F(land, "BRW_WERT").asFloat(), anteil));
    // Runs even if the land value stayed as captured, so the ground lease is brought into line in
    // both cases.
    Copy_Bodenwert_Erbbau();
}

// Works in up to three stages: the relative land value of sub-market 1, the relative price of a
// condominium, and the local value derived from the first. A return in an earlier stage also skips
// the later ones.
void TDM_Datenbanken::Calc_Bodenwert_Relativ()
{
    if (Get_Read_Only())
        return;
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    data::Query &v = *IBQuery_Vertragsdaten;
    double flaeche = 0;
    double wert = 0;
    Get_Abweichende_Teilbereiche(flaeche, wert);
    long double besonderheiten = 0;
    if (land.isActive()) {
        besonderheiten = Zahl(land, "SUMME_BESONDERHEITEN");
    } else {
        // With the land dataset closed, the sum is first brought up to date and then read from the
        // table; the other way round the old sum would be used.
        if (m_besonderheiten)
            m_besonderheiten->Calc_Summe_Besonderheiten();
        besonderheiten = Get_Summe_Besonderheiten();
    }
    // undeveloped land and the other sub-market 1 kinds: price per m² of
    // the area without the differing sub-areas
    vertragsregeln::Vertragssatz satz = vertragsregeln::Preissatz_Lesen(v);
    satz.Summe_Besonderheiten = static_cast<double>(besonderheiten);
    satz.Flaeche_Abw_Teilbereiche = flaeche;
    const std::unique_ptr<abgeleitet::Leser> werte = Werte();
    if (F(v, "VIEW_TEILMARKT").asInteger() == 1) {
        Edit_DataSet(v);
        if (land.isActive() && abgeleitet::Berechenbar("UNBEBAURLAND", "GRUNDSTUECKSFLAECHE_BEREINIGT", *werte)) {
            Edit_DataSet(land);
            Setze(F(land, "GRUNDSTUECKSFLAECHE_BEREINIGT"), vertragsregeln::Flaeche_Bereinigt(satz));
        }
        // without a price or an area the relative value stays as it is
        const std::optional<long double> relativ = vertragsregeln::Bodenwert_Relativ(satz);
        // Also leaves out the local value at the end, which would otherwise be built on a relative
        // value that was not renewed.
        if (!relativ || !abgeleitet::Berechenbar("VERTRAGSDATEN", "BODENWERT_RELATIV", *werte))
            return;
        Setze(F(v, "BODENWERT_RELATIV"), *relativ);
    }
    // condominium: relative price per m² of living or usable area, in half units
    const int art = satz.Art;
    if (vertragsregeln::Ist_Wohnungseigentum(art)) {
        DataSet *te = m_teileigentum ? m_teileigentum->IBQuery_Teileigentum() : nullptr;
        if (!te)
            return;
        if (!te->isActive()) {
            // While a contract is being copied the condominium dataset is not opened from here.
            if (Kopieren_Aktiv)
                return;
            if (!m_teileigentum->Open_Teileigentum())
                return;
        }
        Edit_DataSet(*te);
        DataSet *gebaeude = m_gebaeude ? m_gebaeude->IBQuery_Gebaeude() : nullptr;
        // Kinds 5 and 13 are measured by FLAECHE_MEH_P, the other condominium kinds by
        // FLAECHE_MEH_G.
        const char *spalte = art == 5 || art == 13 ? "FLAECHE_MEH_P" : "FLAECHE_MEH_G";
        const long double wohnflaeche =
            gebaeude && gebaeude->isActive() && !gebaeude->isEmpty() ? Zahl(*gebaeude, spalte) : 0.0L;
        Field &rel = F(*te, "REL_KAUFPREIS");
        // The area is the divisor; if it is zero, or the building dataset is closed or empty, the
        // captured relative price stays.
        if (Ist_Null(static_cast<double>(wohnflaeche))
            || !abgeleitet::Berechenbar("TEILEIGENTUM", "REL_KAUFPREIS", *werte))
            return;
        // What is left of the price after the special features and the separately valued extras,
        // and so falls to the living or usable area itself.
        const long double wertanteil = Zahl(v, "KAUFPREIS") - besonderheiten - Zahl(*te, "SONDERNUTZUNG_WERT")
                                       - Zahl(*te, "STELLPLAETZE_WERT") - Zahl(*te, "BESEINR_WERT")
                                       - Zahl(*te, "BESBAUT_WERT") - Zahl(*te, "INVENTAR_WERT");
        const long double r = Quotient(wertanteil, wohnflaeche);
        // Doubling, rounding to a whole number and halving gives steps of 0.5: 2437.30 becomes
        // 4874.60, then 4875, then 2437.50.
        Setze(rel, Runden(0, 2 * r) / 2);
    }
    // the local relative value follows the relative value; without one it
    // is not known either
    if (land.isActive() && abgeleitet::Berechenbar("VERTRAGSDATEN", "BODENWERT_REL_ORT", *Werte())) {
        Edit_DataSet(v);
        // A relative value of 180 with surcharges of 20 gives a local value of 160. The test above
        // takes a fresh Werte(), since BODENWERT_RELATIV may have been set only in this run.
        Setze(F(v, "BODENWERT_REL_ORT"), Zahl(v, "BODENWERT_RELATIV") - Zahl(land, "ANP_ZUSCHLAEGE"));
    }
}

// Only informs the user and changes no field. Kinds other than 1 and 4 are not compared.
void TDM_Datenbanken::Check_RelBodenwert()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Get_Read_Only() || !v.isActive())
        return;
    const int art = F(v, "ART").asInteger();
    if (art != 1 && art != 4)
        return;
    // Kind 1 is compared with BRW_WERT, kind 4 with BR_WERT; the column index further down makes
    // the same choice and depends on the order in the SELECT.
    const char *spalte = art == 1 ? "BRW_WERT" : "BR_WERT";
    long double richtwert = 0;
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    // The open dataset comes first because it may hold a value that is not stored yet.
    if (land.isActive()) {
        richtwert = Zahl(land, spalte);
    } else {
        std::unique_ptr<fb::Statement> s = Create_IBSQL();
        s->setSql(QStringLiteral("SELECT BRW_WERT, BR_WERT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID"));
        s->param(QStringLiteral("ID")).setValue(Offene_Vertrags_ID());
        s->execute();
        const int i = art == 1 ? 0 : 1;
        richtwert = s->eof() || s->isNull(i) ? 0.0L : s->asDouble(i);
        s->close();
    }
    // Without a standard land value, or without BODENWERT_REL_RD below, there is nothing to
    // compare and no message appears.
    if (Ist_Null(static_cast<double>(richtwert)))
        return;
    const Field &rd = F(v, "BODENWERT_REL_RD");
    if (Ist_Null(static_cast<double>(Zahl(rd))))
        return;
    bool abweichend = false;
    // An error in the comparison is logged and ends the check without a message.
    try {
        abweichend = vertragsregeln::RelBodenwert_Weicht_Ab(richtwert, Zahl(rd));
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Check_RelBodenwert"), e, false);
        return;
    }
    if (abweichend)
        MessageDlg(QStringLiteral("Der (unangepasste) relative Bodenwert(Kaufpreis/Grundstücksfläche) weicht sehr "
                                  "stark (mehr als 25%) von dem angegebenen zugehörigen Bodenrichtwert ab."),
                   MessageType::Information, DialogButton::Ok);
}

// --- adjusted standard land value -------------------------------------------------------

bool TDM_Datenbanken::Calc_BRW_Angepasst()
{
    // The only case that returns false; otherwise the adjusted value has been written.
    if (Get_Read_Only())
        return false;
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    Field &bafrei = F(land, "BRW_BAFREI");
    Setze(bafrei, Runden(2, Zahl(land, "BRW_WERT") + Zahl(land, "BRW_NICHTENTHBEITR")));
    // The list begins with the contribution-free value itself, so the product at the end is
    // already the adjusted value and not just a factor.
    QList<Field *> faktoren {&bafrei};
    long double w = Zahl(bafrei);
    auto gesetzt = [&](const char *flag) { return F(land, flag).asInteger() == 1; };
    // Without this main flag the individual flags are ignored: the list holds only the base value,
    // and BW_ANP_LZK_WERT keeps what it had.
    if (gesetzt("BW_ANPASSUNG_FLAG")) {
        // date, location and kind of use give the value of the location class
        static const char *const lzk[][2] = {{"BW_ANP_ZEIT_FAKT", "BW_ANP_ZEIT_FLAG"},
                                             {"BW_ANP_LAGE_FAKT", "BW_ANP_LAGE_FLAG"},
                                             {"BW_ANP_BAULNUTZ_FAKT", "BW_ANP_BAULNUTZ_FLAG"}};
        // w carries an unrounded intermediate value: a base of 200 with factors 1.10 and 0.95
        // gives 209. An active factor without a value is left out of w but still joins the list.
        for (const auto &p : lzk)
            if (gesetzt(p[1])) {
                Field &f = F(land, p[0]);
                faktoren << &f;
                if (!f.isNull())
                    w *= f.asFloat();
            }
        // Stored before the remaining factors are gathered, because it covers only the first
        // three; those that follow enter the list but not w.
        Setze(F(land, "BW_ANP_LZK_WERT"), w);
        static const char *const weitere[][2] = {{"BW_ANP_GFZ_FAKT", "BW_ANP_GFZ_FLAG"},
                                                 {"BW_ANP_GRZ_FAKT", "BW_ANP_GRZ_FLAG"},
                                                 {"BW_ANP_FLAECHE_FAKT", "BW_ANP_FLAECHE_FLAG"},
                                                 {"BW_ANP_BAUWEISE_FAKT", "BW_ANP_BAUWEISE_FLAG"},
                                                 {"GRDST_ZUSCHNITT_FAKT", "BW_ANP_GRDSTFORM_FLAG"}};
        for (const auto &p : weitere)
            if (gesetzt(p[1]))
                faktoren << &F(land, p[0]);
    }
    // This is the value Calc_Bodenwert multiplies out, so a caller that wants a current land value
    // has to run this method first.
    Setze(F(land, "BW_BA_ZUST_FREI"), Produkt_der_Felder(faktoren, 2, 2));
    return true;
}

// The target field may belong to another dataset, but plot area, standard land value and kind of
// use come from the open land dataset.
void TDM_Datenbanken::Calc_Regelgrundstueck_Faktor(DataSet &DataSet, const QString &Feldname)
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(DataSet);
    Field &ziel = DataSet.fieldByName(Feldname);
    const Field &typ = F(land, "BAUW_TYP");
    const long double a = Zahl(land, "GRUNDSTUECKSFLAECHE_BEREINIGT");
    const long double b = Zahl(land, "BRW_WERT");
    // Area and standard land value are both divisors further down, so a zero in either clears the
    // factor.
    if (Leer(typ) || a == 0 || b == 0) {
        ziel.clear();
        return;
    }
    // the standard plot size of the kind of use
    std::unique_ptr<data::Query> eigene;
    // Borrows the query of m_ubblListen if there is one; otherwise eigene owns a new one and keeps
    // it alive to the end of the method.
    data::Query *q = m_ubblListen ? m_ubblListen->IBQuery_N_GRDST_REGELGR() : nullptr;
    if (!q) {
        eigene = Create_IBQuery();
        q = eigene.get();
    }
    // The borrowed query may still be open with an earlier kind of use.
    q->close();
    q->sql().setText(QStringLiteral("SELECT * FROM N_GRDST_REGELGR WHERE ID_BAULNUTZ=")
                     + QString::number(typ.asInteger()));
    q->open();
    const long double m = q->isEmpty() ? 0.0L : Zahl(*q, "MAXFLAECHE");
    // Stored as a percentage: 50 becomes 0.5, the share of the standard land value that counts for
    // the area above the standard size.
    const long double p = q->isEmpty() ? 0.0L : Zahl(*q, "FAKTORUBERFLAECHE") / 100;
    q->close();
    // Up to the standard size the full value counts, beyond it only the share p. With a = 1000, m
    // = 800, b = 200 and p = 0.5: 160000 + 20000 = 180000, divided by 1000 is 180, divided by 200
    // is 0.90. The value per m² is rounded to whole units before the second division, so the
    // factor can differ slightly from the exact ratio.
    if (a > m)
        Setze(ziel, Runden(2, Quotient(Runden(0, Quotient(m * b + b * (a - m) * p, a)), b)));
    else
        Setze(ziel, 1.0L);
}
