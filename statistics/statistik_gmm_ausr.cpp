/*
 * Reads and writes the outlier marks of one analysis, each call with its own query and
 * transaction. Reading turns the integer columns into flags and writing turns the flags back into
 * 1 or 0. Writing only adds or replaces: a stored record whose contract is missing from the list
 * stays as it is.
 */
#include "statistics/statistik_gmm_ausr.h"

#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"

namespace qz::statistics {

std::vector<Ausreisser_Satz> Ausreisser_Lesen(TDM_Datenbanken &dm, int analyse)
{
    std::unique_ptr<TIBQueryTransaction> q = dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("SELECT ID_VERTRAGSDATEN, ART, AUSREISSER_AUTO, AUSREISSER_MANUELL"),
                          QStringLiteral("FROM STATISTIK_GMM_AUSR"), QStringLiteral("where ID_STATISTIK_GMM=:ID"),
                          QStringLiteral("order by ID_VERTRAGSDATEN")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse);
    q->Open();
    std::vector<Ausreisser_Satz> saetze;
    // ART counts as automatic only when it is exactly 1, whereas the two mark columns count as set
    // for anything but 0.
    for (; !q->GetEof(); q->Next())
        saetze.push_back({q->FieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(),
                          q->FieldByName(QStringLiteral("ART")).asInteger() == 1,
                          q->FieldByName(QStringLiteral("AUSREISSER_AUTO")).asInteger() != 0,
                          q->FieldByName(QStringLiteral("AUSREISSER_MANUELL")).asInteger() != 0});
    q->Close();
    // Nothing was changed, so a rollback is enough to end the reading transaction.
    q->Rollback();
    return saetze;
}

void Ausreisser_Schreiben(TDM_Datenbanken &dm, int analyse, const std::vector<Ausreisser_Satz> &saetze)
{
    std::unique_ptr<TIBQueryTransaction> q = dm.Create_IBQueryTransaction();
    // MATCHING makes Firebird look for an existing record by analysis and contract; without it the
    // primary key would decide.
    q->GetSQL().setLines(
        {QStringLiteral("UPDATE OR INSERT INTO STATISTIK_GMM_AUSR"),
         QStringLiteral("(ID_STATISTIK_GMM, ID_VERTRAGSDATEN, ART, AUSREISSER_AUTO, AUSREISSER_MANUELL)"),
         QStringLiteral("VALUES (:ID_STATISTIK_GMM, :ID_VERTRAGSDATEN, :ART, :AUSREISSER_AUTO, :AUSREISSER_MANUELL)"),
         QStringLiteral("MATCHING (ID_STATISTIK_GMM, ID_VERTRAGSDATEN)")});
    // The statement is set once and run per record, so every pass must bind all five parameters.
    for (const Ausreisser_Satz &s : saetze) {
        q->ParamByName(QStringLiteral("ID_STATISTIK_GMM")).setAsInteger(analyse);
        q->ParamByName(QStringLiteral("ID_VERTRAGSDATEN")).setAsInteger(s.Vertrag);
        q->ParamByName(QStringLiteral("ART")).setAsInteger(s.Automatik ? 1 : 0);
        q->ParamByName(QStringLiteral("AUSREISSER_AUTO")).setAsInteger(s.Auto ? 1 : 0);
        q->ParamByName(QStringLiteral("AUSREISSER_MANUELL")).setAsInteger(s.Manuell ? 1 : 0);
        q->ExecSQL();
    }
    // An exception in the loop skips this commit.
    q->Commit();
}

} // namespace qz::statistics
