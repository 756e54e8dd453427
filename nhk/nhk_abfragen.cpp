#include "nhk/nhk_abfragen.h"

#include "platform/data/query.h"
#include "platform/firebird/statement.h"

namespace qz::nhk {

namespace {

void Setze(fb::Statement &s, Parameter parameter)
{
    for (const auto &[name, wert] : parameter)
        s.param(QString::fromLatin1(name)).setValue(wert);
}

} // namespace

QVariant Erster_Wert(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter)
{
    fb::Statement s(db, t);
    s.setSql(sql);
    Setze(s, parameter);
    s.execute();
    const QVariant wert = s.eof() || s.isNull(0) ? QVariant() : s.value(0);
    s.close();
    return wert;
}

int Ausfuehren(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter)
{
    fb::Statement s(db, t);
    s.setSql(sql);
    Setze(s, parameter);
    s.execute();
    const int n = s.rowsAffected();
    s.close();
    return n;
}

void Oeffne_Liste(data::Query &query, Parameter parameter, int vorlauf)
{
    query.close();
    for (const auto &[name, wert] : parameter)
        query.paramByName(QString::fromLatin1(name)).setValue(wert);
    query.open();
    query.moveBy(vorlauf);
    query.first();
}

void Oeffne_Gebaeudearten(data::Query &Gebaeudearten, data::Query &Nutzungsgruppen)
{
    const QVariant gruppe = Nutzungsgruppen.isActive() && !Nutzungsgruppen.isEmpty()
                                ? Nutzungsgruppen.fieldByName(QStringLiteral("ID")).value()
                                : QVariant();
    Oeffne_Liste(Gebaeudearten, {{"ID", gruppe}});
}

int Erster_Schluessel(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter, int fehlt)
{
    const QVariant v = Erster_Wert(db, t, sql, parameter);
    return v.isNull() ? fehlt : v.toInt();
}

} // namespace qz::nhk

#include "core/db_utils.h"
#include "core/feldlogikdienste.h"
#include "core/tdm_datenbanken.h"

namespace qz::nhk {

namespace {

data::DataSet *Gebaeude(TDM_Datenbanken *dm)
{
    TDM_Datenbanken::Gebaeude_Dienst *dienst = dm ? dm->Get_Gebaeude_Dienst() : nullptr;
    data::DataSet *g = dienst ? dienst->IBQuery_Gebaeude() : nullptr;
    return g && g->isActive() && !g->isEmpty() ? g : nullptr;
}

} // namespace

void Gebaeude_Bearbeiten(TDM_Datenbanken *dm)
{
    if (data::DataSet *g = Gebaeude(dm); g && g->canModify())
        Edit_DataSet(*g);
}

data::DataSet *Aktueller_Gebaeudedatensatz(TDM_Datenbanken *dm)
{
    return Gebaeude(dm);
}

QVariant Aktuelles_Gebaeude(TDM_Datenbanken *dm)
{
    data::DataSet *g = Gebaeude(dm);
    return g ? g->fieldByName(QStringLiteral("ID")).value() : QVariant();
}

std::unique_ptr<data::Query> Abfrage(TDM_Datenbanken *dm, const char *name, const QString &sql)
{
    auto q = std::make_unique<data::Query>(dm->IBDatabase_Quendra, dm->IBTransaction_Edit.get());
    q->setObjectName(QString::fromLatin1(name));
    if (!sql.isEmpty())
        q->sql().setText(sql);
    return q;
}

} // namespace qz::nhk

namespace qz::nhk {

double Produkt(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter)
{
    fb::Statement s(db, t);
    s.setSql(sql);
    Setze(s, parameter);
    s.execute();
    double p = 1.0;
    for (; !s.eof(); s.next())
        p *= s.isNull(0) ? 0.0 : s.value(0).toDouble();
    s.close();
    return p;
}

} // namespace qz::nhk
