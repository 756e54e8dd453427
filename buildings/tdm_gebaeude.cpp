/*
 * Holds the database sets for the buildings of the open contract and keeps the dependent figures
 * in step through their events. Open_Gebaeude opens the summary and then the buildings, whose
 * scroll event brings the NHK records, rental units and operating costs of the current building.
 * Saving or deleting a special part or a surcharge sums it into the building, and an outdoor
 * facility into the summary; saving a building in turn renews the summary and the overview list.
 * The sums are read from the database, so rows have to be stored first, and Vor_Post saves in that
 * order.
 */
#include "buildings/tdm_gebaeude.h"
#include "platform/firebird/statement.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/herstellungskosten.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"

#include <QtMath>

#include <cmath>
#include <vector>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;
using namespace qz::buildings;

// Set by the constructor, so the module made last holds it; the destructor clears it only if it
// still points to the module that goes.
TDM_Gebaeude *DM_Gebaeude = nullptr;

namespace {

// The value column and the method column of each kind of special parts
// and installations (BAUTEILEINRICHTUNG.ART 1-4).
struct Bauteilart {
    int art;
    const char *wert;
    // Names the column that tells where the value comes from: at 0 Summiere_Bauteile_Einrichtungen
    // writes the sum of the single items, at other numbers it leaves the value alone.
    const char *methode;
};
// Used both for the defaults of a building and for choosing the column of a sum, so a further kind
// needs just one more row here.
constexpr Bauteilart kBauteilarten[] = {
    {1, "BBW_WERT", "BBW_ART"},
    {2, "BBZ_WERT", "BBZ_ART"},
    {3, "BEW_WERT", "BEW_ART"},
    {4, "BEZ_WERT", "BEZ_ART"},
};

} // namespace

TDM_Gebaeude::TDM_Gebaeude(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Gebaeude"));
    DM_Gebaeude = this;
    // The queries have to exist before Set_Read_Only, which goes through them without testing for
    // null. The module makes itself known to m_dm last, when it is complete.
    Erzeuge_Gebaeude();
    Erzeuge_Mieteinheiten();
    Erzeuge_RND_Bestimmung();
    Erzeuge_Feldfolgen();
    Set_Read_Only(m_dm->Get_Read_Only());
    m_dm->Set_Gebaeude_Dienst(this);
    m_dm->Registriere_Vertragsmodul(this);
}

qz::Dienste *TDM_Gebaeude::Dienste() const
{
    return m_dm ? &m_dm->Dienste() : nullptr;
}

TDM_Gebaeude::~TDM_Gebaeude()
{
    if (DM_Gebaeude == this)
        DM_Gebaeude = nullptr;
    if (m_dm) {
        // Takes back both registrations of the constructor, so the central module keeps no pointer
        // to an object that is gone.
        m_dm->Set_Gebaeude_Dienst(nullptr);
        m_dm->Entferne_Vertragsmodul(this);
    }
    // the NHK 2010 modules made on first use go with the buildings, while
    // the central data module still exists
    Freigeben_DM_NHK2010();
    Freigeben_DM_Nachschlagelisten_NHK_2010();
}

data::DataSet *TDM_Gebaeude::IBQuery_Gebaeude()
{
    return m_gebaeude.get();
}

const data::DataSet *TDM_Gebaeude::Sachwert_Menge()
{
    return m_sachwert.get();
}

const data::DataSet *TDM_Gebaeude::NHK2010_Menge()
{
    // Asks Assigned_DM_NHK2010 first, since DM_NHK2010() makes the module on first use and a mere
    // look at the data should not do that.
    return Assigned_DM_NHK2010() ? &DM_NHK2010()->IBQuery_NHK_2010() : nullptr;
}

std::unique_ptr<abgeleitet::Leser> TDM_Gebaeude::Werte()
{
    return m_dm->Werte();
}

// Gives null for a name not handled here and also while the lists module does not exist, so the
// caller has to test the result.
data::Query *TDM_Gebaeude::Gebaeudeliste(const QString &Name)
{
    TDM_Nachschlagelisten_Gebaeude *l = DM_Nachschlagelisten_Gebaeude;
    if (!l)
        return nullptr;
    if (Name == QLatin1String("Objektzustand"))
        return &l->IBQuery_N_Objektzustand();
    if (Name == QLatin1String("Energiebedarf_Nach"))
        return &l->IBQuery_N_Energiebedarf_Nach();
    if (Name == QLatin1String("Vermietungssituation"))
        return &l->IBQuery_N_Vermietungssituation();
    return nullptr;
}

void TDM_Gebaeude::Open_Gebaeudelisten()
{
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Open_Gebaeude();
}

void TDM_Gebaeude::Close_Gebaeudelisten()
{
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Close_Gebaeude();
}

bool TDM_Gebaeude::Nur_Lesen() const
{
    // Without a central module the answer is read-only, so the methods that ask here leave the
    // data as it is.
    return !m_dm || m_dm->Get_Read_Only();
}

void TDM_Gebaeude::Mieteinheiten_aus_Flaeche(bool Aktiv)
{
    if (m_dm)
        m_dm->Mieteinheiten_aus_Flaeche_Aktiv = Aktiv;
}

int TDM_Gebaeude::Vertrag_ID() const
{
    return m_dm->Offene_Vertrags_ID();
}

