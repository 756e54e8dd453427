#pragma once

#include "dbwart/allgemein.h"
#include "dbwart/tdm_dbwart.h"
#include "schema/startlisten.h"
#include "tests/support/recordingdialogs.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace qz::test {

// A test copy of the main database under its own file name, as the
// administration tool opens it from a folder.
struct Hauptdatenbank {
    Hauptdatenbank()
    {
        datei = QDir(db.folder()).filePath(dbwart::kQuendraDatei);
        EXPECT_TRUE(QFile::rename(db.path(), datei));
    }
    TestDatabase db;
    QString datei;
};

// The main database with the delivered lists (yes/no, message kinds,
// field catalogue), opened by the tool's data module.
struct Hauptdatenbank_Mit_Listen {
    Hauptdatenbank_Mit_Listen()
    {
        {
            fb::Database d;
            d.setDatabaseName(h.datei);
            d.open();
            schema::Startlisten_Einspielen(d, schema::DatabaseKind::Main);
        }
        EXPECT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"),
                                    dbwart::Ordner_Mit_Trenner(QDir(h.db.folder()).path(), false, false)));
    }
    Hauptdatenbank h;
    RecordingDialogs dialoge;
    dbwart::TDM_DBWart dm;
};

// WERT of every settings row of group and key, in key order, read in a
// transaction of its own.
inline QStringList Einstellungswerte(fb::Database &db, const QString &gruppe, const QString &kuerzel)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE = :G AND KUERZEL = :K ORDER BY ID"));
    s.param(QStringLiteral("G")).setValue(gruppe);
    s.param(QStringLiteral("K")).setValue(kuerzel);
    QStringList out;
    for (s.execute(); !s.eof(); s.next())
        out << s.asString(0);
    s.close();
    t.commit();
    return out;
}

// Runs one statement in a transaction of its own and commits it.
inline void Ausfuehren(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    s.close();
    t.commit();
}

} // namespace qz::test
