/*
 * Lists the analyses of a kind together with their offer in the formula assistant, checks an
 * edited list and stores it. Uebernehmen only keeps a copy; Schreiben writes this copy and the
 * links of the visited analyses in one transaction. Neither of them calls Pruefen, so the caller
 * has to run it first and take over the list only if no message comes back.
 */
#include "statistics/tdm_formelauswahl.h"

#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"

#include <QHash>

using namespace qz::statistics;

std::vector<TDM_FormelAuswahl::Zeile> TDM_FormelAuswahl::Analysen(Analyseart art)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // The outer join to STATISTIK_FORMELASSISTENT also brings the analyses that are not offered
    // yet; the joined columns are then NULL.
    q->GetSQL().setLines(
        {QStringLiteral("SELECT STATISTIK_GMM.ID AS ID, PROFILE.BEZEICHNUNG AS PROF_BEZ, PROFILE.BESCHREIBUNG AS "
                        "PROF_NOTIZ, STATISTIK_GMM.FORMEL AS STAT_FORMEL, STATISTIK_GMM.BESCHREIBUNG AS STAT_NOTIZ, "
                        "STATISTIK_GMM.VARIABLENNAME AS STAT_VARIABLE, F.ID_STATISTIK_GMM AS ANGEBOTEN, "
                        "F.BEZEICHNUNG AS BEZEICHNUNG, F.BESCHREIBUNG AS BESCHREIBUNG"),
         QStringLiteral("FROM STATISTIK_GMM JOIN PROFILE ON PROFILE.ID = STATISTIK_GMM.ID_PROFILE"),
         QStringLiteral("LEFT OUTER JOIN STATISTIK_FORMELASSISTENT F ON F.ID_STATISTIK_GMM = STATISTIK_GMM.ID"),
         QStringLiteral("WHERE STATISTIK_GMM.ART=:ART ORDER BY PROFILE.BEZEICHNUNG, STATISTIK_GMM.ID")});
    q->ParamByName(QStringLiteral("ART")).setAsInteger(int(art));
    q->Open();
    std::vector<Zeile> z;
    for (; !q->GetEof(); q->Next()) {
        Zeile x;
        x.ID = q->FieldByName(QStringLiteral("ID")).asInteger();
        // ANGEBOTEN is the join key of the offer, so it is NULL exactly when there is no such row.
        // An empty name would not tell the two apart.
        x.Ausgewaehlt = !q->FieldByName(QStringLiteral("ANGEBOTEN")).isNull();
        x.Bezeichnung = q->FieldByName(QStringLiteral("BEZEICHNUNG")).asString();
        x.Beschreibung = q->FieldByName(QStringLiteral("BESCHREIBUNG")).asString();
        x.Profil = q->FieldByName(QStringLiteral("PROF_BEZ")).asString();
        const QString formel = q->FieldByName(QStringLiteral("STAT_FORMEL")).asString().trimmed();
        const QString variable = q->FieldByName(QStringLiteral("STAT_VARIABLE")).asString().trimmed();
        // The equals sign appears only if both parts are there: "Y" and "A*X" give "Y=A*X",
        // without a variable the bare formula is shown.
        x.Formel = formel.isEmpty() || variable.isEmpty() ? formel : variable + QLatin1Char('=') + formel;
        x.Profilnotiz = q->FieldByName(QStringLiteral("PROF_NOTIZ")).asString();
        x.Analysenotiz = q->FieldByName(QStringLiteral("STAT_NOTIZ")).asString();
        z.push_back(std::move(x));
    }
    q->Close();
    return z;
}

// Stops at the first row that breaks a rule and returns its message; no value means that the list
// can be stored. Rows that are not selected are skipped, so their names may be empty or repeated.
std::optional<QString> TDM_FormelAuswahl::Pruefen(const std::vector<Zeile> &zeilen)
{
    QHash<QString, int> namen;
    for (const Zeile &z : zeilen) {
        if (!z.Ausgewaehlt)
            continue;
        const QString n = z.Bezeichnung.trimmed();
        if (n.isEmpty())
            return QStringLiteral("Bei allen ausgewählten Analysen muss eine Bezeichnung angegeben werden.");
        // Measured after trimming, the same form that Schreiben stores.
        if (n.size() > 50)
            return QStringLiteral("Die Bezeichnung \"%1\" ist länger als 50 Zeichen.").arg(n);
        // A new key starts at 0, so the second occurrence gives 2 and is reported. Upper-casing
        // makes "Umsatz" and "UMSATZ" the same name.
        if (++namen[n.toUpper()] > 1)
            return QStringLiteral("Die Bezeichnung \"%1\" ist mehrfach vergeben. Jede ausgewählte Analyse muss "
                                  "eine eindeutige Bezeichnung erhalten.")
                .arg(n);
    }
    return std::nullopt;
}

void TDM_FormelAuswahl::Uebernehmen(const std::vector<Zeile> &zeilen)
{
    // Replaces a list taken over earlier; nothing reaches the database before Schreiben.
    m_uebernommen = zeilen;
}

void TDM_FormelAuswahl::Schreiben()
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // the missing links of the visited analyses to every kind of assistant
    for (const int analyse : std::as_const(m_besucht)) {
        // Pairs the one analysis with each row of N_STATISTIK_FORMELN and inserts only the pairs
        // not yet there. With three kinds and one existing link, two rows are added, and a second
        // run adds none.
        q->GetSQL().setLines(
            {QStringLiteral("INSERT INTO STATISTIK_FORMEL_ART (ID_N_STATISTIK_FORMELN, ID_STATISTIK_FORMELASSISTENT)"),
             QStringLiteral("SELECT N.ID, S.ID FROM N_STATISTIK_FORMELN N, STATISTIK_GMM S WHERE S.ID=:ID AND NOT "
                            "EXISTS (SELECT 1 FROM STATISTIK_FORMEL_ART A WHERE A.ID_N_STATISTIK_FORMELN = N.ID AND "
                            "A.ID_STATISTIK_FORMELASSISTENT = S.ID)")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse);
        q->ExecSQL();
    }
    if (m_uebernommen)
        for (const Zeile &z : *m_uebernommen) {
            // MATCHING finds the offer by its analysis, so a selected row updates an existing
            // offer or creates it. Deselecting deletes the offer; if there was none, the statement
            // has no effect.
            if (z.Ausgewaehlt) {
                q->GetSQL().setLines({QStringLiteral("UPDATE OR INSERT INTO STATISTIK_FORMELASSISTENT "
                                                     "(ID_STATISTIK_GMM, BEZEICHNUNG, BESCHREIBUNG) VALUES (:ID, "
                                                     ":BEZEICHNUNG, :BESCHREIBUNG) MATCHING (ID_STATISTIK_GMM)")});
                q->ParamByName(QStringLiteral("BEZEICHNUNG")).setAsString(z.Bezeichnung.trimmed());
                q->ParamByName(QStringLiteral("BESCHREIBUNG")).setAsString(z.Beschreibung);
            } else
                q->GetSQL().setLines(
                    {QStringLiteral("DELETE FROM STATISTIK_FORMELASSISTENT WHERE ID_STATISTIK_GMM=:ID")});
            // Both statements have this parameter, so it is set once, after the branch has chosen
            // the SQL text.
            q->ParamByName(QStringLiteral("ID")).setAsInteger(z.ID);
            q->ExecSQL();
        }
    q->Commit();
    // Cleared only after the Commit: if a statement throws, the visited analyses and the list
    // remain for another call.
    m_besucht.clear();
    m_uebernommen.reset();
}
