// The criteria windows of the targeted data sighting and choice of the
// derivations (search kinds 120 to 125): their criteria, notes and painted
// standard criteria, the committee-code criterion shown only while the
// codes are in use, their profiles and a search of every kind run by the
// engine against a seeded database.

#include "core/dienste.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/kaufpreisauskunft_laeufe.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_sucheableitung.h"
#include "search/ui/tform_suchebodenpreisindizes.h"
#include "tests/search/ohnedatenbank.h"
#include "tests/search/suchmodul.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>

#include <algorithm>

using namespace qz;
using namespace qz::search;

namespace {

// Duplicates collapse in the set, so comparing two of these sets finds missing and extra names but
// not a name used twice. The names are read as Latin-1, so keep them ASCII.
QSet<QString> namen(std::initializer_list<const char *> n)
{
    QSet<QString> s;
    for (const char *e : n)
        s << QString::fromLatin1(e);
    return s;
}

// One search kind and what its window must show. `edits` is compared as a whole, so an edit added
// to or removed from a window needs the same change here, while `hinweis` only has to occur
// somewhere in the note.
struct Fensterfall {
    int art;
    const char *name;
    const char *titel;
    QSet<QString> edits;
    const char *hinweis; // a part of the note
};

// The two shared sets are filled at program start in the order they are written, and kFaelle reads
// them, so they must stay above it.
const QSet<QString> kBebaut = namen({"Ed_Baujahr", "Ed_FiktBj", "ED_FiktAlter", "Ed_RND", "Ed_Nutzungsgruppe",
                                     "Ed_Gebaeudeart", "Ed_Nutzungsgruppe2010", "Ed_Gebaeudeart2010"});
const QSet<QString> kKopf = namen({"Ed_Orte", "SE_RegNr", "SE_RegJahr", "SE_Vertragsdatum", "SE_GAAKennung"});

// The + unites the sets: kind 120 expects 5 head names, 8 for built plots and 5 of its own, 18
// edits in all. Kind 124 shares the window of 123 and is covered by the colour and search tests
// below.
const Fensterfall kFaelle[] = {
    {120, "Form_SucheSWMarktanpassungSichtung", "gezielte Datensichtung (Sachwertfaktor)",
     kKopf + kBebaut + namen({"SE_BRWWert", "SE_BRWNr", "SE_BauweiseTyp", "SE_Gebaeudebez", "Ed_VorlSW"}),
     "gezielten Datensichtung"},
    {121, "Form_SucheSWMarktanpassungAuswahl", "gezielte Datenauswahl (Sachwertfaktor)",
     kKopf + kBebaut + namen({"SE_BRWWert", "SE_BRWNr", "Ed_VorlSW"}), "Vertrag ist gesperrt"},
    {122, "Form_SucheLiegenschaftsZinssatzSichtung", "gezielte Datensichtung (Liegenschaftszinssatz)",
     kKopf + kBebaut + namen({"SE_BauweiseTyp", "SE_Gebaeudebez", "SE_Rohertrag", "SE_NKMOrts", "SE_Kaufpreis"}),
     "bebaute Grundstücke"},
    {123, "Form_SucheLiegenschaftsZinssatzAuswahl", "gezielte Datenauswahl (Liegenschaftszinssatz)",
     kKopf + kBebaut + namen({"SE_BauweiseTyp", "SE_Gebaeudebez", "SE_Rohertrag", "SE_NKMOrts", "SE_Kaufpreis"}),
     "Vertrag ist gesperrt"},
    {125, "Form_SucheBodenpreisindizes", "gezielte Datenauswahl (Bodenpreisindizes)",
     kKopf + namen({"SE_BRWWert", "SE_BRWNr", "SE_BRW_Stichtag", "SE_Art_Baul_Nutz", "SE_BauweiseTyp"}),
     "unbebautes baureifes Land"},
};

// On a fresh database, whose committee codes are not in use.
class Ableitungsfenster : public test::Suchmodul, public ::testing::WithParamInterface<Fensterfall>
{
protected:
    // Connecting here gives the body a valid `dm`. The ASSERT inside verbinden() leaves only that
    // helper, but a fatal failure in a fixture's constructor makes GoogleTest skip the test body.
    Ableitungsfenster() { verbinden(); }
};

TEST_P(Ableitungsfenster, KriterienUndHinweis)
{
    const Fensterfall &f = GetParam();
    TForm_SucheAbleitung w(dm->Dienste(), f.art);
    EXPECT_EQ(w.objectName(), QString::fromLatin1(f.name));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(f.titel));
    EXPECT_EQ(w.Suchart, f.art);
    QSet<QString> edits;
    // findChildren also descends into panels, so edits at any depth are collected.
    for (const TQZ_SearchEdit *e : w.findChildren<TQZ_SearchEdit *>())
        edits << e->objectName();
    EXPECT_EQ(edits, f.edits);
    for (TQZ_SearchCombo *c : w.findChildren<TQZ_SearchCombo *>())
        EXPECT_NE(c->Edit(), nullptr) << c->objectName().toStdString();
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("Label_Hinweis"))->text().contains(QString::fromUtf8(f.hinweis)));
    // no committee codes in use: the criterion is hidden
    w.Fuelle_Auswahllisten();
    // isVisibleTo asks whether the panel would be seen if the window were shown. This window never
    // is, so isVisible would be false in either case and prove nothing.
    EXPECT_FALSE(w.findChild<QWidget *>(QStringLiteral("pnlGAAKennung"))->isVisibleTo(&w));
    EXPECT_EQ(w.Profilart(), f.art);
}

