// Rental units, income and operating costs of the buildings.

#include "buildings/tdm_gebaeude.h"

#include "buildings/tdm_nachschlagelisten_gebaeude.h"

#include "buildings/ertrag.h"
#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/vertragsregeln.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;
using namespace qz::buildings;

namespace {

// ID_BWK and LFD_NR have to stay in this list: Open_MEH_BWK and the numbering of new units reach
// them through the unit query. MIETE_ORT_JAHR is absent because it is a calculated field.
const QString kEinheitSpalten = QStringLiteral(
    "AUSSTATTUNG, BWK_PROZ, BWK_WERT, BWK_WERT_QM, ETAGE, FLAECHE, ID, ID_BWK, ID_GEBAEUDE, ID_VERTRAGSDATEN, LAGE, "
    "MIETAENDERUNG, MIETE_ORT_GES, MIETE_ORT_QM, MIETE_TAT_GES, MIETE_TAT_QM, NUTZUNG, NUTZUNG_PRIVAT, ORIENTIERUNG, "
    "PLAN_NR, TATNET_TXT, TATNETTO, LFD_NR, MIETLAUFZEIT, MIETE_AV");

// The shorter list for the two assignment queries. It lacks ID_BWK and LFD_NR, so code that needs
// the cost row or the serial number has to work on the main unit query.
const QString kZuordnungSpalten = QStringLiteral(
    "AUSSTATTUNG, ETAGE, FLAECHE, ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, LAGE, MIETAENDERUNG, MIETE_ORT_GES, MIETE_ORT_QM, "
    "MIETE_TAT_GES, MIETE_TAT_QM, NUTZUNG, NUTZUNG_PRIVAT, ORIENTIERUNG, PLAN_NR, TATNET_TXT, TATNETTO");

// The columns of a rental unit's operating-cost row (the first 39 of BWK).
const QString kEinheitBwkSpalten = QStringLiteral(
    "ART_ANSATZ, ART_BERECHNUNG, ART_FORM, ART_NACHSCHLAG, ASSISTENT_AUSWAHL, ASSISTENT_BWNIVEAU, ASSISTENT_GND, "
    "ASSISTENT_PROZENT, ASSISTENT_RND, ASSISTENT_ZUSCHLAG, FLAG_SCHOENHEIT, ID, ID_MEMO_BETRIEB, ID_MEMO_INST, "
    "ID_MEMO_MIETA, ID_MEMO_SCHOEN, ID_MEMO_TGR, ID_MEMO_VERW, KOSTEN_BETRIEB, KOSTEN_BETRIEB_ART, "
    "KOSTEN_BETRIEB_PROZ, KOSTEN_BETRIEB_QM, KOSTEN_INST, KOSTEN_INST_ART, KOSTEN_INST_PROZ, KOSTEN_INST_QM, "
    "KOSTEN_VERW, KOSTEN_VERW_ART, KOSTEN_VERW_PROZ, KOSTEN_VERW_QM, MIETAUSFALLWAGNIS, MIETAUSFALLWAGNIS_ART, "
    "MIETAUSFALLWAGNIS_PROZ, MIETAUSFALLWAGNIS_QM, SCHOENHEIT, SCHOENHEIT_ART, SCHOENHEIT_PROZ, SCHOENHEIT_QM, "
    "WERT_QM");

// The income and area columns of a building that its last unit leaves
// empty, in this order.
constexpr const char *kEinkommensspalten[] = {
    "MIETE_ORT_JAHR_P", "MIETE_TAT_JAHR_P", "MIETE_ORT_JAHR_G",      "MIETE_TAT_JAHR_G",
    "MIETE_ORT_MONAT",  "MIETE_TAT_MONAT",  "MIETE_ORT_JAHR",        "MIETE_TAT_JAHR",
    "FLAECHE_MEH_P",    "FLAECHE_MEH_G",    "FLAECHE_MIETEINHEITEN",
};

// The columns a copied unit takes over when they are not empty.
constexpr const char *kKopierteEinheitspalten[] = {
    "ID_GEBAEUDE",   "TATNETTO", "FLAECHE", "MIETE_ORT_QM", "MIETE_ORT_GES", "MIETE_TAT_QM",
    "MIETE_TAT_GES", "LAGE",     "NUTZUNG", "ETAGE",        "TATNET_TXT",    "NUTZUNG_PRIVAT",
};

} // namespace

