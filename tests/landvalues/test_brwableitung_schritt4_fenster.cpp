// The dialog of step 4 of the derivation: its remembered defaults, the
// group's settings winning over them, what OK writes, and the hidden half
// of the previous values.

#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/tform_brwableitungschritt4.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace qz;
using namespace qz::brw;

namespace {

// Works on a database with one derivation (900) and its two groups (901, 902), neither of which
// has a settings row at the start. Tests open the dialog through dialog(), then look at both
// places that OK writes to: vorgabe() reads the remembered default, einstellung() reads the
// group's own row.
class Schritt4Dialog : public test::VertragsDatenbankTest
{
protected:
    Schritt4Dialog()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vorgaben(dm->SQLConnectionQuendra)
    {
        // The parent row 900 comes first because 901 and 902 point to it through ID_SUCHPROFILE.
        exec(QStringList {
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"),
            QStringLiteral(
                "INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) VALUES (901, 'A', 2126, 900)"),
            QStringLiteral(
                "INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) VALUES (902, 'B', 2126, 900)")});
    }
    std::unique_ptr<TForm_BRWAbleitungSchritt4> dialog(int gruppe)
    {
        auto d = std::make_unique<TForm_BRWAbleitungSchritt4>(modul, vorgaben);
        // The group is set before a test shows the dialog, so the values checked after show() are
        // the ones that apply to this group.
        d->Setze_Gruppe(gruppe);
        return d;
    }
    QString vorgabe(const char *feld)
    {
        // WERT is compared as text, so expected values are written as strings such as "1500".
        return scalar(
                   QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE TABELLE='BRWABLEITUNGSCHRITT4' AND FELD='%1'")
                       .arg(QLatin1String(feld)))
            .toString();
    }
    QVariant einstellung(const char *spalte, int gruppe)
    {
        return scalar(QStringLiteral("SELECT %1 FROM BRWABLEITUNGEINSTELLUNG WHERE ID_SUCHPROFILE=%2")
                          .arg(QLatin1String(spalte))
                          .arg(gruppe));
    }

    // Declared before modul and vorgaben because both are built from it; members are also
    // destroyed in reverse order, so it outlives them.
    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    TDM_DefaultValues vorgaben;
};

} // namespace

