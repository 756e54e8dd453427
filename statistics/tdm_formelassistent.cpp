/*
 * Reads and changes the stored free formulas and reads the offered analyses with their profile
 * columns and coefficients. The methods that run SQL here each take a fresh query object from
 * m_dm, set the text, then the parameters, and then open or execute it. Reading methods copy the
 * rows into plain records before they close the query, so results do not depend on it. Methods
 * that change rows end with Commit. Names are compared by Gleicher_Name in the program and not in
 * SQL, both for look-up and for overwriting.
 */
#include "statistics/tdm_formelassistent.h"

#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"
#include "statistics/statistik_gmm_speicher.h"

using namespace qz::statistics;

namespace {

// Has to select each field that formelnLesen asks for by name; the callers add only their WHERE
// line.
const QString kFormelspalten = QStringLiteral("SELECT ID, BEZEICHNUNG, BESCHREIBUNG, FORMEL FROM N_FREIE_FORMEL");

// Expects a query whose text and parameters are already set. The values are listed in the order of
// the members of Freie_Formel, so a change there must be followed here.
std::vector<TDM_FormelAssistent::Freie_Formel> formelnLesen(TIBQueryTransaction &q)
{
    q.Open();
    std::vector<TDM_FormelAssistent::Freie_Formel> f;
    for (; !q.GetEof(); q.Next())
        f.push_back({q.FieldByName(QStringLiteral("ID")).asInteger(),
                     q.FieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                     q.FieldByName(QStringLiteral("BESCHREIBUNG")).asString(),
                     q.FieldByName(QStringLiteral("FORMEL")).asString()});
    q.Close();
    return f;
}

} // namespace

QString TDM_FormelAssistent::Angebotene_Analyse::Calc_Formel() const
{
    // The equals sign is written even if one side is empty: " Y " and "A*X" give "Y=A*X", an empty
    // formula gives "Y=".
    return Analyse.Variablenname.trimmed() + QLatin1Char('=') + Analyse.Formel.trimmed();
}

std::vector<TDM_FormelAssistent::Freie_Formel> TDM_FormelAssistent::Formeln(int art)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // The ID as second key gives formulas of the same name a fixed order.
    q->GetSQL().setLines({kFormelspalten, QStringLiteral("WHERE ART=:ART ORDER BY BEZEICHNUNG, ID")});
    q->ParamByName(QStringLiteral("ART")).setAsInteger(art);
    return formelnLesen(*q);
}

std::optional<TDM_FormelAssistent::Freie_Formel> TDM_FormelAssistent::Formel(int id)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({kFormelspalten, QStringLiteral("WHERE ID=:ID")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(id);
    std::vector<Freie_Formel> f = formelnLesen(*q);
    // An unknown ID is a normal outcome and gives no value instead of an empty record.
    if (f.empty())
        return std::nullopt;
    return f.front();
}

std::vector<TDM_FormelAssistent::Freie_Formel> TDM_FormelAssistent::Formeln_mit_Namen(int art, const QString &name)
{
    std::vector<Freie_Formel> f = Formeln(art);
    // Starts from all formulas of the kind and drops the others, so the order by name and ID from
    // Formeln is kept.
    std::erase_if(f, [&](const Freie_Formel &x) { return !Gleicher_Name(x.Bezeichnung, name); });
    return f;
}

// Optionally deletes the formulas of the same name and kind, draws a new ID, inserts the row and
// commits once. Without ueberschreiben, existing formulas of that name are left alone. The
// overwritten ones are not updated, so their IDs are gone afterwards and callers must go on with
// the returned one.
int TDM_FormelAssistent::Speichere_Formel(const QString &name, const QString &formel, bool ueberschreiben,
                                          const QStringList &beschreibung, int art)
{
    // the formulas of the name go by the rule of the look-up (Gleicher_Name),
    // read and deleted in the transaction of the new row
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    if (ueberschreiben) {
        q->GetSQL().setLines({QStringLiteral("SELECT ID, BEZEICHNUNG FROM N_FREIE_FORMEL WHERE ART=:ART")});
        q->ParamByName(QStringLiteral("ART")).setAsInteger(art);
        q->Open();
        // The IDs are collected first because the same query object runs the DELETE afterwards,
        // and its SQL cannot be replaced while the rows are still being read.
        QList<int> alte;
        for (; !q->GetEof(); q->Next())
            if (Gleicher_Name(q->FieldByName(QStringLiteral("BEZEICHNUNG")).asString(), name))
                alte << q->FieldByName(QStringLiteral("ID")).asInteger();
        q->Close();
        // The text is set once, and each pass only changes the parameter.
        q->GetSQL().setLines({QStringLiteral("DELETE FROM N_FREIE_FORMEL WHERE ID=:ID")});
        for (const int id : alte) {
            q->ParamByName(QStringLiteral("ID")).setAsInteger(id);
            q->ExecSQL();
        }
    }
    // The ID is drawn before the insert because it is also the return value. A Firebird generator
    // is not reset by a rollback, so a failed save leaves a gap in the numbers but no duplicate.
    // RDB$DATABASE has exactly one row, so one value is drawn.
    q->GetSQL().setLines({QStringLiteral("SELECT GEN_ID(G_N_FREIE_FORMEL, 1) AS ID FROM RDB$DATABASE")});
    q->Open();
    const int id = q->FieldByName(QStringLiteral("ID")).asInteger();
    q->Close();
    q->GetSQL().setLines({QStringLiteral("INSERT INTO N_FREIE_FORMEL (ID, ART, BEZEICHNUNG, BESCHREIBUNG, FORMEL) "
                                         "VALUES (:ID, :ART, :NAME, :BESCHREIBUNG, :FORMEL)")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(id);
    q->ParamByName(QStringLiteral("ART")).setAsInteger(art);
    q->ParamByName(QStringLiteral("NAME")).setAsString(name.trimmed());
    // The lines become one text separated by CR LF; an empty list gives an empty description.
    q->ParamByName(QStringLiteral("BESCHREIBUNG")).setAsString(beschreibung.join(QStringLiteral("\r\n")));
    q->ParamByName(QStringLiteral("FORMEL")).setAsString(formel);
    q->ExecSQL();
    // Deletions and the new row take effect together, so other transactions do not see a state in
    // which the old formula is gone and the new one missing.
    q->Commit();
    return id;
}

void TDM_FormelAssistent::Loesche_Formel(int id)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("DELETE FROM N_FREIE_FORMEL WHERE ID=:ID")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(id);
    // An ID that does not exist deletes nothing and is not reported.
    q->ExecSQL();
    q->Commit();
}

void TDM_FormelAssistent::Benenne_Formel_Um(int id, const QString &name)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("UPDATE N_FREIE_FORMEL SET BEZEICHNUNG=:NAME WHERE ID=:ID")});
    // Trimmed as in Speichere_Formel, so that both ways of naming store the same form. The ID
    // stays, unlike when a formula is overwritten.
    q->ParamByName(QStringLiteral("NAME")).setAsString(name.trimmed());
    q->ParamByName(QStringLiteral("ID")).setAsInteger(id);
    q->ExecSQL();
    q->Commit();
}