// Creates the queries for units and operating costs and then wires their events: a changed rate or
// area renews the unit's rents, a posted or deleted unit renews the building's sums, and the
// building's own handlers carry those on to the yearly totals. The data sources and handlers use
// the queries made above them, and m_gebaeude must already exist.
void TDM_Gebaeude::Erzeuge_Mieteinheiten()
{
    m_mieteinheitenUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("MIETEINHEITEN"));
    m_qMieteinheitenUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("MIETEINHEITEN"));
    m_allMehUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("MIETEINHEITEN"));
    m_bwkUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("BWK"));
    m_mehBwkUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("BWK"));
    m_betriebskostenUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("BETRIEBSKOSTEN"));

    m_mieteinheiten = Abfrage("IBQuery_Mieteinheiten", QStringLiteral("SELECT ") + kEinheitSpalten
                                                           + QStringLiteral(" FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID "
                                                                            "ORDER BY ID_GEBAEUDE, ID"));
    Setze_Formate(
        *m_mieteinheiten,
        {{kFlaeche, {"FLAECHE"}},
         {kBetrag, {"MIETE_ORT_QM", "MIETE_TAT_QM", "MIETE_ORT_GES", "MIETE_TAT_GES", "BWK_WERT", "BWK_WERT_QM"}},
         {kFaktor, {"BWK_PROZ"}}});
    m_gebBT =
        Abfrage("IBQuery_Geb_BT",
                QStringLiteral("SELECT G.* FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN =:ID ORDER BY G.BEZEICHNUNG"));
    m_qMieteinheiten =
        Abfrage("IBQuery_Q_Mieteinheiten", QStringLiteral("Select ") + kZuordnungSpalten
                                               + QStringLiteral(" From MIETEINHEITEN where ID_GEBAEUDE = "
                                                                ":GebNr"));
    m_allMeh = Abfrage("IBQueryAllMeh", QStringLiteral("Select ") + kZuordnungSpalten
                                            + QStringLiteral(" From Mieteinheiten where ID_VERTRAGSDATEN = :IDVerf"));
    m_deleteMieteinheiten =
        Abfrage("IBQuery_DeleteMieteinheiten", QStringLiteral("DELETE FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID"));
    m_bwk = Abfrage("IBQuery_BWK", QStringLiteral("SELECT * FROM BWK WHERE ID=:ID"));
    m_mehBwk = Abfrage("IBQuery_MEH_BWK",
                       QStringLiteral("SELECT ") + kEinheitBwkSpalten + QStringLiteral(" FROM BWK WHERE ID=:ID"));
    // Starts without SQL, because Open_Betriebskosten writes the text each time it opens the
    // query.
    m_betriebskosten = Abfrage("IBQuery_Betriebskosten", QString());
    m_mieteinheiten->generatorField = {QStringLiteral("ID"), QStringLiteral("G_MIETEINHEITEN")};
    // Both BWK queries draw from one generator, since they write to the same table and must not
    // hand out the same key twice. Lege_BWK_An reads the key right after the append, so it has to
    // be there before the post.
    m_bwk->generatorField = {QStringLiteral("ID"), QStringLiteral("G_BWK")};
    m_mehBwk->generatorField = {QStringLiteral("ID"), QStringLiteral("G_BWK")};
    m_betriebskosten->generatorField = {QStringLiteral("ID"), QStringLiteral("G_BETRIEBSKOSTEN")};
    m_betriebskosten->setUpdateObject(m_betriebskostenUpdate.get());
    DS_Mieteinheiten = new data::DataSource(m_mieteinheiten.get(), this);
    DS_Geb_BT = new data::DataSource(m_gebBT.get(), this);
    DS_Q_Mieteinheiten = new data::DataSource(m_qMieteinheiten.get(), this);
    DSAllMeh = new data::DataSource(m_allMeh.get(), this);
    DS_BWK = new data::DataSource(m_bwk.get(), this);
    DS_MEH_BWK = new data::DataSource(m_mehBwk.get(), this);
    DS_Betriebskosten = new data::DataSource(m_betriebskosten.get(), this);

    auto filter = [this](data::DataSet &ds) {
        if (m_dm)
            m_dm->Set_Zahlenfeld_Filter(ds);
    };
    data::Query &m = *m_mieteinheiten;
    // Remembers which unit is new. The insert handler also runs after edits and uses this mark to
    // give a serial number to the new unit only.
    m.onNewRecord = [this](data::DataSet &ds) {
        Neue_Mieteinheit = true;
        Neue_Mieteinheit_ID = F(ds, "ID").asInteger();
    };
    m.beforeInsert = [this](data::DataSet &ds) { MieteinheitenBeforeInsert(ds); };
    m.afterInsert = [this](data::DataSet &ds) { MieteinheitenAfterInsert(ds); };
    m.afterEdit = m.afterInsert;
    m.afterPost = [this](data::DataSet &ds) { MieteinheitenAfterPost(ds); };
    m.afterDelete = [this](data::DataSet &ds) { MieteinheitenAfterDelete(ds); };
    // The operating-cost row follows the unit: each move to another row opens the one that belongs
    // to it.
    m.afterScroll = [this](data::DataSet &) { Open_MEH_BWK(); };
    m.afterOpen = [this, filter](data::DataSet &ds) {
        // with rows, the scroll event that follows the opening does it
        if (ds.isEmpty())
            Open_MEH_BWK();
        filter(ds);
    };
    // The cost rows hang on the current unit, so they are closed before that unit is deleted or
    // the unit query closes.
    auto schliessen = [this](data::DataSet &) {
        Close_MEH_BWK();
        Close_Betriebskosten();
    };
    m.beforeClose = schliessen;
    m.beforeDelete = schliessen;
    m.declareField(QStringLiteral("MIETE_ORT_JAHR"), data::FieldKind::Calculated, data::FieldType::Float);
    m.onCalcFields = [](data::DataSet &ds) {
        F(ds, "MIETE_ORT_JAHR").setAsFloat(ertrag::Jahresmiete(Zahl(ds, "MIETE_ORT_GES")));
    };
    // A cleared rate leaves the total alone, so clearing the rate does not wipe out the rent
    // itself.
    m.declareField(QStringLiteral("MIETE_ORT_QM")).onChange = [this](data::Field &f) {
        if (Nur_Lesen() || f.isNull())
            return;
        F(*m_mieteinheiten, "MIETE_ORT_GES")
            .setAsFloat(ertrag::Mietprodukt(f.asFloat(), Zahl(*m_mieteinheiten, "FLAECHE")));
    };
    // Here a cleared rate is calculated as 0 and does change the total, unlike the local rent
    // above. An empty area blocks the calculation instead.
    m.declareField(QStringLiteral("MIETE_TAT_QM")).onChange = [this](data::Field &f) {
        if (Nur_Lesen() || F(*m_mieteinheiten, "FLAECHE").isNull())
            return;
        F(*m_mieteinheiten, "MIETE_TAT_GES")
            .setAsFloat(ertrag::Mietprodukt(f.isNull() ? 0.0 : f.asFloat(), Zahl(*m_mieteinheiten, "FLAECHE")));
    };
    m.declareField(QStringLiteral("FLAECHE")).onChange = [this](data::Field &) { Einheit_Flaeche_Geaendert(); };
    // The lookup field is declared only if the module with the lookup tables exists by the time
    // this runs.
    if (DM_Nachschlagelisten_Gebaeude) {
        data::Field &lu =
            m.declareField(QStringLiteral("GEWERBPRIVAT"), data::FieldKind::Lookup, data::FieldType::String, 50);
        lu.lookupDataSet = &DM_Nachschlagelisten_Gebaeude->IBQuery_N_GewerblichPrivat();
        lu.keyFields = QStringLiteral("NUTZUNG_PRIVAT");
        lu.lookupKeyFields = QStringLiteral("ID");
        lu.lookupResultField = QStringLiteral("BEZ");
    }

    // the building's income columns keep the dependent ones consistent
    data::Query &g = *m_gebaeude;
    g.declareField(QStringLiteral("MIETE_ORT_MONAT")).onChange = [this](data::Field &) { Berechne_Miete_Ort_Jahr(); };
    g.declareField(QStringLiteral("MIETE_TAT_MONAT")).onChange = [this](data::Field &) { Berechne_Miete_Tat_Jahr(); };
    // The yearly total has two sources: a change of the monthly rent sets it to twelve months, a
    // change of the private or commercial part sets it to the sum of both.
    for (const char *s : {"MIETE_ORT_JAHR_P", "MIETE_ORT_JAHR_G"})
        g.declareField(QString::fromLatin1(s)).onChange = [this](data::Field &) { Summiere_Miete_Ort_Jahr(); };
    for (const char *s : {"MIETE_TAT_JAHR_P", "MIETE_TAT_JAHR_G"})
        g.declareField(QString::fromLatin1(s)).onChange = [this](data::Field &) { Summiere_Miete_Tat_Jahr(); };
    g.declareField(QStringLiteral("FLAECHE_MEH_G")).onChange = [this](data::Field &) { Summiere_Mietflaechen(); };
    g.declareField(QStringLiteral("FLAECHE_MEH_P")).onChange = [this](data::Field &f) {
        Summiere_Mietflaechen();
        if (Nur_Lesen() || F(*m_gebaeude, "NHK_BERART").asInteger() != 1 || F(*m_gebaeude, "NHK_BERART").isNull())
            return;
        // the private rental area becomes the reference area of the NHK value
        F(*m_gebaeude, "FLAECHE").setValue(f.value());
    };

    m_gebBT->afterScroll = [this](data::DataSet &) { Aktualisiere_Mieteinheiten_Zuordnung(); };
    m_qMieteinheiten->afterOpen = filter;
    m_allMeh->afterOpen = filter;
    for (data::Query *q : {m_bwk.get(), m_mehBwk.get()})
        q->afterOpen = [this, filter](data::DataSet &ds) {
            filter(ds);
            if (m_dm)
                m_dm->Set_Anzeigeformate_Ertrag(ds);
        };
    // Fills only columns that are null. The same handler serves edits as well, where it must not
    // overwrite choices already stored.
    m_mehBwk->afterInsert = [](data::DataSet &ds) {
        Edit_DataSet(ds);
        for (const auto &[spalte, wert] :
             {std::pair {"ART_FORM", 0}, {"ART_ANSATZ", 0}, {"ART_NACHSCHLAG", 1}, {"FLAG_SCHOENHEIT", 1}})
            if (F(ds, spalte).isNull())
                F(ds, spalte).setAsInteger(wert);
    };
    m_mehBwk->afterEdit = m_mehBwk->afterInsert;
    // A new line takes its owner and kind from the parameters bound by Open_Betriebskosten, so it
    // belongs to the list now open. On an edit, a row with an empty ART, which is listed under
    // kind 0, gets ART 0 in the same way.
    m_betriebskosten->afterInsert = [this](data::DataSet &ds) {
        if (F(ds, "ID_BWK").isNull())
            F(ds, "ID_BWK").setValue(m_betriebskosten->paramByName(QStringLiteral("IDBWK")).value());
        if (F(ds, "ART").isNull())
            F(ds, "ART").setValue(m_betriebskosten->paramByName(QStringLiteral("AKTART")).value());
    };
    m_betriebskosten->afterEdit = m_betriebskosten->afterInsert;
}

