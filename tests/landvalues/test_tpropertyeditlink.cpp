// The in-place editor of the new definitions in step 2.

#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ui/tpropertyeditlink.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

using namespace qz::brw;

namespace {

// Hangs a zone node into a real model and tree and records in listen which value lists the editor
// asks for, so that no database is needed.
class Editor : public ::testing::Test
{
protected:
    // The callback captures this and writes to listen, which is declared after link. It must not
    // be called while link is still being constructed.
    Editor()
        : modell(3)
        , link(baum, modell, [this](const QString &t, bool s) {
            listen << t + (s ? QStringLiteral(":SORT_ORDER") : QStringLiteral(":ID"));
            return QStringList {QStringLiteral("WA"), QStringLiteral("MI"), QStringLiteral("GE")};
        })
    {
        baum.setModel(&modell);
        zone = modell.Anhaengen(nullptr, std::make_unique<TBRWNodeData>());
    }
    // Adds a characteristic below the zone with its new definition preset. The data object passes
    // into the model's ownership; the returned node is just a handle to it.
    BRWKnoten *merkmal(TBRWMerkmal m, const char *neu)
    {
        auto d = std::make_unique<TMittelwertNodeData>();
        d->Merkmal = m;
        d->BRW_Neu = QString::fromUtf8(neu);
        return modell.Anhaengen(zone, std::move(d));
    }
    // Dereferences the cast without a check, so it is meant for nodes made by merkmal, not for the
    // zone.
    static TMittelwertNodeData &daten(BRWKnoten *k) { return *k->Daten_als<TMittelwertNodeData>(); }

    QTreeView baum;
    BRWAbleitungsbaum modell;
    TPropertyEditLink link;
    BRWKnoten *zone;
    QStringList listen;
};

TEST_F(Editor, NoEditorForZonesAndSomeCharacteristics)
{
    EXPECT_FALSE(link.PrepareEdit(zone, 1));
    EXPECT_EQ(link.Editor(), nullptr);
    EXPECT_FALSE(link.PrepareEdit(merkmal(TBRWMerkmal::Sonstige, ""), 1));
    EXPECT_EQ(link.Editor(), nullptr);
    EXPECT_FALSE(link.PrepareEdit(merkmal(TBRWMerkmal::Erschliessung_Beitrag_KP, ""), 1));
}

TEST_F(Editor, AFieldStoresTheTrimmedText)
{
    BRWKnoten *gfz = merkmal(TBRWMerkmal::GFZ, "0,8");
    ASSERT_TRUE(link.PrepareEdit(gfz, 2));
    auto *e = qobject_cast<QLineEdit *>(link.Editor());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("0,8"));
    EXPECT_TRUE(link.BeginEdit());
    e->setText(QStringLiteral("  1,0  "));
    // Ending the edit writes the text back to the node. Only the outer blanks go: "  1,0  "
    // becomes "1,0", still a text with its decimal comma.
    EXPECT_TRUE(link.EndEdit());
    EXPECT_EQ(daten(gfz).BRW_Neu, QStringLiteral("1,0"));
    // The editor is hidden but still there, so it can be queried after the edit.
    EXPECT_TRUE(link.Editor()->isHidden());
}

TEST_F(Editor, ListsPickOnlyOrFreeText)
{
    BRWKnoten *art = merkmal(TBRWMerkmal::Art_Baul_Nutzung, "MI");
    ASSERT_TRUE(link.PrepareEdit(art, 2));
    auto *c = qobject_cast<QComboBox *>(link.Editor());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isEditable());
    EXPECT_EQ(c->currentText(), QStringLiteral("MI"));
    // Entry 2 of the list WA, MI, GE from the fixture's callback.
    c->setCurrentIndex(2);
    link.EndEdit();
    EXPECT_EQ(daten(art).BRW_Neu, QStringLiteral("GE"));

    BRWKnoten *nutzung = merkmal(TBRWMerkmal::Ueberw_Nutzungsart, "Acker");
    ASSERT_TRUE(link.PrepareEdit(nutzung, 2));
    // Fetched anew, since the editor belongs to the node prepared last.
    c = qobject_cast<QComboBox *>(link.Editor());
    EXPECT_TRUE(c->isEditable());
    // "Acker" is not in the supplied list; the editable box shows it all the same.
    EXPECT_EQ(c->currentText(), QStringLiteral("Acker"));
    BRWKnoten *bauweise = merkmal(TBRWMerkmal::Bauweise, "keine");
    ASSERT_TRUE(link.PrepareEdit(bauweise, 2));
    // A stored value that the list lacks selects nothing here, instead of falling to the first
    // entry.
    EXPECT_EQ(qobject_cast<QComboBox *>(link.Editor())->currentIndex(), -1);
    // One request per prepared node, in order. The suffix shows the flag passed along: the first
    // two lists are sorted by SORT_ORDER, the last by ID.
    EXPECT_EQ(listen,
              (QStringList {QStringLiteral("N_ART_BAUL_NUTZ:SORT_ORDER"),
                            QStringLiteral("N_UEBERW_NUTZUNGSART:SORT_ORDER"), QStringLiteral("N_Bauweise:ID")}));
}

TEST_F(Editor, ReturnGoesToTheTree)
{
    // Counts the key presses that reach the tree and returns false, so that the tree still handles
    // them.
    struct Zaehler : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::KeyPress;
            return false;
        }
    } zaehler;
    baum.installEventFilter(&zaehler);
    ASSERT_TRUE(link.PrepareEdit(merkmal(TBRWMerkmal::Tiefe, "30"), 2));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(link.Editor(), &enter));
    // Lets a key that was posted rather than sent arrive before it is counted.
    QApplication::processEvents();
    EXPECT_EQ(zaehler.n, 1);
    // with Shift the key stays with the editor
    QKeyEvent hoch(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    // Calls the filter directly: false means that it does not swallow the key.
    EXPECT_FALSE(link.eventFilter(link.Editor(), &hoch));
}

} // namespace
