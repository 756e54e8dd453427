// An entry's selection through the search engine: the free selection of
// kind 209 collects the stored profile's criteria without showing its
// window, and the entry computes over the contracts they select.

#include "marketreport/entries/profilselektion.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/store/tgmbergebnistabelle.h"

#include "core/dienste.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_suchen_freieselektion.h"
#include "tests/search/suchmodul.h"
#include "tests/support/fehlermeldung.h"
#include "tests/support/printers.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QPointer>

using namespace qz;

namespace {

// The fixture puts three contracts into a database and registers the free selection with the
// search engine. Each test then saves a profile with the criterion Meier through the selection
// window and hands an entry nothing but the id of that profile. The entry reaches the criteria
// through the Suchprofilselektion in its Eintragsdienste. The outcome turns on whether a
// TDM_Suchprofile is alive while the entry computes: in the first test it is, in the second it has
// gone out of scope.
class Profilselektion_DB : public test::Suchmodul
{
protected:
    Profilselektion_DB()
    {
        teilmaerkte();
        // Contracts 1 and 3 share year and ART and differ in the notary, so only the criterion can
        // keep contract 3 out of the counts.
        for (const char *sql : {
                 "INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'GAA')",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, NOTAR_AMTSGERICHT, "
                 "GR_GESAMTFLAECHE, KAUFPREIS) VALUES (1, 1, 2023, 1, 1, 'Meier', 1000, 100000)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, NOTAR_AMTSGERICHT, "
                 "GR_GESAMTFLAECHE, KAUFPREIS) VALUES (2, 2, 2023, 2, 1, 'Meier', 2000, 300000)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, NOTAR_AMTSGERICHT, "
                 "GR_GESAMTFLAECHE, KAUFPREIS) VALUES (3, 3, 2023, 1, 1, 'Schulz', 5000, 900000)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
        verbinden();
        search::FreieSelektion_Registrieren();
        search::Suchkomponenten_Installieren();
    }

    ~Profilselektion_DB() override
    {
        // GoogleTest builds a new fixture for each test, so the registration is taken back here,
        // while the base class part still exists, and the next constructor can register again.
        search::FreieSelektion_Freigeben();
        TSucheAuswertung::Dialog_Entfernen(search::Suchformular::FreieSelektion);
    }
};

TEST_F(Profilselektion_DB, EntryComputesOverTheStoredProfileWithoutShowingTheWindow)
{
    // the profile as the entry editor stores it: criteria of the free selection
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    // the search may release its window after a run
    QPointer<TForm_Suchen_FreieSelektion> w = search::FreieSelektion_Fenster(true);
    // Starts from an empty form, so that the stored profile holds the notary as its only
    // criterion.
    w->Bb_ZuruecksetzenClick();
    w->Suchedit(QStringLiteral("SE_Notar"))->setText(QStringLiteral("Meier"));
    const int id = profile.Suchprofil_Neu_Speichern(QString(), 209, {}, w, false, 0, 0);
    // Clears the form after saving. If Meier stayed in the field, the entry could find the right
    // contracts without ever loading the profile.
    w->Bb_ZuruecksetzenClick();

    gmb::Suchprofilselektion selektion;
    gmb::Eintragsdienste dienste {dm->Dienste().Datenbank, selektion};
    TEintragNodeDataTyp1 e(dienste, QStringLiteral("Umsätze"), QStringLiteral("2.1"));
    e.Set_Untertyp(1);
    e.Set_Jahr(2023);
    e.Set_Anzahl(1);
    e.Set_ID_Suchprofil(id);

    const gmb::Profiltext text = e.Suchprofil_SQL();
    const QString t = text.Text.join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("NOTAR_AMTSGERICHT"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("WHERE"))) << t.toStdString();
    // The entry puts this text into statements of its own, so the column list and the sorting of
    // the search must be gone.
    EXPECT_FALSE(t.toUpper().contains(QStringLiteral("ORDER BY")));
    EXPECT_FALSE(t.toUpper().contains(QStringLiteral("SELECT")));
    EXPECT_FALSE(text.Wiederholt);

    e.Berechnen(true);
    TGMBErgebnisTabelle &a = e.Tabelle_Anzahl();
    // Meier has contracts 1 and 2, one of each ART, so two rows show 1 and the total in row 7
    // shows 2. With contract 3 one of these rows would show 2 and the total 3.
    EXPECT_EQ(a.Element(2, 2).Get_Anzeigetext(), QStringLiteral("1"));
    EXPECT_EQ(a.Element(4, 2).Get_Anzeigetext(), QStringLiteral("1"));
    EXPECT_EQ(a.Element(7, 2).Get_Anzeigetext(), QStringLiteral("2"));
    // 100000 + 300000 = 400000, shown in millions as 0,40; with contract 3 it would be 1,30.
    EXPECT_EQ(e.Tabelle_Wert().Element(7, 2).Get_Anzeigetext(), QStringLiteral("0,40"));
    // no criteria window came up, the wait window did
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(dialogs.waits.contains(QStringLiteral("Summen werden gebildet.")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Without the program's profile store the free selection cannot load a
// profile: the entry says so instead of counting every contract.
TEST_F(Profilselektion_DB, WithoutTheProfileStoreAnEntryComputesNothing)
{
    int id = 0;
    {
        // The store lives only in this block. The profile row stays in the database and its id
        // stays valid, but no loaded store is left when the entry computes.
        TDM_Suchprofile profile(dm->Dienste().Datenbank);
        QPointer<TForm_Suchen_FreieSelektion> w = search::FreieSelektion_Fenster(true);
        w->Bb_ZuruecksetzenClick();
        w->Suchedit(QStringLiteral("SE_Notar"))->setText(QStringLiteral("Meier"));
        id = profile.Suchprofil_Neu_Speichern(QString(), 209, {}, w, false, 0, 0);
        w->Bb_ZuruecksetzenClick();
    }
    gmb::Suchprofilselektion selektion;
    gmb::Eintragsdienste dienste {dm->Dienste().Datenbank, selektion};
    TEintragNodeDataTyp1 e(dienste, QStringLiteral("Umsätze"), QStringLiteral("2.1"));
    e.Set_Untertyp(1);
    e.Set_Jahr(2023);
    e.Set_Anzahl(1);
    e.Set_ID_Suchprofil(id);
    EXPECT_EQ(
        test::Fehlermeldung([&] { e.Berechnen(false); }),
        QStringLiteral("Das Suchprofil %1 kann nicht gelesen werden: die Suchprofile sind nicht geladen.").arg(id));
    // The selection itself throws, so the message above does not depend on the entry noticing an
    // empty result.
    EXPECT_THROW(selektion.Kriterien(id), qz::Exception);
}

} // namespace
