/*
 * Runs short parameterised SQL statements, opens list queries and finds the building record of a
 * contract session. The statement variants differ in where the statement comes from: handed in,
 * built on a database and transaction, or created by the database service. They share the same
 * sequence of setting the SQL, binding, executing, reading and closing. Access to the building
 * goes through one helper that yields either a usable data set or null.
 */
#include "nhk/nhk_abfragen.h"

#include "core/dienste.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

namespace qz::nhk {

namespace {

// The SQL has to be set before this is called, since the parameters are looked up by the names
// occurring in it.
void Setze(fb::Statement &s, Parameter parameter)
{
    for (const auto &[name, wert] : parameter)
        s.param(QString::fromLatin1(name)).setValue(wert);
}

int Ausfuehren(fb::Statement &s, const QString &sql, Parameter parameter)
{
    s.setSql(sql);
    Setze(s, parameter);
    s.execute();
    // The count is fetched while the statement is still open.
    const int n = s.rowsAffected();
    s.close();
    return n;
}

double Produkt(fb::Statement &s, const QString &sql, Parameter parameter)
{
    s.setSql(sql);
    Setze(s, parameter);
    s.execute();
    // Without any row the product is 1, the neutral factor. A null in the first column counts as 0
    // and makes the whole product 0.
    double p = 1.0;
    for (; !s.eof(); s.next())
        p *= s.isNull(0) ? 0.0 : s.value(0).toDouble();
    s.close();
    return p;
}

} // namespace

QVariant Erster_Wert(fb::Statement &s, const QString &sql, Parameter parameter)
{
    s.setSql(sql);
    Setze(s, parameter);
    s.execute();
    // No row and a null value both come back as an invalid QVariant, so callers cannot tell them
    // apart. Rows after the first are not read.
    const QVariant wert = s.eof() || s.isNull(0) ? QVariant() : s.value(0);
    s.close();
    return wert;
}

QVariant Erster_Wert(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter)
{
    fb::Statement s(db, t);
    return Erster_Wert(s, sql, parameter);
}

QVariant Erster_Wert(Datenbankdienst &datenbank, const QString &sql, Parameter parameter)
{
    // The temporary returned by Create_IBSQL lives until the end of the full expression, so the
    // statement outlasts the call and is then released.
    return Erster_Wert(*datenbank.Create_IBSQL(), sql, parameter);
}

int Ausfuehren(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter)
{
    fb::Statement s(db, t);
    return Ausfuehren(s, sql, parameter);
}

int Ausfuehren(Datenbankdienst &datenbank, const QString &sql, Parameter parameter)
{
    return Ausfuehren(*datenbank.Create_IBSQL(), sql, parameter);
}

void Oeffne_Liste(data::Query &query, Parameter parameter, int vorlauf)
{
    // Closed first so that the new parameter values apply to the reopened query. Whatever vorlauf
    // is, the list is left on its first row.
    query.close();
    for (const auto &[name, wert] : parameter)
        query.paramByName(QString::fromLatin1(name)).setValue(wert);
    query.open();
    query.moveBy(vorlauf);
    query.first();
}

void Oeffne_Gebaeudearten(data::Query &Gebaeudearten, data::Query &Nutzungsgruppen)
{
    // Without a current usage group the ID is bound as null; the list is opened all the same.
    const QVariant gruppe = Nutzungsgruppen.isActive() && !Nutzungsgruppen.isEmpty()
                                ? Nutzungsgruppen.fieldByName(QStringLiteral("ID")).value()
                                : QVariant();
    Oeffne_Liste(Gebaeudearten, {{"ID", gruppe}});
}

int Erster_Schluessel(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter, int fehlt)
{
    const QVariant v = Erster_Wert(db, t, sql, parameter);
    // The substitute fehlt covers an empty result as well as a null key.
    return v.isNull() ? fehlt : v.toInt();
}

double Produkt(Datenbankdienst &datenbank, const QString &sql, Parameter parameter)
{
    return Produkt(*datenbank.Create_IBSQL(), sql, parameter);
}

} // namespace qz::nhk

#include "core/db_utils.h"
#include "core/feldlogikdienste.h"
#include "core/tdm_datenbanken.h"

namespace qz::nhk {

namespace {

data::DataSet *Gebaeude(Vertragssitzung &vertrag)
{
    // The cast gives null for a missing module or one of another type. A closed or empty data set
    // is also reported as null, so callers need a single test.
    auto *dienst = dynamic_cast<TDM_Datenbanken::Gebaeude_Dienst *>(vertrag.Gebaeude_Modul());
    data::DataSet *g = dienst ? dienst->IBQuery_Gebaeude() : nullptr;
    return g && g->isActive() && !g->isEmpty() ? g : nullptr;
}

} // namespace

void Gebaeude_Bearbeiten(Vertragssitzung &vertrag)
{
    // A data set that cannot be modified is passed over silently, so a caller does not learn
    // whether editing has begun.
    if (data::DataSet *g = Gebaeude(vertrag); g && g->canModify())
        Edit_DataSet(*g);
}

data::DataSet *Aktueller_Gebaeudedatensatz(Vertragssitzung &vertrag)
{
    return Gebaeude(vertrag);
}

QVariant Aktuelles_Gebaeude(Vertragssitzung &vertrag)
{
    data::DataSet *g = Gebaeude(vertrag);
    return g ? g->fieldByName(QStringLiteral("ID")).value() : QVariant();
}

std::unique_ptr<data::Query> Abfrage(Datenbankdienst &datenbank, const char *name, const QString &sql)
{
    std::unique_ptr<data::Query> q = datenbank.Create_IBQuery();
    q->setObjectName(QString::fromLatin1(name));
    // With an empty text the query keeps its SQL as created, and the caller can set it afterwards.
    if (!sql.isEmpty())
        q->sql().setText(sql);
    return q;
}

std::unique_ptr<data::Query> Abfrage(TDM_Datenbanken *dm, const char *name, const QString &sql)
{
    return Abfrage(dm->Dienste().Datenbank, name, sql);
}

} // namespace qz::nhk