// --- unit events ---------------------------------------------------------------------------------

void TDM_Gebaeude::MieteinheitenBeforeInsert(data::DataSet &)
{
    // A unit refers to its building through ID_GEBAEUDE, so without a current building row the
    // user is told and the insert is broken off.
    if (m_gebaeude->isActive() && !m_gebaeude->isEmpty())
        return;
    MessageDlg(QStringLiteral("Bevor Sie Mieteinheiten anlegen können, muß ein Gebäude angelegt werden."),
               MessageType::Information, DialogButton::Ok);
    data::abortOperation();
}

// Completes a unit after an insert and also after an edit. Building and use are therefore set only
// where they are null, and the serial number only for the unit marked in onNewRecord.
void TDM_Gebaeude::MieteinheitenAfterInsert(data::DataSet &ds)
{
    data::Field &geb = F(ds, "ID_GEBAEUDE");
    if (geb.isNull() && !m_gebaeude->isEmpty())
        geb.setValue(F(*m_gebaeude, "ID").value());
    data::Field &privat = F(ds, "NUTZUNG_PRIVAT");
    if (privat.isNull()) {
        const int art = F(*m_dm->IBQuery_Vertragsdaten, "ART").asInteger();
        // Under contract kinds 6, 12 and 14 a new unit starts as commercial (0), under the others
        // as private (1). The sums of the building are split by this value.
        privat.setAsInteger(art == 6 || art == 12 || art == 14 ? 0 : 1);
    }
    if (Neue_Mieteinheit && Neue_Mieteinheit_ID >= 0 && Neue_Mieteinheit_ID == F(ds, "ID").asInteger()) {
        // Must come after the building has been set, because Naechste_Lfd_Nr searches by the
        // unit's ID_GEBAEUDE. A failed search gives -1 and leaves LFD_NR empty.
        const int n = Naechste_Lfd_Nr();
        if (n >= 0)
            F(ds, "LFD_NR").setAsInteger(n);
        // The mark is taken back even if no number was found, so a later edit of the same unit
        // does not number it.
        Neue_Mieteinheit = false;
        Neue_Mieteinheit_ID = -1;
    }
}