// Runs a statement for a single value and returns the first column of the first row. No row and a
// NULL both give an empty QVariant; the summing methods below turn that into 0.
QVariant TDM_Gebaeude::Wert(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parameter)
{
    // prepared once in the session
    fb::Statement &s = m_dm->Vorbereitete_Anweisung(sql);
    for (const auto &[name, wert] : parameter)
        s.param(QString::fromLatin1(name)).setValue(wert);
    s.execute();
    // The value is taken before close, as the row is no longer there to read afterwards.
    const QVariant wert = s.eof() || s.isNull(0) ? QVariant() : s.value(0);
    s.close();
    return wert;
}

std::unique_ptr<data::Query> TDM_Gebaeude::Abfrage(const char *name, const QString &sql)
{
    return nhk::Abfrage(m_dm, name, sql);
}

// Builds the sets in steps that depend on each other: queries first, then the data sources on
// them, then the link of the surcharges to the building's source, then formats and events. The
// update objects are only made here; Set_Read_Only attaches them.
void TDM_Gebaeude::Erzeuge_Gebaeude()
{
    m_gebaeudeUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("GEBAEUDE"));
    m_aussenanlagenUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("AUSSENANLAGEN"));
    m_bauteileUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("BAUTEILEINRICHTUNG"));
    m_zuabschlagUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("NHK_ZUABSCHLAG"));
    // SACHWERT is keyed by the contract and not by an ID of its own, hence the second argument and
    // no generator for it below.
    m_sachwertUpdate =
        std::make_unique<data::UpdateSQL>(QStringLiteral("SACHWERT"), QStringLiteral("ID_VERTRAGSDATEN"));

    m_gebaeude =
        Abfrage("IBQuery_Gebaeude", QStringLiteral("SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"));
    m_aussenanlagen = Abfrage("IBQuery_Aussenanlagen",
                              QStringLiteral("SELECT BEZEICHUNG, ID, ID_VERTRAGSDATEN, WERT FROM AUSSENANLAGEN WHERE "
                                             "ID_VERTRAGSDATEN=:ID ORDER BY ID"));
    // Two parameters choose the rows, building and kind. BauteilEinrichtung_Open sets both, and
    // the insert event copies the kind from the parameter into a new row.
    m_bauteile = Abfrage("IBQuery_BauteilEinrichtung",
                         QStringLiteral("SELECT ART, BEZEICHNUNG, ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, WERT FROM "
                                        "BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:ID AND ART=:Art ORDER BY ID"));
    m_zuabschlag =
        Abfrage("IBQuery_NHK_ZUABSCHLAG", QStringLiteral("SELECT BEZ, ID, ID_GEBAEUDE, WERT FROM "
                                                         "NHK_ZUABSCHLAG WHERE ID_GEBAEUDE=:ID ORDER BY ID"));
    // A list for display: it joins two tables, has no update object in Set_Read_Only and no
    // generator. The aliases keep the two BAUJAHR columns apart.
    m_uebersicht = Abfrage("IBQueryGebBildschirm",
                           QStringLiteral("select gebaeude.id, gebaeude.bezeichnung, gebaeude.folgenutzung, "
                                          "gebaeude.baujahr as baujahr_tats, nhk_2000.baujahr as baujahr_fiktiv, "
                                          "gebaeude.gnd, gebaeude.rnd, gebaeude.hauptgebaeude from gebaeude "
                                          // a building without its NHK 2000 record (one of a
                                          // contract that is no longer written) is listed too
                                          "left join nhk_2000 on nhk_2000.id_gebaeude=gebaeude.id "
                                          "where gebaeude.id_vertragsdaten=:id order by gebaeude.id"));
    // The columns are listed one by one, so a figure that the functions for the Sachwert summary
    // read or write has to be named here as well.
    m_sachwert =
        Abfrage("IBQuery_Sachwert",
                QStringLiteral(
                    "SELECT AAN_ART, AAN_PROZ, AAN_WERT, ANTEIL_BAUL_ANLAGEN, BER_KP_REINERTRAG, BER_KP_ROHERTRAG, "
                    "BER_KP_WFNF, BER_KP_BRIBGFUR, BER_KP_BRIBGFUR_EINHEIT, BWK_WERT, FLAECHE_MEH_G, FLAECHE_MEH_P, "
                    "FLAECHE_MIETEINHEITEN, GEBAEUDEWERT, ID_VERTRAGSDATEN, LIEGENSCHAFTSZINS, "
                    "MARKTANPASSUNGSFAKTOR, MIETE_ORT_JAHR, MIETE_ORT_JAHR_G, MIETE_ORT_JAHR_P, MIETE_ORT_MONAT, "
                    "MIETE_TAT_JAHR, MIETE_TAT_JAHR_G, MIETE_TAT_JAHR_P, MIETE_TAT_MONAT, REINERTRAG, WERT, WERT_RD, "
                    "ZEITWERT, ZWSUMME1, BER_KP_BRIBGFUR_GROESSE, PAUSCH_NGEB, LZS_NEGATIV, BERKP_O_NG, "
                    "BERKP_O_NG_WF FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID"));
    // New rows take their ID from these Firebird generators.
    m_gebaeude->generatorField = {QStringLiteral("ID"), QStringLiteral("G_GEBAEUDE")};
    m_aussenanlagen->generatorField = {QStringLiteral("ID"), QStringLiteral("G_AUSSENANLAGEN")};
    m_bauteile->generatorField = {QStringLiteral("ID"), QStringLiteral("G_BAUTEILEINRICHTUNG")};
    m_zuabschlag->generatorField = {QStringLiteral("ID"), QStringLiteral("G_NHK_ZUABSCHLAG")};
    DS_Gebaeude = new data::DataSource(m_gebaeude.get(), this);
    DS_Aussenanlagen = new data::DataSource(m_aussenanlagen.get(), this);
    DS_BauteilEinrichtung = new data::DataSource(m_bauteile.get(), this);
    DS_NHK_ZUABSCHLAG = new data::DataSource(m_zuabschlag.get(), this);
    DSGebBildschirm = new data::DataSource(m_uebersicht.get(), this);
    DS_Sachwert = new data::DataSource(m_sachwert.get(), this);
    // the surcharges follow the current building
    m_zuabschlag->setDataSource(DS_Gebaeude);

    Setze_Formate(*m_gebaeude,
                  {{"0.00", {"ENERGIEBEDARF_KW"}},
                   {kFlaeche,
                    {"BRI", "BGF", "WF_NF", "KUBUS", "FLAECHE", "BRI_BREITE", "BRI_LAENGE", "BRI_HOEHE_KG",
                     "BRI_HOEHE_VG", "BRI_HOEHE_DG", "BRI_HOEHE_KNIESTOCK", "BRI_DACHNEIGUNG", "FLAECHE_MEH_P",
                     "FLAECHE_MEH_G", "FLAECHE_MIETEINHEITEN", "NHK_BAUPREISINDEX", "NHK_BAUPREISINDEXB"}},
                   {"#0", {"UNTERKELLERUNG", "GEW_ANTEIL_RE"}},
                   {kBetrag,
                    {"HERSTELLUNGSWERT",
                     "HERSTELLUNGSWERT_OBNK",
                     "BNK_WERT",
                     "HERSTELLUNGSWERT_IBNK",
                     "AWM_WERT",
                     "ZEITWERT",
                     "GEBAEUDEWERT",
                     "BBW_WERT",
                     "BEW_WERT",
                     "BBZ_WERT",
                     "BEZ_WERT",
                     "NHK",
                     "NHK_BASIS",
                     "NHK_KUBIK",
                     "NHK_STICHTAG",
                     "NHK_QM",
                     "NHK_ZUABSCHL",
                     "NHK_WERT_O_ZUAB",
                     "NHK10_ANTEILWERT1",
                     "NHK10_ANTEILWERT2",
                     "NHK10_BASIS1",
                     "NHK10_BASIS2",
                     "MIETE_ORT_MONAT",
                     "MIETE_TAT_MONAT",
                     "MIETE_ORT_JAHR",
                     "MIETE_TAT_JAHR",
                     "MIETE_ORT_JAHR_P",
                     "MIETE_ORT_JAHR_G",
                     "MIETE_TAT_JAHR_P",
                     "MIETE_TAT_JAHR_G",
                     "DKS_VERGLEICHSMIETE",
                     "BWK_WERT",
                     "BWK_WERT_QM"}},
                   {kFaktor,
                    {"BBW_PROZ", "BEW_PROZ", "BBZ_PROZ", "BEZ_PROZ", "BNK_PROZ", "AWM_PROZ", "BKFR",
                     "AUSSTATTUNGSFAKTOR", "NHK_ZUAB_PROZ", "BWK_PROZ"}},
                   {"0.0#", {"ZUSEINFLUSS_FAKTOR", "BAUPREISINDEX"}}});
    Setze_Formate(
        *m_sachwert,
        {{kBetrag, {"GEBAEUDEWERT",   "AAN_WERT",         "ZEITWERT",          "ZWSUMME1",           "WERT",
                    "WERT_RD",        "MIETE_ORT_JAHR",   "MIETE_ORT_JAHR_G",  "MIETE_ORT_JAHR_P",   "MIETE_ORT_MONAT",
                    "MIETE_TAT_JAHR", "MIETE_TAT_JAHR_G", "MIETE_TAT_JAHR_P",  "MIETE_TAT_MONAT",    "BWK_WERT",
                    "REINERTRAG",     "BER_KP_ROHERTRAG", "BER_KP_REINERTRAG", "BER_KP_BRIBGFUR",    "BER_KP_WFNF",
                    "PAUSCH_NGEB",    "BERKP_O_NG",       "BERKP_O_NG_WF",     "ANTEIL_BAUL_ANLAGEN"}},
         {kFlaeche, {"FLAECHE_MEH_G", "FLAECHE_MEH_P", "FLAECHE_MIETEINHEITEN", "BER_KP_BRIBGFUR_GROESSE"}},
         {kFaktor, {"AAN_PROZ", "MARKTANPASSUNGSFAKTOR", "LIEGENSCHAFTSZINS"}}});
    for (data::Query *q : {m_aussenanlagen.get(), m_bauteile.get(), m_zuabschlag.get()})
        Setze_Formate(*q, {{kBetrag, {"WERT"}}});

    // Shared by the afterOpen events, so the number filter is set again each time one of these
    // sets is opened.
    auto filter = [this](data::DataSet &ds) {
        if (m_dm)
            m_dm->Set_Zahlenfeld_Filter(ds);
    };
    data::Query &g = *m_gebaeude;
    g.onNewRecord = [this](data::DataSet &ds) { GebaeudeNewRecord(ds); };
    g.afterInsert = [this](data::DataSet &ds) { GebaeudeAfterInsert(ds); };
    // Editing runs the same defaults as inserting. They fill only empty fields, so an older row
    // with gaps is completed on its first edit and its stored values stay.
    g.afterEdit = g.afterInsert;
    // Runs while the row can still be changed, so the FOLGENUTZUNG written here is stored by the
    // same post.
    g.beforePost = [this](data::DataSet &ds) {
        if (Nur_Lesen())
            return;
        Uebernehme_Folgenutzung();
        Merke_Sachwertsummen(ds, false);
    };
    g.afterPost = [this](data::DataSet &ds) { GebaeudeAfterPost(ds); };
    // Has to run before the delete, while the values of the building can still be read from the
    // row; the flag tells a delete from a post.
    g.beforeDelete = [this](data::DataSet &ds) { Merke_Sachwertsummen(ds, true); };
    g.afterDelete = [this](data::DataSet &ds) { GebaeudeAfterDelete(ds); };
    g.afterScroll = [this](data::DataSet &ds) { GebaeudeAfterScroll(ds); };
    g.afterOpen = filter;
    // Not stored but worked out from BERECHNUNGSART: 1 shows as "pauschal", any other number as
    // "differenziert".
    g.declareField(QStringLiteral("CALC_STR_BERART"), data::FieldKind::Calculated, data::FieldType::String, 14);
    g.onCalcFields = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("CALC_STR_BERART"))
            .setAsString(ds.fieldByName(QStringLiteral("BERECHNUNGSART")).asInteger() == 1
                             ? QStringLiteral("pauschal")
                             : QStringLiteral("differenziert"));
    };
    g.declareField(QStringLiteral("BEZEICHNUNG")).onChange = [this](data::Field &f) { BEZEICHNUNGChange(f); };
    // The lookup field is declared only if the lists module already exists, so that module has to
    // be made before this one for the field to be there.
    if (DM_Nachschlagelisten_Gebaeude) {
        data::Field &lu =
            g.declareField(QStringLiteral("LU_OBJEKTZUSTAND"), data::FieldKind::Lookup, data::FieldType::String, 20);
        lu.lookupDataSet = &DM_Nachschlagelisten_Gebaeude->IBQuery_N_Objektzustand();
        // OBJEKTZUSTAND of the building is looked up as ID in the list, and the field shows the
        // BEZ found there.
        lu.keyFields = QStringLiteral("OBJEKTZUSTAND");
        lu.lookupKeyFields = QStringLiteral("ID");
        lu.lookupResultField = QStringLiteral("BEZ");
    }

    m_aussenanlagen->afterInsert = [this](data::DataSet &ds) {
        data::Field &v = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
        if (v.isNull())
            v.setAsInteger(Vertrag_ID());
    };
    m_aussenanlagen->afterEdit = m_aussenanlagen->afterInsert;
    // Renewed after the row is stored, because the sum is read from the table. The delete event
    // shares the handler, so a removed row drops out of the sum too.
    m_aussenanlagen->afterPost = [this](data::DataSet &) { Summiere_Aussenanlagen(); };
    m_aussenanlagen->afterDelete = m_aussenanlagen->afterPost;
    m_aussenanlagen->afterOpen = filter;

    // Gives a new row the building and the kind that the open list is filtered by, so that it
    // belongs to that list. A building or kind already set is kept.
    m_bauteile->afterInsert = [this](data::DataSet &ds) {
        data::Field &geb = ds.fieldByName(QStringLiteral("ID_GEBAEUDE"));
        if (geb.isNull() && !m_gebaeude->isEmpty())
            geb.setValue(m_gebaeude->fieldByName(QStringLiteral("ID")).value());
        data::Field &art = ds.fieldByName(QStringLiteral("ART"));
        if (art.isNull())
            art.setValue(m_bauteile->paramByName(QStringLiteral("Art")).value());
    };
    m_bauteile->afterEdit = m_bauteile->afterInsert;
    m_bauteile->afterPost = [this](data::DataSet &) { Summiere_Bauteile_Einrichtungen(); };
    m_bauteile->afterDelete = m_bauteile->afterPost;
    m_bauteile->afterOpen = filter;

    m_zuabschlag->afterInsert = [this](data::DataSet &ds) {
        data::Field &geb = ds.fieldByName(QStringLiteral("ID_GEBAEUDE"));
        if (geb.isNull() && !m_gebaeude->isEmpty())
            geb.setValue(m_gebaeude->fieldByName(QStringLiteral("ID")).value());
    };
    m_zuabschlag->afterEdit = m_zuabschlag->afterInsert;
    m_zuabschlag->afterPost = [this](data::DataSet &) { Summiere_NHK_Zuabschlaege(); };
    m_zuabschlag->afterDelete = m_zuabschlag->afterPost;
    m_zuabschlag->afterOpen = filter;

    m_uebersicht->afterScroll = [this](data::DataSet &ds) { UebersichtAfterScroll(ds); };
    m_uebersicht->declareField(QStringLiteral("CALC_HAUPTGEBAEUDE"), data::FieldKind::Calculated,
                               data::FieldType::String, 4);
    m_uebersicht->onCalcFields = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("CALC_HAUPTGEBAEUDE"))
            .setAsString(ds.fieldByName(QStringLiteral("HAUPTGEBAEUDE")).asInteger() != 0 ? QStringLiteral("Ja")
                                                                                          : QStringLiteral("Nein"));
    };

    m_sachwert->afterInsert = [this](data::DataSet &ds) { SachwertAfterInsert(ds); };
    m_sachwert->afterEdit = m_sachwert->afterInsert;
    // Runs before the row is written, so the figures worked out here are stored by the same post.
    m_sachwert->beforePost = [this](data::DataSet &) { Berechne_Sachwert(); };
    m_sachwert->afterOpen = filter;
}

