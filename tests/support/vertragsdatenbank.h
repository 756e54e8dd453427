#pragma once

// A fresh main database under the program's file name, the program's window
// link with its settings, and a recorder of the messages: the ground of the
// tests that open contracts in the central data module.

#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

namespace qz::test {

class VertragsDatenbankTest : public ::testing::Test
{
protected:
    VertragsDatenbankTest()
        : window(db.folder())
    {
        QFile::rename(db.path(), path());
    }

    QString path() const { return db.folder() + QStringLiteral("/quendra.gdb"); }

    // A value as another workstation reads it (committed rows only), from
    // the main database or another file.
    QVariant scalar(const QString &sql, const QString &datei = {})
    {
        fb::Database other;
        other.setDatabaseName(datei.isEmpty() ? path() : datei);
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(sql);
        s.execute();
        const QVariant v = s.eof() ? QVariant() : s.value(0);
        t.commit();
        return v;
    }

    // Another workstation's statement, committed at once.
    void exec(const QString &sql)
    {
        fb::Database other;
        other.setDatabaseName(path());
        other.open();
        other.executeImmediate(sql);
    }

    // Several statements of another workstation through one connection,
    // each committed at once: rows seeded before a test.
    void exec(const QStringList &sqls)
    {
        fb::Database other;
        other.setDatabaseName(path());
        other.open();
        for (const QString &sql : sqls)
            other.executeImmediate(sql);
    }

    std::unique_ptr<TDM_Datenbanken> arbeitsplatz(const QString &benutzer = QStringLiteral("Meier"))
    {
        auto dm = std::make_unique<TDM_Datenbanken>();
        dm->Benutzer_Name = benutzer;
        EXPECT_TRUE(dm->Check_Connection());
        return dm;
    }

    TestDatabase db;
    ProgrammFenster window;
    RecordingDialogs dialogs;
};

} // namespace qz::test