// The sums are read from the table by SQL and not from the dataset, so they can be renewed only
// once the unit has been posted.
void TDM_Gebaeude::MieteinheitenAfterPost(data::DataSet &)
{
    if (Nur_Lesen())
        return;
    Summiere_Mieteinheiten();
    Warnung_Unvermietet();
}

// With units left, the sums are formed again in the mode that also resets a rent which only the
// deleted unit carried. After the last unit Summiere_Mieteinheiten would return without touching
// the building, so the plan numbers and the income columns are dealt with here.
void TDM_Gebaeude::MieteinheitenAfterDelete(data::DataSet &ds)
{
    if (!ds.isEmpty()) {
        Summiere_Mieteinheiten(true);
        return;
    }
    if (Nur_Lesen())
        return;
    Aktualisiere_Aufteilungsplan_Nr();
    if (!m_gebaeude->isActive() || m_gebaeude->isEmpty())
        return;
    // The building is left in edit with its columns emptied; the post is up to later code.
    Edit_DataSet(*m_gebaeude);
    for (const char *s : kEinkommensspalten)
        F(*m_gebaeude, s).clear();
}

// Applies a new area to both total rents. A total whose rate per square metre is empty stays as it
// is, because there is nothing to derive it from.
void TDM_Gebaeude::Einheit_Flaeche_Geaendert()
{
    if (Nur_Lesen())
        return;
    data::Query &m = *m_mieteinheiten;
    const double flaeche = Zahl(m, "FLAECHE");
    if (!F(m, "MIETE_ORT_QM").isNull())
        F(m, "MIETE_ORT_GES").setAsFloat(ertrag::Mietprodukt(Zahl(m, "MIETE_ORT_QM"), flaeche));
    // a condominium that is not let has no actual rent
    if (TDM_Datenbanken::Teileigentum_Dienst *te = m_dm->Get_Teileigentum_Dienst()) {
        data::DataSet *t = te->IBQuery_Teileigentum();
        // Only the actual rent is skipped, as the local rent has already been renewed above.
        if (t && t->isActive() && !t->isEmpty() && F(*t, "VERMIETUNGSSITUATION").asInteger() == 2)
            return;
    }
    if (!F(m, "MIETE_TAT_QM").isNull())
        F(m, "MIETE_TAT_GES").setAsFloat(ertrag::Mietprodukt(Zahl(m, "MIETE_TAT_QM"), flaeche));
}

// Only points out the contradiction: the unit is already posted at this point, and its rents are
// not changed.
void TDM_Gebaeude::Warnung_Unvermietet()
{
    TDM_Datenbanken::Teileigentum_Dienst *te = m_dm->Get_Teileigentum_Dienst();
    data::DataSet *t = te ? te->IBQuery_Teileigentum() : nullptr;
    if (Nur_Lesen() || !t || !t->isActive() || t->isEmpty() || F(*t, "VERMIETUNGSSITUATION").asInteger() != 2)
        return;
    if (Ist_Null(Zahl(*m_mieteinheiten, "MIETE_TAT_QM")) && Ist_Null(Zahl(*m_mieteinheiten, "MIETE_TAT_GES")))
        return;
    MessageDlg(QStringLiteral("Sie haben die Vermietungssituation mit \"unvermietet\" angegeben.Demnach kann keine "
                              "tatsächliche Miete vorliegen. Bitte heben Sie den Widerspruch auf."),
               MessageType::Information, DialogButton::Ok);
}

// --- sums of the units ------------------------------------------------------------------------

