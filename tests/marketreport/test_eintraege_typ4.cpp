// The entries of type 4 (tables by construction-year groups) and the
// selection behind a result cell of every entry type: the contracts a cell's
// conditions select are the ones the cell counts or averages.

#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/entries/tgmb_selektion_helper.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/store/tindividualeinstellungen.h"

#include "core/qzexception.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

#include <clocale>

using namespace qz;

namespace {

// Row and column count from 1 and the title is the first cell, so value(1) is the first year shown
// and value(3) the change column of a table with two years.
QStringList zeile(const TGMBErgebnisTabelle &t, int z)
{
    QStringList r;
    for (int s = 1; s <= t.Spaltenanzahl(); ++s)
        r << t.Element(z, s).Get_Anzeigetext();
    return r;
}

// Adds to the database fixture a builder for type 4 entries, the construction-year settings they
// share, and zelle, which turns a result cell back into the contracts behind it.
class Typ4 : public test::EintragsDB
{
protected:
    // The report's year is fixed at 2023 and anzahl says how many years end there. Both profiles
    // are set by default; a 0 leaves the profile NULL.
    std::unique_ptr<TEintragNodeDataTyp4> neu(int untertyp, int anzahl = 1, int profil = 1, int detail = 1)
    {
        auto e = std::make_unique<TEintragNodeDataTyp4>(dienste, QStringLiteral("Tabelle"), QStringLiteral("3"));
        e->Set_Untertyp(untertyp);
        e->Set_Jahr(2023);
        e->Set_Anzahl(anzahl);
        // The entry gets a pointer to the fixture's settings. A test can therefore change gruppen
        // after building the entry, and the next Berechnen uses the new value.
        e->Einstellungen = &gruppen;
        if (profil)
            e->Set_ID_Suchprofil(profil);
        if (detail)
            e->Set_ID_Suchprofil_Detail(detail);
        // Bound 0 turns the trimming off, so the means include the extreme values and can be
        // worked out by hand. A NULL bound would count as 30 %.
        for (int b = 1; b <= 4; ++b)
            e->Set_Ausreisserschranke(b, 0);
        return e;
    }

    // The contracts behind a cell: the entry's selection (detail profile for
    // a mean row) with the cell's conditions.
    QList<int> zelle(TEintragNodeDataStatistik &e, int jahr, const QString &zeilentitel, int seite = 0,
                     bool neubauten = false)
    {
        // The row title alone decides which profile applies, since mean rows carry "Ø". The title
        // must therefore be passed exactly as the table shows it.
        const bool mittel = zeilentitel.contains(QStringLiteral("Ø"));
        const QString basis = (mittel ? e.Detailprofil_SQL() : e.Suchprofil_SQL()).Text.join(u'\n');
        TGMB_Selektion_Helper h;
        // The helper is given the selection as well as the entry, because the range of a trimmed
        // mean has to be found among the prices which that selection yields.
        const QString bedingung = h.Bedingungen_Erzeugen(basis, &e, jahr, neubauten, seite, zeilentitel);
        // The conditions begin with AND and are appended to the selection. The line break keeps
        // them from running into its last word.
        return vertraege(basis + u'\n' + bedingung);
    }

