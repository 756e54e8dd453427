#pragma once

// A workstation with a new contract open for editing and the buildings
// module with the NHK record modules and the lookup lists they use.

#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "nhk/einzelinstanz.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

namespace qz::test {

class GebaeudeTest : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        dm = std::make_unique<TDM_Datenbanken>();
        dm->Benutzer_Name = QStringLiteral("Meier");
        ASSERT_TRUE(dm->Check_Connection());
        // the NHK 2010 modules made on first use work on this database
        nhk::Dienstquelle() = [d = dm.get()] { return &d->Dienste(); };
        listen = std::make_unique<TDM_Nachschlagelisten_Gebaeude>(dm.get());
        listen2000 = std::make_unique<TDM_Nachschlagelisten_NHK_2000>(dm->Dienste());
        gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());
        nhk2000 = std::make_unique<TDM_NHK2000>(dm->Dienste());
    }

    void TearDown() override
    {
        if (dm) {
            try {
                dm->Close_Vertragsdaten();
            } catch (...) {
                // the test's own result counts, not a failed close after it
            }
        }
        nhk2000.reset();
        gebaeude.reset();
        listen2000.reset();
        listen.reset();
        nhk::Dienstquelle() = nullptr;
        dm.reset();
    }

    // A new contract with its buildings opened.
    void oeffnen()
    {
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(gebaeude->Open_Gebaeude());
    }

    // The open contract saved and opened again read-only, with its buildings.
    void lesendNeuOeffnen()
    {
        const int id = dm->Offene_Vertrags_ID();
        dm->Commit_Vertrag();
        try {
            dm->Close_Vertragsdaten();
        } catch (...) {
            // the contract was committed above; a failing close only leaves the
            // data modules open, which the next open replaces
        }
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, true));
        ASSERT_TRUE(gebaeude->Open_Gebaeude());
    }

    // A value in the open contract's edit transaction.
    QVariant wert(const QString &sql, const QVariant &id = QVariant())
    {
        std::unique_ptr<fb::Statement> s = dm->Create_IBSQL();
        s->setSql(sql);
        if (!id.isNull())
            s->param(QStringLiteral("ID")).setValue(id);
        s->execute();
        const QVariant v = s->eof() ? QVariant() : s->value(0);
        s->close();
        return v;
    }

    // A statement in the open contract's edit transaction (rows that refer
    // to its unsaved buildings).
    void ausfuehren(const QString &sql)
    {
        std::unique_ptr<fb::Statement> s = dm->Create_IBSQL();
        s->setSql(sql);
        s->execute();
        s->close();
    }

    data::Query &g() { return gebaeude->Gebaeude(); }
    static data::Field &F(data::DataSet &ds, const char *name) { return ds.fieldByName(QString::fromLatin1(name)); }

    // Appends and posts a building; the current building afterwards.
    int neuesGebaeude(std::initializer_list<std::pair<const char *, QVariant>> werte = {})
    {
        g().append();
        for (const auto &[spalte, v] : werte)
            F(g(), spalte).setValue(v);
        Post_DataSet(g());
        return F(g(), "ID").asInteger();
    }

    void setze(data::DataSet &ds, std::initializer_list<std::pair<const char *, QVariant>> werte)
    {
        Edit_DataSet(ds);
        for (const auto &[spalte, v] : werte)
            F(ds, spalte).setValue(v);
        Post_DataSet(ds);
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Nachschlagelisten_Gebaeude> listen;
    std::unique_ptr<TDM_Nachschlagelisten_NHK_2000> listen2000;
    std::unique_ptr<TDM_Gebaeude> gebaeude;
    std::unique_ptr<TDM_NHK2000> nhk2000;
};

} // namespace qz::test