// Works by attaching or removing the update object of each query. Erzeuge_Gebaeude attaches none,
// so a further editable query has to join this list to get one. The constructor calls this once
// all sets exist, as the pointers are not tested.
void TDM_Gebaeude::Set_Read_Only(bool Read_Only)
{
    const std::pair<data::Query *, data::UpdateSQL *> paare[] = {
        {m_gebaeude.get(), m_gebaeudeUpdate.get()},
        {m_aussenanlagen.get(), m_aussenanlagenUpdate.get()},
        {m_qMieteinheiten.get(), m_qMieteinheitenUpdate.get()},
        {m_bwk.get(), m_bwkUpdate.get()},
        {m_mehBwk.get(), m_mehBwkUpdate.get()},
        {m_mieteinheiten.get(), m_mieteinheitenUpdate.get()},
        {m_bauteile.get(), m_bauteileUpdate.get()},
        {m_allMeh.get(), m_allMehUpdate.get()},
        {m_sachwert.get(), m_sachwertUpdate.get()},
        {m_zuabschlag.get(), m_zuabschlagUpdate.get()},
    };
    for (const auto &[q, u] : paare)
        q->setUpdateObject(Read_Only ? nullptr : u);
    // the operating-cost items keep theirs
    m_betriebskosten->setUpdateObject(m_betriebskostenUpdate.get());
    Set_Read_Only_RND(Read_Only);
    // the NHK records of the buildings follow the contract's switch
    if (DM_NHK2000)
        DM_NHK2000->Set_Read_Only(Read_Only);
    if (Assigned_DM_NHK2010())
        DM_NHK2010()->Set_Read_Only(Read_Only);
}

