// The field-selection windows on a fresh main database with a small field
// catalogue: removing asks only for columns, saving compares the columns
// themselves, and the reference-value dialog writes the column of its
// characteristic.

#include "core/tdm_datenbanken.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/ui/tfeldauswahlbaumklasse.h"
#include "search/ui/tform_feldauswahl.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "tests/support/vertragsdatenbank.h"

#include <QAction>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Drives the field-selection windows from code, against a catalogue of one mask, Vertragsdaten,
// and two fields: Kaufpreis with key 10 and Urkunde with key 12. SetUp writes these rows and then
// creates the workplace dm that the tests hand to their windows. A test focuses a tree node with
// waehle, calls the window's method directly and reads the effect from the column matrix, the
// database, a memory dataset or a callback. Order matters: the methods work on the node focused
// last, and an answer must be in dialogs.answers before the call that asks for it.
class Feldauswahldialoge : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // The table and mask rows come before the two fields, which refer to both by key 1. The
        // PROFILE row with ID 1 is the one the saving tests store their columns under.
        for (const char *sql : {
                 "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, TABELLE, TABELLE_AS, "
                 "TABLE_PREFIX, JOIN_ANWEISUNG, ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (1, "
                 "NULL, 'VERTRAGSDATEN', 'VERTRAGSDATEN', 'VD_', 'vertragsdaten', 'vertragsdaten.reg_jahr', 1, 1, 0)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, AKTIV) "
                 "VALUES (1, 'Vertragsdaten', 1, NULL, 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES (10, 'Kaufpreis', 1, 1, "
                 "'KAUFPREIS', 1, 1, 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES (12, 'Urkunde', 2, 4, "
                 "'URKUNDENNR', 1, 1, 1)",
                 "INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD, SUCHPROFILTYP) VALUES (1, 4, 'Ziel', 0, 1)",
             })
            exec(QString::fromUtf8(sql));
        dm = arbeitsplatz();
        dm->Session_ID = dm->Get_Session_ID();
    }

    // Focuses the node of that caption (a field or a mask).
    static void waehle(QTreeWidget *baum, const QString &text)
    {
        // The walk covers the whole tree and the first match wins, so captions used in a test have
        // to be unique in the catalogue above.
        for (QTreeWidgetItemIterator it(baum); *it; ++it)
            if (TFeldauswahlBaumklasse::Text(*it) == text) {
                baum->setCurrentItem(*it);
                return;
            }
        // This failure does not stop the test: the earlier node keeps the focus, so later failures
        // may only be consequences of this one.
        ADD_FAILURE() << "kein Knoten " << text.toStdString();
    }

    // Owned by the fixture, so it outlives the windows and helpers that a test builds on its stack
    // from *dm.
    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(Feldauswahldialoge, RemovingAsksOnlyForAColumn)
{
    TSelektion_Hilfsklasse s(*dm);
    // Only Kaufpreis becomes a column. Urkunde stays a mere catalogue field, which gives the tree
    // one node with a column and one without.
    ASSERT_TRUE(s.Spalte_Hinzufuegen(10));
    TForm_Selektion_Feldauswahl d(nullptr, *dm, s);
    d.show();
    waehle(d.Bereich->vtEingabefelder, QStringLiteral("Urkunde"));
    d.Feld_Entfernen();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    waehle(d.Bereich->vtEingabefelder, QStringLiteral("Kaufpreis"));
    // No leaves the count at 1 and the node focused, so the second call needs only a new answer,
    // Yes, to bring the count to 0.
    dialogs.answers << ModalResult::No;
    d.Feld_Entfernen();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Feld aus Übersicht entfernen?")});
    EXPECT_EQ(s.Matrix().Spaltenanzahl(), 1);
    dialogs.answers << ModalResult::Yes;
    d.Feld_Entfernen();
    EXPECT_EQ(s.Matrix().Spaltenanzahl(), 0);
    // a mask is no field: nothing happens
    waehle(d.Bereich->vtEingabefelder, QStringLiteral("Vertragsdaten"));
    d.Feld_Hinzufuegen();
    EXPECT_EQ(s.Matrix().Spaltenanzahl(), 0);
    d.done(static_cast<int>(ModalResult::Ok));
}

TEST_F(Feldauswahldialoge, SavingComparesTheColumnsNotTheirCount)
{
    TSelektion_Hilfsklasse s(*dm);
    ASSERT_TRUE(s.Spalte_Hinzufuegen(10));
    TForm_Selektion_Feldauswahl d(nullptr, *dm, s);
    QList<int> aufrufe;
    // Replaces the profile dialog. It records kind and mode as one number, so kind 3 with mode 0
    // gives 30, returns profile 1 through the reference, and lets the saving go on by returning
    // true.
    d.Profildialog = [&aufrufe](QWidget *, int art, int modus, int &profil) {
        aufrufe << art * 10 + modus;
        profil = 1;
        return true;
    };
    d.show();
    d.Feldauswahl_Speichern();
    EXPECT_TRUE(aufrufe.isEmpty()); // nothing changed

    // one field out, another in: the count stays, the columns differ
    waehle(d.Bereich->vtEingabefelder, QStringLiteral("Urkunde"));
    // The matrix goes from field 10 to fields 10 and 12 and then to field 12 alone: one column at
    // both ends, but a different one.
    d.Feld_Hinzufuegen();
    waehle(d.Bereich->vtEingabefelder, QStringLiteral("Kaufpreis"));
    dialogs.answers << ModalResult::Yes;
    d.Feld_Entfernen();
    ASSERT_EQ(s.Matrix().Spaltenanzahl(), 1);
    d.Feldauswahl_Speichern();
    EXPECT_EQ(aufrufe, QList<int> {30}); // kind 3, saving
    // LIST joins all rows of the profile, so a leftover row for field 10 would show up beside the
    // 12.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ID_N_FELDAUSWAHL_FELD) FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE=1"))
                  .toString(),
              QStringLiteral("12"));
    // saved: the same columns again save nothing
    d.Feldauswahl_Speichern();
    EXPECT_EQ(aufrufe.size(), 1);
    d.done(static_cast<int>(ModalResult::Ok));
}