void TDM_Gebaeude::Summiere_Mieteinheiten(bool Nach_Loeschen)
{
    // Forms the building's rents and areas from its units, split into private (1) and commercial
    // (0) use, and posts the building. Nach_Loeschen tells it to write the rents even when no
    // remaining unit carries one.
    if (Nur_Lesen())
        return;
    // Has to come first, because it posts a unit still in edit; the SQL sums below would otherwise
    // miss that unit's latest values.
    Aktualisiere_Aufteilungsplan_Nr();
    if (!m_mieteinheiten->isActive() || m_mieteinheiten->isEmpty() || m_gebaeude->isEmpty())
        return;
    data::Query &g = *m_gebaeude;
    const QVariant gebaeude = F(g, "ID").value();
    // whether some unit carries the local (0) or actual (1) rent at all
    bool gegeben[2] = {};
    auto summen = [&](int privat, double &ort, double &tat) {
        fb::Statement &s = m_dm->Vorbereitete_Anweisung(
            QStringLiteral("SELECT SUM(MIETE_ORT_GES) SUM_ORT_GES, SUM(MIETE_TAT_GES) SUM_TAT_GES FROM "
                           "MIETEINHEITEN WHERE ID_GEBAEUDE=:ID AND NUTZUNG_PRIVAT=:NutzPriv"));
        s.param(QStringLiteral("ID")).setValue(gebaeude);
        s.param(QStringLiteral("NutzPriv")).setValue(privat);
        s.execute();
        // SUM gives null when there are no rows or only null rents. Keeping this apart from a sum
        // of 0 shows whether a rent was entered at all.
        gegeben[0] = gegeben[0] || (!s.eof() && !s.isNull(0));
        gegeben[1] = gegeben[1] || (!s.eof() && !s.isNull(1));
        ort = s.eof() || s.isNull(0) ? 0.0 : s.value(0).toDouble();
        tat = s.eof() || s.isNull(1) ? 0.0 : s.value(1).toDouble();
        s.close();
    };
    double oP = 0, tP = 0, oG = 0, tG = 0;
    summen(1, oP, tP);
    summen(0, oG, tG);
    Edit_DataSet(g);
    // A monthly total of 0 empties the column, whereas the yearly parts are stored as 0.
    auto monat = [&](const char *spalte, double wert) {
        if (wert == 0.0)
            F(g, spalte).clear();
        else
            F(g, spalte).setAsFloat(wert);
    };
    // If no unit carries a local rent, the building keeps the rents it has, except after a
    // deletion, when they may come from the deleted unit. Private units of 500 and 300 and a
    // commercial one of 1200 give 2000 a month, 9600 a year private and 14400 commercial.
    if (gegeben[0] || Nach_Loeschen) {
        monat("MIETE_ORT_MONAT", oG + oP);
        F(g, "MIETE_ORT_JAHR_P").setAsFloat(12 * oP);
        F(g, "MIETE_ORT_JAHR_G").setAsFloat(12 * oG);
    }
    if (gegeben[1] || Nach_Loeschen) {
        monat("MIETE_TAT_MONAT", tG + tP);
        F(g, "MIETE_TAT_JAHR_P").setAsFloat(12 * tP);
        F(g, "MIETE_TAT_JAHR_G").setAsFloat(12 * tG);
    }
    Setze_Mietflaeche("FLAECHE_MEH_P", 1, {-14, -16, -18});
    Setze_Mietflaeche("FLAECHE_MEH_G", 0, {-14, -15, -17, -19});
    Post_DataSet(g);
    const int art = F(*m_dm->IBQuery_Vertragsdaten, "ART").asInteger();
    // The relative land value is renewed for condominium contracts only, after the new rents and
    // areas have been posted.
    if (vertragsregeln::Ist_Wohnungseigentum(art))
        m_dm->Calc_Bodenwert_Relativ();
}

// Renews the sums, or empties the income and area columns if the building has no units, a case
// that Summiere_Mieteinheiten leaves alone. The unit query must be open beforehand, because a
// closed one is treated like a building without units.
void TDM_Gebaeude::Berechne_Mietsummen()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    if (m_mieteinheiten->isActive() && !m_mieteinheiten->isEmpty()) {
        Summiere_Mieteinheiten();
        return;
    }
    Edit_DataSet(g);
    for (const char *s : kEinkommensspalten)
        F(g, s).clear();
    Post_DataSet(g);
}

// Counts only units that have an area. From one such unit on, their sum replaces the column.
// Without any, the column is cleared only if the contract's VIEW_OBJEKTART is in the list passed
// in; otherwise an area entered at the building stays.
void TDM_Gebaeude::Setze_Mietflaeche(const char *spalte, int Nutzung_Privat, const QList<int> &Objektarten)
{
    fb::Statement &s = m_dm->Vorbereitete_Anweisung(
        QStringLiteral("SELECT COUNT(ID) SUM_ANZAHL, SUM(FLAECHE) SUM_FLAECHE FROM MIETEINHEITEN WHERE "
                       "ID_GEBAEUDE=:ID AND NUTZUNG_PRIVAT=:NutzPriv AND NOT (FLAECHE IS NULL)"));
    s.param(QStringLiteral("ID")).setValue(F(*m_gebaeude, "ID").value());
    s.param(QStringLiteral("NutzPriv")).setValue(Nutzung_Privat);
    s.execute();
    const int anzahl = s.eof() ? 0 : s.value(0).toInt();
    const QVariant summe = s.eof() ? QVariant() : s.value(1);
    s.close();
    data::Field &f = F(*m_gebaeude, spalte);
    if (anzahl >= 1) {
        f.setValue(summe);
        return;
    }
    // While an import, a copy or the creation of units from areas is running, missing unit areas
    // do not clear the column.
    const bool massenbetrieb =
        m_dm->Bewertungsimport_Aktiv || m_dm->Kopieren_Aktiv || m_dm->Mieteinheiten_aus_Flaeche_Aktiv;
    if (!massenbetrieb && Objektarten.contains(F(*m_dm->IBQuery_Vertragsdaten, "VIEW_OBJEKTART").asInteger()))
        f.clear();
}