// --- opening and closing -------------------------------------------------------------------

bool TDM_Gebaeude::Open_Gebaeude()
{
    // Returns true once the sets are open. A standard exception on the way closes everything again
    // and gives false, so the contract is not left half open.
    try {
        // Starts from closed sets, so the parameters below take effect with the next open and
        // nothing of the previous contract remains.
        Close_Gebaeude();
        if (DM_Nachschlagelisten_Gebaeude)
            DM_Nachschlagelisten_Gebaeude->Open_Gebaeude();
        NHK_Kontext_Verbindung();
        const int vertrag = Vertrag_ID();
        // The summary is opened before the buildings, because the events that opening the
        // buildings sets off can then find it there.
        m_sachwert->paramByName(QStringLiteral("ID")).setValue(vertrag);
        m_sachwert->open();
        m_sachwert->first();
        m_gebaeude->paramByName(QStringLiteral("ID")).setValue(vertrag);
        // opened on the first building, whose scroll event opens its NHK
        // records, rental units and operating costs
        m_gebaeude->open();
        // Only the contract number is set here; opening the outdoor facilities is not part of this
        // method.
        m_aussenanlagen->paramByName(QStringLiteral("ID")).setValue(vertrag);
        // For a contract without buildings GebaeudeAfterScroll returns at once, so the rental
        // units and operating costs are opened here, with 0 in place of a building ID.
        if (m_gebaeude->isEmpty()) {
            m_mieteinheiten->close();
            m_mieteinheiten->paramByName(QStringLiteral("ID")).setValue(0);
            m_mieteinheiten->open();
            Open_BWK();
        }
        return true;
    } catch (const std::exception &) {
        Close_Gebaeude();
        return false;
    }
}

