#include "contract/tdm_besonderheiten.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

using namespace qz;

TDM_Besonderheiten::TDM_Besonderheiten(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Besonderheiten"));
    if (m_dm)
        m_dm->Set_Besonderheiten_Dienst(this);
}

TDM_Besonderheiten::~TDM_Besonderheiten()
{
    if (m_dm)
        m_dm->Set_Besonderheiten_Dienst(nullptr);
}

void TDM_Besonderheiten::Calc_Summe_Besonderheiten()
{
    if (!m_dm)
        return;
    TDM_Datenbanken &dm = *m_dm;
    const int id = dm.Offene_Vertrags_ID();
    std::unique_ptr<fb::Statement> s = dm.Create_IBSQL();
    auto summe = [&](const QString &tabelle) -> long double {
        s->close();
        s->setSql(QStringLiteral("SELECT SUM(WERT) fWERT FROM\n") + tabelle
                  + QStringLiteral("\nWHERE ID_VERTRAGSDATEN=:ID"));
        s->param(QStringLiteral("ID")).setValue(id);
        s->execute();
        const long double wert = s->eof() || s->isNull(0) ? 0.0L : s->asDouble(0);
        s->close();
        return wert;
    };
    const long double besonderheiten = summe(QStringLiteral("BESONDERHEITEN"));
    const long double modernisierung = summe(QStringLiteral("BESONDERHEITEN_WERT"));
    s->setSql(QStringLiteral("SELECT SUM(WERT) fWERT, SUM(FLAECHE) fFLAECHE FROM\nABW_TEILBEREICHE\n"
                             "WHERE ID_VERTRAGSDATEN=:ID"));
    s->param(QStringLiteral("ID")).setValue(id);
    s->execute();
    const long double fWert = s->eof() || s->isNull(0) ? 0.0L : s->asDouble(0);
    const long double fFlaeche = s->eof() || s->isNull(1) ? 0.0L : s->asDouble(1);
    s->close();
    long double w = Runden(2, fWert);
    long double a = Runden(2, fFlaeche);
    // condominium: the sub-areas count with the co-ownership share
    data::Query &v = *dm.IBQuery_Vertragsdaten;
    const int art = v.isActive() ? v.fieldByName(QStringLiteral("ART")).asInteger() : 0;
    if (art == 5 || art == 6 || art == 13 || art == 14) {
        double anteil = 0;
        if (dm.Get_Teileigentum_Dienst() && dm.Get_Teileigentum_Dienst()->Get_Miteigentumsanteil(anteil)) {
            w = Runden(2, fWert * anteil);
            a = Runden(2, fFlaeche * anteil);
        } else {
            w = 0;
        }
    }
    const long double gesamt = besonderheiten + w + modernisierung;
    data::Query &land = *dm.IBQuery_UnbebautesBaureifesLand;
    if (land.isActive()) {
        Edit_DataSet(land);
        land.fieldByName(QStringLiteral("SUMME_BESONDERHEITEN")).setAsFloat(static_cast<double>(gesamt));
        land.fieldByName(QStringLiteral("FLAECHE_ABW_TEILB")).setAsFloat(static_cast<double>(a));
    } else {
        std::unique_ptr<fb::Statement> u = dm.Create_IBSQL();
        u->setSql(QStringLiteral("update UNBEBAURLAND\nset\n  SUMME_BESONDERHEITEN=:SUMME_BESONDERHEITEN,\n"
                                 "  FLAECHE_ABW_TEILB=:FLAECHE_ABW_TEILB\nwhere\n  ID_VERTRAGSDATEN=:ID"));
        u->param(QStringLiteral("SUMME_BESONDERHEITEN")).setValue(static_cast<double>(gesamt));
        u->param(QStringLiteral("FLAECHE_ABW_TEILB")).setValue(static_cast<double>(a));
        u->param(QStringLiteral("ID")).setValue(id);
        u->execute();
    }
    // the building value takes the features into account; the buildings
    // module brings it up to date when it follows the contract
}