// Gathers the plan numbers from the units of all buildings of the contract, not just the current
// one, and writes them to the contract as one text.
void TDM_Gebaeude::Aktualisiere_Aufteilungsplan_Nr()
{
    if (Nur_Lesen())
        return;
    // The SELECT below reads the table, so a plan number still in edit has to be posted first.
    if (m_mieteinheiten->isActive())
        Post_DataSet(*m_mieteinheiten);
    fb::Statement &s = m_dm->Vorbereitete_Anweisung(
        QStringLiteral("SELECT M.PLAN_NR FROM GEBAEUDE G, MIETEINHEITEN M WHERE G.ID_VERTRAGSDATEN=:ID AND "
                       "M.ID_GEBAEUDE=G.ID"));
    s.param(QStringLiteral("ID")).setValue(Vertrag_ID());
    s.execute();
    QStringList nummern;
    // A unit without a plan number keeps its place as empty text.
    for (; !s.eof(); s.next())
        nummern << (s.isNull(0) ? QString() : s.value(0).toString());
    s.close();
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    if (!v.isActive() || v.isEmpty())
        return;
    // A contract being edited keeps the numbers in its edit and is saved
    // with it: this runs inside the contract's own edit handlers too (its
    // first opening makes the missing building rows), where a post would
    // leave those handlers writing to a row no longer in edit.
    const bool inBearbeitung = v.isEditing();
    Edit_DataSet(v);
    // The text is cut after 50 characters, so a long list can end in the middle of a number.
    F(v, "AUFTEILUNGSPLAN_NR").setAsString(nummern.join(QStringLiteral(", ")).left(50));
    if (!inBearbeitung)
        Post_DataSet(v);
}

// Copies the listed columns of the current unit into a new one. The serial number is not copied
// but given by the insert handler, and ID_BWK is not copied either, so both units do not end up
// sharing one operating-cost row; Open_MEH_BWK creates a new one.
void TDM_Gebaeude::Kopiere_Mieteinheit()
{
    data::Query &m = *m_mieteinheiten;
    if (Nur_Lesen() || !m.isActive() || m.isEmpty())
        return;
    // The source is read back from the table, so pending entries have to be written first.
    Post_DataSet(m);
    QStringList spalten;
    for (const char *s : kKopierteEinheitspalten)
        spalten << QString::fromLatin1(s);
    // Runs in the edit transaction, so that it also sees changes not yet committed there.
    fb::Statement s(m_dm->IBDatabase_Quendra, m_dm->IBTransaction_Edit.get());
    s.setSql(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
             + QStringLiteral(" FROM MIETEINHEITEN WHERE ID =:ID"));
    s.param(QStringLiteral("ID")).setValue(F(m, "ID").value());
    s.execute();
    // The values are held in a list because the append makes the new, empty unit the current one.
    QVariantList werte;
    for (int i = 0; i < spalten.size(); ++i)
        werte << (s.eof() || s.isNull(i) ? QVariant() : s.value(i));
    s.close();
    m.append();
    // Empty values are skipped so that defaults from the insert handler survive, such as
    // NUTZUNG_PRIVAT. The order of the column list matters: area and rate come before the total,
    // so the copied total has the last word over the one the change handlers derive from them.
    for (int i = 0; i < spalten.size(); ++i)
        if (!werte[i].isNull())
            m.fieldByName(spalten[i]).setValue(werte[i]);
    Post_DataSet(m);
}

// Takes the highest number of the building plus one, so gaps are not filled again: after 1, 2 and
// 5 comes 6. A failed query gives -1 instead of an exception, and the insert can go on without a
// number.
int TDM_Gebaeude::Naechste_Lfd_Nr()
{
    try {
        const QVariant max =
            Wert(QStringLiteral("SELECT MAX(LFD_NR) as maxLfdNr FROM MIETEINHEITEN WHERE ID_GEBAEUDE = :IDG"),
                 {{"IDG", F(*m_mieteinheiten, "ID_GEBAEUDE").value()}});
        // numbering starts at 1 when no unit of the building has a number yet
        return max.isNull() ? 1 : max.toInt() + 1;
    } catch (const std::exception &) {
        return -1;
    }
}

// Reloads the two unit lists of the assignment view, one for the current building and one for its
// whole contract. Without a building, null is bound to both parameters; an SQL comparison with
// null is never true, so both lists come out empty.
void TDM_Gebaeude::Aktualisiere_Mieteinheiten_Zuordnung()
{
    data::Query &b = *m_gebBT;
    if (!b.isActive())
        return;
    const QVariant gebaeude = b.isEmpty() ? QVariant() : F(b, "ID").value();
    const QVariant vertrag = b.isEmpty() ? QVariant() : F(b, "ID_VERTRAGSDATEN").value();
    for (auto [q, name, wert] :
         {std::tuple {m_qMieteinheiten.get(), "GebNr", gebaeude}, std::tuple {m_allMeh.get(), "IDVerf", vertrag}}) {
        q->close();
        q->paramByName(QString::fromLatin1(name)).setValue(wert);
        q->open();
        q->last();
        q->first();
    }
    // The display is told whether each list has rows; with no callback set, only the lists are
    // reloaded.
    if (Zuordnung_Anzeigen)
        Zuordnung_Anzeigen(!m_qMieteinheiten->isEmpty(), !m_allMeh->isEmpty());
}

// --- operating costs -----------------------------------------------------------------------------

void TDM_Gebaeude::Lege_BWK_An(data::Query &bwk, data::DataSet &besitzer)
{
    // a new operating-cost row, linked to its owner through ID_BWK
    bwk.close();
    // The query only has to be open for the append; -9999 is meant to match no existing row.
    bwk.paramByName(QStringLiteral("ID")).setValue(-9999);
    bwk.open();
    bwk.append();
    // The key is kept before the query closes, as it is needed for the link in the owner. The cost
    // row is posted before that link is written, so the owner does not point to a row that is not
    // there yet.
    const int id = F(bwk, "ID").asInteger();
    Post_DataSet(bwk);
    bwk.close();
    // The owner is posted so that the link is stored at once, which also writes its other pending
    // entries. An owner that was in edit is put back into edit, so the caller can go on writing to
    // it.
    const bool bearbeitet = besitzer.isEditing();
    Edit_DataSet(besitzer);
    F(besitzer, "ID_BWK").setAsInteger(id);
    Post_DataSet(besitzer);
    if (bearbeitet)
        Edit_DataSet(besitzer);
}

