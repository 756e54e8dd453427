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
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>

namespace qz::test {

class FeldlogikFenster : public MainWindowLink
{
public:
    explicit FeldlogikFenster(const QString &folder)
    {
        settings.QZ_ModulName = QStringLiteral("Quendra");
        settings.Definiere_ModulRegKey();
        settings.SetPfad_Datenbank(folder);
        install(this);
    }
    ~FeldlogikFenster() override { install(nullptr); }
    TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() override { return &settings; }
    TModulspezifische_Einstellungen settings;
};

class VertragsFixture : public ::testing::Test
{
protected:
    VertragsFixture()
        : fenster(db.folder())
    {
        QFile::rename(db.path(), pfad());
    }

    QString pfad() const { return db.folder() + QStringLiteral("/quendra.gdb"); }

    // Another workstation's statement, committed at once.
    void exec(const QString &sql)
    {
        fb::Database other;
        other.setDatabaseName(pfad());
        other.open();
        other.executeImmediate(sql);
    }

    // A value as another workstation reads it (committed rows only).
    QVariant scalar(const QString &sql)
    {
        fb::Database other;
        other.setDatabaseName(pfad());
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(sql);
        s.execute();
        const QVariant v = s.eof() ? QVariant() : s.value(0);
        t.commit();
        return v;
    }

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

    std::unique_ptr<TDM_Datenbanken> arbeitsplatz(const QString &benutzer = QStringLiteral("Meier"))
    {
        auto dm = std::make_unique<TDM_Datenbanken>();
        dm->Benutzer_Name = benutzer;
        EXPECT_TRUE(dm->Check_Connection());
        return dm;
    }

    // A workstation with a new contract open for editing.
    std::unique_ptr<TDM_Datenbanken> neuerVertrag(const QString &benutzer = QStringLiteral("Meier"))
    {
        auto dm = arbeitsplatz(benutzer);
        EXPECT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        return dm;
    }

    static data::Field &F(data::DataSet &ds, const char *name) { return ds.fieldByName(QString::fromLatin1(name)); }

    TestDatabase db;
    FeldlogikFenster fenster;
    RecordingDialogs dialogs;
};

} // namespace qz::test