void TDM_Gebaeude::Close_Gebaeude()
{
    // Closes the sets that belong to the contract. The NHK modules are asked for first, since
    // either may not exist at this point.
    for (data::Query *q : {m_gebaeude.get(), m_aussenanlagen.get(), m_sachwert.get(), m_mieteinheiten.get(),
                           m_bwk.get(), m_mehBwk.get()})
        q->close();
    Close_Betriebskosten();
    if (DM_NHK2000)
        DM_NHK2000->Close_NHK2000(true);
    if (Assigned_DM_NHK2010())
        DM_NHK2010()->Close_NHK2010(true);
    // (the buildings' lists stay open for the next contract)
}

void TDM_Gebaeude::Vor_Post()
{
    if (Nur_Lesen())
        return;
    // Details come before the building and the building before the summary, because posting a row
    // changes the one it is summed into. A special part of 4,000 posted after its building would
    // put the building back into edit state with the new sum unsaved.
    std::vector<data::DataSet *> zeilen {m_mehBwk.get(),        m_bwk.get(),      m_betriebskosten.get(),
                                         m_mieteinheiten.get(), m_bauteile.get(), m_zuabschlag.get(),
                                         m_aussenanlagen.get()};
    if (DM_NHK2000)
        zeilen.push_back(&DM_NHK2000->IBQuery_NHK_2000());
    // (an NHK 2010 record nobody filled is not stored)
    if (Assigned_DM_NHK2010())
        DM_NHK2010()->Post_Wenn_Gefuellt();
    // Last for the same reason: the posts above may have put sums into the building, and its own
    // post renews the summary.
    zeilen.push_back(m_gebaeude.get());
    zeilen.push_back(m_sachwert.get());
    // Sets that were never opened are passed over, such as special parts nobody looked at.
    for (data::DataSet *ds : zeilen)
        if (ds->isActive())
            Post_DataSet(*ds);
}