INSTANTIATE_TEST_SUITE_P(Art, Ableitungsfenster, ::testing::ValuesIn(kFaelle));

// The choice windows paint the criteria that matter in the standard case
// in the mandatory-field colour; the sightings paint nothing.
TEST(Ableitungsfenster, StandardkriterienInDerMussfarbe)
{
    // The shared services keep a bare pointer to this local object, so it has to be taken back
    // before the test returns. The checks in between are EXPECTs, which do not leave the function
    // early.
    TStandardeinstellungen s;
    // The lowest byte is red, then green, then blue: FF, FF and 00 give yellow. Read as RGB the
    // same number would be cyan.
    s.HG_Mussfarbe = 0x0000FFFF; // yellow
    TForm_Std::Dienste().Standardeinstellungen = &s;
    const QColor muss = toQColor(s.HG_Mussfarbe);
    struct Fall {
        int art;
        QSet<QString> gefaerbt;
    };
    // Declared outside the loop so that the services outlive each window built on them.
    test::OhneDatenbank ohne;
    const Fall faelle[] = {
        {121, namen({"Ed_Orte", "SE_BRWWert", "SE_Vertragsdatum", "Ed_Nutzungsgruppe", "Ed_Gebaeudeart",
                     "Ed_Nutzungsgruppe2010", "Ed_Gebaeudeart2010", "Ed_VorlSW"})},
        {124, namen({"Ed_Orte", "SE_Vertragsdatum", "Ed_Nutzungsgruppe", "Ed_Gebaeudeart", "Ed_Nutzungsgruppe2010",
                     "Ed_Gebaeudeart2010", "SE_Rohertrag"})},
        {120, {}},
        {125, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        TForm_SucheAbleitung w(ohne.Dienste(), f.art);
        // The palettes are read while the window is shown, so a colour set only on showing counts
        // too.
        w.show();
        // Comparing the two truths checks both directions: a listed edit without the colour fails,
        // and so does a painted edit that is not listed. For 120 and 125 the set is empty, so a
        // single painted edit fails.
        for (const TQZ_SearchEdit *e : w.findChildren<TQZ_SearchEdit *>())
            EXPECT_EQ(e->palette().color(QPalette::Base) == muss, f.gefaerbt.contains(e->objectName()))
                << e->objectName().toStdString();
        w.hide();
    }
    TForm_Std::Dienste().Standardeinstellungen = nullptr;
}

class Ableitungsfenster_DB : public test::Suchmodul
{
protected:
    // The rows are written through `admin` first, then the central module connects, and the
    // windows are registered last, once `dm` exists.
    Ableitungsfenster_DB()
    {
        admin.executeImmediate(
            QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'GAA Nord')"));
        // built plots (kind 2) and undeveloped land (kind 1) in Nordstadt:
        // locked or not, with committee code 7 or none, unsuitable (2)
        const auto zeile = [&](int id, int art, int gesperrt, const char *gaa, const char *geeignet) {
            // %1 fills the key, the register text and the register number alike. The last two
            // values go in as bare SQL text, so "NULL" becomes a real null and "7" a number.
            admin.executeImmediate(
                QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART, VERTRAGSTYP, "
                               "GR_ORTSNAME, VERTRAGABGESCHLOSSEN, GUTACHTERAUSSCHUSSKENNUNG, GEEIGNET) VALUES "
                               "(%1, '%1', %1, 2024, %2, 1, 'Nordstadt', %3, %4, %5)")
                    .arg(id)
                    .arg(art)
                    .arg(gesperrt)
                    .arg(QString::fromLatin1(gaa), QString::fromLatin1(geeignet)));
        };
        // Each row separates one rule: 22 is open, 23 is locked but unsuitable, and 12 is the open
        // counterpart of 11. A null suitability, as in 22 and 11, does not exclude a contract.
        zeile(21, 2, 1, "7", "1");
        zeile(22, 2, 0, "NULL", "NULL");
        zeile(23, 2, 1, "NULL", "2");
        zeile(11, 1, 1, "7", "NULL");
        zeile(12, 1, 0, "NULL", "1");
        verbinden();
        Kaufpreisauskunft_Registrieren();
    }

    ~Ableitungsfenster_DB() override
    {
        // The engine's dialog entries are static and would outlast the test. This destructor runs
        // before the base class destroys `dm`, so the windows are released while their data module
        // still exists.
        Kaufpreisauskunft_Freigeben();
        for (Suchformular f : {Suchformular::Unbebaut, Suchformular::BebGrdst, Suchformular::Werd_Baul,
                               Suchformular::FlLandForst, Suchformular::WTE, Suchformular::Erbbau,
                               Suchformular::WTE_EBR, Suchformular::SW_Sichtung, Suchformular::SW_Auswahl,
                               Suchformular::LZ_Sichtung, Suchformular::LZ_Auswahl, Suchformular::Bodenpreisindizes})
            TSucheAuswertung::Dialog_Entfernen(f);
    }

    // The tests state which contracts are found, not their order, so the keys are sorted before
    // comparing.
    QList<int> sortiert(const TSucheAuswertung &e)
    {
        QList<int> ids = treffer(e);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Every kind runs through its window: the sightings take locked and open
// contracts, the choices only locked ones, none takes unsuitable ones.
TEST_F(Ableitungsfenster_DB, JedeArtFindetIhreVertraege)
{
    // Of the built plots 21, 22 and 23, kind 120 loses only the unsuitable 23, and kind 121 also
    // loses the open 22. Kind 125 looks at undeveloped land and keeps the locked 11.
    const struct {
        int art;
        QList<int> ids;
    } faelle[] = {
        {120, {21, 22}}, {121, {21}}, {122, {21, 22}}, {123, {21}}, {124, {21}}, {125, {11}},
    };
    // One engine serves all the kinds in turn, so a result left over from the previous kind would
    // show up as wrong keys.
    TSucheAuswertung e;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular_der_Suchart(f.art), f.art, true);
        ASSERT_NE(w, nullptr);
        // Reset comes before typing, because it clears the edits. Kinds 123 and 124 use the same
        // window, which still holds the text of the run before.
        w->Bb_ZuruecksetzenClick();
        w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt"));
        e.Suchformular_Erzeugen(true, f.art, 0);
        EXPECT_EQ(e.Ergebnis, 1);
        EXPECT_EQ(sortiert(e), f.ids);
        // Matters most for 124, whose window was last used as 123: the run has to leave it on the
        // new kind.
        EXPECT_EQ(w->Suchart, f.art);
    }
    // the capitalisation-rate choice serves both of its kinds
    EXPECT_EQ(Kaufpreisauskunft_Fenster(Suchformular::LZ_Auswahl, 0, false)->Profilart(), 124);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// With committee codes in use the criterion is shown with the codes and
// narrows the search; without, it is hidden and its list empty.
TEST_F(Ableitungsfenster_DB, GutachterausschusskennungNurInGebrauch)
{
    for (bool aktiv : {false, true}) {
        SCOPED_TRACE(aktiv);
        // Set before the windows are fetched, since their panel and list are checked against it
        // straight away.
        dm->GAA_Kennung_Aktiv = aktiv;
        TSucheAuswertung e;
        for (int art : {121, 125}) {
            TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular_der_Suchart(art), art, true);
            EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("pnlGAAKennung"))->isVisibleTo(w), aktiv);
            // Texts and keys are parallel lists: "GAA Nord" at position 0 belongs to key 7, the
            // value the contracts store.
            Formular_Kriterienquelle q(w);
            EXPECT_EQ(q.Eintraege(QStringLiteral("SC_GAAKennung")),
                      aktiv ? QStringList {QStringLiteral("GAA Nord")} : QStringList {});
            EXPECT_EQ(q.Schluessel(QStringLiteral("SC_GAAKennung")),
                      aktiv ? QStringList {QStringLiteral("7")} : QStringList {});
        }
        TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::SW_Sichtung, 120, true);
        w->Bb_ZuruecksetzenClick();
        // The text is entered in both rounds. While the codes are not in use it sits in a hidden
        // edit and must not narrow the search.
        w->Suchedit(QStringLiteral("SE_GAAKennung"))->setText(QStringLiteral("GAA Nord"));
        e.Suchformular_Erzeugen(true, 120, 0);
        // With codes in use only 21 carries code 7. Without them 22, which has none, is found as
        // well.
        const QList<int> erwartet = aktiv ? QList<int> {21} : QList<int> {21, 22};
        EXPECT_EQ(sortiert(e), erwartet);
        // Releases the windows so the next round starts with fresh ones under the other setting;
        // `w` must not be used after this. The fixture's destructor calls it again, so a repeated
        // call has to be harmless.
        Kaufpreisauskunft_Freigeben();
    }
}