// Opens the operating-cost row of the current building and creates it on first use. With read-only
// data no row is created; an empty link then binds null, and the query opens without rows.
void TDM_Gebaeude::Open_BWK()
{
    m_bwk->close();
    data::Query &g = *m_gebaeude;
    if (!g.isActive() || g.isEmpty())
        return;
    if (F(g, "ID_BWK").isNull() && !Nur_Lesen())
        Lege_BWK_An(*m_bwk, g);
    m_bwk->paramByName(QStringLiteral("ID")).setValue(F(g, "ID_BWK").value());
    m_bwk->open();
}

// Does for the current unit what Open_BWK does for the building. The counter guards against
// re-entry: creating the cost row posts the unit, and a unit event raised by that could call this
// method again while the cost query is only half set up.
void TDM_Gebaeude::Open_MEH_BWK()
{
    if (Sperre_MEH_BWK > 0)
        return;
    ++Sperre_MEH_BWK;
    try {
        data::Query &m = *m_mieteinheiten;
        m_mehBwk->close();
        if (m.isActive() && !m.isEmpty()) {
            if (F(m, "ID_BWK").isNull() && !Nur_Lesen())
                Lege_BWK_An(*m_mehBwk, m);
            m_mehBwk->paramByName(QStringLiteral("ID")).setValue(F(m, "ID_BWK").value());
            m_mehBwk->open();
        }
    } catch (...) {
        // The counter has to go down on this path too; if it stayed above 0, no later call would
        // open a cost row.
        --Sperre_MEH_BWK;
        throw;
    }
    --Sperre_MEH_BWK;
}

void TDM_Gebaeude::Close_MEH_BWK()
{
    m_mehBwk->close();
}

// Opens the cost lines of one kind for one operating-cost row. Kind 0 also brings in lines whose
// ART is null, so lines without a kind show up there.
void TDM_Gebaeude::Open_Betriebskosten(int BWK, int Art)
{
    Close_Betriebskosten();
    data::Query &b = *m_betriebskosten;
    b.sql().setText(
        QStringLiteral("SELECT BEZ15 , BEZ16, ID_BWK, WERT1, WERT10, WERT11, WERT12, WERT13, WERT14, WERT15, "
                       "WERT16, WERT2, WERT3, WERT4, WERT5, WERT6, WERT7, WERT8, WERT9, ART, ID FROM "
                       "BETRIEBSKOSTEN WHERE ID_BWK=:IDBWK ")
        + (Art != 0 ? QStringLiteral("AND (ART=:AKTART)") : QStringLiteral("AND ((ART=:AKTART) OR (ART IS NULL))")));
    // The insert handler of this query reads IDBWK and AKTART back by name, so a renamed parameter
    // has to be changed there as well.
    b.paramByName(QStringLiteral("IDBWK")).setValue(BWK);
    b.paramByName(QStringLiteral("AKTART")).setValue(Art);
    b.open();
}

// Cancels before closing, so that a line still in edit is dropped and not written.
void TDM_Gebaeude::Close_Betriebskosten()
{
    if (!m_betriebskosten->isActive())
        return;
    m_betriebskosten->cancel();
    m_betriebskosten->close();
}

// Without units, or without any cost value among them, SUM gives null, which the conversion turns
// into 0.
double TDM_Gebaeude::Summe_BWK_Mieteinheiten(int Gebaeude)
{
    return Wert(QStringLiteral("SELECT SUM(M.BWK_WERT) ASUM FROM MIETEINHEITEN M WHERE M.ID_GEBAEUDE=:ID"),
                {{"ID", Gebaeude}})
        .toDouble();
}

// Needs both the percentage and the yearly local rent. If either is empty, the stored BWK_WERT
// stays, so a value entered directly is not overwritten.
void TDM_Gebaeude::Berechne_BWK_Wert()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || g.isEmpty() || F(g, "BWK_PROZ").isNull() || F(g, "MIETE_ORT_JAHR").isNull())
        return;
    Edit_DataSet(g);
    F(g, "BWK_WERT").setAsFloat(ertrag::BWK_aus_Prozent(Zahl(g, "BWK_PROZ"), Zahl(g, "MIETE_ORT_JAHR")));
}

// Fills the building's open operating-cost row, so Open_BWK has to come first. The residential
// percentage is passed together with the total yearly rent and not with its private part, while
// the commercial percentage goes with the commercial part. The row stays in edit.
void TDM_Gebaeude::Berechne_Mietausfallwagnis()
{
    data::Query &b = *m_bwk;
    if (Nur_Lesen() || !b.isActive())
        return;
    Edit_DataSet(b);
    const ertrag::Mietausfall_2021 m =
        ertrag::Mietausfallwagnis(Zahl(b, "MIETAUSFALL_PROZ_W"), Zahl(*m_gebaeude, "MIETE_ORT_JAHR"),
                                  Zahl(b, "MIETAUSFALL_PROZ_G"), Zahl(*m_gebaeude, "MIETE_ORT_JAHR_G"));
    F(b, "KOSTEN_MIETAUSFALL_W").setAsFloat(m.Wohnen);
    F(b, "KOSTEN_MIETAUSFALL_G").setAsFloat(m.Gewerbe);
    F(b, "MIETAUSFALLWAGNIS").setAsFloat(m.Summe);
}