// --- building events ---------------------------------------------------------------------------

void TDM_Gebaeude::GebaeudeNewRecord(data::DataSet &ds)
{
    // Fixed starting values, set without a test because the record is new. The 1 makes
    // FOLGENUTZUNG follow BEZEICHNUNG until it is switched off.
    ds.fieldByName(QStringLiteral("CHECK_FOLGENUTZUNG")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("HAUPTGEBAEUDE")).setAsInteger(0);
    ds.fieldByName(QStringLiteral("RND_AUS_ASSISTENT")).setAsInteger(0);
}

void TDM_Gebaeude::GebaeudeAfterInsert(data::DataSet &ds)
{
    // Gives the field if it is empty and null otherwise, so each default below is written only
    // into a gap. This matters because the method also runs when an existing building is edited.
    auto leer = [&](const char *spalte) -> data::Field * {
        data::Field &f = ds.fieldByName(QString::fromLatin1(spalte));
        return f.isNull() ? &f : nullptr;
    };
    if (data::Field *f = leer("ID_VERTRAGSDATEN"))
        f->setAsInteger(Vertrag_ID());
    if (data::Field *f = leer("ZUSEINFLUSS_FLAG"))
        f->setAsInteger(0);
    // Starts each kind with method 1, so the sum of single items does not replace the value until
    // the method is set to 0.
    for (const Bauteilart &b : kBauteilarten)
        if (data::Field *f = leer(b.methode))
            f->setAsInteger(1);
    if (data::Field *f = leer("NHK_ZUAB_ART"))
        f->setAsInteger(2);
    // The settings are read only if one of the two fields is empty, which spares the database
    // access on later edits. The last arguments, 3 and 2, serve when the setting is absent.
    if (leer("NHK_BASISTABELLE") || leer("NHK_BERART")) {
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(m_dm->IBDatabase_Quendra);
        if (data::Field *f = leer("NHK_BASISTABELLE"))
            f->setAsInteger(einstellungen.ReadInteger(QStringLiteral("NHK"), QStringLiteral("MODELL"), 3));
        if (data::Field *f = leer("NHK_BERART"))
            f->setAsInteger(einstellungen.ReadInteger(QStringLiteral("NHK"), QStringLiteral("FLAECHE"), 2));
    }
    // Has to follow NHK_BASISTABELLE, which may have been filled just above: table 3 gives 2010,
    // any other gives 2000.
    if (data::Field *f = leer("NHK_BASISJAHR"))
        f->setAsInteger(ds.fieldByName(QStringLiteral("NHK_BASISTABELLE")).asInteger() == 3 ? 2010 : 2000);
    if (data::Field *f = leer("ENERGIEBEDARF_NACH"))
        f->setAsInteger(0);
}

void TDM_Gebaeude::GebaeudeAfterScroll(data::DataSet &ds)
{
    // Without a building there is no ID to open the dependent sets for; Open_Gebaeude deals with
    // that case.
    if (ds.isEmpty())
        return;
    // A building still being inserted is not stored yet, so its NHK records wait;
    // GebaeudeAfterPost brings them once the row is there.
    if (ds.state() != data::DataSetState::Insert)
        NHK_Folgen(true);
    // Closed and opened again, since a changed parameter does not alter the rows already read.
    m_mieteinheiten->close();
    m_mieteinheiten->paramByName(QStringLiteral("ID")).setValue(ds.fieldByName(QStringLiteral("ID")).value());
    m_mieteinheiten->open();
    Open_BWK();
    // Called last, so the receiver finds the rental units and operating costs of the new building
    // already open.
    if (OnGebaeudeGewechselt)
        OnGebaeudeGewechselt();
}

void TDM_Gebaeude::GebaeudeAfterPost(data::DataSet &ds)
{
    // a new building: the NHK records come to it
    const bool andererDatensatz =
        !DM_NHK2000 || !DM_NHK2000->IBQuery_NHK_2000().isActive() || DM_NHK2000->IBQuery_NHK_2000().isEmpty()
        || DM_NHK2000->IBQuery_NHK_2000().fieldByName(QStringLiteral("ID_GEBAEUDE")).asInteger()
               != ds.fieldByName(QStringLiteral("ID")).asInteger();
    if (andererDatensatz) {
        // Marks the time in which the NHK records follow the building. It is taken back on the
        // error path as well, otherwise it would stay set after a failure.
        Synchronisierung_aktiv = true;
        try {
            NHK_Folgen(false);
        } catch (...) {
            Synchronisierung_aktiv = false;
            throw;
        }
        Synchronisierung_aktiv = false;
    }
    Pruefe_Fiktives_Baujahr();
    // Comes after the NHK records, and in afterPost and not before, so that the stored building is
    // part of the sums. The overview is refreshed last.
    Summiere_Gebaeude_in_Sachwert();
    Aktualisiere_Gebaeudeuebersicht();
}

void TDM_Gebaeude::GebaeudeAfterDelete(data::DataSet &)
{
    // The row is gone by now, so the summary is formed from the buildings that remain.
    Summiere_Gebaeude_in_Sachwert();
    Aktualisiere_Gebaeudeuebersicht();
}