    // Holds the groups as they are by default: 2, 3 and 6 have bounds while 4 and 5 have none. The
    // tests of empty tables and of the refusal for group 4 build on this.
    TIndividualeinstellungen gruppen;
};

// A sale lands in a table by comparing its construction year with its year of sale. Sold in 2023,
// a building counts as new from 2023 - 2 = 2021 on; older ones go to the group whose bounds hold
// their construction year.
TEST_F(Typ4, NewBuildingsAndGroupsByConstructionYear)
{
    // n = 2: a building of 2021 is new in 2023, one of 2020 belongs to group 2
    const int neu21 = bebaut(2023, 500, 300000, 2021);
    const int alt20 = bebaut(2023, 600, 200000, 2020);
    const int g3 = bebaut(2023, 700, 0, 1960); // no price: counted, no price figures
    bebaut(2023, 800, 100000, 1900); // group 6 up to 1949
    bebaut(2023, 900, 150000, 2020, 1000, 100, 0, {}, QStringLiteral("Garage"));
    auto e = neu(1);
    e->Berechnen(false);
    // The titles are counted from 0 and the tables from 1, so Tabellentitel[5] belongs to
    // Get_Tabelle(6). They are read after Berechnen, and they follow the bounds of the groups.
    EXPECT_EQ(e->Tabellentitel[0], QStringLiteral("Neubauten"));
    EXPECT_EQ(e->Tabellentitel[1], QStringLiteral("Baujahre ab 1975, ohne Neubauten"));
    EXPECT_EQ(e->Tabellentitel[2], QStringLiteral("Baujahre 1950 bis 1974"));
    EXPECT_EQ(e->Tabellentitel[5], QStringLiteral("Baujahre bis 1949"));
    TGMBErgebnisTabelle &t1 = e->Get_Tabelle(1);
    EXPECT_EQ(zeile(t1, 1), (QStringList {QString(), QStringLiteral("2023")}));
    EXPECT_EQ(zeile(t1, 2), (QStringList {QStringLiteral("Anzahl Verträge"), QStringLiteral("1")}));
    EXPECT_EQ(zeile(t1, 3), (QStringList {QStringLiteral("Ø ber. Kaufpreis [€]"), QStringLiteral("300.000,00")}));
    EXPECT_EQ(zeile(t1, 9), (QStringList {QStringLiteral("Anzahl Verträge WF > 0m²"), QStringLiteral("1")}));
    EXPECT_EQ(zeile(t1, 13), (QStringList {QStringLiteral("Ø Wohnfläche [m²]"), QStringLiteral("100,00")}));
    // group 2 runs from 1975 to 2020 (the garage stays out)
    EXPECT_EQ(zeile(e->Get_Tabelle(2), 2).value(1), QStringLiteral("1"));
    // a price of 0 counts, but enters neither minimum, maximum nor mean
    TGMBErgebnisTabelle &t3 = e->Get_Tabelle(3);
    EXPECT_EQ(zeile(t3, 2).value(1), QStringLiteral("1"));
    EXPECT_EQ(zeile(t3, 3).value(1), QString());
    EXPECT_EQ(zeile(t3, 4).value(1), QString());
    EXPECT_EQ(zeile(t3, 6).value(1), QStringLiteral("700,00"));
    EXPECT_EQ(zeile(e->Get_Tabelle(6), 2).value(1), QStringLiteral("1"));
    // groups 4 and 5 are not set: their tables stay empty
    EXPECT_EQ(e->Get_Tabelle(4).Tabellentext(), QStringLiteral(";#"));

    // the cells' lists hold the contracts they count
    EXPECT_EQ(zelle(*e, 2023, QStringLiteral("Anzahl Verträge"), 1, true), QList<int> {neu21});
    EXPECT_EQ(zelle(*e, 2023, QStringLiteral("Anzahl Verträge"), 2), QList<int> {alt20});
    // The contract with price 0 is in the list of the count cell, just as it is in the count.
    EXPECT_EQ(zelle(*e, 2023, QStringLiteral("Anzahl Verträge"), 3), QList<int> {g3});
    EXPECT_EQ(zelle(*e, 2023, QStringLiteral("Ø ber. Kaufpreis [€]"), 1, true), QList<int> {neu21});
}

// Years without a sale keep their column with empty cells, so the columns do not shift. Missing
// settings and missing profiles end the computation without an exception.
TEST_F(Typ4, YearsWithoutSalesAndRefusals)
{
    bebaut(2022, 500, 300000, 1980);
    auto e = neu(2, 3);
    e->Berechnen(false);
    TGMBErgebnisTabelle &t = e->Get_Tabelle(2);
    EXPECT_EQ(zeile(t, 1),
              (QStringList {QString(), QStringLiteral("2021"), QStringLiteral("2022"), QStringLiteral("2023")}));
    // The one sale is from 2022, which is column 3. Columns 2 and 4 have to stay empty in all 14
    // figure rows, including the counts, which show nothing instead of 0.
    for (int z = 2; z <= 15; ++z) {
        EXPECT_EQ(t.Element(z, 2).Get_Anzeigetext(), QString()) << z;
        EXPECT_EQ(t.Element(z, 4).Get_Anzeigetext(), QString()) << z;
    }
    EXPECT_EQ(t.Element(2, 3).Get_Anzeigetext(), QStringLiteral("1"));
    EXPECT_EQ(t.Spaltenanzahl(), 4); // built-up plots have no change column

    // no construction-year settings: the message, no table filled
    auto ohne = neu(2);
    // Here the user gets a message and the table keeps just its title column; the missing year in
    // the other entry types raises an exception instead.
    ohne->Einstellungen = nullptr;
    ohne->Berechnen(false);
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Individualeinstellungen wurden nicht zugewiesen.")});
    EXPECT_EQ(ohne->Get_Tabelle(1).Spaltenanzahl(), 1);

    // no profile: nothing, not even a wait window
    auto leer = neu(2, 1, 0, 0);
    // Berechnen is called with the wait window switched on. As no window comes up, the check for a
    // profile must take place before it is opened.
    leer->Berechnen(true);
    EXPECT_TRUE(dialoge.waits.isEmpty());
    EXPECT_FALSE(leer->Tabelle_Vorhanden(1));
}

// The building has no living area but 150 m² of usable area, which sub-type 8 uses in rows 9 and
// 13. It was built in 1930 and has 1990 as its fictitious year.
TEST_F(Typ4, UsableAreaOfSubType8AndTheFictitiousYear)
{
    bebaut(2023, 500, 300000, 1930, 2000, 0, 150, 1990);
    auto e = neu(8);
    e->Berechnen(false);
    // In this sub-type group 2 takes the remaining construction years together. The building of
    // 1930, which sub-type 1 would put into the group up to 1949, is therefore counted here.
    EXPECT_EQ(e->Tabellentitel[1], QStringLiteral("sonstige Baujahre, ohne Neubauten"));
    TGMBErgebnisTabelle &t = e->Get_Tabelle(2);
    EXPECT_EQ(zeile(t, 9), (QStringList {QStringLiteral("Anzahl Verträge NF > 0m²"), QStringLiteral("1")}));
    EXPECT_EQ(zeile(t, 13), (QStringList {QStringLiteral("Ø Nutzfläche [m²]"), QStringLiteral("150,00")}));
    EXPECT_EQ(zeile(t, 10).value(1), QStringLiteral("2.000,00"));
    EXPECT_EQ(t.Element(10, 2).Art(), 7);
    // with the fictitious construction year (1990) the sale is still in the
    // group "10 to 2020"
    gruppen.Fiktives_Baujahr = true;
    // The setting changes the table from which the construction year is read. An entry that
    // already exists follows it, because it holds a pointer to the settings.
    EXPECT_EQ(e->Baujahrtabelle(), QStringLiteral("NHK_2000"));
    e->Berechnen(false);
    EXPECT_EQ(e->Get_Tabelle(2).Element(2, 2).Get_Anzeigetext(), QStringLiteral("1"));
}

// The building costs may be missing for a sale. As long as the real construction year is used,
// their absence must not remove the contract, neither from the table nor from the list behind its
// cell.
TEST_F(Typ4, BuildingsWithoutCostsOf2000CountWhileTheRealYearIsRead)
{
    // a building and a condominium as the example data has them: no row of
    // the building costs of 2000
    const int haus = bebaut(2023, 500, 300000, 1980);
    const int wohnung_ = wohnung(2022, 2500, 1980, 80);
    // The helpers above also create rows of building costs, so these are removed to get the state
    // the test needs.
    ausfuehren(QStringLiteral("DELETE FROM NHK_2000"));
    // the house in 2023 (column 3), the condominium in 2022 (column 2)
    for (const int u : {1, 10}) {
        auto e = neu(u, 2);
        e->Berechnen(false);
        const int jahr = u == 1 ? 2023 : 2022;
        // The table shows 2022 in column 2 and 2023 in column 3, hence jahr - 2020. The expression
        // holds only for a report of the two years up to 2023.
        EXPECT_EQ(e->Get_Tabelle(2).Element(2, jahr - 2020).Get_Anzeigetext(), QStringLiteral("1")) << u;
        EXPECT_EQ(zelle(*e, jahr, QStringLiteral("Anzahl Verträge"), 2), QList<int> {u == 1 ? haus : wohnung_}) << u;
    }
    // the fictive year is read from them: without one the building has no year
    gruppen.Fiktives_Baujahr = true;
    auto f = neu(1, 2);
    f->Berechnen(false);
    // Without a fictive year the building fits no group, and the cell is empty where the same
    // house was counted before.
    EXPECT_EQ(f->Get_Tabelle(2).Element(2, 3).Get_Anzeigetext(), QString());
}

// The change column needs a year to compare with, so it appears from two years on: 10 and 12 sales
// give + 20 %, and 2,000 to 2,500 € per m² gives + 25 %.
TEST_F(Typ4, CondominiumTablesGetTheChangeFromTwoYearsOn)
{
    for (int i = 0; i < 10; ++i)
        wohnung(2022, 2000, 1980, 80);
    for (int i = 0; i < 12; ++i)
        wohnung(2023, 2500, 1980, 80);
    auto e = neu(10, 2);
    e->Berechnen(false);
    TGMBErgebnisTabelle &t = e->Get_Tabelle(2);
    EXPECT_EQ(zeile(t, 1).value(3), QStringLiteral("Veränderung gegenüber Vorjahr [%]"));
    EXPECT_EQ(zeile(t, 2), (QStringList {QStringLiteral("Anzahl Verträge"), QStringLiteral("10"), QStringLiteral("12"),
                                         QStringLiteral("+ 20")}));
    EXPECT_EQ(zeile(t, 4).value(3), QStringLiteral("+ 25"));
    EXPECT_EQ(zelle(*e, 2023, QStringLiteral("Anzahl Verträge"), 2).size(), 12);
    // The mean row selects through the detail profile and the count row through the sum profile.
    // With bound 0 both lists hold the same 12 contracts.
    EXPECT_EQ(zelle(*e, 2023, QStringLiteral("Ø rel. Kaufpreis [€/m²]"), 2).size(), 12);
    // one year: no change column
    auto eins = neu(10, 1);
    eins->Berechnen(false);
    // The two columns are the titles and 2023.
    EXPECT_EQ(eins->Get_Tabelle(2).Spaltenanzahl(), 2);
}

TEST_F(Typ4, SaveWritesArtFourAndKeepsNullBounds)
{
    ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB', 2023, 5)"));
    // The entry is built by hand because neu would set the bounds to 0, and a 0 is a stored value
    // while this test needs bounds that were never set.
    TEintragNodeDataTyp4 e(dienste, QStringLiteral("T"), QStringLiteral("3"));
    e.Set_Untertyp(1);
    e.Set_ID_GMB(1);
    e.Set_Zeitraum(4); // the switch stays 0: never written
    e.Speichern();
    // The second save starts from a changed heading alone. ART must still be 4 afterwards, and the
    // bound that the getter reports as 30 must not be written as 30.
    e.Set_Text_Individuell(QStringLiteral("Neu"));
    e.Speichern();
    const QVariantList z = zeilen(QStringLiteral("SELECT ART, ZEITRAUM, AUSREISSERSCHRANKE_2, TEXT_INDIVIDUELL FROM "
                                                 "GMB_INHALTSVERZEICHNIS WHERE ID=?"),
                                  {e.Get_ID()})
                               .value(0);
    EXPECT_EQ(z[0].toInt(), 4);
    EXPECT_TRUE(z[1].isNull());
    EXPECT_TRUE(z[2].isNull());
    EXPECT_EQ(e.Get_Ausreisserschranke(2), 30); // shown and used as 30
    EXPECT_EQ(z[3].toString(), QStringLiteral("Neu"));
}

// Uses the type 4 fixture for its zelle and its builder, while the entries of types 1 to 3 are
// created in the tests themselves.
class Zellselektion : public Typ4
{ };

TEST_F(Zellselektion, RowConditionsOfType1)
{
    // Each row title is turned into a condition on the contracts. "Sonstige" excludes the codes of
    // the named rows, and sub-type 2 adds the test for NULL because in SQL a NULL never satisfies
    // NOT IN, so contracts without a building type would be missing from the list. A title that is
    // not known gives no condition.
    const struct {
        int untertyp;
        const char *zeile;
        const char *fragment;
    } faelle[] = {
        {1, "Sonstige", "NOT IN (1, 4, 2, 5, 6)"},
        {1, "Wohnungs-/Teileigentume", "IN (5, 6)"},
        {2, "Gewerbe", "IN (10, 11, 12, 13, 14, 15)"},
        {2, "Sonstige",
         "NOT IN (18, 25, 19, 20, 24, 2, 3, 4, 5, 6, 7, 8, 16, 9, 10, 11, 12, 13, 14, 15) OR UNBEBAURLAND.BAUW_TYP is "
         "NULL"},
        {4, "Mehrfamilienhäuser und Geschosswohnungsbau", "IN (8, 16, 19, 20)"},
        {4, "Unbekannt", ""},
        {3, "Ackerland", "LIKE \"%ACKER%\""},
    };
    // The titles are kept as UTF-8 bytes and have to be decoded as such, or those with umlauts
    // would not match.
    for (const auto &f : faelle)
        EXPECT_EQ(TGMB_Selektion_Helper::Gruppenbedingung(f.untertyp, QString::fromUtf8(f.zeile)),
                  QString::fromUtf8(f.fragment))
            << f.zeile;

    TEintragNodeDataTyp1 e(dienste, QStringLiteral("E"), QString());
    e.Set_Untertyp(1);
    TGMB_Selektion_Helper h;
    // An empty selection is enough here, since the conditions of a count cell follow from the
    // entry, the year and the title.
    EXPECT_EQ(h.Bedingungen_Erzeugen(QString(), &e, 2023, false, 0, QStringLiteral("Sonstige")),
              QStringLiteral("AND VERTRAGSDATEN.Art NOT IN (1, 4, 2, 5, 6)\nAND VERTRAGSDATEN.REG_JAHR=2023\n"));
    // The total of sub-type 1 covers every contract kind, so just the year remains.
    EXPECT_EQ(h.Bedingungen_Erzeugen(QString(), &e, 2023, false, 0, QStringLiteral("Summe")),
              QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=2023\n"));
    // The total of sub-type 5 has to stay within the condominiums, kinds 5 and 6, even though the
    // row itself names no group.
    e.Set_Untertyp(5);
    EXPECT_EQ(h.Bedingungen_Erzeugen(QString(), &e, 2022, false, 0, QStringLiteral("Summe")),
              QStringLiteral("AND VERTRAGSDATEN.Art IN (5, 6)\nAND VERTRAGSDATEN.REG_JAHR=2022\n"));
}

// The count uses Zeile and the list uses an SQL condition, two separate ways of sorting a land use
// text into a row. The test runs both on the same contracts to show that they agree.
TEST_F(Zellselektion, LandUseRowsSelectWhatTheyCount)
{
    // Several texts name more than one use and so fix the order of precedence: field before
    // grassland, grassland before wood, wood before wine. "Waldweide mit Wein" belongs to row 4
    // for that reason, and unknown or missing uses go to row 6.
    const struct {
        const char *nutzung;
        int zeile;
    } nutzungen[] = {{"Forstfläche", 4}, {"Grünland/Wald", 3}, {"Acker und Grünland", 2}, {"Weinberg", 5},
                     {"Bauland", 6},     {nullptr, 6},         {"Waldweide mit Wein", 4}};
    // Maps a table row to the contracts expected in it, in the order of their creation.
    QMap<int, QList<int>> erwartet;
    for (const auto &n : nutzungen) {
        const int v = vertrag(1, 2023, 100, 1000);
        land(v, {}, n.nutzung ? QVariant(QString::fromUtf8(n.nutzung)) : QVariant());
        erwartet[n.zeile] << v;
    }
    TEintragNodeDataTyp1 e(dienste, QStringLiteral("E"), QString());
    e.Set_Untertyp(3);
    e.Set_Jahr(2023);
    e.Set_Anzahl(1);
    e.Set_ID_Suchprofil(1);
    e.Berechnen(false);
    const QStringList texte = TEintragNodeDataTyp1::Zeilentexte(3, false);
    for (int r = 2; r <= 6; ++r) {
        // The titles start at 0 and leave out the header, so row r has title r - 2.
        const QList<int> ids = zelle(e, 2023, texte[r - 2]);
        EXPECT_EQ(ids, erwartet.value(r)) << texte[r - 2].toStdString();
        EXPECT_EQ(e.Tabelle_Anzahl().Element(r, 2).Get_Ganzzahl(), ids.size()) << texte[r - 2].toStdString();
    }
    // The total selects all seven contracts, including the one whose land use is NULL.
    EXPECT_EQ(zelle(e, 2023, QStringLiteral("Summe")).size(), 7);
}

// The list behind a mean must leave out the same outliers as the mean itself. The helper therefore
// adds the lowest and the highest price that survived the trimming as a range.
TEST_F(Zellselektion, MeanRowsGetTheRangeTheTrimmingKept)
{
    // prices per m² 100, 100, 110 and 200: with 30 % the 200 goes, and the
    // list holds the three that make the mean
    QList<int> drin;
    for (double p : {100.0, 100.0, 110.0, 200.0}) {
        const int v = vertrag(4, 2023, 1000, 1000);
        land(v, {}, {}, p);
        if (p < 200)
            drin << v;
    }
    // The bound is left unset and works as 30 %. The mean of the four prices is 127.5, the band
    // runs from 89.25 to 165.75, and (100 + 100 + 110) / 3 gives 103,33.
    TEintragNodeDataTyp2 e(dienste, QStringLiteral("E"), QString());
    e.Set_Untertyp(1);
    e.Set_Jahr(2023);
    e.Set_Anzahl(1);
    e.Set_ID_Suchprofil_Detail(1);
    e.Berechnen(false);
    EXPECT_EQ(e.Get_Tabelle().Element(5, 2).Get_Anzeigetext(), QStringLiteral("103,33"));
    EXPECT_EQ(zelle(e, 2023, QStringLiteral("Ø ber. Kaufpreis [€/m²]")), drin);
    TGMB_Selektion_Helper h;
    const QString mit = h.Bedingungen_Erzeugen(e.Detailprofil_SQL().Text.join(u'\n'), &e, 2023, false, 0,
                                               QStringLiteral("Ø ber. Kaufpreis [€/m²]"));
    // The range names the prices that were kept, 100 to 110, and not the edges of the band. It
    // stands at the end of the conditions.
    EXPECT_TRUE(mit.endsWith(QStringLiteral("AND unbebaurland.KAUFPREIS_BEREINIGT_QM <= 110 AND "
                                            "unbebaurland.KAUFPREIS_BEREINIGT_QM >= 100")))
        << mit.toStdString();
    // bound 0: the year and the price condition, no range
    e.Set_Ausreisserschranke(1, 0);
    EXPECT_EQ(h.Bedingungen_Erzeugen(QString(), &e, 2023, false, 0, QStringLiteral("Ø ber. Kaufpreis [€/m²]")),
              QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=2023\nAND NOT unbebaurland.KAUFPREIS_BEREINIGT_QM is null\n"));
}

// The range goes into the SQL text as a number. Under German settings C formatting writes a
// decimal comma, and "1234,5" would no longer be one number in SQL.
TEST_F(Zellselektion, RangeIsWrittenWithADecimalPointUnderGermanSettings)
{
    // The text is copied because the pointer from setlocale may refer to memory that the next call
    // changes.
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Two equal prices make the lowest and the highest value kept the same, so 1234.5 is expected
    // at both ends of the range.
    for (double p : {1234.5, 1234.5})
        land(vertrag(4, 2023, 1000, 1000), {}, {}, p);
    TEintragNodeDataTyp3 e(dienste, QStringLiteral("E"), QString());
    e.Set_Untertyp(1);
    e.Set_Jahr(2023);
    e.Set_Anzahl(1);
    e.Set_ID_Suchprofil_Detail(1);
    e.Set_ID_Suchprofil(1);
    e.Berechnen(false);
    TGMB_Selektion_Helper h;
    const QString t = h.Bedingungen_Erzeugen(e.Detailprofil_SQL().Text.join(u'\n'), &e, 2023, false, 0,
                                             QStringLiteral("Ø ber. Kaufpreis [€/m²]"));
    // The locale belongs to the whole process, so it is put back before the checks and the
    // remaining tests.
    std::setlocale(LC_ALL, vorher.c_str());
    EXPECT_TRUE(t.contains(QStringLiteral("<= 1234.5 AND unbebaurland.KAUFPREIS_BEREINIGT_QM >= 1234.5")))
        << t.toStdString();
    // the count cell of type 3 selects the contracts it counts
    EXPECT_EQ(zelle(e, 2023, QStringLiteral("Anzahl Verträge")).size(), e.Get_Tabelle().Element(2, 2).Get_Ganzzahl());
}

TEST_F(Zellselektion, Type4PagesAndNewBuildings)
{
    auto e = neu(1);
    TGMB_Selektion_Helper h;
    // the new-buildings page ignores the group bounds
    const QString neu_ = h.Bedingungen_Erzeugen(QString(), e.get(), 2023, true, 1, QStringLiteral("Anzahl Verträge"));
    EXPECT_TRUE(neu_.contains(QStringLiteral("  (GEBAEUDE.BAUJAHR>=2021)\n"))) << neu_.toStdString();
    EXPECT_FALSE(neu_.contains(QStringLiteral("<="))) << neu_.toStdString();
    // group 2 of 2023: from 1975 below 2021
    const QString g2 = h.Bedingungen_Erzeugen(QString(), e.get(), 2023, false, 2, QStringLiteral("Anzahl Verträge"));
    EXPECT_TRUE(g2.contains(
        QStringLiteral("  ((GEBAEUDE.BAUJAHR>=1975) AND (GEBAEUDE.BAUJAHR<=2021) AND (GEBAEUDE.BAUJAHR<2021))")))
        << g2.toStdString();
    // an unset group raises its message
    try {
        // Asking for a cell of an unset group is refused with an exception, whereas Berechnen just
        // leaves the table of such a group empty. ADD_FAILURE reports the case in which nothing is
        // thrown.
        h.Bedingungen_Erzeugen(QString(), e.get(), 2023, false, 4, QStringLiteral("Anzahl Verträge"));
        ADD_FAILURE();
    } catch (const qz::Exception &x) {
        EXPECT_EQ(x.message(), QStringLiteral("Gruppe 4 Baujahr (Von) wurde nicht gesetzt."));
    }
    // sub-types 7 to 9 start every group at 10
    auto s = neu(8);
    // The title with "NF > 0m²" adds a condition of its own, so the list leaves out sales without
    // usable area just as the count in that row does.
    const QString g =
        h.Bedingungen_Erzeugen(QString(), s.get(), 2023, false, 2, QStringLiteral("Anzahl Verträge NF > 0m²"));
    EXPECT_TRUE(g.contains(QStringLiteral("(GEBAEUDE.BAUJAHR>=10)"))) << g.toStdString();
    EXPECT_TRUE(g.endsWith(QStringLiteral("AND SACHWERT.FLAECHE_MEH_G > 0\n"))) << g.toStdString();
}

} // namespace