// Collects counts, flat rates and the commercial percentage from the open operating-cost row, has
// the costs computed in one call and writes the parts and their sum back to the same row, which
// stays in edit.
void TDM_Gebaeude::Berechne_Verwaltungskosten()
{
    data::Query &b = *m_bwk;
    if (Nur_Lesen() || !b.isActive())
        return;
    Edit_DataSet(b);
    ertrag::Verwaltung_2021 v;
    v.Wohnungen = Zahl(b, "VERW_WOHNUNG_ANZ");
    v.Pauschale_Wohnung = Zahl(b, "VERW_WOHNUNG_PAUSCH");
    v.Garagen = Zahl(b, "VERW_GARAGE_ANZ");
    v.Pauschale_Garage = Zahl(b, "VERW_GARAGE_PAUSCH");
    v.Garagen_G = Zahl(b, "VERW_GARAGE_ANZ_G");
    v.Pauschale_Garage_G = Zahl(b, "VERW_GARAGE_PAUSCH_G");
    v.Prozent_Gewerbe = Zahl(b, "VERW_GEWERBE_PROZ");
    // the commercial part is a percentage of the commercial gross income
    const ertrag::Verwaltungskosten_2021 k = ertrag::Verwaltungskosten(v, Zahl(*m_gebaeude, "MIETE_ORT_JAHR_G"));
    F(b, "VERW_WOHNUNG_WERT").setAsFloat(k.Wohnung);
    F(b, "VERW_GARAGE_WERT").setAsFloat(k.Garage);
    F(b, "VERW_GARAGE_WERT_G").setAsFloat(k.Garage_G);
    F(b, "KOSTEN_VERW_G").setAsFloat(k.Gewerbe);
    F(b, "KOSTEN_VERW").setAsFloat(k.Summe);
}

// --- building income ----------------------------------------------------------------------------

void TDM_Gebaeude::Berechne_Gewerbeanteil()
{
    // Passes the use and the local rent of each unit to the calculation of the commercial share.
    // If that gives no result, GEW_ANTEIL_RE keeps its value.
    data::Query &m = *m_mieteinheiten;
    if (!m.isActive() || m.isEmpty() || Nur_Lesen())
        return;
    // Settles a pending edit before the loop leaves the current row.
    m.checkBrowseMode();
    QList<ertrag::Einheit> einheiten;
    // the grids stay on the unit being edited while the units are summed
    const data::RowKeeper halten(m, data::RowKeeper::Controls::Disable);
    for (m.first(); !m.eof(); m.next())
        einheiten.append({F(m, "NUTZUNG_PRIVAT").asInteger(), std::nullopt, Zahl(m, "MIETE_ORT_GES"), 0.0});
    if (const auto anteil = ertrag::Gewerbeanteil(einheiten)) {
        Edit_DataSet(*m_gebaeude);
        F(*m_gebaeude, "GEW_ANTEIL_RE").setAsFloat(*anteil);
    }
}

// A monthly rent of 850 gives 10200 a year. If the month is empty, the year is cleared only when
// both yearly parts are empty too; with one of them filled it stays, because it can then be the
// sum formed by Summiere_Miete_Jahr.
void TDM_Gebaeude::Setze_Miete_Jahr(const char *monat, const char *jahr, const char *privat, const char *gewerblich)
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen())
        return;
    Edit_DataSet(g);
    if (!F(g, monat).isNull())
        F(g, jahr).setAsFloat(12 * Zahl(g, monat));
    else if (F(g, privat).isNull() && F(g, gewerblich).isNull())
        F(g, jahr).clear();
}

// Forms the year from its two parts, 9600 private and 14400 commercial giving 24000, without
// looking at the monthly rent.
void TDM_Gebaeude::Summiere_Miete_Jahr(const char *jahr, const char *privat, const char *gewerblich)
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen())
        return;
    Edit_DataSet(g);
    F(g, jahr).setAsFloat(Zahl(g, privat) + Zahl(g, gewerblich));
}

// The commercial share rests on the local rents of the units, so it is renewed here and not with
// the actual rent.
void TDM_Gebaeude::Berechne_Miete_Ort_Jahr()
{
    Setze_Miete_Jahr("MIETE_ORT_MONAT", "MIETE_ORT_JAHR", "MIETE_ORT_JAHR_P", "MIETE_ORT_JAHR_G");
    Berechne_Gewerbeanteil();
}

void TDM_Gebaeude::Berechne_Miete_Tat_Jahr()
{
    Setze_Miete_Jahr("MIETE_TAT_MONAT", "MIETE_TAT_JAHR", "MIETE_TAT_JAHR_P", "MIETE_TAT_JAHR_G");
}

void TDM_Gebaeude::Summiere_Miete_Ort_Jahr()
{
    Summiere_Miete_Jahr("MIETE_ORT_JAHR", "MIETE_ORT_JAHR_P", "MIETE_ORT_JAHR_G");
}

void TDM_Gebaeude::Summiere_Miete_Tat_Jahr()
{
    Summiere_Miete_Jahr("MIETE_TAT_JAHR", "MIETE_TAT_JAHR_P", "MIETE_TAT_JAHR_G");
}

void TDM_Gebaeude::Summiere_Mietflaechen()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen())
        return;
    Edit_DataSet(g);
    // Two empty areas leave the total empty, so an unknown area does not turn into 0; one filled
    // area is enough for a sum.
    if (F(g, "FLAECHE_MEH_G").isNull() && F(g, "FLAECHE_MEH_P").isNull())
        F(g, "FLAECHE_MIETEINHEITEN").clear();
    else
        F(g, "FLAECHE_MIETEINHEITEN").setAsFloat(Zahl(g, "FLAECHE_MEH_G") + Zahl(g, "FLAECHE_MEH_P"));
}