// "Suchprofil öffnen" with a profile given by the opener loads it without
// asking, under the kind of the current run.
TEST_F(Ableitungsfenster_DB, ProfilDerArtOhneDialog)
{
    // Makes the widget kinds known to the profile store, which has to happen before a form is
    // saved or loaded.
    Suchkomponenten_Installieren();
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    auto *w =
        static_cast<TForm_Kaufpreisauskunft_Basis *>(Kaufpreisauskunft_Fenster(Suchformular::LZ_Auswahl, 123, true));
    // The window was fetched for 123 and is switched to 124, so the load below must follow the
    // current kind and not the first one.
    w->Suchart_Setzen(124);
    w->Suchedit(QStringLiteral("SE_Rohertrag"))->setText(QStringLiteral("> 1000"));
    // Stored under 2124, which is the 2000 given as Profil_Art below plus the current kind 124.
    const int id = profile.Suchprofil_Neu_Speichern(QStringLiteral("Mittel"), 2124, {}, w, false, 0, 0);
    // Clears the saved criterion, so its return can only come from the stored profile. The place
    // typed next is not part of that profile and must be gone afterwards: loading replaces the
    // criteria instead of adding to them.
    w->Bb_ZuruecksetzenClick();
    w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt"));
    w->Profil_ID = id;
    w->Profil_Art = 2000;
    w->BitBtnOpenProfil->click();
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_Rohertrag"))->text(), QStringLiteral("> 1000"));
    EXPECT_EQ(w->Suchedit(QStringLiteral("Ed_Orte"))->text(), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