std::vector<TDM_FormelAssistent::Angebotene_Analyse> TDM_FormelAssistent::Angebotene_Analysen(Analyseart art)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // The inner join limits the list to analyses that have a row in STATISTIK_FORMELASSISTENT.
    // Name and description come from that row, formula and variable from the analysis.
    q->GetSQL().setLines({QStringLiteral("SELECT S.ID, S.ID_PROFILE, S.VARIABLENNAME, S.FORMEL, "
                                         "F.BEZEICHNUNG, F.BESCHREIBUNG FROM STATISTIK_FORMELASSISTENT F"),
                          QStringLiteral("JOIN STATISTIK_GMM S ON S.ID = F.ID_STATISTIK_GMM"),
                          QStringLiteral("WHERE S.ART=:ART ORDER BY F.BEZEICHNUNG, S.ID")});
    q->ParamByName(QStringLiteral("ART")).setAsInteger(int(art));
    q->Open();
    std::vector<Angebotene_Analyse> a;
    for (; !q->GetEof(); q->Next()) {
        Angebotene_Analyse x;
        x.Analyse.ID = q->FieldByName(QStringLiteral("ID")).asInteger();
        x.Analyse.Profil = q->FieldByName(QStringLiteral("ID_PROFILE")).asInteger();
        // Taken from the argument, since the WHERE clause admits only this kind.
        x.Analyse.Art = art;
        x.Analyse.Variablenname = q->FieldByName(QStringLiteral("VARIABLENNAME")).asString();
        x.Analyse.Formel = q->FieldByName(QStringLiteral("FORMEL")).asString();
        x.Bezeichnung = q->FieldByName(QStringLiteral("BEZEICHNUNG")).asString();
        x.Beschreibung = q->FieldByName(QStringLiteral("BESCHREIBUNG")).asString();
        a.push_back(std::move(x));
    }
    q->Close();
    return a;
}

std::vector<Profilspalte> TDM_FormelAssistent::Profilspalten(int profil)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // The outer joins keep columns of the profile that have no field or mask assigned; an inner
    // join would drop them from the list.
    q->GetSQL().setLines(
        {QStringLiteral("SELECT S.CALCULATED, S.FORMEL, S.NKMSTELLEN, S.SPALTENKUERZEL, S.ID_N_FELDAUSWAHL_FELD, "
                        "S.ID_PROFILE, F.BEZEICHNUNG, M.BEZEICHNUNG AS EINGABEMASKE"),
         QStringLiteral("FROM FELDAUSWAHL_SPALTEN S"),
         QStringLiteral("LEFT OUTER JOIN N_FELDAUSWAHL_FELD F ON F.ID = S.ID_N_FELDAUSWAHL_FELD"),
         QStringLiteral("LEFT OUTER JOIN N_FELDAUSWAHL_MASKE M ON M.ID = F.ID_N_FELDAUSWAHL_MASKE"),
         QStringLiteral("WHERE S.ID_PROFILE=:ID ORDER BY S.ID")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(profil);
    q->Open();
    std::vector<Profilspalte> s;
    for (; !q->GetEof(); q->Next())
        s.push_back({q->FieldByName(QStringLiteral("SPALTENKUERZEL")).asString().trimmed(),
                     q->FieldByName(QStringLiteral("CALCULATED")).asInteger() != 0,
                     q->FieldByName(QStringLiteral("FORMEL")).asString(),
                     q->FieldByName(QStringLiteral("NKMSTELLEN")).asInteger(),
                     q->FieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                     q->FieldByName(QStringLiteral("EINGABEMASKE")).asString()});
    q->Close();
    return s;
}

std::vector<Koeffizient_Satz> TDM_FormelAssistent::Koeffizienten(const Analyse_Satz &analyse)
{
    std::vector<Koeffizient_Satz> k = TDMStatistikmodulGMM(m_dm).Koeffizienten(analyse.ID);
    // A row goes only if it is neither active nor the constant, so the constant stays even when it
    // is not marked active. For other kinds of analysis the list is returned as read.
    if (analyse.Art == Analyseart::Signifikanz)
        std::erase_if(k, [](const Koeffizient_Satz &x) { return !x.Kovarianz_Aktiv && !x.Konstante; });
    return k;
}
