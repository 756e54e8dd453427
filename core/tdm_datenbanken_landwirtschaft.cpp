// Field logic of agricultural and forest land and other areas (the uses of a
// parcel with their soil-appraisal numbers, the yield measure EMZ and the
// soil quality BONITAET of the contract) and of developing land (the sums of
// waiting time and risks).

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikhilfen.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

using namespace qz;
using namespace qz::feldlogik;
using data::DataSet;
using data::Field;

void TDM_Datenbanken::IBQuery_NutzungenBeforeInsert(DataSet &)
{
    if (Alkis_Import_Aktiv)
        return;
    // a use always belongs to a stored parcel
    data::Query &flurstueck = *IBQuery_Flurstueck;
    if (flurstueck.state() == data::DataSetState::Insert)
        flurstueck.post();
    else if (flurstueck.isEmpty()) {
        flurstueck.append();
        flurstueck.post();
    }
}

void TDM_Datenbanken::IBQuery_NutzungenNewRecord(DataSet &ds)
{
    // a new key from G_NUTZUNGEN (the dataset's generator has drawn it
    // already unless it lacks one)
    Field &id = F(ds, "ID");
    if (id.isNull())
        id.setAsInteger(Get_Next_Key(QStringLiteral("p_NUTZUNGEN")));
}

void TDM_Datenbanken::IBQuery_NutzungenAfterInsert(DataSet &ds)
{
    Field &f = F(ds, "ID_FLURSTUECKE");
    if (f.isNull())
        f.setValue(IBQuery_Flurstueck->fieldByName(QStringLiteral("ID")).value());
}

void TDM_Datenbanken::IBQuery_NutzungenFLAECHEChange(Field &)
{
    Calc_EMZ();
}

void TDM_Datenbanken::IBQuery_NutzungenAZGZChange(Field &)
{
    Calc_EMZ();
}

void TDM_Datenbanken::IBQuery_NutzungenAfterPost(DataSet &)
{
    Calc_Bonitaet();
}

void TDM_Datenbanken::IBQuery_NutzungenAfterDelete(DataSet &)
{
    Calc_Bonitaet();
}

void TDM_Datenbanken::IBQuery_NutzungenAfterOpen(DataSet &ds)
{
    Set_Zahlenfeld_Filter(ds);
}

void TDM_Datenbanken::Calc_EMZ()
{
    data::Query &n = *IBQuery_Nutzungen;
    try {
        Edit_DataSet(n);
        // the handlers of AZ and FLAECHE rest while EMZ is written
        Field &az = F(n, "AZ");
        Field &flaeche = F(n, "FLAECHE");
        struct Ruhe {
            Field &f;
            std::function<void(Field &)> handler;
            explicit Ruhe(Field &x)
                : f(x)
                , handler(std::move(x.onChange))
            {
                f.onChange = nullptr;
            }
            ~Ruhe() { f.onChange = std::move(handler); }
        } ruheAz(az), ruheFlaeche(flaeche);
        if (flaeche.isNull())
            return;
        const long double w = Runden(0, flaeche.asFloat());
        Field &emz = F(n, "EMZ");
        const Field &gz = F(n, "GZ");
        if (!gz.isNull())
            emz.setAsInteger(static_cast<qint64>(Runden(0, w * gz.asInteger() / 100)));
        // an arable number wins over a grassland number
        if (!az.isNull())
            emz.setAsInteger(static_cast<qint64>(Runden(0, w * az.asInteger() / 100)));
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Calc_EMZ"), e, false);
    }
}

void TDM_Datenbanken::Calc_Bonitaet()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (m_bonitaetLaeuft || !v.isActive() || Get_Read_Only())
        return;
    const int art = F(v, "ART").asInteger();
    if (art != 4 && art != 19)
        return;
    struct Lauf {
        bool &flag;
        explicit Lauf(bool &f)
            : flag(f)
        {
            flag = true;
        }
        ~Lauf() { flag = false; }
    } lauf(m_bonitaetLaeuft);

    // 1. to 3. missing yield measures of the current parcel's uses
    data::Query &n = *IBQuery_Nutzungen;
    if (!n.isActive())
        n.open();
    // the grid of the uses stays on its row, also when a row cannot be posted
    const data::RowKeeper halten(n);
    try {
        n.first();
        while (!n.eof()) {
            if (F(n, "EMZ").displayText().isEmpty() && !F(n, "AZ").displayText().isEmpty()) {
                Edit_DataSet(n);
                // the area as it is, not rounded first
                F(n, "EMZ").setAsInteger(
                    static_cast<qint64>(Runden(0, Zahl(n, "FLAECHE") * F(n, "AZ").asInteger() / 100)));
            }
            n.next(); // posts the row
        }
        Post_DataSet(n);
    } catch (...) {
        if (n.isActive())
            n.cancel();
        throw;
    }

    // 4. all uses of the contract
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setLines({QStringLiteral("SELECT nutzungen.AZ, nutzungen.GZ, nutzungen.EMZ, nutzungen.FLAECHE"),
                       QStringLiteral("FROM nutzungen, flurstuecke, grundbuch"),
                       QStringLiteral("WHERE nutzungen.ID_FLURSTUECKE = flurstuecke.ID"),
                       QStringLiteral("AND flurstuecke.ID_GRUNDBUCH = grundbuch.ID"),
                       QStringLiteral("AND grundbuch.ID_VERTRAGSDATEN = :IDV")});
    q->paramByName(QStringLiteral("IDV")).setValue(Offene_Vertrags_ID());
    q->open();
    long double flaeche = 0;
    long double emz = 0;
    while (!q->eof()) {
        if (F(*q, "AZ").asInteger() > 0 || F(*q, "GZ").asInteger() > 0) {
            flaeche += Zahl(*q, "FLAECHE");
            emz += Zahl(*q, "EMZ");
        }
        q->next();
    }
    q->close();
    // 5.
    Edit_DataSet(v);
    Field &bonitaet = F(v, "BONITAET");
    if (flaeche != 0)
        Setze(bonitaet, Runden(0, Quotient(emz, flaeche) * 100));
    else
        bonitaet.clear();
}

void TDM_Datenbanken::Calc_Wartezeit()
{
    if (Get_Read_Only())
        return;
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    long double summe = 0;
    for (const char *s :
         {"WZEIT_BODEN_BIS", "WZEIT_BODEN_NACH", "WZEIT_BPLAN_BIS", "WZEIT_BPLANAUF_BIS", "WZEIT_WARTEZ_JAHRE"})
        summe += Zahl(land, s);
    Setze(F(land, "WBAUL_WARTEZEIT"), summe);
}

void TDM_Datenbanken::Calc_Risiken()
{
    if (Get_Read_Only())
        return;
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    long double summe = 0;
    for (const char *s : {"RISIKEN_ERSCHLIESS", "RISIKEN_RECHTSKRAFT", "RISIKEN_FNP", "RISIKEN_FREI_PROZ"})
        summe += Zahl(land, s);
    Setze(F(land, "WBAUL_RISIKEN"), summe);
}
