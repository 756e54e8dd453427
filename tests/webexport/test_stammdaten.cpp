// The master-data dialog of the web-edition export: its controls, loading
// and storing the group "ZKPS_STAMMDATEN".
#include "tests/support/vertragsdatenbank.h"
#include "webexport/ui/tform_stammdaten_zkps_export.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the master-data dialog without showing it: a test builds it, sets or reads its controls,
// ends it with done() and then looks at the rows in EINSTELLUNGEN. The dialog works on the test
// database through the data module held by the fixture. Building a second dialog on the same
// database shows what the first one stored.
class Stammdaten : public qz::test::VertragsDatenbankTest
{
protected:
    Stammdaten()
        : dm(arbeitsplatz())
    {
        // Inserted with the higher ID first, so that a list in order of insertion would differ
        // from one in order of the key.
        exec({QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (2, 'Unternehmen')"),
              QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (1, 'Privatperson')")});
    }

    // Completes the dialog in two steps, constructor first and Erstellung_Abschliessen after it;
    // the tests get their dialogs only from here.
    std::unique_ptr<TForm_Stammdaten_ZKPS_Export> Dialog()
    {
        auto d = std::make_unique<TForm_Stammdaten_ZKPS_Export>(nullptr, dm->Dienste().Datenbank);
        d->Erstellung_Abschliessen();
        return d;
    }
    // Gives null when the named control is not a line edit. The tests use the result unchecked, so
    // the name must fit the helper; the same holds for Liste and combo boxes.
    QLineEdit *Feld(TForm_Stammdaten_ZKPS_Export &d, const char *name)
    {
        return qobject_cast<QLineEdit *>(d.Feld(QString::fromLatin1(name)));
    }
    QComboBox *Liste(TForm_Stammdaten_ZKPS_Export &d, const char *name)
    {
        return qobject_cast<QComboBox *>(d.Feld(QString::fromLatin1(name)));
    }
    // Counts only the rows of this dialog's group, so other settings in the table do not disturb
    // the expected numbers.
    int Zeilen()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE GRUPPE='ZKPS_STAMMDATEN'")).toInt();
    }

    std::unique_ptr<TDM_Datenbanken> dm;
};

} // namespace

TEST_F(Stammdaten, ANewDatabaseShowsEmptyFieldsAndNoSelection)
{
    auto d = Dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("QuendraWeb Stammdaten"));
    ASSERT_EQ(d->Felder.size(), 15);
    for (QWidget *w : d->Felder) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            EXPECT_TRUE(e->text().isEmpty()) << w->objectName().toStdString();
        } else {
            // What is not a line edit is taken to be a combo box; -1 is Qt's index for no
            // selection.
            EXPECT_EQ(qobject_cast<QComboBox *>(w)->currentIndex(), -1) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(Liste(*d, "l_kauffallgeeignet")->count(), 3);
    // the kinds of parties in the order of their key
    EXPECT_EQ(Liste(*d, "l_verkaeufer")->itemText(0), QStringLiteral("Privatperson"));
    // Two entries, one for each row the fixture put into N_KAEUFER_TYP.
    EXPECT_EQ(Liste(*d, "l_erwerber")->count(), 2);
    // isVisibleTo asks whether the button would appear if the dialog were shown. Plain isVisible
    // would be false for every control here, as the dialog never opens.
    EXPECT_FALSE(d->Button_FHelp->isVisibleTo(d.get()));
}

TEST_F(Stammdaten, KeyAndCommunityCodeAreLimitedTo5And12Characters)
{
    auto d = Dialog();
    EXPECT_EQ(Feld(*d, "gakenz")->maxLength(), 5);
    EXPECT_EQ(Feld(*d, "l_gemeindekennzeichen")->maxLength(), 12);
    // Qt cuts a text set by code to maxLength as well, so seven characters leave the first five.
    Feld(*d, "gakenz")->setText(QStringLiteral("0531599"));
    EXPECT_EQ(Feld(*d, "gakenz")->text(), QStringLiteral("05315"));
}

TEST_F(Stammdaten, CancelWritesNothingOkStoresEveryControl)
{
    {
        auto d = Dialog();
        Feld(*d, "gakenz")->setText(QStringLiteral("05315"));
        // done() ends the dialog with the given result directly, so no event loop or click is
        // needed.
        d->done(QDialog::Rejected);
    }
    EXPECT_EQ(Zeilen(), 0);
    {
        auto d = Dialog();
        Feld(*d, "gakenz")->setText(QStringLiteral("05315"));
        Feld(*d, "Pfad_Schluesseltabellen")->setText(QStringLiteral("/daten/schluessel"));
        // Index 2 is the third and last entry, "bedingt"; the text and not the index is what the
        // query below finds.
        Liste(*d, "l_kauffallgeeignet")->setCurrentIndex(2);
        d->done(QDialog::Accepted);
    }
    // Only three controls were filled, yet each of the 15 has a row: empty ones are stored too.
    EXPECT_EQ(Zeilen(), 15);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE='ZKPS_STAMMDATEN' AND "
                                    "KUERZEL='l_kauffallgeeignet'"))
                  .toString(),
              QStringLiteral("bedingt"));
    // a second OK updates the rows; a stored text that is no entry shows no
    // selection and is stored empty
    exec(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT='vielleicht' WHERE KUERZEL='l_kauffallgeeignet' AND "
                        "GRUPPE='ZKPS_STAMMDATEN'"));
    {
        auto d = Dialog();
        EXPECT_EQ(Feld(*d, "gakenz")->text(), QStringLiteral("05315"));
        EXPECT_EQ(Liste(*d, "l_kauffallgeeignet")->currentIndex(), -1);
        Feld(*d, "gakenz")->setText(QStringLiteral("05316"));
        d->done(QDialog::Accepted);
    }
    // Still 15 rows, so the second OK replaced values instead of adding rows.
    EXPECT_EQ(Zeilen(), 15);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE='ZKPS_STAMMDATEN' AND KUERZEL='gakenz'"))
            .toString(),
        QStringLiteral("05316"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE='ZKPS_STAMMDATEN' AND "
                                    "KUERZEL='l_kauffallgeeignet'"))
                  .toString(),
              QString());
}
