// The workbook of the selection results: sheet names with their prefixes,
// cut and made unique, cells read as numbers or texts, the criteria sheets,
// the sheets of each entry type, and the overwrite question.

#include "marketreport/output/gmb_selektionsergebnisse.h"
#include "marketreport/output/gmb_texterzeugung.h"

#include "lookup/arbeitsmappe.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "platform/firebird/transaction.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>

using namespace qz;

namespace {

// The tests build a workbook in memory and compare its sheet names, in order, with what was
// written. New sheets go to the front, so sheet 1 is the one written last and the expected lists
// read backwards. The first tests call GMB_Selektionsergebnisse directly, while the last one loads
// an outline from the database, lets GMB_Texterzeugung drive the same workbook and then saves it
// to disk.
QStringList blaetter(excel::Arbeitsmappe &m)
{
    QStringList n;
    // Sheets count from 1, so the last index is the count itself.
    for (int i = 1; i <= m.Anzahl_Blaetter(); ++i)
        n << m.Blatt(i).Name();
    return n;
}

TEST(Selektionsergebnisse, CellsAreNumbersOrTexts)
{
    // A dot groups thousands and a comma starts the decimals: 1.234,56 becomes the double 1234.56,
    // and 1.234 the whole number 1234. Leading blanks do not matter, but a sign set apart by a
    // blank, as in "+ 20", leaves the cell a text. An empty cell gives an empty text, not 0.
    const struct {
        const char *text;
        QVariant wert;
    } faelle[] = {{"1.234,56", 1234.56},   {"1.234", qlonglong(1234)},       {"n.v.", QStringLiteral("nv")},
                  {"  12", qlonglong(12)}, {"+ 20", QStringLiteral("+ 20")}, {"-3,5", -3.5},
                  {"", QString()}};
    for (const auto &f : faelle)
        EXPECT_EQ(GMB_Selektionsergebnisse::Zellwert(QString::fromUtf8(f.text), false), f.wert) << f.text;
    // With the second argument true the same cell stays text, dot included.
    EXPECT_EQ(GMB_Selektionsergebnisse::Zellwert(QStringLiteral("1.234"), true), QStringLiteral("1.234"));
}

TEST(Selektionsergebnisse, SheetNamesAreCutAndMadeUnique)
{
    test::Listenselektion sel;
    GMB_Selektionsergebnisse s(sel);
    // A semicolon ends a cell and # ends a row, so this gives two rows of two cells, with 1234 in
    // row 2, column 2.
    s.Schreibe_Tabellenblatt(QStringLiteral("Jahr;2023;#Anzahl;1.234;#"), QStringLiteral("1_Wohnungseigentum"));
    s.Schreibe_Tabellenblatt(QStringLiteral("a;#"), QStringLiteral("1_Wohnungseigentum"));
    // Excel allows 31 characters in a sheet name. The prefix counts too: 1_ leaves 29 of the 40
    // letters, SK_ leaves 28.
    const QString lang = QString(40, u'x');
    s.Schreibe_Tabellenblatt(QStringLiteral("a;#"), QStringLiteral("1_") + lang);
    s.Schreibe_Selektionskriterien(7, lang, false);
    EXPECT_EQ(blaetter(s.Mappe),
              (QStringList {QStringLiteral("SK_") + QString(28, u'x'), QStringLiteral("1_") + QString(29, u'x'),
                            QStringLiteral("1_Wohnungseigentum (2)"), QStringLiteral("1_Wohnungseigentum")}));
    // names equal in their first 31 characters, or but for case, stay
    // distinct and keep their start
    const QString anfang = QStringLiteral("SK_D_4.5 Geldumsatz; Wohnungseig");
    // The start has 32 characters, one more than fits. A suffix such as " (2)" takes 4 places, so
    // the name is cut to 27 first and ends at 31 again; if that name is taken as well, the number
    // goes up to 3. The last case needs a suffix because Excel treats abc and ABC as the same
    // sheet name.
    struct {
        QString name;
        QStringList vergeben;
        QString soll;
    } const faelle[] = {
        {anfang + QStringLiteral("entum"), {}, anfang.left(31)},
        {anfang + QStringLiteral("entum 2"), {anfang.left(31)}, anfang.left(27) + QStringLiteral(" (2)")},
        {anfang, {anfang.left(31), anfang.left(27) + QStringLiteral(" (2)")}, anfang.left(27) + QStringLiteral(" (3)")},
        {QStringLiteral("abc"), {QStringLiteral("ABC")}, QStringLiteral("abc (2)")},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(GMB_Selektionsergebnisse::Blattname(f.name, f.vergeben), f.soll) << f.name.toStdString();
    // The sheet written first has been pushed to place 4 by the three after it.
    excel::Arbeitsblatt &erstes = s.Mappe.Blatt(4);
    EXPECT_EQ(erstes.Wert(2, 2), QVariant(qlonglong(1234)));
    EXPECT_EQ(erstes.Wert(1, 2), QVariant(qlonglong(2023)));
    // a profile without criteria: it says so in row 1, the note in row 2
    excel::Arbeitsblatt &sk = s.Mappe.Blatt(1);
    EXPECT_EQ(sk.Zeilen(), 2);
    EXPECT_EQ(sk.Wert(2, 1).toString(), GMB_Selektionsergebnisse::Operatoren_Hinweis());
    EXPECT_EQ(sk.Wert(1, 1).toString(),
              QStringLiteral("Keine Selektionskriterien: ausgewertet sind alle Kaufverträge der Berichtsjahre."));
}

class Selektionsmappe : public test::EintragsDB
{ };

TEST_F(Selektionsmappe, EntriesWriteTheirSheetsAndCriteria)
{
    ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB', 2023, 1)"));
    vertrag(1, 2023, 1000, 100000);
    land(vertrag(4, 2023, 2000, 50000), {}, {}, 25.0);
    const int p1 = profil(QStringLiteral("P1")), p2 = profil(QStringLiteral("P2")), p3 = profil(QStringLiteral("P3"));
    // Only p1 gets criteria, so its sheet can be told from those of p2 and p3.
    selektion.Kriterienliste[p1] = {{QStringLiteral("Notar / Amtsgericht:"), QStringLiteral("Meier")}};
    eintrag(1, {}, 1, QStringLiteral("Umsätze"), 1, p1);
    // An entry of type 2 carries two profiles and so gives two criteria sheets, SK_ for p2 and
    // SK_D_ for p3.
    eintrag(1, {}, 2, QStringLiteral("Agrar"), 2, p2, p3);
    // The closing 0 makes the entry inactive: it must add neither a sheet nor a step.
    eintrag(1, {}, 3, QStringLiteral("Nicht aktiv"), 1, p1, {}, 1, 0);
    TDM_Grundstuecksmarktbericht modul(dienst);
    TInhaltsverzeichnis baum(dienste, modul);
    baum.Set_ID_GMB(1);
    baum.Set_Jahr(2023);
    baum.Set_Anzahl(1);
    auto t = dienst.Create_IBTransaction();
    t->start();
    baum.Laden(*t);
    t->commit();
    GMB_Selektionsergebnisse s(selektion);
    GMB_Texterzeugung lauf(&baum, {});
    lauf.Ausgabeart = 1;
    // The run keeps a plain pointer, so the workbook has to outlive it; s is declared first and is
    // therefore destroyed last.
    lauf.Mappe = &s;
    int schritte = 0;
    // Returning true lets the run go on. The counter ends at 2, one step for each active entry.
    lauf.Schritt = [&] { return ++schritte > 0; };
    EXPECT_TRUE(lauf.Erzeugen(QString()));
    EXPECT_EQ(schritte, 2);
    EXPECT_FALSE(lauf.Dokument_Offen());
    // the newest first; the area and value tables of type 1 have data too
    EXPECT_EQ(blaetter(s.Mappe),
              (QStringList {QStringLiteral("SK_D_Agrar"), QStringLiteral("SK_Agrar"), QStringLiteral("1_Agrar"),
                            QStringLiteral("SK_Umsätze"), QStringLiteral("3_Umsätze"), QStringLiteral("2_Umsätze"),
                            QStringLiteral("1_Umsätze")}));
    // Sheet 4 is SK_Umsätze, the criteria of p1. With one criterion the note stands in row 3, not
    // in row 2 as on a sheet without criteria.
    EXPECT_EQ(s.Mappe.Blatt(4).Wert(1, 2).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(s.Mappe.Blatt(4).Wert(3, 1).toString(), GMB_Selektionsergebnisse::Operatoren_Hinweis());

    // saved, read back; an existing file only after the question
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Selektionsergebnisse_GMB.xlsx"));
    ASSERT_TRUE(s.Speichern(datei));
    // This list counts from 0, so value(2) is the third sheet.
    EXPECT_EQ(lookup::Arbeitsmappe_Blaetter(datei).value(2), QStringLiteral("1_Agrar"));
    // Cutting the file to 3 bytes marks it: if the declined save wrote anyway, the size checked at
    // the end would differ.
    QFile::resize(datei, 3);
    // The answer must be ready before the save asks. The dialog list then holds exactly one
    // question, which also shows that the first save, with no file there, asked nothing.
    dialoge.answers = {ModalResult::No};
    EXPECT_FALSE(s.Speichern(datei));
    EXPECT_EQ(dialoge.texts(),
              QStringList {QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben "
                                          "werden?")
                               .arg(datei)});
    EXPECT_EQ(QFileInfo(datei).size(), 3);
}

} // namespace
