#pragma once

// A fresh main database with the program's settings, a recorder of the
// messages and a new contract opened for editing, for the tests of the land
// register, the standard land values and the location features.

#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QFile>

namespace qz::test {

class VertragsFixture : public VertragsDatenbankTest
{
protected:
    // A value in the open contract's edit transaction (its own changes too).
    static QVariant wert(TDM_Datenbanken &dm, const QString &sql)
    {
        std::unique_ptr<fb::Statement> s = dm.Create_IBSQL();
        s->setSql(sql);
        s->execute();
        const QVariant v = s->eof() ? QVariant() : s->value(0);
        s->close();
        return v;
    }

    // A workstation with a new contract open for editing.
    std::unique_ptr<TDM_Datenbanken> neuerVertrag(const QString &benutzer = QStringLiteral("Meier"))
    {
        auto dm = arbeitsplatz(benutzer);
        EXPECT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        return dm;
    }

    static data::Field &F(data::DataSet &ds, const char *name) { return ds.fieldByName(QString::fromLatin1(name)); }
};

} // namespace qz::test
