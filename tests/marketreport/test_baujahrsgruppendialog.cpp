// The dialog of the construction-year groups: it shows the report's groups,
// writes them back column by column, refuses an invalid entry with its
// message and writes nothing of that column, and clears an unticked group.

#include "marketreport/store/tindividualeinstellungen.h"
#include "marketreport/ui/tform_gmbbaujahrsgruppen.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace qz;

namespace {

class Gruppendialog : public ::testing::Test
{
protected:
    test::RecordingDialogs dialoge;
    TIndividualeinstellungen e;
    TForm_GMBBaujahrsgruppen f;

    Gruppendialog()
    {
        e.Bebaut.Set_VON(4, 1930);
        e.Bebaut.Set_BIS(4, 1949);
        f.Einstellungen = &e;
        f.show();
    }
    TForm_GMBBaujahrsgruppen::Spalte &bebaut() { return f.Spalten[0]; }
    TForm_GMBBaujahrsgruppen::Spalte &wte() { return f.Spalten[1]; }
};

TEST_F(Gruppendialog, ShowsTheGroupsAndWritesThemBack)
{
    EXPECT_EQ(bebaut().Von[2]->text(), QStringLiteral("1975"));
    EXPECT_EQ(bebaut().Bis[6]->text(), QStringLiteral("1949"));
    EXPECT_EQ(bebaut().Neubau->text(), QStringLiteral("2"));
    EXPECT_TRUE(bebaut().Aktiv[4]->isChecked());
    EXPECT_EQ(bebaut().Von[4]->text(), QStringLiteral("1930"));
    EXPECT_FALSE(bebaut().Aktiv[5]->isChecked());
    EXPECT_TRUE(bebaut().Von[5]->text().isEmpty());
    EXPECT_FALSE(bebaut().Aktiv[2]->isEnabled());
    EXPECT_FALSE(bebaut().Bis[2]->isEnabled());
    EXPECT_FALSE(bebaut().Von[6]->isEnabled());
    // group 4 unticked is cleared; group 2 from 1950 and group 3 from 1940 overlap and are taken
    bebaut().Aktiv[4]->setChecked(false);
    bebaut().Von[2]->setText(QStringLiteral("1950"));
    bebaut().Von[3]->setText(QStringLiteral("1940"));
    bebaut().Fiktiv->setChecked(true);
    wte().Neubau->setText(QStringLiteral("3"));
    f.Button_OK->click();
    EXPECT_TRUE(dialoge.messages.isEmpty());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_FALSE(e.Bebaut.VON_Gesetzt(4));
    EXPECT_FALSE(e.Bebaut.BIS_Gesetzt(4));
    EXPECT_EQ(e.Bebaut.Get_GR2_VON(), 1950);
    EXPECT_EQ(e.Bebaut.Get_VON(3), 1940);
    EXPECT_TRUE(e.Fiktives_Baujahr);
    EXPECT_FALSE(e.Fiktives_Baujahr_WTE);
    EXPECT_EQ(e.WTE.Get_Neubau(), 3);
    // shown again: group 4 unticked and empty
    f.hide();
    f.show();
    EXPECT_FALSE(bebaut().Aktiv[4]->isChecked());
    EXPECT_TRUE(bebaut().Bis[4]->text().isEmpty());
}

TEST_F(Gruppendialog, AnInvalidEntryKeepsTheDialogOpenWithItsMessage)
{
    const struct {
        int spalte, gruppe;
        bool von;
        const char *meldung;
    } faelle[] = {{0, 3, false, "Ungültige Eingabe (beb. Grundstücke) für Gruppe 3"},
                  {0, 2, true, "Ungültige Eingabe (beb. Grundstücke) für Gruppe 2 Jahr (von)"},
                  {0, 6, false, "Ungültige Eingabe (beb. Grundstücke) für Gruppe 6 Jahr (bis)"},
                  {1, 5, true, "Ungültige Eingabe (Wohnungs- u. Teileigentum) für Gruppe 5"},
                  {1, 2, true, "Ungültige Eingabe (Wohnungs- u. Teileigentum) für Gruppe 2 Jahr (von)"}};
    for (const auto &c : faelle) {
        // each case on the dialog shown anew from the settings
        f.hide();
        f.show();
        dialoge.messages.clear();
        auto &s = f.Spalten[size_t(c.spalte)];
        s.Aktiv[size_t(c.gruppe)]->setChecked(true);
        (c.von ? s.Von : s.Bis)[size_t(c.gruppe)]->clear();
        if (c.gruppe == 5)
            s.Bis[5]->setText(QStringLiteral("1900"));
        bebaut().Von[2]->setText(c.spalte == 0 && c.gruppe == 2 ? QString() : QStringLiteral("1980"));
        f.Button_OK->click();
        EXPECT_EQ(dialoge.texts(), QStringList {QString::fromUtf8(c.meldung)});
        EXPECT_TRUE(f.isVisible());
        // an error in the built-up column writes nothing; one in the
        // condominium column keeps the built-up values written
        EXPECT_EQ(e.Bebaut.Get_GR2_VON(), c.spalte == 0 ? 1975 : 1980) << c.meldung;
        e.Bebaut.Set_GR2_VON(1975);
    }
}

} // namespace