void TDM_Gebaeude::BEZEICHNUNGChange(data::Field &f)
{
    data::DataSet &ds = *f.dataSet();
    data::Field &folge = ds.fieldByName(QStringLiteral("FOLGENUTZUNG"));
    // Fills FOLGENUTZUNG while it is still empty. With "Wohnhaus" entered first and "Bürohaus"
    // later, it keeps "Wohnhaus" until the building is saved, when Uebernehme_Folgenutzung brings
    // it into line.
    if (ds.fieldByName(QStringLiteral("CHECK_FOLGENUTZUNG")).asInteger() == 1 && folge.isNull() && !f.isNull()
        && !f.asString().isEmpty()) {
        Edit_DataSet(ds);
        folge.setValue(f.value());
    }
}

void TDM_Gebaeude::Uebernehme_Folgenutzung()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty()
        || g.fieldByName(QStringLiteral("CHECK_FOLGENUTZUNG")).asInteger() != 1)
        return;
    // Unlike the change event this overwrites a value already there, as long as CHECK_FOLGENUTZUNG
    // is 1. It is called from beforePost, so the row is normally being edited already.
    Edit_DataSet(g);
    g.fieldByName(QStringLiteral("FOLGENUTZUNG")).setValue(g.fieldByName(QStringLiteral("BEZEICHNUNG")).value());
}

// --- special parts, surcharges, outdoor facilities ---------------------------------------------

void TDM_Gebaeude::BauteilEinrichtung_Open(int Art)
{
    // Shows the items of one kind for the current building; a building has to be open, as its ID
    // is read without a test.
    data::Query &b = *m_bauteile;
    b.close();
    b.paramByName(QStringLiteral("ID")).setValue(m_gebaeude->fieldByName(QStringLiteral("ID")).value());
    b.paramByName(QStringLiteral("Art")).setValue(Art);
    b.open();
    // Remembered for Summiere_Bauteile_Einrichtungen, which has to know which kind a stored or
    // deleted item belongs to.
    Aktuelle_Bauteilart = Art;
}

void TDM_Gebaeude::BauteilEinrichtung_Close()
{
    m_bauteile->close();
    // No entry of kBauteilarten has the number 0, so a sum asked for after this writes no value.
    Aktuelle_Bauteilart = 0;
}

void TDM_Gebaeude::Summiere_Bauteile_Einrichtungen()
{
    // Without write access or a current building there is no row the sum could go into.
    if (Nur_Lesen() || !m_gebaeude->isActive() || m_gebaeude->isEmpty())
        return;
    data::Query &g = *m_gebaeude;
    Edit_DataSet(g);
    const QVariant summe =
        Wert(QStringLiteral("SELECT SUM(WERT) F_WERT FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:P_GEB "
                            "AND ART=:P_ART"),
             {{"P_GEB", g.fieldByName(QStringLiteral("ID")).value()}, {"P_ART", Aktuelle_Bauteilart}});
    // Writes just the column of the open kind, and only where its method is 0. Items of 1,500 and
    // 2,500 of kind 2 give BBZ_WERT 4,000 if BBZ_ART is 0; if it is 1, the entered value stays.
    for (const Bauteilart &b : kBauteilarten)
        if (b.art == Aktuelle_Bauteilart && g.fieldByName(QString::fromLatin1(b.methode)).asInteger() == 0)
            g.fieldByName(QString::fromLatin1(b.wert)).setAsFloat(summe.isNull() ? 0.0 : summe.toDouble());
}

bool TDM_Gebaeude::Open_NHK_Zuabschlag()
{
    // No parameter is set here: the query is tied to DS_Gebaeude, which supplies the ID of the
    // current building. On failure the set is closed and the result is false.
    try {
        m_zuabschlag->close();
        m_zuabschlag->open();
        m_zuabschlag->first();
        return true;
    } catch (const std::exception &) {
        m_zuabschlag->close();
        return false;
    }
}

void TDM_Gebaeude::Close_NHK_Zuabschlag()
{
    m_zuabschlag->close();
}

void TDM_Gebaeude::Summiere_NHK_Zuabschlaege()
{
    if (Nur_Lesen() || !m_gebaeude->isActive() || m_gebaeude->isEmpty())
        return;
    // the building of the current surcharge row; after the delete of the
    // last row that is the current building
    QVariant gebaeude;
    if (m_zuabschlag->isActive() && !m_zuabschlag->isEmpty())
        gebaeude = m_zuabschlag->fieldByName(QStringLiteral("ID_GEBAEUDE")).value();
    if (gebaeude.isNull())
        gebaeude = m_gebaeude->fieldByName(QStringLiteral("ID")).value();
    // The building is left in edit state with the new sum; it reaches the database with the next
    // post, for instance by Vor_Post.
    Edit_DataSet(*m_gebaeude);
    const QVariant summe = Wert(
        QStringLiteral("SELECT SUM(WERT) SUMME_WERT FROM NHK_ZUABSCHLAG WHERE ID_GEBAEUDE =:ID"), {{"ID", gebaeude}});
    // After the last surcharge is deleted SUM gives NULL, which has to become 0 so that the old
    // total does not stay.
    m_gebaeude->fieldByName(QStringLiteral("NHK_ZUABSCHL")).setAsFloat(summe.isNull() ? 0.0 : summe.toDouble());
}

