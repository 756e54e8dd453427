#pragma once

// A fresh main database under its program name with the central data
// module on it, for the tests that run searches: the test seeds rows through
// `admin`, connects, runs a search and reads the keys of the result.

#include "core/tdm_datenbanken.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/database.h"
#include "search/engine/suchanfrage.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "tests/search/suchquelle.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>

#include <memory>

namespace qz::test {

class Suchmodul : public ::testing::Test
{
protected:
    Suchmodul()
        : window(db.folder())
    {
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
        admin.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        admin.open();
    }

    // The four sub-markets and the empty one, as the published lists name them.
    void teilmaerkte()
    {
        for (const char *sql : {
                 "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (0, '')",
                 "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (1, 'unbebaute Grundstücke')",
                 "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (2, 'bebaute Grundstücke')",
                 "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (3, 'Erbbaurechte')",
                 "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (4, 'Wohnungs- und Teileigentum')",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
    }

    void verbinden()
    {
        dm = std::make_unique<TDM_Datenbanken>();
        listen = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        dm->Set_Auswahllisten(listen.get());
        ASSERT_TRUE(dm->Check_Connection());
    }

    // The contract keys of the hit list a search handed back, in its order.
    static QList<int> treffer(const search::Suchanfrage &a)
    {
        QList<int> ids;
        data::DataSet *ds = a.Treffer ? a.Treffer->Treffer() : nullptr;
        if (!ds)
            return ids;
        for (ds->first(); !ds->eof(); ds->next())
            ids << ds->fieldByName(QStringLiteral("ID")).asInteger();
        return ids;
    }
    static QList<int> treffer(const TSucheAuswertung &e) { return treffer(e.Anfrage()); }

    TestDatabase db;
    ProgrammFenster window;
    RecordingDialogs dialogs;
    fb::Database admin;
    std::unique_ptr<TDM_Datenbanken> dm;
    // the engines and their criteria windows work on it
    Suchquelle suchquelle {[this] { return dm.get(); }};
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> listen;
};

} // namespace qz::test