TEST_F(Feldauswahldialoge, TheReferenceValueDialogWritesAndClearsTheColumnOfItsCharacteristic)
{
    data::MemoryDataSet arten;
    arten.addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
    arten.addFieldDef(QStringLiteral("VERGLEICHSGROESSE"), data::FieldType::Integer);
    for (int i = 1; i <= 12; ++i)
        arten.addFieldDef(QStringLiteral("M%1").arg(i), data::FieldType::Integer);
    arten.open();
    arten.append();
    arten.fieldByName(QStringLiteral("ID")).setValue(1);
    // 99 and 98 are keys of no field in this catalogue, so a 12 found later must come from the
    // dialog. M12 starts as null, which covers filling an empty column as well as overwriting one.
    arten.fieldByName(QStringLiteral("VERGLEICHSGROESSE")).setValue(99);
    arten.fieldByName(QStringLiteral("M3")).setValue(98);
    arten.post();

    struct Fall {
        int merkmal;
        const char *spalte;
    };
    // Characteristic 0 is the special case with a column name of its own; the others map to M plus
    // their number, tested with 3 and with the last one, 12.
    for (const Fall &f : {Fall {0, "VERGLEICHSGROESSE"}, Fall {3, "M3"}, Fall {12, "M12"}}) {
        const QString spalte = QString::fromLatin1(f.spalte);
        EXPECT_EQ(TForm_IRW_Feldauswahl::Spalte(f.merkmal), spalte);
        {
            TForm_IRW_Feldauswahl d(nullptr, *dm, arten);
            d.Merkmal = f.merkmal;
            d.show();
            // Adding is disabled while removing is hidden altogether: here the focused field is
            // taken over by closing with Ok.
            EXPECT_FALSE(d.Bereich->Aktion(QStringLiteral("ActionFeldauswahlAdd"))->isEnabled());
            EXPECT_FALSE(d.Bereich->Aktion(QStringLiteral("ActionFeldauswahlRemove"))->isVisible());
            waehle(d.Bereich->vtEingabefelder, QStringLiteral("Urkunde"));
            d.done(static_cast<int>(ModalResult::Ok));
            EXPECT_EQ(arten.fieldByName(spalte).asInteger(), 12) << f.spalte;
        }
        {
            TForm_IRW_Feldauswahl d(nullptr, *dm, arten);
            d.Merkmal = f.merkmal;
            d.show();
            // Clearing takes effect at once, without closing by Ok, and must leave null rather
            // than 0.
            d.Merkmal_Loeschen();
            EXPECT_TRUE(arten.fieldByName(spalte).isNull()) << f.spalte;
        }
    }
    // the other characteristics were not touched
    EXPECT_TRUE(arten.fieldByName(QStringLiteral("M1")).isNull());

    // OK needs a field
    TForm_IRW_Feldauswahl d(nullptr, *dm, arten);
    d.show();
    waehle(d.Bereich->vtEingabefelder, QStringLiteral("Vertragsdaten"));
    // A mask has no field key to write, so done() must show its message and leave the window open.
    d.done(static_cast<int>(ModalResult::Ok));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Bitte wählen Sie ein Erfassungsfeld aus!"));
}

TEST_F(Feldauswahldialoge, TheStatisticsPageSavesCalculatedAndCatalogueColumns)
{
    TForm_Feldauswahl f(nullptr, *dm);
    QList<int> entfernt;
    f.Zusammenstellung.Spalten = [] {
        return QList<TForm_Feldauswahl::Datenzusammenstellung::Spalte> {
            {false, {}, 0, 10, QStringLiteral("KP")}, {true, QStringLiteral("A*2"), 2, -1, QStringLiteral("B")}};
    };
    // The callback only notes the key. Spalten goes on returning both columns, which is why field
    // 10 still appears in the profile saved below.
    f.Zusammenstellung.Feld_Entfernen = [&entfernt](int id) { entfernt << id; };
    f.show();
    waehle(f.Bereich->vtEingabefelder, QStringLiteral("Urkunde"));
    f.Feld_Entfernen();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    waehle(f.Bereich->vtEingabefelder, QStringLiteral("Kaufpreis"));
    dialogs.answers << ModalResult::Yes;
    f.Feld_Entfernen();
    EXPECT_EQ(entfernt, QList<int> {10});

    f.Feldauswahl_Speichern(1);
    // The inner ORDER BY fixes the order of the joined rows. The expected text also shows what is
    // stored as null: the 0 decimal places of KP and the field key -1 of the calculated column B
    // both come out empty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CALCULATED || ':' || COALESCE(ID_N_FELDAUSWAHL_FELD, '') || ':' || "
                                    "COALESCE(FORMEL, '') || ':' || COALESCE(NKMSTELLEN, '') || ':' || SPALTENKUERZEL, "
                                    "'|') FROM (SELECT * FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE=1 ORDER BY ID)"))
                  .toString(),
              QStringLiteral("0:10:::KP|1::A*2:2:B"));
    f.Schliessen();
}

} // namespace
