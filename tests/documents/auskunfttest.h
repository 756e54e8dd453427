/*
 * Connects a text generator and its sources to hits held in memory, so that a derived test only
 * adds hits and runs the generator. SetUp() must come first, because q points to treffer and to
 * the text object of the base class. Work on a single contract goes between oeffnen() and
 * schliessen(). The paths of shown documents collect in gezeigt, and lesen() fetches their
 * content.
 */
#pragma once

// The purchase-price information generators on a test database: the frame
// in the test folder, a hit list (ID, ART, DRUCKFLAG), the sources with
// fixed criteria texts and the documents shown.

#include "documents/einzelvertragsdaten.h"
#include "documents/kaufpreisauskunft_land.h"
#include "documents/nachschlagetexte.h"
#include "documents/ttexterzeugung.h"
#include "platform/data/memorydataset.h"
#include "tests/contract/texttest.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace qz::test {

class AuskunftTest : public TextTest
{
protected:
    void SetUp() override
    {
        // The base class comes first: text and dm, used below, belong to it.
        TextTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        t.Vorbereiten(Testeinstellungen(dir.path() + "/"));
        // Takes the place of a viewer and reports success, so no window opens.
        t.Anzeigen = [this](const QString &pfad) {
            gezeigt << pfad;
            return true;
        };
        for (const char *name : {"ID", "ART", "DRUCKFLAG"})
            treffer.addFieldDef(name, data::FieldType::Integer);
        treffer.open();
        q.Treffer = &treffer;
        q.Text = text.get();
        q.Bez = documents::Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
        q.Logische_Operatoren = [] { return QStringLiteral("Operatoren"); };
        q.Selektionskriterien = [] { return QStringLiteral("Kriterien"); };
        q.Benutzer = "MUE";
    }
    void dazu(int id, int art, int druckflag = 1)
    {
        treffer.append();
        treffer.fieldByName("ID").setValue(id);
        treffer.fieldByName("ART").setValue(art);
        treffer.fieldByName("DRUCKFLAG").setValue(druckflag);
        treffer.post();
    }
    // The contract with the datasets of its object type.
    void oeffnen(int id)
    {
        // A failed ASSERT_TRUE leaves only oeffnen(): the lookup tables stay closed, but the
        // calling test goes on.
        ASSERT_TRUE(text->Open_Vertragsdaten(id));
        documents::Nachschlagetexte(*text).Tabellen_oeffnen();
    }
    void schliessen()
    {
        // Reverse order of oeffnen(): the lookup tables go before the contract they were opened
        // for.
        documents::Nachschlagetexte(*text).Tabellen_schliessen();
        text->Close_Vertragsdaten();
    }
    QString lesen(const QString &pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        return QString::fromLatin1(f.readAll());
    }

    RecordingDialogs meldungen;
    QTemporaryDir dir;
    documents::TTexterzeugung t;
    data::MemoryDataSet treffer;
    documents::Kaufpreisauskunft_Land::Quellen q;
    QStringList gezeigt;
};

} // namespace qz::test