TEST_F(Schritt4Dialog, DefaultsOkAndTheGroupsRow)
{
    auto d = dialog(901);
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Schritt 4"));
    // With neither a remembered value nor a group row, the built-in limits of 20 and 30 percent
    // apply, and neither side is weighted equally.
    EXPECT_EQ(d->Ausschlussgrenze_KP(), 20);
    EXPECT_EQ(d->Ausschlussgrenze_BRW(), 30);
    EXPECT_FALSE(d->KP_gleichgewichtig());
    EXPECT_FALSE(d->BRW_gleichgewichtig());
    EXPECT_EQ(d->JvSpinEditVertrag->minimum(), 0);
    EXPECT_FALSE(d->Label_Hinweis->isEnabled());
    EXPECT_NE(d->findChild<QLabel *>(QStringLiteral("Label_GewichtungVertrag")), nullptr);
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("Label_GewichtungVertrag"))->text(),
              QStringLiteral("Gewichtung der angepasstenKaufpreise:"));

    d->JvSpinEditVertrag->setValue(15);
    d->JvSpinEditBRW->setValue(25);
    // Button id 0 is the equal weighting, which is why GEWICHTUNG_VERTRAG and GEWICHTUNG_KP are
    // expected as 0 below, while the untouched other side stays 1.
    d->Wahl_Vertrag->button(0)->setChecked(true);
    EXPECT_TRUE(d->KP_gleichgewichtig());
    d->Button_OK->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The remembered default holds the percentage times 100, so 15 becomes "1500"; the group's row
    // further down holds the plain 15. Mixing up the two scales would show a limit that is off by
    // a factor of 100.
    EXPECT_EQ(vorgabe("AUSSCHLUSSGRENZE_KP"), QStringLiteral("1500"));
    EXPECT_EQ(vorgabe("AUSSCHLUSSGRENZE_BRW"), QStringLiteral("2500"));
    EXPECT_EQ(vorgabe("GEWICHTUNG_VERTRAG"), QStringLiteral("0"));
    EXPECT_EQ(vorgabe("GEWICHTUNG_BRW"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(einstellung("AUSSCHLUSSGRENZE_KP", 901).toDouble(), 15);
    EXPECT_DOUBLE_EQ(einstellung("AUSSCHLUSSGRENZE_BRW", 901).toDouble(), 25);
    EXPECT_EQ(einstellung("GEWICHTUNG_KP", 901).toInt(), 0);
    EXPECT_EQ(einstellung("GEWICHTUNG_BRW", 901).toInt(), 1);

    // another group without a row takes the remembered values
    auto b = dialog(902);
    b->show();
    EXPECT_EQ(b->Ausschlussgrenze_KP(), 15);
    EXPECT_TRUE(b->KP_gleichgewichtig());
    b->reject();
    // Rejecting must leave no trace: 902 has seen the remembered values but still has no stored
    // weighting.
    EXPECT_TRUE(einstellung("GEWICHTUNG_KP", 902).isNull());

    // the group's own row wins over the defaults; a second OK edits it
    exec(QStringLiteral("UPDATE BRWABLEITUNGEINSTELLUNG SET AUSSCHLUSSGRENZE_KP=40, GEWICHTUNG_BRW=0 "
                        "WHERE ID_SUCHPROFILE=901"));
    auto a = dialog(901);
    a->show();
    // The remembered default is still 15 and the remembered BRW weighting still 1, so 40 and an
    // equal weighting can have come from nothing but the row.
    EXPECT_EQ(a->Ausschlussgrenze_KP(), 40);
    EXPECT_TRUE(a->BRW_gleichgewichtig());
    // Zero is a real limit and has to be stored as 0, not taken for a missing entry.
    a->JvSpinEditBRW->setValue(0);
    a->Button_OK->click();
    // The count covers the whole table: the second OK edited the row of 901, and the rejected
    // dialog of 902 added none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGEINSTELLUNG")).toInt(), 1);
    EXPECT_DOUBLE_EQ(einstellung("AUSSCHLUSSGRENZE_BRW", 901).toDouble(), 0);
}

TEST_F(Schritt4Dialog, ThePreviousValuesHalfHides)
{
    auto d = dialog(901);
    d->Verberge_BRW();
    // isVisible() is false for any child of a window that is not shown, so without show() the
    // first loop would pass for the wrong reason and the second would fail.
    d->show();
    for (const char *name : {"JvSpinEditBRW", "rgBRW", "Label_GewichtungBRW", "Label_Grenze1BRW", "Label_Grenze2BRW",
                             "Label_PlusMinusBRW", "Label_ProzentBRW"})
        EXPECT_FALSE(d->findChild<QWidget *>(QString::fromLatin1(name))->isVisible()) << name;
    for (const char *name : {"JvSpinEditVertrag", "rgVertrag", "Label_GewichtungVertrag", "Label_Grenze2Vertrag"})
        EXPECT_TRUE(d->findChild<QWidget *>(QString::fromLatin1(name))->isVisible()) << name;
    // Hiding the half also shrinks the frame and the window to these fixed heights.
    EXPECT_EQ(d->Panel_Rahmen->height(), 129);
    EXPECT_EQ(d->height(), 190);
    // the hidden values still count
    EXPECT_EQ(d->Ausschlussgrenze_BRW(), 30);
    EXPECT_FALSE(d->BRW_gleichgewichtig());
    const QRect spin = d->JvSpinEditVertrag->geometry();
    // The point just below the spin box is mapped into dialog coordinates and must not lie under
    // the frame's lower edge, otherwise the shrunken frame would cut off the remaining input.
    EXPECT_LE(d->JvSpinEditVertrag->mapTo(d.get(), QPoint(0, spin.height())).y(), d->Panel_Rahmen->geometry().bottom());
}
