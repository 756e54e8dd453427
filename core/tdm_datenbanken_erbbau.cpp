// Field logic of the ground lease of a hereditary-building-right contract:
// the land value taken from the land row, the paid ground rent per m² and in
// total, the rent as a percentage of the land value, the remaining term, and
// the keys of new ground-lease and reversion rows.

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikdienste.h"
#include "core/feldlogikhilfen.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"

using namespace qz;
using namespace qz::feldlogik;
using data::DataSet;
using data::Field;

namespace {

// Set while one of the two rent handlers computes; cleared on every path.
struct Rechnet {
    bool &flag;
    explicit Rechnet(bool &f)
        : flag(f)
    {
        flag = true;
    }
    ~Rechnet() { flag = false; }
};

} // namespace

void TDM_Datenbanken::IBQuery_ErbbauAfterInsert(DataSet &ds)
{
    Field &id = F(ds, "ID_VERTRAGSDATEN");
    if (id.isNull())
        id.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    Field &kaeufer = F(ds, "KAEUFER");
    if (kaeufer.isNull())
        kaeufer.setAsInteger(0);
}

void TDM_Datenbanken::IBQuery_ErbbauAfterOpen(DataSet &ds)
{
    Set_Zahlenfeld_Filter(ds);
}

void TDM_Datenbanken::IBQuery_HEIMFALLNewRecord(DataSet &ds)
{
    F(ds, "ID_VERTRAGSDATEN").setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
}

void TDM_Datenbanken::IBQuery_ErbbauBODENWERTChange(Field &)
{
    Calc_Erbbauzins_Proz();
}

void TDM_Datenbanken::Copy_Bodenwert_Erbbau()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Get_Read_Only() || !v.isActive())
        return;
    const int art = F(v, "ART").asInteger();
    if (art < 7 || art > 14)
        return;
    data::Query &erbbau = *IBQuery_Erbbau;
    DataSet *te = m_teileigentum ? m_teileigentum->IBQuery_Teileigentum() : nullptr;
    if (!erbbau.isActive() || !te || !te->isActive()) {
        // pending input of the ground-lease row is kept
        if (erbbau.isActive())
            Post_DataSet(erbbau);
        Open_Erbbau();
        if (!erbbau.isActive())
            return;
    }
    Edit_DataSet(erbbau);
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    const long double bodenwert = land.isActive() ? Zahl(land, "BODENWERT") : 0.0L;
    if (bodenwert != 0)
        Setze(F(erbbau, "BODENWERT"), bodenwert);
}

void TDM_Datenbanken::Calc_Erbbauzins_Proz()
{
    if (Get_Read_Only())
        return;
    data::Query &erbbau = *IBQuery_Erbbau;
    if (!erbbau.isActive())
        Open_Erbbau();
    if (!erbbau.isActive())
        return;
    const long double bodenwert = Zahl(erbbau, "BODENWERT");
    // without a land value or a paid rent the percentage is not known: a
    // captured one stays (not 0)
    if (bodenwert == 0 || F(erbbau, "ERBBAUZINS_GEZAHLT").isNull())
        return;
    Edit_DataSet(erbbau);
    Setze(F(erbbau, "ERBBAUZINS_PROZ"), Runden(2, Quotient(Zahl(erbbau, "ERBBAUZINS_GEZAHLT"), bodenwert) * 100));
}

void TDM_Datenbanken::IBQuery_ErbbauERBBAUZINS_GEZAHLTChange(Field &)
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Massenimport || !v.isActive() || Get_Read_Only())
        return;
    const long double flaeche = Zahl(v, "GR_GESAMTFLAECHE");
    if (Ist_Null(static_cast<double>(flaeche)) || Erbbauzins_In_Berechnung)
        return;
    {
        Rechnet rechnet(Erbbauzins_In_Berechnung);
        data::Query &erbbau = *IBQuery_Erbbau;
        if (!erbbau.isActive())
            Open_Erbbau();
        Edit_DataSet(erbbau);
        Field &qm = F(erbbau, "ERBBAUZINS_GEZAHLT_QM");
        if (F(erbbau, "ERBBAUZINS_GEZAHLT").isNull()) {
            // the clerk took the paid rent away: what follows from it goes too
            qm.clear();
            F(erbbau, "ERBBAUZINS_PROZ").clear();
            return;
        }
        const long double zins = Zahl(erbbau, "ERBBAUZINS_GEZAHLT");
        const int art = F(v, "ART").asInteger();
        if (art < 11 || art > 14) {
            Setze(qm, Runden(2, Quotient(zins, flaeche)));
        } else {
            // condominium rights: per m² of the co-owned share of the plot
            bool gesetzt = false;
            try {
                double anteil = 0;
                if (m_teileigentum && m_teileigentum->Get_Miteigentumsanteil(anteil) && !Ist_Null(anteil)) {
                    DataSet *te = m_teileigentum->IBQuery_Teileigentum();
                    if (te && !te->isActive())
                        m_teileigentum->Open_Teileigentum_Queries();
                    Setze(qm, Runden(2, Quotient(zins, flaeche * anteil)));
                    gesetzt = true;
                }
            } catch (const std::exception &) {
                gesetzt = false;
            }
            if (!gesetzt)
                qm.clear();
        }
    }
    Calc_Erbbauzins_Proz();
}

void TDM_Datenbanken::IBQuery_ErbbauERBBAUZINS_GEZAHLT_QMChange(Field &)
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Massenimport || !v.isActive() || Get_Read_Only() || Erbbauzins_In_Berechnung)
        return;
    // without a plot area there is nothing to multiply: the paid rent stays
    const long double flaeche = Zahl(v, "GR_GESAMTFLAECHE");
    if (Ist_Null(static_cast<double>(flaeche)))
        return;
    {
        Rechnet rechnet(Erbbauzins_In_Berechnung);
        data::Query &erbbau = *IBQuery_Erbbau;
        Edit_DataSet(erbbau);
        if (F(erbbau, "ERBBAUZINS_GEZAHLT_QM").isNull()) {
            // the clerk took the rent per m² away: the rent and its percentage go too
            F(erbbau, "ERBBAUZINS_GEZAHLT").clear();
            F(erbbau, "ERBBAUZINS_PROZ").clear();
            return;
        }
        // the per-m² value as typed, for every object type
        Setze(F(erbbau, "ERBBAUZINS_GEZAHLT"), Runden(2, flaeche * Zahl(erbbau, "ERBBAUZINS_GEZAHLT_QM")));
    }
    Calc_Erbbauzins_Proz();
}

void TDM_Datenbanken::Calc_Restlaufzeit()
{
    if (Get_Read_Only())
        return;
    data::Query &erbbau = *IBQuery_Erbbau;
    Edit_DataSet(erbbau);
    // without a contract date the remaining term stays as it is
    const Field &datum = F(*IBQuery_Vertragsdaten, "VERTRAGSDATUM");
    const int jahr = datum.isNull() ? 0 : datum.asDate().year();
    const Field &bis = F(erbbau, "JAHR_BIS");
    if (jahr > 0 && !bis.isNull() && bis.asInteger() >= 1)
        F(erbbau, "RESTLAUFZEIT").setAsInteger(bis.asInteger() - jahr);
}
