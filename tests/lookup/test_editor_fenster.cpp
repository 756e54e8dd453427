// Every lookup table of the main window's "Tabelle" menu walked in its
// window as a clerk does: "Modus › bearbeiten", a click into a value cell,
// the value typed and taken with Enter, "Speichern", "Schließen"; the value
// is in the table's file and shows again when the window opens anew.

#include "lookup/inidatei.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "tests/derivations/fensterbild.h"
#include "tests/lookup/tabellenordner.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// The tables as the menu opens them: the caption without its accelerator,
// "/" as "-", or the name the entry gives.
const char *const kTabellen[] = {
    "Bodenpreis-Indizes",
    "GFZ-Umrechnungskoeffizienten",
    "GRZ-Umrechnungskoeffizienten",
    "BMZ-Umrechnungskoeffizienten",
    "Grundstücksflächen-Umrechnung",
    "Art der baul Nutzung Umrechnung",
    "Bauweise Umrechnung",
    "Tiefe-Umrechnungskoeffizienten",
    "Breite-Umrechnungskoeffizienten",
    "Vollgeschosse-Umrechnungskoeffizienten",
    "Überwiegende Nutzungsart Umrechnung",
    "Erwerbszweck Umrechnung",
    "Ackerzahl Umrechnung",
    "Grünlandzahl Umrechnung",
    "Wartezeit Umrechnung",
    "Vergleichswerte alphanummerisch",
    "Vergleichswerte nummerisch",
    "Ausstattungsfaktoren",
    "Bodenpreisindizes",
    "Erbbauzinssätze",
    "Erschließungsbeiträge u.a.",
    "Grundstücksbreiten-Umrechnungskoeffizienten",
    "Grundstücksflächen-Umrechnungskoeffizienten",
    "Grundstückstiefen-Umrechnungskoeffizienten",
    "Lagefaktoren",
    "Himmelsrichtung",
    "BRW-Zone",
    "Erschließungssystem",
    "Sonstige",
    "Modernisierungsgrad WTE",
    "Restnutzungsdauern",
    "Mietspiegel",
    "Stellplatzpreise",
    "NHK für Außenanlagen",
    "NHK für besondere Bauteile",
    "NHK für besondere Einrichtungen",
    "Baupreisindizes für Wohngebäude",
    "Baupreisindizes für Außenanlagen",
    "Nutz- bzw. Wohnflächenfaktoren",
    "Kubikmeteraufwand",
};

class EditorFenster : public Tabellenordner, public ::testing::WithParamInterface<const char *>
{
protected:
    QString art() const { return QString::fromUtf8(GetParam()); }

    std::unique_ptr<TNachschlagetabellenF> fenster()
    {
        auto e = std::make_unique<TNachschlagetabellenF>();
        e->Recht_Aendern = true;
        e->Ordner = ordner();
        e->Tabellenart = art();
        e->Aktivieren();
        e->show();
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e.get()));
        return e;
    }

    // A click into the cell (column, row) of the grid.
    static void klick(TNachschlagetabellenF &e, int spalte, int zeile)
    {
        QTableWidget *g = e.StringGrid;
        const QRect r = g->visualRect(g->model()->index(zeile, spalte));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    qz::test::RecordingDialogs dialoge;
};

std::string tabellenname(const ::testing::TestParamInfo<const char *> &info)
{
    std::string n;
    for (const QChar c : QString::fromUtf8(info.param))
        n += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return n;
}

} // namespace

TEST_P(EditorFenster, TypedValueIsSavedAndShownAgain)
{
    const QString datei = art() + QStringLiteral("_1");
    schreibe(datei, {"[Tabelle]", "Tabellenart=" + art(), "Quelle=Gutachterausschuss", "Update=0", "[Gruppe_1]",
                     "Titelzeile=Stand 2024", "DimSpalten=3", "DimZeilen=3", "DimFixedSpalten=1", "DimFixedZeilen=1",
                     "0=||Wohnen|Gewerbe", "1=|Zentrum|1,10|1,20", "2=|Rand|0,90|"});
    {
        auto e = fenster();
        EXPECT_EQ(e->StringGrid->item(2, 1)->text(), QStringLiteral("0,90"));
        e->Aktion(QStringLiteral("Modus_Bearbeiten"))->trigger();
        ASSERT_TRUE(e->Bearbeiten);
        klick(*e, 2, 2);
        for (const QChar c : QStringLiteral("0,85"))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        qz::test::Fensterbild(*e, QStringLiteral("Tabelle_") + QString::fromStdString(tabellenname({GetParam(), 0})));
        QTest::mouseClick(e->Button_Speichern, Qt::LeftButton);
        EXPECT_FALSE(e->Bearbeiten);
        QTest::mouseClick(e->Button_Schliessen, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible());
    }
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(qz::IniDatei(pfad(datei)).Lese_Text("Gruppe_1", "2"), QStringLiteral("|Rand|0,90|0,85"));
    auto e = fenster();
    EXPECT_EQ(e->ComboBox_Quelle->currentText(), QStringLiteral("Gutachterausschuss"));
    ASSERT_NE(e->StringGrid->item(2, 2), nullptr);
    EXPECT_EQ(e->StringGrid->item(2, 2)->text(), QStringLiteral("0,85"));
}

INSTANTIATE_TEST_SUITE_P(Tabellenmenue, EditorFenster, ::testing::ValuesIn(kTabellen), tabellenname);
