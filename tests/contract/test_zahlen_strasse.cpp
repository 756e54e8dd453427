// The clerk's numbers on their road through the program, under whatever
// locale the process runs (CTest runs this program under de_DE.UTF-8,
// C.UTF-8 and en_US.UTF-8): "8,50" typed into the number controls of the
// land page and of a rental unit is 8,5; "310.50" is refused with a message
// and loses nothing; "1.234,50" is 1234,5. The workbook export writes its
// numbers in the file's own form, and the program's reader gets them back.

#include "buildings/ui/tform_mieteinheit.h"
#include "contract/ui/tform_landseiten.h"
#include "lookup/arbeitsmappe.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/contract/zahlenmappe.h"
#include "tests/core/feldlogiktest.h"
#include "tests/support/zipteil.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qz::test {
namespace {

// One input of the clerk: the text typed over the control's text, then Tab.
struct Eingabe {
    const char *text;
    double wert; // the field's value afterwards
    bool genommen; // false: a message, and the control keeps the focus
};

// Typed inputs in order: each refused one must leave the value before it.
const Eingabe kEingaben[] = {
    {"8,50", 8.5, true},        {"310.50", 8.5, false}, {"310,50", 310.5, true},
    {"1.234,50", 1234.5, true}, {"1.5", 1234.5, false}, {" 7 ", 7, true},
};

// Types the inputs into the control, one after the other, and checks the
// field, the messages and the focus after each.
void tippe_alle(QWidget *fenster, TQZ_DBEdit *edit, RecordingDialogs &dialogs)
{
    ASSERT_NE(edit, nullptr);
    QApplication::setActiveWindow(fenster);
    for (const Eingabe &e : kEingaben) {
        SCOPED_TRACE(e.text);
        dialogs.messages.clear();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(e.text));
        QTest::keyClick(edit, Qt::Key_Tab);
        if (e.genommen) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(edit->hasFocus());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().text.contains(QString::fromUtf8(e.text).trimmed()))
                << dialogs.messages.first().text.toStdString();
            EXPECT_TRUE(edit->hasFocus()); // the input stays to be mended
            EXPECT_EQ(edit->text(), QString::fromUtf8(e.text));
            // Escape drops the input, not the dialog: the value shows again
            QTest::keyClick(edit, Qt::Key_Escape);
            EXPECT_TRUE(fenster->isVisible());
            EXPECT_FALSE(edit->Link().isModified());
        }
        ASSERT_NE(edit->Field(), nullptr);
        EXPECT_DOUBLE_EQ(edit->Field()->asFloat(), e.wert);
    }
}

class LandseiteZahlen : public FeldlogikTest
{ };

TEST_F(LandseiteZahlen, DerBodenrichtwertNimmtDasDezimalkomma)
{
    oeffnen(anlegen(1, 2));
    TForm_Objektart_UBBL seite(dm->Dienste());
    seite.show();
    tippe_alle(&seite, qobject_cast<TQZ_DBEdit *>(seite.Feld(QStringLiteral("BRW_WERT"))), dialogs);
    Post_DataSet(land());
    EXPECT_DOUBLE_EQ(land().fieldByName(QStringLiteral("BRW_WERT")).asFloat(), 7);
    seite.close();
}

class MieteinheitZahlen : public GebaeudeTest
{ };

TEST_F(MieteinheitZahlen, DieMieteNimmtDasDezimalkomma)
{
    oeffnen();
    neuesGebaeude();
    data::Query &m = gebaeude->IBQuery_Mieteinheiten();
    m.append();
    Post_DataSet(m);
    TForm_Mieteinheit d(dm->Dienste());
    d.show();
    tippe_alle(&d, d.Edit_Miete_Tat_QM, dialogs);
    tippe_alle(&d, d.Edit_Miete_Ort_Ges, dialogs);
    d.Button_OK->click();
    EXPECT_FALSE(m.isEditing());
    EXPECT_DOUBLE_EQ(F(m, "MIETE_TAT_QM").asFloat(), 7);
    EXPECT_DOUBLE_EQ(F(m, "MIETE_ORT_GES").asFloat(), 7);
}

// The data analysis writes a contract's price and rents into a workbook;
// the cells hold the numbers in the file's form, and the program's reader
// gets the same numbers back.
TEST(ArbeitsmappeZahlen, DieZahlenKommenUnveraendertZurueck)
{
    QTemporaryDir dir;
    const QString mappe = dir.filePath(QStringLiteral("zahlen.xlsx"));
    Zahlenmappe_Schreiben(mappe);
    if (HasFatalFailure())
        return;
    const QByteArray blatt = Zip_Teil(mappe, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(blatt.isEmpty());
    for (const char *v : {"<v>295.3</v>", "<v>8.5</v>", "<v>1234567.891</v>"})
        EXPECT_TRUE(blatt.contains(v)) << v;
    EXPECT_FALSE(blatt.contains("<v>295,3</v>"));

    const QList<QVariantList> zeilen = lookup::Arbeitsmappe_Blatt(mappe, QStringLiteral("Wohnungseigentum"));
    ASSERT_EQ(zeilen.size(), 4);
    const int preis = int(zeilen[0].indexOf(QStringLiteral("Kaufpreis")));
    const int miete = int(zeilen[0].indexOf(QStringLiteral("Miete")));
    ASSERT_GE(preis, 0);
    ASSERT_GE(miete, 0);
    EXPECT_DOUBLE_EQ(zeilen[1].value(preis).toDouble(), kZahlenmappe_Preis);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(zeilen[i + 1].value(miete).toDouble(), kZahlenmappe_Mieten[i]) << i;
}

} // namespace
} // namespace qz::test