void TDM_Gebaeude::Summiere_Aussenanlagen()
{
    // The total belongs to the contract and not to a building, so the summary row has to be open,
    // while a building is not needed.
    if (Nur_Lesen() || !m_sachwert->isActive())
        return;
    // The changed AAN_WERT is only in the edited row at first; when that is posted, beforePost
    // calls Berechne_Sachwert, which runs with the new total.
    Edit_DataSet(*m_sachwert);
    const QVariant summe =
        Wert(QStringLiteral("SELECT SUM(WERT) SUM_WERT FROM AUSSENANLAGEN WHERE ID_VERTRAGSDATEN=:ID"),
             {{"ID", Vertrag_ID()}});
    m_sachwert->fieldByName(QStringLiteral("AAN_WERT")).setAsFloat(summe.isNull() ? 0.0 : summe.toDouble());
}

// --- gross cubic content -------------------------------------------------------------------------

void TDM_Gebaeude::Berechne_BRI()
{
    // Works out the volume from length, width and heights, with the roof counted at half its
    // height as a triangular prism. For 10 by 8 m, cellar 2.5, knee wall 0.5, two full storeys of
    // 2.8 and a roof of 4, KUBUS is 80 * (2.5 + 0.5 + 5.6 + 2) = 848.
    data::Query &g = *m_gebaeude;
    Edit_DataSet(g);
    const double L = Zahl(g, "BRI_LAENGE");
    const double B = Zahl(g, "BRI_BREITE");
    const double n = Zahl(g, "BRI_ANZAHL_VG");
    const double hVG = Zahl(g, "BRI_HOEHE_VG");
    const double hKG = Zahl(g, "BRI_HOEHE_KG");
    const double hKS = Zahl(g, "BRI_HOEHE_KNIESTOCK");
    const double alpha = Zahl(g, "BRI_DACHNEIGUNG");
    long double hDach = Zahl(g, "BRI_HOEHE_DG");
    // A pitch takes precedence over the entered roof height. With 45° and a width of 8 the height
    // is tan 45° * 8 / 2 = 4.00, the ridge standing over the middle of the width.
    if (!Ist_Null(alpha)) {
        // a pitch whose tangent cannot be formed (90°, 270°, ...) or whose
        // roof height no column can hold gives no height
        constexpr double kGroessteHoehe = 9999999.99;
        const double bogen = alpha * M_PI / 180.0;
        const double tangens = std::tan(bogen);
        // Infinity serves as the mark for "no height", so one test below covers both this case and
        // a height that is too large.
        const long double hR = Ist_Null(std::cos(bogen)) || !std::isfinite(tangens)
                                   ? std::numeric_limits<long double>::infinity()
                                   : Runden(2, static_cast<long double>(tangens) * B / 2);
        // The limit is needed beside the finite test, because the tangent of 90° comes out as a
        // huge but finite double. The absolute value is taken as angles beyond 90° can give a
        // negative height.
        if (!std::isfinite(static_cast<double>(hR)) || std::fabs(static_cast<double>(hR)) > kGroessteHoehe) {
            MessageDlg(QStringLiteral("Mit der eingegebenen Dachneigung läßt sich keine Höhe berechnen!"),
                       MessageType::Information, DialogButton::Ok);
            // Only the roof height is emptied; KUBUS keeps its former value, as the method ends
            // before working it out.
            g.fieldByName(QStringLiteral("BRI_HOEHE_DG")).clear();
            return;
        }
        hDach = hR;
    }
    g.fieldByName(QStringLiteral("KUBUS"))
        .setAsFloat(
            static_cast<double>(Runden(2, static_cast<long double>(L) * B * (hKG + hKS + n * hVG + hDach / 2))));
}

// --- building price index ------------------------------------------------------------------------

QDate TDM_Gebaeude::Letztes_Baupreisindex_Datum(const QString &Tabelle, const QDate &Datum)
{
    // The table name is turned into one of the known series first, and an unknown name throws
    // before the database is asked. The caller has to be ready for std::invalid_argument.
    const std::optional<schema::Baupreisindexreihe> reihe = schema::Reihe_Aus_Tabelle(Tabelle);
    if (!reihe)
        throw std::invalid_argument("keine Baupreisindextabelle");
    return buildings::Letztes_Indexdatum(m_dm->IBDatabase_Quendra, m_dm->IBTransaction_Edit.get(), *reihe, Datum);
}

double TDM_Gebaeude::Lese_Baupreisindex(const QString &Basisjahr, const QString &Tabelle, const QDate &Datum)
{
    const std::optional<schema::Baupreisindexreihe> reihe = schema::Reihe_Aus_Tabelle(Tabelle);
    if (!reihe)
        throw std::invalid_argument("keine Baupreisindextabelle");
    bool ok = false;
    // Spaces around the year are allowed, so " 2010 " is read as 2010. Text that is not a number
    // and a year without a column both throw.
    const int jahr = Basisjahr.trimmed().toInt(&ok);
    if (!ok || !schema::Basisjahr_Spalte(jahr))
        throw std::invalid_argument("kein Basisjahr der Baupreisindextabelle");
    // If no index value is found the result is 0.0 and not an error, so a caller has to test for 0
    // before dividing by it.
    return buildings::Lese_Indexwert(m_dm->IBDatabase_Quendra, m_dm->IBTransaction_Edit.get(), *reihe, jahr, Datum)
        .value_or(0.0);
}
