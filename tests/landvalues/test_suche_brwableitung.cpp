// The criteria window of the targeted data choice for standard land values:
// its defaults, the frame data that follow the grouping key, the panels by
// object type, the hidden texts, a loaded profile and its search conditions.

#include "core/dialogs.h"
#include "landvalues/ui/tform_suche_brwableitung.h"
#include "search/criteria/tsearchstring.h"
#include "search/engine/kriteriensammler.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/ohnedatenbank.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace qz;

namespace {

class SucheBRWAbleitung : public ::testing::Test
{
protected:
    // By now the members exist, so the body only brings the window to its start state: sort orders
    // filled, fields reset, then initialised. The tests address the two sort orders by position, 0
    // for the zone and 1 for the price index area, so their order here matters.
    SucheBRWAbleitung()
    {
        f.Setze_Sortierungen({QStringLiteral("BRW-Zone (-Nr.)"), QStringLiteral("Bodenpreisindex-Gebiet")});
        f.Zuruecksetzen();
        f.Initialisieren();
    }
    // Reads a hidden text by object name. The name has to exist in the window: findChild gives
    // null for an unknown one and the result is dereferenced at once. The same holds for the two
    // helpers that follow.
    QString text(const char *n) const { return f.findChild<TSearchString *>(QString::fromLatin1(n))->Wert; }
    void setze(const char *n, const QString &w) { f.findChild<TSearchString *>(QString::fromLatin1(n))->Wert = w; }
    TQZ_SearchEdit *edit(const char *n) const { return f.findChild<TQZ_SearchEdit *>(QString::fromLatin1(n)); }
    // Plays a choice made by the user. Qt emits activated only for user interaction, not for
    // setCurrentIndex, so it is emitted by hand; it therefore also fires when the entry is already
    // the current one.
    void waehle(QComboBox *c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // Declared in this order so that the window, which is handed the services of ohne, is built
    // last and destroyed first.
    test::RecordingDialogs dialogs;
    test::OhneDatenbank ohne;
    TForm_Suche_BRWAbleitung f {ohne.Dienste()};
};

TEST_F(SucheBRWAbleitung, DefaultsAfterReset)
{
    EXPECT_EQ(f.windowTitle(), QStringLiteral("gezielte Datenauswahl (Bodenrichtwerte)"));
    EXPECT_EQ(f.SE_Mindestanzahl->text(), QStringLiteral("8"));
    EXPECT_EQ(f.SE_Rueckschau_KP->text(), QStringLiteral("4"));
    EXPECT_EQ(f.SE_Rueckschau_BRW->text(), QStringLiteral("4"));
    EXPECT_TRUE(f.rbGeeignetJa->isChecked());
    EXPECT_TRUE(f.RB_Vertragsdatum->isChecked());
    EXPECT_TRUE(f.RB_BerKP->isChecked());
    EXPECT_EQ(f.GetBRWAbleitung_Sortierung(), 0);
    // The object type is a code, not the position in the list: the reset state gives 1, while
    // entry 1 gives 3 and entry 2 gives 4 in the tests below.
    EXPECT_EQ(f.GetBRWAbleitung_Objektart(), 1);
    EXPECT_FALSE(f.GetBRWAbleitung_RegJahr());
    EXPECT_TRUE(f.GetBRWAbleitung_BereinigterKP());
    EXPECT_EQ(f.GetBRWAbleitung_KaufpreisMindestanzahl(), 8);
}

TEST_F(SucheBRWAbleitung, SortOrderSwitchesEightAndFourAgainstTheLargeCount)
{
    // Numbers that differ from the defaults are typed first. Switching there and back then has to
    // end at 8 and 4, which shows that the grouping key overwrites what was entered instead of
    // remembering it.
    f.SE_Mindestanzahl->setText(QStringLiteral("12"));
    f.SE_Rueckschau_BRW->setText(QStringLiteral("7"));
    waehle(f.CB_Sortierung, 1);
    EXPECT_EQ(f.GetBRWAbleitung_KaufpreisMindestanzahl(), 100000000);
    EXPECT_EQ(f.GetBRWAbleitung_MaximaleRueckschau_BRW(), 1);
    EXPECT_EQ(f.Label_Rueckschau_KP->text(), QStringLiteral("Rückschau für Kaufpreise:"));
    // isHidden looks at the control's own hide flag. isVisible would be false for all controls
    // here, because the window itself is not shown.
    EXPECT_TRUE(f.SE_Mindestanzahl->isHidden());
    waehle(f.CB_Sortierung, 0);
    EXPECT_EQ(f.GetBRWAbleitung_KaufpreisMindestanzahl(), 8);
    EXPECT_EQ(f.GetBRWAbleitung_MaximaleRueckschau_BRW(), 4);
    EXPECT_FALSE(f.SE_Mindestanzahl->isHidden());
}

TEST_F(SucheBRWAbleitung, PanelsByObjectType)
{
    waehle(f.cbObjektart, 2);
    EXPECT_EQ(f.GetBRWAbleitung_Objektart(), 4);
    edit("SE_Nutzungsart")->setText(QStringLiteral("Acker"));
    auto *kasten = f.findChild<QCheckBox *>(QStringLiteral("CheckBoxBesFlLFWegen"));
    kasten->setCheckState(Qt::Checked);
    edit("SE_Planungsrecht")->setText(QStringLiteral("B-Plan"));
    // The same entry is chosen again: even without a change of index, the handler empties the
    // planning law field.
    waehle(f.cbObjektart, 2);
    EXPECT_EQ(edit("SE_Planungsrecht")->text(), QString());
    EXPECT_TRUE(f.pnlWerdend->isHidden());
    // Leaving entry 2 empties the usage type and puts the check box back to its third, undecided
    // state rather than to unchecked.
    waehle(f.cbObjektart, 0);
    EXPECT_EQ(edit("SE_Nutzungsart")->text(), QString());
    EXPECT_EQ(kasten->checkState(), Qt::PartiallyChecked);
    waehle(f.cbObjektart, 1);
    EXPECT_EQ(f.GetBRWAbleitung_Objektart(), 3);
    EXPECT_FALSE(f.pnlWerdend->isHidden());
}

TEST_F(SucheBRWAbleitung, HiddenTextsAndALoadedProfile)
{
    f.rbGeeignetBedingt->setChecked(true);
    f.RB_AngKP->setChecked(true);
    f.RB_RegNr->setChecked(true);
    waehle(f.cbObjektart, 1);
    // Controls to hidden texts: the radio buttons and the object type chosen above are turned into
    // the words that a profile stores.
    f.Versteckte_Texte_Setzen();
    EXPECT_EQ(text("FSS_SE_Geeignet"), QStringLiteral("ja oder bedingt"));
    EXPECT_EQ(text("FSS_SE_BereinigterKP"), QStringLiteral("nein"));
    EXPECT_EQ(text("FSS_SE_RegNr"), QStringLiteral("ja"));
    EXPECT_EQ(text("FSS_SE_Objektart"), QStringLiteral("werdendes Bauland"));

    // The way back. Each text now says the opposite of the button still checked, so the
    // expectations after loading can't be met by leftover state.
    setze("FSS_SE_Geeignet", QStringLiteral("ja"));
    setze("FSS_SE_BereinigterKP", QStringLiteral("ja"));
    setze("FSS_SE_RegNr", QStringLiteral("nein"));
    setze("FSS_SE_Objektart", QStringLiteral("Flächen der Land- und Forstwirtschaft"));
    setze("FSS_SE_Rueckschau_KP", QStringLiteral("6"));
    f.Profil_Uebernehmen();
    EXPECT_TRUE(f.rbGeeignetJa->isChecked());
    EXPECT_TRUE(f.RB_BerKP->isChecked());
    EXPECT_TRUE(f.RB_Vertragsdatum->isChecked());
    EXPECT_EQ(f.GetBRWAbleitung_Objektart(), 4);
    // The number arrives in the up-down control as well, not just in the text field beside it.
    EXPECT_EQ(f.udRueckschau_KP->value(), 6);
    // a type that is none of the three keeps the one chosen
    setze("FSS_SE_Objektart", QStringLiteral("Gewerbe"));
    f.Profil_Uebernehmen();
    EXPECT_EQ(f.GetBRWAbleitung_Objektart(), 4);
    // "nein" chooses the adjusted prices; a profile without the text (a new
    // group's empty criteria) keeps the cleaned ones
    setze("FSS_SE_BereinigterKP", QStringLiteral("nein"));
    f.Profil_Uebernehmen();
    EXPECT_TRUE(f.RB_AngKP->isChecked());
    setze("FSS_SE_BereinigterKP", QString());
    // The step before left RB_AngKP checked, so the missing text has to switch back to the cleaned
    // price actively. That differs from the unknown object type above, which leaves the choice as
    // it was.
    f.Profil_Uebernehmen();
    EXPECT_TRUE(f.GetBRWAbleitung_BereinigterKP());
}

// The frame data's numbers are kept with the profile: OK writes them to
// hidden texts, a loaded profile sets them, showing the window keeps them;
// a profile without them takes the grouping key's defaults.
TEST_F(SucheBRWAbleitung, TheFrameNumbersTravelWithTheProfile)
{
    // The numbers differ from one another and from the defaults 8, 4 and 4, so a mix-up of two
    // fields or a fallback to a default would show.
    f.SE_Mindestanzahl->setText(QStringLiteral("15"));
    f.SE_Rueckschau_KP->setText(QStringLiteral("2"));
    f.SE_Rueckschau_BRW->setText(QStringLiteral("3"));
    f.Versteckte_Texte_Setzen();
    // Copied before the reset, because Zuruecksetzen empties the hidden texts.
    const QStringList gespeichert {text("FSS_SE_Mindestanzahl"), text("FSS_SE_Rueckschau_KP"),
                                   text("FSS_SE_Rueckschau_BRW")};
    EXPECT_EQ(gespeichert, (QStringList {"15", "2", "3"}));
    f.Zuruecksetzen();
    EXPECT_EQ(text("FSS_SE_Mindestanzahl"), QString());
    // Back at the default, so the 15 found later can come only from the loaded texts.
    EXPECT_EQ(f.GetBRWAbleitung_KaufpreisMindestanzahl(), 8);
    setze("FSS_SE_Mindestanzahl", gespeichert[0]);
    setze("FSS_SE_Rueckschau_KP", gespeichert[1]);
    setze("FSS_SE_Rueckschau_BRW", gespeichert[2]);
    f.Profil_Uebernehmen();
    // Shown after loading on purpose: work done on showing must not put the defaults back over the
    // profile's numbers.
    f.show();
    EXPECT_EQ(f.GetBRWAbleitung_KaufpreisMindestanzahl(), 15);
    EXPECT_EQ(f.GetBRWAbleitung_MaximaleRueckschau_KP(), 2);
    EXPECT_EQ(f.GetBRWAbleitung_MaximaleRueckschau_BRW(), 3);
    EXPECT_EQ(f.udMindestanzahl->value(), 15);
    f.hide();
    // another grouping key loaded without numbers: its own defaults
    f.Zuruecksetzen();
    // Set without activated, unlike in waehle. The large count, the look-back of 1 and the hidden
    // field therefore have to follow from taking over the profile, not from a user's choice.
    f.CB_Sortierung->setCurrentIndex(1);
    f.Profil_Uebernehmen();
    EXPECT_EQ(f.GetBRWAbleitung_KaufpreisMindestanzahl(), 100000000);
    EXPECT_EQ(f.GetBRWAbleitung_MaximaleRueckschau_BRW(), 1);
    EXPECT_TRUE(f.SE_Mindestanzahl->isHidden());
}

TEST_F(SucheBRWAbleitung, AWholeNumberIsChecked)
{
    // Focus events are sent straight to the field, so the test needs neither a shown window nor
    // real keyboard focus. The check runs when the field is left.
    QFocusEvent rein(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.SE_Rueckschau_KP, &rein);
    f.SE_Rueckschau_KP->setText(QStringLiteral("vier"));
    QFocusEvent raus(QEvent::FocusOut);
    QCoreApplication::sendEvent(f.SE_Rueckschau_KP, &raus);
    // The whole list is compared, which also proves that exactly one message appeared; the field
    // then falls back to 4.
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Für das Feld maximale Rückschau sind nur ganzzahlige "
                                                           "\r\nWerte > 0 erlaubt.")});
    EXPECT_EQ(f.SE_Rueckschau_KP->text(), QStringLiteral("4"));
    QCoreApplication::sendEvent(f.SE_Mindestanzahl, &rein);
    // Zero is a whole number but not greater than 0, so it is refused as well and the field
    // returns to 8.
    f.SE_Mindestanzahl->setText(QStringLiteral("0"));
    QCoreApplication::sendEvent(f.SE_Mindestanzahl, &raus);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Für das Feld Kaufpreis-Mindestanzahl sind nur ganzzahlige "
                                                     "\r\nWerte > 0 erlaubt."));
    EXPECT_EQ(f.SE_Mindestanzahl->text(), QStringLiteral("8"));
}

TEST_F(SucheBRWAbleitung, ConditionsOfKind126WithTheLookBack)
{
    // Chooses the registration year instead of the contract date, which is why the condition below
    // is on REG_JAHR.
    f.RB_RegNr->setChecked(true);
    edit("SE_BRW_Zone")->setText(QStringLiteral("A1"));
    TSucheHilfslisten l;
    search::Sammelumgebung u;
    u.Suchart = 126;
    // With the default look-back of 4 the range ends in the year before the key date: 2012 - 4 =
    // 2008 up to 2012 - 1 = 2011.
    u.Stichtag = QDate(2012, 1, 1);
    ASSERT_TRUE(search::Kriterien_Sammeln(l, search::Formular_Kriterienquelle(&f), u));
    // Looks for one condition among those collected, and prints them all if it is not there.
    EXPECT_TRUE(
        l.Bedingungen.contains(QStringLiteral("((VERTRAGSDATEN.REG_JAHR>=2008) AND (VERTRAGSDATEN.REG_JAHR<=2011))")))
        << l.Bedingungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.Tabellen.contains(QStringLiteral("UNBEBAURLAND")));
}

} // namespace
